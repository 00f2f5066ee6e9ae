#pragma once
// What the tests and benchmarks that play games on the full shipped world
// share: the temporary folder and data folders of a game for the time of a
// test, a 64-bit FNV-1a fingerprint, the clubs with a full squad and a
// seeded league match between two of them.
#include "Database.h"
#include "fixture.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_stats.h"
#include "utils.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace full_world {

// A game's folders in the environment: QX3_TEMP names a folder of its own
// (the tag and the process id), QX3_DATA the world and QX3_TACTICS the world
// too when it is unset. leave() removes the folder and puts the environment
// back as enter() found it.
class GAME_FOLDERS {
public:
    GAME_FOLDERS() = default;
    GAME_FOLDERS(const GAME_FOLDERS&) = delete;
    GAME_FOLDERS& operator=(const GAME_FOLDERS&) = delete;
    ~GAME_FOLDERS() { leave(); }

    void enter(const std::string& tag, const std::string& world) {
        leave();
        temp_ = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(temp_);
        setenv("QX3_TEMP", temp_.string().c_str(), 1);
        const char* data = std::getenv("QX3_DATA");
        had_data_ = data != nullptr;
        if (had_data_) data_ = data;
        setenv("QX3_DATA", world.c_str(), 1);
        tactics_set_ = std::getenv("QX3_TACTICS") == nullptr;
        if (tactics_set_) setenv("QX3_TACTICS", world.c_str(), 1);
    }

    void leave() {
        if (temp_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(temp_, ignored);
        temp_.clear();
        unsetenv("QX3_TEMP");
        if (had_data_) setenv("QX3_DATA", data_.c_str(), 1);
        else unsetenv("QX3_DATA");
        if (tactics_set_) unsetenv("QX3_TACTICS");
        had_data_ = tactics_set_ = false;
    }

    bool entered() const { return !temp_.empty(); }
    const std::filesystem::path& temp() const { return temp_; }

private:
    std::filesystem::path temp_;
    std::string data_;
    bool had_data_ = false;
    bool tactics_set_ = false;
};

// The 64-bit FNV-1a hash; integers go in as their eight bytes, lowest first.
struct FNV {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(const void* bytes, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(bytes);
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

inline std::string hex(uint64_t v) {
    char b[32];
    std::snprintf(b, sizeof b, "%016" PRIx64, v);
    return b;
}

// The clubs of the database with at least sixteen players in the squad.
inline std::vector<qx3_club*> clubs_with_full_squad() {
    std::vector<qx3_club*> clubs;
    for (int32_t c = 0; c < database.club_count; ++c) {
        int n = 0;
        for (qx3_staff* s : database.clubs[c].squad) n += s != nullptr;
        if (n >= 16) clubs.push_back(&database.clubs[c]);
    }
    return clubs;
}

// One seeded match: the generator seeded, two different clubs drawn from
// the list, a league fixture at the home club's ground today, played to its
// end as a quick result or in full; comp_value_2 holds the fixture's extra
// time and penalty rules. The engine is kept with the result, so a caller
// that reads the generator afterwards sees it as the match left it.
struct SEEDED_MATCH {
    FIXTURE fixture;
    std::unique_ptr<QX3_MATCH_ENGINE> engine;
    MATCH_STATS_RECORD record;
    uint8_t code = 0;
};

inline void play_seeded_league_match(const std::vector<qx3_club*>& clubs, int seed, int quick,
                                     int16_t comp_value_2, SEEDED_MATCH& match) {
    seed_random(static_cast<uint32_t>(seed));
    const int n = static_cast<int>(clubs.size());
    const int a = get_random(n);
    int b = get_random(n - 1);
    if (b >= a) ++b;
    FIXTURE& fixture = match.fixture;
    fixture.home = clubs[static_cast<size_t>(a)];
    fixture.away = clubs[static_cast<size_t>(b)];
    fixture.home_id = fixture.home->id;
    fixture.away_id = fixture.away->id;
    fixture.comp = fixture.home->division;
    fixture.comp_id = fixture.comp ? fixture.comp->id : -1;
    fixture.stadium = fixture.home->stadium;
    fixture.type = FIXTURE_LEAGUE;
    fixture.bits = 0x35;
    fixture.comp_value_2 = comp_value_2;
    fixture.set_date(current_date);
    match.engine = std::make_unique<QX3_MATCH_ENGINE>();
    match.engine->setup(&fixture, quick, nullptr, 0);
    uint8_t code = 0;
    for (int calls = 0; calls < 200000 && code != 2 && code != 8; ++calls) code = match.engine->run(quick ? -1 : 1);
    match.code = code;
    MATCH_STATS::build_match_record(match.engine.get(), &match.record, false);
}

}  // namespace full_world
