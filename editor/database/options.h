// The editor's five options, kept in "zu3zo.ini" beside the program
// (section "zu3zo"). The INI reader and writer keep every other section and
// line of the file as they are.
#pragma once
#include <string>
#include <vector>

namespace qxed {

struct editor_options_t {
  bool confirm_delete = true;
  bool confirm_quit = true;
  bool confirm_goto = true;
  bool auto_load = false;
  std::string default_directory;
};

// The program-wide options.
extern editor_options_t editor_options;

// The options file's path: the program's folder followed by "zu3zo.ini".
std::string options_file_path();

// Reads the five keys into editor_options when the file exists (true);
// false and nothing changed when it does not.
bool load_options(const std::string& path = options_file_path());
// Writes the five keys (creating the file when needed). False with the last
// error "save_options(): Could not create INI file." when it cannot.
bool save_options(const std::string& path = options_file_path());

// A small INI file: lines kept in order, values found and set by section
// and key (both compared without regard to case).
class ini_file {
 public:
  void parse(const std::string& text);
  std::string text() const;
  bool has(const std::string& section, const std::string& key) const;
  std::string read_string(const std::string& section, const std::string& key,
                          const std::string& def) const;
  // A missing key or a value that is not a whole number gives def.
  int read_integer(const std::string& section, const std::string& key, int def) const;
  void write_string(const std::string& section, const std::string& key, const std::string& value);
  void write_integer(const std::string& section, const std::string& key, int value) {
    write_string(section, key, std::to_string(value));
  }

 private:
  // Position of the section's header line, or -1.
  int section_line(const std::string& section) const;
  // Position of the key's line within the section, or -1.
  int key_line(const std::string& section, const std::string& key) const;
  std::vector<std::string> lines_;
};

} // namespace qxed
