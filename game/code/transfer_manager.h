#pragma once
// The transfer manager, which holds the whole transfer market of a running
// game.
//
// Not yet built: its offers, negotiations and schedule. Until they are, no
// player has an agreed transfer waiting. The object is absent (null) outside
// a game; tests put fakes of its methods in its place.
#include <cstdint>

struct qx3_staff;
struct TRANSFER_OFFER;

class TRANSFER_MANAGER {
public:
    virtual ~TRANSFER_MANAGER() = default;
    // 1 when the player has an agreed deal waiting for its date (its offer
    // goes to out when asked), else 0.
    virtual int has_agreed_future_transfer(const qx3_staff* player, TRANSFER_OFFER** out);
};

// The one instance while a game exists; null otherwise.
extern TRANSFER_MANAGER* transfer_manager;
