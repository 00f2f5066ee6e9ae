#include "menubar.h"

#include "club_screens.h"
#include "Clock.h"
#include "Database.h"
#include "Date.h"
#include "Setup_screens.h"
#include "game_settings.h"
#include "game_state.h"
#include "game.h"
#include "human_manager.h"
#include "input_state.h"
#include "news.h"
#include "news_screen.h"
#include "os.h"
#include "player_ratings.h"
#include "startup.h"
#include "Guio.h"
#include "graphics.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "scrman.h"
#include "utils.h"

#include <cstdio>
#include <cstring>

MENUBAR_SERVICES menubar_services = {
    [] { return get_free_disk_space_mb(nullptr); },
    [] { return get_available_memory_mb(); },
};

int64_t menubar_last_build_ms = 0;

namespace {

constexpr int32_t COMMAND_CONTINUE = 1000;
constexpr int32_t COMMAND_NEWS = 1001;
constexpr int32_t COMMAND_ADD_MANAGER = 1019;
constexpr int64_t AUTOMATIC_CONTINUE_MS = 5000;

// The manager of the current view, when he is one of the human managers.
qx3_staff* bar_manager() {
    qx3_staff* m = screen_manager().current_view().manager;
    return m && is_human_manager_staff(m) ? m : nullptr;
}

bool game_exists() { return game_started || is_setup_game_ready(); }

// The setup bar (mode 1): no game yet, or the view serves no human manager.
bool setup_bar_mode() { return !game_exists() || !bar_manager(); }

bool add_manager_offered() {
    if (!game_exists() || !database.staff || !find_free_human_manager_slot() || is_current_manager_being_created())
        return false;
    return !human_manager || human_manager->not_playing_count() == 0;
}

// The setup bar's rows that need no screen still to be built: the version,
// back and forward, and "Add Manager".
void build_setup_bar(DISPLAY* d) {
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

}  // namespace

// Of the bar exist the setup bar's version, back and forward and "Add
// Manager" rows, and the game bar's first rows: the date, back and forward,
// and the Continue button. The match bar draws nothing yet, nor do the
// pull-downs and the other rows.
void build_menubar(int32_t mode, int32_t continue_disabled) {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    menubar_last_build_ms = qxp::clock_ms();
    if (d && sm.current_screen() && setup_bar_mode()) {
        build_setup_bar(d);
        return;
    }
    qx3_staff* m = bar_manager();
    if (!d || !game_started || !m || !sm.current_screen()) return;
    if (mode != 2 && mode != 4) return;
    d->add_area(0, 0, 89, 599, 1, nullptr, 1, nullptr, 1, colour_navy, -1);
    const int16_t column = d->add_area(5, 10, 85, 590, 1, nullptr, 13, nullptr, 1, colour_navy, -1);
    const int16_t pair = d->add_area(5, 10, 85, 590, 2, nullptr, 13, nullptr, 1, colour_navy, -1);
    char text[1000];
    if (!current_date.format_weekday_numeric(text, sizeof text, time_of_day)) text[0] = 0;
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0x1061, colour_navy, colour_navy, 12, 1, colour_text, text, 0, 0, 0,
                column);
    d->add_button_item(pair, 0, 1, 0x1021, colour_grey, 12, 1, colour_yellow, "<<<", -2, 0);
    d->add_button_item(pair, 1, 1, 0x1021, colour_grey, 12, 1, colour_yellow, ">>>", -3, 0);
    const bool greyed = is_current_manager_being_created() ||
                        (sm.is_main_screen() && !sm.has_end_of_cycle_callback()) || continue_disabled;
    if (greyed) {
        lang_sprintf(text, "Continue\nGame");
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 2, 0x1021, colour_grey, colour_grey, 44, 1, colour_text, text, 0, 0, 0,
                    column);
    } else if (sm.has_manager_continued(m)) {
        lang_sprintf(text, "Waiting\nFor Players");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 2, 0x1061, colour_grey, colour_grey, 12, 1, colour_text, text, 0,
                    COMMAND_CONTINUE, 0, column);
    } else {
        lang_sprintf(text, "Continue\nGame");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 2, 0x1021, colour_grey, colour_grey, 12, 1, colour_text, text, 0,
                    COMMAND_CONTINUE, 0, column);
    }
}

// Of the commands: back and forward, Continue (news that needs attention
// first, then the disk and memory checks on this PC's own screen), News,
// Add Manager, and the tick of a display without a manager on a running
// game, which continues 5 seconds after the bar was last built.
int32_t handle_menubar_command(int32_t command) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!sm.current_screen()) return 0;
    qx3_staff* m = bar_manager();
    switch (command) {
    case -2:
        return sm.at_history_start(0) ? 0 : ANSWER_BACK;
    case -3:
        return sm.at_history_end() ? 0 : ANSWER_FORWARD;
    case COMMAND_CONTINUE: {
        if (!m) return 0;
        if (sm.current_view().main_screen_count == 0 && NEWS::has_news_needing_attention(m, 1)) {
            open_news_screen(m, 0);
            return ANSWER_REDRAW;
        }
        const bool own_screen = sm.current_view().network_id == 0;
        if (own_screen && menubar_services.free_disk_mb() < 25) {
            if (human_manager) human_manager->set_on_holiday(m, 0);
            open_disk_full_screen(3, 1);
            return ANSWER_REDRAW;
        }
        if (own_screen && menubar_services.available_memory_mb() < 25) {
            if (human_manager) human_manager->set_on_holiday(m, 0);
            open_no_memory_screen(3, 1);
            return ANSWER_REDRAW;
        }
        return ANSWER_CONTINUE;
    }
    case COMMAND_NEWS:
        if (!m) return 0;
        open_news_screen(m, 0);
        return ANSWER_REDRAW;
    case COMMAND_ADD_MANAGER:
        if (!add_manager_offered()) return 0;
        if (sm.current_view().manager) {
            // The player-joined routine starts the adding on the new view.
            sm.add_manager_view(on_player_joined, on_player_left, nullptr);
            return ANSWER_REBUILD;
        }
        start_adding_human_manager();
        return ANSWER_REDRAW;
    case 0: {
        // Nothing clicked. A display without a manager on a running game
        // continues by itself 5 seconds after the bar was last built; a held
        // button starts the wait again. In a network game only the host's
        // own screen does, and only beside other views.
        const MANAGER_VIEW& v = sm.current_view();
        const bool own_pace = !sm.network || (v.network_id == 0 && sm.count_views() > 1);
        if (sm.reentered || !game_started || v.manager || v.continued || !own_pace) return 0;
        const int64_t now = qxp::clock_ms();
        if (left_button_down) menubar_last_build_ms = now;
        else if (now - menubar_last_build_ms >= AUTOMATIC_CONTINUE_MS) return ANSWER_CONTINUE;
        return 0;
    }
    default:
        return 0;
    }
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
