#pragma once
// The Brazilian National Championship (BRA_NAT_FIRST): 22 clubs in a single
// round robin from late July to early November, then two knock-outs: the
// first eight play for the title (stage 0), the 9th to 16th, joined by the
// title's quarter- and semi-final losers, for a place in the Libertadores
// (stage 1). Relegation is by the average of points per match over two
// seasons, kept in a 22-record table saved with the league. Its change-over
// is the whole nation's: the averages roll on, clubs move between the three
// divisions, the pool and the state leagues, the cup's entrants are written
// and the other divisions and state leagues restart.
#include "league.h"

#include <cstdint>
#include <vector>

class CUP_STAGE;

namespace brazil {
// One record of the two-season average table (19 bytes in the file).
struct AVERAGE_RECORD {
    int32_t club_id = -1;
    float average = 0;
    int16_t year = 0;
    int16_t last_points = 0;
    uint8_t last_matches = 0;
    int16_t points = 0;
    uint8_t matches = 0;
    uint8_t two_seasons = 255;
};
constexpr size_t AVERAGE_RECORD_BYTES = 19;
void encode_average(const AVERAGE_RECORD& r, uint8_t* bytes);
AVERAGE_RECORD decode_average(const uint8_t* bytes);
}  // namespace brazil

class BRA_NAT_FIRST : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 22;
    static constexpr int16_t AVERAGES = 22;
    static constexpr int32_t STAGES = 2;
    static constexpr int16_t TITLE_CODE = 1131;
    static constexpr int16_t LIBERTADORES_CODE = 160;
    // The club last relegated by average (not saved).
    const qx3_club* relegating_club = nullptr;

    BRA_NAT_FIRST(int16_t season_year, qx3_club_comp* record);
    ~BRA_NAT_FIRST() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    void update_extra_table(int32_t roll_on) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_result_points(const qx3_club* club, const FIXTURE& fixture) override;
    int32_t setup_season() override;

    int32_t select_clubs();
    // Relegation by average, then the two knock-outs from the ranking
    // without the relegated clubs.
    void create_play_off_stages();
    // The built-in table of a new game (twenty named clubs with last
    // season's points), or an empty one when any of them plays elsewhere.
    void init_average_table();
    // The next cup's 24 entrants from the state leagues' tables.
    void set_cup_entrants();
    // Six Brazilian clubs without a division into the third division, its
    // relegated clubs out.
    void exchange_third_division_clubs();
    // Two clubs up from each state's lower division, the last two of each
    // state league down.
    void exchange_state_league_clubs();

    std::vector<brazil::AVERAGE_RECORD> averages() const;
    void set_averages(const std::vector<brazil::AVERAGE_RECORD>& records);
    CUP_STAGE* play_off_stage(int32_t index) const;
};
