#include "Db_files.h"

#include "errors.h"

#include <algorithm>
#include <cstring>
#include <string>

size_t DB_FILE::read(void* buffer, size_t size, size_t count) {
    if (member) return zread(buffer, size, count, member);
    if (file) return std::fread(buffer, size, count, file);
    return 0;
}

size_t DB_FILE::write(const void* buffer, size_t size, size_t count) {
    if (member) return zwrite(buffer, size, count, member);
    if (file) return std::fwrite(buffer, size, count, file);
    return 0;
}

bool DB_FILE::seek(int32_t offset) {
    if (offset < 0) return false;
    if (member) return offset == 0 ? ztell(member) == 0 || zseek(member, 0, 0) == 0 : zseek(member, offset, 0) == 0;
    if (file) return std::fseek(file, offset, SEEK_SET) == 0;
    return false;
}

bool DB_FILE::close() {
    bool ok = true;
    if (member) ok = zclose(&member) == 1;
    if (file) {
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
    }
    return ok;
}

namespace {

bool usable_file_name(const char* name) { return zsafe_member_name(name); }

std::string join(const char* folder, const char* name) {
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

DB_FILE open_db_file(const char* folder, const char* file_name, const char* mode) {
    DB_FILE f;
    if (!file_name || !usable_file_name(file_name)) return f;
    f.file = std::fopen(join(folder, file_name).c_str(), mode);
    return f;
}

constexpr const char* kSource = "Db_files.cpp";

// A version the reader does not take is fatal.
void require_version(bool ok, int line) {
    if (!ok) report_fatal(kSource, line);
}

int block_read(DB_FILE& f, uint8_t* dest, int32_t count, size_t size) {
    if (count < 0) return 0;
    if (count == 0) return 1;
    return f.read(dest, size, static_cast<size_t>(count)) == static_cast<size_t>(count) ? 1 : 0;
}

// Copies runs of an old record into the current one: {old from, new from, length}.
struct RUN {
    size_t from;
    size_t to;
    size_t length;
};

template <size_t N>
int convert_read(DB_FILE& f, uint8_t* dest, int32_t count, size_t old_size, size_t new_size, const RUN (&runs)[N],
                 void (*widen)(const uint8_t* old_record, uint8_t* record)) {
    if (count < 0) return 0;
    std::vector<uint8_t> old(old_size);
    for (int32_t i = 0; i < count; ++i) {
        if (f.read(old.data(), 1, old_size) != old_size) return 0;
        uint8_t* rec = dest + new_size * static_cast<size_t>(i);
        std::memset(rec, 0, new_size);
        for (const RUN& r : runs) std::memcpy(rec + r.to, old.data() + r.from, r.length);
        widen(old.data(), rec);
    }
    return 1;
}

}  // namespace

DB_FILE open_db_file_read(const char* folder, const char* file_name) { return open_db_file(folder, file_name, "rb"); }
DB_FILE open_db_file_write(const char* folder, const char* file_name) { return open_db_file(folder, file_name, "wb"); }

size_t db_record_size_of_type(int32_t t) {
    switch (t) {
        case TT_CLUBS:
        case TT_NATION_CLUBS: return db_record_size<qx3_club>();
        case TT_COLOURS: return db_record_size<qx3_colour>();
        case TT_CONTINENTS: return db_record_size<qx3_continent>();
        case TT_NATIONS: return db_record_size<qx3_nation>();
        case TT_STADIUMS: return db_record_size<qx3_stadium>();
        case TT_STAFF: return db_record_size<qx3_staff>();
        case TT_OFFICIALS: return db_record_size<qx3_official>();
        case TT_NON_PLAYERS: return db_record_size<qx3_staff_non_player>();
        case TT_PLAYERS: return db_record_size<qx3_staff_player>();
        case TT_STAFF_COMPS: return db_record_size<qx3_staff_comp>();
        case TT_CLUB_COMPS:
        case TT_NATION_COMPS: return db_record_size<qx3_club_comp>();
        case TT_FIRST_NAMES:
        case TT_SECOND_NAMES:
        case TT_COMMON_NAMES: return db_record_size<qx3_name>();
        case TT_STAFF_HISTORIES: return db_record_size<qx3_staff_history>();
        case TT_STAFF_COMP_HISTORIES: return db_record_size<qx3_staff_comp_history>();
        case TT_CLUB_COMP_HISTORIES:
        case TT_NATION_COMP_HISTORIES: return db_record_size<qx3_club_comp_history>();
        case TT_CITIES: return db_record_size<qx3_city>();
        case TT_STAFF_PREFERENCES: return db_record_size<qx3_staff_preferences>();
        default: return 0;
    }
}

size_t db_file_record_size(int32_t t, int32_t version) {
    if (version == 1) {
        switch (t) {
            case TT_CLUBS:
            case TT_NATION_CLUBS: return 577;
            case TT_STAFF: return DB_OLD_STAFF_SIZE;
            case TT_NON_PLAYERS: return 65;
            case TT_PLAYERS: return 67;
            case TT_CLUB_COMPS:
            case TT_NATION_COMPS: return 104;
            default: break;
        }
    }
    return db_record_size_of_type(t);
}

int read_continents(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 198);
}

int read_nations(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 2, __LINE__);
    return block_read(f, dest, e.record_count, 290);
}

int read_cities(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version >= 1 && e.version <= 2, __LINE__);
    return block_read(f, dest, e.record_count, 56);
}

int read_stadiums(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 78);
}

int read_clubs(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1 || e.version == 2, __LINE__);
    if (e.version == 2) {
        if (!block_read(f, dest, e.record_count, 581)) return 0;
        for (int32_t i = 0; i < e.record_count; ++i) {
            uint8_t* rep = dest + 581 * static_cast<size_t>(i) + 128;
            if (le::get_i16(rep) == 0) le::put_i16(rep, 1);
        }
        return 1;
    }
    static const RUN runs[] = {{0, 0, 55}, {55, 56, 26}, {81, 83, 45}, {127, 130, 450}};
    return convert_read(f, dest, e.record_count, 577, 581, runs, [](const uint8_t* old, uint8_t* rec) {
        // The old one-byte reputation on the 0-20 scale becomes the stored
        // scale (times 500), kept within 10,000 where the old product overflowed.
        int r = old[126] == 0 ? 1 : old[126];
        le::put_i16(rec + 128, static_cast<int16_t>(std::min(r * 500, 10000)));
    });
}

int read_staff(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 2, __LINE__);
    return block_read(f, dest, e.record_count, 110);
}

int read_old_staff(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, DB_OLD_STAFF_SIZE);
}

int read_non_players(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1 || e.version == 2, __LINE__);
    if (e.version == 2) return block_read(f, dest, e.record_count, 68);
    static const RUN runs[] = {{0, 0, 8}, {11, 14, 54}};
    return convert_read(f, dest, e.record_count, 65, 68, runs, [](const uint8_t* old, uint8_t* rec) {
        for (int k = 0; k < 3; ++k) le::put_i16(rec + 8 + 2 * k, old[8 + k]);
    });
}

int read_players(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1 || e.version == 2, __LINE__);
    if (e.version == 2) return block_read(f, dest, e.record_count, 70);
    static const RUN runs[] = {{0, 0, 9}, {12, 15, 55}};
    return convert_read(f, dest, e.record_count, 67, 70, runs, [](const uint8_t* old, uint8_t* rec) {
        for (int k = 0; k < 3; ++k) le::put_i16(rec + 9 + 2 * k, old[9 + k]);
    });
}

int read_staff_preferences(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 52);
}

int read_staff_histories(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 17);
}

int read_club_comps(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1 || e.version == 2, __LINE__);
    if (e.version == 2) return block_read(f, dest, e.record_count, 107);
    static const RUN runs[] = {{0, 0, 55}, {55, 56, 26}, {81, 83, 22}};
    return convert_read(f, dest, e.record_count, 104, 107, runs,
                        [](const uint8_t* old, uint8_t* rec) { le::put_i16(rec + 105, old[103]); });
}

int read_club_comp_histories(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 26);
}

int read_staff_comps(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 2, __LINE__);
    return block_read(f, dest, e.record_count, 101);
}

int read_staff_comp_histories(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 58);
}

int read_officials(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 43);
}

int read_colours(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 58);
}

int read_names(DB_FILE& f, uint8_t* dest, const qx3_index& e) {
    require_version(e.version == 1, __LINE__);
    return block_read(f, dest, e.record_count, 60);
}

DB_READER db_reader_of_type(int32_t t) {
    switch (t) {
        case TT_CLUBS:
        case TT_NATION_CLUBS: return read_clubs;
        case TT_COLOURS: return read_colours;
        case TT_CONTINENTS: return read_continents;
        case TT_NATIONS: return read_nations;
        case TT_STADIUMS: return read_stadiums;
        case TT_STAFF: return read_staff;
        case TT_OFFICIALS: return read_officials;
        case TT_NON_PLAYERS: return read_non_players;
        case TT_PLAYERS: return read_players;
        case TT_STAFF_COMPS: return read_staff_comps;
        case TT_CLUB_COMPS:
        case TT_NATION_COMPS: return read_club_comps;
        case TT_FIRST_NAMES:
        case TT_SECOND_NAMES:
        case TT_COMMON_NAMES: return read_names;
        case TT_STAFF_HISTORIES: return read_staff_histories;
        case TT_STAFF_COMP_HISTORIES: return read_staff_comp_histories;
        case TT_CLUB_COMP_HISTORIES:
        case TT_NATION_COMP_HISTORIES: return read_club_comp_histories;
        case TT_CITIES: return read_cities;
        case TT_STAFF_PREFERENCES: return read_staff_preferences;
        default: return nullptr;
    }
}

#define QX_DB_WRITER(fn, R) \
    int fn(DB_FILE& f, const R* t, int32_t n, const DB_LINK_TARGETS& l) { return write_db_records(f, t, n, l); }
QX_DB_WRITER(write_continents, qx3_continent)
QX_DB_WRITER(write_nations, qx3_nation)
QX_DB_WRITER(write_cities, qx3_city)
QX_DB_WRITER(write_stadiums, qx3_stadium)
QX_DB_WRITER(write_clubs, qx3_club)
QX_DB_WRITER(write_staff, qx3_staff)
QX_DB_WRITER(write_non_players, qx3_staff_non_player)
QX_DB_WRITER(write_players, qx3_staff_player)
QX_DB_WRITER(write_staff_preferences, qx3_staff_preferences)
QX_DB_WRITER(write_staff_histories, qx3_staff_history)
QX_DB_WRITER(write_club_comps, qx3_club_comp)
QX_DB_WRITER(write_club_comp_histories, qx3_club_comp_history)
QX_DB_WRITER(write_staff_comps, qx3_staff_comp)
QX_DB_WRITER(write_staff_comp_histories, qx3_staff_comp_history)
QX_DB_WRITER(write_officials, qx3_official)
QX_DB_WRITER(write_colours, qx3_colour)
QX_DB_WRITER(write_names, qx3_name)
#undef QX_DB_WRITER

void encode_index_entry(const qx3_index& e, uint8_t* out) {
    DB_LINK_TARGETS none;
    encode_record(const_cast<qx3_index&>(e), out, none);
}

void decode_index_entry(const uint8_t* in, qx3_index& e) {
    DB_LINK_TARGETS none;
    DB_LINK_FAULTS faults;
    decode_record(in, e, none, faults, "index.dat", 0);
}
