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

namespace {

table_files::rename_function& rename_slot() {
  static table_files::rename_function f;
  return f;
}

int rename_file(const std::string& from, const std::string& to) {
  const table_files::rename_function& f = rename_slot();
  return f ? f(from.c_str(), to.c_str()) : std::rename(from.c_str(), to.c_str());
}

// A second copy of an existing file under another name: a hard link where the
// file system has them, else a copy of its bytes.
bool keep_copy(const std::string& path, const std::string& copy) {
  if (link(path.c_str(), copy.c_str()) == 0) return true;
  std::string bytes;
  if (!read_whole_file(path, bytes)) return false;
  FILE* f = std::fopen(copy.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) std::remove(copy.c_str());
  return ok;
}

} // namespace

void table_files::set_rename_function(rename_function f) { rename_slot() = std::move(f); }

bool table_files::commit() {
  struct staged_file {
    std::string temp, final_path, backup;  // backup empty: the file is new
    bool placed = false;                   // the temporary has been renamed into place
  };
  std::vector<staged_file> files;
  // Puts the old state back: replaced files get their copies, new files go.
  auto fail = [&](const std::string& text) {
    std::string error = text;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
      if (it->placed) {
        if (!it->backup.empty()) {
          if (rename_file(it->backup, it->final_path) != 0)
            error += " The old " + it->final_path + " is kept as " + it->backup + ".";
          else
            it->backup.clear();
        } else {
          std::remove(it->final_path.c_str());
        }
      }
      if (!it->placed) std::remove(it->temp.c_str());
      if (!it->backup.empty() && !it->placed) std::remove(it->backup.c_str());
    }
    set_last_error(error);
    return false;
  };
  std::string pid = std::to_string(static_cast<long>(getpid()));
  for (const auto& [name, contents] : files_) {
    staged_file sf;
    sf.final_path = path_in_folder(folder_, name);
    sf.temp = sf.final_path + ".new" + pid;
    FILE* f = std::fopen(sf.temp.c_str(), "wb");
    if (!f) return fail("save: could not create " + sf.temp + " (" + std::strerror(errno) + ").");
    files.push_back(sf);
    // A file that is replaced keeps its permissions.
    struct stat old_stat {};
    if (stat(sf.final_path.c_str(), &old_stat) == 0) fchmod(fileno(f), old_stat.st_mode & 07777);
    bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) return fail("save: could not write " + sf.temp + " (" + std::strerror(errno) + ").");
  }
  for (staged_file& sf : files) {
    if (access(sf.final_path.c_str(), F_OK) != 0) continue;
    std::string backup = sf.final_path + ".old" + pid;
    std::remove(backup.c_str());
    if (!keep_copy(sf.final_path, backup))
      return fail("save: could not keep a copy of " + sf.final_path + " (" + std::strerror(errno) + ").");
    sf.backup = backup;
  }
  for (staged_file& sf : files) {
    if (rename_file(sf.temp, sf.final_path) != 0)
      return fail("save: could not rename " + sf.temp + " to " + sf.final_path + " (" + std::strerror(errno) + ").");
    sf.placed = true;
  }
  for (const staged_file& sf : files)
    if (!sf.backup.empty()) std::remove(sf.backup.c_str());
  files_.clear();
  clear_last_error();
  return true;
}

} // namespace qxed
