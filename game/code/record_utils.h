#pragma once
// Compact records built from the game's records.
#include "Date.h"

#include <cstddef>
#include <cstdint>

struct qx3_club;
struct FIXTURE;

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

// Writes the adjective of region code 1-14 for grammar code -1 or 1-35.
// Not built yet: the region adjectives are empty texts.
void get_region_adjective(int region, char* destination, size_t destination_size, int code);

struct qx3_staff;

// A run of results, or a record run: count (-1 empty), first and last match
// (20 bytes where it is stored).
struct RECORD_SPAN {
    int32_t count = 0;
    DATE first;
    DATE last;
};
constexpr size_t RECORD_SPAN_SIZE = 20;
void encode_record_span(const RECORD_SPAN& r, uint8_t* out);
void decode_record_span(const uint8_t* in, RECORD_SPAN& r);

// Who a person was, kept beyond his retirement (24 bytes where it is
// stored): the three name ids (-1 none), the staff id and the birth date.
struct RECORD_TALLY {
    int32_t first_name = -1;
    int32_t second_name = -1;
    int32_t common_name = -1;
    int32_t staff_id = -1;
    DATE birth;
};
constexpr size_t RECORD_TALLY_SIZE = 24;
void encode_record_tally(const RECORD_TALLY& r, uint8_t* out);
void decode_record_tally(const uint8_t* in, RECORD_TALLY& r);
// The identity of a staff record; 0 for a null record (reported).
int fill_staff_identity(const qx3_staff* staff, RECORD_TALLY& out);

// The winner's view of a match against the record's: a wider margin, or an
// equal margin with more goals scored.
bool is_bigger_win(const DATED_RECORD& candidate, const DATED_RECORD& record);
// More goals in the match than the record's.
bool is_higher_scoring_match(const DATED_RECORD& candidate, const DATED_RECORD& record);
