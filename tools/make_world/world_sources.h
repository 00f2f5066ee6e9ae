// The text sources of the generated world (data/world): the records that the
// game finds by name, the divisions of the nations whose football it runs,
// cities, name pools and naming patterns. Texts stay in Windows-1252 bytes as
// the files hold them.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace world {

struct colour_src {
  std::string symbol, name;
  int red = 0, green = 0, blue = 0;
};

struct continent_src {
  std::string symbol, name, three_letter, adjective, federation, federation_short;
  double strength = 0;
};

struct nation_src {
  std::string symbol;
  std::vector<std::string> names;  // the first is written, every one matches
  std::string short_name, three_letter, nationality, continent, region, actual_region,
      language, name_pool, capital;
  int rating = 0;  // 0-20
  double latitude = 0, longitude = 0;
};

struct competition_src {
  std::string symbol;
  std::vector<std::string> names;
  std::string short_name;
  bool international = false;  // a competition of national sides
  std::string nation, continent;  // symbols or empty
  int reputation = 0;             // 0-20, the scale of club reputations / 500
};

struct award_src {
  std::string symbol;
  std::vector<std::string> names;
  std::string nation, continent;
  int reputation = 0;
};

struct club_src {
  std::string symbol;
  std::vector<std::string> names;
  std::string nation, division, reserve_division, city;  // division empty: none
  std::string short_name;  // empty: made from the name
};

struct reserve_share {
  std::string competition;
  int count = 0;
};

struct division_src {
  std::string nation, competition;  // competition empty: clubs without a division
  int clubs = 0;
  int best_rating = 0, worst_rating = 0;
  std::vector<reserve_share> reserves;
};

struct city_src {
  std::string nation, name;
  double latitude = 0, longitude = 0;
};

struct name_pool {
  std::vector<std::string> first, second, common;
};

struct naming_src {
  std::vector<std::string> clubs, stadiums;  // patterns with {C} for the city
};

struct weather_season {
  int start_day = 0;
  int values[17] = {};  // wind 5, precipitation 5, temperature 7
};

struct weather_src {
  std::string name;
  weather_season seasons[4];  // spring, summer, autumn, winter
};

// The names of the records in another language, by English name; an empty
// short name is made from the name.
struct translation {
  struct names {
    std::string name, short_name;
  };
  std::map<std::string, names> continents;  // short_name: the adjective
  std::map<std::string, names> nations, clubs;
  // Words and phrases of competition names, the longest (in words) first.
  std::vector<std::pair<std::vector<std::string>, std::string>> words;
};

struct sources {
  std::vector<colour_src> colours;
  std::vector<continent_src> continents;
  std::vector<nation_src> nations;
  std::vector<competition_src> competitions;
  std::vector<award_src> awards;
  std::vector<club_src> clubs;
  std::vector<club_src> named_clubs;  // clubs the game's tables name by short name
  std::vector<division_src> divisions;
  std::vector<city_src> cities;
  std::map<std::string, name_pool> name_pools;
  std::map<std::string, naming_src> naming;  // by nation symbol, "pool:NAME" or "*"
  std::vector<weather_src> weather;
  std::vector<std::string> protected_clubs, protected_nations;
  std::vector<std::string> former_nations;  // nations of earlier years
  std::vector<std::string> eu_nations;      // in the EU or EEA
  struct honours_src {
    std::string competition, continent;  // continent empty: sides of any
    int first_year = 0, last_year = 0, step = 1;
  };
  std::vector<honours_src> honours;  // international rolls of honour
  translation german;                 // the names of "ger.lng"
};

// Reads every source file of the folder. False with a message naming the
// file and line of the first fault.
bool load_sources(const std::string& folder, sources& out, std::string& error);

// A competition name in the translation's words: each run of words that a
// phrase matches (longest first) becomes its translation; other words stay.
std::string translate_words(const translation& t, const std::string& name);

// The naming patterns of a nation: its own, else its name pool's, else "*".
const naming_src& naming_for(const sources& s, const nation_src& n);

// Names compare as the game compares them: same length, A-Z equal to a-z,
// every other byte identical.
bool same_name(const std::string& a, const std::string& b);

}  // namespace world
