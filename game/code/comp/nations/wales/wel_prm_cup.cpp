// The Welsh Premier Cup's values and pool.
#include "wel_prm_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "wel_prm_cup.cpp";
constexpr int32_t kPool = 12;

using namespace nation_frame::calendar_names;

uint8_t zone(int which, uint8_t v) {
    if (which < 2) return v >= 1 && v <= 3 ? 1 : 9;
    return v == 1 || v == 2 ? 5 : v == 3 ? 9 : 13;
}

// The typed shuffle of the slots from..to (inclusive).
void shuffle_slots(std::vector<qx3_club*>& pool, size_t from, size_t to) {
    if (to <= from || to >= pool.size()) return;
    std::vector<qx3_club*> part(pool.begin() + static_cast<long>(from), pool.begin() + static_cast<long>(to + 1));
    nation_frame::shuffle_clubs(part);
    std::copy(part.begin(), part.end(), pool.begin() + static_cast<long>(from));
}
}  // namespace

const wales::GROUP_CUP_VALUES& WEL_PRM_CUP::values() {
    static const wales::GROUP_CUP_VALUES kValues = {
        kSource,
        255,
        3,
        4,
        {1, 2, 4, 0},  // goal difference, goals scored, head-to-head
        1055,
        {{5, SEP, 0, TUE, 2}, {3, OCT, 0, TUE, 2}, {10, OCT, 0, TUE, 2}, {14, NOV, 0, TUE, 2}, {12, DEC, 0, TUE, 2},
         {9, JAN, 1, TUE, 2}},
        {
            {10, JAN, 1, WED, 13, FEB, 1, TUE, 2, 0, 120, 0, {3, 0, 0}, 4, 8, 4, 8, 0, 0, 1, 0, 0, -1, 0},
            {14, FEB, 1, WED, 10, APR, 1, TUE, 2, 0, 130, 0, {0, 3, 0}, 4, 4, 2, 0, 0, 0, 2, 7, 0, -1, 0},
            {18, APR, 1, WED, 13, MAY, 1, SUN, 1, 0, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
        },
        2,
        3,
        {{1, 1}, {1, 2}, {2, 3}, {4, 5}, {3, 9}, {1, 12}},
        zone,
        build_group_pool,
    };
    return kValues;
}

WEL_PRM_CUP::WEL_PRM_CUP(int16_t season_year, qx3_club_comp* comp_record)
    : WELSH_GROUP_CUP(values(), season_year, comp_record) {}

void WEL_PRM_CUP::build_group_pool(WELSH_GROUP_CUP& cup) {
    cup.group_pool_size = kPool;
    std::vector<qx3_club*>& pool = cup.group_pool;
    pool.assign(static_cast<size_t>(kPool), nullptr);
    const qx3_club_comp* premier = comp_records::comp_at(well_known::WELSH_PREMIER_DIVISION);
    const std::vector<qx3_club*> current = nation_frame::division_clubs(premier);
    auto in_pool = [&pool](const qx3_club* c) { return std::find(pool.begin(), pool.end(), c) != pool.end(); };
    auto next_premier_club = [&]() -> qx3_club* {
        for (qx3_club* c : current)
            if (!in_pool(c)) return c;
        return nullptr;
    };
    // The Welsh clubs of the English league; a missing one is reported and
    // its slot goes to the next Welsh Premier Division club.
    const int32_t* named[4] = {&well_known::CARDIFF_CITY, &well_known::SWANSEA_CITY, &well_known::WREXHAM,
                               &well_known::MERTHYR_TYDFIL};
    for (size_t k = 0; k < 4; ++k) {
        qx3_club* c = comp_records::club_at(*named[k]);
        if (!c) {
            report_failure(kSource, 810 + static_cast<int>(k));
            c = next_premier_club();
        }
        pool[k] = c;
    }
    shuffle_slots(pool, 0, 2);
    // The Welsh Cup holder, then the best of last season's division.
    qx3_club* holder = find_comp_history_team(comp_records::comp_at(well_known::WELSH_CUP), 0);
    if (holder && in_pool(holder)) holder = nullptr;
    if (holder) pool[4] = holder;
    const int32_t limit = holder && holder->last_position >= 1 && holder->last_position < 9 ? 8 : 7;
    size_t filled = 0;
    for (size_t k = 0; k < pool.size(); ++k)
        if (pool[k]) filled = k + 1;
    auto add = [&](qx3_club* c) {
        if (c == holder || in_pool(c)) return;
        for (size_t k = 0; k < pool.size(); ++k)
            if (!pool[k]) {
                pool[k] = c;
                filled = std::max(filled, k + 1);
                return;
            }
    };
    auto full = [&pool]() { return std::count(pool.begin(), pool.end(), nullptr) == 0; };
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int pass = 0; pass < 3 && !full(); ++pass)
        for (int32_t i = 0; i < clubs && !full(); ++i) {
            qx3_club* c = &database.clubs[i];
            const bool last_season = premier && c->last_division == premier;
            const bool placed = c->last_position >= 1 && c->last_position <= limit;
            if ((pass == 0 && last_season && placed) || (pass == 1 && last_season && !placed) ||
                (pass == 2 && premier && c->division == premier))
                add(c);
        }
    if (!full()) report_failure(kSource, 820);
    shuffle_slots(pool, 3, filled == 0 ? 0 : filled - 1);
}
