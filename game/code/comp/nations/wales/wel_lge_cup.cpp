// The Welsh League Cup's values and pool.
#include "wel_lge_cup.h"

#include "comp_records.h"
#include "errors.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "wel_lge_cup.cpp";
constexpr int32_t kPool = 18;

using namespace nation_frame::calendar_names;

uint8_t zone(int which, uint8_t v) {
    if (which < 2) return v == 1 || v == 2 ? 1 : v == 3 ? 9 : v;
    return v == 1 ? 5 : v == 2 || v == 3 ? 13 : v;
}
}  // namespace

const wales::GROUP_CUP_VALUES& WEL_LGE_CUP::values() {
    static const wales::GROUP_CUP_VALUES kValues = {
        kSource,
        40,
        6,
        3,
        {4, 1, 2, 0},  // head-to-head, goal difference, goals scored
        1000,
        {{23, AUG, 0, WED, 2}, {30, AUG, 0, WED, 2}, {6, SEP, 0, WED, 2}, {13, SEP, 0, WED, 2}, {20, SEP, 0, WED, 2},
         {27, SEP, 0, WED, 2}},
        {
            {28, SEP, 0, THU, 11, OCT, 0, WED, 2, 0, 120, 0, {3, 0, 0}, 4, 8, 4, 8, 0, 0, 1, 0, 0, -1, 0},
            {12, OCT, 0, THU, 25, OCT, 0, WED, 2, 0, 130, 0, {0, 3, 0}, 4, 4, 2, 0, 0, 0, 2, 14, 0, -1, 0},
            {9, NOV, 0, THU, 10, JAN, 1, WED, 2, 0, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
        },
        1,
        5,
        {{1, 1}, {1, 2}, {2, 3}, {4, 5}, {6, 9}, {4, 15}},
        zone,
        build_group_pool,
    };
    return kValues;
}

WEL_LGE_CUP::WEL_LGE_CUP(int16_t season_year, qx3_club_comp* comp_record)
    : WELSH_GROUP_CUP(values(), season_year, comp_record) {}

void WEL_LGE_CUP::build_group_pool(WELSH_GROUP_CUP& cup) {
    cup.group_pool_size = kPool;
    cup.group_pool.assign(static_cast<size_t>(kPool), nullptr);
    std::vector<qx3_club*> clubs =
        nation_frame::division_clubs(comp_records::comp_at(well_known::WELSH_PREMIER_DIVISION));
    if (clubs.size() != static_cast<size_t>(kPool)) report_failure(kSource, 800);
    // The first eighteen in club-table order.
    if (clubs.size() > static_cast<size_t>(kPool)) clubs.resize(static_cast<size_t>(kPool));
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    std::copy(clubs.begin(), clubs.end(), cup.group_pool.begin());
    // Each three of like reputation shuffled among themselves.
    for (size_t start = 0; start + 3 <= clubs.size(); start += 3) {
        std::vector<qx3_club*> part(cup.group_pool.begin() + static_cast<long>(start),
                                    cup.group_pool.begin() + static_cast<long>(start + 3));
        nation_frame::shuffle_clubs(part);
        std::copy(part.begin(), part.end(), cup.group_pool.begin() + static_cast<long>(start));
    }
}
