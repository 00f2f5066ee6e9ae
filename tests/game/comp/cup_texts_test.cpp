// The cup-tie outcome texts over every cell of their choice tables, the
// result classes, headlines, group texts, fixtures in news arguments, and
// the base's fate, stage, prize, TV and reserve texts.
#include "Database.h"
#include "comp.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "Langlib.h"
#include "cup_tie_expected.h"
#include "finance_manager.h"
#include "fixture.h"
#include "match_stats.h"
#include "news.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct LINK {
    std::string name;
    int32_t kind;
    ITEM_DATA object;
    bool operator==(const LINK& o) const { return name == o.name && kind == o.kind && object == o.object; }
};
std::vector<LINK> links_of(const COMP_TEXT& t) {
    std::vector<LINK> out;
    if (!t.links) return out;
    for (LLIST_NODE* n = t.links->head; n; n = n->next) {
        const COMP_TEXT_LINK* l = static_cast<const COMP_TEXT_LINK*>(n->data);
        out.push_back({l->name, l->link_kind, l->object});
    }
    return out;
}
std::string text_of(const COMP_TEXT& t) { return t.text ? t.text : ""; }
ITEM_DATA obj(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// A small world of two clubs, a stadium and a cup.
struct WORLD {
    qx3_nation nation;
    qx3_city city;
    qx3_stadium ground;
    qx3_club falkirk, hearts;
    qx3_club_comp cup;
    WORLD() {
        std::snprintf(city.name, sizeof city.name, "Edinburgh");
        std::snprintf(ground.name, sizeof ground.name, "Tynecastle");
        ground.city = &city;
        ground.id = -1;
        falkirk.id = 1;
        std::snprintf(falkirk.short_name, sizeof falkirk.short_name, "Falkirk");
        hearts.id = 2;
        std::snprintf(hearts.short_name, sizeof hearts.short_name, "Hearts");
        cup.id = 3;
        std::snprintf(cup.name, sizeof cup.name, "Scottish Cup");
        std::snprintf(cup.short_name, sizeof cup.short_name, "SFA Cup");
    }
    FIXTURE fixture(int16_t round_code) {
        FIXTURE f;
        f.home = &falkirk;
        f.away = &hearts;
        f.home_id = 1;
        f.away_id = 2;
        f.comp = &cup;
        f.comp_id = 3;
        f.round_code = round_code;
        f.home_goals = 2;
        f.away_goals = 1;
        f.aux_id = 77;
        f.day = 100;
        f.year = 2000;
        return f;
    }
};

}  // namespace

TEST(CupTieTexts, EveryCellOfTheChoiceTablesGivesItsTemplate) {
    WORLD w;
    MATCH_STATS::check_match_id_hook = [](int32_t id, int32_t, int32_t, int32_t, int32_t) { return id == 77; };
    const int16_t next_codes[4] = {120, -2, 0, 0};
    const int16_t round_codes[4] = {40, 40, 130, 150};
    int checked = 0;
    for (int branch = 0; branch < 4; ++branch)
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 8; ++col) {
                int id = expected_cup_tie_choice[branch][row][col];
                if (id == 0) continue;
                SCOPED_TRACE(testing::Message() << "branch " << branch << " row " << row << " col " << col << " T" << id);
                bool lost = col >= 4, aggregate = col & 2, venue = col & 1;
                FIXTURE f = w.fixture(round_codes[branch]);
                if (aggregate) f.home_first_leg_goals = 3, f.away_first_leg_goals = 2;
                if (venue) f.stadium = &w.ground;
                uint8_t result_class = 4;
                if (row <= 5) {
                    f.home_outcome = static_cast<uint8_t>(row + 3);
                } else if (row == 6) {
                    f.home_outcome = static_cast<uint8_t>(-6), f.away_outcome = static_cast<uint8_t>(-3);
                } else if (row == 7) {
                    f.home_outcome = static_cast<uint8_t>(-3), f.away_outcome = static_cast<uint8_t>(-6);
                } else {
                    const uint8_t classes[6] = {2, 3, 5, 6, 7, 4};
                    result_class = classes[row - 8];
                }
                uint8_t fate = lost ? 255 : (branch >= 2 ? 1 : 0);
                COMP_TEXT text;
                build_cup_tie_news_text(1, &f, result_class, fate, next_codes[branch], &text);
                char fixture_name[500];
                build_comp_stage_round_text(&w.cup, 0, get_round_code_base(f.round_code), 1, fixture_name,
                                            sizeof fixture_name);
                char next_name[100] = "";
                if (next_codes[branch] > 0) get_stage_name(next_name, sizeof next_name, next_codes[branch], 0);
                int own = aggregate ? 3 : 2, other = aggregate ? 2 : 1;
                bool defeat = expected_prints_defeat(id);
                std::string expect = expected_cup_tie_texts[id - 1];
                expect = replace_all(expect, "@C", "Falkirk");
                expect = replace_all(expect, "@O", "Hearts");
                expect = replace_all(expect, "@R", next_name);
                expect = replace_all(expect, "@F", fixture_name);
                expect = replace_all(expect, "@P", "Scottish Cup");
                int32_t language = get_language();
                expect = replace_all(expect, "@V",
                                     language == 0 || language == 1 ? "Tynecastle, Edinburgh" : "Tynecastle (Edinburgh)");
                expect = replace_all(expect, "@1", std::to_string(defeat ? other : own));
                expect = replace_all(expect, "@2", std::to_string(defeat ? own : other));
                EXPECT_EQ(text_of(text), expect);
                std::string score = std::to_string(defeat ? other : own) + "-" + std::to_string(defeat ? own : other);
                bool whole_name = (id >= 102 && id <= 111) || (id >= 114 && id <= 125);
                std::vector<LINK> want = {{std::string("Falkirk"), LINK_CLUB, obj(&w.falkirk)},
                                          {"Hearts", LINK_CLUB, obj(&w.hearts)},
                                          {score, LINK_MATCH, 77},
                                          {whole_name ? std::string("Scottish Cup") : std::string(fixture_name), LINK_COMPETITION, obj(&w.cup)}};
                if (next_name[0]) want.push_back({std::string(next_name), LINK_COMPETITION, obj(&w.cup)});
                EXPECT_EQ(links_of(text), want);
                ++checked;
            }
    EXPECT_EQ(checked, 14 * 8 * 3 + 12 * 8);
    MATCH_STATS::check_match_id_hook = nullptr;
}

TEST(CupTieTexts, ResultClasses) {
    struct CASE {
        int home_rep, away_rep;  // reputations
        bool home;               // the club is the home club
        int hg, ag;
        uint8_t expected;
    } cases[] = {
        {9000, 2500, true, 1, 0, 4},   // gap 13, margin 1
        {9000, 2500, true, 0, 1, 6},   // the same club losing 0-1
        {6000, 2500, true, 0, 2, 4},   // gap 7, losing by two
        {6000, 2500, true, 0, 1, 7},   // gap exactly 7, losing by one
        {1000, 7500, false, 1, 2, 4},  // an away win 2-1 with a gap of 13 for the away side
        {7500, 1000, false, 1, 2, 2},  // gap -13 away: excellent
        {1000, 7500, true, 2, 1, 6},   // ... but a shock at home
        {1000, 1000, true, 5, 0, 1},   // a big win
        {1000, 3000, true, 5, 0, 6},   // gap -4 at home: a shock
        {1000, 3000, false, 0, 5, 1},  // gap -4 away: still a big win
        {1000, 2000, true, 3, 0, 2},   // gap -2
        {1000, 1000, true, 1, 1, 4},   // level, gap 0
        {9000, 1000, true, 1, 1, 6},   // level, gap 16
        {5000, 1000, true, 1, 1, 5},   // level, gap 8
        {1000, 3500, true, 2, 2, 3},   // level, gap -5
        {1000, 8000, true, 0, 0, 2},   // level, gap -14
        {4000, 1000, true, 0, 3, 6},   // losing by three, gap 6
    };
    WORLD w;
    for (const CASE& c : cases) {
        w.falkirk.reputation = static_cast<int16_t>(c.home_rep);
        w.hearts.reputation = static_cast<int16_t>(c.away_rep);
        FIXTURE f = w.fixture(40);
        f.home_goals = static_cast<uint8_t>(c.hg);
        f.away_goals = static_cast<uint8_t>(c.ag);
        EXPECT_EQ(classify_cup_result(c.home ? &w.falkirk : &w.hearts, &f), c.expected)
            << c.home_rep << " v " << c.away_rep << " " << c.hg << "-" << c.ag;
    }
    // The aggregate comes first, then the score after extra time.
    w.falkirk.reputation = 1000;
    w.hearts.reputation = 2000;  // gap -2
    FIXTURE f = w.fixture(40);
    f.home_first_leg_goals = 3;
    f.away_first_leg_goals = 3;
    f.home_goals_aet = 4;
    f.away_goals_aet = 0;
    EXPECT_EQ(classify_cup_result(&w.falkirk, &f), 4) << "level on aggregate";
    f.home_first_leg_goals = f.away_first_leg_goals = 255;
    EXPECT_EQ(classify_cup_result(&w.falkirk, &f), 2) << "4-0 after extra time";
}

TEST(CupTieTexts, HeadlinesGroupsAndNewsArguments) {
    WORLD w;
    FIXTURE f = w.fixture(41);  // a replay: its variant digit is cleared
    char name[500];
    build_comp_stage_round_text(&w.cup, 0, 40, 2, name, sizeof name);
    COMP_TEXT won, lost;
    build_cup_tie_headline(1, &f, 0, &won);
    EXPECT_EQ(text_of(won), std::string("Falkirk win in ") + name);
    EXPECT_EQ(links_of(won), (std::vector<LINK>{{"Falkirk", LINK_CLUB, obj(&w.falkirk)},
                                                {std::string(name), LINK_COMPETITION, obj(&w.cup)}}));
    build_cup_tie_headline(2, &f, 255, &lost);
    EXPECT_EQ(text_of(lost), std::string("Hearts defeat in ") + name);

    // 18 arguments out and back.
    f.stadium_id = -1;
    f.home_outcome = static_cast<uint8_t>(-3);
    f.home_first_leg_goals = 4;
    f.home_goals_aet = 3;
    f.stage_index = 2;
    f.stage_code = 1020;
    NEWS_ITEM item(16, 0);
    uint8_t index = 5;
    store_fixture_in_news(&f, &item, &index);
    EXPECT_EQ(index, 23);
    EXPECT_EQ(item.arguments[5], 1);
    EXPECT_EQ(item.arguments[7], -3);
    EXPECT_EQ(item.arguments[9], -1);
    EXPECT_EQ(item.arguments[13], 41);
    EXPECT_EQ(item.arguments[16], 4);
    EXPECT_EQ(item.arguments[18], 3);
    EXPECT_EQ(item.arguments[20], 100);
    EXPECT_EQ(item.arguments[21], 2000);
    EXPECT_EQ(item.arguments[22], 77);
    FIXTURE back;
    index = 5;
    load_fixture_from_news(&item, &back, &index);
    EXPECT_EQ(index, 23);
    uint8_t a[FIXTURE_BYTES], b[FIXTURE_BYTES];
    for (FIXTURE* x : {&f, &back}) {
        x->home = x->away = nullptr;
        x->comp = nullptr;
        x->stadium = nullptr;
    }
    back.time_slot = f.time_slot;
    encode_fixture(f, a);
    encode_fixture(back, b);
    for (int off : {0, 4, 8, 12, 16, 40, 42, 46, 48, 61, 62, 66, 67, 68, 71, 72, 75, 76}) EXPECT_EQ(a[off], b[off]) << off;
    EXPECT_EQ(back.stadium, nullptr);
}

namespace {
struct BASE_COMP : COMP {
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};
}  // namespace

TEST(BaseTexts, StageLabels) {
    BASE_COMP c;
    qx3_club_comp rec;
    char out[100];
    struct CASE {
        int16_t stage, round;
        uint8_t place;
        std::string expected;
    } cases[] = {
        {1055, 0, 0, "Qualified From Groups"}, {1055, 0, 7, "Qualified From Groups"}, {1055, 0, 1, "Group Stage"},
        {0, 0, 1, "Winners"},                  {0, 0, 2, "Runners Up"},               {0, 0, 3, "Third Placed"},
    };
    for (const CASE& k : cases) {
        out[0] = 0;
        c.get_stage_name_text(out, sizeof out, k.stage, k.round, k.place, &rec);
        EXPECT_EQ(std::string(out), k.expected) << k.stage << " " << int(k.place);
    }
    char composed[300];
    build_stage_round_text(0, 150, composed, sizeof composed, 0);
    c.get_stage_name_text(out, sizeof out, 0, 150, 2, &rec);
    EXPECT_EQ(std::string(out), composed);
    build_stage_round_text(0, 0, composed, sizeof composed, 0);
    c.get_stage_name_text(out, sizeof out, 0, 0, 4, &rec);
    EXPECT_EQ(std::string(out), composed);
    std::snprintf(out, sizeof out, "kept");
    testing::internal::CaptureStderr();
    c.get_stage_name_text(out, 29, 0, 0, 1, &rec);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("comp.cpp 469"), std::string::npos);
    EXPECT_STREQ(out, "kept");
}

TEST(BaseTexts, MoneyTextsStayInTheirBuffers) {
    char out[30];
    format_money(out, sizeof out, 1234567, 0);
    EXPECT_STREQ(out, "\xA3" "1,234,567");
    format_money(out, sizeof out, -5000, 0);
    EXPECT_STREQ(out, "-\xA3" "5,000");
    format_money(out, sizeof out, 999, 0);
    EXPECT_STREQ(out, "\xA3" "999");
    char small[6];
    std::memset(small, 'x', sizeof small);
    format_money(small, sizeof small, 987654321, 0);
    EXPECT_EQ(std::strlen(small), 5u);
    EXPECT_EQ(CASH::get_display_value(42, 0), 42);
}
