#include "match_day_link.h"

namespace {
MATCH_DAY_STEPS* live = nullptr;
}

MATCH_DAY_STEPS* live_match_day() { return live; }

void set_live_match_day(MATCH_DAY_STEPS* match_day) { live = match_day; }

void advance_match_day_callback() {
    if (live) live->advance();
}
