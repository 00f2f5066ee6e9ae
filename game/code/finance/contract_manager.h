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

    // What the retirement and regeneration work asks. Not built yet: no
    // offers to remove and no contract to end or make; a value of 0; the
    // season ends in May; no job has contracts offered.
    virtual void remove_all_contract_offers(qx3_staff*) {}
    virtual void end_club_contract(qx3_staff*) {}
    virtual void end_national_contract(qx3_staff*) {}
    virtual int32_t get_player_value(const qx3_staff*, const qx3_club*, int, int, int) const { return 0; }
    virtual int get_season_end_month(const qx3_club*) const { return 4; }
    virtual STAFF_CONTRACT* create_staff_contract(qx3_staff*, int32_t) { return nullptr; }
    virtual void review_new_player_status(qx3_staff*, qx3_club*) {}
    virtual bool is_suitable_for_job(int, int) const { return false; }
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
