#include "staff_state.h"

#include "db_records.h"

#include <cstddef>

std::vector<STAFF_STATE> staff_runtime_table;

STAFF_STATE* get_staff_state(const qx3_staff* staff) {
    if (!staff || staff->id < 0 || static_cast<std::size_t>(staff->id) >= staff_runtime_table.size()) return nullptr;
    return &staff_runtime_table[static_cast<std::size_t>(staff->id)];
}
