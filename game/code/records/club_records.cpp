#include "club_records.h"

namespace {
CLUB_RECORD_SERVICES none;
CLUB_RECORD_SERVICES* current = &none;
}

CLUB_RECORD_SERVICES& club_record_services() { return *current; }
void set_club_record_services(CLUB_RECORD_SERVICES* services) { current = services ? services : &none; }

#include "Database_staff.h"
#include "byte_codec.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "llist.h"

#include <algorithm>
#include <cstring>
#include <vector>

void encode_club_league_season(const CLUB_LEAGUE_SEASON& s, uint8_t* b) {
    le::put_i32(b, s.comp_id);
    le::put_i16(b + 4, s.year);
    b[6] = s.position;
    std::memcpy(b + 7, s.unread, 4);
    b[11] = s.played;
    b[12] = s.won;
    b[13] = s.drawn;
    b[14] = s.lost;
    le::put_i16(b + 15, s.goals_for);
    le::put_i16(b + 17, s.goals_against);
    le::put_i16(b + 19, s.points);
}

void decode_club_league_season(const uint8_t* b, CLUB_LEAGUE_SEASON& s) {
    s.comp_id = le::get_i32(b);
    s.year = le::get_i16(b + 4);
    s.position = b[6];
    std::memcpy(s.unread, b + 7, 4);
    s.played = b[11];
    s.won = b[12];
    s.drawn = b[13];
    s.lost = b[14];
    s.goals_for = le::get_i16(b + 15);
    s.goals_against = le::get_i16(b + 17);
    s.points = le::get_i16(b + 19);
}

void encode_club_cup_run(const CLUB_CUP_RUN& r, uint8_t* b) {
    le::put_i32(b, r.comp_id);
    le::put_i16(b + 4, r.year);
    b[6] = r.flag;
    le::put_i16(b + 7, static_cast<int16_t>(r.round_code));
    le::put_i16(b + 9, static_cast<int16_t>(r.stage_code));
}

void decode_club_cup_run(const uint8_t* b, CLUB_CUP_RUN& r) {
    r.comp_id = le::get_i32(b);
    r.year = le::get_i16(b + 4);
    r.flag = b[6];
    r.round_code = static_cast<uint16_t>(le::get_i16(b + 7));
    r.stage_code = static_cast<uint16_t>(le::get_i16(b + 9));
}

namespace {

// The ids of the entries (int32 at the start of each), distinct and
// ascending, as a new list.
LLIST* distinct_ids(LLIST* history, int32_t entry_bytes) {
    if (!history || history->count == 0) return nullptr;
    std::vector<int32_t> ids;
    for (LLIST_NODE* n = history->head; n; n = n->next)
        if (n->data && n->length >= entry_bytes) ids.push_back(le::get_i32(static_cast<const uint8_t*>(n->data)));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    LLIST* out = new (std::nothrow) LLIST;
    if (!out) {
        QX_REPORT();
        return nullptr;
    }
    for (int32_t id : ids) {
        uint8_t b[4];
        le::put_i32(b, id);
        if (!out->add_copy(b, 4)) {
            QX_REPORT();
            break;
        }
    }
    return out;
}

}  // namespace

namespace CLUB_HISTORY {
LLIST* get_league_history(qx3_club* club) {
    if (!club) {
        QX_REPORT();
        return nullptr;
    }
    return club_record_services().get_league_history(club);
}
LLIST* get_cup_history(qx3_club* club) {
    if (!club) {
        QX_REPORT();
        return nullptr;
    }
    return club_record_services().get_cup_history(club);
}
LLIST* get_distinct_comps(LLIST* history) { return distinct_ids(history, CLUB_LEAGUE_SEASON_BYTES); }
LLIST* get_distinct_cup_comps(LLIST* history) { return distinct_ids(history, CLUB_CUP_RUN_BYTES); }
}  // namespace CLUB_HISTORY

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
