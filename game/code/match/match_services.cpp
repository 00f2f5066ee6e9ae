// The services the match calls: their owners where a game has them, else
// the least behaviour; and the record helpers only the match reads.
#include "match_services.h"
#include "match_stoppage.h"

#include "match_passing.h"

#include "Database.h"
#include "db_records.h"

#include <cstdio>

namespace {
// The injury manager's answers while a game has one; without it every
// player is fit and fresh.
bool exists_default() { return injury_manager != nullptr; }
int16_t condition_default(qx3_staff* s, int pct) {
    if (injury_manager) return injury_manager->condition_of(s, pct);
    return pct ? 100 : 10000;
}
int16_t jadedness_default(qx3_staff* s) { return injury_manager && s ? injury_manager->jadedness_of(s->id) : 0; }
int injury_status_default(qx3_staff* s) { return injury_manager ? injury_manager->status_of(s) : 0; }
const INJURY_RECORD* no_injury(qx3_staff* s) { return injury_manager ? injury_manager->injury_of(s) : nullptr; }
void schedule_default(qx3_staff*, int) {}
uint8_t strain_default(qx3_staff*) { return 0; }
bool keeps_stats_default(qx3_club*) { return false; }
bool story_default(qx3_staff*, qx3_club*, int, int, int) { return false; }
bool comment_default(qx3_staff*) { return false; }
int intercept_default(MATCH_PLAYER* p, int strength, float distance, int kind) {
    return intercept_ball_rules(p, strength, distance, kind);
}
}  // namespace

const MATCH_SERVICES match_services_defaults = {
    exists_default,       condition_default,  jadedness_default,   injury_status_default, no_injury, schedule_default,
    player_stats_league_season_stat, player_stats_career_goals, player_stats_club_career_appearances,
    player_stats_club_career_goals, strain_default,
    keeps_stats_default, story_default,        comment_default,      contest_loose_ball_by_rules,       intercept_default,
};
MATCH_SERVICES match_services = match_services_defaults;

bool is_generated_staff(const qx3_staff* staff) {
    if (!staff) return true;
    return !(database.staff && staff >= database.staff && staff < database.staff + database.staff_count);
}

namespace {
char error_detail[1024];
}
void set_error_detail(const char* text) {
    std::snprintf(error_detail, sizeof error_detail, "%s", text ? text : "");
}
const char* get_error_detail() { return error_detail; }
