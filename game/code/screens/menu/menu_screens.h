#pragma once
// The menu's smaller screens that the bar opens. Not built yet: each opener
// does nothing.
#include <cstdint>

struct qx3_continent;
struct qx3_nation;

// view 1 Nations, 2 Under-21s, 3 Major Clubs, 4 League, 5 Non-League, 6 Other.
void open_team_picker_screen(int32_t view, qx3_continent* continent, qx3_nation* nation, int32_t mode);
// kind 1 nation, 2 club, 3 non-player, 4 player.
void open_name_search_screen(int32_t kind);
void open_manager_chat_screen();
