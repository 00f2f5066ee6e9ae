#pragma once
#include "Guio.h"

#include <cstdint>
#include <initializer_list>

class COMP_TEXT;

// Recurring pieces of the game's screens, built into the current display:
// framed text panels with clickable names, button grids, the bar of
// view-selection buttons, the Back and Next buttons and page controls.

// One button of a grid or a view bar (212 bytes in its stored form).
struct VIEW_BUTTON {
    int16_t font;          // 0-7, or -1 for the function's default
    uint16_t text_colour;  // 0 for the function's default
    char text[200];
    int32_t command_id;
    ITEM_DATA key;         // the item's data word; in a view bar the view it selects
};

// A clickable name of a panel's text.
struct PANEL_LINK {
    const char* name;  // a null name ends the list
    int32_t link_kind;
    ITEM_DATA object;
};

int add_text_panel(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour, uint8_t rows,
                   int16_t font, uint16_t text_colour, const char* text, std::initializer_list<PANEL_LINK> links = {});
int add_comp_text_panel(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour, uint8_t rows,
                        int16_t font, uint16_t text_colour, COMP_TEXT& text);
// Bit n of highlight_mask highlights entry n; sort orders the buttons by text.
int add_button_grid(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t columns, uint8_t rows,
                    int16_t default_font, int32_t count, const VIEW_BUTTON* entries, uint32_t highlight_mask,
                    int sort);
// top_y and bottom_y move past the bars placed at them.
int add_view_buttons(const VIEW_BUTTON* entries, int32_t count, ITEM_DATA current_key, int32_t* top_y,
                     int32_t* bottom_y, int first_bar_larger);
int add_back_next_buttons(int back_enabled, int next_enabled);
// Returns the left x of the control.
int32_t add_page_control(int32_t right_x, int32_t top_y, int32_t page, int32_t last_page, int32_t first_command,
                         int32_t previous_command, int32_t next_command, int32_t last_command);
