// Two whole Spanish seasons on the full shipped world and the real daily
// cycle, with Segunda B and without it: each division plays every fixture
// of its format and its tables are the sums of the results, the change of
// season on 20 June moves exactly the clubs the final fates promote and
// relegate, Segunda B keeps its 80 clubs in four groups of 20 (or the Lower
// Division its 22), each cup has one winner, a save in the middle of the
// second season loads and plays on like the unbroken game, the competition
// screens show their stages, and no error box comes up.
#include "../cup_checks.h"
#include "Database_clubs.h"
#include "comp_records.h"
#include "cup_stage.h"
#include "key_nation.h"
#include "nation_season_test.h"
#include "spa_common.h"
#include "spa_cup.h"
#include "spa_first.h"
#include "spa_lower.h"
#include "spa_second.h"
#include "spa_second_b.h"
#include "spa_super.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
template <class T> T* comp_of(int32_t index) { return rec(index) ? dynamic_cast<T*>(get_comp(rec(index)->id)) : nullptr; }
int32_t members(const qx3_club_comp* division, const qx3_club_comp* group = nullptr) {
    int32_t n = 0;
    for (int32_t k = 0; k < database.club_count; ++k)
        n += division && database.clubs[k].division == division && (!group || database.clubs[k].reserve_division == group);
    return n;
}

// A group stage's season against its format.
void check_stage_table(LEAGUE* top, LEAGUE* stage, int32_t teams, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(stage);
    ASSERT_EQ(static_cast<int32_t>(stage->rows.size()), teams);
    std::vector<FIXTURE> fixtures;
    const DATE first = top->schedule_date(0).add_days(-7);
    fix_man->get_fixtures(first.day, first.year, first.add_days(360).day, first.add_days(360).year, -1, &fixtures,
                          top->record->id, -2, -1);
    std::map<int32_t, LEAGUE_BLOCK> sums;
    int32_t played = 0;
    for (const FIXTURE& f : fixtures) {
        if (f.home_goals == 254 || f.stage_index != stage->own_stage_index || f.home_goals >= 253) continue;
        ++played;
        auto add = [&](int32_t club, int scored, int conceded) {
            LEAGUE_BLOCK& b = sums[club];
            ++b.played;
            b.goals_for = static_cast<int16_t>(b.goals_for + scored);
            b.points = static_cast<int16_t>(b.points + (scored > conceded ? 3 : scored == conceded ? 1 : 0));
        };
        add(f.home_id, f.home_goals, f.away_goals);
        add(f.away_id, f.away_goals, f.home_goals);
    }
    EXPECT_EQ(played, teams * (teams - 1));
    for (const LEAGUE_ROW& r : stage->rows) {
        const LEAGUE_BLOCK s = sums[r.club->id];
        EXPECT_EQ(r.overall.played, s.played) << r.club->name;
        EXPECT_EQ(r.overall.points, s.points) << r.club->name;
        EXPECT_EQ(r.overall.goals_for, s.goals_for) << r.club->name;
    }
}

class SpainSeasons : public nation_season::SeasonTest {
protected:
    bool walked_ = false;

    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    static DATE eve_of(int16_t season) {
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[well_known::SPAIN])
                return DATE::from_day_of_year(e.change_day, static_cast<uint16_t>(season + 1)).add_days(-1);
        return DATE{};
    }

    void play_season(int16_t season, bool second_b) {
        run_to(eve_of(season));
        auto* first = comp_of<SPA_FIRST>(well_known::SPANISH_FIRST_DIVISION);
        auto* second = comp_of<SPA_SECOND>(well_known::SPANISH_SECOND_DIVISION);
        auto* sb = comp_of<SPA_SECOND_B>(well_known::SPANISH_SECOND_DIVISION_B);
        ASSERT_TRUE(first && second);
        ASSERT_EQ(sb != nullptr, second_b);
        ASSERT_EQ(first->lower_league == nullptr, second_b);
        std::vector<LEAGUE*> chain = {first, second};
        if (sb) chain.push_back(sb);
        for (LEAGUE* l : chain) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        EXPECT_EQ(check_league_size(first), 20u);
        EXPECT_EQ(check_league_size(second), 22u);
        std::map<const qx3_club*, const qx3_club_comp*> moves;
        int32_t second_up = 0;
        for (const LEAGUE_ROW& r : second->rows) second_up += r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS;
        if (sb) {
            for (int32_t k = 0; k < 3; ++k)
                check_stage_table(sb, static_cast<LEAGUE*>(sb->stages[static_cast<size_t>(k)]), 20,
                                  "group " + std::to_string(k + 2));
            // The promotion groups: one club of every group and place.
            ASSERT_EQ(sb->last_stage_index, SPA_SECOND_B::PLAYOFF_FINAL);
            int32_t promoted = 0;
            for (int32_t g = 0; g < 4; ++g) {
                auto* pg = static_cast<LEAGUE*>(sb->stages[static_cast<size_t>(3 + g)]);
                ASSERT_EQ(pg->rows.size(), 4u);
                std::set<const qx3_club_comp*> groups;
                for (const LEAGUE_ROW& r : pg->rows) {
                    EXPECT_EQ(r.overall.played, 6) << r.club->name;
                    groups.insert(r.club->reserve_division);
                }
                EXPECT_EQ(groups.size(), 4u);
            }
            for (int32_t g = 1; g <= 4; ++g)
                for (const LEAGUE_ROW& r : sb->group_table(g)->rows) promoted += r.fate == FATE_PROMOTED;
            EXPECT_LE(promoted, 4);
            cup_checks::check_knock_out(static_cast<CUP*>(sb->stages[SPA_SECOND_B::PLAYOFF_FINAL]), "relegation final");
            // The relegated of the groups go below, as many come up.
            int32_t relegated = 0;
            for (int32_t g = 1; g <= 4; ++g)
                for (const LEAGUE_ROW& r : sb->group_table(g)->rows)
                    if (r.fate == FATE_RELEGATED) {
                        ++relegated;
                        moves[r.club] = rec(well_known::A_LOWER_DIVISION);
                    }
            EXPECT_EQ(relegated, 17) << "four of each group and the final's loser";
            // Segunda's relegated pair with the groups' promoted in order.
            std::vector<const qx3_club*> down, up;
            for (const LEAGUE_ROW& r : second->rows)
                if (r.fate == FATE_RELEGATED) down.push_back(r.club);
            for (int32_t g = 1; g <= 4; ++g)
                for (const LEAGUE_ROW& r : sb->group_table(g)->rows)
                    if (r.fate == FATE_PROMOTED) up.push_back(r.club);
            for (size_t k = 0; k < down.size() && k < up.size(); ++k) {
                moves[down[k]] = sb->record;
                moves[up[k]] = second->record;
            }
        }
        EXPECT_EQ(second_up, 3);
        // The first division's relegated with Segunda's promoted.
        std::vector<const qx3_club*> down, up;
        for (const LEAGUE_ROW& r : first->rows)
            if (r.fate == FATE_RELEGATED) down.push_back(r.club);
        for (const LEAGUE_ROW& r : second->rows)
            if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) up.push_back(r.club);
        EXPECT_EQ(down.size(), 3u);
        for (size_t k = 0; k < down.size() && k < up.size(); ++k) {
            moves[down[k]] = second->record;
            moves[up[k]] = first->record;
        }
        // The cups.
        auto* cup = comp_of<SPA_CUP>(well_known::SPANISH_CUP);
        auto* super = comp_of<SPA_SUPER>(well_known::SPANISH_SUPER_CUP);
        ASSERT_TRUE(cup && super);
        EXPECT_EQ(cup->season_year, season);
        cup_checks::check_knock_out(cup, "cup");
        EXPECT_EQ(static_cast<int32_t>(cup->entries.size()),
                  SPA_CUP::clubs_for(cup->european_entrants, cup->first_division_entrants, cup->second_division_entrants));
        for (const CUP_TEAM_ENTRY& e : cup->entries) EXPECT_FALSE(is_b_team(e.club)) << e.club->name << " is a reserve team";
        if (super->active && !super->entries.empty()) cup_checks::check_knock_out(super, "super cup");
        if (!walked_) {
            walked_ = true;
            expect_nation_shown(well_known::SPAIN);
        }
        season_game::run_days(2);
        // A reserve team's fate gives way to its first team's (a promotion
        // withdrawn, a club sent down with it): the pairs are judged by the
        // rule below, every other club by its fate.
        for (auto& [club, division] : moves)
            if (!spain::first_team_of(club) && !spain::reserve_team_of(club)) {
                EXPECT_EQ(club->division, division) << club->name;
            }
        for (int32_t k = 0; k < database.club_count; ++k) {
            const qx3_club* first_team = spain::first_team_of(&database.clubs[k]);
            if (!first_team) continue;
            EXPECT_NE(database.clubs[k].division, first->record) << database.clubs[k].name;
            if (database.clubs[k].division == second->record) {
                EXPECT_EQ(first_team->division, first->record) << database.clubs[k].name << " plays beside its first team";
            }
        }
        EXPECT_EQ(members(first->record), 20);
        EXPECT_EQ(members(second->record), 22);
        for (LEAGUE* l : chain) EXPECT_EQ(l->season_year, season + 1) << l->record->name;
        if (sb) {
            EXPECT_EQ(members(sb->record), 80);
            for (int32_t g : {well_known::SPANISH_SECOND_DIVISION_B1, well_known::SPANISH_SECOND_DIVISION_B2,
                              well_known::SPANISH_SECOND_DIVISION_B3, well_known::SPANISH_SECOND_DIVISION_B4})
                EXPECT_EQ(members(sb->record, rec(g)), 20) << rec(g)->name;
            EXPECT_EQ(sb->last_stage_index, 2) << "the new season's groups";
        } else {
            ASSERT_TRUE(first->lower_league);
            EXPECT_EQ(first->lower_league->rows.size(), 22u);
            EXPECT_EQ(first->lower_league->season_year, season + 1);
        }
        EXPECT_EQ(cup->season_year, season + 1);
        EXPECT_EQ(cup->active, 0) << "asleep until the European places are known";
    }
    static size_t check_league_size(LEAGUE* l) { return l->rows.size(); }

    void two_seasons(bool second_b, uint32_t seed) {
        testing::internal::CaptureStderr();
        ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, seed, {&well_known::SPAIN}, second_b), "");
        const int16_t first_season = comp_of<LEAGUE>(well_known::SPANISH_FIRST_DIVISION)->season_year;
        play_season(first_season, second_b);
        if (!HasFatalFailure()) {
            // A save in the middle of the second season plays on alike.
            run_to(DATE::from_day_month_year(10, 0, first_season + 2));
            const auto tables = nation_season::tables_of(nation_season::leagues_of(well_known::SPAIN));
            const auto cups = cup_checks::cup_states(&database.nations[well_known::SPAIN]);
            ASSERT_EQ(save_and_reload("mid.sav"), 1);
            EXPECT_EQ(nation_season::tables_of(nation_season::leagues_of(well_known::SPAIN)), tables);
            EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::SPAIN]), cups);
            play_season(static_cast<int16_t>(first_season + 1), second_b);
        }
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
    }
};

}  // namespace

TEST_F(SpainSeasons, TwoSeasonsWithSegundaBAndASaveInTheSecond) { two_seasons(true, 83); }

TEST_F(SpainSeasons, TwoSeasonsWithTheLowerDivisionAndASaveInTheSecond) { two_seasons(false, 84); }
