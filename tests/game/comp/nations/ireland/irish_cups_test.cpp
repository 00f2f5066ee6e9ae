// The Irish and Northern Irish cups on the mini world with English clubs
// lent to both nations: every cup calendar over 28 seasons; the entry
// orders of the Senior Challenge Cup, the League Cup's groups and their
// pairing in entry order, the Super Cup's European clubs; the Northern
// Irish cups' seeds, entry orders, semi-final legs and round money; and a
// cup short of clubs sleeping its season.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "ire_chal_cup.h"
#include "ire_lge_cup.h"
#include "ire_pres_cup.h"
#include "ire_super_cup.h"
#include "nir_charity.h"
#include "nir_cup.h"
#include "nir_gold_cup.h"
#include "nir_lge_cup.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using cup_checks::check_cup_calendar;
using cup_checks::draw_of;
using cup_checks::match_of;
using cup_checks::on;
using cup_checks::rounds_of;

namespace {

class IrishCups : public nation_world::NationLeagues {
protected:
    std::vector<int32_t> europe;
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        for (int32_t i = 0; i < database.club_count; ++i) {
            europe.push_back(database.clubs[i].continental_qualification);
            database.clubs[i].continental_qualification = -1;
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < europe.size() && static_cast<int32_t>(i) < database.club_count; ++i)
            database.clubs[i].continental_qualification = europe[i];
        NationLeagues::TearDown();
    }
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> lend(size_t n, int32_t division, int32_t nation, qx3_club_comp* reserve = nullptr) {
        return lent.lend(n, rec(division), nation, reserve);
    }
    template <class T> T* quiet(int32_t index, int16_t year) {
        testing::internal::CaptureStderr();
        T* c = make<T>(index, year);
        testing::internal::GetCapturedStderr();
        return c;
    }
    static std::vector<qx3_club*> clubs_of(const CUP& c) {
        std::vector<qx3_club*> out;
        for (const CUP_TEAM_ENTRY& e : c.entries) out.push_back(e.club);
        return out;
    }
};

}  // namespace

TEST_F(IrishCups, EveryCupCalendarIsSoundOver28Seasons) {
    make_manager(2000);
    lend(12, well_known::IRISH_PREMIER_DIVISION, well_known::REPUBLIC_OF_IRELAND);
    auto* super = quiet<IRE_SUPER_CUP>(well_known::IRISH_SUPER_CUP, 2000);
    auto* chal = quiet<IRE_CHAL_CUP>(well_known::IRISH_SENIOR_CHALLENGE_CUP, 2000);
    auto* nir = quiet<NIR_CUP>(well_known::NORTHERN_IRISH_CUP, 2000);
    auto* gold = quiet<NIR_GOLD_CUP>(well_known::NORTHERN_IRISH_GOLD_CUP, 2000);
    auto* nlc = quiet<NIR_LGE_CUP>(well_known::NORTHERN_IRISH_LEAGUE_CUP, 2000);
    auto* ilc = quiet<IRE_LGE_CUP>(well_known::IRISH_LEAGUE_CUP, 2000);
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        for (CUP* c : std::vector<CUP*>{super, chal, nir, gold, nlc, ilc}) c->season_year = year;
        check_cup_calendar(rounds_of(*chal), 6, 42, year, "challenge cup");
        check_cup_calendar(rounds_of(*nir), 5, 32, year, "northern irish cup");
        check_cup_calendar(rounds_of(*gold), 5, 20, year, "gold cup");
        check_cup_calendar(rounds_of(*nlc), 5, 20, year, "northern irish league cup");
        // The league cup's second round of four ties and the super cup's
        // third-place match stand outside the ordinary tree.
        const auto l = rounds_of(*ilc);
        ASSERT_EQ(l.size(), 5u);
        for (size_t k = 1; k < l.size(); ++k) EXPECT_TRUE(match_of(l[k], year) > match_of(l[k - 1], year)) << year;
        const auto s = rounds_of(*super);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(match_of(s[1], year).days_since(match_of(s[2], year)), 1) << "the day before the final";
        // The Gold Cup's semi-finals: the second leg a week after the first.
        const auto g = rounds_of(*gold);
        EXPECT_EQ(g[3].legs, 2);
        EXPECT_EQ(g[3].replay_days, 7);
        EXPECT_TRUE(draw_of(g[4], year) > match_of(g[3], year).add_days(7)) << year;
    }
    COMP_SCHEDULE none;
    EXPECT_FALSE(chal->get_schedule(0, none));
    EXPECT_FALSE(gold->get_schedule(0, none));
}

TEST_F(IrishCups, TheRoundsOfTheIrishCups) {
    make_manager(2000);
    auto* chal = quiet<IRE_CHAL_CUP>(well_known::IRISH_SENIOR_CHALLENGE_CUP, 2000);
    auto* ilc = quiet<IRE_LGE_CUP>(well_known::IRISH_LEAGUE_CUP, 2000);
    auto* pres = quiet<IRE_PRES_CUP>(well_known::IRISH_PRESIDENTS_CUP, 2000);
    const auto c = rounds_of(*chal);
    const int16_t codes[6] = {10, 20, 30, 120, 130, 150};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(c[k].round_code, codes[k]);
        EXPECT_EQ(c[k].max_replays, 1);
        EXPECT_EQ(c[k].match_rules, 0) << "a drawn match is replayed";
        EXPECT_EQ(c[k].replay_rules, 3);
        EXPECT_EQ(c[k].winner_money, -1);
    }
    EXPECT_EQ(c[5].venue_flags, 4);
    EXPECT_EQ(match_of(c[3], 2000), on(3, 2, 2001)) << "Saturday nearest 4 March";
    EXPECT_EQ(chal->prize_base, 100000);
    const auto l = rounds_of(*ilc);
    EXPECT_EQ(l[0].match_rules, 515) << "the groups paired in entry order";
    EXPECT_EQ(l[1].first_entrant, 24);
    EXPECT_EQ(l[4].legs, 2);
    EXPECT_EQ(l[4].replay_days, 7);
    EXPECT_EQ(l[4].replay_rules, 3);
    EXPECT_EQ(draw_of(l[0], 2000), on(6, 7, 2000)) << "Sunday nearest 4 August";
    const auto p = rounds_of(*pres);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].venue_flags, 64);
    EXPECT_EQ(p[0].match_rules, 1);
    EXPECT_EQ(p[0].winner_money, 0);
    EXPECT_EQ(match_of(p[0], 2000), on(4, 7, 2000)) << "Friday nearest 4 August";
    EXPECT_EQ(p[0].time_slot, 2);
}

TEST_F(IrishCups, TheChallengeCupsEntryOrder) {
    make_manager(2000);
    const auto munster = lend(6, well_known::IRISH_MUNSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    const auto premier = lend(12, well_known::IRISH_PREMIER_DIVISION, well_known::REPUBLIC_OF_IRELAND);
    const auto leinster = lend(5, well_known::IRISH_LEINSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    const auto ulster = lend(5, well_known::IRISH_ULSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    const auto first = lend(10, well_known::IRISH_FIRST_DIVISION, well_known::REPUBLIC_OF_IRELAND);
    const auto connacht = lend(5, well_known::IRISH_CONNACHT_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    auto* chal = quiet<IRE_CHAL_CUP>(well_known::IRISH_SENIOR_CHALLENGE_CUP, 2000);
    ASSERT_EQ(chal->entries.size(), 42u);
    const std::vector<qx3_club*> e = clubs_of(*chal);
    const std::vector<const std::vector<qx3_club*>*> blocks = {&munster, &leinster, &ulster, &connacht};
    for (size_t b = 0; b < 4; ++b) {
        std::set<qx3_club*> in(e.begin() + static_cast<long>(5 * b), e.begin() + static_cast<long>(5 * b + 5));
        EXPECT_EQ(in.size(), 5u);
        for (qx3_club* c : in) EXPECT_NE(std::find(blocks[b]->begin(), blocks[b]->end(), c), blocks[b]->end()) << b;
    }
    // The senior clubs from entry 20 on, in club-table order.
    std::vector<qx3_club*> seniors = premier;
    seniors.insert(seniors.end(), first.begin(), first.end());
    std::sort(seniors.begin(), seniors.end(), [](const qx3_club* a, const qx3_club* b) { return a->id < b->id; });
    EXPECT_EQ(std::vector<qx3_club*>(e.begin() + 20, e.end()), seniors);
    EXPECT_EQ(chal->active, 1);
}

TEST_F(IrishCups, AChallengeCupShortOfAProvincesClubsSleepsTheSeason) {
    make_manager(2000);
    lend(5, well_known::IRISH_MUNSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    lend(5, well_known::IRISH_LEINSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    lend(5, well_known::IRISH_ULSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    lend(4, well_known::IRISH_CONNACHT_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    lend(22, well_known::IRISH_PREMIER_DIVISION, well_known::REPUBLIC_OF_IRELAND);
    testing::internal::CaptureStderr();
    auto* chal = make<IRE_CHAL_CUP>(well_known::IRISH_SENIOR_CHALLENGE_CUP, 2000);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("ire_chal_cup.cpp"), std::string::npos) << out;
    EXPECT_EQ(chal->active, 0);
    EXPECT_EQ(chal->finished, 1);
    EXPECT_TRUE(chal->entries.empty()) << "no empty entry is played";
}

TEST_F(IrishCups, TheLeagueCupsGroupsComeFromTheReserveDivisions) {
    make_manager(2000);
    const int32_t groups[6] = {well_known::IRISH_GROUP_A, well_known::IRISH_GROUP_B, well_known::IRISH_GROUP_C,
                               well_known::IRISH_GROUP_D, well_known::IRISH_GROUP_E, well_known::IRISH_GROUP_F};
    std::vector<std::vector<qx3_club*>> members(6);
    for (int g = 0; g < 6; ++g)
        members[static_cast<size_t>(g)] =
            lend(g == 0 || g == 2 ? 3 : (g == 1 ? 5 : 4), g < 3 ? well_known::IRISH_PREMIER_DIVISION
                                                               : well_known::IRISH_FIRST_DIVISION,
                 well_known::REPUBLIC_OF_IRELAND, rec(groups[g]));
    const auto munster = lend(2, well_known::IRISH_MUNSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    const auto leinster = lend(2, well_known::IRISH_LEINSTER_SENIOR_LEAGUE, well_known::REPUBLIC_OF_IRELAND);
    testing::internal::CaptureStderr();
    auto* ilc = make<IRE_LGE_CUP>(well_known::IRISH_LEAGUE_CUP, 2000);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("ire_lge_cup.cpp"), std::string::npos) << "group B's fifth club is reported";
    ASSERT_EQ(ilc->entries.size(), 24u);
    const std::vector<qx3_club*> e = clubs_of(*ilc);
    for (size_t g = 0; g < 6; ++g) {
        SCOPED_TRACE(g);
        std::set<qx3_club*> in(e.begin() + static_cast<long>(4 * g), e.begin() + static_cast<long>(4 * g + 4));
        ASSERT_EQ(in.size(), 4u);
        std::vector<qx3_club*> want(members[g].begin(), members[g].begin() + std::min<size_t>(members[g].size(), 4));
        for (qx3_club* c : want) EXPECT_TRUE(in.count(c));
        if (g == 0) EXPECT_TRUE(in.count(munster[0]) || in.count(munster[1])) << "a Munster club fourth";
        if (g == 2) EXPECT_TRUE(in.count(leinster[0]) || in.count(leinster[1])) << "a Leinster club fourth";
    }
    EXPECT_FALSE(std::count(e.begin(), e.end(), members[1][4])) << "the fifth club of a group is left out";
    // The first round pairs within the groups: entries 2i and 2i + 1.
    ASSERT_FALSE(ilc->tie_table.empty());
    ASSERT_EQ(ilc->tie_table[0].size(), 12u);
}

TEST_F(IrishCups, TheSuperCupTakesTheEuropeanClubsFirstAndFourDistinctClubs) {
    make_manager(2000);
    const auto premier = lend(12, well_known::IRISH_PREMIER_DIVISION, well_known::REPUBLIC_OF_IRELAND);
    premier[5]->continental_qualification = well_known::INTER_TOTO_CUP;
    premier[7]->continental_qualification = well_known::EUROPEAN_CHAMPIONS_CUP;
    auto* super = quiet<IRE_SUPER_CUP>(well_known::IRISH_SUPER_CUP, 2000);
    ASSERT_EQ(super->entries.size(), 4u);
    const std::vector<qx3_club*> e = clubs_of(*super);
    EXPECT_EQ(e[0], premier[7]) << "the Champions League first";
    EXPECT_EQ(e[1], premier[5]) << "then the Inter-toto Cup";
    EXPECT_EQ(e[2], premier[0]) << "then the Premier Division, in club-table order";
    EXPECT_EQ(e[3], premier[1]);
    const auto r = rounds_of(*super);
    EXPECT_EQ(r[2].round_code, 140) << "the match for third place";
    // Four European clubs: no Premier Division club is added.
    for (int k = 8; k < 12; ++k) premier[static_cast<size_t>(k)]->continental_qualification = well_known::UEFA_CUP;
    premier[5]->continental_qualification = -1;
    premier[7]->continental_qualification = -1;
    EXPECT_EQ(super->select_clubs(), 1);
    EXPECT_EQ(clubs_of(*super), std::vector<qx3_club*>(premier.begin() + 8, premier.end()));
}

TEST_F(IrishCups, TheNorthernIrishCupsSeedsEntriesAndMoney) {
    make_manager(2000);
    const auto premier = lend(10, well_known::NORTHERN_IRELAND_PREMIER_DIVISION, well_known::NORTHERN_IRELAND);
    const auto first = lend(10, well_known::NORTHERN_IRELAND_FIRST_DIVISION, well_known::NORTHERN_IRELAND);
    const auto lower = lend(14, well_known::NORTHERN_IRELAND_LOWER_DIVISION, well_known::NORTHERN_IRELAND);
    for (size_t k = 0; k < lower.size(); ++k) lower[k]->reputation = static_cast<int16_t>(100 + 50 * k);
    auto* cup = quiet<NIR_CUP>(well_known::NORTHERN_IRISH_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 32u);
    std::set<qx3_club*> best(lower.begin() + 2, lower.end());
    for (size_t k = 0; k < 32; ++k) {
        EXPECT_EQ(cup->entries[k].seed, k < 12 ? 2 : 1) << k;
        if (k < 12) EXPECT_TRUE(best.count(cup->entries[k].club)) << "the twelve of highest reputation";
    }
    const auto r = rounds_of(*cup);
    const int32_t losers[5] = {0, 250, 1500, 3000, 5500};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(r[k].loser_money, losers[k]);
        EXPECT_EQ(r[k].draw_rules, k < 3 ? 8 : 0) << "the larger seed at home";
    }
    EXPECT_EQ(r[4].winner_money, 10000);
    EXPECT_EQ(r[3].match_rules, 256);
    EXPECT_EQ(r[3].moved_matches[0].weekday, 4);
    EXPECT_EQ(r[3].moved_matches[0].time_slot, 2);
    EXPECT_EQ(r[3].moved_matches[0].venue_flags, 64);
    EXPECT_EQ(r[3].moved_matches[1].weekday, 5);
    EXPECT_EQ(r[3].moved_matches[1].venue_flags, 128);
    EXPECT_EQ(r[3].moved_matches[2].notice, -1);
    EXPECT_EQ(cup->prize_base, 0);
    auto* gold = quiet<NIR_GOLD_CUP>(well_known::NORTHERN_IRISH_GOLD_CUP, 2000);
    ASSERT_EQ(gold->entries.size(), 20u);
    for (size_t k = 1; k < 20; ++k) EXPECT_GE(gold->entries[k - 1].seed, gold->entries[k].seed) << k;
    const auto g = rounds_of(*gold);
    EXPECT_EQ(g[4].winner_money, 4000);
    EXPECT_EQ(g[4].loser_money, 2500);
    EXPECT_EQ(g[3].replay_rules, 7);
    auto* league_cup = quiet<NIR_LGE_CUP>(well_known::NORTHERN_IRISH_LEAGUE_CUP, 2000);
    ASSERT_EQ(league_cup->entries.size(), 20u);
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_NE(std::find(first.begin(), first.end(), league_cup->entries[k].club), first.end()) << k;
        EXPECT_LT(league_cup->entries[k].seed, 20);
        EXPECT_EQ(league_cup->entries[10 + k].club, premier[k]) << "the premier division in club-table order";
        EXPECT_EQ(league_cup->entries[10 + k].seed, 1);
    }
    const auto l = rounds_of(*league_cup);
    EXPECT_EQ(l[3].venue_flags, 40);
    EXPECT_EQ(l[1].loser_money, 400);
}

TEST_F(IrishCups, ANorthernIrishCupShortOfLowerClubsSleepsTheSeason) {
    make_manager(2000);
    lend(10, well_known::NORTHERN_IRELAND_PREMIER_DIVISION, well_known::NORTHERN_IRELAND);
    lend(10, well_known::NORTHERN_IRELAND_FIRST_DIVISION, well_known::NORTHERN_IRELAND);
    lend(11, well_known::NORTHERN_IRELAND_LOWER_DIVISION, well_known::NORTHERN_IRELAND);
    auto* cup = quiet<NIR_CUP>(well_known::NORTHERN_IRISH_CUP, 2000);
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->entries.empty());
}
