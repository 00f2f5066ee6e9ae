#include <cstring>

#include "container.h"

namespace qxed {

namespace {
const table_catalogue_entry catalogue[table_id_count] = {
    {0, "CLUBS", "club.dat", 2, 2},
    {1, "NATION_CLUBS", "nat_club.dat", 2, 2},
    {2, "COLOURS", "colour.dat", 1, 1},
    {3, "CONTINENTS", "continent.dat", 1, 1},
    {4, "NATIONS", "nation.dat", 2, 2},
    {5, "STADIUMS", "stadium.dat", 1, 1},
    {6, "STAFF", "staff.dat", 1, 2},
    {7, "OFFICIALS", "officials.dat", 1, 1},
    {8, nullptr, nullptr, 0, 0},
    {9, "NON_PLAYERS", "staff.dat", 2, 2},
    {10, "PLAYERS", "staff.dat", 2, 2},
    {11, "STAFF_COMPS", "staff_comp.dat", 2, 2},
    {12, "CLUB_COMPS", "club_comp.dat", 2, 2},
    {13, "FIRST_NAMES", "first_names.dat", 1, 1},
    {14, "SECOND_NAMES", "second_names.dat", 1, 1},
    {15, "COMMON_NAMES", "common_names.dat", 1, 1},
    {16, "NATION_COMPS", "nation_comp.dat", 2, 2},
    {17, "STAFF_HISTORIES", "staff_history.dat", 1, 1},
    {18, "STAFF_COMP_HISTORIES", "staff_comp_history.dat", 1, 1},
    {19, "CLUB_COMP_HISTORIES", "club_comp_history.dat", 1, 1},
    {20, "NATION_COMP_HISTORES", "nation_comp_history.dat", 1, 1},
    {21, "CITIES", "city.dat", 1, 1},
    {22, "STAFF_PREFERENCES", "staff.dat", 1, 1},
};
constexpr int index_entry_count = 22;
constexpr int index_header_bytes = 8;
} // namespace

const table_catalogue_entry& catalogue_entry(int16_t id) {
  static const table_catalogue_entry none{-1, nullptr, nullptr, 0, 0};
  if (id < 0 || id >= table_id_count) return none;
  return catalogue[id];
}

std::string file_name_of(const qx3_index& entry) {
  return std::string(entry.filename, strnlen(entry.filename, sizeof entry.filename));
}

bool check_version_in_range(const char* table_name, int32_t version, int32_t min, int32_t max) {
  if (version >= min && version <= max) return true;
  set_last_error(std::string("check_version_in_range(..): ") + table_name +
                 " database version is incompatible: ver=" + std::to_string(version) +
                 ", min=" + std::to_string(min) + ", max=" + std::to_string(max));
  return false;
}

bool index_container::check_versions() const {
  auto check = [&](int16_t id) {
    const table_catalogue_entry& c = catalogue_entry(id);
    const qx3_index* e = get(id);
    if (!e) {
      set_last_error(std::string("check_versions(): the index has no entry for the ") + c.name +
                     " table (id " + std::to_string(id) + ").");
      return false;
    }
    return check_version_in_range(c.name, e->version, c.min_version, c.max_version);
  };
  for (int16_t id = 0; id <= 21; ++id) {
    if (id == 8) continue;
    if (!check(id)) return false;
  }
  const qx3_index* staff = get(6);
  if (staff->version >= 2 && !check(22)) return false;
  return true;
}

bool index_container::load_data(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    set_last_error(table_name_ + " container::open_file(..): Open file " + path +
                   " failed (File not found or access denied).");
    return false;
  }
  if (std::fseek(file, index_header_bytes, SEEK_SET) != 0) {
    set_last_error(table_name_ + "container::file_seek(..): file seek failed (pos:8.");
    std::fclose(file);
    return false;
  }
  bool ok = read_records(file, index_entry_count);
  std::fclose(file);
  if (!ok) return false;
  return check_versions();
}

std::string index_container::encode_file() const {
  return std::string(index_header_bytes, '\0') + encode_all();
}

bool index_container::save_data(table_files& out, const std::string& name) const {
  if (is_empty()) {
    set_last_error("container::save_data(..): Container is empty, nothing to save.");
    return false;
  }
  out.replace(name, encode_file());
  for (int i = 0; i < size(); ++i) progress_tick();
  clear_last_error();
  return true;
}

} // namespace qxed
