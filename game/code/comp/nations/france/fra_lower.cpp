// The lower-division pool: its clubs, groups and fixtures.
#include "fra_lower.h"

#include "Database.h"
#include "comp_records.h"
#include "fra_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "fra_lower.cpp";
constexpr int16_t kGroupSize = 20;
constexpr int32_t kGroups = 2;
constexpr size_t kPoolClubs = 20;

std::vector<const qx3_club_comp*> reserve_sides() { return {nation_frame::record_at(well_known::FRENCH_NATIONAL)}; }
}  // namespace

FRA_LOWER::FRA_LOWER(int16_t year)
    : FRA_POOL(year, well_known::FRENCH_LOWER_DIVISION, kGroupSize, kGroups, reserve_sides(), kSource) {
    lay_fixtures(collect_clubs());
}

FRA_LOWER::~FRA_LOWER() = default;

std::vector<qx3_club*> FRA_LOWER::collect_clubs() {
    std::vector<qx3_club*> out;
    const qx3_club_comp* national = nation_frame::record_at(well_known::FRENCH_NATIONAL);
    const qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    const qx3_nation* france = comp_records::nation_at(well_known::FRANCE);
    const int32_t clubs = database.club_count - database.national_side_count;
    size_t pool_taken = 0;
    for (int32_t i = 0; i < clubs && out.size() < static_cast<size_t>(kGroupSize * kGroups); ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division) continue;
        if (c.division == national) {
            out.push_back(&c);
        } else if (pool && france && c.nation == france && !c.reserve_division && c.division == pool &&
                   pool_taken < kPoolClubs) {
            out.push_back(&c);
            ++pool_taken;
        }
    }
    return out;
}

bool FRA_LOWER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(france::second_calendar(season_year), 0, out);
    return true;
}

