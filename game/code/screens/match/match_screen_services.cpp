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


int fill_short_selection_with_assistant_pick(qx3_club* club, int second, const FIXTURE* fixture) {
    if (!club || !tactics) return 0;
    int starters = 0;
    for (int slot = 0; slot < 11; ++slot)
        if (tactics->get_selected_player(slot, club, second)) ++starters;
    if (starters >= 11) return 0;
    qx3_staff* manager = get_club_manager(club);
    FORMATION* formation = nullptr;
    if (manager && human_manager) {
        human_manager->select_tactics_slot(second, club, manager);
        formation = human_manager->get_current_tactics(manager);
    }
    const int named = fixture ? (fixture->bits & 0x0F) : 5;
    const int substitutes = std::min(named, 9);
    qx3_staff* candidates[50] = {};
    int count = 0;
    for (qx3_staff* p : club->squad) {
        if (!p || !p->player) continue;
        if (INJURY_MANAGER::get_injury_status(p) == 2) continue;
        if (fixture && DISCIPLINE_MANAGER::is_suspended(p, fixture->comp)) continue;
        if (national_teams && national_teams->get_international_duty(p, current_date, club)) continue;
        candidates[count++] = p;
    }
    if (count == 0) return 0;
    // The formation's eleven places, then the bench: a keeper and the
    // outfield lines in turn.
    int16_t positions[40] = {};
    for (int i = 0; i < 11; ++i)
        positions[i] = static_cast<int16_t>(formation ? formation->get_slot_position(i, 0) : (i == 0 ? POS_GK : POS_M));
    static const int16_t BENCH[9] = {POS_GK, POS_D, POS_M, POS_F, POS_D, POS_M, POS_F, POS_D, POS_M};
    for (int i = 0; i < substitutes; ++i) positions[11 + i] = BENCH[i];
    qx3_staff* picked[40] = {};
    const int32_t options = is_national_team(club) ? 8212 : 8258;
    qx3_staff* judge = find_club_assistant_or_best_coach(club);
    if (!assign_best_players_to_positions(candidates, count, positions, 11, substitutes, picked, options, club, nullptr,
                                          judge, 0, nullptr, nullptr, formation ? formation->team_instructions : 0,
                                          nullptr))
        return 0;
    tactics->clear_selection(club, second);
    for (int slot = 0; slot < 11 + substitutes; ++slot)
        if (picked[slot]) tactics->set_selected_player(slot, picked[slot], club, second);
    const uint8_t captain = choose_replacement_captain(club, second);
    if (captain != 255) tactics->set_captain_from_slot(captain, club, second);
    return 1;
}
