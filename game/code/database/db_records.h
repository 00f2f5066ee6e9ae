#pragma once
// The game's database records. In memory a link between records is a typed
// pointer (null for none); in the table files it is the target's id (-1 for
// none). The byte layout on disk is given by each record's field list
// (visit_fields below), which the codecs of db_codec.h walk; these structs are
// never copied to or from a file as they are.
#include <cstdint>

struct qx3_continent;
struct qx3_nation;
struct qx3_city;
struct qx3_stadium;
struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;
struct qx3_staff_non_player;
struct qx3_staff_preferences;
struct qx3_club_comp;
struct qx3_colour;
struct qx3_name;

// The 8-byte date of the records: day of the year (0 = 1 January), year and
// the year's leap flag.
struct DB_DATE {
    int16_t day = 40;
    uint16_t year = 1972;
    int32_t leap = 1;
};

// Which table a link points into. Names and competitions have several tables
// of one record type, so the pointer type alone does not say.
enum class DB_TABLE : uint8_t {
    continents,
    nations,
    cities,
    stadiums,
    clubs,
    staff,
    non_players,
    players,
    preferences,
    club_comps,
    colours,
    first_names,
    second_names,
    common_names,
};

// Whether an id at or beyond the target table's count is quietly dropped
// (bounded) or is a fault of the file (checked).
enum class DB_RANGE : uint8_t { bounded, checked, reported_player, reported_preferences, reported_non_player };

struct qx3_continent {
    int32_t id = 0;
    char name[26] = {};
    int8_t name_gender = 0;
    char three_letter_name[4] = {};
    char name_continentality[26] = {};
    char federation_name[101] = {};
    int8_t federation_name_gender = 0;
    char federation_short_name[26] = {};
    int8_t federation_short_name_gender = 0;
    double regional_strength = 0;
};

struct qx3_nation {
    int32_t id = 0;
    char name[51] = {};
    int8_t name_gender = 0;
    char short_name[26] = {};
    int8_t short_name_gender = 0;
    char three_letter_name[4] = {};
    char nationality_name[26] = {};
    qx3_continent* continent = nullptr;
    int8_t region = 0;
    uint8_t actual_region = 0;
    int8_t first_language = 0;
    int8_t second_language = 0;
    int8_t third_language = 0;
    qx3_city* capital_city = nullptr;
    int8_t state_of_development = 0;
    int8_t group_membership = 0;
    qx3_stadium* national_stadium = nullptr;
    int8_t game_importance = 0;
    int8_t league_standard = 0;
    int16_t number_clubs = 0;
    int32_t number_staff = 0;
    int16_t season_update_day = 0;
    int16_t reputation = 0;
    qx3_colour* foreground_colour_1 = nullptr;
    qx3_colour* background_colour_1 = nullptr;
    qx3_colour* foreground_colour_2 = nullptr;
    qx3_colour* background_colour_2 = nullptr;
    qx3_colour* foreground_colour_3 = nullptr;
    qx3_colour* background_colour_3 = nullptr;
    double base_coefficient = 0;       // the 1997 coefficient
    double coefficient_history[5] = {};  // oldest first
    double coefficient_points = 0;     // current-year points
    double uefa_coefficients[6] = {};
    qx3_nation* rival_nation_1 = nullptr;
    qx3_nation* rival_nation_2 = nullptr;
    qx3_nation* rival_nation_3 = nullptr;
    uint8_t league_selection = 0;  // 0 not selected, 1 background, 2 foreground, 4 extra division
    uint8_t game_state[4] = {};
    uint8_t months_counter = 0;
};

struct qx3_city {
    int32_t id = 0;
    char name[26] = {};
    int8_t name_gender = 0;
    qx3_nation* nation = nullptr;
    double latitude = 0;
    double longtitude = 0;
    int8_t attraction = 0;
    int32_t weather = 0;  // index of a region of "weather.cfg"
};

struct qx3_stadium {
    int32_t id = 0;
    char name[51] = {};
    int8_t name_gender = 0;
    qx3_city* city = nullptr;
    int32_t capacity = 0;
    int32_t seating_capacity = 0;
    int32_t expansion_capacity = 0;
    qx3_stadium* nearby_stadium = nullptr;
    uint8_t covered = 0;
    uint8_t under_soil_heating = 0;
};

struct qx3_club {
    int32_t id = 0;
    char name[51] = {};
    int8_t name_gender = 0;
    char short_name[26] = {};
    int8_t short_name_gender = 0;
    qx3_nation* nation = nullptr;
    qx3_club_comp* division = nullptr;
    qx3_club_comp* last_division = nullptr;
    int8_t last_position = 0;
    qx3_club_comp* reserve_division = nullptr;
    int8_t professional_status = 0;
    int32_t cash = 0;
    qx3_stadium* stadium = nullptr;
    uint8_t own_stadium = 0;
    qx3_stadium* reserve_stadium = nullptr;
    int8_t home_match_day = 0;
    int32_t attendance = 0;
    int32_t minimum_attendance = 0;
    int32_t maximum_attendance = 0;
    int8_t training = 0;
    int16_t reputation = 0;
    uint8_t plc = 0;
    qx3_colour* foreground_colour_1 = nullptr;
    qx3_colour* background_colour_1 = nullptr;
    qx3_colour* foreground_colour_2 = nullptr;
    qx3_colour* background_colour_2 = nullptr;
    qx3_colour* foreground_colour_3 = nullptr;
    qx3_colour* background_colour_3 = nullptr;
    qx3_staff* favourite_staff[3] = {};
    qx3_staff* disliked_staff[3] = {};
    qx3_club* rival_club[3] = {};
    qx3_staff* chairman = nullptr;
    qx3_staff* directors[3] = {};
    qx3_staff* manager = nullptr;
    qx3_staff* assistant_manager = nullptr;
    qx3_staff* squad[50] = {};
    qx3_staff* coaches[5] = {};
    qx3_staff* scouts[7] = {};
    qx3_staff* physios[3] = {};
    int32_t continental_qualification = 0;  // club-competition index, -1 none
    uint8_t entry_kind = 0;
    qx3_staff* selected_team[20] = {};
    int32_t game_values[5] = {};
    uint8_t is_b_team = 0;
};

struct qx3_staff {
    int32_t id = 0;
    qx3_name* first_name = nullptr;
    qx3_name* second_name = nullptr;
    qx3_name* common_name = nullptr;
    DB_DATE date_of_birth;
    int16_t year_of_birth = 0;  // whole years of age once the game runs
    qx3_nation* nation = nullptr;
    qx3_nation* second_nation = nullptr;
    uint8_t int_apps = 0;
    uint8_t int_goals = 0;
    qx3_club* nation_contracted = nullptr;  // a national side
    int8_t nation_job = 0;
    DB_DATE nation_date_joined;
    DB_DATE nation_contract_expires;
    qx3_club* club_contracted = nullptr;
    int8_t club_job = 0;
    DB_DATE club_date_joined;
    DB_DATE club_contract_expires;
    int32_t estimated_wage = 0;
    int32_t estimated_value = 0;
    int8_t adaptability = 0;
    int8_t ambition = 0;
    int8_t determination = 0;
    int8_t loyalty = 0;
    int8_t pressure = 0;
    int8_t professionalism = 0;
    int8_t sportsmanship = 0;
    int8_t temperament = 0;
    int8_t playing_squad = 0;   // bit 1 senior squad, bit 2 reserve squad
    int8_t classification = 0;  // 6: a free spare record; human-manager slot state in the last 16
    int8_t club_valuation = 0;
    qx3_staff_player* player = nullptr;
    qx3_staff_preferences* preferences = nullptr;
    qx3_staff_non_player* non_player = nullptr;
    uint8_t registration_state = 0;  // European squad registration
};

struct qx3_staff_player {
    int32_t id = 0;
    int8_t squad_number = 0;
    int16_t current_ability = 0;
    int16_t potential_ability = 0;
    int16_t home_reputation = 0;
    int16_t current_reputation = 0;
    int16_t world_reputation = 0;
    int8_t positions[8] = {};   // goalkeeper ... wing back
    int8_t sides[4] = {};       // right, left, central, free role
    int8_t attributes[42] = {}; // acceleration ... work rate
    uint8_t morale = 0;
};

struct qx3_staff_non_player {
    int32_t id = 0;
    int16_t current_ability = 0;
    int16_t potential_ability = 0;
    int16_t home_reputation = 0;
    int16_t current_reputation = 0;
    int16_t world_reputation = 0;
    int8_t attributes[21] = {};  // attacking ... youngsters
    qx3_staff* preferred_players[8] = {};  // one model player per position
    int8_t preferred_formation = 0;
};

struct qx3_staff_preferences {
    int32_t id = 0;
    qx3_club* favourite_club[3] = {};
    qx3_club* disliked_club[3] = {};
    qx3_staff* favourite_staff[3] = {};
    qx3_staff* disliked_staff[3] = {};
};

struct qx3_staff_history {
    int32_t id = 0;
    qx3_staff* staff = nullptr;
    int16_t season = 0;
    qx3_club* club = nullptr;
    int8_t loan = 0;
    uint8_t apps = 0;
    uint8_t goals = 0;
};

struct qx3_club_comp {
    int32_t id = 0;
    char name[51] = {};
    int8_t name_gender = 0;
    char short_name[26] = {};
    int8_t short_name_gender = 0;
    char three_letter_name[4] = {};
    int8_t scope = 0;
    int8_t selected = 0;
    qx3_continent* continent = nullptr;
    qx3_nation* nation = nullptr;
    qx3_colour* foreground_colour = nullptr;
    qx3_colour* background_colour = nullptr;
    int16_t reputation = 0;
};

struct qx3_club_comp_history {
    int32_t id = 0;
    qx3_club_comp* competition = nullptr;
    int16_t year = 0;
    qx3_club* winners = nullptr;
    qx3_club* runners_up = nullptr;
    qx3_club* third_place = nullptr;
    qx3_club* hosts = nullptr;
};

struct qx3_staff_comp {
    int32_t id = 0;
    char name[51] = {};
    int8_t name_gender = 0;
    char short_name[26] = {};
    int8_t short_name_gender = 0;
    qx3_continent* continent = nullptr;
    qx3_nation* nation = nullptr;
    qx3_colour* foreground_colour = nullptr;
    qx3_colour* background_colour = nullptr;
    int16_t reputation = 0;
};

// One placing of an award's roll of honour: ids as written, not resolved.
struct DB_PLACING {
    int32_t first_name = -1;
    int32_t second_name = -1;
    int32_t staff = -1;
    int32_t reserved = -1;
};

struct qx3_staff_comp_history {
    int32_t id = 0;
    int32_t staff_comp = 0;
    int16_t season = 0;
    DB_PLACING winners;
    DB_PLACING runners_up;
    DB_PLACING third_place;
};

struct qx3_official {
    int32_t id = 0;
    qx3_name* first_name = nullptr;
    qx3_name* second_name = nullptr;
    DB_DATE date_of_birth;
    int16_t year_of_birth = 0;
    qx3_nation* nation = nullptr;
    qx3_city* city = nullptr;
    int16_t current_ability = 0;
    int16_t potential_ability = 0;
    int16_t reputation = 0;
    int8_t ratings[7] = {};
};

struct qx3_colour {
    int32_t id = 0;
    char name[51] = {};
    uint8_t red_intensity = 0;
    uint8_t green_intensity = 0;
    uint8_t blue_intensity = 0;
};

struct qx3_name {
    char name[51] = {};
    int32_t id = 0;
    int32_t nation = -1;  // a nation id, not resolved
    int8_t count = 0;
};

// One entry of "index.dat".
struct qx3_index {
    char file_name[51] = {};
    int32_t table_type = -1;
    int32_t record_count = 0;
    int32_t byte_offset = 0;
    int32_t version = 0;
};

// ---------------------------------------------------------------------------
// Field lists. A visitor V offers:
//   i8/u8/i16/u16/i32/f64(field), text(char*, width), bytes(uint8_t*, n),
//   date(DB_DATE&), link(T*& field, DB_TABLE, DB_RANGE).
// The order and widths here are the file layout.

template <class V> constexpr void visit_date(V& v, DB_DATE& d) {
    v.i16(d.day);
    v.u16(d.year);
    v.i32(d.leap);
}

template <class V> constexpr void visit_fields(V& v, qx3_continent& r) {
    v.i32(r.id);
    v.text(r.name, 26);
    v.i8(r.name_gender);
    v.text(r.three_letter_name, 4);
    v.text(r.name_continentality, 26);
    v.text(r.federation_name, 101);
    v.i8(r.federation_name_gender);
    v.text(r.federation_short_name, 26);
    v.i8(r.federation_short_name_gender);
    v.f64(r.regional_strength);
}

template <class V> constexpr void visit_fields(V& v, qx3_nation& r) {
    using T = DB_TABLE;
    constexpr DB_RANGE c = DB_RANGE::checked;
    v.i32(r.id);
    v.text(r.name, 51);
    v.i8(r.name_gender);
    v.text(r.short_name, 26);
    v.i8(r.short_name_gender);
    v.text(r.three_letter_name, 4);
    v.text(r.nationality_name, 26);
    v.link(r.continent, T::continents, c);
    v.i8(r.region);
    v.u8(r.actual_region);
    v.i8(r.first_language);
    v.i8(r.second_language);
    v.i8(r.third_language);
    v.link(r.capital_city, T::cities, c);
    v.i8(r.state_of_development);
    v.i8(r.group_membership);
    v.link(r.national_stadium, T::stadiums, c);
    v.i8(r.game_importance);
    v.i8(r.league_standard);
    v.i16(r.number_clubs);
    v.i32(r.number_staff);
    v.i16(r.season_update_day);
    v.i16(r.reputation);
    v.link(r.foreground_colour_1, T::colours, c);
    v.link(r.background_colour_1, T::colours, c);
    v.link(r.foreground_colour_2, T::colours, c);
    v.link(r.background_colour_2, T::colours, c);
    v.link(r.foreground_colour_3, T::colours, c);
    v.link(r.background_colour_3, T::colours, c);
    v.f64(r.base_coefficient);
    for (double& d : r.coefficient_history) v.f64(d);
    v.f64(r.coefficient_points);
    for (double& d : r.uefa_coefficients) v.f64(d);
    v.link(r.rival_nation_1, T::nations, c);
    v.link(r.rival_nation_2, T::nations, c);
    v.link(r.rival_nation_3, T::nations, c);
    v.u8(r.league_selection);
    v.bytes(r.game_state, 4);
    v.u8(r.months_counter);
}

template <class V> constexpr void visit_fields(V& v, qx3_city& r) {
    v.i32(r.id);
    v.text(r.name, 26);
    v.i8(r.name_gender);
    v.link(r.nation, DB_TABLE::nations, DB_RANGE::checked);
    v.f64(r.latitude);
    v.f64(r.longtitude);
    v.i8(r.attraction);
    v.i32(r.weather);
}

template <class V> constexpr void visit_fields(V& v, qx3_stadium& r) {
    v.i32(r.id);
    v.text(r.name, 51);
    v.i8(r.name_gender);
    v.link(r.city, DB_TABLE::cities, DB_RANGE::bounded);
    v.i32(r.capacity);
    v.i32(r.seating_capacity);
    v.i32(r.expansion_capacity);
    v.link(r.nearby_stadium, DB_TABLE::stadiums, DB_RANGE::bounded);
    v.u8(r.covered);
    v.u8(r.under_soil_heating);
}

template <class V> constexpr void visit_fields(V& v, qx3_club& r) {
    using T = DB_TABLE;
    constexpr DB_RANGE b = DB_RANGE::bounded;
    v.i32(r.id);
    v.text(r.name, 51);
    v.i8(r.name_gender);
    v.text(r.short_name, 26);
    v.i8(r.short_name_gender);
    v.link(r.nation, T::nations, b);
    v.link(r.division, T::club_comps, b);
    v.link(r.last_division, T::club_comps, b);
    v.i8(r.last_position);
    v.link(r.reserve_division, T::club_comps, b);
    v.i8(r.professional_status);
    v.i32(r.cash);
    v.link(r.stadium, T::stadiums, b);
    v.u8(r.own_stadium);
    v.link(r.reserve_stadium, T::stadiums, b);
    v.i8(r.home_match_day);
    v.i32(r.attendance);
    v.i32(r.minimum_attendance);
    v.i32(r.maximum_attendance);
    v.i8(r.training);
    v.i16(r.reputation);
    v.u8(r.plc);
    v.link(r.foreground_colour_1, T::colours, b);
    v.link(r.background_colour_1, T::colours, b);
    v.link(r.foreground_colour_2, T::colours, b);
    v.link(r.background_colour_2, T::colours, b);
    v.link(r.foreground_colour_3, T::colours, b);
    v.link(r.background_colour_3, T::colours, b);
    for (auto& p : r.favourite_staff) v.link(p, T::staff, b);
    for (auto& p : r.disliked_staff) v.link(p, T::staff, b);
    for (auto& p : r.rival_club) v.link(p, T::clubs, b);
    v.link(r.chairman, T::staff, b);
    for (auto& p : r.directors) v.link(p, T::staff, b);
    v.link(r.manager, T::staff, b);
    v.link(r.assistant_manager, T::staff, b);
    for (auto& p : r.squad) v.squad_link(p);
    for (auto& p : r.coaches) v.link(p, T::staff, b);
    for (auto& p : r.scouts) v.link(p, T::staff, b);
    for (auto& p : r.physios) v.link(p, T::staff, b);
    v.i32(r.continental_qualification);
    v.u8(r.entry_kind);
    for (auto& p : r.selected_team) v.link(p, T::staff, b);
    for (int32_t& g : r.game_values) v.i32(g);
    v.u8(r.is_b_team);
}

template <class V> constexpr void visit_fields(V& v, qx3_staff& r) {
    using T = DB_TABLE;
    constexpr DB_RANGE c = DB_RANGE::checked;
    // A name link that pointed into another name table is saved with that
    // table's id, which may lie beyond its own table: it is dropped, and the
    // load's staff repair gives the staff member a blank name.
    constexpr DB_RANGE names = DB_RANGE::bounded;
    v.i32(r.id);
    v.link(r.first_name, T::first_names, names);
    v.link(r.second_name, T::second_names, names);
    v.link(r.common_name, T::common_names, names);
    v.date(r.date_of_birth);
    v.i16(r.year_of_birth);
    v.link(r.nation, T::nations, c);
    v.link(r.second_nation, T::nations, c);
    v.u8(r.int_apps);
    v.u8(r.int_goals);
    v.link(r.nation_contracted, T::clubs, c);
    v.i8(r.nation_job);
    v.date(r.nation_date_joined);
    v.date(r.nation_contract_expires);
    v.link(r.club_contracted, T::clubs, c);
    v.i8(r.club_job);
    v.date(r.club_date_joined);
    v.date(r.club_contract_expires);
    v.i32(r.estimated_wage);
    v.i32(r.estimated_value);
    v.i8(r.adaptability);
    v.i8(r.ambition);
    v.i8(r.determination);
    v.i8(r.loyalty);
    v.i8(r.pressure);
    v.i8(r.professionalism);
    v.i8(r.sportsmanship);
    v.i8(r.temperament);
    v.i8(r.playing_squad);
    v.i8(r.classification);
    v.i8(r.club_valuation);
    v.link(r.player, T::players, DB_RANGE::reported_player);
    v.link(r.preferences, T::preferences, DB_RANGE::reported_preferences);
    v.link(r.non_player, T::non_players, DB_RANGE::reported_non_player);
    v.u8(r.registration_state);
}

template <class V> constexpr void visit_fields(V& v, qx3_staff_player& r) {
    v.i32(r.id);
    v.i8(r.squad_number);
    v.i16(r.current_ability);
    v.i16(r.potential_ability);
    v.i16(r.home_reputation);
    v.i16(r.current_reputation);
    v.i16(r.world_reputation);
    for (int8_t& x : r.positions) v.i8(x);
    for (int8_t& x : r.sides) v.i8(x);
    for (int8_t& x : r.attributes) v.i8(x);
    v.u8(r.morale);
}

template <class V> constexpr void visit_fields(V& v, qx3_staff_non_player& r) {
    v.i32(r.id);
    v.i16(r.current_ability);
    v.i16(r.potential_ability);
    v.i16(r.home_reputation);
    v.i16(r.current_reputation);
    v.i16(r.world_reputation);
    for (int8_t& x : r.attributes) v.i8(x);
    for (auto& p : r.preferred_players) v.link(p, DB_TABLE::staff, DB_RANGE::bounded);
    v.i8(r.preferred_formation);
}

template <class V> constexpr void visit_fields(V& v, qx3_staff_preferences& r) {
    v.i32(r.id);
    for (auto& p : r.favourite_club) v.link(p, DB_TABLE::clubs, DB_RANGE::checked);
    for (auto& p : r.disliked_club) v.link(p, DB_TABLE::clubs, DB_RANGE::checked);
    for (auto& p : r.favourite_staff) v.link(p, DB_TABLE::staff, DB_RANGE::checked);
    for (auto& p : r.disliked_staff) v.link(p, DB_TABLE::staff, DB_RANGE::checked);
}

template <class V> constexpr void visit_fields(V& v, qx3_staff_history& r) {
    v.i32(r.id);
    v.link(r.staff, DB_TABLE::staff, DB_RANGE::checked);
    v.i16(r.season);
    v.link(r.club, DB_TABLE::clubs, DB_RANGE::checked);
    v.i8(r.loan);
    v.u8(r.apps);
    v.u8(r.goals);
}

template <class V> constexpr void visit_fields(V& v, qx3_club_comp& r) {
    using T = DB_TABLE;
    constexpr DB_RANGE c = DB_RANGE::checked;
    v.i32(r.id);
    v.text(r.name, 51);
    v.i8(r.name_gender);
    v.text(r.short_name, 26);
    v.i8(r.short_name_gender);
    v.text(r.three_letter_name, 4);
    v.i8(r.scope);
    v.i8(r.selected);
    v.link(r.continent, T::continents, c);
    v.link(r.nation, T::nations, c);
    v.link(r.foreground_colour, T::colours, c);
    v.link(r.background_colour, T::colours, c);
    v.i16(r.reputation);
}

template <class V> constexpr void visit_fields(V& v, qx3_club_comp_history& r) {
    v.i32(r.id);
    v.link(r.competition, DB_TABLE::club_comps, DB_RANGE::checked);
    v.i16(r.year);
    v.link(r.winners, DB_TABLE::clubs, DB_RANGE::checked);
    v.link(r.runners_up, DB_TABLE::clubs, DB_RANGE::checked);
    v.link(r.third_place, DB_TABLE::clubs, DB_RANGE::bounded);
    v.link(r.hosts, DB_TABLE::clubs, DB_RANGE::bounded);
}

template <class V> constexpr void visit_fields(V& v, qx3_staff_comp& r) {
    using T = DB_TABLE;
    constexpr DB_RANGE b = DB_RANGE::bounded;
    v.i32(r.id);
    v.text(r.name, 51);
    v.i8(r.name_gender);
    v.text(r.short_name, 26);
    v.i8(r.short_name_gender);
    v.link(r.continent, T::continents, b);
    v.link(r.nation, T::nations, b);
    v.link(r.foreground_colour, T::colours, b);
    v.link(r.background_colour, T::colours, b);
    v.i16(r.reputation);
}

template <class V> constexpr void visit_placing(V& v, DB_PLACING& p) {
    v.i32(p.first_name);
    v.i32(p.second_name);
    v.i32(p.staff);
    v.i32(p.reserved);
}

template <class V> constexpr void visit_fields(V& v, qx3_staff_comp_history& r) {
    v.i32(r.id);
    v.i32(r.staff_comp);
    v.i16(r.season);
    visit_placing(v, r.winners);
    visit_placing(v, r.runners_up);
    visit_placing(v, r.third_place);
}

template <class V> constexpr void visit_fields(V& v, qx3_official& r) {
    using T = DB_TABLE;
    constexpr DB_RANGE c = DB_RANGE::checked;
    v.i32(r.id);
    v.link(r.first_name, T::first_names, c);
    v.link(r.second_name, T::second_names, c);
    v.date(r.date_of_birth);
    v.i16(r.year_of_birth);
    v.link(r.nation, T::nations, c);
    v.link(r.city, T::cities, c);
    v.i16(r.current_ability);
    v.i16(r.potential_ability);
    v.i16(r.reputation);
    for (int8_t& x : r.ratings) v.i8(x);
}

template <class V> constexpr void visit_fields(V& v, qx3_colour& r) {
    v.i32(r.id);
    v.text(r.name, 51);
    v.u8(r.red_intensity);
    v.u8(r.green_intensity);
    v.u8(r.blue_intensity);
}

template <class V> constexpr void visit_fields(V& v, qx3_name& r) {
    v.text(r.name, 51);
    v.i32(r.id);
    v.i32(r.nation);
    v.i8(r.count);
}

template <class V> constexpr void visit_fields(V& v, qx3_index& r) {
    v.text(r.file_name, 51);
    v.i32(r.table_type);
    v.i32(r.record_count);
    v.i32(r.byte_offset);
    v.i32(r.version);
}
