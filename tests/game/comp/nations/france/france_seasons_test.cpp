// Two whole French seasons on the full shipped world and the real daily
// cycle: every league plays each fixture of its format, the tables are the
// sums of the results, the change of season moves exactly the clubs the
// final tables promote and relegate and exchanges four clubs with the pool,
// the pools are laid each season and their fixtures played, every French
// cup is drawn, played round by round and has one winner and the
// change-over starts each cup's next season (the second season's Champions
// Trophy between the first season's champion and cup winner, or runner-up
// after a double), a save after the first season loads and plays the
// second, and no error box comes up.
#include "../cup_checks.h"
#include "comp_records.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class FranceSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at(
            {well_known::FRENCH_FIRST_DIVISION, well_known::FRENCH_SECOND_DIVISION, well_known::FRENCH_NATIONAL});
    }
    static qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
    // A pool's fixtures of the season starting in the year, and how many
    // were played.
    static int32_t pool_fixtures(int32_t index, int16_t year, int32_t* played) {
        std::vector<FIXTURE> f;
        fix_man->get_fixtures(180, year, 179, year + 1, -1, &f, rec(index)->id, -2, -1);
        int32_t n = 0;
        *played = 0;
        for (const FIXTURE& x : f)
            if (x.home_goals != 254) {
                ++n;
                *played += x.home_goals < 253;
            }
        return n;
    }
    static std::set<const qx3_club*> cfa_marked_pool() {
        std::set<const qx3_club*> out;
        for (int32_t k = 0; k < database.club_count; ++k)
            if (database.clubs[k].division == rec(well_known::A_LOWER_DIVISION) &&
                database.clubs[k].reserve_division == rec(well_known::FRENCH_CFA))
                out.insert(&database.clubs[k]);
        return out;
    }
    static std::vector<CUP*> cups() { return cup_checks::cups_of(&database.nations[well_known::FRANCE]); }
    static std::map<std::string, std::vector<int32_t>> cup_states() {
        return cup_checks::cup_states(&database.nations[well_known::FRANCE]);
    }
    // Club ids of the season's champion, runner-up and cup winner (a load
    // makes the club table anew).
    int32_t champion = -1, runner_up = -1, cup_winner = -1;
    void check_cups_played(int16_t season) {
        const std::vector<CUP*> all = cups();
        ASSERT_EQ(all.size(), 3u);
        const int32_t records[3] = {well_known::FRENCH_CUP, well_known::FRENCH_LEAGUE_CUP,
                                    well_known::FRENCH_CHAMPIONS_TROPHY};
        const size_t sizes[3] = {222, 54, 2};
        for (size_t k = 0; k < 3; ++k) {
            CUP* c = cup_checks::cup_at(all, records[k]);
            ASSERT_NE(c, nullptr) << k;
            EXPECT_EQ(c->season_year, season) << c->record->name;
            EXPECT_TRUE(c->is_finished(1, 1)) << c->record->name;
            EXPECT_TRUE(c->is_season_over()) << c->record->name;
            EXPECT_EQ(c->entries.size(), sizes[k]) << c->record->name;
            cup_checks::check_knock_out(c, c->record->name);
        }
        CUP* trophy = cup_checks::cup_at(all, well_known::FRENCH_CHAMPIONS_TROPHY);
        if (champion >= 0 && trophy && trophy->entries.size() == 2) {
            EXPECT_EQ(trophy->entries[0].club->id, champion);
            EXPECT_EQ(trophy->entries[1].club->id, cup_winner == champion ? runner_up : cup_winner);
        }
        champion = runner_up = cup_winner = -1;
        LEAGUE* first = chain().front();
        for (const LEAGUE_ROW& r : first->rows)
            if (r.fate == FATE_CHAMPIONS && r.club) champion = r.club->id;
        first->sort_table();
        if (first->rows.size() > 1 && first->rows[1].club) runner_up = first->rows[1].club->id;
        if (CUP* cup = cup_checks::cup_at(all, well_known::FRENCH_CUP))
            if (qx3_club* w = cup_checks::winner_of(cup)) cup_winner = w->id;
        EXPECT_GE(champion, 0);
        EXPECT_GE(cup_winner, 0);
    }
    void check_cups_started(int16_t season) {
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
        // The new season's trophy: this season's champion and cup winner.
        CUP* trophy = cup_checks::cup_at(cups(), well_known::FRENCH_CHAMPIONS_TROPHY);
        ASSERT_NE(trophy, nullptr);
        ASSERT_EQ(trophy->entries.size(), 2u);
        EXPECT_EQ(trophy->entries[0].club->id, champion);
        EXPECT_EQ(trophy->entries[1].club->id, cup_winner == champion ? runner_up : cup_winner);
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::FRANCE, season));
        check_cups_played(season);
        if (season == 2000)
            for (CUP* cup : cups())
                if (cup->rounds() > 1) expect_rounds_shown(cup);
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 3u);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        // The pools' fixtures of the season were laid and played.
        for (int32_t pool : {well_known::FRENCH_CFA, well_known::FRENCH_LOWER_DIVISION}) {
            int32_t played = 0;
            const int32_t laid = pool_fixtures(pool, season, &played);
            EXPECT_GT(laid, 0) << rec(pool)->name;
            EXPECT_EQ(played, laid) << rec(pool)->name;
        }
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), 2u * (3 + 3));
        std::set<const qx3_club*> relegated;
        for (const LEAGUE_ROW& r : c[2]->rows)
            if (r.fate == FATE_RELEGATED) relegated.insert(r.club);
        EXPECT_EQ(relegated.size(), 4u);
        const std::set<const qx3_club*> candidates = cfa_marked_pool();
        std::map<const qx3_club*, const qx3_club_comp*> stays;
        for (LEAGUE* l : c)
            for (const LEAGUE_ROW& r : l->rows)
                if (r.club && !moves.count(r.club) && !relegated.count(r.club)) stays[r.club] = l->record;
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (auto& [club, division] : stays) EXPECT_EQ(club->division, division) << club->name;
        for (const qx3_club* club : relegated) {
            EXPECT_EQ(club->division, rec(well_known::A_LOWER_DIVISION)) << club->name;
            EXPECT_EQ(club->reserve_division, rec(well_known::FRENCH_CFA)) << club->name;
        }
        int32_t risen = 0;
        for (const qx3_club* club : candidates) risen += club->division == c[2]->record;
        EXPECT_EQ(risen, 4) << "four CFA-marked pool clubs up";
        const size_t sizes[3] = {18, 20, 20};
        for (size_t i = 0; i < 3; ++i) {
            int32_t members = 0;
            for (int32_t k = 0; k < database.club_count; ++k) members += database.clubs[k].division == c[i]->record;
            EXPECT_EQ(members, static_cast<int32_t>(sizes[i])) << c[i]->record->name;
            EXPECT_EQ(c[i]->season_year, season + 1) << c[i]->record->name;
            EXPECT_EQ(c[i]->rows.size(), sizes[i]) << c[i]->record->name;
        }
        // The next season's pools are laid.
        int32_t played = 0;
        EXPECT_GT(pool_fixtures(well_known::FRENCH_CFA, static_cast<int16_t>(season + 1), &played), 0);
        EXPECT_EQ(played, 0);
        check_cups_started(static_cast<int16_t>(season + 1));
    }
};

}  // namespace

TEST_F(FranceSeasons, TwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 62, {&well_known::FRANCE}, false), "");
    // The unplayed divisions were emptied into the pool.
    for (int32_t k = 0; k < database.club_count; ++k) {
        EXPECT_NE(database.clubs[k].division, rec(well_known::FRENCH_CFA));
        EXPECT_NE(database.clubs[k].division, rec(well_known::FRENCH_LOWER_DIVISION));
    }
    EXPECT_TRUE(get_comp(rec(well_known::FRENCH_CFA)->id)) << "the placeholder answers for the pool";
    play_season(2000);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cup_season = cup_states();
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_states(), cup_season) << "the cups' new season comes back whole";
    EXPECT_TRUE(get_comp(rec(well_known::FRENCH_LOWER_DIVISION)->id)) << "the placeholders entered again";
    int32_t played = 0;
    EXPECT_GT(pool_fixtures(well_known::FRENCH_CFA, 2001, &played), 0) << "the pool fixtures came back";
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
