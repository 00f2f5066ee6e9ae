// The calendar loop's order of calls, its once-per-slot management work, the
// start-of-day bids and the human managers' stop rules, watched through
// recorders put in place of every service.
#include "Database.h"
#include "game.h"
#include "game_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

#define REC0(field) s.field = [] { calls.push_back(#field); }
#define REC1(field) s.field = [](auto&&...) { calls.push_back(#field); }

void bind_recorders() {
    bind_default_game_steps();
    GAME_LOOP_STEPS& s = game_steps;
    REC1(fix_man_change_year);
    s.not_playing_count = [] { return 0; };
    s.display_has_views = [](int) { return false; };
    REC1(open_manager_status_screen);
    REC0(monitor);
    REC1(match_day_create);
    REC0(match_day_show_matches);
    REC0(match_day_play);
    REC1(comps_process_day);
    REC1(staff_records_daily_update);
    REC0(match_day_destroy);
    REC1(update_staff_ages);
    REC1(transfer_daily_update);
    REC1(contract_daily_update);
    REC0(update_weekly_reputations);
    REC0(update_club_status_table);
    REC0(weather_daily_update);
    REC0(injury_daily_update);
    REC1(discipline_daily_update);
    REC0(uefa_seeding_process_day);
    REC1(award_daily_update);
    REC0(run_competitions_daily);
    REC0(update_all_players_daily);
    REC0(update_club_squad_morale);
    REC1(host_country_daily_update);
    REC0(update_game_data);
    REC0(update_nation_coefficients);
    REC1(national_teams_daily_update);
    REC0(shortlist_daily_update);
    REC0(shortlist_refresh_manager_lists);
    REC1(finance_daily_update);
    REC0(carry_out_retirements);
    REC0(regenerate_players);
    REC1(training_daily_update);
    REC0(plan_retirements);
    REC0(sort_club_order);
    REC0(officials_clear_daily_assignments);
    REC0(simulated_stats_daily_update);
    REC0(manager_manager_daily_update);
    REC1(stadium_daily_update);
    REC0(awol_daily_update);
    REC0(fine_daily_update);
    REC0(update_squad_relationships);
    REC0(check_players_going_missing);
    REC0(deliver_record_news);
    REC0(scout_daily_update);
    REC0(computer_shortlist_bids);
    REC0(create_agent_transfer_story);
    REC0(expire_stories);
    REC1(show_status_line);
    REC0(pump_messages);
    s.count_managers_in_play = [] { return 1; };
    s.take_left_click = [] { return false; };
    REC0(open_job_information_screen);
    s.free_disk_mb = [] { return 4096; };
    s.available_memory_mb = [] { return 4096; };
    s.open_news_screen = [](qx3_staff*, int filter) { calls.push_back("news" + std::to_string(filter)); };
    s.open_club_screen_for_manager = [](qx3_staff*) { calls.push_back("club"); };
    s.has_news_needing_attention = [](qx3_staff*, int) { return false; };
    s.is_on_holiday = [](qx3_staff*) { return false; };
}

const std::vector<std::string> slot_matches = {"match_day_create", "match_day_show_matches", "match_day_play",
                                               "comps_process_day", "staff_records_daily_update",
                                               "match_day_show_matches", "match_day_destroy"};
const std::vector<std::string> slot_management = {"update_staff_ages", "transfer_daily_update",
                                                  "contract_daily_update"};
const std::vector<std::string> slot_end = {"deliver_record_news", "scout_daily_update"};
const std::vector<std::string> status = {"show_status_line", "pump_messages"};
const std::vector<std::string> day_start = {"computer_shortlist_bids", "create_agent_transfer_story",
                                            "expire_stories"};

// The evening's steps; the gated ones only when asked.
std::vector<std::string> evening(bool weekday_1, bool day_7, bool day_30, bool retirement_day) {
    std::vector<std::string> e;
    if (weekday_1) e.push_back("update_weekly_reputations");
    if (day_7) e.push_back("update_club_status_table");
    for (const char* n : {"weather_daily_update", "injury_daily_update", "discipline_daily_update",
                          "uefa_seeding_process_day", "award_daily_update", "run_competitions_daily",
                          "update_all_players_daily", "update_club_squad_morale", "host_country_daily_update",
                          "update_game_data", "update_nation_coefficients", "national_teams_daily_update"})
        e.push_back(n);
    if (day_30) e.push_back("shortlist_daily_update");
    for (const char* n : {"shortlist_refresh_manager_lists", "finance_daily_update", "carry_out_retirements",
                          "regenerate_players", "training_daily_update"})
        e.push_back(n);
    if (retirement_day) e.push_back("plan_retirements");
    for (const char* n : {"sort_club_order", "officials_clear_daily_assignments", "simulated_stats_daily_update",
                          "manager_manager_daily_update", "stadium_daily_update", "awol_daily_update",
                          "fine_daily_update", "update_squad_relationships", "check_players_going_missing"})
        e.push_back(n);
    return e;
}

void append(std::vector<std::string>& out, const std::vector<std::string>& part) {
    out.insert(out.end(), part.begin(), part.end());
}

class GameLoop : public testing::Test {
protected:
    void SetUp() override {
        reset_game_state();
        forget_calendar_year();
        bind_recorders();
        calls.clear();
    }
    void TearDown() override {
        reset_game_state();
        bind_default_game_steps();
        database.staff = nullptr;
        database.staff_count = 0;
    }
    // The clock at the morning of a day of 2000; the management work of the
    // previous slot done, the stop date far away.
    void start_at(int16_t day) {
        current_date = DATE::from_day_of_year(day, 2000);
        time_of_day = 0;
        last_date = DATE::from_day_of_year(static_cast<int16_t>(day - 1), 2000);
        last_time_of_day = 2;
        stop_date = DATE::from_day_of_year(0, 2001);
    }
};

// Day 210 of 2000 is a Saturday (1 January 2000 was one) and a multiple of 7
// and of 30; 211 and 212 are neither, and none of the three is a Tuesday.
TEST_F(GameLoop, ThreeDaysCallEverythingInTheLoopsOrder) {
    start_at(210);
    for (int pass = 0; pass < 9; ++pass) run_calendar_pass();
    std::vector<std::string> expected = {"fix_man_change_year"};
    for (int day = 0; day < 3; ++day) {
        for (int slot = 0; slot < 3; ++slot) {
            append(expected, slot_matches);
            append(expected, slot_management);
            if (slot == 2) append(expected, evening(false, day == 0, day == 0, false));
            append(expected, slot_end);
            if (slot == 2) append(expected, day_start);
            append(expected, status);
        }
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(current_date, DATE::from_day_of_year(213, 2000));
    EXPECT_EQ(time_of_day, 0);
    EXPECT_EQ(last_date, DATE::from_day_of_year(212, 2000));
    EXPECT_EQ(last_time_of_day, 2);
}

struct EveningCase {
    int16_t day;
    bool weekday_1, day_7, day_30, retirement;
};

TEST_F(GameLoop, TheEveningsGatedStepsFollowTheirDays) {
    const EveningCase cases[] = {
        {0, false, true, true, true},       // Saturday 1 January
        {80, true, false, false, true},     // Tuesday
        {173, false, false, false, true},   // Thursday
        {250, false, false, false, true},   // Thursday
        {213, true, false, false, false},   // Tuesday
        {217, false, true, false, false},   // Saturday, a multiple of 7
        {240, false, false, true, false},   // Monday, a multiple of 30
        {91, false, true, false, false},    // Saturday, 7 x 13
    };
    for (const EveningCase& c : cases) {
        SCOPED_TRACE(c.day);
        start_at(c.day);
        time_of_day = 2;
        last_time_of_day = 1;
        last_date = current_date;
        forget_calendar_year();
        calls.clear();
        run_calendar_pass();
        std::vector<std::string> expected = {"fix_man_change_year"};
        append(expected, slot_matches);
        append(expected, slot_management);
        append(expected, evening(c.weekday_1, c.day_7, c.day_30, c.retirement));
        append(expected, slot_end);
        append(expected, day_start);
        append(expected, status);
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(GameLoop, WithoutComputerBidsTheDayStartsWithNoBidsOrStories) {
    start_at(211);
    time_of_day = 2;
    computer_bids_enabled = 0;
    run_calendar_pass();
    for (const std::string& n : day_start) EXPECT_EQ(std::count(calls.begin(), calls.end(), n), 0) << n;
    EXPECT_EQ(time_of_day, 0);
    EXPECT_EQ(current_date, DATE::from_day_of_year(212, 2000));
}

TEST_F(GameLoop, ASlotWhoseWorkIsDoneGetsItsMatchesOnly) {
    start_at(211);
    last_date = current_date;
    last_time_of_day = 0;
    run_calendar_pass();
    std::vector<std::string> expected = {"fix_man_change_year"};
    append(expected, slot_matches);
    append(expected, status);
    EXPECT_EQ(calls, expected);
}

TEST_F(GameLoop, TheFixtureManagerSwitchesAtTheFirstPassOfANewYear) {
    current_date = DATE::from_day_of_year(365, 2000);  // 31 December of a leap year
    time_of_day = 2;
    stop_date = DATE::from_day_of_year(100, 2001);
    std::vector<int16_t> years;
    game_steps.fix_man_change_year = [&](int16_t y) { years.push_back(y); };
    run_calendar_pass();
    run_calendar_pass();
    run_calendar_pass();
    EXPECT_EQ(years, (std::vector<int16_t>{2000, 2001}));
}

// Sixteen human-manager slots as the last sixteen staff records.
class HumanTurn : public GameLoop {
protected:
    qx3_staff staff[20] = {};
    qx3_club club;
    void SetUp() override {
        GameLoop::SetUp();
        for (int i = 0; i < 20; ++i) staff[i].id = i;
        database.staff = staff;
        database.staff_count = 20;
        start_at(100);
        stop_date = DATE::from_day_of_year(50, 2001);
    }
    qx3_staff* slot(int i) { return &staff[19 - i]; }
};

TEST_F(HumanTurn, WithNobodyInPlayAClickOpensTheJobInformation) {
    game_steps.count_managers_in_play = [] { return 0; };
    EXPECT_FALSE(run_human_managers_turn(stop_date));
    EXPECT_TRUE(calls.empty());
    game_steps.take_left_click = [] { return true; };
    EXPECT_TRUE(run_human_managers_turn(stop_date));
    EXPECT_EQ(calls, (std::vector<std::string>{"open_job_information_screen", "monitor"}));
}

TEST_F(HumanTurn, OnTheStopDateEveryUsedSlotGetsItsScreenAndTheStopMovesAWeek) {
    slot(0)->classification = 1;
    slot(0)->club_contracted = &club;
    slot(1)->classification = 1;  // no club: the news screen
    slot(2)->classification = 5;  // being created: used
    slot(2)->club_contracted = &club;
    stop_date = current_date;
    game_steps.has_news_needing_attention = [this](qx3_staff* m, int mode) { return mode == 0 && m == slot(2); };
    EXPECT_TRUE(run_human_managers_turn(stop_date));
    EXPECT_EQ(calls, (std::vector<std::string>{"club", "news0", "news0", "monitor"}));
    EXPECT_EQ(stop_date, current_date.add_weeks(1));
}

TEST_F(HumanTurn, WithNoSlotUsedTheStopShowsTheManagerStatus) {
    stop_date = current_date;
    EXPECT_TRUE(run_human_managers_turn(stop_date));
    EXPECT_EQ(calls, (std::vector<std::string>{"open_manager_status_screen", "monitor"}));
}

TEST_F(HumanTurn, ShortDiskOrMemoryStopsForEverybody) {
    slot(0)->classification = 1;
    slot(0)->club_contracted = &club;
    for (int which = 0; which < 2; ++which) {
        calls.clear();
        bind_recorders();
        if (which == 0) game_steps.free_disk_mb = [] { return 24; };
        if (which == 1) game_steps.available_memory_mb = [] { return 24; };
        EXPECT_TRUE(run_human_managers_turn(stop_date));
        EXPECT_EQ(calls, (std::vector<std::string>{"club", "monitor"}));
    }
}

TEST_F(HumanTurn, NewsNeedingAnAnswerStopsOnlyForManagersNotOnHoliday) {
    slot(0)->classification = 1;  // on holiday, with news
    slot(0)->club_contracted = &club;
    slot(3)->classification = 1;  // no news
    slot(3)->club_contracted = &club;
    game_steps.has_news_needing_attention = [this](qx3_staff* m, int mode) { return mode == 1 && m == slot(0); };
    game_steps.is_on_holiday = [this](qx3_staff* m) { return m == slot(0); };
    EXPECT_FALSE(run_human_managers_turn(stop_date));
    EXPECT_TRUE(calls.empty());
    // Back from holiday, he is shown his news and the other his club; the
    // regular stop falls a week later.
    game_steps.is_on_holiday = [](qx3_staff*) { return false; };
    EXPECT_TRUE(run_human_managers_turn(stop_date));
    EXPECT_EQ(calls, (std::vector<std::string>{"news1", "club", "monitor"}));
    EXPECT_EQ(stop_date, current_date.add_weeks(1));
}

}  // namespace

#include "startup.h"

namespace {

TEST(ShutDown, IsSafeTwiceAndWithNothingCreated) {
    // The tear-down empties the temp folder: one of the test's own.
    std::string temp = testing::TempDir() + "qx_shutdown";
    std::filesystem::create_directories(temp);
    setenv("QX3_TEMP", temp.c_str(), 1);
    shut_down_game();
    shut_down_game();
    unsetenv("QX3_TEMP");
    std::filesystem::remove_all(temp);
    EXPECT_EQ(startup_complete, 0);
    EXPECT_EQ(game_in_progress, 0);
    EXPECT_EQ(current_date, DATE::from_day_of_year(0, 2000));
}

}  // namespace
