#pragma once
// The fines and disciplinary measures of clubs against their staff. Not
// built yet: no measure is recorded.
struct qx3_club;
struct qx3_staff;

namespace FINE_MANAGER {
// The club disciplines the player (kind 1 or 2).
inline void discipline_player(qx3_staff*, qx3_club*, int) {}
}  // namespace FINE_MANAGER
