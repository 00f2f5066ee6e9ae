#include "fixture.h"

#include "byte_codec.h"
#include "comp_records.h"

#include <cstring>

void encode_fixture(const FIXTURE& f, uint8_t* b) {
    std::memset(b, 0, FIXTURE_BYTES);
    le::put_i32(b + 0, f.comp_id);
    le::put_i32(b + 4, f.stadium_id);
    le::put_i32(b + 8, f.aux_id);
    le::put_i32(b + 12, f.home_id);
    le::put_i32(b + 16, f.away_id);
    // 20-35: the four links, which the file does not keep.
    le::put_i16(b + 36, static_cast<int16_t>(f.deadline_year));
    le::put_i16(b + 38, static_cast<int16_t>(f.deadline_day));
    le::put_i16(b + 40, static_cast<int16_t>(f.year));
    le::put_i16(b + 42, static_cast<int16_t>(f.day));
    le::put_i16(b + 44, f.season_year);
    le::put_i16(b + 46, f.slot_entry);
    le::put_i16(b + 48, f.round_code);
    le::put_i16(b + 50, f.stage_code);
    le::put_i16(b + 52, f.round_index);
    le::put_i16(b + 54, f.comp_value_1);
    le::put_i16(b + 56, f.comp_value_2);
    le::put_i8(b + 58, f.type);
    le::put_i8(b + 59, f.extra_marker);
    b[60] = f.neutral_venue;
    b[61] = f.home_outcome;
    b[62] = f.away_outcome;
    b[63] = f.time_slot;
    b[64] = f.home_first_team;
    b[65] = f.away_first_team;
    le::put_i8(b + 66, f.stage_index);
    b[67] = f.home_goals;
    b[68] = f.away_goals;
    b[69] = f.result_extra[0];
    b[70] = f.result_extra[1];
    b[71] = f.home_goals_aet;
    b[72] = f.away_goals_aet;
    b[73] = f.home_shootout;
    b[74] = f.away_shootout;
    b[75] = f.home_first_leg_goals;
    b[76] = f.away_first_leg_goals;
    le::put_i16(b + 77, static_cast<int16_t>(f.bits));
}

void decode_fixture(const uint8_t* b, FIXTURE& f) {
    f = FIXTURE{};
    f.comp_id = le::get_i32(b + 0);
    f.stadium_id = le::get_i32(b + 4);
    f.aux_id = le::get_i32(b + 8);
    f.home_id = le::get_i32(b + 12);
    f.away_id = le::get_i32(b + 16);
    f.deadline_year = le::get_u16(b + 36);
    f.deadline_day = le::get_u16(b + 38);
    f.year = le::get_u16(b + 40);
    f.day = le::get_u16(b + 42);
    f.season_year = le::get_i16(b + 44);
    f.slot_entry = le::get_i16(b + 46);
    f.round_code = le::get_i16(b + 48);
    f.stage_code = le::get_i16(b + 50);
    f.round_index = le::get_i16(b + 52);
    f.comp_value_1 = le::get_i16(b + 54);
    f.comp_value_2 = le::get_i16(b + 56);
    f.type = le::get_i8(b + 58);
    f.extra_marker = le::get_i8(b + 59);
    f.neutral_venue = b[60];
    f.home_outcome = b[61];
    f.away_outcome = b[62];
    f.time_slot = b[63];
    f.home_first_team = b[64];
    f.away_first_team = b[65];
    f.stage_index = le::get_i8(b + 66);
    f.home_goals = b[67];
    f.away_goals = b[68];
    f.result_extra[0] = b[69];
    f.result_extra[1] = b[70];
    f.home_goals_aet = b[71];
    f.away_goals_aet = b[72];
    f.home_shootout = b[73];
    f.away_shootout = b[74];
    f.home_first_leg_goals = b[75];
    f.away_first_leg_goals = b[76];
    f.bits = le::get_u16(b + 77);
}

bool fixtures_equal(const FIXTURE& a, const FIXTURE& b) {
    uint8_t x[FIXTURE_BYTES], y[FIXTURE_BYTES];
    encode_fixture(a, x);
    encode_fixture(b, y);
    return std::memcmp(x, y, FIXTURE_BYTES) == 0 && a.comp == b.comp && a.stadium == b.stadium && a.home == b.home &&
           a.away == b.away;
}

void link_fixture(FIXTURE& f) {
    f.comp = comp_records::comp_at(f.comp_id);
    f.stadium = comp_records::stadium_at(f.stadium_id);
    f.home = comp_records::club_at(f.home_id);
    f.away = comp_records::club_at(f.away_id);
}
