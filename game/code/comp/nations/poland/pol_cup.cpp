// The Polish Cup: its seeded entries and its rounds.
#include "pol_cup.h"

#include "Database.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "tur_cup.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "pol_cup.cpp";
constexpr size_t kLowerCandidates = 70;
constexpr int16_t kLowerEntrants = 44;
constexpr int8_t SEED_LOWER = 3;
constexpr int8_t SEED_SECOND = 2;
constexpr int8_t SEED_FIRST = 1;
// Entries 64-79 enter in the third round.
constexpr int32_t kThirdRoundEntry = 64;

using namespace nation_frame::calendar_names;

// 1027: extra time and penalties with the seeded draw; 8: the higher seed
// at home.
const nation_frame::CUP_ROUND_ROW kRounds[7] = {
    {6, AUG, 0, FRI, 9, AUG, 0, WED, 2, 0, 10, 0, {1027, 0, 0}, 4, 64, 32, 64, 0, 0, 1, 0, 0, 0, 0},
    {11, AUG, 0, FRI, 13, SEP, 0, WED, 2, 0, 20, 0, {3, 0, 0}, 4, 32, 16, 0, 0, 0, 1, 0, 0, 0, 0},
    {15, SEP, 0, FRI, 23, SEP, 0, SAT, 1, 0, 30, 8, {1027, 0, 0}, 4, 32, 16, 16, 64, 0, 1, 0, 0, 0, 0},
    {29, SEP, 0, FRI, 8, NOV, 0, WED, 2, 0, 40, 0, {3, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, 0, 0},
    {10, MAR, 1, FRI, 12, APR, 1, WED, 2, 0, 120, 0, {0, 3, 0}, 4, 8, 4, 0, 0, 0, 2, 7, 0, 0, 0},
    {21, APR, 1, FRI, 4, MAY, 1, WED, 2, 0, 130, 0, {0, 3, 0}, 6, 4, 2, 0, 0, 0, 2, 7, 0, 0, 0},
    {12, MAY, 1, THU, 6, JUN, 1, TUE, 2, 0, 150, 0, {0, 3, 0}, 6, 2, 1, 0, 0, 0, 2, 3, 0, 0, 0},
};

int32_t choose(POL_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 330);
    return chosen;
}
}  // namespace

POL_CUP::POL_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 6;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 31)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 60);
}

POL_CUP::~POL_CUP() = default;

int32_t POL_CUP::setup_season() { return TUR_CUP::setup_cup_season(*this, kSource); }

bool POL_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

std::vector<CUP_ROUND> POL_CUP::rounds(int16_t season_year) {
    std::vector<CUP_ROUND> out = nation_frame::cup_rounds(kRounds, 7, season_year);
    // Where the weekday rule puts a draw on or after its matches, the draw
    // is made a week earlier.
    for (CUP_ROUND& r : out) {
        const DATE draw = DATE::from_day_of_year(r.draw_day, static_cast<uint16_t>(season_year + r.draw_year_offset));
        const DATE match = DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(season_year + r.match_year_offset));
        if (draw < match) continue;
        const DATE earlier = draw.add_days(-7);
        r.draw_day = static_cast<int16_t>(earlier.day);
        r.draw_year_offset = static_cast<int8_t>(earlier.year - season_year);
    }
    return out;
}

int32_t POL_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    size_t filled = 0;
    // 1. Up to 70 lower-division clubs, the best 44 by reputation.
    std::vector<qx3_club*> lower;
    for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(well_known::POLISH_LOWER_DIVISION)))
        if (lower.size() < kLowerCandidates) lower.push_back(c);
    if (!lower.empty())
        sort_and_shuffle_teams(lower.data(), static_cast<int16_t>(lower.size()), kLowerEntrants);
    for (size_t k = 0; k < lower.size() && k < static_cast<size_t>(kLowerEntrants); ++k)
        entries[filled++] = CUP_TEAM_ENTRY{lower[k], SEED_LOWER, CUP_FATE_IN};
    // 2-3. The Second Division, then the First Division.
    const qx3_club_comp* second = nation_frame::record_at(well_known::POLISH_SECOND_DIVISION);
    for (qx3_club* c : nation_frame::division_clubs(second))
        if (filled < entries.size()) entries[filled++] = CUP_TEAM_ENTRY{c, SEED_SECOND, CUP_FATE_IN};
    for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(well_known::POLISH_FIRST_DIVISION)))
        if (filled < entries.size()) entries[filled++] = CUP_TEAM_ENTRY{c, SEED_FIRST, CUP_FATE_IN};
    // 4. The clubs promoted last season first among the last sixteen; a
    // club moved forward is not walked again.
    int32_t next = kThirdRoundEntry;
    for (int32_t i = CLUBS - 1; i >= kThirdRoundEntry && i > next - 1; --i) {
        const qx3_club* c = entries[static_cast<size_t>(i)].club;
        if (!c || !second || c->last_division != second) continue;
        if (i != next) std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(next)]);
        ++next;
        ++i;  // the club swapped in is walked next
    }
    for (const CUP_TEAM_ENTRY& e : entries)
        if (!e.club) return 0;
    return 1;
}

void POL_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
