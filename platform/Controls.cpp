#include "Controls.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace qxp::ui {

char upper_char(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    }
    return c;
}

colour_t colour_to_rgb(colour_t c) {
    if ((c & 0xFF000000u) != 0x80000000u) return c & 0x00FFFFFFu;
    switch (c) {
    case cl_window: return 0xFFFFFF;
    case cl_window_text: return 0x000000;
    case cl_highlight: return 0x6A240A;  // $00BBGGRR of a dark blue
    case cl_highlight_text: return 0xFFFFFF;
    case cl_inactive_caption_text: return 0x4E3F37;
    case cl_btn_face: return 0xC8D0D4;
    default: return 0x808080;
    }
}

// ---- control ------------------------------------------------------------------

control::control(control_kind kind, std::string name, control* parent) : kind_(kind), name_(std::move(name)) {
    set_parent(parent);
}

control::~control() {
    app().forget(this);
    for (control* c : children_) c->parent_ = nullptr;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
}

const char* control::class_name() const {
    switch (kind_) {
    case control_kind::form: return "TForm";
    case control_kind::panel: return "TPanel";
    case control_kind::label: return "TLabel";
    case control_kind::edit: return "TEdit";
    case control_kind::mask_edit: return "TMaskEdit";
    case control_kind::check_box: return "TCheckBox";
    case control_kind::radio_button: return "TRadioButton";
    case control_kind::combo_box: return "TComboBox";
    case control_kind::list_box: return "TListBox";
    case control_kind::list_view: return "TListView";
    case control_kind::page_control: return "TPageControl";
    case control_kind::tab_sheet: return "TTabSheet";
    case control_kind::string_grid: return "TStringGrid";
    case control_kind::button: return "TSpeedButton";
    case control_kind::status_bar: return "TStatusBar";
    case control_kind::progress_bar: return "TProgressBar";
    case control_kind::memo: return "TMemo";
    case control_kind::group_box: return "TGroupBox";
    }
    return "TControl";
}

void control::set_parent(control* p) {
    if (p == parent_) return;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
}

form* control::parent_form() {
    for (control* c = this; c; c = c->parent_)
        if (c->kind_ == control_kind::form) return static_cast<form*>(c);
    return nullptr;
}

control* control::control_at(int x, int y, bool allow_disabled, bool allow_windowed) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        control* c = *it;
        if (!c->visible) continue;
        if (!c->enabled && !allow_disabled) continue;
        bool windowed = c->kind_ == control_kind::panel || c->kind_ == control_kind::group_box ||
                        c->kind_ == control_kind::page_control || c->kind_ == control_kind::tab_sheet;
        if (windowed && !allow_windowed) continue;
        if (x >= c->left && x < c->left + c->width && y >= c->top && y < c->top + c->height) return c;
    }
    return nullptr;
}

control* control::find(const std::string& n) {
    if (name_ == n) return this;
    for (control* c : children_)
        if (control* f = c->find(n)) return f;
    return nullptr;
}

void control::client_to_screen(int& x, int& y) const {
    for (const control* c = this; c; c = c->parent_) {
        x += c->left;
        y += c->top;
    }
}

void control::set_text(const std::string& t) {
    text = t;
    if (on_change) on_change(*this);
}

// ---- particular controls ---------------------------------------------------------

void edit::delete_selection_or_next() {
    if (read_only) return;
    std::string t = text;
    size_t start = std::min<size_t>(static_cast<size_t>(std::max(sel_start, 0)), t.size());
    if (sel_length > 0) {
        t.erase(start, static_cast<size_t>(sel_length));
    } else if (start < t.size()) {
        t.erase(start, 1);
    }
    sel_start = static_cast<int>(start);
    sel_length = 0;
    set_text(t);
}

void edit::user_type(const std::string& t) {
    std::string v = t;
    if (max_length > 0 && v.size() > static_cast<size_t>(max_length)) v.resize(static_cast<size_t>(max_length));
    if (upper_case)
        for (char& c : v) c = upper_char(c);
    set_text(v);
    sel_start = static_cast<int>(v.size());
    sel_length = 0;
}

void check_box::set_checked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    // A radio button that is set clears the others of its parent.
    if (c && kind() == control_kind::radio_button && parent())
        for (control* sibling : parent()->children())
            if (sibling != this && sibling->kind() == control_kind::radio_button)
                static_cast<check_box*>(sibling)->set_checked(false);
    if (on_click) on_click(*this);
}

void combo_box::set_item_index(int i) {
    item_index = i >= 0 && i < static_cast<int>(items.size()) ? i : -1;
    text = item_index >= 0 ? items[static_cast<size_t>(item_index)] : std::string();
    if (on_change) on_change(*this);
}

int list_box::add(const std::string& t, int64_t object) {
    size_t at = items.size();
    if (sorted) {
        at = 0;
        while (at < items.size() && items[at].text <= t) ++at;
    }
    items.insert(items.begin() + static_cast<long>(at), item{t, object});
    return static_cast<int>(at);
}

int list_box::index_of_object(int64_t object) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].object == object) return static_cast<int>(i);
    return -1;
}

void list_box::remove_at(int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return;
    items.erase(items.begin() + i);
    if (item_index >= static_cast<int>(items.size())) item_index = static_cast<int>(items.size()) - 1;
}

void list_view::set_item_count(int n) {
    count_ = std::max(n, 0);
    if (selected_ >= count_) selected_ = -1;
    if (focused_ >= count_) focused_ = -1;
    if (top_ >= count_) top_ = 0;
    ++revision;
}

void list_view::select(int row) {
    int r = row >= 0 && row < count_ ? row : -1;
    int old = selected_;
    selected_ = r;
    ++revision;
    if (on_select_item) {
        if (old >= 0 && old != r) on_select_item(*this, old, false);
        if (r >= 0) on_select_item(*this, r, true);
    }
}

int list_view::visible_rows() const { return std::max(1, (height - 4) / row_height); }

int list_view::row_at(int y) const {
    if (y < 0) return -1;
    int r = top_ + y / row_height;
    return r < count_ ? r : -1;
}

void list_view::make_visible(int row) {
    if (row < 0 || row >= count_) return;
    int rows = visible_rows();
    if (row < top_) top_ = row;
    else if (row >= top_ + rows) top_ = row - rows + 1;
    ++revision;
}

list_item list_view::item(int row) const {
    list_item out;
    if (row >= 0 && row < count_ && on_data) on_data(const_cast<list_view&>(*this), row, out);
    return out;
}

int list_view::find_caption(int start, const std::string& t) const {
    if (on_data_find) return on_data_find(const_cast<list_view&>(*this), t, start);
    for (int i = std::max(start, 0); i < count_; ++i) {
        std::string c = item(i).caption;
        if (c.size() >= t.size() && strncasecmp(c.c_str(), t.c_str(), t.size()) == 0) return i;
    }
    return -1;
}

std::vector<tab_sheet*> page_control::pages() const {
    std::vector<tab_sheet*> out;
    for (control* c : children())
        if (c->kind() == control_kind::tab_sheet) out.push_back(static_cast<tab_sheet*>(c));
    return out;
}

bool page_control::set_active_page(int i) {
    if (i == active_page) return true;
    bool allow = true;
    if (on_changing) on_changing(*this, allow);
    if (!allow) return false;
    active_page = i;
    auto p = pages();
    for (size_t k = 0; k < p.size(); ++k) p[k]->visible = static_cast<int>(k) == i;
    return true;
}

void string_grid::set_row_count(int n) {
    cells_.resize(static_cast<size_t>(std::max(n, 0)), std::vector<cell_t>(static_cast<size_t>(cols_)));
}

void string_grid::set_col_count(int n) {
    cols_ = std::max(n, 0);
    for (auto& r : cells_) r.resize(static_cast<size_t>(cols_));
}

std::string& string_grid::cell(int col, int row) {
    if (row >= row_count()) set_row_count(row + 1);
    if (col >= cols_) set_col_count(col + 1);
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
}

int64_t& string_grid::object(int col, int row) {
    cell(col, row);
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].object;
}

void progress_bar::step_it() {
    position += step;
    if (position > max) position = max;
    if (position < min) position = min;
}

// ---- menus -----------------------------------------------------------------------

menu_item::menu_item(std::string name, std::string caption_, menu_item* parent)
    : caption(std::move(caption_)), name_(std::move(name)), parent_(parent) {}

menu_item* menu_item::add(std::string n, std::string c, std::string keys, std::function<void(menu_item&)> handler) {
    items.push_back(std::make_unique<menu_item>(std::move(n), std::move(c), this));
    menu_item* m = items.back().get();
    m->shortcut = std::move(keys);
    m->on_click = std::move(handler);
    return m;
}

menu_item* menu_item::find(const std::string& n) {
    if (name_ == n) return this;
    for (auto& i : items)
        if (menu_item* f = i->find(n)) return f;
    return nullptr;
}

menu_item* menu_item::find_shortcut(const std::string& keys) {
    for (auto& i : items) {
        if (!i->visible || !i->enabled) continue;
        if (!i->shortcut.empty() && i->shortcut == keys) return i.get();
        if (menu_item* f = i->find_shortcut(keys)) return f;
    }
    return nullptr;
}

// ---- forms -----------------------------------------------------------------------

form::form(std::string name) : control(control_kind::form, std::move(name), nullptr) {
    app().forms.push_back(this);
    menu = std::make_unique<menu_item>("", "", nullptr);
}

form::~form() {
    auto& a = app();
    a.backend().form_destroyed(*this);
    a.forms.erase(std::remove(a.forms.begin(), a.forms.end(), this), a.forms.end());
    a.shown_.erase(std::remove(a.shown_.begin(), a.shown_.end(), this), a.shown_.end());
    a.modal_stack_.erase(std::remove(a.modal_stack_.begin(), a.modal_stack_.end(), this), a.modal_stack_.end());
    if (a.main_form == this) a.main_form = nullptr;
    if (a.focused_ && a.focused_->parent_form() == this) a.focused_ = nullptr;
    // Owned controls that sit elsewhere leave their parents first.
    for (auto& c : owned_) c->set_parent(nullptr);
    owned_.clear();
}

control* form::component(const std::string& n) const {
    for (const auto& c : owned_)
        if (c->name() == n) return c.get();
    return nullptr;
}

void form::close() {
    if (closing_) return;
    bool can_close = true;
    if (on_close_query) on_close_query(*this, can_close);
    if (!can_close) return;
    closing_ = true;
    if (on_close) on_close(*this);
    hide();
    closing_ = false;
}

void form::show() {
    auto& a = app();
    if (!shown_) {
        shown_ = true;
        if (std::find(a.shown_.begin(), a.shown_.end(), this) == a.shown_.end() && this != a.main_form)
            a.shown_.push_back(this);
        if (on_show) on_show(*this);
        // A form that closed itself while being shown stays hidden.
        if (!shown_) return;
        if (on_activate) on_activate(*this);
        a.backend().form_shown(*this);
    }
}

void form::hide() {
    auto& a = app();
    if (!shown_) return;
    shown_ = false;
    bool was_active = a.active_form() == this;
    a.shown_.erase(std::remove(a.shown_.begin(), a.shown_.end(), this), a.shown_.end());
    if (was_active && on_deactivate) on_deactivate(*this);
    a.backend().form_hidden(*this);
}

void form::show_modal() {
    auto& a = app();
    control* focus_before = a.focused_;
    modal_ = true;
    a.modal_stack_.push_back(this);
    a.shown_.erase(std::remove(a.shown_.begin(), a.shown_.end(), this), a.shown_.end());
    a.shown_.push_back(this);
    shown_ = true;
    if (on_show) on_show(*this);
    a.backend().run_modal(*this);
    // A script that did not close the form leaves it as if cancelled.
    shown_ = false;
    modal_ = false;
    a.modal_stack_.erase(std::remove(a.modal_stack_.begin(), a.modal_stack_.end(), this), a.modal_stack_.end());
    a.shown_.erase(std::remove(a.shown_.begin(), a.shown_.end(), this), a.shown_.end());
    if (a.focused_ && a.focused_->parent_form() == this) a.focused_ = nullptr;
    if (!a.focused_ && focus_before && focus_before->parent_form() != this) a.focused_ = focus_before;
}

// ---- dialogs ---------------------------------------------------------------------

bool file_dialog::execute() { return app().backend().run_file_dialog(*this); }
bool colour_dialog::execute() { return app().backend().run_colour_dialog(*this); }

dlg_answer scripted_dialogs::message(const shown_message& m) {
    shown.push_back(m);
    if (!answers.empty()) {
        dlg_answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    return (m.buttons & btn_yes) && !(m.buttons & btn_ok) ? dlg_answer::yes : dlg_answer::ok;
}

bool scripted_dialogs::run_file_dialog(file_dialog& d) {
    if (files.empty()) return false;
    std::string f = files.front();
    files.erase(files.begin());
    if (f.empty()) return false;
    d.file_name = f;
    return true;
}

bool scripted_dialogs::run_colour_dialog(colour_dialog& d) {
    if (colours.empty()) return false;
    colour_t c = colours.front();
    colours.erase(colours.begin());
    if (c == cl_default) return false;
    d.colour = c;
    return true;
}

void scripted_dialogs::run_modal(form& f) {
    modal_forms.push_back(f.name());
    if (!modal_scripts.empty()) {
        auto s = std::move(modal_scripts.front());
        modal_scripts.erase(modal_scripts.begin());
        if (s) s(f);
    }
}

std::vector<std::string> scripted_dialogs::texts() const {
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
}

// ---- application -------------------------------------------------------------------

application& app() {
    static application a;
    return a;
}

form* application::active_form() const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if ((*it)->is_visible()) return *it;
    return main_form;
}

void application::set_focus(control* c) {
    if (c == focused_) return;
    if (in_exit_) {
        // An exit handler takes the focus back: the control that was to get
        // it never had it, so it is not left. The control being left keeps
        // the text it was entered with.
        focused_ = c;
        if (c) {
            if (c != leaving_) c->entry_text = c->text;
            if (form* f = c->parent_form()) f->active_control = c;
            if (c->on_enter) c->on_enter(*c);
        }
        return;
    }
    control* old = focused_;
    focused_ = c;
    in_exit_ = true;
    leaving_ = old;
    if (old && old->on_exit) old->on_exit(*old);
    in_exit_ = false;
    leaving_ = nullptr;
    if (focused_ != c) return;  // the exit handler moved the focus itself
    if (c) {
        c->entry_text = c->text;
        if (form* f = c->parent_form()) f->active_control = c;
        if (c->on_enter) c->on_enter(*c);
    }
}

dialog_backend& application::backend() const {
    return backend_ ? *backend_ : const_cast<scripted_dialogs&>(default_);
}

void application::set_backend(dialog_backend* b) { backend_ = b; }

dlg_answer application::message_dlg(const std::string& t, dlg_type type, int buttons) {
    shown_message m;
    m.text = t;
    m.type = type;
    m.buttons = buttons;
    return backend().message(m);
}

void application::show_message(const std::string& t) {
    shown_message m;
    m.text = t;
    m.plain = true;
    backend().message(m);
}

bool application::key_down(int key, int shift) {
    form* f = active_form();
    if (f && f->key_preview && f->on_key_down) {
        int k = key;
        f->on_key_down(*f, k, shift);
        if (k == 0) return true;
        key = k;
    }
    // Only a control of the active form gets the key.
    if (focused_ && focused_->parent_form() == f && focused_->on_key_down) {
        focused_->on_key_down(*focused_, key, shift);
        return key == 0;
    }
    return false;
}

void application::key_press(char ch) {
    if (focused_ && focused_->parent_form() == active_form() && focused_->on_key_press)
        focused_->on_key_press(*focused_, ch);
}

bool application::press_shortcut(const std::string& keys) {
    form* f = active_form();
    if (!f || !f->menu) return false;
    menu_item* m = f->menu->find_shortcut(keys);
    if (!m) return false;
    m->click();
    return true;
}

void application::forget(control* c) {
    if (focused_ == c) focused_ = nullptr;
    if (leaving_ == c) leaving_ = nullptr;
    backend().control_destroyed(c);
}

void application::reset() {
    focused_ = nullptr;
    modal_stack_.clear();
    shown_.clear();
    forms.clear();
    main_form = nullptr;
}

}
