// The penalty shoot-out: one kick per call, either played out on the pitch
// through the player's decision and shot code (so that it can be shown) or
// resolved at once as a quick kick; the takers, the pressure of the moment,
// sudden death and the result.
#include "match_incidents.h"

#include "fixture.h"
#include "Database_staff.h"
#include "human_manager.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_man.h"
#include "match_pl.h"
#include "match_turn.h"
#include "player_ratings.h"
#include "tactics.h"
#include "utils.h"

#include <algorithm>
#include <cstring>

namespace {

int tr(double x) { return trunc_saturated(x); }

using incidents::raise;

int index_of(QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p) {
    return static_cast<int>(p - e->get_player(p->side & 1, 0));
}

// A human manager picks the side's takers himself: he is in play, not on
// holiday, and the side is his club's first team, a national side or a
// reserve side he runs too.
bool human_picks_takers(const QX3_MATCH_ENGINE* e, int side) {
    const MATCH_MAN* m = e->match_man[side];
    if (!m || !m->club || !m->manager || !human_manager || !is_human_manager_staff(m->manager)) return false;
    if (human_manager->is_not_playing(m->manager) || human_manager->is_on_holiday(m->manager)) return false;
    return !m->second_team || is_national_team(m->club) || human_manager->controls_reserve_team(m->manager);
}

// The computer's next taker: the best penalty taker not yet chosen, from
// all the side's players again once every one has been chosen. Null when
// the side has nobody who could take a kick.
MATCH_PLAYER* next_computer_taker(QX3_MATCH_ENGINE* e, int side) {
    MATCH_PLAYER* p = e->choose_set_piece_taker(side, 5, e->shootout_chosen[side]);
    if (p) return p;
    std::memset(e->shootout_chosen[side], 0, sizeof e->shootout_chosen[side]);
    return e->choose_set_piece_taker(side, 5, e->shootout_chosen[side]);
}

// The taker of side s's next kick: the chosen one when he can still take
// it, else the next the computer would pick.
MATCH_PLAYER* kick_taker(QX3_MATCH_ENGINE* e, int s) {
    const int n = e->shootout_kicks_taken[s] % 11;
    const int index = e->shootout_takers[s][n];
    if (shootout::is_valid_taker(e, s, index)) return e->get_player(s, index);
    return next_computer_taker(e, s);
}

void place(MATCH_PLAYER* p, int x, int y) {
    if (p) p->set_zone(static_cast<int8_t>(x), static_cast<int8_t>(y));
}

}  // namespace

namespace shootout {
bool is_valid_taker(QX3_MATCH_ENGINE* e, int side, int index) {
    if (!e || index < 0 || index > 19) return false;
    const MATCH_PLAYER* p = e->get_player(side & 1, index);
    return p && p->slot >= 0 && p->slot <= 10 && p->staff;
}
}  // namespace shootout

void QX3_MATCH_ENGINE::choose_shootout_takers() {
    std::memset(shootout_chosen, 0, sizeof shootout_chosen);
    std::memset(shootout_takers, 255, sizeof shootout_takers);
    for (int side = 0; side < 2; ++side) {
        // A side without a sheet has no takers of its own (the sheet query
        // would answer 0, the first player, for every kick).
        const MATCH_MAN* m = match_man[side];
        TEAM_SHEET sheet;
        const bool human = human_picks_takers(this, side) && tactics &&
                           tactics->copy_team_sheet(sheet, m->club, m->second_team);
        for (int n = 0; n < 11; ++n) {
            MATCH_PLAYER* p = nullptr;
            if (human) {
                // The sheet's slot is the player's index; an unset or empty
                // slot, or a player no longer on the pitch, cannot take a
                // kick, and the computer's pick stands in for him.
                const int index = tactics->get_shootout_taker(n, m->club, m->second_team);
                if (shootout::is_valid_taker(this, side, index)) p = get_player(side, index);
            }
            if (!p) p = next_computer_taker(this, side);
            if (!p) continue;
            const int index = index_of(this, p);
            shootout_takers[side][n] = static_cast<uint8_t>(index);
            shootout_chosen[side][index] = 1;
        }
    }
}

uint8_t QX3_MATCH_ENGINE::penalty_shootout(uint8_t mode) {
    const bool played = mode == 4;
    // 1. The start: no kick yet.
    if (shootout_state == 1 || shootout_state == 4) {
        clear_pending_foul();
        if (event_handler) {
            saved_commentary_mode = event_handler->show_mode;
            event_handler->show_mode = 0;
        }
        shootout_side = shootout_state == 1 ? 1 : static_cast<uint8_t>(get_random(2));
        flight_steps = 0;
        flight_receiver = nullptr;
        ball_travel = 0;
        ball_height = 0;
        previous_holder = previous_passer = last_passer = ball_receiver = next_actor = nullptr;
        last_pass_x = last_pass_y = 255;
        last_pass_margin = 0;
        shootout_kicks_left[0] = shootout_kicks_left[1] = 5;
        shootout_kicks_taken[0] = shootout_kicks_taken[1] = 0;
        choose_shootout_takers();
        shootout_sudden_death = 0;
        shootout_state = shootout_state == 1 ? 2 : 5;
        return shootout_state;
    }
    // 4. Decided.
    if (shootout_state == 3 || shootout_state == 6) {
        const uint8_t g0 = side_stats[0].shootout_goals, g1 = side_stats[1].shootout_goals;
        incidents::raise_for_side(this, 8196, g0 > g1 ? 0 : 1);
        if (fixture) {
            fixture->home_shootout = g0;
            fixture->away_shootout = g1;
        }
        shootout_state = 0;
        if (event_handler) event_handler->show_mode = saved_commentary_mode;
        return 0;
    }
    if (shootout_state != 2 && shootout_state != 5) return shootout_state;

    // 2. One kick.
    restart = 0;
    if (shootout_kicks_left[0] == 0 && shootout_kicks_left[1] == 0) {
        shootout_kicks_left[0] = shootout_kicks_left[1] = 1;
        shootout_sudden_death = 1;
    }
    const int s = shootout_side & 1, o = 1 - s;
    MATCH_PLAYER* taker = kick_taker(this, s);
    MATCH_PLAYER* keeper = get_goalkeeper(o);
    ++shootout_kicks_taken[s];
    if (taker) {
        taker->busy_steps = 0;
        if (keeper) keeper->busy_steps = 0;
        shootout_chosen[s][index_of(this, taker)] = 1;
        taker->take_possession();
        ball_height = 0;
        // 3. The pressure of the kick.
        const int L = shootout_kicks_left[s];
        int H = (200 - get_random(tr(taker->one_on_ones)) * (L + 4)) * 2;
        const int own = side_stats[s].shootout_goals, other = side_stats[o].shootout_goals;
        if (other > own + L - 1) {
            // He must score to keep his side in it.
            if (!shootout_sudden_death) raise(this, 8197, taker);
            H += get_random(tr(H * 2.25));
        } else if (own + 1 > other + shootout_kicks_left[o]) {
            // A goal wins it.
            if (!shootout_sudden_death) raise(this, 8198, taker);
            H += get_random(tr(H * 0.75));
        }
        if (!played) {
            // 4. A quick kick.
            uint8_t type = 51;
            int16_t event = 0;
            const int32_t score = turn_services.get_shot_score(taker, &type, &event);
            const int32_t kick = score - get_random(H);
            turn_services.shoot(taker, type, kick, event, 3, 0, nullptr);
        } else {
            // 5. A played kick: the taker runs at the keeper from the edge of
            // the area, everybody else waits out of the way.
            const bool facing_up = s == 0;
            int column = 4;
            if (taker->weak_foot > 3) {
                const bool left_footed = taker->preferred_foot == 0;
                const int r = get_random(2);
                column = (left_footed == facing_up) ? 4 - r : 4 + r;
            }
            taker->direction = static_cast<int16_t>(facing_up ? 0 : 180);
            place(taker, column, facing_up ? 7 : 4);
            place(keeper, 4, facing_up ? 11 : 0);
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < 20; ++i) {
                    MATCH_PLAYER* q = get_player(side, i);
                    if (q == taker || q == keeper || q->slot < 0 || q->slot > 10) continue;
                    place(q, facing_up ? 0 : 8, facing_up ? 0 : 11);
                    q->busy_steps = 10;
                }
            taker->challenge_bonus = static_cast<int16_t>(std::clamp(200 - get_random(H), -200, 200));
            auto live = [&]() { return restart == 0 && ball_height != -1; };
            for (int round = 0; round < 5; ++round) {
                if (keeper) keeper->move_out_of_possession();
                uint8_t decided = 0;
                if (live()) decided = taker->decide_with_ball(4);
                taker->busy_steps = static_cast<int8_t>(taker->busy_steps - 1);
                if (keeper) keeper->busy_steps = static_cast<int8_t>(keeper->busy_steps - 1);
                if (!live() || decided || ball_holder != taker) break;
            }
            if (ball_holder == taker && live()) {
                uint8_t type = 255;
                int16_t event = 0;
                const int32_t score = turn_services.get_shot_score(taker, &type, &event);
                turn_services.shoot(taker, type, score, event, 4, 0, nullptr);
            }
        }
    }
    // 6.
    if (shootout_kicks_left[s] > 0) --shootout_kicks_left[s];
    shootout_side = static_cast<uint8_t>(o);
    // 7. Decided once one side cannot be caught.
    const int g0 = side_stats[0].shootout_goals, g1 = side_stats[1].shootout_goals;
    if (g0 > g1 + shootout_kicks_left[1] || g1 > g0 + shootout_kicks_left[0]) shootout_state = played ? 3 : 6;
    return shootout_state;
}
