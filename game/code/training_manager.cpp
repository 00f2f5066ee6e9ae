#include "training_manager.h"

#include "db_records.h"
#include "errors.h"

TRAINING_MANAGER* training_manager = nullptr;

void TRAINING_MANAGER::adjust_training_offsets(qx3_staff* staff, int) {
    if (!staff || !staff->player) report_failure("training_manager.cpp", 1557);
}
