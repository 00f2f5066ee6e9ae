// The nations' own rules: counters and their resets, restricted windows,
// loans and their ends, eligibility and loan periods.
#include "rules_world.h"

#include <gtest/gtest.h>

#include <string>

using namespace rules_test;

namespace {
constexpr int JAN = 0, FEB = 1, MAR = 2, APR = 3, MAY = 4, JUN = 5, JUL = 6, AUG = 7, SEP = 8, OCT = 9, NOV = 10, DEC = 11;
constexpr int ARGENTINA = 1, BELGIUM = 3, ENGLAND = 7, FINLAND = 8, FRANCE = 9, GERMANY = 10, IRELAND = 13,
              ITALY = 14, JAPAN = 15, NORWAY = 17, PORTUGAL = 19, SCOTLAND = 21;

TRANSFER_OFFER offer_for(qx3_club* buyer, qx3_staff* p, int free_transfer = 0) {
    TRANSFER_OFFER o;
    o.buying_club = buyer;
    o.player = p;
    o.is_free_transfer = static_cast<uint8_t>(free_transfer);
    o.is_loan = 0;
    return o;
}
}  // namespace

TEST_F(RulesWorld, ArgentinaAllowsTwoSigningsInItsSummerWindow) {
    TRANSFER_RULES* r = rules(ARGENTINA);
    qx3_club& club = boca();
    qx3_staff* p = player(50, ARG);
    const DATE january = day(10, JAN, 2001);
    TRANSFER_OFFER o = offer_for(&club, p);
    for (int signing = 1; signing <= 3; ++signing) {
        int16_t reason = 0;
        const int allowed = r->may_sign_player(&club, p, &lyon(), january, &reason);
        EXPECT_EQ(allowed, signing <= 2 ? 1 : 0) << signing;
        EXPECT_EQ(reason, signing <= 2 ? 0 : 14);
        reason = 0;
        EXPECT_EQ(r->may_make_offer(&o, &club, january, &reason), signing <= 2 ? 1 : 0);
        if (allowed) r->count_signing(&o);
    }
    EXPECT_EQ(market->club_rule_counters(&club)[0], 2);
    // The count starts again the day before the window opens (the Monday
    // nearest 14 December: 11 December 2000).
    r->process_day(day(9, DEC, 2000));
    EXPECT_EQ(market->club_rule_counters(&club)[0], 2);
    r->process_day(day(10, DEC, 2000));
    EXPECT_EQ(market->club_rule_counters(&club)[0], 0);
    // In the other window there is no count.
    market->club_rule_counters(&club)[0] = 5;
    EXPECT_EQ(r->may_sign_player(&club, p, &lyon(), day(1, AUG, 2000), nullptr), 1);
}

TEST_F(RulesWorld, FranceOnePurchaseAndOneFreeSigningInTheRestrictedWindow) {
    TRANSFER_RULES* r = rules(FRANCE);
    qx3_club& club = lyon();
    qx3_staff* p = player(50, FRA);
    const DATE october = day(1, OCT, 2000);
    int16_t reason = 0;
    TRANSFER_OFFER bought = offer_for(&club, p);
    TRANSFER_OFFER free_signing = offer_for(&club, p, 1);
    EXPECT_EQ(r->may_sign_player(&club, p, &arsenal(), october, &reason), 1);
    r->count_signing(&bought);
    EXPECT_EQ(r->may_sign_player(&club, p, &arsenal(), october, &reason), 0);
    EXPECT_EQ(reason, 16);
    EXPECT_EQ(r->may_make_offer(&bought, &club, october, &reason), 0);
    EXPECT_EQ(reason, 16);
    // One free signing still.
    EXPECT_EQ(r->may_sign_player(&club, p, nullptr, october, nullptr), 1);
    EXPECT_EQ(r->may_make_offer(&free_signing, &club, october, nullptr), 1);
    r->count_signing(&free_signing);
    EXPECT_EQ(r->may_sign_player(&club, p, nullptr, october, &reason), 0);
    EXPECT_EQ(reason, 15);
    // Outside the restricted window the counts do not bite.
    EXPECT_EQ(r->may_sign_player(&club, p, &arsenal(), day(1, JUL, 2001), nullptr), 1);
    // Both go back to 0 on the day before the window opens (16 August, a
    // Friday: 16 August 2001 is a Thursday, so the window opens on the 17th).
    r->process_day(day(16, AUG, 2001));
    EXPECT_EQ(market->club_rule_counters(&club)[0], 0);
    EXPECT_EQ(market->club_rule_counters(&club)[1], 0);
}

TEST_F(RulesWorld, EnglishLoans) {
    TRANSFER_RULES* r = rules(ENGLAND);
    current_date = day(1, OCT, 2000);
    qx3_staff* p = player(50, ENG);
    char text[500] = "";
    int16_t reason = 0;
    // No club contract: allowed.
    EXPECT_EQ(r->may_loan_player(&arsenal(), p, text, &reason), 1);
    // No loan between two Premier Division clubs.
    club_contract(p, chelsea());
    EXPECT_EQ(r->may_loan_player(&arsenal(), p, text, &reason), 0);
    EXPECT_EQ(reason, 29);
    EXPECT_STREQ(text, "Players may not be loaned between clubs in the ENGLISH PREMIER DIVISION.");
    // Two loaned-in players at one time block a third.
    club_contract(p, wigan());
    for (int i = 0; i < 2; ++i) {
        qx3_staff* on_loan = player(20 + i, ENG);
        club_contract(on_loan, chelsea());
        loan_contract(on_loan, arsenal(), 1, 1);
        arsenal().squad[i] = on_loan;
    }
    EXPECT_EQ(r->may_loan_player(&arsenal(), p, text, &reason), 0);
    EXPECT_EQ(reason, 38);
    EXPECT_STREQ(text, "Arsenal are not allowed to loan more than two players at any one time.");
    arsenal().squad[1] = nullptr;
    EXPECT_EQ(r->may_loan_player(&arsenal(), p, nullptr, nullptr), 1);
    // A sixth loan in a season is refused.
    TRANSFER_OFFER loan = offer_for(&arsenal(), p);
    for (int i = 0; i < 5; ++i) r->count_loan(&loan);
    EXPECT_EQ(r->may_loan_player(&arsenal(), p, text, &reason), 0);
    EXPECT_EQ(reason, 30);
    EXPECT_STREQ(text, "Arsenal are not allowed to loan more than five players in a season.");
    // Day 170 starts the count again.
    r->process_day(DATE::from_day_of_year(169, 2001));
    EXPECT_EQ(market->club_rule_counters(&arsenal())[0], 5);
    r->process_day(DATE::from_day_of_year(170, 2001));
    EXPECT_EQ(market->club_rule_counters(&arsenal())[0], 0);
    // After the deadline: the loan deadline text.
    current_date = day(15, APR, 2001);
    EXPECT_EQ(r->may_loan_player(&arsenal(), p, text, &reason), 0);
    EXPECT_EQ(reason, 9);
    EXPECT_STREQ(text, "The deadline for loans to English clubs has passed.");
}

TEST_F(RulesWorld, IrishLoanCountsStartAgainAtTheIrishSeasonStart) {
    // Ireland is not in this world: its rules stand in with England's clubs.
    TRANSFER_RULES* r = rules(IRELAND);
    r->nation = &nations[ENG];
    const DATE saved_start = key_nation_table[10].season_start;
    key_nation_table[10].season_start = DATE::from_day_of_year(60, 2001);
    TRANSFER_OFFER loan = offer_for(&wigan(), player(50, ENG));
    for (int i = 0; i < 5; ++i) r->count_loan(&loan);
    int16_t reason = 0;
    char text[500];
    EXPECT_EQ(r->may_loan_player(&wigan(), player(50, ENG), text, &reason), 0);
    EXPECT_EQ(reason, 30);
    r->process_day(DATE::from_day_of_year(59, 2001));
    EXPECT_EQ(market->club_rule_counters(&wigan())[0], 5);
    r->process_day(DATE::from_day_of_year(60, 2001));
    EXPECT_EQ(market->club_rule_counters(&wigan())[0], 0);
    // Between clubs of one division.
    qx3_staff* p = player(51, ENG);
    club_contract(p, chelsea());
    EXPECT_EQ(r->may_loan_player(&arsenal(), p, text, &reason), 0);
    EXPECT_EQ(reason, 29);
    EXPECT_STREQ(text, "Players may not be loaned between clubs in the same division in ENGLAND.");
    key_nation_table[10].season_start = saved_start;
}

TEST_F(RulesWorld, SerieCClubsTakeAtMostFourOnLoan) {
    TRANSFER_RULES* r = rules(ITALY);
    current_date = day(1, SEP, 2000);
    qx3_club& club = wigan();
    club.division = &comps[SERIE_B];
    qx3_staff* p = player(50, ITA);
    for (int i = 0; i < 4; ++i) {
        qx3_staff* on_loan = player(20 + i, ITA);
        club_contract(on_loan, chelsea());
        loan_contract(on_loan, club, 1, 1);
        club.squad[i] = on_loan;
    }
    // Serie B has no such limit (Serie C1 and C2 are not in this world).
    EXPECT_EQ(r->may_loan_player(&club, p, nullptr, nullptr), 1);
    // No window: the loan deadline.
    current_date = day(15, MAY, 2001);
    char text[500];
    int16_t reason = 0;
    EXPECT_EQ(r->may_loan_player(&club, p, text, &reason), 0);
    EXPECT_EQ(reason, 9);
    EXPECT_STREQ(text, "The deadline for loans to Italian clubs has passed.");
}

TEST_F(RulesWorld, EndingLoansEarly) {
    qx3_staff* p = player(50, ENG);
    club_contract(p, wigan());
    loan_contract(p, arsenal(), 1, 1);
    char text[500] = "";
    // Finland: not strictly between 18 August and 15 November.
    TRANSFER_RULES* fin = rules(FINLAND);
    const DATE aug18 = day(18, AUG, 2001), aug19 = day(19, AUG, 2001), nov15 = day(15, NOV, 2001);
    EXPECT_EQ(fin->may_end_loan(&arsenal(), p, text, &aug18, 0), 1);
    EXPECT_EQ(fin->may_end_loan(&arsenal(), p, text, &nov15, 0), 1);
    EXPECT_EQ(fin->may_end_loan(&arsenal(), p, text, &aug19, 0), 0);
    EXPECT_STREQ(text, "This player cannot be sent back until 15th November");
    EXPECT_EQ(fin->may_end_loan(&wigan(), p, text, &aug19, 0), 0);
    EXPECT_STREQ(text, "This player cannot be recalled until 15th November");
    // France: only while a window holds the date.
    TRANSFER_RULES* fra = rules(FRANCE);
    const DATE march = day(1, MAR, 2001);
    EXPECT_EQ(fra->may_end_loan(&arsenal(), p, text, &march, 0), 0);
    EXPECT_STREQ(text, "Players cannot be sent back until after the French transfer deadline has passed.");
    EXPECT_EQ(fra->may_end_loan(&wigan(), p, text, &march, 0), 0);
    EXPECT_STREQ(text, "Players cannot be recalled from loan after the French transfer deadline has passed.");
    const DATE july = day(1, JUL, 2001);
    EXPECT_EQ(fra->may_end_loan(&wigan(), p, text, &july, 0), 1);
    // Italy also in June with the flag.
    const DATE june = day(10, JUN, 2001);
    EXPECT_EQ(rules(ITALY)->may_end_loan(&wigan(), p, text, &june, 1), 1);
    EXPECT_EQ(rules(ITALY)->may_end_loan(&wigan(), p, text, &june, 0), 0);
    // Germany: a loan inside the nation ends only with the flag.
    TRANSFER_RULES* ger = rules(GERMANY);
    ger->nation = &nations[ENG];
    EXPECT_EQ(ger->may_end_loan(&arsenal(), p, text, nullptr, 0), 0);
    EXPECT_STREQ(text, "Players on loan from other English clubs cannot be sent back until the end of the loan.");
    EXPECT_EQ(ger->may_end_loan(&wigan(), p, text, nullptr, 0), 0);
    EXPECT_STREQ(text, "Players on loan to other English clubs cannot be recalled.");
    EXPECT_EQ(ger->may_end_loan(&wigan(), p, text, nullptr, 1), 1);
}

TEST_F(RulesWorld, JapanFiveForeigners) {
    TRANSFER_RULES* r = rules(JAPAN);
    qx3_club& club = kashima();
    fill_squad(club, 10, 5, BRA);
    qx3_staff* brazilian = player(50, BRA);
    brazilian->club_contracted = &boca();
    const DATE open = day(1, JUN, 2001);
    int16_t reason = 0;
    EXPECT_EQ(r->may_sign_player(&club, brazilian, &boca(), open, &reason), 0);
    EXPECT_EQ(reason, 17);
    TRANSFER_OFFER o = offer_for(&club, brazilian);
    EXPECT_EQ(r->may_make_offer(&o, &club, open, &reason), 0);
    EXPECT_EQ(reason, 17);
    // A foreign exchange player leaving with the deal.
    o.exchange_players.push_back(club.squad[0]);
    reason = 0;
    EXPECT_EQ(r->may_make_offer(&o, &club, open, &reason), 1);
    // A Japanese player is not counted.
    EXPECT_EQ(r->may_sign_player(&club, player(51, JAP), &boca(), open, nullptr), 1);
    EXPECT_EQ(r->may_sign_player(&club, player(51, JAP), &boca(), day(10, NOV, 2001), &reason), 0);
    EXPECT_EQ(reason, 9);
}

TEST_F(RulesWorld, PortugalOpensTheRestOfTheSeasonToLowerDivisions) {
    TRANSFER_RULES* r = rules(PORTUGAL);
    r->nation = &nations[ENG];
    // Portugal's divisions are not in this world: with none named, every
    // club counts as below them, so window 3 holds 1 October.
    const DATE october = day(1, OCT, 2000);
    EXPECT_EQ(r->may_sign_player(&wigan(), player(50, ENG), nullptr, october, nullptr), 1);
    int16_t reason = 0;
    EXPECT_EQ(r->may_sign_player(&wigan(), player(50, ENG), nullptr, day(1, MAY, 2001), &reason), 0);
    EXPECT_EQ(reason, 9);
    // The non-EU squad limit outside the top divisions is 4.
    fill_squad(wigan(), 10, 4, BRA);
    EXPECT_EQ(r->may_sign_player(&wigan(), player(50, BRA), nullptr, october, &reason), 0);
    EXPECT_EQ(reason, 21);
}

TEST_F(RulesWorld, BelgianWindowsByTheSeller) {
    TRANSFER_RULES* r = rules(BELGIUM);
    r->nation = &nations[ENG];
    qx3_staff* p = player(50, ENG);
    struct CASE {
        DATE date;
        qx3_club* buyer;
        qx3_club* seller;
        int allowed;
    } cases[] = {
        {day(15, JUN, 2000), &wigan(), &chelsea(), 1},    // June: anyone from anyone
        {day(15, AUG, 2000), &arsenal(), &wigan(), 0},    // from a home club without a division
        {day(15, AUG, 2000), &arsenal(), &lyon(), 1},     // from abroad
        {day(15, FEB, 2001), &wigan(), &lyon(), 0},       // only the First Division may sign
        {day(15, APR, 2001), &wigan(), nullptr, 0},       // nobody
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.date.day);
        EXPECT_EQ(r->may_sign_player(c.buyer, p, c.seller, c.date, nullptr), c.allowed);
    }
}

TEST_F(RulesWorld, NorwayRegistrationAfterItsDeadline) {
    TRANSFER_RULES* r = rules(NORWAY);
    current_date = day(10, OCT, 2001);
    qx3_staff* p = player(50, NOR);
    FIXTURE f = fixture(NORWAY_LEAGUE, &wigan(), &chelsea(), 2001);
    p->club_date_joined = {static_cast<int16_t>(day(1, SEP, 2001).day), 2001, 0};
    EXPECT_EQ(r->loan_player_status(p, &f), 5);
    p->club_date_joined = {static_cast<int16_t>(day(8, OCT, 2001).day), 2001, 0};
    FIXTURE earlier = fixture(NORWAY_LEAGUE, &wigan(), &chelsea(), 2002);
    EXPECT_EQ(r->loan_player_status(p, &earlier), 2);
    p->club_date_joined = {static_cast<int16_t>(day(1, AUG, 2001).day), 2001, 0};
    EXPECT_EQ(r->loan_player_status(p, &f), 0);
    FIXTURE reserves = fixture(RESERVE, &wigan(), &chelsea(), 2001);
    p->club_date_joined = {static_cast<int16_t>(day(1, SEP, 2001).day), 2001, 0};
    EXPECT_EQ(r->loan_player_status(p, &reserves), 0);
}

TEST_F(RulesWorld, LoanPeriods) {
    current_date = day(10, OCT, 2000);
    contracts.season_end = 4;  // May
    uint8_t em = 0, lm = 0;
    uint16_t ey = 0, ly = 0;
    // The base: from next month to the season's end.
    rules(0)->get_next_month(&wigan(), nullptr, &em, &ey, &lm, &ly, nullptr);
    EXPECT_EQ(em, NOV);
    EXPECT_EQ(ey, 2000);
    EXPECT_EQ(lm, 4);
    EXPECT_EQ(ly, 2001);
    // Season end: the loan runs to the season's end.
    rules(BELGIUM)->get_next_month(&wigan(), nullptr, &em, &ey, &lm, &ly, nullptr);
    EXPECT_EQ(em, 4);
    EXPECT_EQ(ey, 2001);
    // Three months (Brazil).
    rules(4)->get_next_month(&wigan(), nullptr, &em, &ey, &lm, &ly, nullptr);
    EXPECT_EQ(em, JAN);
    EXPECT_EQ(ey, 2001);
    EXPECT_EQ(lm, 4);
    EXPECT_EQ(ly, 2001);
    // England before day 170 or for a player of 24: one month on, then three.
    qx3_staff* p = player(50, ENG);
    rules(ENGLAND)->get_next_month(&wigan(), nullptr, &em, &ey, &lm, &ly, p);
    EXPECT_EQ(em, NOV);
    EXPECT_EQ(lm, FEB);
    EXPECT_EQ(ly, 2001);
    // Scotland: three months for a player over 21, the season's end for a
    // younger one.
    rules(SCOTLAND)->get_next_month(&wigan(), nullptr, &em, &ey, &lm, &ly, p);
    EXPECT_EQ(lm, FEB);
    p->year_of_birth = 19;
    rules(SCOTLAND)->get_next_month(&wigan(), nullptr, &em, &ey, &lm, &ly, p);
    EXPECT_EQ(em, NOV);
    EXPECT_EQ(lm, 4);
    EXPECT_EQ(ly, 2001);
}

TEST_F(RulesWorld, TheDailyRunPostsDeadlineNewsAndRunsTheRulesAtTheDayEnd) {
    qx3_club& club = boca();
    market->club_rule_counters(&club)[0] = 2;
    const DATE eve = day(10, DEC, 2000);  // the day before Argentina's window opens
    market->daily_update(eve, 0);
    market->daily_update(eve, 1);
    EXPECT_EQ(market->club_rule_counters(&club)[0], 2);
    market->daily_update(eve, 2);
    EXPECT_EQ(market->club_rule_counters(&club)[0], 0);
    // The next morning's deadline pass: Argentina's window opens.
    delivered.clear();
    market->daily_update(day(11, DEC, 2000), 0);
    bool opened = false;
    for (const DELIVERED& d : delivered) opened |= d.rules == ARGENTINA && d.kind == 3 && d.type == 1;
    EXPECT_TRUE(opened);
    // A call out of turn does nothing.
    delivered.clear();
    market->daily_update(day(11, DEC, 2000), 0);
    EXPECT_TRUE(delivered.empty());
}
