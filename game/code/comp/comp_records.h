#pragma once
// Small lookups on the database records that the competition code makes
// directly on the tables (until the database's own club accessors cover
// them): national sides, well-known records by index.
#include "Database.h"

#include <cstdint>

namespace comp_records {

// The senior and the second national sides are the last 2 x nation-count
// club records.
inline bool is_national_side(const qx3_club* club) {
    const DATABASE& d = database;
    return club && d.clubs && d.national_side_count > 0 && club >= d.clubs + (d.club_count - d.national_side_count) &&
           club < d.clubs + d.club_count;
}

inline qx3_club_comp* comp_at(int32_t index) {
    if (index < 0 || index >= database.club_comp_count || !database.club_comps) return nullptr;
    return &database.club_comps[index];
}
inline qx3_nation* nation_at(int32_t index) {
    if (index < 0 || index >= database.nation_count || !database.nations) return nullptr;
    return &database.nations[index];
}
inline qx3_continent* continent_at(int32_t index) {
    if (index < 0 || index >= database.continent_count || !database.continents) return nullptr;
    return &database.continents[index];
}
inline qx3_club* club_at(int32_t index) {
    if (index < 0 || index >= database.club_count || !database.clubs) return nullptr;
    return &database.clubs[index];
}
inline qx3_stadium* stadium_at(int32_t index) {
    if (index < 0 || index >= database.stadium_count || !database.stadiums) return nullptr;
    return &database.stadiums[index];
}
// True when the record is the well-known competition of that index.
inline bool comp_is(const qx3_club_comp* comp, int32_t index) { return comp && comp == comp_at(index); }
inline bool nation_is(const qx3_nation* nation, int32_t index) { return nation && nation == nation_at(index); }
inline bool club_is(const qx3_club* club, int32_t index) { return club && club == club_at(index); }

// The nation of a stadium's city, or none.
inline qx3_nation* stadium_nation(const qx3_stadium* s) { return s && s->city ? s->city->nation : nullptr; }

}  // namespace comp_records
