#pragma once
// The save-game archive: one file holding a fixed directory of at most 999
// named members followed by the members' bytes, stored plainly (format 3) or
// with a byte run-length code (format 4). Formats 1 and 2 are older archives
// with a 250-entry directory, read as 3 and 4.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t ZIP_FORMAT_PLAIN = 3;
constexpr int32_t ZIP_FORMAT_RLE = 4;
constexpr int32_t ZIP_KIND_NONE = 20;       // never stored: "no archive"
constexpr int32_t ZIP_KIND_SAVED_GAME = 22;
constexpr int32_t ZIP_KIND_QUICK_START = 23;
constexpr int32_t ZIP_MAX_MEMBERS = 999;
constexpr int32_t ZIP_DIRECTORY_ENTRIES = 1000;
constexpr int32_t ZIP_OLD_DIRECTORY_ENTRIES = 250;
constexpr int32_t ZIP_NAME_SIZE = 260;
constexpr int32_t ZIP_ENTRY_SIZE = 268;
constexpr int32_t ZIP_HEADER_SIZE = 12;
constexpr int32_t ZIP_DIRECTORY_SIZE = ZIP_HEADER_SIZE + ZIP_ENTRY_SIZE * ZIP_DIRECTORY_ENTRIES;  // 268,012
constexpr int32_t ZIP_OLD_DIRECTORY_SIZE = ZIP_HEADER_SIZE + ZIP_ENTRY_SIZE * ZIP_OLD_DIRECTORY_ENTRIES;  // 67,012
constexpr size_t ZIP_BUFFER_SIZE = 200000;
static_assert(ZIP_DIRECTORY_SIZE == 268012);
static_assert(ZIP_OLD_DIRECTORY_SIZE == 67012);

struct ZIP_ENTRY {
    int32_t offset = 0;  // first stored byte, from the start of the file
    int32_t length = 0;  // bytes before coding
    char name[ZIP_NAME_SIZE] = {};
};

struct ZIP_DIRECTORY {
    int32_t format = 0;
    int32_t kind = 0;
    int32_t count = 0;
    ZIP_ENTRY entries[ZIP_DIRECTORY_ENTRIES];
};

// Codec of the directory image (header and all 1000 entries, little-endian).
void encode_zip_directory(const ZIP_DIRECTORY& dir, uint8_t* out /* ZIP_DIRECTORY_SIZE bytes */);

struct ZIP_PRELOADED_MEMBER;
struct ZIP_PRELOAD;

struct ZFILE {
    std::FILE* file = nullptr;
    int32_t mode = 0;        // 0 reading, 1 writing
    int64_t position = 0;    // within the member, bytes before coding
    int32_t entry = 0;       // index of the member's directory entry
    int32_t run_index = 0;   // copies of the current run already delivered (reading)
    int32_t run_count = 0;   // copies in the current run
    uint8_t run_byte = 0;
    bool pending_run_header = false;  // a run header was read, its byte is still to come
    bool failed = false;              // a write or seek of this member went wrong
    ZIP_DIRECTORY directory;
    std::vector<uint8_t> read_buffer;
    size_t read_fill = 0;
    size_t read_pos = 0;
    std::vector<uint8_t> write_buffer;
    size_t write_fill = 0;
    // The member's bytes decoded ahead of use (see zpreload), or null.
    std::shared_ptr<const ZIP_PRELOADED_MEMBER> preloaded;
    // The preload that is decoding the member, until the first read or seek
    // takes the bytes from it.
    std::shared_ptr<ZIP_PRELOAD> awaiting;
};

// Opens a member: mode 0 an existing member for reading, mode 1 a new member
// for writing (creating the archive with the kind and format when it does
// not exist, as a new file and never through a dangling link). Null on any
// failure; kind 20 is refused at once.
ZFILE* zopen(const char* archive_path, const char* member_name, int mode, int kind, int format);
// Finishes the member and frees the handle; the caller's handle becomes null.
// 1 when everything was written, 0 for a null handle or any write failure.
int zclose(ZFILE** handle);
size_t zread(void* buffer, size_t size, size_t count, ZFILE* handle);
size_t zwrite(const void* buffer, size_t size, size_t count, ZFILE* handle);
int zseek(ZFILE* handle, long offset, int origin);
long ztell(ZFILE* handle);
int zget_kind(const char* archive_path);
int64_t zget_size(const char* archive_path, const char* pattern);
int zpack(const char* archive_path, const char* folder, const char* pattern, int kind, int format);
int zextract(const char* archive_path, const char* folder, const char* pattern);
int zmatch_name(const char* pattern, const char* name);

// Starts decoding every run-length member of the archive into memory on
// worker threads, so that the members opened for reading from it afterwards
// are read from memory (zopen waits for, or helps with, a member not yet
// decoded). A member whose stored bytes do not decode to its recorded length
// within its own stretch of the file is left to the ordinary reading, which
// gives the same bytes and the same failures as without the preload. One
// archive at a time: a new call replaces the previous preload. 1 when
// decoding started, 0 for a plain archive or one that cannot be read.
// Members whose names match skip_pattern (when given) are not decoded
// ahead. A member's decoded bytes go to the first handle that reads it and
// are freed with that handle; a later opening reads it from the file.
int zpreload(const char* archive_path, const char* skip_pattern = nullptr);
// Stops the workers and frees whatever was decoded ahead; handles already
// open keep their member's bytes until they are closed.
void zpreload_drop();

// Puts an archive written whole under a temporary name in place of the
// archive it replaces (flushed to the disk first; a link at the temporary
// name is not moved); 1 on success, else 0 and both files stay as they were.
int zreplace(const char* written_path, const char* final_path);

// True for a member name that may become a file name inside a folder: not
// empty, shorter than the name field, no path separator, no "..".
bool zsafe_member_name(const char* name);
