// The Irish Senior Challenge Cup: its club choice, calendar and season.
#include "ire_chal_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "ire_common.h"
#include "nation_frame.h"
#include "well_known.h"

#include <vector>

namespace {
constexpr const char* kSource = "ire_chal_cup.cpp";
constexpr int16_t kTeams = 42;
constexpr int32_t kPrize = 100000;
constexpr size_t kPoolLimit = 200;
constexpr int32_t kSeniorFirst = 20;
constexpr int32_t kPerProvince = 5;

using namespace nation_frame::calendar_names;

// Every round: one match, a draw replayed once with extra time and
// penalties; the framework's share of the prize fund to the winners.
const nation_frame::CUP_ROUND_ROW kRounds[6] = {
    {1, NOV, 0, MON, 28, NOV, 0, SUN, 1, 0, 10, 0, {0, 3, 0}, 4, 20, 10, 20, 0, 1, 1, 0, 0, -1, 0},
    {6, DEC, 0, MON, 9, JAN, 1, SUN, 1, 0, 20, 0, {0, 3, 0}, 4, 32, 16, 22, 20, 1, 1, 0, 0, -1, 0},
    {17, JAN, 1, MON, 6, FEB, 1, SUN, 1, 0, 30, 0, {0, 3, 0}, 4, 16, 8, 0, 0, 1, 1, 0, 0, -1, 0},
    {14, FEB, 1, MON, 4, MAR, 1, SAT, 1, 0, 120, 0, {0, 3, 0}, 4, 8, 4, 0, 0, 1, 1, 0, 0, -1, 0},
    {13, MAR, 1, MON, 2, APR, 1, SUN, 1, 0, 130, 0, {0, 3, 0}, 4, 4, 2, 0, 0, 1, 1, 0, 0, -1, 0},
    {3, APR, 1, MON, 30, APR, 1, SUN, 1, 4, 150, 0, {0, 3, 0}, 6, 2, 1, 0, 0, 1, 1, 0, 0, -1, 0},
};
}  // namespace

IRE_CHAL_CUP::IRE_CHAL_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 16)) return;
    prize_base = kPrize;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

IRE_CHAL_CUP::~IRE_CHAL_CUP() = default;

int32_t IRE_CHAL_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool IRE_CHAL_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 6, season_year), 0, out);
    return true;
}

int32_t IRE_CHAL_CUP::select_clubs() {
    team_count = kTeams;
    entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
    // The provincial leagues in the order their blocks of five take.
    const qx3_club_comp* provinces[4] = {
        comp_records::comp_at(well_known::IRISH_MUNSTER_SENIOR_LEAGUE),
        comp_records::comp_at(well_known::IRISH_LEINSTER_SENIOR_LEAGUE),
        comp_records::comp_at(well_known::IRISH_ULSTER_SENIOR_LEAGUE),
        comp_records::comp_at(well_known::IRISH_CONNACHT_SENIOR_LEAGUE),
    };
    std::vector<qx3_club*> pool;
    int32_t senior = kSeniorFirst;
    bool surplus = false;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (!c->division) continue;
        bool provincial = false;
        for (const qx3_club_comp* p : provinces) provincial = provincial || (p && c->division == p);
        if (provincial) {
            if (pool.size() < kPoolLimit) pool.push_back(c);
            continue;
        }
        if (nation_frame::in_division(c, well_known::IRISH_PREMIER_DIVISION) ||
            nation_frame::in_division(c, well_known::IRISH_FIRST_DIVISION)) {
            // The table ends at its size: a club beyond it is left out.
            if (senior < kTeams)
                entries[static_cast<size_t>(senior++)].club = c;
            else
                surplus = true;
        }
    }
    if (surplus) report_failure(kSource, 100);
    int32_t next = 0;
    for (const qx3_club_comp* p : provinces)
        for (int32_t k = 0; k < kPerProvince; ++k) {
            qx3_club* c = p ? ireland::draw_from_pool(pool, [p](const qx3_club* x) { return x->division == p; })
                            : nullptr;
            entries[static_cast<size_t>(next++)].club = c;
        }
    for (const CUP_TEAM_ENTRY& e : entries)
        if (!e.club) {
            // Too few clubs for the field: no cup this season.
            report_failure(kSource, 110);
            return 0;
        }
    return 1;
}

void IRE_CHAL_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
