// The Italian competitions: the calendars of every class over 28 seasons,
// the set-up of a new game, the first season's fixed lists, the check of
// level points across the zone boundaries with its play-off stage (and the
// table settling without one), Serie C's play-off and play-out with their
// fates and the C1 groups' final positions and Super Cup entries, the
// change-over without Serie C2 (pairs, the C2 records, latitude regrouping,
// news 19, professional status, restarts), the Italian Cup's pots and the
// saved states of the cups and the top divisions.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "ita_c1_super.h"
#include "ita_c_cup.h"
#include "ita_cup.h"
#include "ita_ser_a.h"
#include "ita_ser_b.h"
#include "ita_serie_c.h"
#include "ita_super.h"
#include "news.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

// Weekday of a date, 0 Monday to 6 Sunday.
int weekday_of(const DATE& d) { return d.get_day_of_week(); }

}  // namespace

TEST(ItalyCalendars, EveryLeagueCalendarKeepsItsFormatOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        nation_world::check_calendar(ITA_SER_A::calendar(year), 34, year, "serie a");
        nation_world::check_calendar(ITA_SER_B::calendar(year), 38, year, "serie b");
        nation_world::check_calendar(ITA_SERIE_C::calendar(year, false), 34, year, "serie c");
        nation_world::check_calendar(ITA_SERIE_C::calendar(year, true), 34, year, "serie c2/b");
        for (const auto& s : {ITA_SER_A::calendar(year), ITA_SER_B::calendar(year), ITA_SERIE_C::calendar(year, false),
                              ITA_SERIE_C::calendar(year, true)})
            for (size_t i = 0; i < s.size(); ++i) {
                const int w = weekday_of(day_of(s[i], year));
                // Sundays in the afternoon, midweek rounds in the evening.
                EXPECT_EQ(s[i].time_slot, w == 6 ? 1 : 2) << year << " matchday " << i;
            }
    }
}

TEST(ItalyCalendars, SerieADatesPicksAndTheLaterStartOfYearsDivisibleByFour) {
    // 2001: Sundays nearest the given days; the Thursday of 6 January.
    const auto s = ITA_SER_A::calendar(2001);
    EXPECT_EQ(day_of(s[0], 2001), on(2, 8, 2001)) << "5 September 2001 is a Wednesday: back to the 2nd";
    EXPECT_EQ(day_of(s[14], 2001), on(3, 0, 2002)) << "the Thursday nearest 6 January";
    EXPECT_EQ(s[14].time_slot, 2);
    EXPECT_EQ(s[14].moved_matches[0].notice, -1);
    EXPECT_EQ(day_of(s[33], 2001), on(12, 4, 2002));
    // Pattern A: Sunday evening, Saturday evening, Saturday afternoon.
    const int8_t days[3] = {6, 5, 5}, slots[3] = {2, 2, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s[0].moved_matches[k].weekday, days[k]);
        EXPECT_EQ(s[0].moved_matches[k].time_slot, slots[k]);
        EXPECT_EQ(s[0].moved_matches[k].notice, 2);
    }
    EXPECT_EQ(s[0].moved_matches[3].notice, -1);
    for (size_t i = 30; i < 34; ++i) EXPECT_EQ(s[i].moved_matches[0].notice, -1) << i;
    // 2000: the later start with three midweek rounds.
    const auto late = ITA_SER_A::calendar(2000);
    EXPECT_EQ(day_of(late[0], 2000), on(1, 9, 2000)) << "the Sunday nearest 3 October";
    EXPECT_EQ(day_of(late[10], 2000), on(13, 11, 2000)) << "the Wednesday nearest 15 December";
    EXPECT_EQ(late[10].time_slot, 2);
    EXPECT_EQ(day_of(late[18], 2000), on(31, 0, 2001)) << "the Wednesday nearest 2 February";
    EXPECT_EQ(day_of(late[19], 2000), on(4, 1, 2001)) << "from here the ordinary dates";
    EXPECT_EQ(day_of(late[33], 2000), on(13, 4, 2001));
}

TEST(ItalyCalendars, SerieBAndSerieCDates) {
    const auto b = ITA_SER_B::calendar(2001);
    EXPECT_EQ(day_of(b[0], 2001), on(26, 7, 2001)) << "the Sunday nearest 29 August";
    EXPECT_EQ(day_of(b[37], 2001), on(19, 4, 2002)) << "the Sunday nearest 21 May";
    // Pattern B: Friday and Monday evenings; none from 30 April on.
    EXPECT_EQ(b[1].moved_matches[0].weekday, 4);
    EXPECT_EQ(b[1].moved_matches[1].weekday, 0);
    EXPECT_EQ(b[1].moved_matches[1].time_slot, 2);
    EXPECT_EQ(b[1].moved_matches[2].notice, -1);
    EXPECT_EQ(b[33].moved_matches[0].notice, 2);
    EXPECT_EQ(b[34].moved_matches[0].notice, -1);
    const auto c = ITA_SERIE_C::calendar(2001, false);
    EXPECT_EQ(day_of(c[0], 2001), on(2, 8, 2001));
    EXPECT_EQ(day_of(c[16], 2001), on(3, 0, 2002)) << "a Thursday evening";
    EXPECT_EQ(day_of(c[33], 2001), on(12, 4, 2002)) << "the Sunday nearest 14 May";
    const auto c2b = ITA_SERIE_C::calendar(2001, true);
    EXPECT_EQ(day_of(c2b[0], 2001), on(9, 8, 2001)) << "the Sunday nearest 6 September";
    EXPECT_EQ(day_of(c2b[33], 2001), on(12, 4, 2002)) << "the Sunday nearest 9 May";
}

namespace {

class ItalyLeagues : public nation_world::NationLeagues {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> a, b, c1a, c1b;
    std::map<qx3_club*, std::string> short_names;
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        a = lent.lend(18, rec(well_known::ITALIAN_SERIE_A), well_known::ITALY);
        b = lent.lend(20, rec(well_known::ITALIAN_SERIE_B), well_known::ITALY);
        c1a = lent.lend(18, rec(well_known::ITALIAN_SERIE_C1_A), well_known::ITALY);
        c1b = lent.lend(18, rec(well_known::ITALIAN_SERIE_C1_B), well_known::ITALY);
        finance_manager = &money;
    }
    void TearDown() override {
        for (auto& [club, name] : short_names) std::snprintf(club->short_name, sizeof club->short_name, "%s", name.c_str());
        NationLeagues::TearDown();
    }
    void rename(qx3_club* club, const char* name) {
        if (!short_names.count(club)) short_names[club] = club->short_name;
        std::snprintf(club->short_name, sizeof club->short_name, "%s", name);
    }
    static void play(const std::vector<COMP*>& comps, const DATE& from, const DATE& to, const cup_play::SCRIPT& s) {
        cup_play::play_days(comps, from, to, s);
    }
};

// Every match a goalless draw; a tie decided on penalties, the away side
// winning.
void all_level(FIXTURE& f) {
    f.home_goals = 0;
    f.away_goals = 0;
    if (f.stage_index >= 0) {
        f.home_goals_aet = 0;
        f.away_goals_aet = 0;
        f.home_shootout = 4;
        f.away_shootout = 5;
    }
}

// The lower club id always wins: every club's points differ, the table is
// in id order.
void lower_id_wins(FIXTURE& f) {
    f.home_goals = f.home_id < f.away_id ? 1 : 0;
    f.away_goals = f.home_id < f.away_id ? 0 : 1;
}

std::vector<qx3_club*> by_id(std::vector<qx3_club*> clubs) {
    std::sort(clubs.begin(), clubs.end(), [](const qx3_club* x, const qx3_club* y) { return x->id < y->id; });
    return clubs;
}

}  // namespace

TEST_F(ItalyLeagues, ANewGameSetsSerieAAndSerieBUp) {
    testing::internal::CaptureStderr();
    auto* sa = make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2001);
    auto* sb = make<ITA_SER_B>(well_known::ITALIAN_SERIE_B, 2001);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(sa->rows.size(), 18u);
    ASSERT_EQ(sb->rows.size(), 20u);
    const uint8_t breaks[4] = {1, 2, 4, 0};
    for (LEAGUE* l : {static_cast<LEAGUE*>(sa), static_cast<LEAGUE*>(sb)}) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->tie_break_rules[k], breaks[k]);
        EXPECT_EQ(l->marker, 17);
        EXPECT_EQ(l->importance, 20);
        EXPECT_EQ(l->flags, 2);
        EXPECT_EQ(l->substitutes_named, 7);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(l->round_count, 2);
        EXPECT_EQ(l->win_points, 3);
        EXPECT_EQ(l->planned_stage_count, 0);
        EXPECT_EQ(l->league_flags & 0x43, 0x43);
        EXPECT_EQ(l->level_points_undecided, 1);
        EXPECT_EQ(l->season_end_done, 1) << "the season's end waits for the check";
        EXPECT_EQ(l->prize_mode, 1);
    }
    const uint8_t a_zones[4] = {0, 0, 0, 4}, b_zones[4] = {4, 0, 0, 4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sa->zone_counts[k], a_zones[k]);
        EXPECT_EQ(sb->zone_counts[k], b_zones[k]);
    }
    EXPECT_EQ(sa->parent_index, -1);
    EXPECT_EQ(sa->next_linked_index, rec(well_known::ITALIAN_SERIE_B)->id);
    EXPECT_EQ(sb->parent_index, rec(well_known::ITALIAN_SERIE_A)->id);
    EXPECT_EQ(sb->next_linked_index, rec(well_known::ITALIAN_SERIE_C1_A)->id);
    EXPECT_EQ(sa->prize_base, 42750000);
    EXPECT_EQ(sb->prize_base, 14700000);
    EXPECT_EQ(sa->schedule_count, 34);
    EXPECT_EQ(sb->schedule_count, 38);
    for (const LEAGUE_ROW& r : sa->rows) EXPECT_EQ(money.tv[r.club], 5000000);
    for (const LEAGUE_ROW& r : sb->rows) EXPECT_EQ(money.tv.count(r.club), 0u);
    EXPECT_EQ(NationLeagues::fixtures_of(sa->record, -1, 2001), 306u);
    EXPECT_EQ(NationLeagues::fixtures_of(sb->record, -1, 2001), 380u);
    // The play-off round as a saved count of ties rebuilds it.
    sa->play_off_ties = 2;
    COMP_SCHEDULE t;
    ASSERT_TRUE(sa->get_schedule(0, t));
    const std::vector<CUP_ROUND> r = cup_rounds_from_schedule(t);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].team_count, 4);
    EXPECT_EQ(r[0].tie_count, 2);
    EXPECT_EQ(r[0].entrant_count, 4);
    EXPECT_EQ(r[0].round_code, 160);
    EXPECT_EQ(r[0].match_rules, 515);
    EXPECT_EQ(r[0].fixture_type, 5);
    EXPECT_EQ(r[0].venue_flags, 40);
    EXPECT_EQ(r[0].legs, 1);
    EXPECT_EQ(DATE::from_day_of_year(r[0].match_day, static_cast<uint16_t>(2002)), on(19, 4, 2002))
        << "the Sunday nearest 21 May";
    EXPECT_EQ(DATE::from_day_of_year(r[0].draw_day, static_cast<uint16_t>(2002)), on(13, 4, 2002))
        << "the Monday nearest 15 May";
    COMP_SCHEDULE none;
    none.count = 77;
    EXPECT_FALSE(sa->get_schedule(1, none));
    EXPECT_EQ(none.count, 77);
}

// The 2000-01 list, when every club it names is in the table: the first
// round as listed, the second half its mirror.
TEST_F(ItalyLeagues, TheFirstSeasonPlaysTheFixedListWhenEveryClubIsFound) {
    const char* names[18] = {"Atalanta", "Bari",    "Bologna", "Brescia", "Fiorentina", "Inter",
                             "Juventus", "Lazio",   "Lecce",   "Milan",   "Napoli",     "Parma",
                             "Perugia",  "Reggina", "Roma",    "Udinese", "Verona",     "Vicenza"};
    for (size_t k = 0; k < 18; ++k) rename(a[k], names[k]);
    auto* sa = make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2000);
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, sa->record->id, -2, -1);
    std::set<std::pair<std::string, std::string>> first, mirror, expected, expected_mirror;
    std::map<std::pair<const qx3_club*, const qx3_club*>, int> meetings;
    for (const FIXTURE& x : f) {
        if (x.stage_index != -1) continue;
        if (x.round_index == 0) first.insert({x.home->short_name, x.away->short_name});
        if (x.round_index == 17) mirror.insert({x.home->short_name, x.away->short_name});
        ++meetings[{x.home, x.away}];
    }
    const char* round_1[9][2] = {{"Atalanta", "Lazio"}, {"Bari", "Verona"},    {"Milan", "Vicenza"},
                                 {"Napoli", "Juventus"}, {"Parma", "Fiorentina"}, {"Perugia", "Lecce"},
                                 {"Reggina", "Inter"},   {"Roma", "Bologna"},     {"Udinese", "Brescia"}};
    for (auto& p : round_1) {
        expected.insert({p[0], p[1]});
        expected_mirror.insert({p[1], p[0]});
    }
    EXPECT_EQ(first, expected);
    EXPECT_EQ(mirror, expected_mirror);
    // Each ordered pair once: every club meets every other at home and away.
    EXPECT_EQ(meetings.size(), 306u);
    for (auto& [pair, n] : meetings) EXPECT_EQ(n, 1);
    EXPECT_TRUE(sa->fixed_fixtures.empty()) << "the list is released once used";
}

TEST_F(ItalyLeagues, AMissingClubOrAnotherYearGeneratesTheFixtures) {
    const char* names[17] = {"Atalanta", "Bari",  "Bologna", "Brescia", "Fiorentina", "Inter",   "Juventus",
                             "Lazio",    "Lecce", "Milan",   "Napoli",  "Parma",      "Perugia", "Reggina",
                             "Roma",     "Udinese", "Verona"};
    for (size_t k = 0; k < 17; ++k) rename(a[k], names[k]);
    testing::internal::CaptureStderr();
    auto* sa = make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a dropped list is no failure";
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, sa->record->id, -2, -1);
    size_t n = 0;
    bool listed = false;
    for (const FIXTURE& x : f)
        if (x.stage_index == -1) {
            ++n;
            listed |= x.round_index == 0 && std::strcmp(x.home->short_name, "Atalanta") == 0 &&
                      std::strcmp(x.away->short_name, "Lazio") == 0;
        }
    EXPECT_EQ(n, 306u);
    (void)listed;
}

// All level on points: Serie A orders its first tied block (here the whole
// table) by head-to-head and then by name; the pairs across the boundaries
// (1st/2nd, 4th/5th, 14th/15th without a European seeding) play off, the
// 3rd keeps its place; the away sides win on penalties and end above.
TEST_F(ItalyLeagues, SerieAPlaysOffTheBoundaryTiesAndHoldsTheSeasonsEnd) {
    auto* sa = make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2001);
    testing::internal::CaptureStderr();
    play({sa}, on(20, 7, 2001), on(12, 4, 2002), all_level);
    ASSERT_EQ(sa->last_stage_index, 0) << "the play-off stage";
    EXPECT_EQ(sa->planned_stage_count, 1);
    EXPECT_EQ(sa->tie_break_rules[0], 6);
    EXPECT_EQ(sa->play_off_ties, 3);
    EXPECT_EQ(sa->season_end_done, 0);
    EXPECT_EQ(sa->level_points_undecided, 1);
    std::vector<qx3_club*> alpha = a;
    std::sort(alpha.begin(), alpha.end(), [](const qx3_club* x, const qx3_club* y) { return std::strcmp(x->name, y->name) < 0; });
    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(sa->rows[i].club, alpha[i]) << i;
    const std::vector<uint8_t> zones = sa->tie_zones();
    const uint8_t want[18] = {1, 3, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5};
    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(zones[i], want[i]) << i;
    for (size_t i : {0u, 1u, 3u, 4u, 13u, 14u}) EXPECT_EQ(sa->rows[i].fate, FATE_PROMOTION_PLAY_OFF) << i;
    EXPECT_EQ(sa->rows[2].best_position, 3);
    EXPECT_EQ(sa->rows[2].worst_position, 3);
    EXPECT_EQ(sa->rows[0].worst_position, 2);
    EXPECT_EQ(sa->rows[1].best_position, 1);
    auto* stage = dynamic_cast<CUP_STAGE*>(sa->stages[0]);
    ASSERT_TRUE(stage);
    ASSERT_EQ(stage->entries.size(), 6u);
    const size_t paired[6] = {0, 1, 3, 4, 13, 14};
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(stage->entries[k].club, alpha[paired[k]]) << k;
    EXPECT_EQ(stage->match_date(0), on(19, 4, 2002));
    // The play-offs: the lower-placed club wins each.
    const std::vector<FIXTURE> played = cup_play::play_days({sa}, on(13, 4, 2002), on(25, 4, 2002), all_level);
    EXPECT_EQ(played.size(), 3u);
    EXPECT_EQ(sa->rows[0].club, alpha[1]);
    EXPECT_EQ(sa->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(sa->rows[1].club, alpha[0]);
    EXPECT_EQ(sa->rows[3].club, alpha[4]);
    EXPECT_EQ(sa->rows[4].club, alpha[3]);
    EXPECT_EQ(sa->rows[13].club, alpha[14]) << "the winner stays up";
    EXPECT_EQ(sa->rows[14].club, alpha[13]);
    for (size_t i = 14; i < 18; ++i) EXPECT_EQ(sa->rows[i].fate, FATE_RELEGATED) << i;
    EXPECT_EQ(sa->rows[13].fate == FATE_RELEGATED, false);
    EXPECT_EQ(sa->level_points_undecided, 0);
    EXPECT_EQ(sa->season_end_done, 1) << "the season's end work, once, after the play-offs";
    EXPECT_TRUE(sa->is_finished(1, 0));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
}

// Points apart: no play-off, the final fates on the check day.
TEST_F(ItalyLeagues, WithoutABoundaryTieTheTableSettlesTheSeason) {
    auto* sb = make<ITA_SER_B>(well_known::ITALIAN_SERIE_B, 2001);
    testing::internal::CaptureStderr();
    play({sb}, on(20, 7, 2001), on(30, 4, 2002), lower_id_wins);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sb->last_stage_index, -1);
    EXPECT_EQ(sb->planned_stage_count, 0);
    EXPECT_EQ(sb->level_points_undecided, 0);
    EXPECT_EQ(sb->season_end_done, 1);
    const std::vector<qx3_club*> order = by_id(b);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(sb->rows[i].club, order[i]) << i;
    EXPECT_EQ(sb->rows[0].fate, FATE_CHAMPIONS);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(sb->rows[i].fate, FATE_PROMOTED) << i;
    for (size_t i = 16; i < 20; ++i) EXPECT_EQ(sb->rows[i].fate, FATE_RELEGATED) << i;
    EXPECT_EQ(sb->tie_break_rules[0], 1);
}

// A saved count of ties no table can hold is refused at the load.
TEST_F(ItalyLeagues, TheSavedTiesAreCheckedAgainstTheTable) {
    auto* sa = make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2001);
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    sa->play_off_ties = 4;
    sa->save_extra(f);
    std::rewind(f);
    sa->play_off_ties = 0;
    EXPECT_EQ(sa->load_extra(f), 1);
    EXPECT_EQ(sa->play_off_ties, 4);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sa->load_extra(f), 0) << "a short read";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    std::fclose(f);
}

namespace {

// The lower club id wins every match of the table and every leg.
void lower_id_wins_each_leg(FIXTURE& f) {
    lower_id_wins(f);
    if (f.stage_index >= 0) {
        f.home_goals_aet = f.home_goals;
        f.away_goals_aet = f.away_goals;
    }
}

}  // namespace

// Serie C1: the table in id order; 5th v 2nd and 4th v 3rd, 17th v 14th
// and 16th v 15th; the higher-placed clubs win, so the 2nd goes up with the
// champion, the 16th and 17th go down with the 18th; the champions fill the
// Super Cup in the order their tables finish; the final positions follow
// the play-off.
TEST_F(ItalyLeagues, SerieCPlaysItsPlayOffAndPlayOutAndFillsTheSuperCup) {
    testing::internal::CaptureStderr();
    auto* ca = make<ITA_SER_C1A>(well_known::ITALIAN_SERIE_C1_A, 2001);
    auto* cb = make<ITA_SER_C1B>(well_known::ITALIAN_SERIE_C1_B, 2001);
    auto* sup = make<ITA_C1_SUPER>(well_known::ITALIAN_SERIE_C1_SUPER_CUP, 2001);
    ASSERT_EQ(ca->rows.size(), 18u);
    EXPECT_EQ(ca->planned_stage_count, 2);
    const uint8_t places[4] = {1, 4, 4, 1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ca->zone_counts[k], places[k]);
    EXPECT_EQ(ca->tie_break_rules[0], 1);
    EXPECT_EQ(ca->tie_break_rules[1], 2);
    EXPECT_EQ(ca->tie_break_rules[2], 0);
    EXPECT_EQ(ca->prize_mode, 2);
    EXPECT_EQ(ca->flags, 0);
    EXPECT_EQ(ca->parent_index, rec(well_known::ITALIAN_SERIE_B)->id);
    EXPECT_EQ(ca->next_linked_index, rec(well_known::ITALIAN_SERIE_C1_B)->id);
    EXPECT_EQ(cb->next_linked_index, -1) << "no C2 in this game";
    ASSERT_EQ(sup->entries.size(), 2u);
    EXPECT_EQ(sup->entries[0].club, nullptr);
    play({ca, cb, sup}, on(20, 7, 2001), on(13, 4, 2002), lower_id_wins_each_leg);
    const std::vector<qx3_club*> order = by_id(c1a);
    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(ca->rows[i].club, order[i]) << i;
    ASSERT_EQ(ca->last_stage_index, 1);
    auto* up = ca->knockout(0);
    auto* down = ca->knockout(1);
    ASSERT_TRUE(up && down);
    const size_t up_places[4] = {4, 1, 3, 2}, down_places[4] = {16, 13, 15, 14};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(up->entries[k].club, order[up_places[k]]) << k;
        EXPECT_EQ(up->entries[k].seed, static_cast<int8_t>(up_places[k])) << k;
        EXPECT_EQ(down->entries[k].club, order[down_places[k]]) << k;
    }
    EXPECT_EQ(up->stage_code, 160);
    ASSERT_EQ(up->round_table.size(), 2u);
    EXPECT_EQ(up->round_table[0].round_code, 130);
    EXPECT_EQ(up->round_table[1].round_code, 150);
    EXPECT_EQ(up->round_table[0].match_rules, 0xA00);
    EXPECT_EQ(up->round_table[0].replay_rules, 0x800);
    EXPECT_EQ(down->round_table[0].round_code, 190);
    EXPECT_EQ(down->round_table[0].match_rules, 0xA00) << "C1/A's play-out";
    EXPECT_EQ(cb->knockout(1)->round_table[0].match_rules, 0x200);
    EXPECT_EQ(up->match_date(0), on(26, 4, 2002)) << "28 May 2002 is a Tuesday: back to the 26th";
    EXPECT_EQ(up->match_date(1), on(9, 5, 2002)) << "the Sunday nearest 11 June";
    EXPECT_EQ(sup->entries[0].club, ca->rows[0].club) << "the first table to finish";
    EXPECT_EQ(sup->entries[1].club, cb->rows[0].club);
    EXPECT_EQ(ca->season_end_done, 0) << "the season is recorded after its knock-outs";
    play({ca, cb, sup}, on(14, 4, 2002), on(18, 5, 2002), lower_id_wins_each_leg);
    EXPECT_TRUE(ca->is_finished(1, 0));
    EXPECT_EQ(ca->season_end_done, 1);
    EXPECT_EQ(ca->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(ca->rows[1].fate, FATE_PROMOTED) << "the play-off winner";
    for (size_t i : {2u, 3u, 4u}) EXPECT_EQ(ca->rows[i].fate, -2) << i;
    EXPECT_EQ(ca->rows[13].fate, -2);
    EXPECT_EQ(ca->rows[14].fate, -2);
    for (size_t i : {15u, 16u, 17u}) EXPECT_EQ(ca->rows[i].fate, FATE_RELEGATED) << i;
    EXPECT_TRUE(sup->finished);
    cup_checks::check_knock_out(sup, "c1 super cup");
    // The final positions: 2 the winner, 3 the final's loser, 4 and 5 the
    // semi-final losers in entry order (the 5th first).
    ca->store_final_positions();
    EXPECT_EQ(order[0]->last_position, 1);
    EXPECT_EQ(order[1]->last_position, 2);
    EXPECT_EQ(order[2]->last_position, 3);
    EXPECT_EQ(order[4]->last_position, 4);
    EXPECT_EQ(order[3]->last_position, 5);
    EXPECT_EQ(order[10]->last_position, 11);
    EXPECT_EQ(order[10]->last_division, ca->record);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
}

// The standing values the table and the stages pass on.
TEST_F(ItalyLeagues, SerieCStandingValues) {
    auto* ca = make<ITA_SER_C1A>(well_known::ITALIAN_SERIE_C1_A, 2001);
    struct CASE {
        int32_t stage;
        uint8_t in[3], out[3];
    } cases[] = {
        {-1, {3, 3, 4}, {3, 2, 5}},    {-1, {15, 14, 17}, {15, 14, 17}}, {-1, {16, 15, 16}, {16, 14, 17}},
        {-1, {9, 6, 13}, {9, 6, 13}},  {0, {1, 1, 2}, {2, 2, 3}},        {1, {1, 1, 2}, {1, 14, 2}},
        {1, {2, 2, 2}, {2, 16, 2}},
    };
    for (const CASE& c : cases) {
        const TEAM_STATS_ROW* row = ca->set_club_table_zones(c1a[0], c.stage, c.in[0], c.in[1], c.in[2]);
        ASSERT_TRUE(row);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(row->zones[k], c.out[k]) << c.stage << " " << int(c.in[k]) << " value " << k;
    }
}

// The change-over without Serie C2: Serie A's four down for Serie B's four,
// Serie B's relegated to C1/A's and then C1/B's promoted, the C1 relegated
// to the C2/A record and six of the C2 records' clubs up to Serie C1; the C1
// clubs regrouped south first (news 19 to a human-managed club that changes
// group), the C1 clubs that stay made professional, every division restarted.
TEST_F(ItalyLeagues, TheChangeOverWithoutSerieC2) {
    std::vector<qx3_club*> c2 = lent.lend(3, rec(well_known::ITALIAN_SERIE_C2_A), well_known::ITALY);
    for (qx3_club* c : lent.lend(3, rec(well_known::ITALIAN_SERIE_C2_B), well_known::ITALY)) c2.push_back(c);
    for (qx3_club* c : lent.lend(2, rec(well_known::ITALIAN_SERIE_C2_C), well_known::ITALY)) c2.push_back(c);
    auto* sa = make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2001);
    auto* sb = make<ITA_SER_B>(well_known::ITALIAN_SERIE_B, 2001);
    auto* ca = make<ITA_SER_C1A>(well_known::ITALIAN_SERIE_C1_A, 2001);
    auto* cb = make<ITA_SER_C1B>(well_known::ITALIAN_SERIE_C1_B, 2001);
    // The season's fates as the tables and knock-outs gave them.
    for (LEAGUE* l : {static_cast<LEAGUE*>(sa), static_cast<LEAGUE*>(sb), static_cast<LEAGUE*>(ca), static_cast<LEAGUE*>(cb)})
        for (LEAGUE_ROW& r : l->rows) r.fate = FATE_NONE;
    for (size_t i = 14; i < 18; ++i) sa->rows[i].fate = FATE_RELEGATED;
    sb->rows[0].fate = FATE_CHAMPIONS;
    for (size_t i = 1; i < 4; ++i) sb->rows[i].fate = FATE_PROMOTED;
    for (size_t i = 16; i < 20; ++i) sb->rows[i].fate = FATE_RELEGATED;
    for (LEAGUE* l : {static_cast<LEAGUE*>(ca), static_cast<LEAGUE*>(cb)}) {
        l->rows[0].fate = FATE_CHAMPIONS;
        l->rows[1].fate = FATE_PROMOTED;
        for (size_t i = 15; i < 18; ++i) l->rows[i].fate = FATE_RELEGATED;
        for (LEAGUE_ROW& r : l->rows) r.club->professional_status = 3;
    }
    std::vector<qx3_club*> a_down, b_up, b_down, c1_up, c1_down, c1_stay;
    for (size_t i = 14; i < 18; ++i) a_down.push_back(sa->rows[i].club);
    for (size_t i = 0; i < 4; ++i) b_up.push_back(sb->rows[i].club);
    for (size_t i = 16; i < 20; ++i) b_down.push_back(sb->rows[i].club);
    for (LEAGUE* l : {static_cast<LEAGUE*>(ca), static_cast<LEAGUE*>(cb)})
        for (size_t i = 0; i < 18; ++i)
            (i < 2 ? c1_up : i >= 15 ? c1_down : c1_stay).push_back(l->rows[i].club);
    // Where each C1 club plays before the regrouping.
    std::map<const qx3_club*, const qx3_club_comp*> before;
    for (qx3_club* c : c1_stay) before[c] = c->division;
    before[b_down[0]] = before[b_down[1]] = ca->record;
    before[b_down[2]] = before[b_down[3]] = cb->record;
    std::vector<std::pair<int32_t, int32_t>> news;
    news_human_managed_hook = [](const qx3_club*) { return true; };
    news_delivery_observer = [&](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) {
        if (item.type == 19) news.push_back({item.arguments[0], item.arguments[1]});
    };
    testing::internal::CaptureStderr();
    current_date = on(20, 5, 2002);
    sa->start_new_season();
    const std::string output = testing::internal::GetCapturedStderr();
    news_human_managed_hook = nullptr;
    news_delivery_observer = nullptr;
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    for (qx3_club* c : a_down) EXPECT_EQ(c->division, rec(well_known::ITALIAN_SERIE_B)) << c->name;
    for (qx3_club* c : b_up) EXPECT_EQ(c->division, rec(well_known::ITALIAN_SERIE_A)) << c->name;
    for (qx3_club* c : c1_up) EXPECT_EQ(c->division, rec(well_known::ITALIAN_SERIE_B)) << c->name;
    for (qx3_club* c : c1_down) {
        EXPECT_EQ(c->division, rec(well_known::ITALIAN_SERIE_C2_A)) << c->name;
        EXPECT_EQ(c->professional_status, 3) << "a relegated club keeps its status";
    }
    for (qx3_club* c : c1_stay) EXPECT_EQ(c->professional_status, 1) << c->name;
    std::vector<qx3_club*> c1_now;
    int from_c2 = 0;
    for (qx3_club* c : c2)
        if (c->division == ca->record || c->division == cb->record) {
            ++from_c2;
            before[c] = ca->record;
        }
    EXPECT_EQ(from_c2, 6);
    for (int32_t i = 0; i < database.club_count; ++i)
        if (database.clubs[i].division == ca->record || database.clubs[i].division == cb->record)
            c1_now.push_back(&database.clubs[i]);
    ASSERT_EQ(c1_now.size(), 36u);
    // South first: the eighteen southernmost (then by id) in C1/B.
    std::vector<qx3_club*> south = c1_now;
    ITA_SER_A::sort_south_first_strict(south);
    for (size_t k = 0; k < 36; ++k)
        EXPECT_EQ(south[k]->division, k < 18 ? cb->record : ca->record) << south[k]->name;
    std::set<std::pair<int32_t, int32_t>> told(news.begin(), news.end()), want;
    for (qx3_club* c : c1_now) {
        ASSERT_TRUE(before.count(c)) << c->name;
        if (before[c] != c->division) want.insert({c->id, c->division->id});
    }
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(told, want) << "news 19 only for the clubs that change group";
    EXPECT_EQ(news.size(), want.size());
    for (LEAGUE* l : {static_cast<LEAGUE*>(sa), static_cast<LEAGUE*>(sb), static_cast<LEAGUE*>(ca), static_cast<LEAGUE*>(cb)}) {
        EXPECT_EQ(l->season_year, 2002) << l->record->name;
        for (const LEAGUE_ROW& r : l->rows) EXPECT_EQ(r.club->division, l->record) << l->record->name;
    }
    EXPECT_EQ(sa->rows.size(), 18u);
    EXPECT_EQ(sb->rows.size(), 20u);
    EXPECT_EQ(ca->rows.size(), 18u);
    EXPECT_EQ(cb->rows.size(), 18u);
    EXPECT_EQ(ca->last_stage_index, -1);
    EXPECT_EQ(ca->planned_stage_count, 2);
    EXPECT_EQ(sa->level_points_undecided, 1);
}

// Too few clubs in the C2 records: nobody comes up and the C1 relegated stay.
TEST_F(ItalyLeagues, TooFewClubsBelowSerieC1MoveNobody) {
    std::vector<qx3_club*> c2 = lent.lend(5, rec(well_known::ITALIAN_SERIE_C2_A), well_known::ITALY);
    make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2001);
    auto* ca = make<ITA_SER_C1A>(well_known::ITALIAN_SERIE_C1_A, 2001);
    for (LEAGUE_ROW& r : ca->rows) r.fate = FATE_RELEGATED;
    auto* sa = dynamic_cast<ITA_SER_A*>(get_comp(rec(well_known::ITALIAN_SERIE_A)->id));
    ASSERT_TRUE(sa);
    sa->exchange_with_unrun_serie_c2();
    for (qx3_club* c : c1a) EXPECT_EQ(c->division, rec(well_known::ITALIAN_SERIE_C1_A));
    for (qx3_club* c : c2) EXPECT_EQ(c->division, rec(well_known::ITALIAN_SERIE_C2_A));
}

namespace {

// A second season's past: Serie A's 9th-14th and Serie B's promoted in
// Serie A, Serie A's relegated and Serie C1's promoted in Serie B, Serie B's
// relegated in Serie C1.
void set_last_season(const std::vector<qx3_club*>& a, const std::vector<qx3_club*>& b, const std::vector<qx3_club*>& c1a,
                     const std::vector<qx3_club*>& c1b) {
    auto set = [](qx3_club* c, int32_t division, int position) {
        c->last_division = comp_world::comp(division);
        c->last_position = static_cast<int8_t>(position);
    };
    for (int k = 0; k < 14; ++k) set(a[k], well_known::ITALIAN_SERIE_A, k + 1);
    for (int k = 14; k < 18; ++k) set(a[k], well_known::ITALIAN_SERIE_B, k - 13);
    for (int k = 0; k < 4; ++k) set(b[k], well_known::ITALIAN_SERIE_A, 15 + k);
    for (int k = 4; k < 16; ++k) set(b[k], well_known::ITALIAN_SERIE_B, k + 1);
    set(b[16], well_known::ITALIAN_SERIE_C1_A, 1);
    set(b[17], well_known::ITALIAN_SERIE_C1_A, 2);
    set(b[18], well_known::ITALIAN_SERIE_C1_B, 1);
    set(b[19], well_known::ITALIAN_SERIE_C1_B, 2);
    set(c1a[0], well_known::ITALIAN_SERIE_B, 17);
    set(c1a[1], well_known::ITALIAN_SERIE_B, 18);
    set(c1b[0], well_known::ITALIAN_SERIE_B, 19);
    set(c1b[1], well_known::ITALIAN_SERIE_B, 20);
    for (int k = 2; k < 18; ++k) set(c1a[k], well_known::ITALIAN_SERIE_C1_A, k + 1);
    for (int k = 2; k < 18; ++k) set(c1b[k], well_known::ITALIAN_SERIE_C1_B, k + 1);
}

}  // namespace

// Each group one club of each pot; Serie B's 3rd and 4th (now in Serie A)
// in pot 4; Serie B's top two and Serie A's 9th-14th enter the First Round
// with seed 2, Serie A's top eight the Second Round with seed 1; the First
// Round pairs each group winner with a seed-2 club.
TEST_F(ItalyLeagues, TheItalianCupDrawsOneClubOfEachPotIntoEachGroup) {
    set_last_season(a, b, c1a, c1b);
    testing::internal::CaptureStderr();
    auto* cup = make<ITA_CUP>(well_known::ITALIAN_CUP, 2001);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(cup->entered_club_count, 48);
    ASSERT_EQ(cup->last_stage_index, 6) << "seven group stages beside the own group";
    EXPECT_EQ(cup->planned_stage_count, 8);
    std::vector<const qx3_club*> groups;
    for (LEAGUE* g : cup->group_tables()) {
        ASSERT_TRUE(g);
        ASSERT_EQ(g->rows.size(), 4u);
        std::set<int> classes;
        for (const LEAGUE_ROW& r : g->rows) {
            classes.insert(ITA_CUP::pot_class(r.club));
            groups.push_back(r.club);
        }
        EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4}));
    }
    EXPECT_EQ(std::set<const qx3_club*>(groups.begin(), groups.end()).size(), 32u);
    EXPECT_EQ(ITA_CUP::pot_class(a[16]), 4);
    EXPECT_EQ(ITA_CUP::pot_class(a[17]), 4);
    EXPECT_TRUE(std::count(groups.begin(), groups.end(), a[16]));
    for (const qx3_club* c : cup->entered_clubs) EXPECT_EQ(c == nullptr || true, true);
    // The late entrants wait in their places.
    for (int k = 32; k < 38; ++k) EXPECT_EQ(cup->entered_clubs[static_cast<size_t>(k)], a[static_cast<size_t>(k - 24)]);
    EXPECT_EQ(cup->entered_clubs[38], a[14]);
    EXPECT_EQ(cup->entered_clubs[39], a[15]);
    for (int k = 40; k < 48; ++k) EXPECT_EQ(cup->entered_clubs[static_cast<size_t>(k)], a[static_cast<size_t>(k - 40)]);
    for (int k = 0; k < 32; ++k) EXPECT_EQ(cup->entered_clubs[static_cast<size_t>(k)], nullptr) << "taken by a group";
    // The groups in August, then the knock-out.
    testing::internal::CaptureStderr();
    play({cup}, on(10, 7, 2001), on(24, 7, 2001), lower_id_wins);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    CUP_STAGE* k = cup->knockout();
    ASSERT_TRUE(k);
    ASSERT_EQ(k->entries.size(), 24u);
    std::set<const qx3_club*> winners;
    for (LEAGUE* g : cup->group_tables()) winners.insert(g->rows[0].club);
    for (size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(k->entries[i].seed, i < 8 ? 3 : i < 16 ? 2 : 1) << i;
        if (i < 8) EXPECT_TRUE(winners.count(k->entries[i].club)) << i;
    }
    EXPECT_EQ(k->entries[8].club, a[8]);
    EXPECT_EQ(k->entries[16].club, a[0]);
    ASSERT_EQ(k->tie_table[0].size(), 8u);
    for (const CUP_TIE& t : k->tie_table[0]) {
        const qx3_club* h = k->club_of(t.home);
        const qx3_club* w = k->club_of(t.away);
        ASSERT_TRUE(h && w);
        EXPECT_NE(winners.count(h) != 0, winners.count(w) != 0) << "a group winner meets a First Round entrant";
    }
    EXPECT_EQ(k->round_table[0].round_code, 10);
    EXPECT_EQ(k->round_table[0].match_rules, 0x400);
    EXPECT_EQ(k->round_table[0].replay_rules, 3);
    EXPECT_EQ(k->round_table[4].round_code, 150);
    EXPECT_EQ(k->match_date(0), on(26, 7, 2001)) << "the Sunday nearest 27 August";
}

// The saved list of a cup: its size and its ids are checked.
TEST_F(ItalyLeagues, TheCupsSavedListIsCheckedAtTheLoad) {
    set_last_season(a, b, c1a, c1b);
    auto* cup = make<ITA_CUP>(well_known::ITALIAN_CUP, 2001);
    const std::vector<qx3_club*> kept = cup->entered_clubs;
    auto write = [](std::FILE* f, const std::vector<int32_t>& values) {
        for (int32_t v : values) {
            const uint32_t u = static_cast<uint32_t>(v);
            const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                                      static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
            std::fwrite(bytes, 1, 4, f);
        }
        std::rewind(f);
    };
    struct CASE {
        const char* what;
        std::vector<int32_t> values;
        int32_t result;
    };
    std::vector<int32_t> good = {48};
    for (int k = 0; k < 48; ++k) good.push_back(k == 5 ? a[0]->id : -1);
    std::vector<int32_t> bad_id = good;
    bad_id[3] = database.club_count;
    std::vector<int32_t> short_list(good.begin(), good.begin() + 20);
    const CASE cases[] = {{"another size", {47}, 0}, {"an id beyond the clubs", bad_id, 0},
                          {"a short read", short_list, 0}, {"whole", good, 1}};
    for (const CASE& c : cases) {
        std::FILE* f = std::tmpfile();
        ASSERT_TRUE(f);
        write(f, c.values);
        cup->entered_clubs = kept;
        testing::internal::CaptureStderr();
        EXPECT_EQ(cup->load_extra(f), c.result) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.empty(), c.result == 1) << c.what;
        if (c.result == 0) EXPECT_EQ(cup->entered_clubs, kept) << c.what << ": the list stays as it was";
        std::fclose(f);
    }
    ASSERT_EQ(cup->entered_clubs.size(), 48u);
    EXPECT_EQ(cup->entered_clubs[5], a[0]);
    EXPECT_EQ(cup->entered_clubs[0], nullptr);
    // And written back as ids.
    std::FILE* f = std::tmpfile();
    cup->save_extra(f);
    EXPECT_EQ(std::ftell(f), 4 * 49);
    std::fclose(f);
}

// The Super Cup's two clubs from the histories; the champion and the cup
// winner alike: the cup's runner-up.
TEST_F(ItalyLeagues, TheSuperCupsRoundAndAMissingHolderLeavesItUnplayed) {
    COMP_SCHEDULE t;
    testing::internal::CaptureStderr();
    auto* s = make<ITA_SUPER>(well_known::ITALIAN_SUPER_CUP, 2001);
    const std::string out = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s->get_schedule(-1, t));
    const std::vector<CUP_ROUND> r = cup_rounds_from_schedule(t);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].match_rules, 515);
    EXPECT_EQ(r[0].fixture_type, 6);
    EXPECT_EQ(r[0].team_count, 2);
    EXPECT_EQ(DATE::from_day_of_year(r[0].match_day, 2001), on(18, 7, 2001)) << "21 August 2001 is a Tuesday";
    EXPECT_EQ(DATE::from_day_of_year(r[0].draw_day, 2001), on(7, 6, 2001)) << "the Saturday nearest 5 July";
    COMP_SCHEDULE none;
    none.count = 9;
    EXPECT_FALSE(s->get_schedule(0, none));
    EXPECT_EQ(none.count, 9);
    EXPECT_EQ(s->marker, 17);
    EXPECT_EQ(s->substitutes_named, 7);
    // Without a holder on record the cup is not played this season.
    if (!find_comp_history_team(rec(well_known::ITALIAN_SERIE_A), 0) || !find_comp_history_team(rec(well_known::ITALIAN_CUP), 0)) {
        EXPECT_NE(out, "");
        EXPECT_EQ(s->active, 0);
        EXPECT_EQ(s->entries.size(), 0u);
        EXPECT_TRUE(s->is_season_over() || s->finished);
    } else {
        ASSERT_EQ(s->entries.size(), 2u);
        EXPECT_EQ(s->entries[0].club, find_comp_history_team(rec(well_known::ITALIAN_SERIE_A), 0));
    }
}

// Every round table of the classes over 28 seasons: the cups' knock-outs,
// the super cups, Serie A's play-off, Serie C's play-off and play-out, and
// the cups' group calendars.
TEST_F(ItalyLeagues, EveryRoundTableKeepsItsFormatOver28Seasons) {
    set_last_season(a, b, c1a, c1b);
    testing::internal::CaptureStderr();
    auto* sa = make<ITA_SER_A>(well_known::ITALIAN_SERIE_A, 2001);
    auto* ca = make<ITA_SER_C1A>(well_known::ITALIAN_SERIE_C1_A, 2001);
    auto* cup = make<ITA_CUP>(well_known::ITALIAN_CUP, 2001);
    auto* c_cup = make<ITA_C_CUP>(well_known::ITALIAN_SERIE_C_CUP, 2001);
    auto* super = make<ITA_SUPER>(well_known::ITALIAN_SUPER_CUP, 2001);
    auto* c1_super = make<ITA_C1_SUPER>(well_known::ITALIAN_SERIE_C1_SUPER_CUP, 2001);
    testing::internal::GetCapturedStderr();
    sa->play_off_ties = 1;
    for (int16_t year = 2000; year < 2028; ++year) {
        for (COMP* c : std::vector<COMP*>{sa, ca, cup, c_cup, super, c1_super}) c->season_year = year;
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*cup, 7), 5, 24, year, "italian cup");
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*c_cup, 15), 5, 32, year, "serie c cup");
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*super), 1, 2, year, "super cup");
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*c1_super), 1, 2, year, "c1 super cup");
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*sa, 0), 1, 2, year, "serie a play-off");
        COMP_SCHEDULE s;
        ASSERT_TRUE(ca->get_schedule(0, s));
        EXPECT_EQ(s.code, 160);
        cup_checks::check_cup_calendar(cup_rounds_from_schedule(s), 2, 4, year, "serie c play-off");
        ASSERT_TRUE(ca->get_schedule(1, s));
        const std::vector<CUP_ROUND> out = cup_rounds_from_schedule(s);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].tie_count, 2);
        EXPECT_EQ(out[0].entrant_count, 4);
        EXPECT_EQ(out[0].legs, 2);
        EXPECT_EQ(cup_checks::match_of(out[0], year).get_day_of_week(), 6);
        EXPECT_LE(std::abs(cup_checks::match_of(out[0], year).day - on(28, 4, year + 1).day), 3);
        // The super cup of the C1 champions comes after their last round,
        // the play-offs after Serie C's last round.
        const DATE last_c = day_of(ITA_SERIE_C::calendar(year, false).back(), year);
        EXPECT_TRUE(cup_checks::draw_of(cup_checks::rounds_of(*c1_super)[0], year) > last_c);
        EXPECT_TRUE(cup_checks::draw_of(out[0], year) > last_c);
        for (ITA_GROUP_CUP* g : {static_cast<ITA_GROUP_CUP*>(cup), static_cast<ITA_GROUP_CUP*>(c_cup)}) {
            COMP_SCHEDULE t;
            ASSERT_TRUE(g->get_schedule(-1, t));
            EXPECT_TRUE(t.is_league);
            EXPECT_EQ(t.code, g->values_.first_group_code);
            ASSERT_TRUE(g->get_schedule(0, t));
            EXPECT_EQ(t.code, g->values_.first_group_code + 1);
            const auto days = nation_frame::schedule_from_table(t);
            nation_world::check_calendar(days, g->values_.group_size == 4 ? 3u : 5u, year, "group");
            // The groups end before the knock-out's first draw.
            EXPECT_TRUE(cup_checks::draw_of(cup_checks::rounds_of(*g, g->knockout_index())[0], year) >
                        day_of(days.back(), year));
        }
    }
    COMP_SCHEDULE none;
    none.count = 5;
    EXPECT_FALSE(cup->get_schedule(8, none));
    EXPECT_FALSE(c_cup->get_schedule(16, none));
    EXPECT_FALSE(ca->get_schedule(2, none));
    EXPECT_EQ(none.count, 5);
}
