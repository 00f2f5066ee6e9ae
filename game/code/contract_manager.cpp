#include "contract_manager.h"

CONTRACT_MANAGER* contract_manager = nullptr;

STAFF_CONTRACT* CONTRACT_MANAGER::get_club_contract(const qx3_staff*) const { return nullptr; }
STAFF_CONTRACT* CONTRACT_MANAGER::get_loan_contract(const qx3_staff*) const { return nullptr; }
STAFF_CONTRACT* CONTRACT_MANAGER::get_contract_with_club(const qx3_staff*, const qx3_club*) const { return nullptr; }
