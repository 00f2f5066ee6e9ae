// The English cups on the mini world: the FA Cup's calendar and entry order
// with and without Club World Championship clubs (and the 1999 withdrawal),
// the Conference pool's two swaps, the FA Trophy's finalists as the exempt
// clubs, the 1 and 3 October days; the league cup's seeds and rounds by
// European entrants; the shield after a double; the lower-league trophy's
// field, latitude split, positions and zone codes; the Conference cup's
// order; the FA Trophy's replays; every extra state saved and loaded.
#include "../../comp_world.h"

#include "Cup.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "eng_auto_cup.h"
#include "eng_cc_cup.h"
#include "eng_charity.h"
#include "eng_conf_cup.h"
#include "eng_fa_cup.h"
#include "eng_fa_trophy.h"
#include "game_state.h"
#include "human_manager.h"
#include "news.h"
#include "uefa_seeding.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

DATE on(int day, int month, int year) { return DATE::from_day_month_year(day, month, year); }
DATE draw_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.draw_day, static_cast<uint16_t>(year + r.draw_year_offset));
}
DATE match_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(year + r.match_year_offset));
}
std::vector<CUP_ROUND> rounds_of(COMP& c, int32_t stage = -1) {
    COMP_SCHEDULE s;
    EXPECT_TRUE(c.get_schedule(stage, s));
    return cup_rounds_from_schedule(s);
}

// Every club field the cups read, put back when the test ends.
struct CLUB_STATE {
    struct SAVED {
        qx3_club_comp* division;
        qx3_club_comp* last_division;
        int8_t last_position;
        int32_t europe;
        int16_t reputation;
        qx3_stadium* stadium;
    };
    std::vector<SAVED> saved;
    uint8_t england = 0;
    std::vector<qx3_club_comp_history*> added;
    CLUB_STATE() {
        for (int32_t i = 0; i < database.club_count; ++i) {
            const qx3_club& c = database.clubs[i];
            saved.push_back({c.division, c.last_division, c.last_position, c.continental_qualification, c.reputation,
                             c.stadium});
        }
        if (qx3_nation* n = comp_world::nation(well_known::ENGLAND)) england = n->league_selection;
    }
    ~CLUB_STATE() {
        for (int32_t i = 0; i < database.club_count && static_cast<size_t>(i) < saved.size(); ++i) {
            qx3_club& c = database.clubs[i];
            c.division = saved[i].division;
            c.last_division = saved[i].last_division;
            c.last_position = saved[i].last_position;
            c.continental_qualification = saved[i].europe;
            c.reputation = saved[i].reputation;
            c.stadium = saved[i].stadium;
        }
        if (qx3_nation* n = comp_world::nation(well_known::ENGLAND)) n->league_selection = england;
        for (qx3_club_comp_history* e : added) e->competition = nullptr;
    }
    // A season of the competition on record today (taken back at the end).
    void record(int32_t comp, qx3_club* winner, qx3_club* runner_up) {
        CUP holder;
        holder.record = comp_world::comp(comp);
        if (qx3_club_comp_history* e = add_comp_history_entry(&holder, winner, runner_up, nullptr, nullptr))
            added.push_back(e);
        holder.record = nullptr;
    }
};

// The Club World Championship stand-in: its season and its clubs.
struct WORLD_CLUB_FAKE : CUP {
    std::vector<qx3_club*> clubs;
    int16_t get_all_clubs(std::vector<qx3_club*>& out, int32_t) override {
        out = clubs;
        return static_cast<int16_t>(out.size());
    }
};

// Scripted draws: the first answers as given, then 0; every n asked kept.
struct DRAWS {
    static inline std::vector<int32_t> answers;
    static inline std::vector<int32_t> asked;
    static int32_t draw(int32_t n) {
        asked.push_back(n);
        if (answers.empty()) return 0;
        const int32_t a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

class EnglandCups : public CompWorldTest {
protected:
    std::unique_ptr<CLUB_STATE> state;
    std::unique_ptr<WORLD_CLUB_FAKE> world;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2000);
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        state = std::make_unique<CLUB_STATE>();
        DRAWS::answers.clear();
        DRAWS::asked.clear();
    }
    void TearDown() override {
        random_hook = nullptr;
        if (world && world->record) comp_table[static_cast<size_t>(world->record->id)] = nullptr;
        world.reset();
        state.reset();
        CompWorldTest::TearDown();
    }
    std::vector<qx3_club*> of(int32_t division) { return comp_world::clubs_of(comp_world::comp(division)); }
    std::vector<qx3_club*> english_pool() {
        std::vector<qx3_club*> out;
        for (qx3_club* c : of(well_known::A_LOWER_DIVISION))
            if (c->nation == comp_world::nation(well_known::ENGLAND)) out.push_back(c);
        return out;
    }
    void world_championship(int16_t year, const std::vector<qx3_club*>& clubs) {
        world = std::make_unique<WORLD_CLUB_FAKE>();
        world->record = comp_world::comp(well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP);
        ASSERT_NE(world->record, nullptr);
        world->season_year = year;
        world->clubs = clubs;
        comp_table[static_cast<size_t>(world->record->id)] = world.get();
    }
    void conference(bool played) {
        qx3_nation* n = comp_world::nation(well_known::ENGLAND);
        n->league_selection = static_cast<uint8_t>(played ? (n->league_selection | 4) : (n->league_selection & ~4));
    }
    template <class T> std::unique_ptr<T> make(int32_t comp, int16_t year) {
        testing::internal::CaptureStderr();
        auto c = std::make_unique<T>(year, comp_world::comp(comp));
        testing::internal::GetCapturedStderr();
        comp_table[static_cast<size_t>(c->record->id)] = c.get();
        return c;
    }
    void forget(COMP* c) {
        if (c && c->record) comp_table[static_cast<size_t>(c->record->id)] = nullptr;
    }
};

}  // namespace

// ---- FA Cup ----

TEST_F(EnglandCups, TheFaCupRoundsByClubWorldChampionshipByesAndInTheWithdrawalVariant) {
    auto cup = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 2000);
    // A new game: 152 entries not yet chosen, dormant, the withdrawal
    // variant's calendar.
    EXPECT_EQ(cup->active, 0);
    EXPECT_EQ(cup->entries.size(), 152u);
    EXPECT_EQ(cup->world_club_withdrawal, 1);
    EXPECT_EQ(cup->prize_base, 2000000);
    EXPECT_EQ(cup->marker, 9);
    ASSERT_EQ(cup->round_table.size(), 9u);
    EXPECT_EQ(cup->round_table[2].tie_count, 19);
    struct CASE {
        uint8_t byes, withdrawal;
        int16_t r2[4], r3[4], r4[2], r5_entrants;
    } cases[] = {
        {0, 0, {40, 20, 0, 108}, {64, 32, 44, 108}, {32, 16}, 0},
        {1, 0, {46, 23, 6, 108}, {60, 30, 37, 114}, {30, 15}, 1},
        {2, 0, {52, 26, 12, 108}, {56, 28, 30, 120}, {28, 14}, 2},
        {0, 1, {40, 19, 0, 0}, {64, 32, 43, 108}, {32, 16}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "byes " << int(c.byes) << " withdrawal " << int(c.withdrawal));
        cup->world_club_byes = c.byes;
        cup->world_club_withdrawal = c.withdrawal;
        cup->team_count = c.withdrawal ? 151 : 152;
        const std::vector<CUP_ROUND> r = rounds_of(*cup);
        ASSERT_EQ(r.size(), 9u);
        EXPECT_EQ(r[2].team_count, c.r2[0]);
        EXPECT_EQ(r[2].tie_count, c.r2[1]);
        EXPECT_EQ(r[2].entrant_count, c.r2[2]);
        EXPECT_EQ(r[2].first_entrant, c.r2[3]);
        EXPECT_EQ(r[3].team_count, c.r3[0]);
        EXPECT_EQ(r[3].tie_count, c.r3[1]);
        EXPECT_EQ(r[3].entrant_count, c.r3[2]);
        EXPECT_EQ(r[3].first_entrant, c.r3[3]);
        EXPECT_EQ(r[4].team_count, c.r4[0]);
        EXPECT_EQ(r[4].tie_count, c.r4[1]);
        EXPECT_EQ(r[5].entrant_count, c.r5_entrants);
        EXPECT_EQ(r[5].first_entrant, cup->team_count - c.r5_entrants);
        // Every club enters once.
        int32_t entrants = 0;
        for (const CUP_ROUND& x : r) entrants += x.entrant_count;
        EXPECT_EQ(entrants, cup->team_count);
    }
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    EXPECT_EQ(r[0].round_code, 220);
    EXPECT_EQ(draw_of(r[0], 2000), on(7, 9, 2000)) << "the Saturday nearest 9 October";
    EXPECT_EQ(match_of(r[0], 2000), on(14, 9, 2000));
    EXPECT_EQ(r[0].legs, 0);
    EXPECT_EQ(r[1].legs, 1);
    EXPECT_EQ(match_of(r[3], 2000), on(6, 0, 2001)) << "the Saturday nearest 6 January";
    EXPECT_EQ(match_of(r[7], 2000), on(8, 3, 2001)) << "a Sunday";
    EXPECT_EQ(r[7].venue_flags, 42);
    EXPECT_EQ(r[8].venue_flags, 4);
    EXPECT_EQ(draw_of(r[8], 2000), on(9, 3, 2001)) << "the Monday nearest 9 April";
    EXPECT_EQ(match_of(r[8], 2000), on(12, 4, 2001));
    EXPECT_EQ(r[8].winner_money, 1000000);
    EXPECT_EQ(r[8].loser_money, 0);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(r[k].time_slot, 1);
        EXPECT_EQ(r[k].match_rules, k >= 7 ? 3 : 0) << k;
        EXPECT_EQ(r[k].replay_rules, k >= 7 ? 0 : 3) << k;
        EXPECT_EQ(r[k].max_replays, k >= 7 ? 0 : 1) << k;
        EXPECT_EQ(r[k].winner_money, k < 3 ? 0 : k == 8 ? 1000000 : -1) << k;
        EXPECT_EQ(r[k].fixture_type, k >= 6 ? 6 : 4) << k;
        EXPECT_EQ(r[k].replay_days, k == 8 ? 0 : 10) << k;
    }
    EXPECT_FALSE(rounds_of(*cup).empty());
    COMP_SCHEDULE none;
    EXPECT_FALSE(cup->get_schedule(0, none));
    forget(cup.get());
}

// The entry order in season 2001 without the Conference played: the first
// Conference club is the exempt club A; the lower pool by reputation, the
// Conference pool with its two drawn clubs last, A, the Third, Second and
// First Divisions, the Premier Division and then the Club World
// Championship's clubs.
TEST_F(EnglandCups, TheFaCupEntryOrderWithNoneOneOrTwoClubWorldChampionshipClubs) {
    conference(false);
    const std::vector<qx3_club*> premier = of(well_known::ENGLISH_PREMIER_DIVISION);
    const std::vector<qx3_club*> third = of(well_known::ENGLISH_THIRD_DIVISION);
    const std::vector<qx3_club*> conf = of(well_known::ENGLISH_CONFERENCE);
    ASSERT_EQ(premier.size(), 20u);
    ASSERT_EQ(conf.size(), 22u);
    ASSERT_GE(english_pool().size(), 38u);
    for (size_t k : {0u, 1u, 2u}) {
        SCOPED_TRACE(testing::Message() << k << " clubs");
        std::vector<qx3_club*> kept(premier.begin() + 3, premier.begin() + 3 + static_cast<std::ptrdiff_t>(k));
        world_championship(2001, kept);
        auto cup = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 2001);
        ASSERT_EQ(cup->select_clubs(), 1);
        ASSERT_EQ(cup->entries.size(), 152u);
        EXPECT_EQ(cup->world_club_byes, k);
        EXPECT_EQ(cup->world_club_withdrawal, 0);
        for (int i = 0; i < 38; ++i) EXPECT_EQ(cup->entries[i].club->division, comp_world::comp(well_known::A_LOWER_DIVISION));
        // The lower pool: the 38 most reputable, highest first but for the
        // top tenth's swaps.
        for (int i = 5; i < 37; ++i) EXPECT_GE(cup->entries[i].club->reputation, cup->entries[i + 1].club->reputation);
        std::set<qx3_club*> conference_entries;
        for (int i = 38; i < 59; ++i) conference_entries.insert(cup->entries[i].club);
        EXPECT_EQ(conference_entries.size(), 21u);
        EXPECT_FALSE(conference_entries.count(conf[0]));
        EXPECT_EQ(cup->entries[59].club, conf[0]) << "A, exempt to the first round";
        for (int i = 0; i < 24; ++i) EXPECT_EQ(cup->entries[60 + i].club, third[i]);
        for (int i = 108; i < 132; ++i)
            EXPECT_EQ(cup->entries[i].club->division, comp_world::comp(well_known::ENGLISH_FIRST_DIVISION));
        for (int i = 132; i < 152 - static_cast<int>(k); ++i) {
            EXPECT_EQ(cup->entries[i].club->division, comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION));
            EXPECT_EQ(std::count(kept.begin(), kept.end(), cup->entries[i].club), 0);
        }
        for (size_t j = 0; j < k; ++j) EXPECT_EQ(cup->entries[152 - k + j].club, kept[j]);
        for (const CUP_TEAM_ENTRY& e : cup->entries) {
            EXPECT_EQ(e.seed, 0);
            EXPECT_EQ(e.fate, 0);
        }
        forget(cup.get());
    }
}

// 1999 with one English club in the Club World Championship: it withdraws
// unless its manager said Yes, when it enters at the fifth round.
TEST_F(EnglandCups, TheFaCupWithdrawalVariantOf1999AndTheYesAnswer) {
    conference(false);
    qx3_club* united = comp_records::club_at(well_known::MANCHESTER_UNITED);
    ASSERT_NE(united, nullptr);
    ASSERT_EQ(united->division, comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION));
    world_championship(1999, {united});
    auto cup = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 1999);
    ASSERT_EQ(cup->select_clubs(), 1);
    EXPECT_EQ(cup->team_count, 151);
    EXPECT_EQ(cup->entries.size(), 151u);
    EXPECT_EQ(cup->world_club_withdrawal, 1);
    EXPECT_EQ(cup->world_club_byes, 0);
    for (const CUP_TEAM_ENTRY& e : cup->entries) EXPECT_NE(e.club, united);
    ASSERT_EQ(cup->setup_season(), 1);
    EXPECT_EQ(cup->round_table[2].team_count, 40);
    EXPECT_EQ(cup->round_table[2].tie_count, 19);
    EXPECT_EQ(cup->round_table[3].entrant_count, 43);
    EXPECT_EQ(cup->map_fixture_tree(), 1);
    cup->world_club_answer = 2;
    ASSERT_EQ(cup->select_clubs(), 1);
    EXPECT_EQ(cup->team_count, 152);
    EXPECT_EQ(cup->world_club_byes, 1);
    EXPECT_EQ(cup->entries.back().club, united);
    forget(cup.get());
}

// The Conference pool's two swaps take random(c - 2) twice: with 21 clubs
// left the draws 4 and 7 send the fifth and eighth clubs to the end; with
// fewer than three no draw is taken.
TEST_F(EnglandCups, TheConferencePoolsTwoSwapsAndNoNegativeDraw) {
    conference(false);
    std::vector<qx3_club*> conf = of(well_known::ENGLISH_CONFERENCE);
    auto cup = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 2001);
    // The pool after A (its first club) is taken out: the last takes its place.
    std::vector<qx3_club*> pool = conf;
    pool[0] = pool.back();
    pool.pop_back();
    DRAWS::answers = {4, 7};
    random_hook = DRAWS::draw;
    ASSERT_EQ(cup->select_clubs(), 1);
    random_hook = nullptr;
    ASSERT_GE(DRAWS::asked.size(), 2u);
    EXPECT_EQ(DRAWS::asked[0], 19);
    EXPECT_EQ(DRAWS::asked[1], 19);
    std::swap(pool[4], pool[20]);
    std::swap(pool[7], pool[19]);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(cup->entries[38 + i].club, pool[i]) << i;
    // Two Conference clubs only: the swaps are skipped, the cup is short.
    for (size_t i = 2; i < conf.size(); ++i) conf[i]->division = comp_world::comp(well_known::A_LOWER_DIVISION);
    DRAWS::asked.clear();
    random_hook = DRAWS::draw;
    cup->select_clubs();
    random_hook = nullptr;
    for (int32_t n : DRAWS::asked) EXPECT_GE(n, 0);
    forget(cup.get());
}

// With the Conference played the last FA Trophy's winner and runner-up are
// A and B: a winner from the pool of lower clubs takes a lower place.
TEST_F(EnglandCups, TheFaTrophysWinnerAndRunnerUpEnterTheFirstRound) {
    conference(true);
    current_date = on(1, 5, 2001);
    const std::vector<qx3_club*> pool = english_pool();
    const std::vector<qx3_club*> conf = of(well_known::ENGLISH_CONFERENCE);
    qx3_club* a = pool.back();
    qx3_club* b = conf[5];
    state->record(well_known::ENGLISH_FA_TROPHY, a, b);
    auto cup = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 2001);
    ASSERT_EQ(cup->select_clubs(), 1);
    for (int i = 0; i < 37; ++i) {
        EXPECT_EQ(cup->entries[i].club->division, comp_world::comp(well_known::A_LOWER_DIVISION));
        EXPECT_NE(cup->entries[i].club, a);
    }
    for (int i = 37; i < 58; ++i) {
        EXPECT_EQ(cup->entries[i].club->division, comp_world::comp(well_known::ENGLISH_CONFERENCE));
        EXPECT_NE(cup->entries[i].club, b);
    }
    EXPECT_EQ(cup->entries[58].club, a);
    EXPECT_EQ(cup->entries[59].club, b);
    forget(cup.get());
}

// 1 October 1999 asks a human manager of Manchester United once; 3 October
// chooses the clubs and draws the qualifying round.
TEST_F(EnglandCups, TheFaCupsQuestionAndItsWakeUpDay) {
    conference(false);
    qx3_club* united = comp_records::club_at(well_known::MANCHESTER_UNITED);
    auto cup = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 1999);
    testing::internal::CaptureStderr();
    make_manager(1999);
    const DATE first = on(1, 9, 1999);
    cup->process_day(&first, 1);
    EXPECT_EQ(cup->world_club_answer, 1) << "a computer-run club is taken as refusing";
    cup->world_club_answer = 0;
    cup->process_day(&first, 0);
    EXPECT_EQ(cup->world_club_answer, 0) << "only at the end of the day";
    const DATE third = on(3, 9, 1999);
    current_date = third;
    cup->process_day(&third, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cup->active, 1);
    EXPECT_EQ(cup->entries.size(), 152u);
    EXPECT_EQ(cup->world_club_withdrawal, 0);
    EXPECT_NE(cup->entries[0].club, nullptr);
    EXPECT_EQ(cup->tie_table[0][0].state != 0, true) << "the qualifying round is drawn";
    EXPECT_TRUE(cup->is_club_in_comp(united));
    forget(cup.get());
}

// ---- League cup ----

TEST_F(EnglandCups, TheLeagueCupsSeedsAndRoundsByEuropeanEntrants) {
    const std::vector<qx3_club*> premier = of(well_known::ENGLISH_PREMIER_DIVISION);
    const std::vector<qx3_club*> first = of(well_known::ENGLISH_FIRST_DIVISION);
    qx3_club_comp* p = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    qx3_club_comp* f = comp_world::comp(well_known::ENGLISH_FIRST_DIVISION);
    for (int32_t d : {well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                      well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION})
        for (qx3_club* c : of(d)) c->continental_qualification = -1;
    // Seeds from last season: 18th of the Premier Division now in the First
    // gets 52, the First's champion now in the Premier Division 99.
    first[0]->last_division = p;
    first[0]->last_position = 18;
    premier[0]->last_division = f;
    premier[0]->last_position = 1;
    premier[1]->last_division = p;
    premier[1]->last_position = 2;
    first[1]->last_division = f;
    first[1]->last_position = 7;
    EXPECT_EQ(ENG_CC_CUP::seed_of(first[0], well_known::ENGLISH_FIRST_DIVISION), 52);
    EXPECT_EQ(ENG_CC_CUP::seed_of(premier[0], well_known::ENGLISH_PREMIER_DIVISION), 99);
    EXPECT_EQ(ENG_CC_CUP::seed_of(premier[1], well_known::ENGLISH_PREMIER_DIVISION), 118);
    EXPECT_EQ(ENG_CC_CUP::seed_of(first[1], well_known::ENGLISH_FIRST_DIVISION), 33);
    // Three in Europe and one in the Inter-toto Cup, which does not count.
    const int32_t uefa = comp_world::comp(well_known::UEFA_CUP)->id;
    const int32_t intertoto = comp_world::comp(well_known::INTER_TOTO_CUP)->id;
    premier[2]->continental_qualification = uefa;
    premier[3]->continental_qualification = uefa;
    premier[4]->continental_qualification = uefa;
    premier[5]->continental_qualification = intertoto;
    EXPECT_FALSE(ENG_CC_CUP::plays_in_europe(premier[5]));
    auto cup = make<ENG_CC_CUP>(well_known::ENGLISH_LEAGUE_CUP, 2000);
    EXPECT_EQ(cup->active, 0);
    EXPECT_EQ(cup->entries.size(), 92u);
    ASSERT_EQ(cup->select_clubs(), 1);
    EXPECT_EQ(cup->european_entrants, 3);
    ASSERT_EQ(cup->entries.size(), 92u);
    for (size_t i = 0; i + 1 < cup->entries.size(); ++i)
        EXPECT_LE(cup->entries[i].seed, cup->entries[i + 1].seed) << i;
    std::set<qx3_club*> last3 = {cup->entries[89].club, cup->entries[90].club, cup->entries[91].club};
    EXPECT_EQ(last3, (std::set<qx3_club*>{premier[2], premier[3], premier[4]}));
    EXPECT_EQ(cup->entries[89].seed, 120);
    for (const CUP_TEAM_ENTRY& e : cup->entries) {
        if (e.club == premier[5]) {
            EXPECT_LT(e.seed, 120) << "the Inter-toto club takes its division's seed";
        }
    }
    struct CASE {
        uint8_t e;
        int16_t r0[3], r1[4], r2[2];
    } cases[] = {{0, {56, 28, 56}, {64, 32, 36, 56}, {0, 92}},
                 {3, {62, 31, 62}, {58, 29, 27, 62}, {3, 89}},
                 {12, {80, 40, 80}, {40, 20, 0, 80}, {12, 80}}};
    for (const CASE& c : cases) {
        cup->european_entrants = c.e;
        const std::vector<CUP_ROUND> r = rounds_of(*cup);
        ASSERT_EQ(r.size(), 7u);
        EXPECT_EQ(r[0].team_count, c.r0[0]);
        EXPECT_EQ(r[0].tie_count, c.r0[1]);
        EXPECT_EQ(r[0].entrant_count, c.r0[2]);
        EXPECT_EQ(r[1].team_count, c.r1[0]);
        EXPECT_EQ(r[1].tie_count, c.r1[1]);
        EXPECT_EQ(r[1].entrant_count, c.r1[2]);
        EXPECT_EQ(r[1].first_entrant, c.r1[3]);
        EXPECT_EQ(r[2].entrant_count, c.r2[0]);
        EXPECT_EQ(r[2].first_entrant, c.r2[1]);
    }
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    EXPECT_EQ(r[0].match_rules, 0x4000);
    EXPECT_EQ(r[1].match_rules, 0x4400);
    EXPECT_EQ(r[5].match_rules, 0x4200);
    EXPECT_EQ(r[5].replay_days, 21);
    EXPECT_EQ(match_of(r[6], 2000), on(1, 3, 2001)) << "Sunday 1 April";
    EXPECT_EQ(r[6].venue_flags, 4);
    forget(cup.get());
}

// The table is chosen afresh; a division short of clubs leaves the cup
// dormant for the season with no empty entry.
TEST_F(EnglandCups, TheLeagueCupClearsItsTableAndAShortCupStaysDormant) {
    auto cup = make<ENG_CC_CUP>(well_known::ENGLISH_LEAGUE_CUP, 2000);
    UEFA_SEEDING seeding;
    seeding.season_year = 2000;
    UEFA_SEEDING* saved = uefa_seeding;
    uefa_seeding = &seeding;
    of(well_known::ENGLISH_THIRD_DIVISION)[0]->division = nullptr;
    const DATE today = on(10, 6, 2000);
    testing::internal::CaptureStderr();
    cup->process_day(&today, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_TRUE(cup->is_finished(1, 1)) << "the change-over starts it again";
    // Saved and loaded, it is dormant still.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cup->save_cup_to_disk(1), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    forget(cup.get());
    auto back = make<ENG_CC_CUP>(well_known::ENGLISH_LEAGUE_CUP, 2000);
    EXPECT_EQ(back->active, 0);
    EXPECT_TRUE(back->entries.empty());
    EXPECT_TRUE(back->round_table.empty());
    EXPECT_TRUE(back->is_finished(1, 1));
    uefa_seeding = saved;
    forget(back.get());
}

// ---- Charity shield ----

TEST_F(EnglandCups, TheShieldAfterADoubleIsAgainstTheRunnersUp) {
    current_date = on(1, 5, 2001);
    const std::vector<qx3_club*> premier = of(well_known::ENGLISH_PREMIER_DIVISION);
    state->record(well_known::ENGLISH_PREMIER_DIVISION, premier[0], premier[1]);
    state->record(well_known::ENGLISH_FA_CUP, premier[0], premier[7]);
    auto shield = make<ENG_CHARITY>(well_known::ENGLISH_CHARITY_SHIELD, 2001);
    ASSERT_EQ(shield->entries.size(), 2u);
    EXPECT_EQ(shield->entries[0].club, premier[0]);
    EXPECT_EQ(shield->entries[1].club, premier[1]);
    EXPECT_EQ(shield->substitutes_named, 7);
    EXPECT_EQ(shield->substitutes_used, 5);
    EXPECT_EQ(shield->prize_base, 300000);
    const std::vector<CUP_ROUND> r = rounds_of(*shield);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].venue_flags, 4);
    EXPECT_EQ(r[0].match_rules, 1);
    // 2000: Sunday 13 August, the draw on Saturday 8 July.
    shield->season_year = 2000;
    const std::vector<CUP_ROUND> r2000 = rounds_of(*shield);
    EXPECT_EQ(match_of(r2000[0], 2000), on(13, 7, 2000));
    EXPECT_EQ(draw_of(r2000[0], 2000), on(8, 6, 2000));
    forget(shield.get());
}

// ---- Lower-league trophy ----

TEST_F(EnglandCups, TheTrophysFieldSplitPositionsAndZones) {
    conference(true);
    current_date = on(1, 5, 2001);
    const std::vector<qx3_club*> conf = of(well_known::ENGLISH_CONFERENCE);
    qx3_club_comp* c = comp_world::comp(well_known::ENGLISH_CONFERENCE);
    qx3_club_comp* third = comp_world::comp(well_known::ENGLISH_THIRD_DIVISION);
    for (size_t i = 0; i < conf.size(); ++i) {
        conf[i]->last_division = c;
        conf[i]->last_position = static_cast<int8_t>(i + 1);
    }
    conf[21]->last_division = third;  // relegated into the Conference
    state->record(well_known::ENGLISH_CONFERENCE_CUP, conf[21], conf[15]);
    auto trophy = make<ENG_AUTO_CUP>(well_known::ENGLISH_AUTOGLASS_TROPHY, 2001);
    ASSERT_EQ(trophy->select_clubs(), 1);
    // With the Conference: 48, the relegated club, the cup's runner-up (the
    // winner is the relegated club), then places 1-6 and 7 onward.
    std::vector<qx3_club*> expected = of(well_known::ENGLISH_SECOND_DIVISION);
    for (qx3_club* x : of(well_known::ENGLISH_THIRD_DIVISION)) expected.push_back(x);
    expected.push_back(conf[21]);
    expected.push_back(conf[15]);
    for (int i = 0; i < 6; ++i) expected.push_back(conf[i]);
    std::set<qx3_club*> want(expected.begin(), expected.end());
    std::set<qx3_club*> got(trophy->trophy_clubs.begin(), trophy->trophy_clubs.end());
    EXPECT_EQ(got, want);
    // The southern half first: no club of it lies further north than one of
    // the northern half.
    double south_max = -1000, north_min = 1000;
    for (int i = 0; i < 56; ++i) {
        const qx3_club* x = trophy->trophy_clubs[i];
        if (!x->stadium || !x->stadium->city) continue;
        (i < 28 ? south_max : north_min) = i < 28 ? std::max(south_max, x->stadium->city->latitude)
                                                  : std::min(north_min, x->stadium->city->latitude);
    }
    EXPECT_LE(south_max, north_min);
    for (int i = 0; i + 1 < 28; ++i)
        EXPECT_LE(trophy->trophy_clubs[i]->reputation, trophy->trophy_clubs[i + 1]->reputation);
    // Without the Conference the seven most reputable Conference clubs
    // (after the relegated one) complete the field.
    conference(false);
    ASSERT_EQ(trophy->select_clubs(), 1);
    std::vector<qx3_club*> others(conf.begin(), conf.begin() + 21);
    std::stable_sort(others.begin(), others.end(), [](auto* a, auto* b) { return a->reputation > b->reputation; });
    size_t from_conference = 0;
    for (qx3_club* x : trophy->trophy_clubs) from_conference += x->division == c && x != conf[21];
    EXPECT_EQ(from_conference, 7u);
    forget(trophy.get());
}

TEST_F(EnglandCups, TheTrophysSectionsInitialPositionsAndZoneCodes) {
    conference(false);
    auto trophy = make<ENG_AUTO_CUP>(well_known::ENGLISH_AUTOGLASS_TROPHY, 2000);
    ASSERT_EQ(trophy->last_stage_index, 0);
    ASSERT_NE(trophy->stages[0], nullptr);
    CUP* south = dynamic_cast<CUP*>(trophy->stages[0]);
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(trophy->entries.size(), 28u);
    EXPECT_EQ(south->entries.size(), 28u);
    EXPECT_EQ(trophy->stage_code, ENG_AUTO_CUP::NORTHERN_SECTION);
    EXPECT_EQ(south->stage_code, ENG_AUTO_CUP::SOUTHERN_SECTION);
    EXPECT_EQ(trophy->importance, 15);
    EXPECT_EQ(trophy->prize_base, 400000);
    // Initial places: the more reputable section top gets 1, each section's
    // second 3 and its twelve least reputable 33.
    auto sorted = [](const CUP& x) {
        std::vector<qx3_club*> v;
        for (const CUP_TEAM_ENTRY& e : x.entries) v.push_back(e.club);
        std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->reputation > b->reputation; });
        return v;
    };
    const std::vector<qx3_club*> n = sorted(*trophy), s = sorted(*south);
    auto place = [&](const qx3_club* club) { return trophy->stats->find_team_row(club)->ranking_position; };
    const bool north_top = n[0]->reputation > s[0]->reputation;
    EXPECT_EQ(place(n[0]), north_top ? 1 : 2);
    EXPECT_EQ(place(s[0]), north_top ? 2 : 1);
    for (const std::vector<qx3_club*>* v : {&n, &s}) {
        EXPECT_EQ(place((*v)[1]), 3);
        EXPECT_EQ(place((*v)[2]), 5);
        EXPECT_EQ(place((*v)[4]), 9);
        EXPECT_EQ(place((*v)[8]), 17);
        for (int i = 16; i < 28; ++i) EXPECT_EQ(place((*v)[i]), 33);
    }
    // Zone codes: a section's 2a - 1, the final's unchanged.
    TEAM_STATS_ROW* row = trophy->set_club_table_zones(n[3], -1, 3, 2, 5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->zones[0], 5);
    EXPECT_EQ(row->zones[1], 3);
    EXPECT_EQ(row->zones[2], 9);
    row = south->set_club_table_zones(s[3], 0, 1, 1, 2);
    EXPECT_EQ(row->zones[0], 1);
    EXPECT_EQ(row->zones[2], 3);
    row = trophy->set_club_table_zones(n[3], 1, 1, 1, 2);
    EXPECT_EQ(row->zones[2], 2);
    // The rounds: the section final two legs a week apart, the final at the
    // national stadium.
    const std::vector<CUP_ROUND> r = rounds_of(*trophy);
    EXPECT_EQ(r[4].legs, 2);
    EXPECT_EQ(r[4].replay_rules, 0x83);
    EXPECT_EQ(r[1].first_entrant, 24);
    const std::vector<CUP_ROUND> f = rounds_of(*trophy, 1);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].venue_flags, 4);
    EXPECT_EQ(match_of(f[0], 2000), on(22, 3, 2001)) << "the Sunday nearest 20 April";
    COMP_SCHEDULE none;
    EXPECT_FALSE(trophy->get_schedule(2, none));
    forget(trophy.get());
}

// ---- Non-league cups ----

TEST_F(EnglandCups, TheConferenceCupsOrder) {
    conference(true);
    const std::vector<qx3_club*> conf = of(well_known::ENGLISH_CONFERENCE);
    qx3_club_comp* c = comp_world::comp(well_known::ENGLISH_CONFERENCE);
    for (size_t i = 0; i < conf.size(); ++i) {
        conf[i]->last_division = c;
        conf[i]->last_position = static_cast<int8_t>(1 + (i * 7) % 22);
    }
    conf[3]->last_division = comp_world::comp(well_known::A_LOWER_DIVISION);
    conf[9]->last_division = nullptr;
    conf[5]->last_division = comp_world::comp(well_known::ENGLISH_THIRD_DIVISION);
    auto cup = make<ENG_CONF_CUP>(well_known::ENGLISH_CONFERENCE_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 22u);
    EXPECT_EQ(cup->entries[0].club, conf[3]);
    EXPECT_EQ(cup->entries[1].club, conf[9]);
    EXPECT_EQ(cup->entries[21].club, conf[5]);
    for (int i = 2; i < 20; ++i)
        EXPECT_GT(cup->entries[i].club->last_position, cup->entries[i + 1].club->last_position) << i;
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    EXPECT_EQ(r[0].entrant_count, 12);
    EXPECT_EQ(r[1].entrant_count, 10);
    EXPECT_EQ(r[1].first_entrant, 12);
    EXPECT_EQ(r[3].legs, 2);
    EXPECT_EQ(r[3].replay_days, 49);
    EXPECT_EQ(r[4].replay_days, 14);
    EXPECT_EQ(cup->substitutes_named, 3);
    forget(cup.get());
}

TEST_F(EnglandCups, TheFaTrophysFieldAndReplays) {
    conference(true);
    auto cup = make<ENG_FA_TROPHY>(well_known::ENGLISH_FA_TROPHY, 2000);
    ASSERT_EQ(cup->entries.size(), 32u);
    std::vector<qx3_club*> pool = english_pool();
    std::stable_sort(pool.begin(), pool.end(), [](auto* a, auto* b) { return a->reputation > b->reputation; });
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cup->entries[i].club->division, comp_world::comp(well_known::A_LOWER_DIVISION));
    for (int i = 10; i < 32; ++i)
        EXPECT_EQ(cup->entries[i].club->division, comp_world::comp(well_known::ENGLISH_CONFERENCE));
    // The ten come from the pool's most reputable ones (the top tenth swapped).
    for (int i = 0; i < 10; ++i)
        EXPECT_GE(cup->entries[i].club->reputation, pool[14]->reputation);
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    ASSERT_EQ(r.size(), 5u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(r[k].match_rules, 0);
        EXPECT_EQ(r[k].replay_rules, 2);
        EXPECT_EQ(r[k].second_replay_rules, 3);
        EXPECT_EQ(r[k].max_replays, 2);
    }
    EXPECT_EQ(r[3].replay_rules, 4);
    EXPECT_EQ(r[3].max_replays, 1);
    EXPECT_EQ(r[3].replay_days, 7);
    EXPECT_EQ(r[4].venue_flags, 4);
    EXPECT_EQ(r[4].max_replays, 1);
    EXPECT_EQ(match_of(r[4], 2000), on(12, 4, 2001)) << "the Saturday nearest 15 May";
    forget(cup.get());
}

// ---- Extra saved state ----

TEST_F(EnglandCups, EachExtraStateIsSavedAndLoadedByteForByte) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    auto fa = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 2000);
    fa->world_club_byes = 2;
    fa->world_club_withdrawal = 0;
    fa->world_club_answer = 1;
    fa->save_extra(f);
    auto cc = make<ENG_CC_CUP>(well_known::ENGLISH_LEAGUE_CUP, 2000);
    cc->european_entrants = 9;
    cc->save_extra(f);
    std::rewind(f);
    uint8_t bytes[4] = {};
    ASSERT_EQ(std::fread(bytes, 1, 4, f), 4u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 9);
    std::rewind(f);
    const int32_t version = save_game_version;
    save_game_version = -SAVE_GAME_VERSION;
    fa->world_club_byes = 0;
    fa->world_club_withdrawal = 1;
    fa->world_club_answer = 0;
    cc->european_entrants = 0;
    EXPECT_EQ(fa->load_extra(f), 1);
    EXPECT_EQ(cc->load_extra(f), 1);
    EXPECT_EQ(fa->world_club_byes, 2);
    EXPECT_EQ(fa->world_club_withdrawal, 0);
    EXPECT_EQ(fa->world_club_answer, 1);
    EXPECT_EQ(cc->european_entrants, 9);
    // An old saved game holds no answer byte: 3, and the next byte is left.
    std::rewind(f);
    save_game_version = -253953;
    EXPECT_EQ(fa->load_extra(f), 1);
    EXPECT_EQ(fa->world_club_answer, 3);
    EXPECT_EQ(std::fgetc(f), 1);
    save_game_version = version;
    // A short file: the error box and 0.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cc->load_extra(f), 1) << "the next byte is the league cup's";
    EXPECT_EQ(cc->load_extra(f), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
    std::fclose(f);
    forget(fa.get());
    forget(cc.get());
}

// The whole working file: saved by the framework, read back by a new object
// of the class, its extra bytes included.
TEST_F(EnglandCups, TheWorkingFilesCarryTheExtraBytes) {
    auto fa = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 2000);
    fa->world_club_answer = 2;
    fa->world_club_byes = 1;
    fa->world_club_withdrawal = 0;
    fa->active = 1;
    ASSERT_EQ(fa->save_cup_to_disk(1), 1);
    auto cc = make<ENG_CC_CUP>(well_known::ENGLISH_LEAGUE_CUP, 2000);
    cc->european_entrants = 4;
    cc->active = 1;
    ASSERT_EQ(cc->save_cup_to_disk(1), 1);
    forget(fa.get());
    forget(cc.get());
    auto fa2 = make<ENG_FA_CUP>(well_known::ENGLISH_FA_CUP, 2000);
    EXPECT_EQ(fa2->world_club_answer, 2);
    EXPECT_EQ(fa2->world_club_byes, 1);
    EXPECT_EQ(fa2->world_club_withdrawal, 0);
    EXPECT_EQ(fa2->active, 1);
    auto cc2 = make<ENG_CC_CUP>(well_known::ENGLISH_LEAGUE_CUP, 2000);
    EXPECT_EQ(cc2->european_entrants, 4);
    forget(fa2.get());
    forget(cc2.get());
}
