#pragma once
// The Turkish Second Division (TUR_SECOND): 51 clubs in five regional
// groups in the autumn (group 1 in the own table, groups 2-5 in stages
// 0-3); in the spring the top two of each group play the promotion group
// (stage 4) and the others five classification groups (stages 5-9) that
// keep their autumn results; the promotion group's leader and runner-up go
// up, its next three and the classification winners play a knock-out
// (stage 10) for the third place up, and each classification group's last
// goes down. The spring fates are written back into the autumn rows, where
// the First Division's change-over reads them.
#include "Cup.h"
#include "league.h"

#include <vector>

class CUP_STAGE;

class TUR_SECOND : public LEAGUE {
public:
    static constexpr int32_t STAGES = 11;
    static constexpr int32_t PROMOTION_GROUP = 4;
    static constexpr int32_t FIRST_CLASSIFICATION = 5;
    static constexpr int32_t LAST_CLASSIFICATION = 9;
    static constexpr int32_t PLAY_OFF = 10;
    static constexpr int16_t PROMOTION_GROUP_CODE = 1112;
    static constexpr int16_t PLAY_OFF_CODE = 160;

    TUR_SECOND(int16_t season_year, qx3_club_comp* record);
    ~TUR_SECOND() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    bool has_promotion() override { return true; }
    bool has_relegation() override { return true; }
    int16_t get_club_list(std::vector<qx3_club*>& out) override;
    void store_final_positions() override;

    // Group 1's ten clubs into the own table; 1 when all ten were found.
    int32_t select_clubs();
    // The autumn group of stage index 0-3 (groups 2-5); not made when short.
    void create_group_stage(int32_t index);
    void create_promotion_group();
    void create_classification_groups();
    void create_play_off_stage();

    // The record of group 1-5, or null.
    static qx3_club_comp* group_record(int32_t group);
    // The group (1-5) of a group record, 0 for none of them.
    static int32_t group_of(const qx3_club_comp* record);
    // The table of a made stage, or null.
    LEAGUE* league_stage(int32_t index) const;
    CUP_STAGE* play_off() const;
    // The autumn table of group 1-5 (the own table or stages 0-3), or null.
    LEAGUE* autumn_table(int32_t group);
    // The club's row in its autumn group, found from its sub-division.
    LEAGUE_ROW* autumn_row(const qx3_club* club);

    static std::vector<LEAGUE_SCHEDULE_ENTRY> group_calendar(int16_t season_year, int32_t stage_index);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> promotion_calendar(int16_t season_year);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> classification_calendar(int16_t season_year, int32_t stage_index);
    static std::vector<CUP_ROUND> play_off_rounds(int16_t season_year);
};
