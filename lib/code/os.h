#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Folders, paths, small file operations and the machine queries.

// Folder keys ("QX3_DATA", "VL_DATA", ...), compared without regard to case.
// The folder of a key is the environment variable of that name (an empty value
// means the current folder) unless the command line holds "-ignoreenv"; else
// the built-in default. Null for an unknown key. "" stands for the current folder.
const char* get_folder_path(const char* key);

// Capacity of the path that make_data_path returns (folder, '/', 255-character name).
constexpr size_t data_path_capacity = 4096 + 1 + 256;

// The folder of the key, '/', then the shortened file name; the bare shortened
// name when the folder is null or empty. One static buffer, overwritten by the
// next call. A path that would not fit gives a report and the empty text.
const char* make_data_path(const char* key, const char* file_name);

// Names of fewer than 256 characters are copied unchanged. A longer one loses
// its blanks; when that is still 256 or more, the result is its first 247
// characters and the source's last 8. The destination holds 256 bytes.
void shorten_file_name(const char* source, char* destination);

// End-of-file markers: the last four bytes of a data file, little-endian.
constexpr uint32_t end_marker_big_endian = 0xF1FFFFF1u;
constexpr uint32_t end_marker_little_endian = 0xF2FFFFF2u;
constexpr uint32_t end_marker_none = 0xF3FFFFF3u;

// The marker of an open file (end_marker_none when it has none or is shorter
// than four bytes); the file position is left where it was.
uint32_t read_file_end_marker(FILE* file);

// Writes the value at the end of the file (four bytes, little-endian); returns
// the number of values written, 1 or 0.
int append_int32(FILE* file, uint32_t value);

// Copies a whole file; 1 when every byte was read and written, else 0.
int copy_file(const char* source_path, const char* destination_path);

// Deletes every file of the QX3_TEMP folder whose name matches the wildcard
// pattern ('*' and '?', case-insensitive), at most 100 names per search pass.
void delete_temp_files(const char* pattern);

// The state of one directory search.
struct FILE_FIND_RECORD {
    int32_t handle = -1;   // -1 when no search is open
    int32_t size = 0;      // file size (capped at the int32 range)
    int32_t attributes = 0; // 0x10 for a directory
    char name[256] = {};
    int32_t filter = 0;    // 16: directories only; 0: files only
};

constexpr int32_t find_attribute_directory = 0x10;

// Starts a search for the wildcard pattern ("folder/name*.ext"); 0 with the
// record filled on a hit, else -1. Callers call find_close after every search.
int find_first_file(const char* pattern, FILE_FIND_RECORD* record, int32_t filter);
int find_next_file(FILE_FIND_RECORD* record);
void find_close(FILE_FIND_RECORD* record);

// Wildcard match of a name against a pattern of '*' and '?', ignoring case.
bool wildcard_match(const char* pattern, const char* name);

// Byte order of arrays of 2-, 4- and 8-byte values, reversed in place.
void swap_bytes_16(void* values, int n);
void swap_bytes_32(void* values, int n);
void swap_bytes_64(void* values, int n);

// Machine queries, in whole megabytes (rounded down).
int32_t get_physical_memory_mb();
int32_t get_available_memory_mb();
// Free megabytes for the folder of the root path (the current folder when
// empty), at most 4096; 150 when the query fails.
int32_t get_free_disk_space_mb(const char* root_path);
// 0 fast, 1 medium, 2 slow.
int32_t get_cpu_speed_class();
// Milliseconds since the process started (the game's clock()).
int32_t get_clock_ticks();
