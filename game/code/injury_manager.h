#pragma once
// The injury manager's pending events and its players' jadedness. Until it
// exists events are not kept and the manager is absent (no jadedness); a test
// may watch events through injury_event_observer and stand a manager in
// through injury_jadedness_stand_in.
#include "Date.h"

#include <cstdint>
#include <functional>

struct qx3_nation;

namespace INJURY_MANAGER {
// Appends a pending event (kind 3: a journey to a third-world nation).
void schedule_event(const DATE& date, int kind, int32_t club_id, const qx3_nation* nation);
// Whether the manager object exists (a game is running with it).
bool exists();
// The staff member's jadedness; 0 while the manager is absent.
int16_t get_jadedness(int32_t staff_id);
}

extern std::function<void(const DATE& date, int kind, int32_t club_id, const qx3_nation* nation)>
    injury_event_observer;

// While set, the injury manager counts as existing and answers jadedness.
extern std::function<int16_t(int32_t staff_id)> injury_jadedness_stand_in;
