#include "world_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace world {
namespace {

const char* const regions[] = {
    "Not set", "Africa", "Asia", "Balkan", "Brazil", "Britain", "Caribbean", "Central America",
    "Eastern Europe", "France", "Germany", "Holland", "Italy", "Japan", "Middle East",
    "North Africa", "North America", "Northern Europe", "Oceania", "Russia", "Scandinavia",
    "South Africa", "South America", "Southern Europe", "Spain"};
const char* const actual_regions[] = {
    "Not set", "Africa", "Asia", "Caribbean", "Central America", "Central Europe",
    "Eastern Europe", "Middle East", "North Africa", "North America", "Oceania", "Scandinavia",
    "South America", "Southern Europe", "UK and Ireland"};
const char* const languages[] = {
    "Not set", "Albanian", "Arabic", "Bulgarian", "Chinese", "Croatian", "Czech", "Dutch",
    "English", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Italian",
    "Japanese", "Korean", "Polish", "Portuguese", "Romanian", "Russian", "Norwegian", "Serbian",
    "Spanish", "Turkish", "Burmese", "Malay", "Persian", "Slovak", "Swedish", "Icelandic",
    "Danish", "Afrikaans", "__Albanian", "Amharic", "Armenian", "Azeri", "Bangla", "Estonian",
    "Georgian", "Hindi", "Javanese", "Khmer", "Kyrgyz", "Lao", "Latvian", "Letburgesch",
    "Lithuanian", "Macedonian", "Malagasy", "Maltese", "Sinhalese", "Slovenian", "Somali",
    "Swahili", "Tajik", "Tamil", "Thai", "Uzbek", "Vietnamese"};

template <size_t N> int index_in(const char* const (&list)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == list[i]) return static_cast<int>(i);
  return -1;
}

// A small generator of our own, so that a seed gives the same world on every
// machine and with every standard library.
class rng {
 public:
  explicit rng(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}
  uint32_t next() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T> const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }

 private:
  uint64_t state_;
};

int clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

std::string lower(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

std::string cut(const std::string& s, size_t width) { return s.size() > width ? s.substr(0, width) : s; }

std::string fill_pattern(const std::string& pattern, const std::string& city) {
  std::string out = pattern;
  size_t at = out.find("{C}");
  if (at != std::string::npos) out.replace(at, 3, city);
  return out;
}

std::string three_letters(const std::string& name) {
  std::string t;
  bool start = true;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '/') {
      start = true;
    } else if (start) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) t += static_cast<char>(c & ~0x20);
      start = false;
    }
    if (t.size() == 3) break;
  }
  for (char c : name) {
    if (t.size() == 3) break;
    if (c >= 'a' && c <= 'z') t += static_cast<char>(c & ~0x20);
  }
  while (t.size() < 3) t += 'X';
  return t;
}

// A short name of at most 25 characters: the given one, else the name less
// its leading nationality word, cut to fit.
std::string shorten(const std::string& given, const std::string& name) {
  if (!given.empty()) return cut(given, 25);
  if (name.size() <= 25) return name;
  size_t sp = name.find(' ');
  std::string rest = sp == std::string::npos ? name : name.substr(sp + 1);
  return cut(rest, 25);
}

double distance(double la1, double lo1, double la2, double lo2) {
  double a = la1 - la2, b = (lo1 - lo2) * std::cos((la1 + la2) * 0.5 * 3.14159265358979 / 180.0);
  return std::sqrt(a * a + b * b);
}

class builder {
 public:
  builder(const sources& s, const options& o, plan& p) : src(s), opt(o), out(p), r(o.seed) {}

  bool run(std::string& error) {
    bool ok = colours() && continents() && nations() && weather() && cities() &&
              competitions() && awards() && clubs() && people() && histories();
    if (!ok) error = err;
    return ok;
  }

 private:
  const sources& src;
  const options& opt;
  plan& out;
  rng r;
  std::string err;

  std::map<std::string, int> colour_id, continent_id, nation_id, club_comp_id, nation_comp_id;
  std::map<int, std::vector<int>> nation_cities;  // nation -> city ids
  std::map<std::pair<int, std::string>, int> city_by_name;
  std::set<std::string> club_names;  // folded
  std::set<std::string> stadium_names;
  std::set<int> running;  // nations whose leagues the world fills
  std::map<std::pair<int, std::string>, int> first_ids, second_ids, common_ids;
  std::vector<int> club_rating;  // 1-20 per club

  // The clubs of the sources that have their own names: the well-known ones,
  // then those that the game's tables name.
  std::vector<const club_src*> named_clubs() const {
    std::vector<const club_src*> all;
    for (const auto& c : src.clubs) all.push_back(&c);
    for (const auto& c : src.named_clubs) all.push_back(&c);
    return all;
  }

  bool fail(const std::string& e) {
    err = e;
    return false;
  }

  int nation_of(const std::string& symbol) {
    auto it = nation_id.find(symbol);
    return it == nation_id.end() ? -1 : it->second;
  }
  int comp_of(const std::string& symbol) {
    auto it = club_comp_id.find(symbol);
    return it == club_comp_id.end() ? -1 : it->second;
  }
  void random_colours(int* six) {
    int n = static_cast<int>(out.colours.size());
    for (int k = 0; k < 3; ++k) {
      int fg = r.below(n), bg = r.below(n);
      if (bg == fg) bg = (fg + 1 + r.below(n - 1)) % n;
      six[2 * k] = fg;
      six[2 * k + 1] = bg;
    }
  }

  bool colours() {
    for (const auto& c : src.colours) {
      colour_id[c.symbol] = static_cast<int>(out.colours.size());
      out.colours.push_back({c.name, c.red, c.green, c.blue});
    }
    return !out.colours.empty() || fail("no colours");
  }

  bool continents() {
    for (const auto& c : src.continents) {
      continent_id[c.symbol] = static_cast<int>(out.continents.size());
      out.continents.push_back({c.name, c.three_letter, c.adjective, c.federation, c.federation_short, c.strength});
    }
    return true;
  }

  bool nations() {
    std::set<std::string> former(src.former_nations.begin(), src.former_nations.end());
    std::set<std::string> eu(src.eu_nations.begin(), src.eu_nations.end());
    for (const auto& n : src.nations) {
      nation_rec x;
      x.symbol = n.symbol;
      x.name = n.names.front();
      x.short_name = cut(n.short_name, 25);
      x.three_letter = cut(n.three_letter, 3);
      x.nationality = cut(n.nationality, 25);
      auto c = continent_id.find(n.continent);
      if (c == continent_id.end()) return fail("nation " + n.symbol + ": unknown continent " + n.continent);
      x.continent = c->second;
      x.region = region_index(n.region);
      x.actual_region = actual_region_index(n.actual_region);
      x.language = language_index(n.language);
      if (x.region < 0 || x.actual_region < 0 || x.language < 0)
        return fail("nation " + n.symbol + ": unknown region or language");
      x.former = former.count(n.symbol) > 0;
      x.group_membership = eu.count(n.symbol) ? 2 : 1;
      x.development = n.rating >= 10 || x.group_membership == 2 ? 1 : n.rating >= 4 ? 2 : 3;
      x.game_importance = clamp(n.rating, 1, 20);
      x.league_standard = clamp(n.rating, 1, 20);
      x.season_update_day = 171;
      x.reputation = clamp(n.rating, 1, 20) * 500;
      random_colours(x.colours);
      x.fifa[0] = n.rating * 45.0 + r.below(40);
      for (int k = 1; k < 7; ++k) x.fifa[k] = std::max(0.0, x.fifa[0] + r.range(-60, 60));
      if (n.continent == "EUROPE")
        for (double& u : x.uefa) u = n.rating * 1.6 + r.below(8);
      nation_id[n.symbol] = static_cast<int>(out.nations.size());
      out.nations.push_back(x);
    }
    // Rivals: the nearest capitals of the same continent.
    for (size_t i = 0; i < src.nations.size(); ++i) {
      std::vector<std::pair<double, int>> near;
      for (size_t j = 0; j < src.nations.size(); ++j) {
        if (i == j || out.nations[j].continent != out.nations[i].continent || out.nations[j].former) continue;
        near.push_back({distance(src.nations[i].latitude, src.nations[i].longitude,
                                 src.nations[j].latitude, src.nations[j].longitude), static_cast<int>(j)});
      }
      std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
      for (size_t k = 0; k < 3 && k < near.size(); ++k) out.nations[i].rivals[k] = near[k].second;
    }
    for (const auto& d : src.divisions) {
      if (opt.mini && d.nation != mini_pyramid) continue;
      int n = nation_of(d.nation);
      if (n < 0) return fail("divisions: unknown nation " + d.nation);
      running.insert(n);
    }
    return true;
  }

  bool weather() {
    for (const auto& w : src.weather) {
      weather_rec x;
      x.name = w.name;
      for (int k = 0; k < 4; ++k) x.seasons[k] = w.seasons[k];
      out.weather.push_back(x);
    }
    return !out.weather.empty() || fail("no weather regions");
  }

  int weather_index(const std::string& name) {
    for (size_t i = 0; i < out.weather.size(); ++i)
      if (out.weather[i].name == name) return static_cast<int>(i);
    return 0;
  }

  int climate(double lat, double lon, const nation_rec& n) {
    const std::string region = regions[n.region];
    if (lat < 0) return weather_index(lat > -23.5 ? "SouthernTropical" : "Southern");
    if (lat > 62) return weather_index("Arctic");
    if (lat > 55) return weather_index("Nordic");
    if (lat > 45) return weather_index(lon < 10 ? "Maritime" : "Continental");
    if (lat > 35) return weather_index("Mediterranean");
    if (region == "Middle East" || region == "North Africa") return weather_index("Desert");
    if (lat > 23.5) return weather_index("Subtropical");
    return weather_index("Tropical");
  }

  int add_city(int nation, const std::string& name, double lat, double lon) {
    auto key = std::make_pair(nation, name);
    auto it = city_by_name.find(key);
    if (it != city_by_name.end()) return it->second;
    city_rec c;
    c.name = cut(name, 25);
    c.nation = nation;
    c.latitude = lat;
    c.longitude = lon;
    c.attraction = r.range(4, 16);
    c.weather = climate(lat, lon, out.nations[static_cast<size_t>(nation)]);
    int id = static_cast<int>(out.cities.size());
    out.cities.push_back(c);
    city_by_name[key] = id;
    nation_cities[nation].push_back(id);
    return id;
  }

  const city_src* listed_city(const std::string& nation, const std::string& name) {
    for (const auto& c : src.cities)
      if (c.nation == nation && c.name == name) return &c;
    return nullptr;
  }

  bool cities() {
    std::set<std::string> named;  // cities of the well-known clubs
    for (const club_src* c : named_clubs()) named.insert(c->nation + "|" + c->city);
    for (size_t i = 0; i < src.nations.size(); ++i) {
      const auto& n = src.nations[i];
      int id = static_cast<int>(i);
      const city_src* cap = listed_city(n.symbol, n.capital);
      int capital = add_city(id, n.capital, cap ? cap->latitude : n.latitude, cap ? cap->longitude : n.longitude);
      out.nations[i].capital_city = capital;
      for (const auto& c : src.cities) {
        if (c.nation != n.symbol) continue;
        if (opt.mini && !running.count(id) && !named.count(c.nation + "|" + c.name)) continue;
        add_city(id, c.name, c.latitude, c.longitude);
      }
      // The national stadium stands in the capital.
      stadium_rec s;
      s.name = cut("National Stadium of " + n.names.front(), 50);
      s.city = capital;
      s.capacity = 20000 + n.rating * 3500;
      s.seating = s.capacity;
      s.expansion = s.capacity + 10000;
      s.covered = n.rating > 12;
      s.heating = n.rating > 14;
      out.nations[i].national_stadium = static_cast<int>(out.stadiums.size());
      stadium_names.insert(lower(s.name));
      out.stadiums.push_back(s);
    }
    for (const club_src* c : named_clubs()) {
      int n = nation_of(c->nation);
      if (n < 0) return fail("club " + c->names.front() + ": unknown nation " + c->nation);
      if (!city_by_name.count({n, c->city})) {
        const city_src* known = listed_city(c->nation, c->city);
        if (!known) return fail("club " + c->names.front() + ": city " + c->city + " is not listed");
        add_city(n, c->city, known->latitude, known->longitude);
      }
    }
    return true;
  }

  bool competitions() {
    std::vector<std::string> made;  // names of the records made so far
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& c : src.competitions) {
        if (c.international != (pass == 1)) continue;
        // A symbol whose names another record already carries shares that
        // record (both indexes then find it).
        bool shared = false;
        for (const auto& m : made)
          for (const auto& nm : c.names)
            if (same_name(m, nm)) shared = true;
        auto& table = pass ? nation_comp_id : club_comp_id;
        auto& list = pass ? out.nation_comps : out.club_comps;
        if (shared) {
          for (size_t k = 0; k < list.size(); ++k)
            for (const auto& nm : c.names)
              if (same_name(list[k].name, nm)) table[c.symbol] = static_cast<int>(k);
          continue;
        }
        comp_rec x;
        x.symbol = c.symbol;
        x.name = cut(c.names.front(), 50);
        x.short_name = shorten(c.short_name, x.name);
        x.three_letter = three_letters(x.name);
        x.international = c.international;
        x.scope = clamp(c.reputation, 1, 20);
        x.selected = 0;
        x.nation = c.nation.empty() ? -1 : nation_of(c.nation);
        if (!c.nation.empty() && x.nation < 0) return fail("competition " + c.symbol + ": unknown nation");
        if (!c.continent.empty()) {
          auto it = continent_id.find(c.continent);
          if (it == continent_id.end()) return fail("competition " + c.symbol + ": unknown continent");
          x.continent = it->second;
        }
        x.foreground = r.below(static_cast<int>(out.colours.size()));
        x.background = (x.foreground + 1 + r.below(static_cast<int>(out.colours.size()) - 1)) %
                       static_cast<int>(out.colours.size());
        x.reputation = clamp(c.reputation, 0, 20);
        table[c.symbol] = static_cast<int>(list.size());
        list.push_back(x);
        made.push_back(x.name);
      }
    }
    return true;
  }

  bool awards() {
    for (const auto& a : src.awards) {
      award_rec x;
      x.symbol = a.symbol;
      x.name = cut(a.names.front(), 50);
      x.short_name = shorten("", x.name);
      if (!a.nation.empty()) {
        x.nation = nation_of(a.nation);
        if (x.nation < 0) return fail("award " + a.symbol + ": unknown nation");
      }
      if (!a.continent.empty()) x.continent = continent_id.count(a.continent) ? continent_id[a.continent] : -1;
      x.foreground = r.below(static_cast<int>(out.colours.size()));
      x.background = (x.foreground + 1) % static_cast<int>(out.colours.size());
      x.reputation = clamp(a.reputation, 0, 200);
      out.awards.push_back(x);
    }
    return true;
  }

  // ---- clubs ----

  std::string club_short(const std::string& name) {
    static const char* const prefixes[] = {"F.C. ", "C.D. ", "R.C.D. ", "S.D. ", "U.D. ", "C.P. ", "Club Atlético ",
                                           "Club Deportivo ", "Esporte Clube ", "Sport Club ", "Clube "};
    std::string s = name;
    if (s.size() > 25)
      for (const char* p : prefixes) {
        std::string ps = p;
        if (s.compare(0, ps.size(), ps) == 0) {
          s = s.substr(ps.size());
          break;
        }
      }
    return cut(s, 25);
  }

  void make_stadium(club_rec& c, int city, const naming_src& naming, int rating) {
    std::string name;
    const std::string& city_name = out.cities[static_cast<size_t>(city)].name;
    for (size_t k = 0; k < naming.stadiums.size() && name.empty(); ++k) {
      std::string t = cut(fill_pattern(naming.stadiums[(k + static_cast<size_t>(r.below(7))) % naming.stadiums.size()], city_name), 50);
      if (!stadium_names.count(lower(t))) name = t;
    }
    if (name.empty()) name = cut(c.short_name + " Ground", 50);
    stadium_names.insert(lower(name));
    stadium_rec s;
    s.name = name;
    s.city = city;
    s.capacity = 1500 + rating * rating * 180 + r.below(3000);
    s.seating = rating >= 12 ? s.capacity : s.capacity * r.range(20, 80) / 100;
    s.expansion = s.capacity + r.range(0, 10) * 1000;
    s.covered = rating >= 15 && r.chance(30);
    s.heating = rating >= 10 && r.chance(60);
    c.stadium = static_cast<int>(out.stadiums.size());
    c.own_stadium = r.chance(70);
    out.stadiums.push_back(s);
  }

  void fill_club(club_rec& c, int nation, int city, int rating) {
    const nation_rec& n = out.nations[static_cast<size_t>(nation)];
    c.nation = nation;
    c.reputation = clamp(rating, 1, 20) * 500;
    c.professional_status = rating >= 6 ? 1 : rating >= 3 ? 2 : 3;
    int cap = rating * rating * 375000 - 1;
    c.cash = std::max(0, std::min(cap, rating * rating * r.range(20000, 300000)));
    const std::string region = regions[n.region];
    c.home_match_day = (region == "Spain" || region == "Italy" || region == "South America" ||
                        region == "Brazil" || region == "Southern Europe")
                           ? 6 : 5;
    c.training = clamp(rating + r.range(-2, 2), 1, 20);
    c.plc = rating >= 16 && r.chance(50);
    random_colours(c.colours);
    make_stadium(c, city, naming_for(src, src.nations[static_cast<size_t>(nation)]), rating);
    int capacity = out.stadiums[static_cast<size_t>(c.stadium)].capacity;
    c.attendance = capacity * r.range(35, 90) / 100;
    c.minimum_attendance = c.attendance * r.range(50, 80) / 100;
    c.maximum_attendance = std::min(capacity, c.attendance * r.range(110, 150) / 100);
  }

  int new_club(const std::string& symbol, const std::string& name, int nation, int city, int rating,
               const std::string& short_name = std::string()) {
    club_rec c;
    c.symbol = symbol;
    c.name = cut(name, 50);
    c.short_name = short_name.empty() ? club_short(c.name) : cut(short_name, 25);
    fill_club(c, nation, city, rating);
    club_names.insert(lower(c.name));
    out.clubs.push_back(c);
    club_rating.push_back(clamp(rating, 1, 20));
    return static_cast<int>(out.clubs.size()) - 1;
  }

  // A generated club of the nation: a city of its own list in turn, a naming
  // pattern chosen at random, never a name that is taken.
  int generated_club(int nation, int rating, size_t& next_city) {
    const auto& cities_of = nation_cities[nation];
    const naming_src& naming = naming_for(src, src.nations[static_cast<size_t>(nation)]);
    for (size_t attempt = 0; attempt < cities_of.size() * naming.clubs.size() + 1; ++attempt) {
      int city = cities_of[next_city++ % cities_of.size()];
      const std::string& pattern = naming.clubs[static_cast<size_t>(r.below(static_cast<int>(naming.clubs.size())))];
      std::string name = cut(fill_pattern(pattern, out.cities[static_cast<size_t>(city)].name), 50);
      if (club_names.count(lower(name))) continue;
      return new_club("", name, nation, city, rating);
    }
    // Every pairing is taken: number the names of the capital.
    int city = out.nations[static_cast<size_t>(nation)].capital_city;
    for (int k = 2;; ++k) {
      std::string name = cut(fill_pattern(naming.clubs.front(), out.cities[static_cast<size_t>(city)].name), 46) + " " + std::to_string(k);
      if (!club_names.count(lower(name))) return new_club("", name, nation, city, rating);
    }
  }

  bool clubs() {
    const auto listed = named_clubs();
    std::vector<bool> placed(listed.size(), false);
    std::map<int, size_t> next_city;
    for (const auto& d : src.divisions) {
      if (opt.mini && d.nation != mini_pyramid) continue;
      int nation = nation_of(d.nation);
      int comp = -1;
      if (!d.competition.empty()) {
        comp = comp_of(d.competition);
        if (comp < 0) return fail("divisions: unknown club competition " + d.competition);
      }
      std::vector<int> members;
      std::map<int, int> left;  // reserve competition -> places still open
      for (const auto& share : d.reserves) {
        int rc = comp_of(share.competition);
        if (rc < 0) return fail("divisions: unknown reserve competition " + share.competition);
        left[rc] += share.count;
      }
      int n = d.clubs;
      auto rating_at = [&](int i) {
        int span = d.best_rating - d.worst_rating;
        int base = d.best_rating - (n > 1 ? span * i / (n - 1) : 0);
        return clamp(base + r.range(-1, 1), std::max(1, d.worst_rating - 1), std::min(20, d.best_rating + 1));
      };
      // The named clubs of this division come first.
      for (size_t k = 0; k < listed.size(); ++k) {
        const auto& c = *listed[k];
        if (placed[k] || c.division != d.competition) continue;
        if (d.competition.empty() && c.nation != d.nation) continue;
        int comp_nation = comp >= 0 ? out.club_comps[static_cast<size_t>(comp)].nation : -1;
        if (c.nation != d.nation && comp_nation != nation) continue;
        if (static_cast<int>(members.size()) >= n)
          return fail("division " + d.nation + " " + d.competition + ": more named clubs than its " + std::to_string(n) + " places");
        int id = new_club(c.symbol, c.names.front(), nation_of(c.nation), city_by_name[{nation_of(c.nation), c.city}],
                          rating_at(static_cast<int>(members.size())), c.short_name);
        if (!c.reserve_division.empty()) {
          int rc = comp_of(c.reserve_division);
          if (rc < 0 || left[rc] <= 0) return fail("club " + c.symbol + ": no place left in " + c.reserve_division);
          --left[rc];
          out.clubs[static_cast<size_t>(id)].reserve_division = rc;
        }
        placed[k] = true;
        members.push_back(id);
      }
      while (static_cast<int>(members.size()) < n)
        members.push_back(generated_club(nation, rating_at(static_cast<int>(members.size())), next_city[nation]));
      // Reserve divisions still open go to the clubs without one, in order.
      for (const auto& share : d.reserves) {
        int rc = comp_of(share.competition);
        for (int id : members) {
          if (left[rc] <= 0) break;
          auto& c = out.clubs[static_cast<size_t>(id)];
          if (c.reserve_division >= 0) continue;
          c.reserve_division = rc;
          --left[rc];
        }
      }
      // Division and last season's place, strongest first.
      std::vector<int> order = members;
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return out.clubs[static_cast<size_t>(a)].reputation > out.clubs[static_cast<size_t>(b)].reputation;
      });
      for (size_t i = 0; i < order.size(); ++i) {
        auto& c = out.clubs[static_cast<size_t>(order[i])];
        c.division = comp;
        c.last_division = comp;
        c.last_position = comp >= 0 ? static_cast<int>(std::min<size_t>(i + 1, 50)) : 0;
      }
    }
    // Named clubs of no division that the world runs, and those of other nations.
    for (size_t k = 0; k < listed.size(); ++k) {
      if (placed[k]) continue;
      const auto& c = *listed[k];
      if (opt.mini && c.symbol.empty()) continue;  // only the well-known ones outside the pyramid
      int nation = nation_of(c.nation);
      int rating = clamp(out.nations[static_cast<size_t>(nation)].reputation / 500 - 2 + r.range(-1, 1), 2, 16);
      int id = new_club(c.symbol, c.names.front(), nation, city_by_name[{nation, c.city}], rating, c.short_name);
      if (!opt.mini && !c.division.empty()) {
        int comp = comp_of(c.division);
        if (comp < 0) return fail("club " + c.symbol + ": unknown division " + c.division);
        out.clubs[static_cast<size_t>(id)].division = comp;
        out.clubs[static_cast<size_t>(id)].last_division = comp;
      }
    }
    // Two clubs of no league for every other nation of today, so that each
    // has players for its national sides.
    if (!opt.mini) {
      for (size_t i = 0; i < out.nations.size(); ++i) {
        int nation = static_cast<int>(i);
        if (out.nations[i].former || running.count(nation)) continue;
        int base = clamp(out.nations[i].reputation / 500 - 3, 1, 14);
        for (int k = 0; k < 2; ++k) generated_club(nation, clamp(base - k + r.range(-1, 1), 1, 16), next_city[nation]);
      }
    }
    // Rivals: the nearest clubs of the same nation and level.
    for (size_t i = 0; i < out.clubs.size(); ++i) {
      auto& c = out.clubs[i];
      const auto& ci = out.cities[static_cast<size_t>(out.stadiums[static_cast<size_t>(c.stadium)].city)];
      std::vector<std::pair<double, int>> near;
      for (size_t j = 0; j < out.clubs.size(); ++j) {
        const auto& o = out.clubs[j];
        if (i == j || o.nation != c.nation || std::abs(o.reputation - c.reputation) > 2500) continue;
        const auto& cj = out.cities[static_cast<size_t>(out.stadiums[static_cast<size_t>(o.stadium)].city)];
        near.push_back({distance(ci.latitude, ci.longitude, cj.latitude, cj.longitude), static_cast<int>(j)});
      }
      std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
      for (size_t k = 0; k < 3 && k < near.size(); ++k) c.rivals[k] = near[k].second;
    }
    for (const auto& c : out.clubs) out.nations[static_cast<size_t>(c.nation)].number_clubs++;
    return true;
  }

  // ---- people ----

  int name_record(std::vector<name_rec>& table, std::map<std::pair<int, std::string>, int>& ids,
                  int nation, const std::string& text) {
    auto key = std::make_pair(nation, text);
    auto it = ids.find(key);
    if (it != ids.end()) return it->second;
    int id = static_cast<int>(table.size());
    table.push_back({cut(text, 50), nation, r.range(1, 10)});
    ids[key] = id;
    return id;
  }

  // A nation of today for a foreign player: the stronger of two drawn.
  int foreign_nation(int home) {
    int best = -1;
    for (int k = 0; k < 3; ++k) {
      int n = r.below(static_cast<int>(out.nations.size()));
      if (out.nations[static_cast<size_t>(n)].former || n == home) continue;
      if (best < 0 || out.nations[static_cast<size_t>(n)].reputation > out.nations[static_cast<size_t>(best)].reputation) best = n;
    }
    return best < 0 ? home : best;
  }

  date random_date(int first_year, int last_year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    date d;
    d.year = r.range(first_year, last_year);
    d.month = r.range(1, 12);
    d.day = r.range(1, days[d.month - 1]);
    return d;
  }

  int new_person(int nation, int club, int job, bool common_allowed) {
    const auto& pool = src.name_pools.at(src.nations[static_cast<size_t>(nation)].name_pool);
    staff_rec s;
    s.nation = nation;
    s.first_name = name_record(out.first_names, first_ids, nation, r.pick(pool.first));
    s.second_name = name_record(out.second_names, second_ids, nation, r.pick(pool.second));
    if (common_allowed && !pool.common.empty() && r.chance(30))
      s.common_name = name_record(out.common_names, common_ids, nation, r.pick(pool.common));
    s.club = club;
    s.club_job = job;
    if (club >= 0) {
      s.club_joined = random_date(1995, 1999);
      s.club_joined.month = clamp(s.club_joined.month, 1, 8);
      s.club_expires = {30, 6, r.range(2001, 2004)};
    }
    for (int& m : s.mental) m = r.range(4, 18);
    s.mental[3] = r.range(3, 20);  // loyalty
    out.staff.push_back(s);
    return static_cast<int>(out.staff.size()) - 1;
  }

  void make_player(staff_rec& s, int rating, int position, int number) {
    s.classification = 2;
    s.has_player = true;
    auto& p = s.player;
    int age = r.range(17, 35);
    s.born = random_date(2000 - age - 1, 2000 - age - 1);
    p.squad_number = number;
    p.current_ability = clamp(30 + rating * 7 + r.range(-25, 15) - (age < 21 ? (21 - age) * 6 : 0), 20, 195);
    p.potential_ability = clamp(p.current_ability + (age < 24 ? r.range(10, 60) : r.range(0, 10)), p.current_ability, 200);
    // Staff reputations are kept on the editor's 1-200 scale; the game
    // multiplies them by 50 when it sets up a new game.
    p.home_reputation = clamp((p.current_ability * 40 + r.range(-500, 500)) / 50, 1, 200);
    p.current_reputation = clamp(p.home_reputation * r.range(70, 100) / 100, 1, 200);
    p.world_reputation = clamp(p.home_reputation * r.range(30, 80) / 100, 1, 200);
    for (int& v : p.positions) v = r.range(1, 5);
    p.positions[position] = 20;
    // Neighbouring positions are played fairly well.
    if (position > 0 && position < 7) {
      p.positions[position - 1] = std::max(p.positions[position - 1], r.range(8, 15));
      if (position + 1 < 7) p.positions[position + 1] = std::max(p.positions[position + 1], r.range(8, 15));
    }
    for (int& v : p.sides) v = r.range(1, 8);
    p.sides[position == 0 ? 2 : r.below(3)] = 20;
    int level = clamp(p.current_ability / 10, 3, 19);
    for (int& v : p.attributes) v = clamp(level + r.range(-5, 4), 1, 20);
    p.morale = r.range(8, 14);
    s.wage = (p.current_ability * p.current_ability / 8 + r.below(200)) * (rating + 1) * 3;
    s.value = p.current_ability * p.current_ability * rating * r.range(20, 60);
  }

  void make_non_player(staff_rec& s, int rating, int speciality) {
    s.classification = 1;
    s.has_non_player = true;
    auto& n = s.non_player;
    s.born = random_date(1935, 1965);
    n.current_ability = clamp(40 + rating * 7 + r.range(-20, 15), 20, 195);
    n.potential_ability = clamp(n.current_ability + r.range(0, 20), n.current_ability, 200);
    n.home_reputation = clamp((n.current_ability * 40 + r.range(-400, 400)) / 50, 1, 200);
    n.current_reputation = clamp(n.home_reputation * r.range(70, 100) / 100, 1, 200);
    n.world_reputation = clamp(n.home_reputation * r.range(30, 80) / 100, 1, 200);
    int level = clamp(n.current_ability / 10, 3, 19);
    for (int& v : n.attributes) v = clamp(level + r.range(-5, 4), 1, 20);
    if (speciality >= 0) n.attributes[speciality] = clamp(level + r.range(2, 6), 1, 20);
    n.preferred_formation = r.range(1, 8);
    s.wage = (n.current_ability * 20 + r.below(500)) * (rating + 1);
  }

  bool people() {
    // Squad positions: goalkeepers, defenders, midfielders, attackers.
    static const int first_squad[minimum_squad] = {0, 0, 0, 2, 2, 2, 2, 1, 7, 7, 3, 4, 4, 4, 4, 5, 5, 6, 6, 6, 6, 6};
    static const int extra[] = {2, 4, 6, 3, 0, 7, 5, 2};
    // Non-player attributes that mark each job: coaching, judging, physiotherapy, business.
    const int np_coaching = 2, np_judging_potential = 10, np_physiotherapy = 16, np_business = 1, np_tactics = 19;
    for (size_t i = 0; i < out.clubs.size(); ++i) {
      int club = static_cast<int>(i);
      int rating = club_rating[i];
      auto& c = out.clubs[i];
      int nation = c.nation;
      int abroad = 3 + rating * 2;
      auto staff_nation = [&](int percent) { return r.chance(percent) ? foreign_nation(nation) : nation; };
      int size = minimum_squad + (opt.mini ? 0 : r.range(0, rating / 3));
      for (int k = 0; k < size; ++k) {
        int pos = k < minimum_squad ? first_squad[k] : extra[(k - minimum_squad) % 8];
        int id = new_person(staff_nation(abroad), club, job_player, true);
        make_player(out.staff[static_cast<size_t>(id)], rating, pos, k + 1);
        c.squad.push_back(id);
      }
      int chairman = new_person(nation, club, job_chairman, false);
      make_non_player(out.staff[static_cast<size_t>(chairman)], rating, np_business);
      c.chairman = chairman;
      int manager = new_person(staff_nation(abroad / 2), club, job_manager, false);
      make_non_player(out.staff[static_cast<size_t>(manager)], rating, np_tactics);
      c.manager = manager;
      int assistant = new_person(nation, club, job_assistant, false);
      make_non_player(out.staff[static_cast<size_t>(assistant)], rating, np_coaching);
      c.assistant_manager = assistant;
      int coaches = 1 + (rating >= 8) + (rating >= 14);
      for (int k = 0; k < coaches; ++k) {
        int id = new_person(staff_nation(abroad / 2), club, job_coach, false);
        make_non_player(out.staff[static_cast<size_t>(id)], rating, np_coaching);
        c.coaches.push_back(id);
      }
      int physio = new_person(nation, club, job_physio, false);
      make_non_player(out.staff[static_cast<size_t>(physio)], rating, np_physiotherapy);
      c.physios.push_back(physio);
      int scouts = 1 + (rating >= 10);
      for (int k = 0; k < scouts; ++k) {
        int id = new_person(staff_nation(abroad), club, job_scout, false);
        make_non_player(out.staff[static_cast<size_t>(id)], rating, np_judging_potential);
        c.scouts.push_back(id);
      }
    }
    // A manager for each national side of today.
    for (size_t i = 0; i < out.nations.size(); ++i) {
      if (out.nations[i].former) continue;
      int id = new_person(static_cast<int>(i), -1, job_none, false);
      auto& s = out.staff[static_cast<size_t>(id)];
      make_non_player(s, clamp(out.nations[i].reputation / 500, 1, 20), np_tactics);
      s.nation_contracted = static_cast<int>(i);
      s.nation_job = job_manager;
      s.nation_joined = random_date(1996, 1999);
      s.nation_expires = {30, 6, r.range(2001, 2003)};
    }
    // Match officials for every nation whose competitions the world fills.
    for (int nation : running) {
      int count = 30 + out.nations[static_cast<size_t>(nation)].reputation / 1000;
      const auto& pool = src.name_pools.at(src.nations[static_cast<size_t>(nation)].name_pool);
      const auto& cities_of = nation_cities[nation];
      for (int k = 0; k < count; ++k) {
        official_rec o;
        o.first_name = name_record(out.first_names, first_ids, nation, r.pick(pool.first));
        o.second_name = name_record(out.second_names, second_ids, nation, r.pick(pool.second));
        o.born = random_date(1945, 1970);
        o.nation = nation;
        o.city = cities_of[static_cast<size_t>(r.below(static_cast<int>(cities_of.size())))];
        o.current_ability = r.range(60, 190);
        o.potential_ability = clamp(o.current_ability + r.range(0, 20), 0, 200);
        o.reputation = clamp(o.current_ability + r.range(-20, 10), 1, 200);
        for (int& v : o.ratings) v = r.range(5, 20);
        out.officials.push_back(o);
      }
    }
    // Every nation of today has its names, for the people the game makes later.
    for (size_t i = 0; i < out.nations.size(); ++i) {
      if (out.nations[i].former) continue;
      if (opt.mini && !out.nations[i].number_clubs) continue;
      const auto& pool = src.name_pools.at(src.nations[i].name_pool);
      int n = static_cast<int>(i);
      for (const auto& t : pool.first) name_record(out.first_names, first_ids, n, t);
      for (const auto& t : pool.second) name_record(out.second_names, second_ids, n, t);
      for (const auto& t : pool.common) name_record(out.common_names, common_ids, n, t);
    }
    for (const auto& s : out.staff)
      if (s.nation >= 0) out.nations[static_cast<size_t>(s.nation)].number_staff++;
    // Last season's appearances of every player.
    for (size_t i = 0; i < out.staff.size(); ++i) {
      const auto& s = out.staff[i];
      if (!s.has_player || s.club < 0) continue;
      staff_history_rec h;
      h.staff = static_cast<int>(i);
      h.season = 1999;
      h.club = s.club;
      h.apps = r.range(0, 40);
      int pos = 0;
      for (int k = 0; k < 8; ++k)
        if (s.player.positions[k] == 20) pos = k;
      h.goals = pos == 6 ? r.range(0, 25) : pos >= 4 ? r.range(0, 10) : r.range(0, 3);
      if (h.goals > h.apps) h.goals = h.apps;
      out.staff_history.push_back(h);
    }
    // The spare records of the human managers come last.
    for (int k = 0; k < human_manager_slots; ++k) out.staff.push_back(staff_rec{});
    return true;
  }

  // ---- rolls of honour ----

  // The strongest clubs that satisfy `take`, strongest first, at most n.
  template <class F> std::vector<int> top_clubs(size_t n, F take) {
    std::vector<int> ids;
    for (size_t i = 0; i < out.clubs.size(); ++i)
      if (take(out.clubs[i])) ids.push_back(static_cast<int>(i));
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
      return out.clubs[static_cast<size_t>(a)].reputation > out.clubs[static_cast<size_t>(b)].reputation;
    });
    if (ids.size() > n) ids.resize(n);
    return ids;
  }

  void honours(std::vector<history_rec>& list, int comp, const std::vector<int>& sides, int first, int last, int step,
               bool hosts) {
    if (sides.size() < 2) return;
    int favourites = std::max(2, static_cast<int>(sides.size()) / 2);
    for (int year = first; year <= last; year += step) {
      history_rec h;
      h.competition = comp;
      h.year = year;
      h.winners = sides[static_cast<size_t>(r.below(favourites))];
      do h.runners_up = sides[static_cast<size_t>(r.below(static_cast<int>(sides.size())))];
      while (h.runners_up == h.winners);
      if (hosts && sides.size() > 2) {
        do h.third_place = sides[static_cast<size_t>(r.below(static_cast<int>(sides.size())))];
        while (h.third_place == h.winners || h.third_place == h.runners_up);
        h.hosts = sides[static_cast<size_t>(r.below(static_cast<int>(sides.size())))];
      }
      list.push_back(h);
    }
  }

  bool histories() {
    std::set<std::string> pools = {"A_LOWER_DIVISION", "A_PREMIER_DIVISION", "RESERVE", "FRIENDLY"};
    for (size_t k = 0; k < out.club_comps.size(); ++k) {
      const auto& c = out.club_comps[k];
      if (pools.count(c.symbol)) continue;
      int comp = static_cast<int>(k);
      std::vector<int> sides = top_clubs(6, [&](const club_rec& x) { return x.division == comp; });
      if (sides.empty() && c.nation >= 0) {
        // A cup of the nation: its strongest clubs win it.
        sides = top_clubs(16, [&](const club_rec& x) { return x.nation == c.nation && x.division >= 0; });
      } else if (sides.empty()) {
        // A club competition of a continent or of the world.
        sides = top_clubs(20, [&](const club_rec& x) {
          return x.division >= 0 && (c.continent < 0 || out.nations[static_cast<size_t>(x.nation)].continent == c.continent);
        });
      }
      honours(out.club_history, comp, sides, 1990, 1999, 1, false);
    }
    for (const auto& h : src.honours) {
      auto it = nation_comp_id.find(h.competition);
      if (it == nation_comp_id.end()) return fail("histories: unknown competition " + h.competition);
      int continent = h.continent.empty() ? -1 : continent_id.at(h.continent);
      std::vector<int> sides;
      for (size_t i = 0; i < out.nations.size(); ++i) {
        const auto& n = out.nations[i];
        if (continent >= 0 && n.continent != continent) continue;
        sides.push_back(static_cast<int>(i));
      }
      std::stable_sort(sides.begin(), sides.end(), [&](int a, int b) {
        return out.nations[static_cast<size_t>(a)].reputation > out.nations[static_cast<size_t>(b)].reputation;
      });
      if (sides.size() > 12) sides.resize(12);
      honours(out.nation_history, it->second, sides, h.first_year, h.last_year, h.step, true);
    }
    // The awards of the last seasons go to the best players of their nation,
    // continent or of the world.
    for (size_t k = 0; k < out.awards.size(); ++k) {
      const auto& a = out.awards[k];
      std::vector<std::pair<int, int>> best;  // (ability, staff)
      for (size_t i = 0; i < out.staff.size(); ++i) {
        const auto& s = out.staff[i];
        if (!s.has_player || s.club < 0) continue;
        const auto& club = out.clubs[static_cast<size_t>(s.club)];
        if (a.nation >= 0 && club.nation != a.nation) continue;
        if (a.continent >= 0 && out.nations[static_cast<size_t>(club.nation)].continent != a.continent) continue;
        best.push_back({s.player.current_ability, static_cast<int>(i)});
      }
      if (best.size() < 3) continue;
      std::stable_sort(best.begin(), best.end(), [](auto& x, auto& y) { return x.first > y.first; });
      if (best.size() > 10) best.resize(10);
      for (int year = 1997; year <= 1999; ++year) {
        award_history_rec h;
        h.award = static_cast<int>(k);
        h.season = year;
        std::vector<std::pair<int, int>> left = best;
        for (int place = 0; place < 3; ++place) {
          size_t at = static_cast<size_t>(r.below(static_cast<int>(std::min<size_t>(left.size(), 4))));
          h.staff[place] = left[at].second;
          left.erase(left.begin() + static_cast<long>(at));
        }
        out.award_history.push_back(h);
      }
    }
    return true;
  }
};

}  // namespace

int region_index(const std::string& name) { return index_in(regions, name); }
int actual_region_index(const std::string& name) { return index_in(actual_regions, name); }
int language_index(const std::string& name) { return index_in(languages, name); }

bool make_plan(const sources& src, const options& opt, plan& out, std::string& error) {
  out = plan{};
  out.german = src.german;
  builder b(src, opt, out);
  return b.run(error);
}

}  // namespace world
