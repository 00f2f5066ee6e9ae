#pragma once
// A small match scene for the step-play tests: an engine with two default
// formations, players put into slots and zones, the ball given to one of
// them, and the draws of get_random scripted in order.
#include "formation.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"
#include "scripted_draws.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class MATCH_SCENARIO : public ::testing::Test {
protected:
    std::unique_ptr<QX3_MATCH_ENGINE> engine;
    std::unique_ptr<FORMATION> formation[2];
    SCRIPTED_DRAWS draws;

    void SetUp() override {
        match_services = match_services_defaults;
        engine = std::make_unique<QX3_MATCH_ENGINE>();
        for (int s = 0; s < 2; ++s) {
            formation[s] = std::make_unique<FORMATION>();
            formation[s]->init_default();
            engine->formation[s] = formation[s].get();
            for (int i = 0; i < 20; ++i) {
                MATCH_PLAYER* p = engine->get_player(s, i);
                p->engine = engine.get();
                p->side = static_cast<uint8_t>(s);
                p->slot = -1;
                p->busy_steps = 0;
                p->minute_off = -1;
            }
        }
        seed_random(77);
    }
    void TearDown() override {
        random_hook = nullptr;
        scripted_draws() = nullptr;
        match_services = match_services_defaults;
    }

    // Puts a side's player (index 0-19) in a formation slot with the given
    // position bits, standing in the zone (x, y).
    MATCH_PLAYER* put(int side, int index, int slot, uint16_t position, int x, int y) {
        MATCH_PLAYER* p = engine->get_player(side, index);
        p->slot = static_cast<int8_t>(slot);
        // Only the eleven formation slots have positions; a player put in
        // another slot stands there without one.
        if (slot >= 0 && slot < 11) formation[side]->positions[slot] = position;
        engine->add_player_to_pitch(p);
        p->set_zone(static_cast<int8_t>(x), static_cast<int8_t>(y));
        return p;
    }
    // Gives every attribute of a player one value (1-20 scale).
    static void set_all_attributes(MATCH_PLAYER* p, float value) {
        for (float* a : {&p->acceleration, &p->aggression, &p->agility, &p->anticipation, &p->balance,
                         &p->bravery, &p->corners, &p->crossing, &p->decisions, &p->dribbling, &p->finishing,
                         &p->flair, &p->free_kicks, &p->handling, &p->heading, &p->jumping, &p->long_shots,
                         &p->marking, &p->movement, &p->one_on_ones, &p->pace, &p->passing, &p->penalties,
                         &p->positioning, &p->reflexes, &p->stamina, &p->strength, &p->tackling, &p->teamwork,
                         &p->technique, &p->throw_ins, &p->versatility, &p->vision, &p->work_rate})
            *a = value;
    }
    // The ball goes to the player: his side has possession, the ball stands
    // in his zone.
    void give_ball(MATCH_PLAYER* p) {
        p->take_possession();
        engine->ball_x = p->zone_x;
        engine->ball_y = p->zone_y;
    }
    // From now on get_random returns these values, in order, then 0 (or the
    // seeded table's draws with fall_back_to_table).
    void script(std::initializer_list<int32_t> values, bool fall_back_to_table = false) {
        draws.values.assign(values.begin(), values.end());
        draws.asked.clear();
        draws.fall_back_to_table = fall_back_to_table;
        scripted_draws() = &draws;
        random_hook = scripted_draw;
    }
    const ZONE_CELL& cell(int x, int y) const { return engine->zone_table[x][y]; }
};
