// A shown match in the match view at Very Fast against the engine alone:
// the same twenty seeded fixtures of the full world, first played step by
// step by the engine set up as a shown match, then played through the
// match day's live viewing in the match view on this PC's display (the
// screen loop drawing the view on SDL's dummy driver, a user who kicks off,
// re-starts and continues). Goal: the view within 20 % of the engine alone.
// Both times are given as wall time and as the process's processor time,
// the steadier figure on a loaded machine.
//
//   build/tests/bench/bench_match_view
#include "Database.h"
#include "db_records.h"
#include "fixture.h"
#include "game.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_frame.h"
#include "match_screen_services.h"
#include "match_screens.h"
#include "match_services.h"
#include "match_stats.h"
#include "match_view.h"
#include "scrman.h"
#include "tactics.h"
#include "utils.h"

#include "bench_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>

#ifndef QX_BENCH_MATCHES
#define QX_BENCH_MATCHES 20
#endif

namespace {

constexpr int kMatches = QX_BENCH_MATCHES;
constexpr int kMaxCalls = 200000;
double engine_ms = 0, view_ms = 0;
double engine_cpu_ms = 0, view_cpu_ms = 0;

// The processor time this process has used, in milliseconds.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void engine_alone(benchmark::State& state) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world) return;
    for (auto _ : state) {
        STDERR_CAPTURE capture;
        MATCH_STATS_RECORD record;
        const auto began = std::chrono::steady_clock::now();
        const double cpu_began = cpu_ms();
        for (int seed = 1; seed <= kMatches; ++seed) {
            FIXTURE fixture = seeded_fixture(*world, seed);
            auto engine = std::make_unique<QX3_MATCH_ENGINE>();
            engine->setup(&fixture, 0, nullptr, 1);
            if (MATCH_EVENT_HANDLER* h = engine->event_handler) {
                h->show_mode = 3;
                h->commentary_speed = 20;
            }
            for (int calls = 0; calls < kMaxCalls; ++calls) {
                const uint8_t code = engine->run(1);
                if (MATCH_EVENT_HANDLER* h = engine->event_handler)
                    while (h->get_next_event(nullptr)) {
                    }
                MATCH_STATS::build_match_record(engine.get(), &record, true);
                if (code == 2 || code == 8) break;
            }
        }
        engine_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count() /
                    kMatches;
        engine_cpu_ms = (cpu_ms() - cpu_began) / kMatches;
        state.counters["errors"] = capture.errors();
    }
    state.counters["ms_per_match"] = engine_ms;
    state.counters["cpu_ms_per_match"] = engine_cpu_ms;
}
BENCHMARK(engine_alone)->Unit(benchmark::kMillisecond)->Iterations(1);

// The user at the display: the control button at kick-off, re-start and
// full time, nothing in between.
bool clear_next = false;
void user() {
    SCREEN_MANAGER& sm = screen_manager();
    if (clear_next) {
        sm.pending_command = 0;
        clear_next = false;
        return;
    }
    SCREEN* s = sm.current_screen();
    if (!s || s->build != draw_match_view_screen) return;
    const SCREEN_PARAM st = s->parameters[match_page::CONTROL_STATE].value;
    if (st == MATCH_VIEW_KICK_OFF || st == MATCH_VIEW_RESTART || st == MATCH_VIEW_FINISHED) {
        sm.pending_command = 2;
        clear_next = true;
    }
}

void in_the_match_view(benchmark::State& state) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world) return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VL_DATA", QX_FULL_WORLD_DIR, 0);
    if (init_graphics(800, 600, 2, 0, "bench") != 1) {
        state.SkipWithError("no display");
        return;
    }
    HUMAN_MANAGER humans;
    human_manager = &humans;
    qx3_staff* watcher = get_human_manager_slot(0);
    humans.reset_manager(watcher);
    humans.set_commentary_speed(20, watcher);
    SCREEN_MANAGER& sm = screen_manager();
    sm.slots[0].views[0].manager = watcher;
    sm.idle_wait = nullptr;
    int finished = 0;
    for (auto _ : state) {
        std::unique_ptr<STDERR_CAPTURE> capture;
        if (!std::getenv("QX_BENCH_STDERR")) capture = std::make_unique<STDERR_CAPTURE>();
        const auto began = std::chrono::steady_clock::now();
        const double cpu_began = cpu_ms();
        for (int seed = 1; seed <= kMatches; ++seed) {
            FIXTURE fixture = seeded_fixture(*world, seed);
            MATCH_DAY md(&current_date, 1);
            match_day = &md;
            md.entries.emplace_back();
            MATCH_DAY_ENTRY& e = md.entries.back();
            e.copy = fixture;
            md.make_view_record(e);
            bool table[16] = {};
            md.note_match_viewer(e, watcher, 0, table);
            e.human_involved = e.handed_over = 1;
            if (MENUBAR_RECORD* rec = get_menubar_record(watcher)) rec->shown_match = &e;
            sm.slots[0].views[0].passive = sm.slots[0].views[0].continued = 0;
            sm.current_slot = 0;
            open_match_view_screen(watcher, &e);
            sm.per_event_callback = user;
            sm.monitor();
            sm.per_event_callback = nullptr;
            finished += e.last_result == 2 || e.last_result == 8;
            if (MENUBAR_RECORD* rec = get_menubar_record(watcher)) rec->shown_match = nullptr;
            match_day = nullptr;
        }
        view_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count() /
                  kMatches;
        view_cpu_ms = (cpu_ms() - cpu_began) / kMatches;
        state.counters["errors"] = capture ? capture->errors() : 0;
    }
    sm.slots[0].views[0].manager = nullptr;
    human_manager = nullptr;
    state.counters["ms_per_match"] = view_ms;
    state.counters["cpu_ms_per_match"] = view_cpu_ms;
    state.counters["finished"] = finished;
    if (engine_ms > 0 && engine_cpu_ms > 0) {
        state.counters["view_over_engine"] = view_ms / engine_ms;
        state.counters["cpu_view_over_engine"] = view_cpu_ms / engine_cpu_ms;
        std::printf("engine alone %.2f ms, in the match view %.2f ms a match: %.0f %% of the engine's time "
                    "(processor time %.2f and %.2f ms: %.0f %%)\n",
                    engine_ms, view_ms, 100.0 * view_ms / engine_ms, engine_cpu_ms, view_cpu_ms,
                    100.0 * view_cpu_ms / engine_cpu_ms);
    }
}
BENCHMARK(in_the_match_view)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
