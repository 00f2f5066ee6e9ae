#include "game_setup.h"
#include "club_history.h"
#include "club_records.h"
#include "player_stats.h"
#include "staff_records.h"
#include "past_meetings_screen.h"

#include "Window.h"
#include "Database.h"
#include "comp.h"
#include "daily_cycle.h"
#include "game_state.h"
#include "player_development.h"
#include "key_nation.h"
#include "main.h"
#include "os.h"
#include "scrman.h"
#include "test_card.h"

#include "Database_clubs.h"
#include "Database_fictional.h"
#include "Database_name_draws.h"
#include "Database_order.h"
#include "Database_players.h"
#include "Database_reduce.h"
#include "Database_staff.h"
#include "errors.h"
#include "background.h"
#include "fix_man.h"
#include "friendly.h"
#include "reserve_comp.h"
#include "host_country.h"
#include "stadium.h"
#include "conmebol_seeding.h"
#include "squad_manager.h"
#include "uefa_seeding.h"
#include "History.h"
#include "player_setup.h"
#include "game_config.h"
#include "game_files.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "match_day.h"
#include "match_events.h"
#include "match_stats.h"
#include "media_pundits.h"
#include "news.h"
#include "officials_manager.h"
#include "player_regen.h"
#include "injury_manager.h"
#include "discipline_manager.h"
#include "awol_manager.h"
#include "simulated_stats.h"
#include "startup.h"
#include "tactics.h"
#include "transfer_manager.h"
#include "weather.h"
#include "utils.h"
#include "virtual_staff.h"
#include "well_known.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

GAME_SETUP_SERVICES game_setup_services{
    [](COMP* league) { return league && league->team_count > 0 && false; },
    [](COMP*) {},
    [] { link_b_teams(); },
    [] { build_name_ranges(); },
    [] { prune_comp_history(); },
    [](uint8_t size) { reduce_staff_for_database_size(size); },
    [](int flag) { reduce_clubs_for_database_size(flag); },
    [] { merge_b_team_staff(); },
    [](const DATE& date) { initialise_players(date); },
    [] { create_fictional_players(); },
    [] { initialise_leagues(); },
    [](const char* text, int step, int steps) { screen_manager().show_progress(text, step, steps, -1); },
};

bool run_time_over() {
    const char* run_ms = std::getenv("QX3_RUN_MS");
    if (!run_ms) return false;
    long limit = std::strtol(run_ms, nullptr, 10);
    return limit >= 0 && get_clock_ticks() >= limit;
}

void qxp_sleep_a_little() { qxp::sleep_ms(10); }

int destroy_game_data(int32_t close_screens) {
    // 1. The network and the screens.
    screen_manager().stop_network();
    if (close_screens) screen_manager().close_all_views();
    // 2. The match event tables and the current match day; the past
    // meetings kept for the screens point into this game.
    clear_past_meetings_caches();
    MATCH_EVENT_HANDLER::unload_config();
    delete match_day;
    match_day = nullptr;
    // 3. The competitions.
    free_competition_table();
    free_key_nation_comps();
    // 4. The game's objects, in the order that leaves none reaching a freed
    // one.
    delete tactics;
    tactics = nullptr;
    delete stadium_manager;
    stadium_manager = nullptr;
    delete friendly_manager;
    friendly_manager = nullptr;
    delete virtual_staff;
    virtual_staff = nullptr;
    delete uefa_seeding;
    uefa_seeding = nullptr;
    delete conmebol_seeding;
    conmebol_seeding = nullptr;
    delete club_history;
    club_history = nullptr;
    delete club_records;
    club_records = nullptr;
    delete staff_records;
    staff_records = nullptr;
    delete match_stats;
    match_stats = nullptr;
    delete player_stats;
    player_stats = nullptr;
    delete transfer_manager;
    transfer_manager = nullptr;
    delete injury_manager;
    injury_manager = nullptr;
    delete discipline_manager;
    discipline_manager = nullptr;
    delete awol_manager;
    awol_manager = nullptr;
    delete host_country;
    host_country = nullptr;
    delete fix_man;
    fix_man = nullptr;
    delete human_manager;
    human_manager = nullptr;
    delete news_store;
    news_store = nullptr;
    delete squad_manager;
    squad_manager = nullptr;
    delete reserve_comp;
    reserve_comp = nullptr;
    // 5. The runtime tables.
    staff_runtime_table.clear();
    club_runtime_table.clear();
    club_reputation_order.clear();
    free_ability_distribution();
    // 6.
    delete player_regen;
    player_regen = nullptr;
    delete officials_manager;
    officials_manager = nullptr;
    delete simulated_stats;
    simulated_stats = nullptr;
    delete game_weather;
    game_weather = nullptr;
    delete media_pundits;
    media_pundits = nullptr;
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

uint8_t use_real_players = 1;

int32_t set_game_start_date() {
    for (const KEY_NATION& e : key_nation_table) {
        if (!e.nation) continue;
        if (e.nation == default_nation) {
            game_start_date = e.season_start;
            const int32_t europe = well_known::EUROPE;
            if (europe >= 0 && europe < database.continent_count && e.nation->continent == &database.continents[europe] &&
                game_start_date.year == 2000) {
                DATE first_september = DATE::from_day_month_year(1, 8, 2000, -1);
                if (first_september < game_start_date) game_start_date = first_september;
            }
            return 1;
        }
        if (!default_nation && (e.nation->league_selection & 0x02)) {
            game_start_date = e.season_start;
            return 1;
        }
    }
    return 0;
}

void set_club_defaults() {
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& c = database.clubs[i];
        c.own_stadium = (std::strncmp(c.name, "Brighton", 6) == 0 || std::strncmp(c.name, "Wimbledon", 6) == 0) ? 0 : 1;
        if (c.reputation <= 0) c.reputation = static_cast<int16_t>(get_random(4000) + 1);
        const int32_t rep = c.reputation;
        const int32_t square = rep * rep;
        const bool national = is_national_team(&c);
        if (c.attendance <= 0) c.attendance = std::max(250, national ? square / 1000 : square / 2000);
        if (c.minimum_attendance <= 0)
            c.minimum_attendance = national ? std::max(750, square / 3350) : std::max(75, square / 10000);
        if (c.maximum_attendance <= 0)
            c.maximum_attendance =
                (national ? std::max(3250, square / 500) : std::max(12500, square / 1000)) + get_random(7500);
        if (c.training < 1 || c.training > 20) c.training = static_cast<int8_t>(std::clamp(rep / 500, 1, 20));
    }
}

namespace {

constexpr const char* kSource = "game_setup.cpp";

// A game object that could not be made ends the new game with the standard
// report.
bool made(const void* object, int line) {
    if (object) return true;
    report_failure(kSource, line);
    return false;
}

bool date_later(const DB_DATE& d, const DATE& than) {
    return d.year > than.year || (d.year == than.year && d.day > than.day);
}

}  // namespace

int32_t new_game() {
    GAME_SETUP_SERVICES& s = game_setup_services;
    // 1-2. Resources and the database.
    if (!resource_check(25, 50)) return 0;
    clear_past_meetings_caches();
    forget_simulated_stats_reset();
    if (!database.nations) {
        if (!load_database_from_folder(get_folder_path("QX3_DATA"), 1)) {
            report_failure("game_setup.cpp", 130);
            return 0;
        }
        if (game_config) game_config->save();
    }
    // 3-6. The database prepared for the game's size and leagues.
    s.prepare_b_teams();
    if (command_line_has("-verifypics")) verify_background_config();
    if (command_line_has("-verifyhist")) verify_history_files();
    if (command_line_has("-verifyplcfg"))
        read_player_setup_file(CFG_INJURY | CFG_MANAGER_CONF | CFG_FUTURE_TRANSFER | CFG_LOAN | CFG_ARSE, 1);
    if (command_line_has("-verifyeurocfg")) verify_euro_config();
    s.build_nation_name_ranges();
    s.compact_comp_history();
    const uint32_t flags = game_config ? game_config->option_flags : DEFAULT_OPTION_FLAGS;
    database_size = static_cast<uint8_t>(flags & 0x7);
    s.select_staff_for_database_size(database_size);
    s.compact_club_table(database_size == 1 || database_size == 2 ? 1 : 0);
    s.merge_b_team_staff();
    // 7. The reputation order.
    sort_club_order(1);
    // 8. The start date, four weeks before the season.
    if (!build_key_nation_table()) {
        report_failure("game_setup.cpp", 150);
        return 0;
    }
    set_game_start_date();
    game_start_date = game_start_date.subtract_weeks(4);
    // 9. Staff runtime table; no one joined after the start.
    staff_runtime_table.assign(static_cast<size_t>(database.staff_count), STAFF_STATE{});
    for (int32_t i = 0; i < database.staff_count; ++i) {
        qx3_staff& st = database.staff[i];
        if (date_later(st.club_date_joined, game_start_date)) {
            st.club_date_joined.day = game_start_date.day;
            st.club_date_joined.year = game_start_date.year;
            st.club_date_joined.leap = game_start_date.leap;
        }
        if (date_later(st.nation_date_joined, game_start_date)) {
            st.nation_date_joined.day = game_start_date.day;
            st.nation_date_joined.year = game_start_date.year;
            st.nation_date_joined.leap = game_start_date.leap;
        }
    }
    // 10-11. Club runtime table and the play timer.
    club_runtime_table.assign(static_cast<size_t>(database.club_count), CLUB_STATE{});
    play_timer_start = seconds_now();
    total_play_seconds = 0;
    // 12. Clubs.
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& c = database.clubs[i];
        c.continental_qualification = -1;
        for (qx3_staff* p : c.squad)
            if (p && !p->club_contracted) p->club_contracted = &c;
    }
    // 13-14. Players.
    s.initialise_players(current_date);
    if (!use_real_players || no_real_players) s.make_staff_fictional();
    // 15. The game's objects, in order.
    char progress[100];
    lang_sprintf(progress, "Initialising game data");
    const int32_t matches = (flags & OPT_MATCHES_5000)    ? MATCH_STATS_SMALL
                            : (flags & OPT_MATCHES_20000) ? MATCH_STATS_LARGE
                                                          : MATCH_STATS_NORMAL;
    auto step = [&](int k) {
        s.show_progress(progress, k, 41);
        if (k == 1) return 1;
        if (k == 11) {
            const int32_t disk = static_cast<int32_t>(static_cast<int64_t>(matches) * 3410 / 1048576);
            return resource_check(disk > 0 ? disk : 25, 25);
        }
        return resource_check(25, 25);
    };
    if (!step(1)) return 0;
    delete_temp_files("*.tmp");
    if (!step(2)) return 0;
    if (!assign_key_nation_indexes()) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (!step(3)) return 0;
    delete tactics;
    tactics = new (std::nothrow) TACTICS(nullptr);
    if (!made(tactics, __LINE__)) return 0;
    if (!step(4)) return 0;
    delete human_manager;
    human_manager = new (std::nothrow) HUMAN_MANAGER();
    if (!made(human_manager, __LINE__)) return 0;
    if (!step(5)) return 0;
    if (!step(6)) return 0;
    delete news_store;
    news_store = new (std::nothrow) NEWS();
    if (!made(news_store, __LINE__)) return 0;
    if (!step(7)) return 0;
    delete friendly_manager;
    friendly_manager = new (std::nothrow) FRIENDLY();
    if (!made(friendly_manager, __LINE__)) return 0;
    if (!step(8)) return 0;
    delete uefa_seeding;
    uefa_seeding = new (std::nothrow) UEFA_SEEDING();
    if (!made(uefa_seeding, __LINE__)) return 0;
    if (!step(9)) return 0;
    delete conmebol_seeding;
    conmebol_seeding = new (std::nothrow) CONMEBOL_SEEDING();
    if (!made(conmebol_seeding, __LINE__)) return 0;
    if (!step(10)) return 0;
    delete staff_records;
    staff_records = new (std::nothrow) STAFF_RECORDS(nullptr);
    if (!made(staff_records, __LINE__)) return 0;
    if (!step(11)) return 0;
    delete match_stats;
    match_stats = new (std::nothrow) MATCH_STATS(nullptr, matches);
    if (!made(match_stats, __LINE__)) return 0;
    if (!step(12)) return 0;
    delete club_records;
    club_records = new (std::nothrow) CLUB_RECORDS(nullptr);
    if (!made(club_records, __LINE__)) return 0;
    if (!step(13)) return 0;
    delete player_stats;
    player_stats = new (std::nothrow) PLAYER_STATS(nullptr);
    if (!made(player_stats, __LINE__)) return 0;
    if (!step(14)) return 0;
    delete club_history;
    club_history = new (std::nothrow) CLUB_HISTORY(nullptr);
    if (!made(club_history, __LINE__)) return 0;
    if (!step(15)) return 0;
    delete host_country;
    host_country = new (std::nothrow) HOST_COUNTRY();
    if (!made(host_country, __LINE__)) return 0;
    if (!step(16)) return 0;
    delete discipline_manager;
    discipline_manager = new (std::nothrow) DISCIPLINE_MANAGER(nullptr);
    if (!made(discipline_manager, __LINE__)) return 0;
    for (int k = 17; k <= 18; ++k)
        if (!step(k)) return 0;
    if (!step(19)) return 0;
    delete awol_manager;
    awol_manager = new (std::nothrow) AWOL_MANAGER(nullptr);
    if (!made(awol_manager, __LINE__)) return 0;
    if (!step(20)) return 0;
    delete injury_manager;
    injury_manager = new (std::nothrow) INJURY_MANAGER(nullptr);
    if (!made(injury_manager, __LINE__)) return 0;
    if (!step(21)) return 0;
    if (!step(22)) return 0;
    delete virtual_staff;
    virtual_staff = new (std::nothrow) VIRTUAL_STAFF();
    if (!made(virtual_staff, __LINE__)) return 0;
    if (!step(23)) return 0;
    delete stadium_manager;
    stadium_manager = new (std::nothrow) STADIUM();
    if (!made(stadium_manager, __LINE__)) return 0;
    if (!step(24)) return 0;
    delete fix_man;
    fix_man = new (std::nothrow) FIX_MAN(static_cast<int16_t>(current_date.year), nullptr, 1);
    if (!made(fix_man, __LINE__)) return 0;
    if (!step(25)) return 0;
    delete reserve_comp;
    reserve_comp = new (std::nothrow) RESERVE_COMP();
    if (!made(reserve_comp, __LINE__)) return 0;
    // Step 25 again for the key nations' competitions.
    if (!step(25)) return 0;
    if (!create_key_nation_comps()) {
        report_failure("game_setup.cpp", 230);
        return 0;
    }
    if (!step(26)) return 0;
    if (!build_competition_table()) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (!step(27)) return 0;
    delete squad_manager;
    squad_manager = new (std::nothrow) SQUAD_MANAGER();
    if (!made(squad_manager, __LINE__)) return 0;
    if (!step(28)) return 0;
    reserve_comp->create_companions();
    for (int k = 29; k <= 31; ++k)
        if (!step(k)) return 0;
    if (!step(32)) return 0;
    delete transfer_manager;
    transfer_manager = new (std::nothrow) TRANSFER_MANAGER(nullptr);
    if (!made(transfer_manager, __LINE__)) return 0;
    if (!step(33)) return 0;
    set_club_defaults();
    if (!step(34)) return 0;
    delete player_regen;
    player_regen = new (std::nothrow) PLAYER_REGEN(nullptr);
    if (!made(player_regen, __LINE__)) return 0;
    for (int k = 35; k <= 36; ++k)
        if (!step(k)) return 0;
    if (!step(37)) return 0;
    delete officials_manager;
    officials_manager = new (std::nothrow) OFFICIALS_MANAGER(nullptr);
    if (!made(officials_manager, __LINE__)) return 0;
    if (!step(38)) return 0;
    squad_manager->setup_new_game();
    if (!step(39)) return 0;
    delete simulated_stats;
    simulated_stats = new (std::nothrow) SIMULATED_STATS(nullptr);
    if (!made(simulated_stats, __LINE__)) return 0;
    if (!step(40)) return 0;
    delete game_weather;
    game_weather = new (std::nothrow) WEATHER();
    if (!made(game_weather, __LINE__)) return 0;
    if (!step(41)) return 0;
    // Step 41 again: the media outlets.
    if (!step(41)) return 0;
    delete media_pundits;
    media_pundits = new (std::nothrow) MEDIA_PUNDITS();
    if (!made(media_pundits, __LINE__)) return 0;
    // 16-17. The calendar up to the start date.
    s.initialise_leagues();
    game_in_progress = 1;
    game_has_save_name = 0;
    return 1;
}
