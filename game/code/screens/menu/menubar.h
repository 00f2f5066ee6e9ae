#pragma once
// The menu bar of the game's screens and the common answers to its commands
// and to clicked links (clubs, competitions, people, matches).
#include <cstdint>

// Builds the menu bar of the current screen in mode 1-4 (4: the bar's own
// choice); continue_disabled keeps Continue greyed. Not built whole yet:
// the setup bar (no game yet, or a view without a human manager) has its
// version, back and forward and "Add\nManager" (command 1019, offered while
// a game exists, a human-manager slot is free, nobody is being created on
// the view and nobody is marked not playing); on a running game, for a
// human manager's view, the game bar's date, back and forward and its
// Continue button ("Continue\nGame", command 1000; greyed while the manager
// is being created, on a main screen without an end-of-cycle callback or
// when disabled; "Waiting\nFor Players" once he has continued). The match
// bar draws nothing yet.
void build_menubar(int32_t mode, int32_t continue_disabled = 0);
// The common answer to a menu-bar command; 0 when it is none. Answered so
// far: -2 and -3 (back and forward where the history allows), 1000 Continue
// (the news screen when news needs attention, the Disk Full or No Memory
// screen below 25 MB on this PC's own screen, else continue), 1001 News,
// 1019 Add Manager, and 0 (nothing clicked), the bar's tick: a display
// without a manager on a running game continues 5 seconds after the bar
// was last built.
int32_t handle_menubar_command(int32_t command);
// When the bar was last built (the clock in milliseconds), one value for the
// whole program.
extern int64_t menubar_last_build_ms;

// The machine's answers the Continue command reads; tests replace them.
struct MENUBAR_SERVICES {
    int32_t (*free_disk_mb)();
    int32_t (*available_memory_mb)();
};
extern MENUBAR_SERVICES menubar_services;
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
