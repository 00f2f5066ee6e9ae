// The match day reaches the menu bar and the human managers' viewing
// options through its service table; the program's start-up puts them there.
#include "menubar.h"

#include "human_manager.h"
#include "match_day.h"

void bind_menubar_to_match_day() {
    MATCH_DAY_SERVICES& s = match_day_services;
    s.note_menubar_entry = note_menubar_entry;
    s.is_watching_fixture = [](const qx3_staff* manager, const FIXTURE* fixture) {
        return human_manager && manager && human_manager->is_watching_fixture(fixture, manager) != 0;
    };
    s.is_fixture_watched = [](const FIXTURE* fixture) {
        return human_manager && human_manager->is_fixture_watched(fixture) != 0;
    };
    s.clear_unwatchable_fixtures = [] {
        if (human_manager) human_manager->clear_unwatchable_fixtures();
    };
    s.get_commentary_speed = [](const qx3_staff* manager) -> int16_t {
        return human_manager && manager ? human_manager->get_commentary_speed(manager) : 125;
    };
    s.set_commentary_speed = [](const qx3_staff* manager, int16_t speed) {
        if (human_manager && manager) human_manager->set_commentary_speed(speed, manager);
    };
}
