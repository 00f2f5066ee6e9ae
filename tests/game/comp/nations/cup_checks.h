#pragma once
// What the national cup tests share: a cup's rounds as get_schedule gives
// them, their dates, and the cup calendar checker.
#include "Cup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace cup_checks {

inline DATE on(int day, int month, int year) { return DATE::from_day_month_year(day, month, year); }
inline DATE draw_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.draw_day, static_cast<uint16_t>(year + r.draw_year_offset));
}
inline DATE match_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(year + r.match_year_offset));
}
inline std::vector<CUP_ROUND> rounds_of(COMP& c, int32_t stage = -1) {
    COMP_SCHEDULE s;
    EXPECT_TRUE(c.get_schedule(stage, s));
    EXPECT_FALSE(s.is_league);
    EXPECT_EQ(s.code, 0);
    return cup_rounds_from_schedule(s);
}

// The cup calendar checker: the count of rounds; each round drawn before it
// is played, and drawn and played after the round before it was drawn and
// played (a draw that comes before the last round's matches waits, day by
// day, for its clubs); every date within the
// season (June to the next June); time slots 0-2; a tie tree whose rounds
// hold the winners of the round before and the round's new entrants, who
// take the entries in order, every entry once, to a final of one tie.
inline void check_cup_calendar(const std::vector<CUP_ROUND>& r, size_t count, int32_t teams, int16_t year,
                               const std::string& what) {
    SCOPED_TRACE(what + " " + std::to_string(year));
    ASSERT_EQ(r.size(), count);
    const DATE start = on(1, 5, year), end = on(30, 5, year + 1);
    int32_t entered = 0;
    for (size_t k = 0; k < r.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "round " << k);
        const DATE draw = draw_of(r[k], year), match = match_of(r[k], year);
        EXPECT_TRUE(draw > start && end > match);
        EXPECT_TRUE(match > draw);
        if (k > 0) {
            EXPECT_TRUE(draw > draw_of(r[k - 1], year));
            EXPECT_TRUE(match > match_of(r[k - 1], year));
        }
        EXPECT_LE(r[k].time_slot, 2);
        EXPECT_EQ(r[k].fixture_round, static_cast<int16_t>(k));
        EXPECT_EQ(r[k].team_count, 2 * r[k].tie_count);
        const int32_t winners = k == 0 ? 0 : r[k - 1].tie_count;
        EXPECT_EQ(r[k].team_count, winners + r[k].entrant_count);
        if (r[k].entrant_count > 0) {
            EXPECT_EQ(r[k].first_entrant, entered);
        }
        entered += r[k].entrant_count;
    }
    EXPECT_EQ(entered, teams);
    EXPECT_EQ(r.back().tie_count, 1);
}

}  // namespace cup_checks

#include "Database.h"
#include "key_nation.h"

namespace cup_checks {

// The cups of a nation, as its creator made them.
inline std::vector<CUP*> cups_of(const qx3_nation* nation) {
    std::vector<CUP*> out;
    for (KEY_NATION& e : key_nation_table)
        if (nation && e.nation == nation)
            for (COMP* c : e.comps)
                if (c && c->kind == COMP_KIND_CUP)
                    if (CUP* cup = dynamic_cast<CUP*>(c)) out.push_back(cup);
    return out;
}

// Each cup's season, state and clubs by id, by the cup's name: what a save
// and its load must bring back alike.
inline std::map<std::string, std::vector<int32_t>> cup_states(const qx3_nation* nation) {
    std::map<std::string, std::vector<int32_t>> out;
    for (CUP* c : cups_of(nation)) {
        std::vector<int32_t>& v = out[c->record->name];
        v = {c->season_year, c->active, c->finished, c->current_round, c->round_count};
        for (const CUP_TEAM_ENTRY& e : c->entries) v.push_back(e.club ? e.club->id : -1);
    }
    return out;
}

// A knock-out cup played to its end: every round drawn with both clubs of
// each tie and its matches made, one winner, one runner-up, every other club
// knocked out on the way.
inline void check_knock_out(const CUP* c, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(c->finished, 1);
    EXPECT_EQ(c->active, 1);
    ASSERT_EQ(c->tie_table.size(), c->round_table.size());
    for (size_t r = 0; r < c->tie_table.size(); ++r)
        for (const CUP_TIE& t : c->tie_table[r]) {
            EXPECT_GE(t.home, 0) << "round " << r;
            EXPECT_GE(t.away, 0) << "round " << r;
            EXPECT_EQ(t.state, 3) << "round " << r;
        }
    int winners = 0, runners_up = 0, out = 0;
    for (const CUP_TEAM_ENTRY& e : c->entries) {
        EXPECT_NE(e.club, nullptr);
        winners += e.fate == CUP_FATE_WINNER;
        runners_up += e.fate == CUP_FATE_RUNNER_UP;
        out += e.fate == CUP_FATE_OUT;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(runners_up, 1);
    EXPECT_EQ(out, static_cast<int>(c->entries.size()) - 2);
    EXPECT_EQ(static_cast<int>(c->entries.size()), c->team_count);
}

inline qx3_club* winner_of(const CUP* c) {
    for (const CUP_TEAM_ENTRY& e : c->entries)
        if (e.fate == CUP_FATE_WINNER) return e.club;
    return nullptr;
}

// The cup of the well-known competition among the cups, or null.
inline CUP* cup_at(const std::vector<CUP*>& cups, int32_t index) {
    for (CUP* c : cups)
        if (index >= 0 && c->record == &database.club_comps[index]) return c;
    return nullptr;
}

}  // namespace cup_checks
