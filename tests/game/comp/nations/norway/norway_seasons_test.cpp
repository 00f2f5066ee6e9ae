// Two whole Norwegian seasons on the full shipped world and the real daily
// cycle: both divisions play each fixture of their format, the tables are
// the sums of the results, the play-off of the First Division's third and
// the Premier Division's twelfth is played to a winner whose fate the
// change-over follows, four group clubs come up and the First Division's
// relegated go down into the groups, redrawn from south to north, the cup
// is drawn, played round by round to one winner and started again by the
// change-over, a save after the first season loads and plays the second,
// and no error box comes up on the way.
#include "../cup_checks.h"
#include "cup_stage.h"
#include "nation_season_test.h"
#include "nor_common.h"
#include "nor_first.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class NorwaySeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::NORWEGIAN_PREMIER_DIVISION, well_known::NORWEGIAN_FIRST_DIVISION});
    }
    static const qx3_nation* norway() { return &database.nations[well_known::NORWAY]; }
    static CUP* cup() { return cup_checks::cup_at(cup_checks::cups_of(norway()), well_known::NORWEGIAN_CUP); }
    static qx3_club_comp* group(int32_t k) { return &database.club_comps[norway::group_index(k)]; }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    // The calendar-year season changes over late in its own year, on the
    // key-nation table's day.
    static bool run_to_change_over_eve(int16_t season) {
        const KEY_NATION* entry = nullptr;
        for (const KEY_NATION& e : key_nation_table)
            if (e.nation == &database.nations[well_known::NORWAY]) entry = &e;
        if (!entry) return false;
        const DATE eve = DATE::from_day_of_year(entry->change_day, static_cast<uint16_t>(season)).add_days(-1);
        for (int guard = 0; guard < 800 && current_date < eve; ++guard) season_game::run_days(1);
        return current_date == eve;
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(run_to_change_over_eve(season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
        }
        EXPECT_EQ(c[0]->rows.size(), 14u);
        EXPECT_EQ(c[1]->rows.size(), 16u);
        // The play-off: the First Division's third against the Premier
        // Division's twelfth, one winner, and the rows' fates it decided.
        auto* first = dynamic_cast<NOR_FIRST*>(c[1]);
        ASSERT_TRUE(first);
        ASSERT_EQ(first->last_stage_index, 0);
        auto* playoff = dynamic_cast<CUP_STAGE*>(first->stages[0]);
        ASSERT_TRUE(playoff);
        ASSERT_EQ(playoff->entries.size(), 2u);
        EXPECT_EQ(playoff->entries[0].club, c[1]->rows[2].club);
        EXPECT_EQ(playoff->entries[1].club, c[0]->rows[11].club);
        cup_checks::check_knock_out(playoff, "play-off");
        const bool riser_won = playoff->entries[0].fate == CUP_FATE_WINNER;
        EXPECT_EQ(c[1]->rows[2].fate, riser_won ? FATE_PROMOTED : FATE_NOTHING_TO_PLAY_FOR);
        EXPECT_EQ(c[0]->rows[11].fate, riser_won ? FATE_RELEGATED : FATE_NOTHING_TO_PLAY_FOR);
        // The cup.
        CUP* nor_cup = cup();
        ASSERT_TRUE(nor_cup);
        EXPECT_EQ(nor_cup->season_year, season);
        EXPECT_EQ(nor_cup->entries.size(), 128u);
        cup_checks::check_knock_out(nor_cup, "Norwegian Cup");
        // The moves the fates give, and the groups' risers and fallers.
        std::map<const qx3_club*, const qx3_club_comp*> moves = nation_season::paired_moves(c);
        EXPECT_EQ(moves.size(), riser_won ? 6u : 4u);
        std::vector<qx3_club*> fallers;
        for (const LEAGUE_ROW& r : c[1]->rows)
            if (r.fate == FATE_RELEGATED) fallers.push_back(r.club);
        EXPECT_EQ(fallers.size(), 4u);
        std::vector<qx3_club*> in_groups;
        for (int32_t k = 0; k < database.club_count; ++k)
            if (norway::in_a_group(&database.clubs[k])) in_groups.push_back(&database.clubs[k]);
        // The first season's screens, walked before the change-over.
        if (!walked_) {
            walked_ = true;
            expect_nation_shown(well_known::NORWAY);
        }
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (qx3_club* f : fallers) EXPECT_TRUE(norway::in_a_group(f)) << f->name;
        int32_t risers = 0;
        for (qx3_club* g : in_groups) risers += g->division == c[1]->record;
        EXPECT_EQ(risers, 4);
        EXPECT_EQ(members(c[0]->record), 14);
        EXPECT_EQ(members(c[1]->record), 16);
        // Eight groups of twelve from south to north.
        double north_of_last = -90;
        for (int32_t k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(members(group(k)), 12);
            double south = 90, north = -90;
            for (int32_t i = 0; i < database.club_count; ++i) {
                const qx3_club& club = database.clubs[i];
                if (club.division != group(k)) continue;
                ASSERT_TRUE(club.stadium && club.stadium->city) << club.name;
                south = std::min(south, club.stadium->city->latitude);
                north = std::max(north, club.stadium->city->latitude);
            }
            EXPECT_GE(south, north_of_last);
            north_of_last = north;
        }
        for (LEAGUE* l : c) {
            EXPECT_EQ(l->season_year, season + 1) << l->record->name;
            EXPECT_EQ(l->rows.size(), l == c[0] ? 14u : 16u);
        }
        EXPECT_EQ(first->last_stage_index, -1);
        EXPECT_EQ(first->planned_stage_count, 1);
        EXPECT_EQ(nor_cup->season_year, season + 1);
        EXPECT_EQ(nor_cup->finished, 0);
        EXPECT_EQ(nor_cup->entries.size(), 128u);
    }
    bool walked_ = false;
};

}  // namespace

TEST_F(NorwaySeasons, TwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 62, {&well_known::NORWAY}, false), "");
    for (LEAGUE* l : chain()) EXPECT_EQ(l->season_year, 2000) << "the leagues take the start year";
    play_season(2000);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cups = cup_checks::cup_states(norway());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_checks::cup_states(norway()), cups);
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
