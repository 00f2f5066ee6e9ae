// The pitch drawn from display items: the playing area and the marks of
// each end at scale 2 and a broken scale, line colours with and without an
// owning area, and the marker points of positions on an upright pitch.
#include "Guio.h"
#include "graphics.h"
#include "pitch.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using BOX = std::array<int32_t, 4>;

struct SHAPE {
    int32_t style;
    BOX box;
    uint16_t colour;
};

class PitchTest : public ::testing::Test {
protected:
    std::unique_ptr<SCREEN_MANAGER> sm;
    void SetUp() override {
        sm = std::make_unique<SCREEN_MANAGER>();
        sm->current_display()->reset(1);
    }
    void TearDown() override { sm.reset(); }
    std::vector<SHAPE> shapes() const {
        std::vector<SHAPE> out;
        DISPLAY* d = sm->current_display();
        for (int16_t i = 0; i < d->item_count; ++i) {
            const GUIO& g = d->items[i];
            out.push_back({g.style, {g.x0, g.y0, g.x1, g.y1}, g.back_colour_1});
        }
        return out;
    }
};

TEST_F(PitchTest, HorizontalPitchAtScaleTwo) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    const int16_t area = sm->current_display()->add_area(0, 0, 799, 599, 0, nullptr, 0, nullptr, 0, 0, -1);
    ASSERT_EQ(1, draw_pitch(190, 130, 699, 440, &l, &t, &r, &b, 1, area, 2.0f));
    EXPECT_EQ((BOX{194, 134, 695, 436}), (BOX{l, t, r, b}));
    const auto s = shapes();
    // Background, three stripes, the outline, the halfway line, the centre
    // circle, then six items at each end.
    ASSERT_EQ(19u, s.size());
    const uint16_t grass = pack_colour(0, 64, 0), stripe = pack_colour(0, 56, 0), line = pack_colour(0, 80, 0);
    EXPECT_EQ(0x70, s[0].style);
    EXPECT_EQ((BOX{190, 130, 699, 440}), s[0].box);
    EXPECT_EQ(grass, s[0].colour);
    // H = 310: stripes at 130 + 44..88, 132..177, 221..265.
    EXPECT_EQ((BOX{191, 174, 698, 218}), s[1].box);
    EXPECT_EQ((BOX{191, 262, 698, 307}), s[2].box);
    EXPECT_EQ((BOX{191, 351, 698, 395}), s[3].box);
    EXPECT_EQ(stripe, s[2].colour);
    EXPECT_EQ(0x220, s[4].style);
    EXPECT_EQ((BOX{194, 134, 695, 436}), s[4].box);
    EXPECT_EQ(line, s[4].colour);
    EXPECT_EQ(0x400, s[5].style);
    EXPECT_EQ((BOX{445, 134, 445, 436}), s[5].box);
    EXPECT_EQ(0x10020, s[6].style);
    EXPECT_EQ((BOX{425, 265, 465, 305}), s[6].box);
    // The left end: arc, mask, stripe repair, spot, goal area, penalty area.
    const std::vector<std::pair<int32_t, BOX>> left_end = {
        {0x10020, {198, 265, 238, 305}}, {0x10, {198, 265, 229, 305}}, {0x10, {198, 262, 229, 307}},
        {0x400, {218, 285, 218, 285}},   {0x220, {194, 265, 206, 305}}, {0x220, {194, 241, 230, 329}}};
    const std::vector<std::pair<int32_t, BOX>> right_end = {
        {0x10020, {651, 265, 691, 305}}, {0x10, {660, 265, 691, 305}}, {0x10, {660, 262, 691, 307}},
        {0x400, {671, 285, 671, 285}},   {0x220, {683, 265, 695, 305}}, {0x220, {659, 241, 695, 329}}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(left_end[i].first, s[7 + i].style) << i;
        EXPECT_EQ(left_end[i].second, s[7 + i].box) << i;
        EXPECT_EQ(right_end[i].first, s[13 + i].style) << i;
        EXPECT_EQ(right_end[i].second, s[13 + i].box) << i;
    }
    EXPECT_EQ(grass, s[8].colour);
    EXPECT_EQ(stripe, s[9].colour);
    for (const SHAPE& shape : s) EXPECT_EQ(area, sm->current_display()->items[&shape - &s[0]].area);
}

TEST_F(PitchTest, UprightPitchWithoutAnAreaAndABrokenScale) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    ASSERT_EQ(1, draw_pitch(450, 145, 780, 545, &l, &t, &r, &b, 0, -1, 2.5f));
    EXPECT_EQ((BOX{455, 150, 775, 540}), (BOX{l, t, r, b}));
    const auto s = shapes();
    ASSERT_EQ(19u, s.size());
    EXPECT_EQ(0x30, s[0].style);
    EXPECT_EQ(pack_colour(0, 128, 0), s[4].colour);
    // W = 330: stripes across x at 450 + 47..94, 141..188, 235..282.
    EXPECT_EQ((BOX{497, 146, 544, 544}), s[1].box);
    EXPECT_EQ((BOX{591, 146, 638, 544}), s[2].box);
    // cx = 455 + 321/2 = 615, cy = 150 + 391/2 = 345: a horizontal halfway line.
    EXPECT_EQ((BOX{455, 345, 775, 345}), s[5].box);
    EXPECT_EQ((BOX{590, 320, 640, 370}), s[6].box);
    // The top end: each coordinate truncated as a whole (150 + 12 * 2.5 = 180,
    // 150 + 18 * 2.5 - 1 = 194, 615 - 22 * 2.5 = 560).
    EXPECT_EQ((BOX{590, 155, 640, 205}), s[7].box);
    EXPECT_EQ((BOX{590, 155, 640, 194}), s[8].box);
    EXPECT_EQ((BOX{591, 155, 638, 194}), s[9].box);
    EXPECT_EQ((BOX{615, 180, 615, 180}), s[10].box);
    EXPECT_EQ((BOX{590, 150, 640, 165}), s[11].box);
    EXPECT_EQ((BOX{560, 150, 670, 195}), s[12].box);
    // The bottom end mirrors about the bottom line.
    EXPECT_EQ((BOX{590, 485, 640, 535}), s[13].box);
    EXPECT_EQ((BOX{590, 496, 640, 535}), s[14].box);
    EXPECT_EQ((BOX{615, 510, 615, 510}), s[16].box);
    EXPECT_EQ((BOX{560, 495, 670, 540}), s[18].box);
    for (int16_t i = 0; i < sm->current_display()->item_count; ++i) {
        EXPECT_EQ(-1, sm->current_display()->items[i].area);
        EXPECT_EQ(GUIO_TEXT, sm->current_display()->items[i].flags);
        EXPECT_EQ(0, sm->current_display()->items[i].command_id);
    }
}

TEST_F(PitchTest, MarkerPointsByRoleAndLane) {
    struct CASE {
        int32_t bits;
        int32_t even;
        int32_t x, y;
    };
    // Playing area (450, 150)-(780, 540): W 330, H 390.
    const CASE cases[] = {
        {16 | 512, 0, 615, 345},  // central midfielder
        {1 | 128, 0, 615, 530},   // a goalkeeper stands in the middle whatever his lane
        {2 | 512, 0, 615, 493},   // sweeper: 540 - (32 + 15)
        {4 | 128, 0, 491, 455},   // left back: 540 - (65 + 20), 450 + 330 / 8
        {4 | 128, 1, 483, 455},   // with even lanes: 450 + 330 / 10
        {8 | 1024, 0, 656, 400},  // 540 - 130 - 10, 450 + 5 * 330 / 8
        {32 | 256, 1, 549, 280},  // 540 - 260, 450 + 3 * 330 / 10
        {64 | 2048, 0, 738, 215}, // 540 - 325, 450 + 7 * 330 / 8
        {4 | 16 | 512 | 2048, 0, 615, 455},  // the first role and the first lane count
    };
    for (const CASE& c : cases) {
        int32_t x = -1, y = -1;
        EXPECT_EQ(1, get_position_marker_point(c.bits, 450, 150, 780, 540, &x, &y, c.even)) << c.bits;
        EXPECT_EQ(c.x, x) << c.bits;
        EXPECT_EQ(c.y, y) << c.bits;
    }
    for (int32_t bits : {512, 16}) {
        int32_t x = -7, y = -7;
        EXPECT_EQ(0, get_position_marker_point(bits, 450, 150, 780, 540, &x, &y, 0)) << bits;
        EXPECT_EQ(-7, x);
        EXPECT_EQ(-7, y);
    }
}

}  // namespace
