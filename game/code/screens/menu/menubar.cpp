#include "menubar.h"

#include "club_screens.h"
#include "Clock.h"
#include "Database.h"
#include "game.h"
#include "Guio.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "Setup_screens.h"
#include "scrman.h"
#include "startup.h"
#include "utils.h"

#include <cstdio>
#include <cstring>

// The menu bar is not built in whole yet. Its stand-in draws the setup bar
// (the bar's mode 1: no game runs, or the screen serves no human manager)
// with the rows that need no screen still to be built: the version, back and
// forward, and "Add Manager"; the game bar of a human manager draws nothing
// yet. Of the commands it answers back (-2) and forward (-3), which every
// screen's Back and Next also send, "Add Manager" (1019), and, for a display
// without a manager on a running game, the continue 5 seconds after the
// last build. Of the links, a club or national side (2005) opens the club
// screen.

int64_t menubar_last_build_ms = 0;

namespace {

constexpr int32_t COMMAND_ADD_MANAGER = 1019;
constexpr int64_t AUTOMATIC_CONTINUE_MS = 5000;

bool game_exists() { return game_started || is_setup_game_ready(); }

// The setup bar: no game, no manager on the view, or not a human manager.
bool setup_bar_mode() {
    const qx3_staff* m = screen_manager().current_view().manager;
    if (!game_exists() || !m || !database.staff) return true;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i)
        if (get_human_manager_slot(i) == m) return false;
    return true;
}

bool add_manager_offered() {
    if (!game_exists() || !database.staff || !find_free_human_manager_slot() || is_current_manager_being_created())
        return false;
    return !human_manager || human_manager->not_playing_count() == 0;
}

}  // namespace

void build_menubar(int32_t) {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    menubar_last_build_ms = qxp::clock_ms();
    if (!d || !setup_bar_mode()) return;
    d->add_area(0, 0, 89, 599, 1, nullptr, 1, nullptr, BOX_FILL | 0x1, colour_navy, -1);
    const int16_t column = d->add_area(5, 10, 85, 590, 1, nullptr, 13, nullptr, 0x1, 0, -1);
    char text[100];
    lang_sprintf(text, "Version\n<%s - version>", get_version_text());
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0x1061, colour_navy, 0, 12, 1, colour_text, text, 0, 0, 0, column);
    static const uint8_t halves[2] = {1, 1};
    const int16_t arrows = d->add_area(5, 10, 85, 590, 2, halves, 13, nullptr, 0x1, 0, -1);
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 1, 0x1021, colour_navy, colour_navy, 12, 1, colour_yellow, "<<<", 0,
                ANSWER_BACK, 0, arrows);
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 1, 0x1021, colour_navy, colour_navy, 12, 1, colour_yellow, ">>>", 0,
                ANSWER_FORWARD, 0, arrows);
    lang_sprintf(text, "Add\nManager");
    if (add_manager_offered())
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 2, 0x1021, colour_navy, colour_navy, 12, 1, colour_text, text, 0,
                    COMMAND_ADD_MANAGER, 0, column);
    else
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 2, 0x1021, colour_navy, 0, 44, 1, colour_text, text, 0, 0, 0, column);
}

int32_t handle_menubar_command(int32_t command) {
    SCREEN_MANAGER& sm = screen_manager();
    if (command == ANSWER_BACK && !sm.at_history_start(0)) return ANSWER_BACK;
    if (command == ANSWER_FORWARD && !sm.at_history_end()) return ANSWER_FORWARD;
    if (command == COMMAND_ADD_MANAGER && add_manager_offered()) {
        if (sm.current_view().manager) {
            // The player-joined routine starts the adding on the new view.
            sm.add_manager_view(on_player_joined, on_player_left, nullptr);
            return ANSWER_REBUILD;
        }
        start_adding_human_manager();
        return ANSWER_REDRAW;
    }
    if (command == 0 && !sm.reentered) {
        // A display without a manager on a running game continues by
        // itself 5 seconds after the bar was last built; a held button
        // starts the wait again. In a network game only the host's own
        // screen does, and only beside other views.
        const MANAGER_VIEW& v = sm.current_view();
        const bool own_pace = !sm.network || (v.network_id == 0 && sm.count_views() > 1);
        if (game_started && !v.manager && !v.continued && own_pace) {
            const int64_t now = qxp::clock_ms();
            if (left_button_down) menubar_last_build_ms = now;
            else if (now - menubar_last_build_ms >= AUTOMATIC_CONTINUE_MS) return ANSWER_CONTINUE;
        }
    }
    return 0;
}

int32_t handle_link_item_command(int16_t item) {
    SCREEN_MANAGER& sm = screen_manager();
    if (item < 0) return 0;
    if (sm.get_item_command(item) != 2005) return 0;
    qx3_club* club = reinterpret_cast<qx3_club*>(static_cast<intptr_t>(sm.get_item_data(item)));
    if (!club) return 0;
    open_club_screen(club, 0, 0, 0, 0);
    return ANSWER_REDRAW;
}

int32_t message_screen_state = 0;
char last_message_label[100] = {};
char last_message_text[300] = {};

namespace {

enum : int { MSG_CAPTION = 0, MSG_LABEL = 1, MSG_TEXT = 2, MSG_STATE = 3 };
constexpr int32_t COMMAND_OK = 1;

void draw_message_screen() {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    if (!d) return;
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 0, 0, 0, 12, 7, colour_text, sm.get_text_parameter(MSG_CAPTION), 0,
                0, 0, -1);
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 0, 0, 0, 12, 6, colour_text, sm.get_text_parameter(MSG_LABEL), 0,
                0, 0, -1);
    add_text_panel(150, 250, 650, 350, 0x30, colour_navy, 3, 3, colour_text, sm.get_text_parameter(MSG_TEXT));
    char ok[40];
    lang_sprintf(ok, "Ok");
    d->add_item(GUIO_CLICKABLE, 350, 555, 450, 590, 0, 0, 0x30, colour_grey, colour_grey, 12, 3, colour_text, ok, 0,
                COMMAND_OK, 0, -1);
}

int32_t handle_message_screen(int32_t event) {
    SCREEN_MANAGER& sm = screen_manager();
    if (event < 0) return 0;
    if (sm.get_item_command(static_cast<int16_t>(event)) != COMMAND_OK) return 0;
    message_screen_state = static_cast<int32_t>(sm.get_parameter(MSG_STATE));
    return ANSWER_CLOSE_MAIN;
}

}  // namespace

void open_message_screen(const char* caption, const char* label, const char* text, int32_t, uint16_t, uint16_t,
                         int32_t state_value) {
    std::snprintf(last_message_label, sizeof last_message_label, "%s", label ? label : "");
    std::snprintf(last_message_text, sizeof last_message_text, "%s", text ? text : "");
    SCREEN_MANAGER& sm = screen_manager();
    if (!sm.go_to_screen(draw_message_screen, handle_message_screen, 1)) return;
    sm.set_text_parameter(MSG_CAPTION, caption ? caption : "");
    sm.set_text_parameter(MSG_LABEL, label ? label : "");
    sm.set_text_parameter(MSG_TEXT, text ? text : "");
    sm.set_parameter(MSG_STATE, state_value);
}

// Until the two screens are built, a message says that they are not there.
namespace {
void say_not_available(const char* label_template, const char* text_template) {
    char label[100], text[200];
    lang_sprintf(label, label_template);
    lang_sprintf(text, text_template);
    open_message_screen(get_game_title(), label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
}
}  // namespace

void open_credits_screen() {
    say_not_available("Game Credits", "The game credits are not available in this version of the game.");
}
void open_web_sites_screen() {
    say_not_available("Web Sites", "The web sites are not available in this version of the game.");
}
