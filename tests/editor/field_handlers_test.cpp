// The editing panels' field handlers: link fields left with a typed or an
// empty text, the name fields with their usage counts, the range and date
// checks, the club's cash limit and the three-letter names.
#include "handlers_fixture.h"

using namespace qxed;
using namespace qxed_test;

TEST_F(FieldHandlers, TypedTextInALinkFieldIsThrownAway) {
  show(4, 2);
  ASSERT_EQ(ctl("club_rival_club_1")->text, "United");
  type_into("club_rival_club_1", "Charlie");
  EXPECT_EQ(ctl("club_rival_club_1")->text, "United");
  EXPECT_EQ(ctl("club_rival_club_1")->tag, 1);
}

TEST_F(FieldHandlers, EmptiedLinkFieldsDropTheirLinks) {
  // Nations: the staff count of the nation is lowered once, never below 0.
  show(5, 0);
  type_into("staff_nation", "");
  EXPECT_EQ(ctl("staff_nation")->tag, -1);
  EXPECT_EQ(db().nations.at(0)->number_staff, 119);
  ctl("staff_second_nation")->tag = 1;
  ctl("staff_second_nation")->text = "Borduria";
  type_into("staff_second_nation", "");
  EXPECT_EQ(db().nations.at(1)->number_staff, 0);
  // His club: he leaves its squad at once.
  type_into("staff_club_contracted", "");
  EXPECT_EQ(ctl("staff_club_contracted")->tag, -1);
  EXPECT_EQ(db().staff.at(0)->club_contracted, -1);
  EXPECT_EQ(db().clubs.at(0)->squad[0], -1);

  // A club's manager is released before the panel is applied.
  show(4, 1);
  type_into("club_manager", "");
  EXPECT_EQ(db().staff.at(1)->club_contracted, -1);
  // The division: out of the league's list and count at once; the last division only drops its link.
  int before = db().comp_counts[0].current_count;
  type_into("club_last_division", "");
  EXPECT_EQ(db().comp_counts[0].current_count, before);
  EXPECT_EQ(ctl("club_last_division")->tag, -1);
  type_into("club_division", "");
  EXPECT_EQ(db().comp_counts[0].current_count, before - 1);
  EXPECT_LT(db().comp_counts[0].find_club(1), 0);
  EXPECT_EQ(db().clubs.at(1)->division, -1);

  // The city's weather keeps -2 for none.
  show(2, 0);
  type_into("city_weather", "");
  EXPECT_EQ(ctl("city_weather")->tag, -2);
  ASSERT_TRUE(apply_current_panel());
  EXPECT_EQ(db().cities.at(0)->weather, -2);
}

TEST_F(FieldHandlers, ToClubOfALoanCannotBeLeftEmpty) {
  show(17, 0);
  auto* type = frm_panels->ctl_as<ui::combo_box>("staff_config_type");
  type->set_item_index(4);
  ui::control* to = ctl("staff_config_loan_to_club");
  to->tag = -1;
  script.shown.clear();
  ui::app().set_focus(to);
  static_cast<ui::edit*>(to)->user_type("");
  ui::app().set_focus(main_list());
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Club 'to' must have a value"}));
  EXPECT_EQ(ui::app().focused(), to);
  // With a club linked the field shows its name again.
  to->tag = 2;
  static_cast<ui::edit*>(to)->user_type("");
  ui::app().set_focus(main_list());
  EXPECT_EQ(to->text, "Charlie");
  EXPECT_EQ(to->tag, 2);
}

TEST_F(FieldHandlers, NameFieldsFindOrMakeNameRecords) {
  show(5, 0);
  ui::control* first = ctl("staff_first_name");
  ASSERT_EQ(first->text, "Ann");
  // The same name in other capitals changes nothing.
  type_into("staff_first_name", "ANN");
  EXPECT_EQ(first->tag, 0);
  EXPECT_EQ(db().first_names.at(0)->count, 1);

  // A name of his nation: its count rises; the previous one, used by nobody else, goes.
  type_into("staff_first_name", "Bob");
  qx3_name* bob = find_first_name(db(), "Bob", 0);
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->count, 2);
  EXPECT_EQ(find_first_name(db(), "Ann", -1), nullptr);
  EXPECT_EQ(first->tag, bob->id);
  // His configuration took the new name at once.
  EXPECT_STREQ(db().staff_configs.at(0)->first_name, "Bob");

  // A name only another nation has: a new record of his nation.
  int before = db().first_names.size();
  type_into("staff_first_name", "Cy");
  ASSERT_EQ(db().first_names.size(), before + 1);
  qx3_name* cy = db().first_names.at(first->tag);
  EXPECT_STREQ(cy->name, "Cy");
  EXPECT_EQ(cy->nation, 0);
  EXPECT_EQ(cy->count, 1);
  EXPECT_EQ(bob->count, 1);

  // Emptied: a name record with an empty text, made once and reused.
  type_into("staff_first_name", "");
  qx3_name* empty = db().first_names.at(first->tag);
  EXPECT_STREQ(empty->name, "");
  EXPECT_EQ(empty->nation, 0);
  int with_empty = db().first_names.size();
  type_into("staff_first_name", "Bob");
  type_into("staff_first_name", "");
  EXPECT_EQ(db().first_names.size(), with_empty);

  // A count of 100 stays 100 when another person takes the name.
  type_into("staff_first_name", "Max");
  EXPECT_EQ(find_first_name(db(), "Max", 0)->count, 100);
  ASSERT_TRUE(apply_current_panel());
  EXPECT_EQ(db().staff.at(0)->first_name, find_first_name(db(), "Max", 0)->id);
}

TEST_F(FieldHandlers, NamesStillInUseAreNeverDeleted) {
  // Max stands for a hundred people or more: leaving it never deletes it.
  show(5, 2);
  type_into("staff_first_name", "Bob");
  ASSERT_NE(find_first_name(db(), "Max", 0), nullptr);
  EXPECT_EQ(find_first_name(db(), "Max", 0)->count, 100);
  // Bob's count says 1 (now 2) but three people use him: leaving twice keeps him for the third.
  show(5, 1);
  type_into("staff_first_name", "Ann");
  show(5, 2);
  type_into("staff_first_name", "Ann");
  qx3_name* bob = find_first_name(db(), "Bob", 0);
  ASSERT_NE(bob, nullptr) << "staff 3 still uses the name";
  EXPECT_EQ(bob->count, 1);
  EXPECT_EQ(db().staff.at(3)->first_name, bob->id);
}

TEST_F(FieldHandlers, PreviousNameIsTheOneTheFieldLinks) {
  // His nation changed first: the name he had (Ruritania's Ann) is still the one released.
  show(5, 0);
  ctl("staff_nation")->tag = 1;
  type_into("staff_first_name", "Cy");
  EXPECT_EQ(find_first_name(db(), "Ann", -1), nullptr) << "Ann had one user and was released";
  qx3_name* cy = find_first_name(db(), "Cy", 1);
  ASSERT_NE(cy, nullptr);
  EXPECT_EQ(cy->count, 2);
  EXPECT_EQ(ctl("staff_first_name")->tag, cy->id);
}

TEST_F(FieldHandlers, OfficialsNamesTouchNoConfiguration) {
  qx3_official* o = create_official(db());
  o->first_name = 1;
  o->second_name = 0;
  o->nation = 0;
  show(12, o->id);
  type_into("official_first_name", "Zed");
  qx3_name* zed = find_first_name(db(), "Zed", 0);
  ASSERT_NE(zed, nullptr);
  EXPECT_EQ(zed->count, 1);
  EXPECT_STREQ(db().staff_configs.at(0)->first_name, "Ann");
}

TEST_F(FieldHandlers, RangeChecksOnLeavingNumberFields) {
  const struct {
    int kind;
    const char* field;
    const char* typed;
    const char* after;
  } cases[] = {
      {2, "city_latitude", "200", "180"},
      {2, "city_longtitude", "-200", "-180"},
      {16, "weather_spring_wind_calm", "", "-1"},
      {16, "weather_summer_season_start_day", "400", "365"},
      {1, "nation_season_update_day", "-3", "0"},
      {1, "nation_fifa_coefficient_91", "2000000", "1000000"},
      {1, "nation_game_importance", "21", "20"},
      {5, "staff_year_of_birth", "1991", "1990"},
      {5, "staff_int_apps", "300", "255"},
      {5, "staff_determination", "25", "20"},
      {5, "staff_pl_potential_ability", "-3", "-2"},
      {5, "staff_pl_squad_number", "51", "50"},
      {5, "staff_pl_finishing", "21", "20"},
      {4, "club_attendance", "1000000000", "999999999"},
      {4, "club_last_position", "60", "50"},
      {17, "staff_config_injury_recurring_chance", "0", "1"},
      {17, "staff_config_future_transfer_contract_length", "-5", "-1"},
      {17, "staff_config_future_transfer_fee", "-9", "-1"},
  };
  for (const auto& c : cases) {
    show(c.kind, 0);
    ASSERT_NE(ctl(c.field), nullptr) << c.field;
    type_into(c.field, c.typed);
    EXPECT_EQ(ctl(c.field)->text, c.after) << c.field;
  }
}

TEST_F(FieldHandlers, NumberFieldGivenNoNumberKeepsItsOldValue) {
  const struct {
    int kind;
    const char* field;
    const char* typed;
  } cases[] = {
      {4, "club_training", "abc99"},      {4, "club_attendance", "12a"},     {4, "club_cash", "x"},
      {5, "staff_determination", "abc99"}, {2, "city_latitude", "north"},    {1, "nation_fifa_coefficient_91", "1,5"},
      {16, "weather_spring_wind_calm", "abc"},
  };
  for (const auto& c : cases) {
    show(c.kind, 0);
    ui::control* f = ctl(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    std::string before = f->text;
    ASSERT_FALSE(before.empty()) << c.field;
    script.shown.clear();
    type_into(c.field, c.typed);
    EXPECT_EQ(f->text, before) << c.field;
    ASSERT_EQ(script.shown.size(), 1u) << c.field;
    EXPECT_EQ(script.shown[0].text, std::string(c.typed) + " is not a valid number.");
    EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
  }
  // The old value is the one the field held when entered, also after an
  // earlier change left in it; applied, the record keeps it.
  show(4, 0);
  type_into("club_training", "7");
  type_into("club_training", "abc99");
  EXPECT_EQ(ctl("club_training")->text, "7");
  ASSERT_TRUE(apply_current_panel());
  EXPECT_EQ(db().clubs.at(0)->training, 7);
  // Refilled while it has the focus (another record shown), the field falls back on the new record's value.
  ui::app().set_focus(ctl("club_training"));
  db().clubs.at(1)->training = 11;
  current_record = db().clubs.at(1);
  refresh_current_record(4);
  static_cast<ui::edit*>(ctl("club_training"))->user_type("zz");
  ui::app().set_focus(main_list());
  EXPECT_EQ(ctl("club_training")->text, "11");
}

TEST_F(FieldHandlers, CashIsLimitedByTheClubsReputation) {
  const struct {
    long reputation;
    int32_t limit;
    const char* millions;
  } limits[] = {{20, 149999999, "149.99"}, {1, 374999, "0.37"}, {0, 0, "0.00"}, {2, 1499999, "1.49"},
                {2147483647, 2147483647, "2147.48"}};  // a text being typed: the limit saturates
  for (const auto& l : limits) {
    EXPECT_EQ(cash_limit(l.reputation), l.limit) << l.reputation;
    EXPECT_EQ(cash_limit_millions_text(l.limit), l.millions) << l.reputation;
  }
  show(4, 0);
  ui::control* rep = ctl("club_reputation");
  ASSERT_EQ(rep->text, "20");
  EXPECT_EQ(ctl("label_club_cash")->text, "Cash (\xA3 - max.149.99M)");
  EXPECT_EQ(ctl("club_cash")->hint,
            "Max 149999999\n(Depends on club reputation)\n(The game will change this slightly upon game start)");
  ctl("club_cash")->text = "10000000";
  type_into("club_reputation", "2");
  EXPECT_EQ(ctl("club_cash")->text, "1499999");
  EXPECT_EQ(ctl("label_club_cash")->text, "Cash (\xA3 - max.1.49M)");
  type_into("club_reputation", "");
  EXPECT_EQ(ctl("label_club_cash")->text, "Cash (\xA3 - max.0.00M)");
  EXPECT_EQ(rep->text, "0");
  type_into("club_cash", "5");
  EXPECT_EQ(ctl("club_cash")->text, "0");
  type_into("club_cash", "-999999999");
  EXPECT_EQ(ctl("club_cash")->text, "-999999999");
  type_into("club_cash", "-1000000000");
  EXPECT_EQ(ctl("club_cash")->text, "-999999999");
}

TEST_F(FieldHandlers, DateChecksOnLeavingDateFields) {
  const struct {
    int kind;
    const char* field;
    const char* typed;
    const char* message;  // null: accepted
    const char* after;
  } cases[] = {
      {5, "staff_date_of_birth", "01011915", nullptr, "01011915"},
      {5, "staff_date_of_birth", "20071990", nullptr, "20071990"},
      {5, "staff_date_of_birth", "31121914", "Invalid date. Earliest DOB is 01/01/1915.", "31121914"},
      {5, "staff_date_of_birth", "21071990",
       "Invalid date. Staff must be at least 10 years at start of game (20/07/1990).", "21071990"},
      {5, "staff_date_of_birth", "", nullptr, ""},
      {5, "staff_club_date_joined", "21072000", "Invalid date. Latest join date is game start (20/07/2000).", nullptr},
      {5, "staff_nation_date_joined", "31121914", "Invalid date. Earliest join date is 01/01/1915.", nullptr},
      {5, "staff_club_contract_expires", "20072020", nullptr, "20072020"},
      {5, "staff_club_contract_expires", "21072020", "Invalid date. Contract must expire before 20/07/2020.", nullptr},
      {5, "staff_nation_contract_expires", "19072000", "Invalid date. Cannot expire before game start (20/07/2000).",
       nullptr},
      {5, "staff_club_contract_expires", "00012010", "Invalid 'day' in date.", nullptr},
      {5, "staff_club_contract_expires", "01002010", "Invalid 'month' in date.", nullptr},
      {17, "staff_config_loan_start", "", nullptr, "01092000"},
      {17, "staff_config_future_transfer_date", "", nullptr, "01092000"},
  };
  for (const auto& c : cases) {
    show(c.kind, 0);
    script.shown.clear();
    type_into(c.field, c.typed);
    if (c.message) {
      EXPECT_EQ(script.texts(), (std::vector<std::string>{c.message})) << c.field << " " << c.typed;
      EXPECT_EQ(ui::app().focused(), ctl(c.field)) << "the focus stays";
      EXPECT_EQ(ctl(c.field)->text, c.typed);
      ctl(c.field)->text.clear();
      ui::app().set_focus(main_list());
    } else {
      EXPECT_TRUE(script.shown.empty()) << c.field << " " << c.typed;
      EXPECT_EQ(ctl(c.field)->text, c.after) << c.field;
    }
  }
  // Backspace empties a wholly selected date and otherwise does nothing.
  show(5, 0);
  auto* dob = frm_panels->ctl_as<ui::edit>("staff_date_of_birth");
  ui::app().set_focus(dob);
  dob->text = "01031970";
  dob->sel_start = 3;
  dob->sel_length = 0;
  EXPECT_TRUE(ui::app().key_down(ui::vk_back));
  EXPECT_EQ(dob->text, "01031970");
  dob->sel_start = 0;
  dob->sel_length = 10;
  EXPECT_TRUE(ui::app().key_down(ui::vk_back));
  EXPECT_EQ(dob->text, "");
}

TEST_F(FieldHandlers, ThreeLetterNamesAreCapitals) {
  show(1, 0);
  auto* e = frm_panels->ctl_as<ui::edit>("nation_three_letter_name");
  e->user_type("r\xFCr");
  EXPECT_EQ(e->text, "R\xDCR");
  EXPECT_EQ(e->max_length, 3);
  EXPECT_TRUE(frm_panels->ctl_as<ui::edit>("continent_three_letter_name")->upper_case);
  EXPECT_FALSE(frm_panels->ctl_as<ui::edit>("nation_name")->upper_case);
}
