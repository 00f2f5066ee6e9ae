#include "contract_manager.h"

CONTRACT_MANAGER* contract_manager = nullptr;

STAFF_CONTRACT* CONTRACT_MANAGER::get_club_contract(const qx3_staff*) const { return nullptr; }
STAFF_CONTRACT* CONTRACT_MANAGER::get_loan_contract(const qx3_staff*) const { return nullptr; }
STAFF_CONTRACT* CONTRACT_MANAGER::get_contract_with_club(const qx3_staff*, const qx3_club*) const { return nullptr; }

void activate_relegation_clauses(qx3_club*, const qx3_club_comp*) {}
void activate_non_promotion_clauses(qx3_club*, const qx3_club_comp*) {}
void apply_promotion(qx3_club*, int32_t) {}
