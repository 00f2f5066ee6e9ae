#pragma once
// The error box drawn over the game's screen: a grey panel with a navy
// caption bar, the text and an "Ok" button. show_message_box (errors.h) runs it.

struct MESSAGE_BOX_LAYOUT {
    int x0, x1;        // panel columns; rows 242 to 357
    int button_x;      // button columns button_x to button_x + 74, rows 318 to 342
};

// The panel's columns for a text: its width in font 1 plus 24, at least 200
// and at most 600, centred on the screen.
MESSAGE_BOX_LAYOUT get_message_box_layout(const char* text);

// Draws the panel with the button pressed or not (no present).
void draw_message_box(const MESSAGE_BOX_LAYOUT& layout, const char* caption, const char* text, int pressed);

// One pass of the box's input: the button follows the left button over it;
// Return (last_key 13, which it clears) or a release over the pressed button
// dismisses the box. Returns 1 when dismissed; `redraw` is set when the
// button changed.
int message_box_input(const MESSAGE_BOX_LAYOUT& layout, int* pressed, int* redraw);

// The box itself, shown until dismissed. Returns at once when a box is
// already showing.
void run_message_box(const char* caption, const char* text);
