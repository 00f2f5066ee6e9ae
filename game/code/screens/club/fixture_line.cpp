// One fixture as a row of a nine-column fixture list: the markers and marks
// of both sides, the clubs as links, the result letters, the score (or "v"
// to watch) and the venue line.
#include "comp_screens.h"
#include "comp_screen_parts.h"

#include "Database.h"
#include "Database_names.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_records.h"
#include "errors.h"
#include "fonts.h"
#include "friendly.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "league.h"
#include "match_screen_services.h"
#include "match_stats.h"
#include "menubar.h"
#include "reserve_comp.h"
#include "utils.h"
#include "well_known.h"

#include <cstdio>

using namespace comp_screen;

namespace {
constexpr uint8_t POSTPONED = 254, ABANDONED = 253;

void empty_marker(int16_t area, int32_t column, int32_t row) {
    cell_text(area, column, row, "", 1, colour_text, colour_navy, TX_CENTRED);
}

}  // namespace

namespace comp_screen {

void add_division_marker(int16_t area, int32_t column, int32_t row, const qx3_club* club) {
    const qx3_club_comp* division = club ? club->division : nullptr;
    if (division && get_comp(division->id))
        cell_button(area, column, row, division->three_letter_name, 1, colour_text, LINK_KIND_COMPETITION,
                    to_data(division), colour_navy, TX_CENTRED);
    else
        empty_marker(area, column, row);
}

void add_nation_marker(int16_t area, int32_t column, int32_t row, const qx3_club* club) {
    const qx3_nation* nation = club ? club->nation : nullptr;
    if (!nation) {
        empty_marker(area, column, row);
        return;
    }
    cell_button(area, column, row, get_nation_three_letter_name(nation), 1, colour_text, LINK_KIND_CLUB,
                to_data(get_national_team(nation)), colour_navy, TX_CENTRED);
}

const char* result_mark_text(int8_t code, char* buffer, int length) {
    buffer[0] = 0;
    if (code == 1) std::snprintf(buffer, static_cast<size_t>(length), "w");
    else if (code == 2) std::snprintf(buffer, static_cast<size_t>(length), "ww");
    else if (code < 0) std::snprintf(buffer, static_cast<size_t>(length), "%d", -static_cast<int>(code));
    return buffer;
}

const char* result_letter_text(int8_t code) {
    switch (code) {
    case 3: return "e";
    case 4: return "p";
    case 5: return "s";
    case 6: return "a";
    case 8: return "w";
    default: return "";
    }
}

}  // namespace comp_screen

namespace {

void add_side_marker(const FIXTURE& f, bool home, int16_t area, int32_t row, int32_t position_command) {
    const int32_t column = home ? 0 : 8;
    const qx3_club* club = home ? f.home : f.away;
    const uint8_t side_flag = home ? f.home_first_team : f.away_first_team;
    const qx3_club_comp* record = f.comp;
    if (!record) {
        empty_marker(area, column, row);
        return;
    }
    COMP* comp = get_comp(record->id);
    const bool mls = comp_records::comp_is(record, well_known::AMERICAN_MAJOR_LEAGUE);
    if (comp && comp->active && !mls && !is_reserve_team_comp(record)) {
        COMP* stage = comp->get_stage(f.stage_index < 0 ? -1 : f.stage_index);
        if (LEAGUE* league = dynamic_cast<LEAGUE*>(stage)) {
            const LEAGUE_ROW* r = club ? league->find_club_row(club) : nullptr;
            if (r && r->position > 0)
                cell_button(area, column, row, get_ordinal_text(r->position, ordinal_other), 1, colour_text,
                            position_command, to_data(&f), colour_navy, TX_CENTRED);
            else
                empty_marker(area, column, row);
            return;
        }
    }
    if (mls) {
        const int32_t code = get_mls_conference_code(club, record);
        char text[80];
        int32_t stage_code = 1044;
        if (code == 1043) {
            lang_sprintf(text, "E<%s - COMMENT, Eastern Conference of the MLS>", "");
            stage_code = 1043;
        } else if (code == 1147) {
            lang_sprintf(text, "C<%s - COMMENT, Central Conference of the MLS>", "");
            stage_code = 1147;
        } else {
            lang_sprintf(text, "W<%s - COMMENT, Western Conference of the MLS>", "");
        }
        const ITEM_DATA data = (static_cast<ITEM_DATA>(record->id) << 22) | (static_cast<ITEM_DATA>(stage_code) << 11);
        cell_button(area, column, row, text, 1, colour_text, LINK_KIND_CUP_TIE, data, colour_navy, TX_CENTRED);
        return;
    }
    if (FRIENDLY::is_friendly_record(record)) {
        const qx3_club* other = home ? f.away : f.home;
        if (club && other && club->nation == other->nation && club->division) add_division_marker(area, column, row, club);
        else if (club && is_national_team(club)) empty_marker(area, column, row);
        else add_nation_marker(area, column, row, club);
        return;
    }
    if (comp && comp->team_kind == COMP_DOMESTIC_CLUBS) {
        if (club && club->division && side_flag) add_division_marker(area, column, row, club);
        else empty_marker(area, column, row);
        return;
    }
    if (comp && comp->team_kind == COMP_INTERNATIONAL_CLUBS) {
        add_nation_marker(area, column, row, club);
        return;
    }
    empty_marker(area, column, row);
}

void add_side_name(const FIXTURE& f, bool home, int16_t area, int32_t row) {
    const qx3_club* club = home ? f.home : f.away;
    if (!club) return;
    const uint8_t side_flag = home ? f.home_first_team : f.away_first_team;
    cell_button(area, home ? 2 : 6, row, club->short_name, 3, club_colour(club),
                side_flag ? LINK_KIND_CLUB : LINK_KIND_CLUB_RESERVES, to_data(club), 0, TX_LEFT);
}

}  // namespace

int add_fixture_line(const FIXTURE* fixture, int16_t area, int32_t* row, int32_t position_command) {
    if (!fixture || !row) {
        QX_REPORT();
        return 0;
    }
    const FIXTURE& f = *fixture;
    const int32_t r = *row;
    add_side_marker(f, true, area, r, position_command);
    add_side_marker(f, false, area, r, position_command);
    add_side_name(f, true, area, r);
    add_side_name(f, false, area, r);

    char text[100];
    // Marks beside the names.
    if (f.home_first_leg_goals != 255 && f.away_first_leg_goals != 255) {
        std::snprintf(text, sizeof text, "%d", f.home_first_leg_goals);
        cell_text(area, 1, r, text, 3, colour_yellow, 0, TX_CENTRED);
        std::snprintf(text, sizeof text, "%d", f.away_first_leg_goals);
        cell_text(area, 7, r, text, 3, colour_yellow, 0, TX_CENTRED);
    } else {
        cell_text(area, 1, r, result_mark_text(static_cast<int8_t>(f.home_outcome), text, sizeof text), 1,
                  colour_yellow, 0, TX_CENTRED);
        cell_text(area, 7, r, result_mark_text(static_cast<int8_t>(f.away_outcome), text, sizeof text), 1,
                  colour_yellow, 0, TX_CENTRED);
    }

    // Score.
    if (!f.is_played()) {
        const bool watched = human_manager && human_manager->is_watching_fixture(&f, nullptr);
        if (watched) lang_sprintf(text, "view", "");
        else lang_sprintf(text, "v", "");
        cell_button(area, 4, r, text, watched ? 1 : 3, watched ? colour_yellow : colour_light_cyan,
                    LINK_KIND_WATCH_FIXTURE, to_data(&f), 0, TX_CENTRED);
    } else {
        cell_text(area, 3, r, result_letter_text(static_cast<int8_t>(f.home_outcome)), 1, colour_yellow, 0,
                  TX_CENTRED);
        cell_text(area, 5, r, result_letter_text(static_cast<int8_t>(f.away_outcome)), 1, colour_yellow, 0,
                  TX_CENTRED);
        const bool aet = f.home_goals_aet != 255 && f.away_goals_aet != 255;
        const int home_goals = aet ? f.home_goals_aet : f.home_goals, away_goals = aet ? f.away_goals_aet : f.away_goals;
        const bool special = f.home_goals == POSTPONED || f.home_goals == ABANDONED;
        char goals[20];
        if (!special && f.aux_id != -1 &&
            MATCH_STATS::check_match_id(f.aux_id, f.home_id, f.away_id, static_cast<int16_t>(f.year),
                                        static_cast<int16_t>(f.day))) {
            std::snprintf(goals, sizeof goals, "%d", home_goals);
            lang_sprintf(text, "%s    ", goals);
            cell_text(area, 4, r, text, 3, colour_light_cyan, 0, TX_RIGHT);
            cell_button(area, 4, r, ":", 3, colour_light_cyan, LINK_KIND_MATCH_REPORT, static_cast<ITEM_DATA>(f.aux_id),
                        0, TX_CENTRED);
            std::snprintf(goals, sizeof goals, "%d", away_goals);
            lang_sprintf(text, "    %s", goals);
            cell_text(area, 4, r, text, 3, colour_light_cyan, 0, TX_LEFT);
        } else if (f.home_goals == POSTPONED) {
            lang_sprintf(text, "P    <%s - COMMENT - postponed>", "");
            cell_text(area, 4, r, text, 2, colour_light_cyan, 0, TX_RIGHT);
            cell_text(area, 4, r, ":", 2, colour_light_cyan, 0, TX_CENTRED);
            lang_sprintf(text, "    P<%s - COMMENT - postponed>", "");
            cell_text(area, 4, r, text, 2, colour_light_cyan, 0, TX_LEFT);
        } else if (f.home_goals == ABANDONED) {
            lang_sprintf(text, "A    <%s - COMMENT - abandoned>", "");
            cell_button(area, 4, r, text, 2, colour_light_cyan, LINK_KIND_MATCH_REPORT, static_cast<ITEM_DATA>(f.aux_id),
                        0, TX_RIGHT);
            cell_text(area, 4, r, ":", 2, colour_light_cyan, 0, TX_CENTRED);
            lang_sprintf(text, "    A<%s - COMMENT - abandoned>", "");
            cell_text(area, 4, r, text, 2, colour_light_cyan, 0, TX_LEFT);
        } else {
            std::snprintf(goals, sizeof goals, "%d", home_goals);
            lang_sprintf(text, "%s    ", goals);
            cell_text(area, 4, r, text, 3, colour_light_cyan, 0, TX_RIGHT);
            cell_text(area, 4, r, ":", 3, colour_light_cyan, 0, TX_CENTRED);
            std::snprintf(goals, sizeof goals, "%d", away_goals);
            lang_sprintf(text, "    %s", goals);
            cell_text(area, 4, r, text, 3, colour_light_cyan, 0, TX_LEFT);
        }
    }
    ++*row;

    // Venue line.
    if (f.neutral_venue && f.stadium) {
        char venue[200];
        if (f.stadium->city)
            lang_sprintf(venue, "{}<%s - stadium>{}, {}<%s - city>{}", static_cast<int>(f.stadium->name_gender),
                         static_cast<int>(f.stadium->name_gender), static_cast<int>(f.stadium->city->name_gender),
                         static_cast<int>(f.stadium->city->name_gender), f.stadium->name, f.stadium->city->name);
        else
            lang_sprintf(venue, "%s", f.stadium->name);
        display()->add_item(GUIO_TEXT, 180, 0, 180 + get_text_width(2, venue), 0, 0, *row, 0, 0, 0, TX_LEFT, 2,
                            colour_orange, venue, 0, 0, 0, area);
        ++*row;
    }
    return 1;
}
