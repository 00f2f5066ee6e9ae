#pragma once
// One match of the game: the 79-byte fixture record. In memory the four
// record links are typed pointers; in the year files they are written as 0
// and rebuilt from the ids when a file is read.
#include "Date.h"

#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct qx3_stadium;

constexpr int FIXTURE_BYTES = 79;

// Priority classes (`type`): a higher type wins a clash.
constexpr int8_t FIXTURE_RESERVE_OR_FRIENDLY = 1;
constexpr int8_t FIXTURE_LEAGUE = 2;
constexpr int8_t FIXTURE_CUP_GROUP = 4;
constexpr int8_t FIXTURE_SOUTH_AMERICAN_CLUB = 7;
constexpr int8_t FIXTURE_NATIONAL_FRIENDLY = 9;
constexpr int8_t FIXTURE_NATIONS_TOURNAMENT = 10;
constexpr int8_t FIXTURE_WORLD_CLUB = 23;

constexpr uint16_t FIXTURE_DATE_FIXED = 0x800;
constexpr uint8_t GOALS_NOT_PLAYED = 255;

struct FIXTURE {
    int32_t comp_id = -1;
    int32_t stadium_id = -1;
    int32_t aux_id = -1;
    int32_t home_id = -1;
    int32_t away_id = -1;
    qx3_club_comp* comp = nullptr;
    qx3_stadium* stadium = nullptr;
    qx3_club* home = nullptr;
    qx3_club* away = nullptr;
    uint16_t deadline_year = 0;
    uint16_t deadline_day = 0;
    uint16_t year = 0;
    uint16_t day = 0;
    int16_t season_year = 0;
    int16_t slot_entry = -1;
    int16_t round_code = 0;
    int16_t stage_code = 0;
    int16_t round_index = 0;
    int16_t comp_value_1 = 0;
    int16_t comp_value_2 = 0;
    int8_t type = 0;
    int8_t extra_marker = -1;
    uint8_t neutral_venue = 0;
    uint8_t home_outcome = 0;
    uint8_t away_outcome = 0;
    uint8_t time_slot = 0;
    uint8_t home_first_team = 1;
    uint8_t away_first_team = 1;
    int8_t stage_index = -1;
    uint8_t home_goals = GOALS_NOT_PLAYED;
    uint8_t away_goals = GOALS_NOT_PLAYED;
    uint8_t result_extra[2] = {255, 255};
    uint8_t home_goals_aet = 255;
    uint8_t away_goals_aet = 255;
    uint8_t home_shootout = 255;
    uint8_t away_shootout = 255;
    uint8_t home_first_leg_goals = 255;
    uint8_t away_first_leg_goals = 255;
    uint16_t bits = 0;

    DATE get_date() const { return DATE::from_day_of_year(static_cast<int16_t>(day), year); }
    void set_date(const DATE& d) {
        day = static_cast<uint16_t>(d.day);
        year = d.year;
    }
    bool is_played() const { return home_goals != GOALS_NOT_PLAYED; }
};

// The record's bytes (the link fields written as 0).
void encode_fixture(const FIXTURE& f, uint8_t* bytes);
// The fields from the bytes; the links are left null for the reader to set.
void decode_fixture(const uint8_t* bytes, FIXTURE& f);
// Equal as stored records: every field of the 79 bytes.
bool fixtures_equal(const FIXTURE& a, const FIXTURE& b);
// Sets the four links from the ids (a stadium id out of the table: none).
void link_fixture(FIXTURE& f);
