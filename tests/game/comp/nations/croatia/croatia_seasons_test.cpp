// Two whole Croatian seasons on the full shipped world and the real daily
// cycle: the First Division plays its round robin and then its two groups,
// every result in the one table and each group kept in its half, the
// Second Division its round robin; the change-over of 20 June moves exactly
// the clubs the final tables promote and relegate, five pool clubs come up
// for the Second Division's last five; the cup and the super cup have one
// winner each and start again; a save after the second season's split
// loads and plays on alike, and no error box comes up.
#include "../cup_checks.h"
#include "cro_first.h"
#include "cro_super.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class CroatiaSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::CROATIAN_FIRST_DIVISION, well_known::CROATIAN_SECOND_DIVISION});
    }
    static const qx3_nation* croatia() { return &database.nations[well_known::CROATIA]; }
    static CUP* cup(int32_t index) { return cup_checks::cup_at(cup_checks::cups_of(croatia()), index); }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    static std::vector<qx3_club*> pool_clubs() {
        std::vector<qx3_club*> out;
        for (int32_t d : {well_known::A_LOWER_DIVISION, well_known::CROATIAN_THIRD_DIVISION_NORTH,
                          well_known::CROATIAN_THIRD_DIVISION_SOUTH, well_known::CROATIAN_THIRD_DIVISION_EAST,
                          well_known::CROATIAN_THIRD_DIVISION_WEST})
            for (int32_t i = 0; i < database.club_count; ++i)
                if (database.clubs[i].division == &database.club_comps[d] && database.clubs[i].nation == croatia())
                    out.push_back(&database.clubs[i]);
        return out;
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    void play_season(int16_t season, bool walk) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::CROATIA, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        const size_t sizes[2] = {12, 18};
        // The First Division: 132 round-robin matches and two groups of six
        // meeting twice, all in its own table.
        const int32_t matches[2] = {12 * 11 + 2 * 30, 18 * 17};
        for (size_t i = 0; i < 2; ++i) {
            LEAGUE* l = c[i];
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            ASSERT_EQ(l->rows.size(), sizes[i]);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, matches[i]);
            EXPECT_EQ(check.played, matches[i]);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            for (const LEAGUE_ROW& r : l->rows) EXPECT_EQ(r.overall.played, i == 0 ? 32 : 34) << r.club->name;
        }
        EXPECT_EQ(c[0]->round_count, 3) << "split";
        // The top six after 22 matches stay above the bottom six.
        for (size_t i = 0; i < 12; ++i)
            EXPECT_EQ(c[0]->rows[i].position_history[21] < 6, i < 6) << c[0]->rows[i].club->name;
        EXPECT_EQ(c[0]->rows[0].fate, FATE_CHAMPIONS);
        CUP* cro_cup = cup(well_known::CROATIAN_CUP);
        CUP* super = cup(well_known::CROATIAN_SUPER_CUP);
        ASSERT_TRUE(cro_cup && super);
        EXPECT_EQ(cro_cup->season_year, season);
        cup_checks::check_knock_out(cro_cup, "croatian cup");
        EXPECT_EQ(super->season_year, season);
        cup_checks::check_knock_out(super, "croatian super cup");
        if (walk) {
            // The First Division's screen names the groups of its one table.
            expect_shown(c[0]->record, {"Championship Group", "Relegation Group"});
            expect_nation_shown(well_known::CROATIA);
        }
        // Two each way between the divisions, the Second Division's last
        // five into the lower division, five pool clubs up.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), 4u);
        for (const LEAGUE_ROW& r : c[1]->rows)
            if (r.fate == FATE_RELEGATED) moves[r.club] = &database.club_comps[well_known::A_LOWER_DIVISION];
        EXPECT_EQ(moves.size(), 9u);
        std::map<const qx3_club*, const qx3_club_comp*> stays;
        for (LEAGUE* l : c)
            for (const LEAGUE_ROW& r : l->rows)
                if (r.club && !moves.count(r.club)) stays[r.club] = l->record;
        const std::vector<qx3_club*> pool = pool_clubs();
        EXPECT_GE(pool.size(), 18u);
        qx3_club* champion = c[0]->rows[0].club;
        qx3_club* cup_winner = cup_checks::winner_of(cro_cup);
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (auto& [club, division] : stays) EXPECT_EQ(club->division, division) << club->name;
        int32_t risers = 0;
        for (const qx3_club* p : pool) risers += p->division == c[1]->record;
        EXPECT_EQ(risers, 5);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(members(c[i]->record), static_cast<int32_t>(sizes[i])) << c[i]->record->name;
            EXPECT_EQ(c[i]->season_year, season + 1) << c[i]->record->name;
            EXPECT_EQ(c[i]->rows.size(), sizes[i]) << c[i]->record->name;
            EXPECT_EQ(c[i]->round_count, 2) << c[i]->record->name;
        }
        EXPECT_EQ(c[0]->custom_compare, nullptr);
        // The cups' next season: the cup's 48 entries; the super cup between
        // the champion and the cup winner (or the cup's runner-up).
        EXPECT_EQ(cro_cup->season_year, season + 1);
        EXPECT_EQ(cro_cup->finished, 0);
        ASSERT_EQ(cro_cup->entries.size(), 48u);
        for (const CUP_TEAM_ENTRY& e : cro_cup->entries) EXPECT_NE(e.club, nullptr);
        EXPECT_EQ(super->season_year, season + 1);
        ASSERT_EQ(super->entries.size(), 2u);
        EXPECT_EQ(super->entries[0].club, champion);
        if (cup_winner != champion) {
            EXPECT_EQ(super->entries[1].club, cup_winner);
        }
    }
};

}  // namespace

TEST_F(CroatiaSeasons, TwoSeasonsWithTheSplitAndASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 73, {&well_known::CROATIA}, false), "");
    EXPECT_EQ(current_date.year, 2000);
    play_season(2000, true);
    // A save after the second season's split.
    run_to(DATE::from_day_month_year(14, 3, 2002));
    ASSERT_EQ(chain().size(), 2u);
    EXPECT_EQ(chain()[0]->round_count, 3);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cups = cup_checks::cup_states(croatia());
    ASSERT_EQ(save_and_reload("mid.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_checks::cup_states(croatia()), cups);
    ASSERT_EQ(chain().size(), 2u);
    EXPECT_EQ(chain()[0]->round_count, 3);
    EXPECT_EQ(chain()[0]->custom_compare, &CRO_FIRST::compare_groups) << "the groups' order after loading";
    play_season(2001, false);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
