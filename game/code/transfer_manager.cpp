#include "transfer_manager.h"

#include "Database.h"
#include "match_neighbours.h"

#include <cstring>

TRANSFER_MANAGER* transfer_manager = nullptr;

int TRANSFER_MANAGER::has_agreed_future_transfer(const qx3_staff*, TRANSFER_OFFER** out) {
    if (out) *out = nullptr;
    return 0;
}

bool TRANSFER_MANAGER::requires_work_permit(qx3_staff* p, qx3_club* c) { return match_neighbours.requires_work_permit(p, c); }
int TRANSFER_MANAGER::get_match_eligibility(qx3_staff* p, FIXTURE* f) { return match_neighbours.get_match_eligibility(p, f); }
bool TRANSFER_MANAGER::check_selection_restrictions(qx3_club* c, FIXTURE* f, const void*,
                                                    qx3_staff* const* selection, int mode, uint8_t record[6]) {
    return match_neighbours.check_selection_restrictions(c, f, selection, mode, record);
}
void TRANSFER_MANAGER::process_match_result(FIXTURE* f, const uint8_t* r) { match_neighbours.process_transfer_result(f, r); }
const WORK_PERMIT_ENTRY* TRANSFER_MANAGER::find_work_permit(qx3_staff* p) { return match_neighbours.find_work_permit(p); }

bool staff_name_is(const qx3_staff* staff, const char* text) {
    if (!staff || !text) return false;
    char name[500] = "";
    if (!database.get_staff_name(staff, name, sizeof name, 1)) return false;
    return std::strcmp(name, text) == 0;
}
