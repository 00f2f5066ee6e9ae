#pragma once
#include <cstdint>

// Input state written by the message pump and read (and cleared) by its
// consumers on the same thread.
extern int32_t mouse_x;
extern int32_t mouse_y;
extern int32_t left_button_down;
extern int32_t left_button_clicked;
extern int32_t right_button_down;
extern int32_t right_button_clicked;
extern int32_t last_key;
extern uint8_t last_char;
extern int32_t pump_clock;
