// Two whole Dutch seasons on the full shipped world and the real daily
// cycle: both leagues play each fixture, the tables are the sums of the
// results, the period tables and play-off groups are played, the change of
// season moves exactly the clubs the final fates promote and relegate,
// every cup has one winner, a save after the first season loads and plays
// the second, and no error box comes up.
#include "Cup.h"
#include "comp_records.h"
#include "cup_stage.h"
#include "hol_cup.h"
#include "hol_first.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class NetherlandsSeasons : public nation_season::SeasonTest {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::DUTCH_KPN_TELECOMPETITION, well_known::DUTCH_TOTO_DIVISION});
    }
    static int32_t winners(const CUP* c) {
        int32_t n = 0;
        for (const CUP_TEAM_ENTRY& e : c->entries) n += e.fate == CUP_FATE_WINNER;
        return n;
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::HOLLAND, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        // The periods and the play-off groups.
        auto* first = dynamic_cast<HOL_FIRST*>(c[1]);
        ASSERT_TRUE(first);
        ASSERT_EQ(first->last_stage_index, 5);
        for (int k = 0; k < 4; ++k) {
            auto* p = static_cast<LEAGUE*>(first->stages[static_cast<size_t>(k)]);
            for (const LEAGUE_ROW& r : p->rows) EXPECT_EQ(r.overall.played, k == 2 ? 10 : 8) << k;
        }
        int32_t group_winners = 0;
        for (int k = 4; k < 6; ++k) {
            auto* g = static_cast<LEAGUE*>(first->stages[static_cast<size_t>(k)]);
            ASSERT_EQ(g->rows.size(), 4u);
            for (const LEAGUE_ROW& r : g->rows) {
                EXPECT_EQ(r.overall.played, 6);
                group_winners += r.fate == FATE_PROMOTED;
            }
        }
        EXPECT_EQ(group_winners, 2);
        if (season == 2000)
            expect_shown(first->record, {"First Period", "Second Period", "Third Period", "Fourth Period",
                                         "Playoff Group 1", "Playoff Group 2"});
        // The cups.
        auto* cup = dynamic_cast<HOL_CUP*>(get_comp(rec(well_known::DUTCH_AMSTEL_CUP)->id));
        ASSERT_TRUE(cup && cup->knockout());
        EXPECT_TRUE(cup->knockout()->finished);
        EXPECT_EQ(winners(cup->knockout()), 1);
        auto* super = dynamic_cast<CUP*>(get_comp(rec(well_known::DUTCH_SUPER_CUP)->id));
        ASSERT_TRUE(super);
        EXPECT_TRUE(super->finished);
        EXPECT_EQ(winners(super), 1);
        // The cup's screen names its knock-out's rounds.
        if (season == 2000) expect_shown(cup->record, COMP_SCREEN_WALK::round_names(cup->knockout()));
        // The moves the fates give: the Premier Division's relegated (its
        // last and the play-off losers) with the First Division's promoted.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        int32_t down = 0;
        for (const LEAGUE_ROW& r : c[0]->rows) down += r.fate == FATE_RELEGATED;
        EXPECT_GE(down, 1);
        EXPECT_LE(down, 3);
        EXPECT_EQ(moves.size(), 2u * static_cast<size_t>(down));
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (LEAGUE* l : c) {
            int32_t members = 0;
            for (int32_t k = 0; k < database.club_count; ++k) members += database.clubs[k].division == l->record;
            EXPECT_EQ(members, 18) << l->record->name;
            EXPECT_EQ(l->season_year, season + 1) << l->record->name;
            EXPECT_EQ(l->rows.size(), 18u);
        }
        EXPECT_EQ(first->last_stage_index, -1);
        EXPECT_EQ(cup->season_year, season + 1);
        EXPECT_EQ(cup->last_stage_index, 18) << "the new season's groups";
    }
};

}  // namespace

TEST_F(NetherlandsSeasons, TwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 81, {&well_known::HOLLAND}, false), "");
    play_season(2000);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
