#pragma once
// The menu bar on the left of every game screen, the common answers to its
// commands and the clicked links (clubs, competitions, people, matches).
// The code is Menubar.cpp (the bar and its commands) and link_items.cpp.
#include "Guio.h"
#include "file_screens.h"

#include <cstdint>

struct MATCH_DAY_ENTRY;
struct qx3_club;
struct qx3_continent;
struct qx3_nation;
struct qx3_staff;

// One human manager's menu bar state; sixteen live for the whole run of the
// program and none is ever saved.
struct MENUBAR_RECORD {
    uint8_t mode = 0;  // 0 never built, 1 setup bar, 2 game bar, 3 match bar
    int32_t continue_disabled = 0;
    uint8_t blink_phase = 0;
    int32_t next_blink = 0;  // clock ms of the next flip
    int16_t date_item = -1;
    char date_text[200] = {};
    int16_t continue_item = -1;
    uint8_t continue_state = 1;  // 1 Continue (or Waiting), 2 greyed, 3 Latest Scores
    int16_t notice_item = -1;
    uint8_t notice_kind = 0;  // 0 blank, 1 news, 2 chat, 3 players waiting
    int32_t waiting_count = 0;
    int32_t total_count = 0;
    MATCH_DAY_ENTRY* shown_match = nullptr;
    qx3_club* own_club = nullptr;
    int32_t match_view_open = 0;
    int32_t countdown_running = 0;
    int32_t countdown_shown = 0;
};
constexpr int MENUBAR_RECORDS = 16;
extern MENUBAR_RECORD menubar_records[MENUBAR_RECORDS];

// The record of a human manager (null: the current view's manager); null
// when there is none or the staff record is none of the last sixteen.
MENUBAR_RECORD* get_menubar_record(const qx3_staff* staff);
// The match day's note of the match shown to a manager (null entry: none).
void note_menubar_entry(const qx3_staff* manager, MATCH_DAY_ENTRY* entry, qx3_club* club);

// Puts the bar's note of the shown match and the human managers' watched
// fixture and commentary speed into the match day's service table (done at
// the program's start-up).
void bind_menubar_to_match_day();

// Builds the menu bar of the current screen: mode 1 setup bar, 2 game bar,
// 3 match bar, 4 the bar's own choice; continue_disabled keeps Continue
// greyed.
void build_menubar(int32_t mode, int32_t continue_disabled = 0);
// The common answer to a clicked item (its index, or -1 when nothing was
// clicked: every idle call of the screen loop comes here too); 0 when the
// item is no menu bar command.
int32_t handle_menubar_command(int32_t item);
// The clicked item's link (item index or -1); 0 when it is none.
int32_t handle_link_item_command(int32_t item);

void add_menu_separator(int16_t area);
int add_change_player_menu(int16_t column_area, int32_t* row, int allow_continued);
void add_continent_menu_entries(int16_t area, int32_t command, const qx3_continent* selected);
void add_key_nation_menu_entries(int16_t area, int32_t command, const qx3_nation* selected);

// The clock of the bar's last build (milliseconds), one value for the whole
// program.
extern int64_t menubar_last_build_ms;

// Command ids of the bar.
enum : int32_t {
    MENU_CONTINUE = 1000,
    MENU_NEWS = 1001,
    MENU_PLAYER_SEARCH = 1003,
    MENU_HISTORY = 1004,
    MENU_GO_ON_HOLIDAY = 1007,
    MENU_RETURN_FROM_HOLIDAY = 1008,
    MENU_RETIRE = 1010,
    MENU_FIFA_RANKINGS = 1011,
    MENU_NATIONS = 1012,
    MENU_UNDER_21S = 1013,
    MENU_MAJOR_CLUBS = 1014,
    MENU_LEAGUE = 1015,
    MENU_NON_LEAGUE = 1016,
    MENU_OTHER_CLUBS = 1017,
    MENU_FIND = 1018,
    MENU_ADD_MANAGER = 1019,
    MENU_MANAGER_STATUS = 1020,
    MENU_CHANGE_PLAYER = 1021,
    MENU_SAVE_GAME = 1022,
    MENU_EXIT_GAME = 1026,
    MENU_UEFA_COEFFICIENTS = 1036,
    MENU_SEND_ABUSE = 1044,
    MENU_TRANSFERS = 1045,
    MENU_LATEST_SCORES = 1048,
    MENU_RESIGN_CLUB = 1052,
    MENU_RESIGN_NATION = 1053,
    MENU_JOB_INFORMATION = 1054,
    MENU_BOARD_CONFIDENCE = 1055,
    MENU_FA_CONFIDENCE = 1056,
    MENU_CHAT = 1057,
    MENU_GAME_SETTINGS = 1059,
    MENU_SETTINGS_CHANGED = 1060,
    MENU_CONTROL_RESERVES = 1061,
    MENU_PRINT = 1062,
    MENU_WRITTEN_HISTORY = 1065,
    MENU_HALL_OF_FAME = 1066,
    MENU_CREDITS = 1067,
    MENU_WEB_SITES = 1068,
    MENU_STOP_COUNTDOWN = 1069,
    MENU_MANAGER_STATS = 1070,
    MENU_RESTART_GAME = 1071,
    MENU_SELECTED_LEAGUES = 1073,
    MENU_CONTROL_ALL_TEAMS = 1075,
};

// Link kinds: the command ids of clickable names, the object as data.
enum : int32_t {
    LINK_KIND_COMPETITION = 2000,
    LINK_KIND_FRIENDLY_TOURNAMENT = 2001,
    LINK_KIND_WATCH_FIXTURE = 2002,
    LINK_KIND_MATCH_REPORT = 2003,
    LINK_KIND_AWARD = 2004,
    LINK_KIND_CLUB = 2005,
    LINK_KIND_CLUB_RESERVES = 2006,
    LINK_KIND_STAFF = 2007,
    LINK_KIND_STAFF_2008 = 2008,
    LINK_KIND_STAFF_2009 = 2009,
    LINK_KIND_STAFF_2010 = 2010,
    LINK_KIND_STAFF_2011 = 2011,
    LINK_KIND_STAFF_2012 = 2012,
    LINK_KIND_STAFF_2013 = 2013,
    LINK_KIND_STAFF_2014 = 2014,
    LINK_KIND_STAFF_2015 = 2015,
    LINK_KIND_STAFF_2016 = 2016,
    LINK_KIND_PLAYER_SEARCH = 2020,
    LINK_KIND_CUP_TIE = 2021,
    LINK_KIND_CLUB_HISTORY = 2022,
    LINK_KIND_STAFF_2023 = 2023,
};

// The packed cup-tie reference of link kind 2021: bits 22-31 the competition
// id, 11-21 the stage's round code, 0-10 the tie's code.
constexpr uint32_t pack_cup_tie_reference(uint32_t comp_id, uint32_t stage_code, uint32_t tie_code) {
    return (comp_id << 22) | ((stage_code & 0x7FF) << 11) | (tie_code & 0x7FF);
}
struct CUP_TIE_REFERENCE {
    uint32_t comp_id;
    uint32_t stage_code;
    uint32_t tie_code;
};
constexpr CUP_TIE_REFERENCE decode_cup_tie_reference(uint32_t packed) {
    return {packed >> 22, (packed >> 11) & 0x7FF, packed & 0x7FF};
}

// What the bar and its commands call outside themselves. Each entry starts
// as the owner's own call (or, where the owner is not built yet, its least
// behaviour); tests put recording fakes here. An entry left null acts as
// its default.
struct MENUBAR_SERVICES {
    int32_t (*free_disk_mb)();
    int32_t (*available_memory_mb)();
    // The run-time clock (ms) and the real time (seconds since 1970).
    int64_t (*clock_ms)();
    int32_t (*clock_seconds)();
    int32_t (*save_game)(const char* path, int32_t kind);
    void (*restart_program)();
    // Shuts the game down and ends the program with code 0.
    void (*exit_program)();
    // Writes the game options ("game.cfg").
    void (*save_options)();
    // The match day's Continue handler (the match-day screens' team check).
    int32_t (*match_day_continue)(int32_t item);
    // Screens of the match screens' folder; least: nothing opens (0).
    int32_t (*open_latest_scores_screen)(qx3_staff* manager, int32_t group);
    int32_t (*open_past_transfers_screen)();
    int32_t (*open_match_report_screen)(int32_t match_id);
    // Every other screen a command or link opens: its command (or link
    // kind) and its arguments; the default calls the owner's opener.
    int32_t (*open_screen)(int32_t command, ITEM_DATA data, int32_t a, int32_t b);
};
extern MENUBAR_SERVICES menubar_services;
extern const MENUBAR_SERVICES menubar_services_defaults;

// The Game Credits and Web Sites screens; not built yet: a message says so.
void open_credits_screen();
void open_web_sites_screen();
