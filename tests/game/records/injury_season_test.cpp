// A season of the full shipped world on the real daily cycle with England in
// the foreground: the day's random injuries come only on weekdays, no
// player unable to play takes part in a match, ended injuries leave their
// history nodes, and fitness, condition and jadedness keep their bounds. A
// damaged "injury.dat" or "awol.dat" then refuses the load.
#include "../calendar/archive_bytes.h"
#include "../calendar/pyramid_season.h"
#include "../calendar/season_game.h"

#include "awol_manager.h"
#include "game_files.h"
#include "injury_manager.h"
#include "match_neighbours.h"
#include "match_stats.h"
#include "qx_test_paths.h"
#include "zipdir.h"

#include "../../support/season_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class InjurySeason : public testing::Test, protected SeasonFolders {
protected:
    void SetUp() override {
        if (!enter_full_world("qx_injuries_")) GTEST_SKIP() << "no full world";
    }
    void TearDown() override {
        match_neighbours = match_neighbours_defaults;
        if (in_world()) leave_world();
    }
};

// Counters the wrapped steps fill.
struct SEEN {
    int weekend_injuries = 0;  // injuries other than illnesses made by a weekend's daily update
    int weekday_injuries = 0;
    int unfit_players = 0;     // players unable to play found in a match
    int match_rows = 0;
};
SEEN seen;

int current_injuries() {
    int n = 0;
    for (const PLAYER_FITNESS& e : injury_manager->fitness)
        if (e.current_injury >= 0 && injury_manager->records[static_cast<size_t>(e.current_injury)].type > 3) ++n;
    return n;
}

TEST_F(InjurySeason, RandomInjuriesOnWeekdaysInjuredPlayersRestAndHistoriesGrow) {
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    ASSERT_EQ(season_game::start(QX_FULL_WORLD_DIR, 2718), "");
    ASSERT_GT(pyramid_season::english_league_fixture_count(), 0);
    ASSERT_TRUE(injury_manager && awol_manager);
    seen = SEEN{};
    game_steps.injury_daily_update = [] {
        // Injuries the day's update makes: on Saturdays and Sundays only
        // spreading illnesses (types 0-3) may start.
        std::vector<int32_t> before(injury_manager->fitness.size());
        for (size_t i = 0; i < before.size(); ++i) before[i] = injury_manager->fitness[i].current_injury;
        injury_manager->daily_update();
        const bool weekend = current_date.get_day_of_week() >= 5;
        for (size_t i = 0; i < before.size(); ++i) {
            const int32_t now = injury_manager->fitness[i].current_injury;
            if (now < 0 || now == before[i]) continue;
            if (injury_manager->records[static_cast<size_t>(now)].type <= 3) continue;
            ++(weekend ? seen.weekend_injuries : seen.weekday_injuries);
        }
    };
    match_neighbours.process_injuries = [](FIXTURE* f, const uint8_t* stats) {
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
                const uint8_t* row = stats + MATCH_STATS_RECORD::player_at(side, i);
                const int32_t id = le::get_i32(row + match_stats_layout::player::staff);
                const int8_t on = static_cast<int8_t>(row[match_stats_layout::player::minute_on]);
                if (id < 0 || id >= database.staff_count || (i >= 11 && on < 0)) continue;
                ++seen.match_rows;
                if (INJURY_MANAGER::get_injury_status(&database.staff[id]) == 2) ++seen.unfit_players;
            }
        injury_manager->process_match(f, stats);
    };
    const int start_injuries = current_injuries();
    season_game::run_days(365);
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(seen.weekend_injuries, 0);
    EXPECT_GT(seen.weekday_injuries, 100);
    EXPECT_GT(seen.match_rows, 10000);
    EXPECT_EQ(seen.unfit_players, 0);
    EXPECT_GE(start_injuries, 0);
    int with_history = 0;
    for (int32_t i = 0; i < database.staff_count; ++i) {
        qx3_staff* s = &database.staff[i];
        const PLAYER_FITNESS& e = injury_manager->fitness[static_cast<size_t>(i)];
        if (e.history_last >= 0) ++with_history;
        if (!s->player) continue;
        EXPECT_GT(e.fitness, 0) << i;
        EXPECT_LE(e.fitness, 10000) << i;
        EXPECT_GE(e.condition, 0) << i;
        EXPECT_LE(e.condition, 10000) << i;
        EXPECT_GT(e.jadedness, -10000) << i;
        EXPECT_LT(e.jadedness, 2000) << i;
        EXPECT_TRUE(e.current_injury >= -1 && e.current_injury < static_cast<int32_t>(injury_manager->records.size()));
    }
    EXPECT_GT(with_history, 100);
    // A history reads back as nodes of known types.
    for (int32_t i = 0; i < database.staff_count; ++i) {
        if (injury_manager->fitness[static_cast<size_t>(i)].history_last < 0) continue;
        LLIST* nodes = injury_manager->get_injury_history(&database.staff[i]);
        ASSERT_NE(nodes, nullptr);
        nodes->rewind();
        for (void* n = nodes->get_next(); n; n = nodes->get_next())
            EXPECT_LT(static_cast<const uint8_t*>(n)[0], INJURY_TYPE_COUNT);
        delete nodes;
        break;
    }

    // The save keeps both members; a damaged one refuses the load.
    const std::string path = (temp / "season.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> injuries = archive_bytes::member_bytes(path, "injury.dat");
    const std::vector<uint8_t> absences = archive_bytes::member_bytes(path, "awol.dat");
    EXPECT_EQ(injuries, injury_manager->encode_member());
    EXPECT_EQ(absences, awol_manager->encode_member());
    struct CASE {
        const char* member;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"injury.dat", std::vector<uint8_t>(injuries.begin(), injuries.end() - 7), "\"injury.dat\" is damaged"},
        {"awol.dat", std::vector<uint8_t>(absences.begin(), absences.begin() + 10), "\"awol.dat\" is damaged"},
    };
    for (const CASE& c : cases) {
        const std::string broken = (temp / "broken.sav").string();
        ASSERT_TRUE(archive_bytes::copy_archive(path, broken, c.member, c.bytes));
        destroy_game_data(0);
        reset_game_state();
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_game_data(broken.c_str()), 0) << c.member;
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_NE(shown.find("Load Game Error"), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
    }
}

}  // namespace
