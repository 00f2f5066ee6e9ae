// The Polish League Cup: its entries in three pools and its rounds.
#include "pol_lge_cup.h"

#include "Database.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "pol_lge_cup.cpp";

using namespace nation_frame::calendar_names;

// Two legs a round, the second with penalties after a level aggregate;
// the final a single match at the national stadium.
const nation_frame::CUP_ROUND_ROW kRounds[7] = {
    {5, JUL, 0, WED, 12, JUL, 0, WED, 2, 0, 10, 0, {0, 1, 0}, 4, 4, 2, 4, 0, 0, 2, 3, 0, 0, 0},
    {16, JUL, 0, SUN, 19, JUL, 0, WED, 2, 0, 20, 0, {0, 1, 0}, 4, 18, 9, 16, 4, 0, 2, 3, 0, 0, 0},
    {23, JUL, 0, SUN, 26, JUL, 0, WED, 2, 0, 30, 0, {0, 1, 0}, 4, 18, 9, 9, 20, 0, 2, 7, 0, 0, 0},
    {6, AUG, 0, SUN, 30, AUG, 0, WED, 2, 0, 40, 0, {0, 1, 0}, 4, 16, 8, 7, 29, 0, 2, 7, 0, 0, 0},
    {10, SEP, 0, SUN, 4, OCT, 0, WED, 2, 0, 120, 0, {0, 1, 0}, 6, 8, 4, 0, 0, 0, 2, 7, 0, 0, 0},
    {15, OCT, 0, SUN, 21, MAR, 1, WED, 2, 0, 130, 0, {0, 1, 0}, 6, 4, 2, 0, 0, 0, 2, 7, 0, 0, 0},
    {29, MAR, 1, THU, 25, APR, 1, WED, 2, 4, 150, 0, {1, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, 0, 0},
};

int32_t choose(POL_LGE_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 330);
    return chosen;
}
}  // namespace

POL_LGE_CUP::POL_LGE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 31)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 60);
}

POL_LGE_CUP::~POL_LGE_CUP() = default;

int32_t POL_LGE_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    substitutes_named = 6;
    substitutes_used = 3;
    return 1;
}

bool POL_LGE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

std::vector<CUP_ROUND> POL_LGE_CUP::rounds(int16_t season_year) {
    return nation_frame::cup_rounds(kRounds, 7, season_year);
}

int32_t POL_LGE_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const qx3_club_comp* first = nation_frame::record_at(well_known::POLISH_FIRST_DIVISION);
    const qx3_club_comp* second = nation_frame::record_at(well_known::POLISH_SECOND_DIVISION);
    size_t filled = 0;
    auto last_in_league = [&](const qx3_club* c) {
        return c->last_division && (c->last_division == first || c->last_division == second);
    };
    // 1. The Second Division's clubs from below; 2. its other clubs; 3. the
    // First Division.
    const std::vector<qx3_club*> seconds = nation_frame::division_clubs(second);
    for (qx3_club* c : seconds)
        if (filled < entries.size() && !last_in_league(c)) entries[filled++] = CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN};
    for (qx3_club* c : seconds)
        if (filled < entries.size() && last_in_league(c)) entries[filled++] = CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN};
    for (qx3_club* c : nation_frame::division_clubs(first))
        if (filled < entries.size()) entries[filled++] = CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN};
    return filled == entries.size() ? 1 : 0;
}

void POL_LGE_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
