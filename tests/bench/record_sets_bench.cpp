// The record sets a club history screen reads, for a club with a hundred
// closed seasons on the full world (goal: under 5 ms).
//
//   build/tests/bench/bench_record_sets
#include "Database.h"
#include "club_records.h"
#include "game_state.h"
#include "key_nation.h"
#include "utils.h"
#include "well_known.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_RecordSetsOfAHundredSeasons(benchmark::State& state) {
    if (load_database_from_folder(QX_FULL_WORLD_DIR, 1) != 1) {
        state.SkipWithError("the full world does not load");
        return;
    }
    current_date = DATE::from_day_of_year(200, 2000);
    club_runtime_table.assign(static_cast<size_t>(database.club_count), CLUB_STATE{});
    CLUB_RECORDS records(nullptr);
    // England in play, as a new game with its leagues makes it.
    database.nations[well_known::ENGLAND].league_selection |= 2;
    build_key_nation_table();
    const KEY_NATION* england = nullptr;
    for (const KEY_NATION& e : key_nation_table)
        if (e.nation == &database.nations[well_known::ENGLAND]) england = &e;
    if (!england) {
        state.SkipWithError("England is not a key nation");
        return;
    }
    const KEY_NATION& entry = *england;
    qx3_club* club = nullptr;
    for (int32_t i = 0; i < database.club_count && !club; ++i)
        if (get_club_key_nation_index(&database.clubs[i]) == static_cast<int32_t>(&entry - key_nation_table))
            club = &database.clubs[i];
    if (!club) {
        state.SkipWithError("no English club");
        return;
    }
    for (int season = 0; season < 100; ++season) {
        records.get_season_set(club, 1)->spending = {season + 1, 0};
        records.close_season(&entry);
    }
    records.get_season_set(club, 1);
    int32_t count = 0;
    for (auto _ : state) {
        std::unique_ptr<SEASON_RECORD_SET[]> sets(records.get_record_sets(club, &count));
        benchmark::DoNotOptimize(sets.get());
    }
    state.counters["sets"] = static_cast<double>(count);
    if (count < 102) state.SkipWithError("the hundred seasons were not kept");
}
BENCHMARK(BM_RecordSetsOfAHundredSeasons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
