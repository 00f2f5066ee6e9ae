// The player statistics of a new game over the full world: the languages
// from the nations and the careers imported from the database's staff
// histories, as the new game makes them.
//
//   build/tests/bench/bench_player_stats
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "season_game.h"

#include "player_stats.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void new_game_player_stats(benchmark::State& state) {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    const std::string world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
    const fs::path temp = fs::temp_directory_path() / ("qx_bench_stats_" + std::to_string(::getpid()));
    fs::create_directories(temp);
    setenv("QX3_TEMP", temp.string().c_str(), 1);
    setenv("QX3_DATA", world.c_str(), 1);
    season_game::fix_machine_services();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string error = season_game::prepare(world.c_str(), 1, true);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        game_start_date = DATE::from_day_month_year(15, 6, 2000);
        state.ResumeTiming();
        PLAYER_STATS* stats = new PLAYER_STATS(nullptr);
        state.PauseTiming();
        state.counters["languages"] = static_cast<double>(stats->languages().size());
        delete stats;
        destroy_game_data(0);
        state.ResumeTiming();
    }
    fs::remove_all(temp);
}
BENCHMARK(new_game_player_stats)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
