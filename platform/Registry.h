#pragma once
#include <cstddef>
#include <string>

// String values under key paths, kept in a plain settings file: the path in
// $QX3_REGISTRY, else $XDG_CONFIG_HOME/quixmoor/registry.ini, else
// ~/.config/quixmoor/registry.ini. Key paths and value names compare without
// regard to ASCII case. The file reads:
//
//   [Software\Velmora Ltd\Quixmoor 00-01]
//   Location=/opt/quixmoor
namespace qxp {

// The game's own key and its values.
constexpr const char* registry_game_key = "Software\\Velmora Ltd\\Quixmoor 00-01";
constexpr const char* registry_location_value = "Location";
constexpr const char* registry_version_value = "Version";

// The settings file's path ("" when no home folder can be found).
std::string registry_file_path();

// Reads a value into out (size bytes, NUL-terminated). False when the file,
// the key or the value is missing, or when the value does not fit.
bool registry_read(const char* key_path, const char* value_name, char* out, size_t size);

// Writes a value, creating the file, its folder and the key as needed. The
// file is written anew beside the old one and renamed into place. Key paths
// holding ']' or a line break, value names holding '=' or a line break, and
// values holding a line break are refused (false).
bool registry_write(const char* key_path, const char* value_name, const char* value);

}
