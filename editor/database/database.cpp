#include "database.h"

#include <algorithm>
#include <cstring>

#include "staff_v1.h"

#include <sys/stat.h>

namespace qxed {

int32_t qx3_comp_count::find_club(int32_t club_id) const {
  auto it = std::find(club_ids.begin(), club_ids.end(), club_id);
  return it == club_ids.end() ? -1 : static_cast<int32_t>(it - club_ids.begin());
}

bool qx3_comp_count::remove_club(int32_t club_id) {
  auto it = std::find(club_ids.begin(), club_ids.end(), club_id);
  if (it == club_ids.end()) return false;
  club_ids.erase(it);
  return true;
}

database::database()
    : required_clubs(required_club_names, required_club_count),
      required_nations(required_nation_names, required_nation_count) {}

void database::clear() {
  index.clear();
  continents.clear();
  nations.clear();
  cities.clear();
  stadiums.clear();
  clubs.clear();
  nation_clubs.clear();
  staff.clear();
  non_players.clear();
  players.clear();
  staff_preferences.clear();
  staff_histories.clear();
  club_comps.clear();
  club_comp_histories.clear();
  nation_club_comps.clear();
  nation_club_comp_histories.clear();
  staff_comps.clear();
  staff_comp_histories.clear();
  officials.clear();
  colours.clear();
  first_names.clear();
  second_names.clear();
  common_names.clear();
  weather_configs.clear();
  staff_configs.clear();
  comp_counts.clear();
  nation_managers.clear();
  loaded = false;
}

void free_database(database& db) { db.clear(); }

void create_default_index(database& db) {
  db.index.clear();
  for (int16_t id = 0; id < table_id_count; ++id) {
    if (id == 8) continue;
    const table_catalogue_entry& c = catalogue_entry(id);
    auto e = std::make_unique<qx3_index>();
    set_text(e->filename, c.default_file);
    e->id = id;
    e->version = c.max_version;
    db.index.add(std::move(e));
  }
}

int32_t count_index_records(const database& db) {
  int32_t n = 0;
  for (const auto& e : db.index) n += e->table_size;
  return n;
}

namespace {

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string base_name_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// x - base when base <= x < base + count, else -1.
int32_t from_shared(int32_t x, int32_t base, int32_t count) {
  return (x >= base && x < base + count) ? x - base : -1;
}

} // namespace

void build_comp_counts(database& db) {
  db.comp_counts.assign(static_cast<size_t>(db.club_comps.size()), qx3_comp_count{});
  for (const auto& c : db.clubs) {
    // A division that names no club competition counts nowhere.
    if (c->division < 0 || c->division >= db.club_comps.size()) continue;
    qx3_comp_count& cc = db.comp_counts[static_cast<size_t>(c->division)];
    ++cc.needed_count;
    ++cc.current_count;
    cc.club_ids.push_back(c->id);
  }
}

void build_nation_managers(database& db) {
  db.nation_managers.assign(static_cast<size_t>(db.nations.size()), -1);
  for (const auto& s : db.staff) {
    // Only senior sides have a place in the list.
    if (s->nation_contracted < 0 || s->nation_contracted >= db.nations.size()) continue;
    if (s->nation_job_for == job_manager) db.nation_managers[static_cast<size_t>(s->nation_contracted)] = s->id;
  }
}

namespace {

// Bytes of one record in its file, at the entry's version.
size_t stored_record_size(int32_t id, int32_t version) {
  switch (id) {
    case 0: case 1: return record_size<qx3_club>;
    case 2: return record_size<qx3_colour>;
    case 3: return record_size<qx3_continent>;
    case 4: return record_size<qx3_nation>;
    case 5: return record_size<qx3_stadium>;
    case 6: return version == 1 ? record_size<qx3_staff_v1> : record_size<qx3_staff>;
    case 7: return record_size<qx3_official>;
    case 9: return record_size<qx3_staff_non_player>;
    case 10: return record_size<qx3_staff_player>;
    case 11: return record_size<qx3_staff_comp>;
    case 12: case 16: return record_size<qx3_club_comp>;
    case 13: case 14: case 15: return record_size<qx3_name>;
    case 17: return record_size<qx3_staff_history>;
    case 18: return record_size<qx3_staff_comp_history>;
    case 19: case 20: return record_size<qx3_club_comp_history>;
    case 21: return record_size<qx3_city>;
    case 22: return record_size<qx3_staff_preferences>;
    default: return 0;
  }
}

struct table_region {
  std::string file;
  int64_t from, to;
  int32_t id;
};

bool overlap(const table_region& a, const table_region& b) {
  return a.file == b.file && a.from < a.to && b.from < b.to && a.from < b.to && b.from < a.to;
}

// After the tables are read: every table lies inside its file and no two
// tables of one file share bytes, so that a save, which writes each table at
// its entry's place, never writes over another table or far past a file's end.
bool check_table_layout(const database& db) {
  const qx3_index* staff = db.index.get(6);
  const bool old_staff = staff && staff->version == 1;
  std::vector<table_region> regions;
  for (const auto& e : db.index) {
    if (e->id < 0 || e->id > 22 || e->id == 8 || (e->id == 22 && old_staff)) continue;
    const table_catalogue_entry& c = catalogue_entry(static_cast<int16_t>(e->id));
    table_region r{file_name_of(*e), e->offset,
                   e->offset + static_cast<int64_t>(e->table_size) *
                                   static_cast<int64_t>(stored_record_size(e->id, e->version)),
                   e->id};
    struct stat st {};
    if (stat(path_in_folder(db.folder, r.file).c_str(), &st) == 0 && r.to > st.st_size) {
      set_last_error(std::string("load_database(): the index places the ") + c.name + " table at bytes " +
                     std::to_string(r.from) + " to " + std::to_string(r.to) + " of " + r.file +
                     ", which holds " + std::to_string(static_cast<int64_t>(st.st_size)) + " bytes.");
      return false;
    }
    for (const table_region& other : regions) {
      if (!overlap(r, other)) continue;
      set_last_error(std::string("load_database(): the index places the ") +
                     catalogue_entry(static_cast<int16_t>(other.id)).name + " and " + c.name +
                     " tables over the same bytes of " + r.file + ".");
      return false;
    }
    regions.push_back(r);
  }
  return true;
}

void default_name_links(database& db) {
  for (const auto& s : db.staff) {
    if (s->first_name < 0) s->first_name = 0;
    if (s->second_name < 0) s->second_name = 0;
    if (s->common_name < 0) s->common_name = 0;
  }
  for (const auto& o : db.officials) {
    if (o->first_name < 0) o->first_name = 0;
    if (o->second_name < 0) o->second_name = 0;
  }
}

template <class T> bool load_table(container<T>& t, const database& db, const char* text) {
  if (text) set_progress_text(text);
  return t.load_data(db.index, db.folder);
}

bool load_tables(database& db, const std::string& path) {
  if (!db.index.load_data(path)) return false;
  progress_count = 0;
  start_progress("Loading database..", 0, count_index_records(db), 0, 1);
  if (!load_table(db.continents, db, "Loading continent data...")) return false;
  if (!load_table(db.nations, db, "Loading nation data...")) return false;
  if (!load_table(db.cities, db, "Loading citiy data...")) return false;
  if (!load_table(db.stadiums, db, "Loading stadium data...")) return false;
  if (!load_table(db.clubs, db, "Loading club data...")) return false;
  if (!load_table(db.nation_clubs, db, "Loading nation club data...")) return false;
  set_progress_text("Loading staff data...");
  qx3_index* staff_entry = db.index.get(6);
  if (staff_entry->version == 1) {
    container<qx3_staff_v1> old_staff("staff_v1", 6);
    if (!old_staff.load_data(db.index, db.folder)) return false;
    set_progress_text("Converting old staff (v1) to new version (v2)...");
    if (!db_convert_staff_v1_to_v2(old_staff, db.staff, db.staff_preferences)) return false;
    set_progress_text("Loading database..");
  } else {
    if (!load_table(db.staff, db, nullptr)) return false;
    if (!load_table(db.staff_preferences, db, nullptr)) return false;
  }
  staff_entry->version = 2;
  if (!load_table(db.non_players, db, "Loading non player data...")) return false;
  if (!load_table(db.players, db, "Loading player data...")) return false;
  if (!load_table(db.staff_histories, db, "Loading staff history data...")) return false;
  if (!load_table(db.club_comps, db, "Loading club competition data...")) return false;
  if (!load_table(db.club_comp_histories, db, "Loading club competition history data...")) return false;
  if (!load_table(db.nation_club_comps, db, "Loading nation club competition data...")) return false;
  if (!load_table(db.nation_club_comp_histories, db, "Loading nation club competition history data..."))
    return false;
  if (!load_table(db.staff_comps, db, "Loading staff competitions...")) return false;
  if (!load_table(db.staff_comp_histories, db, "Loading staff competition history data...")) return false;
  if (!load_table(db.officials, db, "Loading officials data...")) return false;
  if (!load_table(db.colours, db, "Loading colour data...")) return false;
  if (!load_table(db.first_names, db, "Loading first name data...")) return false;
  if (!load_table(db.second_names, db, "Loading second name data...")) return false;
  if (!load_table(db.common_names, db, "Loading common name data...")) return false;
  set_progress_text("Loading weather configurations...");
  if (!db.weather_configs.load_data(path_in_folder(db.folder, "weather.cfg"))) return false;
  set_progress_text("Loading staff configurations...");
  if (!db.staff_configs.load_data(path_in_folder(db.folder, "player_setup.cfg"))) return false;
  if (!check_table_layout(db)) return false;
  set_progress_text("Performing necessary conversions...");
  db_convert_nation_ids_from_file(db);
  build_comp_counts(db);
  build_nation_managers(db);
  default_name_links(db);
  return true;
}

} // namespace

bool load_database(database& db, const std::string& index_path) {
  if (db.loaded) {
    set_progress_text("Freeing up memory...");
  }
  free_database(db);
  db.folder = folder_of(index_path);
  if (!load_tables(db, index_path)) {
    std::string why = get_last_error();
    free_database(db);
    set_last_error(why);
    return false;
  }
  db.loaded = true;
  return true;
}

void db_convert_nation_ids_from_file(database& db) {
  const int32_t A = db.clubs.size(), M = db.nation_clubs.size();
  const int32_t B = db.club_comps.size(), K = db.nation_club_comps.size();
  for (int i = 0; i < M; ++i) {
    qx3_club* side = db.nation_clubs.at(i);
    side->id = i;
    for (int32_t& r : side->rival_club) r = from_shared(r, A, M);
  }
  for (int i = 0; i < K; ++i) db.nation_club_comps.at(i)->id = i;
  for (int i = 0; i < db.nation_club_comp_histories.size(); ++i) {
    qx3_club_comp_history* h = db.nation_club_comp_histories.at(i);
    h->id = i;
    h->competition = from_shared(h->competition, B, K);
    for (int32_t* x : {&h->winners, &h->runners_up, &h->third_place, &h->hosts}) *x = from_shared(*x, A, M);
  }
  for (const auto& s : db.staff) s->nation_contracted = from_shared(s->nation_contracted, A, M);
}

void db_convert_nation_ids_to_file(database& db) {
  const int32_t A = db.clubs.size(), B = db.club_comps.size(), H = db.club_comp_histories.size();
  for (int i = 0; i < db.nation_clubs.size(); ++i) {
    qx3_club* side = db.nation_clubs.at(i);
    side->id = A + i;
    for (int32_t& r : side->rival_club)
      if (r >= 0) r += A;
  }
  for (int i = 0; i < db.nation_club_comps.size(); ++i) db.nation_club_comps.at(i)->id = B + i;
  for (int i = 0; i < db.nation_club_comp_histories.size(); ++i) {
    qx3_club_comp_history* h = db.nation_club_comp_histories.at(i);
    h->id = H + i;
    if (h->competition >= 0) h->competition += B;
    for (int32_t* x : {&h->winners, &h->runners_up, &h->third_place})
      if (*x >= 0) *x += A;
    h->hosts = h->hosts < 0 ? 0 : h->hosts + A;
  }
  for (const auto& s : db.staff)
    if (s->nation_contracted >= 0) s->nation_contracted += A;
}

bool db_create_nation_clubs_from_nations(database& db) {
  db.nation_clubs.clear();
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& n : db.nations) {
      qx3_club* side = create_nation_club(db);
      if (!side) {
        set_last_error("db_create_nation_clubs_from_nations(): creating new nation club failed - lack of memory?");
        return false;
      }
      std::strncpy(side->name, n->name, sizeof side->name);
      side->name[sizeof side->name - 1] = '\0';
      std::strncpy(side->short_name, n->short_name, sizeof side->short_name);
      side->short_name[sizeof side->short_name - 1] = '\0';
      side->nation = n->id;
      side->stadium = n->national_stadium;
      side->foreground_colour_1 = n->foreground_colour_1;
      side->background_colour_1 = n->background_colour_1;
      side->foreground_colour_2 = n->foreground_colour_2;
      side->background_colour_2 = n->background_colour_2;
      side->foreground_colour_3 = n->foreground_colour_3;
      side->background_colour_3 = n->background_colour_3;
      for (int r = 0; r < 3; ++r) side->rival_club[r] = n->rival_nation[r];
      side->reputation = pass == 0 ? n->reputation : static_cast<int16_t>(n->reputation / 500 * 150);
      side->entry_kind = 255;
    }
  }
  return true;
}

bool db_renumber_nation_sides(database& db) {
  const int32_t M = db.nation_clubs.size(), N = db.nations.size();
  // Sides never built: links already follow the nations (senior side of
  // nation j at j, its second side at N + j).
  if (M == 0) return db_create_nation_clubs_from_nations(db);
  // Where each side stands once the sides are rebuilt from the nations: its
  // nation's position, after the senior sides when it is a second side.
  std::vector<int32_t> moved(static_cast<size_t>(M), -1);
  for (int32_t p = 0; p < M; ++p) {
    int32_t nation = db.nation_clubs.at(p)->nation;
    if (nation < 0 || nation >= N) continue;
    bool second = p >= M / 2 && M >= 2;
    moved[static_cast<size_t>(p)] = second ? N + nation : nation;
  }
  auto remap = [&](int32_t& x) {
    if (x >= 0) x = x < M ? moved[static_cast<size_t>(x)] : -1;
  };
  for (const auto& s : db.staff) {
    if (s->nation_contracted < 0) continue;
    remap(s->nation_contracted);
    if (s->nation_contracted < 0) s->nation_job_for = job_not_set;  // his side is gone
  }
  for (const auto& h : db.nation_club_comp_histories)
    for (int32_t* x : {&h->winners, &h->runners_up, &h->third_place, &h->hosts}) remap(*x);
  return db_create_nation_clubs_from_nations(db);
}

bool update_indexes(database& db) {
  struct row {
    int16_t id;
    int32_t count;
  };
  const row rows[] = {
      {3, db.continents.size()},      {4, db.nations.size()},
      {21, db.cities.size()},         {5, db.stadiums.size()},
      {0, db.clubs.size()},           {1, db.nation_clubs.size()},
      {6, db.staff.size()},           {9, db.non_players.size()},
      {10, db.players.size()},        {22, db.staff_preferences.size()},
      {17, db.staff_histories.size()}, {12, db.club_comps.size()},
      {19, db.club_comp_histories.size()}, {16, db.nation_club_comps.size()},
      {20, db.nation_club_comp_histories.size()}, {11, db.staff_comps.size()},
      {18, db.staff_comp_histories.size()}, {7, db.officials.size()},
      {2, db.colours.size()},         {13, db.first_names.size()},
      {14, db.second_names.size()},   {15, db.common_names.size()},
  };
  while (db.index.remove(8)) {
  }
  int32_t next_offset = 0;
  std::vector<table_region> placed;
  for (const row& r : rows) {
    qx3_index* e = db.index.get(r.id);
    if (!e && r.id == 22) {
      auto fresh = std::make_unique<qx3_index>();
      set_text(fresh->filename, "staff.dat");
      fresh->id = 22;
      fresh->version = 1;
      e = db.index.add(std::move(fresh));
      if (!e) return false;
    }
    if (!e) {
      set_last_error("update_indexes(): the index has no entry for the " +
                     std::string(catalogue_entry(r.id).name) + " table (id " + std::to_string(r.id) + ").");
      return false;
    }
    if (e->filename[0] == '\0') set_text(e->filename, catalogue_entry(r.id).default_file);
    e->table_size = r.count;
    switch (r.id) {
      case 3: case 4: case 21: case 5: case 0: case 1:
        break;  // keep the offset read
      case 6:
        e->offset = 0;
        next_offset = r.count * static_cast<int32_t>(record_size<qx3_staff>);
        break;
      case 9:
        e->offset = next_offset;
        next_offset += r.count * static_cast<int32_t>(record_size<qx3_staff_non_player>);
        break;
      case 10:
        e->offset = next_offset;
        next_offset += r.count * static_cast<int32_t>(record_size<qx3_staff_player>);
        break;
      case 22:
        e->offset = next_offset;
        break;
      default:
        e->offset = 0;
    }
    // A table whose place would share bytes with a table placed before it
    // in the same file goes behind everything placed in that file.
    const int64_t bytes = static_cast<int64_t>(r.count) * static_cast<int64_t>(stored_record_size(r.id, 2));
    table_region region{file_name_of(*e), e->offset, e->offset + bytes, r.id};
    int64_t end = 0;
    bool clash = false;
    for (const table_region& p : placed) {
      if (p.file != region.file) continue;
      end = std::max(end, p.to);
      clash = clash || overlap(region, p);
    }
    if (clash) {
      if (end + bytes > INT32_MAX) {
        set_last_error("update_indexes(): the " + std::string(catalogue_entry(r.id).name) +
                       " table does not fit into " + region.file + ".");
        return false;
      }
      e->offset = static_cast<int32_t>(end);
      region.from = end;
      region.to = end + bytes;
    }
    placed.push_back(region);
    if (r.id == 6 || r.id == 9 || r.id == 10) next_offset = static_cast<int32_t>(region.to);
  }
  return true;
}

namespace {

template <class T> bool save_table(container<T>& t, database& db, table_files& out, const char* text) {
  set_progress_text(text);
  return t.save_data(db.index, out);
}

bool save_tables(database& db, table_files& out, const std::string& index_name) {
  if (!db.index.save_data(out, index_name)) return false;
  if (!save_table(db.continents, db, out, "Saving continent data...")) return false;
  if (!save_table(db.nations, db, out, "Saving nation data...")) return false;
  if (!save_table(db.cities, db, out, "Saving city data...")) return false;
  if (!save_table(db.stadiums, db, out, "Saving stadium data...")) return false;
  if (!save_table(db.clubs, db, out, "Saving club data...")) return false;
  if (!save_table(db.nation_clubs, db, out, "Saving nation club data...")) return false;
  if (!save_table(db.staff, db, out, "Saving staff data...")) return false;
  if (!save_table(db.non_players, db, out, "Saving non player data...")) return false;
  if (!save_table(db.players, db, out, "Saving player data...")) return false;
  if (!save_table(db.staff_preferences, db, out, "Saving staff preferences data...")) return false;
  if (!save_table(db.staff_histories, db, out, "Saving staff history data...")) return false;
  if (!save_table(db.club_comps, db, out, "Saving club competition data...")) return false;
  if (!save_table(db.club_comp_histories, db, out, "Saving club competition history data...")) return false;
  if (!save_table(db.nation_club_comps, db, out, "Saving nation club competition data...")) return false;
  if (!save_table(db.nation_club_comp_histories, db, out, "Saving nation club competition history data..."))
    return false;
  if (!save_table(db.staff_comps, db, out, "Saving staff competitions...")) return false;
  if (!save_table(db.staff_comp_histories, db, out, "Saving staff competition history data...")) return false;
  if (!save_table(db.officials, db, out, "Saving officials data...")) return false;
  if (!save_table(db.colours, db, out, "Saving colour data...")) return false;
  if (!save_table(db.first_names, db, out, "Saving first name data...")) return false;
  if (!save_table(db.second_names, db, out, "Saving second name data...")) return false;
  if (!save_table(db.common_names, db, out, "Saving common name data...")) return false;
  set_progress_text("Saving weather configurations...");
  if (!db.weather_configs.save_data(out)) return false;
  set_progress_text("Saving staff configurations...");
  if (!db.staff_configs.save_data(out)) return false;
  return out.commit();
}

} // namespace

bool save_database(database& db, const std::string& index_path) {
  if (!update_indexes(db)) return false;
  progress_count = 0;
  start_progress("Saving database..", 0, count_index_records(db), 0, 1);
  set_progress_text("Creating nation club data (from nations)...");
  if (!db_renumber_nation_sides(db)) return false;
  db.index.get(1)->table_size = db.nation_clubs.size();
  set_progress_text("Performing necessary conversions...");
  db_convert_nation_ids_to_file(db);
  std::string folder = folder_of(index_path);
  table_files out(folder);
  bool ok = save_tables(db, out, base_name_of(index_path));
  std::string why = ok ? std::string() : get_last_error();
  db_convert_nation_ids_from_file(db);
  if (!ok) {
    set_last_error(why);
    return false;
  }
  db.folder = folder;
  clear_last_error();
  return true;
}

bool check_comp_counts(const database& db, std::string& message) {
  for (size_t i = 0; i < db.comp_counts.size(); ++i) {
    const qx3_comp_count& cc = db.comp_counts[i];
    if (cc.current_count == cc.needed_count) continue;
    const qx3_club_comp* comp = db.club_comps.at(static_cast<int>(i));
    std::string name = comp ? text_of(comp->name) : std::string();
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.find("A LOWER DIVISION") != std::string::npos ||
        upper.find("A PREMIER DIVISION") != std::string::npos)
      continue;
    if (upper.find("LOWER DIVISION") != std::string::npos)
      message = name + " only has " + std::to_string(cc.current_count) + " teams, but needs at least " +
                std::to_string(cc.needed_count) + ".\nPlease update this competition before saving.";
    else
      message = name + " does not have enough teams in it (" + std::to_string(cc.current_count) + "/" +
                std::to_string(cc.needed_count) + ").\nPlease update this competition before saving.";
    return false;
  }
  return true;
}

} // namespace qxed
