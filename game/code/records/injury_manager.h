#pragma once
// The injury manager's pending events and the condition of the players.
// Until it exists events are not kept (a test may watch them through
// injury_event_observer), and condition, jadedness and injury status come
// from the match service table (every player fit and fresh; tests put fakes
// there).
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

struct qx3_staff;

namespace INJURY_MANAGER {
// Whether the manager object exists (a game is running with it).
bool exists();
// The player's condition between matches, 100..10000 (kind 0).
int16_t get_condition(qx3_staff* staff, int kind);
// The player's jadedness (below -750 lacking match practice, 1226 and above
// exhausted).
int16_t get_jadedness(qx3_staff* staff);
// 0 fit, 1 playing again but not fully recovered, 2 injured and unable to play.
int get_injury_status(qx3_staff* staff);
}

// What the position ratings read of a player's current injury: the int16
// values stored at offsets 40 (days out) and 44 (the return value) of the
// injury record.
struct INJURY_RECORD {
    int16_t days_out = 0;
    int16_t return_value = 0;
};
namespace INJURY_MANAGER {
// The player's current injury, or null (until the manager exists nobody is
// injured).
const INJURY_RECORD* get_current_injury(qx3_staff* staff);
}
struct FIXTURE;

namespace INJURY_MANAGER {
// Gives the player an injury of the type (0-76) now, or with the future flag
// only records the recurring injury; not built yet: nothing is recorded (a
// test may watch the calls through injury_added_observer); -1.
int32_t add_injury(int32_t type, int32_t zero, qx3_staff* player, FIXTURE* fixture, int32_t news, int32_t minus_one,
                   int8_t recurrence, int32_t future);
}
extern std::function<void(int32_t type, qx3_staff* player, int8_t recurrence, int32_t future)> injury_added_observer;

namespace INJURY_MANAGER {
// The injury manager's pick of a concrete injury of the kind (1-11) for a
// player hurt in a match; returns the severity, which the pick may raise.
// Not built yet: no injury is recorded and the severity stays.
int pick_match_injury(qx3_staff* player, int kind, int severity);
}

namespace INJURY_MANAGER {
// The name of an injury or illness type (0-76) in a grammar form, its
// grammar code, and its body-part group (0 an illness, 1-11 a part of the
// body). Not built yet: no type has a name (an empty text, code 100) and
// every type counts as an injury (group 1). A test may name them through
// injury_name_hook.
int get_injury_name(int32_t type, char* buffer, int32_t length, int form);
int get_injury_name_gender(int32_t type);
// The name of the player's current injury; the injury record keeps no type
// yet, so the name is empty.
int get_player_injury_name(qx3_staff* player, char* buffer, int32_t length, int form);
int get_injury_body_part(int32_t type);
}
// When set, answers the three above: the name into the buffer, its grammar
// code and the body-part group.
struct INJURY_NAME_ANSWER {
    const char* name;
    int gender;
    int body_part;
};
extern std::function<INJURY_NAME_ANSWER(int32_t type)> injury_name_hook;
