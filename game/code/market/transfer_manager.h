#pragma once
#include "Date.h"
// The transfer manager, which holds the whole transfer market of a running
// game.
//
// Not yet built: its offers, negotiations and schedule. Until they are, no
// player has an agreed transfer waiting. The object is absent (null) outside
// a game; tests put fakes of its methods in its place.
#include <cstdint>
#include <deque>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_staff;
struct TRANSFER_OFFER;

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
    virtual ~TRANSFER_MANAGER() = default;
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
    // The player restriction of the fixture's competition: byte 0 the kind
    // (0 none, 1 non-EU, 2 foreign, 3 over an age), 1 the age, 5 the limit.
    // Not built yet: none.
    virtual void get_match_restriction(const FIXTURE*, uint8_t out[6]) {
        for (int k = 0; k < 6; ++k) out[k] = 0;
    }
    // 1 when the player has an agreed deal waiting for its date (its offer
    // goes to out when asked), else 0.
    virtual int has_agreed_future_transfer(const qx3_staff* player, TRANSFER_OFFER** out);
    // 1 when the player has an open offer (with human, also one that
    // involves the current human manager). Not built yet: 0.
    virtual int is_under_offer(const qx3_staff*, int) { return 0; }
    // The human-run clubs interested in the player above the level (at most
    // max into out); their number. Not built yet: none.
    virtual int get_interested_human_clubs(const qx3_staff*, int, qx3_club**, int) { return 0; }
    // The player limits that the rules of the fixture's competition set:
    // three limits on foreign players, then three on non-EU players, -1 for
    // none. Not built yet: no limit.
    virtual void get_registration_limits(const FIXTURE*, int8_t limits[6], int) {
        for (int k = 0; k < 6; ++k) limits[k] = -1;
    }
    // The transfer manager's shortlist manager.
    virtual SHORTLIST_MANAGER* get_shortlist_manager() { return &shortlists_; }

    // What the match and team selection ask of the market (no permits
    // needed, everyone eligible, no restrictions, nothing recorded until the
    // market is built).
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
};

// The one instance while a game exists; null otherwise.
extern TRANSFER_MANAGER* transfer_manager;

// True when the staff member's name in form 1 is exactly the text (case
// counts); false for a null staff member or text.
bool staff_name_is(const qx3_staff* staff, const char* text);
