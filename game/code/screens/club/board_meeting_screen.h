#pragma once
// The "Meet with Board" screen: a human manager picks one request for his
// club's board (a bigger stadium, youth investment, transfer or wage funds,
// more time) and sends it to the manager manager, whose answer comes later
// as news.
#include <cstdint>

enum : int32_t { BOARD_CMD_REQUEST = 100, BOARD_CMD_CANCEL = 8, BOARD_CMD_CONFIRM = 9 };
enum : int { BOARD_SLOT_CLUB = 0, BOARD_SLOT_REQUEST = 1, BOARD_SLOT_FIRST_ENTRY = 2 };
// The requests offered: 1-5 (the win bonus, 6, never).
constexpr int32_t BOARD_REQUESTS_OFFERED = 5;

// Pushes the screen (a main screen) for the club of the index; a null
// pointer gives the error box.
void open_board_meeting_screen(const int32_t* club_index);
void draw_board_meeting_screen();
int32_t handle_board_meeting_screen(int32_t item);
