#pragma once
// Squad numbers. Not built yet: no club uses squad numbers and renumbering
// does nothing.
struct qx3_club;
class COMP;

namespace SQUAD_MANAGER {
inline bool club_uses_squad_numbers(const qx3_club*) { return false; }
inline void renumber_comp_clubs(COMP*, int, int) {}
// Registers the clubs' players for the European competitions (kind 1
// qualifying phase, 2 next phase, 3 later stages); nothing yet.
inline void run_continental_registration(int) {}
}
