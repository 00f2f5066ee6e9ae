#pragma once
// The Swedish Cup (SWE_CUP): 244 Swedish clubs from the lower division up,
// sorted south to north into eight regional groups of 30 or 31, each a
// two-round knock-out in July and August, into which twelve Premier
// Division clubs enter late; the 64 group winners then play a knock-out
// stage to a two-legged final in May. The cup itself is group 1, stages
// 0-6 are groups 2-8 and stage 7 the knock-out. It starts its own new
// season on 1 July.
#include "Cup.h"

#include <cstdint>
#include <vector>

class SWE_CUP : public CUP {
public:
    static constexpr int32_t KNOCKOUT_STAGE = 7;
    static constexpr int32_t STAGES = 8;
    static constexpr int16_t ENTRANTS = 244;

    // The season's entrants (null: a place emptied or never filled), kept
    // only within a set-up step.
    std::vector<qx3_club*> entrant_list;
    int16_t entrant_count = ENTRANTS;

    SWE_CUP(int16_t season_year, qx3_club_comp* record);
    ~SWE_CUP() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;

    // The entrant list in group order; 1 when all 244 places are filled,
    // 0 (reported) when the clubs fall short.
    int32_t select_clubs();
    // Group 1's thirty entries from the list's first places.
    int32_t make_group_one_entries();
    // Group a + 2 (stage a, 0-6) from the list's next places; false
    // (reported) when it cannot be made.
    bool make_cup_group(int32_t a);
    // The knock-out stage of the 64 group winners.
    bool make_knockout_stage();
    CUP* knockout() const;

private:
    // The season's set-up after the season's fields are reset; false when
    // a step failed (reported).
    bool set_up_season();
    void drop_stages();
};
