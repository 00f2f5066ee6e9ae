#pragma once
// The match scene for the movement, turn and decision tests: recording fakes
// for the challenge, passing, shooting and loose-ball services, commentary
// events collected from a handler with a plain configuration, and a draw
// hook that can also hand out values by the range asked for.
#include "../lib/TempFolder.h"
#include "llist.h"
#include "match_events.h"
#include "match_scenario.h"
#include "match_turn.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

struct STEP_FAKES {
    // The opposition challenge handed back to the runner.
    MATCH_PLAYER* challenger = nullptr;
    CHALLENGE_RESULT challenge;
    bool foul_given = false;
    bool remark_holds = true;
    bool loose = false;
    // The run target search: found or not, and the zone handed back.
    bool run_found = false;
    int8_t run_x = 0, run_y = 0;
    std::vector<int> run_flags;
    bool clear_run = false;
    uint8_t through = 0;
    MATCH_PLAYER* cover = nullptr;  // the side's ball chaser
    uint8_t challenger_count = 0;
    int16_t challenge_total = 0;
    // The pass choice.
    MATCH_PLAYER* receiver = nullptr;
    PASS_CHOICE pass;
    int32_t shot_score = 0;
    // What was done.
    std::vector<std::string> calls;
    int passed_kind = -1, passed_x = -1, passed_y = -1;
    MATCH_PLAYER* passed_to = nullptr;
    int cleared_height = -99, cleared_own_third = -1;
    int held_late = -1;
    int shot_type = -1, shot_mode = -1, shot_count = -1;
    int32_t shot_with = 0;
    int injury_checks = 0;
};

inline STEP_FAKES*& step_fakes() {
    static STEP_FAKES* current = nullptr;
    return current;
}

inline void install_step_fakes() {
    turn_services.get_opposition_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, int,
                                                CHALLENGE_RESULT* out) -> MATCH_PLAYER* {
        STEP_FAKES* f = step_fakes();
        f->calls.push_back("challenge");
        *out = f->challenger ? f->challenge : CHALLENGE_RESULT{};
        return f->challenger;
    };
    turn_services.get_challengers = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int16_t* total, LLIST*) -> uint8_t {
        *total = step_fakes()->challenge_total;
        return step_fakes()->challenger_count;
    };
    turn_services.has_clear_run = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, bool) { return step_fakes()->clear_run; };
    turn_services.find_run_target = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int8_t* x, int8_t* y, uint8_t flags) {
        STEP_FAKES* f = step_fakes();
        f->run_flags.push_back(flags);
        if (!f->run_found) return false;
        *x = f->run_x;
        *y = f->run_y;
        return true;
    };
    turn_services.is_through_on_goal = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*) { return step_fakes()->through; };
    turn_services.get_defensive_cover = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* p) { return p == step_fakes()->cover; };
    turn_services.judge_challenge_outcome = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, int, int, int, int,
                                               int) {
        step_fakes()->calls.push_back("judge");
        return step_fakes()->foul_given;
    };
    turn_services.credit_ball_won = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* O, int code) {
        step_fakes()->calls.push_back("credit");
        O->action = static_cast<int16_t>(code);
    };
    turn_services.challenge_remark = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, int, int) {
        step_fakes()->calls.push_back("remark");
        return step_fakes()->remark_holds;
    };
    turn_services.settle_possession = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER* O, int, int bonus, int) {
        step_fakes()->calls.push_back("settle");
        O->take_possession();
        O->challenge_bonus = static_cast<int16_t>(bonus);
        return step_fakes()->loose;
    };
    turn_services.check_injury = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, MATCH_PLAYER*, int, bool) {
        step_fakes()->injury_checks++;
    };
    turn_services.choose_pass = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, int, int, PASS_CHOICE* out) {
        *out = step_fakes()->pass;
        return step_fakes()->receiver;
    };
    turn_services.play_pass = [](MATCH_PLAYER* p, int kind, MATCH_PLAYER* r, int, int x, int y) {
        STEP_FAKES* f = step_fakes();
        f->calls.push_back("pass");
        f->passed_kind = kind, f->passed_to = r, f->passed_x = x, f->passed_y = y;
        (void)p;
    };
    turn_services.clear_ball = [](MATCH_PLAYER*, int height, int own_third) {
        STEP_FAKES* f = step_fakes();
        f->calls.push_back("clear");
        f->cleared_height = height, f->cleared_own_third = own_third;
    };
    turn_services.hold_ball = [](MATCH_PLAYER*, int late) {
        step_fakes()->calls.push_back("hold");
        step_fakes()->held_late = late;
    };
    turn_services.get_shot_score = [](MATCH_PLAYER*, uint8_t*, int16_t*) { return step_fakes()->shot_score; };
    turn_services.shoot = [](MATCH_PLAYER*, int type, int32_t score, int, int mode, int count, LLIST*) {
        STEP_FAKES* f = step_fakes();
        f->calls.push_back("shoot");
        f->shot_type = type, f->shot_with = score, f->shot_mode = mode, f->shot_count = count;
    };
}

// Draws handed out by the range asked for (for draws whose place in the
// order is long); any other range gets the scripted values in order.
inline std::map<int32_t, std::vector<int32_t>>& draws_by_range() {
    static std::map<int32_t, std::vector<int32_t>> m;
    return m;
}
inline int32_t range_or_scripted_draw(int32_t n) {
    auto& m = draws_by_range();
    auto it = m.find(n);
    if (it != m.end() && !it->second.empty()) {
        scripted_draws()->asked.push_back(n);
        const int32_t v = it->second.front();
        it->second.erase(it->second.begin());
        return v;
    }
    return scripted_draw(n);
}

class STEP_SCENE : public MATCH_SCENARIO {
protected:
    TempFolder data;
    std::unique_ptr<ScopedEnv> env;
    std::unique_ptr<MATCH_EVENT_HANDLER> handler;
    STEP_FAKES fakes;

    void SetUp() override {
        MATCH_SCENARIO::SetUp();
        draws = SCRIPTED_DRAWS{};
        fakes = STEP_FAKES{};
        turn_services = turn_services_quiet;
        step_fakes() = &fakes;
        install_step_fakes();
        draws_by_range().clear();
        MATCH_EVENT_HANDLER::unload_config();
        env = std::make_unique<ScopedEnv>("QX3_DATA", data.path().c_str());
        std::string config;
        for (int n = 0; n < EVENT_DEF_COUNT; ++n) config += "=" + std::to_string(n) + ",0,0,0,0,0,0,0,0\n>1,1,\nGx\n";
        data.write("events_eng.cfg", config);
        handler = std::make_unique<MATCH_EVENT_HANDLER>(false);
        handler->show_mode = 0;
        engine->event_handler = handler.get();
        // Plain formations: no team or player instructions, no marking.
        for (int s = 0; s < 2; ++s) {
            formation[s]->team_instructions = 0;
            for (int k = 0; k < FORMATION_SLOTS; ++k) {
                formation[s]->player_instructions[k][0] = formation[s]->player_instructions[k][1] = 0;
                formation[s]->marking_types[k] = 0;
            }
        }
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 20; ++i) {
                MATCH_PLAYER* p = engine->get_player(s, i);
                p->squad_no = static_cast<uint8_t>(i);
                p->condition = 10000;
                p->morale = 10;
                set_all_attributes(p, 10);
            }
    }
    void TearDown() override {
        engine->event_handler = nullptr;
        handler.reset();
        MATCH_EVENT_HANDLER::unload_config();
        env.reset();
        turn_services = turn_services_quiet;
        step_fakes() = nullptr;
        draws_by_range().clear();
        MATCH_SCENARIO::TearDown();
    }
    // A player in a slot whose second position is the same as its first.
    MATCH_PLAYER* put(int side, int index, int slot, uint16_t position, int x, int y) {
        MATCH_PLAYER* p = MATCH_SCENARIO::put(side, index, slot, position, x, y);
        if (slot >= 0 && slot < 11) formation[side]->extra_positions[slot] = position;
        return p;
    }
    // Scripted draws, with some ranges answered by range instead.
    void script_by_range(std::map<int32_t, std::vector<int32_t>> by_range, std::initializer_list<int32_t> values = {}) {
        script(values);
        draws_by_range() = std::move(by_range);
        random_hook = range_or_scripted_draw;
    }
    std::vector<int> events() const {
        std::vector<int> ids;
        for (int i = 0; i < handler->write_index; ++i) ids.push_back(handler->ring[i].event_id);
        return ids;
    }
    bool raised(int id) const {
        const auto e = events();
        return std::find(e.begin(), e.end(), id) != e.end();
    }
    bool asked(int n) const { return std::find(draws.asked.begin(), draws.asked.end(), n) != draws.asked.end(); }
    bool called(const std::string& c) const {
        return std::find(fakes.calls.begin(), fakes.calls.end(), c) != fakes.calls.end();
    }
};
