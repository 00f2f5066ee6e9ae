// Two whole Danish seasons on the full shipped world and the real daily
// cycle: the three divisions play each fixture of their format, the tables
// are the sums of the results, the change-over moves exactly the clubs the
// final tables promote and relegate, four Danish pool clubs come up for the
// Second Division's relegated, the cup is drawn, played round by round to
// one winner and started again by the change-over, a save after the first
// season loads and plays the second, and no error box comes up on the way.
#include "../cup_checks.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class DenmarkSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at(
            {well_known::DANISH_PREMIER_DIVISION, well_known::DANISH_FIRST_DIVISION, well_known::DANISH_SECOND_DIVISION});
    }
    static const qx3_nation* denmark() { return &database.nations[well_known::DENMARK]; }
    static CUP* cup() { return cup_checks::cup_at(cup_checks::cups_of(denmark()), well_known::DANISH_CUP); }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::DENMARK, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 3u);
        const size_t sizes[3] = {12, 16, 16};
        for (size_t k = 0; k < 3; ++k) {
            LEAGUE* l = c[k];
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_EQ(l->rows.size(), sizes[k]);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        CUP* den_cup = cup();
        ASSERT_TRUE(den_cup);
        EXPECT_EQ(den_cup->season_year, season);
        EXPECT_EQ(den_cup->entries.size(), 92u);
        cup_checks::check_knock_out(den_cup, "Danish Cup");
        // The moves the fates give: two and three clubs down the chain, and
        // the Second Division's four relegated into the pool.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), 10u);
        qx3_club_comp* pool = &database.club_comps[well_known::A_LOWER_DIVISION];
        for (const LEAGUE_ROW& r : c[2]->rows)
            if (r.fate == FATE_RELEGATED) moves[r.club] = pool;
        EXPECT_EQ(moves.size(), 14u);
        std::vector<qx3_club*> danish_pool;
        for (int32_t k = 0; k < database.club_count; ++k)
            if (database.clubs[k].division == pool && database.clubs[k].nation == denmark())
                danish_pool.push_back(&database.clubs[k]);
        EXPECT_GE(danish_pool.size(), 48u);
        // The first season's screens, walked before the change-over.
        if (!walked_) {
            walked_ = true;
            expect_nation_shown(well_known::DENMARK);
        }
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        int32_t risers = 0;
        for (qx3_club* p : danish_pool) risers += p->division == c[2]->record;
        EXPECT_EQ(risers, 4);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(members(c[k]->record), static_cast<int32_t>(sizes[k])) << c[k]->record->name;
            EXPECT_EQ(c[k]->season_year, season + 1) << c[k]->record->name;
            EXPECT_EQ(c[k]->rows.size(), sizes[k]);
        }
        // Every club of the two upper tables is professional.
        for (size_t k = 0; k < 2; ++k)
            for (const LEAGUE_ROW& r : c[k]->rows)
                if (r.club->last_division == c[k]->record) {
                    EXPECT_EQ(r.club->professional_status, 1) << r.club->name;
                }
        EXPECT_EQ(den_cup->season_year, season + 1);
        EXPECT_EQ(den_cup->finished, 0);
        EXPECT_EQ(den_cup->entries.size(), 92u);
    }
    bool walked_ = false;
};

}  // namespace

TEST_F(DenmarkSeasons, TwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 63, {&well_known::DENMARK}, false), "");
    play_season(2000);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cups = cup_checks::cup_states(denmark());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_checks::cup_states(denmark()), cups);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
