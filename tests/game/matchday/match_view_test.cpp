// Live viewing of a shown match and the background match, on the mini
// world's English fixtures: the order of the progress indexes, two displays
// that start a match together and see every state, the fastest commentary
// in the match view, a match left by its watcher, the thinning of the
// background match, and a match shown in the match view here and on a
// client PC.
#include "match_day_fixture.h"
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
#include "match_day_link.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_events.h"
#include "match_services.h"
#include "match_stats.h"
#include "match_screens.h"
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
#include <functional>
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

class MatchViewTest : public MatchDayWorldTest {
protected:
    std::vector<FIXTURE> fixtures;
    TestScreen test_screen;

    void SetUp() override {
        MatchDayWorldTest::SetUp();
        if (IsSkipped()) return;
        match_day_services.get_commentary_speed = [](const qx3_staff*) { return commentary_speed; };
        commentary_speed = 125;
        screen = &test_screen;
        set_event_screen(&test_screen);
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
        // Twenty league fixtures of the English divisions on one afternoon.
        fixtures = afternoon_fixtures(20);
        ASSERT_EQ(fixtures.size(), 20u);
    }
    void TearDown() override {
        set_event_screen(nullptr);
        screen = nullptr;
        MatchDayWorldTest::TearDown();
    }
    void insert_all() {
        for (const FIXTURE& f : fixtures) ASSERT_EQ(fix_man->insert_fixture(f), 1);
    }
    // Human manager `slot` runs the club and is shown on `display`.
    qx3_staff* human_runs(int slot, qx3_club* club, int display) {
        qx3_staff* m = make_human(slot, club);
        manager_display[slot] = display;
        // On holiday his side is picked for him (no tactics slots exist
        // yet), and his match is still shown.
        humans.set_on_holiday(m, 1);
        return m;
    }
    // A human manager who only follows the match on the display.
    qx3_staff* human_watches(int slot, int display) {
        qx3_staff* m = make_human(slot, nullptr);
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
        // At speed 20 the match plays through in the match view on a clock
        // that stands still, its commentary written on the view's line.
        commentary_speed = 20;
        humans.set_commentary_speed(20, m);
        manager = std::make_unique<SCREEN_MANAGER>();
        set_event_screen(&test_screen);
        show_on_display(m, 0);
        MATCH_DAY md(&day, 1);
        match_day = &md;
        MATCH_DAY_ENTRY& e = entry_of(md, f);
        prepare_shown(md, e, {m});
        get_menubar_record(m)->shown_match = &e;
        get_menubar_record(m)->own_club = f.home;
        screen->now = 1000;
        screen->display = 0;
        manager->current_slot = 0;
        open_match_view_screen(m, &e);
        ASSERT_NE(e.engine, nullptr);
        ASSERT_NE(e.engine->event_handler, nullptr);
        EXPECT_EQ(param(0, match_page::CONTROL_STATE), MATCH_VIEW_KICK_OFF);
        build(0);
        EXPECT_EQ(e.engine->event_handler->commentary_speed, 20);
        EXPECT_EQ(e.engine->event_handler->show_mode, 3);
        // On holiday he kicks off, re-starts and continues without input.
        int32_t code = 0;
        for (int turn = 0; turn < 200000 && code != ANSWER_CLOSE_MAIN; ++turn) {
            code = answer(0, -1);
            if (code == ANSWER_REBUILD) build(0);
        }
        EXPECT_EQ(code, ANSWER_CLOSE_MAIN);
        EXPECT_TRUE(e.last_result == 2 || e.last_result == 8);
        EXPECT_EQ(param(0, match_page::CONTROL_STATE), MATCH_VIEW_FINISHED);
        EXPECT_EQ(screen->now, 1000u);
        EXPECT_GT(screen->texts_set, 0);
        match_day = nullptr;
        manager.reset();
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

// With no display showing a match (every manager on Latest Scores or
// elsewhere), the screen loop's per-event callback is all that moves the
// slot's background matches on: one match is played out and the next one
// started and played. Without a match day the callback does nothing.
TEST_F(MatchViewTest, TheIdleHookPlaysTheBackgroundMatchesWhileNoDisplayShowsAMatch) {
    insert_all();
    background_option = 2;  // "High": every call steps
    {
        MATCH_DAY md(&day, 1);
        EXPECT_EQ(live_match_day(), &md);
        ASSERT_TRUE(md.start_next_background_match());
        const int32_t first = md.background_index;
        ASSERT_GE(first, 0);
        for (int call = 0; call < 200000 && md.played_count < 2; ++call) advance_match_day_callback();
        EXPECT_EQ(md.played_count, 2);
        EXPECT_NE(md.entries[static_cast<size_t>(first)].copy.home_goals, 255);
        EXPECT_EQ(md.entries[static_cast<size_t>(first)].engine, nullptr);
        EXPECT_GT(md.background_index, first);
    }
    EXPECT_EQ(live_match_day(), nullptr);
    advance_match_day_callback();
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

enum : int {
    CLIENT_DONE = 0,
    CLIENT_NO_LINK = 30,
    CLIENT_NO_JOIN = 31,
    CLIENT_NO_MATCH_SCREEN = 32,
    CLIENT_NO_LATEST_SCORES = 33,
};

// The client PC: joins, shows the host's screens until the host closes its
// display, and tells by its exit code whether it was shown the match view:
// the overview's commentary box with its lines, and the home side's banner.
SCREEN_MANAGER* client_manager = nullptr;
int commentary_lines_seen = 0;
std::string last_commentary;
std::string home_banner;
bool home_banner_seen = false;
// For a client without a match of his own: the Latest Scores screen's title
// and a club of another fixture of the slot in its rows.
std::string other_club_row;
bool latest_scores_title_seen = false;
bool other_club_seen = false;

// The client's loop looks at its clock after every message from the host.
int32_t client_clock() {
    DISPLAY& d = client_manager->remote_display_list;
    for (int16_t i = 0; i < d.item_count; ++i) {
        const GUIO& g = d.items[i];
        const char* given = g.given_text();
        if (!given) continue;
        const std::string text = given;
        if (g.own_x0 == 140 && g.own_x1 == 750 && g.own_y1 - g.own_y0 == 70) {
            if (!text.empty() && text != last_commentary) ++commentary_lines_seen;
            last_commentary = text;
        }
        if (g.own_x0 == 100 && g.own_y0 == 10 && g.own_x1 == 444 && text == home_banner) home_banner_seen = true;
        if (g.own_x0 == 100 && g.own_y0 == 10 && g.own_x1 == 790 && text == "Latest Scores")
            latest_scores_title_seen = true;
        if (!other_club_row.empty() && text == other_club_row) other_club_seen = true;
    }
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
}

// other_club: empty for a client shown the match, else the club whose row
// the client's Latest Scores screen must show.
int client_pc(uint16_t port, const std::string& home, const std::string& other_club = "") {
    alarm(120);  // a last stop, should the process hang
    SCREEN_MANAGER client;
    client_manager = &client;
    client.clock_seconds = client_clock;
    home_banner = "  " + home;
    other_club_row = other_club.empty() ? "" : "  " + other_club;
    if (!client.start_network(nullptr, nullptr, port)) return CLIENT_NO_LINK;
    if (!client.network->open_game(1, "127.0.0.1")) return CLIENT_NO_JOIN;
    allocate_sent_screens(1);
    client.run_client();
    if (!other_club.empty()) return latest_scores_title_seen && other_club_seen ? CLIENT_DONE : CLIENT_NO_LATEST_SCORES;
    if (commentary_lines_seen < 1 || !home_banner_seen) return CLIENT_NO_MATCH_SCREEN;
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

// This PC as the host of a network game over loopback, and a client PC (a
// child process) that joins it as the second display.
struct LOOPBACK_GAME {
    SCREEN_MANAGER host;
    pid_t child = -1;
    bool joined = false;
    bool ended = false;
    int status = -1;
    std::unique_ptr<uint8_t[]> body = std::make_unique<uint8_t[]>(net_message_capacity);

    // Opens the game, starts the client (its exit code is the client's
    // verdict) and waits for it to join. False when the host cannot start.
    bool start(const char* name, const std::function<int(uint16_t)>& client) {
        net_test::use_loopback_only();
        const uint16_t port = net_test::free_port();
        if (host.start_network(nullptr, nullptr, port) != 1 || host.network->open_game(0, name) != 1) return false;
        host.hosting = 1;
        allocate_sent_screens(16);
        std::fflush(nullptr);
        child = fork();
        if (child < 0) return false;
        if (child == 0) {
            if (!std::freopen("/dev/null", "w", stderr)) _exit(CLIENT_NO_LINK);
            _exit(client(port));
        }
        joined = net_test::wait_for([&] {
            int32_t from = 0;
            host.network->poll(body.get(), &from);
            return host.count_views() == 2;
        }, 10000);
        return true;
    }
    // Closes the game and waits for the client to end (killed after 15 s).
    void finish() {
        if (host.network) host.close_network_game();
        if (child > 0) {
            ended = net_test::wait_for([&] {
                int32_t from = 0;
                if (host.network) host.network->poll(body.get(), &from);
                return waitpid(child, &status, WNOHANG) == child;
            }, 15000);
            if (!ended) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
            }
        }
        host.stop_network();
        free_sent_screens();
    }
};

// Plays the match day with its screens, `callback` after each event of the
// screen loop; each side's manager joins his match on the watch screen,
// which opens the match view on his display.
void play_with_screens(MATCH_DAY& md, LIVE_WATCH& watch, SCREEN_MANAGER& host, int32_t home_id, void (*callback)()) {
    match_neighbours.open_club_screen_for_manager = [](qx3_staff* m, qx3_club*, int) { open_watch_match_screen(m); };
    match_day_services.monitor_screens = [] { screen_manager().monitor(); };
    match_day = &md;
    watch.day = &md;
    watch.home_id = home_id;
    watch.until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    live = &watch;
    host.per_event_callback = callback;
    EXPECT_EQ(md.play(), 1);
    host.per_event_callback = nullptr;
    live = nullptr;
    match_day = nullptr;
    EXPECT_LT(std::chrono::steady_clock::now(), watch.until) << "the screens were stopped";
    EXPECT_EQ(md.played_count, 20);
}

TEST_F(MatchViewTest, AMatchShownHereAndOnAClientPcReachesTheEndSeenByBoth) {
    open_test_display();
    set_event_screen(nullptr);  // the screen manager's displays and clock
    match_view_services = match_view_services_defaults;
    const FIXTURE& f = fixtures[7];
    const std::string heading = f.home->name;
    LOOPBACK_GAME game;
    ASSERT_TRUE(game.start("Live match", [&](uint16_t port) { return client_pc(port, heading); }));
    LIVE_WATCH watch;
    if (game.joined) {
        // This PC's manager runs the home side, the client's the away side.
        qx3_staff* own = human_runs(0, f.home, -1);
        qx3_staff* other = human_runs(1, f.away, -1);
        game.host.slots[0].views[0].manager = own;
        game.host.slots[1].views[0].manager = other;
        EXPECT_EQ(game.host.find_manager_display(other), 1);
        commentary_speed = 20;
        humans.set_commentary_speed(20, own);
        humans.set_commentary_speed(20, other);
        insert_all();
        MATCH_DAY md(&day, 1);
        play_with_screens(md, watch, game.host, f.home_id, watch_live_match);
        const MATCH_DAY_ENTRY& e = entry_of(md, f);
        EXPECT_NE(e.record, nullptr);
        if (e.record) {
            EXPECT_NE(e.record->home_goals, 255);
            EXPECT_TRUE(MATCH_STATS::check_match_id(e.record->aux_id, f.home_id, f.away_id, 2000,
                                                    static_cast<int16_t>(e.record->day)));
        }
    }
    game.finish();
    ASSERT_TRUE(game.joined);
    EXPECT_TRUE(watch.both_ready);
    EXPECT_GT(watch.states_seen_by_both, 90);
    EXPECT_TRUE(watch.both_saw_end);
    ASSERT_TRUE(game.ended);
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), CLIENT_DONE);
}

// The match day on this PC with a client PC over loopback: this PC's
// manager watches his match; the client's manager has no match in the
// slot, so his display follows the slot's other fixtures on the Latest
// Scores screen until the match day ends.
void end_screens_after_the_match() {
    SCREEN_MANAGER& sm = screen_manager();
    bool over = std::chrono::steady_clock::now() > live->until;
    for (const MATCH_DAY_ENTRY& e : live->day->entries)
        if (e.copy.home_id == live->home_id && e.view && (e.view->view_state & VIEW_MATCH_OVER)) over = true;
    if (!over) return;
    for (int s = 0; s < DISPLAY_SLOTS; ++s)
        for (int v = 0; v < sm.view_count[s]; ++v) sm.slots[s].views[v].continued = sm.slots[s].views[v].passive = 1;
}

TEST_F(MatchViewTest, AClientDisplayWithoutAMatchInTheSlotIsShownTheLatestScores) {
    open_test_display();
    set_event_screen(nullptr);
    match_view_services = match_view_services_defaults;
    const FIXTURE& f = fixtures[7];
    const FIXTURE* other = nullptr;
    for (const FIXTURE& g : fixtures)
        if (!other && g.comp_id == f.comp_id && g.home_id != f.home_id) other = &g;
    ASSERT_NE(other, nullptr);
    const std::string other_club = other->home->name;
    LOOPBACK_GAME game;
    ASSERT_TRUE(game.start("Latest scores", [&](uint16_t port) { return client_pc(port, "", other_club); }));
    LIVE_WATCH watch;
    if (game.joined) {
        qx3_staff* own = human_runs(0, f.home, -1);
        qx3_staff* follower = human_watches(1, -1);
        game.host.slots[0].views[0].manager = own;
        game.host.slots[1].views[0].manager = follower;
        commentary_speed = 20;
        humans.set_commentary_speed(20, own);
        install_match_screens();
        insert_all();
        MATCH_DAY md(&day, 1);
        play_with_screens(md, watch, game.host, f.home_id, end_screens_after_the_match);
    }
    game.finish();
    ASSERT_TRUE(game.joined);
    ASSERT_TRUE(game.ended);
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), CLIENT_DONE);
}

}  // namespace
