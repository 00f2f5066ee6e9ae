// The Swedish competitions: the calendars and play-off rounds, the new
// game's moves into the second and the lower division, the regional score
// table and the regrouping of the second division (its passes, previous
// groups and swaps undone), the First Division's play-off with its fates in
// both tables, the second division's play-offs and their fates, the zone
// codes, the extra state byte for byte and every fate text.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "cup_checks.h"
#include "cup_stage.h"
#include "swe_common.h"
#include "swe_cup.h"
#include "swe_first.h"
#include "swe_prm.h"
#include "swe_second.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <map>
#include <set>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(SwedenCalendars, TheLeaguesAndTheirPlayoffsOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        // Calendar-year seasons: April to November.
        const auto p = sweden::premier_calendar(year), f = sweden::first_calendar(year), g = sweden::group_calendar(year);
        ASSERT_EQ(p.size(), 26u);
        ASSERT_EQ(f.size(), 30u);
        ASSERT_EQ(g.size(), 22u);
        for (const auto* s : {&p, &f, &g}) {
            std::set<int> days;
            for (const auto& e : *s) {
                EXPECT_TRUE(days.insert(e.day_of_year).second) << year;
                EXPECT_EQ(e.year_offset, 0);
                EXPECT_EQ(e.moved_matches[0].notice, -1) << "no picks";
            }
            EXPECT_EQ(*days.rbegin(), s->back().day_of_year) << "the last entry is the last matchday";
        }
    }
    const auto p = sweden::premier_calendar(2001);
    EXPECT_EQ(day_of(p[0], 2001), on(8, 3, 2001)) << "the Sunday nearest 6 April 2001";
    EXPECT_EQ(day_of(p[7], 2001), on(5, 5, 2001)) << "the Tuesday nearest 2 June";
    EXPECT_EQ(p[7].time_slot, 2);
    EXPECT_EQ(day_of(p[24], 2001), on(3, 10, 2001)) << "the Saturday nearest 31 October";
    const auto f = sweden::first_calendar(2001);
    EXPECT_EQ(day_of(f[17], 2001), on(29, 7, 2001)) << "the Wednesday nearest 26 August";
    const auto r = sweden::first_playoff_rounds(2001);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(cup_checks::draw_of(r[0], 2001), on(12, 10, 2001));
    EXPECT_EQ(cup_checks::match_of(r[0], 2001), on(18, 10, 2001));
    EXPECT_EQ(r[0].legs, 2);
    EXPECT_EQ(r[0].replay_days, 7);
    EXPECT_EQ(r[0].replay_rules, 3);
    const auto relegation = sweden::second_playoff_rounds(6, 2001);
    ASSERT_EQ(relegation.size(), 2u);
    EXPECT_EQ(relegation[1].match_rules, 0x400);
    EXPECT_EQ(relegation[1].first_entrant, 12);
    EXPECT_EQ(sweden::second_playoff_rounds(5, 2001)[0].team_count, 6);
}

// The regional score table: strict comparisons, the first row that holds.
TEST(SwedenRegions, TheScoreOfAStadiumForEachGroup) {
    struct CASE {
        double b, l;
        int32_t group;
        int32_t score;
    };
    using namespace sweden;
    const CASE cases[] = {
        {53.9, 13, SOUTH_GOTALAND, 100}, {54.5, 13, SOUTH_GOTALAND, 80}, {55.5, 13, SOUTH_GOTALAND, 70},
        {56.5, 13, SOUTH_GOTALAND, 60},  {58.9, 13, SOUTH_GOTALAND, 40}, {59, 13, SOUTH_GOTALAND, 0},
        {62.5, 15, NORTH, 100},          {62, 15, NORTH, 90},            {60.5, 15, NORTH, 70},
        {58.5, 15, NORTH, 50},           {58, 15, NORTH, 0},             {55.5, 13, NORTH, 0},
        {58, 15, EAST_GOTALAND, 100},    {57.5, 13.5, EAST_GOTALAND, 80}, {58, 17, EAST_GOTALAND, 80},
        {58.2, 14, WEST_GOTALAND, 100},  {58.7, 15.5, WEST_GOTALAND, 80}, {58.7, 16, WEST_GOTALAND, 0},
        {58, 18, EAST_SVEALAND, 100},    {59.5, 16.5, EAST_SVEALAND, 80}, {59.5, 15, WEST_SVEALAND, 100},
        {59.2, 13.5, WEST_SVEALAND, 80}, {60, 15, WEST_SVEALAND, 0},      {55.5, 13, EAST_GOTALAND, 0},
    };
    qx3_city city;
    qx3_stadium ground;
    ground.city = &city;
    qx3_club club;
    club.stadium = &ground;
    std::vector<qx3_club_comp> records(6);
    std::vector<int32_t> kept;
    const std::vector<int32_t*> indexes = {&well_known::SWEDISH_SECOND_DIVISION_NORTH,
                                           &well_known::SWEDISH_SECOND_DIVISION_EAST_SVEALAND,
                                           &well_known::SWEDISH_SECOND_DIVISION_WEST_SVEALAND,
                                           &well_known::SWEDISH_SECOND_DIVISION_EAST_GOTALAND,
                                           &well_known::SWEDISH_SECOND_DIVISION_WEST_GOTALAND,
                                           &well_known::SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND};
    if (!database.club_comps || database.club_comp_count < 6) GTEST_SKIP() << "no database";
    for (size_t g = 0; g < 6; ++g) {
        kept.push_back(*indexes[g]);
        *indexes[g] = static_cast<int32_t>(g);
    }
    for (const CASE& c : cases) {
        city.latitude = c.b;
        city.longtitude = c.l;
        EXPECT_EQ(SWE_PRM::regional_group_score(&club, &database.club_comps[c.group]), c.score)
            << c.b << " " << c.l << " group " << c.group;
    }
    ground.city = nullptr;
    EXPECT_EQ(SWE_PRM::regional_group_score(&club, &database.club_comps[NORTH]), 20) << "no city: 20 everywhere";
    EXPECT_EQ(SWE_PRM::regional_group_score(&club, nullptr), 0) << "no group";
    for (size_t g = 0; g < 6; ++g) *indexes[g] = kept[g];
}

namespace {

class SwedenComps : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> premier_clubs, first_clubs, second_clubs, lower;
    std::deque<qx3_city> cities;
    std::deque<qx3_stadium> grounds;
    std::map<qx3_club*, qx3_stadium*> old_grounds;
    qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    qx3_club_comp* group(int32_t g) { return sweden::group_record(g); }
    void TearDown() override {
        for (auto& [club, ground] : old_grounds) club->stadium = ground;
        if (comp_world::nation(well_known::SWEDEN)) comp_world::nation(well_known::SWEDEN)->league_selection = 0;
        NationLeagues::TearDown();
    }
    void lend_world(size_t second_count = 0, size_t lower_count = 0) {
        const qx3_nation* sweden_nation = comp_world::nation(well_known::SWEDEN);
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary; ++i)
            if (database.clubs[i].nation == sweden_nation) database.clubs[i].nation = comp_world::nation(well_known::ENGLAND);
        premier_clubs = lent.lend(14, rec(well_known::SWEDISH_PREMIER_DIVISION), well_known::SWEDEN);
        first_clubs = lent.lend(16, rec(well_known::SWEDISH_FIRST_DIVISION), well_known::SWEDEN);
        for (size_t k = 0; k < second_count; ++k) {
            std::vector<qx3_club*> c = lent.lend(1, group(static_cast<int32_t>(k % 6)), well_known::SWEDEN);
            second_clubs.push_back(c[0]);
        }
        if (lower_count) lower = lent.lend(lower_count, rec(well_known::A_LOWER_DIVISION), well_known::SWEDEN);
    }
    void place(qx3_club* club, double latitude, double longitude) {
        if (!old_grounds.count(club)) old_grounds[club] = club->stadium;
        grounds.push_back(club->stadium ? *club->stadium : qx3_stadium{});
        cities.push_back(qx3_city{});
        cities.back().latitude = latitude;
        cities.back().longtitude = longitude;
        grounds.back().city = &cities.back();
        club->stadium = &grounds.back();
    }
    static std::string tie_text(COMP* c, const qx3_club* club, int fate, int stage_index) {
        FIXTURE f;
        f.stage_index = static_cast<int8_t>(stage_index);
        f.home_id = club->id;
        f.home = const_cast<qx3_club*>(club);
        COMP_TEXT t;
        c->build_fate_text(club->id, fate, &f, -1, 0, 0, &t);
        return nation_world::text_of(t);
    }
};

}  // namespace

// A new game: the groups' clubs into the one second division with their
// group; Sweden's other clubs outside the top three into the lower
// division; foreign clubs and clubs without a division stay.
TEST_F(SwedenComps, ANewGameMovesTheClubsIntoTheSecondAndLowerDivisions) {
    lend_world(6);
    qx3_club* pooled = lent.lend(1, rec(well_known::A_LOWER_DIVISION), well_known::SWEDEN)[0];
    qx3_club* foreign = lent.lend(1, rec(well_known::A_LOWER_DIVISION), well_known::ENGLAND)[0];
    testing::internal::CaptureStderr();
    auto* prm = make<SWE_PRM>(well_known::SWEDISH_PREMIER_DIVISION, 2001);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(prm->rows.size(), 14u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(second_clubs[k]->division, sweden::second_record());
        EXPECT_EQ(second_clubs[k]->reserve_division, group(static_cast<int32_t>(k)));
    }
    EXPECT_EQ(pooled->division, rec(well_known::SWEDISH_LOWER_DIVISION));
    EXPECT_EQ(foreign->division, rec(well_known::A_LOWER_DIVISION));
    EXPECT_EQ(prm->marker, 28);
    EXPECT_EQ(prm->prize_base, 5250000);
    EXPECT_EQ(prm->zone_counts[2], 1);
    EXPECT_EQ(prm->zone_counts[3], 2);
    EXPECT_EQ(prm->schedule_count, 26);
    // The zones: 11th and 12th are one band.
    prm->set_club_table_zones(premier_clubs[0], -1, 12, 11, 12);
    const TEAM_STATS_ROW* row = prm->stats->find_team_row(premier_clubs[0]);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{12, 10, 13}));
    prm->set_club_table_zones(premier_clubs[0], -1, 5, 3, 8);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{5, 3, 8}));
}

// The regrouping: every group ends with twelve; two clubs the passes swap
// go back; 71 clubs change nothing; a 73rd keeps its group.
TEST_F(SwedenComps, TheRegroupingOfTheSecondDivision) {
    lend_world(73);
    qx3_club_comp* division = sweden::second_record();
    // New to the division: no previous group to go back to.
    for (qx3_club* c : second_clubs) {
        c->reserve_division = nullptr;
        c->division = division;
    }
    // Six clusters of twelve clubs, one a region: North 63, South Gotaland
    // 55.5, East Gotaland 58/15, West Gotaland 58.2/12, East Svealand
    // 58/18, West Svealand 59.5/15.
    const double where[6][2] = {{63, 15}, {59.5, 15}, {58, 18}, {58, 15}, {58.2, 12}, {55.5, 13}};
    const int32_t region[6] = {sweden::NORTH, sweden::WEST_SVEALAND, sweden::EAST_SVEALAND, sweden::EAST_GOTALAND,
                               sweden::WEST_GOTALAND, sweden::SOUTH_GOTALAND};
    for (size_t k = 0; k < 72; ++k) place(second_clubs[k], where[k / 12][0], where[k / 12][1]);
    // 71 in the division: reported, nothing changes.
    second_clubs[72]->division = nullptr;
    second_clubs[71]->division = nullptr;
    std::vector<qx3_club_comp*> before;
    for (qx3_club* c : second_clubs) before.push_back(c->reserve_division);
    testing::internal::CaptureStderr();
    SWE_PRM::regroup_second_division();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    for (size_t k = 0; k < second_clubs.size(); ++k) EXPECT_EQ(second_clubs[k]->reserve_division, before[k]);
    second_clubs[71]->division = division;
    second_clubs[72]->division = division;
    qx3_club_comp* kept = second_clubs[72]->reserve_division;
    SWE_PRM::regroup_second_division();
    for (size_t k = 0; k < 72; ++k) EXPECT_EQ(second_clubs[k]->reserve_division, group(region[k / 12])) << k;
    EXPECT_EQ(second_clubs[72]->reserve_division, kept) << "the 73rd is not looked at";
    // Two clubs placed in each other's groups by a pass when both groups
    // are full go back: a North club now at West Svealand's place and the
    // other way round.
    std::swap(cities[0], cities[12]);
    SWE_PRM::regroup_second_division();
    EXPECT_EQ(second_clubs[0]->reserve_division, group(sweden::NORTH)) << "sent back";
    EXPECT_EQ(second_clubs[12]->reserve_division, group(sweden::WEST_SVEALAND)) << "sent back";
    // Three clubs round a cycle of three groups go back too.
    std::swap(cities[0], cities[12]);
    cities[0] = cities[24];
    cities[24] = cities[36];
    cities[36].latitude = 63;
    cities[36].longtitude = 15;
    SWE_PRM::regroup_second_division();
    EXPECT_EQ(second_clubs[0]->reserve_division, group(sweden::NORTH));
    EXPECT_EQ(second_clubs[24]->reserve_division, group(sweden::EAST_SVEALAND));
    EXPECT_EQ(second_clubs[36]->reserve_division, group(sweden::EAST_GOTALAND));
    std::map<const qx3_club_comp*, int> sizes;
    for (size_t k = 0; k < 72; ++k) sizes[second_clubs[k]->reserve_division]++;
    for (auto& [g, n] : sizes) EXPECT_EQ(n, 12);
}

// The First Division's play-off: its third against the Premier Division's
// twelfth; its outcome in both tables, the headlines and the zone codes.
TEST_F(SwedenComps, TheFirstDivisionsPlayoffAndItsFatesInBothTables) {
    lend_world();
    auto* prm = make<SWE_PRM>(well_known::SWEDISH_PREMIER_DIVISION, 2001);
    auto* first = make<SWE_FIRST>(well_known::SWEDISH_FIRST_DIVISION, 2001);
    ASSERT_EQ(first->rows.size(), 16u);
    EXPECT_EQ(first->next_linked_index, -1) << "the second division is not played";
    EXPECT_EQ(first->prize_base, 0);
    for (LEAGUE_ROW& r : first->rows) r.fate = FATE_NONE;
    for (LEAGUE_ROW& r : prm->rows) r.fate = FATE_NONE;
    // No fate-1 club: no play-off, reported, not counted.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(first->make_first_division_playoff());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(first->last_stage_index, -1);
    EXPECT_EQ(first->planned_stage_count, 0);
    first->planned_stage_count = 1;
    first->rows[2].fate = FATE_PROMOTION_PLAY_OFF;
    prm->rows[11].fate = FATE_RELEGATION_PLAY_OFF;
    qx3_club* third = first->rows[2].club;
    qx3_club* twelfth = prm->rows[11].club;
    ASSERT_TRUE(first->make_first_division_playoff());
    auto* playoff = static_cast<CUP*>(first->stages[0]);
    ASSERT_EQ(playoff->entries.size(), 2u);
    EXPECT_EQ(playoff->entries[0].club, third);
    EXPECT_EQ(playoff->entries[1].club, twelfth);
    // The First Division's club wins: up; the Premier's down.
    EXPECT_EQ(first->record_club_fate(third, CUP_FATE_WINNER, 0, nullptr, nullptr, 0), first->record->id);
    EXPECT_EQ(first->find_club_row(third)->fate, FATE_PROMOTED);
    EXPECT_EQ(first->record_club_fate(twelfth, CUP_FATE_RUNNER_UP, 0, nullptr, nullptr, 0), prm->record->id);
    EXPECT_EQ(prm->find_club_row(twelfth)->fate, FATE_RELEGATED);
    const std::vector<nation_world::RECORDS::CALL> calls = {{"promotion", third, first->record, 50},
                                                            {"relegation", twelfth, prm->record, 0}};
    std::vector<nation_world::RECORDS::CALL> got;
    for (const auto& c : records.calls)
        if (c.kind != "qualified") got.push_back(c);
    EXPECT_EQ(got, calls);
    // The other way round: both stay.
    EXPECT_EQ(first->record_club_fate(twelfth, CUP_FATE_WINNER, 0, nullptr, nullptr, 0), prm->record->id);
    EXPECT_EQ(prm->find_club_row(twelfth)->fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(first->record_club_fate(third, CUP_FATE_OUT, 0, nullptr, nullptr, 0), first->record->id);
    EXPECT_EQ(first->find_club_row(third)->fate, FATE_NOTHING_TO_PLAY_FOR);
    const std::string t = third->short_name, p = twelfth->short_name;
    EXPECT_EQ(tie_text(first, third, CUP_FATE_WINNER, 0), t + " win promotion");
    EXPECT_EQ(tie_text(first, twelfth, CUP_FATE_WINNER, 0), p + " avoid relegation");
    EXPECT_EQ(tie_text(first, twelfth, CUP_FATE_RUNNER_UP, 0), p + " relegated");
    EXPECT_NE(tie_text(first, third, CUP_FATE_OUT, 0), t + " relegated") << "the base headline";
    // Zone codes.
    first->set_club_table_zones(first->rows[5].club, -1, 3, 3, 6);
    const TEAM_STATS_ROW* row = first->stats->find_team_row(first->rows[5].club);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{3, 1, 6}));
    first->set_club_table_zones(third, 0, 2, 2, 2);
    row = first->stats->find_team_row(third);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{3, 3, 3}));
    first->set_club_table_zones(twelfth, 0, 2, 2, 2);
    row = prm->stats->find_team_row(twelfth);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{13, 13, 13}));
    first->set_club_table_zones(twelfth, 0, 1, 5, 1);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{10, 13, 10}))
        << "a code of another value leaves its byte";
}

// The second division: six groups of twelve, the promotion play-off of the
// winners, the relegation play-off of the tenths and twelve lower-division
// clubs, twelve more straight up; fates, headlines, zones and the saved
// state.
TEST_F(SwedenComps, TheSecondDivisionsGroupsPlayoffsAndFates) {
    lend_world(72, 24);
    comp_world::nation(well_known::SWEDEN)->league_selection = 6;
    auto* prm = make<SWE_PRM>(well_known::SWEDISH_PREMIER_DIVISION, 2001);
    auto* first = make<SWE_FIRST>(well_known::SWEDISH_FIRST_DIVISION, 2001);
    testing::internal::CaptureStderr();
    auto* second = make<SWE_SECOND>(well_known::SWEDISH_SECOND_DIVISION, 2001);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(prm && first);
    EXPECT_EQ(first->next_linked_index, second->record->id);
    ASSERT_EQ(second->last_stage_index, 4);
    for (int g = 0; g < 6; ++g) {
        ASSERT_TRUE(second->group(g));
        EXPECT_EQ(second->group(g)->rows.size(), 12u);
        EXPECT_EQ(second->group(g)->stage_code, sweden::GROUP_CODES[g]);
    }
    std::vector<qx3_club*> all;
    EXPECT_EQ(second->get_club_list(all), 72);
    EXPECT_EQ(std::set<qx3_club*>(all.begin(), all.end()).size(), 72u);
    EXPECT_EQ(all[0]->reserve_division, group(sweden::NORTH));
    for (qx3_club* c : lower) EXPECT_EQ(c->division, rec(well_known::SWEDISH_LOWER_DIVISION));
    EXPECT_EQ(second->league_flags, 66);
    for (int g = 0; g < 6; ++g)
        for (LEAGUE_ROW& r : second->group(g)->rows) r.fate = FATE_NONE;
    for (int g = 0; g < 6; ++g) {
        second->group(g)->rows[0].fate = FATE_PROMOTION_PLAY_OFF;
        second->group(g)->rows[9].fate = FATE_RELEGATION_PLAY_OFF;
    }
    for (size_t k = 0; k < lower.size(); ++k) lower[k]->reputation = static_cast<int16_t>(9000 - 100 * k);
    ASSERT_TRUE(second->make_promotion_playoff());
    ASSERT_TRUE(second->make_relegation_playoff());
    EXPECT_EQ(second->last_stage_index, 6);
    auto* up = static_cast<CUP*>(second->stages[5]);
    ASSERT_EQ(up->entries.size(), 6u);
    for (int g = 0; g < 6; ++g) EXPECT_EQ(up->entries[static_cast<size_t>(g)].club, second->group(g)->rows[0].club);
    CUP* down = second->relegation_playoff();
    ASSERT_EQ(down->entries.size(), 18u);
    // By reputation; the top tenth of 24 (two places) may be swapped.
    std::set<int32_t> direct(second->promoted_lower_clubs, second->promoted_lower_clubs + 12), best;
    for (size_t k = 0; k < 12; ++k) {
        best.insert(lower[k]->id);
        EXPECT_EQ(down->entries[k].club, lower[12 + k]);
        EXPECT_EQ(down->entries[k].seed, 2);
    }
    EXPECT_EQ(direct, best);
    for (size_t k = 2; k < 12; ++k) EXPECT_EQ(second->promoted_lower_clubs[k], lower[k]->id);
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(down->entries[12 + static_cast<size_t>(g)].club, second->group(g)->rows[9].club);
        EXPECT_EQ(down->entries[12 + static_cast<size_t>(g)].seed, 1);
    }
    // Fates.
    qx3_club* winner = second->group(3)->rows[0].club;
    qx3_club* loser = second->group(4)->rows[0].club;
    qx3_club* tenth = second->group(5)->rows[9].club;
    EXPECT_EQ(second->record_club_fate(winner, CUP_FATE_WINNER, 5, nullptr, nullptr, 0), 0);
    EXPECT_EQ(second->group(3)->find_club_row(winner)->fate, FATE_PROMOTED);
    EXPECT_EQ(second->record_club_fate(loser, CUP_FATE_OUT, 5, nullptr, nullptr, 0), 0);
    EXPECT_EQ(second->group(4)->find_club_row(loser)->fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(second->record_club_fate(tenth, CUP_FATE_OUT, 6, nullptr, nullptr, 0), 0);
    EXPECT_EQ(second->group(5)->find_club_row(tenth)->fate, FATE_RELEGATED);
    EXPECT_EQ(second->record_club_fate(lower[12], CUP_FATE_OUT, 6, nullptr, nullptr, 0), -1) << "no news";
    const std::string w = winner->short_name, l = loser->short_name, t = tenth->short_name;
    EXPECT_EQ(tie_text(second, winner, CUP_FATE_WINNER, 5), w + " win promotion");
    EXPECT_EQ(tie_text(second, loser, CUP_FATE_OUT, 5), l + " miss out on promotion");
    EXPECT_EQ(tie_text(second, tenth, CUP_FATE_WINNER, 6), t + " avoid relegation");
    EXPECT_EQ(tie_text(second, tenth, CUP_FATE_RUNNER_UP, 6), t + " relegated");
    // Zones.
    second->set_club_table_zones(winner, 2, 1, 1, 4);
    const TEAM_STATS_ROW* row = second->stats->find_team_row(winner);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{1, 1, 19}));
    second->set_club_table_zones(winner, 6, 1, 1, 1);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{55, 55, 55}));
    // The saved state: twelve ids, 48 bytes, back alike.
    std::FILE* f = std::tmpfile();
    second->save_extra(f);
    EXPECT_EQ(std::ftell(f), 48);
    std::vector<uint8_t> bytes(48);
    std::rewind(f);
    EXPECT_EQ(std::fread(bytes.data(), 1, 48, f), 48u);
    EXPECT_EQ(bytes[0], static_cast<uint8_t>(second->promoted_lower_clubs[0] & 0xFF));
    const std::vector<int32_t> chosen(second->promoted_lower_clubs, second->promoted_lower_clubs + 12);
    for (int32_t& id : second->promoted_lower_clubs) id = -1;
    std::rewind(f);
    EXPECT_EQ(second->load_extra(f), 1);
    std::fclose(f);
    for (size_t k = 0; k < 12; ++k) EXPECT_EQ(second->promoted_lower_clubs[k], chosen[k]);
}

// The cup's rounds: two in each group (30 or 31 clubs, the late entrants
// in the second), six in the knock-out of 64; short of clubs the cup
// sleeps for the season.
TEST_F(SwedenComps, TheCupsRoundsAndACupShortOfClubsSleeps) {
    lend_world();
    testing::internal::CaptureStderr();
    auto* cup = make<SWE_CUP>(well_known::SWEDISH_CUP, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "too few clubs, reported";
    EXPECT_EQ(cup->finished, 1);
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_EQ(cup->marker, 29);
    auto group_rounds = [&](int32_t stage, int16_t code) {
        COMP_SCHEDULE s;
        EXPECT_TRUE(cup->get_schedule(stage, s));
        EXPECT_EQ(s.code, code);
        return cup_rounds_from_schedule(s);
    };
    for (int16_t year = 2000; year < 2000 + 7; ++year) {
        cup->season_year = year;
        // A group ends with its eight winners, not with a final.
        for (int32_t stage : {-1, 0}) {
            const auto r = group_rounds(stage, static_cast<int16_t>(1124 + stage));
            ASSERT_EQ(r.size(), 2u);
            const int32_t size = stage == -1 ? 30 : 31;
            EXPECT_EQ(r[0].entrant_count + r[1].entrant_count, size);
            EXPECT_EQ(r[1].first_entrant, r[0].entrant_count);
            EXPECT_EQ(r[1].team_count, r[0].tie_count + r[1].entrant_count);
            EXPECT_EQ(r[1].tie_count, 8);
            EXPECT_TRUE(cup_checks::match_of(r[0], year) > cup_checks::draw_of(r[0], year));
            EXPECT_TRUE(cup_checks::draw_of(r[1], year) > cup_checks::match_of(r[0], year));
            EXPECT_TRUE(cup_checks::match_of(r[1], year) > cup_checks::draw_of(r[1], year));
        }
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*cup, 7), 6, 64, year, "knock-out");
    }
    cup->season_year = 2000;
    const auto g = group_rounds(1, 1125);
    EXPECT_EQ(g[0].team_count, 28);
    EXPECT_EQ(g[1].first_entrant, 28);
    const auto k = cup_checks::rounds_of(*cup, 7);
    EXPECT_EQ(k[5].legs, 2);
    EXPECT_EQ(k[5].venue_flags, 4);
    EXPECT_EQ(k[5].replay_rules, 131);
    COMP_SCHEDULE none;
    EXPECT_FALSE(cup->get_schedule(8, none));
}
