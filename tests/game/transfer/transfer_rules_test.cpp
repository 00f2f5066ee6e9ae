// The transfer rules: the 27 classes with their windows and limits, window
// membership, refusals, eligibility, match-squad limits and deadline news.
#include "rules_world.h"

#include "nation_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace rules_test;

namespace {

constexpr int JAN = 0, FEB = 1, MAR = 2, APR = 3, MAY = 4, JUN = 5, JUL = 6, AUG = 7, SEP = 8, OCT = 9, NOV = 10,
              DEC = 11;
constexpr int MON = 0, TUE = 1, WED = 2, THU = 3, FRI = 4, SAT = 5, SUN = 6, NO = -1;

struct END {
    int day, month, weekday;
};
struct CLASS_ROW {
    const char* name;
    std::vector<std::pair<END, END>> windows;
    int foreign, non_eu, trial;
};

// The classes by rules index, as the rules table gives them.
const CLASS_ROW kClasses[27] = {
    {"EURO_RULES", {}, 50, 30, 0},
    {"ARGENTINA_RULES", {{{24, JUL, MON}, {6, AUG, THU}}, {{14, DEC, MON}, {4, MAR, THU}}}, 20, 30, 0},
    {"AUSTRALIA_RULES", {{{11, JUN, SUN}, {17, APR, NO}}}, 6, 30, 0},
    {"BELGIUM_RULES", {{{1, JUN, NO}, {30, JUN, NO}}, {{1, JUN, NO}, {31, DEC, NO}}, {{1, JUN, NO}, {31, MAR, NO}}}, 255, 255, 0},
    {"BRAZIL_RULES", {{{11, DEC, THU}, {8, NOV, SAT}}}, 3, 30, 0},
    {"CROATIA_RULES", {{{1, JUN, NO}, {30, MAR, NO}}}, 50, 30, 0},
    {"DENMARK_RULES", {}, 50, 30, 0},
    {"ENGLAND_RULES", {{{2, JUN, TUE}, {26, MAR, FRI}}}, 50, 30, 0},
    {"FINLAND_RULES", {{{16, NOV, NO}, {15, AUG, NO}}}, 50, 30, 1},
    {"FRANCE_RULES", {{{30, MAY, SUN}, {15, AUG, THU}}, {{16, AUG, FRI}, {20, DEC, FRI}}, {{21, DEC, SAT}, {10, JAN, FRI}}}, 50, 30, 0},
    {"GERMANY_RULES", {{{1, JUL, NO}, {15, JAN, NO}}}, 50, 30, 0},
    {"GREECE_RULES", {{{22, MAY, MON}, {29, AUG, SUN}}, {{1, JAN, NO}, {20, JAN, NO}}}, 50, 6, 0},
    {"HOLLAND_RULES", {{{8, JUN, SUN}, {4, APR, SAT}}}, 50, 50, 0},
    {"IRELAND_RULES", {{{10, MAY, NO}, {31, JAN, NO}}}, 50, 30, 0},
    {"ITALY_RULES", {{{1, JUL, NO}, {27, OCT, FRI}}, {{2, JAN, NO}, {31, JAN, NO}}, {{1, JUL, NO}, {30, APR, NO}}}, 50, 30, 0},
    {"JAPAN_RULES", {{{12, DEC, SUN}, {4, MAY, NO}}, {{30, MAY, SUN}, {29, OCT, NO}}}, 50, 30, 0},
    {"NORTHERN_IRELAND_RULES", {{{6, MAY, SUN}, {20, MAR, NO}}}, 50, 30, 0},
    {"NORWAY_RULES", {{{1, SEP, NO}, {31, AUG, NO}}}, 50, 30, 0},
    {"POLAND_RULES", {{{1, JUL, NO}, {20, FEB, NO}}}, 50, 30, 0},
    {"PORTUGAL_RULES", {{{1, JUN, NO}, {15, SEP, NO}}, {{1, DEC, NO}, {15, JAN, NO}}, {{1, MAR, NO}, {15, MAR, NO}}, {{1, JUN, NO}, {31, MAR, NO}}}, 50, 30, 0},
    {"RUSSIA_RULES", {{{15, DEC, NO}, {24, MAR, FRI}}, {{28, JUN, WED}, {4, AUG, NO}}}, 50, 30, 0},
    {"SCOTLAND_RULES", {{{30, MAY, SUN}, {30, MAR, FRI}}}, 50, 30, 1},
    {"SPAIN_RULES", {{{17, JUN, THU}, {20, AUG, FRI}}, {{15, DEC, NO}, {15, JAN, NO}}}, 50, 6, 0},
    {"SWEDEN_RULES", {}, 50, 30, 1},
    {"TURKEY_RULES", {{{1, JUN, NO}, {31, JAN, NO}}}, 6, 6, 0},
    {"USA_RULES", {{{7, JAN, THU}, {15, AUG, NO}}}, 50, 30, 0},
    {"WALES_RULES", {{{7, MAY, MON}, {20, MAR, NO}}}, 50, 30, 0},
};

// A rules object with windows of the test's own.
struct WINDOWED : TRANSFER_RULES {
    explicit WINDOWED(std::vector<std::pair<END, END>> w) : TRANSFER_RULES(0, -1, -1, 4, 0) {
        std::vector<TRANSFER_WINDOW> t(w.size());
        for (size_t i = 0; i < w.size(); ++i) {
            t[i].opening = {0, static_cast<uint8_t>(i), static_cast<int8_t>(w[i].first.weekday),
                            static_cast<uint8_t>(w[i].first.day), static_cast<uint8_t>(w[i].first.month), 1};
            t[i].closing = {0, static_cast<uint8_t>(i), static_cast<int8_t>(w[i].second.weekday),
                            static_cast<uint8_t>(w[i].second.day), static_cast<uint8_t>(w[i].second.month), 0};
        }
        set_windows(t.data(), static_cast<int>(t.size()));
    }
};

}  // namespace

TEST_F(RulesWorld, EveryClassIsBuiltWithItsWindowsAndLimits) {
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(kClasses[i].name);
        EXPECT_STREQ(transfer_rules_class_name(i), kClasses[i].name);
        TRANSFER_RULES* r = rules(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->rules_index, i);
        ASSERT_EQ(r->window_count, kClasses[i].windows.size());
        EXPECT_EQ(r->windows == nullptr, kClasses[i].windows.empty());
        for (size_t w = 0; w < kClasses[i].windows.size(); ++w) {
            const TRANSFER_WINDOW& tw = r->windows[w];
            const auto& [open, close] = kClasses[i].windows[w];
            for (const WINDOW_DATE* d : {&tw.opening, &tw.closing}) {
                EXPECT_EQ(d->rules_index, i);
                EXPECT_EQ(d->window_type, w);
            }
            EXPECT_EQ(tw.opening.is_opening, 1);
            EXPECT_EQ(tw.closing.is_opening, 0);
            EXPECT_EQ(tw.opening.day, open.day);
            EXPECT_EQ(tw.opening.month, open.month);
            EXPECT_EQ(tw.opening.weekday, open.weekday);
            EXPECT_EQ(tw.closing.day, close.day);
            EXPECT_EQ(tw.closing.month, close.month);
            EXPECT_EQ(tw.closing.weekday, close.weekday);
        }
        EXPECT_EQ(r->foreign_player_limit, kClasses[i].foreign);
        EXPECT_EQ(r->non_eu_limit, kClasses[i].non_eu);
        EXPECT_EQ(r->trial_players_eligible != 0, kClasses[i].trial != 0);
    }
    // The continental rules govern Europe; a nation's rules its nation.
    EXPECT_EQ(rules(0)->scope, 2);
    EXPECT_EQ(rules(0)->nation, nullptr);
    EXPECT_EQ(rules(0)->continent, &continents[0]);
    EXPECT_EQ(rules(7)->scope, 1);
    EXPECT_EQ(rules(7)->nation, &nations[ENG]);
    EXPECT_EQ(rules(7)->continent, &continents[0]);
    EXPECT_EQ(market->find_nation_rules(&nations[TUR]), rules(24));
    // Two dates per window, sorted by month then day.
    const auto& dates = market->get_deadline_dates();
    size_t windows = 0;
    for (const auto& c : kClasses) windows += c.windows.size();
    ASSERT_EQ(dates.size(), 2 * windows);
    for (size_t k = 1; k < dates.size(); ++k)
        EXPECT_TRUE(dates[k - 1]->month < dates[k]->month ||
                    (dates[k - 1]->month == dates[k]->month && dates[k - 1]->day <= dates[k]->day));
}

TEST_F(RulesWorld, WindowMembershipAcrossTheYearEndAndWeekdayMoves) {
    const WINDOWED year_end({{{1, JUN, NO}, {31, JAN, NO}}});
    const WINDOWED whole_year({{{1, SEP, NO}, {31, AUG, NO}}});
    struct CASE {
        const WINDOWED* rules;
        DATE date;
        bool in;
    } cases[] = {
        {&year_end, day(15, JAN, 2001), true},    {&year_end, day(1, JUN, 2001), true},
        {&year_end, day(31, JAN, 2001), true},    {&year_end, day(1, FEB, 2001), false},
        {&year_end, day(31, MAY, 2001), false},   {&year_end, day(31, DEC, 2000), true},
        {&whole_year, day(1, JAN, 2001), true},   {&whole_year, day(31, AUG, 2001), true},
        {&whole_year, day(1, SEP, 2001), true},   {&whole_year, day(29, FEB, 2000), true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.date.day);
        EXPECT_EQ(c.rules->is_date_in_window(c.date, c.rules->windows[0]) != 0, c.in);
        const TRANSFER_WINDOW* w = nullptr;
        EXPECT_EQ(c.rules->find_open_window(c.date, &w) != 0, c.in);
        EXPECT_EQ(w, c.in ? &c.rules->windows[0] : nullptr);
    }
    // England's window: 2 June moved to the nearest Tuesday, 26 March to the
    // nearest Friday, at most three days, across the month's end.
    const TRANSFER_RULES* eng = rules(7);
    EXPECT_EQ(TRANSFER_RULES::get_window_date(eng->windows[0].opening, 2000), day(30, MAY, 2000));  // a Friday
    EXPECT_EQ(TRANSFER_RULES::get_window_date(eng->windows[0].closing, 2001), day(23, MAR, 2001));  // a Monday
    EXPECT_EQ(TRANSFER_RULES::get_window_date(eng->windows[0].opening, 2001), day(5, JUN, 2001));   // a Saturday
    EXPECT_TRUE(eng->is_date_in_window(day(30, MAY, 2000), eng->windows[0]));
    EXPECT_FALSE(eng->is_date_in_window(day(29, MAY, 2000), eng->windows[0]));
    EXPECT_TRUE(eng->is_date_in_window(day(23, MAR, 2001), eng->windows[0]));
    EXPECT_FALSE(eng->is_date_in_window(day(24, MAR, 2001), eng->windows[0]));
    // No windows: every date is open, no window named.
    const TRANSFER_WINDOW* w = eng->windows;
    EXPECT_EQ(rules(6)->find_open_window(day(1, MAR, 2001), &w), 1);
    EXPECT_EQ(w, nullptr);
}

TEST_F(RulesWorld, DaysUntilTheWindowCloses) {
    const WINDOWED r({{{1, JUN, NO}, {31, JAN, NO}}});
    struct {
        DATE today;
        int days;
    } cases[] = {{day(1, DEC, 2000), 61}, {day(10, JAN, 2001), 21}, {day(31, JAN, 2001), 0}, {day(15, MAR, 2001), 365}};
    for (const auto& c : cases) {
        current_date = c.today;
        EXPECT_EQ(r.days_until_window_closes(), c.days);
    }
    EXPECT_EQ(rules(6)->days_until_window_closes(), 365);
}

TEST_F(RulesWorld, SigningRefusalsOfTheBase) {
    // Croatia's rules: the base with the default limits (50 foreign, 30
    // non-EU in a European nation); its window 1 June to 30 March.
    TRANSFER_RULES* base = rules(5);
    base->nation = &nations[ENG];  // read as the rules of a European nation
    base->foreign_player_limit = 3;
    base->non_eu_limit = 2;
    qx3_club& c = wigan();
    const DATE open = day(1, JUL, 2000), shut = day(15, APR, 2001);
    qx3_staff* french = player(50, FRA);
    qx3_staff* brazilian = player(51, BRA);
    qx3_staff* english = player(52, ENG);
    struct CASE {
        int french_in_squad, brazilians_in_squad;
        qx3_staff* signing;
        DATE date;
        int allowed, reason;
    } cases[] = {
        {2, 0, french, open, 1, 0},      // one below the foreign limit
        {3, 0, french, open, 0, 20},     // at the limit
        {3, 0, english, open, 1, 0},     // a home player is not counted
        {0, 1, brazilian, open, 1, 0},   // one non-EU below the limit
        {0, 2, brazilian, open, 0, 21},  // at the non-EU limit
        {0, 2, french, open, 1, 0},      // an EU national passes it
        {0, 0, english, shut, 0, 9},     // no window
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.reason);
        for (auto& s : c.squad) s = nullptr;
        for (int i = 0; i < k.french_in_squad; ++i) c.squad[i] = player(10 + i, FRA);
        for (int i = 0; i < k.brazilians_in_squad; ++i) c.squad[10 + i] = player(20 + i, BRA);
        int16_t reason = 0;
        EXPECT_EQ(base->may_sign_player(&c, k.signing, nullptr, k.date, &reason), k.allowed);
        EXPECT_EQ(reason, k.reason);
        EXPECT_EQ(base->may_sign_player(&c, k.signing, nullptr, k.date, nullptr), k.allowed);
    }
    // A Turkish club outside the First Division signs no foreigner at all.
    int16_t reason = 0;
    EXPECT_EQ(rules(24)->may_sign_player(&sakarya(), french, nullptr, day(1, JUL, 2000), &reason), 0);
    EXPECT_EQ(reason, 20);
    EXPECT_EQ(rules(24)->may_sign_player(&galatasaray(), french, nullptr, day(1, JUL, 2000), nullptr), 1);
    // Rules without windows allow every date.
    EXPECT_EQ(rules(6)->may_sign_player(&wigan(), english, nullptr, shut, nullptr), 1);
}

TEST_F(RulesWorld, OfferRefusalsOfTheBase) {
    TRANSFER_RULES* base = rules(5);
    base->foreign_player_limit = 2;
    qx3_club& buyer = wigan();
    fill_squad(buyer, 10, 2, FRA);
    TRANSFER_OFFER offer;
    offer.buying_club = &buyer;
    offer.player = player(50, FRA);
    offer.player->club_contracted = &lyon();
    int16_t reason = 0;
    EXPECT_EQ(base->may_make_offer(&offer, &buyer, day(1, JUL, 2000), &reason), 0);
    EXPECT_EQ(reason, 20);
    // A foreign exchange player going the other way skips the limit.
    offer.exchange_players.push_back(player(51, BRA));
    reason = 0;
    EXPECT_EQ(base->may_make_offer(&offer, &buyer, day(1, JUL, 2000), &reason), 1);
    EXPECT_EQ(reason, 0);
    // The buying club needs a window; the selling club does not.
    reason = 0;
    EXPECT_EQ(base->may_make_offer(&offer, &buyer, day(15, APR, 2001), &reason), 0);
    EXPECT_EQ(reason, 9);
    EXPECT_EQ(base->may_make_offer(&offer, &lyon(), day(15, APR, 2001), nullptr), 1);
}

TEST_F(RulesWorld, EligibilityCodesOfTheBase) {
    qx3_staff* p = player(30, ENG);
    TRANSFER_RULES* eng = rules(7);
    FIXTURE league = fixture(EPD, &arsenal(), &chelsea());
    FIXTURE cup = fixture(FA_CUP, &arsenal(), &chelsea());
    FIXTURE reserves = fixture(RESERVE, &arsenal(), &chelsea());
    FIXTURE friendly = fixture(FRIENDLY_COMP, &arsenal(), &chelsea());
    // A trial player: 3 in competitive matches only; Scotland lets him play.
    club_contract(p, arsenal(), CONTRACT_TYPE_TRIAL);
    EXPECT_EQ(eng->loan_player_status(p, &league), 3);
    EXPECT_EQ(eng->loan_player_status(p, &reserves), 0);
    EXPECT_EQ(eng->loan_player_status(p, &friendly), 0);
    EXPECT_EQ(rules(21)->loan_player_status(p, &league), 0);
    // On loan from Wigan to Arsenal, barred from cups and from facing Wigan.
    club_contract(p, wigan());
    loan_contract(p, arsenal(), 0, 0);
    EXPECT_EQ(eng->loan_player_status(p, &league), 0);
    EXPECT_EQ(eng->loan_player_status(p, &cup), 10);
    EXPECT_EQ(eng->loan_player_status(p, &friendly), 0);
    FIXTURE against_parent = fixture(EPD, &wigan(), &arsenal());
    EXPECT_EQ(eng->loan_player_status(p, &against_parent), 11);
    // A loan that allows cup matches and the parent club.
    loan_contract(p, arsenal(), 1, 1);
    EXPECT_EQ(eng->loan_player_status(p, &cup), 0);
    EXPECT_EQ(eng->loan_player_status(p, &against_parent), 0);
    // The market: friendlies have no rules; the English fixture's rules do.
    loan_contract(p, arsenal(), 0, 0);
    EXPECT_EQ(market->rules_match_eligibility(p, &friendly), 0);
    EXPECT_EQ(market->rules_match_eligibility(p, &cup), 10);
    EXPECT_EQ(TRANSFER_MANAGER::get_match_eligibility(p, &cup), 10);
}

TEST_F(RulesWorld, TheFixturesRulesScope) {
    FIXTURE reserves = fixture(RESERVE, &galatasaray(), &sakarya());
    FIXTURE friendly = fixture(FRIENDLY_COMP, &arsenal(), &lyon());
    FIXTURE league = fixture(EPD, &arsenal(), &chelsea());
    FIXTURE none;
    const FIXTURE_RULES_SCOPE r = TRANSFER_MANAGER::get_fixture_rules_scope(&reserves);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.nation, &nations[TUR]);
    EXPECT_EQ(r.continent, &continents[0]);
    EXPECT_EQ(market->find_fixture_rules(&reserves), rules(24));
    EXPECT_EQ(TRANSFER_MANAGER::get_fixture_rules_scope(&friendly).kind, 255);
    EXPECT_EQ(market->find_fixture_rules(&friendly), nullptr);
    EXPECT_EQ(TRANSFER_MANAGER::get_fixture_rules_scope(&league).kind, 1);
    EXPECT_EQ(market->find_fixture_rules(&league), rules(7));
    EXPECT_EQ(TRANSFER_MANAGER::get_fixture_rules_scope(&none).kind, 4);
    EXPECT_EQ(market->find_fixture_rules(&none), nullptr);
}

TEST_F(RulesWorld, MatchSquadLimitsOfTheFixtures) {
    struct CASE {
        COMPETITION comp;
        qx3_club* home;
        int season;
        int kind, age, limit;
    } cases[] = {
        {EPD, &arsenal(), 2000, 1, 0, 3},        // English: non-EU 3
        {TFD, &galatasaray(), 2000, 2, 0, 6},    // Turkish First Division: foreign 6
        {TCUP, &galatasaray(), 2000, 2, 0, 6},   // Turkish Cup: foreign 6
        {TSD, &sakarya(), 2000, 2, 0, 0},        // Turkish Second Division: none
        {RESERVE, &sakarya(), 2000, 3, 21, 0},   // Turkish reserves: nobody over 21
        {SFD, nullptr, 2000, 1, 0, 4},           // Spanish First Division 2000
        {SFD, nullptr, 2001, 1, 0, 3},
        {SERIE_B, nullptr, 2000, 1, 0, 2},       // Serie B
        {FRA_NAT, nullptr, 2000, 1, 0, 1},       // French National
        {FRIENDLY_COMP, &arsenal(), 2000, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(comps[c.comp].name);
        FIXTURE f = fixture(c.comp, c.home, nullptr, c.season);
        uint8_t out[6];
        market->get_main_selection_restriction(&f, out);
        EXPECT_EQ(out[0], c.kind);
        EXPECT_EQ(out[1], c.age);
        EXPECT_EQ(out[5], c.limit);
    }
    // Unreduced: the whole record; the reserve rule names its competition.
    FIXTURE res = fixture(RESERVE, &sakarya(), &galatasaray());
    FIXTURE_RESTRICTIONS r;
    market->get_selection_restrictions(&res, &r, 0);
    EXPECT_EQ(r.age_limit, 21);
    EXPECT_EQ(r.over_age_limit, 0);
    EXPECT_EQ(r.competition, RESERVE);
    EXPECT_EQ(r.foreign_limits[2], 255);
}

TEST_F(RulesWorld, TheSelectionBreaksTheRestriction) {
    FIXTURE f = fixture(EPD, &arsenal(), &chelsea());
    qx3_staff* sheet[20] = {};
    for (int i = 0; i < 16; ++i) sheet[i] = player(i, ENG);
    sheet[0] = player(0, BRA);
    sheet[1] = player(1, BRA);
    sheet[2] = player(2, BRA);
    uint8_t record[6] = {};
    char text[500];
    // Exactly the three non-EU players allowed.
    EXPECT_EQ(market->selection_breaks_restriction(&arsenal(), &f, text, sheet, record), 0);
    // One more, on the bench; a player beyond the named substitutes is not counted.
    sheet[12] = player(12, BRA);
    sheet[17] = player(17, BRA);
    EXPECT_EQ(market->selection_breaks_restriction(&arsenal(), &f, text, sheet, record), 1);
    const uint8_t expected[6] = {1, 0, 3, 1, 4, 3};
    EXPECT_EQ(std::memcmp(record, expected, 6), 0);
    EXPECT_STREQ(text, "You have selected 4 non-EU players in the squad. Only 3 non-EU players are allowed.");
    EXPECT_TRUE(TRANSFER_MANAGER::check_selection_restrictions(&arsenal(), &f, nullptr, sheet, 2, record));
    // The age rule's text.
    FIXTURE res = fixture(RESERVE, &sakarya(), &galatasaray());
    qx3_staff* young[20] = {};
    young[0] = player(40, TUR);
    young[0]->year_of_birth = 23;
    EXPECT_EQ(market->selection_breaks_restriction(&sakarya(), &res, text, young, record), 1);
    EXPECT_STREQ(text, "You have selected a player who is over 21 years old. No players over this age are allowed. ");
}

TEST_F(RulesWorld, DeadlineNewsKindsAndDates) {
    struct CASE {
        int rules;
        DATE today;
        std::vector<int> kinds;  // kind of each item of the rules that day
    } cases[] = {
        // England's closing date 26 March (Friday): 23 March 2001.
        {7, day(16, MAR, 2001), {2}},
        {7, day(23, MAR, 2001), {1}},
        {7, day(24, MAR, 2001), {0}},
        {7, day(22, MAR, 2001), {}},
        // England opens on 5 June 2001 (the Tuesday nearest 2 June).
        {7, day(5, JUN, 2001), {3}},
        // Norway: its single window gives deadline news but no opening news.
        {17, day(24, AUG, 2001), {2}},
        {17, day(31, AUG, 2001), {1}},
        {17, day(1, SEP, 2001), {0}},
        // Belgium's window 1 closes on 31 December.
        {3, day(24, DEC, 2000), {2}},
        {3, day(31, DEC, 2000), {1}},
        {3, day(1, JAN, 2001), {0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.rules) + " day " + std::to_string(c.today.day));
        delivered.clear();
        market->check_deadline_dates(c.today);
        std::vector<int> kinds;
        for (const DELIVERED& d : delivered)
            if (d.rules == c.rules) kinds.push_back(d.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
    // The arguments: 31 December's passed deadline names its own year.
    delivered.clear();
    market->check_deadline_dates(day(1, JAN, 2001));
    bool found = false;
    for (const DELIVERED& d : delivered)
        if (d.rules == 3) {
            found = true;
            EXPECT_EQ(d.type, 1);
            EXPECT_EQ(d.day, 365);  // 31 December of the leap year 2000
            EXPECT_EQ(d.year, 2000);
            // Belgium is not in this world: its rules have no nation.
            EXPECT_EQ(d.nation, -1);
            EXPECT_EQ(d.how, NEWS_DELIVERY::all);
        }
    EXPECT_TRUE(found);
    // France's restricted window has no news at all.
    delivered.clear();
    market->check_deadline_dates(TRANSFER_RULES::get_window_date(rules(9)->windows[1].opening, 2001));
    for (const DELIVERED& d : delivered) EXPECT_FALSE(d.rules == 9 && d.type == 1);
}

TEST_F(RulesWorld, DeadlineNewsTexts) {
    auto text = [&](int index, int kind, int type, int full, NATION n) {
        NEWS_ITEM item(NEWS_TRANSFER_DEADLINE);
        item.set_argument(0, index);
        item.set_argument(1, kind);
        item.set_argument(2, type);
        item.set_argument(5, nations[n].id);
        COMP_TEXT t;
        TRANSFER_MANAGER::build_deadline_news_text(item, full, &t);
        return text_of(t);
    };
    EXPECT_EQ(text(7, 0, 0, 1, ENG), "The transfer deadline for English clubs has passed.");
    EXPECT_EQ(text(7, 1, 0, 1, ENG), "The transfer deadline for English clubs is today.");
    EXPECT_EQ(text(7, 2, 0, 1, ENG), "The transfer deadline for English clubs is next week.");
    EXPECT_EQ(text(7, 3, 0, 1, ENG), "English clubs are now allowed to buy players again.");
    EXPECT_EQ(text(7, 0, 0, 0, ENG), "Transfer deadline");
    EXPECT_EQ(text(7, 1, 0, 0, ENG), "Transfer deadline today");
    EXPECT_EQ(text(7, 2, 0, 0, ENG), "Transfer deadline in one week");
    EXPECT_EQ(text(7, 3, 0, 0, ENG), "Transfer deadline lifted");
    EXPECT_EQ(text(1, 3, 1, 1, ARG),
              "Argentine clubs are now allowed to buy players again. A maximum of two players can be signed between "
              "today and the deadline in Febuary.");
    EXPECT_EQ(text(1, 3, 0, 1, ARG), "Argentine clubs are now allowed to buy players again.");
    EXPECT_EQ(text(9, 0, 0, 1, FRA),
              "French clubs are allowed to buy just one player and sign another on a free transfer until December.");
    EXPECT_EQ(text(9, 1, 2, 1, FRA), "The transfer deadline for French clubs is today.");
    EXPECT_EQ(text(14, 2, 2, 1, ITA), "The free transfer deadline for Italian clubs is next week.");
    EXPECT_EQ(text(17, 0, 0, 1, NOR),
              "The transfer deadline for Norwegian clubs has passed. New players will not be eligible to play in the "
              "rest of this season's matches.");
    EXPECT_EQ(text(17, 1, 0, 1, NOR),
              "Today is the last day for Norwegian clubs to buy players to play in the remainder of this season.");
    // Another kind leaves the text unchanged.
    EXPECT_EQ(text(7, 4, 0, 1, ENG), "");
}
