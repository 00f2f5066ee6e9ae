// The weather configurations, kept in the text file "weather.cfg".
#pragma once
#include <string>

#include "container.h"

namespace qxed {

class weather_container : public container<qx3_weather> {
 public:
  weather_container() : container<qx3_weather>("weather_configs", 100, true) {}

  // Appends the configurations of the file at `path`; false with the last
  // error set. Never changes the file's permissions.
  bool load_data(const std::string& path);
  // Parses a whole file's text.
  bool load_text(const std::string& text);
  // The file's text; false (last error set) for a configuration that the
  // reader could not read back (no name, or a line break in its name).
  bool encode_text(std::string& out) const;
  // Stages the file under `name`.
  bool save_data(table_files& out, const std::string& name = "weather.cfg") const;

  // Parses one season line into a season block.
  static bool parse_season_line(const std::string& line, qx3_season& s);
  // One season line, with its line ending.
  static std::string season_line(const qx3_season& s, const char* word);
};

// A zero-filled configuration with the next free id, added to the table.
qx3_weather* create_weather(weather_container& table);

} // namespace qxed
