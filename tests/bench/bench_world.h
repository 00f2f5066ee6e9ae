#pragma once
// The shipped world loaded once for the match benchmarks (the build's
// install/data, or $QX_BENCH_WORLD) and prepared as a new game prepares it,
// its clubs with a full squad, and the count of internal errors reported on
// stderr while matches play.
#include "Database.h"
#include "Database_players.h"
#include "db_records.h"
#include "fixture.h"
#include "game_state.h"
#include "host_country.h"
#include "match_frame.h"
#include "match_services.h"
#include "officials_manager.h"
#include "stadium.h"
#include "tactics.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
        std::string temp = (std::filesystem::temp_directory_path() / "qxbenchworld-XXXXXX").string();
        if (!mkdtemp(temp.data())) {
            error = "no temporary folder";
            return;
        }
        setenv("QX3_TEMP", temp.c_str(), 0);
        if (load_database_from_folder(world.c_str(), 1) != 1) {
            error = "the world in " + world + " does not load: " + database_last_error;
            return;
        }
        // The people as a new game prepares them: every squad member at his
        // club, then the player initialisation (reputations on the game's
        // scale, the technical and mental attributes relative to the ability,
        // ages in years), which the match reads as a game has them.
        current_date = DATE::from_day_month_year(12, 7, 2000);  // 12 August
        game_start_date = DATE::from_day_month_year(1, 6, 2000);
        staff_runtime_table.assign(static_cast<size_t>(database.staff_count), STAFF_STATE{});
        for (int32_t c = 0; c < database.club_count; ++c)
            for (qx3_staff* s : database.clubs[c].squad)
                if (s && !s->club_contracted) s->club_contracted = database.clubs + c;
        seed_random(1);
        initialise_players(current_date);
        setenv("QX3_TACTICS", world.c_str(), 0);
        // The commentary's events configuration lies beside the world.
        setenv("QX3_DATA", world.c_str(), 0);
        store = std::make_unique<TACTICS>(nullptr);
        tactics = store.get();
        // The stadium object of a game works out each match's attendance;
        // as in a new game, the host-country table is made before it, so
        // that its stadium index is built without an internal error.
        host_country = new HOST_COUNTRY();
        stadium_manager = new STADIUM();
        // The officials as a new game sets them up, so that a bench can
        // appoint a fixture's referee as the match day does.
        officials_manager = new OFFICIALS_MANAGER(nullptr);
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
        delete stadium_manager;
        stadium_manager = nullptr;
        delete host_country;
        host_country = nullptr;
        tactics = nullptr;
        store.reset();
        staff_runtime_table.clear();
        free_database_tables();
    }
};

LOADED_WORLD& loaded_world() {
    static LOADED_WORLD w;
    return w;
}

// The loaded world with headless matches on the default services, or null
// once the benchmark is marked skipped because the world did not load.
[[maybe_unused]] LOADED_WORLD* world_for_matches(benchmark::State& state) {
    LOADED_WORLD& w = loaded_world();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return nullptr;
    }
    setenv("QX3_HEADLESS", "1", 1);
    match_services = match_services_defaults;
    match_step_play = match_step_play_defaults;
    return &w;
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

// The league fixture of a seeded match: the generator is seeded, then two
// different clubs with a full squad are drawn, the home side first.
[[maybe_unused]] FIXTURE seeded_fixture(const LOADED_WORLD& w, int seed) {
    seed_random(static_cast<uint32_t>(seed));
    const int n_clubs = static_cast<int>(w.clubs.size());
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
    return fixture;
}

}  // namespace
