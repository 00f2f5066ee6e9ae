// A whole screen built as a display list, answering input that arrives as
// window messages through the window procedure.
#include "display_fixture.h"
#include "main.h"
#include "Window.h"

#include <cstring>

namespace {

uint32_t at(int x, int y) { return static_cast<uint32_t>(x) | (static_cast<uint32_t>(y) << 16); }

void mouse_move(int x, int y) { main_window_proc(qxp::WM_MOUSEMOVE, 0, at(x, y)); }
void left_down(int x, int y) {
    mouse_move(x, y);
    main_window_proc(qxp::WM_LBUTTONDOWN, 1, at(x, y));
}
void left_up(int x, int y) { main_window_proc(qxp::WM_LBUTTONUP, 0, at(x, y)); }
void key_down(uint32_t vk) { main_window_proc(qxp::WM_KEYDOWN, vk, 0); }
void character(uint8_t c) { main_window_proc(qxp::WM_CHAR, c, 0); }

enum Command : int32_t { CMD_CONTINUE = 1000, CMD_BACK, CMD_PLAYER, CMD_SAVE, CMD_LOAD, CMD_RENAME };

}  // namespace

class ScreenScript : public DisplayTest {
protected:
    char name[21] = "Rovers";
    int16_t list = -1, continue_button = -1, file_item = -1, save_entry = -1, name_field = -1;

    void SetUp() override {
        DisplayTest::SetUp();
        d->building = 1;
        d->add_item(GUIO_TEXT, 20, 10, 780, 40, 0, 0, 0x10, 0, 0, 12, 6, 0, "Squad", 0, 0, 0, -1);
        const uint8_t widths[3] = {1, 4, 2};
        list = d->add_area(20, 60, 600, 500, 3, widths, 12, nullptr, 0x30, 0, -1);
        for (int row = 0; row < 30; ++row) {
            char label[32];
            std::snprintf(label, sizeof label, "Player %d", row + 1);
            d->add_text_item(list, 0, row, 0, 0, 12, 1, 0, "GK");
            d->add_button_item(list, 1, row, 0x30, 0, 1, 1, 0, label, CMD_PLAYER, 5000 + row);
        }
        continue_button = d->add_button_item_at(650, 540, 780, 580, 0x30, 0, 12, 2, 0, "Continue", CMD_CONTINUE, 0);
        file_item = d->add_button_item_at(650, 60, 780, 80, 0x30, 0, 12, 1, 0, "File", 0, 0);
        int16_t menu = d->add_empty_area(file_item);
        d->add_standard_button_item(menu, "Load", CMD_LOAD, 0);
        save_entry = d->add_standard_button_item(menu, "Save", CMD_SAVE, 0);
        name_field = d->add_item(GUIO_EDIT | GUIO_CLICKABLE, 650, 100, 780, 120, 0, 0, 0x30, 0, 0, 1, 1, 0, name, 20,
                                 CMD_RENAME, 0, -1);
        d->hot_key_char = 'c';
        d->hot_key_item = continue_button;
        d->building = 0;
        EXPECT_EQ(d->draw(-1, -1, -1, -1), 1);
    }

    // Polls until an item is chosen, at most a few times.
    int32_t answer() {
        for (int k = 0; k < 4; ++k) {
            int16_t item = d->poll_input();
            if (item != -1) return d->get_item_command(item);
        }
        return 0;
    }
};

TEST_F(ScreenScript, ClicksKeysAndCharactersChooseItems) {
    EXPECT_EQ(d->drawn, 1);
    // A player of the list, by row and column cell.
    const AREA& a = d->areas[list];
    ASSERT_EQ(a.has_scroll_bar, 1);
    int16_t third = a.item_list[2 * 2 + 1];
    const GUIO& p = d->items[third];
    left_down((p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2);
    int16_t chosen = d->poll_input();
    EXPECT_EQ(chosen, third);
    EXPECT_EQ(d->get_item_command(chosen), CMD_PLAYER);
    EXPECT_EQ(d->get_item_data(chosen), 5002);
    left_up(0, 0);
    d->poll_input();

    // The hot key.
    character('c');
    EXPECT_EQ(answer(), CMD_CONTINUE);

    // The menu: open it, then choose Save.
    left_down(700, 70);
    EXPECT_EQ(d->poll_input(), -1);
    left_up(700, 70);
    const GUIO& s = d->items[save_entry];
    mouse_move((s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2);
    d->poll_input();
    left_down((s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2);
    EXPECT_EQ(answer(), CMD_SAVE);
    left_up(0, 0);

    // The edit field: click in, type, Return.
    left_down(700, 110);
    d->poll_input();
    left_up(700, 110);
    d->poll_input();
    for (uint8_t c : {'\x08'}) {
        key_down(qxp::VK_BACK);
        character(c);
        d->poll_input();
    }
    for (uint8_t c : {'s', '?', ' ', 'U'}) {
        key_down(c);
        character(c);
        d->poll_input();
    }
    key_down(qxp::VK_RETURN);
    EXPECT_EQ(answer(), CMD_RENAME);
    // Backspace took the "s", which came back; the "?" was refused.
    EXPECT_STREQ(name, "Rovers U");

    // Scrolling the list down a page brings the later players under the mouse.
    mouse_move((a.bar.bar_x0 + a.bar.bar_x1) / 2, a.bar.track_bottom - 2);
    left_down((a.bar.bar_x0 + a.bar.bar_x1) / 2, a.bar.track_bottom - 2);
    d->poll_input();
    left_up(0, 0);
    d->poll_input();
    EXPECT_EQ(a.get_first_visible_value(), 12);
    const GUIO& first_row = d->items[a.item_list[a.first_visible + 1]];
    EXPECT_EQ(first_row.data, 5012);
    left_down((first_row.x0 + first_row.x1) / 2, (first_row.y0 + first_row.y1) / 2);
    int16_t item = d->poll_input();
    EXPECT_EQ(d->get_item_data(item), 5012);
}
