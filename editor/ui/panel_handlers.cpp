// The editing panels' handlers that act at once: the history grids, the
// club's staff lists with the contract dialog, the staff jobs,
// classification, contract boxes and attribute buttons, and the
// competition's club list.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "editor_ui.h"
#include "panel_fields.h"
#include "panel_fillers.h"

namespace qxed {

namespace {

using ui::app;

std::string bounded(const char* p, size_t n = 255) { return p ? std::string(p, strnlen(p, n)) : std::string(); }

bool parse_int(const std::string& t, long& v) {
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtol(t.c_str(), &end, 10);
  return *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}

void error(const std::string& text) { app().message_dlg(text, ui::dlg_type::error, ui::btn_ok); }
bool confirm(const std::string& text) {
  return app().message_dlg(text, ui::dlg_type::confirmation, ui::btn_ok | ui::btn_cancel) == ui::dlg_answer::ok;
}

// Apply, or report.
bool apply_or_report() {
  if (apply_current_panel()) return true;
  error(get_gui_last_error());
  return false;
}

std::string focused_caption() {
  ui::list_view* l = frm_main->list_view;
  return l->focused() >= 0 ? l->item(l->focused()).caption : std::string();
}

void select_item(ui::combo_box* c, int i) {
  if (c) c->select_quietly(i);
}

std::string staff_name(int32_t id) {
  char buf[256] = {};
  return get_staff_name(the_database(), id, buf, 255) ? bounded(buf) : std::string();
}

// Runs the chooser over a table, centred, preselecting the text's nearest match.
template <class T> void* choose_from(const container<T>& table, const char* title, const std::string& text) {
  set_chooser_caption(frm_listbox, title);
  fill_chooser(frm_listbox, table, "");
  if (!text.empty()) preselect_chooser_caption(frm_listbox, text);
  if (!run_chooser(frm_listbox, nullptr)) return nullptr;
  return chosen_record_of(frm_listbox);
}

} // namespace

// ---- history grids ---------------------------------------------------------------------

ui::string_grid* Tfrm_panels::current_history_grid() const {
  if (!current_panel) return nullptr;
  const std::string& n = current_panel->name();
  if (n == "panel_staff") return ctl_as<ui::string_grid>("staff_history");
  if (n == "panel_club_comp") return ctl_as<ui::string_grid>("club_competition_history");
  if (n == "panel_staff_comp") return ctl_as<ui::string_grid>("staff_competition_history");
  return nullptr;
}

void Tfrm_panels::choose_staff_history_club(int col, int row) {
  auto* g = ctl_as<ui::string_grid>("staff_history");
  if (!g || col != 1 || row < 1 || row >= g->row_count()) return;
  auto* c = static_cast<qx3_club*>(choose_from(the_database().clubs, "Choose club", g->cell(col, row)));
  if (!c) return;
  g->cell(col, row) = bounded(club_short_name_of(the_database(), c->id), 26);
  g->object(col, row) = c->id;
}

void Tfrm_panels::choose_club_competition_history_team(int col, int row) {
  auto* g = ctl_as<ui::string_grid>("club_competition_history");
  if (!g || col < 1 || col >= g->col_count() || row < 1 || row >= g->row_count()) return;
  database& db = the_database();
  int kind = current_kind();
  if (kind == 10) {
    auto* c = static_cast<qx3_club*>(choose_from(db.clubs, "Choose club", g->cell(col, row)));
    if (!c) return;
    g->cell(col, row) = bounded(club_short_name_of(db, c->id), 26);
    g->object(col, row) = c->id;
  } else if (kind == 15) {
    auto* n = static_cast<qx3_nation*>(choose_from(db.nations, "Choose nation", g->cell(col, row)));
    if (!n) return;
    g->cell(col, row) = bounded(nation_name_of(db, n->id), 51);
    g->object(col, row) = n->id;
  }
}

void Tfrm_panels::choose_staff_competition_history_staff(int col, int row) {
  auto* g = ctl_as<ui::string_grid>("staff_competition_history");
  if (!g || col < 1 || col >= g->col_count() || row < 1 || row >= g->row_count()) return;
  auto* s = static_cast<qx3_staff*>(choose_from(the_database().staff, "Choose staff", g->cell(col, row)));
  if (!s) return;
  g->cell(col, row) = staff_name(s->id);
  g->object(col, row) = s->id;
}

namespace {
void choose_for(Tfrm_panels* f, ui::string_grid* g, int col, int row) {
  if (!g) return;
  if (g->name() == "staff_history") f->choose_staff_history_club(col, row);
  else if (g->name() == "club_competition_history") f->choose_club_competition_history_team(col, row);
  else if (g->name() == "staff_competition_history") f->choose_staff_competition_history_staff(col, row);
}
bool team_column(const ui::string_grid* g, int col) {
  return g->name() == "staff_history" ? col == 1 : col >= 1 && col < g->col_count();
}
} // namespace

void Tfrm_panels::history_mouse_down(ui::string_grid* g, int button, int col, int row) {
  if (!g || col < 0 || col >= g->col_count() || row < 1 || row >= g->row_count()) return;
  if (button == 1 && col != 0) {
    choose_for(this, g, col, row);
  } else if (button == 2) {
    g->col = col;
    g->row = row;
  }
}

void Tfrm_panels::history_double_click(ui::string_grid* g) {
  if (g && team_column(g, g->col)) choose_for(this, g, g->col, g->row);
}

void Tfrm_panels::panels_historyKeyDown(ui::control* c, int key) {
  auto* g = dynamic_cast<ui::string_grid*>(c);
  if (!g) return;
  if (key == ui::vk_return) {
    if (g->name() == "staff_history" ? g->col == 1 : g->col != 0) history_double_click(g);
  } else if (key == ui::vk_insert) {
    button_add_to_history();
  } else if (key == ui::vk_delete) {
    button_delete_from_history();
  }
}

void Tfrm_panels::button_add_to_history() {
  ui::string_grid* g = current_history_grid();
  if (!g) return;
  g->set_row_count(g->row_count() + 1);
  int last = g->row_count() - 1;
  for (int col = 0; col < g->col_count(); ++col) {
    g->cell(col, last).clear();
    g->object(col, last) = grid_no_link;
  }
}

void Tfrm_panels::button_delete_from_history() {
  ui::string_grid* g = current_history_grid();
  if (!g || g->row < 1 || g->row >= g->row_count()) return;
  if (!confirm("Delete season " + g->cell(0, g->row) + "? ")) return;
  if (!delete_grid_row(g, g->row)) error("Could not delete selected row.");
}

void Tfrm_panels::button_clear_history() {
  ui::string_grid* g = current_history_grid();
  if (!confirm("Clear history for " + focused_caption() + "? ")) return;
  clear_grid(g);
}

void Tfrm_panels::staff_historySelectCell(ui::string_grid* g, int, int, bool& allow) {
  allow = true;
  if (!g || g->row < 1 || g->row >= g->row_count() || g->col < 0 || g->col >= g->col_count()) return;
  const std::string& t = g->cell(g->col, g->row);
  if (t.empty() || g->col == 1) return;
  long v = 0;
  if (!parse_int(t, v)) {
    error("Invalid value. " + t + " is not a number.");
    return;
  }
  if (g->col == 0 && (v < 1975 || v > 2000)) {
    error("Invalid season. Use 1975-2000");
    allow = false;
  } else if (g->col == 2 && (v < 0 || v > 255)) {
    error("Invalid number of appearances. Use 0-255");
    allow = false;
  } else if (g->col == 3 && (v < 0 || v > 255)) {
    error("Invalid number of goals. Use 0-255");
    allow = false;
  }
}

// ---- club staff lists -----------------------------------------------------------------------

namespace {
struct club_list_kind {
  const char* which;
  const char* list;
  int max;
  const char* limit;
  const char* clear_question;
};
const club_list_kind club_lists[] = {
    {"director", "club_directors", 3, " directors.", "Remove all directors?"},
    {"coach", "club_coaches", 5, " coaches.", "Remove all coaches?"},
    {"scout", "club_scouts", 7, " scouts.", "Remove all scouts?"},
    {"physio", "club_physios", 3, " physios.", "Remove all physios?"},
    {"player", "club_squad", 50, " players.", nullptr}};
const club_list_kind* club_list_of(const std::string& which) {
  for (const auto& s : club_lists)
    if (which == s.which) return &s;
  return nullptr;
}
} // namespace

void Tfrm_panels::club_list_button(const std::string& which, char op) {
  const club_list_kind* s = club_list_of(which);
  auto* list = s ? ctl_as<ui::list_box>(s->list) : nullptr;
  if (!list) return;
  if (op == 'A') {
    if (static_cast<int>(list->items.size()) >= s->max) {
      error("Reached maximium of " + std::to_string(s->max) + s->limit);
      return;
    }
    if (!apply_or_report()) return;
    int id = add_staff_to_club_list(list);
    if (id < 0) return;
    if (which == "player") {
      if (qx3_staff* st = the_database().staff.at(id)) {
        Tfrm_contract* d = frm_contract;
        char buf[101] = {};
        fill_control(d->staff_club_date_joined, std::string(st->club_date_joined.get_as_string(buf, sizeof buf) ? buf : ""), tag_plain);
        fill_control(d->staff_club_contract_expires,
                     std::string(st->club_contract_expires.get_as_string(buf, sizeof buf) ? buf : ""), tag_plain);
        fill_control(d->staff_club_estimated_wage, st->club_estimated_wage, tag_plain);
        fill_control(d->staff_club_estimated_value, st->club_estimated_value, tag_plain);
        select_item(d->staff_playing_squad, st->playing_squad);
        if (run_contract_dialog(d)) {
          st->club_date_joined.set_from_text(d->staff_club_date_joined->text.c_str());
          st->club_contract_expires.set_from_text(d->staff_club_contract_expires->text.c_str());
          st->playing_squad = static_cast<int8_t>(d->staff_playing_squad->item_index);
          apply_from_control(d->staff_club_estimated_wage, st->club_estimated_wage);
          apply_from_control(d->staff_club_estimated_value, st->club_estimated_value);
        }
      }
    }
    write_club_list_label(this, s->list);
  } else if (op == 'D') {
    if (remove_staff_from_club_list(list, list->item_index) < 0) return;
    write_club_list_label(this, s->list);
  } else if (op == 'C') {
    std::string q = s->clear_question ? s->clear_question : "Remove all players from " + focused_caption() + "?";
    if (!confirm(q)) return;
    list->clear();
    write_club_list_label(this, s->list);
  }
}

void Tfrm_panels::panels_list_box_key_down(ui::control* sender, int key, int shift) {
  if (!sender) return;
  char op = 0;
  bool alt = (shift & ui::shift_alt) != 0;
  if (key == ui::vk_insert || (alt && key == 'A')) op = 'A';
  else if (key == ui::vk_delete || (alt && key == 'D')) op = 'D';
  else if (alt && key == 'C') op = 'C';
  else if (alt && key == 'S') op = 'S';
  if (!op) return;
  if (sender->name() == "club_competition_club_list") {
    if (op == 'A') button_add_clubClick();
    else if (op == 'D') button_del_clubClick();
    else if (op == 'C') button_clear_clubClick();
    else button_swap_clubClick();
    return;
  }
  if (op == 'S') return;
  for (const auto& s : club_lists)
    if (sender->name() == s.list) club_list_button(s.which, op);
}

void Tfrm_panels::club_squadMouseMove(int row) {
  auto* squad = ctl_as<ui::list_box>("club_squad");
  if (!squad || row < 0 || row >= static_cast<int>(squad->items.size())) return;
  const database& db = the_database();
  const qx3_staff* s = db.staff.get(static_cast<int32_t>(squad->items[static_cast<size_t>(row)].object));
  if (!s) return;
  std::string t = "Name: " + staff_name(s->id) + "\nD.O.B: ";
  char date[101] = {};
  std::string d = s->date_of_birth.get_as_string(date, sizeof date) ? date : "";
  if (d.size() > 4) d.insert(4, ".");
  if (d.size() > 2) d.insert(2, ".");
  t += d + "\nNationality: " + bounded(nation_name_of(db, s->nation), 51) + "\nPosition: ";
  std::string positions, sides;
  if (const qx3_staff_player* p = s->player_id >= 0 ? db.players.get(s->player_id) : nullptr) {
    auto counts = [p](int i) { return p->positions[i] >= 15; };
    auto add = [](std::string& to, const char* what) { to += (to.empty() ? "" : "/") + std::string(what); };
    if (counts(pos_goalkeeper)) {
      positions = "GK";
    } else {
      if (counts(pos_sweeper)) add(positions, "SW");
      if (counts(pos_defender)) add(positions, "D");
      if (counts(pos_def_midfielder)) add(positions, "DM");
      if (counts(pos_midfielder) && !counts(pos_att_midfielder) && !counts(pos_def_midfielder)) add(positions, "M");
      if (counts(pos_att_midfielder)) add(positions, "AM");
      if (counts(pos_attacker))
        add(positions, !counts(pos_att_midfielder) && p->sides[side_left] < 15 && p->sides[side_right] < 15 ? "S" : "F");
    }
    if (p->sides[side_left] >= 15) add(sides, "L");
    if (p->sides[side_right] >= 15) add(sides, "R");
    if (p->sides[side_central] >= 15) add(sides, "C");
  }
  squad->hint = t + positions + " " + sides;
  app().backend().show_hint(squad->hint, squad->left, squad->top);
}

// ---- the competition's clubs ----------------------------------------------------------------

namespace {
qx3_comp_count* count_of(const qx3_club_comp* c) {
  database& db = the_database();
  if (!c || c->id < 0 || static_cast<size_t>(c->id) >= db.comp_counts.size()) return nullptr;
  return &db.comp_counts[static_cast<size_t>(c->id)];
}
void write_clubs_caption(Tfrm_panels* f, const qx3_club_comp* c) {
  qx3_comp_count* n = count_of(c);
  if (auto* l = f->ctl("club_competition_club_list_label"); l && n) l->text = club_list_caption(*c, *n);
}
qx3_club_comp* current_comp() {
  return current_kind() == 10 && current_record ? static_cast<qx3_club_comp*>(current_record) : nullptr;
}
} // namespace

void Tfrm_panels::button_add_clubClick() {
  qx3_club_comp* comp = current_comp();
  auto* list = ctl_as<ui::list_box>("club_competition_club_list");
  qx3_comp_count* n = count_of(comp);
  if (!comp || !list || !n) return;
  std::string up = upper_text(bounded(comp->name, 51));
  if (up.find("LOWER DIVISION") == std::string::npos && up.find("A PREMIER DIVISION") == std::string::npos &&
      n->current_count == n->needed_count) {
    error("This competition has no room for more clubs.");
    return;
  }
  auto* club = static_cast<qx3_club*>(choose_from(the_database().clubs, "Choose club", ""));
  if (!club) return;
  if (list->index_of_object(club->id) >= 0) {
    error(bounded(club->name, 51) + " is already listed in this competition.");
    return;
  }
  if (change_club_division(the_database(), club, comp, true) >= 0) list->add(bounded(club->name, 51), club->id);
  write_clubs_caption(this, comp);
}

void Tfrm_panels::button_del_clubClick() {
  qx3_club_comp* comp = current_comp();
  auto* list = ctl_as<ui::list_box>("club_competition_club_list");
  if (!comp || !list || list->item_index < 0 || list->item_index >= static_cast<int>(list->items.size())) return;
  int row = list->item_index;
  qx3_club* club = the_database().clubs.get(static_cast<int32_t>(list->items[static_cast<size_t>(row)].object));
  if (!club) return;
  if (change_club_division(the_database(), club, nullptr, true) < 0) return;
  list->remove_at(row);
  list->item_index = list->items.empty() ? -1 : std::max(0, row - 1);
  write_clubs_caption(this, comp);
}

void Tfrm_panels::button_clear_clubClick() {
  qx3_club_comp* comp = current_comp();
  auto* list = ctl_as<ui::list_box>("club_competition_club_list");
  if (!comp || !list) return;
  if (!confirm("Do you want to remove all clubs from this competition?")) return;
  size_t count = list->items.size();
  for (size_t i = 0; i < count && !list->items.empty(); ++i) {
    if (qx3_club* club = the_database().clubs.get(static_cast<int32_t>(list->items.front().object)))
      change_club_division(the_database(), club, nullptr, false);
    list->remove_at(0);
  }
  write_clubs_caption(this, comp);
}

void Tfrm_panels::button_swap_clubClick() {
  qx3_club_comp* comp = current_comp();
  auto* list = ctl_as<ui::list_box>("club_competition_club_list");
  if (!comp || !list || list->item_index < 0 || list->item_index >= static_cast<int>(list->items.size())) return;
  database& db = the_database();
  auto* s = static_cast<qx3_club*>(choose_from(db.clubs, "Swap with club", ""));
  if (!s) return;
  if (list->index_of_object(s->id) >= 0) {
    error(bounded(s->name, 51) + " is already listed in this competition.");
    return;
  }
  qx3_club* a = db.clubs.get(static_cast<int32_t>(list->items[static_cast<size_t>(list->item_index)].object));
  if (!a) return;
  const char* s_comp = s->division >= 0 ? club_comp_name_of(db, s->division) : nullptr;
  std::string q = bounded(a->name, 51) + " is in " + bounded(comp->name, 51) + ".\n" + bounded(s->name, 51) + " is in " +
                  (s->division >= 0 ? bounded(s_comp, 51) : std::string("no competition")) + ".\nSwap these teams around?";
  if (!confirm(q)) return;
  auto counts = [&db](int32_t division) -> qx3_comp_count* {
    return division >= 0 && static_cast<size_t>(division) < db.comp_counts.size() ? &db.comp_counts[static_cast<size_t>(division)]
                                                                                    : nullptr;
  };
  for (qx3_club* c : {a, s})
    if (qx3_comp_count* n = counts(c->division)) n->remove_club(c->id);
  std::swap(a->division, s->division);
  for (qx3_club* c : {a, s})
    if (qx3_comp_count* n = counts(c->division); n && n->find_club(c->id) < 0) n->club_ids.push_back(c->id);
  list->remove_at(list->item_index);
  list->item_index = list->add(bounded(s->name, 51), s->id);
}

// ---- staff jobs, classification and contracts ----------------------------------------------

namespace {
qx3_staff* current_staff() {
  return current_kind() == 5 && current_record ? static_cast<qx3_staff*>(current_record) : nullptr;
}
bool has_link(Tfrm_panels* f, const char* name) {
  ui::control* c = f->ctl(name);
  return c && c->tag >= 0;
}
} // namespace

void Tfrm_panels::staff_club_job_forChange() {
  qx3_staff* s = current_staff();
  auto* jobs = ctl_as<ui::combo_box>("staff_club_job_for");
  if (!s || !jobs || list_filling) return;
  if (!has_link(this, "staff_club_contracted")) {
    apply_or_report();
    return;
  }
  if (jobs->item_index == 0) {
    error("Cannot select 'not set' as job type.");
    select_item(jobs, staff_job_to_list_index(s->club_job_for));
    return;
  }
  int result = set_staff_club_job(the_database(), s, staff_job_from_list_index(jobs->item_index), nullptr, true);
  if (result < 0) {
    select_item(jobs, staff_job_to_list_index(s->club_job_for));
    return;
  }
  select_item(jobs, staff_job_to_list_index(result));
  select_item(ctl_as<ui::combo_box>("staff_classification"), s->classification);
  if (apply_or_report()) refresh_current_record(current_kind());
}

void Tfrm_panels::staff_nation_job_forChange() {
  qx3_staff* s = current_staff();
  auto* jobs = ctl_as<ui::combo_box>("staff_nation_job_for");
  if (!s || !jobs || list_filling) return;
  if (!has_link(this, "staff_nation_contracted")) {
    apply_or_report();
    return;
  }
  if (jobs->item_index != 5) {
    error("The only job type you can set for nations is 'manager'.");
    select_item(jobs, staff_job_to_list_index(s->nation_job_for));
    return;
  }
  select_item(jobs, 5);
  s->nation_job_for = job_manager;
  if (apply_or_report()) refresh_current_record(current_kind());
}

void Tfrm_panels::staff_classificationChange() {
  qx3_staff* s = current_staff();
  auto* cls = ctl_as<ui::combo_box>("staff_classification");
  if (!s || !cls || list_filling) return;
  int now = set_staff_classification(the_database(), s, cls->item_index, true);
  select_item(cls, now);
  refresh_current_record(current_kind());
  auto* club_box = ctl_as<ui::check_box>("radiobutton_staff_club_contract");
  auto* nation_box = ctl_as<ui::check_box>("radiobutton_staff_nation_contract");
  if (cls->item_index == 1 || cls->item_index == 3) {
    if (nation_box) nation_box->enabled = true;
    if (has_link(this, "staff_nation_contracted")) enable_all_controls(ctl("panel_staff_nation_contract"));
    else disable_all_controls(ctl("panel_staff_nation_contract"));
  } else {
    if (nation_box) nation_box->enabled = false;
    if (club_box) club_box->enabled = true;
    bool linked = has_link(this, "staff_club_contracted");
    if (club_box) club_box->set_checked(linked);
    if (linked) enable_all_controls(ctl("panel_staff_club_contract"));
    else disable_all_controls(ctl("panel_staff_club_contract"));
  }
}

void Tfrm_panels::contract_box_click(bool club) {
  auto* box = ctl_as<ui::check_box>(club ? "radiobutton_staff_club_contract" : "radiobutton_staff_nation_contract");
  ui::control* panel = ctl(club ? "panel_staff_club_contract" : "panel_staff_nation_contract");
  const char* link_name = club ? "staff_club_contracted" : "staff_nation_contracted";
  if (!box) return;
  if (box->checked()) {
    enable_all_controls(panel);
    return;
  }
  // Only the user's own click asks and resets: the main window active and the box focused.
  bool user = !list_filling && app().is_active(frm_main) && app().focused() == box;
  if (user && has_link(this, link_name)) {
    if (!confirm(club ? "Are you sure? This will result in his club contract being reset."
                      : "Are you sure? This will result in his nation contract being reset.")) {
      auto handler = std::move(box->on_click);
      box->on_click = nullptr;
      box->set_checked(true);
      box->on_click = std::move(handler);
      return;
    }
  }
  disable_all_controls(panel);
  if (!user) return;
  ui::control* link = ctl(link_name);
  qx3_staff* s = current_staff();
  if (club && s && link && link->tag >= 0) remove_staff_from_club(the_database(), link->tag, s->id);
  fill_control(link, std::string(), tag_no_link);
  fill_control(ctl(club ? "staff_club_date_joined" : "staff_nation_date_joined"), std::string(), tag_plain);
  fill_control(ctl(club ? "staff_club_contract_expires" : "staff_nation_contract_expires"), std::string(), tag_plain);
  apply_or_report();
}

void Tfrm_panels::radiobutton_staff_club_contract_Click() { contract_box_click(true); }
void Tfrm_panels::radiobutton_staff_nation_contractClick() { contract_box_click(false); }

void Tfrm_panels::attribute_button(int page, char op) {
  // The fields of the page by their range: 0-200, -2-200 and 0-20.
  std::vector<std::pair<std::string, int>> fields;  // (name, range kind: 0 = 0-200, 1 = -2-200, 2 = 0-20)
  const char* prefix = page == 0 ? "staff_np_" : "staff_pl_";
  if (page == 0 || page == 1) {
    for (const char* n : {"current_ability", "home_reputation", "current_reputation", "world_reputation"})
      fields.emplace_back(std::string(prefix) + n, 0);
    fields.emplace_back(std::string(prefix) + "potential_ability", 1);
  }
  if (page == 0)
    for (const char* n : non_player_attribute_fields) fields.emplace_back(n, 2);
  if (page == 1) {
    for (const char* n : pl_position_fields) fields.emplace_back(n, 2);
    for (const char* n : {"staff_pl_right_side", "staff_pl_left_side", "staff_pl_central", "staff_pl_free_role"})
      fields.emplace_back(n, 2);
  }
  if (page == 2)
    for (const char* n : player_attribute_fields) fields.emplace_back(n, 2);
  for (auto& [name, range] : fields) {
    ui::control* c = ctl(name);
    if (!c) continue;
    long v = 0;
    if (!parse_int(c->text, v)) {
      error("'" + c->text + "' is not a valid integer value");
      return;
    }
    long top = range == 2 ? 20 : 200;
    long bottom = range == 1 ? -2 : 0;
    if (op == 'H') v = top;
    else if (op == '+' && (page == 2 ? v < top : v > 0 && v < top)) ++v;
    else if (op == '-' && v > bottom) --v;
    c->set_text(std::to_string(v));
  }
  if (op == 'H' && page == 2)
    if (ui::control* c = ctl("staff_pl_injury_proneness")) c->set_text("1");
}

// ---- the contract dialog ---------------------------------------------------------------------

Tfrm_contract::Tfrm_contract() : ui::form("frm_contract") {
  caption = "Contract details";
  client_width = 271;
  client_height = 178;
  width = 277;
  height = 205;
  key_preview = true;
  auto place = [this](auto* c, int y, const char* label, int w) {
    auto* l = make<ui::label>(std::string("label_") + c->name(), this);
    l->text = label;
    l->left = 8;
    l->top = y + 3;
    l->width = 124;
    l->height = 14;
    c->left = 134;
    c->top = y;
    c->width = w;
    c->height = 21;
    return c;
  };
  staff_club_date_joined = place(make<ui::mask_edit>("staff_club_date_joined", this), 8, "Date joined", 86);
  staff_club_contract_expires = place(make<ui::mask_edit>("staff_club_contract_expires", this), 34, "Contract expires", 86);
  for (ui::mask_edit* e : {staff_club_date_joined, staff_club_contract_expires}) {
    e->max_length = 10;
    e->hint = "Format: dd.mm.yyyy";
    e->show_hint = true;
  }
  staff_playing_squad = place(make<ui::combo_box>("staff_playing_squad", this), 60, "Playing squad", 120);
  staff_club_estimated_wage = place(make<ui::edit>("staff_club_estimated_wage", this), 86, "Estimated wage (\xA3)", 90);
  staff_club_estimated_value = place(make<ui::edit>("staff_club_estimated_value", this), 112, "Estimated value (\xA3)", 90);
  for (ui::edit* e : {staff_club_estimated_wage, staff_club_estimated_value}) {
    e->max_length = 9;
    e->hint = "0 - 999 999 999";
    e->show_hint = true;
  }
  ok_button = make<ui::button>("ok_button", this);
  ok_button->text = "&OK";
  ok_button->left = 70;
  ok_button->top = 146;
  ok_button->width = 60;
  ok_button->height = 22;
  cancel_button = make<ui::button>("cancel_button", this);
  cancel_button->text = "&Cancel";
  cancel_button->left = 140;
  cancel_button->top = 146;
  cancel_button->width = 60;
  cancel_button->height = 22;
  ok_button->on_click = [this](ui::control&) { ok_buttonClick(); };
  cancel_button->on_click = [this](ui::control&) { cancel_buttonClick(); };
  staff_club_date_joined->on_exit = [this](ui::control&) { staff_club_date_joinedExit(); };
  staff_club_contract_expires->on_exit = [this](ui::control&) { staff_club_contract_expiresExit(); };
  staff_club_estimated_wage->on_exit = [this](ui::control&) { staff_club_estimated_wageExit(); };
  staff_club_estimated_value->on_change = [this](ui::control&) { staff_club_estimated_valueChange(); };
  for (ui::mask_edit* e : {staff_club_date_joined, staff_club_contract_expires})
    e->on_key_down = [](ui::control& c, int& key, int) {
      if (key != ui::vk_back) return;
      auto& m = static_cast<ui::mask_edit&>(c);
      if (m.sel_start == 0 && m.sel_length >= static_cast<int>(m.text.size()) && !m.text.empty()) m.set_text("");
      key = 0;
    };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
}

namespace {
// A date field's check; false (message shown, focus back) when refused.
bool check_contract_date(ui::mask_edit* e, const qx_date& low, const char* low_text, const qx_date& high,
                         const char* high_text) {
  if (e->text.empty()) return true;
  qx_date d;
  const char* message = nullptr;
  std::string reason;
  if (!d.set_from_text(e->text.c_str())) reason = get_last_error();
  else if (d < low) message = low_text;
  else if (d > high) message = high_text;
  if (!message && reason.empty()) return true;
  app().message_dlg(message ? message : reason, ui::dlg_type::error, ui::btn_ok);
  app().set_focus(e);
  return false;
}
} // namespace

bool Tfrm_contract::staff_club_date_joinedExit() {
  return check_contract_date(staff_club_date_joined, earliest_join_date(), "Invalid date. Earliest join date is 01/01/1915.",
                             latest_join_date(), "Invalid date. Latest join date is game start (20/07/2000).");
}
bool Tfrm_contract::staff_club_contract_expiresExit() {
  return check_contract_date(staff_club_contract_expires, earliest_contract_end(),
                             "Invalid date. Cannot expire before game start (20/07/2000).", latest_contract_end(),
                             "Invalid date. Contract must expire before 20/07/2020.");
}
void Tfrm_contract::staff_club_estimated_wageExit() { check_int_range(staff_club_estimated_wage, 0, 999999999); }
void Tfrm_contract::staff_club_estimated_valueChange() {
  if (!staff_club_estimated_value->text.empty()) check_int_range(staff_club_estimated_value, 0, 999999999);
}
void Tfrm_contract::ok_buttonClick() {
  // Enter reaches OK with a date field still focused: its check runs first.
  if (!staff_club_date_joinedExit() || !staff_club_contract_expiresExit()) return;
  ok_pressed = true;
  close();
}
void Tfrm_contract::cancel_buttonClick() {
  ok_pressed = false;
  close();
}
void Tfrm_contract::FormKeyDown(int& key) {
  if (key == ui::vk_return) ok_buttonClick();
  else if (key == ui::vk_escape) cancel_buttonClick();
}

bool run_contract_dialog(Tfrm_contract* d) {
  if (!d) return false;
  d->ok_pressed = false;
  d->show_modal();
  return d->ok_pressed;
}

} // namespace qxed
