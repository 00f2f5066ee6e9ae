#include "weather.h"

#include <cstdio>
#include <cstring>

#include "text_lines.h"

namespace qxed {

namespace {
bool fail(const std::string& text) {
  set_last_error(text);
  return false;
}
const char* const too_long_text = "weather_container::load_data failed - line longer than 1023 characters.";
} // namespace

bool weather_container::parse_season_line(const std::string& line, qx3_season& s) {
  char word[max_text_line + 1];
  int v[18];
  int n = std::sscanf(line.c_str(),
                      "%1023s %d, W%d, W%d, W%d, W%d, W%d, P%d, P%d, P%d, P%d, P%d, H%d, H%d, H%d, "
                      "H%d, H%d, H%d, H%d",
                      word, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                      &v[10], &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17]);
  if (n != 19) return fail("weather_container::load_season_data scan line failed - invalid format");
  s.season_start_day = static_cast<int16_t>(v[0]);
  int8_t* bytes[17] = {&s.wind_calm, &s.wind_breezy, &s.wind_gusty, &s.wind_strong, &s.wind_gale,
                       &s.precipitation_dry, &s.precipitation_wet, &s.precipitation_drizzle,
                       &s.precipitation_shower, &s.precipitation_down_pour,
                       &s.temperature_freezing, &s.temperature_cold, &s.temperature_mild,
                       &s.temperature_fine, &s.temperature_warm, &s.temperature_hot,
                       &s.temperature_very_hot};
  for (int i = 0; i < 17; ++i) *bytes[i] = static_cast<int8_t>(v[i + 1]);
  clear_last_error();
  return true;
}

std::string weather_container::season_line(const qx3_season& s, const char* word) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "%s: %d, W%d, W%d, W%d, W%d, W%d, P%d, P%d, P%d, P%d, P%d, H%d, H%d, H%d, H%d, "
                "H%d, H%d, H%d\n",
                word, s.season_start_day, s.wind_calm, s.wind_breezy, s.wind_gusty, s.wind_strong,
                s.wind_gale, s.precipitation_dry, s.precipitation_wet, s.precipitation_drizzle,
                s.precipitation_shower, s.precipitation_down_pour, s.temperature_freezing,
                s.temperature_cold, s.temperature_mild, s.temperature_fine, s.temperature_warm,
                s.temperature_hot, s.temperature_very_hot);
  return buf;
}

bool weather_container::load_data(const std::string& path) {
  std::string text;
  if (!read_whole_file(path, text))
    return fail("weather_container::load_data failed to open file " + path);
  return load_text(text);
}

bool weather_container::load_text(const std::string& text) {
  text_reader in(text);
  std::string line;
  // Comments, then the count line.
  long count = 0;
  for (;;) {
    line_result r = in.next(line);
    if (r == line_result::too_long) return fail(too_long_text);
    if (r == line_result::end)
      return fail("weather_container::load_data did not find number of configurations in file.");
    if (!line.empty() && line[0] == '#') continue;
    if (std::sscanf(line.c_str(), "%ld", &count) != 1)
      return fail("weather_container::load_data did not find number of configurations in file.");
    break;
  }
  for (;;) {
    line_result r = in.next(line);
    if (r == line_result::end) break;
    if (r == line_result::too_long) return fail(too_long_text);
    if (line.empty() || line[0] == '#') continue;
    int id = 0;
    char word[max_text_line + 1];
    size_t space = line.find(' ');
    if (std::sscanf(line.c_str(), "%d %1023s", &id, word) != 2 || space == std::string::npos)
      return fail("weather_container::load_data failed - file error (wrong format/missing line).");
    std::string name = line.substr(space + 1);
    auto rec = std::make_unique<qx3_weather>();
    if (name.size() >= sizeof rec->name)
      return fail("weather_container::load_data failed - the name of configuration " +
                  std::to_string(id) + " is longer than 25 characters.");
    rec->id = id;
    std::memcpy(rec->name, name.data(), name.size());
    qx3_season* seasons[4] = {&rec->spring, &rec->summer, &rec->autumn, &rec->winter};
    for (qx3_season* s : seasons) {
      r = in.next(line);
      if (r == line_result::end)
        return fail("weather_container::load_season_data read line failed miserably.");
      if (r == line_result::too_long) return fail(too_long_text);
      if (!parse_season_line(line, *s)) return false;
    }
    append(std::move(rec));
  }
  if (size() != count)
    return fail("weather_container::load_data failed: number of configurations differs from number read.");
  clear_last_error();
  return true;
}

bool weather_container::encode_text(std::string& out) const {
  out = written_by_line;
  out += std::to_string(size()) + "\n";
  for (const auto& rec : *this) {
    std::string name(rec->name, strnlen(rec->name, sizeof rec->name));
    bool has_word = name.find_first_not_of(" \t") != std::string::npos;
    if (!has_word || name.find_first_of("\r\n") != std::string::npos)
      return fail("weather_container::save_data - configuration " + std::to_string(rec->id) +
                  " has no name; give it a name before saving.");
    out += "\n" + std::to_string(rec->id) + " " + name + "\n";
    out += season_line(rec->spring, "SPRING");
    out += season_line(rec->summer, "SUMMER");
    out += season_line(rec->autumn, "AUTUMN");
    out += season_line(rec->winter, "WINTER");
  }
  return true;
}

bool weather_container::save_data(table_files& out, const std::string& name) const {
  std::string text;
  if (!encode_text(text)) return false;
  out.replace(name, std::move(text));
  clear_last_error();
  return true;
}

qx3_weather* create_weather(weather_container& table) {
  auto rec = std::make_unique<qx3_weather>();
  rec->id = table.next_free_id();
  return table.add(std::move(rec));
}

} // namespace qxed
