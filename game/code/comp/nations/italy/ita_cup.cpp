// The Italian Cup: its pots, its late entrants and its knock-out of 24.
#include "ita_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>

namespace {
using namespace nation_frame::calendar_names;

bool italian(const qx3_club& c, int32_t index) {
    return index < database.club_count - database.national_side_count &&
           c.nation == comp_records::nation_at(well_known::ITALY);
}

bool knockout_clubs(ITA_GROUP_CUP& cup, std::vector<qx3_club*>& clubs, std::vector<int8_t>& seeds) {
    // The group winners (seed 3), then the First Round's entrants (2) and
    // the Second Round's (1).
    for (LEAGUE* g : cup.group_tables()) {
        g->sort_table();
        clubs.push_back(g->rows.empty() ? nullptr : g->rows[0].club);
    }
    for (qx3_club* c : cup.take_entries(16)) clubs.push_back(c);
    for (size_t k = 0; k < clubs.size(); ++k) seeds.push_back(static_cast<int8_t>(k < 8 ? 3 : k < 16 ? 2 : 1));
    return true;
}

const italy::GROUP_CUP_VALUES kValues{
    "ita_cup.cpp",
    8,
    4,
    48,
    1000,
    800000,
    10,
    "{}<%s - Team Name(e.g.Ajax)>{} through to first round",
    {{13, AUG, 0, SUN, 1}, {17, AUG, 0, THU, 2}, {20, AUG, 0, SUN, 1}, {}, {}},
    {
        {22, AUG, 0, TUE, 27, AUG, 0, SUN, 1, 0, 10, 0, {0x400, 3, 0}, 4, 16, 8, 16, 0, 0, 2, 10, 0, -1, 0},
        {7, SEP, 0, THU, 17, SEP, 0, SUN, 1, 0, 20, 0, {0x400, 3, 0}, 4, 16, 8, 8, 16, 0, 2, 7, 0, -1, 0},
        {25, SEP, 0, MON, 29, NOV, 0, WED, 2, 0, 120, 0, {0, 3, 0}, 6, 8, 4, 0, 0, 0, 2, 14, 0, -1, 0},
        {14, DEC, 0, THU, 24, JAN, 1, WED, 2, 0, 130, 0, {0, 3, 0}, 6, 4, 2, 0, 0, 0, 2, 14, 0, -1, 0},
        {8, FEB, 1, THU, 11, APR, 1, WED, 2, 0, 150, 0, {0, 3, 0}, 6, 2, 1, 0, 0, 0, 2, 49, 0, -1, 0},
    },
    24,
    8,
    {0, 1, 25, 33, 41, 0},
    {0, 17, 25, 33, 41, 0},
    &ITA_CUP::select_clubs,
    &knockout_clubs,
    nullptr};
}  // namespace

ITA_CUP::ITA_CUP(int16_t season_year, qx3_club_comp* comp_record) : ITA_GROUP_CUP(kValues, season_year, comp_record) {}

ITA_CUP::~ITA_CUP() = default;

int ITA_CUP::pot_class(const qx3_club* c) {
    const qx3_club_comp* a = comp_records::comp_at(well_known::ITALIAN_SERIE_A);
    const qx3_club_comp* b = comp_records::comp_at(well_known::ITALIAN_SERIE_B);
    const bool last_b = b && c->last_division == b;
    const int p = c->last_position;
    const bool in_b = b && c->division == b;
    if ((last_b && p >= 3 && p <= 6) || (a && c->last_division == a && in_b)) return 4;
    if (last_b && p >= 7 && p <= 14) return 3;
    if ((last_b && p >= 15 && p <= 18) || (in_b && c->last_division != a)) return 2;
    return 1;
}

int32_t ITA_CUP::select_clubs(ITA_GROUP_CUP& cup) {
    cup.entered_clubs.assign(48, nullptr);
    cup.entered_club_count = 48;
    const qx3_club_comp* a = comp_records::comp_at(well_known::ITALIAN_SERIE_A);
    const qx3_club_comp* b = comp_records::comp_at(well_known::ITALIAN_SERIE_B);
    const qx3_club_comp* c1a = comp_records::comp_at(well_known::ITALIAN_SERIE_C1_A);
    const qx3_club_comp* c1b = comp_records::comp_at(well_known::ITALIAN_SERIE_C1_B);
    auto last_c1 = [&](const qx3_club& c) { return c.last_division && (c.last_division == c1a || c.last_division == c1b); };
    const int32_t count = database.club_count;
    std::vector<qx3_club*> candidates;
    auto taken = [&](const qx3_club* c) { return std::find(candidates.begin(), candidates.end(), c) != candidates.end(); };
    // 1. Serie B's clubs, Serie B's promoted and relegated, and the Serie C1
    // play-off losers.
    for (int32_t i = 0; i < count && candidates.size() < 32; ++i) {
        qx3_club& c = database.clubs[i];
        if (!italian(c, i)) continue;
        const int p = c.last_position;
        if ((b && c.division == b) || (b && c.last_division == b && (p == 3 || p == 4 || p >= 17)) ||
            (last_c1(c) && p >= 3 && p <= 5))
            candidates.push_back(&c);
    }
    // 2. Short: Serie C1's next places, 6th first (every first season needs
    // this, so it is no failure).
    for (int place = 6; place <= 50 && candidates.size() < 32; ++place)
        for (int32_t i = 0; i < count && candidates.size() < 32; ++i) {
            qx3_club& c = database.clubs[i];
            if (italian(c, i) && c.division != b && last_c1(c) && c.last_position == place && !taken(&c))
                candidates.push_back(&c);
        }
    // 3. Pot order, lowest class first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const qx3_club* x, const qx3_club* y) { return pot_class(x) < pot_class(y); });
    qx3_club* pots[4][8] = {};
    for (size_t k = 0; k < candidates.size() && k < 32; ++k) pots[k / 8][k % 8] = candidates[k];
    // 4. One club of each pot to each group; a pot run dry leaves its place
    // empty.
    for (int group = 0; group < 8; ++group)
        for (int pot = 0; pot < 4; ++pot) {
            const int32_t start = get_random(8);
            for (int t = 0; t < 8; ++t) {
                qx3_club*& place = pots[pot][(start + t) % 8];
                if (!place) continue;
                cup.entered_clubs[static_cast<size_t>(group * 4 + pot)] = place;
                place = nullptr;
                break;
            }
        }
    // 5. The late entrants: Serie B's top two and Serie A's 9th to 14th,
    // then Serie A's top eight; a club already entered is not entered again,
    // and places still free go to the other Serie A clubs.
    size_t next = 32;
    auto entered = [&](const qx3_club* c) {
        return std::find(cup.entered_clubs.begin(), cup.entered_clubs.end(), c) != cup.entered_clubs.end();
    };
    auto pass = [&](auto wanted) {
        for (int32_t i = 0; i < count && next < 48; ++i) {
            qx3_club& c = database.clubs[i];
            if (italian(c, i) && wanted(c) && !entered(&c)) cup.entered_clubs[next++] = &c;
        }
    };
    pass([&](const qx3_club& c) {
        return (b && c.last_division == b && c.last_position >= 1 && c.last_position <= 2) ||
               (a && c.last_division == a && c.last_position >= 9 && c.last_position <= 14);
    });
    pass([&](const qx3_club& c) { return a && c.last_division == a && c.last_position >= 1 && c.last_position <= 8; });
    pass([&](const qx3_club& c) { return a && c.division == a; });
    for (qx3_club* c : cup.entered_clubs)
        if (c) return 1;
    return 0;
}
