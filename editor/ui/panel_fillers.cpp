#include "panel_fillers.h"

namespace qxed {

// The least behaviour until each panel's fields are built: a missing record
// fails, any other leaves the panel (and the record) as they are.
#define QX_PANEL_PAIR(kind_name, T)                                              \
  bool fill_##kind_name##_panel(T* r, Tfrm_panels*) { return r != nullptr; }     \
  bool apply_##kind_name##_panel(T* r, Tfrm_panels*) { return r != nullptr; }

QX_PANEL_PAIR(continent, qx3_continent)
QX_PANEL_PAIR(nation, qx3_nation)
QX_PANEL_PAIR(city, qx3_city)
QX_PANEL_PAIR(stadium, qx3_stadium)
QX_PANEL_PAIR(club, qx3_club)
QX_PANEL_PAIR(staff, qx3_staff)
QX_PANEL_PAIR(index, qx3_index)
QX_PANEL_PAIR(name, qx3_name)
QX_PANEL_PAIR(club_comp, qx3_club_comp)
QX_PANEL_PAIR(nation_comp, qx3_club_comp)
QX_PANEL_PAIR(staff_comp, qx3_staff_comp)
QX_PANEL_PAIR(official, qx3_official)
QX_PANEL_PAIR(weather, qx3_weather)
QX_PANEL_PAIR(staff_config, qx3_staff_config)
#undef QX_PANEL_PAIR

bool apply_colour_panel(qx3_colour* r, Tfrm_panels*) { return r != nullptr; }

// The colour panel shows the record's intensities and paints its preview.
bool fill_colour_panel(qx3_colour* r, Tfrm_panels* f) {
  if (!r) return false;
  if (!f) f = frm_panels;
  ui::control* red = f->ctl("colour_red_intensity");
  ui::control* green = f->ctl("colour_green_intensity");
  ui::control* blue = f->ctl("colour_blue_intensity");
  ui::control* name = f->ctl("colour_name");
  if (name) fill_control(name, text_of(r->name), tag_plain);
  if (red) fill_control(red, r->red_intensity, tag_plain);
  if (green) fill_control(green, r->green_intensity, tag_plain);
  if (blue) fill_control(blue, r->blue_intensity, tag_plain);
  set_control_colour(f->ctl("colour_preview_panel"), r->red_intensity, r->green_intensity, r->blue_intensity);
  return true;
}

bool fill_panel_of_kind(int kind, void* p) {
  switch (kind) {
    case 0: return fill_continent_panel(static_cast<qx3_continent*>(p));
    case 1: return fill_nation_panel(static_cast<qx3_nation*>(p));
    case 2: return fill_city_panel(static_cast<qx3_city*>(p));
    case 3: return fill_stadium_panel(static_cast<qx3_stadium*>(p));
    case 4: case 14: return fill_club_panel(static_cast<qx3_club*>(p));
    case 5: return fill_staff_panel(static_cast<qx3_staff*>(p));
    case 6: return fill_index_panel(static_cast<qx3_index*>(p));
    case 7: case 8: case 9: return fill_name_panel(static_cast<qx3_name*>(p));
    case 10: return fill_club_comp_panel(static_cast<qx3_club_comp*>(p));
    case 11: return fill_staff_comp_panel(static_cast<qx3_staff_comp*>(p));
    case 12: return fill_official_panel(static_cast<qx3_official*>(p));
    case 13: return fill_colour_panel(static_cast<qx3_colour*>(p));
    case 15: return fill_nation_comp_panel(static_cast<qx3_club_comp*>(p));
    case 16: return fill_weather_panel(static_cast<qx3_weather*>(p));
    case 17: return fill_staff_config_panel(static_cast<qx3_staff_config*>(p));
  }
  return false;
}

bool apply_panel_of_kind(int kind, void* p) {
  switch (kind) {
    case 0: return apply_continent_panel(static_cast<qx3_continent*>(p));
    case 1: return apply_nation_panel(static_cast<qx3_nation*>(p));
    case 2: return apply_city_panel(static_cast<qx3_city*>(p));
    case 3: return apply_stadium_panel(static_cast<qx3_stadium*>(p));
    case 4: case 14: return apply_club_panel(static_cast<qx3_club*>(p));
    case 5: return apply_staff_panel(static_cast<qx3_staff*>(p));
    case 6: return apply_index_panel(static_cast<qx3_index*>(p));
    case 7: case 8: case 9: return apply_name_panel(static_cast<qx3_name*>(p));
    case 10: return apply_club_comp_panel(static_cast<qx3_club_comp*>(p));
    case 11: return apply_staff_comp_panel(static_cast<qx3_staff_comp*>(p));
    case 12: return apply_official_panel(static_cast<qx3_official*>(p));
    case 13: return apply_colour_panel(static_cast<qx3_colour*>(p));
    case 15: return apply_nation_comp_panel(static_cast<qx3_club_comp*>(p));
    case 16: return apply_weather_panel(static_cast<qx3_weather*>(p));
    case 17: return apply_staff_config_panel(static_cast<qx3_staff_config*>(p));
  }
  return false;
}

} // namespace qxed
