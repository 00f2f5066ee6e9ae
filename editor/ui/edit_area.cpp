// Edit kinds, the tables behind them, the state of the edit area, the switch
// between kinds and the progress window.
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "editor_ui.h"
#include "panel_fillers.h"

namespace qxed {

database& the_database() {
  static database db;
  return db;
}

namespace {
const edit_kind_info kinds[edit_kind_count] = {
    {0, "continents", "panel_continent", "Continent", "Continent1", "&6. Continents", "Ctrl+Alt+6", 3},
    {1, "nations", "panel_nation", "Nation", "Nation1", "&3. Nations", "Ctrl+Alt+3", 4},
    {2, "cities", "panel_city", "City", "City1", "&5. Cities", "Ctrl+Alt+5", 21},
    {3, "stadiums", "panel_stadium", "Stadium", "Stadium1", "&4. Stadiums", "Ctrl+Alt+4", 5},
    {4, "clubs", "panel_club", "Club", "Club1", "&2. Clubs", "Ctrl+Alt+2", 0},
    {5, "staff", "panel_staff", "Staff", "menu_staff", "&1. Staff", "Ctrl+Alt+1", 6},
    {6, "indexes", "panel_index", "Index", "menu_indexes", "*Indexes (dbg only)", "", -1},
    {7, "first_names", "panel_name", "Name", "menu_first_names", "&B. First names", "Ctrl+Alt+B", 13},
    {8, "second_names", "panel_name", "Name", "menu_second_names", "&C. Second names", "Ctrl+Alt+C", 14},
    {9, "common_names", "panel_name", "Name", "menu_common_names", "&D. Common names", "Ctrl+Alt+D", 15},
    {10, "club_comps", "panel_club_comp", "Club competition", "Nonplayers1", "&8. Club competitions", "Ctrl+Alt+8", 12},
    {11, "staff_comps", "panel_staff_comp", "Staff competition", "Staffcompetitions1", "&7. Staff competitions",
     "Ctrl+Alt+7", 11},
    {12, "officials", "panel_official", "Official", "Officials1", "&0. Officials", "Ctrl+Alt+0", 7},
    {13, "colours", "panel_colour", "Colour", "Colours1", "&A. Colours", "Ctrl+Alt+A", 2},
    {14, "nation clubs", "panel_club", "Club", "menu_nation_clubs", "*Nation clubs (dbg only)", "", 1},
    {15, "nation_club_comps", "panel_club_comp", "Club competition", "N91", "&9. International competitions",
     "Ctrl+Alt+9", 16},
    {16, "weather_configs", "panel_weather", "Weather", "menu_weather_configurations",
     "&F. Weather configurations", "Ctrl+Alt+F", 100},
    {17, "staff_configs", "panel_staff_config", "Staff Cfg", "menu_staff_configurations",
     "&E. Staff configurations", "Ctrl+Alt+E", 101},
};

template <class T> void* at_of(const container<T>& t, int i) { return t.at(i); }
} // namespace

const edit_kind_info& edit_kind_of(int kind) {
  if (kind < 0 || kind >= edit_kind_count) throw std::out_of_range("edit kind");
  return kinds[kind];
}

int16_t table_id_of_kind(int kind) { return kind >= 0 && kind < edit_kind_count ? kinds[kind].table_id : -1; }

int table_size(int16_t id) {
  database& db = the_database();
  switch (id) {
    case -1: return db.index.size();
    case 0: return db.clubs.size();
    case 1: return db.nation_clubs.size();
    case 2: return db.colours.size();
    case 3: return db.continents.size();
    case 4: return db.nations.size();
    case 5: return db.stadiums.size();
    case 6: return db.staff.size();
    case 7: return db.officials.size();
    case 11: return db.staff_comps.size();
    case 12: return db.club_comps.size();
    case 13: return db.first_names.size();
    case 14: return db.second_names.size();
    case 15: return db.common_names.size();
    case 16: return db.nation_club_comps.size();
    case 21: return db.cities.size();
    case 100: return db.weather_configs.size();
    case 101: return db.staff_configs.size();
  }
  return 0;
}

void* table_record_at(int16_t id, int i) {
  database& db = the_database();
  switch (id) {
    case -1: return at_of(db.index, i);
    case 0: return at_of(db.clubs, i);
    case 1: return at_of(db.nation_clubs, i);
    case 2: return at_of(db.colours, i);
    case 3: return at_of(db.continents, i);
    case 4: return at_of(db.nations, i);
    case 5: return at_of(db.stadiums, i);
    case 6: return at_of(db.staff, i);
    case 7: return at_of(db.officials, i);
    case 11: return at_of(db.staff_comps, i);
    case 12: return at_of(db.club_comps, i);
    case 13: return at_of(db.first_names, i);
    case 14: return at_of(db.second_names, i);
    case 15: return at_of(db.common_names, i);
    case 16: return at_of(db.nation_club_comps, i);
    case 21: return at_of(db.cities, i);
    case 100: return at_of(db.weather_configs, i);
    case 101: return at_of(db.staff_configs, i);
  }
  return nullptr;
}

int32_t record_id_of(int16_t id, const void* r) {
  if (!r) return -1;
  switch (id) {
    case 13: case 14: case 15: return static_cast<const qx3_name*>(r)->id;
    case -1: return static_cast<const qx3_index*>(r)->id;
  }
  // Every other record begins with its int32 id.
  int32_t v;
  std::memcpy(&v, r, sizeof v);
  return v;
}

// ---- state ----------------------------------------------------------------------------

gui_listview_container listview_ids;
int32_t (&initial_index)[26] = listview_ids.initial_index;
ui::panel* edit_panels[edit_kind_count] = {};
ui::panel* current_panel = nullptr;
ui::control* current_panel_home = nullptr;
void* current_record = nullptr;
int current_item_index = -1;
bool list_filling = false;
bool database_modified = false;
bool report_apply_error = true;
bool window_closing = false;
bool database_loaded = false;
std::string database_path;
std::string link_text_on_entry;

int current_kind() { return current_panel ? current_panel->tag : -1; }

bool init_edit_panels() {
  for (int k = 0; k < edit_kind_count; ++k)
    edit_panels[k] = frm_panels ? frm_panels->component_as<ui::panel>(kinds[k].panel) : nullptr;
  return true;
}

void restore_current_panel() {
  if (current_panel && current_panel_home) current_panel->set_parent(current_panel_home);
  current_panel = nullptr;
  current_panel_home = nullptr;
}

bool apply_current_panel() {
  if (!current_record) return false;
  database_modified = true;
  if (!current_panel) return true;
  int kind = current_panel->tag;
  if (kind == 14) {
    ui::app().show_message(" Cannot edit nation clubs! ");
    return true;
  }
  return apply_panel_of_kind(kind, current_record);
}

bool apply_shown_record() { return !current_record || apply_current_panel(); }

bool set_new_edit(int kind) {
  try {
    if (current_panel && current_panel->tag == kind) return false;
    if (kind < 0 || kind >= edit_kind_count || !edit_panels[kind]) throw std::out_of_range("kind");
    ui::panel* next = edit_panels[kind];
    if (current_panel) {
      ui::list_view* list = frm_main->list_view;
      int row = list->focused();
      // An empty list has no record to write back; the switch goes on.
      current_record = row >= 0 ? list->item(row).data : nullptr;
      current_item_index = row;
      if (!apply_shown_record()) return false;
      restore_current_panel();
    }
    next->tag = kind;
    current_panel_home = next->parent();
    next->set_parent(frm_main->panel_single_edit);
    current_panel = next;
    show_edit_kind(kind);
    return true;
  } catch (...) {
    set_gui_last_error("set_new_edit(..): There's an error somewhere, but I don't know where.");
    return false;
  }
}

namespace {
void first_page(const char* name) {
  if (auto* pc = frm_panels->component_as<ui::page_control>(name)) pc->set_active_page(0);
}
void name_title(int kind) {
  static const char* const titles[3] = {"First name", "Second name", "Common name"};
  if (auto* l = frm_panels->ctl("label_name")) l->text = titles[kind - 7];
}
} // namespace

bool show_edit_kind(int kind) {
  switch (kind) {
    case 1: first_page("pc_nation"); break;
    case 4: case 14: first_page("pc_club"); break;
    case 5: first_page("pc_staff"); break;
    case 7: case 8: case 9: name_title(kind); break;
    case 10: case 15:
      if (auto* l = frm_panels->ctl("club_competition_label"))
        l->text = kind == 10 ? "Club competition" : "International competition";
      first_page("pc_club_competition");
      break;
    case 11: first_page("pc_staff_competition"); break;
    case 12: first_page("pc_official"); break;
  }
  if (kind == 6) {
    fill_index_list(frm_main->list_view);
  } else {
    fill_listview_table(frm_main->list_view, table_id_of_kind(kind), "", nullptr);
  }
  if (current_record) fill_panel_of_kind(kind, current_record);
  return true;
}

bool refresh_current_record(int kind) {
  if (kind >= 7 && kind <= 9) name_title(kind);
  if (current_record) fill_panel_of_kind(kind, current_record);
  frm_main->status_bar->panels[0].text = std::to_string(frm_main->list_view->item_count()) + " items";
  return true;
}

// ---- progress window -----------------------------------------------------------------------

void show_progress_window() {
  if (frm_progress) frm_progress->show();
}
void close_progress_window() {
  if (frm_progress) frm_progress->hide();
}
void start_progress_window(const std::string& text, int min, int max, int position, int step) {
  if (!frm_progress) return;
  frm_progress->progress_label->text = text;
  auto* b = frm_progress->progress_bar;
  b->min = min;
  b->max = max;
  b->position = position;
  b->step = step;
  ui::app().process_messages();
}
void set_progress_window_text(const std::string& text) {
  if (!frm_progress) return;
  frm_progress->progress_label->text = text;
  ui::app().process_messages();
}
void step_progress(int position) {
  if (!frm_progress) return;
  if (position == -1) frm_progress->progress_bar->step_it();
  else frm_progress->progress_bar->position = position;
  ui::app().process_messages();
}

void install_progress_hooks() {
  set_progress_text_hook([](const std::string& t) { set_progress_window_text(t); });
  set_progress_hook([](int32_t v) { step_progress(v); });
  set_start_progress_hook([](const std::string& t, int32_t a, int32_t b, int32_t p, int32_t s) {
    start_progress_window(t, a, b, p, s);
  });
  set_pump_hook([] { ui::app().process_messages(); });
}

Tfrm_progress::Tfrm_progress() : ui::form("frm_progress") {
  caption = "Processing...";
  width = 308;
  height = 55;
  key_preview = true;
  progress_label = make<ui::label>("progress_label", this);
  progress_label->text = "Working...";
  progress_label->left = 8;
  progress_label->top = 6;
  progress_label->width = 292;
  progress_label->height = 16;
  progress_bar = make<ui::progress_bar>("progress_bar", this);
  progress_bar->left = 8;
  progress_bar->top = 28;
  progress_bar->width = 292;
  progress_bar->height = 18;
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
}

void Tfrm_progress::FormKeyDown(int& key) {
  static const char* const texts[12] = {
      "Thought you were smart now, huh? ;>", "Patience is a virtue, my friend.",
      "Would you like a cup of coffee, maybe?", "Hey, stop that!", "Ouch! That hurt, babe!",
      "You! Out of the gene pool!", "Scepticism is the language of the mind.", "My arm won't come off!",
      "I revoke your brain.", "If you're talking to me I didn't touch the brain.",
      "There's a fine line between serenity and ennui.", "All I need is a warm and loving embrace."};
  if (key != ui::vk_escape) return;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  ui::app().show_message(texts[std::rand() % 12]);
}

} // namespace qxed
