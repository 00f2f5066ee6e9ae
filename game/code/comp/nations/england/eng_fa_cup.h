#pragma once
// The English FA Cup (ENG_FA_CUP): 152 English clubs from the pool of lower
// clubs up to the Premier Division in nine rounds with replays. Dormant
// until 3 October, when it chooses its clubs; English clubs of the Club
// World Championship of the same season enter at the fifth round (in 1999
// one such club may withdraw instead, and Manchester United's human manager
// is asked on 1 October whether his club enters); three bytes of extra
// saved state.
#include "Cup.h"

#include <cstdint>
#include <vector>

struct qx3_staff;

class ENG_FA_CUP : public CUP {
public:
    // 0 not asked; 1 asked (or refused, or a computer-run club); 2 the
    // manager answered Yes; 3 loaded from a saved game too old to hold it.
    uint8_t world_club_answer = 0;
    // English Club World Championship clubs entering at the fifth round (0-2).
    uint8_t world_club_byes = 0;
    // 1: one such club withdraws; the cup has 151 clubs.
    uint8_t world_club_withdrawal = 1;

    ENG_FA_CUP(int16_t season_year, qx3_club_comp* record);
    ~ENG_FA_CUP() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries in their round order; 1 when exactly `team_count` were
    // made, 0 when not, -1 when no table could be made.
    int32_t select_clubs();

    // The English clubs of the Club World Championship of this season, at
    // most two, in its list order.
    std::vector<qx3_club*> world_championship_clubs() const;
};

// The running English FA Cup, or null.
ENG_FA_CUP* english_fa_cup();

// The fifth-round question's dialog: opened by the "Respond" button of news
// type 40 with the manager and the item's id (kept as the screen's
// parameters 0 and 1); "Yes" (command 1) enters the club at the fifth round.
int32_t open_fa_cup_entry_dialog(qx3_staff* manager, int32_t news_id);
void draw_fa_cup_entry_dialog();
int32_t answer_fa_cup_entry_dialog(int32_t item);
