// The referee of a match (fouls, cards, offences, offside, his mark) and the
// pending foul that lets the advantage run until play is brought back.
#include "fixture.h"
#include "formation.h"
#include "friendly.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_neighbours.h"
#include "match_pl.h"
#include "db_records.h"
#include "utils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int tr(double x) { return trunc_saturated(x); }
int rnd(double x) { return get_random(tr(x)); }

bool is_keeper(const MATCH_PLAYER* p) { return p && (p->get_slot_position() & POS_GK); }
bool in_own_area(const MATCH_PLAYER* p) { return p->is_in_penalty_area(static_cast<int8_t>(p->side & 1)) != 0; }
bool in_any_area(const MATCH_PLAYER* p) { return p->is_in_penalty_area(0) || p->is_in_penalty_area(1); }
int8_t who(const MATCH_PLAYER* p) { return p ? static_cast<int8_t>(p->squad_no) : -1; }
int8_t side_of(const MATCH_PLAYER* p) { return p ? static_cast<int8_t>(p->side) : -1; }

void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* p, int side, const MATCH_PLAYER* p2 = nullptr) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), who(p), static_cast<int8_t>(side), who(p2),
                                   side_of(p2), 0);
}

// The side's fouls in the engine's statistics.
void count_side_foul(QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p) {
    if (e) ++e->side_stats[p->side & 1].fouls;
}

void store_reason(MATCH_PLAYER* p, bool second, uint8_t reason) {
    if (second)
        p->second_card_reason = reason;
    else
        p->first_card_reason = reason;
}

}  // namespace

int booking_rating_cost(int16_t clock, int cost) {
    const int minute = clock / 11;
    if (minute <= 45) return cost;
    return tr(cost * (45.0 / minute));
}

bool is_foul_challenge(int code) { return code == 37 || (code >= 42 && code <= 50) || code == 96 || code == 97; }

// ---------------------------------------------------------------- the referee

int MATCH_OFFICIAL::allowing_flow() const { return referee ? referee->ratings[0] : 0; }
int MATCH_OFFICIAL::discipline() const { return referee ? referee->ratings[1] : 0; }
int MATCH_OFFICIAL::pressure() const { return referee ? referee->ratings[3] : 0; }
int MATCH_OFFICIAL::refereeing() const { return referee ? referee->ratings[4] : 0; }
int MATCH_OFFICIAL::running_line() const { return referee ? referee->ratings[5] : 0; }

int MATCH_OFFICIAL::card_bias() const {
    if (!referee) return 0;
    const int d = discipline();
    return d >= 19 ? 2 : d >= 13 ? 1 : d >= 7 ? 0 : d >= 3 ? -1 : -2;
}

void MATCH_OFFICIAL::init(QX3_MATCH_ENGINE* e, qx3_official* r) {
    engine = e;
    referee = r;
    if (!r) {
        strictness = 5000;
        return;
    }
    const int a = r->current_ability;
    if (get_random(350) < a)
        strictness = 7750;
    else if (get_random(300) < a)
        strictness = 7250;
    else if (get_random(250) < a)
        strictness = 6750;
    else if (get_random(200) < a)
        strictness = 6250;
    else if (get_random(150) < a)
        strictness = 5750;
    else
        strictness = 5250;
}

uint8_t MATCH_OFFICIAL::judge_challenge(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, char style,
                                        uint8_t* foul_class, int8_t* severity, uint8_t* dived) {
    uint8_t dummy_dived = 0;
    if (!dived) dived = &dummy_dived;
    *dived = 0;
    if (!challenger || !victim) return 0;
    // 1.
    if (engine && engine->is_advantage_open()) return 0;
    // 2.
    if (referee && get_random(refereeing() + 15) == 0) {
        strictness = static_cast<int16_t>(strictness - 250);
        return 0;
    }
    // 3.
    strictness = static_cast<int16_t>(strictness + 175);
    const bool area = in_any_area(challenger);
    // 4.
    if (referee && (code == 12 || code == 21 || code == 42) && !area && get_random(50 - allowing_flow()) == 0) {
        strictness = static_cast<int16_t>(strictness + 25);
        return 0;
    }
    // 5.
    if (area && (code == 12 || code == 21 || code == 42 || code == 46) && get_random(3) != 0) return 0;
    // 6. A dive.
    const bool own_area = in_own_area(challenger);
    const double sports = victim->staff ? victim->staff->sportsmanship : 0;
    const double dive_range = (own_area ? 5 : 20) * std::pow(sports < 0 ? 0 : sports, 1.5) /
                              (victim->nemesis == challenger ? 3 : 1);
    const bool dive = get_random(tr(dive_range)) == 0;
    *dived = dive ? 1 : 0;
    if (dive) victim->opponent_feeling = static_cast<int16_t>(victim->opponent_feeling - 4);
    // 7. Leniency and card bias.
    int sev = severity ? *severity : 0;
    double f = 1;
    int c = 0;
    if (referee) {
        const int d = discipline();
        f = (engine ? engine->crowd_factor[challenger->side & 1] : 0) / (pressure() * 0.5 + 3) +
            (d < 11 ? (d - 10) * 0.05 + 1 : d * 0.1);
        if (challenger->caution_count > 0) sev += get_random(21 - d) / -5;
        if (dive) f *= 1.5 - get_random(refereeing()) * 0.0625;
        c = card_bias();
        // 8.
        if (engine && engine->side_stats[challenger->side & 1].fouls > pressure() + 5) {
            strictness = static_cast<int16_t>(strictness - 150);
            ++c;
            f *= (6 - get_random(4)) * 0.1 + 1;
        }
    }
    // 9.
    f = std::clamp(f, 0.1, 10.0);
    const double g = f;
    // 10.
    const int F = challenger->fouls_committed;
    uint8_t result = 0;
    int cls = 0;
    int added = 0;
    auto victim_keeper = [&] { return is_keeper(victim); };
    switch (code) {
    case 1:
        if (rnd(10000 / g) == 0) result = 1, cls = 4, added = rnd(F) + 1;
        break;
    case 12:
        if (rnd(150 / g) == 0) result = 7, cls = 4, added = rnd(F) + 1;
        break;
    case 19: case 33: case 34:
        if ((rnd(75 / g) == 0 || (style == 'l' && rnd(*dived ? 2 : 6) == 0)) && (!own_area || rnd(18 / g) == 0)) {
            result = 1, cls = 7;
            added = rnd(F);
            added += rnd(5) + c;
        }
        break;
    case 21: case 56:
        if (rnd(150 / g) == 0 || (victim_keeper() && rnd(5) == 0)) result = 1, cls = 4, added = rnd(F) + 1;
        break;
    case 35: case 36:
        if (rnd(150 / g) == 0) result = 1, cls = 4, added = rnd(F) + 1;
        break;
    case 41:
        if (rnd(100 / g) == 0) result = 1, cls = 7, added = rnd(F) + 2;
        break;
    case 42:
        if (rnd(g * 6) != 0) result = 1, cls = 4, added = rnd(F) + 4;
        break;
    case 43:
        if (rnd(g * 14) != 0) result = 7, cls = 4, added = rnd(F) + 3;
        break;
    case 44:
        if (rnd(std::max(g * 10, 50.0)) != 0) result = 1, cls = 10, added = c + rnd(F + 20) + 9;
        break;
    case 45:
        if (rnd(g * 20) != 0 && (!own_area || rnd(18) == 0)) result = 1, cls = 7, added = c + rnd(F) + 4;
        break;
    case 46:
        if (rnd(g * 6) != 0 || (victim_keeper() && rnd(100) != 0)) result = 1, cls = 4, added = c + rnd(F) + 1;
        break;
    case 47:
        if (rnd(std::max(g * 10, 100.0)) != 0) result = 1, cls = 5, added = c + rnd(F) + 9;
        break;
    case 48:
        if (rnd(g * 500) != 0) result = 1, cls = 11, added = c + rnd(F) + 20;
        break;
    case 49:
        if (rnd(g * 1000) != 0) result = 1, cls = 11, added = c + rnd(F + 10) + 20;
        break;
    case 50:
        if (rnd(g * 1000) != 0) result = 1, cls = 11, added = c + rnd(F) + 18;
        break;
    case 95:
        if (rnd(g * 10) != 0) result = 1, cls = 5, added = c + rnd(F + 7) + 3;
        break;
    case 96:
        if (rnd(g * 20) != 0) result = 1, cls = 5, added = c + rnd(F + 20) + 9;
        break;
    case 97:
        if (rnd(g * 2) != 0) result = 1, cls = 5, added = c + rnd(F) + 20;
        break;
    default: break;
    }
    // The challenger's feeling for his opponents drops whether or not the
    // foul is given.
    int drop = 0;
    switch (code) {
    case 42: case 45: drop = 4; break;
    case 43: drop = 3; break;
    case 44: case 95: drop = 12; break;
    case 46: drop = 1; break;
    case 47: drop = 9; break;
    case 48: drop = 100; break;
    case 49: drop = 200; break;
    case 50: drop = 60; break;
    case 96: case 97: drop = 25; break;
    default: break;
    }
    challenger->opponent_feeling = static_cast<int16_t>(challenger->opponent_feeling - drop);
    if (result != 0) {
        sev += added;
        if (foul_class) *foul_class = static_cast<uint8_t>(cls);
    }
    if (severity) *severity = static_cast<int8_t>(sev);
    // 11. A provoking challenge winds the victim up.
    if (is_foul_challenge(code)) {
        victim->apply_reaction(static_cast<float>(sev * 0.2 + 1));
        if (get_random(tr(110 - victim->frustration)) == 0) {
            ++victim->aggression_level;
            if (get_random(tr(110 - victim->frustration)) == 0) victim->nemesis = challenger;
        }
    }
    return result;
}

bool MATCH_OFFICIAL::judge_contact_foul(MATCH_PLAYER* p, int16_t kind, uint8_t* foul_class, int8_t* severity) {
    if (!p) return false;
    if (engine && engine->is_advantage_open()) return false;
    if (is_keeper(p) && in_own_area(p)) return false;
    if (referee && get_random(refereeing() + 15) == 0) {
        strictness = static_cast<int16_t>(strictness - 250);
        return false;
    }
    if (in_own_area(p) && get_random(4) != 0) return false;
    strictness = static_cast<int16_t>(strictness + 175);
    bool given;
    if (kind == 37)
        given = get_random(20) != 0;
    else
        given = get_random(155) == 0 && engine && engine->ball_height > 1;
    if (!given) return false;
    if (foul_class) *foul_class = 4;
    if (severity) *severity = static_cast<int8_t>(get_random(p->fouls_committed) + 1);
    return true;
}

void MATCH_OFFICIAL::book(MATCH_PLAYER* p, uint8_t* result, uint8_t reason, float* weight, int cost) const {
    p->rating = static_cast<int16_t>(p->rating + cost);
    if (p->caution_count > 0) {
        ++p->caution_count;
        *result = CARD_SECOND_BOOKING;
        *weight = 3.5f;
        p->second_card_reason = reason;
    } else {
        p->caution_count = 1;
        *result = CARD_BOOKED;
        *weight = 2.0f;
        p->first_card_reason = reason;
    }
}

uint8_t MATCH_OFFICIAL::decide_card(MATCH_PLAYER* offender, uint8_t* result, uint8_t reason, int8_t severity,
                                    bool denies_chance, float* weight) {
    float dummy_weight = 0;
    if (!weight) weight = &dummy_weight;
    *weight = 1.5f;
    if (!offender || !result) return result ? *result : 0;
    count_side_foul(engine, offender);
    ++offender->fouls_committed;
    if (*result != 1 || (engine && engine->shootout_state != 0)) return *result;
    const int16_t clock = engine ? engine->clock : 0;
    if (!denies_chance && !is_keeper(offender)) {
        if (severity > get_random(15) + 9) {
            *result = CARD_SENT_OFF;
            offender->rating = static_cast<int16_t>(offender->rating - 1000);
            *weight = 5.0f;
        } else if (severity <= get_random(5) + 3) {
            offender->rating = static_cast<int16_t>(offender->rating - 25);
        } else {
            book(offender, result, reason, weight, booking_rating_cost(clock, -225));
        }
    } else {
        const int r = get_random(3000);
        if (r > 475) {
            store_reason(offender, offender->caution_count > 0, 9);
            *result = CARD_RED_FOR_OFFENCE;
            offender->rating = static_cast<int16_t>(offender->rating - 750);
            *weight = 5.0f;
        } else if (r <= 50 && !in_own_area(offender)) {
            // no card
        } else {
            book(offender, result, reason, weight, -375);
        }
    }
    return *result;
}

uint8_t MATCH_OFFICIAL::decide_card_at_challenge(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t* result,
                                                 uint8_t reason, int8_t severity, bool denies_chance,
                                                 float* weight) {
    float dummy_weight = 0;
    if (!weight) weight = &dummy_weight;
    *weight = 1.5f;
    if (!offender || !result) return result ? *result : 0;
    if (offender->slot < 0) {
        *weight = 10.0f;
        return *result;
    }
    const uint8_t given = *result;
    if (given == 7) {
        *weight = 1.25f;
        count_side_foul(engine, offender);
    } else if (given == 1 && !(engine && engine->shootout_state != 0)) {
        count_side_foul(engine, offender);
        const int16_t clock = engine ? engine->clock : 0;
        if (denies_chance) {
            const int r = get_random(3000);
            if (r > 375) {
                store_reason(offender, offender->caution_count > 0, 9);
                *result = CARD_RED_AT_CHALLENGE;
                offender->rating = static_cast<int16_t>(offender->rating - 750);
                *weight = 5.0f;
            } else if (r > 50 || in_own_area(offender)) {
                book(offender, result, reason, weight, booking_rating_cost(clock, -225));
            }
        } else if (get_random(15) + 7 < severity) {
            store_reason(offender, offender->caution_count > 0, reason);
            *result = CARD_SENT_OFF;
            offender->rating = static_cast<int16_t>(offender->rating - 1000);
            *weight = 5.0f;
        } else if (get_random(6) < severity) {
            book(offender, result, reason, weight, booking_rating_cost(clock, -225));
        } else {
            offender->rating = static_cast<int16_t>(offender->rating - 25);
        }
    }
    if (given == 1 || given == 7) {
        ++offender->fouls_committed;
        if (victim) ++victim->fouls_suffered;
    }
    return *result;
}

void MATCH_OFFICIAL::judge_offence(MATCH_PLAYER* offender, uint8_t* result, uint8_t offence_type, bool off_pitch) {
    if (!offender || !result) return;
    int c = get_random(offender->fouls_committed) + card_bias();
    uint8_t reason;
    switch (offence_type) {
    case 1: case 6: c += 4, reason = 5; break;
    case 2: c += 10, reason = 8; break;
    case 3: c += 7, reason = 1; break;
    case 4: case 5: c += 100, reason = 12; break;
    default: reason = offence_type; break;
    }
    if (offender->caution_count > 0 && (offence_type == 1 || offence_type == 6) && get_random(allowing_flow()) != 0) {
        *result = CARD_WARNING;
        return;
    }
    const bool on_pitch = offender->slot >= 0 && !off_pitch;
    const int e = get_random(15);
    if (e + 7 < c) {
        if (on_pitch) {
            store_reason(offender, offender->caution_count > 0, reason);
            offender->rating = static_cast<int16_t>(offender->rating - 1000);
            *result = CARD_SENT_OFF;
        } else if (reason == 8 || reason == 12) {
            store_reason(offender, offender->caution_count >= 2, reason);
        }
        return;
    }
    if (!on_pitch) return;
    if (get_random(offender->caution_count * 3 + 5) + 2 < c) {
        const int16_t clock = engine ? engine->clock : 0;
        offender->rating = static_cast<int16_t>(offender->rating + booking_rating_cost(clock, -225));
        if (offender->caution_count > 0) {
            ++offender->caution_count;
            *result = CARD_SECOND_BOOKING;
        } else {
            offender->caution_count = 1;
            *result = CARD_BOOKED;
        }
        store_reason(offender, offender->caution_count != 1, reason);
    } else {
        *result = CARD_WARNING;
    }
}

MATCH_PLAYER* MATCH_OFFICIAL::find_offside_player(uint8_t side, int8_t ball_row, int8_t target_row,
                                                  MATCH_PLAYER* receiver) {
    if (!engine) return nullptr;
    if (engine->is_advantage_open()) return nullptr;
    const int s = side & 1;
    const int line = engine->offside_row[s];
    // Rows counted towards the goal the side attacks.
    auto ahead = [s](int a, int b) { return s == 0 ? a > b : a < b; };
    if (!ahead(target_row, ball_row) || !ahead(target_row, line)) return nullptr;
    if (referee && get_random(running_line() + 25) == 0) {
        strictness = static_cast<int16_t>(strictness - 75);
        return nullptr;
    }
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = engine->get_player(s, i);
        if (!p || p->slot < 0 || p == receiver) continue;
        if (receiver) {
            if (!p->is_in_penalty_area(static_cast<int8_t>(1 - s))) continue;
            if (zone_distance(p->zone_x, p->zone_y, 4, target_row) > get_random(4) + 1) continue;
        }
        const int m = p->movement_roll;
        // How far the player stands beyond the line (negative: behind it).
        const int beyond = s == 0 ? p->zone_y - line : line - p->zone_y;
        if (beyond == -2) {
            if (get_random(6 * m + 500) == 0) {
                strictness = static_cast<int16_t>(strictness - 25);
                return p;
            }
        } else if (beyond == -1) {
            if (get_random(m * m * m + 25) == 0) {
                strictness = static_cast<int16_t>(strictness - 15);
                return p;
            }
        } else if (beyond == 0) {
            if (get_random(3) != 0 && m < get_random(18)) {
                strictness = static_cast<int16_t>(strictness + 15);
                return p;
            }
        } else if (beyond > 0) {
            if (m < get_random(100)) return p;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- the engine's side

uint8_t QX3_MATCH_ENGINE::judge_challenge(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, char style,
                                          uint8_t* foul_class, int8_t* severity, uint8_t* dived) {
    if (!official.engine) official.engine = this;
    return official.judge_challenge(challenger, victim, code, style, foul_class, severity, dived);
}
bool QX3_MATCH_ENGINE::judge_contact_foul(MATCH_PLAYER* p, int16_t kind, uint8_t* foul_class, int8_t* severity) {
    if (!official.engine) official.engine = this;
    return official.judge_contact_foul(p, kind, foul_class, severity);
}
uint8_t QX3_MATCH_ENGINE::decide_card_at_challenge(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t* result,
                                                   uint8_t reason, int8_t severity, bool denies_chance,
                                                   float* weight) {
    if (!official.engine) official.engine = this;
    return official.decide_card_at_challenge(offender, victim, result, reason, severity, denies_chance, weight);
}
uint8_t QX3_MATCH_ENGINE::decide_card(MATCH_PLAYER* offender, uint8_t* result, uint8_t reason, int8_t severity,
                                      bool denies_chance, float* weight) {
    if (!official.engine) official.engine = this;
    return official.decide_card(offender, result, reason, severity, denies_chance, weight);
}
void QX3_MATCH_ENGINE::judge_offence(MATCH_PLAYER* offender, uint8_t* result, uint8_t offence_type, bool off_pitch) {
    if (!official.engine) official.engine = this;
    official.judge_offence(offender, result, offence_type, off_pitch);
}
MATCH_PLAYER* QX3_MATCH_ENGINE::find_offside_player(uint8_t side, int8_t ball_row, int8_t target_row,
                                                    MATCH_PLAYER* receiver) {
    if (!official.engine) official.engine = this;
    return official.find_offside_player(side, ball_row, target_row, receiver);
}

void QX3_MATCH_ENGINE::rate_referee() {
    if (!official.referee || !fixture || !fixture->comp) return;
    if (FRIENDLY::is_friendly_comp(fixture->comp)) return;
    const int reds = side_stats[0].red_cards + side_stats[1].red_cards;
    const int yellows = side_stats[0].yellow_cards + side_stats[1].yellow_cards;
    int mark = official.strictness / 1000;
    if (reds >= 3)
        mark -= 2;
    else if (reds == 2)
        mark -= 1;
    else if (reds == 0)
        mark += 1;
    if (yellows > 5)
        mark -= 1;
    else if (yellows < 3)
        mark += 1;
    if (mark <= 3 && get_random(500) != 0) mark = 4;
    if (mark > 8 && get_random(25) != 0) mark = 8;
    mark = std::clamp(mark, 1, 10);
    match_neighbours.record_referee_match(official.referee->id, static_cast<uint8_t>(reds),
                                          static_cast<uint8_t>(yellows), static_cast<uint8_t>(mark));
}

void QX3_MATCH_ENGINE::adjust_side_ratings(int side, int delta) {
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(side, i);
        if (p && p->slot >= 0) p->rating = static_cast<int16_t>(p->rating + delta);
    }
}

uint8_t QX3_MATCH_ENGINE::get_defensive_cover(const MATCH_PLAYER* p) const {
    if (!p) return 0;
    const int s = p->side & 1;
    if (get_player_slot_position(p) & POS_GK) return keeper_reach[s];
    return nearest_defender[s] == p ? 1 : 0;
}

// ---------------------------------------------------------------- pending foul

void QX3_MATCH_ENGINE::record_pending_foul(int16_t code, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t flag,
                                           uint8_t kind, uint8_t x, uint8_t y, uint8_t arg, uint8_t severity) {
    if (pending_foul.offender) return;
    pending_foul.foul_code = code;
    pending_foul.offender = offender;
    pending_foul.victim = victim;
    pending_foul.foul_flag = flag;
    pending_foul.foul_kind = kind;
    pending_foul.foul_x = x;
    pending_foul.foul_y = y;
    pending_foul.foul_arg = arg;
    pending_foul.foul_severity = severity;
}

void QX3_MATCH_ENGINE::clear_pending_foul() { pending_foul = PENDING_FOUL{}; }

uint8_t QX3_MATCH_ENGINE::get_pending_foul_side() const {
    if (!pending_foul.offender) return 255;
    return static_cast<uint8_t>(1 - (pending_foul.offender->side & 1));
}

namespace {

// The ball has gone past the foul's row in the direction the beneficiary
// attacks.
bool ball_past_foul_row(const QX3_MATCH_ENGINE* e, int beneficiary) {
    const int row = e->pending_foul.foul_y;
    return beneficiary == 0 ? e->ball_y > row : e->ball_y < row;
}

}  // namespace

bool QX3_MATCH_ENGINE::is_advantage_open() {
    if (!pending_foul.offender) return false;
    const int beneficiary = get_pending_foul_side();
    if (!ball_holder || ball_holder->side == pending_foul.offender->side) return true;
    if (!ball_past_foul_row(this, beneficiary)) return true;
    clear_pending_foul();
    return false;
}

uint8_t QX3_MATCH_ENGINE::get_shot_mode() {
    if (!pending_foul.offender) return 1;
    if (possession_side == pending_foul.offender->side) return 2;
    if (pending_foul.foul_kind != 8 && (possession_side == 0 || possession_side == 1) &&
        is_in_penalty_area(possession_side == 0 ? 1 : 0, pending_foul.foul_x, pending_foul.foul_y))
        return 2;
    if (get_random(200) == 0) return 2;
    clear_pending_foul();
    return 1;
}

void QX3_MATCH_ENGINE::apply_foul_reaction(MATCH_PLAYER* p, float v) {
    if (!p) return;
    const int s = p->side & 1;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* q = get_player(s, i);
        if (!q || !q->staff) continue;
        if (q == p)
            q->apply_reaction(v);
        else if (q->zone_x < 0)
            q->apply_reaction(static_cast<float>(v * 0.16666666666666666 + 0.83));
        else
            q->apply_reaction(static_cast<float>((v + 1) * 0.5));
    }
}

void QX3_MATCH_ENGINE::apply_side_reaction(int side, float v) {
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* q = get_player(side, i);
        if (q && q->staff) q->apply_reaction(v);
    }
}

// With a restart pending the advantage is gained once the beneficiary holds
// the ball past the foul's row, else the foul is given one time in five; in
// open play one time in seven the referee brings play back.
bool QX3_MATCH_ENGINE::check_advantage_in_play() {
    if (!pending_foul.offender) return false;
    const uint8_t beneficiary = get_pending_foul_side();
    if (restart != 0) {
        if (ball_holder && ball_holder->side == beneficiary && ball_past_foul_row(this, beneficiary)) {
            clear_pending_foul();
            return false;
        }
        if (get_random(5) != 0) return false;
        return award_pending_foul();
    }
    if (get_random(7) != 0) return false;
    raise(this, 8431, nullptr, beneficiary < 2 ? beneficiary : 255);
    return award_pending_foul();
}

bool QX3_MATCH_ENGINE::award_pending_foul() {
    MATCH_PLAYER* offender = pending_foul.offender;
    // 1.
    if (!offender) return false;
    const int off_side = offender->side & 1;
    const int beneficiary = 1 - off_side;
    if (restart != 0) {
        if (possession_side == beneficiary && ball_past_foul_row(this, beneficiary)) {
            clear_pending_foul();
            return false;
        }
        raise(this, 8432, nullptr, off_side);
    }
    MATCH_PLAYER* victim = pending_foul.victim;
    uint8_t kind = pending_foul.foul_kind;
    const int code = pending_foul.foul_code;
    const int severity = static_cast<int8_t>(pending_foul.foul_severity);
    const int8_t fx = static_cast<int8_t>(pending_foul.foul_x), fy = static_cast<int8_t>(pending_foul.foul_y);
    auto place_ball = [&] {
        ball_x = fx;
        ball_y = fy;
        if (ball_holder) ball_holder->release_ball();
        ball_holder = nullptr;
        possession_side = static_cast<uint8_t>(beneficiary);
    };
    // 2. Offside.
    if (kind == 8) {
        raise(this, 8430, offender, off_side);
        ++side_stats[off_side].offsides;
        ++offender->offsides;
        place_ball();
        restart = 7;
        clear_pending_foul();
        return true;
    }
    // 3.-4. The card and the foul's events.
    float v = 1.5f;
    int card_event = 0;
    if (victim) {
        decide_card_at_challenge(offender, victim, &kind, pending_foul.foul_arg, static_cast<int8_t>(severity), false,
                                 &v);
        int foul_event;
        switch (code) {
        case 1: foul_event = 8452; break;
        case 12: foul_event = 8455; break;
        case 19: case 33: foul_event = 8449; break;
        case 21: foul_event = 8451; break;
        case 34: foul_event = 8453; break;
        case 41: foul_event = 8450; break;
        case 42: foul_event = 8446; break;
        case 43: foul_event = 8447; break;
        case 44: foul_event = 8448; break;
        case 45: foul_event = 8445; break;
        case 46: foul_event = 8454; break;
        default: foul_event = 8444; break;
        }
        raise(this, foul_event, offender, off_side, victim);
        switch (kind) {
        case 2: card_event = 8185; break;
        case 3: card_event = 8183; break;
        case 4: card_event = 8184; break;
        case 5: card_event = 8182; break;
        default: card_event = get_random(7) + 2 < severity ? 8458 : 0; break;
        }
    } else {
        decide_card(offender, &kind, pending_foul.foul_arg, static_cast<int8_t>(severity), false, &v);
        raise(this, 8443, offender, off_side);
        switch (kind) {
        case 2: card_event = 8185; break;
        case 3: card_event = 8183; break;
        case 4: card_event = 8184; break;
        case 6: card_event = 8181; break;
        default: card_event = get_random(7) + 2 < severity ? 8458 : 0; break;
        }
    }
    // 5. The restart.
    bool penalty = false;
    if (kind == 7) {
        restart = 7;
    } else if (is_in_penalty_area(off_side, fx, fy)) {
        penalty = true;
        restart = 5;
        raise(this, 8058, nullptr, beneficiary);
        offender->rating = static_cast<int16_t>(offender->rating - 500);
        penalty_victim = victim;
    } else {
        restart = 6;
    }
    place_ball();
    // 6. Card events.
    const bool sent_off = kind >= 3 && kind <= 6;
    if (card_event) {
        if (get_random(4) == 0) {
            const int a = get_random(20);
            if (a < get_random(severity)) raise(this, 8437, nullptr, 0);
            raise(this, 8457, offender, off_side);
        }
        raise(this, card_event, offender, off_side);
        if (sent_off) take_player_off(offender, 0);
    }
    if (!penalty) raise(this, 8057, nullptr, beneficiary);
    // 7. Remarks and reactions.
    if (!is_foul_challenge(code)) {
        const int remark_side = victim ? beneficiary : off_side;
        if (get_random(9) == 0) {
            raise(this, 8415, nullptr, remark_side);
            if (get_random(3) == 0) raise(this, 8416, nullptr, remark_side);
        }
        if ((sent_off || penalty) && get_random(7) == 0) raise(this, 8409, nullptr, remark_side);
        apply_foul_reaction(offender, v);
        offender->react_to_foul(false);
    }
    // 8.
    clear_pending_foul();
    return true;
}
