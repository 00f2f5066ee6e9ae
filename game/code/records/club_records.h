#pragma once
// The club records: for every club and national side 32 kinds of record
// ("Highest League Position" to "Fans Player Of The Year") in an all-time
// set, a set for the season in progress and the sets of finished seasons
// (chains in "club records history.tmp"). Matches, league tables,
// transfers and the season close update them; an all-time record broken by
// a margin worth telling leaves a notice, and once a day the notices become
// news 1000 for the human managers. One global object while a game runs;
// its member is "club records.dat".
#include "club_history.h"
#include "club_record_sets.h"
#include "Date.h"
#include "file_llist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_staff;
struct FIXTURE;
struct KEY_NATION;
struct NEWS_ITEM;
class COMP;
class COMP_TEXT;
class LEAGUE;
class LLIST;
struct qx3_club_comp;

// Writes the arguments of news 1000 for one record of the set: 1, or 0 with
// the error box for a null set or item or a type outside 1-32 (arguments 0
// and 1 are written first).
int store_club_record_in_news(int32_t club_id, const CLUB_RECORD_SET* set, int32_t type, NEWS_ITEM* item);

class CLUB_RECORDS {
public:
    // A saved game's records (path), or a fresh start (null, or a member
    // that cannot be opened): a state per club and the most capped players
    // of the national sides. A damaged member sets load_failed.
    explicit CLUB_RECORDS(const char* save_path);
    ~CLUB_RECORDS();
    CLUB_RECORDS(const CLUB_RECORDS&) = delete;
    CLUB_RECORDS& operator=(const CLUB_RECORDS&) = delete;

    int load_from_disk(const char* path);
    int save_to_disk(const char* path) const;
    // The member's bytes; decode checks every count before it takes
    // anything and leaves the object as it was on damage (reason in error).
    std::vector<uint8_t> encode_member() const;
    bool decode_member(const uint8_t* bytes, size_t size, std::string* error);
    bool load_failed = false;
    std::string load_error;

    // The team's set, made empty when missing and create is 1; null for a
    // null club (reported) or a missing set with create 0. Valid until the
    // next set of its array is made.
    CLUB_RECORD_SET* get_all_time_set(const qx3_club* club, int create);
    CLUB_RECORD_SET* get_season_set(const qx3_club* club, int create);
    CLUB_RECORD_STATE* state_of(const qx3_club* club);
    // Appends one notice (no duplicate check): 1, or 0 when it cannot be kept.
    int add_notice(int32_t club_id, uint8_t type);
    // Whether a notice of the club and type is pending.
    bool has_notice(int32_t club_id, uint8_t type) const;
    // Adds the notice unless one of the club and type is pending.
    void raise_notice(int32_t club_id, uint8_t type);

    // A new array (delete[] by the caller): the all-time set (year 0), the
    // season set (the club's season year), then the finished seasons oldest
    // first; at most 500 entries. Null and 0 for a null club (reported).
    SEASON_RECORD_SET* get_record_sets(const qx3_club* club, int32_t* count);

    // After a played fixture, home side then away side: 1 when updated, 0
    // for a reserve competition or null arguments (reported).
    int update_after_match(const FIXTURE* fixture, const uint8_t* match_stats);
    // Recomputes the season's Highest Average Rating: 1 when a player holds it.
    int update_season_best_rating(const qx3_club* club);
    // The imported careers' league appearances and goals for the club.
    int set_club_career_records(const qx3_staff* player, const qx3_club* club, int32_t appearances, int32_t goals);
    // A domestic league's table: with all_time 0 the season records, with
    // 1 (its final table) the all-time ones too.
    int update_league_positions(LEAGUE* league, int all_time);
    // A completed transfer of the player to the buyer from his contracted
    // club; part_exchange when players went the other way. Always 1.
    int record_transfer_fee(qx3_club* buyer, qx3_staff* player, int32_t fee, int part_exchange);
    // A payment between clubs (fees, sell-on shares, appearance payments).
    int add_transfer_spending(int32_t amount, const qx3_club* payer, const qx3_club* receiver);
    // Whether the fee would be a record fee for the buyer.
    bool is_record_fee(const qx3_club* buyer, int32_t fee, int strict);
    // The day before the entry's new season: every club of the entry files
    // its season and starts afresh. 0 for a null entry (reported).
    int close_season(const KEY_NATION* entry);
    // The supporters' player of the season into the set's type 32: 1 when
    // one was chosen.
    int choose_fans_player(const qx3_club* club, CLUB_RECORD_SET* season);
    // The day's notices as news; the list is emptied. Always 1.
    int send_record_news();

    // Texts.
    // The record's title (1-32): 1, or 0 (text "") for another type or a
    // buffer shorter than 50.
    static int get_record_name(int32_t type, char* buffer, int32_t length);
    // "Modern Day" (1) or "This Season" (2).
    static int get_view_name(int32_t view, char* buffer, int32_t length);
    // Whether the team keeps the record in the view (1 all time, 2 this
    // season); a type outside 1-32 is kept; a null club is reported (0).
    static int is_record_kept(int32_t type, const qx3_club* club, int32_t view);
    // Headline (full 0) or full text of news 1000.
    static int build_news_text(const NEWS_ITEM* item, int full, COMP_TEXT* text);
    // The record of the club's all-time (view 1) or season set as a linked
    // line; "-" when absent.
    int write_view_record_text(const qx3_club* club, int32_t view, int32_t type, COMP_TEXT* text);
    // The record of one set (also a finished season's).
    int write_record_text(const qx3_club* club, const CLUB_RECORD_SET* set, int32_t type, COMP_TEXT* text) const;

    // The tables, for the tests.
    const std::vector<CLUB_RECORD_SET>& all_time_sets() const { return all_time_; }
    const std::vector<CLUB_RECORD_SET>& season_sets() const { return season_; }
    const std::vector<CLUB_RECORD_STATE>& states() const { return states_; }
    const std::vector<RECORD_NOTICE>& notices() const { return notices_; }
    int32_t notice_capacity() const { return notice_capacity_; }

private:
    void start_fresh();
    CLUB_RECORD_SET* set_in(std::vector<CLUB_RECORD_SET>& sets, int32_t& capacity, int32_t* index, int create);
    void update_side(const FIXTURE* f, const uint8_t* stats, int side, int32_t weight);
    void update_players(const FIXTURE* f, const uint8_t* stats, int side, int32_t weight, qx3_club* team,
                        qx3_club* opponent);

    std::unique_ptr<FILE_LLIST> history_;
    std::vector<CLUB_RECORD_SET> all_time_;
    int32_t all_time_capacity_ = 0;
    std::vector<CLUB_RECORD_SET> season_;
    int32_t season_capacity_ = 0;
    std::vector<CLUB_RECORD_STATE> states_;
    std::vector<RECORD_NOTICE> notices_;
    int32_t notice_capacity_ = 0;
};

// The one object while a game exists; null otherwise.
extern CLUB_RECORDS* club_records;

// The game's calls, through the object (nothing happens without one).
void club_records_after_match(FIXTURE* fixture, const uint8_t* match_stats);
void club_records_close_season(KEY_NATION& entry);
void club_records_send_news();
void club_records_league_positions(LEAGUE* league, int all_time);

// The club history's and the staff records' calls of the competitions and
// the club screens go through one table whose default hands each call to
// its owner; a test may install its own object to watch or fill them.
struct CLUB_RECORD_SERVICES {
    virtual ~CLUB_RECORD_SERVICES() = default;
    // CLUB_HISTORY::record_season: a finished season of a top-level
    // competition into each club's history.
    virtual void record_season(COMP* c);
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
