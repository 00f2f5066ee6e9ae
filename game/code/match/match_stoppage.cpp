// The stoppage: the open-play state is cleared, computer-run sides may
// change their approach, waste time and substitute, the crowd may be heard
// in a shown match, and the pending restart is set up. Also the score from
// one side's view, with a first leg's goals and the away-goals rule.
#include "match_stoppage.h"

#include "Database.h"
#include "Database_attributes.h"
#include "db_records.h"
#include "comp_util.h"
#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_frame.h"
#include "match_man.h"
#include "match_neighbours.h"
#include "transfer_manager.h"
#include "utils.h"
#include "well_known.h"

#include <cstring>

namespace {

void raise_side(QX3_MATCH_ENGINE* e, int id, int side) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), -1, static_cast<int8_t>(side), -1, -1, 0);
}

// The formation name leaves a side free to attack with approaches 1, 2 and
// 5 unless it is one of the two shapes already built for attack.
bool formation_is_free(const MATCH_MAN* m) {
    const char* name = m && m->formation ? m->formation->name : "Not set";
    return std::strcmp(name, "3-4-3") != 0 && std::strcmp(name, "3-5-2 Attacking") != 0;
}

// Sets "forward runs: no" for the slot of every player of the side on the
// pitch.
void no_forward_runs(QX3_MATCH_ENGINE* e, int s) {
    FORMATION* f = e->formation[s];
    if (!f) return;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* p = e->get_player(s, i);
        if (p->slot >= 0 && p->slot <= 10) f->set_player_instruction(p->slot, PI_FORWARD_RUNS_NO);
    }
}

bool is_club(const qx3_club* club, int32_t index) {
    return club && index >= 0 && database.clubs && index < database.club_count && database.clubs + index == club;
}

// Byte 118 (the region) and byte 119 (the first language) of the club's
// nation record; -1 without one.
int nation_region(const qx3_club* c) { return c && c->nation ? c->nation->actual_region : -1; }
int nation_language(const qx3_club* c) { return c && c->nation ? c->nation->first_language : -1; }

// The crowd of the side `crowd_side` makes itself heard about the visiting
// club `other` (the events go with `event_side`).
void crowd_about(QX3_MATCH_ENGINE* e, qx3_club* own_club, qx3_club* other, int crowd_side, int event_side) {
    if (MANAGER_MANAGER::is_club_in_crisis(own_club) && nation_language(own_club) == 8) {
        raise_side(e, 8489, crowd_side);
        return;
    }
    const struct {
        int32_t* index;
        int event;
    } clubs[] = {{&well_known::MIDDLESBROUGH, 8487}, {&well_known::NEWCASTLE_UNITED, 8488},
                 {&well_known::SUNDERLAND, 8547}, {&well_known::METZ, 8550},
                 {&well_known::ASTON_VILLA, 8491}, {&well_known::MANCHESTER_UNITED, 8492},
                 {&well_known::LIVERPOOL, 8493}};
    for (const auto& c : clubs)
        if (is_club(other, *c.index) && get_random(2) == 0) {
            raise_side(e, c.event, event_side);
            return;
        }
    switch (nation_region(other)) {
    case 4:
    case 12: raise_side(e, get_random(2) == 0 ? 8555 : 8554, event_side); break;
    case 13: raise_side(e, get_random(2) == 0 ? 8551 : 8554, event_side); break;
    case 14: raise_side(e, 8472, event_side); break;
    default: break;
    }
}

void crowd_incidents(QX3_MATCH_ENGINE* e) {
    if (!e->live || e->restart == 3 || e->restart == 5) return;
    if (e->restart == 6) {
        if (e->possession_side == 0 && zone_distance(e->ball_x, e->ball_y, 4, 11) < 5) return;
        if (e->possession_side == 1 && zone_distance(e->ball_x, e->ball_y, 4, 0) < 5) return;
    }
    int8_t H = 0, A = 0;
    uint8_t lead = 0, aggregate = 0, variant = 0;
    e->get_score(0, H, A, lead, aggregate, variant, 0);
    const bool home_behind = H < A || (H == A && !lead);
    qx3_club* home = e->side_club(0);
    qx3_club* away = e->side_club(1);
    if (home_behind && get_random(10) == 0) {
        const qx3_staff* manager = e->match_man[0] ? e->match_man[0]->manager : nullptr;
        if (manager && staff_name_is(manager, "Joop Tuinman")) {
            raise_side(e, 8490, 1);
            return;
        }
    }
    const bool P = (get_random(A - H + 1) != 0 && home_behind) || get_random(H - A + 5) == 0;
    if (P) {
        crowd_about(e, home, away, 0, 1);
        return;
    }
    const bool home_ahead = A < H || (H == A && lead);
    const bool Q = (get_random(H - A + 1) != 0 && home_ahead) || get_random(A - H + 5) == 0;
    if (Q) crowd_about(e, away, home, 1, 0);
}

}  // namespace

// The side's formation takes the instructions of its new approach, and the
// change is announced.
void change_side_tactics(QX3_MATCH_ENGINE* e, int s, int old_approach, bool may_announce) {
    MATCH_MAN* m = e->match_man[s];
    const qx3_staff_non_player* M = m ? m->manager_non_player : nullptr;
    const int att = M ? M->attributes[NPA_ATTACKING] : 0;
    const int dir = M ? M->attributes[NPA_DIRECTNESS] : 0;
    const int cf = e->crowd_factor[s];
    const float av = e->approach_value[s];
    const bool free = formation_is_free(m);
    const bool opening = e->clock <= 1;
    int32_t mentality = TI_MENTALITY_NORMAL;
    bool counter = false, behind_ball = false;
    int event = 0;
    const bool old_attacking = old_approach == 1 || old_approach == 2;
    switch (e->approach[s]) {
    case 1:
        mentality = ((M && av < 2.5f && att < 7) || !free) ? TI_MENTALITY_NORMAL : TI_MENTALITY_ATTACKING;
        event = opening ? 8503 : may_announce ? 8505 : 0;
        break;
    case 2:
        if (!M)
            mentality = TI_MENTALITY_NORMAL;
        else if (att > (cf < 1 ? 15 : 18) && free)
            mentality = TI_MENTALITY_ATTACKING;
        else if (att > 5 || cf == 0 || av > 1.0f)
            mentality = TI_MENTALITY_NORMAL;
        else
            mentality = TI_MENTALITY_DEFENSIVE;
        counter = mentality == TI_MENTALITY_DEFENSIVE && dir < (cf < 1 ? 4 : 7);
        if (!opening) {
            if (old_approach == 3 || old_approach == 4 || old_approach == 5)
                event = 8504;
            else if (old_approach == 1 && may_announce)
                event = 8506;
        }
        break;
    case 3:
    case 4:
        if (e->approach[s] == 3)
            mentality = (!M || att < 17) ? TI_MENTALITY_DEFENSIVE : TI_MENTALITY_NORMAL;
        else
            mentality = (M && att >= 19) ? TI_MENTALITY_NORMAL : TI_MENTALITY_DEFENSIVE;
        counter = e->approach[s] == 3 && (!M || dir < (cf < 1 ? 10 : 13));
        behind_ball = e->approach[s] == 4;
        if (opening) {
            event = e->approach[s] == 3 ? 8502 : 8501;
        } else if (old_attacking && may_announce) {
            int8_t own = 0, other = 0;
            uint8_t away = 0, aggregate = 0, variant = 0;
            event = e->get_score(s, own, other, away, aggregate, variant, 0) > 0 ? 8507 : 8509;
        }
        break;
    case 5:
        if (!M)
            mentality = TI_MENTALITY_NORMAL;
        else if (att >= 17 && free)
            mentality = TI_MENTALITY_ATTACKING;
        else if (att < 13)
            mentality = TI_MENTALITY_DEFENSIVE;
        else
            mentality = TI_MENTALITY_NORMAL;
        counter = !M || dir < (cf < 1 ? 10 : 13);
        event = may_announce ? 8508 : 0;
        break;
    default:
        return;
    }
    if (FORMATION* f = e->formation[s]) {
        f->set_team_instruction(mentality);
        f->set_team_instruction(counter ? TI_COUNTER_ATTACK_YES : TI_COUNTER_ATTACK_NO);
        f->set_team_instruction(behind_ball ? TI_MEN_BEHIND_BALL_YES : TI_MEN_BEHIND_BALL_NO);
    }
    if (event) {
        raise_side(e, event, s);
        if (event >= 8505 && event <= 8509) e->approach_announced_at[s] = e->clock;
    }
    if (e->approach[s] == 1)
        e->push_forward_runs(s);
    else
        no_forward_runs(e, s);
}

qx3_club* QX3_MATCH_ENGINE::side_club(int side) const {
    const int s = side & 1;
    if (match_man[s] && match_man[s]->club) return match_man[s]->club;
    if (fixture) return s == 0 ? fixture->home : fixture->away;
    return nullptr;
}

void QX3_MATCH_ENGINE::handle_stoppage() {
    // 1. The open-play state.
    flight_steps = 0;
    flight_receiver = nullptr;
    attack_build_up = attack_danger = 0;
    ball_travel = 0;
    ball_height = 0;
    previous_holder = previous_passer = nullptr;
    last_passer = ball_receiver = nullptr;
    last_pass_x = last_pass_y = 255;
    last_pass_margin = 0;
    next_actor = nullptr;
    shot_rebound = 0;
    clear_pending_foul();
    // 2.
    if (golden_goal) return;
    // 3. Who may announce a change of approach.
    bool may_announce[2];
    for (int s = 0; s < 2; ++s) {
        if (restart == 8) {
            may_announce[s] = true;
            approach_value[s] = -1000.0f;
        } else {
            may_announce[s] = clock - approach_announced_at[s] > 165;
        }
    }
    // 4. Approaches.
    bool changed[2] = {};
    int old_approach[2] = {approach[0], approach[1]};
    if (restart != 5) {
        for (int s = 0; s < 2; ++s) {
            if (!match_man[s]) continue;
            const int a = match_man[s]->choose_approach();
            if (a != approach[s] || clock <= 1) {
                changed[s] = true;
                old_approach[s] = approach[s];
                approach[s] = static_cast<uint8_t>(a);
            }
        }
    }
    // 5. Time wasting by the side in possession protecting a result.
    if (possession_side <= 1 && (approach[possession_side] == 3 || approach[possession_side] == 4)) {
        const int v = get_random(10);
        clock = static_cast<int16_t>(clock + v);
        added_time = static_cast<int8_t>(added_time + get_random(v / 2));
        const int other = 1 - possession_side;
        if (approach[other] == 1)
            for (int i = 0; i < 20; ++i) {
                MATCH_PLAYER* p = get_player(other, i);
                if (p->staff) p->apply_reaction(static_cast<float>(v * 0.11111111 + 1));
            }
    }
    // 6. Substitutions.
    for (int s = 0; s < 2; ++s) {
        if (is_side_human(s) || !match_man[s]) continue;
        if (get_random(50) + 10 < clock / 11 && clock - last_substitution_check[s] > 55) {
            match_man[s]->make_substitutions(0);
            last_substitution_check[s] = clock;
            compute_team_shape_score(s);
            assign_man_marking();
        }
    }
    // 7. Tactical change.
    for (int s = 0; s < 2; ++s)
        if (changed[s] && !is_side_human(s)) change_side_tactics(this, s, old_approach[s], may_announce[s]);
    // 8. Crowd incidents.
    crowd_incidents(this);
    // 9. The restart.
    switch (restart) {
    case 1: break;
    case 2: setup_throw_in(); break;
    case 3: setup_corner(); break;
    case 4: setup_goal_kick(); break;
    case 5: setup_penalty(); break;
    case 6:
    case 7: setup_free_kick(); break;
    case 8: setup_kick_off(); break;
    default: report_fatal("match_eng.cpp", __LINE__);
    }
}

int8_t QX3_MATCH_ENGINE::get_score(int side, int8_t& own, int8_t& other, uint8_t& away_lead, uint8_t& aggregate,
                                   uint8_t& round_variant_3, int extra_goal) {
    // 1.
    const int s = side & 1;
    away_lead = aggregate = round_variant_3 = 0;
    int goals[2] = {side_stats[0].goals, side_stats[1].goals};
    const int extra = extra_goal ? 1 : 0;
    // 2.
    if (fixture && get_round_code_variant(fixture->round_code) == 3) round_variant_3 = 1;
    // 3. A first leg: aggregate goals and the away-goals rule.
    if (fixture && fixture->home_first_leg_goals != 255) {
        const int first_leg0 = fixture->home_first_leg_goals;
        const int first_leg1 = fixture->away_first_leg_goals == 255 ? 0 : fixture->away_first_leg_goals;
        const int away_goals1 = side_stats[1].goals + (s == 1 ? extra : 0);
        goals[0] += first_leg0;
        goals[1] += first_leg1;
        aggregate = 1;
        const int word = fixture->comp_value_2;
        const bool level = goals[s] + extra == goals[1 - s];
        if (level && !(word & 0x04) && (!(word & 0x4000) || period_end > 990)) {
            // Side 0's away goals are its first-leg goals; side 1's are
            // those of this match (a hypothetical home goal is not one).
            const int leader = away_goals1 < first_leg0 ? 0 : away_goals1 > first_leg0 ? 1 : -1;
            if (leader == s) away_lead = 1;
        }
    }
    own = static_cast<int8_t>(goals[s]);
    other = static_cast<int8_t>(goals[1 - s]);
    // 4.
    if (away_lead) return 1;
    return static_cast<int8_t>(own - other);
}
