#include "startup.h"

#include "Clock.h"
#include "Window.h"
#include "background.h"
#include "errors.h"
#include "graphics.h"
#include "hall_of_fame.h"
#include "test_card.h"
#include "main.h"
#include "utils.h"

#include <cstdlib>
#include <new>

int game_started = 0;

int start_up_game(const char* command_line) {
    keep_command_line(command_line);
    if (!init_graphics(800, 600, 2, !command_line_has("-windowed"), "Quixmoor 00/01")) {
        // Without a screen the game cannot go on.
        shut_down_game();
        std::exit(0);
    }
    setup_background_system();
    // Every user of the hall of fame expects it to exist: without it the
    // game cannot go on.
    hall_of_fame = new (std::nothrow) HALL_OF_FAME();
    if (!hall_of_fame) QX_FATAL();
    // Until the screens draw the display, it shows its test card.
    if (!local_display_redraw) local_display_redraw = draw_test_card;
    draw_test_card();
    game_started = 1;
    return 1;
}

void run_game() {
    seed_random(0);
    // Until the calendar runs here, the game only keeps its window alive.
    // QX3_RUN_MS bounds the run (in milliseconds) for tests.
    const char* run_ms = std::getenv("QX3_RUN_MS");
    const long limit = run_ms ? std::strtol(run_ms, nullptr, 10) : -1;
    for (;;) {
        int32_t now = process_messages();
        if (limit >= 0 && now >= limit) return;
        qxp::sleep_ms(10);
    }
}

void shut_down_game() {
    // Entries reach the file only when a game is saved or a file merged.
    delete hall_of_fame;
    hall_of_fame = nullptr;
    free_background_system();
    close_graphics();
    game_started = 0;
}
