// The filter and advanced-search dialog. Each use makes a second panels
// form, prepares the current kind's panel in it for entering criteria (locked
// fields opened, drop-down lists made editable, the name look-ups and the
// job and classification handlers taken off), moves that panel into the
// dialog and, on OK, filters or searches the record list with it. The main
// window's editing panel is never touched.
#include <memory>

#include "editor_ui.h"
#include "filter_lists.h"

namespace qxed {

Tfrm_filter::Tfrm_filter() : ui::form("frm_filter") {
  caption = "Filter";
  client_width = 490;
  client_height = 507;
  // The outer size never goes below this.
  width = 498;
  height = 519;
  key_preview = true;
  panel_filter = make<ui::panel>("panel_filter", this);
  panel_filter->width = 490;
  panel_filter->height = 507 - 26;
  panel_bottom = make<ui::panel>("panel_bottom", this);
  panel_bottom->top = 507 - 26;
  panel_bottom->width = 490;
  panel_bottom->height = 26;
  auto* compare = make<ui::label>("label_compare_using", panel_bottom);
  compare->text = "Compare using:";
  compare->left = 6;
  compare->top = 6;
  compare->width = 100;
  compare->height = 16;
  cb_comparison_operator = make<ui::combo_box>("cb_comparison_operator", panel_bottom);
  cb_comparison_operator->items = {"==", ">=", "<="};
  cb_comparison_operator->left = 108;
  cb_comparison_operator->top = 2;
  cb_comparison_operator->width = 48;
  cb_comparison_operator->height = 21;
  auto* attributes = make<ui::label>("label_numeric_and_date", panel_bottom);
  attributes->text = "(Numeric and date attributes)";
  attributes->left = 162;
  attributes->top = 6;
  attributes->width = 200;
  attributes->height = 16;
  panel_buttons = make<ui::panel>("panel_buttons", panel_bottom);
  panel_buttons->left = 490 - 122;
  panel_buttons->top = 1;
  panel_buttons->width = 121;
  panel_buttons->height = 24;
  button_ok = make<ui::button>("button_ok", panel_buttons);
  button_ok->text = "&OK";
  button_ok->left = 1;
  button_ok->top = 1;
  button_ok->width = 59;
  button_ok->height = 22;
  button_ok->cursor = ui::cursor_kind::hand;
  button_cancel = make<ui::button>("button_cancel", panel_buttons);
  button_cancel->text = "&Cancel";
  button_cancel->left = 61;
  button_cancel->top = 1;
  button_cancel->width = 59;
  button_cancel->height = 22;
  button_cancel->cursor = ui::cursor_kind::hand;
  button_ok->on_click = [this](ui::control&) { button_okClick(); };
  button_cancel->on_click = [this](ui::control&) { button_cancelClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
}

void Tfrm_filter::FormShow() {
  ok_pressed = false;
  // Centred on the main window.
  if (frm_main) {
    left = frm_main->left + (frm_main->width - width) / 2;
    top = frm_main->top + (frm_main->height - height) / 2;
  }
  ui::app().set_focus(panel_filter);
}

void Tfrm_filter::button_okClick() {
  ok_pressed = true;
  close();
}

void Tfrm_filter::button_cancelClick() {
  ok_pressed = false;
  close();
}

void Tfrm_filter::FormKeyDown(int& key) {
  if (key == ui::vk_return) {
    key = 0;
    button_okClick();
  } else if (key == ui::vk_escape) {
    // An open drop-down list takes the key and closes.
    ui::control* f = ui::app().focused();
    if (f && std::string(f->class_name()) == "TComboBox" && static_cast<ui::combo_box*>(f)->dropped_down) return;
    key = 0;
    button_cancelClick();
  }
}

namespace {

ui::tab_sheet* page_of(Tfrm_panels* f, const char* pc_name, const char* caption) {
  auto* pc = f->ctl_as<ui::page_control>(pc_name);
  if (!pc) return nullptr;
  for (ui::tab_sheet* t : pc->pages())
    if (t->text == caption) return t;
  return nullptr;
}

void hide_tab(Tfrm_panels* f, const char* pc_name, const char* caption) {
  if (ui::tab_sheet* t = page_of(f, pc_name, caption)) t->tab_visible = false;
}

void first_page(Tfrm_panels* f, const char* pc_name) {
  if (auto* pc = f->ctl_as<ui::page_control>(pc_name)) pc->set_active_page(0);
}

void hide(Tfrm_panels* f, const char* name) {
  if (ui::control* c = f->ctl(name)) c->visible = false;
}

// Opens a field the editing panel locks; a link field's chooser button too.
void enable(Tfrm_panels* f, const char* name) {
  ui::control* c = f->ctl(name);
  if (!c) return;
  c->enabled = true;
  if (ui::control* button = chooser_button_of_edit(c)) {
    button->enabled = true;
    if (button->parent()) button->parent()->enabled = true;
  }
}

// A pick-only list made editable (it may be left empty or typed into), with
// the items of the main window's same list.
void make_editable(Tfrm_panels* f, const char* name) {
  auto* c = f->ctl_as<ui::combo_box>(name);
  if (!c) return;
  c->editable = true;
  if (auto* main = frm_panels ? frm_panels->ctl_as<ui::combo_box>(name) : nullptr) c->items = main->items;
  c->item_index = -1;
  c->text.clear();
}

void copy_items(Tfrm_panels* f, const char* name) {
  auto* c = f->ctl_as<ui::combo_box>(name);
  auto* main = frm_panels ? frm_panels->ctl_as<ui::combo_box>(name) : nullptr;
  if (c && main) c->items = main->items;
}

// The kind's panel of the temporary form, prepared for criteria.
ui::panel* prepare_filter_panel(Tfrm_panels* f, int kind) {
  const char* panel_name = edit_kind_of(kind).panel;
  switch (kind) {
    case 1:
      for (const char* n : {"nation_region", "nation_actual_region", "nation_group_membership",
                            "nation_state_of_development", "nation_first_language", "nation_second_language",
                            "nation_third_language"})
        make_editable(f, n);
      hide(f, "nation_label_required");
      enable(f, "nation_number_clubs");
      enable(f, "nation_number_staff");
      first_page(f, "pc_nation");
      break;
    case 4:
      hide(f, "club_label_required");
      hide_tab(f, "pc_club", "&5. Board");
      hide_tab(f, "pc_club", "&6. Staff");
      hide_tab(f, "pc_club", "&7. Squad");
      make_editable(f, "club_professional_status");
      make_editable(f, "club_home_match_day");
      first_page(f, "pc_club");
      break;
    case 5:
      hide_tab(f, "pc_staff", "&9. Hist");
      for (const char* n : {"staff_np_preferred_formation", "staff_nation_job_for", "staff_club_job_for",
                            "staff_playing_squad", "staff_classification"})
        make_editable(f, n);
      enable(f, "staff_classification");
      for (const char* n : {"staff_nation_job_for", "staff_club_job_for", "staff_classification", "staff_playing_squad"})
        if (ui::control* c = f->ctl(n)) c->on_change = nullptr;
      first_page(f, "pc_staff");
      hide(f, "staff_configure_staff_configuration");
      break;
    case 7: case 8: case 9: {
      static const char* const titles[3] = {"First name", "Second name", "Common name"};
      if (ui::control* l = f->ctl("label_name")) l->text = titles[kind - 7];
      enable(f, "name_count");
      break;
    }
    case 10: case 15:
      if (ui::control* l = f->ctl("club_competition_label"))
        l->text = kind == 10 ? "Club competition" : "International competition";
      hide(f, "label_club_competition_required");
      for (const char* n : {"club_competition_name", "club_competition_short_name", "club_competition_three_letter_name",
                            "club_competition_continent", "club_competition_nation", "club_competition_scope",
                            "club_competition_selected", "club_competition_reputation"})
        enable(f, n);
      hide_tab(f, "pc_club_competition", "&3. Clubs");
      hide_tab(f, "pc_club_competition", "&2. History");
      first_page(f, "pc_club_competition");
      break;
    case 11:
      hide(f, "label_staff_competition_required");
      for (const char* n : {"staff_competition_name", "staff_competition_short_name", "staff_competition_continent",
                            "staff_competition_nation", "staff_competition_reputation"})
        enable(f, n);
      hide_tab(f, "pc_staff_competition", "&2. History");
      first_page(f, "pc_staff_competition");
      break;
    case 12:
      first_page(f, "pc_official");
      break;
    case 17:
      hide(f, "pc_staff_config");
      for (const char* n : {"staff_config_staff", "staff_config_club"})
        if (auto* e = f->ctl_as<ui::edit>(n)) {
          e->read_only = false;
          e->colour = ui::cl_window;
        }
      copy_items(f, "staff_config_type");
      break;
  }
  return f->ctl_as<ui::panel>(panel_name);
}

} // namespace

void run_filter_dialog(bool filter_mode) {
  if (!current_panel || !frm_filter) return;
  const int kind = current_panel->tag;
  // The index entries and the nation clubs have no filter.
  if (kind == 6 || kind == 14 || criteria_block_size(kind) == 0) return;
  auto& app = ui::app();
  app.screen_cursor = ui::cursor_kind::hourglass;
  // The criteria controls belong to a form of their own, made for this use.
  std::unique_ptr<Tfrm_panels> criteria_form = std::make_unique<Tfrm_panels>();
  ui::panel* panel = prepare_filter_panel(criteria_form.get(), kind);
  if (panel) panel->set_parent(frm_filter->panel_filter);
  app.screen_cursor = ui::cursor_kind::normal;
  // A name typed into the dialog is looked up nowhere.
  for (const char* n : {"staff_first_name", "staff_second_name", "staff_common_name", "official_first_name",
                        "official_second_name"})
    if (ui::control* c = criteria_form->ctl(n)) c->on_exit = nullptr;
  frm_filter->caption = filter_mode ? "Filter" : "Advanced search";
  frm_filter->cb_comparison_operator->select_quietly(filter_mode ? 1 : 0);
  frm_filter->show_modal();
  if (frm_filter->ok_pressed) {
    const std::string& chosen = frm_filter->cb_comparison_operator->text;
    char op[3] = {chosen.size() > 0 ? chosen[0] : '\0', chosen.size() > 1 ? chosen[1] : '\0', '\0'};
    app.screen_cursor = ui::cursor_kind::hourglass;
    run_filter_of_kind(kind, filter_mode, criteria_form.get(), op);
  }
  app.screen_cursor = ui::cursor_kind::normal;
  // The moved panel goes with its form.
  criteria_form.reset();
}

} // namespace qxed
