// Two whole Argentine seasons on the full shipped world and the real daily
// cycle: both tournaments of the Premier Division and both zones of the
// Second Division play their calendars and their tables are the sums of
// their results, the First and Second Promotion and the promotion ties are
// played out, the change-over of 1 August keeps twenty clubs in the
// Premier Division and thirty in the Second (seventeen interior, thirteen
// metropolitan), the average tables run on, a save in the middle of the
// second season plays on as the unbroken game, the screens show the stages,
// the rounds and the average table, and no error box comes up.
#include "../cup_checks.h"
#include "arg_average.h"
#include "arg_prm.h"
#include "arg_second.h"
#include "comp_records.h"
#include "key_nation.h"
#include "nation_season_test.h"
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

// A league stage's table against its fixtures: every pairing `rounds`
// times, the rows the sums of the results.
void check_league_stage(LEAGUE* owner, int32_t stage, size_t teams, int rounds) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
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
    EXPECT_EQ(played, static_cast<int32_t>(teams * (teams - 1) * rounds / 2));
    for (const LEAGUE_ROW& r : t->rows) {
        ASSERT_TRUE(r.club);
        EXPECT_EQ(r.overall.played, sums[r.club->id].played) << r.club->name;
        EXPECT_EQ(r.overall.points, sums[r.club->id].points) << r.club->name;
    }
}

class ArgentinaSeasons : public nation_season::SeasonTest {
protected:
    bool walked = false;
    std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::ARGENTINE_PREMIER_DIVISION, well_known::ARGENTINE_SECOND_DIVISION});
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::ARGENTINA, season));
        auto* first = comp_of<ARG_PRM>(well_known::ARGENTINE_PREMIER_DIVISION);
        auto* second = comp_of<ARG_SECOND>(well_known::ARGENTINE_SECOND_DIVISION);
        ASSERT_TRUE(first && second);
        for (LEAGUE* l : {static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second)}) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            EXPECT_EQ(l->season_end_done, 1);
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        EXPECT_EQ(nation_season::check_league(first).expected, 190);
        EXPECT_EQ(nation_season::check_league(second).expected, 272);
        check_league_stage(first, 0, 20, 1);
        check_league_stage(second, 0, 13, 2);
        // The knock-out stages played out.
        ASSERT_EQ(second->last_stage_index, 4);
        for (int32_t k = 1; k <= 4; ++k) {
            CUP* c = second->cup_stage(k);
            ASSERT_TRUE(c) << k;
            EXPECT_EQ(c->finished, 1) << k;
            EXPECT_TRUE(cup_checks::winner_of(c)) << k;
        }
        // Two relegated by average and each promotion tie's loser, if from
        // the Premier Division.
        std::vector<const qx3_club*> down, up;
        for (const LEAGUE_ROW& r : first->rows)
            if (r.fate == FATE_RELEGATED) down.push_back(r.club);
        for (LEAGUE* z : {second->zone(0), second->zone(1)})
            for (const LEAGUE_ROW& r : z->rows)
                if (r.fate == FATE_PROMOTED) up.push_back(r.club);
        EXPECT_GE(down.size(), 2u);
        EXPECT_LE(down.size(), 4u);
        EXPECT_EQ(up.size(), down.size());
        const std::vector<argentina::AVERAGE> averages = argentina::averages_of(*first);
        ASSERT_EQ(averages.size(), 20u);
        for (const argentina::AVERAGE& a : averages) EXPECT_NE(a.club, -1);
        if (!walked) {
            walked = true;
            expect_nation_shown(well_known::ARGENTINA);
            expect_shown(first->record, {"Average Points"});
        }
        season_game::run_days(2);
        first = comp_of<ARG_PRM>(well_known::ARGENTINE_PREMIER_DIVISION);
        second = comp_of<ARG_SECOND>(well_known::ARGENTINE_SECOND_DIVISION);
        for (const qx3_club* c : down) EXPECT_EQ(c->division, second->record) << c->name;
        for (const qx3_club* c : up) EXPECT_EQ(c->division, first->record) << c->name;
        EXPECT_EQ(members(first->record), 20);
        EXPECT_EQ(members(second->record, rec(well_known::ARGENTINE_INTERIOR_ZONE)), 17);
        EXPECT_EQ(members(second->record, rec(well_known::ARGENTINE_METROPOLITAN_ZONE)), 13);
        EXPECT_EQ(members(second->record), 30);
        EXPECT_EQ(first->season_year, season + 1);
        EXPECT_EQ(second->season_year, season + 1);
        EXPECT_EQ(first->rows.size(), 20u);
        ASSERT_TRUE(first->closing());
        EXPECT_EQ(first->closing()->rows.size(), 20u);
        EXPECT_EQ(second->rows.size(), 17u);
        ASSERT_TRUE(second->zone(1));
        EXPECT_EQ(second->zone(1)->rows.size(), 13u);
        EXPECT_EQ(argentina::averages_of(*second->zone(1)).size(), 13u);
        // The relegated clubs' records are free for the promoted.
        for (const argentina::AVERAGE& a : argentina::averages_of(*first))
            for (const qx3_club* c : down) EXPECT_NE(a.club, c->id);
    }
};

}  // namespace

TEST_F(ArgentinaSeasons, TwoSeasonsWithASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 97, {&well_known::ARGENTINA}, false), "");
    const int16_t first = comp_of<ARG_PRM>(well_known::ARGENTINE_PREMIER_DIVISION)->season_year;
    EXPECT_EQ(first, 2000);
    play_season(first);
    if (!HasFatalFailure()) {
        // A save in the second season's closing tournament.
        for (int guard = 0; guard < 400 && current_date < DATE::from_day_month_year(20, 3, first + 2); ++guard)
            season_game::run_days(1);
        const auto tables = nation_season::tables_of(chain());
        ASSERT_EQ(save_and_reload("mid.sav"), 1);
        EXPECT_EQ(nation_season::tables_of(chain()), tables);
        play_season(static_cast<int16_t>(first + 1));
    }
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
