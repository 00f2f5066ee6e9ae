// Whole German seasons on the full shipped world and the real daily cycle:
// every league plays each fixture of its format (the regional South stage
// included), the tables are the sums of the results, the change of season
// moves exactly the clubs the final tables promote and relegate, each cup
// has one winner, a save after the first season loads and plays the
// second, and no error box comes up.
#include "Cup.h"
#include "comp_records.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class GermanySeasons : public nation_season::SeasonTest {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at(
            {well_known::GERMAN_FIRST_DIVISION, well_known::GERMAN_SECOND_DIVISION, well_known::GERMAN_REGIONAL});
    }
    static CUP* cup(int32_t index) { return dynamic_cast<CUP*>(get_comp(rec(index)->id)); }
    static int32_t winners(const CUP* c) {
        int32_t n = 0;
        for (const CUP_TEAM_ENTRY& e : c->entries) n += e.fate == CUP_FATE_WINNER;
        return n;
    }
    // The South stage's fixtures of the season, and how many were played.
    static int32_t south_fixtures(LEAGUE* regional, int32_t* played) {
        std::vector<FIXTURE> f;
        const DATE first = regional->schedule_date(0);
        fix_man->get_fixtures(first.day, first.year, first.add_days(360).day, first.add_days(360).year, -1, &f,
                              regional->record->id, -2, -1);
        int32_t n = 0;
        *played = 0;
        for (const FIXTURE& x : f)
            if (x.stage_index == 0 && x.home_goals != 254) {
                ++n;
                *played += x.home_goals < 253;
            }
        return n;
    }
    // The rounds of the league with fewer fixtures than half its clubs, for
    // the report of a failure.
    static std::string rounds_short(LEAGUE* l) {
        std::vector<FIXTURE> f;
        const DATE first = l->schedule_date(0).add_days(-7);
        fix_man->get_fixtures(first.day, first.year, first.add_days(370).day, first.add_days(370).year, -1, &f,
                              l->record->id, -2, -1);
        std::map<int, int> per_round;
        for (const FIXTURE& x : f)
            if (x.stage_index == -1 && x.home_goals != 254) ++per_round[x.round_index];
        std::string out;
        for (int r = 0; r < l->schedule_count; ++r)
            if (per_round[r] != static_cast<int>(l->rows.size() / 2))
                out += " round " + std::to_string(r) + ": " + std::to_string(per_round[r]);
        return out;
    }
    void play_season(int16_t season, bool regional_played) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::GERMANY, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), regional_played ? 3u : 2u);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected) << rounds_short(l);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        if (regional_played) {
            EXPECT_EQ(c[2]->rows.size(), season == 2000 ? 19u : 18u);
            int32_t played = 0;
            EXPECT_EQ(south_fixtures(c[2], &played), 18 * 17);
            EXPECT_EQ(played, 18 * 17);
        }
        for (int32_t index : {well_known::GERMAN_CUP, well_known::GERMAN_LEAGUE_CUP}) {
            CUP* k = cup(index);
            ASSERT_TRUE(k) << rec(index)->name;
            EXPECT_EQ(k->season_year, season) << rec(index)->name;
            EXPECT_TRUE(k->finished) << rec(index)->name;
            EXPECT_EQ(winners(k), 1) << rec(index)->name;
            if (season == 2000) expect_rounds_shown(k);
        }
        // The regional division's screen names its two stages.
        if (regional_played && season == 2000) expect_shown(c[2]->record, {"North", "South"});
        // The moves the tables give.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves({c[0], c[1]});
        EXPECT_EQ(moves.size(), 6u);
        std::vector<const qx3_club*> second_down;
        for (const LEAGUE_ROW& r : c[1]->rows)
            if (r.fate == FATE_RELEGATED) second_down.push_back(r.club);
        EXPECT_EQ(second_down.size(), 4u);
        for (const qx3_club* club : second_down) moves[club] = rec(well_known::GERMAN_REGIONAL);
        std::vector<const qx3_club*> regional_down;
        if (regional_played) {
            std::vector<const qx3_club*> up;
            LEAGUE* south = dynamic_cast<LEAGUE*>(c[2]->stages[0]);
            ASSERT_TRUE(south);
            for (LEAGUE* t : {c[2], south})
                for (const LEAGUE_ROW& r : t->rows) {
                    if (r.fate == FATE_PROMOTED) up.push_back(r.club);
                    if (r.fate == FATE_RELEGATED) regional_down.push_back(r.club);
                }
            EXPECT_EQ(up.size(), 4u);
            for (const qx3_club* club : up) moves[club] = c[1]->record;
            EXPECT_EQ(regional_down.size(), season == 2000 ? 9u : 8u);
        }
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (const qx3_club* club : regional_down) {
            EXPECT_EQ(club->division, rec(well_known::A_LOWER_DIVISION)) << club->name;
            EXPECT_EQ(club->reserve_division, nullptr) << club->name;
        }
        int32_t first = 0, second = 0, pool = 0, north = 0;
        for (int32_t k = 0; k < database.club_count; ++k) {
            const qx3_club& x = database.clubs[k];
            first += x.division == c[0]->record;
            second += x.division == c[1]->record;
            pool += x.division == rec(well_known::GERMAN_REGIONAL);
            north += x.division == rec(well_known::GERMAN_REGIONAL) &&
                     x.reserve_division == rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH);
        }
        EXPECT_EQ(first, 18);
        EXPECT_EQ(second, 18);
        EXPECT_EQ(pool, regional_played ? 36 : 37);
        if (regional_played) {
            EXPECT_EQ(north, 18);
        }
        for (LEAGUE* l : c) EXPECT_EQ(l->season_year, season + 1) << l->record->name;
        if (regional_played) {
            EXPECT_EQ(c[2]->rows.size(), 18u);
            ASSERT_EQ(c[2]->last_stage_index, 0);
            EXPECT_EQ(static_cast<LEAGUE*>(c[2]->stages[0])->rows.size(), 18u);
        }
        EXPECT_EQ(cup(well_known::GERMAN_CUP)->season_year, season + 1);
        EXPECT_EQ(cup(well_known::GERMAN_CUP)->entries.size(), 64u);
    }
};

}  // namespace

TEST_F(GermanySeasons, TwoSeasonsWithTheRegionalDivisionsAndASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 71, {&well_known::GERMANY}, true), "");
    play_season(2000, true);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    ASSERT_EQ(chain().size(), 3u);
    EXPECT_EQ(chain()[2]->last_stage_index, 0) << "the South came back";
    play_season(2001, true);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}

TEST_F(GermanySeasons, ASeasonWithoutTheRegionalDivisions) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 72, {&well_known::GERMANY}, false), "");
    play_season(2000, false);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
