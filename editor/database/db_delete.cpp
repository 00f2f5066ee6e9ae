// Record deletion. The table's last record moves into the gap and takes the
// deleted id, so ids stay dense; every link to the deleted record becomes
// none (names: the table's empty name) and every link to the moved record
// takes its new id (db_links.cpp).
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "database.h"

namespace qxed {

namespace {

// Removes record d and closes the gap; repair(old, new) rewrites links.
template <class T, class R>
bool remove_and_close(container<T>& table, int32_t d, bool repair_deleted, R repair) {
  if (!table.remove(d)) return false;
  if (repair_deleted) repair(d, -1);
  if (table.is_empty()) return true;
  if (d >= table.size()) return true;  // the last record was deleted: nothing moves
  // The moved record is back in the table when its links are repaired, so
  // that a link it holds to itself takes its new id too.
  std::unique_ptr<T> moved = table.detach_last();
  const int32_t old_id = moved->id;
  moved->id = d;
  table.insert_at(d, std::move(moved));
  repair(old_id, d);
  return true;
}

template <class T> bool remove_plain(container<T>& table, int32_t d) {
  return remove_and_close(table, d, false, [](int32_t, int32_t) {});
}

template <class T> bool remove_repaired(database& db, container<T>& table, link_target target, int32_t d) {
  return remove_and_close(table, d, true, [&](int32_t o, int32_t n) { replace_id(db, target, o, n); });
}


// Clears one name field of the configurations of every staff member who
// carries a name equal (case aside, same nation) to the deleted one.
void clear_config_names(database& db, const container<qx3_name>& names, const qx3_name& deleted,
                        int32_t qx3_staff::*link, char (qx3_staff_config::*field)[101]) {
  for (const auto& s : db.staff) {
    const qx3_name* m = names.get((*s).*link);
    if (!m) continue;
    if (!same_text_nocase(m->name, 51, deleted.name, 51, 26)) continue;
    if (m->nation != deleted.nation && s->nation != deleted.nation) continue;
    for (const auto& c : db.staff_configs)
      if (staff_config_matches(db, s.get(), c.get())) std::memset((*c).*field, 0, 101);
  }
}

bool delete_name(database& db, container<qx3_name>& names, link_target target, int32_t d,
                 int32_t qx3_staff::*link, char (qx3_staff_config::*field)[101]) {
  qx3_name* n = names.get(d);
  if (!n) return false;
  qx3_name deleted = *n;
  clear_config_names(db, names, deleted, link, field);
  return remove_repaired(db, names, target, d);
}

} // namespace

bool delete_staff_player(database& db, int32_t d) {
  return remove_and_close(db.players, d, false, [&](int32_t o, int32_t n) { replace_player_id(db, o, n); });
}
bool delete_staff_non_player(database& db, int32_t d) {
  return remove_and_close(db.non_players, d, false, [&](int32_t o, int32_t n) { replace_non_player_id(db, o, n); });
}
bool delete_staff_preferences(database& db, int32_t d) {
  return remove_and_close(db.staff_preferences, d, false,
                          [&](int32_t o, int32_t n) { replace_preferences_id(db, o, n); });
}
bool delete_staff_history(database& db, int32_t d) { return remove_plain(db.staff_histories, d); }
bool delete_official(database& db, int32_t d) { return remove_plain(db.officials, d); }
bool delete_staff_config(database& db, int32_t d) { return remove_plain(db.staff_configs, d); }

bool delete_continent(database& db, int32_t d) { return remove_repaired(db, db.continents, link_target::continent, d); }
bool delete_city(database& db, int32_t d) { return remove_repaired(db, db.cities, link_target::city, d); }
bool delete_stadium(database& db, int32_t d) { return remove_repaired(db, db.stadiums, link_target::stadium, d); }
bool delete_weather(database& db, int32_t d) { return remove_repaired(db, db.weather_configs, link_target::weather, d); }

bool delete_first_name(database& db, int32_t d) {
  return delete_name(db, db.first_names, link_target::first_name, d, &qx3_staff::first_name,
                     &qx3_staff_config::first_name);
}
bool delete_second_name(database& db, int32_t d) {
  return delete_name(db, db.second_names, link_target::second_name, d, &qx3_staff::second_name,
                     &qx3_staff_config::second_name);
}
bool delete_common_name(database& db, int32_t d) {
  // The configurations of the staff who carried the deleted common name are
  // cleared as for the other two names.
  return delete_name(db, db.common_names, link_target::common_name, d, &qx3_staff::common_name,
                     &qx3_staff_config::common_name);
}

bool delete_staff(database& db, int32_t d) {
  qx3_staff* s = db.staff.get(d);
  if (!s) return false;
  if (s->player_id >= 0) delete_staff_player(db, s->player_id);
  if (s->non_player_id >= 0) delete_staff_non_player(db, s->non_player_id);
  if (s->preference_id >= 0) delete_staff_preferences(db, s->preference_id);
  for (int32_t i = db.staff_histories.size() - 1; i >= 0; --i)
    if (db.staff_histories.at(i)->staff == d) delete_staff_history(db, i);
  for (int32_t nation : {s->nation, s->second_nation}) {
    qx3_nation* n = db.nations.get(nation);
    if (n && n->number_staff > 0) --n->number_staff;
  }
  // A staff member with no names and no club would match every
  // configuration; such a one has none of his own.
  bool identifiable = s->first_name >= 0 || s->second_name >= 0 || s->common_name >= 0 || s->club_contracted >= 0;
  int guard = db.staff_configs.size();
  while (identifiable && guard-- > 0) {
    qx3_staff_config* c = find_staff_config_of_staff(db, s);
    if (!c) break;
    delete_staff_config(db, c->id);
  }
  return remove_repaired(db, db.staff, link_target::staff, d);
}

bool delete_club(database& db, int32_t d) {
  qx3_club* c = db.clubs.get(d);
  if (!c) return false;
  if (db.required_clubs.is_required(c->name, sizeof c->name)) {
    set_last_error("Could not delete club - club required by game");
    return false;
  }
  if (qx3_nation* n = db.nations.get(c->nation); n && n->number_clubs > 0) --n->number_clubs;
  if (c->division >= 0 && c->division < static_cast<int32_t>(db.comp_counts.size())) {
    qx3_comp_count& cc = db.comp_counts[static_cast<size_t>(c->division)];
    if (cc.current_count > 0) {
      --cc.current_count;
      cc.remove_club(c->id);
    }
  }
  c->division = -1;
  std::string name = text_of(c->name);
  if (!remove_repaired(db, db.clubs, link_target::club, d)) return false;
  std::vector<int32_t> doomed;
  for (const auto& cfg : db.staff_configs) {
    auto is_club = [&](const char (&field)[101]) { return same_text_nocase(field, 101, name.c_str(), 51, 51); };
    if (is_club(cfg->club)) std::memset(cfg->club, 0, sizeof cfg->club);
    if (is_club(cfg->future_transfer_to_club) || is_club(cfg->loan_to_club)) doomed.push_back(cfg->id);
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) delete_staff_config(db, *it);
  return true;
}

bool delete_nation(database& db, int32_t d) {
  qx3_nation* n = db.nations.get(d);
  if (!n) return false;
  if (db.required_nations.is_required(n->name, sizeof n->name)) {
    set_last_error("Could not delete nation - nation required by game");
    return false;
  }
  // Sides not built yet: links follow the nations as they stand (senior
  // side at the nation's id, second side after the senior sides); build
  // them now so the links move with their nations below.
  if (db.nation_clubs.is_empty() && !db_create_nation_clubs_from_nations(db)) return false;
  int32_t last = db.nations.size() - 1;
  if (!remove_repaired(db, db.nations, link_target::nation, d)) return false;
  // The nation managers follow their nations; the national sides are
  // rebuilt in the new order with every link to them moved along.
  if (static_cast<int32_t>(db.nation_managers.size()) > d) {
    if (last != d && static_cast<int32_t>(db.nation_managers.size()) > last)
      db.nation_managers[static_cast<size_t>(d)] = db.nation_managers[static_cast<size_t>(last)];
  }
  db.nation_managers.resize(static_cast<size_t>(db.nations.size()), -1);
  return db_renumber_nation_sides(db);
}

} // namespace qxed
