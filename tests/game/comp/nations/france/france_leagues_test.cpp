// The French leagues and pools: their calendars over many seasons, the new
// game's re-pointing of the unplayed divisions and its pools, the pools'
// groups and fixture counts (also when short of clubs), the placeholders'
// answers, and the change of season in its order with the exchange between
// the National and the pool.
#include "nation_world.h"

#include "comp_records.h"
#include "fra_cfa.h"
#include "fra_common.h"
#include "fra_first.h"
#include "fra_lower.h"
#include "fra_second.h"
#include "fra_third.h"
#include "reserve_comp.h"
#include "reserve_pool_comp.h"

#include <gtest/gtest.h>

#include <algorithm>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(FranceCalendars, EveryCalendarGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(france::first_calendar(year), 34, year, "first");
        check_calendar(france::second_calendar(year), 38, year, "second");
        check_calendar(france::national_calendar(year), 38, year, "national");
    }
}

TEST(FranceCalendars, ThePicksOfEachDivision) {
    const auto f = france::first_calendar(2000);
    EXPECT_EQ(day_of(f[0], 2000), on(29, 6, 2000)) << "the Saturday nearest 31 July";
    for (const auto& e : f) EXPECT_EQ(e.time_slot, 2);
    // Matchdays 15, 20, 23, 24 and 26: midweek with two Tuesday-evening picks.
    for (size_t i : {14, 19, 22, 23, 25}) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(f[i].moved_matches[k].weekday, 1) << i;
            EXPECT_EQ(f[i].moved_matches[k].time_slot, 2) << i;
            EXPECT_EQ(f[i].moved_matches[k].notice, 1) << i;
        }
        EXPECT_EQ(f[i].moved_matches[2].notice, -1);
    }
    // The last: Friday evening, then Friday afternoon.
    EXPECT_EQ(f[33].moved_matches[0].weekday, 4);
    EXPECT_EQ(f[33].moved_matches[0].time_slot, 2);
    EXPECT_EQ(f[33].moved_matches[1].time_slot, 1);
    EXPECT_EQ(f[1].moved_matches[0].notice, -1) << "matchday 2: no picks";
    // The Second Division's picks only move a Saturday match to the
    // afternoon; the National has none.
    for (const auto& e : france::second_calendar(2000)) {
        if (e.moved_matches[0].notice == -1) continue;
        EXPECT_EQ(e.moved_matches[0].weekday, 5);
        EXPECT_EQ(e.moved_matches[0].time_slot, 1);
        EXPECT_EQ(e.moved_matches[1].notice, -1);
    }
    for (const auto& e : france::national_calendar(2000)) EXPECT_EQ(e.moved_matches[0].notice, -1);
    EXPECT_EQ(day_of(france::national_calendar(2000)[0], 2000), on(5, 7, 2000)) << "the Saturday nearest 7 August";
}

TEST(FranceReservePool, ThePlaceholderAcceptsAndRecordsNothing) {
    qx3_club_comp record{};
    RESERVE_POOL_COMP pool(&record);
    FIXTURE f;
    EXPECT_EQ(pool.record, &record);
    EXPECT_EQ(pool.team_kind, 1);
    EXPECT_EQ(pool.marker, 255);
    EXPECT_EQ(pool.process_fixture(f, nullptr), 1);
    EXPECT_FALSE(pool.is_finished(1, 1));
    EXPECT_FALSE(pool.process_day(nullptr, 1));
    EXPECT_EQ(pool.load_from_disk(1), 1);
    EXPECT_EQ(pool.allows_rearrangement(f), 0);
    EXPECT_FALSE(pool.is_club_in_comp(nullptr));
    EXPECT_FALSE(pool.update_club_standing(nullptr));
    EXPECT_FALSE(pool.is_season_over()) << "never restarted by the change-over";
    pool.start_new_season();
    pool.save_to_disk(1);
}

namespace {

class FranceLeagues : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> cfa_clubs, lower_clubs;
    std::vector<LEAGUE*> chain;
    qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    // The three divisions' clubs, 40 CFA clubs and 24 lower-division clubs.
    void lend_world(size_t cfa = 40, size_t lower = 24) {
        lent.lend(18, rec(well_known::FRENCH_FIRST_DIVISION), well_known::FRANCE);
        lent.lend(20, rec(well_known::FRENCH_SECOND_DIVISION), well_known::FRANCE);
        lent.lend(20, rec(well_known::FRENCH_NATIONAL), well_known::FRANCE);
        cfa_clubs = lent.lend(cfa, rec(well_known::FRENCH_CFA), well_known::FRANCE);
        lower_clubs = lent.lend(lower, rec(well_known::FRENCH_LOWER_DIVISION), well_known::FRANCE);
    }
    void make_pyramid() {
        chain = {make<FRA_FIRST>(well_known::FRENCH_FIRST_DIVISION, 2000),
                 make<FRA_SECOND>(well_known::FRENCH_SECOND_DIVISION, 2000),
                 make<FRA_THIRD>(well_known::FRENCH_NATIONAL, 2000)};
    }
    FRA_FIRST* first() { return static_cast<FRA_FIRST*>(chain[0]); }
};

}  // namespace

// A new game: each division's settings, the unplayed divisions emptied into
// the pool with the CFA mark, the national sides untouched, the pools'
// fixtures laid and the placeholders made.
TEST_F(FranceLeagues, ANewGameSetsTheDivisionsAndThePoolsUp) {
    lend_world();
    qx3_club& side = database.clubs[database.club_count - 1];
    side.division = rec(well_known::FRENCH_CFA);
    testing::internal::CaptureStderr();
    make_pyramid();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct CASE {
        size_t teams;
        int places[4];
        int32_t prize;
        uint8_t prize_mode, flags, named;
    } cases[] = {{18, {0, 0, 0, 3}, 34200000, 1, 2, 5}, {20, {3, 0, 0, 3}, 0, 2, 2, 5}, {20, {3, 0, 0, 4}, 4200000, 1, 0, 3}};
    for (size_t i = 0; i < 3; ++i) {
        const CASE& c = cases[i];
        LEAGUE* l = chain[i];
        SCOPED_TRACE(l->record->name);
        ASSERT_EQ(l->rows.size(), c.teams);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->zone_counts[k], c.places[k]);
        EXPECT_EQ(l->prize_base, c.prize);
        EXPECT_EQ(l->prize_mode, c.prize_mode);
        EXPECT_EQ(l->flags, c.flags);
        EXPECT_EQ(l->substitutes_named, c.named);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(l->marker, 12);
        EXPECT_EQ(l->league_flags, 0x83);
        EXPECT_EQ(l->round_count, 2);
        EXPECT_EQ(l->schedule_count, i == 0 ? 34 : 38);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(l->record, -1, 2000), c.teams * (c.teams - 1));
    }
    EXPECT_EQ(chain[0]->parent_index, -1);
    EXPECT_EQ(chain[0]->next_linked_index, chain[1]->record->id);
    EXPECT_EQ(chain[2]->parent_index, chain[1]->record->id);
    EXPECT_EQ(chain[2]->next_linked_index, -1);
    // The unplayed divisions are emptied into the pool.
    qx3_club_comp* pool = rec(well_known::A_LOWER_DIVISION);
    EXPECT_TRUE(comp_world::clubs_of(rec(well_known::FRENCH_LOWER_DIVISION)).empty());
    for (qx3_club* c : cfa_clubs) {
        EXPECT_EQ(c->division, pool);
        EXPECT_EQ(c->reserve_division, rec(well_known::FRENCH_CFA));
    }
    for (qx3_club* c : lower_clubs) {
        EXPECT_EQ(c->division, pool);
        EXPECT_EQ(c->reserve_division, nullptr);
    }
    EXPECT_EQ(side.division, rec(well_known::FRENCH_CFA)) << "national sides are never touched";
    // The pools: four groups of 18 (306 fixtures each), two of 20 (380).
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(rec(well_known::FRENCH_CFA), -2, 2000), 4u * 306);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(rec(well_known::FRENCH_LOWER_DIVISION), -2, 2000), 2u * 380);
    ASSERT_TRUE(first()->cfa_placeholder && first()->lower_placeholder);
    EXPECT_EQ(first()->cfa_placeholder->record, rec(well_known::FRENCH_CFA));
    EXPECT_EQ(first()->lower_placeholder->record, rec(well_known::FRENCH_LOWER_DIVISION));
    // The reserve competitions' set-up enters the placeholders.
    RESERVE_COMP reserves;
    reserves.create_companions();
    EXPECT_EQ(get_comp(rec(well_known::FRENCH_CFA)->id), first()->cfa_placeholder);
    EXPECT_EQ(get_comp(rec(well_known::FRENCH_LOWER_DIVISION)->id), first()->lower_placeholder);
}

// The pools' clubs: every league club's reserve side with the first 34
// CFA-marked clubs in club-table order; the National's reserve sides with
// the first 20 unmarked French pool clubs; the groups from the shuffle.
TEST_F(FranceLeagues, ThePoolsTakeTheirClubsAndLayTheirGroups) {
    lend_world();
    FRA_FIRST::repoint_unplayed_divisions();
    const std::vector<qx3_club*> cfa = FRA_CFA::collect_clubs();
    ASSERT_EQ(cfa.size(), 72u);
    for (size_t k = 0; k < 34; ++k)
        EXPECT_NE(std::find(cfa.begin(), cfa.end(), cfa_clubs[k]), cfa.end()) << k;
    for (size_t k = 34; k < cfa_clubs.size(); ++k)
        EXPECT_EQ(std::find(cfa.begin(), cfa.end(), cfa_clubs[k]), cfa.end()) << "beyond the 34th: no pool";
    const std::vector<qx3_club*> lower = FRA_LOWER::collect_clubs();
    ASSERT_EQ(lower.size(), 40u);
    for (size_t k = 0; k < 20; ++k) EXPECT_NE(std::find(lower.begin(), lower.end(), lower_clubs[k]), lower.end());
    // A pool club of another nation plays in no pool.
    lower_clubs[0]->nation = comp_world::nation(well_known::ENGLAND);
    const std::vector<qx3_club*> again = FRA_LOWER::collect_clubs();
    EXPECT_EQ(std::find(again.begin(), again.end(), lower_clubs[0]), again.end());
    EXPECT_NE(std::find(again.begin(), again.end(), lower_clubs[20]), again.end());
    // The fixtures: reserve sides of the league clubs, first teams of the
    // pool clubs, every club in one group only.
    FRA_CFA pool(2000);
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, rec(well_known::FRENCH_CFA)->id, -2, -1);
    ASSERT_EQ(f.size(), 4u * 306);
    std::map<const qx3_club*, std::set<const qx3_club*>> opponents;
    for (const FIXTURE& x : f) {
        const bool home_league = x.home->division != rec(well_known::A_LOWER_DIVISION);
        EXPECT_EQ(x.home_first_team, home_league ? 0 : 1) << x.home->name;
        opponents[x.home].insert(x.away);
        opponents[x.away].insert(x.home);
    }
    EXPECT_EQ(opponents.size(), 72u);
    for (auto& [club, against] : opponents) EXPECT_EQ(against.size(), 17u) << club->name;
    EXPECT_TRUE(pool.rows.empty()) << "each group's table freed";
}

// A pool short of clubs lays its groups from the clubs found: three full
// groups and one of the rest, never an empty place.
TEST_F(FranceLeagues, APoolShortOfClubsLaysGroupsOfTheClubsFound) {
    lend_world(30, 10);  // 38 + 30 = 68 CFA clubs, 20 + 10 = 30 lower clubs
    testing::internal::CaptureStderr();
    make_pyramid();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, rec(well_known::FRENCH_CFA)->id, -2, -1);
    EXPECT_EQ(f.size(), 3u * 306 + 14 * 13);
    for (const FIXTURE& x : f) EXPECT_TRUE(x.home && x.away);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(rec(well_known::FRENCH_LOWER_DIVISION), -2, 2000), 380u + 90);
}

namespace {
// The fates the framework gives from the place counts.
void give_fates(LEAGUE* l) {
    const size_t n = l->rows.size();
    for (size_t i = 0; i < n; ++i) {
        LEAGUE_ROW& r = l->rows[i];
        r.fate = FATE_NONE;
        if (i < l->zone_counts[0]) r.fate = i == 0 ? FATE_CHAMPIONS : FATE_PROMOTED;
        if (i >= n - l->zone_counts[3]) r.fate = FATE_RELEGATED;
    }
}
}  // namespace

// The change of season in its order: the exchanges with pairing, four
// CFA-marked pool clubs up and the National's four relegated down with the
// mark, the National's other clubs professional, the divisions restarted
// and the new pools laid; the Second Division's television money by the
// division each club came from.
TEST_F(FranceLeagues, TheChangeOfSeasonInItsOrder) {
    lend_world();
    make_pyramid();
    for (LEAGUE* l : chain) give_fates(l);
    qx3_club_comp* pool = rec(well_known::A_LOWER_DIVISION);
    qx3_club_comp* cfa = rec(well_known::FRENCH_CFA);
    std::map<const qx3_club*, const qx3_club_comp*> expected;
    for (size_t i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) {
            expected[chain[i]->rows[chain[i]->rows.size() - 3 + k].club] = chain[i + 1]->record;
            expected[chain[i + 1]->rows[k].club] = chain[i]->record;
        }
    std::vector<qx3_club*> national_down;
    for (size_t k = 16; k < 20; ++k) national_down.push_back(chain[2]->rows[k].club);
    for (qx3_club* c : national_down) expected[c] = pool;
    // The four best CFA-marked clubs by reputation (the swaps stay among the
    // first four of forty).
    std::vector<qx3_club*> best = cfa_clubs;
    std::stable_sort(best.begin(), best.end(), [](qx3_club* a, qx3_club* b) { return a->reputation > b->reputation; });
    for (size_t k = 0; k < 4; ++k) expected[best[k]] = chain[2]->record;
    qx3_club* stayer = chain[2]->rows[5].club;
    stayer->professional_status = 2;
    national_down[0]->professional_status = 2;
    finance_manager = &money;
    testing::internal::CaptureStderr();
    first()->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (auto& [club, division] : expected) EXPECT_EQ(club->division, division) << club->name;
    for (qx3_club* c : national_down) EXPECT_EQ(c->reserve_division, cfa) << "a candidate to come back";
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(best[k]->reserve_division, cfa);
    const size_t sizes[3] = {18, 20, 20};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chain[i]->rows.size(), sizes[i]) << chain[i]->record->name;
        EXPECT_EQ(comp_world::clubs_of(chain[i]->record).size(), sizes[i]);
        EXPECT_EQ(chain[i]->season_year, 2001);
    }
    EXPECT_EQ(stayer->professional_status, 1);
    EXPECT_EQ(national_down[0]->professional_status, 2) << "relegated: not made professional";
    // Television money: 6,000,000 a First Division club; in the Second
    // Division 2,000,000 for the relegated, 1,500,000 for the others; the
    // National 200,000.
    for (const LEAGUE_ROW& r : chain[0]->rows) EXPECT_EQ(money.tv[r.club], 6000000);
    for (const LEAGUE_ROW& r : chain[1]->rows)
        EXPECT_EQ(money.tv[r.club], r.club->last_division == chain[0]->record ? 2000000 : 1500000) << r.club->name;
    for (const LEAGUE_ROW& r : chain[2]->rows) EXPECT_EQ(money.tv[r.club], 200000);
    // The new season's pools, laid beside the leagues' new fixtures: a pool
    // fixture that clashes with a fixture of one of its clubs is left out.
    const size_t pool_fixtures = nation_world::NationLeagues::fixtures_of(cfa, -2, 2001);
    EXPECT_LE(pool_fixtures, 4u * 306);
    EXPECT_GT(pool_fixtures, 4u * 306 * 9 / 10);
}

// Fewer than four CFA-marked candidates: those found go up and as many of
// the National's relegated go down, the lowest-placed first; none found:
// the relegated stay.
TEST_F(FranceLeagues, TheExchangeWithFewCandidatesKeepsTheNationalsSize) {
    lend_world();
    make_pyramid();
    LEAGUE* national = chain[2];
    give_fates(national);
    qx3_club_comp* pool = rec(well_known::A_LOWER_DIVISION);
    for (size_t k = 2; k < cfa_clubs.size(); ++k) cfa_clubs[k]->reserve_division = nullptr;
    std::vector<qx3_club*> down;
    for (size_t k = 16; k < 20; ++k) down.push_back(national->rows[k].club);
    testing::internal::CaptureStderr();
    first()->exchange_national_pool_clubs();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no error box for a short pool";
    EXPECT_EQ(cfa_clubs[0]->division, national->record);
    EXPECT_EQ(cfa_clubs[1]->division, national->record);
    EXPECT_EQ(down[3]->division, pool);
    EXPECT_EQ(down[2]->division, pool);
    EXPECT_EQ(down[1]->division, national->record);
    EXPECT_EQ(down[0]->division, national->record);
    EXPECT_EQ(comp_world::clubs_of(national->record).size(), 20u);
    // Nobody marked in the pool any more.
    for (qx3_club* c : comp_world::clubs_of(pool)) c->reserve_division = nullptr;
    first()->exchange_national_pool_clubs();
    EXPECT_EQ(down[1]->division, national->record);
    EXPECT_EQ(comp_world::clubs_of(national->record).size(), 20u);
}
