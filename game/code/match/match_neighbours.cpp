// Least behaviour of the neighbouring services: nothing happens, nothing is
// found, no restriction applies.
#include "match_neighbours.h"

#include "db_records.h"
#include "fix_man.h"
#include "news_screen.h"
#include "squad_manager.h"
#include "stadium.h"
#include "club_records.h"
#include "player_stats.h"
#include "staff_records.h"
#include "injury_manager.h"

namespace {
template <class R, class... A> R nothing(A...) { return R{}; }
template <class... A> void ignore(A...) {}
int8_t no_number(qx3_staff*, qx3_club*) { return 0; }
// The stadium values of a fixture are its attendance as the game's stadium
// object works it out: the total, the home and the away supporters; the
// total is returned. Without a stadium object (no game running) there are
// none, and the engine falls back on its defaults.
int32_t fixture_attendance(FIXTURE* f, int32_t out[3]) {
    if (out) out[0] = out[1] = out[2] = 0;
    if (!f || !stadium_manager) return 0;
    ATTENDANCE a;
    const int32_t total = stadium_manager->compute_attendance(f, &a);
    if (out) {
        out[0] = a.total;
        out[1] = a.home;
        out[2] = a.away;
    }
    return total;
}
// The player statistics and the staff records are their owners'.
void staff_match(FIXTURE* f, const uint8_t* r) {
    if (staff_records) staff_records->process_match(f, r);
}
// The fitness and injuries after a match are the injury manager's.
void injuries_after_match(FIXTURE* f, const uint8_t* r) {
    if (injury_manager) injury_manager->process_match(f, r);
}
const WORK_PERMIT_ENTRY* no_permit(qx3_staff*) { return nullptr; }
// The squad numbers are the squad manager's own.
bool uses_numbers(qx3_club* c) { return SQUAD_MANAGER::club_uses_squad_numbers(c); }
int8_t squad_number(qx3_staff* s, qx3_club* c) { return SQUAD_MANAGER::get_squad_number(s, c); }
void choose_number(qx3_club* c, qx3_staff* s) { SQUAD_MANAGER::choose_squad_number(c, s); }
// The referee and the fill-ins are the game's officials manager's and
// fill-in object's, when a game has them.
bool choose_referee(FIXTURE* f, int32_t* official) {
    if (official) *official = -1;
    return officials_manager && officials_manager->choose_referee(f, official);
}
void record_referee(int32_t official, uint8_t red, uint8_t yellow, uint8_t mark) {
    if (officials_manager) officials_manager->record_match({official, red, yellow, mark});
}
void prepare_fillers(FIXTURE* f, int range_code) {
    if (virtual_staff) virtual_staff->prepare_fixture(f, range_code, 0);
}
void release_fillers(FIXTURE* f) {
    if (virtual_staff) virtual_staff->release_fixture_fillers(f);
}
void prepare_view(qx3_club* c) {
    if (virtual_staff) virtual_staff->prepare_view_fillers(c);
}
// A manager with neither club nor national side reads his news.
void show_news(qx3_staff* m) { ::open_news_screen(m, 0); }
}  // namespace

const MATCH_NEIGHBOURS match_neighbours_defaults = {
    nothing<bool, qx3_club*, qx3_club*>,
    uses_numbers,
    squad_number,
    choose_number,
    fixture_attendance,
    injuries_after_match,
    player_stats_form,
    player_stats_average_rating,
    player_stats_add_match,
    player_stats_language_level,
    choose_referee,
    record_referee,
    club_records_after_match,
    staff_match,
    prepare_fillers,
    release_fillers,
    ignore<FIXTURE*, const uint8_t*>,
    nothing<bool, qx3_club*>,
    ignore<FIXTURE*, const uint8_t*>,
    nothing<qx3_staff*, qx3_club*>,
    nothing<bool, qx3_staff*, qx3_club*>,
    nothing<int, qx3_staff*, FIXTURE*>,
    nothing<bool, qx3_club*, FIXTURE*, qx3_staff* const*, int, uint8_t*>,
    no_permit,
    ignore<FIXTURE*, const uint8_t*>,
    nothing<bool, FIXTURE*>,
    ignore<FIXTURE*, const uint8_t*>,
    ignore<FIXTURE*, const uint8_t*>,
    ignore<FIXTURE*, const uint8_t*>,
    nothing<int32_t, FIXTURE*, int32_t>,
    ignore<qx3_staff*, int>,
    ignore<FIXTURE*, const uint8_t*>,
    nothing<bool, qx3_staff*, qx3_club_comp*>,
    ignore<FIXTURE*, const uint8_t*>,
    ignore<qx3_staff*, qx3_club*, int>,
    show_news,
    ignore<int>,
    ignore<qx3_staff*, int>,
    ignore<qx3_staff*, int>,
    nothing<qx3_staff*, const qx3_staff*, int>,
    nothing<const void*, qx3_staff*, qx3_club_comp*>,
    nothing<bool, qx3_staff*, qx3_club*>,
    prepare_view,
};
MATCH_NEIGHBOURS match_neighbours = match_neighbours_defaults;

void MANAGER_MANAGER::process_match_result(FIXTURE* f, const uint8_t* r) { match_neighbours.process_manager_result(f, r); }
bool MANAGER_MANAGER::is_club_in_crisis(qx3_club* c) { return match_neighbours.is_club_in_crisis(c); }
