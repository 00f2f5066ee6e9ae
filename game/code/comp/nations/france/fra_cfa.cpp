// The CFA pool: its clubs, groups and fixtures.
#include "fra_cfa.h"

#include "Database.h"
#include "comp_records.h"
#include "fra_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "fra_cfa.cpp";
constexpr int16_t kGroupSize = 18;
constexpr int32_t kGroups = 4;
constexpr size_t kPoolClubs = 34;

std::vector<const qx3_club_comp*> reserve_sides() {
    return {nation_frame::record_at(well_known::FRENCH_FIRST_DIVISION),
            nation_frame::record_at(well_known::FRENCH_SECOND_DIVISION)};
}
}  // namespace

FRA_CFA::FRA_CFA(int16_t year)
    : FRA_POOL(year, well_known::FRENCH_CFA, kGroupSize, kGroups, reserve_sides(), kSource) {
    lay_fixtures(collect_clubs());
}

FRA_CFA::~FRA_CFA() = default;

std::vector<qx3_club*> FRA_CFA::collect_clubs() {
    std::vector<qx3_club*> out;
    const qx3_club_comp* first = nation_frame::record_at(well_known::FRENCH_FIRST_DIVISION);
    const qx3_club_comp* second = nation_frame::record_at(well_known::FRENCH_SECOND_DIVISION);
    const qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    const qx3_club_comp* cfa = nation_frame::record_at(well_known::FRENCH_CFA);
    const int32_t clubs = database.club_count - database.national_side_count;
    size_t pool_taken = 0;
    for (int32_t i = 0; i < clubs && out.size() < static_cast<size_t>(kGroupSize * kGroups); ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division) continue;
        if (c.division == first || c.division == second) {
            out.push_back(&c);
        } else if (pool && cfa && c.division == pool && c.reserve_division == cfa && pool_taken < kPoolClubs) {
            out.push_back(&c);
            ++pool_taken;
        }
    }
    return out;
}

bool FRA_CFA::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(france::first_calendar(season_year), 0, out);
    return true;
}

