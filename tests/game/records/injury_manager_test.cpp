// Fitness, match condition and jadedness; the injury types, injuries,
// knocks, outbreaks and recovery; the member "injury.dat" and its bad input.
#include "injury_manager.h"

#include "Database_attributes.h"
#include "accessor_fixture.h"
#include "fixture.h"
#include "game_state.h"
#include "match_stats.h"
#include "utils.h"
#include "../../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// -- The arithmetic of the days, without a world --

struct DAYS_CASE {
    const char* what;
    int16_t fitness, condition, jadedness;
    int nf, workload;
    FITNESS_DAYS days;
    int16_t want_fitness, want_condition;
};

TEST(FitnessDays, TheGainsFloorsAndDampingOfAnUpdate) {
    const DAYS_CASE cases[] = {
        // nf 20, workload 50: h = 30, a full day gains 1000 - 360 = 640.
        {"one full day", 5000, 10000, 0, 20, 50, {0, 0, 0, 1}, 5640, 10000},
        {"a tenth of the gain above 9850", 9900, 10000, 0, 20, 50, {0, 0, 0, 1}, 9964, 10000},
        {"a fifth of the gain above 9000", 9500, 10000, 0, 20, 50, {0, 0, 0, 1}, 9628, 10000},
        // 8000 + 1920 = 9920 -> 7000 + 2701 = 9701 -> 9000 + 154.
        {"damped twice from below 9000", 8000, 10000, 0, 20, 50, {0, 0, 0, 3}, 9154, 10000},
        // 5000 - 1320 = 3680 lies below the floor 4000.
        {"out days below the floor", 5000, 10000, 0, 20, 50, {20, 0, 0, 0}, 4000, 10000},
        // nf 1: the floor is 1600, yet 1340 becomes 4000.
        {"4000 even under a lower floor", 2000, 10000, 0, 1, 50, {10, 0, 0, 0}, 4000, 10000},
        {"rest days below the floor", 5000, 10000, 0, 20, 50, {0, 20, 0, 0}, 4000, 10000},
        // Half-rate days gain 320 each.
        {"half days", 5000, 5000, 0, 20, 50, {0, 0, 4, 0}, 6280, 5950},
        // nf 10: the half days stop at the ceiling 9200, then damping.
        {"half days stop at the ceiling", 9000, 10000, 0, 10, 50, {0, 0, 10, 0}, 9007, 10000},
        // h is capped at 100: a full day loses 200.
        {"a heavy workload loses fitness", 5000, 10000, 0, 1, 150, {0, 0, 0, 1}, 4800, 10000},
        {"jadedness 1001 and a half day: G 0.95", 5000, 5000, 1001, 20, 50, {0, 0, 1, 0}, 5320, 5237},
        {"jadedness 2000 and a full day: G 0.6", 5000, 5000, 2000, 20, 50, {0, 0, 0, 1}, 5640, 5300},
        {"two normal full days", 5000, 5000, 0, 20, 50, {0, 0, 0, 2}, 6280, 6000},
    };
    for (const DAYS_CASE& c : cases) {
        const FITNESS_RESULT r = apply_fitness_days(c.fitness, c.condition, c.jadedness, c.nf, c.workload, c.days);
        EXPECT_EQ(r.fitness, c.want_fitness) << c.what;
        EXPECT_EQ(r.condition, c.want_condition) << c.what;
    }
}

TEST(FitnessDays, AnInjurysDaysSplitAtItsPlayingAgainAndRecoveryDays) {
    struct CASE {
        int e, d, p, t;
        int out, half, full;
    } cases[] = {
        {10, 10, 15, 30, 10, 0, 0},  // still before playing again
        {10, 20, 15, 30, 5, 5, 0},   // days 11-15 out, 16-20 half
        {10, 35, 15, 30, 0, 5, 5},   // days 26-30 half, 31-35 full
        {30, 40, 5, 20, 0, 10, 20},  // from day 11: half to 20, then full
        {50, 50, 0, 10, 0, 10, 40},  // playing again at once
        {0, 20, 15, 30, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        const FITNESS_DAYS d = split_injury_days(c.e, c.d, c.p, c.t);
        EXPECT_EQ(d.out, c.out) << c.e << "," << c.d;
        EXPECT_EQ(d.half, c.half) << c.e << "," << c.d;
        EXPECT_EQ(d.full, c.full) << c.e << "," << c.d;
        EXPECT_EQ(d.out + d.half + d.full, c.e);
    }
    // Days are additive: two updates of three days are one of six.
    const FITNESS_DAYS a = split_injury_days(3, 16, 15, 18), b = split_injury_days(3, 19, 15, 18);
    const FITNESS_DAYS ab = split_injury_days(6, 19, 15, 18);
    EXPECT_EQ(a.out + b.out, ab.out);
    EXPECT_EQ(a.half + b.half, ab.half);
    EXPECT_EQ(a.full + b.full, ab.full);
}

TEST(InjuryTypes, TheTablesHoldEveryTypeOnceInItsGroupsRange) {
    for (int t = 0; t < INJURY_TYPE_COUNT; ++t) {
        const INJURY_TYPE& r = injury_types[t];
        EXPECT_EQ(r.type, t);
        EXPECT_LT(r.group, INJURY_GROUP_COUNT);
        EXPECT_LE(r.playing_again, 90);
        EXPECT_TRUE(r.level <= 2 || r.level == 255) << t;
    }
    int drawn = 0;
    for (int g = 0; g < INJURY_GROUP_COUNT; ++g) {
        const INJURY_GROUP& grp = injury_groups[g];
        EXPECT_EQ(grp.group, g);
        for (int t = grp.first_type; t <= grp.last_type; ++t) EXPECT_EQ(injury_types[t].group, g) << t;
        drawn += grp.last_type - grp.first_type + 1;
    }
    // Types 2, 3, 4 and 76 lie in no drawn range.
    EXPECT_EQ(drawn, INJURY_TYPE_COUNT - 4);
    EXPECT_STREQ(injury_types[27].name, "damaged cruciate ligaments");
    EXPECT_STREQ(injury_types[57].name_with_article, "a broken arm");
    EXPECT_EQ(injury_types[38].rarity, 50);
    EXPECT_EQ(injury_types[45].variable_days, 290);
}

// -- A small world --

// Draws answered by the range asked for (the default answer for the rest).
struct SCRIPT {
    static inline std::vector<std::pair<int32_t, int32_t>> answers;
    static inline int32_t otherwise = 1;
    static int32_t draw(int32_t n) {
        for (auto& a : answers)
            if (a.first == n) return a.second;
        return otherwise;
    }
};

class Injuries : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    TinyDb db{2, 4, 40};
    DATE saved_date = current_date, saved_start = game_start_date;
    std::vector<STAFF_STATE> saved_runtime = staff_runtime_table;
    std::unique_ptr<INJURY_MANAGER> m;

    void SetUp() override {
        seed_random(77);
        // A Wednesday.
        current_date = DATE::from_day_month_year(15, 0, 2003);
        while (current_date.get_day_of_week() != 2) current_date = current_date.add_days(1);
        game_start_date = current_date.subtract_days(100);
        staff_runtime_table.assign(40, STAFF_STATE{});
        for (int i = 0; i < 40; ++i) {
            qx3_staff* s = db.player(i);
            s->year_of_birth = 25;
            s->professionalism = 10;
            for (int8_t& a : s->player->attributes) a = 10;
        }
        m = std::make_unique<INJURY_MANAGER>(nullptr);
        fresh();
        injury_manager = m.get();
    }
    void TearDown() override {
        random_hook = nullptr;
        SCRIPT::answers.clear();
        SCRIPT::otherwise = 1;
        injury_manager = nullptr;
        m.reset();
        current_date = saved_date;
        game_start_date = saved_start;
        staff_runtime_table = saved_runtime;
    }
    // Everybody fit, nobody injured, no recurring injury.
    void fresh() {
        m->fitness.assign(40, PLAYER_FITNESS{});
        for (auto& e : m->fitness) e.last_update = current_date;
        m->records.clear();
        m->knocks.clear();
        m->outbreaks.clear();
    }
    qx3_staff* s(int i) { return db.staff(i); }
    PLAYER_FITNESS& e(int i) { return m->fitness[static_cast<size_t>(i)]; }
    void script(std::vector<std::pair<int32_t, int32_t>> answers, int32_t otherwise = 1) {
        SCRIPT::answers = std::move(answers);
        SCRIPT::otherwise = otherwise;
        random_hook = SCRIPT::draw;
    }
    void days(int n) { current_date = current_date.add_days(static_cast<int16_t>(n)); }
};

TEST_F(Injuries, AQueryBringsTheEntryUpToDateOnceADay) {
    e(1).fitness = 5000;
    e(1).last_update = current_date.subtract_days(1);
    s(1)->player->attributes[PA_NATURAL_FITNESS] = 20;
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(1)), 0);
    EXPECT_EQ(e(1).fitness, 5640);
    EXPECT_TRUE(e(1).last_update == current_date);
    // A second query on the same day changes nothing.
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(1)), 0);
    EXPECT_EQ(e(1).fitness, 5640);
    // A record without player data has no fitness to bring forward.
    s(2)->player = nullptr;
    e(2).last_update = current_date.subtract_days(5);
    e(2).fitness = 5000;
    m->update_player_to_today(s(2));
    EXPECT_EQ(e(2).fitness, 5000);
}

TEST_F(Injuries, ConditionAndStatusAnswerWithTheirBoundsAndNeutralValues) {
    e(1).condition = 8000;
    e(1).fitness = 5000;
    EXPECT_EQ(INJURY_MANAGER::get_condition(s(1), 0), 4000);
    EXPECT_EQ(INJURY_MANAGER::get_condition(s(1), 1), 40);
    e(1).condition = 50;
    EXPECT_EQ(INJURY_MANAGER::get_condition(s(1), 0), 100);
    // A fill-in beyond the table is fit and fresh; no staff at all gives 0.
    qx3_staff* beyond = database.staff + 45;
    beyond->id = 45;
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(beyond), 0);
    EXPECT_EQ(INJURY_MANAGER::get_condition(beyond, 0), 10000);
    EXPECT_EQ(INJURY_MANAGER::get_condition(beyond, 1), 100);
    EXPECT_EQ(INJURY_MANAGER::get_jadedness(beyond), 0);
    EXPECT_EQ(INJURY_MANAGER::get_condition(nullptr, 0), 0);
    // Playing again but not recovered: at most 9000.
    script({}, 1);
    ASSERT_GE(INJURY_MANAGER::add_injury(39, 0, s(3), nullptr, 0, -1, 0, 0), 0);  // bruised rib, 0 %
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(3)), 1);
    EXPECT_EQ(INJURY_MANAGER::get_condition(s(3), 0), 9000);
}

TEST_F(Injuries, JadednessRisesWithMatchesAndFallsWithRest) {
    struct CASE {
        int16_t before;
        int load;
        int lo, hi;
    } cases[] = {
        {-2000, 100, -1550, -1550},  // (7 - 2.5) x 100 back towards zero
        {0, 50, 50, 50},             // below 1200 - 30
        {1180, 50, 1181, 1230},      // above 1170: random(load) + 1
        {1260, 50, 1260, 1260},      // no more from 1250
    };
    for (const CASE& c : cases) {
        e(1).jadedness = c.before;
        m->record_match_load(s(1), 7000, c.load);
        EXPECT_GE(e(1).jadedness, c.lo) << c.before;
        EXPECT_LE(e(1).jadedness, c.hi) << c.before;
        EXPECT_EQ(e(1).condition, 7000);
    }
    // A player under 19 never keeps negative jadedness after a rest.
    s(2)->year_of_birth = 18;
    e(2).jadedness = -300;
    m->apply_daily_rest(2);
    EXPECT_EQ(e(2).jadedness, 0);
    // A goalkeeper rated 20 never keeps more than 1050.
    s(3)->player->positions[PP_GOALKEEPER] = 20;
    e(3).jadedness = 1500;
    m->apply_daily_rest(3);
    EXPECT_EQ(e(3).jadedness, 1050);
    // Far below -1000: one more, then up to 12 more.
    e(4).jadedness = -2000;
    m->apply_daily_rest(4);
    EXPECT_LE(e(4).jadedness, -2001);
    EXPECT_GE(e(4).jadedness, -2013);
    // age >= random(25) for a 25-year-old: always 13.
    e(5).jadedness = 400;
    m->apply_daily_rest(5);
    EXPECT_EQ(e(5).jadedness, 387);
}

TEST_F(Injuries, ALengthOf200DaysWithSixtyPercentPlaysAgainAfter140) {
    // Type 27: 180 + 315 variable days without a physio; the physio draw
    // (4 > 0) takes 295 off, leaving 200.
    script({{5, 4}, {20, 0}, {315, 295}}, 1);
    const int32_t slot = INJURY_MANAGER::add_injury(27, 0, s(1), nullptr, 0, -1, 0, 0);
    ASSERT_GE(slot, 0);
    const INJURY_RECORD& r = m->records[static_cast<size_t>(slot)];
    EXPECT_EQ(r.full_recovery_days, 200);
    EXPECT_EQ(r.playing_again_days, 140);
    EXPECT_EQ(r.full_recovery_countdown, 200);
    EXPECT_EQ(r.playing_again_countdown, 140);
    EXPECT_FALSE(r.has_match());
    EXPECT_EQ(e(1).current_injury, slot);
    EXPECT_EQ(e(1).last_type, 27);
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(1)), 2);
    // A second injury is refused while he is injured.
    EXPECT_EQ(INJURY_MANAGER::add_injury(5, 0, s(1), nullptr, 0, -1, 0, 0), -1);
    // Bad input: a type outside the table, no player data.
    EXPECT_EQ(INJURY_MANAGER::add_injury(77, 0, s(2), nullptr, 0, -1, 0, 0), -1);
    s(3)->player = nullptr;
    EXPECT_EQ(INJURY_MANAGER::add_injury(5, 0, s(3), nullptr, 0, -1, 0, 0), -1);
}

TEST_F(Injuries, RecoveryPlaysAgainThenEndsWithAHistoryNode) {
    script({{5, 0}}, 1);  // no physio reduction
    // Type 5: 15 + 43 days, 60 %: 34 days out.
    const int32_t slot = INJURY_MANAGER::add_injury(5, 0, s(1), nullptr, 0, -1, 0, 0);
    ASSERT_GE(slot, 0);
    random_hook = nullptr;
    const int16_t w = m->records[static_cast<size_t>(slot)].full_recovery_days;
    const int16_t p = m->records[static_cast<size_t>(slot)].playing_again_days;
    EXPECT_EQ(w, 58);
    EXPECT_EQ(p, 34);
    days(p - 1);
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(1)), 2);
    days(1);
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(1)), 1);
    days(w - p);
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(1)), 0);
    EXPECT_EQ(e(1).current_injury, -1);
    EXPECT_EQ(m->records[static_cast<size_t>(slot)].type, INJURY_FREE);
    LLIST* history = m->get_injury_history(s(1));
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->count, 1);
    history->rewind();
    const INJURY_RECORD node =
        INJURY_RECORD::read_bytes(static_cast<const uint8_t*>(history->get_next()), INJURY_RECORD::NODE_BYTES);
    EXPECT_EQ(node.type, 5);
    EXPECT_EQ(node.full_recovery_days, 58);
    delete history;
    // Out the whole time, he lost fitness: 5 x 0... then regained some.
    EXPECT_GT(e(1).fitness, 4000);
    EXPECT_LE(e(1).fitness, 10000);
}

TEST_F(Injuries, AStartingInjuryMayAlreadyBePastItsPlayingAgainDay) {
    // Bruised rib (0 %): a starting injury begins in the past.
    script({{5, 0}}, 1);
    const int32_t slot = INJURY_MANAGER::add_injury(39, 1, s(1), nullptr, 0, -1, 0, 0);
    ASSERT_GE(slot, 0);
    const INJURY_RECORD& r = m->records[static_cast<size_t>(slot)];
    EXPECT_TRUE(r.start < current_date);
    EXPECT_EQ(r.playing_again_days, 0);
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(s(1)), 1);
}

TEST_F(Injuries, TheTypeChoiceFollowsLevelRecurrenceAndTies) {
    // Every draw 0: the first eligible type of the group wins the tie.
    script({}, 0);
    EXPECT_EQ(m->choose_injury_type(1, -1, s(1)), 5);
    EXPECT_EQ(m->choose_injury_type(1, 2, s(1)), 12);  // serious foot injuries are 12-15
    EXPECT_EQ(m->choose_injury_type(1, 1, s(1)), 10);
    EXPECT_EQ(m->choose_injury_type(0, 0, s(1)), 0);   // illnesses are of any level
    EXPECT_EQ(m->choose_injury_type(12, -1, s(1)), -1);
    // His recurring type draws random(3) instead of its rarity.
    e(2).recurring_type = 13;
    m->index_recurring();
    script({{3, 0}, {6, 2}, {7, 2}, {8, 2}}, 2);
    EXPECT_EQ(m->choose_injury_type(1, -1, s(2)), 13);
    // An injured player's type is his current injury's.
    script({{5, 0}}, 1);
    ASSERT_GE(INJURY_MANAGER::add_injury(22, 0, s(3), nullptr, 0, -1, 0, 0), 0);
    EXPECT_EQ(m->choose_injury_type(1, -1, s(3)), 22);
}

TEST_F(Injuries, KnocksAddUpInOneGroupAndTheHeavierOneStays) {
    EXPECT_EQ(INJURY_MANAGER::add_knock(s(1), 3, 40), 40);
    EXPECT_EQ(INJURY_MANAGER::add_knock(s(1), 3, 70), 100);
    EXPECT_EQ(INJURY_MANAGER::add_knock(s(2), 4, 30), 30);
    EXPECT_EQ(INJURY_MANAGER::add_knock(s(2), 5, 20), 30);
    EXPECT_EQ(m->get_knock(s(2))->group, 4);
    EXPECT_EQ(INJURY_MANAGER::add_knock(s(2), 5, 60), 60);
    EXPECT_EQ(m->get_knock(s(2))->group, 5);
    EXPECT_EQ(m->knocks.size(), 2u);
    m->daily_update();
    EXPECT_TRUE(m->knocks.empty());
}

// A match record with the players in their rows.
struct MATCH {
    MATCH_STATS_RECORD r;
    MATCH() {
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
                r.set_i32(MATCH_STATS_RECORD::player_at(side, i), -1);
                for (size_t at : {match_stats_layout::player::minute_on, match_stats_layout::player::minute_substituted,
                                  match_stats_layout::player::minute_sent_off})
                    r.set_u8(MATCH_STATS_RECORD::player_at(side, i) + at, 0xFF);
            }
        r.set_i16(match_stats_layout::last_minute, 90);
    }
    void put(int side, int row, int staff, int condition_pct, bool knocked) {
        const size_t at = MATCH_STATS_RECORD::player_at(side, row);
        r.set_i32(at, staff);
        r.set_u8(at + match_stats_layout::player::condition, static_cast<uint8_t>(condition_pct));
        r.set_u8(at + match_stats_layout::player::must_go_off, knocked ? 1 : 0);
    }
};

TEST_F(Injuries, AfterAMatchLoadsAreRecordedAndKnocksBecomeInjuries) {
    FIXTURE f;
    f.comp_id = -2;
    f.home_first_team = 1;
    MATCH match;
    match.put(0, 0, 1, 60, false);   // a starter, 90 minutes
    match.put(0, 1, 2, 50, true);    // knocked: a knee knock
    match.put(1, 0, 3, 50, true);    // a hand knock of an outfield player
    match.put(1, 11, 4, 100, false); // a substitute who never came on
    INJURY_MANAGER::add_knock(s(2), 3, 70);
    INJURY_MANAGER::add_knock(s(3), 7, 99);
    // 25-year-olds: random(3) + 33 < 25 fails, 25 < 23 - random(5) fails.
    m->process_match(&f, match.r.data());
    EXPECT_EQ(e(1).condition, 6000);
    EXPECT_EQ(e(1).jadedness, 40 + 90);
    EXPECT_EQ(e(4).jadedness, 0);
    EXPECT_NE(e(2).current_injury, -1);
    const INJURY_RECORD* knee = INJURY_MANAGER::get_current_injury(s(2));
    ASSERT_NE(knee, nullptr);
    EXPECT_EQ(injury_types[knee->type].group, 3);
    EXPECT_NE(injury_types[knee->type].level, 0);  // severity 70: middling
    EXPECT_EQ(e(3).current_injury, -1);
    // A reserve side's loads count half; before the game's start none.
    f.home_first_team = 0;
    e(1).jadedness = 0;
    days(1);
    m->process_match(&f, match.r.data());
    EXPECT_EQ(e(1).jadedness, 65);
    days(1);
    game_start_date = current_date.add_days(1);
    e(1).jadedness = 0;
    m->process_match(&f, match.r.data());
    EXPECT_EQ(e(1).jadedness, 0);
}

TEST_F(Injuries, RandomInjuriesComeOnlyOnWeekdays) {
    for (int i = 0; i < 40; ++i) {
        s(i)->player->attributes[PA_INJURY_PRONENESS] = 20;
        e(i).workload = 100;
    }
    auto injured = [&] {
        int n = 0;
        for (int i = 0; i < 40; ++i) n += e(i).current_injury >= 0;
        return n;
    };
    // Saturday and Sunday.
    while (current_date.get_day_of_week() != 5) days(1);
    for (int k = 0; k < 2; ++k) {
        m->daily_update();
        days(1);
    }
    EXPECT_EQ(injured(), 0);
    // A week of weekdays.
    for (int k = 0; k < 5; ++k) {
        m->daily_update();
        days(1);
    }
    EXPECT_GT(injured(), 0);
}

TEST_F(Injuries, OutbreaksSpreadFromTheirDateForFiveDaysAtMost) {
    script({{4, 1}}, 1);  // the outbreak is kept
    for (int i = 0; i < 40; ++i) db.club(0)->squad[i] = s(i);
    INJURY_MANAGER::add_illness_outbreak(current_date, 4, 0, nullptr);
    EXPECT_TRUE(m->outbreaks.empty());  // never for type 4
    INJURY_MANAGER::add_illness_outbreak(current_date, 0, 0, nullptr);
    INJURY_MANAGER::add_illness_outbreak(current_date, 1, db.senior_side(0)->id, nullptr);
    ASSERT_EQ(m->outbreaks.size(), 1u);  // never at a national side
    random_hook = nullptr;
    for (int k = 0; k <= 5; ++k) {
        m->spread_illnesses();
        EXPECT_EQ(m->outbreaks.size(), 1u) << k;
        days(1);
    }
    m->spread_illnesses();
    EXPECT_TRUE(m->outbreaks.empty());
    for (int i = 0; i < 40; ++i)
        if (e(i).current_injury >= 0) EXPECT_EQ(e(i).last_type, 0);
}

TEST_F(Injuries, TheCountdownsFallEveryDay) {
    script({{5, 0}}, 1);
    const int32_t slot = INJURY_MANAGER::add_injury(5, 0, s(1), nullptr, 0, -1, 0, 0);
    random_hook = nullptr;
    m->daily_update();
    EXPECT_EQ(m->records[static_cast<size_t>(slot)].full_recovery_countdown, 57);
    EXPECT_EQ(m->records[static_cast<size_t>(slot)].playing_again_countdown, 33);
}

TEST_F(Injuries, PreseasonFitnessIsFullForClubsInSeason) {
    // A club without a key nation counts as in season here: g = 0 - 5 -> 1.
    db.club(0)->squad[0] = s(1);
    m->set_preseason_fitness();
    EXPECT_GE(e(1).fitness, 6000);
    EXPECT_LE(e(1).fitness, 9900);
}

TEST_F(Injuries, AResetPlayerStartsFitWithHisHistoryRewound) {
    script({{5, 0}}, 1);
    INJURY_MANAGER::add_injury(5, 0, s(1), nullptr, 0, -1, 0, 0);
    INJURY_MANAGER::add_knock(s(1), 2, 10);
    e(1).recurring_level = 3;
    e(1).workload = 70;
    m->reset_staff_member(1);
    EXPECT_EQ(e(1).current_injury, -1);
    EXPECT_EQ(e(1).fitness, 10000);
    EXPECT_EQ(e(1).recurring_type, INJURY_FREE);
    EXPECT_EQ(e(1).history_last, -1);
    EXPECT_EQ(e(1).history_first, 0);  // rewound: the next node reuses the file
    EXPECT_EQ(e(1).recurring_level, 3);
    EXPECT_EQ(e(1).workload, 70);
    EXPECT_EQ(m->get_knock(s(1)), nullptr);
}

// -- "injury.dat" --

TEST_F(Injuries, TheMemberComesBackByteForByte) {
    script({{5, 0}}, 1);
    INJURY_MANAGER::add_injury(5, 0, s(1), nullptr, 0, -1, 0, 0);
    INJURY_MANAGER::add_illness_outbreak(current_date, 0, 0, nullptr);
    random_hook = nullptr;
    INJURY_MANAGER::add_knock(s(2), 4, 30);
    m->notices.push_back({current_date, current_date.add_days(3), 5, 1, 7});
    e(3).jadedness = -900;
    const std::vector<uint8_t> bytes = m->encode_member();
    EXPECT_EQ(bytes.size(), 40u * 31 + 4 + 100 * 48 + 4 + 22 + 4 + m->outbreaks.size() * 17 + 2 + 6);
    INJURY_MANAGER other(nullptr);
    std::string why;
    ASSERT_TRUE(other.decode_member(bytes.data(), bytes.size(), 254100, &why)) << why;
    EXPECT_EQ(other.fitness, m->fitness);
    EXPECT_EQ(other.records, m->records);
    EXPECT_EQ(other.notices, m->notices);
    EXPECT_EQ(other.outbreaks, m->outbreaks);
    EXPECT_EQ(other.knocks, m->knocks);
    EXPECT_EQ(other.encode_member(), bytes);
}

TEST_F(Injuries, ADamagedMemberIsRefusedAndChangesNothing) {
    script({{5, 0}}, 1);
    const int32_t slot = INJURY_MANAGER::add_injury(5, 0, s(1), nullptr, 0, -1, 0, 0);
    random_hook = nullptr;
    const std::vector<uint8_t> good = m->encode_member();
    const size_t counts = 40 * 31;
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<CASE> cases;
    cases.push_back({"cut in the fitness entries", std::vector<uint8_t>(good.begin(), good.begin() + 100)});
    cases.push_back({"cut in the records", std::vector<uint8_t>(good.begin(), good.begin() + counts + 50)});
    auto with = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data() + at, v);
        return b;
    };
    cases.push_back({"a huge record count", with(counts, 0x7FFFFFFF)});
    cases.push_back({"a negative record count", with(counts, -3)});
    // The current injury index must lie below the record count.
    cases.push_back({"an injury index at the count", with(31 * 1 + 14, 100)});
    cases.push_back({"an injury index on a free slot", with(31 * 1 + 14, slot + 1)});
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    cases.push_back({"bytes after the knocks", trailing});
    std::vector<uint8_t> bad_type = good;
    bad_type[counts + 4 + 48 * slot] = 90;
    cases.push_back({"an unknown injury type", bad_type});
    const auto before = m->fitness;
    for (const CASE& c : cases) {
        std::string why;
        EXPECT_FALSE(m->decode_member(c.bytes.data(), c.bytes.size(), 254100, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(m->fitness, before) << c.what;
    }
}

TEST_F(Injuries, AnOlderSaveKeepsShortRecordsAndRecomputesTheCountdowns) {
    script({{5, 0}}, 1);
    const int32_t slot = INJURY_MANAGER::add_injury(5, 0, s(1), nullptr, 0, -1, 0, 0);
    random_hook = nullptr;
    // The member as an old version wrote it: 44-byte records.
    std::vector<uint8_t> bytes(40 * 31);
    for (int i = 0; i < 40; ++i) m->fitness[static_cast<size_t>(i)].write_bytes(bytes.data() + 31 * i);
    uint8_t n[4];
    le::put_i32(n, static_cast<int32_t>(m->records.size()));
    bytes.insert(bytes.end(), n, n + 4);
    for (const INJURY_RECORD& r : m->records) {
        uint8_t b[48];
        r.write_bytes(b);
        bytes.insert(bytes.end(), b, b + 44);
    }
    for (int k = 0; k < 3; ++k) bytes.insert(bytes.end(), {0, 0, 0, 0});
    bytes.resize(bytes.size() - 2);
    days(10);
    INJURY_MANAGER other(nullptr);
    std::string why;
    ASSERT_TRUE(other.decode_member(bytes.data(), bytes.size(), 253987, &why)) << why;
    EXPECT_EQ(other.records[static_cast<size_t>(slot)].full_recovery_countdown, 58 - 10);
    EXPECT_EQ(other.records[static_cast<size_t>(slot)].playing_again_countdown, 34 - 10);
}

TEST_F(Injuries, AnAbsentMemberStartsFresh) {
    const std::string archive = temp.path() + "/none.sav";
    INJURY_MANAGER other(archive.c_str());
    EXPECT_TRUE(other.load_error.empty());
    EXPECT_EQ(other.fitness.size(), 40u);
}

}  // namespace
