// Times the fixture manager scheduling a generated league season: every
// division of England (and, on the full world, of every nation with leagues)
// played as a double round robin through schedule_fixture.
#include "Database.h"
#include "comp_records.h"
#include "fix_man.h"
#include "game_state.h"
#include "key_nation.h"
#include "league_season.h"
#include "well_known.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool load_world(const char* folder) {
    static std::string loaded;
    if (loaded == folder) return true;
    free_database_tables();
    if (!load_database_from_folder(folder, 1)) return false;
    loaded = folder;
    for (int32_t i = 0; i < database.nation_count; ++i)
        if (!league_season::divisions_of(&database.nations[i]).empty()) database.nations[i].league_selection = 2;
    build_key_nation_table();
    assign_key_nation_indexes();
    return true;
}

void schedule_season(benchmark::State& state, const char* folder, bool all_nations) {
    if (!load_world(folder)) {
        state.SkipWithError("the world database is missing");
        return;
    }
    std::string temp = (std::filesystem::temp_directory_path() / "qxbench-fixtures").string();
    std::filesystem::create_directories(temp);
    setenv("QX3_TEMP", temp.c_str(), 1);
    std::vector<qx3_club_comp*> divisions;
    if (all_nations) {
        for (int32_t i = 0; i < database.nation_count; ++i)
            for (qx3_club_comp* d : league_season::divisions_of(&database.nations[i])) divisions.push_back(d);
    } else {
        divisions = league_season::divisions_of(comp_records::nation_at(well_known::ENGLAND));
    }
    DATE first = DATE::from_day_month_year(12, 7, 2000);
    int planned = 0, placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(temp);
        std::filesystem::create_directories(temp);
        current_date = DATE::from_day_month_year(1, 6, 2000);
        FIX_MAN* manager = new FIX_MAN(2000, nullptr, 1);
        state.ResumeTiming();
        placed = league_season::schedule_season(*manager, divisions, first, &planned);
        state.PauseTiming();
        delete manager;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(temp);
    state.counters["fixtures"] = planned;
    state.counters["placed"] = placed;
}

void BM_ScheduleEnglishSeasonMiniWorld(benchmark::State& state) { schedule_season(state, QX_MINI_WORLD_DIR, false); }
void BM_ScheduleAllSeasonsFullWorld(benchmark::State& state) { schedule_season(state, QX_FULL_WORLD_DIR, true); }

}  // namespace

BENCHMARK(BM_ScheduleEnglishSeasonMiniWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleAllSeasonsFullWorld)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
