#pragma once
// The Italian Serie C groups: C1/A and C1/B (ITA_SER_C1A, ITA_SER_C1B) and,
// when the lower divisions are run, C2/A, C2/B and C2/C (ITA_SER_C2A ...).
// Each is an eighteen-club double round robin followed by two knock-out
// stages: a promotion play-off of the clubs placed 2nd to 5th (stage 0) and
// a relegation play-out of the clubs placed 14th to 17th (stage 1). The
// champion and the play-off winner go up, the 18th and the two play-out
// losers go down; the C1 champions fill the Serie C1 Super Cup, and the C1
// groups rewrite their clubs' final positions from the play-off. Serie A
// moves the clubs and restarts the groups.
#include "league.h"

#include <cstdint>

class CUP_STAGE;

namespace italy {

struct SERIE_C_VALUES {
    const char* source;
    const int32_t* division;  // well-known index of the group's record
    const int32_t* upper;
    const int32_t* lower;     // null: none
    bool lower_needs_c2;      // the link below exists only when C2 is run
    bool second_calendar;     // C2/B plays the other Sundays
    uint16_t play_out_rules;  // first-leg rules of the play-out
    bool serie_c1;            // champion to the super cup, final positions rewritten
};

}  // namespace italy

class ITA_SERIE_C : public LEAGUE {
public:
    ITA_SERIE_C(const italy::SERIE_C_VALUES& values, int16_t season_year, qx3_club_comp* record);
    ~ITA_SERIE_C() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    void store_final_positions() override;

    int32_t select_clubs();
    // The stage of the index when it was made, else null.
    CUP_STAGE* knockout(int32_t index) const;
    // Whether the C2 groups are played (the Italian league-selection bit).
    bool serie_c2_played() const;

    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year, bool second);

    const italy::SERIE_C_VALUES& values_;

private:
    // A knock-out of four clubs at the table's places (1-based) with the
    // seeds place - 1; null when it cannot be made (reported).
    CUP_STAGE* make_knockout(int32_t stage, const int places[4], int line);
    // The group's champion into the first free entry of the C1 Super Cup.
    void enter_super_cup();
};

class ITA_SER_C1A : public ITA_SERIE_C {
public:
    ITA_SER_C1A(int16_t season_year, qx3_club_comp* record);
};
class ITA_SER_C1B : public ITA_SERIE_C {
public:
    ITA_SER_C1B(int16_t season_year, qx3_club_comp* record);
};
class ITA_SER_C2A : public ITA_SERIE_C {
public:
    ITA_SER_C2A(int16_t season_year, qx3_club_comp* record);
};
class ITA_SER_C2B : public ITA_SERIE_C {
public:
    ITA_SER_C2B(int16_t season_year, qx3_club_comp* record);
};
class ITA_SER_C2C : public ITA_SERIE_C {
public:
    ITA_SER_C2C(int16_t season_year, qx3_club_comp* record);
};
