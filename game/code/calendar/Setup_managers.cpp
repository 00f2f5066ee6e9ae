// The human managers' screens: Manager Status, adding a manager (name and
// password, nationality, team, taking control) and resuming control.
#include "Setup_screens.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Langlib.h"
#include "club_screens.h"
#include "errors.h"
#include "fonts.h"
#include "game.h"
#include "game_setup.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "network.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"
#include "background.h"
#include "adjectives.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

char master_password[50] = {};

void read_master_password_setting() {
    const char* value = std::getenv("QX3_MASTER_PASSWORD");
    std::snprintf(master_password, sizeof master_password, "%s", value ? value : "");
}

namespace {

constexpr const char* kSource = "Setup.cpp";

enum : int32_t {
    CMD_RESUME_ROW = 24, CMD_FINISH = 25, CMD_PASSWORD_ENTER = 26, CMD_CANCEL_NAME = 27, CMD_ALL_NATIONS = 28,
    CMD_MAJOR_NATIONS = 29, CMD_NATIONALITY = 30, CMD_TEAM_NATION = 31, CMD_TAKE_NO = 32, CMD_TAKE_YES = 33,
    CMD_TYPED_ENTER = 34, CMD_PASSWORD_CANCEL = 35, CMD_PASSWORD_OK = 36, CMD_RESUME_NO = 37, CMD_RESUME_YES = 38,
    LINK_CLUB = 2005, LINK_COMP = 2000,
};

SCREEN_MANAGER& sm() { return screen_manager(); }
DISPLAY* display() { return sm().current_display(); }

ITEM_DATA as_data(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
template <class T>
T* item_pointer(int32_t event) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(sm().get_item_data(static_cast<int16_t>(event))));
}

int32_t command_of(int32_t event) {
    int32_t command = event >= 0 ? sm().get_item_command(static_cast<int16_t>(event)) : 0;
    if (command == 0) command = sm().pending_command;
    return command;
}

int32_t common_commands(int32_t command, int32_t event) {
    const int32_t answer = handle_menubar_command(event);
    return answer ? answer : handle_link_item_command(event);
}

void show_message(const char* label, const char* text, int32_t state) {
    open_message_screen(get_game_title(), label, text, 0, get_dialog_colour(1), get_dialog_colour(0), state);
}

std::string staff_name(const qx3_staff* m) {
    char name[120] = {};
    if (m) database.get_staff_name(m, name, sizeof name, 1);
    return name;
}

// A club's display name: form 1 (the short name) in lists, form 3 (the full
// name, whose grammar codes the sentences give) in sentences.
std::string club_name(const qx3_club* c, int form) {
    char name[120] = {};
    if (c) get_club_name(c, 0, name, sizeof name, form, 0);
    return name;
}

// The bottom bar with two buttons; a command of 0 draws one disabled.
void add_two_buttons(const char* left, int32_t left_command, const char* right, int32_t right_command) {
    DISPLAY* d = display();
    static const uint8_t widths[2] = {3, 1};
    const int16_t bar = d->add_area(100, 555, 790, 590, 2, widths, 1, nullptr, 0, 0, -1);
    const char* texts[2] = {left, right};
    const int32_t commands[2] = {left_command, right_command};
    for (int column = 0; column < 2; ++column) {
        char text[100];
        lang_sprintf(text, texts[column]);
        if (commands[column])
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, 0, 0x30, colour_grey, colour_grey, 12, 3, colour_text, text,
                        0, commands[column], 0, bar);
        else
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, column, 0, 0x30, colour_grey, 0, 44, 3, colour_text, text, 0, 0, 0, bar);
    }
}

bool has_password(const qx3_staff* m) {
    const char* p = human_manager ? human_manager->get_password(m) : nullptr;
    return p && p[0];
}
bool on_holiday(const qx3_staff* m) { return human_manager && human_manager->is_on_holiday(m); }
bool not_playing(const qx3_staff* m) { return human_manager && human_manager->is_not_playing(m); }

// The five values of the Manager Status parameters.
void status_values(SCREEN_PARAM v[5]) {
    v[0] = database.staff ? count_human_managers(0) : 0;
    v[1] = sm().count_idle_displays();
    v[2] = human_manager ? human_manager->not_playing_count() : 0;
    v[3] = database.staff ? count_human_managers(1) : 0;
    v[4] = human_manager ? human_manager->on_holiday_count() : 0;
}

qx3_nation* nation_at(int32_t index) {
    if (index < 0 || index >= database.nation_count || !database.nations) return nullptr;
    return &database.nations[index];
}

// Waiting before the game starts: the display that shows him has continued
// (looked up by the display's network id).
bool display_waiting(qx3_staff* m) {
    const int slot = sm().find_manager_display(m);
    if (slot < 0) return false;
    return sm().has_display_continued(sm().slots[slot].views[0].network_id) != 0;
}

}  // namespace

// ---- Manager Status -------------------------------------------------------------

void draw_manager_status_screen() {
    DISPLAY* d = display();
    if (!d) return;
    choose_random_background();
    char text[400];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Manager Status");
    add_setup_heading(text);
    int32_t top = 145;
    if (sm().network) {
        char addresses[8][20] = {};
        const int n = sm().get_local_addresses(addresses, 8);
        if (n > 0) {
            std::string joined = addresses[0];
            for (int i = 1; i < n; ++i) joined += std::string(" / ") + addresses[i];
            lang_sprintf(text, "Server IP Address : <%s - address>", joined.c_str());
            d->add_item(GUIO_TEXT, 110, 145, 780, 165, 0, 0, 0, 0, 0, 1, 2, colour_text, text, 0, 0, 0, -1);
            top = 170;
        }
    }
    if (!database.staff) report_failure(kSource, 480);
    std::vector<qx3_staff*> in_play;
    for (int i = 0; i < DB_HUMAN_MANAGERS && database.staff; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (m && m->classification == 1) in_play.push_back(m);
    }
    bool finish_blocked = false;
    if (in_play.empty()) {
        lang_sprintf(text, game_started ? "There are currently no human managers. Click on 'Add Manager' to add a "
                                          "manager to the game."
                                        : "There are currently no human managers. Click on 'Add Manager' to add a "
                                          "manager to the game, or 'Finish' to run the game in demo mode.");
        add_text_panel(110, top, 780, 535, 0x30, colour_navy, 6, 3, colour_text, text);
    } else {
        const int h = std::max(1, get_font_height(3));
        static const uint8_t widths[3] = {3, 4, 2};
        const int rows = std::clamp((519 - top) / h, 1, 255);
        const int16_t list = d->add_area(110, top, 780, 535, 3, widths, static_cast<uint8_t>(rows), nullptr, 0, 0, -1);
        int row = 0;
        for (qx3_staff* m : in_play) {
            const bool shown = sm().find_manager_display(m) >= 0;
            qx3_club* team = m->nation_contracted ? m->nation_contracted : m->club_contracted;
            int32_t command = LINK_CLUB;
            const char* state = nullptr;
            char state_text[100];
            if (on_holiday(m)) {
                state = shown ? "On Holiday (Watching)" : "On Holiday";
                if (!shown) command = CMD_RESUME_ROW;
                if (has_password(m)) finish_blocked = true;
                lang_sprintf(state_text, state);
            } else if (not_playing(m)) {
                lang_sprintf(state_text, has_password(m) ? "Not Playing (locked)" : "Not Playing");
                command = CMD_RESUME_ROW;
                finish_blocked = true;
            } else {
                const bool waiting = game_started ? sm().has_manager_continued(m) != 0 : display_waiting(m);
                if (waiting) lang_sprintf(state_text, "Waiting");
                else lang_sprintf(state_text, "Playing<%s - COMMENT - manager is playing>", "");
            }
            const ITEM_DATA data = command == CMD_RESUME_ROW ? as_data(m) : as_data(team);
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, row, 0x30, colour_grey, colour_grey, 12, 3, colour_text,
                        ("  " + staff_name(m)).c_str(), 0, command, data, list);
            std::string teams;
            if (m->nation_contracted && m->club_contracted)
                teams = club_name(m->nation_contracted, 1) + "/" + club_name(m->club_contracted, 1);
            else if (team)
                teams = club_name(team, 1);
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, row, 0, 0, 0, 1, 3, colour_text, teams.c_str(), 0, 0, 0, list);
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 2, row, 0, 0, 0, 1, 3, colour_yellow, state_text, 0, 0, 0, list);
            ++row;
        }
    }
    if (game_started) {
        add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
    } else {
        const bool continued = sm().current_view().continued != 0;
        add_two_buttons("Back", 0, continued ? "Waiting" : "Finish", finish_blocked ? 0 : CMD_FINISH);
    }
    SCREEN_PARAM v[5];
    status_values(v);
    for (int i = 0; i < 5; ++i) sm().set_parameter(i, v[i]);
}

int32_t handle_manager_status_screen(int32_t event) {
    SCREEN_PARAM v[5];
    status_values(v);
    for (int i = 0; i < 5; ++i)
        if (v[i] != sm().get_parameter(i)) return ANSWER_REBUILD;
    // Nothing clicked: the menu bar's tick (a display without a manager
    // continues by itself once the game runs).
    if (event < 0) return handle_menubar_command(-1);
    const int32_t command = command_of(event);
    if (command == CMD_RESUME_ROW) {
        qx3_staff* m = item_pointer<qx3_staff>(event);
        if (!m) return 0;
        if (has_password(m)) {
            if (!sm().go_to_screen(draw_enter_password_screen, handle_enter_password_screen, 1)) return 0;
            sm().set_parameter(0, SCREEN_MANAGER::to_param(m));
            if (char* typed = human_manager->get_password_entry(m)) typed[0] = 0;
        } else {
            if (!sm().go_to_screen(draw_resume_control_screen, handle_resume_control_screen, 1)) return 0;
            sm().set_parameter(0, SCREEN_MANAGER::to_param(m));
        }
        return ANSWER_REDRAW;
    }
    if (!game_started) {
        if (command == ANSWER_BACK) return 0;
        if (command == CMD_FINISH) return ANSWER_CONTINUE;
    }
    return common_commands(command, event);
}

// ---- Adding a manager ---------------------------------------------------------------

void start_adding_human_manager() {
    MANAGER_VIEW& v = sm().current_view();
    if (!v.manager) {
        qx3_staff* m = database.staff ? find_free_human_manager_slot() : nullptr;
        if (!m) return;
        v.manager = m;
        for (qx3_name* n : {m->first_name, m->second_name, m->common_name})
            if (n) n->name[0] = 0;
        m->date_of_birth = DB_DATE{};
        const DATE born = DATE::from_day_month_year(1, 0, 1965, -1);
        m->date_of_birth.day = born.day;
        m->date_of_birth.year = born.year;
        m->date_of_birth.leap = born.leap;
        m->year_of_birth = 1965;
        int32_t nation = well_known::ENGLAND;
        switch (get_language()) {
            case 1: nation = well_known::UNITED_STATES; break;
            case 2: nation = well_known::FRANCE; break;
            case 3: nation = well_known::GERMANY; break;
            case 4: nation = well_known::ITALY; break;
            case 5: nation = well_known::SPAIN; break;
            case 6: nation = well_known::DENMARK; break;
            case 7: nation = well_known::HOLLAND; break;
            case 8: nation = well_known::NORWAY; break;
            case 9: nation = well_known::PORTUGAL; break;
            case 10: nation = well_known::SWEDEN; break;
            default: break;
        }
        m->nation = nation_at(nation);
        m->nation_contracted = nullptr;
        m->club_contracted = nullptr;
        m->classification = 5;
        if (human_manager) human_manager->reset_manager(m);
    }
    if (!sm().go_to_screen(draw_enter_name_screen, handle_enter_name_screen, 1)) return;
    sm().set_parameter(0, 0);
}

void draw_enter_name_screen() {
    DISPLAY* d = display();
    qx3_staff* m = sm().current_view().manager;
    if (!d || !m) return;
    choose_random_background();
    char text[120];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Enter Name");
    add_setup_heading(text);
    char* password = human_manager ? human_manager->get_password(m) : nullptr;
    char* typed = human_manager ? human_manager->get_password_entry(m) : nullptr;
    const bool no_password = !password || !password[0];
    static const char* const labels[4] = {"   First Name", "   Second Name", "   Password (Optional)", "   Re-Type"};
    char* buffers[4] = {m->first_name ? m->first_name->name : nullptr, m->second_name ? m->second_name->name : nullptr,
                        password, typed};
    static const int32_t limits[4] = {26, 26, 50, 50};
    const int32_t focus = static_cast<int32_t>(sm().get_parameter(0));
    static const uint8_t widths[3] = {8, 1, 12};
    for (int r = 0; r < 4; ++r) {
        const int y = 217 + 62 * r;
        const int16_t row = d->add_area(150, y, 740, y + 60, 3, widths, 1, nullptr, 0, 0, -1);
        const bool disabled = r == 3 && no_password;
        lang_sprintf(text, labels[r]);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, disabled ? 44 : 1, 3, colour_text, text, 0, 0, 0, row);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, 0, 0, 0, 0, disabled ? 44 : 1, 3, colour_text, ":", 0, 0, 0, row);
        if (disabled || !buffers[r]) continue;
        const int32_t flags = GUIO_EDIT | (focus == r ? GUIO_EDIT_AT_START : 0);
        const int32_t text_flags = r >= 2 ? (1 | 128) : 1;
        d->add_item(flags, 0, 0, 0, 0, 2, 0, 0x30, colour_navy, colour_navy, text_flags, 3, colour_text, buffers[r],
                    limits[r], r == 2 ? CMD_PASSWORD_ENTER : 0, 0, row);
    }
    add_two_buttons("Cancel", CMD_CANCEL_NAME, "Next", ANSWER_FORWARD);
}

int32_t handle_enter_name_screen(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    qx3_staff* m = sm().current_view().manager;
    if (!m) return 0;
    char* password = human_manager ? human_manager->get_password(m) : nullptr;
    char* typed = human_manager ? human_manager->get_password_entry(m) : nullptr;
    const int32_t command = command_of(event);
    char label[100], text[200];
    switch (command) {
        case CMD_PASSWORD_ENTER:
            if (typed) typed[0] = 0;
            if (password && password[0]) sm().set_parameter(0, 3);
            return ANSWER_REBUILD;
        case CMD_CANCEL_NAME:
            m->classification = 0;
            if (sm().view_count[sm().current_slot] < 2) {
                sm().current_view().manager = nullptr;
                return ANSWER_CLOSE_MAIN;
            }
            sm().remove_manager_view(m, sm().current_slot);
            return 0;
        case ANSWER_FORWARD: {
            const bool first = m->first_name && m->first_name->name[0];
            const bool second = m->second_name && m->second_name->name[0];
            if (first && second) {
                if (password && password[0] && (!typed || std::strcmp(password, typed) != 0)) {
                    password[0] = 0;
                    if (typed) typed[0] = 0;
                    sm().set_parameter(0, 2);
                    lang_sprintf(label, "Passwords Don't Match");
                    lang_sprintf(text, "The password and re-typed password do not match.");
                    show_message(label, text, 0);
                    return ANSWER_REDRAW;
                }
                if (!sm().go_to_screen(draw_select_nationality_screen, handle_select_nationality_screen, 0)) return 0;
                sm().set_parameter(0, 0);
                sm().set_parameter(1, 0);
                sm().set_parameter(2, 1);
                sm().set_parameter(3, 0);
                return ANSWER_REDRAW;
            }
            if (first) {
                lang_sprintf(label, "Second Name Is Blank");
                lang_sprintf(text, "The second name entered is blank.");
            } else if (!second) {
                lang_sprintf(label, "Names Are Blank");
                lang_sprintf(text, "The first and second names entered are blank.");
            } else {
                lang_sprintf(label, "First Name Is Blank");
                lang_sprintf(text, "The first name entered is blank.");
            }
            show_message(label, text, 0);
            return ANSWER_REDRAW;
        }
        default: return common_commands(command, event);
    }
}

// ---- Select Nationality ---------------------------------------------------------------

int collect_nationality_candidates(int32_t filter, qx3_nation** out, int capacity) {
    using namespace well_known;
    const int32_t major[32] = {ARGENTINA, AUSTRALIA, BELGIUM, BRAZIL, CANADA, CROATIA, DENMARK, ENGLAND,
                               FINLAND, FRANCE, GERMANY, GREECE, HOLLAND, HONG_KONG, ICELAND, ISRAEL,
                               ITALY, JAPAN, NORTHERN_IRELAND, NORWAY, POLAND, PORTUGAL, REPUBLIC_OF_IRELAND, RUSSIA,
                               SCOTLAND, SINGAPORE, SOUTH_AFRICA, SPAIN, SWEDEN, TURKEY, UNITED_STATES, WALES};
    const int limit = std::min(capacity, 250);
    int n = 0;
    auto add = [&](qx3_nation* nation) {
        if (!nation || !nation->continent) return true;
        if (n >= limit) {
            report_failure(kSource, 700);
            return false;
        }
        out[n++] = nation;
        return true;
    };
    if (filter == 0) {
        // A nation missing from the database is skipped; the rest still come.
        for (int32_t index : major)
            if (!add(nation_at(index))) break;
    } else {
        for (int32_t i = 0; i < database.nation_count; ++i)
            if (!add(&database.nations[i])) break;
    }
    std::stable_sort(out, out + n, [](const qx3_nation* a, const qx3_nation* b) {
        return compare_text(a->nationality_name, b->nationality_name, 1, 0) < 0;
    });
    return n;
}

void draw_select_nationality_screen() {
    DISPLAY* d = display();
    qx3_staff* m = sm().current_view().manager;
    if (!d || !m) return;
    choose_random_background();
    char text[120];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Select Nationality");
    add_setup_heading(text);
    const int32_t filter = static_cast<int32_t>(sm().get_parameter(3));
    lang_sprintf(text, "Filter");
    const int16_t button = d->add_item(GUIO_CLICKABLE, 655, 145, 780, 165, 0, 0, 0x30, colour_grey, colour_grey, 12, 2,
                                       colour_text, text, 0, 0, 0, -1);
    const int16_t menu = d->add_area(600, 165, 780, 205, 1, nullptr, 2, nullptr, AREA_POPUP_LEFT, colour_navy, button);
    lang_sprintf(text, " All Nations");
    d->add_item(filter == 1 ? GUIO_TICK : GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 0x30, colour_navy, colour_blue, 0, 2,
                colour_text, text, 0, filter == 1 ? 0 : CMD_ALL_NATIONS, 0, menu);
    lang_sprintf(text, " Major Nations");
    d->add_item(filter == 0 ? GUIO_TICK : GUIO_CLICKABLE, 0, 0, 0, 0, 0, 1, 0x30, colour_navy, colour_blue, 0, 2,
                colour_text, text, 0, filter == 0 ? 0 : CMD_MAJOR_NATIONS, 0, menu);
    qx3_nation* nations[250];
    const int count = collect_nationality_candidates(filter, nations, 250);
    const int h = std::max(1, get_font_height(3));
    const int visible = std::clamp(349 / h, 1, 255);
    static const uint8_t widths[4] = {5, 1, 5, 1};
    const int16_t list = d->add_area(110, 170, 780, 535, 4, widths, static_cast<uint8_t>(visible), nullptr, 0, 0, -1);
    int chosen_row = 0;
    for (int i = 0; i < count; ++i) {
        qx3_nation* n = nations[i];
        const int row = i / 2, column = (i % 2) * 2;
        char name[60];
        std::snprintf(name, sizeof name, "%s", n->nationality_name);
        if (get_language() == 7) get_nationality_name(n, name, sizeof name, 12);
        name[0] = static_cast<char>(to_upper_char(static_cast<uint8_t>(name[0])));
        std::snprintf(text, sizeof text, "  %s", name);
        const bool mine = n == m->nation;
        if (mine) chosen_row = row;
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, row, 0x30, 0, 0, 12, 3, mine ? colour_yellow : colour_text, text,
                    0, CMD_NATIONALITY, as_data(n), list);
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, column + 1, row, 0, 0, 0, 1, 2, colour_text,
                    n->continent ? n->continent->three_letter_name : "", 0, 0, 0, list);
    }
    if (sm().get_parameter(2)) {
        sm().set_parameter(0, std::max(0, chosen_row - visible / 2));
        sm().set_parameter(2, 0);
    }
    d->set_area_scroll_row(list, static_cast<int32_t>(sm().get_parameter(0)));
    sm().set_parameter(1, list);
    add_back_next_buttons(!sm().at_history_start(0), 1);
}

int32_t handle_select_nationality_screen(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    sm().set_parameter(0, sm().get_area_value(static_cast<int16_t>(sm().get_parameter(1))));
    const int32_t command = command_of(event);
    qx3_staff* m = sm().current_view().manager;
    switch (command) {
        case CMD_ALL_NATIONS: sm().set_parameter(3, 1); return ANSWER_REBUILD;
        case CMD_MAJOR_NATIONS: sm().set_parameter(3, 0); return ANSWER_REBUILD;
        case CMD_NATIONALITY:
            if (m) m->nation = item_pointer<qx3_nation>(event);
            return ANSWER_REBUILD;
        case ANSWER_FORWARD:
            if (!sm().go_to_screen(draw_select_team_screen, handle_select_team_screen, 0)) return 0;
            sm().set_parameter(0, SCREEN_MANAGER::to_param(default_nation));
            sm().set_parameter(1, 0);
            sm().set_parameter(2, 0);
            return ANSWER_REDRAW;
        default: return common_commands(command, event);
    }
}

// ---- Select Team ----------------------------------------------------------------------

void draw_select_team_screen() {
    DISPLAY* d = display();
    if (!d) return;
    choose_random_background();
    char text[120];
    add_setup_title(get_game_title());
    lang_sprintf(text, "Select Team");
    add_setup_heading(text);
    qx3_nation* nation = sm().get_pointer_parameter<qx3_nation>(0);
    int32_t top = 145;
    if (foreground_leagues >= 2) {
        lang_sprintf(text, "Nation");
        const int16_t button = d->add_item(GUIO_CLICKABLE, 110, 145, 235, 165, 0, 0, 0x30, colour_grey, colour_grey,
                                           12, 2, colour_text, text, 0, 0, 0, -1);
        const int* order = sort_key_nations(0);
        std::vector<qx3_nation*> shown;
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
            qx3_nation* n = key_nation_table[order[i]].nation;
            if (n && (n->league_selection & 0x02)) shown.push_back(n);
        }
        const int16_t menu = d->add_area(110, 165, 300, 165 + 20 * static_cast<int>(shown.size()), 1, nullptr,
                                         static_cast<uint8_t>(std::max<size_t>(1, shown.size())), nullptr, 0,
                                         colour_navy, button);
        for (size_t i = 0; i < shown.size(); ++i)
            d->add_item(shown[i] == nation ? GUIO_TICK : GUIO_CLICKABLE, 0, 0, 0, 0, 0, static_cast<int32_t>(i), 0x30,
                        colour_navy, colour_blue, 0, 2, colour_text, shown[i]->name, 0, CMD_TEAM_NATION,
                        as_data(shown[i]), menu);
        top = 170;
    }
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < database.club_count && nation; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation == nation && is_club_active(c) && !is_national_team(c)) clubs.push_back(c);
    }
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
        return compare_text(a->short_name, b->short_name, 1, 0) < 0;
    });
    static const uint8_t widths[6] = {6, 1, 1, 6, 1, 1};
    const int h = std::max(1, get_font_height(3));
    const int16_t list = d->add_area(110, top, 780, 535, 6, widths, static_cast<uint8_t>(std::clamp((535 - top) / h, 1, 255)),
                                     nullptr, 0, 0, -1);
    for (size_t i = 0; i < clubs.size(); ++i) {
        qx3_club* c = clubs[i];
        const int row = static_cast<int>(i / 2), column = static_cast<int>(i % 2) * 3;
        const bool human = is_team_human_controlled(c, 1, 1, nullptr, 0) != 0;
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, row, 0x30, 0, 0, 12, 3, human ? colour_yellow : colour_text,
                    ("  " + club_name(c, 1)).c_str(), 0, LINK_CLUB, as_data(c), list);
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column + 1, row, 0x30, 0, 0, 12, 2, colour_text,
                    c->nation ? c->nation->three_letter_name : "", 0, LINK_CLUB, as_data(get_national_team(c->nation)),
                    list);
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column + 2, row, 0x30, 0, 0, 12, 2, colour_text,
                    c->division ? c->division->three_letter_name : "", 0, LINK_COMP, as_data(c->division), list);
    }
    d->set_area_scroll_row(list, static_cast<int32_t>(sm().get_parameter(1)));
    sm().set_parameter(2, list);
    add_back_next_buttons(!sm().at_history_start(0), 0);
}

int32_t handle_select_team_screen(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    sm().set_parameter(1, sm().get_area_value(static_cast<int16_t>(sm().get_parameter(2))));
    const int32_t command = command_of(event);
    if (command == CMD_TEAM_NATION) {
        qx3_nation* n = item_pointer<qx3_nation>(event);
        if (n && n != sm().get_pointer_parameter<qx3_nation>(0)) {
            sm().set_parameter(0, SCREEN_MANAGER::to_param(n));
            sm().set_parameter(1, 0);
            return ANSWER_REBUILD;
        }
        return 0;
    }
    if (command == ANSWER_FORWARD) return 0;
    return common_commands(command, event);
}

// ---- Taking control ---------------------------------------------------------------------

void open_take_control_screen(qx3_club* club) {
    if (!sm().go_to_screen(draw_take_control_screen, handle_take_control_screen, 0)) return;
    sm().set_parameter(0, SCREEN_MANAGER::to_param(club));
}

void draw_take_control_screen() {
    DISPLAY* d = display();
    qx3_club* club = sm().get_pointer_parameter<qx3_club>(0);
    if (!d || !club) return;
    set_club_background(club, 0, 0);
    char text[300];
    add_setup_title(staff_name(sm().current_view().manager).c_str());
    lang_sprintf(text, "Please Confirm");
    add_setup_heading(text);
    lang_sprintf(text, "Take control of {}<%s - club name>{} ?", static_cast<int>(club->name_gender),
                 static_cast<int>(club->name_gender), club_name(club, 3).c_str());
    add_text_panel(150, 280, 740, 400, 0x30, colour_navy, 3, 4, colour_text, text);
    add_two_buttons("No", CMD_TAKE_NO, "Yes", CMD_TAKE_YES);
}

int32_t handle_take_control_screen(int32_t event) {
    if (take_message_result({MESSAGE_STATE_CLOSE_TOO})) {
        return ANSWER_BACK;
    }
    if (event < 0) return handle_menubar_command(-1);
    qx3_club* club = sm().get_pointer_parameter<qx3_club>(0);
    qx3_staff* m = sm().current_view().manager;
    const int32_t command = command_of(event);
    if (command == CMD_TAKE_NO) return ANSWER_BACK;
    if (command != CMD_TAKE_YES) return common_commands(command, event);
    if (!club || !m) return 0;
    char label[100], text[300];
    if (is_team_human_controlled(club, 1, 1, nullptr, 0)) {
        lang_sprintf(label, "Already Controlled");
        lang_sprintf(text, "<%s - manager> has already taken control of {}<%s - club>{}.",
                     static_cast<int>(club->short_name_gender), static_cast<int>(club->short_name_gender),
                     staff_name(club->manager).c_str(), club->short_name);
        show_message(label, text, MESSAGE_STATE_CLOSE_TOO);
        return ANSWER_REDRAW;
    }
    if (setup_services.match_day_has_fixture_for_team(club)) {
        lang_sprintf(label, "Playing In Match");
        lang_sprintf(text, "{}<%s - club>{} are currently playing in a match. Please try again in a few minutes.",
                     static_cast<int>(club->short_name_gender), static_cast<int>(club->short_name_gender),
                     club->short_name);
        show_message(label, text, 0);
        return ANSWER_REDRAW;
    }
    m->classification = 1;
    appoint_human_manager(m, club);
    return ANSWER_CLOSE_MAIN_GROUP;
}

// ---- Resuming control -------------------------------------------------------------------

void draw_enter_password_screen() {
    DISPLAY* d = display();
    qx3_staff* m = sm().get_pointer_parameter<qx3_staff>(0);
    if (!d || !m || !human_manager) return;
    choose_random_background();
    char text[100];
    add_setup_title(staff_name(m).c_str());
    lang_sprintf(text, "Enter Password");
    add_setup_heading(text);
    char* typed = human_manager->get_password_entry(m);
    if (typed)
        d->add_item(GUIO_EDIT | GUIO_EDIT_AT_START, 150, 310, 740, 370, 0, 0, 0x30, colour_navy, colour_navy, 1 | 128,
                    4, colour_text, typed, 50, CMD_TYPED_ENTER, 0, -1);
    add_two_buttons("Cancel", CMD_PASSWORD_CANCEL, "Ok", typed && typed[0] ? CMD_PASSWORD_OK : 0);
}

int32_t handle_enter_password_screen(int32_t event) {
    if (take_message_result({MESSAGE_STATE_CLOSE_TOO})) {
        return ANSWER_CLOSE_MAIN;
    }
    if (event < 0) return handle_menubar_command(-1);
    qx3_staff* m = sm().get_pointer_parameter<qx3_staff>(0);
    const int32_t command = command_of(event);
    char label[100], text[300];
    switch (command) {
        case CMD_TYPED_ENTER: return ANSWER_REBUILD;
        case CMD_PASSWORD_CANCEL: return ANSWER_CLOSE_MAIN;
        case CMD_PASSWORD_OK: {
            if (!m || !human_manager) return 0;
            if (sm().find_manager_display(m) >= 0) {
                lang_sprintf(label, "Already Controlled");
                lang_sprintf(text, "<%s - manager> has already resumed control.", staff_name(m).c_str());
                show_message(label, text, MESSAGE_STATE_CLOSE_TOO);
                return ANSWER_REDRAW;
            }
            char* typed = human_manager->get_password_entry(m);
            const char* own = human_manager->get_password(m);
            const bool accepted = typed && ((own && std::strcmp(typed, own) == 0) ||
                                            (master_password[0] && std::strcmp(typed, master_password) == 0));
            if (!accepted) {
                if (typed) typed[0] = 0;
                lang_sprintf(label, "Incorrect Password");
                lang_sprintf(text, "The password entered is incorrect.");
                show_message(label, text, 0);
                return ANSWER_REDRAW;
            }
            resume_control(m);
            return ANSWER_CLOSE_MAIN;
        }
        default: return common_commands(command, event);
    }
}

void draw_resume_control_screen() {
    DISPLAY* d = display();
    qx3_staff* m = sm().get_pointer_parameter<qx3_staff>(0);
    if (!d || !m) return;
    if (m->nation_contracted) set_club_background(m->nation_contracted, 0, 0);
    else if (m->club_contracted) set_club_background(m->club_contracted, 0, 0);
    else choose_random_background();
    char text[300];
    add_setup_title(staff_name(m).c_str());
    lang_sprintf(text, "Please Confirm");
    add_setup_heading(text);
    const qx3_club* nation = m->nation_contracted;
    const qx3_club* club = m->club_contracted;
    if (nation && club)
        lang_sprintf(text, "Resume control of {}<%s - nation>{} and {}<%s - club>{} ?",
                     static_cast<int>(nation->name_gender), static_cast<int>(nation->name_gender),
                     static_cast<int>(club->name_gender), static_cast<int>(club->name_gender), club_name(nation, 3).c_str(),
                     club_name(club, 3).c_str());
    else if (nation)
        lang_sprintf(text, "Resume control of {}<%s - nation>{} ?", static_cast<int>(nation->name_gender),
                     static_cast<int>(nation->name_gender), club_name(nation, 3).c_str());
    else if (club)
        lang_sprintf(text, "Resume control of {}<%s - club>{} ?", static_cast<int>(club->name_gender),
                     static_cast<int>(club->name_gender), club_name(club, 3).c_str());
    else
        lang_sprintf(text, "Resume control ?");
    add_text_panel(150, 280, 740, 400, 0x30, colour_navy, 3, 4, colour_text, text);
    add_two_buttons("No", CMD_RESUME_NO, "Yes", CMD_RESUME_YES);
}

int32_t handle_resume_control_screen(int32_t event) {
    if (take_message_result({MESSAGE_STATE_CLOSE_TOO})) {
        return ANSWER_CLOSE_MAIN;
    }
    if (event < 0) return handle_menubar_command(-1);
    qx3_staff* m = sm().get_pointer_parameter<qx3_staff>(0);
    const int32_t command = command_of(event);
    if (command == CMD_RESUME_NO) return ANSWER_CLOSE_MAIN;
    if (command != CMD_RESUME_YES) return common_commands(command, event);
    if (!m) return 0;
    if (sm().find_manager_display(m) >= 0) {
        char label[100], text[300];
        lang_sprintf(label, "Already Controlled");
        lang_sprintf(text, "<%s - manager> has already resumed control.", staff_name(m).c_str());
        show_message(label, text, MESSAGE_STATE_CLOSE_TOO);
        return ANSWER_REDRAW;
    }
    resume_control(m);
    return ANSWER_CLOSE_MAIN;
}

void resume_control(qx3_staff* manager) {
    if (!manager) return;
    if (human_manager) {
        human_manager->set_not_playing(manager, 0);
        human_manager->set_on_holiday(manager, 0);
    }
    MANAGER_VIEW& v = sm().current_view();
    if (v.manager) {
        sm().add_manager_view(on_player_joined, on_player_left, manager);
    } else {
        v.manager = manager;
        sm().joined_callback = on_player_joined;
        sm().left_callback = on_player_left;
    }
}
