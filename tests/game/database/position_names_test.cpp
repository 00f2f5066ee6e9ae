// Position names, abbreviations and a player's natural positions.
#include "db_records.h"
#include "formation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string name_of(uint16_t position, int strict = 0) {
    char out[100];
    if (!get_position_name(position, out, sizeof out, strict)) return "<fail>";
    return out;
}

std::string abbreviation_of(uint16_t position, int role_only = 0) {
    char out[16];
    if (!get_position_abbreviation(position, out, sizeof out, role_only)) return "<fail>";
    return out;
}

std::string part_name_of(uint16_t bit) {
    char out[100];
    if (!get_position_part_name(bit, out, sizeof out)) return "<fail>";
    return out;
}

}  // namespace

TEST(PositionNames, SplitIntoRoleAndLane) {
    struct CASE {
        uint16_t position;
        int result;
        uint16_t role, lane;
    };
    const CASE cases[] = {
        {POS_D | POS_CR, 1, POS_D, POS_CR},
        {POS_GK, 1, POS_GK, POS_C},
        {POS_M | POS_AM | POS_L | POS_R, 1, POS_M, POS_L},
        {POS_F | POS_R, 1, POS_F, POS_R},
        {POS_L, 0, 0, 0},
        {POS_D, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        uint16_t role = 0, lane = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(split_position_flags(c.position, role, lane), c.result) << c.position;
        std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reports.empty(), c.result == 1) << c.position;
        if (c.result) {
            EXPECT_EQ(role, c.role) << c.position;
            EXPECT_EQ(lane, c.lane) << c.position;
        }
    }
}

TEST(PositionNames, NamesAbbreviationsAndParts) {
    EXPECT_EQ(name_of(POS_GK), "Goalkeeper");
    EXPECT_EQ(name_of(POS_D | POS_CR), "Defender Centre Right");
    EXPECT_EQ(name_of(POS_F | POS_L), "Forward Left");
    EXPECT_EQ(name_of(POS_DM | POS_C), "Defensive Midfielder Centre");
    EXPECT_EQ(name_of(POS_SW | POS_CL), "Sweeper Centre Left");

    struct CASE {
        uint16_t position;
        int role_only;
        const char* text;
    };
    const CASE abbreviations[] = {
        {POS_D | POS_CR, 0, "DC"},  {POS_D | POS_CR, 1, "DC"},  {POS_DM | POS_CR, 1, "DM"},
        {POS_DM | POS_CR, 0, "DMC"}, {POS_GK, 0, "GK"},          {POS_AM | POS_R, 0, "AMR"},
        {POS_M | POS_CL, 0, "MC"},  {POS_SW | POS_L, 1, "SW"},  {POS_F | POS_L, 1, "FL"},
    };
    for (const CASE& c : abbreviations) EXPECT_EQ(abbreviation_of(c.position, c.role_only), c.text) << c.position;

    const std::pair<uint16_t, const char*> parts[] = {
        {1, "Goalkeeper"},   {2, "Sweeper"}, {4, "Defender"},      {8, "Defensive Midfielder"},
        {16, "Midfielder"},  {32, "Attacking Midfielder"},          {64, "Forward"},
        {128, "Left"},       {256, "Centre Left"},                  {512, "Centre"},
        {1024, "Centre Right"}, {2048, "Right"},                    {4096, "Free Role"},
        {3, ""},             {0, ""},
    };
    for (const auto& [bit, text] : parts) EXPECT_EQ(part_name_of(bit), text) << bit;

    testing::internal::CaptureStderr();
    char small[99];
    EXPECT_EQ(get_position_name(POS_GK, small, sizeof small, 0), 0);
    char tiny[9];
    EXPECT_EQ(get_position_abbreviation(POS_GK, tiny, sizeof tiny, 0), 0);
    EXPECT_EQ(abbreviation_of(POS_D), "<fail>");
    EXPECT_EQ(name_of(POS_D, 1), "<fail>");
    std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(reports.empty());
    EXPECT_EQ(name_of(POS_D, 0), "Defender ");  // a missing lane leaves its part empty
}

TEST(PositionNames, NaturalPositionsFromTheRatings) {
    struct CASE {
        int8_t gk, sw, d, dm, m, am, f;
        int8_t right, left, central;
        uint16_t expected;
    };
    const CASE cases[] = {
        // DM is tested before AM, and only one of DM, AM, M is taken.
        {1, 1, 1, 16, 14, 18, 1, 1, 1, 1, POS_DM},
        {12, 5, 5, 5, 5, 5, 5, 1, 1, 1, POS_GK},  // found at threshold 12
        {1, 1, 1, 1, 1, 1, 1, 13, 11, 9, POS_R},   // lane R only, at threshold 13
        {1, 15, 15, 1, 1, 1, 1, 1, 1, 1, POS_SW | POS_D},
        {1, 1, 1, 1, 12, 10, 12, 10, 12, 12, POS_M | POS_F | POS_L | POS_C},
        {1, 1, 14, 1, 1, 1, 16, 20, 1, 1, POS_F | POS_R},  // the first threshold that gives a role ends the search
        {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0},
        {1, 1, 1, 1, 10, 1, 1, 1, 1, 10, POS_M | POS_C},
    };
    for (const CASE& c : cases) {
        qx3_staff_player p;
        const int8_t ratings[7] = {c.gk, c.sw, c.d, c.dm, c.m, c.am, c.f};
        for (int i = 0; i < 7; ++i) p.positions[i] = ratings[i];
        p.positions[7] = 20;  // wing back plays no part
        p.sides[0] = c.right;
        p.sides[1] = c.left;
        p.sides[2] = c.central;
        p.sides[3] = 20;  // nor the free role
        EXPECT_EQ(get_player_positions(&p), c.expected);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_player_positions(nullptr), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}
