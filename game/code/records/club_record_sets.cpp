#include "club_record_sets.h"

#include "byte_codec.h"
#include "errors.h"

#include <cstring>

namespace {

// A cursor over one stored record; each field moves it on by its size.
struct WRITER {
    uint8_t* p;
    void u8(uint8_t v) { *p++ = v; }
    void i8(int8_t v) { *p++ = static_cast<uint8_t>(v); }
    void i16(int16_t v) {
        le::put_i16(p, v);
        p += 2;
    }
    void i32(int32_t v) {
        le::put_i32(p, v);
        p += 4;
    }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        le::put_u32(p, bits);
        p += 4;
    }
    void date(const DATE& d) {
        d.write_bytes(p);
        p += DATE::BYTES;
    }
    void match(const DATED_RECORD& r) {
        encode_dated_record(r, p);
        p += DATED_RECORD_SIZE;
    }
    void span(const RECORD_SPAN& r) {
        encode_record_span(r, p);
        p += RECORD_SPAN_SIZE;
    }
    void tally(const RECORD_TALLY& r) {
        encode_record_tally(r, p);
        p += RECORD_TALLY_SIZE;
    }
};

struct READER {
    const uint8_t* p;
    uint8_t u8() { return *p++; }
    int8_t i8() { return static_cast<int8_t>(*p++); }
    int16_t i16() {
        const int16_t v = le::get_i16(p);
        p += 2;
        return v;
    }
    int32_t i32() {
        const int32_t v = le::get_i32(p);
        p += 4;
        return v;
    }
    float f32() {
        const uint32_t bits = le::get_u32(p);
        p += 4;
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    DATE date() {
        const DATE d = DATE::read_bytes(p);
        p += DATE::BYTES;
        return d;
    }
    DATED_RECORD match() {
        DATED_RECORD r;
        decode_dated_record(p, r);
        p += DATED_RECORD_SIZE;
        return r;
    }
    RECORD_SPAN span() {
        RECORD_SPAN r;
        decode_record_span(p, r);
        p += RECORD_SPAN_SIZE;
        return r;
    }
    RECORD_TALLY tally() {
        RECORD_TALLY r;
        decode_record_tally(p, r);
        p += RECORD_TALLY_SIZE;
        return r;
    }
};

// One walk over the fields in stored order serves both directions.
template <class IO, class SET> void walk(IO& io, SET& s);

template <> void walk(WRITER& w, const CLUB_RECORD_SET& s) {
    for (const LEAGUE_POSITION_RECORD* r : {&s.highest_position, &s.lowest_position}) {
        w.u8(r->position);
        w.i32(r->comp_id);
        w.i16(r->year);
    }
    for (const GATE_RECORD* r : {&s.highest_attendance, &s.highest_receipts, &s.lowest_attendance}) {
        w.i32(r->value);
        w.match(r->match);
    }
    w.i32(s.average_attendance.value);
    w.i16(s.average_attendance.year);
    for (const DATED_RECORD* r :
         {&s.biggest_win, &s.biggest_league_win, &s.biggest_defeat, &s.highest_scoring, &s.highest_scoring_league})
        w.match(*r);
    for (const RECORD_SPAN* r : {&s.won_run, &s.lost_run, &s.unbeaten_run, &s.winless_run}) w.span(*r);
    for (const PLAYER_COUNT_RECORD* r : {&s.top_scorer, &s.top_league_scorer}) {
        w.i8(r->value);
        w.tally(r->player);
        w.i16(r->year);
    }
    w.i8(s.goals_in_match.value);
    w.tally(s.goals_in_match.player);
    w.match(s.goals_in_match.match);
    w.i8(s.assists.value);
    w.tally(s.assists.player);
    w.i16(s.assists.year);
    w.f32(s.average_rating.rating);
    w.tally(s.average_rating.player);
    w.u8(s.average_rating.appearances);
    w.i16(s.average_rating.year);
    w.i8(s.man_of_match.value);
    w.tally(s.man_of_match.player);
    w.i16(s.man_of_match.year);
    w.i8(s.discipline.yellow);
    w.i8(s.discipline.red);
    w.tally(s.discipline.player);
    w.i16(s.discipline.year);
    for (const CAREER_RECORD* r : {&s.league_apps, &s.league_goals}) {
        w.i16(r->value);
        w.tally(r->player);
    }
    for (const AGE_RECORD* r : {&s.youngest, &s.oldest}) {
        w.date(r->birth);
        w.tally(r->player);
        w.match(r->match);
    }
    w.i16(s.caps.value);
    w.tally(s.caps.player);
    for (const FEE_RECORD* r : {&s.fee_paid, &s.fee_received}) {
        w.i32(r->fee);
        w.tally(r->player);
        w.i32(r->other_club);
        w.date(r->date);
        w.u8(r->part_exchange);
    }
    for (const SEASON_TOTAL_RECORD* r : {&s.spending, &s.income}) {
        w.i32(r->value);
        w.i16(r->year);
    }
    w.tally(s.fans_player.player);
    w.i16(s.fans_player.year);
}

template <> void walk(READER& r, CLUB_RECORD_SET& s) {
    for (LEAGUE_POSITION_RECORD* x : {&s.highest_position, &s.lowest_position}) {
        x->position = r.u8();
        x->comp_id = r.i32();
        x->year = r.i16();
    }
    for (GATE_RECORD* x : {&s.highest_attendance, &s.highest_receipts, &s.lowest_attendance}) {
        x->value = r.i32();
        x->match = r.match();
    }
    s.average_attendance.value = r.i32();
    s.average_attendance.year = r.i16();
    for (DATED_RECORD* x :
         {&s.biggest_win, &s.biggest_league_win, &s.biggest_defeat, &s.highest_scoring, &s.highest_scoring_league})
        *x = r.match();
    for (RECORD_SPAN* x : {&s.won_run, &s.lost_run, &s.unbeaten_run, &s.winless_run}) *x = r.span();
    for (PLAYER_COUNT_RECORD* x : {&s.top_scorer, &s.top_league_scorer}) {
        x->value = r.i8();
        x->player = r.tally();
        x->year = r.i16();
    }
    s.goals_in_match.value = r.i8();
    s.goals_in_match.player = r.tally();
    s.goals_in_match.match = r.match();
    s.assists.value = r.i8();
    s.assists.player = r.tally();
    s.assists.year = r.i16();
    s.average_rating.rating = r.f32();
    s.average_rating.player = r.tally();
    s.average_rating.appearances = r.u8();
    s.average_rating.year = r.i16();
    s.man_of_match.value = r.i8();
    s.man_of_match.player = r.tally();
    s.man_of_match.year = r.i16();
    s.discipline.yellow = r.i8();
    s.discipline.red = r.i8();
    s.discipline.player = r.tally();
    s.discipline.year = r.i16();
    for (CAREER_RECORD* x : {&s.league_apps, &s.league_goals}) {
        x->value = r.i16();
        x->player = r.tally();
    }
    for (AGE_RECORD* x : {&s.youngest, &s.oldest}) {
        x->birth = r.date();
        x->player = r.tally();
        x->match = r.match();
    }
    s.caps.value = r.i16();
    s.caps.player = r.tally();
    for (FEE_RECORD* x : {&s.fee_paid, &s.fee_received}) {
        x->fee = r.i32();
        x->player = r.tally();
        x->other_club = r.i32();
        x->date = r.date();
        x->part_exchange = r.u8();
    }
    for (SEASON_TOTAL_RECORD* x : {&s.spending, &s.income}) {
        x->value = r.i32();
        x->year = r.i16();
    }
    s.fans_player.player = r.tally();
    s.fans_player.year = r.i16();
}

}  // namespace

void CLUB_RECORD_SET::encode(uint8_t* out) const {
    WRITER w{out};
    walk(w, *this);
}

CLUB_RECORD_SET CLUB_RECORD_SET::decode(const uint8_t* in) {
    CLUB_RECORD_SET s;
    READER r{in};
    walk(r, s);
    return s;
}

void SEASON_RECORD_SET::encode(uint8_t* out) const {
    le::put_i16(out, year);
    set.encode(out + 2);
}

SEASON_RECORD_SET SEASON_RECORD_SET::decode(const uint8_t* in) {
    SEASON_RECORD_SET s;
    s.year = le::get_i16(in);
    s.set = CLUB_RECORD_SET::decode(in + 2);
    return s;
}

int reset_club_record_set(CLUB_RECORD_SET* s) {
    if (!s) {
        QX_REPORT();
        return 0;
    }
    // Only the markers: the rest of an absent record is not read.
    s->highest_position.comp_id = s->lowest_position.comp_id = -1;
    s->highest_attendance.value = s->highest_receipts.value = s->lowest_attendance.value = -1;
    s->average_attendance.value = -1;
    for (DATED_RECORD* r : {&s->biggest_win, &s->biggest_league_win, &s->biggest_defeat, &s->highest_scoring,
                            &s->highest_scoring_league})
        r->comp_id = -1;
    for (RECORD_SPAN* r : {&s->won_run, &s->lost_run, &s->unbeaten_run, &s->winless_run}) r->value = -1;
    s->top_scorer.value = s->top_league_scorer.value = s->goals_in_match.value = -1;
    s->assists.value = s->man_of_match.value = s->discipline.yellow = -1;
    s->average_rating.rating = -1.0f;
    s->league_apps.value = s->league_goals.value = s->caps.value = -1;
    s->youngest.match.comp_id = s->oldest.match.comp_id = -1;
    s->fee_paid.fee = s->fee_received.fee = -1;
    s->spending.value = s->income.value = -1;
    s->fans_player.player.staff_id = -1;
    return 1;
}

void CLUB_RECORD_STATE::encode(uint8_t* out) const {
    WRITER w{out};
    w.i32(all_time);
    w.i32(season);
    w.i32(history_first);
    w.i32(history_last);
    w.i8(matches);
    w.i8(home_matches);
    w.i16(home_matches_ever);
    w.i32(home_attendance);
    for (const RECORD_SPAN* r : {&won_run, &lost_run, &unbeaten_run, &winless_run}) w.span(*r);
    w.i16(seasons_closed);
}

CLUB_RECORD_STATE CLUB_RECORD_STATE::decode(const uint8_t* in) {
    CLUB_RECORD_STATE s;
    READER r{in};
    s.all_time = r.i32();
    s.season = r.i32();
    s.history_first = r.i32();
    s.history_last = r.i32();
    s.matches = r.i8();
    s.home_matches = r.i8();
    s.home_matches_ever = r.i16();
    s.home_attendance = r.i32();
    for (RECORD_SPAN* x : {&s.won_run, &s.lost_run, &s.unbeaten_run, &s.winless_run}) *x = r.span();
    s.seasons_closed = r.i16();
    return s;
}
