// The hidden form of the editing panels: one panel per kind on its tab sheet
// of pc_main, with the page controls, titles, drop-down lists, the link
// fields and their chooser buttons, the club's staff lists and the colour
// panel. A link field sits in a small bordered holder: the edit at x = 1 and,
// at its right, a 17 x 17 panel with the chooser button at x = 1, so that
// edit_of_chooser_button and chooser_button_of_edit find each other.
#include <cstring>

#include "editor_ui.h"

namespace qxed {

namespace {

// The chooser a link field opens.
enum chooser_kind {
  ch_club, ch_staff, ch_colour, ch_first_name, ch_second_name, ch_common_name, ch_nation, ch_stadium,
  ch_continent, ch_city, ch_club_comp, ch_weather
};

struct link_field_def {
  const char* name;
  chooser_kind chooser;
};

#define N3(base, k) {base "1", k}, {base "2", k}, {base "3", k}

const link_field_def nation_links[] = {
    {"nation_continent", ch_continent}, {"nation_capital_city", ch_city}, {"nation_national_stadium", ch_stadium},
    {"nation_manager", ch_staff}, N3("nation_foreground_colour_", ch_colour), N3("nation_background_colour_", ch_colour),
    N3("nation_rival_nation_", ch_nation)};
const link_field_def city_links[] = {{"city_nation", ch_nation}, {"city_weather", ch_weather}};
const link_field_def stadium_links[] = {{"stadium_city", ch_city}, {"stadium_nearby_stadium", ch_stadium}};
const link_field_def club_links[] = {
    {"club_nation", ch_nation}, {"club_division", ch_club_comp}, {"club_last_division", ch_club_comp},
    {"club_reserve_division", ch_club_comp}, {"club_stadium", ch_stadium}, {"club_reserve_stadium", ch_stadium},
    {"club_chairman", ch_staff}, {"club_manager", ch_staff}, {"club_assistant_manager", ch_staff},
    N3("club_foreground_colour_", ch_colour), N3("club_background_colour_", ch_colour),
    N3("club_favourite_staff_", ch_staff), N3("club_disliked_staff_", ch_staff), N3("club_rival_club_", ch_club)};
const link_field_def staff_links[] = {
    {"staff_first_name", ch_first_name}, {"staff_second_name", ch_second_name},
    {"staff_common_name", ch_common_name}, {"staff_nation", ch_nation}, {"staff_second_nation", ch_nation},
    {"staff_nation_contracted", ch_nation}, {"staff_club_contracted", ch_club},
    N3("staff_favourite_club_", ch_club), N3("staff_disliked_club_", ch_club),
    N3("staff_favourite_staff_", ch_staff), N3("staff_disliked_staff_", ch_staff),
    {"staff_np_goalkeeper", ch_staff}, {"staff_np_sweeper", ch_staff}, {"staff_np_defender", ch_staff},
    {"staff_np_wing_back", ch_staff}, {"staff_np_def_midfielder", ch_staff}, {"staff_np_midfielder", ch_staff},
    {"staff_np_att_midfielder", ch_staff}, {"staff_np_attacker", ch_staff}};
const link_field_def name_links[] = {{"name_nation", ch_nation}};
const link_field_def club_comp_links[] = {
    {"club_competition_nation", ch_nation}, {"club_competition_continent", ch_continent},
    {"club_competition_foreground_colour", ch_colour}, {"club_competition_background_colour", ch_colour}};
const link_field_def staff_comp_links[] = {
    {"staff_competition_nation", ch_nation}, {"staff_competition_continent", ch_continent},
    {"staff_competition_foreground_colour", ch_colour}, {"staff_competition_background_colour", ch_colour}};
const link_field_def official_links[] = {
    {"official_first_name", ch_first_name}, {"official_second_name", ch_second_name},
    {"official_nation", ch_nation}, {"official_city", ch_city}};
const link_field_def staff_config_links[] = {
    {"staff_config_future_transfer_to_club", ch_club}, {"staff_config_loan_to_club", ch_club}};
#undef N3

// Lays controls out in two columns of labelled rows.
struct layout {
  ui::control* parent;
  int row = 0;
  int top = 8;
  int column_width = 238;
  int rows_per_column = 17;
  int pitch = 24;
  void place(ui::control* c, int& x, int& y) {
    x = 4 + (row / rows_per_column) * column_width;
    y = top + (row % rows_per_column) * pitch;
    ++row;
    (void)c;
  }
};

std::string caption_from_name(const std::string& name) {
  size_t us = name.find('_');
  std::string t = us == std::string::npos ? name : name.substr(us + 1);
  for (auto& c : t)
    if (c == '_') c = ' ';
  if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  return t;
}

} // namespace

Tfrm_panels::Tfrm_panels() : ui::form("frm_panels") {
  caption = "a bunch of panels, that's all";
  width = 500;
  height = 500;
  pc_main = make<ui::page_control>("pc_main", this);
  pc_main->width = 500;
  pc_main->height = 500;

  auto add_label = [this](ui::control* parent, const std::string& name, const std::string& text, int x, int y) {
    auto* l = make<ui::label>(name, parent);
    l->text = text;
    l->left = x;
    l->top = y + 3;
    l->width = 96;
    l->height = 16;
    return l;
  };
  auto add_link = [&](layout& lay, const link_field_def& d) {
    int x, y;
    lay.place(nullptr, x, y);
    add_label(lay.parent, std::string("label_") + d.name, caption_from_name(d.name), x, y);
    auto* holder = make<ui::panel>(std::string("holder_") + d.name, lay.parent);
    holder->left = x + 98;
    holder->top = y;
    holder->width = 134;
    holder->height = 21;
    auto* e = make<ui::edit>(d.name, holder);
    e->left = 1;
    e->top = 1;
    e->width = 113;
    e->height = 19;
    e->tag = tag_no_link;
    auto* bp = make<ui::panel>(std::string("chooser_") + d.name, holder);
    bp->left = 115;
    bp->top = 2;
    bp->width = 17;
    bp->height = 17;
    auto* b = make<ui::button>(std::string("button_") + d.name, bp);
    b->left = 1;
    b->top = 1;
    b->width = 15;
    b->height = 15;
    b->text = "...";
    b->cursor = ui::cursor_kind::hand;
    chooser_kind k = d.chooser;
    b->on_click = [this, k](ui::control& btn) {
      switch (k) {
        case ch_club: click_club_list(&btn); break;
        case ch_staff: click_staff_list(&btn); break;
        case ch_colour: click_colour_list(&btn); break;
        case ch_first_name: click_first_name_list(&btn); break;
        case ch_second_name: click_second_name_list(&btn); break;
        case ch_common_name: click_common_name_list(&btn); break;
        case ch_nation: click_nation_list(&btn); break;
        case ch_stadium: click_stadium_list(&btn); break;
        case ch_continent: click_continent_list(&btn); break;
        case ch_city: click_city_list(&btn); break;
        case ch_club_comp: click_club_competition_list(&btn); break;
        case ch_weather: click_weather_list(&btn); break;
      }
    };
    e->on_enter = [this](ui::control& c) { edit_enter(c); };
    e->on_exit = [this](ui::control& c) { link_exit(c); };
    e->on_key_down = [this](ui::control& c, int& key, int) { link_key_down(c, key); };
  };
  auto add_combo = [&](layout& lay, const char* name) {
    int x, y;
    lay.place(nullptr, x, y);
    add_label(lay.parent, std::string("label_") + name, caption_from_name(name), x, y);
    auto* c = make<ui::combo_box>(name, lay.parent);
    c->left = x + 98;
    c->top = y;
    c->width = 134;
    c->height = 21;
    return c;
  };
  auto add_list_box = [&](ui::control* parent, const char* name, int x, int y, int w, int h) {
    auto* b = make<ui::list_box>(name, parent);
    b->sorted = true;
    b->left = x;
    b->top = y;
    b->width = w;
    b->height = h;
    return b;
  };
  // A kind's panel on its own tab sheet; with a page control when named.
  auto add_panel = [&](const char* name, const char* tab, const char* pc_name, ui::control*& content) {
    auto* sheet = make<ui::tab_sheet>(std::string("tab_") + name, pc_main);
    sheet->text = tab;
    sheet->width = 492;
    sheet->height = 472;
    auto* p = make<ui::panel>(name, sheet);
    p->width = 488;
    p->height = 470;
    content = p;
    if (pc_name) {
      auto* pc = make<ui::page_control>(pc_name, p);
      pc->top = 24;
      pc->width = 488;
      pc->height = 446;
      auto* first = make<ui::tab_sheet>(std::string(pc_name) + "_general", pc);
      first->text = "General";
      first->top = 20;
      first->width = 484;
      first->height = 422;
      content = first;
    }
    return p;
  };
  auto links = [&](ui::control* parent, const link_field_def* defs, size_t n, layout& lay) {
    lay.parent = parent;
    for (size_t i = 0; i < n; ++i) add_link(lay, defs[i]);
  };
#define QX_LINKS(parent, defs, lay) links(parent, defs, sizeof(defs) / sizeof(defs[0]), lay)

  ui::control* c = nullptr;
  add_panel("panel_continent", "Continent", nullptr, c);
  {
    add_panel("panel_nation", "Nation", "pc_nation", c);
    layout lay{c};
    QX_LINKS(c, nation_links, lay);
    for (const char* n : {"nation_first_language", "nation_second_language", "nation_third_language",
                          "nation_actual_region", "nation_region", "nation_group_membership",
                          "nation_state_of_development"})
      add_combo(lay, n);
  }
  {
    add_panel("panel_city", "City", nullptr, c);
    layout lay{c};
    QX_LINKS(c, city_links, lay);
  }
  {
    add_panel("panel_stadium", "Stadium", nullptr, c);
    layout lay{c};
    QX_LINKS(c, stadium_links, lay);
  }
  {
    add_panel("panel_club", "Club", "pc_club", c);
    layout lay{c};
    lay.rows_per_column = 14;
    QX_LINKS(c, club_links, lay);
    add_combo(lay, "club_professional_status");
    add_combo(lay, "club_home_match_day");
    int y = 8 + 14 * 24 + 4;
    const char* lists[] = {"club_directors", "club_scouts", "club_coaches", "club_physios", "club_squad"};
    for (int i = 0; i < 5; ++i) add_list_box(c, lists[i], 4 + i * 96, y, 92, 72);
  }
  {
    add_panel("panel_staff", "Staff", "pc_staff", c);
    layout lay{c};
    lay.rows_per_column = 18;
    lay.pitch = 22;
    QX_LINKS(c, staff_links, lay);
    auto* pc = component_as<ui::page_control>("pc_staff");
    pc->on_changing = [this](ui::page_control&, bool& allow) { pc_staffChanging(allow); };
    for (const char* n : {"staff_club_job_for", "staff_nation_job_for", "staff_playing_squad", "staff_classification",
                          "staff_np_preferred_formation"}) {
      auto* cb = make<ui::combo_box>(n, c);
      cb->visible = false;  // shown on the pages of their fields
    }
    for (const char* n : {"radiobutton_staff_club_contract", "radiobutton_staff_nation_contract"}) {
      auto* cb = make<ui::check_box>(n, c);
      cb->visible = false;
    }
  }
  add_panel("panel_index", "Index", nullptr, c);
  {
    ui::panel* p = add_panel("panel_name", "Name", nullptr, c);
    add_label(p, "label_name", "First name", 4, 4);
    layout lay{c};
    lay.top = 28;
    QX_LINKS(c, name_links, lay);
  }
  {
    ui::panel* p = add_panel("panel_club_comp", "Club competition", "pc_club_competition", c);
    add_label(p, "club_competition_label", "Club competition", 4, 0)->width = 300;
    layout lay{c};
    QX_LINKS(c, club_comp_links, lay);
  }
  {
    add_panel("panel_staff_comp", "Staff competition", "pc_staff_competition", c);
    layout lay{c};
    QX_LINKS(c, staff_comp_links, lay);
  }
  {
    add_panel("panel_official", "Official", "pc_official", c);
    layout lay{c};
    QX_LINKS(c, official_links, lay);
  }
  {
    ui::panel* p = add_panel("panel_colour", "Colour", nullptr, c);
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
  add_panel("panel_weather", "Weather", nullptr, c);
  {
    add_panel("panel_staff_config", "Staff Cfg", nullptr, c);
    layout lay{c};
    QX_LINKS(c, staff_config_links, lay);
    add_combo(lay, "staff_config_type");
    add_combo(lay, "staff_config_injury_type");
  }
#undef QX_LINKS
  // The tab sheets' contents show only on the active page.
  for (ui::page_control* pc : {pc_main, component_as<ui::page_control>("pc_nation"), component_as<ui::page_control>("pc_club"),
                               component_as<ui::page_control>("pc_staff"), component_as<ui::page_control>("pc_club_competition"),
                               component_as<ui::page_control>("pc_staff_competition"), component_as<ui::page_control>("pc_official")}) {
    auto pages = pc->pages();
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->visible = i == 0;
  }
}

void Tfrm_panels::pc_staffChanging(bool& allow) {
  if (list_filling) allow = false;
}

// ---- link fields -----------------------------------------------------------------------------

void Tfrm_panels::edit_enter(ui::control& field) {
  if (ui::app().is_active(frm_main)) link_text_on_entry = field.text;
}

void Tfrm_panels::link_exit(ui::control& field) {
  if (!ui::app().is_active(frm_main)) return;
  if (!field.text.empty()) {
    field.text = link_text_on_entry;
  } else {
    field.tag = tag_no_link;
    if (field.name() == "club_division" && current_kind() == 4 && current_record)
      change_club_division(the_database(), static_cast<qx3_club*>(current_record), nullptr, false);
  }
}

void Tfrm_panels::link_key_down(ui::control& field, int key) {
  if (key != ui::vk_return && key != ui::vk_down) return;
  ui::control* button = chooser_button_of_edit(&field);
  if (button && button->on_click) button->on_click(*button);
}

} // namespace qxed
