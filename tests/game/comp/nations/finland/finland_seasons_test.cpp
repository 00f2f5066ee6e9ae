// Two whole Finnish seasons on the full shipped world and the real daily
// cycle: the Premier Division and both First Division sections play each
// fixture of their format with tables the sums of the results, the
// championship group and the relegation sections play theirs, both
// play-offs are played, the change-over promotes and relegates as the
// tables and play-offs give, brings the four direct risers up and splits
// the First Division by latitude, the cup is drawn, played round by round
// to one winner and started again, a save after the first season loads and
// plays the second, and no error box comes up on the way.
#include "../cup_checks.h"
#include "cup_stage.h"
#include "fin_first.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class FinlandSeasons : public nation_season::SeasonTest {
protected:
    static std::vector<LEAGUE*> chain() {
        return nation_season::leagues_at({well_known::FINNISH_PREMIER_DIVISION, well_known::FINNISH_FIRST_DIVISION});
    }
    static const qx3_nation* finland() { return &database.nations[well_known::FINLAND]; }
    static qx3_club_comp* rec(int32_t index) { return &database.club_comps[index]; }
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
            if (e.nation == &database.nations[well_known::FINLAND]) entry = &e;
        if (!entry) return false;
        const DATE eve = DATE::from_day_of_year(entry->change_day, static_cast<uint16_t>(season)).add_days(-1);
        for (int guard = 0; guard < 800 && current_date < eve; ++guard) season_game::run_days(1);
        return current_date == eve;
    }
    // A stage's fixtures of the season: how many there are and how many
    // were played; each row's matches played are its fixtures'.
    static void check_stage(FIN_FIRST* first, int32_t stage, int32_t expected) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        LEAGUE* l = first->section_stage(stage);
        ASSERT_TRUE(l);
        std::vector<FIXTURE> f;
        fix_man->get_fixtures(0, first->season_year, 364, first->season_year, -1, &f, first->record->id, -2, -1);
        int32_t fixtures = 0, played = 0;
        std::map<int32_t, int32_t> per_club;
        for (const FIXTURE& x : f) {
            if (x.stage_index != stage || x.home_goals == 254) continue;
            ++fixtures;
            if (x.home_goals >= 253) continue;
            ++played;
            ++per_club[x.home_id];
            ++per_club[x.away_id];
        }
        EXPECT_EQ(fixtures, expected);
        EXPECT_EQ(played, expected);
        for (const LEAGUE_ROW& r : l->rows) EXPECT_EQ(r.overall.played, per_club[r.club->id]) << r.club->name;
    }
    static int32_t cup_winners(const CUP* c) {
        int32_t n = 0;
        for (const CUP_TEAM_ENTRY& e : c->entries) n += e.fate == CUP_FATE_WINNER;
        return n;
    }
    void play_season(int16_t season) {
        ASSERT_TRUE(run_to_change_over_eve(season));
        std::vector<LEAGUE*> c = chain();
        ASSERT_EQ(c.size(), 2u);
        auto* first = dynamic_cast<FIN_FIRST*>(c[1]);
        ASSERT_TRUE(first);
        EXPECT_EQ(c[0]->rows.size(), 12u);
        EXPECT_EQ(c[1]->rows.size(), 10u);
        for (LEAGUE* l : {c[0], c[1], first->section_stage(0)}) {
            ASSERT_TRUE(l);
            SCOPED_TRACE(l->own_stage_index);
            EXPECT_EQ(l->season_year, season);
            if (l->own_stage_index == -1) {
                EXPECT_TRUE(l->is_finished(1, 0));
                const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
                EXPECT_EQ(check.fixtures, check.expected);
                EXPECT_EQ(check.played, check.expected);
                EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            }
        }
        check_stage(first, 0, 90);
        check_stage(first, 1, 45);
        check_stage(first, 2, 20);
        check_stage(first, 3, 20);
        // The play-offs, each tie decided.
        ASSERT_EQ(first->last_stage_index, 5);
        auto* up = dynamic_cast<CUP_STAGE*>(first->stages[4]);
        auto* down = dynamic_cast<CUP_STAGE*>(first->stages[5]);
        ASSERT_TRUE(up && down);
        EXPECT_TRUE(up->finished && down->finished);
        EXPECT_EQ(cup_winners(up), 1);
        EXPECT_EQ(cup_winners(down), 2);
        EXPECT_EQ(up->entries[1].club, c[0]->rows[10].club);
        // The cup.
        CUP* cup = cup_checks::cup_at(cup_checks::cups_of(finland()), well_known::FINNISH_CUP);
        ASSERT_TRUE(cup);
        EXPECT_EQ(cup->season_year, season);
        EXPECT_EQ(cup->entries.size(), 68u);
        cup_checks::check_knock_out(cup, "Finnish Cup");
        // The moves: the Premier Division's relegated with the sections'
        // promoted (North first), the relegated of both sections and the
        // lower-division winners of the relegation play-off, the risers.
        std::map<const qx3_club*, const qx3_club_comp*> moves;
        std::vector<const qx3_club*> down_clubs, up_clubs;
        for (const LEAGUE_ROW& r : c[0]->rows)
            if (r.fate == FATE_RELEGATED) down_clubs.push_back(r.club);
        for (LEAGUE* s : {c[1], first->section_stage(0)})
            for (const LEAGUE_ROW& r : s->rows)
                if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) up_clubs.push_back(r.club);
        EXPECT_GE(down_clubs.size(), 1u);
        EXPECT_EQ(down_clubs.size(), up_clubs.size());
        for (size_t k = 0; k < down_clubs.size() && k < up_clubs.size(); ++k) {
            moves[down_clubs[k]] = c[1]->record;
            moves[up_clubs[k]] = c[0]->record;
        }
        for (LEAGUE* s : {c[1], first->section_stage(0)})
            for (const LEAGUE_ROW& r : s->rows)
                if (r.fate == FATE_RELEGATED) moves[r.club] = rec(well_known::FINNISH_LOWER_DIVISION);
        for (const CUP_TEAM_ENTRY& e : down->entries)
            if (e.fate == CUP_FATE_WINNER && e.club->division != c[1]->record) moves[e.club] = c[1]->record;
        for (int32_t id : first->direct_promotion_clubs) {
            ASSERT_GE(id, 0);
            moves[&database.clubs[id]] = c[1]->record;
        }
        // The first season's screens, walked before the change-over.
        if (!walked_) {
            walked_ = true;
            expect_nation_shown(well_known::FINLAND);
        }
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        EXPECT_EQ(members(c[0]->record), 12);
        EXPECT_EQ(members(c[1]->record), 20);
        for (int32_t id : first->direct_promotion_clubs) EXPECT_EQ(id, -1);
        // The South the ten southernmost.
        double south_north = -90, north_south = 90;
        for (int32_t i = 0; i < database.club_count; ++i) {
            const qx3_club& club = database.clubs[i];
            if (club.division != c[1]->record) continue;
            ASSERT_TRUE(club.stadium && club.stadium->city) << club.name;
            const double lat = club.stadium->city->latitude;
            if (club.reserve_division == rec(well_known::FINNISH_FIRST_DIVISION_SOUTH))
                south_north = std::max(south_north, lat);
            else
                north_south = std::min(north_south, lat);
        }
        EXPECT_LE(south_north, north_south);
        for (LEAGUE* l : c) EXPECT_EQ(l->season_year, season + 1) << l->record->name;
        EXPECT_EQ(first->last_stage_index, 0);
        ASSERT_TRUE(first->section_stage(0));
        EXPECT_EQ(first->section_stage(0)->rows.size(), 10u);
        EXPECT_EQ(cup->season_year, season + 1);
        EXPECT_EQ(cup->entries.size(), 68u);
    }
    bool walked_ = false;
};

}  // namespace

TEST_F(FinlandSeasons, TwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 64, {&well_known::FINLAND}, false), "");
    for (LEAGUE* l : chain()) EXPECT_EQ(l->season_year, 2000) << "the leagues take the start year";
    play_season(2000);
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(chain());
    const std::map<std::string, std::vector<int32_t>> cups = cup_checks::cup_states(finland());
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(chain()), tables);
    EXPECT_EQ(cup_checks::cup_states(finland()), cups);
    auto* first = dynamic_cast<FIN_FIRST*>(chain()[1]);
    ASSERT_TRUE(first && first->section_stage(0));
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
