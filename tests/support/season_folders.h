#pragma once
// The folders of a season test on a world (the shipped one unless another
// is named): a temporary folder of its own, the world as the data folder
// and, unless one is set, as the tactics folder (its formations lie beside
// it), and the machine services fixed so that two runs see the same world. Leaving destroys the game and
// puts the folders and the loop's steps back.
#include "../game/calendar/season_game.h"
#include "game.h"
#include "game_files.h"
#include "game_state.h"
#include "qx_test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class SeasonFolders {
protected:
    std::filesystem::path temp;
    bool tactics_folder_set = false;
    std::string data_folder;

    // False, with nothing changed, when the world folder holds no database.
    bool enter_world(const char* world, const std::string& prefix) {
        namespace fs = std::filesystem;
        if (!fs::exists(fs::path(world) / "index.dat")) return false;
        temp = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
        fs::create_directories(temp);
        setenv("QX3_TEMP", temp.string().c_str(), 1);
        if (const char* data = std::getenv("QX3_DATA")) data_folder = data;
        setenv("QX3_DATA", world, 1);
        tactics_folder_set = !std::getenv("QX3_TACTICS");
        if (tactics_folder_set) setenv("QX3_TACTICS", world, 1);
        season_game::fix_machine_services();
        return true;
    }
    bool enter_full_world(const std::string& prefix) { return enter_world(QX_FULL_WORLD_DIR, prefix); }
    bool in_world() const { return !temp.empty(); }
    void leave_world() {
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        std::filesystem::remove_all(temp);
        unsetenv("QX3_TEMP");
        if (data_folder.empty()) unsetenv("QX3_DATA");
        else setenv("QX3_DATA", data_folder.c_str(), 1);
        if (tactics_folder_set) unsetenv("QX3_TACTICS");
    }
};
