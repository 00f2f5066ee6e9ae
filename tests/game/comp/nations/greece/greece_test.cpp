// The Greek competitions: the calendars over 28 seasons, a new game's
// divisions, the first season's shrink with and without the relegation
// play-off groups, the change-over with the lower division, the cup's draw
// into nine groups of six with two clubs drawn out who play the first
// knock-out round, its saved pool, its fates and statistics, and the super
// cup's two clubs.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "gre_cup.h"
#include "gre_prm.h"
#include "gre_second.h"
#include "gre_super.h"
#include "league_stage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

struct PART_DAY {
    int day, month, year_offset;
    bool first_season_only;
};
// The divisions' dates as the calendar tables list them (months 0-based).
const PART_DAY kPremier[30] = {
    {10, 7, 0, true},  {17, 7, 0, false}, {24, 7, 0, false}, {1, 8, 0, false},  {15, 8, 0, false},
    {22, 8, 0, false}, {29, 8, 0, false}, {5, 9, 0, false},  {12, 9, 0, false}, {19, 9, 0, false},
    {26, 9, 0, false}, {3, 10, 0, false}, {10, 10, 0, false}, {17, 10, 0, false}, {7, 0, 1, true},
    {14, 0, 1, true},  {21, 0, 1, true},  {28, 0, 1, false}, {4, 1, 1, false},  {11, 1, 1, false},
    {18, 1, 1, false}, {25, 1, 1, false}, {4, 2, 1, false},  {11, 2, 1, false}, {18, 2, 1, false},
    {1, 3, 1, false},  {8, 3, 1, false},  {22, 3, 1, false}, {29, 3, 1, false}, {6, 4, 1, false},
};
const PART_DAY kSecond[30] = {
    {16, 7, 0, true},  {23, 7, 0, false}, {30, 7, 0, false}, {7, 8, 0, false},  {14, 8, 0, false},
    {21, 8, 0, false}, {28, 8, 0, false}, {4, 9, 0, false},  {11, 9, 0, false}, {18, 9, 0, false},
    {25, 9, 0, false}, {2, 10, 0, false}, {9, 10, 0, false}, {16, 10, 0, false}, {6, 0, 1, true},
    {13, 0, 1, true},  {20, 0, 1, true},  {27, 0, 1, false}, {3, 1, 1, false},  {10, 1, 1, false},
    {17, 1, 1, false}, {24, 1, 1, false}, {3, 2, 1, false},  {10, 2, 1, false}, {17, 2, 1, false},
    {24, 2, 1, false}, {31, 2, 1, false}, {7, 3, 1, false},  {21, 3, 1, false}, {28, 3, 1, false},
};

// Each entry on the nearest of its weekday to the listed date (three days
// away back, four forward); an entry that meets an earlier one there is
// played four days later in the evening.
void check_days(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, const PART_DAY* days, int weekday, int16_t year,
                const char* what) {
    std::vector<DATE> plain;
    for (size_t i = 0; i < 30; ++i) {
        if (days[i].first_season_only && year != 2000) continue;
        const DATE listed = on(days[i].day, days[i].month, year + days[i].year_offset);
        const int back = ((listed.get_day_of_week() - weekday) % 7 + 7) % 7;
        plain.push_back(back <= 3 ? listed.add_days(-back) : listed.add_days(7 - back));
    }
    ASSERT_EQ(s.size(), plain.size()) << what << " " << year;
    for (size_t i = 0; i < s.size(); ++i) {
        bool met = false;
        for (size_t k = 0; k < i; ++k) met = met || plain[k] == plain[i];
        EXPECT_EQ(day_of(s[i], year), met ? plain[i].add_days(4) : plain[i]) << what << " " << year << " " << i;
        EXPECT_EQ(s[i].time_slot, met ? 2 : 1) << what << " " << year << " " << i;
        EXPECT_EQ(s[i].moved_matches[0].notice, -1);
    }
}

}  // namespace

TEST(GreeceCalendars, EveryCalendarKeepsItsCountAndSeasonOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        const size_t n = year == 2000 ? 30 : 26;
        nation_world::check_calendar(greece::division_calendar(true, year), n, year, "premier division");
        nation_world::check_calendar(greece::division_calendar(false, year), n, year, "second division");
        check_days(greece::division_calendar(true, year), kPremier, 6, year, "premier division");
        check_days(greece::division_calendar(false, year), kSecond, 5, year, "second division");
        nation_world::check_calendar(greece::play_off_calendar(year), 3, year, "play-off");
        nation_world::check_calendar(GRE_CUP::group_calendar(year), 5, year, "cup groups");
        cup_checks::check_cup_calendar(GRE_CUP::knockout_rounds(year), 5, 20, year, "greek cup");
        cup_checks::check_cup_calendar(GRE_SUPER::rounds(year), 1, 2, year, "greek super cup");
        // The play-off after the divisions' last match day.
        const auto p = greece::play_off_calendar(year);
        EXPECT_TRUE(day_of(p[0], year) > day_of(greece::division_calendar(true, year).back(), year));
        for (const auto& e : p) EXPECT_EQ(day_of(e, year).get_day_of_week(), 6);
    }
    // Exact dates of 2000 where the listed date is the weekday itself.
    const auto p = greece::play_off_calendar(2000);
    EXPECT_EQ(day_of(p[0], 2000), on(13, 4, 2001));
    EXPECT_EQ(day_of(p[2], 2000), on(27, 4, 2001));
    const auto g = GRE_CUP::group_calendar(2001);
    EXPECT_EQ(day_of(g[1], 2001), on(19, 7, 2001)) << "the Sunday nearest 22 August";
    EXPECT_EQ(g[0].time_slot, 2);
    EXPECT_EQ(g[1].time_slot, 1);
    const auto k = GRE_CUP::knockout_rounds(2000);
    const int16_t codes[5] = {20, 30, 120, 130, 150};
    const int8_t legs[5] = {1, 1, 2, 2, 1};
    const uint16_t first_rules[5] = {3, 3, 0, 0, 3}, second_rules[5] = {0, 0, 3, 3, 0};
    const uint8_t types[5] = {4, 4, 4, 6, 6};
    for (size_t r = 0; r < 5; ++r) {
        EXPECT_EQ(k[r].round_code, codes[r]);
        EXPECT_EQ(k[r].legs, legs[r]);
        EXPECT_EQ(k[r].replay_days, legs[r] == 2 ? 14 : 0);
        EXPECT_EQ(k[r].match_rules, first_rules[r]);
        EXPECT_EQ(k[r].replay_rules, second_rules[r]);
        EXPECT_EQ(k[r].fixture_type, types[r]);
        EXPECT_EQ(k[r].winner_money, -1);
        EXPECT_EQ(k[r].loser_money, 0);
        EXPECT_EQ(k[r].time_slot, 2);
    }
    EXPECT_EQ(k[1].entrant_count, 12);
    EXPECT_EQ(k[1].first_entrant, 8);
    const auto s = GRE_SUPER::rounds(2000);
    EXPECT_EQ(s[0].venue_flags, 4);
    EXPECT_EQ(s[0].match_rules, 3);
    EXPECT_EQ(s[0].fixture_type, 6);
    EXPECT_EQ(cup_checks::match_of(s[0], 2000), on(2, 7, 2000)) << "2 August 2000 is a Wednesday";
}

namespace {

class GreeceComps : public nation_world::NationLeagues {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> premier, second, lower;
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        premier = lent.lend(16, rec(well_known::GREEK_PREMIER_DIVISION), well_known::GREECE);
        second = lent.lend(16, rec(well_known::GREEK_SECOND_DIVISION), well_known::GREECE);
        lower = lent.lend(26, rec(well_known::GREEK_LOWER_DIVISION), well_known::GREECE);
        finance_manager = &money;
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    static std::vector<qx3_club*> ids_in_order(std::vector<qx3_club*> clubs) {
        std::sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) { return a->id < b->id; });
        return clubs;
    }
};

void lower_id_wins(FIXTURE& f) {
    f.home_goals = f.home_id < f.away_id ? 2 : 0;
    f.away_goals = f.home_id < f.away_id ? 0 : 1;
    f.home_goals_aet = f.home_goals;
    f.away_goals_aet = f.away_goals;
}
void all_level(FIXTURE& f) {
    f.home_goals = 0;
    f.away_goals = 0;
}

}  // namespace

TEST_F(GreeceComps, ANewGameSetsBothDivisionsUpForTheFirstSeason) {
    testing::internal::CaptureStderr();
    auto* p = make<GRE_PRM>(well_known::GREEK_PREMIER_DIVISION, 2000);
    auto* s = make<GRE_SECOND>(well_known::GREEK_SECOND_DIVISION, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(p->rows.size(), 16u);
    ASSERT_EQ(s->rows.size(), 16u);
    const uint8_t breaks[4] = {1, 2, 3, 0};
    for (LEAGUE* l : {static_cast<LEAGUE*>(p), static_cast<LEAGUE*>(s)}) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->tie_break_rules[k], breaks[k]);
        EXPECT_EQ(l->marker, 32);
        EXPECT_EQ(l->importance, 20);
        EXPECT_EQ(l->flags, 2);
        EXPECT_EQ(l->substitutes_named, 5);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(l->league_flags, 0x43);
        EXPECT_EQ(l->planned_stage_count, 1);
        EXPECT_EQ(l->prize_base, 13600000);
        EXPECT_EQ(l->prize_mode, 1);
        EXPECT_EQ(l->schedule_count, 30);
        l->compute_matches_per_club();
        EXPECT_EQ(l->matches_per_club, 30);
        for (const LEAGUE_ROW& r : l->rows) EXPECT_EQ(money.tv[r.club], 500000);
        EXPECT_EQ(fixtures_of(l->record, -2, 2000), 240u);
    }
    const uint8_t pz[4] = {0, 0, 0, 2}, sz[4] = {2, 0, 0, 4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p->zone_counts[k], pz[k]);
        EXPECT_EQ(s->zone_counts[k], sz[k]);
    }
    EXPECT_EQ(p->next_linked_index, rec(well_known::GREEK_SECOND_DIVISION)->id);
    EXPECT_EQ(s->parent_index, rec(well_known::GREEK_PREMIER_DIVISION)->id);
    COMP_SCHEDULE t;
    ASSERT_TRUE(p->get_schedule(0, t));
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t.code, 1100);
    t.count = 42;
    EXPECT_FALSE(s->get_schedule(1, t));
    EXPECT_EQ(t.count, 42);
}

// Points far apart: the twelfth more than five clear of the thirteenth, the
// tenth of the eleventh in the Second Division: no play-off, four and six
// go down; the change-over leaves both divisions at fourteen and brings
// two lower-division clubs up.
TEST_F(GreeceComps, TheFirstSeasonShrinksWithoutAPlayOffWhenTheGapIsWide) {
    auto* p = make<GRE_PRM>(well_known::GREEK_PREMIER_DIVISION, 2000);
    auto* s = make<GRE_SECOND>(well_known::GREEK_SECOND_DIVISION, 2000);
    testing::internal::CaptureStderr();
    cup_play::play_days({p, s}, on(1, 7, 2000), on(31, 4, 2001), lower_id_wins);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    ASSERT_TRUE(p->is_finished(1, 0));
    ASSERT_TRUE(s->is_finished(1, 0));
    EXPECT_EQ(p->last_stage_index, -1);
    EXPECT_EQ(p->planned_stage_count, 0);
    EXPECT_EQ(p->zone_counts[3], 4);
    EXPECT_EQ(s->zone_counts[3], 6);
    for (size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(p->rows[k].fate == FATE_RELEGATED, k >= 12) << k;
        EXPECT_EQ(s->rows[k].fate == FATE_RELEGATED, k >= 10) << k;
    }
    EXPECT_EQ(p->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(s->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(s->rows[1].fate, FATE_PROMOTED);
    EXPECT_EQ(p->season_end_done, 1);
    std::vector<qx3_club*> down, up, dropped;
    for (size_t k = 12; k < 16; ++k) down.push_back(p->rows[k].club);
    for (size_t k = 0; k < 2; ++k) up.push_back(s->rows[k].club);
    for (size_t k = 10; k < 16; ++k) dropped.push_back(s->rows[k].club);
    testing::internal::CaptureStderr();
    current_date = on(20, 5, 2001);
    p->start_new_season();
    const std::string change = testing::internal::GetCapturedStderr();
    EXPECT_EQ(change.find("Error"), std::string::npos) << change.substr(0, 2000);
    for (qx3_club* c : down) EXPECT_EQ(c->division, rec(well_known::GREEK_SECOND_DIVISION)) << c->name;
    for (qx3_club* c : up) EXPECT_EQ(c->division, rec(well_known::GREEK_PREMIER_DIVISION)) << c->name;
    for (qx3_club* c : dropped) EXPECT_EQ(c->division, rec(well_known::GREEK_LOWER_DIVISION)) << c->name;
    int32_t risen = 0;
    for (qx3_club* c : lower) risen += c->division == rec(well_known::GREEK_SECOND_DIVISION);
    EXPECT_EQ(risen, 2);
    EXPECT_EQ(members(rec(well_known::GREEK_PREMIER_DIVISION)), 14);
    EXPECT_EQ(members(rec(well_known::GREEK_SECOND_DIVISION)), 14);
    for (LEAGUE* l : {static_cast<LEAGUE*>(p), static_cast<LEAGUE*>(s)}) {
        EXPECT_EQ(l->season_year, 2001);
        EXPECT_EQ(l->rows.size(), 14u);
        EXPECT_EQ(l->planned_stage_count, 0) << "no play-off after the first season";
        EXPECT_EQ(l->schedule_count, 26);
        EXPECT_EQ(l->prize_base, 10500000);
        EXPECT_EQ(fixtures_of(l->record, -2, 2001), 182u);
    }
    EXPECT_EQ(p->zone_counts[3], 1);
    EXPECT_EQ(s->zone_counts[0], 1);
    EXPECT_EQ(s->zone_counts[3], 2);
}

// All level: the play-off groups are made, the eleventh and the ninth
// joining; each starts from its regular-season record with no match
// played; their bottom two go down, the others are safe.
TEST_F(GreeceComps, TheFirstSeasonsPlayOffGroupsDecideTheLastPlaces) {
    auto* p = make<GRE_PRM>(well_known::GREEK_PREMIER_DIVISION, 2000);
    auto* s = make<GRE_SECOND>(well_known::GREEK_SECOND_DIVISION, 2000);
    testing::internal::CaptureStderr();
    cup_play::play_days({p, s}, on(1, 7, 2000), on(7, 4, 2001), all_level);
    ASSERT_EQ(p->last_stage_index, 0);
    ASSERT_EQ(s->last_stage_index, 0);
    EXPECT_EQ(p->season_end_done, 0) << "the season is recorded after the play-off";
    auto* ps = dynamic_cast<LEAGUE_STAGE*>(p->stages[0]);
    auto* ss = dynamic_cast<LEAGUE_STAGE*>(s->stages[0]);
    ASSERT_TRUE(ps && ss);
    EXPECT_EQ(ps->stage_code, 1100);
    const std::vector<qx3_club*> pg = {p->rows[10].club, p->rows[11].club, p->rows[12].club, p->rows[13].club};
    const std::vector<qx3_club*> sg = {s->rows[8].club, s->rows[9].club, s->rows[10].club, s->rows[11].club};
    ASSERT_EQ(ps->rows.size(), 4u);
    ASSERT_EQ(ss->rows.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(p->rows[10 + k].fate, FATE_RELEGATION_PLAY_OFF);
        const LEAGUE_ROW* r = ps->find_club_row(pg[k]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->overall.played, 0);
        EXPECT_EQ(r->overall.drawn, 30);
        EXPECT_EQ(r->overall.points, 30);
        EXPECT_EQ(r->home.drawn, 15);
        EXPECT_TRUE(ss->find_club_row(sg[k]));
    }
    EXPECT_EQ(fixtures_of(p->record, 0, 2000), 6u) << "four clubs meeting once";
    cup_play::play_days({p, s}, on(8, 4, 2001), on(31, 4, 2001), all_level);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    ASSERT_TRUE(p->is_finished(1, 0));
    EXPECT_EQ(p->season_end_done, 1);
    // The play-off's order: all level, the club id settles; its last two
    // down, the others safe.
    ps->sort_table();
    ss->sort_table();
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(p->find_club_row(ps->rows[k].club)->fate, k >= 2 ? FATE_RELEGATED : FATE_NOTHING_TO_PLAY_FOR) << k;
        EXPECT_EQ(s->find_club_row(ss->rows[k].club)->fate, k >= 2 ? FATE_RELEGATED : FATE_NOTHING_TO_PLAY_FOR) << k;
    }
    int32_t relegated[2] = {0, 0};
    for (const LEAGUE_ROW& r : p->rows) relegated[0] += r.fate == FATE_RELEGATED;
    for (const LEAGUE_ROW& r : s->rows) relegated[1] += r.fate == FATE_RELEGATED;
    EXPECT_EQ(relegated[0], 4);
    EXPECT_EQ(relegated[1], 6);
    EXPECT_EQ(p->rows[14].fate, FATE_RELEGATED);
    EXPECT_EQ(p->rows[15].fate, FATE_RELEGATED);
    current_date = on(20, 5, 2001);
    testing::internal::CaptureStderr();
    p->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(members(rec(well_known::GREEK_PREMIER_DIVISION)), 14);
    EXPECT_EQ(members(rec(well_known::GREEK_SECOND_DIVISION)), 14);
    EXPECT_EQ(p->last_stage_index, -1);
}

// The gap rule on the table as it stands after the regular season.
TEST_F(GreeceComps, ThePlayOffsGapRule) {
    struct CASE {
        int16_t eleventh, twelfth, thirteenth;
        size_t group;  // 0: no play-off
    } cases[] = {{40, 40, 34, 0}, {40, 40, 35, 4}, {46, 40, 35, 3}, {45, 40, 35, 4}, {50, 44, 44, 3}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eleventh << " " << c.twelfth << " " << c.thirteenth);
        auto* p = make<GRE_PRM>(well_known::GREEK_PREMIER_DIVISION, 2000);
        p->rows[10].overall.points = c.eleventh;
        p->rows[11].overall.points = c.twelfth;
        p->rows[12].overall.points = c.thirteenth;
        p->rows[13].overall.points = static_cast<int16_t>(c.thirteenth - 1);
        testing::internal::CaptureStderr();
        p->advance_stage();
        testing::internal::GetCapturedStderr();
        if (c.group == 0) {
            EXPECT_EQ(p->last_stage_index, -1);
            EXPECT_EQ(p->planned_stage_count, 0);
            EXPECT_EQ(p->zone_counts[3], 4);
        } else {
            ASSERT_EQ(p->last_stage_index, 0);
            auto* g = dynamic_cast<LEAGUE*>(p->stages[0]);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->rows.size(), c.group);
            EXPECT_EQ(g->zone_counts[3], 2);
            EXPECT_EQ(g->league_flags, 40);
            EXPECT_EQ(p->rows[10].fate == FATE_RELEGATION_PLAY_OFF, c.group == 4);
            EXPECT_EQ(p->rows[13].fate, FATE_RELEGATION_PLAY_OFF);
            EXPECT_EQ(g->find_club_row(p->rows[12].club)->overall.points, c.thirteenth);
        }
        // A second request is past the last stage: reported, nothing made.
        testing::internal::CaptureStderr();
        const int32_t before = p->last_stage_index;
        p->advance_stage();
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(p->last_stage_index, before);
        for (COMP*& entry : comp_table)
            if (entry == p) entry = nullptr;
        made.pop_back();
    }
}

namespace {

// The cup's groups: the league's own table and stages 0-7.
std::vector<LEAGUE*> groups_of(GRE_CUP* c) {
    std::vector<LEAGUE*> out = {c};
    for (int32_t k = 0; k < 8; ++k) out.push_back(dynamic_cast<LEAGUE*>(c->stages[static_cast<size_t>(k)]));
    return out;
}

}  // namespace

// The draw: 54 clubs into nine groups of six, each group with at least one
// Premier Division club, two clubs drawn out; the groups' winners and
// runners-up and the two drawn out make the knock-out of twenty, whose
// first round the two drawn out play.
TEST_F(GreeceComps, TheCupDrawsNineGroupsOfSixAndTwoClubsOut) {
    testing::internal::CaptureStderr();
    auto* c = make<GRE_CUP>(well_known::GREEK_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(c->active, 1);
    EXPECT_EQ(c->marker, 32);
    EXPECT_EQ(c->importance, 12);
    EXPECT_EQ(c->league_flags, 40);
    EXPECT_EQ(c->fixture_tag, 4);
    EXPECT_EQ(c->prize_base, 600000);
    EXPECT_EQ(c->prize_mode, 2);
    EXPECT_EQ(c->planned_stage_count, 9);
    EXPECT_EQ(c->last_stage_index, 7);
    EXPECT_EQ(c->tie_break_rules[0], 4);
    EXPECT_EQ(c->tie_break_rules[1], 1);
    EXPECT_EQ(c->tie_break_rules[2], 2);
    EXPECT_EQ(c->tie_break_rules[3], 0);
    ASSERT_EQ(c->club_pool.size(), 56u);
    for (size_t k = 0; k < 54; ++k) EXPECT_EQ(c->club_pool[k], nullptr) << k;
    ASSERT_TRUE(c->club_pool[54] && c->club_pool[55]);
    std::set<qx3_club*> all = {c->club_pool[54], c->club_pool[55]};
    const std::set<qx3_club*> p(premier.begin(), premier.end()), s(second.begin(), second.end());
    std::vector<LEAGUE*> groups = groups_of(c);
    for (size_t g = 0; g < groups.size(); ++g) {
        ASSERT_TRUE(groups[g]) << g;
        ASSERT_EQ(groups[g]->rows.size(), 6u) << g;
        int32_t from_premier = 0;
        for (const LEAGUE_ROW& r : groups[g]->rows) {
            all.insert(r.club);
            from_premier += p.count(r.club) ? 1 : 0;
        }
        EXPECT_GE(from_premier, 1) << "group " << g + 1;
        EXPECT_EQ(groups[g]->stage_code, 1000 + static_cast<int16_t>(g)) << g;
        EXPECT_EQ(fixtures_of(c->record, g == 0 ? -1 : static_cast<int16_t>(g - 1), 2000), 15u) << g;
    }
    EXPECT_EQ(all.size(), 56u);
    for (qx3_club* x : premier) EXPECT_TRUE(all.count(x)) << x->name;
    for (qx3_club* x : second) EXPECT_TRUE(all.count(x)) << x->name;
    int32_t lower_in = 0;
    for (qx3_club* x : lower) lower_in += all.count(x) ? 1 : 0;
    EXPECT_EQ(lower_in, 24) << "the lower division's share in the first season";
    const qx3_club* out[2] = {c->club_pool[54], c->club_pool[55]};
    // The groups played: the lower id wins.
    testing::internal::CaptureStderr();
    cup_play::play_days({c}, on(1, 7, 2000), on(20, 8, 2000), lower_id_wins);
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    ASSERT_EQ(c->last_stage_index, 8);
    CUP_STAGE* k = c->knockout();
    ASSERT_TRUE(k);
    ASSERT_EQ(k->entries.size(), 20u);
    EXPECT_EQ(k->entries[0].club, out[0]);
    EXPECT_EQ(k->entries[1].club, out[1]);
    std::set<const qx3_club*> qualifiers;
    for (LEAGUE* g : groups)
        for (size_t q = 0; q < 2; ++q) {
            qualifiers.insert(ids_in_order({g->rows[0].club, g->rows[1].club, g->rows[2].club, g->rows[3].club,
                                            g->rows[4].club, g->rows[5].club})[q]);
            EXPECT_EQ(g->rows[q].fate, FATE_QUALIFIED_B);
        }
    std::set<const qx3_club*> knocked;
    for (size_t e = 2; e < 20; ++e) knocked.insert(k->entries[e].club);
    EXPECT_EQ(knocked, qualifiers);
    ASSERT_FALSE(k->tie_table.empty());
    ASSERT_EQ(k->tie_table[0].size(), 4u);
    std::set<const qx3_club*> first_round;
    for (const auto& tie : k->tie_table[0]) {
        first_round.insert(k->club_of(tie.home));
        first_round.insert(k->club_of(tie.away));
    }
    EXPECT_TRUE(first_round.count(out[0]) && first_round.count(out[1])) << "the two drawn out play the first round";
    EXPECT_EQ(first_round.size(), 8u);
    // The group fates in the staff records.
    int32_t qualified = 0;
    for (const auto& call : records.calls) qualified += call.kind == "qualified" && call.division == c->record;
    EXPECT_EQ(qualified, 18);
    // On to the final: one winner, in the cup's history.
    testing::internal::CaptureStderr();
    cup_play::play_days({c}, on(21, 8, 2000), on(15, 4, 2001), lower_id_wins);
    output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    EXPECT_TRUE(c->is_finished(1, 0));
    EXPECT_EQ(c->season_end_done, 1);
    cup_checks::check_knock_out(k, "greek cup knock-out");
}

// The statistics: the pool ranked by reputation in the knock-out's
// brackets and then the groups' blocks of nine; a group's places shown as
// the knock-out places they lead to.
TEST_F(GreeceComps, TheCupsRankingAndTablePlaces) {
    auto* c = make<GRE_CUP>(well_known::GREEK_CUP, 2000);
    ASSERT_TRUE(c->stats);
    std::vector<qx3_club*> by_reputation(premier);
    by_reputation.insert(by_reputation.end(), second.begin(), second.end());
    std::set<qx3_club*> drawn;
    for (LEAGUE* g : groups_of(c))
        for (const LEAGUE_ROW& r : g->rows) drawn.insert(r.club);
    drawn.insert(c->club_pool[54]);
    drawn.insert(c->club_pool[55]);
    std::vector<qx3_club*> clubs(drawn.begin(), drawn.end());
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) { return a->id < b->id; });
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
    // Positions by rank: 1, 2, 3 3, 5 x4, 9 x8, 17 x4, then 21, 30, 39, 48
    // in nines.
    std::vector<uint8_t> expected = {1, 2, 3, 3};
    for (int k = 0; k < 4; ++k) expected.push_back(5);
    for (int k = 0; k < 8; ++k) expected.push_back(9);
    for (int k = 0; k < 4; ++k) expected.push_back(17);
    for (uint8_t p : {21, 30, 39, 48})
        for (int k = 0; k < 9; ++k) expected.push_back(p);
    ASSERT_EQ(expected.size(), 56u);
    std::map<int32_t, std::vector<uint8_t>> by_rep;
    for (size_t i = 0; i < clubs.size(); ++i) by_rep[clubs[i]->reputation].push_back(expected[i]);
    for (qx3_club* x : clubs) {
        TEAM_STATS_ROW* r = c->stats->find_team_row(x);
        ASSERT_TRUE(r);
        const std::vector<uint8_t>& possible = by_rep[x->reputation];
        EXPECT_NE(std::find(possible.begin(), possible.end(), r->ranking_position), possible.end()) << x->name;
    }
    // Group places 1-4 mapped, 5 and 6 unchanged; the knock-out's stored
    // as given.
    struct CASE {
        int32_t stage;
        uint8_t expected, best, worst;
        uint8_t want[3];
    } cases[] = {
        {-1, 1, 1, 2, {17, 1, 17}}, {3, 2, 2, 3, {17, 1, 21}}, {7, 3, 3, 4, {21, 21, 30}},
        {0, 4, 4, 5, {30, 30, 5}},  {2, 6, 5, 6, {6, 5, 6}},   {8, 1, 1, 2, {1, 1, 2}},
    };
    qx3_club* x = clubs[0];
    for (const CASE& k : cases) {
        TEAM_STATS_ROW* r = c->set_club_table_zones(x, k.stage, k.expected, k.best, k.worst);
        ASSERT_TRUE(r);
        for (int z = 0; z < 3; ++z) EXPECT_EQ(r->zones[z], k.want[z]) << "stage " << k.stage << " zone " << z;
    }
}

// The pool in the working file: read back whole; a count other than the
// pool's, an id beyond the clubs or a short file are refused.
TEST_F(GreeceComps, TheCupsSavedPoolIsCheckedOnLoading) {
    auto* c = make<GRE_CUP>(well_known::GREEK_CUP, 2000);
    const std::vector<qx3_club*> pool = c->club_pool;
    auto write = [](const std::vector<int32_t>& words) {
        std::FILE* f = std::tmpfile();
        for (int32_t w : words) {
            const uint32_t u = static_cast<uint32_t>(w);
            const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                                  static_cast<uint8_t>(u >> 24)};
            std::fwrite(b, 1, 4, f);
        }
        std::rewind(f);
        return f;
    };
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    c->save_extra(f);
    EXPECT_EQ(std::ftell(f), 4 + 4 * 56);
    std::rewind(f);
    uint8_t head[8];
    ASSERT_EQ(std::fread(head, 1, 8, f), 8u);
    EXPECT_EQ(head[0], 56);
    EXPECT_EQ(head[4], 0xff) << "an empty slot is -1";
    std::rewind(f);
    c->club_pool.assign(56, nullptr);
    EXPECT_EQ(c->load_extra(f), 1);
    EXPECT_EQ(c->club_pool, pool);
    std::fclose(f);
    std::vector<int32_t> good(57, -1);
    good[0] = 56;
    good[55] = premier[3]->id;
    good[56] = premier[4]->id;
    struct CASE {
        const char* what;
        std::vector<int32_t> words;
        int32_t result;
    };
    std::vector<int32_t> wrong_count = good;
    wrong_count[0] = 55;
    std::vector<int32_t> huge = good;
    huge[0] = 1 << 28;
    std::vector<int32_t> bad_id = good;
    bad_id[10] = database.club_count;
    std::vector<int32_t> below = good;
    below[10] = -2;
    std::vector<int32_t> short_file(good.begin(), good.begin() + 20);
    const CASE cases[] = {{"whole", good, 1},         {"a count of 55", wrong_count, 0}, {"a huge count", huge, 0},
                          {"an id past the clubs", bad_id, 0}, {"an id below -1", below, 0}, {"short", short_file, 0}};
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.what);
        c->club_pool = pool;
        std::FILE* g = write(k.words);
        testing::internal::CaptureStderr();
        EXPECT_EQ(c->load_extra(g), k.result);
        const std::string out = testing::internal::GetCapturedStderr();
        if (k.result == 1) {
            EXPECT_EQ(out, "");
            EXPECT_EQ(c->club_pool[54], premier[3]);
            EXPECT_EQ(c->club_pool[55], premier[4]);
        } else {
            EXPECT_NE(out.find("gre_cup"), std::string::npos);
            EXPECT_EQ(c->club_pool, pool) << "the pool as it was";
        }
        std::fclose(g);
    }
}

// Fewer than 56 clubs: reported, no draw, the cup sleeps for the season
// and the next change-over starts it again.
TEST_F(GreeceComps, TooFewClubsSleepTheCup) {
    for (size_t k = 0; k < 3; ++k) lower[k]->division = rec(well_known::A_LOWER_DIVISION);
    testing::internal::CaptureStderr();
    auto* c = make<GRE_CUP>(well_known::GREEK_CUP, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("gre_cup"), std::string::npos);
    EXPECT_EQ(c->active, 0);
    EXPECT_TRUE(c->rows.empty());
    EXPECT_EQ(c->last_stage_index, -1);
    EXPECT_TRUE(c->is_finished(1, 1));
    EXPECT_EQ(fixtures_of(c->record, -2, 2000), 0u);
    // The clubs back: the next season draws.
    for (size_t k = 0; k < 3; ++k) lower[k]->division = rec(well_known::GREEK_LOWER_DIVISION);
    for (qx3_club* x : lent.lend(2, rec(well_known::GREEK_LOWER_DIVISION), well_known::GREECE)) lower.push_back(x);
    testing::internal::CaptureStderr();
    c->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(c->season_year, 2001);
    EXPECT_EQ(c->active, 1);
    EXPECT_EQ(c->last_stage_index, 7);
}

// The super cup: the premier division's holder against the cup holder;
// after a double the premier division's runner-up.
TEST_F(GreeceComps, TheSuperCupAfterADouble) {
    struct HISTORY_COMP : LEAGUE {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    } league, cup;
    league.record = rec(well_known::GREEK_PREMIER_DIVISION);
    cup.record = rec(well_known::GREEK_CUP);
    std::vector<qx3_club_comp_history*> added;
    auto season = [&](COMP& c, qx3_club* w, qx3_club* r, int16_t year) {
        qx3_club_comp_history* e = add_comp_history_entry(&c, w, r, nullptr, nullptr);
        ASSERT_TRUE(e);
        e->year = year;
        added.push_back(e);
    };
    struct CLEAN {
        std::vector<qx3_club_comp_history*>& list;
        ~CLEAN() {
            for (qx3_club_comp_history* e : list) e->competition = nullptr;
        }
    } clean{added};
    season(league, premier[0], premier[1], 2100);
    season(cup, second[0], premier[2], 2100);
    testing::internal::CaptureStderr();
    auto* super = make<GRE_SUPER>(well_known::GREEK_SUPER_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, premier[0]);
    EXPECT_EQ(super->entries[1].club, second[0]);
    EXPECT_EQ(super->marker, 32);
    season(cup, premier[0], premier[2], 2101);
    EXPECT_EQ(super->select_clubs(), 1);
    EXPECT_EQ(super->entries[1].club, premier[1]) << "the premier division's runner-up";
    season(league, premier[0], nullptr, 2102);
    testing::internal::CaptureStderr();
    EXPECT_EQ(super->select_clubs(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("gre_super"), std::string::npos);
}
