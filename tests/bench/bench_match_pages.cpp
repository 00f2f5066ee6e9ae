// The match pages on the headless display over the full world: one Latest
// Scores fill for the largest group a slot of the world can hold (a round
// of the biggest division, every fixture with a played match's record), and
// every page's update at each step of one shown match (goal: a fill under
// 5 ms, an update under 1 ms a step).
//
//   build/tests/bench/bench_match_pages
#include "Database.h"
#include "fixture.h"
#include "game_state.h"
#include "graphics.h"
#include "match_day.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_screens.h"
#include "match_stats.h"
#include "scrman.h"

#include "bench_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

constexpr int kMaxCalls = 200000;

bool open_display(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VL_DATA", QX_FULL_WORLD_DIR, 0);
    static int ok = init_graphics(800, 600, 2, 0, "bench");
    if (ok != 1) state.SkipWithError("no display");
    return ok == 1;
}

// A played match's record, from one seeded match played in full.
MATCH_STATS_RECORD played_record(const LOADED_WORLD& w) {
    FIXTURE fixture = seeded_fixture(w, 3);
    auto engine = std::make_unique<QX3_MATCH_ENGINE>();
    engine->setup(&fixture, 0, nullptr, 0);
    for (int calls = 0; calls < kMaxCalls; ++calls) {
        const uint8_t code = engine->run(-1);
        if (code == 2 || code == 8) break;
    }
    MATCH_STATS_RECORD r;
    MATCH_STATS::build_match_record(engine.get(), &r, false);
    return r;
}

void latest_scores_fill(benchmark::State& state) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world || !open_display(state)) return;
    // The biggest division among the clubs with a full squad.
    std::map<qx3_club_comp*, std::vector<qx3_club*>> divisions;
    for (qx3_club* c : world->clubs)
        if (c->division) divisions[c->division].push_back(c);
    std::vector<qx3_club*>* biggest = nullptr;
    for (auto& [d, clubs] : divisions)
        if (!biggest || clubs.size() > biggest->size()) biggest = &clubs;
    if (!biggest) {
        state.SkipWithError("no division");
        return;
    }
    const MATCH_STATS_RECORD record = played_record(*world);
    MATCH_DAY md(&current_date, 1);
    match_day = &md;
    for (size_t i = 0; i + 1 < biggest->size(); i += 2) {
        md.entries.emplace_back();
        MATCH_DAY_ENTRY& e = md.entries.back();
        e.copy = seeded_fixture(*world, 1);
        e.copy.home = (*biggest)[i];
        e.copy.away = (*biggest)[i + 1];
        e.copy.comp = e.copy.home->division;
        e.copy.comp_id = e.copy.comp->id;
        e.stats = std::make_unique<MATCH_STATS_RECORD>(record);
        e.last_result = 2;
        e.comp_group = 0;
    }
    MATCH_DAY_COMP_GROUP g;
    g.comp_id = md.entries[0].copy.comp_id;
    g.first_entry = 0;
    g.last_entry = static_cast<int32_t>(md.entries.size()) - 1;
    md.comp_groups.push_back(g);
    md.featured_entry = &md.entries[0];
    SCREEN_MANAGER& sm = screen_manager();
    sm.current_slot = 0;
    sm.go_to_screen([] {}, [](int32_t) { return 0; }, 0);
    sm.set_parameter(match_page::GROUP, SCREEN_MANAGER::to_param(&md.comp_groups[0]));
    sm.set_parameter(match_page::SCORES_PAGE, 1);
    sm.current_display()->reset(1);
    int32_t top = 80, bottom = 535;
    draw_latest_scores_page(&top, &bottom);
    for (auto _ : state) fill_latest_scores_page();
    state.counters["fixtures"] = static_cast<double>(md.entries.size());
    state.counters["pages"] = static_cast<double>(sm.get_parameter(match_page::SCORES_PAGES));
    sm.clear_history();
    match_day = nullptr;
}
BENCHMARK(latest_scores_fill)->Unit(benchmark::kMillisecond);

// Every page drawn once and updated at each step of a shown match.
void page_updates(benchmark::State& state) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world || !open_display(state)) return;
    SCREEN_MANAGER& sm = screen_manager();
    const int pages[] = {1, 2, 3, 6, 7};
    for (auto _ : state) {
        state.PauseTiming();
        MATCH_DAY_ENTRY e;
        e.copy = seeded_fixture(*world, 5);
        e.engine = std::make_unique<QX3_MATCH_ENGINE>();
        e.engine->setup(&e.copy, 0, nullptr, 1);
        e.stats = std::make_unique<MATCH_STATS_RECORD>();
        sm.current_slot = 0;
        sm.go_to_screen([] {}, [](int32_t) { return 0; }, 0);
        sm.set_parameter(match_page::FIXTURE_ENTRY, SCREEN_MANAGER::to_param(&e));
        sm.set_parameter(match_page::CONTROL_STATE, MATCH_VIEW_PLAYING);
        sm.set_parameter(match_page::ZONES_VIEW, 3);
        sm.set_parameter(match_page::TEAM_STATS_SET, 1);
        int steps = 0;
        double seconds = 0;
        for (int calls = 0; calls < kMaxCalls; ++calls) {
            const uint8_t code = e.engine->run(1);
            MATCH_STATS::build_match_record(e.engine.get(), e.stats.get(), true);
            if (MATCH_EVENT_HANDLER* h = e.engine->event_handler)
                while (h->get_next_event(nullptr)) {
                }
            if (calls % 50 == 0) {
                const int page = pages[(calls / 50) % 5];
                free_refresh_copy();
                sm.current_display()->reset(1);
                int32_t top = 125, bottom = 500;
                if (page == 1) draw_match_overview_page(&top, &bottom);
                else if (page == 2) draw_match_stats_page(&top, &bottom);
                else if (page == 3) draw_action_zones_page(&top, &bottom);
                else if (page == 6) draw_team_stats_page(0, &top, &bottom);
                else draw_player_ratings_page(&top, &bottom);
            }
            const auto began = std::chrono::steady_clock::now();
            update_match_overview_page();
            update_match_stats_page();
            update_action_zones_page();
            update_team_stats_page();
            update_player_ratings_page();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            ++steps;
            if (code == 2 || code == 8) break;
        }
        free_refresh_copy();
        sm.clear_history();
        state.counters["steps"] = steps;
        state.counters["ms_per_step"] = steps ? 1000.0 * seconds / steps : 0;
        state.ResumeTiming();
    }
}
BENCHMARK(page_updates)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
