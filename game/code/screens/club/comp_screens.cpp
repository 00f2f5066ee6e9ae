// The competition screen's frame: its openers and slots, the title with the
// competition menu, the view bar, the print menu, Back and Next, the Results
// view and the dispatch of every view's events; and the helpers the views
// share.
#include "comp_screens.h"
#include "award_manager.h"
#include "award_screens.h"
#include "comp_screen_parts.h"
#include "club_screens.h"

#include "Cup.h"
#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "History.h"
#include "background.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "file_screens.h"
#include "fix_man.h"
#include "fonts.h"
#include "friendly.h"
#include "game_config.h"
#include "game_state.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "league.h"
#include "match_neighbours.h"
#include "officials_manager.h"
#include "menubar.h"
#include "os.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// A domestic league's officials and their figures, from the officials
// manager (none without one).
int32_t comp_officials(const qx3_club_comp* record) {
    if (!officials_manager || !record) return 0;
    return officials_manager->get_competition_official_count(const_cast<qx3_club_comp*>(record));
}
int32_t comp_official_stats(const qx3_club_comp* record, OFFICIAL_STATS_ENTRY* out, int32_t room) {
    if (!officials_manager || !record || !out || room <= 0) return 0;
    std::vector<OFFICIAL_STATS> stats(100);
    const int32_t n = std::min(room, officials_manager->get_competition_official_stats(
                                         const_cast<qx3_club_comp*>(record), stats.data()));
    for (int32_t k = 0; k < n; ++k) {
        const OFFICIAL_STATS& s = stats[static_cast<size_t>(k)];
        out[k].official = s.official_id;
        out[k].rating = s.average_rating;
        out[k].yellow = static_cast<uint16_t>(s.yellow_cards);
        out[k].games = static_cast<uint16_t>(s.games);
        out[k].harshness = s.harshness;
        out[k].red = s.red_cards;
    }
    return n;
}
// The staff competition of the competition's first award, none while the
// game has no award manager.
qx3_staff_comp* first_award(const qx3_club_comp* record) {
    const AWARD* award = award_manager && record ? award_manager->find_award_by_comp(record) : nullptr;
    return award ? award->staff_comp : nullptr;
}
int32_t no_printout(const qx3_club_comp*, int32_t, const char*, int32_t) { return 0; }
int32_t clock_ticks() { return get_clock_ticks(); }
}  // namespace

const COMP_SCREEN_SERVICES comp_screen_services_defaults = {comp_officials, comp_official_stats, first_award, no_printout,
                                                            clock_ticks};
COMP_SCREEN_SERVICES comp_screen_services = comp_screen_services_defaults;

namespace comp_screen {

// ---- Item helpers ----

int16_t cell_text(int16_t area, int32_t column, int32_t row, const char* text, int16_t font, uint16_t colour,
                  uint16_t back, int32_t text_flags, int32_t style) {
    return display()->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, back ? (style ? style : STYLE_CELL) : style, back,
                               back, text_flags, font, colour, text ? text : "", 0, 0, 0, area);
}

int16_t cell_button(int16_t area, int32_t column, int32_t row, const char* text, int16_t font, uint16_t colour,
                    int32_t command, ITEM_DATA data, uint16_t back, int32_t text_flags, int32_t style) {
    return display()->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, column, row,
                               back ? (style ? style : STYLE_CELL) : style, back, back, text_flags, font, colour,
                               text ? text : "", 0, command, data, area);
}

int16_t free_text(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* text, int16_t font, uint16_t colour,
                  uint16_t back, int32_t text_flags) {
    return display()->add_item(GUIO_TEXT, x0, y0, x1, y1, 0, 0, back ? STYLE_CELL : 0, back, back, text_flags, font,
                               colour, text ? text : "", 0, 0, 0, -1);
}

int16_t free_button(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* text, int16_t font, uint16_t colour,
                    int32_t command, ITEM_DATA data, uint16_t back, int32_t text_flags, int32_t style) {
    return display()->add_item(GUIO_CLICKABLE, x0, y0, x1, y1, 0, 0, style, back, back, text_flags, font, colour,
                               text ? text : "", 0, command, data, -1);
}

int16_t add_dropdown(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* label) {
    const int16_t item = display()->add_item(GUIO_CLICKABLE, x0, y0, x1, y1, 0, 0, STYLE_BUTTON, colour_grey,
                                             colour_grey, TX_CENTRED, 1, colour_text, label, 0, 0, 0, -1);
    return display()->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, colour_green, item);
}

void add_popup_entry(int16_t popup, const char* text, int32_t command, ITEM_DATA data, bool ticked, bool enabled) {
    if (enabled)
        display()->add_item(GUIO_CLICKABLE | (ticked ? GUIO_TICK : 0), 0, 0, 0, 0, 0, 0, STYLE_ENTRY, colour_green,
                            colour_yellow, TX_LEFT, 1, colour_black, text, 0, command, data, popup);
    else
        display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, STYLE_ENTRY, colour_green, colour_green, 33, 1, colour_grey,
                            text, 0, 0, 0, popup);
}

void add_popup_divider(int16_t popup) {
    display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, STYLE_DIVIDER, colour_green, colour_green, TX_CENTRED, 1,
                        colour_black, "", 0, 0, 0, popup);
}

void fill_empty_rows(int16_t area, int32_t from_row, int32_t rows, int32_t columns) {
    for (int32_t r = from_row; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) cell_text(area, c, r, "", 2, colour_text);
}

int16_t add_list_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t columns, const uint8_t* widths,
                      int32_t rows) {
    return display()->add_area(x0, y0, x1, y1, columns, widths, static_cast<uint8_t>(std::clamp(rows, 1, 255)),
                               nullptr, STYLE_LIST, colour_black, -1);
}

int32_t visible_rows(int32_t top, int32_t bottom, int32_t extra, int16_t font) {
    const int h = std::max(1, get_font_height(font));
    return std::max(1, (bottom - top - extra) / h);
}

uint16_t club_colour(const qx3_club* club) {
    return club && is_team_human_controlled(club, 0, 1, nullptr, 0) ? colour_yellow : colour_text;
}

COMP* comp_of(const qx3_club_comp* record) { return record ? get_comp(record->id) : nullptr; }

void comp_colours(const qx3_club_comp* record, uint16_t* text, uint16_t* back) {
    *text = colour_text;
    *back = colour_black;
    if (record) get_comp_colours(record, text, back);
}

void draw_comp_question(qx3_club_comp* comp, const char* question, const uint8_t widths[2], int32_t no_command,
                        int32_t yes_command) {
    set_comp_background(comp, 0, 0);
    build_menubar(4);
    uint16_t fg = colour_text, bg = colour_black;
    comp_colours(comp, &fg, &bg);
    free_text(100, 10, 790, 70, comp ? comp->name : "", 7, fg, bg);
    char text[300];
    lang_sprintf(text, "Please Confirm", "");
    free_text(100, 80, 790, 125, text, 6, colour_yellow);
    const int gender = comp ? comp->name_gender : 0;
    lang_sprintf(text, question, gender, gender, comp ? comp->name : "");
    add_text_panel(110, 145, 780, 535, 48, colour_black, 1, 4, colour_text, text,
                   {{comp ? comp->name : nullptr, LINK_KIND_COMPETITION, to_data(comp)}});
    const int16_t bar = display()->add_area(100, 555, 790, 590, 2, widths, 1, nullptr, 1, colour_black, -1);
    lang_sprintf(text, "No", "");
    cell_button(bar, 0, 0, text, 3, colour_text, no_command, 0, colour_grey, TX_CENTRED);
    lang_sprintf(text, "Yes", "");
    cell_button(bar, 1, 0, text, 3, colour_text, yes_command, 0, colour_grey, TX_CENTRED);
}

bool find_comp_day(COMP* comp, DATE from, int32_t time_slot, bool forward, int32_t played, FIXTURE_LIST* out,
                   DATE* found) {
    if (!comp || !comp->record || !fix_man) return false;
    int32_t year = from.year, day = from.day, s = time_slot;
    FIXTURE_LIST scratch;
    FIXTURE_LIST* list = out ? out : &scratch;
    list->clear();
    const int16_t n = fix_man->find_next_fixtures(year, day, s, forward ? 1 : 0, comp->record->id, -1, -1, -1, -1, -2,
                                                  list, played, -2, -1, 1);
    if (n <= 0 || list->empty()) return false;
    if (found) *found = DATE::from_day_of_year(static_cast<int16_t>(day), static_cast<uint16_t>(year));
    return true;
}

void sort_fixtures(FIXTURE_LIST& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const FIXTURE& a, const FIXTURE& b) { return compare_fixtures_for_listing(a, b) < 0; });
}

void draw_date_bar(int32_t top, const DATE& shown, bool previous, bool next, int32_t previous_command,
                   int32_t next_command) {
    const int16_t bar = display()->add_area(110, top, 360, top + 20, 2, nullptr, 1, nullptr, 1, colour_black, -1);
    char text[100];
    lang_sprintf(text, "<< %s", "Date");
    if (previous) cell_button(bar, 0, 0, text, 1, colour_text, previous_command, 0, colour_grey, TX_CENTRED);
    else cell_text(bar, 0, 0, text, 1, colour_text, colour_grey, TX_GREYED);
    lang_sprintf(text, "%s >>", "Date");
    if (next) cell_button(bar, 1, 0, text, 1, colour_text, next_command, 0, colour_grey, TX_CENTRED);
    else cell_text(bar, 1, 0, text, 1, colour_text, colour_grey, TX_GREYED);
    char date_text[120] = {};
    if (shown.year == current_date.year) shown.format_long_no_year(date_text, sizeof date_text, 255);
    else shown.format_long(date_text, sizeof date_text, 255);
    free_text(110, top + 25, 780, top + 60, date_text, 3, colour_yellow);
}

void draw_dated_fixture_list(COMP* comp, const FIXTURE_LIST& list, int32_t top, int32_t bottom,
                             int32_t heading_command, int32_t position_command, int scroll_slot, int area_slot) {
    static const uint8_t widths[9] = {3, 2, 18, 1, 4, 1, 18, 2, 3};
    const int32_t rows = visible_rows(top + 65, bottom, 16, 3);
    const int16_t area = add_list_area(110, top + 65, 780, bottom, 9, widths, rows);
    int32_t row = 0;
    const FIXTURE* previous = nullptr;
    for (const FIXTURE& f : list) {
        const bool new_round =
            !previous || previous->stage_code != f.stage_code || previous->round_code != f.round_code;
        if (new_round && !(f.stage_code == 0 && f.round_code == 0)) {
            if (row > 0) ++row;
            char heading[200] = {};
            build_stage_round_text(f.stage_code, f.round_code, heading, sizeof heading, NAME_FULL);
            const int32_t right = std::min(753, get_text_width(3, heading) + 115);
            const bool over = comp && comp->is_round_completed(f.stage_index, f.round_index);
            const ITEM_DATA data = static_cast<ITEM_DATA>((f.stage_index + 1) * 1000 + f.round_index);
            // Headings lie across the row from x 115.
            display()->add_item(over ? GUIO_TEXT | GUIO_CLICKABLE : GUIO_TEXT, 115, 0, right, 0, 0, row, 0, 0, 0,
                                TX_LEFT, 3, colour_yellow, heading, 0, over ? heading_command : 0, over ? data : 0,
                                area);
            ++row;
            display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, STYLE_UNDERLINE, colour_black, colour_black, TX_LEFT,
                                3, colour_yellow, "", 0, 0, 0, area);
        }
        previous = &f;
        add_fixture_line(&f, area, &row, position_command);
    }
    sm().set_area_scroll_row(area, slot32(scroll_slot));
    set_slot(area_slot, area);
}

void choose_stage_round(int32_t stage, int32_t round) {
    set_slot(S_STAGE, stage);
    set_slot(S_ROUND, round);
    set_slot(S_TABLE_KIND, 0);
    free_slot(S_STAGE_LIST);
    set_slot(S_STAGE_SCROLL, 0);
}

int32_t show_stage_round(int32_t stage, int32_t round) {
    set_slot(S_VIEW, 1);
    if (stage != slot32(S_STAGE) || round != slot32(S_ROUND)) choose_stage_round(stage, round);
    return ANSWER_REBUILD;
}

int32_t show_date(const DATE& date, bool played) {
    const DATED_VIEW& view = played ? results_view : fixtures_view;
    set_slot(S_VIEW, played ? 2 : 3);
    set_slot(view.day(), date.day);
    set_slot(view.year(), date.year);
    set_slot(view.previous_year(), 0);
    set_slot(view.next_year(), 0);
    free_slot(view.list());
    set_slot(view.scroll(), 0);
    return ANSWER_REBUILD;
}

void reset_fixtures_view() {
    free_slot(S_FIX_LIST);
    for (int s = S_FIX_DAY; s < S_FIX_LIST; ++s) set_slot(s, 0);
}

}  // namespace comp_screen

using namespace comp_screen;

namespace {

// Every slot at its value at opening, the competition in slot 0.
void set_opening_slots(COMP* comp) {
    for (int s = 0; s < SCREEN_PARAMETER_COUNT; ++s) set_slot(s, 0);
    set_slot(S_COMP, to_data(comp));
    set_slot(S_VIEW, 1);
    set_slot(S_PSTAT, 17);
    set_slot(S_TSTAT, 3);
    set_slot(S_AVG_STAGE, -1);
    set_slot(S_REF_COLUMN, 1);
    set_slot(S_DRAW_TIE, -1);
    set_slot(S_PSTAT_FILTER, -1);
}

bool push_comp_screen() {
    return sm().go_to_screen(draw_comp_screen, handle_comp_screen, 0, leave_comp_screen, nullptr) != 0;
}

// The counts behind view 1's label.
void count_stages(COMP* comp, int32_t* leagues, int32_t* rounds) {
    *leagues = 0;
    *rounds = 0;
    for (int32_t i = -1; i <= comp->last_stage_index; ++i) {
        COMP* s = i == -1 ? comp : comp->get_stage(i);
        if (!s) continue;
        if (LEAGUE* l = dynamic_cast<LEAGUE*>(s)) {
            if (i >= 0 || l->team_count > 0 || comp->last_stage_index < 0) ++*leagues;
        } else if (CUP* c = dynamic_cast<CUP*>(s)) {
            if (i >= 0 || c->rounds() > 0 || comp->last_stage_index < 0) *rounds += std::max<int32_t>(c->current_round, 1);
        }
    }
}

bool keeps_statistics(COMP* comp) { return comp->stats != nullptr; }

struct VIEW_ENTRIES {
    VIEW_BUTTON buttons[26] = {};
    int32_t count = 0;
    bool offered[11] = {};
    void add(const char* text, int32_t command, ITEM_DATA key) {
        if (count >= 11) return;
        VIEW_BUTTON& b = buttons[count++];
        b.font = -1;
        b.text_colour = 0;
        lang_sprintf(b.text, text, "");
        b.command_id = command;
        b.key = key;
        if (command == C_VIEW && key >= 0 && key <= 10) offered[key] = true;
    }
};

void build_view_entries(COMP* comp, VIEW_ENTRIES& v) {
    const qx3_club_comp* record = comp->record;
    v.add(comp_stage_view_label(comp), C_VIEW, 1);
    v.add("Results", C_VIEW, 2);
    v.add("Fixtures", C_VIEW, 3);
    v.add("Schedule<%s - COMMENT - competition schedule>", C_VIEW, 4);
    if (!comp->owned_buffer_1.empty() && comp->kept_byte == 1) v.add("Qualifiers", C_VIEW, 5);
    if (!comp->owned_buffer_1.empty() && comp->kept_byte == 0) v.add("Seedings", C_VIEW, 6);
    if (!comp->owned_buffer_2.empty()) v.add("Average Points", C_VIEW, 9);
    if (keeps_statistics(comp)) {
        v.add("Team Stats", C_VIEW, 7);
        v.add("Player Stats", C_VIEW, 8);
    }
    if (record && is_domestic_league(record->id)) v.add("Referee Stats", C_VIEW, 10);
    if (qx3_staff_comp* award = comp_screen_services.find_award_by_comp(record))
        v.add("Awards", C_AWARDS, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(award)));
    if (record && !FRIENDLY::is_friendly_comp(record) && !comp_records::comp_is(record, well_known::INTER_TOTO_CUP))
        v.add("History<%s - COMMENT - competition history screen>", C_HISTORY, 0);
}

void add_print_menu(COMP* comp, int32_t leagues, uint16_t back) {
    const bool stats = keeps_statistics(comp);
    if (leagues == 0 && !stats) return;
    const uint16_t text = back == colour_black ? colour_text : colour_black;
    char label[60];
    lang_sprintf(label, "Print", "");
    const int16_t button = display()->add_item(GUIO_CLICKABLE, 710, 15, 785, 35, 0, 0, STYLE_BUTTON, back, back,
                                               TX_CENTRED, 1, text, label, 0, 0, 0, -1);
    const int16_t popup = display()->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, colour_green, button);
    struct ENTRY {
        const char* text;
        int32_t bits;
        bool enabled;
    };
    const ENTRY entries[6] = {{leagues < 2 ? "Table" : "Tables", 1, leagues > 0},
                              {"Goals", 2, stats},
                              {"Assists", 4, stats},
                              {"Average Ratings", 8, stats},
                              {"Man of Match", 16, stats},
                              {"All<%s - COMMENT - print out all>", 31, stats}};
    for (const ENTRY& e : entries) {
        char t[100];
        lang_sprintf(t, e.text, "");
        add_popup_entry(popup, t, C_PRINT, e.bits, false, e.enabled);
    }
}

void draw_current_view(COMP* comp, int32_t view, int32_t top, int32_t bottom) {
    switch (view) {
    case 1: {
        if (slot32(S_STAGE) == -2) {
            COMP* current = comp->get_display_stage();
            set_slot(S_STAGE, current && current != comp ? current->own_stage_index : -1);
        }
        COMP* stage = comp->get_stage(slot32(S_STAGE));
        if (!stage) {
            QX_REPORT();
            return;
        }
        if (LEAGUE* league = dynamic_cast<LEAGUE*>(stage)) draw_comp_league_stage_view(league, top, bottom);
        else if (CUP* cup = dynamic_cast<CUP*>(stage)) draw_comp_cup_stage_view(cup, top, bottom);
        // A competition of neither kind (the friendlies) has no table.
        return;
    }
    case 2: draw_comp_results_view(comp, top, bottom); return;
    case 3: draw_comp_fixtures_view(comp, top, bottom); return;
    case 4: draw_comp_schedule_view(comp, top, bottom); return;
    case 5: draw_comp_qualifiers_view(comp, top, bottom); return;
    case 6: draw_comp_seedings_view(comp, top, bottom); return;
    case 7: draw_comp_team_stats_view(comp, top, bottom); return;
    case 8: draw_comp_player_stats_view(comp, top, bottom); return;
    case 9: draw_comp_average_points_view(comp, top, bottom); return;
    case 10: draw_official_stats_view(comp->record, top, bottom); return;
    default: return;
    }
}

int32_t answer_team_stats_view(int32_t item, int32_t command, ITEM_DATA data) {
    if (item >= 0) set_slot(S_TSTAT_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(S_TSTAT_AREA))));
    if (command == C_TEAM_STAT && data != slot(S_TSTAT)) {
        set_slot(S_TSTAT, data);
        free_slot(S_TSTAT_ROWS);
        set_slot(S_TSTAT_COUNT, 0);
        return ANSWER_REBUILD;
    }
    return 0;
}

// The printout's file chosen in the browser: printed (with "Both" also on
// the printer); a failure says so.
int32_t finish_printout(COMP* comp) {
    MESSAGE_RESULT result = take_message_result({STATE_PRINTOUT});
    if (!result) return 0;
    char* path = result.path();
    if (!path) return 0;
    const bool both = game_config && game_config->has_option(OPT_PRINT_BOTH);
    const int32_t written =
        comp_screen_services.print_comp_printout(comp ? comp->record : nullptr, slot32(S_PRINT_BITS), path, both);
    int32_t answer = 0;
    if (!written) {
        char text[600];
        lang_sprintf(text, "The printout \"<%s - file>\" could not be saved.", path);
        uint16_t fg, bg;
        comp_colours(comp ? comp->record : nullptr, &fg, &bg);
        open_message_screen("Save Printout", "Unable To Save", text, 0, fg, bg, 0);
        answer = ANSWER_REDRAW;
    }
    std::free(path);
    return answer;
}

}  // namespace

const char* comp_stage_view_label(COMP* comp) {
    if (!comp) return "Table";
    int32_t leagues = 0, rounds = 0;
    count_stages(comp, &leagues, &rounds);
    if (leagues > 0 && rounds > 0) return "Stages";
    if (leagues == 1) return "Table";
    if (leagues > 1) return "Tables";
    if (rounds < 2 || comp->last_stage_index < -1) return "Draw";
    return "Rounds";
}

void open_comp_screen(qx3_club_comp* record, int32_t stage, int32_t round, int32_t keep_view) {
    int64_t kept[3] = {1, 17, 3};
    const bool keep = keep_view && sm().current_screen() && sm().current_screen()->build == draw_comp_screen;
    if (keep) {
        kept[0] = slot(S_VIEW);
        kept[1] = slot(S_PSTAT);
        kept[2] = slot(S_TSTAT);
    }
    if (!push_comp_screen()) return;
    set_opening_slots(comp_of(record));
    set_slot(S_STAGE, stage);
    set_slot(S_ROUND, round);
    if (keep) {
        set_slot(S_VIEW, kept[0]);
        set_slot(S_PSTAT, kept[1]);
        set_slot(S_TSTAT, kept[2]);
    }
}

void open_comp_screen_at_date(qx3_club_comp* record, int32_t day, int32_t year, int32_t played) {
    if (!push_comp_screen()) return;
    set_opening_slots(comp_of(record));
    set_slot(S_VIEW, played ? 2 : 3);
    set_slot(S_STAGE, -2);
    set_slot(S_ROUND, -2);
    if (played) {
        set_slot(S_RES_DAY, day);
        set_slot(S_RES_YEAR, year);
    } else {
        set_slot(S_FIX_DAY, day);
        set_slot(S_FIX_YEAR, year);
    }
}

int add_comp_menu(COMP* comp, uint16_t back, uint16_t text_colour, int32_t command, int32_t history_command) {
    if (!comp || !comp->record) return 0;
    const int8_t k = get_comp_key_nation_index(comp->record);
    const KEY_NATION* entry = k >= 0 && k < KEY_NATION_ENTRIES ? &key_nation_table[k] : nullptr;
    bool listed = false;
    if (entry)
        for (COMP* c : entry->comps) listed = listed || (c && c->record);
    const bool history = history_file_exists(get_comp_record_name(comp->record)) != 0;
    if (!listed && !history) return 0;
    const int16_t button = display()->add_item(GUIO_CLICKABLE, 105, 15, 120, 35, 0, 0, STYLE_BUTTON, back, back,
                                               TX_CENTRED, 1, text_colour, "", 0, 0, 0, -1);
    const int16_t popup = display()->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, colour_green, button);
    bool any = false;
    if (entry)
        for (COMP* c : entry->comps) {
            if (!c || !c->record) continue;
            add_popup_entry(popup, c->record->short_name, command, to_data(c->record), c == comp);
            any = true;
        }
    if (history) {
        if (any) add_popup_divider(popup);
        char t[100];
        lang_sprintf(t, "History<%s - COMMENT - written history screen>", "");
        add_popup_entry(popup, t, history_command, 0, false);
    }
    return 1;
}

void draw_comp_screen() {
    set_slot(S_DRAW_STAGE, 0);
    COMP* comp = sm().get_pointer_parameter<COMP>(S_COMP);
    uint16_t fg, bg;
    if (!draw_comp_page_head(comp, false, C_COMP_MENU, C_WRITTEN_HISTORY, &fg, &bg)) return;

    VIEW_ENTRIES v;
    build_view_entries(comp, v);
    int32_t view = slot32(S_VIEW) & 0xFF;
    if ((view == 5 || view == 6 || view == 7 || view == 8 || view == 9) && !v.offered[view]) {
        view = 1;
        set_slot(S_VIEW, 1);
    }
    int32_t leagues = 0, rounds = 0;
    count_stages(comp, &leagues, &rounds);
    add_print_menu(comp, leagues, bg);
    int32_t top = 80, bottom = 545;
    // The bar splits above five entries, the first half rounded up.
    add_view_buttons(v.buttons, v.count, view, &top, &bottom, 1);
    draw_current_view(comp, view, top, bottom);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

void draw_comp_results_view(COMP* comp, int32_t top, int32_t bottom) { draw_dated_view(comp, results_view, top, bottom); }

namespace comp_screen {

static_assert(S_FIX_DAY - S_RES_DAY == 9 && S_RES_AREA - S_RES_DAY == 8 && S_FIX_AREA - S_FIX_DAY == 8,
              "Results and Fixtures keep the same run of slots");
static_assert(C_RES_POSITION - C_RES_PREV == 3 && C_FIX_POSITION - C_FIX_PREV == 3,
              "Results and Fixtures answer the same run of commands");

bool draw_comp_page_head(COMP* comp, bool history, int32_t menu_command, int32_t history_command, uint16_t* text,
                         uint16_t* back) {
    if (!comp || !comp->record) {
        QX_REPORT();
        build_menubar(4);
        return false;
    }
    set_comp_background(comp->record, 0, 0);
    comp_colours(comp->record, text, back);
    char title[300];
    if (history)
        lang_sprintf(title, "{}<%s - competition>{} History", static_cast<int>(comp->record->short_name_gender),
                     static_cast<int>(comp->record->short_name_gender), comp->record->short_name);
    else
        std::snprintf(title, sizeof title, "%s", comp->record->name);
    free_text(100, 10, 790, 70, title, 7, *text, *back);
    build_menubar(4);
    add_comp_menu(comp, *back, *text, menu_command, history_command);
    return true;
}

const DATED_VIEW results_view{1, S_RES_DAY, C_RES_PREV, "No matches have been played."};
const DATED_VIEW fixtures_view{0, S_FIX_DAY, C_FIX_PREV, "No fixtures have been scheduled."};

void draw_dated_view(COMP* comp, const DATED_VIEW& view, int32_t top, int32_t bottom) {
    FIXTURE_LIST* list = slot_object<FIXTURE_LIST>(view.list());
    if (!list && slot32(view.year()) != 1) {
        DATE from = current_date;
        if (slot32(view.year()) != 0)
            from = DATE::from_day_of_year(static_cast<int16_t>(slot32(view.day())),
                                          static_cast<uint16_t>(slot32(view.year())));
        auto* found_list = new FIXTURE_LIST;
        DATE found;
        // Results look back from the day's last slot, Fixtures forward from
        // its first.
        if (find_comp_day(comp, from, view.played ? 2 : 0, !view.played, view.played, found_list, &found)) {
            set_slot(view.day(), found.day);
            set_slot(view.year(), found.year);
            sort_fixtures(*found_list);
            list = keep_object(view.list(), found_list);
        } else {
            delete found_list;
            set_slot(view.year(), 1);
        }
    }
    if (!list) {
        add_text_panel(110, top, 780, bottom, 48, colour_black, 1, 3, colour_text, view.empty_text);
        return;
    }
    const DATE shown = DATE::from_day_of_year(static_cast<int16_t>(slot32(view.day())),
                                              static_cast<uint16_t>(slot32(view.year())));
    DATE found;
    if (slot32(view.previous_year()) == 0) {
        const bool any = find_comp_day(comp, shown.subtract_days(1), 2, false, view.played, nullptr, &found);
        set_slot(view.previous_day(), any ? found.day : 0);
        set_slot(view.previous_year(), any ? found.year : 1);
    }
    if (slot32(view.next_year()) == 0) {
        const bool any = find_comp_day(comp, shown.add_days(1), 0, true, view.played, nullptr, &found);
        set_slot(view.next_day(), any ? found.day : 0);
        set_slot(view.next_year(), any ? found.year : 1);
    }
    draw_date_bar(top, shown, slot32(view.previous_year()) > 1, slot32(view.next_year()) > 1,
                  view.previous_command(), view.next_command());
    draw_dated_fixture_list(comp, *list, top, bottom, view.heading_command(), view.position_command(), view.scroll(),
                            view.area());
}

int32_t answer_dated_view(const DATED_VIEW& view, int32_t item, int32_t command, ITEM_DATA data) {
    if (item < 0) return 0;
    set_slot(view.scroll(), sm().get_area_value(static_cast<int16_t>(slot32(view.area()))));
    if (command == view.previous_command() || command == view.next_command()) {
        // The date shown becomes the other side's neighbour; the new date's
        // own neighbour on this side is looked up again.
        const bool back = command == view.previous_command();
        const int from_day = back ? view.previous_day() : view.next_day();
        const int other_day = back ? view.next_day() : view.previous_day();
        set_slot(other_day, slot(view.day()));
        set_slot(other_day + 1, slot(view.year()));
        set_slot(view.day(), slot(from_day));
        set_slot(view.year(), slot(from_day + 1));
        set_slot(from_day, 0);
        set_slot(from_day + 1, 0);
        free_slot(view.list());
        set_slot(view.scroll(), 0);
        return ANSWER_REBUILD;
    }
    if (command == view.heading_command())
        return show_stage_round(static_cast<int32_t>(data / 1000 - 1), static_cast<int32_t>(data % 1000));
    if (command == view.position_command()) {
        open_league_progress_screen(from_data<const FIXTURE>(data));
        return ANSWER_REDRAW;
    }
    return 0;
}

}  // namespace comp_screen

int32_t handle_comp_screen(int32_t item) {
    COMP* comp = sm().get_pointer_parameter<COMP>(S_COMP);
    if (item == -1) {
        if (const int32_t printed = finish_printout(comp)) return printed;
    }
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(item));
    if (comp && comp->record) {
        switch (command) {
        case C_COMP_MENU: open_comp_screen(from_data<qx3_club_comp>(data), -2, -2, 1); return ANSWER_REDRAW;
        case C_WRITTEN_HISTORY: show_history_screen(get_comp_record_name(comp->record)); return ANSWER_REDRAW;
        case C_PRINT:
            if (game_config && game_config->has_option(OPT_PRINT_PRINTER)) {
                comp_screen_services.print_comp_printout(comp->record, static_cast<int32_t>(data), nullptr, 1);
                return 0;
            } else {
                set_slot(S_PRINT_BITS, data);
                static char folder[260];
                folder[0] = 0;
                if (human_manager)
                    if (const char* f = human_manager->get_user_folder_path(sm().current_view().manager, 4))
                        std::snprintf(folder, sizeof folder, "%s", f);
                uint16_t fg, bg;
                comp_colours(comp->record, &fg, &bg);
                open_file_browser_screen("Save Printout", "Enter File Name", 1, folder, ".txt", "", nullptr, fg, bg,
                                         STATE_PRINTOUT, 0, 0, 0, 0);
                return ANSWER_REDRAW;
            }
        case C_VIEW:
            if (data != slot(S_VIEW)) {
                set_slot(S_VIEW, data);
                return ANSWER_REBUILD;
            }
            break;
        case C_AWARDS:
            open_award_screen(reinterpret_cast<qx3_staff_comp*>(static_cast<intptr_t>(data)));
            return ANSWER_REDRAW;
        case C_HISTORY: open_comp_history_screen(comp->record, 0); return ANSWER_REDRAW;
        default: break;
        }
        int32_t answer = 0;
        switch (slot32(S_VIEW) & 0xFF) {
        case 1: answer = handle_comp_stage_view(item); break;
        case 2: answer = answer_dated_view(results_view, item, command, data); break;
        case 3: answer = handle_comp_fixtures_view(item); break;
        case 4: answer = handle_comp_schedule_view(item); break;
        case 7: answer = answer_team_stats_view(item, command, data); break;
        case 8: answer = handle_comp_player_stats_view(item); break;
        case 9: answer = handle_comp_average_points_view(item); break;
        case 10: answer = handle_official_stats_view(item); break;
        default: break;
        }
        if (answer) return answer;
    }
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}

void leave_comp_screen() {
    if (!sm().current_screen()) return;
    for (int s : {S_STAGE_LIST, S_RES_LIST, S_FIX_LIST, S_SCHED_DATES, S_TSTAT_ROWS, S_PSTAT_ROWS, S_REF_ROWS})
        free_slot(s);
    for (int s : {S_SCHED_COUNT, S_TSTAT_COUNT, S_PSTAT_COUNT, S_REF_COUNT}) set_slot(s, 0);
}
