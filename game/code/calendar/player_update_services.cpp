#include "player_update_services.h"

#include "db_records.h"
#include "staff_contracts.h"
#include "player_stats.h"

namespace {

void none_staff(qx3_staff*) {}
int16_t full_fitness(qx3_staff*, int) { return 10000; }
void none_set_fitness(qx3_staff*, int16_t, int) {}
bool no_staff(qx3_staff*) { return false; }
void none_club(qx3_staff*, qx3_club*) {}
int zero_staff(qx3_staff*) { return 0; }
int no_schedule(qx3_staff*) { return -1; }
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
    none_staff,     full_fitness,   none_set_fitness, no_staff,      none_staff,    none_club,
    zero_staff,     player_stats_last_rating, player_stats_add_language, player_stats_improve_language, no_schedule,
    zero_staff,
    no_staff,       no_staff,       no_staff,         no_staff,      no_entry,      none_buyers,
    none_contract,  no_offer,       no_club_offer,    none_contract, value_estimate, no_role,
    neither,        no_leave,       set_reasons,      none_story,    none_story,    no_staff,
    none_report,    none_club,      no_comp,          no_level,
};

PLAYER_UPDATE_SERVICES player_update_services = player_update_services_defaults;
