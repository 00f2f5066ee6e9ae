// A thousand quick results between squads of the full world, seeds 1 to
// 1,000: every match must end with run() == 2 and no internal error; the
// aggregates per match are printed (goals, home wins, draws, away wins).
//
//   build/tests/bench/bench_quick_results [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "Database.h"
#include "db_records.h"
#include "fixture.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_services.h"
#include "tactics.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct LOADED_WORLD {
    bool ready = false;
    std::string error;
    std::unique_ptr<TACTICS> store;
    std::vector<qx3_club*> clubs;  // clubs with a full squad
    LOADED_WORLD() {
        const char* override_dir = std::getenv("QX_BENCH_WORLD");
        const std::string world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
        if (load_database_from_folder(world.c_str(), 1) != 1) {
            error = "the world in " + world + " does not load: " + database_last_error;
            return;
        }
        current_date = DATE::from_day_of_year(200, 2001);
        for (int32_t i = 0; i < database.staff_count; ++i)
            if (database.staff[i].year_of_birth > 1000)
                database.staff[i].year_of_birth =
                    static_cast<int16_t>(current_date.year - database.staff[i].year_of_birth);
        setenv("QX3_TACTICS", world.c_str(), 0);
        // The commentary's events configuration lies beside the world.
        setenv("QX3_DATA", world.c_str(), 0);
        store = std::make_unique<TACTICS>(nullptr);
        tactics = store.get();
        for (int32_t c = 0; c < database.club_count; ++c) {
            int n = 0;
            for (qx3_staff* s : database.clubs[c].squad) n += s != nullptr;
            if (n >= 16) clubs.push_back(&database.clubs[c]);
        }
        if (clubs.size() < 2) {
            error = "fewer than two clubs with a squad";
            return;
        }
        ready = true;
    }
    ~LOADED_WORLD() {
        tactics = nullptr;
        store.reset();
        free_database_tables();
    }
};

LOADED_WORLD& loaded_world() {
    static LOADED_WORLD w;
    return w;
}

// Internal errors are reported on stderr in headless runs: the stream goes
// to a file while the matches play and the "Error" lines are counted.
struct STDERR_CAPTURE {
    int saved = -1;
    FILE* file = nullptr;
    STDERR_CAPTURE() {
        std::fflush(stderr);
        file = std::tmpfile();
        if (!file) return;
        saved = dup(fileno(stderr));
        dup2(fileno(file), fileno(stderr));
    }
    int errors() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, fileno(stderr));
            close(saved);
            saved = -1;
        }
        if (!file) return 0;
        std::rewind(file);
        int n = 0;
        char line[1024];
        while (std::fgets(line, sizeof line, file))
            if (std::strncmp(line, "Error", 5) == 0) ++n;
        std::fclose(file);
        file = nullptr;
        return n;
    }
    ~STDERR_CAPTURE() { errors(); }
};

void thousand_quick_results(benchmark::State& state) {
    LOADED_WORLD& w = loaded_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    setenv("QX3_HEADLESS", "1", 1);
    match_services = match_services_defaults;
    match_step_play = match_step_play_defaults;
    const int n_clubs = static_cast<int>(w.clubs.size());
    long goals = 0, home_wins = 0, draws = 0, away_wins = 0, not_over = 0, errors = 0;
    for (auto _ : state) {
        goals = home_wins = draws = away_wins = not_over = 0;
        STDERR_CAPTURE capture;
        for (int seed = 1; seed <= 1000; ++seed) {
            seed_random(static_cast<uint32_t>(seed));
            const int a = get_random(n_clubs);
            int b = get_random(n_clubs - 1);
            if (b >= a) ++b;
            FIXTURE fixture;
            fixture.home = w.clubs[static_cast<size_t>(a)];
            fixture.away = w.clubs[static_cast<size_t>(b)];
            fixture.home_id = fixture.home->id;
            fixture.away_id = fixture.away->id;
            fixture.comp = fixture.home->division;
            fixture.comp_id = fixture.comp ? fixture.comp->id : -1;
            fixture.stadium = fixture.home->stadium;
            fixture.type = FIXTURE_LEAGUE;
            fixture.bits = 0x35;
            fixture.set_date(current_date);
            auto engine = std::make_unique<QX3_MATCH_ENGINE>();
            engine->setup(&fixture, 1, nullptr, 0);
            if (engine->run(-1) != 2) ++not_over;
            const int h = fixture.home_goals, v = fixture.away_goals;
            goals += h + v;
            if (h > v) ++home_wins;
            else if (h == v) ++draws;
            else ++away_wins;
        }
        errors = capture.errors();
    }
    std::printf("per match: goals %.3f, home wins %.3f, draws %.3f, away wins %.3f (matches not over %ld, internal errors %ld)\n",
                goals / 1000.0, home_wins / 1000.0, draws / 1000.0, away_wins / 1000.0, not_over, errors);
    state.counters["goals_per_match"] = goals / 1000.0;
    state.counters["home_wins"] = home_wins / 1000.0;
    state.counters["draws"] = draws / 1000.0;
    state.counters["away_wins"] = away_wins / 1000.0;
    if (not_over || errors) state.SkipWithError("a match did not end cleanly");
}
BENCHMARK(thousand_quick_results)->Unit(benchmark::kMillisecond)->Iterations(1);

// The frame of a step-by-step match between squads of the full world, the
// step play itself in its least form: twenty matches, seeds 1 to 20, each
// run until it is over (half time and the end return 4 first).
void twenty_step_matches(benchmark::State& state) {
    LOADED_WORLD& w = loaded_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    setenv("QX3_HEADLESS", "1", 1);
    match_services = match_services_defaults;
    match_step_play = match_step_play_defaults;
    const int n_clubs = static_cast<int>(w.clubs.size());
    long not_over = 0, errors = 0;
    for (auto _ : state) {
        not_over = 0;
        STDERR_CAPTURE capture;
        for (int seed = 1; seed <= 20; ++seed) {
            seed_random(static_cast<uint32_t>(seed));
            const int a = get_random(n_clubs);
            int b = get_random(n_clubs - 1);
            if (b >= a) ++b;
            FIXTURE fixture;
            fixture.home = w.clubs[static_cast<size_t>(a)];
            fixture.away = w.clubs[static_cast<size_t>(b)];
            fixture.comp = fixture.home->division;
            fixture.comp_id = fixture.comp ? fixture.comp->id : -1;
            fixture.type = FIXTURE_LEAGUE;
            fixture.bits = 0x35;
            fixture.comp_value_2 = static_cast<int16_t>(seed % 2 ? 0x03 : 0);
            fixture.set_date(current_date);
            auto engine = std::make_unique<QX3_MATCH_ENGINE>();
            engine->setup(&fixture, 0, nullptr, 0);
            uint8_t r = 1;
            for (int calls = 0; calls < 10 && r != 2 && r != 8; ++calls) r = engine->run(-1);
            if (r != 2) ++not_over;
        }
        errors = capture.errors();
    }
    std::printf("step matches not over %ld, internal errors %ld\n", not_over, errors);
    if (not_over || errors) state.SkipWithError("a step match did not end cleanly");
}
BENCHMARK(twenty_step_matches)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
