#include "startup.h"
#include "scrman.h"
#include "db_records.h"

#include "errors.h"
#include "failure_texts.h"
#include "game.h"
#include "game_config.h"
#include "game_setup.h"
#include "hall_of_fame.h"
#include "match_screens.h"
#include "menubar.h"
#include "utils.h"

#include <cstdlib>
#include <new>

int game_started = 0;
int startup_complete = 0;

int start_up_game(const char* command_line) {
    keep_command_line(command_line);
    bind_default_game_steps();
    bind_menubar_to_match_day();
    // The match day opens the match screens.
    install_match_screens();
    // The screen trace names the club of the manager whose screen it is.
    screen_manager().trace_manager_caption = [](const qx3_staff* m) -> const char* {
        return m && m->club_contracted ? m->club_contracted->name : nullptr;
    };
    game_config = new (std::nothrow) GAME_CONFIG();
    if (game_config) game_config->start_up();
    hall_of_fame = new (std::nothrow) HALL_OF_FAME();
    // Every user of the two objects relies on them: without either the game
    // cannot go on.
    if (!game_config || !hall_of_fame) {
        report_detailed_failure(FailureText::memory, "startup.cpp", 30,
                                "start_up_game() : unable to create the game configuration or the hall of fame");
        shut_down_game();
        std::exit(-1);
    }
    startup_complete = 1;
    return 1;
}

void run_game() {
    seed_random(0);
    run_game_session();
}

void shut_down_game() {
    destroy_game_data(1);
    delete hall_of_fame;
    hall_of_fame = nullptr;
    delete game_config;
    game_config = nullptr;
    game_started = 0;
    startup_complete = 0;
}
