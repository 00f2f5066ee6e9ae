#pragma once
// The competition screens: the competition screen with its ten views (tables
// and rounds with the cup draw, results, fixtures, schedule, qualifiers,
// seedings, team and player statistics, average points, referees), the
// fixture line every fixture list shares, the competition history, the
// league progress graph, the world rankings and European coefficients, and
// the two news answers (the Intertoto application and "View Draw").
#include "Guio.h"

#include <cstdint>

class COMP;
class CUP;
class LEAGUE;
struct FIXTURE;
struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;

// ---- Competition screen ----

// Opens the competition screen on a stage and round (-2: the current one);
// keep_view takes the view and the two statistics of the current screen,
// which must be a competition screen.
void open_comp_screen(qx3_club_comp* record, int32_t stage, int32_t round, int32_t keep_view);
// Opens it on the Results (played) or the Fixtures of a date.
void open_comp_screen_at_date(qx3_club_comp* record, int32_t day, int32_t year, int32_t played);
void draw_comp_screen();
int32_t handle_comp_screen(int32_t item);
void leave_comp_screen();
// The competition pop-up of a screen's title; whether one was added.
int add_comp_menu(COMP* comp, uint16_t background, uint16_t text_colour, int32_t command, int32_t history_command);

// Views, each in the free rectangle from top to bottom (x 110-780).
void draw_comp_results_view(COMP* comp, int32_t top, int32_t bottom);
void draw_comp_league_stage_view(LEAGUE* stage, int32_t top, int32_t bottom);
void draw_comp_cup_stage_view(CUP* stage, int32_t top, int32_t bottom);
int32_t handle_comp_stage_view(int32_t item);
int add_stage_selectors(COMP* comp, int32_t stage_index, int32_t y);
int add_stage_selector_entry(int16_t* menu, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* label,
                             int16_t stage_code, int16_t round_code, int32_t stage_index, int32_t round_index);
void draw_comp_fixtures_view(COMP* comp, int32_t top, int32_t bottom);
int32_t handle_comp_fixtures_view(int32_t item);
void draw_comp_schedule_view(COMP* comp, int32_t top, int32_t bottom);
int32_t handle_comp_schedule_view(int32_t item);
void draw_comp_qualifiers_view(COMP* comp, int32_t top, int32_t bottom);
void draw_comp_seedings_view(COMP* comp, int32_t top, int32_t bottom);
void draw_comp_average_points_view(COMP* comp, int32_t top, int32_t bottom);
int32_t handle_comp_average_points_view(int32_t item);
void draw_comp_team_stats_view(COMP* comp, int32_t top, int32_t bottom);
void draw_comp_player_stats_view(COMP* comp, int32_t top, int32_t bottom);
int32_t handle_comp_player_stats_view(int32_t item);
void draw_official_stats_view(qx3_club_comp* record, int32_t top, int32_t bottom);
int32_t handle_official_stats_view(int32_t item);

// The label of view 1 ("Stages", "Table", "Tables", "Draw" or "Rounds").
const char* comp_stage_view_label(COMP* comp);

// ---- Fixture line ----

// One fixture as a row of a nine-column list area: markers, marks, names,
// result letters and the score or "v"; a venue line below when it has one.
// Moves *row on; 0 with the error box for a null fixture.
int add_fixture_line(const FIXTURE* fixture, int16_t area, int32_t* row, int32_t position_command);

// ---- League progress graph ----

// The graph of the fixture's league stage with its two clubs; a fixture
// that is in no running league stage gives the error box.
void open_league_progress_screen(const FIXTURE* fixture);
// The graph of a league stage with one club (null: none) drawn.
void open_league_progress_screen_for(LEAGUE* stage, qx3_club* club);
int find_fixture_league_rows(const FIXTURE* fixture, LEAGUE** stage, qx3_club** home, qx3_club** away);
void draw_league_progress_screen();
int32_t handle_league_progress_screen(int32_t item);

// ---- Competition history ----

void open_comp_history_screen(qx3_club_comp* record, int32_t keep);
void draw_comp_history_screen();
int32_t handle_comp_history_screen(int32_t item);
void leave_comp_history_screen();
// The history view (3-7) of a record type and the slot of that view's type;
// -1 for "Most Times Winner".
int32_t get_record_type_view(int32_t type, int32_t* slot);

// ---- World rankings and coefficients ----

void open_world_rankings_screen();
void draw_world_rankings_screen();
int32_t handle_world_rankings_screen(int32_t item);
void leave_world_rankings_screen();
void open_coefficients_screen();
void draw_coefficients_screen();
int32_t handle_coefficients_screen(int32_t item);

// ---- News answers ----

// Types 22 and 39; both return -4.
int32_t open_intertoto_application_screen(qx3_staff* manager, int32_t key);
void draw_intertoto_application_screen();
int32_t handle_intertoto_application_screen(int32_t item);
int32_t open_comp_draw_from_news(qx3_staff* manager, int32_t key);

// ---- Services of owners not built yet ----

// One official's figures (16 bytes in the officials manager's table).
struct OFFICIAL_STATS_ENTRY {
    int32_t official = -1;  // index into the database's officials
    float rating = 0;       // 0: none yet
    uint16_t yellow = 0;
    uint16_t unused = 0;
    uint16_t games = 0;
    uint8_t harshness = 0;  // 1 harsh, 2 strict, 4 lenient, other fair
    uint8_t red = 0;
};

// The services the screens call whose owners are not built: the officials'
// figures (none), the award of a competition (none), the printout (not
// written: 0) and the clock of the automatic draw. Tests put fakes here.
struct COMP_SCREEN_SERVICES {
    int32_t (*count_comp_officials)(const qx3_club_comp* record);
    int32_t (*get_comp_official_stats)(const qx3_club_comp* record, OFFICIAL_STATS_ENTRY* out, int32_t room);
    int32_t (*find_award_by_comp)(const qx3_club_comp* record);
    int32_t (*print_comp_printout)(const qx3_club_comp* record, int32_t bits, const char* file, int32_t print);
    int32_t (*clock_ms)();
};
extern COMP_SCREEN_SERVICES comp_screen_services;
extern const COMP_SCREEN_SERVICES comp_screen_services_defaults;
