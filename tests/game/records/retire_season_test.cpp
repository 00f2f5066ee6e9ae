// Three seasons of the full shipped world on the real daily cycle: players
// retire and records are regenerated, the staff table keeps its size, every
// player and non-player record belongs to somebody or waits in its spare
// list (never both), and a saved game's "retire.dat" loads back the same.
#include "Database.h"
#include "full_world_play.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "player_regen.h"
#include "season_game.h"
#include "zipdir.h"

#include "archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// How the player (or non-player) records are held: by a staff member who is
// not waiting in the queue, by a spare list entry, by both or by neither.
struct HOLDING {
    int32_t held_and_spare = 0;
    int32_t held_twice = 0;
    int32_t spare_twice = 0;
    int32_t orphans = 0;
};

HOLDING holding(bool players) {
    const int32_t n = players ? database.player_count : database.non_player_count;
    std::vector<int> held(static_cast<size_t>(n), 0), spare(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff& s = database.staff[i];
        if (get_retirement_state(&s) == 2) continue;  // his records are spare already
        const int32_t id = players ? (s.player ? s.player->id : -1) : (s.non_player ? s.non_player->id : -1);
        if (id >= 0 && id < n) ++held[static_cast<size_t>(id)];
    }
    for (const SPARE_RECORD& r : players ? player_regen->spare_players : player_regen->spare_non_players)
        if (r.record_id >= 0 && r.record_id < n) ++spare[static_cast<size_t>(r.record_id)];
    HOLDING h;
    for (int32_t id = 0; id < n; ++id) {
        const int a = held[static_cast<size_t>(id)], b = spare[static_cast<size_t>(id)];
        h.held_and_spare += a > 0 && b > 0;
        h.held_twice += a > 1;
        h.spare_twice += b > 1;
        h.orphans += a == 0 && b == 0;
    }
    return h;
}

class RetireSeason : public testing::Test {
protected:
    full_world::GAME_FOLDERS folders;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        folders.enter("qx_retire_season", QX_FULL_WORLD_DIR);
        season_game::fix_machine_services();
    }
    void TearDown() override {
        if (!folders.entered()) return;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        folders.leave();
    }
};

TEST_F(RetireSeason, ThreeSeasonsKeepTheStaffAndLeaveNoRecordOrphaned) {
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    const std::string error = season_game::start(QX_FULL_WORLD_DIR, 6161);
    std::string out = testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "") << out;
    ASSERT_NE(player_regen, nullptr);
    // The game's stop for everybody is three seasons away, past the run:
    // a stop would wait on the manager status screen, which nobody answers.
    stop_date = game_start_date.add_days(4 * 365);
    const int32_t staff_count = database.staff_count;
    // Records nobody held at the start (the database's own spare room) are
    // not the retirements' doing.
    const HOLDING players_at_start = holding(true);
    const HOLDING staff_at_start = holding(false);
    EXPECT_EQ(players_at_start.held_and_spare, 0);
    EXPECT_EQ(staff_at_start.held_and_spare, 0);
    int32_t regenerated = 0;
    for (int season = 0; season < 3; ++season) {
        testing::internal::CaptureStderr();
        season_game::run_days(365);
        out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(database.staff_count, staff_count) << season;
        for (bool players : {true, false}) {
            const HOLDING h = holding(players);
            const HOLDING& start = players ? players_at_start : staff_at_start;
            EXPECT_EQ(h.held_and_spare, 0) << season << (players ? " players" : " non-players");
            EXPECT_EQ(h.held_twice, start.held_twice) << season << (players ? " players" : " non-players");
            EXPECT_EQ(h.spare_twice, 0) << season << (players ? " players" : " non-players");
            EXPECT_LE(h.orphans, start.orphans) << season << (players ? " players" : " non-players");
        }
        // The queue stays in date order; nobody has two planned retirements.
        for (size_t k = 1; k < player_regen->queue.size(); ++k) {
            const REGEN_ENTRY& a = player_regen->queue[k - 1];
            const REGEN_ENTRY& b = player_regen->queue[k];
            EXPECT_TRUE(a.year < b.year || (a.year == b.year && (a.day < b.day || (a.day == b.day && a.staff_id < b.staff_id))));
        }
        std::vector<uint8_t> planned(static_cast<size_t>(staff_count), 0);
        for (const PLANNED_RETIREMENT& e : player_regen->planned)
            EXPECT_EQ(planned[static_cast<size_t>(e.staff_id)]++, 0) << e.staff_id;
    }
    for (int32_t i = 0; i < staff_count; ++i) {
        const qx3_staff& s = database.staff[i];
        if (!is_regenerated(&s) || get_retirement_state(&s) != 0) continue;
        ++regenerated;
        // A regenerated player who took a coach's record later and retired
        // from playing keeps his job as staff without a player record.
        if (!s.player) {
            EXPECT_TRUE(s.non_player) << i << " was regenerated and holds neither record";
            continue;
        }
        EXPECT_GE(s.year_of_birth, 15) << i;
        EXPECT_LE(s.year_of_birth, 30) << i;
    }
    EXPECT_GT(regenerated, 100);

    // The member loads back to the lists it was written from.
    const std::string path = (folders.temp() / "three.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1);
    const std::vector<uint8_t> saved = archive_bytes::member_bytes(path, "retire.dat");
    EXPECT_GT(saved.size(), 16u);
    PLAYER_REGEN back(path.c_str());
    EXPECT_TRUE(back.load_error.empty()) << back.load_error;
    EXPECT_EQ(back.planned.size(), player_regen->planned.size());
    EXPECT_EQ(back.queue.size(), player_regen->queue.size());
    EXPECT_EQ(back.spare_players.size(), player_regen->spare_players.size());
    EXPECT_EQ(back.spare_non_players.size(), player_regen->spare_non_players.size());
}

}  // namespace
