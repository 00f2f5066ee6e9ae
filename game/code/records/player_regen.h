#pragma once
// The ends of careers and the new lives of the freed records. PLAYER_REGEN
// plans who retires and when he announces it, carries out due retirements
// (contracts, squads, shortlists, news), moves a retiring player with
// non-player data into the non-playing staff, puts a new person into a
// retiring non-player's job, and queues the other records for regeneration,
// where each becomes a new young player with his first club. The two lists
// of spare player and non-player records hand freed records on. Saved as
// the member "retire.dat".
//
// A staff member's retirement state lives in his runtime entry
// (STAFF_STATE::interest_flags): bits 4-5 the state (0 none, 1 announced,
// 2 queued for regeneration), bit 6 the mark of a regenerated record.
#include "Date.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct COMP_TEXT;
struct NEWS_ITEM;
struct qx3_club;
struct qx3_nation;
struct qx3_staff;

// Kinds of a planned retirement.
constexpr uint8_t RETIRE_TOO_OLD = 1;
constexpr uint8_t RETIRE_LAST_SEASON = 2;
constexpr uint8_t RETIRE_INJURY = 8;
constexpr uint8_t RETIRE_HARDSHIP = 16;
constexpr uint8_t RETIRE_NON_PLAYER = 32;

// News types of the retirement work.
constexpr int32_t NEWS_RETIREMENT = 3002;
constexpr int32_t NEWS_RETIREMENT_DECISION = 3003;
constexpr int32_t NEWS_YOUTH_PROMOTION = 3022;

// One planned retirement (26 bytes in "retire.dat").
struct PLANNED_RETIREMENT {
    int32_t staff_id = -1;
    int32_t club_id = -1;
    DATE announce;
    DATE retire;
    uint8_t kind = 0;
    uint8_t announced = 0;

    static constexpr int BYTES = 26;
    void write_bytes(uint8_t* out) const;
    static PLANNED_RETIREMENT read_bytes(const uint8_t* in);
};

// A record waiting to be regenerated from its date on (12 bytes; the last
// four are never read and written as zeros).
struct REGEN_ENTRY {
    int32_t staff_id = -1;
    int16_t day = 0;
    uint16_t year = 0;

    static constexpr int BYTES = 12;
    void write_bytes(uint8_t* out) const;
    static REGEN_ENTRY read_bytes(const uint8_t* in);
};

// A spare player or non-player record (16 bytes): the record id, the nation
// for its next owner, the second nation (players) or a value passed through
// (non-players), and the previous owner's staff id.
struct SPARE_RECORD {
    int32_t record_id = -1;
    int32_t nation_id = -1;
    int32_t extra = -1;
    int32_t previous_staff = -1;

    static constexpr int BYTES = 16;
    void write_bytes(uint8_t* out) const;
    static SPARE_RECORD read_bytes(const uint8_t* in);
};

// The retirement state of a staff member (0 none, 1 announced, 2 queued);
// 0 for a staff member without a runtime entry.
int get_retirement_state(const qx3_staff* staff);
void set_retirement_state(const qx3_staff* staff, int state);
bool is_regenerated(const qx3_staff* staff);

class PLAYER_REGEN {
public:
    // With a saved game's path "retire.dat" is read: an absent member starts
    // with empty lists, a damaged one leaves load_error set (the load is
    // refused). Without a path the first retirements of a new game are
    // planned and the last ten non-player records become spare.
    explicit PLAYER_REGEN(const char* save_path);
    virtual ~PLAYER_REGEN() = default;

    bool save_to_disk(const char* save_path) const;
    // 1 read, 0 absent, -1 damaged (load_error says how; nothing is taken).
    int load_from_disk(const char* save_path);
    std::string load_error;

    // The daily and periodic work.
    void carry_out_retirements();
    void regenerate_players();
    void plan_retirements();
    void plan_initial_retirements();

    // A career ended by an injury: retirement through injury within half
    // the injury's days.
    void plan_injury_retirement(qx3_staff* staff, int32_t injury_days);

    // Queries.
    const PLANNED_RETIREMENT* find_retirement_entry(const qx3_staff* staff, int injury_only) const;
    bool is_retirement_planned(const qx3_staff* staff) const;

    // The spare non-player records the contract manager reserves and gives
    // back.
    bool has_spare_non_player_records() const { return !spare_non_players.empty(); }
    bool take_spare_non_player_record(int32_t* record_id, int32_t* nation_id, int32_t* extra);
    void add_spare_non_player_record(int32_t record_id, int32_t nation_id, int32_t extra);

    // The decisions (each fills the entry and answers whether he retires).
    bool decide_retirement(qx3_staff* staff, PLANNED_RETIREMENT* entry);
    bool decide_initial_retirement(qx3_staff* staff, PLANNED_RETIREMENT* entry);
    bool decide_hardship_retirement(qx3_staff* staff, PLANNED_RETIREMENT* entry);

    // The steps of a retirement and of a regeneration.
    void retire_from_playing_staff(qx3_staff* staff);
    void leave_all_jobs(qx3_staff* staff);
    void queue_for_regeneration(int32_t staff_id, const DATE& date);
    void regenerate_player(qx3_staff* staff);
    void replace_non_player(qx3_staff* staff);
    qx3_club* choose_club_for_youngster(qx3_staff* staff);
    int32_t rate_club_for_youngster(qx3_staff* staff, qx3_club* club, int squad_size);
    qx3_club* choose_nation_club(qx3_staff* staff);
    bool join_club_squad(qx3_staff* staff, qx3_club* club);
    // The staff who may become coaches, in table order, all and by nation:
    // the day's choices walk these instead of the whole staff table.
    struct COACH_POOL {
        std::vector<qx3_staff*> all;
        std::vector<std::pair<int32_t, std::vector<qx3_staff*>>> by_nation;  // sorted by nation id
    };
    COACH_POOL future_coach_pool();
    qx3_staff* choose_future_coach(int32_t nation_id, const COACH_POOL* pool = nullptr);
    int32_t rate_future_coach(qx3_staff* staff);
    // False for the staff that `rate_future_coach` turns away without a draw.
    bool may_become_coach(const qx3_staff* staff);
    // The young player's attributes on the 1-20 scale.
    static void draw_new_player_attributes(qx3_staff* staff);
    // The non-player reputations of a retiring player from his player ones.
    static void set_non_player_reputations(qx3_staff* staff);

    // The news and their texts.
    void announce_retirement_decision(qx3_staff* staff, int kind);
    void announce_retirement(qx3_staff* staff, int kind, int announced);
    void announce_youth_promotion(qx3_staff* staff, qx3_club* club);
    static int build_retirement_decision_text(const NEWS_ITEM& item, const qx3_staff* reader, int full,
                                              COMP_TEXT* text);
    static int build_retirement_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);
    static int build_youth_promotion_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);

    // The lists, in their kept orders.
    std::vector<PLANNED_RETIREMENT> planned;
    std::vector<REGEN_ENTRY> queue;
    std::vector<SPARE_RECORD> spare_non_players;
    std::vector<SPARE_RECORD> spare_players;
    // Per nation id, the clubs a new player of that nation may be offered.
    std::vector<std::vector<qx3_club*>> nation_clubs;

    void sort_planned();
    void sort_queue();
    void add_planned_retirement(const PLANNED_RETIREMENT& entry);
    void remove_planned_retirement(const qx3_staff* staff);
    void add_spare_player_record(const qx3_staff* staff, int32_t nation_id, int32_t second_nation_id);
    void build_nation_club_lists();

protected:
    // An empty object (tests build their own state).
    struct EMPTY {};
    explicit PLAYER_REGEN(EMPTY) {}

private:
    void give_future_coaches();
};

extern PLAYER_REGEN* player_regen;

// What the retirement work asks of owners whose work is not built here.
// Each entry's default is the owner's service where it exists, else the
// least behaviour (nothing happens; no club interested; every move
// allowed). Tests put recorders in their place.
struct REGEN_SERVICES {
    // The injury manager: the injury history rewound, the staff member's
    // entries reset.
    std::function<void(qx3_staff*)> injury_rewind_history;
    std::function<void(qx3_staff*)> injury_reset_staff_member;
    // The absence manager: absence and training-refusal states cleared.
    std::function<void(qx3_staff*)> awol_clear_state;
    std::function<void(qx3_staff*)> awol_clear_report_failure;
    // The discipline manager: ban history rewound, the staff member's
    // entries cleared. Not built yet: nothing.
    std::function<void(qx3_staff*)> discipline_rewind_ban_history;
    std::function<void(qx3_staff*)> discipline_clear_staff_member;
    // The national teams: the staff member off his nation's squads and job.
    // Not built yet: nothing.
    std::function<void(qx3_staff*)> national_remove_staff_member;
    // The transfer market: open offers of a club cancelled, whether a player
    // may join a club now, the human-run clubs concerned with a player (at
    // most the given number). Not built yet: nothing, every move allowed,
    // none.
    std::function<void(qx3_club*)> cancel_club_offers;
    std::function<bool(qx3_staff*, qx3_club*)> can_move_to_club;
    std::function<std::vector<qx3_club*>(qx3_staff*, int)> get_interested_human_clubs;
    // The shortlists: whether he stands on any club's shortlist, his
    // removal as a player of a club, the clubs that had him flagged for
    // review, a club's review counter. Not built yet: not shortlisted,
    // nothing else.
    std::function<bool(qx3_staff*)> is_shortlisted;
    std::function<void(qx3_staff*, qx3_club*)> remove_from_shortlists;
    std::function<void(qx3_staff*)> flag_player_clubs_for_review;
    // Training and scouts of a human-run club. Not built yet: nothing.
    std::function<void(qx3_club*)> reassign_club_coaches;
    std::function<void(qx3_club*)> sync_club_scouts;
    // The human managers' nicknames for the staff member, dropped. Not
    // built yet: nothing.
    std::function<void(qx3_staff*)> remove_nickname_everywhere;
};
extern REGEN_SERVICES regen_services;
void bind_default_regen_services();
