#include "Clock.h"
#include <gtest/gtest.h>

TEST(Clock, NeverRunsBackwards) {
    int32_t a = qxp::clock_ms();
    int32_t b = qxp::clock_ms();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
}
