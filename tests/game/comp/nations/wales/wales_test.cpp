// The Welsh competitions: the premier division's calendar with its holiday
// matchdays, the Welsh Cup's field, and the group cups' pools, group draw,
// best runners-up, knock-out and saved pool.
#include "nation_world.h"

#include "comp_records.h"
#include "cup_checks.h"
#include "cup_stage.h"
#include "league_stage.h"
#include "wel_cup.h"
#include "wel_first.h"
#include "wel_lge_cup.h"
#include "wel_prm_cup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(WelshCalendars, ThePremierDivisionOver28SeasonsAndItsHolidayMatchdays) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) check_calendar(WEL_FIRST::calendar(year), 34, year, "welsh");
    // Matchday 15 on each day from 13 to 19 December: the fixed pair.
    struct CASE {
        int16_t year;
        int day15;
        int d16;
        uint8_t s16;
        int d17, m17, y17;
        uint8_t s17;
    } cases[] = {
        {2003, 13, 27, 1, 30, 11, 2003, 2}, {2002, 14, 26, 1, 28, 11, 2002, 1}, {2001, 15, 26, 1, 29, 11, 2001, 1},
        {2000, 16, 26, 1, 30, 11, 2000, 1}, {2005, 17, 26, 1, 31, 11, 2005, 1}, {2004, 18, 26, 1, 28, 11, 2004, 2},
        {2009, 19, 28, 2, 2, 0, 2010, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.year);
        const auto s = WEL_FIRST::calendar(c.year);
        EXPECT_EQ(day_of(s[15], c.year), on(c.day15, 11, c.year));
        EXPECT_EQ(day_of(s[16], c.year), on(c.d16, 11, c.year));
        EXPECT_EQ(s[16].time_slot, c.s16);
        EXPECT_EQ(day_of(s[17], c.year), on(c.d17, c.m17, c.y17));
        EXPECT_EQ(s[17].time_slot, c.s17);
    }
    const auto s = WEL_FIRST::calendar(2000);
    EXPECT_EQ(day_of(s[7], 2000), on(4, 9, 2000)) << "Wednesday nearest 4 October, evening";
    EXPECT_EQ(s[7].time_slot, 2);
    EXPECT_EQ(day_of(s[31], 2000), on(17, 3, 2001)) << "Tuesday nearest 17 April";
    EXPECT_EQ(s[31].time_slot, 2);
}

namespace {

class WelshComps : public nation_world::NationLeagues {
protected:
    qx3_club_comp* premier_record() { return comp_world::comp(well_known::WELSH_PREMIER_DIVISION); }
    std::vector<qx3_club*> premier_clubs;
    void lend_premier(size_t n) {
        premier_clubs = lent.lend(n, premier_record(), well_known::WALES);
        // Distinct reputations, falling in club-table order.
        for (size_t k = 0; k < premier_clubs.size(); ++k)
            premier_clubs[k]->reputation = static_cast<int16_t>(5000 - 10 * static_cast<int>(k));
    }
};

}  // namespace

// The Welsh Cup's five rounds for 32 clubs and the group cups' knock-outs
// of eight, each over 28 seasons.
TEST_F(WelshComps, TheCupCalendarsOver28Seasons) {
    WEL_CUP cup(2000, comp_world::comp(well_known::WELSH_CUP));
    WEL_LGE_CUP league_cup(2000, comp_world::comp(well_known::WELSH_LEAGUE_CUP));
    WEL_PRM_CUP premier_cup(2000, comp_world::comp(well_known::WELSH_PREMIER_CUP));
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        cup.season_year = league_cup.season_year = premier_cup.season_year = year;
        cup_checks::check_cup_calendar(cup_checks::rounds_of(cup), 5, 32, year, "welsh cup");
        cup_checks::check_cup_calendar(cup_checks::rounds_of(league_cup, league_cup.knockout_index()), 3, 8, year,
                                       "league cup knock-out");
        cup_checks::check_cup_calendar(cup_checks::rounds_of(premier_cup, premier_cup.knockout_index()), 3, 8, year,
                                       "premier cup knock-out");
    }
}

TEST_F(WelshComps, TheLeagueCupDrawsOneClubOfEachThirdIntoEachGroup) {
    make_manager(2000);
    lend_premier(18);
    WEL_LGE_CUP cup(2000, comp_world::comp(well_known::WELSH_LEAGUE_CUP));
    WEL_LGE_CUP::build_group_pool(cup);
    ASSERT_EQ(cup.group_pool.size(), 18u);
    // Each consecutive three holds the clubs of those places by reputation.
    for (size_t k = 0; k < 18; ++k) {
        const size_t at = static_cast<size_t>(std::find(premier_clubs.begin(), premier_clubs.end(), cup.group_pool[k]) -
                                              premier_clubs.begin());
        EXPECT_EQ(at / 3, k / 3) << k;
    }
    // Group g takes slots g, g + 6, g + 12: one of each third.
    const std::vector<qx3_club*> pool = cup.group_pool;
    for (int32_t g = 0; g < 6; ++g) {
        const std::vector<qx3_club*> group = cup.take_group(g);
        ASSERT_EQ(group.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(group[static_cast<size_t>(k)], pool[static_cast<size_t>(g + 6 * k)]);
    }
    for (const qx3_club* c : cup.group_pool) EXPECT_EQ(c, nullptr);
}

TEST_F(WelshComps, TheLeagueCupPlaysItsGroupsAndTakesTheTwoBestRunnersUp) {
    make_manager(2000);
    lend_premier(18);
    auto* cup = make<WEL_LGE_CUP>(well_known::WELSH_LEAGUE_CUP, 2000);
    ASSERT_EQ(cup->rows.size(), 3u);
    ASSERT_EQ(cup->last_stage_index, 4) << "five group stages";
    EXPECT_EQ(cup->planned_stage_count, 6);
    EXPECT_EQ(cup->league_flags, 40);
    EXPECT_EQ(cup->importance, 12);
    EXPECT_EQ(cup->marker, 40);
    EXPECT_EQ(cup->stage_code, 1000);
    EXPECT_EQ(dynamic_cast<LEAGUE*>(cup->stages[0])->stage_code, 1001);
    EXPECT_EQ(dynamic_cast<LEAGUE*>(cup->stages[4])->stage_code, 1005);
    // Every group's table after its six matchdays: the runners-up with 12,
    // 9, 10, 7, 12 and 8 points; the ties of 12 go to goal difference.
    const int16_t second_points[6] = {12, 9, 10, 7, 12, 8};
    const int16_t second_difference[6] = {1, 0, 0, 0, 4, 0};
    std::vector<LEAGUE*> groups = {cup};
    for (int k = 0; k < 5; ++k) groups.push_back(dynamic_cast<LEAGUE*>(cup->stages[static_cast<size_t>(k)]));
    for (size_t g = 0; g < 6; ++g) {
        LEAGUE* l = groups[g];
        ASSERT_NE(l, nullptr);
        for (size_t i = 0; i < 3; ++i) {
            LEAGUE_ROW& r = l->rows[i];
            r.overall.played = 4;
            r.overall.points = i == 0 ? 13 : i == 1 ? second_points[g] : 0;
            r.overall.goals_for = static_cast<int16_t>(i == 1 ? 5 + second_difference[g] : 5);
            r.overall.goals_against = 5;
        }
    }
    std::vector<qx3_club*> winners, seconds;
    for (LEAGUE* l : groups) {
        l->sort_table();
        winners.push_back(l->rows[0].club);
        seconds.push_back(l->rows[1].club);
    }
    ASSERT_TRUE(cup->make_knockout_stage());
    CUP* k = cup->knockout();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->entries.size(), 8u);
    for (size_t g = 0; g < 6; ++g) EXPECT_EQ(k->entries[g].club, winners[g]) << g;
    EXPECT_EQ(k->entries[6].club, seconds[4]) << "12 points, the better goal difference";
    EXPECT_EQ(k->entries[7].club, seconds[0]);
    ASSERT_EQ(k->round_table.size(), 3u);
    EXPECT_EQ(k->round_table[1].legs, 2);
    EXPECT_EQ(k->round_table[1].replay_days, 14);
    EXPECT_EQ(k->round_table[2].round_code, 150);
    COMP_SCHEDULE none;
    EXPECT_FALSE(cup->get_schedule(6, none));
}

TEST_F(WelshComps, ThePremierCupsPoolPutsTheEnglishLeagueClubsInDifferentGroups) {
    make_manager(2000);
    lend_premier(18);
    // Last season's table: the clubs in club-table order placed 1 to 18.
    for (size_t k = 0; k < premier_clubs.size(); ++k) {
        premier_clubs[k]->last_division = premier_record();
        premier_clubs[k]->last_position = static_cast<int8_t>(k + 1);
    }
    WEL_PRM_CUP cup(2000, comp_world::comp(well_known::WELSH_PREMIER_CUP));
    WEL_PRM_CUP::build_group_pool(cup);
    ASSERT_EQ(cup.group_pool.size(), 12u);
    const std::set<const qx3_club*> english = {comp_records::club_at(well_known::CARDIFF_CITY),
                                               comp_records::club_at(well_known::SWANSEA_CITY),
                                               comp_records::club_at(well_known::WREXHAM)};
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(english.count(cup.group_pool[k])) << k;
    // Without a cup holder: the seven best and the first placed below them.
    std::set<const qx3_club*> rest(cup.group_pool.begin() + 3, cup.group_pool.end());
    EXPECT_TRUE(rest.count(comp_records::club_at(well_known::MERTHYR_TYDFIL)));
    for (size_t k = 0; k < 8; ++k) EXPECT_TRUE(rest.count(premier_clubs[k])) << k;
    EXPECT_EQ(rest.size(), 9u);
    // Each group of four takes one of the three.
    for (int32_t g = 0; g < 3; ++g) {
        const std::vector<qx3_club*> group = cup.take_group(g);
        ASSERT_EQ(group.size(), 4u);
        EXPECT_TRUE(english.count(group[0]));
    }
}

TEST_F(WelshComps, ThePoolIsSavedAsIdsAndADamagedOneIsRefused) {
    make_manager(2000);
    lend_premier(18);
    WEL_LGE_CUP cup(2000, comp_world::comp(well_known::WELSH_LEAGUE_CUP));
    WEL_LGE_CUP::build_group_pool(cup);
    cup.group_pool[5] = nullptr;
    const std::vector<qx3_club*> pool = cup.group_pool;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    cup.save_extra(f);
    EXPECT_EQ(std::ftell(f), 4 + 18 * 4);
    std::rewind(f);
    unsigned char head[4];
    ASSERT_EQ(std::fread(head, 1, 4, f), 4u);
    EXPECT_EQ(head[0], 18);
    std::rewind(f);
    cup.group_pool.assign(18, nullptr);
    EXPECT_EQ(cup.load_extra(f), 1);
    EXPECT_EQ(cup.group_pool, pool);
    std::fclose(f);
    struct BAD {
        int32_t size;
        int32_t id;
    } bad[] = {{17, 0}, {-1, 0}, {1 << 30, 0}, {18, 1 << 30}, {18, -2}};
    for (const BAD& b : bad) {
        SCOPED_TRACE(b.size);
        std::FILE* g = std::tmpfile();
        std::fwrite(&b.size, 4, 1, g);
        for (int k = 0; k < 18; ++k) std::fwrite(&b.id, 4, 1, g);
        std::rewind(g);
        testing::internal::CaptureStderr();
        EXPECT_EQ(cup.load_extra(g), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos) << "the error box";
        std::fclose(g);
    }
    EXPECT_EQ(cup.group_pool, pool) << "a refused pool leaves the one held";
}

TEST_F(WelshComps, TheGroupZoneCodes) {
    struct CASE {
        bool league_cup;
        uint8_t in[3];
        uint8_t out[3];
    } cases[] = {
        {true, {1, 2, 1}, {1, 1, 5}}, {true, {3, 3, 2}, {9, 9, 13}}, {true, {4, 4, 3}, {4, 4, 13}},
        {false, {3, 2, 2}, {1, 1, 5}}, {false, {4, 4, 3}, {9, 9, 9}}, {false, {1, 1, 4}, {1, 1, 13}},
    };
    for (const CASE& c : cases) {
        const wales::GROUP_CUP_VALUES& s = c.league_cup ? WEL_LGE_CUP::values() : WEL_PRM_CUP::values();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(s.zone(k, c.in[k]), c.out[k]) << c.league_cup << " " << k;
    }
}
