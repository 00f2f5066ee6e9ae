// The Polish competitions: the calendars over 28 seasons, a new game's set
// up, the promotion play-off on a seeded season (made once the First
// Division has finished, both ways of its result) with its news texts and
// standing values, the change-over with the lower pool, and the cups'
// entries.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "pol_cup.h"
#include "pol_first.h"
#include "pol_lge_cup.h"
#include "pol_second.h"
#include "pol_super.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

void check_days(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t count, int16_t year, const char* what) {
    nation_world::check_calendar(s, count, year, what);
    for (size_t i = 0; i < s.size(); ++i) {
        const DATE d = day_of(s[i], year);
        if (i > 0) {
            EXPECT_TRUE(d > day_of(s[i - 1], year)) << what << " " << year << " " << i;
        }
        const int wd = d.get_day_of_week();
        // A Wednesday on the date of a Saturday's matchday moves on four
        // days, to a Sunday evening.
        EXPECT_TRUE(wd == 5 || wd == 2 || wd == 6) << what << " " << year << " " << i << ": Saturdays and Wednesdays";
        EXPECT_EQ(s[i].time_slot, wd == 5 ? 1 : 2);
        EXPECT_EQ(s[i].moved_matches[0].notice, -1) << "no televised matches";
    }
}

// Rounds in order, each drawn before it is played, the tie tree fed by the
// entries in order.
void check_rounds(const std::vector<CUP_ROUND>& r, size_t count, int32_t teams, int16_t year, const char* what) {
    ASSERT_EQ(r.size(), count) << what;
    int32_t entered = 0;
    for (size_t k = 0; k < r.size(); ++k) {
        SCOPED_TRACE(testing::Message() << what << " " << year << " round " << k);
        EXPECT_TRUE(cup_checks::match_of(r[k], year) > cup_checks::draw_of(r[k], year));
        if (k > 0) {
            EXPECT_TRUE(cup_checks::match_of(r[k], year) > cup_checks::match_of(r[k - 1], year));
            EXPECT_TRUE(cup_checks::draw_of(r[k], year) > cup_checks::draw_of(r[k - 1], year));
        }
        EXPECT_EQ(r[k].team_count, 2 * r[k].tie_count);
        EXPECT_EQ(r[k].team_count, (k == 0 ? 0 : r[k - 1].tie_count) + r[k].entrant_count);
        if (r[k].entrant_count > 0) {
            EXPECT_EQ(r[k].first_entrant, entered);
        }
        entered += r[k].entrant_count;
        EXPECT_TRUE(on(20, 5, year + 1) > cup_checks::match_of(r[k], year)) << "before the change-over";
        EXPECT_TRUE(cup_checks::draw_of(r[k], year) > on(20, 5, year)) << "after the change-over";
    }
    EXPECT_EQ(entered, teams);
    EXPECT_EQ(r.back().tie_count, 1);
}

}  // namespace

TEST(PolandCalendars, EachCalendarKeepsItsCountOrderAndWeekdaysOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        check_days(POL_FIRST::calendar(year), 30, year, "first division");
        check_days(POL_SECOND::calendar(year), 38, year, "second division");
        check_rounds(POL_CUP::rounds(year), 7, 80, year, "polish cup");
        check_rounds(POL_LGE_CUP::rounds(year), 7, 36, year, "league cup");
        check_rounds(POL_SUPER::rounds(year), 1, 2, year, "super cup");
        const std::vector<CUP_ROUND> p = POL_SECOND::play_off_round(year);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].legs, 2);
        EXPECT_EQ(p[0].replay_days, 4);
        EXPECT_EQ(p[0].replay_rules, 3) << "extra time and penalties in the second leg";
        EXPECT_EQ(cup_checks::match_of(p[0], year).get_day_of_week(), 5);
        EXPECT_EQ(cup_checks::draw_of(p[0], year).get_day_of_week(), 6);
        EXPECT_TRUE(cup_checks::match_of(p[0], year) > day_of(POL_SECOND::calendar(year).back(), year));
        EXPECT_TRUE(on(20, 5, year + 1) > cup_checks::match_of(p[0], year).add_days(4));
        // The Polish Cup's first draw comes within the week before its
        // matches.
        const std::vector<CUP_ROUND> cup = POL_CUP::rounds(year);
        const DATE draw = cup_checks::draw_of(cup[0], year), match = cup_checks::match_of(cup[0], year);
        EXPECT_TRUE(match > draw && draw.add_days(7) > match) << year;
    }
    EXPECT_EQ(day_of(POL_FIRST::calendar(2000)[0], 2000), on(22, 6, 2000));
    EXPECT_EQ(day_of(POL_FIRST::calendar(2000)[17], 2000), on(14, 2, 2001)) << "the Wednesday nearest 15 March";
    EXPECT_EQ(day_of(POL_FIRST::calendar(2000)[29], 2000), on(26, 4, 2001));
    EXPECT_EQ(day_of(POL_SECOND::calendar(2000)[8], 2000), on(20, 8, 2000));
    EXPECT_EQ(day_of(POL_SECOND::calendar(2000)[37], 2000), on(26, 4, 2001));
    const std::vector<CUP_ROUND> cup = POL_CUP::rounds(2000);
    EXPECT_EQ(cup[0].match_rules, 1027);
    EXPECT_EQ(cup[2].draw_rules, 8);
    EXPECT_EQ(cup[2].first_entrant, 64);
    EXPECT_EQ(cup[4].legs, 2);
    EXPECT_EQ(cup[4].replay_rules, 3);
    const std::vector<CUP_ROUND> league = POL_LGE_CUP::rounds(2000);
    EXPECT_EQ(league[6].venue_flags, 4);
    EXPECT_EQ(league[6].legs, 1);
    EXPECT_EQ(league[0].replay_rules, 1);
}

namespace {

class PolandLeagues : public nation_world::NationLeagues {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    POL_FIRST* first = nullptr;
    POL_SECOND* second = nullptr;
    std::vector<qx3_club*> firsts, seconds, lower;
    void make_leagues(size_t lower_clubs = 6) {
        firsts = lent.lend(16, rec(well_known::POLISH_FIRST_DIVISION), well_known::POLAND);
        seconds = lent.lend(20, rec(well_known::POLISH_SECOND_DIVISION), well_known::POLAND);
        lower = lent.lend(lower_clubs, rec(well_known::POLISH_LOWER_DIVISION), well_known::POLAND);
        first = make<POL_FIRST>(well_known::POLISH_FIRST_DIVISION, 2000);
        second = make<POL_SECOND>(well_known::POLISH_SECOND_DIVISION, 2000);
    }
    static void play(const std::vector<COMP*>& comps, const DATE& from, const DATE& to, const cup_play::SCRIPT& s) {
        cup_play::play_days(comps, from, to, s);
    }
    static void seeded(FIXTURE& f) { cup_play::script_result(f, 5); }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
    void play_off_season(bool second_wins);
    CUP_STAGE* play_off() const {
        return second->stages.empty() ? nullptr : dynamic_cast<CUP_STAGE*>(second->stages[0]);
    }
};

}  // namespace

TEST_F(PolandLeagues, ANewGameSetsBothDivisionsUp) {
    testing::internal::CaptureStderr();
    make_leagues();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(first->rows.size(), 16u);
    ASSERT_EQ(second->rows.size(), 20u);
    const uint8_t breaks[4] = {4, 1, 2, 0};
    for (LEAGUE* l : {static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second)}) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->tie_break_rules[k], breaks[k]);
        EXPECT_EQ(l->marker, 31);
        EXPECT_EQ(l->flags, 0);
        EXPECT_EQ(l->substitutes_named, 6);
        EXPECT_EQ(l->league_flags, 3);
        EXPECT_EQ(l->prize_mode, 1);
    }
    EXPECT_EQ(first->prize_base, 6800000);
    EXPECT_EQ(second->prize_base, 4200000);
    EXPECT_EQ(std::vector<int>(first->zone_counts, first->zone_counts + 4), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(std::vector<int>(second->zone_counts, second->zone_counts + 4), (std::vector<int>{2, 1, 0, 4}));
    EXPECT_EQ(second->planned_stage_count, 1);
    EXPECT_EQ(first->next_linked_index, second->record->id);
    EXPECT_EQ(second->parent_index, first->record->id);
    EXPECT_EQ(fixtures_of(first->record, -1, 2000), 240u);
    EXPECT_EQ(fixtures_of(second->record, -1, 2000), 380u);
}

// A seeded season of both divisions, the play-off's two legs won by the
// club asked for, and the change-over.
void PolandLeagues::play_off_season(bool second_wins) {
    {
        testing::internal::CaptureStderr();
        make_leagues();
        // The Second Division alone: it finishes, but no play-off is made.
        play({second}, on(20, 6, 2000), on(31, 4, 2001), seeded);
        EXPECT_EQ(second->last_stage_index, -1);
        EXPECT_EQ(play_off(), nullptr);
        EXPECT_FALSE(second->is_finished(1, 0));
        play({first, second}, on(20, 6, 2000), on(31, 4, 2001), seeded);
        ASSERT_EQ(second->last_stage_index, 0);
        CUP_STAGE* tie = play_off();
        ASSERT_TRUE(tie);
        qx3_club* third = second->rows[2].club;
        qx3_club* fourteenth = first->rows[13].club;
        EXPECT_EQ(second->rows[2].fate, FATE_PROMOTION_PLAY_OFF);
        EXPECT_EQ(first->rows[13].fate, FATE_RELEGATION_PLAY_OFF);
        ASSERT_EQ(tie->entries.size(), 2u);
        EXPECT_EQ(tie->entries[0].club, third);
        EXPECT_EQ(tie->entries[1].club, fourteenth);
        records.calls.clear();
        const int32_t winner_id = second_wins ? third->id : fourteenth->id;
        size_t legs = 0;
        play({first, second}, on(1, 5, 2001), on(19, 5, 2001), [&](FIXTURE& f) {
            if (f.stage_index != 0) return seeded(f);
            ++legs;
            f.home_goals = f.home_id == winner_id ? 2 : 0;
            f.away_goals = f.away_id == winner_id ? 2 : 0;
            if (f.home_first_leg_goals != 255) {
                f.home_first_leg_goals = static_cast<uint8_t>(f.home_first_leg_goals + f.home_goals);
                f.away_first_leg_goals = static_cast<uint8_t>(f.away_first_leg_goals + f.away_goals);
            }
        });
        EXPECT_EQ(legs, 2u);
        EXPECT_TRUE(tie->is_finished(0, 0));
        EXPECT_EQ(cup_checks::winner_of(tie)->id, winner_id);
        EXPECT_TRUE(first->is_season_over());
        LEAGUE_ROW* s = second->find_club_row(third);
        LEAGUE_ROW* f = first->find_club_row(fourteenth);
        EXPECT_EQ(s->fate, second_wins ? FATE_PROMOTED : FATE_NOTHING_TO_PLAY_FOR);
        EXPECT_EQ(f->fate, second_wins ? FATE_RELEGATED : FATE_NOTHING_TO_PLAY_FOR);
        bool promoted = false, relegated = false;
        for (const auto& c : records.calls) {
            promoted = promoted || (c.kind == "promotion" && c.club == third && c.value == 50);
            relegated = relegated || (c.kind == "relegation" && c.club == fourteenth && c.division == first->record);
        }
        EXPECT_EQ(promoted, second_wins);
        EXPECT_EQ(relegated, second_wins);
        // The change-over: the play-off's result moves the two clubs or
        // keeps them; four up from the pool and four down to it.
        std::vector<const qx3_club*> pool_down;
        for (const LEAGUE_ROW& r : second->rows)
            if (r.fate == FATE_RELEGATED) pool_down.push_back(r.club);
        ASSERT_EQ(pool_down.size(), 4u);
        first->start_new_season();
        EXPECT_EQ(third->division, second_wins ? first->record : second->record);
        EXPECT_EQ(fourteenth->division, second_wins ? second->record : first->record);
        for (const qx3_club* c : pool_down) EXPECT_EQ(c->division, rec(well_known::POLISH_LOWER_DIVISION));
        int32_t up = 0;
        for (const qx3_club* c : lower) up += c->division == second->record;
        EXPECT_EQ(up, 4);
        EXPECT_EQ(members(first->record), 16);
        EXPECT_EQ(members(second->record), 20);
        EXPECT_EQ(second->season_year, 2001);
        EXPECT_EQ(second->last_stage_index, -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
    }
}

TEST_F(PolandLeagues, ThePlayOffWaitsForTheFirstDivisionAndTheSecondDivisionsClubGoesUp) { play_off_season(true); }
TEST_F(PolandLeagues, ThePlayOffKeepsBothClubsWhereTheyAreWhenTheFirstDivisionsClubWins) { play_off_season(false); }

TEST_F(PolandLeagues, WithoutAFourteenthThereIsNoPlayOffAndTheSeasonEnds) {
    make_leagues();
    play({first, second}, on(20, 6, 2000), on(30, 4, 2001), seeded);
    for (LEAGUE_ROW& r : first->rows)
        if (r.fate == FATE_RELEGATION_PLAY_OFF) r.fate = FATE_NONE;
    second->last_stage_index = -1;
    for (COMP* s : second->stages) delete s;
    second->stages.assign(1, nullptr);
    second->advance_stage();
    EXPECT_EQ(second->last_stage_index, 0);
    EXPECT_EQ(play_off(), nullptr);
    EXPECT_TRUE(second->is_finished(1, 0));
}

TEST_F(PolandLeagues, ThePlayOffsNewsTexts) {
    make_leagues();
    qx3_club* s = seconds[0];
    qx3_club* f = firsts[0];
    const std::string sn = s->short_name, fn = f->short_name;
    const int32_t first_id = first->record->id;
    struct CASE {
        qx3_club* club;
        uint8_t fate;
        bool with_fixture;
        int32_t value;
        std::string text;
    } cases[] = {
        {s, CUP_FATE_WINNER, true, 0, sn + " win promotion"},
        {f, CUP_FATE_WINNER, true, 0, fn + " avoid relegation"},
        {f, CUP_FATE_RUNNER_UP, true, 0, fn + " relegated"},
        {s, CUP_FATE_WINNER, false, second->record->id, sn + " win promotion"},
        {f, CUP_FATE_WINNER, false, first_id, fn + " avoid relegation"},
        {f, static_cast<uint8_t>(FATE_RELEGATED), false, first_id, fn + " relegated"},
    };
    for (const CASE& c : cases) {
        for (int32_t full : {0, 1}) {
            SCOPED_TRACE(c.text + (full ? " (full)" : ""));
            FIXTURE fixture;
            fixture.stage_index = 0;
            fixture.season_year = 2000;
            COMP_TEXT t;
            second->build_fate_text(c.club->id, static_cast<int8_t>(c.fate), c.with_fixture ? &fixture : nullptr,
                                    c.value, 0, full, &t);
            EXPECT_EQ(nation_world::text_of(t), c.text);
            EXPECT_EQ(nation_world::link_kinds(t), (std::vector<int32_t>{2005}));
        }
    }
    // The league's own fates keep the base's texts.
    COMP_TEXT own, base;
    second->build_fate_text(s->id, FATE_PROMOTED, nullptr, 0, -1, 0, &own);
    second->LEAGUE::build_fate_text(s->id, FATE_PROMOTED, nullptr, 0, -1, 0, &base);
    EXPECT_EQ(nation_world::text_of(own), sn + " win promotion");
    EXPECT_EQ(nation_world::text_of(own), nation_world::text_of(base));
}

TEST_F(PolandLeagues, TheStandingValues) {
    make_leagues();
    qx3_club* s = seconds[0];
    qx3_club* f = firsts[0];
    auto zones = [](LEAGUE* l, qx3_club* c) {
        TEAM_STATS_ROW* r = l->stats->find_team_row(c);
        return r ? std::vector<int>{r->zones[0], r->zones[1], r->zones[2]} : std::vector<int>{};
    };
    struct CASE {
        qx3_club* club;
        int32_t stage;
        uint8_t in[3];
        LEAGUE* table;
        std::vector<int> out;
    } cases[] = {
        {s, -1, {3, 3, 3}, second, {3, 2, 4}},
        {s, -1, {1, 1, 5}, second, {1, 1, 5}},
        {f, 0, {1, 2, 2}, first, {13, 16, 16}},
        {f, 0, {3, 1, 4}, first, {3, 13, 4}},
        {s, 0, {1, 1, 2}, second, {2, 2, 4}},
        {s, 3, {7, 5, 9}, second, {7, 5, 9}},
    };
    for (const CASE& c : cases) {
        second->set_club_table_zones(c.club, c.stage, c.in[0], c.in[1], c.in[2]);
        EXPECT_EQ(zones(c.table, c.club), c.out) << c.club->name << " " << c.stage;
    }
}

TEST_F(PolandLeagues, TheCupsEntries) {
    make_leagues(50);
    // Two First Division clubs came up last season.
    firsts[5]->last_division = second->record;
    firsts[9]->last_division = second->record;
    // Four Second Division clubs came up from the pool, the others stayed.
    for (qx3_club* c : seconds) c->last_division = second->record;
    for (size_t k : {3u, 7u, 11u, 15u}) seconds[k]->last_division = rec(well_known::POLISH_LOWER_DIVISION);
    auto* cup = make<POL_CUP>(well_known::POLISH_FA_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 80u);
    std::set<const qx3_club*> pool(lower.begin(), lower.end());
    for (size_t k = 0; k < 44; ++k) {
        EXPECT_TRUE(pool.count(cup->entries[k].club)) << k;
        EXPECT_EQ(cup->entries[k].seed, 3);
    }
    for (size_t k = 0; k < 20; ++k) {
        EXPECT_EQ(cup->entries[44 + k].club, seconds[k]);
        EXPECT_EQ(cup->entries[44 + k].seed, 2);
    }
    std::set<const qx3_club*> promoted = {firsts[5], firsts[9]};
    EXPECT_TRUE(promoted.count(cup->entries[64].club));
    EXPECT_TRUE(promoted.count(cup->entries[65].club));
    std::set<const qx3_club*> top;
    for (size_t k = 64; k < 80; ++k) {
        top.insert(cup->entries[k].club);
        EXPECT_EQ(cup->entries[k].seed, 1);
    }
    EXPECT_EQ(top, std::set<const qx3_club*>(firsts.begin(), firsts.end()));
    EXPECT_EQ(cup->prize_base, 600000);
    EXPECT_EQ(cup->substitutes_named, 6);
    auto* league_cup = make<POL_LGE_CUP>(well_known::POLISH_LEAGUE_CUP, 2000);
    ASSERT_EQ(league_cup->entries.size(), 36u);
    const qx3_club* risers[4] = {seconds[3], seconds[7], seconds[11], seconds[15]};
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(league_cup->entries[k].club, risers[k]);
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(league_cup->entries[20 + k].club, firsts[k]);
    EXPECT_EQ(league_cup->prize_base, 400000);
    EXPECT_EQ(league_cup->round_count, 7);
}

TEST_F(PolandLeagues, TheSuperCupsDoubleBringsTheCupsRunnersUp) {
    make_leagues();
    const DATE today = current_date;
    current_date = on(1, 5, 2090);
    LEAGUE league_of, cup_of;
    league_of.record = rec(well_known::POLISH_FIRST_DIVISION);
    cup_of.record = rec(well_known::POLISH_FA_CUP);
    qx3_club_comp_history* a = add_comp_history_entry(&league_of, firsts[2], firsts[3], nullptr, nullptr);
    qx3_club_comp_history* b = add_comp_history_entry(&cup_of, firsts[2], seconds[4], nullptr, nullptr);
    ASSERT_TRUE(a && b);
    auto* super = make<POL_SUPER>(well_known::POLISH_SUPER_CUP, 2000);
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, firsts[2]);
    EXPECT_EQ(super->entries[1].club, seconds[4]);
    // Without a runner-up the double leaves the cup unplayed this season.
    b->runners_up = nullptr;
    testing::internal::CaptureStderr();
    super->start_new_season();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("pol_super.cpp 60"), std::string::npos);
    EXPECT_TRUE(super->entries.empty());
    EXPECT_TRUE(super->is_season_over());
    a->competition = nullptr;
    b->competition = nullptr;
    current_date = today;
}
