#pragma once
// The Portuguese Premier Division (POR_PRM): eighteen clubs, August to May,
// three relegated. The head of the Portuguese chain: its change-over keeps
// the B teams below their senior clubs, exchanges clubs with the Second
// Division and the Second Division's with the Second Division B's three
// zones (or, when that level is not run, with the clubs of the zone records
// directly), refills the third level from the pools below it, regroups it
// by latitude and restarts the divisions below.
#include "league.h"

#include <vector>

struct qx3_club;

// A table row's fates of the Portuguese leagues beyond the framework's.
constexpr int8_t FATE_BARRED_FROM_PROMOTION = -4;        // 252
constexpr int8_t FATE_RELEGATED_WITH_SENIOR_CLUB = -5;  // 251

class POR_PRM : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 18;

    POR_PRM(int16_t season_year, qx3_club_comp* record);
    ~POR_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // The first eighteen clubs of the division, the prize fund and the
    // television money; 1 when all were found.
    int32_t select_clubs();
    // Keeps B teams out of their senior club's division, on the final
    // tables before any exchange.
    void apply_b_team_rules();
    // The Second Division's relegated clubs go to the North zone record and
    // as many of the best-reputed zone clubs come up (the third level not
    // run). Never more go down than come up.
    void exchange_with_unrun_second_division_b();
    // The third level's relegated clubs go to the Third Division and as many
    // pool clubs come up; nobody moves when the pool is short.
    void promote_from_third_division();
    // Every third-level club into a zone by the latitude of its city: the
    // twenty southernmost South, the next nineteen Central, the rest North.
    void regroup_second_division_b();

    // Whether the third level is played (its competition exists).
    static bool second_division_b_run();
    // The thirty-four rounds of the season of the year.
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
    // Orders clubs by their cities' latitude, south first; clubs without a
    // city last; club id settles the rest (a strict order).
    static void sort_by_latitude(std::vector<qx3_club*>& clubs);
};

namespace portugal {
// The running Second Division B, or null when it is not run.
LEAGUE* second_division_b();
// The table of zone z (0 North, 1 Central, 2 South) of the running Second
// Division B, or null.
LEAGUE* zone_table(int32_t z);
// The zone (0 North, 1 Central, 2 South) of a zone record, or -1.
int32_t zone_of_record(const qx3_club_comp* record);
// The zone record of zone z, or null.
qx3_club_comp* zone_record(int32_t z);
// The B team of a senior club (null when the club has none).
qx3_club* b_team_of(const qx3_club* club);
// The senior club of a B team (null when the club is none).
qx3_club* senior_club_of(const qx3_club* club);
}  // namespace portugal
