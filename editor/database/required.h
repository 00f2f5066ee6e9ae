// The clubs and nations the game finds by name: such a record is never
// deleted and its name is not edited. A name counts as required when its
// key occurs inside one of the listed names.
#pragma once
#include <cstring>
#include <string>
#include <vector>

namespace qxed {

inline constexpr int required_club_count = 284;
inline constexpr int required_nation_count = 205;
extern const char* const required_club_names[required_club_count];
extern const char* const required_nation_names[required_nation_count];

class required_container {
 public:
  required_container(const char* const* texts, int count);

  // The lookup key of a name: a leading digit gets "_" in front, every later
  // character that is not a letter or digit becomes "_", later letters are
  // upper-cased; the first character is kept as it is.
  static std::string key_of(const std::string& name);
  bool contains(const std::string& name);
  // The same for a fixed-width record text, read no further than `width`.
  bool is_required(const char* name, size_t width = 4096);
  int size() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
  std::string key_;
  int last_match_ = -1;
};

} // namespace qxed
