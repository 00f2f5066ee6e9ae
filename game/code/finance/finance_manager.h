#pragma once
// Club finances. Not built yet: the object is absent (null) until a game
// keeps club finances, and the callers then pay nothing; a test may install
// its own object to watch the payments.
#include <cstdint>

struct qx3_club;
struct qx3_club_comp;

// A club's finance record: only the figures other parts read so far.
struct CLUB_FINANCE {
    int32_t highest_weekly_wage = 0;
    int8_t trouble_counter = 0;  // raised while the wealth level is negative
    int8_t wealth_level = 0;     // 2, 1, 0, -1 or -2
    int get_wealth_level() const { return wealth_level; }
};

struct FINANCE_MANAGER {
    virtual ~FINANCE_MANAGER() = default;
    // CLUB_FINANCE::add_prize_money / add_tv_money of the club's finances.
    virtual void add_prize_money(qx3_club*, int32_t) {}
    virtual void add_tv_money(qx3_club*, int32_t) {}
    // CLUB_FINANCE::expand_stadium to the seats and the places for a competition.
    virtual void expand_stadium(qx3_club*, int32_t, int32_t, const qx3_club_comp*, int32_t) {}
    // The club's balance, or false when it has no finance record.
    virtual bool get_balance(const qx3_club*, int64_t*) { return false; }
    // The club's finance record (its parent club's for a B team), or none.
    virtual const CLUB_FINANCE* get_club_finance(const qx3_club*) { return nullptr; }
};
extern FINANCE_MANAGER* finance_manager;

// Money in the display currency. Not built yet: amounts are shown in pounds.
namespace CASH {
int64_t get_display_value(int64_t amount, int32_t flags);
// The amount's money text in the display currency (flags 5 abbreviated, 6
// full); not built yet: format_money of the display value in either form.
int write_text(int64_t amount, char* buffer, int32_t length, int32_t flags);
}
// The money text of an amount ("\xA3" and the digits in groups of three),
// cut to the length; returns out.
char* format_money(char* out, int32_t length, int64_t amount, int32_t flags);
