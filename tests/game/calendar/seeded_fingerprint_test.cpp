// Fixed fingerprints of seeded play on the full world: a new game and its
// first 45 days saved, and seeded quick results and full matches
// between its clubs. A fingerprint is the FNV-1a hash of the saved bytes or
// of every match's score and statistics record; the recorded values were
// taken from the game before its speed work, so any change of a result, a
// random draw or a saved byte shows here. A rule changed on purpose changes
// the fingerprints: the failure prints the new values to record.
#include "Database.h"
#include "fixture.h"
#include "game_files.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_services.h"
#include "match_stats.h"
#include "season_game.h"
#include "utils.h"
#include "zipdir.h"

#include "archive_bytes.h"
#include "byte_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using archive_bytes::file_bytes;

struct FNV {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(const uint8_t* b, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 0x100000001b3ull;
        }
    }
    void add(const std::vector<uint8_t>& b) { add(b.data(), b.size()); }
    void add_int(int64_t v) {
        uint8_t b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
        add(b, 8);
    }
};

std::string hex(uint64_t v) {
    char b[32];
    std::snprintf(b, sizeof b, "%016" PRIx64, v);
    return b;
}

// The recorded fingerprints; a change of results on purpose records them anew.
constexpr uint64_t kNewGameSave = 0x5d2cbc52b0c1b7a4ull;
constexpr uint64_t kDaysSave = 0xed6b9bfc3189a553ull;
constexpr uint64_t kQuickResults = 0xc74704c5bfb81fb6ull;
constexpr uint64_t kFullMatches = 0x9f303590c9aa0bc0ull;

constexpr uint32_t kSeed = 46001;
constexpr int32_t kDays = 45;
constexpr int kQuickMatches = 400;
constexpr int kEngineMatches = 8;

class SeededFingerprint : public testing::Test {
protected:
    fs::path temp;
    std::string data_folder;
    bool tactics_folder_set = false;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        temp = fs::temp_directory_path() / ("qx_fingerprint_" + std::to_string(::getpid()));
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
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
        match_services = match_services_defaults;
        match_step_play = match_step_play_defaults;
        fs::remove_all(temp);
        unsetenv("QX3_TEMP");
        if (data_folder.empty()) unsetenv("QX3_DATA");
        else setenv("QX3_DATA", data_folder.c_str(), 1);
        if (tactics_folder_set) unsetenv("QX3_TACTICS");
    }

    // The game saved under the name; the hash of every member's name,
    // length and stored bytes (so the coding counts too), with each member's
    // own hash listed for a failure's message. The human managers' member
    // holds the tactics folder, a path of the machine, and is left out; so
    // are the members' offsets, which follow its size.
    uint64_t saved_hash(const std::string& name, std::string& members) {
        const std::string path = (temp / name).string();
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
    std::vector<qx3_club*> clubs;
    for (int32_t c = 0; c < database.club_count; ++c) {
        int n = 0;
        for (qx3_staff* s : database.clubs[c].squad) n += s != nullptr;
        if (n >= 16) clubs.push_back(&database.clubs[c]);
    }
    ASSERT_GE(clubs.size(), 2u);
    const int n_clubs = static_cast<int>(clubs.size());
    auto play = [&](int seed, int quick) {
        seed_random(static_cast<uint32_t>(seed));
        const int a = get_random(n_clubs);
        int b = get_random(n_clubs - 1);
        if (b >= a) ++b;
        FIXTURE fixture;
        fixture.home = clubs[static_cast<size_t>(a)];
        fixture.away = clubs[static_cast<size_t>(b)];
        fixture.home_id = fixture.home->id;
        fixture.away_id = fixture.away->id;
        fixture.comp = fixture.home->division;
        fixture.comp_id = fixture.comp ? fixture.comp->id : -1;
        fixture.stadium = fixture.home->stadium;
        fixture.type = FIXTURE_LEAGUE;
        fixture.bits = 0x35;
        // Every third match goes to extra time and penalties when level.
        fixture.comp_value_2 = static_cast<int16_t>(seed % 3 ? 0 : 0x03);
        fixture.set_date(current_date);
        auto engine = std::make_unique<QX3_MATCH_ENGINE>();
        engine->setup(&fixture, quick, nullptr, 0);
        uint8_t code = 0;
        for (int calls = 0; calls < 200000 && code != 2 && code != 8; ++calls) code = engine->run(quick ? -1 : 1);
        MATCH_STATS_RECORD record;
        MATCH_STATS::build_match_record(engine.get(), &record, false);
        FNV f;
        f.add_int(code);
        f.add_int(fixture.home_goals);
        f.add_int(fixture.away_goals);
        f.add_int(fixture.home_goals_aet);
        f.add_int(fixture.away_goals_aet);
        f.add_int(fixture.home_shootout);
        f.add_int(fixture.away_shootout);
        f.add(record.bytes, sizeof record.bytes);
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
