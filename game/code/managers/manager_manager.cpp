#include "manager_manager.h"

#include "Database.h"
#include "Database_staff.h"
#include "lang_sprintf.h"

MANAGER_MANAGER* manager_manager = nullptr;

void MANAGER_MANAGER::end_job(qx3_club* club, int32_t reason, int32_t, int32_t) {
    // Only the ends that give the post up (a new manager coming in) are
    // carried out without the manager manager.
    if (!club || reason != 3 || !club->manager) return;
    qx3_staff* m = club->manager;
    if (m->club_contracted == club) m->club_contracted = nullptr;
    if (m->nation_contracted == club) m->nation_contracted = nullptr;
    club->manager = nullptr;
}

void MANAGER_MANAGER::appoint_manager(qx3_club* club, qx3_staff* manager) {
    if (!club || !manager) return;
    if (club->manager && club->manager != manager) end_job(club, 3, 0, 1);
    club->manager = manager;
    if (is_national_team(club)) {
        manager->nation_contracted = club;
    } else {
        manager->club_contracted = club;
        manager->club_job = 5;
    }
}

MANAGER_MANAGER& manager_manager_service() {
    static MANAGER_MANAGER base;
    return manager_manager ? *manager_manager : base;
}

void MANAGER_MANAGER::get_board_request_name(int32_t request, char* buffer, int32_t length) {
    static const char* const names[6] = {
        "Expand the Stadium",
        "Invest in youth development",
        "Make extra transfer funds available",
        "Make extra funds for wages available",
        "Extra time to rebuild the squad",
        "Win bonus for upcoming match",
    };
    if (!buffer || length <= 14 || request < 1 || request > 6) return;
    lang_sprintf(buffer, static_cast<size_t>(length), names[request - 1]);
}

FA_JUDGEMENT judge_fa_verdict(int8_t verdict) {
    const int8_t v = verdict < -3 ? -3 : verdict > 3 ? 3 : verdict;
    return {static_cast<int8_t>(v < 0 ? -1 : v > 0 ? 1 : 0), static_cast<int8_t>(v < 0 ? -v : v)};
}

bool fa_target_is_round(int16_t target) { return target > 0 && target < 1000; }
