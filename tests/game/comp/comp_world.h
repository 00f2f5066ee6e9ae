#pragma once
// The generated mini world loaded once for the competition tests, with the
// nations whose football runs (England and Wales) selected, the key-nation
// table built, and a private temporary folder for the working files.
#include "Database.h"
#include "fix_man.h"
#include "game_state.h"
#include "key_nation.h"
#include "well_known.h"
#include "../../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace comp_world {

// Loads the mini world once; false when it is missing.
bool load();
qx3_nation* nation(int32_t well_known_index);
qx3_club_comp* comp(int32_t well_known_index);
// The clubs whose division is the competition.
std::vector<qx3_club*> clubs_of(const qx3_club_comp* division);
// An unplayed first-team fixture between two clubs on a date.
FIXTURE make_fixture(qx3_club_comp* comp, qx3_club* home, qx3_club* away, int day, int month, int year, int8_t type,
                     uint8_t slot = 1);

}  // namespace comp_world

// A test with the world loaded, the temporary folder set and a fresh main
// fixture manager for the year of today's date.
class CompWorldTest : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    void SetUp() override;
    void TearDown() override;
    void make_manager(int year);
};
