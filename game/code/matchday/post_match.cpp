// The post-match updates of the match day: reputations, morale, stories and
// homesickness from the statistics record, and the player notes.
#include "post_match.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_preferences.h"
#include "Database_staff.h"
#include "comp.h"
#include "comp_stats.h"
#include "contract_manager.h"
#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "human_manager.h"
#include "match_day.h"
#include "match_services.h"
#include "match_stats.h"
#include "national_teams.h"
#include "player_stats.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>

LLIST* match_day_player_notes = nullptr;

namespace {
namespace L = match_stats_layout;
namespace LS = match_stats_layout::side;
namespace LP = match_stats_layout::player;

qx3_staff* staff_by_id(int32_t id) {
    if (!database.staff || id < 0 || id >= database.staff_count) return nullptr;
    return database.staff + id;
}
qx3_club* club_by_id(int32_t id) {
    if (!database.clubs || id < 0 || id >= database.club_count) return nullptr;
    return database.clubs + id;
}

STAFF_CONTRACT* contract_with(const qx3_staff* s, const qx3_club* c) {
    return contract_manager && s && c ? contract_manager->get_contract_with_club(s, c) : nullptr;
}

int16_t clamp_reputation(int v) { return static_cast<int16_t>(std::clamp(v, 1, 10000)); }

bool human_runs(const qx3_club* c) { return c && is_team_human_controlled(c, 1, 1, nullptr, 0); }

// A side's result sum: its goals and its shoot-out goals.
int result_sum(const MATCH_STATS_RECORD& r, int side) {
    const size_t b = MATCH_STATS_RECORD::side_at(side);
    return r.u8(b + LS::goals) + r.u8(b + LS::shootout_goals);
}

// The manager's new reputations go to his record; his assistant and coaches
// take a quarter of each change.
void update_manager(const MATCH_STATS_RECORD& r, int side, qx3_club* club) {
    const size_t b = MATCH_STATS_RECORD::side_at(side);
    qx3_staff* manager = staff_by_id(r.i32(b + LS::manager));
    if (!manager || !manager->non_player) return;
    qx3_staff_non_player* np = manager->non_player;
    const int now[3] = {r.i16(b + LS::manager_reputations), r.i16(b + LS::manager_reputations + 2),
                        r.i16(b + LS::manager_reputations + 4)};
    const int change[3] = {now[0] - np->current_reputation, now[1] - np->home_reputation,
                           now[2] - np->world_reputation};
    np->current_reputation = static_cast<int16_t>(now[0]);
    np->home_reputation = static_cast<int16_t>(now[1]);
    np->world_reputation = static_cast<int16_t>(now[2]);
    if (!club) return;
    qx3_staff* staff[6] = {club->assistant_manager, club->coaches[0], club->coaches[1],
                           club->coaches[2], club->coaches[3], club->coaches[4]};
    for (qx3_staff* s : staff) {
        if (!s || s == manager || !s->non_player) continue;
        qx3_staff_non_player* o = s->non_player;
        o->current_reputation = clamp_reputation(o->current_reputation + change[0] / 4);
        o->home_reputation = clamp_reputation(o->home_reputation + change[1] / 4);
        o->world_reputation = clamp_reputation(o->world_reputation + change[2] / 4);
    }
}

bool is_french(const qx3_staff* s) {
    return s->nation && well_known::FRANCE >= 0 && s->nation->id == well_known::FRANCE;
}
}  // namespace

void MATCH_DAY::update_players_after_match(FIXTURE* fixture, const MATCH_STATS_RECORD* record) {
    if (!fixture || !record) {
        report_failure("match_day.cpp", __LINE__);
        return;
    }
    const MATCH_STATS_RECORD& r = *record;
    const bool finals = fixture->comp && is_international_finals_comp(fixture->comp);
    COMP* comp = fixture->comp ? get_comp(fixture->comp_id) : nullptr;
    COMP_STATS* stats = comp ? comp->stats : nullptr;
    // A quick result leaves the competition's figures out of the stories.
    const bool excluded = r.u8(L::quick_result) != 0;
    const double average = PLAYER_STATS::get_average_rating();
    bool star_story_made = false;
    qx3_club* clubs[2] = {fixture->home, fixture->away};

    for (int side = 0; side < 2; ++side) {
        qx3_club* club = clubs[side];
        const int own_sum = result_sum(r, side), other_sum = result_sum(r, 1 - side);
        const int club_reputation = r.i16(MATCH_STATS_RECORD::side_at(side) + LS::club_reputation);
        for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
            const size_t e = MATCH_STATS_RECORD::player_at(side, i);
            qx3_staff* s = staff_by_id(r.i32(e + LP::staff));
            if (!s || !s->player) continue;
            qx3_staff_player* p = s->player;
            const int rating = r.u8(e + LP::rating);
            const uint8_t morale = r.u8(e + LP::morale);
            const int current = r.i16(e + LP::reputations);
            const int home = r.i16(e + LP::reputations + 2);
            const int world = r.i16(e + LP::reputations + 4);
            STAFF_CONTRACT* contract = contract_with(s, club);

            // First-team demand.
            if (stats && club && club->division == fixture->comp && !excluded) {
                const double a = stats->get_player_stat(p, 1);
                const double b = stats->get_player_stat(p, 17);
                const int status = contract ? (contract->status & 0xF0) : 0;
                const bool wanted = human_runs(club) || post_match_services.find_shortlist_entry(club, s);
                const bool fits_club = club_reputation * 1.1 >= current && club_reputation * 0.9 >= world &&
                                       club_reputation * 0.024 >= p->current_ability;
                if ((status == 16 || status == 32 || status == 48) && wanted && current > 5000 && !fits_club &&
                    rating <= 6 && own_sum <= other_sum && get_random(10) + 5 < a && get_random(10) < morale &&
                    b > average - 0.2 && b < average + 0.2)
                    MEDIA_MANAGER::create_player_story(s, club, 17, fixture);
            }
            // Finals star: one comment a match at most.
            if (finals && stats && !excluded) {
                const double a = stats->get_player_stat(p, 1);
                if (rating > 8 && own_sum >= other_sum && get_random(5) + 2 < a && !star_story_made &&
                    stats->get_player_stat(p, 17) > average + 0.5 + get_random(9) * 0.1) {
                    MEDIA_MANAGER::create_player_comment_story(s, club, 52, fixture);
                    star_story_made = true;
                }
            }
            p->morale = morale;
            p->current_reputation = static_cast<int16_t>(current);
            p->home_reputation = static_cast<int16_t>(home);
            p->world_reputation = static_cast<int16_t>(world);

            // Homesickness.
            const qx3_nation* club_nation = club ? club->nation : nullptr;
            if (fixture->home && fixture->away && fixture->home->nation == fixture->away->nation &&
                r.u8(e + LP::must_go_off) && get_player_stat(p, 6, 11, 0.0f) != 0 && s->nation && club_nation &&
                s->nation->actual_region != club_nation->actual_region && current > 5750 && s->ambition > 10 &&
                s->loyalty < 15 && (s->sportsmanship < 10 || s->temperament < 10) &&
                ((is_french(s) && get_random(3) == 0) || get_random(10) == 0)) {
                if (STAFF_CONTRACT* c = contract_manager ? contract_manager->get_club_contract(s) : nullptr)
                    c->add_unhappy_reasons(UNHAPPY_HOMESICK);
            }
        }
        update_manager(r, side, club);
        if (club) club->reputation = static_cast<int16_t>(club_reputation);
    }
}

void MATCH_DAY::process_player_notes(FIXTURE* fixture) {
    if (!fixture || !match_day_player_notes) return;
    LLIST& list = *match_day_player_notes;
    LLIST_NODE* n = list.head;
    // Bounded by the list's own count limit.
    for (int guard = 0; n && guard <= LLIST::max_count; ++guard) {
        LLIST_NODE* next = n->next;
        PLAYER_NOTE note;
        if (n->data && n->length >= static_cast<int16_t>(sizeof note)) std::memcpy(&note, n->data, sizeof note);
        else note.club_id = -2;
        if (note.club_id != fixture->home_id && note.club_id != fixture->away_id) {
            n = next;
            continue;
        }
        qx3_staff* s = staff_by_id(note.staff_id);
        qx3_club* club = club_by_id(note.club_id);
        STAFF_CONTRACT* contract = contract_with(s, club);
        switch (note.kind) {
            case NOTE_TAKEN_OFF_FRESH:
                if (contract) {
                    contract->add_unhappy_reasons(UNHAPPY_TAKEN_OFF);
                    if (s->player) {
                        const int a = get_random(s->temperament);
                        const int b = get_random(5);
                        if ((a < b || MEDIA_MANAGER::has_story_about(s) ||
                             contract->get_unhappy_reasons() != UNHAPPY_TAKEN_OFF) &&
                            get_random(2000) + 4500 < s->player->current_reputation)
                            MEDIA_MANAGER::create_player_story(s, club, NOTE_TAKEN_OFF_FRESH, fixture);
                    }
                }
                break;
            case NOTE_OBSCENE_GESTURE:
                if (s) match_neighbours.handle_obscene_gesture(s, club, fixture);
                break;
            case NOTE_DISRUPTIVE_LEADER:
                if (contract) {
                    const int a = get_random(s->pressure);
                    if (a < get_random(10)) contract->add_unhappy_reasons(UNHAPPY_PLAYING_TIME);
                    MEDIA_MANAGER::create_assistant_feedback_story(&note);
                    qx3_staff* manager = club ? club->manager : nullptr;
                    const bool strict = manager && manager->non_player &&
                                        manager->non_player->attributes[NPA_DISCIPLINE] > 15;
                    if (!human_runs(club) && strict) {
                        staff_add_disliked_staff(manager, s, 0);
                        post_match_services.lower_manager_confidence(club, 2, 50);
                    } else {
                        post_match_services.lower_manager_confidence(club, 2, 75);
                        post_match_services.lower_manager_confidence(club, 3, 75);
                    }
                }
                break;
            default:
                if (contract) {
                    int f = 15;
                    if (s->year_of_birth > 23 || s->professionalism > 14) f = s->year_of_birth > 31 ? 6 : 8;
                    const int a = get_random(s->pressure);
                    if (a < get_random(f)) contract->add_unhappy_reasons(UNHAPPY_PLAYING_TIME);
                    MEDIA_MANAGER::create_player_story(s, club, note.kind, fixture);
                }
                break;
        }
        // A note acted on is done with.
        list.remove_node(n);
        n = next;
    }
}
