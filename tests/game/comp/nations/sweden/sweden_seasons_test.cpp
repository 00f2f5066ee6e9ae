// Two whole Swedish seasons without the second division on the full
// shipped world and the real daily cycle: both leagues play each fixture,
// the tables are the sums of the results, the First Division's play-off is
// played, the change of season moves exactly the clubs the fates give and
// three second-division clubs up for the First Division's three relegated,
// the cup restarts itself on 1 July and has one winner, a save after the
// first season loads and plays on, and no error box comes up.
#include "comp_records.h"
#include "cup_checks.h"
#include "nation_season_test.h"
#include "swe_common.h"
#include "swe_cup.h"
#include "swe_first.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class SwedenSeasons : public nation_season::SeasonTest {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::SWEDISH_PREMIER_DIVISION, well_known::SWEDISH_FIRST_DIVISION});
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::SWEDEN, static_cast<int16_t>(season - 1)));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        EXPECT_FALSE(sweden::running_second()) << "the second division is not played";
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        auto* first = dynamic_cast<SWE_FIRST*>(c[1]);
        ASSERT_TRUE(first);
        ASSERT_EQ(first->last_stage_index, 0);
        cup_checks::check_knock_out(static_cast<CUP*>(first->stages[0]), "play-off");
        EXPECT_EQ(first->next_linked_index, -1);
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        std::vector<const qx3_club*> down;
        for (const LEAGUE_ROW& r : first->rows)
            if (r.fate == FATE_RELEGATED) down.push_back(r.club);
        EXPECT_EQ(down.size(), 3u);
        std::set<const qx3_club*> before_first;
        for (const LEAGUE_ROW& r : first->rows) before_first.insert(r.club);
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (const qx3_club* club : down) {
            EXPECT_EQ(club->division, sweden::second_record()) << club->name;
            EXPECT_EQ(club->reserve_division == nullptr, false) << "placed in a group by the regrouping";
        }
        int32_t risen = 0;
        for (const LEAGUE_ROW& r : first->rows) risen += r.club->last_division == sweden::second_record();
        EXPECT_EQ(risen, 3) << "three second-division clubs by reputation";
        EXPECT_EQ(members(c[0]->record), 14);
        EXPECT_EQ(members(c[1]->record), 16);
        EXPECT_EQ(members(sweden::second_record()), 72);
        for (LEAGUE* l : c) EXPECT_EQ(l->season_year, season + 1) << l->record->name;
        EXPECT_EQ(first->last_stage_index, -1);
    }
    void check_cup_season() {
        auto* cup = dynamic_cast<SWE_CUP*>(get_comp(rec(well_known::SWEDISH_CUP)->id));
        ASSERT_TRUE(cup && cup->knockout());
        cup_checks::check_knock_out(cup->knockout(), "cup knock-out");
        const int16_t year = cup->season_year;
        // Over the 1 July restart.
        for (int guard = 0; guard < 40 && cup->season_year == year; ++guard) season_game::run_days(1);
        EXPECT_EQ(cup->season_year, year + 1);
        EXPECT_EQ(current_date.get_month(), 6) << "restarted on 1 July";
        EXPECT_EQ(cup->last_stage_index, 6) << "the new season's groups";
        EXPECT_EQ(cup->entries.size(), 30u);
    }
};

}  // namespace

TEST_F(SwedenSeasons, TwoSeasonsWithoutTheSecondDivisionAndASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 62, {&well_known::SWEDEN}, false), "");
    const int16_t season = chain().at(0)->season_year;
    play_season(season);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    // The cup's season ends in May; it starts the next on 1 July.
    const DATE june = DATE::from_day_month_year(25, 5, season + 1, -1);
    for (int guard = 0; guard < 400 && current_date < june; ++guard) season_game::run_days(1);
    check_cup_season();
    play_season(static_cast<int16_t>(season + 1));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
