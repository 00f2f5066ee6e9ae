// The menu bar's commands: the live items between builds, the automatic
// save, the automatic continues, the answers of the bar's questions and the
// commands of its buttons and pull-downs.
#include "menubar.h"
#include "menubar_internal.h"

#include "Clock.h"
#include "Database.h"
#include "Database_staff.h"
#include "Date.h"
#include "History.h"
#include "Setup_screens.h"
#include "club_screens.h"
#include "errors.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_settings.h"
#include "game_setup.h"
#include "game_state.h"
#include "graphics.h"
#include "hall_of_fame.h"
#include "human_manager.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "main.h"
#include "match_day.h"
#include "match_screens.h"
#include "menu_screens.h"
#include "news.h"
#include "news_screen.h"
#include "os.h"
#include "people_screens.h"
#include "player_ratings.h"
#include "scrman.h"
#include "startup.h"
#include "tactics.h"
#include "transfer_manager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace menubar_detail;

namespace {

constexpr const char* kSource = "Menubar.cpp";

int64_t default_clock_ms() { return qxp::clock_ms(); }
int32_t default_clock_seconds() { return seconds_now ? seconds_now() : 0; }
void default_exit_program() {
    shut_down_game();
    std::exit(0);
}
void default_restart() { restart_program(); }
// The match screens' Latest Scores of the group (by the match day's index).
int32_t open_latest_scores(qx3_staff* m, int32_t group) {
    if (!match_day || group < 0 || group >= static_cast<int32_t>(match_day->comp_groups.size())) return 0;
    open_latest_scores_screen(m, &match_day->comp_groups[static_cast<size_t>(group)]);
    return 1;
}
int32_t no_past_transfers() { return 0; }
int32_t open_match_report(int32_t match) {
    open_match_report_screen(match);
    return 1;
}

// The owners' openers of the commands and links, by command.
int32_t open_owner_screen(int32_t command, ITEM_DATA data, int32_t a, int32_t b) {
    qx3_staff* m = screen_manager().current_view().manager;
    auto club = [&] { return reinterpret_cast<qx3_club*>(static_cast<intptr_t>(data)); };
    auto staff = [&] { return reinterpret_cast<qx3_staff*>(static_cast<intptr_t>(data)); };
    switch (command) {
    case MENU_MANAGER_STATS: open_manager_stats_screen(); break;
    case MENU_JOB_INFORMATION: open_job_information_screen(); break;
    case MENU_RESIGN_NATION: open_resign_job_screen(m ? m->nation_contracted : nullptr); break;
    case MENU_RESIGN_CLUB: open_resign_job_screen(m ? m->club_contracted : nullptr); break;
    case MENU_RETIRE: open_retire_screen(); break;
    case MENU_FA_CONFIDENCE: open_confidence_screen(m ? m->nation_contracted : nullptr); break;
    case MENU_BOARD_CONFIDENCE: open_confidence_screen(m ? m->club_contracted : nullptr); break;
    case MENU_NEWS: open_news_screen(m, 0); break;
    case MENU_PLAYER_SEARCH: open_search_screen(static_cast<int32_t>(data)); break;
    case MENU_HISTORY: open_staff_screen(m, 5, 1, 0, 0); break;
    case MENU_GO_ON_HOLIDAY: open_holiday_screen(); break;
    case MENU_SEND_ABUSE: open_send_message_screen(staff(), 0); break;
    case MENU_FIFA_RANKINGS: open_world_rankings_screen(); break;
    case MENU_UEFA_COEFFICIENTS: open_coefficients_screen(); break;
    case MENU_NATIONS: case MENU_UNDER_21S: case MENU_MAJOR_CLUBS: case MENU_OTHER_CLUBS:
    case MENU_LEAGUE: case MENU_NON_LEAGUE:
        open_team_picker_screen(a, reinterpret_cast<qx3_continent*>(static_cast<intptr_t>(data)),
                                reinterpret_cast<qx3_nation*>(static_cast<intptr_t>(data)), b);
        break;
    case MENU_FIND: open_name_search_screen(static_cast<int32_t>(data)); break;
    case MENU_WRITTEN_HISTORY: open_history_list_screen(1); break;
    case MENU_ADD_MANAGER: start_adding_human_manager(); break;
    case MENU_MANAGER_STATUS: open_manager_status_screen(); break;
    case MENU_CHAT: open_manager_chat_screen(); break;
    case MENU_SELECTED_LEAGUES: open_selected_leagues_screen(); break;
    case MENU_HALL_OF_FAME: open_hall_of_fame_screen(); break;
    case MENU_CREDITS: open_credits_screen(); break;
    case MENU_WEB_SITES: open_web_sites_screen(); break;
    case MENU_CHANGE_PLAYER:
        if (staff()) {
            if (staff()->club_contracted || staff()->nation_contracted)
                open_club_screen_for_manager(staff(), 0, 0, 0, 0);
            else
                open_news_screen(staff(), 0);
        }
        break;
    // Links.
    case LINK_KIND_COMPETITION:
        open_comp_screen(reinterpret_cast<qx3_club_comp*>(static_cast<intptr_t>(data)), a, b, 0);
        break;
    case LINK_KIND_FRIENDLY_TOURNAMENT:
        open_friendly_tournament_screen(reinterpret_cast<qx3_club_comp*>(static_cast<intptr_t>(data)), 0);
        break;
    case LINK_KIND_AWARD: open_award_screen(static_cast<int32_t>(data)); break;
    case LINK_KIND_CLUB: open_club_screen(club(), 0, 0, 0, 0); break;
    case LINK_KIND_CLUB_RESERVES: open_club_screen(club(), 1, 0, 0, 0); break;
    case LINK_KIND_CLUB_HISTORY: open_club_history_screen(club(), 0, 1); break;
    case LINK_KIND_PLAYER_SEARCH: open_search_screen(static_cast<int32_t>(data)); break;
    case LINK_KIND_STAFF: case LINK_KIND_STAFF_2008: case LINK_KIND_STAFF_2009: case LINK_KIND_STAFF_2010: case LINK_KIND_STAFF_2011:
    case LINK_KIND_STAFF_2012: case LINK_KIND_STAFF_2013: case LINK_KIND_STAFF_2014: case LINK_KIND_STAFF_2015: case LINK_KIND_STAFF_2016:
    case LINK_KIND_STAFF_2023:
        open_staff_screen(staff(), a, b, 0, command == LINK_KIND_STAFF_2023 ? 2 : 0);
        break;
    default: return 0;
    }
    return 1;
}

}  // namespace

const MENUBAR_SERVICES menubar_services_defaults = {
    [] { return get_free_disk_space_mb(nullptr); },
    [] { return get_available_memory_mb(); },
    default_clock_ms,
    default_clock_seconds,
    save_game_data,
    default_restart,
    default_exit_program,
    [] {
        if (game_config) game_config->save();
    },
    handle_match_day_continue,
    open_latest_scores,
    no_past_transfers,
    open_match_report,
    open_owner_screen,
};
MENUBAR_SERVICES menubar_services = menubar_services_defaults;

namespace {

// Each entry of the table, or its default when a test left it null.
template <class F>
F service(F MENUBAR_SERVICES::*entry) {
    F f = menubar_services.*entry;
    return f ? f : menubar_services_defaults.*entry;
}

int32_t open_screen(int32_t command, ITEM_DATA data = 0, int32_t a = 0, int32_t b = 0) {
    service(&MENUBAR_SERVICES::open_screen)(command, data, a, b);
    return ANSWER_REDRAW;
}

// The title and colours of the bar's questions: the manager's name in his
// club's (or national side's) kit colours, or the game's title.
struct ASKER {
    char title[200] = {};
    uint16_t text = 0, band = 0;
};
ASKER asker(qx3_staff* m) {
    ASKER a;
    const qx3_club* team = m ? (m->club_contracted ? m->club_contracted : m->nation_contracted) : nullptr;
    if (m && team) {
        database.get_staff_name(m, a.title, sizeof a.title, 1);
        get_club_colours(team, 1, &a.text, &a.band);
    } else {
        std::snprintf(a.title, sizeof a.title, "%s", get_game_title());
        a.text = get_dialog_colour(1);
        a.band = get_dialog_colour(0);
    }
    return a;
}

void ask(qx3_staff* m, const char* text, int32_t state) {
    const ASKER a = asker(m);
    char label[100];
    lang_sprintf(label, "Please Confirm");
    open_message_screen(a.title, label, text, 1, a.text, a.band, state);
}

// A notice under the game's title in the dialog colours.
void tell(const char* label_template, const char* text, int32_t buttons = 0) {
    char label[100];
    lang_sprintf(label, label_template);
    open_message_screen(get_game_title(), label, text, buttons, get_dialog_colour(1), get_dialog_colour(0), 0);
}

void open_save_browser(const char* title_template, int32_t state, int32_t cancel_disabled) {
    char title[100], label[100];
    lang_sprintf(title, title_template);
    lang_sprintf(label, "Enter File Name");
    static char folder[FILE_BROWSER_PATH_SIZE];
    std::snprintf(folder, sizeof folder, "%s", game_config ? game_config->saved_games_folder : "");
    open_file_browser_screen(title, label, 1, game_config ? game_config->saved_games_folder : folder, ".sav",
                             game_config ? game_config->saved_game_name : "", check_saved_game_file,
                             get_dialog_colour(1), get_dialog_colour(0), state, 0, 0, cancel_disabled, 0);
}

// A failed save: the last-save date becomes today, then the Disk Full or
// No Memory screen, else the message.
int32_t report_failed_save(const char* title_template, const char* path) {
    last_save_date = current_date;
    if (disk_full_flag) {
        disk_full_flag = no_memory_flag = 0;
        open_disk_full_screen(2, 1);
        return ANSWER_REDRAW;
    }
    if (no_memory_flag) {
        disk_full_flag = no_memory_flag = 0;
        open_no_memory_screen(2, 1);
        return ANSWER_REDRAW;
    }
    char title[100], label[100], text[600];
    lang_sprintf(title, title_template);
    lang_sprintf(label, "Unable To Save");
    lang_sprintf(text, "The saved game \"<%s - path>\" could not be saved.", path);
    open_message_screen(title, label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
    return ANSWER_REDRAW;
}

// The user folder + default name + ".sav", refused when it does not fit.
bool auto_save_path(char* out, size_t size) {
    if (!game_config) return false;
    const int n = std::snprintf(out, size, "%s%s.sav", game_config->saved_games_folder, game_config->saved_game_name);
    return n > 0 && static_cast<size_t>(n) < size;
}

bool game_needs_saving() {
    if (!game_has_save_name) return true;
    if (last_save_date.year != current_date.year) return last_save_date.year < current_date.year;
    if (last_save_date.day != current_date.day) return last_save_date.day < current_date.day;
    return game_changed_since_save != 0;
}

// Continue, and the automatic continues: news that needs attention first,
// then the disk and memory checks on the host's own screen.
int32_t continue_checks(qx3_staff* m, bool news_first) {
    SCREEN_MANAGER& sm = screen_manager();
    if (news_first && m && !own_main_screen() && NEWS::has_news_needing_attention(m, 1)) {
        open_screen(MENU_NEWS);
        return ANSWER_REDRAW;
    }
    if (on_host_screen() && service(&MENUBAR_SERVICES::free_disk_mb)() < 25) {
        if (m && human_manager) human_manager->set_on_holiday(m, 0);
        open_disk_full_screen(3, 1);
        return ANSWER_REDRAW;
    }
    if (on_host_screen() && service(&MENUBAR_SERVICES::available_memory_mb)() < 25) {
        if (m && human_manager) human_manager->set_on_holiday(m, 0);
        open_no_memory_screen(3, 1);
        return ANSWER_REDRAW;
    }
    (void)sm;
    return ANSWER_CONTINUE;
}

void go_on_holiday(qx3_staff* m) {
    if (!m || !human_manager) return;
    human_manager->set_on_holiday(m, 1);
    human_manager->set_holiday_clock(static_cast<int32_t>(now_ms()), m);
    screen_manager().clear_left_click();
    if (m->club_contracted && transfer_manager)
        if (SHORTLIST_MANAGER* s = transfer_manager->get_shortlist_manager()) s->remove_club_interest(m->club_contracted);
}

void restore_holiday_selection(qx3_staff* m) {
    if (!m || !human_manager || !m->club_contracted || !tactics) return;
    if (!human_manager->get_holiday_option(3, m)) return;
    const HOLIDAY_SELECTION_ENTRY* kept = human_manager->get_holiday_team_selection(m);
    if (!kept) return;
    qx3_club* club = m->club_contracted;
    tactics->clear_selection(club, 0);
    for (int i = 0; i < HOLIDAY_SELECTION_ENTRIES; ++i) {
        const int32_t index = kept[i].staff_index;
        if (index < 0 || index >= database.staff_count) continue;
        qx3_staff* player = &database.staff[index];
        if (player->club_contracted == club) tactics->set_selected_player(i, player, club, 0);
    }
}

// Saves the game into the chosen file (states 7, 55, 58, 62).
int32_t save_to_chosen_file(int32_t state, char* path) {
    service(&MENUBAR_SERVICES::save_options)();
    if (!path) return ANSWER_REDRAW;
    if (main_screen_anywhere()) {
        char text[200];
        lang_sprintf(text, "The game cannot be saved while a player is on a response screen.");
        tell("Unable To Save", text);
        std::free(path);
        return ANSWER_REDRAW;
    }
    if (game_config) {
        // The chosen file's name without folder and extension.
        const char* base = std::strrchr(path, '/');
        base = base ? base + 1 : path;
        std::snprintf(game_config->saved_game_name, sizeof game_config->saved_game_name, "%s", base);
        if (char* dot = std::strrchr(game_config->saved_game_name, '.')) *dot = 0;
    }
    const char* title = state == MSG_STATE_AUTO_SAVE            ? "Auto Save Game"
                        : state == MSG_STATE_SAVE_BEFORE_EXIT    ? "Save Game Before Exit"
                        : state == MSG_STATE_SAVE_BEFORE_RESTART ? "Save Game Before Restart"
                                                                 : "Save Game";
    if (!service(&MENUBAR_SERVICES::save_game)(path, 22)) {
        const int32_t code = report_failed_save(title, path);
        std::free(path);
        return code;
    }
    std::free(path);
    if (state == MSG_STATE_SAVE_BEFORE_RESTART) service(&MENUBAR_SERVICES::restart_program)();
    if (state == MSG_STATE_SAVE_BEFORE_EXIT) service(&MENUBAR_SERVICES::exit_program)();
    screen_manager().request_redraw(1);
    return ANSWER_REDRAW;
}

// Step 1: the live items and the automatic save (game bar only).
int32_t live_update(qx3_staff* m, MENUBAR_RECORD& r) {
    SCREEN_MANAGER& sm = screen_manager();
    if (r.mode == 2) {
        if (game_config && game_config->has_option(OPT_AUTOSAVE_ON) && on_host_screen() && !being_created() &&
            sm.count_main_screens() == 0) {
            if (!game_has_save_name) {
                open_save_browser("Auto Save Game", MSG_STATE_AUTO_SAVE, 0);
                return ANSWER_REDRAW;
            }
            if (current_date.days_since(last_save_date) >= game_config->auto_save_days) {
                char path[FILE_BROWSER_PATH_SIZE];
                if (!auto_save_path(path, sizeof path)) {
                    last_save_date = current_date;
                    char text[200];
                    lang_sprintf(text, "The saved game path is too long.");
                    char title[100], label[100];
                    lang_sprintf(title, "Auto Save Game");
                    lang_sprintf(label, "Unable To Save");
                    open_message_screen(title, label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
                    return ANSWER_REDRAW;
                }
                if (service(&MENUBAR_SERVICES::save_game)(path, 22))
                    sm.request_redraw(1);
                else
                    return report_failed_save("Auto Save Game", path);
            }
        }
        // The Continue button in place.
        const int rule = continue_rule(r, m);
        const uint8_t state = rule == 3 ? 3 : rule == 2 ? 2 : 1;
        if (state != r.continue_state && r.continue_item >= 0) {
            const int16_t i = r.continue_item;
            char text[100];
            if (state == 3) {
                lang_sprintf(text, "Latest\nScores");
                sm.set_item_flags(i, GUIO_CLICKABLE);
                sm.set_item_text_flags(i, 12);
                sm.set_item_text(i, text);
                sm.set_item_command(i, MENU_LATEST_SCORES);
            } else if (state == 2) {
                sm.set_item_flags(i, GUIO_TEXT);
                sm.set_item_text_flags(i, 44);
                sm.set_item_command(i, 0);
            } else {
                lang_sprintf(text, rule == 4 ? "Waiting\nFor Players" : "Continue\nGame");
                sm.set_item_flags(i, GUIO_CLICKABLE);
                sm.set_item_style(i, rule == 4 ? 0x1061 : 0x1021);
                sm.set_item_text_flags(i, 12);
                sm.set_item_text(i, text);
                sm.set_item_command(i, MENU_CONTINUE);
            }
            sm.request_redraw();
            const uint8_t was = r.continue_state;
            r.continue_state = state;
            if (was == 3 && state == 1 && !(m && sm.has_manager_continued(m))) return ANSWER_REBUILD;
        }
        // The blinking date item.
        const int64_t now = now_ms();
        if (now >= r.next_blink) {
            r.blink_phase ^= 1;
            r.next_blink = static_cast<int32_t>(now + 1000);
        }
        char text[300];
        bar_date_text(r, text, sizeof text);
        if (std::strcmp(text, r.date_text) != 0 && r.date_item >= 0) {
            sm.set_item_text(r.date_item, text);
            sm.request_redraw();
            std::snprintf(r.date_text, sizeof r.date_text, "%s", text);
        }
    }
    // The notice button, in every mode.
    if (r.notice_item >= 0) {
        const NOTICE n = notice_rule(r, m);
        const bool changed =
            n.kind != r.notice_kind || (n.kind == 3 && (n.waiting != r.waiting_count || n.total != r.total_count));
        if (changed) {
            sm.set_item_text(r.notice_item, n.text);
            sm.set_item_text_colour(r.notice_item, n.kind == 3 ? colour_text : colour_red);
            sm.set_item_command(r.notice_item, n.command);
            sm.request_redraw();
            r.notice_kind = static_cast<uint8_t>(n.kind);
            r.waiting_count = n.kind == 3 ? n.waiting : 0;
            r.total_count = n.kind == 3 ? n.total : 0;
        }
    }
    return 0;
}

// Step 2: the timers.
int32_t timers(int32_t item, qx3_staff* m, MENUBAR_RECORD* r) {
    SCREEN_MANAGER& sm = screen_manager();
    MANAGER_VIEW& v = sm.current_view();
    if (item != -1) {
        if (m && on_holiday(m)) human_manager->set_holiday_clock(static_cast<int32_t>(now_ms()), m);
        return 0;
    }
    if (r && r->countdown_running) {
        const int32_t elapsed = now_seconds() - v.countdown_start;
        if (elapsed > 5) {
            v.countdown_start = -1;
            r->countdown_running = 0;
            return continue_checks(m, true);
        }
        if (elapsed != r->countdown_shown && r->continue_item >= 0) {
            char text[20];
            std::snprintf(text, sizeof text, "%d", 5 - elapsed);
            sm.set_item_text(r->continue_item, text);
            sm.request_redraw();
            r->countdown_shown = elapsed;
        }
    }
    if (m && !sm.has_manager_continued(m)) {
        if (on_holiday(m) && now_ms() - human_manager->get_holiday_clock(m) >= 2000) return continue_checks(m, false);
        return 0;
    }
    if (!m && !v.manager && game_started && !v.continued) {
        const bool own_pace = !network_game() || (sm.count_views() > 1 && v.network_id == 0);
        if (!own_pace) return 0;
        const int64_t now = now_ms();
        if (left_button_down) {
            menubar_last_build_ms = now;
        } else if (now - menubar_last_build_ms >= 5000) {
            return continue_checks(nullptr, false);
        }
    }
    return 0;
}

// Step 4: the answers of the bar's own questions.
int32_t take_answers(qx3_staff* m) {
    SCREEN_MANAGER& sm = screen_manager();
    const int32_t state = message_screen_state;
    switch (state) {
    case MSG_STATE_GO_ON_HOLIDAY: {
        const int32_t answer = message_answer_value();
        clear_message_result(false);
        if (answer != MESSAGE_YES) return 0;
        if (!on_host_screen() && sm.count_waiting_views() <= 1) {
            char text[200];
            lang_sprintf(text, "Exit the network game as you go on holiday ?");
            ask(m, text, MSG_STATE_HOLIDAY_EXIT_NETWORK);
            return ANSWER_REDRAW;
        }
        go_on_holiday(m);
        return 0;
    }
    case MSG_STATE_HOLIDAY_EXIT_NETWORK: {
        const int32_t answer = message_answer_value();
        clear_message_result(false);
        go_on_holiday(m);
        return answer == MESSAGE_YES ? ANSWER_CLOSE_CLIENT : 0;
    }
    case MSG_STATE_RETURN_FROM_HOLIDAY: {
        const int32_t answer = message_answer_value();
        clear_message_result(false);
        if (answer == MESSAGE_NO)
            go_on_holiday(m);
        else
            restore_holiday_selection(m);
        return 0;
    }
    case MSG_STATE_SAVE_GAME:
    case MSG_STATE_AUTO_SAVE:
    case MSG_STATE_SAVE_BEFORE_EXIT:
    case MSG_STATE_SAVE_BEFORE_RESTART: {
        char* path = message_answer_path();
        message_screen_state = 0;
        message_screen_answer = 0;
        if (state == MSG_STATE_AUTO_SAVE && !path && game_config) game_config->set_option(OPT_AUTOSAVE_NEVER);
        return save_to_chosen_file(state, path);
    }
    case MSG_STATE_CONTROL_RESERVES:
    case MSG_STATE_CONTROL_ALL_TEAMS: {
        const int32_t answer = message_answer_value();
        clear_message_result(false);
        if (answer != MESSAGE_YES || !human_manager || !m) return 0;
        if (state == MSG_STATE_CONTROL_RESERVES)
            human_manager->set_controls_reserve_team(!human_manager->controls_reserve_team(m), m);
        else
            human_manager->set_controls_all_national_teams(!human_manager->controls_all_national_teams(m), m);
        return 0;
    }
    case MSG_STATE_RESTART_GAME: {
        const int32_t answer = message_answer_value();
        clear_message_result(false);
        if (answer != MESSAGE_YES) return 0;
        if (main_screen_anywhere()) {
            char text[200];
            lang_sprintf(text, "The game cannot be restarted while a player is on a response screen.");
            tell("Unable To Restart", text);
            return ANSWER_REDRAW;
        }
        MENUBAR_RECORD* r = get_menubar_record(m);
        if (r && r->mode == 2 && on_host_screen() && !being_created() && game_needs_saving()) {
            open_save_browser("Save Game Before Restart", MSG_STATE_SAVE_BEFORE_RESTART, 0);
            return ANSWER_REDRAW;
        }
        service(&MENUBAR_SERVICES::restart_program)();
        return ANSWER_REDRAW;
    }
    case MSG_STATE_EXIT_GAME: {
        const int32_t answer = message_answer_value();
        clear_message_result(false);
        if (sm.pending_command == MENU_EXIT_GAME) sm.pending_command = 0;
        if (answer != MESSAGE_YES) return 0;
        if (!on_host_screen()) return ANSWER_CLOSE_CLIENT;
        if (main_screen_anywhere()) {
            char text[200];
            lang_sprintf(text, "The game cannot be exited while a player is on a response screen.");
            tell("Unable To Exit", text);
            return ANSWER_REDRAW;
        }
        MENUBAR_RECORD* r = get_menubar_record(m);
        if (r && r->mode == 2 && !being_created() && game_needs_saving()) {
            open_save_browser("Save Game Before Exit", MSG_STATE_SAVE_BEFORE_EXIT, 0);
            return ANSWER_REDRAW;
        }
        service(&MENUBAR_SERVICES::exit_program)();
        return ANSWER_REDRAW;
    }
    default:
        return 0;
    }
}

int32_t change_player(qx3_staff* chosen) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!chosen) return 0;
    if (sm.is_manager_passive(chosen) || sm.has_manager_continued(chosen)) {
        sm.set_manager_continued(chosen, 0);
        open_screen(MENU_CHANGE_PLAYER, SCREEN_MANAGER::to_param(chosen));
    }
    sm.activate_manager_view(chosen);
    sm.clear_left_click();
    sm.current_view().countdown_start = -1;
    if (MENUBAR_RECORD* r = get_menubar_record(chosen)) r->countdown_running = 0;
    if (on_holiday(chosen)) {
        human_manager->set_on_holiday(chosen, 0);
        char text[200];
        lang_sprintf(text, "Return from holiday ?");
        ask(chosen, text, MSG_STATE_RETURN_FROM_HOLIDAY);
        return ANSWER_REDRAW;
    }
    return 0;
}

// Step 5: the commands.
int32_t run_command(int32_t command, ITEM_DATA data, qx3_staff* m) {
    SCREEN_MANAGER& sm = screen_manager();
    char text[300];
    switch (command) {
    case ANSWER_BACK:
        return sm.at_history_start(0) ? 0 : ANSWER_BACK;
    case ANSWER_FORWARD:
        return sm.at_history_end() ? 0 : ANSWER_FORWARD;
    case MENU_CONTINUE:
        if (!m) return 0;
        return continue_checks(m, true);
    case MENU_LATEST_SCORES: {
        MATCH_DAY_ENTRY* e = match_day ? match_day->featured_entry : nullptr;
        service(&MENUBAR_SERVICES::open_latest_scores_screen)(m, e ? e->comp_group : -1);
        return ANSWER_REDRAW;
    }
    case MENU_MANAGER_STATS: case MENU_JOB_INFORMATION: case MENU_RESIGN_NATION: case MENU_RETIRE:
    case MENU_RESIGN_CLUB: case MENU_FA_CONFIDENCE: case MENU_BOARD_CONFIDENCE: case MENU_NEWS:
    case MENU_HISTORY: case MENU_GO_ON_HOLIDAY: case MENU_FIFA_RANKINGS: case MENU_UEFA_COEFFICIENTS:
    case MENU_WRITTEN_HISTORY: case MENU_MANAGER_STATUS: case MENU_SELECTED_LEAGUES: case MENU_HALL_OF_FAME:
    case MENU_WEB_SITES:
        return open_screen(command);
    case MENU_PLAYER_SEARCH:
        return open_screen(command, -1);
    case MENU_SEND_ABUSE:
    case MENU_FIND:
        return open_screen(command, data);
    case MENU_TRANSFERS:
        service(&MENUBAR_SERVICES::open_past_transfers_screen)();
        return ANSWER_REDRAW;
    case MENU_CREDITS:
        if (sm.pending_command == MENU_CREDITS) sm.pending_command = 0;
        return open_screen(command);
    case MENU_CHAT:
        return open_screen(command);
    case MENU_CONTROL_RESERVES: {
        const qx3_club* club = m ? m->club_contracted : nullptr;
        if (!club) return 0;
        const bool now = human_manager && human_manager->controls_reserve_team(m);
        lang_sprintf(text, now ? "Control the {}<%s - club>{} senior team only ?" : "Control the {}<%s - club>{} reserve team ?",
                     club->short_name_gender, club->short_name_gender, club->short_name);
        ask(m, text, MSG_STATE_CONTROL_RESERVES);
        return ANSWER_REDRAW;
    }
    case MENU_CONTROL_ALL_TEAMS: {
        const qx3_club* side = m ? m->nation_contracted : nullptr;
        if (!side) return 0;
        const bool now = human_manager && human_manager->controls_all_national_teams(m);
        lang_sprintf(text, now ? "Control the {}<%s - nation>{} senior team only ?" : "Control all {}<%s - nation>{} teams ?",
                     side->short_name_gender, side->short_name_gender, side->short_name);
        ask(m, text, MSG_STATE_CONTROL_ALL_TEAMS);
        return ANSWER_REDRAW;
    }
    case MENU_RETURN_FROM_HOLIDAY:
        if (m && human_manager) human_manager->set_on_holiday(m, 0);
        lang_sprintf(text, "Return from holiday ?");
        ask(m, text, MSG_STATE_RETURN_FROM_HOLIDAY);
        return ANSWER_REDRAW;
    case MENU_STOP_COUNTDOWN:
        sm.current_view().countdown_start = -1;
        return ANSWER_REBUILD;
    case MENU_NATIONS: case MENU_UNDER_21S: case MENU_MAJOR_CLUBS: case MENU_OTHER_CLUBS: {
        const int32_t view = command == MENU_NATIONS ? 1 : command == MENU_UNDER_21S ? 2 : command == MENU_MAJOR_CLUBS ? 3 : 6;
        return open_screen(command, data, view, 0);
    }
    case MENU_LEAGUE: case MENU_NON_LEAGUE:
        return open_screen(command, data, command == MENU_LEAGUE ? 4 : 5, 0);
    case MENU_CHANGE_PLAYER:
        return change_player(reinterpret_cast<qx3_staff*>(static_cast<intptr_t>(data)));
    case MENU_SAVE_GAME:
        if (!on_host_screen() || being_created() || main_screen_anywhere()) return 0;
        if (sm.pending_command == MENU_SAVE_GAME) sm.pending_command = 0;
        open_save_browser("Save Game", MSG_STATE_SAVE_GAME, 1);
        return ANSWER_REDRAW;
    case MENU_ADD_MANAGER:
        if (!add_manager_offered()) return 0;
        if (sm.current_view().manager) {
            // The player-joined routine starts the adding on the new view.
            sm.add_manager_view(on_player_joined, on_player_left, nullptr);
            return ANSWER_REBUILD;
        }
        return open_screen(command);
    case MENU_RESTART_GAME:
        if (!on_host_screen()) return 0;
        lang_sprintf(text, "Restart the game ?");
        ask(nullptr, text, MSG_STATE_RESTART_GAME);
        return ANSWER_REDRAW;
    case MENU_EXIT_GAME:
        if (main_screen_anywhere()) return 0;
        lang_sprintf(text, on_host_screen() ? "Exit the game ?" : "Exit the network game ?");
        ask(nullptr, text, MSG_STATE_EXIT_GAME);
        return ANSWER_REDRAW;
    default:
        return 0;
    }
}

}  // namespace

int32_t handle_menubar_command(int32_t item) {
    SCREEN_MANAGER& sm = screen_manager();
    if (!sm.current_screen()) return 0;
    const int16_t index = static_cast<int16_t>(item);
    const int32_t command = sm.get_item_command(index);
    // Step 0: Game Settings changed the options.
    if (command == MENU_SETTINGS_CHANGED) return ANSWER_REBUILD;
    qx3_staff* m = bar_manager();
    MENUBAR_RECORD* r = m ? get_menubar_record(m) : nullptr;
    // Step 1.
    if (r && !sm.reentered)
        if (const int32_t code = live_update(m, *r)) return code;
    // Step 2.
    if (!sm.reentered)
        if (const int32_t code = timers(item, m, r)) return code;
    // Step 3.
    if (const int32_t code = service(&MENUBAR_SERVICES::match_day_continue)(item)) return code;
    // Step 4.
    if (sm.reentered && message_screen_state)
        if (const int32_t code = take_answers(m)) return code;
    // Step 5.
    if (item == -1 && command == 0) return 0;
    return run_command(command, sm.get_item_data(index), m);
}
