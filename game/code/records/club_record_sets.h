#pragma once
// The club records' stored shapes: one team's 32 records (CLUB_RECORD_SET,
// 907 bytes), a season's set with its year (909 bytes, the node of "club
// records history.tmp"), the per-team state (106 bytes) and a pending
// notice (6 bytes), each with its explicit little-endian codec.
#include "Date.h"
#include "record_utils.h"

#include <cstddef>
#include <cstdint>

constexpr int CLUB_RECORD_TYPES = 32;
constexpr size_t CLUB_RECORD_SET_SIZE = 907;
constexpr size_t SEASON_RECORD_SET_SIZE = 909;
constexpr size_t CLUB_RECORD_STATE_SIZE = 106;
constexpr size_t RECORD_NOTICE_SIZE = 6;

// Types 1 and 2: a final position (0 first) in a league.
struct LEAGUE_POSITION_RECORD {
    uint8_t position = 0;
    int32_t comp_id = -1;
    int16_t year = 0;
};
// Types 3-5: an attendance or gate receipts and the match.
struct GATE_RECORD {
    int32_t value = -1;
    DATED_RECORD match;
};
// Types 6, 30, 31: a season's figure.
struct SEASON_TOTAL_RECORD {
    int32_t value = -1;
    int16_t year = 0;
};
// Types 16, 17, 19, 21: a player's season count.
struct PLAYER_COUNT_RECORD {
    int8_t value = -1;
    RECORD_TALLY player;
    int16_t year = 0;
};
// Type 18: goals in one match.
struct MATCH_GOALS_RECORD {
    int8_t value = -1;
    RECORD_TALLY player;
    DATED_RECORD match;
};
// Type 20: the season's best average rating.
struct RATING_RECORD {
    float rating = -1.0f;
    RECORD_TALLY player;
    uint8_t appearances = 0;
    int16_t year = 0;
};
// Type 22: cards.
struct DISCIPLINE_RECORD {
    int8_t yellow = -1;
    int8_t red = 0;
    RECORD_TALLY player;
    int16_t year = 0;
};
// Types 23, 24, 27: a career total.
struct CAREER_RECORD {
    int16_t value = -1;
    RECORD_TALLY player;
};
// Types 25, 26: a player's age at a match (empty while the match's
// competition is -1).
struct AGE_RECORD {
    DATE birth;
    RECORD_TALLY player;
    DATED_RECORD match;
};
// Types 28, 29: one transfer.
struct FEE_RECORD {
    int32_t fee = -1;
    RECORD_TALLY player;
    int32_t other_club = -1;
    DATE date;
    uint8_t part_exchange = 0;
};
// Type 32: the supporters' player (empty while his staff id is -1).
struct FANS_PLAYER_RECORD {
    RECORD_TALLY player;
    int16_t year = 0;
};

struct CLUB_RECORD_SET {
    LEAGUE_POSITION_RECORD highest_position, lowest_position;  // 1, 2
    GATE_RECORD highest_attendance, highest_receipts, lowest_attendance;  // 3, 4, 5
    SEASON_TOTAL_RECORD average_attendance;  // 6
    DATED_RECORD biggest_win, biggest_league_win, biggest_defeat, highest_scoring, highest_scoring_league;  // 7-11
    RECORD_SPAN won_run, lost_run, unbeaten_run, winless_run;  // 12-15
    PLAYER_COUNT_RECORD top_scorer, top_league_scorer;  // 16, 17
    MATCH_GOALS_RECORD goals_in_match;  // 18
    PLAYER_COUNT_RECORD assists;  // 19
    RATING_RECORD average_rating;  // 20
    PLAYER_COUNT_RECORD man_of_match;  // 21
    DISCIPLINE_RECORD discipline;  // 22
    CAREER_RECORD league_apps, league_goals;  // 23, 24
    AGE_RECORD youngest, oldest;  // 25, 26
    CAREER_RECORD caps;  // 27
    FEE_RECORD fee_paid, fee_received;  // 28, 29
    SEASON_TOTAL_RECORD spending, income;  // 30, 31
    FANS_PLAYER_RECORD fans_player;  // 32

    void encode(uint8_t* out) const;
    static CLUB_RECORD_SET decode(const uint8_t* in);
};

// Marks all 32 records absent: 1, or 0 with the error box for a null set.
int reset_club_record_set(CLUB_RECORD_SET* set);

struct SEASON_RECORD_SET {
    int16_t year = 0;
    CLUB_RECORD_SET set;

    void encode(uint8_t* out) const;
    static SEASON_RECORD_SET decode(const uint8_t* in);
};

struct CLUB_RECORD_STATE {
    int32_t all_time = -1;  // index in the all-time array
    int32_t season = -1;    // index in the season array
    int32_t history_first = -1, history_last = -1;
    int8_t matches = 0;       // this season
    int8_t home_matches = 0;  // this season
    int16_t home_matches_ever = 0;
    int32_t home_attendance = 0;  // this season
    RECORD_SPAN won_run, lost_run, unbeaten_run, winless_run;
    int16_t seasons_closed = 0;

    void encode(uint8_t* out) const;
    static CLUB_RECORD_STATE decode(const uint8_t* in);
};

struct RECORD_NOTICE {
    int32_t club_id = -1;
    uint8_t type = 0;
    uint8_t selector = 0;  // 2 the season set, else the all-time set
};
