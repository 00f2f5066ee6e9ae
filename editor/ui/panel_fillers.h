// The editing panels' fill and apply routines, one pair per record kind.
// Each fill puts the record's fields into its panel's controls (links carry
// their record's id in the control's Tag, plain values -99); each apply
// writes them back. An apply is false, with the user-interface last error,
// only when the panel cannot be taken (the staff configuration's checks, a
// history row whose numbers are not numbers, a reputation that is no number).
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
// With the name table's id: 13 first, 14 second, 15 common names.
bool apply_name_panel(qx3_name* r, Tfrm_panels* f, int table_id);
bool apply_club_comp_panel(qx3_club_comp* r, Tfrm_panels* f = nullptr);
bool apply_nation_comp_panel(qx3_club_comp* r, Tfrm_panels* f = nullptr);
bool apply_staff_comp_panel(qx3_staff_comp* r, Tfrm_panels* f = nullptr);
bool apply_official_panel(qx3_official* r, Tfrm_panels* f = nullptr);
bool apply_colour_panel(qx3_colour* r, Tfrm_panels* f = nullptr);
bool apply_weather_panel(qx3_weather* r, Tfrm_panels* f = nullptr);
bool apply_staff_config_panel(qx3_staff_config* r, Tfrm_panels* f = nullptr);

// The control readers: the number rule (the Tag when it is not -99, else the
// text; an empty text becomes "0"), the real rule and the text rule (cut to
// the field so that its zero fits). False, with the message shown, when the
// text is not a number.
bool apply_from_control(ui::control* c, int8_t& field);
bool apply_from_control(ui::control* c, uint8_t& field);
bool apply_from_control(ui::control* c, int16_t& field);
bool apply_from_control(ui::control* c, int32_t& field);
bool apply_from_control(ui::control* c, double& field);
bool apply_text(ui::control* c, char* field, size_t width);
// Slot i takes the list's item i's staff id, -1 past the items.
void apply_list_box_ids(ui::list_box* box, int32_t* slots, int n);

// A staff member as link fields show him: his common name, else his
// second name, ", " and first name; nothing for an id that names nobody.
std::string staff_link_text(int32_t id);
bool fill_staff_link(ui::control* c, int32_t link, int tag);
bool is_required_name(required_container& list, const char* name, size_t width);

// The club list's label of a club competition ("Clubs in this competition (n/m)").
std::string club_list_caption(const qx3_club_comp& c, const qx3_comp_count& n);
// Rewrites the count label of one of the club's staff lists (all when null).
void write_club_list_label(Tfrm_panels* f, const char* list);

// A record's history entries sorted by season (equal seasons keep table order).
template <class T> std::vector<T*> history_of(container<T>& table, int32_t owner);
// Removes the entries with these ids (ascending) and closes the gaps from
// the end of the table, so that every id stays its position.
template <class T> void remove_history_entries(container<T>& table, std::vector<int32_t> ids);
// The history grids written back into their tables.
bool rebuild_staff_history(qx3_staff* s, Tfrm_panels* f);
bool rebuild_comp_history(container<qx3_club_comp_history>& table, qx3_club_comp* c, Tfrm_panels* f);
bool rebuild_staff_comp_history(qx3_staff_comp* c, Tfrm_panels* f);

// The days-out text of an injury type of the injury table (empty for none).
std::string injury_days_out_text(int index);

// A name field left: its text finds the name record of the nation (table 13
// first, 14 second, 15 common names) or makes one, the usage counts follow
// and the field's Tag becomes the record's id.
void assign_name_from_field(ui::control* field, int16_t table_id, int32_t nation);
// The highest cash of a club of that reputation (0-20), and its text in millions.
int32_t cash_limit(long reputation);
std::string cash_limit_millions_text(int32_t limit);

// The kind's fill or apply with a record of the kind's table.
bool fill_panel_of_kind(int kind, void* record);
bool apply_panel_of_kind(int kind, void* record);

} // namespace qxed
