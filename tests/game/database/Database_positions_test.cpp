// Position and style texts: a player's position codes, words and sort
// letters, a place's phrase and a player's style phrase with their grammar
// classes in each language.
#include "Database_attributes.h"
#include "Database_positions.h"
#include "accessor_fixture.h"
#include "formation.h"
#include "../lib/language_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string reports_of(const std::function<void()>& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

struct Ratings {
    int gk = 1, sw = 1, d = 1, dm = 1, m = 1, am = 1, f = 1;
    int right = 1, left = 1, central = 1, free_role = 1;
};

qx3_staff_player player_of(const Ratings& r) {
    qx3_staff_player p;
    const int v[] = {r.gk, r.sw, r.d, r.dm, r.m, r.am, r.f, 1};
    for (int i = 0; i < 8; ++i) p.positions[i] = static_cast<int8_t>(v[i]);
    p.sides[PS_RIGHT] = static_cast<int8_t>(r.right);
    p.sides[PS_LEFT] = static_cast<int8_t>(r.left);
    p.sides[PS_CENTRAL] = static_cast<int8_t>(r.central);
    p.sides[PS_FREE_ROLE] = static_cast<int8_t>(r.free_role);
    return p;
}

TEST(PositionText, FormsOfAPlayersPositions) {
    struct Case {
        const char* what;
        Ratings r;
        const char* forms[4];  // forms 1, 2, 3, 4
    };
    Ratings gk;
    gk.gk = 20;
    gk.right = 20;
    Ratings fullback;
    fullback.d = 16;
    fullback.right = 18;
    Ratings mid12;
    mid12.m = 12;
    Ratings am_forward;
    am_forward.am = 15;
    am_forward.m = 14;
    am_forward.f = 16;
    Ratings striker;
    striker.f = 17;
    striker.central = 15;
    Ratings free_striker = striker;
    free_striker.free_role = 15;
    Ratings attacking_mid;
    attacking_mid.am = 15;
    attacking_mid.m = 15;
    attacking_mid.left = 15;
    attacking_mid.central = 13;
    Ratings utility;
    utility.sw = 15;
    utility.d = 15;
    utility.dm = 15;
    utility.m = 15;
    utility.right = 16;
    utility.left = 16;
    utility.central = 16;
    Ratings nothing;
    const Case cases[] = {
        {"goalkeeper alone", gk, {"GK", "Goalkeeper", "Goalkeeper", "A"}},
        {"right back", fullback, {"D R", "Defender (Right)", "Defender", "C A"}},
        {"threshold falls to 12", mid12, {"M", "Midfielder", "Midfielder", "E"}},
        {"forward, not attacking midfielder", am_forward, {"F", "Forward", "Forward", "G"}},
        {"striker", striker, {"S C", "Striker (Centre)", "Striker", "H C"}},
        {"free role makes a forward", free_striker, {"F C", "Forward (Centre)", "Forward", "G C"}},
        {"attacking midfielder", attacking_mid, {"AM L", "Attacking Midfielder (Left)", "Attacking Midfielder", "F B"}},
        {"utility", utility, {"SW/D/DM RLC", "Sweeper/Defender/Defensive Midfielder (Right/Left/Centre)",
                              "Sweeper/Defender/Defensive Midfielder", "B A"}},
        {"nothing above 9", nothing, {"", "", "", ""}},
    };
    char buffer[80];
    for (const Case& c : cases)
        for (int form = 1; form <= 4; ++form) {
            const qx3_staff_player p = player_of(c.r);
            ASSERT_EQ(get_player_position_text(&p, buffer, sizeof buffer, form), 1);
            EXPECT_STREQ(buffer, c.forms[form - 1]) << c.what << " form " << form;
        }
    // A form outside 1-4 adds sort letters and no sides.
    const qx3_staff_player p = player_of(fullback);
    get_player_position_text(&p, buffer, sizeof buffer, 7);
    EXPECT_STREQ(buffer, "C");
}

TEST(PositionText, BadArgumentsAreReported) {
    const qx3_staff_player p = player_of(Ratings{});
    char buffer[30];
    int result = 1;
    std::string out = reports_of([&] { result = get_player_position_text(&p, nullptr, 30, 1); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 15256"), std::string::npos);
    out = reports_of([&] { result = get_player_position_text(nullptr, buffer, 30, 1); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 15267"), std::string::npos);
    out = reports_of([&] { result = get_player_position_text(&p, buffer, 29, 1); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 15275"), std::string::npos);
    out = reports_of([&] { result = get_position_description(POS_GK, buffer, 29); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 20194"), std::string::npos);
    out = reports_of([&] { result = get_player_style_description(0, 0, 0x40 | 0x1000, buffer, 29, 7); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 20477"), std::string::npos);
}

// A language file offering French, Italian and Spanish (no texts: the
// English words stand), for the grammar classes.
class PhraseTest : public LanguageFiles {
protected:
    void use(int32_t language) {
        LDB_CONTENTS contents;
        contents.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_ITALIAN, LANGUAGE_SPANISH};
        const std::string path = write_file(contents);
        ASSERT_EQ(open_file(path, language), 1);
        ASSERT_EQ(get_language(), language);
    }
};

constexpr uint16_t GK = POS_GK, SW = POS_SW, D = POS_D, DM = POS_DM, M = POS_M, AM = POS_AM, F = POS_F,
                   L = POS_L, C = POS_C, R = POS_R, CL = POS_CL;

TEST_F(PhraseTest, PlaceDescriptions) {
    struct Case {
        uint16_t bits;
        const char* phrase;
        int english, french, italian, spanish;
    };
    const Case cases[] = {
        {GK | C, "goalkeeper", 0, 2, 1, 1},
        {SW | C, "sweeper", 0, 2, 1, 1},
        {D | C, "central defender", 0, 2, 1, 1},
        {D | C | L, "defender", 0, 2, 1, 1},
        {D | R, "full back", 0, 5, 1, 1},
        {D | CL, "full back", 0, 5, 1, 1},
        {DM | C, "defensive midfielder", 0, 2, 1, 1},
        {DM | L, "attacking full back", 0, 5, 1, 1},
        {D | DM | M, "midfielder", 0, 2, 1, 1},  // the last phrase, three roles
        {AM | C, "attacking midfielder", 0, 2, 1, 1},
        {AM | L | R, "winger", 0, 5, 4, 1},
        {AM | L, "left winger", 0, 5, 4, 1},
        {AM | R, "right winger", 0, 5, 4, 1},
        {M | AM | L, "midfielder", 0, 2, 1, 1},  // the attacking role counts only alone
        {F | C, "forward", 0, 5, 4, 1},
        {F | L, "player", 0, 2, 1, 1},
        {GK | SW | D | M | C, "utility player", 0, 2, 1, 1},
        {0, "player", 0, 2, 1, 1},
    };
    const int32_t languages[] = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_ITALIAN, LANGUAGE_SPANISH};
    for (int li = 0; li < 4; ++li) {
        use(languages[li]);
        for (const Case& c : cases) {
            char buffer[30] = "old";
            const int cls = get_position_description(c.bits, buffer, sizeof buffer);
            EXPECT_STREQ(buffer, c.phrase) << c.bits;
            const int expect[] = {c.english, c.french, c.italian, c.spanish};
            EXPECT_EQ(cls, expect[li]) << c.phrase << " language " << languages[li];
        }
    }
}

TEST_F(PhraseTest, StyleDescriptions) {
    TinyDb db{1, 2, 10};
    database.staff[3].year_of_birth = 35;  // index 3: a veteran above 33
    database.staff[4].year_of_birth = 34;  // index 4: 34 is not above 34
    database.staff[6].year_of_birth = 17;  // index 6: a rookie below 18, no caps
    database.staff[7].year_of_birth = 17;
    database.staff[7].int_apps = 2;
    struct Case {
        int32_t index;
        uint16_t bits;
        int32_t flags;
        const char* phrase;  // null: none applies
        int italian;         // the class in Italian; -1: the argument
    };
    const Case cases[] = {
        {0, F, 0x40 | 0x200000 | 0x80000 | 0x40000, "deadly attacker", 1},
        // (index + flags) modulo 3 picks the hitman.
        {1, F, 0x40 | 0x200000 | 0x40000, "pacey goalscorer", 1},
        {0, F, 0x40 | 0x200000 | 0x40000, "pacey hitman", 1},
        {0, F, 0x40 | 0x80000 | 0x40000, "goalpoacher", 4},
        {0, F, 0x40 | 0x40000, "prolific striker", 3},
        {5, F, 0x40 | 0x40000, "hitman", 1},
        {0, F, 0x40 | 0x100000 | 0x2000, "dynamic forward", 4},
        {0, F, 0x40 | 0x200000 | 0x800, "powerhouse forward", 4},
        {0, F, 0x40 | 0x800, "powerful forward", 4},
        {0, F, 0x40 | 0x1000 | 0x200, "creative forward", 4},
        {0, F, 0x40 | 0x10000, "exciting forward", 4},
        {0, F, 0x40 | 0x1000, "skilful attacker", 1},
        {0, M, 0x40, nullptr, -1},  // a natural striker with no striker phrase
        {0, M | C, 0x200 | 0x100, "playmaker", 1},
        {0, M | L, 0x200 | 0x800000, "ball-winner", 1},
        {0, M, 0x100000 | 0x2000 | 0x100, "dynamic midfielder", 1},
        {0, M, 0x2000, "hard working midfielder", 1},
        {0, M, 0x8000, "reliable midfielder", 1},
        {0, M, 0x200000, "pacey midfielder", 1},
        {0, M, 0x2 | 0x200000, "pacey midfielder", 1},
        {0, D, 0x2 | 0x200000, "pacey full-back", 1},
        {0, D, 0x2 | 0x10000, "exciting full-back", 1},
        {0, D, 0x2 | 0x4 | 0x200000, "pacey defender", 1},
        {0, D, 0x4 | 0x1000 | 0x200, "cultured defender", 1},
        {0, D, 0x4 | 0x1000, nullptr, -1},
        {3, D, 0, "veteran", 4},
        {4, D, 0, nullptr, -1},
        {3, D, 0x1, nullptr, -1},  // not for a natural goalkeeper
        {6, D, 0, "rookie", 4},
        {6, D, 0x10, nullptr, -1},  // (6 + 16) modulo 3 is not 0
        {7, D, 0, nullptr, -1},     // capped
        {-1, D, 0, nullptr, -1},
        {99, D, 0, nullptr, -1},    // beyond the staff table
    };
    const int32_t languages[] = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_ITALIAN, LANGUAGE_SPANISH};
    for (int32_t language : languages) {
        use(language);
        for (const Case& c : cases) {
            char buffer[40] = "kept";
            const int cls = get_player_style_description(c.index, c.bits, c.flags, buffer, sizeof buffer, 7);
            EXPECT_STREQ(buffer, c.phrase ? c.phrase : "kept") << c.index << " " << c.flags;
            int expect = language == LANGUAGE_SPANISH ? 1 : 7;
            if (language == LANGUAGE_ITALIAN && c.phrase) expect = c.italian;
            EXPECT_EQ(cls, expect) << (c.phrase ? c.phrase : "none") << " language " << language;
        }
        // The goal-scoring midfielder answers 0 in every language.
        char buffer[40];
        EXPECT_EQ(get_player_style_description(0, M, 0x40000, buffer, sizeof buffer, 7), 0);
        EXPECT_STREQ(buffer, "free-scoring midfielder");
        EXPECT_EQ(get_player_style_description(0, M, 0x40000 | 0x800000 | 0x200, buffer, sizeof buffer, 7), 0);
        EXPECT_STREQ(buffer, "inspirational midfielder");
    }
}

}  // namespace
