// The filter and advanced-search dialog on the editor's window: what it
// shows, its keys, and the record list it leaves behind.
#include "db_fixture.h"
#include "filter_lists.h"
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

class FilterDialog : public EditorWindow {
 protected:
  void SetUp() override {
    EditorWindow::SetUp();
    database db;
    build_fixture(db);
    start_on(save_small_database(db, dir));
    ASSERT_TRUE(database_loaded) << get_last_error();
  }
  // The next dialog: fill in the criteria, then press OK (or leave it to `act`).
  void on_filter(std::function<void(Tfrm_filter&)> fill, bool ok = true) {
    on_modal([fill, ok](ui::form& f) {
      auto& d = static_cast<Tfrm_filter&>(f);
      if (fill) fill(d);
      if (ok) d.button_okClick();
    });
  }
  static void put(Tfrm_filter& d, const char* control, const std::string& text) {
    ui::control* c = d.panel_filter->find(control);
    ASSERT_NE(c, nullptr) << control;
    c->text = text;
  }
  std::vector<std::string> messages() const { return script.texts(); }
  // Shows the kind (the start-up shows the staff).
  static void show(int kind) {
    if (current_kind() != kind) ASSERT_TRUE(set_new_edit(kind)) << kind;
  }
};

TEST_F(FilterDialog, KindsWithoutAFilterDoNothing) {
  for (int kind : {6, 14}) {
    ASSERT_TRUE(set_new_edit(kind)) << kind;
    std::vector<std::string> before = rows(main_list());
    script.modal_forms.clear();
    frm_main->menu_filterClick();
    frm_main->menu_advanced_searchClick();
    EXPECT_TRUE(script.modal_forms.empty()) << kind;
    EXPECT_EQ(rows(main_list()), before);
  }
}

TEST_F(FilterDialog, OperatorAndCaptionPerCommandEveryTime) {
  ASSERT_TRUE(set_new_edit(4));
  std::vector<std::string> seen;
  auto look = [&](Tfrm_filter& d) {
    seen.push_back(d.caption + " " + d.cb_comparison_operator->text);
    d.cb_comparison_operator->set_item_index(2);  // "<=", then Cancel
    d.button_cancelClick();
  };
  for (int i = 0; i < 2; ++i) {
    on_filter(look, false);
    frm_main->menu_filterClick();
    on_filter(look, false);
    frm_main->menu_advanced_searchClick();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Filter >=", "Advanced search ==", "Filter >=", "Advanced search =="}));
  // Through the menu shortcuts as well.
  on_filter(look, false);
  EXPECT_TRUE(ui::app().press_shortcut("Ctrl+I"));
  on_filter(look, false);
  EXPECT_TRUE(ui::app().press_shortcut("Ctrl+Alt+F"));
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[4], "Filter >=");
  EXPECT_EQ(seen[5], "Advanced search ==");
  // Cancelled: nothing changed and the dialog is empty again.
  EXPECT_EQ(status0(), "6 items");
  EXPECT_TRUE(frm_filter->panel_filter->children().empty());
}

TEST_F(FilterDialog, PreparedPanels) {
  show(5);
  bool looked = false;
  on_filter([&](Tfrm_filter& d) {
    looked = true;
    ui::control* panel = d.panel_filter->find("panel_staff");
    ASSERT_NE(panel, nullptr);
    // A copy: the main window's panel stays where it is.
    EXPECT_NE(panel, frm_panels->ctl("panel_staff"));
    EXPECT_EQ(frm_panels->ctl("panel_staff")->parent(), frm_main->panel_single_edit);
    auto* pc = static_cast<ui::page_control*>(d.panel_filter->find("pc_staff"));
    EXPECT_EQ(pc->active_page, 0);
    for (ui::tab_sheet* t : pc->pages()) EXPECT_EQ(t->tab_visible, t->text != "&9. Hist") << t->text;
    auto* job = static_cast<ui::combo_box*>(d.panel_filter->find("staff_club_job_for"));
    EXPECT_TRUE(job->editable);
    EXPECT_EQ(job->items.size(), 14u);
    EXPECT_EQ(job->item_index, -1);
    EXPECT_FALSE(job->on_change) << "a job change looks nothing up";
    EXPECT_TRUE(d.panel_filter->find("staff_classification")->enabled);
    EXPECT_FALSE(d.panel_filter->find("staff_first_name")->on_exit) << "a typed name is not looked up";
  }, false);
  frm_main->menu_filterClick();
  EXPECT_TRUE(looked);

  ASSERT_TRUE(set_new_edit(4));
  on_filter([&](Tfrm_filter& d) {
    auto* pc = static_cast<ui::page_control*>(d.panel_filter->find("pc_club"));
    std::vector<std::string> hidden;
    for (ui::tab_sheet* t : pc->pages())
      if (!t->tab_visible) hidden.push_back(t->text);
    EXPECT_EQ(hidden, (std::vector<std::string>{"&5. Board", "&6. Staff", "&7. Squad"}));
    EXPECT_EQ(static_cast<ui::combo_box*>(d.panel_filter->find("club_home_match_day"))->items.size(), 8u);
  }, false);
  frm_main->menu_filterClick();

  ASSERT_TRUE(set_new_edit(10));
  on_filter([&](Tfrm_filter& d) {
    for (const char* n : {"club_competition_name", "club_competition_continent", "club_competition_reputation"})
      EXPECT_TRUE(d.panel_filter->find(n)->enabled) << n;
    EXPECT_EQ(d.panel_filter->find("club_competition_label")->text, "Club competition");
  }, false);
  frm_main->menu_filterClick();

  ASSERT_TRUE(set_new_edit(17));
  on_filter([&](Tfrm_filter& d) {
    EXPECT_FALSE(d.panel_filter->find("pc_staff_config")->visible);
    EXPECT_FALSE(static_cast<ui::edit*>(d.panel_filter->find("staff_config_staff"))->read_only);
    EXPECT_EQ(static_cast<ui::combo_box*>(d.panel_filter->find("staff_config_type"))->items.size(), 5u);
  }, false);
  frm_main->menu_filterClick();
}

TEST_F(FilterDialog, EnterRunsEscapeCancelsUnlessAListIsOpen) {
  ASSERT_TRUE(set_new_edit(4));
  on_modal([](ui::form& f) {
    auto& d = static_cast<Tfrm_filter&>(f);
    auto* name = d.panel_filter->find("club_name");
    name->text = "Club 3";
    ui::app().set_focus(name);
    ui::app().key_down(ui::vk_return);
  });
  frm_main->menu_filterClick();
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"C3"}));

  bool still_open = false;
  on_modal([&](ui::form& f) {
    auto& d = static_cast<Tfrm_filter&>(f);
    auto* status = static_cast<ui::combo_box*>(d.panel_filter->find("club_professional_status"));
    ui::app().set_focus(status);
    status->dropped_down = true;
    ui::app().key_down(ui::vk_escape);
    still_open = d.is_visible();
    status->dropped_down = false;
    ui::app().key_down(ui::vk_escape);
  });
  frm_main->menu_filterClick();
  EXPECT_TRUE(still_open);
  EXPECT_FALSE(frm_filter->ok_pressed);
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"C3"})) << "cancelled: the list stays";
}

TEST_F(FilterDialog, FilterListsMatchesSortedAndShowsTheFirst) {
  ASSERT_TRUE(set_new_edit(4));
  database& db = the_database();
  set_text(db.clubs.at(1)->short_name, "aclub");
  set_text(db.clubs.at(2)->short_name, "bclub");
  set_text(db.clubs.at(4)->short_name, "\xC1rbol");
  set_text(db.clubs.at(5)->short_name, "C3");  // equal names keep storage order
  on_filter([](Tfrm_filter& d) { put(d, "club_name", "club"); });
  frm_main->menu_filterClick();
  // Byte order of the names: lower case and accents after "Z".
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"C0", "C3", "C3", "aclub", "bclub", "\xC1rbol"}));
  EXPECT_EQ(listview_ids.ids, (std::vector<int32_t>{0, 3, 5, 1, 2, 4}));
  EXPECT_EQ(initial_index['c' - 'a'], 0);
  EXPECT_EQ(initial_index['b' - 'a'], 4);
  EXPECT_EQ(initial_index['a' - 'a'], 5) << "the later run of a folded initial wins";
  EXPECT_EQ(initial_index['d' - 'a'], -1);
  EXPECT_EQ(current_record, db.clubs.at(0));
  EXPECT_EQ(current_item_index, 0);
  EXPECT_EQ(main_list()->selected(), 0);
  EXPECT_EQ(status0(), "6 items");
  EXPECT_EQ(frm_panels->ctl("club_name")->text, "Club 0");
  // The progress ran over the table, then over the matches twice (sorting, listing).
  EXPECT_FALSE(frm_progress->is_visible());
  EXPECT_EQ(frm_progress->progress_label->text, "Updating...");
  EXPECT_EQ(frm_progress->progress_bar->max, 12);
  EXPECT_EQ(frm_progress->progress_bar->step, 100);

  // A second filter starts from the whole table again.
  on_filter([](Tfrm_filter& d) { put(d, "club_nation", "Nation 1"); });
  frm_main->menu_filterClick();
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"aclub", "\xC1rbol"}));

  // Nothing matches: the message, and the list stays.
  script.shown.clear();
  on_filter([](Tfrm_filter& d) { put(d, "club_name", "Nobody"); });
  frm_main->menu_filterClick();
  EXPECT_EQ(messages(), (std::vector<std::string>{"No items matching criteria."}));
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"aclub", "\xC1rbol"}));
  EXPECT_EQ(current_record, db.clubs.at(1));

  // Reset lists every record again.
  frm_main->menu_reset_filterClick();
  EXPECT_EQ(status0(), "6 items");
}

TEST_F(FilterDialog, NameRecordsWithABlankAreListed) {
  ASSERT_TRUE(set_new_edit(7));
  set_text(the_database().first_names.at(0)->name, " ");
  on_filter([](Tfrm_filter& d) {
    put(d, "name_count", "0");
    d.cb_comparison_operator->set_item_index(0);
  });
  frm_main->menu_filterClick();
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{" "}));
}

TEST_F(FilterDialog, PanelIsWrittenBackFirst) {
  ASSERT_TRUE(set_new_edit(4));
  std::vector<std::string> before = rows(main_list());
  void* shown = current_record;
  // The panel holds a value that cannot be taken.
  frm_panels->ctl("club_reputation")->text = "lots";
  script.shown.clear();
  on_filter([](Tfrm_filter& d) { put(d, "club_name", "Club 3"); });
  frm_main->menu_filterClick();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "'lots' is not a valid integer value");
  EXPECT_EQ(rows(main_list()), before) << "the list changes only when the panel is taken";
  EXPECT_EQ(current_record, shown);
  EXPECT_FALSE(frm_progress->is_visible());

  // Once the panel is sound the filter goes on, and the edit is kept.
  frm_panels->ctl("club_reputation")->text = "3";
  on_filter([](Tfrm_filter& d) { put(d, "club_name", "Club 3"); });
  frm_main->menu_filterClick();
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"C3"}));
  EXPECT_EQ(static_cast<qx3_club*>(shown)->reputation, 1500);
}

TEST_F(FilterDialog, InvalidDateIsRefused) {
  show(5);
  std::vector<std::string> before = rows(main_list());
  for (bool filter : {true, false}) {
    script.shown.clear();
    on_filter([](Tfrm_filter& d) { put(d, "staff_date_of_birth", "31021970"); });
    if (filter) frm_main->menu_filterClick();
    else frm_main->menu_advanced_searchClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
    EXPECT_EQ(messages()[0], "'Day of month' out of range. Use 1-28");
    EXPECT_EQ(rows(main_list()), before);
  }
}

TEST_F(FilterDialog, SearchSelectsTheFirstMatchShown) {
  ASSERT_TRUE(set_new_edit(4));
  on_filter([](Tfrm_filter& d) { put(d, "club_nation", "Nation"); });
  frm_main->menu_advanced_searchClick();
  EXPECT_EQ(status0(), "6 items") << "a search keeps the rows";
  EXPECT_EQ(main_list()->selected(), 0);
  EXPECT_EQ(frm_progress->progress_label->text, "Searching...");
  EXPECT_EQ(frm_progress->progress_bar->max, 6);
  EXPECT_FALSE(frm_progress->is_visible());

  on_filter([](Tfrm_filter& d) { put(d, "club_nation", "Nation 2"); });
  frm_main->menu_advanced_searchClick();
  EXPECT_EQ(main_list()->selected(), 2) << "C2 comes before C5";
  EXPECT_EQ(current_record, the_database().clubs.at(2));
  EXPECT_EQ(frm_panels->ctl("club_name")->text, "Club 2");

  // After a filter, only the rows shown are searched.
  on_filter([](Tfrm_filter& d) { put(d, "club_nation", "Nation 1"); });
  frm_main->menu_filterClick();
  script.shown.clear();
  on_filter([](Tfrm_filter& d) { put(d, "club_nation", "Nation 2"); });
  frm_main->menu_advanced_searchClick();
  EXPECT_EQ(messages(), (std::vector<std::string>{"No items matching criteria."}));
  EXPECT_EQ(current_record, the_database().clubs.at(1));
}

TEST_F(FilterDialog, ChoosersInTheDialogChangeNoRecord) {
  show(5);
  database& db = the_database();
  std::vector<int32_t> counts;
  for (int i = 0; i < db.nations.size(); ++i) counts.push_back(db.nations.at(i)->number_staff);
  std::vector<int32_t> managers = db.nation_managers;
  on_filter([&](Tfrm_filter& d) {
    for (const char* field : {"staff_nation", "staff_nation_contracted"}) {
      // The chooser takes its first row (Nation 0).
      on_modal([](ui::form& chooser) { static_cast<Tfrm_listbox&>(chooser).button_ok->click(); });
      auto* button = static_cast<ui::button*>(d.panel_filter->find(std::string("button_") + field));
      ASSERT_NE(button, nullptr) << field;
      button->click();
      EXPECT_EQ(d.panel_filter->find(field)->text, "Nation 0") << field;
    }
  });
  frm_main->menu_filterClick();
  for (int i = 0; i < db.nations.size(); ++i) EXPECT_EQ(db.nations.at(i)->number_staff, counts[static_cast<size_t>(i)]);
  EXPECT_EQ(db.nation_managers, managers);
  // The criteria picked by the chooser: staff of nation 0 (0 and 3), none of whom works for nation 0's side.
  EXPECT_EQ(messages().back(), "No items matching criteria.");
}

} // namespace
