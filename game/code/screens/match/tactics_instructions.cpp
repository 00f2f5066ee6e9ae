// The tactics screen's two pop-ups: Team Instructions (on a private copy of
// the state, handed back by "Ok") and a player's instructions (on the state
// itself, with a backup that "Cancel" restores).
#include "tactics_screens.h"

#include "Database.h"
#include "Database_staff.h"
#include "errors.h"
#include "fonts.h"
#include "graphics.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "pitch.h"
#include "scrman.h"

#include <cstdio>
#include <new>

namespace {

constexpr const char* SOURCE = "tactics_screens.cpp";
void report(int line) { report_failure(SOURCE, line); }

constexpr int32_t STYLE_BUTTON = 0x1021, STYLE_SELECTED = 545, STYLE_PANEL = 0x10, STYLE_FULL = 2;
constexpr int32_t STYLE_LIST_BUTTON = 0x1021, STYLE_DROP_LIST = 0x500030;

uint16_t panel_green() { return pack_colour(0, 56, 0); }
uint16_t bright_green() { return pack_colour(0, 192, 0); }
uint16_t list_green() { return pack_colour(0, 128, 0); }
uint16_t black() { return colour_black; }
uint16_t light_grey() { return colour_light_grey; }
uint16_t silver() { return colour_silver; }
uint16_t grey() { return colour_grey; }
uint16_t yellow() { return colour_yellow; }

template <class T> ITEM_DATA to_data(T* pointer) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer)); }
template <class T> T* from_data(ITEM_DATA data) { return reinterpret_cast<T*>(static_cast<intptr_t>(data)); }

SCREEN_MANAGER& sm() { return screen_manager(); }
DISPLAY* display() { return sm().current_display(); }

// A choice of a grid row: drawn selected when its bit is set, else a
// button (plain text when nothing may change).
void add_choice(int16_t area, int column, int row, const char* form, bool selected, bool editable, int32_t command,
                ITEM_DATA value) {
    char text[200];
    lang_sprintf(text, form, "");
    DISPLAY* d = display();
    if (selected)
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, STYLE_SELECTED, yellow(), yellow(), TEXT_CENTRED, 2, yellow(),
                    text, 0, 0, 0, area);
    else if (editable)
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, row, STYLE_BUTTON, bright_green(), bright_green(),
                    TEXT_CENTRED, 2, black(), text, 0, command, value, area);
    else
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 0, 0, 0, TEXT_CENTRED, 2, light_grey(), text, 0, 0, 0, area);
}

void add_label(int16_t area, int row, const char* form) {
    char text[200];
    lang_sprintf(text, form, "");
    display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 0, 0, 0, TEXT_LEFT, 3, silver(), text, 0, 0, 0, area);
}

// A list button without text in the column, with its drop-down list area.
int16_t add_list_button(int16_t area, int column, int row) {
    DISPLAY* d = display();
    const int16_t button = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 0, 0, 0, 0, column, row,
                                       STYLE_LIST_BUTTON, black(), black(), TEXT_CENTRED, 1, light_grey(), "", 0, 0,
                                       0, area);
    return d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_DROP_LIST, list_green(), button);
}

void add_list_entry(int16_t list, const char* text, int32_t command, ITEM_DATA data) {
    display()->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 0x10, list_green(), list_green(), TEXT_LEFT, 1, black(),
                        text, 0, command, data, list);
}

// ---- Team Instructions ----

struct TEAM_ROW {
    const char* label;
    struct {
        const char* text;
        int32_t value;
    } choices[4];
};
const TEAM_ROW TEAM_ROWS[7] = {
    {" Mentality",
     {{"Normal<%s - COMMENT - playing style>", 131072},
      {"Defensive<%s - COMMENT - playing style>", 32768},
      {"Attacking<%s - COMMENT - playing style>", 65536},
      {nullptr, 0}}},
    {" Passing",
     {{"Mixed<%s - COMMENT - passing instruction>", 1},
      {"Short<%s - COMMENT - passing instruction>", 2},
      {"Direct<%s - COMMENT - passing instruction>", 4},
      {"Long<%s - COMMENT - passing instruction>", 8}}},
    {" Tackling",
     {{"Normal<%s - COMMENT - tackling>", 16},
      {"Easy<%s - COMMENT - tackling>", 32},
      {"Hard<%s - COMMENT - tackling>", 64},
      {nullptr, 0}}},
    {" Pressing", {{"No", 128}, {"Yes", 256}, {nullptr, 0}, {nullptr, 0}}},
    {" Offside Trap", {{"No", 512}, {"Yes", 1024}, {nullptr, 0}, {nullptr, 0}}},
    {" Counter Attack", {{"No", 2048}, {"Yes", 4096}, {nullptr, 0}, {nullptr, 0}}},
    {" Men Behind Ball", {{"No", 8192}, {"Yes", 16384}, {nullptr, 0}, {nullptr, 0}}},
};

struct TAKER_ENTRY {
    int kind, choice, command;
};
const TAKER_ENTRY TAKER_ENTRIES[] = {{0, 0, 4}, {0, 1, 5}, {1, 0, 6}, {1, 1, 7},  {2, 0, 8},
                                     {2, 1, 9}, {3, 0, 10}, {3, 1, 11}, {-1, 0, 0}};

// One row of takers (set pieces of a kind, or the playmakers).
void add_taker_row(TACTICS_SCREEN_STATE& s, int16_t area, int row, int choice, qx3_staff* current, qx3_staff* other,
                   qx3_staff* first_choice, int32_t command) {
    const int column = choice == 0 ? 1 : 3;
    const int32_t link = is_national_team(s.club) ? 2012 : 2007;
    if (choice == 1 && !first_choice) return;
    int16_t list = -1;
    bool on_pitch_now = false;
    for (int slot = 0; slot < TACTICS_SELECTION_SLOTS; ++slot) {
        int fs = 0;
        qx3_staff* p = s.get_slot_player(slot, 0);
        if (!p || !s.is_slot_on_pitch(slot, &fs, 0)) continue;
        if (p == current) on_pitch_now = true;
        if (p == other) continue;
        if (list < 0) list = add_list_button(area, column + 1, row);
        char number[16], name[TACTICS_NAME_SIZE], text[200];
        s.get_slot_number_text(slot, number, sizeof number, 0, 0);
        database.get_staff_name(p, name, sizeof name, 2);
        std::snprintf(text, sizeof text, "%s %s", number, name);
        add_list_entry(list, text, command, to_data(p));
    }
    if (list >= 0) add_list_entry(list, "", command, 0);
    if (current) {
        char name[TACTICS_NAME_SIZE], text[200];
        database.get_staff_name(current, name, sizeof name, 2);
        if (choice == 0) std::snprintf(text, sizeof text, "  %s", name);
        else lang_sprintf(text, "  or <%s - player name>", name);
        display()->add_item(GUIO_CLICKABLE | GUIO_NOT_DROP_TARGET, 0, 0, 0, 0, column, row, 0, 0, 0,
                            TEXT_LEFT | (on_pitch_now ? 0 : 32), 2, on_pitch_now ? yellow() : grey(), text, 0, link,
                            to_data(current), area);
    }
}

void build_team_instructions(bool view_only_build) {
    SCREEN_MANAGER& m = sm();
    TACTICS_SCREEN_STATE* s = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(0);
    if (!s) {
        report(__LINE__);
        return;
    }
    DISPLAY* d = display();
    const bool vo = s->view_only != 0 || view_only_build;
    const int height = vo ? 325 : 490;
    const int T = (600 - height) / 2, B = T + height - 11;
    d->add_area(0, 0, 799, 599, 1, nullptr, 1, nullptr, STYLE_FULL, 0, -1);
    // 1, 2.
    d->add_item(GUIO_TEXT, 170, T, 719, T + height - 1, 0, 0, STYLE_PANEL, panel_green(), panel_green(), 0, 1, 0, "",
                0, 0, 0, -1);
    char text[200];
    lang_sprintf(text, "Team Instructions");
    d->add_item(GUIO_TEXT, 180, T + 10, 709, T + 55, 0, 0, STYLE_PANEL, black(), black(), TEXT_CENTRED, 4,
                light_grey(), text, 0, 0, 0, -1);
    // 3.
    const uint8_t bw[2] = {3, 1};
    const int16_t strip = d->add_area(180, B - 30, 709, B, 2, bw, 1, nullptr, 0, 0, -1);
    if (vo) {
        lang_sprintf(text, "Ok");
        d->add_item(GUIO_CLICKABLE, 180, B - 30, 709, B, 0, 0, STYLE_BUTTON, grey(), grey(), TEXT_CENTRED, 3,
                    light_grey(), text, 0, 2, 0, -1);
    } else {
        lang_sprintf(text, "Cancel");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, STYLE_BUTTON, grey(), grey(), TEXT_CENTRED, 3, light_grey(), text,
                    0, 1, 0, strip);
        lang_sprintf(text, "Ok");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, STYLE_BUTTON, grey(), grey(), TEXT_CENTRED, 3, light_grey(), text,
                    0, 2, 0, strip);
    }
    // 4.
    int32_t px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    draw_pitch(190, T + 75, 699, B - 50, &px0, &py0, &px1, &py1, 1, strip, 2.0f);
    // 5.
    const uint8_t gw[5] = {2, 1, 1, 1, 1};
    const int16_t grid = d->add_area(195, T + 80, 694, B - 55, 5, gw, static_cast<uint8_t>(vo ? 7 : 12), nullptr, 0, 0,
                                     -1);
    const int32_t word = s->working.formation.team_instructions;
    for (int row = 0; row < 7; ++row) {
        add_label(grid, row, TEAM_ROWS[row].label);
        for (int c = 0; c < 4; ++c) {
            const auto& choice = TEAM_ROWS[row].choices[c];
            if (!choice.text) continue;
            add_choice(grid, c + 1, row, choice.text, (word & choice.value) != 0, !vo, 3, choice.value);
        }
    }
    // 6.
    if (vo) return;
    // 7.
    const uint8_t tw[5] = {8, 7, 1, 7, 1};
    const int16_t takers = d->add_area(195, T + 80, 694, B - 55, 5, tw, 12, nullptr, 0, 0, -1);
    const char* labels[5] = {" Free Kicks (L)", " Free Kicks (R)", " Corners (L)", " Corners (R)", " Playmaker"};
    for (int k = 0; k < 5; ++k) add_label(takers, 7 + k, labels[k]);
    // 8.
    for (const TAKER_ENTRY* e = TAKER_ENTRIES; e->kind != -1; ++e) {
        if (e->kind < 0 || e->kind > 4 || e->choice < 0 || e->choice > 1) {
            report(__LINE__);
            continue;
        }
        qx3_staff** kind = s->working.set_piece_takers[e->kind];
        add_taker_row(*s, takers, 7 + e->kind, e->choice, kind[e->choice], kind[1 - e->choice], kind[0], e->command);
    }
    // 9.
    add_taker_row(*s, takers, 11, 0, s->working.playmakers[0], s->working.playmakers[1], s->working.playmakers[0], 14);
    add_taker_row(*s, takers, 11, 1, s->working.playmakers[1], s->working.playmakers[0], s->working.playmakers[0], 15);
}

// ---- Player instructions ----

struct PLAYER_ROW {
    const char* label;
    int word;  // 0 first, 1 second
    struct {
        const char* text;
        uint32_t value;
    } choices[5];
};
const PLAYER_ROW PLAYER_ROWS[13] = {
    {" Passing", 0,
     {{"Team<%s - COMMENT - passing instruction>", 0x1},
      {"Mixed<%s - COMMENT - passing instruction>", 0x2},
      {"Short<%s - COMMENT - passing instruction>", 0x4},
      {"Direct<%s - COMMENT - passing instruction>", 0x8},
      {"Long<%s - COMMENT - passing instruction>", 0x10}}},
    {" Tackling", 0,
     {{"Team<%s - COMMENT - tackling>", 0x200},
      {"Normal<%s - COMMENT - tackling>", 0x400},
      {"Easy<%s - COMMENT - tackling>", 0x800},
      {"Hard<%s - COMMENT - tackling>", 0x1000},
      {nullptr, 0}}},
    {" Pressing", 0,
     {{"Team<%s - COMMENT - pressing>", 0x2000},
      {"No<%s - COMMENT - pressing>", 0x4000},
      {"Yes<%s - COMMENT - pressing>", 0x8000},
      {nullptr, 0},
      {nullptr, 0}}},
    {" Pass To", 0,
     {{"R/L/C<%s - COMMENT - pass to>", 0x20},
      {"Left<%s - COMMENT - pass to>", 0x40},
      {"Centre<%s - COMMENT - pass to>", 0x80},
      {"Right<%s - COMMENT - pass to>", 0x100},
      {nullptr, 0}}},
    {" Set Pieces (A)", 0,
     {{"Normal<%s - COMMENT - normal position for attacking set pieces>", 0x10000},
      {"Back<%s - COMMENT - drop back for attacking set pieces>", 0x40000000},
      {"Forward<%s - COMMENT - push forward for attacking set pieces>", 0x20000},
      {nullptr, 0},
      {nullptr, 0}}},
    {" Set Pieces (D)", 0,
     {{"Normal<%s - COMMENT - normal position for defensive set pieces>", 0x40000},
      {"Back<%s - COMMENT - drop back for defensive set pieces>", 0x80000},
      {"Forward<%s - COMMENT - push forward for defensive set pieces>", 0x80000000u},
      {nullptr, 0},
      {nullptr, 0}}},
    {" Free Role", 0, {{"No", 0x100000}, {"Yes", 0x200000}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}},
    {" Forward Runs", 0, {{"No", 0x400000}, {"Yes", 0x800000}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}},
    {" Run With Ball", 0, {{"No", 0x1000000}, {"Yes", 0x2000000}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}},
    {" Hold Up Ball", 0, {{"No", 0x4000000}, {"Yes", 0x8000000}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}},
    {" Long Shots", 0, {{"No", 0x10000000}, {"Yes", 0x20000000}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}},
    {" Try Through Balls", 1, {{"No", 0x2}, {"Yes", 0x1}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}},
    {" Cross Ball", 1, {{"No", 0x8}, {"Yes", 0x4}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}},
};

// The formation slot of the screen's selection slot, or -1.
int shown_formation_slot(TACTICS_SCREEN_STATE& s, int slot) {
    int fs = -1;
    if (slot < 0 || slot >= TACTICS_SELECTION_SLOTS || !s.is_slot_on_pitch(slot, &fs, 0)) return -1;
    return fs;
}

}  // namespace

void build_team_instructions_screen() { build_team_instructions(false); }
void draw_team_instructions_screen() { build_team_instructions(true); }

int32_t team_instructions_action(int32_t item) {
    SCREEN_MANAGER& m = sm();
    TACTICS_SCREEN_STATE* copy = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(0);
    const int32_t command = item >= 0 ? m.get_item_command(static_cast<int16_t>(item)) : 0;
    const ITEM_DATA data = item >= 0 ? m.get_item_data(static_cast<int16_t>(item)) : 0;
    if (!copy) return command == 1 || command == 2 ? ANSWER_CLOSE_MAIN : handle_link_item_command(item);
    switch (command) {
    case 1: m.set_parameter(0, 0); return ANSWER_CLOSE_MAIN;
    case 2:
        if (!copy->view_only)
            if (auto* target = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(1)) {
                copy->undo_available = 0;
                *target = *copy;
                copy_match_stats_record(target->stored_record, copy->stored_record);
            }
        m.set_parameter(0, 0);
        return ANSWER_CLOSE_MAIN;
    case 3:
        if (copy->view_only) return 0;
        copy->set_team_instruction(static_cast<int32_t>(data));
        return ANSWER_REBUILD;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
        copy->set_set_piece_taker((command - 4) / 2, (command - 4) % 2, from_data<qx3_staff>(data));
        return ANSWER_REBUILD;
    case 12: case 13:
        copy->set_set_piece_taker(4, command - 12, from_data<qx3_staff>(data));
        return ANSWER_REBUILD;
    case 14: case 15:
        copy->set_playmaker(command - 14, from_data<qx3_staff>(data));
        return ANSWER_REBUILD;
    default: break;
    }
    return handle_link_item_command(item);
}

void draw_player_instructions_screen() {
    SCREEN_MANAGER& m = sm();
    TACTICS_SCREEN_STATE* s = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(0);
    const int slot = static_cast<int>(m.get_parameter(1));
    if (!s) {
        report(__LINE__);
        return;
    }
    const int f = shown_formation_slot(*s, slot);
    DISPLAY* d = display();
    d->add_area(0, 0, 799, 599, 1, nullptr, 1, nullptr, STYLE_FULL, 0, -1);
    // 1, 2.
    d->add_item(GUIO_TEXT, 145, 55, 744, 544, 0, 0, STYLE_PANEL, panel_green(), panel_green(), 0, 1, 0, "", 0, 0, 0,
                -1);
    char text[200];
    if (slot >= 0 && slot < TACTICS_SELECTION_SLOTS) s->get_slot_label(slot, text, sizeof text, 1, 0);
    else text[0] = 0;
    d->add_item(GUIO_TEXT, 155, 65, 734, 110, 0, 0, STYLE_PANEL, black(), black(), TEXT_CENTRED, 4, light_grey(), text,
                0, 0, 0, -1);
    // 3. The other players on the pitch.
    int16_t list = -1;
    for (int other = 0; other < TACTICS_SELECTION_SLOTS; ++other) {
        int fs = 0;
        if (other == slot || !s->is_slot_on_pitch(other, &fs, 0)) continue;
        if (list < 0) {
            const int16_t button = d->add_item(GUIO_CLICKABLE | GUIO_NO_POPUP_ARROW, 160, 70, 172, 86, 0, 0,
                                               STYLE_LIST_BUTTON, black(), black(), TEXT_CENTRED, 1, light_grey(), "",
                                               0, 0, 0, -1);
            list = d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_DROP_LIST, list_green(), button);
        }
        s->get_slot_label(other, text, sizeof text, 1, 0);
        add_list_entry(list, text, 1, other);
    }
    // 4.
    const uint8_t bw[2] = {3, 1};
    const int16_t strip = d->add_area(155, 504, 734, 534, 2, bw, 1, nullptr, 0, 0, -1);
    lang_sprintf(text, "Cancel");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, STYLE_BUTTON, grey(), grey(), TEXT_CENTRED, 3, light_grey(), text, 0,
                2, 0, strip);
    lang_sprintf(text, "Ok");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, STYLE_BUTTON, grey(), grey(), TEXT_CENTRED, 3, light_grey(), text, 0,
                3, 0, strip);
    // 5.
    int32_t px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    draw_pitch(165, 130, 724, 484, &px0, &py0, &px1, &py1, 1, strip, 4.0f);
    if (f < 0) return;
    // 6.
    const uint8_t gw[6] = {5, 2, 2, 2, 2, 2};
    const int16_t grid = d->add_area(170, 135, 719, 479, 6, gw, 14, nullptr, 0, 0, -1);
    const uint64_t words = s->working.formation.get_player_instructions(f);
    const bool editable = !s->view_only;
    for (int row = 0; row < 13; ++row) {
        const PLAYER_ROW& r = PLAYER_ROWS[row];
        add_label(grid, row, r.label);
        const uint32_t word = r.word ? static_cast<uint32_t>(words >> 32) : static_cast<uint32_t>(words);
        for (int c = 0; c < 5; ++c) {
            if (!r.choices[c].text) continue;
            add_choice(grid, c + 1, row, r.choices[c].text, (word & r.choices[c].value) != 0, editable,
                       r.word ? 7 : 4, r.choices[c].value);
        }
    }
    // 7. Marking.
    const uint8_t mw[6] = {40, 16, 16, 16, 27, 5};
    const int16_t marking = d->add_area(170, 135, 719, 479, 6, mw, 14, nullptr, 0, 0, -1);
    add_label(marking, 13, " Marking<%s - COMMENT - marking type>");
    const int type = s->working.formation.get_marking_type(f);
    add_choice(marking, 1, 13, "Zonal<%s - COMMENT - zonal marking>", (type & 2) != 0, editable, 5, 2);
    add_choice(marking, 2, 13, "None<%s - COMMENT - no marking>", (type & 1) != 0, editable, 5, 1);
    add_choice(marking, 3, 13, "Man<%s - COMMENT - man to man marking>", (type & 4) != 0, editable, 5, 4);
    // 8.
    if (!(type & 4)) return;
    const int16_t targets = add_list_button(marking, 5, 13);
    const int32_t link = is_national_team(s->club) ? 2012 : 2007;
    const int limit = s->fixture_known ? std::min(TACTICS_SELECTION_SLOTS, 11 + (s->fixture.bits & 0x0F))
                                       : TACTICS_SELECTION_SLOTS;
    qx3_staff* target = s->working.formation.get_marking_target(f);
    for (int other = 0; other < limit; ++other) {
        qx3_staff* p = s->get_slot_player(other, 1);
        int fs = 0;
        if (!p || (s->engine && !s->is_slot_on_pitch(other, &fs, 1))) continue;
        if ((type & 8) && target == p) {
            char name[TACTICS_NAME_SIZE];
            database.get_staff_name(p, name, sizeof name, 2);
            std::snprintf(text, sizeof text, "  %s", name);
            d->add_item(GUIO_CLICKABLE | GUIO_NOT_DROP_TARGET, 0, 0, 0, 0, 4, 13, 0, 0, 0, TEXT_LEFT, 2, yellow(),
                        text, 0, link, to_data(p), marking);
        }
        s->get_slot_label(other, text, sizeof text, 1, 1);
        add_list_entry(targets, text, 6, to_data(p));
    }
    char opposite[200];
    const int o = s->get_opposite_player_slot(slot, 0);
    char label[100] = {};
    if (o >= 0 && o < TACTICS_SELECTION_SLOTS && s->get_slot_player(o, 1)) {
        s->get_slot_label(o, label, sizeof label, 6, 1);
        lang_sprintf(opposite, "  Opp (<%s - player shirt and initials>)", label);
    } else {
        lang_sprintf(opposite, "  Opposition");
    }
    if (type & 16)
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 4, 13, 0, 0, 0, TEXT_LEFT, 2, yellow(), opposite, 0, 0, 0, marking);
    add_list_entry(targets, opposite + 2, 6, 0);
}

int32_t player_instructions_action(int32_t item) {
    SCREEN_MANAGER& m = sm();
    TACTICS_SCREEN_STATE* s = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(0);
    const int32_t command = item >= 0 ? m.get_item_command(static_cast<int16_t>(item)) : 0;
    const ITEM_DATA data = item >= 0 ? m.get_item_data(static_cast<int16_t>(item)) : 0;
    if (!s) return command == 2 || command == 3 ? ANSWER_CLOSE_MAIN : handle_link_item_command(item);
    const int f = shown_formation_slot(*s, static_cast<int>(m.get_parameter(1)));
    switch (command) {
    case 1:
        if (data < 0 || data >= TACTICS_SELECTION_SLOTS) {
            report(__LINE__);
            return 0;
        }
        m.set_parameter(1, data);
        return ANSWER_REBUILD;
    case 2:
        if (auto* backup = m.get_pointer_parameter<TACTICS_SCREEN_STATE>(2)) {
            *s = *backup;
            copy_match_stats_record(s->stored_record, backup->stored_record);
        }
        m.set_parameter(2, 0);
        return ANSWER_CLOSE_MAIN;
    case 3:
        s->undo_available = 0;
        m.set_parameter(2, 0);
        return ANSWER_CLOSE_MAIN;
    case 4:
        if (s->view_only || f < 0) return 0;
        s->set_player_instruction(f, static_cast<uint32_t>(data), 0);
        return ANSWER_REBUILD;
    case 7:
        if (f < 0) return 0;
        s->set_player_instruction(f, 0, static_cast<uint32_t>(data));
        return ANSWER_REBUILD;
    case 5:
        if (f < 0) return 0;
        s->set_marking_type(f, static_cast<int>(data));
        return ANSWER_REBUILD;
    case 6:
        if (f < 0) return 0;
        if (qx3_staff* p = from_data<qx3_staff>(data)) {
            s->set_marking_type(f, 8);
            s->set_marking_target(f, p);
        } else {
            s->set_marking_type(f, 16);
            s->set_marking_target(f, nullptr);
        }
        return ANSWER_REBUILD;
    default: break;
    }
    return handle_link_item_command(item);
}
