#pragma once
// The ruling bodies: each counts the cards its competitions give a player,
// turns them into bans by its own rules, and decides whether a banned player
// may play in one of its matches. RULING_BODY holds what every body shares
// (entries, pending bans, suspension tests, its part of "discipline.dat");
// the bodies of the nations (ruling_bodies.cpp) give the rules.
#include "Date.h"
#include "fixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;
class DISCIPLINE_MANAGER;

// A competition's ruling body is its COMP::marker: the body index 0-40, 255
// none.
using ruling_body = uint8_t;
constexpr int RULING_BODY_COUNT = 41;
constexpr uint8_t NO_BODY = 255;

// The body indexes.
enum : uint8_t {
    RB_INTERNATIONAL_INDEX = 0,
    RB_EUROPE_INDEX = 1,
    RB_SOUTH_AMERICA_INDEX = 2,
    RB_ENGLAND_INDEX = 9,
    RB_SCOTLAND_LEAGUE_INDEX = 24,
    RB_SCOTLAND_CUP_INDEX = 25,
    RB_OCEANIA_INDEX = 35,
};

// The ban reasons.
enum : uint8_t {
    BAN_POINTS = 0,
    BAN_YELLOW_CARDS = 1,
    BAN_RED_CARD = 2,
    BAN_MISCONDUCT = 3,
    BAN_SUCCESSIVE_YELLOWS = 4,
    BAN_UNPROFESSIONAL = 5,
};
constexpr uint8_t BAN_FURTHER = 0x01;  // added to a ban the player already had
constexpr uint8_t BAN_GLOBAL = 0x02;   // applies in every competition

// One ban, 20 bytes in "discipline.dat" and in "ban_history.tmp". A free
// record of the ban table has matches 255 and days -1.
struct BAN {
    uint8_t matches = 255;
    uint8_t matches_served = 0;
    int16_t days = -1;
    DATE start_date;
    uint8_t bodies[4] = {NO_BODY, NO_BODY, NO_BODY, NO_BODY};
    uint8_t reason = 0;
    int16_t reason_count = 0;
    uint8_t ban_flags = 0;

    static constexpr int BYTES = 20;
    bool is_free() const { return matches == 255 && days == -1; }
    bool is_match_ban() const { return matches != 255; }
    void write_bytes(uint8_t* out) const;
    static BAN read_bytes(const uint8_t* in);
    bool operator==(const BAN& o) const;
};

// One player's entry in one body, 14 bytes.
struct PLAYER_DISCIPLINE {
    int32_t staff_index = -1;
    uint8_t yellow_cards = 0;
    uint8_t red_cards = 0;
    int16_t ban_index = -1;
    uint16_t points = 0;
    uint8_t rule_bytes[3] = {};
    uint8_t rule_flags = 0;

    static constexpr int BYTES = 14;
    void write_bytes(uint8_t* out) const;
    static PLAYER_DISCIPLINE read_bytes(const uint8_t* in);
    bool operator==(const PLAYER_DISCIPLINE&) const = default;
};

// A ban decided now that takes effect on a later date, 111 bytes.
struct PENDING_BAN {
    BAN ban;
    DATE date;
    int32_t staff_index = -1;
    FIXTURE fixture;

    static constexpr int BYTES = 111;
    void write_bytes(uint8_t* out) const;
    static PENDING_BAN read_bytes(const uint8_t* in);
};

// A player's line of the match record: what the rules read of it.
struct CARD_LINE {
    int32_t staff_index = -1;
    uint8_t yellow_cards = 0;
    uint8_t red_card = 0;
    uint8_t card_codes[2] = {255, 255};
    // The card code of the red card: the first code without a yellow card,
    // the second after one.
    uint8_t red_code() const { return yellow_cards == 0 ? card_codes[0] : card_codes[1]; }
};
// The line of side 0 (home) or 1 (away), place 0-19, of a match record.
CARD_LINE read_card_line(const uint8_t* match_record, int side, int place);

class RULING_BODY {
public:
    RULING_BODY(DISCIPLINE_MANAGER* manager, uint8_t index);
    virtual ~RULING_BODY() = default;
    RULING_BODY(const RULING_BODY&) = delete;
    RULING_BODY& operator=(const RULING_BODY&) = delete;

    uint8_t link_slot = 0;
    uint8_t body_index = 0;
    uint8_t severity_scale = 10;
    std::vector<PENDING_BAN> pending_bans;
    std::vector<PLAYER_DISCIPLINE> entries;  // the used range; free ones have staff index -1
    int32_t nation = -1;
    int32_t continent = -1;
    uint8_t related_bodies[4] = {NO_BODY, NO_BODY, NO_BODY, NO_BODY};

    // The virtual operations.
    virtual void expire_card_counts();
    virtual void process_due_bans(const DATE& today);
    virtual void process_cards(const CARD_LINE& line, FIXTURE* fixture);
    virtual int process_points(int32_t staff_index, FIXTURE* fixture);
    virtual void get_scope_name(char* out, int32_t length, int form) const;
    virtual int get_ban_warning(const PLAYER_DISCIPLINE& entry, uint8_t* matches, uint8_t* days,
                                const qx3_club_comp* comp) const;

    PLAYER_DISCIPLINE* get_player_entry(int32_t staff_index, bool create);
    void set_entry_ban(int32_t staff_index, int16_t ban_index);
    void clear_entry_ban(int32_t staff_index);
    void process_match(FIXTURE* fixture, const uint8_t* match_record, bool home, bool away, bool count);
    bool is_banned(qx3_staff* staff, bool global_only, int16_t ahead, const FIXTURE* fixture);
    int get_warning(int32_t staff_index, uint8_t* matches, uint8_t* days, const qx3_club_comp* comp);
    int make_sending_off_ban(PENDING_BAN& out, const CARD_LINE& line, bool as_matches) const;
    void compact_entries();
    void clear_card_counts(const qx3_club* club);
    bool governs(const qx3_club* club) const;
    // The player's ban under this body, or his warning that one more card
    // brings one: 1 when a line was written; length at least 100.
    int get_ban_description(qx3_staff* staff, char* out, int32_t length);

    // The body's part of "discipline.dat"; decode reports what is wrong.
    void encode(std::vector<uint8_t>& out) const;
    bool decode(const uint8_t*& p, size_t& left, std::string* error);

protected:
    DISCIPLINE_MANAGER* manager_;
    // The rules' common endings: the immediate ban recorded and announced;
    // the sending-off ban appended to the pending list for its date.
    BAN make_ban(uint8_t matches, uint8_t reason, int16_t count, const DATE& start) const;
    void give_ban(int32_t staff_index, BAN ban, FIXTURE* fixture);
    void add_pending(PENDING_BAN pending, const DATE& date, FIXTURE* fixture);
    // Drops the entry at index i (its link or parked link loses it).
    void drop_entry(size_t i);
};

// The body of index 0-40 for the manager.
std::unique_ptr<RULING_BODY> make_ruling_body(DISCIPLINE_MANAGER* manager, int index);
// The class name of the body of index 0-40 ("RB_ENGLAND").
const char* ruling_body_class_name(int index);
