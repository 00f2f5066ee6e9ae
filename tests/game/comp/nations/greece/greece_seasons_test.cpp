// Two whole Greek seasons on the full shipped world and the real daily
// cycle: the first season's sixteen-club divisions with their relegation
// play-off groups (or the straight drops when the gap is wide), the
// change-over of 20 June that leaves both at fourteen and brings two
// lower-division clubs up, the second season without play-offs; the cup's
// nine groups and its knock-out of twenty to one winner, the super cup; a
// save during the second season's groups loads and plays on alike, the two
// clubs drawn out still in the pool for the knock-out, and no error box.
#include "../cup_checks.h"
#include "cup_stage.h"
#include "gre_cup.h"
#include "gre_prm.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class GreeceSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::GREEK_PREMIER_DIVISION, well_known::GREEK_SECOND_DIVISION});
    }
    static const qx3_nation* greece_nation() { return &database.nations[well_known::GREECE]; }
    static GRE_CUP* cup() {
        COMP* c = get_comp(database.club_comps[well_known::GREEK_CUP].id);
        return dynamic_cast<GRE_CUP*>(c);
    }
    static CUP* super() { return cup_checks::cup_at(cup_checks::cups_of(greece_nation()), well_known::GREEK_SUPER_CUP); }
    static void run_to(const DATE& day) {
        for (int guard = 0; guard < 800 && current_date < day; ++guard) season_game::run_days(1);
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    void play_season(int16_t season, bool walk) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::GREECE, season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        const size_t size = static_cast<size_t>(greece::division_clubs(season));
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            ASSERT_EQ(l->rows.size(), size);
            EXPECT_TRUE(l->is_finished(1, 0));
            EXPECT_EQ(l->season_end_done, 1);
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, static_cast<int32_t>(size * (size - 1)));
            EXPECT_EQ(check.played, check.fixtures);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            if (season != 2000) {
                EXPECT_EQ(l->planned_stage_count, 0);
            }
        }
        // The relegated: four and six in the first season, one and two
        // after; the second division's champion and runner-up (its
        // champion alone after) go up.
        int32_t down[2] = {0, 0}, up = 0;
        for (const LEAGUE_ROW& r : c[0]->rows) down[0] += r.fate == FATE_RELEGATED;
        for (const LEAGUE_ROW& r : c[1]->rows) {
            down[1] += r.fate == FATE_RELEGATED;
            up += r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS;
        }
        EXPECT_EQ(down[0], season == 2000 ? 4 : 1);
        EXPECT_EQ(down[1], season == 2000 ? 6 : 2);
        EXPECT_EQ(up, season == 2000 ? 2 : 1);
        GRE_CUP* gc = cup();
        ASSERT_TRUE(gc);
        EXPECT_EQ(gc->season_year, season);
        EXPECT_EQ(gc->last_stage_index, 8);
        ASSERT_TRUE(gc->knockout());
        cup_checks::check_knock_out(gc->knockout(), "greek cup");
        EXPECT_EQ(gc->season_end_done, 1);
        CUP* sc = super();
        ASSERT_TRUE(sc);
        cup_checks::check_knock_out(sc, "greek super cup");
        if (walk) expect_nation_shown(well_known::GREECE);
        // The moves the fates give, every one of them at once.
        std::map<const qx3_club*, const qx3_club_comp*> moves;
        for (const LEAGUE_ROW& r : c[0]->rows)
            if (r.fate == FATE_RELEGATED) moves[r.club] = c[1]->record;
        for (const LEAGUE_ROW& r : c[1]->rows) {
            if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) moves[r.club] = c[0]->record;
            if (r.fate == FATE_RELEGATED) moves[r.club] = &database.club_comps[well_known::GREEK_LOWER_DIVISION];
        }
        std::vector<qx3_club*> lower;
        for (int32_t k = 0; k < database.club_count; ++k)
            if (database.clubs[k].division == &database.club_comps[well_known::GREEK_LOWER_DIVISION])
                lower.push_back(&database.clubs[k]);
        qx3_club* champion = c[0]->rows[0].club;
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        int32_t risers = 0;
        for (const qx3_club* x : lower) risers += x->division == c[1]->record;
        EXPECT_EQ(risers, 2);
        for (LEAGUE* l : c) {
            EXPECT_EQ(members(l->record), 14) << l->record->name;
            EXPECT_EQ(l->season_year, season + 1);
            EXPECT_EQ(l->rows.size(), 14u);
            EXPECT_EQ(l->planned_stage_count, 0);
            EXPECT_EQ(l->last_stage_index, -1);
        }
        // The cup's next season: drawn again, nine groups made.
        EXPECT_EQ(gc->season_year, season + 1);
        EXPECT_EQ(gc->active, 1);
        EXPECT_EQ(gc->last_stage_index, 7);
        ASSERT_EQ(gc->club_pool.size(), 56u);
        EXPECT_TRUE(gc->club_pool[54] && gc->club_pool[55]);
        EXPECT_EQ(sc->season_year, season + 1);
        ASSERT_EQ(sc->entries.size(), 2u);
        EXPECT_EQ(sc->entries[0].club, champion);
    }
};

}  // namespace

TEST_F(GreeceSeasons, TwoSeasonsWithTheShrinkAndASaveInTheSecond) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 79, {&well_known::GREECE}, false), "");
    EXPECT_EQ(current_date.year, 2000);
    ASSERT_EQ(chain().size(), 2u);
    EXPECT_EQ(chain()[0]->rows.size(), 16u);
    play_season(2000, true);
    // A save during the second season's groups.
    run_to(DATE::from_day_month_year(26, 7, 2001));
    ASSERT_TRUE(cup());
    EXPECT_EQ(cup()->last_stage_index, 7);
    auto ids = [](const std::vector<qx3_club*>& clubs) {
        std::vector<int32_t> out;
        for (const qx3_club* c : clubs) out.push_back(c ? c->id : -1);
        return out;
    };
    const std::vector<int32_t> pool = ids(cup()->club_pool);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cups = cup_checks::cup_states(greece_nation());
    ASSERT_EQ(save_and_reload("mid.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_checks::cup_states(greece_nation()), cups);
    ASSERT_TRUE(cup());
    EXPECT_EQ(ids(cup()->club_pool), pool) << "the pool comes back from the file";
    // The knock-out after the groups: the two drawn out first.
    run_to(DATE::from_day_month_year(20, 8, 2001));
    ASSERT_TRUE(cup()->knockout());
    ASSERT_EQ(cup()->knockout()->entries.size(), 20u);
    EXPECT_EQ(cup()->knockout()->entries[0].club->id, pool[54]);
    EXPECT_EQ(cup()->knockout()->entries[1].club->id, pool[55]);
    play_season(2001, false);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
