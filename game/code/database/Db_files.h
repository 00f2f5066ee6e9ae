#pragma once
// The database table files: opening a table file in a folder, and for every
// table a reader (file bytes into a byte image of the current layout,
// converting version-1 layouts) and a writer (records out as file bytes).
#include "db_codec.h"
#include "db_records.h"
#include "zipdir.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// A plain file or a member of a save-game archive.
struct DB_FILE {
    std::FILE* file = nullptr;
    ZFILE* member = nullptr;

    bool is_open() const { return file || member; }
    size_t read(void* buffer, size_t size, size_t count);
    size_t write(const void* buffer, size_t size, size_t count);
    bool seek(int32_t offset);  // from the start of the file or member
    bool close();               // true when everything written reached the file
};

// Opens folder/name for binary reading or writing; the handle is closed when
// the name could lead outside the folder or the file cannot be opened.
DB_FILE open_db_file_read(const char* folder, const char* file_name);
DB_FILE open_db_file_write(const char* folder, const char* file_name);
inline DB_FILE open_database_file(const char* folder, const char* file_name) {
    return open_db_file_read(folder, file_name);
}

// Table types of "index.dat".
enum DB_TABLE_TYPE : int32_t {
    TT_CLUBS = 0,
    TT_NATION_CLUBS = 1,
    TT_COLOURS = 2,
    TT_CONTINENTS = 3,
    TT_NATIONS = 4,
    TT_STADIUMS = 5,
    TT_STAFF = 6,
    TT_OFFICIALS = 7,
    TT_YOUTH_PLAYERS = 8,
    TT_NON_PLAYERS = 9,
    TT_PLAYERS = 10,
    TT_STAFF_COMPS = 11,
    TT_CLUB_COMPS = 12,
    TT_FIRST_NAMES = 13,
    TT_SECOND_NAMES = 14,
    TT_COMMON_NAMES = 15,
    TT_NATION_COMPS = 16,
    TT_STAFF_HISTORIES = 17,
    TT_STAFF_COMP_HISTORIES = 18,
    TT_CLUB_COMP_HISTORIES = 19,
    TT_NATION_COMP_HISTORIES = 20,
    TT_CITIES = 21,
    TT_STAFF_PREFERENCES = 22,
};

// Record size in the file at a table type's current version (0 for no table).
size_t db_record_size_of_type(int32_t table_type);
// Record size in the file at the version an index entry gives: the old
// layouts of clubs, staff, non-players, players and club competitions are
// smaller; any other version counts as the current layout.
size_t db_file_record_size(int32_t table_type, int32_t version);

// Readers: fill entry.record_count records of the current layout at dest.
// 1 when all were read, 0 on a short read; a version the reader does not
// take ends the game with the standard report.
int read_continents(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_nations(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_cities(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_stadiums(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_clubs(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_staff(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_old_staff(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_non_players(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_players(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_staff_preferences(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_staff_histories(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_club_comps(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_club_comp_histories(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_staff_comps(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_staff_comp_histories(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_officials(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_colours(DB_FILE& f, uint8_t* dest, const qx3_index& entry);
int read_names(DB_FILE& f, uint8_t* dest, const qx3_index& entry);

// The reader of a table type (read_staff for type 6; the caller picks
// read_old_staff for version 1). Null for a type without a table.
using DB_READER = int (*)(DB_FILE&, uint8_t*, const qx3_index&);
DB_READER db_reader_of_type(int32_t table_type);

// Writers: count records from the table, links as ids; 1 when all were
// written, else 0. The records are encoded a block of about 64 KB at a
// time, so that a table is never staged whole.
template <class R> int write_db_records(DB_FILE& f, const R* table, int32_t count, const DB_LINK_TARGETS& t) {
    constexpr size_t size = db_record_size<R>();
    if (count <= 0) return count == 0 ? 1 : 0;
    constexpr size_t block = size >= 65536 ? 1 : 65536 / size;
    std::vector<uint8_t> image(size * std::min(block, static_cast<size_t>(count)));
    for (int32_t first = 0; first < count;) {
        const size_t n = std::min(block, static_cast<size_t>(count - first));
        for (size_t i = 0; i < n; ++i)
            encode_record(const_cast<R&>(table[first + static_cast<int32_t>(i)]), image.data() + size * i, t);
        if (f.write(image.data(), size, n) != n) return 0;
        first += static_cast<int32_t>(n);
    }
    return 1;
}

int write_continents(DB_FILE& f, const qx3_continent* t, int32_t n, const DB_LINK_TARGETS& l);
int write_nations(DB_FILE& f, const qx3_nation* t, int32_t n, const DB_LINK_TARGETS& l);
int write_cities(DB_FILE& f, const qx3_city* t, int32_t n, const DB_LINK_TARGETS& l);
int write_stadiums(DB_FILE& f, const qx3_stadium* t, int32_t n, const DB_LINK_TARGETS& l);
int write_clubs(DB_FILE& f, const qx3_club* t, int32_t n, const DB_LINK_TARGETS& l);
int write_staff(DB_FILE& f, const qx3_staff* t, int32_t n, const DB_LINK_TARGETS& l);
int write_non_players(DB_FILE& f, const qx3_staff_non_player* t, int32_t n, const DB_LINK_TARGETS& l);
int write_players(DB_FILE& f, const qx3_staff_player* t, int32_t n, const DB_LINK_TARGETS& l);
int write_staff_preferences(DB_FILE& f, const qx3_staff_preferences* t, int32_t n, const DB_LINK_TARGETS& l);
int write_staff_histories(DB_FILE& f, const qx3_staff_history* t, int32_t n, const DB_LINK_TARGETS& l);
int write_club_comps(DB_FILE& f, const qx3_club_comp* t, int32_t n, const DB_LINK_TARGETS& l);
int write_club_comp_histories(DB_FILE& f, const qx3_club_comp_history* t, int32_t n, const DB_LINK_TARGETS& l);
int write_staff_comps(DB_FILE& f, const qx3_staff_comp* t, int32_t n, const DB_LINK_TARGETS& l);
int write_staff_comp_histories(DB_FILE& f, const qx3_staff_comp_history* t, int32_t n, const DB_LINK_TARGETS& l);
int write_officials(DB_FILE& f, const qx3_official* t, int32_t n, const DB_LINK_TARGETS& l);
int write_colours(DB_FILE& f, const qx3_colour* t, int32_t n, const DB_LINK_TARGETS& l);
int write_names(DB_FILE& f, const qx3_name* t, int32_t n, const DB_LINK_TARGETS& l);

// Index entry codec (67 bytes).
void encode_index_entry(const qx3_index& e, uint8_t* out);
void decode_index_entry(const uint8_t* in, qx3_index& e);
