// Least behaviour of the step play that the match loop drives, until its
// own code lands: nothing happens, a restart is taken at once and a
// shoot-out is decided by the quick draws.
#include "match_frame.h"

#include "fixture.h"
#include "match_events.h"
#include "match_pl.h"
#include "utils.h"

namespace {
void no_stoppage_fouls(QX3_MATCH_ENGINE*, MATCH_PLAYER*) {}
void no_injuries(QX3_MATCH_ENGINE*) {}
int no_injury(QX3_MATCH_ENGINE*, int, int, MATCH_PLAYER*, MATCH_PLAYER*) { return 0; }
// The shoot-out decided in one call by the quick draws.
uint8_t quick_kicks(QX3_MATCH_ENGINE* e, uint8_t) {
    uint8_t home = 0, away = 0;
    quick_shootout(home, away);
    e->side_stats[0].shootout_goals = home;
    e->side_stats[1].shootout_goals = away;
    if (e->fixture) {
        e->fixture->home_shootout = home;
        e->fixture->away_shootout = away;
    }
    e->shootout_state = 0;
    return 0;
}
// The loop's look at a pending foul: with a restart pending the advantage is
// gained once the beneficiary holds the ball past the foul's row, else the
// foul is given one time in five; in open play one time in seven the
// referee brings play back. True when the foul was given.
bool check_advantage(QX3_MATCH_ENGINE* e) {
    if (!e->pending_foul.offender) return false;
    const uint8_t beneficiary = e->get_pending_foul_side();
    if (e->restart != 0) {
        const int row = e->pending_foul.foul_y;
        const bool past = beneficiary == 0 ? e->ball_y > row : e->ball_y < row;
        if (e->ball_holder && e->ball_holder->side == beneficiary && past) {
            e->clear_pending_foul();
            return false;
        }
        if (get_random(5) != 0) return false;
        return e->award_pending_foul();
    }
    if (get_random(7) != 0) return false;
    if (e->event_handler)
        e->event_handler->add_event(8431, e, -1, static_cast<int8_t>(beneficiary < 2 ? beneficiary : 255), -1, -1, 0);
    return e->award_pending_foul();
}
// The restart is taken at once: the ball is in play.
void restart_taken(QX3_MATCH_ENGINE* e) { e->restart = 0; }
void nothing(QX3_MATCH_ENGINE*) {}
void nothing_side(QX3_MATCH_ENGINE*, int) {}
void no_active_players(QX3_MATCH_ENGINE* e) { e->active_count = 0; }
void no_contest(QX3_MATCH_ENGINE*, int, int) {}
void no_turn(MATCH_PLAYER*) {}
void no_receive(MATCH_PLAYER*, int, int, int) {}
void no_move(MATCH_PLAYER*, int) {}
void setup_official(QX3_MATCH_ENGINE* e, qx3_official* referee) { e->official.init(e, referee); }
void rate_referee(QX3_MATCH_ENGINE* e) { e->rate_referee(); }
void move_loose_ball(QX3_MATCH_ENGINE* e) { e->move_loose_ball(); }
void build_active_players(QX3_MATCH_ENGINE* e) { e->build_active_players(); }
void check_opponents_deep(QX3_MATCH_ENGINE* e, int side) { e->check_opponents_deep(side); }
void reassign_marking(QX3_MATCH_ENGINE* e) { e->reassign_marking(); }
void take_turn(MATCH_PLAYER* p) { p->take_turn(); }
void move_in_possession(MATCH_PLAYER* p, int flag) { p->move_in_possession(flag); }
LLIST* no_notes() { return nullptr; }
bool no_title(FIXTURE*, qx3_club*) { return false; }
}  // namespace

const MATCH_STEP_PLAY match_step_play_defaults = {
    no_stoppage_fouls, no_injuries,          no_injury,            quick_kicks,      check_advantage, restart_taken,
    move_loose_ball,   build_active_players, check_opponents_deep, reassign_marking, no_contest,      take_turn,
    no_receive,        move_in_possession,   setup_official,       rate_referee,     no_notes,        no_title,
};
MATCH_STEP_PLAY match_step_play = match_step_play_defaults;
