#pragma once
// The start and end of a screen walk on the shipped world: a folder of its
// own for the temporary, quick-start and preference files (the working
// folder too), the shipped world as the data and tactics folders, the
// headless display, the machine services of the season tests, no game
// left over, and the start-up steps with room on the disk and in memory.
// The walk's own rules (news, limits, services it replaces) come after.
#include "../game/calendar/season_game.h"
#include "../lib/TempFolder.h"
#include "../lib/graphics_fixture.h"
#include "walk_driver.h"
#include "Langlib.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "main.h"
#include "menubar.h"
#include "qx_test_paths.h"
#include "startup.h"

#include <filesystem>
#include <memory>

class FullWorldWalk : public WalkDriver {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> data, tmp, qstart, prefs, tactics_folder;
    std::unique_ptr<ScopedCwd> cwd;

    // False, with nothing changed, when the shipped world is not built.
    bool start_full_world_walk() {
        namespace fs = std::filesystem;
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) return false;
        fs::create_directories(temp.file("tmp"));
        data = std::make_unique<ScopedEnv>("QX3_DATA", QX_FULL_WORLD_DIR);
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.file("tmp").c_str());
        qstart = std::make_unique<ScopedEnv>("QX3_QSTART", temp.file("qstart").c_str());
        prefs = std::make_unique<ScopedEnv>("QX3_PREFS", temp.path().c_str());
        tactics_folder = std::make_unique<ScopedEnv>("QX3_TACTICS", QX_FULL_WORLD_DIR);
        cwd = std::make_unique<ScopedCwd>(temp.path());
        open_test_display();
        season_game::fix_machine_services();
        destroy_game_data(0);
        reset_game_state();
        keep_command_line("-dontcheckram");
        bind_default_game_steps();
        game_steps.free_disk_mb = [] { return 4096; };
        game_steps.available_memory_mb = [] { return 4096; };
        menubar_services = menubar_services_defaults;
        menubar_services.free_disk_mb = [] { return 4096; };
        menubar_services.available_memory_mb = [] { return 4096; };
        return true;
    }
    bool walk_started() const { return data != nullptr; }
    // The game, its options and the services back as they were.
    void end_full_world_walk() {
        stop_driver();
        destroy_game_data(1);
        reset_game_state();
        delete game_config;
        game_config = nullptr;
        game_started = 0;
        menubar_services = menubar_services_defaults;
        bind_default_game_steps();
    }
    void make_game_config() {
        game_config = new GAME_CONFIG();
        game_config->loaded = 1;
        game_config->language = get_language();
    }
};
