#pragma once
// The match screens: the pages of a match with their refresh copy, the
// match overview page, the match view on which a shown fixture is played,
// the watch screen and the joining of a shown fixture, the match day's
// fixtures and results screen, its Continue and the team selection check.
#include "match_stats.h"

#include <cstdint>

class COMP_TEXT;
struct FIXTURE;
struct MATCH_DAY_COMP_GROUP;
struct MATCH_DAY_ENTRY;
struct MATCH_VIEW;
class LEAGUE;
struct qx3_club;
struct qx3_staff;

// ---- Screen parameters shared by the match view and its pages ----
namespace match_page {
enum : int {
    FIXTURE_ENTRY = 0,
    CONTROL_STATE = 1,
    PAGE = 2,
    CLOCK_ITEM = 3,
    CONTROL_ITEM = 4,
    HOME_TACTICS_ITEM = 5,
    AWAY_TACTICS_ITEM = 6,
    COMMENTARY_SHOWN = 7,
    COMMENTARY_ITEM = 8,
    STATS_ITEM = 9,
    ZONES_VIEW = 10,
    ZONES_ITEM = 11,
    ZONES_BOTTOM = 12,
    RATINGS_ITEM = 13,
    GROUP = 14,
    SCORES_ROWS = 15,
    SCORES_FIRST_ITEM = 16,
    SCORES_PAGE = 17,
    SCORES_HOLD = 18,
    SCORES_PAGES = 19,
    SCORES_TICK = 20,
    WAITING_SIDE = 21,
    ZONES_RECT = 22,
    TEAM_STATS_ITEM = 26,
    TEAM_STATS_SIDE = 27,
    TEAM_STATS_SET = 28,
    REFRESH_COPY = 29,
    REPORT_FIXTURE = 31,
    REPORT_DETAIL = 32,
    POSSESSION_ITEM = 33,
    POSSESSION_BOTTOM = 34,
    ZONES_LAST_FIVE = 35,
    OTHER_PAUSED = 36,
    TABLE_ROW = 37,
    TABLE_AREA = 38,
    TABLE_VALUES = 39,
    PAGE_OBJECT = 45,
    HOME_TAKERS_OFFERED = 47,
    AWAY_TAKERS_OFFERED = 48,
};
}  // namespace match_page

// Control states of the match view (parameter 1).
enum : int32_t {
    MATCH_VIEW_WAITING = 1,
    MATCH_VIEW_KICK_OFF = 2,
    MATCH_VIEW_RESTART = 3,
    MATCH_VIEW_PLAYING = 4,
    MATCH_VIEW_FINISHED = 5,
};
// The pause a display takes when it leaves the match view through a link.
constexpr int32_t MATCH_VIEW_LINK_PAUSE = -911;

// ---- The detail record's parts and the refresh copy ----

// The side part and the player entry of a MATCH_STATS_RECORD (the detail
// record): each copies its bytes in field order and returns the destination.
struct MATCH_DETAIL_TEAM {
    static uint8_t* assign(uint8_t* destination, const uint8_t* source);
};
struct MATCH_DETAIL_PLAYER {
    static uint8_t* assign(uint8_t* destination, const uint8_t* source);
};
// Copies a detail record into another: header fields, summary events, both
// side parts, the event-log reference and the weather.
void copy_match_detail_record(MATCH_STATS_RECORD& destination, const MATCH_STATS_RECORD& source);
// The current screen's refresh copy (parameter 29), or null; freeing it sets
// the parameter to 0.
MATCH_STATS_RECORD* get_refresh_copy();
void free_refresh_copy();
// The detail record a page shows: the shown fixture's (parameter 0) or the
// match report's (parameter 32); null when there is none.
const MATCH_STATS_RECORD* get_page_detail_record();
const FIXTURE* get_page_fixture_record();
// Ends an update: creates the refresh copy when there is none (none when
// it cannot be allocated) and copies the current record into it.
void store_refresh_copy(const MATCH_STATS_RECORD& current);

// ---- The pages ----

// The work flags of the frame's action (the match view's or the match
// report's): a match step was taken, the screen is to be rebuilt, or
// redrawn. The frame clears them before its page's action and acts on them
// after it.
struct MATCH_FRAME_FLAGS {
    bool stepped = false;
    bool rebuild = false;
    bool redraw = false;
};
extern MATCH_FRAME_FLAGS match_frame_flags;
// Notes items a page rewrote in place, so that the match view paints them
// again on this PC with its next redraw.
void note_match_view_change(int16_t first, int16_t last);

void draw_match_overview_page(int32_t* top, int32_t* bottom);
void update_match_overview_page();
void draw_match_stats_page(int32_t* top, int32_t* bottom);
void update_match_stats_page();
void draw_action_zones_page(int32_t* top, int32_t* bottom);
void update_action_zones_page();
void draw_match_report_page(int32_t* top, int32_t* bottom);
void draw_team_stats_page(int side, int32_t* top, int32_t* bottom);
void update_team_stats_page();
int32_t handle_team_stats_page(int32_t item);
void draw_player_ratings_page(int32_t* top, int32_t* bottom);
void update_player_ratings_page();

// ---- Latest Scores ----
// The page of the match view (parameters 0 and 14-20) and the screen of
// its own, which the match day opens for the displays that show no fixture
// and the menu bar's "Latest\nScores" opens.
void open_latest_scores_screen(qx3_staff* manager, MATCH_DAY_COMP_GROUP* group);
void draw_latest_scores_screen();
int32_t handle_latest_scores_screen(int32_t item);
void draw_latest_scores_page(int32_t* top, int32_t* bottom);
void fill_latest_scores_page();
int32_t handle_latest_scores_page(int32_t item);
// The fixture's score as it stood at the watched minute, written into the
// copy (full time from its summary events, half time and aggregate 0, the
// shoot-out kicks scored or 255); nothing for a null entry or copy.
void get_fixture_score_at_watched_minute(const MATCH_DAY_ENTRY* watched, int32_t fixture_index, FIXTURE* copy);

// ---- The Live League Table ----
void draw_live_league_table_page(LEAGUE* league, int32_t* top, int32_t* bottom);

// ---- The match report screen ----
// A played match from the match statistics store, with the seven pages.
void open_match_report_screen(int32_t match_index);
void draw_match_report_screen();
int32_t handle_match_report_screen(int32_t item);
void leave_match_report_screen();

// The overview's minutes text of a player's incidents: the event at index
// `first` of the record's summary events and the later ones merged with it,
// written as items' texts into `lines` (each at most 10 characters but the
// last, the earlier ones ending in ","); consumed[] marks the events used.
// The number of lines written (at most max_lines).
int merge_incident_minutes(const MATCH_STATS_RECORD& record, int first, bool consumed[MATCH_STATS_KEY_EVENTS],
                           char (*lines)[40], int max_lines);

// ---- The match view ----
void open_match_view_screen(qx3_staff* manager, MATCH_DAY_ENTRY* entry);
void draw_match_view_screen();
int32_t handle_match_view_screen(int32_t item);
void leave_match_view_screen();
// The control button's text and style for a view state; 1, or 0 after the
// error box for bad arguments.
int get_match_control_text(int32_t state, const MATCH_VIEW* view, char* text, int length, int32_t* style);
// The watch screen of a manager who watches a shown fixture.
void open_watch_match_screen(qx3_staff* manager);
void draw_watch_match_screen();
int32_t handle_watch_match_screen(int32_t item);
// Joins the current manager to his shown fixture: -6 (the display passes to
// another manager of the same fixture), -11 (try again) or -4 (the match
// view is open).
int32_t join_shown_match();

// ---- The match day's fixtures and results screen ----
void open_match_day_fixtures_screen(qx3_staff* manager, MATCH_DAY_COMP_GROUP* group);
void draw_match_day_fixtures_screen();
int32_t handle_match_day_fixtures_screen(int32_t item);

// ---- Continue and the team selection check ----
int32_t handle_match_day_continue(int32_t item);
void open_team_selection_check_screen();
void draw_team_selection_check_screen();
int32_t handle_team_selection_check_screen(int32_t item);
uint8_t choose_replacement_captain(qx3_club* side, int second_side);
// The check screen's text with its links for the side's team sheet, and the
// case (1-9) that gave it; 0 without a side or fixture.
int build_team_selection_check_text(qx3_club* side, FIXTURE* fixture, int second_side, COMP_TEXT& text);
// The player list joined as the check screen writes it ("A", "A and B",
// "A, B, and C").
void join_player_names(const char* const* names, int count, char* out, int size);

// ---- Wiring ----
// The match day's openers and screen loop become these screens'.
void install_match_screens();
// The source lines the error boxes of these screens name.
namespace match_screens_line {
constexpr int FIXTURES_NO_GROUP = 203;
constexpr int VIEW_NO_MANAGER = 576;
constexpr int CONTROL_TEXT_ARGUMENTS = 7031;
constexpr int CONTROL_TEXT_STATE = 7075;
constexpr int CHECK_NO_RECORD = 7339;
constexpr int CHECK_NO_SIDE = 7347;
constexpr int CHECK_NO_FIXTURE = 7355;
constexpr int CAPTAIN_NO_SIDE = 7963;
constexpr int WATCH_NO_MANAGER = 8013;
constexpr int LATEST_SCORES_ARGUMENTS = 1947;
constexpr int REPORT_NO_FIXTURE = 2207;
constexpr int REPORT_NO_RECORD = 2223;
constexpr int INCIDENT_KIND = 6703;
constexpr int TABLE_NO_LEAGUE = 8140;
constexpr int TABLE_NO_GROUP = 8158;
}  // namespace match_screens_line
