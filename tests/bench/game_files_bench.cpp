// Times a new game on the full world (every key nation in play) and the save
// and load of it.
#include "Database.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_nation.h"
#include "well_known.h"
#include "zipdir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string temp_folder() {
    std::string temp = (std::filesystem::temp_directory_path() / "qxbench-game").string();
    std::filesystem::create_directories(temp);
    setenv("QX3_TEMP", temp.c_str(), 1);
    // The shipped formations and the weather lie beside the world's files.
    setenv("QX3_TACTICS", QX_FULL_WORLD_DIR, 0);
    setenv("QX3_DATA", QX_FULL_WORLD_DIR, 0);
    return temp;
}

bool make_game() {
    destroy_game_data(0);
    reset_game_state();
    if (!load_database_from_folder(QX_FULL_WORLD_DIR, 1)) return false;
    for (int i = 8; i < KEY_NATION_ENTRIES; ++i) {
        build_key_nation_table();
        if (key_nation_table[i].nation) key_nation_table[i].nation->league_selection = 2;
    }
    default_nation = &database.nations[well_known::ENGLAND];
    current_date = DATE::from_day_of_year(0, 2000);
    return new_game() == 1;
}

void quiet() {
    game_setup_services.show_progress = [](const char*, int, int) {};
    game_file_services.show_progress = [](const char*, int, int) {};
    game_file_services.free_disk_mb = [] { return 4096; };
    game_file_services.available_memory_mb = [] { return 4096; };
}

// The game each benchmark leaves is freed when it ends.
void end_game() {
    destroy_game_data(0);
    reset_game_state();
}

void BM_NewGameOnTheFullWorld(benchmark::State& state) {
    temp_folder();
    quiet();
    for (auto _ : state)
        if (!make_game()) state.SkipWithError("no new game on the full world");
    end_game();
}
BENCHMARK(BM_NewGameOnTheFullWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveTheFullWorldGame(benchmark::State& state) {
    std::string temp = temp_folder();
    quiet();
    if (!make_game()) {
        state.SkipWithError("no new game on the full world");
        return;
    }
    std::string path = temp + "/bench.sav";
    for (auto _ : state)
        if (!save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME)) state.SkipWithError("the save failed");
    end_game();
}
BENCHMARK(BM_SaveTheFullWorldGame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadTheFullWorldGame(benchmark::State& state) {
    std::string temp = temp_folder();
    quiet();
    std::string path = temp + "/bench.sav";
    if (!make_game() || !save_game_data(path.c_str(), ZIP_KIND_SAVED_GAME)) {
        state.SkipWithError("no saved game of the full world");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        destroy_game_data(0);
        reset_game_state();
        state.ResumeTiming();
        if (!load_game_data(path.c_str())) state.SkipWithError("the load failed");
    }
    end_game();
}
BENCHMARK(BM_LoadTheFullWorldGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
