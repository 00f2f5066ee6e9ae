// Team selection for every club of the full world: one side's pick (its
// formation, its assignment, its instructions and approach) per club.
//
//   build/tests/bench/bench_selection [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "Database.h"
#include "Database_staff.h"
#include "db_records.h"
#include "fixture.h"
#include "formation.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_services.h"
#include "tactics.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct LOADED_WORLD {
    bool ready = false;
    std::string error;
    std::unique_ptr<TACTICS> store;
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
        store = std::make_unique<TACTICS>(nullptr);
        tactics = store.get();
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

void select_every_club(benchmark::State& state) {
    LOADED_WORLD& w = loaded_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    match_services = match_services_defaults;
    seed_random(3);
    auto engine = std::make_unique<QX3_MATCH_ENGINE>();
    FORMATION formations[2];
    int64_t placed = 0;
    for (auto _ : state) {
        for (int32_t c = 0; c < database.club_count; ++c) {
            qx3_club* club = &database.clubs[c];
            qx3_club* opponent = &database.clubs[(c + 1) % database.club_count];
            *engine = QX3_MATCH_ENGINE{};
            formations[0].init_default();
            engine->formation[0] = &formations[0];
            engine->formation[1] = &formations[1];
            FIXTURE fixture;
            fixture.home = club;
            fixture.away = opponent;
            fixture.home_id = club->id;
            fixture.away_id = opponent->id;
            fixture.comp_id = 1;
            fixture.bits = 0x35;
            engine->fixture = &fixture;
            MATCH_MAN mm;
            int8_t real = 0;
            placed += mm.setup(engine.get(), get_club_manager(club), club->squad, engine->get_player(0, 0), 0, club,
                               opponent, &fixture, &real);
        }
    }
    state.counters["clubs"] = database.club_count;
    state.counters["players_placed"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(select_every_club)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
