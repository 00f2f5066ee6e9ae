// Every link field of the database in one table. The reference repair of a
// deletion and the renumbering of the national sides walk this table, so a
// field listed here is never missed by either.
#include <cstring>

#include "database.h"

namespace qxed {

namespace {

using slot_fn = const std::function<void(int32_t&)>&;

#define QX_LINK(table_member, field_text, target, body)                              \
  link_field {                                                                        \
    #table_member, field_text, link_target::target, [](database& db, slot_fn fn) {    \
      for (const auto& r : db.table_member) { body; }                                 \
    }                                                                                 \
  }

const std::vector<link_field> all_links = {
    // nations
    QX_LINK(nations, "continent", continent, fn(r->continent)),
    QX_LINK(nations, "capital_city", city, fn(r->capital_city)),
    QX_LINK(nations, "national_stadium", stadium, fn(r->national_stadium)),
    QX_LINK(nations, "colours", colour,
            fn(r->foreground_colour_1); fn(r->background_colour_1); fn(r->foreground_colour_2);
            fn(r->background_colour_2); fn(r->foreground_colour_3); fn(r->background_colour_3)),
    QX_LINK(nations, "rival_nation", nation, for (int32_t& v : r->rival_nation) fn(v)),
    // cities, stadiums
    QX_LINK(cities, "nation", nation, fn(r->nation)),
    QX_LINK(cities, "weather", weather, fn(r->weather)),
    QX_LINK(stadiums, "city", city, fn(r->city)),
    QX_LINK(stadiums, "nearby_stadium", stadium, fn(r->nearby_stadium)),
    // clubs
    QX_LINK(clubs, "nation", nation, fn(r->nation)),
    QX_LINK(clubs, "divisions", club_comp, fn(r->division); fn(r->last_division); fn(r->reserve_division)),
    QX_LINK(clubs, "stadiums", stadium, fn(r->stadium); fn(r->reserve_stadium)),
    QX_LINK(clubs, "colours", colour,
            fn(r->foreground_colour_1); fn(r->background_colour_1); fn(r->foreground_colour_2);
            fn(r->background_colour_2); fn(r->foreground_colour_3); fn(r->background_colour_3)),
    QX_LINK(clubs, "staff places", staff,
            for (int32_t& v : r->favourite_staff) fn(v); for (int32_t& v : r->disliked_staff) fn(v);
            fn(r->chairman); for (int32_t& v : r->directors) fn(v); fn(r->manager);
            fn(r->assistant_manager); for (int32_t& v : r->squad) fn(v); for (int32_t& v : r->coaches) fn(v);
            for (int32_t& v : r->scouts) fn(v); for (int32_t& v : r->physios) fn(v);
            for (int32_t& v : r->selected_team) fn(v)),
    QX_LINK(clubs, "rival_club", club, for (int32_t& v : r->rival_club) fn(v)),
    // national sides (rebuilt from the nations before every save)
    QX_LINK(nation_clubs, "nation", nation, fn(r->nation)),
    QX_LINK(nation_clubs, "rival_club", nation_club, for (int32_t& v : r->rival_club) fn(v)),
    // staff and their parts
    QX_LINK(staff, "first_name", first_name, fn(r->first_name)),
    QX_LINK(staff, "second_name", second_name, fn(r->second_name)),
    QX_LINK(staff, "common_name", common_name, fn(r->common_name)),
    QX_LINK(staff, "nation, second_nation", nation, fn(r->nation); fn(r->second_nation)),
    QX_LINK(staff, "nation_contracted", nation_club, fn(r->nation_contracted)),
    QX_LINK(staff, "club_contracted", club, fn(r->club_contracted)),
    QX_LINK(staff, "player_id", player, fn(r->player_id)),
    QX_LINK(staff, "preference_id", preferences, fn(r->preference_id)),
    QX_LINK(staff, "non_player_id", non_player, fn(r->non_player_id)),
    QX_LINK(non_players, "preferred_models", staff, for (int32_t& v : r->preferred_models) fn(v)),
    QX_LINK(staff_preferences, "clubs", club,
            for (int32_t& v : r->favourite_club) fn(v); for (int32_t& v : r->disliked_club) fn(v)),
    QX_LINK(staff_preferences, "staff", staff,
            for (int32_t& v : r->favourite_staff) fn(v); for (int32_t& v : r->disliked_staff) fn(v)),
    QX_LINK(staff_histories, "staff", staff, fn(r->staff)),
    QX_LINK(staff_histories, "club", club, fn(r->club)),
    // competitions and their histories
    QX_LINK(club_comps, "continent", continent, fn(r->continent)),
    QX_LINK(club_comps, "nation", nation, fn(r->nation)),
    QX_LINK(club_comps, "colours", colour, fn(r->foreground_colour); fn(r->background_colour)),
    QX_LINK(nation_club_comps, "continent", continent, fn(r->continent)),
    QX_LINK(nation_club_comps, "nation", nation, fn(r->nation)),
    QX_LINK(nation_club_comps, "colours", colour, fn(r->foreground_colour); fn(r->background_colour)),
    QX_LINK(club_comp_histories, "competition", club_comp, fn(r->competition)),
    QX_LINK(club_comp_histories, "placed clubs", club,
            fn(r->winners); fn(r->runners_up); fn(r->third_place); fn(r->hosts)),
    QX_LINK(nation_club_comp_histories, "competition", nation_club_comp, fn(r->competition)),
    QX_LINK(nation_club_comp_histories, "placed sides", nation_club,
            fn(r->winners); fn(r->runners_up); fn(r->third_place); fn(r->hosts)),
    QX_LINK(staff_comps, "continent", continent, fn(r->continent)),
    QX_LINK(staff_comps, "nation", nation, fn(r->nation)),
    QX_LINK(staff_comps, "colours", colour, fn(r->foreground_colour); fn(r->background_colour)),
    QX_LINK(staff_comp_histories, "staff_comp", staff_comp, fn(r->staff_comp)),
    QX_LINK(staff_comp_histories, "placed staff", staff,
            fn(r->winners.staff); fn(r->runners_up.staff); fn(r->third_place.staff)),
    QX_LINK(staff_comp_histories, "placed first names", first_name,
            fn(r->winners.first_name); fn(r->runners_up.first_name); fn(r->third_place.first_name)),
    QX_LINK(staff_comp_histories, "placed second names", second_name,
            fn(r->winners.second_name); fn(r->runners_up.second_name); fn(r->third_place.second_name)),
    // officials and names
    QX_LINK(officials, "first_name", first_name, fn(r->first_name)),
    QX_LINK(officials, "second_name", second_name, fn(r->second_name)),
    QX_LINK(officials, "nation", nation, fn(r->nation)),
    QX_LINK(officials, "city", city, fn(r->city)),
    QX_LINK(first_names, "nation", nation, fn(r->nation)),
    QX_LINK(second_names, "nation", nation, fn(r->nation)),
    QX_LINK(common_names, "nation", nation, fn(r->nation)),
    // the lists built at the load
    link_field{"nation_managers", "staff", link_target::staff,
               [](database& db, slot_fn fn) {
                 for (int32_t& v : db.nation_managers) fn(v);
               }},
    link_field{"comp_counts", "club_ids", link_target::club,
               [](database& db, slot_fn fn) {
                 for (auto& cc : db.comp_counts)
                   for (int32_t& v : cc.club_ids) fn(v);
               }},
};

#undef QX_LINK

// The first empty name of a table, else 0.
int32_t empty_name_id(const container<qx3_name>& t) {
  qx3_name* n = find_name(t, "", -1);
  return n ? n->id : 0;
}

} // namespace

const std::vector<link_field>& link_fields() { return all_links; }

void for_each_link(database& db, link_target target, const std::function<void(int32_t&)>& fn) {
  for (const link_field& f : all_links) {
    if (f.target != target) continue;
    f.each(db, fn);
    if (target == link_target::staff) pump_messages();  // the long scan of a staff deletion
  }
}

void replace_id(database& db, link_target target, int32_t old_id, int32_t new_id) {
  if (new_id < 0) {
    if (target == link_target::first_name) new_id = empty_name_id(db.first_names);
    if (target == link_target::second_name) new_id = empty_name_id(db.second_names);
    if (target == link_target::common_name) new_id = empty_name_id(db.common_names);
  }
  for_each_link(db, target, [&](int32_t& v) {
    if (v == old_id) v = new_id;
  });
}

void replace_continent_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::continent, o, n); }
void replace_nation_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::nation, o, n); }
void replace_city_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::city, o, n); }
void replace_stadium_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::stadium, o, n); }
void replace_club_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::club, o, n); }
void replace_staff_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::staff, o, n); }
void replace_player_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::player, o, n); }
void replace_non_player_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::non_player, o, n); }
void replace_preferences_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::preferences, o, n); }
void replace_first_name_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::first_name, o, n); }
void replace_second_name_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::second_name, o, n); }
void replace_common_name_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::common_name, o, n); }
void replace_weather_id(database& db, int32_t o, int32_t n) { replace_id(db, link_target::weather, o, n); }

} // namespace qxed
