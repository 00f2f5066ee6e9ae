#pragma once
// The discipline manager: the 41 ruling bodies, the ban table they share,
// one discipline record per staff member (links into four kinds of body,
// his chain of finished bans in "ban_history.tmp", links parked while he
// plays on loan), the index of world-body bans by nation and the save
// member "discipline.dat". One exists while a game exists (discipline_manager).
#include "file_llist.h"
#include "ruling_body.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;
struct FIXTURE;
class COMP_TEXT;
class LLIST;
struct NEWS_ITEM;

constexpr int32_t NEWS_BAN = 2002;
constexpr int BAN_TABLE_LIMIT = 32000;

// A player's link to his entry in one body (5 bytes).
struct BODY_LINK {
    uint8_t body = NO_BODY;
    int32_t entry = -1;
    bool operator==(const BODY_LINK&) const = default;
};

// A staff member's discipline record, 29 bytes.
struct STAFF_DISCIPLINE {
    BODY_LINK links[4];
    int32_t history_first = -1;
    int32_t history_last = -1;
    uint8_t parked_count = 0;

    static constexpr int BYTES = 29;
    void write_bytes(uint8_t* out) const;
    static STAFF_DISCIPLINE read_bytes(const uint8_t* in);
    bool operator==(const STAFF_DISCIPLINE&) const = default;
};

// A link put aside while the player plays for a club the body does not
// govern, 10 bytes.
struct PARKED_LINK {
    int32_t staff_index = -1;
    uint8_t slot = 0;
    BODY_LINK link;
    static constexpr int BYTES = 10;
    bool operator==(const PARKED_LINK&) const = default;
};

// A world-body ban by the player's nation, 8 bytes.
struct WORLD_BAN_ENTRY {
    int32_t staff_index = -1;
    int32_t nation_id = -1;
    static constexpr int BYTES = 8;
    bool operator==(const WORLD_BAN_ENTRY&) const = default;
};
// By nation, then staff index; a staff index of -1 on either side is equal.
int compare_world_ban_entries(const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b);

class DISCIPLINE_MANAGER {
public:
    // With a saved game's path its "discipline.dat" is read (a damaged one
    // sets load_error); without one, or with no member, everything is fresh.
    explicit DISCIPLINE_MANAGER(const char* save_path);
    ~DISCIPLINE_MANAGER();
    DISCIPLINE_MANAGER(const DISCIPLINE_MANAGER&) = delete;
    DISCIPLINE_MANAGER& operator=(const DISCIPLINE_MANAGER&) = delete;

    std::string load_error;

    std::array<std::unique_ptr<RULING_BODY>, RULING_BODY_COUNT> bodies;
    std::vector<BAN> bans;
    std::vector<WORLD_BAN_ENTRY> world_bans;
    std::vector<STAFF_DISCIPLINE> staff_records;
    std::vector<PARKED_LINK> parked_links;

    void create_ruling_bodies();
    void create_fresh();
    RULING_BODY* body(int index) const;
    // The body a competition names, or null.
    RULING_BODY* body_of(const qx3_club_comp* comp) const;

    int load_from_disk(const char* save_path);
    bool save_to_disk(const char* save_path) const;
    std::vector<uint8_t> encode_member() const;
    bool decode_member(const uint8_t* bytes, size_t size, std::string* error);

    void daily_update(const DATE& today);
    void start_comp_season(const qx3_club_comp* comp);
    void process_match(FIXTURE* fixture, const uint8_t* match_record);
    // A pure query: whether the player may not play in the competition
    // (ahead: matches counted beyond the next; fixture: the match asked about).
    bool is_suspended(qx3_staff* staff, const qx3_club_comp* comp, int16_t ahead, const FIXTURE* fixture);
    int get_ban_warning(qx3_staff* staff, const qx3_club_comp* comp);

    void add_ban(int32_t staff_index, BAN& ban);
    void remove_ban(int32_t staff_index, int16_t index);
    void count_ban_match(int32_t staff_index, int body_index, bool count);
    void count_world_ban_matches(const qx3_club* national_side);
    void announce_ban(qx3_staff* staff, const BAN& ban, const FIXTURE* fixture);
    int check_misconduct(const CARD_LINE& line, FIXTURE* fixture, RULING_BODY* body);

    BODY_LINK* get_link(int32_t staff_index, int slot);
    void set_ruling_body_link(int32_t staff_index, int slot, int body_index, int32_t entry);
    PARKED_LINK* find_parked_link(int32_t staff_index, int slot);

    void park_links_for_club(qx3_staff* staff);
    void restore_parked_links(qx3_staff* staff);
    void drop_links_outside_club(qx3_staff* staff, const qx3_club* club, const qx3_club* other);
    void forget_parked_links(qx3_staff* staff);
    void remove_player(int32_t staff_index);
    void clear_ban_history(qx3_staff* staff);
    LLIST* get_ban_history(int32_t staff_index);

    // The bans whose player is the staff index, in the staff record's links.
    const BAN* current_ban(int32_t staff_index, int slot) const;
    // The ban of the player's entry in the body, or null.
    BAN* ban_of(const PLAYER_DISCIPLINE* entry);

    // Drops the player's link in the slot: its ban ends, the entry is freed.
    void drop_link(int32_t staff_index, int slot);

    // The ban news: full 1 for the story, 0 for the headline (ban_texts).
    // Type 2003 is the older "further ban" story; its flag argument hands it
    // to the type-2002 builder.
    int build_ban_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);
    int build_further_ban_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);
    // The scope word of a ban by its four bodies (-1 none); length at least 70.
    int get_scope_text(const int bodies[4], char* out, int32_t length, bool global, int form);
    // The ban's reason ("Red card"); length at least 15.
    static int get_ban_reason_text(const BAN& ban, char* out, int32_t length);
    // One line for a finished ban of the history; length at least 50.
    int get_ban_summary_text(const BAN& ban, char* out, int32_t length);
    // The player's ban or warning under the body of his link slot: 1 when a
    // line was written; length at least 100.
    int get_ban_description(qx3_staff* staff, int slot, char* out, int32_t length);

private:
    std::unique_ptr<FILE_LLIST> history_;
    void sort_world_bans();
};

extern DISCIPLINE_MANAGER* discipline_manager;
