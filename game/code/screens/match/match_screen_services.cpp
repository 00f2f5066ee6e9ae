// Least behaviour of the services the match screens call whose owners are
// not built yet, and the stand-in pick of a short team sheet.
#include "match_screen_services.h"

#include "Database.h"
#include "Database_staff.h"
#include "Guio.h"
#include "db_records.h"
#include "fixture.h"
#include "formation.h"
#include "game_state.h"
#include "graphics.h"
#include "human_manager.h"
#include "injury_manager.h"
#include "lang_sprintf.h"
#include "match_day.h"
#include "match_neighbours.h"
#include "match_screens.h"
#include "menubar.h"
#include "national_teams.h"
#include "scrman.h"
#include "tactics.h"
#include "team_selection.h"

#include <algorithm>
#include <cstdio>

namespace {
template <class T> ITEM_DATA to_data(T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}
}  // namespace

void clear_menubar_records() {
    for (MENUBAR_RECORD& r : menubar_records) r = MENUBAR_RECORD{};
}

int32_t handle_match_screen_menubar(int32_t item) {
    if (const int32_t answer = handle_menubar_command(item)) return answer;
    return item >= 0 ? handle_link_item_command(item) : 0;
}

bool is_team_controlled_by_current_manager(const qx3_club* club, const qx3_staff* manager, int first_team) {
    if (!manager) manager = screen_manager().current_view().manager;
    if (!club || !manager || manager->classification != 1) return false;
    if (club->manager != manager) return false;
    return is_team_human_controlled(club, 0, first_team, manager, 0) != 0;
}

void open_transfer_status_screen(qx3_staff*, void*, int32_t, int32_t) {}

int32_t check_match_squad_numbers(MENUBAR_RECORD*) { return 0; }

int32_t get_mls_conference_code(const qx3_club*, const qx3_club_comp*) { return 0; }


