#include "comp.h"

COMP** comp_table = nullptr;
int32_t comp_table_count = 0;

COMP* get_running_comp(int32_t comp_id) {
    if (!comp_table || comp_id < 0 || comp_id >= comp_table_count) return nullptr;
    return comp_table[comp_id];
}
