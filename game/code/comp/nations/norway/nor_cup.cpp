// The Norwegian Cup: its club choice and calendar.
#include "nor_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "nation_frame.h"
#include "nor_common.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "nor_cup.cpp";
constexpr int16_t kTeams = 128;
constexpr int32_t kPrize = 800000;

// The club choice, reported when it falls short: the cup then sleeps for
// the season rather than play with empty places.
int32_t choose(NOR_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

NOR_CUP::NOR_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    prize_base = kPrize;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 22)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

NOR_CUP::~NOR_CUP() = default;

int32_t NOR_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool NOR_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(norway::cup_rounds(season_year), 0, out);
    return true;
}

int32_t NOR_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    entries.reserve(static_cast<size_t>(kTeams));
    auto full = [this] { return entries.size() >= static_cast<size_t>(kTeams); };
    const int32_t premier = well_known::NORWEGIAN_PREMIER_DIVISION;
    // 1. The two divisions and the eight groups, the Premier Division seeded.
    for (int32_t i = 0; i < database.club_count && !full(); ++i) {
        qx3_club* c = &database.clubs[i];
        if (!c->nation) continue;
        if (nation_frame::in_division(c, premier) ||
            nation_frame::in_division(c, well_known::NORWEGIAN_FIRST_DIVISION) || norway::in_a_group(c))
            entries.push_back(CUP_TEAM_ENTRY{c, static_cast<int8_t>(nation_frame::in_division(c, premier) ? 1 : 0),
                                             CUP_FATE_IN});
    }
    // 2. The third division.
    for (int32_t i = 0; i < database.club_count && !full(); ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation && nation_frame::in_division(c, well_known::NORWEGIAN_THIRD_DIVISION))
            entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    }
    // 3. Norwegian clubs without a division, the national sides left out.
    const qx3_nation* norway_nation = comp_records::nation_at(well_known::NORWAY);
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && !full() && norway_nation; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation == norway_nation && !c->division) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    }
    return full() ? 1 : 0;
}

void NOR_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
