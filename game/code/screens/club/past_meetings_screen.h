#pragma once
// The past meetings screen: a club's head-to-head record with one opponent
// (a two-row table) and the list of their meetings, filtered by period,
// venue and whether friendlies count. Its query is kept per human manager
// and reused while nothing in it has changed.
#include "Date.h"
#include "fixture.h"

#include <cstdint>
#include <memory>
#include <vector>

struct qx3_club;
class SUB_LEAGUE;

// Option bits: one period, one venue, one friendlies choice.
enum : int32_t {
    PAST_ALL_TIME = 0x01,
    PAST_LAST_3_YEARS = 0x02,
    PAST_LAST_5_YEARS = 0x04,
    PAST_LAST_10_YEARS = 0x08,
    PAST_LAST_25_YEARS = 0x10,
    PAST_PERIOD_BITS = 0x1F,
    PAST_ANYWHERE = 0x20,
    PAST_AT_CLUB = 0x40,
    PAST_AT_OPPOSITION = 0x80,
    PAST_NEUTRAL = 0x100,
    PAST_VENUE_BITS = 0x1E0,
    PAST_WITH_FRIENDLIES = 0x200,
    PAST_NO_FRIENDLIES = 0x400,
    PAST_FRIENDLY_BITS = 0x600,
    PAST_DEFAULT_OPTIONS = 0x221,
};
enum : int {
    PAST_SLOT_CLUB = 0,
    PAST_SLOT_OPPOSITION = 1,
    PAST_SLOT_OPTIONS = 2,
    PAST_SLOT_CACHE = 3,
    PAST_SLOT_ROW = 4,
    PAST_SLOT_AREA = 5,
    PAST_SLOT_SECOND_TEAM = 6,
};
enum : int32_t { PAST_CMD_OPTION = 1, PAST_CMD_DATE = 2 };

// One manager's last query.
struct PAST_MEETINGS_CACHE {
    DATE date;
    qx3_club* club = nullptr;
    qx3_club* opposition = nullptr;
    int32_t second_team = 0;
    int32_t options = 0;  // 0 forces a new query
    std::vector<FIXTURE> meetings;
    std::unique_ptr<SUB_LEAGUE> table;
    // The number of queries run into this cache.
    int32_t queries = 0;
    PAST_MEETINGS_CACHE();
    ~PAST_MEETINGS_CACHE();
    void clear();
};
// The caches of the sixteen human managers (by their place among the last
// sixteen staff records) and the one of a display without a manager.
constexpr int PAST_MEETINGS_CACHES = 17;
PAST_MEETINGS_CACHE& past_meetings_cache(int index);
// The cache of the current display's manager (the spare one without him).
PAST_MEETINGS_CACHE& current_past_meetings_cache();
// Empties every cache: a new, loaded or ended game never shows another
// game's meetings.
void clear_past_meetings_caches();

// Brings the cache up to the query (today, the clubs, the side, the
// options): reused when its key is the same, else queried again.
void update_past_meetings(PAST_MEETINGS_CACHE& cache, qx3_club* club, qx3_club* opposition, int32_t second_team,
                          int32_t options);
// The first day of the period of the options, up to today.
DATE past_meetings_period_start(int32_t options, const DATE& today);
// The first date of the fixture calendar: fixtures exist from it on.
DATE fixture_calendar_start();
// The new options after command 1 with the data.
int32_t apply_past_meetings_option(int32_t options, int64_t data);

void open_past_meetings_screen(qx3_club* club, qx3_club* opposition, int32_t second_team);
void draw_past_meetings_screen();
int32_t handle_past_meetings_screen(int32_t item);
