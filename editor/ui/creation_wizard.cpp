// The creation wizard (frm_create), which makes one new record of the kind
// the user picks and shows it in its panel, and the create-staff question
// (frm_create_staff) of the record list's Insert key.
#include <cstring>

#include "editor_ui.h"
#include "panel_fillers.h"

namespace qxed {

namespace {

using ui::app;

template <class T> T* place(T* c, int x, int y, int w, int h) {
  c->left = x;
  c->top = y;
  c->width = w;
  c->height = h;
  return c;
}

void copy_text(char* field, size_t width, const char* text) {
  std::memset(field, 0, width);
  if (text) std::strncpy(field, text, width - 1);
}

void check_view_item(int kind) {
  if (!frm_main || !frm_main->menu_view) return;
  for (auto& item : frm_main->menu_view->items) item->checked = item->tag == kind;
}

// Shows a new record: the kind is switched to (or its list filled again
// when it was shown already), the record's row selected and its panel filled.
void show_new_record(void* record, int kind) {
  if (!set_new_edit(kind)) show_edit_kind(kind);
  focus_listview_on_object(frm_main->list_view, record);
  fill_panel_of_kind(kind, record);
  check_view_item(kind);
}

// The panel on screen is written back before anything is made, so that its
// edits are kept; false (the error shown) when it cannot be.
bool apply_before_creating() {
  if (apply_shown_record()) return true;
  app().message_dlg(get_gui_last_error(), ui::dlg_type::error, ui::btn_ok);
  return false;
}

} // namespace

// ---- the create-staff question ---------------------------------------------------------------

Tfrm_create_staff::Tfrm_create_staff() : ui::form("frm_create_staff") {
  caption = "Create staff";
  width = client_width = 213;
  height = client_height = 87;
  key_preview = true;
  cb_non_player_data = place(make<ui::check_box>("cb_non_player_data", this), 8, 8, 197, 17);
  cb_non_player_data->text = "Generate non-player data";
  cb_non_player_data->set_checked(true);
  cb_player_data = place(make<ui::check_box>("cb_player_data", this), 8, 32, 197, 17);
  cb_player_data->text = "Generate player data";
  cb_player_data->set_checked(true);
  auto* panel = place(make<ui::panel>("panel_ok", this), 153, 59, 56, 25);
  button_clear_director = place(make<ui::button>("button_clear_director", panel), 1, 1, 54, 23);
  button_clear_director->text = "&OK";
  button_clear_director->cursor = ui::cursor_kind::hand;
  button_clear_director->on_click = [this](ui::control&) { button_clear_directorClick(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
  // In the middle of the main window.
  on_show = [this](ui::form&) {
    if (!frm_main) return;
    left = frm_main->left + (frm_main->width - width) / 2;
    top = frm_main->top + (frm_main->height - height) / 2;
  };
}

void Tfrm_create_staff::FormKeyDown(int& key) {
  if (key != ui::vk_return) return;
  key = 0;
  button_clear_directorClick();
}

void Tfrm_create_staff::button_clear_directorClick() { close(); }

// ---- the wizard --------------------------------------------------------------------------------

Tfrm_create::Tfrm_create() : ui::form("frm_create") {
  caption = "Create";
  width = client_width = 296;
  height = client_height = 400;
  key_preview = true;
  pagecontrol = place(make<ui::page_control>("pagecontrol", this), 0, 0, 289, 377);
  auto sheet = [this](const char* name, const char* text) {
    auto* t = place(make<ui::tab_sheet>(name, pagecontrol), 0, 14, 289, 363);
    t->text = text;
    return t;
  };
  tabsheet_start = sheet("tabsheet_start", "Start");
  tabsheet_staff = sheet("tabsheet_staff", "Staff");
  tabsheet_name = sheet("tabsheet_name", "Name");
  auto bold = [this](ui::control* parent, const char* name, const char* text, int x, int y) {
    auto* l = place(make<ui::label>(name, parent), x, y, 150, 16);
    l->text = text;
    return l;
  };
  bold(tabsheet_start, "label_create", "Create", 81, 32);
  struct start_button {
    ui::check_box** member;
    const char* name;
    const char* caption;
    int y;
    int tag;
  };
  const start_button starts[] = {
      {&rb_staff, "rb_staff", "&1. Staff...", 64, 12},
      {&rb_club, "rb_club", "&2. Club", 88, 0},
      {&rb_nation, "rb_nation", "&3. Nation", 112, 2},
      {&rb_stadium, "rb_stadium", "&4. Stadium", 136, 4},
      {&rb_city, "rb_city", "&5. City", 160, 5},
      {&rb_continent, "rb_continent", "&6. Continent", 184, 6},
      {&rb_name, "rb_name", "&7. Name...", 208, 11},
      {&rb_official, "rb_official", "&8. Official", 232, 3},
      {&RadioButton1, "RadioButton1", "&9. Weather configuration", 256, 7},
      {&RadioButton2, "RadioButton2", "&0. Staff configuration", 280, 8}};
  for (const auto& s : starts) {
    bool wide = s.tag == 7 || s.tag == 8;
    auto* rb = place(make<ui::check_box>(s.name, tabsheet_start, ui::control_kind::radio_button), 80, s.y,
                     wide ? 190 : 113, 17);
    rb->text = s.caption;
    rb->tag = s.tag;
    rb->cursor = ui::cursor_kind::hand;
    rb->on_click = [this](ui::control& c) {
      auto& b = static_cast<ui::check_box&>(c);
      if (b.checked()) rb_startClick(&b);
    };
    *s.member = rb;
  }

  bold(tabsheet_staff, "label_create_staff", "Create staff", 65, 96);
  cb_non_player = place(make<ui::check_box>("cb_non_player", tabsheet_staff), 64, 136, 97, 17);
  cb_non_player->text = "&Non-player";
  auto* note = place(make<ui::label>("label_non_player", tabsheet_staff), 83, 156, 150, 29);
  note->text = "Manager, assistant manager, coach, scout, director..";
  cb_player = place(make<ui::check_box>("cb_player", tabsheet_staff), 64, 200, 97, 17);
  cb_player->text = "&Player";
  for (ui::check_box* b : {cb_non_player, cb_player}) {
    b->cursor = ui::cursor_kind::hand;
    b->on_click = [this](ui::control&) { cb_Click(); };
  }

  bold(tabsheet_name, "label_name_page", "Name", 81, 96);
  struct name_button {
    ui::check_box** member;
    const char* name;
    const char* caption;
    int y;
  };
  const name_button names[] = {{&rb_first_name, "rb_first_name", "&First name", 136},
                               {&rb_second_name, "rb_second_name", "&Second name", 160},
                               {&rb_common_name, "rb_common_name", "&Common name", 184}};
  for (const auto& n : names) {
    auto* rb = place(make<ui::check_box>(n.name, tabsheet_name, ui::control_kind::radio_button), 80, n.y, 113, 17);
    rb->text = n.caption;
    rb->cursor = ui::cursor_kind::hand;
    *n.member = rb;
  }
  rb_first_name->set_checked(true);

  auto* bottom = place(make<ui::panel>("panel_bottom", this), 0, 377, 296, 23);
  auto button = [this, bottom](const char* name, const char* text, int x) {
    auto* b = place(make<ui::button>(name, bottom), x, 1, 75, 21);
    b->text = text;
    b->cursor = ui::cursor_kind::hand;
    return b;
  };
  back_button = button("back_button", "<< Back", 70);
  back_button->enabled = false;
  next_button = button("next_button", "Next >>", 145);
  cancel_button = button("cancel_button", "Cancel", 220);
  back_button->on_click = [this](ui::control&) { back_buttonClick(); };
  next_button->on_click = [this](ui::control&) { next_buttonClick(); };
  cancel_button->on_click = [this](ui::control&) { cancel_buttonClick(); };
  rb_staff->set_checked(true);
  on_show = [this](ui::form&) { FormShow(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
  on_close = [this](ui::form&) { FormClose(); };
}

void Tfrm_create::show_only(ui::tab_sheet* sheet) {
  auto pages = pagecontrol->pages();
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i]->tab_visible = pages[i] == sheet;
    pages[i]->visible = pages[i] == sheet;
    if (pages[i] == sheet) pagecontrol->active_page = static_cast<int>(i);
  }
  pagecontrolChange();
}

void Tfrm_create::FormShow() {
  // In the middle of the desktop.
  left = (app().screen_width - width) / 2;
  top = (app().screen_height - height) / 2;
  back_button->enabled = false;
  // No tab strip: the page control starts above the form's top.
  pagecontrol->top = -14;
  create_step = 1;
  rb_staff->set_checked(true);
  create_choice = rb_staff;
  rb_startClick(rb_staff);
  show_only(tabsheet_start);
}

void Tfrm_create::rb_startClick(ui::check_box* sender) {
  if (!sender) return;
  create_choice = sender;
  next_button->text = sender->tag < 10 ? "Create >>" : "Next >>";
  next_button->enabled = true;
}

void Tfrm_create::FormKeyDown(int& key) {
  if (key == ui::vk_back) {
    key = 0;
    if (back_button->enabled) back_buttonClick();
  } else if (key == ui::vk_return) {
    key = 0;
    if (next_button->enabled) next_buttonClick();
  } else if (key == ui::vk_escape) {
    key = 0;
    close();
  }
}

void Tfrm_create::cancel_buttonClick() { close(); }

void Tfrm_create::back_buttonClick() {
  if (create_step > 1) --create_step;
  show_only(tabsheet_start);
}

void Tfrm_create::pagecontrolChange() {
  auto pages = pagecontrol->pages();
  ui::tab_sheet* shown = pagecontrol->active_page >= 0 && pagecontrol->active_page < static_cast<int>(pages.size())
                             ? pages[static_cast<size_t>(pagecontrol->active_page)]
                             : nullptr;
  if (create_step == 1) {
    next_button->text = create_choice && create_choice->tag < 10 ? "Create >>" : "Next >>";
    next_button->enabled = true;
    back_button->enabled = false;
  } else if (shown == tabsheet_name) {
    next_button->enabled = true;
    next_button->text = "Create >>";
  } else if (shown == tabsheet_staff) {
    back_button->enabled = true;
    next_button->enabled = cb_non_player->checked() || cb_player->checked();
  }
}

void Tfrm_create::cb_Click() { next_button->enabled = cb_non_player->checked() || cb_player->checked(); }

void Tfrm_create::FormClose() { create_step = 1; }

void Tfrm_create::next_buttonClick() {
  if (!create_choice) return;
  database& db = the_database();
  int tag = create_choice->tag;
  // The start page's kinds made at once: creator, kind, failure text.
  struct direct {
    int tag;
    void* (*create)(database&);
    int kind;
    const char* failure;
  };
  static const direct directs[] = {
      {0, [](database& d) -> void* { return create_club(d); }, 4, "Error: create_club returned NULL."},
      {2, [](database& d) -> void* { return create_nation(d); }, 1, "Error: create_nation returned NULL."},
      {4, [](database& d) -> void* { return create_stadium(d); }, 3, "Error: create_stadium returned NULL."},
      {5, [](database& d) -> void* { return create_city(d); }, 2, "Error: create_city returned NULL."},
      {6, [](database& d) -> void* { return create_continent(d); }, 0, "Error: create_continent returned NULL."},
      {3, [](database& d) -> void* { return create_official(d); }, 12, "Error: create_official returned NULL."},
      {7, [](database& d) -> void* { return create_weather(d); }, 16, "Error: create_weather returned NULL."}};
  if (tag == 8) {
    set_chooser_caption(frm_listbox, "Create config for staff");
    fill_chooser(frm_listbox, db.staff, "");
    if (!run_chooser(frm_listbox, nullptr)) return;
    auto* s = static_cast<qx3_staff*>(chosen_record_of(frm_listbox));
    if (!s || !apply_before_creating()) return;
    qx3_staff_config* c = create_staff_config(db);
    if (!c) {
      app().show_message("Error: create_staff_config failed.");
    } else {
      if (!set_new_edit(17)) show_edit_kind(17);
      if (s->first_name >= 0) copy_text(c->first_name, sizeof c->first_name, first_name_of(db, s->first_name));
      if (s->second_name >= 0) copy_text(c->second_name, sizeof c->second_name, second_name_of(db, s->second_name));
      if (s->common_name >= 0) copy_text(c->common_name, sizeof c->common_name, common_name_of(db, s->common_name));
      if (s->club_contracted >= 0) copy_text(c->club, sizeof c->club, club_name_of(db, s->club_contracted));
      copy_text(c->type, sizeof c->type, "INJURY");
      copy_text(c->injury_type, sizeof c->injury_type, "COLD");
      focus_listview_on_object(frm_main->list_view, c);
      fill_staff_config_panel(c);
      check_view_item(17);
    }
    close();
  } else if (tag < 10) {
    for (const auto& d : directs) {
      if (d.tag != tag) continue;
      if (!apply_before_creating()) return;
      void* r = d.create(db);
      if (r) show_new_record(r, d.kind);
      else app().show_message(d.failure);
      close();
      break;
    }
  } else if (create_step == 1) {
    create_step = 2;
    next_button->text = "Create >>";
    back_button->enabled = true;
    show_only(tag == 11 ? tabsheet_name : tabsheet_staff);
    return;
  } else if (tag == 11) {
    if (!apply_before_creating()) return;
    qx3_name* n = nullptr;
    int kind = 7;
    const char* failure = "Error: create_first_name returned NULL.";
    if (rb_second_name->checked()) {
      kind = 8;
      failure = "Error: create_second_name returned NULL.";
      n = create_second_name(db);
    } else if (rb_common_name->checked()) {
      kind = 9;
      failure = "Error: create_common_name returned NULL.";
      n = create_common_name(db);
    } else {
      n = create_first_name(db);
    }
    if (n) {
      copy_text(n->name, sizeof n->name, "newname");
      show_new_record(n, kind);
    } else {
      app().show_message(failure);
    }
    close();
  } else if (tag == 12) {
    if (!apply_before_creating()) return;
    qx3_staff* s = create_staff(db);
    if (!s) {
      app().show_message("Error: create_staff returned NULL.");
    } else {
      if (cb_non_player->checked()) {
        if (qx3_staff_non_player* np = create_staff_non_player(db)) s->non_player_id = np->id;
        s->classification = class_non_player;
      }
      if (cb_player->checked()) {
        if (qx3_staff_player* p = create_staff_player(db)) s->player_id = p->id;
        s->classification = cb_non_player->checked() ? class_both : class_player;
      }
      // The panel on screen goes back to its home (its edits were kept
      // above), so that the switch to the staff kind always takes place.
      restore_current_panel();
      show_new_record(s, 5);
    }
    close();
  }
  pagecontrolChange();
}

} // namespace qxed
