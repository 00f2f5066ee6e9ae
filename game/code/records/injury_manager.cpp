#include "injury_manager.h"

#include "match_services.h"

#include <cstdio>

std::function<void(const DATE&, int, int32_t, const qx3_nation*)> injury_event_observer;

void INJURY_MANAGER::schedule_event(const DATE& date, int kind, int32_t club_id, const qx3_nation* nation) {
    if (injury_event_observer) injury_event_observer(date, kind, club_id, nation);
}

bool INJURY_MANAGER::exists() { return match_services.injury_manager_exists(); }
int16_t INJURY_MANAGER::get_condition(qx3_staff* staff, int kind) { return match_services.get_condition(staff, kind); }
int16_t INJURY_MANAGER::get_jadedness(qx3_staff* staff) { return match_services.get_jadedness(staff); }
int INJURY_MANAGER::get_injury_status(qx3_staff* staff) { return match_services.get_injury_status(staff); }
const INJURY_RECORD* INJURY_MANAGER::get_current_injury(qx3_staff* staff) {
    return match_services.get_current_injury(staff);
}

std::function<void(int32_t type, qx3_staff* player, int8_t recurrence, int32_t future)> injury_added_observer;

int32_t INJURY_MANAGER::add_injury(int32_t type, int32_t, qx3_staff* player, FIXTURE*, int32_t, int32_t,
                                   int8_t recurrence, int32_t future) {
    if (injury_added_observer) injury_added_observer(type, player, recurrence, future);
    return -1;
}

std::function<INJURY_NAME_ANSWER(int32_t type)> injury_name_hook;

int INJURY_MANAGER::get_injury_name(int32_t type, char* buffer, int32_t length, int) {
    if (!buffer || length <= 0) return 0;
    const char* name = injury_name_hook ? injury_name_hook(type).name : "";
    std::snprintf(buffer, static_cast<size_t>(length), "%s", name ? name : "");
    return 1;
}

int INJURY_MANAGER::get_player_injury_name(qx3_staff*, char* buffer, int32_t length, int) {
    if (!buffer || length < 1) return 0;
    buffer[0] = 0;
    return 0;
}

int INJURY_MANAGER::get_injury_name_gender(int32_t type) {
    return injury_name_hook ? injury_name_hook(type).gender : 100;
}

int INJURY_MANAGER::get_injury_body_part(int32_t type) {
    return injury_name_hook ? injury_name_hook(type).body_part : 1;
}
