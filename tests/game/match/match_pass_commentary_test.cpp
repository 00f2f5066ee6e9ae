// The commentary event of a played pass, chosen by kind, direction, lanes and
// the goal-mouth and long-ball rules.
#include "../lib/TempFolder.h"
#include "db_records.h"
#include "formation.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_pl.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PassCommentaryTest : public ::testing::Test {
protected:
    TempFolder data;
    std::unique_ptr<ScopedEnv> env;
    std::unique_ptr<QX3_MATCH_ENGINE> engine = std::make_unique<QX3_MATCH_ENGINE>();
    std::unique_ptr<FORMATION> formation = std::make_unique<FORMATION>();

    void SetUp() override {
        MATCH_EVENT_HANDLER::unload_config();
        env = std::make_unique<ScopedEnv>("QX3_DATA", data.path().c_str());
        std::string config;
        for (int n = 0; n < EVENT_DEF_COUNT; ++n) config += "=" + std::to_string(n) + ",0,0,0,0,0,0,0,0\n>1,1,\nGx\n";
        data.write("events_eng.cfg", config);
        formation->init_default();
        engine->formation[0] = engine->formation[1] = formation.get();
    }
    void TearDown() override { MATCH_EVENT_HANDLER::unload_config(); }

    MATCH_PLAYER& player(int side, int index, int slot, int x, int y) {
        MATCH_PLAYER& p = *engine->get_player(side, index);
        p.engine = engine.get();
        p.side = static_cast<uint8_t>(side);
        p.squad_no = static_cast<uint8_t>(index);
        p.slot = static_cast<int8_t>(slot);
        p.zone_x = static_cast<int8_t>(x);
        p.zone_y = static_cast<int8_t>(y);
        return p;
    }
    std::vector<int> raised(const PASS_DESCRIPTION& pass) {
        MATCH_EVENT_HANDLER h(false);
        h.show_mode = 0;
        engine->event_handler = &h;
        describe_pass(engine.get(), pass);
        engine->event_handler = nullptr;
        std::vector<int> ids;
        for (int i = 0; i < h.write_index; ++i) ids.push_back(h.ring[i].event_id);
        return ids;
    }
};

TEST_F(PassCommentaryTest, TheEventFollowsKindDirectionAndLane) {
    struct {
        const char* name;
        int kind, px, py, receiver_slot, rx, ry, tx, ty;
        float distance;
        int space, carry, height;
        std::vector<int> events;
    } cases[] = {
        {"straight back one row: behind only", 11, 4, 5, 6, 4, 4, 4, 4, 1, 0, 0, 0, {8282 + 3}},
        {"the same with a carry", 11, 4, 5, 6, 4, 4, 4, 4, 1, 0, 1, 0, {8289 + 3}},
        {"the same played into space", 11, 4, 5, 6, 4, 4, 4, 4, 1, 1, 0, 0, {8296 + 3}},
        {"sideways to the low side", 11, 4, 5, 6, 2, 5, 2, 5, 2, 0, 0, 0, {8282 + 1}},
        {"sideways the other way", 11, 4, 5, 6, 6, 5, 6, 5, 2, 0, 0, 0, {8282 + 2}},
        {"forward to the goalkeeper: an ordinary pass", 11, 4, 2, 0, 4, 3, 4, 3, 1, 0, 0, 0, {8282}},
        {"back to the goalkeeper", 11, 4, 2, 0, 4, 0, 4, 0, 2, 0, 0, 0, {8522}},
        {"into the penalty area", 30, 4, 8, 9, 4, 10, 4, 10, 2, 0, 0, 0, {8338 + 4}},
        {"a low cross on the ground", 31, 4, 8, 9, 4, 9, 4, 9, 1, 0, 0, 0, {8226}},
        {"the same in the air", 31, 4, 8, 9, 4, 9, 4, 9, 1, 0, 0, 2, {8254}},
        {"a short free kick", 52, 4, 5, -1, 0, 0, 5, 6, 1.41f, 0, 0, 0, {8496}},
        {"a wide ball towards the centre", 6, 1, 5, -1, 0, 0, 2, 6, 1.41f, 0, 0, 0, {8381}},
        {"a wide ball away from the centre", 6, 1, 5, -1, 0, 0, 8, 6, 7.07f, 0, 0, 0, {8379}},
        {"the same kind 7 from the other wing", 7, 7, 5, -1, 0, 0, 6, 6, 1.41f, 0, 0, 0, {8394}},
        {"no lane", 8, 4, 5, -1, 0, 0, 4, 6, 1, 0, 0, 0, {8051}},
        {"a short ball into the goal mouth", 61, 4, 10, -1, 0, 0, 4, 12, 1.5f, 0, 0, 0, {8049}},
        {"a ball over the goal line, then the goal-line remark", 91, 4, 8, -1, 0, 0, 4, 12, 4, 0, 0, 0,
         {8473, 8479}},
        {"a ball on the pitch", 91, 4, 8, -1, 0, 0, 5, 9, 1.41f, 0, 0, 0, {8047}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& p : engine->players) p = MATCH_PLAYER();
        MATCH_PLAYER& passer = player(0, 1, 5, c.px, c.py);
        MATCH_PLAYER* receiver = c.receiver_slot >= 0 ? &player(0, 2, c.receiver_slot, c.rx, c.ry) : nullptr;
        PASS_DESCRIPTION pass;
        pass.passer = &passer;
        pass.receiver = receiver;
        pass.kind = c.kind;
        pass.target_x = c.tx, pass.target_y = c.ty;
        pass.distance = c.distance;
        pass.yards = 8;  // short: the long-ball remark is never made
        pass.played_into_space = c.space, pass.carry = c.carry, pass.ball_height = c.height;
        EXPECT_EQ(raised(pass), c.events);
    }
}

TEST_F(PassCommentaryTest, ALongBallFromDeepIsRemarkedFirst) {
    for (uint32_t seed : {3u, 5u, 8u, 13u, 21u}) {
        for (auto& p : engine->players) p = MATCH_PLAYER();
        MATCH_PLAYER& passer = player(0, 1, 5, 0, 2);
        MATCH_PLAYER& receiver = player(0, 2, 8, 3, 6);
        PASS_DESCRIPTION pass;
        pass.passer = &passer;
        pass.receiver = &receiver;
        pass.kind = 30;
        pass.target_x = 3, pass.target_y = 6;
        pass.distance = 5;
        pass.yards = 40;
        seed_random(seed);
        get_random(20);
        const bool remark = get_random(3) == 0;
        seed_random(seed);
        MATCH_EVENT_HANDLER h(false);
        h.show_mode = 0;
        engine->event_handler = &h;
        describe_pass(engine.get(), pass);
        engine->event_handler = nullptr;
        if (remark) {
            ASSERT_EQ(h.write_index, 2);
            EXPECT_EQ(h.ring[0].event_id, 8538);
            EXPECT_EQ(h.ring[0].value, 90);  // 9 x 9.84 + 2.5, in fives
            EXPECT_EQ(h.ring[1].event_id, 8338);
        } else {
            ASSERT_EQ(h.write_index, 1);
            EXPECT_EQ(h.ring[0].event_id, 8338);
        }
        EXPECT_EQ(h.ring[h.write_index - 1].value, 40);
        EXPECT_EQ(h.ring[h.write_index - 1].player2, 2);
    }
}

}  // namespace
