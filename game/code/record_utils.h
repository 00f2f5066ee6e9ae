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
