#include "injury_manager.h"

std::function<void(const DATE&, int, int32_t, const qx3_nation*)> injury_event_observer;

void INJURY_MANAGER::schedule_event(const DATE& date, int kind, int32_t club_id, const qx3_nation* nation) {
    if (injury_event_observer) injury_event_observer(date, kind, club_id, nation);
}
