#pragma once
// Compact records built from the game's records.
#include "Date.h"

#include <cstddef>
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct FIXTURE;
struct NEWS_ITEM;

// One team's view of one played match (31 bytes where it is stored).
struct DATED_RECORD {
    DATE date;
    int32_t comp_id = -1;  // -1 marks an empty record
    int16_t stage_code = 0;
    int16_t round_code = 0;
    uint8_t venue = 0;  // 1 home, 2 away, 3 neutral
    int32_t club_id = -1;
    int32_t opponent_id = -1;
    int8_t goals_for = 0;
    int8_t goals_against = 0;
    int32_t match_id = -1;
};
constexpr size_t DATED_RECORD_SIZE = 31;
void encode_dated_record(const DATED_RECORD& r, uint8_t* out);
void decode_dated_record(const uint8_t* in, DATED_RECORD& r);

// The club's record of a fixture: the score after extra time when there was
// extra time, else after normal time. 1, or 0 for a null argument (reported).
int fill_match_record(const FIXTURE* fixture, const qx3_club* club, DATED_RECORD& out);

// A person's identity that outlives the reuse of his staff record: the ids of
// his name records (-1 none), his staff id and his date of birth (24 bytes
// where it is stored).
struct RECORD_TALLY {
    int32_t first_name_id = -1;
    int32_t second_name_id = -1;
    int32_t common_name_id = -1;
    int32_t staff_id = -1;
    DATE date_of_birth;
};
constexpr size_t RECORD_TALLY_SIZE = 24;
void encode_record_tally(const RECORD_TALLY& r, uint8_t* out);
void decode_record_tally(const uint8_t* in, RECORD_TALLY& r);

// A count (such as games won in a row) with the first and last date of its
// run (20 bytes where it is stored).
struct RECORD_SPAN {
    int32_t value = 0;
    DATE first;
    DATE last;
};
constexpr size_t RECORD_SPAN_SIZE = 20;
void encode_record_span(const RECORD_SPAN& r, uint8_t* out);
void decode_record_span(const uint8_t* in, RECORD_SPAN& r);

// Each of the following reports a null pointer (and a too short length or a
// bad venue) in the error box and then returns 0.

int fill_staff_identity(const qx3_staff* staff, RECORD_TALLY* out);

// Whether the new match a beats the stored match b. Goals are signed bytes.
// A win by a wider margin, or by the same margin with more goals scored.
int is_bigger_win(const DATED_RECORD* a, const DATED_RECORD* b);
// A defeat by a wider margin, or by the same margin with more goals conceded.
int is_bigger_defeat(const DATED_RECORD* a, const DATED_RECORD* b);
// More goals in all than b.
int is_higher_scoring_match(const DATED_RECORD* a, const DATED_RECORD* b);
// 3 a win, 2 a draw with goals, 1 a goalless draw, -3 a defeat.
int8_t get_match_result_code(const DATED_RECORD* a);

// The translated one-letter sign of venue 1-3 (the low byte of the
// argument): "H", "A" or "N" in English. Length at least 5; the text is cut
// to the length.
int get_venue_letter(int venue, char* out, int length);

// The packers write a record into consecutive news arguments from *index on
// and advance *index by one for each argument written; an argument beyond 49
// is refused by the item, and the packer carries on. A date takes two
// arguments: its day of the year and its year.
// Date, competition, stage, round, venue, club, opponent, goals for, goals
// against, stored match (11 arguments).
int match_record_to_news(const DATED_RECORD* record, NEWS_ITEM* item, uint8_t* index);
int match_record_from_news(const NEWS_ITEM* item, uint8_t* index, DATED_RECORD* out);
// First-, second- and common-name ids, staff id, birth day, birth year (6).
int staff_identity_to_news(const RECORD_TALLY* identity, NEWS_ITEM* item, uint8_t* index);
int staff_identity_from_news(const NEWS_ITEM* item, uint8_t* index, RECORD_TALLY* out);
// Value, first day, first year, last day, last year (5).
int store_dated_record_in_news(const RECORD_SPAN* span, NEWS_ITEM* item, uint8_t* index);
int load_dated_record_from_news(const NEWS_ITEM* item, uint8_t* index, RECORD_SPAN* out);

// A number of days as translated text, roughly ("about a week") or exactly
// ("7 days"); empty for 0 days or fewer. Length at least 12; the text is cut
// to the length.
int format_duration(int days, char* out, int length, int rough);
