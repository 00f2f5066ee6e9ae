// Five hundred full matches played step by step between clubs of the full
// world, seeds 1 to 500. Every match must end with run() giving 2 (over),
// or 8 after a shoot-out, and with no internal error; the failures are
// counted and printed, with the aggregates per match (goals, shots, cards,
// injuries, home wins, draws, away wins, the share of 0-0 results) and the
// time per match.
//
//   build/tests/bench/bench_matches
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "Database.h"
#include "db_records.h"
#include "fixture.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_services.h"
#include "match_stats.h"
#include "tactics.h"
#include "utils.h"

#include "bench_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMatches = 500;
// Calls of run() with one play step each; a full match with extra time and
// a shoot-out needs a few thousand, so reaching this means it never ended.
constexpr int kMaxCalls = 200000;


struct TOTALS {
    long goals = 0, shots = 0, cards = 0, injuries = 0;
    long home_wins = 0, draws = 0, away_wins = 0, nil_nil = 0;
    long not_over = 0, quick = 0, errors = 0;
    double seconds = 0;
};

// The record's figures of one side: shots, yellow and red cards.
void add_side(const MATCH_STATS_RECORD& r, int side, TOTALS& t) {
    namespace L = match_stats_layout;
    const size_t at = MATCH_STATS_RECORD::side_at(side);
    t.shots += r.u8(at + L::side::shots);
    t.cards += r.u8(at + L::side::yellow_cards) + r.u8(at + L::side::red_cards);
}

// The injuries among the record's key events (side, player, kind, minute;
// side 255 ends the list).
int count_injuries(const MATCH_STATS_RECORD& r) {
    namespace L = match_stats_layout;
    int n = 0;
    for (int i = 0; i < MATCH_STATS_KEY_EVENTS; ++i) {
        const size_t at = L::key_events + static_cast<size_t>(i) * L::key_event_size;
        if (r.u8(at) == KEY_EVENT_END) break;
        n += r.u8(at + 2) == KEY_EVENT_INJURED;
    }
    return n;
}

void five_hundred_full_matches(benchmark::State& state) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world) return;
    LOADED_WORLD& w = *world;
    TOTALS t;
    for (auto _ : state) {
        t = TOTALS{};
        STDERR_CAPTURE capture;
        MATCH_STATS_RECORD record;
        for (int seed = 1; seed <= kMatches; ++seed) {
            FIXTURE fixture = seeded_fixture(w, seed);
            const auto began = std::chrono::steady_clock::now();
            auto engine = std::make_unique<QX3_MATCH_ENGINE>();
            engine->setup(&fixture, 0, nullptr, 0);
            if (engine->quick_result) ++t.quick;
            uint8_t code = 0;
            for (int calls = 0; calls < kMaxCalls; ++calls) {
                code = engine->run(1);
                if (code == 2 || code == 8) break;
            }
            if (code != 2 && code != 8) ++t.not_over;
            record.clear();
            MATCH_STATS::build_match_record(engine.get(), &record, false);
            engine.reset();
            t.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            const int h = fixture.home_goals, v = fixture.away_goals;
            t.goals += h + v;
            if (h > v) ++t.home_wins;
            else if (h == v) ++t.draws;
            else ++t.away_wins;
            if (h == 0 && v == 0) ++t.nil_nil;
            add_side(record, 0, t);
            add_side(record, 1, t);
            t.injuries += count_injuries(record);
        }
        t.errors = capture.errors();
    }
    const double n = kMatches;
    std::printf(
        "per match: goals %.3f, shots %.3f, cards %.3f, injuries %.3f, home wins %.3f, draws %.3f, away wins %.3f, "
        "0-0 share %.3f, %.2f ms\n",
        t.goals / n, t.shots / n, t.cards / n, t.injuries / n, t.home_wins / n, t.draws / n, t.away_wins / n,
        t.nil_nil / n, t.seconds * 1000.0 / n);
    std::printf("failures: matches not over %ld, internal errors %ld (played as quick results %ld)\n", t.not_over,
                t.errors, t.quick);
    state.counters["goals_per_match"] = t.goals / n;
    state.counters["shots_per_match"] = t.shots / n;
    state.counters["cards_per_match"] = t.cards / n;
    state.counters["injuries_per_match"] = t.injuries / n;
    state.counters["nil_nil_share"] = t.nil_nil / n;
    state.counters["ms_per_match"] = t.seconds * 1000.0 / n;
    state.counters["failures"] = static_cast<double>(t.not_over + t.errors);
}
BENCHMARK(five_hundred_full_matches)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
