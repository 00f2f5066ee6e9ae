// The choose-from-list dialog and the twelve choosers of the link fields,
// with their side effects on jobs, nation managers, counts and divisions.
#include <cstring>
#include <strings.h>

#include "editor_ui.h"

namespace qxed {

namespace {
using ui::app;

std::string bounded(const char* p, size_t n = 255) { return p ? std::string(p, strnlen(p, n)) : std::string(); }

std::string staff_display_name(int32_t id) {
  char buf[256] = {};
  return get_staff_name(the_database(), id, buf, 255) ? bounded(buf) : std::string();
}
} // namespace

// ---- the dialog ------------------------------------------------------------------------------

Tfrm_listbox::Tfrm_listbox() : ui::form("frm_listbox") {
  caption = "Choose";
  width = 169;
  height = 253;
  key_preview = true;
  list_view = make<ui::list_view>("list_view", this);
  list_view->width = 169;
  list_view->height = 228;
  list_view->text = "1";
  list_view->cursor = ui::cursor_kind::hand;
  list_view->show_hint = true;
  bottom = make<ui::panel>("panel_bottom", this);
  bottom->top = 228;
  bottom->width = 169;
  bottom->height = 25;
  button_ok = make<ui::button>("button_ok", bottom);
  button_ok->text = "&Ok";
  button_ok->cursor = ui::cursor_kind::hand;
  button_cancel = make<ui::button>("button_cancel", bottom);
  button_cancel->text = "&Cancel";
  button_cancel->cursor = ui::cursor_kind::hand;
  button_ok->on_click = [this](ui::control&) {
    ok_pressed = true;
    close();
  };
  button_cancel->on_click = [this](ui::control&) {
    ok_pressed = false;
    close();
  };
  on_show = [this](ui::form&) { FormShow(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
  list_view->on_data = [this](ui::list_view&, int row, ui::list_item& it) { list_viewData(row, it); };
  list_view->on_data_find = [this](ui::list_view&, const std::string& t, int start) {
    return list_viewDataFind(t, start);
  };
  list_view->on_mouse_move = [this](ui::list_view&, int x, int y) { list_viewMouseMove(x, y); };
  list_view->on_draw_item = [this](ui::list_view&, ui::canvas& c, int row, const ui::rect_t& r, int state) {
    list_viewDrawItem(c, row, r, state);
  };
  list_view->on_double_click = [this](ui::control&) {
    ok_pressed = true;
    close();
  };
  list_view->on_key_press = [this](ui::control&, char& ch) { list_viewKeyPress(ch); };
  list_view->on_resize = [this](ui::list_view&) { list_viewResize(); };
}

void Tfrm_listbox::set_column_width(int less) {
  list_view->column_width = list_view->width - app().cx_vscroll - 2 * app().cx_edge - less;
}

void Tfrm_listbox::FormShow() {
  ok_pressed = false;
  button_ok->left = 0;
  button_ok->width = 57;
  button_ok->height = 25;
  button_cancel->left = 57;
  button_cancel->width = std::max(bottom->width - 57, 0);
  button_cancel->height = 25;
  set_column_width(0);
}

void Tfrm_listbox::list_viewResize() { set_column_width(2); }

void Tfrm_listbox::FormKeyDown(int& key) {
  if (key == ui::vk_return) {
    ok_pressed = true;
    key = 0;
    close();
  } else if (key == ui::vk_escape) {
    ok_pressed = false;
    key = 0;
    close();
  }
}

void Tfrm_listbox::list_viewData(int row, ui::list_item& item) {
  if (row < 0 || row >= static_cast<int>(chooser_ids.ids.size())) return;
  int16_t table = static_cast<int16_t>(tag);
  void* r = table_record_at(table, chooser_ids.ids[static_cast<size_t>(row)]);
  if (!r) return;
  std::string name;
  if (!list_name_of(table, r, name)) return;
  item.caption = name;
  item.data = r;
}

int Tfrm_listbox::list_viewDataFind(const std::string& text, int start) {
  int from = start > 0 ? start - 1 : 0;
  for (int i = from; i < list_view->item_count(); ++i) {
    std::string c = list_view->item(i).caption;
    if (c.size() >= text.size() && strncasecmp(c.c_str(), text.c_str(), text.size()) == 0) return i;
  }
  return -1;
}

void Tfrm_listbox::list_viewMouseMove(int x, int y) {
  int row = list_view->row_at(y);
  if (row < 0) {
    list_view->cursor = ui::cursor_kind::normal;
    return;
  }
  list_view->cursor = ui::cursor_kind::hand;
  hint = chooser_hint_of(static_cast<int16_t>(tag), list_view->item(row).data);
  int sx = x, sy = y;
  list_view->client_to_screen(sx, sy);
  app().backend().show_hint(hint, sx, sy);
}

void Tfrm_listbox::list_viewDrawItem(ui::canvas& c, int row, const ui::rect_t& r, int state) {
  ui::list_item it = list_view->item(row);
  bool active = active_control == list_view;
  if (tag == 2) draw_colour_list_item(c, static_cast<qx3_colour*>(it.data), r, it.caption, state, active);
  else draw_list_item(c, r, it.caption, state, active);
}

void Tfrm_listbox::list_viewKeyPress(char& ch) {
  int code = static_cast<signed char>(ch);
  if (code >= 32 && code <= 127) open_lookup_box(frm_lookup, list_view, ch);
}

std::string chooser_hint_of(int16_t table, const void* rec) {
  if (!rec) return "";
  const database& db = the_database();
  auto name = [](const char* p) { return bounded(p, 101); };
  switch (table) {
    case 0: {
      auto* c = static_cast<const qx3_club*>(rec);
      return "Name: " + text_of(c->name) + "\nNation: " + name(nation_name_of(db, c->nation)) +
             "\nDivision: " + name(club_comp_name_of(db, c->division));
    }
    case 4: {
      auto* n = static_cast<const qx3_nation*>(rec);
      return "Name: " + text_of(n->name) + "\nContinent: " + name(continent_name_of(db, n->continent)) +
             "\nRegion: " + name(region_name_of(n->region)) + "\nActual region: " +
             name(actual_region_name_of(n->actual_region));
    }
    case 5: {
      auto* s = static_cast<const qx3_stadium*>(rec);
      return "Name: " + text_of(s->name) + "\nCity: " + name(city_name_of(db, s->city)) + "\nCap./Seats: " +
             std::to_string(s->capacity) + "/" + std::to_string(s->seating_capacity) + "\nNearby stadium: " +
             name(stadium_name_of(db, s->nearby_stadium));
    }
    case 6: {
      auto* s = static_cast<const qx3_staff*>(rec);
      std::string t = "Name: " + staff_display_name(s->id) + "\nD.O.B: ";
      char date[16] = {};
      if (s->date_of_birth.get_as_string(date, sizeof date) && std::strlen(date) == 8)
        t += std::string(date, 2) + "." + std::string(date + 2, 2) + "." + std::string(date + 4, 4);
      t += "\nNationality: " + name(nation_name_of(db, s->nation));
      if (s->club_contracted >= 0)
        t += "\nClub ctr.: " + name(club_short_name_of(db, s->club_contracted)) + "\nClub job: " +
             name(staff_job_name_of(s->club_job_for));
      if (s->nation_contracted >= 0)
        t += "\nNation ctr.: " + name(nation_name_of(db, s->nation_contracted)) + "\nNation job: " +
             name(staff_job_name_of(s->nation_job_for));
      t += "\nClassification: " + name(classification_name_of(s->classification));
      return t;
    }
    case 12: {
      auto* c = static_cast<const qx3_club_comp*>(rec);
      return "Name: " + text_of(c->name) + "\nNation: " + name(nation_name_of(db, c->nation)) + "\nContinent: " +
             name(continent_name_of(db, c->continent));
    }
    case 13: case 14: case 15: {
      auto* n = static_cast<const qx3_name*>(rec);
      return "Name: " + text_of(n->name) + "\nNation: " + name(nation_name_of(db, n->nation));
    }
    case 21: {
      auto* c = static_cast<const qx3_city*>(rec);
      return "Name: " + text_of(c->name) + "\nNation: " + name(nation_name_of(db, c->nation)) + "\nLat./Long.: " +
             float_to_str(c->latitude) + "/" + float_to_str(c->longtitude);
    }
  }
  return "";
}

void set_chooser_caption(Tfrm_listbox* d, const std::string& text) { d->caption = text; }

void fill_chooser_table(Tfrm_listbox* d, int16_t table_id, const std::string& text) {
  d->tag = table_id;
  fill_listview_table(d->list_view, table_id, text, &d->chooser_ids);
}

void preselect_chooser_caption(Tfrm_listbox* d, const std::string& text) {
  int keep = d->list_view->selected();
  if (!focus_listview_on_caption(d->list_view, text)) select_row(d->list_view, keep);
}

bool run_chooser(Tfrm_listbox* d, ui::control* anchor) {
  auto& a = app();
  if (anchor) {
    int x = anchor->left, y = anchor->top;
    if (anchor->parent()) anchor->parent()->client_to_screen(x, y);
    d->left = x - 2 * a.cx_edge;
    d->top = y + 8 * a.cy_edge;
    int pw = anchor->parent() ? anchor->parent()->width : anchor->width;
    int ph = anchor->parent() ? anchor->parent()->height : anchor->height;
    d->width = pw - a.cx_edge;
    if (d->top + d->height >= a.screen_height) d->top -= d->height + ph;
    a.set_focus(anchor);
  } else {
    d->width = 160;
    d->left = a.screen_width / 2 - d->width / 2;
    d->top = a.screen_height / 2 - d->height / 2;
  }
  d->bottom->width = d->width;
  d->list_view->width = d->width;
  if (d->is_visible()) return false;
  d->show_modal();
  return d->ok_pressed;
}

void* chosen_record_of(Tfrm_listbox* d) {
  int f = d->list_view->focused();
  return f >= 0 ? d->list_view->item(f).data : nullptr;
}

// ---- the choosers -----------------------------------------------------------------------------

namespace {

struct chooser_kind {
  const char* prefix;
  const char* caption;
  int16_t table;
};

// Steps 1-6 of every chooser: the field, the dialog, the chosen record.
// False when the chooser stops without a choice.
bool choose(ui::control* sender, const chooser_kind& s, ui::control*& field, void*& chosen, int32_t& id,
            const char* null_text = nullptr) {
  auto& a = app();
  if (!sender) {
    a.show_message(null_text ? null_text : std::string(s.prefix) + ": Sender == NULL. Uhm, damn.");
    return false;
  }
  field = edit_of_chooser_button(sender->parent());
  if (!field) {
    a.show_message(std::string(s.prefix) + ": Neighbouring control NULL? Someone call the fire brigade!");
    return false;
  }
  set_chooser_caption(frm_listbox, s.caption);
  fill_chooser_table(frm_listbox, s.table, field->text);
  if (!run_chooser(frm_listbox, field)) return false;
  chosen = chosen_record_of(frm_listbox);
  // OK on an empty list chooses nothing.
  if (!chosen) return false;
  id = record_id_of(s.table, chosen);
  return true;
}

void write_field(ui::control* field, const std::string& text, int32_t id) {
  fill_control(field, text, id);
  link_text_on_entry = field->text;
}

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Whether one of the three fields base1..base3 links the id.
bool any_tag(Tfrm_panels* f, const std::string& base, int32_t id) {
  for (int i = 1; i <= 3; ++i)
    if (ui::control* c = f->ctl(base + std::to_string(i)))
      if (c->tag == id) return true;
  return false;
}

// The name-table choosers differ only in their table.
void name_chooser(ui::control* sender, const chooser_kind& s, const char* (*name_of)(const database&, int32_t)) {
  ui::control* field = nullptr;
  void* chosen = nullptr;
  int32_t id = -1;
  if (!choose(sender, s, field, chosen, id)) return;
  write_field(field, bounded(name_of(the_database(), id), 51), id);
}

void cut_first(std::string& text, const std::string& what) {
  size_t at = text.find(what);
  if (at != std::string::npos) text.erase(at, what.size());
}

club_panel_view club_view_of(Tfrm_panels* f) {
  club_panel_view v;
  auto ids = [f](const char* name, std::vector<int32_t>& out) {
    if (auto* b = f->ctl_as<ui::list_box>(name))
      for (auto& it : b->items) out.push_back(static_cast<int32_t>(it.object));
  };
  ids("club_squad", v.squad);
  ids("club_coaches", v.coaches);
  ids("club_directors", v.directors);
  ids("club_scouts", v.scouts);
  ids("club_physios", v.physios);
  auto tag_of = [f](const char* n) {
    ui::control* c = f->ctl(n);
    return c ? c->tag : -1;
  };
  v.manager = tag_of("club_manager");
  v.assistant_manager = tag_of("club_assistant_manager");
  v.chairman = tag_of("club_chairman");
  return v;
}

} // namespace

void Tfrm_panels::click_club_list(ui::control* sender) {
  // Before anything else the panel is written back into its record; when it
  // cannot be, the error is shown and no chooser opens. The filter's own copy
  // of a panel edits no record: with an empty list it has nothing to write.
  if (!(this == frm_panels ? apply_current_panel() : apply_shown_record())) {
    app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
    return;
  }
  static const chooser_kind s{"click_club_list", "Choose club", 0};
  ui::control* field = nullptr;
  void* chosen = nullptr;
  int32_t id = -1;
  if (!choose(sender, s, field, chosen, id)) return;
  database& db = the_database();
  const std::string& n = field->name();
  if (n == "staff_club_contracted" && app().is_active(frm_main) && id != field->tag && current_kind() == 5 &&
      current_record) {
    auto* staff = static_cast<qx3_staff*>(current_record);
    auto* jobs = ctl_as<ui::combo_box>("staff_club_job_for");
    int job = staff_job_from_list_index(jobs ? jobs->item_index : 0);
    int result = set_staff_club_job(db, staff, job, static_cast<qx3_club*>(chosen), true);
    if (result < 0) {
      field->text = link_text_on_entry;
      link_text_on_entry.clear();
      return;
    }
    if (jobs) jobs->select_quietly(staff_job_to_list_index(result));
    if (auto* cls = ctl_as<ui::combo_box>("staff_classification")) cls->select_quietly(staff->classification);
    // The panel is written back with the chosen club already in its field.
    write_field(field, bounded(club_short_name_of(db, id), 51), id);
    if (!apply_current_panel()) app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
    refresh_current_record(current_kind());
    if (auto* cb = ctl_as<ui::check_box>("radiobutton_staff_club_contract")) cb->set_checked(true);
    if (auto* cb = ctl_as<ui::check_box>("radiobutton_staff_nation_contract")) cb->set_checked(false);
  }
  if (starts_with(n, "staff_favourite_club_") && any_tag(this, "staff_disliked_club_", id)) {
    app().message_dlg("Unless this staff has a psychological problem, he shouldn't like a club he dislikes.",
                      ui::dlg_type::error, ui::btn_ok);
    return;
  }
  if (starts_with(n, "staff_disliked_club_") && any_tag(this, "staff_favourite_club_", id)) {
    app().message_dlg("Unless this staff has a psychological problem, he shouldn't dislike a club he likes.",
                      ui::dlg_type::error, ui::btn_ok);
    return;
  }
  bool full = n == "staff_config_future_transfer_to_club" || n == "staff_config_loan_to_club";
  write_field(field, bounded(full ? club_name_of(db, id) : club_short_name_of(db, id), 51), id);
}

void Tfrm_panels::click_staff_list(ui::control* sender) {
  static const chooser_kind s{"click_staff_list", "Choose staff", 6};
  ui::control* field = nullptr;
  void* chosen = nullptr;
  int32_t id = -1;
  if (!choose(sender, s, field, chosen, id, "click_staff_list: Sender is NULL. Uhm, damn.")) return;
  database& db = the_database();
  auto* person = static_cast<qx3_staff*>(chosen);
  const std::string& n = field->name();
  std::string chosen_name = staff_display_name(id);
  // Only the editing form's own fields change records; a filter's copy of the
  // panel only takes the chosen name.
  if (this == frm_panels && (n == "club_chairman" || n == "club_manager" || n == "club_assistant_manager") &&
      id != field->tag && current_kind() == 4 && current_record) {
    auto* club = static_cast<qx3_club*>(current_record);
    const qx3_staff* previous = field->tag >= 0 ? db.staff.get(field->tag) : nullptr;
    std::string roles = club_jobs_text_of(club_view_of(this), id);
    if (n != "club_chairman") cut_first(roles, "player");
    if (!roles.empty()) {
      app().message_dlg(chosen_name + " is already contracted to " + text_of(club->name) + " as " + roles + ".",
                        ui::dlg_type::error, ui::btn_ok);
      return;
    }
    std::string former = person->club_contracted < 0 ? "nobody" : bounded(club_short_name_of(db, person->club_contracted), 26);
    std::string text;
    if (previous) text = "The contract for " + staff_display_name(previous->id) + " will be updated accordingly.\n\n";
    text += chosen_name + " is currently contracted to " + former + ".\nThis will be changed to " +
            text_of(club->name) + ".";
    if (app().message_dlg(text, ui::dlg_type::information, ui::btn_ok | ui::btn_cancel) != ui::dlg_answer::ok) return;
    bool in_squad = false;
    if (auto* squad = ctl_as<ui::list_box>("club_squad")) in_squad = squad->index_of_object(id) >= 0;
    int job = n == "club_chairman" ? job_chairman
              : n == "club_manager" ? (in_squad ? job_player_manager : job_manager)
                                    : (in_squad ? job_player_assistant_manager : job_assistant_manager);
    if (set_staff_club_job(db, person, job, club, false) < 0) return;
  } else if (this == frm_panels && n == "nation_manager" && current_kind() == 1 && current_record) {
    auto* nation = static_cast<qx3_nation*>(current_record);
    qx3_staff* previous = field->tag >= 0 ? db.staff.get(field->tag) : nullptr;
    if (previous == person) return;
    if (person->nation_contracted >= 0 && person->nation_job_for == job_manager) {
      std::string t = chosen_name + " is currently manager of " +
                      bounded(nation_name_of(db, person->nation_contracted), 51) +
                      ".\nHis contract will be updated. Proceed?";
      if (app().message_dlg(t, ui::dlg_type::confirmation, ui::btn_ok | ui::btn_cancel) != ui::dlg_answer::ok) return;
    }
    person->nation_contracted = nation->id;
    person->nation_job_for = job_manager;
    // A nation made after the load gets its entry in the table first.
    if (nation->id >= static_cast<int32_t>(db.nation_managers.size()))
      db.nation_managers.resize(static_cast<size_t>(nation->id) + 1, -1);
    db.nation_managers[static_cast<size_t>(nation->id)] = id;
    if (previous) previous->nation_contracted = -1;
  } else if (starts_with(n, "staff_favourite_staff_") && any_tag(this, "staff_disliked_staff_", id)) {
    app().message_dlg("Unless this staff has a psychological problem, he shouldn't like a staff he dislikes.",
                      ui::dlg_type::error, ui::btn_ok);
    return;
  } else if (starts_with(n, "staff_disliked_staff_") && any_tag(this, "staff_favourite_staff_", id)) {
    app().message_dlg("Unless this staff has a psychological problem, he shouldn't dislike a staff he likes.",
                      ui::dlg_type::error, ui::btn_ok);
    return;
  }
  write_field(field, chosen_name, id);
}

void Tfrm_panels::click_colour_list(ui::control* sender) {
  static const chooser_kind s{"click_colour_list", "Choose colour", 2};
  name_chooser(sender, s, colour_name_of);
}
void Tfrm_panels::click_first_name_list(ui::control* sender) {
  static const chooser_kind s{"click_first_name_list", "Choose first name", 13};
  name_chooser(sender, s, first_name_of);
}
void Tfrm_panels::click_second_name_list(ui::control* sender) {
  static const chooser_kind s{"click_second_name_list", "Choose second name", 14};
  name_chooser(sender, s, second_name_of);
}
void Tfrm_panels::click_common_name_list(ui::control* sender) {
  static const chooser_kind s{"click_common_name_list", "Choose common name", 15};
  name_chooser(sender, s, common_name_of);
}
void Tfrm_panels::click_stadium_list(ui::control* sender) {
  static const chooser_kind s{"click_stadium_list", "Choose stadium", 5};
  name_chooser(sender, s, stadium_name_of);
}
void Tfrm_panels::click_continent_list(ui::control* sender) {
  static const chooser_kind s{"click_continent_list", "Choose continent", 3};
  name_chooser(sender, s, continent_name_of);
}
void Tfrm_panels::click_city_list(ui::control* sender) {
  static const chooser_kind s{"click_city_list", "Choose city", 21};
  name_chooser(sender, s, city_name_of);
}
void Tfrm_panels::click_weather_list(ui::control* sender) {
  static const chooser_kind s{"click_weather_list", "Choose weather config", 100};
  name_chooser(sender, s, weather_name_of);
}

void Tfrm_panels::click_nation_list(ui::control* sender) {
  static const chooser_kind s{"click_nation_list", "Choose nation", 4};
  ui::control* field = nullptr;
  void* chosen = nullptr;
  int32_t id = -1;
  if (!choose(sender, s, field, chosen, id)) return;
  database& db = the_database();
  auto* nation = static_cast<qx3_nation*>(chosen);
  const std::string& n = field->name();
  if (this == frm_panels && (n == "staff_nation" || n == "staff_second_nation" || n == "club_nation")) {
    bool staff = n != "club_nation";
    if (qx3_nation* old = field->tag >= 0 ? db.nations.get(field->tag) : nullptr) {
      if (staff && old->number_staff > 0) --old->number_staff;
      if (!staff && old->number_clubs > 0) --old->number_clubs;
    }
    if (staff) ++nation->number_staff;
    else ++nation->number_clubs;
  } else if (this == frm_panels && n == "staff_nation_contracted" && current_kind() == 5 && current_record) {
    if (id >= static_cast<int32_t>(db.nation_managers.size()))
      db.nation_managers.resize(static_cast<size_t>(id) + 1, -1);
    int32_t manager = db.nation_managers[static_cast<size_t>(id)];
    if (manager != -1) {
      std::string t = "The current manager of " + text_of(nation->name) + " is " + staff_display_name(manager) +
                      ".\nHis contract will be reset. Proceed?";
      if (app().message_dlg(t, ui::dlg_type::confirmation, ui::btn_ok | ui::btn_cancel) != ui::dlg_answer::ok) return;
    }
    db.nation_managers[static_cast<size_t>(id)] = static_cast<qx3_staff*>(current_record)->id;
    if (auto* jobs = ctl_as<ui::combo_box>("staff_nation_job_for")) jobs->select_quietly(5);
  }
  write_field(field, text_of(nation->name), id);
}

void Tfrm_panels::click_club_competition_list(ui::control* sender) {
  static const chooser_kind s{"click_club_comp_list", "Choose club comp", 12};
  ui::control* field = nullptr;
  void* chosen = nullptr;
  int32_t id = -1;
  if (!choose(sender, s, field, chosen, id)) return;
  database& db = the_database();
  if (field->name() == "club_division" && app().is_active(frm_main) && current_kind() == 4 && current_record) {
    if (change_club_division(db, static_cast<qx3_club*>(current_record), static_cast<qx3_club_comp*>(chosen), true) < 0)
      return;
  }
  write_field(field, bounded(club_comp_name_of(db, id), 51), id);
}

} // namespace qxed
