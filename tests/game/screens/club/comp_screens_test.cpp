// The competition screens on the mini world's English clubs with leagues,
// cups and fixtures made by the tests: view 1's label, the view bar, the
// Results and Fixtures date steps, zone lines and fate letters, the table
// kinds (the league keeps its order), the stage selectors, the cup draw
// revealed team by team, at once and automatically, byes, qualifier halves,
// average points seasons, the player filter's title, the fixture line's
// markers, marks and letters, Winners headings, record jumps, the progress
// graph's clubs, rankings paging, the Intertoto answer, the referee sort and
// the texts of empty competitions.
#include "../../../support/screen_presser.h"
#include "../../../lib/graphics_fixture.h"
#include "../../../support/scripted_news.h"
#include "../../comp/comp_world.h"
#include "Cup.h"
#include "Database.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_screen_parts.h"
#include "comp_screens.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "fix_man.h"
#include "byte_codec.h"
#include "game_config.h"
#include "game_state.h"
#include "gui_utils.h"
#include "league.h"
#include "menubar.h"
#include "news.h"
#include "news_services.h"
#include "scrman.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace comp_screen;

namespace {

// A cup whose roll of honour has p places and maybe a host.
struct ROLL_CUP : CUP {
    uint8_t places = 2;
    int32_t host = 0;
    uint8_t get_winners_list_places() override { return places; }
    int32_t has_host_nation() override { return host; }
};

struct OFFICIAL_FAKE {
    std::vector<OFFICIAL_STATS_ENTRY> entries;
} officials_fake;
qx3_staff_comp award_record_fake{};
qx3_staff_comp* award_fake = nullptr;
int32_t clock_fake = 0;
struct PRINTED {
    int calls = 0;
    int32_t bits = 0;
} printed;

class CompScreens : public CompWorldTest, public ScreenPresser {
protected:
    SCREEN_MANAGER& pressed_manager() override { return *manager; }
    std::unique_ptr<SCREEN_MANAGER> manager;
    std::vector<std::unique_ptr<COMP>> owned;
    std::vector<COMP*> saved_table;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        open_test_display();
        make_manager(2000);
        saved_table = comp_table;
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        menubar_services = menubar_services_defaults;
        officials_fake = {};
        award_fake = nullptr;
        clock_fake = 0;
        printed = {};
        comp_screen_services = comp_screen_services_defaults;
        comp_screen_services.count_comp_officials = [](const qx3_club_comp*) {
            return static_cast<int32_t>(officials_fake.entries.size());
        };
        comp_screen_services.get_comp_official_stats = [](const qx3_club_comp*, OFFICIAL_STATS_ENTRY* out, int32_t room) {
            const int32_t n = std::min<int32_t>(room, static_cast<int32_t>(officials_fake.entries.size()));
            std::copy(officials_fake.entries.begin(), officials_fake.entries.begin() + n, out);
            return n;
        };
        comp_screen_services.find_award_by_comp = [](const qx3_club_comp*) { return award_fake; };
        comp_screen_services.clock_ms = [] { return clock_fake; };
        comp_screen_services.print_comp_printout = [](const qx3_club_comp*, int32_t bits, const char*, int32_t) {
            ++printed.calls;
            printed.bits = bits;
            return 1;
        };
    }
    void TearDown() override {
        if (manager) manager.reset();
        comp_screen_services = comp_screen_services_defaults;
        for (auto& c : owned) {
            c->stages.clear();
            if (c->record && static_cast<size_t>(c->record->id) < comp_table.size()) comp_table[c->record->id] = nullptr;
        }
        comp_table = saved_table;
        owned.clear();
        CompWorldTest::TearDown();
    }

    template <class T> T* keep(T* c) {
        owned.emplace_back(c);
        return c;
    }
    void enter(COMP* c) { comp_table[static_cast<size_t>(c->record->id)] = c; }

    qx3_club_comp* premier() { return comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION); }
    std::vector<qx3_club*> clubs() { return comp_world::clubs_of(premier()); }

    // A league of the given clubs on a record, its rows in the clubs' order.
    LEAGUE* league_of(qx3_club_comp* record, const std::vector<qx3_club*>& members) {
        LEAGUE* l = keep(new LEAGUE());
        l->record = record;
        l->kind = COMP_KIND_LEAGUE;
        l->team_count = static_cast<int16_t>(members.size());
        l->rows.resize(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            l->rows[i].club = members[i];
            l->rows[i].position = static_cast<uint8_t>(i + 1);
            l->rows[i].overall.points = static_cast<int16_t>(100 - i);
            l->rows[i].overall.played = 10;
            // The home record runs the other way.
            l->rows[i].home.points = static_cast<int16_t>(i);
            l->rows[i].home.played = 5;
        }
        l->tie_break_rules[0] = 1;
        return l;
    }

    // A cup of the given clubs with one round of n ties made (state 1).
    CUP* cup_of(qx3_club_comp* record, const std::vector<qx3_club*>& members, int16_t ties,
                std::vector<int16_t> codes = {10}) {
        CUP* c = keep(new CUP());
        c->record = record;
        c->kind = COMP_KIND_CUP;
        c->season_year = 2000;
        for (qx3_club* m : members) c->entries.push_back({m, 0, 0});
        for (size_t r = 0; r < codes.size(); ++r) {
            CUP_ROUND round;
            round.round_code = codes[r];
            round.tie_count = r == 0 ? ties : 1;
            round.entrant_count = r == 0 ? static_cast<int16_t>(members.size()) : 0;
            round.draw_day = static_cast<int16_t>(150 + 10 * r);
            round.match_day = static_cast<int16_t>(160 + 10 * r);
            round.time_slot = 1;
            c->round_table.push_back(round);
            c->tie_table.emplace_back(static_cast<size_t>(r == 0 ? ties : 1));
        }
        for (int16_t t = 0; t < ties; ++t) {
            CUP_TIE& tie = c->tie_table[0][static_cast<size_t>(t)];
            tie.clear();
            tie.home = static_cast<int16_t>(2 * t);
            tie.away = static_cast<int16_t>(2 * t + 1);
            tie.state = 1;
        }
        return c;
    }

    int32_t press_command(int32_t command, ITEM_DATA data = 0, bool any = false) {
        const int16_t i = with_command(command, data, any);
        EXPECT_GE(i, 0) << "no item of command " << command;
        return i >= 0 ? press(i) : 0;
    }
    int16_t with_text(const std::string& t) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (t == shown().items[i].text) return i;
        return -1;
    }
    bool has_text(const std::string& t) { return with_text(t) >= 0; }
    int64_t param(int s) { return manager->get_parameter(s); }
    void open(COMP* c, int32_t view = 1) {
        open_comp_screen(c->record, -2, -2, 0);
        ASSERT_NE(manager->current_screen(), nullptr);
        manager->set_parameter(S_VIEW, view);
        build();
    }
    // The areas of the display at a rectangle.
    int areas_at(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int16_t a = 0; a < shown().area_count; ++a) {
            const AREA& r = shown().areas[a];
            n += r.x0 == x0 && r.y0 == y0 && r.x1 == x1 && r.y1 == y1;
        }
        return n;
    }
    FIXTURE fixture(COMP* c, qx3_club* home, qx3_club* away, int day, int month, bool played) {
        FIXTURE f = comp_world::make_fixture(c->record, home, away, day, month, 2000, FIXTURE_LEAGUE);
        f.stage_index = -1;
        if (played) {
            f.home_goals = 2;
            f.away_goals = 1;
        }
        return f;
    }
};

// ---- View 1's label ----

TEST_F(CompScreens, ViewOneLabelCountsLeagueStagesAndCupRounds) {
    const auto members = clubs();
    ASSERT_GE(members.size(), 8u);
    struct CASE {
        const char* what;
        int leagues;       // league stages
        int cup_rounds[2]; // current round of each cup stage (-1: none)
        bool top_cup;
        const char* label;
    };
    const CASE cases[] = {
        {"a plain league", 0, {-1, -1}, false, "Table"},
        {"a league with two groups", 2, {-1, -1}, false, "Tables"},
        {"a cup in its first round", 0, {-1, -1}, true, "Draw"},
        {"a cup with league and cup stages", 1, {1, -1}, false, "Stages"},
        {"a cup of two cup stages in rounds 2 and 1", 0, {2, 1}, false, "Rounds"},
    };
    for (const CASE& c : cases) {
        COMP* top = nullptr;
        if (c.top_cup) {
            CUP* cup = cup_of(premier(), members, 4);
            top = cup;
        } else {
            const bool stages = c.leagues > 0 || c.cup_rounds[0] >= 0;
            top = league_of(premier(), stages ? std::vector<qx3_club*>{} : members);
        }
        for (int k = 0; k < c.leagues; ++k) top->stages.push_back(league_of(premier(), members));
        for (int r : c.cup_rounds)
            if (r >= 0) {
                CUP* s = cup_of(premier(), members, 4);
                s->current_round = static_cast<int8_t>(r);
                top->stages.push_back(s);
            }
        top->last_stage_index = static_cast<int32_t>(top->stages.size()) - 1;
        for (int32_t i = 0; i <= top->last_stage_index; ++i) top->stages[i]->own_stage_index = static_cast<int8_t>(i);
        EXPECT_STREQ(comp_stage_view_label(top), c.label) << c.what;
    }
    CUP* second_round = cup_of(premier(), members, 4, {10, 20, 30});
    second_round->current_round = 1;
    EXPECT_STREQ(comp_stage_view_label(second_round), "Draw");
    second_round->current_round = 2;
    EXPECT_STREQ(comp_stage_view_label(second_round), "Rounds");
}

// ---- The view bar ----

TEST_F(CompScreens, ElevenEntriesMakeTwoBarsSixAboveAndFiveEntriesOne) {
    LEAGUE* l = league_of(premier(), clubs());
    l->stats = new COMP_STATS(l);
    l->owned_buffer_1.assign(6 * 4, 0);
    l->kept_byte = 1;
    l->owned_buffer_2.assign(19 * 2, 0);
    award_fake = &award_record_fake;
    enter(l);
    open(l);
    // Table, Results, Fixtures, Schedule, Qualifiers, Average Points, Team
    // Stats, Player Stats, Referee Stats, Awards, History.
    int entries = 0;
    for (int16_t i = 0; i < shown().item_count; ++i) {
        const int32_t c = shown().items[i].command_id;
        entries += c == C_VIEW || c == C_AWARDS || c == C_HISTORY;
    }
    EXPECT_EQ(entries, 11);
    EXPECT_GE(areas_at(100, 80, 790, 115), 1);
    EXPECT_GE(areas_at(100, 510, 790, 545), 1);
    int16_t top_bar = -1;
    for (int16_t a = 0; a < shown().area_count; ++a)
        if (shown().areas[a].x0 == 100 && shown().areas[a].y0 == 80 && shown().areas[a].column_count > 1) top_bar = a;
    ASSERT_GE(top_bar, 0);
    EXPECT_EQ(shown().areas[top_bar].column_count, 6);
    EXPECT_TRUE(has_text("Awards"));
    EXPECT_NE(with_command(C_AWARDS, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(&award_record_fake))), -1);
    delete l->stats;
    l->stats = nullptr;

    // A league without statistics, qualifiers, average points or award:
    // Table, Results, Fixtures, Schedule, Referee Stats, History is six;
    // a reserve-free cup record with no league gives five.
    CUP* cup = cup_of(comp_world::comp(well_known::ENGLISH_FA_CUP), clubs(), 4);
    award_fake = nullptr;
    enter(cup);
    open(cup);
    entries = 0;
    for (int16_t i = 0; i < shown().item_count; ++i) {
        const int32_t c = shown().items[i].command_id;
        entries += c == C_VIEW || c == C_AWARDS || c == C_HISTORY;
    }
    EXPECT_EQ(entries, 5);
    EXPECT_EQ(areas_at(100, 510, 790, 545), 0);
}

TEST_F(CompScreens, AViewTheCompetitionDoesNotOfferFallsBackToTheTable) {
    LEAGUE* l = league_of(premier(), clubs());
    enter(l);
    for (int view : {5, 6, 7, 8, 9}) {
        open(l, view);
        EXPECT_EQ(param(S_VIEW), 1) << view;
    }
    // View 10 is drawn whatever the entry.
    open(l, 10);
    EXPECT_EQ(param(S_VIEW), 10);
    EXPECT_TRUE(has_text("Official Stats"));
    EXPECT_TRUE(has_text("There are no official stats available."));
}

// ---- Results and Fixtures ----

TEST_F(CompScreens, ResultsAndFixturesStepBetweenTheDatesThatHaveMatches) {
    const auto c = clubs();
    LEAGUE* l = league_of(premier(), c);
    l->active = 1;
    enter(l);
    // Played on 1 and 8 June, before today; unplayed on 25 June and 1 July.
    current_date = DATE::from_day_month_year(15, 6, 2000);
    for (FIXTURE f : {fixture(l, c[0], c[1], 1, 6, true), fixture(l, c[2], c[3], 8, 6, true),
                      fixture(l, c[4], c[5], 25, 6, false), fixture(l, c[6], c[7], 1, 7, false)})
        ASSERT_TRUE(fix_man->insert_fixture(f));
    open(l, 2);
    char date_text[100] = {};
    DATE::from_day_month_year(8, 6, 2000).format_long_no_year(date_text, sizeof date_text, 255);
    EXPECT_TRUE(has_text(date_text));
    EXPECT_NE(with_command(C_RES_PREV, 0), -1);
    EXPECT_EQ(with_command(C_RES_NEXT, 0), -1);  // the latest: "%s >>" greyed
    EXPECT_TRUE(has_text(c[2]->short_name));
    press_command(C_RES_PREV);
    DATE::from_day_month_year(1, 6, 2000).format_long_no_year(date_text, sizeof date_text, 255);
    EXPECT_TRUE(has_text(date_text));
    EXPECT_EQ(with_command(C_RES_PREV, 0), -1);
    EXPECT_NE(with_command(C_RES_NEXT, 0), -1);

    press_command(C_VIEW, 3);
    DATE::from_day_month_year(25, 6, 2000).format_long_no_year(date_text, sizeof date_text, 255);
    EXPECT_TRUE(has_text(date_text));
    EXPECT_TRUE(has_text("v"));
    EXPECT_EQ(with_command(C_FIX_PREV, 0), -1);
    press_command(C_FIX_NEXT);
    DATE::from_day_month_year(1, 7, 2000).format_long_no_year(date_text, sizeof date_text, 255);
    EXPECT_TRUE(has_text(date_text));
    EXPECT_TRUE(has_text(c[6]->short_name));
}

TEST_F(CompScreens, EmptyCompetitionsShowTheirTexts) {
    const auto c = clubs();
    LEAGUE* l = league_of(premier(), c);
    enter(l);
    open(l, 2);
    EXPECT_TRUE(has_text("No matches have been played."));
    EXPECT_EQ(areas_at(110, 125, 360, 145), 0);
    press_command(C_VIEW, 3);
    EXPECT_TRUE(has_text("No fixtures have been scheduled."));
    l->active = 0;
    press_command(C_VIEW, 4);
    EXPECT_TRUE(has_text("The competition has not been scheduled yet."));

    // A league that starts later shows the draw date only.
    l->active = 1;
    LEAGUE_SCHEDULE_ENTRY e;
    e.day_of_year = 250;
    e.year_offset = 0;
    l->season_year = 2000;
    l->schedule.push_back(e);
    open(l, 1);
    EXPECT_TRUE(has_text_part("The draw will be made on"));
    EXPECT_EQ(with_command(C_POSITION, 0, true), -1);

    // A cup with no round made: the date of the draw, or for an inactive
    // cup the plain text.
    CUP* cup = cup_of(comp_world::comp(well_known::ENGLISH_FA_CUP), c, 4);
    for (CUP_TIE& t : cup->tie_table[0]) t.state = 0;
    enter(cup);
    open(cup, 1);
    EXPECT_TRUE(has_text_part("The draw will be made on"));
    cup->active = 0;
    build();
    EXPECT_TRUE(has_text_part("The draw has not yet been made."));
    // Without statistics Team Stats is not offered.
    open(cup, 7);
    EXPECT_EQ(param(S_VIEW), 1);
}

// ---- League tables ----

TEST_F(CompScreens, ZoneLinesFateLettersAndTheHomeTableFromACopy) {
    auto c = clubs();
    ASSERT_GE(c.size(), 20u);
    c.resize(20);
    LEAGUE* l = league_of(premier(), c);
    l->zone_counts[0] = 3;
    l->zone_counts[3] = 3;
    l->league_flags = 0;
    LEAGUE_SCHEDULE_ENTRY e;
    e.day_of_year = 10;
    l->schedule.push_back(e);
    l->rows[0].fate = FATE_CHAMPIONS;
    l->rows[1].fate = FATE_PROMOTED;
    l->rows[2].fate = FATE_PROMOTION_PLAY_OFF;
    l->rows[3].fate = FATE_QUALIFIED_A;
    l->rows[19].fate = FATE_RELEGATED;
    enter(l);
    open(l, 1);
    // Rows: heading 0, teams 1-3, a line, teams 4-17, a line, teams 18-20.
    std::vector<int32_t> line_rows;
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].style == STYLE_RULE) line_rows.push_back(shown().items[i].value);
    EXPECT_EQ(line_rows, (std::vector<int32_t>{4, 19}));
    for (const char* letter : {"C", "P", "Pl", "Q", "R"}) EXPECT_TRUE(has_text(letter)) << letter;
    EXPECT_TRUE(has_text("League Table"));

    // The champion line without promotion places: under 1st only.
    l->zone_counts[0] = 0;
    l->zone_counts[3] = 0;
    l->league_flags = 1;
    build();
    line_rows.clear();
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].style == STYLE_RULE) line_rows.push_back(shown().items[i].value);
    EXPECT_EQ(line_rows, (std::vector<int32_t>{2}));

    // The home record: shown in its own order, the title with the kind; the
    // league's own rows keep the overall order.
    press_command(C_TABLE_KIND, 1);
    EXPECT_TRUE(has_text("League Table (Home Record)"));
    int32_t first_row_of_last_club = -1;
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].column == 2 && std::string(shown().items[i].text) == c[19]->short_name)
            first_row_of_last_club = shown().items[i].value;
    EXPECT_EQ(first_row_of_last_club, 1);  // first, under the heading
    for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(l->rows[i].club, c[i]);
    EXPECT_EQ(l->table_view, 0);
}

TEST_F(CompScreens, ASmallGroupListsItsFixturesUnderAnExactTable) {
    auto c = clubs();
    c.resize(4);
    LEAGUE* l = league_of(premier(), c);
    l->zone_counts[0] = 2;
    l->active = 1;
    l->season_year = 2000;
    LEAGUE_SCHEDULE_ENTRY e;
    e.day_of_year = 150;
    l->schedule.push_back(e);
    e.day_of_year = 170;
    l->schedule.push_back(e);
    enter(l);
    FIXTURE played = fixture(l, c[0], c[1], 1, 6, true);
    FIXTURE abandoned = fixture(l, c[2], c[3], 1, 6, false);
    abandoned.home_goals = 253;
    abandoned.away_goals = 253;
    ASSERT_TRUE(fix_man->insert_fixture(played));
    ASSERT_TRUE(fix_man->insert_fixture(abandoned));
    open(l, 1);
    int16_t table = -1;
    for (int16_t a = 0; a < shown().area_count; ++a)
        if (shown().areas[a].column_count == 11) table = a;
    ASSERT_GE(table, 0);
    EXPECT_EQ(shown().areas[table].row_count, 4 + 1 + 1);
    EXPECT_TRUE(has_text("2:1"));
    EXPECT_EQ(with_command(C_GROUP_DATE, 0, true) >= 0, true);
    int dates = 0;
    for (int16_t i = 0; i < shown().item_count; ++i) dates += shown().items[i].command_id == C_GROUP_DATE;
    EXPECT_EQ(dates, 1);  // the abandoned match is left out
    // Its date leads to the Results of that day.
    press_command(C_GROUP_DATE, 0, true);
    EXPECT_EQ(param(S_VIEW), 2);
    EXPECT_EQ(param(S_RES_DAY), played.day);
}

// ---- Selectors and the cup draw ----

TEST_F(CompScreens, TheThirdPlaceMatchIsListedBeforeTheFinal) {
    auto c = clubs();
    c.resize(8);
    CUP* cup = cup_of(comp_world::comp(well_known::ENGLISH_FA_CUP), c, 4, {120, ROUND_SEMI_FINAL, ROUND_FINAL, ROUND_THIRD_PLACE});
    for (auto& round : cup->tie_table)
        for (CUP_TIE& t : round) t.state = 3;
    enter(cup);
    open(cup, 1);
    std::vector<std::string> entries;
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].command_id == C_SELECTOR) {
            std::string t = shown().items[i].text;
            entries.push_back(t.substr(t.find_first_not_of(' ')));
        }
    char third[200], final_name[200];
    build_stage_round_text(0, ROUND_THIRD_PLACE, third, sizeof third, NAME_FULL);
    build_stage_round_text(0, ROUND_FINAL, final_name, sizeof final_name, NAME_FULL);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2], third);
    EXPECT_EQ(entries[3], final_name);
    // The third-place match shows no draw bar.
    manager->set_parameter(S_ROUND, 3);
    for (CUP_TIE& t : cup->tie_table[3]) t.state = 1;
    build();
    EXPECT_FALSE(has_text("Draw Next Team"));
}

TEST_F(CompScreens, ARoundIsRevealedTeamByTeamAtOnceAndAutomatically) {
    auto c = clubs();
    ASSERT_GE(c.size(), 16u);
    c.resize(16);
    CUP* cup = cup_of(comp_world::comp(well_known::ENGLISH_FA_CUP), c, 8, {10, 20});
    cup->active = 1;
    enter(cup);
    open(cup, 1);
    EXPECT_TRUE(has_text(" 16 teams to draw"));
    EXPECT_NE(with_command(C_DRAW_NEXT, 0), -1);
    press_command(C_DRAW_NEXT);
    EXPECT_EQ(cup->tie_table[0][0].state, 2);
    EXPECT_TRUE(has_text(" 15 teams to draw"));
    EXPECT_TRUE(has_text(c[0]->short_name));
    press_command(C_DRAW_NEXT);
    EXPECT_EQ(cup->tie_table[0][0].state, 3);
    EXPECT_TRUE(has_text(" 14 teams to draw"));
    EXPECT_TRUE(has_text(c[1]->short_name));
    EXPECT_TRUE(has_text("v"));
    // The revealed tie is scheduled.
    std::vector<FIXTURE> scheduled;
    fix_man->get_fixtures(0, 2000, 365, 2000, -1, &scheduled, cup->record->id, -2, -1);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].home, c[0]);

    // Automatic: one team a 1.5 seconds while the screen is polled.
    press_command(C_DRAW_AUTO, 1);
    EXPECT_EQ(param(S_DRAW_AUTO), 1);
    clock_fake += 1000;
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);
    clock_fake += 600;
    EXPECT_EQ(press(-1), ANSWER_REBUILD);
    EXPECT_EQ(cup->tie_table[0][1].state, 2);
    // Another manager's reveal makes the screen draw again.
    cup->schedule_tie(0, -1, 1);
    EXPECT_EQ(manager->current_screen()->answer(-1), ANSWER_REBUILD);
    build();

    press_command(C_DRAW_ALL);
    for (const CUP_TIE& t : cup->tie_table[0]) EXPECT_EQ(t.state, 3);
    for (const char* label : {"Draw Next Team", "Draw All Teams", "Automatic Draw"}) {
        const int16_t i = with_text(label);
        ASSERT_GE(i, 0) << label;
        EXPECT_EQ(shown().items[i].text_flags, TX_GREYED) << label;
        EXPECT_EQ(shown().items[i].command_id, 0) << label;
    }
    EXPECT_TRUE(has_text(" 0 teams to draw"));
    // Polled once the draw is complete, nothing happens.
    clock_fake += 5000;
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);
}

TEST_F(CompScreens, ClubsWithoutATieAreListedAsByesOnceTheDrawIsComplete) {
    auto c = clubs();
    c.resize(6);
    CUP* cup = cup_of(comp_world::comp(well_known::ENGLISH_FA_CUP), c, 2, {10, 20});
    for (CUP_TIE& t : cup->tie_table[0]) t.state = 3;
    enter(cup);
    open(cup, 1);
    EXPECT_TRUE(has_text("Teams given bye"));
    EXPECT_TRUE(has_text(c[4]->short_name));
    EXPECT_TRUE(has_text(c[5]->short_name));
    cup->entries[5].fate = CUP_FATE_OUT;
    build();
    EXPECT_FALSE(has_text(c[5]->short_name));
}

// ---- Qualifiers, average points, statistics ----

TEST_F(CompScreens, QualifiersFillTheLeftHalfFirstAndSeedingsLinkTheirCups) {
    auto c = clubs();
    LEAGUE* l = league_of(premier(), c);
    auto put = [&](size_t i, qx3_club* club, uint8_t code) {
        le::put_i32(l->owned_buffer_1.data() + 6 * i, club->id);
        l->owned_buffer_1[6 * i + 4] = code;
    };
    l->owned_buffer_1.assign(6 * 8, 0);
    put(0, c[0], 1);
    put(1, c[1], 2);
    put(5, c[2], 2);
    l->kept_byte = 1;
    enter(l);
    open(l, 5);
    EXPECT_TRUE(has_text("Host nation"));
    int16_t list = -1;
    for (int16_t a = 0; a < shown().area_count; ++a)
        if (shown().areas[a].x0 == 110 && shown().areas[a].column_count == 4) list = a;
    ASSERT_GE(list, 0);
    for (int16_t i = 0; i < shown().item_count; ++i) {
        if (shown().items[i].area == list && shown().items[i].column >= 2) {
            EXPECT_STREQ(shown().items[i].text, "") << i;
        }
    }
    l->kept_byte = 0;
    put(0, c[0], 4);
    open(l, 6);
    const int16_t link = with_text("Intertoto");
    ASSERT_GE(link, 0);
    EXPECT_EQ(shown().items[link].command_id, LINK_KIND_COMPETITION);
    EXPECT_EQ(shown().items[link].data, to_data(comp_world::comp(well_known::INTER_TOTO_CUP)));
}

TEST_F(CompScreens, AveragePointsShowTwoOrThreeSeasons) {
    auto c = clubs();
    LEAGUE* l = league_of(premier(), c);
    enter(l);
    for (int seasons : {2, 3}) {
        l->owned_buffer_2.assign(19, 0);
        uint8_t* e = l->owned_buffer_2.data();
        le::put_i32(e, c[0]->id);
        const float average = 1.5f;
        std::memcpy(e + 4, &average, 4);
        le::put_i16(e + 8, 1999);
        for (int s = 0; s < 3; ++s) {
            le::put_i16(e + 10 + 3 * s, static_cast<int16_t>(10 * (s + 1)));
            e[12 + 3 * s] = 10;
        }
        if (seasons == 2) e[18] = 255;
        l->count_a = 1;
        open(l, 9);
        EXPECT_EQ(has_text("1997/98"), seasons == 3);
        EXPECT_TRUE(has_text("1998/99"));
        EXPECT_TRUE(has_text("1999/0"));
        EXPECT_TRUE(has_text("Total"));
        EXPECT_TRUE(has_text("1.500"));
        EXPECT_TRUE(has_text(seasons == 3 ? "60" : "30"));
    }
}

TEST_F(CompScreens, ThePositionFilterTitlesThePlayerStatistic) {
    LEAGUE* l = league_of(premier(), clubs());
    l->stats = new COMP_STATS(l);
    enter(l);
    open(l, 8);
    char name[200];
    l->stats->get_stat_name(17, name, sizeof name);
    EXPECT_TRUE(has_text(name));
    EXPECT_EQ(press_command(C_PLAYER_FILTER, 1), ANSWER_REBUILD);
    l->stats->get_stat_name(17, name, sizeof name);
    EXPECT_TRUE(has_text(std::string(name) + " (Goalkeepers)"));
    EXPECT_EQ(press_command(C_PLAYER_STAT, 3), ANSWER_REBUILD);
    l->stats->get_stat_name(3, name, sizeof name);
    EXPECT_TRUE(has_text(std::string(name) + " (Goalkeepers)"));
    // Another competition from the menu keeps the statistic, not the filter.
    open_comp_screen(l->record, -2, -2, 1);
    EXPECT_EQ(param(S_PSTAT), 3);
    EXPECT_EQ(param(S_PSTAT_FILTER), -1);
    EXPECT_EQ(param(S_VIEW), 8);
    delete l->stats;
    l->stats = nullptr;
}

// ---- Fixture line ----

TEST_F(CompScreens, TheFixtureLineMarksEachSide) {
    auto c = clubs();
    LEAGUE* l = league_of(premier(), c);
    l->active = 1;
    enter(l);
    struct CASE {
        const char* what;
        uint8_t home_goals, away_goals, home_code, away_code, first_home, first_away;
        std::vector<std::string> texts;
    };
    const CASE cases[] = {
        {"unplayed", 255, 255, 0, 0, 255, 255, {"v"}},
        {"postponed", 254, 254, 0, 0, 255, 255, {"P    ", ":", "    P"}},
        {"abandoned", 253, 253, 0, 0, 255, 255, {"A    ", ":", "    A"}},
        {"played with codes", 3, 1, 1, static_cast<uint8_t>(-3), 255, 255, {"3    ", ":", "    1", "w", "3"}},
        {"won twice, extra time", 2, 2, 2, 3, 255, 255, {"ww", "e"}},
        {"the second pair of figures", 1, 0, 1, 0, 4, 2, {"4", "2"}},
    };
    for (const CASE& k : cases) {
        FIXTURE f = fixture(l, c[0], c[1], 1, 6, false);
        f.home_goals = k.home_goals;
        f.away_goals = k.away_goals;
        f.home_outcome = k.home_code;
        f.away_outcome = k.away_code;
        f.home_first_leg_goals = k.first_home;
        f.away_first_leg_goals = k.first_away;
        shown().reset(1);
        static const uint8_t widths[9] = {3, 2, 18, 1, 4, 1, 18, 2, 3};
        const int16_t area = shown().add_area(110, 100, 780, 500, 9, widths, 10, nullptr, 2, 0, -1);
        int32_t row = 0;
        ASSERT_EQ(add_fixture_line(&f, area, &row, C_RES_POSITION), 1);
        EXPECT_EQ(row, 1);
        for (const std::string& t : k.texts) EXPECT_TRUE(has_text(t)) << k.what << ": " << t;
        // A league fixture shows both positions as buttons to the graph.
        EXPECT_TRUE(has_text("1st")) << k.what;
        EXPECT_TRUE(has_text("2nd")) << k.what;
        EXPECT_NE(with_command(C_RES_POSITION, to_data(&f)), -1) << k.what;
        EXPECT_NE(with_command(LINK_KIND_CLUB, to_data(c[0])), -1) << k.what;
    }
    // A cup fixture between clubs of divisions shows their divisions.
    CUP* cup = cup_of(comp_world::comp(well_known::ENGLISH_FA_CUP), c, 1);
    cup->team_kind = COMP_DOMESTIC_CLUBS;
    enter(cup);
    FIXTURE f = comp_world::make_fixture(cup->record, c[0], c[1], 1, 6, 2000, 3);
    shown().reset(1);
    const int16_t area = shown().add_area(110, 100, 780, 500, 9, nullptr, 10, nullptr, 2, 0, -1);
    int32_t row = 0;
    add_fixture_line(&f, area, &row, 15);
    EXPECT_TRUE(has_text(premier()->three_letter_name));
    EXPECT_NE(with_command(LINK_KIND_COMPETITION, to_data(premier())), -1);
    EXPECT_EQ(add_fixture_line(nullptr, area, &row, 15), 0);
}

// ---- History ----

TEST_F(CompScreens, WinnersHeadingsFollowThePlacesHostsAndMedals) {
    struct CASE {
        int32_t record;
        uint8_t places;
        int32_t host;
        std::vector<const char*> headings;
        std::vector<const char*> absent;
    };
    const CASE cases[] = {
        {well_known::ENGLISH_FA_CUP, 2, 0, {"Winners", "Runners-up"}, {"Hosts", "Third Place"}},
        {well_known::ENGLISH_FA_CUP, 2, 1, {"Winners", "Runners-up", "Hosts"}, {"Third Place"}},
        {well_known::ENGLISH_FA_CUP, 3, 1, {"Winners", "Runners-up", "Third Place", "Hosts"}, {}},
        {well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 3, 0, {"Minor Premiers"}, {"Third Place"}},
        {well_known::FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, 3, 1, {"Gold", "Silver", "Bronze", "Hosts"}, {"Runners-up", "Third Place"}},
    };
    for (const CASE& k : cases) {
        ROLL_CUP* cup = keep(new ROLL_CUP());
        cup->record = comp_world::comp(k.record);
        ASSERT_NE(cup->record, nullptr);
        cup->places = k.places;
        cup->host = k.host;
        enter(cup);
        open_comp_history_screen(cup->record, 0);
        build();
        for (const char* h : k.headings) EXPECT_TRUE(has_text(h)) << h;
        for (const char* h : k.absent) EXPECT_FALSE(has_text(h)) << h;
        comp_table[static_cast<size_t>(cup->record->id)] = nullptr;
    }
}

TEST_F(CompScreens, RecordTypesJumpToTheirGroupViews) {
    struct CASE {
        int32_t type, view, slot;
    };
    const CASE cases[] = {{1, -1, -1}, {2, 6, 20}, {5, 6, 20}, {6, 3, 11}, {8, 3, 11}, {9, 4, 14},
                          {10, 4, 14}, {11, 5, 17}, {14, 5, 17}, {15, 7, 23}, {22, 7, 23}};
    for (const CASE& k : cases) {
        int32_t slot_out = -1;
        EXPECT_EQ(get_record_type_view(k.type, &slot_out), k.view) << k.type;
        EXPECT_EQ(slot_out, k.slot) << k.type;
    }
    LEAGUE* l = league_of(premier(), clubs());
    l->stats = new COMP_STATS(l);
    enter(l);
    open_comp_history_screen(l->record, 0);
    build();
    press_command(2, 2);
    EXPECT_EQ(param(1), 2);
    if (with_command(4, 9) >= 0) {
        press_command(4, 9);
        EXPECT_EQ(param(1), 4);
        EXPECT_EQ(param(14), 9);
    }
    // "Most Times Winner" has no group view: nothing changes.
    if (with_command(4, 1) >= 0) {
        press_command(2, 2);
        press_command(4, 1);
        EXPECT_EQ(param(1), 2);
    }
    delete l->stats;
    l->stats = nullptr;
}

// ---- League progress ----

TEST_F(CompScreens, TheProgressGraphDrawsTheFixturesClubsAndTheClickedOnes) {
    auto c = clubs();
    LEAGUE* l = league_of(premier(), c);
    l->active = 1;
    for (LEAGUE_ROW& r : l->rows) r.position_history.assign(10, 3);
    enter(l);
    FIXTURE f = fixture(l, c[0], c[1], 1, 6, false);
    open_league_progress_screen(&f);
    ASSERT_EQ(manager->current_screen()->build, draw_league_progress_screen);
    build();
    EXPECT_TRUE(has_text("League Progress"));
    auto colour_of = [&](qx3_club* club) {
        const std::string name = std::string("  ") + club->short_name;
        const int16_t i = with_text(name);
        return i >= 0 ? shown().items[i].text_colour : 0;
    };
    EXPECT_EQ(colour_of(c[0]), colour_yellow);
    EXPECT_EQ(colour_of(c[1]), colour_red);
    press_command(1, to_data(c[2]));  // replaces the red club
    EXPECT_EQ(colour_of(c[2]), colour_red);
    EXPECT_EQ(colour_of(c[1]), colour_text);
    press_command(1, to_data(c[0]));  // removes the yellow one
    EXPECT_EQ(colour_of(c[0]), colour_text);
    press_command(1, to_data(c[3]));  // the next becomes yellow
    EXPECT_EQ(colour_of(c[3]), colour_yellow);

    // A cup fixture or none opens nothing.
    SCREEN* before = manager->current_screen();
    CUP* cup = cup_of(comp_world::comp(well_known::ENGLISH_FA_CUP), c, 1);
    enter(cup);
    FIXTURE cup_fixture = comp_world::make_fixture(cup->record, c[0], c[1], 1, 6, 2000, 3);
    testing::internal::CaptureStderr();
    open_league_progress_screen(&cup_fixture);
    testing::internal::GetCapturedStderr();
    open_league_progress_screen(nullptr);
    EXPECT_EQ(manager->current_screen(), before);
}

// ---- Rankings and coefficients ----

TEST_F(CompScreens, RankingsPageByOneAndByTen) {
    open_world_rankings_screen();
    build();
    EXPECT_TRUE(has_text("FIFA World Rankings"));
    struct CASE {
        int32_t page, command, expected;
    };
    const CASE cases[] = {{5, 4, 12}, {11, 1, 1}, {12, 1, 2}, {1, 2, 1}, {12, 3, 12}, {3, 3, 4}, {3, 2, 2}};
    for (const CASE& k : cases) {
        manager->set_parameter(2, k.page);
        manager->set_parameter(3, 12);
        shown().reset(1);
        const int16_t item = shown().add_item(GUIO_CLICKABLE, 0, 0, 10, 10, 0, 0, 0, 0, 0, 12, 1, 0, "x", 0, k.command, 0, -1);
        EXPECT_EQ(manager->current_screen()->answer(item), ANSWER_REBUILD);
        EXPECT_EQ(param(2), k.expected) << k.page << " " << k.command;
    }
    build();
    // Every nation with a continent is ranked, none other.
    int32_t with_continent = 0;
    for (int32_t i = 0; i < database.nation_count; ++i) with_continent += database.nations[i].continent != nullptr;
    EXPECT_EQ(param(1), with_continent);

    UEFA_SEEDING seeding;
    seeding.season_year = 1999;
    UEFA_SEEDING* saved = uefa_seeding;
    uefa_seeding = &seeding;
    open_coefficients_screen();
    build();
    EXPECT_TRUE(has_text("UEFA Coefficients"));
    EXPECT_TRUE(has_text("2000/1"));
    EXPECT_NE(with_command(LINK_KIND_COMPETITION, to_data(comp_world::comp(well_known::INTER_TOTO_CUP))), -1);
    uefa_seeding = saved;
}

// ---- News answers ----

TEST_F(CompScreens, TheIntertotoAnswerIsGivenOnce) {
    ScriptedNews news;
    qx3_staff* m = &database.staff[database.staff_count - 16];
    qx3_club* club = clubs()[0];
    m->classification = 1;
    m->club_contracted = club;
    club->manager = m;
    manager->current_view().manager = m;
    UEFA_SEEDING seeding;
    seeding.season_year = static_cast<int16_t>(current_date.year);
    UEFA_SEEDING* saved = uefa_seeding;
    uefa_seeding = &seeding;
    const int32_t id = news.add(m, {NEWS_INTERTOTO_INVITATION, {{1, club->id}, {2, seeding.season_year}}});
    ASSERT_NE(id, 0);
    NEWS_ITEM item;
    ASSERT_TRUE(NEWS::find_news_item(m, id, &item));
    char caption[100];
    NEWS_ANSWER_SCREEN action = nullptr;
    EXPECT_EQ(item.get_buttons(m, caption, sizeof caption, &action), 2);
    EXPECT_EQ(action, open_intertoto_application_screen);
    action(m, id);
    ASSERT_EQ(manager->current_screen()->build, draw_intertoto_application_screen);
    build();
    EXPECT_TRUE(has_text("Please Confirm"));
    EXPECT_EQ(press(with_text("Yes")), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(seeding.application_count + static_cast<int>(seeding.applications.size()) > 0, true);
    ASSERT_TRUE(NEWS::find_news_item(m, id, &item));
    EXPECT_EQ(item.arguments[0], 1);
    EXPECT_EQ(item.arguments[3], 1);
    EXPECT_EQ(item.get_buttons(m, caption, sizeof caption, &action), 0);
    uefa_seeding = saved;
    club->manager = nullptr;
    m->club_contracted = nullptr;
    m->classification = 0;
}

// ---- Referees ----

TEST_F(CompScreens, TheRefereeSortReversesOnTheSecondClick) {
    LEAGUE* l = league_of(premier(), clubs());
    enter(l);
    ASSERT_GE(database.official_count, 3);
    officials_fake.entries = {{0, 7.1f, 10, 0, 5, 1, 2}, {1, 0.0f, 20, 0, 9, 4, 0}, {2, 6.5f, 5, 0, 7, 2, 1}};
    open(l, 10);
    auto order = [&] {
        std::vector<int32_t> games;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].column == 2 && shown().items[i].value > 0) games.push_back(std::atoi(shown().items[i].text));
        return games;
    };
    EXPECT_EQ(order(), (std::vector<int32_t>{9, 7, 5}));
    EXPECT_TRUE(has_text("  ----"));
    EXPECT_TRUE(has_text("  Lenient"));
    press_command(5002);  // Games: the first click keeps the order
    EXPECT_EQ(order(), (std::vector<int32_t>{9, 7, 5}));
    press_command(5002);
    EXPECT_EQ(order(), (std::vector<int32_t>{5, 7, 9}));
    // Harshness, as at opening, first ascending? No: a new column starts
    // with its first-click order, descending.
    press_command(5006);
    EXPECT_EQ(order(), (std::vector<int32_t>{9, 7, 5}));  // codes 4, 2, 1
    // The entries are freed with the screen.
    leave_comp_screen();
    EXPECT_EQ(param(S_REF_ROWS), 0);
    EXPECT_EQ(param(S_REF_COUNT), 0);
}

TEST_F(CompScreens, AtOpeningTheFirstClickOnHarshnessReverses) {
    LEAGUE* l = league_of(premier(), clubs());
    enter(l);
    officials_fake.entries = {{0, 7.1f, 10, 0, 5, 1, 2}, {1, 0.0f, 20, 0, 9, 4, 0}, {2, 6.5f, 5, 0, 7, 2, 1}};
    open(l, 10);
    auto order = [&] {
        std::vector<int32_t> games;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].column == 2 && shown().items[i].value > 0) games.push_back(std::atoi(shown().items[i].text));
        return games;
    };
    press_command(5006);
    EXPECT_EQ(order(), (std::vector<int32_t>{5, 7, 9}));  // codes 1, 2, 4
    press_command(5006);
    EXPECT_EQ(order(), (std::vector<int32_t>{9, 7, 5}));
}

// ---- Printing ----

TEST_F(CompScreens, PrintingToThePrinterAsksForNoFile) {
    LEAGUE* l = league_of(premier(), clubs());
    enter(l);
    game_config = new GAME_CONFIG();
    game_config->option_flags |= OPT_PRINT_PRINTER;
    open(l, 1);
    EXPECT_EQ(press_command(C_PRINT, 1), 0);
    EXPECT_EQ(printed.calls, 1);
    EXPECT_EQ(printed.bits, 1);
    delete game_config;
    game_config = nullptr;
}

}  // namespace
