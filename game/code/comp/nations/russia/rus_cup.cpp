// The Russian Cup: its clubs, its rounds and its own restart on 1 June.
#include "rus_cup.h"

#include "Database.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "rus_cup.cpp";
constexpr int8_t SEED_HIGH = 1;
constexpr int8_t SEED_LOWER = 2;
constexpr size_t kCandidateLimit = 100;
constexpr size_t kZoneEntrants = 14;
// Entries 0-31 start in the Second Round, 32-47 in the Third.
constexpr int32_t kLastLowerEntry = 31;

using namespace nation_frame::calendar_names;

// Extra time and penalties; 1027 adds the seeded draw.
const nation_frame::CUP_ROUND_ROW kRounds[6] = {
    {23, JUN, 0, WED, 30, JUN, 0, WED, 2, 0, 20, 0, {3, 0, 0}, 4, 32, 16, 32, 0, 0, 1, 0, 0, -1, 0},
    {10, JUL, 0, SAT, 12, OCT, 0, TUE, 2, 0, 30, 8, {1027, 0, 0}, 4, 32, 16, 16, 32, 0, 1, 0, 0, -1, 0},
    {13, OCT, 0, WED, 13, NOV, 0, SAT, 1, 0, 40, 0, {1027, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, -1, 0},
    {14, NOV, 0, SUN, 4, APR, 1, TUE, 2, 0, 120, 0, {1027, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {5, APR, 1, WED, 3, MAY, 1, WED, 2, 0, 130, 0, {1027, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
    {4, MAY, 1, THU, 21, MAY, 1, TUE, 2, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};

const int32_t* const kZones[6] = {
    &well_known::RUSSIAN_SECOND_DIVISION_WEST,  &well_known::RUSSIAN_SECOND_DIVISION_CENTRAL,
    &well_known::RUSSIAN_SECOND_DIVISION_SOUTH, &well_known::RUSSIAN_SECOND_DIVISION_VOLGA,
    &well_known::RUSSIAN_SECOND_DIVISION_URAL,  &well_known::RUSSIAN_SECOND_DIVISION_EAST,
};

int32_t choose(RUS_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

RUS_CUP::RUS_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 39)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

RUS_CUP::~RUS_CUP() = default;

int32_t RUS_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool RUS_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

std::vector<CUP_ROUND> RUS_CUP::rounds(int16_t season_year) { return nation_frame::cup_rounds(kRounds, 6, season_year); }

int32_t RUS_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const qx3_club* holder = find_comp_history_team(record, 0);
    // 2. The Second Division's clubs, the best fourteen by reputation.
    std::vector<qx3_club*> candidates;
    for (const int32_t* zone : kZones)
        for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(*zone)))
            if (candidates.size() < kCandidateLimit) candidates.push_back(c);
    const size_t zone_entrants = std::min(kZoneEntrants, candidates.size());
    if (!candidates.empty())
        sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(candidates.size()),
                               static_cast<int16_t>(zone_entrants));
    // 3-4. The First Division from entry 31 down, then the Second Division's
    // clubs below them; never below entry 0.
    int32_t down = kLastLowerEntry;
    for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(well_known::RUSSIAN_FIRST_DIVISION))) {
        if (down < 0) break;
        entries[static_cast<size_t>(down--)] = CUP_TEAM_ENTRY{c, c == holder ? SEED_HIGH : SEED_LOWER, CUP_FATE_IN};
    }
    for (size_t k = 0; k < zone_entrants && down >= 0; ++k)
        entries[static_cast<size_t>(down--)] = CUP_TEAM_ENTRY{candidates[k], SEED_LOWER, CUP_FATE_IN};
    // 5. The Premier Division into the Third Round's entries, never past
    // the last.
    int32_t up = kLastLowerEntry + 1;
    for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(well_known::RUSSIAN_PREMIER_DIVISION))) {
        if (up >= CLUBS) break;
        entries[static_cast<size_t>(up++)] = CUP_TEAM_ENTRY{c, SEED_HIGH, CUP_FATE_IN};
    }
    for (const CUP_TEAM_ENTRY& e : entries)
        if (!e.club) return 0;
    return 1;
}

void RUS_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }

bool RUS_CUP::process_day(const DATE* today, int8_t end_of_day) {
    // The cup's new season starts on 1 June, after its final.
    if (today && end_of_day && *today == DATE::from_day_month_year(1, JUN, today->year) && is_season_over())
        start_new_season();
    return CUP::process_day(today, end_of_day);
}
