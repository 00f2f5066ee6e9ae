#include "club_screens.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Setup_screens.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "match_screen_services.h"
#include "menubar.h"
#include "match_screens.h"
#include "scrman.h"

namespace {

constexpr int32_t COMMAND_TAKE_CONTROL = 100;

void draw_club_screen() {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    if (!d) return;
    qx3_club* club = sm.get_pointer_parameter<qx3_club>(0);
    char name[120] = {};
    if (club) get_club_name(club, 0, name, sizeof name, 3, 0);
    // The title brings the menu bar.
    add_setup_title(name);
    add_club_action_button(club);
    add_back_next_buttons(!sm.at_history_start(0), !sm.at_history_end());
}

int32_t handle_club_screen(int32_t event) {
    SCREEN_MANAGER& sm = screen_manager();
    if (event < 0) return handle_menubar_command(-1);
    const int32_t command = sm.get_item_command(static_cast<int16_t>(event));
    if (command == COMMAND_TAKE_CONTROL) {
        open_take_control_screen(sm.get_pointer_parameter<qx3_club>(0));
        return ANSWER_REDRAW;
    }
    const int32_t answer = handle_menubar_command(event);
    return answer ? answer : handle_link_item_command(event);
}

}  // namespace

void open_club_screen(qx3_club* club, int32_t, int32_t, int32_t, int32_t) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!sm.go_to_screen(draw_club_screen, handle_club_screen, 0)) return;
    sm.set_parameter(0, SCREEN_MANAGER::to_param(club));
}

int32_t open_club_screen_for_manager(qx3_staff* manager, int32_t, int32_t, int32_t, int32_t) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!manager || sm.find_manager_display(manager) < 0) return 0;
    qx3_club* club = manager->club_contracted ? manager->club_contracted : manager->nation_contracted;
    sm.go_to_screen_for_manager(manager, draw_club_screen, handle_club_screen, 0);
    sm.set_parameter_for_manager(manager, 0, SCREEN_MANAGER::to_param(club));
    return 1;
}

void add_club_action_button(qx3_club* club) {
    if (!club || !is_current_manager_being_created() || !is_club_active(club) ||
        is_team_human_controlled(club, 1, 1, nullptr, 0))
        return;
    DISPLAY* d = screen_manager().current_display();
    if (!d) return;
    char text[60];
    lang_sprintf(text, "Take Control");
    d->add_item(GUIO_CLICKABLE, 655, 145, 780, 165, 0, 0, 0x30, colour_grey, colour_grey, 12, 2, colour_text, text, 0,
                COMMAND_TAKE_CONTROL, 0, -1);
}

void open_comp_screen(qx3_club_comp*, int32_t, int32_t, int32_t) {}
void open_friendly_tournament_screen(qx3_club_comp*, int32_t) {}
void open_award_screen(int32_t) {}
void open_club_history_screen(qx3_club*, int32_t, int32_t) {}
void open_fifa_rankings_screen() {}
void open_uefa_coefficients_screen() {}
