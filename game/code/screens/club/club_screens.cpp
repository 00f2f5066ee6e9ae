#include "club_screens.h"

#include "Database.h"
#include "Database_clubs.h"
#include "key_nation.h"
#include "well_known.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "History.h"
#include "Setup_screens.h"
#include "background.h"
#include "club_screen_services.h"
#include "club_screen_views.h"
#include "comp.h"
#include "errors.h"
#include "file_screens.h"
#include "fix_man.h"
#include "fixture.h"
#include "game_config.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "match_screen_services.h"
#include "match_stats.h"
#include "menubar.h"
#include "printout_path.h"
#include "scrman.h"
#include "utils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int32_t COMMAND_TAKE_CONTROL = 100;
enum : int32_t {
    CMD_OTHER_CLUB = 1,
    CMD_VIEW = 2,
    CMD_TACTICS = 3,
    CMD_TRAINING = 4,
    CMD_LAST_MATCH = 5,
    CMD_HISTORY = 6,
    CMD_OTHER_SQUAD = 31,
    CMD_INFO_PAGE = 32,
    CMD_WRITTEN_HISTORY = 33,
    CMD_PRINT = 34,
};

SCREEN_MANAGER& sm() { return screen_manager(); }

void release_fixture(void* p) { delete static_cast<FIXTURE*>(p); }

// The club's long display name with the second team's form.
void long_name(const qx3_club* club, int second, char* out, int16_t length) {
    out[0] = 0;
    if (club) get_club_name(club, second, out, length, 3, 1);
}

// The defaults when the club is not run by the screen's manager.
CLUB_SCREEN_SETTINGS settings_for(qx3_club* club) {
    if (club && human_manager && is_team_controlled_by_current_manager(club, nullptr, 1))
        if (CLUB_SCREEN_SETTINGS* s = human_manager->get_club_screen_settings(nullptr)) return *s;
    return CLUB_SCREEN_SETTINGS{};
}

// The slot values of a new screen (the table of the opener).
struct OPENING {
    SCREEN_PARAM values[SCREEN_PARAMETER_COUNT] = {};
};

OPENING opening_values(qx3_club* club, int32_t second, int32_t general_info, int32_t penalty_takers,
                       const CLUB_SCREEN_SETTINGS& s, int with_ability, const SCREEN_PARAM* copied) {
    OPENING o;
    SCREEN_PARAM* v = o.values;
    v[CS_CLUB] = SCREEN_MANAGER::to_param(club);
    v[CS_SECOND_TEAM] = second;
    v[CS_VIEW] = general_info ? CLUB_VIEW_INFO : CLUB_VIEW_SQUAD;
    v[CS_SQUAD_DISPLAY] = s.view_flags;
    v[CS_SQUAD_SORT] = s.sort_flags;
    v[CS_STATS_SCOPE] = s.stats_scope;
    v[CS_FIXTURES_YEAR] = current_date.year;
    v[CS_FIXTURES_OPTION] = 1;
    v[CS_TRANSFER_LISTS] = 1;
    v[CS_TRANSFERS_SEASON] = current_date.year;
    v[CS_SQUAD_FILTER] = s.filter_flags;
    v[CS_SORT_STATISTIC] = s.stats_id;
    v[CS_SORT_ATTRIBUTE] = s.attribute_id;
    v[CS_INFO_PAGE] = general_info ? 2 : 1;
    if (copied)
        for (int slot : {4, 7, 8, 9, 16, 17, 18, 24, 25, 26, 27}) v[slot] = copied[slot];
    if (penalty_takers) v[CS_SQUAD_DISPLAY] = s.view_flags | SQUAD_DISPLAY_PENALTY_TAKERS;
    int32_t key[3] = {-1, -1, -1};
    if (club) find_key_players(club, with_ability, key);
    for (int k = 0; k < 3; ++k) v[CS_KEY_PLAYERS + k] = key[k];
    return o;
}

void read_current_slots(SCREEN_PARAM* out) {
    for (int i = 0; i < SCREEN_PARAMETER_COUNT; ++i) out[i] = sm().get_parameter(i);
}

qx3_club* manager_team(const qx3_staff* m) {
    if (!m) return nullptr;
    if (m->club_contracted) return m->club_contracted;
    return m->nation_contracted;
}

int16_t cell_text(const char* text, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t back,
                  int32_t flags, int16_t font, uint16_t colour, int32_t command = 0, ITEM_DATA data = 0) {
    return sm().add_item(command ? GUIO_CLICKABLE : GUIO_TEXT, x0, y0, x1, y1, 0, 0, style, back, back, flags, font,
                         colour, text, 0, command, data, -1);
}

// The Print button and its sections.
void add_print_menu(qx3_club* club) {
    const uint16_t back = static_cast<uint16_t>(cs_param(CS_TITLE_BACKGROUND));
    char text[100];
    lang_sprintf(text, "Print");
    const int16_t button = sm().add_item(GUIO_CLICKABLE, 710, 15, 785, 35, 0, 0, 48, back, back, 12, 1,
                                         back == colour_black ? colour_text : colour_black, text, 0, 0, 0, -1);
    const int16_t popup = sm().add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, 304, colour_green, button);
    const bool national = is_national_team(club);
    const struct {
        const char* text;
        int32_t sections;
    } entries[] = {{"Squad", 1}, {"Stats", 2}, {"Transfers", 4}, {"Fixtures", 8},
                   {"All<%s - COMMENT - print out all>", 15}};
    for (const auto& e : entries) {
        lang_sprintf(text, e.text, "");
        if (national && e.sections == 4)
            sm().add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 16, colour_green, colour_yellow, 33, 1, colour_black, text, 0, 0,
                          0, popup);
        else
            sm().add_standard_button_item(popup, text, CMD_PRINT, e.sections);
    }
}

// The division entry of the view bar.
void division_entry(qx3_club* club, VIEW_BUTTON& b) {
    CLUB_LEAGUE_POSITION pos;
    qx3_club_comp* division = club ? club->division : nullptr;
    if (!division || !get_club_league_position(club, &pos)) {
        lang_sprintf(b.text, "Division");
        b.text_colour = colour_grey;
        b.command_id = 0;
        return;
    }
    if (pos.played > 0)
        lang_sprintf(b.text, "<%s - position> in {}<%s - division>{}", division->short_name_gender,
                     division->short_name_gender, get_ordinal_text(static_cast<uint32_t>(pos.position), 255),
                     division->three_letter_name);
    else
        std::snprintf(b.text, sizeof b.text, "%s",
                      std::strlen(division->short_name) > 20 ? division->three_letter_name : division->short_name);
    b.command_id = LINK_KIND_CUP_TIE;
    b.key = static_cast<ITEM_DATA>((static_cast<uint64_t>(pos.stage_code & 0x7FF) |
                                    (static_cast<uint64_t>(division->id) << 11))
                                   << 11);
}

void add_club_view_bar(qx3_club* club, int32_t* top, int32_t* bottom) {
    const bool national = is_national_team(club);
    const bool own = cs_own_team();
    VIEW_BUTTON b[10];
    for (VIEW_BUTTON& e : b) {
        e.font = -1;
        e.text_colour = 0;
        e.text[0] = 0;
        e.command_id = 0;
        e.key = 0;
    }
    auto set = [&](int i, const char* text, int32_t command, int32_t key) {
        lang_sprintf(b[i].text, text, "");
        b[i].command_id = command;
        b[i].key = key;
    };
    set(0, "Squad", CMD_VIEW, 1);
    set(1, "Transfers", CMD_VIEW, 2);
    if (national) {
        b[1].command_id = 0;
        b[1].text_colour = colour_grey;
    }
    set(2, "Next Match", CMD_VIEW, 3);
    set(3, "Fixtures", CMD_VIEW, 4);
    set(4, national || !own ? "General Info" : "Finances & Info", CMD_VIEW, 5);
    set(5, "Tactics", CMD_TACTICS, 0);
    set(6, "Training", CMD_TRAINING, 0);
    if (!own || national) {
        b[6].command_id = 0;
        b[6].text_colour = colour_grey;
    }
    set(7, "Last Match", CMD_LAST_MATCH, 0);
    division_entry(club, b[8]);
    set(9, "History<%s - COMMENT - club history screen>", CMD_HISTORY, 0);
    add_view_buttons(b, 10, cs_param(CS_VIEW), top, bottom, 1);
}

// The title of the "no match" and "no stats" messages.
void message_title(qx3_club* club, int second, char* out, size_t size) {
    if (!second) {
        std::snprintf(out, size, "%s", club->name);
    } else if (is_national_team(club)) {
        lang_sprintf(out, size, "{}<%s - club name>{} 'B' Squad", club->short_name_gender, club->short_name_gender,
                     club->short_name);
    } else {
        lang_sprintf(out, size, "{}<%s - club name>{} Reserves", club->short_name_gender, club->short_name_gender,
                     club->short_name);
    }
}

// kind 0 no recent matches, 1 no tactics, 2 no stats.
int32_t last_match_message(qx3_club* club, int kind) {
    const int second = static_cast<int>(cs_param(CS_SECOND_TEAM));
    const int form = !second ? 0 : is_national_team(club) ? 2 : 1;
    static const char* const labels[3] = {"No Recent Matches", "No Tactics Available", "No Stats Available"};
    static const char* const texts[3][3] = {
        {"No recent matches have been played.", "No recent reserve matches have been played.",
         "No recent 'B' international matches have been played."},
        {"No tactics are available for the last match.", "No tactics are available for the last reserve match.",
         "No tactics are available for the last 'B' international."},
        {"No stats are available for the last match.", "No stats are available for the last reserve match.",
         "No stats are available for the last 'B' international match."}};
    char title[300], label[100], text[300];
    message_title(club, second, title, sizeof title);
    lang_sprintf(label, labels[kind]);
    lang_sprintf(text, texts[kind][form]);
    open_message_screen(title, label, text, 0, static_cast<uint16_t>(cs_param(CS_TITLE_FOREGROUND)),
                        static_cast<uint16_t>(cs_param(CS_TITLE_BACKGROUND)), 0);
    return ANSWER_REDRAW;
}

bool last_match_stored(const FIXTURE* f) {
    return f && f->home && f->away &&
           MATCH_STATS::check_match_id(f->aux_id, f->home->id, f->away->id, static_cast<int16_t>(f->year),
                                       static_cast<int16_t>(f->day));
}

// The printout file chosen in the browser (state 56): 1 when handled and the
// screen must go on with -4, 0 to go on with the item.
int32_t printout_answer(qx3_club* club, bool* opened) {
    *opened = false;
    MESSAGE_RESULT r = take_message_result({CLUB_STATE_PRINTOUT});
    if (!r) return 0;
    char* path = r.path();
    if (!path) return 0;
    char confined[CLUB_PRINT_PATH_SIZE];
    const bool both = game_config && game_config->has_option(OPT_PRINT_BOTH);
    int ok = 0;
    if (make_printout_path(human_manager ? human_manager->get_user_folder_path(nullptr, 4) : "", path, confined,
                           static_cast<int32_t>(sizeof confined)))
        ok = write_club_printout(club, static_cast<int>(cs_param(CS_SECOND_TEAM)),
                                 static_cast<int>(cs_param(CS_PENDING_PRINTOUT)), confined, both ? 1 : 0);
    if (!ok) {
        char title[100], label[100], text[600];
        lang_sprintf(title, "Save Printout");
        lang_sprintf(label, "Unable To Save");
        lang_sprintf(text, "The printout \"<%s - file>\" could not be saved.", path);
        open_message_screen(title, label, text, 0, static_cast<uint16_t>(cs_param(CS_TITLE_FOREGROUND)),
                            static_cast<uint16_t>(cs_param(CS_TITLE_BACKGROUND)), 0);
        *opened = true;
    }
    std::free(path);
    return 1;
}

}  // namespace

// ---- Shared helpers ----

int64_t cs_param(int slot) { return sm().get_parameter(slot); }
void cs_set(int slot, int64_t value) { sm().set_parameter(slot, value); }
qx3_club* cs_club() { return sm().get_pointer_parameter<qx3_club>(CS_CLUB); }
FIXTURE* cs_fixture(int slot) { return sm().get_pointer_parameter<FIXTURE>(slot); }
void cs_set_fixture(int slot, const FIXTURE* fixture) {
    if (!fixture) {
        sm().set_parameter(slot, 0);
        return;
    }
    FIXTURE* copy = new (std::nothrow) FIXTURE(*fixture);
    if (!copy) {
        QX_REPORT();
        sm().set_parameter(slot, 0);
        return;
    }
    sm().set_object_parameter(slot, copy, release_fixture);
}
bool cs_own_team() {
    qx3_club* club = cs_club();
    return club && is_team_controlled_by_current_manager(club, nullptr, 1);
}
int32_t cs_window_weeks(const qx3_club* club) { return is_national_team(club) ? 24 : 8; }

std::vector<FIXTURE> cs_team_fixtures(qx3_club* club, int second_team, const DATE& from, const DATE& to) {
    std::vector<FIXTURE> out;
    if (!club || !fix_man || to < from) return out;
    fix_man->get_fixtures(from.day, from.year, to.day, to.year, club->id, &out, -1, 254, second_team ? 0 : 1);
    return out;
}

int16_t get_item_drop_target(int16_t item) {
    DISPLAY* d = sm().current_display();
    if (!d || item < 0 || !d->valid_item(item)) return -1;
    return d->items[item].drop_target;
}

// ---- Key players ----

void find_key_players(const qx3_club* club, int with_ability, int32_t out[3]) {
    int16_t best[3] = {-10000, -10000, -10000};
    for (int k = 0; k < 3; ++k) out[k] = -1;
    if (!club) return;
    const bool national = is_national_team(club);
    for (qx3_staff* p : club->squad) {
        if (!p || !p->player) continue;
        int32_t score = national ? p->player->world_reputation : p->player->current_reputation;
        if (with_ability) score += 10 * p->player->current_ability;
        const int16_t s = static_cast<int16_t>(score);
        for (int k = 0; k < 3; ++k) {
            if (s <= best[k]) continue;
            for (int j = 2; j > k; --j) best[j] = best[j - 1], out[j] = out[j - 1];
            best[k] = s;
            out[k] = p->id;
            break;
        }
    }
}

// ---- Openers ----

void open_club_screen(qx3_club* club, int32_t second_team, int32_t copy, int32_t general_info,
                      int32_t penalty_takers) {
    if (club && !has_reserve_squad(club)) second_team = 0;
    SCREEN_PARAM copied[SCREEN_PARAMETER_COUNT] = {};
    if (copy) read_current_slots(copied);
    const CLUB_SCREEN_SETTINGS s = settings_for(club);
    if (!sm().go_to_screen(draw_club_screen, handle_club_screen, 0, leave_club_screen)) return;
    const OPENING o = opening_values(club, second_team, general_info, penalty_takers, s, 1, copy ? copied : nullptr);
    for (int i = 0; i < SCREEN_PARAMETER_COUNT; ++i) sm().set_parameter(i, o.values[i]);
}

int32_t open_club_screen_for_manager(qx3_staff* manager, int32_t second_team, int32_t copy, int32_t general_info,
                                     int32_t penalty_takers) {
    if (!manager) {
        QX_REPORT();
        return 0;
    }
    if (sm().find_manager_display(manager) < 0) return 0;
    qx3_club* club = nullptr;
    if (const MENUBAR_RECORD* rec = get_menubar_record(manager))
        if (rec->shown_match && rec->own_club) club = rec->own_club;
    if (!club) club = manager_team(manager);
    SCREEN_PARAM copied[SCREEN_PARAMETER_COUNT] = {};
    if (copy) read_current_slots(copied);
    CLUB_SCREEN_SETTINGS s;
    if (club && human_manager && is_team_controlled_by_current_manager(club, manager, 1))
        if (CLUB_SCREEN_SETTINGS* own = human_manager->get_club_screen_settings(manager)) s = *own;
    if (!sm().go_to_screen_for_manager(manager, draw_club_screen, handle_club_screen, 0, leave_club_screen)) return 0;
    const OPENING o = opening_values(club, second_team, general_info, penalty_takers, s, 0, copy ? copied : nullptr);
    for (int i = 0; i < SCREEN_PARAMETER_COUNT; ++i) sm().set_parameter_for_manager(manager, i, o.values[i]);
    return 1;
}

// ---- Build ----

void draw_club_screen() {
    SCREEN_MANAGER& m = sm();
    if (!m.current_display()) return;
    // 1.
    qx3_club* club = cs_club();
    if (!club) {
        club = manager_team(m.current_view().manager);
        cs_set(CS_CLUB, SCREEN_MANAGER::to_param(club));
        if (!club) {
            QX_REPORT();
            return;
        }
    }
    // 2.
    if (cs_param(CS_SECOND_TEAM) && !cs_own_team() && !is_national_team(club)) cs_set(CS_SECOND_TEAM, 0);
    const int second = static_cast<int>(cs_param(CS_SECOND_TEAM));
    const int32_t weeks = cs_window_weeks(club);
    // 3.
    if (!cs_fixture(CS_LAST_MATCH)) {
        const std::vector<FIXTURE> past =
            cs_team_fixtures(club, second, current_date.subtract_weeks(static_cast<int16_t>(weeks)), current_date);
        for (auto it = past.rbegin(); it != past.rend(); ++it)
            if (it->is_played() && static_cast<int8_t>(it->home_goals) >= 0) {
                cs_set_fixture(CS_LAST_MATCH, &*it);
                break;
            }
    }
    // 4.
    if (!cs_fixture(CS_NEXT_MATCH)) {
        const std::vector<FIXTURE> coming =
            cs_team_fixtures(club, second, current_date, current_date.add_weeks(static_cast<int16_t>(weeks)));
        for (const FIXTURE& f : coming)
            if (!f.is_played()) {
                cs_set_fixture(CS_NEXT_MATCH, &f);
                break;
            }
    }
    // 5.
    if (!cs_param(CS_TITLE_FOREGROUND) && !cs_param(CS_TITLE_BACKGROUND)) {
        uint16_t fore = colour_text, back = colour_black;
        get_club_colours(club, 1, &fore, &back);
        cs_set(CS_TITLE_FOREGROUND, fore);
        cs_set(CS_TITLE_BACKGROUND, back);
    }
    set_club_background(club, 0, 0);
    // 6.
    const bool own = cs_own_team();
    if ((cs_param(CS_SQUAD_DISPLAY) & SQUAD_DISPLAY_PENALTY_TAKERS) && !own)
        cs_set(CS_SQUAD_DISPLAY, cs_param(CS_SQUAD_DISPLAY) & ~static_cast<int64_t>(SQUAD_DISPLAY_PENALTY_TAKERS));
    // 7.
    char title[300];
    if (own && cs_param(CS_VIEW) == CLUB_VIEW_SQUAD && (cs_param(CS_SQUAD_DISPLAY) & SQUAD_DISPLAY_PENALTY_TAKERS)) {
        char name[100];
        get_club_name(club, second, name, sizeof name, 1, 0);
        lang_sprintf(title, "{}<%s - Club Name(e.g.Falkirk)>{} Penalty Takers", club->short_name_gender,
                     club->short_name_gender, name);
    } else {
        long_name(club, second, title, sizeof title);
    }
    const uint16_t fore = static_cast<uint16_t>(cs_param(CS_TITLE_FOREGROUND));
    const uint16_t back = static_cast<uint16_t>(cs_param(CS_TITLE_BACKGROUND));
    cell_text(title, 100, 10, 790, 70, 48, back, 12, 7, fore);
    // 8.
    add_club_title_menu(club, back, fore, CMD_OTHER_CLUB, CMD_WRITTEN_HISTORY, CMD_OTHER_SQUAD, 1, second);
    // 9.
    if (!add_club_action_buttons(club, back, fore)) add_print_menu(club);
    // 10.
    build_menubar(4);
    // 11.
    if (is_national_team(club) && cs_param(CS_VIEW) == CLUB_VIEW_TRANSFERS) cs_set(CS_VIEW, CLUB_VIEW_SQUAD);
    int32_t top = 80, bottom = 545;
    add_club_view_bar(club, &top, &bottom);
    // 12.
    switch (cs_param(CS_VIEW)) {
    case CLUB_VIEW_SQUAD: draw_club_squad_view(125, 500); break;
    case CLUB_VIEW_TRANSFERS: draw_club_screen_transfers_view(125, 500); break;
    case CLUB_VIEW_NEXT_MATCH: draw_club_next_match_view(125, 500); break;
    case CLUB_VIEW_FIXTURES: draw_club_fixtures_view(125, 500); break;
    case CLUB_VIEW_INFO: draw_club_info_view(125, 500); break;
    default: QX_REPORT(); break;
    }
    // 13.
    add_back_next_buttons(!m.at_history_start(0), !m.at_history_end());
}

// ---- Answer ----

int32_t handle_club_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    qx3_club* club = cs_club();
    const int16_t it = static_cast<int16_t>(item);
    // 1.
    if (m.reentered && club) {
        bool opened = false;
        if (printout_answer(club, &opened) && opened) return ANSWER_REDRAW;
    }
    const int32_t command = m.get_item_command(it);
    const ITEM_DATA data = m.get_item_data(it);
    const int second = static_cast<int>(cs_param(CS_SECOND_TEAM));
    if (club) {
        switch (command) {
        case CMD_OTHER_CLUB:  // 2.
            open_club_screen(cs_from_data<qx3_club>(data), second, 1, 0, 0);
            return ANSWER_REDRAW;
        case CMD_OTHER_SQUAD:  // 3.
            if (qx3_club* other = cs_from_data<qx3_club>(data)) open_club_screen(other, 1, 1, 0, 0);
            else open_club_screen(club, !second, 1, 0, 0);
            return ANSWER_REDRAW;
        case CMD_WRITTEN_HISTORY:  // 4.
            show_history_screen(get_club_record_name(club));
            return ANSWER_REDRAW;
        case CMD_PRINT: {  // 5.
            const int sections = static_cast<int>(data);
            if (game_config && game_config->has_option(OPT_PRINT_PRINTER)) {
                write_club_printout(club, second, sections, nullptr, 1);
                return 0;
            }
            cs_set(CS_PENDING_PRINTOUT, sections);
            char title[100], caption[100];
            lang_sprintf(title, "Save Printout");
            lang_sprintf(caption, "Enter File Name");
            char* folder = human_manager ? human_manager->get_user_folder_path(nullptr, 4) : nullptr;
            static char spare_folder[260];
            open_file_browser_screen(title, caption, 1, folder ? folder : spare_folder, ".txt", "", nullptr,
                                     static_cast<uint16_t>(cs_param(CS_TITLE_FOREGROUND)),
                                     static_cast<uint16_t>(cs_param(CS_TITLE_BACKGROUND)), CLUB_STATE_PRINTOUT, 0, 0,
                                     0, 0);
            return ANSWER_REDRAW;
        }
        case CMD_VIEW:  // 6.
            if (static_cast<int64_t>(data) != cs_param(CS_VIEW)) {
                cs_set(CS_VIEW, static_cast<int64_t>(data));
                return ANSWER_REBUILD;
            }
            break;
        case CMD_TRAINING:  // 7.
            open_training_screen(club);
            return ANSWER_REDRAW;
        case CMD_TACTICS: {  // 8.
            if (cs_own_team()) {
                open_tactics_screen(club, second, nullptr, 1, -1, 0);
                return ANSWER_REDRAW;
            }
            const FIXTURE* last = cs_fixture(CS_LAST_MATCH);
            if (last_match_stored(last)) {
                open_tactics_screen(club, second, nullptr, 0, last->aux_id, 0);
                return ANSWER_REDRAW;
            }
            return last_match_message(club, last ? 1 : 0);
        }
        case CMD_LAST_MATCH: {  // 9.
            const FIXTURE* last = cs_fixture(CS_LAST_MATCH);
            if (!last) return last_match_message(club, 0);
            if (last_match_stored(last)) {
                if (menubar_services.open_match_report_screen) menubar_services.open_match_report_screen(last->aux_id);
                return ANSWER_REDRAW;
            }
            return last_match_message(club, 2);
        }
        case CMD_HISTORY:  // 10.
            open_club_history_screen(club, 0, 0);
            return ANSWER_REDRAW;
        default: break;
        }
        // 11.
        int32_t code = 0;
        switch (cs_param(CS_VIEW)) {
        case CLUB_VIEW_SQUAD: code = handle_club_squad_view(item); break;
        case CLUB_VIEW_TRANSFERS: code = handle_club_screen_transfers_view(item); break;
        case CLUB_VIEW_NEXT_MATCH: code = handle_club_next_match_view(item); break;
        case CLUB_VIEW_FIXTURES: code = handle_club_fixtures_view(item); break;
        case CLUB_VIEW_INFO:  // 12.
            if (item != -1 && ((cs_param(CS_INFO_PAGE) & 1) || !cs_own_team()))
                cs_set(CS_INFO_SCROLL_ROW, m.get_area_value(static_cast<int16_t>(cs_param(CS_INFO_LIST_AREA))));
            if (command == CMD_INFO_PAGE) {
                const int64_t bit = static_cast<int64_t>(data);
                if ((bit == 1 || bit == 2 || bit == 4 || bit == 8 || bit == 16) && !(cs_param(CS_INFO_PAGE) & bit)) {
                    cs_set(CS_INFO_PAGE, bit | (cs_param(CS_INFO_PAGE) & ~int64_t{0x1F}));
                    code = ANSWER_REBUILD;
                }
            }
            break;
        default: QX_REPORT(); break;
        }
        if (code) return code;
    }
    // 13.
    if (const int32_t code = handle_club_action_command(item)) return code;
    if (const int32_t code = handle_menubar_command(item)) return code;
    return handle_link_item_command(item);
}

void leave_club_screen() {
    for (int slot : {CS_LAST_MATCH, CS_NEXT_MATCH, CS_FIXTURES_LIST, CS_PAST_TRANSFERS, CS_PAST_TRANSFER_COUNT})
        sm().set_parameter(slot, 0);
}

// ---- Title menu and action button ----

void add_club_title_menu(qx3_club*, uint16_t, uint16_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

int32_t add_club_action_buttons(qx3_club* club, uint16_t background, uint16_t) {
    if (!club || !is_current_manager_being_created() || !is_club_active(club) ||
        is_team_human_controlled(club, 1, 1, nullptr, 0))
        return 0;
    char text[60];
    lang_sprintf(text, "Take Control");
    sm().add_item(GUIO_CLICKABLE, 660, 4, 785, 24, 0, 0, 48, background, background, 12, 1,
                  background == colour_black ? colour_text : colour_black, text, 0, COMMAND_TAKE_CONTROL, 0, -1);
    return 1;
}

int32_t handle_club_action_command(int32_t item) {
    if (item < 0 || sm().get_item_command(static_cast<int16_t>(item)) != COMMAND_TAKE_CONTROL) return 0;
    open_take_control_screen(cs_club());
    return ANSWER_REDRAW;
}

// ---- Friendly tournament screen (not built yet) ----

void open_friendly_tournament_screen(qx3_club_comp*, int32_t) {}
