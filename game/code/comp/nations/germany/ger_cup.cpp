// The German Cup: its seeded club choice, calendar and home rule.
#include "ger_cup.h"

#include "Database.h"
#include "Database_clubs.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "ger_cup.cpp";
constexpr int16_t kTeams = 64;
constexpr int32_t kPrize = 1000000;
constexpr size_t kPoolSize = 100;
constexpr size_t kLowerEntries = 28;
constexpr int32_t kDirectRelegated = 4;
constexpr int8_t SEED_PROFESSIONAL = 1;
constexpr int8_t SEED_LOWER = 2;

using namespace nation_frame::calendar_names;

// Extra time, penalties and the seeded pairing.
constexpr uint16_t kSeeded = 0x403;

const nation_frame::CUP_ROUND_ROW kRounds[6] = {
    {10, JUL, 0, SAT, 26, AUG, 0, SAT, 1, 0, 10, 1, {kSeeded, 0, 0}, 4, 64, 32, 64, 0, 0, 1, 0, 0, -1, 0},
    {27, AUG, 0, SUN, 8, NOV, 0, WED, 2, 0, 20, 1, {kSeeded, 0, 0}, 4, 32, 16, 0, 0, 0, 1, 0, 0, -1, 0},
    {12, NOV, 0, SUN, 29, NOV, 0, WED, 2, 0, 30, 1, {kSeeded, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, -1, 0},
    {30, NOV, 0, THU, 20, DEC, 0, WED, 2, 0, 120, 1, {3, 0, 0}, 4, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {21, DEC, 0, THU, 7, FEB, 1, WED, 2, 0, 130, 1, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
    {8, FEB, 1, THU, 26, MAY, 1, SAT, 1, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};

bool was_in(const qx3_club* club, int32_t index) {
    return club->last_division && club->last_division == comp_records::comp_at(index);
}

// The club choice, reported when it falls short: the cup then sleeps for
// the season rather than play with empty places.
int32_t choose(GER_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

GER_CUP::GER_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 6;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 14)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

GER_CUP::~GER_CUP() = default;

int32_t GER_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool GER_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 6, season_year), 0, out);
    return true;
}

qx3_club* GER_CUP::pick_lesser_club(qx3_club* a, qx3_club* b) {
    auto national = [](const qx3_club* c) {
        return nation_frame::in_division(c, well_known::GERMAN_FIRST_DIVISION) || nation_frame::in_division(c, well_known::GERMAN_SECOND_DIVISION);
    };
    const bool na = national(a), nb = national(b);
    if (na == nb) return nullptr;
    return na ? b : a;
}

int32_t GER_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    entries.reserve(static_cast<size_t>(kTeams));
    std::vector<qx3_club*> pool;
    const qx3_club_comp* regional = comp_records::comp_at(well_known::GERMAN_REGIONAL);
    const qx3_club_comp* lower = comp_records::comp_at(well_known::A_LOWER_DIVISION);
    const qx3_nation* germany = comp_records::nation_at(well_known::GERMANY);
    // 1-2. The regional and lower clubs; last season's relegated from the
    // Second Division straight in, four at most.
    int32_t relegated = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (!c->division) continue;
        const bool regional_club = c->reserve_division && regional && c->division == regional;
        const bool lower_club = germany && c->nation == germany && lower && c->division == lower;
        if (!regional_club && !lower_club) continue;
        int senior = 0;
        if (get_parent_club(c, &senior, 1) && senior == 0) continue;
        if (was_in(c, well_known::GERMAN_SECOND_DIVISION) && relegated < kDirectRelegated) {
            entries.push_back(CUP_TEAM_ENTRY{c, SEED_LOWER, CUP_FATE_IN});
            ++relegated;
        } else if (pool.size() < kPoolSize) {
            pool.push_back(c);
        }
    }
    // 3-4. The best of the rest by reputation up to 28.
    if (!pool.empty()) sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), 24);
    for (size_t k = 0; k < pool.size() && entries.size() < kLowerEntries; ++k)
        entries.push_back(CUP_TEAM_ENTRY{pool[k], SEED_LOWER, CUP_FATE_IN});
    // 5-6. The two national divisions; a club promoted into the Second
    // Division from below counts as a lower club.
    for (int32_t division : {well_known::GERMAN_SECOND_DIVISION, well_known::GERMAN_FIRST_DIVISION})
        for (int32_t i = 0; i < database.club_count && entries.size() < static_cast<size_t>(kTeams); ++i) {
            qx3_club* c = &database.clubs[i];
            if (!nation_frame::in_division(c, division)) continue;
            int8_t seed = SEED_PROFESSIONAL;
            if (division == well_known::GERMAN_SECOND_DIVISION && c->last_division &&
                !was_in(c, well_known::GERMAN_SECOND_DIVISION) && !was_in(c, well_known::GERMAN_FIRST_DIVISION))
                seed = SEED_LOWER;
            entries.push_back(CUP_TEAM_ENTRY{c, seed, CUP_FATE_IN});
        }
    return entries.size() == static_cast<size_t>(kTeams) ? 1 : 0;
}

void GER_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
