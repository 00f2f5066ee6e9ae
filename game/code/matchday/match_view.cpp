#include "match_view.h"

#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "game_config.h"
#include "graphics.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_services.h"
#include "match_stats.h"
#include "scrman.h"

#include <cstdio>
#include <new>

namespace {
void report(int line) { report_failure("match_view.cpp", line); }

namespace L = match_stats_layout;

constexpr uint8_t GOALS_NOT_PLAYED_MARK = 255;
// The wait after a new minute shrinks with the steps already played in it.
constexpr int32_t MINUTE_PAUSE_MS = 550;
constexpr int32_t MINUTE_PAUSE_PER_SUBSTEP_MS = 50;
// At this commentary speed nothing waits.
constexpr uint8_t FASTEST_COMMENTARY = 20;
// The background call counter runs 0..101: a multiple of six, so that the
// thinning keeps its rhythm across the wrap.
constexpr uint8_t BACKGROUND_COUNTER_LAST = 101;
// Bound on the calls that play a match to its end (run(-1) ends a period
// per call).
constexpr int RUN_TO_END_CALLS = 100000;

bool is_over(uint8_t result) { return result == 2 || result == 8; }

int default_current_display() { return event_screen()->current_display(); }
uint32_t default_clock_ticks() { return event_screen()->clock_ticks(); }
int default_find_manager_display(qx3_staff* m) { return screen_manager().find_manager_display(m); }
int default_display_managers(int display, qx3_staff** out) {
    int16_t count = 0;
    qx3_staff* managers[VIEWS_PER_SLOT] = {};
    screen_manager().get_display_managers(managers, &count, display);
    int n = 0;
    for (int i = 0; i < count && i < VIEWS_PER_SLOT && n < MATCH_VIEW_DISPLAYS; ++i) out[n++] = managers[i];
    return n;
}
int default_background_matches() {
    if (!game_config) return 0;
    if (game_config->has_option(OPT_BG_MATCHES_OFF)) return 1;
    if (game_config->has_option(OPT_BG_MATCHES_HIGH)) return 2;
    return 0;
}

bool every_watcher(const MATCH_VIEW& v, const int32_t* table) {
    for (int d = 0; d < MATCH_VIEW_DISPLAYS; ++d)
        if (v.watching[d] && !table[d]) return false;
    return true;
}

// Sets one display's flag in a table, keeping its count.
void set_flag(int32_t* table, uint8_t& count, int display, int32_t value) {
    if (!table[display] == !value) return;
    table[display] = value ? 1 : 0;
    if (value) ++count;
    else if (count > 0) --count;
}

// The acknowledgements start again with this display alone.
void acknowledge_alone(MATCH_VIEW& v, int display) {
    for (int32_t& a : v.acknowledged) a = 0;
    v.acknowledged[display] = 1;
    v.acknowledged_count = 1;
}

int current_display_checked() {
    const int d = match_view_services.current_display();
    if (d < 0 || d >= MATCH_VIEW_DISPLAYS) {
        report(__LINE__);
        return -1;
    }
    return d;
}
}  // namespace

const MATCH_VIEW_SERVICES match_view_services_defaults = {
    default_current_display,  default_clock_ticks,       default_find_manager_display,
    default_display_managers, default_background_matches,
};
MATCH_VIEW_SERVICES match_view_services = match_view_services_defaults;

uint8_t get_period_display_index(int16_t period_end, uint8_t flag) {
    uint8_t index;
    switch (period_end) {
    case 0: index = 4; break;
    case 1: index = 10; break;
    case 495: index = 0; break;
    case 990: index = 2; break;
    case 1155: index = 6; break;
    case 1320: index = 8; break;
    default:
        report(__LINE__);
        return 255;
    }
    return static_cast<uint8_t>(index + (flag == 1 ? 1 : 0));
}

// ---- The match day's notes of who follows a shown match ----

bool MATCH_DAY::make_view_record(MATCH_DAY_ENTRY& e) {
    if (e.view) return true;
    e.view = new (std::nothrow) MATCH_VIEW();
    if (!e.view) {
        report(__LINE__);
        return false;
    }
    return true;
}

void MATCH_DAY::note_match_viewer(MATCH_DAY_ENTRY& e, qx3_staff* manager, int manager_slot,
                                  bool display_table[MATCH_VIEW_DISPLAYS]) {
    if (!e.view || !manager || manager_slot < 0 || manager_slot >= MATCH_VIEW_DISPLAYS) return;
    MATCH_VIEW& v = *e.view;
    const int display = match_view_services.find_manager_display(manager);
    v.noted[manager_slot] = manager;
    if (display < 0 || display >= MATCH_VIEW_DISPLAYS) return;
    set_flag(v.watching, v.watching_count, display, 1);
    if (display_table) display_table[display] = true;
}

void MATCH_DAY::free_view_records() {
    for (MATCH_DAY_ENTRY& e : entries) {
        delete e.view;
        e.view = nullptr;
    }
}

// ---- A shown match ----

bool MATCH_DAY::start_viewed_match(MATCH_DAY_ENTRY* e) {
    if (!e || !e->view) {
        report(__LINE__);
        return false;
    }
    MATCH_VIEW& v = *e->view;
    // Started already (by the display that was ready last), or over.
    if (e->engine) return !is_over(e->last_result);
    if (v.finished || e->stats || e->copy.home_goals != GOALS_NOT_PLAYED_MARK) return false;
    const int d = current_display_checked();
    if (d < 0) return false;
    set_flag(v.ready, v.ready_count, d, 1);
    if (!every_watcher(v, v.ready)) return false;

    e->engine.reset(new (std::nothrow) QX3_MATCH_ENGINE());
    if (!e->engine) {
        report(__LINE__);
        return false;
    }
    if (e->engine->setup(&e->copy, 0, nullptr, 1) == 1) {
        if (MATCH_EVENT_HANDLER* h = e->engine->event_handler) {
            h->show_mode = 3;
            if (v.commentary_speed > 0) h->commentary_speed = static_cast<uint8_t>(v.commentary_speed);
        }
        e->stats.reset(new (std::nothrow) MATCH_STATS_RECORD());
        if (!e->stats) {
            report(__LINE__);
            return false;
        }
        MATCH_STATS::build_match_record(e->engine.get(), e->stats.get(), true);
        return true;
    }
    // The match cannot be played as shown: it is decided at once.
    play_entry_to_end(*e);
    v.finished = 1;
    return false;
}

bool MATCH_DAY::step_viewed_match(MATCH_DAY_ENTRY* e) {
    if (e) {
        if (!e->view) {
            report(__LINE__);
            return false;
        }
        MATCH_VIEW& v = *e->view;
        const int d = current_display_checked();
        if (d < 0) return false;
        const int32_t now = static_cast<int32_t>(match_view_services.clock_ticks());

        // 1. A state not yet seen by every watching display.
        if (v.view_state != 0 && !every_watcher(v, v.acknowledged)) {
            if (v.acknowledged[d]) return false;
            set_flag(v.acknowledged, v.acknowledged_count, d, 1);
            v.shown_at = now;
            return true;
        }
        QX3_MATCH_ENGINE* engine = e->engine.get();
        // Nothing more to show once every display has seen the end.
        if (!engine || (is_over(e->last_result) && (v.view_state & VIEW_MATCH_OVER))) return false;
        MATCH_EVENT_HANDLER* h = engine->event_handler;
        const bool fastest = h && h->commentary_speed == FASTEST_COMMENTARY;

        auto show_event = [&](MATCH_EVENT* next) {
            v.current_event = next;
            v.important_event = MATCH_EVENT_HANDLER::get_event_priority(next->event_id) == 2 ? 1 : 0;
            v.view_state = VIEW_EVENT;
            acknowledge_alone(v, d);
            v.pause_ms = 0;
            v.shown_at = now;
        };

        // 2. The next state, once the last one has been read.
        const bool event_read =
            !v.current_event || !h || fastest || h->is_ready_for_next_event(v.watching);
        const int64_t wait = fastest ? 0 : v.pause_ms;
        if (v.paused_count == 0 && event_read && static_cast<int64_t>(now) >= static_cast<int64_t>(v.shown_at) + wait) {
            if (v.current_event && h) {
                if (MATCH_EVENT* next = h->get_next_event(nullptr)) {
                    show_event(next);
                    return true;
                }
            }
            v.current_event = nullptr;
            if (v.step_next) {
                v.important_event = 0;
                e->last_result = engine->run(1);
                if (is_over(e->last_result)) ++played_count;
                if (h && h->has_pending) {
                    if (MATCH_EVENT* next = h->get_next_event(nullptr)) {
                        show_event(next);
                        v.step_next = 0;
                        return true;
                    }
                }
            }
            if (!e->stats) {
                e->stats.reset(new (std::nothrow) MATCH_STATS_RECORD());
                if (!e->stats) {
                    report(__LINE__);
                    return false;
                }
                MATCH_STATS::build_match_record(engine, e->stats.get(), true);
            }
            const MATCH_STATS_RECORD& shown = *e->stats;
            uint8_t state = 0;
            if (e->last_result == 2 || e->last_result == 8) {
                state |= VIEW_MATCH_OVER;
                v.pause_ms = 0;
            }
            if (e->last_result == 4) {
                state |= VIEW_PERIOD_ENDED;
                v.pause_ms = 0;
            }
            if (engine->side_stats[0].goals > shown.u8(L::side_block[0] + L::side::goals)) {
                state |= VIEW_HOME_SCORED;
                v.pause_ms = 0;
            }
            if (engine->side_stats[1].goals > shown.u8(L::side_block[1] + L::side::goals)) {
                state |= VIEW_AWAY_SCORED;
                v.pause_ms = 0;
            }
            if (v.important_event) {
                state |= VIEW_IMPORTANT_EVENT;
                v.pause_ms = 0;
            }
            if (engine->restart != 0) {
                state |= VIEW_RESTART;
                v.pause_ms = 0;
            }
            if (engine->clock / 11 > shown.i16(L::last_minute)) {
                state |= VIEW_NEW_MINUTE;
                v.pause_ms = MINUTE_PAUSE_MS - MINUTE_PAUSE_PER_SUBSTEP_MS * shown.i16(L::substep);
            }
            v.view_state = state;
            v.step_next = 1;
            if (state == 0) return false;
            acknowledge_alone(v, d);
            v.shown_at = now;
            MATCH_STATS::build_match_record(engine, e->stats.get(), true);
            // The screens follow the match that has got furthest.
            MATCH_DAY_ENTRY* f = featured_entry;
            if (f && f != e && f->stats) {
                const MATCH_STATS_RECORD& mine = *e->stats;
                const MATCH_STATS_RECORD& theirs = *f->stats;
                const bool not_further =
                    get_period_display_index(mine.i16(L::period_end), 1) <=
                        get_period_display_index(theirs.i16(L::period_end), 1) &&
                    mine.i16(L::last_minute) <= theirs.i16(L::last_minute);
                if (!not_further) featured_entry = e;
            }
            return true;
        }
    }
    // 3. Still waiting: the background match moves on meanwhile.
    if (step_background_match(false)) start_next_background_match();
    return false;
}

void MATCH_DAY::pause_viewed_match(MATCH_DAY_ENTRY* e, int paused) {
    if (!e || !e->view) {
        report(__LINE__);
        return;
    }
    const int d = current_display_checked();
    if (d < 0) return;
    set_flag(e->view->paused, e->view->paused_count, d, paused);
}

void MATCH_DAY::leave_viewed_match() {
    const int d = current_display_checked();
    if (d < 0) return;
    qx3_staff* on_display[MATCH_VIEW_DISPLAYS] = {};
    const int count = match_view_services.display_managers(d, on_display);
    qx3_staff* leaving = count > 0 ? on_display[0] : nullptr;
    if (!leaving) return;
    // The entry whose match he follows.
    MATCH_DAY_ENTRY* e = nullptr;
    int leaving_slot = -1;
    for (MATCH_DAY_ENTRY& x : entries) {
        if (!x.view) continue;
        for (int i = 0; i < MATCH_VIEW_DISPLAYS && leaving_slot < 0; ++i)
            if (x.view->noted[i] == leaving) leaving_slot = i;
        if (leaving_slot >= 0) {
            e = &x;
            break;
        }
    }
    if (!e) return;
    MATCH_VIEW& v = *e->view;
    bool followed_elsewhere = false;
    for (int i = 0; i < MATCH_VIEW_DISPLAYS; ++i) {
        qx3_staff* other = v.noted[i];
        if (!other || other == leaving || other->classification != 1) continue;
        // Another manager of this display still watches: nothing changes.
        if (match_view_services.find_manager_display(other) == d) return;
        followed_elsewhere = true;
    }
    v.noted[leaving_slot] = nullptr;
    set_flag(v.watching, v.watching_count, d, 0);
    set_flag(v.ready, v.ready_count, d, 0);
    set_flag(v.acknowledged, v.acknowledged_count, d, 0);
    set_flag(v.paused, v.paused_count, d, 0);
    if (followed_elsewhere) return;

    // Nobody follows it any more: it is played to its end at once and its
    // statistics kept, abandoned or not.
    if (e->copy.home_goals != GOALS_NOT_PLAYED_MARK && !e->engine) return;
    if (!e->engine) {
        e->engine.reset(new (std::nothrow) QX3_MATCH_ENGINE());
        if (!e->engine) {
            report(__LINE__);
            return;
        }
        e->engine->setup(&e->copy, 0, nullptr, 0);
    }
    play_entry_to_end(*e);
    v.current_event = nullptr;  // it lived in the engine's event handler
    v.finished = 1;
}

// ---- The background match ----

bool MATCH_DAY::start_next_background_match() {
    if (background_index == -2) return false;
    const int32_t n = static_cast<int32_t>(entries.size());
    if (background_index >= 0 && background_index < n && entries[static_cast<size_t>(background_index)].engine) {
        report(__LINE__);
        return false;
    }
    // Two passes at most: first the competitions that concern a human,
    // then every entry from the beginning.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t i = background_index + 1; i < n; ++i) {
            MATCH_DAY_ENTRY& e = entries[static_cast<size_t>(i)];
            if (background_pass == 1) {
                const bool human_group = e.comp_group >= 0 && e.comp_group < static_cast<int32_t>(comp_groups.size()) &&
                                         comp_groups[static_cast<size_t>(e.comp_group)].human;
                if (!human_group) continue;
            }
            if (e.copy.home_goals != GOALS_NOT_PLAYED_MARK || e.engine || e.human_involved) continue;
            if (is_side_human(e.copy, 0) || is_side_human(e.copy, 1)) continue;
            VIRTUAL_STAFF::prepare_fixture(&e.copy, -3);
            e.engine.reset(new (std::nothrow) QX3_MATCH_ENGINE());
            if (!e.engine) {
                report(__LINE__);
                VIRTUAL_STAFF::release_fixture_fillers(&e.copy);
                return false;
            }
            e.engine->setup(&e.copy, decide_quick_result(&e.copy), nullptr, 0);
            background_index = i;
            return true;
        }
        if (background_pass != 1) break;
        background_pass = 2;
        background_index = -1;
    }
    background_index = -2;
    return false;
}

bool MATCH_DAY::step_background_match(bool to_end) {
    background_calls = background_calls >= BACKGROUND_COUNTER_LAST ? 0 : static_cast<uint8_t>(background_calls + 1);
    if (!to_end) {
        const int option = match_view_services.background_matches();
        if (option == 0 && background_calls % 3 != 0) return false;
        if (option == 1 && background_calls % 6 != 0) return false;
    }
    if (background_index < 0 || background_index >= static_cast<int32_t>(entries.size())) return false;
    MATCH_DAY_ENTRY& e = entries[static_cast<size_t>(background_index)];
    if (!e.engine) return false;
    if (!to_end) {
        e.last_result = e.engine->run(1);
        if (!is_over(e.last_result)) return false;
        ++played_count;
    }
    // Plays on when needed, then stores the statistics and frees the engine.
    play_entry_to_end(e);
    return true;
}

