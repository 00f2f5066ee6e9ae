#pragma once
#include <cstdint>
#include <string>

// The update archive "update.dat": a table of 54 signed 32-bit little-endian
// byte counts (216 bytes), then the bytes of every listed file except the
// read-me entry, in table order, back to back. A member is known only by its
// position in `update_file_table`, which packing and installing share.

struct UPDATE_FILE {
    const char* name;    // the file's name as the table lists it
    const char* folder;  // destination below the install folder: "/" or "/data/" ...
};

constexpr int UPDATE_FILE_COUNT = 54;
constexpr int UPDATE_TABLE_BYTES = 4 * UPDATE_FILE_COUNT;
extern const UPDATE_FILE update_file_table[UPDATE_FILE_COUNT];

// True for the read-me entry ("readme.txt", capital and small letters equal),
// which has no member: the installer moves the chosen read-me there instead.
bool is_readme_entry(int index);
// True when the entry's name is `name`, capital and small letters equal.
bool entry_named(int index, const char* name);

// The entry's name on this system's disk: programs carry no ".exe" here, so
// "qx0001.exe" is the file "qx0001"; "default_pic.rgn" is the game's
// "DEFAULT_PIC.RGN"; every other name stays as listed.
std::string disk_file_name(int index);
std::string disk_file_name(const char* listed_name);

// Writes "update.dat" in the current folder from the 53 listed files of the
// current folder; false on any failure.
bool pack_update_archive();

// Where packing finds the listed files below a folder: all in the folder
// itself (flat), or each at its place in an installation (install_tree:
// "qx0001" at the top, "club.dat" in "data/" ...), falling back to the
// folder itself for a file that is not at its place.
enum class PACK_LAYOUT { flat, install_tree };
std::string pack_source_path(const std::string& source_folder, int index, PACK_LAYOUT layout);

// The same from the files of `source_folder` into `archive_path`. The archive
// is written beside its place and renamed into place only when whole. On
// failure `problem` (when given) names the file at fault and what is wrong.
bool pack_update_archive_from(const std::string& source_folder, const std::string& archive_path,
                              PACK_LAYOUT layout = PACK_LAYOUT::flat, std::string* problem = nullptr);

// Copies member `index` (0 to 53, never the read-me entry) of "update.dat" in
// the current folder to `destination`, made as a new file (see
// create_new_file: a link or folder there is a destination fault). On failure
// archive_failed tells an archive fault (missing, short, damaged) from a
// destination fault.
bool extract_update_file(int index, const char* destination, bool* archive_failed);
bool extract_update_file_from(const std::string& archive_path, int index, const char* destination,
                              bool* archive_failed);

// Checks a whole archive before anything is installed from it: the size table
// is whole, every member's size is 1 or more, their sum stays within 32 bits
// and the members end within the file.
bool check_update_archive(const std::string& archive_path);
