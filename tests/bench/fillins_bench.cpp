// A fixture's fill-in players on the full world: both sides filled from
// squads thinned to a few real players, then released (goal: under 1 ms).
#include "bench_world.h"

#include "virtual_staff.h"

namespace {

// Clubs of the world with their squads cut to five real players.
std::vector<qx3_club*> thinned_clubs(LOADED_WORLD& w) {
    static std::vector<qx3_club*> clubs;
    if (!clubs.empty()) return clubs;
    for (size_t i = 0; i < w.clubs.size() && clubs.size() < 64; i += 7) {
        qx3_club* c = w.clubs[i];
        int kept = 0;
        for (qx3_staff*& s : c->squad)
            if (s && ++kept > 5) s = nullptr;
        clubs.push_back(c);
    }
    return clubs;
}

void BM_FixtureFillIns(benchmark::State& state) {
    LOADED_WORLD* w = world_for_matches(state);
    if (!w) return;
    std::vector<qx3_club*> clubs = thinned_clubs(*w);
    VIRTUAL_STAFF staff;
    size_t k = 0;
    int64_t made = 0;
    for (auto _ : state) {
        FIXTURE f;
        f.home = clubs[k % clubs.size()];
        f.away = clubs[(k + 1) % clubs.size()];
        f.home_id = f.home->id;
        f.away_id = f.away->id;
        f.comp_id = -2;
        staff.prepare_fixture(&f, -2, 1);
        for (const qx3_staff* s : f.home->squad) made += s && is_filler(s);
        staff.release_fixture_fillers(&f);
        ++k;
    }
    state.counters["fillins_per_fixture"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FixtureFillIns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
