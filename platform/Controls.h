// The editor's control model: forms, panels, edits, masked edits, check
// boxes, combo and list boxes, owner-data list views, page controls, string
// grids, buttons, status bars, progress bars and menus with shortcuts, with
// the application object that knows the active form, the focus, the modal
// stack, the cursor and the message and file dialogs.
//
// The model holds every property and event that the editor's logic uses and
// runs headless: tests drive it directly and answer its dialogs through a
// script (dialog_backend). A drawing backend (platform/qt) shows it in real
// windows and feeds the user's input back as calls on the same model.
//
// Texts are Windows-1252 bytes throughout; only a drawing backend converts.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qxp::ui {

enum class control_kind {
    form, panel, label, edit, mask_edit, check_box, radio_button, combo_box, list_box,
    list_view, page_control, tab_sheet, string_grid, button, status_bar, progress_bar, memo,
    group_box
};

// Virtual-key codes the editor reacts to.
enum key_code : int {
    vk_back = 8, vk_tab = 9, vk_return = 13, vk_escape = 27, vk_prior = 33, vk_next = 34,
    vk_end = 35, vk_home = 36, vk_up = 38, vk_down = 40, vk_insert = 45, vk_delete = 46,
    vk_f1 = 112, vk_f3 = 114
};
enum shift_state : int { shift_none = 0, shift_shift = 1, shift_ctrl = 2, shift_alt = 4 };

enum class cursor_kind { normal, hourglass, hand };

// A colour value $00BBGGRR; the top byte 0x80 marks a system colour.
using colour_t = uint32_t;
constexpr colour_t cl_default = 0xFF000000u;
constexpr colour_t cl_black = 0x000000u;
constexpr colour_t cl_blue = 0xFF0000u;
constexpr colour_t cl_window = 0x80000005u;
constexpr colour_t cl_window_text = 0x80000008u;
constexpr colour_t cl_highlight = 0x8000000Du;
constexpr colour_t cl_highlight_text = 0x8000000Eu;
constexpr colour_t cl_inactive_caption_text = 0x80000013u;
constexpr colour_t cl_btn_face = 0x8000000Fu;
// A system colour's present red-green-blue value; others unchanged.
colour_t colour_to_rgb(colour_t c);

class form;

// A Windows-1252 letter in capitals (accented letters too); others unchanged.
char upper_char(char c);

struct rect_t {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What an owner-drawn row is drawn with. A drawing backend paints; tests record.
class canvas {
public:
    virtual ~canvas() = default;
    colour_t brush_colour = cl_window;
    bool brush_clear = false;
    colour_t pen_colour = cl_window_text;
    colour_t font_colour = cl_window_text;
    bool font_underline = false;
    virtual void fill_rect(const rect_t& r) = 0;
    // Text with a transparent background.
    virtual void text_out(int x, int y, const std::string& t) = 0;
    virtual void draw_focus_rect(const rect_t& r) = 0;
    // A line through the points with the pen colour.
    virtual void polyline(const std::vector<std::pair<int, int>>& points) = 0;
};

// Drawing states of a list row.
enum draw_state : int { ds_selected = 1, ds_focused = 2, ds_hot = 4 };

class control {
public:
    control(control_kind kind, std::string name, control* parent);
    virtual ~control();
    control(const control&) = delete;
    control& operator=(const control&) = delete;

    control_kind kind() const { return kind_; }
    // The class the editor's handlers test ("TEdit", "TMaskEdit", "TListBox" ...).
    const char* class_name() const;
    const std::string& name() const { return name_; }

    control* parent() const { return parent_; }
    // Moves the control into another parent; it keeps its position and size.
    void set_parent(control* p);
    const std::vector<control*>& children() const { return children_; }
    // The form the control now sits in (through its parents).
    form* parent_form();

    // The child whose rectangle holds the point (client coordinates of this
    // control), the last added first; disabled children and containers count
    // only when allowed. Null when none.
    control* control_at(int x, int y, bool allow_disabled, bool allow_windowed) const;
    // Any control below this one with that name, or null.
    control* find(const std::string& name);
    template <class T> T* find_as(const std::string& n) { return dynamic_cast<T*>(find(n)); }

    // The point (x, y) of this control's client area in screen coordinates.
    void client_to_screen(int& x, int& y) const;

    int left = 0, top = 0, width = 0, height = 0;
    bool enabled = true;
    bool visible = true;
    int tag = 0;
    std::string text;   // caption or text, Windows-1252
    // The text the control held when it last received the focus (a program
    // that fills the control may set it too): what an exit check restores.
    std::string entry_text;
    std::string hint;
    bool show_hint = false;
    colour_t colour = cl_default;
    std::string colour_text;  // the text the colour was last set from ("$00BBGGRR")
    cursor_kind cursor = cursor_kind::normal;

    std::function<void(control&)> on_click;
    std::function<void(control&)> on_double_click;
    std::function<void(control&)> on_enter;
    std::function<void(control&)> on_exit;
    std::function<void(control&)> on_change;
    std::function<void(control&, int& key, int shift)> on_key_down;
    std::function<void(control&, char& ch)> on_key_press;

    // Sets the text and runs on_change (as a program's change of a VCL edit does).
    void set_text(const std::string& t);

private:
    control_kind kind_;
    std::string name_;
    control* parent_ = nullptr;
    std::vector<control*> children_;
};

class panel : public control {
public:
    panel(std::string name, control* parent, control_kind k = control_kind::panel)
        : control(k, std::move(name), parent) {}
};

class label : public control {
public:
    label(std::string name, control* parent) : control(control_kind::label, std::move(name), parent) {}
};

class edit : public control {
public:
    edit(std::string name, control* parent, control_kind k = control_kind::edit)
        : control(k, std::move(name), parent) {}
    int max_length = 0;  // 0: no limit
    bool read_only = false;
    bool upper_case = false;  // typed letters become capitals
    int sel_start = 0, sel_length = 0;
    // Deletes the selection, or the character after the cursor.
    void delete_selection_or_next();
    // The text typed by the user: cut to max_length, then set.
    void user_type(const std::string& t);
};

// A masked edit: `text` holds the characters without the mask's literals
// (the dates' DDMMYYYY); the mask is kept for drawing.
class mask_edit : public edit {
public:
    mask_edit(std::string name, control* parent) : edit(std::move(name), parent, control_kind::mask_edit) {}
    std::string edit_mask = "00.00.0000;0;_";
};

class check_box : public control {
public:
    check_box(std::string name, control* parent, control_kind k = control_kind::check_box)
        : control(k, std::move(name), parent) {}
    bool checked() const { return checked_; }
    // A change of state runs on_click, also when the program sets it. A
    // radio button (kind radio_button) set clears its parent's other ones.
    void set_checked(bool c);

private:
    bool checked_ = false;
};

class combo_box : public control {
public:
    combo_box(std::string name, control* parent) : control(control_kind::combo_box, std::move(name), parent) {}
    std::vector<std::string> items;
    int item_index = -1;
    bool editable = false;
    bool dropped_down = false;  // its list is open
    int update_count = 0;  // open batch updates of the items
    void begin_update() { ++update_count; }
    void end_update() { --update_count; }
    void set_item_index(int i);
    // The program's own selection: no change event (the user's choice has one).
    void select_quietly(int i) {
        auto handler = std::move(on_change);
        on_change = nullptr;
        set_item_index(i);
        on_change = std::move(handler);
    }
};

class list_box : public control {
public:
    list_box(std::string name, control* parent) : control(control_kind::list_box, std::move(name), parent) {}
    struct item {
        std::string text;
        int64_t object = 0;
    };
    std::vector<item> items;
    bool sorted = false;
    int item_index = -1;
    // Adds a row (in place when sorted); its position.
    int add(const std::string& text, int64_t object);
    int index_of_object(int64_t object) const;
    void remove_at(int i);
    void clear() { items.clear(); item_index = -1; }
};

// One row of an owner-data list as the list's data event gives it.
struct list_item {
    std::string caption;
    void* data = nullptr;
};

// A report-style list in owner-data mode: it keeps a row count, the
// selection and the focus; every row's caption and data come from on_data.
class list_view : public control {
public:
    list_view(std::string name, control* parent) : control(control_kind::list_view, std::move(name), parent) {}

    int item_count() const { return count_; }
    void set_item_count(int n);
    int selected() const { return selected_; }
    int focused() const { return focused_; }
    // Selects the row (-1: none) and runs on_select_item.
    void select(int row);
    void focus(int row) { focused_ = row >= 0 && row < count_ ? row : -1; }
    void make_visible(int row);
    int top_index() const { return top_; }
    // The rows that fit (for scrolling).
    int visible_rows() const;

    // A row through on_data (empty when there is none or no handler).
    list_item item(int row) const;
    // The first row from `start` whose caption begins with the text (through
    // on_data_find when set), -1 when none.
    int find_caption(int start, const std::string& t) const;

    int column_width = 0;
    int update_count = 0;
    int revision = 0;  // grows whenever the rows change (for drawing)
    void begin_update() { ++update_count; }
    void end_update() { --update_count; ++revision; }
    void invalidate() { ++revision; }

    std::function<void(list_view&, int row, list_item& out)> on_data;
    std::function<int(list_view&, const std::string& t, int start)> on_data_find;
    std::function<void(list_view&, int row, bool selected)> on_select_item;
    std::function<void(list_view&)> on_resize;
    std::function<void(list_view&, canvas& c, int row, const rect_t& r, int state)> on_draw_item;
    std::function<void(list_view&, int x, int y)> on_mouse_move;
    // The row under a point of the client area, -1 when none.
    int row_at(int y) const;
    int row_height = 16;

private:
    int count_ = 0;
    int selected_ = -1;
    int focused_ = -1;
    int top_ = 0;
};

class tab_sheet : public panel {
public:
    tab_sheet(std::string name, control* parent) : panel(std::move(name), parent, control_kind::tab_sheet) {}
    bool tab_visible = true;
};

class page_control : public control {
public:
    page_control(std::string name, control* parent) : control(control_kind::page_control, std::move(name), parent) {}
    std::vector<tab_sheet*> pages() const;
    int active_page = 0;
    // Turns to a page unless on_changing refuses.
    bool set_active_page(int i);
    std::function<void(page_control&, bool& allow)> on_changing;
};

class string_grid : public control {
public:
    string_grid(std::string name, control* parent) : control(control_kind::string_grid, std::move(name), parent) {}
    int row_count() const { return static_cast<int>(cells_.size()); }
    int col_count() const { return cols_; }
    void set_row_count(int n);
    void set_col_count(int n);
    int fixed_rows = 1;
    // The current cell, and the check before it moves (allow false keeps it).
    int col = 0, row = 1;
    std::function<void(string_grid&, int col, int row, bool& allow)> on_select_cell;
    // Moves the current cell when the check allows; true when it moved.
    bool select_cell(int c, int r) {
        bool allow = true;
        if (on_select_cell) on_select_cell(*this, c, r, allow);
        if (!allow) return false;
        col = c;
        row = r;
        return true;
    }
    std::string& cell(int col, int row);
    int64_t& object(int col, int row);
    // A mouse button pressed on a cell (1 left, 2 right), and the mouse over
    // a cell (-1, -1 outside the cells).
    std::function<void(string_grid&, int button, int col, int row)> on_mouse_down;
    std::function<void(string_grid&, int col, int row)> on_mouse_move;

private:
    struct cell_t {
        std::string text;
        int64_t object = 0;
    };
    std::vector<std::vector<cell_t>> cells_;
    int cols_ = 0;
};

class button : public control {
public:
    button(std::string name, control* parent) : control(control_kind::button, std::move(name), parent) {}
    bool flat = true;
    // Runs on_click.
    void click() {
        if (on_click) on_click(*this);
    }
};

class status_bar : public control {
public:
    status_bar(std::string name, control* parent) : control(control_kind::status_bar, std::move(name), parent) {}
    struct part {
        std::string text;
        int width = 0;
    };
    std::vector<part> panels;
};

class progress_bar : public control {
public:
    progress_bar(std::string name, control* parent) : control(control_kind::progress_bar, std::move(name), parent) {}
    int min = 0, max = 100, position = 0, step = 10;
    void step_it();
};

// A menu item: the root item of a form's menu holds the menu bar's items.
class menu_item {
public:
    menu_item(std::string name, std::string caption, menu_item* parent);
    const std::string& name() const { return name_; }
    menu_item* parent() const { return parent_; }
    std::vector<std::unique_ptr<menu_item>> items;
    std::string caption;   // "-" for a separator
    std::string shortcut;  // "Ctrl+O", "Ctrl+Alt+F", "F3", "Del" ...
    int tag = 0;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    std::function<void(menu_item&)> on_click;
    menu_item* add(std::string name, std::string caption, std::string shortcut = "",
                   std::function<void(menu_item&)> handler = nullptr);
    menu_item* find(const std::string& name);
    // The first visible, enabled item (in menu order, depth first) bound to the shortcut.
    menu_item* find_shortcut(const std::string& keys);
    bool is_separator() const { return caption == "-"; }
    void click() {
        if (on_click) on_click(*this);
    }

private:
    std::string name_;
    menu_item* parent_;
};

class form : public control {
public:
    explicit form(std::string name);
    ~form() override;

    // Makes a control owned by the form (it lives as long as the form,
    // wherever it is moved).
    template <class T, class... A> T* make(A&&... args) {
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = p.get();
        owned_.push_back(std::move(p));
        return raw;
    }

    // A control the form owns, by name, wherever it now sits (null when none).
    control* component(const std::string& name) const;
    template <class T> T* component_as(const std::string& n) const { return dynamic_cast<T*>(component(n)); }

    // The client area a drawing backend gives the form's controls (0: the
    // form's width and height), for forms whose size counts the frame.
    int client_width = 0, client_height = 0;

    std::string& caption = text;
    bool key_preview = false;
    bool is_visible() const { return shown_; }
    bool is_modal() const { return modal_; }
    std::unique_ptr<menu_item> menu;
    control* active_control = nullptr;

    // Closes the form: a modal run ends; on_close_query may refuse.
    void close();
    // Shown without waiting.
    void show();
    void hide();
    // Shown modally through the application; returns when closed.
    void show_modal();

    std::function<void(form&)> on_show;
    std::function<void(form&)> on_activate;
    std::function<void(form&)> on_deactivate;
    std::function<void(form&, bool& can_close)> on_close_query;
    std::function<void(form&)> on_close;

private:
    friend class application;
    std::vector<std::unique_ptr<control>> owned_;
    bool shown_ = false;
    bool modal_ = false;
    bool closing_ = false;
};

// ---- dialogs ----------------------------------------------------------------

enum class dlg_type { warning, error, information, confirmation, custom };
enum dlg_button : int { btn_ok = 1, btn_cancel = 2, btn_yes = 4, btn_no = 8 };
enum class dlg_answer { ok, cancel, yes, no };

// One shown message, as a test reads it.
struct shown_message {
    std::string text;
    dlg_type type = dlg_type::custom;
    int buttons = btn_ok;
    bool plain = false;  // a plain message box (ShowMessage)
};

// An Open or Save dialog.
struct file_dialog {
    bool save = false;
    std::string file_name;
    std::string filter;
    std::string initial_dir;
    // Runs the dialog; true when a file was picked (file_name holds its path).
    bool execute();
};

struct colour_dialog {
    colour_t colour = 0;
    bool execute();
};

// What the application asks of a drawing backend or of a test's script.
class dialog_backend {
public:
    virtual ~dialog_backend() = default;
    virtual dlg_answer message(const shown_message& m) = 0;
    // file_name holds the chosen path on true.
    virtual bool run_file_dialog(file_dialog& d) = 0;
    virtual bool run_colour_dialog(colour_dialog& d) = 0;
    // Runs a modal form until form.close() (a script acts on it and closes).
    virtual void run_modal(form& f) = 0;
    // Lets pending input be processed.
    virtual void process_messages() {}
    // A form was shown or hidden without a modal run.
    virtual void form_shown(form&) {}
    virtual void form_hidden(form&) {}
    // A form or control goes away: what was drawn for it goes too.
    virtual void form_destroyed(form&) {}
    virtual void control_destroyed(control*) {}
    // An immediate tool tip at a screen point.
    virtual void show_hint(const std::string&, int, int) {}
    virtual void open_url(const std::string&) {}
    // The width in pixels of a one-line text in the controls' font. Without
    // a font (headless) a generous 7 pixels a character.
    virtual int text_width(const std::string& t) { return 7 * static_cast<int>(t.size()); }
};

// The scripted backend of headless runs: answers come from queues; without
// an answer a question gets its first button's answer (OK or Yes), a file
// dialog is cancelled and a modal form closes at once.
class scripted_dialogs : public dialog_backend {
public:
    std::vector<shown_message> shown;
    std::vector<dlg_answer> answers;
    std::vector<std::string> files;  // "" cancels
    std::vector<colour_t> colours;   // cl_default cancels
    std::vector<std::function<void(form&)>> modal_scripts;
    std::vector<std::string> modal_forms;  // names of forms run modally, in order
    std::string last_hint;

    dlg_answer message(const shown_message& m) override;
    bool run_file_dialog(file_dialog& d) override;
    bool run_colour_dialog(colour_dialog& d) override;
    void run_modal(form& f) override;
    void show_hint(const std::string& h, int, int) override { last_hint = h; }
    // The texts shown, in order.
    std::vector<std::string> texts() const;
};

class application {
public:
    std::string title;
    std::string help_file;
    form* main_form = nullptr;
    std::vector<form*> forms;  // in creation order

    // The form that has the input: the top modal or shown non-modal form,
    // else the main form.
    form* active_form() const;
    bool is_active(const form* f) const { return f && active_form() == f; }

    // The control with the keyboard focus; moving it runs on_exit of the old
    // control and on_enter of the new one.
    control* focused() const { return focused_; }
    void set_focus(control* c);

    cursor_kind screen_cursor = cursor_kind::normal;
    std::string clipboard;
    int screen_width = 1024, screen_height = 768;
    int cx_edge = 2, cy_edge = 2, cx_vscroll = 16;

    dialog_backend& backend() const;
    void set_backend(dialog_backend* b);  // null: the built-in scripted one
    scripted_dialogs& default_script() { return default_; }

    dlg_answer message_dlg(const std::string& text, dlg_type type, int buttons);
    // The width of a one-line text in the controls' font (the backend's measure).
    int text_width(const std::string& t) { return backend().text_width(t); }
    void show_message(const std::string& text);
    void process_messages() { backend().process_messages(); }

    // Keys as the window delivers them: the form's key preview first, then
    // the focused control; a menu shortcut of the active form runs its item.
    // True when a handler consumed the key (set it to 0).
    bool key_down(int key, int shift = shift_none);
    void key_press(char ch);
    // Runs the menu item bound to the keys ("Ctrl+Alt+F"); false when none.
    bool press_shortcut(const std::string& keys);

    // A control that goes away loses the focus without its exit handler.
    void forget(control* c);
    // Forgets every form (they are owned elsewhere).
    void reset();

private:
    friend class form;
    control* focused_ = nullptr;
    bool in_exit_ = false;  // an exit handler runs
    control* leaving_ = nullptr;  // the control whose exit handler runs
    std::vector<form*> modal_stack_;
    std::vector<form*> shown_;
    scripted_dialogs default_;
    dialog_backend* backend_ = nullptr;
};

application& app();

}
