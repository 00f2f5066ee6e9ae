#pragma once
// The award manager: the award sets of the nations in play and the awards
// they decide (yearly, monthly and team awards), their histories and the
// human managers' votes. Not built yet: the manager is absent (null), so no
// award is found and no set decides anything; the award screens read the
// objects below, which a test fills with its own awards.
#include "Date.h"

#include <cstdint>
#include <vector>

struct qx3_club_comp;
struct qx3_nation;
struct qx3_staff;
struct qx3_staff_comp;
struct FORMATION;
struct FIXTURE;

constexpr int AWARD_SET_SLOTS = 29;
enum : uint8_t { AWARD_KIND_TEAM = 0, AWARD_KIND_YEAR = 1, AWARD_KIND_MONTH = 2 };

class NATION_AWARDS;

struct AWARD {
    virtual ~AWARD() = default;
    uint8_t kind = AWARD_KIND_YEAR;
    qx3_staff_comp* staff_comp = nullptr;
    qx3_club_comp* comp = nullptr;  // null: an award over several competitions
    int32_t set_index = 0;
    int32_t award_index = 0;
};

// One place of a yearly award's result: the person's name ids (-1 none),
// his staff id (-1: place not filled), the figure shown, his club index.
struct YEAR_AWARD_PLACE {
    int32_t first_name_id = -1, second_name_id = -1, common_name_id = -1;
    int32_t staff = -1;
    int32_t value = 0;
    int32_t club = -1;
};
struct YEAR_AWARD_RESULT {
    int16_t year = 0;
    YEAR_AWARD_PLACE places[3];
};

struct NOMINEE {
    int32_t staff = -1;
    int32_t club = -1;
    float rating = 0;
    int16_t votes = 0;
};

class AWARD_SHORTLIST {
public:
    virtual ~AWARD_SHORTLIST() = default;
    std::vector<NOMINEE> entries;
    int16_t human_votes[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The nominee index the human manager voted for, -1 entitled and not
    // voted, -2 not entitled (or no nominees).
    virtual int16_t get_human_vote(const qx3_staff* human) const;
};

struct YEAR_AWARD : AWARD {
    YEAR_AWARD() { kind = AWARD_KIND_YEAR; }
    int16_t season_years = 0;
    uint8_t show_values = 0;
    AWARD_SHORTLIST* shortlist = nullptr;
    // The award's results, oldest first.
    virtual std::vector<YEAR_AWARD_RESULT> get_history() const { return {}; }
};

struct MONTH_DATA {
    int32_t winner = -1;       // staff index, -1 none yet
    int32_t winner_club = -1;  // club index, -1 none
    uint8_t month = 0;
    int16_t year = 0;
};
struct MONTH_AWARD : AWARD {
    MONTH_AWARD() { kind = AWARD_KIND_MONTH; }
    MONTH_DATA months[12];
    uint8_t month_count = 0;
};

struct TEAM_SLOT {
    int32_t staff = -1;
    int32_t first_name_id = -1, second_name_id = -1, common_name_id = -1;
    int32_t club = -1;
    uint8_t squad_number = 0;
    float rating = 0;
};
struct TEAM_AWARD_RESULT {
    TEAM_SLOT slots[20];
    DATE period_start;  // day -1: a season team
    DATE period_end;
    uint8_t slot_count = 0;
};
struct TEAM_AWARD : AWARD {
    TEAM_AWARD() { kind = AWARD_KIND_TEAM; }
    int16_t season_years = 0;
    uint8_t substitutes = 0;
    // Past teams, then the current one when complete.
    virtual std::vector<TEAM_AWARD_RESULT> get_history() const { return {}; }
    // The award's formation (the team's shape) into a default formation.
    virtual void fill_formation(FORMATION*) const {}
};

class NATION_AWARDS {
public:
    virtual ~NATION_AWARDS() = default;
    std::vector<AWARD*> awards;
    qx3_nation* nation = nullptr;  // a nation's set; null for the international sets
    virtual void update_award(AWARD*) {}
};

class AWARD_MANAGER {
public:
    virtual ~AWARD_MANAGER() = default;
    // A played fixture's ratings for the awards (from the match day, through
    // the match's neighbouring services).
    static void add_match_result(FIXTURE* fixture, const uint8_t* match_record);
    NATION_AWARDS* sets[AWARD_SET_SLOTS] = {};
    // The first award, over the sets in slot order and each set's awards in
    // order, of the staff competition (or club competition); null for none.
    AWARD* find_award_by_staff_comp(const qx3_staff_comp* record) const;
    AWARD* find_award_by_comp(const qx3_club_comp* comp) const;
    AWARD* get_award(int32_t set_index, int32_t award_index) const;
    // The vote context of a human manager between the nominations screen
    // and the nominee's page.
    struct VOTE_CONTEXT {
        const qx3_staff* human = nullptr;
        const qx3_staff* nominee = nullptr;
        int32_t set_index = -1, award_index = -1;
    };
    VOTE_CONTEXT vote_contexts[16];
    virtual void set_vote_context(const qx3_staff* human, const qx3_staff* nominee, int32_t set_index,
                                  int32_t award_index);
};

// The running game's award manager, null while there is none.
extern AWARD_MANAGER* award_manager;
