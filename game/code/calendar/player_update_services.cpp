#include "player_update_services.h"

#include "db_records.h"
#include "staff_contracts.h"
#include "player_regen.h"
#include "player_stats.h"
#include "injury_manager.h"
#include "awol_manager.h"

namespace {

// The injury manager's daily rest and match condition while a game has one.
void daily_rest(qx3_staff* s) {
    if (injury_manager && s) injury_manager->apply_daily_rest(s->id);
}
int16_t match_condition(qx3_staff* s, int pct) {
    return injury_manager ? injury_manager->get_match_condition(s, pct) : 10000;
}
void set_match_condition(qx3_staff* s, int16_t condition, int load) {
    if (injury_manager) injury_manager->record_match_load(s, condition, load);
}
// The absences are the game's absence manager's.
bool absent(qx3_staff* s) { return awol_manager && awol_manager->is_awol(s, 0); }
void go_absent(qx3_staff* s) {
    if (awol_manager) awol_manager->set_awol(s, nullptr, 0);
}
void fitness_report(qx3_staff* s, qx3_club* c) {
    if (awol_manager) awol_manager->add_fitness_report(s, c);
}
bool no_staff(qx3_staff*) { return false; }
void none_club(qx3_staff*, qx3_club*) {}
int zero_staff(qx3_staff*) { return 0; }
int no_schedule(qx3_staff*) { return -1; }
int regen_state(qx3_staff* s) { return get_retirement_state(s); }
bool no_entry(qx3_club*, qx3_staff*, SHORTLIST_PLAN*) { return false; }
void none_buyers(qx3_staff*, int) {}
void none_contract(STAFF_CONTRACT*) {}
bool no_offer(qx3_staff*, qx3_club*, int) { return false; }
bool no_club_offer(qx3_staff*, qx3_club*) { return false; }
int32_t value_estimate(qx3_staff* s, qx3_club*, int, int, int) { return s ? s->estimated_value : 0; }
int no_role(qx3_staff*, qx3_club*) { return 0; }
int neither(STAFF_CONTRACT*, qx3_staff*) { return 3; }
bool no_leave(STAFF_CONTRACT*) { return false; }
void set_reasons(STAFF_CONTRACT* c, uint32_t r) {
    if (c) c->unhappiness_reasons |= r;
}
void none_story(qx3_staff*, qx3_club*, int) {}
void none_report(qx3_staff*, qx3_staff*, qx3_club*, int) {}
COMP* no_comp(qx3_club*) { return nullptr; }
int32_t no_level(qx3_club*) { return 0; }

}  // namespace

const PLAYER_UPDATE_SERVICES player_update_services_defaults = {
    daily_rest,     match_condition, set_match_condition, absent,      go_absent,    fitness_report,
    regen_state,    player_stats_last_rating, player_stats_add_language, player_stats_improve_language, no_schedule,
    zero_staff,
    no_staff,       no_staff,       no_staff,         no_staff,      no_entry,      none_buyers,
    none_contract,  no_offer,       no_club_offer,    none_contract, value_estimate, no_role,
    neither,        no_leave,       set_reasons,      none_story,    none_story,    no_staff,
    none_report,    none_club,      no_comp,          no_level,
};

PLAYER_UPDATE_SERVICES player_update_services = player_update_services_defaults;
