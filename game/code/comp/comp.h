#pragma once
// The competition base and the running competition table.
#include <cstdint>

// The base of every competition. Not built yet: only what the database's
// accessors need to know, that a competition runs.
struct COMP {
    virtual ~COMP() = default;
};

// One entry per competition record, indexed by the competition id; null for
// a competition that does not run in this game. The table itself is null
// before a game exists (and until the competitions are built).
extern COMP** comp_table;
extern int32_t comp_table_count;

// The running competition of a record id, or null (no table, an id outside
// it, or a competition that does not run).
COMP* get_running_comp(int32_t comp_id);
