// The Italian Super Cup: its two clubs from the histories and its one round.
#include "ita_super.h"

#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "ita_super.cpp";

using namespace nation_frame::calendar_names;

// The champion first, the clubs in entry order; extra time, then penalties.
const nation_frame::CUP_ROUND_ROW kRound[1] = {
    {5, JUL, 0, SAT, 21, AUG, 0, SAT, 1, 0, 0, 0, {515, 0, 0}, 6, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
};
}  // namespace

ITA_SUPER::ITA_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 17)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 67);
}

ITA_SUPER::~ITA_SUPER() = default;

int32_t ITA_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 153);
    return 1;
}

bool ITA_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRound, 1, season_year), 0, out);
    return true;
}

int32_t ITA_SUPER::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    const qx3_club_comp* league = comp_records::comp_at(well_known::ITALIAN_SERIE_A);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::ITALIAN_CUP);
    // A holder missing from the histories: no match this season (the cup
    // sleeps rather than play a tie without a club).
    qx3_club* champion = find_comp_history_team(league, 0);
    if (!champion) {
        report_failure(kSource, 203);
        return 0;
    }
    qx3_club* other = find_comp_history_team(cup, 0);
    if (!other) {
        report_failure(kSource, 212);
        return 0;
    }
    if (other == champion) {
        other = find_comp_history_team(cup, 1);
        if (!other || other == champion) {
            report_failure(kSource, 224);
            return 0;
        }
    }
    entries[0] = CUP_TEAM_ENTRY{champion, 0, CUP_FATE_IN};
    entries[1] = CUP_TEAM_ENTRY{other, 0, CUP_FATE_IN};
    return 1;
}

void ITA_SUPER::start_new_season() { nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource); }
