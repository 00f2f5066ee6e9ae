// Every record kind of the editor's database, with its field list. The field
// list (`fields`) gives the members in file order; record_codec.h turns it
// into the packed little-endian bytes of the file, so the in-memory struct
// layout never reaches a disk. Sizes are checked at compile time there.
//
// Conventions: texts are fixed-width zero-terminated char arrays (the bytes
// after the terminator are kept as read); links are int32 ids, -1 none;
// yes/no bytes are 0 or 255; list bytes index fixed lists, 0 "Not set".
#pragma once
#include <cstdint>

#include "qx_date.h"

namespace qxed {

// ---- index.dat ----------------------------------------------------------

struct qx3_index {                 // 67 bytes
  char filename[51];               // 0  plain file name inside the data folder
  int32_t id;                      // 51 the table id
  int32_t table_size;              // 55 record count
  int32_t offset;                  // 59 byte offset of the first record
  int32_t version;                 // 63 layout version
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.filename); f(s.id); f(s.table_size); f(s.offset); f(s.version);
  }
};

// ---- places -------------------------------------------------------------

struct qx3_continent {             // 198 bytes
  int32_t id;                      // 0
  char name[26];                   // 4
  int8_t name_gender;              // 30
  char three_letter_name[4];       // 31
  char name_continentality[26];    // 35
  char federation_name[101];       // 61
  int8_t federation_name_gender;   // 162
  char federation_short_name[26];  // 163
  int8_t federation_short_name_gender;  // 189
  double regional_strength;        // 190
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.name_gender); f(s.three_letter_name); f(s.name_continentality);
    f(s.federation_name); f(s.federation_name_gender); f(s.federation_short_name);
    f(s.federation_short_name_gender); f(s.regional_strength);
  }
};

struct qx3_nation {                // 290 bytes
  int32_t id;                      // 0
  char name[51];                   // 4
  int8_t name_gender;              // 55
  char short_name[26];             // 56
  int8_t short_name_gender;        // 82
  char three_letter_name[4];       // 83
  char nationality_name[26];       // 87
  int32_t continent;               // 113 -> continents
  int8_t region;                   // 117 region list
  int8_t actual_region;            // 118 actual-region list
  int8_t first_language;           // 119 language list
  int8_t second_language;          // 120
  int8_t third_language;           // 121
  int32_t capital_city;            // 122 -> cities
  int8_t state_of_development;     // 126
  int8_t group_membership;         // 127
  int32_t national_stadium;        // 128 -> stadiums
  int8_t game_importance;          // 132
  int8_t league_standard;          // 133
  int16_t number_clubs;            // 134
  int32_t number_staff;            // 136
  int16_t season_update_day;       // 140
  int16_t reputation;              // 142 rating x 500
  int32_t foreground_colour_1;     // 144 -> colours
  int32_t background_colour_1;     // 148
  int32_t foreground_colour_2;     // 152
  int32_t background_colour_2;     // 156
  int32_t foreground_colour_3;     // 160
  int32_t background_colour_3;     // 164
  double fifa_coefficient_97;      // 168
  double fifa_coefficient_91;      // 176
  double fifa_coefficient_92;      // 184
  double fifa_coefficient_93;      // 192
  double fifa_coefficient_94;      // 200
  double fifa_coefficient_95;      // 208
  double fifa_coefficient_96;      // 216
  double uefa_coefficient_91;      // 224
  double uefa_coefficient_92;      // 232
  double uefa_coefficient_93;      // 240
  double uefa_coefficient_94;      // 248
  double uefa_coefficient_95;      // 256
  double uefa_coefficient_96;      // 264
  int32_t rival_nation[3];         // 272 -> nations
  uint8_t game_state[6];           // 284 the game's own bytes, kept as read
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.name_gender); f(s.short_name); f(s.short_name_gender);
    f(s.three_letter_name); f(s.nationality_name); f(s.continent); f(s.region);
    f(s.actual_region); f(s.first_language); f(s.second_language); f(s.third_language);
    f(s.capital_city); f(s.state_of_development); f(s.group_membership);
    f(s.national_stadium); f(s.game_importance); f(s.league_standard); f(s.number_clubs);
    f(s.number_staff); f(s.season_update_day); f(s.reputation);
    f(s.foreground_colour_1); f(s.background_colour_1); f(s.foreground_colour_2);
    f(s.background_colour_2); f(s.foreground_colour_3); f(s.background_colour_3);
    f(s.fifa_coefficient_97); f(s.fifa_coefficient_91); f(s.fifa_coefficient_92);
    f(s.fifa_coefficient_93); f(s.fifa_coefficient_94); f(s.fifa_coefficient_95);
    f(s.fifa_coefficient_96); f(s.uefa_coefficient_91); f(s.uefa_coefficient_92);
    f(s.uefa_coefficient_93); f(s.uefa_coefficient_94); f(s.uefa_coefficient_95);
    f(s.uefa_coefficient_96); f(s.rival_nation); f(s.game_state);
  }
};

struct qx3_city {                  // 56 bytes
  int32_t id;                      // 0
  char name[26];                   // 4
  int8_t name_gender;              // 30
  int32_t nation;                  // 31 -> nations
  double latitude;                 // 35
  double longtitude;               // 43
  int8_t attraction;               // 51
  int32_t weather;                 // 52 -> weather configurations
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.name_gender); f(s.nation); f(s.latitude); f(s.longtitude);
    f(s.attraction); f(s.weather);
  }
};

struct qx3_stadium {               // 78 bytes
  int32_t id;                      // 0
  char name[51];                   // 4
  int8_t name_gender;              // 55
  int32_t city;                    // 56 -> cities
  int32_t capacity;                // 60
  int32_t seating_capacity;        // 64
  int32_t expansion_capacity;      // 68
  int32_t nearby_stadium;          // 72 -> stadiums
  uint8_t covered;                 // 76 yes/no
  uint8_t under_soil_heating;      // 77 yes/no
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.name_gender); f(s.city); f(s.capacity); f(s.seating_capacity);
    f(s.expansion_capacity); f(s.nearby_stadium); f(s.covered); f(s.under_soil_heating);
  }
};

// ---- clubs, colours, competitions ----------------------------------------

struct qx3_club {                  // 581 bytes; also the national sides
  int32_t id;                      // 0
  char name[51];                   // 4
  int8_t name_gender;              // 55
  char short_name[26];             // 56
  int8_t short_name_gender;        // 82
  int32_t nation;                  // 83 -> nations
  int32_t division;                // 87 -> club competitions
  int32_t last_division;           // 91
  int8_t last_position;            // 95
  int32_t reserve_division;        // 96
  int8_t professional_status;      // 100
  int32_t cash;                    // 101
  int32_t stadium;                 // 105 -> stadiums
  uint8_t own_stadium;             // 109
  int32_t reserve_stadium;         // 110 -> stadiums
  int8_t home_match_day;           // 114 -1 not set, 0 Monday .. 6 Sunday
  int32_t attendance;              // 115
  int32_t minimum_attendance;      // 119
  int32_t maximum_attendance;      // 123
  int8_t training;                 // 127
  int16_t reputation;              // 128 rating x 500
  uint8_t plc;                     // 130
  int32_t foreground_colour_1;     // 131 -> colours
  int32_t background_colour_1;     // 135
  int32_t foreground_colour_2;     // 139
  int32_t background_colour_2;     // 143
  int32_t foreground_colour_3;     // 147
  int32_t background_colour_3;     // 151
  int32_t favourite_staff[3];      // 155 -> staff
  int32_t disliked_staff[3];       // 167 -> staff
  int32_t rival_club[3];           // 179 -> clubs (national side: national sides)
  int32_t chairman;                // 191 -> staff
  int32_t directors[3];            // 195
  int32_t manager;                 // 207
  int32_t assistant_manager;       // 211
  int32_t squad[50];               // 215
  int32_t coaches[5];              // 415
  int32_t scouts[7];               // 435
  int32_t physios[3];              // 463
  int32_t entered_competition;     // 475 the game's; kept as read
  uint8_t entry_kind;              // 479 the game's; 255 in a national side
  int32_t selected_team[20];       // 480 -> staff; the game's
  int32_t game_values[5];          // 560 the game's
  uint8_t is_b_team;               // 580 the game's
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.name_gender); f(s.short_name); f(s.short_name_gender);
    f(s.nation); f(s.division); f(s.last_division); f(s.last_position);
    f(s.reserve_division); f(s.professional_status); f(s.cash); f(s.stadium);
    f(s.own_stadium); f(s.reserve_stadium); f(s.home_match_day); f(s.attendance);
    f(s.minimum_attendance); f(s.maximum_attendance); f(s.training); f(s.reputation);
    f(s.plc); f(s.foreground_colour_1); f(s.background_colour_1);
    f(s.foreground_colour_2); f(s.background_colour_2); f(s.foreground_colour_3);
    f(s.background_colour_3); f(s.favourite_staff); f(s.disliked_staff); f(s.rival_club);
    f(s.chairman); f(s.directors); f(s.manager); f(s.assistant_manager); f(s.squad);
    f(s.coaches); f(s.scouts); f(s.physios); f(s.entered_competition); f(s.entry_kind);
    f(s.selected_team); f(s.game_values); f(s.is_b_team);
  }
};

struct qx3_colour {                // 58 bytes
  int32_t id;                      // 0
  char name[51];                   // 4
  uint8_t red_intensity;           // 55
  uint8_t green_intensity;         // 56
  uint8_t blue_intensity;          // 57
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.red_intensity); f(s.green_intensity); f(s.blue_intensity);
  }
};

struct qx3_club_comp {             // 107 bytes; club and international competitions
  int32_t id;                      // 0
  char name[51];                   // 4
  int8_t name_gender;              // 55
  char short_name[26];             // 56
  int8_t short_name_gender;        // 82
  char three_letter_name[4];       // 83
  int8_t scope;                    // 87
  int8_t selected;                 // 88
  int32_t continent;               // 89 -> continents
  int32_t nation;                  // 93 -> nations
  int32_t foreground_colour;       // 97 -> colours
  int32_t background_colour;       // 101
  int16_t reputation;              // 105 0-200, unscaled
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.name_gender); f(s.short_name); f(s.short_name_gender);
    f(s.three_letter_name); f(s.scope); f(s.selected); f(s.continent); f(s.nation);
    f(s.foreground_colour); f(s.background_colour); f(s.reputation);
  }
};

struct qx3_club_comp_history {     // 26 bytes; one roll-of-honour entry
  int32_t id;                      // 0
  int32_t competition;             // 4 -> club or international competitions
  int16_t year;                    // 8
  int32_t winners;                 // 10 -> clubs or national sides
  int32_t runners_up;              // 14
  int32_t third_place;             // 18
  int32_t hosts;                   // 22
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.competition); f(s.year); f(s.winners); f(s.runners_up); f(s.third_place);
    f(s.hosts);
  }
};

// ---- staff ----------------------------------------------------------------

// Staff job codes (club_job_for, nation_job_for).
enum staff_job : int8_t {
  job_not_set = 0, job_chairman = 1, job_managing_director = 2, job_general_manager = 3,
  job_director_of_football = 4, job_manager = 5, job_assistant_manager = 6,
  job_reserve_team_manager = 7, job_coach = 8, job_scout = 9, job_physio = 10,
  job_player = 11, job_player_manager = 12, job_player_assistant_manager = 13,
  job_player_reserve_team_manager = 14, job_player_coach = 15
};

// Staff classifications.
enum staff_classification : int8_t {
  class_not_set = 0, class_non_player = 1, class_player = 2, class_both = 3
};

struct qx3_staff {                 // 110 bytes
  int32_t id;                      // 0
  int32_t first_name;              // 4 -> first names
  int32_t second_name;             // 8 -> second names
  int32_t common_name;             // 12 -> common names
  qx_date date_of_birth;           // 16
  int16_t year_of_birth;           // 24
  int32_t nation;                  // 26 -> nations
  int32_t second_nation;           // 30 -> nations
  uint8_t int_apps;                // 34
  uint8_t int_goals;               // 35
  int32_t nation_contracted;       // 36 -> nation clubs (on disk: club count + side)
  int8_t nation_job_for;           // 40 job code
  qx_date nation_date_joined;      // 41
  qx_date nation_contract_expires; // 49
  int32_t club_contracted;         // 57 -> clubs
  int8_t club_job_for;             // 61 job code
  qx_date club_date_joined;        // 62
  qx_date club_contract_expires;   // 70
  int32_t club_estimated_wage;     // 78
  int32_t club_estimated_value;    // 82
  int8_t adaptability;             // 86
  int8_t ambition;                 // 87
  int8_t determination;            // 88
  int8_t loyalty;                  // 89
  int8_t pressure;                 // 90
  int8_t professionalism;          // 91
  int8_t sportsmanship;            // 92
  int8_t temperament;              // 93
  int8_t playing_squad;            // 94
  int8_t classification;           // 95
  int8_t club_valuation;           // 96 kept as read
  int32_t player_id;               // 97 -> players
  int32_t preference_id;           // 101 -> staff preferences
  int32_t non_player_id;           // 105 -> non-players
  uint8_t reserved;                // 109 kept as read
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.first_name); f(s.second_name); f(s.common_name); f(s.date_of_birth);
    f(s.year_of_birth); f(s.nation); f(s.second_nation); f(s.int_apps); f(s.int_goals);
    f(s.nation_contracted); f(s.nation_job_for); f(s.nation_date_joined);
    f(s.nation_contract_expires); f(s.club_contracted); f(s.club_job_for);
    f(s.club_date_joined); f(s.club_contract_expires); f(s.club_estimated_wage);
    f(s.club_estimated_value); f(s.adaptability); f(s.ambition); f(s.determination);
    f(s.loyalty); f(s.pressure); f(s.professionalism); f(s.sportsmanship);
    f(s.temperament); f(s.playing_squad); f(s.classification); f(s.club_valuation);
    f(s.player_id); f(s.preference_id); f(s.non_player_id); f(s.reserved);
  }
};

// Positions of the position ratings and of the preferred player models.
enum player_position {
  pos_goalkeeper, pos_sweeper, pos_defender, pos_def_midfielder, pos_midfielder,
  pos_att_midfielder, pos_attacker, pos_wing_back, position_count
};
enum player_side { side_right, side_left, side_central, side_free_role, side_count };
enum player_attribute {
  attr_acceleration, attr_aggression, attr_agility, attr_anticipation, attr_balance,
  attr_bravery, attr_consistency, attr_corners, attr_crossing, attr_decisions,
  attr_dirtiness, attr_dribbling, attr_finishing, attr_flair, attr_free_kicks,
  attr_handling, attr_heading, attr_important_matches, attr_injury_proneness,
  attr_jumping, attr_leadership, attr_left_foot, attr_long_shots, attr_marking,
  attr_movement, attr_natural_fitness, attr_one_on_ones, attr_pace, attr_passing,
  attr_penalties, attr_positioning, attr_reflexes, attr_right_foot, attr_stamina,
  attr_strength, attr_tackling, attr_teamwork, attr_technique, attr_throw_ins,
  attr_versatility, attr_vision, attr_work_rate, player_attribute_count
};
enum non_player_attribute {
  np_attacking, np_business, np_coaching, np_coaching_gk, np_coaching_technique,
  np_directness, np_discipline, np_free_roles, np_interference, np_judgement,
  np_judging_potential, np_man_handling, np_marking, np_motivating, np_offside,
  np_patience, np_physiotherapy, np_pressing, np_resources, np_tactics, np_youngsters,
  non_player_attribute_count
};

struct qx3_staff_player {          // 70 bytes
  int32_t id;                      // 0
  int8_t squad_number;             // 4
  int16_t current_ability;         // 5
  int16_t potential_ability;       // 7 -2, -1, 0-200
  int16_t home_reputation;         // 9
  int16_t current_reputation;      // 11
  int16_t world_reputation;        // 13
  int8_t positions[position_count];        // 15 indexed by player_position
  int8_t sides[side_count];                // 23 indexed by player_side
  int8_t attributes[player_attribute_count];  // 27 indexed by player_attribute
  int8_t morale;                   // 69 the game's
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.squad_number); f(s.current_ability); f(s.potential_ability);
    f(s.home_reputation); f(s.current_reputation); f(s.world_reputation); f(s.positions);
    f(s.sides); f(s.attributes); f(s.morale);
  }
};

struct qx3_staff_non_player {      // 68 bytes
  int32_t id;                      // 0
  int16_t current_ability;         // 4
  int16_t potential_ability;       // 6
  int16_t home_reputation;         // 8
  int16_t current_reputation;      // 10
  int16_t world_reputation;        // 12
  int8_t attributes[non_player_attribute_count];  // 14 indexed by non_player_attribute
  int32_t preferred_models[position_count];       // 35 -> staff, by player_position
  int8_t preferred_formation;      // 67
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.current_ability); f(s.potential_ability); f(s.home_reputation);
    f(s.current_reputation); f(s.world_reputation); f(s.attributes);
    f(s.preferred_models); f(s.preferred_formation);
  }
};

struct qx3_staff_preferences {     // 52 bytes
  int32_t id;                      // 0
  int32_t favourite_club[3];       // 4 -> clubs
  int32_t disliked_club[3];        // 16 -> clubs
  int32_t favourite_staff[3];      // 28 -> staff
  int32_t disliked_staff[3];       // 40 -> staff
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.favourite_club); f(s.disliked_club); f(s.favourite_staff);
    f(s.disliked_staff);
  }
};

struct qx3_staff_history {         // 17 bytes
  int32_t id;                      // 0
  int32_t staff;                   // 4 -> staff
  int16_t season;                  // 8
  int32_t club;                    // 10 -> clubs
  int8_t loan;                     // 14 yes/no
  uint8_t apps;                    // 15
  uint8_t goals;                   // 16
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.staff); f(s.season); f(s.club); f(s.loan); f(s.apps); f(s.goals);
  }
};

// The old 157-byte staff layout, read only and split on load.
struct qx3_staff_v1 {              // 157 bytes
  int32_t id;                      // 0
  uint8_t staff_fields[93];        // 4   bytes 4-96 of a qx3_staff, in its layout
  int32_t favourite_club[3];       // 97
  int32_t disliked_club[3];        // 109
  int32_t favourite_staff[3];      // 121
  int32_t disliked_staff[3];       // 133
  int32_t player_id;               // 145
  int32_t dropped_link;            // 149 not carried over
  int32_t non_player_id;           // 153
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.staff_fields); f(s.favourite_club); f(s.disliked_club); f(s.favourite_staff);
    f(s.disliked_staff); f(s.player_id); f(s.dropped_link); f(s.non_player_id);
  }
};

// ---- awards, officials, names --------------------------------------------

struct qx3_staff_comp {            // 101 bytes
  int32_t id;                      // 0
  char name[51];                   // 4
  int8_t name_gender;              // 55
  char short_name[26];             // 56
  int8_t short_name_gender;        // 82
  int32_t continent;               // 83 -> continents
  int32_t nation;                  // 87 -> nations
  int32_t foreground_colour;       // 91 -> colours
  int32_t background_colour;       // 95
  int16_t reputation;              // 99
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.name_gender); f(s.short_name); f(s.short_name_gender);
    f(s.continent); f(s.nation); f(s.foreground_colour); f(s.background_colour);
    f(s.reputation);
  }
};

struct qx3_placing {               // 16 bytes
  int32_t first_name;              // copy of the staff member's first_name
  int32_t second_name;             // copy of his second_name
  int32_t staff;                   // -> staff
  int32_t reserved;                // 0 when filled, -1 when empty
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.first_name); f(s.second_name); f(s.staff); f(s.reserved);
  }
};

struct qx3_staff_comp_history {    // 58 bytes
  int32_t id;                      // 0
  int32_t staff_comp;              // 4 -> staff competitions
  int16_t season;                  // 8
  qx3_placing winners;             // 10
  qx3_placing runners_up;          // 26
  qx3_placing third_place;         // 42
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.staff_comp); f(s.season); f(s.winners); f(s.runners_up); f(s.third_place);
  }
};

struct qx3_official {              // 43 bytes
  int32_t id;                      // 0
  int32_t first_name;              // 4 -> first names
  int32_t second_name;             // 8 -> second names
  qx_date date_of_birth;           // 12
  int16_t year_of_birth;           // 20
  int32_t nation;                  // 22 -> nations
  int32_t city;                    // 26 -> cities
  int16_t current_ability;         // 30
  int16_t potential_ability;       // 32
  int16_t reputation;              // 34
  int8_t allowing_flow;            // 36
  int8_t discipline;               // 37
  int8_t important_matches;        // 38
  int8_t pressure;                 // 39
  int8_t refereeing;               // 40
  int8_t running_line;             // 41
  int8_t timekeeping;              // 42
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.first_name); f(s.second_name); f(s.date_of_birth); f(s.year_of_birth);
    f(s.nation); f(s.city); f(s.current_ability); f(s.potential_ability); f(s.reputation);
    f(s.allowing_flow); f(s.discipline); f(s.important_matches); f(s.pressure);
    f(s.refereeing); f(s.running_line); f(s.timekeeping);
  }
};

struct qx3_name {                  // 60 bytes; first, second and common names
  char name[51];                   // 0  may be empty
  int32_t id;                      // 51
  int32_t nation;                  // 55 -> nations
  int8_t count;                    // 59 weight (a signed byte in the game)
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.name); f(s.id); f(s.nation); f(s.count);
  }
};

// ---- text-file tables -----------------------------------------------------

struct qx3_season {                // 19 bytes
  int16_t season_start_day;        // +0
  int8_t wind_calm, wind_breezy, wind_gusty, wind_strong, wind_gale;
  int8_t precipitation_dry, precipitation_wet, precipitation_drizzle,
      precipitation_shower, precipitation_down_pour;
  int8_t temperature_freezing, temperature_cold, temperature_mild, temperature_fine,
      temperature_warm, temperature_hot, temperature_very_hot;
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.season_start_day); f(s.wind_calm); f(s.wind_breezy); f(s.wind_gusty);
    f(s.wind_strong); f(s.wind_gale); f(s.precipitation_dry); f(s.precipitation_wet);
    f(s.precipitation_drizzle); f(s.precipitation_shower); f(s.precipitation_down_pour);
    f(s.temperature_freezing); f(s.temperature_cold); f(s.temperature_mild);
    f(s.temperature_fine); f(s.temperature_warm); f(s.temperature_hot);
    f(s.temperature_very_hot);
  }
};

struct qx3_weather {               // 110 bytes in memory; written as text
  int32_t id;                      // 0
  char name[26];                   // 4
  qx3_season spring;               // 30
  qx3_season summer;               // 49
  qx3_season autumn;               // 68
  qx3_season winter;               // 87
  uint8_t unused[4];               // 106
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.name); f(s.spring); f(s.summer); f(s.autumn); f(s.winter); f(s.unused);
  }
};

struct qx3_staff_config {          // 870 bytes in memory; written as text
  int32_t id;                      // 0
  char first_name[101];            // 4
  char second_name[101];           // 105
  char common_name[101];           // 206
  char club[101];                  // 307
  char type[101];                  // 408
  int32_t manager_confidence;      // 509
  char future_transfer_to_club[101];  // 513
  int32_t future_transfer_day;     // 614
  int32_t future_transfer_month;   // 618
  int32_t future_transfer_year;    // 622
  int32_t future_transfer_fee;     // 626
  int32_t future_transfer_weekly_wage;       // 630
  int32_t future_transfer_contract_length;   // 634
  char injury_type[101];           // 638
  int32_t injury_recurring_chance; // 739
  uint8_t injury_recurring;        // 743
  uint8_t injury_future;           // 744
  char loan_to_club[101];          // 745
  int32_t loan_start_day;          // 846
  int32_t loan_start_month;        // 850
  int32_t loan_start_year;         // 854
  int32_t loan_end_day;            // 858
  int32_t loan_end_month;          // 862
  int32_t loan_end_year;           // 866
  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.id); f(s.first_name); f(s.second_name); f(s.common_name); f(s.club); f(s.type);
    f(s.manager_confidence); f(s.future_transfer_to_club); f(s.future_transfer_day);
    f(s.future_transfer_month); f(s.future_transfer_year); f(s.future_transfer_fee);
    f(s.future_transfer_weekly_wage); f(s.future_transfer_contract_length);
    f(s.injury_type); f(s.injury_recurring_chance); f(s.injury_recurring);
    f(s.injury_future); f(s.loan_to_club); f(s.loan_start_day); f(s.loan_start_month);
    f(s.loan_start_year); f(s.loan_end_day); f(s.loan_end_month); f(s.loan_end_year);
  }
};

} // namespace qxed
