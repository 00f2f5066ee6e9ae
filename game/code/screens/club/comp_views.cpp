// The competition screen's other views: Fixtures, Schedule, Qualifiers,
// Seedings, Average Points, Team Stats, Player Stats and Referee Stats.
#include "comp_screens.h"
#include "comp_screen_parts.h"

#include "Cup.h"
#include "Database.h"
#include "Database_names.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "fonts.h"
#include "game_state.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "byte_codec.h"
#include "league.h"
#include "match_neighbours.h"
#include "menubar.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace comp_screen;

// ---- Fixtures ----

void draw_comp_fixtures_view(COMP* comp, int32_t top, int32_t bottom) {
    FIXTURE_LIST* list = slot_object<FIXTURE_LIST>(S_FIX_LIST);
    if (!list && slot32(S_FIX_YEAR) != 1) {
        DATE from = current_date;
        if (slot32(S_FIX_YEAR) != 0)
            from = DATE::from_day_of_year(static_cast<int16_t>(slot32(S_FIX_DAY)),
                                          static_cast<uint16_t>(slot32(S_FIX_YEAR)));
        auto* found_list = new FIXTURE_LIST;
        DATE found;
        if (find_comp_day(comp, from, 0, true, 0, found_list, &found)) {
            set_slot(S_FIX_DAY, found.day);
            set_slot(S_FIX_YEAR, found.year);
            sort_fixtures(*found_list);
            list = keep_object(S_FIX_LIST, found_list);
        } else {
            delete found_list;
            set_slot(S_FIX_YEAR, 1);
        }
    }
    if (!list) {
        add_text_panel(110, top, 780, bottom, 48, colour_black, 1, 3, colour_text, "No fixtures have been scheduled.");
        return;
    }
    const DATE shown = DATE::from_day_of_year(static_cast<int16_t>(slot32(S_FIX_DAY)),
                                              static_cast<uint16_t>(slot32(S_FIX_YEAR)));
    DATE found;
    if (slot32(S_FIX_PREV_YEAR) == 0) {
        const bool any = find_comp_day(comp, shown.subtract_days(1), 2, false, 0, nullptr, &found);
        set_slot(S_FIX_PREV_DAY, any ? found.day : 0);
        set_slot(S_FIX_PREV_YEAR, any ? found.year : 1);
    }
    if (slot32(S_FIX_NEXT_YEAR) == 0) {
        const bool any = find_comp_day(comp, shown.add_days(1), 0, true, 0, nullptr, &found);
        set_slot(S_FIX_NEXT_DAY, any ? found.day : 0);
        set_slot(S_FIX_NEXT_YEAR, any ? found.year : 1);
    }
    draw_date_bar(top, shown, slot32(S_FIX_PREV_YEAR) > 1, slot32(S_FIX_NEXT_YEAR) > 1, C_FIX_PREV, C_FIX_NEXT);
    draw_dated_fixture_list(comp, *list, top, bottom, C_FIX_HEADING, C_FIX_POSITION, S_FIX_SCROLL, S_FIX_AREA);
}

int32_t handle_comp_fixtures_view(int32_t item) {
    if (item < 0) return 0;
    set_slot(S_FIX_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(S_FIX_AREA))));
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(item));
    switch (command) {
    case C_FIX_PREV:
        set_slot(S_FIX_NEXT_DAY, slot(S_FIX_DAY));
        set_slot(S_FIX_NEXT_YEAR, slot(S_FIX_YEAR));
        set_slot(S_FIX_DAY, slot(S_FIX_PREV_DAY));
        set_slot(S_FIX_YEAR, slot(S_FIX_PREV_YEAR));
        set_slot(S_FIX_PREV_DAY, 0);
        set_slot(S_FIX_PREV_YEAR, 0);
        free_slot(S_FIX_LIST);
        set_slot(S_FIX_SCROLL, 0);
        return ANSWER_REBUILD;
    case C_FIX_NEXT:
        set_slot(S_FIX_PREV_DAY, slot(S_FIX_DAY));
        set_slot(S_FIX_PREV_YEAR, slot(S_FIX_YEAR));
        set_slot(S_FIX_DAY, slot(S_FIX_NEXT_DAY));
        set_slot(S_FIX_YEAR, slot(S_FIX_NEXT_YEAR));
        set_slot(S_FIX_NEXT_DAY, 0);
        set_slot(S_FIX_NEXT_YEAR, 0);
        free_slot(S_FIX_LIST);
        set_slot(S_FIX_SCROLL, 0);
        return ANSWER_REBUILD;
    case C_FIX_HEADING:
        return show_stage_round(static_cast<int32_t>(data / 1000 - 1), static_cast<int32_t>(data % 1000));
    case C_FIX_POSITION:
        open_league_progress_screen(from_data<const FIXTURE>(data));
        return ANSWER_REDRAW;
    default: return 0;
    }
}

// ---- Schedule ----

void draw_comp_schedule_view(COMP* comp, int32_t top, int32_t bottom) {
    if (!comp->active) {
        add_text_panel(110, top, 780, bottom, 48, colour_black, 1, 3, colour_text,
                       "The competition has not been scheduled yet.");
        return;
    }
    auto* dates = slot_object<std::vector<SEASON_DATE>>(S_SCHED_DATES);
    if (!dates) {
        dates = keep_object(S_SCHED_DATES, new std::vector<SEASON_DATE>(comp->get_season_dates()));
        set_slot(S_SCHED_COUNT, static_cast<int64_t>(dates->size()));
    }
    static const uint8_t widths[2] = {1, 4};
    const int32_t rows = visible_rows(top, bottom, 16, 3);
    const int16_t area = add_list_area(110, top, 780, bottom, 2, widths, rows);
    const bool league = comp->record && is_domestic_league(comp->record->id);
    int32_t row = 0;
    const SEASON_DATE* last = nullptr;
    int16_t last_code = 0;
    char text[300], label[260];
    for (const SEASON_DATE& e : *dates) {
        const int32_t family = get_group_stage_family(e.code);
        const int16_t code = static_cast<int16_t>(family != -1 ? family : e.code);
        if (last && last->day == e.day && last->year == e.year && last_code == code && last->extra_code == e.extra_code)
            continue;
        last = &e;
        last_code = code;
        label[0] = 0;
        if (code || e.extra_code) build_stage_round_text(code, e.extra_code, label, sizeof label, NAME_FULL);
        else if (league) lang_sprintf(label, "Game <%d - game number>", e.round_index + 1);
        else if (comp->record) lang_sprintf(label, "%s", comp->record->short_name);
        const DATE date = DATE::from_day_of_year(e.day, static_cast<uint16_t>(e.year));
        char date_text[100] = {};
        date.format_short_weekday(date_text, sizeof date_text, 255);
        cell_button(area, 0, row, date_text, 1, colour_text, C_SCHED_DATE, to_data(&e), colour_navy, TX_CENTRED);
        lang_sprintf(text, "  %s", label);
        if (comp->is_round_completed(e.stage_index, e.round_index)) {
            const int32_t first = comp->get_group_run_start(e.stage_index);
            const int32_t stage = first == -1 ? e.stage_index : first;
            cell_button(area, 1, row, text, 2, colour_text, C_SCHED_ROUND,
                        static_cast<ITEM_DATA>((stage + 1) * 1000 + e.round_index));
        } else {
            cell_text(area, 1, row, text, 2, colour_silver);
        }
        ++row;
    }
    fill_empty_rows(area, row, rows, 2);
    sm().set_area_scroll_row(area, slot32(S_SCHED_SCROLL));
    set_slot(S_SCHED_AREA, area);
}

int32_t handle_comp_schedule_view(int32_t item) {
    if (item < 0) return 0;
    set_slot(S_SCHED_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(S_SCHED_AREA))));
    COMP* comp = sm().get_pointer_parameter<COMP>(S_COMP);
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = sm().get_item_data(static_cast<int16_t>(item));
    if (command == C_SCHED_DATE) {
        const SEASON_DATE* e = from_data<const SEASON_DATE>(data);
        if (!e || !comp) return 0;
        const DATE date = DATE::from_day_of_year(e->day, static_cast<uint16_t>(e->year));
        DATE found;
        if (find_comp_day(comp, date, 2, false, 1, nullptr, &found) && found == date) return show_date(date, true);
        if (find_comp_day(comp, date, 0, true, 0, nullptr, &found) && found == date) return show_date(date, false);
        return 0;
    }
    if (command == C_SCHED_ROUND)
        return show_stage_round(static_cast<int32_t>(data / 1000 - 1), static_cast<int32_t>(data % 1000));
    return 0;
}

// ---- Qualifiers and Seedings ----

namespace {

void draw_qualification_list(COMP* comp, int32_t top, int32_t bottom, bool qualifiers) {
    static const uint8_t widths[4] = {1, 1, 1, 1};
    const int32_t v = visible_rows(top, bottom, 0, 3);
    const std::vector<uint8_t>& table = comp->owned_buffer_1;
    const size_t entries = table.size() / 6;
    std::vector<size_t> filled;
    for (size_t i = 0; i < entries; ++i)
        if (table[i * 6 + 4] != 0) filled.push_back(i);
    const int32_t n = static_cast<int32_t>(filled.size());
    const int32_t slots = n > 2 * v ? 2 * ((n + 1) / 2) : 2 * v;
    const int32_t half = slots / 2;
    const int16_t area = add_list_area(110, top, 780, bottom, 4, widths, v);
    char text[200];
    for (int32_t k = 0; k < half; ++k)
        for (int side = 0; side < 2; ++side) {
            const int32_t index = k + side * half;
            const int32_t column = side * 2;
            if (index >= n) {
                cell_text(area, column, k, "", 3, colour_text);
                cell_text(area, column + 1, k, "", 2, colour_text);
                continue;
            }
            const uint8_t* e = table.data() + filled[static_cast<size_t>(index)] * 6;
            const int32_t club_id = static_cast<int32_t>(e[0] | (e[1] << 8) | (e[2] << 16) | (static_cast<uint32_t>(e[3]) << 24));
            qx3_club* club = comp_records::club_at(club_id);
            if (club) {
                lang_sprintf(text, "  %s", club->short_name);
                cell_button(area, column, k, text, 3, club_colour(club), LINK_KIND_CLUB, to_data(club));
            } else {
                cell_text(area, column, k, "", 3, colour_text);
            }
            const uint8_t code = e[4];
            const char* reason = nullptr;
            int32_t link = -1;
            if (qualifiers) {
                if (code == 1) reason = "Host nation";
                else if (code == 2) reason = "Previous winner";
            } else {
                switch (code) {
                case 3: reason = "Seeded"; break;
                case 4: reason = "Intertoto"; link = well_known::INTER_TOTO_CUP; break;
                case 5: reason = "European Cup"; link = well_known::EUROPEAN_CHAMPIONS_CUP; break;
                case 7: reason = "First seeds"; break;
                case 8: reason = "Second seeds"; break;
                case 10: reason = "Pool 1"; break;
                case 11: reason = "Pool 2"; break;
                case 12: reason = "Pool 3"; break;
                default: break;
                }
            }
            if (!reason) {
                cell_text(area, column + 1, k, "", 2, colour_yellow);
                continue;
            }
            lang_sprintf(text, reason, "");
            qx3_club_comp* linked = link >= 0 ? comp_records::comp_at(link) : nullptr;
            if (linked) cell_button(area, column + 1, k, text, 2, colour_yellow, LINK_KIND_COMPETITION, to_data(linked));
            else cell_text(area, column + 1, k, text, 2, colour_yellow);
        }
}

}  // namespace

void draw_comp_qualifiers_view(COMP* comp, int32_t top, int32_t bottom) { draw_qualification_list(comp, top, bottom, true); }
void draw_comp_seedings_view(COMP* comp, int32_t top, int32_t bottom) { draw_qualification_list(comp, top, bottom, false); }

// ---- Average Points ----

namespace {
constexpr size_t AVERAGE_ENTRY_BYTES = 19;

const std::vector<uint8_t>* average_table(COMP* s) { return s && !s->owned_buffer_2.empty() ? &s->owned_buffer_2 : nullptr; }
int32_t average_count(COMP* s) {
    const size_t stored = s->owned_buffer_2.size() / AVERAGE_ENTRY_BYTES;
    const size_t counted = s->count_a > 0 ? static_cast<size_t>(s->count_a) : stored;
    return static_cast<int32_t>(std::min(stored, counted));
}
}  // namespace

void draw_comp_average_points_view(COMP* comp, int32_t top, int32_t bottom) {
    comp->update_extra_table(0);
    int32_t shown = slot32(S_AVG_STAGE);
    COMP* s = shown >= 0 && shown <= comp->last_stage_index ? comp->get_stage(shown) : nullptr;
    if (!average_table(s)) {
        shown = -1;
        s = comp;
    }
    bool stages_with_table = false;
    for (int32_t i = 0; i <= comp->last_stage_index; ++i)
        if (COMP* st = comp->get_stage(i); average_table(st)) stages_with_table = true;
    int32_t t = top;
    char text[200];
    if (stages_with_table) {
        int16_t menu = -1;
        for (int32_t i = -1; i <= comp->last_stage_index; ++i) {
            COMP* st = i == -1 ? comp : comp->get_stage(i);
            if (!average_table(st)) continue;
            add_stage_selector_entry(&menu, 655, t, 780, t + 20, "Stage", st->stage_code, 0, i, 0);
        }
        get_stage_name(text, sizeof text, s->stage_code, NAME_FULL);
        free_text(110, t + 25, 780, t + 60, text, 3, colour_yellow);
        t += 65;
    }
    const std::vector<uint8_t>* table = average_table(s);
    const int32_t count = table ? average_count(s) : 0;
    const bool three = count > 0 && (*table)[18] != 255;
    const int32_t k = three ? 3 : 2;
    uint8_t widths[8] = {2, 10, 4, 4, 4, 4, 4, 4};
    const int32_t columns = k + 5;
    const int32_t rows = visible_rows(t, bottom, 0, 3);
    const int16_t area = add_list_area(110, t, 780, bottom, static_cast<uint8_t>(columns), widths, rows);
    const int32_t latest = count > 0 ? le::get_i16(table->data() + 8) : s->season_year;
    for (int32_t season = 0; season < k; ++season) {
        const int32_t first = latest - (k - 1 - season);
        lang_sprintf(text, "<%d - year 1(e.g.1998)>/<%d - year 2(e.g.99)>", first, (first + 1) % 100);
        cell_text(area, 2 + season, 0, text, 2, colour_text, colour_grey, TX_CENTRED);
    }
    lang_sprintf(text, "Total<%s - COMMENT - total points>", "");
    cell_text(area, 2 + k, 0, text, 2, colour_text, colour_grey, TX_CENTRED);
    lang_sprintf(text, "Played<%s - COMMENT - games played>", "");
    cell_text(area, 3 + k, 0, text, 2, colour_text, colour_grey, TX_CENTRED);
    lang_sprintf(text, "Average<%s - COMMENT - average points>", "");
    cell_text(area, 4 + k, 0, text, 2, colour_text, colour_grey, TX_CENTRED);
    int32_t row = 1, number = 1;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* e = table->data() + static_cast<size_t>(i) * AVERAGE_ENTRY_BYTES;
        qx3_club* club = comp_records::club_at(le::get_i32(e));
        if (le::get_i32(e) == -1 || !club) continue;
        std::snprintf(text, sizeof text, "%d", number++);
        cell_text(area, 0, row, text, 1, colour_text, colour_navy, TX_CENTRED);
        lang_sprintf(text, "  %s", club->short_name);
        cell_button(area, 1, row, text, 3, club_colour(club), LINK_KIND_CLUB, to_data(club));
        int32_t total = 0, games = 0;
        // Seasons oldest first: (points, games) pairs from byte 10, the
        // third unused in a two-season table.
        for (int32_t season = 0; season < k; ++season) {
            const uint8_t* pair = e + 10 + 3 * season;
            const int32_t points = le::get_i16(pair);
            total += points;
            games += pair[2] == 255 ? 0 : pair[2];
            std::snprintf(text, sizeof text, "%d", points);
            cell_text(area, 2 + season, row, text, 2, colour_cyan, 0, TX_CENTRED);
        }
        std::snprintf(text, sizeof text, "%d", total);
        cell_text(area, 2 + k, row, text, 2, colour_cyan, 0, TX_CENTRED);
        std::snprintf(text, sizeof text, "%d", games);
        cell_text(area, 3 + k, row, text, 2, colour_yellow, 0, TX_CENTRED);
        float average = 0;
        std::memcpy(&average, e + 4, sizeof average);
        std::snprintf(text, sizeof text, "%5.3f", static_cast<double>(average));
        cell_text(area, 4 + k, row, text, 2, colour_yellow, colour_dark_purple, TX_CENTRED);
        ++row;
    }
}

int32_t handle_comp_average_points_view(int32_t item) {
    if (item < 0) return 0;
    if (sm().get_item_command(static_cast<int16_t>(item)) != C_SELECTOR) return 0;
    const int32_t stage = static_cast<int32_t>(sm().get_item_data(static_cast<int16_t>(item)) / 1000 - 1);
    if (stage == slot32(S_AVG_STAGE)) return 0;
    set_slot(S_AVG_STAGE, stage);
    return ANSWER_REBUILD;
}

// ---- Team and Player Stats ----

void draw_comp_team_stats_view(COMP* comp, int32_t top, int32_t bottom) {
    COMP_STATS* stats = comp->stats;
    if (!stats) return;
    const int32_t stat = std::clamp(slot32(S_TSTAT), 1, 17);
    char text[300], name[200];
    const int16_t popup = add_dropdown(110, top, 235, top + 20, "View");
    for (int s = 1; s <= 17; ++s) {
        stats->get_team_stat_name(s, name, sizeof name);
        lang_sprintf(text, " %s", name);
        add_popup_entry(popup, text, C_TEAM_STAT, s, s == stat);
    }
    stats->get_team_stat_name(stat, name, sizeof name);
    free_text(110, top + 25, 780, top + 60, name, 3, colour_yellow);
    static const uint8_t widths[4] = {2, 12, 10, 3};
    const int32_t rows = visible_rows(top + 65, bottom, 16, 3);
    const int16_t area = add_list_area(110, top + 65, 780, bottom, 4, widths, rows);
    auto* ranking = slot_object<std::vector<TEAM_STATS_ROW>>(S_TSTAT_ROWS);
    if (!ranking) {
        ranking = keep_object(S_TSTAT_ROWS, new std::vector<TEAM_STATS_ROW>(stats->get_top_teams(stat, 75)));
        set_slot(S_TSTAT_COUNT, static_cast<int64_t>(ranking->size()));
    }
    int32_t row = 0;
    for (const TEAM_STATS_ROW& r : *ranking) {
        qx3_club* club = r.club_id == -1 ? nullptr : comp_records::club_at(r.club_id);
        if (!club) continue;
        cell_text(area, 0, row, get_ordinal_text(static_cast<uint32_t>(row + 1), ordinal_other), 1, colour_text,
                  colour_navy, TX_CENTRED);
        lang_sprintf(text, "  %s", club->name);
        cell_button(area, 1, row, text, 3, club_colour(club), LINK_KIND_CLUB, to_data(club));
        if (comp->team_kind == COMP_INTERNATIONAL_CLUBS && club->nation)
            cell_button(area, 2, row, club->nation->name, 2, colour_yellow, LINK_KIND_CLUB,
                        to_data(get_national_team(club->nation)));
        stats->format_team_stat_value(&r, stat, text, sizeof text, 0);
        cell_text(area, 3, row, text, 1, colour_text, colour_dark_purple, TX_CENTRED);
        ++row;
    }
    sm().set_area_scroll_row(area, slot32(S_TSTAT_SCROLL));
    set_slot(S_TSTAT_AREA, area);
}

namespace {
struct FILTER {
    int32_t value;
    const char* entry;
    const char* title;
};
const FILTER filters[5] = {
    {1, " Goalkeepers<%s - COMMENT - player statistic filter - leave space at front>",
     "<%s - Stat type eg Yellow Cards> (Goalkeepers)"},
    {4, " Defenders<%s - COMMENT - player statistic filter - leave space at front>",
     "<%s - Stat type eg Yellow Cards> (Defenders)"},
    {16, " Midfielders<%s - COMMENT - player statistic filter - leave space at front>",
     "<%s - Stat type eg Yellow Cards> (Midfielders)"},
    {64, " Attackers<%s - COMMENT - player statistic filter - leave space at front>",
     "<%s - Stat type eg Yellow Cards> (Attackers)"},
    {-1, " All Players<%s - COMMENT - player statistic filter - leave space at front>", nullptr},
};
}  // namespace

void draw_comp_player_stats_view(COMP* comp, int32_t top, int32_t bottom) {
    COMP_STATS* stats = comp->stats;
    if (!stats) return;
    const int32_t stat = std::clamp(slot32(S_PSTAT), 1, 17);
    const int32_t filter = slot32(S_PSTAT_FILTER);
    char text[300], name[200];
    const int16_t popup = add_dropdown(110, top, 235, top + 20, "View");
    for (int s = 1; s <= 17; ++s) {
        stats->get_stat_name(s, name, sizeof name);
        lang_sprintf(text, " %s", name);
        add_popup_entry(popup, text, C_PLAYER_STAT, s, s == stat);
    }
    const int16_t filter_popup = add_dropdown(655, top, 780, top + 20, "Filter");
    const FILTER* chosen = nullptr;
    for (const FILTER& f : filters) {
        lang_sprintf(text, f.entry, "");
        add_popup_entry(filter_popup, text, C_PLAYER_FILTER, static_cast<ITEM_DATA>(f.value), f.value == filter);
        if (f.value == filter) chosen = &f;
    }
    stats->get_stat_name(stat, name, sizeof name);
    if (chosen && chosen->title) lang_sprintf(text, chosen->title, name);
    else lang_sprintf(text, "%s", name);
    free_text(110, top + 25, 780, top + 60, text, 3, colour_yellow);
    static const uint8_t widths[4] = {2, 12, 10, 3};
    const int32_t rows = visible_rows(top + 65, bottom, 16, 3);
    const int16_t area = add_list_area(110, top + 65, 780, bottom, 4, widths, rows);
    auto* ranking = slot_object<std::vector<PLAYER_STATS_ROW>>(S_PSTAT_ROWS);
    if (!ranking) {
        ranking = keep_object(S_PSTAT_ROWS, new std::vector<PLAYER_STATS_ROW>(
                                                stats->get_top_players(stat, 75, static_cast<int16_t>(filter))));
        set_slot(S_PSTAT_COUNT, static_cast<int64_t>(ranking->size()));
    }
    int32_t row = 0;
    for (const PLAYER_STATS_ROW& r : *ranking) {
        if (r.staff_id < 0 || r.staff_id >= database.staff_count) continue;
        qx3_staff* staff = &database.staff[r.staff_id];
        cell_text(area, 0, row, get_ordinal_text(static_cast<uint32_t>(row + 1), ordinal_other), 1, colour_text,
                  colour_navy, TX_CENTRED);
        char staff_name[200] = {};
        database.get_staff_name(staff, staff_name, sizeof staff_name, 1);
        lang_sprintf(text, "  %s", staff_name);
        cell_button(area, 1, row, text, 3, colour_text, LINK_KIND_STAFF, to_data(staff));
        if (comp->team_kind == COMP_NATIONAL_SIDES) {
            qx3_nation* nation = staff->nation;
            qx3_club* side = nation ? get_national_team(nation) : nullptr;
            if (nation) cell_button(area, 2, row, nation->name, 2, club_colour(side), LINK_KIND_CLUB, to_data(side));
        } else if (qx3_club* club = comp_records::club_at(r.club_id)) {
            cell_button(area, 2, row, club->short_name, 2, club_colour(club), LINK_KIND_CLUB, to_data(club));
        }
        stats->format_stat_value(&r, stat, text, sizeof text, 0);
        cell_text(area, 3, row, text, 1, colour_text, colour_dark_purple, TX_CENTRED);
        ++row;
    }
    sm().set_area_scroll_row(area, slot32(S_PSTAT_SCROLL));
    set_slot(S_PSTAT_AREA, area);
}

int32_t handle_comp_player_stats_view(int32_t item) {
    if (item < 0) return 0;
    set_slot(S_PSTAT_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(S_PSTAT_AREA))));
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    const int64_t data = static_cast<int64_t>(sm().get_item_data(static_cast<int16_t>(item)));
    int slot_changed = -1;
    if (command == C_PLAYER_STAT && data != slot(S_PSTAT)) slot_changed = S_PSTAT;
    if (command == C_PLAYER_FILTER && static_cast<int32_t>(data) != slot32(S_PSTAT_FILTER)) slot_changed = S_PSTAT_FILTER;
    if (slot_changed < 0) return 0;
    set_slot(slot_changed, static_cast<int32_t>(data));
    free_slot(S_PSTAT_ROWS);
    set_slot(S_PSTAT_COUNT, 0);
    return ANSWER_REBUILD;
}

// ---- Referee Stats ----

namespace {

struct OFFICIALS {
    std::vector<OFFICIAL_STATS_ENTRY> entries;
};

const char* official_second_name(const OFFICIAL_STATS_ENTRY& e) {
    if (e.official < 0 || e.official >= database.official_count) return "";
    const qx3_official& o = database.officials[e.official];
    return o.second_name ? o.second_name->name : "";
}

int by_name(const OFFICIAL_STATS_ENTRY& a, const OFFICIAL_STATS_ENTRY& b) {
    return compare_text(official_second_name(a), official_second_name(b), 0, 51);
}

template <class KEY> bool before(const OFFICIAL_STATS_ENTRY& a, const OFFICIAL_STATS_ENTRY& b, KEY key, bool descending) {
    const auto ka = key(a), kb = key(b);
    if (ka != kb) return descending ? ka > kb : ka < kb;
    return by_name(a, b) < 0;
}

// The six columns, by column code: first-click order descending except Name.
void sort_officials(std::vector<OFFICIAL_STATS_ENTRY>& v, int32_t column, bool reverse) {
    auto sort_by = [&](auto key, bool first_descending) {
        const bool descending = reverse ? !first_descending : first_descending;
        std::stable_sort(v.begin(), v.end(), [&](const OFFICIAL_STATS_ENTRY& a, const OFFICIAL_STATS_ENTRY& b) {
            return before(a, b, key, descending);
        });
    };
    switch (column) {
    case 5:
        std::stable_sort(v.begin(), v.end(), [&](const OFFICIAL_STATS_ENTRY& a, const OFFICIAL_STATS_ENTRY& b) {
            const int c = by_name(a, b);
            return reverse ? c > 0 : c < 0;
        });
        break;
    case 6: sort_by([](const OFFICIAL_STATS_ENTRY& e) { return static_cast<int>(e.games); }, true); break;
    case 3: sort_by([](const OFFICIAL_STATS_ENTRY& e) { return static_cast<int>(e.red); }, true); break;
    case 2: sort_by([](const OFFICIAL_STATS_ENTRY& e) { return static_cast<int>(e.yellow); }, true); break;
    case 4: sort_by([](const OFFICIAL_STATS_ENTRY& e) { return e.rating; }, true); break;
    case 1: sort_by([](const OFFICIAL_STATS_ENTRY& e) { return static_cast<int>(e.harshness); }, true); break;
    default: break;
    }
}

struct HEADING {
    const char* text;
    int32_t command;
    int32_t column;
};
const HEADING headings[6] = {{"  Name", 5001, 5},   {"  Games", 5002, 6},     {"  Red", 5003, 3},
                             {"  Yellow", 5004, 2}, {"  Harshness", 5006, 1}, {"  Rating", 5005, 4}};

}  // namespace

void draw_official_stats_view(qx3_club_comp* record, int32_t top, int32_t bottom) {
    char text[300];
    lang_sprintf(text, "Official Stats", "");
    free_text(110, top, 780, top + 35, text, 3, colour_yellow);
    const int32_t t = top + 40;
    OFFICIALS* kept = slot_object<OFFICIALS>(S_REF_ROWS);
    if (!kept) {
        const int32_t count = std::clamp<int32_t>(OFFICIALS_MANAGER::count_comp_officials(record), 0, 100);
        if (count > 0) {
            auto* o = new OFFICIALS;
            o->entries.resize(static_cast<size_t>(count));
            const int32_t got =
                std::clamp<int32_t>(OFFICIALS_MANAGER::get_comp_official_stats(record, o->entries.data(), count), 0, count);
            o->entries.resize(static_cast<size_t>(got));
            sort_officials(o->entries, 6, false);
            kept = keep_object(S_REF_ROWS, o);
            set_slot(S_REF_COUNT, got);
        }
    }
    if (!kept || kept->entries.empty()) {
        add_text_panel(110, t, 780, bottom, 48, colour_black, 1, 3, colour_text, "There are no official stats available.");
        return;
    }
    static const uint8_t widths[7] = {3, 10, 4, 4, 4, 5, 3};
    const int32_t rows = visible_rows(t, bottom, 16, 3);
    const int16_t area = add_list_area(110, t, 780, bottom, 7, widths, rows);
    for (int h = 0; h < 6; ++h) {
        lang_sprintf(text, headings[h].text, "");
        cell_button(area, h + 1, 0, text, 1, colour_text, headings[h].command, 0, colour_grey);
    }
    int32_t row = 1;
    for (const OFFICIAL_STATS_ENTRY& e : kept->entries) {
        cell_text(area, 0, row, get_ordinal_text(static_cast<uint32_t>(row), ordinal_other), 1, colour_text,
                  colour_navy, TX_CENTRED);
        const qx3_official* o =
            e.official >= 0 && e.official < database.official_count ? &database.officials[e.official] : nullptr;
        const char* first = o && o->first_name ? o->first_name->name : "";
        const char* second = o && o->second_name ? o->second_name->name : "";
        const size_t first_length = std::strlen(first);
        if (first_length >= 2) lang_sprintf(text, "  %s %s", first, second);
        else if (first_length == 1) lang_sprintf(text, "  %c.%s", first[0], second);
        else lang_sprintf(text, "  %s", second);
        cell_text(area, 1, row, text, 2, colour_text);
        lang_sprintf(text, "  %d", static_cast<int>(e.games));
        cell_text(area, 2, row, text, 2, colour_text);
        lang_sprintf(text, "  %d", static_cast<int>(e.red));
        cell_text(area, 3, row, text, 2, colour_text);
        lang_sprintf(text, "  %d", static_cast<int>(e.yellow));
        cell_text(area, 4, row, text, 2, colour_text);
        const char* harshness = e.harshness == 1 ? "  Harsh" : e.harshness == 2 ? "  Strict" : e.harshness == 4 ? "  Lenient" : "  Fair";
        lang_sprintf(text, harshness, "");
        cell_text(area, 5, row, text, 2, colour_text);
        if (e.rating == 0) lang_sprintf(text, "  ----", "");
        else lang_sprintf(text, "  %1.2f", static_cast<double>(e.rating));
        cell_text(area, 6, row, text, 1, colour_yellow, colour_dark_purple);
        ++row;
    }
    sm().set_area_scroll_row(area, slot32(S_REF_SCROLL));
    set_slot(S_REF_AREA, area);
}

int32_t handle_official_stats_view(int32_t item) {
    OFFICIALS* kept = slot_object<OFFICIALS>(S_REF_ROWS);
    if (kept && !kept->entries.empty() && item >= 0) {
        set_slot(S_REF_SCROLL, sm().get_area_value(static_cast<int16_t>(slot32(S_REF_AREA))));
        const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
        for (const HEADING& h : headings) {
            if (h.command != command) continue;
            const bool reverse = h.column == slot32(S_REF_COLUMN) && slot32(S_REF_REVERSE) == 0;
            sort_officials(kept->entries, h.column, reverse);
            set_slot(S_REF_REVERSE, reverse ? 1 : 0);
            set_slot(S_REF_COLUMN, h.column);
            return ANSWER_REBUILD;
        }
    }
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}
