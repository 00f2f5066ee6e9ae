#pragma once
// The step-play scene for passing and loose balls: the passing services put
// back to their least behaviour, every raised match event recorded, and the
// calls of the operations other areas build counted where a test looks.
#include "match_passing.h"
#include "match_scenario.h"

#include <functional>
#include <vector>

struct RAISED_EVENT {
    int id;
    int player;
    int side;
    int player2;
    int value;
};

inline std::vector<RAISED_EVENT>& raised_events() {
    static std::vector<RAISED_EVENT> events;
    return events;
}

// A challenge the fake opposition hands out for a side (the side argument of
// the call: the attacking side).
struct FAKE_CHALLENGE {
    MATCH_PLAYER* player = nullptr;
    int16_t strength = 0;
    uint8_t code = 21;
    uint8_t detail1 = 0, detail2 = 0, denies = 0;
};

inline FAKE_CHALLENGE& fake_challenge(int side) {
    static FAKE_CHALLENGE c[2];
    return c[side & 1];
}

inline std::vector<int>& challenge_calls() {
    static std::vector<int> calls;
    return calls;
}

class PASSING_SCENARIO : public MATCH_SCENARIO {
protected:
    void SetUp() override {
        MATCH_SCENARIO::SetUp();
        passing_services = passing_services_quiet;
        raised_events().clear();
        challenge_calls().clear();
        fake_challenge(0) = {};
        fake_challenge(1) = {};
        passing_services.add_event = [](QX3_MATCH_ENGINE*, int16_t id, int8_t player, int8_t side, int8_t player2,
                                        int8_t, int32_t value) {
            raised_events().push_back({id, player, side, player2, value});
        };
        passing_services.get_opposition_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int side, int type,
                                                       uint8_t* d1, uint8_t* d2, int16_t* strength, uint8_t* code,
                                                       uint8_t* denies, int) -> MATCH_PLAYER* {
            challenge_calls().push_back(type);
            const FAKE_CHALLENGE& c = fake_challenge(side);
            *denies = c.denies;
            if (!c.player) return nullptr;
            *d1 = c.detail1;
            *d2 = c.detail2;
            *strength = c.strength;
            *code = c.code;
            return c.player;
        };
    }
    void TearDown() override {
        passing_services = passing_services_defaults;
        MATCH_SCENARIO::TearDown();
    }
    // A fit outfield player (condition 10000) in a slot and zone.
    MATCH_PLAYER* fit(int side, int index, int slot, uint16_t position, int x, int y) {
        MATCH_PLAYER* p = put(side, index, slot, position, x, y);
        p->condition = 10000;
        return p;
    }
    // The draws already put in draws.values take over get_random.
    void script_keep() {
        draws.fall_back_to_table = false;
        scripted_draws() = &draws;
        random_hook = scripted_draw;
    }
    std::vector<int> event_ids() const {
        std::vector<int> ids;
        for (const RAISED_EVENT& e : raised_events()) ids.push_back(e.id);
        return ids;
    }
    bool raised(int id) const {
        for (const RAISED_EVENT& e : raised_events())
            if (e.id == id) return true;
        return false;
    }
};
