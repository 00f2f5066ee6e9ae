// The step play that the match loop drives: the real operations where they
// are built, else the least behaviour until their code lands.
#include "match_frame.h"

#include "comp.h"
#include "league.h"
#include "post_match.h"

namespace {
void stoppage_fouls(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p) { e->handle_stoppage_fouls(p); }
void injuries(QX3_MATCH_ENGINE* e) { e->handle_injuries(); }
int injury(QX3_MATCH_ENGINE* e, int kind, int severity, MATCH_PLAYER* p, MATCH_PLAYER* culprit) {
    return e->apply_injury(static_cast<int8_t>(kind), static_cast<uint8_t>(severity), p, culprit);
}
uint8_t shootout(QX3_MATCH_ENGINE* e, uint8_t mode) { return e->penalty_shootout(mode); }
bool check_advantage(QX3_MATCH_ENGINE* e) { return e->check_advantage_in_play(); }
void handle_stoppage(QX3_MATCH_ENGINE* e) { e->handle_stoppage(); }
void contest_loose_ball(QX3_MATCH_ENGINE* e, int x, int y) { e->contest_loose_ball(x, y); }
void receive_ball(MATCH_PLAYER* p, int margin, int from_x, int from_y) {
    p->receive_ball(static_cast<int16_t>(margin), static_cast<int8_t>(from_x), static_cast<int8_t>(from_y));
}
void setup_official(QX3_MATCH_ENGINE* e, qx3_official* referee) { e->official.init(e, referee); }
void rate_referee(QX3_MATCH_ENGINE* e) { e->rate_referee(); }
void move_loose_ball(QX3_MATCH_ENGINE* e) { e->move_loose_ball(); }
void build_active_players(QX3_MATCH_ENGINE* e) { e->build_active_players(); }
void check_opponents_deep(QX3_MATCH_ENGINE* e, int side) { e->check_opponents_deep(side); }
void reassign_marking(QX3_MATCH_ENGINE* e) { e->reassign_marking(); }
void take_turn(MATCH_PLAYER* p) { p->take_turn(); }
void move_in_possession(MATCH_PLAYER* p, int flag) { p->move_in_possession(flag); }
// The match day's note list while a match day exists.
LLIST* match_day_notes() { return match_day_player_notes; }
// The league's own check: the club secures the title with this fixture.
bool league_title_check(FIXTURE* fixture, qx3_club* club) {
    if (!fixture || !club) return false;
    auto* league = dynamic_cast<LEAGUE*>(get_comp(fixture->comp_id));
    return league && league->would_clinch_title(club, *fixture) != 0;
}
}  // namespace

const MATCH_STEP_PLAY match_step_play_defaults = {
    stoppage_fouls,    injuries,             injury,               shootout,         check_advantage, handle_stoppage,
    move_loose_ball,   build_active_players, check_opponents_deep, reassign_marking, contest_loose_ball,      take_turn,
    receive_ball,      move_in_possession,   setup_official,       rate_referee,     match_day_notes,        league_title_check,
};
MATCH_STEP_PLAY match_step_play = match_step_play_defaults;
