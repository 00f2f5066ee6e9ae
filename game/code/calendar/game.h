#pragma once
// The game calendar: the session that follows start-up (logos, the pre-game
// setup, the opening fixtures) and the never-ending loop of three time slots
// a day, each with its matches, its management work and, when the stop rules
// say so, the human managers' turn at their screens.
//
// Every service the loop calls goes through `game_steps`, one entry per
// call, each bound to the service's owner. Tests replace entries with
// recorders to watch the order.
#include "Date.h"

#include <cstdint>
#include <functional>

struct qx3_staff;
struct qx3_club_comp;
struct KEY_NATION;

struct GAME_LOOP_STEPS {
    // Calendar pass, step 1.
    std::function<void(int16_t year)> fix_man_change_year;
    // Step 2: the human managers marked not playing, the displays with
    // manager views, the Manager Status screen and the screen loop.
    std::function<int32_t()> not_playing_count;
    std::function<bool(int display)> display_has_views;
    std::function<void(int display)> open_manager_status_screen;
    std::function<void()> monitor;
    // Step 3: the slot's matches.
    std::function<void(const DATE& date, uint8_t slot)> match_day_create;
    std::function<void()> match_day_show_matches;
    std::function<void()> match_day_play;
    std::function<void(const DATE& date)> comps_process_day;
    std::function<void(const DATE& date)> staff_records_daily_update;
    std::function<void()> match_day_destroy;
    // Step 4: management work.
    std::function<void(const DATE& date)> update_staff_ages;
    std::function<void(const DATE& date, uint8_t slot)> transfer_daily_update;
    std::function<void(const DATE& date, uint8_t slot)> contract_daily_update;
    // The end-of-day work, in its order.
    std::function<void()> update_weekly_reputations;
    std::function<void()> update_club_status_table;
    std::function<void()> weather_daily_update;
    std::function<void()> injury_daily_update;
    std::function<void(const DATE& date)> discipline_daily_update;
    std::function<void()> uefa_seeding_process_day;
    std::function<void(const DATE& date)> award_daily_update;
    std::function<void()> run_competitions_daily;
    std::function<void()> update_all_players_daily;
    std::function<void()> update_club_squad_morale;
    std::function<void(const DATE& date)> host_country_daily_update;
    std::function<void()> update_game_data;
    std::function<void()> update_nation_coefficients;
    std::function<void(const DATE& date)> national_teams_daily_update;
    std::function<void()> shortlist_daily_update;
    std::function<void()> shortlist_refresh_manager_lists;
    std::function<void(const DATE& date)> finance_daily_update;
    std::function<void()> carry_out_retirements;
    std::function<void()> regenerate_players;
    std::function<void(const DATE& date)> training_daily_update;
    std::function<void()> plan_retirements;
    std::function<void()> sort_club_order;
    std::function<void()> officials_clear_daily_assignments;
    std::function<void()> simulated_stats_daily_update;
    std::function<void()> manager_manager_daily_update;
    std::function<void(const DATE& date)> stadium_daily_update;
    std::function<void()> awol_daily_update;
    std::function<void()> fine_daily_update;
    std::function<void()> update_squad_relationships;
    std::function<void()> check_players_going_missing;
    // Every slot with management work.
    std::function<void()> deliver_record_news;
    std::function<void()> scout_daily_update;
    // Step 7: the start of a day.
    std::function<void()> computer_shortlist_bids;
    std::function<void()> create_agent_transfer_story;
    std::function<void()> expire_stories;
    // Step 8: the status line.
    std::function<void(const char* text)> show_status_line;
    std::function<void()> pump_messages;

    // What the daily cycle calls besides the loop's steps: the fixture
    // manager's end of day, a progress line on every display, the end of the
    // calendar run before a new game, and the season change-over's calls.
    std::function<void()> fix_man_end_of_day;
    std::function<void(const char* text, int32_t step, int32_t steps)> show_progress;
    std::function<void()> create_shortlists;
    std::function<void(int32_t mode)> read_player_setup_file;
    std::function<void()> injury_prepare_new_game;
    std::function<void(KEY_NATION& entry)> club_records_close_season;
    std::function<void(KEY_NATION& entry)> player_stats_close_season;
    std::function<void(KEY_NATION& entry)> finance_weekly_update;
    std::function<void(KEY_NATION& entry)> staff_records_close_season;
    std::function<void(qx3_club_comp* comp)> discipline_reset_competition;
    std::function<void()> recreate_simulated_stats;

    // The human managers' turn.
    std::function<int32_t()> count_managers_in_play;
    std::function<bool()> take_left_click;
    std::function<void()> open_job_information_screen;
    std::function<int32_t()> free_disk_mb;
    std::function<int32_t()> available_memory_mb;
    std::function<void(qx3_staff* manager, int filter)> open_news_screen;
    std::function<void(qx3_staff* manager)> open_club_screen_for_manager;
    std::function<bool(qx3_staff* manager, int mode)> has_news_needing_attention;
    std::function<bool(qx3_staff* manager)> is_on_holiday;
    // True when the manager's staff record names a contracted club or
    // national side.
    std::function<bool(qx3_staff* manager)> has_contracted_team;
};

// The steps as the loop calls them; bind_default_game_steps puts back the
// owners' services.
extern GAME_LOOP_STEPS game_steps;
void bind_default_game_steps();

// The day on which the game next stops for every human manager.
extern DATE stop_date;

// After start-up: logos, the pre-game setup, then the calendar for ever.
// Returns only when the setup reports that no game was set up.
void run_game_session();
// One pass of the calendar: one time slot (steps 1 to 8).
void run_calendar_pass();
// The stop rules; true when the game stopped (the screen loop ran).
bool run_human_managers_turn(DATE& stop);
// The last sixteen staff records: slot i (0 = the last record) or null.
qx3_staff* get_human_manager_slot(int slot);
// How many human-manager slots are in play (state 1); with only_continued
// only those whose screens have continued (Setup_helpers).
int32_t count_human_managers(int only_continued);
// The first year the calendar gave the fixture manager is forgotten (a new
// session starts with no year given).
void forget_calendar_year();

// The logos and intro sounds of the session's start.
void show_logos();

// The competitions whose opening fixtures are announced when a fresh game
// begins: each human manager's division, once.
void announce_opening_fixtures();
