// The staff configuration page (its type pages, the injury check boxes and
// days out, the staff panel's button that opens or makes a staff member's
// configuration) and the go-to buttons and list double clicks that switch
// the editor to a linked record.
#include <cstring>

#include "editor_ui.h"
#include "options.h"
#include "panel_fillers.h"

namespace qxed {

namespace {

using ui::app;

std::string bounded(const char* p, size_t n) { return p ? std::string(p, strnlen(p, n)) : std::string(); }

bool ask_yes_no(const std::string& text) {
  return app().message_dlg(text, ui::dlg_type::confirmation, ui::btn_yes | ui::btn_no) == ui::dlg_answer::yes;
}

void check_view_item(int kind) {
  if (!frm_main || !frm_main->menu_view) return;
  for (auto& item : frm_main->menu_view->items) item->checked = item->tag == kind;
}

void copy_text(char* field, size_t width, const char* text) {
  std::memset(field, 0, width);
  if (text) std::strncpy(field, text, width - 1);
}

// A new configuration for the staff member: his names, his club, an injury (a cold).
void fill_new_config(qx3_staff_config* c, const qx3_staff* s) {
  const database& db = the_database();
  if (s->first_name >= 0) copy_text(c->first_name, sizeof c->first_name, first_name_of(db, s->first_name));
  if (s->second_name >= 0) copy_text(c->second_name, sizeof c->second_name, second_name_of(db, s->second_name));
  if (s->common_name >= 0) copy_text(c->common_name, sizeof c->common_name, common_name_of(db, s->common_name));
  if (s->club_contracted >= 0) copy_text(c->club, sizeof c->club, club_name_of(db, s->club_contracted));
  copy_text(c->type, sizeof c->type, "INJURY");
  copy_text(c->injury_type, sizeof c->injury_type, "COLD");
}

} // namespace

// ---- the injury table ----------------------------------------------------------------------

std::string injury_days_out_text(int index) {
  static const char* const days_out[75] = {
      "1-3",    "2-5",    "2-5",    "2-5",    "15-25",  "10-20",   "10-15",  "10-10",  "5-10",   "10-15",
      "15-30",  "20-40",  "30-200", "60-210", "60-60",  "3-11",    "15-25",  "30-65",  "5-16",   "25-100",
      "90-400", "10-15",  "10-20",  "20-40",  "10-35",  "50-60",   "180-540", "15-25", "3-10",   "5-20",
      "50-45",  "3-5",    "5-12",   "90-400", "15-25",  "50-45",   "20-100", "90-300", "3-5",    "5-20",
      "10-10",  "20-40",  "20-40",  "45-180", "45-290", "1-5",     "1-5",    "3-5",    "10-10",  "3-3",
      "5-5",    "5-10",   "20-15",  "3-5",    "20-15",  "20-30",   "20-30",  "5-25",   "5-10",   "20-45",
      "5-10",   "10-25",  "30-45",  "5-5",    "3-10",   "3-10",    "3-10",   "3-6",    "3-6",    "20-20",
      "20-20",  "20-20",  "20-60",  "20-60",  "60-180"};
  return index >= 0 && index < 75 ? days_out[index] : std::string();
}

// ---- the staff configuration page ---------------------------------------------------------------

void Tfrm_panels::staff_config_typeClick() {
  auto* type = ctl_as<ui::combo_box>("staff_config_type");
  auto* pc = ctl_as<ui::page_control>("pc_staff_config");
  if (!type || !pc || type->item_index < 0) return;
  pc->set_active_page(type->item_index);
  auto pages = pc->pages();
  for (size_t i = 0; i < pages.size(); ++i) pages[i]->visible = static_cast<int>(i) == pc->active_page;
}

namespace {
void enable_chance(Tfrm_panels* f, bool on, bool fill_one) {
  ui::control* chance = f->ctl("staff_config_injury_recurring_chance");
  ui::control* label = f->ctl("staff_config_injury_recurring_chance_label");
  if (chance) chance->enabled = on;
  if (label) label->enabled = on;
  if (fill_one && chance && chance->text.empty()) chance->set_text("1");
}
} // namespace

void Tfrm_panels::staff_config_injury_recurringClick() {
  auto* recurring = ctl_as<ui::check_box>("staff_config_injury_recurring");
  if (!recurring) return;
  if (recurring->checked()) {
    enable_chance(this, true, true);
  } else {
    if (auto* future = ctl_as<ui::check_box>("staff_config_injury_future")) future->set_checked(false);
    enable_chance(this, false, false);
  }
}

void Tfrm_panels::staff_config_injury_futureClick() {
  auto* recurring = ctl_as<ui::check_box>("staff_config_injury_recurring");
  auto* future = ctl_as<ui::check_box>("staff_config_injury_future");
  if (!recurring || !future || !future->checked() || recurring->checked()) return;
  recurring->set_checked(true);
  enable_chance(this, true, true);
}

void Tfrm_panels::staff_config_injury_typeChange() {
  auto* type = ctl_as<ui::combo_box>("staff_config_injury_type");
  if (!type || type->item_index < 0) return;
  if (ui::control* l = ctl("staff_config_injury_time_out_label"))
    l->text = "Days out: " + injury_days_out_text(type->item_index);
}

void Tfrm_panels::staff_configure_staff_configurationClick() {
  if (current_kind() != 5 || !current_record) return;
  auto* s = static_cast<qx3_staff*>(current_record);
  database& db = the_database();
  char buf[256] = {};
  std::string name = get_staff_name(db, s->id, buf, 255) ? bounded(buf, 255) : std::string();
  if (qx3_staff_config* c = find_staff_config_of_staff(db, s)) {
    if (editor_options.confirm_goto && !ask_yes_no("Go to configuration for " + name + "?")) return;
    set_new_edit(17);
    focus_listview_on_object(frm_main->list_view, c);
  } else {
    if (!ask_yes_no("No configuration currently exists for " + name + ".\nDo you want to create one?")) return;
    qx3_staff_config* made = create_staff_config(db);
    if (!made) {
      app().show_message("Error staff_configure_staff_configuration: create_staff_config failed.");
      return;
    }
    fill_new_config(made, s);
    if (!set_new_edit(17)) show_edit_kind(17);
    focus_listview_on_object(frm_main->list_view, made);
    fill_staff_config_panel(made);
  }
  check_view_item(17);
}

// ---- go-to ---------------------------------------------------------------------------------------

namespace {

// Each go-to button's field and the kind it leads to.
struct go_to_target {
  const char* field;
  int kind;
};
const go_to_target go_to_targets[] = {
    {"nation_continent", 0}, {"club_competition_continent", 0}, {"staff_competition_continent", 0},
    {"nation_rival_nation_1", 1}, {"nation_rival_nation_2", 1}, {"nation_rival_nation_3", 1}, {"city_nation", 1},
    {"club_nation", 1}, {"staff_nation", 1}, {"staff_second_nation", 1}, {"staff_nation_contracted", 1},
    {"name_nation", 1}, {"club_competition_nation", 1}, {"staff_competition_nation", 1}, {"official_nation", 1},
    {"nation_capital_city", 2}, {"stadium_city", 2}, {"official_city", 2},
    {"nation_national_stadium", 3}, {"stadium_nearby_stadium", 3}, {"club_stadium", 3}, {"club_reserve_stadium", 3},
    {"club_rival_club_1", 4}, {"club_rival_club_2", 4}, {"club_rival_club_3", 4}, {"staff_club_contracted", 4},
    {"staff_favourite_club_1", 4}, {"staff_favourite_club_2", 4}, {"staff_favourite_club_3", 4},
    {"staff_disliked_club_1", 4}, {"staff_disliked_club_2", 4}, {"staff_disliked_club_3", 4},
    {"staff_config_club", 4},
    {"nation_manager", 5}, {"club_chairman", 5}, {"club_manager", 5}, {"club_assistant_manager", 5},
    {"club_favourite_staff_1", 5}, {"club_favourite_staff_2", 5}, {"club_favourite_staff_3", 5},
    {"club_disliked_staff_1", 5}, {"club_disliked_staff_2", 5}, {"club_disliked_staff_3", 5},
    {"staff_favourite_staff_1", 5}, {"staff_favourite_staff_2", 5}, {"staff_favourite_staff_3", 5},
    {"staff_disliked_staff_1", 5}, {"staff_disliked_staff_2", 5}, {"staff_disliked_staff_3", 5},
    {"staff_np_goalkeeper", 5}, {"staff_np_sweeper", 5}, {"staff_np_defender", 5}, {"staff_np_def_midfielder", 5},
    {"staff_np_midfielder", 5}, {"staff_np_att_midfielder", 5}, {"staff_np_attacker", 5}, {"staff_np_wing_back", 5},
    {"staff_config_staff", 5},
    {"staff_first_name", 7}, {"official_first_name", 7},
    {"staff_second_name", 8}, {"official_second_name", 8},
    {"staff_common_name", 9},
    {"club_division", 10}, {"club_last_division", 10}, {"club_reserve_division", 10},
    {"nation_foreground_colour_1", 13}, {"nation_foreground_colour_2", 13}, {"nation_foreground_colour_3", 13},
    {"nation_background_colour_1", 13}, {"nation_background_colour_2", 13}, {"nation_background_colour_3", 13},
    {"club_foreground_colour_1", 13}, {"club_foreground_colour_2", 13}, {"club_foreground_colour_3", 13},
    {"club_background_colour_1", 13}, {"club_background_colour_2", 13}, {"club_background_colour_3", 13},
    {"club_competition_foreground_colour", 13}, {"club_competition_background_colour", 13},
    {"staff_competition_foreground_colour", 13}, {"staff_competition_background_colour", 13},
    {"city_weather", 16}};

std::string go_to_button_name(const std::string& field) {
  if (field == "staff_config_staff") return "sb_staff_config_staff";
  if (field == "staff_config_club") return "sb_staff_config_club";
  return "sb_goto_" + field;
}

// Selects the record of the kind: by caption, then by id among equal captions.
void go_to_record(int kind, const std::string& text, int32_t id) {
  if (current_kind() == kind) {
    focus_listview_on_caption(frm_main->list_view, text);
  } else {
    set_new_edit(kind);
    focus_listview_on_caption(frm_main->list_view, text);
  }
  focus_listview_on_id(frm_main->list_view, id);
  check_view_item(kind);
}

} // namespace

int go_to_button_count() { return static_cast<int>(sizeof go_to_targets / sizeof go_to_targets[0]); }

void Tfrm_panels::make_go_to_buttons() {
  for (const auto& t : go_to_targets) {
    ui::control* field = ctl(t.field);
    if (!field || !field->parent()) continue;
    // A link field sits in its holder with its chooser: the go-to button
    // takes the holder's right end; a plain field has it at its right.
    ui::control* parent = field->parent();
    auto* b = make<ui::button>(go_to_button_name(t.field), parent);
    bool in_holder = parent->name().rfind("holder_", 0) == 0;
    if (in_holder) {
      // The edit gives up 19 pixels: the chooser moves left, the go-to button takes the end.
      field->width = parent->width - 40;
      if (ui::control* chooser = ctl("chooser_" + std::string(t.field))) chooser->left = parent->width - 38;
      b->left = parent->width - 19;
      b->top = 2;
    } else {
      b->left = field->left + field->width + 2;
      b->top = field->top + 2;
    }
    b->width = 17;
    b->height = 17;
    b->text = ">";
    b->tag = t.kind;
    b->hint = "Click to go to";
    b->show_hint = true;
    b->cursor = ui::cursor_kind::hand;
    b->on_click = [this](ui::control& s) { click_go_to_item(&s); };
  }
  for (const char* n : {"club_directors", "club_scouts", "club_coaches", "club_physios", "club_squad",
                        "club_competition_club_list"})
    if (ui::control* l = ctl(n)) {
      l->tag = std::string(n) == "club_competition_club_list" ? 4 : 5;
      l->on_double_click = [this](ui::control& s) { listbox_goto(&s); };
    }
  // The staff panel's button that opens the staff member's configuration.
  if (ui::control* staff = ctl("panel_staff")) {
    auto* b = make<ui::button>("staff_configure_staff_configuration", staff);
    b->text = "&Configure transfer/loan/injury";
    b->left = 280;
    b->top = 2;
    b->width = 200;
    b->height = 20;
    b->cursor = ui::cursor_kind::hand;
    b->on_click = [this](ui::control&) { staff_configure_staff_configurationClick(); };
  }
}

ui::control* Tfrm_panels::go_to_field_of(ui::control* button) const {
  if (!button) return nullptr;
  const std::string& n = button->name();
  if (n == "sb_staff_config_staff") return ctl("staff_config_staff");
  if (n == "sb_staff_config_club") return ctl("staff_config_club");
  if (n.rfind("sb_goto_", 0) != 0) return nullptr;
  return ctl(n.substr(8));
}

void Tfrm_panels::click_go_to_item(ui::control* sender) {
  if (!app().is_active(frm_main) || !sender) return;
  if (!apply_current_panel()) {
    app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
    return;
  }
  refresh_current_record(current_kind());
  ui::control* field = go_to_field_of(sender);
  if (!field) {
    app().show_message(sender->parent() ? "Error click_go_to_item: edit NULL" : "Error click_go_to_item: panel NULL");
    return;
  }
  database& db = the_database();
  std::string text = field->text;
  int32_t id = field->tag;
  const std::string& n = sender->name();
  if (n == "sb_staff_config_staff" || n == "sb_staff_config_club") {
    if (current_kind() != 17 || !current_record) return;
    auto* c = static_cast<qx3_staff_config*>(current_record);
    if (n == "sb_staff_config_staff") {
      qx3_staff* s = find_staff(db, bounded(c->first_name, 101), bounded(c->common_name, 101),
                                bounded(c->second_name, 101), bounded(c->club, 101), -1);
      if (!s) {
        app().show_message("Error: Could not find this staff in the staff database(!)");
        return;
      }
      char buf[102] = {};
      text = get_staff_name(db, s->id, buf, 101) ? bounded(buf, 101) : std::string();
      id = s->id;
    } else {
      qx3_club* club = find_club(db, bounded(c->club, 101));
      if (!club) {
        app().show_message("Error: Could not find club in the club database(!)");
        return;
      }
      text = caption_of_kind(4, club);
      id = club->id;
    }
  }
  if (text.empty()) return;
  if (editor_options.confirm_goto && !ask_yes_no("Go to " + text + " ?")) return;
  go_to_record(sender->tag, text, id);
}

void Tfrm_panels::listbox_goto(ui::control* sender) {
  auto* list = dynamic_cast<ui::list_box*>(sender);
  if (!list || list->item_index < 0 || list->item_index >= static_cast<int>(list->items.size())) return;
  const ui::list_box::item& item = list->items[static_cast<size_t>(list->item_index)];
  std::string text = item.text;
  auto id = static_cast<int32_t>(item.object);
  int kind = list->tag;
  if (editor_options.confirm_goto && !ask_yes_no("Go to " + text + " ?")) return;
  go_to_record(kind, text, id);
}

// ---- history grids' cursor -------------------------------------------------------------------

void Tfrm_panels::history_mouse_move(ui::string_grid* g, int col, int row) {
  if (!g) return;
  bool team = row >= 1 && row < g->row_count() &&
              (g->name() == "staff_history" ? col == 1 : col >= 1 && col < g->col_count());
  g->cursor = team ? ui::cursor_kind::hand : ui::cursor_kind::normal;
}

} // namespace qxed
