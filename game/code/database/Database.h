#pragma once
// The game's one in-memory database: every table of the database files with
// spare room for play, loaded from a data folder (new game) or a saved
// game's archive, and saved into an archive.
#include "db_codec.h"
#include "db_records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

constexpr int32_t DB_INDEX_ENTRIES = 22;
constexpr int32_t DB_SPARE_COMPS = 127;
constexpr int32_t DB_HUMAN_MANAGERS = 16;
constexpr int32_t DB_SPARE_STAFF = 20000;
constexpr int32_t DB_STAFF_ROOM = 1325;
constexpr int8_t DB_CLASSIFICATION_SPARE = 6;

// One table: records owned here, the count in use and the records held (the
// room behind the count is part of the table and never moves).
template <class R> struct DB_TABLE_STORE {
    std::unique_ptr<R[]> records;
    int32_t capacity = 0;
    bool allocate(int32_t n) {
        records.reset(n > 0 ? new (std::nothrow) R[static_cast<size_t>(n)]() : nullptr);
        capacity = records || n == 0 ? n : 0;
        return records || n == 0;
    }
    void free() {
        records.reset();
        capacity = 0;
    }
};

struct DATABASE {
    int32_t load_for_play = 0;
    int32_t index_header = 0;
    int32_t human_manager_count = 0;

    // Counts and tables, in slot order. National sides, nation competitions
    // and nation competition histories are views into the tables before them.
    int32_t continent_count = 0;
    int32_t nation_count = 0;
    int32_t city_count = 0;
    int32_t stadium_count = 0;
    int32_t club_count = 0;            // ordinary clubs, then national sides
    int32_t national_side_count = 0;
    int32_t staff_count = 0;
    int32_t non_player_count = 0;
    int32_t player_count = 0;
    int32_t preference_count = 0;
    int32_t staff_history_count = 0;
    int32_t club_comp_count = 0;       // club, then nation, then 127 spare competitions
    int32_t comp_history_count = 0;    // club, then nation competition histories
    int32_t nation_comp_count = 0;
    int32_t nation_comp_history_count = 0;
    int32_t staff_comp_count = 0;
    int32_t staff_comp_history_count = 0;
    int32_t official_count = 0;
    int32_t colour_count = 0;
    int32_t first_name_count = 0;
    int32_t second_name_count = 0;
    int32_t common_name_count = 0;

    qx3_continent* continents = nullptr;
    qx3_nation* nations = nullptr;
    qx3_city* cities = nullptr;
    qx3_stadium* stadiums = nullptr;
    qx3_club* clubs = nullptr;
    qx3_club* national_sides = nullptr;
    qx3_staff* staff = nullptr;
    qx3_staff_non_player* non_players = nullptr;
    qx3_staff_player* players = nullptr;
    qx3_staff_preferences* preferences = nullptr;
    qx3_staff_history* staff_histories = nullptr;
    qx3_club_comp* club_comps = nullptr;
    qx3_club_comp_history* comp_histories = nullptr;
    qx3_club_comp* nation_comps = nullptr;
    qx3_club_comp_history* nation_comp_histories = nullptr;
    qx3_staff_comp* staff_comps = nullptr;
    qx3_staff_comp_history* staff_comp_histories = nullptr;
    qx3_official* officials = nullptr;
    qx3_colour* colours = nullptr;
    qx3_name* first_names = nullptr;
    qx3_name* second_names = nullptr;
    qx3_name* common_names = nullptr;

    // For every club of a reduced club table, its index in the full database;
    // empty when there is no map.
    std::vector<int32_t> club_index_map;

    // The index read by the last load.
    qx3_index loaded_index[DB_INDEX_ENTRIES];

    // Loads from a folder (from_archive 0) or an archive's members; 1 on
    // success, 0 on a failure the caller reports (last_error says what).
    int load(const char* source, int for_play, int from_archive);
    // Saves every table, "index.dat" and the temp folder's "*.lng" files
    // into the archive; 1 on success, 0 on any failure.
    int save(const char* archive_path, int into_archive, int kind, int format);

    // Storage behind the table pointers.
    DB_TABLE_STORE<qx3_continent> continent_store;
    DB_TABLE_STORE<qx3_nation> nation_store;
    DB_TABLE_STORE<qx3_city> city_store;
    DB_TABLE_STORE<qx3_stadium> stadium_store;
    DB_TABLE_STORE<qx3_club> club_store;
    DB_TABLE_STORE<qx3_staff> staff_store;
    DB_TABLE_STORE<qx3_staff_non_player> non_player_store;
    DB_TABLE_STORE<qx3_staff_player> player_store;
    DB_TABLE_STORE<qx3_staff_preferences> preference_store;
    DB_TABLE_STORE<qx3_staff_history> staff_history_store;
    DB_TABLE_STORE<qx3_club_comp> club_comp_store;
    DB_TABLE_STORE<qx3_club_comp_history> comp_history_store;
    DB_TABLE_STORE<qx3_staff_comp> staff_comp_store;
    DB_TABLE_STORE<qx3_staff_comp_history> staff_comp_history_store;
    DB_TABLE_STORE<qx3_official> official_store;
    DB_TABLE_STORE<qx3_colour> colour_store;
    DB_TABLE_STORE<qx3_name> first_name_store;
    DB_TABLE_STORE<qx3_name> second_name_store;
    DB_TABLE_STORE<qx3_name> common_name_store;

    // The tables that links resolve into, as they stand.
    DB_LINK_TARGETS link_targets() const;

    // Takes a staff member out of a club's or national side's lists by his
    // job there; with unlink his contract link becomes null. True when he was
    // taken out.
    bool remove_staff_from_club(qx3_club* club, qx3_staff* who, const DB_DATE* date, int unlink, int squad_only);

    // A staff member's name in form 1-7, or a match official's in form 1-6,
    // into the caller's buffer of at least 105 bytes; 1, or 0 after an error
    // report.
    int get_staff_name(const qx3_staff* who, char* buffer, int16_t length, int form);
    int get_official_name(const qx3_official* who, char* buffer, int16_t length, int form);

    // The silent repairs of inconsistent staff records after a load.
    void repair_staff(bool from_folder);
};

// The name link of a staff member whose name is still to be drawn (the -2
// of the files): a record of no name table, whose id -2 is what a save
// writes for it.
extern qx3_name staff_name_to_draw;
inline qx3_name* name_to_draw() { return &staff_name_to_draw; }
inline bool is_name_to_draw(const qx3_name* name) { return name == &staff_name_to_draw; }

// What the database needs of the game's options and screens, set by their
// owners (absent ones do nothing).
struct DATABASE_HOOKS {
    std::function<void(const char* text, int step, int steps)> show_progress;
    std::function<int()> get_language;
    std::function<void(int)> set_language;
    std::function<void()> free_english_names;
};
extern DATABASE_HOOKS database_hooks;

extern DATABASE database;
// Which language's names the name fields hold: 0 or 1 the database's own,
// -1 when no database is loaded.
extern int32_t database_language;
// Why the last load or save failed, for the caller's message.
extern std::string database_last_error;

int32_t get_database_language();
// Other parts of the game name these the database's names language.
inline int32_t& names_language = database_language;
inline int32_t get_names_language() { return database_language; }
void free_database_tables();
inline void free_database() { free_database_tables(); }
void free_staff_history_table();
void free_staff_comp_history_table();
int grow_comp_history_table(int32_t extra);

// Links as a reload of a save gives them: every link of every table written
// as an id and read back (a name link into another name table becomes the
// record of that id in its own table, a pointer outside its table none).
// after_save 0 (after a failed save) also drops the squads' links into the
// room behind the counted staff; 1 (after a save that went through) keeps them.
void resolve_database_indexes(int32_t after_save);

int load_database_from_folder(const char* folder, int for_play);
int load_database_from_archive(const char* archive_path, int for_play);
int save_database_to_archive(const char* archive_path, int kind, int format);

// The first common name with an empty text (remembered once found), or a
// random common name when there is none; -1 without common names.
int get_empty_common_name();

// The folder of the running game's working files (QX3_TEMP).
std::string database_temp_folder();
// True when the database's name file of the language is in the temp folder.
bool database_language_file_exists(int32_t language);

// Club accessors the load's repairs rely on.
qx3_club* get_national_team(const qx3_nation* nation);
bool is_second_national_team(const qx3_club* club);
bool has_reserve_squad(const qx3_club* club);
