#include "Database_fictional.h"

#include "Database_attributes.h"
#include "Database_name_draws.h"
#include "Database_nationality.h"
#include "Database_staff.h"
#include "game_state.h"
#include "utils.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

int r(int32_t n) { return get_random(n); }

bool in_staff_table(const qx3_staff* s) {
    const DATABASE& d = database;
    return s && s >= d.staff && s < d.staff + d.staff_count;
}

}  // namespace

qx3_staff* copy_staff_record(qx3_staff* target, const qx3_staff* source) {
    if (target && source && target != source) *target = *source;
    return target;
}

void swap_staff_identities() {
    DATABASE& d = database;
    if (!d.staff || d.staff_count <= 0) return;
    const int64_t rounds = static_cast<int64_t>(d.staff_count) * 16;
    for (int64_t t = 0; t < rounds; ++t) {
        int32_t ia = r(d.staff_count);
        int32_t ib = r(d.staff_count);
        if (ia == ib) continue;
        qx3_staff& a = d.staff[ia];
        qx3_staff& b = d.staff[ib];
        if (!a.player || !b.player) continue;
        if (!a.non_player != !b.non_player) continue;
        if (!a.club_contracted || !b.club_contracted) continue;
        const qx3_club* ca = a.club_contracted;
        const qx3_club* cb = b.club_contracted;
        if (ca->nation != cb->nation || ca->division != cb->division) {
            if (!staff_is_foreign_in_nation(&a, ca->nation, 1)) continue;
            if (!staff_is_foreign_in_nation(&b, cb->nation, 1)) continue;
        }
        qx3_staff held;
        copy_staff_record(&held, &a);
        copy_staff_record(&a, &b);
        copy_staff_record(&b, &held);
        std::swap(a.id, b.id);
        std::swap(a.club_contracted, b.club_contracted);
        if (r(2) == 0) std::swap(a.date_of_birth, b.date_of_birth);
        std::swap(a.player->current_ability, b.player->current_ability);
        std::swap(a.player->potential_ability, b.player->potential_ability);
    }
}

void swap_squad_attributes() {
    DATABASE& d = database;
    for (int32_t i = 0; i < d.club_count; ++i) {
        qx3_club& club = d.clubs[i];
        for (int t = 0; t < 100; ++t) {
            qx3_staff* a = club.squad[r(50)];
            qx3_staff* b = club.squad[r(50)];
            if (!in_staff_table(a) || !in_staff_table(b) || !a->player || !b->player) continue;
            qx3_staff_player& pa = *a->player;
            qx3_staff_player& pb = *b->player;
            bool alike = (a->int_apps == 0 && b->int_apps == 0) || std::abs(pa.current_ability - pb.current_ability) <= 10;
            if (!alike || std::abs(a->year_of_birth - b->year_of_birth) > 4) continue;
            if (r(2) == 0) {
                std::swap(pa.attributes[PA_PACE], pb.attributes[PA_PACE]);
                std::swap(pa.attributes[PA_ACCELERATION], pb.attributes[PA_ACCELERATION]);
            }
            if (r(2) == 0) std::swap(pa.attributes[PA_STAMINA], pb.attributes[PA_STAMINA]);
            if (pa.positions[PP_DEFENDER] != 20 && r(2) == 0) {
                std::swap(pa.attributes[PA_JUMPING], pb.attributes[PA_JUMPING]);
                std::swap(pa.attributes[PA_HEADING], pb.attributes[PA_HEADING]);
            }
            std::swap(pa.current_ability, pb.current_ability);
            std::swap(pa.potential_ability, pb.potential_ability);
        }
    }
    for (int32_t i = 0; i < d.staff_count; ++i)
        if (d.staff[i].player) rebalance_player_attributes(d.staff + i);
}

void create_fictional_players() {
    DATABASE& d = database;
    if (!d.staff) return;
    swap_staff_identities();
    // The human managers keep the name records that belong to their slots.
    for (int32_t i = 0; i < d.staff_count - DB_HUMAN_MANAGERS; ++i) {
        qx3_staff& s = d.staff[i];
        if (!s.nation) continue;
        qx3_name* first = get_random_first_name(s.nation);
        if (first && first->name[0]) s.first_name = first;
        qx3_name* second = get_random_second_name(s.nation);
        if (second && second->name[0]) s.second_name = second;
        int32_t common = get_empty_common_name();
        s.common_name = common >= 0 ? d.common_names + common : nullptr;
    }
    swap_squad_attributes();
    for (int32_t i = 0; i < d.staff_count; ++i) {
        qx3_staff& s = d.staff[i];
        if (!s.nation || !s.player) continue;
        const int age = get_staff_age(&s, current_date);
        if (s.int_apps > 0) {
            if (age < 20) {
                s.int_apps = 0;
            } else if ((age < 30 && s.player->current_ability < 80) || (age < 26 && s.player->home_reputation < 4750)) {
                s.int_apps = 0;
            } else if (age < 25 && s.int_apps > 10) {
                s.int_apps = static_cast<uint8_t>(r(5));
            } else {
                s.int_apps = static_cast<uint8_t>(s.int_apps - r(s.int_apps));
            }
        } else if (s.player->current_ability > 140 && s.year_of_birth > 20 && r(4) == 0) {
            s.int_apps = static_cast<uint8_t>(r(3));
        }
        if (s.int_goals > 0) {
            int goals;
            if (s.int_goals > s.int_apps) goals = r(s.int_apps);
            else if (r(3) != 0) goals = s.int_goals - 1 - r(s.int_goals);
            else goals = s.int_goals + 1 + r(3);
            s.int_goals = static_cast<uint8_t>(std::clamp(goals, 0, 255));
        }
        if (s.int_apps == 0) s.int_goals = 0;
        s.estimated_wage = 0;
        s.estimated_value = 0;
    }
}
