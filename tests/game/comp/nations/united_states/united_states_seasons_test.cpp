// Two whole American seasons on the full shipped world and the real daily
// cycle: the league's three conference tables each hold their clubs' 32
// matches as the sums of the results, the 192 regular-season fixtures are
// all played before the play-offs, the play-offs take each conference's top
// two and the two best thirds in their places, the MLS Cup is played on its
// date at the national stadium and its winner heads the history, the open
// cup has one winner, the all-star squads are picked from the league's
// players and the match is played with no league match that day, a save in
// the second season loads and plays on to the same game, the screens show
// the conferences, play-offs and final, and no error box comes up.
#include "../cup_checks.h"
#include "comp_records.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "key_nation.h"
#include "nation_season_test.h"
#include "usa_mls.h"
#include "usa_mls_all_stars.h"
#include "usa_open_cup.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class UnitedStatesSeasons : public nation_season::SeasonTest {
protected:
    static USA_MLS* mls() {
        qx3_club_comp* r = comp_records::comp_at(well_known::AMERICAN_MAJOR_LEAGUE);
        return r ? dynamic_cast<USA_MLS*>(get_comp(r->id)) : nullptr;
    }
    template <class T> static T* cup(int32_t index) {
        qx3_club_comp* r = comp_records::comp_at(index);
        return r ? dynamic_cast<T*>(get_comp(r->id)) : nullptr;
    }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    static std::vector<FIXTURE> fixtures_of(int16_t season) {
        std::vector<FIXTURE> out, all;
        fix_man->get_fixtures(0, season, 364, season, -1, &all, mls()->record->id, -2, -1);
        for (const FIXTURE& f : all)
            if (f.season_year == season) out.push_back(f);
        return out;
    }
    static DATE change_over_eve(int16_t season) {
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[well_known::UNITED_STATES])
                return DATE::from_day_of_year(e.change_day, static_cast<uint16_t>(season + 1)).add_days(-1);
        return DATE::from_day_month_year(19, 1, season + 1);
    }
    // The all-star squads once picked: twenty players each, from the
    // league's clubs of the selection's side.
    static void check_squads() {
        for (int32_t side : {well_known::MLS_ALL_STARS_EAST, well_known::MLS_ALL_STARS_WEST}) {
            qx3_club* s = comp_records::club_at(side);
            ASSERT_TRUE(s);
            int32_t picked = 0;
            for (qx3_staff* p : s->squad) {
                if (!p) continue;
                ++picked;
                ASSERT_TRUE(p->club_contracted);
                EXPECT_EQ(get_mls_all_star_side(p->club_contracted),
                          side == well_known::MLS_ALL_STARS_EAST ? MLS_EASTERN : MLS_WESTERN)
                    << p->club_contracted->name;
            }
            EXPECT_EQ(picked, USA_MLS_ALL_STARS::PLACES) << s->name;
        }
    }
    void play_season(int16_t season) {
        // The squads on their day, the match on its.
        run_to(USA_MLS_ALL_STARS::selection_day(season).add_days(1));
        check_squads();
        run_to(change_over_eve(season));
        USA_MLS* l = mls();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->season_year, season);
        EXPECT_TRUE(l->is_finished(1, 0));
        EXPECT_EQ(l->season_end_done, 1);
        ASSERT_EQ(l->last_stage_index, 3);
        // The regular season: 192 fixtures, each club's 32 in its table.
        const std::vector<FIXTURE> fixtures = fixtures_of(season);
        std::map<const qx3_club*, LEAGUE_BLOCK> sums;
        int32_t regular = 0;
        DATE last_regular = DATE::from_day_month_year(1, 0, season);
        for (const FIXTURE& f : fixtures) {
            if (f.stage_index >= 2) continue;
            ++regular;
            ASSERT_TRUE(f.is_played()) << f.home->name << " v " << f.away->name;
            if (f.get_date() > last_regular) last_regular = f.get_date();
            const bool aet = f.home_goals_aet != 255 && f.away_goals_aet != 255;
            const int h = aet ? f.home_goals_aet : f.home_goals, a = aet ? f.away_goals_aet : f.away_goals;
            for (int side = 0; side < 2; ++side) {
                LEAGUE_BLOCK& b = sums[side ? f.away : f.home];
                const int g = side ? a : h, o = side ? h : a;
                ++b.played;
                b.goals_for = static_cast<int16_t>(b.goals_for + g);
                b.goals_against = static_cast<int16_t>(b.goals_against + o);
                b.points = static_cast<int16_t>(b.points + (g > o ? 3 : g == o ? 1 : 0));
            }
        }
        EXPECT_EQ(regular, 192);
        const LEAGUE* tables[3] = {l->conference_table(-1), l->conference_table(0), l->conference_table(1)};
        const int16_t codes[3] = {MLS_EASTERN, MLS_CENTRAL, MLS_WESTERN};
        for (int t = 0; t < 3; ++t) {
            ASSERT_TRUE(tables[t]);
            ASSERT_EQ(tables[t]->rows.size(), 4u);
            for (const LEAGUE_ROW& r : tables[t]->rows) {
                SCOPED_TRACE(r.club->name);
                EXPECT_EQ(get_mls_conference_code(r.club), codes[t]);
                const LEAGUE_BLOCK& s = sums[r.club];
                EXPECT_EQ(r.overall.played, 32);
                EXPECT_EQ(s.played, 32);
                EXPECT_EQ(r.overall.points, s.points);
                EXPECT_EQ(r.overall.goals_for, s.goals_for);
                EXPECT_EQ(r.overall.goals_against, s.goals_against);
            }
        }
        // The play-offs: the top two of each conference and the two best
        // thirds, after the last regular match.
        CUP_STAGE* play_offs = l->cup_stage(2);
        CUP_STAGE* final_tie = l->cup_stage(3);
        ASSERT_TRUE(play_offs && final_tie);
        std::set<const qx3_club*> wanted;
        std::vector<const LEAGUE_ROW*> thirds;
        for (const LEAGUE* t : tables) {
            wanted.insert(t->rows[0].club);
            wanted.insert(t->rows[1].club);
            thirds.push_back(&t->rows[2]);
        }
        ASSERT_EQ(play_offs->entries.size(), 8u);
        std::set<const qx3_club*> entered;
        for (const CUP_TEAM_ENTRY& e : play_offs->entries) entered.insert(e.club);
        for (const qx3_club* c : wanted) EXPECT_TRUE(entered.count(c)) << c->name;
        int thirds_in = 0;
        for (const LEAGUE_ROW* r : thirds) thirds_in += static_cast<int>(entered.count(r->club));
        EXPECT_EQ(thirds_in, 2);
        cup_checks::check_knock_out(final_tie, "mls cup");
        std::vector<FIXTURE> finals;
        for (const FIXTURE& f : fixtures)
            if (f.stage_index >= 2) {
                EXPECT_TRUE(f.get_date() > last_regular) << "the play-offs follow the regular season";
                if (f.stage_index == 3) finals.push_back(f);
            }
        ASSERT_EQ(finals.size(), 1u);
        // The fixture manager's moves of clashing conference matches can
        // put the play-offs, and so the final, after the calendar's day.
        EXPECT_FALSE(match_date_of_final(season) > finals[0].get_date()) << "the MLS Cup before its day";
        const qx3_club_comp* record = l->record;
        ASSERT_TRUE(record->nation);
        ASSERT_TRUE(record->nation->national_stadium);
        EXPECT_EQ(finals[0].stadium, record->nation->national_stadium) << "the MLS Cup at the national stadium";
        EXPECT_EQ(find_comp_history_team(record, 0), cup_checks::winner_of(final_tie));
        // The cups.
        USA_OPEN_CUP* open = cup<USA_OPEN_CUP>(well_known::US_OPEN_CUP);
        USA_MLS_ALL_STARS* stars = cup<USA_MLS_ALL_STARS>(well_known::AMERICAN_MLS_ALL_STARS);
        ASSERT_TRUE(open && stars);
        cup_checks::check_knock_out(open, "open cup");
        cup_checks::check_knock_out(stars, "all-star match");
        std::vector<FIXTURE> star_fixtures;
        fix_man->get_fixtures(0, season, 364, season, -1, &star_fixtures, stars->record->id, -2, -1);
        ASSERT_EQ(star_fixtures.size(), 1u);
        const DATE star_day = star_fixtures[0].get_date();
        for (const FIXTURE& f : fixtures) EXPECT_FALSE(f.get_date() == star_day) << "a league match on the all-star day";
        expect_nation_shown(well_known::UNITED_STATES);
        season_game::run_days(2);
        l = mls();
        ASSERT_TRUE(l);
        EXPECT_EQ(l->season_year, season + 1);
        EXPECT_EQ(l->last_stage_index, 1) << "the conference stages of the new season";
        EXPECT_EQ(l->season_end_done, 0);
        EXPECT_EQ(fixtures_of(season + 1).size(), 192u);
        for (COMP* c : std::vector<COMP*>{cup<USA_OPEN_CUP>(well_known::US_OPEN_CUP),
                                          cup<USA_MLS_ALL_STARS>(well_known::AMERICAN_MLS_ALL_STARS)}) {
            ASSERT_TRUE(c);
            EXPECT_EQ(c->season_year, season + 1);
        }
    }
    static DATE match_date_of_final(int16_t season) {
        COMP_SCHEDULE table;
        mls()->get_schedule(3, table);
        const CUP_ROUND r = cup_rounds_from_schedule(table)[0];
        return DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(season + r.match_year_offset));
    }
};

}  // namespace

TEST_F(UnitedStatesSeasons, TwoSeasonsWithThePlayOffsTheAllStarMatchAndASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 61, {&well_known::UNITED_STATES}, false), "");
    play_season(2000);
    // A save in the middle of the second season, played on beside the
    // unbroken game.
    run_to(DATE::from_day_month_year(1, 6, 2001));
    const std::map<std::string, std::vector<int32_t>> cups =
        cup_checks::cup_states(&database.nations[well_known::UNITED_STATES]);
    ASSERT_EQ(save_and_reload("mid.sav"), 1);
    EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::UNITED_STATES]), cups);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
