#include "club_records.h"

#include "club_history.h"
#include "league.h"
#include "staff_records.h"

void CLUB_RECORD_SERVICES::record_season(COMP* c) {
    if (club_history) club_history->record_season(c);
}
void CLUB_RECORD_SERVICES::add_final_positions(LEAGUE* l) {
    if (staff_records) staff_records->add_final_positions(l);
}
void CLUB_RECORD_SERVICES::add_league_champions(qx3_club* c, qx3_club_comp* d) {
    if (staff_records) staff_records->add_league_champions(c, d);
}
void CLUB_RECORD_SERVICES::add_promotion(qx3_club* c, qx3_club_comp* d, int32_t weight) {
    if (staff_records) staff_records->add_promotion(c, d, weight);
}
void CLUB_RECORD_SERVICES::add_relegation(qx3_club* c, qx3_club_comp* d) {
    if (staff_records) staff_records->add_relegation(c, d);
}
void CLUB_RECORD_SERVICES::add_cup_winners(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    if (staff_records) staff_records->add_cup_winners(c, f, s);
}
void CLUB_RECORD_SERVICES::add_cup_runners_up(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    if (staff_records) staff_records->add_cup_runners_up(c, f, s);
}
void CLUB_RECORD_SERVICES::add_cup_third_place(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    if (staff_records) staff_records->add_cup_third_place(c, f, s);
}
void CLUB_RECORD_SERVICES::add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round,
                                                   uint8_t weight) {
    if (staff_records) staff_records->add_qualified_for_round(c, d, stage, round, static_cast<int8_t>(weight));
}
void CLUB_RECORD_SERVICES::add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round,
                                                    uint8_t) {
    if (staff_records) staff_records->add_knocked_out_in_round(c, d, stage, round);
}

namespace {
CLUB_RECORD_SERVICES owners;
CLUB_RECORD_SERVICES* current = &owners;
}

CLUB_RECORD_SERVICES& club_record_services() { return *current; }
void set_club_record_services(CLUB_RECORD_SERVICES* services) { current = services ? services : &owners; }
