// The editor's forms. Each is made once by create_editor_forms, in the order
// of the program entry, and lives until destroy_editor_forms.
#pragma once
#include <functional>
#include <string>

#include "Controls.h"
#include "list_ids.h"

namespace qxed {

namespace ui = qxp::ui;

class Tfrm_main : public ui::form {
 public:
  Tfrm_main();

  ui::panel* panel_main_top;
  ui::panel* panel_single;
  ui::panel* panel_single_edit;
  ui::list_view* list_view;
  ui::status_bar* status_bar;
  ui::file_dialog open_dialog;
  ui::file_dialog save_dialog;
  ui::menu_item* menu_view;
  // Where the options are read and written (beside the program by default).
  std::string options_path;
  // The registry key whose "Location" the first start reads.
  std::string registry_key;

  void FormShow();
  void FormActivate();
  void FormCloseQuery(bool& can_close);
  void FormClose();
  void menu_openClick();
  // Save and Save as; `sender` is the menu item's name.
  void menu_save_asClick(const std::string& sender);
  void menu_exitClick();
  void view_menu_normal_edit_type_Click(ui::menu_item& item);
  void menu_optionsClick();
  void Quixmoor0001EditorHelp1Click();
  void menu_aboutClick();

  void list_viewData(int row, ui::list_item& item);
  int list_viewDataFind(const std::string& text, int start);
  void list_viewDrawItem(ui::canvas& c, int row, const ui::rect_t& r, int state);
  void list_viewMouseMove(int x, int y);
  void list_viewKeyDown(int& key, int shift);
  void list_viewKeyPress(char& ch);
  void list_viewResize();
  void list_viewEnter();
  void list_viewExit();
  void list_viewSelectItem(int row, bool selected);

  void menu_cutClick();
  void menu_copyClick();
  void menu_pasteClick();
  void menu_deleteClick();
  void menu_findClick();
  void menu_find_againClick();
  void menu_filterClick();
  void menu_reset_filterClick();
  void menu_advanced_searchClick();
  void menu_newClick();
  void menu_delete_objectClick();

  // The main window's progress of the league-size check; false with the text shown.
  bool check_league_sizes();
  // Shows the loaded database (after a load at start-up or by Open).
  void show_loaded_database();
  // Writes the database to database_path; false (message shown) on failure.
  bool save_to(const std::string& path);
  bool close_done = false;  // the main window closed (the program ends)
};

// The hidden form that owns every editing panel, each on a tab sheet of pc_main.
class Tfrm_panels : public ui::form {
 public:
  Tfrm_panels();
  ui::page_control* pc_main;
  // A control of the form by name (null when none).
  ui::control* ctl(const std::string& name) const { return component(name); }
  template <class T> T* ctl_as(const std::string& name) const { return component_as<T>(name); }

  // Link-field handlers.
  void edit_enter(ui::control& field);
  void link_exit(ui::control& field);
  void link_key_down(ui::control& field, int key);

  // The twelve choosers; sender is the chooser button.
  void click_club_list(ui::control* sender);
  void click_staff_list(ui::control* sender);
  void click_colour_list(ui::control* sender);
  void click_first_name_list(ui::control* sender);
  void click_second_name_list(ui::control* sender);
  void click_common_name_list(ui::control* sender);
  void click_nation_list(ui::control* sender);
  void click_stadium_list(ui::control* sender);
  void click_continent_list(ui::control* sender);
  void click_city_list(ui::control* sender);
  void click_club_competition_list(ui::control* sender);
  void click_weather_list(ui::control* sender);

  void colour_preview_buttonClick(ui::control* sender);
  void colour_intensity_edit_exit(ui::control* sender);
  void pc_staffChanging(bool& allow);
};

class Tfrm_listbox : public ui::form {
 public:
  Tfrm_listbox();
  ui::list_view* list_view;
  ui::panel* bottom;
  ui::button* button_ok;
  ui::button* button_cancel;
  bool ok_pressed = false;
  gui_listview_container chooser_ids;
  void FormShow();
  void FormKeyDown(int& key);
  void list_viewData(int row, ui::list_item& item);
  int list_viewDataFind(const std::string& text, int start);
  void list_viewMouseMove(int x, int y);
  void list_viewDrawItem(ui::canvas& c, int row, const ui::rect_t& r, int state);
  void list_viewKeyPress(char& ch);
  void list_viewResize();
  void set_column_width(int less);
};

class Tfrm_lookup : public ui::form {
 public:
  Tfrm_lookup();
  ui::edit* Edit1;
  ui::list_view* target_list = nullptr;
  std::string last_text;
  void Edit1Change();
  void FormKeyDown(int& key);
  void FormDeactivate();
};

class Tfrm_progress : public ui::form {
 public:
  Tfrm_progress();
  ui::label* progress_label;
  ui::progress_bar* progress_bar;
  void FormKeyDown(int& key);
};

class Tfrm_options : public ui::form {
 public:
  Tfrm_options();
  ui::check_box* cb_confirm_delete;
  ui::check_box* cb_confirm_quit;
  ui::check_box* cb_confirm_goto;
  ui::check_box* cb_load_on_start;
  ui::edit* edit_default_directory;
  ui::button* button_browse;
  ui::button* button_ok;
  ui::button* button_cancel;
  void FormShow();
  void button_okClick();
  void button_cancelClick();
  void FormKeyDown(int& key);
  void button_browseClick();
};

class Tabout : public ui::form {
 public:
  Tabout();
  ui::label* name_label;
  ui::label* build_label;
  ui::label* StaticText2;
  ui::control* credits;
  ui::button* button_ok;
  void FormShow();
  void FormKeyDown(int& key);
  void StaticText2Click();
};

// The build text of the about box: "Build 1.0.2/<date>/<time>".
std::string about_build_text();

class Tfrm_debug : public ui::form {
 public:
  Tfrm_debug();
  ui::control* debug_memo;
};

class Tfrm_find : public ui::form {
 public:
  Tfrm_find();
  ui::edit* search_text;
  ui::check_box* cb_anywhere_in_word;
  bool answer = false;
  void FormShow();
  void ok();
  void cancel();
};

class Tfrm_create_staff : public ui::form {
 public:
  Tfrm_create_staff();
  ui::check_box* cb_non_player_data;
  ui::check_box* cb_player_data;
  ui::button* button_ok;
};

// Forms whose behaviour other parts of the interface give; here they exist
// with their names and captions.
class Tfrm_create : public ui::form {
 public:
  Tfrm_create() : ui::form("frm_create") { caption = "Create new item"; }
};
class Tfrm_filter : public ui::form {
 public:
  Tfrm_filter() : ui::form("frm_filter") { caption = "Filter"; }
};
class Tfrm_contract : public ui::form {
 public:
  Tfrm_contract();
};

extern Tfrm_main* frm_main;
extern Tfrm_panels* frm_panels;
extern Tabout* about;
extern Tfrm_progress* frm_progress;
extern Tfrm_debug* frm_debug;
extern Tfrm_create* frm_create;
extern Tfrm_listbox* frm_listbox;
extern Tfrm_find* frm_find;
extern Tfrm_create_staff* frm_create_staff;
extern Tfrm_filter* frm_filter;
extern Tfrm_options* frm_options;
extern Tfrm_lookup* frm_lookup;
extern Tfrm_contract* frm_contract;

// The program entry's forms, in its order, and the panel table; the state
// of the edit area starts afresh.
void create_editor_forms();
void destroy_editor_forms();
// The whole program: the forms, the panel table, the start-up (the main
// window's show), the message loop while the main window stays open, then
// the forms go. The result is the program's exit code.
int run_editor(const std::function<void()>& message_loop);

} // namespace qxed
