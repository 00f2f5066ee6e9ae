#include "printout_path.h"

#include <cstdio>
#include <cstring>
#include <string>

int make_printout_path(const char* folder, const char* typed, char* out, int32_t length) {
    if (!folder || !typed || !out || length <= 0) return 0;
    out[0] = 0;
    std::string name(typed);
    const size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos) name = name.substr(cut + 1);
    // A drive letter ("C:name") is no part of a name here either.
    const size_t colon = name.find_last_of(':');
    if (colon != std::string::npos) name = name.substr(colon + 1);
    if (name.empty() || name == "." || name == "..") return 0;
    for (unsigned char c : name)
        if (c < 32) return 0;
    const std::string ext = ".txt";
    const bool has_ext = name.size() >= ext.size() &&
                         [&] {
                             for (size_t i = 0; i < ext.size(); ++i) {
                                 char c = name[name.size() - ext.size() + i];
                                 if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                                 if (c != ext[i]) return false;
                             }
                             return true;
                         }();
    if (!has_ext) name += ext;
    std::string dir(folder);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const std::string path = dir + name;
    if (path.size() + 1 > static_cast<size_t>(length)) return 0;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return 1;
}
