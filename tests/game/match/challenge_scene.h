#pragma once
// The match scene with the challenge code's services faked: events, the
// loose ball, the player services and the temper code are recorded so that
// tests can see what the step-play code asked for.
#include "db_records.h"
#include "match_challenge.h"
#include "match_scenario.h"

#include <vector>

struct CHALLENGE_RECORD {
    std::vector<int> events;          // event ids in order
    std::vector<int> event_players;   // the first player of each event (-1 none)
    std::vector<int> event_sides;
    std::vector<float> reactions;     // apply_reaction factors in order
    std::vector<const MATCH_PLAYER*> reacting;
    int fouls_reacted = 0;
    int went_down = 0;
    int released = 0;
    int out_of_play_side = -2;
    int16_t strength = 0;             // what the faked challenge strength gives
    int strength_code = -1;           // when >= 0 the code becomes this
    uint8_t detail1 = 0, detail2 = 0;
    std::vector<int> strength_codes;  // the codes it was asked about
    MATCH_PLAYER* man_target = nullptr;  // the standing job of side 0's players
    bool catch_holds = true;
    uint8_t release_restart = 0;      // the restart a released ball leads to
};

inline CHALLENGE_RECORD*& challenge_record() {
    static CHALLENGE_RECORD* r = nullptr;
    return r;
}

class CHALLENGE_SCENE : public MATCH_SCENARIO {
protected:
    CHALLENGE_RECORD rec;
    qx3_staff staff_pool[40];

    void SetUp() override {
        MATCH_SCENARIO::SetUp();
        rec = CHALLENGE_RECORD{};
        draws = SCRIPTED_DRAWS{};
        challenge_record() = &rec;
        challenge_services = challenge_services_defaults;
        challenge_services.raise_event = [](QX3_MATCH_ENGINE*, int16_t id, int8_t player, int8_t side, int8_t,
                                            int8_t, int32_t) {
            challenge_record()->events.push_back(id);
            challenge_record()->event_players.push_back(player);
            challenge_record()->event_sides.push_back(side);
        };
        challenge_services.get_challenge_strength = [](MATCH_PLAYER*, uint8_t* code, uint8_t* d1, uint8_t* d2) {
            CHALLENGE_RECORD* r = challenge_record();
            r->strength_codes.push_back(*code);
            if (r->strength_code >= 0) *code = static_cast<uint8_t>(r->strength_code);
            *d1 = r->detail1;
            *d2 = r->detail2;
            return r->strength;
        };
        challenge_services.get_man_marking_target = [](MATCH_PLAYER* p) {
            return p->side == 0 ? challenge_record()->man_target : nullptr;
        };
        challenge_services.apply_reaction = [](MATCH_PLAYER* p, float f) {
            challenge_record()->reactions.push_back(f);
            challenge_record()->reacting.push_back(p);
        };
        challenge_services.react_to_foul = [](MATCH_PLAYER*, bool) { challenge_record()->fouls_reacted++; };
        challenge_services.check_went_down = [](MATCH_PLAYER*) { challenge_record()->went_down++; };
        challenge_services.goalkeeper_catch = [](MATCH_PLAYER*, int16_t) { return challenge_record()->catch_holds; };
        challenge_services.release_ball = [](QX3_MATCH_ENGINE* e, int8_t x, int8_t y, int, int, bool, bool,
                                             MATCH_PLAYER*) {
            challenge_record()->released++;
            if (challenge_record()->release_restart) e->restart = challenge_record()->release_restart;
            e->ball_holder = nullptr;
            e->possession_side = 255;
            e->ball_x = x, e->ball_y = y;
            return e->restart != 0 ? 1 : 0;
        };
        challenge_services.check_ball_out_of_play = [](QX3_MATCH_ENGINE* e, int side) {
            challenge_record()->out_of_play_side = side;
            return e->restart != 0 ? 1 : 0;
        };
        for (int s = 0; s < 2; ++s) formation[s]->team_instructions = 0;
    }
    void TearDown() override {
        challenge_services = challenge_services_defaults;
        challenge_record() = nullptr;
        MATCH_SCENARIO::TearDown();
    }

    // A staff record for the player with the given personality values.
    qx3_staff* give_staff(MATCH_PLAYER* p, int sportsmanship, int pressure) {
        qx3_staff* s = &staff_pool[p->side * 20 + (p - engine->get_player(p->side, 0))];
        s->sportsmanship = static_cast<int8_t>(sportsmanship);
        s->pressure = static_cast<int8_t>(pressure);
        p->staff = s;
        return s;
    }
    // Every entry of the slot's position table (with and without the ball)
    // points at one zone.
    void set_target_zone(int side, int slot, int x, int y) {
        for (int phase = 2 * slot; phase <= 2 * slot + 1; ++phase)
            for (int bx = 0; bx < FORMATION_ZONE_COLUMNS; ++bx)
                for (int by = 0; by < FORMATION_ZONE_ROWS; ++by) {
                    const uint8_t v = static_cast<uint8_t>(x | (y << 4));
                    if (side == 0)
                        formation[0]->zone_spots[phase][bx][by] = v;
                    else
                        formation[1]->zone_spots_mirrored[phase][bx][by] = v;
                }
    }
    std::vector<int32_t> asked() const { return draws.asked; }
};
