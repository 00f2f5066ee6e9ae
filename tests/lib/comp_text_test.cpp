#include "comp_text.h"
#include "display_fixture.h"
#include "fonts.h"
#include "gui_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t font = 1;
constexpr int32_t club_link = 700;

class CompTextTest : public DisplayTest {
protected:
    std::vector<const GUIO*> items_with(int32_t flags) {
        std::vector<const GUIO*> out;
        for (int i = 0; i < d->item_count; ++i)
            if (d->items[i].flags == flags) out.push_back(&d->items[i]);
        return out;
    }
    int16_t area() { return d->add_area(100, 100, 700, 400, 1, nullptr, 10, nullptr, 1, 0, -1); }
    static int width(const char* text) { return get_text_width(font, text); }
};

TEST_F(CompTextTest, EveryOccurrenceOfANameGetsAClickableItem) {
    COMP_TEXT t("Leeds beat Leeds United");
    ASSERT_EQ(t.add_link("Leeds", club_link, 42), 1);
    int32_t row = 2;
    ASSERT_EQ(t.draw(area(), 110, 690, &row, font, 5, 0, 0), 1);
    EXPECT_EQ(row, 2);
    auto texts = items_with(GUIO_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0]->text, "Leeds beat Leeds United");
    EXPECT_EQ(texts[0]->value, 2);
    auto links = items_with(GUIO_CLICKABLE);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->x0, 110);
    EXPECT_EQ(links[0]->x1, 110 + width("Leeds"));
    EXPECT_EQ(links[1]->x0, 110 + width("Leeds beat "));
    for (const GUIO* g : links) {
        EXPECT_EQ(g->command_id, club_link);
        EXPECT_EQ(g->data, 42);
        EXPECT_EQ(g->text[0], 0);
    }
}

TEST_F(CompTextTest, ANameLinksToOneObjectOnly) {
    COMP_TEXT t("x");
    EXPECT_EQ(t.add_link("Hull", club_link, 1), 1);
    EXPECT_EQ(t.add_link("Hull", club_link, 1), 1);
    EXPECT_EQ(t.links->count, 1);
    EXPECT_EQ(t.add_link("Hull", club_link, 2), 0);
    EXPECT_EQ(t.add_link(std::string(200, 'n').c_str(), club_link, 1), 0);
    EXPECT_EQ(t.links->count, 1);
    COMP_TEXT copy;
    copy.copy_construct(t);
    EXPECT_STREQ(copy.text, "x");
    EXPECT_EQ(copy.links->count, 1);
    EXPECT_EQ(copy.append_text("yz"), 1);
    EXPECT_STREQ(copy.text, "xyz");
    EXPECT_EQ(copy.clear(), 1);
    EXPECT_EQ(copy.text, nullptr);
    EXPECT_EQ(copy.draw(-1, 0, 100, nullptr, font, 0, 0, 0), 0);
}

TEST_F(CompTextTest, WrappingBreaksAtBlanksAndInsideWordsTooLong) {
    struct Case {
        const char* text;
        const char* width_of;  // the line width is this text's
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three four", "one two thr", {"one two ", "three four"}},
        {"first\nsecond", "first second and more", {"first ", "second"}},
        {"abcdefghij", "abcd", {"abcd", "efgh", "ij"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        d->reset(1);
        COMP_TEXT t(c.text);
        int32_t row = 0;
        int16_t a = area();
        t.draw(a, 100, 100 + width(c.width_of) - 1, &row, font, 5, 0, 0);
        auto texts = items_with(GUIO_TEXT);
        ASSERT_EQ(texts.size(), c.lines.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->text, c.lines[i]);
            EXPECT_EQ(texts[i]->value, static_cast<int32_t>(i));
        }
        EXPECT_EQ(row, static_cast<int32_t>(c.lines.size()) - 1);
    }
}

TEST_F(CompTextTest, NameBrokenOverTwoLinesGetsAnItemOnEach) {
    COMP_TEXT t("Played at Old Trafford today");
    t.add_link("Old Trafford", club_link, 9);
    int32_t row = 0;
    int32_t right = 100 + width("Played at Old ") + 2;
    t.draw(area(), 100, right, &row, font, 5, 0, 0);
    auto texts = items_with(GUIO_TEXT);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_STREQ(texts[0]->text, "Played at Old ");
    auto links = items_with(GUIO_CLICKABLE);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->value, 0);
    EXPECT_EQ(links[0]->x0, 100 + width("Played at "));
    EXPECT_EQ(links[0]->x1, right);
    EXPECT_EQ(links[1]->value, 1);
    EXPECT_EQ(links[1]->x0, 100);
    EXPECT_EQ(links[1]->x1, 100 + width("Trafford"));
}

TEST_F(CompTextTest, QuestionMarkStaysWithTheWordBefore) {
    COMP_TEXT t("Will he stay ?");
    int32_t row = 0;
    t.draw(area(), 100, 100 + width("Will he st"), &row, font, 5, 0, 0);
    EXPECT_STREQ(t.text, "Will he stay|?");
    for (const GUIO* g : items_with(GUIO_TEXT)) EXPECT_NE(g->text[0], '?');
}

TEST_F(CompTextTest, TooManyLinesAreLaidOutOnceMoreNarrower) {
    COMP_TEXT t("aaaa bbbb cccc dddd");
    int32_t row = 0;
    int32_t right = 100 + width("aaaa b") - 1;
    t.draw(area(), 100, right, &row, font, 5, 0, 3);
    auto texts = items_with(GUIO_TEXT);
    ASSERT_GE(texts.size(), 4u);
    for (const GUIO* g : texts) EXPECT_EQ(g->x1, right - 22);
}

TEST_F(CompTextTest, FirstLineOnlyShowsItsLinksAndKeepsTheRow) {
    COMP_TEXT t("Start of a long text that names Barnsley later on");
    t.add_link("Start", club_link, 1);
    t.add_link("Barnsley", club_link, 2);
    int32_t row = 4;
    t.draw(area(), 100, 100 + width("Start of a long") , &row, font, 5, COMP_TEXT_FIRST_LINE, 0);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(items_with(GUIO_TEXT).size(), 1u);
    auto links = items_with(GUIO_CLICKABLE);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->data, 1);
}

TEST_F(CompTextTest, LayoutStopsAtFiftyLinesOrAFullLineAndKeepsWhatItMade) {
    std::string many;
    for (int i = 0; i < 60; ++i) many += "a\n";
    // A full line of 500 characters stays as the current line; the link in
    // it is placed, the one after it cannot be.
    std::string full = "Hull" + std::string(596, 'i') + "\nYork";
    struct Case {
        std::string text;
        size_t lines;
        size_t links;
    };
    const Case cases[] = {{many, 50, 0}, {full, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        d->reset(1);
        COMP_TEXT t(c.text.c_str());
        t.add_link("Hull", club_link, 3);
        t.add_link("York", club_link, 4);
        int32_t row = 1;
        testing::internal::CaptureStderr();
        EXPECT_EQ(t.draw(area(), 100, 100 + width(std::string(600, 'i').c_str()), &row, font, 5, 0, 0), 1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(" 344"), std::string::npos);
        EXPECT_EQ(items_with(GUIO_TEXT).size(), c.lines);
        auto links = items_with(GUIO_CLICKABLE);
        ASSERT_EQ(links.size(), c.links);
        if (c.links) {
            EXPECT_EQ(links[0]->data, 3);
            EXPECT_EQ(links[0]->x0, 100);
            EXPECT_NE(err.find(" 540"), std::string::npos);
        }
        EXPECT_EQ(row, 1 + static_cast<int32_t>(c.lines) - 1);
    }
}

TEST_F(CompTextTest, CentredLineSitsInTheMiddle) {
    COMP_TEXT t("Derby");
    int32_t row = 0;
    t.draw(area(), 100, 299, &row, font, 5, COMP_TEXT_CENTRED, 0);
    auto texts = items_with(GUIO_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    int w = width("Derby");
    EXPECT_EQ(texts[0]->x0, 100 + (299 - w - 100 + 1) / 2);
    EXPECT_EQ(texts[0]->x1, texts[0]->x0 + w - 1);
}

// ---- Panels ---------------------------------------------------------------------

using PanelTest = CompTextTest;

TEST_F(PanelTest, ShortTextIsCentredOnTheMiddleRowLongTextStartsAtTheTop) {
    struct Case {
        const char* text;
        int32_t row;
    };
    for (Case c : {Case{"Word", 1}, Case{"Two\nlines", 0}}) {
        SCOPED_TRACE(c.text);
        d->reset(1);
        EXPECT_EQ(add_text_panel(100, 100, 400, 160, 1, 0, 3, font, 5, c.text, {{"Word", club_link, 3}}), 1);
        EXPECT_EQ(d->area_count, 1);
        auto texts = items_with(GUIO_TEXT);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->value, c.row);
        EXPECT_EQ(texts[0]->area, 0);
    }
    EXPECT_EQ(items_with(GUIO_CLICKABLE).size(), 0u);
    d->reset(1);
    add_text_panel(100, 100, 400, 160, 1, 0, 3, font, 5, "Word", {{"Word", club_link, 3}});
    EXPECT_EQ(items_with(GUIO_CLICKABLE).size(), 1u);
}

TEST_F(PanelTest, LastIncompleteRowOfAGridIsCentred) {
    std::vector<VIEW_BUTTON> b(7);
    for (int i = 0; i < 7; ++i) {
        b[i] = VIEW_BUTTON{-1, 0, {}, 100 + i, i};
        std::snprintf(b[i].text, sizeof b[i].text, "%c", 'G' - i);
    }
    ASSERT_EQ(add_button_grid(100, 100, 400, 220, 3, 3, 2, 7, b.data(), 1u << 6, 1), 1);
    ASSERT_EQ(d->item_count, 7);
    int32_t w = (400 - 6 - 100 + 3) / 3;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d->items[i].x0, 0);
        EXPECT_EQ(d->items[i].column, i % 3);
        EXPECT_EQ(d->items[i].value, i / 3);
    }
    const GUIO& last = d->items[6];
    EXPECT_EQ(last.x0, 100 + (400 - (w + 2) - 100 + 3) / 2);
    EXPECT_EQ(last.x1, last.x0 + w - 1);
    // Sorted by text: "A" (entry 6, highlighted) comes first.
    EXPECT_STREQ(d->items[0].text, "A");
    EXPECT_EQ(d->items[0].style, 0x822);
    EXPECT_EQ(d->items[0].text_colour, colour_yellow);
    EXPECT_EQ(d->items[0].font, 2);
    EXPECT_EQ(d->items[1].style, 0x22);
    EXPECT_EQ(add_button_grid(100, 100, 400, 220, 3, 3, 2, 0, b.data(), 0, 0), 0);
}

TEST_F(PanelTest, ViewButtonsSplitIntoTwoBarsFromSixEntries) {
    struct Case {
        int count;
        int first_bar_larger;
        int top_bar;
        int bottom_bar;
    };
    for (Case c : {Case{8, 0, 4, 4}, Case{5, 0, 5, 0}, Case{7, 1, 4, 3}}) {
        SCOPED_TRACE(c.count);
        d->reset(1);
        std::vector<VIEW_BUTTON> b(static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) b[i] = VIEW_BUTTON{-1, 0, "view", i < 2 ? 50 : 60 + i, i};
        int32_t top = 10, bottom = 540;
        ASSERT_EQ(add_view_buttons(b.data(), c.count, 1, &top, &bottom, c.first_bar_larger), 1);
        EXPECT_EQ(top, 55);
        EXPECT_EQ(bottom, c.bottom_bar ? 495 : 540);
        EXPECT_EQ(d->areas[1].column_count, c.top_bar);
        if (c.bottom_bar) {
            EXPECT_EQ(d->areas[3].column_count, c.bottom_bar);
            EXPECT_EQ(d->areas[3].y1, 540);
        }
        // Entry 1 is current; entry 0 shares its command; the rest are marked.
        EXPECT_EQ(d->items[1].style, 0x830);
        EXPECT_EQ(d->items[1].text_colour, colour_yellow);
        EXPECT_EQ(d->items[0].flags, GUIO_CLICKABLE);
        EXPECT_EQ(d->items[0].text_colour, colour_text);
        EXPECT_EQ(d->items[2].flags, GUIO_CLICKABLE | GUIO_MARKER);
        EXPECT_EQ(d->items[2].text_colour, colour_light_cyan);
    }
    int32_t top = 0, bottom = 0;
    std::vector<VIEW_BUTTON> many(13);
    EXPECT_EQ(add_view_buttons(many.data(), 13, 0, &top, &bottom, 0), 0);
}

TEST_F(PanelTest, BackAndNextFollowTheirEnabledFlags) {
    add_back_next_buttons(1, 0);
    ASSERT_EQ(d->item_count, 2);
    EXPECT_STREQ(d->items[0].text, "Back");
    EXPECT_EQ(d->items[0].flags, GUIO_CLICKABLE);
    EXPECT_EQ(d->items[0].command_id, -2);
    EXPECT_STREQ(d->items[1].text, "Next");
    EXPECT_EQ(d->items[1].flags, GUIO_TEXT);
    EXPECT_EQ(d->items[1].text_flags, 44);
    EXPECT_EQ(d->items[1].command_id, 0);
    EXPECT_EQ(d->areas[0].column_widths[0], 3);
}

TEST_F(PanelTest, PageControlOnTheOnlyPageHasEveryButtonWithoutCommands) {
    struct Case {
        int32_t page, last;
        bool back, more;
    };
    for (Case c : {Case{1, 1, false, false}, Case{2, 3, true, true}}) {
        SCOPED_TRACE(c.page);
        d->reset(1);
        int32_t left = add_page_control(780, 50, c.page, c.last, 11, 12, 13, 14);
        ASSERT_EQ(d->item_count, 5);
        EXPECT_EQ(d->items[0].command_id, c.more ? 14 : 0);
        EXPECT_EQ(d->items[0].x1, 780);
        EXPECT_EQ(d->items[1].command_id, c.more ? 13 : 0);
        EXPECT_EQ(d->items[1].x1, 758);
        std::string page = "Pg " + std::to_string(c.page) + "/" + std::to_string(c.last);
        EXPECT_EQ(std::string(d->items[2].text), page);
        EXPECT_EQ(d->items[3].command_id, c.back ? 12 : 0);
        EXPECT_EQ(d->items[4].command_id, c.back ? 11 : 0);
        EXPECT_EQ(left, d->items[4].x0);
        EXPECT_EQ(d->items[4].x1, d->items[3].x1 - 22);
    }
}

}  // namespace
