// The match statistics store: the record's byte layout as the engine fills
// it, the key-event list, the four rolling quarters of the detail file, the
// quarter rules, reading and checking ids, and the saved index with its
// damage checks.
#include "../lib/TempFolder.h"
#include "auto_setup.h"
#include "byte_codec.h"
#include "fixture.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_services.h"
#include "match_stats.h"
#include "small_match_world.h"
#include "well_known.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

int32_t i32_at(const MATCH_STATS_RECORD& r, size_t at) { return le::get_i32(r.bytes + at); }
int16_t i16_at(const MATCH_STATS_RECORD& r, size_t at) { return le::get_i16(r.bytes + at); }

class MatchStatsTest : public ::testing::Test {
protected:
    SMALL_MATCH_WORLD world;
    TempFolder folder;
    std::unique_ptr<ScopedEnv> temp;
    std::unique_ptr<QX3_MATCH_ENGINE> engine;
    std::unique_ptr<MATCH_MAN> man[2];
    FORMATION formation[2];
    FIXTURE fixture;
    int32_t saved_reserve = -1;
    uint8_t saved_engine_switch = 1;

    void SetUp() override {
        temp = std::make_unique<ScopedEnv>("QX3_TEMP", folder.path().c_str());
        match_neighbours = match_neighbours_defaults;
        saved_reserve = well_known::RESERVE;
        saved_engine_switch = match_engine_enabled;
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        for (int s = 0; s < 2; ++s) {
            man[s] = std::make_unique<MATCH_MAN>();
            formation[s].init_default();
            engine->formation[s] = &formation[s];
            engine->match_man[s] = man[s].get();
            man[s]->club = world.club(s);
        }
        fixture.comp_id = 2;
        fixture.comp = &world.comps[2];
        fixture.home_id = 0;
        fixture.away_id = 1;
        fixture.home = world.club(0);
        fixture.away = world.club(1);
        fixture.year = 2001;
        fixture.day = 40;
        fixture.type = 2;
        engine->fixture = &fixture;
    }
    void TearDown() override {
        match_neighbours = match_neighbours_defaults;
        well_known::RESERVE = saved_reserve;
        match_engine_enabled = saved_engine_switch;
        MATCH_STATS::check_match_id_hook = nullptr;
        match_stats = nullptr;
    }
    MATCH_PLAYER* field(int side, int index, int staff) {
        MATCH_PLAYER* p = engine->get_player(side, index);
        p->staff = world.player(staff);
        p->slot = static_cast<int8_t>(index < 11 ? index : -1);
        return p;
    }
    static Bytes file_bytes() {
        Bytes out(std::filesystem::file_size(MATCH_STATS::file_path()));
        FILE* f = std::fopen(MATCH_STATS::file_path().c_str(), "rb");
        if (f) {
            if (std::fread(out.data(), 1, out.size(), f) != out.size()) out.clear();
            std::fclose(f);
        }
        return out;
    }
};

// ---- The record's layout ----

TEST_F(MatchStatsTest, TheRecordHoldsTheEnginesValuesAtTheirOffsets) {
    match_neighbours.get_gate_receipts = [](FIXTURE*, int32_t attendance) { return attendance * 3; };
    fixture.slot_entry = 2;  // the referee index
    engine->zone_band_counts[0][0] = 11;
    engine->zone_band_counts[1][2] = 12;
    engine->zone_band_counts[3][4] = 13;
    engine->stadium_value = 31000;
    engine->quick_result = 1;
    engine->clock = 993;
    engine->period_end = 1;
    engine->substep = 7;
    engine->shootout_state = 4;
    std::memcpy(engine->weather, "\x03\x02\x11\x00", 4);
    engine->kit[0] = 1;
    engine->kit[1] = 3;
    engine->club_reputation[0] = 6123;
    engine->club_reputation[1] = 4321;
    SIDE_STATS& h = engine->side_stats[0];
    h.goals = 2;
    h.shootout_goals = 4;
    h.goals_conceded_mark = 5;
    h.penalties_awarded = 6;
    h.penalties_scored = 7;
    h.set_piece_goals[0] = 8;
    h.set_piece_goals[1] = 9;
    h.set_piece_goals[2] = 10;
    h.shots = 11;
    h.shots_on_target = 12;
    h.corners = 13;
    h.free_kicks = 14;
    h.throw_ins = 15;
    h.fouls = 16;
    h.offsides = 17;
    h.yellow_cards = 18;
    h.red_cards = 19;
    h.passes_tried = 400;
    h.passes_completed = 300;
    h.tackles_tried = 40;
    h.tackles_won = 30;
    h.headers_tried = 20;
    h.headers_won = 10;
    h.key_headers = 5;
    h.interceptions = 22;
    h.possession[0] = 51;
    h.attacking_third[0] = 61;
    h.middle_third[0] = 71;
    h.defensive_third[0] = 81;
    h.captain = 3;
    formation[0].positions[0] = 1;
    formation[0].positions[10] = 64 | 512;
    formation[0].extra_positions[10] = 32;
    formation[0].team_instructions = 0x1234;
    man[1]->manager = world.human_manager_of(0, nullptr);
    man[1]->manager_current_reputation = 7001;
    man[1]->manager_home_reputation = 7002;
    man[1]->manager_world_reputation = 7003;

    MATCH_PLAYER* p = field(1, 1, 5);  // away side, entry 1
    p->first_name_id = 71;
    p->second_name_id = 72;
    p->common_name_id = -1;
    world.staff[5].date_of_birth = DB_DATE{100, 1975, 0};
    p->slot_to_take = 4;
    p->must_go_off = 1;
    p->condition = 8765;
    p->goals = 1;
    p->goals_conceded = 2;
    p->penalties_taken = 3;
    p->penalties_scored = 4;
    p->shots = 5;
    p->shots_on_target = 6;
    p->assists = 7;
    p->opponents_beaten = 8;
    p->interceptions = 9;
    p->fouls_committed = 10;
    p->fouls_suffered = 11;
    p->offsides = 12;
    p->caution_count = 1;
    p->sendings_off = 1;
    p->first_card_reason = 14;
    p->second_card_reason = 15;
    p->minute_off = 70;
    p->morale = 16;
    p->minute_on = -1;
    p->minute_injured = 33;
    p->minute_sent_off = 80;
    p->final_rating = 8;
    p->period_condition = 9100;
    p->current_reputation = 5100;
    p->home_reputation = 5200;
    p->world_reputation = 5300;
    p->passes_made = 21;
    p->passes_completed = 22;
    p->key_passes = 23;
    p->tackles = 24;
    p->tackles_won = 25;
    p->key_tackles = 26;
    p->headers = 27;
    p->headers_won = 28;
    p->key_headers = 29;
    engine->get_player(1, 2)->slot = -1;  // an empty entry
    engine->get_player(1, 2)->slot_to_take = 6;

    MATCH_STATS_RECORD r;
    std::memset(r.bytes, 0xEE, sizeof r.bytes);
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    EXPECT_EQ(i32_at(r, 0), 0);
    EXPECT_EQ(i32_at(r, 4), 1);
    EXPECT_EQ(i16_at(r, 8), 2001);
    EXPECT_EQ(i16_at(r, 10), 40);
    EXPECT_EQ(i16_at(r, 12), 11);
    EXPECT_EQ(i16_at(r, 12 + 2 * 7), 12);
    EXPECT_EQ(i16_at(r, 12 + 2 * 19), 13);
    EXPECT_EQ(i32_at(r, 52), 31000);
    EXPECT_EQ(i32_at(r, 56), 93000);
    EXPECT_EQ(i32_at(r, 60), -1);
    EXPECT_EQ(i32_at(r, 64), 502);
    for (int i = 68; i < 76; ++i) EXPECT_EQ(r.bytes[i], 0) << i;  // the spare bytes are zero
    EXPECT_EQ(r.bytes[76], 1);
    EXPECT_EQ(i16_at(r, 77), 90);
    EXPECT_EQ(i16_at(r, 79), 1);
    EXPECT_EQ(i16_at(r, 81), 7);
    EXPECT_EQ(i32_at(r, 83), 1);
    EXPECT_EQ(r.bytes[87], 255);  // no handler: no key events
    EXPECT_EQ(0, std::memcmp(r.bytes + 3406, "\x03\x02\x11\x00", 4));

    // Home side block at 287.
    const uint8_t head[17] = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    EXPECT_EQ(0, std::memcmp(r.bytes + 287, head, 17));
    EXPECT_EQ(i16_at(r, 287 + 17), 400);
    EXPECT_EQ(i16_at(r, 287 + 19), 300);
    EXPECT_EQ(i16_at(r, 287 + 21), 40);
    EXPECT_EQ(i16_at(r, 287 + 23), 30);
    EXPECT_EQ(i16_at(r, 287 + 25), 20);
    EXPECT_EQ(i16_at(r, 287 + 27), 10);
    EXPECT_EQ(i16_at(r, 287 + 29), 22);
    EXPECT_EQ(r.bytes[287 + 31], 51);  // possession
    EXPECT_EQ(r.bytes[287 + 36], 81);  // the fourth array
    EXPECT_EQ(r.bytes[287 + 41], 71);  // the third
    EXPECT_EQ(r.bytes[287 + 46], 61);  // the second
    EXPECT_EQ(r.bytes[287 + 51], 1);
    EXPECT_EQ(r.bytes[287 + 52], 3);
    EXPECT_EQ(i16_at(r, 287 + 53), 1);
    EXPECT_EQ(i16_at(r, 287 + 53 + 20), 64 | 512);
    EXPECT_EQ(i16_at(r, 287 + 75 + 20), 32);
    EXPECT_EQ(i32_at(r, 287 + 97), 0x1234);
    EXPECT_EQ(i32_at(r, 287 + 101), -1);  // no manager
    EXPECT_EQ(i16_at(r, 287 + 105), -1);
    EXPECT_EQ(i16_at(r, 287 + 109), -1);
    EXPECT_EQ(i16_at(r, 287 + 111), 6123);

    // Away side block at 1,840.
    EXPECT_EQ(r.bytes[1840 + 51], 3);
    EXPECT_EQ(i32_at(r, 1840 + 101), SMALL_MATCH_WORLD::STAFF - 16);
    EXPECT_EQ(i16_at(r, 1840 + 105), 7001);
    EXPECT_EQ(i16_at(r, 1840 + 107), 7002);
    EXPECT_EQ(i16_at(r, 1840 + 109), 7003);
    EXPECT_EQ(i16_at(r, 1840 + 111), 4321);

    // The away side's entry 1 at 1,840 + 113 + 72.
    const size_t e = 1840 + 113 + 72;
    EXPECT_EQ(i32_at(r, e + 0), 5);
    EXPECT_EQ(i32_at(r, e + 4), 1005);
    EXPECT_EQ(i32_at(r, e + 8), 71);
    EXPECT_EQ(i32_at(r, e + 12), 72);
    EXPECT_EQ(i32_at(r, e + 16), -1);
    EXPECT_EQ(i16_at(r, e + 20), 100);
    EXPECT_EQ(i16_at(r, e + 22), 1975);
    EXPECT_EQ(r.bytes[e + 28], 2);  // no squad numbers: entry index + 1
    EXPECT_EQ(static_cast<int8_t>(r.bytes[e + 29]), 1);
    EXPECT_EQ(r.bytes[e + 30], 4);
    EXPECT_EQ(r.bytes[e + 31], 1);
    EXPECT_EQ(r.bytes[e + 32], 87);
    const uint8_t counts[15] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 1, 1, 14, 15};
    EXPECT_EQ(0, std::memcmp(r.bytes + e + 33, counts, 15));
    EXPECT_EQ(r.bytes[e + 48], 70);
    EXPECT_EQ(r.bytes[e + 49], 16);
    EXPECT_EQ(static_cast<int8_t>(r.bytes[e + 50]), -1);
    EXPECT_EQ(r.bytes[e + 51], 33);
    EXPECT_EQ(r.bytes[e + 52], 80);
    EXPECT_EQ(r.bytes[e + 53], 8);
    EXPECT_EQ(i16_at(r, e + 54), 9100);
    EXPECT_EQ(i16_at(r, e + 56), 5100);
    EXPECT_EQ(i16_at(r, e + 58), 5200);
    EXPECT_EQ(i16_at(r, e + 60), 5300);
    const uint8_t more[10] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 9};
    EXPECT_EQ(0, std::memcmp(r.bytes + e + 62, more, 10));

    // An empty entry: staff id -1, shirt 0 and its two slots.
    const size_t empty = e + 72;
    EXPECT_EQ(i32_at(r, empty), -1);
    EXPECT_EQ(r.bytes[empty + 28], 0);
    EXPECT_EQ(static_cast<int8_t>(r.bytes[empty + 29]), -1);
    EXPECT_EQ(r.bytes[empty + 30], 6);
    for (size_t i = 4; i < 28; ++i) EXPECT_EQ(r.bytes[empty + i], 0) << i;
}

TEST_F(MatchStatsTest, LiveRecordsHaveNoReceiptsAndTheSheetsCaptain) {
    bool asked = false;
    static bool* asked_ptr;
    asked_ptr = &asked;
    match_neighbours.get_gate_receipts = [](FIXTURE*, int32_t) {
        *asked_ptr = true;
        return 5;
    };
    field(0, 4, 9);
    engine->side_stats[0].captain = 1;
    man[0]->team_sheet.captain = 9;  // staff index of the player in entry 4
    MATCH_STATS_RECORD r;
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, true));
    EXPECT_FALSE(asked);
    EXPECT_EQ(i32_at(r, 56), 0);
    EXPECT_EQ(r.bytes[287 + 52], 4);
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    EXPECT_EQ(r.bytes[287 + 52], 1);  // stored: the engine's captain
}

TEST_F(MatchStatsTest, ShirtNumbersComeFromTheSquadWhenTheClubUsesThem) {
    static int chosen;
    chosen = 0;
    match_neighbours.club_uses_squad_numbers = [](qx3_club* c) { return c && c->id == 0; };
    match_neighbours.get_squad_number = [](qx3_staff* s, qx3_club*) -> int8_t {
        if (s->id == 3) return 14;
        return chosen ? 27 : 0;
    };
    match_neighbours.choose_squad_number = [](qx3_club*, qx3_staff*) { chosen = 1; };
    field(0, 0, 3);
    field(0, 1, 4);  // has none yet: one is chosen
    field(1, 0, 6);  // the away club uses none
    MATCH_STATS_RECORD r;
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    EXPECT_EQ(r.bytes[287 + 113 + 28], 14);
    EXPECT_EQ(r.bytes[287 + 113 + 72 + 28], 27);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(r.bytes[1840 + 113 + 28], 1);
}

TEST_F(MatchStatsTest, TheManOfTheMatchIsGivenByHisPlayerRecord) {
    field(1, 3, 7);
    engine->man_of_the_match = 7;
    MATCH_STATS_RECORD r;
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    EXPECT_EQ(i32_at(r, 60), 1007);
}

// ---- Key events ----

class KeyEventsTest : public MatchStatsTest {
protected:
    std::unique_ptr<MATCH_EVENT_HANDLER> handler;
    void SetUp() override {
        MatchStatsTest::SetUp();
        handler = std::make_unique<MATCH_EVENT_HANDLER>(false);
        handler->log_count = 0;
        engine->event_handler = handler.get();
    }
    void log(int16_t id, int side, int player, int minute) {
        MATCH_EVENT& e = handler->log[handler->log_count++];
        e.event_id = id;
        e.side = static_cast<int8_t>(side);
        e.player = static_cast<int8_t>(player);
        e.minute = static_cast<uint8_t>(minute);
    }
    struct ENTRY {
        int side, player, kind, minute;
    };
    std::vector<ENTRY> entries(const MATCH_STATS_RECORD& r) {
        std::vector<ENTRY> out;
        for (int i = 0; i < 50 && r.bytes[87 + 4 * i] != 255; ++i) {
            const uint8_t* p = r.bytes + 87 + 4 * i;
            out.push_back({p[0], p[1], p[2], p[3]});
        }
        return out;
    }
};

TEST_F(KeyEventsTest, EventsMapToKindsAndGoalsOfEveryKindGoInMinuteOrder) {
    log(8022, 0, 5, 12);  // injured
    log(8140, 1, 9, 60);  // goal
    log(8001, 0, 1, 20);  // no key event
    log(8141, 0, 3, 30);  // own goal
    log(8181, 1, 4, 44);  // sent off
    log(8143, 0, 10, 15); // penalty goal
    log(8142, 1, 11, 75); // missed penalty
    log(8215, 1, 8, 15);  // a goal of another form, same minute as the penalty
    log(8468, 0, 2, 88);
    log(8184, 0, 6, 10);
    log(8023, 1, 7, 5);
    MATCH_STATS_RECORD r;
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    const std::vector<ENTRY> got = entries(r);
    const std::vector<ENTRY> want = {
        {0, 10, 3, 15}, {1, 8, 1, 15}, {0, 3, 2, 30}, {1, 9, 1, 60}, {0, 2, 1, 88},
        {1, 11, 4, 75}, {0, 6, 5, 10}, {1, 4, 5, 44}, {1, 7, 6, 5},  {0, 5, 6, 12},
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].side, want[i].side) << i;
        EXPECT_EQ(got[i].player, want[i].player) << i;
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].minute, want[i].minute) << i;
    }
    EXPECT_EQ(i32_at(r, 83), 0);
}

TEST_F(KeyEventsTest, ShootOutKicksKeepTheirLogPlaceAndSetTheFlag) {
    log(8140, 0, 9, 100);
    log(8192, 1, 2, 120);
    log(8200, 0, 3, 120);
    log(8192, 0, 4, 120);
    MATCH_STATS_RECORD r;
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    const std::vector<ENTRY> got = entries(r);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, 1);
    EXPECT_EQ(got[1].kind, 7);
    EXPECT_EQ(got[1].minute, 1);  // its place in the log
    EXPECT_EQ(got[2].kind, 8);
    EXPECT_EQ(got[2].minute, 2);
    EXPECT_EQ(got[3].kind, 7);
    EXPECT_EQ(got[3].minute, 3);
    EXPECT_EQ(i32_at(r, 83), 1);
}

TEST_F(KeyEventsTest, OnlyTheFirstFiftyInLogOrderAreKept) {
    // 55 goals, minutes counting down: the last five (earliest minutes) are
    // left out, so the list starts at minute 60.
    for (int i = 0; i < 55; ++i) log(8140, i % 2, i % 20, 114 - i);
    MATCH_STATS_RECORD r;
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    EXPECT_EQ(r.bytes[87 + 3], 65);
    EXPECT_EQ(r.bytes[87 + 4 * 49 + 3], 114);
    // The fiftieth entry fills the list: no entry is an end marker.
    for (int i = 0; i < 50; ++i) EXPECT_LE(r.bytes[87 + 4 * i], 1) << i;
}

TEST_F(KeyEventsTest, AnEmptyLogEndsTheListAtOnce) {
    MATCH_STATS_RECORD r;
    ASSERT_TRUE(MATCH_STATS::build_match_record(engine.get(), &r, false));
    EXPECT_EQ(r.bytes[87], 255);
}

// ---- Storing and reading ----

TEST_F(MatchStatsTest, ANewStoreHasAZeroFileAndQuartersAtTheirStarts) {
    MATCH_STATS store(nullptr, 10000);
    EXPECT_EQ(store.capacity, 10000);
    EXPECT_EQ(store.stored_capacity, 10000);
    EXPECT_EQ(store.next_slot[0], 0);
    EXPECT_EQ(store.next_slot[1], 2500);
    EXPECT_EQ(store.next_slot[2], 5000);
    EXPECT_EQ(store.next_slot[3], 7500);
    EXPECT_EQ(store.log_generation, 0);
    EXPECT_EQ(std::filesystem::file_size(MATCH_STATS::file_path()), 10000u * 3410u);

    // The 2,501st match of quarter 2 goes back to its first slot.
    store.next_slot[2] = 7499;
    fixture.type = 3;
    fixture.comp->reputation = 10;  // level 7..13: quarter 2
    MATCH_STATS_RECORD r;
    MATCH_STATS::build_match_record(engine.get(), &r, false);
    ASSERT_TRUE(store.store_match_record(&fixture, &r, nullptr));
    EXPECT_EQ(fixture.aux_id, 7499);
    EXPECT_EQ(store.next_slot[2], 5000);
    FIXTURE next = fixture;
    next.aux_id = -1;
    ASSERT_TRUE(store.store_match_record(&next, &r, nullptr));
    EXPECT_EQ(next.aux_id, 5000);
    EXPECT_EQ(store.next_slot[2], 5001);
}

TEST_F(MatchStatsTest, RecordsAreWrittenAtTheirSlotAndReadBack) {
    MATCH_STATS store(nullptr, 8);
    match_stats = &store;
    fixture.type = 1;  // friendly: quarter 3, slots 6 and 7
    MATCH_STATS_RECORD r;
    MATCH_STATS::build_match_record(engine.get(), &r, false);
    r.bytes[2000] = 0x5A;
    ASSERT_TRUE(store.store_match_record(&fixture, &r, nullptr));
    EXPECT_EQ(fixture.aux_id, 6);
    const Bytes file = file_bytes();
    ASSERT_EQ(file.size(), 8u * 3410u);
    EXPECT_EQ(file[6 * 3410 + 2000], 0x5A);
    EXPECT_EQ(le::get_i16(file.data() + 6 * 3410 + 8), 2001);

    MATCH_STATS_RECORD back;
    ASSERT_TRUE(store.read_match_record(6, &back));
    EXPECT_EQ(0, std::memcmp(back.bytes, r.bytes, 3410));
    EXPECT_TRUE(MATCH_STATS::check_match_id(6, 1, 0, 2001, 40));
    EXPECT_TRUE(MATCH_STATS::check_match_id(6, 0, 1, 2001, 40));
    EXPECT_FALSE(MATCH_STATS::check_match_id(6, 0, 2, 2001, 40));
    EXPECT_FALSE(MATCH_STATS::check_match_id(6, 0, 1, 2001, 41));
    EXPECT_FALSE(MATCH_STATS::check_match_id(7, 0, 1, 2001, 40));

    // Stored again with its id: the same slot, no quarter moves.
    r.bytes[2000] = 0x5B;
    ASSERT_TRUE(store.store_match_record(&fixture, &r, nullptr));
    EXPECT_EQ(fixture.aux_id, 6);
    EXPECT_EQ(store.next_slot[3], 7);
    ASSERT_TRUE(store.read_match_record(6, &back));
    EXPECT_EQ(back.bytes[2000], 0x5B);
}

TEST_F(MatchStatsTest, BadIdsAreRefusedAndMinusOneIsQuiet) {
    MATCH_STATS store(nullptr, 8);
    match_stats = &store;
    MATCH_STATS_RECORD r;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.read_match_record(-1, &r));
    EXPECT_FALSE(MATCH_STATS::check_match_id(-1, 0, 1, 2001, 40));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    struct CASE {
        int32_t id;
    };
    for (const CASE c : {CASE{-2}, CASE{8}, CASE{1 << 30}}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.read_match_record(c.id, &r)) << c.id;
        EXPECT_FALSE(MATCH_STATS::check_match_id(c.id, 0, 1, 2001, 40)) << c.id;
        FIXTURE out;
        EXPECT_FALSE(store.find_fixture(c.id, &out)) << c.id;
        // A fixture whose id lies beyond the store is not written anywhere.
        FIXTURE damaged = fixture;
        damaged.aux_id = c.id;
        EXPECT_FALSE(store.store_match_record(&damaged, &r, nullptr)) << c.id;
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << c.id;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.read_match_record(2, nullptr));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MatchStatsTest, AFixtureWhoseSlotWasTakenOverGetsANewOne) {
    MATCH_STATS store(nullptr, 8);
    fixture.type = 1;
    MATCH_STATS_RECORD r;
    MATCH_STATS::build_match_record(engine.get(), &r, false);
    ASSERT_TRUE(store.store_match_record(&fixture, &r, nullptr));  // slot 6
    FIXTURE other = fixture;
    other.aux_id = -1;
    other.home_id = 4;
    other.away_id = 5;
    MATCH_STATS_RECORD r2 = r;
    r2.set_i32(0, 4);
    r2.set_i32(4, 5);
    ASSERT_TRUE(store.store_match_record(&other, &r2, nullptr));   // slot 7
    ASSERT_TRUE(store.store_match_record(&other, &r2, nullptr));   // own slot 7 again
    FIXTURE third = other;
    third.aux_id = -1;
    ASSERT_TRUE(store.store_match_record(&third, &r2, nullptr));   // the ring: slot 6
    EXPECT_EQ(third.aux_id, 6);
    // The first fixture's slot now holds another match: it is not overwritten.
    ASSERT_TRUE(store.store_match_record(&fixture, &r, nullptr));
    EXPECT_EQ(fixture.aux_id, 7);
    EXPECT_EQ(store.index[6].home_id, 4);
}

TEST_F(MatchStatsTest, AReserveQuickResultIsBuiltButNotStored) {
    MATCH_STATS store(nullptr, 8);
    well_known::RESERVE = 2;
    engine->quick_result = 1;
    engine->side_stats[0].goals = 3;
    MATCH_STATS_RECORD r;
    EXPECT_TRUE(store.add_match(engine.get(), &r));
    EXPECT_EQ(fixture.aux_id, -1);
    EXPECT_EQ(r.bytes[287], 3);
    EXPECT_EQ(store.next_slot[3], 6);
    EXPECT_EQ(store.next_slot[2], 4);
    // Played in full it is stored.
    engine->quick_result = 0;
    EXPECT_TRUE(store.add_match(engine.get(), &r));
    EXPECT_NE(fixture.aux_id, -1);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.add_match(nullptr, &r));
    EXPECT_FALSE(store.add_match(engine.get(), nullptr));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// ---- Quarters ----

TEST_F(MatchStatsTest, QuartersFollowTheRulesInOrder) {
    match_engine_enabled = 1;
    struct CASE {
        const char* name;
        int type, round, stage, level, home_first, home_rep, home, quick, human;
        uint8_t quarter;
    };
    // Club 8 is a national side.
    const CASE cases[] = {
        {"human manager", 1, 0, 0, 5, 1, 5000, 0, 1, 1, 0},
        {"quick with the engine on", 2, 0, 0, 20, 1, 5000, 0, 1, 0, 3},
        {"reserve side friendly", 1, 0, 0, 20, 0, 5000, 0, 0, 0, 3},
        {"reserve side league", 2, 0, 0, 20, 0, 5000, 0, 0, 0, 2},
        {"big national side", 9, 0, 0, 20, 1, 5000, 8, 0, 0, 0},
        {"small national side", 9, 0, 0, 20, 1, 4999, 8, 0, 0, 2},
        {"friendly", 1, 0, 0, 20, 1, 5000, 0, 0, 0, 3},
        {"kind 5", 5, 0, 0, 20, 1, 5000, 0, 0, 0, 1},
        {"kind 9", 9, 0, 0, 20, 1, 5000, 0, 0, 0, 1},
        {"kind 6 round 0", 6, 0, 0, 20, 1, 5000, 0, 0, 0, 0},
        {"kind 6 round 152", 6, 152, 0, 20, 1, 5000, 0, 0, 0, 0},
        {"kind 6 round 131 level 12", 6, 131, 0, 12, 1, 5000, 0, 0, 0, 1},
        {"kind 6 round 141 level 13", 6, 141, 0, 13, 1, 5000, 0, 0, 0, 0},
        {"kind 6 round 10", 6, 10, 0, 20, 1, 5000, 0, 0, 0, 1},
        {"kind 8 finals stage", 8, 10, 1058, 5, 1, 5000, 0, 0, 0, 0},
        {"kind 8 round 122", 8, 122, 0, 5, 1, 5000, 0, 0, 0, 0},
        {"kind 8 round 136", 8, 136, 0, 5, 1, 5000, 0, 0, 0, 1},
        {"league level 14", 2, 0, 0, 14, 1, 5000, 0, 0, 0, 1},
        {"league level 13", 2, 0, 0, 13, 1, 5000, 0, 0, 0, 2},
        {"league level 7", 2, 0, 0, 7, 1, 5000, 0, 0, 0, 2},
        {"league level 6", 2, 0, 0, 6, 1, 5000, 0, 0, 0, 3},
    };
    for (const CASE& c : cases) {
        FIXTURE f = fixture;
        f.type = static_cast<int8_t>(c.type);
        f.round_code = static_cast<int16_t>(c.round);
        f.stage_code = static_cast<int16_t>(c.stage);
        world.comps[2].reputation = static_cast<int16_t>(c.level);
        f.home_first_team = static_cast<uint8_t>(c.home_first);
        f.home = world.club(c.home);
        f.home->reputation = static_cast<int16_t>(c.home_rep);
        world.club(1)->manager = c.human ? world.human_manager_of(3, nullptr) : nullptr;
        MATCH_STATS_RECORD r;
        r.bytes[76] = static_cast<uint8_t>(c.quick);
        EXPECT_EQ(MATCH_STATS::choose_quarter(&f, &r), c.quarter) << c.name;
    }
    // With the engine off a quick result follows the fixture's own rules.
    match_engine_enabled = 0;
    world.club(1)->manager = nullptr;
    world.club(0)->reputation = 5000;
    FIXTURE f = fixture;
    f.type = 6;
    MATCH_STATS_RECORD r;
    r.bytes[76] = 1;
    EXPECT_EQ(MATCH_STATS::choose_quarter(&f, &r), 0);
    // A human manager slot not in use counts for nothing.
    qx3_staff* m = world.human_manager_of(4, world.club(0));
    m->classification = 0;
    f.type = 1;
    EXPECT_EQ(MATCH_STATS::choose_quarter(&f, &r), 3);
}

// ---- The saved index ----

class MatchStatsMemberTest : public MatchStatsTest {
protected:
    static Bytes read_member(const std::string& archive) {
        Bytes out;
        ZFILE* z = zopen(archive.c_str(), "match_stats.dat", 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        if (!z) return out;
        uint8_t buffer[4096];
        size_t n;
        while ((n = zread(buffer, 1, sizeof buffer, z)) > 0) out.insert(out.end(), buffer, buffer + n);
        zclose(&z);
        return out;
    }
    static bool write_member(const std::string& archive, const Bytes& bytes) {
        ZFILE* z = zopen(archive.c_str(), "match_stats.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        if (!z) return false;
        bool ok = bytes.empty() || zwrite(bytes.data(), 1, bytes.size(), z) == bytes.size();
        return zclose(&z) == 1 && ok;
    }
};

TEST_F(MatchStatsMemberTest, TheIndexRoundTripsInItsLayout) {
    MATCH_STATS store(nullptr, 8);
    fixture.type = 1;
    MATCH_STATS_RECORD r;
    MATCH_STATS::build_match_record(engine.get(), &r, false);
    ASSERT_TRUE(store.store_match_record(&fixture, &r, nullptr));
    store.log_generation = 9;
    const std::string path = folder.file("game.sav");
    ASSERT_TRUE(store.save_to_disk(path.c_str()));
    const Bytes bytes = read_member(path);
    ASSERT_EQ(bytes.size(), 4u + 8u * 12u + 16u + 4u + 4u);
    EXPECT_EQ(le::get_i32(bytes.data()), 8);
    const uint8_t* slot6 = bytes.data() + 4 + 6 * 12;
    EXPECT_EQ(le::get_i32(slot6), 0);
    EXPECT_EQ(le::get_i32(slot6 + 4), 1);
    EXPECT_EQ(le::get_i16(slot6 + 8), 2001);
    EXPECT_EQ(le::get_i16(slot6 + 10), 40);
    const uint8_t* tail = bytes.data() + 4 + 8 * 12;
    EXPECT_EQ(le::get_i32(tail), 0);
    EXPECT_EQ(le::get_i32(tail + 4), 2);
    EXPECT_EQ(le::get_i32(tail + 8), 4);
    EXPECT_EQ(le::get_i32(tail + 12), 7);
    EXPECT_EQ(le::get_i32(tail + 16), 8);
    EXPECT_EQ(le::get_i32(tail + 20), 9);

    // Loading keeps the detail file and its records.
    MATCH_STATS loaded(path.c_str(), 10000);
    EXPECT_EQ(loaded.capacity, 8);
    EXPECT_EQ(loaded.next_slot[3], 7);
    EXPECT_EQ(loaded.log_generation, 9);
    EXPECT_EQ(event_log_generation, 9);
    EXPECT_EQ(loaded.index[6].away_id, 1);
    MATCH_STATS_RECORD back;
    ASSERT_TRUE(loaded.read_match_record(6, &back));
    EXPECT_EQ(0, std::memcmp(back.bytes, r.bytes, 3410));
}

TEST_F(MatchStatsMemberTest, ADamagedIndexGivesAFreshStore) {
    MATCH_STATS store(nullptr, 8);
    const std::string good = folder.file("good.sav");
    ASSERT_TRUE(store.save_to_disk(good.c_str()));
    const Bytes bytes = read_member(good);
    ASSERT_EQ(bytes.size(), 124u);
    struct CASE {
        const char* name;
        size_t at;  // where a value is written (SIZE_MAX: cut the member here)
        int32_t value;
        size_t cut;
    };
    const size_t tail = 4 + 8 * 12;
    const CASE cases[] = {
        {"huge capacity", 0, 1 << 28, 0},
        {"negative capacity", 0, -8, 0},
        {"capacity under four", 0, 2, 0},
        {"stored capacity differs", tail + 16, 16, 0},
        {"next slot before its quarter", tail + 4, 1, 0},
        {"next slot past its quarter", tail + 12, 8, 0},
        {"next slot in the next quarter", tail + 0, 2, 0},
        {"negative generation", tail + 20, -1, 0},
        {"short index", SIZE_MAX, 0, 50},
        {"short tail", SIZE_MAX, 0, 120},
    };
    for (const CASE& c : cases) {
        Bytes damaged = bytes;
        if (c.at == SIZE_MAX) damaged.resize(c.cut);
        else le::put_i32(damaged.data() + c.at, c.value);
        const std::string path = folder.file(std::string("bad.sav"));
        std::filesystem::remove(path);
        ASSERT_TRUE(write_member(path, damaged)) << c.name;
        testing::internal::CaptureStderr();
        MATCH_STATS loaded(path.c_str(), 12);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(loaded.capacity, 12) << c.name;
        EXPECT_EQ(loaded.stored_capacity, 12) << c.name;
        EXPECT_EQ(loaded.next_slot[3], 9) << c.name;
        EXPECT_EQ(loaded.index.size(), 12u) << c.name;
    }
    testing::internal::CaptureStderr();
    MATCH_STATS store2(nullptr, 8);
    EXPECT_FALSE(store2.load_from_disk(nullptr));
    EXPECT_FALSE(store2.save_to_disk(nullptr));
    EXPECT_FALSE(store2.load_from_disk(folder.file("missing.sav").c_str()));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
