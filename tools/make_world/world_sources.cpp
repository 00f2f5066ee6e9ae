#include "world_sources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace world {
namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

std::string dash_empty(const std::string& s) { return s == "-" ? std::string() : s; }

bool parse_int(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  long x = std::strtol(s.c_str(), &end, 10);
  if (*end) return false;
  v = static_cast<int>(x);
  return true;
}

bool parse_double(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return *end == 0;
}

// Calls `line` for every line that is neither empty nor a "#" comment, with
// the fields split at "|". A field count other than `fields` (0: any) is a fault.
bool each_line(const std::string& path, size_t fields,
               const std::function<bool(const std::vector<std::string>&, std::string&)>& line,
               std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    auto f = split(text, '|');
    std::string why;
    if (fields && f.size() != fields) {
      why = "expected " + std::to_string(fields) + " fields";
    } else if (!line(f, why)) {
      if (why.empty()) why = "bad value";
    } else {
      continue;
    }
    error = path + ":" + std::to_string(number) + ": " + why;
    return false;
  }
  return true;
}

bool load_names(const std::string& path, name_pool& pool, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::vector<std::string>* section = nullptr;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    if (text == "[first]") section = &pool.first;
    else if (text == "[second]") section = &pool.second;
    else if (text == "[common]") section = &pool.common;
    else if (!section) {
      error = path + ":" + std::to_string(number) + ": a name before its section";
      return false;
    } else {
      std::istringstream words(text);
      std::string w;
      while (words >> w) section->push_back(w);
    }
  }
  if (pool.first.empty() || pool.second.empty()) {
    error = path + ": needs first and second names";
    return false;
  }
  return true;
}

}  // namespace

bool same_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

const naming_src& naming_for(const sources& s, const nation_src& n) {
  auto it = s.naming.find(n.symbol);
  if (it != s.naming.end()) return it->second;
  it = s.naming.find("pool:" + n.name_pool);
  if (it != s.naming.end()) return it->second;
  return s.naming.at("*");
}

bool load_sources(const std::string& folder, sources& s, std::string& error) {
  const std::string d = folder + "/";
  if (!each_line(d + "colours.txt", 5, [&](const auto& f, std::string&) {
        colour_src c{f[0], f[1]};
        if (!parse_int(f[2], c.red) || !parse_int(f[3], c.green) || !parse_int(f[4], c.blue)) return false;
        s.colours.push_back(c);
        return true;
      }, error)) return false;
  if (!each_line(d + "continents.txt", 7, [&](const auto& f, std::string&) {
        continent_src c{f[0], f[1], f[2], f[3], f[4], f[5]};
        if (!parse_double(f[6], c.strength)) return false;
        s.continents.push_back(c);
        return true;
      }, error)) return false;
  if (!each_line(d + "nations.txt", 14, [&](const auto& f, std::string&) {
        nation_src n;
        n.symbol = f[0];
        n.names = split(f[1], ';');
        n.short_name = f[2];
        n.three_letter = f[3];
        n.nationality = f[4];
        n.continent = f[5];
        n.region = f[6];
        n.actual_region = f[7];
        n.language = f[8];
        n.name_pool = f[9];
        n.capital = f[11];
        if (!parse_int(f[10], n.rating) || !parse_double(f[12], n.latitude) ||
            !parse_double(f[13], n.longitude))
          return false;
        s.nations.push_back(n);
        return true;
      }, error)) return false;
  if (!each_line(d + "competitions.txt", 7, [&](const auto& f, std::string& why) {
        competition_src c;
        c.symbol = f[0];
        c.names = split(f[1], ';');
        c.short_name = f[2];
        if (f[3] != "club" && f[3] != "nation") {
          why = "table must be club or nation";
          return false;
        }
        c.international = f[3] == "nation";
        c.nation = dash_empty(f[4]);
        c.continent = dash_empty(f[5]);
        if (!parse_int(f[6], c.reputation)) return false;
        s.competitions.push_back(c);
        return true;
      }, error)) return false;
  if (!each_line(d + "awards.txt", 5, [&](const auto& f, std::string&) {
        award_src a;
        a.symbol = f[0];
        a.names = split(f[1], ';');
        a.nation = dash_empty(f[2]);
        a.continent = dash_empty(f[3]);
        if (!parse_int(f[4], a.reputation)) return false;
        s.awards.push_back(a);
        return true;
      }, error)) return false;
  if (!each_line(d + "clubs.txt", 5, [&](const auto& f, std::string&) {
        club_src c;
        c.symbol = f[0];
        c.names = split(f[1], ';');
        c.nation = f[2];
        auto div = split(f[3], '/');
        c.division = dash_empty(div[0]);
        if (div.size() > 1) c.reserve_division = div[1];
        c.city = f[4];
        s.clubs.push_back(c);
        return true;
      }, error)) return false;
  if (!each_line(d + "named_clubs.txt", 5, [&](const auto& f, std::string&) {
        club_src c;
        c.nation = f[0];
        c.division = dash_empty(f[1]);
        c.names = {f[2]};
        c.short_name = f[3];
        c.city = f[4];
        s.named_clubs.push_back(c);
        return true;
      }, error)) return false;
  if (!each_line(d + "divisions.txt", 6, [&](const auto& f, std::string& why) {
        division_src v;
        v.nation = f[0];
        v.competition = dash_empty(f[1]);
        if (!parse_int(f[2], v.clubs) || !parse_int(f[3], v.best_rating) ||
            !parse_int(f[4], v.worst_rating))
          return false;
        if (!f[5].empty()) {
          int total = 0;
          for (const auto& part : split(f[5], ',')) {
            auto kv = split(part, ':');
            reserve_share r;
            if (kv.size() != 2 || !parse_int(kv[1], r.count)) return false;
            r.competition = kv[0];
            total += r.count;
            v.reserves.push_back(r);
          }
          if (total > v.clubs) {
            why = "more reserve places than clubs";
            return false;
          }
        }
        s.divisions.push_back(v);
        return true;
      }, error)) return false;
  if (!each_line(d + "cities.txt", 4, [&](const auto& f, std::string&) {
        city_src c{f[0], f[1]};
        if (!parse_double(f[2], c.latitude) || !parse_double(f[3], c.longitude)) return false;
        s.cities.push_back(c);
        return true;
      }, error)) return false;
  if (!each_line(d + "club_names.txt", 3, [&](const auto& f, std::string&) {
        naming_src n{split(f[1], ';'), split(f[2], ';')};
        s.naming[f[0]] = n;
        return true;
      }, error)) return false;
  if (!s.naming.count("*")) {
    error = d + "club_names.txt: needs a \"*\" line";
    return false;
  }
  if (!each_line(d + "weather.txt", 5, [&](const auto& f, std::string& why) {
        weather_src w;
        w.name = f[0];
        if (w.name.empty() || w.name.size() > 25 || w.name.find(' ') != std::string::npos) {
          why = "a region name is one word of at most 25 characters";
          return false;
        }
        for (int k = 0; k < 4; ++k) {
          auto v = split(f[static_cast<size_t>(k + 1)], ',');
          if (v.size() != 18) return false;
          if (!parse_int(v[0], w.seasons[k].start_day)) return false;
          for (int j = 0; j < 17; ++j)
            if (!parse_int(v[static_cast<size_t>(j + 1)], w.seasons[k].values[j])) return false;
        }
        s.weather.push_back(w);
        return true;
      }, error)) return false;
  // Files of one name a line.
  auto name_list = [&](const char* file, std::vector<std::string>& into) {
    return each_line(d + file, 1, [&](const auto& f, std::string&) {
      into.push_back(f[0]);
      return true;
    }, error);
  };
  if (!name_list("protected_clubs.txt", s.protected_clubs)) return false;
  if (!name_list("protected_nations.txt", s.protected_nations)) return false;
  if (!name_list("former_nations.txt", s.former_nations)) return false;
  if (!name_list("eu_nations.txt", s.eu_nations)) return false;
  if (!each_line(d + "histories.txt", 5, [&](const auto& f, std::string&) {
        sources::honours_src h;
        h.competition = f[0];
        h.continent = dash_empty(f[4]);
        if (!parse_int(f[1], h.first_year) || !parse_int(f[2], h.last_year) ||
            !parse_int(f[3], h.step) || h.step < 1)
          return false;
        s.honours.push_back(h);
        return true;
      }, error)) return false;
  // The German names.
  {
    std::string section;
    if (!each_line(d + "german_names.txt", 0, [&](const auto& f, std::string& why) {
          if (f.size() == 1 && f[0].size() > 2 && f[0].front() == '[' && f[0].back() == ']') {
            section = f[0].substr(1, f[0].size() - 2);
            return true;
          }
          if (f.size() < 2 || f[0].empty() || f[1].empty()) {
            why = "expected an English and a German name";
            return false;
          }
          translation::names n{f[1], f.size() > 2 ? f[2] : ""};
          if (section == "continents") s.german.continents[f[0]] = n;
          else if (section == "nations") s.german.nations[f[0]] = n;
          else if (section == "clubs") s.german.clubs[f[0]] = n;
          else if (section == "words") s.german.words.push_back({split(f[0], ' '), f[1]});
          else {
            why = "a name outside the sections";
            return false;
          }
          return true;
        }, error)) return false;
    std::stable_sort(s.german.words.begin(), s.german.words.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  }
  // Name pools named by the nations.
  for (const auto& n : s.nations) {
    if (s.name_pools.count(n.name_pool)) continue;
    name_pool pool;
    if (!load_names(d + "names/" + n.name_pool + ".txt", pool, error)) return false;
    s.name_pools[n.name_pool] = pool;
  }
  return true;
}

std::string translate_words(const translation& t, const std::string& name) {
  std::vector<std::string> in = split(name, ' ');
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const std::string* said = nullptr;
    size_t used = 1;
    for (const auto& w : t.words) {
      const auto& phrase = w.first;
      if (phrase.empty() || i + phrase.size() > in.size()) continue;
      if (std::equal(phrase.begin(), phrase.end(), in.begin() + static_cast<std::ptrdiff_t>(i))) {
        said = &w.second;
        used = phrase.size();
        break;
      }
    }
    if (!out.empty()) out += ' ';
    out += said ? *said : in[i];
    i += used;
  }
  return out;
}

}  // namespace world
