// Team selection for every club of the full world: one side's pick (its
// formation, its assignment, its instructions and approach) per club, each
// in a match of the club's division. Argument 0 picks without a discipline
// manager (nobody suspended), 1 with the game's own asking for bans.
//
//   build/tests/bench/bench_selection [--benchmark_filter=...]
//
// The world folder is the build's install/data, or $QX_BENCH_WORLD.
#include "bench_world.h"
#include "discipline_manager.h"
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

void select_every_club(benchmark::State& state) {
    LOADED_WORLD& w = loaded_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    match_services = match_services_defaults;
    std::unique_ptr<DISCIPLINE_MANAGER> bans(state.range(0) ? new DISCIPLINE_MANAGER(nullptr) : nullptr);
    discipline_manager = bans.get();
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
            fixture.comp = club->division;
            fixture.bits = 0x35;
            engine->fixture = &fixture;
            MATCH_MAN mm;
            int8_t real = 0;
            placed += mm.setup(engine.get(), get_club_manager(club), club->squad, engine->get_player(0, 0), 0, club,
                               opponent, &fixture, &real);
        }
    }
    discipline_manager = nullptr;
    state.counters["clubs"] = database.club_count;
    state.counters["players_placed"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(select_every_club)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
