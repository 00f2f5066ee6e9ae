#pragma once
// The transfer rules of one nation (or of a continent): its transfer
// windows, squad limits on foreign and non-EU players, the loans it allows,
// who may play in a fixture, the match-squad limits of its fixtures and the
// news of its windows' openings and deadlines. The transfer manager owns one
// object per rules index and asks it every question of this kind; each
// nation's class overrides the operations in which it differs.
#include "Date.h"

#include <cstdint>

class COMP_TEXT;
struct FIXTURE;
struct NEWS_ITEM;
struct TRANSFER_OFFER;
struct qx3_club;
struct qx3_continent;
struct qx3_nation;
struct qx3_staff;

// One end of a window, 6 bytes.
struct WINDOW_DATE {
    uint8_t rules_index = 0;  // the owning rules object
    uint8_t window_type = 0;  // which of the nation's windows (0-3)
    int8_t weekday = -1;      // -1 none, else 0 Monday .. 6 Sunday: moved to the nearest such day
    uint8_t day = 1;          // 1-31
    uint8_t month = 0;        // 0-11
    uint8_t is_opening = 0;   // 1 the opening date, 0 the closing date
};
static_assert(sizeof(WINDOW_DATE) == 6, "a window date is 6 bytes");

// A window: its opening date, then its closing date (both belong to it). An
// opening month after the closing month spans the year end.
struct TRANSFER_WINDOW {
    WINDOW_DATE opening;
    WINDOW_DATE closing;
};
static_assert(sizeof(TRANSFER_WINDOW) == 12, "a window is 12 bytes");

// The match-squad limits of one fixture; 255 no limit.
struct FIXTURE_RESTRICTIONS {
    uint8_t foreign_limits[3] = {255, 255, 255};  // element 2 is read before element 0
    uint8_t non_eu_limits[3] = {255, 255, 255};   // element 2 is read before element 0
    uint8_t age_limit = 255;                      // players older than this count (255 no age rule)
    uint8_t over_age_limit = 255;                 // most players above the age
    int32_t competition = -1;                     // the competition id the rule was set for, -1 any
    void clear() { *this = FIXTURE_RESTRICTIONS{}; }
};

// Refusal reasons of the signing, offer and loan checks.
enum TRANSFER_REFUSAL : int16_t {
    REFUSE_NO_WINDOW = 9,
    REFUSE_TWO_SIGNINGS = 14,
    REFUSE_ONE_FREE_SIGNING = 15,
    REFUSE_ONE_PURCHASE = 16,
    REFUSE_FIVE_FOREIGNERS = 17,
    REFUSE_FOREIGN_LIMIT = 20,
    REFUSE_NON_EU_LIMIT = 21,
    REFUSE_LOAN_SAME_DIVISION = 29,
    REFUSE_FIVE_LOANS = 30,
    REFUSE_LOAN_LEAGUE_GAMES = 31,
    REFUSE_FOUR_ON_LOAN = 37,
    REFUSE_TWO_ON_LOAN = 38,
};
// Match-eligibility codes (0 eligible).
enum MATCH_ELIGIBILITY : uint8_t {
    ELIGIBLE = 0,
    INELIGIBLE_CUP_TIED = 1,
    INELIGIBLE_JUST_SIGNED = 2,
    INELIGIBLE_TRIAL = 3,
    INELIGIBLE_OTHER_CLUB_IN_COMP = 4,
    INELIGIBLE_AFTER_DEADLINE = 5,
    INELIGIBLE_NOT_REGISTERED = 8,
    INELIGIBLE_LOAN_COMPETITION = 10,
    INELIGIBLE_LOAN_PARENT_CLUB = 11,
};
// The kinds of deadline news.
enum DEADLINE_KIND { DEADLINE_PASSED = 0, DEADLINE_TODAY = 1, DEADLINE_NEXT_WEEK = 2, WINDOW_OPENS = 3 };
constexpr int32_t NEWS_TRANSFER_DEADLINE = 4018;

class TRANSFER_RULES {
public:
    TRANSFER_WINDOW* windows = nullptr;  // owned; null when the nation has none
    uint8_t window_count = 0;
    uint8_t rules_index = 0;
    qx3_nation* nation = nullptr;        // null for the continental rules
    qx3_continent* continent = nullptr;
    uint8_t scope = 4;                   // 1 nation rules, 2 continental rules, 4 neither
    uint8_t foreign_player_limit = 50;   // 255 no limit
    uint8_t non_eu_limit = 30;           // applied only to a nation in Europe; 255 no limit
    int32_t trial_players_eligible = 0;  // non-zero: a trial player may play competitive matches

    // Nation index 0 or more: the nation and its continent (scope 1); else a
    // continent index 0 or more (scope 2); else neither (scope 4). The two
    // last values are not used by the rules.
    TRANSFER_RULES(int rules_index, int nation_index, int continent_index, int kind, int reserved);
    virtual ~TRANSFER_RULES();
    TRANSFER_RULES(const TRANSFER_RULES&) = delete;
    TRANSFER_RULES& operator=(const TRANSFER_RULES&) = delete;

    // ---- What the transfer manager asks ----
    virtual void process_day(const DATE& today);
    virtual void count_signing(const TRANSFER_OFFER* offer);
    virtual void count_loan(const TRANSFER_OFFER* offer);
    // 1 allowed, 0 refused with the reason (reason may be null).
    virtual int may_make_offer(const TRANSFER_OFFER* offer, qx3_club* club, const DATE& date, int16_t* reason);
    // The selling club is null for a player without a club (a free signing).
    virtual int may_sign_player(qx3_club* club, qx3_staff* player, qx3_club* selling_club, const DATE& date,
                                int16_t* reason);
    virtual int reserved_check(int, int, int) { return 1; }
    virtual uint8_t loan_player_status(qx3_staff* player, const FIXTURE* fixture);
    virtual void get_restrictions(const FIXTURE* fixture, FIXTURE_RESTRICTIONS* out);
    // The message (when a buffer of at least 500 bytes is given) and the
    // reason go out on a refusal.
    virtual int may_loan_player(qx3_club* club, qx3_staff* player, char* message, int16_t* reason);
    // A null date is today.
    virtual int may_end_loan(qx3_club* club, qx3_staff* player, char* message, const DATE* date, int flag);
    virtual void get_next_month(qx3_club* club, qx3_club* other_club, uint8_t* earliest_month,
                                uint16_t* earliest_year, uint8_t* latest_month, uint16_t* latest_year,
                                qx3_staff* player);
    virtual void post_deadline_news(const WINDOW_DATE& date, int kind, int year);
    virtual void build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);

    // ---- The windows ----
    // The day and month in the year, moved to the date's weekday when set.
    static DATE get_window_date(const WINDOW_DATE& date, int year);
    int is_date_in_window(const DATE& date, const TRANSFER_WINDOW& window) const;
    // The first window holding the date: 1 and the window; no windows at
    // all: 1 and null; else 0.
    int find_open_window(const DATE& date, const TRANSFER_WINDOW** window) const;
    // Days from today to the closing date of the first window holding
    // today (next year's when this year's has passed); 365 when none does.
    int days_until_window_closes() const;

protected:
    // The derived constructors' window table (reported and left empty when
    // it cannot be had); every date gets the object's rules index.
    void set_windows(const TRANSFER_WINDOW* table, int count);
    // The foreign-player limit for a club: 0 for a Turkish club outside the
    // Turkish First Division.
    int club_foreign_limit(const qx3_club* club) const;
    // The base's window test of a signing: refusal 9 when no window holds
    // the date.
    int window_allows(const DATE& date, int16_t* reason) const;
    // The nation's adjective in the form, at most 100 characters.
    void nationality(char* out, int size, int form) const;
};

// The player counts as foreign in the club's nation (the British and
// Australasian groups counted as one).
bool is_foreign_at(const qx3_staff* player, const qx3_club* club);
// Whether the rules' nation lies in Europe.
bool is_european_nation(const qx3_nation* nation);
