#include "squad_morale.h"

#include "Database.h"
#include "Database_attributes.h"
#include "Database_clubs.h"
#include "Database_preferences.h"
#include "Database_staff.h"
#include "awol_manager.h"
#include "contract_manager.h"
#include "game_state.h"
#include "news.h"
#include "training_manager.h"
#include "utils.h"

namespace {

constexpr int8_t PLAYER_JOB = 11;

int leadership(const qx3_staff* s) { return static_cast<uint8_t>(s->player->attributes[PA_LEADERSHIP]); }
int work_rate(const qx3_staff* s) { return static_cast<uint8_t>(s->player->attributes[PA_WORK_RATE]); }
int age_byte(const qx3_staff* s) { return static_cast<uint8_t>(s->year_of_birth & 0xFF); }

// The club his club contract names, or null.
qx3_club* contract_club(const qx3_staff* s) {
    if (!contract_manager) return nullptr;
    const STAFF_CONTRACT* c = contract_manager->get_club_contract(s);
    if (!c || c->club_id < 0 || c->club_id >= database.club_count) return nullptr;
    return &database.clubs[c->club_id];
}

STAFF_CONTRACT* contract_with(const qx3_staff* s, const qx3_club* club) {
    return contract_manager ? contract_manager->get_contract_with_club(s, club) : nullptr;
}

// The first squad member of the club, a player other than him, whom he
// dislikes; null when none.
qx3_staff* first_disliked_team_mate(const qx3_staff* him, const qx3_club* club) {
    for (qx3_staff* d : club->squad)
        if (d && d != him && d->player && staff_dislikes_staff(d, him)) return d;
    return nullptr;
}

// On his fortnightly turn: the report first, then the reason on his contract.
void report_grudge(qx3_staff* him, qx3_staff* disliked, const qx3_club* club, STAFF_CONTRACT* contract) {
    if ((current_date.day + him->id) % 14 != 0) return;
    int kind = 2;
    uint32_t reason = UNHAPPY_WITH_TEAM_MATE;
    if (disliked == club->manager) {
        kind = 0;
        reason = UNHAPPY_WITH_MANAGER;
    } else if (disliked == club->assistant_manager) {
        kind = 1;
        reason = UNHAPPY_WITH_ASSISTANT;
    }
    report_unhappy_with_colleague(him, disliked, kind);
    contract->add_unhappy_reasons(reason);
}

}  // namespace

void update_club_squad_morale() {
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club* club = &database.clubs[i];
        if (is_national_team(club)) continue;
        if (get_random(7) != 0) continue;
        // 1. The players of the squad under contract with the club.
        qx3_staff* players[50];
        int n = 0;
        int32_t weight = 0, sum = 0;
        for (qx3_staff* p : club->squad) {
            if (!p || p->id >= database.staff_count || p->club_contracted != club || !p->player) continue;
            const STAFF_CONTRACT* c = contract_with(p, club);
            if (!c) continue;
            weight += leadership(p);
            sum += c->happiness * leadership(p);
            players[n++] = p;
        }
        // 2. A small squad's happiness pulls less.
        if (n < 16) weight += (16 - n) * 10;
        // 3. Each player moves towards the leaders' mood.
        if (weight == 0) continue;
        for (int k = 0; k < n; ++k) {
            qx3_staff* p = players[k];
            const int h = contract_with(p, club)->happiness;
            const int l = leadership(p);
            int32_t a = get_random(2 * sum / (weight + l));
            int32_t b = get_random(h / 6);
            const int8_t x = static_cast<int8_t>(a + b);
            if (x < 0) {
                int32_t r = get_random(x);
                if (r < get_random(-5)) change_player_morale(p, -1, 1);
            } else if (x > 0) {
                int32_t r = get_random(x);
                if (r > get_random(5)) change_player_morale(p, 1, 1);
            }
        }
    }
}

void update_squad_relationships() {
    const int32_t clubs = database.club_count;
    if (clubs <= 0) return;
    // 1. Ten random pairs of team-mates.
    for (int k = 0; k < 10; ++k) {
        qx3_club* club = &database.clubs[get_random(clubs)];
        const int32_t slot_a = get_random(50);
        const int32_t slot_b = get_random(50);
        qx3_staff* a = club->squad[slot_a];
        qx3_staff* b = club->squad[slot_b];
        if (!a || !b || a == b || get_random(a->professionalism) != 0) continue;
        if (staff_dislikes_staff(b, a)) {
            staff_remove_disliked_staff(a, b);
            qx3_club* ka = contract_club(a);
            if (ka && ka == contract_club(b)) {
                const STAFF_CONTRACT* c = contract_with(a, ka);
                if (c && (c->get_unhappy_reasons() & UNHAPPY_WITH_TEAM_MATE)) report_colleagues_reconciled(a, b);
            }
        } else if (get_random(3) == 0) {
            staff_add_disliked_staff(a, b, 1);
        } else if (get_random(3) == 0) {
            staff_add_favourite_staff(a, b, 1);
        } else {
            staff_remove_favourite_staff(a, b);
        }
    }
    // 2. Every fiftieth day: grudges of random clubs only.
    if (current_date.day % 50 == 0) {
        for (int32_t k = 0; k < clubs / 100; ++k) check_squad_grudges(&database.clubs[get_random(clubs)]);
        return;
    }
    // 3. Dislikes of colleagues; the last seventeen records are left out.
    for (int32_t i = 0; i < database.staff_count - 17; ++i) {
        qx3_staff* s = &database.staff[i];
        if (!s->player || !s->preferences) continue;
        qx3_club* k = contract_club(s);
        if (!k) continue;
        STAFF_CONTRACT* c = contract_with(s, k);
        if (!c) continue;
        if (get_random(s->professionalism + 5) != 0 && get_random(s->temperament + 5) != 0 &&
            get_random(s->pressure + 5) != 0)
            continue;
        int32_t g = s->sportsmanship + age_byte(s) + s->loyalty + s->pressure + s->professionalism;
        if (get_random(s->loyalty) == 0) g -= 3;
        if (get_random(s->pressure) == 0) g -= 5;
        if (c->get_unhappy_reasons() != 0 || get_random(100) == 0) {
            if (get_random(s->professionalism) == 0) g -= 15;
            if (get_random(s->temperament) == 0) g -= 15;
            if (s->player->current_reputation > 4500 && s->player->current_reputation > k->reputation) g -= 5;
        }
        if (get_random(g) >= 1) continue;
        qx3_staff* d = first_disliked_team_mate(s, k);
        if (!d) continue;
        report_grudge(s, d, k, c);
    }
}

void check_squad_grudges(qx3_club* club) {
    if (!club) return;
    for (qx3_staff* p : club->squad) {
        if (!p || !p->player || !p->preferences) continue;
        STAFF_CONTRACT* c = contract_with(p, club);
        if (!c) continue;
        qx3_staff* d = first_disliked_team_mate(p, club);
        if (d) report_grudge(p, d, club, c);
    }
}

void check_players_going_missing() {
    const int32_t n = database.staff_count;
    const int32_t window = n / 250;
    const int32_t first = get_random(n - window - 1);
    for (int32_t i = first; i < first + window; ++i) {
        if (i < 0 || i >= n) continue;
        qx3_staff* s = &database.staff[i];
        // 1. Only players of a club who train under a schedule with flag 21.
        if (!s->player || s->club_job != PLAYER_JOB) continue;
        qx3_club* k = contract_club(s);
        if (!k) continue;
        if (awol_manager && awol_manager->is_awol(s, 0)) continue;
        const TRAINING_SCHEDULE* schedule = training_manager ? training_manager->get_player_schedule(s) : nullptr;
        if (!schedule || !schedule->flag_21) continue;
        // 2. The score.
        const int prof = s->professionalism;
        const int work = work_rate(s);
        const int lead = leadership(s);
        int8_t score = static_cast<int8_t>(age_byte(s) + prof + work + lead);
        if (prof == 1) score = static_cast<int8_t>(score - 5);
        if (work == 1) score = static_cast<int8_t>(score - 5);
        if (k->manager && staff_dislikes_staff(k->manager, s)) score = static_cast<int8_t>(score - 5);
        if (k->manager && staff_likes_staff(k->manager, s)) score = static_cast<int8_t>(score + 2);
        // 3. An unsettled newcomer.
        if (prof < 8 && lead < 8 && score < 43) {
            const DATE joined = DATE::from_day_of_year(s->club_date_joined.day, s->club_date_joined.year);
            const int32_t days = current_date.days_since(joined);
            int32_t odds = prof;
            if (days < 30) odds += 100;
            else if (days < 90) odds += 50;
            else if (days < 180) odds += 25;
            if (get_random(odds) == 0) {
                if (awol_manager) awol_manager->set_awol(s, nullptr, 0);
                continue;
            }
        }
        // 4. An unhappy player of low professionalism.
        if (prof >= 10) continue;
        const STAFF_CONTRACT* c = contract_with(s, k);
        if (!c) continue;
        const uint32_t reasons = c->get_unhappy_reasons();
        bool goes = false;
        if ((reasons & 0x8000) && get_random(prof) == 0) goes = true;
        else if ((reasons & 0x30000) && get_random(prof) == 0) goes = true;
        else if (prof < 5 && (reasons & 0x7800) && get_random(prof) == 0) goes = true;
        if (goes && awol_manager) awol_manager->set_awol(s, nullptr, 0);
    }
}

int8_t clamp_byte_sum(int8_t a, int8_t b, int8_t low, int8_t high) {
    const int sum = a + b;
    if (sum < low) return low;
    if (sum > high) return high;
    return static_cast<int8_t>(sum);
}

int compare_int16(const void* a, const void* b) {
    return *static_cast<const int16_t*>(a) - *static_cast<const int16_t*>(b);
}

int compare_two_int16_keys(const void* a, const void* b) {
    const qx3_staff_player* x = *static_cast<const qx3_staff_player* const*>(a);
    const qx3_staff_player* y = *static_cast<const qx3_staff_player* const*>(b);
    if (x->current_ability != y->current_ability) return x->current_ability - y->current_ability;
    return x->potential_ability - y->potential_ability;
}
