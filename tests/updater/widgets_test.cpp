#include "app_fixture.h"

#include <cstring>

namespace {

class WidgetTest : public InstallerTest {
protected:
    void SetUp() override {
        InstallerTest::SetUp();
        start();
    }
    // Moves the pointer and sets the left button as the window reports them.
    void mouse_at(int x, int y, bool down) {
        send(qxp::WM_MOUSEMOVE, 0, (static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x));
        send(down ? qxp::WM_LBUTTONDOWN : qxp::WM_LBUTTONUP, 0, 0);
    }
    uint16_t at(int x, int y) const { return vlio_state().back.at(x, y); }
};

}  // namespace

TEST_F(WidgetTest, AClickIsAPressAndAReleaseBothInside) {
    // A button at (100, 100), 80 x 20: inside is 101-179 by 101-119.
    struct Step {
        int x, y;
        bool down;
        bool click;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"press and release inside", {{120, 110, true, false}, {121, 111, false, true}}},
        {"press inside, release outside", {{120, 110, true, false}, {300, 300, false, false}}},
        {"moving off and back before the release",
         {{120, 110, true, false}, {300, 300, false, false}, {120, 110, true, false}, {120, 110, false, true}}},
        {"a press that began outside", {{50, 50, true, false}, {120, 110, false, false}}},
        {"the border is not inside", {{100, 110, true, false}, {100, 110, false, false}}},
        {"the far border is not inside", {{180, 119, true, false}, {179, 120, false, false}}},
        {"the last pixels inside", {{179, 119, true, false}, {101, 101, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<WIDGET> w(app->new_widget(100, 100, 80, 20, "Next >", WIDGET_GOTO, 3, 0));
        ASSERT_TRUE(w);
        for (const Step& s : c.steps) {
            mouse_at(s.x, s.y, s.down);
            EXPECT_EQ(app->widget_clicked(w.get()), s.click);
            // The same button state again is not a change.
            EXPECT_FALSE(app->widget_clicked(w.get()));
        }
        mouse_at(0, 0, false);
    }
}

TEST_F(WidgetTest, OnlyButtonsWithTextAreClicked) {
    struct Case {
        int32_t kind;
        const char* text;
        bool clicked;
    };
    const Case cases[] = {
        {WIDGET_LANGUAGE, "Install in English", true}, {WIDGET_GOTO, "Next >", true},
        {WIDGET_EXIT, "Exit", true},                   {WIDGET_EXIT, "", false},
        {WIDGET_PANEL, "< Back", false},               {WIDGET_LABEL, "text", false},
        {WIDGET_EDIT, "c:\\qx00demo|", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<WIDGET> w(app->new_widget(100, 100, 80, 20, c.text, c.kind, 0, 0));
        w->activate = 1;
        EXPECT_EQ(app->widget_clicked(w.get()), c.clicked);
        if (c.clicked) {
            EXPECT_EQ(w->activate, 0);
            EXPECT_FALSE(app->widget_clicked(w.get()));
        }
    }
    EXPECT_FALSE(app->widget_clicked(nullptr));
    // A text longer than 199 characters is cut.
    const std::string long_text(250, 'x');
    std::unique_ptr<WIDGET> w(app->new_widget(0, 0, 10, 10, long_text.c_str(), WIDGET_LABEL, 0, 0));
    EXPECT_EQ(std::strlen(w->text), 199u);
}

TEST_F(WidgetTest, PanelsAndButtonsHaveATwoRingBevel) {
    struct Case {
        bool pressed;
        uint16_t outer_top, outer_bottom;
    };
    const Case cases[] = {{false, BEVEL_LIGHT, BEVEL_DARK}, {true, BEVEL_DARK, BEVEL_LIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        std::unique_ptr<WIDGET> w(app->new_widget(200, 150, 60, 30, "", WIDGET_PANEL, 0, 0));
        w->pressed = c.pressed;
        app->draw_widget(w.get());
        // Outer ring on the rectangle's edges, inner ring one pixel in.
        EXPECT_EQ(at(230, 150), c.outer_top);
        EXPECT_EQ(at(200, 165), c.outer_top);
        EXPECT_EQ(at(230, 180), c.outer_bottom);
        EXPECT_EQ(at(260, 165), c.outer_bottom);
        EXPECT_EQ(at(230, 151), c.outer_top);
        EXPECT_EQ(at(201, 165), c.outer_top);
        EXPECT_EQ(at(230, 179), c.outer_bottom);
        EXPECT_EQ(at(259, 165), c.outer_bottom);
        // The corners where the lines cross take the later line's colour.
        EXPECT_EQ(at(260, 150), c.outer_bottom);
        EXPECT_EQ(at(200, 180), c.outer_bottom);
        EXPECT_EQ(at(230, 165), WIDGET_FACE);
        EXPECT_EQ(at(202, 152), WIDGET_FACE);
        EXPECT_EQ(at(258, 178), WIDGET_FACE);
    }
    // Nothing for none.
    app->draw_widget(nullptr);
}

TEST_F(WidgetTest, TextIsCentredEngravedOnPanelsAndMovesWhenPressed) {
    auto first_pixel = [&](uint16_t colour, int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (at(x, y) == colour) return std::pair<int, int>(x, y);
        return std::pair<int, int>(-1, -1);
    };
    const int F1 = app->font_height(1);
    std::unique_ptr<WIDGET> w(app->new_widget(100, 100, 120, 30, "Next >", WIDGET_GOTO, 0, 0x001F));
    app->draw_widget(w.get());
    const auto up = first_pixel(0x001F, 102, 102, 218, 128);
    ASSERT_NE(up.first, -1);
    const int cx = 100 + (120 - app->text_width(1, "Next >")) / 2, cy = 100 + (30 - F1) / 2 + 1;
    EXPECT_GE(up.first, cx);
    EXPECT_GE(up.second, cy);
    EXPECT_LT(up.second, cy + F1);
    w->pressed = 1;
    app->draw_widget(w.get());
    const auto down = first_pixel(0x001F, 102, 102, 218, 128);
    EXPECT_EQ(down.first, up.first + 2);
    EXPECT_EQ(down.second, up.second + 2);
    // A panel's text is drawn twice: white one pixel down and right, then grey.
    std::unique_ptr<WIDGET> p(app->new_widget(300, 100, 120, 30, "< Back", WIDGET_PANEL, 0, 0));
    app->draw_widget(p.get());
    const auto grey = first_pixel(0x4210, 302, 102, 418, 128);
    ASSERT_NE(grey.first, -1);
    const auto white = first_pixel(0x7FFF, 302, 102, 418, 128);
    ASSERT_NE(white.first, -1);
    EXPECT_GE(white.second, grey.second);
    // A label is only its text, at its corner, in its colour.
    std::unique_ptr<WIDGET> l(app->new_widget(100, 200, 0, 0, "Version", WIDGET_LABEL, 0, COLOUR_BLUE));
    app->draw_widget(l.get());
    const auto label = first_pixel(COLOUR_BLUE, 100, 200, 200, 200 + F1);
    EXPECT_NE(label.first, -1);
    EXPECT_LT(label.first, 100 + app->text_width(1, "Version"));
}

TEST_F(WidgetTest, LongerTextsAreWrappedAtSpacesOneLabelPerLine) {
    const char* text = "Auf 'Weiter' klicken, um das Spiel fortzusetzen";
    struct Case {
        const char* what;
        const char* text;
        int width;
        int lines;  // -1: more than one
    };
    const int whole = app->text_width(1, text);
    const Case cases[] = {
        {"a text that fits", "Click 'Next' to continue", 400, 1},
        {"a text that does not", text, whole / 2, -1},
        {"ending in spaces", "Click 'Next' to continue      ", app->text_width(1, "Click 'Next' to continue") + 2, 1},
        {"nothing", "", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& w : app->widgets) w.reset();
        int slot = 5, y = 40;
        app->add_wrapped_text(slot, 30, y, c.width, c.text);
        const int made = slot - 5;
        if (c.lines >= 0) EXPECT_EQ(made, c.lines);
        else EXPECT_GT(made, 1);
        EXPECT_EQ(y, 40 + 17 * made);
        std::string joined;
        for (int k = 0; k < made; ++k) {
            const WIDGET* w = app->widgets[5 + k].get();
            ASSERT_TRUE(w);
            EXPECT_EQ(w->kind, WIDGET_LABEL);
            EXPECT_EQ(w->x, 30);
            EXPECT_EQ(w->y, 40 + 17 * k);
            EXPECT_EQ(w->width, c.width);
            EXPECT_EQ(w->height, 0);
            EXPECT_EQ(w->colour, 0);
            // Every line is narrower than the width and none is empty.
            EXPECT_LT(app->text_width(1, w->text), c.width);
            EXPECT_NE(std::string(w->text).find_first_not_of(' '), std::string::npos);
            if (k > 0) joined += ' ';
            joined += w->text;
        }
        // The breaks fell at spaces: the lines give back the words in order.
        std::string words = c.text;
        while (!words.empty() && words.back() == ' ') words.pop_back();
        std::string got = joined;
        while (!got.empty() && got.back() == ' ') got.pop_back();
        EXPECT_EQ(got, words);
    }
}
