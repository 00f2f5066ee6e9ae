#include "table_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "last_error.h"

namespace qxed {

bool is_plain_file_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::string path_in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool read_whole_file(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool table_files::write_at(const std::string& name, int64_t offset, const uint8_t* data, size_t n,
                           const std::string& error_prefix) {
  auto it = files_.find(name);
  if (it == files_.end()) {
    std::string old;
    std::string path = path_in_folder(folder_, name);
    if (access(path.c_str(), F_OK) == 0 && !read_whole_file(path, old)) {
      set_last_error(error_prefix + " container::open_file(..): Open file " + name +
                     " failed (File not found or access denied).");
      return false;
    }
    it = files_.emplace(name, std::move(old)).first;
  }
  if (n == 0) return true;  // an empty table only makes sure its file exists
  std::string& s = it->second;
  size_t end = static_cast<size_t>(offset) + n;
  if (s.size() < end) s.resize(end, '\0');
  if (n) std::memcpy(&s[static_cast<size_t>(offset)], data, n);
  return true;
}

void table_files::replace(const std::string& name, std::string contents) {
  files_[name] = std::move(contents);
}

const std::string* table_files::staged(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? nullptr : &it->second;
}

bool table_files::commit() {
  std::vector<std::pair<std::string, std::string>> temps;  // temporary, final
  auto fail = [&](const std::string& text) {
    for (auto& t : temps) std::remove(t.first.c_str());
    set_last_error(text);
    return false;
  };
  std::string pid = std::to_string(static_cast<long>(getpid()));
  for (const auto& [name, contents] : files_) {
    std::string final_path = path_in_folder(folder_, name);
    std::string temp = final_path + ".new" + pid;
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return fail("save: could not create " + temp + " (" + std::strerror(errno) + ").");
    temps.emplace_back(temp, final_path);
    // A file that is replaced keeps its permissions.
    struct stat old_stat {};
    if (stat(final_path.c_str(), &old_stat) == 0) fchmod(fileno(f), old_stat.st_mode & 07777);
    bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) return fail("save: could not write " + temp + " (" + std::strerror(errno) + ").");
  }
  for (size_t i = 0; i < temps.size(); ++i) {
    if (std::rename(temps[i].first.c_str(), temps[i].second.c_str()) != 0) {
      std::string text = "save: could not rename " + temps[i].first + " to " + temps[i].second +
                         " (" + std::strerror(errno) + ").";
      for (size_t j = i; j < temps.size(); ++j) std::remove(temps[j].first.c_str());
      set_last_error(text);
      return false;
    }
  }
  files_.clear();
  clear_last_error();
  return true;
}

} // namespace qxed
