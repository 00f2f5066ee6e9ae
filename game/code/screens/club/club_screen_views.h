#pragma once
// The club information screen's inner parts: its parameter slots, the
// views drawn inside its frame and their command handlers, and the small
// helpers they share. Only the club screen's own files include this.
#include "Date.h"
#include "Guio.h"

#include <cstdint>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_staff;

// The screen's parameter slots.
enum CLUB_SCREEN_SLOT : int {
    CS_CLUB = 0,
    CS_SECOND_TEAM = 1,
    CS_LAST_MATCH = 2,  // owned FIXTURE copy
    CS_NEXT_MATCH = 3,  // owned FIXTURE copy
    CS_VIEW = 4,
    CS_TITLE_FOREGROUND = 5,
    CS_TITLE_BACKGROUND = 6,
    CS_SQUAD_DISPLAY = 7,
    CS_SQUAD_SORT = 8,
    CS_STATS_SCOPE = 9,
    CS_SQUAD_SCROLL_ROW = 10,
    CS_SQUAD_LIST_AREA = 11,
    CS_FIXTURES_YEAR = 12,
    CS_FIXTURES_LIST = 13,  // owned std::vector<FIXTURE>
    CS_CANCEL_MODE = 14,
    CS_FIXTURES_OPTION = 15,
    CS_FIXTURES_SCROLL_ROW = 16,
    CS_FIXTURES_LIST_AREA = 17,
    CS_TRANSFER_LISTS = 18,
    CS_TRANSFERS_SCROLL_ROW = 19,
    CS_TRANSFERS_LIST_AREA = 20,
    CS_PAST_TRANSFERS = 21,  // owned PAST_TRANSFER_ARRAY
    CS_PAST_TRANSFER_COUNT = 22,
    CS_TRANSFERS_SEASON = 23,
    CS_SQUAD_FILTER = 24,
    CS_SORT_STATISTIC = 25,
    CS_SORT_ATTRIBUTE = 26,
    CS_INFO_PAGE = 27,
    CS_INFO_SCROLL_ROW = 28,
    CS_INFO_LIST_AREA = 29,
    CS_PENDING_CANCELLATION = 30,  // a fixture copy (owned) or a friendly object
    CS_PENDING_PRINTOUT = 31,
    CS_KEY_PLAYERS = 32,  // 32-34
};

// The views and the squad display bits the frame reads.
enum : int32_t { CLUB_VIEW_SQUAD = 1, CLUB_VIEW_TRANSFERS = 2, CLUB_VIEW_NEXT_MATCH = 3, CLUB_VIEW_FIXTURES = 4,
                 CLUB_VIEW_INFO = 5 };
constexpr int32_t SQUAD_DISPLAY_PENALTY_TAKERS = 0x800;

// Message and file-browser states of the screen.
enum : int32_t { CLUB_STATE_TOURNAMENT = 16, CLUB_STATE_TOURNAMENT_ARRANGED = 17, CLUB_STATE_CANCEL_FRIENDLY = 18,
                 CLUB_STATE_CANCEL_REQUEST = 19, CLUB_STATE_CANCEL_TOUR = 20, CLUB_STATE_CANCEL_TOURNAMENT = 21,
                 CLUB_STATE_PRINTOUT = 56 };

// Shared helpers over the current screen.
int64_t cs_param(int slot);
void cs_set(int slot, int64_t value);
qx3_club* cs_club();
FIXTURE* cs_fixture(int slot);
// Replaces an owned fixture-copy slot (null empties it).
void cs_set_fixture(int slot, const FIXTURE* fixture);
bool cs_own_team();  // the club is run by the screen's manager
template <class T> ITEM_DATA cs_data(const T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}
template <class T> T* cs_from_data(ITEM_DATA data) { return reinterpret_cast<T*>(static_cast<intptr_t>(data)); }
// The team's fixtures between two dates (both included), senior or second
// side; every competition.
std::vector<FIXTURE> cs_team_fixtures(qx3_club* club, int second_team, const DATE& from, const DATE& to);
// The window of the last and next match: 24 weeks for a national side, 8
// for a club.
int32_t cs_window_weeks(const qx3_club* club);
// The item a dragged item was released on (-1 none).
int16_t get_item_drop_target(int16_t item);

// The views (top and bottom of the band between the view bars).
void draw_club_squad_view(int32_t top, int32_t bottom);
int32_t handle_club_squad_view(int32_t item);
void draw_club_screen_transfers_view(int32_t top, int32_t bottom);
int32_t handle_club_screen_transfers_view(int32_t item);
void draw_club_next_match_view(int32_t top, int32_t bottom);
int32_t handle_club_next_match_view(int32_t item);
int16_t draw_club_fixtures_view(int32_t top, int32_t bottom);
int32_t handle_club_fixtures_view(int32_t item);
void draw_club_info_view(int32_t top, int32_t bottom);
