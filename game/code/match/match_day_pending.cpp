// Least behaviour of what the match day and the simulated statistics call
// and whose owners are not built yet: the engine frame's set-up and match
// loop (a match ends at once with no goals), and the screens, viewing
// options and live viewing (nobody watches, nothing is shown, no input
// arrives). Their owners replace these.
#include "auto_setup.h"
#include "db_records.h"
#include "fixture.h"
#include "match_day.h"
#include "match_eng.h"
#include "weather.h"

uint8_t QX3_MATCH_ENGINE::setup(FIXTURE* f, uint8_t quick, MATCH_EVENT_HANDLER* handler, uint8_t is_live) {
    fixture = f;
    quick_result = (quick || !match_engine_enabled) ? 1 : 0;
    live = is_live;
    event_handler = handler;
    clock = 0;
    period_end = 495;
    for (SIDE_STATS& s : side_stats) s = SIDE_STATS{};
    if (f) {
        club_reputation[0] = f->home ? f->home->reputation : 0;
        club_reputation[1] = f->away ? f->away->reputation : 0;
    }
    setup_done = 1;
    return 1;
}

uint8_t QX3_MATCH_ENGINE::run(int8_t) {
    if (fixture) {
        fixture->home_goals = fixture->away_goals = 0;
        fixture->result_extra[0] = fixture->result_extra[1] = 0;
    }
    clock = 990;
    period_end = 0;
    return 2;
}

namespace {
uint8_t weather_call_off(const FIXTURE* f) { return game_weather ? game_weather->check_fixture_called_off(f) : 0; }
void nothing_to_clear() {}
bool not_watched(const FIXTURE*) { return false; }
bool not_watching(const qx3_staff*, const FIXTURE*) { return false; }
int16_t default_speed(const qx3_staff*) { return 125; }
void keep_speed(const qx3_staff*, int16_t) {}
void no_menubar_note(const qx3_staff*, MATCH_DAY_ENTRY*, qx3_club*) {}
void no_screens() {}
void no_progress(int, const char*) {}
void no_date(const DATE&, int) {}
void no_background(MATCH_DAY*) {}
bool no_input() { return false; }
}  // namespace

const MATCH_DAY_SERVICES match_day_services_defaults = {
    weather_call_off, nothing_to_clear, not_watched, not_watching, default_speed, keep_speed, no_menubar_note,
    no_screens,       no_progress,      no_date,     no_background, no_background, no_input,
};
MATCH_DAY_SERVICES match_day_services = match_day_services_defaults;
