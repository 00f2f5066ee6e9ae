// The record list on small databases: sorting, initials, search texts,
// Find, Delete item, the lookup box, the choosers, empty and damaged tables,
// saving and closing.
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

// A database whose first names are the given texts (and a nation, a club
// and two staff members to link).
std::string names_database(const temp_dir& dir, const std::vector<std::string>& first_names) {
  database db;
  create_default_index(db);
  for (const auto& t : first_names) set_text(create_first_name(db)->name, t);
  qx3_nation* n = create_nation(db);
  set_text(n->name, "Ruritania");
  qx3_nation* m = create_nation(db);
  set_text(m->name, "Borduria");
  qx3_club* c = create_club(db);
  set_text(c->name, "Strelsau United");
  set_text(c->short_name, "Strelsau");
  c->nation = 0;
  for (const char* common : {"Zed", "Ann"}) {
    qx3_staff* s = create_staff(db);
    qx3_name* cn = create_common_name(db);
    set_text(cn->name, common);
    s->common_name = cn->id;
    s->nation = 0;
  }
  n->number_staff = 2;
  return save_small_database(db, dir);
}

} // namespace

TEST_F(EditorWindow, FirstNamesListFindAndDelete) {
  start_on(names_database(dir, {"", " ", "Ann", "\xE1ngel", "Bob"}));
  ASSERT_TRUE(database_loaded) << get_last_error();
  ASSERT_TRUE(set_new_edit(7));
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"\xE1ngel", "Ann", "Bob"}));
  EXPECT_EQ(status0(), "3 items");
  EXPECT_EQ(initial_index[0], 0);
  EXPECT_EQ(initial_index[1], 2);
  EXPECT_EQ(initial_index[2], -1);

  // A search text preselects the first name that holds it, capitals aside.
  fill_listview(main_list(), the_database().first_names, "NN", nullptr);
  EXPECT_EQ(main_list()->selected(), 1);
  EXPECT_EQ(main_list()->item(1).caption, "Ann");
  EXPECT_EQ(current_item_index, 1);
  fill_listview(main_list(), the_database().first_names, "zz", nullptr);
  EXPECT_EQ(main_list()->selected(), 0) << "no match: row 0";

  // Find "b" with "Anywhere in word" off goes straight to the letter's first row.
  on_modal([](ui::form& f) {
    auto& find = static_cast<Tfrm_find&>(f);
    find.search_text->text = "b";
    find.cb_anywhere_in_word->set_checked(false);
    find.button_okClick();
  });
  frm_main->menu_findClick();
  EXPECT_EQ(main_list()->selected(), 2);
  EXPECT_EQ(main_list()->item(2).caption, "Bob");
  // Find anywhere starts at the first row of the text's initial, or at row 0 when it has none.
  struct Anywhere {
    const char* text;
    int row;  // -1: not found
  };
  for (const Anywhere& a : {Anywhere{"nn", 1}, Anywhere{"NGE", 0}, Anywhere{"bo", 2}, Anywhere{"xyz", -1}}) {
    select_row(main_list(), 0);
    on_modal([&](ui::form& f) {
      auto& find = static_cast<Tfrm_find&>(f);
      find.search_text->text = a.text;
      find.cb_anywhere_in_word->set_checked(true);
      find.button_okClick();
    });
    script.shown.clear();
    frm_main->menu_findClick();
    if (a.row >= 0) {
      EXPECT_EQ(main_list()->selected(), a.row) << a.text;
      EXPECT_TRUE(script.shown.empty());
    } else {
      EXPECT_EQ(script.texts(), (std::vector<std::string>{std::string("Could not find: ") + a.text}));
      EXPECT_EQ(main_list()->selected(), 0);
    }
  }
  // Find again from the top keeps accents: "A" no longer matches the accented name.
  frm_find->search_text->text = "a";
  frm_find->cb_anywhere_in_word->set_checked(false);
  select_row(main_list(), 1);
  frm_main->menu_find_againClick();
  EXPECT_EQ(main_list()->selected(), 1) << "\xE1ngel is passed over, Ann is the selected row itself";

  // Deleting the accented name lowers the later letters' first rows.
  select_row(main_list(), 0);
  script.shown.clear();
  frm_main->menu_delete_objectClick();
  ASSERT_FALSE(script.shown.empty());
  EXPECT_EQ(script.shown[0].text, "Delete \xE1ngel?");
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(initial_index[0], 0);
  EXPECT_EQ(initial_index[1], 1);
  EXPECT_EQ(initial_index[2], -1) << "an empty letter stays -1";
  EXPECT_EQ(status0(), "2 items");
  EXPECT_TRUE(database_modified);
  EXPECT_EQ(current_record, main_list()->item(main_list()->focused()).data);
}

TEST_F(EditorWindow, DeleteItemRefusalsAndTheLastRow) {
  start_on(names_database(dir, {"Ann", "Carl", "Dora"}));
  ASSERT_TRUE(database_loaded);
  set_new_edit(7);
  editor_options.confirm_delete = false;
  select_row(main_list(), 2);
  frm_main->menu_delete_objectClick();
  EXPECT_TRUE(script.shown.empty()) << "no question with confirm_delete off";
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"Ann", "Carl"}));
  EXPECT_EQ(main_list()->selected(), 1) << "the new last row";
  select_row(main_list(), 0);
  frm_main->menu_delete_objectClick();
  EXPECT_EQ(initial_index['c' - 'a'], 0);
  EXPECT_EQ(initial_index['b' - 'a'], -1) << "never -2";
  struct Refusal {
    int kind;
    const char* text;
  };
  for (const Refusal& r : {Refusal{13, "Due to technical reasons you cannot add, delete or rename colours."},
                           Refusal{10, "Due to technical reasons you cannot delete competitions."},
                           Refusal{6, "Delete: Unknown panel type or type not implemented."}}) {
    database db;
    set_new_edit(r.kind);
    if (main_list()->item_count() == 0) continue;
    script.shown.clear();
    frm_main->menu_delete_objectClick();
    ASSERT_EQ(script.shown.size(), 1u) << r.kind;
    EXPECT_EQ(script.shown[0].text, r.text);
  }
}

TEST_F(EditorWindow, LookupBoxFollowsTheTypedText) {
  start_on(names_database(dir, {"Adam", "Ann", "Bob", "Bobby", "Carl", "Cecil", "1st"}));
  ASSERT_TRUE(database_loaded);
  set_new_edit(7);
  // Rows: 1st, Adam, Ann, Bob, Bobby, Carl, Cecil.
  ASSERT_EQ(rows(main_list()).front(), "1st");
  ui::app().set_focus(main_list());
  ui::app().key_press('b');
  ASSERT_TRUE(frm_lookup->is_visible());
  EXPECT_EQ(frm_lookup->Edit1->text, "b");
  EXPECT_EQ(main_list()->selected(), 3);
  EXPECT_EQ(frm_lookup->width, main_list()->width - 2);
  struct Step {
    const char* text;
    int row;
  };
  const Step steps[] = {{"bo", 3}, {"bobb", 4}, {"bob", 3}, {"bobx", 3}, {"c", 5}, {"ce", 6}, {"", 0}, {"1", 0},
                        {"ca", 5}, {"cax", 5}, {"x", 0}, {"ca", 0}, {"ce", 6}};
  for (const Step& s : steps) {
    frm_lookup->Edit1->set_text(s.text);
    EXPECT_EQ(main_list()->selected(), s.row) << s.text;
  }
  ui::app().key_down(ui::vk_return);
  EXPECT_FALSE(frm_lookup->is_visible());
  EXPECT_EQ(main_list()->selected(), 6);
  // A character above 127 does not open it.
  ui::app().key_press(static_cast<char>(0xE1));
  EXPECT_FALSE(frm_lookup->is_visible());
}

TEST_F(EditorWindow, ChooserWritesTheLinkAndItsCounts) {
  start_on(names_database(dir, {"Ann"}));
  ASSERT_TRUE(database_loaded);
  set_new_edit(5);
  database& db = the_database();
  ui::control* field = frm_panels->ctl("staff_nation");
  ui::control* button = chooser_button_of_edit(field);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->name(), "button_staff_nation");
  EXPECT_EQ(edit_of_chooser_button(button->parent()), field);
  field->text = "Ruritania";
  field->tag = 0;
  // Enter in the field opens the chooser with the field's text preselected.
  on_modal([](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    EXPECT_EQ(d.caption, "Choose nation");
    EXPECT_EQ(d.tag, 4);
    EXPECT_EQ(d.list_view->selected(), 1) << "Borduria, Ruritania: the field's text";
    select_row(d.list_view, 0);
    ui::app().key_down(ui::vk_return);
  });
  ui::app().set_focus(field);
  int key = ui::vk_return;
  field->on_key_down(*field, key, 0);
  EXPECT_EQ(field->text, "Borduria");
  EXPECT_EQ(field->tag, 1);
  EXPECT_EQ(link_text_on_entry, "Borduria");
  EXPECT_EQ(db.nations.at(0)->number_staff, 1);
  EXPECT_EQ(db.nations.at(1)->number_staff, 1);
  // Cancel changes nothing; Up opens nothing.
  on_modal([](ui::form& f) { ui::app().key_down(ui::vk_escape); (void)f; });
  field->on_key_down(*field, key, 0);
  EXPECT_EQ(field->text, "Borduria");
  EXPECT_EQ(script.modal_forms.size(), 2u);
  key = ui::vk_up;
  field->on_key_down(*field, key, 0);
  EXPECT_EQ(script.modal_forms.size(), 2u);
  // Typed text does not change a link: leaving restores it; emptying drops it.
  ui::app().set_focus(field);
  field->text = "Nowhere";
  ui::app().set_focus(main_list());
  EXPECT_EQ(field->text, "Borduria");
  ui::app().set_focus(field);
  field->text = "";
  ui::app().set_focus(main_list());
  EXPECT_EQ(field->tag, -1);

  // A club both liked and disliked is refused.
  ui::control* disliked = frm_panels->ctl("staff_disliked_club_2");
  disliked->tag = 0;
  ui::control* favourite = frm_panels->ctl("staff_favourite_club_1");
  favourite->tag = -1;
  on_modal([](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    EXPECT_EQ(d.caption, "Choose club");
    d.button_ok->click();
  });
  script.shown.clear();
  frm_panels->click_club_list(chooser_button_of_edit(favourite));
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Unless this staff has a psychological problem, he shouldn't like a club he dislikes.");
  EXPECT_EQ(favourite->tag, -1);
  // A button without a field says so.
  script.shown.clear();
  frm_panels->click_city_list(nullptr);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"click_city_list: Sender == NULL. Uhm, damn."}));
}

TEST_F(EditorWindow, ChooserToolTipsAndDamagedLinks) {
  start_on(names_database(dir, {"Ann"}));
  ASSERT_TRUE(database_loaded);
  database& db = the_database();
  qx3_staff* s = db.staff.at(0);
  s->common_name = -1;
  s->first_name = 9999;
  s->second_name = 9999;
  s->nation = 9999;
  s->club_contracted = 9999;
  s->nation_contracted = -1;
  s->classification = 2;
  // Dangling links show as none: no name, no crash.
  set_new_edit(4);
  set_new_edit(5);
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"", "Ann"}));
  EXPECT_EQ(chooser_hint_of(6, s),
            "Name: \nD.O.B: \nNationality: \nClub ctr.: \nClub job: Not set\nClassification: Player");
  EXPECT_EQ(chooser_hint_of(0, db.clubs.at(0)), "Name: Strelsau United\nNation: Ruritania\nDivision: ");
  EXPECT_EQ(chooser_hint_of(2, nullptr), "");
}

TEST_F(EditorWindow, AnEmptyListNeverTrapsTheUser) {
  database db;
  create_default_index(db);
  set_text(create_first_name(db)->name, "Ann");
  start_on(save_small_database(db, dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  EXPECT_EQ(current_kind(), 5);
  EXPECT_EQ(status0(), "0 items");
  EXPECT_EQ(current_record, nullptr);
  EXPECT_EQ(current_item_index, -1);
  // Switching away, Reset and Save all go on.
  ASSERT_TRUE(set_new_edit(16));
  EXPECT_EQ(status0(), "0 items");
  frm_main->menu_reset_filterClick();
  EXPECT_TRUE(script.shown.empty());
  // Insert takes a first record into the empty list and shows it.
  ui::app().set_focus(main_list());
  ui::app().key_down(ui::vk_insert);
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(main_list()->item_count(), 1);
  EXPECT_EQ(current_record, the_database().weather_configs.at(0));
  // The name typed into the panel reaches the record when the save applies it.
  frm_panels->ctl("weather_name")->set_text("Mild");
  frm_main->menu_save_asClick("menu_save");
  EXPECT_TRUE(script.shown.empty()) << (script.shown.empty() ? "" : script.shown[0].text);
  EXPECT_FALSE(database_modified);
  // Deleting the only record leaves an empty list that still switches.
  editor_options.confirm_delete = false;
  frm_main->menu_delete_objectClick();
  EXPECT_EQ(main_list()->item_count(), 0);
  EXPECT_EQ(current_record, nullptr);
  EXPECT_TRUE(set_new_edit(7));
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"Ann"}));
}

TEST_F(EditorWindow, SavingAndClosing) {
  std::string folder = names_database(dir, {"Ann", "Bob"});
  start_on(folder);
  ASSERT_TRUE(database_loaded);
  set_new_edit(7);
  the_database().first_names.at(1)->name[0] = 'R';  // "Rob"
  select_row(main_list(), 1);
  ASSERT_TRUE(database_modified);
  // Save writes back to the loaded folder, with no dialog.
  frm_main->menu_save_asClick("menu_save");
  EXPECT_FALSE(database_modified);
  {
    database check;
    ASSERT_TRUE(load_database(check, folder + "index.dat"));
    EXPECT_EQ(text_of(check.first_names.at(1)->name), "Rob");
  }
  // Save as asks for the file.
  std::string other = dir.file("other");
  std::filesystem::create_directories(other);
  script.files.push_back(other + "/index.dat");
  select_row(main_list(), 0);
  frm_main->menu_save_asClick("menu_save_as");
  EXPECT_TRUE(std::filesystem::exists(other + "/first_names.dat"));
  // Closing with changes: Yes, then a cancelled Save dialog keeps the window open.
  select_row(main_list(), 1);
  ASSERT_TRUE(database_modified);
  script.answers = {ui::dlg_answer::yes};
  script.files = {""};
  frm_main->close();
  EXPECT_FALSE(frm_main->close_done);
  EXPECT_EQ(script.shown.back().text, "The data has changed since last save.\nDo you want to save the changes?");
  // Cancel keeps it open too; No closes.
  script.answers = {ui::dlg_answer::cancel};
  frm_main->close();
  EXPECT_FALSE(frm_main->close_done);
  script.answers = {ui::dlg_answer::no};
  frm_main->close();
  EXPECT_TRUE(frm_main->close_done);
  EXPECT_TRUE(window_closing);
}

TEST_F(EditorWindow, OptionsAndAboutDialogs) {
  start_on(names_database(dir, {"Ann"}));
  ASSERT_TRUE(database_loaded);
  editor_options.confirm_delete = true;
  on_modal([](ui::form& f) {
    auto& o = static_cast<Tfrm_options&>(f);
    EXPECT_TRUE(o.cb_confirm_delete->checked());
    o.cb_confirm_delete->set_checked(false);
    ui::app().key_down(ui::vk_escape);
  });
  frm_main->menu_optionsClick();
  EXPECT_TRUE(editor_options.confirm_delete) << "Esc stores nothing";
  script.files.push_back("/data/db/index.dat");
  on_modal([](ui::form& f) {
    auto& o = static_cast<Tfrm_options&>(f);
    o.cb_confirm_delete->set_checked(false);
    o.button_browse->click();
    EXPECT_EQ(o.edit_default_directory->text, "/data/db/");
    ui::app().key_down(ui::vk_return);
  });
  frm_main->menu_optionsClick();
  EXPECT_FALSE(editor_options.confirm_delete);
  EXPECT_EQ(editor_options.default_directory, "/data/db/");

  on_modal([](ui::form& f) {
    auto& a = static_cast<Tabout&>(f);
    EXPECT_EQ(a.build_label->text.rfind("Build 1.0.2/", 0), 0u) << a.build_label->text;
    ui::app().key_down(ui::vk_escape);
    EXPECT_FALSE(a.is_visible());
  });
  frm_main->menu_aboutClick();
  EXPECT_EQ(script.modal_forms.back(), "about");
}

TEST_F(EditorWindow, ProgressWindowStepsAndJokes) {
  start_progress_window("Working", 0, 200, 40, 100);
  step_progress(-1);
  EXPECT_EQ(frm_progress->progress_bar->position, 140);
  step_progress(-1);
  EXPECT_EQ(frm_progress->progress_bar->position, 200) << "within the maximum";
  int key = ui::vk_escape;
  frm_progress->on_key_down(*frm_progress, key, 0);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_TRUE(script.shown[0].plain);
  EXPECT_FALSE(script.shown[0].text.empty());
}
