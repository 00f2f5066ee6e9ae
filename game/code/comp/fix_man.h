#pragma once
// The fixture manager: every club's fixtures of one calendar year in memory,
// by day of the year (366), time slot (3) and calendar partition (one per
// active key-nation entry); the other years in "fixtures_%d.tmp" files of the
// temporary folder. Fixtures enter the calendar only through
// schedule_fixture, which settles clashes by the fixtures' priority types.
#include "Date.h"
#include "fixture.h"
#include "llist.h"
#include "news.h"

#include <cstdint>
#include <memory>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_nation;
struct qx3_stadium;

constexpr int FIX_MAN_DAYS = 366;
constexpr int FIX_MAN_SLOTS = 3;
constexpr uint8_t NO_PARTITION = 255;

// Clash codes of check_clashes.
constexpr int32_t CLASH_NONE = 0;
constexpr int32_t CLASH_RESERVE = 1;
constexpr int32_t CLASH_BARRED_DATE = 19;
constexpr int32_t CLASH_SAME_GROUND = 20;
constexpr int32_t CLASH_NATIONAL_TEAMS = 21;
constexpr int32_t CLASH_PLAYED = 22;

// A two-legged tie one of whose legs was re-dated (15 bytes in the file).
struct FIXTURE_LEG {
    int32_t comp_id = -1;
    int8_t stage_index = -1;
    int16_t round_index = 0;
    int32_t home_id = -1;
    int32_t away_id = -1;
};

class FIX_MAN {
public:
    FIX_MAN(int16_t year, FIX_MAN* partner, uint8_t is_main);
    ~FIX_MAN();
    FIX_MAN(const FIX_MAN&) = delete;
    FIX_MAN& operator=(const FIX_MAN&) = delete;

    int16_t year = 0;
    uint8_t leap = 0;
    char file_name[80] = {};
    uint8_t is_main = 0;
    int partitions = 0;  // the partition count the lists were made for

    // Year files.
    int switch_year(int16_t new_year);
    int save(int with_extras);
    void load();

    // The list of one cell, the year brought into a manager first; null on failure.
    LLIST* get_day_list(int32_t list_year, int32_t day, int32_t slot, int32_t partition);
    int insert_fixture(const FIXTURE& fixture);
    bool remove_fixture(const FIXTURE& fixture);
    FIXTURE* find_stored_fixture(const FIXTURE& fixture);

    // Queries.
    int16_t get_fixtures(int32_t from_day, int32_t from_year, int32_t to_day, int32_t to_year, int32_t club_id,
                         std::vector<FIXTURE>* out, int32_t comp_id, int32_t stage_index, int32_t first_team);
    int16_t find_next_fixtures(int32_t& pos_year, int32_t& pos_day, int32_t& pos_slot, int forward, int32_t comp_id,
                               int32_t round_from, int32_t round_to, int32_t club_id, int32_t second_club_id,
                               int32_t wanted, std::vector<FIXTURE>* out, int32_t played, int32_t stage_index,
                               int32_t first_team, int include_special);
    FIXTURE* find_fixture_from(int32_t& pos_year, int32_t& pos_day, int32_t& pos_slot, int forward, int32_t comp_id,
                               int32_t round_index, int32_t club_id, int32_t second_club_id);
    int16_t collect_round_fixtures(int32_t list_year, int32_t day, int32_t slot, int32_t comp_id, int32_t round_index,
                                   int32_t stage_index, std::vector<FIXTURE>* out);
    bool has_comp_fixture_on(const DATE* date, int32_t comp_id);
    bool is_stadium_used(const qx3_stadium* stadium, int32_t day, int32_t stadium_year, int32_t slot);

    // Scheduling.
    bool schedule_fixture(FIXTURE& fixture, int first_call);
    std::vector<FIXTURE> check_clashes(const FIXTURE& fixture, int32_t* code, int wide);
    void rearrange_postponed_fixture(FIXTURE& fixture);
    void resolve_venue_clash(FIXTURE& fixture, const std::vector<FIXTURE>& clashes);
    void record_rearrangement(const FIXTURE& moved, const FIXTURE* cause, const DATE& old_date);
    void end_of_day();
    void rearrange_club_fixtures_around(const qx3_club* club, const DATE& date);
    void move_neighbouring_fixtures(const FIXTURE& fixture);
    void note_away_travel(const FIXTURE& fixture);

    // The rearrangement news waiting for the end of the day.
    const std::vector<NEWS_ITEM>& pending_rearrangements() const { return rearrangements; }
    FIX_MAN* get_partner() const { return partner; }

private:
    std::vector<LLIST> cells;
    std::vector<NEWS_ITEM> rearrangements;
    FIX_MAN* partner = nullptr;

    bool make_lists();
    void free_lists();
    size_t cell_index(int32_t day, int32_t slot, int32_t partition) const;
    // The manager that holds the year (this, the partner, or a new partner).
    FIX_MAN* manager_for_year(int32_t wanted_year);
    FIX_MAN* main_manager();
    void check_day_clashes(const FIXTURE& fixture, int day_offset, const std::vector<uint8_t>& parts,
                           std::vector<FIXTURE>& list, int32_t& code);
};

// The global fixture manager, null before a game exists.
extern FIX_MAN* fix_man;

// The list of a cell of the global manager (null without one).
LLIST* get_day_fixture_list(const DATE& date, int32_t slot, int32_t partition);

// Club-date table: one entry per club record (bits 1-15 the latest year with
// a scheduled fixture, bit 0 set when the club's first fixture was not in 2000).
extern std::vector<uint16_t> club_date_table;
extern bool club_date_table_made;
// Legs to check at the end of the day.
extern std::vector<FIXTURE_LEG> fixture_legs;
// Settled clashes of the current first scheduling call.
extern int16_t schedule_recursion;

void note_club_dates(const FIXTURE& fixture);
bool club_has_no_2000_fixture(const qx3_club* club);
int32_t get_club_last_year(const qx3_club* club);

// Calendar partitions.
uint8_t get_fixture_partition(const qx3_club_comp* comp, const FIXTURE* fixture);
uint8_t get_club_partition(const qx3_club* club);
uint8_t get_stadium_partition(const qx3_stadium* stadium);
uint8_t get_cross_border_partition(const qx3_club* club);
int get_key_nation_by_partition(uint8_t partition);
// The partition of a nation's entry when the nation is in play, else none.
uint8_t get_nation_partition(const qx3_nation* nation);
// The number of partitions the lists are made for.
int fixture_partition_count();

// Time slot 1 or 2 for a weekday (0 Monday .. 6 Sunday).
uint8_t get_default_time_slot(const qx3_club_comp* comp, int weekday);
