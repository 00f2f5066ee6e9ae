// The old 157-byte staff layout is split on load into a staff record and a
// preferences record.
#pragma once
#include "container.h"

namespace qxed {

// Converts every old record into "staff" and "staff_preferences" (both
// empty before): bytes 0-96 go to the staff record, the twelve preference
// links to a new preferences record numbered by position, the player and
// non-player links to their new places; the link at byte 149 is dropped.
bool db_convert_staff_v1_to_v2(const container<qx3_staff_v1>& old_staff, container<qx3_staff>& staff,
                               container<qx3_staff_preferences>& preferences);

} // namespace qxed
