#include "Clock.h"
#include <chrono>

namespace qxp {
namespace {
const auto process_start = std::chrono::steady_clock::now();
}

int32_t clock_ms() {
    auto elapsed = std::chrono::steady_clock::now() - process_start;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
}
