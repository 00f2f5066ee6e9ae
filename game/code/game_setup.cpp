#include "game_setup.h"

#include "Window.h"
#include "Database.h"
#include "comp/comp.h"
#include "game_state.h"
#include "key_nation.h"
#include "main.h"
#include "os.h"
#include "scrman.h"
#include "test_card.h"

#include <cstdlib>

GAME_SETUP_SERVICES game_setup_services{
    [](COMP* league) { return league && league->team_count > 0 && false; },
    [](COMP*) {},
};

bool run_time_over() {
    const char* run_ms = std::getenv("QX3_RUN_MS");
    if (!run_ms) return false;
    long limit = std::strtol(run_ms, nullptr, 10);
    return limit >= 0 && get_clock_ticks() >= limit;
}

void qxp_sleep_a_little() { qxp::sleep_ms(10); }

int run_pre_game_setup() {
    if (!local_display_redraw) local_display_redraw = draw_test_card;
    draw_test_card();
    for (;;) {
        process_messages();
        if (run_time_over()) return 0;
        qxp_sleep_a_little();
    }
}

void open_manager_status_screen() {}

int destroy_game_data(int32_t close_screens) {
    // 1. The network and the screens.
    screen_manager().stop_network();
    if (close_screens) screen_manager().close_all_views();
    // 3. The competitions.
    free_competition_table();
    free_key_nation_comps();
    // 5. The runtime tables.
    staff_runtime_table.clear();
    club_runtime_table.clear();
    club_reputation_order.clear();
    // 7. Working files and the database.
    delete_temp_files("*.tmp");
    free_database();
    // 8. The calendar.
    current_date = DATE::from_day_of_year(0, 2000);
    time_of_day = 0;
    game_in_progress = 0;
    game_has_save_name = 0;
    return 1;
}
