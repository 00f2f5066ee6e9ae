#pragma once
// The fixture record: one match of the game as the fixture manager keeps it
// (79 bytes in its files). In memory the four record links are pointers.
//
// Not yet built: the fixture manager itself (the calendar of fixtures, its
// files and queries). Only the record is declared here so that the match
// code can read and fill it.
#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct qx3_stadium;

constexpr uint8_t FIXTURE_NOT_PLAYED = 255;

struct FIXTURE {
    int32_t comp_id = -1;
    int32_t stadium_id = -1;
    int32_t aux_id = -1;  // stored match statistics of the played fixture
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
    uint8_t home_goals = FIXTURE_NOT_PLAYED;
    uint8_t away_goals = FIXTURE_NOT_PLAYED;
    uint8_t result_extra[2] = {FIXTURE_NOT_PLAYED, FIXTURE_NOT_PLAYED};
    uint8_t home_goals_aet = FIXTURE_NOT_PLAYED;
    uint8_t away_goals_aet = FIXTURE_NOT_PLAYED;
    uint8_t home_shootout = FIXTURE_NOT_PLAYED;
    uint8_t away_shootout = FIXTURE_NOT_PLAYED;
    uint8_t home_first_leg_goals = FIXTURE_NOT_PLAYED;
    uint8_t away_first_leg_goals = FIXTURE_NOT_PLAYED;
    uint16_t bits = 0;
};
