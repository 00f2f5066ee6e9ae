// Line reading for the editor's text files: either line ending, a trailing
// CR is never part of a line, and a line longer than the readers' 1023
// characters is reported instead of being split.
#pragma once
#include <cstdio>
#include <string>

namespace qxed {

inline constexpr size_t max_text_line = 1023;

// The header line of every text file the editor writes.
inline constexpr const char* written_by_line = "# Written by QX0001ED v1.0.2 \n";

enum class line_result { ok, end, too_long };

// Reads the next line (without its line ending) from a whole-file text.
class text_reader {
 public:
  explicit text_reader(const std::string& text) : text_(text) {}
  line_result next(std::string& line) {
    if (pos_ >= text_.size()) return line_result::end;
    size_t nl = text_.find('\n', pos_);
    size_t end = nl == std::string::npos ? text_.size() : nl;
    line.assign(text_, pos_, end - pos_);
    pos_ = nl == std::string::npos ? text_.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > max_text_line) return line_result::too_long;
    return line_result::ok;
  }
  bool at_end() const { return pos_ >= text_.size(); }

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

} // namespace qxed
