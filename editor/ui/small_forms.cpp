// The small dialogs: options, about, debug, find and the create-staff
// question, the contract dialog's form, and the program entry's forms.
#include "editor_ui.h"
#include "options.h"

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

std::string folder_with_separator(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

// ---- options ----------------------------------------------------------------------------------

Tfrm_options::Tfrm_options() : ui::form("frm_options") {
  caption = "Options";
  width = 260;
  height = 208;
  key_preview = true;
  auto box = [this](const char* name, const char* text, int y, const char* hint) {
    auto* c = place(make<ui::check_box>(name, this), 8, y, 244, 17);
    c->text = text;
    c->hint = hint;
    c->show_hint = true;
    c->cursor = ui::cursor_kind::hand;
    return c;
  };
  cb_confirm_delete = box("cb_confirm_delete", "Confirm delete", 16, "Show a confirmation dialog when deleting an item");
  cb_confirm_quit = box("cb_confirm_quit", "Confirm quit", 40, "Show a confirmation dialog when quitting");
  cb_confirm_goto = box("cb_confirm_goto", "Confirm go to", 63, "Ask before going to a linked item");
  cb_load_on_start = box("cb_load_on_start", "Load data on program start",
                         86, "Load data from default directory on program start");
  place(make<ui::label>("Label5", this), 8, 136, 244, 14)->text = "Default data directory";
  edit_default_directory = place(make<ui::edit>("edit_default_directory", this), 8, 152, 220, 21);
  edit_default_directory->hint = "Default data directory";
  edit_default_directory->show_hint = true;
  button_browse = place(make<ui::button>("button_browse", this), 230, 153, 23, 19);
  button_browse->text = "...";
  auto* bottom = place(make<ui::panel>("panel_bottom", this), 0, 185, 260, 23);
  button_ok = place(make<ui::button>("button_ok", bottom), 145, 1, 57, 21);
  button_ok->text = "&OK";
  button_ok->cursor = ui::cursor_kind::hand;
  button_cancel = place(make<ui::button>("button_cancel", bottom), 202, 1, 57, 21);
  button_cancel->text = "&Cancel";
  button_cancel->cursor = ui::cursor_kind::hand;
  on_show = [this](ui::form&) { FormShow(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
  button_ok->on_click = [this](ui::control&) { button_okClick(); };
  button_cancel->on_click = [this](ui::control&) { button_cancelClick(); };
  button_browse->on_click = [this](ui::control&) { button_browseClick(); };
}

void Tfrm_options::FormShow() {
  const editor_options_t& o = editor_options;
  cb_confirm_delete->set_checked(o.confirm_delete);
  cb_confirm_quit->set_checked(o.confirm_quit);
  cb_confirm_goto->set_checked(o.confirm_goto);
  cb_load_on_start->set_checked(o.auto_load);
  edit_default_directory->text = o.default_directory;
}

void Tfrm_options::button_okClick() {
  editor_options_t& o = editor_options;
  o.confirm_delete = cb_confirm_delete->checked();
  o.confirm_quit = cb_confirm_quit->checked();
  o.confirm_goto = cb_confirm_goto->checked();
  o.auto_load = cb_load_on_start->checked();
  o.default_directory = edit_default_directory->text;
  close();
}

void Tfrm_options::button_cancelClick() { close(); }

void Tfrm_options::FormKeyDown(int& key) {
  if (key == ui::vk_return) button_okClick();
  else if (key == ui::vk_escape) button_cancelClick();
}

void Tfrm_options::button_browseClick() {
  if (frm_main->open_dialog.execute()) edit_default_directory->text = folder_with_separator(frm_main->open_dialog.file_name);
}

// ---- about and debug --------------------------------------------------------------------------

std::string about_build_text() { return "Build " + editor_version_text() + "/" + __DATE__ + "/" + __TIME__; }

Tabout::Tabout() : ui::form("about") {
  caption = "About ZU3ZO";
  width = 328;
  height = 313;
  key_preview = true;
  name_label = place(make<ui::label>("name_label", this), 48, 16, 232, 20);
  name_label->text = "Quixmoor 00/01 Editor";
  build_label = place(make<ui::label>("build_label", this), 8, 44, 312, 16);
  build_label->text = "Build 050.1999019.0627";
  StaticText2 = place(make<ui::label>("StaticText2", this), 8, 66, 312, 16);
  StaticText2->text = "https://example.org/quixmoor-editor";
  StaticText2->cursor = ui::cursor_kind::hand;
  StaticText2->on_click = [this](ui::control&) { StaticText2Click(); };
  place(make<ui::label>("label_credits", this), 8, 100, 100, 16)->text = "Credits";
  credits = place(make<ui::panel>("credits_memo", this, ui::control_kind::memo), 75, 120, 177, 89);
  credits->text = "Database editor: the editor team\nData: our own world maker\nTesting: everyone";
  auto* bottom = place(make<ui::panel>("panel_bottom", this), 0, 290, 328, 23);
  button_ok = place(make<ui::button>("button_ok", bottom), 114, 1, 100, 21);
  button_ok->text = "&OK";
  button_ok->cursor = ui::cursor_kind::hand;
  button_ok->on_click = [this](ui::control&) { close(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
}

void Tabout::FormShow() { build_label->text = about_build_text(); }

void Tabout::FormKeyDown(int& key) {
  if (key == ui::vk_return || key == ui::vk_escape) close();
}

void Tabout::StaticText2Click() { app().backend().open_url(StaticText2->text); }

Tfrm_debug::Tfrm_debug() : ui::form("frm_debug") {
  caption = "ZU3ZO Debug";
  width = 307;
  height = 149;
  debug_memo = place(make<ui::panel>("debug_memo", this, ui::control_kind::memo), 0, 0, 307, 149);
}

// ---- find ---------------------------------------------------------------------------------------

Tfrm_find::Tfrm_find() : ui::form("frm_find") {
  caption = "Find";
  width = client_width = 280;
  height = client_height = 71;
  key_preview = true;
  place(make<ui::label>("label_search_text", this), 8, 11, 80, 13)->text = "Text to find:";
  search_text = place(make<ui::edit>("search_text", this), 90, 8, 183, 21);
  cb_anywhere_in_word = place(make<ui::check_box>("cb_anywhere_in_word", this), 90, 32, 150, 17);
  cb_anywhere_in_word->text = "&Anywhere in word";
  cb_anywhere_in_word->cursor = ui::cursor_kind::hand;
  auto* bottom = place(make<ui::panel>("panel_bottom", this), 160, 48, 117, 23);
  button_ok = place(make<ui::button>("button_ok", bottom), 1, 1, 57, 21);
  button_ok->text = "&OK";
  button_ok->cursor = ui::cursor_kind::hand;
  button_cancel = place(make<ui::button>("button_cancel", bottom), 58, 1, 57, 21);
  button_cancel->text = "&Cancel";
  button_cancel->cursor = ui::cursor_kind::hand;
  button_ok->on_click = [this](ui::control&) { button_okClick(); };
  button_cancel->on_click = [this](ui::control&) { button_cancelClick(); };
  on_show = [this](ui::form&) { FormShow(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
}

void Tfrm_find::FormShow() {
  // Centred on the main window; a close by the window's close box is no OK.
  if (frm_main) {
    left = frm_main->left + (frm_main->width - width) / 2;
    top = frm_main->top + (frm_main->height - height) / 2;
  }
  ok_pressed = false;
  search_text->sel_start = 0;
  search_text->sel_length = static_cast<int>(search_text->text.size());
}

void Tfrm_find::button_okClick() {
  ok_pressed = !search_text->text.empty();
  close();
}

void Tfrm_find::button_cancelClick() {
  ok_pressed = false;
  close();
}

void Tfrm_find::FormKeyDown(int& key) {
  if (key == ui::vk_return) {
    key = 0;
    button_okClick();
  } else if (key == ui::vk_escape) {
    key = 0;
    button_cancelClick();
  }
}

} // namespace qxed
