// The French cups on the mini world with English clubs lent to France (and
// clubs of no division made French): every cup calendar over 28 seasons;
// the French Cup's entry layout, a field short of clubs, its rounds and
// money, and the home side of each kind of tie; the League Cup's entry
// rule, appearance money and the final's substitutes; the Champions Trophy
// after a double, without one and without its clubs; each cup's new season.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "fra_cup.h"
#include "fra_lge_cup.h"
#include "fra_super.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using cup_checks::check_cup_calendar;
using cup_checks::draw_of;
using cup_checks::match_of;
using cup_checks::on;
using cup_checks::rounds_of;

namespace {

class FranceCups : public nation_world::NationLeagues {
protected:
    std::vector<int16_t> comp_reputations;
    std::vector<qx3_club_comp_history*> added;
    std::vector<std::pair<qx3_club_comp_history*, qx3_club_comp*>> hidden;
    std::vector<qx3_club*> first, second, national, cfa, unmarked, no_division;

    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        for (int32_t i = 0; i < database.club_comp_count; ++i) comp_reputations.push_back(database.club_comps[i].reputation);
    }
    void TearDown() override {
        for (size_t i = 0; i < comp_reputations.size(); ++i) database.club_comps[i].reputation = comp_reputations[i];
        for (qx3_club_comp_history* e : added) e->competition = nullptr;
        for (auto& [e, comp] : hidden) e->competition = comp;
        NationLeagues::TearDown();
    }
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    // The three divisions, the pool's CFA-marked and other clubs, and clubs
    // of no division made French, in club-table order.
    void lend_world(size_t marked = 60, size_t others = 40, size_t homeless = 80) {
        first = lent.lend(18, rec(well_known::FRENCH_FIRST_DIVISION), well_known::FRANCE);
        second = lent.lend(20, rec(well_known::FRENCH_SECOND_DIVISION), well_known::FRANCE);
        national = lent.lend(20, rec(well_known::FRENCH_NATIONAL), well_known::FRANCE);
        cfa = lent.lend(marked, rec(well_known::A_LOWER_DIVISION), well_known::FRANCE, rec(well_known::FRENCH_CFA));
        unmarked = lent.lend(others, rec(well_known::A_LOWER_DIVISION), well_known::FRANCE);
        no_division.clear();
        const int32_t clubs = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < clubs && no_division.size() < homeless; ++i) {
            qx3_club& c = database.clubs[i];
            if (c.division) continue;
            c.nation = comp_world::nation(well_known::FRANCE);
            no_division.push_back(&c);
        }
        ASSERT_EQ(no_division.size(), homeless);
        for (qx3_club* c : national) c->last_division = rec(well_known::FRENCH_NATIONAL);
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
    // A season of the competition on record today.
    void record(int32_t comp, qx3_club* winner, qx3_club* runner_up) {
        CUP holder;
        holder.record = rec(comp);
        if (qx3_club_comp_history* e = add_comp_history_entry(&holder, winner, runner_up, nullptr, nullptr))
            added.push_back(e);
        holder.record = nullptr;
    }
};

}  // namespace

TEST_F(FranceCups, EveryCupCalendarIsSoundOver28Seasons) {
    lend_world();
    record(well_known::FRENCH_FIRST_DIVISION, first[0], first[1]);
    record(well_known::FRENCH_CUP, first[2], first[3]);
    auto* cup = quiet<FRA_CUP>(well_known::FRENCH_CUP, 2000);
    auto* league = quiet<FRA_LGE_CUP>(well_known::FRENCH_LEAGUE_CUP, 2000);
    auto* trophy = quiet<FRA_SUPER>(well_known::FRENCH_CHAMPIONS_TROPHY, 2000);
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        cup->season_year = league->season_year = trophy->season_year = year;
        check_cup_calendar(rounds_of(*cup), 9, 222, year, "french cup");
        check_cup_calendar(rounds_of(*league), 7, 54, year, "league cup");
        check_cup_calendar(rounds_of(*trophy), 1, 2, year, "champions trophy");
    }
    COMP_SCHEDULE none;
    EXPECT_FALSE(cup->get_schedule(0, none));
    EXPECT_FALSE(league->get_schedule(0, none));
    EXPECT_FALSE(trophy->get_schedule(1, none));
}

// Entries 0-183 the National and the amateur clubs (the National, the
// CFA-marked pool, the rest of the French pool, French clubs of no
// division, the last three only up to 184), 184-203 the Second Division,
// 204-221 the First.
TEST_F(FranceCups, TheFrenchCupsEntryLayout) {
    lend_world();
    auto* cup = quiet<FRA_CUP>(well_known::FRENCH_CUP, 2000);
    std::vector<qx3_club*> expected = national;
    for (auto* v : {&cfa, &unmarked}) expected.insert(expected.end(), v->begin(), v->end());
    expected.insert(expected.end(), no_division.begin(), no_division.begin() + 64);
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), first.begin(), first.end());
    ASSERT_EQ(expected.size(), 222u);
    EXPECT_EQ(clubs_of(*cup), expected);
    EXPECT_EQ(cup->active, 1);
    EXPECT_EQ(cup->marker, 12);
    EXPECT_EQ(cup->prize_base, 1000000);
    EXPECT_EQ(cup->substitutes_named, 5);
    EXPECT_EQ(cup->substitutes_used, 3);
    for (const CUP_TEAM_ENTRY& e : cup->entries) {
        EXPECT_EQ(e.seed, 0);
        EXPECT_EQ(e.fate, 0);
    }
    // The first round: the National's twenty and the first twenty
    // CFA-marked clubs; the second brings in the remaining 144 amateur
    // clubs and the Second Division.
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    EXPECT_EQ(r[0].entrant_count, 40);
    EXPECT_EQ(cup->entries[39].club, cfa[19]);
    EXPECT_EQ(r[1].first_entrant, 40);
    EXPECT_EQ(r[1].entrant_count, 164);
    EXPECT_EQ(r[3].first_entrant, 204);
    EXPECT_EQ(r[3].entrant_count, 18);
    EXPECT_EQ(r[2].first_entrant, 204) << "stored with no entrants";
    EXPECT_EQ(r[2].entrant_count, 0);
}

// With fewer than 164 French clubs below the National the divisions move
// down the list, the field stays short of 222, and the cup is not played
// this season: no empty entry.
TEST_F(FranceCups, AFrenchCupShortOfAmateurClubsSleepsTheSeason) {
    lend_world(60, 40, 34);
    auto* cup = quiet<FRA_CUP>(well_known::FRENCH_CUP, 2000);
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_TRUE(cup->is_season_over()) << "the next change-over starts it again";
    // The save keeps the sleeping season, and a load brings it back.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cup->save_cup_to_disk(1), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (COMP*& entry : comp_table)
        if (entry == cup) entry = nullptr;
    testing::internal::CaptureStderr();
    auto* loaded = make<FRA_CUP>(well_known::FRENCH_CUP, 2001);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(loaded->season_year, 2000);
    EXPECT_EQ(loaded->active, 0);
    EXPECT_TRUE(loaded->entries.empty());
    EXPECT_TRUE(loaded->is_season_over());
    // The French clubs of no division: the 34 made French and those the
    // world has.
    size_t homeless = 0;
    for (int32_t i = 0; i < database.club_count - database.national_side_count; ++i)
        homeless += !database.clubs[i].division && database.clubs[i].nation == comp_world::nation(well_known::FRANCE);
    ASSERT_GE(homeless, 34u);
    ASSERT_LT(120 + homeless, 184u);
    EXPECT_EQ(cup->select_clubs(), 0);
    ASSERT_EQ(cup->entries.size(), 120 + homeless + 38);
    EXPECT_EQ(cup->entries[120 + homeless].club, second[0]);
    EXPECT_EQ(cup->entries[140 + homeless].club, first[0]);
}

TEST_F(FranceCups, TheFrenchCupsRoundsAndMoney) {
    lend_world();
    auto* cup = quiet<FRA_CUP>(well_known::FRENCH_CUP, 2000);
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    ASSERT_EQ(r.size(), 9u);
    const int16_t codes[9] = {60, 70, 80, 90, 100, 110, 120, 130, 150};
    const int16_t teams[9] = {40, 184, 92, 64, 32, 16, 8, 4, 2};
    const int32_t loser_money[9] = {0, 0, 0, 0, 0, 100000, 200000, 400000, 800000};
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r[k].round_code, codes[k]);
        EXPECT_EQ(r[k].team_count, teams[k]);
        EXPECT_EQ(r[k].draw_rules, k == 0 || k == 8 ? 0 : DRAW_LESSER_CLUB_AT_HOME);
        EXPECT_EQ(r[k].match_rules, 3);
        EXPECT_EQ(r[k].replay_rules, 0);
        EXPECT_EQ(r[k].max_replays, 0);
        EXPECT_EQ(r[k].legs, 1);
        EXPECT_EQ(r[k].replay_days, 0);
        EXPECT_EQ(r[k].time_slot, 2);
        EXPECT_EQ(r[k].fixture_type, k >= 6 ? 6 : 4);
        EXPECT_EQ(r[k].match_money, 0);
        EXPECT_EQ(r[k].loser_money, loser_money[k]);
        EXPECT_EQ(r[k].winner_money, k == 8 ? 1000000 : 0);
        EXPECT_EQ(r[k].venue_flags, k == 8 ? 4 : 0);
    }
    EXPECT_EQ(draw_of(r[0], 2000), on(10, 9, 2000)) << "10 October itself";
    EXPECT_EQ(match_of(r[0], 2000), on(4, 10, 2000)) << "the Saturday nearest 6 November";
    EXPECT_EQ(draw_of(r[1], 2000), on(10, 10, 2000)) << "the Friday nearest 12 November";
    EXPECT_EQ(draw_of(r[3], 2000), on(4, 0, 2001)) << "the Thursday nearest 6 January";
    EXPECT_EQ(match_of(r[3], 2000), on(20, 0, 2001));
    EXPECT_EQ(draw_of(r[8], 2000), on(12, 3, 2001));
    EXPECT_EQ(match_of(r[8], 2000), on(5, 4, 2001)) << "the Saturday nearest 6 May";
    // The final names five substitutes whatever the cup's own number.
    cup->substitutes_named = 3;
    FIXTURE f;
    f.round_code = ROUND_FINAL;
    cup->set_fixture_substitutes(f);
    EXPECT_EQ(f.bits & 0x0F, 5);
    EXPECT_EQ((f.bits >> 4) & 0x0F, 3);
    f.round_code = ROUND_SEMI_FINAL;
    cup->set_fixture_substitutes(f);
    EXPECT_EQ(f.bits & 0x0F, 3);
}

// The home side of a tie: the club of the lower level when drawn second.
TEST_F(FranceCups, TheHomeSideOfEachKindOfTie) {
    lend_world();
    auto* cup = quiet<FRA_CUP>(well_known::FRENCH_CUP, 2000);
    rec(well_known::FRENCH_FIRST_DIVISION)->reputation = 150;
    rec(well_known::FRENCH_SECOND_DIVISION)->reputation = 120;
    rec(well_known::FRENCH_NATIONAL)->reputation = 90;
    rec(well_known::FRENCH_CFA)->reputation = 60;
    rec(well_known::A_LOWER_DIVISION)->reputation = 20;
    qx3_club* f = first[0];
    qx3_club* s = second[0];
    qx3_club* n = national[0];
    qx3_club* p = cfa[0];
    qx3_club* h = no_division[0];
    struct CASE {
        const char* what;
        qx3_club* a;
        qx3_club* b;
        qx3_club* home;
    } cases[] = {
        {"first v first", f, first[1], nullptr},   {"first v second", f, s, nullptr},
        {"first v national", f, n, n},             {"first v pool", f, p, p},
        {"first v no division", f, h, h},          {"second v first", s, f, nullptr},
        {"second v second", s, second[1], nullptr}, {"second v national", s, n, nullptr},
        {"second v pool", s, p, p},                {"second v no division", s, h, h},
        {"national v second", n, s, nullptr},      {"national v national", n, national[1], nullptr},
        {"national v pool", n, p, p},              {"national v no division", n, h, h},
        {"pool v national", p, n, nullptr},        {"no division v first", h, f, nullptr},
    };
    for (const CASE& c : cases) EXPECT_EQ(cup->pick_lesser_club(c.a, c.b), c.home) << c.what;
    // A pool whose reputation is not below the CFA's: the drawn order.
    rec(well_known::A_LOWER_DIVISION)->reputation = 60;
    EXPECT_EQ(cup->pick_lesser_club(n, p), nullptr);
    rec(well_known::A_LOWER_DIVISION)->reputation = 59;
    EXPECT_EQ(cup->pick_lesser_club(n, p), p);
}

// Sixteen of the National: those with a last division other than the CFA
// first, those up from the CFA only to fill, none without a last division.
TEST_F(FranceCups, TheLeagueCupsEntryRuleAndAppearanceMoney) {
    lend_world();
    qx3_club_comp* c = rec(well_known::FRENCH_CFA);
    for (size_t i = 12; i < 16; ++i) national[i]->last_division = c;
    for (size_t i = 16; i < 20; ++i) national[i]->last_division = nullptr;
    auto* cup = quiet<FRA_LGE_CUP>(well_known::FRENCH_LEAGUE_CUP, 2000);
    std::vector<qx3_club*> expected(national.begin(), national.begin() + 16);
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), first.begin(), first.end());
    EXPECT_EQ(clubs_of(*cup), expected);
    EXPECT_EQ(cup->prize_base, 500000);
    EXPECT_EQ(cup->marker, 12);
    // Relegated clubs instead of the CFA's: the CFA's are left out.
    for (size_t i = 16; i < 20; ++i) national[i]->last_division = rec(well_known::FRENCH_SECOND_DIVISION);
    ASSERT_EQ(cup->select_clubs(), 1);
    std::vector<qx3_club*> others(national.begin(), national.begin() + 12);
    others.insert(others.end(), national.begin() + 16, national.end());
    const std::vector<qx3_club*> chosen = clubs_of(*cup);
    EXPECT_EQ(std::vector<qx3_club*>(chosen.begin(), chosen.begin() + 16), others);
    // Too few: a National club without a last division never enters.
    for (size_t i = 0; i < 5; ++i) national[i]->last_division = nullptr;
    for (size_t i = 12; i < 16; ++i) national[i]->last_division = nullptr;
    EXPECT_EQ(cup->select_clubs(), 0);
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    ASSERT_EQ(r.size(), 7u);
    const int16_t codes[7] = {230, 10, 20, 30, 120, 130, 150};
    const int32_t appearance[7] = {0, 75000, 75000, 80000, 120000, 120000, 0};
    const int16_t entrants[7] = {16, 20, 18, 0, 0, 0, 0}, first_entrant[3] = {0, 16, 36};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r[k].round_code, codes[k]);
        EXPECT_EQ(r[k].match_money, appearance[k]);
        EXPECT_EQ(r[k].entrant_count, entrants[k]);
        if (k < 3) {
            EXPECT_EQ(r[k].first_entrant, first_entrant[k]);
        }
        EXPECT_EQ(r[k].draw_rules, 0);
        EXPECT_EQ(r[k].match_rules, 3);
        EXPECT_EQ(r[k].time_slot, 2);
        EXPECT_EQ(r[k].fixture_type, k >= 5 ? 6 : 4);
        EXPECT_EQ(r[k].winner_money, k == 6 ? 600000 : 0);
        EXPECT_EQ(r[k].loser_money, k == 6 ? 200000 : 0);
        EXPECT_EQ(r[k].venue_flags, k == 6 ? 4 : 0);
    }
    EXPECT_EQ(draw_of(r[0], 2000), on(31, 7, 2000)) << "the Thursday nearest 1 September";
    EXPECT_EQ(match_of(r[0], 2000), on(3, 9, 2000)) << "the Tuesday nearest 5 October";
    EXPECT_EQ(match_of(r[6], 2000), on(21, 3, 2001)) << "the Saturday nearest 22 April";
    cup->substitutes_named = 4;
    FIXTURE f;
    f.round_code = ROUND_FINAL;
    cup->set_fixture_substitutes(f);
    EXPECT_EQ(f.bits & 0x0F, 5);
}

TEST_F(FranceCups, TheChampionsTrophyAfterADoubleAndWithoutOne) {
    lend_world();
    current_date = on(1, 5, 2001);
    record(well_known::FRENCH_FIRST_DIVISION, first[0], first[1]);
    record(well_known::FRENCH_CUP, first[0], second[3]);
    auto* trophy = quiet<FRA_SUPER>(well_known::FRENCH_CHAMPIONS_TROPHY, 2001);
    EXPECT_EQ(clubs_of(*trophy), (std::vector<qx3_club*>{first[0], first[1]})) << "the runners-up after a double";
    EXPECT_EQ(trophy->prize_base, 0);
    EXPECT_EQ(trophy->marker, 12);
    EXPECT_EQ(trophy->substitutes_named, 5);
    EXPECT_EQ(trophy->substitutes_used, 3);
    EXPECT_EQ(trophy->active, 1);
    ASSERT_NE(trophy->stats, nullptr);
    const TEAM_STATS_ROW* row = trophy->stats->find_team_row(first[0]);
    EXPECT_TRUE(!row || row->ranking_position == 0) << "never ranked";
    const std::vector<CUP_ROUND> r = rounds_of(*trophy);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].match_rules, 1) << "penalties, no extra time";
    EXPECT_EQ(r[0].venue_flags, 0x2000);
    EXPECT_EQ(r[0].match_money, 60000);
    EXPECT_EQ(r[0].winner_money, 0);
    EXPECT_EQ(r[0].loser_money, 0);
    EXPECT_EQ(r[0].round_code, 0);
    EXPECT_EQ(r[0].fixture_type, 6);
    EXPECT_EQ(r[0].time_slot, 2);
    EXPECT_EQ(draw_of(r[0], 2001), on(7, 6, 2001)) << "the Saturday nearest 5 July";
    EXPECT_EQ(match_of(r[0], 2001), on(26, 6, 2001)) << "the Thursday nearest 29 July";
    // Another cup winner is the champion's opponent.
    current_date = on(1, 5, 2002);
    record(well_known::FRENCH_CUP, second[3], first[0]);
    ASSERT_EQ(trophy->select_clubs(), 1);
    EXPECT_EQ(clubs_of(*trophy), (std::vector<qx3_club*>{first[0], second[3]}));
}

// No champion on record: the error box, and no trophy this season.
TEST_F(FranceCups, TheChampionsTrophyWithoutItsClubsIsNotPlayed) {
    lend_world();
    for (int32_t i = 0; i < database.comp_history_count; ++i) {
        qx3_club_comp_history& e = database.comp_histories[i];
        if (e.competition == rec(well_known::FRENCH_FIRST_DIVISION) || e.competition == rec(well_known::FRENCH_CUP)) {
            hidden.emplace_back(&e, e.competition);
            e.competition = nullptr;
        }
    }
    testing::internal::CaptureStderr();
    auto* trophy = make<FRA_SUPER>(well_known::FRENCH_CHAMPIONS_TROPHY, 2000);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.rfind(std::string("Error: v") + get_version_text() + " fra_super.cpp ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_TRUE(trophy->entries.empty());
    EXPECT_EQ(trophy->active, 0);
    EXPECT_TRUE(trophy->is_season_over());
}

// The change-over starts each cup by itself, its clubs chosen afresh.
TEST_F(FranceCups, EachCupStartsItsNewSeasonByItself) {
    lend_world();
    current_date = on(1, 5, 2001);
    record(well_known::FRENCH_FIRST_DIVISION, first[0], first[1]);
    record(well_known::FRENCH_CUP, second[0], second[1]);
    auto* cup = quiet<FRA_CUP>(well_known::FRENCH_CUP, 2000);
    auto* league = quiet<FRA_LGE_CUP>(well_known::FRENCH_LEAGUE_CUP, 2000);
    auto* trophy = quiet<FRA_SUPER>(well_known::FRENCH_CHAMPIONS_TROPHY, 2000);
    for (CUP* c : std::vector<CUP*>{cup, league, trophy}) {
        SCOPED_TRACE(c->record->name);
        ASSERT_FALSE(c->entries.empty());
        EXPECT_FALSE(c->is_season_over());
        c->finished = 1;
        EXPECT_TRUE(c->is_season_over());
        c->entries[0].fate = CUP_FATE_WINNER;
        testing::internal::CaptureStderr();
        c->start_new_season();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(c->season_year, 2001);
        EXPECT_EQ(c->finished, 0);
        EXPECT_EQ(c->active, 1);
        EXPECT_EQ(c->entries.size(), static_cast<size_t>(c->team_count));
        for (const CUP_TEAM_ENTRY& e : c->entries) EXPECT_EQ(e.fate, 0);
        EXPECT_EQ(c->tie_table.size(), c->round_table.size());
    }
    EXPECT_EQ(clubs_of(*trophy), (std::vector<qx3_club*>{first[0], second[0]}));
    // A League Cup short of National clubs sleeps the next season.
    for (qx3_club* n : national) n->last_division = nullptr;
    league->finished = 1;
    testing::internal::CaptureStderr();
    league->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(league->entries.empty());
    EXPECT_EQ(league->active, 0);
}
