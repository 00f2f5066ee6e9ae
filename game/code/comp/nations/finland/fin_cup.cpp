// The Finnish Cup: its club choice and calendar.
#include "fin_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "fin_common.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "fin_cup.cpp";
constexpr int16_t kTeams = 68;
constexpr size_t kLowerPool = 80;
constexpr size_t kLowerEntries = 36;
constexpr int32_t kPrize = 200000;

// The club choice, reported when it falls short: the cup then sleeps for
// the season rather than play with empty places.
int32_t choose(FIN_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

FIN_CUP::FIN_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 6;
    substitutes_used = 3;
    prize_base = kPrize;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 11)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

FIN_CUP::~FIN_CUP() = default;

int32_t FIN_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool FIN_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(finland::cup_rounds(season_year), 0, out);
    return true;
}

int32_t FIN_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    entries.reserve(static_cast<size_t>(kTeams));
    auto full = [this] { return entries.size() >= static_cast<size_t>(kTeams); };
    // 1. The lower division's 36 most reputable of its first 80.
    const qx3_nation* finland_nation = comp_records::nation_at(well_known::FINLAND);
    const qx3_club_comp* lower = nation_frame::record_at(well_known::FINNISH_LOWER_DIVISION);
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && pool.size() < kLowerPool && lower && finland_nation; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division == lower && c.nation == finland_nation) pool.push_back(&c);
    }
    if (!pool.empty())
        sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), static_cast<int16_t>(kLowerEntries));
    for (size_t k = 0; k < pool.size() && k < kLowerEntries; ++k) entries.push_back(CUP_TEAM_ENTRY{pool[k], 0, CUP_FATE_IN});
    // 2. The First Division, then the Premier Division's last six of last
    // season and its top six.
    auto walk = [&](int32_t division, int8_t seed, auto wanted) {
        for (int32_t i = 0; i < clubs && !full(); ++i) {
            qx3_club* c = &database.clubs[i];
            if (nation_frame::in_division(c, division) && wanted(c)) entries.push_back(CUP_TEAM_ENTRY{c, seed, CUP_FATE_IN});
        }
    };
    walk(well_known::FINNISH_FIRST_DIVISION, 0, [](const qx3_club*) { return true; });
    walk(well_known::FINNISH_PREMIER_DIVISION, 1, [](const qx3_club* c) { return c->last_position >= 7; });
    walk(well_known::FINNISH_PREMIER_DIVISION, 1, [](const qx3_club* c) { return c->last_position <= 6; });
    return full() ? 1 : 0;
}

void FIN_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
