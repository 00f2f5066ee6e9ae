// The hidden form of the editing panels: one panel per kind on its tab sheet
// of pc_main, with the page controls, titles, drop-down lists, the link
// fields and their chooser buttons, the club's staff lists and the colour
// panel. A link field sits in a small bordered holder: the edit at x = 1 and,
// at its right, a 17 x 17 panel with the chooser button at x = 1, so that
// edit_of_chooser_button and chooser_button_of_edit find each other.
#include <cstring>

#include <algorithm>
#include <tuple>

#include "editor_ui.h"
#include "panel_fields.h"

namespace qxed {

namespace {

// A field's caption from its name: the words after the kind's prefix (the
// page or panel already says whose field it is: "Spring", "Coach" ...).
std::string caption_from_name(const std::string& name) {
  static const char* const prefixes[] = {"club_competition_", "staff_competition_", "staff_config_", "staff_np_",
                                         "staff_pl_",         "weather_spring_",    "weather_summer_", "weather_autumn_",
                                         "weather_winter_"};
  std::string t;
  for (const char* p : prefixes)
    if (name.rfind(p, 0) == 0 && name.size() > std::strlen(p)) {
      t = name.substr(std::strlen(p));
      break;
    }
  if (t.empty()) {
    size_t us = name.find('_');
    t = us == std::string::npos ? name : name.substr(us + 1);
  }
  for (auto& c : t)
    if (c == '_') c = ' ';
  if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  return t;
}

// One row of a layout: its label (none for a check box) and the control
// beside it, with the width that control may grow to on a page of one
// column (0: it keeps its width). A row for the longest texts has its label
// above the control, which then takes the page's whole width.
struct layout_row {
  ui::label* label = nullptr;
  ui::control* control = nullptr;
  int stretch = 0;
  bool label_above = false;
};
// As wide as the page allows.
constexpr int page_wide = 1000;

// The caption a label may show at its widest: the club's cash caption
// follows the reputation (up to 149.99 millions at reputation 20).
std::string widest_caption(const ui::label* l) {
  if (l->name() == "label_club_cash") return "Cash (\xA3 - max.149.99M)";
  return l->text;
}

// Lays controls out in columns of labelled rows. While the panel is built
// the rows take their places one under another (place); once it is built,
// arrange sets every label as wide as its column's widest caption in the
// controls' font and puts the controls beside them: the rows of a page fit
// one column when they can (its controls then as wide as the page allows),
// else they run on in columns.
struct layout {
  ui::control* parent = nullptr;
  int top = 8;
  int bottom = 410;
  int pitch = 24;
  int x = 4, y = 8, column_width = 0;
  std::vector<layout_row> rows;
  void arrange();
  void place(int w, int& px, int& py) {
    if (y + pitch > bottom && y > top) {
      x += column_width + 6;
      y = top;
      column_width = 0;
    }
    px = x;
    py = y;
    y += pitch;
    column_width = std::max(column_width, w);
  }
};

void layout::arrange() {
  const int n = static_cast<int>(rows.size());
  if (n == 0 || !parent) return;
  const int span = bottom - top;
  int row_pitch = pitch;
  int per_column = std::max(1, span / pitch);
  // One column when the rows fit it, closer together if need be (a row is
  // 21 high; one with its label above takes two).
  int lines = 0;
  for (const layout_row& r : rows) lines += r.label_above ? 2 : 1;
  const bool one_column = lines <= std::max(1, span / 22);
  if (one_column) {
    per_column = n;
    row_pitch = std::min(pitch, std::max(22, span / lines));
  }
  int column_x = 4;
  for (int first = 0; first < n; first += per_column) {
    const int last = std::min(n, first + per_column);
    int label_width = 0;
    for (int i = first; i < last; ++i)
      if (rows[static_cast<size_t>(i)].label)
        label_width = std::max(label_width, ui::app().text_width(widest_caption(rows[static_cast<size_t>(i)].label)) + 6);
    int width = 0;
    int row_y = top;
    for (int i = first; i < last; ++i, row_y += row_pitch) {
      layout_row& r = rows[static_cast<size_t>(i)];
      if (one_column && r.label_above && r.label) {
        r.label->left = column_x;
        r.label->top = row_y + 3;
        r.label->width = parent->width - 8 - column_x;
        row_y += row_pitch;
        r.control->left = column_x;
        r.control->top = row_y;
        r.control->width = parent->width - 8 - column_x;
        width = std::max(width, r.control->width);
        continue;
      }
      int control_x = column_x;
      if (r.label) {
        r.label->left = column_x;
        r.label->top = row_y + 3;
        r.label->width = label_width;
        control_x += label_width + 2;
      }
      ui::control* c = r.control;
      if (c->kind() == ui::control_kind::check_box)
        c->width = std::max(c->width, ui::app().text_width(c->text) + 24);
      if (one_column && r.stretch > c->width) c->width = std::max(c->width, std::min(r.stretch, parent->width - 8 - control_x));
      c->left = control_x;
      c->top = row_y;
      // A link field's holder: the edit fills it up to the chooser at its right end.
      if (c->name().rfind("holder_", 0) == 0) {
        for (ui::control* part : c->children()) {
          if (part->kind() == ui::control_kind::edit) part->width = c->width - 21;
          else if (part->name().rfind("chooser_", 0) == 0) part->left = c->width - 19;
        }
      }
      width = std::max(width, control_x + c->width - column_x);
    }
    column_x += width + 10;
  }
}

// The tab sheet names the handlers and fillers look for, by caption.
const char* sheet_name_of(const std::string& pc, const std::string& caption) {
  static const struct {
    const char* pc;
    const char* caption;
    const char* name;
  } names[] = {{"pc_staff", "&1. Pers", "tabsheet_staff_pers"},     {"pc_staff", "&2. Ctr", "tabsheet_staff_ctr"},
               {"pc_staff", "&3. Mental", "tabsheet_staff_mental"}, {"pc_staff", "&4. Prefs", "tabsheet_staff_prefs"},
               {"pc_staff", "&5. Coach", "tabsheet_staff_np1"},     {"pc_staff", "&6. Types", "tabsheet_staff_np2"},
               {"pc_staff", "&7. Pos", "tabsheet_staff_pl1"},       {"pc_staff", "&8. Player", "tabsheet_staff_pl2"},
               {"pc_staff", "&9. Hist", "tabsheet_staff_hist"},
               {"pc_club_competition", "&3. Clubs", "tabsheet_club_competition_clubs"}};
  for (auto& n : names)
    if (pc == n.pc && caption == n.caption) return n.name;
  return nullptr;
}

} // namespace

// The builder of a kind's panel: walks the kind's description and makes its
// controls on the pages it names.
struct panel_builder {
  Tfrm_panels* f;
  ui::control* panel;            // the kind's panel
  ui::page_control* pc = nullptr;
  ui::control* various = nullptr;
  std::vector<std::pair<ui::control*, layout>> layouts;
  layout* cur = nullptr;

  layout& layout_of(ui::control* parent) {
    for (auto& l : layouts)
      if (l.first == parent) return l.second;
    layout l;
    l.parent = parent;
    l.bottom = std::max(40, parent->height - 12);
    layouts.emplace_back(parent, l);
    return layouts.back().second;
  }
  ui::tab_sheet* sheet(const std::string& caption) {
    for (ui::tab_sheet* t : pc->pages())
      if (t->text == caption) return t;
    const char* known = sheet_name_of(pc->name(), caption);
    std::string name = known ? known : "tab_" + pc->name() + "_" + std::to_string(pc->pages().size() + 1);
    auto* t = f->make<ui::tab_sheet>(name, pc);
    t->text = caption;
    t->top = 20;
    t->width = pc->width - 4;
    t->height = pc->height - 24;
    return t;
  }
  // The control that holds the following fields.
  void page(const char* caption) {
    std::string c = caption;
    ui::control* parent = panel;
    if (c == various_page) {
      parent = various;
    } else if (c.rfind("panel_", 0) == 0) {
      parent = f->ctl(c);
      if (!parent) {
        ui::tab_sheet* ctr = sheet("&2. Ctr");
        bool club = c == "panel_staff_club_contract";
        auto* cb = f->make<ui::check_box>(club ? "radiobutton_staff_club_contract" : "radiobutton_staff_nation_contract", ctr);
        cb->text = club ? "&Club contract" : "&Nation contract";
        cb->left = 4;
        cb->top = club ? 4 : 214;
        cb->width = 140;
        cb->height = 17;
        auto* p = f->make<ui::panel>(c, ctr);
        p->left = 4;
        p->top = club ? 24 : 234;
        p->width = ctr->width - 8;
        p->height = 184;
        parent = p;
      }
    } else if (!c.empty() && pc) {
      parent = sheet(c);
      if (c == "&4. Prefs" && pc->name() == "pc_staff") {
        ui::control* content = f->ctl("panel_staff_prefs");
        if (!content) {
          auto* p = f->make<ui::panel>("panel_staff_prefs", parent);
          p->width = parent->width;
          p->height = parent->height;
          content = p;
        }
        parent = content;
      }
    } else if (pc) {
      parent = sheet("&1. Details");
    }
    cur = &layout_of(parent);
  }
  ui::control* parent() {
    if (!cur) page("");
    return cur->parent;
  }
  ui::label* label(ui::control* parent, const std::string& name, const std::string& text, int x, int y, int w = 96) {
    auto* l = f->make<ui::label>(name, parent);
    l->text = text;
    l->left = x;
    l->top = y + 3;
    l->width = w;
    l->height = 16;
    return l;
  }
  template <class E> E* field(const char* name, int edit_width, int stretch = 0) {
    int x, y;
    ui::control* p = parent();
    cur->place(98 + edit_width, x, y);
    ui::label* l = label(p, std::string("label_") + name, caption_from_name(name), x, y);
    auto* e = f->make<E>(name, p);
    e->left = x + 98;
    e->top = y;
    e->width = edit_width;
    e->height = 21;
    e->tag = tag_plain;
    cur->rows.push_back({l, e, stretch});
    return e;
  }
  // Every layout of the panel arranged, once its controls are all made.
  void finish() {
    for (auto& l : layouts) l.second.arrange();
  }
  void text(const char* name, char*, size_t width) {
    auto* e = width > 30 ? field<ui::edit>(name, 134, page_wide) : width > 4 ? field<ui::edit>(name, 80, 200)
                                                                              : field<ui::edit>(name, 80);
    // The longest texts (a federation's name of up to 100 characters) under their caption.
    if (width > 51) cur->rows.back().label_above = true;
    if (std::strcmp(name, "index_filename")) e->max_length = static_cast<int>(width) - 1;
    e->hint = "Max " + std::to_string(width - 1) + " chars";
  }
  // A whole number's edit holds the widest value its field check leaves
  // (-999999999 for 32-bit fields); a real's its fifteen digits.
  template <class T> void num(const char* name, T&) { field<ui::edit>(name, sizeof(T) == 4 ? 90 : 44); }
  void real(const char* name, double&) { field<ui::edit>(name, 134); }
  void link(const char* name, int32_t&, name_getter, chooser_kind ch) { add_link(name, ch); }
  void staff(const char* name, int32_t&) { add_link(name, ch_staff); }
  void date(const char* name, qx_date&, bool birth) {
    auto* e = field<ui::mask_edit>(name, 86);
    e->edit_mask = birth ? "90.90.0000;0;_" : "00.00.0000;0;_";
    e->hint = "Format: dd.mm.yyyy";
  }
  void combo(const char* name, int8_t&, combo_rule) { add_combo(name); }
  void flag(const char* name, uint8_t&) { add_check(name, caption_from_name(name)); }
  void rep(const char* name, int16_t&) { field<ui::edit>(name, 44)->hint = "0 - 20"; }
  void hook(const char* name);

  ui::check_box* add_check(const char* name, const std::string& caption) {
    int x, y;
    ui::control* p = parent();
    cur->place(160, x, y);
    auto* b = f->make<ui::check_box>(name, p);
    b->text = caption;
    b->left = x;
    b->top = y;
    b->width = 160;
    b->height = 17;
    cur->rows.push_back({nullptr, b, 0});
    return b;
  }
  ui::combo_box* add_combo(const char* name) {
    int x, y;
    ui::control* p = parent();
    cur->place(232, x, y);
    ui::label* l = label(p, std::string("label_") + name, caption_from_name(name), x, y);
    auto* c = f->make<ui::combo_box>(name, p);
    c->left = x + 98;
    c->top = y;
    c->width = 134;
    c->height = 21;
    cur->rows.push_back({l, c, 220});
    return c;
  }
  void add_link(const char* name, chooser_kind k);
  // A list box with its label and its Add, Del and Clear buttons.
  ui::list_box* add_list(ui::control* parent, const char* name, const char* label_name, const std::string& caption,
                         int x, int y, int w, int h) {
    auto* l = label(parent, label_name, caption, x, y - 20, w);
    (void)l;
    auto* b = f->make<ui::list_box>(name, parent);
    b->sorted = true;
    b->left = x;
    b->top = y;
    b->width = w;
    b->height = h;
    b->cursor = ui::cursor_kind::hand;
    b->on_key_down = [f = f](ui::control& c, int& key, int shift) { f->panels_list_box_key_down(&c, key, shift); };
    return b;
  }
  ui::button* add_button(ui::control* parent, const std::string& name, const std::string& text, int x, int y,
                         std::function<void()> click) {
    auto* b = f->make<ui::button>(name, parent);
    b->text = text;
    b->left = x;
    b->top = y;
    b->width = 50;
    b->height = 21;
    b->cursor = ui::cursor_kind::hand;
    b->on_click = [click](ui::control&) { click(); };
    return b;
  }
  ui::string_grid* add_grid(ui::control* parent, const char* name, int cols, const std::vector<std::string>& help,
                            const char* del, const char* add, const char* clear) {
    auto* g = f->make<ui::string_grid>(name, parent);
    g->left = 4;
    g->top = 4;
    g->width = parent->width - 8;
    g->height = 300;
    g->set_col_count(cols);
    g->set_row_count(2);
    g->on_key_down = [f = f](ui::control& c, int& key, int) { f->panels_historyKeyDown(&c, key); };
    g->on_double_click = [f = f](ui::control& c) { f->history_double_click(static_cast<ui::string_grid*>(&c)); };
    g->on_mouse_down = [f = f](ui::string_grid& grid, int button, int col, int row) {
      f->history_mouse_down(&grid, button, col, row);
    };
    g->on_mouse_move = [f = f](ui::string_grid& grid, int col, int row) { f->history_mouse_move(&grid, col, row); };
    int y = 310;
    for (size_t i = 0; i < help.size(); ++i) label(parent, std::string(name) + "_help_" + std::to_string(i + 1), help[i], 4, y + 16 * static_cast<int>(i), 380);
    add_button(parent, std::string(name) + "_del", del, 390, 310, [f = f] { f->button_delete_from_history(); });
    add_button(parent, std::string(name) + "_add", add, 390, 334, [f = f] { f->button_add_to_history(); });
    add_button(parent, std::string(name) + "_clear", clear, 390, 358, [f = f] { f->button_clear_history(); });
    return g;
  }
};

void panel_builder::add_link(const char* name, chooser_kind k) {
  int x, y;
  ui::control* p = parent();
  cur->place(232, x, y);
  ui::label* l = label(p, std::string("label_") + name, caption_from_name(name), x, y);
  auto* holder = f->make<ui::panel>(std::string("holder_") + name, p);
  cur->rows.push_back({l, holder, page_wide});
  holder->left = x + 98;
  holder->top = y;
  holder->width = 134;
  holder->height = 21;
  auto* e = f->make<ui::edit>(name, holder);
  e->left = 1;
  e->top = 1;
  e->width = 113;
  e->height = 19;
  e->tag = tag_no_link;
  auto* bp = f->make<ui::panel>(std::string("chooser_") + name, holder);
  bp->left = 115;
  bp->top = 2;
  bp->width = 17;
  bp->height = 17;
  auto* b = f->make<ui::button>(std::string("button_") + name, bp);
  b->left = 1;
  b->top = 1;
  b->width = 15;
  b->height = 15;
  b->text = "...";
  b->cursor = ui::cursor_kind::hand;
  Tfrm_panels* form = f;
  b->on_click = [form, k](ui::control& btn) {
    switch (k) {
      case ch_club: form->click_club_list(&btn); break;
      case ch_staff: form->click_staff_list(&btn); break;
      case ch_colour: form->click_colour_list(&btn); break;
      case ch_first_name: form->click_first_name_list(&btn); break;
      case ch_second_name: form->click_second_name_list(&btn); break;
      case ch_common_name: form->click_common_name_list(&btn); break;
      case ch_nation: form->click_nation_list(&btn); break;
      case ch_stadium: form->click_stadium_list(&btn); break;
      case ch_continent: form->click_continent_list(&btn); break;
      case ch_city: form->click_city_list(&btn); break;
      case ch_club_comp: form->click_club_competition_list(&btn); break;
      case ch_weather: form->click_weather_list(&btn); break;
    }
  };
  e->on_enter = [form](ui::control& c) { form->edit_enter(c); };
  e->on_exit = [form, k](ui::control& c) { form->link_exit(c, k); };
  e->on_key_down = [form](ui::control& c, int& key, int) { form->link_key_down(c, key); };
}

void panel_builder::hook(const char* name) {
  std::string n = name;
  if (n == "nation_label_required" || n == "club_label_required") {
    auto* l = label(panel, n, n == "club_label_required"
                                  ? "* This club is required by the game (cannot be deleted or change its name)"
                                  : "* This nation is required by the game (cannot change its name)",
                    4, 2, 470);
    l->visible = false;
  } else if (n == "nation_manager") {
    add_link(name, ch_staff);
  } else if (n == "official_first_name") {
    add_link(name, ch_first_name);
  } else if (n == "official_second_name") {
    add_link(name, ch_second_name);
  } else if (n == "staff_club_date_joined") {
    qx_date unused;
    date(name, unused, false);
  } else if (n == "club_directors") {
    ui::control* p = parent();
    int top = cur->y + 24;
    add_list(p, "club_directors", "club_directors_label", "Directors", 4, top, 232, 60);
    add_button(p, "button_add_director", "Add", 240, top, [f = f] { f->button_add_directorClick(); });
    add_button(p, "button_del_director", "Del", 240, top + 22, [f = f] { f->button_del_directorClick(); });
    add_button(p, "button_clear_director", "Clear", 240, top + 44, [f = f] { f->button_clear_directorClick(); });
  } else if (n == "club_staff_lists") {
    ui::control* p = parent();
    int top = cur->y + 24;
    struct list_fields {
      const char* list;
      const char* label;
      const char* title;
      const char* key;
    };
    const list_fields lists[] = {{"club_coaches", "club_coaches_label", "Coaches", "coach"},
                          {"club_scouts", "club_scouts_label", "Scouts", "scout"},
                          {"club_physios", "club_physios_label", "Physios", "physio"}};
    for (int i = 0; i < 3; ++i) {
      int x = 4 + i * 160;
      add_list(p, lists[i].list, lists[i].label, lists[i].title, x, top, 150, 110);
      std::string k = lists[i].key;
      add_button(p, "button_add_" + k, "Add", x, top + 114, [f = f, k] { f->club_list_button(k, 'A'); });
      add_button(p, "button_del_" + k, "Del", x + 52, top + 114, [f = f, k] { f->club_list_button(k, 'D'); });
      add_button(p, "button_clear_" + k, "Clear", x + 104, top + 114, [f = f, k] { f->club_list_button(k, 'C'); });
    }
    ui::tab_sheet* squad = sheet("&7. Squad");
    add_list(squad, "club_squad", "club_squad_label", "Squad", 4, 28, 300, 360);
    f->ctl("club_squad")->tag = 5;
    add_button(squad, "button_add_player", "Add", 310, 28, [f = f] { f->button_add_playerClick(); });
    add_button(squad, "button_del_player", "Del", 310, 52, [f = f] { f->button_del_playerClick(); });
    add_button(squad, "button_clear_player", "Clear", 310, 76, [f = f] { f->button_clear_playerClick(); });
  }
}

Tfrm_panels::Tfrm_panels() : ui::form("frm_panels") {
  caption = "a bunch of panels, that's all";
  width = 500;
  height = 500;
  pc_main = make<ui::page_control>("pc_main", this);
  pc_main->width = 500;
  pc_main->height = 500;

  // The page of the genders, ids and the club valuation, never shown.
  auto* various = make<ui::tab_sheet>("tab_various", pc_main);
  various->text = "various";
  various->tab_visible = false;
  various->width = 492;
  various->height = 2000;

  // A kind's panel on its own tab sheet; with a page control when named.
  auto add_panel = [&](const char* name, const char* tab, const char* pc_name) {
    auto* sheet = make<ui::tab_sheet>(std::string("tab_") + name, pc_main);
    sheet->text = tab;
    sheet->width = 492;
    sheet->height = 472;
    auto* p = make<ui::panel>(name, sheet);
    p->width = 488;
    p->height = 470;
    panel_builder b{this, p};
    b.various = various;
    if (pc_name) {
      auto* pc = make<ui::page_control>(pc_name, p);
      pc->top = 24;
      pc->width = 488;
      pc->height = 446;
      b.pc = pc;
    }
    return b;
  };

  {
    auto b = add_panel("panel_continent", "Continent", nullptr);
    qx3_continent r{};
    describe_continent(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_nation", "Nation", "pc_nation");
    qx3_nation r{};
    describe_nation(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_city", "City", nullptr);
    qx3_city r{};
    describe_city(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_stadium", "Stadium", nullptr);
    qx3_stadium r{};
    describe_stadium(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_club", "Club", "pc_club");
    qx3_club r{};
    describe_club(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_staff", "Staff", "pc_staff");
    qx3_staff r{};
    qx3_staff_preferences prefs{};
    qx3_staff_non_player np{};
    qx3_staff_player pl{};
    describe_staff_personal(b, r);
    describe_staff_club_contract(b, r);
    describe_staff_nation_contract(b, r);
    describe_staff_mental(b, r);
    describe_staff_preferences(b, prefs);
    describe_staff_non_player(b, np);
    describe_staff_player(b, pl);
    b.page("&9. Hist");
    b.add_grid(b.parent(), "staff_history", 5,
               {"* Change club: click on club column (double click if focused).",
                "* Nearest match: Type name and press enter in club column.",
                "* NOTE: Entries with no season or club set are ignored.",
                "* Loans: 0 - not a loan, any other - was on loan to club."},
               "&Del", "&Add", "&Clear");
    auto* g = ctl_as<ui::string_grid>("staff_history");
    g->on_select_cell = [this](ui::string_grid& grid, int col, int row, bool& allow) {
      staff_historySelectCell(&grid, col, row, allow);
    };
    // The quick-edit buttons of the attribute pages.
    struct btns {
      const char* page;
      const char* handyman;
      const char* inc;
      const char* dec;
      int which;
    };
    const btns pages[] = {{"&5. Coach", "staff_np_handyman", "staff_np_inc_1", "staff_np_dec_1", 0},
                          {"&7. Pos", "staff_pl_handyman_1", "staff_pl_inc_1_1", "staff_pl_dec_1_1", 1},
                          {"&8. Player", "staff_pl_handyman_2", "staff_pl_inc_1_2", "staff_pl_dec_1_2", 2}};
    for (const auto& p : pages) {
      ui::tab_sheet* t = b.sheet(p.page);
      int which = p.which;
      b.add_button(t, p.handyman, "Handyman", 410, 330, [this, which] { attribute_button(which, 'H'); })->width = 74;
      b.add_button(t, p.inc, "+1", 420, 354, [this, which] { attribute_button(which, '+'); });
      b.add_button(t, p.dec, "-1", 420, 378, [this, which] { attribute_button(which, '-'); });
    }
    auto* club_box = ctl_as<ui::check_box>("radiobutton_staff_club_contract");
    club_box->on_click = [this](ui::control&) { radiobutton_staff_club_contract_Click(); };
    ctl_as<ui::check_box>("radiobutton_staff_nation_contract")->on_click = [this](ui::control&) {
      radiobutton_staff_nation_contractClick();
    };
    ctl("staff_club_job_for")->on_change = [this](ui::control&) { staff_club_job_forChange(); };
    ctl("staff_nation_job_for")->on_change = [this](ui::control&) { staff_nation_job_forChange(); };
    ctl("staff_classification")->on_change = [this](ui::control&) { staff_classificationChange(); };
    auto* pc = component_as<ui::page_control>("pc_staff");
    pc->on_changing = [this](ui::page_control&, bool& allow) { pc_staffChanging(allow); };
    b.finish();
  }
  {
    auto b = add_panel("panel_index", "Index", nullptr);
    qx3_index r{};
    describe_index(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_name", "Name", nullptr);
    b.label(b.panel, "label_name", "First name", 4, 4);
    b.page("");
    b.cur->top = b.cur->y = 28;
    qx3_name r{};
    describe_name(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_club_comp", "Club competition", "pc_club_competition");
    b.label(b.panel, "club_competition_label", "Club competition", 4, 0, 300);
    qx3_club_comp r{};
    describe_club_comp(b, r);
    b.page("&2. History");
    b.add_grid(b.parent(), "club_competition_history", 5,
               {"* When editing club, press enter to find nearest match.",
                "* Click on a team to change team (double click if editing)."},
               "Del", "Add", "Clear");
    b.page("&3. Clubs");
    ui::control* p = b.parent();
    auto* list = b.add_list(p, "club_competition_club_list", "club_competition_club_list_label",
                            "Clubs in this competition (20/20)", 4, 28, 300, 360);
    list->tag = 4;
    b.add_button(p, "button_add_club", "Add", 310, 28, [this] { button_add_clubClick(); });
    b.add_button(p, "button_del_club", "Del", 310, 52, [this] { button_del_clubClick(); });
    b.add_button(p, "button_clear_club", "Clear", 310, 76, [this] { button_clear_clubClick(); });
    b.add_button(p, "button_swap_club", "Swap", 310, 100, [this] { button_swap_clubClick(); });
    b.finish();
  }
  {
    auto b = add_panel("panel_staff_comp", "Staff competition", "pc_staff_competition");
    qx3_staff_comp r{};
    describe_staff_comp(b, r);
    b.page("&2. History");
    b.add_grid(b.parent(), "staff_competition_history", 4,
               {"* When editing staff, press enter to find nearest match.",
                "* Click on a staff to change staff (double click if editing)."},
               "Del", "Add", "Clear");
    b.finish();
  }
  {
    auto b = add_panel("panel_official", "Official", "pc_official");
    qx3_official r{};
    describe_official(b, r);
    b.finish();
  }
  {
    ui::control* c = add_panel("panel_colour", "Colour", nullptr).panel;
    auto* p = static_cast<ui::panel*>(c);
    auto add_label = [this](ui::control* parent, const std::string& name, const std::string& text, int x, int y) {
      auto* l = make<ui::label>(name, parent);
      l->text = text;
      l->left = x;
      l->top = y + 3;
      l->width = 96;
      l->height = 16;
      return l;
    };
    auto field = [&](const char* name, const char* text, int y, const char* hint) {
      add_label(p, std::string("label_") + name, text, 8, y);
      auto* e = make<ui::edit>(name, p);
      e->left = 108;
      e->top = y;
      e->width = 120;
      e->height = 21;
      e->hint = hint;
      e->show_hint = true;
      e->tag = tag_plain;
      return e;
    };
    auto* name = field("colour_name", "Name", 16, "Max 50 chars");
    name->max_length = 50;
    name->enabled = false;
    for (auto [n, t, y] : {std::tuple{"colour_red_intensity", "Red", 44}, std::tuple{"colour_green_intensity", "Green", 72},
                           std::tuple{"colour_blue_intensity", "Blue", 100}}) {
      auto* e = field(n, t, y, "0 - 255");
      e->max_length = 3;
      e->on_exit = [this](ui::control& s) { colour_intensity_edit_exit(&s); };
    }
    auto* preview = make<ui::panel>("colour_preview_panel", p);
    preview->left = 240;
    preview->top = 16;
    preview->width = 105;
    preview->height = 105;
    preview->colour = 0;
    auto* pb = make<ui::button>("colour_preview_button", preview);
    pb->left = 0;
    pb->top = 0;
    pb->width = 105;
    pb->height = 105;
    pb->hint = "Click to pick a colour";
    pb->show_hint = true;
    pb->on_click = [this](ui::control& s) { colour_preview_buttonClick(&s); };
    auto* sb = make<ui::button>("SpeedButton167", p);
    sb->left = 240;
    sb->top = 128;
    sb->width = 105;
    sb->height = 21;
    sb->text = "Pick...";
    sb->hint = "Click to pick a colour";
    sb->show_hint = true;
    sb->on_click = [this](ui::control& s) { colour_preview_buttonClick(&s); };
    add_label(p, "label_colour_note", "Cannot rename, add or delete colours.", 8, 160)->width = 300;
  }
  {
    auto b = add_panel("panel_weather", "Weather", "pc_weather");
    qx3_weather r{};
    // The name above the seasons' pages, each of which then holds its 18 fields in one column.
    b.pc->top = 28;
    b.pc->height = 442;
    b.page("panel_weather");
    b.cur->top = b.cur->y = 4;
    describe_weather(b, r);
    b.finish();
  }
  {
    auto b = add_panel("panel_staff_config", "Staff Cfg", nullptr);
    auto* staff = b.field<ui::edit>("staff_config_staff", 300);
    staff->read_only = true;
    auto* club = b.field<ui::edit>("staff_config_club", 300);
    club->read_only = true;
    b.add_combo("staff_config_type");
    auto* pc = make<ui::page_control>("pc_staff_config", b.panel);
    pc->top = 100;
    pc->width = 488;
    pc->height = 360;
    b.pc = pc;
    b.page("Inj");
    b.add_combo("staff_config_injury_type");
    b.add_check("staff_config_injury_recurring", "Recurring");
    b.add_check("staff_config_injury_future", "Future");
    b.field<ui::edit>("staff_config_injury_recurring_chance", 44)->hint = "1 (least likely) - 30 (most likely)";
    b.label(b.parent(), "staff_config_injury_recurring_chance_label", "Chance of recurring", 240, 80, 140);
    b.label(b.parent(), "staff_config_injury_time_out_label", "Days out: ", 240, 104, 200);
    b.page("MCnf");
    b.field<ui::edit>("staff_config_manager_confidence", 44)->hint = "0 - 20";
    b.page("IRet");
    b.page("FTrn");
    b.add_link("staff_config_future_transfer_to_club", ch_club);
    b.field<ui::mask_edit>("staff_config_future_transfer_date", 86);
    b.field<ui::edit>("staff_config_future_transfer_fee", 90);
    b.field<ui::edit>("staff_config_future_transfer_weekly_wage", 90);
    b.field<ui::edit>("staff_config_future_transfer_contract_length", 44);
    b.page("Loan");
    b.add_link("staff_config_loan_to_club", ch_club);
    b.field<ui::mask_edit>("staff_config_loan_start", 86);
    b.field<ui::mask_edit>("staff_config_loan_end", 86);
    b.finish();
  }
  // The hidden page goes after the kinds' pages.
  various->set_parent(nullptr);
  various->set_parent(pc_main);
  // Shown but not edited: the counts and the competitions' identity.
  for (const char* n : {"nation_number_clubs", "nation_number_staff", "club_competition_name", "club_competition_short_name",
                        "club_competition_three_letter_name", "club_competition_scope", "club_competition_selected",
                        "club_competition_continent", "club_competition_nation", "club_competition_reputation",
                        "staff_competition_name", "staff_competition_short_name", "staff_competition_continent",
                        "staff_competition_nation", "staff_competition_reputation", "name_count"})
    if (ui::control* c = ctl(n)) c->enabled = false;
  // The tab sheets' contents show only on the active page.
  for (const char* n : {"pc_main", "pc_nation", "pc_club", "pc_staff", "pc_club_competition", "pc_staff_competition",
                        "pc_official", "pc_weather", "pc_staff_config"}) {
    auto* pc = component_as<ui::page_control>(n);
    auto pages = pc->pages();
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->visible = i == 0;
  }
  bind_field_handlers();
}

void Tfrm_panels::pc_staffChanging(bool& allow) {
  if (list_filling) allow = false;
}

// ---- link fields -----------------------------------------------------------------------------

void Tfrm_panels::edit_enter(ui::control& field) {
  if (ui::app().is_active(frm_main)) link_text_on_entry = field.text;
}

void Tfrm_panels::link_key_down(ui::control& field, int key) {
  if (key != ui::vk_return && key != ui::vk_down) return;
  ui::control* button = chooser_button_of_edit(&field);
  if (button && button->on_click) button->on_click(*button);
}

} // namespace qxed
