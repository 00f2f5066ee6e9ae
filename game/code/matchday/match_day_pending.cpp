// What the match day calls outside itself: the weather's call-offs and the
// progress and date lines on the screen manager's status line, and the least
// behaviour of the match screens and viewing options that are not built yet
// (nobody watches, nothing is shown, no input arrives).
#include "auto_setup.h"
#include "db_records.h"
#include "fixture.h"
#include "match_day.h"
#include "match_eng.h"
#include "scrman.h"
#include "match_screen_services.h"
#include "weather.h"

namespace {
uint8_t weather_call_off(const FIXTURE* f) { return game_weather ? game_weather->check_fixture_called_off(f) : 0; }
void nothing_to_clear() {}
bool not_watched(const FIXTURE*) { return false; }
bool not_watching(const qx3_staff*, const FIXTURE*) { return false; }
int16_t default_speed(const qx3_staff*) { return 125; }
void keep_speed(const qx3_staff*, int16_t) {}
// The manager's menu bar record takes the shown fixture and his side in it.
void note_on_menubar(const qx3_staff* manager, MATCH_DAY_ENTRY* entry, qx3_club* club) {
    if (MENUBAR_RECORD* record = get_menubar_record(manager)) {
        record->shown_match = entry;
        record->own_club = entry ? club : nullptr;
    }
}
// The screen loop runs while any view takes part: a manager's view, which
// his match day opens screens on, or one that shows a screen. A display
// whose view has neither gets no match day screen, and nothing waits on it.
void run_screens() {
    if (screen_manager().count_views_in_play() > 0) screen_manager().monitor();
}
// A progress line on one display, or on every display with -1.
void progress_line(int display, const char* text) { screen_manager().show_progress(text, -1, 0, display); }
// The game date in its long form, back on the status line of every display.
void game_date_line(const DATE& date, int slot) {
    char text[1000];
    if (!date.format_long(text, sizeof text, slot)) text[0] = 0;
    screen_manager().show_progress(text, -1, 0, -1);
}
void no_background(MATCH_DAY*) {}
bool no_input() { return false; }
}  // namespace

const MATCH_DAY_SERVICES match_day_services_defaults = {
    weather_call_off, nothing_to_clear, not_watched, not_watching, default_speed, keep_speed, note_on_menubar,
    run_screens,       progress_line,    game_date_line,     no_background, no_background, no_input,
};
MATCH_DAY_SERVICES match_day_services = match_day_services_defaults;
