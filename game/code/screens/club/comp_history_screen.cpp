// The competition history screen: the roll of honour, the all-time and
// current records, and season by season the holders of five groups of
// records.
#include "comp_screens.h"
#include "comp_screen_parts.h"

#include "Database.h"
#include "Database_names.h"
#include "History.h"
#include "background.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_util.h"
#include "errors.h"
#include "fonts.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>

using namespace comp_screen;

namespace {

enum : int {
    H_COMP = 0,
    H_VIEW = 1,
    H_FIRST = 2,
    H_LAST = 3,
    H_WIN_SCROLL = 4,
    H_WIN_AREA = 5,
    H_SET = 6,
    H_REC_SCROLL = 7,
    H_REC_AREA = 8,
    H_SEASONS = 9,
    H_SEASON_COUNT = 10,
};

struct GROUP_VIEW {
    int32_t view, first_type, last_type, command, type_slot;
};
const GROUP_VIEW group_views[5] = {
    {3, 6, 8, 5, 11}, {4, 9, 10, 6, 14}, {5, 11, 14, 7, 17}, {6, 2, 5, 8, 20}, {7, 15, 22, 9, 23}};

const GROUP_VIEW* group_of_view(int32_t view) {
    for (const GROUP_VIEW& g : group_views)
        if (g.view == view) return &g;
    return nullptr;
}

// The competition's roll of honour, newest season first: an index of the
// database's history entries, which stay in their order.
struct ROLL {
    std::vector<const qx3_club_comp_history*> entries;
};

void add_name_cell(int16_t area, int32_t column, int32_t row, const qx3_club* club, int16_t font, bool host) {
    if (!club) return;
    char text[200];
    lang_sprintf(text, "  %s", club->short_name);
    const uint16_t colour = is_team_human_controlled(club, 0, 1, nullptr, 0) ? colour_yellow : host ? colour_orange : colour_text;
    const bool linked = club->nation && club->nation->continent;
    if (linked) cell_button(area, column, row, text, font, colour, LINK_KIND_CLUB, to_data(club));
    else cell_text(area, column, row, text, font, colour);
}

void draw_winners(COMP* comp, int32_t top, int32_t bottom) {
    std::vector<const qx3_club_comp_history*> entries = comp_history_entries(comp->record);
    set_slot(H_FIRST, entries.empty() ? -1 : 0);
    set_slot(H_LAST, entries.empty() ? -1 : static_cast<int64_t>(entries.size()) - 1);
    const int32_t places = comp->get_winners_list_places();
    const bool host = comp->has_host_nation() != 0;
    static const uint8_t w3[3] = {1, 4, 4}, w4[4] = {3, 8, 8, 8}, w5[5] = {2, 4, 4, 4, 4};
    int32_t columns = 4, host_column = -1;
    const uint8_t* widths = w4;
    int16_t font = 3;
    if (places == 2 && !host) {
        columns = 3;
        widths = w3;
    } else if (places == 2 && host) {
        host_column = 3;
    } else if (host) {
        columns = 5;
        widths = w5;
        host_column = 4;
        font = 2;
    }
    const int32_t rows = visible_rows(top, bottom, 16, 3);
    const int16_t area = add_list_area(110, top, 780, bottom, static_cast<uint8_t>(columns), widths, rows);
    char text[200];
    const bool olympic = comp_records::comp_is(comp->record, well_known::FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES);
    const char* first = olympic ? "Gold<%s - COMMENT - Gold medal at Olympics>" : "Winners";
    const char* second = olympic ? "Silver<%s - COMMENT - Silver medal at Olympics>" : "Runners-up";
    const char* third = olympic ? "Bronze<%s - COMMENT - Bronze medal at Olympics>"
                        : comp_records::comp_is(comp->record, well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE)
                            ? "Minor Premiers"
                            : "Third Place";
    cell_text(area, 0, 0, "", 1, colour_text, colour_grey);
    lang_sprintf(text, first, "");
    cell_text(area, 1, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    lang_sprintf(text, second, "");
    cell_text(area, 2, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    if (places > 2) {
        lang_sprintf(text, third, "");
        cell_text(area, 3, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    }
    if (host_column >= 0) {
        lang_sprintf(text, "Hosts", "");
        cell_text(area, host_column, 0, text, 1, colour_text, colour_grey, TX_CENTRED);
    }
    int32_t row = 1;
    for (const qx3_club_comp_history* e : entries) {
        std::snprintf(text, sizeof text, "%d", e->year);
        cell_text(area, 0, row, text, 1, colour_text, colour_navy, TX_CENTRED);
        add_name_cell(area, 1, row, e->winners, font, false);
        add_name_cell(area, 2, row, e->runners_up, font, false);
        if (places > 2) add_name_cell(area, 3, row, e->third_place, font, false);
        if (host_column >= 0) add_name_cell(area, host_column, row, e->hosts, font, true);
        ++row;
    }
    fill_empty_rows(area, row, rows, columns);
    sm().set_area_scroll_row(area, slot32(H_WIN_SCROLL));
    set_slot(H_WIN_AREA, area);
}

void draw_records(COMP* comp, int32_t top, int32_t bottom) {
    COMP_STATS* stats = comp->stats;
    const int32_t set = slot32(H_SET) == 2 ? 2 : 1;
    char text[300], name[200];
    const int16_t popup = add_dropdown(110, top, 235, top + 20, "View");
    for (int s = 1; s <= 2; ++s) {
        name[0] = 0;
        if (stats) stats->get_records_scope_name(s, name, sizeof name);
        else lang_sprintf(name, s == 1 ? "All Time" : "Current", "");
        lang_sprintf(text, " %s", name);
        add_popup_entry(popup, text, 3, s, s == set);
    }
    name[0] = 0;
    if (stats) stats->get_records_scope_name(set, name, sizeof name);
    else lang_sprintf(name, set == 1 ? "All Time" : "Current", "");
    free_text(110, top + 25, 780, top + 60, name, 3, colour_yellow);
    static const uint8_t widths[2] = {1, 2};
    const int32_t rows = visible_rows(top + 65, bottom, 0, 2);
    const int16_t area = add_list_area(110, top + 65, 780, bottom, 2, widths, rows);
    int32_t row = 0;
    if (stats)
        for (int type = 1; type <= 22; ++type) {
            if (!stats->is_record_shown(type)) continue;
            get_comp_record_type_name(type, name, sizeof name);
            lang_sprintf(text, "  %s", name);
            cell_button(area, 0, row, text, 2, colour_text, 4, type);
            COMP_TEXT record_text;
            int32_t r = row;
            if (stats->build_record_text(set, type, &record_text)) record_text.draw(area, 334, 750, &r, 2, colour_yellow, 0, 0);
            row = std::max(r, row + 1);
        }
    fill_empty_rows(area, row, rows, 2);
    sm().set_area_scroll_row(area, slot32(H_REC_SCROLL));
    set_slot(H_REC_AREA, area);
}

void draw_group(COMP* comp, const GROUP_VIEW& g, int32_t top, int32_t bottom) {
    COMP_STATS* stats = comp->stats;
    const int32_t type = std::clamp(slot32(g.type_slot), g.first_type, g.last_type);
    char text[300], name[200];
    const int16_t popup = add_dropdown(110, top, 235, top + 20, "View");
    for (int t = g.first_type; t <= g.last_type; ++t) {
        get_comp_record_type_name(t, name, sizeof name);
        lang_sprintf(text, " %s", name);
        add_popup_entry(popup, text, g.command, t, t == type, stats && stats->is_record_shown(t));
    }
    get_comp_record_type_name(type, name, sizeof name);
    free_text(110, top + 25, 780, top + 60, name, 3, colour_yellow);
    auto* seasons = slot_object<std::vector<COMP_SEASON_RECORDS>>(H_SEASONS);
    if (!seasons) {
        seasons = keep_object(H_SEASONS, new std::vector<COMP_SEASON_RECORDS>(
                                             stats ? stats->get_past_seasons() : std::vector<COMP_SEASON_RECORDS>{}));
        set_slot(H_SEASON_COUNT, static_cast<int64_t>(seasons->size()));
    }
    static const uint8_t widths[2] = {1, 8};
    const int32_t rows = visible_rows(top + 65, bottom, 0, 2);
    const int16_t area = add_list_area(110, top + 65, 780, bottom, 2, widths, rows);
    int32_t row = 0;
    for (const COMP_SEASON_RECORDS& s : *seasons) {
        if (s.season == 0) continue;
        get_comp_season_text(s.season, comp->record, text, sizeof text);
        cell_text(area, 0, row, text, 1, colour_text, colour_navy, TX_CENTRED);
        COMP_TEXT season_text;
        int32_t r = row;
        if (stats && stats->build_records_text(&s.records, type, &season_text))
            season_text.draw(area, 190, 750, &r, 2, colour_yellow, 0, 0);
        row = std::max(r, row + 1);
    }
    fill_empty_rows(area, row, rows, 2);
    sm().set_area_scroll_row(area, slot32(g.type_slot + 1));
    set_slot(g.type_slot + 2, area);
}

}  // namespace

int32_t get_record_type_view(int32_t type, int32_t* slot_out) {
    if (type == 1) return -1;
    for (const GROUP_VIEW& g : group_views)
        if (type >= g.first_type && type <= g.last_type) {
            if (slot_out) *slot_out = g.type_slot;
            return g.view;
        }
    QX_REPORT();
    if (slot_out) *slot_out = 11;
    return 3;
}

void open_comp_history_screen(qx3_club_comp* record, int32_t keep) {
    static const int kept_slots[7] = {1, 6, 11, 14, 17, 20, 23};
    int64_t kept[7] = {};
    const bool keeping = keep && sm().current_screen() && sm().current_screen()->build == draw_comp_history_screen;
    if (keeping)
        for (int i = 0; i < 7; ++i) kept[i] = slot(kept_slots[i]);
    if (!sm().go_to_screen(draw_comp_history_screen, handle_comp_history_screen, 0, leave_comp_history_screen, nullptr))
        return;
    for (int s = 0; s < SCREEN_PARAMETER_COUNT; ++s) set_slot(s, 0);
    set_slot(H_COMP, to_data(comp_of(record)));
    set_slot(H_VIEW, 1);
    set_slot(H_FIRST, -1);
    set_slot(H_LAST, -1);
    set_slot(H_SET, 1);
    set_slot(11, 6);
    set_slot(14, 9);
    set_slot(17, 11);
    set_slot(20, 3);
    set_slot(23, 15);
    if (keeping)
        for (int i = 0; i < 7; ++i) set_slot(kept_slots[i], kept[i]);
}

void leave_comp_history_screen() {
    if (!sm().current_screen()) return;
    free_slot(H_SEASONS);
    set_slot(H_SEASON_COUNT, 0);
}

void draw_comp_history_screen() {
    COMP* comp = sm().get_pointer_parameter<COMP>(H_COMP);
    if (!comp || !comp->record) {
        QX_REPORT();
        build_menubar(4);
        return;
    }
    set_comp_background(comp->record, 0, 0);
    uint16_t fg, bg;
    comp_colours(comp->record, &fg, &bg);
    char text[300];
    lang_sprintf(text, "{}<%s - competition>{} History", static_cast<int>(comp->record->short_name_gender),
                 static_cast<int>(comp->record->short_name_gender), comp->record->short_name);
    free_text(100, 10, 790, 70, text, 7, fg, bg);
    build_menubar(4);
    add_comp_menu(comp, bg, fg, 1, 10);
    VIEW_BUTTON buttons[8] = {};
    int32_t count = 0;
    auto add = [&](const char* t, int32_t view) {
        VIEW_BUTTON& b = buttons[count++];
        b.font = -1;
        lang_sprintf(b.text, t, "");
        b.command_id = 2;
        b.key = view;
    };
    if (comp->get_winners_list_places() >= 1) add("Winners", 1);
    add("Records", 2);
    add("Attendances", 3);
    add("Results", 4);
    add("Sequences", 5);
    add("Teams", 6);
    add("Players", 7);
    int32_t view = slot32(H_VIEW);
    if (view == 1 && comp->get_winners_list_places() < 1) {
        view = 2;
        set_slot(H_VIEW, 2);
    }
    int32_t top = 80, bottom = 545;
    add_view_buttons(buttons, count, view, &top, &bottom, 1);
    if (view == 1) draw_winners(comp, top, bottom);
    else if (view == 2) draw_records(comp, top, bottom);
    else if (const GROUP_VIEW* g = group_of_view(view)) draw_group(comp, *g, top, bottom);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_comp_history_screen(int32_t item) {
    COMP* comp = sm().get_pointer_parameter<COMP>(H_COMP);
    const int32_t view = slot32(H_VIEW);
    if (item >= 0 && comp) {
        const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
        const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(item));
        const GROUP_VIEW* g = group_of_view(view);
        if (view == 1) set_slot(H_WIN_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(H_WIN_AREA))));
        else if (view == 2) set_slot(H_REC_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(H_REC_AREA))));
        else if (g) set_slot(g->type_slot + 1, sm().get_area_value(static_cast<int16_t>(slot32(g->type_slot + 2))));
        if (view == 2 && command == 3 && data != slot(H_SET)) {
            set_slot(H_SET, data);
            return ANSWER_REBUILD;
        }
        if (view == 2 && command == 4) {
            int32_t type_slot = 0;
            const int32_t to = get_record_type_view(static_cast<int32_t>(data), &type_slot);
            if (to < 0) return 0;
            set_slot(H_VIEW, to);
            set_slot(type_slot, data);
            set_slot(type_slot + 1, 0);
            return ANSWER_REBUILD;
        }
        if (g && command == g->command && data != slot(g->type_slot)) {
            set_slot(g->type_slot, data);
            return ANSWER_REBUILD;
        }
        switch (command) {
        case 1: open_comp_history_screen(from_data<qx3_club_comp>(data), 1); return ANSWER_REDRAW;
        case 10: show_history_screen(get_comp_record_name(comp->record)); return ANSWER_REDRAW;
        case 2:
            if (data != slot(H_VIEW)) {
                set_slot(H_VIEW, data);
                return ANSWER_REBUILD;
            }
            break;
        default: break;
        }
    }
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}
