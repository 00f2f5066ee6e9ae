#pragma once
// The injury manager's pending events. Until it exists events are not kept;
// a test may watch them through injury_event_observer.
#include "Date.h"

#include <cstdint>
#include <functional>

struct qx3_nation;

namespace INJURY_MANAGER {
// Appends a pending event (kind 3: a journey to a third-world nation).
void schedule_event(const DATE& date, int kind, int32_t club_id, const qx3_nation* nation);
}

extern std::function<void(const DATE& date, int kind, int32_t club_id, const qx3_nation* nation)>
    injury_event_observer;
