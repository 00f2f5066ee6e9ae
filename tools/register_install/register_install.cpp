// register_install <install folder>
//
// Records an installation of the game in the settings file that stands in
// for the registry (key "Software\Velmora Ltd\Quixmoor 00-01"): "Location"
// becomes the folder, made absolute, and "Version" the game's version,
// "Version 3.86". A "Version" already recorded for the same folder is kept,
// since an update may have recorded a later one there.
#include "Registry.h"
#include "utils.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: register_install <install folder>\n");
        return 2;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(argv[1], error), error);
    if (error || !std::filesystem::is_regular_file(folder / "qx0001", error)) {
        std::fprintf(stderr, "register_install: %s holds no game program (qx0001)\n", argv[1]);
        return 1;
    }
    const std::string location = folder.string();
    char recorded[260] = {};
    char version[260] = {};
    const bool same_place =
        qxp::registry_read(qxp::registry_game_key, qxp::registry_location_value, recorded, sizeof recorded) &&
        location == recorded;
    const bool keep_version =
        same_place && qxp::registry_read(qxp::registry_game_key, qxp::registry_version_value, version, sizeof version) &&
        version[0];
    const std::string new_version = std::string("Version ") + get_version_text();
    if (!qxp::registry_write(qxp::registry_game_key, qxp::registry_location_value, location.c_str()) ||
        (!keep_version && !qxp::registry_write(qxp::registry_game_key, qxp::registry_version_value, new_version.c_str()))) {
        std::fprintf(stderr, "register_install: cannot write %s\n", qxp::registry_file_path().c_str());
        return 1;
    }
    return 0;
}
