// The pitch grid: zone tests, zone lists, pitch entry and removal, the
// goalkeepers, sendings-off, the spatial queries, lines across the grid and
// the players' target zones.
#include "fixture.h"
#include "formation.h"
#include "match_eng.h"
#include "match_scenario.h"
#include "match_pl.h"
#include "match_services.h"
#include "utils.h"
#include "db_records.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

class MatchZonesTest : public MATCH_SCENARIO {};

// ---------------------------------------------------------- zone tests

TEST(MatchZoneTests, DistanceTableAndRegions) {
    struct Case {
        int x1, y1, x2, y2;
        float distance;
    };
    for (const Case& c : {Case{4, 11, 4, 12, 1.0f}, Case{4, 0, 4, 12, 1000.0f}, Case{0, 0, 9, 0, 1000.0f},
                          Case{1, 2, 4, 6, 5.0f}, Case{7, 10, 5, 11, 2.23f}, Case{8, 11, 0, 0, 13.6f},
                          Case{0, 4, 6, 0, 6.9f}, Case{4, 4, 4, 4, 0.0f}, Case{3, 1, 2, 11, 10.04f}})
        EXPECT_FLOAT_EQ(zone_distance(c.x1, c.y1, c.x2, c.y2), c.distance) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;

    for (int x = -1; x <= 9; ++x) EXPECT_EQ(is_wide_column(x), x < 2 || x > 6) << x;
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(is_in_attacking_third(0, y), y >= 9);
        EXPECT_EQ(is_in_attacking_third(1, y), y <= 2);
        EXPECT_FALSE(is_in_attacking_third(2, y));
    }
    struct Area {
        int end, x, y;
        bool in;
    };
    for (const Area& a : {Area{1, 2, 10, true}, Area{1, 6, 11, true}, Area{1, 7, 11, false}, Area{1, 4, 9, false},
                          Area{0, 4, 0, true}, Area{0, 2, 1, true}, Area{0, 1, 1, false}, Area{0, 4, 2, false},
                          Area{5, 4, 1, true}, Area{5, 4, 10, false}})
        EXPECT_EQ(is_in_penalty_area(a.end, a.x, a.y), a.in) << a.end << " " << a.x << "," << a.y;
}

TEST_F(MatchZonesTest, DirectionOfTheSameZoneIsTheBallDirection) {
    engine->ball_direction = 123;
    EXPECT_EQ(get_zone_direction(engine.get(), 3, 3, 3, 3), 123);
    EXPECT_EQ(get_zone_direction(engine.get(), 3, 3, 4, 4), 45);
    EXPECT_EQ(get_zone_direction(engine.get(), 3, 3, 2, 4), 315);
    EXPECT_EQ(get_zone_direction(engine.get(), 3, 5, 3, 2), 180);
}

// ---------------------------------------------------------- zone lists

TEST_F(MatchZonesTest, PitchEntryAndRemovalKeepTheLists) {
    MATCH_PLAYER* a = engine->get_player(0, 0);
    MATCH_PLAYER* b = engine->get_player(0, 1);
    MATCH_PLAYER* c = engine->get_player(0, 2);
    for (MATCH_PLAYER* p : {a, b, c}) {
        p->slot = 5;
        engine->add_player_to_pitch(p);
    }
    EXPECT_EQ(a->zone_x, 8);
    EXPECT_EQ(a->zone_y, 6);
    EXPECT_EQ(cell(8, 6).count[0], 3);
    EXPECT_EQ(c->on_pitch_index, 2);
    // The last entry moves into the gap.
    engine->remove_player_from_pitch(a, 255);
    EXPECT_EQ(cell(8, 6).count[0], 2);
    EXPECT_EQ(cell(8, 6).players[0][0], c);
    EXPECT_EQ(c->on_pitch_index, 0);
    EXPECT_EQ(b->on_pitch_index, 1);
    // A player who is not on the pitch is left alone.
    MATCH_PLAYER* d = engine->get_player(0, 3);
    d->slot = -1;
    engine->remove_player_from_pitch(d, 253);
    EXPECT_EQ(cell(8, 6).count[0], 2);

    a->slot = -4;
    EXPECT_EQ(engine->count_players_on_pitch(0), 2);
    EXPECT_EQ(engine->players_available[0], 2);
}

TEST_F(MatchZonesTest, RemovalUndoesTheMarkingLinks) {
    MATCH_PLAYER* p = put(0, 0, 3, POS_D, 4, 3);
    MATCH_PLAYER* target = put(1, 0, 9, POS_F, 4, 3);
    MATCH_PLAYER* other = put(1, 1, 8, POS_F, 4, 4);
    MATCH_PLAYER* marker = put(1, 2, 2, POS_D, 4, 3);
    MATCH_PLAYER* fellow = put(0, 5, 4, POS_D, 4, 3);
    p->marking_target = target;
    target->markers[0] = fellow;
    target->markers[1] = p;
    target->marker_count = 2;
    p->markers[0] = marker;
    p->markers[1] = other;
    p->marker_count = 2;
    marker->marking_target = p;
    other->marking_target = target;  // marks someone else: kept
    engine->remove_player_from_pitch(p, 255);
    EXPECT_EQ(p->marking_target, nullptr);
    EXPECT_EQ(target->marker_count, 1);
    EXPECT_EQ(target->markers[0], fellow);
    EXPECT_EQ(p->marker_count, 0);
    EXPECT_EQ(marker->marking_target, nullptr);
    EXPECT_EQ(other->marking_target, target);
}

// ---------------------------------------------------------- sendings-off

TEST_F(MatchZonesTest, SendingOffMovesTheMostAttackingOutfieldPlayer) {
    struct Case {
        const char* name;
        uint16_t leaving;
        std::vector<uint16_t> others;  // positions of players 1.. in slots 1..
        int moved;                     // index of the player who takes the slot, -1 nobody
    };
    const std::vector<Case> cases = {
        {"forward leaves", POS_F | POS_C, {POS_D | POS_C, POS_M | POS_C, POS_F | POS_C}, -1},
        {"attacking midfielder leaves", POS_AM | POS_C, {POS_M | POS_C, POS_F | POS_C}, -1},
        {"defender: the forward", POS_D | POS_C, {POS_M | POS_C, POS_AM | POS_C, POS_F | POS_C, POS_D | POS_L}, 3},
        {"only defenders and a midfielder", POS_D | POS_C, {POS_D | POS_L, POS_SW | POS_C, POS_M | POS_C}, 3},
        {"equal forwards: the earlier", POS_M | POS_C, {POS_F | POS_C, POS_F | POS_C}, 1},
        {"a wide lane adds 5000", POS_D | POS_C, {POS_M | POS_C, POS_M | POS_R}, 2},
        {"an attacking midfielder beats a wide midfielder", POS_DM | POS_C, {POS_M | POS_L, POS_AM | POS_C}, 2},
        {"a defensive midfielder counts -5000", POS_D | POS_C, {POS_DM | POS_C, POS_D | POS_R}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        MATCH_PLAYER* leaving = put(0, 0, 0, c.leaving, 4, 2);
        for (size_t i = 0; i < c.others.size(); ++i) put(0, static_cast<int>(i) + 1, static_cast<int>(i) + 1, c.others[i], 4, 4);
        std::vector<int> before;
        for (size_t i = 0; i <= c.others.size(); ++i) before.push_back(engine->get_player(0, static_cast<int>(i))->slot);
        engine->remove_player_from_pitch(leaving, 253);
        for (size_t i = 1; i <= c.others.size(); ++i) {
            const int now = engine->get_player(0, static_cast<int>(i))->slot;
            EXPECT_EQ(now, static_cast<int>(i) == c.moved ? 0 : before[i]) << c.name << " player " << i;
        }
    }
}

TEST_F(MatchZonesTest, AKeeperLeavingIsReplacedInGoal) {
    MATCH_PLAYER* keeper = put(0, 0, 0, POS_GK, 4, 0);
    put(0, 1, 1, POS_D | POS_C, 4, 1);
    MATCH_PLAYER* forward = put(0, 2, 9, POS_F | POS_C, 4, 7);
    ASSERT_EQ(engine->get_goalkeeper(0), keeper);
    // A plain removal of a keeper replaces him too.
    engine->remove_player_from_pitch(keeper, 0);
    EXPECT_EQ(forward->slot, 0);
    EXPECT_EQ(engine->goalkeeper[0], forward);
}

TEST_F(MatchZonesTest, NobodyEligibleLeftStillGoesOn) {
    MATCH_PLAYER* leaving = put(0, 0, 2, POS_D | POS_C, 4, 2);
    put(0, 1, 0, POS_GK, 4, 0);
    MATCH_PLAYER* back = put(0, 2, 3, POS_D | POS_L, 2, 2);
    engine->remove_player_from_pitch(leaving, 253);
    // The internal error is reported and another outfield player moves in.
    EXPECT_EQ(back->slot, 2);
    EXPECT_EQ(engine->get_player(0, 1)->slot, 0);
}

TEST_F(MatchZonesTest, TakePlayerOffRecordsTheMinuteCappedByThePeriod) {
    struct Case {
        int16_t clock, period_end;
        int minute;
    };
    for (const Case& c : {Case{517, 495, 45}, Case{600, 990, 54}, Case{1000, 990, 90}, Case{1160, 1155, 105},
                          Case{1330, 1320, 120}, Case{1330, 1400, 120}}) {
        SetUp();
        engine->quick_result = 1;
        engine->clock = c.clock;
        engine->period_end = c.period_end;
        MATCH_PLAYER* p = put(0, 0, 9, POS_F | POS_C, 4, 8);
        engine->take_player_off(p, 0);
        EXPECT_EQ(p->minute_sent_off, c.minute) << c.clock << " " << c.period_end;
        EXPECT_EQ(p->sendings_off, 1);
        EXPECT_EQ(p->slot, -3);
        EXPECT_EQ(cell(4, 8).count[0], 0);
    }
    // Any other reason: he is already off the grid; only the slot changes.
    MATCH_PLAYER* q = engine->get_player(0, 1);
    q->slot = 4;
    engine->take_player_off(q, 1);
    EXPECT_EQ(q->slot, -3);
    EXPECT_EQ(q->sendings_off, 0);
}

// ---------------------------------------------------------- goalkeepers

TEST_F(MatchZonesTest, GoalkeeperDiscovery) {
    // A side with a GK slot: the player in it.
    put(1, 0, 1, POS_D | POS_C, 4, 10);
    MATCH_PLAYER* k1 = put(1, 1, 0, POS_GK, 4, 11);
    // Side 0 has nobody in its GK slot 0: the first player on the pitch
    // becomes keeper and moves into slot 0.
    formation[0]->positions[0] = POS_GK;
    engine->get_player(0, 0)->slot = -3;
    MATCH_PLAYER* first = put(0, 1, 3, POS_D | POS_C, 4, 1);
    put(0, 2, 4, POS_M | POS_C, 4, 4);
    EXPECT_EQ(engine->get_goalkeeper(1), k1);
    EXPECT_EQ(engine->goalkeeper[0], first);  // both sides are found every time
    EXPECT_EQ(first->slot, 0);

    // A stored keeper who has left is forgotten.
    k1->slot = -3;
    EXPECT_NE(engine->get_goalkeeper(1), k1);
    EXPECT_EQ(engine->get_goalkeeper(1), engine->get_player(1, 0));

    // A slot without GK bits keeps the new keeper where he was.
    SetUp();
    formation[0]->positions[0] = POS_D | POS_C;
    MATCH_PLAYER* only = put(0, 3, 5, POS_M | POS_C, 4, 4);
    EXPECT_EQ(engine->get_goalkeeper(0), only);
    EXPECT_EQ(only->slot, 5);
    engine->clear_goalkeeper(0);
    EXPECT_EQ(engine->goalkeeper[0], nullptr);
}

TEST_F(MatchZonesTest, AnInjuredKeeperWaitingHandsOverHisSlot) {
    formation[0]->positions[0] = POS_GK;
    MATCH_PLAYER* injured = engine->get_player(0, 0);
    injured->slot = -2;
    injured->slot_to_take = 0;
    injured->minute_off = -1;
    MATCH_PLAYER* stand_in = put(0, 1, 6, POS_M | POS_C, 4, 4);
    formation[0]->positions[0] = POS_GK;
    EXPECT_EQ(engine->get_goalkeeper(0), stand_in);
    EXPECT_EQ(stand_in->slot, 0);
    EXPECT_EQ(injured->slot_to_take, 6);
}

// ---------------------------------------------------------- spatial queries

TEST_F(MatchZonesTest, OffsideRowsAndMargins) {
    put(1, 0, 0, POS_GK, 4, 11);
    for (int i = 1; i <= 4; ++i) put(1, i, i, POS_D | POS_C, i, i);  // rows 1-4
    put(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* back = put(0, 1, 1, POS_D | POS_C, 4, 3);
    MATCH_PLAYER* striker = put(0, 2, 9, POS_F | POS_C, 4, 9);
    engine->update_offside_rows();
    EXPECT_EQ(engine->offside_row[0], 7);  // side 1's outfielders all in rows 0-5
    EXPECT_EQ(engine->offside_row[1], 2);
    EXPECT_EQ(engine->get_offside_margin(striker), 2);
    EXPECT_EQ(engine->get_offside_margin(back), -4);
    engine->ball_holder = striker;
    EXPECT_EQ(engine->get_offside_margin(striker), 0);
    MATCH_PLAYER* runner = engine->get_player(1, 1);  // row 1
    EXPECT_EQ(engine->get_offside_margin(runner), 1);
    EXPECT_EQ(engine->get_row_offside_margin(1, 0), 2);
    EXPECT_EQ(engine->get_row_offside_margin(0, 10), 3);
    EXPECT_EQ(engine->get_row_offside_margin(2, 10), 3);

    // A deep outfielder moves the line; keepers do not.
    engine->get_player(1, 4)->set_zone(4, 9);
    engine->update_offside_rows();
    EXPECT_EQ(engine->offside_row[0], 10);
}

TEST_F(MatchZonesTest, NearestPlayerQueries) {
    MATCH_PLAYER* keeper = put(0, 0, 0, POS_GK, 4, 4);
    MATCH_PLAYER* libero = put(0, 1, 1, POS_GK | POS_D, 4, 5);
    MATCH_PLAYER* a = put(0, 2, 2, POS_D | POS_C, 5, 5);
    MATCH_PLAYER* b = put(0, 3, 3, POS_D | POS_C, 3, 5);
    MATCH_PLAYER* busy = put(0, 4, 4, POS_M | POS_C, 4, 6);
    busy->busy_steps = 2;
    // Never the keeper; the first of equal distances; a busy player only
    // when asked for.
    EXPECT_EQ(engine->find_nearest_player(0, 4, 4, 0), libero);
    EXPECT_EQ(engine->find_nearest_player(0, 4, 6, 0), libero);
    EXPECT_EQ(engine->find_nearest_player(0, 4, 6, 1), busy);
    EXPECT_EQ(engine->find_nearest_player(1, 4, 6, 1), nullptr);
    // nearest_distance also skips a slot holding GK among other bits.
    EXPECT_FLOAT_EQ(engine->nearest_distance(0, 4, 5, 0), 1.0f);
    EXPECT_FLOAT_EQ(engine->nearest_distance(0, 5, 5, 0), 0.0f);
    EXPECT_FLOAT_EQ(engine->nearest_distance(1, 5, 5, 0), 5000.0f);
    // Pressure: 3 in the zone, 1 within 1.5, never the keeper.
    EXPECT_EQ(engine->zone_pressure(0, 4, 5, 0), 3 + 1 + 1 + 0);  // libero here; a, b at 1; keeper skipped
    EXPECT_EQ(engine->zone_pressure(0, 4, 5, 1), 3 + 1 + 1 + 1);
    EXPECT_EQ(engine->zone_pressure(0, 6, 6, 0), 1);              // a at 1.41
    (void)a;
    (void)b;
    (void)keeper;
}

TEST_F(MatchZonesTest, NearestToZoneTies) {
    MATCH_PLAYER* keeper = put(0, 0, 0, POS_GK, 4, 1);
    MATCH_PLAYER* back = put(0, 1, 1, POS_D | POS_C, 5, 2);
    MATCH_PLAYER* mid = put(0, 2, 2, POS_M | POS_C, 3, 2);
    // (4, 2): keeper and both outfielders are at distance 1.
    EXPECT_EQ(engine->is_nearest_to_zone(keeper, 4, 2), 0);
    EXPECT_EQ(engine->is_nearest_to_zone(back, 4, 2), 1);
    // The keeper in the zone itself is still not nearest on a tie.
    EXPECT_EQ(engine->is_nearest_to_zone(mid, 3, 2), 1);
    EXPECT_EQ(engine->is_nearest_to_zone(back, 3, 2), 0);
    // A busy team-mate does not count; an equal keeper does not beat him.
    EXPECT_EQ(engine->is_nearest_to_zone(back, 3, 3), 0);
    mid->busy_steps = 1;
    EXPECT_EQ(engine->is_nearest_to_zone(back, 3, 3), 1);
}

TEST_F(MatchZonesTest, CrossChances) {
    struct Case {
        int side, px, py, x, y;
        bool chance;
    };
    const Case cases[] = {
        {0, 7, 10, 5, 11, true},   // distance 2.23
        {0, 4, 10, 2, 11, false},  // never from column 4
        {0, 7, 10, 6, 11, false},  // target column not 3-5
        {0, 7, 8, 5, 10, false},   // not in the attacking third
        {0, 7, 10, 5, 9, false},   // target outside the area
        {0, 3, 10, 5, 10, true},   // distance 2
        {0, 3, 11, 5, 10, false},  // behind him from columns 3-5
        {0, 6, 10, 5, 10, false},  // only one column apart
        {0, 1, 11, 3, 10, true},
        {1, 1, 1, 3, 0, true},
        {1, 1, 1, 3, 11, false},   // the area side 1 defends
        {1, 3, 0, 5, 1, false},    // behind him for side 1
    };
    for (const Case& c : cases) {
        SetUp();
        MATCH_PLAYER* p = put(c.side, 0, 7, POS_M | POS_R, c.px, c.py);
        EXPECT_EQ(engine->is_cross_chance(p, c.x, c.y), c.chance)
            << c.side << " from " << c.px << "," << c.py << " to " << c.x << "," << c.y;
    }
}

TEST_F(MatchZonesTest, ColumnAheadPlayersAheadAndSpace) {
    MATCH_PLAYER* holder = put(0, 0, 9, POS_F | POS_C, 4, 5);
    put(0, 1, 8, POS_F | POS_C, 3, 7);
    put(0, 2, 1, POS_D | POS_C, 4, 2);
    MATCH_PLAYER* keeper = put(1, 0, 0, POS_GK, 4, 11);
    EXPECT_EQ(engine->is_column_clear_ahead(0, 4, 5), 1);  // a keeper ahead does not close it
    EXPECT_EQ(engine->is_column_clear_ahead(0, 4, 9), 0);  // already in the attacking third
    MATCH_PLAYER* back = put(1, 1, 1, POS_D | POS_C, 4, 8);
    EXPECT_EQ(engine->is_column_clear_ahead(0, 4, 5), 0);
    EXPECT_EQ(engine->is_column_clear_ahead(0, 3, 5), 1);
    // For side 1 ahead is towards row 0.
    EXPECT_EQ(engine->is_column_clear_ahead(1, 4, 9), 0);
    EXPECT_EQ(engine->is_column_clear_ahead(1, 3, 9), 0);
    EXPECT_EQ(engine->is_column_clear_ahead(1, 5, 9), 1);
    EXPECT_EQ(engine->is_column_clear_ahead(1, 5, 2), 0);
    // A keeper closes only the zone he stands on.
    keeper->set_zone(6, 7);
    EXPECT_EQ(engine->is_column_clear_ahead(0, 6, 7), 0);
    EXPECT_EQ(engine->is_column_clear_ahead(0, 6, 6), 1);

    engine->ball_holder = holder;
    EXPECT_EQ(engine->count_players_ahead(4, 0, 0), 2);
    EXPECT_EQ(engine->count_players_ahead(4, 0, 1), 1);
    EXPECT_EQ(engine->count_players_ahead(9, 1, 0), 2);
    EXPECT_EQ(engine->count_players_ahead(4, 2, 0), 0);

    // Space ahead: one of the three zones in front free of opponents.
    EXPECT_EQ(engine->has_space_ahead(holder), 1);
    put(1, 2, 2, POS_D | POS_C, 3, 6);
    put(1, 3, 3, POS_D | POS_C, 4, 6);
    EXPECT_EQ(engine->has_space_ahead(holder), 1);
    put(1, 4, 4, POS_D | POS_C, 5, 6);
    EXPECT_EQ(engine->has_space_ahead(holder), 0);
    MATCH_PLAYER* edge = put(0, 3, 7, POS_F | POS_C, 8, 11);
    EXPECT_EQ(engine->has_space_ahead(edge), 0);  // off the grid
    (void)back;
}

TEST_F(MatchZonesTest, DeepestPlayersAndLastMan) {
    put(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* d1 = put(0, 1, 1, POS_D | POS_C, 3, 2);
    MATCH_PLAYER* d2 = put(0, 2, 2, POS_D | POS_C, 5, 2);
    MATCH_PLAYER* f1 = put(0, 3, 9, POS_F | POS_C, 4, 8);
    put(0, 4, 8, POS_F | POS_C, 3, 8);
    put(1, 0, 0, POS_GK, 4, 11);
    MATCH_PLAYER* e1 = put(1, 1, 1, POS_D | POS_C, 4, 9);
    MATCH_PLAYER* e2 = put(1, 2, 9, POS_F | POS_C, 4, 3);
    EXPECT_EQ(engine->is_last_man(f1), 1);  // nobody recorded yet
    engine->update_deepest_players();
    EXPECT_EQ(engine->deepest_outfielder[0], d1);
    EXPECT_EQ(engine->furthest_outfielder[0], f1);
    EXPECT_EQ(engine->deepest_outfielder[1], e1);
    EXPECT_EQ(engine->furthest_outfielder[1], e2);
    EXPECT_EQ(engine->is_last_man(d2), 1);
    EXPECT_EQ(engine->is_last_man(f1), 0);
    EXPECT_EQ(engine->is_last_man(e1), 1);
    EXPECT_EQ(engine->is_last_man(e2), 0);
    // A side without outfielders keeps the old pointers.
    for (int i = 1; i <= 2; ++i) engine->get_player(1, i)->slot = -3;
    engine->update_deepest_players();
    EXPECT_EQ(engine->deepest_outfielder[1], e1);
}

// ---------------------------------------------------------- lines across the grid

struct ATTEMPT {
    MATCH_PLAYER* player;
    int a;
    int b;
    float distance;
    int c;
};
std::vector<ATTEMPT> attempts;
MATCH_PLAYER* touching = nullptr;
bool fake_contest(MATCH_PLAYER* p, int margin, int type, float distance, int flag) {
    attempts.push_back({p, margin, type, distance, flag});
    return p == touching;
}
int fake_intercept(MATCH_PLAYER* p, int strength, float distance, int kind) {
    attempts.push_back({p, strength, 0, distance, kind});
    return p == touching ? 1 : 0;
}

class MatchLinesTest : public MatchZonesTest {
protected:
    void SetUp() override {
        MatchZonesTest::SetUp();
        attempts.clear();
        touching = nullptr;
        match_services.contest_loose_ball = fake_contest;
        match_services.intercept_ball = fake_intercept;
        engine->possession_side = 0;
    }
    // One side-1 player in each zone given, slots 1.., in order.
    std::vector<MATCH_PLAYER*> opponents(std::initializer_list<std::pair<int, int>> zones) {
        std::vector<MATCH_PLAYER*> out;
        int i = 0;
        for (auto [x, y] : zones) {
            out.push_back(put(1, i, i + 1 > 10 ? 10 : i + 1, POS_D | POS_C, x, y));
            ++i;
        }
        return out;
    }
    std::vector<std::pair<int, int>> visited() const {
        std::vector<std::pair<int, int>> v;
        for (const ATTEMPT& a : attempts) v.emplace_back(a.player->zone_x, a.player->zone_y);
        return v;
    }
};

TEST_F(MatchLinesTest, CountingOpponentsOnLinesAndPaths) {
    opponents({{4, 3}, {4, 6}, {4, 7}, {1, 3}, {0, 2}, {1, 2}, {2, 5}, {6, 3}});
    struct Case {
        int x0, y0, x1, y1;
        int line, path;
    };
    const Case cases[] = {
        {4, 3, 4, 7, 2, 3},  // rows 3-6; the path rows 3-7
        {4, 7, 4, 3, 2, 3},  // the lower end first either way
        {4, 3, 6, 3, 1, 2},  // columns 4-5; the path 4-6
        {6, 3, 4, 3, 1, 2},
        {4, 3, 4, 3, 0, 1},
        // Row-major (0,0) to (2,5): (0,0) (0,1) (0,2) (1,3) (1,4) (2,5).
        {0, 0, 2, 5, 3, 3},
        {2, 5, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine->count_opponents_on_line(c.x0, c.y0, c.x1, c.y1), c.line) << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
        EXPECT_EQ(engine->count_opponents_on_path(c.x0, c.y0, c.x1, c.y1), c.path) << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
    }
    // Busy players (2 or more steps) do not count; one step still does.
    engine->get_player(1, 0)->busy_steps = 2;
    engine->get_player(1, 1)->busy_steps = 1;
    EXPECT_EQ(engine->count_opponents_on_line(4, 3, 4, 7), 1);
    // Nobody in possession: the side counted is side 0.
    engine->possession_side = 255;
    EXPECT_EQ(engine->count_opponents_on_line(4, 3, 4, 7), 0);
    put(0, 0, 5, POS_M | POS_C, 4, 4);
    EXPECT_EQ(engine->count_opponents_on_line(4, 3, 4, 7), 1);
}

TEST_F(MatchLinesTest, PassInterceptionWalk) {
    std::vector<MATCH_PLAYER*> opp = opponents({{4, 2}, {4, 3}, {4, 4}, {4, 5}});
    // A straight pass skips its end zone; distances count from the lower end.
    EXPECT_EQ(engine->is_pass_intercepted(4, 2, 4, 5, 6, -40, 1), 0);
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(visited(), (std::vector<std::pair<int, int>>{{4, 2}, {4, 3}, {4, 4}}));
    for (size_t i = 0; i < attempts.size(); ++i) {
        EXPECT_EQ(attempts[i].a, -40);
        EXPECT_EQ(attempts[i].b, 4);  // pass type 6: class 4
        EXPECT_FLOAT_EQ(attempts[i].distance, static_cast<float>(i));
        EXPECT_EQ(attempts[i].c, 1);
    }
    // Length 0 tests the single zone, length 1 only the start.
    attempts.clear();
    engine->is_pass_intercepted(4, 3, 4, 3, 6, 0, 1);
    EXPECT_EQ(visited(), (std::vector<std::pair<int, int>>{{4, 3}}));
    attempts.clear();
    engine->is_pass_intercepted(4, 4, 4, 5, 6, 0, 1);
    EXPECT_EQ(visited(), (std::vector<std::pair<int, int>>{{4, 4}}));
    // The first player who wins the ball ends the walk and clears both flags.
    attempts.clear();
    touching = opp[1];
    engine->possession_flags[0] = 1;
    EXPECT_EQ(engine->is_pass_intercepted(4, 2, 4, 5, 6, 0, 1), 1);
    EXPECT_EQ(attempts.size(), 2u);
    EXPECT_EQ(engine->possession_flags[0], 0);
    EXPECT_EQ(engine->possession_flags[1], 0);
    // Busy players are never asked.
    attempts.clear();
    touching = nullptr;
    opp[0]->busy_steps = 2;
    engine->is_pass_intercepted(4, 2, 4, 5, 6, 0, 1);
    EXPECT_EQ(attempts.size(), 2u);
}

TEST_F(MatchLinesTest, PassInterceptionClassesAndDiagonals) {
    opponents({{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {1, 2}});
    engine->is_pass_intercepted(0, 0, 2, 5, 3, 0, 0);
    EXPECT_EQ(visited(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}));
    EXPECT_FLOAT_EQ(attempts[3].distance, 3.16f);
    for (const ATTEMPT& a : attempts) EXPECT_EQ(a.b, 0);  // any other type: class 0
    for (int type : {9, 62, 90, 31, 54, 60, 61, 8, 94}) {
        attempts.clear();
        engine->is_pass_intercepted(0, 0, 0, 1, type, 0, 0);
        ASSERT_EQ(attempts.size(), 1u);
        const int k = attempts[0].b;
        if (type == 9 || type == 62 || type == 90)
            EXPECT_TRUE(k == 4 || k == 5) << type;
        else if (type == 8 || type == 94)
            EXPECT_EQ(k, 4);
        else
            EXPECT_TRUE(k >= 1 && k <= 4) << type;
    }
}

TEST_F(MatchLinesTest, ShotPaths) {
    // From the goal zone itself nothing is walked.
    opponents({{4, 11}});
    EXPECT_EQ(engine->walk_shot_path(4, 11, 50, 1, 2), 0);
    EXPECT_TRUE(attempts.empty());
    EXPECT_EQ(engine->last_blocker, nullptr);

    // Row-major: every row to the goal row, inclusive.
    SetUp();
    std::vector<MATCH_PLAYER*> opp = opponents({{4, 8}, {4, 9}, {4, 10}, {4, 11}, {3, 10}});
    EXPECT_EQ(engine->walk_shot_path(4, 8, 50, 1, 2), 0);
    EXPECT_EQ(visited(), (std::vector<std::pair<int, int>>{{4, 8}, {4, 9}, {4, 10}, {4, 11}}));
    EXPECT_FLOAT_EQ(attempts[2].distance, 2.0f);
    EXPECT_EQ(attempts[0].a, 50);
    EXPECT_EQ(attempts[0].c, 2);
    attempts.clear();
    touching = opp[2];
    EXPECT_EQ(engine->walk_shot_path(4, 8, 50, 1, 2), 1);
    EXPECT_EQ(engine->last_blocker, opp[2]);
    EXPECT_EQ(opp[2]->interceptions, 1);

    // Column-major from the right: columns 8 to 4, the row moving on at the end.
    SetUp();
    opponents({{8, 10}, {7, 10}, {6, 10}, {5, 10}, {4, 11}, {4, 10}, {3, 11}});
    engine->walk_shot_path(8, 10, 10, 1, 0);
    EXPECT_EQ(visited(), (std::vector<std::pair<int, int>>{{8, 10}, {7, 10}, {6, 10}, {5, 10}, {4, 11}}));
    // From the left towards the row-0 goal.
    SetUp();
    opponents({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {3, 0}, {5, 0}});
    engine->walk_shot_path(0, 1, 10, 0, 0);
    EXPECT_EQ(visited(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}}));
}

// ---------------------------------------------------------- target zones

class MatchTargetTest : public MatchZonesTest {
protected:
    uint8_t table[2][22][9][12] = {};
    void SetUp() override {
        MatchZonesTest::SetUp();
        // Without the ball: column 3, row 5; with it: column 2, row 6.
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 22; ++k)
                for (int c = 0; c < 9; ++c)
                    for (int r = 0; r < 12; ++r) table[s][k][c][r] = k % 2 ? 0x62 : 0x53;
            engine->position_tables[s] = table[s];
            formation[s]->team_instructions = 0;
        }
        engine->ball_x = 4;
        engine->ball_y = 6;
        engine->ball_height = 0;
    }
    std::pair<int, int> target(const MATCH_PLAYER* p) {
        int x = -9, y = -9;
        engine->get_target_zone(p, x, y);
        return {x, y};
    }
};

TEST_F(MatchTargetTest, WhoHasTheBall) {
    MATCH_PLAYER* home = put(0, 1, 1, POS_D | POS_C, 4, 4);
    MATCH_PLAYER* away = put(1, 1, 1, POS_D | POS_C, 4, 7);
    using Z = std::pair<int, int>;
    const Z with{2, 6}, without{3, 5};
    engine->possession_side = 1;
    EXPECT_EQ(target(home), without);
    EXPECT_EQ(target(away), with);
    // A loose live ball in the area side 0 attacks.
    engine->possession_side = 255;
    engine->ball_x = 4;
    engine->ball_y = 10;
    EXPECT_EQ(target(home), with);
    EXPECT_EQ(target(away), without);
    // A dead ball there: neither.
    engine->ball_height = -1;
    EXPECT_EQ(target(home), without);
    // A ball travelling to a team-mate.
    engine->ball_receiver = away;
    EXPECT_EQ(target(away), with);
    // The ball's zone is clamped to the grid for the table.
    engine->ball_receiver = nullptr;
    engine->ball_y = 12;
    table[0][2][4][11] = 0x81;
    EXPECT_EQ(target(home), (Z{1, 8}));
}

TEST_F(MatchTargetTest, TeamInstructionsShiftTheRow) {
    using Z = std::pair<int, int>;
    struct Case {
        const char* name;
        int side;
        int32_t instructions;
        int possession;
        uint8_t siege;
        int ball_y;
        Z zone;
    };
    const Case cases[] = {
        {"counter attack", 0, 0x1000, 1, 0, 6, {3, 4}},
        {"counter attack side 1", 1, 0x1000, 0, 0, 6, {3, 6}},
        {"counter attack under siege", 0, 0x1000, 1, 1, 6, {3, 5}},
        {"attacking with the ball", 0, 0x10000, 0, 0, 6, {2, 7}},
        {"attacking without it", 0, 0x10000, 1, 0, 6, {3, 5}},
        {"defensive without the ball", 0, 0x8000, 1, 0, 6, {3, 4}},
        {"counter attack before mentality", 0, 0x1000 | 0x10000, 0, 0, 6, {2, 5}},
        {"men behind ball at row 7", 0, 0x4000, 1, 0, 7, {3, 3}},
        {"men behind ball, far back", 0, 0x4000, 1, 0, 2, {3, 0}},
        {"men behind ball side 1", 1, 0x4000, 0, 0, 3, {3, 7}},
        {"men behind ball side 1 deep", 1, 0x4000, 0, 0, 10, {3, 11}},
        {"men behind ball with the ball", 0, 0x4000, 0, 0, 6, {2, 4}},
        {"men behind ball with the ball side 1", 1, 0x4000, 1, 0, 6, {2, 8}},
        {"men behind ball under siege", 0, 0x4000, 0, 1, 7, {2, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        MATCH_PLAYER* p = put(c.side, 1, 1, POS_M | POS_C, 4, 4);
        put(c.side, 0, 0, POS_GK, 4, c.side ? 11 : 0);
        formation[c.side]->team_instructions = c.instructions;
        engine->possession_side = static_cast<uint8_t>(c.possession);
        engine->opponents_deep[c.side] = c.siege;
        engine->ball_y = static_cast<int8_t>(c.ball_y);
        EXPECT_EQ(target(p), c.zone) << c.name;
        // A keeper's target is the raw table entry.
        const bool has = c.possession == c.side;
        EXPECT_EQ(target(engine->get_player(c.side, 0)), has ? Z(2, 6) : Z(3, 5)) << c.name;
    }
}

TEST_F(MatchTargetTest, SetPieceShapeKeepsRolePlayersWhereTheyAre) {
    MATCH_PLAYER* up = put(0, 1, 1, POS_D | POS_C, 4, 9);
    MATCH_PLAYER* other = put(0, 2, 2, POS_D | POS_C, 5, 9);
    formation[0]->player_instructions[1][0] = 0x20000;  // set pieces in attack: forward
    formation[0]->player_instructions[2][0] = 0;
    formation[0]->team_instructions = 0x1000;           // no shift in a set-piece shape
    engine->set_piece_shape = 1;
    engine->possession_side = 0;
    EXPECT_EQ(target(up), (std::pair<int, int>{4, 9}));
    EXPECT_EQ(target(other), (std::pair<int, int>{2, 6}));
    // Defending: the attacking role does not count.
    engine->possession_side = 1;
    EXPECT_EQ(target(up), (std::pair<int, int>{3, 5}));
    formation[0]->player_instructions[2][0] = 0x80000;  // set pieces in defence: back
    EXPECT_EQ(target(other), (std::pair<int, int>{5, 9}));
}

TEST_F(MatchTargetTest, ShapePositionByPossession) {
    // Entries telling the ball zone they were read for.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 22; ++k)
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 12; ++r)
                    table[s][k][c][r] = static_cast<uint8_t>(k % 2 ? ((11 - r) << 4) | (8 - c) : (r << 4) | c);
    MATCH_PLAYER* home = put(0, 1, 1, POS_D | POS_C, 0, 0);
    MATCH_PLAYER* away = put(1, 1, 1, POS_D | POS_C, 0, 0);
    using Z = std::pair<int, int>;
    struct Case {
        int possession;
        Z home, away;
    };
    for (const Case& c : {Case{0, {4, 8}, {4, 0}}, Case{1, {4, 11}, {4, 3}}, Case{255, {4, 5}, {4, 5}}}) {
        engine->possession_side = static_cast<uint8_t>(c.possession);
        int x, y;
        engine->get_shape_position(home, x, y);
        EXPECT_EQ(Z(x, y), c.home) << c.possession;
        engine->get_shape_position(away, x, y);
        EXPECT_EQ(Z(x, y), c.away) << c.possession;
    }
}

TEST_F(MatchTargetTest, FormationTablesAreTheDefault) {
    engine->position_tables[0] = engine->position_tables[1] = nullptr;
    formation[0]->zone_spots[2 * 3 + 0][4][6] = 0x25;
    formation[1]->zone_spots_mirrored[2 * 3 + 1][4][6] = 0x91;
    MATCH_PLAYER* home = put(0, 1, 3, POS_D | POS_C, 0, 0);
    MATCH_PLAYER* away = put(1, 1, 3, POS_D | POS_C, 0, 0);
    engine->possession_side = 1;
    EXPECT_EQ(target(home), (std::pair<int, int>{5, 2}));
    EXPECT_EQ(target(away), (std::pair<int, int>{1, 9}));
}


// ---------------------------------------------------------- period statistics

TEST_F(MatchZonesTest, PeriodTotalsAndRatings) {
    struct Case {
        int16_t rating;
        int shown;
    };
    const Case cases[] = {{9600, 10}, {400, 1}, {-600, 1}, {6499, 6}, {6500, 7}, {14000, 10}, {1500, 2}};
    int i = 0;
    for (const Case& c : cases) engine->get_player(0, i++)->rating = c.rating;
    MATCH_PLAYER* a = engine->get_player(1, 0);
    MATCH_PLAYER* b = engine->get_player(1, 19);  // counted whether or not he played
    a->shots = 200;
    b->shots = 100;
    a->shots_on_target = 3;
    a->penalties_taken = 2;
    a->penalties_scored = 1;
    b->goals_conceded = 4;
    a->passes_made = 30;
    b->passes_made = 20;
    a->passes_completed = 25;
    a->tackles = 7;
    a->tackles_won = 5;
    a->headers = 6;
    b->headers_won = 2;
    a->key_headers = 1;
    b->interceptions = 9;
    a->sendings_off = 1;
    b->caution_count = 2;
    engine->side_stats[1].shots = 99;  // cleared first
    engine->update_period_statistics(990);
    i = 0;
    for (const Case& c : cases) EXPECT_EQ(engine->get_player(0, i++)->final_rating, c.shown) << c.rating;
    const SIDE_STATS& st = engine->side_stats[1];
    EXPECT_EQ(st.shots, 44);  // 300 wraps in a byte
    EXPECT_EQ(st.shots_on_target, 3);
    EXPECT_EQ(st.penalties_awarded, 2);
    EXPECT_EQ(st.penalties_scored, 1);
    EXPECT_EQ(st.goals_conceded_mark, 4);
    EXPECT_EQ(st.passes_tried, 50);
    EXPECT_EQ(st.passes_completed, 25);
    EXPECT_EQ(st.tackles_tried, 7);
    EXPECT_EQ(st.tackles_won, 5);
    EXPECT_EQ(st.headers_tried, 6);
    EXPECT_EQ(st.headers_won, 2);
    EXPECT_EQ(st.key_headers, 1);
    EXPECT_EQ(st.interceptions, 9);
    EXPECT_EQ(st.red_cards, 1);
    EXPECT_EQ(st.yellow_cards, 2);
    EXPECT_EQ(engine->side_stats[0].shots, 0);

    // Any other value leaves the totals alone.
    a->shots = 1;
    engine->update_period_statistics(1155);
    EXPECT_EQ(engine->side_stats[1].shots, 44);
}

TEST_F(MatchZonesTest, PossessionShares) {
    engine->period_end = 990;  // the second half: slot 1
    const int32_t counts[6] = {30, 10, 50, 25, 5, 15};
    for (int k = 0; k < 6; ++k) {
        engine->zone_side_counts[k][1] = counts[k];
        engine->zone_side_counts[k][3] = counts[k] * 2;
    }
    engine->side_stats[0].possession[0] = 77;
    engine->update_period_statistics(1155);
    const SIDE_STATS& s0 = engine->side_stats[0];
    const SIDE_STATS& s1 = engine->side_stats[1];
    for (int c : {1, 3}) {
        EXPECT_EQ(s0.defensive_third[c], 33);  // 100 x 5 / 15
        EXPECT_EQ(s1.attacking_third[c], 67);
        EXPECT_EQ(s0.middle_third[c], 66);     // 100 x 50 / 75
        EXPECT_EQ(s1.middle_third[c], 34);
        EXPECT_EQ(s1.defensive_third[c], 33);  // 100 x 15 / 45
        EXPECT_EQ(s0.attacking_third[c], 67);
        EXPECT_EQ(s0.possession[c], 62);       // 100 x 85 / 135
        EXPECT_EQ(s1.possession[c], 38);
    }
    // No counts in the last-five-minutes slot: 50 everywhere; other periods untouched.
    for (const SIDE_STATS* st : {&s0, &s1}) {
        EXPECT_EQ(st->possession[4], 50);
        EXPECT_EQ(st->attacking_third[4], 50);
        EXPECT_EQ(st->middle_third[4], 50);
        EXPECT_EQ(st->defensive_third[4], 50);
    }
    EXPECT_EQ(s0.possession[0], 77);
}

TEST_F(MatchZonesTest, TuningDrawnAtTheEnd) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        seed_random(seed);
        engine->side_stats[0].goals = engine->side_stats[1].goals = 0;
        engine->update_period_statistics(0);
        EXPECT_EQ(engine->tuning[2], 10.0f);
        for (int k = 0; k < 2; ++k) {
            EXPECT_GE(engine->tuning[k], 3.0f);
            EXPECT_LE(engine->tuning[k], 9.0f);
        }
        engine->side_stats[0].goals = 7;
        engine->side_stats[1].goals = 5;
        engine->update_period_statistics(1);
        EXPECT_GE(engine->tuning[2], 12.0f);
        EXPECT_LE(engine->tuning[2], 16.0f);
    }
}


// ---------------------------------------------------------- action zones and engine tests

TEST_F(MatchZonesTest, ActionZoneCountsAndTheFiveMinuteWindow) {
    // Without the window: side -1 changes only the step counts.
    engine->ball_y = 9;
    engine->record_ball_zone(-1, false);
    EXPECT_EQ(engine->zone_band_counts[3][0], 1);
    EXPECT_EQ(engine->zone_band_counts[3][3], 1);
    EXPECT_EQ(engine->zone_band_counts[2][3], 0);
    engine->record_ball_zone(0, false);
    EXPECT_EQ(engine->zone_band_counts[2][0], 1);
    EXPECT_EQ(engine->zone_side_counts[0][0], 1);  // side 0 in rows 8-11
    EXPECT_EQ(engine->zone_side_counts[0][4], 0);

    // With the window, in the second half: the first sample in rows 8-11,
    // then 54 in rows 0-3 for side 1.
    engine->period_end = 990;
    engine->record_ball_zone(-1, true);  // the third still counts
    EXPECT_EQ(engine->zone_band_counts[2][1], 1);
    EXPECT_EQ(engine->zone_band_counts[2][4], 1);
    engine->ball_y = 2;
    for (int k = 0; k < 54; ++k) engine->record_ball_zone(1, true);
    EXPECT_EQ(engine->zone_band_counts[2][4], 1);
    EXPECT_EQ(engine->zone_band_counts[0][4], 54);
    EXPECT_EQ(engine->zone_side_counts[1][4], 54);  // side 1 in rows 0-3
    EXPECT_EQ(engine->zone_band_counts[3][1], 55);
    // The 56th sample pushes the first one out.
    engine->record_ball_zone(1, true);
    EXPECT_EQ(engine->zone_band_counts[2][4], 0);
    EXPECT_EQ(engine->zone_band_counts[0][4], 55);
    EXPECT_EQ(engine->zone_band_counts[2][3], 2);  // totals keep everything
    EXPECT_EQ(engine->zone_side_counts[1][1], 55);
    EXPECT_EQ(engine->zone_side_counts[1][3], 55);
    engine->record_ball_zone(1, true);
    EXPECT_EQ(engine->zone_side_counts[1][4], 55);
}

TEST_F(MatchZonesTest, DirectOpponents) {
    put(0, 0, 0, POS_GK, 4, 0);
    put(0, 1, 1, POS_D | POS_L, 1, 2);
    put(0, 2, 2, POS_M | POS_C, 4, 5);
    put(0, 3, 3, POS_F | POS_CR, 5, 8);
    put(1, 0, 0, POS_GK, 4, 11);
    put(1, 1, 1, POS_D | POS_CL, 3, 9);
    put(1, 2, 2, POS_M | POS_C, 4, 6);
    put(1, 3, 3, POS_F | POS_R, 7, 3);
    put(1, 4, 4, POS_SW | POS_CL, 3, 10);
    EXPECT_EQ(engine->find_direct_opponent(0, 0), POS_GK);  // keepers get their own bits
    EXPECT_EQ(engine->find_direct_opponent(0, 1), 3);       // D L faces F R
    EXPECT_EQ(engine->find_direct_opponent(0, 2), 2);       // M C faces M C
    EXPECT_EQ(engine->find_direct_opponent(0, 3), 1);       // F CR faces D or SW in CL: the first
    EXPECT_EQ(engine->find_direct_opponent(0, 9), 255);     // off the pitch
    EXPECT_EQ(engine->find_direct_opponent(1, 1), 3);
    // No exact answer once the forward has gone: the nearest by role and
    // lane steps. Side 1's D CL (lane 3, role 1) against side 0's M C (4, 3):
    // 2.23, and D L (7, 5): 5.65.
    engine->get_player(0, 3)->slot = -3;
    EXPECT_EQ(engine->find_direct_opponent(1, 1), 2);
}

TEST_F(MatchZonesTest, ForwardRunsAndSmallTests) {
    struct Case {
        uint16_t position;
        bool runs;
    };
    const Case cases[] = {{POS_SW | POS_C, false}, {POS_D | POS_L, false}, {POS_DM | POS_R, false},
                          {POS_M | POS_C, false},  {POS_AM | POS_C, true}, {POS_F | POS_C, false}};
    int i = 1;
    for (const Case& c : cases) {
        MATCH_PLAYER* p = put(0, i, i, c.position, 4, 4);
        p->vision = p->movement = p->finishing = 10;
        p->condition = 7000;  // g = 7300 before the position term
        formation[0]->set_player_instruction(i, PI_FORWARD_RUNS_NO);
        ++i;
    }
    // The D in a wide lane: 7300 - 500; raise him over the line.
    engine->get_player(0, 2)->condition = 9800;
    engine->push_forward_runs(0);
    i = 1;
    for (const Case& c : cases) {
        const bool yes = formation[0]->get_player_instructions(i) & PI_FORWARD_RUNS_YES;
        EXPECT_EQ(yes, c.runs || i == 2) << i;
        ++i;
    }

    FIXTURE fixture;
    engine->fixture = &fixture;
    engine->approach[0] = 3;
    engine->approach[1] = 2;
    EXPECT_TRUE(engine->keeps_men_behind_ball(0));
    EXPECT_FALSE(engine->keeps_men_behind_ball(1));
    fixture.type = 9;
    EXPECT_FALSE(engine->keeps_men_behind_ball(0));

    fixture.comp_id = -2;
    EXPECT_TRUE(engine->is_simulated_fixture());
    fixture.comp_value_2 = 0x80;
    engine->period_end = 990;
    EXPECT_FALSE(engine->is_golden_goal());
    engine->period_end = 1155;
    EXPECT_TRUE(engine->is_golden_goal());

    engine->clock = 880;
    EXPECT_FALSE(engine->is_abandoned_now());  // no minute set
    engine->abandon_minute = 80;
    EXPECT_FALSE(engine->is_abandoned_now());  // 880 is not past 80 x 11
    engine->clock = 881;
    EXPECT_TRUE(engine->is_abandoned_now());
    engine->fixture = nullptr;
}


TEST_F(MatchZonesTest, KitsAgainstTheHomeColours) {
    using namespace well_known;
    const int32_t saved[] = {COLOUR_RED_1, COLOUR_RED_2, COLOUR_WHITE, COLOUR_BLUE_2, COLOUR_ORANGE_1};
    COLOUR_RED_1 = 901;
    COLOUR_RED_2 = 902;
    COLOUR_WHITE = 903;
    COLOUR_BLUE_2 = 904;
    COLOUR_ORANGE_1 = 905;
    qx3_colour red, dark_red, white, blue, orange;
    red.id = 901;
    dark_red.id = 902;
    white.id = 903;
    blue.id = 904;
    orange.id = 905;
    qx3_club home, away;
    home.background_colour_1 = &red;
    struct Case {
        qx3_colour *k1, *k2, *k3;
        int kit;
    };
    for (const Case& c : {Case{&blue, &white, &red, 1}, Case{&dark_red, &white, &blue, 2},
                          Case{&red, &orange, &blue, 3}, Case{&red, &dark_red, &orange, 1},
                          Case{&red, nullptr, &blue, 2}}) {
        away.background_colour_1 = c.k1;
        away.background_colour_2 = c.k2;
        away.background_colour_3 = c.k3;
        EXPECT_EQ(engine->choose_kit(&away, &home, false), c.kit);
    }
    EXPECT_EQ(engine->choose_kit(&home, &away, true), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine->choose_kit(nullptr, &home, false), 0);
    testing::internal::GetCapturedStderr();
    COLOUR_RED_1 = saved[0];
    COLOUR_RED_2 = saved[1];
    COLOUR_WHITE = saved[2];
    COLOUR_BLUE_2 = saved[3];
    COLOUR_ORANGE_1 = saved[4];
}

}  // namespace
