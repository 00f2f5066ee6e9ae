// The files a database save writes, gathered in memory first. Each file
// starts from its current contents in the data folder (tables are written
// at their offsets and never cut short) or is replaced whole; commit writes
// every file under a temporary name and renames them into place only when
// all are written, so a failure leaves the old files as they were.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace qxed {

// True for a plain file name inside the data folder: not empty, no
// separator, not "." or "..". Names read from "index.dat" must pass.
bool is_plain_file_name(const std::string& name);

// folder + "/" + name (name alone for an empty folder).
std::string path_in_folder(const std::string& folder, const std::string& name);

// Reads a whole file; false when it cannot be opened or read.
bool read_whole_file(const std::string& path, std::string& out);

class table_files {
 public:
  explicit table_files(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }

  // Writes n bytes at offset into the staged copy of `name`, which starts as
  // the file's current contents (empty when the file does not exist). False
  // with the last error set when the old file exists but cannot be read.
  bool write_at(const std::string& name, int64_t offset, const uint8_t* data, size_t n,
                const std::string& error_prefix);
  // Replaces the whole contents of `name`.
  void replace(const std::string& name, std::string contents);
  // The staged contents of `name`, or null.
  const std::string* staged(const std::string& name) const;

  // Writes every staged file to a temporary beside it, keeps a copy of every
  // file it replaces (a second name of the same file where the file system
  // allows), and renames the temporaries into place. All or nothing: when
  // any step fails, the files already replaced get their old contents back,
  // new files are removed, and every temporary and copy goes; false with the
  // last error set.
  bool commit();

  // The rename every commit uses (std::rename by default; tests make it fail).
  using rename_function = std::function<int(const char* from, const char* to)>;
  static void set_rename_function(rename_function f);

 private:
  std::string folder_;
  std::map<std::string, std::string> files_;
};

} // namespace qxed
