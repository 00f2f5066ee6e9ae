// The Irish Super Cup: its four clubs from the European competitions, its
// calendar and season.
#include "ire_super_cup.h"

#include "Database.h"
#include "Date.h"
#include "comp_records.h"
#include "nation_frame.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "ire_super_cup.cpp";
constexpr int16_t kTeams = 4;
constexpr int32_t kPrize = 100000;

using namespace nation_frame::calendar_names;

// Every tie one match decided on the day; the match for third place
// (code 140) the day before the final.
const nation_frame::CUP_ROUND_ROW kRounds[3] = {
    {28, JUN, 0, MON, 7, JUL, 0, WED, 1, 0, 130, 0, {3, 0, 0}, 4, 4, 2, 4, 0, 0, 1, 0, 0, -1, 0},
    {8, JUL, 0, THU, 14, JUL, 0, WED, 2, 0, 150, 0, {3, 0, 0}, 4, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
    {8, JUL, 0, THU, 13, JUL, 0, TUE, 2, 0, 140, 0, {3, 0, 0}, 4, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};
}  // namespace

IRE_SUPER_CUP::IRE_SUPER_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 16)) return;
    prize_base = kPrize;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

IRE_SUPER_CUP::~IRE_SUPER_CUP() = default;

int32_t IRE_SUPER_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool IRE_SUPER_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 3, season_year), 0, out);
    return true;
}

int32_t IRE_SUPER_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    auto taken = [this](const qx3_club* c) {
        return std::any_of(entries.begin(), entries.end(), [c](const CUP_TEAM_ENTRY& e) { return e.club == c; });
    };
    auto add = [&](qx3_club* c) {
        // Four distinct clubs: one already entered is passed over.
        if (static_cast<int16_t>(entries.size()) < kTeams && !taken(c)) entries.push_back(CUP_TEAM_ENTRY{c, 0, 0});
    };
    const qx3_nation* ireland = comp_records::nation_at(well_known::REPUBLIC_OF_IRELAND);
    for (int32_t european : {well_known::EUROPEAN_CHAMPIONS_CUP, well_known::UEFA_CUP, well_known::INTER_TOTO_CUP})
        for (int32_t i = 0; i < database.club_count && european >= 0; ++i) {
            qx3_club* c = &database.clubs[i];
            if (ireland && c->nation == ireland && c->continental_qualification == european) add(c);
        }
    for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(well_known::IRISH_PREMIER_DIVISION))) add(c);
    if (static_cast<int16_t>(entries.size()) < kTeams) {
        entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
        return 0;
    }
    return 1;
}

void IRE_SUPER_CUP::start_new_season() {
    // The change-over comes before the season's European seeding: the cup
    // waits for it.
    team_count = kTeams;
    nation_frame::restart_dormant_cup(*this, kSource);
}

bool IRE_SUPER_CUP::process_day(const DATE* today, int8_t end_of_day) {
    if (!active && !finished && end_of_day && today) {
        const bool seeded = uefa_seeding && uefa_seeding->season_year == season_year;
        const bool draw_day =
            !round_table.empty() &&
            !(*today < DATE::from_day_of_year(round_table[0].draw_day,
                                              static_cast<uint16_t>(season_year + round_table[0].draw_year_offset)));
        if ((seeded || draw_day) && !nation_frame::wake_cup(*this, [this] { return select_clubs(); }, kSource))
            return false;
    }
    return CUP::process_day(today, end_of_day);
}
