// The staff configurations (injuries, manager confidence, international
// retirement, future transfers, loans), kept in "player_setup.cfg".
#pragma once
#include <string>

#include "container.h"

namespace qxed {

class staff_config_container : public container<qx3_staff_config> {
 public:
  staff_config_container() : container<qx3_staff_config>("staff_configs", 101, true) {}

  // Appends the configurations of the file at `path`; false with the last
  // error set. Never changes the file's permissions.
  bool load_data(const std::string& path);
  bool load_text(const std::string& text);
  // The file's text; false (last error set) for a configuration the reader
  // could not read back: a double quote or line break in a text field, or a
  // type that is none of the five.
  bool encode_text(std::string& out) const;
  bool save_data(table_files& out, const std::string& name = "player_setup.cfg") const;

 private:
  bool report_config_line_error(qx3_staff_config* config, const char* reason, const std::string& line);
};

// Copies the text between the next two double quotes after `pos` into a
// 101-byte field (zero-filled first). The position after the closing quote,
// or npos when a quote is missing or the text is longer than 100 characters.
size_t read_quoted_field(const std::string& line, size_t pos, char (&field)[101]);

// A zero-filled configuration with the next free id, added to the table.
qx3_staff_config* create_staff_config(staff_config_container& table);

// The five configuration types, in the editor's order.
extern const char* const staff_config_types[5];
// The 75 injury keys, in the editor's order.
inline constexpr int injury_key_count = 75;
extern const char* const injury_keys[injury_key_count];

// The year rule of the file: 51-99 become 19xx, 50 and below 20xx.
int32_t staff_config_year(int32_t year);

} // namespace qxed
