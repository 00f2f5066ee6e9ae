// A small database with records in every table, for the load, save,
// creation and deletion tests.
#pragma once
#include <cstring>
#include <string>

#include "database.h"

namespace qxed_test {

inline constexpr int fixture_size = 6;  // records in most tables

inline void name_it(char* field, size_t width, const std::string& text) {
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}
#define QX_NAME(field, text) name_it(field, sizeof(field), text)

// Fills db with fixture_size records in every table (names: the empty name
// first), with links between them and the bytes the editor keeps as read.
inline void build_fixture(qxed::database& db) {
  using namespace qxed;
  db.clear();
  const int n = fixture_size;
  create_default_index(db);
  for (auto* names : {&db.first_names, &db.second_names, &db.common_names}) {
    for (int i = 0; i < n; ++i) {
      qx3_name* r = create_name(*names);
      if (i > 0) QX_NAME(r->name, "name" + std::to_string(i));
      r->nation = i % 3;
      r->count = static_cast<int8_t>(i);
    }
  }
  for (int i = 0; i < n; ++i) {
    qx3_continent* c = create_continent(db);
    QX_NAME(c->name, "Continent " + std::to_string(i));
    c->regional_strength = 0.5 * i;
    qx3_colour* col = create_colour(db);
    QX_NAME(col->name, "Colour " + std::to_string(i));
    col->red_intensity = static_cast<uint8_t>(40 * i);
  }
  for (int i = 0; i < n; ++i) {
    qx3_nation* nat = create_nation(db);
    QX_NAME(nat->name, "Nation " + std::to_string(i));
    QX_NAME(nat->short_name, "Nat" + std::to_string(i));
    nat->continent = i % n;
    nat->reputation = static_cast<int16_t>(1250 * i);
    nat->rival_nation[0] = (i + 1) % n;
    nat->foreground_colour_1 = i;
    nat->game_state[0] = static_cast<uint8_t>(0xA0 + i);
    nat->number_staff = 5;
    nat->number_clubs = 2;
    nat->name[40] = 'z';  // after the terminator: kept as read
  }
  for (int i = 0; i < n; ++i) {
    qx3_city* c = create_city(db);
    QX_NAME(c->name, "City " + std::to_string(i));
    c->nation = i;
    c->weather = i % 2;
    c->latitude = -12.25 * i;
    qx3_stadium* s = create_stadium(db);
    QX_NAME(s->name, "Stadium " + std::to_string(i));
    s->city = i;
    s->nearby_stadium = (i + 2) % n;
    s->covered = 255;
  }
  for (int i = 0; i < 3; ++i) {
    auto comp = std::make_unique<qx3_club_comp>();
    comp->id = db.club_comps.next_free_id();
    QX_NAME(comp->name, i == 2 ? "Northern A Lower Division" : "League " + std::to_string(i));
    comp->continent = 0;
    comp->nation = i;
    comp->reputation = 150;
    db.club_comps.add(std::move(comp));
    auto ic = std::make_unique<qx3_club_comp>();
    ic->id = db.nation_club_comps.next_free_id();
    QX_NAME(ic->name, "Cup of Nations " + std::to_string(i));
    ic->continent = i;
    ic->nation = -1;
    db.nation_club_comps.add(std::move(ic));
  }
  for (int i = 0; i < n; ++i) {
    qx3_club* c = create_club(db);
    QX_NAME(c->name, "Club " + std::to_string(i));
    QX_NAME(c->short_name, "C" + std::to_string(i));
    c->nation = i % 3;
    c->division = i % 3;
    c->stadium = i;
    c->rival_club[0] = (i + 1) % n;
    c->reputation = 500;
    c->entered_competition = 7 + i;
    c->entry_kind = 3;
    c->game_values[4] = 99;
    c->is_b_team = 1;
  }
  for (int i = 0; i < n; ++i) {
    qx3_staff* s = create_staff(db);
    s->first_name = i;
    s->second_name = i;
    s->common_name = 0;
    s->nation = i % 3;
    s->club_contracted = i;
    s->club_job_for = job_player;
    s->classification = class_both;
    s->date_of_birth.set(static_cast<int16_t>(1 + i), 3, 1970);
    s->club_valuation = 17;
    s->reserved = 9;
    db.clubs.at(i)->squad[0] = s->id;
    qx3_staff_player* p = create_staff_player(db);
    p->potential_ability = static_cast<int16_t>(-2 + i);
    p->morale = 12;
    s->player_id = p->id;
    qx3_staff_non_player* np = create_staff_non_player(db);
    np->preferred_models[7] = (i + 1) % n;
    s->non_player_id = np->id;
    db.staff_preferences.at(s->preference_id)->favourite_club[1] = (i + 2) % n;
    auto h = std::make_unique<qx3_staff_history>();
    h->id = db.staff_histories.next_free_id();
    h->staff = i;
    h->season = static_cast<int16_t>(1990 + i);
    h->club = i;
    h->apps = 30;
    db.staff_histories.add(std::move(h));
  }
  // National sides: a manager of nation 1, an assistant of nation 2's second side.
  db.staff.at(1)->nation_contracted = 1;
  db.staff.at(1)->nation_job_for = job_manager;
  db.staff.at(2)->nation_contracted = n + 2;
  db.staff.at(2)->nation_job_for = job_assistant_manager;
  for (int i = 0; i < 3; ++i) {
    auto h = std::make_unique<qx3_club_comp_history>();
    h->id = db.club_comp_histories.next_free_id();
    h->competition = i;
    h->year = static_cast<int16_t>(1995 + i);
    h->winners = i;
    h->runners_up = i + 1;
    h->third_place = -1;
    h->hosts = -1;
    db.club_comp_histories.add(std::move(h));
    auto nh = std::make_unique<qx3_club_comp_history>();
    nh->id = db.nation_club_comp_histories.next_free_id();
    nh->competition = i;
    nh->year = static_cast<int16_t>(1996 + i);
    nh->winners = i;          // a senior side
    nh->runners_up = n + i;   // a second side
    nh->third_place = -1;
    nh->hosts = i == 0 ? -1 : i;
    db.nation_club_comp_histories.add(std::move(nh));
  }
  for (int i = 0; i < 2; ++i) {
    auto sc = std::make_unique<qx3_staff_comp>();
    sc->id = db.staff_comps.next_free_id();
    QX_NAME(sc->name, "Award " + std::to_string(i));
    sc->continent = i;
    sc->nation = i;
    db.staff_comps.add(std::move(sc));
    auto sh = std::make_unique<qx3_staff_comp_history>();
    sh->id = db.staff_comp_histories.next_free_id();
    sh->staff_comp = i;
    sh->season = 1999;
    sh->winners = {i, i, i, 0};
    sh->runners_up = {i + 1, i + 1, i + 1, 0};
    sh->third_place = {-1, -1, -1, -1};
    db.staff_comp_histories.add(std::move(sh));
  }
  for (int i = 0; i < n; ++i) {
    qx3_official* o = create_official(db);
    o->first_name = i;
    o->second_name = i;
    o->nation = i % 3;
    o->city = i;
    o->date_of_birth.set(1, 1, static_cast<uint16_t>(1950 + i));
    o->refereeing = 15;
  }
  for (int i = 0; i < 2; ++i) {
    qx3_weather* w = create_weather(db);
    QX_NAME(w->name, i == 0 ? "Coast" : "Inland hills");
    w->summer.temperature_hot = static_cast<int8_t>(40 + i);
  }
  const char* types[] = {"INJURY", "LOAN"};
  for (int i = 0; i < 2; ++i) {
    qx3_staff_config* c = create_staff_config(db);
    QX_NAME(c->type, types[i]);
    QX_NAME(c->first_name, "name" + std::to_string(i + 1));
    QX_NAME(c->second_name, "name" + std::to_string(i + 1));
    QX_NAME(c->club, "Club " + std::to_string(i + 1));
    QX_NAME(c->injury_type, "COLD");
    QX_NAME(c->loan_to_club, "Club 4");
    c->loan_start_day = 1;
    c->loan_start_month = 8;
    c->loan_start_year = 2000;
    c->loan_end_day = 30;
    c->loan_end_month = 6;
    c->loan_end_year = 2001;
  }
  if (!db.nations.is_empty()) db_create_nation_clubs_from_nations(db);
  build_comp_counts(db);
  build_nation_managers(db);
  db.loaded = true;
}

#undef QX_NAME

} // namespace qxed_test
