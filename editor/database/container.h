// container<T>: one table of fixed-size records. It owns its records in
// table order, finds them by id (by position in a direct table, by search
// otherwise), keeps the ids that removed records gave up, and reads and
// writes its table at the offset and with the record count of its entry in
// the index ("index.dat"). File operations report failures through the
// last error (last_error.h), every text beginning with "[table name]".
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "last_error.h"
#include "record_codec.h"
#include "records.h"
#include "table_files.h"

namespace qxed {

class index_container;

// The owner of a history entry (its second field): the staff member or the competition.
inline int32_t owner_of(const qx3_staff_history& h) { return h.staff; }
inline int32_t owner_of(const qx3_club_comp_history& h) { return h.competition; }
inline int32_t owner_of(const qx3_staff_comp_history& h) { return h.staff_comp; }

template <class T> class container {
 public:
  using record_type = T;

  container(const std::string& name, int16_t table_id, bool direct = true)
      : table_name_("[" + name + "]"), index_file_index_(table_id), direct_(direct) {
    clear_last_error();
  }
  virtual ~container() { clear(); }
  container(const container&) = delete;
  container& operator=(const container&) = delete;

  // Frees every record; the list of free ids empties too.
  virtual void clear() {
    items_.clear();
    free_ids_.clear();
  }

  int size() const { return static_cast<int>(items_.size()); }
  bool is_empty() const { return items_.empty(); }
  bool valid_index(int i) const { return i >= 0 && i < size(); }
  int16_t get_index_file_index() const { return index_file_index_; }
  const std::string& table_name() const { return table_name_; }
  bool is_direct() const { return direct_; }

  T* at(int i) const { return valid_index(i) ? items_[static_cast<size_t>(i)].get() : nullptr; }
  // The record with that id: its position in a direct table, found by
  // search otherwise. Null when there is none.
  T* get(int32_t id) const {
    if (direct_) return at(id);
    int i = find_position(id);
    return i < 0 ? nullptr : items_[static_cast<size_t>(i)].get();
  }
  T* last() const { return items_.empty() ? nullptr : items_.back().get(); }

  // Takes the record and appends it; a searched table first refuses an id
  // that is already there (the record is then freed). The stored record, or
  // null with the last error set.
  T* add(std::unique_ptr<T> r) {
    if (!r) return nullptr;
    if (!direct_ && find_position(r->id) >= 0) {
      set_last_error(table_name_ + " container::add(..): ID " + std::to_string(r->id) +
                     " already exists. Container size is " + std::to_string(size()) + ".");
      return nullptr;
    }
    T* p = append(std::move(r));
    clear_last_error();
    return p;
  }
  // Appends without a check and claims the record's id.
  T* append(std::unique_ptr<T> r) {
    T* p = r.get();
    int32_t id = r->id;
    items_.push_back(std::move(r));
    claim_id(id);
    return p;
  }
  // Puts the record at position i (appends when i is not a valid index).
  T* insert_at(int i, std::unique_ptr<T> r) {
    if (!valid_index(i)) return append(std::move(r));
    T* p = r.get();
    int32_t id = r->id;
    items_.insert(items_.begin() + i, std::move(r));
    claim_id(id);
    return p;
  }
  bool remove(int32_t id) {
    if (direct_) return remove_at(id);
    int i = find_position(id);
    if (i < 0) return false;
    return remove_at(i);
  }
  bool remove_at(int i) { return detach_at(i) != nullptr; }
  // Takes the record at position i out of the table and hands it over.
  std::unique_ptr<T> detach_at(int i) {
    if (!valid_index(i)) return nullptr;
    std::unique_ptr<T> r = std::move(items_[static_cast<size_t>(i)]);
    items_.erase(items_.begin() + i);
    if (r) release_id(r->id);
    return r;
  }
  std::unique_ptr<T> detach_last() { return detach_at(size() - 1); }
  std::unique_ptr<T> pop_back() { return detach_at(size() - 1); }
  // Puts the record (or nothing) into slot i: the slot's record gives up its
  // id, the new one claims its own. False when i is no slot.
  bool set_at(int i, std::unique_ptr<T> r) {
    if (!valid_index(i)) return false;
    auto& slot = items_[static_cast<size_t>(i)];
    if (slot) release_id(slot->id);
    slot = std::move(r);
    if (slot) claim_id(slot->id);
    return true;
  }

  // A walk over the history entries of one owner, in table order; one walk
  // at a time per table.
  T* find_first_of_owner(int32_t key) {
    owner_key_ = key;
    owner_pos_ = -1;
    return find_next_of_owner();
  }
  T* find_next_of_owner() {
    for (int i = owner_pos_ + 1; i < size(); ++i) {
      T* r = items_[static_cast<size_t>(i)].get();
      if (r && owner_of(*r) == owner_key_) {
        owner_pos_ = i;
        return r;
      }
    }
    owner_pos_ = size();
    return nullptr;
  }

  // The id for a new record: the smallest free id, else the record count.
  int32_t next_free_id() {
    if (!free_ids_.empty()) {
      last_id_ = free_ids_.front();
      free_ids_.erase(free_ids_.begin());
    } else {
      last_id_ = size();
    }
    return last_id_;
  }
  void claim_id(int32_t id) {
    auto it = std::find(free_ids_.begin(), free_ids_.end(), id);
    if (it != free_ids_.end()) free_ids_.erase(it);
  }
  void release_id(int32_t id) {
    if (std::find(free_ids_.begin(), free_ids_.end(), id) != free_ids_.end()) return;
    free_ids_.push_back(id);
    std::sort(free_ids_.begin(), free_ids_.end());
  }
  const std::vector<int32_t>& free_ids() const { return free_ids_; }

  // Iteration over the records, in table order.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Fills the table from its file in `folder`, at its index entry's offset
  // and record count. Does not empty the table first.
  bool load_data(const index_container& index, const std::string& folder);
  // Stages the table at its index entry's offset in the entry's file and
  // stores the record count in the entry.
  bool save_data(index_container& index, table_files& out);

  // Reads n records from the open stream and appends them.
  bool read_records(FILE* file, int32_t n);
  // The bytes of every record, in table order.
  std::string encode_all() const {
    std::string out(items_.size() * record_size<T>, '\0');
    for (size_t i = 0; i < items_.size(); ++i)
      encode_record(*items_[i], reinterpret_cast<uint8_t*>(&out[i * record_size<T>]));
    return out;
  }

 protected:
  int find_position(int32_t id) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i]->id == id) return static_cast<int>(i);
    return -1;
  }
  // The entry's file name, checked to be a plain name inside the data
  // folder; null entry or bad name: false with the last error set.
  bool entry_file_of(const qx3_index* entry, const char* op, std::string& name) const;

  std::string table_name_;
  std::vector<std::unique_ptr<T>> items_;
  int16_t index_file_index_;
  std::vector<int32_t> free_ids_;
  int32_t last_id_ = 0;
  int32_t owner_key_ = -1;
  int owner_pos_ = -1;
  bool direct_;
};

// The index of a database: the 22 entries of "index.dat", searched by table id.
class index_container : public container<qx3_index> {
 public:
  index_container() : container<qx3_index>("indexes", 0, false) {}

  // Reads the 22 entries from the "index.dat" at `path` and checks the
  // versions. Opening never changes the file's permissions.
  bool load_data(const std::string& path);
  // The file's bytes: two zero header words, then every entry.
  std::string encode_file() const;
  // Stages "index.dat" (replacing it whole).
  bool save_data(table_files& out, const std::string& name = "index.dat") const;
  // Checks every table's version against its accepted range, in the fixed
  // order; a missing entry fails too.
  bool check_versions() const;
};

// Checks one table's version; false with the last error set.
bool check_version_in_range(const char* table_name, int32_t version, int32_t min, int32_t max);

// The catalogue of the index's tables.
struct table_catalogue_entry {
  int16_t id;
  const char* name;          // the version check's name
  const char* default_file;  // given to an entry without a file name on save
  int32_t min_version, max_version;
};
// Tables 0-22 (8 is the unused former youth table: name and file null).
const table_catalogue_entry& catalogue_entry(int16_t id);
inline constexpr int16_t table_id_count = 23;

std::string file_name_of(const qx3_index& entry);

// ---- template bodies that need the index ---------------------------------

template <class T>
bool container<T>::entry_file_of(const qx3_index* entry, const char* op, std::string& name) const {
  if (index_file_index_ == -1) {
    set_last_error(table_name_ + " " + op + "(..): 'index_file_index' is not set. Set it.");
    return false;
  }
  if (!entry) {
    set_last_error(table_name_ + " " + op + "(..): the index has no entry for table id " +
                   std::to_string(index_file_index_) + ".");
    return false;
  }
  name = file_name_of(*entry);
  if (!is_plain_file_name(name)) {
    set_last_error(table_name_ + " " + op + "(..): the index names the file '" + name +
                   "', which is not a plain file name inside the database folder.");
    return false;
  }
  return true;
}

template <class T> bool container<T>::read_records(FILE* file, int32_t n) {
  if (!file) {
    set_last_error(table_name_ + " container::file_read_records(..): No file opened.");
    return false;
  }
  constexpr size_t sz = record_size<T>;
  uint8_t buf[sz];
  int32_t read = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (std::fread(buf, 1, sz, file) != sz) {
      long pos = std::ftell(file);
      set_last_error(table_name_ + " container::file_read_records(..): Curr:" +
                     std::to_string(j + 1) + ". Want:" + std::to_string(n) +
                     ". fpos:" + std::to_string(pos) + ". sizeT:" + std::to_string(sz));
      return false;
    }
    auto r = std::make_unique<T>();
    decode_record(buf, *r);
    bound_texts(*r);
    progress_tick();
    ++read;
    append(std::move(r));
  }
  if (read != n) {
    set_last_error(table_name_ + " container::file_read_records(..): Invalid number of records read." +
                   " Exp:" + std::to_string(n) + ". Read:" + std::to_string(read));
    return false;
  }
  clear_last_error();
  return true;
}

template <class T> bool container<T>::load_data(const index_container& index, const std::string& folder) {
  const qx3_index* entry = index_file_index_ == -1 ? nullptr : index.get(index_file_index_);
  std::string name;
  if (!entry_file_of(entry, "load_data", name)) return false;
  // Read only: opening for a load never changes the file's permissions.
  FILE* file = std::fopen(path_in_folder(folder, name).c_str(), "rb");
  if (!file) {
    set_last_error(table_name_ + " container::open_file(..): Open file " + name +
                   " failed (File not found or access denied).");
    return false;
  }
  clear_last_error();
  if (entry->offset < 0 || std::fseek(file, entry->offset, SEEK_SET) != 0) {
    set_last_error(table_name_ + "container::file_seek(..): file seek failed (pos:" +
                   std::to_string(entry->offset) + ".");
    std::fclose(file);
    return false;
  }
  bool ok = read_records(file, entry->table_size);
  std::fclose(file);
  return ok;
}

template <class T> bool container<T>::save_data(index_container& index, table_files& out) {
  if (index_file_index_ == -1) {
    set_last_error(table_name_ + " save_data(..): 'index_file_index' is not set. Set it.");
    return false;
  }
  qx3_index* entry = index.get(index_file_index_);
  std::string name;
  if (!entry_file_of(entry, "save_data", name)) return false;
  if (entry->offset < 0) {
    set_last_error(table_name_ + "container::file_seek(..): file seek failed (pos:" +
                   std::to_string(entry->offset) + ".");
    return false;
  }
  entry->table_size = size();
  std::string bytes = encode_all();
  for (size_t i = 0; i < items_.size(); ++i) progress_tick();
  if (!out.write_at(name, entry->offset, reinterpret_cast<const uint8_t*>(bytes.data()),
                    bytes.size(), table_name_))
    return false;
  clear_last_error();
  return true;
}

} // namespace qxed
