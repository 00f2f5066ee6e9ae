// The type-ahead lookup box: opened over a list by a typed character, it
// selects the first row whose folded caption begins with the typed text.
#include <cstring>

#include "editor_ui.h"

namespace qxed {

namespace {
// Folded into a zero-filled 512-byte buffer: at most 511 characters count.
std::string folded(const std::string& t) {
  char buf[512] = {};
  fold_text_copy(buf, t.c_str(), 511);
  return buf;
}

const int32_t* initials_of(ui::list_view* list) {
  gui_listview_container* ids = ids_of_list(list);
  return ids ? ids->initial_index : initial_index;
}
} // namespace

Tfrm_lookup::Tfrm_lookup() : ui::form("frm_lookup") {
  caption = "Looking up";
  width = 205;
  height = 20;
  key_preview = true;
  Edit1 = make<ui::edit>("Edit1", this);
  Edit1->width = 205;
  Edit1->height = 21;
  Edit1->on_change = [this](ui::control&) { Edit1Change(); };
  on_key_down = [this](ui::control&, int& key, int) { FormKeyDown(key); };
  on_deactivate = [this](ui::form&) { FormDeactivate(); };
}

void open_lookup_box(Tfrm_lookup* box, ui::list_view* list, char first) {
  if (!box || !list) return;
  box->target_list = list;
  int x = 0, y = list->height;
  list->client_to_screen(x, y);
  box->left = x - 2;
  box->top = y - 2;
  box->width = list->width - 2;
  box->Edit1->width = box->width;
  select_row(list, list->item_count() > 0 ? 0 : -1);
  box->last_text.clear();
  box->Edit1->text.clear();
  box->Edit1->set_text(std::string(1, first));
  box->Edit1->sel_length = 0;
  box->Edit1->sel_start = static_cast<int>(box->Edit1->text.size());
  box->show();
  ui::app().set_focus(box->Edit1);
}

void Tfrm_lookup::Edit1Change() {
  ui::list_view* list = target_list;
  if (!list) return;
  const std::string t = Edit1->text;
  if (list->item_count() == 0) return;
  if (t.empty()) {
    select_row(list, 0);
    last_text.clear();
    return;
  }
  if (t == last_text) return;
  std::string f = folded(t);
  if (t.size() == 1 && !f.empty() && f[0] >= 'a' && f[0] <= 'z') {
    int row = initials_of(list)[f[0] - 'a'];
    if (row != -1) {
      select_row(list, row);
      last_text = t;
      return;
    }
  }
  bool forwards = true;
  if (t.size() < last_text.size()) {
    if (last_text.compare(0, t.size(), t) == 0) forwards = false;
    else select_row(list, 0);
  }
  ui::app().screen_cursor = ui::cursor_kind::hourglass;
  int found = -1;
  int start = std::max(list->selected(), 0);
  if (forwards) {
    for (int i = start; i < list->item_count(); ++i) {
      std::string c = folded(list->item(i).caption);
      if (c.compare(0, f.size(), f) == 0 && c.size() >= f.size()) {
        found = i;
        break;
      }
      size_t n = f.size(), m = c.size();
      // The sorted list has passed the text.
      if (n >= 2 && n < m && static_cast<signed char>(c[n - 2]) > static_cast<signed char>(f[n - 2])) break;
    }
  } else {
    for (int i = start; i >= 0; --i) {
      std::string c = folded(list->item(i).caption);
      if (c.size() >= f.size() && c.compare(0, f.size(), f) == 0) found = i;
      else break;
    }
  }
  if (found >= 0) {
    select_row(list, found);
    last_text = t;
  }
  ui::app().screen_cursor = ui::cursor_kind::normal;
}

void Tfrm_lookup::FormKeyDown(int& key) {
  if (key == ui::vk_return || key == ui::vk_escape) {
    hide();
    key = 0;
    if (target_list) ui::app().set_focus(target_list);
  }
}

void Tfrm_lookup::FormDeactivate() { hide(); }

} // namespace qxed
