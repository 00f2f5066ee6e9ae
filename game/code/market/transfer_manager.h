#pragma once
#include "Date.h"
// The transfer manager, which holds the whole transfer market of a running
// game.
//
// Built so far: its 27 transfer-rules objects with the sorted list of their
// window dates (the deadline news), its 16-byte club entries whose first
// two bytes are the rules' counters, the rules that govern a fixture, match
// eligibility and the match-squad limits. Not yet built: its offers,
// negotiations and schedule, and its save member "transfer.dat" (the club
// entries are not saved yet; nothing counts in them before signings and
// loans are made). Until they are, no player has an agreed transfer
// waiting. The object is absent (null) outside a game; tests put fakes of
// its methods in its place.
#include "transfer_rules.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_continent;
struct qx3_nation;
struct qx3_staff;

// What the transfer rules read of an offer: the buying club, the player
// (whose club is the selling club), the players offered in part exchange,
// and whether it is a loan or a free transfer. Not built further yet.
struct TRANSFER_OFFER {
    qx3_club* buying_club = nullptr;
    qx3_staff* player = nullptr;
    std::vector<qx3_staff*> exchange_players;
    uint8_t is_loan = 0;
    uint8_t is_free_transfer = 0;
};

// A club's transfer entry (16 bytes); bytes 0 and 1 are the counters of
// the nations' transfer rules, the others are 0.
struct CLUB_TRANSFER_INFO {
    uint8_t club_rule_counters[2] = {};
    uint8_t reserved[14] = {};
};
static_assert(sizeof(CLUB_TRANSFER_INFO) == 16, "a club entry is 16 bytes");

constexpr int TRANSFER_RULES_COUNT = 27;

// The rules that govern a fixture: kind 1 a nation's, 2 a continent's, 4
// none, 255 a friendly.
struct FIXTURE_RULES_SCOPE {
    uint8_t kind = 4;
    qx3_nation* nation = nullptr;
    qx3_continent* continent = nullptr;
};

// A player's work permit entry as team selection reads it: his two match
// counts.
struct WORK_PERMIT_ENTRY {
    uint16_t first_count = 0;
    uint16_t second_count = 0;
};

// The computer-run clubs' shortlists. Not built yet: no club has a shortlist
// entry, rebuilding only sets the club's days-since-review counter to 0,
// and no bid is made. Each club's record is kept by club id.
struct SHORTLIST_CLUB_RECORD {
    uint8_t state = 0;
    uint8_t days_since_review = 0;
};

class SHORTLIST_MANAGER {
public:
    virtual ~SHORTLIST_MANAGER() = default;
    // The club's record (grown on demand), or null for a null club.
    virtual SHORTLIST_CLUB_RECORD* get_club_record(const qx3_club* club);
    // Valid entries of the club's shortlist of the kind (-1 any).
    virtual int32_t count_shortlist(const qx3_club* club, int kind);
    virtual void rebuild_shortlist(qx3_club* club);
    virtual void bid_for_shortlisted_players(qx3_club* club);
    // Every computer club's shortlist at the start of a game.
    virtual void create_shortlists() {}
    // Drops every transfer interest the club has (its manager goes on
    // holiday). Not built yet: nothing is kept to drop.
    virtual void remove_club_interest(const qx3_club*) {}
    // The computer-run clubs interested in the player, appended to out when
    // given; their number. Not built yet: none.
    virtual int get_interested_clubs(const qx3_staff*, std::vector<qx3_club*>*) { return 0; }
    // Every club that has the player on its shortlist reviews it. Not built
    // yet: no club has him.
    virtual void flag_player_clubs_for_review(const qx3_staff*) {}

private:
    std::deque<SHORTLIST_CLUB_RECORD> records_;  // grows without moving a record
};

// A completed transfer of the past (37 stored bytes): the person and his
// names as they were, buyer and seller (-1 none), fee, kind (1 exchange,
// 2 loan, 4 free under the Bosman rule, 5 a staff move, else a transfer).
struct PAST_TRANSFER {
    int32_t staff_id = -1;
    int32_t first_name = -1, second_name = -1, common_name = -1;
    int32_t buyer = -1, seller = -1;
    int32_t fee = 0;
    uint8_t kind = 0;
    DATE date;
};
// An agreed or pending future transfer of a club (27 stored bytes): the
// player, the other club (-1 none), whether he leaves, fee, kind (1
// exchange, 4 Bosman), state (0 offer, 1 negotiation, 2 contract, 3 work
// permit, 4 confirmation, 5 delayed, 6 agreed for a date), public flag.
struct FUTURE_TRANSFER {
    int32_t staff_id = -1;
    int32_t other_club = -1;
    int32_t leaving = 0;
    uint32_t fee = 0;
    uint8_t kind = 0;
    uint8_t state = 0;
    uint8_t is_public = 0;
    DATE date;
};

class TRANSFER_MANAGER {
public:
    // A bare object (the tests' fakes): no rules and no club entries.
    TRANSFER_MANAGER() = default;
    // The game's object, for a new game (no folder) or a loaded one: its
    // rules objects, their window dates and one entry per club.
    explicit TRANSFER_MANAGER(const char* folder);
    virtual ~TRANSFER_MANAGER();
    TRANSFER_MANAGER(const TRANSFER_MANAGER&) = delete;
    TRANSFER_MANAGER& operator=(const TRANSFER_MANAGER&) = delete;

    // ---- The transfer rules ----
    // Creates the 27 rules objects in rules-index order and the list of
    // their window dates sorted by month, then day.
    void setup_transfer_rules();
    // The rules object of the index (null when none).
    TRANSFER_RULES* get_transfer_rules(int index) const;
    // The first rules object of the nation (null when it has none).
    TRANSFER_RULES* find_nation_rules(const qx3_nation* nation) const;
    // The sorted window dates (two per window).
    const std::vector<const WINDOW_DATE*>& get_deadline_dates() const { return deadline_dates_; }
    // The club's two rule counters, or null (no entry for it).
    uint8_t* club_rule_counters(const qx3_club* club);
    // Which rules govern the fixture, and their object (null: none).
    static FIXTURE_RULES_SCOPE get_fixture_rules_scope(const FIXTURE* fixture);
    TRANSFER_RULES* find_fixture_rules(const FIXTURE* fixture) const;
    // The daily engine as far as it is built: the deadline news at the
    // first time of day, the rules' daily work at the end of the day.
    void daily_update(const DATE& date, int time_of_day);
    // The window dates' news of the day.
    void check_deadline_dates(const DATE& today);
    // What the market does once a nation's deadline has passed: its open
    // offers are reviewed. Not built yet: there are none.
    virtual void process_passed_deadline(const qx3_nation*) {}
    // The eligibility code of the player for the fixture: 9 absent without
    // leave (not for a national side's fixture), else the governing rules'.
    int rules_match_eligibility(qx3_staff* player, const FIXTURE* fixture) const;
    // The selection breaks the fixture's player restriction (see
    // check_selection_restrictions); the text, when a buffer of at least
    // 500 bytes is given, says how.
    int selection_breaks_restriction(qx3_club* club, const FIXTURE* fixture, char* text,
                                     qx3_staff* const* selection, uint8_t record[6]) const;
    // The news text of a type-4018 item, from the rules its argument 0
    // names; 1 when a text was made.
    static int build_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);

    // The past transfers of the months from (first month, year) to (last
    // month, year); a list that already covers them is kept. Not built yet:
    // none are kept.
    virtual void get_past_transfers(int32_t, int32_t, int32_t, int32_t, std::vector<PAST_TRANSFER>* list) {
        if (list) list->clear();
    }
    // The club's agreed and pending future transfers; their number. Not
    // built yet: none.
    virtual int32_t get_club_future_transfer_list(const qx3_club*, std::vector<FUTURE_TRANSFER>* list) {
        if (list) list->clear();
        return 0;
    }
    // The main player restriction of the fixture's competition: byte 0 the
    // kind (0 none, 1 non-EU, 2 foreign, 3 over an age), 1 the age, 2-4 the
    // counters (0), 5 the limit.
    virtual void get_main_selection_restriction(const FIXTURE* fixture, uint8_t out[6]) const;
    // 1 when the player has an agreed deal waiting for its date (its offer
    // goes to out when asked), else 0.
    virtual int has_agreed_future_transfer(const qx3_staff* player, TRANSFER_OFFER** out);
    // 1 when the player has an open offer (with human, also one that
    // involves the current human manager). Not built yet: 0.
    virtual int is_under_offer(const qx3_staff*, int) { return 0; }
    // The human-run clubs interested in the player above the level (at most
    // max into out); their number. Not built yet: none.
    virtual int get_interested_human_clubs(const qx3_staff*, int, qx3_club**, int) { return 0; }
    // The match-squad limits that the rules of the fixture's competition
    // set (all 255 when none govern); with reduce, only the governing one is
    // kept: the non-EU limit (in element 2), else the foreign one (in
    // element 2), else the age rule.
    virtual void get_selection_restrictions(const FIXTURE* fixture, FIXTURE_RESTRICTIONS* out, int reduce) const;
    // The transfer manager's shortlist manager; the game's object has none
    // until the shortlists are built and saved with "transfer.dat" (a bare
    // object keeps the stand-in's records).
    virtual SHORTLIST_MANAGER* get_shortlist_manager() { return with_shortlists_ ? &shortlists_ : nullptr; }

    // What the match and team selection ask of the market, through the
    // match services (fakes in tests): eligibility and the restriction from
    // the game's object (none: everyone eligible, no restriction); no
    // permits needed and nothing recorded until the market is built.
    static bool requires_work_permit(qx3_staff* player, qx3_club* club);
    static int get_match_eligibility(qx3_staff* player, FIXTURE* fixture);
    // The selection (squad-size staff pointers, starters first) breaks the
    // competition's player restriction; fills the 6-byte record: kind (1
    // non-EU, 2 foreign, 3 over an age), age limit, restricted starters,
    // restricted substitutes, total, number allowed.
    static bool check_selection_restrictions(qx3_club* club, FIXTURE* fixture, const void* reserved,
                                             qx3_staff* const* selection, int mode, uint8_t record[6]);
    static void process_match_result(FIXTURE* fixture, const uint8_t* match_record);
    // The player's work permit entry, or null (nobody has one yet).
    static const WORK_PERMIT_ENTRY* find_work_permit(qx3_staff* player);

    // A transfer or loan agreed before the game starts, from the player
    // configuration; not built yet: nothing is recorded.
    virtual void add_configured_future_transfer(qx3_staff*, qx3_club*, const DATE&, int32_t, int32_t, int16_t) {}
    virtual void add_configured_loan(qx3_staff*, qx3_club*, const DATE&, const DATE&) {}
private:
    SHORTLIST_MANAGER shortlists_;
    bool with_shortlists_ = true;
    std::array<std::unique_ptr<TRANSFER_RULES>, TRANSFER_RULES_COUNT> transfer_rules_{};
    std::vector<const WINDOW_DATE*> deadline_dates_;
    std::vector<CLUB_TRANSFER_INFO> club_info_;
    DATE current_day_ = DATE::from_day_of_year(0, 0);  // year 0: the market has not run yet
    int current_tod_ = 0;
};

// The one instance while a game exists; null otherwise.
extern TRANSFER_MANAGER* transfer_manager;

// True when the staff member's name in form 1 is exactly the text (case
// counts); false for a null staff member or text.
bool staff_name_is(const qx3_staff* staff, const char* text);
