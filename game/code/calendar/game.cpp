#include "game.h"
#include "match_day_link.h"
#include "player_setup.h"

#include "Database.h"
#include "Database_staff.h"
#include "club_records.h"
#include "comp.h"
#include "fix_man.h"
#include "host_country.h"
#include "stadium.h"
#include "league.h"
#include "uefa_seeding.h"
#include "errors.h"
#include "game_config.h"
#include "game_setup.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "input_state.h"
#include "key_nation.h"
#include "main.h"
#include "match_day.h"
#include "os.h"
#include "player_update.h"
#include "scrman.h"
#include "simulated_stats.h"
#include "sound.h"
#include "startup.h"
#include "weather.h"
#include "club_screens.h"
#include "news.h"
#include "officials_manager.h"
#include "player_regen.h"
#include "news_screen.h"
#include "awol_manager.h"
#include "injury_manager.h"
#include "discipline_manager.h"
#include "daily_cycle.h"
#include "squad_morale.h"
#include "transfer_manager.h"
#include "player_stats.h"
#include "staff_records.h"

#include <algorithm>
#include <new>
#include <vector>

GAME_LOOP_STEPS game_steps;
DATE stop_date;

namespace {

constexpr const char* kSource = "game.cpp";

// The year last given to the fixture manager; none before the first pass.
bool year_given = false;
int16_t year_last_given = 0;

bool has_team(qx3_staff* m) { return m && (m->club_contracted || m->nation_contracted); }

}  // namespace

void forget_calendar_year() { year_given = false; }

void bind_default_game_steps() {
    GAME_LOOP_STEPS& s = game_steps;
    s = GAME_LOOP_STEPS{};
    auto none = [] {};
    auto none_date = [](const DATE&) {};
    auto none_slot = [](const DATE&, uint8_t) {};
    s.fix_man_change_year = [](int16_t year) {
        if (fix_man) fix_man->switch_year(year);
    };
    s.not_playing_count = [] { return human_manager ? human_manager->not_playing_count() : 0; };
    s.display_has_views = [](int d) { return screen_manager().view_count[d] > 0; };
    s.open_manager_status_screen = [](int) { open_manager_status_screen(); };
    s.monitor = [] { screen_manager().monitor(); };
    // One match day at a time: a new one replaces any left over.
    s.match_day_create = [](const DATE& date, uint8_t slot) {
        delete match_day;
        match_day = new (std::nothrow) MATCH_DAY(&date, slot);
        if (!match_day) report_failure(kSource, __LINE__);
    };
    s.match_day_show_matches = [] {
        if (match_day) match_day->show_day_screen();
    };
    s.match_day_play = [] {
        if (match_day) match_day->play();
    };
    s.match_day_destroy = [] {
        delete match_day;
        match_day = nullptr;
    };
    s.comps_process_day = [](const DATE& date) {
        for (COMP* c : comp_table)
            if (c) c->process_day(&date, 0);
    };
    s.staff_records_daily_update = [](const DATE& date) {
        if (staff_records) staff_records->update_month(date);
    };
    s.update_staff_ages = [](const DATE& date) {
        for (int32_t i = 0; i < database.staff_count; ++i)
            database.staff[i].year_of_birth = get_staff_age(&database.staff[i], date);
    };
    s.transfer_daily_update = [](const DATE& date, uint8_t slot) {
        if (transfer_manager) transfer_manager->daily_update(date, slot);
    };
    s.contract_daily_update = none_slot;
    s.update_weekly_reputations = update_weekly_club_reputations;
    s.update_club_status_table = update_club_status_table;
    s.weather_daily_update = [] {
        if (game_weather) game_weather->daily_update();
    };
    s.injury_daily_update = [] {
        if (injury_manager) injury_manager->daily_update();
    };
    s.discipline_daily_update = [](const DATE& today) {
        if (discipline_manager) discipline_manager->daily_update(today);
    };
    s.uefa_seeding_process_day = [] {
        if (!uefa_seeding) return;
        // The yearly seeding is asked for by the European club competitions
        // before each new season; until their own classes run, the first
        // daily call of a calendar year asks for it (later calls that year
        // do nothing), so that the clubs' European places and the seeding's
        // year are known.
        uefa_seeding->process_day(0);
        uefa_seeding->process_day(1);
    };
    s.award_daily_update = none_date;
    s.run_competitions_daily = [] { run_competitions_daily(1); };
    s.update_all_players_daily = [] { ::update_all_players_daily(); };
    s.update_club_squad_morale = update_club_squad_morale;
    s.host_country_daily_update = [](const DATE& date) {
        if (host_country) host_country->process_day(date);
    };
    s.update_game_data = update_game_data;
    s.update_nation_coefficients = update_nation_coefficients;
    s.national_teams_daily_update = none_date;
    s.shortlist_daily_update = none;
    s.shortlist_refresh_manager_lists = none;
    s.finance_daily_update = none_date;
    s.carry_out_retirements = [] {
        if (player_regen) player_regen->carry_out_retirements();
    };
    s.regenerate_players = [] {
        if (player_regen) player_regen->regenerate_players();
    };
    s.training_daily_update = none_date;
    s.plan_retirements = [] {
        if (player_regen) player_regen->plan_retirements();
    };
    s.sort_club_order = [] { sort_club_order(0); };
    s.officials_clear_daily_assignments = [] {
        if (officials_manager) officials_manager->clear_used_flags();
    };
    s.simulated_stats_daily_update = [] {
        if (simulated_stats) simulated_stats->daily_update();
    };
    s.manager_manager_daily_update = none;
    s.stadium_daily_update = [](const DATE& date) {
        if (stadium_manager) stadium_manager->daily_update(date);
    };
    s.awol_daily_update = [] {
        if (awol_manager) awol_manager->daily_update();
    };
    s.fine_daily_update = none;
    s.update_squad_relationships = update_squad_relationships;
    s.check_players_going_missing = check_players_going_missing;
    s.deliver_record_news = club_records_send_news;
    s.scout_daily_update = none;
    s.computer_shortlist_bids = run_computer_shortlist_bids;
    s.create_agent_transfer_story = none;
    s.expire_stories = none;
    s.show_status_line = [](const char* text) { screen_manager().show_progress(text, -1, 0, -1); };
    s.pump_messages = [] { process_messages(); };
    s.count_managers_in_play = [] { return count_human_managers(0); };
    s.take_left_click = [] {
        bool clicked = left_button_clicked != 0;
        return clicked;
    };
    s.open_job_information_screen = none;
    s.free_disk_mb = [] { return get_free_disk_space_mb(nullptr); };
    s.available_memory_mb = [] { return get_available_memory_mb(); };
    s.open_news_screen = [](qx3_staff* m, int filter) { ::open_news_screen(m, filter); };
    s.open_club_screen_for_manager = [](qx3_staff* m) { ::open_club_screen_for_manager(m, 0, 0, 0, 0); };
    s.has_news_needing_attention = [](qx3_staff* m, int mode) { return NEWS::has_news_needing_attention(m, mode); };
    s.is_on_holiday = [](qx3_staff* m) { return human_manager && human_manager->is_on_holiday(m) != 0; };
    s.has_contracted_team = has_team;
    s.fix_man_end_of_day = [] {
        if (fix_man) fix_man->end_of_day();
    };
    s.show_progress = [](const char* text, int32_t step, int32_t steps) {
        screen_manager().show_progress(text, step, steps, -1);
    };
    s.create_shortlists = [] {
        if (transfer_manager)
            if (SHORTLIST_MANAGER* m = transfer_manager->get_shortlist_manager()) m->create_shortlists();
    };
    s.read_player_setup_file = [](int32_t kinds) { read_player_setup_file(kinds, 0); };
    s.injury_prepare_new_game = [] {
        if (injury_manager) injury_manager->set_preseason_fitness();
    };
    s.club_records_close_season = club_records_close_season;
    s.player_stats_close_season = [](KEY_NATION& e) {
        if (player_stats) player_stats->close_season(e);
    };
    s.finance_weekly_update = [](KEY_NATION&) {};
    s.staff_records_close_season = [](KEY_NATION& e) {
        if (staff_records) staff_records->close_season(e);
    };
    s.discipline_reset_competition = [](qx3_club_comp* comp) {
        if (discipline_manager) discipline_manager->start_comp_season(comp);
    };
    // The groups are dealt again from the clubs without a running
    // competition after the change-over.
    s.recreate_simulated_stats = [] {
        delete simulated_stats;
        simulated_stats = new (std::nothrow) SIMULATED_STATS(nullptr);
        if (!simulated_stats) report_failure(kSource, __LINE__);
    };
}

qx3_staff* get_human_manager_slot(int slot) {
    if (slot < 0 || slot >= DB_HUMAN_MANAGERS || database.staff_count < DB_HUMAN_MANAGERS || !database.staff)
        return nullptr;
    return &database.staff[database.staff_count - 1 - slot];
}

bool run_human_managers_turn(DATE& stop) {
    GAME_LOOP_STEPS& s = game_steps;
    // 1. No one in play: a click opens the Job Information screen.
    if (s.count_managers_in_play() == 0 && s.take_left_click()) {
        s.open_job_information_screen();
        s.monitor();
        return true;
    }
    std::vector<qx3_staff*> used;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (m && m->classification != 0) used.push_back(m);
    }
    // 2. Stop for everybody.
    if (current_date == stop || s.free_disk_mb() < 25 || s.available_memory_mb() < 25) {
        for (qx3_staff* m : used) {
            if (!s.has_contracted_team(m) || s.has_news_needing_attention(m, 0))
                s.open_news_screen(m, 0);
            else
                s.open_club_screen_for_manager(m);
        }
        if (used.empty()) s.open_manager_status_screen(0);
        stop = current_date.add_weeks(1);
        s.monitor();
        return true;
    }
    // 3. Stop for news.
    std::vector<qx3_staff*> with_news;
    for (qx3_staff* m : used)
        if (s.has_news_needing_attention(m, 1) && !s.is_on_holiday(m)) with_news.push_back(m);
    if (with_news.empty()) return false;
    for (qx3_staff* m : used) {
        if (std::find(with_news.begin(), with_news.end(), m) != with_news.end())
            s.open_news_screen(m, 1);
        else if (s.has_contracted_team(m))
            s.open_club_screen_for_manager(m);
        else
            s.open_news_screen(m, 0);
    }
    stop = current_date.add_weeks(1);
    s.monitor();
    return true;
}

void run_calendar_pass() {
    GAME_LOOP_STEPS& s = game_steps;
    // 1. Year change.
    int16_t year = static_cast<int16_t>(current_date.year);
    if (!year_given || year != year_last_given) {
        s.fix_man_change_year(year);
        year_given = true;
        year_last_given = year;
    }
    // 2. Pending managers.
    while (s.not_playing_count() > 0) {
        for (int d = 0; d < DISPLAY_SLOTS; ++d)
            if (s.display_has_views(d)) s.open_manager_status_screen(d);
        s.monitor();
    }
    // 3. The slot's matches.
    s.match_day_create(current_date, time_of_day);
    s.match_day_show_matches();
    s.match_day_play();
    s.comps_process_day(current_date);
    s.staff_records_daily_update(current_date);
    s.match_day_show_matches();
    s.match_day_destroy();
    // 4. Management work, once per slot.
    if (!(current_date == last_date && time_of_day == last_time_of_day)) {
        s.update_staff_ages(current_date);
        s.transfer_daily_update(current_date, time_of_day);
        s.contract_daily_update(current_date, time_of_day);
        if (time_of_day == 2) {
            int day = current_date.day;
            if (current_date.get_day_of_week() == 1) s.update_weekly_reputations();
            if (day % 7 == 0) s.update_club_status_table();
            s.weather_daily_update();
            s.injury_daily_update();
            s.discipline_daily_update(current_date);
            s.uefa_seeding_process_day();
            s.award_daily_update(current_date);
            s.run_competitions_daily();
            s.update_all_players_daily();
            s.update_club_squad_morale();
            s.host_country_daily_update(current_date);
            s.update_game_data();
            s.update_nation_coefficients();
            s.national_teams_daily_update(current_date);
            if (day % 30 == 0) s.shortlist_daily_update();
            s.shortlist_refresh_manager_lists();
            s.finance_daily_update(current_date);
            s.carry_out_retirements();
            s.regenerate_players();
            s.training_daily_update(current_date);
            if (day == 0 || day == 80 || day == 173 || day == 250) s.plan_retirements();
            s.sort_club_order();
            s.officials_clear_daily_assignments();
            s.simulated_stats_daily_update();
            s.manager_manager_daily_update();
            s.stadium_daily_update(current_date);
            s.awol_daily_update();
            s.fine_daily_update();
            s.update_squad_relationships();
            s.check_players_going_missing();
        }
        s.deliver_record_news();
        s.scout_daily_update();
        last_date = current_date;
        last_time_of_day = time_of_day;
    }
    // 5. The human managers' turn.
    while (run_human_managers_turn(stop_date)) {
    }
    // 6. Time moves on.
    if (++time_of_day > 2) {
        time_of_day = 0;
        current_date = current_date.add_days(1);
    }
    // 7. The start of a day.
    if (computer_bids_enabled && time_of_day == 0) {
        s.computer_shortlist_bids();
        s.create_agent_transfer_story();
        s.expire_stories();
    }
    // 8. The status line.
    char text[1000];
    if (!current_date.format_long(text, sizeof text, time_of_day)) text[0] = 0;
    s.show_status_line(text);
    s.pump_messages();
}

void show_logos() {
    process_messages();
    const char* names[3] = {"logo.rgn", "kelvane.rgn", "rnq.rgn"};
    PICTURE* logos[3] = {};
    for (int i = 0; i < 3; ++i) {
        logos[i] = load_picture(make_data_path("VL_DATA", names[i]));
        if (!logos[i]) {
            report_failure(kSource, 250);
            for (PICTURE*& p : logos) {
                free_picture(p);
                p = nullptr;
            }
            return;
        }
    }
    auto free_all = [&] {
        for (PICTURE*& p : logos) {
            free_picture(p);
            p = nullptr;
        }
    };
    auto stop_sounds = [] {
        if (game_sound) game_sound->stop_all();
    };
    // Waits while the condition holds, pumping messages; false when the
    // left button (held) ended it.
    auto wait = [](auto&& condition) {
        while (condition()) {
            process_messages();
            if (left_button_down) return false;
            if (run_time_over()) return true;
            qxp_sleep_a_little();
        }
        return true;
    };
    auto centred = [](PICTURE* p, int step) {
        int left = (800 - p->width) / 2;
        int top = (600 - p->height) / 2;
        if (step > 0) put_picture(left, top, p);
        fade_rect(left, top, left + p->width, top + p->height, step);
    };
    auto hold = [&](int32_t ms) {
        int32_t until = get_clock_ticks() + ms;
        return wait([&] { return get_clock_ticks() < until; });
    };
    bool second_plays = false;
    int second = -1;
    if (game_sound) {
        int first = game_sound->play(2, make_data_path("QX3_SOUNDS", "intro1.wav"), 0);
        if (!wait([&] { return first >= 0 && game_sound->is_playing(first); })) {
            stop_sounds();
            free_all();
            return;
        }
        second = game_sound->play(2, make_data_path("QX3_SOUNDS", "intro2.wav"), 0);
        second_plays = second >= 0;
    }
    centred(logos[0], 70);
    bool held = false;
    if (second_plays)
        held = !wait([&] { return game_sound && game_sound->is_playing(second); });
    else
        held = !hold(2500);
    if (held) {
        stop_sounds();
        centred(logos[0], -50);
    } else {
        centred(logos[0], -50);
        stop_sounds();
        centred(logos[1], 70);
        hold(2500);
        centred(logos[1], -50);
    }
    centred(logos[2], 70);
    hold(2500);
    centred(logos[2], -50);
    free_all();
}

void announce_opening_fixtures() {
    std::vector<COMP*> handled;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) {
        qx3_staff* m = get_human_manager_slot(i);
        if (!m || m->classification != 1 || !m->club_contracted || !m->club_contracted->division) continue;
        COMP* c = get_comp(m->club_contracted->division->id);
        if (!c || std::find(handled.begin(), handled.end(), c) != handled.end()) continue;
        if (c->kind == COMP_KIND_LEAGUE && !game_setup_services.league_has_started(c))
            game_setup_services.announce_opening_fixtures(c);
        handled.push_back(c);
    }
}

void run_game_session() {
    show_logos();
    if (!run_pre_game_setup()) {
        destroy_game_data(1);
        return;
    }
    stop_date = current_date;
    if (fresh_game) announce_opening_fixtures();
    forget_calendar_year();
    // Each idle pass of the screen loop moves a live match day on.
    screen_manager().idle_step = advance_match_day_callback;
    for (;;) run_calendar_pass();
}
