#pragma once
// The staff records: one manager record per manager (matches, results,
// titles, record deals, job spells and the points that measure his
// success) and two history chains on disk, one per staff member in
// "staff history.tmp" and one per club in "club history.tmp". The
// competitions report titles, promotions, relegations, cup runs and final
// positions; the transfers, contracts and managers report deals, loans,
// releases and job changes; the awards report awards; the match day every
// played match. One global object while a game runs.
#include "Date.h"
#include "file_llist.h"
#include "llist.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;
struct qx3_staff_non_player;
struct FIXTURE;
struct KEY_NATION;
class COMP;
class COMP_TEXT;
class LEAGUE;

constexpr size_t STAFF_HISTORY_NODE_SIZE = 53;
constexpr size_t CLUB_HISTORY_NODE_SIZE = 49;
constexpr size_t MANAGER_RECORD_SIZE = 210;
constexpr size_t OLD_MANAGER_RECORD_SIZE = 206;  // saves of version 254000 and older

// The kinds of history node.
enum : uint8_t {
    HISTORY_CUP_WINNERS = 0, HISTORY_CUP_RUNNERS_UP = 1, HISTORY_CUP_THIRD = 2, HISTORY_QUALIFIED = 3,
    HISTORY_KNOCKED_OUT = 4, HISTORY_LEAGUE_CHAMPIONS = 5, HISTORY_FIRST_CAP = 6, HISTORY_FAILED_TO_QUALIFY = 7,
    HISTORY_PROMOTION = 8, HISTORY_RELEGATION = 9, HISTORY_FINAL_POSITION = 10,
    HISTORY_TEAM_OF_YEAR = 50, HISTORY_MONTH_AWARD = 51, HISTORY_AWARD_PLACING = 52, HISTORY_SUPPORTERS_AWARD = 53,
    HISTORY_BOUGHT = 100, HISTORY_SOLD = 101, HISTORY_JOINED = 102, HISTORY_RELEASED = 103,
    HISTORY_RELEASED_PLAYER = 104, HISTORY_LOANED_PLAYER = 105, HISTORY_WENT_ON_LOAN = 106,
    HISTORY_JOB_CHANGE = 150, HISTORY_CHAIRMAN_JOB_CHANGE = 151,
};
// The kind groups of the readers' flags.
enum : int { HISTORY_GROUP_COMPETITIONS = 1, HISTORY_GROUP_AWARDS = 2, HISTORY_GROUP_TRANSFERS = 4,
             HISTORY_GROUP_JOBS = 8 };

// One event of a staff member's chain (53 bytes on disk): the date, his
// club at the event, the kind and ten 32-bit slots whose meaning the kind
// gives (values narrower than 32 bits widened into them).
struct STAFF_HISTORY_NODE {
    DATE date;
    int32_t club_id = -1;
    uint8_t kind = 0;
    int32_t slot[10] = {};

    void encode(uint8_t* bytes) const;
    static STAFF_HISTORY_NODE decode(const uint8_t* bytes);
};

// One event of a club's chain (49 bytes on disk).
struct CLUB_HISTORY_NODE {
    DATE date;
    uint8_t kind = 0;
    int32_t id = -1;  // competition (kinds 0-9) or staff (150)
    int32_t first_name = -1, second_name = -1, common_name = -1;
    int32_t event = 0;

    void encode(uint8_t* bytes) const;
    static CLUB_HISTORY_NODE decode(const uint8_t* bytes);
};

// A biggest purchase or sale (37 bytes).
struct DEAL_RECORD {
    int32_t player = -1, first_name = -1, second_name = -1, common_name = -1;
    DATE date;
    int32_t fee = 0;
    uint8_t part_exchange = 0;
    int32_t seller = -1, buyer = -1;
};

// A spell at a club (20 bytes): club -1 for none; the end is 13 December
// 1975 while the job lasts.
struct JOB_SPELL {
    int32_t club_id = -1;
    DATE start;
    DATE end;
};

// One manager's record (210 bytes, the same bytes in the save).
struct MANAGER_RECORD {
    DEAL_RECORD record_purchase;
    DEAL_RECORD record_sale;
    JOB_SPELL current_job, longest_job, shortest_job;
    int32_t staff_id = -1;
    int16_t cups_won = 0, league_titles = 0, matches = 0, wins = 0, draws = 0, defeats = 0;
    int32_t goals_for = 0, goals_against = 0;
    int16_t awards = 0, players_bought = 0, players_sold = 0;
    int64_t money_spent = 0, money_received = 0;
    uint8_t club_jobs = 0, national_jobs = 0;
    int32_t year_points = 0, season_points = 0, international_points = 0;
    int32_t club_job_nation = -1, national_job_nation = -1;
    int32_t month_points = 0, month_league_points = 0;

    // A cleared record: zero but staff id, the two job nations and the
    // clubs of the three spells (-1).
    void clear();
    // The record's bytes; a size of 206 leaves out the month league points.
    void encode(uint8_t* bytes, size_t size = MANAGER_RECORD_SIZE) const;
    static MANAGER_RECORD decode(const uint8_t* bytes, size_t size = MANAGER_RECORD_SIZE);
};

// The date that marks a job still going on.
DATE open_job_end();

// One player of a transfer: staff, his job code at the buying club.
struct TRANSFER_PARTY {
    qx3_staff* staff = nullptr;
    uint8_t job = 11;
    int32_t value = 0;  // an exchange player's estimated value
};
// A completed transfer as the records read it: the player, the buying and
// selling clubs, the offer's total value, its job code and the exchange
// players that went the other way.
struct COMPLETED_TRANSFER {
    qx3_staff* player = nullptr;
    qx3_club* buyer = nullptr;
    qx3_club* seller = nullptr;  // null: he had no club
    int32_t total_value = 0;
    uint8_t job = 11;
    std::vector<TRANSFER_PARTY> exchange;
};

// A chain's first and last node offsets (-1, -1: empty).
struct CHAIN {
    int32_t first = -1;
    int32_t last = -1;
};

class STAFF_RECORDS {
public:
    // Without a path a new game's records; with one, the saved game's member
    // "staff records.dat" (a member that cannot be read starts fresh).
    explicit STAFF_RECORDS(const char* save_path);
    ~STAFF_RECORDS();
    STAFF_RECORDS(const STAFF_RECORDS&) = delete;
    STAFF_RECORDS& operator=(const STAFF_RECORDS&) = delete;

    // The manager's record, made for him with create; none for a human
    // manager whose slot state is 0 or 5 or a staff member without
    // non-player data.
    MANAGER_RECORD* get_manager_record(qx3_staff* staff, int create);

    // Fates reported by the competitions.
    void add_league_champions(qx3_club* club, qx3_club_comp* league);
    void add_promotion(qx3_club* club, qx3_club_comp* league, int32_t weight);
    void add_relegation(qx3_club* club, qx3_club_comp* league);
    void add_cup_winners(qx3_club* club, const FIXTURE* final_fixture, const uint8_t* match_stats);
    void add_cup_runners_up(qx3_club* club, const FIXTURE* final_fixture, const uint8_t* match_stats);
    void add_cup_third_place(qx3_club* club, const FIXTURE* final_fixture, const uint8_t* match_stats);
    void add_qualified_for_round(qx3_club* club, qx3_club_comp* comp, int16_t stage_code, int16_t round_code,
                                 int8_t weight);
    void add_knocked_out_in_round(qx3_club* club, qx3_club_comp* comp, int16_t stage_code, int16_t round_code);
    void add_failed_to_qualify(qx3_club* club, qx3_club_comp* comp, int16_t stage_code);
    void add_final_positions(COMP* league);
    void add_first_cap(qx3_staff* player, qx3_club* opposing_side);
    // Awards (award: a staff competition id).
    void add_team_award(qx3_staff* staff, qx3_club* club, int32_t award, uint16_t year, uint8_t span);
    void add_month_award(qx3_staff* staff, qx3_club* club, int32_t award, uint8_t month, uint16_t year);
    void add_award(qx3_staff* staff, qx3_club* club, int32_t award, uint16_t year, uint8_t span, uint8_t place);
    void add_supporters_award(qx3_staff* staff, qx3_club* club, uint16_t year, int32_t two_year);
    // Deals and jobs.
    void add_transfer(const COMPLETED_TRANSFER& offer);
    void add_release(qx3_staff* staff);
    void add_loan(qx3_staff* player, qx3_club* lender, qx3_club* borrower);
    void add_job_change(qx3_staff* staff, qx3_club* club, int32_t event);
    // A played match: the managers' results and points.
    void process_match(const FIXTURE* fixture, const uint8_t* match_stats);

    // The manager of the month of a league (none when nobody has points).
    qx3_staff* find_top_league_manager(int32_t comp_id);
    // Keeps at most 3 clubs whose managers earned the most season points,
    // moved to the front; their number.
    int pick_top_managers(qx3_club** clubs, int count);

    void close_season(const KEY_NATION& entry);
    // After every time slot: month points reset at a new month, year points
    // to the hall of fame and reset on 1 January.
    void update_month(const DATE& date);

    void clear_manager_record(const qx3_staff_non_player* non_player);
    void clear_human_manager_record(const qx3_staff* manager);
    void rewind_staff_history(const qx3_staff* staff);

    // A chain read back (owned by the caller), kept by the kind groups of
    // the flags (0: every node); none for no staff or club, or a failed read.
    LLIST* get_staff_history(const qx3_staff* staff, int flags);
    LLIST* get_club_history(const qx3_club* club, int flags);
    // Appends the node's line and its links.
    static void build_staff_history_text(const STAFF_HISTORY_NODE& node, COMP_TEXT* text);
    static void build_club_history_text(const CLUB_HISTORY_NODE& node, COMP_TEXT* text);

    int load_from_disk(const char* path);
    int save_to_disk(const char* path) const;

    // The tables, for the screens and the tests.
    const std::vector<MANAGER_RECORD>& records() const { return records_; }
    const CHAIN& staff_chain(int32_t staff_id) const;
    const CHAIN& club_chain(int32_t club_id) const;
    int16_t stored_month() const { return month_; }
    int16_t stored_year() const { return year_; }

    // Writes a node into a chain (used by the operations; open for the
    // callers that report their own events).
    void write_staff_node(const qx3_staff* staff, const STAFF_HISTORY_NODE& node);
    void write_club_node(const qx3_club* club, const CLUB_HISTORY_NODE& node);

private:
    void create_fresh();
    void raise_title_reputations(qx3_staff* manager, qx3_club* club, const qx3_club_comp* comp, int base, int home,
                                 int world, int16_t* values);
    void cup_fate(qx3_club* club, const FIXTURE* fixture, const uint8_t* stats, int place);
    void title_node(qx3_club* club, uint8_t kind, int32_t comp_id, qx3_staff* manager);

    std::unique_ptr<FILE_LLIST> staff_file_;
    std::unique_ptr<FILE_LLIST> club_file_;
    std::vector<MANAGER_RECORD> records_;
    std::vector<CHAIN> staff_chains_;
    std::vector<CHAIN> club_chains_;
    int16_t month_ = 0;
    int16_t year_ = 0;
};

extern STAFF_RECORDS* staff_records;
