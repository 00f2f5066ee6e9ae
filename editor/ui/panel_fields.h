// The editing panels' fields, one description per record kind. A
// description walks a record's shown fields in the order the panel is filled
// and names each field's control, the page it sits on and how it is shown;
// the same walk builds the controls on the panels form, fills them from a
// record and writes them back.
//
// A visitor V has:
//   page(caption)                   the following controls sit on that page
//   text(name, field, width)        a text of `width` bytes
//   num(name, field)                an integer of the field's width
//   real(name, field)               a 64-bit real
//   link(name, field, getter, ch)   a link shown by the getter's name
//   staff(name, field)              a link to a staff member
//   date(name, field, birth)        a date (mask "90.90.0000" for a birth date)
//   combo(name, field, how)         a drop-down list (see combo_rule)
//   flag(name, field)               a check box (255 ticked, 0 cleared)
//   rep(name, field)                a reputation shown divided by 500
//   hook(name)                      a step of the kind's own (see the fillers)
#pragma once
#include <cstdint>

#include "database.h"

namespace qxed {

// The chooser a link field opens.
enum chooser_kind {
  ch_club, ch_staff, ch_colour, ch_first_name, ch_second_name, ch_common_name, ch_nation, ch_stadium,
  ch_continent, ch_city, ch_club_comp, ch_weather
};

enum class combo_rule {
  index,       // item = value; no selection stores 255
  keep,        // item = value; no selection keeps the value
  plus_one,    // item = value + 1 (the home match day)
  job          // item = staff_job_to_list_index(value)
};

using name_getter = const char* (*)(const database&, int32_t);

// The hidden page of the genders and ids.
inline constexpr const char* various_page = "various";

template <class V> void describe_continent(V& v, qx3_continent& r) {
  v.text("continent_name", r.name, sizeof r.name);
  v.page(various_page);
  v.num("continent_name_gender", r.name_gender);
  v.page("");
  v.text("continent_three_letter_name", r.three_letter_name, sizeof r.three_letter_name);
  v.text("continent_name_continentality", r.name_continentality, sizeof r.name_continentality);
  v.text("continent_federation_name", r.federation_name, sizeof r.federation_name);
  v.page(various_page);
  v.num("continent_federation_name_gender", r.federation_name_gender);
  v.page("");
  v.text("continent_federation_short_name", r.federation_short_name, sizeof r.federation_short_name);
  v.page(various_page);
  v.num("continent_federation_short_name_gender", r.federation_short_name_gender);
  v.page("");
  v.real("continent_regional_strength", r.regional_strength);
}

template <class V> void describe_nation(V& v, qx3_nation& r) {
  v.hook("nation_label_required");
  v.page("&1. Details");
  v.text("nation_name", r.name, sizeof r.name);
  v.page(various_page);
  v.num("nation_name_gender", r.name_gender);
  v.page("&1. Details");
  v.text("nation_short_name", r.short_name, sizeof r.short_name);
  v.page(various_page);
  v.num("nation_short_name_gender", r.short_name_gender);
  v.page("&1. Details");
  v.text("nation_three_letter_name", r.three_letter_name, sizeof r.three_letter_name);
  v.text("nation_nationality_name", r.nationality_name, sizeof r.nationality_name);
  v.link("nation_continent", r.continent, continent_name_of, ch_continent);
  v.combo("nation_region", r.region, combo_rule::keep);
  v.combo("nation_actual_region", r.actual_region, combo_rule::keep);
  v.link("nation_capital_city", r.capital_city, city_name_of, ch_city);
  v.link("nation_national_stadium", r.national_stadium, stadium_name_of, ch_stadium);
  v.hook("nation_manager");
  v.combo("nation_first_language", r.first_language, combo_rule::index);
  v.combo("nation_second_language", r.second_language, combo_rule::index);
  v.combo("nation_third_language", r.third_language, combo_rule::index);
  v.page("&2. Stats");
  v.num("nation_number_clubs", r.number_clubs);
  v.num("nation_number_staff", r.number_staff);
  v.num("nation_season_update_day", r.season_update_day);
  v.combo("nation_group_membership", r.group_membership, combo_rule::index);
  v.num("nation_game_importance", r.game_importance);
  v.combo("nation_state_of_development", r.state_of_development, combo_rule::index);
  v.num("nation_league_standard", r.league_standard);
  v.rep("nation_reputation", r.reputation);
  v.page("&3. Coefficients");
  v.real("nation_fifa_coefficient_91", r.fifa_coefficient_91);
  v.real("nation_fifa_coefficient_92", r.fifa_coefficient_92);
  v.real("nation_fifa_coefficient_93", r.fifa_coefficient_93);
  v.real("nation_fifa_coefficient_94", r.fifa_coefficient_94);
  v.real("nation_fifa_coefficient_95", r.fifa_coefficient_95);
  v.real("nation_fifa_coefficient_96", r.fifa_coefficient_96);
  v.real("nation_fifa_coefficient_97", r.fifa_coefficient_97);
  v.real("nation_uefa_coefficient_91", r.uefa_coefficient_91);
  v.real("nation_uefa_coefficient_92", r.uefa_coefficient_92);
  v.real("nation_uefa_coefficient_93", r.uefa_coefficient_93);
  v.real("nation_uefa_coefficient_94", r.uefa_coefficient_94);
  v.real("nation_uefa_coefficient_95", r.uefa_coefficient_95);
  v.real("nation_uefa_coefficient_96", r.uefa_coefficient_96);
  v.page("&4. Preferences");
  v.link("nation_foreground_colour_1", r.foreground_colour_1, colour_name_of, ch_colour);
  v.link("nation_foreground_colour_2", r.foreground_colour_2, colour_name_of, ch_colour);
  v.link("nation_foreground_colour_3", r.foreground_colour_3, colour_name_of, ch_colour);
  v.link("nation_background_colour_1", r.background_colour_1, colour_name_of, ch_colour);
  v.link("nation_background_colour_2", r.background_colour_2, colour_name_of, ch_colour);
  v.link("nation_background_colour_3", r.background_colour_3, colour_name_of, ch_colour);
  v.link("nation_rival_nation_1", r.rival_nation[0], nation_name_of, ch_nation);
  v.link("nation_rival_nation_2", r.rival_nation[1], nation_name_of, ch_nation);
  v.link("nation_rival_nation_3", r.rival_nation[2], nation_name_of, ch_nation);
}

template <class V> void describe_city(V& v, qx3_city& r) {
  v.text("city_name", r.name, sizeof r.name);
  v.page(various_page);
  v.num("city_name_gender", r.name_gender);
  v.page("");
  v.link("city_nation", r.nation, nation_name_of, ch_nation);
  v.real("city_latitude", r.latitude);
  v.real("city_longtitude", r.longtitude);
  v.num("city_attraction", r.attraction);
  v.link("city_weather", r.weather, weather_name_of, ch_weather);
}

template <class V> void describe_stadium(V& v, qx3_stadium& r) {
  v.text("stadium_name", r.name, sizeof r.name);
  v.page(various_page);
  v.num("stadium_name_gender", r.name_gender);
  v.page("");
  v.link("stadium_city", r.city, city_name_of, ch_city);
  v.num("stadium_capacity", r.capacity);
  v.num("stadium_seating_capacity", r.seating_capacity);
  v.num("stadium_expansion_capacity", r.expansion_capacity);
  v.link("stadium_nearby_stadium", r.nearby_stadium, stadium_name_of, ch_stadium);
  v.flag("stadium_covered", r.covered);
  v.flag("stadium_under_soil_heating", r.under_soil_heating);
}

// Steps 1-37 of the club panel (the staff lists and labels are the filler's own).
template <class V> void describe_club(V& v, qx3_club& r) {
  v.hook("club_label_required");
  v.page("&1. Details");
  v.text("club_name", r.name, sizeof r.name);
  v.page(various_page);
  v.num("club_name_gender", r.name_gender);
  v.page("&1. Details");
  v.text("club_short_name", r.short_name, sizeof r.short_name);
  v.page(various_page);
  v.num("club_short_name_gender", r.short_name_gender);
  v.page("&1. Details");
  v.link("club_nation", r.nation, nation_name_of, ch_nation);
  v.link("club_division", r.division, club_comp_name_of, ch_club_comp);
  v.link("club_last_division", r.last_division, club_comp_name_of, ch_club_comp);
  v.num("club_last_position", r.last_position);
  v.link("club_reserve_division", r.reserve_division, club_comp_name_of, ch_club_comp);
  v.combo("club_professional_status", r.professional_status, combo_rule::index);
  v.num("club_cash", r.cash);
  v.page("&2. Stadium");
  v.link("club_stadium", r.stadium, stadium_name_of, ch_stadium);
  v.flag("club_own_stadium", r.own_stadium);
  v.link("club_reserve_stadium", r.reserve_stadium, stadium_name_of, ch_stadium);
  v.combo("club_home_match_day", r.home_match_day, combo_rule::plus_one);
  v.num("club_attendance", r.attendance);
  v.num("club_minimum_attendance", r.minimum_attendance);
  v.num("club_maximum_attendance", r.maximum_attendance);
  v.page("&1. Details");
  v.num("club_training", r.training);
  v.rep("club_reputation", r.reputation);
  v.flag("club_plc", r.plc);
  v.page("&4. Colours");
  v.link("club_foreground_colour_1", r.foreground_colour_1, colour_name_of, ch_colour);
  v.link("club_foreground_colour_2", r.foreground_colour_2, colour_name_of, ch_colour);
  v.link("club_foreground_colour_3", r.foreground_colour_3, colour_name_of, ch_colour);
  v.link("club_background_colour_1", r.background_colour_1, colour_name_of, ch_colour);
  v.link("club_background_colour_2", r.background_colour_2, colour_name_of, ch_colour);
  v.link("club_background_colour_3", r.background_colour_3, colour_name_of, ch_colour);
  v.page("&3. Prefs");
  v.staff("club_favourite_staff_1", r.favourite_staff[0]);
  v.staff("club_favourite_staff_2", r.favourite_staff[1]);
  v.staff("club_favourite_staff_3", r.favourite_staff[2]);
  v.staff("club_disliked_staff_1", r.disliked_staff[0]);
  v.staff("club_disliked_staff_2", r.disliked_staff[1]);
  v.staff("club_disliked_staff_3", r.disliked_staff[2]);
  v.link("club_rival_club_1", r.rival_club[0], club_short_name_of, ch_club);
  v.link("club_rival_club_2", r.rival_club[1], club_short_name_of, ch_club);
  v.link("club_rival_club_3", r.rival_club[2], club_short_name_of, ch_club);
  v.page("&5. Board");
  v.staff("club_chairman", r.chairman);
  v.hook("club_directors");
  v.page("&6. Staff");
  v.staff("club_manager", r.manager);
  v.staff("club_assistant_manager", r.assistant_manager);
  v.hook("club_staff_lists");
}

// Staff steps 1-15.
template <class V> void describe_staff_personal(V& v, qx3_staff& r) {
  v.page("&1. Pers");
  v.link("staff_first_name", r.first_name, first_name_of, ch_first_name);
  v.link("staff_second_name", r.second_name, second_name_of, ch_second_name);
  v.link("staff_common_name", r.common_name, common_name_of, ch_common_name);
  v.date("staff_date_of_birth", r.date_of_birth, true);
  v.num("staff_year_of_birth", r.year_of_birth);
  v.link("staff_nation", r.nation, nation_name_of, ch_nation);
  v.link("staff_second_nation", r.second_nation, nation_name_of, ch_nation);
  v.num("staff_int_apps", r.int_apps);
  v.num("staff_int_goals", r.int_goals);
}
template <class V> void describe_staff_club_contract(V& v, qx3_staff& r) {
  v.page("panel_staff_club_contract");
  v.link("staff_club_contracted", r.club_contracted, club_short_name_of, ch_club);
  v.combo("staff_club_job_for", r.club_job_for, combo_rule::job);
  v.hook("staff_club_date_joined");
  v.date("staff_club_contract_expires", r.club_contract_expires, false);
  v.num("staff_club_estimated_wage", r.club_estimated_wage);
  v.num("staff_club_estimated_value", r.club_estimated_value);
}
// Staff steps 17-20.
template <class V> void describe_staff_nation_contract(V& v, qx3_staff& r) {
  v.page("panel_staff_nation_contract");
  v.link("staff_nation_contracted", r.nation_contracted, nation_club_name_of, ch_nation);
  v.combo("staff_nation_job_for", r.nation_job_for, combo_rule::job);
  v.date("staff_nation_date_joined", r.nation_date_joined, false);
  v.date("staff_nation_contract_expires", r.nation_contract_expires, false);
}
// Staff steps 22-32.
template <class V> void describe_staff_mental(V& v, qx3_staff& r) {
  v.page("&3. Mental");
  v.num("staff_adaptability", r.adaptability);
  v.num("staff_ambition", r.ambition);
  v.num("staff_determination", r.determination);
  v.num("staff_loyalty", r.loyalty);
  v.num("staff_pressure", r.pressure);
  v.num("staff_professionalism", r.professionalism);
  v.num("staff_sportsmanship", r.sportsmanship);
  v.num("staff_temperament", r.temperament);
  v.page("panel_staff_club_contract");
  v.combo("staff_playing_squad", r.playing_squad, combo_rule::index);
  v.page(various_page);
  v.num("staff_club_valuation", r.club_valuation);
  v.page("&1. Pers");
  v.combo("staff_classification", r.classification, combo_rule::index);
}
template <class V> void describe_staff_preferences(V& v, qx3_staff_preferences& p) {
  v.page("&4. Prefs");
  v.link("staff_favourite_club_1", p.favourite_club[0], club_short_name_of, ch_club);
  v.link("staff_favourite_club_2", p.favourite_club[1], club_short_name_of, ch_club);
  v.link("staff_favourite_club_3", p.favourite_club[2], club_short_name_of, ch_club);
  v.link("staff_disliked_club_1", p.disliked_club[0], club_short_name_of, ch_club);
  v.link("staff_disliked_club_2", p.disliked_club[1], club_short_name_of, ch_club);
  v.link("staff_disliked_club_3", p.disliked_club[2], club_short_name_of, ch_club);
  v.staff("staff_favourite_staff_1", p.favourite_staff[0]);
  v.staff("staff_favourite_staff_2", p.favourite_staff[1]);
  v.staff("staff_favourite_staff_3", p.favourite_staff[2]);
  v.staff("staff_disliked_staff_1", p.disliked_staff[0]);
  v.staff("staff_disliked_staff_2", p.disliked_staff[1]);
  v.staff("staff_disliked_staff_3", p.disliked_staff[2]);
}

inline constexpr const char* non_player_attribute_fields[non_player_attribute_count] = {
    "staff_np_attacking", "staff_np_business", "staff_np_coaching", "staff_np_coaching_gk",
    "staff_np_coaching_technique", "staff_np_directness", "staff_np_discipline", "staff_np_free_roles",
    "staff_np_interference", "staff_np_judgement", "staff_np_judging_potential", "staff_np_man_handling",
    "staff_np_marking", "staff_np_motivating", "staff_np_offside", "staff_np_patience",
    "staff_np_physiotherapy", "staff_np_pressing", "staff_np_resources", "staff_np_tactics",
    "staff_np_youngsters"};
inline constexpr const char* player_attribute_fields[player_attribute_count] = {
    "staff_pl_acceleration", "staff_pl_aggression", "staff_pl_agility", "staff_pl_anticipation",
    "staff_pl_balance", "staff_pl_bravery", "staff_pl_consistency", "staff_pl_corners", "staff_pl_crossing",
    "staff_pl_decisions", "staff_pl_dirtiness", "staff_pl_dribbling", "staff_pl_finishing", "staff_pl_flair",
    "staff_pl_free_kicks", "staff_pl_handling", "staff_pl_heading", "staff_pl_important_matches",
    "staff_pl_injury_proneness", "staff_pl_jumping", "staff_pl_leadership", "staff_pl_left_foot",
    "staff_pl_long_shots", "staff_pl_marking", "staff_pl_movement", "staff_pl_natural_fitness",
    "staff_pl_one_on_ones", "staff_pl_pace", "staff_pl_passing", "staff_pl_penalties",
    "staff_pl_positioning", "staff_pl_reflexes", "staff_pl_right_foot", "staff_pl_stamina",
    "staff_pl_strength", "staff_pl_tackling", "staff_pl_teamwork", "staff_pl_technique",
    "staff_pl_throw_ins", "staff_pl_versatility", "staff_pl_vision", "staff_pl_work_rate"};
// The position edits of both parts, by player_position.
inline constexpr const char* np_position_fields[position_count] = {
    "staff_np_goalkeeper", "staff_np_sweeper", "staff_np_defender", "staff_np_def_midfielder",
    "staff_np_midfielder", "staff_np_att_midfielder", "staff_np_attacker", "staff_np_wing_back"};
inline constexpr const char* pl_position_fields[position_count] = {
    "staff_pl_goalkeeper", "staff_pl_sweeper", "staff_pl_defender", "staff_pl_def_midfielder",
    "staff_pl_midfielder", "staff_pl_att_midfielder", "staff_pl_attacker", "staff_pl_wing_back"};

template <class V> void describe_staff_non_player(V& v, qx3_staff_non_player& n) {
  v.page("&5. Coach");
  v.num("staff_np_current_ability", n.current_ability);
  v.num("staff_np_potential_ability", n.potential_ability);
  v.num("staff_np_home_reputation", n.home_reputation);
  v.num("staff_np_current_reputation", n.current_reputation);
  v.num("staff_np_world_reputation", n.world_reputation);
  for (int i = 0; i < non_player_attribute_count; ++i) v.num(non_player_attribute_fields[i], n.attributes[i]);
  v.page("&6. Types");
  v.combo("staff_np_preferred_formation", n.preferred_formation, combo_rule::index);
  for (int i = 0; i < position_count; ++i) v.staff(np_position_fields[i], n.preferred_models[i]);
}

template <class V> void describe_staff_player(V& v, qx3_staff_player& p) {
  v.page("&7. Pos");
  v.num("staff_pl_squad_number", p.squad_number);
  v.num("staff_pl_current_ability", p.current_ability);
  v.num("staff_pl_potential_ability", p.potential_ability);
  v.num("staff_pl_home_reputation", p.home_reputation);
  v.num("staff_pl_current_reputation", p.current_reputation);
  v.num("staff_pl_world_reputation", p.world_reputation);
  v.num("staff_pl_right_side", p.sides[side_right]);
  v.num("staff_pl_left_side", p.sides[side_left]);
  v.num("staff_pl_central", p.sides[side_central]);
  for (int i = 0; i < position_count; ++i) v.num(pl_position_fields[i], p.positions[i]);
  v.num("staff_pl_free_role", p.sides[side_free_role]);
  v.page("&8. Player");
  for (int i = 0; i < player_attribute_count; ++i) v.num(player_attribute_fields[i], p.attributes[i]);
}

template <class V> void describe_club_comp(V& v, qx3_club_comp& r) {
  v.page("&1. Details");
  v.text("club_competition_name", r.name, sizeof r.name);
  v.page(various_page);
  v.num("club_competition_name_gender", r.name_gender);
  v.page("&1. Details");
  v.text("club_competition_short_name", r.short_name, sizeof r.short_name);
  v.page(various_page);
  v.num("club_competition_short_name_gender", r.short_name_gender);
  v.page("&1. Details");
  v.text("club_competition_three_letter_name", r.three_letter_name, sizeof r.three_letter_name);
  v.num("club_competition_scope", r.scope);
  v.num("club_competition_selected", r.selected);
  v.link("club_competition_continent", r.continent, continent_name_of, ch_continent);
  v.link("club_competition_nation", r.nation, nation_name_of, ch_nation);
  v.link("club_competition_foreground_colour", r.foreground_colour, colour_name_of, ch_colour);
  v.link("club_competition_background_colour", r.background_colour, colour_name_of, ch_colour);
  v.num("club_competition_reputation", r.reputation);
}

template <class V> void describe_staff_comp(V& v, qx3_staff_comp& r) {
  v.page("&1. Details");
  v.text("staff_competition_name", r.name, sizeof r.name);
  v.page(various_page);
  v.num("staff_competition_name_gender", r.name_gender);
  v.page("&1. Details");
  v.text("staff_competition_short_name", r.short_name, sizeof r.short_name);
  v.page(various_page);
  v.num("staff_competition_short_name_gender", r.short_name_gender);
  v.page("&1. Details");
  v.link("staff_competition_continent", r.continent, continent_name_of, ch_continent);
  v.link("staff_competition_nation", r.nation, nation_name_of, ch_nation);
  v.link("staff_competition_foreground_colour", r.foreground_colour, colour_name_of, ch_colour);
  v.link("staff_competition_background_colour", r.background_colour, colour_name_of, ch_colour);
  v.num("staff_competition_reputation", r.reputation);
}

template <class V> void describe_official(V& v, qx3_official& r) {
  v.page("&1. Details");
  v.hook("official_first_name");
  v.hook("official_second_name");
  v.date("official_date_of_birth", r.date_of_birth, false);
  v.num("official_year_of_birth", r.year_of_birth);
  v.link("official_nation", r.nation, nation_name_of, ch_nation);
  v.link("official_city", r.city, city_name_of, ch_city);
  v.page("&2. Attributes");
  v.num("official_current_ability", r.current_ability);
  v.num("official_potential_ability", r.potential_ability);
  v.num("official_reputation", r.reputation);
  v.num("official_allowing_flow", r.allowing_flow);
  v.num("official_discipline", r.discipline);
  v.num("official_important_matches", r.important_matches);
  v.num("official_pressure", r.pressure);
  v.num("official_refereeing", r.refereeing);
  v.num("official_running_line", r.running_line);
  v.num("official_timekeeping", r.timekeeping);
}

template <class V> void describe_colour(V& v, qx3_colour& r) {
  v.text("colour_name", r.name, sizeof r.name);
  v.num("colour_red_intensity", r.red_intensity);
  v.num("colour_green_intensity", r.green_intensity);
  v.num("colour_blue_intensity", r.blue_intensity);
}

template <class V> void describe_index(V& v, qx3_index& r) {
  v.text("index_filename", r.filename, sizeof r.filename);
  v.num("index_table_size", r.table_size);
  v.num("index_offset", r.offset);
  v.num("index_version", r.version);
}

inline constexpr const char* weather_seasons[4] = {"spring", "summer", "autumn", "winter"};
inline constexpr const char* weather_pages[4] = {"&1. Spring", "&2. Summer", "&3. Autumn", "&4. Winter"};
inline constexpr const char* weather_chances[18] = {
    "season_start_day", "wind_calm", "wind_breezy", "wind_gusty", "wind_strong", "wind_gale",
    "precipitation_dry", "precipitation_wet", "precipitation_drizzle", "precipitation_shower",
    "precipitation_down_pour", "temperature_freezing", "temperature_cold", "temperature_mild",
    "temperature_fine", "temperature_warm", "temperature_hot", "temperature_very_hot"};

// The control names of the weather panel, kept for the walk.
const char* weather_field_name(int season, int field);

template <class V> void describe_weather(V& v, qx3_weather& r) {
  v.text("weather_name", r.name, sizeof r.name);
  qx3_season* blocks[4] = {&r.spring, &r.summer, &r.autumn, &r.winter};
  for (int s = 0; s < 4; ++s) {
    qx3_season& b = *blocks[s];
    v.page(weather_pages[s]);
    v.num(weather_field_name(s, 0), b.season_start_day);
    int8_t* chances[17] = {&b.wind_calm, &b.wind_breezy, &b.wind_gusty, &b.wind_strong, &b.wind_gale,
                           &b.precipitation_dry, &b.precipitation_wet, &b.precipitation_drizzle,
                           &b.precipitation_shower, &b.precipitation_down_pour, &b.temperature_freezing,
                           &b.temperature_cold, &b.temperature_mild, &b.temperature_fine,
                           &b.temperature_warm, &b.temperature_hot, &b.temperature_very_hot};
    for (int i = 0; i < 17; ++i) v.num(weather_field_name(s, i + 1), *chances[i]);
  }
}

template <class V> void describe_name(V& v, qx3_name& r) {
  v.text("name_name", r.name, sizeof r.name);
  v.link("name_nation", r.nation, nation_name_of, ch_nation);
  v.num("name_count", r.count);
}

} // namespace qxed
