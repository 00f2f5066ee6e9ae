// The editing panels' fill and apply routines. The plain fields of each kind
// come from its description (panel_fields.h); the steps of a kind's own
// (required names, the nation manager, staff lists, histories, the staff
// contract boxes and pages, the staff configuration) are written out here.
#include "panel_fillers.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "panel_fields.h"

namespace qxed {

namespace {

using ui::app;

std::string bounded(const char* p, size_t n = 255) { return p ? std::string(p, strnlen(p, n)) : std::string(); }

Tfrm_panels* form_or_default(Tfrm_panels* f) { return f ? f : frm_panels; }

// Selects a drop-down item as the program does: no change event.
void select_item(ui::combo_box* c, int i) {
  if (c) c->select_quietly(i);
}

bool parse_whole(const std::string& t, long long& v) {
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtoll(t.c_str(), &end, 10);
  return *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}

bool parse_real(const std::string& t, double& v) {
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  return *end == '\0' && errno == 0;
}

// Whole-number conversion of a field converted without a reader: a text
// that is not a number ends the apply with the conversion's own text.
int32_t str_to_int(const ui::control* c) {
  long long v = 0;
  if (!c || !parse_whole(c->text, v)) throw std::invalid_argument("'" + (c ? c->text : std::string()) + "' is not a valid integer value");
  return static_cast<int32_t>(v);
}

std::string date_text(const qx_date& d) {
  char buf[101] = {};
  return d.get_as_string(buf, sizeof buf) ? std::string(buf) : std::string();
}

// The panels form's fill walk of a description.
struct fill_walk {
  Tfrm_panels* f;
  const database& db;
  std::function<void(const char*)> on_hook;

  ui::control* c(const char* name) const { return f->ctl(name); }
  void page(const char*) {}
  void text(const char* name, const char* field, size_t width) { fill_control(c(name), bounded(field, width), tag_plain); }
  template <class T> void num(const char* name, const T& v) { fill_control(c(name), v, tag_plain); }
  void real(const char* name, const double& v) { fill_control(c(name), v, tag_plain); }
  void link(const char* name, const int32_t& v, name_getter getter, chooser_kind) {
    fill_control(c(name), bounded(v >= 0 ? getter(db, v) : nullptr, 101), v);
  }
  void staff(const char* name, const int32_t& v) { fill_staff_link(c(name), v, v); }
  void date(const char* name, const qx_date& d, bool) { fill_control(c(name), date_text(d), tag_plain); }
  void combo(const char* name, const int8_t& v, combo_rule how) {
    auto* cb = dynamic_cast<ui::combo_box*>(c(name));
    int i = v;
    if (how == combo_rule::plus_one) i = v + 1;
    if (how == combo_rule::job) i = staff_job_to_list_index(v);
    select_item(cb, i);
  }
  void flag(const char* name, const uint8_t& v) {
    if (auto* b = dynamic_cast<ui::check_box*>(c(name))) b->set_checked(v != 0);
  }
  void rep(const char* name, const int16_t& v) { fill_control(c(name), static_cast<int32_t>(v / 500), tag_plain); }
  void hook(const char* name) {
    if (on_hook) on_hook(name);
  }
};

// The apply walk: every control back into its field.
struct apply_walk {
  Tfrm_panels* f;
  std::function<void(const char*)> on_hook;

  ui::control* c(const char* name) const { return f->ctl(name); }
  void page(const char*) {}
  void text(const char* name, char* field, size_t width) {
    if (ui::control* e = c(name)) apply_text(e, field, width);
  }
  template <class T> void num(const char* name, T& v) { apply_from_control(c(name), v); }
  // A real or a date whose text is the one its field shows is left as it is,
  // so that looking at a record never rounds a real or rewrites a date.
  void real(const char* name, double& v) {
    ui::control* e = c(name);
    if (e && e->text == float_to_str(v)) return;
    apply_from_control(e, v);
  }
  void link(const char* name, int32_t& v, name_getter, chooser_kind) { apply_from_control(c(name), v); }
  void staff(const char* name, int32_t& v) { apply_from_control(c(name), v); }
  void date(const char* name, qx_date& d, bool) {
    ui::control* e = c(name);
    if (e && e->text != date_text(d)) d.set_from_text(e->text.c_str());
  }
  void combo(const char* name, int8_t& v, combo_rule how) {
    auto* cb = dynamic_cast<ui::combo_box*>(c(name));
    if (!cb) return;
    int i = cb->item_index;
    switch (how) {
      case combo_rule::index: v = static_cast<int8_t>(i); break;
      case combo_rule::keep: if (i >= 0) v = static_cast<int8_t>(i); break;
      case combo_rule::plus_one: v = static_cast<int8_t>(i - 1); break;
      case combo_rule::job: v = static_cast<int8_t>(staff_job_from_list_index(i)); break;
    }
  }
  void flag(const char* name, uint8_t& v) {
    if (auto* b = dynamic_cast<ui::check_box*>(c(name))) v = b->checked() ? 255 : 0;
  }
  // A reputation shown as it was filled keeps its stored value (the panel
  // shows it in whole steps of 500, so writing the shown value back would
  // round a value nobody edited).
  void rep(const char* name, int16_t& v) {
    ui::control* e = c(name);
    if (!e || e->text == std::to_string(v / 500)) return;
    v = static_cast<int16_t>(str_to_int(e) * 500);
  }
  void hook(const char* name) {
    if (on_hook) on_hook(name);
  }
};

// ---- histories ---------------------------------------------------------------------------

int32_t owner_of(const qx3_staff_history& h) { return h.staff; }
int32_t owner_of(const qx3_club_comp_history& h) { return h.competition; }
int32_t owner_of(const qx3_staff_comp_history& h) { return h.staff_comp; }
int16_t season_of(const qx3_staff_history& h) { return h.season; }
int16_t season_of(const qx3_club_comp_history& h) { return h.year; }
int16_t season_of(const qx3_staff_comp_history& h) { return h.season; }

void set_grid_header(ui::string_grid* g, const std::vector<std::string>& titles) {
  g->set_col_count(static_cast<int>(titles.size()));
  for (size_t i = 0; i < titles.size(); ++i) g->cell(static_cast<int>(i), 0) = titles[i];
}

// The grid's width shared among its team columns.
int share_width(const ui::string_grid* g, int fixed, int columns, int shared) {
  int w = g->width - fixed - app().cx_vscroll - app().cx_edge * columns;
  return shared > 0 ? w / shared : w;
}

void empty_last_row(ui::string_grid* g) {
  int last = g->row_count() - 1;
  for (int col = 0; col < g->col_count(); ++col) {
    g->cell(col, last).clear();
    g->object(col, last) = grid_no_link;
  }
}

// Reads a grid cell as a whole number; false for an empty or bad text.
bool cell_number(const std::string& t, long long& v) { return parse_whole(t, v); }

} // namespace

// ---- control readers ---------------------------------------------------------------------

std::string staff_link_text(int32_t id) {
  const database& db = the_database();
  if (!db.staff.valid_index(id)) return "";
  const qx3_staff* s = db.staff.get(id);
  if (!s) return "";
  const char* common = s->common_name >= 0 ? common_name_of(db, s->common_name) : nullptr;
  if (common && common[0]) return bounded(common, 51);
  char buf[256] = {};
  return get_staff_name(db, id, buf, 255) ? bounded(buf) : std::string();
}

bool fill_staff_link(ui::control* c, int32_t link, int tag) { return fill_control(c, staff_link_text(link), tag); }

bool is_required_name(required_container& list, const char* name, size_t width) {
  return name && name[0] && list.is_required(name, width);
}

namespace {
template <class T> bool apply_number(ui::control* c, T& field) {
  if (!c) return false;
  try {
    long long v = 0;
    if (c->tag != tag_plain) {
      v = c->tag;
    } else {
      if (c->text.empty()) c->set_text("0");
      if (!parse_whole(c->text, v)) throw std::invalid_argument("bad number");
    }
    field = static_cast<T>(static_cast<uint32_t>(static_cast<int64_t>(v)));
    return true;
  } catch (...) {
    set_gui_last_error("apply_from_control(..): Error casting from AnsiString in edit: " + c->name());
    app().show_message(get_gui_last_error());
    return false;
  }
}
} // namespace

bool apply_from_control(ui::control* c, int8_t& field) { return apply_number(c, field); }
bool apply_from_control(ui::control* c, uint8_t& field) { return apply_number(c, field); }
bool apply_from_control(ui::control* c, int16_t& field) { return apply_number(c, field); }
bool apply_from_control(ui::control* c, int32_t& field) { return apply_number(c, field); }
bool apply_from_control(ui::control* c, double& field) {
  if (!c) return false;
  double v = 0;
  if (!parse_real(c->text, v)) {
    set_gui_last_error("apply_from_control(..): Error casting from AnsiString in edit: " + c->name());
    app().show_message(get_gui_last_error());
    return false;
  }
  field = v;
  return true;
}

bool apply_text(ui::control* c, char* field, size_t width) {
  if (!c || !field || width == 0) return false;
  // The text is cut to its field so that its terminating zero always fits.
  size_t n = std::min(c->text.size(), width - 1);
  std::memcpy(field, c->text.data(), n);
  field[n] = '\0';
  return true;
}

void apply_list_box_ids(ui::list_box* box, int32_t* slots, int n) {
  if (!box) return;
  // The list is sorted by shown name, the slots keep their own order. The
  // staff the list shows from the slots (as the filler listed them) are
  // matched against its rows: when they are the same people the slots stay
  // as they are; otherwise the staff still listed keep their order, the new
  // ones follow in the list's order and free slots hold -1.
  std::vector<int32_t> rows;
  for (const auto& item : box->items) rows.push_back(static_cast<int32_t>(item.object));
  std::vector<int32_t> kept;
  std::vector<bool> matched(rows.size(), false);
  bool same = true;
  for (int i = 0; i < n; ++i) {
    if (!the_database().staff.get(slots[i])) continue;
    bool found = false;
    for (size_t k = 0; k < rows.size(); ++k)
      if (!matched[k] && rows[k] == slots[i]) {
        matched[k] = found = true;
        break;
      }
    if (found) kept.push_back(slots[i]);
    else same = false;
  }
  for (size_t k = 0; k < rows.size(); ++k)
    if (!matched[k]) {
      same = false;
      kept.push_back(rows[k]);
    }
  if (same) return;
  for (int i = 0; i < n; ++i) slots[i] = i < static_cast<int>(kept.size()) ? kept[static_cast<size_t>(i)] : -1;
}

// ---- history tables ---------------------------------------------------------------------

template <class T> std::vector<T*> history_of(container<T>& table, int32_t owner) {
  std::vector<T*> out;
  for (T* h = table.find_first_of_owner(owner); h; h = table.find_next_of_owner()) out.push_back(h);
  std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) { return season_of(*a) < season_of(*b); });
  return out;
}

template <class T> void remove_history_entries(container<T>& table, std::vector<int32_t> ids) {
  for (int32_t id : ids) table.set_at(id, nullptr);
  size_t i = 0;
  while (i < ids.size() && table.size() > 0) {
    std::unique_ptr<T> last = table.pop_back();
    if (last) {
      last->id = ids[i];
      table.set_at(ids[i], std::move(last));
      ++i;
    } else if (!ids.empty() && ids.back() == table.size()) {
      ids.pop_back();
    } else {
      ++i;
    }
  }
}

template std::vector<qx3_staff_history*> history_of(container<qx3_staff_history>&, int32_t);
template std::vector<qx3_club_comp_history*> history_of(container<qx3_club_comp_history>&, int32_t);
template std::vector<qx3_staff_comp_history*> history_of(container<qx3_staff_comp_history>&, int32_t);
template void remove_history_entries(container<qx3_staff_history>&, std::vector<int32_t>);
template void remove_history_entries(container<qx3_club_comp_history>&, std::vector<int32_t>);
template void remove_history_entries(container<qx3_staff_comp_history>&, std::vector<int32_t>);

namespace {

// Writes the grid's qualifying rows as the owner's entries. A row that the
// grid carried from an entry writes into that entry; further rows take the
// owner's other entries and then new ones; entries left over are removed.
// So an unchanged grid leaves the table as it was. Every row is checked
// before anything changes.
template <class T, class Make>
bool rebuild_history(container<T>& table, int32_t owner, ui::string_grid* g, int number_columns,
                     bool (*qualifies)(ui::string_grid*, int), Make make, bool checked_add) {
  if (!g) return true;
  std::vector<int> rows;
  for (int r = 1; r < g->row_count(); ++r) {
    if (!qualifies(g, r)) continue;
    // Column 0 (the season) and, in the staff history, columns 2-4 hold numbers.
    for (int col = 0; col < number_columns; ++col) {
      if (col == 1 || col >= g->col_count()) continue;
      const std::string& t = g->cell(col, r);
      long long v = 0;
      if ((col == 0 || !t.empty()) && !cell_number(t, v)) {
        set_gui_last_error("Invalid value. " + t + " is not a number.");
        return false;
      }
    }
    rows.push_back(r);
  }
  std::vector<int32_t> owned;
  for (T* h = table.find_first_of_owner(owner); h; h = table.find_next_of_owner()) owned.push_back(h->id);
  std::vector<bool> used(owned.size(), false);
  std::vector<int32_t> target(rows.size(), -1);
  for (size_t k = 0; k < rows.size(); ++k) {
    int64_t from = g->object(0, rows[k]);
    for (size_t j = 0; j < owned.size(); ++j)
      if (!used[j] && owned[j] == from) {
        used[j] = true;
        target[k] = owned[j];
        break;
      }
  }
  for (size_t k = 0; k < rows.size(); ++k) {
    if (target[k] >= 0) continue;
    for (size_t j = 0; j < owned.size(); ++j)
      if (!used[j]) {
        used[j] = true;
        target[k] = owned[j];
        break;
      }
  }
  std::vector<std::unique_ptr<T>> fresh;
  for (size_t k = 0; k < rows.size(); ++k) {
    T rec{};
    make(rec, g, rows[k]);
    if (T* old = target[k] >= 0 ? table.at(target[k]) : nullptr) {
      rec.id = old->id;
      *old = rec;
    } else {
      fresh.push_back(std::make_unique<T>(rec));
    }
  }
  std::vector<int32_t> leftover;
  for (size_t j = 0; j < owned.size(); ++j)
    if (!used[j]) leftover.push_back(owned[j]);
  remove_history_entries(table, leftover);
  for (auto& r : fresh) {
    r->id = table.next_free_id();
    if (checked_add) {
      if (!table.add(std::move(r))) app().show_message(get_last_error());
    } else {
      table.append(std::move(r));
    }
  }
  return true;
}

int16_t season_cell(ui::string_grid* g, int r) {
  long long v = 0;
  cell_number(g->cell(0, r), v);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(v)));
}
int32_t team_cell(ui::string_grid* g, int col, int r) {
  int64_t o = g->object(col, r);
  return o == grid_no_link ? -1 : static_cast<int32_t>(o);
}
uint8_t count_cell(ui::string_grid* g, int col, int r) {
  long long v = 0;
  if (!cell_number(g->cell(col, r), v)) return 0;
  return static_cast<uint8_t>(std::clamp<long long>(v, 0, 255));
}

bool staff_row(ui::string_grid* g, int r) {
  return !g->cell(0, r).empty() && g->object(1, r) != grid_no_link;
}
bool season_row(ui::string_grid* g, int r) { return !g->cell(0, r).empty(); }

} // namespace

bool rebuild_staff_history(qx3_staff* s, Tfrm_panels* f) {
  database& db = the_database();
  auto* g = form_or_default(f)->ctl_as<ui::string_grid>("staff_history");
  return rebuild_history(db.staff_histories, s->id, g, 5, staff_row,
                         [s](qx3_staff_history& h, ui::string_grid* grid, int r) {
                           h.staff = s->id;
                           h.season = season_cell(grid, r);
                           h.club = team_cell(grid, 1, r);
                           h.apps = count_cell(grid, 2, r);
                           h.goals = count_cell(grid, 3, r);
                           long long loan = 0;
                           h.loan = cell_number(grid->cell(4, r), loan) && loan != 0 ? -1 : 0;
                         },
                         false);
}

bool rebuild_comp_history(container<qx3_club_comp_history>& table, qx3_club_comp* c, Tfrm_panels* f) {
  auto* g = form_or_default(f)->ctl_as<ui::string_grid>("club_competition_history");
  return rebuild_history(table, c->id, g, 1, season_row,
                         [c](qx3_club_comp_history& h, ui::string_grid* grid, int r) {
                           h.competition = c->id;
                           h.year = season_cell(grid, r);
                           h.winners = team_cell(grid, 1, r);
                           h.runners_up = team_cell(grid, 2, r);
                           h.third_place = team_cell(grid, 3, r);
                           h.hosts = team_cell(grid, 4, r);
                         },
                         false);
}

bool rebuild_staff_comp_history(qx3_staff_comp* c, Tfrm_panels* f) {
  database& db = the_database();
  auto* g = form_or_default(f)->ctl_as<ui::string_grid>("staff_competition_history");
  return rebuild_history(db.staff_comp_histories, c->id, g, 1, season_row,
                         [c, &db](qx3_staff_comp_history& h, ui::string_grid* grid, int r) {
                           h.staff_comp = c->id;
                           h.season = season_cell(grid, r);
                           qx3_placing* places[3] = {&h.winners, &h.runners_up, &h.third_place};
                           for (int p = 0; p < 3; ++p) {
                             int64_t o = grid->object(p + 1, r);
                             const qx3_staff* s = o == grid_no_link || o < 0 ? nullptr : db.staff.get(static_cast<int32_t>(o));
                             if (s) *places[p] = {s->first_name, s->second_name, s->id, 0};
                             else *places[p] = {-1, -1, -1, -1};
                           }
                         },
                         true);
}

// ---- fillers ----------------------------------------------------------------------------

bool fill_continent_panel(qx3_continent* r, Tfrm_panels* f) {
  if (!r) return false;
  fill_walk w{form_or_default(f), the_database(), nullptr};
  describe_continent(w, *r);
  return true;
}

bool fill_nation_panel(qx3_nation* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  fill_walk w{f, db, nullptr};
  w.on_hook = [&](const char* name) {
    if (!std::strcmp(name, "nation_label_required")) {
      bool req = is_required_name(db.required_nations, r->name, sizeof r->name);
      if (auto* l = f->ctl("nation_label_required")) l->visible = req;
      for (const char* n : {"nation_name", "nation_short_name"})
        if (auto* e = f->ctl(n)) e->enabled = !req;
    } else if (!std::strcmp(name, "nation_manager")) {
      // The table has an entry per nation of the load; a later nation has none.
      int32_t id = r->id >= 0 && static_cast<size_t>(r->id) < db.nation_managers.size()
                       ? db.nation_managers[static_cast<size_t>(r->id)]
                       : -1;
      char buf[256] = {};
      std::string t = id >= 0 && get_staff_name(db, id, buf, 255) ? bounded(buf) : std::string();
      fill_control(f->ctl("nation_manager"), t, id);
    }
  };
  describe_nation(w, *r);
  return true;
}

bool fill_city_panel(qx3_city* r, Tfrm_panels* f) {
  if (!r) return false;
  fill_walk w{form_or_default(f), the_database(), nullptr};
  describe_city(w, *r);
  return true;
}

bool fill_stadium_panel(qx3_stadium* r, Tfrm_panels* f) {
  if (!r) return false;
  fill_walk w{form_or_default(f), the_database(), nullptr};
  describe_stadium(w, *r);
  return true;
}

void write_club_list_label(Tfrm_panels* f, const char* list) {
  f = form_or_default(f);
  static const struct {
    const char* list;
    const char* label;
    const char* title;
    int max;
  } labels[] = {{"club_squad", "club_squad_label", "Squad (", 50},
                {"club_physios", "club_physios_label", "Physios (", 3},
                {"club_scouts", "club_scouts_label", "Scouts (", 7},
                {"club_coaches", "club_coaches_label", "Coaches (", 5},
                {"club_directors", "club_directors_label", "Directors (", 3}};
  for (auto& l : labels) {
    if (list && std::strcmp(list, l.list)) continue;
    auto* box = f->ctl_as<ui::list_box>(l.list);
    if (auto* label = f->ctl(l.label))
      label->text = std::string(l.title) + std::to_string(box ? box->items.size() : 0) + "/" + std::to_string(l.max) + ")";
  }
}

bool fill_club_panel(qx3_club* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  fill_walk w{f, db, nullptr};
  w.on_hook = [&](const char* name) {
    if (!std::strcmp(name, "club_label_required")) {
      bool req = is_required_name(db.required_clubs, r->name, sizeof r->name);
      if (auto* l = f->ctl("club_label_required")) l->visible = req;
      for (const char* n : {"club_name", "club_short_name"})
        if (auto* e = f->ctl(n)) e->enabled = !req;
    } else if (!std::strcmp(name, "club_directors")) {
      fill_staff_list_box(f->ctl_as<ui::list_box>("club_directors"), r->directors, 3);
    } else if (!std::strcmp(name, "club_staff_lists")) {
      fill_staff_list_box(f->ctl_as<ui::list_box>("club_squad"), r->squad, 50);
      fill_staff_list_box(f->ctl_as<ui::list_box>("club_coaches"), r->coaches, 5);
      fill_staff_list_box(f->ctl_as<ui::list_box>("club_scouts"), r->scouts, 7);
      fill_staff_list_box(f->ctl_as<ui::list_box>("club_physios"), r->physios, 3);
      write_club_list_label(f, nullptr);
    }
  };
  describe_club(w, *r);
  return true;
}

namespace {

void set_tab(Tfrm_panels* f, const char* name, bool tab_visible) {
  if (auto* t = f->ctl_as<ui::tab_sheet>(name)) t->tab_visible = tab_visible;
}

// The page control's active page, by the page's caption.
bool page_shown(Tfrm_panels* f, const char* pc, const char* caption) {
  auto* p = f->ctl_as<ui::page_control>(pc);
  if (!p) return false;
  auto pages = p->pages();
  return p->active_page >= 0 && p->active_page < static_cast<int>(pages.size()) &&
         pages[static_cast<size_t>(p->active_page)]->text == caption;
}

void go_first_page(Tfrm_panels* f, const char* pc) {
  if (auto* p = f->ctl_as<ui::page_control>(pc)) {
    p->active_page = 0;
    auto pages = p->pages();
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->visible = i == 0;
  }
}

void fill_history_staff_grid(Tfrm_panels* f, qx3_staff* r) {
  auto* g = f->ctl_as<ui::string_grid>("staff_history");
  if (!g) return;
  database& db = the_database();
  auto entries = history_of(db.staff_histories, r->id);
  set_grid_header(g, {"Season", "Club", "Apps", "Goals", "Loan"});
  g->set_row_count(static_cast<int>(entries.size()) + 2);
  for (size_t i = 0; i < entries.size(); ++i) {
    int row = static_cast<int>(i) + 1;
    const qx3_staff_history* h = entries[i];
    g->cell(0, row) = std::to_string(h->season);
    g->object(0, row) = h->id;
    g->cell(1, row) = bounded(h->club >= 0 ? club_short_name_of(db, h->club) : nullptr, 26);
    g->object(1, row) = h->club;
    g->cell(2, row) = std::to_string(h->apps);
    g->cell(3, row) = std::to_string(h->goals);
    g->cell(4, row) = std::to_string(h->loan);
    for (int col = 2; col < 5; ++col) g->object(col, row) = grid_no_link;
  }
  empty_last_row(g);
}

} // namespace

bool fill_staff_panel(qx3_staff* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  // A part link that names no record counts as no part.
  qx3_staff_player* player = r->player_id >= 0 ? db.players.get(r->player_id) : nullptr;
  qx3_staff_non_player* coach = r->non_player_id >= 0 ? db.non_players.get(r->non_player_id) : nullptr;
  qx3_staff_preferences* prefs = r->preference_id >= 0 ? db.staff_preferences.get(r->preference_id) : nullptr;
  if (!player && (page_shown(f, "pc_staff", "&7. Pos") || page_shown(f, "pc_staff", "&8. Player")))
    go_first_page(f, "pc_staff");
  if (!coach && (page_shown(f, "pc_staff", "&5. Coach") || page_shown(f, "pc_staff", "&6. Types")))
    go_first_page(f, "pc_staff");
  list_filling = true;
  fill_walk w{f, db, nullptr};
  w.on_hook = [&](const char* name) {
    if (!std::strcmp(name, "staff_club_date_joined"))
      fill_control(f->ctl("staff_club_date_joined"), date_text(r->club_date_joined), tag_plain);
  };
  auto* club_box = f->ctl_as<ui::check_box>("radiobutton_staff_club_contract");
  auto* nation_box = f->ctl_as<ui::check_box>("radiobutton_staff_nation_contract");
  describe_staff_personal(w, *r);
  describe_staff_club_contract(w, *r);
  // Rule A.
  if (r->club_contracted >= 0) {
    if (club_box) club_box->set_checked(true);
    if (nation_box) nation_box->set_checked(false);
  }
  describe_staff_nation_contract(w, *r);
  // Rules B and C.
  if (r->nation_contracted >= 0 && r->club_contracted < 0) {
    if (club_box) club_box->set_checked(false);
    if (nation_box) nation_box->set_checked(true);
  } else if (r->nation_contracted < 0 && r->club_contracted < 0) {
    if (club_box) club_box->set_checked(false);
    if (nation_box) nation_box->set_checked(false);
  }
  describe_staff_mental(w, *r);
  // Rule D.
  if (r->classification == 1 || r->classification == 3) {
    if (nation_box) {
      nation_box->enabled = true;
      ui::control* nc = f->ctl("staff_nation_contracted");
      if (nc && nc->tag >= 0) nation_box->set_checked(true);
    }
  } else {
    if (nation_box) nation_box->enabled = false;
    disable_all_controls(f->ctl("panel_staff_nation_contract"));
    if (club_box) {
      club_box->enabled = true;
      club_box->set_checked(r->club_contracted >= 0);
    }
  }
  if (auto* prefs_page = f->ctl("tabsheet_staff_prefs")) prefs_page->visible = prefs != nullptr && page_shown(f, "pc_staff", "&4. Prefs");
  if (auto* prefs_content = f->ctl("panel_staff_prefs")) prefs_content->visible = prefs != nullptr;
  if (prefs) describe_staff_preferences(w, *prefs);
  set_tab(f, "tabsheet_staff_np1", coach != nullptr);
  set_tab(f, "tabsheet_staff_np2", coach != nullptr);
  if (coach) describe_staff_non_player(w, *coach);
  set_tab(f, "tabsheet_staff_pl1", player != nullptr);
  set_tab(f, "tabsheet_staff_pl2", player != nullptr);
  if (player) describe_staff_player(w, *player);
  fill_history_staff_grid(f, r);
  list_filling = false;
  return true;
}

bool fill_index_panel(qx3_index* r, Tfrm_panels* f) {
  if (!r) return false;
  fill_walk w{form_or_default(f), the_database(), nullptr};
  describe_index(w, *r);
  return true;
}

bool fill_name_panel(qx3_name* r, Tfrm_panels* f) {
  if (!r) return false;
  fill_walk w{form_or_default(f), the_database(), nullptr};
  describe_name(w, *r);
  return true;
}

std::string club_list_caption(const qx3_club_comp& c, const qx3_comp_count& n) {
  std::string up = upper_text(bounded(c.name, 51));
  std::string head = "Clubs in this competition (" + std::to_string(n.current_count);
  if (up.find("A LOWER DIVISION") != std::string::npos || up.find("A PREMIER DIVISION") != std::string::npos)
    return head + ")";
  if (up.find("LOWER DIVISION") != std::string::npos) return head + "/min." + std::to_string(n.needed_count) + ")";
  return head + "/" + std::to_string(n.needed_count) + ")";
}

namespace {

void fill_comp_history_grid(Tfrm_panels* f, container<qx3_club_comp_history>& table, int32_t owner, bool nations) {
  auto* g = f->ctl_as<ui::string_grid>("club_competition_history");
  if (!g) return;
  const database& db = the_database();
  auto entries = history_of(table, owner);
  set_grid_header(g, {"Season", "Winners", "Runners up", "Third place", "Hosts"});
  g->set_row_count(static_cast<int>(entries.size()) + 2);
  for (size_t i = 0; i < entries.size(); ++i) {
    int row = static_cast<int>(i) + 1;
    const qx3_club_comp_history* h = entries[i];
    g->cell(0, row) = std::to_string(h->year);
    g->object(0, row) = h->id;
    int32_t teams[4] = {h->winners, h->runners_up, h->third_place, h->hosts};
    for (int t = 0; t < 4; ++t) {
      const char* n = teams[t] < 0 ? nullptr : nations ? nation_club_name_of(db, teams[t]) : club_short_name_of(db, teams[t]);
      g->cell(t + 1, row) = bounded(n, 51);
      g->object(t + 1, row) = teams[t];
    }
  }
  empty_last_row(g);
}

} // namespace

bool fill_club_comp_panel(qx3_club_comp* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  fill_walk w{f, db, nullptr};
  describe_club_comp(w, *r);
  fill_comp_history_grid(f, db.club_comp_histories, r->id, false);
  const qx3_comp_count empty;
  const qx3_comp_count& n = r->id >= 0 && static_cast<size_t>(r->id) < db.comp_counts.size()
                                ? db.comp_counts[static_cast<size_t>(r->id)]
                                : empty;
  std::string up = upper_text(bounded(r->name, 51));
  if (n.needed_count == 0 && up.find("LOWER DIVISION") == std::string::npos) {
    set_tab(f, "tabsheet_club_competition_clubs", false);
    return true;
  }
  set_tab(f, "tabsheet_club_competition_clubs", true);
  if (auto* list = f->ctl_as<ui::list_box>("club_competition_club_list")) {
    list->clear();
    if (auto* l = f->ctl("club_competition_club_list_label")) l->text = club_list_caption(*r, n);
    for (int32_t i = 0; i < n.current_count && static_cast<size_t>(i) < n.club_ids.size(); ++i)
      if (const qx3_club* c = db.clubs.at(n.club_ids[static_cast<size_t>(i)])) list->add(bounded(c->name, 51), c->id);
  }
  return true;
}

bool fill_nation_comp_panel(qx3_club_comp* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  fill_walk w{f, db, nullptr};
  describe_club_comp(w, *r);
  fill_comp_history_grid(f, db.nation_club_comp_histories, r->id, true);
  set_tab(f, "tabsheet_club_competition_clubs", false);
  return true;
}

bool fill_staff_comp_panel(qx3_staff_comp* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  fill_walk w{f, db, nullptr};
  describe_staff_comp(w, *r);
  auto* g = f->ctl_as<ui::string_grid>("staff_competition_history");
  if (!g) return true;
  auto entries = history_of(db.staff_comp_histories, r->id);
  set_grid_header(g, {"Season", "Winners", "Runners up", "Third place"});
  g->set_row_count(static_cast<int>(entries.size()) + 2);
  for (size_t i = 0; i < entries.size(); ++i) {
    int row = static_cast<int>(i) + 1;
    const qx3_staff_comp_history* h = entries[i];
    g->cell(0, row) = std::to_string(h->season);
    g->object(0, row) = h->id;
    const qx3_placing* places[3] = {&h->winners, &h->runners_up, &h->third_place};
    for (int p = 0; p < 3; ++p) {
      char buf[256] = {};
      int32_t id = places[p]->staff;
      g->cell(p + 1, row) = id >= 0 && get_staff_name(db, id, buf, 255) ? bounded(buf) : std::string();
      g->object(p + 1, row) = id;
    }
  }
  empty_last_row(g);
  return true;
}

bool fill_official_panel(qx3_official* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  fill_walk w{f, db, nullptr};
  w.on_hook = [&](const char* name) {
    if (!std::strcmp(name, "official_first_name")) w.link(name, r->first_name, first_name_of, ch_first_name);
    if (!std::strcmp(name, "official_second_name")) w.link(name, r->second_name, second_name_of, ch_second_name);
  };
  describe_official(w, *r);
  return true;
}

bool fill_weather_panel(qx3_weather* r, Tfrm_panels* f) {
  if (!r) return false;
  fill_walk w{form_or_default(f), the_database(), nullptr};
  describe_weather(w, *r);
  return true;
}

// The colour panel shows the record's intensities and paints its preview.
bool fill_colour_panel(qx3_colour* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  fill_walk w{f, the_database(), nullptr};
  describe_colour(w, *r);
  auto value = [f](const char* n) {
    long long v = 0;
    ui::control* c = f->ctl(n);
    return c && parse_whole(c->text, v) ? static_cast<int>(v) : 0;
  };
  set_control_colour(f->ctl("colour_preview_panel"), value("colour_red_intensity"), value("colour_green_intensity"),
                     value("colour_blue_intensity"));
  return true;
}

namespace {
std::string config_date_text(int32_t day, int32_t month, int32_t year) {
  qx_date d;
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 65535) return "";
  if (!d.set(static_cast<int16_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year))) return "";
  return date_text(d);
}
void set_plain(ui::control* c, const std::string& t) {
  if (!c) return;
  c->set_text(t);
  c->entry_text = t;
}
} // namespace

bool fill_staff_config_panel(qx3_staff_config* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  std::string who = bounded(r->first_name, 101);
  if (r->common_name[0]) who += " \"" + bounded(r->common_name, 101) + "\"";
  who += " " + bounded(r->second_name, 101);
  set_plain(f->ctl("staff_config_staff"), who);
  fill_control(f->ctl("staff_config_club"), bounded(r->club, 101), tag_plain);
  auto* injury = f->ctl_as<ui::combo_box>("staff_config_injury_type");
  if (injury) {
    injury->text.clear();
    select_item(injury, 0);
  }
  ui::control* chance = f->ctl("staff_config_injury_recurring_chance");
  ui::control* chance_label = f->ctl("staff_config_injury_recurring_chance_label");
  if (chance) chance->enabled = false;
  if (chance_label) chance_label->enabled = false;
  auto* recurring = f->ctl_as<ui::check_box>("staff_config_injury_recurring");
  auto* future = f->ctl_as<ui::check_box>("staff_config_injury_future");
  if (recurring) recurring->set_checked(false);
  if (future) future->set_checked(false);
  for (const char* n : {"staff_config_injury_recurring_chance", "staff_config_manager_confidence",
                        "staff_config_future_transfer_to_club", "staff_config_future_transfer_date",
                        "staff_config_future_transfer_fee", "staff_config_future_transfer_weekly_wage",
                        "staff_config_future_transfer_contract_length", "staff_config_loan_to_club",
                        "staff_config_loan_start", "staff_config_loan_end"})
    set_plain(f->ctl(n), "");
  for (const char* n : {"staff_config_future_transfer_to_club", "staff_config_loan_to_club"})
    if (ui::control* c = f->ctl(n)) c->tag = tag_no_link;
  auto* type = f->ctl_as<ui::combo_box>("staff_config_type");
  std::string key = upper_text(bounded(r->type, 101));
  int item = -1;
  if (key.empty() || key == "INJURY") {
    item = 0;
    int index = injury_type_index(bounded(r->injury_type, 101).c_str());
    select_item(injury, index);
    if (recurring) recurring->set_checked(r->injury_recurring || r->injury_future);
    if (future) future->set_checked(r->injury_future != 0);
    if (chance) chance->enabled = true;
    if (chance_label) chance_label->enabled = true;
    if (r->injury_recurring) {
      set_plain(chance, std::to_string(r->injury_recurring_chance));
    } else if (r->injury_future) {
      set_plain(chance, std::to_string(r->injury_recurring_chance + 31));
    } else {
      set_plain(chance, "");
      if (chance) chance->enabled = false;
      if (chance_label) chance_label->enabled = false;
    }
    if (ui::control* l = f->ctl("staff_config_injury_time_out_label")) l->text = "Days out: " + injury_days_out_text(index);
  } else if (key == "MANAGER_CONF") {
    item = 1;
    set_plain(f->ctl("staff_config_manager_confidence"), std::to_string(r->manager_confidence / 500));
  } else if (key == "INT_RETIREMENT") {
    item = 2;
  } else if (key == "FUTURE_TRANSFER") {
    item = 3;
    set_plain(f->ctl("staff_config_future_transfer_to_club"), bounded(r->future_transfer_to_club, 101));
    set_plain(f->ctl("staff_config_future_transfer_date"),
              config_date_text(r->future_transfer_day, r->future_transfer_month, r->future_transfer_year));
    set_plain(f->ctl("staff_config_future_transfer_fee"), std::to_string(r->future_transfer_fee));
    set_plain(f->ctl("staff_config_future_transfer_weekly_wage"), std::to_string(r->future_transfer_weekly_wage));
    set_plain(f->ctl("staff_config_future_transfer_contract_length"), std::to_string(r->future_transfer_contract_length));
  } else if (key == "LOAN") {
    item = 4;
    set_plain(f->ctl("staff_config_loan_to_club"), bounded(r->loan_to_club, 101));
    set_plain(f->ctl("staff_config_loan_start"), config_date_text(r->loan_start_day, r->loan_start_month, r->loan_start_year));
    set_plain(f->ctl("staff_config_loan_end"), config_date_text(r->loan_end_day, r->loan_end_month, r->loan_end_year));
  }
  if (item >= 0) {
    select_item(type, item);
    if (auto* pc = f->ctl_as<ui::page_control>("pc_staff_config")) {
      pc->active_page = item;
      auto pages = pc->pages();
      for (size_t i = 0; i < pages.size(); ++i) pages[i]->visible = static_cast<int>(i) == item;
    }
  }
  return true;
}

// ---- appliers ---------------------------------------------------------------------------

bool apply_continent_panel(qx3_continent* r, Tfrm_panels* f) {
  if (!r) return false;
  apply_walk w{form_or_default(f), nullptr};
  describe_continent(w, *r);
  return true;
}

bool apply_nation_panel(qx3_nation* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  apply_walk w{f, nullptr};
  w.on_hook = [&](const char* name) {
    if (std::strcmp(name, "nation_manager")) return;
    ui::control* c = f->ctl("nation_manager");
    if (!c || r->id < 0) return;
    // A nation made after the load gets its entry first.
    if (static_cast<size_t>(r->id) >= db.nation_managers.size()) db.nation_managers.resize(static_cast<size_t>(r->id) + 1, -1);
    db.nation_managers[static_cast<size_t>(r->id)] = c->tag;
  };
  describe_nation(w, *r);
  return true;
}

bool apply_city_panel(qx3_city* r, Tfrm_panels* f) {
  if (!r) return false;
  apply_walk w{form_or_default(f), nullptr};
  describe_city(w, *r);
  return true;
}

bool apply_stadium_panel(qx3_stadium* r, Tfrm_panels* f) {
  if (!r) return false;
  apply_walk w{form_or_default(f), nullptr};
  describe_stadium(w, *r);
  return true;
}

namespace {
// Every staff place of the club, in record order.
std::vector<int32_t> club_places(const qx3_club& c) {
  std::vector<int32_t> out{c.chairman, c.manager, c.assistant_manager};
  out.insert(out.end(), std::begin(c.directors), std::end(c.directors));
  out.insert(out.end(), std::begin(c.squad), std::end(c.squad));
  out.insert(out.end(), std::begin(c.coaches), std::end(c.coaches));
  out.insert(out.end(), std::begin(c.scouts), std::end(c.scouts));
  out.insert(out.end(), std::begin(c.physios), std::end(c.physios));
  return out;
}
} // namespace

bool apply_club_panel(qx3_club* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  char old_name[51];
  std::memcpy(old_name, r->name, sizeof old_name);
  std::vector<int32_t> before = club_places(*r);
  apply_walk w{f, nullptr};
  bool name_done = false;
  w.on_hook = [&](const char* name) {
    if (!std::strcmp(name, "club_directors")) {
      apply_list_box_ids(f->ctl_as<ui::list_box>("club_directors"), r->directors, 3);
    } else if (!std::strcmp(name, "club_staff_lists")) {
      apply_list_box_ids(f->ctl_as<ui::list_box>("club_squad"), r->squad, 50);
      apply_list_box_ids(f->ctl_as<ui::list_box>("club_coaches"), r->coaches, 5);
      apply_list_box_ids(f->ctl_as<ui::list_box>("club_scouts"), r->scouts, 7);
      apply_list_box_ids(f->ctl_as<ui::list_box>("club_physios"), r->physios, 3);
    }
  };
  // The name first, carried into the staff configurations.
  struct name_walk : apply_walk {
    bool* done;
    const char* old;
    qx3_club* club;
    void text(const char* n, char* field, size_t width) {
      apply_walk::text(n, field, width);
      if (*done || std::strcmp(n, "club_name")) return;
      *done = true;
      if (!old[0]) return;
      for (const auto& cfg : the_database().staff_configs) {
        for (char* t : {cfg->club, cfg->future_transfer_to_club, cfg->loan_to_club})
          if (t[0] && same_text_nocase(t, 101, old, 51, 51)) set_text_field(t, 101, bounded(club->name, 51));
      }
    }
    static void set_text_field(char* t, size_t w, const std::string& s) {
      size_t n = std::min(s.size(), w - 1);
      std::memset(t, 0, w);
      std::memcpy(t, s.data(), n);
    }
  } nw{w, &name_done, old_name, r};
  try {
    describe_club(nw, *r);
  } catch (const std::exception& e) {
    set_gui_last_error(e.what());
    return false;
  }
  // Staff taken off every list of the club leave it when the club is applied.
  std::vector<int32_t> after = club_places(*r);
  for (int32_t id : before) {
    if (id < 0 || std::find(after.begin(), after.end(), id) != after.end()) continue;
    qx3_staff* s = db.staff.get(id);
    if (s && s->club_contracted == r->id) {
      s->club_contracted = -1;
      s->club_job_for = job_not_set;
    }
  }
  return true;
}

bool apply_staff_panel(qx3_staff* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  apply_walk w{f, nullptr};
  int32_t nation_before = r->nation;
  w.on_hook = [&](const char* name) {
    if (std::strcmp(name, "staff_club_date_joined")) return;
    ui::control* c = f->ctl("staff_club_date_joined");
    if (!c) return;
    // A date shown as it was filled is kept; an emptied one takes 2 January 1996.
    if (c->text == date_text(r->club_date_joined)) return;
    r->club_date_joined.set_from_text(c->text.empty() ? "02011996" : c->text.c_str());
  };
  // Names: a missing name takes the nation's empty name record.
  struct staff_walk : apply_walk {
    qx3_staff* s;
    int32_t nation;
    void link(const char* n, int32_t& v, name_getter g, chooser_kind k) {
      apply_walk::link(n, v, g, k);
      if (v >= 0) return;
      qx3_name* empty = nullptr;
      if (k == ch_first_name) empty = find_first_name(the_database(), "", nation);
      else if (k == ch_second_name) empty = find_second_name(the_database(), "", nation);
      else if (k == ch_common_name) empty = find_common_name(the_database(), "", nation);
      else return;
      // Without an empty name the link stays "none" rather than naming
      // whichever record is first in the table.
      v = empty ? empty->id : -1;
    }
  } sw{w, r, nation_before};
  try {
    describe_staff_personal(sw, *r);
    describe_staff_club_contract(w, *r);
    describe_staff_nation_contract(w, *r);
    describe_staff_mental(w, *r);
  } catch (const std::exception& e) {
    set_gui_last_error(e.what());
    return false;
  }
  if (qx3_staff_preferences* p = r->preference_id >= 0 ? db.staff_preferences.get(r->preference_id) : nullptr)
    describe_staff_preferences(w, *p);
  if (qx3_staff_non_player* n = r->non_player_id >= 0 ? db.non_players.get(r->non_player_id) : nullptr)
    describe_staff_non_player(w, *n);
  if (qx3_staff_player* p = r->player_id >= 0 ? db.players.get(r->player_id) : nullptr) describe_staff_player(w, *p);
  return rebuild_staff_history(r, f);
}

bool apply_index_panel(qx3_index* r, Tfrm_panels* f) {
  if (!r) return false;
  apply_walk w{form_or_default(f), nullptr};
  describe_index(w, *r);
  return true;
}

bool apply_name_panel(qx3_name* r, Tfrm_panels* f, int table_id) {
  if (!r) return false;
  f = form_or_default(f);
  database& db = the_database();
  ui::control* name_edit = f->ctl("name_name");
  ui::control* nation_edit = f->ctl("name_nation");
  std::string text = name_edit ? name_edit->text.substr(0, 50) : bounded(r->name, 51);
  int32_t nation = nation_edit ? nation_edit->tag : r->nation;
  container<qx3_name>* table = table_id == 13 ? &db.first_names : table_id == 14 ? &db.second_names
                               : table_id == 15 ? &db.common_names : nullptr;
  if (table && !same_text_nocase(text.c_str(), text.size() + 1, r->name, sizeof r->name)) {
    std::string old = bounded(r->name, 51);
    for (const auto& s : db.staff) {
      int32_t& link = table_id == 13 ? s->first_name : table_id == 14 ? s->second_name : s->common_name;
      const qx3_name* n = link >= 0 ? table->get(link) : nullptr;
      if (n && same_text_nocase(n->name, sizeof n->name, r->name, sizeof r->name) && n->nation != s->nation &&
          nation == s->nation)
        link = r->id;
    }
    for (const auto& c : db.staff_configs) {
      char* t = table_id == 13 ? c->first_name : table_id == 14 ? c->second_name : c->common_name;
      if (!same_text_nocase(t, 101, old.c_str(), old.size() + 1)) continue;
      const qx3_staff* s = find_staff(db, bounded(c->first_name, 101), bounded(c->common_name, 101),
                                      bounded(c->second_name, 101), bounded(c->club, 101), -1);
      if (s && s->nation == nation) {
        std::memset(t, 0, 101);
        std::memcpy(t, text.data(), std::min<size_t>(text.size(), 100));
      }
    }
  }
  apply_walk w{f, nullptr};
  describe_name(w, *r);
  return true;
}

bool apply_name_panel(qx3_name* r, Tfrm_panels* f) {
  int kind = current_kind();
  return apply_name_panel(r, f, kind == 7 ? 13 : kind == 8 ? 14 : kind == 9 ? 15 : -1);
}

bool apply_club_comp_panel(qx3_club_comp* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  apply_walk w{f, nullptr};
  describe_club_comp(w, *r);
  return rebuild_comp_history(the_database().club_comp_histories, r, f);
}

bool apply_nation_comp_panel(qx3_club_comp* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  apply_walk w{f, nullptr};
  describe_club_comp(w, *r);
  return rebuild_comp_history(the_database().nation_club_comp_histories, r, f);
}

bool apply_staff_comp_panel(qx3_staff_comp* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  apply_walk w{f, nullptr};
  describe_staff_comp(w, *r);
  return rebuild_staff_comp_history(r, f);
}

bool apply_official_panel(qx3_official* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  apply_walk w{f, nullptr};
  // The name links keep "none" (-1) rather than naming the table's first record.
  w.on_hook = [&](const char* name) {
    if (!std::strcmp(name, "official_first_name")) apply_from_control(f->ctl(name), r->first_name);
    if (!std::strcmp(name, "official_second_name")) apply_from_control(f->ctl(name), r->second_name);
  };
  describe_official(w, *r);
  return true;
}

bool apply_colour_panel(qx3_colour* r, Tfrm_panels* f) {
  if (!r) return false;
  apply_walk w{form_or_default(f), nullptr};
  describe_colour(w, *r);
  return true;
}

bool apply_weather_panel(qx3_weather* r, Tfrm_panels* f) {
  if (!r) return false;
  apply_walk w{form_or_default(f), nullptr};
  describe_weather(w, *r);
  return true;
}

namespace {
bool fail(const char* text) {
  set_gui_last_error(text);
  return false;
}
// A configuration date into day, month and year; false when it is no date.
bool config_date(ui::control* c, int32_t& day, int32_t& month, int32_t& year) {
  qx_date d;
  if (!c || c->text.empty() || !d.set_from_text(c->text.c_str())) return false;
  day = d.day_of_month();
  month = d.month_index() + 1;
  year = d.year;
  return true;
}
std::string chosen_club_text(ui::control* c) {
  if (!c) return "";
  if (c->tag >= 0) {
    const qx3_club* club = the_database().clubs.get(c->tag);
    return club ? bounded(club->name, 51) : std::string();
  }
  return c->text;
}
} // namespace

bool apply_staff_config_panel(qx3_staff_config* r, Tfrm_panels* f) {
  if (!r) return false;
  f = form_or_default(f);
  auto* type = f->ctl_as<ui::combo_box>("staff_config_type");
  int kind = type ? type->item_index : -1;
  const char* key = staff_config_type_name_of(kind);
  // No type chosen keeps the stored keyword.
  if (key) set_text(r->type, key);
  const int32_t confidence_before = r->manager_confidence;
  r->manager_confidence = 0;
  std::memset(r->future_transfer_to_club, 0, sizeof r->future_transfer_to_club);
  r->future_transfer_day = r->future_transfer_month = r->future_transfer_year = 0;
  r->future_transfer_fee = r->future_transfer_weekly_wage = r->future_transfer_contract_length = 0;
  std::memset(r->injury_type, 0, sizeof r->injury_type);
  r->injury_recurring_chance = 0;
  r->injury_recurring = r->injury_future = 0;
  std::memset(r->loan_to_club, 0, sizeof r->loan_to_club);
  r->loan_start_day = r->loan_start_month = r->loan_start_year = 0;
  r->loan_end_day = r->loan_end_month = r->loan_end_year = 0;
  auto empty = [f](const char* n) {
    ui::control* c = f->ctl(n);
    return !c || c->text.empty();
  };
  try {
    switch (kind) {
      case 0: {
        auto* injury = f->ctl_as<ui::combo_box>("staff_config_injury_type");
        const char* code = injury ? injury_type_name_of(injury->item_index) : nullptr;
        if (!code) return fail("No injury type specified.");
        set_text(r->injury_type, code);
        auto* recurring = f->ctl_as<ui::check_box>("staff_config_injury_recurring");
        auto* future = f->ctl_as<ui::check_box>("staff_config_injury_future");
        if (recurring && recurring->checked() && empty("staff_config_injury_recurring_chance"))
          return fail("Chance of injury recurring not set. Use a value between 1 (least likely) and 30 (most likely).");
        if (future && future->checked()) {
          r->injury_future = 1;
          r->injury_recurring = 0;
          r->injury_recurring_chance = str_to_int(f->ctl("staff_config_injury_recurring_chance")) - 31;
        } else if (recurring && recurring->checked()) {
          r->injury_recurring = 1;
          r->injury_future = 0;
          r->injury_recurring_chance = str_to_int(f->ctl("staff_config_injury_recurring_chance"));
        }
        break;
      }
      case 1:
        if (empty("staff_config_manager_confidence")) return fail("Manager confidence is empty.");
        // Shown in whole steps of 500: a value shown as it was filled is kept.
        if (f->ctl("staff_config_manager_confidence")->text == std::to_string(confidence_before / 500))
          r->manager_confidence = confidence_before;
        else
          r->manager_confidence = str_to_int(f->ctl("staff_config_manager_confidence")) * 500;
        break;
      case 3: {
        std::string club = chosen_club_text(f->ctl("staff_config_future_transfer_to_club"));
        set_text(r->future_transfer_to_club, club);
        if (club.empty()) return fail("No club for future transfer.");
        if (empty("staff_config_future_transfer_date")) return fail("No transfer date set.");
        if (empty("staff_config_future_transfer_fee")) return fail("No fee for transfer. Use -1 if fee is not known.");
        if (empty("staff_config_future_transfer_weekly_wage"))
          return fail("No wage set for transfer. Use -1 if wage is not known.");
        if (empty("staff_config_future_transfer_contract_length"))
          return fail("No contract length set for transfer. Use -1 if contract length is unknown.");
        if (!config_date(f->ctl("staff_config_future_transfer_date"), r->future_transfer_day, r->future_transfer_month,
                         r->future_transfer_year))
          return fail(("Invalid transfer date. " + get_last_error()).c_str());
        r->future_transfer_fee = str_to_int(f->ctl("staff_config_future_transfer_fee"));
        r->future_transfer_weekly_wage = str_to_int(f->ctl("staff_config_future_transfer_weekly_wage"));
        r->future_transfer_contract_length = str_to_int(f->ctl("staff_config_future_transfer_contract_length"));
        break;
      }
      case 4: {
        std::string club = chosen_club_text(f->ctl("staff_config_loan_to_club"));
        set_text(r->loan_to_club, club);
        if (club.empty()) return fail("No club for loan.");
        if (empty("staff_config_loan_start")) return fail("No start date for loan.");
        if (empty("staff_config_loan_end")) return fail("No end date for loan.");
        if (!config_date(f->ctl("staff_config_loan_start"), r->loan_start_day, r->loan_start_month, r->loan_start_year))
          return fail(("Invalid loan start date. " + get_last_error()).c_str());
        if (!config_date(f->ctl("staff_config_loan_end"), r->loan_end_day, r->loan_end_month, r->loan_end_year))
          return fail(("Invalid loan end date. " + get_last_error()).c_str());
        break;
      }
      default: break;
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return true;
}

bool fill_panel_of_kind(int kind, void* p) {
  switch (kind) {
    case 0: return fill_continent_panel(static_cast<qx3_continent*>(p));
    case 1: return fill_nation_panel(static_cast<qx3_nation*>(p));
    case 2: return fill_city_panel(static_cast<qx3_city*>(p));
    case 3: return fill_stadium_panel(static_cast<qx3_stadium*>(p));
    case 4: case 14: return fill_club_panel(static_cast<qx3_club*>(p));
    case 5: return fill_staff_panel(static_cast<qx3_staff*>(p));
    case 6: return fill_index_panel(static_cast<qx3_index*>(p));
    case 7: case 8: case 9: return fill_name_panel(static_cast<qx3_name*>(p));
    case 10: return fill_club_comp_panel(static_cast<qx3_club_comp*>(p));
    case 11: return fill_staff_comp_panel(static_cast<qx3_staff_comp*>(p));
    case 12: return fill_official_panel(static_cast<qx3_official*>(p));
    case 13: return fill_colour_panel(static_cast<qx3_colour*>(p));
    case 15: return fill_nation_comp_panel(static_cast<qx3_club_comp*>(p));
    case 16: return fill_weather_panel(static_cast<qx3_weather*>(p));
    case 17: return fill_staff_config_panel(static_cast<qx3_staff_config*>(p));
  }
  return false;
}

bool apply_panel_of_kind(int kind, void* p) {
  switch (kind) {
    case 0: return apply_continent_panel(static_cast<qx3_continent*>(p));
    case 1: return apply_nation_panel(static_cast<qx3_nation*>(p));
    case 2: return apply_city_panel(static_cast<qx3_city*>(p));
    case 3: return apply_stadium_panel(static_cast<qx3_stadium*>(p));
    case 4: return apply_club_panel(static_cast<qx3_club*>(p));
    case 5: return apply_staff_panel(static_cast<qx3_staff*>(p));
    case 6: return apply_index_panel(static_cast<qx3_index*>(p));
    case 7: return apply_name_panel(static_cast<qx3_name*>(p), nullptr, 13);
    case 8: return apply_name_panel(static_cast<qx3_name*>(p), nullptr, 14);
    case 9: return apply_name_panel(static_cast<qx3_name*>(p), nullptr, 15);
    case 10: return apply_club_comp_panel(static_cast<qx3_club_comp*>(p));
    case 11: return apply_staff_comp_panel(static_cast<qx3_staff_comp*>(p));
    case 12: return apply_official_panel(static_cast<qx3_official*>(p));
    case 13: return apply_colour_panel(static_cast<qx3_colour*>(p));
    case 14: return true;
    case 15: return apply_nation_comp_panel(static_cast<qx3_club_comp*>(p));
    case 16: return apply_weather_panel(static_cast<qx3_weather*>(p));
    case 17: return apply_staff_config_panel(static_cast<qx3_staff_config*>(p));
  }
  return true;
}

const char* weather_field_name(int season, int field) {
  static std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 18; ++i) out.push_back(std::string("weather_") + weather_seasons[s] + "_" + weather_chances[i]);
    return out;
  }();
  return names[static_cast<size_t>(season * 18 + field)].c_str();
}


} // namespace qxed
