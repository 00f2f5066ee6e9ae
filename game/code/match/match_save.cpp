// A shot on target against the goalkeeper: the shooter's share of score and
// save value decides between a goal and three kinds of save (parried back
// into play, tipped away for a corner, held), with the keeper's rating and
// the commentary that names him.
#include "formation.h"
#include "match_shot.h"
#include "utils.h"

namespace shot_phase {

namespace {
// The keeper's class remark of the band (1 parried, 2 corner, 3 held).
void class_remark(SHOT& s, int band) {
    MATCH_PLAYER* K = s.K;
    if (s.great_keeper) {
        raise(s, band == 3 ? 8466 : 8465, K);
        opponent_reaction(s, K);
    } else if (s.good_keeper) {
        raise(s, band == 3 ? 8464 : 8463, K);
    } else if (band == 1) {
        raise(s, 8166, K);
    } else if (band == 2) {
        raise(s, 8164, K);
    } else {
        raise(s, 8165, K);
        shooter_reaction(s);
    }
}

// The opening remark of every band; true when the keeper's own remark was
// raised (it silences the shooter remarks that follow).
bool opening_remark(SHOT& s, int band) {
    MATCH_PLAYER* p = s.shooter;
    if (s.mode == 3 || s.mode == 4) {
        raise(s, 8200, p);
        if (s.mode == 3) {
            raise(s, 8482, s.K);
            return true;
        }
        raise(s, 8564, p);
        class_remark(s, band);
        return false;
    }
    if (s.type == 51) {
        if (s.mode == 1) raise(s, 8142, p);
        raise(s, 8482, s.K);
        return true;
    }
    class_remark(s, band);
    return false;
}

bool big_chance(const SHOT& s) { return s.e->attack_build_up > 1680 || (s.great_chance && s.P == 0); }
}  // namespace

float save_share(int32_t score, int32_t keeper_value) {
    const int32_t sum = keeper_value + score;
    if (sum == 0) return 0.0f;
    return static_cast<float>(100 * score) / static_cast<float>(sum);
}

void keeper_contest(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    MATCH_PLAYER* K = s.K;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1;
    // 1.
    float share = save_share(s.score, s.KV);
    if (share <= 68.0f && (e->pitch_condition == 2 || e->pitch_condition == 8)) share += 2.0f;
    // 2.
    if (share > 71.0f) {
        goal(s);
        return;
    }
    // 3.
    if (s.keeper_in_goal()) {
        if (s.good_keeper) {
            K->rating = static_cast<int16_t>(K->rating + 350);
            if (get_random(K->morale * 20 + 50) == 0) nudge_morale(K, get_random(4));
        } else if (s.great_keeper) {
            K->rating = static_cast<int16_t>(K->rating + 600);
            if (get_random((K->morale + 1) * 20) == 0) nudge_morale(K, get_random(7));
        }
    }
    if (share > 61.0f) {
        // 4. Parried back into play.
        const bool flag = opening_remark(s, 1);
        if (s.mode == 5 || s.mode == 6) {
            retake(s);
            return;
        }
        if (s.mode != 2) K->rating = static_cast<int16_t>(K->rating + (s.type == 51 ? 1000 : 140));
        if (s.mode == 3 || s.mode == 4) return;
        K->busy_steps = static_cast<int8_t>(K->busy_steps + get_random(3) + 1);
        e->release_ball(4, static_cast<int8_t>(s.goal_row()), 0, K->side & 1, false, s.type != 51, nullptr);
        e->shot_rebound = 1;
        if (!flag && e->restart != 0) {
            if (big_chance(s))
                raise(s, 8224, p);
            else if (!s.great_chance && s.P == 0 && s.Y >= 25 && s.mode == 1)
                raise(s, 8094, p, s.Y);
        }
        return;
    }
    if (share > 51.0f) {
        // 5. Tipped away for a corner.
        const bool flag = opening_remark(s, 2);
        afterthoughts(s);
        if (!flag) {
            if (big_chance(s)) raise(s, 8224, p);
            if (s.mode != 2 && s.mode != 5 && s.mode != 6) K->rating = static_cast<int16_t>(K->rating + 120);
        }
        if (s.mode == 3 || s.mode == 4) return;
        if (s.mode == 5 || s.mode == 6) {
            retake(s);
            return;
        }
        e->ball_y = static_cast<int8_t>(s.behind_goal_row());
        e->possession_side = static_cast<uint8_t>(ps);
        e->ball_holder = nullptr;
        e->restart = 3;
        raise_side(s, 8053, ps);
        return;
    }
    // 6. Held.
    K->busy_steps = static_cast<int8_t>(K->busy_steps + get_random(3));
    K->rating = static_cast<int16_t>(K->rating + (s.type == 51 ? 1300 : 200));
    const bool flag = opening_remark(s, 3);
    afterthoughts(s);
    if (!flag) {
        if (big_chance(s)) {
            raise(s, 8224, p);
        } else {
            const int H = 300 + (s.great_keeper ? 400 : 0) + (s.good_keeper ? 200 : 0);
            if (p->shot_composure > H || s.type == 58) raise(s, 8157, p, p->goals);
            pressure_remark(s, 3);
        }
    }
    if (s.mode == 5 || s.mode == 6) {
        retake(s);
        return;
    }
    K->take_possession();
}

}  // namespace shot_phase
