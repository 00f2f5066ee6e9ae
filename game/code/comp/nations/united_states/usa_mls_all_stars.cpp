// The American MLS All-Stars match: its two selections, their squads and
// the match.
#include "usa_mls_all_stars.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "injury_manager.h"
#include "national_teams.h"
#include "nation_frame.h"
#include "team_selection.h"
#include "usa_mls.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "usa_mls_all_stars.cpp";

using namespace nation_frame::calendar_names;

// Drawn in June, played in August at the home side's stadium, a shoot-out
// of the American kind after a draw.
const nation_frame::CUP_ROUND_ROW kRound = {15, JUN, 0, SAT, 2, AUG, 0, SUN, 1, 0, 0, 0, {0x20, 0, 0},
                                            8,  2,   1, 2,   0, 0,   1, 0,   0, 0, 0};
// Injured and unable to play.
constexpr int kCannotPlay = 2;
}  // namespace

const int16_t USA_MLS_ALL_STARS::kPlaces[PLACES] = {
    1, 1, 1,                          // three goalkeepers
    0x804, 0x84, 4, 4,                // right back, left back, two defenders
    0x204, 0x204, 0x204,              // three central defenders
    0x810, 0x90, 16, 16,              // right and left midfield, two midfielders
    0x210, 0x210,                     // two central midfielders
    64, 64, 64, 64,                   // four attackers
};

USA_MLS_ALL_STARS::USA_MLS_ALL_STARS(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 255)) return;
    set_up_season(68);
}

USA_MLS_ALL_STARS::~USA_MLS_ALL_STARS() = default;

int32_t USA_MLS_ALL_STARS::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

std::vector<CUP_ROUND> USA_MLS_ALL_STARS::rounds(int16_t season_year) {
    return nation_frame::cup_rounds(&kRound, 1, season_year);
}

bool USA_MLS_ALL_STARS::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

int32_t USA_MLS_ALL_STARS::select_clubs() {
    team_count = 2;
    entries.clear();
    qx3_club* east = comp_records::club_at(well_known::MLS_ALL_STARS_EAST);
    qx3_club* west = comp_records::club_at(well_known::MLS_ALL_STARS_WEST);
    if (!east || !west) {
        report_failure(kSource, 190);
        return 0;
    }
    const bool odd = season_year % 2 != 0;
    qx3_club* home = odd ? east : west;
    qx3_club* away = odd ? west : east;
    const int16_t host = odd ? MLS_EASTERN : MLS_WESTERN;
    // The home side borrows the stadium of the (n + 1)-th club of its
    // conference; with n 4 or 5 it keeps the one it has.
    const int32_t n = get_random(6);
    int32_t seen = 0;
    for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(well_known::AMERICAN_MAJOR_LEAGUE))) {
        if (get_mls_conference_code(c) != host) continue;
        if (seen++ == n) {
            home->stadium = c->stadium;
            home->own_stadium = 0;
            break;
        }
    }
    qx3_nation* usa = comp_records::nation_at(well_known::UNITED_STATES);
    away->nation = usa;
    home->nation = usa;
    entries.push_back(CUP_TEAM_ENTRY{home, 0, CUP_FATE_IN});
    entries.push_back(CUP_TEAM_ENTRY{away, 0, CUP_FATE_IN});
    return 1;
}

bool USA_MLS_ALL_STARS::set_up_season(int line) {
    if (select_clubs() == 0) {
        // Without its selections the match is not played this season.
        setup_season();
        nation_frame::leave_cup_dormant(*this);
        return true;
    }
    setup_season();
    if (map_fixture_tree() < 0) {
        report_failure(kSource, line + 14);
        return false;
    }
    return nation_frame::make_cup_stats(*this, kSource, line + 21);
}

DATE USA_MLS_ALL_STARS::selection_day(int32_t year) {
    return DATE::from_day_month_year(26, JUL, year, SUN);
}

bool USA_MLS_ALL_STARS::process_day(const DATE* today, int8_t end_of_day) {
    if (today && end_of_day && active && !round_table.empty()) {
        // The squads are picked on their day; a game begun after it picks
        // them on its first day before the match, so that neither side
        // plays without players.
        const qx3_club* east = comp_records::club_at(well_known::MLS_ALL_STARS_EAST);
        bool empty = east != nullptr;
        if (east)
            for (const qx3_staff* p : east->squad)
                if (p) empty = false;
        const DATE day = selection_day(today->year);
        if (*today == day || (empty && *today > day && match_date(0) > *today)) pick_squads();
    }
    return CUP::process_day(today, end_of_day);
}

std::vector<qx3_staff*> USA_MLS_ALL_STARS::candidates(const std::vector<qx3_club*>& clubs, const DATE& date) {
    std::vector<qx3_staff*> out;
    for (qx3_club* club : clubs) {
        if (!club) continue;
        for (qx3_staff* s : club->squad) {
            if (!s || !s->player || s->club_contracted != club) continue;
            if (INJURY_MANAGER::get_injury_status(s) == kCannotPlay) continue;
            // Away with his national side, or still in a selection's squad.
            if (find_international_duty(s, date, club, nullptr, 0)) continue;
            out.push_back(s);
        }
    }
    return out;
}

void USA_MLS_ALL_STARS::pick_squad(qx3_club* selection, const std::vector<qx3_club*>& clubs, const DATE& date,
                                   int line) {
    if (!selection) return;
    std::vector<qx3_staff*> pool = candidates(clubs, date);
    for (qx3_staff*& place : selection->squad) place = nullptr;
    std::stable_sort(pool.begin(), pool.end(), [](const qx3_staff* a, const qx3_staff* b) {
        return a->player->current_reputation > b->player->current_reputation;
    });
    if (pool.size() > MAX_CANDIDATES) pool.resize(MAX_CANDIDATES);
    if (pool.size() < MIN_CANDIDATES) report_failure(kSource, line);
    if (pool.empty()) return;
    qx3_staff* picked[PLACES] = {};
    assign_best_players_to_positions(pool.data(), static_cast<int>(pool.size()), kPlaces, PLACES, 0, picked, 2,
                                     nullptr, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr);
    for (int32_t k = 0; k < PLACES; ++k) selection->squad[k] = picked[k];
}

void USA_MLS_ALL_STARS::pick_squads() {
    const qx3_club_comp* major = comp_records::comp_at(well_known::AMERICAN_MAJOR_LEAGUE);
    COMP* running = major ? get_comp(major->id) : nullptr;
    auto* league = dynamic_cast<USA_MLS*>(running);
    if (!league || round_table.empty()) {
        report_failure(kSource, 400);
        return;
    }
    const DATE date = match_date(0);
    LEAGUE* tables[3] = {league->conference_table(-1), league->conference_table(0), league->conference_table(1)};
    // Row by row: the Eastern (Western) club, then the Central club of the
    // same row when it plays for that side.
    auto side_clubs = [&](LEAGUE* own, int16_t side) {
        std::vector<qx3_club*> clubs;
        for (size_t row = 0; row < 4; ++row) {
            if (own && row < own->rows.size()) clubs.push_back(own->rows[row].club);
            if (tables[1] && row < tables[1]->rows.size() && get_mls_all_star_side(tables[1]->rows[row].club) == side)
                clubs.push_back(tables[1]->rows[row].club);
        }
        return clubs;
    };
    pick_squad(comp_records::club_at(well_known::MLS_ALL_STARS_EAST), side_clubs(tables[0], MLS_EASTERN), date, 476);
    pick_squad(comp_records::club_at(well_known::MLS_ALL_STARS_WEST), side_clubs(tables[2], MLS_WESTERN), date, 545);
}

void USA_MLS_ALL_STARS::start_new_season() {
    season_end_done = 0;
    nation_frame::free_cup_season(*this);
    if (stats) stats->end_season(1);
    season_year = static_cast<int16_t>(season_year + 1);
    current_round = 0;
    draw_round = 0;
    finished = 0;
    active = 1;
    set_up_season(307);
}
