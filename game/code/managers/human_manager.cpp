#include "human_manager.h"

#include "Database.h"
#include "Database_staff.h"
#include "errors.h"
#include "scrman.h"

HUMAN_MANAGER* human_manager = nullptr;

namespace {

int human_control_rule(const HUMAN_MANAGER* h, const qx3_club* team, int forced, int first_team,
                       const qx3_staff* manager, int any_side) {
    if (!team) {
        QX_REPORT();
        return 0;
    }
    if (!manager) manager = team->manager;
    for (int pass = 0; pass < 2; ++pass) {
        // A second national side without a manager of its own matches
        // whoever runs its senior side.
        const qx3_staff* m = team->manager;
        if (m && (!manager || m == manager) && m->id >= database.staff_count - DB_HUMAN_MANAGERS) {
            bool active = forced || !h || (!h->is_not_playing(m) && !h->is_on_holiday(m));
            if (active) {
                bool national = is_national_team(team);
                if (any_side || first_team) return 1;
                if (national && h && h->controls_all_national_teams(m)) return 1;
                if (!national && h && h->controls_reserve_team(m)) return 1;
            }
        }
        if (pass == 1 || !is_second_national_team(team)) return 0;
        first_team = 0;
        team = get_national_team(team->nation);
        if (!team) {
            QX_REPORT();
            return 0;
        }
    }
    return 0;
}

} // namespace

int HUMAN_MANAGER::slot_of(const qx3_staff* manager) {
    if (!manager) manager = screen_manager().current_view().manager;
    if (!manager || !database.staff || database.staff_count < DB_HUMAN_MANAGERS) return DB_HUMAN_MANAGERS;
    const int32_t slot = database.staff_count - 1 - manager->id;
    if (slot < 0 || slot >= DB_HUMAN_MANAGERS) return DB_HUMAN_MANAGERS;
    return static_cast<int>(slot);
}

char* HUMAN_MANAGER::get_password(const qx3_staff* manager) {
    const int s = slot_of(manager);
    return s < 0 ? nullptr : slots_[s].password;
}
char* HUMAN_MANAGER::get_password_entry(const qx3_staff* manager) {
    const int s = slot_of(manager);
    return s < 0 ? nullptr : slots_[s].typed;
}
void HUMAN_MANAGER::set_not_playing(const qx3_staff* manager, int32_t value) {
    const int s = slot_of(manager);
    if (s >= 0) slots_[s].not_playing = value ? 1 : 0;
}
void HUMAN_MANAGER::set_on_holiday(const qx3_staff* manager, int32_t value) {
    const int s = slot_of(manager);
    if (s >= 0) slots_[s].on_holiday = value ? 1 : 0;
}
void HUMAN_MANAGER::reset_manager(const qx3_staff* manager) {
    const int s = slot_of(manager);
    if (s >= 0) slots_[s] = SLOT{};
}
int32_t HUMAN_MANAGER::not_playing_count() const {
    int32_t n = 0;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) n += slots_[i].not_playing;
    return n;
}
int32_t HUMAN_MANAGER::on_holiday_count() const {
    int32_t n = 0;
    for (int i = 0; i < DB_HUMAN_MANAGERS; ++i) n += slots_[i].on_holiday;
    return n;
}
FORMATION* HUMAN_MANAGER::get_current_tactics(const qx3_staff*) { return nullptr; }
void HUMAN_MANAGER::select_tactics_slot(int, qx3_club*, const qx3_staff*) {}
int32_t HUMAN_MANAGER::is_on_holiday(const qx3_staff* manager) const {
    const int s = slot_of(manager);
    return s < 0 ? 0 : slots_[s].on_holiday;
}
int32_t HUMAN_MANAGER::is_not_playing(const qx3_staff* manager) const {
    const int s = slot_of(manager);
    return s < 0 ? 0 : slots_[s].not_playing;
}
int HUMAN_MANAGER::controls_reserve_team(const qx3_staff*) const { return 0; }
int HUMAN_MANAGER::controls_all_national_teams(const qx3_staff*) const { return 0; }
uint8_t HUMAN_MANAGER::get_holiday_option(int, const qx3_staff*) const { return 0; }
const HOLIDAY_SELECTION_ENTRY* HUMAN_MANAGER::get_holiday_team_selection(const qx3_staff*) const { return nullptr; }
int HUMAN_MANAGER::has_nickname(const qx3_staff*, const qx3_staff*) const { return 0; }
const char* HUMAN_MANAGER::get_nickname(const qx3_staff*, const qx3_staff*) const { return nullptr; }
int HUMAN_MANAGER::is_team_human_controlled(const qx3_club* team, int forced, int first_team,
                                            const qx3_staff* manager, int any_side) const {
    return human_control_rule(this, team, forced, first_team, manager, any_side);
}

int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager, int any_side) {
    if (human_manager) return human_manager->is_team_human_controlled(team, forced, first_team, manager, any_side);
    return human_control_rule(nullptr, team, forced, first_team, manager, any_side);
}
