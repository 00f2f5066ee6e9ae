// A thousand quick results between squads of the full world, seeds 1 to
// 1,000: every match must end with run() == 2 and no internal error; the
// aggregates per match are printed (goals, home wins, draws, away wins).
//
//   build/tests/bench/bench_quick_results [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "Database.h"
#include "db_records.h"
#include "fixture.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_services.h"
#include "tactics.h"
#include "utils.h"

#include "bench_world.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {


void thousand_quick_results(benchmark::State& state) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world) return;
    LOADED_WORLD& w = *world;
    long goals = 0, home_wins = 0, draws = 0, away_wins = 0, not_over = 0, errors = 0;
    for (auto _ : state) {
        goals = home_wins = draws = away_wins = not_over = 0;
        STDERR_CAPTURE capture;
        for (int seed = 1; seed <= 1000; ++seed) {
            FIXTURE fixture = seeded_fixture(w, seed);
            auto engine = std::make_unique<QX3_MATCH_ENGINE>();
            engine->setup(&fixture, 1, nullptr, 0);
            if (engine->run(-1) != 2) ++not_over;
            const int h = fixture.home_goals, v = fixture.away_goals;
            goals += h + v;
            if (h > v) ++home_wins;
            else if (h == v) ++draws;
            else ++away_wins;
        }
        errors = capture.errors();
    }
    std::printf("per match: goals %.3f, home wins %.3f, draws %.3f, away wins %.3f (matches not over %ld, internal errors %ld)\n",
                goals / 1000.0, home_wins / 1000.0, draws / 1000.0, away_wins / 1000.0, not_over, errors);
    state.counters["goals_per_match"] = goals / 1000.0;
    state.counters["home_wins"] = home_wins / 1000.0;
    state.counters["draws"] = draws / 1000.0;
    state.counters["away_wins"] = away_wins / 1000.0;
    if (not_over || errors) state.SkipWithError("a match did not end cleanly");
}
BENCHMARK(thousand_quick_results)->Unit(benchmark::kMillisecond)->Iterations(1);

// Step-by-step matches between squads of the full world: twenty matches,
// seeds 1 to 20, each run until it is over (half time and the end return 4
// first).
void twenty_step_matches(benchmark::State& state) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world) return;
    LOADED_WORLD& w = *world;
    long not_over = 0, errors = 0;
    for (auto _ : state) {
        not_over = 0;
        STDERR_CAPTURE capture;
        for (int seed = 1; seed <= 20; ++seed) {
            FIXTURE fixture = seeded_fixture(w, seed);
            // Every other match goes to extra time and penalties when level.
            fixture.comp_value_2 = static_cast<int16_t>(seed % 2 ? 0x03 : 0);
            auto engine = std::make_unique<QX3_MATCH_ENGINE>();
            engine->setup(&fixture, 0, nullptr, 0);
            uint8_t r = 1;
            for (int calls = 0; calls < 10 && r != 2 && r != 8; ++calls) r = engine->run(-1);
            if (r != 2) ++not_over;
        }
        errors = capture.errors();
    }
    std::printf("step matches not over %ld, internal errors %ld\n", not_over, errors);
    if (not_over || errors) state.SkipWithError("a step match did not end cleanly");
}
BENCHMARK(twenty_step_matches)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
