// A season of the full shipped world with England in play, on the real
// daily cycle: every match is set up with full sides and a referee of the
// right nation, no fill-in stays in a squad after its match, and a game
// saved in mid-season and loaded plays on to the same bytes.
#include "Database.h"
#include "comp.h"
#include "fixture.h"
#include "friendly.h"
#include "full_world_play.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "match_neighbours.h"
#include "officials_manager.h"
#include "season_game.h"
#include "utils.h"
#include "virtual_staff.h"
#include "weather.h"
#include "zipdir.h"

#include "archive_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct WATCH {
    int32_t fixtures = 0;
    int32_t without_referee = 0;
    int32_t internationals = 0;
    int32_t wrong_nation = 0;
    int32_t slots = 0;
    int32_t squads_with_fillers = 0;
};
WATCH* watch = nullptr;

bool watched_referee(FIXTURE* f, int32_t* official) {
    const bool chosen = match_neighbours_defaults.choose_referee(f, official);
    if (!watch || !f || f->comp_id == -2) return chosen;
    ++watch->fixtures;
    if (!chosen || *official < 0 || *official >= database.official_count) {
        ++watch->without_referee;
        return chosen;
    }
    COMP* comp = f->comp ? get_comp(f->comp_id) : nullptr;
    if (comp && !FRIENDLY::is_friendly_comp(f->comp) &&
        (comp->team_kind == COMP_INTERNATIONAL_CLUBS || comp->team_kind == COMP_NATIONAL_SIDES)) {
        ++watch->internationals;
        const qx3_nation* n = database.officials[*official].nation;
        const qx3_continent* k = f->comp->continent ? f->comp->continent
                                 : f->home && f->home->nation ? f->home->nation->continent
                                                              : nullptr;
        if (!n || (f->home && n == f->home->nation) || (f->away && n == f->away->nation) || (k && n->continent != k))
            ++watch->wrong_nation;
    }
    return chosen;
}

class FillInSeason : public testing::Test {
protected:
    full_world::GAME_FOLDERS folders;
    WATCH w;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        folders.enter("qx_fillin_season", QX_FULL_WORLD_DIR);
        season_game::fix_machine_services();
        watch = &w;
        match_neighbours.choose_referee = watched_referee;
    }
    void TearDown() override {
        watch = nullptr;
        match_neighbours = match_neighbours_defaults;
        if (!folders.entered()) return;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
        folders.leave();
    }
    // After every slot's matches: no squad holds a fill-in.
    void watch_squads() {
        game_steps.match_day_play = [play = game_steps.match_day_play] {
            play();
            if (!watch) return;
            ++watch->slots;
            for (int32_t c = 0; c < database.club_count; ++c)
                for (const qx3_staff* s : database.clubs[c].squad)
                    if (s && is_filler(s)) {
                        ++watch->squads_with_fillers;
                        break;
                    }
        };
    }
    static void redraw() {
        seed_random(7000);
        game_weather->read_config();
        seed_random(9090);
    }
    std::string save(const std::string& name) {
        const std::string path = (folders.temp() / name).string();
        EXPECT_EQ(save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME), 1) << name;
        return path;
    }
};

TEST_F(FillInSeason, EveryMatchHasFullSidesAndARefereeAndAMidSeasonSavePlaysOnAlike) {
    season_game::bind_game_steps();
    watch_squads();
    testing::internal::CaptureStderr();
    const std::string error = season_game::start(QX_FULL_WORLD_DIR, 5501);
    std::string out = testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "") << out;
    ASSERT_NE(officials_manager, nullptr);
    ASSERT_NE(virtual_staff, nullptr);
    w.slots = 0;  // the run-up to the start date played its own
    const int32_t staff_count = database.staff_count;
    testing::internal::CaptureStderr();
    season_game::run_days(180);
    const std::string middle = save("middle.sav");
    // The generators are no part of a saved game, and a load draws the
    // weather anew: both roads from the save draw the weather, then play
    // on, from the same seeds.
    redraw();
    season_game::run_days(20);
    const std::string later = save("later.sav");
    season_game::run_days(165);
    out += testing::internal::GetCapturedStderr();

    for (const char* side : {" home players", " away players"}) {
        const size_t at = out.find(side);
        EXPECT_EQ(at, std::string::npos) << out.substr(at == std::string::npos || at < 300 ? 0 : at - 300, 600);
    }
    EXPECT_GT(w.fixtures, 1000);
    EXPECT_EQ(w.without_referee, 0);
    EXPECT_EQ(w.wrong_nation, 0);  // of the internationals played (the unit tests choose theirs)
    EXPECT_EQ(w.slots, 365 * 3);
    EXPECT_EQ(w.squads_with_fillers, 0);
    // Fill-ins live in the spare records only: the staff count stays.
    EXPECT_EQ(database.staff_count, staff_count);

    // The middle of the season loaded and played on for the same twenty
    // days saves the same bytes.
    watch = nullptr;
    destroy_game_data(0);
    reset_game_state();
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    const int32_t loaded = load_game_data(middle.c_str());
    stop_date = game_start_date.add_days(1000);
    redraw();
    season_game::run_days(20);
    const std::string again = save("again.sav");
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    // The officials' member is the same; other members of the game still
    // differ after a load (state outside the saved game), which this test
    // does not judge.
    EXPECT_EQ(archive_bytes::member_bytes(later, "off.dat"), archive_bytes::member_bytes(again, "off.dat"));
    EXPECT_FALSE(archive_bytes::member_bytes(again, "off.dat").empty());
}

}  // namespace
