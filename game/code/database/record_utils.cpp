#include "record_utils.h"

#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_util.h"
#include "errors.h"
#include "fix_man.h"
#include "lang_sprintf.h"
#include "news.h"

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
    // Extra time was played when its home goals are not negative as a signed byte.
    bool extra_time = static_cast<int8_t>(fixture->home_goals_aet) >= 0;
    uint8_t h = extra_time ? fixture->home_goals_aet : fixture->home_goals;
    uint8_t a = extra_time ? fixture->away_goals_aet : fixture->away_goals;
    out.goals_for = static_cast<int8_t>(home ? h : a);
    out.goals_against = static_cast<int8_t>(home ? a : h);
    out.match_id = fixture->aux_id;
    return 1;
}

namespace {

void put_date(uint8_t* out, const DATE& d) {
    le::put_i16(out, d.day);
    le::put_i16(out + 2, static_cast<int16_t>(d.year));
    le::put_i32(out + 4, d.leap);
}

DATE get_date(const uint8_t* in) {
    DATE d;
    d.day = le::get_i16(in);
    d.year = le::get_u16(in + 2);
    d.leap = le::get_i32(in + 4);
    return d;
}

// The writer and reader of consecutive news arguments.
void put_argument(NEWS_ITEM* item, uint8_t* index, int32_t value) { item->set_argument((*index)++, value); }
int32_t take_argument(const NEWS_ITEM* item, uint8_t* index) { return item->get_argument((*index)++); }

void put_date_arguments(NEWS_ITEM* item, uint8_t* index, const DATE& d) {
    put_argument(item, index, d.day);
    put_argument(item, index, static_cast<int32_t>(static_cast<uint32_t>(d.year)));
}

DATE take_date_arguments(const NEWS_ITEM* item, uint8_t* index) {
    int16_t day = static_cast<int16_t>(take_argument(item, index));
    uint16_t year = static_cast<uint16_t>(take_argument(item, index));
    return DATE::from_day_of_year(day, year);
}

int name_id(const qx3_name* name) { return name ? name->id : -1; }

}  // namespace

void encode_record_tally(const RECORD_TALLY& r, uint8_t* out) {
    le::put_i32(out, r.first_name_id);
    le::put_i32(out + 4, r.second_name_id);
    le::put_i32(out + 8, r.common_name_id);
    le::put_i32(out + 12, r.staff_id);
    put_date(out + 16, r.date_of_birth);
}

void decode_record_tally(const uint8_t* in, RECORD_TALLY& r) {
    r.first_name_id = le::get_i32(in);
    r.second_name_id = le::get_i32(in + 4);
    r.common_name_id = le::get_i32(in + 8);
    r.staff_id = le::get_i32(in + 12);
    r.date_of_birth = get_date(in + 16);
}

void encode_record_span(const RECORD_SPAN& r, uint8_t* out) {
    le::put_i32(out, r.value);
    put_date(out + 4, r.first);
    put_date(out + 12, r.last);
}

void decode_record_span(const uint8_t* in, RECORD_SPAN& r) {
    r.value = le::get_i32(in);
    r.first = get_date(in + 4);
    r.last = get_date(in + 12);
}

int fill_staff_identity(const qx3_staff* staff, RECORD_TALLY* out) {
    if (!staff || !out) {
        QX_REPORT();
        return 0;
    }
    out->first_name_id = name_id(staff->first_name);
    out->second_name_id = name_id(staff->second_name);
    out->common_name_id = name_id(staff->common_name);
    out->staff_id = staff->id;
    out->date_of_birth.day = staff->date_of_birth.day;
    out->date_of_birth.year = staff->date_of_birth.year;
    out->date_of_birth.leap = staff->date_of_birth.leap;
    return 1;
}

int is_bigger_win(const DATED_RECORD* a, const DATED_RECORD* b) {
    if (!a || !b) {
        QX_REPORT();
        return 0;
    }
    int margin_a = a->goals_for - a->goals_against;
    int margin_b = b->goals_for - b->goals_against;
    if (margin_a <= 0) return 0;
    return margin_a > margin_b || (margin_a == margin_b && a->goals_for > b->goals_for);
}

int is_bigger_defeat(const DATED_RECORD* a, const DATED_RECORD* b) {
    if (!a || !b) {
        QX_REPORT();
        return 0;
    }
    int margin_a = a->goals_against - a->goals_for;
    int margin_b = b->goals_against - b->goals_for;
    if (margin_a <= 0) return 0;
    return margin_a > margin_b || (margin_a == margin_b && a->goals_against > b->goals_against);
}

int is_higher_scoring_match(const DATED_RECORD* a, const DATED_RECORD* b) {
    if (!a || !b) {
        QX_REPORT();
        return 0;
    }
    int total_a = a->goals_for + a->goals_against;
    return total_a > 0 && total_a > b->goals_for + b->goals_against;
}

int8_t get_match_result_code(const DATED_RECORD* a) {
    if (!a) {
        QX_REPORT();
        return 0;
    }
    if (a->goals_for > a->goals_against) return 3;
    if (a->goals_for < a->goals_against) return -3;
    return a->goals_for != 0 ? 2 : 1;
}

int get_venue_letter(int venue, char* out, int length) {
    if (!out || length < 5) {
        QX_REPORT();
        return 0;
    }
    out[0] = 0;
    static const char* const templates[3] = {"H<%s - COMMENT - home>", "A<%s - COMMENT - away>",
                                             "N<%s - COMMENT - neutral>"};
    uint8_t v = static_cast<uint8_t>(venue);
    if (v < 1 || v > 3) {
        QX_REPORT();
        return 0;
    }
    lang_sprintf(out, static_cast<size_t>(length), templates[v - 1], "");
    return 1;
}

int match_record_to_news(const DATED_RECORD* record, NEWS_ITEM* item, uint8_t* index) {
    if (!record || !item || !index) {
        QX_REPORT();
        return 0;
    }
    put_date_arguments(item, index, record->date);
    put_argument(item, index, record->comp_id);
    put_argument(item, index, record->stage_code);
    put_argument(item, index, record->round_code);
    put_argument(item, index, static_cast<int8_t>(record->venue));
    put_argument(item, index, record->club_id);
    put_argument(item, index, record->opponent_id);
    put_argument(item, index, record->goals_for);
    put_argument(item, index, record->goals_against);
    put_argument(item, index, record->match_id);
    return 1;
}

int match_record_from_news(const NEWS_ITEM* item, uint8_t* index, DATED_RECORD* out) {
    if (!item || !index || !out) {
        QX_REPORT();
        return 0;
    }
    out->date = take_date_arguments(item, index);
    out->comp_id = take_argument(item, index);
    out->stage_code = static_cast<int16_t>(take_argument(item, index));
    out->round_code = static_cast<int16_t>(take_argument(item, index));
    out->venue = static_cast<uint8_t>(take_argument(item, index));
    out->club_id = take_argument(item, index);
    out->opponent_id = take_argument(item, index);
    out->goals_for = static_cast<int8_t>(take_argument(item, index));
    out->goals_against = static_cast<int8_t>(take_argument(item, index));
    out->match_id = take_argument(item, index);
    return 1;
}

int staff_identity_to_news(const RECORD_TALLY* identity, NEWS_ITEM* item, uint8_t* index) {
    if (!identity || !item || !index) {
        QX_REPORT();
        return 0;
    }
    put_argument(item, index, identity->first_name_id);
    put_argument(item, index, identity->second_name_id);
    put_argument(item, index, identity->common_name_id);
    put_argument(item, index, identity->staff_id);
    put_date_arguments(item, index, identity->date_of_birth);
    return 1;
}

int staff_identity_from_news(const NEWS_ITEM* item, uint8_t* index, RECORD_TALLY* out) {
    if (!item || !index || !out) {
        QX_REPORT();
        return 0;
    }
    out->first_name_id = take_argument(item, index);
    out->second_name_id = take_argument(item, index);
    out->common_name_id = take_argument(item, index);
    out->staff_id = take_argument(item, index);
    out->date_of_birth = take_date_arguments(item, index);
    return 1;
}

int store_dated_record_in_news(const RECORD_SPAN* span, NEWS_ITEM* item, uint8_t* index) {
    if (!span || !item || !index) {
        QX_REPORT();
        return 0;
    }
    put_argument(item, index, span->value);
    put_date_arguments(item, index, span->first);
    put_date_arguments(item, index, span->last);
    return 1;
}

int load_dated_record_from_news(const NEWS_ITEM* item, uint8_t* index, RECORD_SPAN* out) {
    if (!item || !index || !out) {
        QX_REPORT();
        return 0;
    }
    out->value = take_argument(item, index);
    out->first = take_date_arguments(item, index);
    out->last = take_date_arguments(item, index);
    return 1;
}

int format_duration(int days, char* out, int length, int rough) {
    if (!out || length < 12) {
        QX_REPORT();
        return 0;
    }
    out[0] = 0;
    const size_t size = static_cast<size_t>(length);
    if (days <= 0) return 1;
    if (rough) {
        if (days == 1)
            lang_sprintf(out, size, "one day");
        else if (days <= 5)
            lang_sprintf(out, size, "a few days");
        else if (days <= 8)
            lang_sprintf(out, size, "about a week");
        else if (days <= 13)
            lang_sprintf(out, size, "about ten days");
        else if (days <= 27)
            lang_sprintf(out, size, "about <%d - number> weeks", days / 7);
        else if (days <= 39)
            lang_sprintf(out, size, "about a month");
        else if (days <= 364)
            lang_sprintf(out, size, "about <%d - number> months", days / 30 + 1);
        else if (days <= 449)
            lang_sprintf(out, size, "about a year");
        else if (days <= 629)
            lang_sprintf(out, size, "about 18 months");
        else if (days <= 909)
            lang_sprintf(out, size, "about 2 years");
        else
            lang_sprintf(out, size, "about <%d - number> years", days / 365);
        return 1;
    }
    if (days == 1)
        lang_sprintf(out, size, "1 day");
    else if (days <= 13)
        lang_sprintf(out, size, "<%d - number> days", days);
    else if (days <= 42)
        lang_sprintf(out, size, "<%d - number> weeks", days / 7);
    else {
        int months = (days - 15) / 30 + 1;
        if (months == 1)
            lang_sprintf(out, size, "1 month");
        else
            lang_sprintf(out, size, "<%d - number> months", months);
    }
    return 1;
}
