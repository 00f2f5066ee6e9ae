#include "injury_manager.h"

std::function<void(const DATE&, int, int32_t, const qx3_nation*)> injury_event_observer;

void INJURY_MANAGER::schedule_event(const DATE& date, int kind, int32_t club_id, const qx3_nation* nation) {
    if (injury_event_observer) injury_event_observer(date, kind, club_id, nation);
}

std::function<int16_t(int32_t)> injury_jadedness_stand_in;

bool INJURY_MANAGER::exists() { return static_cast<bool>(injury_jadedness_stand_in); }

int16_t INJURY_MANAGER::get_jadedness(int32_t staff_id) {
    return injury_jadedness_stand_in ? injury_jadedness_stand_in(staff_id) : 0;
}
