// The editing panels: every record of the mini world filled and applied
// again, the fill rules per kind, the appliers' own rules, the history
// rebuild and the handlers that act at once.
#include <algorithm>
#include <filesystem>

#include "panel_fillers.h"
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

// What filling then applying changes on purpose: a missing name takes the
// nation's empty name. Everything else comes back byte for byte: a club join
// date, a reputation or a manager confidence shown as it was filled keeps its
// stored value, and the club's staff lists keep their stored order.
void documented_changes(database& db) {
  for (const auto& s : db.staff) {
    auto fix = [&](int32_t& link, container<qx3_name>& names) {
      if (link >= 0) return;
      qx3_name* n = find_name(names, "", s->nation);
      link = n ? n->id : -1;
    };
    fix(s->first_name, db.first_names);
    fix(s->second_name, db.second_names);
    fix(s->common_name, db.common_names);
  }
}

template <class T> void fill_and_apply_all(int kind, container<T>& table) {
  ASSERT_TRUE(set_new_edit(kind) || current_kind() == kind) << kind;
  for (int i = 0; i < table.size(); ++i) {
    T* r = table.at(i);
    current_record = r;
    ASSERT_TRUE(fill_panel_of_kind(kind, r)) << kind << " " << i;
    ASSERT_TRUE(apply_panel_of_kind(kind, r)) << kind << " " << i << ": " << get_gui_last_error();
  }
  // The panel shows the list's focused record again, as the window left it.
  ui::list_view* l = qxed::frm_main->list_view;
  current_record = l->focused() >= 0 ? l->item(l->focused()).data : nullptr;
  if (current_record) fill_panel_of_kind(kind, current_record);
}

// The first record and byte where two tables differ ("" when equal).
template <class T> std::string first_difference(const container<T>& a, const container<T>& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  std::string x = a.encode_all(), y = b.encode_all();
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i] != y[i])
      return "record " + std::to_string(i / record_size<T>) + " byte " + std::to_string(i % record_size<T>) + ": " +
             std::to_string(static_cast<uint8_t>(x[i])) + " against " + std::to_string(static_cast<uint8_t>(y[i]));
  return "";
}

std::vector<std::string> files_of(const std::string& folder) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace

TEST_F(EditorWindow, FillingAndApplyingTheMiniWorldChangesOnlyWhatIsDocumented) {
  database expected;
  ASSERT_TRUE(load_database(expected, mini_world_folder() + "index.dat")) << get_last_error();
  documented_changes(expected);
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  fill_and_apply_all(0, db.continents);
  fill_and_apply_all(1, db.nations);
  fill_and_apply_all(2, db.cities);
  fill_and_apply_all(3, db.stadiums);
  fill_and_apply_all(4, db.clubs);
  fill_and_apply_all(5, db.staff);
  fill_and_apply_all(7, db.first_names);
  fill_and_apply_all(8, db.second_names);
  fill_and_apply_all(9, db.common_names);
  fill_and_apply_all(10, db.club_comps);
  fill_and_apply_all(11, db.staff_comps);
  fill_and_apply_all(12, db.officials);
  fill_and_apply_all(13, db.colours);
  fill_and_apply_all(15, db.nation_club_comps);
  fill_and_apply_all(16, db.weather_configs);
  fill_and_apply_all(17, db.staff_configs);
  current_record = nullptr;
#define QX_SAME(t) EXPECT_EQ(first_difference(expected.t, db.t), "") << #t
  QX_SAME(continents);
  QX_SAME(nations);
  QX_SAME(cities);
  QX_SAME(stadiums);
  QX_SAME(clubs);
  QX_SAME(staff);
  QX_SAME(players);
  QX_SAME(non_players);
  QX_SAME(staff_preferences);
  QX_SAME(staff_histories);
  QX_SAME(first_names);
  QX_SAME(second_names);
  QX_SAME(common_names);
  QX_SAME(club_comps);
  QX_SAME(club_comp_histories);
  QX_SAME(nation_club_comps);
  QX_SAME(nation_club_comp_histories);
  QX_SAME(staff_comps);
  QX_SAME(staff_comp_histories);
  QX_SAME(officials);
  QX_SAME(colours);
#undef QX_SAME
  EXPECT_EQ(db.nation_managers, expected.nation_managers);
  std::string a = dir.file("expected"), b = dir.file("applied");
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  ASSERT_TRUE(save_database(expected, a + "/index.dat")) << get_last_error();
  ASSERT_TRUE(save_database(db, b + "/index.dat")) << get_last_error();
  ASSERT_EQ(files_of(a), files_of(b));
  for (const std::string& f : files_of(a)) EXPECT_TRUE(read_file(a + "/" + f) == read_file(b + "/" + f)) << f;
  free_database(expected);
}

namespace {

ui::control* ctl(const char* name) { return qxed::frm_panels->ctl(name); }
ui::combo_box* combo(const char* name) { return qxed::frm_panels->ctl_as<ui::combo_box>(name); }
ui::check_box* box(const char* name) { return qxed::frm_panels->ctl_as<ui::check_box>(name); }
ui::string_grid* grid(const char* name) { return qxed::frm_panels->ctl_as<ui::string_grid>(name); }
ui::list_box* list(const char* name) { return qxed::frm_panels->ctl_as<ui::list_box>(name); }

void add_history(database& db, int32_t staff, int16_t season, int32_t club) {
  auto h = std::make_unique<qx3_staff_history>();
  h->id = db.staff_histories.next_free_id();
  h->staff = staff;
  h->season = season;
  h->club = club;
  h->apps = 30;
  h->goals = 4;
  h->loan = 0;
  db.staff_histories.append(std::move(h));
}

// Two nations, four clubs (Alpha and Bravo in the premier league, Charlie in
// the lower division, Delta in none), three competitions and four staff:
// 0 Ann Archer (player at Alpha), 1 Bob Baker (player, national side only),
// 2 Cy Cole (non-player, coach at Alpha and national side), 3 Di Dean.
std::string league_database(const temp_dir& dir) {
  database db;
  create_default_index(db);
  for (const char* n : {"Ruritania", "Borduria"}) set_text(create_nation(db)->name, n);
  db.nations.at(1)->reputation = 7499;
  const char* comps[] = {"Ruritanian Premier League", "Ruritanian Lower Division", "Ruritanian Cup"};
  for (const char* n : comps) {
    auto c = std::make_unique<qx3_club_comp>();
    c->id = db.club_comps.next_free_id();
    set_text(c->name, n);
    c->continent = c->nation = c->foreground_colour = c->background_colour = -1;
    db.club_comps.append(std::move(c));
  }
  const struct {
    const char* name;
    int16_t rep;
    int8_t day;
    int32_t division;
  } clubs[] = {{"Alpha", 9999, -1, 0}, {"Bravo", -499, 6, 0}, {"Charlie", -500, 7, 1}, {"Delta", 0, 0, -1}};
  for (const auto& k : clubs) {
    qx3_club* c = create_club(db);
    set_text(c->name, k.name);
    set_text(c->short_name, k.name);
    c->nation = 0;
    c->reputation = k.rep;
    c->home_match_day = k.day;
    c->division = k.division;
  }
  const char* people[4][2] = {{"Ann", "Archer"}, {"Bob", "Baker"}, {"Cy", "Cole"}, {"Di", "Dean"}};
  for (int i = 0; i < 4; ++i) {
    qx3_staff* s = create_staff(db);
    qx3_name* f = create_first_name(db);
    set_text(f->name, people[i][0]);
    f->nation = 0;
    qx3_name* l = create_second_name(db);
    set_text(l->name, people[i][1]);
    l->nation = 0;
    s->first_name = f->id;
    s->second_name = l->id;
    s->nation = 0;
  }
  qx3_staff* ann = db.staff.at(0);
  set_staff_classification(db, ann, class_player, false);
  ann->club_contracted = 0;
  ann->club_job_for = job_player;
  ann->adaptability = static_cast<int8_t>(200);
  ann->int_apps = 200;
  db.clubs.at(0)->squad[0] = 0;
  set_staff_classification(db, db.staff.at(1), class_player, false);
  db.staff.at(1)->nation_contracted = 0;
  qx3_staff* cy = db.staff.at(2);
  set_staff_classification(db, cy, class_non_player, false);
  cy->club_contracted = 0;
  cy->club_job_for = job_coach;
  cy->nation_contracted = 0;
  db.clubs.at(0)->coaches[0] = 2;
  add_history(db, 0, 1999, 0);
  add_history(db, 1, 1990, 1);
  add_history(db, 0, 1997, 1);
  add_history(db, 0, 1998, 0);
  return save_small_database(db, dir);
}

void show(int kind, int32_t id) {
  ASSERT_TRUE(set_new_edit(kind) || current_kind() == kind);
  ui::list_view* l = qxed::frm_main->list_view;
  void* wanted = table_record_at(table_id_of_kind(kind), id);
  int row = -1;
  for (int i = 0; i < l->item_count(); ++i)
    if (l->item(i).data == wanted) row = i;
  ASSERT_GE(row, 0) << kind << " " << id;
  select_row(l, row);
  current_record = l->item(l->focused()).data;
  current_item_index = l->focused();
  ASSERT_TRUE(refresh_current_record(kind));
}

std::vector<std::string> grid_column(ui::string_grid* g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g->row_count(); ++r) out.push_back(g->cell(col, r));
  return out;
}

} // namespace

TEST_F(EditorWindow, FillersShowEachFieldKindWithItsTag) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  struct row {
    int kind;
    int32_t id;
    const char* control;
    const char* text;
    int tag;
  };
  const row rows[] = {
      {4, 0, "club_reputation", "19", -99},     {4, 1, "club_reputation", "0", -99},
      {4, 2, "club_reputation", "-1", -99},     {1, 1, "nation_reputation", "14", -99},
      {4, 0, "club_name", "Alpha", -99},        {4, 0, "club_nation", "Ruritania", 0},
      {4, 3, "club_division", "", -1},          {4, 0, "club_division", "Ruritanian Premier League", 0},
      {5, 0, "staff_adaptability", "-56", -99}, {5, 0, "staff_int_apps", "200", -99},
      {5, 0, "staff_club_contracted", "Alpha", 0}, {5, 0, "staff_first_name", "Ann", 1},  // first name 0 is the blank one
      {5, 0, "staff_date_of_birth", "", -99},   {5, 3, "staff_club_contracted", "", -1},
      {1, 0, "nation_manager", "", -1},         {0, 0, "continent_name", "", -99},
  };
  for (const auto& r : rows) {
    if (r.kind == 0 && db.continents.size() == 0) continue;
    show(r.kind, r.id);
    ui::control* c = ctl(r.control);
    ASSERT_NE(c, nullptr) << r.control;
    EXPECT_EQ(c->text, r.text) << r.control << " of " << r.id;
    EXPECT_EQ(c->tag, r.tag) << r.control << " of " << r.id;
  }
  // Drop-down lists: the home match day shows value + 1; the job list maps codes 7 and 14.
  const struct {
    int32_t club;
    int item;
  } days[] = {{0, 0}, {1, 7}, {2, -1}};
  for (auto d : days) {
    show(4, d.club);
    EXPECT_EQ(combo("club_home_match_day")->item_index, d.item) << d.club;
  }
  const struct {
    int8_t code;
    int item;
  } jobs[] = {{7, 6}, {14, 13}, {16, -1}, {11, 10}};
  for (auto j : jobs) {
    db.staff.at(0)->club_job_for = j.code;
    fill_staff_panel(db.staff.at(0));
    EXPECT_EQ(combo("staff_club_job_for")->item_index, j.item) << int(j.code);
  }
  db.staff.at(0)->club_job_for = job_player;
  // The history sorted by season, then the empty row for a new season.
  show(5, 0);
  EXPECT_EQ(grid_column(grid("staff_history"), 0), (std::vector<std::string>{"1997", "1998", "1999", ""}));
  EXPECT_EQ(grid_column(grid("staff_history"), 1), (std::vector<std::string>{"Bravo", "Alpha", "Alpha", ""}));
  EXPECT_EQ(grid("staff_history")->object(1, 2), 0) << "club 0 is a club";
  EXPECT_EQ(grid("staff_history")->object(1, 4), grid_no_link);
  // Squad list and its label.
  show(4, 0);
  EXPECT_EQ(ctl("club_squad_label")->text, "Squad (1/50)");
  EXPECT_EQ(ctl("club_coaches_label")->text, "Coaches (1/5)");
  EXPECT_EQ(ctl("club_directors_label")->text, "Directors (0/3)");
}

TEST_F(EditorWindow, StaffContractBoxesAndPartPages) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  struct row {
    int32_t staff;
    int8_t classification;
    bool club_ticked, nation_ticked, nation_enabled, nation_panel_enabled;
  };
  const row rows[] = {
      {0, class_player, true, false, false, false},     // club only (rule A, D)
      {1, class_player, false, true, false, false},     // national side only: ticked but disabled
      {2, class_non_player, true, true, true, true},    // both contracts, non-player
      {3, class_not_set, false, false, false, false},   // neither (rule C)
  };
  for (const auto& r : rows) {
    show(5, r.staff);
    EXPECT_EQ(box("radiobutton_staff_club_contract")->checked(), r.club_ticked) << r.staff;
    EXPECT_EQ(box("radiobutton_staff_nation_contract")->checked(), r.nation_ticked) << r.staff;
    EXPECT_EQ(box("radiobutton_staff_nation_contract")->enabled, r.nation_enabled) << r.staff;
    EXPECT_EQ(ctl("staff_nation_contracted")->enabled, r.nation_panel_enabled) << r.staff;
    EXPECT_EQ(box("radiobutton_staff_club_contract")->enabled, true) << r.staff;
  }
  // Part pages: a player has no Coach and Types tabs; a staff member without
  // preferences keeps the Prefs tab with its content hidden.
  auto tab = [](const char* n) { return qxed::frm_panels->ctl_as<ui::tab_sheet>(n)->tab_visible; };
  show(5, 0);
  EXPECT_FALSE(tab("tabsheet_staff_np1"));
  EXPECT_FALSE(tab("tabsheet_staff_np2"));
  EXPECT_TRUE(tab("tabsheet_staff_pl1"));
  EXPECT_TRUE(ctl("panel_staff_prefs")->visible);
  auto* pc = qxed::frm_panels->ctl_as<ui::page_control>("pc_staff");
  show(5, 2);
  pc->active_page = 6;  // "&7. Pos"
  db.staff.at(3)->preference_id = -1;
  show(5, 3);
  EXPECT_EQ(pc->active_page, 0) << "a page of a missing part goes back to the first page";
  EXPECT_FALSE(tab("tabsheet_staff_pl1"));
  EXPECT_FALSE(ctl("panel_staff_prefs")->visible);
  EXPECT_TRUE(tab("tabsheet_staff_prefs"));
}

TEST_F(EditorWindow, CompetitionClubsLabelAndTab) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  struct row {
    const char* name;
    int needed, current;
    const char* label;  // null: no Clubs tab
  };
  const row rows[] = {
      {"Ruritanian Premier League", 20, 18, "Clubs in this competition (18/20)"},
      {"Ruritanian Cup", 0, 0, nullptr},
      {"Third Lower Division", 0, 3, "Clubs in this competition (3/min.0)"},
      {"Borduria a premier division", 10, 4, "Clubs in this competition (4)"},
      {"Borduria A Lower Division", 10, 4, "Clubs in this competition (4)"},
  };
  qx3_club_comp* c = db.club_comps.at(2);
  for (const auto& r : rows) {
    set_text(c->name, r.name);
    db.comp_counts[2].needed_count = r.needed;
    db.comp_counts[2].current_count = r.current;
    ASSERT_TRUE(fill_club_comp_panel(c));
    auto* t = qxed::frm_panels->ctl_as<ui::tab_sheet>("tabsheet_club_competition_clubs");
    EXPECT_EQ(t->tab_visible, r.label != nullptr) << r.name;
    if (r.label) EXPECT_EQ(ctl("club_competition_club_list_label")->text, r.label) << r.name;
  }
  ASSERT_TRUE(fill_nation_comp_panel(c));
  EXPECT_FALSE(qxed::frm_panels->ctl_as<ui::tab_sheet>("tabsheet_club_competition_clubs")->tab_visible);
}

TEST_F(EditorWindow, StaffConfigurationDisplayAndChecks) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  qx3_staff_config* c = create_staff_config(db);
  set_text(c->first_name, "Ann");
  set_text(c->second_name, "Archer");
  set_text(c->club, "Alpha");
  struct shown {
    const char* type;
    int32_t chance, confidence;
    uint8_t recurring, future;
    int item;
    const char* chance_text;
    const char* confidence_text;
  };
  const shown cases[] = {
      {"INJURY", -25, 0, 0, 1, 0, "6", ""},  {"INJURY", 6, 0, 1, 0, 0, "6", ""},
      {"", 0, 0, 0, 0, 0, "", ""},           {"MANAGER_CONF", 0, 7500, 0, 0, 1, "", "15"},
      {"loan", 0, 0, 0, 0, 4, "", ""},
  };
  for (const auto& k : cases) {
    set_text(c->type, k.type);
    set_text(c->injury_type, "FLU");
    c->injury_recurring_chance = k.chance;
    c->manager_confidence = k.confidence;
    c->injury_recurring = k.recurring;
    c->injury_future = k.future;
    ASSERT_TRUE(fill_staff_config_panel(c));
    EXPECT_EQ(ctl("staff_config_staff")->text, "Ann Archer");
    EXPECT_EQ(combo("staff_config_type")->item_index, k.item) << k.type;
    EXPECT_EQ(ctl("staff_config_injury_recurring_chance")->text, k.chance_text) << k.type;
    EXPECT_EQ(ctl("staff_config_manager_confidence")->text, k.confidence_text) << k.type;
  }
  set_text(c->common_name, "Annie");
  fill_staff_config_panel(c);
  EXPECT_EQ(ctl("staff_config_staff")->text, "Ann \"Annie\" Archer");
  // The applier's checks, in their order.
  const struct {
    int type;
    const char* fill_in;  // control set before the apply
    const char* value;
    const char* message;
  } checks[] = {
      {1, "staff_config_manager_confidence", "", "Manager confidence is empty."},
      {4, "staff_config_loan_start", "01082000", "No club for loan."},
      {3, "staff_config_future_transfer_date", "", "No club for future transfer."},
  };
  for (const auto& k : checks) {
    combo("staff_config_type")->select_quietly(k.type);
    ctl(k.fill_in)->text = k.value;
    EXPECT_FALSE(apply_staff_config_panel(c)) << k.message;
    EXPECT_EQ(get_gui_last_error(), k.message);
  }
  // A loan with club and start but no end: the keyword and club are kept.
  combo("staff_config_type")->select_quietly(4);
  ctl("staff_config_loan_to_club")->text = "Bravo";
  ctl("staff_config_loan_to_club")->tag = -1;
  ctl("staff_config_loan_start")->text = "01082000";
  ctl("staff_config_loan_end")->text = "";
  EXPECT_FALSE(apply_staff_config_panel(c));
  EXPECT_EQ(get_gui_last_error(), "No end date for loan.");
  EXPECT_STREQ(c->type, "LOAN");
  EXPECT_STREQ(c->loan_to_club, "Bravo");
  EXPECT_EQ(c->manager_confidence, 0);
  // A future injury stores the chance minus 31; confidence 20 stores 10,000.
  combo("staff_config_type")->select_quietly(0);
  combo("staff_config_injury_type")->select_quietly(1);
  box("staff_config_injury_recurring")->set_checked(true);
  box("staff_config_injury_future")->set_checked(true);
  ctl("staff_config_injury_recurring_chance")->text = "10";
  EXPECT_TRUE(apply_staff_config_panel(c)) << get_gui_last_error();
  EXPECT_EQ(c->injury_recurring_chance, -21);
  EXPECT_EQ(c->injury_future, 1);
  EXPECT_EQ(c->injury_recurring, 0);
  combo("staff_config_type")->select_quietly(1);
  ctl("staff_config_manager_confidence")->text = "20";
  EXPECT_TRUE(apply_staff_config_panel(c));
  EXPECT_EQ(c->manager_confidence, 10000);
  // An invalid transfer date is refused, not stored as an undefined day.
  combo("staff_config_type")->select_quietly(3);
  ctl("staff_config_future_transfer_to_club")->text = "Bravo";
  ctl("staff_config_future_transfer_date")->text = "31022001";
  for (const char* n : {"staff_config_future_transfer_fee", "staff_config_future_transfer_weekly_wage",
                        "staff_config_future_transfer_contract_length"})
    ctl(n)->text = "-1";
  EXPECT_FALSE(apply_staff_config_panel(c));
  EXPECT_EQ(c->future_transfer_day, 0);
}

TEST_F(EditorWindow, AppliersOwnRules) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  // Club rename carried into every configuration text, any capitals.
  qx3_staff_config* c = create_staff_config(db);
  set_text(c->club, "ALPHA");
  set_text(c->future_transfer_to_club, "alpha");
  set_text(c->loan_to_club, "Bravo");
  show(4, 0);
  ctl("club_name")->text = "Beta";
  ctl("club_reputation")->text = "20";
  combo("club_home_match_day")->select_quietly(7);
  ASSERT_TRUE(apply_current_panel());
  EXPECT_STREQ(c->club, "Beta");
  EXPECT_STREQ(c->future_transfer_to_club, "Beta");
  EXPECT_STREQ(c->loan_to_club, "Bravo");
  EXPECT_EQ(db.clubs.at(0)->reputation, 10000);
  EXPECT_EQ(db.clubs.at(0)->home_match_day, 6);
  // Clearing the coaches frees Cy from the club when the club is applied.
  list("club_coaches")->clear();
  ASSERT_TRUE(apply_current_panel());
  EXPECT_EQ(db.staff.at(2)->club_contracted, -1);
  EXPECT_EQ(db.staff.at(0)->club_contracted, 0) << "Ann is still in the squad";
  // A number that is no number keeps the field and shows the reader's message.
  show(5, 0);
  ctl("staff_adaptability")->text = "12a";
  script.shown.clear();
  EXPECT_TRUE(apply_current_panel());
  EXPECT_EQ(db.staff.at(0)->adaptability, static_cast<int8_t>(200));
  ASSERT_FALSE(script.shown.empty());
  EXPECT_EQ(script.shown[0].text, "apply_from_control(..): Error casting from AnsiString in edit: staff_adaptability");
  // An empty number edit stores 0 and shows "0"; 300 in a byte stores 44.
  ctl("staff_adaptability")->text = "";
  ctl("staff_ambition")->text = "300";
  EXPECT_TRUE(apply_current_panel());
  EXPECT_EQ(db.staff.at(0)->adaptability, 0);
  EXPECT_EQ(ctl("staff_adaptability")->text, "0");
  EXPECT_EQ(db.staff.at(0)->ambition, 44);
  // A club join date left empty as it was shown stays unset; one the user
  // empties stores 2 January 1996; job "Player" (10) stores 11.
  char buf[16] = {};
  ASSERT_STREQ(db.staff.at(0)->club_date_joined.get_as_string(buf, sizeof buf), "");
  ASSERT_EQ(ctl("staff_club_date_joined")->text, "");
  EXPECT_TRUE(apply_current_panel());
  EXPECT_STREQ(db.staff.at(0)->club_date_joined.get_as_string(buf, sizeof buf), "") << "nothing was edited";
  ctl("staff_club_date_joined")->text = "05071999";
  EXPECT_TRUE(apply_current_panel());
  EXPECT_STREQ(db.staff.at(0)->club_date_joined.get_as_string(buf, sizeof buf), "05071999");
  ASSERT_TRUE(fill_staff_panel(db.staff.at(0)));
  ctl("staff_club_date_joined")->text = "";
  EXPECT_TRUE(apply_current_panel());
  EXPECT_STREQ(db.staff.at(0)->club_date_joined.get_as_string(buf, sizeof buf), "02011996");
  EXPECT_EQ(db.staff.at(0)->club_job_for, job_player);
  // A missing name with no empty name of his nation stays missing (not id 0).
  ctl("staff_common_name")->tag = -1;
  EXPECT_TRUE(apply_current_panel());
  qx3_name* empty = find_common_name(db, "", 0);
  EXPECT_EQ(db.staff.at(0)->common_name, empty ? empty->id : -1);
  // Officials keep a missing name as -1.
  qx3_official* o = create_official(db);
  ASSERT_TRUE(fill_official_panel(o));
  ctl("official_first_name")->tag = -1;
  ASSERT_TRUE(apply_official_panel(o));
  EXPECT_EQ(o->first_name, -1);
  // A nation created after the load keeps its manager.
  qx3_nation* n = create_nation(db);
  ASSERT_TRUE(fill_nation_panel(n));
  EXPECT_EQ(ctl("nation_manager")->tag, -1);
  ctl("nation_manager")->tag = 2;
  ASSERT_TRUE(apply_nation_panel(n));
  ASSERT_GT(db.nation_managers.size(), static_cast<size_t>(n->id));
  EXPECT_EQ(db.nation_managers[static_cast<size_t>(n->id)], 2);
}

TEST_F(EditorWindow, NameRenameMovesStaffOfTheNation) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  // A second "Ann" of Borduria; Di (Ruritania) and a Bordurian both carry it.
  qx3_name* other = create_first_name(db);
  set_text(other->name, "ANN");
  other->nation = 1;
  db.staff.at(3)->first_name = other->id;
  qx3_staff* bordurian = create_staff(db);
  bordurian->nation = 1;
  bordurian->first_name = other->id;
  show(7, db.staff.at(0)->first_name);
  auto* record = static_cast<qx3_name*>(current_record);
  ctl("name_name")->text = "Anna";
  ASSERT_TRUE(apply_current_panel());
  EXPECT_STREQ(record->name, "Anna");
  EXPECT_EQ(db.staff.at(3)->first_name, record->id) << "Ruritanian with the same spelling moves onto it";
  EXPECT_EQ(bordurian->first_name, other->id);
}

TEST_F(EditorWindow, HistoryRebuildKeepsEveryOwnersEntries) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  show(5, 0);
  std::string before = db.staff_histories.encode_all();
  ASSERT_TRUE(apply_current_panel());
  EXPECT_EQ(db.staff_histories.encode_all(), before) << "an unchanged grid leaves the table as it was";
  ui::string_grid* g = grid("staff_history");
  // A row typed at the bottom, with numbers to be limited.
  int last = g->row_count() - 1;
  g->cell(0, last) = "2000";
  g->object(1, last) = 3;
  g->cell(2, last) = "300";
  g->cell(3, last) = "-5";
  g->cell(4, last) = "2";
  // A season that is not a number refuses the whole apply and loses nothing.
  g->cell(0, 1) = "19x7";
  EXPECT_FALSE(apply_current_panel());
  EXPECT_EQ(db.staff_histories.encode_all(), before);
  g->cell(0, 1) = "99999";
  ASSERT_TRUE(apply_current_panel()) << get_gui_last_error();
  auto mine = history_of(db.staff_histories, 0);
  ASSERT_EQ(mine.size(), 4u);
  EXPECT_EQ(mine[0]->season, -31073);
  EXPECT_EQ(mine[3]->season, 2000);
  EXPECT_EQ(mine[3]->apps, 255);
  EXPECT_EQ(mine[3]->goals, 0);
  EXPECT_EQ(mine[3]->loan, -1);
  EXPECT_EQ(mine[3]->club, 3);
  EXPECT_EQ(mine[1]->club, 0) << "a season at club 0 survives";
  // Clearing removes the owner's entries; the table stays dense.
  clear_grid(g);
  ASSERT_TRUE(apply_current_panel());
  EXPECT_TRUE(history_of(db.staff_histories, 0).empty());
  ASSERT_EQ(db.staff_histories.size(), 1);
  EXPECT_EQ(db.staff_histories.at(0)->id, 0);
  EXPECT_EQ(db.staff_histories.at(0)->staff, 1);
}

TEST_F(EditorWindow, RemovingHistoryEntriesClosesTheGapsFromTheEnd) {
  container<qx3_staff_history> t{"staff_histories", 17};
  for (int i = 0; i < 10; ++i) {
    auto h = std::make_unique<qx3_staff_history>();
    h->id = i;
    h->staff = i == 3 || i == 7 ? 5 : 1;
    h->season = static_cast<int16_t>(1990 + i);
    t.append(std::move(h));
  }
  remove_history_entries(t, {3, 7});
  ASSERT_EQ(t.size(), 8);
  EXPECT_EQ(t.at(3)->season, 1999);
  EXPECT_EQ(t.at(7)->season, 1998);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.at(i)->id, i);
  EXPECT_EQ(t.free_ids(), (std::vector<int32_t>{8, 9}));
}

TEST_F(EditorWindow, StaffHistoryCellChecks) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  show(5, 0);
  ui::string_grid* g = grid("staff_history");
  const struct {
    int col;
    const char* text;
    bool moves;
    const char* message;
  } rows[] = {
      {0, "1974", false, "Invalid season. Use 1975-2000"},
      {0, "2000", true, nullptr},
      {0, "abc", true, "Invalid value. abc is not a number."},
      {2, "256", false, "Invalid number of appearances. Use 0-255"},
      {3, "-1", false, "Invalid number of goals. Use 0-255"},
      {4, "-7", true, nullptr},
      {1, "anything", true, nullptr},
  };
  for (const auto& r : rows) {
    g->col = r.col;
    g->row = 1;
    g->cell(r.col, 1) = r.text;
    script.shown.clear();
    EXPECT_EQ(g->select_cell(r.col, 2), r.moves) << r.text;
    if (r.message) {
      ASSERT_EQ(script.shown.size(), 1u) << r.text;
      EXPECT_EQ(script.shown[0].text, r.message);
    } else {
      EXPECT_TRUE(script.shown.empty()) << r.text;
    }
  }
}

namespace {

// Whether every competition's count and club list agree with the clubs'
// division links counted afresh.
void expect_divisions_consistent(const database& db) {
  for (int d = 0; d < db.club_comps.size(); ++d) {
    std::vector<int32_t> linked;
    for (const auto& c : db.clubs)
      if (c->division == d) linked.push_back(c->id);
    const qx3_comp_count& n = db.comp_counts[static_cast<size_t>(d)];
    std::vector<int32_t> listed = n.club_ids;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, linked) << "competition " << d;
    EXPECT_EQ(n.current_count, static_cast<int32_t>(linked.size())) << "competition " << d;
  }
}

std::function<void(ui::form&)> pick_row(const std::string& caption) {
  return [caption](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    for (int i = 0; i < d.list_view->item_count(); ++i)
      if (d.list_view->item(i).caption == caption) select_row(d.list_view, i);
    d.button_ok->click();
  };
}

} // namespace

TEST_F(EditorWindow, DivisionCommandsKeepCountsAndLinksInStep) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  auto* f = qxed::frm_panels;
  show(10, 0);
  ui::list_box* clubs = list("club_competition_club_list");
  EXPECT_EQ(ctl("club_competition_club_list_label")->text, "Clubs in this competition (2/2)");
  // A full league refuses Add before the chooser opens.
  script.shown.clear();
  f->button_add_clubClick();
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"This competition has no room for more clubs."}));
  // Del takes Alpha out (asked once); then Add takes Delta in.
  clubs->item_index = 0;
  f->button_del_clubClick();
  EXPECT_EQ(db.clubs.at(0)->division, -1);
  EXPECT_EQ(ctl("club_competition_club_list_label")->text, "Clubs in this competition (1/2)");
  expect_divisions_consistent(db);
  on_modal(pick_row("Delta"));
  f->button_add_clubClick();
  EXPECT_EQ(db.clubs.at(3)->division, 0);
  expect_divisions_consistent(db);
  // Swap Bravo with Charlie of the lower division: links exchanged, counts kept.
  clubs->item_index = clubs->index_of_object(1);
  on_modal(pick_row("Charlie"));
  script.shown.clear();
  f->button_swap_clubClick();
  ASSERT_FALSE(script.shown.empty());
  EXPECT_EQ(script.shown[0].text,
            "Bravo is in Ruritanian Premier League.\nCharlie is in Ruritanian Lower Division.\nSwap these teams around?");
  EXPECT_EQ(db.clubs.at(1)->division, 1);
  EXPECT_EQ(db.clubs.at(2)->division, 0);
  EXPECT_GE(clubs->index_of_object(2), 0);
  expect_divisions_consistent(db);
  // A lower division grows beyond its loaded size.
  show(10, 1);
  on_modal(pick_row("Alpha"));
  f->button_add_clubClick();
  EXPECT_EQ(db.clubs.at(0)->division, 1);
  EXPECT_EQ(ctl("club_competition_club_list_label")->text, "Clubs in this competition (2/min.1)");
  expect_divisions_consistent(db);
  // Clear asks once and empties the division.
  script.shown.clear();
  f->button_clear_clubClick();
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Do you want to remove all clubs from this competition?"}));
  EXPECT_TRUE(clubs->items.empty());
  EXPECT_EQ(ctl("club_competition_club_list_label")->text, "Clubs in this competition (0/min.1)");
  expect_divisions_consistent(db);
}

TEST_F(EditorWindow, StaffJobAndClassificationHandlers) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  show(5, 0);
  ui::app().set_focus(qxed::frm_main->list_view);
  struct row {
    const char* list;
    int item;
    const char* message;
    int item_after;
  };
  const row rows[] = {
      {"staff_club_job_for", 0, "Cannot select 'not set' as job type.", 10},
  };
  for (const auto& r : rows) {
    script.shown.clear();
    combo(r.list)->set_item_index(r.item);
    EXPECT_EQ(script.texts(), (std::vector<std::string>{r.message}));
    EXPECT_EQ(combo(r.list)->item_index, r.item_after);
  }
  // Bob has a national side: only "Manager" is a nation job.
  show(5, 1);
  script.shown.clear();
  combo("staff_nation_job_for")->set_item_index(7);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"The only job type you can set for nations is 'manager'."}));
  EXPECT_EQ(combo("staff_nation_job_for")->item_index, 0);
  combo("staff_nation_job_for")->set_item_index(5);
  EXPECT_EQ(db.staff.at(1)->nation_job_for, job_manager);
  // Cy coaches at Alpha: a player-only classification is refused.
  show(5, 2);
  script.shown.clear();
  combo("staff_classification")->set_item_index(class_player);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{
                                "This staff has a non-player job and setting to a player-only classification is not allowed."}));
  EXPECT_EQ(db.staff.at(2)->classification, class_non_player);
  EXPECT_EQ(combo("staff_classification")->item_index, class_non_player);
  // Ann becomes a player and non-player: her coach pages appear.
  show(5, 0);
  combo("staff_classification")->set_item_index(class_both);
  EXPECT_GE(db.staff.at(0)->non_player_id, 0);
  EXPECT_TRUE(qxed::frm_panels->ctl_as<ui::tab_sheet>("tabsheet_staff_np1")->tab_visible);
}

TEST_F(EditorWindow, AttributeButtons) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  show(5, 0);
  auto* f = qxed::frm_panels;
  struct row {
    int page;
    char op;
    const char* field;
    const char* before;
    const char* after;
  };
  const row rows[] = {
      {1, '+', "staff_pl_potential_ability", "150", "151"}, {1, '+', "staff_pl_potential_ability", "0", "0"},
      {1, '+', "staff_pl_potential_ability", "-1", "-1"},   {1, '-', "staff_pl_potential_ability", "0", "-1"},
      {1, '-', "staff_pl_potential_ability", "-2", "-2"},   {1, '-', "staff_pl_current_ability", "0", "0"},
      {1, '+', "staff_pl_goalkeeper", "20", "20"},          {2, '+', "staff_pl_pace", "0", "1"},
      {0, '+', "staff_np_coaching", "0", "0"},              {0, 'H', "staff_np_potential_ability", "3", "200"},
      {2, 'H', "staff_pl_pace", "3", "20"},                 {2, 'H', "staff_pl_injury_proneness", "3", "1"},
      {1, 'H', "staff_pl_free_role", "3", "20"},            {1, 'H', "staff_pl_squad_number", "7", "7"},
  };
  for (const auto& r : rows) {
    show(5, r.page == 0 ? 2 : 0);  // Cy has the coach pages, Ann the player pages
    ctl(r.field)->text = r.before;
    f->attribute_button(r.page, r.op);
    EXPECT_EQ(ctl(r.field)->text, r.after) << r.field << " " << r.op << " " << r.before;
  }
}

TEST_F(EditorWindow, SquadAddAsksForTheContract) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  show(4, 0);
  auto* f = qxed::frm_panels;
  // Bob joins the squad; the dialog takes Enter with a refused join date first.
  on_modal(pick_row("Baker, Bob"));
  on_modal([](ui::form& form) {
    auto& d = static_cast<Tfrm_contract&>(form);
    d.staff_club_date_joined->text = "21072000";
    ui::app().set_focus(d.staff_club_date_joined);
    int key = ui::vk_return;
    d.FormKeyDown(key);
    EXPECT_FALSE(d.ok_pressed) << "the join date's check runs before OK";
    d.staff_club_date_joined->text = "01082000";
    d.staff_club_date_joined->text = "01071999";
    d.staff_club_estimated_wage->text = "5000";
    key = ui::vk_return;
    d.FormKeyDown(key);
  });
  script.shown.clear();
  f->button_add_playerClick();
  EXPECT_NE(std::find(script.texts().begin(), script.texts().end(),
                      "Invalid date. Latest join date is game start (20/07/2000)."),
            script.texts().end());
  EXPECT_GE(list("club_squad")->index_of_object(1), 0);
  char buf[16] = {};
  EXPECT_STREQ(db.staff.at(1)->club_date_joined.get_as_string(buf, sizeof buf), "01071999");
  EXPECT_EQ(db.staff.at(1)->club_estimated_wage, 5000);
  EXPECT_EQ(ctl("club_squad_label")->text, "Squad (2/50)");
  // A full list refuses before the chooser.
  for (int i = 0; i < 2; ++i) list("club_directors")->add("d" + std::to_string(i), 10 + i);
  list("club_directors")->add("d2", 12);
  script.shown.clear();
  f->panels_list_box_key_down(list("club_directors"), ui::vk_insert, ui::shift_none);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Reached maximium of 3 directors."}));
  // Alt+C on the coaches asks and empties the list.
  script.shown.clear();
  f->panels_list_box_key_down(list("club_coaches"), 'C', ui::shift_alt);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Remove all coaches?"}));
  EXPECT_EQ(ctl("club_coaches_label")->text, "Coaches (0/5)");
}

TEST_F(EditorWindow, ContractBoxesAskOnlyOnTheUsersClick) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  show(5, 0);
  auto* club_box = box("radiobutton_staff_club_contract");
  ASSERT_TRUE(club_box->checked());
  ui::app().set_focus(club_box);
  // Cancel: the box is ticked again and nothing changes.
  script.shown.clear();
  script.answers = {ui::dlg_answer::cancel};
  club_box->set_checked(false);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Are you sure? This will result in his club contract being reset."}));
  EXPECT_TRUE(club_box->checked());
  EXPECT_EQ(db.staff.at(0)->club_contracted, 0);
  // OK: off the club's lists, the club field and both dates emptied, the panel applied.
  script.answers = {ui::dlg_answer::ok};
  club_box->set_checked(false);
  EXPECT_EQ(db.staff.at(0)->club_contracted, -1);
  EXPECT_EQ(db.clubs.at(0)->squad[0], -1);
  EXPECT_EQ(ctl("staff_club_contracted")->text, "");
  EXPECT_EQ(ctl("staff_club_contracted")->tag, -1);
  EXPECT_FALSE(ctl("staff_club_job_for")->enabled);
  // Filling never asks.
  ui::app().set_focus(qxed::frm_main->list_view);
  script.shown.clear();
  show(5, 2);
  show(5, 1);
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(EditorWindow, SquadTipNamesPositionsAndSides) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  qx3_staff_player* p = db.players.get(db.staff.at(0)->player_id);
  ASSERT_NE(p, nullptr);
  struct row {
    int gk, att, am, left, right, mid;
    const char* tail;
  };
  const row rows[] = {
      {16, 0, 0, 15, 0, 0, "GK L"},  {0, 18, 0, 0, 0, 0, "S "},  {0, 18, 0, 0, 17, 0, "F R"},
      {0, 0, 0, 0, 0, 16, "M "},     {0, 0, 15, 0, 0, 16, "AM "},
  };
  show(4, 0);  // leaving the staff panel first writes it into Ann's records
  for (const auto& r : rows) {
    std::fill(std::begin(p->positions), std::end(p->positions), int8_t{0});
    std::fill(std::begin(p->sides), std::end(p->sides), int8_t{0});
    p->positions[pos_goalkeeper] = static_cast<int8_t>(r.gk);
    p->positions[pos_attacker] = static_cast<int8_t>(r.att);
    p->positions[pos_att_midfielder] = static_cast<int8_t>(r.am);
    p->positions[pos_midfielder] = static_cast<int8_t>(r.mid);
    p->sides[side_left] = static_cast<int8_t>(r.left);
    p->sides[side_right] = static_cast<int8_t>(r.right);
    qxed::frm_panels->club_squadMouseMove(0);
    EXPECT_EQ(list("club_squad")->hint, std::string("Name: Archer, Ann\nD.O.B: \nNationality: Ruritania\nPosition: ") + r.tail);
  }
}

TEST_F(EditorWindow, HistoryGridButtonsAndKeys) {
  start_on(league_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  show(5, 0);
  auto* f = qxed::frm_panels;
  ui::string_grid* g = grid("staff_history");
  int rows = g->row_count();
  f->panels_historyKeyDown(g, ui::vk_insert);
  EXPECT_EQ(g->row_count(), rows + 1);
  EXPECT_EQ(g->object(0, rows), grid_no_link);
  g->row = 1;
  script.shown.clear();
  script.answers = {ui::dlg_answer::cancel};
  f->panels_historyKeyDown(g, ui::vk_delete);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Delete season 1997? "}));
  EXPECT_EQ(g->row_count(), rows + 1);
  f->button_delete_from_history();
  EXPECT_EQ(g->row_count(), rows);
  EXPECT_EQ(g->cell(0, 1), "1998");
  // Enter in the club column opens the club chooser at the typed text's match.
  g->col = 1;
  g->row = 1;
  g->cell(1, 1) = "Del";
  on_modal(pick_row("Delta"));
  f->panels_historyKeyDown(g, ui::vk_return);
  EXPECT_EQ(g->cell(1, 1), "Delta");
  EXPECT_EQ(g->object(1, 1), 3);
  script.shown.clear();
  f->button_clear_history();
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Clear history for Archer, Ann? "}));
  EXPECT_EQ(g->row_count(), 2);
  ASSERT_TRUE(apply_current_panel());
  EXPECT_TRUE(history_of(db.staff_histories, 0).empty());
  // A file name longer than its field is cut to fit with its zero.
  qx3_index* entry = db.index.at(0);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(fill_index_panel(entry));
  ctl("index_filename")->text = std::string(80, 'x');
  ASSERT_TRUE(apply_index_panel(entry));
  EXPECT_EQ(std::string(entry->filename, strnlen(entry->filename, sizeof entry->filename)), std::string(50, 'x'));
}
