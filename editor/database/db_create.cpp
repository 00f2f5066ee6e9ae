// Record creation: a zero-filled record with the table's defaults and the
// next free id, appended to its table.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "database.h"

namespace qxed {

namespace {

template <class T> T* add_new(container<T>& table, std::unique_ptr<T> r) {
  r->id = table.next_free_id();
  return table.add(std::move(r));
}

void set_none(int32_t& v) { v = -1; }
template <size_t N> void set_none(int32_t (&a)[N]) {
  for (int32_t& v : a) v = -1;
}

std::unique_ptr<qx3_club> new_club() {
  auto c = std::make_unique<qx3_club>();
  c->name_gender = static_cast<int8_t>(-1);
  c->short_name_gender = static_cast<int8_t>(-1);
  set_none(c->nation);
  set_none(c->division);
  set_none(c->last_division);
  set_none(c->reserve_division);
  set_none(c->stadium);
  set_none(c->reserve_stadium);
  for (int32_t* v : {&c->foreground_colour_1, &c->background_colour_1, &c->foreground_colour_2,
                     &c->background_colour_2, &c->foreground_colour_3, &c->background_colour_3})
    *v = -1;
  set_none(c->favourite_staff);
  set_none(c->disliked_staff);
  set_none(c->rival_club);
  set_none(c->chairman);
  set_none(c->directors);
  set_none(c->manager);
  set_none(c->assistant_manager);
  set_none(c->squad);
  set_none(c->coaches);
  set_none(c->scouts);
  set_none(c->physios);
  set_none(c->selected_team);
  return c;
}

// The empty name of a table (any nation), made with nation 0 and count 1
// when the table has none.
int32_t empty_name(container<qx3_name>& table) {
  if (qx3_name* n = find_name(table, "", -1)) return n->id;
  qx3_name* n = create_name(table);
  if (!n) return 0;
  n->nation = 0;
  n->count = 1;
  return n->id;
}

} // namespace

bool same_text_nocase(const char* a, size_t wa, const char* b, size_t wb, size_t n) {
  std::string x(a, strnlen(a, std::min(wa, n)));
  std::string y(b, strnlen(b, std::min(wb, n)));
  return x.size() == y.size() && strcasecmp(x.c_str(), y.c_str()) == 0;
}

qx3_name* find_name(const container<qx3_name>& table, const std::string& text, int32_t nation) {
  for (const auto& n : table) {
    if (!same_text_nocase(n->name, sizeof n->name, text.c_str(), text.size() + 1)) continue;
    if (nation >= 0 && n->nation != nation) continue;
    return n.get();
  }
  return nullptr;
}

bool staff_config_matches(const database& db, const qx3_staff* s, const qx3_staff_config* c) {
  auto same26 = [](const char* a, size_t wa, const char* b) { return same_text_nocase(a, wa, b, 101, 26); };
  auto name_matches = [&](const container<qx3_name>& names, int32_t link, const char (&field)[101]) {
    if (link < 0) return true;
    const qx3_name* n = names.get(link);
    return same26(n ? n->name : "", n ? sizeof n->name : 1, field);
  };
  if (!name_matches(db.first_names, s->first_name, c->first_name)) return false;
  if (!name_matches(db.second_names, s->second_name, c->second_name)) return false;
  if (!name_matches(db.common_names, s->common_name, c->common_name)) return false;
  if (s->club_contracted >= 0) {
    const qx3_club* club = db.clubs.get(s->club_contracted);
    if (!same26(club ? club->name : "", club ? sizeof club->name : 1, c->club)) return false;
  }
  return true;
}

qx3_staff_config* find_staff_config_of_staff(const database& db, const qx3_staff* s) {
  if (!s) return nullptr;
  for (const auto& c : db.staff_configs)
    if (staff_config_matches(db, s, c.get())) return c.get();
  return nullptr;
}

qx3_staff* create_staff(database& db) {
  auto s = std::make_unique<qx3_staff>();
  s->first_name = empty_name(db.first_names);
  s->second_name = empty_name(db.second_names);
  s->common_name = empty_name(db.common_names);
  s->nation = s->second_nation = s->nation_contracted = s->club_contracted = -1;
  s->player_id = s->non_player_id = s->preference_id = -1;
  qx3_staff* added = add_new(db.staff, std::move(s));
  if (!added) return nullptr;
  if (qx3_staff_preferences* p = create_staff_preferences(db)) added->preference_id = p->id;
  return added;
}

qx3_staff_player* create_staff_player(database& db) {
  return add_new(db.players, std::make_unique<qx3_staff_player>());
}

qx3_staff_non_player* create_staff_non_player(database& db) {
  auto r = std::make_unique<qx3_staff_non_player>();
  set_none(r->preferred_models);
  return add_new(db.non_players, std::move(r));
}

qx3_staff_preferences* create_staff_preferences(database& db) {
  auto r = std::make_unique<qx3_staff_preferences>();
  set_none(r->favourite_club);
  set_none(r->disliked_club);
  set_none(r->favourite_staff);
  set_none(r->disliked_staff);
  return add_new(db.staff_preferences, std::move(r));
}

qx3_name* create_name(container<qx3_name>& table) {
  auto r = std::make_unique<qx3_name>();
  r->nation = -1;
  return add_new(table, std::move(r));
}
qx3_name* create_first_name(database& db) { return create_name(db.first_names); }
qx3_name* create_second_name(database& db) { return create_name(db.second_names); }
qx3_name* create_common_name(database& db) { return create_name(db.common_names); }

qx3_club* create_club(database& db) { return add_new(db.clubs, new_club()); }
qx3_club* create_nation_club(database& db) { return add_new(db.nation_clubs, new_club()); }

qx3_nation* create_nation(database& db) {
  auto n = std::make_unique<qx3_nation>();
  n->continent = n->capital_city = n->national_stadium = -1;
  for (int32_t* v : {&n->foreground_colour_1, &n->background_colour_1, &n->foreground_colour_2,
                     &n->background_colour_2, &n->foreground_colour_3, &n->background_colour_3})
    *v = -1;
  set_none(n->rival_nation);
  qx3_nation* added = add_new(db.nations, std::move(n));
  // A nation made after the load gets its own (empty) manager entry.
  if (added && db.nation_managers.size() < static_cast<size_t>(db.nations.size()))
    db.nation_managers.resize(static_cast<size_t>(db.nations.size()), -1);
  // Once the national sides exist, the new nation gets its two at once, so
  // links to them (senior side at its id, second side after the senior
  // sides) are right from the start; every second side moves one place on.
  if (added && !db.nation_clubs.is_empty()) db_renumber_nation_sides(db);
  return added;
}

qx3_city* create_city(database& db) { return add_new(db.cities, std::make_unique<qx3_city>()); }

qx3_stadium* create_stadium(database& db) {
  auto s = std::make_unique<qx3_stadium>();
  s->city = s->nearby_stadium = -1;
  return add_new(db.stadiums, std::move(s));
}

qx3_continent* create_continent(database& db) {
  return add_new(db.continents, std::make_unique<qx3_continent>());
}
qx3_colour* create_colour(database& db) { return add_new(db.colours, std::make_unique<qx3_colour>()); }

qx3_official* create_official(database& db) {
  auto o = std::make_unique<qx3_official>();
  o->first_name = empty_name(db.first_names);
  o->second_name = empty_name(db.second_names);
  o->nation = o->city = -1;
  return add_new(db.officials, std::move(o));
}

qx3_weather* create_weather(database& db) { return create_weather(db.weather_configs); }
qx3_staff_config* create_staff_config(database& db) { return create_staff_config(db.staff_configs); }

} // namespace qxed
