#pragma once
// The match engine's frame: the step play it drives, the reputation updates
// at the end of a match and the helpers the quick result shares.
#include "match_eng.h"
#include "utils.h"

#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct qx3_official;
struct FIXTURE;
class LLIST;

// Built by the step-play, stoppage, shoot-out, referee and match-day code;
// least behaviour here until it lands. The loop calls them through this
// table so that tests can put recording fakes in; the defaults keep a match
// whole (nothing happens, a restart is taken at once).
struct MATCH_STEP_PLAY {
    // QX3_MATCH_ENGINE::handle_stoppage_fouls(player or null).
    void (*handle_stoppage_fouls)(QX3_MATCH_ENGINE* engine, MATCH_PLAYER* player);
    // QX3_MATCH_ENGINE::handle_injuries().
    void (*handle_injuries)(QX3_MATCH_ENGINE* engine);
    // QX3_MATCH_ENGINE::apply_injury(kind, severity, player, culprit); 1 when
    // play stops.
    int (*apply_injury)(QX3_MATCH_ENGINE* engine, int kind, int severity, MATCH_PLAYER* player,
                        MATCH_PLAYER* culprit);
    // QX3_MATCH_ENGINE::penalty_shootout(mode): 4 played kicks, 3 quick kicks.
    uint8_t (*penalty_shootout)(QX3_MATCH_ENGINE* engine, uint8_t mode);
    // The pending-foul check of advantage play; true when it became a
    // stoppage.
    bool (*check_advantage)(QX3_MATCH_ENGINE* engine);
    // QX3_MATCH_ENGINE::handle_stoppage().
    void (*handle_stoppage)(QX3_MATCH_ENGINE* engine);
    // QX3_MATCH_ENGINE::move_loose_ball(), build_active_players(),
    // check_opponents_deep(side) and the reassignment of marking.
    void (*move_loose_ball)(QX3_MATCH_ENGINE* engine);
    void (*build_active_players)(QX3_MATCH_ENGINE* engine);
    void (*check_opponents_deep)(QX3_MATCH_ENGINE* engine, int side);
    void (*reassign_marking)(QX3_MATCH_ENGINE* engine);
    // QX3_MATCH_ENGINE::contest_loose_ball(x, y).
    void (*contest_loose_ball)(QX3_MATCH_ENGINE* engine, int x, int y);
    // MATCH_PLAYER::take_turn(), receive_ball(margin, from_x, from_y),
    // move_in_possession(flag).
    void (*take_turn)(MATCH_PLAYER* player);
    void (*receive_ball)(MATCH_PLAYER* player, int margin, int from_x, int from_y);
    void (*move_in_possession)(MATCH_PLAYER* player, int flag);
    // MATCH_OFFICIAL set-up with the referee record (null: none), and
    // QX3_MATCH_ENGINE::rate_referee().
    void (*setup_official)(QX3_MATCH_ENGINE* engine, qx3_official* referee);
    void (*rate_referee)(QX3_MATCH_ENGINE* engine);
    // The match day's note list (null when there is none).
    LLIST* (*match_day_notes)();
    // The domestic league's title check for the club after the fixture.
    bool (*league_title_check)(FIXTURE* fixture, qx3_club* club);
};

extern MATCH_STEP_PLAY match_step_play;
extern const MATCH_STEP_PLAY match_step_play_defaults;

// Two draws compared, made in the order written: random(a) then random(b).
inline bool draw_less(int32_t a, int32_t b) {
    const int32_t first = get_random(a);
    return first < get_random(b);
}
inline bool draw_greater(int32_t a, int32_t b) {
    const int32_t first = get_random(a);
    return first > get_random(b);
}

// The factor of the opponents' defence (or aerial strength) in a quick
// result's chance: the attacking side's lead in the match when its aggregate
// lead is above 3 and that lead is above 1; else 0.75 up to minute 60 and
// 0.65 after it while the match is goalless; else 1.
double quick_chance_factor(int lead, int aggregate_lead, bool goalless, int minute);

// The quick shoot-out: two throw-away draws of random(5), then a side's
// goals random(5), for the home then the away side; a tie is broken by
// random(2) (non-zero: the home side), lowering the other side's count when
// it is already at 4 so that both stay within 0..4.
void quick_shootout(uint8_t& home, uint8_t& away);

// A player's new reputations after a match. With p null the staff member's
// player record is updated at once (and his own morale).
void update_player_reputation(MATCH_PLAYER* p, qx3_staff* staff, qx3_club* club, qx3_club* opponent,
                              FIXTURE* fixture, float rating, bool quick, bool with_floor);
// The side's manager's new reputations, kept in the MATCH_MAN.
void update_manager_reputation(MATCH_MAN* match_man, qx3_club* club, qx3_club* opponent, FIXTURE* fixture,
                               float rating, bool quick, bool with_floor);

// The reputation terms shared by the three updates.
namespace reputation_terms {
// R(v) and W(v) of the divisors.
int R(int v);
int W(int v);
// The step limit factor around an old value.
double f(int v);
// The level 0..20 of the fixture for a side with the opponent's reputation;
// players use the international-competition rule when not a first team.
int level(const FIXTURE* fixture, bool first_team, int opponent_reputation, bool player);
// A divisor kept at 1 or more, so that no level makes it zero or negative.
int divisor(int v);
}  // namespace reputation_terms
