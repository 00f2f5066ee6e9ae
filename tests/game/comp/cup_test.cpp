// The cup's records and setters, its tie decisions, and whole cups played
// from the draw to the final on the mini world with scripted results.
#include "Cup.h"
#include "byte_codec.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "finance_manager.h"
#include "fix_man.h"
#include "key_nation.h"
#include "news.h"
#include "utils.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

using cup_play::day;
using cup_play::make_round;
using cup_play::TEST_KNOCKOUT;

namespace {

// A cup of hand-made clubs with one tie, for the decisions.
struct TIE_CUP : CUP {
    qx3_club clubs[2];
    TIE_CUP(int8_t legs, int8_t home_seed = 0, int8_t away_seed = 0) {
        clubs[0].id = 10;
        clubs[1].id = 11;
        entries = {{&clubs[0], home_seed, 0}, {&clubs[1], away_seed, 0}};
        round_table.resize(1);
        round_table[0].tie_count = 1;
        round_table[0].legs = legs;
        tie_table.assign(1, std::vector<CUP_TIE>(1));
        tie_table[0][0].clear();
        tie_table[0][0].home = 0;
        tie_table[0][0].away = 1;
    }
    FIXTURE match(int hg, int ag, uint16_t rules, bool reversed = false) {
        FIXTURE f;
        f.home = reversed ? &clubs[1] : &clubs[0];
        f.away = reversed ? &clubs[0] : &clubs[1];
        f.home_id = f.home->id;
        f.away_id = f.away->id;
        f.home_goals = static_cast<uint8_t>(hg);
        f.away_goals = static_cast<uint8_t>(ag);
        f.comp_value_2 = static_cast<int16_t>(rules);
        f.round_index = 0;
        return f;
    }
};

}  // namespace

TEST(CupRecords, DescriptorTieAndEntryBytes) {
    CUP_ROUND r;
    r.draw_day = 0x0102;
    r.draw_year_offset = -1;
    r.match_day = 300;
    r.match_year_offset = 1;
    r.time_slot = 2;
    r.round_code = 130;
    r.fixture_round = 4;
    r.draw_rules = 0x0009;
    r.match_rules = 0x0302;
    r.replay_rules = 0x0801;
    r.second_replay_rules = 0x0021;
    r.venue_flags = 0x01020304;
    r.fixture_type = 3;
    r.team_count = 4;
    r.tie_count = 2;
    r.entrant_count = 4;
    r.first_entrant = 12;
    r.max_replays = 2;
    r.legs = 2;
    r.replay_days = 14;
    r.moved_matches[7] = {0x11223344, 5, 1, 3};
    r.best_position = 3;
    r.match_money = 5000;
    r.winner_money = -1;
    r.loser_money = 77;
    uint8_t b[CUP_ROUND_DESCRIPTOR_BYTES];
    encode_cup_round(r, b);
    EXPECT_EQ(le::get_i16(b), 0x0102);
    EXPECT_EQ(b[2], 0xFF);
    EXPECT_EQ(le::get_i16(b + 3), 300);
    EXPECT_EQ(b[5], 1);
    EXPECT_EQ(b[6], 2);
    EXPECT_EQ(le::get_i16(b + 7), 130);
    EXPECT_EQ(le::get_i16(b + 9), 4);
    EXPECT_EQ(le::get_u16(b + 11), 9);
    EXPECT_EQ(le::get_u16(b + 13), 0x302);
    EXPECT_EQ(le::get_u16(b + 15), 0x801);
    EXPECT_EQ(le::get_u16(b + 17), 0x21);
    EXPECT_EQ(le::get_i32(b + 19), 0x01020304);
    EXPECT_EQ(b[23], 3);
    EXPECT_EQ(le::get_i16(b + 24), 4);
    EXPECT_EQ(le::get_i16(b + 26), 2);
    EXPECT_EQ(le::get_i16(b + 28), 4);
    EXPECT_EQ(le::get_i16(b + 30), 12);
    EXPECT_EQ(b[32], 2);
    EXPECT_EQ(b[33], 2);
    EXPECT_EQ(b[34], 14);
    EXPECT_EQ(le::get_i32(b + 35 + 49), 0x11223344);
    EXPECT_EQ(b[35 + 49 + 4], 5);
    EXPECT_EQ(b[35 + 49 + 5], 1);
    EXPECT_EQ(b[35 + 49 + 6], 3);
    EXPECT_EQ(b[35 + 6], 0xFF);  // item 0 unused: notice -1
    EXPECT_EQ(b[91], 3);
    EXPECT_EQ(le::get_i32(b + 92), 5000);
    EXPECT_EQ(le::get_i32(b + 96), -1);
    EXPECT_EQ(le::get_i32(b + 100), 77);
    CUP_ROUND back;
    decode_cup_round(b, back);
    uint8_t again[CUP_ROUND_DESCRIPTOR_BYTES];
    encode_cup_round(back, again);
    EXPECT_EQ(0, std::memcmp(b, again, sizeof b));

    CUP_TIE t;
    uint8_t zero[CUP_TIE_BYTES] = {}, tb[CUP_TIE_BYTES];
    encode_cup_tie(t, tb);
    EXPECT_EQ(0, std::memcmp(tb, zero, sizeof tb)) << "a new tie is all zeros";
    t.clear();
    t.home = 3;
    t.next_tie = 1;
    t.next_slot = 1;
    t.matches[1].bytes[0] = 2;
    t.replays = 1;
    t.legs_played = 1;
    t.state = 3;
    encode_cup_tie(t, tb);
    EXPECT_EQ(le::get_i16(tb), 3);
    EXPECT_EQ(le::get_i16(tb + 2), -1);
    EXPECT_EQ(le::get_i16(tb + 6), 1);
    EXPECT_EQ(le::get_i16(tb + 8), 1);
    EXPECT_EQ(le::get_i16(tb + 10), -1);
    EXPECT_EQ(le::get_i16(tb + 18), -1);
    EXPECT_EQ(tb[20], 255);
    EXPECT_EQ(tb[30], 2);
    EXPECT_EQ(tb[49], 255);
    EXPECT_EQ(tb[50], 1);
    EXPECT_EQ(tb[51], 1);
    EXPECT_EQ(tb[52], 3);

    CUP_TEAM_ENTRY e{nullptr, -3, 255};
    uint8_t eb[CUP_TEAM_ENTRY_BYTES];
    encode_cup_entry(e, eb);
    EXPECT_EQ(le::get_i32(eb), -1);
    EXPECT_EQ(eb[4], 0xFD);
    EXPECT_EQ(eb[5], 255);
}

TEST(CupRecords, DescriptorSetters) {
    std::vector<CUP_ROUND> table(2);
    // 31 December 2000 is a Sunday: the nearest Monday is in 2001.
    set_date_entry(table, 0, 31, 11, 0, 0, 2000);
    EXPECT_EQ(table[0].draw_day, 0);
    EXPECT_EQ(table[0].draw_year_offset, 1);
    set_cup_round_date(table, 1, 2, 0, 1, 6, 1, 2000, 8);  // Tuesday 2 January 2001 -> Sunday 31 December 2000
    EXPECT_EQ(table[1].match_day, 365);
    EXPECT_EQ(table[1].match_year_offset, 0);
    EXPECT_EQ(table[1].time_slot, 1);
    EXPECT_EQ(table[1].venue_flags, 8);
    set_cup_round_item(table, 1, 7, -1, -1, -1, 16);
    EXPECT_EQ(table[1].moved_matches[7].venue_flags, 16);
    EXPECT_EQ(table[1].moved_matches[7].notice, -1);
    set_cup_round_item(table, 1, 0, 6, 2, 3, 0);
    EXPECT_EQ(table[1].moved_matches[0].weekday, 6);
    EXPECT_EQ(table[1].moved_matches[0].notice, 3);
}

TEST(CupRecordsDeathTest, ItemValuesOutOfRangeStopTheGame) {
    std::vector<CUP_ROUND> table(1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(set_cup_round_item(table, 0, 8, 0, 0, 0, 0), testing::ExitedWithCode(255), "");
    EXPECT_EXIT(set_cup_round_item(table, 0, 0, 7, 0, 0, 0), testing::ExitedWithCode(255), "");
    EXPECT_EXIT(set_cup_round_item(table, 0, 0, 0, 3, 0, 0), testing::ExitedWithCode(255), "");
    EXPECT_EXIT(set_cup_round_item(table, 0, 0, 0, 0, 4, 0), testing::ExitedWithCode(255), "");
}

TEST(CupRecords, LesserClubAndEntryOrder) {
    qx3_club_comp low, high;
    low.reputation = 10;
    high.reputation = 50;
    qx3_club a, b, c, none;
    a.division = &low;
    b.division = &high;
    c.division = &low;
    TIE_CUP cup(1);
    EXPECT_EQ(cup.pick_lesser_club(&a, &b), &a);
    EXPECT_EQ(cup.pick_lesser_club(&b, &a), &a);
    EXPECT_EQ(cup.pick_lesser_club(&a, &c), nullptr);
    EXPECT_EQ(cup.pick_lesser_club(&none, &b), &none);
    a.reputation = 300;
    c.reputation = 100;
    CUP_TEAM_ENTRY ea{&a, 2, 0}, ec{&c, 2, 0}, eb{&b, 5, 0};
    EXPECT_LT(compare_cup_entries_desc(eb, ea), 0);
    EXPECT_LT(compare_cup_entries_asc(ea, eb), 0);
    EXPECT_LT(compare_cup_entries_desc(ec, ea), 0);  // equal seeds: lower reputation first
    EXPECT_LT(compare_cup_entries_asc(ec, ea), 0);
}

TEST(CupTies, SingleMatchDecisions) {
    struct CASE {
        const char* what;
        uint16_t rules;
        int hg, ag, he, ae, hs, as;
        int home_code, away_code;
        int result, home_after, away_after;
    } cases[] = {
        {"normal time", 0, 2, 1, 255, 255, 255, 255, 0, 0, 1, 0, 0},
        {"away win", RULE_EXTRA_TIME, 0, 3, 255, 255, 255, 255, 0, 0, 2, 0, 0},
        {"extra time", RULE_EXTRA_TIME, 1, 1, 2, 1, 255, 255, 0, 0, 1, 3, 0},
        {"penalties", RULE_EXTRA_TIME | RULE_SHOOTOUT, 1, 1, 1, 1, 4, 5, 0, 0, 2, 0, 4},
        {"shootout", RULE_SHOOTOUT_5, 0, 0, 255, 255, 5, 3, 0, 0, 1, 5, 0},
        {"a replay follows", 0, 1, 1, 255, 255, 255, 255, 0, 0, 0, 0, 0},
        {"a leg won", RULE_LEG_WINS, 2, 0, 255, 255, 255, 255, 0, 0, 1, 2, 1},
        {"points: a win", RULE_POINTS, 2, 0, 255, 255, 255, 255, 0, 0, 1, -3, 0},
        {"points: level, lower count wins", RULE_POINTS, 1, 1, 255, 255, 255, 255, -3, 0, 1, -4, -1},
        {"points: level counts, equal seeds", RULE_POINTS, 0, 0, 255, 255, 255, 255, -3, -3, 2, -4, -4},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TIE_CUP cup(1);
        FIXTURE f = cup.match(c.hg, c.ag, c.rules);
        f.home_goals_aet = static_cast<uint8_t>(c.he);
        f.away_goals_aet = static_cast<uint8_t>(c.ae);
        f.home_shootout = static_cast<uint8_t>(c.hs);
        f.away_shootout = static_cast<uint8_t>(c.as);
        f.home_outcome = static_cast<uint8_t>(c.home_code);
        f.away_outcome = static_cast<uint8_t>(c.away_code);
        EXPECT_EQ(cup.decide_tie(&f), c.result);
        EXPECT_EQ(static_cast<int8_t>(f.home_outcome), c.home_after);
        EXPECT_EQ(static_cast<int8_t>(f.away_outcome), c.away_after);
    }
    // Level counts under the points rule: the lower seed goes through.
    TIE_CUP seeded(1, 1, 4);
    FIXTURE f = seeded.match(0, 0, RULE_POINTS);
    EXPECT_EQ(seeded.decide_tie(&f), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(seeded.decide_tie(nullptr), -1);
    testing::internal::GetCapturedStderr();
}

TEST(CupTies, TwoLegDecisions) {
    struct CASE {
        const char* what;
        uint16_t rules;
        int first_h, first_a;  // the first leg, the tie's home team at home
        int hg, ag;            // the second leg, the tie's away team at home
        int he, ae, hs, as;
        int result, home_code, away_code;
    } cases[] = {
        {"aggregate", 0, 2, 0, 1, 0, 255, 255, 255, 255, 2, 0, 0},
        {"aggregate for the second leg's home side", 0, 0, 0, 2, 1, 255, 255, 255, 255, 1, 0, 0},
        {"away goals", 0, 1, 2, 0, 1, 255, 255, 255, 255, 1, 6, 0},
        {"away goals for the tie's home team", 0, 1, 1, 2, 2, 255, 255, 255, 255, 2, 0, 6},
        {"no away goals rule, no shoot-out", RULE_NO_AWAY_GOALS, 1, 2, 0, 1, 255, 255, 255, 255, 4, 0, 0},
        {"no away goals, shoot-out", RULE_NO_AWAY_GOALS | RULE_SHOOTOUT, 1, 2, 0, 1, 255, 255, 3, 4, 2, 0, 4},
        {"level to the fixture's home team", RULE_LEVEL_TO_HOME, 1, 1, 1, 1, 255, 255, 255, 255, 1, 8, 0},
        {"level to the fixture's away team", RULE_LEVEL_TO_AWAY, 1, 1, 1, 1, 255, 255, 255, 255, 2, 0, 8},
        {"extra time goals", RULE_EXTRA_TIME | RULE_NO_AWAY_GOALS, 1, 1, 1, 1, 2, 1, 255, 255, 1, 3, 0},
        {"away goals after extra time", RULE_EXTRA_TIME | RULE_AWAY_GOALS_AET, 2, 1, 1, 0, 3, 2, 255, 255, 2, 0, 6},
        {"level after extra time, no away goals: shoot-out", RULE_EXTRA_TIME | RULE_AWAY_GOALS_AET | RULE_SHOOTOUT_5, 2, 1,
         1, 0, 2, 1, 3, 1, 1, 5, 0},
        {"leg wins: one leg each", RULE_LEG_WINS, 2, 0, 1, 0, 255, 255, 255, 255, 4, 1, 1},
        {"leg wins: both legs", RULE_LEG_WINS, 0, 1, 2, 0, 255, 255, 255, 255, 1, 2, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TIE_CUP cup(2);
        CUP_TIE& tie = cup.tie_table[0][0];
        FIXTURE first = cup.match(c.first_h, c.first_a, c.rules);
        copy_fixture_result(first, tie.matches[0]);
        tie.legs_played = 1;
        FIXTURE f = cup.match(c.hg, c.ag, c.rules, true);
        f.home_goals_aet = static_cast<uint8_t>(c.he);
        f.away_goals_aet = static_cast<uint8_t>(c.ae);
        f.home_shootout = static_cast<uint8_t>(c.hs);
        f.away_shootout = static_cast<uint8_t>(c.as);
        EXPECT_EQ(cup.decide_two_leg_tie(tie, f), c.result);
        EXPECT_EQ(static_cast<int8_t>(f.home_outcome), c.home_code);
        EXPECT_EQ(static_cast<int8_t>(f.away_outcome), c.away_code);
    }
    // The points rule counts over the legs: two wins take a side to -6.
    TIE_CUP points(2);
    CUP_TIE& tie = points.tie_table[0][0];
    FIXTURE leg1 = points.match(0, 1, RULE_POINTS);
    EXPECT_EQ(points.decide_two_leg_tie(tie, leg1), 3);
    EXPECT_EQ(static_cast<int8_t>(leg1.away_outcome), -3);
    copy_fixture_result(leg1, tie.matches[0]);
    tie.legs_played = 1;
    FIXTURE leg2 = points.match(2, 0, RULE_POINTS, true);
    leg2.home_outcome = leg1.away_outcome;  // copied crosswise
    leg2.away_outcome = leg1.home_outcome;
    EXPECT_EQ(points.decide_two_leg_tie(tie, leg2), 1);
    EXPECT_EQ(static_cast<int8_t>(leg2.home_outcome), -6);
    FIXTURE drawn = points.match(1, 1, RULE_POINTS, true);
    drawn.home_outcome = leg1.away_outcome;
    EXPECT_EQ(points.decide_two_leg_tie(tie, drawn), 4);
    // A first leg under the leg-wins rule marks its leader.
    TIE_CUP legs(2);
    FIXTURE won = legs.match(0, 0, RULE_LEG_WINS);
    won.home_shootout = 3;
    won.away_shootout = 5;
    EXPECT_EQ(legs.decide_two_leg_tie(legs.tie_table[0][0], won), 3);
    EXPECT_EQ(won.away_outcome, 1);
    EXPECT_EQ(won.home_outcome, 0);
}

TEST(CupTies, SecondLegRulesAndImportance) {
    struct CASE {
        int8_t home_seed, away_seed;
        uint16_t rules;
    } cases[] = {{1, 3, RULE_LEVEL_TO_AWAY}, {3, 1, RULE_LEVEL_TO_HOME}, {2, 2, RULE_SHOOTOUT}};
    for (const CASE& c : cases) {
        TIE_CUP cup(2, c.home_seed, c.away_seed);
        cup.round_table[0].replay_rules = RULE_LEVEL_TO_HOME | RULE_EXTRA_TIME;
        FIXTURE second = cup.match(0, 0, 0, true);
        second.comp_value_2 = 0x100;
        cup.add_second_leg_rules(second, cup.tie_table[0][0]);
        EXPECT_EQ(static_cast<uint16_t>(second.comp_value_2), 0x100 | RULE_EXTRA_TIME | c.rules) << int(c.home_seed);
    }
    TIE_CUP cup(2);
    cup.round_count = 5;
    cup.importance = 20;
    FIXTURE f = cup.match(0, 0, 0);
    f.round_index = 3;
    int32_t need = 0;
    EXPECT_EQ(cup.get_match_importance(f, 0, &need), 18);
    EXPECT_EQ(need, 0) << "no first leg: nothing written";
    f.home_first_leg_goals = 1;
    f.away_first_leg_goals = 3;
    EXPECT_EQ(cup.get_match_importance(f, 0, &need), 18);
    EXPECT_EQ(need, 3);
    EXPECT_EQ(cup.get_match_importance(f, 1, &need), 18);
    EXPECT_EQ(need, 255);
    cup.importance = 1;
    EXPECT_EQ(cup.get_match_importance(f, 1, nullptr), 1);
}

// ---- The tree and the draw ----

namespace {
struct TREE_CUP : CUP {
    std::vector<qx3_club> clubs;
    explicit TREE_CUP(const std::vector<int16_t>& ties, uint16_t rules = 0, bool third = false, int entrants_first = -1) {
        clubs.resize(64);
        for (size_t i = 0; i < clubs.size(); ++i) clubs[i].id = static_cast<int32_t>(1000 + i);
        int16_t teams = 0;
        for (size_t k = 0; k < ties.size(); ++k) {
            CUP_ROUND r;
            r.tie_count = ties[k];
            r.team_count = static_cast<int16_t>(2 * ties[k]);
            r.round_code = static_cast<int16_t>(10 * (k + 1));
            r.match_rules = rules;
            round_table.push_back(r);
        }
        if (third) {
            round_table.back().round_code = ROUND_FINAL;
            CUP_ROUND t;
            t.tie_count = 1;
            t.team_count = 2;
            t.round_code = ROUND_THIRD_PLACE;
            round_table.push_back(t);
        }
        // Entrants: every slot of the first round, and one team for each
        // slot of a later round that no winner fills.
        round_table[0].entrant_count = static_cast<int16_t>(2 * ties[0]);
        teams = round_table[0].entrant_count;
        for (size_t k = 1; k < ties.size(); ++k) {
            int incoming = ties[k - 1];
            int extra = 2 * ties[k] - incoming;
            if (entrants_first >= 0 && static_cast<int>(k) == entrants_first) extra = std::max(extra, 0);
            if (extra > 0) {
                round_table[k].first_entrant = teams;
                round_table[k].entrant_count = static_cast<int16_t>(extra);
                teams = static_cast<int16_t>(teams + extra);
            }
        }
        team_count = teams;
        round_count = static_cast<int16_t>(round_table.size());
        for (int16_t i = 0; i < teams; ++i) entries.push_back({&clubs[static_cast<size_t>(i)], 0, 0});
    }
};
}  // namespace

TEST(CupTree, FixedPairingFeedsTiesInOrder) {
    TREE_CUP cup({4, 2, 1}, ROUND_FIXED_PAIRING);
    ASSERT_EQ(cup.map_fixture_tree(), 1);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(cup.tie_table[0][t].next_round, 1);
        EXPECT_EQ(cup.tie_table[0][t].next_tie, t / 2);
    }
    for (int j = 0; j < 2; ++j) {
        const CUP_TIE& n = cup.tie_table[1][j];
        std::set<int16_t> feeders{n.home_feeder, n.away_feeder};
        EXPECT_EQ(feeders, (std::set<int16_t>{static_cast<int16_t>(2 * j), static_cast<int16_t>(2 * j + 1)}));
    }
    // Entrants fill the ties from tie 0 on.
    for (int t = 0; t < 4; ++t) {
        std::set<int16_t> teams{cup.tie_table[0][t].home, cup.tie_table[0][t].away};
        EXPECT_EQ(teams, (std::set<int16_t>{static_cast<int16_t>(2 * t), static_cast<int16_t>(2 * t + 1)}));
    }
    // Best places: the final's teams + 1 for the semi-final losers, then on.
    EXPECT_EQ(cup.round_table[1].best_position, 3);
    EXPECT_EQ(cup.round_table[0].best_position, 5);
    EXPECT_EQ(cup.round_table[2].best_position, 0);
}

TEST(CupTree, RandomTreesLinkEveryTieOnceAndSendByesOn) {
    for (uint32_t seed : {1u, 7u, 99u}) {
        seed_random(seed);
        // Round 1 has room for four of the six winners of round 0: the other
        // two go straight to round 2, beside the two winners of round 1.
        TREE_CUP cup({6, 2, 2, 1});
        for (int k = 1; k < 4; ++k) cup.round_table[static_cast<size_t>(k)].entrant_count = 0;
        cup.entries.resize(12);
        ASSERT_EQ(cup.map_fixture_tree(), 1) << seed;
        std::map<std::pair<int, int>, int> fed;  // (round, tie) -> feeders
        int two_on = 0;
        for (int t = 0; t < 6; ++t) {
            const CUP_TIE& x = cup.tie_table[0][t];
            ASSERT_TRUE(x.next_round == 1 || x.next_round == 2);
            if (x.next_round == 2) ++two_on;
            const CUP_TIE& target = cup.tie_table[x.next_round][x.next_tie];
            EXPECT_EQ(x.next_slot == 1 ? target.home_feeder : target.away_feeder, t);
            EXPECT_EQ(x.next_slot == 1 ? target.home_feeder_round : target.away_feeder_round, 0);
        }
        EXPECT_EQ(two_on, 2) << seed;
        // Every slot of every later round is filled by a feeder or a team.
        for (int k = 1; k < 4; ++k)
            for (const CUP_TIE& x : cup.tie_table[static_cast<size_t>(k)]) {
                EXPECT_TRUE(x.home_feeder != -1 || x.home != -1) << k;
                EXPECT_TRUE(x.away_feeder != -1 || x.away != -1) << k;
            }
    }
}

TEST(CupTree, ThirdPlaceRoundStaysOutsideTheTree) {
    TREE_CUP cup({4, 2, 1}, 0, true);
    ASSERT_EQ(cup.map_fixture_tree(), 1);
    const CUP_TIE& third = cup.tie_table[3][0];
    EXPECT_EQ(third.home_feeder, -1);
    EXPECT_EQ(third.away_feeder, -1);
    EXPECT_EQ(third.home, -1);
    EXPECT_EQ(cup.tie_table[2][0].next_tie, -1);
    // With a third-place round the places start at 5 from the semi-finals down.
    EXPECT_EQ(cup.round_table[1].best_position, 5);
    EXPECT_EQ(cup.round_table[0].best_position, 7);
}

TEST(CupTree, AnInactiveCupKeepsDefinedTies) {
    TREE_CUP cup({2, 1});
    cup.active = 0;
    ASSERT_EQ(cup.map_fixture_tree(), 1);
    uint8_t zero[CUP_TIE_BYTES] = {}, b[CUP_TIE_BYTES];
    for (const auto& ties : cup.tie_table)
        for (const CUP_TIE& t : ties) {
            encode_cup_tie(t, b);
            EXPECT_EQ(0, std::memcmp(b, zero, sizeof b));
        }
    TREE_CUP empty({2, 0});
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty.map_fixture_tree(), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
}

TEST(CupDraw, MethodsKeepEveryTeamAndApplyTheirRules) {
    seed_random(5);
    // The seeded draw spreads the highest seeds one per tie.
    TREE_CUP seeded({4, 2, 1}, ROUND_SEEDED_DRAW);
    for (int i = 0; i < 8; ++i) seeded.entries[static_cast<size_t>(i)].seed = static_cast<int8_t>(i);
    ASSERT_EQ(seeded.map_fixture_tree(), 1);
    seeded.make_round_draw(0);
    std::set<int16_t> all;
    for (const CUP_TIE& t : seeded.tie_table[0]) {
        all.insert(t.home);
        all.insert(t.away);
        EXPECT_EQ(t.state, 1);
        EXPECT_TRUE((t.home >= 4) != (t.away >= 4)) << "one of the four highest seeds in every tie";
    }
    EXPECT_EQ(all.size(), 8u);
    // Nations apart: two nations of four clubs each meet only across.
    qx3_nation a, b;
    TREE_CUP nations({4, 2, 1});
    for (int i = 0; i < 8; ++i) nations.clubs[static_cast<size_t>(i)].nation = i < 4 ? &a : &b;
    for (CUP_ROUND& r : nations.round_table) r.draw_rules = DRAW_NATIONS_APART;
    ASSERT_EQ(nations.map_fixture_tree(), 1);
    nations.make_round_draw(0);
    for (const CUP_TIE& t : nations.tie_table[0])
        EXPECT_NE(nations.club_of(t.home)->nation, nations.club_of(t.away)->nation);
    // The higher seed at home.
    TREE_CUP home({2, 1}, ROUND_FIXED_PAIRING);
    for (CUP_ROUND& r : home.round_table) r.draw_rules = DRAW_HIGHER_SEED_AT_HOME;
    for (int i = 0; i < 4; ++i) home.entries[static_cast<size_t>(i)].seed = static_cast<int8_t>(i);
    ASSERT_EQ(home.map_fixture_tree(), 1);
    home.make_round_draw(0);
    for (const CUP_TIE& t : home.tie_table[0])
        EXPECT_GT(home.entries[static_cast<size_t>(t.home)].seed, home.entries[static_cast<size_t>(t.away)].seed);
}

TEST(CupDraw, ADrawWaitsForAQualifierAndPushesLaterDraws) {
    TREE_CUP cup({2, 1});
    ASSERT_EQ(cup.map_fixture_tree(), 1);
    cup.season_year = 2000;
    cup.set_draw_date(0, day(1, 7));
    cup.set_draw_date(1, day(1, 7));
    cup.entries[2].club = nullptr;  // a qualifier still to be decided
    cup.make_round_draw(0);
    EXPECT_EQ(cup.tie_table[0][0].state, 0);
    EXPECT_TRUE(cup.draw_date(0) == day(2, 7));
    EXPECT_TRUE(cup.draw_date(1) == day(2, 7));
    cup.entries[2].club = &cup.clubs[2];
    cup.make_round_draw(0);
    EXPECT_EQ(cup.tie_table[0][0].state, 1);
}

TEST(CupDraw, SharedGroundsAreKeptApartInTwoLeggedRounds) {
    qx3_stadium ground;
    TREE_CUP cup({2, 1}, ROUND_FIXED_PAIRING);
    cup.round_table[0].legs = 2;
    cup.clubs[0].stadium = &ground;
    cup.clubs[2].stadium = &ground;
    ASSERT_EQ(cup.map_fixture_tree(), 1);
    // Both clubs of the ground at home.
    cup.tie_table[0][0].home = 0;
    cup.tie_table[0][0].away = 1;
    cup.tie_table[0][1].home = 2;
    cup.tie_table[0][1].away = 3;
    cup.keep_shared_grounds_apart(0);
    EXPECT_EQ(cup.tie_table[0][1].home, 3);
    EXPECT_EQ(cup.tie_table[0][1].away, 2);
    EXPECT_EQ(cup.tie_table[0][0].home, 0);
}
