// The shaping of a new game on the full world: the staff and club
// reductions, the B teams, the name ranges, the history pruning, the club
// order and the player initialisation (and fictional players), each run on
// a freshly loaded database (the load itself is not timed).
//
//   build/tests/bench/bench_shaping [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "Database.h"
#include "Database_clubs.h"
#include "Database_fictional.h"
#include "Database_name_draws.h"
#include "Database_order.h"
#include "Database_players.h"
#include "Database_reduce.h"
#include "game_state.h"
#include "utils.h"
#include "well_known.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string world_folder() {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    return override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
}

bool load_world() {
    static std::string temp;
    if (temp.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxshape-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        temp = pattern;
        setenv("QX3_TEMP", temp.c_str(), 1);
    }
    if (load_database_from_folder(world_folder().c_str(), 1) != 1) return false;
    for (int32_t n : {well_known::ENGLAND, well_known::SCOTLAND, well_known::SPAIN, well_known::GERMANY,
                      well_known::ITALY, well_known::FRANCE})
        if (n >= 0) database.nations[n].league_selection = 1;
    return true;
}

void shape(int size, bool fictional) {
    DATABASE& d = database;
    reduce_staff_for_database_size(size);
    reduce_clubs_for_database_size(size == DATABASE_SIZE_MAXIMUM ? 0 : 1);
    link_b_teams();
    merge_b_team_staff();
    build_name_ranges();
    prune_comp_history();
    sort_club_order(1);
    staff_runtime_table.assign(static_cast<size_t>(d.staff_count), STAFF_STATE{});
    for (int32_t i = 0; i < d.club_count; ++i)
        for (qx3_staff* s : d.clubs[i].squad)
            if (s && !s->club_contracted) s->club_contracted = d.clubs + i;
    initialise_players(current_date);
    if (fictional) create_fictional_players();
}

void BM_ShapeFullWorld(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bool fictional = state.range(1) != 0;
    current_date = DATE::from_day_month_year(3, 6, 2000);
    game_start_date = DATE::from_day_month_year(1, 7, 2000).subtract_weeks(4);
    for (auto _ : state) {
        state.PauseTiming();
        if (!load_world()) {
            state.SkipWithError("the full world does not load");
            break;
        }
        seed_random(1);
        state.ResumeTiming();
        shape(size, fictional);
        benchmark::DoNotOptimize(database.staff);
    }
    state.counters["staff"] = database.staff_count;
    state.counters["clubs"] = database.club_count;
    staff_runtime_table.clear();
    free_name_ranges();
    free_database_tables();
}

}  // namespace

BENCHMARK(BM_ShapeFullWorld)
    ->ArgNames({"size", "fictional"})
    ->Args({DATABASE_SIZE_NORMAL, 0})
    ->Args({DATABASE_SIZE_MINIMUM, 0})
    ->Args({DATABASE_SIZE_MAXIMUM, 0})
    ->Args({DATABASE_SIZE_MAXIMUM, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
