#include "contract_manager.h"

#include <cstdio>

CONTRACT_MANAGER* contract_manager = nullptr;

STAFF_CONTRACT* CONTRACT_MANAGER::get_club_contract(const qx3_staff*) const { return nullptr; }
STAFF_CONTRACT* CONTRACT_MANAGER::get_loan_contract(const qx3_staff*) const { return nullptr; }
STAFF_CONTRACT* CONTRACT_MANAGER::get_contract_with_club(const qx3_staff*, const qx3_club*) const { return nullptr; }
int CONTRACT_MANAGER::get_player_squad(const qx3_staff* staff, const qx3_club*) const {
    return staff && (staff->playing_squad & 2) ? 2 : 1;
}
int CONTRACT_MANAGER::get_morale(const qx3_staff* staff) const {
    return staff && staff->player ? staff->player->morale : 0;
}
int CONTRACT_MANAGER::format_morale(const qx3_staff* staff, char* buffer, int length) const {
    if (!buffer || length < 4) return 0;
    std::snprintf(buffer, static_cast<size_t>(length), "%d", get_morale(staff));
    return 1;
}

namespace {
const CONTRACT_MANAGER least_contracts;
const CONTRACT_MANAGER& contracts() { return contract_manager ? *contract_manager : least_contracts; }
}  // namespace

STAFF_CONTRACT* find_club_contract(const qx3_staff* s) { return contracts().get_club_contract(s); }
STAFF_CONTRACT* find_national_contract(const qx3_staff* s) { return contracts().get_national_contract(s); }
STAFF_CONTRACT* find_contract_with_club(const qx3_staff* s, const qx3_club* c) {
    return contracts().get_contract_with_club(s, c);
}
int get_player_squad(const qx3_staff* s, const qx3_club* c) { return contracts().get_player_squad(s, c); }
int get_player_morale(const qx3_staff* s) { return contracts().get_morale(s); }
int format_player_morale(const qx3_staff* s, char* b, int n) { return contracts().format_morale(s, b, n); }

void activate_relegation_clauses(qx3_club*, const qx3_club_comp*) {}
void activate_non_promotion_clauses(qx3_club*, const qx3_club_comp*) {}
void apply_promotion(qx3_club*, int32_t) {}
