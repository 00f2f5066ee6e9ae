// The competition screen's Results, Fixtures and Schedule views of the top
// English division and the national cup, drawn on the full world's calendar
// some months into a game (the goal is well under 20 ms a draw).
#include "Database.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_screen_parts.h"
#include "comp_screens.h"
#include "fonts.h"
#include "game_state.h"
#include "graphics.h"
#include "scrman.h"
#include "season_game.h"
#include "well_known.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct WORLD {
    bool ready = false;
    std::unique_ptr<SCREEN_MANAGER> manager;
    WORLD() {
        namespace fs = std::filesystem;
        const fs::path temp = fs::temp_directory_path() / ("qx_comp_bench_" + std::to_string(::getpid()));
        fs::create_directories(temp);
        setenv("QX3_TEMP", temp.string().c_str(), 1);
        setenv("QX3_DATA", QX_FULL_WORLD_DIR, 1);
        if (!std::getenv("QX3_TACTICS")) setenv("QX3_TACTICS", QX_FULL_WORLD_DIR, 1);
        setenv("VL_DATA", QX_FULL_WORLD_DIR, 1);
        if (init_graphics(800, 600, 2, 0, "bench") != 1) return;
        season_game::fix_machine_services();
        season_game::bind_game_steps();
        if (!season_game::start(QX_FULL_WORLD_DIR, 777).empty()) return;
        season_game::run_days(120);
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        ready = true;
    }
};

WORLD& world() {
    static WORLD w;
    return w;
}

void draw_view(benchmark::State& state, int32_t record_index, int32_t view) {
    WORLD& w = world();
    qx3_club_comp* record = comp_records::comp_at(record_index);
    if (!w.ready || !record || !get_comp(record->id)) {
        state.SkipWithError("no game on the full world");
        return;
    }
    open_comp_screen(record, -2, -2, 0);
    w.manager->set_parameter(comp_screen::S_VIEW, view);
    for (auto _ : state) {
        // The view's lists are built afresh for every draw.
        leave_comp_screen();
        w.manager->current_display()->reset(1);
        draw_comp_screen();
        benchmark::DoNotOptimize(w.manager->current_display()->item_count);
    }
}

void BM_TopDivisionResults(benchmark::State& s) { draw_view(s, well_known::ENGLISH_PREMIER_DIVISION, 2); }
void BM_TopDivisionFixtures(benchmark::State& s) { draw_view(s, well_known::ENGLISH_PREMIER_DIVISION, 3); }
void BM_TopDivisionSchedule(benchmark::State& s) { draw_view(s, well_known::ENGLISH_PREMIER_DIVISION, 4); }
void BM_NationalCupResults(benchmark::State& s) { draw_view(s, well_known::ENGLISH_FA_CUP, 2); }
void BM_NationalCupFixtures(benchmark::State& s) { draw_view(s, well_known::ENGLISH_FA_CUP, 3); }
void BM_NationalCupSchedule(benchmark::State& s) { draw_view(s, well_known::ENGLISH_FA_CUP, 4); }

BENCHMARK(BM_TopDivisionResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopDivisionFixtures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopDivisionSchedule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NationalCupResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NationalCupFixtures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NationalCupSchedule)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
