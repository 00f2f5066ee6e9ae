// A human manager's side in a running game: its matches are handed to the
// shown-match road of the match day and played by the engine with his own
// tactics slot, the manager not on holiday.
#include "Database.h"
#include "Setup_screens.h"
#include "comp.h"
#include "league.h"
#include "fix_man.h"
#include "fixture.h"
#include "game.h"
#include "game_setup.h"
#include "human_manager.h"
#include "byte_codec.h"
#include "match_day.h"
#include "match_stats.h"
#include "match_neighbours.h"
#include "match_screen_services.h"
#include "match_screens.h"
#include "tactics_screens.h"
#include "match_view.h"
#include "match_eng.h"
#include "menubar.h"
#include "scrman.h"
#include "match_day_user.h"
#include "squad_pick.h"
#include "season_game.h"
#include "well_known.h"

#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counts what the match set-up asks of the real object.
class ASKED_MANAGER : public HUMAN_MANAGER {
public:
    int tactics_asked = 0;
    FORMATION* get_current_tactics(const qx3_staff* manager) override {
        ++tactics_asked;
        return HUMAN_MANAGER::get_current_tactics(manager);
    }
};

struct PLAYED {
    qx3_club* home = nullptr;
    qx3_club* away = nullptr;
    int home_goals = -1, away_goals = -1;
    // Of each side in the stored match record: the players who took part
    // and the team instructions played.
    int players[2] = {};
    int32_t instructions[2] = {};
    // His club's first team played in it (not its reserve side).
    bool first_team[2] = {};
    std::string what;
};
std::vector<qx3_club*> handed_over;

// The side of a match that is a club's first team (0 home, 1 away), or -1:
// his reserve side's matches are the computer's to pick and play.
int first_team_side(const PLAYED& p, const qx3_club* club) {
    if (p.home == club && p.first_team[0]) return 0;
    if (p.away == club && p.first_team[1]) return 1;
    return -1;
}
std::vector<PLAYED> played;

class HumanSideMatch : public testing::Test {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> tmp;
    std::unique_ptr<ScopedCwd> cwd;

    void SetUp() override {
        if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
        fs::create_directories(temp.file("tmp"));
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.file("tmp").c_str());
        cwd = std::make_unique<ScopedCwd>(temp.path());
        season_game::fix_machine_services();
        season_game::bind_game_steps();
        // The game does not stop for his news (his club's cup draws and the
        // European news come in these weeks): the tests look at his matches.
        game_steps.has_news_needing_attention = [](qx3_staff*, int) { return false; };
        handed_over.clear();
        played.clear();
    }
    void TearDown() override {
        match_day_services = match_day_services_defaults;
        match_neighbours = match_neighbours_defaults;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
    }
};

TEST_F(HumanSideMatch, HisFirstMatchIsPlayedByTheEngineWithHisTactics) {
    ASSERT_EQ(season_game::prepare(QX_MINI_WORLD_DIR, 7, false), "");
    testing::internal::CaptureStderr();
    ASSERT_EQ(new_game(), 1);
    testing::internal::GetCapturedStderr();
    // An English club with a first-team match in the next six weeks gets
    // the first human manager, who is in play and not on holiday.
    qx3_club* club = nullptr;
    ASSERT_TRUE(fix_man);
    const DATE until = current_date.add_days(42);
    for (int32_t i = 0; i < database.club_count && !club; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation != &database.nations[well_known::ENGLAND] || !c->division || !c->manager) continue;
        if (fix_man->get_fixtures(current_date.day, current_date.year, until.day, until.year, c->id, nullptr, -1, -2,
                                  1) > 0)
            club = c;
    }
    ASSERT_TRUE(club) << "no English club plays in the first six weeks";
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_TRUE(m);
    delete human_manager;
    auto* asked = new ASKED_MANAGER();
    human_manager = asked;
    m->classification = 1;
    ASSERT_EQ(appoint_human_manager(m, club), 1);
    human_manager->reset_manager(m);
    ASSERT_EQ(club->manager, m);
    ASSERT_TRUE(is_team_human_controlled(club, 0, 1, nullptr, 0));
    // His own instructions, which no computer pick would choose.
    FORMATION* own = human_manager->get_current_tactics(m);
    ASSERT_TRUE(own);
    const int32_t his_instructions = TI_PASSING_LONG | TI_TACKLING_HARD | TI_PRESSING_YES | TI_OFFSIDE_TRAP_YES |
                                     TI_COUNTER_ATTACK_YES | TI_MEN_BEHIND_BALL_YES | TI_MENTALITY_ATTACKING;
    own->set_team_instruction(TI_PASSING_LONG);
    own->set_team_instruction(TI_TACKLING_HARD);
    own->set_team_instruction(TI_PRESSING_YES);
    own->set_team_instruction(TI_OFFSIDE_TRAP_YES);
    own->set_team_instruction(TI_COUNTER_ATTACK_YES);
    own->set_team_instruction(TI_MEN_BEHIND_BALL_YES);
    own->set_team_instruction(TI_MENTALITY_ATTACKING);
    ASSERT_EQ(own->team_instructions, his_instructions);

    // Nobody looks at the screens: every stop of the game is passed by.
    stop_date = game_start_date.add_days(1000);
    match_day_services.note_menubar_entry = [](const qx3_staff*, MATCH_DAY_ENTRY* e, qx3_club* side) {
        if (e && side) handed_over.push_back(side);
    };
    match_neighbours.record_club_match = [](FIXTURE* f, const uint8_t* record) {
        PLAYED p{f->home, f->away, f->home_goals, f->away_goals, {}, {}, {f->home_first_team != 0, f->away_first_team != 0},
                 std::string(f->comp ? f->comp->name : "-") + " day " + std::to_string(f->day)};
        for (int side = 0; side < 2 && record; ++side) {
            const size_t block = MATCH_STATS_RECORD::side_at(side);
            p.instructions[side] = le::get_i32(record + block + match_stats_layout::side::team_instructions);
            for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i)
                if (le::get_i32(record + MATCH_STATS_RECORD::player_at(side, i) + match_stats_layout::player::staff) >= 0)
                    ++p.players[side];
        }
        played.push_back(p);
    };
    auto his = [&] {
        for (const PLAYED& p : played)
            if (first_team_side(p, club) >= 0) return true;
        return false;
    };
    testing::internal::CaptureStderr();
    for (int day = 0; day < 70 && !his(); ++day) season_game::run_days(1);
    const std::string reports = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(his()) << "no first-team match of his club in 70 days; " << played.size() << " matches, " << handed_over.size()
                       << " handed over, " << club->name << ", "
                       << current_date.day << "/" << current_date.year << "\n"
                       << reports.substr(0, 2000) << [&] {
                              std::string t;
                              for (size_t i = 0; i < played.size() && i < 40; ++i)
                                  t += std::string(played[i].home->name) + " v " + played[i].away->name + " (" +
                                       (played[i].home->division ? played[i].home->division->name : "-") + ")\n";
                              return t;
                          }();
    EXPECT_EQ(human_manager->is_on_holiday(m), 0);
    // The match went the shown road, so the engine played it, and the set-up
    // took his tactics slot.
    EXPECT_NE(std::find(handed_over.begin(), handed_over.end(), club), handed_over.end());
    EXPECT_GT(asked->tactics_asked, 0);
    for (const PLAYED& p : played) {
        const int side = first_team_side(p, club);
        if (side < 0) continue;
        EXPECT_GE(p.players[side], 11) << "his side took the field short";
        EXPECT_EQ(p.instructions[side], his_instructions) << p.what << " " << p.home->name << " v " << p.away->name;
        EXPECT_GE(p.home_goals, 0);
        EXPECT_LT(p.home_goals, 30);
        EXPECT_GE(p.away_goals, 0);
        EXPECT_LT(p.away_goals, 30);
    }
    EXPECT_EQ(reports.find("match_man.cpp"), std::string::npos) << reports;
}

// A user at this PC who answers every screen of the match day: Continue on
// the fixtures and team selection screens, Yes on the team check, the
// control button of the match view at kick-off, re-start and full time.
struct MATCH_DAY_USER : MATCH_DAY_SCREEN_USER {
    int checks = 0, refusals = 0, kick_offs = 0, views_finished = 0, passes = 0;
    // The shown matches that reached full time in the view: home, away, day.
    std::set<std::tuple<int32_t, int32_t, int>> watched;

    void on_kick_off() override { ++kick_offs; }
    void on_full_time(const MATCH_DAY_ENTRY* e) override {
        watched.insert({e->copy.home_id, e->copy.away_id, e->copy.day});
        ++views_finished;
    }
    // The question is answered Yes; a refusal (Ok alone) is counted.
    void on_team_check(bool yes) override {
        ++checks;
        if (!yes) ++refusals;
    }
};
MATCH_DAY_USER* user = nullptr;

void answer_as_user() {
    ++user->passes;
    user->answer(screen_manager());
}

TEST_F(HumanSideMatch, AMonthOfHisMatchesIsWatchedInTheMatchViewAndEachResultIsKept) {
    ASSERT_EQ(season_game::prepare(QX_MINI_WORLD_DIR, 11, false), "");
    testing::internal::CaptureStderr();
    ASSERT_EQ(new_game(), 1);
    testing::internal::GetCapturedStderr();
    qx3_club* club = nullptr;
    ASSERT_TRUE(fix_man);
    const DATE until = current_date.add_days(30);
    for (int32_t i = 0; i < database.club_count && !club; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation != &database.nations[well_known::ENGLAND] || !c->division || !c->manager) continue;
        if (fix_man->get_fixtures(current_date.day, current_date.year, until.day, until.year, c->id, nullptr, -1, -2,
                                  1) > 0)
            club = c;
    }
    ASSERT_TRUE(club) << "no English club plays in the first month";
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_TRUE(m && human_manager);
    m->classification = 1;
    ASSERT_EQ(appoint_human_manager(m, club), 1);
    human_manager->reset_manager(m);
    human_manager->set_commentary_speed(20, m);
    ASSERT_EQ(human_manager->is_on_holiday(m), 0);
    // The league tables before the month.
    std::map<COMP*, std::pair<int, int>> table_before;  // played, goals for
    for (COMP* c : comp_table)
        if (LEAGUE* l = dynamic_cast<LEAGUE*>(c))
            if (LEAGUE_ROW* row = l->find_row(club)) table_before[c] = {row->overall.played, row->overall.goals_for};

    // This PC shows him; the match day opens the match screens.
    SCREEN_MANAGER& sm = screen_manager();
    sm.slots[0].views[0].manager = m;
    sm.slots[0].views[0].passive = sm.slots[0].views[0].continued = 0;
    install_match_screens();
    clear_menubar_records();
    const MENUBAR_SERVICES saved_machine = menubar_services;
    menubar_services.free_disk_mb = [] { return 4096; };
    menubar_services.available_memory_mb = [] { return 4096; };
    stop_date = game_start_date.add_days(1000);
    match_neighbours.record_club_match = [](FIXTURE* f, const uint8_t* record) {
        PLAYED p{f->home, f->away, f->home_goals, f->away_goals, {}, {}, {f->home_first_team != 0, f->away_first_team != 0},
                 std::string(f->comp ? f->comp->name : "-") + " day " + std::to_string(f->day)};
        if (record) {
            p.players[1] = f->comp_id;
            p.instructions[0] = record[match_stats_layout::side_block[0] + match_stats_layout::side::goals];
            p.instructions[1] = record[match_stats_layout::side_block[1] + match_stats_layout::side::goals];
        }
        played.push_back(p);
    };
    MATCH_DAY_USER watching;
    user = &watching;
    sm.per_event_callback = answer_as_user;
    testing::internal::CaptureStderr();
    season_game::run_days(30);
    const std::string reports = testing::internal::GetCapturedStderr();
    sm.per_event_callback = nullptr;
    sm.pending_command = 0;
    user = nullptr;
    menubar_services = saved_machine;
    sm.clear_history();
    sm.slots[0].views[0].manager = nullptr;

    // His matches of the month, each watched in the view to full time.
    std::vector<PLAYED> his;
    for (const PLAYED& p : played)
        if (p.home == club || p.away == club) his.push_back(p);
    std::cout << club->name << ": " << his.size() << " matches in the month\n";
    for (const PLAYED& p : his) {
        const qx3_club_comp* comp = p.players[1] >= 0 && p.players[1] < database.club_comp_count
                                        ? &database.club_comps[p.players[1]]
                                        : nullptr;
        std::cout << "  " << (comp ? comp->name : "?") << ": " << p.home->name << " " << p.home_goals << " - "
                  << p.away_goals << " " << p.away->name << "\n";
    }
    ASSERT_FALSE(his.empty()) << reports.substr(0, 2000);
    EXPECT_EQ(watching.views_finished, static_cast<int>(his.size()));
    EXPECT_EQ(watching.refusals, 0);
    EXPECT_GE(watching.kick_offs, 2 * static_cast<int>(his.size()));
    EXPECT_EQ(human_manager->is_on_holiday(m), 0);
    // The score of each is its detail record's.
    for (const PLAYED& p : his) {
        EXPECT_EQ(p.home_goals, p.instructions[0]);
        EXPECT_EQ(p.away_goals, p.instructions[1]);
    }
    // Each league result is in its table.
    std::map<COMP*, std::pair<int, int>> expected = table_before;
    for (const PLAYED& p : his) {
        COMP* c = get_comp(p.players[1]);
        LEAGUE* l = dynamic_cast<LEAGUE*>(c);
        if (!l) continue;
        expected[c].first += 1;
        expected[c].second += p.home == club ? p.home_goals : p.away_goals;
    }
    for (auto& [c, want] : expected) {
        LEAGUE_ROW* row = dynamic_cast<LEAGUE*>(c)->find_row(club);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->overall.played, want.first) << c->record->name;
        EXPECT_EQ(row->overall.goals_for, want.second) << c->record->name;
    }
    EXPECT_EQ(reports.find("match_screens"), std::string::npos) << reports.substr(0, 3000);
    EXPECT_EQ(reports.find("scrman"), std::string::npos) << reports.substr(0, 3000);
}

}  // namespace
