#pragma once
#include <cstdint>

namespace qxp {
// Milliseconds since the process started, from a monotonic clock. This is what
// the game calls clock(): wall-clock time, not processor time.
int32_t clock_ms();
}
