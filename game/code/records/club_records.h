#pragma once
// The records the competitions report to and the club screens read: each
// club's league and cup seasons (CLUB_HISTORY), the club records
// (CLUB_RECORDS, not built yet: nothing is recorded, no record sets and
// empty record texts) and the managers' and players' honours and positions
// with each club's landmark chain (STAFF_RECORDS). Callers go through one
// table whose default hands each call to its owner; a test may install its
// own object to watch or fill them.
#include "Date.h"
#include "club_history.h"

#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;
struct FIXTURE;
class COMP;
class COMP_TEXT;
class LEAGUE;
class LLIST;

// One set of the 32 club records of a season (year 0: the all-time set).
constexpr int CLUB_RECORD_SET_BYTES = 909;
struct CLUB_RECORD_SET {
    int16_t year = 0;
    uint8_t data[CLUB_RECORD_SET_BYTES] = {};
};
constexpr int CLUB_RECORD_TYPES = 32;

struct CLUB_RECORD_SERVICES {
    virtual ~CLUB_RECORD_SERVICES() = default;
    // CLUB_HISTORY::record_season: a finished season of a top-level
    // competition into each club's history.
    virtual void record_season(COMP* c);
    // CLUB_RECORDS::update_from_league (flag 1 at the season's end). Not
    // built yet: nothing happens.
    virtual void update_from_league(LEAGUE*, int32_t) {}
    // STAFF_RECORDS: the managers' final places, titles, promotions and
    // relegations, and the cup fates.
    virtual void add_final_positions(LEAGUE* l);
    virtual void add_league_champions(qx3_club* c, qx3_club_comp* d);
    virtual void add_promotion(qx3_club* c, qx3_club_comp* d, int32_t weight);
    virtual void add_relegation(qx3_club* c, qx3_club_comp* d);
    virtual void add_cup_winners(qx3_club* c, const FIXTURE* f, const uint8_t* s);
    virtual void add_cup_runners_up(qx3_club* c, const FIXTURE* f, const uint8_t* s);
    virtual void add_cup_third_place(qx3_club* c, const FIXTURE* f, const uint8_t* s);
    virtual void add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t weight);
    // The weight the cups pass is not used by the records.
    virtual void add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t weight);

    // Readers of the club history screen.
    // CLUB_HISTORY::get_league_history / get_cup_history: the club's seasons,
    // the season in progress first; none without a history owner.
    virtual std::vector<LEAGUE_SEASON_ENTRY> get_league_history(qx3_club* c);
    virtual std::vector<CUP_SEASON_ENTRY> get_cup_history(qx3_club* c);
    // CLUB_RECORDS::get_record_sets: a new array (delete[] by the caller) of
    // the club's record sets, current season first; null and 0 until the
    // club records are kept.
    virtual CLUB_RECORD_SET* get_record_sets(qx3_club*, int32_t* count) {
        if (count) *count = 0;
        return nullptr;
    }
    // CLUB_RECORDS::write_scope_record_text (scope 1 all time, 2 this season)
    // and write_record_text (one set): the record as linked text; nothing
    // until the club records are kept.
    virtual void write_scope_record_text(qx3_club*, int32_t, int32_t, COMP_TEXT*) {}
    virtual void write_record_text(qx3_club*, const CLUB_RECORD_SET*, int32_t, COMP_TEXT*) {}
    // STAFF_RECORDS::get_club_history (flags leave kinds out: 1 competition,
    // 2 awards, 4 transfers, 8 jobs): a new list of the club's encoded chain
    // nodes, oldest first; none without a staff records owner.
    // build_club_history_text: one node's line and links; the node's date.
    virtual LLIST* get_club_history(qx3_club* c, int32_t flags);
    virtual void build_club_history_text(const void* node, COMP_TEXT* t);
    virtual DATE get_club_history_date(const void* node);
};
// Never null: the owners' own table unless a test installs one.
CLUB_RECORD_SERVICES& club_record_services();
void set_club_record_services(CLUB_RECORD_SERVICES* services);

namespace CLUB_HISTORY_REPORTS {
inline void record_season(COMP* c) { club_record_services().record_season(c); }
// A null club gives the error box and none.
std::vector<LEAGUE_SEASON_ENTRY> get_league_history(qx3_club* club);
std::vector<CUP_SEASON_ENTRY> get_cup_history(qx3_club* club);
}
namespace CLUB_RECORDS {
inline void update_from_league(LEAGUE* l, int32_t flag) { club_record_services().update_from_league(l, flag); }
// The career records of a player at a club from the imported careers. Not
// built yet: nothing is recorded.
inline void set_club_career_records(qx3_staff*, qx3_club*, int32_t, int32_t) {}
// The record's title (1-32); an unknown type writes "".
void get_record_name(int32_t type, char* buffer, int32_t length);
// Whether the record type is kept for the club in the scope (1 all time, 2
// this season); a null club gives the error box and false.
bool is_record_kept(int32_t type, const qx3_club* club, int32_t scope);
// "Modern Day" (1), "This Season" (2).
void get_scope_name(int32_t scope, char* buffer, int32_t length);
inline void write_scope_record_text(qx3_club* c, int32_t scope, int32_t type, COMP_TEXT* t) {
    club_record_services().write_scope_record_text(c, scope, type, t);
}
inline CLUB_RECORD_SET* get_record_sets(qx3_club* c, int32_t* count) {
    return club_record_services().get_record_sets(c, count);
}
inline void write_record_text(qx3_club* c, const CLUB_RECORD_SET* set, int32_t type, COMP_TEXT* t) {
    club_record_services().write_record_text(c, set, type, t);
}
}
namespace STAFF_RECORDS_REPORTS {
inline LLIST* get_club_history(qx3_club* c, int32_t flags) { return club_record_services().get_club_history(c, flags); }
inline void build_club_history_text(const void* node, COMP_TEXT* t) {
    club_record_services().build_club_history_text(node, t);
}
inline DATE get_club_history_date(const void* node) { return club_record_services().get_club_history_date(node); }
inline void add_final_positions(LEAGUE* l) { club_record_services().add_final_positions(l); }
inline void add_league_champions(qx3_club* c, qx3_club_comp* d) { club_record_services().add_league_champions(c, d); }
inline void add_promotion(qx3_club* c, qx3_club_comp* d, int32_t v) { club_record_services().add_promotion(c, d, v); }
inline void add_relegation(qx3_club* c, qx3_club_comp* d) { club_record_services().add_relegation(c, d); }
inline void add_cup_winners(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    club_record_services().add_cup_winners(c, f, s);
}
inline void add_cup_runners_up(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    club_record_services().add_cup_runners_up(c, f, s);
}
inline void add_cup_third_place(qx3_club* c, const FIXTURE* f, const uint8_t* s) {
    club_record_services().add_cup_third_place(c, f, s);
}
inline void add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t progress) {
    club_record_services().add_qualified_for_round(c, d, stage, round, progress);
}
inline void add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t progress) {
    club_record_services().add_knocked_out_in_round(c, d, stage, round, progress);
}
}
