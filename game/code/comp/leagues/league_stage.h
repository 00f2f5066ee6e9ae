#pragma once
// A league stage inside a competition (a group of a continental cup, a later
// stage of a national league), and a temporary table of chosen clubs built
// from fixtures already played.
#include "league.h"

#include <cstdio>
#include <vector>

class LEAGUE_STAGE : public LEAGUE {
public:
    LEAGUE_STAGE(COMP* parent, int16_t teams, qx3_club** clubs, int16_t rounds, qx3_club_comp* record,
                 const LEAGUE_SCHEDULE_ENTRY* schedule, int16_t schedule_count, uint8_t win_points,
                 uint8_t draw_points, uint8_t fixture_tag, const uint8_t tie_break_rules[4],
                 const uint8_t zone_counts[4], int16_t season_year, int8_t stage_index, int16_t stage_code,
                 uint8_t importance, uint8_t team_kind, uint16_t result_rules, uint16_t league_flags,
                 int16_t matches_per_club, int32_t prize_base, uint8_t prize_mode);
    // An empty stage of teams rows and schedule_count match days (one of
    // today when the count is 0 or less), to be read with load.
    static LEAGUE_STAGE* construct_for_load(int16_t teams, int16_t schedule_count);
    // The league stage block; false when the file ended or held a count or
    // id beyond its tables.
    bool save(std::FILE* file);
    bool load(std::FILE* file);

private:
    LEAGUE_STAGE() = default;
    void one_day_schedule();
};

class SUB_LEAGUE : public LEAGUE {
public:
    SUB_LEAGUE(int16_t count, const int32_t* club_ids, int32_t round_from, int32_t round_to, const DATE* from_date,
               const DATE* to_date, int32_t competition_id, uint8_t win_points, uint8_t draw_points,
               const uint8_t tie_break_rules[4], int32_t wanted_count, const std::vector<FIXTURE>* fixtures);
    int32_t enter_fixtures(int32_t round_from, int32_t round_to, const DATE* from_date, const DATE* to_date,
                           int32_t competition_id, int32_t wanted_count, const std::vector<FIXTURE>* fixtures);
};
