// The services the challenge code calls through its table: the defaults are
// the real operations (events, strengths, marking, temper, the keeper's
// catch, the loose ball), and tests replace single entries.
#include "match_challenge.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_incidents.h"
#include "match_pl.h"
#include "match_stoppage.h"

namespace {

void default_raise_event(QX3_MATCH_ENGINE* engine, int16_t id, int8_t player, int8_t side, int8_t player2,
                         int8_t side2, int32_t value) {
    if (engine && engine->event_handler)
        engine->event_handler->add_event(id, engine, player, side, player2, side2, value);
}

int16_t default_challenge_strength(MATCH_PLAYER* p, uint8_t* code, uint8_t* detail1, uint8_t* detail2) {
    return p->get_challenge_strength(code, detail1, detail2);
}
MATCH_PLAYER* default_man_marking_target(MATCH_PLAYER* p) { return p->get_man_marking_target(); }
bool default_goalkeeper_catch(MATCH_PLAYER* p, int16_t margin) { return goalkeeper_catch_rules(p, margin); }

// The loose-ball operations themselves.
int default_release_ball(QX3_MATCH_ENGINE* e, int8_t x, int8_t y, int spread, int side, bool keep_on_pitch,
                         bool stagger, MATCH_PLAYER* player) {
    return e ? e->release_ball(x, y, spread, side, keep_on_pitch, stagger, player) : 0;
}
int default_check_ball_out_of_play(QX3_MATCH_ENGINE* e, int side) { return e ? e->check_ball_out_of_play(side) : 0; }

}  // namespace

const CHALLENGE_SERVICES challenge_services_defaults = {
    default_raise_event,     default_challenge_strength, default_man_marking_target,
    temper::apply_reaction,  temper::react_to_foul,      temper::check_went_down,
    default_goalkeeper_catch, default_release_ball,      default_check_ball_out_of_play,
};
CHALLENGE_SERVICES challenge_services = challenge_services_defaults;

bool MATCH_PLAYER::goalkeeper_catch(int16_t margin) { return challenge_services.goalkeeper_catch(this, margin); }
