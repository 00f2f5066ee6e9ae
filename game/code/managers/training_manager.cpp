#include "training_manager.h"

#include "match_services.h"

#include "db_records.h"
#include "errors.h"

TRAINING_MANAGER* training_manager = nullptr;

void TRAINING_MANAGER::adjust_training_offsets(qx3_staff* staff, int) {
    if (!staff || !staff->player) report_failure("training_manager.cpp", 1557);
}

void TRAINING_MANAGER::ensure_player_schedule(qx3_staff* staff, int flag) {
    match_services.ensure_player_schedule(staff, flag);
}

const TRAINING_SCHEDULE* TRAINING_MANAGER::get_player_schedule(const qx3_staff*) { return nullptr; }
