#pragma once
// One fixture of a club as a row of the club's fixtures and results lists,
// and the page of the club records screen that lists a record type.
#include <cstdint>

struct FIXTURE;
struct qx3_club;

// Draws the fixture in six cells of the row of the list area (columns 0-5):
// date, opponent, his nation, venue, stage and round, result. A positive
// date command makes the date a button for a competition match. Returns 1
// when the fixture has a result (a score, postponed or abandoned), 0 when it
// is still to be played.
int draw_fixture_row(const qx3_club* club, const FIXTURE* fixture, int16_t area, int32_t row, int32_t date_command);

// The page (4-9) of the club records screen that lists the record type
// (1-32), with the parameter slot of the type chosen on that page written to
// slot; a type outside 1-32 gives the error box and page 4, the slot left
// unchanged.
int get_club_record_page(int32_t record_type, int32_t* slot);
