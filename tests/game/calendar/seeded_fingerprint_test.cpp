// Fixed fingerprints of seeded play on the full world: a new game and its
// first 45 days saved, and seeded quick results and full matches
// between its clubs. A fingerprint is the FNV-1a hash of the saved bytes or
// of every match's score and statistics record; the recorded values were
// taken from the game before its speed work, so any change of a result, a
// random draw or a saved byte shows here. A rule changed on purpose changes
// the fingerprints: the failure prints the new values to record (all four
// were recorded anew when the officials and the fill-in players joined the
// game, the two saves again when team sheets were saved with a fill-in's
// place empty, all four when Germany and the Netherlands got their own
// leagues and cups, again when the other nations' leagues and cups came, and
// the two saves when the key nations' calendar joined the saved game, and
// all four when the discipline manager began to ban players and the transfer
// rules to decide match eligibility and squad limits, and the two saves
// when the World Cup and European championship finals got their own classes,
// with their entrant lists and seeding tables in their working files, and all
// four when the European World Cup qualifying section laid its 2000 campaign's
// groups and fixtures, and the two saves when European championship
// qualifying got its own class with its extra block).
#include "Database.h"
#include "fixture.h"
#include "full_world_play.h"
#include "game_files.h"
#include "game_state.h"
#include "match_frame.h"
#include "match_services.h"
#include "season_game.h"
#include "utils.h"
#include "zipdir.h"

#include "archive_bytes.h"
#include "byte_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using archive_bytes::file_bytes;
using full_world::FNV;
using full_world::hex;

// The recorded fingerprints; a change of results on purpose records them anew.
constexpr uint64_t kNewGameSave = 0x6402d6dd7dba8c02ull;
constexpr uint64_t kDaysSave = 0xc5add960a0e703f7ull;
constexpr uint64_t kQuickResults = 0xf56f9a73030fa300ull;
constexpr uint64_t kFullMatches = 0xcda190894ab93635ull;

constexpr uint32_t kSeed = 46001;
constexpr int32_t kDays = 45;
constexpr int kQuickMatches = 400;
constexpr int kEngineMatches = 8;

class SeededFingerprint : public testing::Test {
protected:
    full_world::GAME_FOLDERS folders;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        folders.enter("qx_fingerprint", QX_FULL_WORLD_DIR);
        season_game::fix_machine_services();
        season_game::bind_game_steps();
    }
    void TearDown() override {
        if (!folders.entered()) return;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
        match_services = match_services_defaults;
        match_step_play = match_step_play_defaults;
        folders.leave();
    }

    // The game saved under the name; the hash of every member's name,
    // length and stored bytes (so the coding counts too), with each member's
    // own hash listed for a failure's message. The human managers' member
    // holds the tactics folder, a path of the machine, and is left out; so
    // are the members' offsets, which follow its size.
    uint64_t saved_hash(const std::string& name, std::string& members) {
        const std::string path = (folders.temp() / name).string();
        testing::internal::CaptureStderr();
        const int saved = save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved, 1);
        const std::vector<uint8_t> file = file_bytes(path);
        if (file.size() < static_cast<size_t>(ZIP_DIRECTORY_SIZE)) return 0;
        const int32_t count = std::min(le::get_i32(file.data() + 8), ZIP_MAX_MEMBERS);
        std::vector<size_t> offsets;
        for (int32_t i = 0; i < count; ++i)
            offsets.push_back(static_cast<size_t>(le::get_i32(file.data() + ZIP_HEADER_SIZE + ZIP_ENTRY_SIZE * i)));
        FNV all;
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t* entry = file.data() + ZIP_HEADER_SIZE + ZIP_ENTRY_SIZE * i;
            const std::string member(reinterpret_cast<const char*>(entry + 8));
            if (member == "human_manager.dat") continue;
            // The stored bytes run to the next member's first byte.
            const size_t from = offsets[static_cast<size_t>(i)];
            size_t to = file.size();
            for (size_t o : offsets)
                if (o > from && o < to) to = o;
            if (from > to) continue;
            FNV f;
            f.add(reinterpret_cast<const uint8_t*>(member.data()), member.size());
            f.add_int(le::get_i32(entry + 4));
            f.add(file.data() + from, to - from);
            members += "  " + member + " " + hex(f.h) + "\n";
            all.add_int(static_cast<int64_t>(f.h));
        }
        return all.h;
    }

    bool start() {
        testing::internal::CaptureStderr();
        const std::string error = season_game::start(QX_FULL_WORLD_DIR, kSeed);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, "");
        return error.empty();
    }
};

TEST_F(SeededFingerprint, ANewGameAndItsFirstWeeksSaveTheRecordedBytes) {
    ASSERT_TRUE(start());
    std::string members;
    const uint64_t at_start = saved_hash("start.sav", members);
    EXPECT_EQ(hex(at_start), hex(kNewGameSave)) << "members of the new game:\n" << members;
    testing::internal::CaptureStderr();
    season_game::run_days(kDays);
    testing::internal::GetCapturedStderr();
    members.clear();
    const uint64_t later = saved_hash("later.sav", members);
    EXPECT_EQ(hex(later), hex(kDaysSave)) << "members after the days:\n" << members;
}

// Seeded fixtures between clubs of the new game that have a full squad,
// played as quick results and as full matches; every score and statistics
// record goes into the fingerprint.
TEST_F(SeededFingerprint, SeededQuickResultsAndFullMatchesGiveTheRecordedFigures) {
    ASSERT_TRUE(start());
    setenv("QX3_HEADLESS", "1", 1);
    match_services = match_services_defaults;
    match_step_play = match_step_play_defaults;
    const std::vector<qx3_club*> clubs = full_world::clubs_with_full_squad();
    ASSERT_GE(clubs.size(), 2u);
    auto play = [&](int seed, int quick) {
        // Every third match goes to extra time and penalties when level.
        full_world::SEEDED_MATCH match;
        full_world::play_seeded_league_match(clubs, seed, quick, static_cast<int16_t>(seed % 3 ? 0 : 0x03), match);
        const FIXTURE& fixture = match.fixture;
        FNV f;
        f.add_int(match.code);
        f.add_int(fixture.home_goals);
        f.add_int(fixture.away_goals);
        f.add_int(fixture.home_goals_aet);
        f.add_int(fixture.away_goals_aet);
        f.add_int(fixture.home_shootout);
        f.add_int(fixture.away_shootout);
        f.add(match.record.bytes, sizeof match.record.bytes);
        f.add_int(get_random_index());
        f.add_int(get_random_mix());
        return f.h;
    };
    testing::internal::CaptureStderr();
    FNV quick, full;
    for (int seed = 1; seed <= kQuickMatches; ++seed) quick.add_int(static_cast<int64_t>(play(seed, 1)));
    for (int seed = 1; seed <= kEngineMatches; ++seed) full.add_int(static_cast<int64_t>(play(seed, 0)));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(hex(quick.h), hex(kQuickResults));
    EXPECT_EQ(hex(full.h), hex(kFullMatches));
}

}  // namespace
