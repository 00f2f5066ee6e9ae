#include "record_utils.h"

#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "fix_man.h"

void encode_dated_record(const DATED_RECORD& r, uint8_t* out) {
    le::put_i16(out, r.date.day);
    le::put_i16(out + 2, static_cast<int16_t>(r.date.year));
    le::put_i32(out + 4, r.date.leap);
    le::put_i32(out + 8, r.comp_id);
    le::put_i16(out + 12, r.stage_code);
    le::put_i16(out + 14, r.round_code);
    le::put_u8(out + 16, r.venue);
    le::put_i32(out + 17, r.club_id);
    le::put_i32(out + 21, r.opponent_id);
    le::put_i8(out + 25, r.goals_for);
    le::put_i8(out + 26, r.goals_against);
    le::put_i32(out + 27, r.match_id);
}

void decode_dated_record(const uint8_t* in, DATED_RECORD& r) {
    r.date.day = le::get_i16(in);
    r.date.year = le::get_u16(in + 2);
    r.date.leap = le::get_i32(in + 4);
    r.comp_id = le::get_i32(in + 8);
    r.stage_code = le::get_i16(in + 12);
    r.round_code = le::get_i16(in + 14);
    r.venue = le::get_u8(in + 16);
    r.club_id = le::get_i32(in + 17);
    r.opponent_id = le::get_i32(in + 21);
    r.goals_for = le::get_i8(in + 25);
    r.goals_against = le::get_i8(in + 26);
    r.match_id = le::get_i32(in + 27);
}

int fill_match_record(const FIXTURE* fixture, const qx3_club* club, DATED_RECORD& out) {
    if (!fixture || !club) {
        QX_REPORT();
        return 0;
    }
    out = DATED_RECORD{};
    out.date = DATE::from_day_of_year(static_cast<int16_t>(fixture->day), fixture->year);
    out.comp_id = fixture->comp_id;
    out.stage_code = fixture->stage_code;
    out.round_code = fixture->round_code;
    out.venue = static_cast<uint8_t>(get_venue_type(club, *fixture));
    bool home = club == fixture->home;
    const qx3_club* opponent = home ? fixture->away : fixture->home;
    out.club_id = club->id;
    out.opponent_id = opponent ? opponent->id : -1;
    bool extra_time = fixture->home_goals_aet != GOALS_NOT_PLAYED;
    uint8_t h = extra_time ? fixture->home_goals_aet : fixture->home_goals;
    uint8_t a = extra_time ? fixture->away_goals_aet : fixture->away_goals;
    out.goals_for = static_cast<int8_t>(home ? h : a);
    out.goals_against = static_cast<int8_t>(home ? a : h);
    out.match_id = fixture->aux_id;
    return 1;
}

void get_region_adjective(int, char* destination, size_t destination_size, int) {
    if (destination && destination_size > 0) destination[0] = 0;
}

void encode_record_span(const RECORD_SPAN& r, uint8_t* out) {
    le::put_i32(out, r.count);
    r.first.write_bytes(out + 4);
    r.last.write_bytes(out + 12);
}

void decode_record_span(const uint8_t* in, RECORD_SPAN& r) {
    r.count = le::get_i32(in);
    r.first = DATE::read_bytes(in + 4);
    r.last = DATE::read_bytes(in + 12);
}

void encode_record_tally(const RECORD_TALLY& r, uint8_t* out) {
    le::put_i32(out, r.first_name);
    le::put_i32(out + 4, r.second_name);
    le::put_i32(out + 8, r.common_name);
    le::put_i32(out + 12, r.staff_id);
    r.birth.write_bytes(out + 16);
}

void decode_record_tally(const uint8_t* in, RECORD_TALLY& r) {
    r.first_name = le::get_i32(in);
    r.second_name = le::get_i32(in + 4);
    r.common_name = le::get_i32(in + 8);
    r.staff_id = le::get_i32(in + 12);
    r.birth = DATE::read_bytes(in + 16);
}

int fill_staff_identity(const qx3_staff* staff, RECORD_TALLY& out) {
    if (!staff) {
        QX_REPORT();
        return 0;
    }
    out.first_name = staff->first_name ? staff->first_name->id : -1;
    out.second_name = staff->second_name ? staff->second_name->id : -1;
    out.common_name = staff->common_name ? staff->common_name->id : -1;
    out.staff_id = staff->id;
    out.birth = DATE::from_day_of_year(staff->date_of_birth.day, staff->date_of_birth.year);
    return 1;
}

bool is_bigger_win(const DATED_RECORD& c, const DATED_RECORD& r) {
    int cm = static_cast<uint8_t>(c.goals_for) - static_cast<uint8_t>(c.goals_against);
    int rm = static_cast<uint8_t>(r.goals_for) - static_cast<uint8_t>(r.goals_against);
    if (cm != rm) return cm > rm;
    return static_cast<uint8_t>(c.goals_for) > static_cast<uint8_t>(r.goals_for);
}

bool is_higher_scoring_match(const DATED_RECORD& c, const DATED_RECORD& r) {
    return static_cast<uint8_t>(c.goals_for) + static_cast<uint8_t>(c.goals_against) >
           static_cast<uint8_t>(r.goals_for) + static_cast<uint8_t>(r.goals_against);
}
