#pragma once
// The fixture of the whole-season tests of chosen nations (nation_season.h):
// the full shipped world, a temporary folder of its own, the game's machine
// services fixed, and a save loaded back into a fresh game.
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "nation_season.h"
#include "season_folders.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <string>

namespace nation_season {

// A whole-season test on the full shipped world: its own temporary folder,
// the world's data, and the game's machine services fixed.
class SeasonTest : public testing::Test, protected SeasonFolders {
protected:
    void SetUp() override {
        if (!enter_full_world("qx_nation_season_")) GTEST_SKIP() << "no full world";
        season_game::bind_game_steps();
    }
    void TearDown() override {
        if (in_world()) leave_world();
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
