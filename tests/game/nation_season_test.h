#pragma once
// The fixture of the whole-season tests of chosen nations (nation_season.h):
// the full shipped world, a temporary folder of its own, the game's machine
// services fixed, and a save loaded back into a fresh game.
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "nation_season.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace nation_season {

// A whole-season test on the full shipped world: its own temporary folder,
// the world's data, and the game's machine services fixed.
class SeasonTest : public testing::Test {
protected:
    std::filesystem::path temp;
    std::string data_folder;
    bool tactics_folder_set = false;

    void SetUp() override {
        namespace fs = std::filesystem;
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        temp = fs::temp_directory_path() / ("qx_nation_season_" + std::to_string(::getpid()));
        fs::create_directories(temp);
        setenv("QX3_TEMP", temp.string().c_str(), 1);
        if (const char* data = std::getenv("QX3_DATA")) data_folder = data;
        setenv("QX3_DATA", QX_FULL_WORLD_DIR, 1);
        tactics_folder_set = !std::getenv("QX3_TACTICS");
        if (tactics_folder_set) setenv("QX3_TACTICS", QX_FULL_WORLD_DIR, 1);
        season_game::fix_machine_services();
        season_game::bind_game_steps();
    }
    void TearDown() override {
        if (temp.empty()) return;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        std::filesystem::remove_all(temp);
        unsetenv("QX3_TEMP");
        if (data_folder.empty()) unsetenv("QX3_DATA");
        else setenv("QX3_DATA", data_folder.c_str(), 1);
        if (tactics_folder_set) unsetenv("QX3_TACTICS");
    }
    // Saves the game, destroys it and loads the save into a fresh game: 1
    // when both steps succeed.
    int32_t save_and_reload(const char* name) {
        const std::string saved = (temp / name).string();
        if (save_game_data(saved.c_str(), ZIP_KIND_SAVED_GAME) != 1) return 0;
        destroy_game_data(0);
        reset_game_state();
        return load_game_data(saved.c_str());
    }
};

}  // namespace nation_season
