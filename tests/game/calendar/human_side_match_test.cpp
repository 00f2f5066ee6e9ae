// A human manager's side in a running game: its matches are handed to the
// shown-match road of the match day and played by the engine with his own
// tactics slot, the manager not on holiday.
#include "Database.h"
#include "Setup_screens.h"
#include "comp.h"
#include "fix_man.h"
#include "fixture.h"
#include "game.h"
#include "game_setup.h"
#include "human_manager.h"
#include "byte_codec.h"
#include "match_day.h"
#include "match_stats.h"
#include "match_neighbours.h"
#include "season_game.h"
#include "well_known.h"

#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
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
};
std::vector<qx3_club*> handed_over;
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
        PLAYED p{f->home, f->away, f->home_goals, f->away_goals, {}, {}};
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
            if (p.home == club || p.away == club) return true;
        return false;
    };
    testing::internal::CaptureStderr();
    for (int day = 0; day < 70 && !his(); ++day) season_game::run_days(1);
    const std::string reports = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(his()) << "no match of his club in 70 days; " << played.size() << " matches, " << handed_over.size()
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
        if (p.home != club && p.away != club) continue;
        const int side = p.home == club ? 0 : 1;
        EXPECT_GE(p.players[side], 11) << "his side took the field short";
        EXPECT_EQ(p.instructions[side], his_instructions);
        EXPECT_GE(p.home_goals, 0);
        EXPECT_LT(p.home_goals, 30);
        EXPECT_GE(p.away_goals, 0);
        EXPECT_LT(p.away_goals, 30);
    }
    EXPECT_EQ(reports.find("match_man.cpp"), std::string::npos) << reports;
}

}  // namespace
