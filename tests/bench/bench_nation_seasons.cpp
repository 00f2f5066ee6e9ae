// Two seasons of a nation's leagues on the full world, that nation alone in
// the foreground and no human manager, on the game's daily cycle: one entry
// per nation (England with and without its Conference, Scotland, France). The time of a whole
// season and of the change-over day are reported as counters.
//
//   build/tests/bench/bench_nation_seasons
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "nation_season.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point t) {
    return std::chrono::duration<double>(clock_type::now() - t).count();
}

void two_seasons(benchmark::State& state, const int32_t* nation_index, bool extra) {
    const char* override_dir = std::getenv("QX_BENCH_WORLD");
    const std::string world = override_dir && *override_dir ? override_dir : QX_FULL_WORLD_DIR;
    const fs::path temp = fs::temp_directory_path() / ("qx_bench_nations_" + std::to_string(::getpid()));
    fs::create_directories(temp);
    setenv("QX3_TEMP", temp.string().c_str(), 1);
    setenv("QX3_DATA", world.c_str(), 1);
    setenv("QX3_TACTICS", world.c_str(), 0);
    setenv("QX3_HEADLESS", "1", 1);
    season_game::fix_machine_services();
    double season = 0, change_over = 0;
    for (auto _ : state) {
        state.PauseTiming();
        season_game::bind_game_steps();
        const std::string error = nation_season::start(world.c_str(), 1, {nation_index}, extra);
        const int32_t nation = *nation_index;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        const KEY_NATION* entry = nullptr;
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[nation]) entry = &e;
        state.ResumeTiming();
        // A calendar-year season (Russia's) changes over in the year it starts.
        const int first_year =
            entry && entry->change_day > game_start_date.day ? game_start_date.year : game_start_date.year + 1;
        for (int s = 0; s < 2 && entry; ++s) {
            const DATE eve =
                DATE::from_day_of_year(entry->change_day, static_cast<uint16_t>(first_year + s)).add_days(-1);
            const auto start = clock_type::now();
            for (int guard = 0; guard < 800 && current_date < eve; ++guard) season_game::run_days(1);
            const auto day = clock_type::now();
            season_game::run_days(1);
            change_over = std::max(change_over, seconds_since(day));
            season = std::max(season, seconds_since(start));
        }
        state.PauseTiming();
        destroy_game_data(0);
        state.ResumeTiming();
    }
    fs::remove_all(temp);
    state.counters["season_s"] = season;
    state.counters["change_over_day_s"] = change_over;
    std::printf("longest season %.1f s, longest change-over day %.2f s\n", season, change_over);
}

void england(benchmark::State& state) { two_seasons(state, &well_known::ENGLAND, false); }
void england_with_conference(benchmark::State& state) { two_seasons(state, &well_known::ENGLAND, true); }
BENCHMARK(england)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(england_with_conference)->Unit(benchmark::kSecond)->Iterations(1);
void scotland(benchmark::State& state) { two_seasons(state, &well_known::SCOTLAND, false); }
void france(benchmark::State& state) { two_seasons(state, &well_known::FRANCE, false); }
BENCHMARK(scotland)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(france)->Unit(benchmark::kSecond)->Iterations(1);
void germany(benchmark::State& state) { two_seasons(state, &well_known::GERMANY, false); }
void germany_with_regional_divisions(benchmark::State& state) { two_seasons(state, &well_known::GERMANY, true); }
void netherlands(benchmark::State& state) { two_seasons(state, &well_known::HOLLAND, false); }
BENCHMARK(germany)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(germany_with_regional_divisions)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(netherlands)->Unit(benchmark::kSecond)->Iterations(1);
void norway(benchmark::State& state) { two_seasons(state, &well_known::NORWAY, false); }
void denmark(benchmark::State& state) { two_seasons(state, &well_known::DENMARK, false); }
void finland(benchmark::State& state) { two_seasons(state, &well_known::FINLAND, false); }
BENCHMARK(norway)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(denmark)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(finland)->Unit(benchmark::kSecond)->Iterations(1);
void australia(benchmark::State& state) { two_seasons(state, &well_known::AUSTRALIA, false); }
BENCHMARK(australia)->Unit(benchmark::kSecond)->Iterations(1);
void russia(benchmark::State& state) { two_seasons(state, &well_known::RUSSIA, false); }
BENCHMARK(russia)->Unit(benchmark::kSecond)->Iterations(1);
void spain(benchmark::State& state) { two_seasons(state, &well_known::SPAIN, false); }
BENCHMARK(spain)->Unit(benchmark::kSecond)->Iterations(1);
void spain_with_second_division_b(benchmark::State& state) { two_seasons(state, &well_known::SPAIN, true); }
BENCHMARK(spain_with_second_division_b)->Unit(benchmark::kSecond)->Iterations(1);
void portugal(benchmark::State& state) { two_seasons(state, &well_known::PORTUGAL, false); }
void portugal_with_third_level(benchmark::State& state) { two_seasons(state, &well_known::PORTUGAL, true); }
BENCHMARK(portugal)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(portugal_with_third_level)->Unit(benchmark::kSecond)->Iterations(1);
void argentina(benchmark::State& state) { two_seasons(state, &well_known::ARGENTINA, false); }
BENCHMARK(argentina)->Unit(benchmark::kSecond)->Iterations(1);
void brazil(benchmark::State& state) { two_seasons(state, &well_known::BRAZIL, false); }
BENCHMARK(brazil)->Unit(benchmark::kSecond)->Iterations(1);
void turkey(benchmark::State& state) { two_seasons(state, &well_known::TURKEY, false); }
BENCHMARK(turkey)->Unit(benchmark::kSecond)->Iterations(1);
void poland(benchmark::State& state) { two_seasons(state, &well_known::POLAND, false); }
BENCHMARK(poland)->Unit(benchmark::kSecond)->Iterations(1);
void ireland(benchmark::State& state) { two_seasons(state, &well_known::REPUBLIC_OF_IRELAND, false); }
void northern_ireland(benchmark::State& state) { two_seasons(state, &well_known::NORTHERN_IRELAND, false); }
void wales(benchmark::State& state) { two_seasons(state, &well_known::WALES, false); }
BENCHMARK(ireland)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(northern_ireland)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(wales)->Unit(benchmark::kSecond)->Iterations(1);
void belgium(benchmark::State& state) { two_seasons(state, &well_known::BELGIUM, false); }
void sweden(benchmark::State& state) { two_seasons(state, &well_known::SWEDEN, false); }
void sweden_with_second_division(benchmark::State& state) { two_seasons(state, &well_known::SWEDEN, true); }
BENCHMARK(belgium)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(sweden)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(sweden_with_second_division)->Unit(benchmark::kSecond)->Iterations(1);
void italy(benchmark::State& state) { two_seasons(state, &well_known::ITALY, false); }
BENCHMARK(italy)->Unit(benchmark::kSecond)->Iterations(1);
void italy_with_serie_c2(benchmark::State& state) { two_seasons(state, &well_known::ITALY, true); }
BENCHMARK(italy_with_serie_c2)->Unit(benchmark::kSecond)->Iterations(1);
void croatia(benchmark::State& state) { two_seasons(state, &well_known::CROATIA, false); }
BENCHMARK(croatia)->Unit(benchmark::kSecond)->Iterations(1);
void greece(benchmark::State& state) { two_seasons(state, &well_known::GREECE, false); }
BENCHMARK(greece)->Unit(benchmark::kSecond)->Iterations(1);
void japan(benchmark::State& state) { two_seasons(state, &well_known::JAPAN, false); }
BENCHMARK(japan)->Unit(benchmark::kSecond)->Iterations(1);
void united_states(benchmark::State& state) { two_seasons(state, &well_known::UNITED_STATES, false); }
BENCHMARK(united_states)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
