#pragma once

// The live match day as the screen loop sees it: the game loop makes
// advance_match_day_callback the screen manager's idle step, and each call
// moves the live match day on one step. The match day itself runs
// the screen loop while its matches are shown.
class MATCH_DAY_STEPS {
public:
    virtual ~MATCH_DAY_STEPS() = default;
    virtual void advance() = 0;
};

// The match day being played (null between match days).
MATCH_DAY_STEPS* live_match_day();
void set_live_match_day(MATCH_DAY_STEPS* match_day);
// One step of the live match day, if there is one.
void advance_match_day_callback();
