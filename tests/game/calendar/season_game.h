#pragma once
// A game on a database folder started the way the pre-game setup starts
// one (a seed, the league selection, new_game with its calendar run up to
// the start date), and the game loop's passes run over it. Shared by the
// season tests and the season benchmark.
#include "Database.h"
#include "daily_cycle.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_nation.h"
#include "utils.h"
#include "well_known.h"

#include <cstdint>
#include <string>

namespace season_game {

inline int32_t fixed_seconds() { return 978307200; }

// The services whose answers come from the machine (free disk, memory, the
// clock of the summary, progress lines) are fixed, so that two runs see the
// same world.
inline void fix_machine_services() {
    seconds_now = fixed_seconds;
    game_file_services.free_disk_mb = [] { return 4096; };
    game_file_services.available_memory_mb = [] { return 4096; };
    game_file_services.show_progress = [](const char*, int, int) {};
    game_setup_services.show_progress = [](const char*, int, int) {};
}

// The loop's steps as the game binds them, with the machine's answers fixed.
inline void bind_game_steps() {
    bind_default_game_steps();
    game_steps.free_disk_mb = [] { return 4096; };
    game_steps.available_memory_mb = [] { return 4096; };
    game_steps.show_progress = [](const char*, int32_t, int32_t) {};
    game_steps.show_status_line = [](const char*) {};
}

// Loads the folder, plays England in the foreground and, when others is
// set, every other key nation in the background, and seeds the generator:
// all that new_game needs. Returns "" or what went wrong.
inline std::string prepare(const char* folder, uint32_t seed, bool others) {
    destroy_game_data(0);
    reset_game_state();
    reset_daily_cycle_run_state();
    forget_calendar_year();
    seed_random(seed);
    if (load_database_from_folder(folder, 1) != 1) return "the database does not load: " + database_last_error;
    if (well_known::ENGLAND < 0) return "the database has no England";
    if (!build_key_nation_table()) return "no key-nation table";
    int32_t selected = 0;
    for (KEY_NATION& e : key_nation_table) {
        if (!e.nation) continue;
        e.nation->league_selection = others ? 1 : 0;
        ++selected;
    }
    qx3_nation* england = &database.nations[well_known::ENGLAND];
    england->league_selection = 2;
    default_nation = england;
    leagues_selected = others ? selected : 1;
    foreground_leagues = 1;
    current_date = DATE::from_day_of_year(0, 2000);
    time_of_day = 0;
    unique_game_id = static_cast<int32_t>(seed);
    return "";
}

// Loads the folder, plays England in the foreground and every other key
// nation in the background, seeds the generator and makes the new game.
// Returns "" or what went wrong. The steps are bound first, so a caller may
// wrap some of them before calling.
inline std::string start(const char* folder, uint32_t seed) {
    const std::string error = prepare(folder, seed, true);
    if (!error.empty()) return error;
    if (new_game() != 1) return "new_game() failed";
    // The stop date never comes: no human manager plays.
    stop_date = game_start_date.add_days(1000);
    return "";
}

// The game loop's passes for a number of days, three slots each.
inline void run_days(int32_t days) {
    for (int32_t pass = 0; pass < days * 3; ++pass) run_calendar_pass();
}

}  // namespace season_game
