#pragma once
// The routines every national league class shares: its construction for a
// new or a loaded game, the choice of its clubs, its prize money, the new
// season's common steps, the calendar setters with the weekday rule, and
// the rules that keep a nation's season sound:
// - two matchdays of one table on one date: the later moves to the next date
//   of its weekday without a matchday;
// - a pool exchange never shrinks a division: as many go down as come up;
// - a stage short of clubs is not made, and `last_stage_index` counts only
//   stages made;
// - a missing named record is reported and its step skipped;
// - club lists are shuffled by a typed swap with shuffle_int_array's draws.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <functional>
#include <vector>

struct qx3_club;
struct qx3_club_comp;

namespace nation_frame {

// The weekdays and months of the calendar tables (0-based, Monday and
// January first), for `using namespace nation_frame::calendar_names`.
namespace calendar_names {
enum : int8_t { MON, TUE, WED, THU, FRI, SAT, SUN };
enum : int8_t { JAN, FEB, MAR, APR, MAY, JUN, JUL, AUG, SEP, OCT, NOV, DEC };
}  // namespace calendar_names

// A television pick of a matchday: weekday (0 Monday to 6 Sunday), time
// slot and broadcast kind; kind -1 marks no pick.
struct PICK {
    int8_t weekday = -1;
    int8_t slot = -1;
    int8_t kind = -1;
};

// One matchday: the day and month (0 January) moved to the nearest weekday
// (-1 not moved), the year offset, the time slot and up to two picks.
struct MATCHDAY {
    int8_t day;
    int8_t month;
    int8_t year_offset;
    int8_t weekday;
    uint8_t slot;
    PICK first{};
    PICK second{};
};

// Fills entry `index` of the schedule: its date by the weekday rule, its
// slot, venue rule 0 and its picks ended by the terminating item.
void set_matchday(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t index, const MATCHDAY& m,
                  int16_t season_year);

// The later of two matchdays on one date moves on by weeks to the first
// date of its weekday that holds no matchday. Returns the moves made.
int32_t separate_clashing_matchdays(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t season_year);

// Where two weekly matchdays of one table fall on one date, the later is
// played in the evening of the fourth day after it (the Wednesday after a
// Saturday), without picks, when that day holds no matchday; otherwise the
// weekly rule above applies. Keeps a calendar's order and its last date.
// Returns the moves made.
int32_t move_clashing_matchdays_midweek(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t season_year);

// The schedule as the calendar table get_schedule hands out.
void schedule_to_table(const std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t code, COMP_SCHEDULE& out);
std::vector<LEAGUE_SCHEDULE_ENTRY> schedule_from_table(const COMP_SCHEDULE& table);

// The league's calendar for the whole competition into its schedule, count
// and stage code; false (reported) when the class gives none.
bool fetch_league_calendar(LEAGUE& league, const char* source, int line);

// The record of a well-known index, or null (reported with the source and
// line when `report`).
qx3_club_comp* record_at(int32_t index);
// The running league of a well-known record index, or null.
LEAGUE* running_league(int32_t index);

// The first `teams` clubs, in club-table order, whose division is the
// league's record, into a new table; the prize fund k x (1 + ... + teams)
// and prize mode 1 (a negative k leaves both as they are). The matches a
// club plays are computed from the format unless given. 0 when fewer clubs
// are found (the caller reports).
int32_t select_league_clubs(LEAGUE& league, int16_t teams, int32_t share, int16_t matches_per_club = -1);

// The television money of the current calendar year: before 2000 the
// first amount, from 2000 the second.
int32_t tv_money_of_year(int32_t before_2000, int32_t from_2000);

// The set-up steps of a new season after setup_season has run: the clubs,
// the round robin, the sort, the statistics (made once) and the ranking.
// The first failing step is reported with the source and its line and the
// rest skipped; false then.
bool set_up_league_season(LEAGUE& league, const std::function<int32_t()>& select_clubs, const char* source,
                          int line);

// The league constructor's common body: the record, season year, ruling
// body; the saved state when the working file is there; else the stage
// count, the new game's own work (`on_new_game`, when given), setup_season
// and the set-up steps. Says which of the three came about.
enum CONSTRUCTED : uint8_t { CONSTRUCT_FAILED = 0, CONSTRUCT_NEW = 1, CONSTRUCT_LOADED = 2 };
CONSTRUCTED construct_league(LEAGUE& league, int16_t season_year, qx3_club_comp* record, uint8_t ruling_body,
                             int32_t stage_count, const std::function<int32_t()>& select_clubs, const char* source,
                             const std::function<void()>& on_new_game = {});

// The start of a new season shared by every league: the season's record
// word cleared (step 1) is the caller's; this frees the table and calendar,
// ends the statistics' season, deletes the stages made, moves the season
// year on and sets the new season up. False when a step failed.
bool restart_league(LEAGUE& league, const std::function<int32_t()>& select_clubs, const char* source);

// The new season of a division below the top of its chain: the season's
// record word cleared, restart_league, then the managers told and the
// officials renewed.
void restart_lower_division(LEAGUE& league, const std::function<int32_t()>& select_clubs, const char* source);

// A league's daily step that holds the season's record back while stages
// are still to be made (the base records it as soon as the stages made so
// far are over): the record is written once the last stage is over.
bool process_day_keeping_record(LEAGUE& league, const DATE* today, int8_t end_of_day);

// Deletes the stages made (0 to last_stage_index) and keeps an empty array
// of the planned size.
void drop_stages(LEAGUE& league);

// How many clubs a pool exchange moves each way: never more than the pool
// offers, so the division keeps its size.
int32_t pool_exchange_count(int32_t wanted, int32_t pool_size, int32_t going_down);

// Reorders the clubs with shuffle_int_array's draws applied to their
// positions (a typed swap of the club pointers).
void shuffle_clubs(std::vector<qx3_club*>& clubs);

}  // namespace nation_frame

namespace nation_frame {

// The season rules most leagues set in setup_season, in its order: rounds,
// points, clash level and scope, tie-breaks, the four place counts, the
// links to the leagues above and below (well-known indexes, -1 none), the
// flags and the substitutes.
struct LEAGUE_RULES {
    int16_t rounds = 2;
    uint8_t win_points = 3;
    uint8_t draw_points = 1;
    uint8_t tie_breaks[3] = {1, 2, 3};  // goal difference, goals scored, wins
    uint8_t places[4] = {};             // promotion, promotion play-off, relegation play-off, relegation
    int32_t upper = -1;
    int32_t lower = -1;
    uint8_t flags = 2;
    uint8_t substitutes_named = 5;
    uint8_t substitutes_used = 3;
};
void apply_league_rules(LEAGUE& league, const LEAGUE_RULES& rules);

}  // namespace nation_frame

// The routines every national cup class shares.
namespace nation_frame {

// One round of a cup's calendar as its table gives it: the draw and the
// match date (day, month 0-11, year offset, weekday of the weekday rule),
// the match's time slot and venue rule, and the descriptor's other fields.
struct CUP_ROUND_ROW {
    int8_t draw_day, draw_month, draw_year_offset, draw_weekday;
    int8_t match_day, match_month, match_year_offset, match_weekday;
    uint8_t slot;
    int32_t venue;
    int16_t code;
    uint16_t pairing;
    uint16_t rules[3];  // first match, second leg or first replay, second replay
    uint8_t clash;
    int16_t teams, ties, entrants, first_entrant;
    int8_t replays, legs;
    uint8_t days_to_next;
    int32_t appearance_money, winner_money, loser_money;
};
// The descriptors of the rows for the season; the round numbers run 0, 1 ...
std::vector<CUP_ROUND> cup_rounds(const CUP_ROUND_ROW* rows, size_t count, int16_t season_year);

// The cup's calendar for the whole competition into its round table, count
// and stage code; false (reported with the line) when the class gives none.
bool fetch_cup_calendar(CUP& cup, const char* source, int line);

// The cup constructor's common fields: the record, season year, ruling
// body, top level, no stages, clubs, not finished; then the saved state
// when the working file is there (true: loaded, nothing more to do).
bool construct_cup(CUP& cup, int16_t season_year, qx3_club_comp* record, uint8_t ruling_body);

// The cup's statistics, made once; false (reported) when none can be made.
bool make_cup_stats(CUP& cup, const char* source, int line);

// Frees the season's entries, round descriptors and ties.
void free_cup_season(CUP& cup);

// A cup whose club choice came up short stays dormant for the season: no
// entries, no draw, counted as finished with nothing to record, so that the
// next change-over starts it again.
void leave_cup_dormant(CUP& cup);

// The set-up of a cup's season: the club choice (a negative result stops
// with the report; 0 leaves the cup dormant), setup_season, the tie tree and
// the ranking. `select_first` false: setup_season comes before the choice.
// False when a step failed (reported with the source and its line).
bool set_up_cup_season(CUP& cup, const std::function<int32_t()>& select_clubs, const char* source, int line,
                       bool select_first = true);

// The start of a new season shared by the national cups: the season's
// record word cleared, the season freed, the statistics' season ended, the
// season year moved on, the rounds back to the first, then the set-up.
bool restart_cup(CUP& cup, const std::function<int32_t()>& select_clubs, const char* source,
                 bool select_first = true);

// The new season of a cup that sleeps until it chooses its clubs: the
// season's record word cleared, the season freed, the statistics' season
// ended, the season year moved on, dormant, a table of last season's size
// without clubs, setup_season and the tie tree. False when a step failed
// (reported).
bool restart_dormant_cup(CUP& cup, const char* source);

// A dormant cup wakes: the season freed, active, the club choice,
// setup_season, then the tie tree and the ranking (too few clubs: dormant
// for the season). False when a step failed (reported): the day's work
// then stops.
bool wake_cup(CUP& cup, const std::function<int32_t()>& select_clubs, const char* source);

// The ordinary clubs (without the national sides) whose division is the
// record, in club-table order.
std::vector<qx3_club*> division_clubs(const qx3_club_comp* division);
// Whether a club plays in the division of a record index (false for none).
bool in_division(const qx3_club* club, int32_t index);
// Orders the clubs by their stadium cities' latitude, south first; clubs
// without a city compare equal to every other (a stable insertion sort, as
// that order need not be transitive).
void sort_south_first(std::vector<qx3_club*>& clubs);

}  // namespace nation_frame
