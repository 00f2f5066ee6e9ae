#include "club_records.h"

#include "club_history.h"
#include "league.h"
#include "staff_records.h"

#include "Database_staff.h"
#include "errors.h"
#include "lang_sprintf.h"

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

// ---- Readers ----

std::vector<LEAGUE_SEASON_ENTRY> CLUB_RECORD_SERVICES::get_league_history(qx3_club* c) {
    return club_history ? club_history->get_league_history(c) : std::vector<LEAGUE_SEASON_ENTRY>{};
}
std::vector<CUP_SEASON_ENTRY> CLUB_RECORD_SERVICES::get_cup_history(qx3_club* c) {
    return club_history ? club_history->get_cup_history(c) : std::vector<CUP_SEASON_ENTRY>{};
}
LLIST* CLUB_RECORD_SERVICES::get_club_history(qx3_club* c, int32_t flags) {
    return staff_records ? staff_records->get_club_history(c, flags) : nullptr;
}
void CLUB_RECORD_SERVICES::build_club_history_text(const void* node, COMP_TEXT* t) {
    if (node && t) STAFF_RECORDS::build_club_history_text(CLUB_HISTORY_NODE::decode(static_cast<const uint8_t*>(node)), t);
}
DATE CLUB_RECORD_SERVICES::get_club_history_date(const void* node) {
    return node ? CLUB_HISTORY_NODE::decode(static_cast<const uint8_t*>(node)).date : DATE{};
}

namespace CLUB_HISTORY_REPORTS {
std::vector<LEAGUE_SEASON_ENTRY> get_league_history(qx3_club* club) {
    if (!club) {
        QX_REPORT();
        return {};
    }
    return club_record_services().get_league_history(club);
}
std::vector<CUP_SEASON_ENTRY> get_cup_history(qx3_club* club) {
    if (!club) {
        QX_REPORT();
        return {};
    }
    return club_record_services().get_cup_history(club);
}
}  // namespace CLUB_HISTORY_REPORTS

namespace CLUB_RECORDS {

void get_record_name(int32_t type, char* buffer, int32_t length) {
    static const char* const names[CLUB_RECORD_TYPES] = {
        "Highest League Position", "Lowest League Position", "Highest Attendance", "Highest Gate Receipts",
        "Lowest Attendance", "Average Attendance", "Biggest Win", "Biggest League Win", "Biggest Defeat",
        "Highest Scoring Game", "Highest Scoring League Game", "Most Games Won in Row", "Most Games Lost in Row",
        "Most Games Without Losing", "Most Games Without Winning", "Top Goalscorer", "Top League Goalscorer",
        "Most Goals in Match", "Most Assists", "Highest Average Rating", "Most Man of Match", "Worst Discipline",
        "Most League Apps for Club", "Most League Goals for Club", "Youngest Player", "Oldest Player",
        "Most Capped Player", "Highest Transfer Fee Paid", "Highest Transfer Fee Received",
        "Total Transfer Spending", "Total Transfer Income", "Fans Player Of The Year",
    };
    if (!buffer || length <= 0) return;
    buffer[0] = 0;
    if (type < 1 || type > CLUB_RECORD_TYPES) return;
    lang_sprintf(buffer, static_cast<size_t>(length), names[type - 1]);
}

bool is_record_kept(int32_t type, const qx3_club* club, int32_t scope) {
    if (!club) {
        QX_REPORT();
        return false;
    }
    if (type < 1 || type > CLUB_RECORD_TYPES) return false;
    const bool national = is_national_team(club);
    switch (type) {
    case 1: case 2: case 6: case 8: case 11: case 17: case 23: case 24: case 28: case 29: case 30: case 31:
        return !national;
    case 27: return national;
    case 32: return scope != 1;
    default: return true;
    }
}

void get_scope_name(int32_t scope, char* buffer, int32_t length) {
    if (!buffer || length <= 0) return;
    buffer[0] = 0;
    if (scope == 1) lang_sprintf(buffer, static_cast<size_t>(length), "Modern Day");
    else if (scope == 2) lang_sprintf(buffer, static_cast<size_t>(length), "This Season");
}

}  // namespace CLUB_RECORDS
