// The Greek Super Cup: its two clubs from the history and its one round.
#include "gre_super.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <cstdio>

namespace {
constexpr const char* kSource = "gre_super.cpp";

using namespace nation_frame::calendar_names;

// A Wednesday evening at a neutral ground; extra time and penalties.
const nation_frame::CUP_ROUND_ROW kRound[1] = {
    {5, JUL, 0, SAT, 2, AUG, 0, WED, 2, 4, 0, 0, {3, 0, 0}, 6, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
};

// The first club of the nation in club-table order, other than `not_this`.
qx3_club* first_club_of(const qx3_nation* nation, const qx3_club* not_this) {
    if (!nation) return nullptr;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i)
        if (database.clubs[i].nation == nation && &database.clubs[i] != not_this) return &database.clubs[i];
    return nullptr;
}
}  // namespace

GRE_SUPER::GRE_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 32)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 63);
}

GRE_SUPER::~GRE_SUPER() = default;

int32_t GRE_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 149);
    return 1;
}

bool GRE_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

std::vector<CUP_ROUND> GRE_SUPER::rounds(int16_t season_year) { return nation_frame::cup_rounds(kRound, 1, season_year); }

int32_t GRE_SUPER::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    const qx3_club_comp* league = comp_records::comp_at(well_known::GREEK_PREMIER_DIVISION);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::GREEK_CUP);
    const qx3_nation* nation = record ? record->nation : nullptr;
    qx3_club* champion = find_comp_history_team(league, 0);
    if (!champion) champion = first_club_of(nation, nullptr);
    qx3_club* winner = find_comp_history_team(cup, 0);
    if (!winner) winner = first_club_of(nation, champion);
    // The double: the premier division's runner-up plays its champion.
    if (winner && winner == champion) winner = find_comp_history_team(league, 1);
    if (!champion || !winner || winner == champion) {
        // No match this season rather than a tie with an empty place.
        report_failure(kSource, 239);
        return 0;
    }
    entries[0].club = champion;
    entries[1].club = winner;
    return 1;
}

void GRE_SUPER::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
