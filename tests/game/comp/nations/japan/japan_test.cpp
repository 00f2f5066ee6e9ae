// The Japanese competitions: the leagues' calendars and the final's round,
// the cups' rounds, the points of a result, the table zones, a whole J1 and
// J2 season on a scripted match day with its two stage tables, the final or
// the double stage winner, the fates and texts, the change-over, and the
// cups' entries.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "jap_emp_cup.h"
#include "jap_j1.h"
#include "jap_j2.h"
#include "jap_j_cup.h"
#include "jap_super.h"
#include "league_stage.h"
#include "nation_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

// Leagues without clubs: enough to ask for their tables.
class J1_CALENDAR : public JAP_J1 {
public:
    explicit J1_CALENDAR(int16_t year) : JAP_J1(year, nullptr) {}
};
class J2_CALENDAR : public JAP_J2 {
public:
    explicit J2_CALENDAR(int16_t year) : JAP_J2(year, nullptr) {}
};

template <class T> std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t year) {
    testing::internal::CaptureStderr();
    T l(year);
    testing::internal::GetCapturedStderr();
    COMP_SCHEDULE table;
    EXPECT_TRUE(l.get_schedule(-1, table));
    EXPECT_EQ(table.code, 0);
    EXPECT_TRUE(table.is_league);
    return nation_frame::schedule_from_table(table);
}

// A calendar-year season: the count, dates within the year (and in order when asked), no
// two on one date, the slots by weekday (the afternoon at the weekend, the
// evening during the week), no televised matches.
void check_dates(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t count, int16_t year, const char* what,
                 bool in_order) {
    ASSERT_EQ(s.size(), count) << what;
    std::set<int32_t> days;
    for (size_t i = 0; i < s.size(); ++i) {
        const DATE d = day_of(s[i], year);
        EXPECT_EQ(d.year, year) << what << " " << i;
        EXPECT_TRUE(days.insert(d.day).second) << what << " " << year << " two rounds on one date, round " << i;
        // A round that lands on another's date is carried on by weeks, past
        // later rounds when it must (the second division's crowded spring).
        if (i > 0 && in_order) {
            EXPECT_TRUE(d > day_of(s[i - 1], year)) << what << " " << year << " round " << i;
        }
        EXPECT_EQ(s[i].moved_matches[0].notice, -1) << "no televised matches";
        EXPECT_EQ(s[i].venue_flags, 0);
    }
}

DATE draw_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.draw_day, static_cast<uint16_t>(year + r.draw_year_offset));
}
DATE match_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(year + r.match_year_offset));
}

// A cup's rounds: draws and matches in order, each draw before its round's
// matches, the winners and entrants filling each round, all entries in.
void check_cup_rounds(const std::vector<CUP_ROUND>& r, size_t count, int32_t teams, int16_t year,
                      const std::string& what) {
    SCOPED_TRACE(what + " " + std::to_string(year));
    ASSERT_EQ(r.size(), count);
    int32_t entered = 0;
    for (size_t k = 0; k < r.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "round " << k);
        EXPECT_TRUE(match_of(r[k], year) > draw_of(r[k], year));
        if (k > 0) {
            EXPECT_TRUE(draw_of(r[k], year) > match_of(r[k - 1], year));
            EXPECT_TRUE(match_of(r[k], year) > match_of(r[k - 1], year));
        }
        EXPECT_EQ(r[k].fixture_round, static_cast<int16_t>(k));
        EXPECT_EQ(r[k].team_count, 2 * r[k].tie_count);
        EXPECT_EQ(r[k].team_count, (k == 0 ? 0 : r[k - 1].tie_count) + r[k].entrant_count);
        if (r[k].entrant_count > 0) {
            EXPECT_EQ(r[k].first_entrant, entered);
        }
        entered += r[k].entrant_count;
        EXPECT_EQ(r[k].moved_matches[0].notice, -1);
    }
    EXPECT_EQ(entered, teams);
    EXPECT_EQ(r.back().tie_count, 1);
}

// A round as the tables give it.
struct ROUND {
    int16_t code;
    DATE draw, match;
    uint8_t slot;
    int32_t venue;
    uint16_t first, second;
    uint8_t type;
    int16_t teams, ties, entrants, first_entrant;
    int8_t legs;
    uint8_t days;
    int32_t winner;
};
void expect_round(const CUP_ROUND& x, const ROUND& c, int year) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(x.round_code, c.code);
    EXPECT_EQ(draw_of(x, year), c.draw);
    EXPECT_EQ(match_of(x, year), c.match);
    EXPECT_EQ(x.time_slot, c.slot);
    EXPECT_EQ(x.venue_flags, c.venue);
    EXPECT_EQ(x.draw_rules, 0);
    EXPECT_EQ(x.match_rules, c.first);
    EXPECT_EQ(x.replay_rules, c.second);
    EXPECT_EQ(x.fixture_type, c.type);
    EXPECT_EQ(x.team_count, c.teams);
    EXPECT_EQ(x.tie_count, c.ties);
    EXPECT_EQ(x.entrant_count, c.entrants);
    EXPECT_EQ(x.first_entrant, c.first_entrant);
    EXPECT_EQ(x.max_replays, 0);
    EXPECT_EQ(x.legs, c.legs);
    EXPECT_EQ(x.replay_days, c.days);
    EXPECT_EQ(x.winner_money, c.winner);
    EXPECT_EQ(x.loser_money, 0);
}

}  // namespace

TEST(JapanCalendars, BothLeaguesKeepTheirRoundsApartAndInOrderOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        const auto j1 = calendar<J1_CALENDAR>(year);
        const auto j2 = calendar<J2_CALENDAR>(year);
        check_dates(j1, 30, year, "j1", true);
        check_dates(j2, 44, year, "j2", false);
        // The summer break between the stages, and the November end.
        EXPECT_TRUE(day_of(j1[15], year) > on(15, 5, year)) << year;
        EXPECT_TRUE(day_of(j1[29], year) > on(20, 10, year)) << year;
        EXPECT_TRUE(on(1, 11, year) > day_of(j2[43], year)) << year;
    }
    const auto j1 = calendar<J1_CALENDAR>(2000);
    EXPECT_EQ(day_of(j1[0], 2000), on(11, 2, 2000));
    EXPECT_EQ(day_of(j1[4], 2000), on(5, 3, 2000));
    EXPECT_EQ(j1[4].time_slot, 2) << "a Wednesday evening";
    EXPECT_EQ(day_of(j1[14], 2000), on(27, 4, 2000)) << "the first stage ends in May";
    EXPECT_EQ(day_of(j1[15], 2000), on(24, 5, 2000));
    EXPECT_EQ(day_of(j1[28], 2000), on(23, 10, 2000));
    EXPECT_EQ(j1[28].time_slot, 2) << "a Thursday evening";
    EXPECT_EQ(day_of(j1[29], 2000), on(26, 10, 2000));
    EXPECT_EQ(j1[29].time_slot, 1);
    const auto j2 = calendar<J2_CALENDAR>(2000);
    EXPECT_EQ(day_of(j2[0], 2000), on(12, 2, 2000));
    EXPECT_EQ(day_of(j2[8], 2000), on(30, 3, 2000)) << "day 31 of April is 1 May, the nearest Sunday 30 April";
    EXPECT_EQ(day_of(j2[43], 2000), on(26, 10, 2000));
}

TEST(JapanCalendars, TheFinalIsOneRoundOfTwoLegsAndOtherStagesHaveNoTable) {
    testing::internal::CaptureStderr();
    J1_CALENDAR l(2000);
    J2_CALENDAR l2(2000);
    testing::internal::GetCapturedStderr();
    COMP_SCHEDULE table;
    ASSERT_TRUE(l.get_schedule(2, table));
    EXPECT_FALSE(table.is_league);
    const std::vector<CUP_ROUND> r = cup_rounds_from_schedule(table);
    ASSERT_EQ(r.size(), 1u);
    expect_round(r[0], {150, on(27, 10, 2000), on(2, 11, 2000), 1, 0, 0, 0x83, 5, 2, 1, 2, 0, 2, 7, 0}, 2000);
    for (int32_t stage : {-2, 0, 1, 3}) {
        COMP_SCHEDULE none;
        none.count = 77;
        EXPECT_FALSE(l.get_schedule(stage, none)) << stage;
        EXPECT_EQ(none.count, 77) << "left untouched";
    }
    for (int32_t stage : {0, 2})
        EXPECT_FALSE(l2.get_schedule(stage, table)) << stage;
}

TEST(JapanCalendars, TheCupsRoundsOf2000AndOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        check_cup_rounds(JAP_EMP_CUP::rounds(year), 7, 80, year, "emperor's cup");
        check_cup_rounds(JAP_J_CUP::rounds(year), 5, 27, year, "league cup");
    }
    // The Emperor's Cup: single matches with golden-goal extra time and a
    // shoot-out; in 2000 the final on the Saturday nearest 2 January 2001.
    const std::vector<CUP_ROUND> e = JAP_EMP_CUP::rounds(2000);
    const ROUND emperor[7] = {
        {10, on(29, 9, 2000), on(26, 10, 2000), 1, 0, 0x83, 0, 4, 64, 32, 64, 0, 1, 0, -1},
        {20, on(27, 10, 2000), on(3, 11, 2000), 1, 0, 0x83, 0, 4, 32, 16, 0, 0, 1, 0, -1},
        {30, on(4, 11, 2000), on(10, 11, 2000), 1, 0, 0x83, 0, 4, 32, 16, 16, 64, 1, 0, -1},
        {40, on(11, 11, 2000), on(17, 11, 2000), 1, 0, 0x83, 0, 4, 16, 8, 0, 0, 1, 0, -1},
        {120, on(18, 11, 2000), on(20, 11, 2000), 2, 0, 0x83, 0, 6, 8, 4, 0, 0, 1, 0, -1},
        {130, on(21, 11, 2000), on(24, 11, 2000), 1, 0, 0x83, 0, 6, 4, 2, 0, 0, 1, 0, -1},
        {150, on(25, 11, 2000), on(30, 11, 2000), 1, 4, 0x83, 0, 6, 2, 1, 0, 0, 1, 0, -1},
    };
    ASSERT_EQ(e.size(), 7u);
    for (size_t k = 0; k < 7; ++k) expect_round(e[k], emperor[k], 2000);
    const std::vector<CUP_ROUND> e99 = JAP_EMP_CUP::rounds(1999);
    EXPECT_EQ(match_of(e99[6], 1999), on(1, 0, 2000)) << "the Saturday 1 January, in the next year";
    // The league cup: two legs a week apart; the final one match with
    // ordinary extra time and a shoot-out; the first draw not moved.
    const std::vector<CUP_ROUND> j = JAP_J_CUP::rounds(2000);
    const ROUND league_cup[5] = {
        {10, on(10, 1, 2000), on(12, 3, 2000), 2, 0, 0, 0x83, 4, 22, 11, 22, 0, 2, 7, -1},
        {20, on(20, 3, 2000), on(5, 6, 2000), 2, 0, 0, 0x83, 4, 16, 8, 5, 22, 2, 7, -1},
        {120, on(13, 6, 2000), on(30, 7, 2000), 2, 0, 0, 0x83, 4, 8, 4, 0, 0, 2, 7, -1},
        {130, on(7, 8, 2000), on(11, 9, 2000), 2, 0, 0, 0x83, 6, 4, 2, 0, 0, 2, 7, -1},
        {150, on(19, 9, 2000), on(4, 10, 2000), 1, 4, 0x3, 0, 6, 2, 1, 0, 0, 1, 0, -1},
    };
    ASSERT_EQ(j.size(), 5u);
    for (size_t k = 0; k < 5; ++k) expect_round(j[k], league_cup[k], 2000);
    EXPECT_EQ(draw_of(JAP_J_CUP::rounds(2001)[0], 2001), on(10, 1, 2001)) << "a Saturday in 2001, not moved";
}

TEST(JapanPoints, GoldenGoalWinsGiveTwoPointsAndDrawsAfterExtraTimeOne) {
    testing::internal::CaptureStderr();
    J2_CALENDAR l(2000);
    testing::internal::GetCapturedStderr();
    qx3_club a, b;
    struct CASE {
        uint16_t rules;
        uint8_t hg, ag, hx, ax, hs, as;
        int16_t home, away;
    } cases[] = {
        {0x82, 2, 1, 255, 255, 255, 255, 3, 0},  // a win in ninety minutes
        {0x82, 0, 3, 255, 255, 255, 255, 0, 3},
        {0x82, 1, 1, 2, 1, 255, 255, 2, 0},      // a golden goal
        {0x82, 2, 2, 2, 3, 255, 255, 0, 2},
        {0x82, 1, 1, 1, 1, 255, 255, 1, 1},      // level after extra time
        {0x82, 0, 0, 0, 0, 4, 5, 1, 1},          // no shoot-out in the rules
        {0x83, 0, 0, 0, 0, 4, 5, 0, 1},          // a shoot-out: its loser nothing
        {0x83, 0, 0, 0, 0, 5, 5, 1, 1},
        {0x80, 1, 1, 2, 1, 255, 255, 1, 1},      // extra time not in the rules
    };
    for (const CASE& c : cases) {
        l.result_rules = c.rules;
        FIXTURE f;
        f.home = &a;
        f.away = &b;
        f.home_goals = c.hg;
        f.away_goals = c.ag;
        f.home_goals_aet = c.hx;
        f.away_goals_aet = c.ax;
        f.home_shootout = c.hs;
        f.away_shootout = c.as;
        EXPECT_EQ(l.get_result_points(&a, f), c.home) << int(c.hg) << "-" << int(c.ag) << " rules " << c.rules;
        EXPECT_EQ(l.get_result_points(&b, f), c.away) << int(c.hg) << "-" << int(c.ag) << " rules " << c.rules;
    }
}

TEST(JapanZones, TheOverallTableShowsTheSecondToFifthPlacesAsOneBand) {
    struct CASE {
        int32_t stage;
        int8_t fate;
        uint8_t in[3], out[3];
        bool stored;
    } cases[] = {
        {-1, FATE_NONE, {3, 2, 5}, {3, 2, 5}, true},  {-1, FATE_NONE, {4, 4, 4}, {4, 2, 5}, true},
        {-1, FATE_NONE, {1, 1, 3}, {1, 1, 5}, true},  {-1, FATE_NONE, {9, 6, 12}, {9, 6, 12}, true},
        {-1, FATE_NONE, {5, 5, 16}, {5, 2, 16}, true}, {-1, FATE_PROMOTION_PLAY_OFF, {3, 2, 5}, {3, 2, 5}, false},
        {0, FATE_NONE, {4, 3, 5}, {4, 3, 5}, true},   {1, FATE_NONE, {2, 2, 4}, {2, 2, 4}, true},
        {2, FATE_NONE, {1, 1, 2}, {1, 1, 2}, true},
    };
    for (const CASE& c : cases) {
        uint8_t p = c.in[0], b = c.in[1], w = c.in[2];
        EXPECT_EQ(JAP_J1::map_zones(c.stage, c.fate, p, b, w), c.stored) << c.stage;
        if (!c.stored) continue;
        EXPECT_EQ(p, c.out[0]) << c.stage;
        EXPECT_EQ(b, c.out[1]) << c.stage;
        EXPECT_EQ(w, c.out[2]) << c.stage;
    }
}

namespace {

// The staff-record calls with the knock-outs and their weights.
struct JAPAN_RECORDS : nation_world::RECORDS {
    std::vector<std::vector<int32_t>> detail;
    void add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t w) override {
        RECORDS::add_qualified_for_round(c, d, stage, round, w);
        detail.push_back({stage, round, w});
    }
    void add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t w) override {
        calls.push_back({"knocked out", c, d, stage});
        detail.push_back({stage, round, w});
    }
};

class JapanLeagues : public nation_world::NationLeagues {
protected:
    JAPAN_RECORDS japan_records;
    qx3_club_comp* j1() { return comp_world::comp(well_known::JAPANESE_J_LEAGUE_1); }
    qx3_club_comp* j2() { return comp_world::comp(well_known::JAPANESE_J_LEAGUE_2); }
    std::vector<qx3_club*> first, second;
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        set_club_record_services(&japan_records);
        first = lent.lend(16, j1(), well_known::JAPAN);
        second = lent.lend(11, j2(), well_known::JAPAN);
        finance_manager = &money;
    }
    std::vector<FIXTURE> play(const std::vector<COMP*>& comps, const DATE& from, const DATE& to, uint32_t seed) {
        return cup_play::play_days(comps, from, to, [seed](FIXTURE& f) { cup_play::script_result(f, seed); });
    }
    // The points of a result as the Japanese rule gives them.
    static int16_t points(const qx3_club* c, const FIXTURE& f) {
        const bool home = c == f.home;
        const int m = home ? f.home_goals : f.away_goals, o = home ? f.away_goals : f.home_goals;
        if (m != o) return m > o ? 3 : 0;
        if (f.home_goals_aet != 255 && f.home_goals_aet != f.away_goals_aet) {
            const int mx = home ? f.home_goals_aet : f.away_goals_aet, ox = home ? f.away_goals_aet : f.home_goals_aet;
            return mx > ox ? 2 : 0;
        }
        return 1;
    }
};

}  // namespace

TEST_F(JapanLeagues, ANewGameSetsBothDivisionsUp) {
    testing::internal::CaptureStderr();
    JAP_J1* l1 = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    JAP_J2* l2 = make<JAP_J2>(well_known::JAPANESE_J_LEAGUE_2, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(l1->rows.size(), 16u);
    ASSERT_EQ(l2->rows.size(), 11u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(l1->rows[i].club, first[i]) << "club-table order";
    EXPECT_EQ(l1->round_count, 2);
    EXPECT_EQ(l2->round_count, 4);
    EXPECT_EQ(l1->matches_per_club, 30);
    EXPECT_EQ(l2->matches_per_club, 40);
    for (LEAGUE* l : {static_cast<LEAGUE*>(l1), static_cast<LEAGUE*>(l2)}) {
        EXPECT_EQ(l->result_rules, 0x82);
        EXPECT_EQ(l->win_points, 3);
        EXPECT_EQ(l->draw_points, 1);
        EXPECT_EQ(l->tie_break_rules[0], 1);
        EXPECT_EQ(l->tie_break_rules[1], 2);
        EXPECT_EQ(l->tie_break_rules[2], 4);
        EXPECT_EQ(l->tie_break_rules[3], 0);
        EXPECT_EQ(l->marker, 19);
        EXPECT_EQ(l->substitutes_named, 5);
        EXPECT_EQ(l->substitutes_used, 3);
        ASSERT_TRUE(l->stats);
    }
    EXPECT_EQ(l1->zone_counts[3], 2);
    EXPECT_EQ(l2->zone_counts[0], 2);
    EXPECT_EQ(l1->league_flags, 8);
    EXPECT_EQ(l2->league_flags, 3);
    EXPECT_EQ(l1->importance, 15);
    EXPECT_EQ(l2->importance, 20);
    EXPECT_EQ(l1->flags, 2);
    EXPECT_EQ(l2->flags, 0);
    EXPECT_EQ(l1->prize_mode, 1);
    EXPECT_EQ(l1->prize_base, 13600000);
    EXPECT_EQ(l2->prize_mode, 2);
    EXPECT_EQ(l1->planned_stage_count, 3);
    EXPECT_EQ(l2->planned_stage_count, 0);
    EXPECT_EQ(l1->next_linked_index, j2()->id);
    EXPECT_EQ(l2->parent_index, j1()->id);
    for (qx3_club* c : first) EXPECT_EQ(money.tv[c], 3000000) << "television money at the set-up";
    for (qx3_club* c : second) EXPECT_EQ(money.tv.count(c), 0u);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(j1(), -2, 2000), 240u);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(j2(), -2, 2000), 220u);
}

TEST_F(JapanLeagues, ASeventeenthClubLosesItsDivisionAndFifteenAreReported) {
    qx3_club* extra = lent.lend(1, j1(), well_known::JAPAN)[0];
    JAP_J1* l = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    EXPECT_EQ(l->rows.size(), 16u);
    EXPECT_EQ(extra->division, nullptr) << "no division any more";
    lent.put_back();
    first = lent.lend(15, j1(), well_known::JAPAN);
    testing::internal::CaptureStderr();
    JAP_J1* short_one = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the error box";
    EXPECT_TRUE(short_one->rows.empty());
}

// The whole season on the scripted match day: every match counts once in
// the overall table and once in one stage table, each stage a single round
// robin of the sixteen clubs; the golden goal's points hold in both; then
// the final of the two stage winners, or a double winner without one; the
// change-over moves two each way.
TEST_F(JapanLeagues, TheStagesAreSingleRoundRobinsAndTheirWinnersDecideTheTitle) {
    JAP_J1* l1 = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    JAP_J2* l2 = make<JAP_J2>(well_known::JAPANESE_J_LEAGUE_2, 2000);
    ASSERT_EQ(l1->rows.size(), 16u);
    testing::internal::CaptureStderr();
    const std::vector<FIXTURE> played = play({l1, l2}, on(1, 2, 2000), on(26, 10, 2000), 11);
    ASSERT_GE(l1->last_stage_index, 1);
    LEAGUE_STAGE* s0 = l1->league_stage(0);
    LEAGUE_STAGE* s1 = l1->league_stage(1);
    ASSERT_TRUE(s0 && s1);
    EXPECT_EQ(s0->stage_code, 1081);
    EXPECT_EQ(s1->stage_code, 1082);
    std::map<const qx3_club*, int32_t> expected_points;
    size_t golden_goals = 0;
    for (const FIXTURE& f : played) {
        if (f.comp != j1()) continue;
        EXPECT_EQ(f.stage_index, -1);
        expected_points[f.home] += points(f.home, f);
        expected_points[f.away] += points(f.away, f);
        golden_goals += f.home_goals == f.away_goals && f.home_goals_aet != f.away_goals_aet;
    }
    EXPECT_GT(golden_goals, 0u) << "the script decides some matches in extra time";
    for (const LEAGUE_ROW& r : l1->rows) {
        SCOPED_TRACE(r.club->name);
        EXPECT_EQ(r.overall.played, 30);
        EXPECT_EQ(r.overall.points, expected_points[r.club]);
        const LEAGUE_ROW* a = s0->find_club_row(r.club);
        const LEAGUE_ROW* b = s1->find_club_row(r.club);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->overall.played, 15);
        EXPECT_EQ(b->overall.played, 15);
        EXPECT_EQ(a->overall.points + b->overall.points, r.overall.points);
        EXPECT_EQ(a->overall.goals_for + b->overall.goals_for, r.overall.goals_for);
        // Each opponent once in each stage.
        for (const LEAGUE_ROW* stage_row : {a, b})
            for (const HEAD_TO_HEAD& h : stage_row->head_to_head) EXPECT_EQ(h.block.played, 1) << h.club->name;
    }
    EXPECT_TRUE(s0->rows[0].fate == FATE_QUALIFIED_B || s0->rows[0].fate == FATE_CHAMPIONS)
        << "the first stage's winner";
    // Both stages over: the final, or the double winner champion.
    play({l1, l2}, on(27, 10, 2000), on(31, 11, 2000), 11);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    qx3_club* first_winner = s0->rows[0].club;
    qx3_club* second_winner = s1->rows[0].club;
    const qx3_club_comp_history* h = nullptr;
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition == j1()) h = &database.comp_histories[i];
    ASSERT_TRUE(h);
    if (first_winner != second_winner) {
        ASSERT_EQ(l1->last_stage_index, 2);
        CUP_STAGE* final_tie = l1->final_stage();
        ASSERT_TRUE(final_tie);
        ASSERT_EQ(final_tie->entries.size(), 2u);
        EXPECT_EQ(final_tie->entries[0].club, first_winner);
        EXPECT_EQ(final_tie->entries[1].club, second_winner);
        EXPECT_TRUE(final_tie->finished);
        qx3_club* champion = final_tie->entries[0].fate == CUP_FATE_WINNER ? first_winner : second_winner;
        EXPECT_EQ(h->winners, champion);
        EXPECT_EQ(l1->find_club_row(champion)->fate, FATE_CHAMPIONS);
        EXPECT_EQ(s0->find_club_row(champion)->fate, FATE_CHAMPIONS);
        EXPECT_EQ(s1->find_club_row(champion)->fate, FATE_CHAMPIONS);
    } else {
        EXPECT_EQ(l1->planned_stage_count, 2);
        EXPECT_EQ(l1->last_stage_index, 1);
        EXPECT_EQ(h->winners, first_winner);
        EXPECT_EQ(l1->find_club_row(first_winner)->fate, FATE_CHAMPIONS);
    }
    EXPECT_EQ(l1->season_end_done, 1);
    // The change-over: J1's last two down, J2's top two up.
    std::set<qx3_club*> down{l1->rows[14].club, l1->rows[15].club};
    std::set<qx3_club*> up{l2->rows[0].club, l2->rows[1].club};
    EXPECT_EQ(l1->rows[14].fate, FATE_RELEGATED);
    EXPECT_EQ(l2->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(l2->rows[1].fate, FATE_PROMOTED);
    l1->start_new_season();
    EXPECT_EQ(l1->season_year, 2001);
    EXPECT_EQ(l2->season_year, 2001);
    EXPECT_EQ(l1->planned_stage_count, 3);
    EXPECT_EQ(l1->last_stage_index, -1);
    ASSERT_EQ(l1->rows.size(), 16u);
    ASSERT_EQ(l2->rows.size(), 11u);
    for (qx3_club* c : down) EXPECT_EQ(c->division, j2()) << c->name;
    for (qx3_club* c : up) EXPECT_EQ(c->division, j1()) << c->name;
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(j1(), -2, 2001), 240u);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(j2(), -2, 2001), 220u);
}

// A match whose clubs met already in the first stage counts for the second
// one, whatever its round; a first meeting counts for the first stage.
TEST_F(JapanLeagues, TheSecondMeetingOfTwoClubsCountsForTheSecondStage) {
    JAP_J1* l = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    ASSERT_EQ(l->rows.size(), 16u);
    FIXTURE f;
    f.comp = j1();
    f.comp_id = j1()->id;
    f.home = first[0];
    f.away = first[1];
    f.home_id = first[0]->id;
    f.away_id = first[1]->id;
    f.round_index = 20;
    f.stage_index = -1;
    f.comp_value_2 = 0x82;
    f.home_goals = 1;
    f.away_goals = 1;
    f.home_goals_aet = 2;
    f.away_goals_aet = 1;
    EXPECT_EQ(l->stage_of_match(f), 0);
    EXPECT_EQ(l->process_fixture(f, cup_play::detail()), 1);
    EXPECT_EQ(f.stage_index, -1) << "set back after the stage took it";
    EXPECT_EQ(l->last_stage_index, 0) << "round 20, but the two clubs' first meeting";
    EXPECT_EQ(l->league_stage(0)->find_club_row(first[0])->overall.points, 2) << "the golden goal";
    EXPECT_EQ(l->league_stage(0)->find_club_row(first[1])->overall.points, 0);
    std::swap(f.home, f.away);
    std::swap(f.home_id, f.away_id);
    f.round_index = 3;
    EXPECT_EQ(l->stage_of_match(f), 1);
    l->process_fixture(f, cup_play::detail());
    EXPECT_EQ(l->last_stage_index, 1);
    EXPECT_EQ(l->league_stage(1)->find_club_row(first[1])->overall.points, 2);
    EXPECT_EQ(l->find_club_row(first[0])->overall.points, 2);
    EXPECT_EQ(l->find_club_row(first[1])->overall.points, 2);
    EXPECT_EQ(l->find_club_row(first[0])->overall.played, 2);
}

TEST_F(JapanLeagues, EachFateRecordsWhatItsStageGives) {
    JAP_J1* l = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    ASSERT_EQ(l->rows.size(), 16u);
    // The two stage tables, as the matches make them.
    ASSERT_TRUE(l->create_league_stage(0));
    ASSERT_TRUE(l->create_league_stage(1));
    qx3_club* top = l->league_stage(0)->rows[0].club;
    qx3_club* other = l->league_stage(0)->rows[3].club;
    uint8_t delivery = 255;
    japan_records.calls.clear();
    japan_records.detail.clear();
    EXPECT_EQ(l->record_club_fate(other, FATE_QUALIFIED_B, 0, &delivery, nullptr, 0), 0);
    EXPECT_EQ(delivery, 1) << "news to every manager of the division";
    EXPECT_EQ(l->find_club_row(other)->fate, FATE_QUALIFIED_B);
    EXPECT_EQ(japan_records.detail, (std::vector<std::vector<int32_t>>{{0, 150, 40}}));
    delivery = 255;
    EXPECT_EQ(l->record_club_fate(other, FATE_NONE, 0, &delivery, nullptr, 0), 0);
    EXPECT_EQ(delivery, 255);
    // The second stage: another club qualifies (2), the first stage's
    // winner is champion without a final (1).
    EXPECT_EQ(l->record_club_fate(other, FATE_QUALIFIED_B, 1, &delivery, nullptr, 0), 2);
    EXPECT_EQ(l->planned_stage_count, 3);
    japan_records.calls.clear();
    EXPECT_EQ(l->record_club_fate(top, FATE_QUALIFIED_B, 1, &delivery, nullptr, 0), 1);
    EXPECT_EQ(l->planned_stage_count, 2);
    EXPECT_EQ(l->find_club_row(top)->fate, FATE_CHAMPIONS);
    EXPECT_EQ(l->league_stage(0)->find_club_row(top)->fate, FATE_CHAMPIONS);
    EXPECT_EQ(l->league_stage(1)->find_club_row(top)->fate, FATE_CHAMPIONS);
    EXPECT_EQ(japan_records.calls, (std::vector<nation_world::RECORDS::CALL>{{"champions", top, j1(), 0}}));
    // The final and the overall table.
    FIXTURE f;
    f.stage_index = 2;
    japan_records.calls.clear();
    japan_records.detail.clear();
    EXPECT_EQ(l->record_club_fate(other, CUP_FATE_RUNNER_UP, 2, &delivery, &f, 0), 0);
    EXPECT_EQ(japan_records.detail, (std::vector<std::vector<int32_t>>{{0, 150, 80}}));
    japan_records.calls.clear();
    EXPECT_EQ(l->record_club_fate(other, CUP_FATE_WINNER, 2, &delivery, &f, 0), 0);
    EXPECT_EQ(japan_records.calls, (std::vector<nation_world::RECORDS::CALL>{{"champions", other, j1(), 0}}));
    japan_records.calls.clear();
    EXPECT_EQ(l->record_club_fate(other, FATE_RELEGATED, -1, &delivery, nullptr, 0), 0);
    EXPECT_TRUE(japan_records.calls.empty()) << "relegation is not entered in the staff records";
}

TEST_F(JapanLeagues, TheFateTextsOfTheStagesAndTheFinal) {
    JAP_J1* l = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    qx3_club* c = first[0];
    const std::string name = c->short_name;
    const std::string comp = j1()->short_name;
    struct CASE {
        int32_t stage, value, full;
        std::string text;
        std::vector<int32_t> links;
    } cases[] = {
        {0, 0, 0, name + " win first stage", {LINK_CLUB}},
        {0, 0, 1, name + " have won the first stage of the " + comp + ".", {LINK_CLUB, LINK_COMPETITION}},
        {1, 1, 0, name + " win " + comp, {LINK_CLUB, LINK_COMPETITION}},
        {1, 1, 1, name + " have won the " + comp + " by finishing top of both stages.", {LINK_CLUB, LINK_COMPETITION}},
        {1, 2, 0, name + " win second stage", {LINK_CLUB}},
        {1, 2, 1,
         name + " have qualified for the final of the " + comp + " having won the second stage of the competition.",
         {LINK_CLUB, LINK_COMPETITION}},
    };
    for (const CASE& k : cases) {
        COMP_TEXT t;
        l->build_fate_text(c->id, FATE_QUALIFIED_B, nullptr, k.value, k.stage, k.full, &t);
        EXPECT_EQ(nation_world::text_of(t), k.text);
        EXPECT_EQ(nation_world::link_kinds(t), k.links) << k.text;
    }
    FIXTURE f;
    f.comp = j1();
    f.stage_index = 2;
    COMP_TEXT won, lost, none;
    l->build_fate_text(c->id, CUP_FATE_WINNER, &f, 0, 0, 0, &won);
    EXPECT_EQ(nation_world::text_of(won), name + " win " + comp);
    l->build_fate_text(c->id, CUP_FATE_RUNNER_UP, &f, 0, 0, 0, &lost);
    EXPECT_EQ(nation_world::text_of(lost), name + " lose " + comp + " final");
    l->build_fate_text(c->id, FATE_CHAMPIONS, nullptr, 0, 0, 0, &none);
    EXPECT_EQ(nation_world::text_of(none), "") << "no other text of a stage";
}

TEST_F(JapanLeagues, TheLeagueCupSeedsTheJ1ClubsAndTheSuperCupTakesTheHolders) {
    testing::internal::CaptureStderr();
    JAP_J_CUP* cup = make<JAP_J_CUP>(well_known::JAPANESE_YAMAZAKI_NABISCO_CUP, 2000);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(cup->entries.size(), 27u);
    for (size_t k = 0; k < 11; ++k) {
        EXPECT_EQ(cup->entries[k].club, second[k]);
        EXPECT_EQ(cup->entries[k].seed, 0);
    }
    std::set<qx3_club*> j1_clubs(first.begin(), first.end());
    for (size_t k = 11; k < 27; ++k) {
        EXPECT_TRUE(j1_clubs.count(cup->entries[k].club)) << k;
        EXPECT_GE(cup->entries[k].seed, 0);
        EXPECT_LT(cup->entries[k].seed, 20);
        if (k > 11) {
            EXPECT_GE(cup->entries[k - 1].seed, cup->entries[k].seed) << "highest seed first";
            if (cup->entries[k - 1].seed == cup->entries[k].seed) {
                EXPECT_LE(cup->entries[k - 1].club->reputation, cup->entries[k].club->reputation);
            }
        }
    }
    EXPECT_EQ(cup->prize_base, 2000000);
    EXPECT_EQ(cup->marker, 20);
    // The super cup: without holders it is not played; with the double
    // winner the Emperor's Cup runner-up plays.
    JAP_J1* league = make<JAP_J1>(well_known::JAPANESE_J_LEAGUE_1, 2000);
    testing::internal::CaptureStderr();
    JAP_SUPER* super = make<JAP_SUPER>(well_known::JAPANESE_XEROX_SUPER_CUP, 2000);
    const bool had_holders = find_comp_history_team(j1(), 0) && find_comp_history_team(
        comp_world::comp(well_known::JAPANESE_EMPEROR_S_CUP), 0);
    testing::internal::GetCapturedStderr();
    if (!had_holders) {
        EXPECT_TRUE(super->entries.empty()) << "no empty entry";
        EXPECT_TRUE(super->is_season_over()) << "dormant: the next change-over starts it again";
    }
    testing::internal::CaptureStderr();
    JAP_EMP_CUP* emperor = make<JAP_EMP_CUP>(well_known::JAPANESE_EMPEROR_S_CUP, 2000);
    testing::internal::GetCapturedStderr();
    // The seasons added are the newest of both histories, whatever the
    // world already holds.
    auto newest = [](const qx3_club_comp* comp) {
        const std::vector<const qx3_club_comp_history*> seen = comp_history_entries(comp);
        return static_cast<int16_t>(seen.empty() ? 2000 : seen.front()->year + 1);
    };
    const int16_t league_year = newest(league->record), cup_year = newest(emperor->record);
    qx3_club_comp_history* won = add_comp_history_entry(league, first[0], first[1], nullptr, nullptr);
    ASSERT_NE(won, nullptr);
    won->year = league_year;
    qx3_club_comp_history* cup_won = add_comp_history_entry(emperor, first[0], first[2], nullptr, nullptr);
    ASSERT_NE(cup_won, nullptr);
    cup_won->year = cup_year;
    ASSERT_EQ(super->select_clubs(), 1);
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, first[0]);
    EXPECT_EQ(super->entries[1].club, first[2]) << "the cup's runner-up for the double winner";
}
