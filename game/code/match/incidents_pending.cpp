// Least behaviour of the services the injury and shoot-out code calls whose
// owners are not built yet.
#include "injury_manager.h"

// No concrete injury is recorded; the severity stays.
int INJURY_MANAGER::pick_match_injury(qx3_staff*, int, int severity) { return severity; }
