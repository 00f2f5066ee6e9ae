// The calendar's own daily work: the run of the calendar before a new game
// (its order of calls), competitions told of the day, the weekly club
// reputations, the club status table, the season change-over, the
// attendance review, the nations' coefficients and the computer clubs' bids.
#include "errors.h"
#include "accessor_fixture.h"
#include "comp.h"
#include "comp_stats.h"
#include "league.h"
#include "contract_manager.h"
#include "daily_cycle.h"
#include "game.h"
#include "game_state.h"
#include "key_nation.h"
#include "player_setup.h"
#include "startup.h"
#include "transfer_manager.h"
#include "utils.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

#define REC(field) s.field = [](auto&&...) { calls.push_back(#field); }

void bind_recorders() {
    bind_default_game_steps();
    GAME_LOOP_STEPS& s = game_steps;
    REC(fix_man_change_year);
    REC(match_day_create);
    REC(match_day_show_matches);
    REC(match_day_play);
    REC(comps_process_day);
    REC(staff_records_daily_update);
    REC(match_day_destroy);
    REC(update_staff_ages);
    REC(transfer_daily_update);
    REC(contract_daily_update);
    REC(update_weekly_reputations);
    REC(update_club_status_table);
    REC(weather_daily_update);
    REC(injury_daily_update);
    REC(discipline_daily_update);
    REC(uefa_seeding_process_day);
    REC(award_daily_update);
    REC(run_competitions_daily);
    REC(update_all_players_daily);
    REC(update_club_squad_morale);
    REC(host_country_daily_update);
    REC(update_game_data);
    REC(update_nation_coefficients);
    REC(national_teams_daily_update);
    REC(shortlist_daily_update);
    REC(shortlist_refresh_manager_lists);
    REC(finance_daily_update);
    REC(carry_out_retirements);
    REC(regenerate_players);
    REC(training_daily_update);
    REC(plan_retirements);
    REC(sort_club_order);
    REC(officials_clear_daily_assignments);
    REC(simulated_stats_daily_update);
    REC(manager_manager_daily_update);
    REC(stadium_daily_update);
    REC(awol_daily_update);
    REC(fine_daily_update);
    REC(update_squad_relationships);
    REC(check_players_going_missing);
    REC(deliver_record_news);
    REC(scout_daily_update);
    REC(computer_shortlist_bids);
    REC(pump_messages);
    REC(fix_man_end_of_day);
    REC(show_progress);
    REC(create_shortlists);
    REC(read_player_setup_file);
    REC(injury_prepare_new_game);
    REC(club_records_close_season);
    REC(player_stats_close_season);
    REC(finance_weekly_update);
    REC(staff_records_close_season);
    REC(discipline_reset_competition);
    REC(recreate_simulated_stats);
}

const std::vector<std::string> kSlot = {"match_day_create",           "match_day_play", "fix_man_end_of_day",
                                        "staff_records_daily_update", "comps_process_day",
                                        "match_day_destroy",          "contract_daily_update"};
const std::vector<std::string> kEvening = {
    "update_staff_ages",   "weather_daily_update",          "show_progress",
    "discipline_daily_update", "injury_daily_update",       "uefa_seeding_process_day",
    "award_daily_update",  "run_competitions_daily",        "host_country_daily_update",
    "update_game_data",    "update_nation_coefficients",    "national_teams_daily_update",
    "finance_daily_update", "officials_clear_daily_assignments", "manager_manager_daily_update",
    "stadium_daily_update"};

class DailyCycle : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        bind_recorders();
        reset_daily_cycle_run_state();
    }
    void TearDown() override {
        bind_default_game_steps();
        reset_game_state();
        current_date = DATE::from_day_of_year(0, 2000);
        time_of_day = 0;
        for (KEY_NATION& e : key_nation_table) e = KEY_NATION{};
        game_started = 0;
    }
};

TEST_F(DailyCycle, InitialiseLeaguesRunsEachSlotInItsOrderUpToTheStartDate) {
    current_date = DATE::from_day_of_year(364, 2001);
    time_of_day = 0;
    game_start_date = DATE::from_day_of_year(1, 2002);
    std::vector<std::pair<int32_t, int32_t>> progress;
    game_steps.show_progress = [&](const char*, int32_t step, int32_t steps) {
        calls.push_back("show_progress");
        progress.emplace_back(step, steps);
    };
    initialise_leagues();

    std::vector<std::string> want;
    for (int day = 0; day < 2; ++day) {
        for (int slot = 0; slot < 3; ++slot) {
            // The fixture manager hears of 2001, then of 2002 on its first morning.
            if (slot == 0) want.push_back("fix_man_change_year");
            want.insert(want.end(), kSlot.begin(), kSlot.end());
            if (slot == 2) want.insert(want.end(), kEvening.begin(), kEvening.end());
            want.push_back("deliver_record_news");
            want.push_back("pump_messages");
        }
    }
    want.insert(want.end(), {"create_shortlists", "read_player_setup_file", "injury_prepare_new_game"});
    EXPECT_EQ(calls, want);
    // The expected length counts 365 days a year: (2002 - 2001) x 365 + (1 - 364).
    EXPECT_EQ(progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {1, 2}}));
    EXPECT_EQ(current_date, game_start_date);
    EXPECT_EQ(time_of_day, 0);
    EXPECT_EQ(last_date, DATE::from_day_of_year(0, 2002));
    EXPECT_EQ(last_time_of_day, 2);
}

TEST_F(DailyCycle, AReportThatRepeatsInTheRunUpShowsItsBoxOnce) {
    current_date = DATE::from_day_of_year(0, 2001);
    game_start_date = DATE::from_day_of_year(5, 2001);
    // Every slot's matches report the same failure; the evening another.
    game_steps.match_day_play = [] { report_failure("match_setup.cpp", 214); };
    game_steps.award_daily_update = [](DATE) { report_failure("award.cpp", 9); };
    testing::internal::CaptureStderr();
    initialise_leagues();
    // After the run-up a report shows its box again.
    report_failure("match_setup.cpp", 214);
    const std::string out = testing::internal::GetCapturedStderr();
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Error: v3.86 match_setup.cpp 214"), 2u) << out;
    EXPECT_EQ(count("Repeated report: v3.86 match_setup.cpp 214"), 14u) << out;
    EXPECT_EQ(count("Error: v3.86 award.cpp 9"), 1u) << out;
    EXPECT_EQ(count("Repeated report: v3.86 award.cpp 9"), 4u) << out;
}

TEST_F(DailyCycle, InitialiseLeaguesReadsThePlayerSetupWithMode59AndNothingRunsWhenAtTheStart) {
    current_date = DATE::from_day_of_year(40, 2000);
    game_start_date = current_date;
    int32_t mode = -1;
    game_steps.read_player_setup_file = [&](int32_t m) { mode = m; };
    initialise_leagues();
    EXPECT_EQ(calls, (std::vector<std::string>{"create_shortlists", "injury_prepare_new_game"}));
    EXPECT_EQ(mode, 59);
}

// The game's own binding reads "player_setup.cfg" of the data folder with the
// types of mode 59: the ARSE line marks every staff state, the GERMAN line
// (read only before the start menu) changes nothing.
TEST_F(DailyCycle, TheDayClosingReadOfThePlayerSetupAppliesTheDataFoldersFile) {
    TempFolder data;
    data.write("player_setup.cfg", "# Written by the editor\n\"GERMAN\" \"\" \"\" \"\" \"\"\n\"ARSE\" \"\" \"\" \"\" \"\"\n");
    ScopedEnv folder("QX3_DATA", data.path().c_str());
    bind_default_game_steps();
    staff_runtime_table.assign(3, STAFF_STATE{});
    staff_runtime_table[1].interest_flags = 0x05;
    no_real_players = 0;
    game_steps.read_player_setup_file(59);
    EXPECT_EQ(staff_runtime_table[0].interest_flags, 0x40);
    EXPECT_EQ(staff_runtime_table[1].interest_flags, 0x45);
    EXPECT_EQ(staff_runtime_table[2].interest_flags, 0x40);
    EXPECT_EQ(no_real_players, 0);
    staff_runtime_table.clear();
}

// A competition that records what it is told.
class WatchedComp : public COMP {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool over = true;
    int32_t defers = 0;
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
    bool process_day(const DATE*, int8_t flag) override {
        log->push_back(name + " day " + std::to_string(flag));
        return true;
    }
    bool is_season_over() override { return over; }
    int32_t defers_new_season() override { return defers; }
    void start_new_season() override { log->push_back(name + " new season"); }
};

TEST_F(DailyCycle, CompetitionsAreToldOfTheDayInTableOrderThenTheFixtureManager) {
    WatchedComp a, b;
    a.log = b.log = &calls;
    a.name = "a";
    b.name = "b";
    comp_table = {&b, nullptr, &a};
    run_competitions_daily(1);
    run_competitions_daily(0);
    comp_table.clear();
    EXPECT_EQ(calls, (std::vector<std::string>{"b day 1", "a day 1", "fix_man_end_of_day", "b day 0", "a day 0"}));
}

// A league of n clubs whose statistics hold the club's row.
struct LeagueFixture {
    LEAGUE league;
    explicit LeagueFixture(qx3_club_comp* record, int16_t teams) {
        league.record = record;
        league.team_count = teams;
        league.stats = new COMP_STATS(&league);
        league.owns_parts = true;
    }
    TEAM_STATS_ROW* row(qx3_club* club, int games, int expected, int position, int best, int worst) {
        TEAM_STATS_ROW* r = league.stats->add_team_row(club);
        r->games = static_cast<uint8_t>(games);
        r->ranking_position = static_cast<uint8_t>(expected);
        r->zones[0] = static_cast<uint8_t>(position);
        r->zones[1] = static_cast<uint8_t>(best);
        r->zones[2] = static_cast<uint8_t>(worst);
        return r;
    }
};

class WithLeague : public DailyCycle {
protected:
    TinyDb db{2, 6, 40};
    std::vector<qx3_club_comp> comps = std::vector<qx3_club_comp>(4);
    void SetUp() override {
        DailyCycle::SetUp();
        for (int i = 0; i < 4; ++i) comps[static_cast<size_t>(i)].id = i;
        database.club_comps = comps.data();
        database.club_comp_count = 4;
        comp_table.assign(4, nullptr);
        for (int i = 0; i < 6; ++i) db.club(i)->nation = db.nation(0);
        db.nation(0)->continent = &database.continents[0];
        club_runtime_table.assign(static_cast<size_t>(database.club_count), CLUB_STATE{});
    }
    void TearDown() override {
        comp_table.clear();
        database.club_comps = nullptr;
        database.club_comp_count = 0;
        DailyCycle::TearDown();
    }
};

TEST_F(WithLeague, WeeklyReputationsFollowTheLeagueForm) {
    struct CASE {
        int games, expected, position, best, worst;
        int16_t reputation;
        int16_t result;
    } cases[] = {
        {10, 10, 4, 1, 20, 5000, 5004},   // N = 400 - 3000 / 38 = 321.05
        {10, 4, 10, 1, 20, 5000, 4995},   // below the expected place
        {38, 10, 3, 1, 20, 5000, 5017},   // N falls to 100 at the season's end: 5017.5
        {7, 10, 4, 1, 20, 5000, 5004},    // more than six matches are needed
        {6, 10, 4, 1, 20, 5000, 5000},
        {10, 10, 4, 4, 4, 5000, 5000},    // the place can no longer change
        {10, 4, 4, 1, 20, 5000, 5000},    // on the expected place
    };
    for (const CASE& c : cases) {
        LeagueFixture lf(&comps[1], 20);
        comp_table[1] = &lf.league;
        qx3_club* club = db.club(0);
        club->division = &comps[1];
        club->reputation = c.reputation;
        lf.row(club, c.games, c.expected, c.position, c.best, c.worst);
        update_weekly_club_reputations();
        EXPECT_EQ(club->reputation, c.result) << c.games << " " << c.expected << " " << c.position;
        comp_table[1] = nullptr;
    }
}

TEST_F(WithLeague, ClubStatusExpectationFromTheTablePlace) {
    struct CASE {
        int games, expected, position;
        bool promotion;
        int16_t division_reputation, reputation;
        int8_t result;
    } cases[] = {
        {9, 10, 2, false, 5, 3000, 8},     // w = 22 / 20 = 1.1: 8 x 1.1 = 8.8
        {9, 2, 10, false, 5, 3000, -8},    // truncated towards zero
        {9, 1, 2, false, 5, 3000, -1},     // -1.1 in second place
        {9, 1, 4, true, 5, 3000, -1},      // the first four of a league with promotion
        {9, 1, 4, false, 5, 3000, -3},
        {9, 1, 5, true, 5, 3000, -4},
        {8, 10, 2, false, 5, 3000, 0},     // eight matches are not enough
        {9, 10, 4, false, 10, 6000, 11},   // (1.1 x 1.4)^1.5 = 1.911 per place
        {9, 10, 4, false, 9, 6000, 6},     // a division below 10 keeps w
    };
    for (const CASE& c : cases) {
        LeagueFixture lf(&comps[1], 20);
        lf.league.zone_counts[0] = c.promotion ? 3 : 0;
        comp_table[1] = &lf.league;
        comps[1].reputation = c.division_reputation;
        qx3_club* club = db.club(0);
        club->division = &comps[1];
        club->reputation = c.reputation;
        lf.row(club, c.games, c.expected, c.position, 1, 20);
        club_runtime_table[0].expectation = 99;
        update_club_status_table();
        EXPECT_EQ(club_runtime_table[0].expectation, c.result) << c.expected << " " << c.position;
        comp_table[1] = nullptr;
    }
}

TEST_F(WithLeague, ClubWithoutADivisionNeedsAReputationOf4500) {
    qx3_club* club = db.club(2);
    club_runtime_table[2] = CLUB_STATE{7, 5, 3};
    club->reputation = 4499;
    update_club_status_table();
    EXPECT_EQ(club_runtime_table[2], (CLUB_STATE{7, 5, 3}));
    club->reputation = 4500;
    update_club_status_table();
    EXPECT_EQ(club_runtime_table[2], (CLUB_STATE{7, 0, 0}));
    // A national side and a club of a nation without continent are left alone.
    club_runtime_table[3] = CLUB_STATE{1, 2, 3};
    db.club(3)->nation = db.nation(1);
    db.club(3)->reputation = 9000;
    update_club_status_table();
    EXPECT_EQ(club_runtime_table[3], (CLUB_STATE{1, 2, 3}));
}

// Contracts kept by staff id.
struct FakeContracts : CONTRACT_MANAGER {
    std::map<int32_t, STAFF_CONTRACT> club;
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override {
        auto it = club.find(s->id);
        return it == club.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club* c) const override {
        STAFF_CONTRACT* k = get_club_contract(s);
        return k && c && k->club_id == c->id ? k : nullptr;
    }
};

TEST_F(WithLeague, UnhappyPlayersCountsReasonsOfTheClubsOwnContracts) {
    FakeContracts contracts;
    contract_manager = &contracts;
    qx3_club* club = db.club(1);
    club->reputation = 5000;
    struct CASE {
        uint32_t reasons;
        int8_t professionalism;
        int32_t contract_club;
        bool counts;
    } cases[] = {
        {0x800, 15, 1, true},
        {0, 15, 1, false},
        {0x20000000, 10, 1, false},  // that reason alone with professionalism 10 or more
        {0x20000000, 9, 1, true},
        {0x20000800, 15, 1, true},
        {0x800, 15, 2, false},       // his contract is with another club
    };
    int want = 0;
    for (int i = 0; i < 6; ++i) {
        const CASE& c = cases[i];
        qx3_staff* p = db.player(i);
        p->club_contracted = club;
        p->professionalism = c.professionalism;
        club->squad[i * 3] = p;
        STAFF_CONTRACT k;
        k.club_id = c.contract_club;
        k.unhappiness_reasons = c.reasons;
        contracts.club[p->id] = k;
        want += c.counts;
    }
    // A squad link to a staff member without player data never counts.
    club->squad[40] = db.staff(30);
    contracts.club[30].club_id = 1;
    contracts.club[30].unhappiness_reasons = 0x800;
    db.staff(30)->club_contracted = club;
    update_club_status_table();
    contract_manager = nullptr;
    EXPECT_EQ(club_runtime_table[1].unhappy_players, want);
    EXPECT_EQ(want, 3);
}

TEST_F(WithLeague, SeasonChangeOverOfTodayAndTheEveOfTomorrow) {
    current_date = DATE::from_day_of_year(100, 2001);
    std::vector<std::string> log;
    WatchedComp over, running, deferring;
    over.log = running.log = deferring.log = &log;
    over.name = "over";
    running.name = "running";
    running.over = false;
    deferring.name = "deferring";
    deferring.defers = 1;
    over.record = &comps[2];
    KEY_NATION& europe = key_nation_table[3];
    europe.change_day = 100;
    europe.start_year = 2000;
    europe.end_year = 2001;
    europe.year_step = 1;
    europe.start_day = 10;
    europe.start_month = 7;
    europe.end_day = 20;
    europe.end_month = 4;
    europe.comps = {&running, nullptr, &over, &deferring};
    europe.comp_count = 4;
    KEY_NATION& england = key_nation_table[14];
    england.change_day = 101;
    db.staff(5)->registration_state = 3;
    int reset_stats = 0, progress = 0;
    std::vector<int32_t> reset_comps;
    game_steps.recreate_simulated_stats = [&] { ++reset_stats; };
    game_steps.discipline_reset_competition = [&](qx3_club_comp* c) { reset_comps.push_back(c->id); };
    game_steps.show_progress = [&](const char*, int32_t, int32_t) { ++progress; };
    update_game_data();
    EXPECT_EQ(europe.start_year, 2001);
    EXPECT_EQ(europe.end_year, 2002);
    EXPECT_EQ(europe.season_start, DATE::from_day_month_year(10, 7, 2001, -1));
    EXPECT_EQ(europe.season_end, DATE::from_day_month_year(20, 4, 2002, -1));
    EXPECT_EQ(db.staff(5)->registration_state, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"over new season"}));
    EXPECT_EQ(reset_comps, (std::vector<int32_t>{2}));
    EXPECT_EQ(reset_stats, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"club_records_close_season", "player_stats_close_season",
                                               "finance_weekly_update", "staff_records_close_season"}));
    // Work of 2 + 4 is short: no progress.
    EXPECT_EQ(progress, 0);
    // A second change-over on the same day leaves the simulated statistics
    // alone, and the dates, already in this year, stay.
    update_game_data();
    EXPECT_EQ(reset_stats, 1);
    EXPECT_EQ(europe.start_year, 2001);
    europe.comps.clear();
}

TEST_F(WithLeague, ProgressOfALongChangeOverOnlyDuringPlay) {
    current_date = DATE::from_day_of_year(200, 2001);
    for (int i : {8, 9, 10}) key_nation_table[i].change_day = 200;
    for (int i : {11, 12}) key_nation_table[i].change_day = 201;
    std::vector<std::pair<int32_t, int32_t>> progress;
    game_steps.show_progress = [&](const char*, int32_t step, int32_t steps) { progress.emplace_back(step, steps); };
    game_started = 0;
    update_game_data();
    EXPECT_TRUE(progress.empty());
    game_started = 1;
    update_game_data();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::make_pair(0, 14));
    EXPECT_EQ(progress.back(), std::make_pair(14, 14));
}

TEST_F(WithLeague, NationFactorsOfTheAttendanceReview) {
    struct CASE {
        int32_t* index;
        double factor;
    } cases[] = {{&well_known::WALES, 0.1},   {&well_known::REPUBLIC_OF_IRELAND, 0.1},
                 {&well_known::NORTHERN_IRELAND, 0.1}, {&well_known::AUSTRALIA, 0.1},
                 {&well_known::DENMARK, 0.25}, {&well_known::FINLAND, 0.25},
                 {&well_known::NORWAY, 0.25},  {&well_known::SWEDEN, 0.25},
                 {&well_known::UNITED_STATES, 0.25}, {&well_known::SCOTLAND, 0.5},
                 {&well_known::ENGLAND, 1.0}};
    LeagueFixture lf(&comps[1], 20);
    comps[1].nation = db.nation(1);
    for (const CASE& c : cases) {
        *c.index = 1;
        EXPECT_DOUBLE_EQ(attendance_nation_factor(&lf.league), c.factor);
        *c.index = -1;
    }
    comps[1].nation = nullptr;
    EXPECT_DOUBLE_EQ(attendance_nation_factor(&lf.league), 1.0);
}

TEST_F(WithLeague, ChampionsAttendanceRisesByTheNationFactor) {
    // No promotion: the champion gains f x (R + d) x 100 (own ground 200).
    struct CASE {
        bool scottish;
        uint8_t own;
        int position;
        int32_t gain;
    } cases[] = {
        {false, 0, 1, (10 + 4) * 100},  // d = E - P + 1 = 4
        {true, 0, 1, (10 + 4) * 50},    // half in Scotland
        {false, 1, 1, (10 + 4) * 200},
        {false, 0, 2, (10 + 3) * 65},
        {false, 1, 2, (10 + 3) * 125},
    };
    for (const CASE& c : cases) {
        LeagueFixture lf(&comps[1], 20);
        comps[1].reputation = 10;
        comps[1].nation = db.nation(0);
        well_known::SCOTLAND = c.scottish ? 0 : -1;
        qx3_club* club = db.club(0);
        club->own_stadium = c.own;
        club->attendance = 20000;
        club->minimum_attendance = 100;
        club->maximum_attendance = 90000;
        lf.row(club, 38, 4, c.position, c.position, c.position);
        update_club_attendances(&lf.league);
        EXPECT_EQ(club->attendance, 20000 + c.gain) << c.scottish << " " << int(c.own) << " " << c.position;
    }
    well_known::SCOTLAND = -1;
}

TEST_F(WithLeague, PromotedClubReachesTheFloorOfTheDivisionAbove) {
    LeagueFixture lower(&comps[2], 20), upper(&comps[1], 20);
    comp_table[1] = &upper.league;
    comp_table[2] = &lower.league;
    lower.league.parent_index = 1;
    lower.league.zone_counts[0] = 3;
    comps[1].reputation = 3;
    comps[2].reputation = 2;
    qx3_club* club = db.club(0);
    club->own_stadium = 0;
    club->reputation = 1000;
    club->attendance = 400;
    club->minimum_attendance = 100;
    club->maximum_attendance = 600;
    lower.row(club, 38, 5, 2, 2, 2);
    update_club_attendances(&lower.league);
    // g = max(100, 1000 x 1 x 0.1) = 100 gives 500, below the floor 250 x 3.
    EXPECT_EQ(club->attendance, 750);
    EXPECT_EQ(club->maximum_attendance, 750);
}

TEST_F(WithLeague, RelegatedClubFallsToTheCapOfTheDivisionBelow) {
    // R = 10, R'' = 6 with nothing below it: k = -4, g = 2000 x -4 x 0.2 =
    // -1600, then 2g - 250 - rnd(750); A += g + rnd(g); cap 6 x 2000.
    struct CASE {
        int32_t attendance, minimum;
    } cases[] = {{30000, 15000}, {8000, 100}};
    for (const CASE& c : cases) {
        LeagueFixture league(&comps[1], 20), below(&comps[2], 20);
        comp_table[1] = &league.league;
        comp_table[2] = &below.league;
        league.league.next_linked_index = 2;
        league.league.zone_counts[3] = 3;
        comps[1].reputation = 10;
        comps[2].reputation = 6;
        qx3_club* club = db.club(0);
        club->reputation = 2000;
        club->attendance = c.attendance;
        club->minimum_attendance = c.minimum;
        club->maximum_attendance = 90000;
        league.row(club, 38, 12, 19, 19, 19);
        seed_random(5);
        const int32_t g = 2 * -1600 - 250 - get_random(750);
        int32_t want = c.attendance + g + get_random(g);
        int32_t minimum = c.minimum;
        if (want > 12000) {
            want = 12000;
            minimum = std::min(minimum, 12000);
        }
        want = std::max({want, 500, minimum});
        seed_random(5);
        update_club_attendances(&league.league);
        EXPECT_EQ(club->attendance, want) << c.attendance;
        EXPECT_EQ(club->minimum_attendance, minimum) << c.attendance;
        comp_table[1] = comp_table[2] = nullptr;
    }
}

TEST_F(WithLeague, ClubJustBelowPromotionGainsByItsPlaceAndTheHomeAverage) {
    // Promotion places 2, a second zone of 4: P = 4, E = 8 on an own ground:
    // A += rnd(10 x 4 x 75) + 3000; then A = (home average + 4 A) x 0.2.
    LeagueFixture league(&comps[1], 20);
    league.league.zone_counts[0] = 2;
    league.league.zone_counts[1] = 4;
    comps[1].reputation = 10;
    qx3_club* club = db.club(0);
    club->own_stadium = 1;
    club->attendance = 10000;
    club->minimum_attendance = 100;
    club->maximum_attendance = 90000;
    TEAM_STATS_ROW* row = league.row(club, 38, 8, 4, 4, 4);
    row->home_games = 19;
    row->home_attendance = 19 * 12000;
    seed_random(8);
    const int32_t raised = 10000 + get_random(3000) + 3000;
    seed_random(8);
    update_club_attendances(&league.league);
    EXPECT_EQ(club->attendance, static_cast<int32_t>((12000 + 4 * raised) * 0.2));
}

TEST_F(WithLeague, FinalBoundsOfEveryRow) {
    // A mid-table club of a league without a division above or below: the
    // floor and cap of the league's reputation R (R >= 5: 750 x (R - 4) +
    // 1000; R > 7: R x 3000), then 500, the minimum and the maximum.
    struct CASE {
        int16_t league_reputation;
        int32_t attendance, minimum, maximum, result;
    } cases[] = {
        {10, 100, 50, 90000, 5500},     // the floor
        {10, 100, 7000, 90000, 7000},   // the minimum
        {10, 95000, 50, 90000, 30000},  // the cap
        {10, 25000, 50, 20000, 20000},  // the maximum
        {0, 100, 700, 90000, 500},      // a cap of 0 lowers the minimum; 500 at least
    };
    for (const CASE& c : cases) {
        LeagueFixture lf(&comps[1], 20);
        comps[1].reputation = c.league_reputation;
        qx3_club* club = db.club(0);
        club->attendance = c.attendance;
        club->minimum_attendance = c.minimum;
        club->maximum_attendance = c.maximum;
        lf.row(club, 38, 10, 10, 10, 10);
        update_club_attendances(&lf.league);
        EXPECT_EQ(club->attendance, c.result) << c.attendance;
    }
}

TEST_F(WithLeague, CoefficientsAreSeededOnceAndRollOnDay353) {
    qx3_nation* n = db.nation(0);
    n->base_coefficient = 20.0;
    n->reputation = 1000;
    n->months_counter = 2;
    n->coefficient_points = 7.0;
    current_date = DATE::from_day_of_year(19, 2001);  // the January entry: nothing rolls
    update_nation_coefficients();
    for (double h : n->coefficient_history) EXPECT_DOUBLE_EQ(h, 20.0);
    EXPECT_DOUBLE_EQ(n->coefficient_points, 7.0);
    n->coefficient_history[4] = 30.0;
    current_date = DATE::from_day_of_year(353, 2001);
    update_nation_coefficients();
    // 7 + 1000 x 0.05 x 10 x 3 moves in as the newest value.
    EXPECT_DOUBLE_EQ(n->coefficient_history[3], 30.0);
    EXPECT_DOUBLE_EQ(n->coefficient_history[4], 1507.0);
    EXPECT_DOUBLE_EQ(n->coefficient_history[0], 20.0);
    EXPECT_DOUBLE_EQ(n->coefficient_points, 0.0);
    EXPECT_EQ(n->months_counter, 0);
    // A counter of 12 adds nothing; the seeding is not repeated in this run.
    n->months_counter = 12;
    n->coefficient_points = 3.0;
    update_nation_coefficients();
    EXPECT_DOUBLE_EQ(n->coefficient_history[4], 3.0);
    EXPECT_DOUBLE_EQ(n->coefficient_history[2], 30.0);
}

struct FakeShortlists : SHORTLIST_MANAGER {
    std::vector<int32_t> bids, rebuilt;
    int32_t entries = 0;
    int32_t count_shortlist(const qx3_club*, int) override { return entries; }
    void rebuild_shortlist(qx3_club* c) override {
        rebuilt.push_back(c->id);
        SHORTLIST_MANAGER::rebuild_shortlist(c);
    }
    void bid_for_shortlisted_players(qx3_club* c) override { bids.push_back(c->id); }
};
struct FakeTransfers : TRANSFER_MANAGER {
    FakeShortlists shortlists;
    SHORTLIST_MANAGER* get_shortlist_manager() override { return &shortlists; }
};

TEST_F(DailyCycle, ClubThirteenBidsThroughTheRotationOnlyWhenTheDrawIsOne) {
    TinyDb db{2, 20, 4};
    FakeTransfers transfers;
    transfer_manager = &transfers;
    for (int i = 0; i < 20; ++i) {
        db.club(i)->nation = db.nation(0);  // not in play
        db.club(i)->reputation = static_cast<int16_t>(1000 + i);
    }
    db.club(19)->reputation = 7000;  // bids by reputation alone
    sort_club_order(1);
    bool seen[2] = {};
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        seed_random(seed);
        const int32_t r = get_random(2);
        transfers.shortlists.bids.clear();
        seed_random(seed);
        run_computer_shortlist_bids();
        std::vector<int32_t> want;
        for (int32_t id : club_reputation_order)
            if (id == 19 || (id + r) % 7 == 0) want.push_back(id);  // national sides too
        EXPECT_EQ(transfers.shortlists.bids, want) << seed;
        const bool thirteen = std::find(want.begin(), want.end(), 13) != want.end();
        EXPECT_EQ(thirteen, r == 1);
        seen[r] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    transfer_manager = nullptr;
    club_reputation_order.clear();
}

TEST_F(DailyCycle, ShortlistsAreReviewedByCounterAndState) {
    TinyDb db{1, 3, 4};
    FakeTransfers transfers;
    transfer_manager = &transfers;
    db.nation(0)->league_selection = 2;
    for (int i = 0; i < 3; ++i) db.club(i)->nation = db.nation(0);
    // Only the ordinary clubs; club 0 plays in a division, so it always bids.
    qx3_club_comp division;
    db.club(0)->division = &division;
    club_reputation_order = {0, 1};
    SHORTLIST_CLUB_RECORD* zero = transfers.shortlists.get_club_record(db.club(0));
    SHORTLIST_CLUB_RECORD* one = transfers.shortlists.get_club_record(db.club(1));
    zero->state = 2;
    zero->days_since_review = 5;
    one->days_since_review = 200;
    seed_random(3);
    run_computer_shortlist_bids();
    // An empty shortlist in state 2 is rebuilt at once (counter back to 0).
    EXPECT_EQ(transfers.shortlists.rebuilt.front(), 0);
    EXPECT_EQ(zero->days_since_review, 0);
    // The counter stops at 200.
    EXPECT_LE(one->days_since_review, 200);
    EXPECT_NE(std::find(transfers.shortlists.bids.begin(), transfers.shortlists.bids.end(), 0),
              transfers.shortlists.bids.end());
    transfer_manager = nullptr;
    club_reputation_order.clear();
}

}  // namespace
