// The match engine's frame: set-up from a fixture, the loop with its clock
// and periods, the quick result with its tie rules and shoot-out, and the
// end-of-match choices and reputations.
#include "errors.h"
#include "../lib/TempFolder.h"
#include "Database.h"
#include "Database_ratings.h"
#include "contract_manager.h"
#include "player_stats.h"
#include "post_match.h"
#include "db_records.h"
#include "fixture.h"
#include "formation.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_turn.h"
#include "match_events.h"
#include "match_frame.h"
#include "match_man.h"
#include "match_pl.h"
#include "match_scenario.h"
#include "match_services.h"
#include "tactics.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// get_random answers 0 to every draw: no duel is won, no foul, no corner and
// no chance, so a quick result stays goalless.
int32_t zero_draw(int32_t) { return 0; }

// The largest value for every draw except the thresholds of fouls and cards,
// which answer 0, and the player draw random(20), which picks the first
// place: every foul is a straight red card.
int32_t red_card_draw(int32_t n) {
    if (n == 1600 || n == 1700 || n == 25000 || n == 20) return 0;
    return n - 1;
}

// Every staff member has a contract with his club.
struct ALL_CONTRACTED : CONTRACT_MANAGER {
    mutable STAFF_CONTRACT contract;
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff*, const qx3_club*) const override { return &contract; }
};
// Ten league appearances this season at the given average rating.
struct SEASON_FIGURES : PLAYER_STATS {
    double average = 6.8;
    double get_stat_value(const qx3_staff_player*, int, int type, float) const override {
        return type == 1 ? 10.0 : average;
    }
};

// A small world of two clubs of sixteen players each (two keepers, five
// defenders, five midfielders, four forwards), a tactics store of default
// formations and a league-like fixture between them.
class FRAME_WORLD : public ::testing::Test {
protected:
    DATABASE saved;
    DATE saved_date;
    std::vector<qx3_nation> nations = std::vector<qx3_nation>(1);
    std::vector<qx3_club> clubs = std::vector<qx3_club>(4);  // the last two national sides
    std::vector<qx3_stadium> stadiums = std::vector<qx3_stadium>(2);
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(40);
    std::deque<qx3_staff_player> players;
    qx3_club_comp league;
    FIXTURE fixture;
    TempFolder no_files;
    std::unique_ptr<TACTICS> store;
    std::unique_ptr<QX3_MATCH_ENGINE> engine;
    int next_staff = 0;

    void SetUp() override {
        saved.nations = database.nations;
        saved.nation_count = database.nation_count;
        saved.clubs = database.clubs;
        saved.club_count = database.club_count;
        saved.staff = database.staff;
        saved.staff_count = database.staff_count;
        saved_date = current_date;
        current_date = DATE::from_day_of_year(100, 2001);
        nations[0].id = 0;
        std::strcpy(nations[0].name, "Testland");
        for (int i = 0; i < 4; ++i) clubs[static_cast<size_t>(i)].id = i;
        for (int i = 0; i < 2; ++i) {
            qx3_club& c = clubs[static_cast<size_t>(i)];
            c.nation = &nations[0];
            c.reputation = 3000;
            c.stadium = &stadiums[static_cast<size_t>(i)];
            c.division = &league;
            std::strcpy(c.name, i == 0 ? "Home Town" : "Away United");
        }
        for (int i = 0; i < 40; ++i) staff[static_cast<size_t>(i)].id = i;
        database.nations = nations.data();
        database.nation_count = 1;
        database.clubs = clubs.data();
        database.club_count = 4;
        database.staff = staff.data();
        database.staff_count = 40;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        match_step_play = match_step_play_defaults;
        turn_services = turn_services_defaults;
        ScopedEnv folder("QX3_TACTICS", no_files.path().c_str());
        testing::internal::CaptureStderr();
        store = std::make_unique<TACTICS>(nullptr);
        testing::internal::GetCapturedStderr();
        tactics = store.get();
        league.id = 3;
        league.nation = &nations[0];
        league.reputation = 10;
        std::strcpy(league.name, "Testland League");
        fixture.home = &clubs[0];
        fixture.away = &clubs[1];
        fixture.home_id = 0;
        fixture.away_id = 1;
        fixture.comp = &league;
        fixture.comp_id = 3;
        fixture.stadium = &stadiums[0];
        fixture.type = FIXTURE_LEAGUE;
        fixture.bits = 0x35;
        fixture.set_date(current_date);
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        seed_random(5);
    }
    void TearDown() override {
        random_hook = nullptr;
        engine.reset();
        contract_manager = saved_contracts;
        player_stats = saved_stats;
        tactics = nullptr;
        database.nations = saved.nations;
        database.nation_count = saved.nation_count;
        database.clubs = saved.clubs;
        database.club_count = saved.club_count;
        database.staff = saved.staff;
        database.staff_count = saved.staff_count;
        current_date = saved_date;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        match_step_play = match_step_play_defaults;
        turn_services = turn_services_defaults;
    }

    // The frame's own rules, with the step play kept from scoring, hurting
    // or stopping for long: nobody shoots in play, nobody is injured and
    // every restart is taken at once.
    void quiet_step_play() {
        // Only the shoot-out's kicks are taken.
        turn_services.shoot = [](MATCH_PLAYER* p, int type, int32_t score, int event, int mode, int count,
                                 LLIST* list) {
            if (p->engine && p->engine->shootout_state != 0)
                p->shoot(type, score, event, static_cast<uint8_t>(mode), count, list);
        };
        match_step_play.handle_stoppage = [](QX3_MATCH_ENGINE* e) { e->restart = 0; };
        match_step_play.handle_injuries = [](QX3_MATCH_ENGINE*) {};
        match_step_play.apply_injury = [](QX3_MATCH_ENGINE*, int, int, MATCH_PLAYER*, MATCH_PLAYER*) { return 0; };
        match_step_play.handle_stoppage_fouls = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*) {};
    }

    qx3_staff* add(qx3_club* c, int gk, int d, int m, int f, int place) {
        qx3_staff& s = staff[static_cast<size_t>(next_staff++)];
        players.emplace_back();
        qx3_staff_player& p = players.back();
        p.id = static_cast<int32_t>(players.size());
        for (int8_t& a : p.attributes) a = 10;
        for (int8_t& r : p.positions) r = 1;
        for (int8_t& r : p.sides) r = 15;
        p.positions[PP_GOALKEEPER] = static_cast<int8_t>(gk);
        p.positions[PP_DEFENDER] = static_cast<int8_t>(d);
        p.positions[PP_MIDFIELDER] = static_cast<int8_t>(m);
        p.positions[PP_ATTACKER] = static_cast<int8_t>(f);
        p.current_ability = 120;
        p.potential_ability = 140;
        p.current_reputation = p.world_reputation = p.home_reputation = 3000;
        p.morale = 10;
        s.player = &p;
        s.year_of_birth = 25;
        s.nation = &nations[0];
        s.club_contracted = c;
        s.loyalty = s.professionalism = s.temperament = s.determination = 10;
        s.club_date_joined = {0, 1999, 0};
        c->squad[place] = &s;
        return &s;
    }
    void full_squads() {
        for (int c = 0; c < 2; ++c) {
            qx3_club* club = &clubs[static_cast<size_t>(c)];
            int k = 0;
            for (int i = 0; i < 2; ++i) add(club, 20, 1, 1, 1, k++);
            for (int i = 0; i < 5; ++i) add(club, 1, 16, 1, 1, k++);
            for (int i = 0; i < 5; ++i) add(club, 1, 1, 16, 1, k++);
            for (int i = 0; i < 4; ++i) add(club, 1, 1, 1, 16, k++);
        }
    }
    // Sets the engine up, with the short-squad and other reports kept off
    // the test output; returns set-up's result.
    uint8_t set_up(uint8_t quick, uint8_t live) {
        testing::internal::CaptureStderr();
        const uint8_t r = engine->setup(&fixture, quick, nullptr, live);
        last_stderr = testing::internal::GetCapturedStderr();
        return r;
    }
    uint8_t run(int8_t steps) {
        testing::internal::CaptureStderr();
        const uint8_t r = engine->run(steps);
        last_stderr += testing::internal::GetCapturedStderr();
        return r;
    }
    std::string last_stderr;
    ALL_CONTRACTED contracts;
    SEASON_FIGURES figures;
    CONTRACT_MANAGER* saved_contracts = contract_manager;
    PLAYER_STATS* saved_stats = player_stats;
};

// ---------------------------------------------------------------- set-up

TEST_F(FRAME_WORLD, SetUpClampsTheSubstitutesWordAndClearsTheCallOffBits) {
    full_squads();
    struct CASE {
        uint16_t bits, expected;
    };
    // Named substitutes in bits 0-3, allowed in bits 4-7, each at most 9;
    // without a call-off the bits 12-13 are cleared and nothing is abandoned.
    const CASE cases[] = {{0xAB, 0x99}, {0x35, 0x35}, {0x3A5, 0x395}, {0x3035, 0x0035}, {0x2FF, 0x299}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.bits);
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        fixture.bits = c.bits;
        ASSERT_EQ(set_up(1, 0), 1);
        EXPECT_EQ(fixture.bits, c.expected);
        EXPECT_EQ(engine->abandon_minute, 255);
    }
}

TEST_F(FRAME_WORLD, CrowdFactorsComeFromTheStadiumValues) {
    full_squads();
    struct CASE {
        int32_t comp_id;
        int32_t values[3];
        bool same_ground;
        int8_t home, away;
        int32_t stadium[3];
    };
    static int32_t given[3];
    match_neighbours.get_fixture_values = [](FIXTURE*, int32_t out[3]) {
        for (int i = 0; i < 3; ++i) out[i] = given[i];
        return 77;
    };
    const CASE cases[] = {
        // P = 10: home 3 + 5 - 3.33 -> 4; away min(0.1 + 5 - 30, 10), at least 1 at the home ground.
        {3, {10000, 1000, 30000}, true, 4, 1, {10000, 1000, 30000}},
        // P = 90: home below 0 -> 0; away 0.9 + 5 - 3.33 -> 2.
        {3, {10000, 9000, 1000}, false, 0, 2, {10000, 9000, 1000}},
        // No values: the defaults 100, 90, 10 (P = 90).
        {3, {0, 0, 0}, false, 0, 1, {100, 90, 10}},
        // A simulated-statistics fixture asks nobody: no crowd, default values.
        {-2, {10000, 1000, 30000}, true, 0, 0, {100, 90, 10}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.values[0]);
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        std::memcpy(given, c.values, sizeof given);
        fixture.comp_id = c.comp_id;
        fixture.stadium = c.same_ground ? &stadiums[0] : nullptr;
        ASSERT_EQ(set_up(1, 0), 1);
        EXPECT_EQ(engine->crowd_factor[0], c.home);
        EXPECT_EQ(engine->crowd_factor[1], c.away);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(engine->stadium[i], c.stadium[i]);
        EXPECT_EQ(engine->stadium_value, c.comp_id == -2 ? 0 : 77);
    }
}

TEST_F(FRAME_WORLD, FewRealPlayersArePlayedQuicklyUnlessShown) {
    // Two players a side: four real players in all, fewer than five.
    for (int c = 0; c < 2; ++c) {
        add(&clubs[static_cast<size_t>(c)], 20, 1, 1, 1, 0);
        add(&clubs[static_cast<size_t>(c)], 1, 16, 1, 1, 1);
    }
    ASSERT_EQ(set_up(0, 0), 1);
    EXPECT_EQ(engine->quick_result, 1);
    EXPECT_EQ(engine->restart, 0);
    // The short squads are reported with the fixture in the error detail.
    EXPECT_NE(last_stderr.find("Error"), std::string::npos);
    const std::string detail = get_error_detail();
    EXPECT_EQ(detail.rfind("Only 2 away players Home Town v Away United **, Testland League on ", 0), 0u) << detail;
}

TEST_F(FRAME_WORLD, AShownMatchWithFewPlayersIsPlayedStepByStep) {
    for (int c = 0; c < 2; ++c) {
        add(&clubs[static_cast<size_t>(c)], 20, 1, 1, 1, 0);
        add(&clubs[static_cast<size_t>(c)], 1, 16, 1, 1, 1);
    }
    ASSERT_EQ(set_up(0, 1), 1);
    EXPECT_EQ(engine->quick_result, 0);
    EXPECT_EQ(engine->restart, 8);
}

TEST_F(FRAME_WORLD, AStepMatchIsReadyForItsKickOff) {
    full_squads();
    ASSERT_EQ(set_up(0, 0), 1);
    EXPECT_EQ(engine->quick_result, 0);
    EXPECT_EQ(engine->setup_done, 1);
    EXPECT_EQ(engine->owns_event_handler, 1);
    ASSERT_NE(engine->event_handler, nullptr);
    EXPECT_EQ(engine->restart, 8);
    EXPECT_EQ(engine->kickoff_announced, 0);
    EXPECT_EQ(engine->possession_side, 1 - engine->next_kickoff_side);
    EXPECT_EQ(engine->period_end, 495);
    EXPECT_EQ(engine->ball_direction, 180);
    EXPECT_EQ(engine->last_touch_side, 255);
    EXPECT_EQ(engine->man_of_the_match, -1);
    EXPECT_FLOAT_EQ(engine->tuning[2], 5.0f);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(engine->formation[s], &engine->own_formation[s]);
        EXPECT_EQ(engine->match_man[s], engine->own_match_man[s].get());
        EXPECT_EQ(std::memcmp(engine->start_formation[s].positions, engine->own_formation[s].positions,
                              sizeof engine->own_formation[s].positions),
                  0);
        EXPECT_EQ(engine->count_players_on_pitch(s), 11);
    }
    EXPECT_EQ(engine->kit[0], 1);
    EXPECT_EQ(engine->position_tables[0], engine->own_formation[0].zone_spots);
    EXPECT_EQ(engine->position_tables[1], engine->own_formation[1].zone_spots_mirrored);
}

TEST_F(FRAME_WORLD, OlderStartersBelowTheirFormGetANoteAtSetUp) {
    full_squads();
    // The home side's players are 34; a keeper (rated 20 in goal) counts two
    // years younger, 32, and is left out of the older players' note.
    for (int i = 0; i < 16; ++i) staff[static_cast<size_t>(i)].year_of_birth = 34;
    match_neighbours.get_average_rating = []() { return 6.8; };
    contract_manager = &contracts;
    player_stats = &figures;
    struct CASE {
        double average;
        int notes;
    };
    // The note when the season average is below 6.8 - 1.0 + min(10 x 0.1, 1.0).
    const CASE cases[] = {{5.0, 10}, {6.79, 10}, {6.8, 0}, {7.5, 0}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.average);
        figures.average = c.average;
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        ASSERT_EQ(set_up(0, 0), 1);
        ASSERT_NE(engine->player_notes, nullptr);
        int kind4 = 0;
        engine->player_notes->rewind();
        while (auto* n = static_cast<MATCH_PLAYER_NOTE*>(engine->player_notes->get_next())) {
            EXPECT_EQ(n->side, 0);
            EXPECT_EQ(n->club_id, 0);
            EXPECT_EQ(n->value, -1);
            if (n->kind != 4) continue;
            ++kind4;
            EXPECT_NE(n->staff_id, engine->get_player(0, 0)->staff->id) << "not the keeper";
        }
        EXPECT_EQ(kind4, c.notes);
    }
}

// The young players' note (kind 5) asks whether the home side fields its
// first team, for the starters of both sides: with every other condition
// met, the flag of the home side alone decides.
TEST_F(FRAME_WORLD, TheYoungPlayersNoteFollowsTheHomeSidesFirstTeam) {
    full_squads();
    // Aged 20 with professionalism 10 and pressure 0: T = 4, under the ten
    // appearances; reputation 3000 and no caps; clubs of reputation 4000.
    for (int i = 0; i < 32; ++i) staff[static_cast<size_t>(i)].year_of_birth = 20;
    clubs[0].reputation = clubs[1].reputation = 4000;
    match_neighbours.get_average_rating = []() { return 6.8; };
    contract_manager = &contracts;
    player_stats = &figures;
    figures.average = 5.0;
    struct CASE {
        uint8_t home_first_team, away_first_team;
        bool notes;
    };
    const CASE cases[] = {{1, 0, true}, {0, 1, false}, {1, 1, true}, {0, 0, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.home_first_team) << int(c.away_first_team));
        fixture.home_first_team = c.home_first_team;
        fixture.away_first_team = c.away_first_team;
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        ASSERT_EQ(set_up(0, 0), 1);
        // The notes again, with every draw answering 0 (random(T) = 0).
        engine->player_notes = std::make_unique<LLIST>();
        random_hook = zero_draw;
        engine->make_player_notes();
        random_hook = nullptr;
        int young[2] = {0, 0};
        engine->player_notes->rewind();
        while (auto* n = static_cast<MATCH_PLAYER_NOTE*>(engine->player_notes->get_next()))
            if (n->kind == 5) ++young[n->side];
        // Every starter from the clubs' squads gets the note, or none does.
        int starters[2] = {0, 0};
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 20; ++i) {
                const MATCH_PLAYER* p = engine->get_player(s, i);
                if (p->slot >= 0 && p->slot <= 10 && p->staff >= staff.data() && p->staff < staff.data() + 32)
                    ++starters[s];
            }
        ASSERT_GT(starters[1], 0);
        EXPECT_EQ(young[0], c.notes ? starters[0] : 0);
        EXPECT_EQ(young[1], c.notes ? starters[1] : 0);
    }
}

// The largest value of every draw, except random(100), which answers 0.
int32_t fresh_draw(int32_t n) {
    if (n == 100) return 0;
    return n > 0 ? n - 1 : 0;
}

TEST_F(FRAME_WORLD, TheMatchDaysListGetsTheSetUpNotesAndTheNotesOfTheEnd) {
    full_squads();
    for (int i = 0; i < 16; ++i) staff[static_cast<size_t>(i)].year_of_birth = 34;
    match_neighbours.get_average_rating = []() { return 6.8; };
    contract_manager = &contracts;
    player_stats = &figures;
    figures.average = 5.0;  // every home starter but the keeper gets the older players' note
    LLIST list;
    match_day_player_notes = &list;
    ASSERT_EQ(set_up(0, 0), 1);
    // A home starter taken off while fresh: contracted, reputation above
    // 4250, professionalism below 6, ambition above 10, temperament drawn
    // below 10 and his condition above random(1500) + 7500.
    MATCH_PLAYER* p = engine->get_player(0, 5);
    ASSERT_NE(p->staff, nullptr);
    p->substituted = 1;
    p->minute_off = 60;
    p->minute_injured = -1;
    p->frustration = 50;
    p->condition = 10000;
    p->current_reputation = p->home_reputation = p->world_reputation = 6000;
    qx3_staff* fresh = p->staff;
    fresh->professionalism = 5;
    fresh->ambition = 15;
    fresh->temperament = 5;
    fresh->club_valuation = 5;
    random_hook = fresh_draw;
    engine->update_people_after_match();
    random_hook = nullptr;
    match_day_player_notes = nullptr;
    int older = 0, taken_off = 0, others = 0;
    list.rewind();
    while (const auto* n = static_cast<const PLAYER_NOTE*>(list.get_next())) {
        EXPECT_EQ(n->club_id, 0);
        EXPECT_EQ(n->side, 0);
        if (n->kind == NOTE_POOR_FORM) {
            ++older;
            EXPECT_EQ(n->spare_word, -1);
        } else if (n->kind == NOTE_TAKEN_OFF_FRESH) {
            ++taken_off;
            EXPECT_EQ(n->staff_id, fresh->id);
            EXPECT_EQ(n->unhappy_reasons, 0);
        } else {
            ++others;
        }
    }
    EXPECT_EQ(older, 10);
    EXPECT_EQ(taken_off, 1);
    EXPECT_EQ(others, 0);
}

// ---------------------------------------------------------------- team shape

class FRAME_SCENE : public MATCH_SCENARIO {
protected:
    FIXTURE scene_fixture;
};

TEST_F(FRAME_SCENE, TheTeamShapeScoreCostsFiveHundredForEachRepeatedGroup) {
    struct CASE {
        std::vector<uint16_t> positions;
        int expected;
    };
    // Morale 5 each, nobody the captain and no contracts: -500 for every
    // player whose group came before, + 5 for each player.
    const CASE cases[] = {
        {{POS_GK, POS_D | POS_C, POS_D | POS_L, POS_M | POS_C, POS_F | POS_C}, -500 + 25},
        {{POS_GK, POS_D | POS_C, POS_D | POS_L, POS_M | POS_C, POS_M | POS_R, POS_F | POS_C, POS_F | POS_L}, -1500 + 35},
        {{POS_GK, POS_SW | POS_C, POS_DM | POS_C, POS_AM | POS_C}, 20},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.expected);
        SetUp();
        for (size_t i = 0; i < c.positions.size(); ++i) {
            MATCH_PLAYER* p = put(0, static_cast<int>(i), static_cast<int>(i), c.positions[i], 4, 3);
            p->morale = 5;
        }
        engine->compute_team_shape_score(0);
        EXPECT_EQ(engine->team_shape_score[0], c.expected);
    }
}

// ---------------------------------------------------------------- loop, clock and periods

TEST_F(FRAME_WORLD, TheKickOffAnnouncementDoesNotUseAStep) {
    full_squads();
    ASSERT_EQ(set_up(0, 0), 1);
    const int side = engine->possession_side;
    EXPECT_EQ(run(1), 1);
    EXPECT_EQ(engine->clock, 1);
    EXPECT_EQ(engine->kickoff_announced, 1);
    EXPECT_EQ(engine->event_raised[side][495], 1);
}

TEST_F(FRAME_WORLD, AnUnlimitedStepCountPlaysOnToHalfTimeAndTheEnd) {
    full_squads();
    quiet_step_play();
    ASSERT_EQ(set_up(0, 0), 1);
    const uint8_t first_kickoff = engine->possession_side;
    // Far more than 255 steps to half time: -1 never runs out.
    EXPECT_EQ(run(-1), 4);
    EXPECT_EQ(engine->clock, 495);
    EXPECT_EQ(engine->period_end, 990);
    EXPECT_EQ(engine->restart, 8);
    EXPECT_EQ(engine->possession_side, 1 - first_kickoff);
    EXPECT_EQ(fixture.result_extra[0], 0);
    EXPECT_EQ(fixture.result_extra[1], 0);
    EXPECT_EQ(run(-1), 2);
    EXPECT_EQ(engine->period_end, 0);
    EXPECT_EQ(fixture.home_goals, 0);
    EXPECT_EQ(fixture.away_goals, 0);
    EXPECT_EQ(fixture.home_goals_aet, 255);
    EXPECT_NE(engine->man_of_the_match, -1);
}

TEST_F(FRAME_WORLD, ALevelTieGoesThroughExtraTimeToAShootOut) {
    full_squads();
    quiet_step_play();
    fixture.comp_value_2 = 0x03;  // extra time, then penalties
    ASSERT_EQ(set_up(0, 0), 1);
    EXPECT_EQ(run(-1), 4);
    EXPECT_EQ(run(-1), 4);
    EXPECT_EQ(engine->period_end, 1155);
    EXPECT_EQ(engine->clock, 990);
    EXPECT_EQ(run(-1), 4);
    EXPECT_EQ(engine->period_end, 1320);
    EXPECT_EQ(engine->clock, 1155);
    EXPECT_EQ(run(-1), 4);
    EXPECT_EQ(engine->shootout_state, 4);
    EXPECT_EQ(engine->clock % 30, 0);
    EXPECT_EQ(fixture.home_goals_aet, 0);
    EXPECT_EQ(run(-1), 2);
    EXPECT_EQ(engine->shootout_state, 0);
    // Kicks go on until one side cannot be caught: never level, and never
    // more than three ahead (3-0 after three kicks each ends it).
    EXPECT_NE(fixture.home_shootout, fixture.away_shootout);
    EXPECT_LE(std::abs(fixture.home_shootout - fixture.away_shootout), 3);
    EXPECT_EQ(engine->side_stats[0].shootout_goals, fixture.home_shootout);
    EXPECT_EQ(engine->side_stats[1].shootout_goals, fixture.away_shootout);
}

TEST_F(FRAME_WORLD, AMatchIsAbandonedAtTheFirstTickPastItsMinute) {
    full_squads();
    quiet_step_play();
    ASSERT_EQ(set_up(0, 0), 1);
    engine->abandon_minute = 20;
    EXPECT_EQ(run(-1), 8);
    EXPECT_EQ(engine->clock, 221);
    EXPECT_EQ(engine->side_stats[0].goals, 253);
    EXPECT_EQ(engine->side_stats[1].goals, 253);
    EXPECT_EQ(fixture.home_goals, 253);
}

TEST_F(FRAME_SCENE, PeriodsEndByTheClockAndTheTieRules) {
    struct CASE {
        int16_t period_end, clock;
        uint8_t restart, golden;
        int16_t rules;
        uint8_t home, away, leg_home, leg_away, ft_home, ft_away;
        uint8_t expected;
        int16_t period_after;
        uint8_t shootout;
    };
    const CASE cases[] = {
        {495, 495, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 495, 0},
        {495, 496, 0, 0, 0, 1, 0, 255, 255, 255, 255, 1, 990, 0},
        {495, 496, 5, 0, 0, 1, 0, 255, 255, 255, 255, 0, 495, 0},  // a penalty to take first
        {990, 991, 0, 0, 0x02, 1, 1, 255, 255, 255, 255, 2, 1155, 0},
        {990, 991, 0, 0, 0x02, 2, 1, 255, 255, 255, 255, 4, 0, 0},
        {990, 991, 0, 0, 0x01, 0, 0, 255, 255, 255, 255, 4, 0, 4},
        {990, 991, 0, 0, 0x20, 0, 0, 255, 255, 255, 255, 4, 0, 1},
        {990, 991, 0, 0, 0x00, 0, 0, 255, 255, 255, 255, 4, 0, 0},
        // Second legs level on aggregate: away goals decide unless they do
        // not count.
        {990, 991, 0, 0, 0x02, 1, 2, 1, 0, 255, 255, 4, 0, 0},
        {990, 991, 0, 0, 0x06, 1, 2, 1, 0, 255, 255, 2, 1155, 0},
        {990, 991, 0, 0, 0x01, 1, 2, 1, 0, 255, 255, 4, 0, 0},
        {990, 991, 0, 0, 0x01, 1, 1, 1, 1, 255, 255, 4, 0, 4},
        {1155, 1156, 0, 0, 0x03, 1, 1, 255, 255, 1, 1, 3, 1320, 0},
        {1155, 1000, 0, 1, 0x83, 2, 1, 255, 255, 1, 1, 4, 1, 0},  // a golden goal ends extra time
        {1320, 1321, 0, 0, 0x03, 1, 1, 255, 255, 1, 1, 4, 1, 4},
        {1320, 1321, 0, 0, 0x22, 1, 1, 255, 255, 1, 1, 4, 1, 1},
        {1320, 1321, 0, 0, 0x03, 2, 1, 255, 255, 1, 1, 4, 1, 0},
        {1320, 1300, 0, 0, 0x03, 1, 1, 255, 255, 1, 1, 0, 1320, 0},
        {0, 5, 0, 0, 0, 0, 0, 255, 255, 255, 255, 4, 0, 0},
        {1, 5, 0, 0, 0, 0, 0, 255, 255, 255, 255, 4, 1, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.period_end << " at " << c.clock << " rules " << c.rules);
        SetUp();
        FIXTURE& f = scene_fixture;
        f = FIXTURE{};
        f.comp_value_2 = c.rules;
        f.home_first_leg_goals = c.leg_home;
        f.away_first_leg_goals = c.leg_away;
        f.home_goals = c.ft_home;
        f.away_goals = c.ft_away;
        engine->fixture = &f;
        engine->period_end = c.period_end;
        engine->clock = c.clock;
        engine->restart = c.restart;
        engine->golden_goal = c.golden;
        engine->side_stats[0].goals = c.home;
        engine->side_stats[1].goals = c.away;
        EXPECT_EQ(engine->period_completed(), c.expected);
        EXPECT_EQ(engine->period_end, c.period_after);
        EXPECT_EQ(engine->shootout_state, c.shootout);
    }
}

TEST_F(FRAME_SCENE, AnUnknownPeriodIsReportedAndPlayGoesOn) {
    FIXTURE& f = scene_fixture;
    engine->fixture = &f;
    engine->period_end = 700;
    engine->clock = 800;
    EXPECT_EQ(engine->period_completed(), 0);
    EXPECT_STREQ(get_error_detail(), "QX3_MATCH_ENGINE::period_completed() - Invalid 'period: 700'");
}

TEST_F(FRAME_SCENE, EachStepFindsTheNearestDefendersLeavingOutBusyOnesInTheirOwnArea) {
    struct CASE {
        int ball_x, ball_y;
        bool busy_one_nearest;
    };
    // Side 0's own penalty area is columns 2-6 of rows 0-1: there a player
    // busy for two steps or more is passed over.
    const CASE cases[] = {{4, 1, false}, {4, 0, false}, {4, 4, true}, {1, 1, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball_x << "," << c.ball_y);
        SetUp();
        scene_fixture = FIXTURE{};
        engine->fixture = &scene_fixture;
        put(0, 0, 0, POS_GK, 4, 0);
        MATCH_PLAYER* busy = put(0, 1, 1, POS_D | POS_C, c.ball_x, c.ball_y);
        MATCH_PLAYER* free_one = put(0, 2, 2, POS_D | POS_L, 4, 6);
        busy->busy_steps = 5;
        put(1, 0, 0, POS_GK, 4, 11);
        engine->ball_x = static_cast<int8_t>(c.ball_x);
        engine->ball_y = static_cast<int8_t>(c.ball_y);
        engine->restart = 0;
        engine->kickoff_announced = 1;
        EXPECT_EQ(engine->run(1), 1);
        EXPECT_EQ(engine->clock, 1);
        EXPECT_EQ(engine->nearest_defender[0], c.busy_one_nearest ? busy : free_one);
        EXPECT_EQ(engine->nearest_defender[1], nullptr) << "side 1 has only its keeper";
    }
}

TEST_F(FRAME_WORLD, TheFullTimeCommentaryOfAShownMatch) {
    full_squads();
    ASSERT_EQ(set_up(0, 1), 1);
    for (MATCH_PLAYER& p : engine->players) p.final_rating = 6;
    // The away side wins 1-0; the home side, rated 6 on average, falls short
    // of 7 and (6 x 0.5 - 2) x 2000 < 3000: a poor display.
    engine->side_stats[1].goals = 1;
    engine->club_reputation[1] = 2000;
    engine->announce_full_time(0);
    engine->announce_full_time(1);
    EXPECT_EQ(engine->event_raised[0][481], 1);
    EXPECT_EQ(engine->event_raised[0][480], 0);
    EXPECT_EQ(engine->event_raised[1][480], 1);
    EXPECT_EQ(engine->event_raised[1][481], 0);
    EXPECT_EQ(engine->event_raised[0][193] + engine->event_raised[1][193], 1) << "the final whistle once";
}

TEST_F(FRAME_WORLD, TheRestartTakerTakesTheBallInTheBallsZone) {
    full_squads();
    match_step_play.handle_stoppage = [](QX3_MATCH_ENGINE*) {};  // the kick-off stays to be taken
    match_step_play.take_turn = [](MATCH_PLAYER*) {};            // and nobody plays the ball on
    ASSERT_EQ(set_up(0, 0), 1);
    const int side = engine->possession_side;
    EXPECT_EQ(run(1), 1);
    MATCH_PLAYER* taker = engine->ball_holder;
    ASSERT_NE(taker, nullptr);
    EXPECT_EQ(taker->side, side);
    EXPECT_GE(taker->slot, 0);
    EXPECT_EQ(taker->challenge_bonus, 200);
    EXPECT_EQ(taker->zone_x, engine->ball_x);
    EXPECT_EQ(taker->zone_y, engine->ball_y);
}

TEST_F(FRAME_WORLD, NoRestartTakerEndsTheMatchByTheQuickResult) {
    full_squads();
    match_step_play.handle_stoppage = [](QX3_MATCH_ENGINE*) {};
    ASSERT_EQ(set_up(0, 0), 1);
    // Nobody of the side with the kick-off is left on the pitch.
    for (int i = 0; i < 20; ++i) engine->get_player(engine->possession_side, i)->slot = -1;
    EXPECT_EQ(run(5), 2);
    EXPECT_NE(last_stderr.find("Error"), std::string::npos);
    EXPECT_EQ(engine->quick_result, 1);
    EXPECT_NE(fixture.home_goals, 255);
    EXPECT_NE(fixture.away_goals, 255);
}

TEST_F(FRAME_WORLD, ARestartSetUpWithoutATakerEndsTheMatchByTheQuickResult) {
    full_squads();
    // The restart's set-up finds nobody to take it: it reports and switches
    // the match to the quick result; no player acts in step play after that.
    static int turns;
    turns = 0;
    match_step_play.handle_stoppage = [](QX3_MATCH_ENGINE* e) {
        e->quick_result = 1;
        e->restart = 0;
    };
    match_step_play.take_turn = [](MATCH_PLAYER*) { ++turns; };
    ASSERT_EQ(set_up(0, 0), 1);
    EXPECT_EQ(run(5), 2);
    EXPECT_EQ(turns, 0);
    EXPECT_NE(fixture.home_goals, 255);
    EXPECT_NE(fixture.away_goals, 255);
}

TEST_F(FRAME_WORLD, ASideWithNobodyPickedIsPlayedQuicklyEvenWhenShown) {
    // Only the away club has players.
    int k = 0;
    for (int i = 0; i < 2; ++i) add(&clubs[1], 20, 1, 1, 1, k++);
    for (int i = 0; i < 9; ++i) add(&clubs[1], 1, 16, 1, 1, k++);
    ASSERT_EQ(set_up(0, 1), 1);
    EXPECT_EQ(engine->quick_result, 1);
    EXPECT_NE(std::string(get_error_detail()).find("Only 0 home players"), std::string::npos);
    EXPECT_EQ(run(1), 2);
    EXPECT_NE(fixture.home_goals, 255);
    EXPECT_NE(fixture.away_goals, 255);
}

TEST_F(FRAME_WORLD, AShortSideIsReportedWithItsDetailInOneBoxNotOnePerMatch) {
    // Only the away club has players: every set-up finds no home player.
    int k = 0;
    for (int i = 0; i < 2; ++i) add(&clubs[1], 20, 1, 1, 1, k++);
    for (int i = 0; i < 9; ++i) add(&clubs[1], 1, 16, 1, 1, k++);
    forget_shown_reports();
    std::string reports;
    for (int match = 0; match < 3; ++match) {
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        ASSERT_EQ(set_up(0, 0), 1);
        reports += last_stderr;
    }
    size_t boxes = 0, repeated = 0;
    const std::string box = "Error: v3.86 match_setup.cpp", again = "Repeated report: v3.86 match_setup.cpp";
    for (size_t at = reports.find(box); at != std::string::npos; at = reports.find(box, at + 1)) ++boxes;
    for (size_t at = reports.find(again); at != std::string::npos; at = reports.find(again, at + 1)) ++repeated;
    EXPECT_EQ(boxes, 1u) << reports;
    EXPECT_EQ(repeated, 2u) << reports;
    // The box carries the detail under the standard text.
    EXPECT_NE(reports.find("match_setup.cpp 214\nOnly 0 home players **"), std::string::npos) << reports;
    forget_shown_reports();
}

TEST_F(FRAME_WORLD, ASwitchToTheQuickResultKeepsTheClockAndTheGoals) {
    full_squads();
    quiet_step_play();
    ASSERT_EQ(set_up(0, 0), 1);
    ASSERT_EQ(run(-1), 4);  // half time at 0-0
    engine->side_stats[0].goals = 2;
    engine->side_stats[1].goals = 1;
    engine->clock = 660;  // minute 60
    engine->quick_result = 1;
    random_hook = zero_draw;
    EXPECT_EQ(run(1), 2);
    random_hook = nullptr;
    EXPECT_EQ(fixture.home_goals, 2);
    EXPECT_EQ(fixture.away_goals, 1);
    EXPECT_EQ(fixture.result_extra[0], 0) << "the half-time score stays as it was";
    EXPECT_EQ(fixture.result_extra[1], 0);
    EXPECT_EQ(engine->clock, 90);
}

TEST_F(FRAME_WORLD, ASwitchToTheQuickResultInAddedTimeStillEndsThePeriod) {
    full_squads();
    struct CASE {
        int16_t period_end, clock, rules;
        uint8_t home, away;
        uint8_t half_time, full_time, after_extra_time;
        int16_t clock_after;
    };
    // The clock has run past the period's last minute; every draw answers 0,
    // so no more goals come. The period still ends with its score and its
    // tie rules: no extra time without its rule.
    const CASE cases[] = {
        {495, 500, 0x00, 1, 0, 1, 1, 255, 90},   // first-half added time
        {990, 995, 0x00, 1, 1, 255, 1, 255, 90},  // second-half added time, level
        {990, 1000, 0x02, 2, 1, 255, 2, 255, 90}, // not level: no extra time either
        {990, 995, 0x02, 1, 1, 255, 1, 1, 120},   // level with extra time
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.clock);
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        fixture.comp_value_2 = c.rules;
        fixture.home_goals = fixture.away_goals = fixture.home_goals_aet = fixture.away_goals_aet = 255;
        fixture.result_extra[0] = fixture.result_extra[1] = 255;
        ASSERT_EQ(set_up(0, 0), 1);
        engine->period_end = c.period_end;
        engine->clock = c.clock;
        engine->added_time = 20;
        engine->side_stats[0].goals = c.home;
        engine->side_stats[1].goals = c.away;
        engine->quick_result = 1;
        random_hook = zero_draw;
        EXPECT_EQ(run(1), 2);
        random_hook = nullptr;
        EXPECT_EQ(fixture.result_extra[0], c.half_time);
        EXPECT_EQ(fixture.home_goals, c.full_time);
        EXPECT_EQ(fixture.away_goals, c.full_time == 255 ? 255 : c.away);
        EXPECT_EQ(fixture.home_goals_aet, c.after_extra_time);
        EXPECT_EQ(engine->clock, c.clock_after);
    }
}

// ---------------------------------------------------------------- quick result

TEST_F(FRAME_SCENE, TheQuickShootOutGivesEachSideZeroToFour) {
    struct CASE {
        std::vector<int32_t> draws;
        uint8_t home, away;
        size_t asked;
    };
    // Two throw-away draws before each side's random(5); a tie is broken by
    // random(2), non-zero for the home side, never past four.
    const CASE cases[] = {
        {{0, 0, 1, 0, 0, 3}, 1, 3, 6},
        {{0, 0, 2, 0, 0, 2, 1}, 3, 2, 7},
        {{0, 0, 2, 0, 0, 2, 0}, 2, 3, 7},
        {{0, 0, 4, 0, 0, 4, 1}, 4, 3, 7},
        {{0, 0, 4, 0, 0, 4, 0}, 3, 4, 7},
        {{0, 0, 0, 0, 0, 0, 0}, 0, 1, 7},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.asked);
        draws = SCRIPTED_DRAWS{};
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        uint8_t home = 99, away = 99;
        quick_shootout(home, away);
        EXPECT_EQ(home, c.home);
        EXPECT_EQ(away, c.away);
        ASSERT_EQ(draws.asked.size(), c.asked);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(draws.asked[i], 5);
        if (c.asked == 7) {
            EXPECT_EQ(draws.asked[6], 2);
        }
    }
}

TEST_F(FRAME_SCENE, TheStrengthBandsReadThePlayersRecordRatings) {
    // One player on the away side with every effective attribute 10 and
    // every rating of his record the case's value, ability 100 and no off
    // day (every draw 0). The sums take the effective attributes; the bands
    // take the record's ratings, which effective values of 10 would leave
    // at 1 throughout.
    //   defender: D = (10 x 4 + 50) x 0.5 + 48 + c - 100 + leadership / 4 +
    //             100 x 0.1, times the marking, stamina, work rate, tackling,
    //             anticipation, jumping, heading and pace + acceleration bands;
    //   forward:  A = (10 + 10 + 15 + 20 + 15 + 10 + 10 + 50) x 0.5 + c + 76 -
    //             100 + 100 x 0.2, times the work rate, stamina, one-on-ones,
    //             long shots, technique + pace + dribbling + acceleration,
    //             anticipation, movement and technique bands; x 1.5, x 1.02.
    struct CASE {
        uint16_t position;
        int rating;
        double base;  // the formula without c
        double bands;
    };
    const CASE cases[] = {
        {POS_D | POS_C, 16, 7, 1.05 * 1.05 * 1.02 * 1.05 * 1.05 * 1.02 * 1.02 * 1.0},
        {POS_D | POS_C, 12, 6, 1.0},
        {POS_D | POS_C, 8, 5, 0.98 * 0.95 * 0.98 * 0.98 * 0.98 * 0.98 * 0.98 * 0.98},
        {POS_D | POS_C, 5, 4, 0.95 * 0.9 * 0.95 * 0.95 * 0.95 * 0.95 * 0.95 * 0.98},
        {POS_F | POS_C, 16, 66, 1.02 * 1.02 * 1.05 * 1.04 * 1.02 * 1.08 * 1.08 * 1.05},
        {POS_F | POS_C, 12, 66, 1.0 * 1.0 * 1.02 * 1.02 * 0.95 * 1.0 * 1.02 * 1.0},
        {POS_F | POS_C, 5, 66, 0.95 * 0.95 * 0.92 * 0.98 * 0.85 * 0.9 * 0.92 * 1.0},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(testing::Message() << k.position << " rated " << k.rating);
        SetUp();
        qx3_staff st{};
        qx3_staff_player record{};
        for (int8_t& a : record.attributes) a = static_cast<int8_t>(k.rating);
        record.current_ability = 100;
        st.player = &record;
        MATCH_PLAYER* p = put(1, 0, 1, k.position, 4, 3);
        p->staff = &st;
        p->player = &record;
        set_all_attributes(p, 10);
        p->condition = 10000;
        engine->club_reputation[0] = engine->club_reputation[1] = 3000;
        script({});
        engine->compute_team_strengths(1);
        // c is the condition that the minute's fatigue left.
        const double value = (k.base + p->condition * 0.01f) * k.bands;
        if (k.position & POS_D) {
            EXPECT_EQ(engine->defence_strength[1], static_cast<int>(value));
        } else {
            const int attack = static_cast<int>(value * 1.5);
            EXPECT_EQ(engine->attack_strength[1], static_cast<int>(static_cast<float>(attack) * 1.02f));
        }
        EXPECT_LT(p->condition, 10000);
    }
}

TEST_F(FRAME_SCENE, APlayerInASlotWithoutAPositionGroupTakesNoPart) {
    qx3_staff st{};
    qx3_staff_player record{};
    for (int8_t& a : record.attributes) a = 12;
    st.player = &record;
    MATCH_PLAYER* p = put(0, 0, 3, 0, 4, 3);
    p->staff = &st;
    p->player = &record;
    set_all_attributes(p, 10);
    p->condition = 9000;
    p->rating = 6000;
    script({});
    engine->compute_team_strengths(0);
    EXPECT_EQ(p->condition, 9000) << "no fatigue";
    EXPECT_EQ(p->rating, 6000) << "no drift";
    EXPECT_TRUE(draws.asked.empty()) << "no off-day draws";
    EXPECT_EQ(engine->defence_strength[0], 0);
    EXPECT_EQ(engine->keeping_strength[0], 0);
    EXPECT_EQ(engine->aerial_strength[0], 0);
}

TEST(QuickChanceFactor, FollowsTheLeadTheScoreAndTheMinute) {
    struct CASE {
        int lead, aggregate_lead;
        bool goalless;
        int minute;
        double expected;
    };
    const CASE cases[] = {
        {4, 4, false, 30, 4.0},   // four up: the lead scales the defence
        {6, 6, false, 85, 6.0},
        {3, 3, false, 30, 1.0},   // three up is not enough
        {0, 0, true, 0, 0.75},
        {0, 0, true, 60, 0.75},
        {0, 0, true, 61, 0.65},
        {1, 1, false, 61, 1.0},
        {2, 5, false, 20, 2.0},   // two up here, five on aggregate
        // Ahead on aggregate from the first leg only: the lead of this match
        // (0 or less) never takes the defence away.
        {0, 5, true, 30, 0.75},
        {0, 4, false, 70, 1.0},
        {-1, 4, false, 70, 1.0},
        {1, 4, false, 70, 1.0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lead << " " << c.aggregate_lead << " " << c.minute);
        EXPECT_DOUBLE_EQ(quick_chance_factor(c.lead, c.aggregate_lead, c.goalless, c.minute), c.expected);
    }
}

TEST_F(FRAME_WORLD, AGoallessQuickResultFollowsTheTieRules) {
    full_squads();
    struct CASE {
        int16_t rules;
        uint8_t leg_home, leg_away;
        uint8_t aet_home, shoot_home, shoot_away;
        uint8_t leg_home_after;
    };
    // Every draw answers 0: the match stays 0-0; a tie broken by random(2) =
    // 0 goes to the away side.
    const CASE cases[] = {
        {0x00, 255, 255, 255, 255, 255, 255},
        {0x01, 255, 255, 255, 0, 1, 255},  // no extra time: the quick shoot-out
        {0x02, 255, 255, 0, 255, 255, 255},
        {0x03, 255, 255, 0, 0, 1, 255},
        {0x83, 255, 255, 0, 0, 1, 255},  // golden-goal extra time without a goal
        {0x01, 1, 1, 255, 255, 255, 1},  // level on aggregate, decided on away goals
        {0x01, 0, 0, 255, 0, 1, 0},      // away goals level too: the shoot-out
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rules);
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        fixture.comp_value_2 = c.rules;
        fixture.home_first_leg_goals = c.leg_home;
        fixture.away_first_leg_goals = c.leg_away;
        fixture.home_goals = fixture.away_goals = fixture.home_goals_aet = fixture.away_goals_aet = 255;
        fixture.home_shootout = fixture.away_shootout = 255;
        fixture.result_extra[0] = fixture.result_extra[1] = 255;
        ASSERT_EQ(set_up(1, 0), 1);
        random_hook = zero_draw;
        EXPECT_EQ(run(1), 2);
        random_hook = nullptr;
        EXPECT_EQ(fixture.result_extra[0], 0);
        EXPECT_EQ(fixture.home_goals, 0);
        EXPECT_EQ(fixture.away_goals, 0);
        EXPECT_EQ(fixture.home_goals_aet, c.aet_home);
        EXPECT_EQ(fixture.home_shootout, c.shoot_home);
        EXPECT_EQ(fixture.away_shootout, c.shoot_away);
        EXPECT_EQ(fixture.home_first_leg_goals, c.leg_home_after);
        // (rating + 6000) x 0.0004 + 1.83 for every player.
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 20; ++i) {
                const MATCH_PLAYER* p = engine->get_player(s, i);
                EXPECT_EQ(p->final_rating, std::clamp(static_cast<int>((p->rating + 6000) * 0.0004 + 1.83), 1, 10));
            }
    }
}

TEST_F(FRAME_WORLD, AFifthSendingOffForfeitsTheMatchEvenAfterAStraightRed) {
    full_squads();
    ASSERT_EQ(set_up(1, 0), 1);
    // Every foul is a straight red card: the away side loses a player in
    // each home attack, the home side in each away attack; the away side's
    // fifth red card comes first, in minute 5.
    random_hook = red_card_draw;
    EXPECT_EQ(run(1), 2);
    random_hook = nullptr;
    EXPECT_EQ(engine->side_stats[1].red_cards, 5);
    EXPECT_EQ(engine->side_stats[0].red_cards, 4);
    EXPECT_GE(fixture.home_goals, 3);
    EXPECT_EQ(fixture.away_goals, 0);
    EXPECT_EQ(fixture.result_extra[0], 255) << "stopped before half time";
}

TEST_F(FRAME_WORLD, TheSameSeedGivesTheSameQuickResult) {
    full_squads();
    // The result, half-time score, every player's rating, the passes and
    // the man of the match.
    auto play = [&](uint32_t seed) {
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        fixture.home_goals = fixture.away_goals = 255;
        seed_random(seed);
        EXPECT_EQ(set_up(1, 0), 1);
        EXPECT_EQ(run(-1), 2);
        std::vector<int> o = {fixture.home_goals, fixture.away_goals, fixture.result_extra[0], fixture.result_extra[1],
                              engine->side_stats[0].passes_tried, engine->side_stats[1].passes_tried,
                              engine->man_of_the_match};
        for (const MATCH_PLAYER& p : engine->players) o.push_back(p.rating);
        return o;
    };
    const std::vector<int> a = play(11), b = play(11), c = play(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a[6], -1);
}

TEST_F(FRAME_SCENE, RatingCreditIsSharedByThePositionWeights) {
    MATCH_PLAYER* gk = put(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* d = put(0, 1, 1, POS_D | POS_C, 4, 2);
    MATCH_PLAYER* m = put(0, 2, 2, POS_M | POS_C, 4, 5);
    MATCH_PLAYER* f = put(0, 3, 3, POS_F | POS_C, 4, 8);
    struct CASE {
        void (QX3_MATCH_ENGINE::*credit)(int, int);
        int delta;
        int gk, d, m, f;
    };
    const CASE cases[] = {
        {&QX3_MATCH_ENGINE::credit_midfield, 100, 0, 15, 75, 102},  // keepers left out
        {&QX3_MATCH_ENGINE::credit_defence, 100, 16, 100, 40, 5},
        {&QX3_MATCH_ENGINE::credit_attack, 100, 0, 10, 68, 150},
        {&QX3_MATCH_ENGINE::credit_heading, 100, 0, 75, 75, 150},
        {&QX3_MATCH_ENGINE::credit_aerial, 100, 16, 50, 50, 20},
        {&QX3_MATCH_ENGINE::credit_keeping, 225, 450, 45, 11, 4},
        {&QX3_MATCH_ENGINE::credit_defence, -20, -3, -20, -8, -1},
    };
    for (const CASE& c : cases) {
        for (MATCH_PLAYER* p : {gk, d, m, f}) p->rating = 6000;
        (engine.get()->*c.credit)(0, c.delta);
        EXPECT_EQ(gk->rating - 6000, c.gk);
        EXPECT_EQ(d->rating - 6000, c.d);
        EXPECT_EQ(m->rating - 6000, c.m);
        EXPECT_EQ(f->rating - 6000, c.f);
    }
}

// ---------------------------------------------------------------- end of the match

TEST_F(FRAME_SCENE, TheManOfTheMatchIsTheBestRatedPlayerWhoPlayed) {
    FIXTURE& f = scene_fixture;
    f.bits = 0x02;  // two substitutes named
    engine->fixture = &f;
    qx3_staff people[40];
    for (int i = 0; i < 40; ++i) {
        people[i].id = 100 + i;
        MATCH_PLAYER* p = &engine->players[i];
        p->staff = &people[i];
        p->rating = 6000;
        p->minute_on = -1;
        if (i % 20 < 11) put(i / 20, i % 20, i % 20, i % 20 == 0 ? POS_GK : POS_M | POS_C, 4, 5);
    }
    engine->choose_man_of_the_match();
    EXPECT_EQ(engine->man_of_the_match, 100) << "all equal: the first home player";
    // An unused substitute is not counted; one who came on is, and a place
    // beyond the named substitutes is not.
    engine->players[20 + 12].rating = 9000;
    engine->players[20 + 14].rating = 9500;
    engine->players[20 + 14].minute_on = 70;
    engine->choose_man_of_the_match();
    EXPECT_EQ(engine->man_of_the_match, 100);
    engine->players[20 + 12].minute_on = 60;
    engine->choose_man_of_the_match();
    EXPECT_EQ(engine->man_of_the_match, 132);
}

// National sides are the last two clubs of each nation in the club table:
// with ten clubs and one nation, ids 0 and 1 are ordinary clubs.
struct ORDINARY_CLUBS {
    int32_t club_count = database.club_count, nation_count = database.nation_count;
    ORDINARY_CLUBS() {
        database.club_count = 10;
        database.nation_count = 1;
    }
    ~ORDINARY_CLUBS() {
        database.club_count = club_count;
        database.nation_count = nation_count;
    }
};

class FRAME_REPUTATION : public ::testing::Test {
protected:
    ORDINARY_CLUBS ordinary;
    qx3_nation nation;
    qx3_club club, opponent;
    qx3_club_comp comp;
    qx3_staff staff;
    qx3_staff_player player;
    FIXTURE fixture;
    void SetUp() override {
        match_neighbours = match_neighbours_defaults;
        match_neighbours.get_average_rating = []() { return 6.8; };
        club.id = 0;
        opponent.id = 1;
        club.nation = opponent.nation = &nation;
        club.reputation = opponent.reputation = 3000;
        staff.nation = &nation;
        staff.player = &player;
        staff.determination = 10;
        player.current_reputation = player.home_reputation = player.world_reputation = 3000;
        player.current_ability = 120;
        player.morale = 10;
        fixture.home = &club;
        fixture.away = &opponent;
        fixture.comp = &comp;
        fixture.comp_id = 1;
        comp.nation = &nation;
        comp.reputation = 10;
        seed_random(3);
    }
    void TearDown() override { match_neighbours = match_neighbours_defaults; }
};

TEST_F(FRAME_REPUTATION, APlayersReputationsFollowTheDifferenceFromTheAverage) {
    struct CASE {
        int32_t comp_id;
        float rating;
        int16_t current, home, world;
    };
    const CASE cases[] = {
        // Simulated statistics: level 5. The average rating keeps them.
        {-2, 6.8f, 3000, 3000, 3000},
        // d = -1 (squared): P = -375; current and home by R(3000) - 5 = 17,
        // world by 202 - 50 = 152.
        {-2, 5.8f, 2977, 2977, 2997},
        // Level (3000 / 500 + 10) / 2 = 8: d = 1, P = 450; current and home by
        // 22 - 8 = 14, world by 202 - 80 = 122.
        {1, 7.8f, 3032, 3032, 3003},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rating);
        player.current_reputation = player.home_reputation = player.world_reputation = 3000;
        fixture.comp_id = c.comp_id;
        update_player_reputation(nullptr, &staff, &club, &opponent, &fixture, c.rating, true, false);
        EXPECT_EQ(player.current_reputation, c.current);
        EXPECT_EQ(player.home_reputation, c.home);
        EXPECT_EQ(player.world_reputation, c.world);
    }
}

TEST_F(FRAME_REPUTATION, AContinentalLevelNeverTurnsADivisorToZero) {
    // Continental rounds take the competition's level; a level far above 20
    // is kept at 20, so W(1000) - 20 = 1 and R(3000) - 20 = 2.
    fixture.type = 8;
    fixture.round_code = 120;
    comp.reputation = 5000;
    player.world_reputation = 1000;
    update_player_reputation(nullptr, &staff, &club, &opponent, &fixture, 7.8f, true, false);
    // d = 1, P = (10 + 5) x 50 = 750.
    EXPECT_EQ(player.world_reputation, 1750);
    EXPECT_EQ(player.current_reputation, 3375);
    EXPECT_EQ(reputation_terms::level(&fixture, false, 0, false), 20);
}

TEST_F(FRAME_REPUTATION, TheLevelOfAFixture) {
    struct CASE {
        int32_t comp_id;
        int16_t comp_level;
        bool first_team;
        int opponent;
        int expected;
    };
    const CASE cases[] = {
        {-2, 10, true, 9000, 5},
        {1, 10, true, 6000, 11},
        {1, 14, true, 10000, 17},
        {1, 40, true, 10000, 20},
        {1, 9, false, 10000, 9},
    };
    for (const CASE& c : cases) {
        fixture.comp_id = c.comp_id;
        comp.reputation = c.comp_level;
        EXPECT_EQ(reputation_terms::level(&fixture, c.first_team, c.opponent, true), c.expected);
    }
}

TEST_F(FRAME_SCENE, AClubsReputationMovesWithTheSideRating) {
    ORDINARY_CLUBS ordinary;
    FIXTURE& f = scene_fixture;
    qx3_club home, away;
    home.id = 0;
    away.id = 1;
    home.reputation = away.reputation = 3000;
    f.home = &home;
    f.away = &away;
    f.comp_id = -2;
    engine->fixture = &f;
    match_neighbours.get_average_rating = []() { return 6.8; };
    struct CASE {
        float rating;
        int16_t expected;
    };
    // Level 5, divisor 202 - 50 = 152, steps at most f(3000) x 25 = 42.5.
    const CASE cases[] = {{6.8f, 3000}, {5.8f, 2997}, {7.8f, 3002}, {2.8f, 2960}, {2.0f, 2957}};
    for (const CASE& c : cases) {
        engine->club_reputation[0] = 3000;
        engine->update_club_reputation(0, c.rating, true, false);
        EXPECT_EQ(engine->club_reputation[0], c.expected) << c.rating;
    }
    match_neighbours = match_neighbours_defaults;
}

// ---------------------------------------------------------------- team story conditions

TEST_F(FRAME_SCENE, TeamStoryEventsNeedACompetitionAndAreRaisedOnce) {
    FIXTURE& f = scene_fixture;
    qx3_club home, away;
    qx3_club_comp comp, other;
    home.division = &other;  // not the fixture's competition
    f.home = &home;
    f.away = &away;
    engine->fixture = &f;
    int32_t value = -7;
    EXPECT_FALSE(engine->can_raise_side_event(0, 8100, &value)) << "no competition";
    f.comp = &comp;
    f.comp_id = 4;
    EXPECT_TRUE(engine->can_raise_side_event(0, 8100, &value));
    EXPECT_FALSE(engine->can_raise_side_event(0, 7999, &value));
    EXPECT_FALSE(engine->can_raise_side_event(0, 8635, &value));
    engine->event_raised[1][100] = 1;
    EXPECT_FALSE(engine->can_raise_side_event(1, 8100, &value));
    EXPECT_TRUE(engine->can_raise_side_event(0, 8100, &value));
    // Outside the side's own division the story conditions fail before any
    // draw is made.
    script({});
    for (int16_t id : {8611, 8613, 8614, 8619, 8620, 8621, 8622, 8623})
        EXPECT_FALSE(engine->can_raise_side_event(0, id, &value)) << id;
    EXPECT_TRUE(draws.asked.empty());
    EXPECT_EQ(value, -7);
}

}  // namespace
