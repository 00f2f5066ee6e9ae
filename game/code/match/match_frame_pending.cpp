// Least behaviour of the step play that the match loop drives, until its
// own code lands: nothing happens, a restart is taken at once and a
// shoot-out is decided by the quick draws.
#include "match_frame.h"

#include "fixture.h"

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
bool no_advantage(QX3_MATCH_ENGINE*) { return false; }
// The restart is taken at once: the ball is in play.
void restart_taken(QX3_MATCH_ENGINE* e) { e->restart = 0; }
void nothing(QX3_MATCH_ENGINE*) {}
void nothing_side(QX3_MATCH_ENGINE*, int) {}
void no_active_players(QX3_MATCH_ENGINE* e) { e->active_count = 0; }
void no_contest(QX3_MATCH_ENGINE*, int, int) {}
void no_turn(MATCH_PLAYER*) {}
void no_receive(MATCH_PLAYER*, int, int, int) {}
void no_move(MATCH_PLAYER*, int) {}
void no_official(QX3_MATCH_ENGINE*, qx3_official*) {}
LLIST* no_notes() { return nullptr; }
bool no_title(FIXTURE*, qx3_club*) { return false; }
}  // namespace

const MATCH_STEP_PLAY match_step_play_defaults = {
    no_stoppage_fouls, no_injuries,       no_injury, quick_kicks,  no_advantage, restart_taken,
    nothing,           no_active_players, nothing_side, nothing,   no_contest,   no_turn,
    no_receive,        no_move,           no_official,  nothing,   no_notes,     no_title,
};
MATCH_STEP_PLAY match_step_play = match_step_play_defaults;
