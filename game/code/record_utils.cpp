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
