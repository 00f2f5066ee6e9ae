#pragma once
// Live viewing of a shown match and the background match of a match day.
// A shown match starts once every display that follows it is ready, then
// moves one engine step at a time, paced by the clock so that each event's
// commentary can be read, and waits for every watching display to see each
// new state (goals, period ends, stops). Meanwhile one other match of the
// day at a time moves on as the background match, so that the latest-scores
// screens change. Every call is made for the current display (the screen
// manager's current slot, 0..15).
#include <cstdint>

struct MATCH_DAY_ENTRY;
struct MATCH_EVENT;
struct qx3_staff;
class MATCH_DAY;

constexpr int MATCH_VIEW_DISPLAYS = 16;

// Bits of a view's state: what is new to show.
enum : uint8_t {
    VIEW_HOME_SCORED = 1,
    VIEW_AWAY_SCORED = 2,
    VIEW_NEW_MINUTE = 4,
    VIEW_EVENT = 8,
    VIEW_IMPORTANT_EVENT = 16,
    VIEW_PERIOD_ENDED = 32,
    VIEW_MATCH_OVER = 64,
    VIEW_RESTART = 128,
};

// The view record of a shown match (owned by its fixture entry).
struct MATCH_VIEW {
    uint8_t view_state = 0;
    MATCH_EVENT* current_event = nullptr;  // the event handler's entry shown now
    int32_t watching[MATCH_VIEW_DISPLAYS] = {};
    int32_t ready[MATCH_VIEW_DISPLAYS] = {};
    int32_t acknowledged[MATCH_VIEW_DISPLAYS] = {};
    int32_t paused[MATCH_VIEW_DISPLAYS] = {};
    uint8_t watching_count = 0, ready_count = 0, acknowledged_count = 0, paused_count = 0;
    int32_t pause_ms = 0;       // wait before the next step, in clock ticks
    int32_t shown_at = 0;       // clock when the current state was shown
    int32_t step_next = 1;      // the next call runs an engine step
    int32_t important_event = 0;
    int32_t finished = 0;       // finished without being shown
    // The commentary speed the match day chose for those who follow the
    // match (0: the event handler's own); the engine's handler takes it.
    int16_t commentary_speed = 0;
    // The human managers the match day noted on this match, by manager
    // slot: who follows it.
    qx3_staff* noted[MATCH_VIEW_DISPLAYS] = {};
};

// The order of a match's progress by its period end: 0 -> 4, 1 -> 10,
// 495 -> 0, 990 -> 2, 1155 -> 6, 1320 -> 8, each plus 1 with flag 1; any
// other value is reported and gives 255.
uint8_t get_period_display_index(int16_t period_end, uint8_t flag);

// What live viewing needs of the screen manager, the clock and the game
// options; the game's own answer them unless a test stands in.
struct MATCH_VIEW_SERVICES {
    // The display on whose behalf the call is made (0..15).
    int (*current_display)();
    // Milliseconds of the run-time clock.
    uint32_t (*clock_ticks)();
    // The display that shows the manager, -1 when none.
    int (*find_manager_display)(qx3_staff* manager);
    // The managers using a display (at most 16 written); their number.
    int (*display_managers)(int display, qx3_staff** out);
    // The "Background Matches" option: 0 Normal, 1 Off, 2 High.
    int (*background_matches)();
};
extern MATCH_VIEW_SERVICES match_view_services;
extern const MATCH_VIEW_SERVICES match_view_services_defaults;

