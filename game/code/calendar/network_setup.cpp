// The network play screens: the menu, the host's game name and the joining
// PC's game list with its discovery requests.
#include "network_setup.h"

#include "Database.h"
#include "Setup_screens.h"
#include "background.h"
#include "errors.h"
#include "file_screens.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_settings.h"
#include "game_setup.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "network.h"
#include "os.h"
#include "startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kSource = "Setup.cpp";

// Rows of the game list drawn even when fewer games answered.
constexpr int kListRows = 6;

SCREEN_MANAGER& sm() { return screen_manager(); }

int32_t command_of(int32_t event) {
    int32_t command = event >= 0 ? sm().get_item_command(static_cast<int16_t>(event)) : 0;
    if (command == 0) command = sm().pending_command;
    return command;
}

// The menu bar's and the links' answers; Back and Next that neither takes go
// back or forward in the history.
int32_t common_commands(int32_t command, int32_t event) {
    int32_t answer = handle_menubar_command(event);
    if (!answer) answer = handle_link_item_command(event);
    if (!answer && command == ANSWER_BACK) answer = ANSWER_BACK;
    return answer;
}

void save_options() {
    if (game_config) game_config->save();
}

// The discovery request, after the list of games heard so far is emptied.
void ask_for_games() {
    if (!sm().network) return;
    sm().network->servers = SERVER_LIST{};
    sm().network->broadcast_request();
}

int16_t listed_count() { return sm().network ? sm().network->servers.count : 0; }

void push_game_name_screen(int32_t load_file, int32_t quick_start) {
    network_game_name[0] = 0;
    if (!sm().go_to_screen(draw_network_game_name_screen, handle_network_game_name_screen, 0)) return;
    sm().set_parameter(0, load_file);
    sm().set_parameter(1, quick_start);
}

void push_game_list_screen() {
    network_game_name[0] = 0;
    if (!sm().go_to_screen(draw_network_game_list_screen, handle_network_game_list_screen, 0)) return;
    sm().set_parameter(0, 0);
}

// The hosted game exists (quick-started or restored): it is offered on the
// network and handed to its human managers.
int32_t offer_loaded_game() {
    save_options();
    mark_setup_game_ready();
    if (!database.staff || count_human_managers(0) == 0) {
        if (!database.staff) report_failure(kSource, 2283);
        const int32_t r = open_network_game(0, network_game_name);
        if (r) return r;
        open_manager_status_screen();
        start_adding_human_manager();
        return ANSWER_REDRAW;
    }
    const int32_t must_resume = prepare_human_managers();
    const int32_t r = open_network_game(0, network_game_name);
    if (r) return r;
    if (must_resume) {
        open_manager_status_screen();
        return ANSWER_REDRAW;
    }
    // Nobody has to resume control: the re-entry goes on as any other event.
    return 0;
}

// What the file browser left on the game-name screen: a quick-start file
// (state 4) or a saved game (5) to load and offer. 0 when it left nothing.
int32_t take_browsed_file() {
    const MESSAGE_RESULT result = take_message_result({MSG_STATE_FILE_QUICK_START, MSG_STATE_FILE_RESTORE});
    if (!result) return 0;
    const bool quick = result.state == MSG_STATE_FILE_QUICK_START;
    char* chosen = result.path();
    save_options();
    if (!chosen) return 0;
    const std::string path = chosen;
    if (quick) {
        fresh_game = 1;
    } else {
        restored_game = 1;
        if (game_config) {
            const std::string base = std::filesystem::path(path).stem().string();
            std::snprintf(game_config->saved_game_name, sizeof game_config->saved_game_name, "%s", base.c_str());
        }
    }
    if (!load_game_data(path.c_str())) {
        std::free(chosen);
        const int32_t reason = quick ? 0 : 1;
        if (disk_full_flag) open_disk_full_screen(reason, game_started);
        else if (no_memory_flag) open_no_memory_screen(reason, game_started);
        else report_fatal(kSource, 2283);
        return ANSWER_REDRAW;
    }
    std::free(chosen);
    return offer_loaded_game();
}

}  // namespace

void copy_listed_game_name(char (&out)[51], const char* listed, int listed_size) {
    out[0] = 0;
    if (!listed || listed_size <= 0) return;
    const int limit = listed_size < 50 ? listed_size : 50;
    int n = 0;
    while (n < limit && listed[n]) ++n;
    std::memcpy(out, listed, static_cast<size_t>(n));
    out[n] = 0;
}

void open_network_play_menu() { sm().go_to_screen(draw_network_play_menu, handle_network_play_menu, 0); }

// ---- Network play menu -------------------------------------------------------------

void draw_network_play_menu() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    choose_random_background();
    char text[120];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Network Play");
    add_setup_heading(text);
    static const char* const items[4] = {"Start Network Game", "Quick Start Network Game", "Restore Network Game",
                                         "Join Network Game"};
    const int16_t list = d->add_area(110, 145, 780, 535, 1, nullptr, 9, nullptr, 0, 0, -1);
    for (int i = 0; i < 4; ++i) {
        lang_sprintf(text, items[i]);
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, i, 0x30, colour_grey, colour_grey, 12, 3, colour_text, text, 0,
                    CMD_START_NETWORK_GAME + i, 0, list);
    }
    add_back_next_buttons(!sm().at_history_start(0), 0);
}

int32_t handle_network_play_menu(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    const int32_t command = command_of(event);
    switch (command) {
        case CMD_START_NETWORK_GAME: push_game_name_screen(0, 0); return ANSWER_REDRAW;
        case CMD_QUICK_START_NETWORK_GAME: push_game_name_screen(1, 1); return ANSWER_REDRAW;
        case CMD_RESTORE_NETWORK_GAME: push_game_name_screen(1, 0); return ANSWER_REDRAW;
        case CMD_JOIN_NETWORK_GAME: push_game_list_screen(); return ANSWER_REDRAW;
        case ANSWER_FORWARD: return 0;
        default: return common_commands(command, event);
    }
}

// ---- The host's game name -----------------------------------------------------------

void draw_network_game_name_screen() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    restored_game = 0;
    network_host = 0;
    if (!sm().network) sm().start_network(on_player_joined, on_player_left);
    choose_random_background();
    char text[120];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Enter Network Game Name");
    add_setup_heading(text);
    d->add_item(GUIO_EDIT | GUIO_EDIT_AT_START, 150, 310, 740, 370, 0, 0, 0x30, colour_navy, colour_navy, 1, 4,
                colour_text, network_game_name, 50, CMD_NETWORK_NAME_TYPED, 0, -1);
    add_back_next_buttons(!sm().at_history_start(0), network_game_name[0] != 0);
}

int32_t handle_network_game_name_screen(int32_t event) {
    // 1. The file that the browser chose.
    if (const int32_t r = take_browsed_file()) return r;
    if (event < 0) return handle_menubar_command(-1);
    const int32_t command = command_of(event);
    char title[100], caption[100];
    switch (command) {
        case CMD_NETWORK_NAME_TYPED: return ANSWER_REBUILD;
        case ANSWER_FORWARD: {
            if (!network_game_name[0]) return ANSWER_REBUILD;
            network_host = 1;
            lang_sprintf(caption, "Select File");
            if (sm().get_parameter(0) == 0) {
                open_league_selection();
            } else if (sm().get_parameter(1) == 1) {
                lang_sprintf(title, "Quick Start Network Game");
                open_file_browser_screen(title, caption, 0, quick_start_folder(), ".qst", nullptr,
                                         is_quick_start_file, get_dialog_colour(1), get_dialog_colour(0),
                                         MSG_STATE_FILE_QUICK_START, 0, 0, 0, 0);
            } else {
                lang_sprintf(title, "Restore Network Game");
                open_file_browser_screen(title, caption, 0, saved_games_folder(), ".sav",
                                         game_config ? game_config->saved_game_name : nullptr, is_save_game_file,
                                         get_dialog_colour(1), get_dialog_colour(0), MSG_STATE_FILE_RESTORE, 0, 0, 0,
                                         1);
            }
            return ANSWER_REDRAW;
        }
        case ANSWER_BACK:
            sm().stop_network();
            return common_commands(command, event);
        default: return common_commands(command, event);
    }
}

// ---- The joining PC's game list -------------------------------------------------------

void draw_network_game_list_screen() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    if (!sm().network && sm().start_network(on_player_joined, on_player_left)) ask_for_games();
    choose_random_background();
    char text[120];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Select Network Game");
    add_setup_heading(text);
    lang_sprintf(text, "Refresh");
    d->add_item(GUIO_CLICKABLE, 655, 145, 780, 165, 0, 0, 0x30, colour_grey, colour_grey, 12, 2, colour_text, text, 0,
                CMD_REFRESH_GAME_LIST, 0, -1);
    static const uint8_t widths[2] = {1, 4};
    const int16_t join = d->add_area(190, 195, 700, 231, 2, widths, 1, nullptr, 0, 0, -1);
    lang_sprintf(text, "Join :");
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, colour_text, text, 0, 0, 0, join);
    d->add_item(GUIO_EDIT | GUIO_EDIT_AT_START, 0, 0, 0, 0, 1, 0, 0x30, colour_navy, colour_navy, 1, 3, colour_text,
                network_game_name, 50, CMD_JOIN_NAME_TYPED, 0, join);
    const int16_t count = listed_count();
    const int rows = count > kListRows ? count : kListRows;
    const int16_t list = d->add_area(190, 234, 700, 510, 1, nullptr, static_cast<uint8_t>(rows), nullptr, 0, 0, -1);
    for (int i = 0; i < rows; ++i) {
        if (i < count) {
            char name[51];
            copy_listed_game_name(name, sm().network->servers.entries[i].game_name, discovery_name_size);
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, i, 0x30, colour_grey, colour_grey, 12, 3, colour_text, name, 0,
                        CMD_LISTED_GAME, i, list);
        } else {
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, i, 0x30, colour_grey, 0, 12, 3, colour_text, "", 0, 0, 0, list);
        }
    }
    sm().set_parameter(0, count);
    add_back_next_buttons(!sm().at_history_start(0), network_game_name[0] != 0);
}

int32_t handle_network_game_list_screen(int32_t event) {
    const int32_t command = event >= 0 ? command_of(event) : 0;
    // 1. Refresh.
    if (command == CMD_REFRESH_GAME_LIST) ask_for_games();
    // 2. Every event: a changed list is drawn again, and nothing else happens.
    if (listed_count() != sm().get_parameter(0)) return ANSWER_REBUILD;
    if (event < 0) return handle_menubar_command(-1);
    switch (command) {
        case CMD_REFRESH_GAME_LIST: return 0;
        case CMD_JOIN_NAME_TYPED: return ANSWER_REBUILD;
        case CMD_LISTED_GAME: {
            // The row's own text: display text from another PC, copied bounded.
            DISPLAY* d = sm().current_display();
            const int16_t item = static_cast<int16_t>(event);
            if (d && d->valid_item(item)) copy_listed_game_name(network_game_name, d->items[item].given_text(), 50);
            return ANSWER_REBUILD;
        }
        case ANSWER_FORWARD: {
            if (!network_game_name[0]) return ANSWER_REBUILD;
            const int32_t r = open_network_game(1, network_game_name);
            if (r == 0) {
                sm().run_client();
                sm().close_network_game();
                sm().stop_network();
                return ANSWER_BACK;
            }
            ask_for_games();
            return r;
        }
        case ANSWER_BACK:
            sm().stop_network();
            return common_commands(command, event);
        default: return common_commands(command, event);
    }
}
