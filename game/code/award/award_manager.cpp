#include "award_manager.h"

#include "Database.h"
#include "match_neighbours.h"

AWARD_MANAGER* award_manager = nullptr;

namespace {
// The human-manager index of a staff record (the last sixteen), else -1.
int human_index(const qx3_staff* s) {
    if (!s || !database.staff || database.staff_count < 16) return -1;
    const int64_t i = s - database.staff - (database.staff_count - 16);
    return i >= 0 && i < 16 ? static_cast<int>(i) : -1;
}
}  // namespace

int16_t AWARD_SHORTLIST::get_human_vote(const qx3_staff* human) const {
    if (entries.empty()) return -2;
    const int h = human_index(human);
    if (h < 0) return -2;
    return human_votes[h];
}

AWARD* AWARD_MANAGER::find_award_by_staff_comp(const qx3_staff_comp* record) const {
    if (!record) return nullptr;
    for (NATION_AWARDS* set : sets)
        if (set)
            for (AWARD* a : set->awards)
                if (a && a->staff_comp == record) return a;
    return nullptr;
}

AWARD* AWARD_MANAGER::find_award_by_comp(const qx3_club_comp* comp) const {
    if (!comp) return nullptr;
    for (NATION_AWARDS* set : sets)
        if (set)
            for (AWARD* a : set->awards)
                if (a && a->comp == comp) return a;
    return nullptr;
}

AWARD* AWARD_MANAGER::get_award(int32_t set_index, int32_t award_index) const {
    if (set_index < 0 || set_index >= AWARD_SET_SLOTS || !sets[set_index]) return nullptr;
    const std::vector<AWARD*>& a = sets[set_index]->awards;
    if (award_index < 0 || static_cast<size_t>(award_index) >= a.size()) return nullptr;
    return a[static_cast<size_t>(award_index)];
}

void AWARD_MANAGER::set_vote_context(const qx3_staff* human, const qx3_staff* nominee, int32_t set_index,
                                     int32_t award_index) {
    const int h = human_index(human);
    if (h < 0) return;
    vote_contexts[h] = {human, nominee, set_index, award_index};
}

void AWARD_MANAGER::add_match_result(FIXTURE* fixture, const uint8_t* match_record) {
    match_neighbours.add_award_result(fixture, match_record);
}
