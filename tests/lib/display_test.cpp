#include "display_fixture.h"
#include "display_paint.h"

#include <cstring>
#include <vector>

using DisplayList = DisplayTest;

TEST_F(DisplayList, ItemCapacityRefusesTheTwelveHundredthItemQuietly) {
    int16_t last = -2;
    for (int i = 0; i < DISPLAY_MAX_ITEMS; ++i) last = d->add_text_item(-1, 0, 0, 0, 0, 12, 1, 0, "x");
    EXPECT_EQ(last, 1198);
    EXPECT_EQ(d->item_overflow, 0);
    std::string err = reported([&] { EXPECT_EQ(d->add_text_item(-1, 0, 0, 0, 0, 12, 1, 0, "y"), -1); });
    EXPECT_EQ(err, "");
    EXPECT_EQ(d->item_overflow, 1);
    EXPECT_EQ(d->item_count, 1199);
    EXPECT_EQ(d->free_count, 1199);
    // An over-full display still draws what it holds.
    EXPECT_EQ(d->draw(-1, -1, -1, -1), 1);
    EXPECT_EQ(d->drawn, 1);
    d->reset(1);
    EXPECT_EQ(d->item_overflow, 0);
    EXPECT_EQ(d->add_text_item(-1, 0, 0, 0, 0, 12, 1, 0, "z"), 0);
}

TEST_F(DisplayList, AreaCapacityKeepsTheRecordOfTheFirstRefusedArea) {
    NET_BUFFER& records = display_area_buffer();
    EXPECT_EQ(records.length, 1);
    EXPECT_EQ(records.data[0], 2);
    const uint8_t widths[29] = {};
    const uint8_t heights[29] = {};
    int16_t last = -2;
    // The largest record: 29 columns and 29 rows with their sizes.
    for (int i = 0; i < DISPLAY_MAX_AREAS; ++i)
        last = d->add_area(0, 0, 799, 599, 29, widths, 29, heights, 0x30, 7, -1);
    EXPECT_EQ(last, 248);
    EXPECT_EQ(records.length, 1 + 249 * AREA_RECORD_MAX_SIZE);
    std::string err = reported([&] {
        EXPECT_EQ(d->add_area(0, 0, 799, 599, 29, widths, 29, heights, 0x30, 7, -1), -1);
        for (int i = 0; i < 100; ++i) d->add_area(0, 0, 10, 10, 29, widths, 29, heights, 0, 0, -1);
    });
    EXPECT_EQ(err, "");
    EXPECT_EQ(d->area_overflow, 1);
    EXPECT_EQ(d->area_count, 249);
    EXPECT_EQ(records.length, 1 + 250 * AREA_RECORD_MAX_SIZE);
    EXPECT_LE(records.length, records.capacity);
    // An item given a refused area stands alone.
    int16_t item = d->add_text_item(-1, 0, 0, 0, 0, 12, 1, 0, "free");
    EXPECT_EQ(d->items[item].area, -1);
    d->reset(1);
    EXPECT_EQ(records.length, 1);
}

TEST_F(DisplayList, AreaRecordsKeepTheWireLayout) {
    const uint8_t widths[3] = {1, 2, 3};
    d->add_area(10, 300, 400, 20, 3, widths, 2, nullptr, 0x210, 0xE71C, -1);
    d->add_area(0, 0, 0, 0, 40, widths, 0, nullptr, 48, 0x0400, 5);
    const std::vector<uint8_t> expected = {
        2,                                     // screen areas
        10, 0, 44, 1, 144, 1, 20, 0,           // the rectangle as given
        3, 1, 3, 0, 1, 2, 3,                   // columns with their widths
        2, 0,                                  // rows without heights
        0x10, 0x02, 0, 0, 0x1C, 0xE7, 0xFF, 0xFF,
        0, 0, 0, 0, 0, 0, 0, 0,
        40, 0,                                 // 40 columns send no widths
        0, 0,
        48, 0, 0, 0, 0x00, 0x04, 5, 0,
    };
    NET_BUFFER& records = display_area_buffer();
    EXPECT_EQ(std::vector<uint8_t>(records.data, records.data + records.length), expected);
    // The plain area is stored in order, the pop-up without a rectangle.
    EXPECT_EQ(d->areas[0].y0, 20);
    EXPECT_EQ(d->areas[0].y1, 300);
    EXPECT_EQ(d->areas[1].x1, 0);
    EXPECT_EQ(d->areas[1].column_count, 1);
}

TEST_F(DisplayList, ItemRectanglesAreNormalisedAndClamped) {
    struct Case {
        int32_t x0, y0, x1, y1, style, flags;
        int32_t ex0, ey0, ex1, ey1;
    };
    const Case cases[] = {
        {750, 10, 700, 20, 0, 1, 700, 10, 750, 20},
        {750, 30, 700, 20, 0x400, 1, 750, 30, 700, 20},
        {750, 30, 700, 20, 0x4400, 1, 700, 20, 750, 30},
        // The marker flag shares the value 0x4000 but is no style bit.
        {750, 30, 700, 20, 0x400, 1 | GUIO_MARKER, 750, 30, 700, 20},
        {-5, -9, 820, 640, 0, 1, 0, 0, 799, 599},
    };
    for (const Case& c : cases) {
        int16_t i = d->add_item(c.flags, c.x0, c.y0, c.x1, c.y1, 0, 0, c.style, 0, 0, 0, 1, 0, nullptr, 0, 0, 0, -1);
        const GUIO& g = d->items[i];
        EXPECT_EQ(g.x0, c.ex0) << c.x0;
        EXPECT_EQ(g.y0, c.ey0) << c.x0;
        EXPECT_EQ(g.x1, c.ex1) << c.x0;
        EXPECT_EQ(g.y1, c.ey1) << c.x0;
        EXPECT_EQ(g.own_x0, c.ex0);
        EXPECT_STREQ(g.text, "");
    }
    // Texts longer than the item holds are cut at 255 characters.
    std::string long_text(400, 'a');
    int16_t i = d->add_text_item(-1, 0, 0, 0, 0, 12, 1, 0, long_text.c_str());
    EXPECT_EQ(std::strlen(d->items[i].text), 255u);
}

TEST_F(DisplayList, AccessorsAnswerNoItemWithZero) {
    int16_t i = d->add_button_item_at(1, 1, 50, 20, 0x30, 4, 12, 1, 5, "go", 77, 0x123456789LL);
    EXPECT_EQ(d->get_item_command(i), 77);
    // The data word keeps a full pointer-sized value.
    EXPECT_EQ(d->get_item_data(i), 0x123456789LL);
    EXPECT_EQ(d->get_item_command(-1), 0);
    EXPECT_EQ(d->get_item_data(-1), 0);
    EXPECT_EQ(d->get_item_command(500), 0);
    d->set_area_scroll_row(-1, 3);  // ignored
}

TEST_F(DisplayList, PopupEntriesTakeARowEachAndWidenTheirMenu) {
    int16_t opener = button_at(10, 10, 60, 30, 0);
    int16_t menu = d->add_empty_area(opener);
    const char* names[] = {"One", "Two", "Three"};
    int16_t entries[3];
    for (int k = 0; k < 3; ++k) entries[k] = d->add_standard_button_item(menu, names[k], 100 + k, 0);
    const AREA& a = d->areas[menu];
    EXPECT_EQ(a.row_count, 3);
    EXPECT_EQ(a.x1, std::max(dpaint::text_width(1, "     Three") + 15, 125));
    EXPECT_EQ(a.y1, 3 * (dpaint::font_height(1) + 6));
    for (int k = 0; k < 3; ++k) {
        const GUIO& e = d->items[entries[k]];
        EXPECT_EQ(e.value, k);
        EXPECT_EQ(e.odd_entry, k % 2);
        EXPECT_EQ(std::string(e.text), std::string("     ") + names[k]);
        EXPECT_STREQ(e.given_text(), names[k]);
        GUIO_FIELDS f;
        e.get_fields(f);
        EXPECT_STREQ(f.text, names[k]);
    }
    // The odd entries are drawn 10% brighter, once.
    uint16_t before = d->items[entries[1]].back_colour_1;
    d->draw(-1, -1, -1, -1);
    d->areas[menu].show();
    int32_t r0, g0, b0, r1, g1, b1;
    dpaint::unpack(before, r0, g0, b0);
    dpaint::unpack(d->items[entries[1]].back_colour_1, r1, g1, b1);
    EXPECT_GT(g1, g0);
    EXPECT_EQ(d->items[entries[0]].back_colour_1, d->items[entries[2]].back_colour_1);
    EXPECT_EQ(d->items[entries[1]].odd_entry, 0);
}

TEST_F(DisplayList, EditFieldsWriteThroughToTheCallersBuffer) {
    char buffer[21] = "start";
    int16_t i = edit_at(10, 10, 300, 30, buffer, 20, GUIO_EDIT | GUIO_EDIT_AT_START);
    EXPECT_EQ(d->items[i].edit_buffer, buffer);
    EXPECT_EQ(d->items[i].edit_cursor, 5);
    d->items[i].set_text("a text longer than twenty characters", 0);
    EXPECT_STREQ(buffer, "a text longer than t");
    std::string err = reported([&] { d->items[i].set_text(nullptr, 0); });
    EXPECT_NE(err.find("Guio.cpp"), std::string::npos);
}

TEST_F(DisplayList, SentScreenCopiesComeAndGo) {
    EXPECT_EQ(get_sent_screen(0), nullptr);
    allocate_sent_screens(16);
    ASSERT_NE(get_sent_screen(15), nullptr);
    EXPECT_EQ(get_sent_screen(16), nullptr);
    EXPECT_EQ(get_sent_screen(-1), nullptr);
    get_sent_screen(3)->item_count = 40;
    allocate_sent_screens(1);  // already there: kept
    EXPECT_EQ(sent_screen_slot_count(), 16);
    forget_sent_screen(3);
    EXPECT_EQ(get_sent_screen(3)->item_count, 0);
    free_sent_screens();
    EXPECT_EQ(get_sent_screen(0), nullptr);
    forget_sent_screen(3);  // nothing to forget
}

TEST_F(DisplayList, BuffersHoldTheLargestScreen) {
    EXPECT_GE(display_area_buffer().capacity, 1 + (DISPLAY_MAX_AREAS + 1) * AREA_RECORD_MAX_SIZE);
    EXPECT_GE(display_message_buffer().capacity, 1 + DISPLAY_MAX_ITEMS * ITEM_RECORD_MAX_SIZE);
}

TEST_F(DisplayList, ColoursFromAHostOfTheOtherFormat) {
    // 5-5-5 pure red, green and blue become this PC's 5-6-5 ones.
    int16_t a = d->add_area(0, 0, 10, 10, 1, nullptr, 1, nullptr, 0, 0x7C00, -1);
    int16_t i = d->add_item(GUIO_TEXT, 0, 0, 5, 5, 0, 0, 0, 0x03E0, 0x001F, 0, 1, 0x7FFF, "", 0, 0, 0, -1);
    d->areas[a].convert_colour(0);
    d->items[i].convert_colours(0, 1 | 4);
    EXPECT_EQ(d->areas[a].colour, 0xF800);
    EXPECT_EQ(d->items[i].back_colour_1, 0x07E0);
    EXPECT_EQ(d->items[i].back_colour_2, 0x001F);  // not chosen: unchanged
    EXPECT_EQ(d->items[i].text_colour, 0xFFFF);
    // A 5-6-5 host's colours stay as they are.
    int16_t j = d->add_item(GUIO_TEXT, 0, 0, 5, 5, 0, 0, 0, 0xE71C, 0, 0, 1, 0, "", 0, 0, 0, -1);
    d->items[j].convert_colours(1, 1);
    EXPECT_EQ(d->items[j].back_colour_1, 0xE71C);
}

namespace {
struct RecordingLink : LOCAL_SCREEN_LINK {
    std::vector<std::pair<int16_t, int32_t>> reports;
    void area_scrolled(DISPLAY&, int16_t area, int32_t value) override { reports.push_back({area, value}); }
};
}  // namespace

TEST_F(DisplayList, ScrollingReportsTheAreaAndItsFirstValue) {
    RecordingLink link;
    link.display = d.get();
    DISPLAY_SCREEN_LINK* previous = set_display_screen_link(&link);
    d->add_area(0, 0, 10, 10, 1, nullptr, 1, nullptr, 0, 0, -1);
    int16_t a = d->add_area(100, 100, 400, 300, 1, nullptr, 5, nullptr, 0x10, 0, -1);
    for (int v = 0; v < 20; ++v) d->add_text_item(a, 0, v, 0, 0, 12, 1, 0, "r");
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(d->areas[a].get_first_visible_value(), 0);
    d->areas[a].scroll(4);
    d->areas[a].scroll(-1);
    set_display_screen_link(previous);
    EXPECT_EQ(link.reports, (std::vector<std::pair<int16_t, int32_t>>{{a, 4}, {a, 3}}));
    // An area without a scroll bar is always at 0.
    EXPECT_EQ(d->areas[0].get_first_visible_value(), 0);
}
