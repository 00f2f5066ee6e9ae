// The Spanish competitions' shared helpers.
#include "spa_common.h"

#include "Database.h"
#include "Database_clubs.h"
#include "comp_records.h"
#include "errors.h"
#include "well_known.h"

namespace spain {

bool second_b_played() { return nation_frame::running_league(well_known::SPANISH_SECOND_DIVISION_B) != nullptr; }

bool lower_divisions_flag() {
    const qx3_nation* n = comp_records::nation_at(well_known::SPAIN);
    return n && (n->league_selection & 4) != 0;
}

qx3_club* partner_of(const qx3_club* club, bool* is_reserve) {
    if (is_reserve) *is_reserve = false;
    if (!club) return nullptr;
    int senior = 0;
    qx3_club* partner = get_parent_club(club, &senior, 1);
    if (partner && is_reserve) *is_reserve = senior == 0;
    return partner;
}

qx3_club* first_team_of(const qx3_club* club) {
    bool reserve = false;
    qx3_club* partner = partner_of(club, &reserve);
    return reserve ? partner : nullptr;
}

qx3_club* reserve_team_of(const qx3_club* club) {
    bool reserve = true;
    qx3_club* partner = partner_of(club, &reserve);
    return partner && !reserve ? partner : nullptr;
}

bool reserve_of_club_in(const qx3_club* club, int32_t division_index) {
    return nation_frame::in_division(first_team_of(club), division_index);
}

bool is_spanish(const qx3_club* club) {
    const qx3_nation* n = comp_records::nation_at(well_known::SPAIN);
    return club && n && club->nation == n;
}

int32_t ordinary_clubs() { return database.club_count - database.national_side_count; }

namespace {
void set_picks(std::vector<LEAGUE_SCHEDULE_ENTRY>& s, int16_t index, const std::vector<nation_frame::PICK>* usual) {
    int16_t item = 0;
    if (usual)
        for (const nation_frame::PICK& p : *usual) set_league_round_item(s, index, item++, p.weekday, p.slot, p.kind, 0);
    set_league_round_item(s, index, item, -1, -1, -1, 0);
}
}  // namespace

void set_holiday(std::vector<LEAGUE_SCHEDULE_ENTRY>& s, int16_t index, int16_t reference, char rule,
                 int16_t season_year, const std::vector<nation_frame::PICK>& usual, const char* source) {
    using namespace nation_frame::calendar_names;
    const LEAGUE_SCHEDULE_ENTRY& ref = s[static_cast<size_t>(reference)];
    const DATE ref_date = DATE::from_day_of_year(static_cast<int16_t>(ref.day_of_year),
                                                 static_cast<uint16_t>(season_year + ref.year_offset));
    const int32_t d = ref_date.days_since(DATE::from_day_month_year(1, DEC, season_year));
    // Day, month, year offset, slot, picks; day 0 for an unknown distance.
    int day = 0, month = DEC, offset = 0, slot = 1;
    bool picks = false;
    if (rule == 'A') {
        if (d == 16 || d == 17) day = 26, slot = 2;
        else if (d == 18) day = 26;
        else if (d >= 19 && d <= 22) day = static_cast<int>(d) + 8, picks = true;
    } else {
        switch (d) {
        case 15: day = 23; break;
        case 16: day = 20, slot = 2; break;
        case 17: day = 21, slot = 2; break;
        case 18: day = 22; break;
        case 19: day = 3, month = JAN, offset = 1; break;
        case 20: day = 28; break;
        case 21: day = 29, picks = true; break;
        default: break;
        }
    }
    if (day == 0) {
        report_failure(source, 30);
        set_league_round_date(s, index, 27, DEC, 0, SUN, 1, season_year, 0);
        set_picks(s, index, &usual);
        return;
    }
    set_league_round_date(s, index, static_cast<int16_t>(day), static_cast<int8_t>(month),
                          static_cast<uint16_t>(offset), -1, static_cast<uint8_t>(slot), season_year, 0);
    set_picks(s, index, picks ? &usual : nullptr);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> build_calendar(const ROW* rows, size_t count, int16_t season_year,
                                                  const std::vector<nation_frame::PICK>& usual, const char* source) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    int16_t index = 0;
    for (size_t k = 0; k < count; ++k) {
        const ROW& r = rows[k];
        if (r.holiday) {
            s.resize(static_cast<size_t>(index) + 1);
            set_holiday(s, index, static_cast<int16_t>(index - 1), r.holiday, season_year, usual, source);
            ++index;
            continue;
        }
        const DATE first = DATE::from_day_month_year(r.day, r.month, season_year + r.year_offset);
        for (uint8_t w = 0; w < (r.weeks ? r.weeks : 1); ++w, ++index) {
            const DATE nominal = first.add_days(static_cast<int16_t>(7 * w));
            set_league_round_date(s, index, static_cast<int16_t>(nominal.get_day_of_month()),
                                  static_cast<int8_t>(nominal.get_month()),
                                  static_cast<uint16_t>(nominal.year - season_year), r.weekday, r.slot, season_year, 0);
            set_picks(s, index, r.usual ? &usual : nullptr);
        }
    }
    // Two rounds of one table on one date: the later goes to midweek.
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

}  // namespace spain
