// The game's heavy operations on the full world, each timed on its own:
// a new game with every key nation and with England alone, the save and the
// load of a running game (with the peak memory they add), one full engine
// match and one quick result (CPU per match), and the simulated friendlies
// of a whole season. Every match benchmark prints a fingerprint of its
// results, which a change that is only about speed leaves as it was.
//
//   build/tests/bench/bench_speed [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "season_game.h"

#include "Database.h"
#include "fixture.h"
#include "full_world_play.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "match_frame.h"
#include "match_services.h"
#include "simulated_stats.h"
#include "utils.h"
#include "zipdir.h"

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using full_world::FNV;

std::string world_folder() {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    return override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
}

// The game's folders for the whole run, left at its end.
full_world::GAME_FOLDERS& game_folders() {
    static full_world::GAME_FOLDERS folders;
    return folders;
}

const fs::path& temp_folder() {
    full_world::GAME_FOLDERS& folders = game_folders();
    if (!folders.entered()) {
        folders.enter("qx_bench_speed", world_folder());
        setenv("QX3_HEADLESS", "1", 1);
        season_game::fix_machine_services();
    }
    return folders.temp();
}

// Internal errors and progress lines go to stderr in headless runs; they
// are kept out of the benchmark's table.
struct QUIET_STDERR {
    int saved = -1;
    QUIET_STDERR() {
        std::fflush(stderr);
        saved = dup(fileno(stderr));
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), fileno(stderr));
            std::fclose(null);
        }
    }
    ~QUIET_STDERR() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, fileno(stderr));
            close(saved);
        }
    }
};

// A figure of /proc/self/status in MB ("VmRSS", "VmHWM").
double status_mb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::strtod(line.c_str() + n + 1, nullptr) / 1024.0;
    return 0;
}

// Sets the peak resident size back to the present one.
void reset_peak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

// A new game as the pre-game setup makes it: England in the foreground,
// the other key nations in the background when others is set.
bool new_game_on_world(bool others, uint32_t seed) {
    season_game::bind_game_steps();
    const std::string error = season_game::prepare(world_folder().c_str(), seed, others);
    if (!error.empty()) return false;
    if (new_game() != 1) return false;
    stop_date = game_start_date.add_days(1000);
    return true;
}

void end_game() {
    destroy_game_data(0);
    reset_game_state();
}

void new_game_benchmark(benchmark::State& state, bool others) {
    temp_folder();
    QUIET_STDERR quiet;
    for (auto _ : state) {
        state.PauseTiming();
        end_game();
        state.ResumeTiming();
        if (!new_game_on_world(others, 46001)) state.SkipWithError("no new game on the world");
    }
    end_game();
}
void BM_NewGameEveryNation(benchmark::State& state) { new_game_benchmark(state, true); }
void BM_NewGameEnglandOnly(benchmark::State& state) { new_game_benchmark(state, false); }
BENCHMARK(BM_NewGameEveryNation)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_NewGameEnglandOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The running game of the save and load benchmarks: every key nation, a
// month of days played, then saved once.
const std::string& running_game_save() {
    static std::string path;
    if (!path.empty()) return path;
    if (!new_game_on_world(true, 46002)) return path;
    season_game::run_days(30);
    const std::string p = (temp_folder() / "running.sav").string();
    if (save_game_data(p.c_str(), ZIP_KIND_SAVED_GAME) == 1) path = p;
    return path;
}

void BM_SaveRunningGame(benchmark::State& state) {
    temp_folder();
    QUIET_STDERR quiet;
    if (running_game_save().empty()) {
        state.SkipWithError("no running game");
        return;
    }
    const std::string path = (temp_folder() / "again.sav").string();
    const double game_mb = status_mb("VmRSS");
    reset_peak();
    for (auto _ : state)
        if (save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME) != 1) state.SkipWithError("the save failed");
    state.counters["game_MB"] = game_mb;
    state.counters["peak_added_MB"] = status_mb("VmHWM") - game_mb;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveRunningGame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_LoadRunningGame(benchmark::State& state) {
    temp_folder();
    QUIET_STDERR quiet;
    const std::string path = running_game_save();
    if (path.empty()) {
        state.SkipWithError("no running game");
        return;
    }
    // The game in memory before the load replaces it.
    if (!database.staff) load_game_data(path.c_str());
    const double game_mb = status_mb("VmRSS");
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        end_game();
        reset_peak();
        state.ResumeTiming();
        if (load_game_data(path.c_str()) != 1) state.SkipWithError("the load failed");
        state.PauseTiming();
        peak = std::max(peak, status_mb("VmHWM"));
        state.ResumeTiming();
    }
    state.counters["game_MB"] = game_mb;
    state.counters["peak_added_MB"] = peak - game_mb;
}
BENCHMARK(BM_LoadRunningGame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The clubs of the running game with a full squad, for the match
// benchmarks: the saved running game is loaded afresh, so that the matches
// see the same world whichever benchmarks ran before.
std::vector<qx3_club*>& match_clubs() {
    static std::vector<qx3_club*> clubs;
    if (!clubs.empty()) return clubs;
    const std::string path = running_game_save();
    if (path.empty()) return clubs;
    end_game();
    if (load_game_data(path.c_str()) != 1) return clubs;
    clubs = full_world::clubs_with_full_squad();
    return clubs;
}

// One seeded match: two clubs drawn, a league fixture; the fingerprint
// takes the score and the statistics record.
void play_seeded(const std::vector<qx3_club*>& clubs, int seed, int quick, FNV& fingerprint, long& goals) {
    full_world::SEEDED_MATCH match;
    full_world::play_seeded_league_match(clubs, seed, quick, 0, match);
    const FIXTURE& fixture = match.fixture;
    fingerprint.add_int(match.code);
    fingerprint.add_int(fixture.home_goals);
    fingerprint.add_int(fixture.away_goals);
    fingerprint.add(match.record.bytes, sizeof match.record.bytes);
    goals += fixture.home_goals + fixture.away_goals;
}

void match_benchmark(benchmark::State& state, int quick, const char* what) {
    temp_folder();
    QUIET_STDERR quiet;
    std::vector<qx3_club*>& clubs = match_clubs();
    if (clubs.size() < 2) {
        state.SkipWithError("no clubs with a full squad");
        return;
    }
    match_services = match_services_defaults;
    match_step_play = match_step_play_defaults;
    FNV fingerprint;
    long goals = 0;
    int seed = 0;
    for (auto _ : state) play_seeded(clubs, ++seed, quick, fingerprint, goals);
    std::fprintf(stdout, "%s: %d matches, goals %ld, fingerprint %016" PRIx64 "\n", what, seed, goals, fingerprint.h);
    state.counters["goals_per_match"] = seed ? static_cast<double>(goals) / seed : 0;
}
void BM_FullEngineMatch(benchmark::State& state) { match_benchmark(state, 0, "full matches"); }
void BM_QuickResult(benchmark::State& state) { match_benchmark(state, 1, "quick results"); }
BENCHMARK(BM_FullEngineMatch)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_QuickResult)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The simulated friendlies of a season on their own: a new game with every
// key nation, then the daily update of the simulated statistics for 365
// days in turn. The fingerprint takes the generator's place and every
// player's ability and reputation afterwards.
void BM_SimulatedFriendliesOfASeason(benchmark::State& state) {
    temp_folder();
    QUIET_STDERR quiet;
    FNV fingerprint;
    for (auto _ : state) {
        state.PauseTiming();
        end_game();
        const bool made = new_game_on_world(true, 46003);
        if (!made || !simulated_stats) {
            state.SkipWithError("no new game with simulated statistics");
            break;
        }
        const DATE start = current_date;
        state.ResumeTiming();
        for (int day = 0; day < 365; ++day) {
            current_date = start.add_days(day);
            simulated_stats->daily_update();
        }
        state.PauseTiming();
        fingerprint.add_int(get_random_index());
        fingerprint.add_int(get_random_mix());
        for (int32_t i = 0; i < database.player_count; ++i) {
            const qx3_staff_player& p = database.players[i];
            fingerprint.add_int(p.current_ability);
            fingerprint.add_int(p.current_reputation);
            fingerprint.add_int(p.home_reputation);
            fingerprint.add_int(p.world_reputation);
        }
        state.ResumeTiming();
    }
    std::fprintf(stdout, "simulated friendlies: fingerprint %016" PRIx64 "\n", fingerprint.h);
    end_game();
}
BENCHMARK(BM_SimulatedFriendliesOfASeason)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    end_game();
    game_folders().leave();
    return 0;
}
