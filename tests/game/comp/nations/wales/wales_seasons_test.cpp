// Two whole Welsh seasons on the full shipped world and the real daily
// cycle: the Welsh Premier Division plays each fixture of its format with
// nobody promoted or relegated, the Welsh Cup is drawn, played round by
// round and has one winner, both group cups play every group match and
// their knock-out of eight to one winner, and a save after the first season
// loads and plays the second, with no error box on the way.
#include "../cup_checks.h"
#include "cup_stage.h"
#include "nation_season_test.h"
#include "welsh_group_cup.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class WalesSeasons : public nation_season::SeasonTest {
protected:
    static LEAGUE* premier() { return nation_season::leagues_at({well_known::WELSH_PREMIER_DIVISION}).at(0); }
    static WELSH_GROUP_CUP* group_cup(int32_t index) {
        std::vector<LEAGUE*> l = nation_season::leagues_at({index});
        return l.empty() ? nullptr : dynamic_cast<WELSH_GROUP_CUP*>(l[0]);
    }

    static void check_group_cup(WELSH_GROUP_CUP* c, int16_t season, int32_t groups, int32_t size) {
        ASSERT_NE(c, nullptr);
        SCOPED_TRACE(c->record->name);
        EXPECT_EQ(c->season_year, season);
        ASSERT_EQ(c->last_stage_index, groups - 1) << "every group and the knock-out made";
        std::vector<LEAGUE*> all = {c};
        for (int32_t k = 0; k < groups - 1; ++k) all.push_back(dynamic_cast<LEAGUE*>(c->stages[static_cast<size_t>(k)]));
        std::map<const qx3_club*, int> seen;
        for (LEAGUE* g : all) {
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->rows.size(), static_cast<size_t>(size));
            for (const LEAGUE_ROW& r : g->rows) {
                ASSERT_NE(r.club, nullptr);
                ++seen[r.club];
                EXPECT_EQ(r.overall.played, 2 * (size - 1)) << r.club->name;
            }
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(groups * size)) << "each club in one group";
        const nation_season::LEAGUE_CHECK check = nation_season::check_league(c);
        EXPECT_EQ(check.played, size * (size - 1));
        EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        for (const qx3_club* x : c->group_pool) EXPECT_EQ(x, nullptr) << "every pool slot drawn";
        auto* knockout = dynamic_cast<CUP*>(c->stages[static_cast<size_t>(groups - 1)]);
        ASSERT_NE(knockout, nullptr);
        EXPECT_EQ(knockout->entries.size(), 8u);
        // Every group winner is among the eight.
        for (LEAGUE* g : all) {
            bool in = false;
            for (const CUP_TEAM_ENTRY& e : knockout->entries) in = in || e.club == g->rows[0].club;
            EXPECT_TRUE(in) << g->rows[0].club->name;
        }
        cup_checks::check_knock_out(knockout, "knock-out");
    }

    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::WALES, season));
        LEAGUE* l = premier();
        EXPECT_EQ(l->season_year, season);
        EXPECT_TRUE(l->is_finished(1, 0));
        const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
        EXPECT_EQ(check.expected, 18 * 17);
        EXPECT_EQ(check.fixtures, check.expected);
        EXPECT_EQ(check.played, check.expected);
        EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        std::vector<const qx3_club*> members;
        for (const LEAGUE_ROW& r : l->rows) members.push_back(r.club);
        CUP* cup = cup_checks::cup_at(cup_checks::cups_of(&database.nations[well_known::WALES]), well_known::WELSH_CUP);
        ASSERT_NE(cup, nullptr);
        EXPECT_EQ(cup->season_year, season);
        EXPECT_EQ(cup->entries.size(), 32u);
        cup_checks::check_knock_out(cup, "Welsh Cup");
        check_group_cup(group_cup(well_known::WELSH_LEAGUE_CUP), season, 6, 3);
        check_group_cup(group_cup(well_known::WELSH_PREMIER_CUP), season, 3, 4);
        // The first season's screens, walked before the change-over.
        if (!walked_) {
            walked_ = true;
            expect_nation_shown(well_known::WALES);
        }
        season_game::run_days(2);
        // No promotion and no relegation.
        for (const qx3_club* c : members) EXPECT_EQ(c->division, l->record) << c->name;
        EXPECT_EQ(l->season_year, season + 1);
        EXPECT_EQ(l->rows.size(), 18u);
        for (int32_t index : {well_known::WELSH_LEAGUE_CUP, well_known::WELSH_PREMIER_CUP}) {
            WELSH_GROUP_CUP* c = group_cup(index);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->season_year, season + 1);
            EXPECT_EQ(c->active, 1);
            EXPECT_EQ(c->last_stage_index, c->knockout_index() - 1) << "the groups of the new season";
        }
        EXPECT_EQ(cup->season_year, season + 1);
        EXPECT_EQ(cup->active, 1);
    }
    bool walked_ = false;
};

}  // namespace

TEST_F(WalesSeasons, TwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 64, {&well_known::WALES}, false), "");
    play_season(2000);
    std::vector<LEAGUE*> leagues = nation_season::leagues_of(well_known::WALES);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(leagues);
    std::map<std::string, std::vector<int32_t>> pools;
    for (LEAGUE* l : leagues)
        if (auto* c = dynamic_cast<WELSH_GROUP_CUP*>(l)) {
            pools[l->record->name].push_back(c->group_pool_size);
            for (const qx3_club* x : c->group_pool) pools[l->record->name].push_back(x ? x->id : -1);
        }
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    leagues = nation_season::leagues_of(well_known::WALES);
    EXPECT_EQ(nation_season::tables_of(leagues), tables);
    std::map<std::string, std::vector<int32_t>> loaded;
    for (LEAGUE* l : leagues)
        if (auto* c = dynamic_cast<WELSH_GROUP_CUP*>(l)) {
            loaded[l->record->name].push_back(c->group_pool_size);
            for (const qx3_club* x : c->group_pool) loaded[l->record->name].push_back(x ? x->id : -1);
        }
    EXPECT_EQ(loaded, pools) << "the pools come back with the save";
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}

// Wales with England in play, two seasons with a save between them: each
// season the Welsh leagues and cups play their formats, and the Welsh clubs
// of the English league play their English fixtures and the Welsh Premier
// Cup's apart, never two matches on one day, the cup played to its winner.
TEST_F(WalesSeasons, TwoSeasonsWithEnglandKeepTheEnglishLeagueClubsFixturesApart) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 65, {&well_known::ENGLAND, &well_known::WALES}, false), "");
    walked_ = true;  // the screens are walked with Wales alone
    for (const int16_t season : {int16_t{2000}, int16_t{2001}}) {
        SCOPED_TRACE(season);
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::WALES, season));
        WELSH_GROUP_CUP* cup = group_cup(well_known::WELSH_PREMIER_CUP);
        check_group_cup(cup, season, 3, 4);
        int32_t english = 0;
        for (int32_t index : {well_known::CARDIFF_CITY, well_known::SWANSEA_CITY, well_known::WREXHAM}) {
            const qx3_club* club = &database.clubs[index];
            std::vector<FIXTURE> f;
            fix_man->get_fixtures(0, season, 364, static_cast<int16_t>(season + 1), club->id, &f, -1, -2, -1);
            std::set<int32_t> days;
            int32_t in_cup = 0;
            for (const FIXTURE& x : f) {
                if (x.home_goals == 254) continue;
                EXPECT_TRUE(days.insert(x.year * 1000 + x.day).second) << club->name << " twice on one day";
                in_cup += x.comp_id == cup->record->id;
                english += x.comp_id != cup->record->id;
            }
            EXPECT_GE(in_cup, 6) << club->name;
        }
        EXPECT_GT(english, 100) << "their English league fixtures";
        play_season(season);
        if (HasFatalFailure()) break;
        if (season == 2000) {
            ASSERT_EQ(save_and_reload("first.sav"), 1);
        }
    }
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
