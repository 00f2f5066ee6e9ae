// An ordinary day's retirement and regeneration work on the full world:
// the planned retirements announced and carried out and the queue
// regenerated, day after day from a planning scan (goal: under 10 ms).
//
//   build/tests/bench/bench_retire
#include "Database.h"
#include "game_state.h"
#include "player_regen.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

PLAYER_REGEN* world_regen(benchmark::State& state) {
    static std::unique_ptr<PLAYER_REGEN> regen;
    if (regen) return regen.get();
    if (load_database_from_folder(QX_FULL_WORLD_DIR, 1) != 1) {
        state.SkipWithError("the full world does not load");
        return nullptr;
    }
    seed_random(11);
    current_date = DATE::from_day_of_year(200, 2000);
    for (int32_t i = 0; i < database.staff_count; ++i)
        if (database.staff[i].year_of_birth > 1000)
            database.staff[i].year_of_birth = static_cast<int16_t>(current_date.year - database.staff[i].year_of_birth);
    staff_runtime_table.assign(static_cast<size_t>(database.staff_count), STAFF_STATE{});
    club_runtime_table.assign(static_cast<size_t>(database.club_count), CLUB_STATE{});
    regen = std::make_unique<PLAYER_REGEN>(nullptr);
    regen->plan_retirements();
    return regen.get();
}

void BM_RetirementDay(benchmark::State& state) {
    PLAYER_REGEN* regen = world_regen(state);
    if (!regen) return;
    int64_t retired = 0;
    for (auto _ : state) {
        current_date = current_date.add_days(1);
        const size_t before = regen->planned.size();
        regen->carry_out_retirements();
        regen->regenerate_players();
        retired += static_cast<int64_t>(before - regen->planned.size());
    }
    state.counters["planned_left"] = static_cast<double>(regen->planned.size());
    state.counters["retired_per_day"] = benchmark::Counter(static_cast<double>(retired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RetirementDay)->Unit(benchmark::kMillisecond)->Iterations(365);

// The periodic planning scan over every staff record (four times a year).
void BM_PlanningScan(benchmark::State& state) {
    PLAYER_REGEN* regen = world_regen(state);
    if (!regen) return;
    for (auto _ : state) regen->plan_retirements();
}
BENCHMARK(BM_PlanningScan)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
