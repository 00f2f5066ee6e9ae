#pragma once
// The reserve and second-team competitions: reserve fixtures derived from
// the first-team league fixtures, 'B' and under-21 fixtures beside the
// internationals, the withdrawal of reserve fixtures a club cannot raise a
// side for, and the result news of played reserve fixtures. It answers for
// the whole game which competitions are reserve-team ones.
#include "comp.h"

struct FIXTURE;
struct NEWS_ITEM;
struct qx3_club_comp;
class COMP_TEXT;

constexpr int32_t NEWS_RESERVE_RESULT = 37;

// 'B' International, Reserve, Under 21 International, Spanish Lower
// Division, French CFA and French Lower Division.
bool is_reserve_team_comp(const qx3_club_comp* comp);

class B_INTERNATIONAL_COMP : public COMP {
public:
    B_INTERNATIONAL_COMP();
    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    bool is_finished(int32_t include_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_from_disk(int32_t flag) override;
    void save_to_disk(int32_t flag) override;
    int32_t allows_rearrangement(const FIXTURE& fixture) override;
    bool is_club_in_comp(const qx3_club* club) override;
    bool update_club_standing(qx3_club* club) override;
};

class UNDER_21_INTERNATIONAL_COMP : public B_INTERNATIONAL_COMP {
public:
    UNDER_21_INTERNATIONAL_COMP();
};

class RESERVE_COMP : public COMP {
public:
    B_INTERNATIONAL_COMP* b_international = nullptr;
    UNDER_21_INTERNATIONAL_COMP* under_21_international = nullptr;

    // The path of a saved game is accepted and not used: nothing is saved.
    explicit RESERVE_COMP(const char* path = nullptr);
    ~RESERVE_COMP() override;

    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    bool is_finished(int32_t include_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_from_disk(int32_t flag) override;
    void save_to_disk(int32_t flag) override;
    int32_t allows_rearrangement(const FIXTURE& fixture) override;
    bool is_club_in_comp(const qx3_club* club) override;
    bool update_club_standing(qx3_club* club) override;

    // Enters this object and its two companions into the competition table.
    void create_companions();
    // The reserve fixtures of a date, derived from its first-team league fixtures.
    virtual void create_reserve_fixtures(const DATE& date);
    // A 'B' or under-21 fixture the day before an international.
    virtual void arrange_second_team_fixture(FIXTURE& fixture);
    // Removes the reserve fixtures of today's time slot that a club cannot
    // raise a side for.
    void cancel_unfit_reserve_fixtures(int32_t time_slot);
    int32_t has_enough_players(const FIXTURE& fixture, int32_t creating);
    static void build_reserve_result_text(const NEWS_ITEM& item, int full, COMP_TEXT* text);
};
extern RESERVE_COMP* reserve_comp;
