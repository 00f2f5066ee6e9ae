// Operations on the panels' controls: staff and combo lists, the club's
// staff lists, the field and chooser-button look-ups, enabling, grid rows,
// range checks, control filling and the colour preview.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor_ui.h"

namespace qxed {

namespace {
using ui::app;

std::string staff_row_text(int32_t id) {
  const database& db = the_database();
  const qx3_staff* s = db.staff.get(id);
  if (!s) return "";
  const char* common = common_name_of(db, s->common_name);
  if (common && common[0]) return std::string(common, strnlen(common, 51));
  char buf[256] = {};
  return get_staff_name(db, id, buf, 255) ? std::string(buf) : std::string();
}

// The focused row's caption of the record list (the club being edited).
std::string focused_caption() {
  ui::list_view* l = frm_main->list_view;
  return l->focused() >= 0 ? l->item(l->focused()).caption : std::string();
}

std::string list_word(const ui::list_box* b) { return b->name().size() > 5 ? b->name().substr(5) : b->name(); }

void cut_first(std::string& text, const std::string& what) {
  size_t at = text.find(what);
  if (at != std::string::npos) text.erase(at, what.size());
}

bool parse_int(const std::string& t, long& v) {
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtol(t.c_str(), &end, 10);
  return *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}

bool parse_float(const std::string& t, double& v) {
  if (t.empty()) return false;
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  return *end == '\0' && std::isfinite(v);
}
} // namespace

void fill_staff_list_box(ui::list_box* box, const int32_t* ids, int count) {
  if (!box) return;
  box->clear();
  for (int i = 0; i < count; ++i) {
    if (!the_database().staff.get(ids[i])) continue;
    box->add(staff_row_text(ids[i]), ids[i]);
  }
}

void fill_combo_box(ui::combo_box* box, const char* const* texts, int count) {
  if (!box) return;
  box->begin_update();
  box->items.clear();
  for (int i = 0; i < count; ++i) box->items.push_back(texts[i]);
  box->end_update();
}

void fill_combo_box(ui::combo_box* box, const std::vector<std::string>& texts) {
  if (!box) return;
  box->begin_update();
  box->items = texts;
  box->end_update();
}

int add_staff_to_club_list(ui::list_box* list) {
  database& db = the_database();
  set_chooser_caption(frm_listbox, "Choose staff");
  fill_chooser(frm_listbox, db.staff, "");
  if (!run_chooser(frm_listbox, nullptr)) return -1;
  auto* s = static_cast<qx3_staff*>(chosen_record_of(frm_listbox));
  if (!s || current_kind() != 4 || !current_record) return -1;
  auto* club = static_cast<qx3_club*>(current_record);
  char buf[256] = {};
  std::string name = get_staff_name(db, s->id, buf, 255) ? std::string(buf) : std::string();
  if (list->index_of_object(s->id) >= 0) {
    app().message_dlg(name + " is already listed in " + focused_caption() + " " + list_word(list) + ".",
                      ui::dlg_type::error, ui::btn_ok);
    return -1;
  }
  club_panel_view view;
  auto ids = [](const char* n, std::vector<int32_t>& out) {
    if (auto* b = frm_panels->ctl_as<ui::list_box>(n))
      for (auto& it : b->items) out.push_back(static_cast<int32_t>(it.object));
  };
  ids("club_squad", view.squad);
  ids("club_coaches", view.coaches);
  ids("club_directors", view.directors);
  ids("club_scouts", view.scouts);
  ids("club_physios", view.physios);
  auto tag_of = [](const char* n) {
    ui::control* c = frm_panels->ctl(n);
    return c ? c->tag : -1;
  };
  view.manager = tag_of("club_manager");
  view.assistant_manager = tag_of("club_assistant_manager");
  view.chairman = tag_of("club_chairman");
  std::string roles = club_jobs_text_of(view, s->id);
  bool in_squad = std::find(view.squad.begin(), view.squad.end(), s->id) != view.squad.end();
  int job = job_player;
  const std::string& n = list->name();
  if (n == "club_coaches") {
    cut_first(roles, "player/coach");
    cut_first(roles, "player");
    job = in_squad ? job_player_coach : job_coach;
  } else if (n == "club_directors") {
    job = job_general_manager;
  } else if (n == "club_scouts") {
    job = job_scout;
  } else if (n == "club_physios") {
    job = job_physio;
  } else if (n == "club_squad") {
    if (roles.find("assistant manager") != std::string::npos) {
      job = job_player_assistant_manager;
      cut_first(roles, "assistant manager");
    } else if (roles.find("manager") != std::string::npos) {
      job = job_player_manager;
      cut_first(roles, "manager");
    } else if (roles.find("coach") != std::string::npos) {
      job = job_player_coach;
      cut_first(roles, "coach");
    }
  }
  if (roles.empty()) {
    if (set_staff_club_job(db, s, job, club, false) < 0) return -1;
    list->add(name, s->id);
    return s->id;
  }
  app().message_dlg(name + " is already contracted to " + text_of(club->name) + " as " + roles + ".",
                    ui::dlg_type::error, ui::btn_ok);
  return -1;
}

int remove_staff_from_club_list(ui::list_box* list, int row) {
  if (row == -1) row = list->item_index;
  if (row < 0 || row >= static_cast<int>(list->items.size())) return -1;
  int32_t id = static_cast<int32_t>(list->items[static_cast<size_t>(row)].object);
  std::string q = "Remove " + list->items[static_cast<size_t>(row)].text + " from " + list_word(list) + " of " +
                  focused_caption() + "?";
  bool last_place = count_club_positions(id) <= 1;
  if (last_place) q += "\nHis contract will be changed so he is contracted to no club.";
  if (app().message_dlg(q, ui::dlg_type::confirmation, ui::btn_ok | ui::btn_cancel) != ui::dlg_answer::ok) return -1;
  if (last_place)
    if (qx3_staff* s = the_database().staff.get(id)) s->club_contracted = -1;
  list->remove_at(row);
  return id;
}

int count_club_positions(int32_t id) {
  int n = 0;
  for (const char* name : {"club_directors", "club_scouts", "club_physios", "club_coaches", "club_squad"})
    if (auto* b = frm_panels->ctl_as<ui::list_box>(name))
      if (b->index_of_object(id) >= 0) ++n;
  for (const char* name : {"club_chairman", "club_manager", "club_assistant_manager"})
    if (ui::control* c = frm_panels->ctl(name))
      if (c->tag == id) ++n;
  return n;
}

ui::control* edit_of_chooser_button(ui::control* p) {
  if (!p || !p->parent()) return nullptr;
  return p->parent()->control_at(p->left - 70, p->top + 5, true, true);
}

ui::control* chooser_button_of_edit(ui::control* e) {
  if (!e || !e->parent()) return nullptr;
  ui::control* holder = e->parent()->control_at(e->width + 5, e->top + 3, true, true);
  if (!holder) return nullptr;
  return holder->control_at(5, 5, true, true);
}

namespace {
void set_all_enabled(ui::control* c, bool on) {
  if (!c) return;
  for (ui::control* child : c->children()) {
    child->enabled = on;
    if (child->kind() == ui::control_kind::panel) set_all_enabled(child, on);
  }
}
} // namespace

void enable_all_controls(ui::control* c) { set_all_enabled(c, true); }
void disable_all_controls(ui::control* c) { set_all_enabled(c, false); }

bool delete_grid_row(ui::string_grid* g, int r) {
  if (!g || r < 0 || r >= g->row_count()) return false;
  for (int row = r; row < g->row_count() - 1; ++row)
    for (int col = 0; col < g->col_count(); ++col) {
      g->cell(col, row) = g->cell(col, row + 1);
      g->object(col, row) = g->object(col, row + 1);
    }
  int last = g->row_count() - 1;
  for (int col = 0; col < g->col_count(); ++col) {
    g->cell(col, last).clear();
    g->object(col, last) = grid_no_link;
  }
  if (g->row_count() > 2) g->set_row_count(g->row_count() - 1);
  return true;
}

std::string upper_text(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void clear_grid(ui::string_grid* g) {
  if (!g) return;
  for (int row = 1; row < g->row_count(); ++row)
    for (int col = 0; col < g->col_count(); ++col) {
      g->cell(col, row).clear();
      g->object(col, row) = grid_no_link;
    }
  g->set_row_count(2);
  g->fixed_rows = 1;
}

void check_int_range(ui::control* c, int min, int max) {
  if (!c) return;
  if (c->text.empty()) {
    if (!app().is_active(frm_main)) return;
    c->set_text(std::to_string(min));
  }
  long v = 0;
  if (!parse_int(c->text, v)) {
    // A text that is no number gives the field back the value it held
    // before the user typed (0 when that was no number either).
    app().message_dlg(c->text + " is not a valid number.", ui::dlg_type::error, ui::btn_ok);
    if (!parse_int(c->entry_text, v)) {
      c->set_text("0");
      return;
    }
  }
  if (v < min) v = min;
  if (v > max) v = max;
  std::string t = std::to_string(v);
  if (t != c->text) c->set_text(t);
}

void check_float_range(ui::control* c, double min, double max) {
  if (!c) return;
  double v = 0;
  if (!parse_float(c->text, v)) {
    app().message_dlg(c->text + " is not a valid number.", ui::dlg_type::error, ui::btn_ok);
    if (!parse_float(c->entry_text, v)) {
      c->set_text("0");
      return;
    }
  }
  if (!(v >= min)) v = min;
  if (v > max) v = max;
  std::string t = float_to_str(v);
  if (t != c->text) c->set_text(t);
}

// ---- control filling ---------------------------------------------------------------------------

std::string float_to_str(double v) {
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string s = buf;
  // The exponent form of the platform's text: "1E20", "1.5E-7".
  size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    int n = std::atoi(exp.c_str());
    s = mant + "E" + (n < 0 ? "-" : "") + std::to_string(std::abs(n));
  }
  return s;
}

std::string control_text_of(const char* v) { return v ? std::string(v) : std::string(); }
std::string control_text_of(const std::string& v) { return v; }
std::string control_text_of(int32_t v) { return std::to_string(v); }
std::string control_text_of(int16_t v) { return std::to_string(static_cast<int32_t>(v)); }
std::string control_text_of(int8_t v) { return std::to_string(static_cast<int32_t>(v)); }
std::string control_text_of(uint8_t v) { return std::to_string(static_cast<int32_t>(v)); }
std::string control_text_of(uint16_t v) { return std::to_string(static_cast<int32_t>(v)); }
std::string control_text_of(long v) { return std::to_string(static_cast<int32_t>(v)); }
std::string control_text_of(double v) { return float_to_str(v); }

bool set_control_colour(ui::control* c, int red, int green, int blue) {
  auto hex = [](int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02X", v);
    return std::string(b);
  };
  if (!c || red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255) {
    set_gui_last_error("set_control_colour(..): An error occurred. Blimey.");
    return false;
  }
  std::string text = "$00" + hex(blue) + hex(green) + hex(red);
  c->colour = static_cast<ui::colour_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
  c->colour_text = text;
  return true;
}

void Tfrm_panels::colour_preview_buttonClick(ui::control*) {
  ui::control* preview = ctl("colour_preview_panel");
  if (!preview) return;
  ui::colour_dialog d;
  d.colour = preview->colour;
  if (!d.execute()) return;
  ui::colour_t rgb = ui::colour_to_rgb(d.colour);
  int32_t r = static_cast<int32_t>(rgb & 0xFF), g = static_cast<int32_t>((rgb >> 8) & 0xFF),
          b = static_cast<int32_t>((rgb >> 16) & 0xFF);
  fill_control(ctl("colour_red_intensity"), r, tag_plain);
  fill_control(ctl("colour_green_intensity"), g, tag_plain);
  fill_control(ctl("colour_blue_intensity"), b, tag_plain);
  set_control_colour(preview, r, g, b);
}

void Tfrm_panels::colour_intensity_edit_exit(ui::control* sender) {
  check_int_range(sender, 0, 255);
  long v[3] = {0, 0, 0};
  const char* names[3] = {"colour_red_intensity", "colour_green_intensity", "colour_blue_intensity"};
  for (int i = 0; i < 3; ++i) {
    ui::control* c = ctl(names[i]);
    // A field without a number leaves the preview as it is.
    if (!c || !parse_int(c->text, v[i])) return;
  }
  set_control_colour(ctl("colour_preview_panel"), static_cast<int>(v[0]), static_cast<int>(v[1]),
                     static_cast<int>(v[2]));
}

} // namespace qxed
