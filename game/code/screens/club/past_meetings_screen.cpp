#include "past_meetings_screen.h"

#include "Database.h"
#include "Database_names.h"
#include "club_screens.h"
#include "club_subscreen_common.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "fix_man.h"
#include "friendly.h"
#include "game_state.h"
#include "gui_utils.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "league.h"
#include "leagues/league_stage.h"
#include "match_stats.h"
#include "menubar.h"
#include "reserve_comp.h"
#include "utils.h"

#include <algorithm>
#include <cstdio>

using namespace club_sub;

PAST_MEETINGS_CACHE::PAST_MEETINGS_CACHE() = default;
PAST_MEETINGS_CACHE::~PAST_MEETINGS_CACHE() = default;

void PAST_MEETINGS_CACHE::clear() {
    date = DATE{};
    club = opposition = nullptr;
    second_team = 0;
    options = 0;
    meetings.clear();
    table.reset();
}

namespace {

PAST_MEETINGS_CACHE caches[PAST_MEETINGS_CACHES];

int64_t slot(int s) { return sm().get_parameter(s); }

// The human-manager index of a staff record (the last sixteen), else -1.
int human_index(const qx3_staff* s) {
    if (!s || !database.staff || database.staff_count < 16) return -1;
    const int64_t i = s - database.staff - (database.staff_count - 16);
    return i >= 0 && i < 16 ? static_cast<int>(i) : -1;
}

bool is_comp_live(const qx3_club_comp* comp, const DATE& date) {
    return friendly_manager ? friendly_manager->is_comp_active_on(comp, date) != 0 : true;
}

// Whether a meeting's date and stage link to its competition.
bool comp_linkable(const FIXTURE& f) {
    const qx3_club_comp* comp = f.comp;
    return comp && get_comp(comp->id) && !is_reserve_team_comp(comp) && !FRIENDLY::is_friendly_record(comp) &&
           is_comp_live(comp, f.get_date());
}

uint16_t name_colour(const qx3_club* club) {
    return is_team_human_controlled(club, 0, 1, nullptr, 0) ? colour_yellow : colour_text;
}

}  // namespace

PAST_MEETINGS_CACHE& past_meetings_cache(int index) {
    return caches[index >= 0 && index < PAST_MEETINGS_CACHES ? index : PAST_MEETINGS_CACHES - 1];
}

PAST_MEETINGS_CACHE& current_past_meetings_cache() {
    const int h = human_index(screen_manager().current_view().manager);
    return past_meetings_cache(h >= 0 ? h : PAST_MEETINGS_CACHES - 1);
}

void clear_past_meetings_caches() {
    for (PAST_MEETINGS_CACHE& c : caches) {
        c.clear();
        c.queries = 0;
    }
}

DATE fixture_calendar_start() {
    const int year = game_start_date.year > 0 ? game_start_date.year : current_date.year;
    return DATE::from_day_of_year(0, static_cast<uint16_t>(year));
}

DATE past_meetings_period_start(int32_t options, const DATE& today) {
    int years = 0;
    if (options & PAST_LAST_3_YEARS) years = 3;
    else if (options & PAST_LAST_5_YEARS) years = 5;
    else if (options & PAST_LAST_10_YEARS) years = 10;
    else if (options & PAST_LAST_25_YEARS) years = 25;
    if (years == 0) return fixture_calendar_start();
    const int year = today.year - years;
    // The last day of a leap year falls back to the last day of a common one.
    const int16_t day = static_cast<int16_t>(std::min<int>(today.day, get_year_length(year) - 1));
    DATE start = DATE::from_day_of_year(day, static_cast<uint16_t>(year));
    const DATE first = fixture_calendar_start();
    return start < first ? first : start;
}

int32_t apply_past_meetings_option(int32_t options, int64_t data) {
    if (data >= PAST_ALL_TIME && data <= PAST_LAST_25_YEARS && (data & (data - 1)) == 0)
        return (options & ~PAST_PERIOD_BITS) | static_cast<int32_t>(data);
    if (data >= PAST_ANYWHERE && data <= PAST_NEUTRAL && (data & (data - 1)) == 0)
        return (options & ~PAST_VENUE_BITS) | static_cast<int32_t>(data);
    if (data == PAST_WITH_FRIENDLIES || data == PAST_NO_FRIENDLIES)
        return (options & ~PAST_FRIENDLY_BITS) | static_cast<int32_t>(data);
    return options;
}

void update_past_meetings(PAST_MEETINGS_CACHE& cache, qx3_club* club, qx3_club* opposition, int32_t second_team,
                          int32_t options) {
    const DATE today = current_date;
    if (cache.options != 0 && cache.date == today && cache.club == club && cache.opposition == opposition &&
        cache.second_team == second_team && cache.options == options)
        return;
    cache.meetings.clear();
    cache.date = today;
    cache.club = club;
    cache.opposition = opposition;
    cache.second_team = second_team;
    cache.options = options;
    ++cache.queries;
    const DATE from = past_meetings_period_start(options, today);
    std::vector<FIXTURE> found;
    if (fix_man && club && !(today < from))
        fix_man->get_fixtures(from.day, from.year, today.day, today.year, club->id, &found, -1, -2,
                              second_team ? 0 : 1);
    for (const FIXTURE& f : found) {
        if (f.home_goals >= 0x80) continue;  // not played, postponed or abandoned
        if (f.home != opposition && f.away != opposition) continue;
        const int32_t venue = get_venue_type(club, f);
        if ((options & PAST_AT_CLUB) && venue != 1) continue;
        if ((options & PAST_AT_OPPOSITION) && venue != 2) continue;
        if ((options & PAST_NEUTRAL) && venue != 3) continue;
        if ((options & PAST_NO_FRIENDLIES) && FRIENDLY::is_friendly_comp(f.comp)) continue;
        cache.meetings.push_back(f);
    }
    cache.table.reset();
    if (club && opposition) {
        const int32_t ids[2] = {club->id, opposition->id};
        static const uint8_t rules[4] = {1, 2, 3, 0};
        cache.table = std::make_unique<SUB_LEAGUE>(2, ids, -1, -1, &from, &today, -1, 3, 1, rules, 0,
                                                    &cache.meetings);
    }
}

void open_past_meetings_screen(qx3_club* club, qx3_club* opposition, int32_t second_team) {
    if (!club || !opposition) {
        QX_REPORT();
        return;
    }
    SCREEN_MANAGER& m = sm();
    if (!m.go_to_screen(draw_past_meetings_screen, handle_past_meetings_screen, 0)) return;
    m.set_parameter(PAST_SLOT_CLUB, SCREEN_MANAGER::to_param(club));
    m.set_parameter(PAST_SLOT_OPPOSITION, SCREEN_MANAGER::to_param(opposition));
    m.set_parameter(PAST_SLOT_OPTIONS, PAST_DEFAULT_OPTIONS);
    m.set_parameter(PAST_SLOT_CACHE, SCREEN_MANAGER::to_param(&current_past_meetings_cache()));
    m.set_parameter(PAST_SLOT_ROW, 0);
    m.set_parameter(PAST_SLOT_AREA, -1);
    m.set_parameter(PAST_SLOT_SECOND_TEAM, second_team);
}

void draw_past_meetings_screen() {
    DISPLAY* d = display();
    if (!d) return;
    qx3_club* club = sm().get_pointer_parameter<qx3_club>(PAST_SLOT_CLUB);
    qx3_club* opposition = sm().get_pointer_parameter<qx3_club>(PAST_SLOT_OPPOSITION);
    PAST_MEETINGS_CACHE* cache = sm().get_pointer_parameter<PAST_MEETINGS_CACHE>(PAST_SLOT_CACHE);
    if (!club || !opposition || !cache) {
        QX_REPORT();
        return;
    }
    const int32_t options = static_cast<int32_t>(slot(PAST_SLOT_OPTIONS));
    const int32_t second = static_cast<int32_t>(slot(PAST_SLOT_SECOND_TEAM));
    set_club_background(club, 0, 0);
    char title[200], subtitle[200], text[200];
    get_club_name(club, second, title, sizeof title, 3, 0);
    lang_sprintf(subtitle, "Past Meetings With {}<%s - opposition club>{}", opposition->short_name_gender,
                 opposition->short_name_gender, opposition->short_name);
    add_title(club, title, subtitle);
    build_menubar(4);

    // Periods.
    lang_sprintf(text, "View");
    const int16_t periods = popup_button(110, 145, 235, 165, text);
    static const struct {
        const char* text;
        int32_t bit;
    } period_entries[] = {{" All Time", PAST_ALL_TIME},
                          {" Last 3 Years", PAST_LAST_3_YEARS},
                          {" Last 5 Years", PAST_LAST_5_YEARS},
                          {" Last 10 Years", PAST_LAST_10_YEARS},
                          {" Last 25 Years", PAST_LAST_25_YEARS}};
    for (const auto& e : period_entries) {
        lang_sprintf(text, e.text);
        popup_entry(periods, text, PAST_CMD_OPTION, e.bit, (options & e.bit) != 0);
    }
    // Venues and friendlies.
    lang_sprintf(text, "Filter");
    const int16_t filter = popup_button(655, 145, 780, 165, text);
    lang_sprintf(text, " Anywhere");
    popup_entry(filter, text, PAST_CMD_OPTION, PAST_ANYWHERE, (options & PAST_ANYWHERE) != 0);
    for (const qx3_club* c : {static_cast<const qx3_club*>(club), static_cast<const qx3_club*>(opposition)}) {
        if (c->stadium)
            lang_sprintf(text, " At {}<%s - stadium>{}", c->stadium->name_gender, c->stadium->name_gender,
                         c->stadium->name);
        else
            lang_sprintf(text, " At {}<%s - club>{}", c->short_name_gender, c->short_name_gender, c->short_name);
        const int32_t bit = c == club ? PAST_AT_CLUB : PAST_AT_OPPOSITION;
        popup_entry(filter, text, PAST_CMD_OPTION, bit, (options & bit) != 0);
    }
    lang_sprintf(text, " On Neutral Ground");
    popup_entry(filter, text, PAST_CMD_OPTION, PAST_NEUTRAL, (options & PAST_NEUTRAL) != 0);
    popup_divider(filter);
    lang_sprintf(text, " Ignore Friendlies");
    const bool ignoring = (options & PAST_NO_FRIENDLIES) != 0;
    d->add_item(GUIO_CLICKABLE | (ignoring ? GUIO_TICK : 0), 0, 0, 0, 0, 0, 0, STYLE_ENTRY, colour_green,
                colour_yellow, LEFT, 1, colour_black, text, 0, PAST_CMD_OPTION,
                ignoring ? PAST_WITH_FRIENDLIES : PAST_NO_FRIENDLIES, filter);

    update_past_meetings(*cache, club, opposition, second, options);

    // The head-to-head table.
    const int32_t line3 = std::max(1, get_font_height(3));
    const int32_t table_bottom = 186 + 3 * line3;
    static const uint8_t table_widths[11] = {4, 2, 16, 0, 4, 4, 4, 4, 4, 4, 4};
    const int16_t table = d->add_area(110, 170, 780, table_bottom, 11, table_widths, 3, nullptr, 2, 0, -1);
    const char* headings[7] = {"Pld", "Won<%s - COMMENT - games won>", "Drn", "Lst<%s - COMMENT - games lost>", "For",
                               "Ag", "Pts"};
    for (int c = 0; c < 7; ++c) {
        lang_sprintf(text, headings[c], "");
        cell(table, 4 + c, 0, text, colour_text, 2, CENTRED);
    }
    if (cache->table) {
        for (int32_t r = 0; r < 2 && r < cache->table->team_count; ++r) {
            const LEAGUE_ROW* row = cache->table->get_table_row(r);
            if (!row || !row->club) continue;
            cell(table, 0, r + 1, get_ordinal_text(static_cast<uint32_t>(r) + 1, ordinal_other), colour_text);
            lang_sprintf(text, "%s", row->club->short_name);
            link(table, 2, r + 1, text, LINK_KIND_CLUB, to_data(row->club), name_colour(row->club), 3);
            const LEAGUE_BLOCK& b = row->overall;
            const int values[7] = {b.played, b.won, b.drawn, b.lost, b.goals_for, b.goals_against, b.points};
            for (int c = 0; c < 7; ++c) {
                std::snprintf(text, sizeof text, "%d", values[c]);
                d->add_item(GUIO_TEXT, 0, 0, 0, 0, 4 + c, r + 1, c == 6 ? 0x30 : 0, colour_navy, colour_navy, CENTRED,
                            2, colour_text, text, 0, 0, 0, table);
            }
        }
    }

    // The meetings.
    const int32_t list_top = table_bottom + 5;
    const int32_t rows = rows_for(530 - table_bottom, 2);
    static const uint8_t widths[7] = {3, 7, 2, 7, 1, 10, 3};
    const int16_t area = d->add_area(110, list_top, 780, 535, 7, widths, static_cast<uint8_t>(rows), nullptr, 2, 0, -1);
    int32_t row = 0;
    for (const FIXTURE& f : cache->meetings) {
        const bool linked = comp_linkable(f);
        f.get_date().format_numeric(text, sizeof text, 255);
        if (linked) button(area, 0, row, text, PAST_CMD_DATE, to_data(&f), colour_text, 1);
        else cell(area, 0, row, text, colour_text, 1);
        for (int side = 0; side < 2; ++side) {
            const qx3_club* c = side == 0 ? f.home : f.away;
            lang_sprintf(text, "  %s", c ? c->short_name : "");
            if (c) link(area, side == 0 ? 1 : 3, row, text, LINK_KIND_CLUB, to_data(c), name_colour(c));
            else cell(area, side == 0 ? 1 : 3, row, text);
        }
        const bool second_pair = f.home_goals_aet < 0x80 && f.away_goals_aet < 0x80;
        const int hg = second_pair ? f.home_goals_aet : f.home_goals, ag = second_pair ? f.away_goals_aet : f.away_goals;
        lang_sprintf(text, "<%d - home score>:<%d - away score>", hg, ag);
        if (MATCH_STATS::check_match_id(f.aux_id, f.home_id, f.away_id, static_cast<int16_t>(f.year),
                                        static_cast<int16_t>(f.day)))
            link(area, 2, row, text, LINK_KIND_MATCH_REPORT, f.aux_id, colour_yellow, 2, CENTRED);
        else
            cell(area, 2, row, text, colour_yellow, 2, CENTRED);
        const int32_t venue = get_venue_type(club, f);
        lang_sprintf(text, venue == 1 ? "H<%s - COMMENT - home>" : venue == 2 ? "A<%s - COMMENT - away>"
                                                                             : "N<%s - COMMENT - neutral>",
                     "");
        cell(area, 4, row, text, colour_light_cyan, 2, CENTRED);
        char stage[160] = {};
        build_fixture_stage_text(&f, 3, stage, sizeof stage);
        lang_sprintf(text, "  %s", stage);
        if (linked) link(area, 5, row, text, LINK_KIND_COMPETITION, to_data(f.comp), colour_orange);
        else cell(area, 5, row, text, colour_orange);
        cell(area, 6, row, "");
        ++row;
    }
    fill_rows(area, 7, row, rows);
    sm().set_area_scroll_row(area, static_cast<int32_t>(slot(PAST_SLOT_ROW)));
    sm().set_parameter(PAST_SLOT_AREA, area);
    add_back_next_buttons(!sm().at_history_start(0), !sm().at_history_end());
}

int32_t handle_past_meetings_screen(int32_t item) {
    if (item != -1) sm().set_parameter(PAST_SLOT_ROW, sm().get_area_value(static_cast<int16_t>(slot(PAST_SLOT_AREA))));
    const int32_t command = item == -1 ? 0 : sm().get_item_command(static_cast<int16_t>(item));
    const ITEM_DATA data = item == -1 ? 0 : sm().get_item_data(static_cast<int16_t>(item));
    if (command == PAST_CMD_OPTION) {
        sm().set_parameter(PAST_SLOT_OPTIONS, apply_past_meetings_option(static_cast<int32_t>(slot(PAST_SLOT_OPTIONS)), data));
        if (PAST_MEETINGS_CACHE* cache = sm().get_pointer_parameter<PAST_MEETINGS_CACHE>(PAST_SLOT_CACHE))
            cache->options = 0;
        return ANSWER_REBUILD;
    }
    if (command == PAST_CMD_DATE) {
        if (const FIXTURE* f = from_data<const FIXTURE>(data))
            open_comp_screen_at_date(f->comp, f->day, f->year, 1);
        return ANSWER_REDRAW;
    }
    const int32_t answer = handle_menubar_command(item);
    return answer ? answer : handle_link_item_command(item);
}

