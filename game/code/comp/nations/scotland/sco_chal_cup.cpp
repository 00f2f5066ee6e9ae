// The Scottish League Challenge Cup: its clubs, calendar and season.
#include "sco_chal_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "sco_chal_cup.cpp";
constexpr int16_t CUP_TEAMS = 30;
constexpr int32_t CUP_PRIZE = 200000;

using namespace nation_frame::calendar_names;

}  // namespace

SCO_CHAL_CUP::SCO_CHAL_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 25)) return;
    prize_base = CUP_PRIZE;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

SCO_CHAL_CUP::~SCO_CHAL_CUP() = default;

int32_t SCO_CHAL_CUP::setup_season() {
    prize_base = CUP_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool SCO_CHAL_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    // Every tie one match, extra time and penalties.
    const nation_frame::CUP_ROUND_ROW rows[5] = {
        {28, JUN, 0, SUN, 10, AUG, 0, TUE, 2, 0, 10, 0, {3, 0, 0}, 4, 28, 14, 28, 0, 0, 1, 0, 0, -1, 0},
        {11, AUG, 0, SUN, 24, AUG, 0, TUE, 2, 0, 20, 0, {3, 0, 0}, 4, 16, 8, 2, 28, 0, 1, 0, 0, -1, 0},
        {25, AUG, 0, WED, 7, SEP, 0, TUE, 1, 0, 120, 0, {3, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
        {8, SEP, 0, WED, 5, OCT, 0, TUE, 2, 0, 130, 0, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 4, 0, -1, 0},
        {6, OCT, 0, WED, 7, NOV, 0, SUN, 1, 40, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 5, season_year), 0, out);
    return true;
}

int32_t SCO_CHAL_CUP::select_clubs() {
    team_count = CUP_TEAMS;
    entries.clear();
    entries.reserve(static_cast<size_t>(team_count));
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && static_cast<int32_t>(entries.size()) < team_count; ++i) {
        qx3_club* c = &database.clubs[i];
        if (nation_frame::in_division(c, well_known::SCOTTISH_FIRST_DIVISION) || nation_frame::in_division(c, well_known::SCOTTISH_SECOND_DIVISION) ||
            nation_frame::in_division(c, well_known::SCOTTISH_THIRD_DIVISION))
            entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    }
    return static_cast<int32_t>(entries.size()) == team_count ? 1 : 0;
}

void SCO_CHAL_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
