// The tactics screen: opener, draw callback (menus, tabs, the list of the
// twenty selection slots) and action callback (views, tabs and ball zones,
// instructions, marking, positions by drag and drop, captain and shoot-out
// order, substitutions, undo, copy, paste, reflect, Ok and Cancel).
#include "tactics_screens.h"

#include "Database.h"
#include "Database_clubs.h"
#include "Database_positions.h"
#include "Database_staff.h"
#include "background.h"
#include "club_screens.h"
#include "errors.h"
#include "file_screens.h"
#include "fix_man.h"
#include "fonts.h"
#include "game.h"
#include "game_state.h"
#include "graphics.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_screen_services.h"
#include "match_stats.h"
#include "menubar.h"
#include "player_stats.h"
#include "scrman.h"
#include "squad_manager.h"
#include "tactics.h"
#include "utils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

void draw_tactics_pitch(TACTICS_SCREEN_STATE& state);

namespace {

constexpr const char* SOURCE = "tactics_screens.cpp";
void report(int line) { report_failure(SOURCE, line); }

namespace TP = tactics_param;

constexpr int32_t STYLE_BUTTON = 0x1021, STYLE_ENTRY = 16, STYLE_DIVIDER = 0x1000010, STYLE_CELL = 0x30;
constexpr int32_t STYLE_POPUP = 304, STYLE_FRAMED = 48, STYLE_SELECTED = 545;

uint16_t yellow() { return colour_yellow; }
uint16_t grey() { return colour_grey; }
uint16_t light_grey() { return colour_light_grey; }
uint16_t silver() { return colour_silver; }
uint16_t orange() { return colour_orange; }
uint16_t navy() { return colour_navy; }
uint16_t dark_blue() { return pack_colour(0, 0, 64); }
uint16_t light_cyan() { return colour_light_cyan; }
uint16_t black() { return colour_black; }
uint16_t red() { return colour_red; }
uint16_t green() { return pack_colour(0, 128, 0); }
uint16_t button_grey() { return pack_colour(96, 96, 96); }

template <class T> ITEM_DATA to_data(T* pointer) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer)); }
template <class T> T* from_data(ITEM_DATA data) { return reinterpret_cast<T*>(static_cast<intptr_t>(data)); }

SCREEN_MANAGER& sm() { return screen_manager(); }
DISPLAY* display() { return sm().current_display(); }

// The state of the current screen, made again from the parameters when a
// view-only screen's state was freed on leaving.
TACTICS_SCREEN_STATE* screen_state() {
    SCREEN_MANAGER& m = sm();
    if (auto* s = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(TP::STATE)) return s;
    qx3_club* club = m.get_pointer_parameter<qx3_club>(TP::SIDE);
    if (!club) return nullptr;
    auto* s = new (std::nothrow) TACTICS_SCREEN_STATE(
        club, m.get_pointer_parameter<QX3_MATCH_ENGINE>(TP::ENGINE), static_cast<int32_t>(m.get_parameter(TP::TEAM_KIND)),
        static_cast<int32_t>(m.get_parameter(TP::LIVE)), static_cast<int32_t>(m.get_parameter(TP::STORED_MATCH)),
        static_cast<int32_t>(m.get_parameter(TP::PENALTY_TAKERS)));
    if (!s) return nullptr;
    m.set_object_parameter(TP::STATE, s, release_tactics_screen_state);
    return s;
}

// Closes the screen: the state is freed with the parameter.
int32_t close_screen() {
    sm().set_parameter(TP::STATE, 0);
    return ANSWER_CLOSE_MAIN;
}

// ---- The list views ----

struct VIEW_ENTRY {
    int32_t view;
    const char* text;
};
constexpr VIEW_ENTRY VIEWS[] = {
    {1, " Position(s)"},       {2, " Condition"},          {3, " Goals"},           {4, " Form"},
    {5, " Average Rating"},    {6, " Match Rating"},       {7, " Passing"},         {8, " Tackling"},
    {9, " Pressing"},          {10, " Pass To"},           {11, " Set Pieces (A)"}, {12, " Set Pieces (D)"},
    {13, " Free Role"},        {14, " Forward Runs"},      {15, " Run With Ball"},  {16, " Hold Up Ball"},
    {17, " Long Shots"},       {18, " Try Through Balls"}, {19, " Cross Ball"},
    {20, " Marking<%s - COMMENT - marking type>"},         {21, " Marker"},
};
const char* view_text(int32_t view) {
    for (const VIEW_ENTRY& v : VIEWS)
        if (v.view == view) return v.text;
    return "";
}

// The instruction cycles of views 7-19: each value's text and bit.
struct CYCLE_VALUE {
    const char* text;
    int bit;  // 0-31 first word, 32-47 second word
};
struct CYCLE {
    int view;
    CYCLE_VALUE values[5];
    int count;
};
constexpr CYCLE CYCLES[] = {
    {7,
     {{"Team<%s - COMMENT - passing instruction>", 0},
      {"Mixed<%s - COMMENT - passing instruction>", 1},
      {"Short<%s - COMMENT - passing instruction>", 2},
      {"Direct<%s - COMMENT - passing instruction>", 3},
      {"Long<%s - COMMENT - passing instruction>", 4}},
     5},
    {8,
     {{"Team<%s - COMMENT - tackling>", 9},
      {"Normal<%s - COMMENT - tackling>", 10},
      {"Easy<%s - COMMENT - tackling>", 11},
      {"Hard<%s - COMMENT - tackling>", 12}},
     4},
    {9, {{"Team<%s - COMMENT - pressing>", 13}, {"No<%s - COMMENT - pressing>", 14}, {"Yes<%s - COMMENT - pressing>", 15}},
     3},
    {10,
     {{"R/L/C<%s - COMMENT - pass to>", 5},
      {"Left<%s - COMMENT - pass to>", 6},
      {"Centre<%s - COMMENT - pass to>", 7},
      {"Right<%s - COMMENT - pass to>", 8}},
     4},
    {11,
     {{"Normal<%s - COMMENT - normal position for attacking set pieces>", 16},
      {"Back<%s - COMMENT - drop back for attacking set pieces>", 30},
      {"Forward<%s - COMMENT - push forward for attacking set pieces>", 17}},
     3},
    {12,
     {{"Normal<%s - COMMENT - normal position for defensive set pieces>", 18},
      {"Back<%s - COMMENT - drop back for defensive set pieces>", 19},
      {"Forward<%s - COMMENT - push forward for defensive set pieces>", 31}},
     3},
    {13, {{"No", 20}, {"Yes", 21}}, 2},
    {14, {{"No", 22}, {"Yes", 23}}, 2},
    {15, {{"No", 24}, {"Yes", 25}}, 2},
    {16, {{"No", 26}, {"Yes", 27}}, 2},
    {17, {{"No", 28}, {"Yes", 29}}, 2},
    {18, {{"No", 33}, {"Yes", 32}}, 2},
    {19, {{"No", 35}, {"Yes", 34}}, 2},
};

const char* MARKING_TEXTS[3] = {"None<%s - COMMENT - no marking>", "Zonal<%s - COMMENT - zonal marking>",
                                "Man<%s - COMMENT - man to man marking>"};

// ---- Menus ----

int16_t add_menu_button(int16_t strip, int column, const char* title) {
    DISPLAY* d = display();
    const int16_t item = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, column, 0, STYLE_BUTTON,
                                     button_grey(), button_grey(), TEXT_CENTRED, 1, light_grey(), title, 0, 0, 0, strip);
    return d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, green(), item);
}

void add_entry(int16_t popup, const char* text, int32_t command, ITEM_DATA data, bool enabled, bool ticked = false) {
    const bool live = enabled && !ticked;
    const int32_t flags = (live ? GUIO_CLICKABLE : GUIO_TEXT) | (ticked ? GUIO_TICK : 0);
    display()->add_item(flags, 0, 0, 0, 0, 0, 0, STYLE_ENTRY, green(), yellow(), live ? 1 : 33, 1,
                        live || ticked ? black() : grey(), text, 0, live ? command : 0, live ? data : 0, popup);
}

int16_t add_sub_list(int16_t popup, const char* text) {
    DISPLAY* d = display();
    const int16_t heading = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, 0, 0, STYLE_ENTRY, green(),
                                        yellow(), 1, 1, black(), text, 0, 0, 0, popup);
    return d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, green(), heading);
}

void add_divider(int16_t popup) {
    display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, STYLE_DIVIDER, green(), green(), TEXT_CENTRED, 1, black(), "", 0,
                        0, 0, popup);
}

bool in_match(const TACTICS_SCREEN_STATE& s) { return s.engine != nullptr; }

void draw_tactics_menu(TACTICS_SCREEN_STATE& s, int16_t strip) {
    char text[300];
    lang_sprintf(text, "Tactics");
    const int16_t menu = add_menu_button(strip, 0, text);
    lang_sprintf(text, "Team Instructions");
    add_entry(menu, text, TACTICS_CMD_TEAM_INSTRUCTIONS, 0, true);
    lang_sprintf(text, "Penalty Takers");
    add_entry(menu, text, TACTICS_CMD_PENALTY_TAKERS, 0, true);
    lang_sprintf(text, "Set To Default");
    const int16_t presets = add_sub_list(menu, text);
    const int count = tactics ? tactics->preset_formation_count : 0;
    for (int i = 0; i < count; ++i) {
        const FORMATION* f = tactics->get_formation(static_cast<int16_t>(i), 1);
        get_preset_display_name(f ? f->name : "", text, sizeof text);
        add_entry(presets, text, TACTICS_CMD_PRESET, i, true);
    }
    add_divider(menu);
    lang_sprintf(text, "Load");
    add_entry(menu, text, TACTICS_CMD_LOAD, 0, true);
    const FORMATION& f = s.working.formation;
    lang_sprintf(text, "Save");
    add_entry(menu, text, TACTICS_CMD_SAVE, 0, !f.saved && f.from_file);
    lang_sprintf(text, "Save As");
    add_entry(menu, text, TACTICS_CMD_SAVE_AS, 0, true);
    qx3_staff* me = sm().current_view().manager;
    if (count_human_managers(0) > 1 && database.staff && database.staff_count >= 16) {
        lang_sprintf(text, "Save For");
        const int16_t others = add_sub_list(menu, text);
        for (int32_t i = database.staff_count - 1; i >= database.staff_count - 16; --i) {
            qx3_staff* m = &database.staff[i];
            if (m == me || m->classification != 1) continue;
            char name[TACTICS_NAME_SIZE];
            database.get_staff_name(m, name, sizeof name, 1);
            const char* password = human_manager ? human_manager->get_password(m) : nullptr;
            add_entry(others, name, TACTICS_CMD_SAVE_FOR, to_data(m), password && password[0]);
        }
    }
    lang_sprintf(text, "Delete");
    add_entry(menu, text, TACTICS_CMD_DELETE, 0, true);
    const char* own_password = human_manager ? human_manager->get_password(me) : nullptr;
    if (f.password[0]) {
        lang_sprintf(text, "Unlock");
        add_entry(menu, text, TACTICS_CMD_UNLOCK, 0, true);
    } else if (own_password && own_password[0]) {
        lang_sprintf(text, "Lock");
        add_entry(menu, text, TACTICS_CMD_LOCK, 0, true);
    }
    bool divided = false;
    for (int k = 0; k < HUMAN_RECENT_FILES && human_manager; ++k) {
        const char* path = human_manager->get_recent_file(1, k, me);
        if (!path || !path[0]) continue;
        if (std::FILE* probe = std::fopen(path, "rb")) std::fclose(probe);
        else continue;
        if (!divided) add_divider(menu);
        divided = true;
        const char* folder = human_manager->get_user_folder_path(me, 1);
        const char* shown = path;
        const size_t n = folder ? std::strlen(folder) : 0;
        if (n && std::strncmp(path, folder, n) == 0) {
            shown = path + n;
            while (*shown == '/') ++shown;
        }
        lang_sprintf(text, "%d. %s", k + 1, shown);
        add_entry(menu, text, TACTICS_CMD_RECENT, k, true);
    }
}

void draw_view_menu(TACTICS_SCREEN_STATE& s, int16_t strip, int32_t view) {
    char text[300];
    lang_sprintf(text, "View");
    const int16_t menu = add_menu_button(strip, 1, text);
    auto entry = [&](int32_t v) {
        lang_sprintf(text, view_text(v), "");
        add_entry(menu, text, TACTICS_CMD_VIEW, v, true, v == view);
    };
    entry(1);
    entry(2);
    if (in_match(s)) {
        entry(6);
    } else {
        entry(3);
        entry(4);
        entry(5);
    }
    add_divider(menu);
    for (int32_t v = 7; v <= 20; ++v) entry(v);
    if (in_match(s)) {
        add_divider(menu);
        entry(21);
    }
}

void draw_edit_menu(TACTICS_SCREEN_STATE& s, int16_t strip) {
    char text[300];
    lang_sprintf(text, "Edit");
    const int16_t menu = add_menu_button(strip, 1, text);
    const bool zones = s.working.tab != TACTICS_TAB_OVERVIEW;
    lang_sprintf(text, "Undo");
    add_entry(menu, text, TACTICS_CMD_UNDO, 0, s.undo_available != 0);
    lang_sprintf(text, "Copy");
    add_entry(menu, text, TACTICS_CMD_COPY, 0, zones);
    lang_sprintf(text, "Copy All");
    add_entry(menu, text, TACTICS_CMD_COPY_ALL, 0, zones);
    lang_sprintf(text, "Paste");
    add_entry(menu, text, TACTICS_CMD_PASTE, 0, zones && s.clipboard_kind != 0);
    lang_sprintf(text, "Reflect");
    add_entry(menu, text, TACTICS_CMD_REFLECT, 0, zones);
    lang_sprintf(text, s.working.runs_shown ? "Hide Runs" : "Show Runs");
    add_entry(menu, text, TACTICS_CMD_RUNS, 0, zones);
}

// ---- The list ----

bool row_greyed(const TACTICS_SCREEN_STATE& s, int r) {
    return s.fixture_known && r >= 11 + (s.fixture.bits & 0x0F);
}

void draw_list(TACTICS_SCREEN_STATE& s, int32_t view) {
    DISPLAY* d = display();
    const bool vo = s.view_only != 0;
    const bool header = view >= 7;
    d->add_area(110, 145, 440, 545, 1, nullptr, 1, nullptr, STYLE_FRAMED, 0, -1);
    uint8_t widths[9] = {14, 1, 5, 1, 60, 15, 16, 7, 7};
    if (view >= 7) {
        const uint8_t w[9] = {14, 1, 5, 1, 60, 45, 0, 0, 0};
        std::memcpy(widths, w, sizeof w);
    } else if (view == 2) {
        const uint8_t w[9] = {14, 1, 5, 1, 60, 15, 16, 14, 0};
        std::memcpy(widths, w, sizeof w);
    } else if (view != 6) {
        const uint8_t w[9] = {14, 1, 5, 1, 60, 15, 30, 0, 0};
        std::memcpy(widths, w, sizeof w);
    }
    const int y0 = header ? 145 : 153, y1 = header ? 545 : 537;
    const uint8_t rows = header ? 21 : 20;
    const int16_t list = d->add_area(110, y0, 440, y1, 9, widths, rows, nullptr, 0, 0, -1);
    int16_t whole = -1;
    if (!vo) {
        const uint8_t w2[2] = {14, 112};
        whole = d->add_area(110, y0, 440, y1, 2, w2, rows, nullptr, 0, 0, -1);
    }
    char text[300];
    if (header) {
        lang_sprintf(text, view_text(view), "");
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 5, 0, 0, 0, 0, TEXT_LEFT, 1, yellow(), text, 0, 0, 0, list);
    }
    const bool national = is_national_team(s.club);
    const int32_t link = national ? 2012 : 2007;
    const int captain_slot = s.find_slot_of_staff(s.working.captain, 0);
    for (int r = 0; r < TACTICS_SELECTION_SLOTS; ++r) {
        const int row = header ? r + 1 : r;
        qx3_staff* player = s.get_slot_player(r, 0);
        int fs = 0;
        const bool on_pitch = s.is_slot_on_pitch(r, &fs, 0) != 0;
        // 1.
        if (!vo)
            d->add_item(GUIO_CLICKABLE | GUIO_RIGHT_BUTTON, 0, 0, 0, 0, 1, row, 0, 0, 0, 0, 1, 0, "", 0,
                        TACTICS_CMD_ROW, r, whole);
        // 2. Badges.
        if (view == 2 || view == 6) {
            const int32_t drag = vo ? 0 : GUIO_DRAGGABLE;
            if (s.penalty_takers_mode) {
                for (int p = 0; p < TACTICS_SHOOTOUT_PLACES; ++p)
                    if (s.working.shootout_order[p] == r) {
                        lang_sprintf(text, "pen <%d - number>", p + 1);
                        d->add_item(GUIO_CLICKABLE | drag, 0, 0, 0, 0, 5, row, STYLE_BUTTON, 0, 0, TEXT_CENTRED, 1,
                                    p < 5 ? yellow() : grey(), text, 0, TACTICS_CMD_PENALTY, p, list);
                        break;
                    }
            } else if (r == captain_slot || (captain_slot < 0 && r == 0)) {
                lang_sprintf(text, "capt");
                const uint16_t colour = captain_slot < 0 && !vo ? silver() : yellow();
                d->add_item(GUIO_CLICKABLE | drag, 0, 0, 0, 0, 5, row, STYLE_BUTTON, 0, 0, TEXT_CENTRED, 1, colour, text,
                            0, TACTICS_CMD_CAPTAIN, 0, list);
            }
        }
        // 3. The label.
        s.get_slot_number_text(r, text, sizeof text, 0, 0);
        const uint16_t back = r <= 10 ? navy() : dark_blue();
        if (row_greyed(s, r)) {
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, STYLE_CELL, back, back, TEXT_CENTRED | 32, 1, grey(), text, 0, 0,
                        0, list);
        } else {
            bool draggable = !vo && on_pitch;
            if (!vo && in_match(s) && s.is_slot_on_bench(r, 0) && s.live_match) {
                const MATCH_MAN* mm = s.engine->match_man[s.side];
                if (mm && mm->substitutions_left > s.working.substitution_count) draggable = true;
            }
            if (draggable)
                d->add_item(GUIO_CLICKABLE | GUIO_DRAGGABLE, 0, 0, 0, 0, 0, row, STYLE_CELL, back, back, TEXT_CENTRED, 1,
                            light_grey(), text, 0, TACTICS_CMD_LABEL, r, list);
            else
                d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, STYLE_CELL, back, back, TEXT_CENTRED, 1, light_grey(), text,
                            0, 0, 0, list);
        }
        // 4.
        if (!vo)
            d->add_item(GUIO_CLICKABLE | GUIO_RIGHT_BUTTON | GUIO_NOT_DROP_TARGET, 0, 0, 0, 0, 0, row, 0, 0, 0, 0, 1, 0,
                        "", 0, TACTICS_CMD_ROW, r, whole);
        // 5. Cards.
        if (in_match(s)) {
            const bool booked = s.get_slot_bookings(r, 0) > 0, off = s.get_slot_sendings_off(r, 0) > 0;
            if (booked)
                d->add_item(GUIO_TEXT, 0, 0, 0, 0, 2, row, STYLE_CELL, yellow(), yellow(), 0, 1, 0, "", 0, 0, 0, list);
            if (off) d->add_item(GUIO_TEXT, 0, 0, 0, 0, 2, row, STYLE_CELL, red(), red(), 0, 1, 0, "", 0, 0, 0, list);
        }
        // 6. The view's value.
        const uint16_t pitch_colour = on_pitch ? yellow() : grey();
        auto value_text = [&](int column, uint16_t colour, const char* t, int16_t font = 1) {
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 0, 0, 0, TEXT_LEFT, font, colour, t, 0, 0, 0, list);
        };
        auto status_and = [&]() {
            uint16_t colour = 0;
            if (in_match(s)) {
                s.get_slot_status_text(r, text, sizeof text, &colour, 0);
                if (text[0]) value_text(6, colour, text);
            }
        };
        if (view == 1 && player && player->player) {
            get_player_position_text(player->player, text, sizeof text, 1);
            value_text(6, pitch_colour, text);
        } else if (view == 2) {
            status_and();
            const int c = s.get_slot_condition(r, 0);
            if (c == 255) lang_sprintf(text, "Inj");
            else if (c > 0) lang_sprintf(text, "%d%%", c);
            else text[0] = 0;
            if (text[0]) value_text(7, pitch_colour, text);
        } else if (view == 3 && player) {
            PLAYER_STATS::format_stat(player, national ? 5 : 6, 2, text, sizeof text);
            value_text(6, pitch_colour, text);
        } else if (view == 4 && player) {
            PLAYER_STATS::get_form_text(player, text, sizeof text);
            value_text(6, pitch_colour, text);
        } else if (view == 5 && player) {
            PLAYER_STATS::format_stat(player, national ? 5 : 6, 17, text, sizeof text);
            value_text(6, pitch_colour, text);
        } else if (view == 6) {
            status_and();
            const int rating = s.get_slot_match_rating(r, 0);
            if (rating > 0) {
                lang_sprintf(text, "%d", rating);
                value_text(7, light_cyan(), text, 2);
            }
            const int goals = s.get_slot_goals(r, 0);
            if (goals > 0) {
                lang_sprintf(text, "%d", goals);
                value_text(8, yellow(), text);
            }
        } else if (view >= 7 && view <= 19 && on_pitch && player) {
            const uint64_t words = s.working.formation.get_player_instructions(fs);
            const TACTICS_INSTRUCTION_CELL cell =
                get_instruction_cell(view, static_cast<uint32_t>(words), static_cast<uint32_t>(words >> 32));
            lang_sprintf(text, cell.text, "");
            const ITEM_DATA data = (static_cast<ITEM_DATA>(fs) << 6) | (cell.next_index & 0x3F);
            d->add_item(vo ? GUIO_TEXT : GUIO_CLICKABLE, 0, 0, 0, 0, 5, row, 0, 0, 0, TEXT_LEFT, 1,
                        cell.first ? grey() : yellow(), text, 0, vo ? 0 : TACTICS_CMD_INSTRUCTION, vo ? 0 : data, list);
        } else if (view == 20 && on_pitch && player) {
            const int type = s.working.formation.get_marking_type(fs);
            uint16_t colour = yellow();
            if (type & 1) {
                lang_sprintf(text, MARKING_TEXTS[0], "");
                colour = grey();
            } else if (type & 2) {
                lang_sprintf(text, MARKING_TEXTS[1], "");
            } else {
                qx3_staff* marked = s.get_marked_player(r, 0);
                if (marked) {
                    char initials[TACTICS_NAME_SIZE];
                    database.get_staff_name(marked, initials, sizeof initials, 6);
                    lang_sprintf(text, "Man (<%s - initials>)<%s - COMMENT - man to man marking>", initials, "");
                } else {
                    lang_sprintf(text, MARKING_TEXTS[2], "");
                }
            }
            const int next = next_marking_type(type);
            int bit = 0;
            while (bit < 5 && !(next & (1 << bit))) ++bit;
            const ITEM_DATA data = (static_cast<ITEM_DATA>(fs) << 6) | bit;
            d->add_item(vo ? GUIO_TEXT : GUIO_CLICKABLE, 0, 0, 0, 0, 5, row, 0, 0, 0, TEXT_LEFT, 1, colour, text, 0,
                        vo ? 0 : TACTICS_CMD_MARKING, vo ? 0 : data, list);
        } else if (view == 21 && on_pitch && player) {
            qx3_staff* marker = s.get_marker(r, 0);
            if (marker) {
                database.get_staff_name(marker, text, sizeof text, 6);
                d->add_item(GUIO_CLICKABLE | GUIO_NOT_DROP_TARGET, 0, 0, 0, 0, 5, row, 0, 0, 0, TEXT_LEFT, 1, yellow(),
                            text, 0, link, to_data(marker), list);
            } else {
                value_text(5, yellow(), "--");
            }
        }
        // 7. The name.
        if (player) {
            s.get_slot_name(r, text, sizeof text, 1, 1, 0);
            const uint16_t colour =
                s.is_slot_man_of_the_match(r, 0) ? light_cyan() : on_pitch ? light_grey() : grey();
            d->add_item(GUIO_CLICKABLE | GUIO_NOT_DROP_TARGET, 0, 0, 0, 0, 4, row, 0, 0, 0, TEXT_LEFT, 2, colour, text,
                        0, link, to_data(player), list);
        }
    }
}

void draw_screen_body() {
    TACTICS_SCREEN_STATE* s = screen_state();
    if (!s) {
        report(__LINE__);
        return;
    }
    SCREEN_MANAGER& m = sm();
    DISPLAY* d = display();
    const int32_t view = static_cast<int32_t>(m.get_parameter(TP::VIEW));
    // 2. Background.
    if (s->fixture_known) {
        if (!s->fixture.stadium || !set_stadium_background(s->fixture.stadium, 0, 0))
            set_comp_background(s->fixture.comp, 0, 0);
    } else {
        set_club_background(s->club, 0, 0);
    }
    // 3. Title.
    char text[300];
    uint16_t fg = 0, bg = 0;
    if (s->get_title(text, sizeof text, &fg, &bg))
        d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, STYLE_CELL, bg, bg, TEXT_CENTRED, 7, fg, text, 0, 0, 0, -1);
    // 4.
    build_menubar(4, 0);
    // 5. The top menus.
    const bool vo = s->view_only != 0;
    if (vo) {
        lang_sprintf(text, "Team Instructions");
        d->add_item(GUIO_CLICKABLE, 110, 80, 235, 100, 0, 0, STYLE_BUTTON, button_grey(), button_grey(), TEXT_CENTRED,
                    1, light_grey(), text, 0, TACTICS_CMD_TEAM_INSTRUCTIONS, 0, -1);
    } else {
        const int16_t left = d->add_area(110, 80, 360, 100, 2, nullptr, 1, nullptr, 0, 0, -1);
        draw_tactics_menu(*s, left);
        draw_view_menu(*s, left, view);
        const int16_t right = d->add_area(530, 80, 780, 100, 2, nullptr, 1, nullptr, 0, 0, -1);
        lang_sprintf(text, "Last Match");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, STYLE_BUTTON, button_grey(), button_grey(), TEXT_CENTRED, 1,
                    light_grey(), text, 0, TACTICS_CMD_LAST_MATCH, 0, right);
        draw_edit_menu(*s, right);
    }
    // 6. The formation's name.
    std::snprintf(text, sizeof text, "%s%s", s->working.formation.name, s->working.formation.saved ? "" : "*");
    d->add_item(GUIO_TEXT, 110, 105, 440, 140, 0, 0, 0, 0, 0, TEXT_CENTRED, 3, yellow(), text, 0, 0, 0, -1);
    if (s->working.formation.password[0]) {
        lang_sprintf(text, "LOCKED  ");
        d->add_item(GUIO_TEXT, 340, 105, 440, 125, 0, 0, 0, 0, 0, TEXT_RIGHT, 1, yellow(), text, 0, 0, 0, -1);
    }
    // 7. Tabs.
    const int16_t tabs = d->add_area(450, 105, 780, 140, 3, nullptr, 1, nullptr, 0, 0, -1);
    const char* tab_texts[3] = {"Overview", "With Ball", "Without Ball"};
    for (int t = 1; t <= 3; ++t) {
        lang_sprintf(text, tab_texts[t - 1]);
        const bool current = s->working.tab == t;
        const bool greyed = vo && t != 1;
        if (current)
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, t - 1, 0, STYLE_SELECTED, button_grey(), yellow(), TEXT_CENTRED, 3,
                        yellow(), text, 0, 0, 0, tabs);
        else
            d->add_item(greyed ? GUIO_TEXT : GUIO_CLICKABLE, 0, 0, 0, 0, t - 1, 0, STYLE_BUTTON, button_grey(),
                        button_grey(), greyed ? TEXT_CENTRED | 32 : TEXT_CENTRED, 3, greyed ? grey() : light_grey(),
                        text, 0, greyed ? 0 : TACTICS_CMD_TAB, greyed ? 0 : t, tabs);
    }
    // 8, 9.
    draw_list(*s, view);
    draw_tactics_pitch(*s);
    // 10.
    if (vo) {
        add_back_next_buttons(!m.at_history_start(0), !m.at_history_end());
    } else {
        const uint8_t w[2] = {3, 1};
        const int16_t bar = d->add_area(100, 555, 790, 590, 2, w, 1, nullptr, 0, 0, -1);
        lang_sprintf(text, "Cancel");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, STYLE_BUTTON, button_grey(), button_grey(), TEXT_CENTRED, 3,
                    light_grey(), text, 0, TACTICS_CMD_CANCEL, 0, bar);
        lang_sprintf(text, "Ok");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, STYLE_BUTTON, button_grey(), button_grey(), TEXT_CENTRED, 3,
                    light_grey(), text, 0, TACTICS_CMD_OK, 0, bar);
    }
}

// ---- Commands ----

int32_t last_match(TACTICS_SCREEN_STATE& s) {
    qx3_club* side = s.club;
    const int32_t kind = s.team_kind;
    const bool national = is_national_team(side);
    std::vector<FIXTURE> list;
    if (fix_man) {
        const DATE from = current_date.subtract_weeks(national ? 24 : 8);
        fix_man->get_fixtures(from.day, from.year, current_date.day, current_date.year, side->id, &list, -1, -2, kind == 0 ? 1 : 0);
    }
    const FIXTURE* played = nullptr;
    for (size_t k = list.size(); k-- > 0;)
        if (list[k].is_played()) {
            played = &list[k];
            break;
        }
    if (played && played->aux_id >= 0 &&
        MATCH_STATS::check_match_id(played->aux_id, played->home_id, played->away_id,
                                    static_cast<int16_t>(played->year), static_cast<int16_t>(played->day))) {
        open_tactics_screen(side, kind, nullptr, 0, played->aux_id, 0);
        return ANSWER_REDRAW;
    }
    char title[200], label[100], text[200];
    if (kind == 0) std::snprintf(title, sizeof title, "%s", side->name);
    else if (national) lang_sprintf(title, "{}<%s - club name>{} 'B' Squad", side->short_name_gender, side->short_name_gender, side->short_name);
    else lang_sprintf(title, "{}<%s - club name>{} Reserves", side->short_name_gender, side->short_name_gender, side->short_name);
    if (played) {
        lang_sprintf(label, "No Tactics Available");
        lang_sprintf(text, kind == 0 ? "No tactics are available for the last match."
                           : national ? "No tactics are available for the last 'B' international."
                                      : "No tactics are available for the last reserve match.");
    } else {
        lang_sprintf(label, "No Recent Matches");
        lang_sprintf(text, kind == 0 ? "No recent matches have been played."
                           : national ? "No recent 'B' international matches have been played."
                                      : "No recent reserve matches have been played.");
    }
    uint16_t fg = 0, bg = 0;
    get_club_colours(side, s.kit, &fg, &bg);
    open_message_screen(title, label, text, 0, fg, bg, 0);
    return ANSWER_REDRAW;
}

// The formation slot of a marker item's data, checked.
bool formation_slot_of(ITEM_DATA data, int& slot) {
    if (data < 0 || data > 10) {
        report(__LINE__);
        return false;
    }
    slot = static_cast<int>(data);
    return true;
}

int32_t handle_drop(TACTICS_SCREEN_STATE& s, int16_t item) {
    DISPLAY* d = display();
    if (!d->valid_item(item)) return 0;
    const GUIO& g = d->items[item];
    const int16_t target = g.drop_target;
    if (!d->valid_item(target) || target == item) return -1;
    const int32_t from = g.command_id, onto = d->items[target].command_id;
    const ITEM_DATA a = g.data, b = d->items[target].data;
    if (from == TACTICS_CMD_CAPTAIN && onto == TACTICS_CMD_ROW) {
        if (b < 0 || b >= TACTICS_SELECTION_SLOTS) return 0;
        if (s.find_slot_of_staff(s.working.captain, 0) == b) return 0;
        qx3_staff* p = s.get_slot_player(static_cast<int>(b), 0);
        if (!p) return 0;
        s.set_captain(p);
        return ANSWER_REBUILD;
    }
    if (from == TACTICS_CMD_PENALTY && onto == TACTICS_CMD_ROW) {
        if (a < 0 || a >= TACTICS_SHOOTOUT_PLACES || b < 0 || b >= TACTICS_SELECTION_SLOTS) return 0;
        int fs = 0;
        if (s.working.shootout_order[a] == b || !s.is_slot_on_pitch(static_cast<int>(b), &fs, 0)) return 0;
        s.set_shootout_taker(static_cast<int>(a), static_cast<int>(b));
        return ANSWER_REBUILD;
    }
    if (from == TACTICS_CMD_PENALTY && onto == TACTICS_CMD_PENALTY) {
        if (a == b) return 0;
        s.swap_shootout_takers(static_cast<int>(a), static_cast<int>(b));
        return ANSWER_REBUILD;
    }
    if (from == TACTICS_CMD_LABEL && onto == TACTICS_CMD_LABEL) {
        if (a == b) return 0;
        s.swap_slots(static_cast<int>(a), static_cast<int>(b), 0);
        return ANSWER_REBUILD;
    }
    if ((from == TACTICS_CMD_MARKER || from == TACTICS_CMD_RUN_MARKER) && onto == TACTICS_CMD_PITCH) {
        int slot = 0;
        if (!formation_slot_of(a, slot)) return 0;
        const GUIO& pitch = d->items[target];
        const int cx = g.drop_x0 + (g.drop_x1 - g.drop_x0) / 2, cy = g.drop_y0 + (g.drop_y1 - g.drop_y0) / 2;
        FORMATION& f = s.working.formation;
        if (s.working.tab == TACTICS_TAB_OVERVIEW || from == TACTICS_CMD_RUN_MARKER) {
            const uint16_t position = find_nearest_position(f, s.engine ? s.working.match_players : nullptr, cx, cy,
                                                            pitch.x0, pitch.y0, pitch.x1, pitch.y1);
            if (!position || s.view_only) return 0;
            if (from == TACTICS_CMD_RUN_MARKER) {
                s.set_slot_position(slot, position, 1);
                return ANSWER_REBUILD;
            }
            if (position == f.get_slot_position(slot, 0)) return 0;
            const int other = f.find_slot_by_position(position);
            if (other >= 0 && other != slot) s.swap_formation_slots(slot, other);
            else s.set_slot_position(slot, position, 0);
            return ANSWER_REBUILD;
        }
        const int64_t cell = find_largest_overlap_cell(g.drop_x0, g.drop_y0, g.drop_x1, g.drop_y1, pitch.x0, pitch.y0,
                                                       pitch.x1, pitch.y1);
        if (cell < 0) return 0;
        const int phase = s.current_phase();
        const uint32_t region = static_cast<uint32_t>(s.working.zone);
        int other = 255;
        for (int k = 0; k < FORMATION_SLOTS; ++k) {
            uint32_t spot = 0;
            if (f.get_spot(k, phase, region, spot) && spot == static_cast<uint32_t>(cell)) {
                other = k;
                break;
            }
        }
        if (other == slot) return 0;
        if (other != 255) s.swap_zone_positions(slot, other);
        else s.set_zone_position(slot, static_cast<uint32_t>(cell));
        return ANSWER_REBUILD;
    }
    return 0;
}

}  // namespace

// ---- Instruction cycles ----

TACTICS_INSTRUCTION_CELL get_instruction_cell(int view, uint32_t first_word, uint32_t second_word) {
    TACTICS_INSTRUCTION_CELL cell;
    for (const CYCLE& c : CYCLES) {
        if (c.view != view) continue;
        int current = 0;
        for (int k = 0; k < c.count; ++k) {
            const int bit = c.values[k].bit;
            const bool set = bit < 32 ? (first_word >> bit) & 1 : (second_word >> (bit - 32)) & 1;
            if (set) {
                current = k;
                break;
            }
        }
        cell.text = c.values[current].text;
        cell.first = current == 0;
        cell.next_index = static_cast<uint8_t>(c.values[(current + 1) % c.count].bit);
        return cell;
    }
    report(__LINE__);
    return cell;
}

int next_marking_type(int marking_byte) {
    if (marking_byte & 1) return 2;
    if (marking_byte & 2) return 4;
    return 1;
}

// ---- Opener and callbacks ----

int32_t open_tactics_screen(qx3_club* club, int32_t team_kind, void* engine_pointer, int32_t live_match,
                            int32_t stored_match, int32_t penalty_takers) {
    if (!club || (live_match && penalty_takers)) {
        report(__LINE__);
        return 0;
    }
    auto* engine = static_cast<QX3_MATCH_ENGINE*>(engine_pointer);
    auto* state = new (std::nothrow)
        TACTICS_SCREEN_STATE(club, engine, team_kind, live_match, stored_match, penalty_takers);
    const SCREEN_BUILD draw = team_kind != 0 ? draw_reserve_tactics_screen : draw_tactics_screen;
    const bool view_only = !state || state->view_only;
    SCREEN_MANAGER& m = sm();
    const int pushed = view_only ? m.go_to_screen(draw, handle_tactics_screen, 0, leave_tactics_screen)
                                 : m.go_to_screen(draw, handle_tactics_screen, 1, nullptr, close_tactics_screen);
    if (!pushed) {
        delete state;
        return 0;
    }
    if (state) m.set_object_parameter(TP::STATE, state, release_tactics_screen_state);
    m.set_parameter(TP::SIDE, SCREEN_MANAGER::to_param(club));
    m.set_parameter(TP::ENGINE, SCREEN_MANAGER::to_param(engine));
    m.set_parameter(TP::TEAM_KIND, team_kind);
    m.set_parameter(TP::LIVE, live_match);
    m.set_parameter(TP::SAVE_FOR, 0);
    m.set_parameter(TP::RECENT, 0);
    m.set_parameter(TP::STORED_MATCH, stored_match);
    m.set_parameter(TP::PENALTY_TAKERS, penalty_takers);
    m.set_parameter(TP::PRESET, -1);
    m.set_parameter(TP::VIEW, engine ? 6 : 2);
    return 1;
}

void draw_tactics_screen() { draw_screen_body(); }
void draw_reserve_tactics_screen() { draw_tactics_screen(); }

int32_t handle_tactics_screen(int32_t item) {
    SCREEN_MANAGER& m = sm();
    TACTICS_SCREEN_STATE* s = screen_state();
    if (!s) {
        const int32_t answer = handle_menubar_command(item);
        return answer ? answer : handle_link_item_command(item);
    }
    uint16_t fg = 0, bg = 0;
    get_club_colours(s->club, s->kit, &fg, &bg);
    // Continuations.
    if (MESSAGE_RESULT r = take_message_result({MSG_STATE_TACTICS_CANCEL, MSG_STATE_TACTICS_LEAVE})) {
        if (r.value() != MESSAGE_YES) return 0;
        if (r.state == MSG_STATE_TACTICS_CANCEL) return close_screen();
        const int at = s->find_slot_of_staff(s->working.captain, 0);
        int fs = 0;
        if (at < 0 || !s->is_slot_on_pitch(at, &fs, 0)) s->choose_captain_on_pitch();
        s->commit();
        return close_screen();
    }
    const int16_t it = static_cast<int16_t>(item);
    const int32_t command = item >= 0 ? m.get_item_command(it) : 0;
    const ITEM_DATA data = item >= 0 ? m.get_item_data(it) : 0;
    DISPLAY* d = display();
    // A dropped item: the item it was dropped on decides.
    if (item >= 0 && d->valid_item(it) && (d->items[it].flags & GUIO_DRAGGABLE) && d->items[it].drop_target >= 0 &&
        d->items[it].drop_target != it) {
        const int32_t answer = handle_drop(*s, it);
        d->items[it].drop_target = -1;
        if (answer != -1) return answer;
    }
    switch (command) {
    case TACTICS_CMD_TEAM_INSTRUCTIONS: {
        auto* copy = new (std::nothrow) TACTICS_SCREEN_STATE(s);
        if (!copy) return 0;
        const int pushed = m.go_to_screen(s->view_only ? draw_team_instructions_screen : build_team_instructions_screen,
                                          team_instructions_action, 1);
        if (!pushed) {
            delete copy;
            return 0;
        }
        m.set_object_parameter(0, copy, release_tactics_screen_state);
        m.set_parameter(1, s->view_only ? 0 : SCREEN_MANAGER::to_param(s));
        return ANSWER_REDRAW;
    }
    case TACTICS_CMD_PENALTY_TAKERS:
        // The club screen's arguments: club, second team, copy, general
        // information, penalty takers.
        open_club_screen(s->club, s->team_kind, 0, 0, 1);
        return ANSWER_REDRAW;
    case TACTICS_CMD_LAST_MATCH: return last_match(*s);
    case TACTICS_CMD_ROW: {
        int fs = 0;
        if (s->view_only || data < 0 || data >= TACTICS_SELECTION_SLOTS || !s->is_slot_on_pitch(static_cast<int>(data), &fs, 0))
            return 0;
        auto* backup = new (std::nothrow) TACTICS_SCREEN_STATE(s);
        if (!backup) return 0;
        if (!m.go_to_screen(draw_player_instructions_screen, player_instructions_action, 1)) {
            delete backup;
            return 0;
        }
        m.set_parameter(0, SCREEN_MANAGER::to_param(s));
        m.set_parameter(1, data);
        m.set_object_parameter(2, backup, release_tactics_screen_state);
        return ANSWER_REDRAW;
    }
    case TACTICS_CMD_CANCEL:
        if (s->working.changed) {
            char title[100], label[100], text[300];
            lang_sprintf(title, "Tactics");
            lang_sprintf(label, "Changes Made");
            lang_sprintf(text, "Changes have been made to the current tactics. Cancel all changes ?");
            open_message_screen(title, label, text, 1, fg, bg, MSG_STATE_TACTICS_CANCEL);
            return ANSWER_REDRAW;
        }
        return close_screen();
    case TACTICS_CMD_OK: {
        COMP_TEXT summary;
        if (s->build_leaving_summary(summary)) {
            char title[100], label[100];
            lang_sprintf(title, "Tactics");
            lang_sprintf(label, "Please Confirm");
            open_message_screen_with_links(title, label, &summary, 1, fg, bg, MSG_STATE_TACTICS_LEAVE);
            return ANSWER_REDRAW;
        }
        s->commit();
        return close_screen();
    }
    case TACTICS_CMD_VIEW:
        if (data >= 1 && data <= 21) m.set_parameter(TP::VIEW, data);
        else report(__LINE__);
        return ANSWER_REBUILD;
    case TACTICS_CMD_RUNS: s->working.runs_shown = !s->working.runs_shown; return ANSWER_REBUILD;
    case TACTICS_CMD_TAB:
        if (data < 1 || data > 3) {
            report(__LINE__);
            return 0;
        }
        s->working.previous_tab = s->working.tab;
        s->working.tab = static_cast<uint8_t>(data);
        s->working.previous_zone = s->working.zone;
        return ANSWER_REBUILD;
    case TACTICS_CMD_ZONE: {
        const int column = static_cast<int>(data / 100), row = static_cast<int>(data % 100);
        if (data < 0 || column > 2 || row > 3) {
            report(__LINE__);
            return 0;
        }
        s->working.previous_zone = s->working.zone;
        s->working.zone = static_cast<int32_t>(pack_region(column, row));
        s->working.previous_tab = s->working.tab;
        return ANSWER_REBUILD;
    }
    case TACTICS_CMD_UNDO: s->undo_last_change(); return ANSWER_REBUILD;
    case TACTICS_CMD_COPY: s->copy_positions(0); return ANSWER_REBUILD;
    case TACTICS_CMD_COPY_ALL: s->copy_positions(1); return ANSWER_REBUILD;
    case TACTICS_CMD_PASTE: s->paste_positions(); return ANSWER_REBUILD;
    case TACTICS_CMD_REFLECT: s->reflect_positions(); return ANSWER_REBUILD;
    case TACTICS_CMD_PRESET: s->apply_preset(static_cast<int>(data)); return ANSWER_REBUILD;
    case TACTICS_CMD_INSTRUCTION: {
        const int slot = static_cast<int>((data >> 6) & 0x1F);
        const uint64_t value = get_instruction_value(static_cast<int>(data & 0x3F));
        if (slot > 10) {
            report(__LINE__);
            return 0;
        }
        s->set_player_instruction(slot, static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
        return ANSWER_REBUILD;
    }
    case TACTICS_CMD_MARKING: {
        const int slot = static_cast<int>((data >> 6) & 0x1F);
        if (slot > 10) {
            report(__LINE__);
            return 0;
        }
        s->set_marking_type(slot, 1 << (data & 0x3F & 0x1F));
        return ANSWER_REBUILD;
    }
    default: break;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}
