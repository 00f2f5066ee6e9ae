#pragma once
// A staff member's contract terms with one club (76 bytes in the contract
// table). Not built yet beyond the record itself.
#include "Date.h"

#include <cstdint>

// Contract types.
constexpr int CONTRACT_TYPE_ROLLING = 1;
constexpr int CONTRACT_TYPE_FIXED = 2;
constexpr int CONTRACT_TYPE_EXPIRED = 3;
constexpr int CONTRACT_TYPE_TRIAL = 5;
constexpr int CONTRACT_TYPE_LOAN = 6;
constexpr int CONTRACT_TYPE_NATIONAL = 7;

struct STAFF_CONTRACT {
    int32_t staff_id = -1;  // -1: a free slot
    int32_t club_id = -1;
    int32_t signing_on_fee = 0;
    int32_t wage = 0;
    int32_t goal_bonus = -1;
    int32_t assist_bonus = -1;
    int32_t clean_sheet_bonus = -1;
    uint8_t release_clauses[5] = {};
    int32_t minimum_fee = 0;
    DATE start;
    DATE end;
    uint8_t type_and_flags = 0;
    int32_t agreed_wage = 0;
    int8_t squad_number = 0;
    int16_t unnamed_59 = 0;
    int8_t morale = 0;
    uint8_t missed_matches = 0;
    uint8_t played_matches = 0;
    int8_t happiness = 0;
    uint32_t unhappiness_reasons = 0;
    uint8_t refuses_new_contract = 0;
    int32_t unnamed_70 = -1;
    uint8_t transfer_flags = 4;  // 0x01 transfer-listed, 0x02 loan-listed, 0x08 asked to leave
    uint8_t status = 0;          // high nibble squad status, low nibble playing time

    // The contract's unhappiness reason bits.
    uint32_t get_unhappy_reasons() const { return unhappiness_reasons; }
    // Sets reason bits. Whether the player then asks to leave is the
    // contract manager's rule, not built yet: only the bits are set.
    void add_unhappy_reasons(uint32_t bits) { unhappiness_reasons |= bits; }

    // The contract type (low 6 bits of the type byte): 1 rolling, 2 fixed
    // term, 3 expired, 5 trial, 6 loan, 7 national.
    int type() const { return type_and_flags & 0x3F; }
    bool is_rolling() const { return type() == CONTRACT_TYPE_ROLLING; }
    // The squad status (high nibble of the status byte): 0 Undefined, 1
    // First Team, 2 Rotation, 3 Backup, 4 Prospect, 5 Youngster, 6 Not Needed.
    int squad_status() const { return status >> 4; }
    // Days from today to the end date (negative once it has passed).
    int32_t get_days_to_expiry() const;
    // The texts of the contract screens. The contracts subsystem owns their
    // exact forms; until it is built: the wage as money with "p/w"; the end
    // as "Rolling", "Contract Expired" or the numeric date; the squad status
    // word; the release clauses' short text (empty) with 2 when a clause is
    // activated, 1 when the contract holds one, 0 none.
    int format_wage(char* buffer, int length, int form) const;
    int format_contract_end(char* buffer, int length) const;
    int format_squad_status(char* buffer, int length) const;
    int format_release_clause_short(char* buffer, int length) const;

    // A retiring player who stays on as staff keeps the contract without a
    // player's terms: no goal, assist or clean-sheet bonus, no release
    // clause.
    void clear_player_terms() {
        goal_bonus = assist_bonus = clean_sheet_bonus = -1;
        for (uint8_t& c : release_clauses) c = 0;
    }
    // The terms of the holder's role and his default weekly wage (at least
    // 55). Not built yet: the terms stay, the wage is raised to 55.
    void reset_to_default_terms() {}
    void set_default_wage() {
        if (wage < 55) wage = 55;
    }
};


// The record's 76 stored bytes, little-endian, and their reading.
constexpr int STAFF_CONTRACT_SIZE = 76;
void encode_staff_contract(const STAFF_CONTRACT& c, uint8_t* out);
void decode_staff_contract(const uint8_t* in, STAFF_CONTRACT& c);

constexpr uint8_t CONTRACT_TRANSFER_LISTED = 0x01;
constexpr uint8_t CONTRACT_LOAN_LISTED = 0x02;
constexpr uint8_t CONTRACT_TRANSFER_REQUESTED = 0x08;

// Reason bits: unhappy with a team-mate, the assistant manager, the manager.
constexpr uint32_t UNHAPPY_WITH_TEAM_MATE = 0x800;
constexpr uint32_t UNHAPPY_WITH_ASSISTANT = 0x1000;
constexpr uint32_t UNHAPPY_WITH_MANAGER = 0x2000;
