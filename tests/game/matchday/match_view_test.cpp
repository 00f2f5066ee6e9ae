// Live viewing of a shown match and the background match, on the mini
// world's English fixtures: the order of the progress indexes, two displays
// that start a match together and see every state, the fastest commentary,
// a match left by its watcher, and the thinning of the background match.
#include "comp_world.h"
#include "Database_staff.h"
#include "auto_setup.h"
#include "comp.h"
#include "db_records.h"
#include "fix_man.h"
#include "fixture.h"
#include "game.h"
#include "game_state.h"
#include "human_manager.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_events.h"
#include "match_services.h"
#include "match_stats.h"
#include "match_view.h"
#include "network.h"
#include "reserve_comp.h"
#include "scrman.h"
#include "tactics.h"
#include "utils.h"
#include "../lib/TempFolder.h"
#include "../lib/graphics_fixture.h"
#include "../lib/net_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The screens as live viewing sees them: the display a call is made for,
// and a clock the test moves.
class TestScreen final : public EVENT_SCREEN {
public:
    int display = 0;
    uint32_t now = 1000;
    int texts_set = 0;
    int current_display() override { return display; }
    void play_sound(uint8_t* handle, uint8_t, const char*, uint8_t) override { *handle = 255; }
    bool is_sound_playing(uint8_t) override { return false; }
    void stop_sound(uint8_t) override {}
    void set_item_background_colour(int16_t, uint16_t) override {}
    void set_item_font(int16_t, uint8_t) override {}
    void set_item_text_colour(int16_t, uint16_t) override {}
    void set_item_text(int16_t, const char*) override { ++texts_set; }
    void set_item_style(int16_t, int32_t) override {}
    void set_item_flags(int16_t, int32_t) override {}
    int text_width(int, const char* t) override { return 8 * static_cast<int>(std::strlen(t)); }
    uint32_t clock_ticks() override { return now; }
    uint16_t standard_text_colour() override { return 1; }
    uint16_t standard_background_colour() override { return 2; }
    uint16_t referee_background_colour() override { return 3; }
};

TestScreen* screen = nullptr;
// Which display shows each human manager (by manager slot), -1 none.
int manager_display[16];
int background_option = 0;
int16_t commentary_speed = 125;

int slot_of(const qx3_staff* m) {
    for (int i = 0; i < 16; ++i)
        if (get_human_manager_slot(i) == m) return i;
    return -1;
}

class MatchViewTest : public CompWorldTest {
protected:
    std::vector<FIXTURE> fixtures;
    std::unique_ptr<MATCH_STATS> store;
    std::unique_ptr<TACTICS> tactics_store;
    std::vector<COMP*> saved_table;
    RESERVE_COMP* saved_reserve = nullptr;
    uint8_t saved_engine = 1;
    int32_t saved_in_progress = 0;
    TestScreen test_screen;
    HUMAN_MANAGER humans;
    HUMAN_MANAGER* saved_humans = nullptr;
    DATE day;
    std::vector<std::pair<qx3_staff*, int8_t>> saved_classes;
    std::vector<std::pair<qx3_club*, qx3_staff*>> saved_managers;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2000);
        saved_humans = human_manager;
        human_manager = &humans;
        saved_engine = match_engine_enabled;
        saved_in_progress = game_in_progress;
        saved_reserve = reserve_comp;
        reserve_comp = nullptr;
        match_engine_enabled = 1;
        game_in_progress = 1;
        match_neighbours = match_neighbours_defaults;
        match_day_services = match_day_services_defaults;
        match_day_services.check_fixture_called_off = [](const FIXTURE*) -> uint8_t { return 0; };
        match_day_services.get_commentary_speed = [](const qx3_staff*) { return commentary_speed; };
        commentary_speed = 125;
        screen = &test_screen;
        set_event_screen(&test_screen);
        match_view_services = match_view_services_defaults;
        for (int& d : manager_display) d = -1;
        background_option = 0;
        match_view_services.find_manager_display = [](qx3_staff* m) {
            const int s = slot_of(m);
            return s >= 0 ? manager_display[s] : -1;
        };
        match_view_services.display_managers = [](int display, qx3_staff** out) {
            int n = 0;
            for (int s = 0; s < 16; ++s)
                if (manager_display[s] == display) out[n++] = get_human_manager_slot(s);
            return n;
        };
        match_view_services.background_matches = [] { return background_option; };

        store = std::make_unique<MATCH_STATS>(nullptr, 80);
        match_stats = store.get();
        {
            ScopedEnv folder("QX3_TACTICS", (std::string(QX_BUILD_DIR) + "/install/data").c_str());
            testing::internal::CaptureStderr();
            tactics_store = std::make_unique<TACTICS>(nullptr);
            testing::internal::GetCapturedStderr();
            tactics = tactics_store.get();
        }
        saved_table = comp_table;
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);

        // Twenty league fixtures of the English divisions on one afternoon.
        day = DATE::from_day_month_year(2, 9, 2000);
        current_date = day;
        std::map<const qx3_club_comp*, std::vector<qx3_club*>> by_division;
        const qx3_nation* england = comp_world::nation(well_known::ENGLAND);
        for (int32_t i = 0; i < database.club_count; ++i) {
            qx3_club* c = &database.clubs[i];
            if (c->nation == england && c->division && !is_national_team(c)) by_division[c->division].push_back(c);
        }
        for (auto& [division, clubs] : by_division)
            for (size_t k = 0; k + 1 < clubs.size() && fixtures.size() < 20; k += 2) {
                FIXTURE f = comp_world::make_fixture(const_cast<qx3_club_comp*>(division), clubs[k + 1], clubs[k],
                                                     2, 9, 2000, FIXTURE_LEAGUE, 1);
                f.deadline_year = 2001;
                f.deadline_day = 100;
                fixtures.push_back(f);
            }
        ASSERT_EQ(fixtures.size(), 20u);
    }
    void TearDown() override {
        for (auto& [club, manager] : saved_managers) club->manager = manager;
        for (auto& [m, c] : saved_classes) m->classification = c;
        if (!IsSkipped()) {
            comp_table = saved_table;
            match_stats = nullptr;
            tactics = nullptr;
            reserve_comp = saved_reserve;
            match_engine_enabled = saved_engine;
            game_in_progress = saved_in_progress;
            human_manager = saved_humans;
        }
        set_event_screen(nullptr);
        screen = nullptr;
        match_view_services = match_view_services_defaults;
        match_neighbours = match_neighbours_defaults;
        match_day_services = match_day_services_defaults;
        match_day = nullptr;
        CompWorldTest::TearDown();
    }
    void insert_all() {
        for (const FIXTURE& f : fixtures) ASSERT_EQ(fix_man->insert_fixture(f), 1);
    }
    // Human manager `slot` runs the club and is shown on `display`.
    qx3_staff* human_runs(int slot, qx3_club* club, int display) {
        qx3_staff* m = get_human_manager_slot(slot);
        saved_classes.push_back({m, m->classification});
        saved_managers.push_back({club, club->manager});
        m->classification = 1;
        club->manager = m;
        manager_display[slot] = display;
        // On holiday his side is picked for him (no tactics slots exist
        // yet), and his match is still shown.
        humans.set_on_holiday(m, 1);
        return m;
    }
    // A human manager who only follows the match on the display.
    qx3_staff* human_watches(int slot, int display) {
        qx3_staff* m = get_human_manager_slot(slot);
        saved_classes.push_back({m, m->classification});
        m->classification = 1;
        manager_display[slot] = display;
        return m;
    }
    MATCH_DAY_ENTRY& entry_of(MATCH_DAY& md, const FIXTURE& f) {
        for (MATCH_DAY_ENTRY& e : md.entries)
            if (e.copy.home_id == f.home_id && e.copy.away_id == f.away_id) return e;
        ADD_FAILURE() << "no entry";
        return md.entries.front();
    }
    // The entry made ready to be shown to the managers given (as the match
    // day prepares it).
    void prepare_shown(MATCH_DAY& md, MATCH_DAY_ENTRY& e, std::initializer_list<qx3_staff*> managers) {
        ASSERT_TRUE(md.make_view_record(e));
        bool table[16] = {};
        for (qx3_staff* m : managers) md.note_match_viewer(e, m, slot_of(m), table);
        e.human_involved = 1;
        e.handed_over = 1;
        e.view->commentary_speed = commentary_speed;
    }
    bool step_on(MATCH_DAY& md, MATCH_DAY_ENTRY* e, int display) {
        screen->display = display;
        return md.step_viewed_match(e);
    }
};

TEST(PeriodDisplayIndex, OrdersThePeriodEndsOfTwoMatches) {
    struct CASE {
        int16_t period_end;
        uint8_t index;
    };
    const CASE cases[] = {{495, 0}, {990, 2}, {0, 4}, {1155, 6}, {1320, 8}, {1, 10}};
    for (const CASE& c : cases) {
        EXPECT_EQ(get_period_display_index(c.period_end, 0), c.index) << c.period_end;
        EXPECT_EQ(get_period_display_index(c.period_end, 1), c.index + 1) << c.period_end;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_period_display_index(500, 0), 255);
    EXPECT_EQ(get_period_display_index(-1, 1), 255);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// The screens of two displays, each playing its side's match through the
// match day: the match starts once both are ready, every state waits for
// both, and both have seen the end.
struct TWO_DISPLAYS {
    MATCH_DAY* day = nullptr;
    int entry = -1;
    int displays[2] = {0, 3};
    int early_starts = 0;         // a start that set the match up before both were ready
    int states = 0;               // new states shown
    int waited_for_other = 0;     // states that held the display that made them
    int acknowledged_by_both = 0;
    bool reached_end = false;
    bool both_ready = false;
    bool both_saw_end = false;
};
TWO_DISPLAYS* two = nullptr;

void drive_two_displays() {
    MATCH_DAY& md = *two->day;
    MATCH_DAY_ENTRY& e = md.entries[static_cast<size_t>(two->entry)];
    MATCH_VIEW& v = *e.view;
    const int a = two->displays[0], b = two->displays[1];
    // Display a is ready first: nothing starts.
    screen->display = a;
    if (md.start_viewed_match(&e) || e.engine) ++two->early_starts;
    screen->display = a;
    if (md.start_viewed_match(&e) || e.engine || v.ready_count != 1) ++two->early_starts;
    screen->display = b;
    if (!md.start_viewed_match(&e) || !e.engine) return;
    two->both_ready = v.ready[a] && v.ready[b] && v.ready_count == 2;
    // Bounded: a match is well under ten thousand states.
    bool done[2] = {false, false};
    for (int turn = 0; turn < 400000 && !(done[0] && done[1]); ++turn) {
        const int k = turn % 2;
        const int d = two->displays[k], other = two->displays[1 - k];
        screen->now += 60;
        if (done[k]) continue;
        screen->display = d;
        if (!md.step_viewed_match(&e)) continue;
        if (v.acknowledged_count == 1 && v.acknowledged[d]) {
            ++two->states;
            // The display that made the state waits for the other one.
            const uint8_t state = v.view_state;
            screen->now += 5000;
            if (!md.step_viewed_match(&e) && v.view_state == state) ++two->waited_for_other;
            screen->display = other;
            if (md.step_viewed_match(&e) && v.acknowledged_count == 2 && v.acknowledged[other])
                ++two->acknowledged_by_both;
            if (state & VIEW_MATCH_OVER) done[0] = done[1] = true;
        }
    }
    two->reached_end = done[0] && done[1] && (e.last_result == 2 || e.last_result == 8);
    two->both_saw_end = (v.view_state & VIEW_MATCH_OVER) && v.acknowledged[a] && v.acknowledged[b];
}

TEST_F(MatchViewTest, TwoDisplaysStartTogetherAndEachStateWaitsForBoth) {
    const FIXTURE& f = fixtures[7];
    human_runs(0, f.home, 0);
    human_runs(1, f.away, 3);
    insert_all();
    MATCH_DAY md(&day, 1);
    match_day = &md;
    TWO_DISPLAYS state;
    state.day = &md;
    two = &state;
    for (size_t i = 0; i < md.entries.size(); ++i)
        if (md.entries[i].copy.home_id == f.home_id) state.entry = static_cast<int>(i);
    ASSERT_GE(state.entry, 0);
    match_day_services.monitor_screens = [] {
        if (two->day->entries[static_cast<size_t>(two->entry)].view) drive_two_displays();
    };
    ASSERT_EQ(md.play(), 1);
    two = nullptr;

    EXPECT_EQ(state.early_starts, 0);
    EXPECT_TRUE(state.both_ready);
    EXPECT_TRUE(state.reached_end);
    EXPECT_TRUE(state.both_saw_end);
    EXPECT_GT(state.states, 90);  // a new minute at least, each minute
    EXPECT_EQ(state.waited_for_other, state.states);
    EXPECT_EQ(state.acknowledged_by_both, state.states);
    // Counted once, stored, and back in the fixture list.
    EXPECT_EQ(md.played_count, 20);
    const MATCH_DAY_ENTRY& e = md.entries[static_cast<size_t>(state.entry)];
    EXPECT_EQ(e.view, nullptr);
    EXPECT_EQ(e.engine, nullptr);
    ASSERT_NE(e.record, nullptr);
    EXPECT_NE(e.record->home_goals, 255);
    EXPECT_TRUE(MATCH_STATS::check_match_id(e.record->aux_id, f.home_id, f.away_id, 2000,
                                            static_cast<int16_t>(e.record->day)));
}

TEST_F(MatchViewTest, TheFastestCommentaryRemovesEveryWait) {
    const FIXTURE& f = fixtures[3];
    qx3_staff* m = human_runs(0, f.home, 0);
    insert_all();
    {
        // At speed 20 the match plays through on a clock that stands still,
        // its commentary shown on the screen's line.
        commentary_speed = 20;
        MATCH_DAY md(&day, 1);
        match_day = &md;
        MATCH_DAY_ENTRY& e = entry_of(md, f);
        const int index = static_cast<int>(&e - md.entries.data());
        prepare_shown(md, e, {m});
        screen->now = 1000;
        ASSERT_FALSE(drive_live_match(&md, index, 0));
        ASSERT_NE(e.engine, nullptr);
        ASSERT_NE(e.engine->event_handler, nullptr);
        EXPECT_EQ(e.engine->event_handler->commentary_speed, 20);
        EXPECT_EQ(e.engine->event_handler->show_mode, 3);
        bool done = false;
        for (int turn = 0; turn < 200000 && !done; ++turn) done = drive_live_match(&md, index, 0);
        EXPECT_TRUE(done);
        EXPECT_TRUE(e.last_result == 2 || e.last_result == 8);
        EXPECT_GT(screen->texts_set, 0);
        match_day = nullptr;
    }
    {
        // At 125 the first new minute holds the match for 550 ms.
        commentary_speed = 125;
        MATCH_DAY md(&day, 1);
        match_day = &md;
        MATCH_DAY_ENTRY& e = entry_of(md, f);
        prepare_shown(md, e, {m});
        screen->now = 1000;
        screen->display = 0;
        ASSERT_TRUE(md.start_viewed_match(&e));
        EXPECT_EQ(e.engine->event_handler->commentary_speed, 125);
        for (int turn = 0; turn < 20000; ++turn) step_on(md, &e, 0);
        ASSERT_NE(e.engine, nullptr);
        // The hold comes at the first step of minute 1 that shows no event
        // first: which step that is depends on the play.
        const int held = e.engine->clock;
        EXPECT_EQ(held / 11, 1);
        EXPECT_EQ(e.view->view_state & VIEW_NEW_MINUTE, VIEW_NEW_MINUTE);
        EXPECT_EQ(e.view->pause_ms, 550);
        screen->now += 549;
        for (int turn = 0; turn < 100; ++turn) step_on(md, &e, 0);
        EXPECT_EQ(e.engine->clock, held);
        screen->now += 1;
        for (int turn = 0; turn < 100 && e.engine->clock == held; ++turn) step_on(md, &e, 0);
        EXPECT_GT(e.engine->clock, held);
        match_day = nullptr;
    }
}

TEST_F(MatchViewTest, AMatchLeftByItsOnlyWatcherIsPlayedToTheEndAndStored) {
    const FIXTURE& f = fixtures[5];
    qx3_staff* watcher = human_watches(2, 4);
    insert_all();
    struct CASE {
        const char* name;
        bool started;
        bool abandoned;
    };
    const CASE cases[] = {
        {"left before the start", false, false},
        {"left while shown", true, false},
        {"abandoned after he left", true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        MATCH_DAY md(&day, 1);
        match_day = &md;
        MATCH_DAY_ENTRY& e = entry_of(md, f);
        prepare_shown(md, e, {watcher});
        ASSERT_EQ(e.view->watching_count, 1);
        EXPECT_EQ(e.view->watching[4], 1);
        if (c.started) {
            screen->display = 4;
            ASSERT_TRUE(md.start_viewed_match(&e));
            for (int turn = 0; turn < 40; ++turn) {
                screen->now += 1000;
                step_on(md, &e, 4);
            }
            ASSERT_NE(e.engine, nullptr);
            ASSERT_FALSE(e.last_result == 2 || e.last_result == 8);
            if (c.abandoned) e.engine->abandon_minute = static_cast<uint8_t>(e.engine->clock / 11 + 1);
            else e.engine->abandon_minute = 255;
        }
        const int played = md.played_count;
        screen->display = 4;
        md.leave_viewed_match();
        EXPECT_EQ(e.engine, nullptr);
        EXPECT_EQ(e.view->watching_count, 0);
        EXPECT_EQ(e.view->watching[4], 0);
        EXPECT_EQ(e.view->ready[4], 0);
        EXPECT_EQ(md.played_count, played + 1);
        ASSERT_NE(e.stats, nullptr);
        if (c.abandoned) EXPECT_EQ(e.copy.home_goals, 253);
        else EXPECT_LT(e.copy.home_goals, 253);
        EXPECT_EQ(e.stats->i32(0), f.home_id);
        EXPECT_TRUE(MATCH_STATS::check_match_id(e.copy.aux_id, f.home_id, f.away_id, 2000,
                                                static_cast<int16_t>(e.copy.day)));
        match_day = nullptr;
    }
}

TEST_F(MatchViewTest, AMatchLeftOnOneDisplayGoesOnForTheOtherAndNotForAManagerOfTheSameDisplay) {
    const FIXTURE& f = fixtures[5];
    qx3_staff* home = human_runs(0, f.home, 0);
    qx3_staff* guest = human_watches(3, 0);  // shares display 0
    qx3_staff* far = human_watches(4, 6);
    insert_all();
    MATCH_DAY md(&day, 1);
    match_day = &md;
    MATCH_DAY_ENTRY& e = entry_of(md, f);
    prepare_shown(md, e, {home, guest, far});
    EXPECT_EQ(e.view->watching_count, 2);  // displays 0 and 6
    screen->display = 0;
    EXPECT_FALSE(md.start_viewed_match(&e));
    screen->display = 6;
    ASSERT_TRUE(md.start_viewed_match(&e));
    // His guest still watches on display 0: nothing changes.
    screen->display = 0;
    md.leave_viewed_match();
    EXPECT_EQ(e.view->watching[0], 1);
    EXPECT_EQ(e.view->watching_count, 2);
    // Without the guest, display 0 leaves; display 6 follows it on.
    e.view->noted[3] = nullptr;
    md.leave_viewed_match();
    EXPECT_EQ(e.view->watching[0], 0);
    EXPECT_EQ(e.view->ready[0], 0);
    EXPECT_EQ(e.view->watching_count, 1);
    EXPECT_EQ(e.view->ready_count, 1);
    ASSERT_NE(e.engine, nullptr);
    EXPECT_EQ(e.last_result, 255);
    // Display 6 alone now sees every state at once.
    bool shown = false;
    for (int turn = 0; turn < 50 && !shown; ++turn) {
        screen->now += 1000;
        shown = step_on(md, &e, 6);
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(e.view->acknowledged_count, 1);
    screen->now += 1000;
    for (int turn = 0; turn < 50 && !step_on(md, &e, 6); ++turn) screen->now += 1000;
    EXPECT_EQ(e.view->acknowledged[6], 1);
    match_day = nullptr;
}

TEST_F(MatchViewTest, APausedDisplayHoldsTheMatchAndTheBackgroundMatchMovesMeanwhile) {
    const FIXTURE& f = fixtures[6];
    qx3_staff* m = human_runs(0, f.home, 2);
    insert_all();
    background_option = 2;  // every call
    MATCH_DAY md(&day, 1);
    match_day = &md;
    MATCH_DAY_ENTRY& e = entry_of(md, f);
    prepare_shown(md, e, {m});
    ASSERT_TRUE(md.start_next_background_match());
    MATCH_DAY_ENTRY& background = md.entries[static_cast<size_t>(md.background_index)];
    ASSERT_NE(background.engine, nullptr);
    screen->display = 2;
    ASSERT_TRUE(md.start_viewed_match(&e));
    md.pause_viewed_match(&e, 1);
    md.pause_viewed_match(&e, 1);  // once per display
    EXPECT_EQ(e.view->paused_count, 1);
    const int16_t background_clock = background.engine->clock;
    for (int turn = 0; turn < 30; ++turn) {
        screen->now += 1000;
        EXPECT_FALSE(step_on(md, &e, 2));
    }
    EXPECT_EQ(e.engine->clock, 0);
    EXPECT_GT(background.engine->clock, background_clock);
    md.pause_viewed_match(&e, 0);
    EXPECT_EQ(e.view->paused_count, 0);
    for (int turn = 0; turn < 200 && e.engine->clock == 0; ++turn) {
        screen->now += 1000;
        step_on(md, &e, 2);
    }
    EXPECT_GT(e.engine->clock, 0);
    match_day = nullptr;
}

// Every engine step passes through the stoppage-foul or the advantage check.
int engine_checks = 0;
void counted_stoppage_fouls(QX3_MATCH_ENGINE* engine, MATCH_PLAYER* p) {
    ++engine_checks;
    match_step_play_defaults.handle_stoppage_fouls(engine, p);
}
bool counted_advantage(QX3_MATCH_ENGINE* engine) {
    ++engine_checks;
    return match_step_play_defaults.check_advantage(engine);
}

TEST_F(MatchViewTest, TheBackgroundMatchAdvancesByTheOptionsRhythm) {
    insert_all();
    struct RESTORE {
        MATCH_STEP_PLAY saved = match_step_play;
        ~RESTORE() { match_step_play = saved; }
    } restore;
    match_step_play.handle_stoppage_fouls = counted_stoppage_fouls;
    match_step_play.check_advantage = counted_advantage;
    struct CASE {
        const char* name;
        int option;
        int every;
    };
    const CASE cases[] = {{"Normal", 0, 3}, {"Off", 1, 6}, {"High", 2, 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        background_option = c.option;
        MATCH_DAY md(&day, 1);
        ASSERT_TRUE(md.start_next_background_match());
        ASSERT_GE(md.background_index, 0);
        MATCH_DAY_ENTRY& e = md.entries[static_cast<size_t>(md.background_index)];
        ASSERT_NE(e.engine, nullptr);
        ASSERT_EQ(e.engine->quick_result, 0);  // England's leagues are played in full
        e.engine->abandon_minute = 255;
        // Across the counter's wraps: a step exactly every `every` calls.
        std::vector<int> stepped;
        for (int call = 1; call <= 330; ++call) {
            engine_checks = 0;
            ASSERT_FALSE(md.step_background_match(false));
            if (engine_checks > 0) stepped.push_back(call);
        }
        ASSERT_EQ(stepped.size(), static_cast<size_t>(330 / c.every));
        for (size_t k = 0; k < stepped.size(); ++k) EXPECT_EQ(stepped[k], static_cast<int>(k + 1) * c.every);
        EXPECT_GT(e.engine->clock, 330 / c.every / 2);
        // To the end at once, stored.
        EXPECT_TRUE(md.step_background_match(true));
        EXPECT_EQ(e.engine, nullptr);
        EXPECT_EQ(md.played_count, 1);
        EXPECT_NE(e.copy.home_goals, 255);
        EXPECT_NE(e.copy.aux_id, -1);
    }
}

TEST_F(MatchViewTest, BackgroundMatchesComeFromTheHumansCompetitionFirstThenFromTheRest) {
    match_engine_enabled = 0;
    game_in_progress = 0;  // quick results
    const FIXTURE& f = fixtures[7];
    human_runs(0, f.home, 0);
    insert_all();
    MATCH_DAY md(&day, 1);
    MATCH_DAY_ENTRY& own = entry_of(md, f);
    const int32_t human_group = own.comp_group;
    ASSERT_TRUE(md.comp_groups[static_cast<size_t>(human_group)].human);
    size_t in_group = 0;
    for (const MATCH_DAY_ENTRY& e : md.entries) in_group += e.comp_group == human_group;
    ASSERT_GT(in_group, 1u);
    ASSERT_LT(in_group, md.entries.size());

    std::vector<int32_t> order;
    for (size_t n = 0; n <= md.entries.size() && md.start_next_background_match(); ++n) {
        order.push_back(md.background_index);
        // A second start while one is running is refused.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(md.start_next_background_match());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(md.step_background_match(true));
    }
    EXPECT_EQ(md.background_index, -2);
    EXPECT_FALSE(md.start_next_background_match());
    // Every match but the human's, the human's competition first.
    ASSERT_EQ(order.size(), md.entries.size() - 1);
    for (size_t k = 0; k < order.size(); ++k) {
        const MATCH_DAY_ENTRY& e = md.entries[static_cast<size_t>(order[k])];
        EXPECT_NE(&e, &own);
        EXPECT_EQ(e.comp_group == human_group, k + 1 < in_group) << k;
    }
    EXPECT_EQ(md.played_count, static_cast<int>(order.size()));
    EXPECT_EQ(own.copy.home_goals, 255);
}

// ---- A match shown on this PC and on a client PC over loopback ----

enum : int { CLIENT_DONE = 0, CLIENT_NO_LINK = 30, CLIENT_NO_JOIN = 31, CLIENT_NO_MATCH_SCREEN = 32 };

// The client PC: joins, shows the host's screens until the host closes its
// display, and tells by its exit code whether it was shown the match: its
// commentary line, and the heading with the home side first.
SCREEN_MANAGER* client_manager = nullptr;
int commentary_lines_seen = 0;
std::string last_commentary;

// The client's loop looks at its clock after every message from the host.
int32_t client_clock() {
    DISPLAY& d = client_manager->remote_display_list;
    if (d.item_count >= 2 && d.items[0].given_text()) {
        const std::string text = d.items[0].given_text();
        if (!text.empty() && text != last_commentary) ++commentary_lines_seen;
        last_commentary = text;
    }
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
}

int client_pc(uint16_t port, const std::string& heading) {
    alarm(120);  // a last stop, should the process hang
    SCREEN_MANAGER client;
    client_manager = &client;
    client.clock_seconds = client_clock;
    if (!client.start_network(nullptr, nullptr, port)) return CLIENT_NO_LINK;
    if (!client.network->open_game(1, "127.0.0.1")) return CLIENT_NO_JOIN;
    allocate_sent_screens(1);
    client.run_client();
    DISPLAY& d = client.remote_display_list;
    if (d.item_count < 2 || commentary_lines_seen < 1) return CLIENT_NO_MATCH_SCREEN;
    const char* score = d.items[1].given_text();
    if (!score || std::strncmp(score, heading.c_str(), heading.size()) != 0) return CLIENT_NO_MATCH_SCREEN;
    return CLIENT_DONE;
}

struct LIVE_WATCH {
    MATCH_DAY* day = nullptr;
    int32_t home_id = 0;
    bool both_ready = false;
    bool both_saw_end = false;
    int states_seen_by_both = 0;
    int last_count = 0;
    std::chrono::steady_clock::time_point until;
};
LIVE_WATCH* live = nullptr;

// After each event of the screen loop: what the shown match's view holds.
void watch_live_match() {
    SCREEN_MANAGER& sm = screen_manager();
    if (std::chrono::steady_clock::now() > live->until) {
        for (int s = 0; s < DISPLAY_SLOTS; ++s)
            for (int v = 0; v < sm.view_count[s]; ++v) sm.slots[s].views[v].continued = sm.slots[s].views[v].passive = 1;
        return;
    }
    for (const MATCH_DAY_ENTRY& e : live->day->entries) {
        if (e.copy.home_id != live->home_id || !e.view) continue;
        const MATCH_VIEW& v = *e.view;
        if (v.ready[0] && v.ready[1] && v.ready_count == 2) live->both_ready = true;
        // Each state is seen by the display that made it, then by the other.
        if (v.view_state && v.acknowledged_count == 2 && live->last_count != 2) ++live->states_seen_by_both;
        live->last_count = v.acknowledged_count;
        if ((v.view_state & VIEW_MATCH_OVER) && v.acknowledged[0] && v.acknowledged[1]) live->both_saw_end = true;
    }
}

TEST_F(MatchViewTest, AMatchShownHereAndOnAClientPcReachesTheEndSeenByBoth) {
    open_test_display();
    set_event_screen(nullptr);  // the screen manager's displays and clock
    match_view_services = match_view_services_defaults;
    net_test::use_loopback_only();
    const FIXTURE& f = fixtures[7];
    const std::string heading = f.home->name;
    const uint16_t port = net_test::free_port();

    SCREEN_MANAGER host;
    ASSERT_EQ(host.start_network(nullptr, nullptr, port), 1);
    ASSERT_EQ(host.network->open_game(0, "Live match"), 1);
    host.hosting = 1;
    allocate_sent_screens(16);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stderr)) _exit(CLIENT_NO_LINK);
        _exit(client_pc(port, heading));
    }
    auto body = std::make_unique<uint8_t[]>(net_message_capacity);
    const bool joined = net_test::wait_for([&] {
        int32_t from = 0;
        host.network->poll(body.get(), &from);
        return host.count_views() == 2;
    }, 10000);

    LIVE_WATCH watch;
    if (joined) {
        // This PC's manager runs the home side, the client's the away side.
        qx3_staff* own = human_runs(0, f.home, -1);
        qx3_staff* other = human_runs(1, f.away, -1);
        host.slots[0].views[0].manager = own;
        host.slots[1].views[0].manager = other;
        ASSERT_EQ(host.find_manager_display(other), 1);
        commentary_speed = 20;
        match_neighbours.open_club_screen_for_manager = [](qx3_staff* m, qx3_club*, int) {
            open_live_match_screen(m, -1);
        };
        match_day_services.monitor_screens = [] { screen_manager().monitor(); };
        insert_all();
        MATCH_DAY md(&day, 1);
        match_day = &md;
        watch.day = &md;
        watch.home_id = f.home_id;
        watch.until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        live = &watch;
        host.per_event_callback = watch_live_match;
        EXPECT_EQ(md.play(), 1);
        host.per_event_callback = nullptr;
        live = nullptr;
        EXPECT_LT(std::chrono::steady_clock::now(), watch.until) << "the screens were stopped";
        EXPECT_EQ(md.played_count, 20);
        const MATCH_DAY_ENTRY& e = entry_of(md, f);
        ASSERT_NE(e.record, nullptr);
        EXPECT_NE(e.record->home_goals, 255);
        EXPECT_TRUE(MATCH_STATS::check_match_id(e.record->aux_id, f.home_id, f.away_id, 2000,
                                                static_cast<int16_t>(e.record->day)));
        match_day = nullptr;
        host.close_network_game();
    }
    int status = -1;
    const bool ended = net_test::wait_for([&] {
        int32_t from = 0;
        if (host.network) host.network->poll(body.get(), &from);
        return waitpid(child, &status, WNOHANG) == child;
    }, 15000);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    host.stop_network();
    free_sent_screens();
    ASSERT_TRUE(joined);
    EXPECT_TRUE(watch.both_ready);
    EXPECT_GT(watch.states_seen_by_both, 90);
    EXPECT_TRUE(watch.both_saw_end);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), CLIENT_DONE);
}

}  // namespace
