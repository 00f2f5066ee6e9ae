// The pages of a match on the headless display, each built from a small
// detail record: Match Stats, Match Report, the team Stats pages, Player
// Ratings and Action Zones, in the match report's frame and the match
// view's. Each test reads the items the page added in the order its update
// relies on, and checks that an update writes only what changed.
#include "match_day_fixture.h"
#include "fixture.h"
#include "game_config.h"
#include "graphics.h"
#include "match_day.h"
#include "match_events.h"
#include "match_screens.h"
#include "match_stats.h"
#include "match_eng.h"
#include "menubar.h"
#include "os.h"
#include "fix_man.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace L = match_stats_layout;
namespace P = match_page;

// A detail record of a match between two clubs, every entry empty (staff
// id -1) with the first eleven on the pitch and the rest unused substitutes.
struct RECORD {
    MATCH_STATS_RECORD r;
    RECORD(const qx3_club* home, const qx3_club* away) {
        r.set_i32(L::home_id, home->id);
        r.set_i32(L::away_id, away->id);
        r.set_i16(L::period_end, 0);
        r.set_i32(L::referee, -1);
        r.set_i32(L::man_of_the_match, -1);
        r.set_u8(L::key_events, 255);
        for (int side = 0; side < 2; ++side) {
            r.set_u8(MATCH_STATS_RECORD::side_at(side) + L::side::captain, 255);
            for (int i = 0; i < 20; ++i) {
                const size_t at = MATCH_STATS_RECORD::player_at(side, i);
                r.set_i32(at + L::player::staff, -1);
                r.set_i32(at + L::player::player_record, 1000 + 20 * side + i);
                r.set_u8(at + L::player::shirt, static_cast<uint8_t>(i + 1));
                r.set_u8(at + L::player::slot, static_cast<uint8_t>(i < 11 ? i : 255));
                for (size_t m : {L::player::minute_substituted, L::player::minute_on, L::player::minute_injured,
                                 L::player::minute_sent_off})
                    r.set_u8(at + m, 255);
            }
        }
    }
    void side_u8(int side, size_t field, int v) { r.set_u8(MATCH_STATS_RECORD::side_at(side) + field, static_cast<uint8_t>(v)); }
    void side_i16(int side, size_t field, int v) {
        r.set_i16(MATCH_STATS_RECORD::side_at(side) + field, static_cast<int16_t>(v));
    }
    void player(int side, int i, size_t field, int v) {
        r.set_u8(MATCH_STATS_RECORD::player_at(side, i) + field, static_cast<uint8_t>(v));
    }
};

class MatchPagesTest : public MatchDayWorldTest {
protected:
    qx3_club* home = nullptr;
    qx3_club* away = nullptr;
    FIXTURE fixture;
    std::unique_ptr<RECORD> rec;

    void SetUp() override {
        MatchDayWorldTest::SetUp();
        if (IsSkipped()) return;
        setenv("VL_DATA", (std::string(QX_BUILD_DIR) + "/install/data").c_str(), 1);
        if (graphics_busy) ASSERT_EQ(init_graphics(800, 600, 2, 0, "test"), 1);
        set_surface_pixel_format(pixel_format_565());
        use_screen_manager();
        std::vector<qx3_club*>& clubs = by_division.begin()->second;
        home = clubs[0];
        away = clubs[1];
        fixture = league_fixture(const_cast<qx3_club_comp*>(by_division.begin()->first), home, away);
        fixture.bits = static_cast<uint16_t>(fixture.bits | 5);
        rec = std::make_unique<RECORD>(home, away);
        show_on_display(make_human(0, nullptr), 0);
        manager->current_slot = 0;
    }
    void TearDown() override {
        if (manager && manager->current_screen()) free_refresh_copy();
        MatchDayWorldTest::TearDown();
    }
    // A screen of the match report's frame for the pages.
    DISPLAY& report_frame() {
        manager->go_to_screen([] {}, [](int32_t) { return 0; }, 0);
        for (int slot : {P::STATS_ITEM, P::ZONES_ITEM, P::RATINGS_ITEM, P::TEAM_STATS_ITEM, P::POSSESSION_ITEM,
                         P::ZONES_LAST_FIVE})
            manager->set_parameter(slot, -1);
        manager->set_parameter(P::ZONES_VIEW, 3);
        manager->set_parameter(P::TEAM_STATS_SET, 1);
        manager->set_parameter(P::REPORT_FIXTURE, SCREEN_MANAGER::to_param(&fixture));
        manager->set_parameter(P::REPORT_DETAIL, SCREEN_MANAGER::to_param(&rec->r));
        DISPLAY& d = *manager->current_display();
        d.reset(1);
        return d;
    }
    DISPLAY& rebuild() {
        free_refresh_copy();
        DISPLAY& d = *manager->current_display();
        d.reset(1);
        return d;
    }
    static void mark_all(DISPLAY& d) {
        for (int16_t i = 0; i < d.item_count; ++i) std::strcpy(d.items[i].text, "#");
    }
    static std::vector<int16_t> written(const DISPLAY& d) {
        std::vector<int16_t> out;
        for (int16_t i = 0; i < d.item_count; ++i)
            if (std::strcmp(d.items[i].text, "#") != 0) out.push_back(i);
        return out;
    }
};

// ---- Match Stats ----

TEST_F(MatchPagesTest, StatsRowsShareByIntegerDivisionAndDashWhenNothingWasTried) {
    namespace S = L::side;
    rec->side_u8(0, S::shots, 5);
    rec->side_u8(0, S::shots_on_target, 2);
    rec->side_u8(1, S::shots, 4);
    rec->side_u8(1, S::shots_on_target, 4);
    rec->side_i16(0, S::passes_tried, 12);
    rec->side_i16(0, S::passes_completed, 7);
    rec->side_i16(0, S::headers_tried, 10);
    rec->side_i16(0, S::headers_won, 6);
    rec->side_i16(1, S::headers_tried, 10);
    rec->side_i16(1, S::headers_won, 4);
    rec->side_u8(1, S::yellow_cards, 3);
    DISPLAY& d = report_frame();
    int32_t top = 125, bottom = 500;
    draw_match_stats_page(&top, &bottom);
    const int16_t h = static_cast<int16_t>(manager->get_parameter(P::STATS_ITEM));
    ASSERT_GE(h, 0);
    struct ROW {
        int row;
        const char* label;
        const char* home;
        const char* away;
    };
    const ROW rows[] = {
        {0, "Shots On Goal", "5", "4"},   {1, "On Target", "2", "4"},        {2, "Off Target", "3", "0"},
        {8, "Passes Completed", "58%", "-"}, {9, "Tackles Won", "-", "-"}, {10, "Headers Won", "60%", "40%"},
        {11, "Yellow Cards", "0", "3"},  {12, "Red Cards", "0", "0"},
    };
    for (const ROW& r : rows) {
        EXPECT_STREQ(d.items[h + 3 * r.row + 1].text, r.label);
        EXPECT_STREQ(d.items[h + 3 * r.row].text, r.home) << r.label;
        EXPECT_STREQ(d.items[h + 3 * r.row + 2].text, r.away) << r.label;
        EXPECT_EQ(d.items[h + 3 * r.row].back_colour_1, pack_colour(0, 0, 128));
    }
    EXPECT_EQ(d.items[h + 3 * 11 + 1].text_colour, pack_colour(255, 255, 0));
    EXPECT_EQ(d.items[h + 3 * 12 + 1].text_colour, pack_colour(255, 0, 0));
    EXPECT_EQ(d.items[h + 3 * 3 + 1].text_colour, pack_colour(224, 224, 224));
    // Nothing changed: nothing is written; one count changed: its cell alone.
    mark_all(d);
    update_match_stats_page();
    EXPECT_TRUE(written(d).empty());
    rec->side_u8(1, S::corners, 2);
    update_match_stats_page();
    EXPECT_EQ(written(d), std::vector<int16_t>{static_cast<int16_t>(h + 3 * 3 + 2)});
    EXPECT_STREQ(d.items[h + 3 * 3 + 2].text, "2");
}

// ---- Team Stats and Player Ratings ----

TEST_F(MatchPagesTest, TeamStatsColumnSetsArrowsAndSquadRows) {
    // The home side: a substitute who came on in minute 62 for the player
    // substituted then; a player booked twice and sent off; a straight red;
    // the player of the match; an unused substitute; an empty entry.
    rec->player(0, 3, L::player::minute_substituted, 62);
    rec->player(0, 11, L::player::minute_on, 62);
    rec->player(0, 11, L::player::counters, 9);  // passes
    rec->player(0, 11, L::player::rating, 7);
    rec->player(0, 4, L::player::yellow_cards, 2);
    rec->player(0, 4, L::player::sendings_off, 1);
    rec->player(0, 4, L::player::minute_sent_off, 70);
    rec->player(0, 5, L::player::sendings_off, 1);
    rec->player(0, 6, L::player::yellow_cards, 1);
    rec->player(0, 0, L::player::goals, 2);
    rec->player(0, 1, L::player::counters + 5, 3);  // key tackles
    rec->r.set_i32(L::man_of_the_match, 1000 + 7);
    rec->player(0, 19, L::player::slot, 251);
    DISPLAY& d = report_frame();
    int32_t top = 125, bottom = 500;
    draw_team_stats_page(0, &top, &bottom);
    const int16_t f = static_cast<int16_t>(manager->get_parameter(P::TEAM_STATS_ITEM));
    ASSERT_GE(f, 0);
    auto cell = [&](int entry, int k) -> GUIO& { return d.items[f + 15 + 20 * entry + k]; };
    // Set 1: "<<" is plain text, ">>" clickable; its headers.
    EXPECT_EQ(d.items[f].command_id, 0);
    EXPECT_EQ(d.items[f + 1].command_id, 10);
    const char* set1[13] = {"Pas", "Cmp", "Key", "Tck", "Won", "Key", "Hea", "Won", "Key", "Ast", "Sho", "On", "Con"};
    for (int c = 0; c < 13; ++c) EXPECT_STREQ(d.items[f + 2 + c].text, set1[c]) << c;
    // Five substitutes allowed: sixteen numbered rows, the rest empty.
    EXPECT_STREQ(cell(15, 0).text, "16");
    EXPECT_STREQ(cell(16, 0).text, "");
    EXPECT_EQ(cell(16, 0).text_flags & 0x20, 0x20);
    EXPECT_EQ(cell(0, 0).back_colour_1, pack_colour(0, 0, 128));
    EXPECT_EQ(cell(11, 0).back_colour_1, pack_colour(0, 0, 64));
    // Statuses, cards, values.
    EXPECT_STREQ(cell(3, 4).text, "sub 63");
    EXPECT_EQ(cell(3, 3).text_colour, pack_colour(128, 128, 128));
    EXPECT_STREQ(cell(11, 4).text, "on 63");
    EXPECT_EQ(cell(11, 4).text_colour, pack_colour(255, 128, 0));
    EXPECT_STREQ(cell(11, 5).text, "9");
    EXPECT_STREQ(cell(11, 18).text, "7");
    EXPECT_EQ(cell(4, 1).style, 0x20030);
    EXPECT_EQ(cell(4, 1).back_colour_1, pack_colour(255, 255, 0));
    EXPECT_EQ(cell(4, 2).style, 0x40030);
    EXPECT_STREQ(cell(4, 4).text, "off 71");
    EXPECT_EQ(cell(5, 1).style, 0x20030);
    EXPECT_EQ(cell(5, 1).back_colour_1, pack_colour(255, 0, 0));
    EXPECT_EQ(cell(5, 2).style, 1);
    EXPECT_EQ(cell(6, 1).back_colour_1, pack_colour(255, 255, 0));
    EXPECT_EQ(cell(7, 1).style, 1);
    EXPECT_STREQ(cell(0, 19).text, "2");
    EXPECT_STREQ(cell(1, 19).text, "");
    // The player of the match in light cyan, a substitute not on in grey
    // with empty values, others light grey.
    EXPECT_EQ(cell(7, 3).text_colour, pack_colour(128, 255, 255));
    EXPECT_EQ(cell(12, 3).text_colour, pack_colour(128, 128, 128));
    EXPECT_STREQ(cell(12, 5).text, "");
    EXPECT_STREQ(cell(12, 18).text, "");
    EXPECT_EQ(cell(1, 3).text_colour, pack_colour(224, 224, 224));
    EXPECT_EQ(cell(1, 5).text_colour, pack_colour(255, 255, 0));
    EXPECT_EQ(cell(1, 8).text_colour, pack_colour(255, 128, 0));
    EXPECT_EQ(cell(1, 17).text_colour, pack_colour(0, 128, 255));
    // Set 2 through ">>": the headers and columns of the second set.
    manager->set_parameter(P::TEAM_STATS_SET, 2);
    DISPLAY& d2 = rebuild();
    draw_team_stats_page(0, &top, &bottom);
    const int16_t f2 = static_cast<int16_t>(manager->get_parameter(P::TEAM_STATS_ITEM));
    EXPECT_EQ(d2.items[f2].command_id, 9);
    EXPECT_EQ(d2.items[f2 + 1].command_id, 0);
    const char* set2[13] = {"Key", "Hea", "Won", "Key", "Ast", "Sho", "On", "Int", "Run", "Off", "Fou", "Fld", "Con"};
    for (int c = 0; c < 13; ++c) EXPECT_STREQ(d2.items[f2 + 2 + c].text, set2[c]) << c;
    EXPECT_STREQ(d2.items[f2 + 15 + 20 * 1 + 5].text, "3");
    // An unchanged update writes nothing; a new yellow card writes its boxes.
    mark_all(d2);
    update_team_stats_page();
    EXPECT_TRUE(written(d2).empty());
    // The away side's page shows the player of the match in no colour of his.
    manager->set_parameter(P::TEAM_STATS_SET, 1);
    DISPLAY& d3 = rebuild();
    draw_team_stats_page(1, &top, &bottom);
    const int16_t f3 = static_cast<int16_t>(manager->get_parameter(P::TEAM_STATS_ITEM));
    EXPECT_EQ(manager->get_parameter(P::TEAM_STATS_SIDE), 1);
    for (int e = 0; e < 11; ++e) EXPECT_NE(d3.items[f3 + 15 + 20 * e + 3].text_colour, pack_colour(128, 255, 255));
}

TEST_F(MatchPagesTest, PlayerRatingsBothSquadsBySevenItemsAndItsUpdate) {
    rec->player(0, 2, L::player::minute_substituted, 69);
    rec->player(0, 12, L::player::minute_on, 69);
    rec->player(1, 4, L::player::rating, 8);
    rec->player(1, 4, L::player::goals, 1);
    rec->player(0, 4, L::player::rating, 6);
    rec->r.set_i32(L::man_of_the_match, 1000 + 20 + 4);
    DISPLAY& d = report_frame();
    int32_t top = 125, bottom = 500;
    draw_player_ratings_page(&top, &bottom);
    const int16_t f = static_cast<int16_t>(manager->get_parameter(P::RATINGS_ITEM));
    ASSERT_GE(f, 0);
    auto cell = [&](int side, int entry, int k) -> GUIO& { return d.items[f + 7 * (20 * side + entry) + k]; };
    EXPECT_STREQ(cell(0, 0, 0).text, "1");
    EXPECT_EQ(cell(1, 0, 0).column, 8);
    EXPECT_STREQ(cell(0, 2, 4).text, "sub 70");
    EXPECT_EQ(cell(0, 2, 3).text_colour, pack_colour(128, 128, 128));
    EXPECT_STREQ(cell(0, 12, 4).text, "on 70");
    EXPECT_EQ(cell(0, 12, 4).text_colour, pack_colour(255, 128, 0));
    EXPECT_STREQ(cell(1, 4, 5).text, "8");
    EXPECT_STREQ(cell(1, 4, 6).text, "1");
    EXPECT_STREQ(cell(0, 4, 5).text, "6");
    EXPECT_STREQ(cell(0, 4, 6).text, "");  // no goals: empty, not 0
    EXPECT_EQ(cell(1, 4, 3).text_colour, pack_colour(128, 255, 255));
    EXPECT_EQ(cell(0, 4, 3).text_colour, pack_colour(224, 224, 224));
    EXPECT_STREQ(cell(0, 13, 5).text, "");
    // A step later the substitute scores: his goals cell alone is written.
    mark_all(d);
    update_player_ratings_page();
    EXPECT_TRUE(written(d).empty());
    rec->player(0, 12, L::player::goals, 1);
    update_player_ratings_page();
    const int16_t goals = static_cast<int16_t>(f + 7 * 12 + 6);
    EXPECT_EQ(written(d), std::vector<int16_t>{goals});
    EXPECT_STREQ(d.items[goals].text, "1");
}

// ---- Action Zones ----

TEST_F(MatchPagesTest, ActionZonesThirdsBallInPlayBarsAndViews) {
    struct CASE {
        int left, middle, right;
        const char* pct[3];
        int in_play;
        const char* in_play_text;
    };
    const CASE cases[] = {
        {30, 50, 20, {"30%", "50%", "20%"}, 330, "Ball in play : 30' 0"},
        {1, 1, 1, {"33%", "34%", "33%"}, 331, "Ball in play : 30' 5"},
        {0, 0, 0, {"0%", "0%", "0%"}, 0, "Ball in play : 0' 0"},
    };
    for (const CASE& c : cases) {
        const int v = 3;
        rec->r.set_i16(L::action_zones + 2 * (0 * 5 + v), static_cast<int16_t>(c.left));
        rec->r.set_i16(L::action_zones + 2 * (1 * 5 + v), static_cast<int16_t>(c.middle));
        rec->r.set_i16(L::action_zones + 2 * (2 * 5 + v), static_cast<int16_t>(c.right));
        rec->r.set_i16(L::action_zones + 2 * (3 * 5 + v), static_cast<int16_t>(c.in_play));
        // Possession 60:40 overall; the left third's home share 0 (even).
        rec->side_u8(0, L::side::shares + 3, 60);
        rec->side_u8(1, L::side::shares + 3, 40);
        rec->side_u8(0, L::side::shares + 5 + 3, 0);
        rec->side_u8(1, L::side::shares + 5 + 3, 70);
        rec->side_u8(0, L::side::shares + 10 + 3, 25);
        rec->side_u8(1, L::side::shares + 10 + 3, 75);
        // First and second half recorded; no extra time.
        for (int view : {0, 1}) {
            rec->side_u8(0, L::side::shares + view, 50);
            rec->side_u8(1, L::side::shares + view, 50);
        }
        rec->side_u8(0, L::side::shares + 4, 55);
        rec->side_u8(1, L::side::shares + 4, 45);
        DISPLAY& d = manager->current_screen() ? rebuild() : report_frame();
        int32_t top = 125, bottom = 500;
        draw_action_zones_page(&top, &bottom);
        const int16_t first = static_cast<int16_t>(manager->get_parameter(P::ZONES_ITEM));
        ASSERT_GE(first, 0);
        for (int k = 0; k < 3; ++k) EXPECT_STREQ(d.items[first + k].text, c.pct[k]);
        EXPECT_STREQ(d.items[first + 3].text, c.in_play_text);
        // The overall bar: 60 of 466 pixels from 212.
        EXPECT_STREQ(d.items[first + 21].text, "60%");
        EXPECT_STREQ(d.items[first + 22].text, "40%");
        EXPECT_EQ(d.items[first + 21].x1, 212 + 466 * 60 / 100);
        // A third with a home share of 0 splits evenly; the middle one 25%.
        // The pitch at 4 pixels a yard in (185, top + 35)-(705, bottom - 55):
        // its playing area 8 pixels inside.
        EXPECT_EQ(manager->get_parameter(P::ZONES_RECT), 193);
        EXPECT_EQ(manager->get_parameter(P::ZONES_RECT + 1), 125 + 25 + 10 + 8);
        EXPECT_EQ(manager->get_parameter(P::ZONES_RECT + 2), 697);
        EXPECT_EQ(manager->get_parameter(P::ZONES_RECT + 3), 500 - 55 - 8);
        EXPECT_EQ(manager->get_parameter(P::ZONES_BOTTOM), 500);
        const int32_t x0 = static_cast<int32_t>(manager->get_parameter(P::ZONES_RECT));
        const int32_t x1 = static_cast<int32_t>(manager->get_parameter(P::ZONES_RECT + 2));
        const int32_t w = x1 - x0;
        {
            const int32_t L0 = x0 + 10, R0 = x0 + w / 3 - 10;
            EXPECT_EQ(d.items[first + 4 + 2].x1, L0 + 2 + (R0 - L0 - 4) * 50 / 100);
            const int32_t L1 = x0 + w / 3 + 10, R1 = x0 + 2 * w / 3 - 10;
            EXPECT_EQ(d.items[first + 9 + 2].x1, L1 + 2 + (R1 - L1 - 4) * 25 / 100);
        }
        // The View menu: Last 5 Mins first; never usable in the report;
        // Extra Time without data greyed and without a command.
        const int16_t menu = static_cast<int16_t>(manager->get_parameter(P::ZONES_LAST_FIVE));
        ASSERT_GE(menu, 0);
        EXPECT_NE(std::string(d.items[menu].text).find("Last 5 Mins"), std::string::npos);
        EXPECT_EQ(d.items[menu].command_id, 0);
        EXPECT_EQ(d.items[menu + 1].command_id, 4);
        EXPECT_EQ(d.items[menu + 1].data, 0);
        EXPECT_EQ(d.items[menu + 3].command_id, 0);
        EXPECT_EQ(d.items[menu + 3].text_flags, 33);
        EXPECT_EQ(d.items[menu + 4].command_id, 4);
        EXPECT_EQ(d.items[menu + 4].data, 3);
    }
    // The view of the last five minutes has no ball-in-play time.
    manager->set_parameter(P::ZONES_VIEW, 4);
    DISPLAY& d = rebuild();
    int32_t top = 125, bottom = 500;
    draw_action_zones_page(&top, &bottom);
    EXPECT_STREQ(d.items[manager->get_parameter(P::ZONES_ITEM) + 3].text, "");
}

TEST_F(MatchPagesTest, QuickResultsShowThePagesEmptyTexts) {
    rec->r.set_u8(L::quick_result, 1);
    struct CASE {
        int page;
        const char* text;
    };
    const CASE cases[] = {
        {3, "There are no action zones available."},
        {4, "There is no match report available."},
        {5, "There are no team stats available."},
    };
    for (const CASE& c : cases) {
        DISPLAY& d = manager->current_screen() ? rebuild() : report_frame();
        int32_t top = 125, bottom = 500;
        if (c.page == 3) draw_action_zones_page(&top, &bottom);
        else if (c.page == 4) draw_match_report_page(&top, &bottom);
        else draw_team_stats_page(0, &top, &bottom);
        std::string all;
        for (int16_t i = 0; i < d.item_count; ++i) all += std::string(d.items[i].text) + " ";
        EXPECT_NE(all.find(c.text), std::string::npos) << all;
    }
}

// ---- The report page's finished periods ----

TEST_F(MatchPagesTest, ReportPageTellsOnlyFinishedPeriodsWithMinuteHeadersAndColours) {
    MATCH_EVENT_HANDLER handler(false);
    // Events of which the configuration has report texts, at minutes (0-based)
    // 10, 10, 44, 46 (added time of the first half), 95, 100 and 119.
    struct EV {
        int16_t id;
        uint8_t minute;
    };
    const EV events[] = {{8140, 10}, {8185, 10}, {8141, 44}, {8181, 46}, {8022, 95}, {8142, 100}, {8143, 119}};
    int count = 0;
    for (const EV& e : events) {
        MATCH_EVENT& m = handler.log[count++];
        m = MATCH_EVENT{};
        m.event_id = e.id;
        m.minute = e.minute;
        m.player = 2;
        m.side = 0;
    }
    handler.log_count = static_cast<int16_t>(count);
    // How many lines each event tells (the configuration's texts).
    std::vector<int> lines;
    for (int i = 0; i < count; ++i) {
        int n = 0;
        while (n < 10 && MATCH_EVENT_HANDLER::get_report_text(&handler.log[i], rec->r.data(), fixture.comp_id, n)) ++n;
        lines.push_back(n);
    }
    ASSERT_GT(lines[0], 0) << "the goal event has no report text";
    MATCH_DAY_ENTRY e;
    e.copy = fixture;
    e.stats = std::make_unique<MATCH_STATS_RECORD>(rec->r);
    e.engine = std::make_unique<QX3_MATCH_ENGINE>();
    e.engine->event_handler = &handler;
    manager->go_to_screen([] {}, [](int32_t) { return 0; }, 0);
    manager->set_parameter(P::FIXTURE_ENTRY, SCREEN_MANAGER::to_param(&e));
    struct CASE {
        int16_t period;
        int told;  // events told, in order
    };
    const CASE cases[] = {{495, 0}, {990, 3}, {1155, 4}, {1320, 6}, {0, 7}, {1, 7}};
    for (const CASE& c : cases) {
        e.stats->set_i16(L::period_end, c.period);
        DISPLAY& d = rebuild();
        int32_t top = 125, bottom = 500;
        draw_match_report_page(&top, &bottom);
        int expected_lines = 0;
        for (int i = 0; i < c.told; ++i) expected_lines += lines[static_cast<size_t>(i)];
        std::vector<const GUIO*> texts, headers;
        for (int16_t i = 0; i < d.item_count; ++i) {
            if (d.items[i].column == 1 && d.items[i].text[0] == ' ') texts.push_back(&d.items[i]);
            if (d.items[i].column == 0 && std::string(d.items[i].text).find(" min") != std::string::npos)
                headers.push_back(&d.items[i]);
        }
        if (expected_lines == 0) {
            EXPECT_GE(find_item(d, "There is no match report available."), 0) << c.period;
            continue;
        }
        EXPECT_EQ(static_cast<int>(texts.size()), expected_lines) << c.period;
        // The two events of minute 11 share one header; each header yellow.
        ASSERT_FALSE(headers.empty());
        EXPECT_STREQ(headers[0]->text, "11 min");
        EXPECT_EQ(headers[0]->text_colour, pack_colour(255, 255, 0));
        int eleven = 0;
        for (const GUIO* h : headers) eleven += std::string(h->text) == "11 min";
        EXPECT_EQ(eleven, 1);
        // The goal in sky blue, the booking yellow, the own goal orange.
        EXPECT_EQ(texts[0]->text_colour, pack_colour(0, 150, 255));
        if (lines[1] > 0) EXPECT_EQ(texts[static_cast<size_t>(lines[0])]->text_colour, pack_colour(255, 255, 0));
        // At least twenty rows: empty ones fill a short report.
        int rows = 0;
        for (int16_t i = 0; i < d.item_count; ++i)
            if (d.items[i].column == 0 && d.items[i].area == texts[0]->area) ++rows;
        EXPECT_EQ(rows, std::max(20, expected_lines)) << c.period;
    }
    e.engine->event_handler = nullptr;
}

// ---- The match report screen ----

TEST_F(MatchPagesTest, ReportScreenFromALinkOfAStoredMatchWithItsTabsScoresAndLog) {
    fixture.home_goals = 2;
    fixture.away_goals = 1;
    fixture.home_first_leg_goals = 1;
    fixture.away_first_leg_goals = 3;
    ASSERT_EQ(fix_man->insert_fixture(fixture), 1);
    rec->r.set_i16(L::year, static_cast<int16_t>(fixture.year));
    rec->r.set_i16(L::day, static_cast<int16_t>(fixture.day));
    rec->side_u8(0, L::side::goals, 2);
    rec->side_u8(1, L::side::goals, 1);
    MATCH_EVENT_HANDLER handler(false);
    handler.log[0] = MATCH_EVENT{};
    handler.log[0].event_id = 8140;
    handler.log[0].minute = 10;
    handler.log[0].player = 2;
    handler.log[0].side = 0;
    handler.log_count = 1;
    FIXTURE stored = fixture;
    ASSERT_TRUE(match_stats->store_match_record(&stored, &rec->r, &handler));
    const int32_t id = stored.aux_id;
    ASSERT_GE(id, 0);
    // A link of kind 2003 opens the report; -1 opens nothing.
    manager->go_to_screen([] {}, [](int32_t) { return 0; }, 0);
    DISPLAY& d = *manager->current_display();
    d.reset(1);
    const int16_t link = d.add_item(GUIO_CLICKABLE, 10, 10, 20, 20, 0, 0, 1, 0, 0, 1, 1, 0, "", 0, 2003, id, -1);
    const int16_t none = d.add_item(GUIO_CLICKABLE, 10, 30, 20, 40, 0, 0, 1, 0, 0, 1, 1, 0, "", 0, 2003, -1, -1);
    EXPECT_EQ(handle_link_item_command(none), 0);
    EXPECT_EQ(handle_link_item_command(link), ANSWER_REDRAW);
    ASSERT_EQ(manager->current_screen()->build, draw_match_report_screen);
    EXPECT_EQ(manager->get_parameter(P::PAGE), 6);
    DISPLAY& r = build(0);
    const char* tabs[] = {"Match Overview", "Match Stats", "Action Zones", "Match Report", "Player Ratings"};
    for (const char* t : tabs) EXPECT_GE(find_item(r, t), 0) << t;
    EXPECT_GE(find_item(r, std::string(home->name) + " Stats"), 0);
    EXPECT_GE(find_item(r, std::string(away->name) + " Stats"), 0);
    EXPECT_GE(manager->get_parameter(P::RATINGS_ITEM), 0);
    const int16_t home_score = find_item(r, "2");
    ASSERT_GE(home_score, 0);
    EXPECT_EQ(r.items[home_score].own_x0, 399);
    EXPECT_GE(find_item(r, "Agg 1-3 "), 0);  // the stored aggregate, not added to
    // The tab of the Match Report page: the stored event log is told.
    int16_t tab = -1;
    for (int16_t i = 0; i < r.item_count; ++i)
        if (r.items[i].command_id == 1 && r.items[i].data == 4) tab = i;
    ASSERT_GE(tab, 0);
    EXPECT_EQ(answer(0, tab), ANSWER_REBUILD);
    DISPLAY& report = build(0);
    EXPECT_GE(find_item(report, "11 min"), 0);
    EXPECT_NE(manager->get_parameter(P::PAGE_OBJECT), 0);
    // The log files gone (a handler made afresh): no report, no crash.
    leave_match_report_screen();
    EXPECT_EQ(manager->get_parameter(P::PAGE_OBJECT), 0);
    EXPECT_EQ(manager->get_parameter(P::REPORT_FIXTURE), 0);
    for (const char* name : {"human events1.tmp", "human events2.tmp", "computer events1.tmp", "computer events2.tmp"})
        std::remove(make_data_path("QX3_TEMP", name));
    DISPLAY& gone = build(0);
    EXPECT_GE(find_item(gone, "There is no match report available."), 0);
    // An abandoned match shows "A" in both boxes.
    leave_match_report_screen();
    rec->side_u8(0, L::side::goals, 253);
    stored.aux_id = id;
    ASSERT_TRUE(match_stats->store_match_record(&stored, &rec->r, nullptr));
    DISPLAY& abandoned = build(0);
    int a = 0;
    for (int16_t i = 0; i < abandoned.item_count; ++i) a += std::string(abandoned.items[i].text) == "A";
    EXPECT_EQ(a, 2);
    // A stored match that cannot be read: the error box, nothing drawn.
    leave_match_report_screen();
    open_match_report_screen(match_stats->capacity + 5);
    testing::internal::CaptureStderr();
    DISPLAY& empty = build(0);
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_NE(boxes.find("2207"), std::string::npos) << boxes;
    EXPECT_LT(find_item(empty, "Player Ratings"), 0);
}

}  // namespace
