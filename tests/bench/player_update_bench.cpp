// A season of the daily player update over the full world: 365 passes over
// every staff record, with the development on review days and the
// re-ranking of abilities.
//
//   build/tests/bench/bench_player_update
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "Database.h"
#include "game_state.h"
#include "player_development.h"
#include "player_update.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

bool load_world(std::string& error) {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    const std::string world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
    if (load_database_from_folder(world.c_str(), 1) != 1) {
        error = "the world in " + world + " does not load: " + database_last_error;
        return false;
    }
    current_date = DATE::from_day_of_year(200, 2000);
    game_start_date = current_date;
    for (int32_t i = 0; i < database.staff_count; ++i)
        if (database.staff[i].year_of_birth > 1000)
            database.staff[i].year_of_birth = static_cast<int16_t>(current_date.year - database.staff[i].year_of_birth);
    staff_runtime_table.assign(database.staff_count, STAFF_STATE{});
    club_runtime_table.assign(database.club_count, CLUB_STATE{});
    return true;
}

void player_update_season(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        if (!load_world(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        free_ability_distribution();
        seed_random(1);
        state.ResumeTiming();
        for (int day = 0; day < 365; ++day) {
            update_all_players_daily();
            current_date = current_date.add_days(1);
        }
        state.PauseTiming();
        free_ability_distribution();
        free_database_tables();
        state.ResumeTiming();
    }
}
BENCHMARK(player_update_season)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
