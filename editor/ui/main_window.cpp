// The main window: its form and menus, the start-up that finds and loads a
// database, Open, Save and Save as with the league-size check, closing, the
// switch between kinds, the record list's events and the Edit menu.
#include <cstring>
#include <strings.h>

#include "Registry.h"
#include "editor_ui.h"
#include "options.h"

namespace qxed {

namespace {
using ui::app;

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool is_edit(const ui::control* c) { return c && std::strcmp(c->class_name(), "TEdit") == 0; }
} // namespace

Tfrm_main::Tfrm_main() : ui::form("frm_main") {
  caption = "Quixmoor 3 Editor";
  width = 680;
  height = 540;
  // Below the caption and the menu bar.
  client_width = 680;
  client_height = 500;
  key_preview = true;
  options_path = options_file_path();
  registry_key = qxp::registry_game_key;

  panel_main_top = make<ui::panel>("panel_main_top", this);
  panel_main_top->width = 680;
  panel_main_top->height = 2;
  panel_single = make<ui::panel>("panel_single", this);
  panel_single->top = 2;
  panel_single->width = 680;
  panel_single->height = 478;
  panel_single_edit = make<ui::panel>("panel_single_edit", panel_single);
  panel_single_edit->left = 190;
  panel_single_edit->width = 490;
  panel_single_edit->height = 478;
  list_view = make<ui::list_view>("list_view", panel_single);
  list_view->width = 190;
  list_view->height = 478;
  list_view->text = "t";
  list_view->cursor = ui::cursor_kind::hand;
  status_bar = make<ui::status_bar>("status_bar", this);
  status_bar->top = 480;
  status_bar->width = 680;
  status_bar->height = 20;
  status_bar->panels = {{"0 items", 100}, {" Editing ", 580}};

  open_dialog.file_name = "index.dat";
  open_dialog.filter = "QX3 Database file (index.dat)|index.dat";
  open_dialog.initial_dir = "../../qx3 database/input";
  save_dialog.save = true;
  save_dialog.file_name = "index.dat";
  save_dialog.filter = open_dialog.filter;
  save_dialog.initial_dir = "../../qx3 database/output";

  ui::menu_item* m = menu.get();
  ui::menu_item* file = m->add("File1", "&File");
  file->add("menu_open", "&Open...", "Ctrl+O", [this](ui::menu_item&) { menu_openClick(); });
  file->add("menu_save", "&Save", "Ctrl+S", [this](ui::menu_item& i) { menu_save_asClick(i.name()); });
  file->add("menu_save_as", "Save &as...", "", [this](ui::menu_item& i) { menu_save_asClick(i.name()); });
  file->add("N1", "-");
  file->add("menu_exit", "E&xit", "Alt+F4", [this](ui::menu_item&) { menu_exitClick(); });
  ui::menu_item* ed = m->add("Edit1", "&Edit");
  ed->add("menu_cut", "Cu&t", "Ctrl+X", [this](ui::menu_item&) { menu_cutClick(); });
  ed->add("menu_copy", "&Copy", "Ctrl+C", [this](ui::menu_item&) { menu_copyClick(); });
  ed->add("menu_paste", "&Paste", "Ctrl+V", [this](ui::menu_item&) { menu_pasteClick(); });
  ed->add("menu_delete", "De&lete", "Del", [this](ui::menu_item&) { menu_deleteClick(); });
  ui::menu_item* search = ed->add("menu_search", "&Search");
  search->add("menu_find", "&Find...", "Ctrl+F", [this](ui::menu_item&) { menu_findClick(); });
  search->add("menu_find_again", "Find &again", "F3", [this](ui::menu_item&) { menu_find_againClick(); });
  search->add("menu_advanced_search", "&Advanced search...", "Ctrl+Alt+F",
              [this](ui::menu_item&) { menu_advanced_searchClick(); });
  ui::menu_item* filter = ed->add("menu_filter_parent", "&Filter");
  filter->add("menu_filter", "F&ilter...", "Ctrl+I", [this](ui::menu_item&) { menu_filterClick(); });
  filter->add("menu_reset_filter", "&Reset", "Ctrl+R", [this](ui::menu_item&) { menu_reset_filterClick(); });
  ed->add("N2", "-");
  ed->add("menu_new", "&New item...", "Ctrl+N", [this](ui::menu_item&) { menu_newClick(); });
  ed->add("menu_delete_object", "&Delete item", "Ctrl+D", [this](ui::menu_item&) { menu_delete_objectClick(); });
  menu_view = m->add("menu_view", "&View");
  static const int view_order[] = {5, 4, 1, -1, 3, 2, 0, -2, 11, 10, 15, -3, 12, 13, -4, 7, 8, 9, -5, 17, 16, -6, 6, 14};
  static const char* const separators[] = {"N6", "N7", "N8", "N9", "N10", "menu_N5"};
  for (int k : view_order) {
    if (k < 0) {
      menu_view->add(separators[-k - 1], "-");
      continue;
    }
    const edit_kind_info& info = edit_kind_of(k);
    ui::menu_item* it = menu_view->add(info.menu_item, info.menu_caption, info.shortcut,
                                       [this](ui::menu_item& i) { view_menu_normal_edit_type_Click(i); });
    it->tag = k;
  }
  menu_view->enabled = false;
  ui::menu_item* tools = m->add("Tools1", "&Tools");
  tools->add("menu_options", "&Options...", "", [this](ui::menu_item&) { menu_optionsClick(); });
  ui::menu_item* help = m->add("Help1", "&Help");
  help->add("Quixmoor0001EditorHelp1", "&Quixmoor 00/01 Editor Help", "F1",
            [this](ui::menu_item&) { Quixmoor0001EditorHelp1Click(); });
  help->add("N3", "-");
  help->add("menu_about", "&About...", "", [this](ui::menu_item&) { menu_aboutClick(); });

  on_show = [this](ui::form&) { FormShow(); };
  on_activate = [this](ui::form&) { FormActivate(); };
  on_close_query = [this](ui::form&, bool& ok) { FormCloseQuery(ok); };
  on_close = [this](ui::form&) { FormClose(); };

  list_view->on_data = [this](ui::list_view&, int row, ui::list_item& it) { list_viewData(row, it); };
  list_view->on_data_find = [this](ui::list_view&, const std::string& t, int start) {
    return list_viewDataFind(t, start);
  };
  list_view->on_draw_item = [this](ui::list_view&, ui::canvas& c, int row, const ui::rect_t& r, int state) {
    list_viewDrawItem(c, row, r, state);
  };
  list_view->on_mouse_move = [this](ui::list_view&, int x, int y) { list_viewMouseMove(x, y); };
  list_view->on_key_down = [this](ui::control&, int& key, int shift) { list_viewKeyDown(key, shift); };
  list_view->on_key_press = [this](ui::control&, char& ch) { list_viewKeyPress(ch); };
  list_view->on_resize = [this](ui::list_view&) { list_viewResize(); };
  list_view->on_enter = [this](ui::control&) { list_viewEnter(); };
  list_view->on_exit = [this](ui::control&) { list_viewExit(); };
  list_view->on_select_item = [this](ui::list_view&, int row, bool sel) { list_viewSelectItem(row, sel); };
}

// ---- start-up --------------------------------------------------------------------------

namespace {
std::vector<std::string> list_of(const char* (*name_of)(int), int n, int first = 0) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    const char* t = name_of(i + first);
    out.push_back(t ? t : "");
  }
  return out;
}

void fill_vocabularies() {
  auto combo = [](Tfrm_panels* f, const char* name) { return f->ctl_as<ui::combo_box>(name); };
  std::vector<std::string> languages = list_of(language_name_of, 61);
  for (const char* n : {"nation_first_language", "nation_second_language", "nation_third_language"})
    fill_combo_box(combo(frm_panels, n), languages);
  fill_combo_box(combo(frm_panels, "nation_actual_region"), list_of(actual_region_name_of, 15));
  fill_combo_box(combo(frm_panels, "nation_region"), list_of(region_name_of, 25));
  fill_combo_box(combo(frm_panels, "nation_group_membership"), list_of(group_membership_name_of, 3));
  fill_combo_box(combo(frm_panels, "nation_state_of_development"), list_of(state_of_development_name_of, 4));
  fill_combo_box(combo(frm_panels, "club_professional_status"), list_of(professional_status_name_of, 4));
  std::vector<std::string> jobs;
  for (int i = 0; i < 14; ++i) jobs.push_back(staff_job_name_of(staff_job_from_list_index(i)));
  fill_combo_box(combo(frm_panels, "staff_club_job_for"), jobs);
  fill_combo_box(combo(frm_panels, "staff_nation_job_for"), jobs);
  fill_combo_box(combo(frm_panels, "staff_playing_squad"), list_of(playing_squad_name_of, 3));
  if (frm_contract)
    fill_combo_box(frm_contract->component_as<ui::combo_box>("staff_playing_squad"), list_of(playing_squad_name_of, 3));
  fill_combo_box(combo(frm_panels, "staff_classification"), list_of(classification_name_of, 4));
  fill_combo_box(combo(frm_panels, "staff_np_preferred_formation"), list_of(formation_name_of, 10));
  fill_combo_box(combo(frm_panels, "club_home_match_day"), list_of(match_day_name_of, 8, -1));
  fill_combo_box(combo(frm_panels, "staff_config_type"), staff_config_type_names());
  fill_combo_box(combo(frm_panels, "staff_config_injury_type"), injury_display_names());
}
} // namespace

void Tfrm_main::FormShow() {
  for (const char* n : {"menu_indexes", "menu_nation_clubs", "N9", "menu_N5"})
    if (ui::menu_item* i = menu->find(n)) i->visible = false;
  app().help_file = folder_of(options_path) + "qx0001ed.hlp";
  fill_vocabularies();
  list_view->column_width = list_view->width - app().cx_vscroll - 2 * app().cx_edge;
  std::string& dir = editor_options.default_directory;
  bool has_options = load_options(options_path);
  auto pick = [&](bool set_initial) {
    if (set_initial && !dir.empty()) open_dialog.initial_dir = dir;
    if (open_dialog.execute()) dir = folder_of(open_dialog.file_name);
    else dir.clear();
  };
  if (has_options && !editor_options.auto_load) {
    pick(true);
  } else if (!has_options) {
    dir.clear();
    char location[1024] = {};
    bool yes = false;
    if (qxp::registry_read(registry_key.c_str(), qxp::registry_location_value, location, sizeof location) &&
        location[0]) {
      dir = location;
      yes = app().message_dlg(std::string("Quixmoor 00/01 installation found in ") + location +
                                  "\nLoad these data files?",
                              ui::dlg_type::confirmation, ui::btn_yes | ui::btn_no) == ui::dlg_answer::yes;
      if (yes) dir = std::string(location) + "/data/";
    } else {
      app().message_dlg("Could not find any Quixmoor 00/01 installation.\nPlease browse to a directory with QX3 data files.",
                        ui::dlg_type::information, ui::btn_ok);
    }
    if (!yes) pick(false);
  }
  if (!dir.empty()) {
    show_progress_window();
    // The two texts are simply joined, as the folder is kept with its separator.
    database_path = dir + "index.dat";
    database_loaded = load_database(the_database(), database_path);
    if (!database_loaded) {
      close_progress_window();
      app().message_dlg(get_last_error(), ui::dlg_type::error, ui::btn_ok);
      free_database(the_database());
    } else {
      // Save without a dialog writes back to the loaded index file.
      open_dialog.file_name = database_path;
    }
  }
  if (database_loaded) {
    show_loaded_database();
    caption = "Quixmoor 00/01 Editor v" + editor_version_text();
  } else {
    database_modified = false;
    editor_options.confirm_quit = false;
    close();
  }
}

void Tfrm_main::show_loaded_database() {
  status_bar->panels[1].text = " Editing " + folder_of(database_path);
  menu_view->enabled = true;
  close_progress_window();
  if (ui::menu_item* staff = menu->find("menu_staff")) view_menu_normal_edit_type_Click(*staff);
}

void Tfrm_main::FormActivate() {
  if (frm_progress && frm_progress->is_visible()) frm_progress->show();
}

// ---- Open, Save, closing ------------------------------------------------------------------

void Tfrm_main::menu_openClick() {
  if (database_modified) {
    ui::dlg_answer a = app().message_dlg("The data has changed since last save.\nDo you want to save the changes?",
                                         ui::dlg_type::warning, ui::btn_yes | ui::btn_no | ui::btn_cancel);
    if (a == ui::dlg_answer::cancel) return;
    if (a == ui::dlg_answer::yes) {
      menu_save_asClick("menu_save");
      // Unsaved changes are never dropped: a failed save keeps the database open.
      if (database_modified) return;
    }
  }
  if (!open_dialog.execute()) return;
  if (current_panel) restore_current_panel();
  current_record = nullptr;
  current_item_index = -1;
  show_progress_window();
  database_path = open_dialog.file_name;
  database_loaded = load_database(the_database(), database_path);
  if (!database_loaded) {
    close_progress_window();
    app().message_dlg(get_last_error(), ui::dlg_type::error, ui::btn_ok);
    free_database(the_database());
    database_modified = false;
    editor_options.confirm_quit = false;
    close();
    return;
  }
  database_modified = false;
  show_loaded_database();
}

bool Tfrm_main::check_league_sizes() {
  std::string message;
  if (check_comp_counts(the_database(), message)) return true;
  app().message_dlg(message, ui::dlg_type::error, ui::btn_ok);
  return false;
}

bool Tfrm_main::save_to(const std::string& path) {
  show_progress_window();
  database_path = path;
  bool ok = save_database(the_database(), database_path);
  close_progress_window();
  if (ok) {
    database_modified = false;
    status_bar->panels[1].text = " Editing " + folder_of(database_path);
  } else {
    app().message_dlg(get_last_error(), ui::dlg_type::error, ui::btn_ok);
  }
  return ok;
}

void Tfrm_main::menu_save_asClick(const std::string& sender) {
  if (!check_league_sizes()) return;
  if (!apply_shown_record()) {
    app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
    return;
  }
  if (sender == "menu_save_as") {
    if (!save_dialog.execute()) return;
  } else {
    save_dialog.file_name = open_dialog.file_name;
  }
  save_to(save_dialog.file_name);
}

void Tfrm_main::FormCloseQuery(bool& can_close) {
  if (database_modified) {
    ui::dlg_answer a = app().message_dlg("The data has changed since last save.\nDo you want to save the changes?",
                                         ui::dlg_type::warning, ui::btn_yes | ui::btn_no | ui::btn_cancel);
    if (a == ui::dlg_answer::cancel) {
      can_close = false;
      return;
    }
    if (a == ui::dlg_answer::yes) {
      if (!check_league_sizes()) {
        can_close = false;
        return;
      }
      if (!apply_shown_record()) {
        app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
        can_close = false;
        return;
      }
      // The changes are kept unless they were written: a cancelled dialog
      // or a failed save leaves the window open.
      if (!save_dialog.execute() || !save_to(save_dialog.file_name)) {
        can_close = false;
        return;
      }
    }
  } else if (editor_options.confirm_quit) {
    if (app().message_dlg("Are you sure you want to quit?", ui::dlg_type::warning, ui::btn_ok | ui::btn_cancel) ==
        ui::dlg_answer::cancel) {
      can_close = false;
      return;
    }
  }
  can_close = true;
  window_closing = true;
}

void Tfrm_main::FormClose() {
  if (!save_options(options_path)) app().message_dlg(get_last_error(), ui::dlg_type::error, ui::btn_ok);
  if (current_panel) restore_current_panel();
  current_record = nullptr;
  free_database(the_database());
  close_done = true;
}

void Tfrm_main::menu_exitClick() { close(); }

void Tfrm_main::view_menu_normal_edit_type_Click(ui::menu_item& item) {
  if (item.tag == -1) {
    app().show_message(
        "Sorry, that edit is not implemented yet.\nIf you see this message however,\nthe programmer screwed up. Shoot him.");
    return;
  }
  set_new_edit(item.tag);
  for (auto& i : menu_view->items) i->checked = false;
  item.checked = true;
}

void Tfrm_main::menu_optionsClick() { frm_options->show_modal(); }
void Tfrm_main::Quixmoor0001EditorHelp1Click() { app().backend().open_url(app().help_file); }
void Tfrm_main::menu_aboutClick() { about->show_modal(); }

// ---- the record list ------------------------------------------------------------------------

void Tfrm_main::list_viewData(int row, ui::list_item& item) {
  if (window_closing || !current_panel) return;
  int kind = current_kind();
  void* r = nullptr;
  if (kind == 6) {
    r = the_database().index.at(row);
  } else {
    if (row < 0 || row >= static_cast<int>(listview_ids.ids.size())) return;
    r = table_record_at(table_id_of_kind(kind), listview_ids.ids[static_cast<size_t>(row)]);
  }
  if (!r) return;
  item.caption = caption_of_kind(kind, r);
  item.data = r;
}

int Tfrm_main::list_viewDataFind(const std::string& text, int) {
  char key[101] = {};
  fold_text_copy(key, text.c_str(), 100);
  size_t n = std::strlen(key);
  if (n == 0) return -1;
  unsigned char first = static_cast<unsigned char>(key[0]);
  if (first < 'a' || first > 'z') return -1;
  int start = initial_index[first - 'a'];
  if (start < 0) return -1;
  for (int i = start; i < list_view->item_count(); ++i) {
    char c[101] = {};
    fold_text_copy(c, list_view->item(i).caption.c_str(), 100);
    if (strncasecmp(c, key, n) == 0) return i;
  }
  return -1;
}

void Tfrm_main::list_viewDrawItem(ui::canvas& c, int row, const ui::rect_t& r, int state) {
  if (!current_panel) return;
  ui::list_item it = list_view->item(row);
  bool active = app().focused() == list_view;
  if (current_kind() == 13) draw_colour_list_item(c, static_cast<qx3_colour*>(it.data), r, it.caption, state, active);
  else draw_list_item(c, r, it.caption, state, active);
}

void Tfrm_main::list_viewMouseMove(int, int y) {
  list_view->cursor = list_view->row_at(y) >= 0 ? ui::cursor_kind::hand : ui::cursor_kind::normal;
}

void Tfrm_main::list_viewKeyDown(int& key, int) {
  if (key == ui::vk_insert) insert_new_item();
}

void Tfrm_main::list_viewKeyPress(char& ch) {
  int code = static_cast<signed char>(ch);
  if (code >= 32 && code <= 127) open_lookup_box(frm_lookup, list_view, ch);
}

void Tfrm_main::list_viewResize() {
  list_view->column_width = list_view->width - app().cx_vscroll - 2 * app().cx_edge - 2;
}

void Tfrm_main::list_viewEnter() {
  for (const char* n : {"menu_cut", "menu_copy", "menu_paste"})
    if (ui::menu_item* i = menu->find(n)) i->enabled = false;
}

void Tfrm_main::list_viewExit() {
  for (const char* n : {"menu_cut", "menu_copy", "menu_paste"})
    if (ui::menu_item* i = menu->find(n)) i->enabled = true;
  // The selection stays visible: the focused row is drawn selected and inactive.
  list_view->invalidate();
}

void Tfrm_main::list_viewSelectItem(int row, bool selected) {
  if (!selected || list_view->selected() < 0) return;
  void* r = list_view->item(row).data;
  if (!current_record) {
    // Nothing shown yet (an emptied list took its first record): show it.
    if (list_filling || !r) return;
    current_record = r;
    current_item_index = row;
    refresh_current_record(current_kind());
    report_apply_error = true;
    return;
  }
  if (r == current_record || row == current_item_index) return;
  if (list_filling || apply_current_panel()) {
    current_record = r;
    current_item_index = row;
    refresh_current_record(current_kind());
    report_apply_error = true;
    return;
  }
  if (report_apply_error) app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
  report_apply_error = false;
  select_row(list_view, current_item_index);
}

// ---- Edit menu ---------------------------------------------------------------------------------

void Tfrm_main::menu_cutClick() {
  auto* e = dynamic_cast<ui::edit*>(active_control);
  if (!is_edit(e)) return;
  size_t start = std::min<size_t>(static_cast<size_t>(std::max(e->sel_start, 0)), e->text.size());
  app().clipboard = e->text.substr(start, static_cast<size_t>(std::max(e->sel_length, 0)));
  if (e->sel_length > 0 && !e->read_only) e->delete_selection_or_next();
}

void Tfrm_main::menu_copyClick() {
  auto* e = dynamic_cast<ui::edit*>(active_control);
  if (!is_edit(e)) return;
  size_t start = std::min<size_t>(static_cast<size_t>(std::max(e->sel_start, 0)), e->text.size());
  app().clipboard = e->text.substr(start, static_cast<size_t>(std::max(e->sel_length, 0)));
}

void Tfrm_main::menu_pasteClick() {
  auto* e = dynamic_cast<ui::edit*>(active_control);
  if (!is_edit(e) || e->read_only) return;
  std::string t = e->text;
  size_t start = std::min<size_t>(static_cast<size_t>(std::max(e->sel_start, 0)), t.size());
  t.erase(start, static_cast<size_t>(std::max(e->sel_length, 0)));
  t.insert(start, app().clipboard);
  e->user_type(t);
}

void Tfrm_main::menu_deleteClick() {
  if (frm_lookup && app().is_active(frm_lookup)) frm_lookup->Edit1->delete_selection_or_next();
  if (!app().is_active(this)) return;
  ui::control* c = active_control;
  if (!c) return;
  if (std::strcmp(c->class_name(), "TEdit") == 0) {
    static_cast<ui::edit*>(c)->delete_selection_or_next();
  } else if (std::strcmp(c->class_name(), "TMaskEdit") == 0) {
    auto* e = static_cast<ui::mask_edit*>(c);
    if (e->read_only) return;
    if (e->sel_length > 0) {
      if (e->text.size() < static_cast<size_t>(e->sel_length)) e->set_text("");
    } else if (static_cast<size_t>(e->sel_start) < e->text.size()) {
      std::string t = e->text;
      t[static_cast<size_t>(e->sel_start)] = ' ';
      e->set_text(t);
    }
  } else if (std::strcmp(c->class_name(), "TListBox") == 0) {
    int key = ui::vk_delete;
    if (c->on_key_down) c->on_key_down(*c, key, ui::shift_none);
  } else if (c->name() == "list_view") {
    menu_delete_objectClick();
  }
}

namespace {
// Whether a folded caption matches the folded key.
bool caption_matches(const std::string& caption, const char* key, size_t n, bool anywhere) {
  char c[256] = {};
  std::string upper = caption;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  fold_text_copy(c, upper.c_str(), 255);
  if (anywhere) return std::strstr(c, key) != nullptr;
  return strncasecmp(c, key, n) == 0;
}

std::string find_key(const std::string& text) {
  std::string upper = text;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  char key[256] = {};
  fold_text_copy(key, upper.c_str(), 255);
  return key;
}
} // namespace

void Tfrm_main::menu_findClick() {
  frm_find->show_modal();
  if (!frm_find->ok_pressed || frm_find->search_text->text.empty()) return;
  app().screen_cursor = ui::cursor_kind::hourglass;
  std::string typed = frm_find->search_text->text;
  std::string key = find_key(typed);
  size_t n = key.size();
  bool anywhere = frm_find->cb_anywhere_in_word->checked();
  int start = 0;
  unsigned char first = n ? static_cast<unsigned char>(key[0]) : 0;
  if (first >= 'a' && first <= 'z' && initial_index[first - 'a'] != -1) start = initial_index[first - 'a'];
  if (n == 1 && !anywhere && start > 0) {
    select_row(list_view, start);
    app().screen_cursor = ui::cursor_kind::normal;
    return;
  }
  int found = -1;
  for (int i = start; i < list_view->item_count() && found < 0; ++i)
    if (caption_matches(list_view->item(i).caption, key.c_str(), n, anywhere)) found = i;
  app().screen_cursor = ui::cursor_kind::normal;
  if (found >= 0) select_row(list_view, found);
  else app().message_dlg("Could not find: " + typed, ui::dlg_type::information, ui::btn_ok);
}

void Tfrm_main::menu_find_againClick() {
  if (frm_find->search_text->text.empty()) {
    menu_findClick();
    return;
  }
  app().screen_cursor = ui::cursor_kind::hourglass;
  std::string typed = frm_find->search_text->text;
  std::string key = find_key(typed);
  bool anywhere = frm_find->cb_anywhere_in_word->checked();
  int sel = list_view->selected();
  int found = -1;
  for (int i = sel + 1; i < list_view->item_count() && found < 0; ++i)
    if (caption_matches(list_view->item(i).caption, key.c_str(), key.size(), anywhere)) found = i;
  if (found < 0) {
    // The second pass from the top keeps the accents.
    std::string up_text = typed;
    for (auto& ch : up_text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (int i = 0; i < sel && found < 0; ++i) {
      std::string up = list_view->item(i).caption;
      for (auto& ch : up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      size_t at = up.find(up_text);
      if (anywhere ? at != std::string::npos : at == 0) found = i;
    }
  }
  app().screen_cursor = ui::cursor_kind::normal;
  if (found >= 0) select_row(list_view, found);
  else app().message_dlg("Could not find: " + typed, ui::dlg_type::information, ui::btn_ok);
}

void Tfrm_main::menu_filterClick() { run_filter_dialog(true); }
void Tfrm_main::menu_advanced_searchClick() { run_filter_dialog(false); }

void Tfrm_main::menu_reset_filterClick() {
  if (!apply_shown_record()) {
    app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
    return;
  }
  current_record = nullptr;
  if (current_panel) show_edit_kind(current_kind());
}

void Tfrm_main::menu_newClick() { frm_create->show_modal(); }

void Tfrm_main::menu_delete_objectClick() {
  int i = list_view->focused();
  if (i < 0 || !current_panel) return;
  ui::list_item item = list_view->item(i);
  if (editor_options.confirm_delete &&
      app().message_dlg("Delete " + item.caption + "?", ui::dlg_type::confirmation, ui::btn_ok | ui::btn_cancel) ==
          ui::dlg_answer::cancel)
    return;
  int letter = -1;
  if (!item.caption.empty()) letter = fold_char(static_cast<unsigned char>(item.caption[0]));
  int kind = current_kind();
  database& db = the_database();
  bool (*del)(database&, int32_t) = nullptr;
  switch (kind) {
    case 0: del = delete_continent; break;
    case 1: del = delete_nation; break;
    case 2: del = delete_city; break;
    case 3: del = delete_stadium; break;
    case 4: del = delete_club; break;
    case 5: del = delete_staff; break;
    case 7: del = delete_first_name; break;
    case 8: del = delete_second_name; break;
    case 9: del = delete_common_name; break;
    case 12: del = delete_official; break;
    case 16: del = delete_weather; break;
    case 17: del = delete_staff_config; break;
    case 10: case 11: case 15:
      app().message_dlg("Due to technical reasons you cannot delete competitions.", ui::dlg_type::error, ui::btn_ok);
      return;
    case 13:
      app().message_dlg("Due to technical reasons you cannot add, delete or rename colours.", ui::dlg_type::error,
                        ui::btn_ok);
      return;
    default:
      app().message_dlg("Delete: Unknown panel type or type not implemented.", ui::dlg_type::error, ui::btn_ok);
      return;
  }
  if (i >= static_cast<int>(listview_ids.ids.size())) return;
  int16_t table = table_id_of_kind(kind);
  int32_t k = listview_ids.ids[static_cast<size_t>(i)];
  start_progress_window("Deleting item and all references to item..", 0, 2, 0, 1);
  show_progress_window();
  if (!del(db, k)) {
    close_progress_window();
    app().message_dlg(get_last_error(), ui::dlg_type::error, ui::btn_ok);
    return;
  }
  step_progress(-1);
  auto& ids = listview_ids.ids;
  ids.erase(ids.begin() + i);
  int32_t moved_from = table_size(table);  // the last record's old position
  for (auto& id : ids)
    if (id == moved_from) id = k;
  list_view->set_item_count(static_cast<int>(ids.size()));
  current_record = nullptr;
  if (i >= list_view->item_count()) {
    list_filling = true;
    select_row(list_view, list_view->item_count() - 1);
    list_filling = false;
  }
  int f = list_view->focused();
  current_record = f >= 0 ? list_view->item(f).data : nullptr;
  current_item_index = f;
  list_view->invalidate();
  app().set_focus(list_view);
  list_view->make_visible(f);
  if (letter >= 'a' && letter <= 'z' && initial_index[letter - 'a'] != -1)
    for (int l = letter - 'a' + 1; l < 26; ++l)
      if (initial_index[l] != -1) --initial_index[l];
  database_modified = true;
  status_bar->panels[0].text = std::to_string(list_view->item_count()) + " items";
  refresh_current_record(kind);
  close_progress_window();
}

} // namespace qxed
