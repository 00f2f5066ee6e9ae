// The record lists: names by table, the sorted fill with its initials and
// preselection, bringing a record into view, the Insert key and row drawing.
#include <cstring>
#include <map>
#include <strings.h>

#include "editor_ui.h"

namespace qxed {

namespace {
std::string bounded(const char* p, size_t n = 255) { return p ? std::string(p, strnlen(p, n)) : std::string(); }

// The staff member's common name when it is a text, else his display name.
std::string staff_caption(const qx3_staff* s) {
  const database& db = the_database();
  std::string common = bounded(common_name_of(db, s->common_name), 51);
  if (!common.empty()) return common;
  char buf[256] = {};
  if (!get_staff_name(db, s->id, buf, 255)) return "";
  return bounded(buf);
}

std::string official_caption(const qx3_official* o) {
  char buf[256] = {};
  if (!get_official_name(the_database(), o->id, buf, 255)) return "";
  return bounded(buf);
}

std::string config_caption(const qx3_staff_config* c) {
  char buf[256] = {};
  if (!get_staff_config_name(the_database(), c->id, buf, 255)) return "";
  return bounded(buf);
}

// A listed name of a name table: not empty and not a single blank.
bool person_name(const char* p, std::string& out) {
  out = bounded(p, 51);
  return !out.empty() && out != " ";
}
} // namespace

bool list_name_of(int16_t table_id, const void* r, std::string& out) {
  if (!r) return false;
  const database& db = the_database();
  int32_t id = record_id_of(table_id, r);
  switch (table_id) {
    case 0: out = bounded(club_short_name_of(db, id), 26); return true;
    case 1: out = bounded(nation_club_name_of(db, id), 51); return true;
    case 2: out = bounded(colour_name_of(db, id), 51); return true;
    case 3: out = bounded(continent_name_of(db, id), 26); return true;
    case 4: out = bounded(nation_name_of(db, id), 51); return true;
    case 5: out = bounded(stadium_name_of(db, id), 51); return true;
    case 6: out = staff_caption(static_cast<const qx3_staff*>(r)); return true;
    case 7: out = official_caption(static_cast<const qx3_official*>(r)); return true;
    case 11: out = bounded(staff_comp_name_of(db, id), 51); return true;
    case 12: out = bounded(club_comp_name_of(db, id), 51); return true;
    case 13: return person_name(first_name_of(db, id), out);
    case 14: return person_name(second_name_of(db, id), out);
    case 15: return person_name(common_name_of(db, id), out);
    case 16: out = bounded(nation_comp_name_of(db, id), 51); return true;
    case 21: out = bounded(city_name_of(db, id), 26); return true;
    case 100: out = bounded(weather_name_of(db, id), 26); return true;
    case 101: out = config_caption(static_cast<const qx3_staff_config*>(r)); return true;
  }
  return false;
}

std::string caption_of_kind(int kind, const void* r) {
  if (!r) return "";
  if (kind == 6) return text_of(static_cast<const qx3_index*>(r)->filename);
  std::string out;
  int16_t id = table_id_of_kind(kind);
  if (kind >= 7 && kind <= 9) {
    // A row shows its name even when the list would not take it (an Insert).
    out = bounded(static_cast<const qx3_name*>(r)->name, 51);
    return out;
  }
  list_name_of(id, r, out);
  return out;
}

gui_listview_container* ids_of_list(const ui::list_view* list) {
  if (frm_main && list == frm_main->list_view) return &listview_ids;
  if (frm_listbox && list == frm_listbox->list_view) return &frm_listbox->chooser_ids;
  return nullptr;
}

void select_row(ui::list_view* list, int row) {
  list->select(row);
  list->focus(row);
  list->make_visible(row);
}

void fill_listview_table(ui::list_view* list, int16_t table_id, const std::string& text,
                         gui_listview_container* ids) {
  auto& app = ui::app();
  gui_listview_container& target = ids ? *ids : listview_ids;
  char search[256] = {};
  fold_text_copy(search, text.c_str(), 255);
  size_t search_length = std::strlen(search);
  app.screen_cursor = ui::cursor_kind::hourglass;
  list->begin_update();
  list_filling = true;
  target.ids.clear();
  int n = table_size(table_id);
  list->set_item_count(n);
  int step = n <= 10000 ? 100 : 1000;
  bool main_list = frm_main && list->parent() == frm_main->panel_single;
  if (main_list) {
    start_progress_window("Updating...", 0, 2 * n, 0, step);
    show_progress_window();
  }
  std::multimap<std::string, int32_t> sorted;
  for (int i = 0; i < n; ++i) {
    const void* r = table_record_at(table_id, i);
    std::string name;
    if (r && list_name_of(table_id, r, name)) {
      char key[256] = {};
      fold_text_copy(key, name.c_str(), 255);
      sorted.emplace(std::string(key), record_id_of(table_id, r));
    }
    if (main_list && i % step == 0) step_progress(-1);
  }
  list->set_item_count(static_cast<int>(sorted.size()));
  target.reset_initials();
  int selected = -1, j = 0;
  int previous = -1;
  for (const auto& [key, id] : sorted) {
    target.ids.push_back(id);
    int letter = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    if (letter != previous) {
      if (letter >= 'a' && letter <= 'z') target.initial_index[letter - 'a'] = j;
      previous = letter;
    }
    if (search_length > 0 && selected < 0 && key.find(search) != std::string::npos) selected = j;
    if (main_list && j % step == 0) step_progress(-1);
    ++j;
  }
  if (selected < 0) selected = 0;
  if (list->item_count() == 0) selected = -1;
  select_row(list, selected);
  list->end_update();
  list_filling = false;
  if (!ids) {
    frm_main->status_bar->panels[0].text = std::to_string(list->item_count()) + " items";
    current_record = selected >= 0 ? list->item(selected).data : nullptr;
    current_item_index = selected;
    app.set_focus(list);
  }
  if (main_list) close_progress_window();
  app.screen_cursor = ui::cursor_kind::normal;
}

void fill_index_list(ui::list_view* list) {
  database& db = the_database();
  list->begin_update();
  list->set_item_count(db.index.size());
  list->end_update();
  frm_main->status_bar->panels[0].text = std::to_string(list->item_count()) + " items";
  // The panel shows the first entry, so the current record is always of the kind shown.
  list_filling = true;
  select_row(list, list->item_count() > 0 ? 0 : -1);
  list_filling = false;
  current_record = db.index.at(0);
  current_item_index = current_record ? 0 : -1;
}

bool focus_listview_on_object(ui::list_view* list, const void* record) {
  for (int i = 0; i < list->item_count(); ++i)
    if (list->item(i).data == record) {
      select_row(list, i);
      return true;
    }
  set_gui_last_error("focus_listview_on_object(..): No such object.");
  return false;
}

bool focus_listview_on_caption(ui::list_view* list, const std::string& text) {
  ui::app().screen_cursor = ui::cursor_kind::hourglass;
  int row = list->find_caption(0, text);
  ui::app().screen_cursor = ui::cursor_kind::normal;
  if (row < 0) return false;
  select_row(list, row);
  return true;
}

bool focus_listview_on_id(ui::list_view* list, int32_t id) {
  int kind = current_kind();
  if (kind == 6 || kind == 14 || kind < 0) return false;
  void* target = nullptr;
  int16_t t = table_id_of_kind(kind);
  // Every table is numbered by position.
  target = table_record_at(t, id);
  if (!target) return false;
  for (int i = std::max(list->selected(), 0); i < list->item_count(); ++i)
    if (list->item(i).data == target) {
      select_row(list, i);
      return true;
    }
  return false;
}

// ---- Insert ---------------------------------------------------------------------------

bool ask_staff_parts(Tfrm_create_staff* d) {
  d->show_modal();
  return d->cb_player_data->checked() || d->cb_non_player_data->checked();
}

namespace {
void copy_config_text(char (&field)[101], const char* text) {
  if (text) set_text(field, bounded(text, 100));
}
} // namespace

void insert_new_item() {
  auto& app = ui::app();
  database& db = the_database();
  ui::list_view* list = frm_main->list_view;
  int focused = list->focused();
  // An empty list still takes a first record.
  if (list->item_count() > 0 && (focused < 0 || !list->item(focused).data)) {
    app.message_dlg("ItemFocused->Data is NULL.", ui::dlg_type::error, ui::btn_ok);
    return;
  }
  int kind = current_kind();
  int32_t new_id = -1;
  bool made = false;
  switch (kind) {
    case 0: if (auto* r = create_continent(db)) { new_id = r->id; made = true; } break;
    case 1: if (auto* r = create_nation(db)) { new_id = r->id; made = true; } break;
    case 2: if (auto* r = create_city(db)) { new_id = r->id; made = true; } break;
    case 3: if (auto* r = create_stadium(db)) { new_id = r->id; made = true; } break;
    case 4: if (auto* r = create_club(db)) { new_id = r->id; made = true; } break;
    case 12: if (auto* r = create_official(db)) { new_id = r->id; made = true; } break;
    case 14: if (auto* r = create_nation_club(db)) { new_id = r->id; made = true; } break;
    case 16: if (auto* r = create_weather(db)) { new_id = r->id; made = true; } break;
    case 7: case 8: case 9: {
      qx3_name* r = kind == 7 ? create_first_name(db) : kind == 8 ? create_second_name(db) : create_common_name(db);
      if (r) {
        set_text(r->name, "newname");
        new_id = r->id;
        made = true;
      }
      break;
    }
    case 5: {
      if (!ask_staff_parts(frm_create_staff)) {
        app.message_dlg("Staff not created: Neither player nor non-player selected.", ui::dlg_type::error, ui::btn_ok);
        return;
      }
      bool player = frm_create_staff->cb_player_data->checked();
      bool non_player = frm_create_staff->cb_non_player_data->checked();
      qx3_staff* s = create_staff(db);
      if (!s) break;
      if (player) {
        if (qx3_staff_player* p = create_staff_player(db)) {
          s->player_id = p->id;
          s->classification = class_player;
        }
      }
      if (non_player) {
        if (qx3_staff_non_player* q = create_staff_non_player(db)) {
          s->non_player_id = q->id;
          s->classification = player ? class_both : class_non_player;
        }
      }
      new_id = s->id;
      made = true;
      break;
    }
    case 13:
      app.message_dlg("Due to technical reasons you cannot add, delete or rename colours.", ui::dlg_type::error,
                      ui::btn_ok);
      return;
    case 10: case 11: case 15:
      app.message_dlg("Due to technical reasons you cannot add or delete competitions.", ui::dlg_type::error,
                      ui::btn_ok);
      return;
    case 17: {
      set_chooser_caption(frm_listbox, "Create config for staff");
      fill_chooser(frm_listbox, db.staff, "");
      if (!run_chooser(frm_listbox, nullptr)) return;
      auto* chosen = static_cast<qx3_staff*>(chosen_record_of(frm_listbox));
      if (!chosen) return;
      qx3_staff_config* c = create_staff_config(db);
      if (!c) break;
      if (chosen->first_name >= 0) copy_config_text(c->first_name, first_name_of(db, chosen->first_name));
      if (chosen->second_name >= 0) copy_config_text(c->second_name, second_name_of(db, chosen->second_name));
      if (chosen->common_name >= 0) copy_config_text(c->common_name, common_name_of(db, chosen->common_name));
      if (chosen->club_contracted >= 0) copy_config_text(c->club, club_name_of(db, chosen->club_contracted));
      set_text(c->type, "INJURY");
      set_text(c->injury_type, "COLD");
      new_id = c->id;
      made = true;
      break;
    }
    default:
      return;  // 6: the index entries take no new record
  }
  if (!made) {
    app.message_dlg(get_last_error(), ui::dlg_type::error, ui::btn_ok);
    return;
  }
  listview_ids.ids.push_back(new_id);
  list->set_item_count(list->item_count() + 1);
  select_row(list, list->item_count() - 1);
}

// ---- drawing ---------------------------------------------------------------------------

void draw_list_item(ui::canvas& c, const ui::rect_t& r0, const std::string& text, int state, bool focused) {
  ui::rect_t r = r0;
  int text_x = r0.left + 4;
  r.left += 2;
  c.brush_clear = true;
  if (state & ui::ds_selected) {
    c.brush_colour = focused ? ui::cl_highlight : ui::cl_inactive_caption_text;
    c.pen_colour = c.font_colour = focused ? ui::cl_highlight_text : ui::cl_window_text;
  } else {
    c.brush_colour = ui::cl_window;
    c.pen_colour = c.font_colour = ui::cl_window_text;
  }
  c.font_underline = false;
  if (state & ui::ds_hot) {
    c.font_colour = ui::cl_blue;
    c.font_underline = true;
  }
  c.fill_rect(r);
  c.text_out(text_x, r0.top, text);
  if ((state & ui::ds_focused) && focused) c.draw_focus_rect(r);
}

void draw_colour_list_item(ui::canvas& c, const qx3_colour* colour, const ui::rect_t& r0, const std::string& text,
                           int state, bool focused) {
  int l = r0.left + 2;
  ui::rect_t swatch{l + 2, r0.top + 2, l + 16, r0.bottom - 2};
  c.brush_clear = false;
  c.brush_colour = colour ? (static_cast<ui::colour_t>(colour->blue_intensity) << 16 |
                             static_cast<ui::colour_t>(colour->green_intensity) << 8 | colour->red_intensity)
                          : ui::cl_black;
  c.fill_rect(swatch);
  c.pen_colour = ui::cl_black;
  c.polyline({{swatch.left, swatch.top},
              {swatch.right, swatch.top},
              {swatch.right, swatch.bottom},
              {swatch.left, swatch.bottom},
              {swatch.left, swatch.top}});
  ui::rect_t area{l + 18, r0.top, r0.right, r0.bottom};
  if (state & ui::ds_selected) {
    c.brush_colour = focused ? ui::cl_highlight : ui::cl_inactive_caption_text;
    c.pen_colour = c.font_colour = focused ? ui::cl_highlight_text : ui::cl_window_text;
  } else {
    c.brush_colour = ui::cl_window;
    c.pen_colour = c.font_colour = ui::cl_window_text;
  }
  c.font_underline = false;
  if (state & ui::ds_hot) {
    c.font_colour = ui::cl_blue;
    c.font_underline = true;
  }
  c.fill_rect(area);
  c.text_out(l + 22, r0.top, text);
  if ((state & ui::ds_focused) && focused) c.draw_focus_rect(area);
}

} // namespace qxed
