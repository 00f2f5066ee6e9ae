// Seeded league matches between clubs of one top division (England, Italy,
// Spain, Germany, France) on the shipped world, prepared as a new game
// prepares it. Each seed draws one of the five divisions and two of its
// clubs; the same fixtures are played by the full engine step by step and
// as quick results. Printed per match: goals, home wins, draws and away wins
// in percent, the share of 0-0, yellow and red cards, fouls, shots, shots on
// target and corners; then the goals per shot on target, the sides that
// scored more goals than they had shots on target, a few more counts, and
// for the quick result the seven team strengths at the end of the match.
//
//   build/tests/bench/bench_top_divisions [--benchmark_filter=...]
//
// Every match gets its referee as the match day appoints one, from the
// officials manager (a fresh day each time, so nobody is taken already).
// QX_BENCH_MATCHES sets the number of matches (default 1000, full engine and
// quick each); the world folder is the build's install/data, or
// $QX_BENCH_WORLD.
#include "Database.h"
#include "db_records.h"
#include "fixture.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_neighbours.h"
#include "match_services.h"
#include "utils.h"
#include "well_known.h"

#include "bench_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Calls of run() with one play step each before a match counts as not over.
constexpr int kMaxCalls = 200000;

struct TOP_DIVISIONS {
    std::vector<qx3_club_comp*> records;
    std::vector<std::vector<qx3_club*>> clubs;  // the clubs with a full squad, per division
};

// Each nation's top division: the division of its clubs with the highest
// reputation; its clubs with a full squad.
const TOP_DIVISIONS& top_divisions(const LOADED_WORLD& w) {
    static TOP_DIVISIONS d;
    static bool made = false;
    if (made) return d;
    made = true;
    for (int32_t nation : {well_known::ENGLAND, well_known::ITALY, well_known::SPAIN, well_known::GERMANY,
                           well_known::FRANCE}) {
        if (nation < 0) continue;
        qx3_club_comp* top = nullptr;
        for (int32_t c = 0; c < database.club_count; ++c) {
            const qx3_club& club = database.clubs[c];
            if (club.nation != database.nations + nation || !club.division) continue;
            if (!top || club.division->reputation > top->reputation) top = club.division;
        }
        if (!top) continue;
        std::vector<qx3_club*> members;
        for (qx3_club* club : w.clubs)
            if (club->division == top) members.push_back(club);
        if (members.size() < 2) continue;
        d.records.push_back(top);
        d.clubs.push_back(members);
    }
    return d;
}

int match_count() {
    const char* v = std::getenv("QX_BENCH_MATCHES");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 1000;
}

// The league fixture of a seed: a top division, then two of its clubs, the
// home side first, and its referee.
FIXTURE division_fixture(const TOP_DIVISIONS& d, int seed) {
    seed_random(static_cast<uint32_t>(seed));
    const size_t k = static_cast<size_t>(get_random(static_cast<int>(d.records.size())));
    const auto& clubs = d.clubs[k];
    const int n = static_cast<int>(clubs.size());
    const int a = get_random(n);
    int b = get_random(n - 1);
    if (b >= a) ++b;
    FIXTURE fixture;
    fixture.home = clubs[static_cast<size_t>(a)];
    fixture.away = clubs[static_cast<size_t>(b)];
    fixture.home_id = fixture.home->id;
    fixture.away_id = fixture.away->id;
    fixture.comp = d.records[k];
    fixture.comp_id = fixture.comp->id;
    fixture.stadium = fixture.home->stadium;
    fixture.type = FIXTURE_LEAGUE;
    fixture.bits = 0x35;
    fixture.set_date(current_date);
    fixture.slot_entry = -1;
    if (officials_manager) {
        officials_manager->clear_used_flags();
        int32_t official = -1;
        if (match_neighbours.choose_referee(&fixture, &official)) fixture.slot_entry = static_cast<int16_t>(official);
    }
    return fixture;
}

struct TOTALS {
    long matches = 0, goals = 0, home_wins = 0, draws = 0, away_wins = 0, nil_nil = 0;
    long yellow = 0, red = 0, fouls = 0, shots = 0, on_target = 0, corners = 0;
    long more_goals_than_on_target = 0;  // sides
    long passes = 0, passes_completed = 0, tackles = 0, headers = 0, free_kicks = 0, throw_ins = 0, offsides = 0;
    long not_over = 0, errors = 0, refereed = 0;
    double seconds = 0;
    // The quick result's seven strengths per side, summed at the end of
    // each match.
    double strengths[2][7] = {};

    void add(const QX3_MATCH_ENGINE& e, const FIXTURE& f) {
        ++matches;
        const int h = f.home_goals, v = f.away_goals;
        goals += h + v;
        if (h > v) ++home_wins;
        else if (h == v) ++draws;
        else ++away_wins;
        if (h == 0 && v == 0) ++nil_nil;
        for (int s = 0; s < 2; ++s) {
            const SIDE_STATS& st = e.side_stats[s];
            yellow += st.yellow_cards;
            red += st.red_cards;
            fouls += st.fouls;
            shots += st.shots;
            on_target += st.shots_on_target;
            corners += st.corners;
            passes += st.passes_tried;
            passes_completed += st.passes_completed;
            tackles += st.tackles_tried;
            headers += st.headers_tried;
            free_kicks += st.free_kicks;
            throw_ins += st.throw_ins;
            offsides += st.offsides;
            if ((s == 0 ? h : v) > st.shots_on_target) ++more_goals_than_on_target;
            const int16_t* k[7] = {e.defence_strength, e.midfield_strength, e.attack_strength, e.keeping_strength,
                                   e.foul_strength,    e.heading_strength,  e.aerial_strength};
            for (int j = 0; j < 7; ++j) strengths[s][j] += k[j][s];
        }
    }

    void print(const char* kind, bool quick) const {
        const double n = matches > 0 ? static_cast<double>(matches) : 1.0;
        std::printf(
            "%s, %ld matches, per match: goals %.2f, home/draw/away %.1f/%.1f/%.1f %%, 0-0 %.1f %%, yellow cards "
            "%.2f, red cards %.2f, fouls %.1f, shots %.1f, shots on target %.1f, corners %.1f\n",
            kind, matches, goals / n, 100 * home_wins / n, 100 * draws / n, 100 * away_wins / n, 100 * nil_nil / n,
            yellow / n, red / n, fouls / n, shots / n, on_target / n, corners / n);
        std::printf("%s: goals per shot on target %.2f, sides with more goals than shots on target %ld, %.2f ms a "
                    "match; with a referee %ld, not over %ld, internal errors %ld\n",
                    kind, on_target ? static_cast<double>(goals) / on_target : 0.0, more_goals_than_on_target,
                    seconds * 1000 / n, refereed, not_over, errors);
        std::printf("%s: passes %.0f (completed %.0f), tackles %.1f, headers %.1f, free kicks %.1f, throw-ins %.1f, "
                    "offsides %.1f\n",
                    kind, passes / n, passes_completed / n, tackles / n, headers / n, free_kicks / n, throw_ins / n,
                    offsides / n);
        if (!quick) return;
        for (int s = 0; s < 2; ++s)
            std::printf("%s, %s strengths at the end: defence %.0f, midfield %.0f, attack %.0f, keeping %.0f, foul "
                        "%.0f, heading %.0f, aerial %.0f\n",
                        kind, s == 0 ? "home" : "away", strengths[s][0] / n, strengths[s][1] / n,
                        strengths[s][2] / n, strengths[s][3] / n, strengths[s][4] / n, strengths[s][5] / n,
                        strengths[s][6] / n);
    }

    void count(benchmark::State& state) const {
        const double n = matches > 0 ? static_cast<double>(matches) : 1.0;
        state.counters["goals"] = goals / n;
        state.counters["home_wins_pct"] = 100 * home_wins / n;
        state.counters["draws_pct"] = 100 * draws / n;
        state.counters["away_wins_pct"] = 100 * away_wins / n;
        state.counters["nil_nil_pct"] = 100 * nil_nil / n;
        state.counters["yellow"] = yellow / n;
        state.counters["red"] = red / n;
        state.counters["fouls"] = fouls / n;
        state.counters["shots"] = shots / n;
        state.counters["on_target"] = on_target / n;
        state.counters["corners"] = corners / n;
        if (not_over || errors) state.SkipWithError("a match did not end cleanly");
    }
};

void play(benchmark::State& state, bool quick) {
    LOADED_WORLD* world = world_for_matches(state);
    if (!world) return;
    const TOP_DIVISIONS& d = top_divisions(*world);
    if (d.records.empty()) {
        state.SkipWithError("no top division with two clubs");
        return;
    }
    const int n = match_count();
    TOTALS t;
    for (auto _ : state) {
        t = TOTALS{};
        STDERR_CAPTURE capture;
        for (int seed = 1; seed <= n; ++seed) {
            FIXTURE fixture = division_fixture(d, seed);
            if (fixture.slot_entry >= 0) ++t.refereed;
            const auto began = std::chrono::steady_clock::now();
            auto engine = std::make_unique<QX3_MATCH_ENGINE>();
            engine->setup(&fixture, quick ? 1 : 0, nullptr, 0);
            uint8_t code = 0;
            if (quick) {
                code = engine->run(-1);
            } else {
                for (int calls = 0; calls < kMaxCalls; ++calls) {
                    code = engine->run(1);
                    if (code == 2 || code == 8) break;
                }
            }
            if (code != 2 && code != 8) ++t.not_over;
            t.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            t.add(*engine, fixture);
        }
        t.errors = capture.errors();
    }
    t.print(quick ? "quick results" : "full engine", quick);
    t.count(state);
}

void top_division_full_matches(benchmark::State& state) { play(state, false); }
void top_division_quick_results(benchmark::State& state) { play(state, true); }

BENCHMARK(top_division_full_matches)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(top_division_quick_results)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
