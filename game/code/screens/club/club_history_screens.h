#pragma once
// The club history screen: a club's (or national side's) honours, league
// seasons and cup runs, the landmarks of its history and its 32 club
// records, now and season by season, in nine views.
#include <cstdint>

struct qx3_club;

// Slots of the screen.
enum : int {
    HISTORY_SLOT_CLUB = 0,
    HISTORY_SLOT_VIEW = 1,
    HISTORY_SLOT_SCOPE = 2,
    HISTORY_SLOT_RECORDS_ROW = 3,
    HISTORY_SLOT_RECORDS_AREA = 4,
    HISTORY_SLOT_RECORD_SETS = 5,
    HISTORY_SLOT_RECORD_SET_COUNT = 6,
    HISTORY_SLOT_POSITIONS = 7,
    HISTORY_SLOT_ATTENDANCES = 10,
    HISTORY_SLOT_RESULTS = 13,
    HISTORY_SLOT_SEQUENCES = 16,
    HISTORY_SLOT_PLAYERS = 19,
    HISTORY_SLOT_TRANSFERS = 22,
    HISTORY_SLOT_LEAGUES = 25,
    HISTORY_SLOT_LEAGUE_IDS = 26,
    HISTORY_SLOT_CUPS = 27,
    HISTORY_SLOT_CUP_IDS = 28,
    HISTORY_SLOT_SELECTION = 29,
    HISTORY_SLOT_COMPS_ROW = 30,
    HISTORY_SLOT_COMPS_AREA = 31,
    HISTORY_SLOT_PAGE = 32,
    HISTORY_SLOT_LANDMARKS_ROW = 33,
    HISTORY_SLOT_LANDMARKS_AREA = 34,
    HISTORY_SLOT_PAGES = 35,
};
// Views of slot 1.
enum : int {
    HISTORY_VIEW_COMPETITIONS = 1,
    HISTORY_VIEW_LANDMARKS,
    HISTORY_VIEW_RECORDS,
    HISTORY_VIEW_POSITIONS,
    HISTORY_VIEW_ATTENDANCES,
    HISTORY_VIEW_RESULTS,
    HISTORY_VIEW_SEQUENCES,
    HISTORY_VIEW_PLAYERS,
    HISTORY_VIEW_TRANSFERS,
};
// Commands of the screen.
enum : int32_t {
    HISTORY_CMD_CLUB = 1,
    HISTORY_CMD_VIEW = 2,
    HISTORY_CMD_SELECTION = 3,
    HISTORY_CMD_SCOPE = 4,
    HISTORY_CMD_RECORD = 5,
    HISTORY_CMD_POSITIONS = 6,
    HISTORY_CMD_ATTENDANCES = 7,
    HISTORY_CMD_RESULTS = 8,
    HISTORY_CMD_SEQUENCES = 9,
    HISTORY_CMD_PLAYERS = 10,
    HISTORY_CMD_TRANSFERS = 11,
    HISTORY_CMD_WRITTEN_HISTORY = 12,
    HISTORY_CMD_PAGE_BACK = 13,
    HISTORY_CMD_PAGE_ON = 14,
};

// Opens the screen on the club (not a main screen). With copy the view and
// the chosen records are taken from the current screen (a history screen
// switching to another club); with fans_player the Players view opens on
// "Fans Player Of The Year".
void open_club_history_screen(qx3_club* club, int32_t copy, int32_t fans_player);

void draw_club_history_screen();
int32_t handle_club_history_screen(int32_t item);
void leave_club_history_screen();

// The views, drawn between the screen rows top and bottom from x 110 to 780.
void draw_club_competitions_view(int32_t top, int32_t bottom);
void draw_club_landmarks_view(int32_t top, int32_t bottom);
void draw_club_records_view(int32_t top, int32_t bottom);
void draw_club_positions_view(int32_t top, int32_t bottom);
void draw_club_attendances_view(int32_t top, int32_t bottom);
void draw_club_results_view(int32_t top, int32_t bottom);
void draw_club_sequences_view(int32_t top, int32_t bottom);
void draw_club_players_view(int32_t top, int32_t bottom);
void draw_club_transfers_view(int32_t top, int32_t bottom);
// The record choice of views 7-9: -11 when it changed, else 0.
int32_t handle_club_sequences_view(int32_t item);
int32_t handle_club_players_view(int32_t item);
int32_t handle_club_transfers_view(int32_t item);

// The competitions whose cup history season is named after the finals (two
// years on): the World Cup and European Championship qualifying sections.
bool is_finals_named_qualifying(const struct qx3_club_comp* comp);
