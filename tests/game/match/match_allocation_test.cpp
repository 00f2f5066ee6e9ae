// The per-action refresh of a match player works on the record alone: it
// takes no memory from the heap.
#include "db_records.h"
#include "formation.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation of this test program (the count is read only here).
// The replacements pair malloc with free themselves, so every plain, array and
// nothrow form is replaced: a form left to the runtime (the sanitizer's own
// allocator, say) would hand its blocks to these deletes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    const long before = allocations.load();
    for (int round = 0; round < 10; ++round)
        for (int i = 0; i < 22; ++i) engine->get_player(i / 11, i % 11)->refresh_match_attributes(1);
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
