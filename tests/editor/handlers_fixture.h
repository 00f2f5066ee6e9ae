// A small database for the panels' handlers: two nations, three clubs (two
// called "United" for short) in one league, four staff with names, a staff
// configuration, a city with its weather; and the window started on it.
#pragma once
#include <cstring>

#include "panel_fillers.h"
#include "ui_fixture.h"

namespace qxed_test {

using namespace qxed;


inline void put(char* field, size_t width, const std::string& t) {
  std::memset(field, 0, width);
  std::memcpy(field, t.data(), std::min(t.size(), width - 1));
}
#define PUT(field, text) put(field, sizeof(field), text)

inline qx3_name* add_name(container<qx3_name>& table, const char* text, int32_t nation, int8_t count) {
  qx3_name* n = create_name(table);
  PUT(n->name, text);
  n->nation = nation;
  n->count = count;
  return n;
}

// Two nations, three clubs (two called "United" for short) in one league,
// four staff with names, one staff configuration, a city with a weather.
inline std::string handlers_database(const temp_dir& dir) {
  database db;
  create_default_index(db);
  qx3_nation* rur = create_nation(db);
  PUT(rur->name, "Ruritania");
  rur->number_staff = 120;
  rur->number_clubs = 3;
  qx3_nation* bor = create_nation(db);
  PUT(bor->name, "Borduria");
  rur->rival_nation[1] = 1;
  auto comp = std::make_unique<qx3_club_comp>();
  comp->id = db.club_comps.next_free_id();
  PUT(comp->name, "Ruritanian Premier League");
  comp->continent = comp->nation = comp->foreground_colour = comp->background_colour = -1;
  db.club_comps.append(std::move(comp));
  const char* clubs[3][2] = {{"Alpha", "United"}, {"Bravo", "United"}, {"Charlie", "Charlie"}};
  for (auto& k : clubs) {
    qx3_club* c = create_club(db);
    PUT(c->name, k[0]);
    PUT(c->short_name, k[1]);
    c->nation = 0;
    c->division = 0;
    c->last_division = 0;
    c->reputation = 10000;
    c->cash = 1000;
  }
  db.clubs.at(2)->rival_club[0] = 1;
  add_name(db.first_names, "Ann", 0, 1);    // 0
  add_name(db.first_names, "Bob", 0, 1);    // 1: two people, a count of 1
  add_name(db.first_names, "Cy", 1, 1);     // 2: Borduria's
  add_name(db.first_names, "Max", 0, 100);  // 3: a hundred or more
  add_name(db.second_names, "Archer", 0, 4);
  const int32_t firsts[4] = {0, 1, 3, 1};
  for (int i = 0; i < 4; ++i) {
    qx3_staff* s = create_staff(db);
    s->first_name = firsts[i];
    s->second_name = 0;
    s->nation = 0;
  }
  qx3_staff* ann = db.staff.at(0);
  set_staff_classification(db, ann, class_player, false);
  ann->club_contracted = 0;
  ann->club_job_for = job_player;
  db.clubs.at(0)->squad[0] = 0;
  db.staff.at(1)->club_contracted = 1;
  db.staff.at(1)->club_job_for = job_manager;
  db.clubs.at(1)->manager = 1;
  qx3_staff_preferences* p = db.staff_preferences.at(ann->preference_id);
  p->favourite_staff[0] = 2;
  qx3_staff_config* cfg = create_staff_config(db);
  PUT(cfg->first_name, "Ann");
  PUT(cfg->second_name, "Archer");
  PUT(cfg->club, "Alpha");
  PUT(cfg->type, "INJURY");
  PUT(cfg->injury_type, "COLD");
  qx3_weather* w = create_weather(db);
  PUT(w->name, "Coast");
  qx3_city* city = create_city(db);
  PUT(city->name, "Zenda");
  city->nation = 0;
  city->weather = 0;
  return save_small_database(db, dir);
}

class FieldHandlers : public EditorWindow {
 protected:
  void SetUp() override {
    EditorWindow::SetUp();
    start_on(handlers_database(dir));
    ASSERT_TRUE(database_loaded) << get_last_error();
  }
  // Shows the record of the kind with that id in its panel.
  void show(int kind, int32_t id) {
    ASSERT_TRUE(set_new_edit(kind) || current_kind() == kind);
    ui::list_view* l = frm_main->list_view;
    void* wanted = table_record_at(table_id_of_kind(kind), id);
    for (int i = 0; i < l->item_count(); ++i)
      if (l->item(i).data == wanted) select_row(l, i);
    ASSERT_EQ(current_record, wanted) << kind << " " << id;
  }
  static ui::control* ctl(const char* name) { return frm_panels->ctl(name); }
  // The user enters the field, types the text (empty: clears it) and leaves.
  void type_into(const char* name, const std::string& text) {
    auto* e = frm_panels->ctl_as<ui::edit>(name);
    ASSERT_NE(e, nullptr) << name;
    ui::app().set_focus(e);
    e->user_type(text);
    ui::app().set_focus(main_list());
  }
  static database& db() { return the_database(); }
};

} // namespace qxed_test
