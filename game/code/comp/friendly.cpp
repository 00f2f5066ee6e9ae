#include "friendly.h"

#include "comp_records.h"
#include "fix_man.h"
#include "fixture.h"
#include "news.h"
#include "well_known.h"

FRIENDLY* friendly_manager = nullptr;

bool FRIENDLY::is_friendly_comp(const qx3_club_comp* comp) {
    if (!comp) return false;
    if (comp_records::comp_is(comp, well_known::FRIENDLY)) return true;
    const qx3_club_comp* first_spare = comp_records::comp_at(database.club_comp_count - DB_SPARE_COMPS);
    return first_spare && comp >= first_spare && comp < database.club_comps + database.club_comp_count;
}

void FRIENDLY::cancel_friendly_fixture(const FIXTURE& fixture, const qx3_club* spare) {
    NEWS_ITEM item(8, 0);
    item.set_argument(0, fixture.home_id);
    item.set_argument(1, fixture.away_id);
    item.set_argument(2, fixture.day);
    item.set_argument(3, fixture.year);
    if (fixture.home && fixture.home != spare) NEWS::deliver_to_club_manager(item, fixture.home);
    if (fixture.away && fixture.away != spare) NEWS::deliver_to_club_manager(item, fixture.away);
    if (!fixture.is_played() && fix_man) {
        FIXTURE copy = fixture;
        fix_man->remove_fixture(copy);
    }
}

void FRIENDLY::register_comps() {}
void FRIENDLY::forget_club(const qx3_club*) {}

bool FRIENDLY::is_comp_active_on(const qx3_club_comp*, const DATE&) { return true; }
