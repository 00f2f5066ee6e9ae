// Names of records and of coded values, and the folding of texts.
#include <strings.h>

#include <cstring>

#include "database.h"

namespace qxed {

namespace {

template <class T, size_t N> const char* name_in(const container<T>& t, int32_t id, char (T::*field)[N]) {
  if (id < 0 || id >= t.size()) return nullptr;
  const T* r = t.get(id);
  return r ? r->*field : nullptr;
}

template <size_t N> const char* list_text(const char* const (&list)[N], int v) {
  return v >= 0 && v < static_cast<int>(N) ? list[v] : nullptr;
}

const char* const regions[25] = {
    "Not set", "Africa", "Asia", "Balkan", "Brazil", "Britain", "Caribbean", "Central America",
    "Eastern Europe", "France", "Germany", "Holland", "Italy", "Japan", "Middle East", "North Africa",
    "North America", "Northern Europe", "Oceania", "Russia", "Scandinavia", "South Africa",
    "South America", "Southern Europe", "Spain"};
const char* const actual_regions[15] = {
    "Not set", "Africa", "Asia", "Caribbean", "Central America", "Central Europe", "Eastern Europe",
    "Middle East", "North Africa", "North America", "Oceania", "Scandinavia", "South America",
    "Southern Europe", "UK and Ireland"};
const char* const languages[61] = {
    "Not set", "Albanian", "Arabic", "Bulgarian", "Chinese", "Croatian", "Czech", "Dutch", "English",
    "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Italian", "Japanese", "Korean",
    "Polish", "Portuguese", "Romanian", "Russian", "Norwegian", "Serbian", "Spanish", "Turkish",
    "Burmese", "Malay", "Persian", "Slovak", "Swedish", "Icelandic", "Danish", "Afrikaans",
    "__Albanian", "Amharic", "Armenian", "Azeri", "Bangla", "Estonian", "Georgian", "Hindi",
    "Javanese", "Khmer", "Kyrgyz", "Lao", "Latvian", "Letburgesch", "Lithuanian", "Macedonian",
    "Malagasy", "Maltese", "Sinhalese", "Slovenian", "Somali", "Swahili", "Tajik", "Tamil", "Thai",
    "Uzbek", "Vietnamese"};
const char* const formations[10] = {"Not set", "5-3-2 Sweeper", "5-3-2", "4-4-2", "4-3-3",
                                    "4-2-4", "3-5-2", "4-1-2-1-2", "4-5-1", "3-4-3"};
const char* const group_memberships[3] = {"Not set", "Non-EU/EEA", "EU or EEA"};
const char* const states_of_development[4] = {"Not set", "Developed", "Developing", "Third world"};
const char* const professional_statuses[4] = {"Not set", "Professional", "Semi-pro", "Amateur"};
const char* const job_list[14] = {"Not set", "Chairman", "Managing Director", "General Manager",
                                  "Director of Football", "Manager", "Assistant Manager", "Coach",
                                  "Scout", "Physio", "Player", "Player/Manager",
                                  "Player/Assistant Manager", "Player/Coach"};
const char* const playing_squads[3] = {"Not set", "Senior squad", "Reserve squad"};
const char* const classifications[4] = {"Not set", "Non-player", "Player", "Non-player & Player"};
const char* const match_days[8] = {"Not set", "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday", "Sunday"};

std::string& gui_last_error() {
  static std::string text;
  return text;
}

// The folding table: one folded code for every code from 32 to 255.
struct fold_table {
  unsigned char to[256];
  fold_table() {
    for (int i = 0; i < 256; ++i) to[i] = static_cast<unsigned char>(i);
    for (int i = 'A'; i <= 'Z'; ++i) to[i] = static_cast<unsigned char>(i - 'A' + 'a');
    auto set = [&](std::initializer_list<int> codes, int v) {
      for (int c : codes) to[c] = static_cast<unsigned char>(v);
    };
    auto range = [&](int a, int b, int v) {
      for (int c = a; c <= b; ++c) to[c] = static_cast<unsigned char>(v);
    };
    set({0x82, 0x84}, ',');
    set({0x83}, 'f');
    set({0x85}, '.');
    set({0x86}, '+');
    set({0x8A, 0x9A}, 's');
    set({0x8B}, '<');
    set({0x8C, 0x9C}, 'a');
    set({0x8D}, 0x0E);
    set({0x8E, 0x9E}, 'z');
    set({0x91, 0x92, 0x95}, '\'');
    set({0x93, 0x94, 0x98}, '"');
    set({0x96, 0x97, 0xF7}, '-');
    set({0x9B}, '>');
    set({0x9F, 0xA5, 0xDD, 0xFD, 0xFF}, 'y');
    set({0xA0}, ' ');
    set({0xA1}, 'i');
    range(0xCC, 0xCF, 'i');
    range(0xEC, 0xEF, 'i');
    set({0xA2, 0xBA, 0xD8, 0xF8}, 'o');
    range(0xD2, 0xD6, 'o');
    range(0xF2, 0xF6, 'o');
    set({0xB5}, 'p');
    range(0xC0, 0xC6, 'a');
    range(0xE0, 0xE6, 'a');
    set({0xC7, 0xE7}, 'c');
    range(0xC8, 0xCB, 'e');
    range(0xE8, 0xEB, 'e');
    set({0xD0, 0xF0}, 'd');
    set({0xD1, 0xF1}, 'n');
    range(0xD9, 0xDC, 'u');
    range(0xF9, 0xFC, 'u');
    set({0xDE}, 't');
    set({0xFE}, 'b');
  }
};
const fold_table folding;

} // namespace

const char* first_name_of(const database& db, int32_t id) { return name_in(db.first_names, id, &qx3_name::name); }
const char* second_name_of(const database& db, int32_t id) { return name_in(db.second_names, id, &qx3_name::name); }
const char* common_name_of(const database& db, int32_t id) { return name_in(db.common_names, id, &qx3_name::name); }
const char* club_name_of(const database& db, int32_t id) { return name_in(db.clubs, id, &qx3_club::name); }
const char* club_short_name_of(const database& db, int32_t id) { return name_in(db.clubs, id, &qx3_club::short_name); }
const char* nation_club_name_of(const database& db, int32_t id) { return name_in(db.nation_clubs, id, &qx3_club::name); }
const char* nation_name_of(const database& db, int32_t id) { return name_in(db.nations, id, &qx3_nation::name); }
const char* club_comp_name_of(const database& db, int32_t id) { return name_in(db.club_comps, id, &qx3_club_comp::name); }
const char* nation_comp_name_of(const database& db, int32_t id) {
  return name_in(db.nation_club_comps, id, &qx3_club_comp::name);
}
const char* staff_comp_name_of(const database& db, int32_t id) { return name_in(db.staff_comps, id, &qx3_staff_comp::name); }
const char* stadium_name_of(const database& db, int32_t id) { return name_in(db.stadiums, id, &qx3_stadium::name); }
const char* colour_name_of(const database& db, int32_t id) { return name_in(db.colours, id, &qx3_colour::name); }
const char* city_name_of(const database& db, int32_t id) { return name_in(db.cities, id, &qx3_city::name); }
const char* continent_name_of(const database& db, int32_t id) { return name_in(db.continents, id, &qx3_continent::name); }
const char* weather_name_of(const database& db, int32_t id) { return name_in(db.weather_configs, id, &qx3_weather::name); }
qx3_index* index_entry_of(database& db, int32_t table_id) { return db.index.get(table_id); }

void set_gui_last_error(const std::string& text) { gui_last_error() = text; }
const std::string& get_gui_last_error() { return gui_last_error(); }

namespace {
// Bounded texts of a name link: the empty text for a missing name.
std::string name_text(const char* field) { return field ? std::string(field, strnlen(field, 51)) : std::string(); }

char* write_person(const char* second, const char* first, char* buf, size_t size, const char* who) {
  std::string s2 = name_text(second), s1 = name_text(first);
  if (second && first && s1.size() + s2.size() + 3 >= size) {
    set_gui_last_error(std::string(who) + "(..): buffersize too small.");
    return nullptr;
  }
  std::string out = s2;
  if (!out.empty()) out += ", ";
  out += s1;
  if (out.size() >= size) out.resize(size - 1);  // only a name without its pair lands here
  std::memset(buf, 0, size);
  std::memcpy(buf, out.data(), out.size());
  return buf;
}
} // namespace

char* get_staff_name(const database& db, int32_t id, char* buf, size_t size) {
  if (!buf || size == 0 || id < 0 || id >= db.staff.size()) return nullptr;
  const qx3_staff* s = db.staff.get(id);
  if (!write_person(second_name_of(db, s->second_name), first_name_of(db, s->first_name), buf, size,
                    "get_staff_name"))
    return nullptr;
  if (buf[0]) return buf;
  std::string common = name_text(common_name_of(db, s->common_name));
  std::strncpy(buf, common.c_str(), size - 1);
  return buf;
}

char* get_official_name(const database& db, int32_t id, char* buf, size_t size) {
  if (!buf || size == 0 || id < 0 || id >= db.officials.size()) return nullptr;
  const qx3_official* o = db.officials.get(id);
  return write_person(second_name_of(db, o->second_name), first_name_of(db, o->first_name), buf, size,
                      "get_official_name");
}

char* get_staff_config_name(const database& db, int32_t id, char* buf, size_t size) {
  if (!buf || size == 0 || !db.staff_configs.valid_index(id)) return nullptr;
  const qx3_staff_config* c = db.staff_configs.at(id);
  std::string first = text_of(c->first_name), second = text_of(c->second_name), common = text_of(c->common_name);
  if (first.size() + second.size() + common.size() + 3 >= size) {
    set_gui_last_error("get_staff_config_name(..): buffersize too small.");
    return nullptr;
  }
  std::string out = common.empty() ? second + ", " + first : common;
  std::memset(buf, 0, size);
  std::memcpy(buf, out.data(), out.size());
  return buf;
}

const char* region_name_of(int v) { return list_text(regions, v); }
const char* actual_region_name_of(int v) { return list_text(actual_regions, v); }
const char* formation_name_of(int v) { return list_text(formations, v); }
const char* group_membership_name_of(int v) { return list_text(group_memberships, v); }
const char* state_of_development_name_of(int v) { return list_text(states_of_development, v); }
const char* professional_status_name_of(int v) { return list_text(professional_statuses, v); }
const char* language_name_of(int v) { return list_text(languages, v); }
const char* staff_job_name_of(int code) {
  if (code < 0 || code > 15) return nullptr;
  return job_list[staff_job_to_list_index(code)];
}
const char* staff_config_type_name_of(int v) { return list_text(staff_config_types, v); }
const char* injury_type_name_of(int v) { return v >= 0 && v < injury_key_count ? injury_keys[v] : nullptr; }
const char* playing_squad_name_of(int v) { return list_text(playing_squads, v); }
const char* classification_name_of(int v) { return list_text(classifications, v); }
const char* match_day_name_of(int v) { return list_text(match_days, v + 1); }

int injury_type_index(const char* text) {
  if (!text) return -1;
  for (int i = 0; i < injury_key_count; ++i)
    if (strcasecmp(text, injury_keys[i]) == 0) return i;
  return -1;
}

int staff_job_from_list_index(int position) {
  if (position < 0) return 0;
  int k = position > 6 ? position + 1 : position;
  if (k > 13) ++k;
  return (position < 16 && k < 16) ? k : 15;
}

int staff_job_to_list_index(int code) {
  if (code < 0) return 0;
  if (code >= 16) return 15;
  int p = code > 6 ? code - 1 : code;
  if (p > 13) --p;
  return p;
}

unsigned char fold_char(unsigned char c) { return c < 32 ? c : folding.to[c]; }

char* fold_text(char* text) {
  for (char* p = text; *p; ++p) *p = static_cast<char>(fold_char(static_cast<unsigned char>(*p)));
  return text;
}

char* fold_text_copy(char* dest, const char* src, size_t n) {
  std::memset(dest, 0, n);
  for (size_t i = 0; i < n && src[i]; ++i) dest[i] = static_cast<char>(fold_char(static_cast<unsigned char>(src[i])));
  return dest;
}

} // namespace qxed
