// Least behaviour of what the match day calls and whose owners are not built
// yet: the screens, viewing options and live viewing (nobody watches, nothing
// is shown, no input arrives). Their owners replace these.
#include "auto_setup.h"
#include "db_records.h"
#include "fixture.h"
#include "match_day.h"
#include "match_eng.h"
#include "weather.h"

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
