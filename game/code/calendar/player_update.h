#pragma once
// The daily pass over every staff record: how unsettled each player is, his
// morale, his happiness with club and contract and the reasons behind it,
// the media's form stories, his value, then the contract and career rules
// (career_rules), his development on review days and the re-ranking of
// abilities after the walk (player_development).
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;
struct STAFF_CONTRACT;
struct STAFF_STATE;

// Unhappiness reason bits of a contract.
constexpr uint32_t REASON_BIGGER_CLUB = 0x1;
constexpr uint32_t REASON_CONTRACT = 0x2;
constexpr uint32_t REASON_LEFT_OUT = 0x4;
constexpr uint32_t REASON_MANAGER = 0x8;
constexpr uint32_t REASON_FIRST_TEAM = 0x10;
constexpr uint32_t REASON_ADAPT = 0x20;
constexpr uint32_t REASON_PERSONAL = 0x40;
constexpr uint32_t REASON_TALK = 0x80;
constexpr uint32_t REASON_CHALLENGE = 0x100;
constexpr uint32_t REASON_HOMESICK = 0x20000;
constexpr uint32_t REASON_MEDIA = 0x40000;
constexpr uint32_t REASON_FINANCES = 0x800000;
constexpr uint32_t REASON_VALUATION = 0x1000000;
constexpr uint32_t REASON_PAY = 0x4000000;
constexpr uint32_t REASON_DAILY = 0x8000000;
constexpr uint32_t REASON_SQUAD_MOOD = 0x20000000;
constexpr uint32_t REASON_STANDING = 0x40000000;
constexpr uint32_t REASON_DISLIKED_STAFF = 0x80000000u;
// The reasons that make a player want to move away.
constexpr uint32_t REASONS_MOVE_AWAY = 0x30321;

// Squad statuses (high nibble of the contract's status byte).
enum SQUAD_STATUS : int {
    SQUAD_UNDEFINED, SQUAD_KEY, SQUAD_FIRST_TEAM, SQUAD_ROTATION, SQUAD_BACKUP, SQUAD_PROSPECT, SQUAD_YOUNGSTER,
    SQUAD_NOT_NEEDED
};

// One record's state during the walk.
struct PLAYER_DAY {
    qx3_staff* staff = nullptr;
    qx3_staff_player* player = nullptr;
    STAFF_CONTRACT* contract = nullptr;
    qx3_club* club = nullptr;     // the club of his contract
    qx3_club* parent = nullptr;   // the senior club of his club link when that is a B team
    bool on_loan = false;         // his club link is not club
    STAFF_STATE* state = nullptr;
    int day = 0;                  // today's day of the year
    int year = 0;
    bool review_day = false;
    bool ability_changed = false; // set by the review-day development
};

// The pass; the game loop runs it once a day in the evening's work.
void update_all_players_daily();

// Step 7 of the pass: the media's form stories (A the overall average rating).
void run_form_stories(PLAYER_DAY& d, double average_rating);
// Its third trigger past the gate: a story of the player's form at his club.
void run_club_form_story(PLAYER_DAY& d, double average_rating);

// Shared small rules.
bool is_review_day(int32_t id, int day);
// Days since a record date, 365 days a year.
int32_t days_since_365(int day, int year, int16_t then_day, int then_year);
void add_happiness(STAFF_CONTRACT* contract, int change);
int squad_status(const STAFF_CONTRACT* contract);
void set_squad_status(STAFF_CONTRACT* contract, int status);
int settling(const STAFF_CONTRACT* contract);
bool has_reason(const STAFF_CONTRACT* contract, uint32_t reason);
void add_reason(STAFF_CONTRACT* contract, uint32_t reason);
void clear_reason(STAFF_CONTRACT* contract, uint32_t reason);
// Whether the club plays in a running (simulated) league.
bool plays_in_simulated_league(const qx3_club* club);
bool has_agreed_future_transfer(const qx3_staff* staff);
// The overall average match rating (6.8 while none is stored).
double overall_average_rating();
