// Two whole English seasons on the full shipped world and the real daily
// cycle, with and without the Conference: every league plays each fixture
// of its format, the tables are the sums of the results, the change-over
// moves exactly the clubs the final tables promote and relegate (play-offs
// included), a save after the first season loads and plays the second, and
// no error box comes up on the way.
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class EnglandSeasons : public nation_season::SeasonTest {
protected:
    // England's leagues top first.
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                                          well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION,
                                          well_known::ENGLISH_CONFERENCE});
    }

    // Runs to the day before England's change-over, checks every league's
    // season, works out the moves, runs over the change-over and checks
    // them.
    void play_season(int16_t season, size_t leagues) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::ENGLAND, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), leagues);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            // The play-off was made, played, and has a winner promoted.
            if (l->planned_stage_count == 1) {
                ASSERT_EQ(l->last_stage_index, 0);
                int winners = 0;
                for (const LEAGUE_ROW& r : l->rows) winners += r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS;
                EXPECT_EQ(winners, l->zone_counts[0] + 1) << "the promotion places and the play-off winner";
            }
        }
        // Four Football League divisions: the moves with pairing.
        std::vector<LEAGUE*> league_chain(c.begin(), c.begin() + 4);
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(league_chain);
        EXPECT_EQ(moves.size(), 2u * (3 + 3 + 4)) << "every relegated club has its partner";
        std::map<const qx3_club*, const qx3_club_comp*> stays;
        for (LEAGUE* l : c)
            for (const LEAGUE_ROW& r : l->rows)
                if (r.club && !moves.count(r.club) && l != c.back() && l != c[3]) stays[r.club] = l->record;
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (auto& [club, division] : stays) EXPECT_EQ(club->division, division) << club->name;
        const size_t sizes[5] = {20, 24, 24, 24, 22};
        for (size_t i = 0; i < c.size(); ++i) {
            // Every division keeps its size in the database too.
            int32_t members = 0;
            for (int32_t k = 0; k < database.club_count; ++k) members += database.clubs[k].division == c[i]->record;
            EXPECT_EQ(members, static_cast<int32_t>(sizes[i])) << c[i]->record->name;
            EXPECT_EQ(c[i]->season_year, season + 1) << c[i]->record->name;
            EXPECT_EQ(c[i]->rows.size(), sizes[i]) << c[i]->record->name;
            EXPECT_EQ(c[i]->last_stage_index, -1) << c[i]->record->name;
        }
    }
};

}  // namespace

TEST_F(EnglandSeasons, TwoSeasonsWithTheConferenceAndASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 57, {&well_known::ENGLAND}, true), "");
    play_season(2000, 5);
    // The save after the first season, loaded into a fresh game, holds the
    // same leagues and plays the second season.
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    for (LEAGUE* l : chain()) EXPECT_EQ(l->season_year, 2001);
    play_season(2001, 5);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}

TEST_F(EnglandSeasons, ASeasonWithoutTheConferenceLeague) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 58, {&well_known::ENGLAND}, false), "");
    play_season(2000, 4);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
