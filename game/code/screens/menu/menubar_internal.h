#pragma once
// What the bar's build and its commands share: the rules that decide the
// live items, so that a build and an update in place agree.
#include "menubar.h"

#include <cstdint>

struct MATCH_DAY_ENTRY;
struct qx3_staff;

// Whether a chat message waits for the manager (the manager chat).
bool chat_message_waiting(const qx3_staff* manager);

// A menu entry of a pull-down (greyed: text flags 33, no command); colour 0
// is the standard text colour.
int16_t add_menu_entry(int16_t area, const char* text, int32_t command, ITEM_DATA data, bool enabled,
                       uint16_t colour);
int16_t add_sub_menu(int16_t area, const char* text);

namespace menubar_detail {

struct NOTICE {
    int kind = 0;
    char text[100] = {};
    int32_t command = 0;
    int32_t waiting = 0, total = 0;
};

qx3_staff* bar_manager();
bool game_exists();
bool on_host_screen();
bool network_game();
bool main_screen_anywhere();
bool own_main_screen();
bool being_created();
bool on_holiday(const qx3_staff* m);
int64_t now_ms();
int32_t now_seconds();
bool flashing_text();
bool glyph_arrows();
bool add_manager_offered();
bool has_chat_name(const qx3_staff* m);
MATCH_DAY_ENTRY* running_shown_match();
// 1 Continue, 2 greyed Continue, 3 Latest Scores, 4 Waiting For Players.
int continue_rule(const MENUBAR_RECORD& r, qx3_staff* m);
void bar_date_text(const MENUBAR_RECORD& r, char* out, int size);
NOTICE notice_rule(const MENUBAR_RECORD& r, qx3_staff* m);

}  // namespace menubar_detail
