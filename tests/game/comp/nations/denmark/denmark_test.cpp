// The Danish leagues and cup on the mini world: the calendars over many
// seasons with their picks, the set-up of the three divisions, the clubs of
// "Danish Kvalifikationsraekken" moved into the pool, the change of season
// with the pool exchange and the clubs' status, and the cup's entry order
// and rounds.
#include "cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "den_common.h"
#include "den_cup.h"
#include "den_first.h"
#include "den_prm.h"
#include "den_second.h"
#include "index.h"

#include <gtest/gtest.h>

#include <set>

#include <map>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

namespace {
constexpr int MAR = 2, APR = 3, MAY = 4, JUN = 5, JUL = 6, AUG = 7, SEP = 8;
}

TEST(DenmarkCalendars, EveryCalendarGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(denmark::premier_calendar(year), 33, year, "premier");
        check_calendar(denmark::first_calendar(year), 30, year, "first");
        check_calendar(denmark::second_calendar(year), 30, year, "second");
        // Every matchday in date order but the odd year's April Wednesday and
        // the even year's Wednesday nearest 28 May, which falls after the
        // Sunday nearest 31 May when 28 May is a Sunday; no two on one date.
        for (const auto& s : {denmark::premier_calendar(year), denmark::first_calendar(year),
                              denmark::second_calendar(year)}) {
            std::set<int32_t> dates;
            for (size_t k = 0; k < s.size(); ++k) {
                dates.insert(day_of(s[k], year).days_since(DATE::from_day_of_year(1, 1990)));
                if (k == 0) continue;
                const bool odd_april = year % 2 == 1 && s.size() == 33 && (k == 21 || k == 22);
                const bool may_pair = year % 2 == 0 && s.size() == 33 && k == 30;
                if (!odd_april && !may_pair) {
                    EXPECT_TRUE(day_of(s[k], year) > day_of(s[k - 1], year)) << year << " " << k;
                }
            }
            EXPECT_EQ(dates.size(), s.size()) << year;
        }
    }
}

TEST(DenmarkCalendars, TheDatesAndThePremierDivisionsPicks) {
    const auto even = denmark::premier_calendar(2000);
    EXPECT_EQ(day_of(even[0], 2000), on(30, JUL, 2000)) << "the Sunday nearest 27 July";
    EXPECT_EQ(even[0].time_slot, 1);
    // H: the most attractive match to Sunday evening, the next to Monday
    // evening, kind 1.
    EXPECT_EQ(even[0].moved_matches[0].weekday, 6);
    EXPECT_EQ(even[0].moved_matches[0].time_slot, 2);
    EXPECT_EQ(even[0].moved_matches[0].notice, 1);
    EXPECT_EQ(even[0].moved_matches[1].weekday, 0);
    EXPECT_EQ(even[0].moved_matches[1].time_slot, 2);
    EXPECT_EQ(even[0].moved_matches[1].notice, 1);
    EXPECT_EQ(even[0].moved_matches[2].notice, -1);
    EXPECT_EQ(day_of(even[18], 2000), on(18, MAR, 2001)) << "the Sunday nearest 15 March next year";
    EXPECT_EQ(day_of(even[29], 2000), on(30, MAY, 2001)) << "the Wednesday nearest 28 May";
    EXPECT_EQ(even[29].time_slot, 2);
    EXPECT_EQ(even[29].moved_matches[0].notice, -1);
    EXPECT_EQ(even[32].moved_matches[0].notice, -1) << "the last matchday";
    EXPECT_EQ(day_of(even[32], 2000), on(17, JUN, 2001));
    const auto odd = denmark::premier_calendar(2001);
    EXPECT_EQ(day_of(odd[18], 2001), on(3, MAR, 2002)) << "the Sunday nearest 1 March";
    EXPECT_EQ(day_of(odd[19], 2001), on(6, MAR, 2002)) << "the Wednesday nearest 4 March";
    EXPECT_EQ(odd[19].moved_matches[0].notice, -1);
    EXPECT_EQ(day_of(odd[21], 2001), on(10, APR, 2002)) << "the Wednesday nearest 11 April";
    EXPECT_EQ(odd[21].time_slot, 2);
    EXPECT_EQ(odd[21].moved_matches[0].notice, -1);
    EXPECT_EQ(odd[29].moved_matches[0].notice, 1) << "the odd year's matchday 30 on a Sunday";
    EXPECT_EQ(day_of(odd[32], 2001), on(26, MAY, 2002));
    // The divisions below: no picks, their own Sundays.
    const auto first = denmark::first_calendar(2000), second = denmark::second_calendar(2000);
    EXPECT_EQ(day_of(first[0], 2000), on(6, AUG, 2000));
    EXPECT_EQ(day_of(second[0], 2000), on(30, JUL, 2000)) << "the Sunday nearest 2 August";
    EXPECT_EQ(day_of(first[17], 2000), on(28, MAR, 2001)) << "the Wednesday nearest 25 March";
    EXPECT_EQ(first[17].time_slot, 2);
    EXPECT_EQ(day_of(second[16], 2000), on(4, APR, 2001)) << "the Wednesday nearest 1 April";
    EXPECT_EQ(day_of(denmark::first_calendar(2001)[15], 2001), on(6, MAR, 2002)) << "the Wednesday nearest 4 March";
    for (const auto& s : {first, second})
        for (const auto& e : s) EXPECT_EQ(e.moved_matches[0].notice, -1);
}

TEST(DenmarkCalendars, TheCupsRounds) {
    const auto r = denmark::cup_rounds(2000);
    ASSERT_EQ(r.size(), 8u);
    struct ROUND {
        int code;
        uint16_t pairing, first, second;
        int legs, days, clash, teams, ties, entrants, first_entrant;
        int32_t venue;
    } expected[8] = {
        {10, 1, 3, 0, 1, 0, 4, 64, 32, 64, 0, 0},  {20, 1, 3, 0, 1, 0, 4, 40, 20, 8, 64, 0},
        {30, 1, 3, 0, 1, 0, 4, 28, 14, 8, 72, 0},  {40, 1, 3, 0, 1, 0, 4, 20, 10, 6, 80, 0},
        {50, 1, 3, 0, 1, 0, 4, 16, 8, 6, 86, 0},   {120, 1, 3, 0, 1, 0, 6, 8, 4, 0, 0, 0},
        {130, 0, 0, 3, 2, 7, 6, 4, 2, 0, 0, 0},    {150, 0, 3, 0, 1, 0, 6, 2, 1, 0, 0, 4},
    };
    int32_t entered = 0;
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const auto& e = expected[k];
        EXPECT_EQ(r[k].round_code, e.code);
        EXPECT_EQ(r[k].fixture_round, static_cast<int16_t>(k));
        EXPECT_EQ(r[k].draw_rules, e.pairing);
        EXPECT_EQ(r[k].match_rules, e.first);
        EXPECT_EQ(r[k].replay_rules, e.second);
        EXPECT_EQ(r[k].legs, e.legs);
        EXPECT_EQ(r[k].replay_days, e.days);
        EXPECT_EQ(r[k].fixture_type, e.clash);
        EXPECT_EQ(r[k].team_count, e.teams);
        EXPECT_EQ(r[k].tie_count, e.ties);
        EXPECT_EQ(r[k].entrant_count, e.entrants);
        EXPECT_EQ(r[k].first_entrant, e.first_entrant);
        EXPECT_EQ(r[k].venue_flags, e.venue);
        EXPECT_EQ(r[k].time_slot, 2);
        EXPECT_EQ(r[k].max_replays, 0);
        EXPECT_EQ(r[k].match_money, 0);
        EXPECT_EQ(r[k].winner_money, -1);
        EXPECT_EQ(r[k].loser_money, 0);
        entered += r[k].entrant_count;
        const int winners = k == 0 ? 0 : r[k - 1].tie_count;
        EXPECT_EQ(r[k].team_count, winners + r[k].entrant_count);
    }
    EXPECT_EQ(entered, 92);
    // 2000: the first round drawn on the Friday nearest 1 August, played on
    // the Wednesday nearest 12 August; the semi-finals drawn in September
    // and played in March; the final on the Thursday nearest 1 June.
    EXPECT_EQ(cup_checks::draw_of(r[0], 2000), on(4, AUG, 2000));
    EXPECT_EQ(cup_checks::match_of(r[0], 2000), on(9, AUG, 2000));
    EXPECT_EQ(cup_checks::draw_of(r[6], 2000), on(22, SEP, 2000));
    EXPECT_EQ(cup_checks::match_of(r[6], 2000), on(21, MAR, 2001));
    EXPECT_EQ(cup_checks::match_of(r[7], 2000), on(31, MAY, 2001));
}

// The records are found by their Windows-1252 bytes, the case of the
// letters A-Z ignored; the cup by either of its names.
TEST(DenmarkRecords, TheQualifyingLeagueAndTheCupAreFoundByTheirNames) {
    struct CASE {
        const char* name;
        int32_t* index;
        bool found;
    } cases[] = {
        {"Danish Kvalifikationsr\xE6kken", &well_known::DANISH_KVALIFIKATIONSRAKKEN, true},
        {"DANISH KVALIFIKATIONSR\xE6KKEN", &well_known::DANISH_KVALIFIKATIONSRAKKEN, true},
        {"Danish Kvalifikationsraekken", &well_known::DANISH_KVALIFIKATIONSRAKKEN, false},
        {"Danish Kvalifikationsr\xC3\xA6kken", &well_known::DANISH_KVALIFIKATIONSRAKKEN, false},
        {"Danish Cup", &well_known::DANISH_CUP, true},
        {"dong cup", &well_known::DANISH_CUP, true},
    };
    for (const CASE& c : cases) {
        const int32_t kept = *c.index;
        *c.index = -1;
        match_comp_name(c.name, 5);
        EXPECT_EQ(*c.index == 5, c.found) << c.name;
        *c.index = kept;
    }
}

namespace {

class DenmarkLeagues : public nation_world::NationLeagues {
protected:
    DEN_PRM* premier = nullptr;
    DEN_FIRST* first = nullptr;
    DEN_SECOND* second = nullptr;
    std::vector<std::pair<qx3_club*, int16_t>> reputations;
    void TearDown() override {
        for (auto& [club, reputation] : reputations) club->reputation = reputation;
        NationLeagues::TearDown();
    }
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> lend(size_t n, int32_t division, int32_t nation = well_known::DENMARK) {
        return lent.lend(n, rec(division), nation);
    }
    void set_reputation(qx3_club* c, int16_t r) {
        reputations.emplace_back(c, c->reputation);
        c->reputation = r;
    }
    void make_leagues() {
        lend(12, well_known::DANISH_PREMIER_DIVISION);
        lend(16, well_known::DANISH_FIRST_DIVISION);
        lend(16, well_known::DANISH_SECOND_DIVISION);
        premier = make<DEN_PRM>(well_known::DANISH_PREMIER_DIVISION, 2000);
        first = make<DEN_FIRST>(well_known::DANISH_FIRST_DIVISION, 2000);
        second = make<DEN_SECOND>(well_known::DANISH_SECOND_DIVISION, 2000);
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
};

}  // namespace

TEST_F(DenmarkLeagues, TheThreeDivisionsAreSetUp) {
    testing::internal::CaptureStderr();
    make_leagues();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct CASE {
        LEAGUE* league;
        size_t teams;
        int16_t rounds;
        uint8_t places[4];
        int32_t prize;
        int16_t matchdays;
        uint8_t flags;
        int32_t upper, lower;
    } cases[] = {
        {premier, 12, 3, {0, 0, 0, 2}, 3900000, 33, 2, -1, rec(well_known::DANISH_FIRST_DIVISION)->id},
        {first, 16, 2, {2, 0, 0, 3}, 1360000, 30, 0, rec(well_known::DANISH_PREMIER_DIVISION)->id,
         rec(well_known::DANISH_SECOND_DIVISION)->id},
        {second, 16, 2, {3, 0, 0, 4}, 680000, 30, 0, rec(well_known::DANISH_FIRST_DIVISION)->id, -1},
    };
    for (const CASE& c : cases) {
        LEAGUE* l = c.league;
        SCOPED_TRACE(l->record->name);
        EXPECT_EQ(l->rows.size(), c.teams);
        EXPECT_EQ(l->round_count, c.rounds);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->zone_counts[k], c.places[k]) << k;
        EXPECT_EQ(l->prize_base, c.prize);
        EXPECT_EQ(l->prize_mode, 1);
        EXPECT_EQ(l->schedule_count, c.matchdays);
        EXPECT_EQ(l->flags, c.flags);
        EXPECT_EQ(l->parent_index, c.upper);
        EXPECT_EQ(l->next_linked_index, c.lower);
        EXPECT_EQ(l->marker, 8);
        EXPECT_EQ(l->substitutes_named, 4);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(l->tie_break_rules[0], 1);
        EXPECT_EQ(l->tie_break_rules[1], 2);
        EXPECT_EQ(l->tie_break_rules[2], 0);
        EXPECT_EQ(l->planned_stage_count, 0);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(l->record, -1, 2000),
                  c.teams * (c.teams - 1) / 2 * static_cast<size_t>(c.rounds));
    }
}

// The qualifying league is not played: its clubs join "A Lower Division",
// on every construction, their last division kept.
TEST_F(DenmarkLeagues, TheQualifyingLeaguesClubsJoinThePool) {
    ASSERT_NE(rec(well_known::DANISH_KVALIFIKATIONSRAKKEN), nullptr);
    std::vector<qx3_club*> qualifying = lend(5, well_known::DANISH_KVALIFIKATIONSRAKKEN);
    std::vector<const qx3_club_comp*> last;
    for (qx3_club* c : qualifying) last.push_back(c->last_division);
    testing::internal::CaptureStderr();
    make<DEN_PRM>(well_known::DANISH_PREMIER_DIVISION, 2000);
    testing::internal::GetCapturedStderr();  // the mini world's premier division is empty
    for (size_t k = 0; k < qualifying.size(); ++k) {
        EXPECT_EQ(qualifying[k]->division, rec(well_known::A_LOWER_DIVISION));
        EXPECT_EQ(qualifying[k]->last_division, last[k]);
    }
}

// The change of season: two and three clubs exchanged down the chain, the
// four most reputable Danish pool clubs up into the Second Division (a pool
// club of another nation never) and its four relegated into the pool; the
// clubs not relegated from the upper two tables turn professional, a
// professional relegated from the Second Division semi-professional.
TEST_F(DenmarkLeagues, TheChangeOverMovesTheClubsAndTheirStatus) {
    make_leagues();
    std::vector<qx3_club*> pool = lend(8, well_known::A_LOWER_DIVISION);
    qx3_club* foreign = lend(1, well_known::A_LOWER_DIVISION, well_known::ENGLAND)[0];
    for (size_t k = 0; k < pool.size(); ++k) set_reputation(pool[k], static_cast<int16_t>(100 + k));
    set_reputation(foreign, 9000);
    qx3_club* risers[4] = {pool[1], pool[3], pool[4], pool[6]};
    for (int k = 0; k < 4; ++k) set_reputation(risers[k], static_cast<int16_t>(1000 + k));
    for (LEAGUE* l : {static_cast<LEAGUE*>(premier), static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second)})
        for (LEAGUE_ROW& r : l->rows) r.fate = FATE_NONE;
    premier->rows[10].fate = premier->rows[11].fate = FATE_RELEGATED;
    first->rows[0].fate = FATE_CHAMPIONS;
    first->rows[1].fate = FATE_PROMOTED;
    for (size_t k : {13, 14, 15}) first->rows[k].fate = FATE_RELEGATED;
    second->rows[0].fate = FATE_CHAMPIONS;
    for (size_t k : {1, 2}) second->rows[k].fate = FATE_PROMOTED;
    for (size_t k : {12, 13, 14, 15}) second->rows[k].fate = FATE_RELEGATED;
    std::map<const qx3_club*, const qx3_club_comp*> expected;
    for (size_t k : {10, 11}) expected[premier->rows[k].club] = first->record;
    for (size_t k : {0, 1}) expected[first->rows[k].club] = premier->record;
    for (size_t k : {13, 14, 15}) expected[first->rows[k].club] = second->record;
    for (size_t k : {0, 1, 2}) expected[second->rows[k].club] = first->record;
    for (size_t k : {12, 13, 14, 15}) expected[second->rows[k].club] = rec(well_known::A_LOWER_DIVISION);
    for (qx3_club* r : risers) expected[r] = second->record;
    expected[foreign] = rec(well_known::A_LOWER_DIVISION);
    // Status: the Premier Division's relegated and a First Division stayer
    // semi-professional before; a professional and a semi-professional
    // relegated from the Second Division.
    qx3_club* premier_down = premier->rows[10].club;
    qx3_club* first_stayer = first->rows[5].club;
    qx3_club* pro_down = second->rows[12].club;
    qx3_club* semi_down = second->rows[13].club;
    qx3_club* second_stayer = second->rows[6].club;
    for (qx3_club* c : {premier_down, first_stayer, semi_down}) c->professional_status = 2;
    for (qx3_club* c : {pro_down, second_stayer}) c->professional_status = 1;
    finance_manager = &money;
    testing::internal::CaptureStderr();
    premier->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (auto& [club, division] : expected) EXPECT_EQ(club->division, division) << club->name;
    EXPECT_EQ(members(premier->record), 12);
    EXPECT_EQ(members(first->record), 16);
    EXPECT_EQ(members(second->record), 16);
    EXPECT_EQ(premier_down->professional_status, 1) << "its row's fate was cleared by the exchange";
    EXPECT_EQ(first_stayer->professional_status, 1);
    EXPECT_EQ(pro_down->professional_status, 2);
    EXPECT_EQ(semi_down->professional_status, 2);
    EXPECT_EQ(second_stayer->professional_status, 1);
    for (LEAGUE* l : {static_cast<LEAGUE*>(premier), static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second)}) {
        EXPECT_EQ(l->season_year, 2001) << l->record->name;
        EXPECT_EQ(l->rows.size(), l == premier ? 12u : 16u);
    }
    for (const LEAGUE_ROW& r : premier->rows) EXPECT_EQ(money.tv[r.club], 100000) << r.club->name;
    EXPECT_EQ(money.tv.size(), 12u) << "television money for the Premier Division alone";
}

// Fewer than four Danish pool clubs: those found go up and as many of the
// Second Division's relegated go down, the lowest-placed first; none:
// nobody moves.
TEST_F(DenmarkLeagues, ThePoolExchangeNeverShrinksTheSecondDivision) {
    for (size_t found : {2u, 0u}) {
        SCOPED_TRACE(found);
        lent.put_back();
        lent.keep();
        make_leagues();
        std::vector<qx3_club*> pool = lend(found, well_known::A_LOWER_DIVISION);
        for (LEAGUE_ROW& r : second->rows) r.fate = FATE_NONE;
        std::vector<qx3_club*> relegated;
        for (size_t k : {12, 13, 14, 15}) {
            second->rows[k].fate = FATE_RELEGATED;
            relegated.push_back(second->rows[k].club);
        }
        testing::internal::CaptureStderr();
        DEN_PRM::exchange_second_division_pool_clubs();
        testing::internal::GetCapturedStderr();  // fewer than four: the ordering reports
        for (qx3_club* p : pool) EXPECT_EQ(p->division, second->record);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(relegated[k]->division,
                      k >= 4 - found ? rec(well_known::A_LOWER_DIVISION) : second->record) << k;
        EXPECT_EQ(members(second->record), 16);
    }
}

// The cup: 48 Danish pool clubs, the Danish Second Division clubs, then the
// First and the Premier Division whatever their nation, each in club-table
// order; short of 92 it sleeps for the season, reported.
TEST_F(DenmarkLeagues, TheCupsEntryOrder) {
    std::vector<qx3_club*> premier_clubs = lend(12, well_known::DANISH_PREMIER_DIVISION, well_known::ENGLAND);
    std::vector<qx3_club*> pool = lend(50, well_known::A_LOWER_DIVISION);
    std::vector<qx3_club*> firsts = lend(16, well_known::DANISH_FIRST_DIVISION);
    qx3_club* foreign_second = lend(1, well_known::DANISH_SECOND_DIVISION, well_known::ENGLAND)[0];
    std::vector<qx3_club*> seconds = lend(16, well_known::DANISH_SECOND_DIVISION);
    qx3_club* foreign_pool = lend(1, well_known::A_LOWER_DIVISION, well_known::ENGLAND)[0];
    DEN_CUP* cup = make<DEN_CUP>(well_known::DANISH_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 92u);
    std::vector<qx3_club*> order(pool.begin(), pool.begin() + 48);
    order.insert(order.end(), seconds.begin(), seconds.end());
    order.insert(order.end(), firsts.begin(), firsts.end());
    order.insert(order.end(), premier_clubs.begin(), premier_clubs.end());
    for (size_t k = 0; k < 92; ++k) {
        EXPECT_EQ(cup->entries[k].club, order[k]) << k;
        EXPECT_EQ(cup->entries[k].seed, 0);
    }
    for (const CUP_TEAM_ENTRY& e : cup->entries) {
        EXPECT_NE(e.club, foreign_second);
        EXPECT_NE(e.club, foreign_pool);
    }
    EXPECT_EQ(cup->marker, 8);
    EXPECT_EQ(cup->prize_base, 800000);
    EXPECT_EQ(cup->round_count, 8);
    EXPECT_EQ(cup->substitutes_named, 4);
    EXPECT_EQ(cup->active, 1);
    // 40 pool clubs: 84 entries, the cup sleeps.
    for (size_t k = 40; k < pool.size(); ++k) pool[k]->division = nullptr;
    testing::internal::CaptureStderr();
    DEN_CUP* short_cup = make<DEN_CUP>(well_known::DANISH_CUP, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(short_cup->active, 0);
    EXPECT_EQ(short_cup->select_clubs(), 0);
    ASSERT_EQ(short_cup->entries.size(), 84u);
    EXPECT_EQ(short_cup->entries[40].club, seconds[0]);
    EXPECT_EQ(short_cup->entries[56].club, firsts[0]);
    EXPECT_EQ(short_cup->entries[72].club, premier_clubs[0]);
}
