#pragma once
// The squad list that the club screens draw: seven views of a side's
// players (Traditional, Contract, Selection, Stats, More Stats, Attributes,
// Other) with their View, Sort By, Competitions and Attributes menus, the
// caption, the column headers, every row's cells with their colours and
// links, and the commands that change the view or the sort. The host screen
// gives its rectangle, the players (already filtered and sorted by
// build_squad_list), the cell of column 0 of each row (its mode cell) and
// the view state it keeps in its own slots; the host's handler passes the
// commands below to handle_squad_list_command.
#include "Guio.h"

#include <cstdint>
#include <functional>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_staff;

// View bits (exactly one) and attribute-group bits (exactly one).
constexpr int32_t SQUAD_VIEW_TRADITIONAL = 1;
constexpr int32_t SQUAD_VIEW_CONTRACT = 2;
constexpr int32_t SQUAD_VIEW_STATS = 4;
constexpr int32_t SQUAD_VIEW_MORE_STATS = 8;
constexpr int32_t SQUAD_VIEW_ATTRIBUTES = 16;
constexpr int32_t SQUAD_VIEW_OTHER = 32;
constexpr int32_t SQUAD_VIEW_SELECTION = 4096;
constexpr int32_t SQUAD_VIEW_BITS = 1 | 2 | 4 | 8 | 16 | 32 | 4096;
constexpr int32_t SQUAD_GROUP_PHYSICAL = 64;
constexpr int32_t SQUAD_GROUP_MENTAL = 128;
constexpr int32_t SQUAD_GROUP_GOALKEEPING = 256;
constexpr int32_t SQUAD_GROUP_DEFENSIVE = 512;
constexpr int32_t SQUAD_GROUP_ATTACKING = 1024;
constexpr int32_t SQUAD_GROUP_BITS = 64 | 128 | 256 | 512 | 1024;

// The commands of the list's items that the host passes on.
enum : int32_t {
    SQUAD_COMMAND_VIEW = 1,       // data: a view or attribute-group bit
    SQUAD_COMMAND_SCOPE = 2,      // data: statistics scope 1-6
    SQUAD_COMMAND_SORT = 6,       // data: sort key
    SQUAD_COMMAND_STAT_SORT = 7,  // data: statistics id
    SQUAD_COMMAND_ATTRIBUTE_SORT = 8,
    SQUAD_COMMAND_TRANSFER_STATUS = 13,  // data: the player
};

// The view state the host keeps: view flags with the attribute group
// (default 65), sort key with the reverse bit (default 8), statistics scope
// (default 6), the sorted statistics id and attribute id.
struct SQUAD_VIEW_STATE {
    int32_t view_flags = 65;
    int32_t sort_flags = 8;
    int32_t stats_scope = 6;
    int32_t stats_id = 255;
    int32_t attribute_id = 255;
};

// Draws column 0 of a row for a player: display area, column, row, player.
using SQUAD_MODE_CELL = std::function<void(int16_t area, int32_t column, int32_t row, qx3_staff* player)>;

// The command ids the list's menus, headers and buttons send; a host with
// commands of its own gives its numbers.
struct SQUAD_LIST_COMMANDS {
    int32_t view = SQUAD_COMMAND_VIEW;
    int32_t scope = SQUAD_COMMAND_SCOPE;
    int32_t sort = SQUAD_COMMAND_SORT;
    int32_t stat_sort = SQUAD_COMMAND_STAT_SORT;
    int32_t attribute_sort = SQUAD_COMMAND_ATTRIBUTE_SORT;
    int32_t transfer_status = SQUAD_COMMAND_TRANSFER_STATUS;
};

// Adds entries to the end of the View menu's pop-up list (its area).
using SQUAD_MENU_EXTRA = std::function<void(int16_t popup)>;

struct SQUAD_LIST_VIEW {
    qx3_club* club = nullptr;
    int mode = 1;  // 1 squad numbers, 2 European squad, 3 the club screen's selection ("Pkd")
    int32_t top = 235, bottom = 510;
    std::vector<qx3_staff*> players;
    SQUAD_MODE_CELL mode_cell;
    int32_t first_row = 0;  // the first visible row to scroll to
    SQUAD_LIST_COMMANDS commands;
    // The menus' row: (110, menu_top)-(360, menu_top + 20), the caption
    // 25-60 pixels below it.
    int32_t menu_top = 145;
    SQUAD_MENU_EXTRA view_menu_extra;
    // The club screen's look (mode 3): status codes for the next match, the
    // markers of absent and scouted players, never a drop target; key players
    // starred and white where the club is not run by a human manager; trial
    // and national-contract players cyan at their club, azure elsewhere.
    const FIXTURE* fixture = nullptr;
    int32_t key_players[3] = {-1, -1, -1};
};

// The nine attribute ids of a group bit, in the order of their short names.
void get_squad_attribute_columns(int32_t group, uint8_t out[9]);

// Draws the menus, caption, headers and rows into the current display;
// returns the index of the scrolling list area (the host saves its scroll
// row from it), -1 when nothing could be drawn.
int16_t draw_squad_list_view(const SQUAD_LIST_VIEW& view, const SQUAD_VIEW_STATE& state);

// Carries out a list command: -11 when the state changed (the host rebuilds
// its screen), -4 after opening the transfer status screen, 0 when the
// command is not the list's or changes nothing.
int32_t handle_squad_list_command(int32_t command, ITEM_DATA data, SQUAD_VIEW_STATE& state);
