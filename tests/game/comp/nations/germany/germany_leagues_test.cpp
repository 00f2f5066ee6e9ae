// The German leagues: their calendars over many seasons, the new game's
// divisions (with and without the regional divisions), the one-time
// regional pooling, the B teams barred from promotion and relegated with
// their senior clubs, the North/South split by latitude, and the change of
// season in its order, with the regional league and with the pool alone.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "ger_common.h"
#include "ger_first.h"
#include "ger_regional.h"
#include "ger_second.h"
#include "league_stage.h"
#include "news.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(GermanyCalendars, EveryCalendarGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(germany::first_calendar(year), 34, year, "first");
        check_calendar(germany::second_calendar(year), 34, year, "second");
        check_calendar(germany::south_calendar(year), 34, year, "south");
        if (year != 2000) check_calendar(germany::north_calendar(year), 34, year, "north");
    }
}

TEST(GermanyCalendars, ThePicksAndThePoolingSeasonsNorth) {
    const auto f = germany::first_calendar(2000);
    EXPECT_EQ(day_of(f[0], 2000), on(12, 7, 2000)) << "Saturday 12 August 2000";
    auto picks = [](const LEAGUE_SCHEDULE_ENTRY& e) {
        int n = 0;
        while (n < 8 && e.moved_matches[n].notice != -1) ++n;
        return n;
    };
    for (size_t i = 0; i < 34; ++i) {
        const int want = (i == 2 || i == 16 || i >= 32) ? 0 : (i == 3 || i == 17) ? 3 : 4;
        EXPECT_EQ(picks(f[i]), want) << "first, matchday " << i + 1;
    }
    EXPECT_EQ(f[2].time_slot, 2) << "Wednesday evening";
    EXPECT_EQ(f[0].moved_matches[3].weekday, 4) << "the Friday pick";
    EXPECT_EQ(f[0].moved_matches[2].weekday, 5);
    EXPECT_EQ(f[0].moved_matches[2].time_slot, 2);
    const auto s = germany::second_calendar(2000);
    EXPECT_EQ(picks(s[0]), 3);
    EXPECT_EQ(s[0].moved_matches[0].weekday, 0) << "Monday evening";
    EXPECT_EQ(picks(s[1]), 2);
    EXPECT_EQ(picks(s[3]), 1);
    EXPECT_EQ(picks(s[17]), 0);
    EXPECT_EQ(picks(s[18]), 0);
    // The pooling season's North: 38, matchday 24 in June after the last.
    const auto n = germany::north_calendar(2000);
    ASSERT_EQ(n.size(), 38u);
    EXPECT_EQ(day_of(n[23], 2000), on(10, 5, 2001));
    EXPECT_EQ(day_of(n[37], 2000), on(3, 5, 2001));
    EXPECT_EQ(n[4].time_slot, 2);
    EXPECT_EQ(n[31].time_slot, 2);
    EXPECT_EQ(day_of(n[31], 2000), on(16, 3, 2001)) << "Monday 16 April";
    EXPECT_EQ(germany::north_calendar(2001).size(), 34u);
    for (const auto& e : n) EXPECT_EQ(picks(e), 0);
}

namespace {

class GermanyLeagues : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> top, second_clubs, north, south, lower;
    std::vector<LEAGUE*> chain;
    std::deque<qx3_city> cities;
    std::deque<qx3_stadium> grounds;
    std::map<qx3_club*, qx3_stadium*> old_grounds;
    int32_t saved_pair[4] = {-1, -1, -1, -1};
    uint8_t saved_selection = 0;
    std::vector<uint8_t> saved_marks;
    std::vector<NEWS_ITEM> news;
    qx3_nation* germany_nation() { return comp_world::nation(well_known::GERMANY); }
    qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        saved_pair[0] = well_known::FC_BAYERN_MUNCHEN;
        saved_pair[1] = well_known::FC_BAYERN_MUNCHEN__A_;
        saved_pair[2] = well_known::BAYER_04_LEVERKUSEN;
        saved_pair[3] = well_known::BAYER_04_LEVERKUSEN__A_;
        saved_selection = germany_nation()->league_selection;
        for (int32_t i = 0; i < database.club_count; ++i) saved_marks.push_back(database.clubs[i].is_b_team);
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        for (auto& [club, ground] : old_grounds) club->stadium = ground;
        well_known::FC_BAYERN_MUNCHEN = saved_pair[0];
        well_known::FC_BAYERN_MUNCHEN__A_ = saved_pair[1];
        well_known::BAYER_04_LEVERKUSEN = saved_pair[2];
        well_known::BAYER_04_LEVERKUSEN__A_ = saved_pair[3];
        for (int32_t i = 0; i < database.club_count && static_cast<size_t>(i) < saved_marks.size(); ++i)
            database.clubs[i].is_b_team = saved_marks[static_cast<size_t>(i)];
        if (germany_nation()) germany_nation()->league_selection = saved_selection;
        NationLeagues::TearDown();
    }
    // The clubs of the two divisions, the regional pool (19 North, 18
    // South) and 24 lower German clubs.
    void lend_world(size_t lower_clubs = 24, size_t north_clubs = 19) {
        // The world's own German clubs would be candidates too.
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary; ++i)
            if (database.clubs[i].nation == germany_nation()) database.clubs[i].nation = comp_world::nation(well_known::ENGLAND);
        top = lent.lend(18, rec(well_known::GERMAN_FIRST_DIVISION), well_known::GERMANY);
        second_clubs = lent.lend(18, rec(well_known::GERMAN_SECOND_DIVISION), well_known::GERMANY);
        north = lent.lend(north_clubs, rec(well_known::GERMAN_REGIONAL), well_known::GERMANY,
                          rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH));
        south = lent.lend(18, rec(well_known::GERMAN_REGIONAL), well_known::GERMANY,
                          rec(well_known::GERMAN_REGIONAL_DIVISION_SOUTH));
        lower = lent.lend(lower_clubs, rec(well_known::A_LOWER_DIVISION), well_known::GERMANY);
    }
    void make_pyramid(bool regional) {
        germany_nation()->league_selection = static_cast<uint8_t>(regional ? 6 : 2);
        chain = {make<GER_FIRST>(well_known::GERMAN_FIRST_DIVISION, 2000),
                 make<GER_SECOND>(well_known::GERMAN_SECOND_DIVISION, 2000)};
        if (regional) chain.push_back(make<GER_REGIONAL>(well_known::GERMAN_REGIONAL, 2000));
    }
    GER_FIRST* first() { return static_cast<GER_FIRST*>(chain[0]); }
    GER_REGIONAL* regional() { return static_cast<GER_REGIONAL*>(chain[2]); }
    LEAGUE* south_stage() { return static_cast<LEAGUE*>(regional()->stages[0]); }
    // A ground of its own in a city at the latitude (NaN allowed; no city
    // when `city` is false).
    void place(qx3_club* club, double latitude, bool city = true) {
        if (!old_grounds.count(club)) old_grounds[club] = club->stadium;
        grounds.push_back(club->stadium ? *club->stadium : qx3_stadium{});
        grounds.back().city = nullptr;
        if (city) {
            cities.push_back(qx3_city{});
            cities.back().latitude = latitude;
            grounds.back().city = &cities.back();
        }
        club->stadium = &grounds.back();
    }
    // Two lent clubs made a senior club and its B team.
    void pair(qx3_club* senior, qx3_club* b_team, bool second_pair = false) {
        (second_pair ? well_known::BAYER_04_LEVERKUSEN : well_known::FC_BAYERN_MUNCHEN) = senior->id;
        (second_pair ? well_known::BAYER_04_LEVERKUSEN__A_ : well_known::FC_BAYERN_MUNCHEN__A_) = b_team->id;
        senior->is_b_team = 1;
        b_team->is_b_team = 1;
    }
};

// The fates the framework gives from the place counts.
void give_fates(LEAGUE* l) {
    const size_t n = l->rows.size();
    for (size_t i = 0; i < n; ++i) {
        LEAGUE_ROW& r = l->rows[i];
        if (r.fate == -4) continue;
        r.fate = FATE_NONE;
        if (i < l->zone_counts[0]) r.fate = FATE_PROMOTED;
        if (i >= n - l->zone_counts[3]) r.fate = FATE_RELEGATED;
    }
}

}  // namespace

// A new game with the regional divisions: each division's settings, the
// North of 19 in the season 2000 in the table and the South of 18 as its
// stage, their statistics positions on the odd numbers.
TEST_F(GermanyLeagues, ANewGameSetsTheDivisionsUpWithTheRegionalDivisions) {
    lend_world();
    finance_manager = &money;
    testing::internal::CaptureStderr();
    make_pyramid(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct CASE {
        size_t teams;
        int places[4];
        int32_t prize;
        uint8_t flags, named, tie3;
        int16_t matchdays;
    } cases[] = {{18, {0, 0, 0, 3}, 34200000, 2, 6, 3, 34},
                 {18, {3, 0, 0, 4}, 8550000, 2, 6, 3, 34},
                 {19, {2, 0, 0, 5}, 0, 0, 5, 0, 38}};
    for (size_t i = 0; i < 3; ++i) {
        const CASE& c = cases[i];
        LEAGUE* l = chain[i];
        SCOPED_TRACE(l->record->name);
        ASSERT_EQ(l->rows.size(), c.teams);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->zone_counts[k], c.places[k]);
        EXPECT_EQ(l->prize_base, c.prize);
        EXPECT_EQ(l->flags, c.flags);
        EXPECT_EQ(l->substitutes_named, c.named);
        EXPECT_EQ(l->marker, 13);
        EXPECT_EQ(l->tie_break_rules[0], 1);
        EXPECT_EQ(l->tie_break_rules[1], 2);
        EXPECT_EQ(l->tie_break_rules[2], c.tie3);
        EXPECT_EQ(l->schedule_count, c.matchdays);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(l->record, -1, 2000), c.teams * (c.teams - 1));
    }
    EXPECT_EQ(chain[1]->next_linked_index, chain[2]->record->id);
    EXPECT_EQ(chain[2]->parent_index, chain[1]->record->id);
    EXPECT_EQ(chain[2]->league_flags, 66);
    EXPECT_EQ(chain[2]->stage_code, germany::NORTH_CODE);
    for (const LEAGUE_ROW& r : chain[0]->rows) EXPECT_EQ(money.tv[r.club], 5000000);
    EXPECT_EQ(money.tv[chain[1]->rows[0].club], 0);
    ASSERT_EQ(chain[2]->last_stage_index, 0);
    LEAGUE* s = south_stage();
    ASSERT_EQ(s->rows.size(), 18u);
    EXPECT_EQ(s->stage_code, germany::SOUTH_CODE);
    EXPECT_EQ(s->zone_counts[0], 2);
    EXPECT_EQ(s->zone_counts[3], 4);
    EXPECT_EQ(s->schedule_count, 34);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(s->record, 0, 2000), 18u * 17);
    for (size_t k = 0; k < 18; ++k) EXPECT_EQ(s->rows[k].club, south[k]) << "in club-table order";
    std::vector<qx3_club*> all;
    EXPECT_EQ(regional()->get_club_list(all), 37);
    // The best of each division by reputation is first in the statistics,
    // the others on the odd positions.
    ASSERT_TRUE(regional()->stats);
    for (const std::vector<qx3_club*>* division : {&north, &south}) {
        int16_t best = 0;
        for (qx3_club* c : *division) best = std::max(best, c->reputation);
        std::set<int> positions;
        for (qx3_club* c : *division) {
            const int p = regional()->stats->find_team_row(c)->ranking_position;
            positions.insert(p);
            if (p == 1) EXPECT_EQ(c->reputation, best);
        }
        EXPECT_EQ(positions.size(), division->size());
        for (int p : positions) EXPECT_EQ(p % 2, 1);
        EXPECT_TRUE(positions.count(1));
    }
}

// Without the regional divisions the Second Division ends the chain.
TEST_F(GermanyLeagues, WithoutTheRegionalDivisionsTheSecondDivisionEndsTheChain) {
    lend_world();
    make_pyramid(false);
    EXPECT_EQ(chain[1]->next_linked_index, -1);
    EXPECT_EQ(chain[1]->rows.size(), 18u);
}

// The season 2000 pools the four old regional divisions once: every
// ordinary club of them into "German Regional", its old division kept;
// a second call finds nobody; national sides stay.
TEST_F(GermanyLeagues, TheRegionalPoolingOf2000) {
    const int32_t old[4] = {well_known::GERMAN_REGIONAL_DIVISION_WEST_SOUTHWEST, well_known::GERMAN_REGIONAL_DIVISION_EAST,
                            well_known::GERMAN_REGIONAL_DIVISION_NORTH, well_known::GERMAN_REGIONAL_DIVISION_SOUTH};
    std::vector<std::pair<qx3_club*, qx3_club_comp*>> pooled;
    for (int32_t o : old)
        for (qx3_club* c : lent.lend(3, rec(o), well_known::GERMANY)) pooled.push_back({c, rec(o)});
    qx3_club& side = database.clubs[database.club_count - 1];
    side.division = rec(well_known::GERMAN_REGIONAL_DIVISION_EAST);
    GER_FIRST::pool_regional_divisions();
    for (auto& [club, division] : pooled) {
        EXPECT_EQ(club->division, rec(well_known::GERMAN_REGIONAL)) << club->name;
        EXPECT_EQ(club->reserve_division, division) << club->name;
    }
    EXPECT_EQ(side.division, rec(well_known::GERMAN_REGIONAL_DIVISION_EAST)) << "national sides stay";
    GER_FIRST::pool_regional_divisions();
    for (auto& [club, division] : pooled) EXPECT_EQ(club->reserve_division, division) << "a second call changes nothing";
}

// B teams: barred from promotion in both divisions (fate 252), and sent
// down with a relegated senior club (news 35 to both divisions' managers);
// a B team whose senior club stays up stays too.
TEST_F(GermanyLeagues, ABTeamIsBarredAndGoesDownWithItsSeniorClub) {
    lend_world();
    pair(second_clubs[17], north[0]);
    pair(second_clubs[16], south[0], true);
    make_pyramid(true);
    ASSERT_EQ(regional()->rows.size(), 19u);
    EXPECT_EQ(regional()->find_club_row(north[0])->fate, -4) << "fate 252";
    EXPECT_EQ(south_stage()->find_club_row(south[0])->fate, -4);
    for (LEAGUE* l : chain) give_fates(l);
    give_fates(south_stage());
    chain[1]->find_club_row(second_clubs[17])->fate = FATE_RELEGATED;
    chain[1]->find_club_row(second_clubs[16])->fate = FATE_NONE;
    news.clear();
    testing::internal::CaptureStderr();
    first()->relegate_reserve_sides();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(regional()->find_club_row(north[0])->fate, FATE_RELEGATED);
    EXPECT_EQ(south_stage()->find_club_row(south[0])->fate, -4) << "its senior club stays up";
    ASSERT_EQ(news.size(), 2u) << "to the regional and to the Second Division's managers";
    for (const NEWS_ITEM& n : news) {
        EXPECT_EQ(n.type, 35);
        EXPECT_EQ(n.get_argument(0), chain[2]->record->id);
        EXPECT_EQ(n.get_argument(1), north[0]->id);
        EXPECT_EQ(n.get_argument(2), second_clubs[17]->id);
        EXPECT_EQ(n.get_argument(3), chain[1]->record->id);
        EXPECT_EQ(n.get_argument(4), 1);
    }
    // A second call finds the B team relegated already: no news.
    news.clear();
    first()->relegate_reserve_sides();
    EXPECT_TRUE(news.empty());
}

// The split by latitude: the northernmost into the North, the southernmost
// into the South, only the surplus crosses; a club whose city's latitude
// is not a number counts as one without a city and keeps its division
// where there is room.
TEST_F(GermanyLeagues, TheSplitMovesOnlyTheSurplusAcross) {
    lend_world();
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    qx3_club_comp* n_rec = rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH);
    qx3_club_comp* s_rec = rec(well_known::GERMAN_REGIONAL_DIVISION_SOUTH);
    north[18]->division = rec(well_known::A_LOWER_DIVISION);
    for (size_t k = 0; k < 18; ++k) place(north[k], 53.0);
    for (size_t k = 0; k < 18; ++k) place(south[k], 49.0);
    // Everybody between the thresholds at first: nobody moves.
    GER_FIRST::split_regional_divisions();
    for (size_t k = 0; k < 18; ++k) {
        EXPECT_EQ(north[k]->reserve_division, n_rec) << k;
        EXPECT_EQ(south[k]->reserve_division, s_rec) << k;
        EXPECT_EQ(north[k]->division, pool);
    }
    // A club up from below far north: the last northerner in club-table
    // order crosses to the South.
    south[0]->reserve_division = nullptr;
    place(south[0], 55.0);
    GER_FIRST::split_regional_divisions();
    EXPECT_EQ(south[0]->reserve_division, n_rec);
    EXPECT_EQ(north[17]->reserve_division, s_rec);
    for (size_t k = 0; k < 17; ++k) EXPECT_EQ(north[k]->reserve_division, n_rec) << k;
    for (size_t k = 1; k < 18; ++k) EXPECT_EQ(south[k]->reserve_division, s_rec) << k;
    // Two moves the other way round cancel out: a southerner far north and
    // the North's surplus stay where they were.
    north[17]->reserve_division = n_rec;
    south[0]->reserve_division = s_rec;
    GER_FIRST::split_regional_divisions();
    EXPECT_EQ(south[0]->reserve_division, s_rec);
    EXPECT_EQ(north[17]->reserve_division, n_rec);
    // A latitude that is not a number: no city; the walks end, the club
    // keeps the North while there is room, here there is none.
    south[0]->reserve_division = nullptr;
    place(north[2], std::numeric_limits<double>::quiet_NaN());
    GER_FIRST::split_regional_divisions();
    EXPECT_EQ(north[2]->reserve_division, s_rec) << "the North filled by latitude first";
    EXPECT_EQ(north[17]->reserve_division, n_rec);
    EXPECT_EQ(south[0]->reserve_division, n_rec);
    int32_t n = 0, s_count = 0;
    for (qx3_club* c : comp_world::clubs_of(pool)) {
        n += c->reserve_division == n_rec;
        s_count += c->reserve_division == s_rec;
    }
    EXPECT_EQ(n, 18);
    EXPECT_EQ(s_count, 18);
    // Fewer than 36: reported, nothing changes.
    north[0]->division = rec(well_known::A_LOWER_DIVISION);
    north[1]->reserve_division = s_rec;
    testing::internal::CaptureStderr();
    GER_FIRST::split_regional_divisions();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(north[1]->reserve_division, s_rec);
}

// The change of season with the regional divisions: First and Second
// exchange three, the Second's four relegated meet the North's and the
// South's two promoted each, nine regional clubs go down and eight lower
// clubs come up (the North of 19 back to 18), the split, the restarts.
TEST_F(GermanyLeagues, TheChangeOfSeasonWithTheRegionalDivisions) {
    lend_world();
    for (qx3_club* c : north) place(c, 53.0);
    for (qx3_club* c : south) place(c, 49.0);
    for (qx3_club* c : lower) place(c, 51.0);
    make_pyramid(true);
    for (LEAGUE* l : chain) give_fates(l);
    give_fates(south_stage());
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    qx3_club_comp* low = rec(well_known::A_LOWER_DIVISION);
    std::map<const qx3_club*, const qx3_club_comp*> expected;
    for (int k = 0; k < 3; ++k) {
        expected[chain[0]->rows[15 + k].club] = chain[1]->record;
        expected[chain[1]->rows[k].club] = chain[0]->record;
    }
    for (int k = 0; k < 4; ++k) expected[chain[1]->rows[14 + k].club] = pool;
    for (int k = 0; k < 2; ++k) {
        expected[chain[2]->rows[k].club] = chain[1]->record;
        expected[south_stage()->rows[k].club] = chain[1]->record;
    }
    for (int k = 0; k < 5; ++k) expected[chain[2]->rows[14 + k].club] = low;
    for (int k = 0; k < 4; ++k) expected[south_stage()->rows[14 + k].club] = low;
    std::vector<qx3_club*> best = lower;
    std::stable_sort(best.begin(), best.end(), [](qx3_club* a, qx3_club* b) { return a->reputation > b->reputation; });
    for (size_t k = 0; k < 8; ++k) expected[best[k]] = pool;
    qx3_club* stayer = chain[1]->rows[5].club;
    stayer->professional_status = 2;
    testing::internal::CaptureStderr();
    first()->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (auto& [club, division] : expected) EXPECT_EQ(club->division, division) << club->name;
    EXPECT_EQ(comp_world::clubs_of(chain[0]->record).size(), 18u);
    EXPECT_EQ(comp_world::clubs_of(chain[1]->record).size(), 18u);
    EXPECT_EQ(comp_world::clubs_of(pool).size(), 36u);
    EXPECT_EQ(stayer->professional_status, 1);
    for (LEAGUE* l : chain) EXPECT_EQ(l->season_year, 2001) << l->record->name;
    ASSERT_EQ(chain[2]->rows.size(), 18u) << "the North back to 18";
    EXPECT_EQ(chain[2]->schedule_count, 34);
    EXPECT_EQ(chain[2]->zone_counts[3], 4);
    ASSERT_EQ(chain[2]->last_stage_index, 0);
    EXPECT_EQ(south_stage()->rows.size(), 18u);
    EXPECT_EQ(south_stage()->season_year, 2001);
    for (const LEAGUE_ROW& r : chain[2]->rows)
        EXPECT_EQ(r.club->reserve_division, rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH));
}

// Without the regional league: four pool clubs up for the Second
// Division's four relegated; a short pool sends down only as many as come
// up, the lowest-placed first, and an empty one none.
TEST_F(GermanyLeagues, TheChangeOfSeasonWithThePoolAlone) {
    lend_world();
    make_pyramid(false);
    for (LEAGUE* l : chain) give_fates(l);
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    std::vector<qx3_club*> pool_clubs(north);
    pool_clubs.insert(pool_clubs.end(), south.begin(), south.end());
    std::vector<qx3_club*> best = pool_clubs;
    std::stable_sort(best.begin(), best.end(), [](qx3_club* a, qx3_club* b) { return a->reputation > b->reputation; });
    std::vector<qx3_club*> down;
    for (int k = 0; k < 4; ++k) down.push_back(chain[1]->rows[14 + k].club);
    testing::internal::CaptureStderr();
    first()->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(best[k]->division, chain[1]->record) << best[k]->name;
    for (qx3_club* c : down) EXPECT_EQ(c->division, pool) << c->name;
    EXPECT_EQ(chain[1]->rows.size(), 18u);
    EXPECT_EQ(chain[1]->season_year, 2001);
    EXPECT_EQ(comp_world::clubs_of(pool).size(), 37u);
    // Two candidates: two up, the two lowest-placed down.
    for (LEAGUE* l : chain) give_fates(l);
    std::vector<qx3_club*> in_pool = comp_world::clubs_of(pool);
    for (size_t k = 2; k < in_pool.size(); ++k) in_pool[k]->division = rec(well_known::A_LOWER_DIVISION);
    down.clear();
    for (int k = 0; k < 4; ++k) down.push_back(chain[1]->rows[14 + k].club);
    first()->promote_from_regional_pool();
    EXPECT_EQ(in_pool[0]->division, chain[1]->record);
    EXPECT_EQ(in_pool[1]->division, chain[1]->record);
    EXPECT_EQ(down[3]->division, pool);
    EXPECT_EQ(down[2]->division, pool);
    EXPECT_EQ(down[1]->division, chain[1]->record);
    EXPECT_EQ(comp_world::clubs_of(chain[1]->record).size(), 18u);
    // Nobody in the pool: the relegated stay.
    for (qx3_club* c : comp_world::clubs_of(pool)) c->division = rec(well_known::A_LOWER_DIVISION);
    first()->promote_from_regional_pool();
    EXPECT_EQ(comp_world::clubs_of(chain[1]->record).size(), 18u);
}

// The lower exchange short of candidates: reported, and only as many go
// down as come up (the North's 19th still leaves), so the pool keeps 36.
TEST_F(GermanyLeagues, TheLowerExchangeShortOfCandidatesKeepsThePoolsSize) {
    lend_world(3);
    make_pyramid(true);
    give_fates(chain[2]);
    give_fates(south_stage());
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    testing::internal::CaptureStderr();
    first()->exchange_regional_lower_clubs();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "too few candidates are reported";
    EXPECT_EQ(comp_world::clubs_of(pool).size(), 36u);
    for (qx3_club* c : lower) EXPECT_EQ(c->division, pool);
}

// A club beyond a division's count is reported and goes to "A Lower
// Division"; a South short of clubs is not made and not counted.
TEST_F(GermanyLeagues, ASurplusClubGoesToThePoolAndAShortSouthIsNotMade) {
    lend_world(24, 20);
    germany_nation()->league_selection = 6;
    testing::internal::CaptureStderr();
    auto* r = make<GER_REGIONAL>(well_known::GERMAN_REGIONAL, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(r->rows.size(), 19u);
    EXPECT_EQ(north[19]->division, rec(well_known::A_LOWER_DIVISION));
    EXPECT_EQ(north[19]->reserve_division, nullptr);
    EXPECT_EQ(r->last_stage_index, 0);
    // A South of 17 next season: no stage, and the season can end.
    south[0]->division = rec(well_known::A_LOWER_DIVISION);
    testing::internal::CaptureStderr();
    r->start_new_season();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(r->last_stage_index, -1);
    EXPECT_EQ(r->planned_stage_count, 0);
}
