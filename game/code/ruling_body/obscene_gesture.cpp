#include "obscene_gesture.h"

#include "Database.h"
#include "Database_preferences.h"
#include "comp.h"
#include "discipline_manager.h"
#include "fixture.h"
#include "friendly.h"
#include "game_state.h"
#include "post_match.h"

void handle_obscene_gesture(qx3_staff* player, qx3_club* club, FIXTURE* fixture) {
    if (!player || !club || !fixture || !discipline_manager) return;
    if (!player->club_contracted || !player->club_contracted->division) return;
    if (fixture->comp_id < 0 || FRIENDLY::is_friendly_comp(fixture->comp)) return;
    const COMP* comp = get_comp(fixture->comp_id);
    if (!comp) return;
    const RULING_BODY* body = discipline_manager->body(comp->marker);
    if (!body) return;
    if (player->id < 0 || player->id >= static_cast<int32_t>(staff_runtime_table.size()) ||
        !(staff_runtime_table[static_cast<size_t>(player->id)].interest_flags & INTEREST_ARSE))
        return;
    BAN ban;
    ban.matches = 1;
    ban.matches_served = 0;
    ban.days = -1;
    ban.start_date = current_date.add_days(14);
    ban.bodies[body->link_slot] = body->body_index;
    ban.reason = BAN_UNPROFESSIONAL;
    ban.reason_count = 1;
    ban.ban_flags = discipline_manager->is_suspended(player, fixture->comp, 1, nullptr) ? BAN_FURTHER : 0;
    MEDIA_MANAGER::create_player_story(player, club, NEWS_GESTURE_STORY, fixture);
    discipline_manager->add_ban(player->id, ban);
    qx3_club* other = fixture->home == club ? fixture->away : fixture->home;
    club_add_disliked_staff(other, player, 1);
}
