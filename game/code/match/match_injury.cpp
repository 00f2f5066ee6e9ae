// Injuries in contests for the ball, what an injury does to a player, and
// the two handlers that run when play has stopped: injured players are seen
// to, and the fouls seen in play are punished. Both end with the
// substitution step for a side that lost a player.
#include "match_incidents.h"

#include "Database_staff.h"
#include "db_records.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_man.h"
#include "match_pl.h"
#include "match_services.h"
#include "match_turn.h"
#include "tactics.h"
#include "utils.h"

#include <algorithm>

namespace {

int tr(double x) { return trunc_saturated(x); }

using incidents::raise;
using incidents::raise_for_side;


// The player's injury proneness (player record, 1-20).
int proneness(const MATCH_PLAYER* p) { return p->raw(PA_INJURY_PRONENESS); }

// The match minute capped by the end of the current period.
int8_t capped_minute(const QX3_MATCH_ENGINE* e) {
    int minute = e->clock / 11;
    const int cap = e->period_end == 495    ? 45
                    : e->period_end == 990  ? 90
                    : e->period_end == 1155 ? 105
                    : e->period_end == 1320 ? 120
                                            : -1;
    if (cap >= 0 && minute > cap) minute = cap;
    return static_cast<int8_t>(std::clamp(minute, -128, 127));
}

// One player's part of a contest: his severity, his risk and the kind of
// the injury he already carries (0 none known).
struct CONTEST_SIDE {
    MATCH_PLAYER* p = nullptr;
    int action = 0;
    double severity = 0;
    double risk = 0;
    int existing_kind = 0;
};

int draw_severity() {
    int s = get_random(get_random(102));
    if (s > 50 && get_random(3) != 0) s = get_random(get_random(76));
    return s;
}

void set_risk(CONTEST_SIDE& c) {
    MATCH_PLAYER* p = c.p;
    double r = 4.0;
    const bool injured = p->staff && match_services.get_current_injury(p->staff) != nullptr;
    if (injured) {
        r = 6.0;
        if (get_random(25) != 0) c.severity *= 2;
        // The injury record does not tell its kind; it counts as none known.
        c.existing_kind = 0;
    }
    const int P = proneness(p);
    r = (10000.0 / std::max(p->condition * 0.5 + 5000.0, 1000.0)) * r * (P < 11 ? (P - 10) * 0.1 + 1 : P * 0.1);
    c.risk = r;
}

// The severity handed on: a byte, held at 255 so that a doubled severity
// never wraps round to a light one.
uint8_t severity_byte(double s) { return static_cast<uint8_t>(std::clamp(tr(s), 0, 255)); }

// The factor of the other player's challenge on the ball holder's risk, and
// the severity scale that goes with it.
double challenge_factor(int action, double* severity_scale) {
    *severity_scale = 1;
    switch (action) {
        case 1: return 1.0 / 28;
        case 12: return 1.0 / 11;
        case 19: case 33: case 45: case 46: return 0.1;
        case 21: return 1.0 / 15;
        case 34: *severity_scale = 1.1; return 0.125;
        case 41: return 0.125;
        case 42: return 0.02;
        case 43: return 0.0625;
        case 44: *severity_scale = 2; return 5.0 / 9;
        case 47: *severity_scale = 2; return 10.0 / 21;
        default: return 0.2;
    }
}

int apply(QX3_MATCH_ENGINE* e, int kind, uint8_t severity, MATCH_PLAYER* p, MATCH_PLAYER* culprit) {
    return match_step_play.apply_injury(e, kind, severity, p, culprit);
}

}  // namespace

void QX3_MATCH_ENGINE::check_injury(MATCH_PLAYER* a, int16_t action_a, MATCH_PLAYER* b, int16_t action_b,
                                    bool first_only) {
    CONTEST_SIDE c[2];
    c[0].p = a, c[0].action = action_a;
    c[1].p = b, c[1].action = action_b;
    // 1. Severities.
    for (CONTEST_SIDE& x : c)
        if (x.p) x.severity = draw_severity();
    // 2. Risks.
    for (CONTEST_SIDE& x : c)
        if (x.p) set_risk(x);
    // 3. An exhausted player goes off.
    if (a && a->condition < 4000) {
        apply(this, -1, 0, a, nullptr);
        return;
    }
    // 4. One player alone.
    if (first_only && a) {
        if (get_random(50000) < c[0].risk * 10) {
            int kind = c[0].existing_kind;
            if (kind < 1 || kind > 5) {
                const int k = get_random(11);
                kind = k <= 2 ? 1 : k <= 5 ? 3 : k <= 7 ? 4 : k <= 9 ? 2 : 5;
            }
            apply(this, kind, severity_byte(c[0].severity), a, nullptr);
        }
        return;
    }
    // 5. Each of the two in turn.
    for (int i = 0; i < 2; ++i) {
        CONTEST_SIDE& x = c[i];
        CONTEST_SIDE& y = c[1 - i];
        if (!x.p) continue;
        if (x.p == ball_holder && y.p) {
            double scale = 1;
            x.risk *= y.p->strength * challenge_factor(y.action, &scale);
            x.severity *= scale;
        }
        if (x.action == 5) x.risk *= 10.0 / std::max(x.p->agility, 2.0f);
        if (!(get_random(50000) < x.risk * 10)) continue;
        const uint8_t sev = severity_byte(x.severity);
        if (x.action == 5) {
            int kind = x.existing_kind;
            if (kind != 6 && kind != 9 && kind != 10) {
                const int k = get_random(5);
                kind = k <= 2 ? 9 : k == 3 ? 6 : 10;
            }
            apply(this, kind, sev, x.p, nullptr);
        } else if (ball_height == 4 && y.p) {
            apply(this, 11, sev, x.p, y.p);
        } else if (!y.p) {
            int kind = x.existing_kind;
            if (kind >= 1 && kind <= 5) {
                apply(this, kind, sev, x.p, nullptr);
                continue;
            }
            const int k = get_random(11);
            if (k == 6 || k == 7) {
                apply(this, 2, sev, x.p, nullptr);
                apply(this, 5, sev, x.p, nullptr);
                continue;
            }
            kind = (k == 0 || k >= 9) ? 1 : k <= 3 ? 3 : k <= 5 ? 4 : 5;
            apply(this, kind, sev, x.p, nullptr);
        } else {
            int kind = x.existing_kind;
            if (kind < 1 || kind > 9) kind = get_random(9) + 1;
            apply(this, kind, sev, x.p, y.p);
        }
    }
}

uint8_t QX3_MATCH_ENGINE::apply_injury(int8_t kind, uint8_t severity, MATCH_PLAYER* p, MATCH_PLAYER* culprit) {
    if (!p) return 0;
    // 1. Fewer injuries stop play the more there have been.
    const int n = injury_count;
    if (n > 6) return 0;
    if (n >= 4 && get_random(n) != 0 && get_random(500) != 0) return 0;
    // 2. The injury manager's concrete injury may make it worse.
    int d = severity;
    if (kind >= 0 && p->staff) d = INJURY_MANAGER::add_knock(p->staff, kind, d);
    // 3.
    if (culprit) {
        p->culprit = culprit;
        culprit->opponent_feeling = static_cast<int16_t>(culprit->opponent_feeling - 10);
    }
    // 4.
    int c = 0;
    if (d < 51) {
        c = get_random(d * d / 2);
        p->condition -= c;
        p->fatigue = static_cast<float>(get_random(c / 2));
        p->stamina *= 0.5f;
    } else {
        p->must_go_off = 1;
        p->condition -= static_cast<float>(d * d);
    }
    // 5. Whether play stops. A player who must go off always stops it (the
    // knock rule would otherwise leave him on the pitch for good).
    bool stops;
    if (p->condition >= 5000) {
        if (proneness(p) * 20 + 7100 > p->condition)
            stops = true;
        else
            stops = p->must_go_off != 0;
    } else {
        stops = true;
        p->must_go_off = 1;
    }
    // 6.
    p->condition = std::clamp(p->condition, 1.0f, 10000.0f);
    if (!stops) return 0;
    p->injury_pending = 1;
    injury_stop_pending = 1;
    ++injury_count;
    return 1;
}

void QX3_MATCH_ENGINE::handle_injuries() {
    for (int s = 0; s < 2; ++s) {
        bool any = false, keeper_lost = false;
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = get_player(s, i);
            if (!p || !(p->slot >= 0 || p->slot == -3) || !p->injury_pending) continue;
            any = true;
            // 1. He leaves the field.
            if (p->must_go_off) {
                if (p->slot < 0) {
                    raise(this, 8023, p);
                    remove_player_from_pitch(p, -2);
                } else {
                    raise(this, 8022, p);
                    if (get_player_slot_position(p) == POS_GK) keeper_lost = true;
                    const int8_t slot = p->slot;
                    remove_player_from_pitch(p, -2);
                    p->slot_to_take = slot;
                    p->slot = -2;
                }
                p->minute_injured = capped_minute(this);
            } else {
                // 2. He plays on.
                const bool seen = get_random(4) == 0;
                if (seen || p->culprit) raise(this, 8024, p);
            }
            // 3.
            if (p->culprit) raise(this, 8438, p, p->culprit);
            // 4.
            p->injury_pending = 0;
        }
        if (any) substitute_after_stoppage(s, keeper_lost);
    }
    injury_stop_pending = 0;
}

void QX3_MATCH_ENGINE::add_stoppage_foul(MATCH_PLAYER* offender, MATCH_PLAYER* victim, int severity, uint8_t code,
                                         uint8_t reason) {
    const int count = std::min<int>(stoppage_foul_count, STOPPAGE_FOUL_CAPACITY);
    for (int i = 0; i < count; ++i)
        if (stoppage_fouls[i].offender == offender) {
            stoppage_fouls[i].severity = static_cast<int16_t>(std::clamp(stoppage_fouls[i].severity + severity, -32768, 32767));
            return;
        }
    if (count >= STOPPAGE_FOUL_CAPACITY) return;
    stoppage_fouls[count] = STOPPAGE_FOUL{offender, victim, static_cast<int16_t>(severity), code, reason};
    stoppage_foul_count = static_cast<uint8_t>(count + 1);
}

void QX3_MATCH_ENGINE::handle_stoppage_fouls(MATCH_PLAYER* player) {
    if (stoppage_incident == 0) {
        if (player) player->provoke_incident(0);
        if (stoppage_foul_count != 0) stoppage_incident = 1;
        return;
    }
    const int count = std::min<int>(stoppage_foul_count, STOPPAGE_FOUL_CAPACITY);
    for (int i = 0; i < count; ++i) {
        STOPPAGE_FOUL& f = stoppage_fouls[i];
        MATCH_PLAYER* o = f.offender;
        if (!o) continue;
        const int os = o->side & 1;
        const int8_t severity = static_cast<int8_t>(std::clamp<int>(f.severity, -128, 127));
        // 1. The referee's card.
        uint8_t result = 1;
        float w = 1.5f;
        const bool was_keeper = get_player_slot_position(o) == POS_GK;
        decide_card_at_challenge(o, f.victim, &result, f.reason, severity, false, &w);
        int event = 0;
        if (result == 2) {
            event = 8185;
        } else if (result == 3 || result == 4) {
            event = result == 3 ? 8183 : 8184;
            if (was_keeper) lost_player[os] = 1;
        } else if (get_random(7) + 2 < f.severity && o->slot >= 0) {
            event = 8458;
        }
        // 2. The scene around it.
        if (event != 0) {
            if (draw_less(20, f.severity)) raise_for_side(this, 8437, 1 - os);
            raise(this, 8457, o);
            raise(this, event, o);
        }
        const bool send_off = result == 3 || result == 4;
        if (!is_foul_challenge(f.code)) {
            // 3. Remarks and the side's reaction.
            if (event != 0) {
                if (get_random(9) == 0) {
                    raise_for_side(this, 8415, os);
                    if (get_random(3) == 0) raise_for_side(this, 8416, os);
                }
                if (result >= 3 && result <= 6 && get_random(7) == 0) raise_for_side(this, 8409, os);
                apply_foul_reaction(o, w);
                if (send_off) take_player_off(o, 0);
            }
        } else if (send_off) {
            // 4. A provoking confrontation: only the sending-off.
            take_player_off(o, 0);
        }
    }
    // 5.
    stoppage_foul_count = 0;
    for (STOPPAGE_FOUL& f : stoppage_fouls) f = STOPPAGE_FOUL{};
    for (int s = 0; s < 2; ++s)
        if (lost_player[s]) {
            lost_player[s] = 0;
            substitute_after_stoppage(s, true);
        }
    stoppage_incident = 2;
}

void QX3_MATCH_ENGINE::substitute_after_stoppage(int side, bool goalkeeper_needed) {
    const int s = side & 1;
    MATCH_MAN* m = match_man[s];
    // 1. A human manager in play makes his own changes, unless this is a
    // reserve side of a club side that he does not run.
    if (is_side_human(s)) {
        const bool reserve_not_run = m && m->second_team && m->club && !is_national_team(m->club) &&
                                     !(human_manager && m->club->manager &&
                                       human_manager->controls_reserve_team(m->club->manager));
        if (!reserve_not_run) return;
    }
    // 2.
    if (m && m->substitutions_left > 0) {
        m->make_substitutions(goalkeeper_needed ? 1 : 0);
    } else if (m) {
        m->review_formation();
        if (tactics && m->club) {
            const int captain = tactics->find_captain_slot(0, m->club, m->second_team);
            MATCH_PLAYER* c = captain >= 0 && captain < 20 ? get_player(s, captain) : nullptr;
            if (c && c->slot < 0) {
                const int best = m->find_best_rated_player();
                if (best != 255) tactics->set_captain_from_slot(best, m->club, m->second_team);
            }
        }
        clear_goalkeeper(s);
        get_goalkeeper(s);
    }
    // 3.
    last_substitution_check[s] = clock;
    compute_team_shape_score(s);
}
