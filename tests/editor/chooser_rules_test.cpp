// The choosers' rules that change other records (club jobs, nation
// managers, nation contracts) and the club panel's staff lists.
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

// Two nations, one club and three staff members:
// 0 "Rassendyll, Rudolf", 1 "Sapt, Colonel", 2 "Hentzau, Rupert" (a player).
std::string court_database(const temp_dir& dir) {
  database db;
  create_default_index(db);
  for (const char* n : {"Ruritania", "Borduria"}) set_text(create_nation(db)->name, n);
  qx3_club* c = create_club(db);
  set_text(c->name, "Strelsau United");
  set_text(c->short_name, "Strelsau");
  c->nation = 0;
  const char* people[3][2] = {{"Rudolf", "Rassendyll"}, {"Colonel", "Sapt"}, {"Rupert", "Hentzau"}};
  for (int i = 0; i < 3; ++i) {
    qx3_staff* s = create_staff(db);
    qx3_name* f = create_first_name(db);
    set_text(f->name, people[i][0]);
    qx3_name* l = create_second_name(db);
    set_text(l->name, people[i][1]);
    s->first_name = f->id;
    s->second_name = l->id;
    s->nation = 0;
    if (i == 2) set_staff_classification(db, s, class_player, false);
    else set_staff_classification(db, s, class_non_player, false);
  }
  return save_small_database(db, dir);
}

// A modal script that picks the row with that caption and presses OK.
std::function<void(ui::form&)> pick(const std::string& caption, std::string* dialog_caption = nullptr) {
  return [caption, dialog_caption](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    if (dialog_caption) *dialog_caption = d.caption;
    for (int i = 0; i < d.list_view->item_count(); ++i)
      if (d.list_view->item(i).caption == caption) select_row(d.list_view, i);
    d.button_ok->click();
  };
}

ui::control* field(const char* name) { return frm_panels->ctl(name); }
void press_chooser(const char* name) {
  ui::control* b = chooser_button_of_edit(field(name));
  ASSERT_NE(b, nullptr) << name;
  b->on_click(*b);
}

} // namespace

TEST_F(EditorWindow, ClubPostChoosersGiveTheJobs) {
  start_on(court_database(dir));
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  set_new_edit(4);
  ASSERT_EQ(current_record, db.clubs.at(0));
  auto* squad = frm_panels->ctl_as<ui::list_box>("club_squad");
  auto* coaches = frm_panels->ctl_as<ui::list_box>("club_coaches");
  squad->add("Hentzau, Rupert", 2);

  // A squad player chosen as manager becomes player/manager, after the question.
  on_modal(pick("Hentzau, Rupert"));
  press_chooser("club_manager");
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text,
            "Hentzau, Rupert is currently contracted to nobody.\nThis will be changed to Strelsau United.");
  EXPECT_EQ(script.shown[0].type, ui::dlg_type::information);
  EXPECT_EQ(script.shown[0].buttons, ui::btn_ok | ui::btn_cancel);
  EXPECT_EQ(db.staff.at(2)->club_job_for, job_player_manager);
  EXPECT_EQ(field("club_manager")->text, "Hentzau, Rupert");
  EXPECT_EQ(field("club_manager")->tag, 2);

  // Anyone else becomes manager; the previous holder is named in the question.
  script.shown.clear();
  on_modal(pick("Sapt, Colonel"));
  press_chooser("club_manager");
  ASSERT_FALSE(script.shown.empty());
  EXPECT_EQ(script.shown[0].text.rfind("The contract for Hentzau, Rupert will be updated accordingly.\n\n"
                                       "Sapt, Colonel is currently contracted to nobody.",
                                       0),
            0u)
      << script.shown[0].text;
  EXPECT_EQ(db.staff.at(1)->club_job_for, job_manager);
  EXPECT_EQ(field("club_manager")->tag, 1);

  // A coach of the club cannot also be its assistant manager.
  coaches->add("Rassendyll, Rudolf", 0);
  script.shown.clear();
  on_modal(pick("Rassendyll, Rudolf"));
  press_chooser("club_assistant_manager");
  EXPECT_EQ(script.texts(),
            (std::vector<std::string>{"Rassendyll, Rudolf is already contracted to Strelsau United as coach."}));
  EXPECT_EQ(field("club_assistant_manager")->tag, -1);

  // Cancelling the question changes nothing.
  script.shown.clear();
  script.answers = {ui::dlg_answer::cancel};
  on_modal(pick("Hentzau, Rupert"));
  int job_before = db.staff.at(2)->club_job_for;
  press_chooser("club_chairman");
  EXPECT_EQ(field("club_chairman")->tag, -1);
  EXPECT_EQ(db.staff.at(2)->club_job_for, job_before);
}

TEST_F(EditorWindow, NationManagerAndNationContractChoosers) {
  start_on(court_database(dir));
  ASSERT_TRUE(database_loaded);
  database& db = the_database();
  set_new_edit(1);
  // Nations sort: Borduria, Ruritania.
  select_row(main_list(), 1);
  ASSERT_EQ(current_record, db.nations.at(0));
  on_modal(pick("Sapt, Colonel"));
  press_chooser("nation_manager");
  EXPECT_EQ(db.staff.at(1)->nation_contracted, 0);
  EXPECT_EQ(db.staff.at(1)->nation_job_for, job_manager);
  EXPECT_EQ(db.nation_managers[0], 1);
  EXPECT_TRUE(script.shown.empty());
  // The manager of another nation is asked about first; the previous one loses his contract.
  db.staff.at(0)->nation_contracted = 1;
  db.staff.at(0)->nation_job_for = job_manager;
  on_modal(pick("Rassendyll, Rudolf"));
  press_chooser("nation_manager");
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Rassendyll, Rudolf is currently manager of Borduria.\n"
                                                      "His contract will be updated. Proceed?"}));
  EXPECT_EQ(db.staff.at(0)->nation_contracted, 0);
  EXPECT_EQ(db.staff.at(1)->nation_contracted, -1);
  EXPECT_EQ(db.nation_managers[0], 0);
  EXPECT_EQ(field("nation_manager")->text, "Rassendyll, Rudolf");

  // A staff member made the nation's manager from his own panel.
  set_new_edit(5);
  // Staff sort: Hentzau, Rassendyll, Sapt.
  select_row(main_list(), 2);
  ASSERT_EQ(current_record, db.staff.at(1));
  script.shown.clear();
  on_modal(pick("Ruritania"));
  press_chooser("staff_nation_contracted");
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"The current manager of Ruritania is Rassendyll, Rudolf.\n"
                                                      "His contract will be reset. Proceed?"}));
  EXPECT_EQ(db.nation_managers[0], 1);
  EXPECT_EQ(frm_panels->ctl_as<ui::combo_box>("staff_nation_job_for")->item_index, 5);
  EXPECT_EQ(field("staff_nation_contracted")->tag, 0);
}

TEST_F(EditorWindow, ClubChooserChangesTheStaffMembersClub) {
  start_on(court_database(dir));
  ASSERT_TRUE(database_loaded);
  database& db = the_database();
  set_new_edit(5);
  select_row(main_list(), 1);
  ASSERT_EQ(current_record, db.staff.at(0));
  auto* jobs = frm_panels->ctl_as<ui::combo_box>("staff_club_job_for");
  jobs->set_item_index(7);  // "Coach"
  std::string caption;
  on_modal(pick("Strelsau", &caption));
  press_chooser("staff_club_contracted");
  EXPECT_EQ(caption, "Choose club");
  EXPECT_EQ(db.staff.at(0)->club_contracted, 0);
  EXPECT_EQ(db.staff.at(0)->club_job_for, job_coach);
  EXPECT_EQ(jobs->item_index, 7);
  EXPECT_TRUE(frm_panels->ctl_as<ui::check_box>("radiobutton_staff_club_contract")->checked());
  EXPECT_FALSE(frm_panels->ctl_as<ui::check_box>("radiobutton_staff_nation_contract")->checked());
  EXPECT_EQ(field("staff_club_contracted")->text, "Strelsau");
  EXPECT_EQ(field("staff_club_contracted")->tag, 0);
  // The configuration fields take the club's full name.
  qx3_staff_config* cfg = create_staff_config(db);
  set_text(cfg->type, "INJURY");
  set_text(cfg->injury_type, "COLD");
  set_new_edit(17);
  ASSERT_NE(current_record, nullptr);
  on_modal(pick("Strelsau"));
  press_chooser("staff_config_loan_to_club");
  EXPECT_EQ(field("staff_config_loan_to_club")->text, "Strelsau United");
}

TEST_F(EditorWindow, ClubChooserAppliesThePanelBeforeAnythingElse) {
  start_on(court_database(dir));
  ASSERT_TRUE(database_loaded);
  database& db = the_database();
  set_new_edit(5);
  select_row(main_list(), 1);
  ASSERT_EQ(current_record, db.staff.at(0));
  // An edit not yet applied reaches the record before the chooser opens
  // (here it is cancelled, so nothing else happens).
  field("staff_determination")->text = "17";
  database_modified = false;
  bool applied_when_shown = false;
  on_modal([&](ui::form& f) {
    applied_when_shown = db.staff.at(0)->determination == 17;
    static_cast<Tfrm_listbox&>(f).button_cancel->click();
  });
  press_chooser("staff_favourite_club_1");
  EXPECT_TRUE(applied_when_shown);
  EXPECT_TRUE(database_modified);
  EXPECT_EQ(script.modal_forms, (std::vector<std::string>{"frm_listbox"}));

  // A panel that cannot be applied shows its error and no chooser opens.
  qx3_staff_config* cfg = create_staff_config(db);
  set_text(cfg->type, "INJURY");
  set_text(cfg->injury_type, "COLD");
  set_new_edit(17);
  ASSERT_EQ(current_record, cfg);
  ASSERT_TRUE(apply_current_panel()) << get_gui_last_error();
  frm_panels->ctl_as<ui::combo_box>("staff_config_type")->select_quietly(4);  // a loan with no club
  script.modal_forms.clear();
  script.shown.clear();
  press_chooser("staff_config_loan_to_club");
  EXPECT_TRUE(script.modal_forms.empty());
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
  EXPECT_EQ(script.shown[0].text, "No club for loan.");
  EXPECT_EQ(field("staff_config_loan_to_club")->text, "");

  // No record shown (an empty list): applying gives false and changes
  // nothing; the chooser does not open; switching the kind still goes on.
  editor_options.confirm_delete = false;
  frm_main->menu_delete_objectClick();
  ASSERT_EQ(current_record, nullptr);
  database_modified = false;
  EXPECT_FALSE(apply_current_panel());
  EXPECT_FALSE(database_modified);
  script.modal_forms.clear();
  press_chooser("staff_config_loan_to_club");
  EXPECT_TRUE(script.modal_forms.empty());
  EXPECT_TRUE(set_new_edit(4));
}

TEST_F(EditorWindow, ClubStaffListsAddAndRemove) {
  start_on(court_database(dir));
  ASSERT_TRUE(database_loaded);
  database& db = the_database();
  set_new_edit(4);
  auto* squad = frm_panels->ctl_as<ui::list_box>("club_squad");
  auto* coaches = frm_panels->ctl_as<ui::list_box>("club_coaches");
  auto* directors = frm_panels->ctl_as<ui::list_box>("club_directors");
  on_modal(pick("Hentzau, Rupert"));
  EXPECT_EQ(add_staff_to_club_list(squad), 2);
  EXPECT_EQ(db.staff.at(2)->club_job_for, job_player);
  EXPECT_EQ(squad->index_of_object(2), 0);
  // Twice in one list is refused.
  on_modal(pick("Hentzau, Rupert"));
  EXPECT_EQ(add_staff_to_club_list(squad), -1);
  EXPECT_EQ(script.texts().back(), "Hentzau, Rupert is already listed in Strelsau squad.");
  // A squad player added to the coaches becomes player/coach.
  on_modal(pick("Hentzau, Rupert"));
  EXPECT_EQ(add_staff_to_club_list(coaches), 2);
  EXPECT_EQ(db.staff.at(2)->club_job_for, job_player_coach);
  EXPECT_EQ(count_club_positions(2), 2);
  // The chairman is no director.
  field("club_chairman")->tag = 1;
  on_modal(pick("Sapt, Colonel"));
  EXPECT_EQ(add_staff_to_club_list(directors), -1);
  EXPECT_EQ(script.texts().back(), "Sapt, Colonel is already contracted to Strelsau United as chairman.");
  // Removing a place he holds beside another asks only the question.
  script.shown.clear();
  EXPECT_EQ(remove_staff_from_club_list(coaches, 0), 2);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Remove Hentzau, Rupert from coaches of Strelsau?"}));
  // His last place: his contract goes too.
  script.shown.clear();
  squad->item_index = 0;
  EXPECT_EQ(remove_staff_from_club_list(squad, -1), 2);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Remove Hentzau, Rupert from squad of Strelsau?\n"
                                                      "His contract will be changed so he is contracted to no club."}));
  EXPECT_EQ(db.staff.at(2)->club_contracted, -1);
  EXPECT_EQ(remove_staff_from_club_list(squad, 0), -1) << "an empty list";
  // Cancel keeps the row.
  squad->add("Hentzau, Rupert", 2);
  script.answers = {ui::dlg_answer::cancel};
  EXPECT_EQ(remove_staff_from_club_list(squad, 0), -1);
  EXPECT_EQ(squad->items.size(), 1u);
}

TEST_F(EditorWindow, ChooserDialogPlacementAndRows) {
  start_on(court_database(dir));
  ASSERT_TRUE(database_loaded);
  set_new_edit(5);
  ui::control* f = field("staff_nation");
  // Near the bottom of the screen the dialog opens above the field.
  ui::app().screen_height = 300;
  int top = 0;
  on_modal([&](ui::form& d) {
    top = d.top;
    static_cast<Tfrm_listbox&>(d).button_cancel->click();
  });
  press_chooser("staff_nation");
  int x = f->left, y = f->top;
  f->parent()->client_to_screen(x, y);
  EXPECT_EQ(top, y + 16 - 253 - f->parent()->height);
  EXPECT_EQ(frm_listbox->width, f->parent()->width - 2);
  ui::app().screen_height = 768;
  // Rows come from the dialog's own ids; the prefix find ignores capitals.
  set_chooser_caption(frm_listbox, "Choose staff");
  fill_chooser(frm_listbox, the_database().staff, "sapt");
  EXPECT_EQ(frm_listbox->list_view->selected(), 2);
  EXPECT_EQ(frm_listbox->list_view->find_caption(0, "RASS"), 1);
  preselect_chooser_caption(frm_listbox, "hen");
  EXPECT_EQ(frm_listbox->list_view->selected(), 0);
  preselect_chooser_caption(frm_listbox, "zzz");
  EXPECT_EQ(frm_listbox->list_view->selected(), 0) << "kept";
  EXPECT_EQ(status0(), "3 items") << "the main list's status is left alone";
  // The main list's initials are its own.
  EXPECT_EQ(initial_index['h' - 'a'], 0);
}
