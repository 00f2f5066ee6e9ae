// Two whole Portuguese seasons on the full shipped world and the real daily
// cycle, with and without the third level: every league and zone plays its
// calendar and its table is the sum of its results, the change-over of 20
// June keeps each division's size (the third level at 59 in its three
// zones), the relegated go down, the cup and the Super Cup each have one
// winner (the Super Cup over two legs in 2000 and one match in 2001), a save
// in the middle of the second season plays on as the unbroken game, the
// screens show the stages and rounds, and no error box comes up.
#include "../cup_checks.h"
#include "comp_records.h"
#include "key_nation.h"
#include "nation_season_test.h"
#include "por_cup.h"
#include "por_prm.h"
#include "por_second_b.h"
#include "por_super.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
template <class T> T* comp_of(int32_t index) { return rec(index) ? dynamic_cast<T*>(get_comp(rec(index)->id)) : nullptr; }
int32_t members(const qx3_club_comp* division, const qx3_club_comp* zone = nullptr) {
    int32_t n = 0;
    for (int32_t k = 0; k < database.club_count; ++k)
        n += database.clubs[k].division == division && (!zone || database.clubs[k].reserve_division == zone);
    return n;
}

// A zone stage's table against its fixtures: every pairing twice, the rows
// the sums of the results.
void check_zone_stage(LEAGUE* owner, int32_t stage, size_t teams) {
    SCOPED_TRACE(testing::Message() << "zone stage " << stage);
    ASSERT_TRUE(owner && static_cast<size_t>(stage) < owner->stages.size());
    auto* t = dynamic_cast<LEAGUE*>(owner->stages[static_cast<size_t>(stage)]);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows.size(), teams);
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(0, owner->season_year, 364, owner->season_year + 1, -1, &f, owner->record->id, -2, -1);
    std::map<int32_t, LEAGUE_BLOCK> sums;
    int32_t played = 0;
    for (const FIXTURE& x : f) {
        if (x.stage_index != stage || x.season_year != owner->season_year || x.home_goals >= 253) continue;
        ++played;
        auto add = [&](int32_t club, int scored, int conceded) {
            LEAGUE_BLOCK& b = sums[club];
            ++b.played;
            b.points = static_cast<int16_t>(b.points + (scored > conceded ? 3 : scored == conceded ? 1 : 0));
        };
        add(x.home_id, x.home_goals, x.away_goals);
        add(x.away_id, x.away_goals, x.home_goals);
    }
    EXPECT_EQ(played, static_cast<int32_t>(teams * (teams - 1)));
    for (const LEAGUE_ROW& r : t->rows) {
        ASSERT_TRUE(r.club);
        EXPECT_EQ(r.overall.played, sums[r.club->id].played) << r.club->name;
        EXPECT_EQ(r.overall.points, sums[r.club->id].points) << r.club->name;
        EXPECT_EQ(r.overall.played, 2 * (teams - 1)) << r.club->name;
    }
}

class PortugalSeasons : public nation_season::SeasonTest {
protected:
    bool third_level = false;
    bool walked = false;

    std::vector<LEAGUE*> chain() {
        std::vector<int32_t> keys = {well_known::PORTUGUESE_PREMIER_DIVISION, well_known::PORTUGUESE_SECOND_DIVISION};
        if (third_level) keys.push_back(well_known::PORTUGUESE_SECOND_DIVISION_B);
        return nation_season::leagues_at(keys);
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::PORTUGAL, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), third_level ? 3u : 2u);
        const size_t sizes[3] = {18, 18, 20};
        for (size_t i = 0; i < c.size(); ++i) {
            LEAGUE* l = c[i];
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            EXPECT_EQ(l->season_end_done, 1);
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(static_cast<size_t>(check.expected), sizes[i] * (sizes[i] - 1));
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        if (third_level) {
            check_zone_stage(c[2], 0, 19);
            check_zone_stage(c[2], 1, 20);
        }
        // The cups are over: one winner each.
        auto* cup = comp_of<POR_CUP>(well_known::PORTUGUESE_CUP);
        ASSERT_TRUE(cup);
        EXPECT_TRUE(cup->is_season_over());
        cup_checks::check_knock_out(cup, "portuguese cup");
        auto* super = comp_of<POR_SUPER>(well_known::PORTUGUESE_SUPER_CUP);
        ASSERT_TRUE(super);
        EXPECT_TRUE(super->is_season_over());
        if (super->active) {
            cup_checks::check_knock_out(super, "portuguese super cup");
            EXPECT_EQ(super->round_table[0].legs, season == 2000 ? 2 : 1);
        }
        if (!walked) {
            walked = true;
            expect_nation_shown(well_known::PORTUGAL);
        }
        // The Premier Division's relegated go to the Second Division.
        std::vector<const qx3_club*> relegated;
        for (const LEAGUE_ROW& r : c[0]->rows)
            if (r.fate == FATE_RELEGATED) relegated.push_back(r.club);
        EXPECT_EQ(relegated.size(), 3u);
        season_game::run_days(2);
        for (const qx3_club* club : relegated) EXPECT_EQ(club->division, c[1]->record) << club->name;
        EXPECT_EQ(members(c[0]->record), 18);
        EXPECT_EQ(members(c[1]->record), 18);
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(c[i]->season_year, season + 1) << c[i]->record->name;
            EXPECT_EQ(c[i]->rows.size(), sizes[i]) << c[i]->record->name;
        }
        if (third_level) {
            // The third level keeps 59 clubs in zones of 20, 19 and 20.
            const qx3_club_comp* level = rec(well_known::PORTUGUESE_SECOND_DIVISION_B);
            EXPECT_EQ(members(level), 59);
            EXPECT_EQ(members(level, portugal::zone_record(0)), 20);
            EXPECT_EQ(members(level, portugal::zone_record(1)), 19);
            EXPECT_EQ(members(level, portugal::zone_record(2)), 20);
            ASSERT_EQ(c[2]->last_stage_index, 1);
            EXPECT_EQ(static_cast<LEAGUE*>(c[2]->stages[0])->rows.size(), 19u);
            EXPECT_EQ(static_cast<LEAGUE*>(c[2]->stages[1])->rows.size(), 20u);
        } else {
            EXPECT_EQ(c[1]->next_linked_index, -1);
        }
        cup = comp_of<POR_CUP>(well_known::PORTUGUESE_CUP);
        ASSERT_TRUE(cup);
        EXPECT_EQ(cup->season_year, season + 1);
        EXPECT_EQ(cup->entries.size(), 164u);
        super = comp_of<POR_SUPER>(well_known::PORTUGUESE_SUPER_CUP);
        ASSERT_TRUE(super);
        EXPECT_EQ(super->season_year, season + 1);
        if (super->active) EXPECT_EQ(super->round_table[0].legs, 1);
    }
    void run(bool with_third_level) {
        third_level = with_third_level;
        testing::internal::CaptureStderr();
        ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 83, {&well_known::PORTUGAL}, with_third_level), "");
        ASSERT_EQ(comp_of<POR_SECOND_B>(well_known::PORTUGUESE_SECOND_DIVISION_B) != nullptr, with_third_level);
        const int16_t first = comp_of<POR_PRM>(well_known::PORTUGUESE_PREMIER_DIVISION)->season_year;
        EXPECT_EQ(first, 2000);
        play_season(first);
        if (!HasFatalFailure()) {
            // A save in the middle of the second season.
            for (int guard = 0; guard < 400 && current_date < DATE::from_day_month_year(10, 1, first + 2); ++guard)
                season_game::run_days(1);
            const auto tables = nation_season::tables_of(chain());
            const auto cups = cup_checks::cup_states(&database.nations[well_known::PORTUGAL]);
            ASSERT_EQ(save_and_reload("mid.sav"), 1);
            EXPECT_EQ(nation_season::tables_of(chain()), tables);
            EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::PORTUGAL]), cups);
            play_season(static_cast<int16_t>(first + 1));
        }
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
    }
};

}  // namespace

TEST_F(PortugalSeasons, TwoSeasonsWithTheThirdLevelAndASaveInTheSecond) { run(true); }

TEST_F(PortugalSeasons, TwoSeasonsWithoutTheThirdLevelAndASaveInTheSecond) { run(false); }
