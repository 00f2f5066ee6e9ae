#pragma once
// The club and staff records kept across seasons: each club's league
// history, each club's records, and the honours and positions of every
// staff member. Not built yet: the calls the competitions make are accepted
// and nothing is recorded; a test may install its own object to watch them.
#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct FIXTURE;
class COMP;
class COMP_TEXT;
class LEAGUE;
class LLIST;

// What the club history screen reads (the history owner fills these).
// A league season of a club's history (21 bytes in the list).
constexpr int CLUB_LEAGUE_SEASON_BYTES = 21;
struct CLUB_LEAGUE_SEASON {
    int32_t comp_id = -1;
    int16_t year = 0;
    uint8_t position = 0;  // final place, from 0
    uint8_t unread[4] = {};
    uint8_t played = 0, won = 0, drawn = 0, lost = 0;
    int16_t goals_for = 0, goals_against = 0, points = 0;
};
void encode_club_league_season(const CLUB_LEAGUE_SEASON& s, uint8_t* out);
void decode_club_league_season(const uint8_t* in, CLUB_LEAGUE_SEASON& s);
// A cup run of a club's history (11 bytes in the list).
constexpr int CLUB_CUP_RUN_BYTES = 11;
struct CLUB_CUP_RUN {
    int32_t comp_id = -1;
    int16_t year = 0;
    uint8_t flag = 0;
    uint16_t round_code = 0;
    uint16_t stage_code = 0;
};
void encode_club_cup_run(const CLUB_CUP_RUN& r, uint8_t* out);
void decode_club_cup_run(const uint8_t* in, CLUB_CUP_RUN& r);
// One set of the 32 club records of a season (year 0: the all-time set).
constexpr int CLUB_RECORD_SET_BYTES = 909;
struct CLUB_RECORD_SET {
    int16_t year = 0;
    uint8_t data[CLUB_RECORD_SET_BYTES] = {};
};
constexpr int CLUB_RECORD_TYPES = 32;

// A landmark entry's date (day of the year, year; year 0 none).
struct DATE_OF_ENTRY {
    int16_t day = 0;
    int16_t year = 0;
};

struct CLUB_RECORD_SERVICES {
    virtual ~CLUB_RECORD_SERVICES() = default;
    // CLUB_HISTORY::add_league_season: a finished season of a top-level
    // competition into each club's history (a league's final table, each
    // cup round a club reached).
    virtual void add_league_season(COMP*) {}
    // CLUB_RECORDS::update_from_league (flag 1 at the season's end).
    virtual void update_from_league(LEAGUE*, int32_t) {}
    // STAFF_RECORDS: the managers' final places, titles, promotions and relegations.
    virtual void add_league_positions(LEAGUE*) {}
    virtual void add_league_champions(qx3_club*, qx3_club_comp*) {}
    virtual void add_promotion(qx3_club*, qx3_club_comp*, int32_t) {}
    virtual void add_relegation(qx3_club*, qx3_club_comp*) {}
    // The cup fates in the managers' histories (kinds 0-4).
    virtual void add_cup_winners(qx3_club*, const FIXTURE*, const uint8_t*) {}
    virtual void add_cup_runners_up(qx3_club*, const FIXTURE*, const uint8_t*) {}
    virtual void add_cup_third_place(qx3_club*, const FIXTURE*, const uint8_t*) {}
    virtual void add_qualified_for_round(qx3_club*, qx3_club_comp*, int16_t, int16_t, uint8_t) {}
    virtual void add_knocked_out_in_round(qx3_club*, qx3_club_comp*, int16_t, int16_t, uint8_t) {}

    // Readers of the club history screen. Until the records are kept: no
    // seasons, no runs, no landmarks and empty record texts.
    // CLUB_HISTORY::get_league_history / get_cup_history: a new list (owned
    // by the caller) of the club's encoded seasons / runs, the season in
    // progress first; null when there is none.
    virtual LLIST* get_league_history(qx3_club*) { return nullptr; }
    virtual LLIST* get_cup_history(qx3_club*) { return nullptr; }
    // CLUB_RECORDS::get_record_sets: a new array (delete[] by the caller) of
    // the club's record sets, current season first; null and 0 when none.
    virtual CLUB_RECORD_SET* get_record_sets(qx3_club*, int32_t* count) {
        if (count) *count = 0;
        return nullptr;
    }
    // CLUB_RECORDS::write_scope_record_text (scope 1 all time, 2 this season)
    // and write_record_text (one set): the record as linked text.
    virtual void write_scope_record_text(qx3_club*, int32_t, int32_t, COMP_TEXT*) {}
    virtual void write_record_text(qx3_club*, const CLUB_RECORD_SET*, int32_t, COMP_TEXT*) {}
    // STAFF_RECORDS::get_club_history (flags leave kinds out: 1 competition,
    // 2 awards, 4 transfers, 8 jobs): a new list of the club's landmark
    // entries, oldest first; build_club_history_text: one entry's text and
    // its date.
    virtual LLIST* get_club_landmarks(qx3_club*, int32_t) { return nullptr; }
    virtual void build_club_landmark_text(const void*, COMP_TEXT*) {}
    virtual DATE_OF_ENTRY get_club_landmark_date(const void*) { return {}; }
};
// Never null: the least behaviour until the records are built.
CLUB_RECORD_SERVICES& club_record_services();
void set_club_record_services(CLUB_RECORD_SERVICES* services);

namespace CLUB_HISTORY {
inline void add_league_season(COMP* c) { club_record_services().add_league_season(c); }
// A null club gives the error box and null.
LLIST* get_league_history(qx3_club* club);
LLIST* get_cup_history(qx3_club* club);
// The distinct competition ids of a league or cup history list, ascending,
// as a new list of int32; null for a null or empty list.
LLIST* get_distinct_comps(LLIST* history);
LLIST* get_distinct_cup_comps(LLIST* history);
}
namespace CLUB_RECORDS {
inline void update_from_league(LEAGUE* l, int32_t flag) { club_record_services().update_from_league(l, flag); }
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
namespace STAFF_RECORDS {
inline LLIST* get_club_history(qx3_club* c, int32_t flags) { return club_record_services().get_club_landmarks(c, flags); }
inline void build_club_history_text(const void* entry, COMP_TEXT* t) {
    club_record_services().build_club_landmark_text(entry, t);
}
inline DATE_OF_ENTRY get_club_history_date(const void* entry) {
    return club_record_services().get_club_landmark_date(entry);
}
inline void add_league_positions(LEAGUE* l) { club_record_services().add_league_positions(l); }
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
