// Two whole Russian seasons on the full shipped world and the real daily
// cycle: both leagues play each fixture of their calendar-year season and
// the tables are the sums of the results, the change-over of 27 December
// moves exactly the clubs the final tables promote and relegate, three
// Second Division clubs come up and the First Division's relegated go to
// the Central zone, the cup has one winner and starts its next season by
// itself on 1 June, a save in the middle of the second season loads and
// plays on, and no error box comes up.
#include "../cup_checks.h"
#include "comp_records.h"
#include "key_nation.h"
#include "nation_season_test.h"
#include "rus_cup.h"
#include "rus_prm.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class RussiaSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::RUSSIAN_PREMIER_DIVISION, well_known::RUSSIAN_FIRST_DIVISION});
    }
    static RUS_CUP* cup() {
        qx3_club_comp* r = comp_records::comp_at(well_known::RUSSIAN_CUP);
        return r ? dynamic_cast<RUS_CUP*>(get_comp(r->id)) : nullptr;
    }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    static std::vector<qx3_club*> zone_clubs() {
        std::vector<qx3_club*> out;
        for (int32_t zone : {well_known::RUSSIAN_SECOND_DIVISION_WEST, well_known::RUSSIAN_SECOND_DIVISION_CENTRAL,
                             well_known::RUSSIAN_SECOND_DIVISION_SOUTH, well_known::RUSSIAN_SECOND_DIVISION_VOLGA,
                             well_known::RUSSIAN_SECOND_DIVISION_URAL, well_known::RUSSIAN_SECOND_DIVISION_EAST})
            for (int32_t i = 0; i < database.club_count; ++i)
                if (database.clubs[i].division == comp_records::comp_at(zone)) out.push_back(&database.clubs[i]);
        return out;
    }
    // The cup's season played out, and its restart on 1 June.
    static void check_cup(int16_t season) {
        run_to(DATE::from_day_month_year(31, 4, season + 1));
        RUS_CUP* c = cup();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->season_year, season);
        EXPECT_TRUE(c->is_season_over());
        cup_checks::check_knock_out(c, "russian cup");
        run_to(DATE::from_day_month_year(2, 5, season + 1));
        c = cup();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->season_year, season + 1);
        EXPECT_EQ(c->finished, 0);
        ASSERT_EQ(c->entries.size(), 48u);
        for (const CUP_TEAM_ENTRY& e : c->entries) EXPECT_NE(e.club, nullptr);
    }
    // The eve of Russia's change-over in the season's own year (the day of
    // the year of 27 December counted in a leap year).
    static DATE change_over_eve(int16_t season) {
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[well_known::RUSSIA])
                return DATE::from_day_of_year(e.change_day, static_cast<uint16_t>(season)).add_days(-1);
        return DATE::from_day_month_year(26, 11, season);
    }
    void play_season(int16_t season) {
        run_to(change_over_eve(season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        const size_t sizes[2] = {16, 18};
        for (size_t i = 0; i < 2; ++i) {
            LEAGUE* l = c[i];
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(static_cast<size_t>(check.expected), sizes[i] * (sizes[i] - 1));
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            EXPECT_EQ(l->level_points_undecided, 0);
        }
        EXPECT_EQ(c[0]->season_end_done, 1);
        // Two each way between the divisions; three up from the zones, the
        // First Division's bottom three down to the Central zone.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), 4u);
        std::vector<const qx3_club*> relegated;
        for (const LEAGUE_ROW& r : c[1]->rows)
            if (r.fate == FATE_RELEGATED) relegated.push_back(r.club);
        EXPECT_EQ(relegated.size(), 3u);
        const std::vector<qx3_club*> zones = zone_clubs();
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (const qx3_club* club : relegated)
            EXPECT_EQ(club->division, comp_records::comp_at(well_known::RUSSIAN_SECOND_DIVISION_CENTRAL)) << club->name;
        int32_t up = 0;
        for (const qx3_club* z : zones) up += z->division == c[1]->record;
        EXPECT_EQ(up, 3);
        for (size_t i = 0; i < 2; ++i) {
            int32_t members = 0;
            for (int32_t k = 0; k < database.club_count; ++k) members += database.clubs[k].division == c[i]->record;
            EXPECT_EQ(static_cast<size_t>(members), sizes[i]) << c[i]->record->name;
            EXPECT_EQ(c[i]->season_year, season + 1);
            EXPECT_EQ(c[i]->rows.size(), sizes[i]);
        }
        EXPECT_EQ(c[0]->season_end_done, 1) << "the new season's end waits for its title check";
        EXPECT_EQ(c[0]->level_points_undecided, 1);
    }
};

}  // namespace

TEST_F(RussiaSeasons, TwoSeasonsWithTheCupAndASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 71, {&well_known::RUSSIA}, false), "");
    EXPECT_EQ(current_date.year, 2000);
    play_season(2000);
    check_cup(2000);
    // A save in the middle of the second season.
    run_to(DATE::from_day_month_year(15, 6, 2001));
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cups = cup_checks::cup_states(&database.nations[well_known::RUSSIA]);
    ASSERT_EQ(save_and_reload("mid.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::RUSSIA]), cups);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
