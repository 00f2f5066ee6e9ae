// The staff configuration page, the go-to buttons and list double clicks,
// the creation wizard and the find dialog.
#include <algorithm>

#include "handlers_fixture.h"
#include "options.h"

using namespace qxed;
using namespace qxed_test;

namespace {

int view_item_checked() {
  int kind = -100;
  for (auto& i : frm_main->menu_view->items)
    if (i->checked) kind = i->tag;
  return kind;
}

ui::button* go_to_button(const std::string& field) {
  ui::control* f = frm_panels->ctl(field);
  for (ui::control* c : f ? f->parent()->children() : std::vector<ui::control*>{})
    if (c->kind() == ui::control_kind::button && frm_panels->go_to_field_of(c) == f) return static_cast<ui::button*>(c);
  return nullptr;
}

} // namespace

TEST_F(FieldHandlers, StaffConfigurationPageFollowsItsChoices) {
  show(17, 0);
  auto* type = frm_panels->ctl_as<ui::combo_box>("staff_config_type");
  auto* pc = frm_panels->ctl_as<ui::page_control>("pc_staff_config");
  type->set_item_index(4);
  EXPECT_EQ(pc->pages()[static_cast<size_t>(pc->active_page)]->text, "Loan");
  type->set_item_index(0);
  EXPECT_EQ(pc->pages()[static_cast<size_t>(pc->active_page)]->text, "Inj");

  auto* recurring = frm_panels->ctl_as<ui::check_box>("staff_config_injury_recurring");
  auto* future = frm_panels->ctl_as<ui::check_box>("staff_config_injury_future");
  ui::control* chance = ctl("staff_config_injury_recurring_chance");
  ASSERT_FALSE(recurring->checked());
  chance->text.clear();
  future->set_checked(true);
  EXPECT_TRUE(recurring->checked());
  EXPECT_EQ(chance->text, "1");
  EXPECT_TRUE(chance->enabled);
  recurring->set_checked(false);
  EXPECT_FALSE(future->checked());
  EXPECT_FALSE(chance->enabled);
  EXPECT_FALSE(ctl("staff_config_injury_recurring_chance_label")->enabled);

  auto* injury = frm_panels->ctl_as<ui::combo_box>("staff_config_injury_type");
  ASSERT_EQ(injury->items[26], "Damaged cruciate ligament");
  injury->set_item_index(26);
  EXPECT_EQ(ctl("staff_config_injury_time_out_label")->text, "Days out: 180-540");
  const struct {
    int index;
    const char* days;
  } days[] = {{0, "1-3"}, {7, "10-10"}, {30, "50-45"}, {35, "50-45"}, {52, "20-15"}, {54, "20-15"},
              {58, "5-10"}, {74, "60-180"}, {75, ""}, {-1, ""}};
  for (const auto& d : days) EXPECT_EQ(injury_days_out_text(d.index), d.days) << d.index;
}

TEST_F(FieldHandlers, ConfigureButtonOpensOrMakesTheConfiguration) {
  auto* button = frm_panels->ctl_as<ui::button>("staff_configure_staff_configuration");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text, "&Configure transfer/loan/injury");
  // Max has none: asked whatever the option says, then made.
  editor_options.confirm_goto = false;
  show(5, 2);
  int before = db().staff_configs.size();
  script.shown.clear();
  button->click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].buttons, ui::btn_yes | ui::btn_no);
  EXPECT_NE(script.shown[0].text.find(".\nDo you want to create one?"), std::string::npos) << script.shown[0].text;
  ASSERT_EQ(db().staff_configs.size(), before + 1);
  qx3_staff_config* made = db().staff_configs.at(before);
  EXPECT_STREQ(made->first_name, "Max");
  EXPECT_STREQ(made->second_name, "Archer");
  EXPECT_STREQ(made->club, "");
  EXPECT_STREQ(made->type, "INJURY");
  EXPECT_STREQ(made->injury_type, "COLD");
  EXPECT_EQ(current_kind(), 17);
  EXPECT_EQ(current_record, made);
  EXPECT_EQ(view_item_checked(), 17);

  // Ann has one: with the option on the question decides.
  editor_options.confirm_goto = true;
  show(5, 0);
  script.answers = {ui::dlg_answer::no};
  script.shown.clear();
  button->click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text.rfind("Go to configuration for ", 0), 0u);
  EXPECT_EQ(current_kind(), 5);
  script.answers = {ui::dlg_answer::yes};
  button->click();
  EXPECT_EQ(current_kind(), 17);
  EXPECT_EQ(current_record, db().staff_configs.at(0));
  EXPECT_EQ(db().staff_configs.size(), before + 1);
}

TEST_F(FieldHandlers, GoToButtonsSelectTheLinkedRecordById) {
  // One button per link field of the panels (the panel shown included), each with its hint.
  int buttons = 0;
  std::vector<ui::control*> stack{frm_panels, frm_main->panel_single_edit};
  while (!stack.empty()) {
    ui::control* c = stack.back();
    stack.pop_back();
    if (c->kind() == ui::control_kind::button && c->hint == "Click to go to") ++buttons;
    for (ui::control* k : c->children()) stack.push_back(k);
  }
  EXPECT_EQ(buttons, 83);

  // Two clubs called "United": the rival of Charlie is Bravo, not Alpha.
  show(4, 2);
  script.shown.clear();
  go_to_button("club_rival_club_1")->click();
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Go to United ?"}));
  EXPECT_EQ(current_kind(), 4);
  EXPECT_EQ(current_record, db().clubs.at(1));
  // An empty link field: nothing is asked or done.
  script.shown.clear();
  go_to_button("club_rival_club_2")->click();
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(current_record, db().clubs.at(1));

  const struct {
    int kind;
    int32_t id;
    const char* field;
    int to_kind;
    int32_t to_id;
  } cases[] = {{1, 0, "nation_rival_nation_2", 1, 1},
               {5, 0, "staff_favourite_staff_1", 5, 2},
               {5, 0, "staff_first_name", 7, 0},
               {2, 0, "city_weather", 16, 0},
               {4, 0, "club_division", 10, 0}};
  for (const auto& c : cases) {
    show(c.kind, c.id);
    ui::button* b = go_to_button(c.field);
    ASSERT_NE(b, nullptr) << c.field;
    b->click();
    EXPECT_EQ(current_kind(), c.to_kind) << c.field;
    EXPECT_EQ(current_record, table_record_at(table_id_of_kind(c.to_kind), c.to_id)) << c.field;
    EXPECT_EQ(view_item_checked(), c.to_kind) << c.field;
  }

  // Answered No: nothing moves. With the option off nothing is asked.
  show(4, 2);
  script.answers = {ui::dlg_answer::no};
  go_to_button("club_rival_club_1")->click();
  EXPECT_EQ(current_record, db().clubs.at(2));
  editor_options.confirm_goto = false;
  script.shown.clear();
  go_to_button("club_rival_club_1")->click();
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(current_record, db().clubs.at(1));

  // The configuration's staff member and club are found by their texts.
  show(17, 0);
  frm_panels->ctl_as<ui::button>("sb_staff_config_club")->click();
  EXPECT_EQ(current_record, db().clubs.at(0));
  show(17, 0);
  frm_panels->ctl_as<ui::button>("sb_staff_config_staff")->click();
  EXPECT_EQ(current_record, db().staff.at(0));
}

TEST_F(FieldHandlers, DoubleClickInAListGoesToItsRecord) {
  show(4, 0);
  auto* squad = frm_panels->ctl_as<ui::list_box>("club_squad");
  ASSERT_EQ(squad->items.size(), 1u);
  squad->item_index = -1;
  squad->on_double_click(*squad);
  EXPECT_EQ(current_kind(), 4) << "no item selected";
  squad->item_index = 0;
  squad->on_double_click(*squad);
  EXPECT_EQ(current_kind(), 5);
  EXPECT_EQ(current_record, db().staff.at(0));
  // The competition's clubs lead to the Clubs kind.
  show(10, 0);
  auto* clubs = frm_panels->ctl_as<ui::list_box>("club_competition_club_list");
  ASSERT_FALSE(clubs->items.empty());
  clubs->item_index = static_cast<int>(clubs->items.size()) - 1;
  int32_t id = static_cast<int32_t>(clubs->items.back().object);
  clubs->on_double_click(*clubs);
  EXPECT_EQ(current_kind(), 4);
  EXPECT_EQ(current_record, db().clubs.at(id));
}

// ---- the creation wizard ---------------------------------------------------------------

namespace {
void press(int key) { ui::app().key_down(key); }
} // namespace

TEST_F(FieldHandlers, WizardCreatesAClubWithEnter) {
  show(5, 0);
  int before = db().clubs.size();
  std::string caption;
  on_modal([&](ui::form& f) {
    auto& w = static_cast<Tfrm_create&>(f);
    EXPECT_EQ(w.next_button->text, "Next >>") << "Staff is chosen at first";
    EXPECT_FALSE(w.back_button->enabled);
    EXPECT_EQ(w.pagecontrol->top, -14);
    w.rb_club->set_checked(true);
    caption = w.next_button->text;
    press(ui::vk_return);
    EXPECT_FALSE(w.is_visible()) << "closed";
  });
  frm_main->menu_newClick();
  EXPECT_EQ(caption, "Create >>");
  ASSERT_EQ(db().clubs.size(), before + 1);
  EXPECT_EQ(current_kind(), 4);
  EXPECT_EQ(current_record, db().clubs.at(before));
  EXPECT_EQ(main_list()->item(main_list()->selected()).data, db().clubs.at(before));
  // The Clubs kind already shown: the list is filled again and holds the new one.
  on_modal([&](ui::form& f) {
    static_cast<Tfrm_create&>(f).rb_club->set_checked(true);
    press(ui::vk_return);
  });
  frm_main->menu_newClick();
  ASSERT_EQ(db().clubs.size(), before + 2);
  EXPECT_EQ(current_record, db().clubs.at(before + 1));
  EXPECT_EQ(main_list()->item_count(), before + 2);
}

TEST_F(FieldHandlers, WizardStaffClassifications) {
  const struct {
    bool non_player, player;
    int classification;
  } cases[] = {{true, false, 1}, {false, true, 2}, {true, true, 3}};
  for (const auto& c : cases) {
    int before = db().staff.size();
    on_modal([&](ui::form& f) {
      auto& w = static_cast<Tfrm_create&>(f);
      press(ui::vk_back);
      EXPECT_EQ(w.create_step, 1) << "Backspace on the start page does nothing";
      press(ui::vk_return);  // Staff... -> its page
      EXPECT_EQ(w.create_step, 2);
      EXPECT_TRUE(w.tabsheet_staff->tab_visible);
      EXPECT_FALSE(w.tabsheet_start->tab_visible);
      w.cb_non_player->set_checked(false);
      w.cb_player->set_checked(false);
      EXPECT_FALSE(w.next_button->enabled);
      press(ui::vk_return);
      EXPECT_TRUE(w.is_visible()) << "Enter does nothing without a part";
      w.cb_non_player->set_checked(c.non_player);
      w.cb_player->set_checked(c.player);
      EXPECT_TRUE(w.next_button->enabled);
      w.next_button->click();
    });
    frm_main->menu_newClick();
    ASSERT_EQ(db().staff.size(), before + 1);
    qx3_staff* s = db().staff.at(before);
    EXPECT_EQ(s->classification, c.classification);
    EXPECT_EQ(s->non_player_id >= 0, c.non_player);
    EXPECT_EQ(s->player_id >= 0, c.player);
    EXPECT_EQ(current_kind(), 5);
    EXPECT_EQ(current_record, s);
  }
  // The boxes keep their state; Backspace on the Staff page goes back.
  on_modal([&](ui::form& f) {
    auto& w = static_cast<Tfrm_create&>(f);
    EXPECT_EQ(w.create_step, 1);
    w.next_button->click();
    EXPECT_TRUE(w.cb_player->checked());
    press(ui::vk_back);
    EXPECT_EQ(w.create_step, 1);
    EXPECT_TRUE(w.tabsheet_start->tab_visible);
    EXPECT_FALSE(w.back_button->enabled);
    press(ui::vk_escape);
  });
  int before = db().staff.size();
  frm_main->menu_newClick();
  EXPECT_EQ(db().staff.size(), before);
}

TEST_F(FieldHandlers, WizardNamesAreNewname) {
  const struct {
    int which;  // 0 first, 1 second, 2 common
    int kind;
  } cases[] = {{0, 7}, {1, 8}, {2, 9}};
  for (const auto& c : cases) {
    on_modal([&](ui::form& f) {
      auto& w = static_cast<Tfrm_create&>(f);
      w.rb_name->set_checked(true);
      EXPECT_EQ(w.next_button->text, "Next >>");
      w.next_button->click();
      EXPECT_EQ(w.next_button->text, "Create >>");
      ui::check_box* boxes[3] = {w.rb_first_name, w.rb_second_name, w.rb_common_name};
      boxes[c.which]->set_checked(true);
      w.next_button->click();
    });
    frm_main->menu_newClick();
    EXPECT_EQ(current_kind(), c.kind);
    ASSERT_GE(main_list()->selected(), 0);
    EXPECT_EQ(main_list()->item(main_list()->selected()).caption, "newname");
    EXPECT_STREQ(static_cast<qx3_name*>(current_record)->name, "newname");
  }
}

TEST_F(FieldHandlers, WizardStaffConfigurationFromTheChooser) {
  int before = db().staff_configs.size();
  // Cancelling the chooser leaves the wizard open.
  bool open_after = false;
  on_modal([&](ui::form& f) {
    auto& w = static_cast<Tfrm_create&>(f);
    w.RadioButton2->set_checked(true);
    w.next_button->click();
    open_after = w.is_visible();
    w.cancel_button->click();
  });
  on_modal([](ui::form& f) { static_cast<Tfrm_listbox&>(f).button_cancel->click(); });
  frm_main->menu_newClick();
  EXPECT_TRUE(open_after);
  EXPECT_EQ(db().staff_configs.size(), before);
  // Max has no club: the configuration's club stays empty.
  on_modal([&](ui::form& f) {
    auto& w = static_cast<Tfrm_create&>(f);
    w.RadioButton2->set_checked(true);
    w.next_button->click();
  });
  on_modal([](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    EXPECT_EQ(d.caption, "Create config for staff");
    for (int i = 0; i < d.list_view->item_count(); ++i)
      if (d.list_view->item(i).data == the_database().staff.at(2)) select_row(d.list_view, i);
    d.button_ok->click();
  });
  frm_main->menu_newClick();
  ASSERT_EQ(db().staff_configs.size(), before + 1);
  qx3_staff_config* c = db().staff_configs.at(before);
  EXPECT_STREQ(c->first_name, "Max");
  EXPECT_STREQ(c->club, "");
  EXPECT_STREQ(c->type, "INJURY");
  EXPECT_STREQ(c->injury_type, "COLD");
  EXPECT_EQ(current_kind(), 17);
  EXPECT_EQ(current_record, c);
}

TEST_F(FieldHandlers, WizardKeepsThePanelsEditsAndHomes) {
  // A staff member's unapplied edit survives the creation of another staff member.
  show(5, 0);
  ui::control* home = current_panel_home;
  ctl("staff_int_apps")->text = "77";
  on_modal([](ui::form& f) {
    auto& w = static_cast<Tfrm_create&>(f);
    w.next_button->click();
    w.cb_player->set_checked(true);
    w.next_button->click();
  });
  frm_main->menu_newClick();
  EXPECT_EQ(db().staff.at(0)->int_apps, 77);
  EXPECT_EQ(current_kind(), 5);
  EXPECT_EQ(current_panel_home, home) << "the staff panel's home is its own page";
  EXPECT_EQ(frm_main->panel_single_edit->children().size(), 1u);
  ASSERT_TRUE(set_new_edit(4));
  EXPECT_EQ(frm_panels->ctl("panel_staff")->parent(), home);
  EXPECT_EQ(frm_main->panel_single_edit->children().size(), 1u);

  // A club's unapplied name survives the creation of a nation.
  show(4, 0);
  ctl("club_name")->text = "Alpha Rovers";
  on_modal([](ui::form& f) {
    auto& w = static_cast<Tfrm_create&>(f);
    w.rb_nation->set_checked(true);
    w.next_button->click();
  });
  frm_main->menu_newClick();
  EXPECT_STREQ(db().clubs.at(0)->name, "Alpha Rovers");
  EXPECT_EQ(current_kind(), 1);
}

TEST_F(FieldHandlers, CreateStaffQuestionClosesOnlyByOkOrEnter) {
  auto* d = frm_create_staff;
  EXPECT_TRUE(d->cb_non_player_data->checked());
  EXPECT_TRUE(d->cb_player_data->checked());
  EXPECT_EQ(d->button_clear_director->text, "&OK");
  on_modal([](ui::form& f) {
    press(ui::vk_escape);
    EXPECT_TRUE(f.is_visible());
    press(ui::vk_return);
    EXPECT_FALSE(f.is_visible());
  });
  d->show_modal();
}

// ---- find ------------------------------------------------------------------------------------

TEST_F(FieldHandlers, FindDialogKeysAndText) {
  ASSERT_TRUE(set_new_edit(4) || current_kind() == 4);
  auto* f = frm_find;
  EXPECT_EQ(f->client_width, 280);
  EXPECT_EQ(f->client_height, 71);
  // OK with an empty text is a cancel: Find does nothing.
  f->search_text->text.clear();
  on_modal([](ui::form& d) { static_cast<Tfrm_find&>(d).button_okClick(); });
  script.shown.clear();
  frm_main->menu_findClick();
  EXPECT_FALSE(f->ok_pressed);
  EXPECT_TRUE(script.shown.empty());
  // Enter confirms; the next showing selects the whole last text.
  on_modal([](ui::form& d) {
    auto& find = static_cast<Tfrm_find&>(d);
    find.search_text->text = "Cha";
    press(ui::vk_return);
  });
  frm_main->menu_findClick();
  EXPECT_TRUE(f->ok_pressed);
  EXPECT_EQ(current_record, db().clubs.at(2));
  int selection = -1;
  bool option = false;
  on_modal([&](ui::form& d) {
    auto& find = static_cast<Tfrm_find&>(d);
    selection = find.search_text->sel_length;
    find.cb_anywhere_in_word->set_checked(true);
    find.cb_anywhere_in_word->set_checked(false);
    press(ui::vk_escape);
    option = find.cb_anywhere_in_word->checked();
  });
  frm_main->menu_findClick();
  EXPECT_EQ(selection, 3);
  EXPECT_FALSE(f->ok_pressed);
  EXPECT_FALSE(option);
  // Find again with a text searches without the dialog; without one it shows it.
  select_row(main_list(), 0);
  script.modal_forms.clear();
  frm_main->menu_find_againClick();
  EXPECT_TRUE(script.modal_forms.empty());
  EXPECT_EQ(current_record, db().clubs.at(2));
  f->search_text->text.clear();
  frm_main->menu_find_againClick();
  EXPECT_EQ(script.modal_forms, (std::vector<std::string>{"frm_find"}));
}
