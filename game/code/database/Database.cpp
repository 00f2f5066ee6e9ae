#include "Database.h"

#include "Database_name_draws.h"
#include "Database_names.h"
#include "Db_files.h"
#include "errors.h"
#include "index.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "os.h"
#include "utils.h"
#include "zipdir.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

DATABASE database;
int32_t database_language = -1;
std::string database_last_error;
DATABASE_HOOKS database_hooks;
qx3_name staff_name_to_draw = [] {
    qx3_name n;
    n.id = -2;
    n.count = 0;
    return n;
}();

namespace {

constexpr const char* kSource = "Database.cpp";
int32_t empty_common_name_index = -1;

// Progress of a load or save on every display, in the current language.
void progress(const char* text, int step, int steps) {
    if (!database_hooks.show_progress) return;
    char translated[200];
    lang_sprintf(translated, text);
    database_hooks.show_progress(translated, step, steps);
}

// A load or save that fails for a reason of the files: the reason is kept
// for the caller, who reports it.
int fail(const std::string& why) {
    database_last_error = why;
    return 0;
}

// Files that hold what cannot be right: the load stops with a box that says
// what was found, and the caller reports the failed load as well.
int damaged(const std::string& why) {
    std::string text = std::string(make_report_text(kSource, __LINE__)) + " (" + why + ")";
    show_message_box("Error", text.c_str());
    left_button_down = 0;
    return fail(why);
}

bool is_national_side(const qx3_club* club) {
    const DATABASE& d = database;
    return club && d.national_side_count > 0 && club >= d.clubs + (d.club_count - d.national_side_count) &&
           club < d.clubs + d.club_count;
}

bool is_senior_national_side(const qx3_club* club) {
    const DATABASE& d = database;
    return is_national_side(club) && club < d.clubs + (d.club_count - d.nation_count);
}

bool is_playing_job(int job) { return job == 11 || job == 12 || job == 13 || job == 15; }

template <size_t N> bool clear_slot(qx3_staff* (&list)[N], const qx3_staff* who) {
    for (auto& p : list)
        if (p == who) {
            p = nullptr;
            return true;
        }
    return false;
}

bool clear_single(qx3_staff*& slot, const qx3_staff* who) {
    if (slot != who) return false;
    slot = nullptr;
    return true;
}

void reset_counts_and_views(DATABASE& d) {
    d.load_for_play = 0;
    d.index_header = 0;
    d.human_manager_count = 0;
    d.continent_count = d.nation_count = d.city_count = d.stadium_count = 0;
    d.club_count = d.national_side_count = d.staff_count = d.non_player_count = 0;
    d.player_count = d.preference_count = d.staff_history_count = d.club_comp_count = 0;
    d.comp_history_count = d.nation_comp_count = d.nation_comp_history_count = 0;
    d.staff_comp_count = d.staff_comp_history_count = d.official_count = d.colour_count = 0;
    d.first_name_count = d.second_name_count = d.common_name_count = 0;
    d.continents = nullptr;
    d.nations = nullptr;
    d.cities = nullptr;
    d.stadiums = nullptr;
    d.clubs = d.national_sides = nullptr;
    d.staff = nullptr;
    d.non_players = nullptr;
    d.players = nullptr;
    d.preferences = nullptr;
    d.staff_histories = nullptr;
    d.club_comps = d.nation_comps = nullptr;
    d.comp_histories = d.nation_comp_histories = nullptr;
    d.staff_comps = nullptr;
    d.staff_comp_histories = nullptr;
    d.officials = nullptr;
    d.colours = nullptr;
    d.first_names = d.second_names = d.common_names = nullptr;
}

// The bytes of a default date (day 40 of 1972).
void put_default_date(uint8_t* p) {
    le::put_i16(p, 40);
    le::put_i16(p + 2, 1972);
    le::put_i32(p + 4, 1);
}

}  // namespace

DB_LINK_TARGETS DATABASE::link_targets() const {
    DB_LINK_TARGETS t;
    t.set(DB_TABLE::continents, continents, continent_count);
    t.set(DB_TABLE::nations, nations, nation_count);
    t.set(DB_TABLE::cities, cities, city_count);
    t.set(DB_TABLE::stadiums, stadiums, stadium_count);
    t.set(DB_TABLE::clubs, clubs, club_count);
    t.set(DB_TABLE::staff, staff, staff_count);
    t.set(DB_TABLE::non_players, non_players, non_player_count);
    t.set(DB_TABLE::players, players, player_count);
    t.set(DB_TABLE::preferences, preferences, preference_count);
    t.set(DB_TABLE::club_comps, club_comps, club_comp_count);
    t.set(DB_TABLE::colours, colours, colour_count);
    t.set(DB_TABLE::first_names, first_names, first_name_count);
    t.set(DB_TABLE::second_names, second_names, second_name_count);
    t.set(DB_TABLE::common_names, common_names, common_name_count);
    t.staff_room = staff_store.capacity;
    return t;
}

int32_t get_database_language() { return database_language; }

std::string database_temp_folder() {
    const char* folder = get_folder_path("QX3_TEMP");
    return folder ? folder : "";
}

bool database_language_file_exists(int32_t language) {
    static const char* const files[] = {"eng.lng", "eng.lng", "fra.lng", "ger.lng", "ita.lng", "esp.lng",
                                        "dan.lng", "hol.lng", "nor.lng", "por.lng", "swe.lng"};
    if (language < 0 || language > 10) return false;
    std::string folder = database_temp_folder();
    std::string path = folder.empty() ? files[language] : folder + "/" + files[language];
    return file_exists(path.c_str()) != 0;
}

void free_database_tables() {
    DATABASE& d = database;
    d.continent_store.free();
    d.nation_store.free();
    d.city_store.free();
    d.stadium_store.free();
    d.club_store.free();
    d.staff_store.free();
    d.non_player_store.free();
    d.player_store.free();
    d.preference_store.free();
    d.staff_history_store.free();
    d.club_comp_store.free();
    d.comp_history_store.free();
    d.staff_comp_store.free();
    d.staff_comp_history_store.free();
    d.official_store.free();
    d.colour_store.free();
    d.first_name_store.free();
    d.second_name_store.free();
    d.common_name_store.free();
    reset_counts_and_views(d);
    d.club_index_map.clear();
    discard_english_name_copy();
    free_name_ranges();
    if (database_hooks.free_english_names) database_hooks.free_english_names();
    database_language = -1;
    empty_common_name_index = -1;
    delete_temp_files("*.lng");
}

void free_staff_history_table() {
    database.staff_history_store.free();
    database.staff_histories = nullptr;
    database.staff_history_count = 0;
}

void free_staff_comp_history_table() {
    database.staff_comp_history_store.free();
    database.staff_comp_histories = nullptr;
    database.staff_comp_history_count = 0;
}

int grow_comp_history_table(int32_t extra) {
    DATABASE& d = database;
    if (extra < 0 || static_cast<int64_t>(d.comp_history_count) + extra > INT32_MAX / 2) return 0;
    DB_TABLE_STORE<qx3_club_comp_history> grown;
    int32_t n = d.comp_history_count + extra;
    if (!grown.allocate(n)) return 0;
    for (int32_t i = 0; i < d.comp_history_count; ++i) grown.records[i] = d.comp_histories[i];
    for (int32_t i = d.comp_history_count; i < n; ++i) {
        grown.records[i] = qx3_club_comp_history{};
        grown.records[i].id = i;
    }
    d.comp_history_store = std::move(grown);
    d.comp_histories = d.comp_history_store.records.get();
    d.comp_history_count = n;
    d.nation_comp_histories = d.comp_histories + (n - d.nation_comp_history_count);
    return 1;
}

int get_empty_common_name() {
    DATABASE& d = database;
    if (empty_common_name_index >= 0 && empty_common_name_index < d.common_name_count) return empty_common_name_index;
    for (int32_t i = 0; i < d.common_name_count; ++i) {
        if (d.common_names[i].name[0] == 0) {
            empty_common_name_index = i;
            return i;
        }
    }
    if (d.common_name_count <= 0) return -1;
    return get_random(d.common_name_count);
}

bool DATABASE::remove_staff_from_club(qx3_club* club, qx3_staff* who, const DB_DATE* date, int unlink,
                                      int squad_only) {
    if (!club) return false;
    if (!who) {
        report_failure(kSource, 13395);
        return false;
    }
    bool national = is_national_side(club);
    if (date) (national ? who->nation_date_joined : who->club_date_joined) = *date;
    int job = national ? who->nation_job : who->club_job;
    if (squad_only) job = is_playing_job(job) ? 11 : 0;
    bool ok;
    switch (job) {
        case 0: ok = true; break;
        case 1: ok = clear_single(club->chairman, who); break;
        case 5:
            ok = clear_single(club->manager, who);
            if (ok && is_senior_national_side(club)) clear_single(club[nation_count].manager, who);
            break;
        case 6:
        case 7: ok = clear_single(club->assistant_manager, who); break;
        case 2:
        case 3:
        case 4: ok = clear_slot(club->directors, who); break;
        case 8: ok = clear_slot(club->coaches, who); break;
        case 9: ok = clear_slot(club->scouts, who); break;
        case 10: ok = clear_slot(club->physios, who); break;
        case 11: ok = clear_slot(club->squad, who); break;
        case 12: ok = clear_single(club->manager, who) && clear_slot(club->squad, who); break;
        case 13: ok = clear_single(club->assistant_manager, who) && clear_slot(club->squad, who); break;
        case 15: ok = clear_slot(club->coaches, who) && clear_slot(club->squad, who); break;
        default: ok = false; break;
    }
    if (unlink) (national ? who->nation_contracted : who->club_contracted) = nullptr;
    return ok;
}

qx3_club* get_national_team(const qx3_nation* nation) {
    const DATABASE& d = database;
    if (!nation) {
        report_failure(kSource, 12558);
        return nullptr;
    }
    if (!d.clubs) {
        report_failure(kSource, 12565);
        return nullptr;
    }
    if (!d.nations) {
        report_failure(kSource, 12572);
        return nullptr;
    }
    int32_t index = d.club_count - 2 * d.nation_count + nation->id;
    if (index < 0 || index >= d.club_count) return nullptr;
    return d.clubs + index;
}


bool is_second_national_team(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 16589);
        return false;
    }
    return is_national_side(club) && !is_senior_national_side(club);
}

bool has_reserve_squad(const qx3_club* club) {
    if (!club) {
        report_failure(kSource, 17370);
        return false;
    }
    if (is_second_national_team(club)) return false;
    const qx3_nation* nation = club->nation;
    int32_t nation_id = nation ? nation->id : -1;
    auto is = [nation_id](int32_t known) { return known >= 0 && nation_id == known; };
    if (is_senior_national_side(club)) {
        if (is(well_known::SPAIN) || is(well_known::NORWAY) || is(well_known::ITALY) || is(well_known::BRAZIL) ||
            is(well_known::ARGENTINA))
            return false;
        int32_t continent = nation && nation->continent ? nation->continent->id : -1;
        if (continent >= 0 && (continent == well_known::AFRICA || continent == well_known::OCEANIA)) return false;
        return true;
    }
    // The B-team pairs all belong to these three nations.
    return !(is(well_known::SPAIN) || is(well_known::GERMANY) || is(well_known::PORTUGAL));
}

// ---------------------------------------------------------------------------
// Loading

namespace {

struct SOURCE {
    const char* path;
    bool archive;
};

DB_FILE open_source(const SOURCE& s, const char* name) {
    if (s.archive) {
        DB_FILE f;
        if (zsafe_member_name(name)) f.member = zopen(s.path, name, 0, 21, ZIP_FORMAT_RLE);
        return f;
    }
    return open_db_file_read(s.path, name);
}

// The bytes a folder file or an archive member holds (before coding), or -1
// when it is not there.
int64_t source_size(const SOURCE& s, const char* name) {
    if (!zsafe_member_name(name)) return -1;
    if (s.archive) {
        // The length recorded for the very member that is read.
        DB_FILE f = open_source(s, name);
        if (!f.is_open()) return -1;
        int64_t size = f.member->directory.entries[f.member->entry].length;
        f.close();
        return size;
    }
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(std::filesystem::path(s.path) / name, error);
    if (error) return -1;
    return static_cast<int64_t>(std::min<uintmax_t>(size, INT64_MAX));
}

// The byte image of one table while it is read, before its records are
// decoded into the table.
struct IMAGE {
    std::vector<uint8_t> bytes;
    size_t record_size = 0;
    int32_t records = 0;
    bool allocate(int32_t n, size_t size) {
        record_size = size;
        records = n;
        try {
            bytes.assign(size * static_cast<size_t>(std::max(n, 0)), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    uint8_t* at(int32_t index) { return bytes.data() + record_size * static_cast<size_t>(index); }
};

// The slot a table type fills, for counting and placing.
enum SLOT {
    S_CONTINENTS, S_NATIONS, S_CITIES, S_STADIUMS, S_CLUBS, S_STAFF, S_NON_PLAYERS, S_PLAYERS, S_PREFERENCES,
    S_STAFF_HISTORIES, S_CLUB_COMPS, S_COMP_HISTORIES, S_STAFF_COMPS, S_STAFF_COMP_HISTORIES, S_OFFICIALS,
    S_COLOURS, S_FIRST_NAMES, S_SECOND_NAMES, S_COMMON_NAMES, S_COUNT, S_NONE = -1
};

int slot_of_type(int32_t type) {
    switch (type) {
        case TT_CLUBS:
        case TT_NATION_CLUBS: return S_CLUBS;
        case TT_COLOURS: return S_COLOURS;
        case TT_CONTINENTS: return S_CONTINENTS;
        case TT_NATIONS: return S_NATIONS;
        case TT_STADIUMS: return S_STADIUMS;
        case TT_STAFF: return S_STAFF;
        case TT_OFFICIALS: return S_OFFICIALS;
        case TT_NON_PLAYERS: return S_NON_PLAYERS;
        case TT_PLAYERS: return S_PLAYERS;
        case TT_STAFF_COMPS: return S_STAFF_COMPS;
        case TT_CLUB_COMPS:
        case TT_NATION_COMPS: return S_CLUB_COMPS;
        case TT_FIRST_NAMES: return S_FIRST_NAMES;
        case TT_SECOND_NAMES: return S_SECOND_NAMES;
        case TT_COMMON_NAMES: return S_COMMON_NAMES;
        case TT_STAFF_HISTORIES: return S_STAFF_HISTORIES;
        case TT_STAFF_COMP_HISTORIES: return S_STAFF_COMP_HISTORIES;
        case TT_CLUB_COMP_HISTORIES:
        case TT_NATION_COMP_HISTORIES: return S_COMP_HISTORIES;
        case TT_CITIES: return S_CITIES;
        case TT_STAFF_PREFERENCES: return S_PREFERENCES;
        default: return S_NONE;
    }
}

// Records per table beyond which an index entry cannot be right.
constexpr int32_t kMaxRecords = 5000000;

struct LOAD_STATE {
    SOURCE source{};
    int32_t saved_flag = 0;
    int32_t t = 16;  // human-manager slots to add
    int32_t allocated[S_COUNT] = {};
    int32_t in_files[S_COUNT] = {};  // records the index entries give
    bool present[S_COUNT] = {};
    IMAGE images[S_COUNT];
    IMAGE old_staff;
    bool old_staff_present = false;
    int32_t old_staff_count = 0;
};

template <class R>
bool decode_table(IMAGE& image, int32_t count, R* table, const DB_LINK_TARGETS& targets, DB_LINK_FAULTS& faults,
                  const char* what) {
    for (int32_t i = 0; i < count; ++i) {
        decode_record(image.at(i), table[i], targets, faults, what, i);
        if (faults.bad) return false;
        int32_t id = table[i].id;
        if (id != i) {
            faults.bad = true;
            faults.text = std::string(what) + ": record " + std::to_string(i) + " carries the id " + std::to_string(id);
            return false;
        }
    }
    // The table holds the records now: the image is let go at once, so that
    // the load never holds every image and every table together.
    image.bytes = std::vector<uint8_t>();
    return true;
}

}  // namespace

const char* db_table_name(DB_TABLE t) {
    static const char* const names[] = {"continents", "nations", "cities", "stadiums", "clubs", "staff",
                                        "non-players", "players", "preferences", "competitions", "colours",
                                        "first names", "second names", "common names"};
    return names[static_cast<int>(t)];
}

void report_staff_data_link(DB_RANGE which) {
    int line = which == DB_RANGE::reported_player ? 6252 : which == DB_RANGE::reported_preferences ? 6269 : 6286;
    report_failure(kSource, line);
}

void DB_DECODER::fault(DB_TABLE table, int32_t id) {
    if (faults_.bad) return;
    faults_.bad = true;
    faults_.text = std::string(what_) + ": record " + std::to_string(record_) + " links " + db_table_name(table) +
                   " record " + std::to_string(id) + " of " + std::to_string(targets_.count[static_cast<int>(table)]);
}

int load_database_from_folder(const char* folder, int for_play) { return database.load(folder, for_play, 0); }
int load_database_from_archive(const char* archive_path, int for_play) { return database.load(archive_path, for_play, 1); }

namespace {

// Copies the language name files of the source into the temp folder.
void bring_language_files(const SOURCE& s, const std::string& temp) {
    if (s.archive) {
        if (!zextract(s.path, temp.c_str(), "*.lng") && database_hooks.set_language) database_hooks.set_language(0);
    } else {
        std::string pattern = std::string(s.path) + "/*.lng";
        FILE_FIND_RECORD search;
        if (find_first_file(pattern.c_str(), &search, 0) == 0) {
            do {
                std::string from = std::string(s.path) + "/" + search.name;
                std::string to = temp.empty() ? std::string(search.name) : temp + "/" + search.name;
                copy_file(from.c_str(), to.c_str());
            } while (find_next_file(&search) == 0);
        }
        find_close(&search);
    }
    if (database_hooks.get_language && database_hooks.set_language &&
        !database_language_file_exists(database_hooks.get_language()))
        database_hooks.set_language(0);
}

bool read_index(LOAD_STATE& ls, DATABASE& d) {
    DB_FILE f = open_source(ls.source, "index.dat");
    if (!f.is_open()) return fail("index.dat cannot be opened");
    uint8_t head[8];
    uint8_t entries[DB_INDEX_ENTRIES * 67];
    if (f.read(head, 1, 8) != 8 || f.read(entries, 67, DB_INDEX_ENTRIES) != static_cast<size_t>(DB_INDEX_ENTRIES)) {
        f.close();
        return fail("index.dat is short");
    }
    d.index_header = le::get_i32(head);
    d.human_manager_count = le::get_i32(head + 4);
    for (int i = 0; i < DB_INDEX_ENTRIES; ++i) decode_index_entry(entries + 67 * i, d.loaded_index[i]);
    uint8_t flag = 0;
    if (f.read(&flag, 1, 1) != 1) flag = 0;
    ls.saved_flag = flag;
    if (flag) {
        uint8_t reserved[460];
        uint8_t word[4];
        if (f.read(reserved, 1, 460) != 460 || f.read(word, 1, 4) != 4) {
            f.close();
            return fail("index.dat: the saved game's trailer is short");
        }
        int32_t n = le::get_i32(word);
        // The map and the language value after it must be in the file.
        int64_t size = source_size(ls.source, "index.dat");
        if (n < -1 || n > kMaxRecords || (size >= 0 && 1947 + 4 * static_cast<int64_t>(std::max(n, 0)) + 4 > size)) {
            f.close();
            return damaged("index.dat: bad club map length " + std::to_string(n));
        }
        if (n >= 0) {
            try {
                d.club_index_map.assign(static_cast<size_t>(n), 0);
            } catch (const std::bad_alloc&) {
                report_fatal(kSource, 2198);
            }
            std::vector<uint8_t> raw(4 * static_cast<size_t>(n));
            if (n > 0 && f.read(raw.data(), 4, static_cast<size_t>(n)) != static_cast<size_t>(n)) {
                f.close();
                return fail("index.dat: the club map is short");
            }
            for (int32_t i = 0; i < n; ++i) d.club_index_map[i] = le::get_i32(raw.data() + 4 * i);
        }
        if (f.read(word, 1, 4) != 4) {
            f.close();
            return fail("index.dat: the database language is missing");
        }
        database_language = le::get_i32(word);
    } else {
        database_language = 0;
    }
    f.close();
    // What the index says must be possible before anything is sized by it.
    if (d.index_header < 0 || d.index_header > DB_SPARE_COMPS)
        return damaged("index.dat: bad spare competition count " + std::to_string(d.index_header));
    if (d.human_manager_count < 0 || d.human_manager_count > DB_HUMAN_MANAGERS)
        return damaged("index.dat: bad human manager count " + std::to_string(d.human_manager_count));
    if (database_language < 0 || database_language > 10)
        return damaged("index.dat: bad database language " + std::to_string(database_language));
    bool seen[23] = {};
    for (const qx3_index& e : d.loaded_index) {
        if (slot_of_type(e.table_type) == S_NONE) continue;
        if (seen[e.table_type]) return damaged("index.dat: table type " + std::to_string(e.table_type) + " twice");
        seen[e.table_type] = true;
        if (e.record_count < 0 || e.record_count > kMaxRecords)
            return damaged("index.dat: bad record count " + std::to_string(e.record_count) + " for " + e.file_name);
        if (e.byte_offset < 0) return damaged(std::string("index.dat: bad offset for ") + e.file_name);
    }
    return true;
}

}  // namespace

int DATABASE::load(const char* source, int for_play, int from_archive) {
    database_last_error.clear();
    if (!source) return fail("no database source");
    std::string temp = database_temp_folder();
    free_database_tables();
    progress("Loading database", 0, 46);
    LOAD_STATE ls;
    ls.source = {source, from_archive != 0};
    // A coded archive's members are decoded on other cores while the load
    // goes on; what was decoded ahead is dropped however the load ends.
    struct PRELOAD_GUARD {
        bool active = false;
        ~PRELOAD_GUARD() {
            if (active) zpreload_drop();
        }
    } preload;
    // The working files ("*.tmp") are unpacked after the load, straight
    // from the file: they are not decoded ahead.
    if (ls.source.archive) preload.active = zpreload(source, "*.tmp") == 1;
    bring_language_files(ls.source, temp);
    if (!read_index(ls, *this)) return 0;
    const int32_t N = human_manager_count;
    const int32_t t = DB_HUMAN_MANAGERS - N;
    ls.t = t;
    progress("Loading database", 1, 46);
    load_for_play = for_play;

    // Every table must fit in the file or member that holds it before
    // anything is sized by its count.
    for (const qx3_index& e : loaded_index) {
        if (slot_of_type(e.table_type) == S_NONE) continue;
        bool holds_nothing = e.record_count == 0 && !(e.table_type == TT_NATION_COMPS && index_header > 0);
        if (ls.source.archive && holds_nothing) continue;
        int64_t size = source_size(ls.source, e.file_name);
        if (size < 0) {
            if (e.table_type == TT_STAFF_HISTORIES || e.table_type == TT_STAFF_COMP_HISTORIES) continue;
            return fail(std::string("the table file ") + e.file_name + " cannot be opened");
        }
        int64_t records = e.record_count + (e.table_type == TT_NATION_COMPS ? index_header : 0);
        int64_t end = e.byte_offset + records * static_cast<int64_t>(db_file_record_size(e.table_type, e.version));
        if (end > size)
            return fail(std::string("index.dat: ") + e.file_name + " should hold " + std::to_string(records) +
                        " records up to byte " + std::to_string(end) + " but has " + std::to_string(size) +
                        " bytes");
    }
    // An old staff table brings its own preferences: a preferences table
    // beside it cannot be right, and is refused before anything is written.
    {
        bool old_staff = false, preferences = false;
        for (const qx3_index& e : loaded_index) {
            old_staff |= e.table_type == TT_STAFF && e.version == 1;
            preferences |= e.table_type == TT_STAFF_PREFERENCES;
        }
        if (old_staff && preferences) report_fatal(kSource, 3859);
    }

    // Counting pass.
    int step = 2;
    for (const qx3_index& e : loaded_index) {
        progress("Loading database", step++, 46);
        int slot = slot_of_type(e.table_type);
        if (slot == S_NONE) continue;
        int32_t n = e.record_count;
        ls.present[slot] = true;
        ls.in_files[slot] += n;
        switch (e.table_type) {
            case TT_NATION_CLUBS: national_side_count += n; break;
            case TT_NATION_COMPS: nation_comp_count += n; break;
            case TT_NATION_COMP_HISTORIES: nation_comp_history_count += n; break;
            case TT_STAFF:
                if (e.version == 1) {
                    ls.old_staff_present = true;
                    ls.old_staff_count = n;
                    if (!ls.old_staff.allocate(n, DB_OLD_STAFF_SIZE)) report_fatal(kSource, 2558);
                }
                break;
            default: break;
        }
    }
    const int32_t spare_staff = ls.saved_flag ? 0 : DB_SPARE_STAFF;
    for (int s = 0; s < S_COUNT; ++s) {
        if (!ls.present[s]) continue;
        int32_t n = ls.in_files[s];
        switch (s) {
            case S_STAFF: ls.allocated[s] = n + t + DB_STAFF_ROOM + spare_staff; break;
            case S_NON_PLAYERS: ls.allocated[s] = n + t + spare_staff; break;
            case S_PLAYERS: ls.allocated[s] = n + DB_STAFF_ROOM; break;
            case S_PREFERENCES:
            case S_FIRST_NAMES:
            case S_SECOND_NAMES:
            case S_COMMON_NAMES: ls.allocated[s] = n + t; break;
            case S_CLUB_COMPS: ls.allocated[s] = n + DB_SPARE_COMPS; break;
            default: ls.allocated[s] = n; break;
        }
    }
    // Every allocation of the load is one block per table at its final size.
    static const int32_t slot_types[S_COUNT] = {
        TT_CONTINENTS, TT_NATIONS, TT_CITIES, TT_STADIUMS, TT_CLUBS, TT_STAFF, TT_NON_PLAYERS,
        TT_PLAYERS, TT_STAFF_PREFERENCES, TT_STAFF_HISTORIES, TT_CLUB_COMPS, TT_CLUB_COMP_HISTORIES,
        TT_STAFF_COMPS, TT_STAFF_COMP_HISTORIES, TT_OFFICIALS, TT_COLOURS, TT_FIRST_NAMES, TT_SECOND_NAMES,
        TT_COMMON_NAMES};
    for (int s = 0; s < S_COUNT; ++s) {
        if (!ls.present[s]) continue;
        if (!ls.images[s].allocate(ls.allocated[s], db_record_size_of_type(slot_types[s]))) report_fatal(kSource, s == S_PREFERENCES ? 2571 : 2629);
    }
    bool ok = true;
    if (ls.present[S_CONTINENTS]) ok &= continent_store.allocate(ls.allocated[S_CONTINENTS]);
    if (ls.present[S_NATIONS]) ok &= nation_store.allocate(ls.allocated[S_NATIONS]);
    if (ls.present[S_CITIES]) ok &= city_store.allocate(ls.allocated[S_CITIES]);
    if (ls.present[S_STADIUMS]) ok &= stadium_store.allocate(ls.allocated[S_STADIUMS]);
    if (ls.present[S_CLUBS]) ok &= club_store.allocate(ls.allocated[S_CLUBS]);
    if (ls.present[S_STAFF]) ok &= staff_store.allocate(ls.allocated[S_STAFF]);
    if (ls.present[S_NON_PLAYERS]) ok &= non_player_store.allocate(ls.allocated[S_NON_PLAYERS]);
    if (ls.present[S_PLAYERS]) ok &= player_store.allocate(ls.allocated[S_PLAYERS]);
    if (ls.present[S_STAFF_HISTORIES]) ok &= staff_history_store.allocate(ls.allocated[S_STAFF_HISTORIES]);
    if (ls.present[S_CLUB_COMPS]) ok &= club_comp_store.allocate(ls.allocated[S_CLUB_COMPS]);
    if (ls.present[S_COMP_HISTORIES]) ok &= comp_history_store.allocate(ls.allocated[S_COMP_HISTORIES]);
    if (ls.present[S_STAFF_COMPS]) ok &= staff_comp_store.allocate(ls.allocated[S_STAFF_COMPS]);
    if (ls.present[S_STAFF_COMP_HISTORIES])
        ok &= staff_comp_history_store.allocate(ls.allocated[S_STAFF_COMP_HISTORIES]);
    if (ls.present[S_OFFICIALS]) ok &= official_store.allocate(ls.allocated[S_OFFICIALS]);
    if (ls.present[S_COLOURS]) ok &= colour_store.allocate(ls.allocated[S_COLOURS]);
    if (ls.present[S_FIRST_NAMES]) ok &= first_name_store.allocate(ls.allocated[S_FIRST_NAMES]);
    if (ls.present[S_SECOND_NAMES]) ok &= second_name_store.allocate(ls.allocated[S_SECOND_NAMES]);
    if (ls.present[S_COMMON_NAMES]) ok &= common_name_store.allocate(ls.allocated[S_COMMON_NAMES]);
    if (!ok) report_fatal(kSource, 2629);
    if (ls.present[S_PREFERENCES] && !ls.old_staff_present && !preference_store.allocate(ls.allocated[S_PREFERENCES]))
        report_fatal(kSource, 2571);

    // Counts and views.
    continent_count = ls.allocated[S_CONTINENTS];
    nation_count = ls.allocated[S_NATIONS];
    city_count = ls.allocated[S_CITIES];
    stadium_count = ls.allocated[S_STADIUMS];
    club_count = ls.allocated[S_CLUBS];
    staff_count = ls.present[S_STAFF] ? ls.allocated[S_STAFF] - DB_STAFF_ROOM : 0;
    non_player_count = ls.allocated[S_NON_PLAYERS];
    player_count = ls.present[S_PLAYERS] ? ls.allocated[S_PLAYERS] - DB_STAFF_ROOM : 0;
    preference_count = ls.old_staff_present ? 0 : ls.allocated[S_PREFERENCES];
    staff_history_count = ls.allocated[S_STAFF_HISTORIES];
    club_comp_count = ls.allocated[S_CLUB_COMPS];
    comp_history_count = ls.allocated[S_COMP_HISTORIES];
    staff_comp_count = ls.allocated[S_STAFF_COMPS];
    staff_comp_history_count = ls.allocated[S_STAFF_COMP_HISTORIES];
    official_count = ls.allocated[S_OFFICIALS];
    colour_count = ls.allocated[S_COLOURS];
    first_name_count = ls.allocated[S_FIRST_NAMES];
    second_name_count = ls.allocated[S_SECOND_NAMES];
    common_name_count = ls.allocated[S_COMMON_NAMES];
    continents = continent_store.records.get();
    nations = nation_store.records.get();
    cities = city_store.records.get();
    stadiums = stadium_store.records.get();
    clubs = club_store.records.get();
    staff = staff_store.records.get();
    non_players = non_player_store.records.get();
    players = player_store.records.get();
    preferences = preference_store.records.get();
    staff_histories = staff_history_store.records.get();
    club_comps = club_comp_store.records.get();
    comp_histories = comp_history_store.records.get();
    staff_comps = staff_comp_store.records.get();
    staff_comp_histories = staff_comp_history_store.records.get();
    officials = official_store.records.get();
    colours = colour_store.records.get();
    first_names = first_name_store.records.get();
    second_names = second_name_store.records.get();
    common_names = common_name_store.records.get();
    if (national_side_count > club_count || nation_comp_count > club_comp_count - DB_SPARE_COMPS ||
        nation_comp_history_count > comp_history_count)
        return damaged("index.dat: the tables do not add up");
    national_sides = clubs ? clubs + (club_count - national_side_count) : nullptr;
    nation_comps = club_comps ? club_comps + (club_comp_count - nation_comp_count - DB_SPARE_COMPS) : nullptr;
    nation_comp_histories = comp_histories ? comp_histories + (comp_history_count - nation_comp_history_count) : nullptr;

    // Spare competitions.
    if (ls.present[S_CLUB_COMPS]) {
        for (int32_t i = club_comp_count - DB_SPARE_COMPS; i < club_comp_count; ++i) {
            uint8_t* r = ls.images[S_CLUB_COMPS].at(i);
            le::put_i32(r, i);
            for (int off : {89, 93, 97, 101}) le::put_i32(r + off, -1);
        }
    }
    // Spare staff and the human managers' slots, as byte images.
    auto init_staff = [&](int32_t index, int32_t non_player_index) {
        uint8_t* r = ls.images[S_STAFF].at(index);
        std::memset(r, 0, 110);
        le::put_i32(r, index);
        le::put_i32(r + 4, -1);
        le::put_i32(r + 8, -1);
        le::put_i32(r + 12, 0);
        for (int off : {16, 41, 49, 62, 70}) put_default_date(r + off);
        le::put_i16(r + 24, 1971);
        for (int off : {26, 30, 36, 57, 97, 101}) le::put_i32(r + off, -1);
        r[95] = DB_CLASSIFICATION_SPARE;
        le::put_i32(r + 105, non_player_index);
    };
    auto init_non_player = [&](int32_t index) {
        if (!ls.present[S_NON_PLAYERS] || index < 0) return;
        uint8_t* r = ls.images[S_NON_PLAYERS].at(index);
        std::memset(r, 0, 68);
        le::put_i32(r, index);
        for (int k = 0; k < 8; ++k) le::put_i32(r + 35 + 4 * k, -1);
    };
    if (ls.present[S_STAFF]) {
        if (!ls.saved_flag) {
            for (int32_t j = 1; j <= DB_SPARE_STAFF; ++j) {
                int32_t np = ls.present[S_NON_PLAYERS] ? non_player_count - j - t : -1;
                init_staff(staff_count - j - t, np);
                init_non_player(np);
            }
        }
        for (int32_t j = 1; j <= t; ++j) {
            int32_t np = ls.present[S_NON_PLAYERS] ? non_player_count - j : -1;
            init_staff(staff_count - j, np);
            uint8_t* r = ls.images[S_STAFF].at(staff_count - j);
            le::put_i32(r + 4, first_name_count - j);
            le::put_i32(r + 8, second_name_count - j);
            le::put_i32(r + 12, common_name_count - j);
            r[95] = 0;
            le::put_i32(r + 101, ls.present[S_PREFERENCES] ? preference_count - j : -1);
            init_non_player(np);
            for (int s : {S_FIRST_NAMES, S_SECOND_NAMES, S_COMMON_NAMES}) {
                if (!ls.present[s]) continue;
                uint8_t* n = ls.images[s].at(ls.allocated[s] - j);
                std::memset(n, 0, 60);
                le::put_i32(n + 51, ls.allocated[s] - j);
                le::put_i32(n + 55, -1);
                n[59] = 1;
            }
            if (ls.present[S_PREFERENCES]) {
                uint8_t* p = ls.images[S_PREFERENCES].at(preference_count - j);
                le::put_i32(p, preference_count - j);
                for (int k = 0; k < 12; ++k) le::put_i32(p + 4 + 4 * k, -1);
            }
        }
    }

    // Read pass.
    for (const qx3_index& e : loaded_index) {
        progress("Loading database", step++, 46);
        int slot = slot_of_type(e.table_type);
        if (slot == S_NONE) continue;
        // An archive records no member for a table without records.
        bool holds_nothing = e.record_count == 0 && !(e.table_type == TT_NATION_COMPS && index_header > 0);
        if (ls.source.archive && holds_nothing) continue;
        DB_FILE f = open_source(ls.source, e.file_name);
        if (!f.is_open()) {
            if (e.table_type == TT_STAFF_HISTORIES || e.table_type == TT_STAFF_COMP_HISTORIES) {
                if (e.table_type == TT_STAFF_HISTORIES) free_staff_history_table();
                else free_staff_comp_history_table();
                ls.present[slot] = false;
                continue;
            }
            return fail(std::string("the table file ") + e.file_name + " cannot be opened");
        }
        if (!f.seek(e.byte_offset)) {
            f.close();
            return fail(std::string("the table file ") + e.file_name + " cannot be positioned");
        }
        int32_t start = 0;
        switch (e.table_type) {
            case TT_NATION_CLUBS: start = club_count - national_side_count; break;
            case TT_NATION_COMPS: start = club_comp_count - nation_comp_count - DB_SPARE_COMPS; break;
            case TT_NATION_COMP_HISTORIES: start = comp_history_count - nation_comp_history_count; break;
            default: start = 0; break;
        }
        int r;
        if (e.table_type == TT_STAFF && e.version == 1) {
            r = read_old_staff(f, ls.old_staff.at(0), e);
        } else {
            r = db_reader_of_type(e.table_type)(f, ls.images[slot].at(start), e);
        }
        if (r && e.table_type == TT_NATION_COMPS && index_header > 0) {
            qx3_index spares = e;
            spares.record_count = index_header;
            r = read_club_comps(f, ls.images[slot].at(club_comp_count - DB_SPARE_COMPS), spares);
        }
        f.close();
        if (!r) return fail(std::string("the table file ") + e.file_name + " is short");
    }
    progress("Loading database", 46, 46);
    index_header = DB_SPARE_COMPS;
    human_manager_count = N + t;

    // A staff table of the old layout becomes staff and preference records.
    if (ls.old_staff_present) {
        if (!ls.present[S_STAFF]) report_fatal(kSource, 3852);
        if (ls.present[S_PREFERENCES]) report_fatal(kSource, 3859);
        int32_t n = ls.old_staff_count;
        if (!ls.images[S_PREFERENCES].allocate(n + DB_HUMAN_MANAGERS, 52) ||
            !preference_store.allocate(n + DB_HUMAN_MANAGERS))
            report_fatal(kSource, 3867);
        ls.present[S_PREFERENCES] = true;
        preference_count = n + DB_HUMAN_MANAGERS;
        preferences = preference_store.records.get();
        for (int32_t k = 0; k < n; ++k) {
            const uint8_t* old = ls.old_staff.at(k);
            uint8_t* s = ls.images[S_STAFF].at(k);
            std::memcpy(s, old, 97);
            std::memcpy(s + 97, old + 145, 4);
            le::put_i32(s + 101, k);
            std::memcpy(s + 105, old + 153, 4);
            s[109] = 0;
            uint8_t* p = ls.images[S_PREFERENCES].at(k);
            le::put_i32(p, k);
            std::memcpy(p + 4, old + 97, 48);
        }
        for (int32_t k = n; k < n + DB_HUMAN_MANAGERS; ++k) {
            uint8_t* p = ls.images[S_PREFERENCES].at(k);
            le::put_i32(p, k);
            for (int q = 0; q < 12; ++q) le::put_i32(p + 4 + 4 * q, -1);
        }
        ls.old_staff = IMAGE{};
        // The human managers take the last preference records.
        for (int32_t j = 1; j <= t; ++j) le::put_i32(ls.images[S_STAFF].at(staff_count - j) + 101, preference_count - j);
    }

    // Every link from id to pointer; a link that cannot be right fails the load.
    DB_LINK_TARGETS targets = link_targets();
    DB_LINK_FAULTS faults;
    bool decoded = (!clubs || decode_table(ls.images[S_CLUBS], club_count, clubs, targets, faults, "clubs")) &&
                   (!nations || decode_table(ls.images[S_NATIONS], nation_count, nations, targets, faults, "nations")) &&
                   (!officials ||
                    decode_table(ls.images[S_OFFICIALS], official_count, officials, targets, faults, "officials")) &&
                   (!stadiums ||
                    decode_table(ls.images[S_STADIUMS], stadium_count, stadiums, targets, faults, "stadiums")) &&
                   (!preferences || decode_table(ls.images[S_PREFERENCES], preference_count, preferences, targets,
                                                 faults, "preferences")) &&
                   (!non_players || decode_table(ls.images[S_NON_PLAYERS], non_player_count, non_players, targets,
                                                 faults, "non-players")) &&
                   (!staff || decode_table(ls.images[S_STAFF], staff_count, staff, targets, faults, "staff")) &&
                   (!staff_comps || decode_table(ls.images[S_STAFF_COMPS], staff_comp_count, staff_comps, targets,
                                                 faults, "staff competitions")) &&
                   (!staff_histories || decode_table(ls.images[S_STAFF_HISTORIES], staff_history_count,
                                                     staff_histories, targets, faults, "staff histories")) &&
                   (!cities || decode_table(ls.images[S_CITIES], city_count, cities, targets, faults, "cities")) &&
                   (!comp_histories || decode_table(ls.images[S_COMP_HISTORIES], comp_history_count, comp_histories,
                                                    targets, faults, "competition histories")) &&
                   (!club_comps || decode_table(ls.images[S_CLUB_COMPS], club_comp_count, club_comps, targets,
                                                faults, "competitions")) &&
                   (!continents || decode_table(ls.images[S_CONTINENTS], continent_count, continents, targets,
                                                faults, "continents")) &&
                   (!colours || decode_table(ls.images[S_COLOURS], colour_count, colours, targets, faults, "colours")) &&
                   (!players || decode_table(ls.images[S_PLAYERS], player_count, players, targets, faults, "players")) &&
                   (!staff_comp_histories ||
                    decode_table(ls.images[S_STAFF_COMP_HISTORIES], staff_comp_history_count, staff_comp_histories,
                                 targets, faults, "staff competition histories")) &&
                   (!first_names || decode_table(ls.images[S_FIRST_NAMES], first_name_count, first_names, targets,
                                                 faults, "first names")) &&
                   (!second_names || decode_table(ls.images[S_SECOND_NAMES], second_name_count, second_names,
                                                  targets, faults, "second names")) &&
                   (!common_names || decode_table(ls.images[S_COMMON_NAMES], common_name_count, common_names,
                                                  targets, faults, "common names"));
    if (!decoded) return damaged(faults.text);
    // The room behind the counted staff and players is numbered too.
    for (int32_t i = staff_count; i < staff_store.capacity; ++i) staff[i].id = i;
    for (int32_t i = player_count; i < player_store.capacity; ++i) players[i].id = i;
    if (!club_index_map.empty() && static_cast<int32_t>(club_index_map.size()) != club_count)
        return damaged("index.dat: the club map has " + std::to_string(club_index_map.size()) + " entries for " +
                    std::to_string(club_count) + " clubs");
    for (int32_t m : club_index_map)
        if (m < 0) return damaged("index.dat: bad club map entry " + std::to_string(m));

    std::remove("duff.out");
    // The well-known records are needed by the staff checks below (which
    // clubs keep reserve squads); they are built again, with their reports,
    // at the very end.
    match_well_known_indexes();
    repair_staff(!ls.saved_flag);
    if (!ls.saved_flag && nations && clubs) {
        for (int32_t i = 0; i < nation_count; ++i) {
            qx3_club* senior = get_national_team(nations + i);
            if (!senior) continue;
            qx3_club& second = senior[nation_count];
            if (&second < clubs + club_count) second.reputation = static_cast<int16_t>(senior->reputation / 2);
        }
    }
    find_well_known_indexes();
    return 1;
}

void DATABASE::repair_staff(bool from_folder) {
    int32_t checked = staff_count - DB_HUMAN_MANAGERS;
    for (int32_t i = 0; i < checked; ++i) {
        qx3_staff& s = staff[i];
        if (s.classification == DB_CLASSIFICATION_SPARE) continue;
        // A national-side link must name a national side; one that names an
        // ordinary club is no link (the rules below then end the nation job).
        if (s.nation_contracted && !is_national_side(s.nation_contracted)) s.nation_contracted = nullptr;
        if (s.club_contracted && !s.club_contracted->nation) {
            remove_staff_from_club(s.club_contracted, &s, nullptr, 1, 0);
            s.club_contracted = nullptr;
        }
        if ((s.playing_squad & 2) && s.club_contracted && !has_reserve_squad(s.club_contracted))
            s.playing_squad = static_cast<int8_t>((s.playing_squad & ~2) | 1);
        if (s.int_goals != 0 && s.int_apps == 0) s.int_goals = 0;
        // Only the shipped data is mended so: a saved game's unemployed
        // staff keep the dates they were saved with, so that a load gives
        // back the game as it was saved.
        if (from_folder && s.non_player && !s.club_contracted && !s.nation_contracted &&
            (s.club_date_joined.year < 1998)) {
            s.club_date_joined.day = 243;  // 1 September 1997
            s.club_date_joined.year = 1997;
            s.club_date_joined.leap = 0;
        }
        if (s.club_job == 7) s.club_job = 6;
        if (s.nation_job == 7) s.nation_job = 6;
        if (s.nation_job == 5 && !s.non_player) {
            if (s.nation_contracted && s.nation_contracted->manager == &s) s.nation_contracted->manager = nullptr;
            s.nation_job = 0;
            s.nation_contracted = nullptr;
        }
        if (s.nation_contracted && s.nation_job == 0) s.nation_contracted = nullptr;
        if (!s.nation) {
            if (s.club_contracted && s.club_contracted->nation) s.nation = s.club_contracted->nation;
            else if (s.nation_contracted && s.nation_contracted->nation) s.nation = s.nation_contracted->nation;
            else if (nation_count > 0) s.nation = nations + get_random(nation_count);
        }
        auto job_rules = [&](int8_t& job, bool clear_squad) {
            qx3_club* club = clear_squad ? s.club_contracted : nullptr;
            auto drop_player = [&] {
                job = 0;
                // Every squad slot that lists him goes, not just the first.
                if (club)
                    while (clear_slot(club->squad, &s)) {
                    }
            };
            if (job >= 1 && job <= 10 && !s.non_player) job = 0;
            else if (job == 11 && !s.player) drop_player();
            else if ((job == 12 || job == 13 || job == 15)) {
                if (!s.non_player) job = 11;
                if (job == 11 && !s.player) drop_player();
            }
        };
        job_rules(s.club_job, true);
        // A null name gets a blank record of its own table, so that the id
        // written into a save names the same blank name when it is read back.
        // Without one it stays null: a record of another table would be
        // saved by its id and read back as someone else's name.
        auto blank = [&](qx3_name* table, int32_t count) -> qx3_name* {
            for (int32_t k = 0; k < count - DB_HUMAN_MANAGERS; ++k)
                if (table[k].name[0] == 0) return table + k;
            return nullptr;
        };
        if (!s.first_name && first_names) s.first_name = blank(first_names, first_name_count);
        if (!s.second_name && second_names) s.second_name = blank(second_names, second_name_count);
        if (!s.common_name && common_names) {
            int32_t c = get_empty_common_name();
            if (c >= 0) s.common_name = common_names + c;
        }
        job_rules(s.nation_job, false);
        // The nation job may have ended just now: the rule that drops the
        // national side of a staff member without a nation job applies again,
        // so that a saved and reloaded database repairs to the same records.
        if (s.nation_contracted && s.nation_job == 0) s.nation_contracted = nullptr;
        if (from_folder && s.non_player && s.nation_contracted && s.nation_job != 5) {
            remove_staff_from_club(s.nation_contracted, &s, nullptr, 1, 0);
            s.nation_job = 0;
            s.nation_contracted = nullptr;
        }
        if (((s.nation_job >= 1 && s.nation_job <= 13) || s.nation_job == 15) && (!s.nation || !s.nation_contracted)) {
            s.nation_contracted = nullptr;
            s.nation_job = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Saving

namespace {

// One member of a save: its table type, the name it takes when the loaded
// entry names the shared staff file, the version stamped, the report line
// when the index has no entry for it, and the table's records.
struct MEMBER {
    int32_t type;
    const char* rename;
    int32_t version;
    int report_line;
    bool exists;
    int32_t count;
    std::function<int(DB_FILE&)> write;
};

template <class R>
MEMBER member_of(int32_t type, const char* rename, int32_t version, int line, const R* table, int32_t count,
                 const DB_LINK_TARGETS& t) {
    return {type, rename, version, line, table != nullptr, count,
            [table, count, &t](DB_FILE& f) { return write_db_records(f, table, count, t); }};
}

}  // namespace

namespace {

// Writes every record's links as ids and reads them back, as a reload of the
// save would: the squads' links into the room behind the counted staff stay
// only after a save that went through.
template <class R> void relink_table(R* table, int32_t count, const DB_LINK_TARGETS& targets) {
    if (!table) return;
    constexpr size_t size = db_record_size<R>();
    uint8_t bytes[size];
    DB_LINK_FAULTS faults;
    for (int32_t i = 0; i < count; ++i) {
        encode_record(table[i], bytes, targets);
        decode_record(bytes, table[i], targets, faults, "", i);
    }
}

}  // namespace

void resolve_database_indexes(int32_t after_save) {
    DATABASE& d = database;
    DB_LINK_TARGETS targets = d.link_targets();
    targets.after_save = after_save != 0;
    relink_table(d.clubs, d.club_count, targets);
    relink_table(d.nations, d.nation_count, targets);
    relink_table(d.officials, d.official_count, targets);
    relink_table(d.stadiums, d.stadium_count, targets);
    relink_table(d.preferences, d.preference_count, targets);
    relink_table(d.non_players, d.non_player_count, targets);
    relink_table(d.staff, d.staff_count, targets);
    relink_table(d.staff_comps, d.staff_comp_count, targets);
    relink_table(d.staff_histories, d.staff_history_count, targets);
    relink_table(d.cities, d.city_count, targets);
    relink_table(d.comp_histories, d.comp_history_count, targets);
    relink_table(d.club_comps, d.club_comp_count, targets);
}

int save_database_to_archive(const char* archive_path, int kind, int format) {
    return database.save(archive_path, 1, kind, format);
}

namespace {

// A member name of the save for a table type when the loaded entry's name is
// taken by a member written before it.
std::string default_member_name(int32_t type) {
    switch (type) {
        case TT_CLUBS: return "club.dat";
        case TT_NATION_CLUBS: return "nat_club.dat";
        case TT_COLOURS: return "colour.dat";
        case TT_CONTINENTS: return "continent.dat";
        case TT_NATIONS: return "nation.dat";
        case TT_STADIUMS: return "stadium.dat";
        case TT_STAFF: return "staff.dat";
        case TT_OFFICIALS: return "officials.dat";
        case TT_NON_PLAYERS: return "nonplayer.dat";
        case TT_PLAYERS: return "player.dat";
        case TT_STAFF_COMPS: return "staff_comp.dat";
        case TT_CLUB_COMPS: return "club_comp.dat";
        case TT_FIRST_NAMES: return "first_names.dat";
        case TT_SECOND_NAMES: return "second_names.dat";
        case TT_COMMON_NAMES: return "common_names.dat";
        case TT_NATION_COMPS: return "nation_comp.dat";
        case TT_STAFF_HISTORIES: return "staff_history.dat";
        case TT_STAFF_COMP_HISTORIES: return "staff_comp_history.dat";
        case TT_CLUB_COMP_HISTORIES: return "club_comp_history.dat";
        case TT_NATION_COMP_HISTORIES: return "nation_comp_history.dat";
        case TT_CITIES: return "city.dat";
        case TT_STAFF_PREFERENCES: return "Preferences.dat";
        default: return "table.dat";
    }
}

// The member names of one save: every table gets a member of its own, never
// "index.dat" nor a language name file (those are added after the tables).
struct MEMBER_NAMES {
    std::vector<std::string> used{"index.dat"};
    bool taken(const std::string& name) const {
        if (zmatch_name("*.lng", name.c_str())) return true;
        for (const std::string& u : used)
            if (strcasecmp(u.c_str(), name.c_str()) == 0) return true;
        return false;
    }
    std::string claim(const std::string& wanted, int32_t type) {
        std::string name = wanted;
        if (name.empty() || !zsafe_member_name(name.c_str()) || taken(name)) name = default_member_name(type);
        for (int n = 2; taken(name); ++n) name = "table" + std::to_string(type) + "_" + std::to_string(n) + ".dat";
        used.push_back(name);
        return name;
    }
};

}  // namespace

int DATABASE::save(const char* target, int into_archive, int kind, int format) {
    database_last_error.clear();
    if (!target) return fail("no save target");
    progress("Saving database", 0, 24);
    // A failed save gives the links back as a load would.
    auto failed = [](const std::string& why) {
        resolve_database_indexes(0);
        return fail(why);
    };
    MEMBER_NAMES names;
    const DB_LINK_TARGETS targets = link_targets();
    const int32_t own_comps = club_comp_count - index_header - nation_comp_count;
    std::vector<MEMBER> members = {
        member_of(TT_CONTINENTS, nullptr, 1, 7411, continents, continent_count, targets),
        member_of(TT_OFFICIALS, nullptr, 1, 7435, officials, official_count, targets),
        member_of(TT_FIRST_NAMES, nullptr, 1, 7459, first_names, first_name_count, targets),
        member_of(TT_SECOND_NAMES, nullptr, 1, 7483, second_names, second_name_count, targets),
        member_of(TT_COMMON_NAMES, nullptr, 1, 7507, common_names, common_name_count, targets),
        member_of(TT_CITIES, nullptr, 2, 7531, cities, city_count, targets),
        member_of(TT_CLUBS, nullptr, 2, 7555, clubs, club_count - national_side_count, targets),
        member_of(TT_NATION_CLUBS, nullptr, 2, 7579, clubs ? national_sides : nullptr, national_side_count, targets),
        member_of(TT_STAFF_COMPS, nullptr, 2, 7603, staff_comps, staff_comp_count, targets),
        member_of(TT_CLUB_COMPS, nullptr, 2, 7627, club_comps, own_comps, targets),
        // The nation competitions, then the spare competitions behind them.
        {TT_NATION_COMPS, nullptr, 2, 7651, club_comps != nullptr, nation_comp_count,
         [this, &targets](DB_FILE& f) {
             return write_club_comps(f, nation_comps, nation_comp_count, targets) &&
                    write_club_comps(f, club_comps + (club_comp_count - index_header), index_header, targets);
         }},
        member_of(TT_STAFF_COMP_HISTORIES, nullptr, 1, 7685, staff_comp_histories, staff_comp_history_count, targets),
        member_of(TT_CLUB_COMP_HISTORIES, nullptr, 1, 7709, comp_histories,
                  comp_history_count - nation_comp_history_count, targets),
        member_of(TT_NATION_COMP_HISTORIES, nullptr, 1, 7733, comp_histories ? nation_comp_histories : nullptr,
                  nation_comp_history_count, targets),
        member_of(TT_COLOURS, nullptr, 1, 7757, colours, colour_count, targets),
        member_of(TT_NATIONS, nullptr, 2, 7781, nations, nation_count, targets),
        member_of(TT_STADIUMS, nullptr, 1, 7805, stadiums, stadium_count, targets),
        member_of(TT_STAFF, nullptr, 2, 7829, staff, staff_count, targets),
        member_of(TT_STAFF_PREFERENCES, "Preferences.dat", 1, 7853, preferences, preference_count, targets),
        member_of(TT_NON_PLAYERS, "nonplayer.dat", 2, 7877, non_players, non_player_count, targets),
        member_of(TT_PLAYERS, "player.dat", 2, 7901, players, player_count, targets),
        member_of(TT_STAFF_HISTORIES, nullptr, 1, 7925, staff_histories, staff_history_count, targets),
    };
    qx3_index written[DB_INDEX_ENTRIES];
    int used = 0;
    const qx3_index* staff_entry = nullptr;
    for (const qx3_index& e : loaded_index)
        if (e.table_type == TT_STAFF) {
            staff_entry = &e;
            break;
        }
    auto open_member = [&](const char* name) {
        if (into_archive) {
            DB_FILE f;
            f.member = zopen(target, name, 1, kind, format);
            return f;
        }
        return open_db_file_write(target, name);
    };
    int step = 1;
    for (const MEMBER& m : members) {
        progress("Saving database", step++, 24);
        const bool exists = m.exists;
        const int32_t count = m.count;
        if (!exists) continue;
        const qx3_index* entry = nullptr;
        for (const qx3_index& e : loaded_index)
            if (e.table_type == m.type || (m.type == TT_STAFF_PREFERENCES && e.table_type == TT_YOUTH_PLAYERS)) {
                entry = &e;
                break;
            }
        if (!entry) {
            report_failure(kSource, m.report_line);
            continue;
        }
        qx3_index out = *entry;
        out.table_type = m.type;
        std::string wanted(out.file_name, strnlen(out.file_name, sizeof out.file_name));
        if (m.rename && staff_entry && std::strcmp(entry->file_name, staff_entry->file_name) == 0) wanted = m.rename;
        std::snprintf(out.file_name, sizeof out.file_name, "%s", names.claim(wanted, m.type).c_str());
        DB_FILE f = open_member(out.file_name);
        if (!f.is_open()) return failed(std::string("cannot open the member ") + out.file_name);
        out.record_count = count;
        out.byte_offset = 0;
        out.version = m.version;
        int ok = m.write(f);
        bool closed = f.close();
        if (!ok || !closed) return failed(std::string("cannot write the member ") + out.file_name);
        written[used++] = out;
    }
    for (int i = used; i < DB_INDEX_ENTRIES; ++i) written[i] = qx3_index{};

    progress("Saving database", 23, 24);
    DB_FILE f = open_member("index.dat");
    if (!f.is_open()) return failed("cannot open the member index.dat");
    std::vector<uint8_t> image(8 + 67 * DB_INDEX_ENTRIES + 1 + 460 + 4 + 4 * club_index_map.size() + 4, 0);
    le::put_i32(image.data(), index_header);
    le::put_i32(image.data() + 4, human_manager_count);
    for (int i = 0; i < DB_INDEX_ENTRIES; ++i) encode_index_entry(written[i], image.data() + 8 + 67 * i);
    size_t at = 8 + 67 * DB_INDEX_ENTRIES;
    image[at] = 1;
    at += 1 + 460;
    le::put_i32(image.data() + at, club_index_map.empty() ? -1 : static_cast<int32_t>(club_index_map.size()));
    at += 4;
    for (int32_t m : club_index_map) {
        le::put_i32(image.data() + at, m);
        at += 4;
    }
    le::put_i32(image.data() + at, database_language);
    bool ok = f.write(image.data(), 1, image.size()) == image.size();
    if (!f.close() || !ok) return failed("cannot write the member index.dat");
    resolve_database_indexes(1);

    // The language name files travel with the database.
    if (into_archive) {
        std::string temp = database_temp_folder();
        std::string pattern = temp.empty() ? std::string("*.lng") : temp + "/*.lng";
        FILE_FIND_RECORD search;
        bool any = find_first_file(pattern.c_str(), &search, 0) == 0;
        find_close(&search);
        if (any && !zpack(target, temp.c_str(), "*.lng", kind, format))
            return fail("cannot add the language name files");
    }
    return 1;
}
