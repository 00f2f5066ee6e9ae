// Two whole seasons of Ireland and Northern Ireland in one new game on the
// full shipped world and the real daily cycle: every league plays each
// fixture of its format, the tables are the sums of the results, the
// two-legged promotion play-offs are played and the change-over moves
// exactly the clubs the final tables and the play-offs promote and
// relegate, every cup is drawn, played round by round and has one winner,
// and a save after the first season loads and plays the second, with no
// error box on the way.
#include "../cup_checks.h"
#include "comp_records.h"
#include "cup_stage.h"
#include "ire_prm.h"
#include "irish_first.h"
#include "nation_season_test.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct NATION {
    const int32_t* nation;
    const int32_t* premier;
    const int32_t* first;
    size_t premier_teams;
    int32_t premier_rounds;
    size_t cups;
};

class IrishSeasons : public nation_season::SeasonTest {
protected:
    static const NATION& ireland() {
        static const NATION n{&well_known::REPUBLIC_OF_IRELAND, &well_known::IRISH_PREMIER_DIVISION,
                              &well_known::IRISH_FIRST_DIVISION, 12, 3, 4};
        return n;
    }
    static const NATION& northern_ireland() {
        static const NATION n{&well_known::NORTHERN_IRELAND, &well_known::NORTHERN_IRELAND_PREMIER_DIVISION,
                              &well_known::NORTHERN_IRELAND_FIRST_DIVISION, 10, 4, 4};
        return n;
    }
    static std::vector<LEAGUE*> chain(const NATION& n) { return nation_season::leagues_at({*n.premier, *n.first}); }
    static std::vector<CUP*> cups(const NATION& n) { return cup_checks::cups_of(&database.nations[*n.nation]); }

    // A cup played to its end: every tie of every round drawn and decided,
    // one winner (the shield: both clubs may share it).
    static void check_cup_played(CUP* c, int16_t season) {
        SCOPED_TRACE(c->record->name);
        EXPECT_EQ(c->season_year, season);
        EXPECT_EQ(c->active, 1);
        EXPECT_TRUE(c->is_finished(1, 1));
        ASSERT_EQ(c->tie_table.size(), c->round_table.size());
        for (size_t r = 0; r < c->tie_table.size(); ++r)
            for (const CUP_TIE& t : c->tie_table[r]) {
                EXPECT_GE(t.home, 0) << "round " << r;
                EXPECT_GE(t.away, 0) << "round " << r;
                EXPECT_EQ(t.state, 3) << "round " << r;
            }
        int winners = 0;
        for (const CUP_TEAM_ENTRY& e : c->entries) {
            EXPECT_NE(e.club, nullptr);
            winners += e.fate == CUP_FATE_WINNER;
        }
        if (comp_records::comp_is(c->record, well_known::NORTHERN_IRISH_CHARITY_SHIELD))
            EXPECT_GE(winners, 1);
        else
            EXPECT_EQ(winners, 1);
        EXPECT_EQ(static_cast<int>(c->entries.size()), c->team_count);
    }

    // The play-off of a first division: made once, played over two legs,
    // one club of each division.
    static void check_playoff(LEAGUE* first, LEAGUE* premier) {
        ASSERT_EQ(first->last_stage_index, 0) << first->record->name;
        auto* stage = dynamic_cast<CUP*>(first->stages[0]);
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->is_finished(0, 1));
        ASSERT_EQ(stage->entries.size(), 2u);
        EXPECT_EQ(stage->entries[0].club->division, first->record);
        EXPECT_EQ(stage->entries[1].club->division, premier->record);
        int winners = 0;
        for (const CUP_TEAM_ENTRY& e : stage->entries) winners += e.fate == CUP_FATE_WINNER;
        EXPECT_EQ(winners, 1);
        ASSERT_EQ(stage->round_table.size(), 1u);
        EXPECT_EQ(stage->round_table[0].legs, 2);
    }

    // The moves the change-over must make: the relegated and promoted clubs
    // of the final tables, the play-off's fates included.
    static std::map<const qx3_club*, const qx3_club_comp*> expected_moves(const std::vector<LEAGUE*>& c) {
        return nation_season::paired_moves(c);
    }

    void play_nation_season(const NATION& n, int16_t season, std::map<const qx3_club*, const qx3_club_comp*>& moves,
                            std::map<const qx3_club*, const qx3_club_comp*>& stays) {
        std::vector<LEAGUE*> c = chain(n);
        ASSERT_EQ(c.size(), 2u);
        for (LEAGUE* l : c) {
            SCOPED_TRACE(l->record->name);
            EXPECT_EQ(l->season_year, season);
            EXPECT_TRUE(l->is_finished(1, 0));
            const nation_season::LEAGUE_CHECK check = nation_season::check_league(l);
            EXPECT_EQ(check.fixtures, check.expected);
            EXPECT_EQ(check.played, check.expected);
            EXPECT_TRUE(check.wrong_rows.empty()) << check.wrong_rows.front();
            EXPECT_EQ(l->rows.size(), l == c[0] ? n.premier_teams : 10u);
            for (const LEAGUE_ROW& r : l->rows)
                EXPECT_EQ(r.overall.played, (static_cast<int>(l->rows.size()) - 1) * l->round_count) << r.club->name;
        }
        EXPECT_EQ(c[0]->round_count, n.premier_rounds);
        check_playoff(c[1], c[0]);
        const std::vector<CUP*> all = cups(n);
        EXPECT_EQ(all.size(), n.cups);
        for (CUP* cup : all) check_cup_played(cup, season);
        const auto m = expected_moves(c);
        // Ireland: two up, two down, and the play-off's pair when the first
        // division's club won; Northern Ireland one each way and the same.
        const size_t direct = n.premier_teams == 12 ? 2 : 1;
        EXPECT_TRUE(m.size() == 2 * direct || m.size() == 2 * (direct + 1)) << m.size();
        moves.insert(m.begin(), m.end());
        for (LEAGUE* l : c)
            for (const LEAGUE_ROW& r : l->rows)
                if (r.club && !m.count(r.club)) stays[r.club] = l->record;
    }

    static void check_new_season(const NATION& n, int16_t season) {
        std::vector<LEAGUE*> c = chain(n);
        const size_t sizes[2] = {n.premier_teams, 10};
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(c[i]->record->name);
            int32_t members = 0;
            for (int32_t k = 0; k < database.club_count; ++k) members += database.clubs[k].division == c[i]->record;
            EXPECT_EQ(members, static_cast<int32_t>(sizes[i]));
            EXPECT_EQ(c[i]->season_year, season);
            EXPECT_EQ(c[i]->rows.size(), sizes[i]);
            EXPECT_EQ(c[i]->last_stage_index, -1);
        }
    }

    void play_season(int16_t season) {
        ASSERT_TRUE(nation_season::run_to_change_over_eve(well_known::REPUBLIC_OF_IRELAND, season));
        std::map<const qx3_club*, const qx3_club_comp*> moves, stays;
        play_nation_season(ireland(), season, moves, stays);
        play_nation_season(northern_ireland(), season, moves, stays);
        auto* premier = dynamic_cast<IRE_PRM*>(chain(ireland())[0]);
        ASSERT_NE(premier, nullptr);
        std::map<int32_t, uint8_t> before;
        for (const IRE_PRM::CLUB_MARKER& m : premier->club_markers)
            if (m.club_id >= 0) before[m.club_id] = m.marker;
        EXPECT_EQ(before.size(), 10u);
        // The first season's screens, walked before the change-over.
        if (!walked_) {
            walked_ = true;
            expect_nation_shown(well_known::REPUBLIC_OF_IRELAND);
            expect_nation_shown(well_known::NORTHERN_IRELAND);
        }
        season_game::run_days(2);
        for (auto& [club, division] : moves) EXPECT_EQ(club->division, division) << club->name;
        for (auto& [club, division] : stays) EXPECT_EQ(club->division, division) << club->name;
        check_new_season(ireland(), static_cast<int16_t>(season + 1));
        check_new_season(northern_ireland(), static_cast<int16_t>(season + 1));
        // A club that stayed in the Premier Division keeps its place in the
        // fixture order; the markers are those of clubs in the division.
        std::set<uint8_t> places;
        for (const IRE_PRM::CLUB_MARKER& m : premier->club_markers) {
            ASSERT_GE(m.club_id, 0);
            const qx3_club* club = &database.clubs[m.club_id];
            EXPECT_EQ(club->division, premier->record) << club->name;
            EXPECT_LT(m.marker, 12);
            places.insert(m.marker);
            if (before.count(m.club_id)) {
                EXPECT_EQ(m.marker, before[m.club_id]) << club->name;
            }
        }
        EXPECT_EQ(places.size(), 10u);
    }
    bool walked_ = false;
};

}  // namespace

TEST_F(IrishSeasons, BothIrishNationsPlayTwoSeasonsWithASaveBetweenThem) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(nation_season::start(QX_FULL_WORLD_DIR, 63, {&well_known::REPUBLIC_OF_IRELAND, &well_known::NORTHERN_IRELAND},
                                   false),
              "");
    play_season(2000);
    auto leagues = [] {
        std::vector<LEAGUE*> l = chain(ireland());
        for (LEAGUE* x : chain(northern_ireland())) l.push_back(x);
        return l;
    };
    const std::map<std::string, std::vector<int32_t>> tables = nation_season::tables_of(leagues());
    const auto cups_before = cup_checks::cup_states(&database.nations[well_known::REPUBLIC_OF_IRELAND]);
    const auto ni_cups_before = cup_checks::cup_states(&database.nations[well_known::NORTHERN_IRELAND]);
    std::vector<int32_t> markers;
    for (const IRE_PRM::CLUB_MARKER& m : dynamic_cast<IRE_PRM*>(chain(ireland())[0])->club_markers) {
        markers.push_back(m.club_id);
        markers.push_back(m.marker);
    }
    ASSERT_EQ(save_and_reload("first.sav"), 1);
    EXPECT_EQ(nation_season::tables_of(leagues()), tables);
    EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::REPUBLIC_OF_IRELAND]), cups_before);
    EXPECT_EQ(cup_checks::cup_states(&database.nations[well_known::NORTHERN_IRELAND]), ni_cups_before);
    std::vector<int32_t> loaded;
    for (const IRE_PRM::CLUB_MARKER& m : dynamic_cast<IRE_PRM*>(chain(ireland())[0])->club_markers) {
        loaded.push_back(m.club_id);
        loaded.push_back(m.marker);
    }
    EXPECT_EQ(loaded, markers) << "the markers come back with the save";
    play_season(2001);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nation_season::error_boxes(output), 0) << output.substr(0, 4000);
}
