// The Italian Serie C Cup: its regional groups, its late entrants and its
// knock-out of 32.
#include "ita_c_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "well_known.h"

#include <algorithm>

namespace {
using namespace nation_frame::calendar_names;

bool c2_played(const ITA_GROUP_CUP& cup) {
    return cup.record && cup.record->nation && (cup.record->nation->league_selection & 4) != 0;
}

bool knockout_clubs(ITA_GROUP_CUP& cup, std::vector<qx3_club*>& clubs, std::vector<int8_t>& seeds) {
    const std::vector<LEAGUE*> groups = cup.group_tables();
    // 1. The runners-up ranked by points, goal difference, goals scored and
    // wins (then the club id).
    std::vector<LEAGUE_ROW> seconds;
    for (LEAGUE* g : groups) {
        g->sort_table();
        clubs.push_back(g->rows.empty() ? nullptr : g->rows[0].club);
        if (g->rows.size() >= 2 && g->rows[1].club) {
            LEAGUE_ROW copy(g->rows[1].club, FATE_NONE, 0, 0);
            copy.overall = g->rows[1].overall;
            seconds.push_back(copy);
        }
    }
    std::stable_sort(seconds.begin(), seconds.end(), [](const LEAGUE_ROW& x, const LEAGUE_ROW& y) {
        const LEAGUE_BLOCK &a = x.overall, &b = y.overall;
        if (a.points != b.points) return a.points > b.points;
        if (a.goals_for - a.goals_against != b.goals_for - b.goals_against)
            return a.goals_for - a.goals_against > b.goals_for - b.goals_against;
        if (a.goals_for != b.goals_for) return a.goals_for > b.goals_for;
        if (a.won != b.won) return a.won > b.won;
        return x.club->id < y.club->id;
    });
    // 2. The best six qualify: their groups show two qualifying places.
    for (size_t k = 0; k < 6 && k < seconds.size(); ++k) {
        qx3_club* c = seconds[k].club;
        for (LEAGUE* g : groups)
            if (LEAGUE_ROW* r = g->find_club_row(c)) {
                g->zone_counts[0] = 2;
                r->fate = FATE_QUALIFIED_B;
                break;
            }
        clubs.push_back(c);
    }
    // 3. The late entrants.
    for (qx3_club* c : cup.take_entries(10)) clubs.push_back(c);
    seeds.assign(clubs.size(), 0);
    return true;
}

const italy::GROUP_CUP_VALUES kValues{
    "ita_c_cup.cpp",
    16,
    5,
    90,
    1055,
    300000,
    20,
    "{}<%s - Team Name(e.g.Ajax)>{} through to second round",
    {{16, AUG, 0, WED, 2}, {20, AUG, 0, SUN, 1}, {23, AUG, 0, WED, 2}, {27, AUG, 0, SUN, 1}, {31, AUG, 0, THU, 2}},
    {
        {1, SEP, 0, FRI, 11, OCT, 0, WED, 2, 0, 20, 0, {0, 3, 0}, 4, 32, 16, 32, 0, 0, 2, 14, 0, -1, 0},
        {26, OCT, 0, THU, 1, NOV, 0, WED, 2, 0, 30, 0, {0, 3, 0}, 4, 16, 8, 0, 0, 0, 2, 7, 0, -1, 0},
        {9, NOV, 0, THU, 15, NOV, 0, WED, 2, 0, 120, 0, {0, 3, 0}, 6, 8, 4, 0, 0, 0, 2, 14, 0, -1, 0},
        {30, NOV, 0, THU, 11, APR, 1, WED, 2, 0, 130, 0, {0, 3, 0}, 6, 4, 2, 0, 0, 0, 2, 14, 0, -1, 0},
        {26, APR, 1, THU, 9, MAY, 1, WED, 2, 0, 150, 0, {0, 3, 0}, 6, 2, 1, 0, 0, 0, 2, 7, 0, -1, 0},
    },
    32,
    16,
    // Every group place in order: the winners' range, then one block of the
    // statistics per further place.
    {0, 1, 33, 49, 65, 81},
    {0, 17, 33, 49, 65, 81},
    &ITA_C_CUP::select_clubs,
    &knockout_clubs,
    &c2_played};
}  // namespace

ITA_C_CUP::ITA_C_CUP(int16_t season_year, qx3_club_comp* comp_record)
    : ITA_GROUP_CUP(kValues, season_year, comp_record) {}

ITA_C_CUP::~ITA_C_CUP() = default;

void ITA_C_CUP::sort_west_first(std::vector<qx3_club*>& clubs) {
    auto known = [](const qx3_club* c) { return c && c->stadium && c->stadium->city; };
    std::stable_sort(clubs.begin(), clubs.end(), [&](const qx3_club* a, const qx3_club* b) {
        if (!a || !b) return a && !b;
        const bool ka = known(a), kb = known(b);
        if (ka != kb) return ka;
        if (ka && a->stadium->city->longtitude != b->stadium->city->longtitude)
            return a->stadium->city->longtitude < b->stadium->city->longtitude;
        return a->id < b->id;
    });
}

int32_t ITA_C_CUP::select_clubs(ITA_GROUP_CUP& cup) {
    cup.entered_clubs.assign(90, nullptr);
    cup.entered_club_count = 90;
    if (!c2_played(cup)) return 0;
    const qx3_club_comp* b = comp_records::comp_at(well_known::ITALIAN_SERIE_B);
    const qx3_club_comp* c1[2] = {comp_records::comp_at(well_known::ITALIAN_SERIE_C1_A),
                                  comp_records::comp_at(well_known::ITALIAN_SERIE_C1_B)};
    const qx3_club_comp* c2[3] = {comp_records::comp_at(well_known::ITALIAN_SERIE_C2_A),
                                  comp_records::comp_at(well_known::ITALIAN_SERIE_C2_B),
                                  comp_records::comp_at(well_known::ITALIAN_SERIE_C2_C)};
    auto in = [](const qx3_club_comp* d, const qx3_club_comp* const* set, int n) {
        for (int k = 0; k < n; ++k)
            if (d && d == set[k]) return true;
        return false;
    };
    const qx3_nation* italy_nation = comp_records::nation_at(well_known::ITALY);
    // 1. The clubs of the five groups.
    size_t found = 0;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && found < 90; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation == italy_nation && (in(c.division, c1, 2) || in(c.division, c2, 3)))
            cup.entered_clubs[found++] = &c;
    }
    // 2. Serie B's relegated and Serie C1's play-off losers enter late.
    size_t next = 80;
    for (size_t i = 0; i < 80 && next < 90; ++i) {
        qx3_club* c = cup.entered_clubs[i];
        if (!c) continue;
        const int p = c->last_position;
        if ((b && c->last_division == b) || (in(c->last_division, c1, 2) && p >= 3 && p <= 5))
            std::swap(cup.entered_clubs[i], cup.entered_clubs[next++]);
    }
    // 3. The group clubs shuffled, by region west to east, each block of ten
    // (two groups) shuffled again.
    std::vector<qx3_club*> groups(cup.entered_clubs.begin(), cup.entered_clubs.begin() + 80);
    nation_frame::shuffle_clubs(groups);
    sort_west_first(groups);
    for (size_t block = 0; block < 8; ++block) {
        std::vector<qx3_club*> ten(groups.begin() + block * 10, groups.begin() + block * 10 + 10);
        nation_frame::shuffle_clubs(ten);
        std::copy(ten.begin(), ten.end(), groups.begin() + block * 10);
    }
    std::copy(groups.begin(), groups.end(), cup.entered_clubs.begin());
    return found > 0 ? 1 : 0;
}
