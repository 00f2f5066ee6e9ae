// The Italian Serie C1 Super Cup: two entries filled by the C1 groups and one
// round in May.
#include "ita_c1_super.h"

#include "errors.h"
#include "nation_frame.h"

namespace {
constexpr const char* kSource = "ita_c1_super.cpp";

using namespace nation_frame::calendar_names;

// The entries in the order they were filled; extra time, then penalties.
const nation_frame::CUP_ROUND_ROW kRound[1] = {
    {15, MAY, 1, MON, 21, MAY, 1, SUN, 1, 0, 0, 0, {515, 0, 0}, 6, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
};
}  // namespace

ITA_C1_SUPER::ITA_C1_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 17)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 67);
}

ITA_C1_SUPER::~ITA_C1_SUPER() = default;

int32_t ITA_C1_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 153);
    return 1;
}

bool ITA_C1_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRound, 1, season_year), 0, out);
    return true;
}

int32_t ITA_C1_SUPER::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    return 1;
}

bool ITA_C1_SUPER::draw_due(const DATE& today) const {
    if (round_table.empty()) return false;
    const int32_t year = season_year + round_table[0].draw_year_offset;
    return today.year > year || (today.year == year && today.day >= round_table[0].draw_day);
}

bool ITA_C1_SUPER::process_day(const DATE* today, int8_t end_of_day) {
    // A champion missing at the draw (a group that could not finish): no
    // match this season rather than a tie without a club.
    if (today && active && !finished && draw_due(*today) && draw_round == 0 &&
        (entries.size() < 2 || !entries[0].club || !entries[1].club)) {
        nation_frame::leave_cup_dormant(*this);
        return true;
    }
    return CUP::process_day(today, end_of_day);
}

void ITA_C1_SUPER::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
