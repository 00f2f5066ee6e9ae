#pragma once
// Club finances. Not built yet: the object is absent (null) until a game
// keeps club finances, and the callers then pay nothing; a test may install
// its own object to watch the payments.
#include <cstdint>

struct qx3_club;
struct qx3_club_comp;

// One period of a club's money movements (80 stored bytes), base currency.
struct FINANCE_PERIOD {
    int64_t players_bought = 0;
    int64_t players_sold = 0;
    int32_t other_expenditure = 0, interest_paid = 0, league_fines = 0, ground_maintenance = 0, wages = 0,
            dividends = 0, bonuses = 0, signing_on_fees = 0;
    int32_t gate_receipts = 0, other_income = 0, prize_money = 0, season_tickets = 0, interest_received = 0,
            investments = 0, tv_revenue = 0, merchandising = 0;
};

// A club's finance record: only the figures other parts read so far.
struct CLUB_FINANCE {
    int32_t highest_weekly_wage = 0;
    int8_t trouble_counter = 0;  // raised while the wealth level is negative
    int8_t wealth_level = 0;     // 2, 1, 0, -1 or -2
    int64_t balance = 0;
    // Last month, this month, last year, this year.
    FINANCE_PERIOD periods[4];
    // The transfer funds; negative when none.
    int64_t transfer_budget = -1;
    int get_wealth_level() const { return wealth_level; }
    int64_t get_balance() const { return balance; }
    const FINANCE_PERIOD* get_last_month() const { return &periods[0]; }
    const FINANCE_PERIOD* get_this_month() const { return &periods[1]; }
    const FINANCE_PERIOD* get_last_year() const { return &periods[2]; }
    const FINANCE_PERIOD* get_this_year() const { return &periods[3]; }
    int64_t get_transfer_budget(const struct qx3_staff*, int) const { return transfer_budget; }
};

struct FINANCE_MANAGER {
    virtual ~FINANCE_MANAGER() = default;
    // CLUB_FINANCE::add_prize_money / add_tv_money of the club's finances.
    virtual void add_prize_money(qx3_club*, int32_t) {}
    virtual void add_tv_money(qx3_club*, int32_t) {}
    // CLUB_FINANCE::expand_stadium to the seats and the places for a
    // competition: true when the ground meets them afterwards or already
    // did. Until the finance rules are built nothing is built or charged, so
    // the answer is the ground as it stands.
    virtual bool expand_stadium(qx3_club* club, int32_t seats, int32_t capacity, const qx3_club_comp*, int32_t) {
        return stadium_meets(club, seats, capacity);
    }
    // True when the club's ground holds the places and seats (false for no
    // ground or a national side).
    static bool stadium_meets(const qx3_club* club, int32_t seats, int32_t capacity);
    // The club's balance, or false when it has no finance record.
    virtual bool get_balance(const qx3_club*, int64_t*) { return false; }
    // The club's finance record (its parent club's for a B team), or none.
    virtual const CLUB_FINANCE* get_club_finance(const qx3_club*) { return nullptr; }
};
extern FINANCE_MANAGER* finance_manager;
// The stadium check of a promotion through the finance manager, or the
// ground as it stands while there is none.
bool expand_club_stadium(qx3_club* club, int32_t seats, int32_t capacity, const qx3_club_comp* comp, int32_t flag);

// Money in the display currency. Not built yet: amounts are shown in pounds.
namespace CASH {
int64_t get_display_value(int64_t amount, int32_t flags);
// The amount's money text in the display currency (flags 5 abbreviated, 6
// full); not built yet: format_money of the display value in either form.
int write_text(int64_t amount, char* buffer, int32_t length, int32_t flags);
// The base-currency amount of a display value (set_from_display_value).
int64_t from_display_value(int64_t display_value);
}
// The money text of an amount ("\xA3" and the digits in groups of three),
// cut to the length; returns out.
char* format_money(char* out, int32_t length, int64_t amount, int32_t flags);
