#pragma once
// The squad lists that every screen listing a side's players asks for: which
// players of a club or national side pass the screen's filter, in the order
// of the chosen sort key, with the short status code each list shows in its
// "Inf" column. Also the club screens' comparators of staff by job, of
// attribute columns by short name and of dates, the squad summary of the club
// screen and the availability of a player for a fixture.
#include "Date.h"

#include <cstdint>

class LLIST;
struct FIXTURE;
struct MATCH_STATS_RECORD;
struct qx3_club;
struct qx3_staff;

// ---- Filter flags: each family has an all bit that switches it off ----
constexpr uint32_t SQUAD_FILTER_ALL_POSITIONS = 0x1;
constexpr uint32_t SQUAD_FILTER_GOALKEEPERS = 0x2;
constexpr uint32_t SQUAD_FILTER_DEFENDERS = 0x4;
constexpr uint32_t SQUAD_FILTER_MIDFIELDERS = 0x8;
constexpr uint32_t SQUAD_FILTER_ATTACKERS = 0x10;
constexpr uint32_t SQUAD_FILTER_ALL_SIDES = 0x20;
constexpr uint32_t SQUAD_FILTER_LEFT = 0x40;
constexpr uint32_t SQUAD_FILTER_CENTRE = 0x80;
constexpr uint32_t SQUAD_FILTER_RIGHT = 0x100;
constexpr uint32_t SQUAD_FILTER_HIDE_OTHER_SQUAD = 0x200;
constexpr uint32_t SQUAD_FILTER_ALL_TEAMS = 0x400;
constexpr uint32_t SQUAD_FILTER_ALL_AVAILABILITY = 0x800;
constexpr uint32_t SQUAD_FILTER_AVAILABLE = 0x1000;
constexpr uint32_t SQUAD_FILTER_UNAVAILABLE = 0x2000;
constexpr uint32_t SQUAD_FILTER_ALL_REGISTRATION = 0x4000;
constexpr uint32_t SQUAD_FILTER_EUROPEAN_SQUAD = 0x8000;
constexpr uint32_t SQUAD_FILTER_ALL_PLAYERS = 0x10000;
constexpr uint32_t SQUAD_FILTER_REAL_PLAYERS = 0x20000;
constexpr uint32_t SQUAD_FILTER_ALL_STATES = 0x40000;
constexpr uint32_t SQUAD_FILTER_NOT_STATE_8 = 0x80000;
constexpr uint32_t SQUAD_FILTER_ALL_CONTRACTS = 0x100000;
constexpr uint32_t SQUAD_FILTER_CONTRACTED = 0x200000;
// The callers' filters: every real player of the squad; the European squad
// screen; the club screen's default; the exchange player picker's default.
constexpr uint32_t SQUAD_FILTER_EVERY_REAL_PLAYER = 0x164C21;
constexpr uint32_t SQUAD_FILTER_EUROPEAN_SCREEN = 0x2A4C21;
constexpr uint32_t SQUAD_FILTER_CLUB_SCREEN = 0x154A21;
constexpr uint32_t SQUAD_FILTER_EXCHANGE_PICKER = 0x154E21;

// ---- Sort keys: the first set bit, in the order of SQUAD_SORT_KEYS, chooses ----
constexpr uint32_t SQUAD_SORT_SELECTION = 0x1;
constexpr uint32_t SQUAD_SORT_STATUS = 0x2;
constexpr uint32_t SQUAD_SORT_NAME = 0x4;
constexpr uint32_t SQUAD_SORT_POSITION = 0x8;
constexpr uint32_t SQUAD_SORT_SQUAD_STATUS = 0x10;  // the club for a selection team
constexpr uint32_t SQUAD_SORT_SQUAD_NUMBER = 0x20;
constexpr uint32_t SQUAD_SORT_REGISTRATION = 0x40;
constexpr uint32_t SQUAD_SORT_FORM = 0x80;
constexpr uint32_t SQUAD_SORT_MORALE = 0x100;
constexpr uint32_t SQUAD_SORT_CONDITION = 0x200;
constexpr uint32_t SQUAD_SORT_STATS_COLUMN = 0x400;
constexpr uint32_t SQUAD_SORT_ATTRIBUTE_COLUMN = 0x800;
constexpr uint32_t SQUAD_SORT_NATIONALITY = 0x1000;
constexpr uint32_t SQUAD_SORT_CLUB_OR_NATIONALITY = 0x2000;
constexpr uint32_t SQUAD_SORT_AGE = 0x4000;
constexpr uint32_t SQUAD_SORT_CAPS = 0x8000;
constexpr uint32_t SQUAD_SORT_INT_GOALS = 0x10000;
constexpr uint32_t SQUAD_SORT_WAGE = 0x20000;
constexpr uint32_t SQUAD_SORT_EXPIRY = 0x40000;
constexpr uint32_t SQUAD_SORT_VALUE = 0x80000;
constexpr uint32_t SQUAD_SORT_GOALS = 0x100000;
constexpr uint32_t SQUAD_SORT_CONCEDED = 0x200000;
constexpr uint32_t SQUAD_SORT_ASSISTS = 0x400000;
constexpr uint32_t SQUAD_SORT_AVERAGE_RATING = 0x800000;
constexpr uint32_t SQUAD_SORT_REVERSE = 0x1000000;
constexpr uint32_t SQUAD_SORT_RELEASES = 0x2000000;
constexpr uint32_t SQUAD_SORT_JADEDNESS = 0x4000000;
constexpr uint32_t SQUAD_SORT_RUNTIME_BYTE = 0x8000000;
constexpr uint32_t SQUAD_SORT_APPEARANCES = 0x10000000;
// The keys in the order in which they are tested.
constexpr uint32_t SQUAD_SORT_KEYS[] = {
    SQUAD_SORT_SELECTION, SQUAD_SORT_STATUS, SQUAD_SORT_NAME, SQUAD_SORT_POSITION, SQUAD_SORT_SQUAD_STATUS,
    SQUAD_SORT_SQUAD_NUMBER, SQUAD_SORT_REGISTRATION, SQUAD_SORT_FORM, SQUAD_SORT_MORALE, SQUAD_SORT_CONDITION,
    SQUAD_SORT_RUNTIME_BYTE, SQUAD_SORT_JADEDNESS, SQUAD_SORT_STATS_COLUMN, SQUAD_SORT_ATTRIBUTE_COLUMN,
    SQUAD_SORT_NATIONALITY, SQUAD_SORT_CLUB_OR_NATIONALITY, SQUAD_SORT_AGE, SQUAD_SORT_CAPS, SQUAD_SORT_INT_GOALS,
    SQUAD_SORT_WAGE, SQUAD_SORT_EXPIRY, SQUAD_SORT_VALUE, SQUAD_SORT_APPEARANCES, SQUAD_SORT_GOALS,
    SQUAD_SORT_CONCEDED, SQUAD_SORT_ASSISTS, SQUAD_SORT_AVERAGE_RATING, SQUAD_SORT_RELEASES};

// ---- Player status codes ----
enum PLAYER_STATUS : uint8_t {
    STATUS_WORK_PERMIT = 1,
    STATUS_CUP_INELIGIBLE = 2,
    STATUS_INELIGIBLE = 3,
    STATUS_INTERNATIONAL_DUTY = 4,
    STATUS_SUSPENDED = 5,
    STATUS_INJURED = 6,
    STATUS_FOREIGN_LIMIT = 7,
    STATUS_RECOVERING = 8,
    STATUS_NON_EU_LIMIT = 9,
    STATUS_DISCIPLINE_RECORD = 10,
    STATUS_UNDER_OFFER = 11,
    STATUS_WANTED = 12,
    STATUS_TRANSFER_REQUEST = 13,
    STATUS_TRANSFER_LISTED = 14,
    STATUS_LOAN_LISTED = 15,
    STATUS_ROLLING_CONTRACT = 16,
    STATUS_RETIRING = 17,
    STATUS_NO_SELLING_PRICE = 18,
    STATUS_UNHAPPY = 19,
    STATUS_NO_SQUAD_STATUS = 20,
    STATUS_AWOL = 21,
    STATUS_TIRED = 22,
    STATUS_SCOUTED = 23,
    STATUS_AGREED_TRANSFER = 24,
    STATUS_NOTHING = 25,
};

// Fills the list with the side's players that pass the filter, as entries
// of one staff pointer each, in display order. Team number 0 is the first
// team or senior national side, 1 the reserve squad or second national
// side. A null squad means the side's own 50 entries. The stored match record
// names the selection when the current manager does not run the side. With
// a name-sort count above 0 the first count players are then put in name
// order. With manager_order, sort key 0x1 follows the current human
// manager's own squad order. A national side's foreign players are taken out
// of its squad while it is judged (they still appear in this list); the
// squad is read from a copy, so nobody is skipped. Returns 1, or 0 after the
// error box when the side or the list is missing.
int build_squad_list(qx3_club* team, int team_number, uint32_t sort_flags, int name_form, int stats_scope,
                     int stats_id, int attribute_id, uint32_t filter_flags, LLIST* list,
                     const MATCH_STATS_RECORD* match, const FIXTURE* fixture, int name_sort_count,
                     qx3_staff* const* squad, int manager_order);
// The most valuable players first, the first count of them in name order.
int build_squad_list_by_value(qx3_club* team, LLIST* list, int count);
// Every real player in name order.
int build_squad_list_by_name(qx3_club* team, LLIST* list);
// The staff pointer of a list entry.
qx3_staff* squad_list_entry(const void* entry);

// The status code (1-25) of the player for the side (null: none) and the
// fixture (null: none); 0 after the error box without a player. Code 4
// leaves the international-duty text in squad_status_text().
uint8_t get_player_status_code(qx3_staff* player, qx3_club* team, const FIXTURE* fixture);
// The shared text buffer (1000 characters) the status code writes into.
char* squad_status_text();
// The player's condition as a percentage 1-100.
int condition_percentage(qx3_staff* staff);

// Whether the player can play in the fixture for the club: 1 without a
// fixture; 0 without a club or date, when injured, when his club contract is
// with this club while he also holds a national contract, or when he is
// ineligible, on international duty, suspended or in need of a work permit.
int is_player_available_for_fixture(qx3_staff* player, const FIXTURE* fixture, qx3_club* club, const DATE* date);

// qsort comparators over arrays of staff pointers (club job, national job:
// ascending, a player/manager as a manager, then name in the name form of
// the last list built), of attribute ids (bytes; ids 1-31 by short name,
// others last) and of DATEs (earlier first, a missing one last).
int compare_staff_by_club_job(const void* a, const void* b);
int compare_staff_by_nation_job(const void* a, const void* b);
int compare_attributes_by_short_name(const void* a, const void* b);
int compare_dates(const void* a, const void* b);

// ---- Squad summary ----
struct SQUAD_SUMMARY {
    uint8_t players = 0;
    uint8_t injured = 0;
    float average_selected_age = 0;
    float average_age = 0;
    int32_t total_wages = 0;
    int32_t selected_wages = 0;
    int32_t average_wage = 0;
    int32_t average_selected_wage = 0;
    qx3_staff* oldest = nullptr;
    qx3_staff* youngest = nullptr;
    qx3_staff* best_paid = nullptr;
    qx3_staff* worst_paid = nullptr;
    int32_t highest_wage = 0;
    int32_t lowest_wage = 0;
    uint16_t total_caps = 0;
    qx3_staff* most_capped = nullptr;
    qx3_staff* least_capped = nullptr;
    qx3_staff* most_valuable = nullptr;
    uint8_t internationals = 0;
    uint8_t second_side_players = 0;
    uint8_t foreigners = 0;
    uint8_t non_eu_players = 0;
    uint8_t natives = 0;
};
// Fills the summary of the club's squad (a B team's selection and wages are
// those of its senior club). The average selected wage keeps its value when
// nobody is selected.
void compute_squad_summary(qx3_club* club, SQUAD_SUMMARY* summary);
