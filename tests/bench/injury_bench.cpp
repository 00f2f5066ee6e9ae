// An ordinary weekday's injury work on the full world: the countdowns, the
// day's random injuries, the return notices and the outbreaks (goal: under
// 10 ms).
#include "bench_world.h"

#include "game_state.h"
#include "injury_manager.h"

namespace {

void BM_InjuryDay(benchmark::State& state) {
    LOADED_WORLD* w = world_for_matches(state);
    if (!w) return;
    staff_runtime_table.assign(static_cast<size_t>(database.staff_count), STAFF_STATE{});
    game_start_date = current_date.subtract_days(1);
    INJURY_MANAGER injuries(nullptr);
    injury_manager = &injuries;
    const DATE first = current_date;
    int days = 0;
    for (auto _ : state) {
        // Weekdays only: the weekend has no random injuries.
        do current_date = current_date.add_days(1);
        while (current_date.get_day_of_week() >= 5);
        injuries.daily_update();
        if (++days == 200) {
            current_date = first;
            days = 0;
        }
    }
    int32_t injured = 0;
    for (const PLAYER_FITNESS& e : injuries.fitness) injured += e.current_injury >= 0;
    state.counters["injured"] = static_cast<double>(injured);
    injury_manager = nullptr;
    current_date = first;
}
BENCHMARK(BM_InjuryDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
