// A season of the English pyramid on the game's daily cycle over the full
// world, England alone in play: a new game made and run up to its start
// date, then the game loop's passes day after day until every English
// league fixture is played (a year at most), each league match played step
// by step by the engine. Only the season is timed. At its end the tables
// are checked against the stored match records and the aggregates per
// match are printed (goals, shots, cards, injuries).
//
//   build/tests/bench/bench_pyramid_season
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "pyramid_season.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void pyramid_season_on_the_game_loop(benchmark::State& state) {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    const std::string world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
    const fs::path temp = fs::temp_directory_path() / ("qx_bench_pyramid_" + std::to_string(::getpid()));
    fs::create_directories(temp);
    setenv("QX3_TEMP", temp.string().c_str(), 1);
    setenv("QX3_DATA", world.c_str(), 1);
    setenv("QX3_TACTICS", world.c_str(), 0);
    setenv("QX3_HEADLESS", "1", 1);
    season_game::fix_machine_services();
    pyramid_season::TABLE_CHECK check;
    int32_t days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        season_game::bind_game_steps();
        const std::string error = pyramid_season::start(world.c_str(), 1);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        // The season's fixtures lie within the year after the start; the
        // run stops on the day the last of them is played, before the
        // change-over starts new tables.
        const DATE from = game_start_date;
        const DATE to = from.add_days(400);
        state.ResumeTiming();
        for (days = 0; days < 365; ++days) {
            season_game::run_days(1);
            if (days > 200 && pyramid_season::leagues_finished(from, to)) break;
        }
        state.PauseTiming();
        check = pyramid_season::check_tables(from, to);
        destroy_game_data(0);
        state.ResumeTiming();
    }
    fs::remove_all(temp);
    const double n = check.played > 0 ? check.played : 1;
    std::printf("%d days, %d leagues, %d rows, %d league matches (%d in full); per match: goals %.3f, shots %.3f, "
                "cards %.3f, injuries %.3f\n",
                days, check.leagues, check.rows, check.played, check.in_full, check.goals / n, check.shots / n,
                check.cards / n, check.injuries / n);
    std::printf("tables: %zu rows differ from the stored matches, %d records missing, %d scores differ\n",
                check.wrong_rows.size(), check.missing, check.score_differs);
    for (size_t i = 0; i < check.wrong_rows.size() && i < 10; ++i) std::printf("  %s\n", check.wrong_rows[i].c_str());
    state.counters["league_matches"] = check.played;
    state.counters["goals_per_match"] = check.goals / n;
    state.counters["shots_per_match"] = check.shots / n;
    state.counters["cards_per_match"] = check.cards / n;
    state.counters["injuries_per_match"] = check.injuries / n;
    state.counters["rows_wrong"] = static_cast<double>(check.wrong_rows.size());
}
BENCHMARK(pyramid_season_on_the_game_loop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
