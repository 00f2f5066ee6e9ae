#pragma once
// Arranging a club's (or national side's) friendlies: the chain of screens
// that collects a friendly's date, a tour's nation and dates, or a friendly
// tournament's settings and days, and hands the result to the friendly
// competition.
#include "Date.h"

#include <cstdint>

struct qx3_club;
struct qx3_nation;
struct FRIENDLY_TOUR;

// ARRANGEMENT_KIND.
enum : int32_t {
    ARRANGE_HOME_FRIENDLY = 3,
    ARRANGE_AWAY_FRIENDLY = 4,
    ARRANGE_TOURNAMENT = 10,
    ARRANGE_TOUR = 11,
};

// A friendly tournament's settings while it is being arranged.
constexpr int TOURNAMENT_NAME_TYPED = 15;
struct TOURNAMENT_SETTINGS {
    char name[200] = "QX Cup";
    uint8_t type = 2;        // 1 cup, 2 league
    uint8_t win_points = 3;  // 3 or 2
    uint8_t separator = 1;   // 1 goal difference, 2 goals for, 3 games won
    int16_t extra_time = 0;  // 0 none, 2 thirty minutes, 128 golden goal
    int16_t decider = 0;     // 0 none, 1 penalties
    int16_t teams = 4;       // 4 or 3
};

// Slots of the date screen.
enum : int {
    ARRANGE_SLOT_CLUB = 0,
    ARRANGE_SLOT_PAGE = 1,
    ARRANGE_SLOT_DATES = 2,
    ARRANGE_SLOT_COUNT = 3,
    ARRANGE_SLOT_KIND = 4,
    ARRANGE_SLOT_ROWS = 5,
    ARRANGE_SLOT_FIXTURES = 6,
    ARRANGE_SLOT_LAST_PAGE = 7,
    ARRANGE_SLOT_NATION = 8,
    ARRANGE_SLOT_SETTINGS = 9,
    ARRANGE_SLOT_CONFIGURE_FIRST = 10,
};
constexpr int ARRANGE_MAX_DATES = 10;
constexpr int32_t ARRANGE_LAST_PAGE = 20;
enum : int32_t {
    ARRANGE_CMD_FIRST_PAGE = 1,
    ARRANGE_CMD_PREVIOUS_PAGE = 2,
    ARRANGE_CMD_NEXT_PAGE = 3,
    ARRANGE_CMD_LAST_PAGE = 4,
    ARRANGE_CMD_CONFIGURE = 5,
    ARRANGE_CMD_FIXTURE = 6,
    ARRANGE_CMD_UNCHOOSE = 7,
    ARRANGE_CMD_CHOOSE = 8,
    ARRANGE_CMD_CANCEL = 9,
    ARRANGE_CMD_NEXT = 10,
};
// The message state that tells the club screen a tournament was arranged
// (its answer value is the tournament).
constexpr int32_t MSG_STATE_TOURNAMENT_ARRANGED = 17;

// Tour nation screen.
enum : int { TOUR_NATION_SLOT_CLUB = 0, TOUR_NATION_SLOT_NATION = 1, TOUR_NATION_SLOT_ROW = 2,
             TOUR_NATION_SLOT_AREA = 3, TOUR_NATION_SLOT_FILTER = 4 };
enum : int32_t { TOUR_NATION_CMD_FILTER = 1, TOUR_NATION_CMD_NATION = 2, TOUR_NATION_CMD_CANCEL = 3,
                 TOUR_NATION_CMD_NEXT = 4 };
// Configure Tournament panel.
enum : int32_t { CONFIGURE_CMD_CANCEL = 1, CONFIGURE_CMD_OK = 2, CONFIGURE_CMD_TYPE = 3, CONFIGURE_CMD_POINTS = 4,
                 CONFIGURE_CMD_SEPARATOR = 5, CONFIGURE_CMD_EXTRA_TIME = 6, CONFIGURE_CMD_DECIDER = 7,
                 CONFIGURE_CMD_TEAMS = 8 };

void open_arrange_friendly_screen(qx3_club* club, int32_t kind, qx3_nation* nation);
void draw_arrange_dates_screen();
int32_t handle_arrange_dates_screen(int32_t item);
void leave_arrange_dates_screen();

// The tour nation screen (filter "Available Only" to start with).
void open_tour_nation_screen(qx3_club* club);
void draw_tour_nation_screen();
int32_t handle_tour_nation_screen(int32_t item);
// The nations a club may tour, by its tour range: every nation with a
// continent, game importance 2 or less and a club, not its own; sorted by
// short name. available tells which its range allows.
struct TOUR_NATION {
    qx3_nation* nation;
    bool available;
};
int list_tour_nations(const qx3_club* club, TOUR_NATION* out, int capacity);

void open_tour_club_screen(FRIENDLY_TOUR* tour);
void draw_tour_club_screen();
int32_t handle_tour_club_screen(int32_t item);

// The panel works on a copy, written back on Ok.
void open_configure_tournament_screen(TOURNAMENT_SETTINGS* settings, int32_t automatic);
void draw_configure_tournament_screen();
int32_t handle_configure_tournament_screen(int32_t item);

// The day of row i of page p: today + rows x (p - 1) + i.
DATE arrange_row_date(const DATE& today, int32_t rows, int32_t page, int32_t row);
// The page after a page command (1-4).
int32_t arrange_page_after(int32_t page, int32_t command, int32_t last_page);
// The chosen dates after choosing (or unchoosing) a day.
void arrange_choose_date(int32_t kind, const TOURNAMENT_SETTINGS* settings, DATE* dates, int32_t* count,
                         const DATE& day);
void arrange_unchoose_date(int32_t kind, DATE* dates, int32_t* count, const DATE& day);
