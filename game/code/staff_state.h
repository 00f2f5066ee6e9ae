#pragma once
// The per-staff entries of the game state (STAFF_STATE, which the contract
// code calls STAFF_RUNTIME_ENTRY): one 12-byte entry per staff record,
// indexed by staff id, made by the new game and saved with it.
//
// Not yet built: the new game's making of the table and its saving. Until
// they are, the table is empty and every staff member reads as an entry with
// no contracts, offers, playing time, discontent or interest.
#include <cstdint>
#include <vector>

struct qx3_staff;

struct STAFF_STATE {
    int32_t club_contract = -1;  // index in the contract table, -1 none
    int32_t loan_contract = -1;  // index of his loan (national) contract, -1 none
    uint8_t open_offers = 0;
    // 0-100; the database code calls this byte the match credit and reads it
    // as a signed byte (-100 for every player of a new game).
    uint8_t national_playing_time = 0;
    uint8_t discontent = 0;
    // Low nibble: the computer-run clubs interested in him (the shortlists'
    // count); 0x30 a code; 0x40 set by "ARSE"; 0x80 a contract rebel.
    uint8_t interest_flags = 0;
};
using STAFF_RUNTIME_ENTRY = STAFF_STATE;

constexpr uint8_t STAFF_INTEREST_COUNT_MASK = 0x0F;

extern std::vector<STAFF_STATE> staff_runtime_table;

// The staff member's entry, or null when the table has none for him.
STAFF_STATE* get_staff_state(const qx3_staff* staff);

// The match credit: the national-side playing-time byte read as signed.
inline int8_t get_match_credit(const STAFF_STATE& state) { return static_cast<int8_t>(state.national_playing_time); }
inline void set_match_credit(STAFF_STATE& state, int8_t credit) {
    state.national_playing_time = static_cast<uint8_t>(credit);
}
