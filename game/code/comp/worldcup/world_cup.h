#pragma once
// The World Cup finals (WORLD_CUP): 32 national sides, eight groups of four
// (the competition's own table is Group A, stages 0-6 Groups B-H), then the
// fixed knock-out of sixteen as stage 7. The qualifying sections hand it
// their qualifiers; on 15 December of the year before it seeds the field and
// on 27 December draws the groups. Extra saved state: the seeding table and
// the seeding day (164 bytes). The draw day is the league's own date pair.
#include "league.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;

class WORLD_CUP : public LEAGUE {
public:
    static constexpr int32_t FIELD = 32;
    static constexpr int32_t KNOCKOUT_STAGE = 7;
    static constexpr int32_t EXTRA_BYTES = 164;
    // Entrant status bytes.
    static constexpr uint8_t STATUS_HOST = 1;
    static constexpr uint8_t STATUS_HOLDERS = 2;
    static constexpr uint8_t STATUS_SEED = 3;
    static constexpr uint8_t STATUS_QUALIFIER = 6;

    struct SEED {
        qx3_club* club = nullptr;
        uint8_t pot = 0;
    };
    SEED seeding[FIELD];
    int16_t seeding_day = 0;
    int16_t seeding_year_offset = -1;

    // The season year is the first finals year after the given year.
    WORLD_CUP(int16_t year, qx3_club_comp* record);
    ~WORLD_CUP() override;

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
    uint8_t get_winners_list_places() override { return 3; }
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t standing, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_fa_target(qx3_club* national_side) override;
    int8_t get_fa_verdict(qx3_club* national_side) override;
    int32_t has_host_nation() override { return 1; }
    int32_t setup_season() override;

    // The entrant list (the team entries of the save file).
    int32_t entrant_count() const { return count_b; }
    qx3_club* entrant(int32_t i) const;
    uint8_t entrant_status(int32_t i) const;
    void set_entrant(int32_t i, qx3_club* club, uint8_t status);

    // A qualifier at the end of the list (status 6); refused (reported)
    // when the list is full.
    void add_qualifier(qx3_club* club);
    // The default list: holders, hosts, the fixed names; 32 distinct sides.
    // The count is the holders and hosts listed.
    void reset_entrants();
    // The seeding day's work: the field completed, sorted, the fixed places
    // kept, the seeds and pots.
    void seed_entrants();
    // Whether every qualifying section runs as a class of its own.
    static bool every_section_built();
    // The draw day's work: the groups drawn, Group A filled and its
    // fixtures laid, the stages for Groups B-H.
    void make_draw();
    // The draw's list of {side, group 1-8}, seeds first, then the pots.
    struct DRAWN {
        qx3_club* club;
        int8_t group;
    };
    std::vector<DRAWN> draw_groups() const;
    bool create_knockout_stage();
    CUP_STAGE* knockout() const;
    // The group of a stage index (-1 Group A, 0-6 Groups B-H), or null.
    LEAGUE* group(int32_t index);

    // The holders and this year's hosts' senior sides (null when none).
    static qx3_club* holders();
    void hosts(qx3_club** first, qx3_club** second) const;

private:
    bool fill_first_group(const std::vector<DRAWN>& drawn);
    bool create_group_stage(int32_t i, const std::vector<DRAWN>& drawn);
    bool listed(const qx3_club* club) const;
};

// The first year after `year` whose distance from `base` is a multiple of
// four (the finals years).
int16_t next_finals_year(int16_t year, int16_t base);

// The finals' fate texts that the World Cup and the European championship
// share (fates 1-4, 255 and through to the next round), with the links to
// the side and the competition.
void build_finals_fate_text(const qx3_club_comp* comp, int32_t club_index, int32_t fate, COMP_TEXT* text);
