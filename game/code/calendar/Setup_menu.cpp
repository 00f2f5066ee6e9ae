// The pre-game setup: the start menu "Setup Game" with its commands, the
// unattended starts ("-load", "quick_start.cfg", "auto_setup.cfg"), the
// league selection, the start season and the start of a new game.
#include "Setup_screens.h"

#include "Database.h"
#include "Database_staff.h"
#include "auto_setup.h"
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
#include "hall_of_fame.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "network_setup.h"
#include "os.h"
#include "player_setup.h"
#include "startup.h"
#include "utils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kSource = "Setup.cpp";

enum : int32_t {
    CMD_NEW_GAME = 1, CMD_QUICK_START = 2, CMD_RESTORE = 3, CMD_DELETE = 4, CMD_NETWORK = 5, CMD_SETTINGS = 6,
    CMD_HALL_OF_FAME = 7, CMD_CREDITS = 8, CMD_WEB_SITES = 9,
    CMD_SELECT_ALL = 10, CMD_DESELECT_ALL = 11, CMD_NATION = 12, CMD_SELECTED = 13, CMD_BACKGROUND = 14,
    CMD_START_SEASON = 15, CMD_EXTRA_DIVISION = 56, CMD_REAL_YES = 57, CMD_REAL_NO = 58,
};

SCREEN_MANAGER& sm() { return screen_manager(); }

// Set when the run time that QX3_RUN_MS gives ended the start menu.
bool setup_timed_out = false;
// Set once a game exists (created, restored or quick-started).
bool setup_game_ready = false;

int32_t command_of(int32_t event) {
    int32_t command = event >= 0 ? sm().get_item_command(static_cast<int16_t>(event)) : 0;
    if (command == 0) command = sm().pending_command;
    return command;
}

int32_t common_commands(int32_t command, int32_t event) {
    const int32_t answer = handle_menubar_command(event);
    return answer ? answer : handle_link_item_command(event);
}

void save_options() {
    if (game_config) game_config->save();
}

// The game exists: hand it to the human managers.
int32_t hand_game_to_managers() {
    save_options();
    setup_game_ready = true;
    if (fresh_game) game_has_save_name = 0;
    if (!database.staff) {
        report_failure(kSource, 120);
        open_manager_status_screen();
        start_adding_human_manager();
        return ANSWER_REDRAW;
    }
    if (count_human_managers(0) > 0) {
        if (!prepare_human_managers()) return ANSWER_CONTINUE;
        open_manager_status_screen();
        return ANSWER_REDRAW;
    }
    open_manager_status_screen();
    start_adding_human_manager();
    return ANSWER_REDRAW;
}

// Loads a named saved game or quick-start file; pushed_screens says a failure
// for lack of disk or memory pushes its screen directly.
int32_t load_named_file(const char* path, bool pushed_screens) {
    const std::string name = path;
    std::string extension = std::filesystem::path(name).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool quick = extension.find(".qst") != std::string::npos;
    const bool saved = !quick && extension.find(".sav") != std::string::npos;
    if (!quick && !saved) return 0;
    save_options();
    if (quick) {
        fresh_game = 1;
    } else {
        restored_game = 1;
        if (game_config) {
            std::string base = std::filesystem::path(name).stem().string();
            std::snprintf(game_config->saved_game_name, sizeof game_config->saved_game_name, "%s", base.c_str());
        }
    }
    if (load_game_data(path)) {
        save_options();
        return hand_game_to_managers();
    }
    const int32_t reason = quick ? 0 : 1;
    if (disk_full_flag) {
        open_disk_full_screen(reason, pushed_screens ? game_started : 0);
    } else if (no_memory_flag) {
        open_no_memory_screen(reason, pushed_screens ? game_started : 0);
    } else {
        report_fatal(kSource, 150);
    }
    return ANSWER_REDRAW;
}

qx3_nation* first_foreground_nation() {
    for (const KEY_NATION& e : key_nation_table)
        if (e.nation && (e.nation->league_selection & 0x02)) return e.nation;
    return nullptr;
}

// A nation entering the foreground becomes the default when there is none;
// the default leaving it passes to the first foreground entry.
void after_selection_change(qx3_nation* n) {
    if (!default_nation && n && (n->league_selection & 0x02)) default_nation = n;
    if (default_nation && !(default_nation->league_selection & 0x02)) default_nation = first_foreground_nation();
}

// Starts the new game chosen on the league selection or start season.
int32_t start_new_game() {
    fresh_game = 1;
    if (new_game()) {
        setup_game_ready = true;
        if (network_host) {
            const int32_t r = open_network_game(0, network_game_name);
            if (r) return r;
        }
        open_manager_status_screen();
        start_adding_human_manager();
        return ANSWER_REDRAW;
    }
    if (disk_full_flag) open_disk_full_screen(0, game_started);
    else if (no_memory_flag) open_no_memory_screen(0, game_started);
    else report_fatal(kSource, 180);
    return ANSWER_REDRAW;
}

const KEY_NATION* entry_of(const qx3_nation* n) {
    for (const KEY_NATION& e : key_nation_table)
        if (e.nation == n) return &e;
    return nullptr;
}

// The Select Start Season item of an entry.
void season_text(const KEY_NATION& e, char* out, size_t size) {
    if (e.two_year_season)
        std::snprintf(out, size, "%s %02d/%02d", e.nation->name, e.base_year % 100, (e.base_year + 1) % 100);
    else
        std::snprintf(out, size, "%s %d", e.nation->name, e.base_year);
}

}  // namespace

void mark_setup_game_ready() { setup_game_ready = true; }
bool is_setup_game_ready() { return setup_game_ready; }

int32_t league_selection_limit(int32_t available_memory_mb) { return std::max(1, available_memory_mb / 7); }

bool take_load_switch(char* path, int size) {
    path[0] = 0;
    const size_t at = lower_command_line.find("-load");
    if (at == std::string::npos) return false;
    lower_command_line[at] = '+';
    // The name is read from the command line as typed (file names keep their
    // letter case), at the same place.
    const std::string& line = kept_command_line.size() == lower_command_line.size() ? kept_command_line
                                                                                      : lower_command_line;
    size_t p = at + 5;
    while (p < line.size() && line[p] == ' ') ++p;
    std::string name;
    if (p < line.size() && line[p] == '"') {
        size_t end = line.find('"', p + 1);
        name = line.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1);
    } else {
        size_t end = line.find(' ', p);
        name = line.substr(p, end == std::string::npos ? std::string::npos : end - p);
    }
    std::snprintf(path, static_cast<size_t>(size), "%s", name.c_str());
    return true;
}

int run_pre_game_setup() {
    // 1. The quick-start folder.
    const char* qstart = get_folder_path("QX3_QSTART");
    if (qstart && qstart[0] && !directory_exists(qstart)) {
        std::error_code ec;
        std::filesystem::create_directories(qstart, ec);
        if (!directory_exists(qstart)) report_fatal(kSource, 200);
    }
    // 2-3. The clock, the version, the game's identity and the seed.
    current_date = DATE::from_day_of_year(0, 2000);
    time_of_day = 0;
    save_game_version = -SAVE_GAME_VERSION;
    unique_game_id = get_clock_ticks();
    const size_t seed_at = lower_command_line.find("-seed");
    char* end = nullptr;
    long seed = 0;
    if (seed_at != std::string::npos) {
        const char* after = lower_command_line.c_str() + seed_at + 5;
        seed = std::strtol(after, &end, 10);
        if (end == after) end = nullptr;
    }
    if (end) {
        seed_random(static_cast<uint32_t>(seed));
        unique_game_id = static_cast<int32_t>(seed);
    } else {
        seed_random(0);
    }
    // 4-5. The network, the master password and the player configuration.
    network_game_name[0] = 0;
    if (command_line_has("-nonetwork")) network_available = 0;
    read_master_password_setting();
    read_player_setup_file(CFG_GERMAN, 0);
    // 6. The start menu until a game exists.
    setup_timed_out = false;
    for (;;) {
        fresh_game = restored_game = network_host = 0;
        setup_game_ready = false;
        sm().go_to_screen_for_manager(nullptr, draw_setup_game_menu, handle_setup_game_menu, 0);
        sm().set_parameter(0, game_config && game_config->loaded ? 0 : 1);
        sm().monitor();
        if (disk_full_flag || no_memory_flag) {
            destroy_game_data(1);
            disk_full_flag = no_memory_flag = 0;
            if (setup_timed_out) return 0;
            continue;
        }
        break;
    }
    if (setup_timed_out && !setup_game_ready) return 0;
    // 7. Play begins; players who join later see the Manager Status first.
    game_started = 1;
    static const SCREEN_PARAM zeros[5] = {0, 0, 0, 0, 0};
    sm().set_default_screen(draw_manager_status_screen, handle_manager_status_screen, 0, nullptr, nullptr, zeros, 5);
    return 1;
}

void open_selected_leagues_screen() {}

void open_manager_status_screen() {
    if (!sm().go_to_screen(draw_manager_status_screen, handle_manager_status_screen, 0)) return;
    for (int i = 0; i < 5; ++i) sm().set_parameter(i, 0);
}

void draw_setup_game_menu() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    choose_random_background();
    if (sm().get_parameter(0)) d->add_area(0, 0, 800, 600, 1, nullptr, 1, nullptr, 1, colour_black, -1);
    char text[120];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Setup Game");
    add_setup_heading(text);
    static const char* const items[9] = {"Start New Game", "Quick Start Game", "Restore Saved Game",
                                         "Delete Saved Game", "Network Play", "Game Settings",
                                         "Hall Of Fame", "Game Credits", "Web Sites"};
    const int16_t list = d->add_area(110, 145, 780, 535, 1, nullptr, 9, nullptr, 0, 0, -1);
    for (int i = 0; i < 9; ++i) {
        lang_sprintf(text, items[i]);
        const int32_t command = i + 1;
        if (command == CMD_NETWORK && !network_available)
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, i, 0x30, colour_grey, 0, 44, 3, colour_text, text, 0, 0, 0, list);
        else
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, i, 0x30, colour_grey, colour_grey, 12, 3, colour_text, text, 0,
                        command, 0, list);
    }
    add_back_next_buttons(!sm().at_history_start(0), 1);
}

int32_t handle_setup_game_menu(int32_t event) {
    if (run_time_over()) {
        setup_timed_out = true;
        return ANSWER_END_CYCLE;
    }
    // 1. First run: the settings first.
    if (sm().get_parameter(0)) {
        sm().set_parameter(0, 0);
        open_game_settings_screen(0);
        return ANSWER_REDRAW;
    }
    // 2. "-load", once per run.
    char path[300];
    if (take_load_switch(path, sizeof path)) {
        const int32_t r = load_named_file(path, false);
        if (r) return r;
    }
    // 3-4. The quick-start batch and the auto-setup game.
    if (file_exists("quick_start.cfg")) {
        process_quick_start_file();
        if (!file_exists("auto_setup.cfg")) {
            shut_down_game();
            std::exit(0);
        }
        if (!create_auto_setup_game("auto_setup.cfg", nullptr)) report_failure(kSource, 300);
        else setup_game_ready = true;
        return ANSWER_CONTINUE;
    }
    if (file_exists("auto_setup.cfg")) {
        if (!create_auto_setup_game("auto_setup.cfg", nullptr)) report_failure(kSource, 306);
        else setup_game_ready = true;
        return ANSWER_CONTINUE;
    }
    // 5. What the file browser left.
    const MESSAGE_RESULT chosen_file =
        take_message_result({MSG_STATE_FILE_QUICK_START, MSG_STATE_FILE_RESTORE, MSG_STATE_FILE_DELETE});
    if (chosen_file.state == MSG_STATE_FILE_QUICK_START || chosen_file.state == MSG_STATE_FILE_RESTORE) {
        char* chosen = chosen_file.path();
        save_options();
        if (chosen) {
            std::string name = chosen;
            std::free(chosen);
            const int32_t r = load_named_file(name.c_str(), true);
            if (r) return r;
        }
        return ANSWER_REDRAW;
    }
    if (chosen_file.state == MSG_STATE_FILE_DELETE) {
        char* chosen = chosen_file.path();
        save_options();
        int32_t r = 0;
        if (chosen) {
            std::error_code ec;
            if (!std::filesystem::remove(chosen, ec)) {
                char label[100], text[400];
                lang_sprintf(label, "Unable To Delete");
                lang_sprintf(text, "The saved game \"<%s - path>\" could not be deleted.", chosen);
                open_message_screen(get_game_title(), label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
                r = ANSWER_REDRAW;
            }
            std::free(chosen);
        }
        if (r) return r;
    }
    if (event < 0) return handle_menubar_command(-1);
    // 6. Commands.
    const int32_t command = command_of(event);
    char title[100], caption[100];
    lang_sprintf(caption, "Select File");
    switch (command) {
        case CMD_NEW_GAME:
            open_league_selection();
            return ANSWER_REDRAW;
        case CMD_QUICK_START:
            lang_sprintf(title, "Quick Start Game");
            open_file_browser_screen(title, caption, 0, quick_start_folder(), ".qst", nullptr, is_quick_start_file,
                                     get_dialog_colour(1), get_dialog_colour(0), MSG_STATE_FILE_QUICK_START, 0, 0, 0,
                                     0);
            return ANSWER_REDRAW;
        case CMD_RESTORE:
            lang_sprintf(title, "Restore Saved Game");
            open_file_browser_screen(title, caption, 0, saved_games_folder(), ".sav",
                                     game_config ? game_config->saved_game_name : nullptr, is_save_game_file,
                                     get_dialog_colour(1), get_dialog_colour(0), MSG_STATE_FILE_RESTORE, 0, 0, 0, 1);
            return ANSWER_REDRAW;
        case CMD_DELETE:
            lang_sprintf(title, "Delete Saved Game");
            open_file_browser_screen(title, caption, 2, saved_games_folder(), ".sav", nullptr, is_save_game_file,
                                     get_dialog_colour(1), get_dialog_colour(0), MSG_STATE_FILE_DELETE, 0, 0, 0, 1);
            return ANSWER_REDRAW;
        case CMD_NETWORK:
            if (!network_available) return 0;
            if (sm().start_network(nullptr, nullptr)) {
                sm().stop_network();
                open_network_play_menu();
            } else {
                char label[100], text[200];
                lang_sprintf(label, "Unable To Open Network");
                lang_sprintf(text, "The network could not be opened. Check your network settings and try again.");
                open_message_screen(get_game_title(), label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
            }
            return ANSWER_REDRAW;
        case CMD_SETTINGS: open_game_settings_screen(1); return ANSWER_REDRAW;
        case CMD_HALL_OF_FAME: open_hall_of_fame_screen(); return ANSWER_REDRAW;
        case CMD_CREDITS: open_credits_screen(); return ANSWER_REDRAW;
        case CMD_WEB_SITES: open_web_sites_screen(); return ANSWER_REDRAW;
        case ANSWER_FORWARD: return 0;
        default: return common_commands(command, event);
    }
}

int32_t process_quick_start_file() {
    FILE* f = std::fopen("quick_start.cfg", "rb");
    bool failed = f == nullptr;
    if (f) {
        char line[1000];
        while (read_config_line(f, line, sizeof line)) {
            trim_control_chars(line);
            if (std::strlen(line) < 11) continue;
            char key[12];
            for (int i = 0; i < 11; ++i) key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
            key[11] = 0;
            if (std::strcmp(key, "AUTO_SETUP=") != 0) continue;
            const std::string pattern = line + 11;
            const std::string folder = std::filesystem::path(pattern).parent_path().string();
            FILE_FIND_RECORD found;
            int r = find_first_file(pattern.c_str(), &found, 0);
            for (int guard = 0; r == 0 && guard < 10000; ++guard) {
                const std::string file = folder.empty() ? std::string(found.name) : folder + "/" + found.name;
                const std::string stem = std::filesystem::path(found.name).stem().string();
                const std::string target = std::string(make_data_path("QX3_QSTART", (stem + ".qst").c_str()));
                if (!file_exists(target.c_str()) && !create_auto_setup_game(file.c_str(), stem.c_str())) {
                    char text[600];
                    std::snprintf(text, sizeof text,
                                  "process_quick_start_file() : unable to process the auto setup file '%s'",
                                  file.c_str());
                    report_failure(kSource, 420);
                    failed = true;
                    break;
                }
                r = find_next_file(&found);
            }
            find_close(&found);
        }
        std::fclose(f);
    }
    if (failed) report_failure(kSource, 432);
    return failed ? 0 : 1;
}

// ---- Start New Game --------------------------------------------------------------

void open_league_selection() {
    if (!database.nations) {
        if (get_available_memory_mb() < 50) {
            no_memory_flag = 1;
            open_no_memory_screen(0, game_started);
            return;
        }
        if (!load_database_from_folder(get_folder_path("QX3_DATA"), 1)) report_fatal(kSource, 450);
        save_options();
        reset_league_selection();
        if (!build_key_nation_table()) report_fatal(kSource, 454);
    }
    if (!sm().go_to_screen(draw_league_selection_screen, handle_league_selection_screen, 0)) return;
    sm().set_parameter(0, 0);
    sm().set_parameter(1, 0);
}

void draw_league_selection_screen() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    choose_random_background();
    char text[200];
    add_setup_title(get_game_title());
    lang_sprintf(text, game_started ? "Selected League(s)" : "Select League(s)");
    add_setup_heading(text);
    // Select All needs room for sixteen nations even under "-dontcheckram".
    const int32_t limit = league_selection_limit(get_available_memory_mb());
    auto option = [&](int x0, int x1, const char* label, bool active, bool marked, int32_t command) {
        lang_sprintf(text, label);
        if (active && !game_started)
            d->add_item(GUIO_CLICKABLE, x0, 145, x1, 165, 0, 0, 0x30, colour_grey, colour_grey, 12, 2,
                        marked ? colour_yellow : colour_text, text, 0, command, 0, -1);
        else
            d->add_item(GUIO_TEXT, x0, 145, x1, 165, 0, 0, 0x30, colour_grey, 0, marked ? 12 : 44, 2,
                        marked ? colour_yellow : colour_text, text, 0, 0, 0, -1);
    };
    if (!no_real_players) {
        lang_sprintf(text, "  Use Real Players:");
        d->add_item(GUIO_TEXT, 110, 145, 300, 165, 0, 0, 0, 0, 0, 1, 2, colour_text, text, 0, 0, 0, -1);
        option(305, 365, "Yes", true, use_real_players != 0, CMD_REAL_YES);
        option(370, 430, "No", true, use_real_players == 0, CMD_REAL_NO);
    }
    option(520, 645, "Select All", !game_started && foreground_leagues < 15 && limit >= 16, false, CMD_SELECT_ALL);
    option(655, 780, "De-Select All", !game_started && leagues_selected > 0, false, CMD_DESELECT_ALL);
    static const uint8_t widths[4] = {3, 2, 2, 3};
    const int16_t list = d->add_area(110, 175, 780, 535, 4, widths, 18, nullptr, 0, 0, -1);
    const int* order = sort_key_nations(0);
    int row = 0;
    for (int k = 0; k < KEY_NATION_ENTRIES; ++k) {
        const KEY_NATION& e = key_nation_table[order[k]];
        if (!e.nation) continue;
        qx3_nation* n = e.nation;
        const uint8_t sel = n->league_selection;
        const ITEM_DATA data = static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(n));
        auto cell = [&](int column, const char* shown, bool on, int32_t command) {
            const bool clickable = !game_started && command != 0;
            d->add_item(clickable ? GUIO_CLICKABLE : GUIO_TEXT, 0, 0, 0, 0, column, row, 0x30, colour_grey,
                        clickable ? colour_grey : 0, on ? 12 : 44, 2, on ? colour_yellow : colour_text, shown, 0,
                        clickable ? command : 0, data, list);
        };
        cell(0, n->name, sel != 0, e.create_comps ? CMD_NATION : 0);
        lang_sprintf(text, "SELECTED");
        cell(1, text, (sel & 0x02) != 0, CMD_SELECTED);
        lang_sprintf(text, "BACKGROUND");
        cell(2, text, (sel & 0x02) == 0 && (sel & 0x01) != 0, CMD_BACKGROUND);
        char extra[100];
        if (get_lowest_division_name(n, extra, sizeof extra)) cell(3, extra, (sel & 0x04) != 0, CMD_EXTRA_DIVISION);
        ++row;
    }
    d->set_area_scroll_row(list, static_cast<int32_t>(sm().get_parameter(0)));
    sm().set_parameter(1, list);
    add_back_next_buttons(!sm().at_history_start(0),
                          game_started ? !sm().at_history_end() : foreground_leagues > 0);
}

int32_t handle_league_selection_screen(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    sm().set_parameter(0, sm().get_area_value(static_cast<int16_t>(sm().get_parameter(1))));
    const int32_t command = command_of(event);
    qx3_nation* n = reinterpret_cast<qx3_nation*>(static_cast<intptr_t>(sm().get_item_data(static_cast<int16_t>(event))));
    const bool checked = !command_line_has("-dontcheckram");
    auto room = [&] {
        if (!checked || leagues_selected < league_selection_limit(get_available_memory_mb())) return true;
        show_message_box("Not enough memory", "Not enough memory to select that many leagues");
        return false;
    };
    if (game_started && command != ANSWER_FORWARD && command != ANSWER_BACK) return common_commands(command, event);
    switch (command) {
        case CMD_SELECT_ALL:
            for (const KEY_NATION& e : key_nation_table) {
                if (!e.nation || !e.create_comps) continue;
                if (e.nation->league_selection == 0) {
                    ++leagues_selected;
                    ++foreground_leagues;
                } else if (!(e.nation->league_selection & 0x02)) {
                    ++foreground_leagues;
                } else {
                    continue;
                }
                e.nation->league_selection = static_cast<uint8_t>((e.nation->league_selection & 0x04) | 0x02);
                after_selection_change(e.nation);
            }
            return ANSWER_REBUILD;
        case CMD_DESELECT_ALL:
            for (int32_t i = 0; i < database.nation_count; ++i) database.nations[i].league_selection = 0;
            leagues_selected = foreground_leagues = 0;
            default_nation = nullptr;
            return ANSWER_REBUILD;
        case CMD_NATION:
            if (!n) return 0;
            if (n->league_selection == 0) {
                if (!room()) return ANSWER_REBUILD;
                n->league_selection = 2;
                ++leagues_selected;
                ++foreground_leagues;
            } else {
                --leagues_selected;
                if (n->league_selection & 0x02) --foreground_leagues;
                n->league_selection = 0;
            }
            after_selection_change(n);
            return ANSWER_REBUILD;
        case CMD_SELECTED:
            if (!n) return 0;
            if (n->league_selection == 0) {
                if (!room()) return ANSWER_REBUILD;
                n->league_selection = 2;
                ++leagues_selected;
                ++foreground_leagues;
            } else if (n->league_selection & 0x02) {
                --leagues_selected;
                --foreground_leagues;
                n->league_selection = 0;
            } else {
                n->league_selection = static_cast<uint8_t>((n->league_selection & ~0x01) | 0x02);
                ++foreground_leagues;
            }
            after_selection_change(n);
            return ANSWER_REBUILD;
        case CMD_BACKGROUND:
            if (!n) return 0;
            if (n->league_selection == 0) {
                if (!room()) return ANSWER_REBUILD;
                n->league_selection = 1;
                ++leagues_selected;
            } else if (!(n->league_selection & 0x02)) {
                --leagues_selected;
                n->league_selection = 0;
            } else {
                n->league_selection = static_cast<uint8_t>((n->league_selection & ~0x02) | 0x01);
                --foreground_leagues;
            }
            after_selection_change(n);
            return ANSWER_REBUILD;
        case CMD_EXTRA_DIVISION:
            if (!n) return 0;
            if (n->league_selection == 0) {
                if (!room()) return ANSWER_REBUILD;
                n->league_selection = 2;
                ++leagues_selected;
                ++foreground_leagues;
                after_selection_change(n);
            }
            n->league_selection ^= 0x04;
            return ANSWER_REBUILD;
        case CMD_REAL_YES: use_real_players = 1; return ANSWER_REBUILD;
        case CMD_REAL_NO: use_real_players = 0; return ANSWER_REBUILD;
        case ANSWER_FORWARD:
            if (game_started) return ANSWER_FORWARD;
            if (foreground_leagues <= 0) return 0;
            if (foreground_leagues > 1) {
                if (sm().go_to_screen(draw_start_season_screen, handle_start_season_screen, 0)) return ANSWER_REDRAW;
                return 0;
            }
            return start_new_game();
        default: return common_commands(command, event);
    }
}

void draw_start_season_screen() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    choose_random_background();
    char text[200];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Select Start Season");
    add_setup_heading(text);
    const int columns = foreground_leagues > 12 ? 3 : 2;
    const int rows = (foreground_leagues + columns - 1) / columns;
    const int16_t list = d->add_area(110, 145, 780, 535, static_cast<uint8_t>(columns), nullptr,
                                     static_cast<uint8_t>(std::max(1, std::min(rows, 18))), nullptr, 0, 0, -1);
    const int* order = sort_key_nations(1);
    int k = 0;
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
        const KEY_NATION& e = key_nation_table[order[i]];
        if (!e.nation || !(e.nation->league_selection & 0x02)) continue;
        season_text(e, text, sizeof text);
        const bool marked = e.nation == default_nation;
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, k % columns, k / columns, 0x30, colour_grey, colour_grey, 12, 2,
                    marked ? colour_yellow : colour_text, text, 0, CMD_START_SEASON,
                    static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(e.nation)), list);
        ++k;
    }
    add_back_next_buttons(!sm().at_history_start(0), 1);
}

int32_t handle_start_season_screen(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    const int32_t command = command_of(event);
    if (command == CMD_START_SEASON) {
        qx3_nation* n =
            reinterpret_cast<qx3_nation*>(static_cast<intptr_t>(sm().get_item_data(static_cast<int16_t>(event))));
        if (n && entry_of(n)) default_nation = n;
        return ANSWER_REBUILD;
    }
    if (command == ANSWER_FORWARD) return start_new_game();
    return common_commands(command, event);
}
