#include "club_screen_season.h"

#include "Database_staff.h"
#include "game_state.h"
#include "key_nation.h"

bool club_season_calendar(const qx3_club* club, int16_t* start_day, bool* across_year_end) {
    if (!club || is_national_team(club)) return false;
    const int index = get_club_key_nation_index(club);
    if (index < 0 || index >= KEY_NATION_ENTRIES) return false;
    const KEY_NATION& k = key_nation_table[index];
    if (!k.nation || k.season_start.year == 0) return false;
    if (start_day) *start_day = k.season_start.day;
    if (across_year_end) *across_year_end = k.two_year_season != 0;
    return true;
}

CLUB_SEASON club_transfer_season(const qx3_club* club, int32_t calendar_year) {
    CLUB_SEASON s;
    int16_t start_day = 0;
    bool across = false;
    if (club_season_calendar(club, &start_day, &across) && across) {
        s.year = calendar_year - (current_date.day < start_day ? 1 : 0);
        s.start = DATE::from_day_of_year(start_day, static_cast<uint16_t>(s.year));
        s.end = DATE::from_day_of_year(start_day, static_cast<uint16_t>(s.year + 1));
    } else {
        s.year = calendar_year;
        s.start = DATE::from_day_of_year(0, static_cast<uint16_t>(s.year));
        s.end = DATE::from_day_of_year(0, static_cast<uint16_t>(s.year + 1));
    }
    return s;
}
