#pragma once
// The training manager, which keeps every player's training and the five
// signed training offsets it has added to his attributes.
//
// Not yet built: the schedules, categories and offsets themselves. Until they
// are, the object keeps no offsets, so taking them off and putting them back
// changes nothing. The object is absent (null) outside a game; tests put fakes
// of its methods in its place.
#include <cstdint>

struct qx3_staff;

// A training schedule as the absence check reads it: its flag byte 21.
struct TRAINING_SCHEDULE {
    uint8_t flag_21 = 0;
};

class TRAINING_MANAGER {
public:
    virtual ~TRAINING_MANAGER() = default;
    // With flag 0 remembers the player's offsets and subtracts them from his
    // attributes; with flag 1 adds the remembered offsets back. A staff
    // member without player data is reported.
    virtual void adjust_training_offsets(qx3_staff* staff, int flag);
    // Makes sure the player has a training schedule (the match calls it for
    // every player it reads); nothing until schedules are built.
    static void ensure_player_schedule(qx3_staff* staff, int flag);
    // The schedule that applies to the player, or null (none until the
    // schedules are built).
    virtual const TRAINING_SCHEDULE* get_player_schedule(const qx3_staff* staff);
};

// The one instance while a game exists; null otherwise.
extern TRAINING_MANAGER* training_manager;
