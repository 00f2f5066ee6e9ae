// The editing panels' fill and apply routines, one pair per record kind.
// Each fill puts the record's fields into its panel's controls; each apply
// writes them back (false, with the user-interface last error, when a field
// cannot be converted). Until the panels' own fields are built, the fills
// leave the panels as they are and the applies store nothing.
#pragma once

#include "editor_ui.h"

namespace qxed {

bool fill_continent_panel(qx3_continent* r, Tfrm_panels* f = nullptr);
bool fill_nation_panel(qx3_nation* r, Tfrm_panels* f = nullptr);
bool fill_city_panel(qx3_city* r, Tfrm_panels* f = nullptr);
bool fill_stadium_panel(qx3_stadium* r, Tfrm_panels* f = nullptr);
bool fill_club_panel(qx3_club* r, Tfrm_panels* f = nullptr);
bool fill_staff_panel(qx3_staff* r, Tfrm_panels* f = nullptr);
bool fill_index_panel(qx3_index* r, Tfrm_panels* f = nullptr);
bool fill_name_panel(qx3_name* r, Tfrm_panels* f = nullptr);
bool fill_club_comp_panel(qx3_club_comp* r, Tfrm_panels* f = nullptr);
bool fill_nation_comp_panel(qx3_club_comp* r, Tfrm_panels* f = nullptr);
bool fill_staff_comp_panel(qx3_staff_comp* r, Tfrm_panels* f = nullptr);
bool fill_official_panel(qx3_official* r, Tfrm_panels* f = nullptr);
bool fill_colour_panel(qx3_colour* r, Tfrm_panels* f = nullptr);
bool fill_weather_panel(qx3_weather* r, Tfrm_panels* f = nullptr);
bool fill_staff_config_panel(qx3_staff_config* r, Tfrm_panels* f = nullptr);

bool apply_continent_panel(qx3_continent* r, Tfrm_panels* f = nullptr);
bool apply_nation_panel(qx3_nation* r, Tfrm_panels* f = nullptr);
bool apply_city_panel(qx3_city* r, Tfrm_panels* f = nullptr);
bool apply_stadium_panel(qx3_stadium* r, Tfrm_panels* f = nullptr);
bool apply_club_panel(qx3_club* r, Tfrm_panels* f = nullptr);
bool apply_staff_panel(qx3_staff* r, Tfrm_panels* f = nullptr);
bool apply_index_panel(qx3_index* r, Tfrm_panels* f = nullptr);
bool apply_name_panel(qx3_name* r, Tfrm_panels* f = nullptr);
bool apply_club_comp_panel(qx3_club_comp* r, Tfrm_panels* f = nullptr);
bool apply_nation_comp_panel(qx3_club_comp* r, Tfrm_panels* f = nullptr);
bool apply_staff_comp_panel(qx3_staff_comp* r, Tfrm_panels* f = nullptr);
bool apply_official_panel(qx3_official* r, Tfrm_panels* f = nullptr);
bool apply_colour_panel(qx3_colour* r, Tfrm_panels* f = nullptr);
bool apply_weather_panel(qx3_weather* r, Tfrm_panels* f = nullptr);
bool apply_staff_config_panel(qx3_staff_config* r, Tfrm_panels* f = nullptr);

// The kind's fill or apply with a record of the kind's table.
bool fill_panel_of_kind(int kind, void* record);
bool apply_panel_of_kind(int kind, void* record);

} // namespace qxed
