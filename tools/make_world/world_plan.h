// The generated world as plain records: every table of the database with the
// values that the generator chose, ids equal to positions, links by id (-1
// none). The writer hands it to the editor's database layer, which makes the
// files. The same sources, size and seed always give the same plan.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world_sources.h"

namespace world {

struct date {
  int day = 0, month = 0, year = 0;  // month 1-12; all 0: no date
};

struct colour_rec {
  std::string name;
  int red = 0, green = 0, blue = 0;
};

struct continent_rec {
  std::string name, three_letter, adjective, federation, federation_short;
  double strength = 0;
};

struct nation_rec {
  std::string symbol, name, short_name, three_letter, nationality;
  int continent = -1, region = 0, actual_region = 0, language = 0;
  int capital_city = -1, national_stadium = -1;
  int development = 0, group_membership = 0;
  int game_importance = 0, league_standard = 0;
  int number_clubs = 0, number_staff = 0;
  int season_update_day = 0;
  int reputation = 0;  // 0-10000
  int colours[6] = {-1, -1, -1, -1, -1, -1};
  double fifa[7] = {};  // 1997 first, then 1991-1996
  double uefa[6] = {};
  int rivals[3] = {-1, -1, -1};
  bool former = false;  // a nation of earlier years: no clubs or people
};

struct city_rec {
  std::string name;
  int nation = -1;
  double latitude = 0, longitude = 0;
  int attraction = 0, weather = 0;
};

struct stadium_rec {
  std::string name;
  int city = -1, capacity = 0, seating = 0, expansion = 0, nearby = -1;
  bool covered = false, heating = false;
};

struct comp_rec {
  std::string symbol, name, short_name, three_letter;
  bool international = false;
  int scope = 0, selected = 0, continent = -1, nation = -1;
  int foreground = -1, background = -1, reputation = 0;
};

struct history_rec {
  int competition = -1, year = 0;
  int winners = -1, runners_up = -1, third_place = -1, hosts = -1;
};

struct club_rec {
  std::string symbol, name, short_name;  // symbol empty for a generated club
  int nation = -1, division = -1, last_division = -1, last_position = 0, reserve_division = -1;
  int professional_status = 0, cash = 0, stadium = -1;
  bool own_stadium = false, plc = false;
  int home_match_day = -1, attendance = 0, minimum_attendance = 0, maximum_attendance = 0;
  int training = 0, reputation = 0;  // reputation 0-10000
  int colours[6] = {-1, -1, -1, -1, -1, -1};
  int rivals[3] = {-1, -1, -1};
  int chairman = -1, manager = -1, assistant_manager = -1;
  std::vector<int> squad, coaches, scouts, physios;  // staff ids
};

struct player_part {
  int squad_number = 0, current_ability = 0, potential_ability = 0;
  int home_reputation = 0, current_reputation = 0, world_reputation = 0;
  int positions[8] = {}, sides[4] = {}, attributes[42] = {};
  int morale = 0;
};

struct non_player_part {
  int current_ability = 0, potential_ability = 0;
  int home_reputation = 0, current_reputation = 0, world_reputation = 0;
  int attributes[21] = {};
  int preferred_formation = 0;
};

// Job codes of the staff records.
enum job : int {
  job_none = 0, job_chairman = 1, job_manager = 5, job_assistant = 6, job_coach = 8,
  job_scout = 9, job_physio = 10, job_player = 11
};

struct staff_rec {
  int first_name = -1, second_name = -1, common_name = -1;  // -1: the empty name
  date born;
  int nation = -1, second_nation = -1;
  int int_apps = 0, int_goals = 0;
  int nation_contracted = -1, nation_job = 0;  // a national side (nation id)
  date nation_joined, nation_expires;
  int club = -1, club_job = 0;
  date club_joined, club_expires;
  int wage = 0, value = 0;
  int mental[8] = {};  // adaptability .. temperament
  int classification = 0;  // 0 none, 1 non-player, 2 player
  bool has_player = false, has_non_player = false;
  player_part player;
  non_player_part non_player;
};

struct staff_history_rec {
  int staff = -1, season = 0, club = -1, apps = 0, goals = 0;
  bool loan = false;
};

struct award_rec {
  std::string symbol, name, short_name;
  int continent = -1, nation = -1, foreground = -1, background = -1, reputation = 0;
};

struct award_history_rec {
  int award = -1, season = 0;
  int staff[3] = {-1, -1, -1};  // winners, runners-up, third place
};

struct official_rec {
  int first_name = -1, second_name = -1;
  date born;
  int nation = -1, city = -1, current_ability = 0, potential_ability = 0, reputation = 0;
  int ratings[7] = {};
};

struct name_rec {
  std::string name;
  int nation = -1, count = 0;
};

struct weather_rec {
  std::string name;
  weather_season seasons[4];
};

struct plan {
  translation german;  // the names of "ger.lng"
  std::vector<colour_rec> colours;
  std::vector<continent_rec> continents;
  std::vector<nation_rec> nations;
  std::vector<city_rec> cities;
  std::vector<stadium_rec> stadiums;
  std::vector<comp_rec> club_comps, nation_comps;
  std::vector<history_rec> club_history, nation_history;  // nation_history links nations' senior sides
  std::vector<club_rec> clubs;
  std::vector<staff_rec> staff;  // the 16 human-manager records last
  std::vector<staff_history_rec> staff_history;
  std::vector<award_rec> awards;
  std::vector<award_history_rec> award_history;
  std::vector<official_rec> officials;
  std::vector<name_rec> first_names, second_names, common_names;
  std::vector<weather_rec> weather;
};

struct options {
  uint32_t seed = 1;
  bool mini = false;  // every well-known record and the English pyramid only
};

// The nation whose league pyramid the mini world holds.
constexpr const char* mini_pyramid = "ENGLAND";
// The number of spare staff records kept last for human managers.
constexpr int human_manager_slots = 16;
// The smallest squad of a club.
constexpr int minimum_squad = 22;

// Builds the world. False with a message when the sources contradict
// themselves (a division over-full with named clubs, an unknown symbol).
bool make_plan(const sources& src, const options& opt, plan& out, std::string& error);

// The position of a name in a list of the editor's vocabulary (0 "Not set").
int region_index(const std::string& name);
int actual_region_index(const std::string& name);
int language_index(const std::string& name);

}  // namespace world
