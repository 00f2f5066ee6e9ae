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
#include "discipline_manager.h"
#include "obscene_gesture.h"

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
// Eligibility and the player restriction come from the rules of the
// fixture's competition, which the game's transfer manager holds.
int rules_eligibility(qx3_staff* p, FIXTURE* f) {
    return transfer_manager ? transfer_manager->rules_match_eligibility(p, f) : 0;
}
bool rules_restriction(qx3_club* c, FIXTURE* f, qx3_staff* const* selection, int, uint8_t* record) {
    if (!transfer_manager) {
        if (record)
            for (int k = 0; k < 6; ++k) record[k] = 0;
        return false;
    }
    return transfer_manager->selection_breaks_restriction(c, f, nullptr, selection, record) != 0;
}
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
// Suspensions and cards are the discipline manager's, when a game has one.
bool suspended(qx3_staff* p, qx3_club_comp* c, int16_t ahead, const FIXTURE* f) {
    return discipline_manager && discipline_manager->is_suspended(p, c, ahead, f);
}
void discipline_after_match(FIXTURE* f, const uint8_t* r) {
    if (discipline_manager) discipline_manager->process_match(f, r);
}
int ban_warning(qx3_staff* p, qx3_club_comp* c) {
    return discipline_manager ? discipline_manager->get_ban_warning(p, c) : 0;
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
    rules_eligibility,
    rules_restriction,
    no_permit,
    ignore<FIXTURE*, const uint8_t*>,
    nothing<bool, FIXTURE*>,
    ignore<FIXTURE*, const uint8_t*>,
    ignore<FIXTURE*, const uint8_t*>,
    ignore<FIXTURE*, const uint8_t*>,
    nothing<int32_t, FIXTURE*, int32_t>,
    handle_obscene_gesture,
    ignore<FIXTURE*, const uint8_t*>,
    suspended,
    discipline_after_match,
    ignore<qx3_staff*, qx3_club*, int>,
    show_news,
    ignore<int>,
    ignore<qx3_staff*, int>,
    ignore<qx3_staff*, int>,
    nothing<qx3_staff*, const qx3_staff*, int>,
    ban_warning,
    nothing<bool, qx3_staff*, qx3_club*>,
    prepare_view,
};
MATCH_NEIGHBOURS match_neighbours = match_neighbours_defaults;

void MANAGER_MANAGER::process_match_result(FIXTURE* f, const uint8_t* r) { match_neighbours.process_manager_result(f, r); }
bool MANAGER_MANAGER::is_club_in_crisis(qx3_club* c) { return match_neighbours.is_club_in_crisis(c); }
