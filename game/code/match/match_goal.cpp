// The ball is in the net: the goal is credited (or counted as an assist when
// it went in off another player), the scorer's, passer's and goalkeeper's
// ratings move, the goal is announced by how good the move was, by the
// scorer's milestones and by the minute and the score, and play restarts
// with a kick-off. A goal scored while a foul or offside is pending is
// annulled and the pending decision given instead; a shoot-out goal counts
// only in the shoot-out.
#include "db_records.h"
#include "formation.h"
#include "match_frame.h"
#include "match_shot.h"
#include "match_stoppage.h"
#include "utils.h"

#include <algorithm>
#include <cstring>

namespace shot_phase {

void change_goal_counters(MATCH_PLAYER* p, int d) {
    for (int16_t* c :
         {&p->club_goals, &p->international_goals, &p->league_season_goals, &p->career_goals, &p->season_goals})
        if (*c != -1000) *c = static_cast<int16_t>(*c + d);
    p->goals = static_cast<uint8_t>(p->goals + d);
}

namespace {
bool pending(const SHOT& s) { return s.e->pending_foul.offender != nullptr; }

int16_t at_least(int rating, int floor) { return static_cast<int16_t>(std::clamp(std::max(rating, floor), -32768, 32767)); }

// The goal is taken back and the pending decision given.
void annul(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1;
    raise_side(s, 8429, ps);
    const int beneficiary = e->get_pending_foul_side();
    e->award_pending_foul();
    float f;
    if (beneficiary == ps) {
        raise_side(s, 8415, ps);
        if (get_random(s.opp - s.own + 3) > 0) raise_side(s, 8409, ps);
        f = 3.0f;
    } else {
        if ((s.own == s.opp || s.own - 1 == s.opp) && get_random(40) == 0) raise_side(s, 8409, ps);
        f = 1.45f;
    }
    e->apply_foul_reaction(p, f);
    p->react_to_foul(false);
    if (s.goal_credited) {
        change_goal_counters(p, -1);
        s.goal_credited = false;
    }
}

// A check point of the goal's commentary: two times in three a pending
// decision annuls the goal here.
bool check_point(SHOT& s) {
    if (get_random(3) != 0 && pending(s)) {
        annul(s);
        return true;
    }
    return false;
}

void surname_remark(SHOT& s, bool two_in_three) {
    if (!s.e->live) return;
    const bool chosen = two_in_three ? get_random(3) != 0 : get_random(8) == 0;
    if (!chosen) return;
    const qx3_staff* st = s.shooter->staff;
    if (st && st->second_name && std::strcmp(st->second_name->name, "Trenholm") == 0) raise(s, 8556, s.shooter);
}

void goal_remark(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    if (s.type == 51) {
        raise(s, s.mode == 1 ? 8143 : 8440, p);
    } else {
        e->attack_build_up -= e->attack_danger;
        const int32_t danger = e->attack_danger, build = e->attack_build_up;
        if (pending(s) || s.mode == 5 || s.mode == 6) {
            if (s.P == 0)
                raise(s, 8441, p);
            else
                raise(s, 8442, e->last_blocker);
        } else if (s.great_chance && s.P == 0) {
            raise(s, 8218, p);
        } else if (danger > 1400) {
            raise(s, build > 1680 ? 8211 : build > 1080 ? 8213 : 8219, p);
            nudge_morale(p, get_random(8));
        } else if (s.great_chance) {
            raise(s, 8220, p);
            raise(s, s.mode == 1 ? 8141 : 8442, e->last_blocker);
            nudge_morale(p, get_random(6));
        } else if (danger > 900) {
            raise(s, build > 1080 ? 8214 : 8216, p);
            nudge_morale(p, get_random(6));
        } else if (build > 1680) {
            raise(s, 8217, p);
            nudge_morale(p, get_random(4));
        } else if (s.mode == 1) {
            if (s.P == 0) {
                raise(s, 8140, p);
                surname_remark(s, true);
            } else {
                raise(s, 8141, e->last_blocker);
            }
        } else {
            if (s.P == 0) {
                raise(s, 8441, p);
                surname_remark(s, false);
            } else {
                raise(s, 8442, e->last_blocker);
            }
        }
    }
    if (s.O == 14) raise(s, 8565, p);
    if (s.O == 15) raise(s, 8566, p);
}

// The scorer's milestone remark, then his reaction.
void milestones(SHOT& s) {
    raise_goal_milestone(s.e, s.shooter);
    scorer_reaction(s);
}

// The remark on the minute and the score, with the other side's reaction.
void score_remark(SHOT& s) {
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = s.shooter->side & 1, other = 1 - ps;
    if (e->golden_goal) {
        raise_side(s, 8146, ps);
        return;
    }
    if (s.round_variant_3) return;
    const int minute = e->clock / 11;
    const bool late = (minute >= 85 && minute <= 89) || minute >= 115;
    const bool normal_time = e->period_end == 990;
    const int diff = s.own - s.opp;
    if (diff == 2 && ((minute >= 70 && normal_time) || minute >= 106)) {
        raise_side(s, 8144, ps);
        e->apply_side_reaction(other, 1.55f);
    } else if ((diff == 1 || s.away_lead) && ((minute >= 80 && normal_time) || minute >= 110)) {
        raise_side(s, 8145, ps);
        e->apply_side_reaction(other, 1.45f);
    } else if (diff == 0 && !s.away_lead && minute >= 70 && !s.aggregate) {
        const int mine = e->count_players_on_pitch(ps);
        const int theirs = e->count_players_on_pitch(other);
        const int v = mine < theirs ? mine : -1;
        if (!late) {
            e->apply_side_reaction(other, v == -1 ? 1.35f : 1.4f);
            raise_side(s, v == -1 ? 8150 : 8151, ps, v);
        } else {
            e->apply_side_reaction(other, v == -1 ? 1.45f : 1.65f);
            raise_side(s, v == -1 ? 8152 : 8153, ps, v);
        }
    } else if (diff > -3 && diff < 0 &&
               (minute >= 80 || (minute >= 70 && s.own == 1) || (minute >= 60 && s.own == 1 && s.opp == 3))) {
        raise_side(s, late ? 8155 : 8154, ps);
    } else if (s.away_lead && minute < 80) {
        raise_side(s, 8156, ps);
        e->apply_side_reaction(other, 1.45f);
    }
}

// The end of a goal that stands: the keeper's remark, the side's credit and
// remarks, and the kick-off.
void goal_stands(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1, other = 1 - ps;
    if (s.KP && s.KR == 0 && s.keeper_in_goal()) raise(s, 8405, s.K);
    if (s.mode == 1) {
        e->apply_foul_reaction(p, 0.02f);
        e->adjust_side_ratings(ps, 150);
        e->adjust_side_ratings(other, -135);
        ++e->side_stats[ps].goals;
        struct REMARK {
            int16_t id;
            bool own_side;
        };
        static const REMARK remarks[] = {
            {8611, true},  {8612, true},  {8613, true},  {8614, false}, {8615, false}, {8616, false}, {8617, false},
            {8618, true},  {8619, true},  {8620, false}, {8621, true},  {8622, false}, {8623, false},
        };
        for (const REMARK& r : remarks) {
            const int side = r.own_side ? ps : other;
            int32_t value = 0;
            if (e->can_raise_side_event(static_cast<uint8_t>(side), r.id, &value)) {
                raise_side(s, r.id, side, r.id >= 8619 ? value : 0);
                break;
            }
        }
        const int minute = e->clock / 11;
        if (s.own - s.opp > get_random(5) + 2 && get_random(2) == 0 && nation_byte_is_8(e, ps)) {
            raise_side(s, 8471, ps);
        } else if ((s.own == s.opp || s.own - 1 == s.opp || s.away_lead) && draw_greater(minute, 50) &&
                   nation_byte_is_8(e, ps)) {
            raise_side(s, 8470, ps);
        }
    }
    e->possession_side = static_cast<uint8_t>(other);
    e->ball_holder = nullptr;
    e->restart = 8;
    e->kickoff_announced = 0;
}
}  // namespace

void goal(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    MATCH_PLAYER* K = s.K;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1;
    s.went_in = true;
    // 20. A shoot-out goal counts only in the shoot-out.
    if (s.mode == 3 || s.mode == 4) {
        ++e->side_stats[ps].shootout_goals;
        raise(s, 8192, p);
        if (s.mode == 3) raise(s, 8494, p);
        if (check_point(s)) return;
        e->apply_side_reaction(1 - ps, 1.25f);
        if (pending(s)) {
            annul(s);
            return;
        }
        goal_stands(s);
        return;
    }
    // 1.
    if (s.mode == 1) {
        if (pending(s)) e->clear_pending_foul();
        if (s.type == 51 && e->penalty_victim && e->penalty_victim != p) ++e->penalty_victim->assists;
        switch (e->set_piece_shape) {
        case 255: case 7: ++e->side_stats[ps].set_piece_goals[1]; break;
        case 3: ++e->side_stats[ps].set_piece_goals[0]; break;
        case 6: ++e->side_stats[ps].set_piece_goals[2]; break;
        default: break;
        }
        if (e->is_golden_goal()) e->golden_goal = 1;
        if (s.type == 51) ++p->penalties_scored;
    }
    // 2.
    if (s.P == 0) {
        change_goal_counters(p, 1);
        s.goal_credited = true;
    }
    // 3.
    if (s.mode == 1) {
        if (s.P == 0) {
            if (s.type == 51) {
                p->rating = static_cast<int16_t>(p->rating + 700);
            } else {
                p->rating = static_cast<int16_t>(p->rating + 650);
                if (get_random((p->morale + 1) * 20) == 0) nudge_morale(p, get_random(8));
            }
            p->rating = at_least(p->rating, (p->goals + 5) * 1000);
        } else {
            ++p->assists;
            p->rating = static_cast<int16_t>(p->rating + 275);
            if (get_random(p->morale * 20 + 50) == 0) nudge_morale(p, get_random(4));
            p->rating = at_least(p->rating, trunc_saturated((p->assists * 0.5 + 4.5) * 1000));
        }
        if (s.keeper_in_goal()) {
            ++K->goals_conceded;
            if (get_random(staff_determination(K)) != 0 && get_random(staff_pressure(K)) != 0)
                p->match_motivation = static_cast<int8_t>(p->match_motivation +
                                                          get_random(K->goals_conceded * K->goals_conceded));
            if (s.type != 51) K->rating = static_cast<int16_t>(K->rating - 500);
            if (s.KP)
                K->rating = static_cast<int16_t>(K->rating + std::max(trunc_saturated((s.D + 0.25) * -600 * 0.5), -1000));
        }
        if (p == e->previous_holder && e->previous_passer) {
            MATCH_PLAYER* passer = e->previous_passer;
            ++passer->assists;
            passer->rating = static_cast<int16_t>(passer->rating + 275);
            if (!s.key_pass && passer->action != 52 && passer->action != 55) {
                ++passer->key_passes;
                passer->rating = static_cast<int16_t>(passer->rating + 225);
                e->attack_build_up += 275;
            }
        }
    }
    // 4.
    if (s.type != 51 && s.type != 58 && !s.KP && get_random(50) == 0 && s.KR == 0 && s.keeper_in_goal())
        raise(s, 8406, K);
    // 5.
    raise(s, 8191, p);
    // 6.
    goal_remark(s);
    // 7.
    if (check_point(s)) return;
    // 8. Hat-trick.
    if (s.P == 0 && p->goals == 3) raise(s, p->first_appearance ? 8209 : 8149, p);
    // 9.
    if (s.mode == 5 || s.mode == 6) {
        retake(s);
        return;
    }
    // 10.
    if (check_point(s)) return;
    // 11.
    if (s.P == 0 && s.Y >= 20) raise(s, s.Y <= 25 ? 8095 : s.Y <= 40 ? 8096 : 8097, p, s.Y);
    // 12.
    if (check_point(s)) return;
    // 13.
    if (s.P == 0) milestones(s);
    // 14.
    if (check_point(s)) return;
    // 15.
    if (e->keeper_beaten == 0 && s.keeper_in_goal() && s.KR != 0) raise(s, 8161, K, s.KR);
    // 16.
    if (check_point(s)) return;
    // 17.
    s.own = static_cast<int8_t>(s.own + 1);
    // 18.
    score_remark(s);
    // 19.
    if (pending(s)) {
        annul(s);
        return;
    }
    // 21.
    goal_stands(s);
}

}  // namespace shot_phase
