#pragma once
// The texts the game shows for records: people's names in seven forms,
// match officials, ages, club and national-side names with their reserve,
// B, under-21 and under-23 forms, the English names of records whatever
// language the database's names are in, and the adjective columns.
#include "Date.h"
#include "Database.h"
#include "Database_languages.h"

#include <cstdint>

// Names from the three name-table indexes (below 0: no name); the staff
// index (below 0: none) only decides whether a nickname applies. 1, or 0
// after an error report (length below 105).
int get_staff_name_from_ids(int32_t first, int32_t second, int32_t common, char* buffer, int16_t length, int form,
                            int32_t staff_index);
// The seven forms on plain texts (null or empty: missing).
int format_person_name(const char* first, const char* second, const char* common, char* buffer, int16_t length,
                       int form);
// Whether the staff record still describes the person of the three name
// indexes (and, with a date, of that birthday).
bool staff_matches_name(const qx3_staff* staff, int32_t first, int32_t second, int32_t common, const DATE* date);
// The whole years from the earlier date to the later, written with "%d".
int format_years_between(const DATE* later, const DATE* earlier, char* buffer, int32_t length);

// A club's or national side's name in form 1-4 (short, short, full, squad
// heading), as its reserve side when reserve is set; quoted_b writes a
// national B side as 'B'. 1, or 0 after an error report.
int get_club_name(const qx3_club* club, int reserve, char* buffer, int16_t length, int form, int quoted_b);

// The English names of records, whatever the names language: the record's
// own field while the records hold English names, else the English name
// file's entry; null for a record the file lacks.
const char* get_club_record_name(const qx3_club* club);
const char* get_club_record_short_name(const qx3_club* club);
const char* get_nation_record_name(const qx3_nation* nation);
const char* get_nation_record_three_letter_name(const qx3_nation* nation);
const char* get_comp_record_name(const qx3_club_comp* comp);
const char* get_staff_comp_record_name(const qx3_staff_comp* comp);
const char* get_stadium_record_name(const qx3_stadium* stadium);

// "eng.lng" in memory, made on first need and kept until the database's
// names are English again or the database is freed. A copy whose file could
// not be read keeps no tables, and the records' own fields serve.
struct ENGLISH_NAME_COPY {
    bool loaded = false;
    DB_NAME_FILE file;
};
extern ENGLISH_NAME_COPY* english_name_copy;
void load_english_name_copy();
void free_english_name_copy(ENGLISH_NAME_COPY* copy);
// Frees the copy and clears the global pointer.
void discard_english_name_copy();

// The column of the adjective tables for a grammar context 1-35 in a
// language, or 255.
int get_adjective_inflection(int context, int language);
// The region codes 1-14 sorted by their adjective in the context (a list
// shared by every caller, overwritten by the next call).
const int8_t* get_regions_by_adjective(int context);

// The nation's three-letter name as the loaded records hold it (the names
// language's own when a names file was applied).
const char* get_nation_three_letter_name(const qx3_nation* nation);
