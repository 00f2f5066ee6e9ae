// Two whole Scottish seasons on the full shipped world and the real daily
// cycle: every league plays each fixture of its format, the Premier
// Division's split groups included, the tables are the sums of the
// results, the change-over moves exactly the clubs the final tables promote
// and relegate, every Scottish cup is drawn, played round by round and has
// one winner and the change-over starts each cup's next season (the league
// cup once the European places are known), a save after the first season
// loads and plays the second, and no error box comes up on the way.
#include "../cup_checks.h"
#include "nation_season_test.h"
#include "sco_common.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class ScotlandSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::SCOTTISH_PREMIER_DIVISION, well_known::SCOTTISH_FIRST_DIVISION,
                                          well_known::SCOTTISH_SECOND_DIVISION, well_known::SCOTTISH_THIRD_DIVISION});
    }
    // The premier division's fixtures of a split group, and how many were
    // played.
    static int32_t group_fixtures(LEAGUE* l, int16_t code, int32_t* played) {
        std::vector<FIXTURE> f;
        const DATE first = l->schedule_date(0);
        fix_man->get_fixtures(first.day, first.year, first.add_days(360).day, first.add_days(360).year, -1, &f,
                              l->record->id, -2, -1);
        int32_t n = 0;
        *played = 0;
        for (const FIXTURE& x : f)
            if (x.stage_code == code && x.home_goals != 254) {
                ++n;
                *played += x.home_goals < 253;
            }
        return n;
    }
    static std::vector<CUP*> cups() { return cup_checks::cups_of(&database.nations[well_known::SCOTLAND]); }
    static std::map<std::string, std::vector<int32_t>> cup_states() {
        return cup_checks::cup_states(&database.nations[well_known::SCOTLAND]);
    }
    // The cups of the season played out, then started again by the
    // change-over.
    static void check_cups_played(int16_t season) {
        const std::vector<CUP*> all = cups();
        ASSERT_EQ(all.size(), 3u);
        const size_t sizes[3] = {48, season == 1999 ? 40u : 42u, 30};
        const int32_t records[3] = {well_known::SCOTTISH_CUP, well_known::SCOTTISH_LEAGUE_CUP,
                                    well_known::SCOTTISH_LEAGUE_CHALLENGE_CUP};
        for (size_t k = 0; k < 3; ++k) {
            CUP* c = cup_checks::cup_at(all, records[k]);
            ASSERT_NE(c, nullptr) << k;
            EXPECT_EQ(c->season_year, season) << c->record->name;
            EXPECT_TRUE(c->is_finished(1, 1)) << c->record->name;
            EXPECT_TRUE(c->is_season_over()) << c->record->name;
            EXPECT_EQ(c->entries.size(), sizes[k]) << c->record->name;
            cup_checks::check_knock_out(c, c->record->name);
        }
    }
    static void check_cups_started(int16_t season) {
        for (CUP* c : cups()) {
            SCOPED_TRACE(c->record->name);
            EXPECT_EQ(c->season_year, season);
            EXPECT_EQ(c->finished, 0);
            EXPECT_EQ(c->active, 1);
            EXPECT_EQ(c->entries.size(), static_cast<size_t>(c->team_count));
            for (const CUP_TEAM_ENTRY& e : c->entries) {
                EXPECT_NE(e.club, nullptr);
                EXPECT_EQ(e.fate, CUP_FATE_IN);
            }
        }
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::SCOTLAND, season));
        check_cups_played(season);
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 4u);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            // The Premier Division: three meetings and two split groups of
            // six meeting once.
            const int32_t expected = l == c[0] ? 12 * 11 * 3 / 2 + 2 * 15 : check.expected;
            EXPECT_EQ(check.fixtures, expected);
            EXPECT_EQ(check.played, expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            for (const LEAGUE_ROW& r : l->rows) EXPECT_EQ(r.overall.played, l == c[0] ? 38 : 36) << r.club->name;
        }
        for (int16_t code : {scotland::CHAMPIONSHIP_GROUP, scotland::RELEGATION_GROUP}) {
            int32_t played = 0;
            EXPECT_EQ(group_fixtures(c[0], code, &played), 15) << code;
            EXPECT_EQ(played, 15) << code;
        }
        EXPECT_EQ(c[0]->round_count, 4) << "split";
        if (season == 2000) {
            // The Premier Division's screen names the split groups, and each
            // cup's screen its rounds.
            expect_shown(c[0]->record, {"Championship Group", "Relegation Group"});
            for (CUP* cup : cups())
                if (cup->rounds() > 1) expect_rounds_shown(cup);
        }
        // The top six after 33 matches stay above the bottom six.
        for (size_t i = 0; i < 12; ++i)
            EXPECT_EQ(c[0]->rows[i].position_history[32] < 6, i < 6) << c[0]->rows[i].club->name;
        // One down from the Premier Division, two each way below: the final
        // tables' fates give every move.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), 2u * (1 + 2 + 2));
        std::map<const qx3_club*, const qx3_club_comp*> stays;
        for (LEAGUE* l : c)
            for (const LEAGUE_ROW& r : l->rows)
                if (r.club && !moves.count(r.club)) stays[r.club] = l->record;
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (auto& [club, division] : stays) EXPECT_EQ(club->division, division) << club->name;
        const size_t sizes[4] = {12, 10, 10, 10};
        for (size_t i = 0; i < 4; ++i) {
            int32_t members = 0;
            for (int32_t k = 0; k < database.club_count; ++k) members += database.clubs[k].division == c[i]->record;
            EXPECT_EQ(members, static_cast<int32_t>(sizes[i])) << c[i]->record->name;
            EXPECT_EQ(c[i]->season_year, season + 1) << c[i]->record->name;
            EXPECT_EQ(c[i]->rows.size(), sizes[i]) << c[i]->record->name;
            EXPECT_EQ(c[i]->last_stage_index, -1) << c[i]->record->name;
        }
        EXPECT_EQ(c[0]->round_count, 3);
        EXPECT_EQ(c[0]->custom_compare, nullptr);
        // The league cup chooses its clubs at the end of the first day of
        // its new season: the season's European places are known.
        CUP* league_cup = cup_checks::cup_at(cups(), well_known::SCOTTISH_LEAGUE_CUP);
        ASSERT_NE(league_cup, nullptr);
        EXPECT_EQ(league_cup->season_year, season + 1);
        EXPECT_EQ(league_cup->active, 0) << "dormant until then";
        season_game::run_days(1);
        check_cups_started(static_cast<int16_t>(season + 1));
    }
};

}  // namespace

TEST_F(ScotlandSeasons, TwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 61, {&well_known::SCOTLAND}, false), "");
    play_season(2000);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cup_season = cup_states();
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_states(), cup_season) << "the cups' new season comes back whole";
    for (LEAGUE* l : chain()) EXPECT_EQ(l->season_year, 2001);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
