#include "club_history_screens.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "Date.h"
#include "History.h"
#include "club_fixture_rows.h"
#include "club_records.h"
#include "club_subscreen_common.h"
#include "comp.h"
#include "comp_honours.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_util.h"
#include "errors.h"
#include "gui_utils.h"
#include "key_nation.h"
#include "lang_sprintf.h"
#include "league.h"
#include "llist.h"
#include "menubar.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using namespace club_sub;

namespace {

constexpr int32_t LIST_STYLE = 2;

int64_t slot(int s) { return sm().get_parameter(s); }
void set_slot(int s, int64_t v) { sm().set_parameter(s, v); }
qx3_club* shown_club() { return sm().get_pointer_parameter<qx3_club>(HISTORY_SLOT_CLUB); }

void release_sets(void* p) { delete[] static_cast<SEASON_RECORD_SET*>(p); }
template <class T> void release_vector(void* p) { delete static_cast<std::vector<T>*>(p); }

// The screen's owned lists: the league and cup seasons and their distinct
// competitions, each a vector kept in its slot until the screen is left.
template <class T> const std::vector<T>* owned_list(int s) { return sm().get_pointer_parameter<std::vector<T>>(s); }
template <class T> void keep_list(int s, std::vector<T>&& list) {
    if (list.empty()) {
        set_slot(s, 0);
        return;
    }
    auto* kept = new (std::nothrow) std::vector<T>(std::move(list));
    if (!kept) {
        QX_REPORT();
        set_slot(s, 0);
        return;
    }
    sm().set_object_parameter(s, kept, release_vector<T>);
}
const std::vector<LEAGUE_SEASON_ENTRY>& league_list() {
    static const std::vector<LEAGUE_SEASON_ENTRY> none;
    const auto* l = owned_list<LEAGUE_SEASON_ENTRY>(HISTORY_SLOT_LEAGUES);
    return l ? *l : none;
}
const std::vector<CUP_SEASON_ENTRY>& cup_list() {
    static const std::vector<CUP_SEASON_ENTRY> none;
    const auto* l = owned_list<CUP_SEASON_ENTRY>(HISTORY_SLOT_CUPS);
    return l ? *l : none;
}
std::vector<int32_t> ids_in(int s) {
    const auto* l = owned_list<int32_t>(s);
    return l ? *l : std::vector<int32_t>{};
}

// ---- Record categories ----

struct CATEGORY {
    int view;
    int type_slot;
    int32_t command;
    int scope;  // 0: the Records view's scope (slot 2)
    int fallback;  // -1 the stored value kept, 0 the first kept type, else that type
    std::vector<int32_t> types;
};

const CATEGORY& category_of_view(int view) {
    static const CATEGORY categories[] = {
        {HISTORY_VIEW_POSITIONS, HISTORY_SLOT_POSITIONS, HISTORY_CMD_POSITIONS, 0, -1, {1, 2}},
        {HISTORY_VIEW_ATTENDANCES, HISTORY_SLOT_ATTENDANCES, HISTORY_CMD_ATTENDANCES, 1, 3, {3, 4, 5, 6}},
        {HISTORY_VIEW_RESULTS, HISTORY_SLOT_RESULTS, HISTORY_CMD_RESULTS, 1, 7, {7, 8, 9, 10, 11}},
        {HISTORY_VIEW_SEQUENCES, HISTORY_SLOT_SEQUENCES, HISTORY_CMD_SEQUENCES, 1, -1, {12, 13, 14, 15}},
        {HISTORY_VIEW_PLAYERS, HISTORY_SLOT_PLAYERS, HISTORY_CMD_PLAYERS, 2, 0,
         {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 32}},
        {HISTORY_VIEW_TRANSFERS, HISTORY_SLOT_TRANSFERS, HISTORY_CMD_TRANSFERS, 1, -1, {28, 29, 30, 31}},
    };
    for (const CATEGORY& c : categories)
        if (c.view == view) return c;
    return categories[0];
}

// ---- Common view parts ----

struct VIEW_FRAME {
    int16_t popup = -1;
    int32_t list_top = 0;
    int32_t rows = 1;
};

VIEW_FRAME frame_view(int32_t top, int32_t bottom) {
    VIEW_FRAME f;
    char text[60];
    lang_sprintf(text, "View");
    f.popup = popup_button(110, top, 235, top + 20, text);
    f.list_top = top + 65;
    f.rows = rows_for(bottom - f.list_top, 2);
    return f;
}

void add_caption(int32_t top, const char* text, int32_t command = 0, ITEM_DATA data = 0) {
    display()->add_item(command ? GUIO_TEXT | GUIO_CLICKABLE : GUIO_TEXT, 110, top + 25, 780, top + 60, 0, 0, 2, 0, 0,
                        CENTRED, 6, colour_yellow, text, 0, command, data, -1);
}

int16_t add_list(const VIEW_FRAME& f, int32_t bottom, uint8_t columns, const uint8_t* widths) {
    return display()->add_area(110, f.list_top, 780, bottom, columns, widths, static_cast<uint8_t>(f.rows), nullptr,
                               LIST_STYLE, 0, -1);
}

void finish_list(int16_t area, int32_t columns, int32_t used_rows, int32_t rows, int row_slot, int area_slot) {
    fill_rows(area, columns, used_rows, rows);
    sm().set_area_scroll_row(area, static_cast<int32_t>(slot(row_slot)));
    set_slot(area_slot, area);
}

const qx3_club_comp* comp_by_id(int32_t id) { return comp_records::comp_at(id); }
bool has_object(const qx3_club_comp* comp) { return comp && get_comp(comp->id) != nullptr; }

// ---- View 1: competitions ----

void ensure_history_lists(qx3_club* club) {
    if (!slot(HISTORY_SLOT_LEAGUES)) keep_list(HISTORY_SLOT_LEAGUES, CLUB_HISTORY_REPORTS::get_league_history(club));
    if (!slot(HISTORY_SLOT_LEAGUE_IDS)) keep_list(HISTORY_SLOT_LEAGUE_IDS, CLUB_HISTORY::get_league_comps(league_list()));
    if (!slot(HISTORY_SLOT_CUPS)) keep_list(HISTORY_SLOT_CUPS, CLUB_HISTORY_REPORTS::get_cup_history(club));
    if (!slot(HISTORY_SLOT_CUP_IDS)) keep_list(HISTORY_SLOT_CUP_IDS, CLUB_HISTORY::get_cup_comps(cup_list()));
}

void comp_name_cell(int16_t area, int32_t column, int32_t row, const qx3_club_comp* comp, uint16_t colour) {
    char text[120];
    lang_sprintf(text, "  %s", comp ? comp->name : "");
    if (has_object(comp)) link(area, column, row, text, LINK_KIND_COMPETITION, to_data(comp), colour);
    else cell(area, column, row, text, colour);
}

void draw_honours(qx3_club* club, const VIEW_FRAME& f, int32_t bottom) {
    static const uint8_t widths[3] = {4, 3, 8};
    const int16_t area = add_list(f, bottom, 3, widths);
    const qx3_club* second = nullptr;
    const qx3_club* germany = get_national_team(comp_records::nation_at(well_known::GERMANY));
    if (germany && club == germany && !is_second_national_team(club))
        second = get_national_team(comp_records::nation_at(well_known::WEST_GERMANY));
    std::vector<const qx3_club_comp_history*> honours;
    get_club_honours(club, second, &honours);
    // Rows first: a group of one competition and placing, eight years a row.
    struct ROW {
        const qx3_club_comp* comp;  // null: no name cell
        int placing;                // 0: no placing cell
        std::string years;
    };
    std::vector<ROW> rows;
    const qx3_club_comp* last_comp = nullptr;
    int last_placing = 0, years_in_row = 0;
    char text[120];
    for (const qx3_club_comp_history* h : honours) {
        const int placing = get_honour_placing(h, club, second);
        const bool new_comp = rows.empty() || h->competition != last_comp;
        const bool new_group = new_comp || placing != last_placing;
        if (new_group || years_in_row == 8) {
            rows.push_back({new_comp ? h->competition : nullptr, new_group ? placing : 0, {}});
            years_in_row = 0;
            lang_sprintf(text, "  %d", h->year);
        } else {
            lang_sprintf(text, ", %d", h->year);
        }
        rows.back().years += text;
        ++years_in_row;
        last_comp = h->competition;
        last_placing = placing;
    }
    int32_t row = 0;
    for (const ROW& r : rows) {
        if (r.comp) comp_name_cell(area, 0, row, r.comp, colour_text);
        else cell(area, 0, row, "");
        if (r.placing) {
            lang_sprintf(text, r.placing == 1 ? "  Winners" : r.placing == 2 ? "  Runners Up" : "  Third Placed");
            cell(area, 1, row, text, colour_text);
        } else {
            cell(area, 1, row, "");
        }
        cell(area, 2, row, r.years.c_str(), colour_yellow);
        ++row;
    }
    finish_list(area, 3, row, f.rows, HISTORY_SLOT_COMPS_ROW, HISTORY_SLOT_COMPS_AREA);
}

void draw_league_table(qx3_club* club, const VIEW_FRAME& f, int32_t bottom, int32_t only_comp) {
    static const uint8_t widths[10] = {4, 2, 9, 3, 3, 3, 3, 3, 3, 3};
    const int16_t area = add_list(f, bottom, 10, widths);
    const std::vector<LEAGUE_SEASON_ENTRY>& seasons = league_list();
    bool shootouts = false;
    if (!seasons.empty())
        if (LEAGUE* l = dynamic_cast<LEAGUE*>(get_comp(seasons.front().comp_id))) shootouts = (l->result_rules & 0x20) != 0;
    char text[120];
    const char* headings[7] = {"Pld", "Won<%s - COMMENT - games won>", shootouts ? "SOW" : "Drn",
                               "Lst<%s - COMMENT - games lost>", "For", "Ag", "Pts"};
    for (int c = 0; c < 7; ++c) {
        lang_sprintf(text, headings[c], "");
        cell(area, 3 + c, 0, text, colour_text, 2, CENTRED);
    }
    for (int c = 0; c < 3; ++c) cell(area, c, 0, "");
    int32_t row = 1;
    for (const LEAGUE_SEASON_ENTRY& s : seasons) {
        if (only_comp >= 0 && s.comp_id != only_comp) continue;
        get_club_season_text(s.year, club, text, sizeof text);
        cell(area, 0, row, text, colour_text);
        cell(area, 1, row, get_ordinal_text(static_cast<uint32_t>(s.position) + 1, ordinal_other), colour_yellow);
        comp_name_cell(area, 2, row, comp_by_id(s.comp_id), colour_text);
        const int values[7] = {s.played, s.won, s.drawn, s.lost, s.goals_for, s.goals_against, s.points};
        for (int c = 0; c < 7; ++c) {
            std::snprintf(text, sizeof text, "%d", values[c]);
            cell(area, 3 + c, row, text, colour_text, 2, CENTRED);
        }
        ++row;
    }
    finish_list(area, 10, row, f.rows, HISTORY_SLOT_COMPS_ROW, HISTORY_SLOT_COMPS_AREA);
}

void draw_cup_runs(qx3_club* club, const VIEW_FRAME& f, int32_t bottom, int32_t comp_id) {
    static const uint8_t widths[2] = {1, 8};
    const int16_t area = add_list(f, bottom, 2, widths);
    const qx3_club_comp* comp = comp_by_id(comp_id);
    const int years_on = is_finals_named_qualifying(comp) ? 2 : 0;
    COMP* object = get_comp(comp_id);
    int32_t row = 0;
    char text[200], stage[160];
    for (const CUP_SEASON_ENTRY& r : cup_list()) {
        if (r.comp_id != comp_id) continue;
        get_club_season_text(r.year + years_on, club, text, sizeof text);
        cell(area, 0, row, text, colour_text);
        stage[0] = 0;
        if (object)
            object->get_stage_name_text(stage, sizeof stage, r.stage_code, r.round_code, r.fate, comp);
        lang_sprintf(text, "  %s", stage);
        cell(area, 1, row, text, colour_yellow);
        ++row;
    }
    finish_list(area, 2, row, f.rows, HISTORY_SLOT_COMPS_ROW, HISTORY_SLOT_COMPS_AREA);
}

// ---- Views 4-9: one record category ----

int32_t chosen_type(qx3_club* club, const CATEGORY& c) {
    const int scope = c.scope ? c.scope : static_cast<int>(slot(HISTORY_SLOT_SCOPE));
    int32_t type = static_cast<int32_t>(slot(c.type_slot));
    if (CLUB_RECORDS::is_record_kept(type, club, scope)) return type;
    if (c.fallback > 0) return c.fallback;
    if (c.fallback == 0)
        for (int32_t t : c.types)
            if (CLUB_RECORDS::is_record_kept(t, club, scope)) return t;
    return type;
}

void draw_record_category(int view, int32_t top, int32_t bottom) {
    qx3_club* club = shown_club();
    const CATEGORY& c = category_of_view(view);
    const int scope = c.scope ? c.scope : static_cast<int>(slot(HISTORY_SLOT_SCOPE));
    const int32_t type = chosen_type(club, c);
    set_slot(c.type_slot, type);
    const VIEW_FRAME f = frame_view(top, bottom);
    char name[120], text[200];
    for (int32_t t : c.types) {
        CLUB_RECORDS::get_record_name(t, name, sizeof name);
        std::snprintf(text, sizeof text, " %s", name);
        popup_entry(f.popup, text, c.command, t, t == type, CLUB_RECORDS::is_record_kept(t, club, scope));
    }
    CLUB_RECORDS::get_record_name(type, name, sizeof name);
    add_caption(top, name);
    if (!slot(HISTORY_SLOT_RECORD_SETS)) {
        int32_t count = 0;
        SEASON_RECORD_SET* sets = club_records ? club_records->get_record_sets(club, &count) : nullptr;
        if (sets) sm().set_object_parameter(HISTORY_SLOT_RECORD_SETS, sets, release_sets);
        set_slot(HISTORY_SLOT_RECORD_SET_COUNT, sets ? count : 0);
    }
    static const uint8_t widths[2] = {1, 8};
    const int16_t area = add_list(f, bottom, 2, widths);
    const SEASON_RECORD_SET* sets = sm().get_pointer_parameter<SEASON_RECORD_SET>(HISTORY_SLOT_RECORD_SETS);
    const int32_t count = static_cast<int32_t>(slot(HISTORY_SLOT_RECORD_SET_COUNT));
    int32_t row = 0;
    for (int32_t i = 0; sets && i < count; ++i) {
        if (sets[i].year == 0) continue;
        get_club_season_text(sets[i].year, club, text, sizeof text);
        cell(area, 0, row, text, colour_text);
        COMP_TEXT record;
        if (club_records) club_records->write_record_text(club, &sets[i].set, type, &record);
        int32_t r = row;
        if (record.text && record.text[0]) record.draw(area, 190, 750, &r, 2, colour_yellow, 0, 1);
        else cell(area, 1, row, "");
        ++row;
    }
    finish_list(area, 2, row, f.rows, c.type_slot + 1, c.type_slot + 2);
}

int32_t handle_record_choice(int view, int32_t command, ITEM_DATA data) {
    const CATEGORY& c = category_of_view(view);
    if (command != c.command) return 0;
    const int64_t type = data;
    if (type == slot(c.type_slot)) return 0;
    set_slot(c.type_slot, type);
    return ANSWER_REBUILD;
}

// The scroll row of the current view's list.
int row_slot_of(int view) {
    switch (view) {
    case HISTORY_VIEW_COMPETITIONS: return HISTORY_SLOT_COMPS_ROW;
    case HISTORY_VIEW_LANDMARKS: return HISTORY_SLOT_LANDMARKS_ROW;
    case HISTORY_VIEW_RECORDS: return HISTORY_SLOT_RECORDS_ROW;
    default:
        if (view >= HISTORY_VIEW_POSITIONS && view <= HISTORY_VIEW_TRANSFERS) return category_of_view(view).type_slot + 1;
        return -1;
    }
}

}  // namespace

bool is_finals_named_qualifying(const qx3_club_comp* comp) {
    using comp_records::comp_is;
    static const int32_t* const keys[] = {
        &well_known::WORLD_CUP_OCEANIA_QUALIFYING_SECTION,       &well_known::WORLD_CUP_CONCACAF_QUALIFYING_SECTION,
        &well_known::WORLD_CUP_ASIAN_QUALIFYING_SECTION,         &well_known::WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION,
        &well_known::WORLD_CUP_AFRICAN_QUALIFYING_SECTION,       &well_known::WORLD_CUP_EUROPEAN_QUALIFYING_SECTION,
        &well_known::EUROPEAN_CHAMPIONSHIP_QUALIFYING,
    };
    for (const int32_t* k : keys)
        if (comp_is(comp, *k)) return true;
    return false;
}

void draw_club_competitions_view(int32_t top, int32_t bottom) {
    qx3_club* club = shown_club();
    ensure_history_lists(club);
    const VIEW_FRAME f = frame_view(top, bottom);
    const int32_t selection = static_cast<int32_t>(slot(HISTORY_SLOT_SELECTION));
    char text[200], caption[200] = {};
    lang_sprintf(text, " Honours");
    popup_entry(f.popup, text, HISTORY_CMD_SELECTION, -1, selection == -1);
    if (selection == -1) lang_sprintf(caption, "Honours");
    if (!league_list().empty()) {
        lang_sprintf(text, " Domestic Leagues");
        popup_entry(f.popup, text, HISTORY_CMD_SELECTION, -2, selection == -2);
        if (selection == -2) lang_sprintf(caption, "Domestic Leagues");
    }
    for (int ids : {HISTORY_SLOT_LEAGUE_IDS, HISTORY_SLOT_CUP_IDS})
        for (int32_t id : ids_in(ids)) {
            const qx3_club_comp* comp = comp_by_id(id);
            std::snprintf(text, sizeof text, " %s", comp ? comp->name : "");
            popup_entry(f.popup, text, HISTORY_CMD_SELECTION, id, selection == id);
            if (selection == id && comp) std::snprintf(caption, sizeof caption, "%s", comp->name);
        }
    const qx3_club_comp* chosen = selection >= 0 ? comp_by_id(selection) : nullptr;
    if (has_object(chosen)) add_caption(top, caption, LINK_KIND_COMPETITION, to_data(chosen));
    else add_caption(top, caption);
    if (selection == -1) draw_honours(club, f, bottom);
    else if (selection == -2 || is_domestic_league(selection)) draw_league_table(club, f, bottom, selection == -2 ? -1 : selection);
    else draw_cup_runs(club, f, bottom, selection);
}

void draw_club_landmarks_view(int32_t top, int32_t bottom) {
    qx3_club* club = shown_club();
    LLIST* chain = STAFF_RECORDS_REPORTS::get_club_history(club, 0);
    const int32_t count = chain ? chain->count : 0;
    int32_t list_top = top;
    const bool paged = count > 100;
    int32_t rows = rows_for(bottom - list_top, 2);
    int32_t page = static_cast<int32_t>(slot(HISTORY_SLOT_PAGE));
    if (paged) {
        list_top += 25;
        rows = rows_for(bottom - list_top, 2);
        const int32_t pages = (count + rows - 1) / rows;
        set_slot(HISTORY_SLOT_PAGES, pages);
        page = std::clamp(page, 1, pages);
        set_slot(HISTORY_SLOT_PAGE, page);
        add_page_control(780, top, page, pages, 0, HISTORY_CMD_PAGE_BACK, HISTORY_CMD_PAGE_ON, 0);
    }
    static const uint8_t widths[2] = {3, 20};
    const int16_t area = display()->add_area(110, list_top, 780, bottom, 2, widths, static_cast<uint8_t>(rows), nullptr,
                                             LIST_STYLE, 0, -1);
    const int32_t right = !paged && count > rows ? 758 : 780;
    const int32_t text_left = 110 + 3 * (right - 110) / 23;
    int32_t row = 0, skipped = 0;
    const int32_t skip = paged ? (page - 1) * rows : 0;
    char text[60];
    for (LLIST_NODE* n = chain ? chain->tail : nullptr; n; n = n->prev) {
        if (skipped++ < skip) continue;
        if (paged && row >= rows) break;
        text[0] = 0;
        STAFF_RECORDS_REPORTS::get_club_history_date(n->data).format_numeric(text, sizeof text, 255);
        cell(area, 0, row, text, colour_text);
        COMP_TEXT entry;
        STAFF_RECORDS_REPORTS::build_club_history_text(n->data, &entry);
        int32_t r = row;
        if (entry.text && entry.text[0]) entry.draw(area, text_left, right, &r, 2, colour_yellow, 0, 1);
        else cell(area, 1, row, "");
        ++row;
    }
    delete chain;
    finish_list(area, 2, row, rows, HISTORY_SLOT_LANDMARKS_ROW, HISTORY_SLOT_LANDMARKS_AREA);
}

void draw_club_records_view(int32_t top, int32_t bottom) {
    qx3_club* club = shown_club();
    const VIEW_FRAME f = frame_view(top, bottom);
    const int32_t scope = static_cast<int32_t>(slot(HISTORY_SLOT_SCOPE));
    char name[60], text[80];
    for (int32_t s = 1; s <= 2; ++s) {
        CLUB_RECORDS::get_view_name(s, name, sizeof name);
        std::snprintf(text, sizeof text, " %s", name);
        popup_entry(f.popup, text, HISTORY_CMD_SCOPE, s, s == scope);
    }
    CLUB_RECORDS::get_view_name(scope, name, sizeof name);
    add_caption(top, name);
    static const uint8_t widths[2] = {1, 2};
    const int16_t area = add_list(f, bottom, 2, widths);
    int32_t row = 0;
    char title[120];
    for (int32_t type = 1; type <= CLUB_RECORD_TYPES; ++type) {
        if (!CLUB_RECORDS::is_record_kept(type, club, scope)) continue;
        CLUB_RECORDS::get_record_name(type, title, sizeof title);
        char label[140];
        lang_sprintf(label, "  %s", title);
        link(area, 0, row, label, HISTORY_CMD_RECORD, type, colour_text);
        COMP_TEXT record;
        if (club_records) club_records->write_view_record_text(club, scope, type, &record);
        int32_t r = row;
        if (record.text && record.text[0]) record.draw(area, 334, 750, &r, 2, colour_yellow, 0, 1);
        else cell(area, 1, row, "");
        ++row;
    }
    finish_list(area, 2, row, f.rows, HISTORY_SLOT_RECORDS_ROW, HISTORY_SLOT_RECORDS_AREA);
}

void draw_club_positions_view(int32_t top, int32_t bottom) { draw_record_category(HISTORY_VIEW_POSITIONS, top, bottom); }
void draw_club_attendances_view(int32_t top, int32_t bottom) {
    draw_record_category(HISTORY_VIEW_ATTENDANCES, top, bottom);
}
void draw_club_results_view(int32_t top, int32_t bottom) { draw_record_category(HISTORY_VIEW_RESULTS, top, bottom); }
void draw_club_sequences_view(int32_t top, int32_t bottom) { draw_record_category(HISTORY_VIEW_SEQUENCES, top, bottom); }
void draw_club_players_view(int32_t top, int32_t bottom) { draw_record_category(HISTORY_VIEW_PLAYERS, top, bottom); }
void draw_club_transfers_view(int32_t top, int32_t bottom) { draw_record_category(HISTORY_VIEW_TRANSFERS, top, bottom); }

int32_t handle_club_sequences_view(int32_t item) {
    return handle_record_choice(HISTORY_VIEW_SEQUENCES, sm().get_item_command(static_cast<int16_t>(item)),
                                sm().get_item_data(static_cast<int16_t>(item)));
}
int32_t handle_club_players_view(int32_t item) {
    return handle_record_choice(HISTORY_VIEW_PLAYERS, sm().get_item_command(static_cast<int16_t>(item)),
                                sm().get_item_data(static_cast<int16_t>(item)));
}
int32_t handle_club_transfers_view(int32_t item) {
    return handle_record_choice(HISTORY_VIEW_TRANSFERS, sm().get_item_command(static_cast<int16_t>(item)),
                                sm().get_item_data(static_cast<int16_t>(item)));
}

void draw_club_history_screen() {
    DISPLAY* d = display();
    if (!d) return;
    qx3_club* club = shown_club();
    if (!club) {
        QX_REPORT();
        return;
    }
    set_club_background(club, 0, 0);
    char title[200];
    lang_sprintf(title, "{}<%s - club name>{} History", club->short_name_gender, club->short_name_gender,
                 club->short_name);
    add_title(club, title, nullptr);
    build_menubar(4);

    const bool national = is_national_team(club);
    int view = static_cast<int>(slot(HISTORY_SLOT_VIEW));
    if (national && (view == HISTORY_VIEW_POSITIONS || view == HISTORY_VIEW_TRANSFERS)) {
        view = HISTORY_VIEW_COMPETITIONS;
        set_slot(HISTORY_SLOT_VIEW, view);
    }
    static const char* const names[9] = {"Competitions", "Landmarks", "Records", "Positions", "Attendances",
                                         "Results", "Sequences", "Players", "Transfers"};
    VIEW_BUTTON entries[9] = {};
    for (int v = 0; v < 9; ++v) {
        const bool off = national && (v + 1 == HISTORY_VIEW_POSITIONS || v + 1 == HISTORY_VIEW_TRANSFERS);
        entries[v].font = -1;
        entries[v].text_colour = off ? colour_dark_grey : 0;
        lang_sprintf(entries[v].text, sizeof entries[v].text, names[v]);
        entries[v].command_id = off ? 0 : HISTORY_CMD_VIEW;
        entries[v].key = v + 1;
    }
    int32_t top = 80, bottom = 545;
    add_view_buttons(entries, 9, view, &top, &bottom, 0);
    switch (view) {
    case HISTORY_VIEW_COMPETITIONS: draw_club_competitions_view(top, bottom); break;
    case HISTORY_VIEW_LANDMARKS: draw_club_landmarks_view(top, bottom); break;
    case HISTORY_VIEW_RECORDS: draw_club_records_view(top, bottom); break;
    case HISTORY_VIEW_POSITIONS: draw_club_positions_view(top, bottom); break;
    case HISTORY_VIEW_ATTENDANCES: draw_club_attendances_view(top, bottom); break;
    case HISTORY_VIEW_RESULTS: draw_club_results_view(top, bottom); break;
    case HISTORY_VIEW_SEQUENCES: draw_club_sequences_view(top, bottom); break;
    case HISTORY_VIEW_PLAYERS: draw_club_players_view(top, bottom); break;
    case HISTORY_VIEW_TRANSFERS: draw_club_transfers_view(top, bottom); break;
    default: d->add_area(110, top, 780, bottom, 1, nullptr, 1, nullptr, LIST_STYLE, 0, -1); break;
    }
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_club_history_screen(int32_t item) {
    const int view = static_cast<int>(slot(HISTORY_SLOT_VIEW));
    if (item != -1) {
        const int rs = row_slot_of(view);
        if (rs >= 0) set_slot(rs, sm().get_area_value(static_cast<int16_t>(slot(rs + 1))));
    }
    const int32_t command = item == -1 ? 0 : sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = item == -1 ? 0 : sm().get_item_data(static_cast<int16_t>(item));
    qx3_club* club = shown_club();
    if (command != 0) {
        switch (view) {
        case HISTORY_VIEW_COMPETITIONS:
            if (command == HISTORY_CMD_SELECTION && data != slot(HISTORY_SLOT_SELECTION)) {
                set_slot(HISTORY_SLOT_SELECTION, data);
                set_slot(HISTORY_SLOT_COMPS_ROW, 0);
                return ANSWER_REBUILD;
            }
            break;
        case HISTORY_VIEW_LANDMARKS:
            if (command == HISTORY_CMD_PAGE_BACK || command == HISTORY_CMD_PAGE_ON) {
                int64_t page = slot(HISTORY_SLOT_PAGE) + (command == HISTORY_CMD_PAGE_ON ? 1 : -1);
                page = std::clamp<int64_t>(page, 1, std::max<int64_t>(1, slot(HISTORY_SLOT_PAGES)));
                set_slot(HISTORY_SLOT_PAGE, page);
                return ANSWER_REBUILD;
            }
            break;
        case HISTORY_VIEW_RECORDS:
            if (command == HISTORY_CMD_SCOPE && data != slot(HISTORY_SLOT_SCOPE)) {
                set_slot(HISTORY_SLOT_SCOPE, data);
                return ANSWER_REBUILD;
            }
            if (command == HISTORY_CMD_RECORD) {
                int32_t type_slot = HISTORY_SLOT_POSITIONS;
                const int page = get_club_record_page(static_cast<int32_t>(data), &type_slot);
                set_slot(HISTORY_SLOT_VIEW, page);
                set_slot(type_slot, data);
                set_slot(type_slot + 1, 0);
                return ANSWER_REBUILD;
            }
            break;
        case HISTORY_VIEW_POSITIONS: case HISTORY_VIEW_ATTENDANCES: case HISTORY_VIEW_RESULTS:
            if (const int32_t a = handle_record_choice(view, command, data)) return a;
            break;
        case HISTORY_VIEW_SEQUENCES:
            if (const int32_t a = handle_club_sequences_view(item)) return a;
            break;
        case HISTORY_VIEW_PLAYERS:
            if (const int32_t a = handle_club_players_view(item)) return a;
            break;
        case HISTORY_VIEW_TRANSFERS:
            if (const int32_t a = handle_club_transfers_view(item)) return a;
            break;
        default: break;
        }
        if (command == HISTORY_CMD_CLUB) {
            open_club_history_screen(from_data<qx3_club>(data), 1, 0);
            return ANSWER_REDRAW;
        }
        if (command == HISTORY_CMD_WRITTEN_HISTORY) {
            show_history_screen(club ? get_club_record_name(club) : "");
            return ANSWER_REDRAW;
        }
        if (command == HISTORY_CMD_VIEW && data != slot(HISTORY_SLOT_VIEW)) {
            set_slot(HISTORY_SLOT_VIEW, data);
            return ANSWER_REBUILD;
        }
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}

void leave_club_history_screen() {
    for (int s : std::initializer_list<int>{HISTORY_SLOT_LEAGUES, HISTORY_SLOT_LEAGUE_IDS, HISTORY_SLOT_CUPS, HISTORY_SLOT_CUP_IDS,
                  HISTORY_SLOT_RECORD_SETS, HISTORY_SLOT_RECORD_SET_COUNT})
        set_slot(s, 0);
}

void open_club_history_screen(qx3_club* club, int32_t copy, int32_t fans_player) {
    SCREEN_MANAGER& m = sm();
    int64_t copied[8] = {};
    static const int copied_slots[8] = {HISTORY_SLOT_VIEW,       HISTORY_SLOT_SCOPE,       HISTORY_SLOT_POSITIONS,
                                        HISTORY_SLOT_ATTENDANCES, HISTORY_SLOT_RESULTS,     HISTORY_SLOT_SEQUENCES,
                                        HISTORY_SLOT_PLAYERS,    HISTORY_SLOT_TRANSFERS};
    const bool copying = copy && m.current_screen();
    if (copying)
        for (int i = 0; i < 8; ++i) copied[i] = m.get_parameter(copied_slots[i]);
    if (!m.go_to_screen(draw_club_history_screen, handle_club_history_screen, 0, leave_club_history_screen)) return;
    m.set_parameter(HISTORY_SLOT_CLUB, SCREEN_MANAGER::to_param(club));
    m.set_parameter(HISTORY_SLOT_VIEW, fans_player ? HISTORY_VIEW_PLAYERS : HISTORY_VIEW_RECORDS);
    m.set_parameter(HISTORY_SLOT_SCOPE, 1);
    m.set_parameter(HISTORY_SLOT_POSITIONS, 1);
    m.set_parameter(HISTORY_SLOT_ATTENDANCES, 3);
    m.set_parameter(HISTORY_SLOT_RESULTS, 7);
    m.set_parameter(HISTORY_SLOT_SEQUENCES, 12);
    m.set_parameter(HISTORY_SLOT_PLAYERS, fans_player ? 32 : 16);
    m.set_parameter(HISTORY_SLOT_TRANSFERS, 28);
    m.set_parameter(HISTORY_SLOT_SELECTION, -1);
    m.set_parameter(HISTORY_SLOT_PAGE, 1);
    m.set_parameter(HISTORY_SLOT_PAGES, 1);
    for (int s : std::initializer_list<int>{HISTORY_SLOT_RECORDS_AREA, HISTORY_SLOT_COMPS_AREA, HISTORY_SLOT_LANDMARKS_AREA,
                  HISTORY_SLOT_POSITIONS + 2, HISTORY_SLOT_ATTENDANCES + 2, HISTORY_SLOT_RESULTS + 2,
                  HISTORY_SLOT_SEQUENCES + 2, HISTORY_SLOT_PLAYERS + 2, HISTORY_SLOT_TRANSFERS + 2})
        m.set_parameter(s, -1);
    if (copying)
        for (int i = 0; i < 8; ++i) m.set_parameter(copied_slots[i], copied[i]);
}
