#include "input_state.h"

int32_t mouse_x = 0;
int32_t mouse_y = 0;
int32_t left_button_down = 0;
int32_t left_button_clicked = 0;
int32_t right_button_down = 0;
int32_t right_button_clicked = 0;
int32_t last_key = 0;
uint8_t last_char = 0;
int32_t pump_clock = 0;
