#include "world_writer.h"

#include <cstdio>
#include <filesystem>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace world {
namespace {

using namespace qxed;

int8_t b(int v) { return static_cast<int8_t>(v); }
int16_t s16(int v) { return static_cast<int16_t>(v); }

qx_date to_date(const date& d) {
  qx_date q;
  if (d.year) q.set(static_cast<int16_t>(d.day), static_cast<uint8_t>(d.month), static_cast<uint16_t>(d.year));
  return q;
}

// Plan name ids count from 1: record 0 of every name table is the empty name.
int32_t name_link(int id) { return id < 0 ? 0 : id + 1; }

template <class T> T* append_new(container<T>& table) {
  auto r = std::make_unique<T>();
  r->id = table.next_free_id();
  return table.add(std::move(r));
}

void set_six(int32_t* f1, int32_t* b1, int32_t* f2, int32_t* b2, int32_t* f3, int32_t* b3, const int* six) {
  *f1 = six[0];
  *b1 = six[1];
  *f2 = six[2];
  *b2 = six[3];
  *f3 = six[4];
  *b3 = six[5];
}

void set_season(qx3_season& s, const weather_season& w) {
  s.season_start_day = s16(w.start_day);
  int8_t* v[17] = {&s.wind_calm, &s.wind_breezy, &s.wind_gusty, &s.wind_strong, &s.wind_gale,
                   &s.precipitation_dry, &s.precipitation_wet, &s.precipitation_drizzle,
                   &s.precipitation_shower, &s.precipitation_down_pour, &s.temperature_freezing,
                   &s.temperature_cold, &s.temperature_mild, &s.temperature_fine, &s.temperature_warm,
                   &s.temperature_hot, &s.temperature_very_hot};
  for (int k = 0; k < 17; ++k) *v[k] = b(w.values[k]);
}

void copy_list(int32_t* slots, size_t n, const std::vector<int>& ids) {
  for (size_t k = 0; k < n && k < ids.size(); ++k) slots[k] = ids[k];
}

bool fail(std::string& error, const char* what) {
  error = std::string("cannot make a record of ") + what + ": " + get_last_error();
  return false;
}

bool names(container<qx3_name>& table, const std::vector<name_rec>& list, std::string& error) {
  qx3_name* empty = create_name(table);
  if (!empty) return fail(error, "an empty name");
  empty->nation = 0;
  empty->count = 1;
  for (const auto& n : list) {
    qx3_name* r = create_name(table);
    if (!r) return fail(error, "a name");
    set_text(r->name, n.name);
    r->nation = n.nation;
    r->count = b(n.count);
  }
  return true;
}

void placing(qx3_placing& pl, const database& db, int staff) {
  if (staff < 0) {
    pl.first_name = pl.second_name = pl.staff = pl.reserved = -1;
    return;
  }
  const qx3_staff* s = db.staff.at(staff);
  pl.first_name = s ? s->first_name : -1;
  pl.second_name = s ? s->second_name : -1;
  pl.staff = staff;
  pl.reserved = 0;
}

}  // namespace

bool fill_database(const plan& p, database& db, std::string& error) {
  create_default_index(db);
  for (const auto& c : p.colours) {
    qx3_colour* r = create_colour(db);
    if (!r) return fail(error, "a colour");
    set_text(r->name, c.name);
    r->red_intensity = static_cast<uint8_t>(c.red);
    r->green_intensity = static_cast<uint8_t>(c.green);
    r->blue_intensity = static_cast<uint8_t>(c.blue);
  }
  for (const auto& c : p.continents) {
    qx3_continent* r = create_continent(db);
    if (!r) return fail(error, "a continent");
    set_text(r->name, c.name);
    set_text(r->three_letter_name, c.three_letter);
    set_text(r->name_continentality, c.adjective);
    set_text(r->federation_name, c.federation);
    set_text(r->federation_short_name, c.federation_short);
    r->regional_strength = c.strength;
  }
  for (const auto& w : p.weather) {
    qx3_weather* r = create_weather(db);
    if (!r) return fail(error, "a weather region");
    set_text(r->name, w.name);
    set_season(r->spring, w.seasons[0]);
    set_season(r->summer, w.seasons[1]);
    set_season(r->autumn, w.seasons[2]);
    set_season(r->winter, w.seasons[3]);
  }
  for (const auto& n : p.nations) {
    qx3_nation* r = create_nation(db);
    if (!r) return fail(error, "a nation");
    set_text(r->name, n.name);
    set_text(r->short_name, n.short_name);
    set_text(r->three_letter_name, n.three_letter);
    set_text(r->nationality_name, n.nationality);
    r->continent = n.continent;
    r->region = b(n.region);
    r->actual_region = b(n.actual_region);
    r->first_language = b(n.language);
    r->capital_city = n.capital_city;
    r->state_of_development = b(n.development);
    r->group_membership = b(n.group_membership);
    r->national_stadium = n.national_stadium;
    r->game_importance = b(n.game_importance);
    r->league_standard = b(n.league_standard);
    r->number_clubs = s16(std::min(n.number_clubs, 32767));
    r->number_staff = std::min(n.number_staff, 32767);
    r->season_update_day = s16(n.season_update_day);
    r->reputation = s16(n.reputation);
    set_six(&r->foreground_colour_1, &r->background_colour_1, &r->foreground_colour_2, &r->background_colour_2,
            &r->foreground_colour_3, &r->background_colour_3, n.colours);
    double* fifa[7] = {&r->fifa_coefficient_97, &r->fifa_coefficient_91, &r->fifa_coefficient_92,
                       &r->fifa_coefficient_93, &r->fifa_coefficient_94, &r->fifa_coefficient_95,
                       &r->fifa_coefficient_96};
    for (int k = 0; k < 7; ++k) *fifa[k] = n.fifa[k];
    double* uefa[6] = {&r->uefa_coefficient_91, &r->uefa_coefficient_92, &r->uefa_coefficient_93,
                       &r->uefa_coefficient_94, &r->uefa_coefficient_95, &r->uefa_coefficient_96};
    for (int k = 0; k < 6; ++k) *uefa[k] = n.uefa[k];
    for (int k = 0; k < 3; ++k) r->rival_nation[k] = n.rivals[k];
  }
  for (const auto& c : p.cities) {
    qx3_city* r = create_city(db);
    if (!r) return fail(error, "a city");
    set_text(r->name, c.name);
    r->nation = c.nation;
    r->latitude = c.latitude;
    r->longtitude = c.longitude;
    r->attraction = b(c.attraction);
    r->weather = c.weather;
  }
  for (const auto& s : p.stadiums) {
    qx3_stadium* r = create_stadium(db);
    if (!r) return fail(error, "a stadium");
    set_text(r->name, s.name);
    r->city = s.city;
    r->capacity = s.capacity;
    r->seating_capacity = s.seating;
    r->expansion_capacity = s.expansion;
    r->nearby_stadium = s.nearby;
    r->covered = s.covered ? 255 : 0;
    r->under_soil_heating = s.heating ? 255 : 0;
  }
  for (int pass = 0; pass < 2; ++pass) {
    auto& table = pass ? db.nation_club_comps : db.club_comps;
    for (const auto& c : pass ? p.nation_comps : p.club_comps) {
      qx3_club_comp* r = append_new(table);
      if (!r) return fail(error, "a competition");
      set_text(r->name, c.name);
      set_text(r->short_name, c.short_name);
      set_text(r->three_letter_name, c.three_letter);
      r->scope = b(c.scope);
      r->selected = b(c.selected);
      r->continent = c.continent;
      r->nation = c.nation;
      r->foreground_colour = c.foreground;
      r->background_colour = c.background;
      r->reputation = s16(c.reputation);
    }
  }
  for (const auto& a : p.awards) {
    qx3_staff_comp* r = append_new(db.staff_comps);
    if (!r) return fail(error, "an award");
    set_text(r->name, a.name);
    set_text(r->short_name, a.short_name);
    r->continent = a.continent;
    r->nation = a.nation;
    r->foreground_colour = a.foreground;
    r->background_colour = a.background;
    r->reputation = s16(a.reputation);
  }
  if (!names(db.first_names, p.first_names, error) || !names(db.second_names, p.second_names, error) ||
      !names(db.common_names, p.common_names, error))
    return false;
  for (const auto& c : p.clubs) {
    qx3_club* r = create_club(db);
    if (!r) return fail(error, "a club");
    set_text(r->name, c.name);
    set_text(r->short_name, c.short_name);
    r->nation = c.nation;
    r->division = c.division;
    r->last_division = c.last_division;
    r->last_position = b(c.last_position);
    r->reserve_division = c.reserve_division;
    r->professional_status = b(c.professional_status);
    r->cash = c.cash;
    r->stadium = c.stadium;
    r->own_stadium = c.own_stadium ? 255 : 0;
    r->home_match_day = b(c.home_match_day);
    r->attendance = c.attendance;
    r->minimum_attendance = c.minimum_attendance;
    r->maximum_attendance = c.maximum_attendance;
    r->training = b(c.training);
    r->reputation = s16(c.reputation);
    r->plc = c.plc ? 255 : 0;
    set_six(&r->foreground_colour_1, &r->background_colour_1, &r->foreground_colour_2, &r->background_colour_2,
            &r->foreground_colour_3, &r->background_colour_3, c.colours);
    for (int k = 0; k < 3; ++k) r->rival_club[k] = c.rivals[k];
    r->chairman = c.chairman;
    r->manager = c.manager;
    r->assistant_manager = c.assistant_manager;
    copy_list(r->squad, 50, c.squad);
    copy_list(r->coaches, 5, c.coaches);
    copy_list(r->scouts, 7, c.scouts);
    copy_list(r->physios, 3, c.physios);
  }
  for (const auto& s : p.staff) {
    qx3_staff* r = create_staff(db);
    if (!r) return fail(error, "a staff member");
    r->first_name = name_link(s.first_name);
    r->second_name = name_link(s.second_name);
    r->common_name = name_link(s.common_name);
    r->date_of_birth = to_date(s.born);
    r->year_of_birth = s16(s.born.year);
    r->nation = s.nation;
    r->second_nation = s.second_nation;
    r->int_apps = static_cast<uint8_t>(s.int_apps);
    r->int_goals = static_cast<uint8_t>(s.int_goals);
    r->nation_contracted = s.nation_contracted;
    r->nation_job_for = b(s.nation_job);
    r->nation_date_joined = to_date(s.nation_joined);
    r->nation_contract_expires = to_date(s.nation_expires);
    r->club_contracted = s.club;
    r->club_job_for = b(s.club_job);
    r->club_date_joined = to_date(s.club_joined);
    r->club_contract_expires = to_date(s.club_expires);
    r->club_estimated_wage = s.wage;
    r->club_estimated_value = s.value;
    int8_t* mental[8] = {&r->adaptability, &r->ambition, &r->determination, &r->loyalty,
                         &r->pressure, &r->professionalism, &r->sportsmanship, &r->temperament};
    for (int k = 0; k < 8; ++k) *mental[k] = b(s.mental[k]);
    r->classification = b(s.classification);
    if (s.has_player) {
      qx3_staff_player* pl = create_staff_player(db);
      if (!pl) return fail(error, "a player");
      r->player_id = pl->id;
      const auto& x = s.player;
      pl->squad_number = b(x.squad_number);
      pl->current_ability = s16(x.current_ability);
      pl->potential_ability = s16(x.potential_ability);
      pl->home_reputation = s16(x.home_reputation);
      pl->current_reputation = s16(x.current_reputation);
      pl->world_reputation = s16(x.world_reputation);
      for (int k = 0; k < 8; ++k) pl->positions[k] = b(x.positions[k]);
      for (int k = 0; k < 4; ++k) pl->sides[k] = b(x.sides[k]);
      for (int k = 0; k < 42; ++k) pl->attributes[k] = b(x.attributes[k]);
      pl->morale = b(x.morale);
    }
    if (s.has_non_player) {
      qx3_staff_non_player* np = create_staff_non_player(db);
      if (!np) return fail(error, "a non-player");
      r->non_player_id = np->id;
      const auto& x = s.non_player;
      np->current_ability = s16(x.current_ability);
      np->potential_ability = s16(x.potential_ability);
      np->home_reputation = s16(x.home_reputation);
      np->current_reputation = s16(x.current_reputation);
      np->world_reputation = s16(x.world_reputation);
      for (int k = 0; k < 21; ++k) np->attributes[k] = b(x.attributes[k]);
      np->preferred_formation = b(x.preferred_formation);
    }
  }
  for (const auto& h : p.staff_history) {
    qx3_staff_history* r = append_new(db.staff_histories);
    if (!r) return fail(error, "a staff history entry");
    r->staff = h.staff;
    r->season = s16(h.season);
    r->club = h.club;
    r->loan = h.loan ? b(-1) : 0;
    r->apps = static_cast<uint8_t>(h.apps);
    r->goals = static_cast<uint8_t>(h.goals);
  }
  for (int pass = 0; pass < 2; ++pass) {
    auto& table = pass ? db.nation_club_comp_histories : db.club_comp_histories;
    for (const auto& h : pass ? p.nation_history : p.club_history) {
      qx3_club_comp_history* r = append_new(table);
      if (!r) return fail(error, "a roll-of-honour entry");
      r->competition = h.competition;
      r->year = s16(h.year);
      r->winners = h.winners;
      r->runners_up = h.runners_up;
      r->third_place = h.third_place;
      r->hosts = h.hosts;
    }
  }
  for (const auto& h : p.award_history) {
    qx3_staff_comp_history* r = append_new(db.staff_comp_histories);
    if (!r) return fail(error, "an award history entry");
    r->staff_comp = h.award;
    r->season = s16(h.season);
    placing(r->winners, db, h.staff[0]);
    placing(r->runners_up, db, h.staff[1]);
    placing(r->third_place, db, h.staff[2]);
  }
  for (const auto& o : p.officials) {
    qx3_official* r = create_official(db);
    if (!r) return fail(error, "an official");
    r->first_name = name_link(o.first_name);
    r->second_name = name_link(o.second_name);
    r->date_of_birth = to_date(o.born);
    r->year_of_birth = s16(o.born.year);
    r->nation = o.nation;
    r->city = o.city;
    r->current_ability = s16(o.current_ability);
    r->potential_ability = s16(o.potential_ability);
    r->reputation = s16(o.reputation);
    int8_t* ratings[7] = {&r->allowing_flow, &r->discipline, &r->important_matches, &r->pressure,
                          &r->refereeing, &r->running_line, &r->timekeeping};
    for (int k = 0; k < 7; ++k) *ratings[k] = b(o.ratings[k]);
  }
  build_comp_counts(db);
  build_nation_managers(db);
  return true;
}

namespace {

// Little-endian pieces of the names file.
void put32(std::string& out, int32_t v) {
  for (int k = 0; k < 4; ++k) out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}
template <size_t N> void put_text(std::string& out, const char (&field)[N], size_t width) {
  std::string t = text_of(field);
  if (t.size() > width - 1) t.resize(width - 1);
  t.resize(width, '\0');
  out += t;
}
void put_gender(std::string& out, int8_t g) { out += static_cast<char>(g); }

template <class T> void put_name_entry(std::string& out, const T& r) {
  put_text(out, r.name, 51);
  put_gender(out, r.name_gender);
  put_text(out, r.short_name, 26);
  put_gender(out, r.short_name_gender);
}

void put_comp_entry(std::string& out, const qx3_club_comp& c) {
  put_name_entry(out, c);
  put_text(out, c.three_letter_name, 4);
}

}  // namespace

namespace {

// What a names file holds in place of a record's English names; null keeps
// them English.
struct name_source {
  const translation* t = nullptr;
  // A found name, or the English one.
  const translation::names* find(const std::map<std::string, translation::names>& m, const std::string& e) const {
    auto it = m.find(e);
    return it == m.end() ? nullptr : &it->second;
  }
  std::string words(const std::string& e) const { return t ? translate_words(*t, e) : e; }
};

template <class T> void put_translated(std::string& out, const T& r, const std::string& name, const std::string& short_name) {
  auto put = [&](const std::string& text, size_t width) {
    std::string v = text.substr(0, width - 1);
    v.resize(width, '\0');
    out += v;
  };
  put(name, 51);
  put_gender(out, r.name_gender);
  put(short_name.empty() ? name.substr(0, 25) : short_name, 26);
  put_gender(out, r.short_name_gender);
}

bool write_names(const database& db, const name_source& ns, const std::string& path, std::string& error) {
  int32_t clubs = db.clubs.size() + db.nation_clubs.size();
  std::string out;
  for (int32_t count : {clubs, db.continents.size(), db.nation_club_comps.size(), db.nations.size(),
                        db.cities.size(), db.club_comps.size(), db.stadiums.size(), db.staff_comps.size()})
    put32(out, count);
  auto club_entry = [&](const qx3_club& c) {
    if (!ns.t) return put_name_entry(out, c);
    std::string name = text_of(c.name);
    const translation::names* n = ns.find(ns.t->clubs, name);
    if (!n) n = ns.find(ns.t->nations, name);  // a national side
    if (!n) return put_name_entry(out, c);
    put_translated(out, c, n->name, n->short_name);
  };
  for (const auto& c : db.clubs) club_entry(*c);
  for (const auto& c : db.nation_clubs) club_entry(*c);
  for (const auto& c : db.continents) {
    const translation::names* n = ns.t ? ns.find(ns.t->continents, text_of(c->name)) : nullptr;
    if (n) {
      std::string v = n->name.substr(0, 25);
      v.resize(26, '\0');
      out += v;
    } else {
      put_text(out, c->name, 26);
    }
    put_gender(out, c->name_gender);
    put_text(out, c->three_letter_name, 4);
    if (n && !n->short_name.empty()) {
      std::string v = n->short_name.substr(0, 25);
      v.resize(26, '\0');
      out += v;
    } else {
      put_text(out, c->name_continentality, 26);
    }
    put_text(out, c->federation_name, 101);
    put_gender(out, c->federation_name_gender);
    put_text(out, c->federation_short_name, 26);
    put_gender(out, c->federation_short_name_gender);
  }
  auto comp_entry = [&](const qx3_club_comp& c) {
    if (!ns.t) {
      put_comp_entry(out, c);
      return;
    }
    put_translated(out, c, ns.words(text_of(c.name)), ns.words(text_of(c.short_name)));
    put_text(out, c.three_letter_name, 4);
  };
  for (const auto& c : db.nation_club_comps) comp_entry(*c);
  for (const auto& n : db.nations) {
    const translation::names* g = ns.t ? ns.find(ns.t->nations, text_of(n->name)) : nullptr;
    if (g) put_translated(out, *n, g->name, g->short_name);
    else put_name_entry(out, *n);
    put_text(out, n->three_letter_name, 4);
    put_text(out, n->nationality_name, 26);
  }
  for (const auto& s : db.stadiums) {
    put_text(out, s->name, 51);
    put_gender(out, s->name_gender);
  }
  for (const auto& c : db.cities) {
    put_text(out, c->name, 51);
    put_gender(out, c->name_gender);
  }
  for (const auto& a : db.staff_comps) put_name_entry(out, *a);
  for (const auto& c : db.club_comps) comp_entry(*c);
  std::string part = path + ".part";
  FILE* f = std::fopen(part.c_str(), "wb");
  bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok || std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace

bool write_english_names(const database& db, const std::string& path, std::string& error) {
  return write_names(db, name_source{}, path, error);
}

bool write_translated_names(const database& db, const translation& t, const std::string& path, std::string& error) {
  name_source ns;
  ns.t = &t;
  return write_names(db, ns, path, error);
}

bool write_world(const plan& p, const std::string& folder, std::string& error, bool every_language) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = folder + ": " + ec.message();
    return false;
  }
  database db;
  if (!fill_database(p, db, error)) return false;
  if (!save_database(db, folder + "/index.dat")) {
    error = "save: " + get_last_error();
    return false;
  }
  if (!write_english_names(db, folder + "/eng.lng", error) ||
      !write_translated_names(db, p.german, folder + "/ger.lng", error))
    return false;
  // The other languages' names files; until a language has names of its own
  // they are the English ones.
  if (every_language)
    for (const char* code : {"esp", "fra", "ita", "nor", "por", "swe", "hol"})
      if (!write_english_names(db, folder + "/" + code + ".lng", error)) return false;
  return true;
}

namespace {

template <class T> bool has_name(const container<T>& table, const std::vector<std::string>& names) {
  for (const auto& r : table) {
    std::string n = text_of(r->name);
    for (const auto& want : names)
      if (same_name(n, want)) return true;
  }
  return false;
}

int comp_by_names(const database& db, const std::vector<std::string>& names) {
  for (const auto& r : db.club_comps) {
    std::string n = text_of(r->name);
    for (const auto& want : names)
      if (same_name(n, want)) return r->id;
  }
  return -1;
}

int nation_by_symbol(const sources& src, const database& db, const std::string& symbol) {
  for (const auto& n : src.nations)
    if (n.symbol == symbol)
      for (const auto& r : db.nations)
        for (const auto& want : n.names)
          if (same_name(text_of(r->name), want)) return r->id;
  return -1;
}

}  // namespace

std::vector<std::string> check_world(const sources& src, const std::string& folder) {
  std::vector<std::string> problems;
  database db;
  if (!load_database(db, folder + "/index.dat")) {
    problems.push_back("the database does not load: " + get_last_error());
    return problems;
  }
  auto missing = [&](const char* group, const std::string& symbol) {
    problems.push_back(std::string("missing well-known ") + group + " " + symbol);
  };
  for (const auto& c : src.colours)
    if (!has_name(db.colours, {c.name})) missing("colour", c.symbol);
  for (const auto& c : src.continents)
    if (!has_name(db.continents, {c.name})) missing("continent", c.symbol);
  for (const auto& n : src.nations)
    if (!has_name(db.nations, n.names)) missing("nation", n.symbol);
  for (const auto& c : src.competitions)
    if (!has_name(db.club_comps, c.names) && !has_name(db.nation_club_comps, c.names)) missing("competition", c.symbol);
  for (const auto& a : src.awards)
    if (!has_name(db.staff_comps, a.names)) missing("award", a.symbol);
  for (const auto& c : src.clubs)
    if (!has_name(db.clubs, c.names) && !has_name(db.nation_clubs, c.names)) missing("club", c.symbol);

  // Divisions of the nations whose top division holds clubs.
  std::map<int, int> per_division;
  std::map<std::pair<int, int>, int> per_nation_division;
  for (const auto& c : db.clubs) {
    per_division[c->division]++;
    per_nation_division[{c->nation, c->division}]++;
  }
  std::set<std::string> running, seen;
  for (const auto& d : src.divisions) {
    if (seen.count(d.nation)) continue;
    seen.insert(d.nation);
    int top = -1;
    for (const auto& c : src.competitions)
      if (c.symbol == d.competition) top = comp_by_names(db, c.names);
    if (top >= 0 && per_division[top] > 0) running.insert(d.nation);
  }
  std::set<int> running_ids;
  for (const auto& d : src.divisions) {
    if (!running.count(d.nation) || d.competition.empty()) continue;
    int nation = nation_by_symbol(src, db, d.nation);
    running_ids.insert(nation);
    int comp = -1;
    for (const auto& c : src.competitions)
      if (c.symbol == d.competition) comp = comp_by_names(db, c.names);
    if (comp < 0) continue;  // already reported as missing
    bool pool = d.competition == "A_LOWER_DIVISION";
    int have = pool ? per_nation_division[{nation, comp}] : per_division[comp];
    if (pool ? have < d.clubs : have != d.clubs)
      problems.push_back(d.nation + " " + d.competition + " has " + std::to_string(have) + " clubs, not " +
                         (pool ? "at least " : "") + std::to_string(d.clubs));
  }

  // The regional divisions a divided division's clubs play in, and the
  // cities (with a latitude and longitude) that the geographic splits and
  // the pools laid west to east read.
  for (const auto& d : src.divisions) {
    if (!running.count(d.nation) || d.competition.empty() || d.competition == "A_LOWER_DIVISION") continue;
    int comp = -1;
    for (const auto& c : src.competitions)
      if (c.symbol == d.competition) comp = comp_by_names(db, c.names);
    if (comp < 0) continue;
    for (const auto& share : d.reserves) {
      int rc = -1;
      for (const auto& c : src.competitions)
        if (c.symbol == share.competition) rc = comp_by_names(db, c.names);
      int have = 0;
      for (const auto& c : db.clubs) have += c->division == comp && rc >= 0 && c->reserve_division == rc;
      if (have != share.count)
        problems.push_back(d.nation + " " + d.competition + " has " + std::to_string(have) + " clubs in " +
                           share.competition + ", not " + std::to_string(share.count));
    }
    for (const auto& c : db.clubs) {
      if (c->division != comp) continue;
      const auto* st = db.stadiums.get(c->stadium);
      const auto* city = st ? db.cities.get(st->city) : nullptr;
      if (!city || !std::isfinite(city->latitude) || !std::isfinite(city->longtitude))
        problems.push_back("club " + text_of(c->name) + " of " + d.competition + " has no stadium city with a place");
    }
  }
  // The Nordic competitions' own needs: the clubs the Norwegian, Danish
  // and Finnish cups and the Finnish play-offs and direct risers draw on.
  {
    auto comp_of_symbol = [&](const std::string& symbol) {
      for (const auto& c : src.competitions)
        if (c.symbol == symbol) return comp_by_names(db, c.names);
      return -1;
    };
    auto latitude_of = [&](const auto& c) {
      const auto* st = db.stadiums.get(c->stadium);
      const auto* city = st ? db.cities.get(st->city) : nullptr;
      return city && std::isfinite(city->latitude) ? city->latitude : std::nan("");
    };
    auto count = [&](const std::string& nation_symbol, const std::vector<std::string>& divisions, bool none) {
      int nation = nation_by_symbol(src, db, nation_symbol);
      std::set<int> ids;
      for (const auto& d : divisions) ids.insert(comp_of_symbol(d));
      int n = 0;
      for (const auto& c : db.clubs)
        if (c->nation == nation && ((none && c->division < 0) || (c->division >= 0 && ids.count(c->division)))) ++n;
      return n;
    };
    if (running.count("NORWAY")) {
      std::vector<std::string> pools = {"NORWEGIAN_PREMIER_DIVISION", "NORWEGIAN_FIRST_DIVISION", "NORWEGIAN_THIRD_DIVISION"};
      for (int k = 1; k <= 8; ++k) pools.push_back("NORWEGIAN_SECOND_DIVISION_GROUP_" + std::to_string(k));
      int have = count("NORWAY", pools, true);
      if (have < 128) problems.push_back("NORWAY has " + std::to_string(have) + " clubs for the Norwegian Cup, not at least 128");
    }
    if (running.count("DENMARK")) {
      int have = count("DENMARK", {"A_LOWER_DIVISION", "DANISH_KVALIFIKATIONSRAKKEN"}, false);
      if (have < 48)
        problems.push_back("DENMARK has " + std::to_string(have) + " pool clubs for the Danish Cup, not at least 48");
    }
    if (running.count("FINLAND")) {
      int nation = nation_by_symbol(src, db, "FINLAND");
      int lower = comp_of_symbol("FINNISH_LOWER_DIVISION");
      int have = 0, north = 0, south = 0;
      for (const auto& c : db.clubs) {
        if (c->nation != nation || lower < 0 || c->division != lower) continue;
        ++have;
        const double lat = latitude_of(c);
        north += lat > 61.08;
        south += lat <= 61.08;
      }
      if (have < 36)
        problems.push_back("FINLAND has " + std::to_string(have) + " lower-division clubs for the Finnish Cup, not at least 36");
      if (north < 4 || south < 4)
        problems.push_back("FINLAND has " + std::to_string(north) + " lower-division clubs north of 61.08 degrees and " +
                           std::to_string(south) + " south of it, not at least 4 of each");
    }
  }

  // Last season's winners and runners-up of every running nation's
  // competitions, which the super cups and league cups read.
  std::set<std::string> top_divisions, nations_seen;
  for (const auto& d : src.divisions)
    if (nations_seen.insert(d.nation).second) top_divisions.insert(d.competition);
  for (const auto& c : src.competitions) {
    const bool cup = c.symbol.size() > 4 && c.symbol.compare(c.symbol.size() - 4, 4, "_CUP") == 0;
    if (!running.count(c.nation) || (!cup && !top_divisions.count(c.symbol))) continue;
    int comp = comp_by_names(db, c.names);
    if (comp < 0) continue;
    bool found = false;
    for (const auto& h : db.club_comp_histories) found = found || (h->competition == comp && h->winners >= 0 && h->runners_up >= 0);
    if (!found) problems.push_back("competition " + c.symbol + " has no winners and runners-up on record");
  }

  // The clubs the Irish and Welsh cups draw from their nations' pools: the
  // Welsh Cup's fourteen Welsh clubs of the lower division, and a Munster
  // and a Leinster club without a league cup group for the Irish League Cup.
  auto comp_of = [&](const char* symbol) {
    for (const auto& c : src.competitions)
      if (c.symbol == symbol) return comp_by_names(db, c.names);
    return -1;
  };
  if (running.count("WALES")) {
    const int lower = comp_of("WELSH_LOWER_DIVISION"), wales = nation_by_symbol(src, db, "WALES");
    int have = 0;
    for (const auto& c : db.clubs) have += lower >= 0 && c->division == lower && c->nation == wales;
    if (have < 14)
      problems.push_back("WALES WELSH_LOWER_DIVISION has " + std::to_string(have) + " Welsh clubs, not at least 14");
  }
  if (running.count("REPUBLIC_OF_IRELAND"))
    for (const char* league : {"IRISH_MUNSTER_SENIOR_LEAGUE", "IRISH_LEINSTER_SENIOR_LEAGUE"}) {
      const int comp = comp_of(league);
      int have = 0;
      for (const auto& c : db.clubs) have += comp >= 0 && c->division == comp && c->reserve_division < 0;
      if (have < 1) problems.push_back(std::string(league) + " has no club without a league cup group");
    }

  // Every club has a full squad and its staff, each of them working there.
  for (const auto& c : db.clubs) {
    std::string name = text_of(c->name);
    int players = 0;
    for (int32_t id : c->squad) {
      if (id < 0) continue;
      const qx3_staff* s = db.staff.get(id);
      if (!s || s->club_contracted != c->id || s->player_id < 0)
        problems.push_back("club " + name + ": squad place names staff " + std::to_string(id) + " who is not its player");
      else
        ++players;
    }
    if (players < minimum_squad)
      problems.push_back("club " + name + " has a squad of " + std::to_string(players) + ", fewer than " +
                         std::to_string(minimum_squad));
    if (c->manager < 0 || !db.staff.get(c->manager)) problems.push_back("club " + name + " has no manager");
    if (c->chairman < 0 || !db.staff.get(c->chairman)) problems.push_back("club " + name + " has no chairman");
    if (c->stadium < 0 || !db.stadiums.get(c->stadium)) problems.push_back("club " + name + " has no stadium");
    if (c->reputation < 1) problems.push_back("club " + name + " has no reputation");
  }
  for (const auto& c : db.cities)
    if (!db.weather_configs.get(c->weather))
      problems.push_back("city " + text_of(c->name) + " has no weather region");
  if (db.weather_configs.size() == 0) problems.push_back("no weather region");
  std::map<int, int> officials;
  for (const auto& o : db.officials) officials[o->nation]++;
  for (int n : running_ids)
    if (officials[n] == 0) problems.push_back("nation " + std::string(nation_name_of(db, n)) + " has no match officials");
  int staff = db.staff.size();
  if (staff < human_manager_slots) {
    problems.push_back("fewer staff records than the human managers' slots");
  } else {
    for (int k = staff - human_manager_slots; k < staff; ++k)
      if (db.staff.at(k)->classification != 0 || db.staff.at(k)->club_contracted >= 0)
        problems.push_back("staff record " + std::to_string(k) + " is a human manager's slot but is taken");
  }
  return problems;
}

}  // namespace world
