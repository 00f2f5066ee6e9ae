// One season of the game's daily cycle over the full world: a new game made
// as the pre-game setup makes it (England in the foreground, every other key
// nation in the background) and run up to its start date, then 365 days of
// the game loop's passes, three slots a day. Only the season is timed.
//
//   build/tests/bench/bench_season
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "season_game.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void daily_cycle_season(benchmark::State& state) {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    const std::string world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
    const fs::path temp = fs::temp_directory_path() / ("qx_bench_season_" + std::to_string(::getpid()));
    fs::create_directories(temp);
    setenv("QX3_TEMP", temp.string().c_str(), 1);
    setenv("QX3_DATA", world.c_str(), 1);
    setenv("QX3_TACTICS", world.c_str(), 0);
    season_game::fix_machine_services();
    for (auto _ : state) {
        state.PauseTiming();
        season_game::bind_game_steps();
        const std::string error = season_game::start(world.c_str(), 1);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        season_game::run_days(365);
        state.PauseTiming();
        destroy_game_data(0);
        state.ResumeTiming();
    }
    fs::remove_all(temp);
}
BENCHMARK(daily_cycle_season)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
