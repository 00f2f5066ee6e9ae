#pragma once
// What the competition screens' files share: the competition screen's
// parameter slots, its commands, the styles and small item helpers.
#include "Guio.h"
#include "display.h"
#include "fixture.h"
#include "graphics.h"
#include "scrman.h"

#include <cstdint>
#include <vector>

class COMP;
struct qx3_club;
struct qx3_club_comp;

namespace comp_screen {

// Parameter slots of the competition screen.
enum SLOT : int {
    S_COMP = 0,
    S_VIEW = 1,
    S_STAGE = 2,
    S_ROUND = 3,
    S_TABLE_KIND = 4,
    S_STAGE_LIST = 5,
    S_STAGE_SCROLL = 6,
    S_STAGE_AREA = 7,
    S_RES_DAY = 8,
    S_RES_YEAR = 9,
    S_RES_PREV_DAY = 10,
    S_RES_PREV_YEAR = 11,
    S_RES_NEXT_DAY = 12,
    S_RES_NEXT_YEAR = 13,
    S_RES_LIST = 14,
    S_RES_SCROLL = 15,
    S_RES_AREA = 16,
    S_FIX_DAY = 17,
    S_FIX_YEAR = 18,
    S_FIX_PREV_DAY = 19,
    S_FIX_PREV_YEAR = 20,
    S_FIX_NEXT_DAY = 21,
    S_FIX_NEXT_YEAR = 22,
    S_FIX_LIST = 23,
    S_FIX_SCROLL = 24,
    S_FIX_AREA = 25,
    S_SCHED_DATES = 26,
    S_SCHED_COUNT = 27,
    S_SCHED_SCROLL = 28,
    S_SCHED_AREA = 29,
    S_PSTAT = 30,
    S_PSTAT_ROWS = 31,
    S_PSTAT_COUNT = 32,
    S_PSTAT_SCROLL = 33,
    S_PSTAT_AREA = 34,
    S_TSTAT = 35,
    S_TSTAT_ROWS = 36,
    S_TSTAT_COUNT = 37,
    S_TSTAT_SCROLL = 38,
    S_TSTAT_AREA = 39,
    S_AVG_STAGE = 42,
    S_PRINT_BITS = 43,
    S_REF_SCROLL = 44,
    S_REF_COLUMN = 45,
    S_REF_ROWS = 46,
    S_REF_COUNT = 47,
    S_REF_AREA = 48,
    S_REF_REVERSE = 49,
    S_DRAW_TIE = 50,
    S_DRAW_HALF = 51,
    S_DRAW_STAGE = 52,
    S_DRAW_AUTO = 53,
    S_PSTAT_FILTER = 54,
    // Not in the table of slots: the time of the last automatic reveal.
    S_DRAW_CLOCK = 55,
};

// Commands of the competition screen.
enum COMMAND : int32_t {
    C_COMP_MENU = 1,
    C_VIEW = 2,
    C_AWARDS = 3,
    C_HISTORY = 4,
    C_SELECTOR = 5,
    C_TABLE_KIND = 6,
    C_POSITION = 7,
    C_GROUP_DATE = 8,
    C_DRAW_NEXT = 9,
    C_DRAW_ALL = 10,
    C_DRAW_AUTO = 11,
    C_RES_PREV = 12,
    C_RES_NEXT = 13,
    C_RES_HEADING = 14,
    C_RES_POSITION = 15,
    C_FIX_PREV = 16,
    C_FIX_NEXT = 17,
    C_FIX_HEADING = 18,
    C_FIX_POSITION = 19,
    C_SCHED_DATE = 20,
    C_SCHED_ROUND = 21,
    C_TEAM_STAT = 22,
    C_PLAYER_STAT = 23,
    C_WRITTEN_HISTORY = 24,
    C_PRINT = 25,
    C_PLAYER_FILTER = 27,
};

constexpr int32_t STYLE_CELL = 0x30;
constexpr int32_t STYLE_LIST = 2;
constexpr int32_t STYLE_BUTTON = 0x1021;
constexpr int32_t STYLE_ENTRY = 16;
constexpr int32_t STYLE_DIVIDER = 0x1000010;
constexpr int32_t STYLE_POPUP = 304;
constexpr int32_t STYLE_UNDERLINE = 0xC400;
constexpr int32_t STYLE_RULE = 0x6400;
constexpr int32_t STYLE_PRESSED = 0x70;
constexpr int32_t TX_LEFT = 1, TX_CENTRED = 12, TX_GREYED = 44, TX_RIGHT = 64;
// The print option's answer to the file browser.
constexpr int32_t STATE_PRINTOUT = 57;

using FIXTURE_LIST = std::vector<FIXTURE>;

template <class T> ITEM_DATA to_data(const T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}
template <class T> T* from_data(ITEM_DATA data) { return reinterpret_cast<T*>(static_cast<intptr_t>(data)); }

inline SCREEN_MANAGER& sm() { return screen_manager(); }
inline DISPLAY* display() { return screen_manager().current_display(); }
inline int64_t slot(int s) { return screen_manager().get_parameter(s); }
inline int32_t slot32(int s) { return static_cast<int32_t>(screen_manager().get_parameter(s)); }
inline void set_slot(int s, int64_t v) { screen_manager().set_parameter(s, v); }

// Owned blocks in slots: freed with the screen, or when the slot is set again.
template <class T> void release_object(void* object) { delete static_cast<T*>(object); }
template <class T> T* slot_object(int s) { return screen_manager().get_pointer_parameter<T>(s); }
template <class T> T* keep_object(int s, T* object) {
    screen_manager().set_object_parameter(s, object, release_object<T>);
    return object;
}
inline void free_slot(int s) { screen_manager().set_parameter(s, 0); }

// Item helpers: a text, a button, in a cell of an area.
int16_t cell_text(int16_t area, int32_t column, int32_t row, const char* text, int16_t font, uint16_t colour,
                  uint16_t back = 0, int32_t text_flags = TX_LEFT, int32_t style = 0);
int16_t cell_button(int16_t area, int32_t column, int32_t row, const char* text, int16_t font, uint16_t colour,
                    int32_t command, ITEM_DATA data, uint16_t back = 0, int32_t text_flags = TX_LEFT,
                    int32_t style = 0);
// A text or button at a rectangle of the screen.
int16_t free_text(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* text, int16_t font, uint16_t colour,
                  uint16_t back = 0, int32_t text_flags = TX_CENTRED);
int16_t free_button(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* text, int16_t font, uint16_t colour,
                    int32_t command, ITEM_DATA data, uint16_t back = 0, int32_t text_flags = TX_CENTRED,
                    int32_t style = STYLE_BUTTON);
// A drop-down button with its pop-up list; returns the pop-up's area.
int16_t add_dropdown(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* label);
void add_popup_entry(int16_t popup, const char* text, int32_t command, ITEM_DATA data, bool ticked, bool enabled = true);
void add_popup_divider(int16_t popup);
// Empty cells down to the visible rows.
void fill_empty_rows(int16_t area, int32_t from_row, int32_t rows, int32_t columns);
// A list area of visible rows; its rows are the font's line height.
int16_t add_list_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t columns, const uint8_t* widths,
                      int32_t rows);
// (b - t - extra) / the font's line height, at least 1.
int32_t visible_rows(int32_t top, int32_t bottom, int32_t extra, int16_t font);

// Name colours: yellow for a side a human manager runs, else light grey.
uint16_t club_colour(const qx3_club* club);
// The competition object of a record, and the record's colours.
COMP* comp_of(const qx3_club_comp* record);
void comp_colours(const qx3_club_comp* record, uint16_t* text, uint16_t* back);
// A competition's question to a manager: its background, menu bar, name in
// its colours, "Please Confirm", the question (a format taking the name's
// gender twice and the name, which becomes a link) and a bar of No and Yes
// in columns of the given widths with their commands.
void draw_comp_question(qx3_club_comp* comp, const char* question, const uint8_t widths[2], int32_t no_command,
                        int32_t yes_command);

// The Results and Fixtures searches: every fixture of the competition on
// the first day from the date and slot (forward or back) that has one,
// played (1) or not (0); the day found, or false.
bool find_comp_day(COMP* comp, DATE from, int32_t slot, bool forward, int32_t played, FIXTURE_LIST* out,
                   DATE* found);
// Orders a list as sort_fixture_list does.
void sort_fixtures(FIXTURE_LIST& list);
// The heading and fixture rows of a Results or Fixtures list.
void draw_dated_fixture_list(COMP* comp, const FIXTURE_LIST& list, int32_t top, int32_t bottom,
                             int32_t heading_command, int32_t position_command, int scroll_slot, int area_slot);
// The date bar and date line of Results and Fixtures.
void draw_date_bar(int32_t top, const DATE& shown, bool previous, bool next, int32_t previous_command,
                   int32_t next_command);

// The head of the competition screen and of its history: the background,
// the title (the competition's name, or "... History"), the menu bar and
// the competition menu. False, with a report and the bar alone, when the
// competition is missing.
bool draw_comp_page_head(COMP* comp, bool history, int32_t menu_command, int32_t history_command, uint16_t* text,
                         uint16_t* back);

// The Results and Fixtures views are one view over the played or the
// unplayed fixtures of the competition. Each keeps a run of nine slots
// (day, year, previous day and year, next day and year, list, scroll row,
// list area) and four commands (previous date, next date, round heading,
// position marker).
struct DATED_VIEW {
    int32_t played;         // 1 Results, 0 Fixtures
    int first_slot;         // the shown day
    int32_t first_command;  // the previous date
    const char* empty_text;
    int day() const { return first_slot; }
    int year() const { return first_slot + 1; }
    int previous_day() const { return first_slot + 2; }
    int previous_year() const { return first_slot + 3; }
    int next_day() const { return first_slot + 4; }
    int next_year() const { return first_slot + 5; }
    int list() const { return first_slot + 6; }
    int scroll() const { return first_slot + 7; }
    int area() const { return first_slot + 8; }
    int32_t previous_command() const { return first_command; }
    int32_t next_command() const { return first_command + 1; }
    int32_t heading_command() const { return first_command + 2; }
    int32_t position_command() const { return first_command + 3; }
};
extern const DATED_VIEW results_view;
extern const DATED_VIEW fixtures_view;
// Draws the view: the date's fixtures (the first date with any from today
// when none is set), the date bar to the previous and next dates that have
// fixtures, and the list.
void draw_dated_view(COMP* comp, const DATED_VIEW& view, int32_t top, int32_t bottom);
// The date bar's steps, a round heading and a position marker; 0 otherwise.
int32_t answer_dated_view(const DATED_VIEW& view, int32_t item, int32_t command, ITEM_DATA data);

// Markers and marks of the fixture lines and the cup's ties: a club's
// division (its three-letter name linked to the competition), a club's
// nation (linked to its senior side), the mark of a result code ("w", "ww",
// a negative code's number) and the result letter of a played side.
void add_division_marker(int16_t area, int32_t column, int32_t row, const qx3_club* club);
void add_nation_marker(int16_t area, int32_t column, int32_t row, const qx3_club* club);
const char* result_mark_text(int8_t code, char* buffer, int length);
const char* result_letter_text(int8_t code);

// Shows a stage and round in view 1: its table kind, list and scroll anew.
void choose_stage_round(int32_t stage, int32_t round);
// View 1 on a stage and round (a heading or a Schedule round); -11.
int32_t show_stage_round(int32_t stage, int32_t round);
// Results (played) or Fixtures of a date; -11.
int32_t show_date(const DATE& date, bool played);
// Resets the Fixtures view (after a reveal).
void reset_fixtures_view();

}  // namespace comp_screen
