// The placeholder competition of a French pool.
#include "reserve_pool_comp.h"

RESERVE_POOL_COMP::RESERVE_POOL_COMP(qx3_club_comp* comp_record) {
    record = comp_record;
    team_kind = COMP_DOMESTIC_CLUBS;
    marker = 255;  // no ruling body
}

RESERVE_POOL_COMP::~RESERVE_POOL_COMP() {
    // Never left in the competition table once gone.
    for (COMP*& entry : comp_table)
        if (entry == this) entry = nullptr;
}

int32_t RESERVE_POOL_COMP::process_fixture(FIXTURE&, const uint8_t*) { return 1; }
void RESERVE_POOL_COMP::start_new_season() {}
bool RESERVE_POOL_COMP::is_finished(int32_t, int32_t) { return false; }
bool RESERVE_POOL_COMP::process_day(const DATE*, int8_t) { return false; }
int32_t RESERVE_POOL_COMP::load_from_disk(int32_t) { return 1; }
void RESERVE_POOL_COMP::save_to_disk(int32_t) {}
int32_t RESERVE_POOL_COMP::allows_rearrangement(const FIXTURE&) { return 0; }
bool RESERVE_POOL_COMP::is_club_in_comp(const qx3_club*) { return false; }
bool RESERVE_POOL_COMP::update_club_standing(qx3_club*) { return false; }
