// The database editor's user interface: the forms, the edit kinds with the
// state of the edit area, the record list, the choosers, the lookup box and
// the small dialogs. Everything runs on the control model of
// platform/Controls.h, so tests drive it headless and a drawing backend shows
// it in windows.
//
// The editing panels' fill and apply routines per kind are reached through
// panel_fillers.h; every other Part of the interface reads the state here.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "database.h"
#include "list_ids.h"

namespace qxed {

namespace ui = qxp::ui;

// ---- the program-wide database ------------------------------------------------

database& the_database();

// ---- edit kinds ---------------------------------------------------------------------

inline constexpr int edit_kind_count = 18;

struct edit_kind_info {
  int kind;
  const char* records;      // what the kind lists
  const char* panel;        // the panel of frm_panels
  const char* home_tab;     // its tab sheet's caption
  const char* menu_item;    // the View menu item
  const char* menu_caption;
  const char* shortcut;
  int16_t table_id;         // the listed table (-1: the index entries)
};
const edit_kind_info& edit_kind_of(int kind);

// The table id of a kind's table, and the table's records by position.
int16_t table_id_of_kind(int kind);
int table_size(int16_t table_id);
void* table_record_at(int16_t table_id, int position);
int32_t record_id_of(int16_t table_id, const void* record);

// ---- the record lists ------------------------------------------------------------

// The main record list's rows and its initials.
extern gui_listview_container listview_ids;
extern int32_t (&initial_index)[26];
// The rows of a list view (main list or a chooser's list); null for others.
gui_listview_container* ids_of_list(const ui::list_view* list);

// A record's name in a list, by table id; false when it has none (the
// record is not listed).
bool list_name_of(int16_t table_id, const void* record, std::string& out);
// The caption of a row of the main list for a kind.
std::string caption_of_kind(int kind, const void* record);

// Fills the list with the table's records sorted by folded name; selects the
// first row whose folded name contains the folded text (row 0 otherwise).
// With ids null it fills the main list (progress, status bar, current record).
void fill_listview_table(ui::list_view* list, int16_t table_id, const std::string& text,
                         gui_listview_container* ids);
template <class T>
void fill_listview(ui::list_view* list, const container<T>& table, const std::string& text,
                   gui_listview_container* ids) {
  fill_listview_table(list, table.get_index_file_index(), text, ids);
}
void fill_index_list(ui::list_view* list);
bool focus_listview_on_object(ui::list_view* list, const void* record);
bool focus_listview_on_caption(ui::list_view* list, const std::string& text);
bool focus_listview_on_id(ui::list_view* list, int32_t id);
// Selects a row, makes it the focused row and scrolls it into view.
void select_row(ui::list_view* list, int row);

void insert_new_item();
class Tfrm_create_staff;
bool ask_staff_parts(Tfrm_create_staff* dialog);

void draw_list_item(ui::canvas& c, const ui::rect_t& r, const std::string& text, int state, bool focused);
void draw_colour_list_item(ui::canvas& c, const qx3_colour* colour, const ui::rect_t& r,
                           const std::string& text, int state, bool focused);

// ---- the edit area ------------------------------------------------------------------

extern ui::panel* edit_panels[edit_kind_count];
extern ui::panel* current_panel;
extern ui::control* current_panel_home;
extern void* current_record;
extern int current_item_index;
extern bool list_filling;
extern bool database_modified;
extern bool report_apply_error;
extern bool window_closing;
extern bool database_loaded;
extern std::string database_path;
// The text a link field had when it received the focus.
extern std::string link_text_on_entry;

// The kind now shown (current_panel's Tag), -1 before the first.
int current_kind();

bool init_edit_panels();
bool set_new_edit(int kind);
bool show_edit_kind(int kind);
bool refresh_current_record(int kind);
void restore_current_panel();
// Writes the panel into current_record and marks the database changed;
// false, with nothing changed, when there is no current record.
bool apply_current_panel();
// The commands that leave the panel (switching kinds, saving, closing, the
// filter and its reset, creating) apply it when it shows a record; with no
// record (an empty list) there is nothing to write back and they go on.
bool apply_shown_record();

// ---- progress window ---------------------------------------------------------------

void show_progress_window();
void close_progress_window();
void start_progress_window(const std::string& text, int min, int max, int position, int step);
void set_progress_window_text(const std::string& text);
void step_progress(int position);
// Connects the database layer's progress reports to the window.
void install_progress_hooks();

// ---- panel control operations -------------------------------------------------------

void fill_staff_list_box(ui::list_box* box, const int32_t* ids, int count);
void fill_combo_box(ui::combo_box* box, const char* const* texts, int count);
void fill_combo_box(ui::combo_box* box, const std::vector<std::string>& texts);
int add_staff_to_club_list(ui::list_box* list);
int remove_staff_from_club_list(ui::list_box* list, int row);
int count_club_positions(int32_t staff_id);
ui::control* edit_of_chooser_button(ui::control* button_panel);
ui::control* chooser_button_of_edit(ui::control* edit);
void enable_all_controls(ui::control* container);
void disable_all_controls(ui::control* container);
bool delete_grid_row(ui::string_grid* grid, int row);
void clear_grid(ui::string_grid* grid);
void check_int_range(ui::control* c, int min, int max);
void check_float_range(ui::control* c, double min, double max);

// ---- control filling and colours -----------------------------------------------------

inline constexpr int tag_no_link = -1;
inline constexpr int tag_plain = -99;
// A grid cell that links no record: a value no record id can take.
inline constexpr int64_t grid_no_link = INT64_MIN;
// The text in capitals (ASCII letters).
std::string upper_text(std::string s);

// The text of a value as fill_control writes it.
std::string control_text_of(const char* value);
std::string control_text_of(const std::string& value);
std::string control_text_of(int32_t value);
std::string control_text_of(int16_t value);
std::string control_text_of(int8_t value);
std::string control_text_of(uint8_t value);
std::string control_text_of(uint16_t value);
std::string control_text_of(long value);
std::string control_text_of(double value);
// The platform's general floating-point text (up to 15 significant digits).
std::string float_to_str(double v);

// Writes the value's text into an edit or masked edit and the tag into its Tag.
template <class T> bool fill_control(ui::control* c, const T& value, int tag) {
  if (!c || (c->kind() != ui::control_kind::edit && c->kind() != ui::control_kind::mask_edit)) {
    set_gui_last_error(std::string("fill_control(..): Error casting to AnsiString in edit: ") +
                       (c ? c->name() : std::string()));
    ui::app().show_message(get_gui_last_error());
    if (c) c->text.clear();
    return false;
  }
  c->set_text(control_text_of(value));
  c->entry_text = c->text;  // the value the field's exit check falls back on
  c->tag = tag;
  return true;
}

bool set_control_colour(ui::control* c, int red, int green, int blue);

// ---- the chooser (choose-from-list dialog) --------------------------------------------

class Tfrm_listbox;
void set_chooser_caption(Tfrm_listbox* dialog, const std::string& text);
template <class T> void fill_chooser(Tfrm_listbox* dialog, const container<T>& table, const std::string& text);
void fill_chooser_table(Tfrm_listbox* dialog, int16_t table_id, const std::string& text);
void preselect_chooser_caption(Tfrm_listbox* dialog, const std::string& text);
// Places and shows the dialog modally under the anchor (centred without);
// true when closed with OK.
bool run_chooser(Tfrm_listbox* dialog, ui::control* anchor);
void* chosen_record_of(Tfrm_listbox* dialog);
// The tool tip of a record listed in a chooser.
std::string chooser_hint_of(int16_t table_id, const void* record);

// ---- the lookup box -----------------------------------------------------------------

class Tfrm_lookup;
void open_lookup_box(Tfrm_lookup* box, ui::list_view* list, char first);

// ---- misc -------------------------------------------------------------------------------

std::string editor_version_text();
// The filter dialog (filter true) or the advanced search (false).
void run_filter_dialog(bool filter);

// The combo-box vocabularies filled at start-up.
const std::vector<std::string>& injury_display_names();
const std::vector<std::string>& staff_config_type_names();

} // namespace qxed

#include "editor_forms.h"

namespace qxed {
template <class T> void fill_chooser(Tfrm_listbox* dialog, const container<T>& table, const std::string& text) {
  fill_chooser_table(dialog, table.get_index_file_index(), text);
}
} // namespace qxed
