#pragma once
// The fixture of the whole-season tests of chosen nations (nation_season.h):
// the full shipped world, a temporary folder of its own, the game's machine
// services fixed, a save loaded back into a fresh game, and the competition
// screens walked as a user walks them.
#include "../support/comp_screen_walk.h"
#include "calendar/archive_bytes.h"
#include "calendar/season_game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "nation_season.h"
#include "season_folders.h"
#include "utils.h"
#include "weather.h"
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
    // when both steps succeed. On the way it checks that the save holds the
    // whole game: the game played on unbroken for `days` and the game loaded
    // from the save and played on as long save the same bytes (0 days: no
    // such check). A load draws the weather anew, so both runs draw it from
    // one seed.
    int32_t save_and_reload(const char* name, int32_t days = 14) {
        const std::string saved = (temp / name).string();
        if (save_game_data(saved.c_str(), ZIP_KIND_SAVED_GAME) != 1) return 0;
        const DATE stop = stop_date;
        if (days > 0) {
            auto play_on = [&](const char* file) {
                seed_random(7000);
                game_weather->read_config();
                seed_random(7001);
                season_game::run_days(days);
                const std::string out = (temp / file).string();
                EXPECT_EQ(save_game_data(out.c_str(), ZIP_KIND_SAVED_GAME), 1);
                return out;
            };
            const std::string unbroken = play_on("unbroken.sav");
            if (!reload(saved)) return 0;
            stop_date = stop;
            const std::string loaded = play_on("loaded.sav");
            EXPECT_EQ(archive_bytes::differing_members(unbroken, loaded), "") << "after " << days << " days the loaded game differs from the unbroken one in";
        }
        if (!reload(saved)) return 0;
        stop_date = stop;
        return 1;
    }
    static bool reload(const std::string& saved) {
        destroy_game_data(0);
        reset_game_state();
        return load_game_data(saved.c_str()) == 1;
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
    // Each competition of the nation shows, on its screen, its stages by
    // name (groups, periods, sections) and the rounds of each cup or
    // knock-out stage of more than one round among them. A competition in
    // `skip` is left out (one whose season is not at its end then).
    static void expect_nation_shown(int32_t nation, const std::set<int32_t>& skip = {}) {
        for (KEY_NATION& e : key_nation_table) {
            if (e.nation != &database.nations[nation]) continue;
            for (COMP* c : e.comps) {
                if (!c || c->is_stage() || !c->record || skip.count(c->record->id)) continue;
                std::vector<std::string> names = COMP_SCREEN_WALK::stage_names(c);
                auto add_rounds = [&](COMP* k) {
                    auto* cup = dynamic_cast<CUP*>(k);
                    if (!cup || cup->rounds() < 2) return;
                    for (const std::string& r : COMP_SCREEN_WALK::round_names(cup)) names.push_back(r);
                };
                add_rounds(c);
                for (COMP* s : c->stages) add_rounds(s);
                if (!names.empty()) expect_shown(c->record, names);
            }
        }
    }
};

}  // namespace nation_season
