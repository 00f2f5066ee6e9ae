// The filtered and searched record lists.
#include "filter_lists.h"

#include <cstring>
#include <map>
#include <vector>

namespace qxed {

namespace {

std::string bounded(const char* p, size_t n) { return p ? std::string(p, strnlen(p, n)) : std::string(); }

std::string buffer_name(char* (*getter)(const database&, int32_t, char*, size_t), int32_t id) {
  char buf[256] = {};
  return getter(the_database(), id, buf, 255) ? bounded(buf, 255) : std::string();
}

void error_box(const std::string& text) { ui::app().message_dlg(text, ui::dlg_type::error, ui::btn_ok); }
void no_match_box() { ui::app().message_dlg("No items matching criteria.", ui::dlg_type::information, ui::btn_ok); }

// Selects a row as the program does: the list's own selection handler
// leaves the current record alone meanwhile.
void select_quietly(ui::list_view* list, int row, bool scroll) {
  bool was = list_filling;
  list_filling = true;
  list->select(row);
  list->focus(row);
  if (scroll && row >= 0) list->make_visible(row);
  list_filling = was;
}

} // namespace

std::string filter_sort_name_of(int16_t table_id, const void* r) {
  if (!r) return "";
  const database& db = the_database();
  int32_t id = record_id_of(table_id, r);
  switch (table_id) {
    case 0: return bounded(club_short_name_of(db, id), 26);
    case 1: return bounded(nation_club_name_of(db, id), 51);
    case 2: return bounded(colour_name_of(db, id), 51);
    case 3: return bounded(continent_name_of(db, id), 26);
    case 4: return bounded(nation_name_of(db, id), 51);
    case 5: return bounded(stadium_name_of(db, id), 51);
    case 6: return buffer_name(get_staff_name, id);
    case 7: return buffer_name(get_official_name, id);
    case 11: return bounded(staff_comp_name_of(db, id), 51);
    case 12: return bounded(club_comp_name_of(db, id), 51);
    case 13: return bounded(first_name_of(db, id), 51);
    case 14: return bounded(second_name_of(db, id), 51);
    case 15: return bounded(common_name_of(db, id), 51);
    case 16: return bounded(nation_comp_name_of(db, id), 51);
    case 21: return bounded(city_name_of(db, id), 26);
    case 100: return bounded(weather_name_of(db, id), 26);
    case 101: return buffer_name(get_staff_config_name, id);
  }
  return "";
}

template <class T>
void filter_record_list(Tfrm_panels* panel_form, ui::list_view* list, gui_listview_container& ids, const char* op,
                        const container<T>& table, record_matcher<T> matcher, char* block, criteria_reader reader) {
  // The panel is written back first: when it cannot be, the list, the
  // current record and the panel stay as they were.
  if (!apply_shown_record()) {
    error_box(get_gui_last_error());
    return;
  }
  const int16_t table_id = table.get_index_file_index();
  const int n = table.size();
  int step = filter_progress_step(n);
  start_progress_window("Filtering...", 0, n, 0, step);
  show_progress_window();
  if (!reader(block, panel_form)) {
    close_progress_window();
    error_box(get_gui_last_error());
    return;
  }
  // The whole table, also the records an earlier filter left out.
  std::vector<int32_t> matches;
  for (int i = 0; i < n; ++i) {
    const T* r = table.at(i);
    if (r && matcher(r, block, op)) matches.push_back(record_id_of(table_id, r));
    if (i % step == 0) step_progress(-1);
  }
  if (matches.empty()) {
    no_match_box();
    close_progress_window();
    return;
  }
  ids.ids.clear();
  const int m = static_cast<int>(matches.size());
  step = filter_progress_step(m);
  start_progress_window("Updating...", 0, 2 * m, 0, step);
  // Sorted by the names' bytes as the getter gives them; equal names keep
  // their storage order.
  std::multimap<std::string, int32_t> sorted;
  for (int j = 0; j < m; ++j) {
    int32_t id = matches[static_cast<size_t>(j)];
    sorted.emplace(filter_sort_name_of(table_id, table.get(id)), id);
    if (j % step == 0) step_progress(-1);
  }
  ids.reset_initials();
  unsigned char previous = 0;
  int row = 0;
  for (const auto& [name, id] : sorted) {
    ids.ids.push_back(id);
    unsigned char folded = name.empty() ? 0 : fold_char(static_cast<unsigned char>(name[0]));
    if (folded != previous && folded >= 'a' && folded <= 'z') ids.initial_index[folded - 'a'] = row;
    previous = folded;
    if (row % step == 0) step_progress(-1);
    ++row;
  }
  list->begin_update();
  list->set_item_count(static_cast<int>(ids.ids.size()));
  list->end_update();
  current_record = nullptr;
  select_quietly(list, 0, false);
  list->visible = false;
  list->visible = true;
  list->invalidate();
  ui::app().set_focus(list);
  current_record = list->item(0).data;
  current_item_index = 0;
  refresh_current_record(current_kind());
  close_progress_window();
}

template <class T>
void search_record_list(Tfrm_panels* panel_form, ui::list_view* list, gui_listview_container& ids, const char* op,
                        const container<T>& table, record_matcher<T> matcher, char* block, criteria_reader reader) {
  const int16_t table_id = table.get_index_file_index();
  const int n = static_cast<int>(ids.ids.size());
  const int step = filter_progress_step(n);
  start_progress_window("Searching...", 0, n, 0, step);
  show_progress_window();
  if (!reader(block, panel_form)) {
    close_progress_window();
    error_box(get_gui_last_error());
    return;
  }
  bool found = false;
  int32_t found_id = -1;
  // Only the rows shown, in display order; the first match wins.
  for (int row = 0; row < n; ++row) {
    const T* r = table.at(ids.ids[static_cast<size_t>(row)]);
    if (r && matcher(r, block, op)) {
      found = true;
      found_id = record_id_of(table_id, r);
      break;
    }
    if (row % step == 0) step_progress(-1);
  }
  close_progress_window();
  if (!found) {
    no_match_box();
    return;
  }
  if (!apply_shown_record()) {
    error_box(get_gui_last_error());
    return;
  }
  current_record = nullptr;
  const T* target = table.get(found_id);
  int at = -1;
  for (int row = 0; target && row < list->item_count() && row < n; ++row)
    if (table.at(ids.ids[static_cast<size_t>(row)]) == target) {
      at = row;
      break;
    }
  if (at < 0) {
    select_quietly(list, -1, false);
    error_box("Found data in container but not in listview?");
    return;
  }
  select_quietly(list, at, true);
  ui::app().set_focus(list);
  current_record = list->item(at).data;
  current_item_index = at;
  refresh_current_record(current_kind());
}

#define QX_FILTER_INSTANCES(T)                                                                                      \
  template void filter_record_list<T>(Tfrm_panels*, ui::list_view*, gui_listview_container&, const char*,          \
                                      const container<T>&, record_matcher<T>, char*, criteria_reader);             \
  template void search_record_list<T>(Tfrm_panels*, ui::list_view*, gui_listview_container&, const char*,          \
                                      const container<T>&, record_matcher<T>, char*, criteria_reader);
QX_FILTER_INSTANCES(qx3_continent)
QX_FILTER_INSTANCES(qx3_nation)
QX_FILTER_INSTANCES(qx3_city)
QX_FILTER_INSTANCES(qx3_stadium)
QX_FILTER_INSTANCES(qx3_club)
QX_FILTER_INSTANCES(qx3_staff)
QX_FILTER_INSTANCES(qx3_name)
QX_FILTER_INSTANCES(qx3_club_comp)
QX_FILTER_INSTANCES(qx3_staff_comp)
QX_FILTER_INSTANCES(qx3_official)
QX_FILTER_INSTANCES(qx3_colour)
QX_FILTER_INSTANCES(qx3_weather)
QX_FILTER_INSTANCES(qx3_staff_config)
#undef QX_FILTER_INSTANCES

namespace {

bool match_config_any_op(const qx3_staff_config* r, const char* block, const char*) {
  return match_staff_config(r, block);
}

template <class T>
void run_on(bool filter_mode, Tfrm_panels* form, const char* op, const container<T>& table, record_matcher<T> matcher,
            char* block, criteria_reader reader) {
  if (filter_mode)
    filter_record_list<T>(form, frm_main->list_view, listview_ids, op, table, matcher, block, reader);
  else
    search_record_list<T>(form, frm_main->list_view, listview_ids, op, table, matcher, block, reader);
}

} // namespace

void run_filter_of_kind(int kind, bool filter_mode, Tfrm_panels* form, const char* op) {
  size_t size = criteria_block_size(kind);
  if (size == 0 || !frm_main) return;
  // The block is the kind's size; the reader writes every field of it.
  std::vector<char> block(size);
  char* b = block.data();
  database& db = the_database();
  switch (kind) {
    case 0: run_on(filter_mode, form, op, db.continents, match_continent, b, read_continent_criteria); break;
    case 1: run_on(filter_mode, form, op, db.nations, match_nation, b, read_nation_criteria); break;
    case 2: run_on(filter_mode, form, op, db.cities, match_city, b, read_city_criteria); break;
    case 3: run_on(filter_mode, form, op, db.stadiums, match_stadium, b, read_stadium_criteria); break;
    case 4: run_on(filter_mode, form, op, db.clubs, match_club, b, read_club_criteria); break;
    case 5: run_on(filter_mode, form, op, db.staff, match_staff, b, read_staff_criteria); break;
    case 7: run_on(filter_mode, form, op, db.first_names, match_name, b, read_name_criteria); break;
    case 8: run_on(filter_mode, form, op, db.second_names, match_name, b, read_name_criteria); break;
    case 9: run_on(filter_mode, form, op, db.common_names, match_name, b, read_name_criteria); break;
    case 10: run_on(filter_mode, form, op, db.club_comps, match_club_comp, b, read_club_comp_criteria); break;
    case 11: run_on(filter_mode, form, op, db.staff_comps, match_staff_comp, b, read_staff_comp_criteria); break;
    case 12: run_on(filter_mode, form, op, db.officials, match_official, b, read_official_criteria); break;
    case 13: run_on(filter_mode, form, op, db.colours, match_colour, b, read_colour_criteria); break;
    case 15: run_on(filter_mode, form, op, db.nation_club_comps, match_club_comp, b, read_club_comp_criteria); break;
    case 16: run_on(filter_mode, form, op, db.weather_configs, match_weather, b, read_weather_criteria); break;
    case 17: run_on(filter_mode, form, op, db.staff_configs, match_config_any_op, b, read_staff_config_criteria); break;
  }
}

} // namespace qxed
