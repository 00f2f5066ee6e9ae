// Formations: the stored record, the default formation, standard spots,
// positions, instructions, marking, zone tables and spot editing.
#include "Database.h"
#include "byte_codec.h"
#include "formation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint16_t GK = POS_GK;
constexpr uint16_t D_L = POS_D | POS_L, D_CL = POS_D | POS_CL, D_C = POS_D | POS_C, D_CR = POS_D | POS_CR,
                   D_R = POS_D | POS_R;
constexpr uint16_t M_L = POS_M | POS_L, M_CL = POS_M | POS_CL, M_R = POS_M | POS_R;
constexpr uint16_t AM_L = POS_AM | POS_L, F_R = POS_F | POS_R, SW_R = POS_SW | POS_R, DM_CR = POS_DM | POS_CR;

FORMATION make_default() {
    FORMATION f;
    f.init_default();
    return f;
}

// Runs a call and gives what it wrote to stderr (the headless error box).
template <class F> std::string reports_of(F&& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

FORMATION_SPOT standard(uint16_t position, int phase, int a, int b) {
    FORMATION_SPOT s;
    EXPECT_EQ(get_position_spot(position, phase, a, b, s), 1);
    return s;
}

}  // namespace

TEST(FormationRecord, StoredFieldsSitAtTheirOffsets) {
    FORMATION f;
    std::snprintf(f.name, sizeof f.name, "Name");
    std::memset(f.password, 'p', 50);  // a full 50-character password
    f.password[50] = 0;
    std::snprintf(f.creator, sizeof f.creator, "Creator");
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        f.positions[s] = static_cast<uint16_t>(0x100 + s);
        f.display_order[s] = static_cast<uint8_t>(s);
        f.extra_positions[s] = static_cast<uint16_t>(0x200 + s);
        f.legacy_player_instructions[s] = 0x1000 + s;
        f.marking_types[s] = static_cast<uint8_t>(0x40 + s);
        f.marking_targets[s] = 0x2000 + s;
        f.player_instructions[s][0] = 0x3000u + s;
        f.player_instructions[s][1] = 0x4000u + s;
    }
    f.spots[0][0][0][0] = {1, 2};
    f.spots[10][1][2][3] = {25, 34};
    f.team_instructions = 141969;
    f.zone_spots[0][0][0] = 0x11;
    f.zone_spots[21][8][11] = 0x22;
    f.zone_spots_mirrored[0][0][0] = 0x33;
    f.zone_spots_mirrored[21][8][11] = 0x44;
    f.shape = 0x281B06C1;
    f.saved = 5;
    f.locked = 6;
    f.from_file = 7;

    std::vector<uint8_t> bytes(FORMATION_RECORD_SIZE);
    encode_formation(f, bytes.data());
    const uint8_t* b = bytes.data();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b)), "Name");
    EXPECT_EQ(b[51], 'p');
    EXPECT_EQ(b[100], 'p');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 101)), "Creator");
    EXPECT_EQ(le::get_u16(b + 301), 0x100);
    EXPECT_EQ(le::get_u16(b + 321), 0x10A);
    EXPECT_EQ(b[323], 0);
    EXPECT_EQ(b[333], 10);
    EXPECT_EQ(le::get_u16(b + 334), 0x200);
    EXPECT_EQ(le::get_i16(b + 356), 1);
    EXPECT_EQ(le::get_i16(b + 358), 2);
    EXPECT_EQ(le::get_i16(b + 1408), 25);  // the last spot: slot 10, phase 1, a 2, b 3
    EXPECT_EQ(le::get_i16(b + 1410), 34);
    EXPECT_EQ(le::get_i32(b + 1412), 141969);
    EXPECT_EQ(le::get_i32(b + 1416), 0x1000);
    EXPECT_EQ(le::get_i32(b + 1456), 0x100A);
    EXPECT_EQ(b[1460], 0x40);
    EXPECT_EQ(le::get_i32(b + 1471), 0x2000);
    EXPECT_EQ(b[1515], 0x11);
    EXPECT_EQ(b[3890], 0x22);
    EXPECT_EQ(b[3891], 0x33);
    EXPECT_EQ(b[6266], 0x44);
    EXPECT_EQ(le::get_i32(b + 6267), 0x281B06C1);
    EXPECT_EQ(le::get_i32(b + 6271), 5);
    EXPECT_EQ(le::get_i32(b + 6275), 6);
    EXPECT_EQ(le::get_i32(b + 6279), 7);
    EXPECT_EQ(le::get_u32(b + 6283), 0x3000u);
    EXPECT_EQ(le::get_u32(b + 6287), 0x4000u);
    EXPECT_EQ(le::get_u32(b + 6367), 0x400Au);

    FORMATION back;
    decode_formation(b, back);
    std::vector<uint8_t> again(FORMATION_RECORD_SIZE);
    encode_formation(back, again.data());
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(std::strlen(back.password), 50u);  // kept whole and terminated

    FORMATION old;
    decode_old_formation(b, old);
    EXPECT_EQ(old.player_instructions[0][0], 0u);
    EXPECT_EQ(old.legacy_player_instructions[10], 0x100A);
    EXPECT_EQ(old.from_file, 7);
}

TEST(FormationRecord, TextsFromAStoredRecordAreBounded) {
    std::vector<uint8_t> bytes(FORMATION_RECORD_SIZE, 'x');
    FORMATION f;
    decode_formation(bytes.data(), f);
    EXPECT_EQ(std::strlen(f.name), 50u);
    EXPECT_EQ(std::strlen(f.password), 50u);
    EXPECT_EQ(std::strlen(f.creator), 200u);
}

TEST(FormationDefault, IsTheFourFourTwoWithItsInstructions) {
    FORMATION f = make_default();
    const uint16_t expected[FORMATION_SLOTS] = {1, 2052, 132, 260, 1028, 272, 2064, 1040, 320, 1088, 144};
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        EXPECT_EQ(f.positions[s], expected[s]) << s;
        EXPECT_EQ(f.extra_positions[s], expected[s]) << s;
        EXPECT_EQ(f.display_order[s], 1) << s;
        EXPECT_EQ(f.player_instructions[s][0], 0x15552221u);
        EXPECT_EQ(f.player_instructions[s][1], 10u);
        EXPECT_EQ(f.marking_types[s], 18);
        EXPECT_EQ(f.marking_targets[s], -1);
    }
    EXPECT_STREQ(f.name, "Uninitialised");
    EXPECT_EQ(f.team_instructions, 141969);
    EXPECT_EQ(f.shape, 0x281B06C1);  // the shape of a preferred "4-4-2"
    EXPECT_EQ(f.saved, 1);
    EXPECT_EQ(f.locked, 0);
    EXPECT_EQ(f.from_file, 0);
    // The labels of slots 5 and 10 are those of their numbers: 272 is M CL, 144 is M L.
    char text[16];
    ASSERT_EQ(get_position_abbreviation(f.positions[5], text, sizeof text, 0), 1);
    EXPECT_STREQ(text, "MC");
    ASSERT_EQ(get_position_abbreviation(f.positions[10], text, sizeof text, 0), 1);
    EXPECT_STREQ(text, "ML");
    EXPECT_EQ(f.spots[1][0][1][1], standard(D_R, 0, 1, 1));
}

TEST(FormationSpots, StandardSpotsFollowTheTables) {
    struct CASE {
        uint16_t position;
        int phase, a, b;
        int x, y;
    };
    const CASE cases[] = {
        {F_R, 1, 2, 0, 24, 16},          // x min(24 + 5, 24), y 15 + 1
        {GK, 0, 0, 0, 13, 0},            // no shift at b 0
        {GK, 0, 0, 1, 12, 1},            // small shift
        {GK, 1, 2, 3, 14, 6},
        {D_L, 1, 1, 3, 3, 21},           // wide with the ball at b 3: 17 + 4
        {D_C, 0, 0, 0, 12, 2},           // small shift for defenders at b 0
        {M_CL, 0, 2, 2, 16, 16},         // large shift
        {POS_F | POS_C, 1, 0, 3, 12, 34}, // a central forward with the ball at b 3: small shift
        {POS_DM | POS_R, 1, 2, 1, 24, 12}, // held within 9-24
        {POS_AM | POS_L, 0, 0, 1, 2, 13},  // held within 2-17
        {POS_SW | POS_R, 1, 1, 3, 23, 19},
        {POS_F | POS_CL, 1, 1, 1, 8, 24},
        {POS_F | POS_CL, 0, 0, 2, 6, 23},
    };
    for (const CASE& c : cases) {
        FORMATION_SPOT s{-1, -1};
        ASSERT_EQ(get_position_spot(c.position, c.phase, c.a, c.b, s), 1);
        EXPECT_EQ(s.x, c.x) << c.position << " " << c.phase << " " << c.a << " " << c.b;
        EXPECT_EQ(s.y, c.y) << c.position << " " << c.phase << " " << c.a << " " << c.b;
    }
    FORMATION_SPOT s{7, 7};
    std::string out = reports_of([&] {
        EXPECT_EQ(get_position_spot(D_L, 2, 0, 0, s), 0);
        EXPECT_EQ(get_position_spot(D_L, 0, 3, 0, s), 0);
        EXPECT_EQ(get_position_spot(D_L, 0, 0, 4, s), 0);
    });
    EXPECT_NE(out.find("formation.cpp"), std::string::npos);
    EXPECT_EQ(s, (FORMATION_SPOT{7, 7}));
}

TEST(FormationPositions, SettingPositionsKeepsShapeAndDisplayOrder) {
    FORMATION f = make_default();
    // Slot 10 takes slot 5's position: slot 10 becomes the main holder.
    ASSERT_EQ(f.set_slot_position(10, M_CL, 0), 1);
    EXPECT_EQ(f.display_order[10], 1);
    EXPECT_EQ(f.display_order[5], 0);
    EXPECT_EQ(f.saved, 0);
    int is_main = 7;
    EXPECT_EQ(f.is_marked_duplicate(5, is_main), 0);
    EXPECT_EQ(is_main, 0);
    EXPECT_EQ(f.is_marked_duplicate(10, is_main), 1);
    EXPECT_EQ(is_main, 1);
    EXPECT_EQ(f.is_marked_duplicate(0, is_main), 1);
    EXPECT_EQ(is_main, 0);
    EXPECT_EQ(f.find_slot_by_position(M_CL), 5);
    EXPECT_EQ(f.find_slot_by_position(M_L), -1);

    // The same position again: order and shape stay, the spots come back.
    int32_t shape = f.shape;
    f.spots[10][0][0][0] = {0, 0};
    ASSERT_EQ(f.set_slot_position(10, M_CL, 0), 1);
    EXPECT_EQ(f.display_order[10], 1);
    EXPECT_EQ(f.display_order[5], 0);
    EXPECT_EQ(f.shape, shape);
    EXPECT_EQ(f.spots[10][0][0][0], standard(M_CL, 0, 0, 0));

    // A right sweeper shares the right defender's shape bit.
    FORMATION g = make_default();
    g.set_slot_position(1, SW_R, 0);
    EXPECT_EQ(g.shape, make_default().shape);
    EXPECT_EQ(get_position_shape_bit(SW_R), 1024);
    EXPECT_EQ(get_position_shape_bit(POS_M | POS_L | POS_R), 0);

    std::string out = reports_of([&] { EXPECT_EQ(f.set_slot_position(11, GK, 0), 0); });
    EXPECT_FALSE(out.empty());
}

TEST(FormationPositions, TwoPositionsGiveTheDefensiveSpotWithoutTheBall) {
    FORMATION a = make_default(), b = make_default();
    a.set_slot_position(2, D_L, 0);
    a.set_slot_position(2, M_L, 1);
    b.set_slot_position(2, M_L, 0);
    b.set_slot_position(2, D_L, 1);
    for (int ta = 0; ta < 3; ++ta)
        for (int qb = 0; qb < 4; ++qb) {
            EXPECT_EQ(a.spots[2][0][ta][qb], standard(D_L, 0, ta, qb));
            EXPECT_EQ(a.spots[2][1][ta][qb], standard(M_L, 1, ta, qb));
            EXPECT_EQ(b.spots[2][0][ta][qb], a.spots[2][0][ta][qb]);
            EXPECT_EQ(b.spots[2][1][ta][qb], a.spots[2][1][ta][qb]);
        }
    EXPECT_EQ(a.get_slot_position(2, 0), D_L);
    EXPECT_EQ(a.get_slot_position(2, 1), M_L);
}

TEST(FormationPositions, DisplayListingSortsByRoleAndLane) {
    FORMATION f = make_default();
    uint8_t order[FORMATION_SLOTS];
    ASSERT_EQ(f.get_display_order(order, FORMATION_SLOTS), 1);
    const uint8_t expected[FORMATION_SLOTS] = {0, 2, 1, 3, 4, 10, 6, 5, 7, 8, 9};
    EXPECT_EQ(std::memcmp(order, expected, sizeof order), 0);
    std::string out = reports_of([&] { EXPECT_EQ(f.get_display_order(order, 10), 0); });
    EXPECT_FALSE(out.empty());
}

TEST(FormationPositions, CentralSlotOfARole) {
    struct PLAYER {
        int slot, slot_to_take;
    };
    FORMATION f = make_default();
    f.set_slot_position(9, POS_F | POS_C, 0);
    int slot = -1;
    EXPECT_EQ(f.find_central_slot<PLAYER>(POS_F | POS_L, nullptr, slot), 1);
    EXPECT_EQ(slot, 9);
    std::vector<PLAYER> players(20, PLAYER{-1, -1});
    EXPECT_EQ(f.find_central_slot(POS_F, players.data(), slot), 0);
    players[12] = {-2, 9};  // coming on for that slot
    EXPECT_EQ(f.find_central_slot(POS_F, players.data(), slot), 1);
    EXPECT_EQ(f.find_central_slot<PLAYER>(POS_D, nullptr, slot), 0);
}

TEST(FormationPositions, SwappingSlotsExchangesEverything) {
    FORMATION f = make_default();
    f.set_slot_position(2, M_L, 1);
    f.set_player_instruction(2, PI_LONG_SHOTS_YES);
    f.set_marking_type(2, 4);
    f.marking_targets[2] = 42;
    FORMATION before = f;
    ASSERT_EQ(f.swap_slots(2, 8), 1);
    EXPECT_EQ(f.positions[8], D_L);
    EXPECT_EQ(f.extra_positions[8], M_L);
    EXPECT_EQ(f.positions[2], POS_F | POS_CL);
    EXPECT_EQ(f.player_instructions[8][0], before.player_instructions[2][0]);
    EXPECT_EQ(f.marking_types[8], before.marking_types[2]);
    EXPECT_EQ(f.marking_targets[8], 42);
    EXPECT_EQ(f.marking_targets[2], -1);
    EXPECT_EQ(std::memcmp(f.spots[8], before.spots[2], sizeof f.spots[8]), 0);
    EXPECT_EQ(std::memcmp(f.spots[2], before.spots[8], sizeof f.spots[2]), 0);
    EXPECT_EQ(f.shape, before.shape);
    EXPECT_EQ(f.saved, 0);
}

TEST(FormationInstructions, EachValueReplacesItsGroup) {
    FORMATION f = make_default();
    std::string out = reports_of([&] { EXPECT_EQ(f.set_team_instruction(3), 0); });
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(f.team_instructions, 141969);
    ASSERT_EQ(f.set_team_instruction(1024), 1);
    EXPECT_EQ(f.team_instructions & 1024, 1024);
    EXPECT_EQ(f.team_instructions & 512, 0);
    ASSERT_EQ(f.set_team_instruction(TI_PASSING_LONG), 1);
    EXPECT_EQ(f.team_instructions & 15, 8);

    struct CASE {
        uint64_t value;
        uint32_t low, high;
    };
    const CASE cases[] = {
        {PI_PASSING_SHORT, 0x15552224u, 10},
        {PI_PASS_TO_LEFT, 0x15552241u, 10},
        {PI_TACKLING_HARD, 0x15553021u, 10},
        {PI_DEFENCE_SET_PIECES_FORWARD, 0x95512221u, 10},
        {PI_LONG_SHOTS_YES, 0x25552221u, 10},
        {PI_THROUGH_BALLS_YES, 0x15552221u, 9},
        {PI_CROSS_BALL_YES, 0x15552221u, 6},
    };
    for (const CASE& c : cases) {
        FORMATION g = make_default();
        ASSERT_EQ(g.set_player_instruction(4, c.value), 1) << c.value;
        EXPECT_EQ(g.player_instructions[4][0], c.low) << c.value;
        EXPECT_EQ(g.player_instructions[4][1], c.high) << c.value;
        EXPECT_EQ(g.get_player_instructions(4), (uint64_t(c.high) << 32) | c.low);
        EXPECT_EQ(g.player_instructions[3][0], 0x15552221u);
        EXPECT_EQ(g.saved, 0);
    }
    out = reports_of([&] {
        EXPECT_EQ(f.set_player_instruction(4, 3), 0);
        EXPECT_EQ(f.set_player_instruction(4, uint64_t(16) << 32), 0);
        EXPECT_EQ(f.set_player_instruction(11, PI_PASSING_SHORT), 0);
    });
    EXPECT_FALSE(out.empty());
}

TEST(FormationMarking, TypesTargetsAndClearingOppositionMarking) {
    FORMATION f = make_default();
    ASSERT_EQ(f.set_marking_type(3, 4), 1);
    EXPECT_EQ(f.get_marking_type(3), 20);
    ASSERT_EQ(f.set_marking_type(3, 8), 1);
    EXPECT_EQ(f.get_marking_type(3), 12);
    ASSERT_EQ(f.set_marking_type(4, 4), 1);  // man-to-man, standing
    std::string out = reports_of([&] { EXPECT_EQ(f.set_marking_type(3, 3), 0); });
    EXPECT_FALSE(out.empty());
    f.marking_targets[3] = 5;
    f.clear_opposition_marking();
    EXPECT_EQ(f.marking_types[3], 2);
    EXPECT_EQ(f.marking_types[4], 20);
    EXPECT_EQ(f.marking_targets[3], -1);
    EXPECT_EQ(f.get_marking_target(3), nullptr);
}

TEST(FormationZones, TablesGiveTheZoneOfEachSpotBothWays) {
    FORMATION f = make_default();
    f.set_slot_position(9, F_R, 0);
    f.build_zone_tables();
    // Slot 9 with the ball, ball in columns 6-8 and rows 0-2: spot (24, 16).
    for (int c = 6; c <= 8; ++c)
        for (int r = 0; r <= 2; ++r) {
            EXPECT_EQ(f.zone_spots[19][c][r], (5 << 4) | 8);
            EXPECT_EQ(f.zone_spots_mirrored[19][8 - c][11 - r], (6 << 4) | 0);
        }
    // The goalkeeper without the ball, ball in the middle third: spot (13, 1).
    EXPECT_EQ(f.zone_spots[0][4][4], (0 << 4) | 4);
    EXPECT_EQ(f.zone_spots_mirrored[0][4][7], (11 << 4) | 4);
}

TEST(FormationMatchRecord, TakesASidesPositionsAndTeamWord) {
    std::vector<uint8_t> record(3410, 0);
    le::put_i32(record.data(), 1);      // home club id
    le::put_i32(record.data() + 4, 0);  // away club id
    const uint16_t positions[FORMATION_SLOTS] = {GK, D_L, D_CL, D_C, D_CR, D_R, M_L, M_CL, M_R, F_R, AM_L};
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        le::put_i16(record.data() + 1840 + 53 + 2 * s, static_cast<int16_t>(positions[s]));
        le::put_i16(record.data() + 1840 + 75 + 2 * s, static_cast<int16_t>(s == 6 ? D_L : positions[s]));
    }
    le::put_i32(record.data() + 1840 + 97, 0x12345);

    qx3_club clubs[2];
    std::snprintf(clubs[1].short_name, sizeof clubs[1].short_name, "Harbridge");  // the home side
    clubs[0].id = 0;
    clubs[1].id = 1;
    qx3_club* saved_clubs = database.clubs;
    int32_t saved_count = database.club_count;
    database.clubs = clubs;
    database.club_count = 2;
    FORMATION f = make_default();
    f.set_player_instruction(3, PI_LONG_SHOTS_YES);
    int result = f.init_from_match_record(record.data(), 1);
    database.clubs = saved_clubs;
    database.club_count = saved_count;

    ASSERT_EQ(result, 1);
    EXPECT_STREQ(f.name, "Formation vs Harbridge");
    for (int s = 0; s < FORMATION_SLOTS; ++s) EXPECT_EQ(f.positions[s], positions[s]);
    EXPECT_EQ(f.extra_positions[6], D_L);
    EXPECT_EQ(f.spots[6][0][0][0], standard(D_L, 0, 0, 0));
    EXPECT_EQ(f.team_instructions, 0x12345);
    EXPECT_EQ(f.player_instructions[3][0], 0x15552221u);
    EXPECT_EQ(f.saved, 1);

    FORMATION g = make_default();
    std::string out = reports_of([&] { EXPECT_EQ(g.init_from_match_record(nullptr, 0), 0); });
    EXPECT_FALSE(out.empty());
    EXPECT_STREQ(g.name, "Uninitialised");
}

// ---- Editing ----

TEST(FormationEditing, DraggingSpotsRederivesPositions) {
    FORMATION f = make_default();
    // Slot 2 (D L): without the ball to the left midfielder's spots, with it
    // to the left attacking midfielder's.
    for (int p = 0; p < 2; ++p)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 4; ++b) {
                FORMATION_SPOT s = standard(p == 0 ? M_L : AM_L, p, a, b);
                ASSERT_EQ(f.set_spot(2, p, pack_region(a, b), pack_spot(s.x, s.y)), 1);
            }
    EXPECT_EQ(f.positions[2], M_L);
    EXPECT_EQ(f.extra_positions[2], AM_L);
    EXPECT_EQ(f.display_order[2], 1);
    EXPECT_EQ(f.display_order[10], 0);  // slot 10 also plays M L
    EXPECT_EQ(f.shape, compute_formation_shape(f.positions));
    EXPECT_EQ(f.is_spot_moved(2, 0, pack_region(1, 1)), 0);
    EXPECT_EQ(f.has_moved_spots(2), 0);
}

TEST(FormationEditing, ACurrentPositionAmongTheBestStays) {
    FORMATION f = make_default();
    // One far spot without the ball: the phase with the ball still fits D CL.
    ASSERT_EQ(f.set_spot(3, 0, pack_region(0, 0), pack_spot(26, 35)), 1);
    EXPECT_EQ(f.positions[3], D_CL);
    EXPECT_EQ(f.extra_positions[3], D_CL);
    EXPECT_EQ(f.is_spot_moved(3, 0, pack_region(0, 0)), 1);
    EXPECT_EQ(f.is_spot_moved(3, 1, pack_region(0, 0)), 0);
    EXPECT_EQ(f.has_moved_spots(3), 1);
    EXPECT_EQ(f.saved, 0);
    uint32_t spot = 0;
    ASSERT_EQ(f.get_spot(3, 0, pack_region(0, 0), spot), 1);
    EXPECT_EQ(spot, pack_spot(26, 35));
}

TEST(FormationEditing, ReflectingARegionPairsTheBacks) {
    FORMATION f = make_default();
    f.set_spot(1, 0, pack_region(2, 0), pack_spot(0, 0));
    f.set_spot(7, 0, pack_region(2, 0), pack_spot(0, 20));
    ASSERT_EQ(f.reflect_region(0, pack_region(0, 0)), 1);
    // The mirrored left back stands where the right back stands, and so on.
    for (int s = 0; s < FORMATION_SLOTS; ++s) {
        EXPECT_EQ(f.spots[s][0][2][0], standard(f.positions[s], 0, 2, 0)) << s;
        EXPECT_EQ(f.has_moved_spots(s), 0) << s;
    }
    EXPECT_EQ(f.positions[1], D_R);
    EXPECT_EQ(f.positions[2], D_L);
}

TEST(FormationEditing, FindingSharingAndSwappingSpots) {
    FORMATION f = make_default();
    const uint32_t region = pack_region(1, 2);
    EXPECT_EQ(f.find_slot_at_spot(0, region, pack_spot(0, 0)), 255);
    FORMATION_SPOT left_back = standard(D_L, 0, 1, 2);
    EXPECT_EQ(f.find_slot_at_spot(0, region, pack_spot(left_back.x, left_back.y)), 2);
    std::string out = reports_of([&] { EXPECT_EQ(f.find_slot_at_spot(0, region, pack_spot(27, 0)), 0); });
    EXPECT_FALSE(out.empty());

    int later = 7;
    EXPECT_EQ(f.is_spot_shared(2, 0, region, later), 1);  // nobody shares: shown
    EXPECT_EQ(later, 0);
    f.set_spot(6, 0, region, pack_spot(left_back.x, left_back.y));
    EXPECT_EQ(f.is_spot_shared(2, 0, region, later), 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(f.is_spot_shared(6, 0, region, later), 0);

    FORMATION g = make_default();
    uint32_t spot3 = 0, spot4 = 0;
    g.get_spot(3, 1, region, spot3);
    g.get_spot(4, 1, region, spot4);
    ASSERT_EQ(g.swap_spots(3, 4, 1, region), 1);
    uint32_t now3 = 0, now4 = 0;
    g.get_spot(3, 1, region, now3);
    g.get_spot(4, 1, region, now4);
    EXPECT_EQ(now3, spot4);
    EXPECT_EQ(now4, spot3);
}

TEST(FormationEditing, RegionAndPhaseSpotsInTheirOrder) {
    FORMATION f = make_default();
    uint32_t phase[132];
    ASSERT_EQ(f.get_phase_spots(1, phase), 1);
    // Ordered by column third, then row quarter, then slot.
    FORMATION_SPOT s = f.spots[4][1][2][1];
    EXPECT_EQ(phase[(2 * 4 + 1) * 11 + 4], pack_spot(s.x, s.y));
    uint32_t region[11];
    ASSERT_EQ(f.get_region_spots(1, pack_region(2, 1), region), 1);
    EXPECT_EQ(region[4], phase[(2 * 4 + 1) * 11 + 4]);

    FORMATION g = make_default();
    phase[(2 * 4 + 1) * 11 + 4] = pack_spot(20, 20);
    ASSERT_EQ(g.set_phase_spots(1, phase), 1);
    EXPECT_EQ(g.spots[4][1][2][1], (FORMATION_SPOT{20, 20}));
    std::string out = reports_of([&] {
        EXPECT_EQ(g.set_spot(0, 0, pack_region(3, 0), pack_spot(1, 1)), 0);
        EXPECT_EQ(g.set_spot(0, 0, pack_region(0, 0), pack_spot(1, 36)), 0);
        EXPECT_EQ(g.set_spot(11, 0, pack_region(0, 0), pack_spot(1, 1)), 0);
    });
    EXPECT_FALSE(out.empty());
}
