// The players' temper: how reactions change a player's frustration, how
// likely he is to lose his temper, his dissent after a foul given against
// him, the referee's look at a player who went down, and the confrontations
// a player can start while play is stopped.
#include "match_incidents.h"

#include "fixture.h"
#include "db_records.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_pl.h"
#include "utils.h"

#include <algorithm>
#include <cctype>

namespace {

int tr(double x) { return trunc_saturated(x); }
int8_t who(const MATCH_PLAYER* p) { return p ? static_cast<int8_t>(p->squad_no) : -1; }
int8_t side_of(const MATCH_PLAYER* p) { return p ? static_cast<int8_t>(p->side) : -1; }

using incidents::raise;
using incidents::raise_for_side;

// The nation value 8 kept in byte 119 of the nation record (its first
// language field).
bool nation_holds_eight(const qx3_nation* n) { return n && n->first_language == 8; }

bool name_is(const char* name, const char* upper) {
    if (!name) return false;
    for (; *name && *upper; ++name, ++upper)
        if (std::toupper(static_cast<unsigned char>(*name)) != *upper) return false;
    return *name == 0 && *upper == 0;
}

bool competition_is_english(const QX3_MATCH_ENGINE* e) {
    return e->fixture && e->fixture->comp && e->fixture->comp->nation &&
           name_is(e->fixture->comp->nation->name, "ENGLAND");
}

// The card event of an offence result and the reaction factor that goes with
// it; 0 for a result that brings no card or word.
int card_event(uint8_t result, float* factor) {
    switch (result) {
        case 2: *factor = 0.85f; return 8185;
        case 3: *factor = 0.75f; return 8183;
        case 4: *factor = 0.5f; return 8184;
        case 9: *factor = 0.95f; return 8458;
        default: return 0;
    }
}

// The crowd and the team-mates joining a player's row (8437, 8457), then the
// card event itself, and the sending-off.
void card_scene(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int event, uint8_t result, bool escalated) {
    if (get_random(8) != 0 && escalated) {
        if (get_random(3) != 0) {
            const qx3_club* opp = e->side_club(1 - (p->side & 1));
            if (opp && nation_holds_eight(opp->nation)) raise_for_side(e, 8437, 0);
        }
        raise(e, 8457, p);
    }
    raise(e, event, p);
    if (result == 3 || result == 4) e->take_player_off(p, 0);
}

}  // namespace

namespace temper {

float frustration_floor(const MATCH_PLAYER* p) {
    const int t = p && p->staff ? p->staff->temperament : 0;
    return static_cast<float>((25 - t) * 2);
}

float keep_in_range(const MATCH_PLAYER* p, float frustration) {
    return std::min(100.0f, std::max(frustration, frustration_floor(p)));
}

void apply_reaction(MATCH_PLAYER* p, float factor) {
    if (!p) return;
    p->frustration = keep_in_range(p, factor * p->frustration);
}

void react_to_foul(MATCH_PLAYER* p, bool off_pitch) {
    if (!p || !p->engine) return;
    QX3_MATCH_ENGINE* e = p->engine;
    // 1. How strongly he reacts.
    uint8_t type = 0;
    bool escalated = false;
    auto strong = [&](int event, uint8_t t) {
        if (get_random(tr(20.0 - p->aggression)) == 0 && p->aggression >= 5.0f) {
            raise(e, event, p);
            type = t;
        } else {
            raise(e, 8422, p);
            type = 3;
            escalated = true;
        }
    };
    if (p->loses_temper(5, nullptr)) {
        strong(8411, 5);
    } else if (p->loses_temper(4, nullptr)) {
        strong(8410, 4);
    } else if (p->loses_temper(2, nullptr)) {
        raise(e, 8422, p);
        type = 3;
        escalated = true;
    } else if (p->loses_temper(2, nullptr)) {
        raise(e, 8408, p);
        type = 2;
    } else if (p->loses_temper(1, nullptr)) {
        raise(e, 8408, p);
        type = 1;
    }
    uint8_t result = 0;
    if (type != 0) {
        // 2. The referee's judgement.
        e->judge_offence(p, &result, type, off_pitch);
        // 3. The card and the side's reaction to it.
        float factor = 1;
        const int event = card_event(result, &factor);
        if (event != 0) {
            e->apply_foul_reaction(p, factor);
            card_scene(e, p, event, result, escalated);
        }
    }
    // 4. In English competitions dissent moves the free kick a row back
    // towards the offender's goal.
    const int s = p->side & 1;
    if (e->possession_side == 1 - s && result != 0 && result != 9 && e->ball_y >= 1 && e->ball_y <= 10 &&
        (e->restart == 6 || e->restart == 7) && competition_is_english(e)) {
        e->ball_y = static_cast<int8_t>(std::clamp(e->ball_y + (s == 0 ? -1 : 1), 0, 11));
        raise_for_side(e, 8633, 1 - s);
        if (is_in_penalty_area(s, e->ball_x, e->ball_y)) {
            if (e->restart == 6) raise_for_side(e, 8634, 1 - s);
            e->restart = 7;
        }
    }
}

void check_went_down(MATCH_PLAYER* p) {
    if (!p || !p->engine) return;
    QX3_MATCH_ENGINE* e = p->engine;
    raise(e, 8413, p);
    uint8_t result = 0;
    e->judge_offence(p, &result, 6, false);
    float factor = 1;
    const int event = card_event(result, &factor);
    if (event != 0) card_scene(e, p, event, result, true);
}

}  // namespace temper

// The members go through the challenge services table (temper rules by
// default) so that tests of the callers can record them.
void MATCH_PLAYER::apply_reaction(float factor) { challenge_services.apply_reaction(this, factor); }
void MATCH_PLAYER::react_to_foul(bool off_pitch) { challenge_services.react_to_foul(this, off_pitch); }
void MATCH_PLAYER::check_went_down() { challenge_services.check_went_down(this); }

bool MATCH_PLAYER::loses_temper(uint8_t level, MATCH_PLAYER* other) {
    const int a = other && other == nemesis ? 8 : 1;
    const double F = static_cast<double>(tr(static_cast<double>(frustration) * frustration));
    switch (level) {
        case 1: return get_random(110 - tr(frustration)) < a;
        case 2: return get_random(tr(400000.0 / F)) < a;
        case 3: return get_random(tr(2000000.0 / F)) < a;
        case 4: return get_random(tr(4000000.0 / F)) < a;
        case 5: return get_random(tr(8000000.0 / F)) < a;
        default: return false;
    }
}

int MATCH_PLAYER::get_temper_value(MATCH_PLAYER* other) {
    const double f = frustration * 0.01 + 0.75;
    if (other && other == nemesis) return tr(f * (aggression_level + 5) * 2.5);
    return tr((f * aggression_level + 5.0) * 0.5);
}

bool MATCH_PLAYER::provoke_incident(int8_t depth_in) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e || zone_x < 0 || zone_x >= ZONE_COLUMNS || zone_y < 0 || zone_y >= ZONE_ROWS) return false;
    int depth = depth_in;
    const int o = 1 - (side & 1);
    // 1. The first opponent in his zone who rises to him.
    MATCH_PLAYER* p = nullptr;
    int code = 0, event = 0;
    const ZONE_CELL& cell = e->zone_table[zone_x][zone_y];
    for (int i = 0; i < cell.count[o] && i < ZONE_CELL_PLAYERS && !p; ++i) {
        MATCH_PLAYER* q = cell.players[o][i];
        if (!q || !q->staff || !q->player) continue;
        if (loses_temper(4, q)) {
            code = 49, event = 8419;
            e->apply_side_reaction(q->side, 2.25f);
        } else if (loses_temper(3, q)) {
            const int n = staff && nation_holds_eight(staff->nation) ? 1000 : 300;
            if (get_random(n) >= 10) {
                const int v = get_random(10);
                if (v == 9)
                    code = 47, event = 8421;
                else if (v <= 3)
                    code = 50, event = 8420;
                else
                    code = 48, event = 8417;
                e->apply_side_reaction(q->side, 2.0f);
            } else {
                code = 97, event = 8456;
                e->apply_side_reaction(q->side, 2.5f);
            }
        } else if (loses_temper(2, q)) {
            const bool push = get_random(2) != 0;
            if (push || action == 95)
                code = 96, event = 8418;
            else
                code = 95, event = 8459;
            e->apply_side_reaction(q->side, 1.15f);
        } else {
            continue;
        }
        p = q;
        const int t = p->staff->temperament;
        const double k = (code == 95 || code == 96) ? 3.1 - 0.1 * t : 4 - 0.16 * t;
        p->frustration = temper::keep_in_range(p, static_cast<float>(k * p->frustration));
    }
    // 2.
    if (!p) return false;
    // 3. Once the crowd scene has started the links that follow are silent.
    action = static_cast<int16_t>(code);
    if (depth > 1 && get_random(5) != 0 && e->stoppage_foul_count >= get_random(3) + 2) {
        raise_for_side(e, 8460, side);
        depth = -50;
    } else if (depth >= 0) {
        raise(e, event, this, p);
    }
    // 4. Others join in.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* q = e->get_player(s, i);
            if (!q || q == this || q->slot < 0 || q->slot > 10 || q->busy_steps >= 2) continue;
            if (!q->loses_temper(1, nullptr)) continue;
            // A zone holds at most eleven players of a side.
            if (q->zone_x == zone_x && q->zone_y == zone_y) continue;
            if (e->zone_table[zone_x][zone_y].count[s] >= ZONE_CELL_PLAYERS) continue;
            q->set_zone(zone_x, zone_y);
        }
    // 5. The referee's view of the confrontation.
    uint8_t foul_class = 0, dived = 0;
    int8_t severity = 0;
    if (e->judge_challenge(this, p, static_cast<uint8_t>(code), static_cast<char>(255), &foul_class, &severity,
                           &dived) != 0)
        e->add_stoppage_foul(this, p, severity, static_cast<uint8_t>(code), foul_class);
    // 6. The chain goes on through the player who reacted.
    if (((depth >= 0 && depth < 10) || depth < -40) && e->stoppage_foul_count < 5)
        p->provoke_incident(static_cast<int8_t>(depth + 1));
    // 7.
    return true;
}

namespace incidents {
void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* p, const MATCH_PLAYER* p2) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), who(p), side_of(p), who(p2), side_of(p2), 0);
}
void raise_for_side(QX3_MATCH_ENGINE* e, int id, int side) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), -1, static_cast<int8_t>(side), -1, -1, 0);
}
}  // namespace incidents
