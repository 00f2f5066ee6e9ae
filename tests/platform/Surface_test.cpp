#include "Surface.h"

#include <gtest/gtest.h>

TEST(Surface, FillAndBlitStayInsideBothSurfaces) {
    qxp::Surface s(10, 8);
    s.fill(-5, -5, 2, 1, 7);
    EXPECT_EQ(s.at(0, 0), 7);
    EXPECT_EQ(s.at(2, 1), 7);
    EXPECT_EQ(s.at(3, 1), 0);
    EXPECT_EQ(s.at(0, 2), 0);
    s.fill(9, 7, 20, 20, 9);
    EXPECT_EQ(s.at(9, 7), 9);
    EXPECT_EQ(s.at(10, 7), 0);  // outside reads 0

    qxp::Surface source(4, 4);
    source.fill(0, 0, 3, 3, 5);
    source.fill(0, 0, 0, 0, 6);
    // Part of the copy falls off the destination's left and bottom edges.
    s.blit(-1, 6, source, 0, 0, 3, 3);
    EXPECT_EQ(s.at(0, 6), 5);
    EXPECT_EQ(s.at(2, 7), 5);
    EXPECT_EQ(s.at(3, 7), 0);
    // And a source rectangle beyond the source is cut to it.
    qxp::Surface t(4, 4);
    t.blit(0, 0, source, -2, -2, 10, 10);
    EXPECT_EQ(t.at(2, 2), 6);
    EXPECT_EQ(t.at(3, 3), 5);
    EXPECT_EQ(t.at(1, 1), 0);
}

TEST(Surface, GreenMaskChoosesTheLayout) {
    qxp::Surface a(2, 2, 0x07E0), b(2, 2, 0x03E0), c(2, 2, 0x1234);
    EXPECT_EQ(a.red_mask(), 0xF800u);
    EXPECT_EQ(b.red_mask(), 0x7C00u);
    EXPECT_EQ(c.green_mask(), 0x03E0u);
    EXPECT_TRUE(qxp::Surface().empty());
}
