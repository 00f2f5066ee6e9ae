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

  // Link-field handlers. link_exit passes the field to its table's exit.
  void edit_enter(ui::control& field);
  void link_exit(ui::control& field, int chooser);
  void link_key_down(ui::control& field, int key);
  void nation_exit(ui::control& field);
  void club_exit(ui::control& field);
  void staff_exit(ui::control& field);
  void continent_exit(ui::control& field);
  void city_exit(ui::control& field);
  void stadium_exit(ui::control& field);
  void colour_exit(ui::control& field);
  void club_competition_exit(ui::control& field);
  void weather_exit(ui::control& field);
  // The name fields: the typed text is the name.
  void staff_first_name_exit();
  void staff_second_name_exit();
  void staff_common_name_exit();
  void official_first_name_exit();
  void official_second_name_exit();

  // Field checks on leaving a field (the range named is not always the one applied).
  void edit_exit_min_1_max_100(ui::control& c);
  void edit_exit_min_0_max_365(ui::control& c);
  void edit_exit_min_0_max_1990(ui::control& c);
  void edit_exit_min_0_max_200(ui::control& c);
  void edit_exit_min_0_max_20(ui::control& c);
  void edit_exit_min_0_max_255(ui::control& c);
  void edit_exit_min_0_max_int(ui::control& c);
  void edit_exit_min_0_max_50(ui::control& c);
  void edit_exit_min_0_max_double(ui::control& c);
  void edit_exit_min_0_max_short_int(ui::control& c);
  void edit_exit_min_2_max_200(ui::control& c);
  void edit_exit_min_180_max_180(ui::control& c);
  void edit_exit_min_1_max_30(ui::control& c);
  void edit_exit_min_1_max_10(ui::control& c);
  void edit_exit_min_1_max_int(ui::control& c);
  void club_cashExit();
  void club_reputationChange();
  // False when the date was refused (message shown, focus back in the field).
  bool date_edit_exit(ui::control& field);
  void date_editKeyDown(ui::control& field, int& key);

  // The staff configuration page and the go-to buttons.
  void staff_config_typeClick();
  void staff_config_injury_recurringClick();
  void staff_config_injury_futureClick();
  void staff_config_injury_typeChange();
  void staff_configure_staff_configurationClick();
  // `sender` is a go-to button; its field is paired with it when the form is made.
  void click_go_to_item(ui::control* sender);
  void listbox_goto(ui::control* sender);
  // The field a go-to button leads from (null for none).
  ui::control* go_to_field_of(ui::control* button) const;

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

  // History grids: the grid of the panel in the edit area.
  ui::string_grid* current_history_grid() const;
  void choose_staff_history_club(int col, int row);
  void choose_club_competition_history_team(int col, int row);
  void choose_staff_competition_history_staff(int col, int row);
  // A press on a data cell (button 1 left, 2 right).
  void history_mouse_down(ui::string_grid* grid, int button, int col, int row);
  void history_double_click(ui::string_grid* grid);
  void staff_historyDblClick() { history_double_click(ctl_as<ui::string_grid>("staff_history")); }
  void club_competition_historyDblClick() { history_double_click(ctl_as<ui::string_grid>("club_competition_history")); }
  void staff_competition_historyDblClick() { history_double_click(ctl_as<ui::string_grid>("staff_competition_history")); }
  void panels_historyKeyDown(ui::control* grid, int key);
  void button_add_to_history();
  void button_delete_from_history();
  void button_clear_history();
  void staff_historySelectCell(ui::string_grid* grid, int col, int row, bool& allow);
  // The hand over a team column's data cells, the arrow elsewhere.
  void history_mouse_move(ui::string_grid* grid, int col, int row);

  // The club's staff lists; `which` is "director", "coach", "scout", "physio"
  // or "player", `op` 'A' (Add), 'D' (Del) or 'C' (Clear).
  void club_list_button(const std::string& which, char op);
  void button_add_directorClick() { club_list_button("director", 'A'); }
  void button_del_directorClick() { club_list_button("director", 'D'); }
  void button_clear_directorClick() { club_list_button("director", 'C'); }
  void button_add_coachClick() { club_list_button("coach", 'A'); }
  void button_del_coachClick() { club_list_button("coach", 'D'); }
  void button_clear_coachClick() { club_list_button("coach", 'C'); }
  void button_add_scoutClick() { club_list_button("scout", 'A'); }
  void button_del_scoutClick() { club_list_button("scout", 'D'); }
  void button_clear_scoutClick() { club_list_button("scout", 'C'); }
  void button_add_physioClick() { club_list_button("physio", 'A'); }
  void button_del_physioClick() { club_list_button("physio", 'D'); }
  void button_clear_physioClick() { club_list_button("physio", 'C'); }
  void button_add_playerClick() { club_list_button("player", 'A'); }
  void button_del_playerClick() { club_list_button("player", 'D'); }
  void button_clear_playerClick() { club_list_button("player", 'C'); }
  void panels_list_box_key_down(ui::control* sender, int key, int shift);
  // The popup menu of the six lists, opened on `list`.
  void panels_popup_menu_addClick(ui::control* list) { panels_list_box_key_down(list, ui::vk_insert, ui::shift_none); }
  void panels_popup_menu_deleteClick(ui::control* list) { panels_list_box_key_down(list, ui::vk_delete, ui::shift_none); }
  void panels_popup_menu_clearClick(ui::control* list) { panels_list_box_key_down(list, 'C', ui::shift_alt); }
  // The squad's tool tip for the item at `row`.
  void club_squadMouseMove(int row);

  // The competition's clubs.
  void button_add_clubClick();
  void button_del_clubClick();
  void button_clear_clubClick();
  void button_swap_clubClick();

  // Staff jobs, classification, contracts and the attribute buttons
  // (`page` 0 Coach, 1 Pos, 2 Player; `op` 'H', '+' or '-').
  void staff_club_job_forChange();
  void staff_nation_job_forChange();
  void staff_classificationChange();
  void radiobutton_staff_club_contract_Click();
  void radiobutton_staff_nation_contractClick();
  void attribute_button(int page, char op);
  void staff_np_handymanClick() { attribute_button(0, 'H'); }
  void staff_pl_handyman_1Click() { attribute_button(1, 'H'); }
  void staff_pl_handyman_2Click() { attribute_button(2, 'H'); }
  void staff_np_inc_1Click() { attribute_button(0, '+'); }
  void staff_pl_inc_1_1Click() { attribute_button(1, '+'); }
  void staff_pl_inc_1_2Click() { attribute_button(2, '+'); }
  void staff_np_dec_1Click() { attribute_button(0, '-'); }
  void staff_pl_dec_1_1Click() { attribute_button(1, '-'); }
  void staff_pl_dec_1_2Click() { attribute_button(2, '-'); }

 private:
  void contract_box_click(bool club);
  // Binds the field checks, the name exits and the staff configuration's
  // handlers, and makes the go-to buttons.
  void bind_field_handlers();
  void make_go_to_buttons();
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
  ui::button* button_ok;
  ui::button* button_cancel;
  // Set when closed with OK and a text, cleared otherwise.
  bool ok_pressed = false;
  void FormShow();
  void button_okClick();
  void button_cancelClick();
  void FormKeyDown(int& key);
};

// The create-staff question of the record list's Insert key.
class Tfrm_create_staff : public ui::form {
 public:
  Tfrm_create_staff();
  ui::check_box* cb_non_player_data;
  ui::check_box* cb_player_data;
  ui::button* button_clear_director;  // the OK button
  void FormKeyDown(int& key);
  void button_clear_directorClick();
};

// The creation wizard: a start page of what to create, and the Staff and
// Name pages of further choices.
class Tfrm_create : public ui::form {
 public:
  Tfrm_create();
  ui::page_control* pagecontrol;
  ui::tab_sheet* tabsheet_start;
  ui::tab_sheet* tabsheet_staff;
  ui::tab_sheet* tabsheet_name;
  ui::button* back_button;
  ui::button* next_button;
  ui::button* cancel_button;
  ui::check_box* rb_staff;
  ui::check_box* rb_club;
  ui::check_box* rb_nation;
  ui::check_box* rb_stadium;
  ui::check_box* rb_city;
  ui::check_box* rb_continent;
  ui::check_box* rb_name;
  ui::check_box* rb_official;
  ui::check_box* RadioButton1;
  ui::check_box* RadioButton2;
  ui::check_box* cb_non_player;
  ui::check_box* cb_player;
  ui::check_box* rb_first_name;
  ui::check_box* rb_second_name;
  ui::check_box* rb_common_name;
  // The start page's button last chosen, and the page reached (1 or 2).
  ui::check_box* create_choice = nullptr;
  int create_step = 1;

  void FormShow();
  void rb_startClick(ui::check_box* sender);
  void FormKeyDown(int& key);
  void cancel_buttonClick();
  void next_buttonClick();
  void back_buttonClick();
  void pagecontrolChange();
  void cb_Click();
  void FormClose();

 private:
  void show_only(ui::tab_sheet* sheet);
};

// The filter and advanced-search dialog: a fresh copy of the current
// kind's editing panel is moved into panel_filter for the criteria.
class Tfrm_filter : public ui::form {
 public:
  Tfrm_filter();
  ui::panel* panel_filter;
  ui::panel* panel_bottom;
  ui::combo_box* cb_comparison_operator;
  ui::panel* panel_buttons;
  ui::button* button_ok;
  ui::button* button_cancel;
  bool ok_pressed = false;
  void FormShow();
  void button_okClick();
  void button_cancelClick();
  void FormKeyDown(int& key);
};
// The contract details of a player added to a squad.
class Tfrm_contract : public ui::form {
 public:
  Tfrm_contract();
  ui::mask_edit* staff_club_date_joined;
  ui::mask_edit* staff_club_contract_expires;
  ui::combo_box* staff_playing_squad;
  ui::edit* staff_club_estimated_wage;
  ui::edit* staff_club_estimated_value;
  ui::button* ok_button;
  ui::button* cancel_button;
  bool ok_pressed = false;
  // The date checks on leaving a date field; false when the date is refused.
  bool staff_club_date_joinedExit();
  bool staff_club_contract_expiresExit();
  void staff_club_estimated_wageExit();
  void staff_club_estimated_valueChange();
  void ok_buttonClick();
  void cancel_buttonClick();
  void FormKeyDown(int& key);
};
// Shows the dialog modally; true when it closed with OK.
bool run_contract_dialog(Tfrm_contract* dialog);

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
