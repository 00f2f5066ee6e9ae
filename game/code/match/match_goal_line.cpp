// A ball that was not struck as a shot reaching a goal line between the
// posts: wide, off the woodwork or the keeper, saved or a goal (an own goal
// at the player's own line); and the keeper holding or fumbling a ball he
// has claimed.
#include "match_stoppage.h"

#include "Database_attributes.h"
#include "db_records.h"
#include "errors.h"
#include "formation.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_pl.h"
#include "utils.h"

namespace {

int8_t who(const MATCH_PLAYER* p) { return p ? static_cast<int8_t>(p->squad_no) : -1; }

// An event for the player, with his side unless another is given.
void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* p, int side = -1, int32_t value = 0) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), who(p),
                                   static_cast<int8_t>(side >= 0 ? side : p ? p->side : -1), -1, -1, value);
}
void raise_side(QX3_MATCH_ENGINE* e, int id, int side, int32_t value = 0) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), -1, static_cast<int8_t>(side), -1, -1, value);
}

bool keeper_in_goal(QX3_MATCH_ENGINE* e, const MATCH_PLAYER* k) {
    return k && e->get_player_slot_position(k) == POS_GK;
}

bool record_pending(const QX3_MATCH_ENGINE* e) { return e->get_pending_foul_side() != 255; }

void add_goal(int16_t& counter) {
    if (counter != -1000) counter = static_cast<int16_t>(counter + 1);
}

bool nation_language_8(const QX3_MATCH_ENGINE* e, int side) {
    const qx3_club* c = e->side_club(side);
    return c && c->nation && c->nation->first_language == 8;
}

// The values of one ball arriving at a goal line.
struct ARRIVAL {
    MATCH_PLAYER* P = nullptr;
    MATCH_PLAYER* K = nullptr;
    bool own_line = false;
    int scoring = 0, conceding = 1;
    int T = 0;
    bool high = false;
    int16_t KV = 0;
    uint8_t KR = 0, KP = 0;
    bool great = false, good = false, in_goal = false;
    int c = 0;
    int8_t own = 0, opp = 0;
    uint8_t away = 0, aggregate = 0, variant3 = 0;
    // The event that names the player the ball came off after a save.
    int after_save_event() const { return own_line ? 8475 : 8476; }
};

// The keeper's reward for a save.
void reward_keeper(const ARRIVAL& a) {
    if (!a.in_goal) return;
    MATCH_PLAYER* K = a.K;
    if (a.good) {
        K->rating = static_cast<int16_t>(K->rating + 350);
        if (get_random(K->morale * 20 + 50) == 0 && K->change_morale(static_cast<int8_t>(get_random(4))))
            K->refresh_match_attributes(0);
    } else if (a.great) {
        K->rating = static_cast<int16_t>(K->rating + 600);
        if (get_random(K->morale * 20 + 20) == 0 && K->change_morale(static_cast<int8_t>(get_random(7))))
            K->refresh_match_attributes(0);
    }
}

// The keeper's remark: for a great keeper g and the first of his allowed
// follow-on lines, for a good keeper d, otherwise n.
void keeper_remark(QX3_MATCH_ENGINE* e, const ARRIVAL& a, int g, int d, int n) {
    if (a.great) {
        raise(e, g, a.K);
        for (int id : {8607, 8608, 8624, 8627, 8628, 8629})
            if (a.K->can_raise_event(static_cast<int16_t>(id))) {
                raise(e, id, a.K);
                break;
            }
    } else if (a.good) {
        raise(e, d, a.K);
    } else {
        raise(e, n, a.K);
    }
}

void save(QX3_MATCH_ENGINE* e, const ARRIVAL& a, int share) {
    MATCH_PLAYER* K = a.K;
    reward_keeper(a);
    if (share > 61) {
        // Parried back into play.
        keeper_remark(e, a, 8465, 8463, 8166);
        if (!a.own_line) raise(e, 8476, a.P);
        K->rating = static_cast<int16_t>(K->rating + 140);
        K->busy_steps = static_cast<int8_t>(K->busy_steps + get_random(3) + 1);
        challenge_services.release_ball(e, e->ball_x, e->ball_y, 0, a.own_line ? a.P->side : K->side, false, true,
                                        nullptr);
        if (a.own_line) raise(e, 8475, a.P);
        e->shot_rebound = 1;
    } else if (share > 51) {
        // Tipped away for a corner, beyond the line being attacked.
        keeper_remark(e, a, 8465, 8463, 8164);
        e->ball_y = static_cast<int8_t>(a.scoring == 0 ? 12 : -1);
        e->possession_side = static_cast<uint8_t>(a.scoring);
        e->ball_holder = nullptr;
        raise(e, a.after_save_event(), a.P);
        e->restart = 3;
        raise_side(e, 8053, a.scoring);
    } else {
        // Held.
        K->busy_steps = static_cast<int8_t>(K->busy_steps + get_random(3));
        K->rating = static_cast<int16_t>(K->rating + 200);
        keeper_remark(e, a, 8466, 8464, 8165);
        raise(e, a.after_save_event(), a.P);
        K->take_possession();
    }
}

void annul(QX3_MATCH_ENGINE* e, const ARRIVAL& a) {
    MATCH_PLAYER* P = a.P;
    raise_side(e, 8429, a.scoring);
    const uint8_t s = e->get_pending_foul_side();
    e->award_pending_foul();
    float factor;
    if (s == P->side) {
        raise_side(e, 8415, P->side);
        if (get_random(a.opp - a.own + 3) > 0) raise_side(e, 8409, P->side);
        factor = 3.0f;
    } else {
        if ((a.own == a.opp || a.own - 1 == a.opp) && get_random(40) == 0) raise_side(e, 8409, P->side);
        factor = 1.45f;
    }
    e->apply_foul_reaction(P, factor);
    P->react_to_foul(false);
}

// A check point: one time in three it is passed; otherwise a pending record
// annuls the goal here.
bool annulled_at_check(QX3_MATCH_ENGINE* e, const ARRIVAL& a) {
    if (get_random(3) != 0 && record_pending(e)) {
        annul(e, a);
        return true;
    }
    return false;
}

// The late-goal remark; own and opp already count the goal.
void late_goal_remark(QX3_MATCH_ENGINE* e, const ARRIVAL& a) {
    const int minute = e->clock / 11;
    const bool late = (minute >= 85 && minute <= 89) || minute >= 115;
    const int diff = a.own - a.opp;
    const int S = a.scoring, O = a.conceding;
    if (e->golden_goal) {
        raise_side(e, 8146, S);
        return;
    }
    if (!a.variant3) {
        if (diff == 2 && ((minute >= 70 && e->period_end == 990) || minute >= 106)) {
            raise_side(e, 8144, S);
            e->apply_side_reaction(O, 1.55f);
            return;
        }
        if ((diff == 1 || a.away) && ((minute >= 80 && e->period_end == 990) || minute >= 110)) {
            raise_side(e, 8145, S);
            e->apply_side_reaction(O, 1.45f);
            return;
        }
        if (diff == 0 && !a.away && minute >= 70) {
            const int mine = e->count_players_on_pitch(S);
            const int theirs = e->count_players_on_pitch(O);
            const int v = mine < theirs ? mine : -1;
            if (!late) {
                e->apply_side_reaction(O, v == -1 ? 1.35f : 1.4f);
                raise_side(e, v == -1 ? 8150 : 8151, S, v);
            } else {
                e->apply_side_reaction(O, v == -1 ? 1.45f : 1.65f);
                raise_side(e, v == -1 ? 8152 : 8153, S, v);
            }
            return;
        }
        if (a.own < a.opp && diff >= -2 &&
            (minute >= 80 || (minute >= 70 && a.own == 1) || (minute >= 60 && a.own == 1 && a.opp == 3))) {
            raise_side(e, late ? 8155 : 8154, S);
            return;
        }
    }
    if (a.away && minute < 80) {
        raise_side(e, 8156, S);
        e->apply_side_reaction(O, 1.45f);
    } else {
        e->apply_side_reaction(O, 1.25f);
    }
}

void goal(QX3_MATCH_ENGINE* e, ARRIVAL& a) {
    MATCH_PLAYER* P = a.P;
    MATCH_PLAYER* K = a.K;
    const bool not_keeper = P != K;
    // 1. Credit.
    if (!record_pending(e)) {
        if (e->is_golden_goal()) e->golden_goal = 1;
        if (!a.own_line) {
            P->rating = static_cast<int16_t>(P->rating + 137);
            add_goal(P->club_goals);
            add_goal(P->international_goals);
            add_goal(P->league_season_goals);
            add_goal(P->career_goals);
            add_goal(P->season_goals);
            ++P->goals;
        }
        if (a.in_goal) {
            ++K->goals_conceded;
            const int determination = K->staff ? K->staff->determination : 0;
            const int pressure = K->staff ? K->staff->pressure : 0;
            if (get_random(determination) != 0 && get_random(pressure) != 0)
                P->match_motivation = static_cast<int8_t>(
                    P->match_motivation + get_random(K->goals_conceded * K->goals_conceded));
            K->rating = static_cast<int16_t>(K->rating - (a.KP ? 1100 : 500));
        }
    }
    // 2.
    if ((!a.own_line || not_keeper) && !a.KP && get_random(50) == 0 && a.KR == 0 && a.in_goal) raise(e, 8406, K);
    // 3.-8.
    raise(e, 8191, P, a.own_line ? a.scoring : -1);
    if (annulled_at_check(e, a)) return;
    if (a.own_line) {
        raise(e, record_pending(e) ? 8442 : 8141, P);
        if (record_pending(e)) return annul(e, a);
    } else {
        raise(e, record_pending(e) ? 8469 : 8468, P);
        if (annulled_at_check(e, a)) return;
        if (P->goals == 3) raise(e, P->first_appearance ? 8209 : 8149, P);
        if (record_pending(e)) return annul(e, a);
        // 9.
        raise_goal_milestone(e, P);
    }
    // 10.
    if (a.KR != 0 && a.in_goal && not_keeper) raise(e, 8161, K, -1, a.KR);
    // 11.-12.
    a.own = static_cast<int8_t>(a.own + 1);
    late_goal_remark(e, a);
    // 13.-15.
    if (a.KP && a.KR == 0 && a.in_goal && not_keeper) raise(e, 8405, K);
    e->apply_foul_reaction(P, a.own_line ? 1.7f : 0.1f);
    e->side_stats[a.scoring].goals++;
    // 16. The crowd.
    if (a.own - a.opp > get_random(5) + 2 && get_random(7) == 0 && nation_language_8(e, a.scoring)) {
        raise_side(e, 8471, a.scoring);
    } else if (a.own == a.opp || a.own == a.opp + 1 || a.away) {
        const int first = get_random(120);
        if (first < get_random(e->clock / 11) && nation_language_8(e, a.scoring)) raise_side(e, 8470, a.scoring);
    }
    // 17. Kick-off for the side that conceded.
    e->possession_side = static_cast<uint8_t>(a.conceding);
    e->ball_holder = nullptr;
    e->restart = 8;
    e->kickoff_announced = 0;
}

void arrive(MATCH_PLAYER* P, float strength, bool own_line) {
    QX3_MATCH_ENGINE* e = P->engine;
    if (!e) return;
    ARRIVAL a;
    a.P = P;
    a.own_line = own_line;
    const int ps = P->side & 1;
    a.scoring = own_line ? 1 - ps : ps;
    a.conceding = 1 - a.scoring;
    // 1.
    a.K = e->get_goalkeeper(own_line ? ps : 1 - ps);
    if (!a.K) {
        // Nobody of the side is left on the pitch: the report, and the rest
        // of the match is decided by the quick result rather than ending
        // the program.
        report_failure("match_pl.cpp", __LINE__);
        e->quick_result = 1;
        return;
    }
    const int second = get_random(2000);
    const int first = get_random(1000);
    const int32_t A = (first - second) * (e->ball_travel + 1);
    const float s = strength == 0.0f ? 1.0f : strength;
    a.T = static_cast<int16_t>(trunc_saturated(A / s));
    a.high = e->ball_height >= 4;
    if (!(own_line && P == a.K))
        a.KV = a.K->get_save_score(P->zone_x, P->zone_y, a.high ? 1 : 0, 255, &a.KR, &a.KP);
    a.great = a.KP == 0 && a.KV > 375;
    a.good = a.KP == 0 && a.KV > 260 && a.KV <= 375;
    a.in_goal = keeper_in_goal(e, a.K);
    a.c = goal_line_outcome_class(a.T, a.high);
    // 2.
    if (!own_line && !record_pending(e)) {
        ++P->shots;
        if (a.c == 1) ++P->shots_on_target;
    }
    // 3.
    e->get_score(a.scoring, a.own, a.opp, a.away, a.aggregate, a.variant3, 1);
    // 4. Wide, or off the woodwork.
    if (a.c >= 8) {
        if (own_line) {
            if (a.c == 12 || a.c == 13) raise(e, a.c == 12 ? 8138 : 8139, P, a.scoring);
        } else {
            raise(e, 8134 + (a.c - 8), P);
        }
        if (a.c == 12 || a.c == 13) {
            if (a.KP && a.KR == 0 && a.in_goal && (!own_line || P != a.K)) raise(e, 8405, a.K);
            raise(e, a.after_save_event(), P);
            challenge_services.release_ball(e, e->ball_x, e->ball_y, 2, ps, true, true, nullptr);
            if (a.in_goal) a.K->busy_steps = static_cast<int8_t>(a.K->busy_steps + get_random(3));
            e->shot_rebound = 1;
        }
        return;
    }
    if (a.c != 1) return;
    // 5.-7.
    const int share = goal_line_share(a.T, a.KV);
    if (share > 71)
        goal(e, a);
    else
        save(e, a, share);
}

}  // namespace

int goal_line_outcome_class(int t, bool high) {
    if (t >= 241) return 1;
    if (t >= 234) return high ? 13 : 12;
    if (t >= 230) return high ? 11 : 10;
    if (t >= 190) return high ? 9 : 8;
    if (t >= 10) return high ? (get_random(4) == 0 ? 7 : 6) : 5;
    return high ? (get_random(4) == 0 ? 4 : 3) : 2;
}

int16_t goal_line_share(int t, int keeper_value) {
    const int32_t sum = t + keeper_value;
    if (sum == 0) return 0;
    return static_cast<int16_t>(static_cast<int32_t>(t * 100) / sum);
}

void raise_goal_milestone(QX3_MATCH_ENGINE* e, MATCH_PLAYER* P) {
    auto round = [](int v, int step) { return v >= step && v % step == 0; };
    if (P->first_appearance && P->goals == 1) {
        raise(e, P->can_raise_event(8630) ? 8630 : 8208, P, -1, P->club_goals);
        return;
    }
    const int club = P->club_goals, intl = P->international_goals, league = P->league_season_goals,
              career = P->career_goals, season = P->season_goals;
    if (club == 1)
        raise(e, 8207, P, -1, 1);
    else if (intl == 1)
        raise(e, 8203, P, -1, 1);
    else if (career == 1)
        raise(e, 8210, P, -1, 1);
    else if (round(intl, 10))
        raise(e, 8203, P, -1, intl);
    else if (club == 50 || round(club, 100))
        raise(e, 8202, P, -1, club);
    else if (league != club && (league == 50 || round(league, 100)))
        raise(e, 8204, P, -1, league);
    else if (career != league && round(career, 100))
        raise(e, 8205, P, -1, career);
    else if (season == 1 || round(season, 5))
        raise(e, 8206, P, -1, season);
}

void MATCH_PLAYER::ball_at_attacked_goal_line(float strength) { arrive(this, strength, false); }
void MATCH_PLAYER::ball_at_own_goal_line(float strength) { arrive(this, strength, true); }

bool goalkeeper_catch_rules(MATCH_PLAYER* k, int16_t margin) {
    QX3_MATCH_ENGINE* e = k ? k->engine : nullptr;
    if (!e) return true;
    // 1.
    if (margin > 1000) {
        raise(e, 8162, k);
        return true;
    }
    // 2. The draw on consistency and handling comes first.
    const int hold = get_random(trunc_saturated(k->raw(PA_CONSISTENCY) + k->handling));
    if (hold < get_random(20)) {
        int spread;
        if (k->decisions_roll > get_random(8)) {
            raise(e, 8163, k);
            k->busy_steps = static_cast<int8_t>(k->busy_steps + get_random(2));
            spread = 3;
        } else {
            raise(e, 8559, k);
            k->busy_steps = static_cast<int8_t>(k->busy_steps + get_random(3));
            spread = 1;
        }
        if (get_random(10) != 0) {
            challenge_services.release_ball(e, k->zone_x, k->zone_y, spread, k->side, true, true, nullptr);
        } else {
            MATCH_PLAYER* off = get_random(200) == 0 ? k : nullptr;
            challenge_services.release_ball(e, k->zone_x, k->zone_y, spread, k->side, false, true, off);
        }
        if (spread == 1) {
            k->rating = static_cast<int16_t>(k->rating - 250);
            const int pressure = k->staff ? k->staff->pressure : 0;
            if (get_random(pressure * 30 + 20) == 0 && k->change_morale(static_cast<int8_t>(-get_random(3))))
                k->refresh_match_attributes(0);
        }
        return false;
    }
    // 3.
    raise(e, 8162, k);
    return true;
}
