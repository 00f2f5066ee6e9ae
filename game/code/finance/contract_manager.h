#pragma once
// The contract manager, which holds every staff contract of the running
// game. Not built yet: the lookups the database's accessors make, answering
// that nobody has a contract. The object is absent (null) outside a game.
#include "db_records.h"
#include "staff_contracts.h"

struct CONTRACT_MANAGER {
    virtual ~CONTRACT_MANAGER() = default;
    // The staff member's club contract, or null.
    virtual STAFF_CONTRACT* get_club_contract(const qx3_staff* staff) const;
    // His loan contract, or null; other parts of the game call it his
    // national contract.
    virtual STAFF_CONTRACT* get_loan_contract(const qx3_staff* staff) const;
    STAFF_CONTRACT* get_national_contract(const qx3_staff* staff) const { return get_loan_contract(staff); }
    // His contract (club or loan) with the club or with its B-team partner.
    virtual STAFF_CONTRACT* get_contract_with_club(const qx3_staff* staff, const qx3_club* club) const;
    // 1 when he belongs to the club's first-team squad, 2 to its reserve
    // squad. Not built yet: from his squad flags alone (bit value 2: the
    // reserve squad).
    virtual int get_player_squad(const qx3_staff* staff, const qx3_club* club) const;
    // His morale 1-20 and its word. Not built yet: the player record's
    // morale, and the word is that number.
    virtual int get_morale(const qx3_staff* staff) const;
    virtual int format_morale(const qx3_staff* staff, char* buffer, int length) const;
};

// The services through the object, with the least behaviour when no game
// runs (contract_manager null).
STAFF_CONTRACT* find_club_contract(const qx3_staff* staff);
STAFF_CONTRACT* find_national_contract(const qx3_staff* staff);
STAFF_CONTRACT* find_contract_with_club(const qx3_staff* staff, const qx3_club* club);
int get_player_squad(const qx3_staff* staff, const qx3_club* club);
int get_player_morale(const qx3_staff* staff);
int format_player_morale(const qx3_staff* staff, char* buffer, int length);

extern CONTRACT_MANAGER* contract_manager;

// The clauses that a league's season triggers. Not built yet: nothing
// happens. Called through these so that the manager may be absent.
void activate_relegation_clauses(qx3_club* club, const qx3_club_comp* division);
void activate_non_promotion_clauses(qx3_club* club, const qx3_club_comp* division);
void apply_promotion(qx3_club* club, int32_t squad_numbers_started);
