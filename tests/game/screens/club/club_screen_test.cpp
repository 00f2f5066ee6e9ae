// The club information screen: its openers and frame, the Squad view's
// selection, penalty order and commands, and the rules of the Transfers,
// Next Match, Fixtures and General Info views.
#include "squad_world.h"

#include "club_info_view.h"
#include "club_match_views.h"
#include "club_screen_season.h"
#include "club_screen_services.h"
#include "printout_path.h"
#include "club_screen_views.h"
#include "club_screens.h"
#include "file_screens.h"
#include "finance_manager.h"
#include "fix_man.h"
#include "friendly.h"
#include "graphics.h"
#include "key_nation.h"
#include "match_stats.h"
#include "menubar.h"
#include "scrman.h"
#include "tactics.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace squad_test;

namespace {

struct Humans : FakeHumans {
    std::vector<const qx3_club*> runs;
    int is_team_human_controlled(const qx3_club* team, int, int, const qx3_staff*, int) const override {
        return std::find(runs.begin(), runs.end(), team) != runs.end();
    }
    // The real squad list, not the list fake.
    int find_in_squad_list(const qx3_staff* s, const qx3_staff* m) const override {
        return HUMAN_MANAGER::find_in_squad_list(s, m);
    }
};

class ClubScreenTest : public SquadWorld {
protected:
    Humans humans_running;
    qx3_staff* boss = &staff[STAFF - 1];
    TACTICS* saved_tactics = nullptr;
    std::unique_ptr<TACTICS> sheet_store;

    void SetUp() override {
        SquadWorld::SetUp();
        human_manager = &humans_running;
        boss->classification = 1;
        sm->current_view().manager = boss;
        sm->current_display()->reset(1);
        saved_tactics = tactics;
        testing::internal::CaptureStderr();
        sheet_store = std::make_unique<TACTICS>(nullptr);
        testing::internal::GetCapturedStderr();
        tactics = sheet_store.get();
    }
    void TearDown() override {
        tactics = saved_tactics;
        sheet_store.reset();
        SquadWorld::TearDown();
    }
    void run(qx3_club& club) {
        club.manager = boss;
        boss->club_contracted = &club;
        humans_running.runs.push_back(&club);
    }
    DISPLAY* display() { return sm->current_display(); }
    void build() {
        display()->reset(1);
        testing::internal::CaptureStderr();
        sm->current_screen()->build();
        testing::internal::GetCapturedStderr();
    }
    int32_t answer(int16_t item) {
        testing::internal::CaptureStderr();
        const int32_t code = sm->current_screen()->answer(item);
        testing::internal::GetCapturedStderr();
        return code;
    }
    // The first item with the command (and data when given).
    int16_t item_of(int32_t command, ITEM_DATA data = -1) {
        DISPLAY* d = display();
        for (int16_t k = 0; k < d->item_count; ++k)
            if (d->items[k].command_id == command && (data == -1 || d->items[k].data == data)) return k;
        return -1;
    }
    int16_t item_text(const std::string& text) {
        DISPLAY* d = display();
        for (int16_t k = 0; k < d->item_count; ++k)
            if (text == d->items[k].text) return k;
        return -1;
    }
    // Releases item a over item b.
    int32_t drop(int16_t a, int16_t b) {
        display()->items[a].drop_target = b;
        return answer(a);
    }
    qx3_staff* picked(int slot) { return tactics->get_selected_player(slot, &rovers(), 0); }
};

// ---- Key players ----

TEST_F(ClubScreenTest, KeyPlayersRankByReputationAndAbilityEarlierPlaceFirst) {
    struct CASE {
        const char* what;
        int with_ability;
        std::vector<std::pair<int, int>> players;  // current reputation, ability
        std::vector<int> best;                     // squad places, -1 none
    };
    const CASE cases[] = {
        {"reputation and ten times the ability", 1, {{100, 10}, {300, 1}, {50, 30}, {10, 0}}, {2, 1, 0}},
        {"ability decides between close reputations", 1, {{300, 1}, {100, 30}, {250, 4}}, {1, 0, 2}},
        {"reputation alone", 0, {{100, 10}, {300, 1}, {50, 30}, {10, 0}}, {1, 0, 2}},
        {"equal scores keep the squad order", 0, {{200, 0}, {200, 0}, {200, 0}, {200, 0}}, {0, 1, 2}},
        {"fewer than three players", 1, {{5, 5}}, {0, -1, -1}},
        {"no players", 1, {}, {-1, -1, -1}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        qx3_club club;
        std::vector<qx3_staff*> placed;
        for (size_t k = 0; k < c.players.size(); ++k) {
            qx3_staff* s = &staff[k];
            s->player = &players[k];
            players[k].current_reputation = static_cast<int16_t>(c.players[k].first);
            players[k].current_ability = static_cast<int16_t>(c.players[k].second);
            club.squad[k] = s;
        }
        int32_t out[3];
        find_key_players(&club, c.with_ability, out);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], c.best[static_cast<size_t>(k)] < 0 ? -1 : c.best[static_cast<size_t>(k)]);
    }
}

// ---- The frame ----

TEST_F(ClubScreenTest, TheViewBarFollowsWhoRunsTheClub) {
    add(rovers(), "Al", "Ames");
    struct CASE {
        const char* what;
        qx3_club* club;
        bool own;
        const char* info;
        bool transfers, training;
    };
    const CASE cases[] = {
        {"his own club", &rovers(), true, "Finances & Info", true, true},
        {"another club", &athletic(), false, "General Info", true, false},
        {"a national side", &senior(1), false, "General Info", false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        humans_running.runs.clear();
        if (c.own) run(*c.club);
        sm->clear_history();
        open_club_screen(c.club, 0, 0, 0, 0);
        build();
        EXPECT_GE(item_text(c.info), 0);
        const int16_t transfers = item_text("Transfers");
        ASSERT_GE(transfers, 0);
        EXPECT_EQ(display()->items[transfers].command_id, c.transfers ? 2 : 0);
        const int16_t training = item_text("Training");
        ASSERT_GE(training, 0);
        EXPECT_EQ(display()->items[training].command_id, c.training ? 4 : 0);
        for (const char* t : {"Squad", "Next Match", "Fixtures", "Tactics", "Last Match", "History"})
            EXPECT_GE(item_text(t), 0) << t;
        // No league place: the division entry is dimmed.
        const int16_t division = item_text("Division");
        ASSERT_GE(division, 0);
        EXPECT_EQ(display()->items[division].command_id, 0);
    }
}

TEST_F(ClubScreenTest, OpeningSetsTheSlotsAndCopyKeepsTheChoices) {
    run(rovers());
    CLUB_SCREEN_SETTINGS* s = humans_running.get_club_screen_settings(boss);
    ASSERT_NE(s, nullptr);
    s->view_flags = 2 | 128;
    s->sort_flags = 0x4000;
    open_club_screen(&rovers(), 1, 0, 1, 1);
    // The second team only where the club keeps a reserve squad.
    EXPECT_EQ(sm->get_parameter(CS_SECOND_TEAM), has_reserve_squad(&rovers()) ? 1 : 0);
    EXPECT_EQ(sm->get_parameter(CS_VIEW), 5);
    EXPECT_EQ(sm->get_parameter(CS_INFO_PAGE), 2);
    EXPECT_EQ(sm->get_parameter(CS_SQUAD_DISPLAY), 2 | 128 | 0x800);
    EXPECT_EQ(sm->get_parameter(CS_SQUAD_SORT), 0x4000);
    EXPECT_EQ(sm->get_parameter(CS_TRANSFER_LISTS), 1);
    EXPECT_EQ(sm->get_parameter(CS_FIXTURES_OPTION), 1);
    EXPECT_EQ(sm->get_parameter(CS_FIXTURES_YEAR), current_date.year);
    sm->set_parameter(CS_TRANSFER_LISTS, 32);
    sm->set_parameter(CS_FIXTURES_SCROLL_ROW, 9);
    // Another club from the title menu: the choices come along, the
    // settings are the defaults (not his club), penalty mode is its own.
    open_club_screen(&athletic(), 0, 1, 0, 0);
    EXPECT_EQ(sm->get_pointer_parameter<qx3_club>(CS_CLUB), &athletic());
    EXPECT_EQ(sm->get_parameter(CS_VIEW), 5);
    EXPECT_EQ(sm->get_parameter(CS_TRANSFER_LISTS), 32);
    EXPECT_EQ(sm->get_parameter(CS_FIXTURES_SCROLL_ROW), 9);
    EXPECT_EQ(sm->get_parameter(CS_SQUAD_DISPLAY), 2 | 128 | 0x800);
    build();
    // Not his club: penalty-takers mode is switched off in the frame.
    EXPECT_EQ(sm->get_parameter(CS_SQUAD_DISPLAY), 2 | 128);
}

TEST_F(ClubScreenTest, ViewButtonsSwitchAndTheShownOneChangesNothing) {
    run(rovers());
    open_club_screen(&rovers(), 0, 0, 0, 0);
    for (int view : {2, 3, 4, 5, 1}) {
        SCOPED_TRACE(view);
        build();
        EXPECT_EQ(answer(item_of(2, view)), -11);
        EXPECT_EQ(sm->get_parameter(CS_VIEW), view);
    }
    build();
    EXPECT_NE(answer(item_of(2, 1)), -11);
    EXPECT_EQ(sm->get_parameter(CS_VIEW), 1);
}

TEST_F(ClubScreenTest, TheLeaveCallbackFreesTheSlotObjects) {
    run(rovers());
    open_club_screen(&rovers(), 0, 0, 0, 0);
    FIXTURE f;
    cs_set_fixture(CS_LAST_MATCH, &f);
    cs_set_fixture(CS_NEXT_MATCH, &f);
    sm->set_object_parameter(CS_FIXTURES_LIST, new std::vector<FIXTURE>(3), [](void* p) {
        delete static_cast<std::vector<FIXTURE>*>(p);
    });
    leave_club_screen();
    for (int slot : {CS_LAST_MATCH, CS_NEXT_MATCH, CS_FIXTURES_LIST, CS_PAST_TRANSFERS, CS_PAST_TRANSFER_COUNT})
        EXPECT_EQ(sm->get_parameter(slot), 0) << slot;
}

// ---- The Squad view ----

class SquadSelection : public ClubScreenTest {
protected:
    qx3_staff* p[3] = {};
    void SetUp() override {
        ClubScreenTest::SetUp();
        p[0] = add(rovers(), "Al", "Ames");
        p[1] = add(rovers(), "Bo", "Bell");
        p[2] = add(rovers(), "Cy", "Cole");
        run(rovers());
        open_club_screen(&rovers(), 0, 0, 0, 0);
        build();
    }
    int16_t slot_item(int slot) {
        // The bar's slot items (the list's "Pkd" cells come later).
        return item_of(10, slot);
    }
    int16_t player_name(qx3_staff* s) { return item_of(LINK_KIND_STAFF, cs_data(s)); }
};

TEST_F(SquadSelection, DropsOntoSlotsAndPlayersFollowTheRules) {
    // Click: the first empty slot of the formation's display order.
    ASSERT_EQ(answer(item_of(11, cs_data(p[0]))), -11);
    const int first = tactics->find_selected_player(p[0], &rovers(), 0);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 11);
    build();
    // A player dropped onto slot 5 takes it.
    EXPECT_EQ(drop(slot_item(5), player_name(p[1])), -11);
    EXPECT_EQ(picked(5), p[1]);
    build();
    // Slot 5 onto the first slot: the two swap.
    EXPECT_EQ(drop(slot_item(5), slot_item(first)), -11);
    EXPECT_EQ(picked(first), p[1]);
    EXPECT_EQ(picked(5), p[0]);
    build();
    // The same player onto another slot leaves his old one.
    EXPECT_EQ(drop(slot_item(7), player_name(p[0])), -11);
    EXPECT_EQ(picked(7), p[0]);
    EXPECT_EQ(picked(5), nullptr);
    build();
    // A filled slot onto itself is emptied; an empty slot onto an empty one
    // changes nothing.
    EXPECT_EQ(drop(slot_item(7), slot_item(7)), -11);
    EXPECT_EQ(picked(7), nullptr);
    build();
    EXPECT_EQ(drop(slot_item(8), slot_item(9)), -11);
    EXPECT_EQ(picked(8), nullptr);
    EXPECT_EQ(picked(9), nullptr);
    // Clear Squad empties the sheet.
    build();
    EXPECT_EQ(answer(item_of(37)), -11);
    for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(picked(slot), nullptr);
}

TEST_F(SquadSelection, AClickWithAllTwentySlotsFullChangesNothing) {
    for (int slot = 0; slot < 20; ++slot) tactics->set_selected_player(slot, &staff[3 + slot % 15], &rovers(), 0);
    TEAM_SHEET before;
    tactics->copy_team_sheet(before, &rovers(), 0);
    build();
    const int16_t pick = item_of(11, cs_data(p[0]));
    if (pick >= 0) EXPECT_EQ(answer(pick), -11);
    TEAM_SHEET after;
    tactics->copy_team_sheet(after, &rovers(), 0);
    EXPECT_TRUE(std::equal(std::begin(before.selection), std::end(before.selection), std::begin(after.selection)));
}

TEST_F(SquadSelection, PenaltyPlacesTakeClickedAndDroppedPlayers) {
    ASSERT_EQ(answer(item_of(7, 0x800)), -11);
    build();
    EXPECT_GE(item_text("Rovers Penalty Takers"), 0);
    // Clicks fill the first empty places in turn.
    EXPECT_EQ(answer(item_of(36, cs_data(p[2]))), -11);
    build();
    EXPECT_EQ(answer(item_of(36, cs_data(p[0]))), -11);
    EXPECT_EQ(humans_running.find_in_squad_list(p[2], nullptr), 0);
    EXPECT_EQ(humans_running.find_in_squad_list(p[0], nullptr), 1);
    build();
    // Place 1 onto place 10: swapped; a player onto place 0: moved there.
    EXPECT_EQ(drop(item_of(35, 0), item_of(35, 9)), -11);
    EXPECT_EQ(humans_running.find_in_squad_list(p[2], nullptr), 9);
    build();
    EXPECT_EQ(drop(item_of(35, 0), player_name(p[1])), -11);
    EXPECT_EQ(humans_running.find_in_squad_list(p[1], nullptr), 0);
    build();
    // Clear Squad in this mode empties the order, not the team sheet.
    tactics->set_selected_player(0, p[0], &rovers(), 0);
    EXPECT_EQ(answer(item_of(37)), -11);
    for (qx3_staff* s : p) EXPECT_EQ(humans_running.find_in_squad_list(s, nullptr), -1);
    EXPECT_EQ(picked(0), p[0]);
    // The mode's entry again switches it off.
    build();
    EXPECT_EQ(answer(item_of(7, 0x800)), -11);
    EXPECT_EQ(sm->get_parameter(CS_SQUAD_DISPLAY) & 0x800, 0);
}

TEST_F(SquadSelection, SortFilterAndModeCommands) {
    struct CASE {
        int32_t command;
        int64_t data, slot_before;
        int slot;
        int64_t after;
    };
    const CASE cases[] = {
        // Sort: the key again reverses, a third time restores, another key
        // sorts normally; bits 0xE0000000 are kept.
        {12, 4, 8, CS_SQUAD_SORT, 4},
        {12, 4, 4, CS_SQUAD_SORT, 4 | 0x1000000},
        {12, 4, 4 | 0x1000000, CS_SQUAD_SORT, 4},
        {12, 0x4000, 4 | 0x1000000, CS_SQUAD_SORT, 0x4000},
        {12, 8, 0x20000000 | 8, CS_SQUAD_SORT, 0x20000000 | 8 | 0x1000000},
        // Filter: a bit replaces its group; "Available Only" ticked sends all.
        {8, 4, 0x154A21, CS_SQUAD_FILTER, 0x154A24},
        {8, 0x1000, 0x154A21, CS_SQUAD_FILTER, 0x155221},
        {8, 0x800, 0x155221, CS_SQUAD_FILTER, 0x154A21},
        // Mode bits keep the group, group bits keep the mode.
        {7, 4, 65, CS_SQUAD_DISPLAY, 68},
        {7, 512, 68, CS_SQUAD_DISPLAY, 516},
        {7, 1, 1 | 64, CS_SQUAD_DISPLAY, 1 | 64},
        // Scope.
        {9, 2, 6, CS_STATS_SCOPE, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.data << " on " << c.slot_before);
        sm->set_parameter(c.slot, c.slot_before);
        display()->reset(1);
        const int16_t it = display()->add_item(GUIO_CLICKABLE, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, c.command,
                                               static_cast<ITEM_DATA>(c.data), -1);
        answer(it);
        EXPECT_EQ(sm->get_parameter(c.slot), c.after);
    }
    // The statistic column: the same column again reverses.
    sm->set_parameter(CS_SQUAD_SORT, 8);
    for (int64_t expected : {int64_t{0x400}, int64_t{0x400 | 0x1000000}}) {
        display()->reset(1);
        answer(display()->add_item(GUIO_CLICKABLE, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, 13, 17, -1));
        EXPECT_EQ(sm->get_parameter(CS_SQUAD_SORT), expected);
        EXPECT_EQ(sm->get_parameter(CS_SORT_STATISTIC), 17);
    }
}

TEST_F(SquadSelection, TheViewWritesHisSettingsAndDrawingDropsNobody) {
    facts[p[0]].suspended = true;
    facts[p[1]].injury = 2;
    tactics->set_selected_player(0, p[0], &rovers(), 0);
    tactics->set_selected_player(1, p[1], &rovers(), 0);
    sm->set_parameter(CS_SQUAD_SORT, 0x4000);
    sm->set_parameter(CS_SQUAD_DISPLAY, 16 | 256);
    build();
    build();
    EXPECT_EQ(picked(0), p[0]);
    EXPECT_EQ(picked(1), p[1]);
    const CLUB_SCREEN_SETTINGS* s = humans_running.get_club_screen_settings(boss);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sort_flags, 0x4000);
    EXPECT_EQ(s->view_flags, 16 | 256);
    // The header of the first column is "Pkd".
    EXPECT_GE(item_text("Pkd"), 0);
}

// ---- Transfers ----

TEST_F(ClubScreenTest, FutureTransfersCountALeavingPlayerOnce) {
    struct Market : FakeMarket {
        std::vector<FUTURE_TRANSFER> list;
        int32_t get_club_future_transfer_list(const qx3_club*, std::vector<FUTURE_TRANSFER>* out) override {
            *out = list;
            return static_cast<int32_t>(list.size());
        }
    } m;
    transfer_manager = &m;
    auto entry = [](int32_t staff_id, int32_t leaving, uint32_t fee) {
        FUTURE_TRANSFER e;
        e.staff_id = staff_id;
        e.other_club = 1;
        e.leaving = leaving;
        e.fee = fee;
        e.state = 6;
        return e;
    };
    m.list = {entry(0, 1, 500000), entry(0, 1, 500000), entry(1, 0, 200000), entry(2, 1, 100000)};
    run(rovers());
    open_club_screen(&rovers(), 0, 0, 0, 0);
    sm->set_parameter(CS_VIEW, 2);
    sm->set_parameter(CS_TRANSFER_LISTS, 4);
    build();
    char expected[100];
    CASH::write_text(400000, expected, sizeof expected, 5);
    EXPECT_GE(item_text(expected), 0) << expected;
    transfer_manager = &market;
}

TEST_F(ClubScreenTest, ASeasonAcrossTheYearEndBeforeItsStartIsLastYears) {
    KEY_NATION saved = key_nation_table[10];
    key_nation_table[10].nation = &nations[0];
    key_nation_table[10].season_start = DATE::from_day_month_year(1, 7, 2000);
    key_nation_table[10].two_year_season = 1;
    // The club follows entry 10 only when the key-nation table says so; the
    // season rule itself is what is tested.
    const int8_t index = get_club_key_nation_index(&rovers());
    key_nation_table[10] = saved;
    if (index < 0 || index >= KEY_NATION_ENTRIES) GTEST_SKIP();
    KEY_NATION saved_own = key_nation_table[index];
    key_nation_table[index].nation = &nations[0];
    key_nation_table[index].season_start = DATE::from_day_month_year(1, 7, 2000);
    key_nation_table[index].two_year_season = 1;
    const struct {
        DATE today;
        int32_t year, shown;
    } cases[] = {
        {DATE::from_day_month_year(1, 2, 2001), 2001, 2000},
        {DATE::from_day_month_year(1, 9, 2001), 2001, 2001},
    };
    for (const auto& c : cases) {
        current_date = c.today;
        const CLUB_SEASON s = club_transfer_season(&rovers(), c.year);
        EXPECT_EQ(s.year, c.shown);
        EXPECT_EQ(s.start.year, c.shown);
        EXPECT_EQ(s.end.year, c.shown + 1);
        EXPECT_EQ(s.start.day, s.end.day);
    }
    key_nation_table[index] = saved_own;
}

// ---- Next Match rules ----

TEST(ClubNextMatch, MatchRulesLines) {
    qx3_club home, away;
    std::snprintf(home.short_name, sizeof home.short_name, "Rovers");
    std::snprintf(away.short_name, sizeof away.short_name, "Athletic");
    FIXTURE f;
    f.home = &home;
    f.away = &away;
    f.bits = 5 | (3 << 4);
    const uint8_t none[6] = {};
    const uint8_t foreign[6] = {2, 0, 0, 0, 0, 3};
    const uint8_t over_age[6] = {3, 23, 0, 0, 0, 3};
    struct CASE {
        const char* what;
        FIXTURE_TIE_RULES rules;
        const uint8_t* restriction;
        std::vector<std::string> lines;
    };
    FIXTURE_TIE_RULES et_pens;
    et_pens.tie_flags = 0x0002;
    et_pens.byte_flags = 0x01;
    FIXTURE_TIE_RULES pens_only;
    pens_only.byte_flags = 0x01;
    FIXTURE_TIE_RULES golden_seeded;
    golden_seeded.tie_flags = 0x0002 | 0x0080 | 0x1000;
    FIXTURE_TIE_RULES replay_seeded;
    replay_seeded.replay = 0x04;
    replay_seeded.tie_flags = 0x0800;
    const CASE cases[] = {
        {"nothing", {}, none, {"No player restrictions", "5 subs named, maximum 3 used"}},
        {"extra time then penalties", et_pens, foreign,
         {"Max 3 foreign players in the match squad", "Extra time played if scores are level after ninety minutes",
          "Penalty shoot-out if scores are still level", "5 subs named, maximum 3 used"}},
        {"penalties alone", pens_only, over_age,
         {"Max 3 players over 23 yrs in the match squad", "Penalty shoot-out if scores are level after ninety minutes",
          "5 subs named, maximum 3 used"}},
        {"golden goal and the away side seeded", golden_seeded, none,
         {"No player restrictions", "Golden goal extra time played if scores are level after ninety minutes",
          "Athletic win if scores are still level, due to higher seeding", "5 subs named, maximum 3 used"}},
        {"a replay and the home side seeded", replay_seeded, none,
         {"No player restrictions", "Match replayed if scores are level after ninety minutes",
          "Rovers win if scores are still level, due to higher seeding", "5 subs named, maximum 3 used"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(club_match_rules_lines(f, c.rules, c.restriction), c.lines);
    }
}

TEST(ClubNextMatch, AggregateLines) {
    qx3_club home, away;
    std::snprintf(home.short_name, sizeof home.short_name, "Rovers");
    std::snprintf(away.short_name, sizeof away.short_name, "Athletic");
    FIXTURE f;
    f.home = &home;
    f.away = &away;
    const struct {
        const char* what;
        int home, away;  // each side's aggregate before this leg
        const char* line;
    } cases[] = {
        {"level", 1, 1, "1-1 on aggregate"},
        {"the away side ahead", 0, 2, "Athletic lead 2-0 on aggregate"},
        {"the home side ahead", 3, 0, "Rovers lead 3-0 on aggregate"},
        {"no first leg", 255, 255, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.home_first_leg_goals = static_cast<uint8_t>(c.home);
        f.away_first_leg_goals = static_cast<uint8_t>(c.away);
        EXPECT_EQ(club_aggregate_line(f, FIXTURE_TIE_RULES{}), c.line);
    }
    FIXTURE_TIE_RULES three;
    three.best_of_three = true;
    const struct {
        int a, b;
        const char* line;
    } best[] = {{1, 1, "1-1 in best of three games"},
                {1, 0, "Rovers lead 1-0 in best of three games"},
                {0, 1, "Athletic lead 1-0 in best of three games"},
                {0, 0, "Best of three games to be played"}};
    for (const auto& b : best) {
        three.home_wins = static_cast<uint8_t>(b.a);
        three.away_wins = static_cast<uint8_t>(b.b);
        EXPECT_EQ(club_aggregate_line(f, three), b.line);
    }
}

// ---- General Info ----

TEST(ClubInfo, WealthFacilitiesAndTrainingTexts) {
    const struct {
        int32_t reputation;
        int64_t balance;
        bool national;
        int level;
    } wealth[] = {
        {1000, 15000001, false, 2},     {1000, 15000000, false, 1},   {1000, 6000001, false, 1},
        {1000, 0, false, 0},            {1000, -250001, false, -1},   {1000, -4000001, false, -2},
        {5000, -1250001, false, -1},    {5000, -1250000, false, 0},   {9000, -6000000, false, -1},
        {1000, 900000000000LL, true, 0},
    };
    for (const auto& w : wealth)
        EXPECT_EQ(club_wealth_level(w.reputation, w.balance, w.national), w.level) << w.reputation << " " << w.balance;
    const struct {
        int32_t capacity, seated;
        bool roof, heating;
        const char* text;
    } facilities[] = {
        {30000, 30000, false, false, "30000 (all seated)"},
        {30000, 30000, true, true, "30000 all seater with retractable roof and under-soil heating"},
        {30000, 0, false, true, "30000 with under-soil heating"},
        {30000, 12000, true, false, "30000 (12000 seated) with retractable roof"},
        {0, 0, true, true, ""},
    };
    for (const auto& f : facilities) EXPECT_EQ(club_facilities_text(f.capacity, f.seated, f.roof, f.heating), f.text);
    const struct {
        int32_t training, reputation;
        const char* text;
    } grounds[] = {
        {16, 9999, "Top facilities plus youth academy"}, {1, 401, "Adequate facilities"},
        {0, 400, "Good facilities"},                     {10, 8000, "Need some investment"},
        {10, 10000, "Need major investment"},            {2, 2000, "Need major investment"}, {2, 2002, "Awful facilities"},
    };
    for (const auto& g : grounds) EXPECT_STREQ(club_training_ground_text(g.training, g.reputation), g.text);
}

TEST(ClubInfo, MoneyCellsAndPeriodSumsAre64Bit) {
    FINANCE_PERIOD p;
    p.players_sold = 5000000000LL;
    p.gate_receipts = 2000000000;
    p.tv_revenue = 2000000000;
    EXPECT_EQ(club_period_income(p), 9000000000LL);
    p.players_bought = 3000000000LL;
    p.wages = 2000000000;
    EXPECT_EQ(club_period_expenditure(p), 5000000000LL);
    char plain[100];
    CASH::write_text(3000000000LL, plain, sizeof plain, 0x22);
    EXPECT_EQ(club_money_cell(3000000000LL), plain);
    EXPECT_EQ(club_money_cell(-1500), std::string("(") + [] {
                  static char t[100];
                  CASH::write_text(1500, t, sizeof t, 0x22);
                  return t;
              }() + ")");
}

// ---- Fixtures ----

TEST_F(ClubScreenTest, CancelModeAsksAndNoLeavesTheFriendly) {
    run(rovers());
    open_club_screen(&rovers(), 0, 0, 0, 0);
    sm->set_parameter(CS_VIEW, 4);
    build();
    // Without a fixture manager the season's list is empty, not a fault.
    EXPECT_GE(item_text("Arrange"), 0);
    ASSERT_EQ(answer(item_of(18)), -11);
    EXPECT_EQ(sm->get_parameter(CS_CANCEL_MODE), 1);
    build();
    // The full-screen catch item ends cancel mode.
    const int16_t catcher = item_of(25);
    ASSERT_GE(catcher, 0);
    EXPECT_EQ(answer(catcher), -11);
    EXPECT_EQ(sm->get_parameter(CS_CANCEL_MODE), 0);
    // A friendly picked in cancel mode: the question with state 18.
    sm->set_parameter(CS_CANCEL_MODE, 1);
    FIXTURE friendly;
    friendly.home = &rovers();
    friendly.away = &athletic();
    friendly.set_date(current_date.add_days(10));
    display()->reset(1);
    const int16_t pick = display()->add_item(GUIO_CLICKABLE, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 1, 0, "", 0, 21,
                                             cs_data(&friendly), -1);
    SCREEN* club_screen = sm->current_screen();
    EXPECT_EQ(answer(pick), -4);
    EXPECT_NE(std::string(last_message_text).find("Cancel the friendly match against Athletic on "), std::string::npos)
        << last_message_text;
    EXPECT_NE(club_screen->parameters[CS_PENDING_CANCELLATION].value, 0);
    // The answer No: nothing is cancelled, slot 30 is cleared.
    sm->current_view().current = club_screen;
    message_screen_state = CLUB_STATE_CANCEL_FRIENDLY;
    message_screen_answer = MESSAGE_NO;
    sm->reentered = 1;
    answer(-1);
    sm->reentered = 0;
    EXPECT_EQ(sm->get_parameter(CS_PENDING_CANCELLATION), 0);
    EXPECT_EQ(message_screen_state, 0);
}

// ---- Printouts ----

TEST(ClubPrintout, AChosenPathStaysInThePrintFolder) {
    const struct {
        const char* chosen;
        const char* path;  // "" refused
    } cases[] = {
        {"squad", "/print/squad.txt"},
        {"squad.txt", "/print/squad.txt"},
        {"../../etc/passwd", "/print/passwd.txt"},
        {"/tmp/x.txt", "/print/x.txt"},
        {"..\\..\\win.ini", "/print/win.ini.txt"},
        {"a..b", "/print/a..b.txt"},
        {"..", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        char out[CLUB_PRINT_PATH_SIZE];
        const int ok = make_printout_path("/print", c.chosen, out, static_cast<int32_t>(sizeof out));
        EXPECT_EQ(ok, *c.path ? 1 : 0);
        if (ok) EXPECT_STREQ(out, c.path);
    }
}

}  // namespace
