#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// The installer's small file library: a folder record, a file record and
// the safe making of the files it writes beside their places.

// What stands at a name, the name's last part not followed when a link.
enum class NAME_KIND { none, plain_file, other };
NAME_KIND name_kind(const std::string& path);
// "a link", "a folder" or "not a plain file", for messages.
const char* name_kind_text(const std::string& path);

// Creates `path` as a new file open for writing in byte mode. A plain file
// already there (a stale one of ours) is removed first; a link, a folder or
// anything else there refuses, as does a name that appears in between: the
// file is created with O_CREAT | O_EXCL | O_NOFOLLOW, so no write ever goes
// through a link. Null on failure.
std::FILE* create_new_file(const std::string& path);

// Gives the owner write permission back (the read-only attribute cleared),
// on a plain file only: a link is not followed.
void clear_read_only(const std::string& path);

// A folder: the current folder when made, at most 500 characters, without a
// trailing separator.
class DIRECTORY {
public:
    DIRECTORY();
    ~DIRECTORY();
    DIRECTORY(const DIRECTORY&) = delete;
    DIRECTORY& operator=(const DIRECTORY&) = delete;

    // Takes the current folder again; false when it cannot be had.
    bool read_current();
    // Ends a file search (none is kept open by the installer).
    void end_search();
    const char* path() const { return path_; }
    // Sets the folder (cut to 499 characters, one trailing separator removed).
    void set_path(const char* folder);

private:
    int search_handle_ = -1;
    char path_[500] = {};
};

// One open file. Modes: 0 "r", 1 "w", 2 "rb", 3 "wb", 4 "a+b".
class DATA_FILE {
public:
    DATA_FILE() = default;
    ~DATA_FILE();
    DATA_FILE(const DATA_FILE&) = delete;
    DATA_FILE& operator=(const DATA_FILE&) = delete;

    // Opens "folder/name". Fails for a mode outside 0-4, no folder, a file
    // that cannot be opened, and mode 4 with a swap flag.
    bool open(const DIRECTORY* folder, const char* name, int swap, int mode);
    // One 32-bit little-endian value (swapped when the flag is 2), modes 2
    // and 4; false when it did not all arrive.
    bool read_int32(int32_t* value);
    // `count` bytes, modes 2 and 4; false when they did not all arrive.
    bool read_bytes(void* out, int64_t count);
    // The bytes between the read position and the end; -1 when unknown.
    int64_t remaining();
    // One byte, modes 3 and 4.
    bool write_byte(uint8_t value);
    // Writes the pending run of the run-length writer (mode 3 only).
    void flush_run();
    void close();
    bool is_open() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    int mode_ = 0;
    uint8_t run_value_ = 0;
    uint8_t run_count_ = 0;
    uint8_t swap_ = 0;
};
