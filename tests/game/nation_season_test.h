#pragma once
// The fixture of the whole-season tests of chosen nations (nation_season.h):
// the full shipped world, a temporary folder of its own, the game's machine
// services fixed, a save loaded back into a fresh game, and the competition
// screens walked as a user walks them.
#include "../support/comp_screen_walk.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "nation_season.h"
#include "season_folders.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
    // The competition's screen, walked through its views and selectors,
    // shows each of the names as a text of its own.
    static void expect_shown(qx3_club_comp* record, const std::vector<std::string>& names) {
        ASSERT_TRUE(record);
        COMP_SCREEN_WALK walk;
        const std::set<std::string> texts = walk.texts(record);
        ASSERT_FALSE(texts.empty()) << record->name << " has no screen";
        std::string shown;
        for (const std::string& t : texts)
            if (t.size() < 40) shown += " [" + t + "]";
        for (const std::string& name : names)
            EXPECT_TRUE(texts.count(name)) << record->name << " does not show \"" << name << "\"; it shows"
                                           << shown.substr(0, 3000);
    }
    // The cup's screen offers each of its rounds by name.
    static void expect_rounds_shown(CUP* cup) {
        ASSERT_TRUE(cup && cup->record);
        const std::vector<std::string> names = COMP_SCREEN_WALK::round_names(cup);
        EXPECT_FALSE(names.empty()) << cup->record->name;
        expect_shown(cup->record, names);
    }
};

}  // namespace nation_season
