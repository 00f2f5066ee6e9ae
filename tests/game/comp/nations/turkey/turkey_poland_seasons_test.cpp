// Two whole seasons of Turkey and of Poland in one new game on the full
// shipped world and the real daily cycle: every league and group plays
// each fixture its format gives and the tables are the sums of the
// results, Turkey's second division plays its autumn groups, spring groups
// and play-off and keeps its sizes, Poland's promotion play-off is played
// after both divisions, each change-over moves exactly the clubs the fates
// promote and relegate, every cup has one winner, a save in the middle of
// the second season plays on as the unbroken game does, the competition
// screens show every stage and round by name, and no error box comes up.
#include "../cup_checks.h"
#include "comp_records.h"
#include "cup_stage.h"
#include "key_nation.h"
#include "nation_season_test.h"
#include "pol_cup.h"
#include "pol_lge_cup.h"
#include "pol_second.h"
#include "tur_cup.h"
#include "tur_first.h"
#include "tur_second.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using MOVES = std::map<const qx3_club*, const qx3_club_comp*>;

qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
template <class T> T* comp_of(int32_t index) { return rec(index) ? dynamic_cast<T*>(get_comp(rec(index)->id)) : nullptr; }
int32_t members(const qx3_club_comp* division, const qx3_club_comp* group = nullptr) {
    int32_t n = 0;
    for (int32_t k = 0; k < database.club_count; ++k)
        n += database.clubs[k].division == division && (!group || database.clubs[k].reserve_division == group);
    return n;
}

// A stage table's matches against its format and its rows against the sums
// of its results (a table that carries results over counts only its own).
void check_stage(LEAGUE* top, LEAGUE* stage, bool carried, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(stage);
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
    const int32_t teams = static_cast<int32_t>(stage->rows.size());
    EXPECT_EQ(played, teams * (teams - 1));
    for (const LEAGUE_ROW& r : stage->rows) {
        const LEAGUE_BLOCK s = sums[r.club->id];
        EXPECT_EQ(r.overall.played, s.played) << r.club->name;
        if (!carried) {
            EXPECT_EQ(r.overall.points, s.points) << r.club->name;
            EXPECT_EQ(r.overall.goals_for, s.goals_for) << r.club->name;
        }
    }
}

void check_own_table(LEAGUE* l, int16_t season) {
    SCOPED_TRACE(l->record->name);
    EXPECT_EQ(l->season_year, season);
    EXPECT_TRUE(l->is_finished(1, 0));
    const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
    EXPECT_EQ(check.fixtures, check.expected);
    EXPECT_EQ(check.played, check.expected);
    EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
}

class TurkeyPolandSeasons : public nation_season::SeasonTest {
protected:
    static qx3_club_comp* group(int32_t g) { return TUR_SECOND::group_record(g); }

    // The Turkish season at its eve: the tables, the spring and the
    // play-off; the moves the change-over must make.
    void check_turkey(int16_t season, MOVES& moves, std::vector<const qx3_club*>& to_pool) {
        auto* first = comp_of<TUR_FIRST>(well_known::TURKISH_FIRST_DIVISION);
        auto* second = comp_of<TUR_SECOND>(well_known::TURKISH_SECOND_DIVISION);
        ASSERT_TRUE(first && second);
        check_own_table(first, season);
        check_own_table(second, season);
        EXPECT_EQ(first->rows.size(), 18u);
        ASSERT_EQ(second->last_stage_index, 10);
        for (int32_t i = 0; i < 4; ++i) check_stage(second, second->league_stage(i), false, "group");
        check_stage(second, second->league_stage(4), false, "promotion group");
        for (int32_t i = 5; i <= 9; ++i) check_stage(second, second->league_stage(i), true, "classification");
        CUP_STAGE* play_off = second->play_off();
        ASSERT_TRUE(play_off);
        cup_checks::check_knock_out(play_off, "second division play-off");
        // Three up (fates 0 and 5 in the autumn rows), five down.
        std::vector<const qx3_club*> down, up;
        for (const LEAGUE_ROW& r : first->rows)
            if (r.fate == FATE_RELEGATED) down.push_back(r.club);
        for (int32_t g = 1; g <= 5; ++g)
            for (const LEAGUE_ROW& r : second->autumn_table(g)->rows) {
                if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) up.push_back(r.club);
                if (r.fate == FATE_RELEGATED) to_pool.push_back(r.club);
            }
        EXPECT_EQ(down.size(), 3u);
        ASSERT_EQ(up.size(), 3u);
        EXPECT_EQ(to_pool.size(), 5u);
        EXPECT_TRUE(std::find(up.begin(), up.end(), cup_checks::winner_of(play_off)) != up.end());
        for (size_t k = 0; k < down.size() && k < up.size(); ++k) {
            moves[down[k]] = second->record;
            moves[up[k]] = first->record;
        }
    }

    void check_poland(int16_t season, MOVES& moves, std::vector<const qx3_club*>& to_pool) {
        auto* first = comp_of<LEAGUE>(well_known::POLISH_FIRST_DIVISION);
        auto* second = comp_of<POL_SECOND>(well_known::POLISH_SECOND_DIVISION);
        ASSERT_TRUE(first && second);
        check_own_table(first, season);
        check_own_table(second, season);
        ASSERT_EQ(second->last_stage_index, 0);
        auto* play_off = dynamic_cast<CUP_STAGE*>(second->stages[0]);
        ASSERT_TRUE(play_off);
        cup_checks::check_knock_out(play_off, "promotion play-off");
        int32_t relegated = 0, promoted = 0;
        for (const LEAGUE_ROW& r : first->rows) relegated += r.fate == FATE_RELEGATED;
        for (const LEAGUE_ROW& r : second->rows) {
            promoted += r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS;
            if (r.fate == FATE_RELEGATED) to_pool.push_back(r.club);
        }
        EXPECT_EQ(relegated, promoted);
        EXPECT_TRUE(relegated == 2 || relegated == 3) << relegated;
        EXPECT_EQ(to_pool.size(), 4u);
        moves = nation_season::paired_moves({first, second});
    }

    void check_cups(int16_t season) {
        auto* tur = comp_of<TUR_CUP>(well_known::TURKISH_CUP);
        auto* pol = comp_of<POL_CUP>(well_known::POLISH_FA_CUP);
        auto* lge = comp_of<POL_LGE_CUP>(well_known::POLISH_LEAGUE_CUP);
        ASSERT_TRUE(tur && pol && lge);
        for (CUP* c : {static_cast<CUP*>(tur), static_cast<CUP*>(pol), static_cast<CUP*>(lge)}) {
            EXPECT_EQ(c->season_year, season) << c->record->name;
            EXPECT_TRUE(c->is_season_over()) << c->record->name;
            cup_checks::check_knock_out(c, c->record->name);
        }
    }

    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::TURKEY, season));
        MOVES turkish, polish;
        std::vector<const qx3_club*> turkish_down, polish_down;
        check_turkey(season, turkish, turkish_down);
        check_poland(season, polish, polish_down);
        check_cups(season);
        expect_nation_shown(well_known::TURKEY);
        expect_nation_shown(well_known::POLAND);
        const qx3_club_comp* turkish_pool = rec(well_known::TURKISH_LOWER_DIVISION);
        const qx3_club_comp* polish_pool = rec(well_known::POLISH_LOWER_DIVISION);
        const int32_t turkish_pool_size = members(turkish_pool), polish_pool_size = members(polish_pool);
        season_game::run_days(2);
        for (auto& [club, division] : turkish) EXPECT_EQ(club->division, division) << club->name;
        for (auto& [club, division] : polish) EXPECT_EQ(club->division, division) << club->name;
        for (const qx3_club* c : turkish_down) {
            EXPECT_EQ(c->division, turkish_pool) << c->name;
            EXPECT_EQ(c->reserve_division, nullptr) << c->name;
        }
        for (const qx3_club* c : polish_down) EXPECT_EQ(c->division, polish_pool) << c->name;
        EXPECT_EQ(members(turkish_pool), turkish_pool_size);
        EXPECT_EQ(members(polish_pool), polish_pool_size);
        // Turkey keeps its sizes: 18, and 51 in groups of 10, 11, 10, 10, 10.
        EXPECT_EQ(members(rec(well_known::TURKISH_FIRST_DIVISION)), 18);
        EXPECT_EQ(members(rec(well_known::TURKISH_SECOND_DIVISION)), 51);
        const int32_t sizes[5] = {10, 11, 10, 10, 10};
        for (int32_t g = 1; g <= 5; ++g)
            EXPECT_EQ(members(rec(well_known::TURKISH_SECOND_DIVISION), group(g)), sizes[g - 1]) << g;
        EXPECT_EQ(members(rec(well_known::POLISH_FIRST_DIVISION)), 16);
        EXPECT_EQ(members(rec(well_known::POLISH_SECOND_DIVISION)), 20);
        auto* second = comp_of<TUR_SECOND>(well_known::TURKISH_SECOND_DIVISION);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->season_year, season + 1);
        EXPECT_EQ(second->last_stage_index, 3);
        for (const int32_t index : {well_known::TURKISH_FIRST_DIVISION, well_known::POLISH_FIRST_DIVISION,
                                    well_known::POLISH_SECOND_DIVISION, well_known::TURKISH_CUP,
                                    well_known::POLISH_FA_CUP, well_known::POLISH_LEAGUE_CUP}) {
            COMP* c = get_comp(rec(index)->id);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->season_year, season + 1) << rec(index)->name;
        }
    }
};

}  // namespace

TEST_F(TurkeyPolandSeasons, TwoSeasonsOfBothNationsWithASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 83, {&well_known::TURKEY, &well_known::POLAND}, false), "");
    EXPECT_EQ(current_date.year, 2000);
    play_season(2000);
    // The super cup's first edition in July 2001 between its three clubs.
    auto* super = comp_of<LEAGUE>(well_known::TURKISH_FOOTBALL_WRITERS_ASSOCIATION_CUP);
    ASSERT_TRUE(super);
    for (int guard = 0; guard < 60 && current_date < DATE::from_day_month_year(31, 6, 2001); ++guard)
        season_game::run_days(1);
    EXPECT_EQ(super->season_year, 2001);
    ASSERT_EQ(super->rows.size(), 3u);
    for (const LEAGUE_ROW& r : super->rows) EXPECT_EQ(r.overall.played, 2) << r.club->name;
    EXPECT_TRUE(super->is_finished(1, 0));
    // A save in the spring of the second season, with Turkey's spring groups
    // under way; the loaded game plays on as the unbroken one.
    for (int guard = 0; guard < 400 && current_date < DATE::from_day_month_year(1, 2, 2002); ++guard)
        season_game::run_days(1);
    auto* second = comp_of<TUR_SECOND>(well_known::TURKISH_SECOND_DIVISION);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->last_stage_index, 9);
    std::vector<LEAGUE*> leagues = nation_season::leagues_at(
        {well_known::TURKISH_FIRST_DIVISION, well_known::TURKISH_SECOND_DIVISION, well_known::POLISH_FIRST_DIVISION,
         well_known::POLISH_SECOND_DIVISION});
    const auto tables = nation_season::tables_of(leagues);
    const auto cups = cup_checks::cup_states(&database.nations[well_known::TURKEY]);
    ASSERT_EQ(save_and_reload("mid.sav"), 1);
    leagues = nation_season::leagues_at({well_known::TURKISH_FIRST_DIVISION, well_known::TURKISH_SECOND_DIVISION,
                                         well_known::POLISH_FIRST_DIVISION, well_known::POLISH_SECOND_DIVISION});
    EXPECT_EQ(nation_season::tables_of(leagues), tables);
    EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::TURKEY]), cups);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
