// The editor's whole database: every table, the competition club counts and
// the nation managers, with loading, saving, record creation, deletion with
// reference repair, the staff job rules and the record names.
//
//   database db;
//   load_database(db, "/path/index.dat");     // false: get_last_error()
//   qx3_club* c = create_club(db);            // fill in, then
//   save_database(db, "/out/index.dat");      // every file into /out
//
// In memory every table is numbered from 0 (a record's id is its position);
// national sides (nation_clubs) and international competitions are numbered
// on their own. On disk they follow the clubs and club competitions; the
// load and the save convert.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "container.h"
#include "required.h"
#include "staff_config.h"
#include "weather.h"

namespace qxed {

// The clubs of one club competition: how many it had at the load, how many
// it has now, and which.
struct qx3_comp_count {
  int32_t needed_count = 0;
  int32_t current_count = 0;
  std::vector<int32_t> club_ids;

  int32_t find_club(int32_t club_id) const;  // position in club_ids, or -1
  bool remove_club(int32_t club_id);         // first place that holds it
};

struct database {
  database();

  index_container index;
  container<qx3_continent> continents{"continents", 3};
  container<qx3_nation> nations{"nations", 4};
  container<qx3_city> cities{"cities", 21};
  container<qx3_stadium> stadiums{"stadiums", 5};
  container<qx3_club> clubs{"clubs", 0};
  container<qx3_club> nation_clubs{"nation clubs", 1};  // two national sides per nation
  container<qx3_staff> staff{"staff", 6};
  container<qx3_staff_non_player> non_players{"non_players", 9};
  container<qx3_staff_player> players{"players", 10};
  container<qx3_staff_preferences> staff_preferences{"staff_preferences", 22};
  container<qx3_staff_history> staff_histories{"staff_histories", 17};
  container<qx3_club_comp> club_comps{"club_comps", 12};
  container<qx3_club_comp_history> club_comp_histories{"club_comp_histories", 19};
  container<qx3_club_comp> nation_club_comps{"nation_club_comps", 16};
  container<qx3_club_comp_history> nation_club_comp_histories{"nation_club_comp_histories", 20};
  container<qx3_staff_comp> staff_comps{"staff_comps", 11};
  container<qx3_staff_comp_history> staff_comp_histories{"staff_comp_histories", 18};
  container<qx3_official> officials{"officials", 7};
  container<qx3_colour> colours{"colours", 2};
  container<qx3_name> first_names{"first_names", 13};
  container<qx3_name> second_names{"second_names", 14};
  container<qx3_name> common_names{"common_names", 15};
  weather_container weather_configs;
  staff_config_container staff_configs;
  required_container required_clubs;
  required_container required_nations;

  // One entry per club competition, by position.
  std::vector<qx3_comp_count> comp_counts;
  // The manager (staff id, -1 none) of each nation's senior side, by nation.
  std::vector<int32_t> nation_managers;

  bool loaded = false;
  std::string folder;  // the data folder of the last load or save

  // Empties every table and list.
  void clear();
};

// ---- loading and saving ---------------------------------------------------

// Gives an empty database the index of a new one: an entry per table with
// its default file and current version (what a save then brings up to date).
void create_default_index(database& db);

// Reads the database whose "index.dat" is at index_path; the table files and
// the two text files are taken from the same folder. On failure the
// database is left empty and the last error says why.
bool load_database(database& db, const std::string& index_path);
// The two lists a load builds from the records: the clubs of every club
// competition (by division) and the manager of every nation's senior side.
void build_comp_counts(database& db);
void build_nation_managers(database& db);
void free_database(database& db);
int32_t count_index_records(const database& db);

// Writes the index to index_path and every table and text file into its
// folder: all files are written under temporary names and renamed into
// place only when all are written, so a failure changes nothing on disk.
// The competition club counts are checked by the caller (check_comp_counts).
bool save_database(database& db, const std::string& index_path);
bool update_indexes(database& db);
bool db_create_nation_clubs_from_nations(database& db);
void db_convert_nation_ids_to_file(database& db);
void db_convert_nation_ids_from_file(database& db);
// Moves every link to a national side to the side's place after the sides
// are rebuilt from the nations, then rebuilds them. Links to the sides of a
// nation that is gone become -1.
bool db_renumber_nation_sides(database& db);
// True when every league still has its clubs; otherwise false with the text
// of the first that lacks some.
bool check_comp_counts(const database& db, std::string& message);

// ---- creation (new record with the table's defaults, appended) ------------

qx3_staff* create_staff(database& db);
qx3_staff_player* create_staff_player(database& db);
qx3_staff_non_player* create_staff_non_player(database& db);
qx3_staff_preferences* create_staff_preferences(database& db);
qx3_name* create_name(container<qx3_name>& table);
qx3_name* create_first_name(database& db);
qx3_name* create_second_name(database& db);
qx3_name* create_common_name(database& db);
qx3_club* create_club(database& db);
qx3_club* create_nation_club(database& db);
qx3_nation* create_nation(database& db);
qx3_city* create_city(database& db);
qx3_stadium* create_stadium(database& db);
qx3_continent* create_continent(database& db);
qx3_colour* create_colour(database& db);
qx3_official* create_official(database& db);
qx3_weather* create_weather(database& db);
qx3_staff_config* create_staff_config(database& db);

// First name record of the table whose text equals `text` without regard to
// case (and whose nation is `nation` when that is 0 or more), or null.
qx3_name* find_name(const container<qx3_name>& table, const std::string& text, int32_t nation);
inline qx3_name* find_first_name(const database& db, const std::string& text, int32_t nation) {
  return find_name(db.first_names, text, nation);
}
inline qx3_name* find_second_name(const database& db, const std::string& text, int32_t nation) {
  return find_name(db.second_names, text, nation);
}
inline qx3_name* find_common_name(const database& db, const std::string& text, int32_t nation) {
  return find_name(db.common_names, text, nation);
}
// The first club whose name equals the text, case aside, over 51 characters.
qx3_club* find_club(const database& db, const std::string& name);
// The staff member who fits the three name texts (an empty text or a missing
// name passes; 26 characters, case aside). Without a club text the whole
// staff table is searched; with one, the club's squad (selector 11 or -1)
// and then its manager (5 or -1). Null, with the last error set when no name
// is given or the club is unknown.
qx3_staff* find_staff(const database& db, const std::string& first, const std::string& common,
                      const std::string& second, const std::string& club_name, int16_t selector);
// The first configuration that names this staff member, or null.
qx3_staff_config* find_staff_config_of_staff(const database& db, const qx3_staff* s);
// Whether configuration c names staff member s (names and club, 26
// characters, case aside; a negative link is not compared).
bool staff_config_matches(const database& db, const qx3_staff* s, const qx3_staff_config* c);

// ---- links and deletion ---------------------------------------------------

// The kinds of record a link field can name.
enum class link_target {
  continent, nation, city, stadium, club, nation_club, staff, player, non_player,
  preferences, first_name, second_name, common_name, weather, club_comp,
  nation_club_comp, staff_comp, colour
};

// One link field of one table (or list), with a visitor over its slots.
struct link_field {
  const char* table;
  const char* field;
  link_target target;
  void (*each)(database& db, const std::function<void(int32_t&)>& fn);
};
// Every link field of the database.
const std::vector<link_field>& link_fields();
// Calls fn for every slot of every link field that names `target`.
void for_each_link(database& db, link_target target, const std::function<void(int32_t&)>& fn);

// Every link to old_id of that kind takes new_id (name kinds: a negative
// new_id first becomes the table's empty name, else 0).
void replace_id(database& db, link_target target, int32_t old_id, int32_t new_id);
void replace_continent_id(database& db, int32_t old_id, int32_t new_id);
void replace_nation_id(database& db, int32_t old_id, int32_t new_id);
void replace_city_id(database& db, int32_t old_id, int32_t new_id);
void replace_stadium_id(database& db, int32_t old_id, int32_t new_id);
void replace_club_id(database& db, int32_t old_id, int32_t new_id);
void replace_staff_id(database& db, int32_t old_id, int32_t new_id);
void replace_player_id(database& db, int32_t old_id, int32_t new_id);
void replace_non_player_id(database& db, int32_t old_id, int32_t new_id);
void replace_preferences_id(database& db, int32_t old_id, int32_t new_id);
void replace_first_name_id(database& db, int32_t old_id, int32_t new_id);
void replace_second_name_id(database& db, int32_t old_id, int32_t new_id);
void replace_common_name_id(database& db, int32_t old_id, int32_t new_id);
void replace_weather_id(database& db, int32_t old_id, int32_t new_id);

bool delete_continent(database& db, int32_t id);
bool delete_nation(database& db, int32_t id);
bool delete_city(database& db, int32_t id);
bool delete_stadium(database& db, int32_t id);
bool delete_club(database& db, int32_t id);
bool delete_staff(database& db, int32_t id);
bool delete_first_name(database& db, int32_t id);
bool delete_second_name(database& db, int32_t id);
bool delete_common_name(database& db, int32_t id);
bool delete_official(database& db, int32_t id);
bool delete_weather(database& db, int32_t id);
bool delete_staff_config(database& db, int32_t id);
bool delete_staff_player(database& db, int32_t id);
bool delete_staff_non_player(database& db, int32_t id);
bool delete_staff_preferences(database& db, int32_t id);
bool delete_staff_history(database& db, int32_t id);

// ---- staff jobs and divisions (questions through dialogs()) ----------------

int set_staff_club_job(database& db, qx3_staff* s, int job, qx3_club* club, bool confirm);
int set_staff_classification(database& db, qx3_staff* s, int classification, bool confirm);
int change_club_division(database& db, qx3_club* club, qx3_club_comp* division, bool confirm);
// The job words of a staff member from the club panel's lists and fields.
struct club_panel_view {
  std::vector<int32_t> squad, coaches, directors, scouts, physios;
  int32_t manager = -1, assistant_manager = -1, chairman = -1;
};
std::string club_jobs_text_of(const club_panel_view& panel, int32_t staff_id);
bool remove_staff_from_club(database& db, int32_t club_id, int32_t staff_id);

// ---- names ---------------------------------------------------------------

const char* first_name_of(const database& db, int32_t id);
const char* second_name_of(const database& db, int32_t id);
const char* common_name_of(const database& db, int32_t id);
const char* club_name_of(const database& db, int32_t id);
const char* club_short_name_of(const database& db, int32_t id);
const char* nation_club_name_of(const database& db, int32_t id);
const char* nation_name_of(const database& db, int32_t id);
const char* club_comp_name_of(const database& db, int32_t id);
const char* nation_comp_name_of(const database& db, int32_t id);
const char* staff_comp_name_of(const database& db, int32_t id);
const char* stadium_name_of(const database& db, int32_t id);
const char* colour_name_of(const database& db, int32_t id);
const char* city_name_of(const database& db, int32_t id);
const char* continent_name_of(const database& db, int32_t id);
const char* weather_name_of(const database& db, int32_t id);
qx3_index* index_entry_of(database& db, int32_t table_id);

// Display names written into buf (size bytes); null when the record is
// missing or the buffer too small (then the user-interface error is set).
char* get_staff_name(const database& db, int32_t staff_id, char* buf, size_t size);
char* get_official_name(const database& db, int32_t official_id, char* buf, size_t size);
char* get_staff_config_name(const database& db, int32_t config_id, char* buf, size_t size);

// The user-interface layer's own last error.
void set_gui_last_error(const std::string& text);
const std::string& get_gui_last_error();

// Texts of coded values, null outside their range.
const char* region_name_of(int value);
const char* actual_region_name_of(int value);
const char* formation_name_of(int value);
const char* group_membership_name_of(int value);
const char* state_of_development_name_of(int value);
const char* professional_status_name_of(int value);
const char* language_name_of(int value);
const char* staff_job_name_of(int code);
const char* staff_config_type_name_of(int value);
const char* injury_type_name_of(int value);
const char* playing_squad_name_of(int value);
const char* classification_name_of(int value);
const char* match_day_name_of(int value);  // -1 "Not set", 0 Monday .. 6 Sunday
int injury_type_index(const char* text);
int staff_job_from_list_index(int position);
int staff_job_to_list_index(int code);

// The same functions under the names the record-list code uses.
inline const char* job_name_of(int code) { return staff_job_name_of(code); }
inline const char* weekday_name_of(int value) { return match_day_name_of(value); }
inline const char* staff_config_type_key_of(int value) { return staff_config_type_name_of(value); }
inline const char* injury_key_of(int value) { return injury_type_name_of(value); }
inline int injury_index_of(const char* text) { return injury_type_index(text); }
inline std::string staff_job_text_from_club_panel(const club_panel_view& panel, int32_t staff_id) {
  return club_jobs_text_of(panel, staff_id);
}

// Folding of Windows-1252 texts for searching and sorting.
unsigned char fold_char(unsigned char c);
char* fold_text(char* text);
// Writes the folded form of at most n bytes of src (stopping at its end)
// into the n bytes of dest, zero-filled first.
char* fold_text_copy(char* dest, const char* src, size_t n);

// Whether two record texts (of widths wa and wb) agree over their first n
// characters, case aside.
bool same_text_nocase(const char* a, size_t wa, const char* b, size_t wb, size_t n = SIZE_MAX);

// Bounded text of a fixed-width record field.
template <size_t N> std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}
// Copies text into a fixed-width field, cut to N-1 characters and padded with zeros.
template <size_t N> void set_text(char (&field)[N], const std::string& text) {
  size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), n);
}

} // namespace qxed
