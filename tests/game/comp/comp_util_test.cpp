#include "comp_util.h"
#include "db_records.h"
#include "fixture.h"
#include "game_state.h"

#include <cstdio>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string name(int16_t code, uint8_t form) {
    char buffer[100];
    return get_stage_name(buffer, sizeof buffer, code, form);
}

std::string boxes(int16_t code, uint8_t form, int32_t length, std::string* text) {
    char buffer[100] = "junk";
    testing::internal::CaptureStderr();
    *text = get_stage_name(buffer, length, code, form);
    return testing::internal::GetCapturedStderr();
}

struct LanguageScope {
    int32_t saved = game_language;
    explicit LanguageScope(int32_t l) { game_language = l; }
    ~LanguageScope() { game_language = saved; }
};

}  // namespace

TEST(StageNames, EveryFormOfCodesFromTheTables) {
    struct CASE {
        int16_t code;
        const char *full, *short_name, *plural;
    } cases[] = {
        {0, "", "", ""},
        {1, "Replay", "Rep", "Replay"},
        {2, "Replay 2", "Rep", "Replay 2"},
        {3, "First Leg", "Leg 1", "First Legs"},
        {5, "Decider", "Decider", "Decider"},
        {10, "First Round", "1st Rnd", "First Round"},
        {12, "First Round Second Replay", "1st Rnd Rep 2", "First Round Second Replays"},
        {63, "Sixth Round First Leg", "6th Rnd L1", "Sixth Round First Legs"},
        {70, "Seventh Round", "7th Round", "Seventh Round"},
        {123, "Quarter Final First Leg", "Qtr Final Leg 1", "Quarter Final First Legs"},
        {125, "Quarter Final Decider", "Qtr Final Decider", "Quarter Final Deciders"},
        {140, "Third Place Playoff", "3rd Place Playoff", "Third Place Playoffs"},
        {152, "Final Second Replay", "Final Replay 1", "Final Second Replays"},
        {181, "Playoff Semi Final Replay", "Pl. Semi Final Rep", "Playoff Semi Final Replays"},
        {220, "Qualifying Round", "Qual.Rnd", "Qualifying Round"},
        {243, "Promotion Final First Leg", "Pro. Final Leg 1", "Promotion Final First Leg"},
        {280, "Playoff 1", "Pl. 1", "Playoff 1"},
        {300, "North Playoff", "North Pl.", "North Playoff"},
        {313, "Third Place Playoff First Leg", "3rd Place Pl. Leg 1", "Third Place Playoff First Legs"},
        {373, "Interzone Playoff First Leg", "Interzone Pl. Leg 1", "Interzone Playoffs First Leg"},
        {1000, "Group 1", "Grp 1", "Group 1"},
        {1019, "Group 20", "Grp 20", "Group 20"},
        {1020, "Second Placed Teams", "Second Placed Teams", "Second Placed Teams"},
        {1030, "First Round Group 10", "1st Rnd Grp 10", "First Round Group 10"},
        {1039, "Carribean Zone", "Carr. Zone", "Carribean Zone"},
        {1045, "Eastern Conference Playoff", "East Conf. Playoff", "Eastern Conference Playoffs"},
        {1052, "Group Stage", "Group Stage", "Group Stage"},
        {1055, "Group A", "Grp A", "Group A"},
        {1070, "Group P", "Grp P", "Group P"},
        {1092, "Phase 1 Group H", "Ph.1 Grp H", "Phase 1 Group H"},
        {1104, "Promotion Group D", "Pro.Grp D", "Promotion Group D"},
        {1106, "Relegation Playoff", "Rel. Pl", "Relegation Playoff"},
        {1111, "Central", "Central", "Central"},
        {1114, "Second Promotion", "Pro, 2", "Second Promotion"},
        {1130, "Group 8", "Grp 8", "Group 8"},
        {1132, "North", "N", "North"},
        {1137, "South Gotaland", "S.G", "South Gotaland"},
        {1145, "Classification Group 5", "Class.Grp 5", "Classification Group 5"},
        {1149, "Southern Relegation Section", "South Rel.", "Southern Relegation Section"},
        {241, "Cannot find index 241", "Cannot find index 241", "Cannot find index 241"},
        {252, "Cannot find index 252", "Cannot find index 252", "Cannot find index 252"},
        {301, "Cannot find index 301", "Cannot find index 301", "Cannot find index 301"},
        {380, "Cannot find index 380", "Cannot find index 380", "Cannot find index 380"},
        {1150, "Cannot find index 1150", "Cannot find index 1150", "Cannot find index 1150"},
        {-1, "Cannot find index -1", "Cannot find index -1", "Cannot find index -1"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(name(c.code, NAME_FULL), c.full) << c.code;
        EXPECT_EQ(name(c.code, NAME_SHORT), c.short_name) << c.code;
        EXPECT_EQ(name(c.code, NAME_PLURAL), c.plural) << c.code;
    }
}

TEST(StageNames, EveryNamedCodeHasThreeForms) {
    int named = 0;
    for (int code = 1; code < 1200; ++code) {
        if (!has_stage_name(static_cast<int16_t>(code))) continue;
        ++named;
        for (uint8_t form : {NAME_FULL, NAME_SHORT, NAME_PLURAL}) {
            std::string n = name(static_cast<int16_t>(code), form);
            EXPECT_FALSE(n.empty()) << code << " form " << int(form);
            EXPECT_EQ(n.find("Cannot find"), std::string::npos) << code;
            EXPECT_LT(n.size(), 50u) << code;
        }
    }
    // 37 bases: 5 of base 0, 21 with five variants, 3 with six, 12 with three
    // and 1 with one, then the 150 stage codes.
    EXPECT_EQ(named, 5 + 21 * 5 + 3 * 6 + 12 * 3 + 1 + 150);
}

TEST(StageNames, ShortBufferAndBadFormAreReported) {
    std::string text;
    EXPECT_NE(boxes(0, NAME_FULL, 29, &text).find("comp_util.cpp 4306"), std::string::npos);
    EXPECT_EQ(text, "");
    for (uint8_t form : {2, 4, 255}) {
        EXPECT_NE(boxes(120, form, 100, &text).find("comp_util.cpp 5520"), std::string::npos);
        EXPECT_EQ(text, "");
    }
    EXPECT_EQ(boxes(241, NAME_FULL, 100, &text), "");
}

TEST(RoundCodes, BaseVariantAndGroupFamilies) {
    EXPECT_EQ(get_round_code_base(123), 120);
    EXPECT_EQ(get_round_code_variant(123), 3);
    EXPECT_EQ(get_round_code_base(1052), 1052);
    EXPECT_EQ(get_round_code_variant(1052), 0);
    EXPECT_EQ(get_round_code_base(5), 0);
    EXPECT_EQ(get_round_code_variant(-1), -1);
    EXPECT_EQ(get_round_code_base(-1), 0);
    struct FAMILY {
        int32_t from, to, family;
    } families[] = {
        {1000, 1020, 1052}, {1043, 1044, 1052}, {1055, 1070, 1052}, {1147, 1147, 1052}, {1021, 1030, 10},
        {1031, 1035, 20},   {1138, 1138, 20},   {1036, 1038, 130},  {1085, 1092, 1097}, {1093, 1096, 1098},
        {1101, 1104, 1105}, {1139, 1140, 1040}, {1141, 1145, 1146},
    };
    for (int32_t code = -5; code < 1200; ++code) {
        int32_t expected = -1;
        for (const FAMILY& f : families)
            if (code >= f.from && code <= f.to) expected = f.family;
        EXPECT_EQ(get_group_stage_family(code), expected) << code;
    }
}

TEST(StageGrammar, CodesPerLanguageAndForm) {
    struct CASE {
        int32_t language;
        int16_t code;
        uint8_t form;
        uint8_t expected;
    } cases[] = {
        {5, 31, NAME_FULL, 2},     {5, 41, NAME_FULL, 2},     {5, 42, NAME_FULL, 2},    {5, 31, NAME_PLURAL, 4},
        {5, 41, NAME_PLURAL, 4},   {5, 42, NAME_PLURAL, 4},   {5, 1020, NAME_SHORT, 3}, {5, 1039, NAME_PLURAL, 2},
        {0, 120, NAME_FULL, 0},    {0, 1052, NAME_PLURAL, 0}, {3, 1052, NAME_PLURAL, 0}, {3, 1052, NAME_FULL, 4},
        {3, 123, NAME_PLURAL, 4},  {3, 123, NAME_FULL, 3},    {3, 1110, NAME_FULL, 0},  {3, 10, NAME_FULL, 2},
        {2, 3, NAME_FULL, 5},      {2, 3, NAME_SHORT, 5},     {2, 120, NAME_FULL, 3},   {2, 1040, NAME_FULL, 1},
        {2, 1041, NAME_FULL, 0},   {2, 10, NAME_FULL, 2},     {2, 10, NAME_PLURAL, 2},  {2, 11, NAME_PLURAL, 3},
        {2, 1052, NAME_PLURAL, 0}, {4, 125, NAME_FULL, 2},    {4, 1020, NAME_FULL, 7},  {4, 10, NAME_PLURAL, 7},
        {4, 10, NAME_FULL, 1},     {4, 140, NAME_PLURAL, 3},  {9, 120, NAME_FULL, 2},   {9, 1020, NAME_FULL, 3},
        {9, 1000, NAME_FULL, 0},   {9, 1131, NAME_PLURAL, 1}, {9, 10, NAME_FULL, 1},    {8, 120, NAME_FULL, 0},
        {5, 0, NAME_FULL, 0},      {5, 241, NAME_FULL, 0},    {5, 1150, NAME_PLURAL, 0},
    };
    for (const CASE& c : cases) {
        LanguageScope scope(c.language);
        EXPECT_EQ(get_stage_name_gender(c.code, c.form), c.expected)
            << "language " << c.language << " code " << c.code << " form " << int(c.form);
    }
}

TEST(ComposedTexts, CompetitionStageAndRound) {
    qx3_club_comp premier;
    std::snprintf(premier.name, sizeof premier.name, "Premier League");
    std::snprintf(premier.short_name, sizeof premier.short_name, "Premier");
    char out[200];
    struct CASE {
        const qx3_club_comp* comp;
        int16_t stage, round;
        uint8_t style;
        const char* expected;
    } cases[] = {
        {&premier, 0, 150, 1, "Premier League Final"},
        {&premier, 1055, 130, 1, "Premier League Group A Semi Final"},
        {&premier, 1055, 0, 2, "Premier Group A"},
        {&premier, 1055, 123, 3, "Premier Grp A Qtr Final Leg 1"},
        {&premier, 0, 0, 3, "Premier"},
        {nullptr, 1055, 130, 3, "Grp A Semi Final"},
        {nullptr, 1052, 0, 1, "Group Stage"},
        {nullptr, 0, 13, 3, "1st Rnd Leg 1"},
    };
    for (const CASE& c : cases) {
        std::snprintf(out, sizeof out, "before");
        EXPECT_EQ(build_comp_stage_round_text(c.comp, c.stage, c.round, c.style, out, sizeof out), 1);
        EXPECT_STREQ(out, c.expected);
    }
    std::snprintf(out, sizeof out, "before");
    EXPECT_EQ(build_comp_stage_round_text(nullptr, 0, 0, 1, out, sizeof out), 1);
    EXPECT_STREQ(out, "before");

    testing::internal::CaptureStderr();
    EXPECT_EQ(build_comp_stage_round_text(&premier, 0, 150, 1, out, 102), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("comp_util.cpp 9496"), std::string::npos);
    EXPECT_STREQ(out, "before");

    EXPECT_EQ(build_stage_round_text(0, 13, out, sizeof out, NAME_SHORT), 1);
    EXPECT_STREQ(out, "1st Rnd Leg 1");
    EXPECT_EQ(build_stage_round_text(1055, 150, out, sizeof out, NAME_FULL), 1);
    EXPECT_STREQ(out, "Group A Final");
    EXPECT_EQ(build_stage_round_text(0, 0, out, sizeof out, NAME_FULL), 0);
    EXPECT_STREQ(out, "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(build_stage_round_text(1055, 0, out, 199, NAME_FULL), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("comp_util.cpp 9738"), std::string::npos);

    FIXTURE f;
    f.comp = &premier;
    f.stage_code = 0;
    f.round_code = 154;
    EXPECT_EQ(build_fixture_stage_text(&f, 1, out, sizeof out), 1);
    EXPECT_STREQ(out, "Premier League Final Second Leg");
    f.comp = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(build_fixture_stage_text(&f, 1, out, sizeof out), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("comp_util.cpp 9464"), std::string::npos);
}

TEST(ComposedTexts, GrammarCodeOfTheLastWord) {
    qx3_club_comp c;
    c.name_gender = 6;
    c.short_name_gender = 7;
    LanguageScope scope(5);
    EXPECT_EQ(get_comp_name_gender(nullptr, 0, 0, 1), 1);
    EXPECT_EQ(get_comp_name_gender(&c, 0, 0, 1), 6);
    EXPECT_EQ(get_comp_name_gender(&c, 0, 0, 3), 7);
    EXPECT_EQ(get_comp_name_gender(&c, 1020, 0, 3), 3);
    EXPECT_EQ(get_comp_name_gender(&c, 1020, 31, 3), 2);
}
