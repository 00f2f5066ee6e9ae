#pragma once
// The European championship finals (EURO_CHAMP): 16 national sides, four
// groups of four (the competition's own table is Group 1, stages 0-2 Groups
// 2-4), then quarter-finals, semi-finals and the final as stage 3. The hosts
// are listed from the start, the qualifying competition adds the others;
// seeding on the Saturday nearest 10 January of the finals year, the draw
// on the Saturday nearest 10 February. Extra saved state: the seeding table
// and the seeding day (84 bytes).
#include "league.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;

class EURO_CHAMP : public LEAGUE {
public:
    static constexpr int32_t FIELD = 16;
    static constexpr int32_t KNOCKOUT_STAGE = 3;
    static constexpr int32_t EXTRA_BYTES = 84;
    static constexpr uint8_t STATUS_HOST = 1;
    static constexpr uint8_t STATUS_QUALIFIER = 6;

    struct SEED {
        qx3_club* club = nullptr;
        uint8_t pot = 0;
    };
    SEED seeding[FIELD];
    int16_t seeding_day = 0;
    int16_t seeding_year_offset = 0;

    EURO_CHAMP(int16_t year, qx3_club_comp* record);
    ~EURO_CHAMP() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out, const FIXTURE* fixture,
                             int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t standing, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_fa_target(qx3_club* national_side) override;
    int8_t get_fa_verdict(qx3_club* national_side) override;
    int32_t has_host_nation() override { return 1; }
    int32_t setup_season() override;

    int32_t entrant_count() const { return count_b; }
    qx3_club* entrant(int32_t i) const;
    uint8_t entrant_status(int32_t i) const;
    void set_entrant(int32_t i, qx3_club* club, uint8_t status);

    // A qualifier at the end of the list; refused (reported) when full.
    void add_qualifier(qx3_club* club);
    // The hosts of the season year, listed first; 0 without memory.
    int32_t reset_entrants();
    // The seeding day's work. A field short of 16 is first completed with the
    // European nations not yet entered, in nation table order (reported).
    void seed_entrants();
    void make_draw();
    struct DRAWN {
        qx3_club* club;
        int8_t group;
    };
    std::vector<DRAWN> draw_groups() const;
    bool create_knockout_stage();
    CUP_STAGE* knockout() const;
    LEAGUE* group(int32_t index);

    static qx3_club* holders();
    void hosts(qx3_club** first, qx3_club** second, uint8_t* count = nullptr) const;

private:
    bool fill_first_group(const std::vector<DRAWN>& drawn);
    bool create_group_stage(int32_t i, const std::vector<DRAWN>& drawn);
};
