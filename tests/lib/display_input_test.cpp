#include "display_fixture.h"
#include "display_paint.h"
#include "main.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

using DisplayInput = DisplayTest;

TEST_F(DisplayInput, AClickChoosesTheButtonUnderTheMouse) {
    int16_t ok = button_at(100, 100, 200, 130, 41);
    int16_t cancel = button_at(300, 100, 400, 130, 42);
    d->draw(-1, -1, -1, -1);
    move_to(150, 115);
    EXPECT_EQ(d->poll_input(), -1);  // the mouse alone chooses nothing
    EXPECT_EQ(display_cursor_request, 2);
    EXPECT_EQ(press(350, 100), cancel);
    EXPECT_EQ(d->get_item_command(cancel), 42);
    EXPECT_EQ(d->items[cancel].highlighted, 1);
    EXPECT_EQ(release(), -1);
    EXPECT_EQ(d->items[cancel].highlighted, 0);
    EXPECT_EQ(press(200, 130), ok);  // edges count
    release();
    EXPECT_EQ(press(250, 115), -1);
    // A right-button item ignores the left button.
    int16_t right = button_at(500, 100, 600, 130, 43, GUIO_CLICKABLE | GUIO_RIGHT_BUTTON);
    EXPECT_EQ(press(550, 115), -1);
    release();
    move_to(550, 115);
    right_button_down = 1;
    EXPECT_EQ(d->poll_input(), right);
}

TEST_F(DisplayInput, HotKeysAndClickItems) {
    int16_t hot = button_at(10, 10, 50, 30, 7);
    int16_t once = button_at(60, 10, 90, 30, 8);
    d->hot_key_char = 'n';
    d->hot_key_item = hot;
    d->left_click_item = once;
    d->draw(-1, -1, -1, -1);
    // The hot key answers every time its character is typed.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(type('n'), hot);
        EXPECT_EQ(last_char, 0);
    }
    EXPECT_EQ(type('m'), -1);
    // A click anywhere chooses the left-click item, once.
    move_to(700, 500);
    left_button_clicked = 1;
    EXPECT_EQ(d->poll_input(), once);
    EXPECT_EQ(left_button_clicked, 0);
    left_button_clicked = 1;
    EXPECT_EQ(d->poll_input(), -1);
    EXPECT_EQ(left_button_clicked, 0);
    d->right_click_item = hot;
    right_button_clicked = 1;
    EXPECT_EQ(d->poll_input(), hot);
    EXPECT_EQ(d->right_click_item, -1);
}

TEST_F(DisplayInput, BadStateIsReported) {
    d->state = 9;
    std::string err = reported([&] { EXPECT_EQ(d->poll_input(), 0); });
    EXPECT_NE(err.find("display.cpp"), std::string::npos);
}

TEST_F(DisplayInput, EditFieldCharacterRules) {
    struct Case {
        uint8_t c;
        int32_t flags;
        bool accepted;
    };
    const Case cases[] = {
        {'a', 0, true}, {'Z', 0, true}, {' ', 0, true}, {'7', 0, true}, {0xE9, 0, true}, {0x80, 0, true},
        {31, 0, false}, {8, 0, false}, {'"', 0, false}, {'*', 0, false}, {'/', 0, false}, {'<', 0, false},
        {'>', 0, false}, {'[', 0, false}, {']', 0, false}, {'{', 0, false}, {'|', 0, false}, {'}', 0, false},
        {'~', 0, false}, {':', 0, false}, {'\\', 0, false}, {':', GUIO_EDIT_PATH_CHARS, true},
        {'\\', GUIO_EDIT_PATH_CHARS, true}, {'?', 0, false}, {'?', GUIO_EDIT_QUESTION, true},
        {'?', GUIO_EDIT_PATH_CHARS, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edit_field_accepts(c.flags, c.c), c.accepted) << int(c.c);
        // The same through a field being edited.
        d->reset(1);
        char buffer[32] = "ab";
        int16_t field = edit_at(10, 10, 400, 30, buffer, 30, GUIO_EDIT | GUIO_EDIT_AT_START | c.flags);
        d->draw(-1, -1, -1, -1);
        type(c.c);
        EXPECT_EQ(std::strlen(buffer), c.accepted ? 3u : 2u) << int(c.c);
        EXPECT_EQ(d->items[field].changed, c.accepted ? 1 : 0) << int(c.c);
        EXPECT_EQ(last_char, 0) << "a refused character is dropped";
    }
}

TEST_F(DisplayInput, EditingWithTheKeys) {
    char buffer[11] = "abc";
    int16_t field = edit_at(10, 10, 400, 30, buffer, 10);
    d->draw(-1, -1, -1, -1);
    // Not editing yet: typing does nothing.
    type('x');
    EXPECT_STREQ(buffer, "abc");
    last_char = 0;
    // A click inside starts editing with the cursor at the end.
    EXPECT_EQ(press(20, 20), -1);
    EXPECT_EQ(d->items[field].edit_cursor, 3);
    release();
    struct Step {
        uint8_t c;
        int32_t key;
        const char* text;
        int32_t cursor;
    };
    const Step steps[] = {
        {'d', 0, "abcd", 4},    {0, 37, "abcd", 3},  {0, 37, "abcd", 2},  {'X', 0, "abXcd", 3},
        {0, 8, "abcd", 2},      {0, 46, "abd", 2},   {0, 39, "abd", 3},   {0, 39, "abd", 3},
        {0, 46, "abd", 3},      {0, 37, "abd", 2},   {0, 37, "abd", 1},   {0, 37, "abd", 0},
        {0, 37, "abd", 0},      {0, 8, "abd", 0},    {'1', 0, "1abd", 1},
    };
    for (const Step& s : steps) {
        type(s.c, s.key);
        EXPECT_STREQ(buffer, s.text) << s.text;
        EXPECT_EQ(d->items[field].edit_cursor, s.cursor) << s.text;
        EXPECT_EQ(last_key, 0);
    }
    // The field holds at most value2 characters.
    for (int k = 0; k < 12; ++k) type('z');
    EXPECT_STREQ(buffer, "1zzzzzzabd");
    // A click outside finishes the edit and answers with the field.
    EXPECT_EQ(press(600, 500), field);
    EXPECT_EQ(d->items[field].edit_cursor, -1);
}

TEST_F(DisplayInput, NegativeLengthClearsAtTheFirstKey) {
    char buffer[21] = "old name";
    int16_t field = edit_at(10, 10, 400, 30, buffer, -20, GUIO_EDIT | GUIO_EDIT_AT_START);
    d->draw(-1, -1, -1, -1);
    // The first key clears the text and stays pending; the second pass over
    // the fields takes it as the first character of the new text.
    type('N');
    EXPECT_STREQ(buffer, "N");
    EXPECT_EQ(last_char, 0);
    EXPECT_EQ(d->items[field].value2, 20);
    for (int k = 0; k < 30; ++k) type('e');
    EXPECT_EQ(std::strlen(buffer), 20u);
}

TEST_F(DisplayInput, TextMayNotOutgrowTheField) {
    char buffer[101] = "";
    // Room for the text within the width less ten pixels.
    int16_t field = edit_at(10, 10, 110, 30, buffer, 100, GUIO_EDIT | GUIO_EDIT_AT_START);
    d->draw(-1, -1, -1, -1);
    for (int k = 0; k < 60; ++k) type('m');
    size_t n = std::strlen(buffer);
    EXPECT_GT(n, 0u);
    EXPECT_LE(dpaint::text_width(1, buffer), 100 - 10);
    std::string more(buffer);
    more += 'm';
    EXPECT_GT(dpaint::text_width(1, more.c_str()), 100 - 10);
    EXPECT_EQ(d->items[field].edit_cursor, static_cast<int32_t>(n));
}

TEST_F(DisplayInput, TabPassesTheFocusToTheNextField) {
    char first[11] = "one", second[11] = "two", third[11] = "six";
    int16_t a = edit_at(10, 10, 300, 30, first, 10, GUIO_EDIT | GUIO_EDIT_AT_START);
    int16_t b = edit_at(10, 40, 300, 60, second, 10);
    int16_t c = edit_at(10, 70, 300, 90, third, 10, GUIO_EDIT | GUIO_EDIT_KEEP_FOCUS);
    d->draw(-1, -1, -1, -1);
    move_to(600, 500);
    type('!');
    // Tab finishes the changed field, which is the answer, and the next field edits.
    EXPECT_EQ(key(9), a);
    EXPECT_STREQ(first, "one!");
    EXPECT_EQ(d->items[a].edit_cursor, -1);
    EXPECT_EQ(d->items[b].edit_cursor, 3);
    EXPECT_EQ(d->edit_focus_item, -1);
    // Return without a change answers 0 from the field: no item is chosen.
    EXPECT_EQ(key(13), -1);
    EXPECT_EQ(d->items[b].edit_cursor, -1);
    EXPECT_EQ(d->items[c].edit_cursor, 3);
    type('x');
    // A field that keeps the focus passes it to nobody.
    EXPECT_EQ(key(13), c);
    EXPECT_EQ(d->edit_focus_item, -1);
    for (int16_t i : {a, b, c}) EXPECT_EQ(d->items[i].edit_cursor, -1);
}

TEST_F(DisplayInput, PullDownMenusOpenAndChooseAnEntry) {
    int16_t file = button_at(10, 0, 80, 20, 0);
    int16_t menu = d->add_empty_area(file);
    int16_t open = d->add_standard_button_item(menu, "Open", 501, 0);
    int16_t save = d->add_standard_button_item(menu, "Save", 502, 0);
    int16_t behind = button_at(100, 30, 200, 50, 600);
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(d->areas[menu].shown, 0);
    // Pressing the menu-bar item without a command opens its menu.
    EXPECT_EQ(press(40, 10), -1);
    EXPECT_EQ(d->state, DISPLAY_MENU_OPEN);
    EXPECT_EQ(d->open_menu_area, menu);
    EXPECT_EQ(d->areas[menu].shown, 1);
    EXPECT_EQ(left_button_down, 0);
    const GUIO& s = d->items[save];
    ASSERT_GE(s.x0, d->areas[menu].x0);
    move_to((s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2);
    EXPECT_EQ(d->poll_input(), -1);
    EXPECT_EQ(s.highlighted, 1);
    EXPECT_EQ(d->items[open].highlighted, 0);
    // Choosing the entry closes the menu.
    left_button_down = 1;
    EXPECT_EQ(d->poll_input(), save);
    EXPECT_EQ(d->state, DISPLAY_IDLE);
    EXPECT_EQ(d->areas[menu].shown, 0);
    EXPECT_EQ(left_button_down, 0);
    // A click elsewhere while the menu is open only closes it.
    press(40, 10);
    ASSERT_EQ(d->state, DISPLAY_MENU_OPEN);
    left_button_down = 1;
    move_to(300, 300);
    EXPECT_EQ(d->poll_input(), -1);
    EXPECT_EQ(d->state, DISPLAY_IDLE);
    (void)behind;
}

TEST_F(DisplayInput, SubMenusWaitBeforeOpeningAndClosing) {
    int16_t file = button_at(10, 0, 80, 20, 0);
    int16_t menu = d->add_empty_area(file);
    int16_t more = d->add_standard_button_item(menu, "More", 0, 0);
    int16_t other = d->add_standard_button_item(menu, "Other", 9, 0);
    int16_t sub = d->add_empty_area(more);
    d->add_standard_button_item(sub, "Deep", 10, 0);
    d->draw(-1, -1, -1, -1);
    press(40, 10);
    GUIO& m = d->items[more];
    move_to(m.x0 + 5, m.y0 + 5);
    d->poll_input();
    EXPECT_EQ(m.highlighted, 1);
    EXPECT_EQ(d->areas[sub].shown, 0) << "not before 300 ms";
    m.last_change -= 400;
    d->poll_input();
    EXPECT_EQ(d->areas[sub].shown, 1);
    // Moving to another entry takes the highlight; the sub-menu stays a while.
    GUIO& o = d->items[other];
    move_to(o.x0 + 5, o.y0 + 5);
    d->poll_input();
    EXPECT_EQ(m.highlighted, 0);
    EXPECT_EQ(d->areas[sub].shown, 1);
    m.last_change -= 400;
    d->poll_input();
    EXPECT_EQ(d->areas[sub].shown, 0);
}

TEST_F(DisplayInput, ScrollBarArrowsAndTrackRepeatWhileHeld) {
    int16_t a = d->add_area(100, 100, 499, 399, 1, nullptr, 10, nullptr, 0x10, 0, -1);
    for (int v = 0; v < 40; ++v) d->add_text_item(a, 0, v, 0, 0, 12, 1, 0, "row");
    d->draw(-1, -1, -1, -1);
    AREA& r = d->areas[a];
    ASSERT_EQ(r.has_scroll_bar, 1);
    int32_t x = (r.bar.bar_x0 + r.bar.bar_x1) / 2;
    // Held on the down arrow: one row per poll.
    move_to(x, r.bar.bar_y1 - 5);
    left_button_down = 1;
    for (int k = 1; k <= 3; ++k) {
        d->poll_input();
        EXPECT_EQ(r.bar.position, k);
        EXPECT_EQ(r.get_first_visible_value(), k);
        EXPECT_EQ(r.bar.pressed_arrow, 2);
    }
    // Held on the track below the thumb: one page per poll, up to the end.
    move_to(x, r.bar.track_bottom - 1);
    d->poll_input();
    EXPECT_EQ(r.bar.position, 13);
    for (int k = 0; k < 5; ++k) d->poll_input();
    EXPECT_EQ(r.bar.position, 30);
    EXPECT_EQ(r.get_first_visible_value(), 30);
    EXPECT_EQ(r.bar.thumb_bottom, r.bar.track_bottom);
    // The mouse now rests on the thumb, which a held button would drag:
    // release it, then hold the up arrow.
    EXPECT_EQ(d->state, DISPLAY_SCROLL_DRAG);
    left_button_down = 0;
    d->poll_input();
    EXPECT_EQ(d->state, DISPLAY_IDLE);
    left_button_down = 1;
    move_to(x, r.bar.bar_y0 + 3);
    d->poll_input();
    EXPECT_EQ(r.bar.position, 29);
    left_button_down = 0;
    d->poll_input();
    EXPECT_EQ(r.bar.pressed_arrow, 0);
}

TEST_F(DisplayInput, DraggingTheThumbScrollsTheList) {
    int16_t a = d->add_area(100, 100, 499, 399, 1, nullptr, 10, nullptr, 0x10, 0, -1);
    for (int v = 0; v < 40; ++v) d->add_text_item(a, 0, v, 0, 0, 12, 1, 0, "row");
    d->draw(-1, -1, -1, -1);
    AREA& r = d->areas[a];
    int32_t x = (r.bar.bar_x0 + r.bar.bar_x1) / 2;
    move_to(x, r.bar.thumb_top + 2);
    left_button_down = 1;
    d->poll_input();
    ASSERT_EQ(d->state, DISPLAY_SCROLL_DRAG);
    int32_t room = r.bar.track_bottom - r.bar.thumb_length - r.bar.track_top + 1;
    move_to(x, mouse_y + room / 2);
    d->poll_input();
    EXPECT_EQ(r.bar.position, (r.bar.thumb_top - r.bar.track_top) * 30 / room);
    EXPECT_EQ(r.get_first_visible_value(), r.bar.position);
    // Far beyond the track: the thumb stops at its end.
    move_to(x, 599);
    d->poll_input();
    EXPECT_EQ(r.bar.thumb_bottom, r.bar.track_bottom);
    EXPECT_EQ(r.bar.position, 30);
    left_button_down = 0;
    d->poll_input();
    EXPECT_EQ(d->state, DISPLAY_IDLE);
}

TEST_F(DisplayInput, DragAndDrop) {
    int16_t player = button_at(100, 100, 180, 120, 70, GUIO_CLICKABLE | GUIO_DRAGGABLE);
    int16_t slot = button_at(400, 300, 480, 320, 71);
    int16_t closed = button_at(400, 400, 480, 420, 72, GUIO_CLICKABLE | GUIO_NOT_DROP_TARGET);
    int16_t label = d->add_item(GUIO_TEXT, 400, 200, 480, 220, 0, 0, 0, 0, 0, 12, 1, 0, "text", 0, 0, 0, -1);
    d->draw(-1, -1, -1, -1);
    struct Case {
        const char* name;
        int32_t x, y;
        int16_t target;
    };
    const Case cases[] = {
        {"onto a slot", 440, 310, slot},
        {"onto an item that refuses drops", 440, 410, -1},
        {"onto a plain text", 440, 210, -1},
        {"back onto itself", 140, 110, player},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(press(140, 110), -1) << c.name;
        ASSERT_EQ(d->state, DISPLAY_ITEM_DRAG) << c.name;
        move_to(c.x, c.y);
        EXPECT_EQ(d->poll_input(), -1) << c.name;
        EXPECT_EQ(d->outline_x0, 100 + c.x - 140) << c.name;
        EXPECT_EQ(release(), player) << c.name;
        EXPECT_EQ(d->state, DISPLAY_IDLE);
        const GUIO& g = d->items[player];
        EXPECT_EQ(g.drop_target, c.target) << c.name;
        if (c.target != -1) {
            EXPECT_EQ(g.drop_x0, 100 + c.x - 140);
            EXPECT_EQ(g.drop_y1, 120 + c.y - 110);
        }
    }
    // The outline never leaves the screen.
    press(140, 110);
    move_to(799, 599);
    d->poll_input();
    EXPECT_EQ(d->outline_x1, 799);
    EXPECT_EQ(d->outline_y1, 599);
    release();
    (void)closed;
    (void)label;
}

TEST_F(DisplayInput, AlternatingTextsSwapTheirParts) {
    int16_t i = d->add_item(GUIO_TEXT | GUIO_ALTERNATING, 10, 10, 200, 30, 0, 0, 0, 0, 0, 12, 1, 0, "Home\x01" "Away",
                            0, 0, 0, -1);
    int16_t plain = d->add_item(GUIO_TEXT | GUIO_ALTERNATING | GUIO_FLASHING, 10, 40, 200, 60, 0, 0, 0, 5, 0, 12, 1,
                                9, "Blink", 0, 0, 0, -1);
    d->draw(-1, -1, -1, -1);
    std::vector<std::string> seen;
    std::vector<std::string> blink;
    // Each call after a clock step of more than a second swaps once; the
    // clock going back counts as a step.
    for (int k = 0; k < 3; ++k) {
        d->animate_items();
        seen.push_back(d->items[i].text);
        blink.push_back(d->items[plain].text);
        // Make the next call due whatever the clock says.
        display_timers_expire();
    }
    EXPECT_EQ(seen[1], seen[0] == "Home\x01" "Away" ? std::string("Away\x01" "Home") : std::string("Home\x01" "Away"));
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(blink[1], blink[2]);
    std::string b1 = blink[1], b2 = blink[2];
    EXPECT_TRUE((b1 == "\x01" "Blink" && b2 == "Blink\x01") || (b1 == "Blink\x01" && b2 == "\x01" "Blink"));
    // Flashing swaps the background and the text colour.
    uint16_t bc = d->items[plain].back_colour_1, tc = d->items[plain].text_colour;
    d->animate_items();
    EXPECT_EQ(d->items[plain].back_colour_1, tc);
    EXPECT_EQ(d->items[plain].text_colour, bc);
}

TEST_F(DisplayInput, BlinkingTextsDoNotEatTypedCharacters) {
    char buffer[11] = "";
    d->add_item(GUIO_TEXT | GUIO_ALTERNATING, 10, 200, 200, 230, 0, 0, 0, 0, 0, 12, 1, 0, "On\x01Off", 0, 0, 0, -1);
    edit_at(10, 10, 300, 30, buffer, 10, GUIO_EDIT | GUIO_EDIT_AT_START);
    d->draw(-1, -1, -1, -1);
    display_timers_expire();
    type('k');
    EXPECT_STREQ(buffer, "k");
}

// A press and release that both reach the input state before one poll (a
// click shorter than the loop's pass): the latch alone says it happened.
TEST_F(DisplayInput, APressAndReleaseBeforeOnePollAreAClick) {
    auto short_click = [&](int x, int y, bool right = false) {
        move_to(x, y);
        (right ? right_button_clicked : left_button_clicked) = 1;
        (right ? right_button_down : left_button_down) = 0;
        const int16_t chosen = d->poll_input();
        // The press ends with the poll: nothing stays held or latched.
        EXPECT_EQ(left_button_down, 0);
        EXPECT_EQ(right_button_down, 0);
        EXPECT_EQ(left_button_clicked, 0);
        EXPECT_EQ(right_button_clicked, 0);
        return chosen;
    };
    char text[20] = "abc";
    const int16_t ok = button_at(100, 100, 200, 130, 41);
    const int16_t right = button_at(300, 100, 400, 130, 43, GUIO_CLICKABLE | GUIO_RIGHT_BUTTON);
    const int16_t field = edit_at(100, 200, 400, 230, text, 19);
    const int16_t file = button_at(10, 0, 80, 20, 0);
    const int16_t menu = d->add_empty_area(file);
    d->add_standard_button_item(menu, "Open", 501, 0);
    const int16_t save = d->add_standard_button_item(menu, "Save", 502, 0);
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(short_click(150, 115), ok);
    EXPECT_EQ(short_click(150, 160), -1);  // on nothing
    EXPECT_EQ(short_click(350, 115, true), right);
    EXPECT_EQ(short_click(350, 115), -1);  // the left button on a right-button item
    // A short click into an edit field starts editing.
    EXPECT_EQ(short_click(150, 215), -1);
    EXPECT_NE(d->items[field].edit_cursor, -1);
    short_click(600, 500);
    EXPECT_EQ(d->items[field].edit_cursor, -1);
    // A short click opens a menu, another chooses its entry.
    EXPECT_EQ(short_click(40, 10), -1);
    ASSERT_EQ(d->state, DISPLAY_MENU_OPEN);
    const GUIO& s = d->items[save];
    EXPECT_EQ(short_click((s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2), save);
    EXPECT_EQ(d->state, DISPLAY_IDLE);
    // Without a latch, a mouse over an item chooses nothing.
    move_to(150, 115);
    EXPECT_EQ(d->poll_input(), -1);
}

// The same through the window's event pump: the press and the release come
// in one batch of events, with no motion before them.
TEST_F(DisplayInput, AClickWhosePressAndReleaseComeTogetherReachesItsItem) {
    const int16_t ok = button_at(100, 100, 200, 130, 41);
    d->draw(-1, -1, -1, -1);
    process_messages();
    rest_input();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 150;
        e.button.y = 115;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    process_messages();
    EXPECT_EQ(mouse_x, 150);
    EXPECT_EQ(mouse_y, 115);
    EXPECT_EQ(left_button_down, 0);
    EXPECT_EQ(d->poll_input(), ok);
    EXPECT_EQ(d->poll_input(), -1);  // one click, one answer
}
