// Latest Scores and the Live League Table on the headless display, over a
// match day of the mini world's English clubs whose entries carry small
// detail records: the states of play, abandoned matches, incidents up to
// the watched minute, aggregates, the picker, the pages turning on the
// five-second timer unless held, a block taller than a page, and the live
// table's order, arrows, zone lines and draw date.
#include "match_day_fixture.h"
#include "fix_man.h"
#include "fixture.h"
#include "fonts.h"
#include "game_state.h"
#include "graphics.h"
#include "league.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_screens.h"
#include "match_stats.h"
#include "match_view.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace L = match_stats_layout;
namespace P = match_page;

uint32_t fake_ticks = 0;

int16_t find_containing(const DISPLAY& d, const std::string& text) {
    for (int16_t i = 0; i < d.item_count; ++i)
        if (std::string(d.items[i].text).find(text) != std::string::npos) return i;
    return -1;
}

// A detail record with the given summary events {side, player, kind, minute}.
std::unique_ptr<MATCH_STATS_RECORD> detail(int16_t period, int16_t minute, std::vector<std::array<int, 4>> events) {
    auto r = std::make_unique<MATCH_STATS_RECORD>();
    r->set_i16(L::period_end, period);
    r->set_i16(L::last_minute, minute);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 20; ++i) r->set_i32(MATCH_STATS_RECORD::player_at(side, i) + L::player::staff, -1);
    size_t i = 0;
    for (const auto& e : events) {
        for (int k = 0; k < 4; ++k) r->set_u8(L::key_events + 4 * i + k, static_cast<uint8_t>(e[k]));
        ++i;
    }
    r->set_u8(L::key_events + 4 * i, 255);
    return r;
}

class LatestScoresTest : public MatchDayWorldTest {
protected:
    std::unique_ptr<MATCH_DAY> md;
    std::vector<qx3_club*> clubs;
    qx3_club_comp* comp = nullptr;

    void SetUp() override {
        MatchDayWorldTest::SetUp();
        if (IsSkipped()) return;
        setenv("VL_DATA", (std::string(QX_BUILD_DIR) + "/install/data").c_str(), 1);
        if (graphics_busy) ASSERT_EQ(init_graphics(800, 600, 2, 0, "test"), 1);
        set_surface_pixel_format(pixel_format_565());
        use_screen_manager();
        show_on_display(make_human(0, nullptr), 0);
        manager->current_slot = 0;
        fake_ticks = 100000;
        match_view_services.clock_ticks = [] { return fake_ticks; };
    }
    void TearDown() override {
        if (manager && manager->current_screen()) free_refresh_copy();
        match_day = nullptr;
        md.reset();
        MatchDayWorldTest::TearDown();
    }
    // A match day of `n` fixtures of one division (and one of another).
    void make_day(int n, bool second_group) {
        auto it = by_division.begin();
        comp = const_cast<qx3_club_comp*>(it->first);
        clubs = it->second;
        ASSERT_GE(clubs.size(), static_cast<size_t>(2 * n));
        for (int i = 0; i < n; ++i) ASSERT_EQ(fix_man->insert_fixture(league_fixture(comp, clubs[2 * i], clubs[2 * i + 1])), 1);
        if (second_group) {
            ++it;
            ASSERT_EQ(fix_man->insert_fixture(league_fixture(const_cast<qx3_club_comp*>(it->first), it->second[0],
                                                             it->second[1])),
                      1);
        }
        md = std::make_unique<MATCH_DAY>(&day, 1);
        match_day = md.get();
    }
    MATCH_DAY_COMP_GROUP* group_of(const qx3_club_comp* c) {
        for (MATCH_DAY_COMP_GROUP& g : md->comp_groups)
            if (md->entries[static_cast<size_t>(g.first_entry)].copy.comp == c) return &g;
        return nullptr;
    }
    MATCH_DAY_ENTRY& entry(int i) {
        MATCH_DAY_COMP_GROUP* g = group_of(comp);
        return md->entries[static_cast<size_t>(g->first_entry + i)];
    }
    // The match view's frame of the watched entry, on page 8.
    DISPLAY& view_frame(MATCH_DAY_ENTRY* watched, int32_t top, int32_t bottom) {
        manager->go_to_screen([] {}, [](int32_t) { return 0; }, 0);
        manager->set_parameter(P::FIXTURE_ENTRY, SCREEN_MANAGER::to_param(watched));
        manager->set_parameter(P::GROUP, SCREEN_MANAGER::to_param(group_of(comp)));
        manager->set_parameter(P::SCORES_FIRST_ITEM, -1);
        manager->set_parameter(P::SCORES_PAGE, 1);
        manager->set_parameter(P::SCORES_PAGES, 1);
        DISPLAY& d = *manager->current_display();
        d.reset(1);
        draw_latest_scores_page(&top, &bottom);
        return d;
    }
    GUIO& cell(DISPLAY& d, int row, int k) {
        return d.items[manager->get_parameter(P::SCORES_FIRST_ITEM) + 6 * row + k];
    }
    // The row whose home cell names the club, -1 when none.
    int row_of(DISPLAY& d, const qx3_club* club) {
        const int rows = static_cast<int>(manager->get_parameter(P::SCORES_ROWS));
        for (int r = 0; r < rows; ++r)
            if (std::string(cell(d, r, 0).text) == std::string("  ") + club->name) return r;
        return -1;
    }
};

TEST_F(LatestScoresTest, StatesScoresIncidentsAndAggregatesAtTheWatchedMinute) {
    make_day(6, false);
    // Entry 0 is watched, at minute 30 of the first half.
    MATCH_DAY_ENTRY& w = entry(0);
    w.last_result = 1;
    w.stats = detail(495, 30, {});
    // 1: over; a goal at 10 and a penalty at 50 by one player, an injury at 20.
    MATCH_DAY_ENTRY& over = entry(1);
    over.last_result = 2;
    over.stats = detail(0, 93, {{0, 3, 1, 10}, {0, 3, 3, 50}, {1, 6, 6, 20}});
    // 2: an own goal by a home player.
    MATCH_DAY_ENTRY& own = entry(2);
    own.last_result = 1;
    own.stats = detail(495, 31, {{0, 2, 2, 5}});
    // 3: not started.
    MATCH_DAY_ENTRY& later = entry(3);
    // 4: the second leg of a tie, 2-1 from the first.
    MATCH_DAY_ENTRY& leg = entry(4);
    leg.last_result = 1;
    leg.stats = detail(495, 30, {{1, 9, 1, 29}});
    leg.copy.home_first_leg_goals = 2;
    leg.copy.away_first_leg_goals = 1;
    // 5: abandoned while being played.
    MATCH_DAY_ENTRY& stopped = entry(5);
    stopped.last_result = 1;
    stopped.stats = detail(495, 30, {});
    stopped.engine = std::make_unique<QX3_MATCH_ENGINE>();
    stopped.engine->abandon_minute = 20;
    stopped.engine->clock = 300;

    DISPLAY& d = view_frame(&w, 125, 500);
    auto row = [&](MATCH_DAY_ENTRY& e) { return row_of(d, e.copy.home); };
    struct SCORE {
        MATCH_DAY_ENTRY* e;
        const char* home;
        const char* away;
        const char* state;
    };
    const SCORE scores[] = {
        {&w, "0    ", "    0", "1ST"},     {&over, "1    ", "    0", "1ST"}, {&own, "0    ", "    1", "1ST"},
        {&later, "0    ", "    0", "-"}, {&leg, "0    ", "    1", "1ST"},  {&stopped, "A    ", "    A", "1ST"},
    };
    for (const SCORE& s : scores) {
        const int r = row(*s.e);
        ASSERT_GE(r, 0) << s.e->copy.home->name;
        EXPECT_STREQ(cell(d, r, 1).text, s.home) << s.e->copy.home->name;
        EXPECT_STREQ(cell(d, r, 2).text, ":");
        EXPECT_STREQ(cell(d, r, 3).text, s.away) << s.e->copy.home->name;
        EXPECT_STREQ(cell(d, r, 5).text, s.state) << s.e->copy.home->name;
        EXPECT_EQ(cell(d, r, 0).command_id, 2005);
        EXPECT_EQ(cell(d, r, 0).data, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(s.e->copy.home)));
    }
    // The goal of minute 10 under the home side, the penalty of 50 and the
    // injury of 20 (before 30) under the away side: only what happened by
    // the watched minute.
    const int r1 = row(over);
    EXPECT_NE(std::string(cell(d, r1 + 1, 0).text).find(" 11"), std::string::npos) << cell(d, r1 + 1, 0).text;
    EXPECT_EQ(std::string(cell(d, r1 + 1, 0).text).find("pen"), std::string::npos);
    EXPECT_EQ(cell(d, r1 + 1, 0).text_colour, pack_colour(224, 224, 224));
    EXPECT_NE(std::string(cell(d, r1 + 1, 4).text).find("injured 21"), std::string::npos);
    EXPECT_EQ(cell(d, r1 + 1, 4).text_colour, pack_colour(0, 192, 0));
    // The own goal stands under the side it counted for, in orange.
    const int r2 = row(own);
    EXPECT_NE(std::string(cell(d, r2 + 1, 4).text).find(" og 6"), std::string::npos);
    EXPECT_EQ(cell(d, r2 + 1, 4).text_colour, pack_colour(255, 128, 0));
    EXPECT_STREQ(cell(d, r2 + 1, 0).text, "");
    // The aggregate adds the scores shown, in the column with fewer lines.
    const int r4 = row(leg);
    EXPECT_STREQ(cell(d, r4 + 1, 0).text, "   AGG 2-2 ");
    EXPECT_EQ(cell(d, r4 + 1, 0).font, 2);

    // At half time of the watched match the finished match reads H/T; at
    // minute 60 of the second half it has both goals merged on one line.
    w.last_result = 4;
    w.stats = detail(990, 45, {});
    fill_latest_scores_page();
    EXPECT_STREQ(cell(d, row(over), 5).text, "H/T");
    w.last_result = 1;
    w.stats = detail(990, 60, {});
    fill_latest_scores_page();
    const int again = row(over);
    EXPECT_STREQ(cell(d, again, 1).text, "2    ");
    EXPECT_NE(std::string(cell(d, again + 1, 0).text).find(" 11, pen 51"), std::string::npos)
        << cell(d, again + 1, 0).text;
    EXPECT_STREQ(cell(d, again, 5).text, "2ND");
    // Before the watched match kicks off nothing counts and every state is "-".
    w.last_result = 255;
    fill_latest_scores_page();
    for (const SCORE& s : scores) {
        if (s.e == &stopped) continue;
        EXPECT_STREQ(cell(d, row(*s.e), 5).text, "-");
        EXPECT_STREQ(cell(d, row(*s.e), 1).text, "0    ");
    }
}

TEST_F(LatestScoresTest, StatesOfPlayByTheLessAdvancedOfTheTwo) {
    make_day(2, false);
    MATCH_DAY_ENTRY& w = entry(0);
    MATCH_DAY_ENTRY& other = entry(1);
    struct CASE {
        int wr, wp, orr, op;
        const char* state;
    };
    const CASE cases[] = {
        {1, 495, 2, 0, "1ST"},     {4, 990, 2, 0, "H/T"},     {1, 990, 2, 0, "2ND"},   {2, 0, 2, 0, "F/T"},
        {1, 1155, 2, 1, "ET 1ST"}, {4, 1320, 2, 1, "ET H/T"}, {1, 1320, 2, 1, "ET 2ND"}, {2, 1, 2, 1, "ET F/T"},
        {2, 1, 2, 0, "F/T"},       {1, 1155, 4, 1155, "L/S"},    {2, 0, 8, 0, "L/S"},
    };
    DISPLAY& d = view_frame(&w, 125, 500);
    for (const CASE& c : cases) {
        w.last_result = static_cast<uint8_t>(c.wr);
        w.stats = detail(static_cast<int16_t>(c.wp), 50, {});
        other.last_result = static_cast<uint8_t>(c.orr);
        other.stats = detail(static_cast<int16_t>(c.op), 50, {});
        fill_latest_scores_page();
        EXPECT_STREQ(cell(d, row_of(d, other.copy.home), 5).text, c.state) << c.wr << "/" << c.wp << " " << c.orr << "/" << c.op;
    }
}

TEST_F(LatestScoresTest, PagesTurnEveryFiveSecondsUnlessHeldAndATallBlockIsCut) {
    make_day(5, false);
    MATCH_DAY_ENTRY& w = entry(0);
    w.last_result = 1;
    w.stats = detail(990, 88, {});
    // Entry 2 has more incident lines than a page has rows.
    std::vector<std::array<int, 4>> many;
    for (int i = 0; i < 9; ++i) many.push_back({0, i, 6, 10 + i});
    entry(2).last_result = 2;
    entry(2).stats = detail(0, 90, many);
    for (int i = 0; i < 5; ++i) entry(i).copy.stage_code = entry(i).copy.round_code = 0;
    // A list of six rows.
    const int h = get_font_height(3);
    DISPLAY& d = view_frame(&w, 125, 125 + 40 + 16 + 6 * h);
    ASSERT_EQ(manager->get_parameter(P::SCORES_ROWS), 6);
    // Pages: {0,1} then {2 cut at six rows}, then {3,4}.
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGES), 3);
    const int16_t controls = static_cast<int16_t>(manager->get_parameter(P::SCORES_FIRST_ITEM) + 6 * 6);
    EXPECT_STREQ(d.items[controls + 1].text, "Page 1/3");
    EXPECT_STREQ(d.items[controls].text, "<<");
    EXPECT_EQ(d.items[controls].style, 48);
    EXPECT_GE(row_of(d, entry(1).copy.home), 0);
    // Five seconds later page 2 shows the tall block from its first row.
    match_frame_flags = {};
    fake_ticks += 4999;
    handle_latest_scores_page(-1);
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 1);
    fake_ticks += 1;
    handle_latest_scores_page(-1);
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 2);
    EXPECT_TRUE(match_frame_flags.redraw);
    EXPECT_EQ(row_of(d, entry(2).copy.home), 0);
    EXPECT_NE(std::string(cell(d, 5, 0).text).find("injured"), std::string::npos);
    fake_ticks += 5000;
    handle_latest_scores_page(-1);
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 3);
    fake_ticks += 5000;
    handle_latest_scores_page(-1);
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 1);
    // Hold: the page stays, the text says so; the buttons wrap round.
    match_frame_flags = {};
    handle_latest_scores_page(static_cast<int16_t>(controls + 1));
    EXPECT_TRUE(match_frame_flags.rebuild);
    EXPECT_EQ(manager->get_parameter(P::SCORES_HOLD), 1);
    fill_latest_scores_page();
    EXPECT_STREQ(d.items[controls + 1].text, "Hold 1/3");
    fake_ticks += 5000;
    handle_latest_scores_page(-1);
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 1);
    handle_latest_scores_page(controls);
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 3);
    handle_latest_scores_page(static_cast<int16_t>(controls + 2));
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 1);
    // With one page the controls are empty and do nothing.
    DISPLAY& one = view_frame(&w, 125, 500);
    const int16_t c1 = static_cast<int16_t>(manager->get_parameter(P::SCORES_FIRST_ITEM) +
                                            6 * manager->get_parameter(P::SCORES_ROWS));
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGES), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_STREQ(one.items[c1 + k].text, "");
        EXPECT_EQ(one.items[c1 + k].command_id, 0);
    }
}

TEST_F(LatestScoresTest, PickerListsTheGroupsWithShownFixturesUnderTheirKinds) {
    make_day(2, true);
    ASSERT_EQ(md->comp_groups.size(), 2u);
    for (MATCH_DAY_COMP_GROUP& g : md->comp_groups) g.human = 1;
    // The second group as a worldwide club competition's kind.
    ASSERT_EQ(md->nation_groups.size(), 1u);
    MATCH_DAY_NATION_GROUP world = md->nation_groups[0];
    md->nation_groups[0].last_comp_group = 0;
    md->nation_groups[0].human = 1;
    world.key_nation = 2;
    world.first_comp_group = world.last_comp_group = 1;
    world.human = 1;
    md->nation_groups.push_back(world);
    MATCH_DAY_ENTRY& w = entry(0);
    DISPLAY& d = view_frame(&w, 125, 500);
    ASSERT_GE(find_containing(d, "Worldwide Club"), 0);
    // Picking the other group shows it from page 1.
    MATCH_DAY_COMP_GROUP* other = &md->comp_groups[1];
    int16_t pick = -1;
    for (int16_t i = 0; i < d.item_count; ++i)
        if (d.items[i].command_id == 5 && d.items[i].data == static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(other)))
            pick = i;
    ASSERT_GE(pick, 0);
    match_frame_flags = {};
    handle_latest_scores_page(pick);
    EXPECT_TRUE(match_frame_flags.rebuild);
    EXPECT_EQ(manager->get_parameter(P::GROUP), SCREEN_MANAGER::to_param(other));
    // A group of one fixture has no picker.
    md->comp_groups[1].human = 0;
    DISPLAY& alone = view_frame(&w, 125, 500);
    EXPECT_LT(find_containing(alone, "Worldwide Club"), 0);
}

TEST_F(LatestScoresTest, TheScreenOfItsOwnOpensForAManagerAndAGroupOnly) {
    make_day(2, false);
    testing::internal::CaptureStderr();
    open_latest_scores_screen(nullptr, group_of(comp));
    const std::string box = testing::internal::GetCapturedStderr();
    EXPECT_NE(box.find("1947"), std::string::npos) << box;
    qx3_staff* m = manager->slots[0].views[0].manager;
    open_latest_scores_screen(m, group_of(comp));
    ASSERT_TRUE(manager->current_screen());
    EXPECT_EQ(manager->current_screen()->build, draw_latest_scores_screen);
    EXPECT_EQ(manager->get_parameter(P::FIXTURE_ENTRY), 0);
    EXPECT_EQ(manager->get_parameter(P::SCORES_PAGE), 1);
    md->featured_entry = &entry(0);
    DISPLAY& d = build(0);
    EXPECT_GE(find_item(d, "Latest Scores"), 0);
    EXPECT_GE(find_item(d, comp->short_name), 0);
    EXPECT_GE(row_of(d, entry(1).copy.home), 0);
}

// ---- The Live League Table ----

class LiveTableTest : public LatestScoresTest {
protected:
    LEAGUE league;
    void make_league() {
        league.kind = COMP_KIND_LEAGUE;
        league.record = comp;
        league.round_count = 2;
        league.team_count = 6;
        league.zone_counts[0] = 2;
        league.zone_counts[3] = 1;
        league.win_points = 3;
        league.draw_points = 1;
        league.rows.resize(6);
        for (int i = 0; i < 6; ++i) league.rows[static_cast<size_t>(i)].club = clubs[static_cast<size_t>(i)];
    }
    // The club names of the table in order, and their arrow items.
    std::vector<std::string> order(DISPLAY& d) {
        std::vector<std::string> names;
        for (int16_t i = 0; i < d.item_count; ++i)
            if (d.items[i].command_id == 2005 && d.items[i].column == 2) names.push_back(d.items[i].text);
        return names;
    }
    int32_t arrow(DISPLAY& d, const qx3_club* club) {
        for (int16_t i = 0; i < d.item_count; ++i)
            if (d.items[i].command_id == 2005 && d.items[i].data == static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(club)))
                for (int16_t j = 0; j < d.item_count; ++j)
                    if (d.items[j].area == d.items[i].area && d.items[j].value == d.items[i].value && d.items[j].column == 1)
                        return d.items[j].flags & (GUIO_UP_ARROW | GUIO_DOWN_ARROW);
        return 0;
    }
};

TEST_F(LiveTableTest, TheTableAtTheWatchedMinuteWithArrowsAndZoneLines) {
    make_day(3, false);
    make_league();
    // Clubs 0 and 2 stand first and second on points before the slot (the
    // fixtures of the day: 0 v 1, 2 v 3, 4 v 5).
    auto win = [&](int i) {
        LEAGUE_ROW& r = league.rows[static_cast<size_t>(i)];
        r.home.played = 1;
        r.home.won = 1;
        r.home.points = 3;
        r.home.goals_for = static_cast<int16_t>(i == 0 ? 2 : 1);
        r.overall = r.home;
    };
    win(0);
    win(2);
    MATCH_DAY_ENTRY& w = *entry_with(*md, clubs[0]);  // 0 v 1, goalless at minute 40
    w.engine = std::make_unique<QX3_MATCH_ENGINE>();
    w.engine->clock = 440;
    w.last_result = 1;
    w.stats = detail(495, 40, {});
    // 2 v 3 finished 3-1 in the background: 1-0 at minute 40.
    MATCH_DAY_ENTRY& bg = *entry_with(*md, clubs[2]);
    bg.last_result = 2;
    bg.copy.home_goals = 3;
    bg.copy.away_goals = 1;
    bg.stats = detail(0, 90, {{0, 1, 1, 20}, {0, 2, 1, 55}, {1, 3, 1, 60}, {0, 1, 1, 80}});
    manager->go_to_screen([] {}, [](int32_t) { return 0; }, 0);
    manager->set_parameter(P::FIXTURE_ENTRY, SCREEN_MANAGER::to_param(&w));
    manager->set_parameter(P::GROUP, SCREEN_MANAGER::to_param(group_of(comp)));
    DISPLAY& d = *manager->current_display();
    d.reset(1);
    int32_t top = 125, bottom = 500;
    draw_live_league_table_page(&league, &top, &bottom);
    EXPECT_GE(find_item(d, "Live League Table"), 0);
    const std::vector<std::string> names = order(d);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], clubs[2]->name);
    EXPECT_EQ(names[1], clubs[0]->name);
    EXPECT_EQ(arrow(d, clubs[2]), GUIO_UP_ARROW);
    EXPECT_EQ(arrow(d, clubs[0]), GUIO_DOWN_ARROW);
    // The compact table: heading, six clubs and two zone lines, no scrolling.
    const int16_t area = static_cast<int16_t>(manager->get_parameter(P::TABLE_AREA));
    ASSERT_TRUE(d.valid_area(area));
    int lines = 0;
    for (int16_t i = 0; i < d.item_count; ++i)
        if (d.items[i].area == area && d.items[i].style == 0x6400) {
            ++lines;
            EXPECT_EQ(d.items[i].own_x1, 778);
        }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(d.areas[area].row_count, 9);
    // The league's own table is left as it was.
    EXPECT_EQ(league.rows[1].overall.played, 0);
    EXPECT_EQ(league.rows[2].overall.points, 3);

    // Before kick-off the table is the league's, without arrows.
    w.engine->clock = 0;
    d.reset(1);
    top = 125;
    draw_live_league_table_page(&league, &top, &bottom);
    EXPECT_EQ(arrow(d, clubs[2]), 0);
    EXPECT_EQ(arrow(d, clubs[0]), 0);
    EXPECT_EQ(order(d)[0], clubs[0]->name);
}

TEST_F(LiveTableTest, BeforeTheDrawOnlyTheDateIsShownAndNullArgumentsReport) {
    make_day(3, false);
    make_league();
    league.kept_value_1 = static_cast<int16_t>(current_date.day + 10);
    league.kept_value_2 = 0;
    league.season_year = static_cast<int16_t>(current_date.year);
    manager->go_to_screen([] {}, [](int32_t) { return 0; }, 0);
    manager->set_parameter(P::FIXTURE_ENTRY, SCREEN_MANAGER::to_param(&entry(0)));
    manager->set_parameter(P::GROUP, SCREEN_MANAGER::to_param(group_of(comp)));
    DISPLAY& d = *manager->current_display();
    d.reset(1);
    int32_t top = 125, bottom = 500;
    draw_live_league_table_page(&league, &top, &bottom);
    std::string all;
    for (int16_t i = 0; i < d.item_count; ++i) all += std::string(d.items[i].text) + " ";
    EXPECT_NE(all.find("draw will be made on"), std::string::npos) << all;
    EXPECT_TRUE(order(d).empty());
    testing::internal::CaptureStderr();
    draw_live_league_table_page(nullptr, &top, &bottom);
    manager->set_parameter(P::GROUP, 0);
    draw_live_league_table_page(&league, &top, &bottom);
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_NE(boxes.find("8140"), std::string::npos);
    EXPECT_NE(boxes.find("8158"), std::string::npos);
}

}  // namespace
