// The Danish Cup: its club choice and calendar.
#include "den_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "den_common.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "den_cup.cpp";
constexpr int16_t kTeams = 92;
constexpr size_t kPoolEntries = 48;
constexpr int32_t kPrize = 800000;

// The club choice, reported when it falls short: the cup then sleeps for
// the season rather than play with empty places.
int32_t choose(DEN_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

DEN_CUP::DEN_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 4;
    substitutes_used = 3;
    prize_base = kPrize;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 8)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

DEN_CUP::~DEN_CUP() = default;

int32_t DEN_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    substitutes_named = 4;
    substitutes_used = 3;
    return 1;
}

bool DEN_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(denmark::cup_rounds(season_year), 0, out);
    return true;
}

int32_t DEN_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    entries.reserve(static_cast<size_t>(kTeams));
    const qx3_nation* denmark_nation = comp_records::nation_at(well_known::DENMARK);
    struct POOL {
        int32_t division;
        bool danish_only;
        size_t up_to;
    } pools[4] = {
        {well_known::A_LOWER_DIVISION, true, kPoolEntries},
        {well_known::DANISH_SECOND_DIVISION, true, static_cast<size_t>(kTeams)},
        {well_known::DANISH_FIRST_DIVISION, false, static_cast<size_t>(kTeams)},
        {well_known::DANISH_PREMIER_DIVISION, false, static_cast<size_t>(kTeams)},
    };
    for (const POOL& p : pools)
        for (int32_t i = 0; i < database.club_count && entries.size() < p.up_to; ++i) {
            qx3_club* c = &database.clubs[i];
            if (!nation_frame::in_division(c, p.division)) continue;
            if (p.danish_only && (!denmark_nation || c->nation != denmark_nation)) continue;
            entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
        }
    return entries.size() == static_cast<size_t>(kTeams) ? 1 : 0;
}

void DEN_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
