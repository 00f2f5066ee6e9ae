// Each view of the club information screen drawn for every club of the
// English pyramid of the shipped world, as a manager's screen draws it
// (the goal is well under 20 ms a draw).
#include "bench_world.h"

#include "club_screen_views.h"
#include "club_screens.h"
#include "scrman.h"
#include "well_known.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<qx3_club*> english_clubs() {
    std::vector<qx3_club*> out;
    for (int32_t c = 0; c < database.club_count; ++c) {
        qx3_club* club = &database.clubs[c];
        if (club->division && club->nation && club->nation->id == well_known::ENGLAND) out.push_back(club);
    }
    return out;
}

void draw_view(benchmark::State& state) {
    LOADED_WORLD& w = loaded_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    static std::unique_ptr<SCREEN_MANAGER> sm;
    if (!sm) sm = std::make_unique<SCREEN_MANAGER>();
    const std::vector<qx3_club*> clubs = english_clubs();
    const int64_t view = state.range(0), page = state.range(1);
    size_t k = 0;
    for (auto _ : state) {
        qx3_club* club = clubs[k++ % clubs.size()];
        sm->clear_history();
        open_club_screen(club, 0, 0, 0, 0);
        sm->set_parameter(CS_VIEW, view);
        sm->set_parameter(CS_INFO_PAGE, page);
        sm->current_display()->reset(1);
        draw_club_screen();
        benchmark::DoNotOptimize(sm->current_display()->item_count);
    }
    state.counters["clubs"] = static_cast<double>(clubs.size());
}
BENCHMARK(draw_view)
    ->ArgNames({"view", "page"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({5, 1})
    ->Args({5, 16})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
