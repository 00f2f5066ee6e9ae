#pragma once
// What Brazil's ten leagues and its cup share: the calendars of the national
// divisions, their play-offs and the state leagues, the standing values the
// tables pass on, the play-off's reordering of a division's table, and the
// well-known records of the state leagues and their lower divisions.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

namespace brazil {

// The national divisions' 21 rounds from late July to early November; the
// first division's carry its television picks.
std::vector<LEAGUE_SCHEDULE_ENTRY> national_calendar(int16_t season_year, bool televised);
// The knock-out for the title (first division) or promotion (the others):
// quarter-finals, semi-finals and final, each a series of up to three
// matches; `prize` is paid for each tie won.
std::vector<CUP_ROUND> national_play_off_rounds(int16_t season_year, int32_t prize);
// The first division's second knock-out, for a place in the Libertadores.
std::vector<CUP_ROUND> libertadores_play_off_rounds(int16_t season_year);
// A state league's 22 rounds from 18 January to 31 May.
std::vector<LEAGUE_SCHEDULE_ENTRY> state_calendar(int16_t season_year);
// A state league's semi-finals and final in June.
std::vector<CUP_ROUND> state_play_off_rounds(int16_t season_year);
// The cup's five rounds from January to May.
std::vector<CUP_ROUND> cup_rounds(int16_t season_year);

// The standing values of the national divisions' tables (stage -1: the
// first eight shown as 1 to 7, a second value below 9 as 1, a third below 9
// as 7) and of the state leagues (below 5: 1 and 3); other stages as given.
void national_zones(int32_t stage_index, uint8_t& expected, uint8_t& best, uint8_t& worst);
void state_zones(int32_t stage_index, uint8_t& expected, uint8_t& best, uint8_t& worst);

// A play-off tie's winner takes the better of the two rows its tie was
// played from; the round's rows n/2 to n-1 (n = 2^(3 - round index)) are
// then ordered by league position and rows 0 to n-1 numbered by their index.
void reorder_play_off_rows(LEAGUE& league, const qx3_club* winner, const qx3_club* loser, int32_t round_index);

// The club a cup stage entered the tie against `club` in the fixture, or
// null.
qx3_club* tie_opponent(const FIXTURE* fixture, const qx3_club* club);

// The six state leagues in the order North, Northeast, Central, South,
// Sao Paulo, Rio, and their lower divisions in the same order.
enum STATE : uint8_t { NORTH, NORTHEAST, CENTRAL, SOUTH, SAO_PAULO, RIO, STATES };
int32_t state_league_index(int32_t state);
int32_t lower_division_index(int32_t state);
// The state whose league or lower division the record is, or -1.
int32_t state_of_league(const qx3_club_comp* record);
int32_t state_of_lower_division(const qx3_club_comp* record);

// The season of Brazil's competitions for a game that starts on `start`:
// the year four weeks on, or the next year when that date falls in June or
// later, as the national divisions' first round would already be past.
int16_t season_year_for_start(const DATE& start);

}  // namespace brazil
