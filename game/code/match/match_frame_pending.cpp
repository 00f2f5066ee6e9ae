// Least behaviour of the step play that the match loop drives, until its
// own code lands: nothing happens and a shoot-out is decided by the quick
// draws.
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
bool check_advantage(QX3_MATCH_ENGINE* e) { return e->check_advantage_in_play(); }
void handle_stoppage(QX3_MATCH_ENGINE* e) { e->handle_stoppage(); }
void nothing(QX3_MATCH_ENGINE*) {}
void nothing_side(QX3_MATCH_ENGINE*, int) {}
void no_active_players(QX3_MATCH_ENGINE* e) { e->active_count = 0; }
void contest_loose_ball(QX3_MATCH_ENGINE* e, int x, int y) { e->contest_loose_ball(x, y); }
void no_turn(MATCH_PLAYER*) {}
void receive_ball(MATCH_PLAYER* p, int margin, int from_x, int from_y) {
    p->receive_ball(static_cast<int16_t>(margin), static_cast<int8_t>(from_x), static_cast<int8_t>(from_y));
}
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
    no_stoppage_fouls, no_injuries,          no_injury,            quick_kicks,      check_advantage, handle_stoppage,
    move_loose_ball,   build_active_players, check_opponents_deep, reassign_marking, contest_loose_ball,      take_turn,
    receive_ball,      move_in_possession,   setup_official,       rate_referee,     no_notes,        no_title,
};
MATCH_STEP_PLAY match_step_play = match_step_play_defaults;
