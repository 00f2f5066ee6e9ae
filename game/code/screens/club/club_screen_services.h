#pragma once
// What the club information screen asks of subsystems whose own screens or
// records are not built yet, each under its owner's name with the least
// behaviour (see ARCHITECTURE.md, "not yet built"), and the printout path
// rule of the screen's Print menu.
#include <cstddef>
#include <cstdint>

struct FIXTURE;
struct qx3_club;

// get_club_league_position: the club's row in its division's table.
struct CLUB_LEAGUE_POSITION {
    int32_t comp_id = -1;
    int32_t position = 0;  // 1-based
    int32_t played = 0;
    int32_t stage_code = 0;  // the stage the row was found in; 0 the competition itself
};
// 0 when the club has no league place.
int get_club_league_position(const qx3_club* club, CLUB_LEAGUE_POSITION* out);

// write_club_printout (the printouts' owner): the club's printout, sections
// 1 squad, 2 statistics, 4 transfers, 8 fixtures, into the file (null:
// "~printout.txt" in the temporary folder, removed afterwards), printed
// when asked. Not built yet: the file holds the printout's heading; 0 when
// it cannot be written.
int write_club_printout(qx3_club* club, int second_team, int sections, const char* path, int print);

constexpr size_t CLUB_PRINT_PATH_SIZE = 600;
// open_training_screen (the people screens' owner): not built yet, nothing
// opens.
void open_training_screen(qx3_club* club);
// open_cup_progress_screen: no cup progress screen is built; the
// competition screen opens on the fixture's cup stage and round.
void open_cup_progress_screen(const FIXTURE* fixture);
// find_fixture_cup_entries: the knock-out stage of the fixture's
// competition (its stage or the competition itself) holds both clubs.
// False for a reserve-team competition and for missing records (the error
// box for a null fixture).
bool find_fixture_cup_entries(const FIXTURE* fixture, int32_t* stage_code);
