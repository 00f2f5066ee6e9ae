// The editing panels' field handlers: link fields that drop their link when
// emptied, the name fields whose typed text finds or makes a name record,
// the range checks bound to every number field, the date checks, the club's
// cash limit, and the binding of all of them to the panels form's controls.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor_ui.h"
#include "panel_fields.h"
#include "panel_fillers.h"

namespace qxed {

namespace {

using ui::app;

std::string bounded(const char* p, size_t n) { return p ? std::string(p, strnlen(p, n)) : std::string(); }

bool main_active() { return app().is_active(frm_main); }

void error(const std::string& text) { app().message_dlg(text, ui::dlg_type::error, ui::btn_ok); }

// Step 1 of every link exit: a text left in the field is the linked
// record's again (whatever was typed is dropped); true when so.
bool restore_link_text(ui::control& field) {
  if (field.text.empty()) return false;
  field.set_text(link_text_on_entry);
  return true;
}

bool parse_whole(const std::string& t, long& v) {
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtol(t.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

} // namespace

// ---- link fields -----------------------------------------------------------------------------

void Tfrm_panels::link_exit(ui::control& field, int chooser) {
  const std::string& n = field.name();
  switch (chooser) {
    case ch_nation: nation_exit(field); break;
    case ch_club: club_exit(field); break;
    case ch_staff: staff_exit(field); break;
    case ch_continent: continent_exit(field); break;
    case ch_city: city_exit(field); break;
    case ch_stadium: stadium_exit(field); break;
    case ch_colour: colour_exit(field); break;
    case ch_club_comp: club_competition_exit(field); break;
    case ch_weather: weather_exit(field); break;
    case ch_first_name:
      if (n == "staff_first_name") staff_first_name_exit();
      else if (n == "official_first_name") official_first_name_exit();
      break;
    case ch_second_name:
      if (n == "staff_second_name") staff_second_name_exit();
      else if (n == "official_second_name") official_second_name_exit();
      break;
    case ch_common_name:
      if (n == "staff_common_name") staff_common_name_exit();
      break;
  }
}

void Tfrm_panels::nation_exit(ui::control& field) {
  if (!main_active() || restore_link_text(field)) return;
  database& db = the_database();
  const std::string& n = field.name();
  if (qx3_nation* nation = field.tag >= 0 ? db.nations.get(field.tag) : nullptr) {
    if ((n == "staff_nation" || n == "staff_second_nation") && nation->number_staff > 0) --nation->number_staff;
    if (n == "club_nation" && nation->number_clubs > 0) --nation->number_clubs;
  }
  field.tag = tag_no_link;
}

void Tfrm_panels::club_exit(ui::control& field) {
  if (!main_active() || restore_link_text(field)) return;
  database& db = the_database();
  const std::string& n = field.name();
  if (n == "staff_config_future_transfer_to_club" || n == "staff_config_loan_to_club") {
    if (field.tag < 0) {
      error("Club 'to' must have a value");
      app().set_focus(&field);
    } else {
      field.set_text(bounded(club_name_of(db, field.tag), 51));
    }
    return;
  }
  if (n == "staff_club_contracted" && field.tag != tag_no_link && current_kind() == 5 && current_record)
    remove_staff_from_club(db, field.tag, static_cast<qx3_staff*>(current_record)->id);
  field.tag = tag_no_link;
}

void Tfrm_panels::staff_exit(ui::control& field) {
  if (!main_active() || restore_link_text(field)) return;
  const std::string& n = field.name();
  if ((n == "club_chairman" || n == "club_manager" || n == "club_assistant_manager") && field.tag >= 0)
    if (qx3_staff* s = the_database().staff.get(field.tag)) s->club_contracted = -1;
  field.tag = tag_no_link;
}

void Tfrm_panels::continent_exit(ui::control& field) {
  if (!main_active() || restore_link_text(field)) return;
  field.tag = tag_no_link;
}
void Tfrm_panels::city_exit(ui::control& field) { continent_exit(field); }
void Tfrm_panels::stadium_exit(ui::control& field) { continent_exit(field); }
void Tfrm_panels::colour_exit(ui::control& field) { continent_exit(field); }

void Tfrm_panels::club_competition_exit(ui::control& field) {
  if (!main_active() || restore_link_text(field)) return;
  if (field.name() == "club_division" && field.tag >= 0 && current_kind() == 4 && current_record)
    change_club_division(the_database(), static_cast<qx3_club*>(current_record), nullptr, false);
  field.tag = tag_no_link;
}

void Tfrm_panels::weather_exit(ui::control& field) {
  if (!main_active() || restore_link_text(field)) return;
  field.tag = -2;
}

// ---- name fields -----------------------------------------------------------------------------

namespace {

struct name_table {
  container<qx3_name>& names;
  int16_t id;  // 13 first, 14 second, 15 common names
  bool (*remove)(database&, int32_t);
  qx3_name* (*create)(database&);
  qx3_name* (*find)(const database&, const std::string&, int32_t);
};

name_table table_of(database& db, int16_t id) {
  switch (id) {
    case 13: return {db.first_names, 13, delete_first_name, create_first_name, find_first_name};
    case 14: return {db.second_names, 14, delete_second_name, create_second_name, find_second_name};
    default: return {db.common_names, 15, delete_common_name, create_common_name, find_common_name};
  }
}

// The name link of the person on the panel that the table feeds (null for none).
const int32_t* current_person_link(int16_t table_id) {
  if (!current_record) return nullptr;
  if (current_kind() == 5) {
    auto* s = static_cast<const qx3_staff*>(current_record);
    return table_id == 13 ? &s->first_name : table_id == 14 ? &s->second_name : &s->common_name;
  }
  if (current_kind() == 12 && table_id != 15) {
    auto* o = static_cast<const qx3_official*>(current_record);
    return table_id == 13 ? &o->first_name : &o->second_name;
  }
  return nullptr;
}

// One person fewer uses the name. The count stops at 100 ("100 or more"),
// so a count of 100 is not lowered; a record whose count reaches 0 is
// deleted only when no other person still links to it (its count is then
// the number of those people).
void release_name(database& db, const name_table& t, qx3_name* previous) {
  if (!previous || previous->count >= 100) return;
  if (previous->count > 0) --previous->count;
  if (previous->count > 0) return;
  static const link_target targets[3] = {link_target::first_name, link_target::second_name, link_target::common_name};
  int users = 0;
  const int32_t id = previous->id;
  for_each_link(db, targets[t.id - 13], [&](int32_t& link) {
    if (link == id) ++users;
  });
  const int32_t* own = current_person_link(t.id);
  if (own && *own == id) --users;
  if (users > 0) {
    previous->count = static_cast<int8_t>(users > 100 ? 100 : users);
    return;
  }
  t.remove(db, id);
}

} // namespace

void assign_name_from_field(ui::control* field, int16_t table_id, int32_t nation) {
  if (!field) return;
  database& db = the_database();
  name_table t = table_of(db, table_id);
  app().screen_cursor = ui::cursor_kind::hourglass;
  // The previous name is the record the field links to.
  qx3_name* previous = field->tag >= 0 ? t.names.get(field->tag) : nullptr;
  std::string previous_text = previous ? bounded(previous->name, sizeof previous->name) : std::string();
  const std::string& text = field->text;
  qx3_name* found = t.find(db, text, nation);
  // The configurations that name the staff member by his previous name take the new one.
  if (upper_text(text) != upper_text(previous_text) && current_kind() == 5 && current_record) {
    auto* s = static_cast<const qx3_staff*>(current_record);
    for (const auto& c : db.staff_configs) {
      if (!staff_config_matches(db, s, c.get())) continue;
      char* into = table_id == 13 ? c->first_name : table_id == 14 ? c->second_name : c->common_name;
      std::memset(into, 0, 101);
      std::memcpy(into, text.data(), std::min<size_t>(text.size(), 100));
    }
  }
  if (found) {
    if (previous && previous->id == found->id) {
      app().screen_cursor = ui::cursor_kind::normal;
      return;
    }
    release_name(db, t, previous);
    if (found->count < 100) ++found->count;
    field->tag = found->id;  // read after the deletion, which may renumber it
  } else {
    release_name(db, t, previous);
    qx3_name* made = t.create(db);
    if (made) {
      std::memset(made->name, 0, sizeof made->name);
      std::memcpy(made->name, text.data(), std::min<size_t>(text.size(), 50));
      made->count = 1;
      made->nation = nation;
      field->tag = made->id;
    }
  }
  app().screen_cursor = ui::cursor_kind::normal;
}

namespace {
int32_t nation_of_field(Tfrm_panels* f, const char* name) {
  ui::control* c = f->ctl(name);
  return c ? c->tag : -1;
}
} // namespace

void Tfrm_panels::staff_first_name_exit() {
  if (main_active()) assign_name_from_field(ctl("staff_first_name"), 13, nation_of_field(this, "staff_nation"));
}
void Tfrm_panels::staff_second_name_exit() {
  if (main_active()) assign_name_from_field(ctl("staff_second_name"), 14, nation_of_field(this, "staff_nation"));
}
void Tfrm_panels::staff_common_name_exit() {
  if (main_active()) assign_name_from_field(ctl("staff_common_name"), 15, nation_of_field(this, "staff_nation"));
}
void Tfrm_panels::official_first_name_exit() {
  if (main_active()) assign_name_from_field(ctl("official_first_name"), 13, nation_of_field(this, "official_nation"));
}
void Tfrm_panels::official_second_name_exit() {
  if (main_active()) assign_name_from_field(ctl("official_second_name"), 14, nation_of_field(this, "official_nation"));
}

// ---- range checks ------------------------------------------------------------------------------

void Tfrm_panels::edit_exit_min_1_max_100(ui::control& c) { check_int_range(&c, -1, 100); }
void Tfrm_panels::edit_exit_min_0_max_365(ui::control& c) { check_int_range(&c, 0, 365); }
void Tfrm_panels::edit_exit_min_0_max_1990(ui::control& c) { check_int_range(&c, 0, 1990); }
void Tfrm_panels::edit_exit_min_0_max_200(ui::control& c) { check_int_range(&c, 0, 200); }
void Tfrm_panels::edit_exit_min_0_max_255(ui::control& c) { check_int_range(&c, 0, 255); }
void Tfrm_panels::edit_exit_min_0_max_int(ui::control& c) { check_int_range(&c, 0, 999999999); }
void Tfrm_panels::edit_exit_min_0_max_50(ui::control& c) { check_int_range(&c, 0, 50); }
void Tfrm_panels::edit_exit_min_0_max_double(ui::control& c) { check_float_range(&c, 0, 1000000); }
void Tfrm_panels::edit_exit_min_0_max_short_int(ui::control& c) { check_int_range(&c, 0, 32767); }
void Tfrm_panels::edit_exit_min_2_max_200(ui::control& c) { check_int_range(&c, -2, 200); }
void Tfrm_panels::edit_exit_min_180_max_180(ui::control& c) { check_float_range(&c, -180, 180); }
void Tfrm_panels::edit_exit_min_1_max_30(ui::control& c) { check_int_range(&c, 1, 30); }
void Tfrm_panels::edit_exit_min_1_max_10(ui::control& c) { check_int_range(&c, -1, 10); }
void Tfrm_panels::edit_exit_min_1_max_int(ui::control& c) { check_int_range(&c, -1, 999999999); }

int32_t cash_limit(long reputation) {
  // r x r x 250,000 is a whole product (exact in a double for every
  // reputation up to the millions; a text being typed can hold any number);
  // the rest is real and cut toward zero.
  double product = static_cast<double>(reputation) * static_cast<double>(reputation) * 250000.0;
  double limit = std::trunc(product * 1.5 - 1);
  if (limit < 0) return 0;
  return limit > 2147483647.0 ? 2147483647 : static_cast<int32_t>(limit);
}

std::string cash_limit_millions_text(int32_t limit) {
  if (limit == 0) return "0.00";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9lf", (static_cast<double>(limit) - 1) * 0.000001);
  std::string t = buf;
  size_t dot = t.find('.');
  return dot == std::string::npos ? t : t.substr(0, dot + 3);
}

namespace {
// The reputation field's whole number; false (the default report shown) when it is none.
bool reputation_value(Tfrm_panels* f, long& v) {
  ui::control* rep = f->ctl("club_reputation");
  if (!rep) return false;
  if (parse_whole(rep->text, v)) return true;
  error("'" + rep->text + "' is not a valid integer value.");
  return false;
}
} // namespace

void Tfrm_panels::edit_exit_min_0_max_20(ui::control& c) {
  check_int_range(&c, 0, 20);
  if (c.name() != "club_reputation") return;
  long r = 0;
  if (parse_whole(c.text, r)) check_int_range(ctl("club_cash"), -999999999, cash_limit(r));
}

void Tfrm_panels::club_cashExit() {
  long r = 0;
  if (!reputation_value(this, r)) return;
  check_int_range(ctl("club_cash"), -999999999, cash_limit(r));
}

void Tfrm_panels::club_reputationChange() {
  ui::control* rep = ctl("club_reputation");
  if (!rep) return;
  long r = 0;
  if (!rep->text.empty() && !reputation_value(this, r)) return;
  int32_t limit = rep->text.empty() ? 0 : cash_limit(r);
  if (ui::control* cash = ctl("club_cash"))
    cash->hint = "Max " + std::to_string(limit) +
                 "\n(Depends on club reputation)\n(The game will change this slightly upon game start)";
  if (ui::control* l = ctl("label_club_cash")) l->text = "Cash (\xA3 - max." + cash_limit_millions_text(limit) + "M)";
}

// ---- dates -----------------------------------------------------------------------------------

bool Tfrm_panels::date_edit_exit(ui::control& field) {
  if (!main_active()) return true;
  const std::string& n = field.name();
  if (field.text.empty()) {
    if (n == "staff_config_future_transfer_date" || n == "staff_config_loan_start" || n == "staff_config_loan_end")
      field.set_text("01092000");
    return true;
  }
  struct limits {
    const char* fields[2];
    const qx_date& (*low)();
    const char* low_text;
    const qx_date& (*high)();
    const char* high_text;
  };
  static const limits table[] = {
      {{"staff_date_of_birth", "official_date_of_birth"}, earliest_birth_date, earliest_birth_message,
       latest_birth_date, latest_birth_message},
      {{"staff_club_date_joined", "staff_nation_date_joined"}, earliest_join_date, earliest_join_message,
       latest_join_date, latest_join_message},
      {{"staff_club_contract_expires", "staff_nation_contract_expires"}, earliest_contract_end,
       earliest_contract_end_message, latest_contract_end, latest_contract_end_message}};
  const limits* l = nullptr;
  for (const auto& t : table)
    if (n == t.fields[0] || n == t.fields[1]) l = &t;
  // The staff configuration's dates are not tested here (their applier refuses a bad one).
  if (!l) return true;
  qx_date d;
  std::string message;
  if (!d.set_from_text(field.text.c_str())) message = get_last_error();
  else if (d < l->low()) message = l->low_text;
  else if (d > l->high()) message = l->high_text;
  if (message.empty()) return true;
  error(message);
  app().set_focus(&field);
  return false;
}

void Tfrm_panels::date_editKeyDown(ui::control& field, int& key) {
  if (key != ui::vk_back) return;
  auto* e = dynamic_cast<ui::edit*>(&field);
  if (e && !e->text.empty() && e->sel_length >= static_cast<int>(e->text.size())) e->set_text("");
  key = 0;
}

// ---- binding -------------------------------------------------------------------------------

void Tfrm_panels::bind_field_handlers() {
  using handler = void (Tfrm_panels::*)(ui::control&);
  auto bind = [this](const std::string& name, handler h) {
    if (ui::control* c = ctl(name)) c->on_exit = [this, h](ui::control& s) { (this->*h)(s); };
  };
  auto bind_all = [&](std::initializer_list<const char*> names, handler h) {
    for (const char* n : names) bind(n, h);
  };
  for (int s = 0; s < 4; ++s) {
    bind(weather_field_name(s, 0), &Tfrm_panels::edit_exit_min_0_max_365);
    for (int i = 1; i <= 17; ++i) bind(weather_field_name(s, i), &Tfrm_panels::edit_exit_min_1_max_100);
  }
  bind("nation_season_update_day", &Tfrm_panels::edit_exit_min_0_max_365);
  bind_all({"staff_year_of_birth", "official_year_of_birth"}, &Tfrm_panels::edit_exit_min_0_max_1990);
  bind_all({"staff_np_current_ability", "staff_np_home_reputation", "staff_np_current_reputation",
            "staff_np_world_reputation", "staff_pl_current_ability", "staff_pl_home_reputation",
            "staff_pl_current_reputation", "staff_pl_world_reputation", "club_competition_reputation",
            "staff_competition_reputation", "official_current_ability", "official_potential_ability",
            "official_reputation"},
           &Tfrm_panels::edit_exit_min_0_max_200);
  bind_all({"nation_reputation", "nation_game_importance", "nation_league_standard", "city_attraction",
            "club_training", "club_reputation", "staff_adaptability", "staff_ambition", "staff_determination",
            "staff_loyalty", "staff_pressure", "staff_professionalism", "staff_sportsmanship", "staff_temperament",
            "staff_pl_right_side", "staff_pl_left_side", "staff_pl_central", "staff_pl_free_role",
            "club_competition_scope", "club_competition_selected", "official_allowing_flow", "official_discipline",
            "official_important_matches", "official_pressure", "official_refereeing", "official_running_line",
            "official_timekeeping", "staff_config_manager_confidence"},
           &Tfrm_panels::edit_exit_min_0_max_20);
  for (const char* n : non_player_attribute_fields) bind(n, &Tfrm_panels::edit_exit_min_0_max_20);
  for (const char* n : player_attribute_fields) bind(n, &Tfrm_panels::edit_exit_min_0_max_20);
  for (const char* n : pl_position_fields) bind(n, &Tfrm_panels::edit_exit_min_0_max_20);
  bind_all({"staff_int_apps", "staff_int_goals", "name_count"}, &Tfrm_panels::edit_exit_min_0_max_255);
  bind_all({"stadium_capacity", "stadium_seating_capacity", "stadium_expansion_capacity", "club_attendance",
            "club_minimum_attendance", "club_maximum_attendance", "staff_club_estimated_wage",
            "staff_club_estimated_value", "staff_club_valuation"},
           &Tfrm_panels::edit_exit_min_0_max_int);
  bind_all({"club_last_position", "staff_pl_squad_number"}, &Tfrm_panels::edit_exit_min_0_max_50);
  bind("continent_regional_strength", &Tfrm_panels::edit_exit_min_0_max_double);
  for (const char* kind : {"fifa", "uefa"})
    for (int year = 91; year <= 97; ++year)
      bind(std::string("nation_") + kind + "_coefficient_" + std::to_string(year), &Tfrm_panels::edit_exit_min_0_max_double);
  bind_all({"nation_number_clubs", "nation_number_staff"}, &Tfrm_panels::edit_exit_min_0_max_short_int);
  bind_all({"staff_np_potential_ability", "staff_pl_potential_ability"}, &Tfrm_panels::edit_exit_min_2_max_200);
  bind_all({"city_latitude", "city_longtitude"}, &Tfrm_panels::edit_exit_min_180_max_180);
  bind("staff_config_injury_recurring_chance", &Tfrm_panels::edit_exit_min_1_max_30);
  bind("staff_config_future_transfer_contract_length", &Tfrm_panels::edit_exit_min_1_max_10);
  bind_all({"staff_config_future_transfer_fee", "staff_config_future_transfer_weekly_wage"},
           &Tfrm_panels::edit_exit_min_1_max_int);
  if (ui::control* cash = ctl("club_cash")) cash->on_exit = [this](ui::control&) { club_cashExit(); };
  if (ui::control* rep = ctl("club_reputation")) {
    rep->hint = "0 (random) - 20 (best)";
    rep->on_change = [this](ui::control&) { club_reputationChange(); };
  }
  if (ui::control* l = ctl("label_club_cash")) l->text = "Cash (\xA3 - max 10.0M)";

  for (const char* n : {"staff_date_of_birth", "staff_club_date_joined", "staff_club_contract_expires",
                        "staff_nation_date_joined", "staff_nation_contract_expires", "official_date_of_birth",
                        "staff_config_future_transfer_date", "staff_config_loan_start", "staff_config_loan_end"})
    if (ui::control* c = ctl(n)) {
      c->on_exit = [this](ui::control& s) { date_edit_exit(s); };
      c->hint = "Format: dd.mm.yyyy";
    }
  for (const char* n : {"staff_date_of_birth", "staff_club_date_joined", "staff_club_contract_expires",
                        "official_date_of_birth", "staff_config_future_transfer_date", "staff_config_loan_start",
                        "staff_config_loan_end"})
    if (ui::control* c = ctl(n)) c->on_key_down = [this](ui::control& s, int& key, int) { date_editKeyDown(s, key); };

  // The name fields take up to 50 characters; three-letter names are capitals.
  for (const char* n : {"staff_first_name", "staff_second_name", "staff_common_name", "official_first_name",
                        "official_second_name"})
    if (auto* e = ctl_as<ui::edit>(n)) e->max_length = 50;
  for (const char* n : {"continent_three_letter_name", "nation_three_letter_name", "club_competition_three_letter_name"})
    if (auto* e = ctl_as<ui::edit>(n)) e->upper_case = true;

  // The staff configuration page.
  if (ui::control* c = ctl("staff_config_type")) c->on_change = [this](ui::control&) { staff_config_typeClick(); };
  if (ui::control* c = ctl("staff_config_injury_type"))
    c->on_change = [this](ui::control&) { staff_config_injury_typeChange(); };
  if (ui::control* c = ctl("staff_config_injury_recurring"))
    c->on_click = [this](ui::control&) { staff_config_injury_recurringClick(); };
  if (ui::control* c = ctl("staff_config_injury_future")) {
    c->on_click = [this](ui::control&) { staff_config_injury_futureClick(); };
    c->hint = "If the injury will recur sometime in the future in the game.Requires the 'recurring' checkbox to be checked.";
    c->show_hint = true;
  }
  make_go_to_buttons();
}

} // namespace qxed
