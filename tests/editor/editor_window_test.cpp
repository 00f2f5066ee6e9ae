// The main window on the shipped mini world: start-up, the eighteen edit
// kinds with their lists, Insert per kind, the menus and the start-up paths.
#include <cstring>

#include "Registry.h"
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

// The folded form of a caption, as the list sorts it.
std::string folded(const std::string& s) {
  char buf[256] = {};
  fold_text_copy(buf, s.c_str(), 255);
  return buf;
}

// How many records of a name table the list shows: not empty, not one blank.
int listed_names(const container<qx3_name>& t) {
  int n = 0;
  for (const auto& r : t) {
    std::string s = text_of(r->name);
    if (!s.empty() && s != " ") ++n;
  }
  return n;
}

int expected_rows(int kind) {
  database& db = the_database();
  switch (kind) {
    case 0: return db.continents.size();
    case 1: return db.nations.size();
    case 2: return db.cities.size();
    case 3: return db.stadiums.size();
    case 4: return db.clubs.size();
    case 5: return db.staff.size();
    case 6: return db.index.size();
    case 7: return listed_names(db.first_names);
    case 8: return listed_names(db.second_names);
    case 9: return listed_names(db.common_names);
    case 10: return db.club_comps.size();
    case 11: return db.staff_comps.size();
    case 12: return db.officials.size();
    case 13: return db.colours.size();
    case 14: return db.nation_clubs.size();
    case 15: return db.nation_club_comps.size();
    case 16: return db.weather_configs.size();
    case 17: return db.staff_configs.size();
  }
  return -1;
}

} // namespace

TEST_F(EditorWindow, StartsOnTheStaffOfTheLoadedWorld) {
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded) << get_last_error();
  EXPECT_EQ(frm_main->caption, "Quixmoor 00/01 Editor v1.0.2");
  EXPECT_EQ(frm_main->status_bar->panels[1].text, " Editing " + mini_world_folder());
  EXPECT_EQ(current_kind(), 5);
  EXPECT_TRUE(frm_main->menu->find("menu_staff")->checked);
  for (const char* hidden : {"menu_indexes", "menu_nation_clubs", "N9", "menu_N5"})
    EXPECT_FALSE(frm_main->menu->find(hidden)->visible) << hidden;
  EXPECT_TRUE(frm_main->menu_view->enabled);
  EXPECT_EQ(frm_panels->ctl_as<ui::combo_box>("nation_first_language")->items.size(), 61u);
  EXPECT_EQ(frm_panels->ctl_as<ui::combo_box>("staff_config_injury_type")->items.size(), 75u);
  EXPECT_EQ(frm_panels->ctl_as<ui::combo_box>("staff_config_injury_type")->items[58], "Disloacted shoulder");
  EXPECT_EQ(frm_panels->ctl_as<ui::combo_box>("staff_club_job_for")->items[13], "Player/Coach");
  EXPECT_EQ(frm_panels->ctl_as<ui::combo_box>("club_home_match_day")->items[0], "Not set");
  EXPECT_EQ(frm_panels->ctl_as<ui::combo_box>("club_home_match_day")->items[7], "Sunday");
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(EditorWindow, EveryKindListsItsRecordsSortedWithInitials) {
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded) << get_last_error();
  struct Case {
    int kind;
    const char* panel;
  };
  const Case cases[] = {
      {0, "panel_continent"}, {1, "panel_nation"},     {2, "panel_city"},         {3, "panel_stadium"},
      {4, "panel_club"},      {5, "panel_staff"},      {6, "panel_index"},        {7, "panel_name"},
      {8, "panel_name"},      {9, "panel_name"},       {10, "panel_club_comp"},   {11, "panel_staff_comp"},
      {12, "panel_official"}, {13, "panel_colour"},    {14, "panel_club"},        {15, "panel_club_comp"},
      {16, "panel_weather"},  {17, "panel_staff_config"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(set_new_edit(c.kind));
    ASSERT_NE(current_panel, nullptr);
    EXPECT_EQ(current_panel->name(), c.panel);
    EXPECT_EQ(current_panel->tag, c.kind);
    EXPECT_EQ(current_panel->parent(), frm_main->panel_single_edit);
    int n = expected_rows(c.kind);
    EXPECT_EQ(main_list()->item_count(), n);
    EXPECT_EQ(status0(), std::to_string(n) + " items");
    std::vector<std::string> captions = rows(main_list());
    if (n > 0) {
      EXPECT_EQ(current_item_index, 0);
      EXPECT_EQ(current_record, main_list()->item(0).data);
      EXPECT_EQ(main_list()->selected(), 0);
    }
    if (c.kind == 6) {
      EXPECT_EQ(captions.front(), "club.dat");
      continue;
    }
    for (size_t i = 1; i < captions.size(); ++i)
      EXPECT_LE(folded(captions[i - 1]), folded(captions[i])) << captions[i];
    for (int l = 0; l < 26; ++l) {
      int first = -1;
      for (size_t i = 0; i < captions.size() && first < 0; ++i)
        if (!captions[i].empty() && fold_char(static_cast<unsigned char>(captions[i][0])) == 'a' + l)
          first = static_cast<int>(i);
      EXPECT_EQ(initial_index[l], first) << char('a' + l);
    }
  }
  // The titles of the shared panels follow the kind.
  set_new_edit(8);
  EXPECT_EQ(frm_panels->ctl("label_name")->text, "Second name");
  set_new_edit(15);
  EXPECT_EQ(frm_panels->ctl("club_competition_label")->text, "International competition");
  set_new_edit(10);
  EXPECT_EQ(frm_panels->ctl("club_competition_label")->text, "Club competition");
  // The panel left for another kind is back on its tab sheet.
  EXPECT_EQ(frm_panels->ctl("panel_name")->parent()->name(), "tab_panel_name");
}

TEST_F(EditorWindow, TheKindShownAgainChangesNothing) {
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded);
  set_new_edit(4);
  select_row(main_list(), 3);
  database_modified = false;
  std::vector<int32_t> before = listview_ids.ids;
  void* record = current_record;
  ui::menu_item* clubs = frm_main->menu->find("Club1");
  frm_main->view_menu_normal_edit_type_Click(*clubs);
  EXPECT_FALSE(set_new_edit(4));
  EXPECT_EQ(listview_ids.ids, before);
  EXPECT_EQ(current_record, record);
  EXPECT_EQ(main_list()->selected(), 3);
  EXPECT_FALSE(database_modified) << "nothing applied";
  EXPECT_TRUE(clubs->checked);
  // Moving to another record applies the panel first.
  select_row(main_list(), 4);
  EXPECT_TRUE(database_modified);
  EXPECT_EQ(current_item_index, 4);
}

TEST_F(EditorWindow, InsertMakesARecordOfTheKindOrRefuses) {
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded);
  database& db = the_database();
  struct Case {
    int kind;
    const char* refusal;  // null: a record is made
  };
  const Case cases[] = {
      {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {12, nullptr}, {14, nullptr},
      {16, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr},
      {13, "Due to technical reasons you cannot add, delete or rename colours."},
      {10, "Due to technical reasons you cannot add or delete competitions."},
      {11, "Due to technical reasons you cannot add or delete competitions."},
      {15, "Due to technical reasons you cannot add or delete competitions."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    set_new_edit(c.kind);
    int rows_before = main_list()->item_count();
    int table_before = table_size(table_id_of_kind(c.kind));
    script.shown.clear();
    ui::app().set_focus(main_list());
    ui::app().key_down(ui::vk_insert);
    if (c.refusal) {
      ASSERT_EQ(script.shown.size(), 1u);
      EXPECT_EQ(script.shown[0].text, c.refusal);
      EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
      EXPECT_EQ(main_list()->item_count(), rows_before);
      EXPECT_EQ(table_size(table_id_of_kind(c.kind)), table_before);
      continue;
    }
    EXPECT_EQ(table_size(table_id_of_kind(c.kind)), table_before + 1);
    EXPECT_EQ(main_list()->item_count(), rows_before + 1);
    EXPECT_EQ(main_list()->selected(), rows_before);
    EXPECT_EQ(main_list()->focused(), rows_before);
    EXPECT_EQ(listview_ids.ids.back(), table_before);
    EXPECT_EQ(current_record, table_record_at(table_id_of_kind(c.kind), table_before)) << "the new record is shown";
    if (c.kind >= 7 && c.kind <= 9) {
      EXPECT_EQ(main_list()->item(rows_before).caption, "newname");
    }
  }

  // Staff: the create-staff question decides the parts (both are ticked at first).
  set_new_edit(5);
  EXPECT_TRUE(frm_create_staff->cb_player_data->checked());
  EXPECT_TRUE(frm_create_staff->cb_non_player_data->checked());
  frm_create_staff->cb_player_data->set_checked(false);
  frm_create_staff->cb_non_player_data->set_checked(false);
  int staff_before = db.staff.size();
  on_modal([](ui::form& f) { static_cast<Tfrm_create_staff&>(f).cb_non_player_data->set_checked(true); });
  ui::app().set_focus(main_list());
  ui::app().key_down(ui::vk_insert);
  ASSERT_EQ(db.staff.size(), staff_before + 1);
  qx3_staff* s = db.staff.at(staff_before);
  EXPECT_EQ(s->classification, 1);
  EXPECT_LT(s->player_id, 0);
  EXPECT_GE(s->non_player_id, 0);
  frm_create_staff->cb_non_player_data->set_checked(false);
  on_modal([](ui::form& f) { static_cast<Tfrm_create_staff&>(f).cb_player_data->set_checked(true); });
  ui::app().key_down(ui::vk_insert);
  EXPECT_EQ(db.staff.at(staff_before + 1)->classification, 2);
  frm_create_staff->cb_player_data->set_checked(false);
  script.shown.clear();
  ui::app().key_down(ui::vk_insert);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Staff not created: Neither player nor non-player selected.");
  EXPECT_EQ(db.staff.size(), staff_before + 2);

  // Staff configurations: a staff member chosen in the centred chooser.
  set_new_edit(17);
  int configs_before = db.staff_configs.size();
  qx3_staff* chosen = nullptr;
  // A staff member with his three names and a club, chosen in the centred chooser.
  on_modal([&](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    EXPECT_EQ(d.caption, "Create config for staff");
    EXPECT_EQ(d.width, 160);
    for (int row = 0; row < d.list_view->item_count() && !chosen; ++row) {
      auto* s = static_cast<qx3_staff*>(d.list_view->item(row).data);
      if (s->first_name >= 0 && s->second_name >= 0 && s->common_name >= 0 && s->club_contracted >= 0 &&
          db.first_names.get(s->first_name)->name[0] && db.second_names.get(s->second_name)->name[0]) {
        select_row(d.list_view, row);
        chosen = s;
      }
    }
    d.button_ok->click();
  });
  ui::app().set_focus(main_list());
  ui::app().key_down(ui::vk_insert);
  ASSERT_EQ(db.staff_configs.size(), configs_before + 1);
  ASSERT_NE(chosen, nullptr);
  qx3_staff_config* cfg = db.staff_configs.at(configs_before);
  EXPECT_EQ(text_of(cfg->type), "INJURY");
  EXPECT_EQ(text_of(cfg->injury_type), "COLD");
  // The configuration names him and his club by the texts of their records.
  EXPECT_EQ(text_of(cfg->first_name), text_of(db.first_names.get(chosen->first_name)->name));
  EXPECT_EQ(text_of(cfg->second_name), text_of(db.second_names.get(chosen->second_name)->name));
  EXPECT_EQ(text_of(cfg->common_name), text_of(db.common_names.get(chosen->common_name)->name));
  EXPECT_EQ(text_of(cfg->club), text_of(db.clubs.get(chosen->club_contracted)->name));
  EXPECT_FALSE(text_of(cfg->club).empty());
  // A cancelled chooser makes nothing.
  on_modal([](ui::form& f) { static_cast<Tfrm_listbox&>(f).button_cancel->click(); });
  ui::app().key_down(ui::vk_insert);
  EXPECT_EQ(db.staff_configs.size(), configs_before + 1);

  // The index entries take none.
  set_new_edit(6);
  int entries = db.index.size();
  ui::app().key_down(ui::vk_insert);
  EXPECT_EQ(db.index.size(), entries);
}

TEST_F(EditorWindow, MenuShortcutsAndDebugKinds) {
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded);
  // Ctrl+Alt+F belongs to the advanced search, which comes first in the menu.
  EXPECT_EQ(frm_main->menu->find_shortcut("Ctrl+Alt+F")->name(), "menu_advanced_search");
  EXPECT_TRUE(ui::app().press_shortcut("Ctrl+Alt+2"));
  EXPECT_EQ(current_kind(), 4);
  EXPECT_TRUE(frm_main->menu->find("Club1")->checked);
  EXPECT_FALSE(frm_main->menu->find("menu_staff")->checked);
  EXPECT_TRUE(ui::app().press_shortcut("Ctrl+Alt+F"));
  EXPECT_EQ(current_kind(), 4) << "not the weather configurations";
  struct Shortcut {
    const char* keys;
    const char* item;
  };
  const Shortcut shortcuts[] = {{"Ctrl+O", "menu_open"}, {"Ctrl+S", "menu_save"},      {"Ctrl+D", "menu_delete_object"},
                                {"F3", "menu_find_again"}, {"Del", "menu_delete"},     {"Ctrl+Alt+0", "Officials1"},
                                {"Ctrl+Alt+E", "menu_staff_configurations"}, {"F1", "Quixmoor0001EditorHelp1"}};
  for (const Shortcut& s : shortcuts) EXPECT_EQ(frm_main->menu->find_shortcut(s.keys)->name(), s.item) << s.keys;
  // A View item without a kind says so.
  ui::menu_item* weather = frm_main->menu->find("menu_weather_configurations");
  weather->tag = -1;
  frm_main->view_menu_normal_edit_type_Click(*weather);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text,
            "Sorry, that edit is not implemented yet.\nIf you see this message however,\nthe programmer screwed up. "
            "Shoot him.");
  EXPECT_EQ(current_kind(), 4);
  // A national-side record applies with its note.
  set_new_edit(14);
  script.shown.clear();
  select_row(main_list(), 1);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, " Cannot edit nation clubs! ");
  EXPECT_TRUE(script.shown[0].plain);
}

TEST_F(EditorWindow, StartUpPaths) {
  // No options and no installation: the note, then the Open dialog; cancelling ends at once.
  frm_main->show();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text,
            "Could not find any Quixmoor 00/01 installation.\nPlease browse to a directory with QX3 data files.");
  EXPECT_EQ(script.shown[0].type, ui::dlg_type::information);
  EXPECT_TRUE(frm_main->close_done);
  EXPECT_FALSE(database_loaded);
  std::string ini = read_file(dir.file("zu3zo.ini"));
  EXPECT_NE(ini.find("confirm_quit=0"), std::string::npos);
  EXPECT_NE(ini.find("default_directory=\n"), std::string::npos);
}

TEST_F(EditorWindow, StartUpFromTheInstallation) {
  std::string install = dir.file("install");
  std::filesystem::create_directories(install);
  std::filesystem::create_directory_symlink(std::filesystem::path(mini_world_folder()).parent_path(), install + "/data");
  ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Location", install.c_str()));
  frm_main->show();
  ASSERT_GE(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Quixmoor 00/01 installation found in " + install + "\nLoad these data files?");
  EXPECT_EQ(script.shown[0].buttons, ui::btn_yes | ui::btn_no);
  ASSERT_TRUE(database_loaded) << get_last_error();
  EXPECT_EQ(database_path, install + "/data/index.dat");
  frm_main->close();
  EXPECT_NE(read_file(dir.file("zu3zo.ini")).find("default_directory=" + install + "/data/"), std::string::npos);
}

TEST_F(EditorWindow, StartUpWithAFolderWithoutItsSeparator) {
  // The folder and "index.dat" are simply joined.
  std::string folder = mini_world_folder();
  folder.pop_back();
  start_on(folder);
  EXPECT_FALSE(database_loaded);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
  EXPECT_EQ(database_path, folder + "index.dat");
  EXPECT_TRUE(frm_main->close_done);
}
