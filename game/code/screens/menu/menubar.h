#pragma once
// The menu bar of the game's screens and the common answers to its commands
// and to clicked links (clubs, competitions, people, matches).
#include <cstdint>

// Builds the menu bar of the current screen in mode 1-4. Stand-in until the
// menu bar is built: the setup bar's version, back and forward and "Add
// Manager" rows where the bar's mode is 1; nothing in the game bar's place.
void build_menubar(int32_t mode);
// The common answer to a menu-bar command; 0 when it is none. A command of
// 0 (nothing clicked) is the bar's tick: a display without a manager on a
// running game continues 5 seconds after the bar was last built.
int32_t handle_menubar_command(int32_t command);
// When the bar was last built (the clock in milliseconds), one value for the
// whole program.
extern int64_t menubar_last_build_ms;
// Opens the screen of a clicked link item; 0 when the item is none.
int32_t handle_link_item_command(int16_t item);

// The message screen: caption (the title band), label (the heading), text
// and the "Ok" button (mode 0). On "Ok" it closes, leaving its state value in
// message_screen_state for the re-entered screen below, which resets it.
// Not built yet in whole: mode 0 and the two colours only as given.
void open_message_screen(const char* caption, const char* label, const char* text, int32_t mode, uint16_t colour_1,
                         uint16_t colour_2, int32_t state_value);
extern int32_t message_screen_state;
// The last message opened (caption, label, text), for the screens' tests.
extern char last_message_label[100];
extern char last_message_text[300];

// The Game Credits and Web Sites screens; not built yet: a message says so.
void open_credits_screen();
void open_web_sites_screen();
