// The per-action refresh of a match player works on the record alone: it
// takes no memory from the heap.
#include "db_records.h"
#include "formation.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"

#include "allocation_hook.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MatchAllocation, RefreshingMatchAttributesAllocatesNothing) {
    match_services = match_services_defaults;
    auto engine = std::make_unique<QX3_MATCH_ENGINE>();
    auto formation = std::make_unique<FORMATION>();
    formation->init_default();
    engine->formation[0] = engine->formation[1] = formation.get();
    engine->crowd_factor[0] = 3;
    engine->pitch_condition = 8;
    auto staff = std::make_unique<qx3_staff[]>(22);
    auto players = std::make_unique<qx3_staff_player[]>(22);
    for (int i = 0; i < 22; ++i) {
        for (int8_t& a : players[i].attributes) a = static_cast<int8_t>(5 + i % 15);
        for (int8_t& a : players[i].positions) a = 12;
        for (int8_t& a : players[i].sides) a = 14;
        players[i].current_ability = 150;
        players[i].potential_ability = 180;
        staff[i].player = &players[i];
        MATCH_PLAYER& p = *engine->get_player(i / 11, i % 11);
        p.engine = engine.get();
        p.staff = &staff[i];
        p.player = &players[i];
        p.side = static_cast<uint8_t>(i / 11);
        p.squad_no = static_cast<uint8_t>(i % 11);
        p.slot = static_cast<int8_t>(i % 11);
        p.condition = 9000;
        p.morale = 12;
    }
    const long before = allocation_hook::allocations();
    for (int round = 0; round < 10; ++round)
        for (int i = 0; i < 22; ++i) engine->get_player(i / 11, i % 11)->refresh_match_attributes(1);
    EXPECT_EQ(allocation_hook::allocations() - before, 0);
}

}  // namespace
