#include "human_manager.h"

HUMAN_MANAGER* human_manager = nullptr;

int HUMAN_MANAGER::has_nickname(const qx3_staff*, const qx3_staff*) const { return 0; }
const char* HUMAN_MANAGER::get_nickname(const qx3_staff*, const qx3_staff*) const { return nullptr; }
int HUMAN_MANAGER::is_team_human_controlled(const qx3_club*, int, int, const qx3_staff*, int) const { return 0; }

int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager, int any_side) {
    return human_manager ? human_manager->is_team_human_controlled(team, forced, first_team, manager, any_side) : 0;
}
