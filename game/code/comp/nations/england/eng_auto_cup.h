#pragma once
// The English lower-league trophy (ENG_AUTO_CUP, "English Autoglass
// Trophy"): 56 clubs of the Second and Third Divisions and the Conference,
// split by the latitude of their grounds into a northern section (played in
// the cup itself) and a southern section (stage 0) of 28 clubs each; the two
// section winners meet in a one-match final (stage 1).
#include "Cup.h"

#include <cstdint>
#include <vector>

class ENG_AUTO_CUP : public CUP {
public:
    static constexpr int16_t NORTHERN_SECTION = 1053;
    static constexpr int16_t SOUTHERN_SECTION = 1054;

    // The chosen clubs while the sections are built, southern first.
    std::vector<qx3_club*> trophy_clubs;
    int32_t trophy_club_count = 56;

    ENG_AUTO_CUP(int16_t season_year, qx3_club_comp* record);
    ~ENG_AUTO_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void advance_stage() override;
    void record_season_history() override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out, const FIXTURE* fixture,
                             int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t zone_1, uint8_t zone_2,
                                         uint8_t zone_3) override;

    // The 56 clubs into trophy_clubs, in section order; 1 when all were
    // found, 0 otherwise.
    int32_t select_clubs();
    // The cup's own entries: the northern section, trophy clubs 28 to 55.
    int32_t fill_northern_section();
    // Stage 0: the southern section, trophy clubs 0 to 27.
    bool make_southern_section();
    // Stage 1: the final between the two section winners, drawn at once.
    bool make_trophy_final();

    // The southern (first) and northern halves by their grounds' latitude,
    // southernmost first; each half then by reputation, lowest first.
    static void split_by_latitude(std::vector<qx3_club*>& clubs);

private:
    // The season's building steps after the club choice.
    void build_season(bool new_game);
};
