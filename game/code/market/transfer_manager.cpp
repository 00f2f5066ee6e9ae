#include "transfer_manager.h"

#include "Database.h"
#include "db_records.h"
#include "match_neighbours.h"

#include <cstddef>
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
SHORTLIST_CLUB_RECORD* SHORTLIST_MANAGER::get_club_record(const qx3_club* club) {
    if (!club || club->id < 0) return nullptr;
    const size_t i = static_cast<size_t>(club->id);
    if (i >= records_.size()) records_.resize(i + 1);
    return &records_[i];
}
int32_t SHORTLIST_MANAGER::count_shortlist(const qx3_club*, int) { return 0; }
void SHORTLIST_MANAGER::rebuild_shortlist(qx3_club* club) {
    if (SHORTLIST_CLUB_RECORD* r = get_club_record(club)) r->days_since_review = 0;
}
void SHORTLIST_MANAGER::bid_for_shortlisted_players(qx3_club*) {}
