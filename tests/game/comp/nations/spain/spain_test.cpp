// The Spanish competitions on the mini world with English clubs lent to
// Spain: every calendar over 28 seasons with its holiday matchday; a new
// game with Segunda B (the database's group divisions converted) and
// without it (the Lower Division); the reserve-team rules (never in or
// above the first team's division, sent down with it, barred from
// promotion, the reserve-relegation news); Segunda B's promotion groups,
// relegation play-off and final, regrouping by latitude and longitude and
// its refill from below; the table zones; the cup's entrants, its sleep
// until the European places are known and its saved bytes; the super cup.
#include "../cup_checks.h"
#include "nation_world.h"

#include "Database_clubs.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "errors.h"
#include "league_stage.h"
#include "news.h"
#include "spa_cup.h"
#include "spa_first.h"
#include "spa_lower.h"
#include "spa_second.h"
#include "spa_second_b.h"
#include "spa_super.h"
#include "uefa_seeding.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

int picks(const LEAGUE_SCHEDULE_ENTRY& e) {
    int n = 0;
    while (n < 8 && e.moved_matches[n].notice != -1) ++n;
    return n;
}

}  // namespace

// Each calendar keeps its count, its season and distinct dates over 28
// seasons; the dates of the tables moved to their weekdays, the holiday
// matchday by its rule, and two rounds on one date parted.
TEST(SpainCalendars, EveryCalendarIsSoundOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        nation_world::check_calendar(SPA_FIRST::calendar(year), 38, year, "first");
        nation_world::check_calendar(SPA_SECOND::calendar(year), 42, year, "second");
        nation_world::check_calendar(SPA_LOWER::calendar(year), 42, year, "lower");
        nation_world::check_calendar(SPA_SECOND_B::group_calendar(year), 38, year, "second b");
        nation_world::check_calendar(SPA_SECOND_B::promotion_calendar(year), 6, year, "promotion groups");
        // The holiday matchday lies between the December and January rounds.
        const auto f = SPA_FIRST::calendar(year);
        const size_t h = year % 2 == 0 ? 15 : 16;
        EXPECT_TRUE(day_of(f[h], year) > day_of(f[h - 1], year)) << year;
        EXPECT_TRUE(day_of(f[h + 1], year) > day_of(f[h], year)) << year;
    }
    // 2000: 30 August, a Wednesday, goes back to Sunday 27 August; 20
    // December (Wednesday) to Sunday 17 December, so the holiday is 26
    // December in the evening without picks (rule A, 16 days).
    const auto f = SPA_FIRST::calendar(2000);
    EXPECT_EQ(day_of(f[0], 2000), on(27, 7, 2000));
    EXPECT_EQ(picks(f[0]), 1);
    EXPECT_EQ(f[0].moved_matches[0].weekday, 5);
    EXPECT_EQ(f[0].moved_matches[0].notice, 1);
    EXPECT_EQ(day_of(f[14], 2000), on(17, 11, 2000));
    EXPECT_EQ(day_of(f[15], 2000), on(26, 11, 2000));
    EXPECT_EQ(f[15].time_slot, 2);
    EXPECT_EQ(picks(f[15]), 0);
    EXPECT_EQ(day_of(f[37], 2000), on(3, 5, 2001));
    EXPECT_EQ(picks(f[37]), 0);
    // 2001: 19 December (Wednesday) goes back to 16 December: rule B, 15
    // days, gives Sunday 23 December; 20 October (Saturday) to Wednesday 17.
    const auto g = SPA_FIRST::calendar(2001);
    EXPECT_EQ(day_of(g[15], 2001), on(16, 11, 2001));
    EXPECT_EQ(day_of(g[16], 2001), on(23, 11, 2001));
    EXPECT_EQ(g[16].time_slot, 1);
    EXPECT_EQ(picks(g[16]), 0);
    EXPECT_EQ(day_of(g[7], 2001), on(17, 9, 2001));
    EXPECT_EQ(g[7].time_slot, 2);
    EXPECT_EQ(picks(g[7]), 0);
    EXPECT_EQ(g[2].time_slot, 2) << "12 September in the evening";
    EXPECT_EQ(day_of(g[37], 2001), on(19, 4, 2002)) << "21 May 2002 (Tuesday) back to Sunday 19 May";
    // Segunda's even table: three picks; entries 32 and 33 share 11 April
    // (Sunday 8 April 2001): the second moves to the Thursday evening after.
    const auto s = SPA_SECOND::calendar(2000);
    EXPECT_EQ(picks(s[0]), 3);
    EXPECT_EQ(s[0].moved_matches[1].notice, 3);
    EXPECT_EQ(day_of(s[32], 2000), on(8, 3, 2001));
    EXPECT_EQ(day_of(s[33], 2000), on(12, 3, 2001));
    EXPECT_EQ(s[33].time_slot, 2);
    EXPECT_EQ(picks(s[33]), 0);
    EXPECT_EQ(day_of(s[34], 2000), on(15, 3, 2001));
    EXPECT_EQ(picks(SPA_SECOND::calendar(2001)[0]), 1);
    EXPECT_EQ(picks(SPA_SECOND::calendar(2001)[3]), 0) << "12 September without picks";
    // The Lower Division's odd table starts on 16 August.
    EXPECT_EQ(day_of(SPA_LOWER::calendar(2001)[0], 2001), on(19, 7, 2001));
    // Segunda B: no picks; 19 December is not moved and is an evening.
    const auto b = SPA_SECOND_B::group_calendar(2000);
    EXPECT_EQ(day_of(b[17], 2000), on(19, 11, 2000));
    EXPECT_EQ(b[17].time_slot, 2);
    for (const auto& e : b) EXPECT_EQ(picks(e), 0);
    const auto p = SPA_SECOND_B::promotion_calendar(2000);
    EXPECT_EQ(day_of(p[1], 2000).get_day_of_week(), 2);
    EXPECT_EQ(p[1].time_slot, 2);
    EXPECT_EQ(day_of(p[5], 2000), on(10, 5, 2001)) << "11 June 2001 (Monday) back to Sunday 10 June";
}

// The cups' rounds: the construction counts give 78 clubs and a sound tie
// tree; the super cup's two legs.
TEST(SpainCalendars, TheCupRoundsHoldTheirCountsOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        cup_checks::check_cup_calendar(SPA_CUP::rounds(6, 13, 19, year), 7, 78, year, "cup");
        cup_checks::check_cup_calendar(SPA_CUP::rounds(7, 13, 21, year), 7, 73, year, "cup of 73");
        cup_checks::check_cup_calendar(SPA_SUPER::rounds(year), 1, 2, year, "super cup");
    }
    const auto r = SPA_CUP::rounds(7, 13, 21, 2000);
    EXPECT_EQ(r[0].team_count, 32);
    EXPECT_EQ(r[0].tie_count, 16);
    EXPECT_EQ(r[1].team_count, 50);
    EXPECT_EQ(r[1].first_entrant, 32);
    EXPECT_EQ(r[2].team_count, 32);
    EXPECT_EQ(r[2].first_entrant, 66);
    const int16_t codes[7] = {230, 10, 20, 30, 120, 130, 150};
    const uint8_t legs[7] = {1, 1, 1, 2, 2, 2, 1};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(r[k].round_code, codes[k]);
        EXPECT_EQ(r[k].legs, legs[k]);
        EXPECT_EQ(r[k].winner_money, -1);
    }
    EXPECT_EQ(r[6].venue_flags, 4);
    EXPECT_EQ(r[6].time_slot, 1);
    EXPECT_EQ(cup_checks::match_of(r[6], 2000), on(26, 4, 2001)) << "Saturday 26 May 2001";
    EXPECT_EQ(r[5].replay_days, 14);
    const auto s = SPA_SUPER::rounds(2000);
    EXPECT_EQ(s[0].match_rules, 0x200);
    EXPECT_EQ(s[0].replay_rules, 1);
    EXPECT_EQ(s[0].legs, 2);
    EXPECT_EQ(s[0].replay_days, 7);
    EXPECT_EQ(cup_checks::match_of(s[0], 2000), on(20, 7, 2000)) << "Sunday 20 August 2000";
}

namespace {

class SpainLeagues : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> first, second, groups[4], lower;
    std::deque<qx3_city> cities;
    std::deque<qx3_stadium> grounds;
    std::map<qx3_club*, qx3_stadium*> old_grounds;
    std::map<qx3_club*, int32_t> old_continental;
    int32_t saved_pairs[4] = {};
    uint8_t saved_selection = 0;
    std::vector<uint8_t> saved_marks;
    std::vector<NEWS_ITEM> news;
    std::vector<qx3_club_comp_history*> added;
    std::vector<std::pair<qx3_club_comp_history*, qx3_club_comp*>> hidden;
    UEFA_SEEDING* saved_seeding = nullptr;

    qx3_nation* spain() { return comp_world::nation(well_known::SPAIN); }
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    static qx3_club_comp* group_record(int32_t g) {
        const int32_t ids[4] = {well_known::SPANISH_SECOND_DIVISION_B1, well_known::SPANISH_SECOND_DIVISION_B2,
                                well_known::SPANISH_SECOND_DIVISION_B3, well_known::SPANISH_SECOND_DIVISION_B4};
        return rec(ids[g]);
    }
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        saved_pairs[0] = well_known::F_C__BARCELONA;
        saved_pairs[1] = well_known::F_C__BARCELONA_B;
        saved_pairs[2] = well_known::ATLETICO_DE_MADRID;
        saved_pairs[3] = well_known::ATLETICO_DE_MADRID_B;
        well_known::F_C__BARCELONA = well_known::F_C__BARCELONA_B = -1;
        well_known::ATLETICO_DE_MADRID = well_known::ATLETICO_DE_MADRID_B = -1;
        saved_selection = spain()->league_selection;
        for (int32_t i = 0; i < database.club_count; ++i) saved_marks.push_back(database.clubs[i].is_b_team);
        saved_seeding = uefa_seeding;
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
        finance_manager = &money;
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        uefa_seeding = saved_seeding;
        for (auto& [club, ground] : old_grounds) club->stadium = ground;
        for (auto& [club, value] : old_continental) club->continental_qualification = value;
        well_known::F_C__BARCELONA = saved_pairs[0];
        well_known::F_C__BARCELONA_B = saved_pairs[1];
        well_known::ATLETICO_DE_MADRID = saved_pairs[2];
        well_known::ATLETICO_DE_MADRID_B = saved_pairs[3];
        for (int32_t i = 0; i < database.club_count && static_cast<size_t>(i) < saved_marks.size(); ++i)
            database.clubs[i].is_b_team = saved_marks[static_cast<size_t>(i)];
        for (qx3_club_comp_history* e : added) e->competition = nullptr;
        for (auto& [e, comp] : hidden) e->competition = comp;
        if (spain()) spain()->league_selection = saved_selection;
        NationLeagues::TearDown();
    }
    // The divisions, the four groups of Segunda B (in their group records,
    // as the database holds them) and clubs below.
    void lend_world(size_t lower_clubs = 30) {
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary; ++i)
            if (database.clubs[i].nation == spain()) database.clubs[i].nation = comp_world::nation(well_known::ENGLAND);
        first = lent.lend(20, rec(well_known::SPANISH_FIRST_DIVISION), well_known::SPAIN);
        second = lent.lend(22, rec(well_known::SPANISH_SECOND_DIVISION), well_known::SPAIN);
        for (int32_t g = 0; g < 4; ++g) groups[g] = lent.lend(20, group_record(g), well_known::SPAIN);
        lower = lent.lend(lower_clubs, rec(well_known::A_LOWER_DIVISION), well_known::SPAIN);
        for (int32_t i = 0; i < ordinary; ++i) {
            qx3_club& c = database.clubs[i];
            if (!old_continental.count(&c)) old_continental[&c] = c.continental_qualification;
            c.continental_qualification = -1;
        }
    }
    void set_flag(bool second_b) { spain()->league_selection = static_cast<uint8_t>(second_b ? 6 : 2); }
    template <class T> T* quiet(int32_t index, int16_t year) {
        testing::internal::CaptureStderr();
        T* c = make<T>(index, year);
        testing::internal::GetCapturedStderr();
        return c;
    }
    struct PYRAMID {
        SPA_FIRST* first;
        SPA_SECOND* second;
        SPA_SECOND_B* sb;
    };
    PYRAMID make_pyramid(bool second_b) {
        set_flag(second_b);
        PYRAMID p{make<SPA_FIRST>(well_known::SPANISH_FIRST_DIVISION, 2000),
                  make<SPA_SECOND>(well_known::SPANISH_SECOND_DIVISION, 2000), nullptr};
        if (second_b) p.sb = make<SPA_SECOND_B>(well_known::SPANISH_SECOND_DIVISION_B, 2000);
        if (p.first->lower_league) comp_table[static_cast<size_t>(p.first->lower_league->record->id)] = p.first->lower_league;
        return p;
    }
    // A first team and its reserve team.
    void pair(qx3_club* senior, qx3_club* reserve, bool second_pair = false) {
        (second_pair ? well_known::ATLETICO_DE_MADRID : well_known::F_C__BARCELONA) = senior->id;
        (second_pair ? well_known::ATLETICO_DE_MADRID_B : well_known::F_C__BARCELONA_B) = reserve->id;
        senior->is_b_team = 1;
        reserve->is_b_team = 1;
    }
    // A ground of its own in a city at the place (no city when `city` is
    // false).
    void place(qx3_club* club, double latitude, double longitude, bool city = true) {
        if (!old_grounds.count(club)) old_grounds[club] = club->stadium;
        grounds.push_back(club->stadium ? *club->stadium : qx3_stadium{});
        grounds.back().city = nullptr;
        if (city) {
            cities.push_back(qx3_city{});
            cities.back().latitude = latitude;
            cities.back().longtitude = longitude;
            grounds.back().city = &cities.back();
        }
        club->stadium = &grounds.back();
    }
    void record(int32_t comp, qx3_club* winner, qx3_club* runner_up) {
        CUP holder;
        holder.record = rec(comp);
        if (qx3_club_comp_history* e = add_comp_history_entry(&holder, winner, runner_up, nullptr, nullptr))
            added.push_back(e);
        holder.record = nullptr;
    }
    void hide_history(int32_t comp) {
        for (int32_t i = 0; i < database.comp_history_count; ++i) {
            qx3_club_comp_history& e = database.comp_histories[i];
            if (e.competition == rec(comp)) {
                hidden.emplace_back(&e, e.competition);
                e.competition = nullptr;
            }
        }
    }
    static std::vector<qx3_club*> clubs_of(const LEAGUE& l) {
        std::vector<qx3_club*> out;
        for (const LEAGUE_ROW& r : l.rows) out.push_back(r.club);
        return out;
    }
    static std::set<qx3_club*> as_set(const std::vector<qx3_club*>& v) { return {v.begin(), v.end()}; }
    static void set_fates(LEAGUE* l, std::vector<int8_t> fates) {
        for (size_t k = 0; k < l->rows.size(); ++k) l->rows[k].fate = k < fates.size() ? fates[k] : FATE_NONE;
    }
    size_t news_of(int type) const {
        return static_cast<size_t>(std::count_if(news.begin(), news.end(), [type](const NEWS_ITEM& n) { return n.type == type; }));
    }
};

}  // namespace

// A new game with Segunda B: each division's settings, the group divisions
// converted into Segunda B with its groups, group 1 in the table and groups
// 2-4 in the stages, their statistics positions 1, 5, 9 ... 77.
TEST_F(SpainLeagues, ANewGameWithSegundaBConvertsTheGroupDivisions) {
    lend_world();
    testing::internal::CaptureStderr();
    PYRAMID p = make_pyramid(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(p.first->lower_league, nullptr);
    struct CASE {
        LEAGUE* league;
        size_t teams;
        int places[4];
        int32_t prize;
        uint8_t flags, named, tie4;
        uint16_t league_flags;
        int16_t matchdays;
    } cases[] = {{p.first, 20, {0, 0, 0, 3}, 52500000, 2, 7, 3, 0x43, 38},
                 {p.second, 22, {3, 0, 0, 4}, 12650000, 2, 7, 3, 0x43, 42},
                 {p.sb, 20, {0, 4, 1, 4}, 0, 0, 5, 0, 0x42, 38}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.league->record->name);
        ASSERT_EQ(c.league->rows.size(), c.teams);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.league->zone_counts[k], c.places[k]);
        EXPECT_EQ(c.league->prize_base, c.prize);
        EXPECT_EQ(c.league->flags, c.flags);
        EXPECT_EQ(c.league->substitutes_named, c.named);
        EXPECT_EQ(c.league->substitutes_used, 3);
        EXPECT_EQ(c.league->marker, 26);
        EXPECT_EQ(c.league->tie_break_rules[0], 4);
        EXPECT_EQ(c.league->tie_break_rules[1], 1);
        EXPECT_EQ(c.league->tie_break_rules[2], 2);
        EXPECT_EQ(c.league->tie_break_rules[3], c.tie4);
        EXPECT_EQ(c.league->league_flags, c.league_flags);
        EXPECT_EQ(c.league->schedule_count, c.matchdays);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(c.league->record, -1, 2000), c.teams * (c.teams - 1));
    }
    EXPECT_EQ(p.first->next_linked_index, p.second->record->id);
    EXPECT_EQ(p.second->next_linked_index, p.sb->record->id);
    EXPECT_EQ(p.sb->parent_index, p.second->record->id);
    EXPECT_EQ(p.sb->stage_code, 1000);
    for (const LEAGUE_ROW& r : p.first->rows) EXPECT_EQ(money.tv[r.club], 5000000);
    EXPECT_EQ(money.tv[p.second->rows[0].club], 0);
    // The conversion and the groups.
    for (int32_t g = 0; g < 4; ++g)
        for (qx3_club* c : groups[g]) {
            EXPECT_EQ(c->division, p.sb->record);
            EXPECT_EQ(c->reserve_division, group_record(g));
        }
    EXPECT_EQ(as_set(clubs_of(*p.sb)), as_set(groups[0]));
    ASSERT_EQ(p.sb->last_stage_index, 2);
    for (int32_t k = 0; k < 3; ++k) {
        auto* stage = static_cast<LEAGUE*>(p.sb->stages[static_cast<size_t>(k)]);
        EXPECT_EQ(as_set(clubs_of(*stage)), as_set(groups[k + 1]));
        EXPECT_EQ(stage->stage_code, 1001 + k);
        EXPECT_EQ(stage->zone_counts[1], 4);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(p.sb->record, static_cast<int16_t>(k), 2000), 380u);
    }
    std::vector<qx3_club*> all;
    ASSERT_EQ(p.sb->get_club_list(all), 80);
    for (int32_t g = 0; g < 4; ++g)
        EXPECT_EQ(as_set(std::vector<qx3_club*>(all.begin() + 20 * g, all.begin() + 20 * (g + 1))), as_set(groups[g]))
            << "group by group";
    ASSERT_TRUE(p.sb->stats);
    for (int32_t g = 0; g < 4; ++g) {
        std::set<int> positions;
        int16_t best = 0;
        for (qx3_club* c : groups[g]) best = std::max(best, c->reputation);
        for (qx3_club* c : groups[g]) {
            const int pos = p.sb->stats->find_team_row(c)->ranking_position;
            positions.insert(pos);
            if (pos == 1) EXPECT_EQ(c->reputation, best);
        }
        EXPECT_EQ(positions.size(), 20u);
        EXPECT_EQ(*positions.begin(), 1);
        EXPECT_EQ(*positions.rbegin(), 77);
        for (int pos : positions) EXPECT_EQ(pos % 4, 1);
    }
}

// Without Segunda B the first division makes the Lower Division: the
// reserve teams of first- then second-division clubs first, then unpaired
// lower clubs; a pooled club of the old season goes to "A Lower Division";
// the pool never finishes and never moves a fixture.
TEST_F(SpainLeagues, WithoutSegundaBTheFirstDivisionOwnsTheLowerDivision) {
    lend_world();
    pair(first[0], lower[5]);
    pair(second[0], lower[6], true);
    lower[9]->division = rec(well_known::SPANISH_LOWER_DIVISION);
    PYRAMID p = make_pyramid(false);
    EXPECT_EQ(p.second->next_linked_index, -1);
    EXPECT_EQ(lower[9]->division, rec(well_known::A_LOWER_DIVISION));
    SPA_LOWER* pool = p.first->lower_league;
    ASSERT_TRUE(pool);
    ASSERT_EQ(pool->rows.size(), 22u);
    EXPECT_TRUE(pool->find_club_row(lower[5])) << "a first-division club's reserve team";
    EXPECT_TRUE(pool->find_club_row(lower[6])) << "a second-division club's reserve team";
    EXPECT_EQ(pool->marker, 255);
    EXPECT_EQ(pool->flags, 0);
    EXPECT_EQ(pool->zone_counts[0], 2);
    EXPECT_EQ(pool->zone_counts[1], 2);
    EXPECT_EQ(pool->zone_counts[3], 4);
    EXPECT_EQ(pool->tie_break_rules[3], 0);
    EXPECT_EQ(pool->schedule_count, 42);
    std::set<qx3_club*> seen;
    for (const LEAGUE_ROW& r : pool->rows) {
        EXPECT_TRUE(seen.insert(r.club).second);
        EXPECT_EQ(r.club->reserve_division, pool->record) << r.club->name;
        EXPECT_NE(r.club->division, p.first->record);
        EXPECT_NE(r.club->division, p.second->record);
    }
    const DATE d = on(3, 8, 2000);
    EXPECT_FALSE(pool->is_finished(1, 1));
    EXPECT_TRUE(pool->process_day(&d, 1));
    FIXTURE f;
    EXPECT_EQ(pool->allows_rearrangement(f), 0);
}

// A reserve team of a first-division club is barred from promotion in
// Segunda from the start; when its first team is relegated it goes down,
// with the news, and the highest-placed relegated club is reprieved; its
// withdrawn promotion passes to the next club. A reserve team in Segunda B
// goes down with a first team relegated from Segunda, and its group's next
// club takes its promotion.
TEST_F(SpainLeagues, ReserveTeamsAreBarredAndSentDownWithTheirFirstTeams) {
    lend_world();
    pair(first[19], second[2]);
    pair(second[21], groups[1][0], true);
    PYRAMID p = make_pyramid(true);
    EXPECT_EQ(p.second->find_club_row(second[2])->fate, SPA_SECOND::FATE_BARRED);
    // The final tables: the first division's last three down, Segunda's top
    // three up (the reserve team among them) and last four down.
    std::vector<int8_t> top(20, FATE_NONE);
    top[17] = top[18] = top[19] = FATE_RELEGATED;
    set_fates(p.first, top);
    std::vector<int8_t> sec(22, FATE_NONE);
    sec[0] = sec[1] = sec[2] = FATE_PROMOTED;
    sec[18] = sec[19] = sec[20] = sec[21] = FATE_RELEGATED;
    set_fates(p.second, sec);
    LEAGUE* group2 = p.sb->group_table(2);
    ASSERT_TRUE(group2);
    std::vector<int8_t> grp(20, FATE_NONE);
    grp[0] = FATE_PROMOTED;
    set_fates(group2, grp);
    news.clear();
    testing::internal::CaptureStderr();
    p.first->settle_reserve_teams();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const int8_t expected[22] = {0, 0, 3, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -2, 3, 3, 3};
    for (size_t k = 0; k < 22; ++k) EXPECT_EQ(p.second->rows[k].fate, expected[k]) << "row " << k;
    EXPECT_EQ(group2->rows[0].fate, FATE_RELEGATED) << "down with its first team";
    EXPECT_EQ(group2->rows[1].fate, FATE_PROMOTED) << "the next club of the group goes up";
    ASSERT_EQ(news_of(35), 4u) << "each reserve relegation to two divisions' managers";
    bool first_news = false, second_news = false;
    for (const NEWS_ITEM& n : news) {
        if (n.type != 35) continue;
        if (n.get_argument(1) == second[2]->id) {
            first_news = true;
            EXPECT_EQ(n.get_argument(0), p.second->record->id);
            EXPECT_EQ(n.get_argument(2), first[19]->id);
            EXPECT_EQ(n.get_argument(3), p.first->record->id);
        } else {
            second_news = true;
            EXPECT_EQ(n.get_argument(1), groups[1][0]->id);
            EXPECT_EQ(n.get_argument(0), p.sb->record->id);
            EXPECT_EQ(n.get_argument(2), second[21]->id);
            EXPECT_EQ(n.get_argument(3), p.second->record->id);
        }
        EXPECT_EQ(n.get_argument(4), 1);
    }
    EXPECT_TRUE(first_news && second_news);
}

// Without Segunda B a reserve team whose first team comes down into Segunda
// goes to group B1 with the relegated clubs, and as many clubs come up from
// the Lower Division's table: a reserve team of a Segunda club is passed
// over, one of a first-division club may come up.
TEST_F(SpainLeagues, WithoutSegundaBSegundaIsRefilledFromTheLowerDivision) {
    lend_world();
    pair(first[19], second[5]);
    PYRAMID p = make_pyramid(false);
    SPA_LOWER* pool = p.first->lower_league;
    ASSERT_TRUE(pool);
    // A reserve team of a Segunda club in the pool's first row.
    pair(second[10], pool->rows[0].club, true);
    std::vector<int8_t> top(20, FATE_NONE);
    top[17] = top[18] = top[19] = FATE_RELEGATED;
    set_fates(p.first, top);
    std::vector<int8_t> sec(22, FATE_NONE);
    sec[0] = sec[1] = sec[3] = FATE_PROMOTED;
    sec[18] = sec[19] = sec[20] = sec[21] = FATE_RELEGATED;
    set_fates(p.second, sec);
    const std::vector<qx3_club*> pool_order = clubs_of(*pool);
    std::vector<qx3_club*> down = {second[5], second[18], second[19], second[20], second[21]};
    news.clear();
    p.first->process_promotion_relegation(1);
    testing::internal::CaptureStderr();
    p.first->refill_second_division();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (qx3_club* c : down) EXPECT_EQ(c->division, rec(well_known::SPANISH_SECOND_DIVISION_B1)) << c->name;
    EXPECT_EQ(news_of(35), 2u);
    // Five up: the pool's rows 1 to 5 (row 0 is passed over).
    EXPECT_EQ(pool_order[0]->division == p.second->record, false);
    for (size_t k = 1; k <= 5; ++k) EXPECT_EQ(pool_order[k]->division, p.second->record) << k;
    int32_t members = 0;
    for (int32_t i = 0; i < database.club_count; ++i) members += database.clubs[i].division == p.second->record;
    EXPECT_EQ(members, 22);
}

// The promotion groups take, by one of the three patterns, one club of each
// group and place; the relegation play-off the four 16th-placed clubs in
// group order; every pattern comes up over the seeds.
TEST_F(SpainLeagues, ThePromotionGroupsMixEveryGroupAndPlace) {
    lend_world();
    PYRAMID p = make_pyramid(true);
    // Group (1-4) of each place of promotion groups A-D, pattern by pattern.
    const int expected[3][4][4] = {
        {{2, 1, 4, 3}, {4, 3, 2, 1}, {1, 2, 3, 4}, {3, 4, 1, 2}},
        {{3, 2, 1, 4}, {2, 3, 4, 1}, {4, 1, 3, 2}, {1, 4, 2, 3}},
        {{4, 3, 1, 2}, {1, 2, 4, 3}, {2, 4, 3, 1}, {3, 1, 2, 4}},
    };
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40 && seen.size() < 3; ++seed) {
        SCOPED_TRACE(seed);
        // Back to the end of the groups.
        for (int32_t k = 3; k <= 8; ++k) {
            delete p.sb->stages[static_cast<size_t>(k)];
            p.sb->stages[static_cast<size_t>(k)] = nullptr;
        }
        p.sb->last_stage_index = 2;
        p.sb->planned_stage_count = SPA_SECOND_B::STAGES;
        seed_random(seed);
        testing::internal::CaptureStderr();
        p.sb->advance_stage();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(p.sb->last_stage_index, SPA_SECOND_B::PLAYOFF);
        // Which pattern: the one whose Promotion Group A holds the clubs.
        auto* a = static_cast<LEAGUE*>(p.sb->stages[3]);
        int k = -1;
        for (int c = 0; c < 3; ++c) {
            std::set<qx3_club*> want;
            for (int i = 0; i < 4; ++i) want.insert(p.sb->group_table(expected[c][0][i])->rows[static_cast<size_t>(i)].club);
            if (want == as_set(clubs_of(*a))) k = c;
        }
        ASSERT_GE(k, 0);
        seen.insert(k);
        for (int g = 0; g < 4; ++g) {
            auto* pg = static_cast<LEAGUE*>(p.sb->stages[static_cast<size_t>(3 + g)]);
            ASSERT_EQ(pg->rows.size(), 4u);
            EXPECT_EQ(pg->stage_code, 1101 + g);
            EXPECT_EQ(pg->zone_counts[0], 1);
            EXPECT_EQ(pg->league_flags, 0x22);
            EXPECT_EQ(pg->schedule_count, 6);
            std::set<qx3_club*> clubs;
            for (int i = 0; i < 4; ++i) clubs.insert(p.sb->group_table(expected[k][g][i])->rows[static_cast<size_t>(i)].club);
            EXPECT_EQ(as_set(clubs_of(*pg)), clubs) << "group " << g;
        }
        auto* playoff = static_cast<CUP*>(p.sb->stages[SPA_SECOND_B::PLAYOFF]);
        ASSERT_EQ(playoff->entries.size(), 4u);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(playoff->entries[static_cast<size_t>(g)].club, p.sb->group_table(g + 1)->rows[15].club);
        EXPECT_EQ(playoff->stage_code, 280);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// The play-off on scripted results: each first club of a tie wins; the
// two losers meet in the final as soon as the play-off is over, while the
// promotion groups still play; the final's loser is relegated and recorded,
// the winners saved.
TEST_F(SpainLeagues, TheRelegationPlayOffAndItsFinal) {
    lend_world();
    PYRAMID p = make_pyramid(true);
    seed_random(5);
    testing::internal::CaptureStderr();
    for (int32_t g = 1; g <= 4; ++g) p.sb->group_table(g)->rows[15].fate = FATE_RELEGATION_PLAY_OFF;
    p.sb->advance_stage();
    auto* playoff = static_cast<CUP*>(p.sb->stages[SPA_SECOND_B::PLAYOFF]);
    ASSERT_TRUE(playoff);
    std::vector<qx3_club*> sixteenth;
    for (int32_t g = 1; g <= 4; ++g) sixteenth.push_back(p.sb->group_table(g)->rows[15].club);
    // Every match level; each play-off tie goes to the away side of its
    // second leg on penalties.
    auto script = [](FIXTURE& f) {
        f.home_goals = 1;
        f.away_goals = 1;
        if (f.stage_index >= SPA_SECOND_B::PLAYOFF) {
            f.home_goals_aet = 1;
            f.away_goals_aet = 1;
            f.home_shootout = 4;
            f.away_shootout = 5;
        }
    };
    cup_play::play_days({p.sb}, on(14, 4, 2001), on(30, 4, 2001), script);
    EXPECT_TRUE(playoff->is_finished(0, 0));
    ASSERT_EQ(p.sb->last_stage_index, SPA_SECOND_B::PLAYOFF_FINAL) << "made while the promotion groups play";
    EXPECT_FALSE(p.sb->stages[3]->is_finished(0, 0));
    auto* final_tie = static_cast<CUP*>(p.sb->stages[SPA_SECOND_B::PLAYOFF_FINAL]);
    ASSERT_EQ(final_tie->entries.size(), 2u);
    std::set<qx3_club*> losers;
    for (const CUP_TEAM_ENTRY& e : playoff->entries)
        if (e.fate == CUP_FATE_RUNNER_UP) losers.insert(e.club);
    EXPECT_EQ(losers.size(), 2u);
    EXPECT_EQ(std::set<qx3_club*>({final_tie->entries[0].club, final_tie->entries[1].club}), losers);
    for (const CUP_TEAM_ENTRY& e : playoff->entries)
        if (e.fate == CUP_FATE_WINNER) EXPECT_EQ(p.sb->group_of(e.club)->find_club_row(e.club)->fate, FATE_NOTHING_TO_PLAY_FOR);
    records.calls.clear();
    cup_play::play_days({p.sb}, on(1, 5, 2001), on(12, 5, 2001), script);
    testing::internal::GetCapturedStderr();
    cup_checks::check_knock_out(final_tie, "relegation final");
    int32_t down = 0, saved = 0;
    for (qx3_club* c : losers) {
        const int8_t fate = p.sb->group_of(c)->find_club_row(c)->fate;
        down += fate == FATE_RELEGATED;
        saved += fate == FATE_NOTHING_TO_PLAY_FOR;
    }
    EXPECT_EQ(down, 1);
    EXPECT_EQ(saved, 1);
    int32_t relegations = 0;
    for (const auto& call : records.calls) relegations += call.kind == "relegation";
    EXPECT_EQ(relegations, 1);
}

// The change of season with Segunda B: replacements found before anyone
// goes down (too few: nobody moves), the relegated to "A Lower Division"
// and as many up, a reserve team of a Segunda B first team passed over;
// then the regrouping: the 20 southernmost into B4, the others west to
// east into B1, B2, B3, clubs without a city last.
TEST_F(SpainLeagues, SegundaBIsRefilledAndRegroupedByItsCities) {
    lend_world(30);
    PYRAMID p = make_pyramid(true);
    // Places: latitude falls with the index, longitude rises.
    std::vector<qx3_club*> all;
    p.sb->get_club_list(all);
    for (size_t k = 0; k < all.size(); ++k) place(all[k], 50.0 - 0.1 * static_cast<double>(k), -9.0 + 0.1 * static_cast<double>(k), k != 3);
    for (size_t k = 0; k < lower.size(); ++k) place(lower[k], 30.0, 10.0 + static_cast<double>(k));
    // Relegation: rows 16-19 of group 1 and the final's loser in group 3.
    for (int32_t g = 1; g <= 4; ++g) set_fates(p.sb->group_table(g), {});
    for (size_t k = 16; k < 20; ++k) p.sb->rows[k].fate = FATE_RELEGATED;
    p.sb->group_table(3)->rows[15].fate = FATE_RELEGATED;
    std::vector<qx3_club*> relegated = {p.sb->rows[16].club, p.sb->rows[17].club, p.sb->rows[18].club,
                                        p.sb->rows[19].club, p.sb->group_table(3)->rows[15].club};
    // A reserve team of a club that stays in Segunda B cannot come up.
    pair(p.sb->rows[0].club, lower[0]);
    // Too few candidates: nothing moves.
    std::vector<qx3_club_comp*> kept;
    for (size_t k = 2; k < lower.size(); ++k) lower[k]->division = nullptr;
    testing::internal::CaptureStderr();
    p.first->relegate_from_second_b();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    for (qx3_club* c : relegated) EXPECT_EQ(c->division, p.sb->record);
    for (size_t k = 2; k < lower.size(); ++k) lower[k]->division = rec(well_known::A_LOWER_DIVISION);
    testing::internal::CaptureStderr();
    p.first->relegate_from_second_b();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (qx3_club* c : relegated) {
        EXPECT_EQ(c->division, rec(well_known::A_LOWER_DIVISION)) << c->name;
        EXPECT_EQ(c->reserve_division, nullptr);
    }
    EXPECT_EQ(lower[0]->division, rec(well_known::A_LOWER_DIVISION)) << "a reserve team stays below";
    int32_t risers = 0;
    for (qx3_club* c : lower) risers += c->division == p.sb->record;
    EXPECT_EQ(risers, 5);
    // The regrouping.
    testing::internal::CaptureStderr();
    p.first->regroup_second_b();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::vector<qx3_club*> now;
    for (int32_t i = 0; i < database.club_count; ++i)
        if (database.clubs[i].division == p.sb->record) now.push_back(&database.clubs[i]);
    ASSERT_EQ(now.size(), 80u);
    auto lat = [](const qx3_club* c) { return c->stadium && c->stadium->city ? c->stadium->city->latitude : 1e9; };
    auto lon = [](const qx3_club* c) { return c->stadium && c->stadium->city ? c->stadium->city->longtitude : 1e9; };
    std::vector<qx3_club*> by_lat(now);
    std::stable_sort(by_lat.begin(), by_lat.end(), [&](auto* a, auto* b) { return lat(a) < lat(b); });
    std::set<qx3_club*> south(by_lat.begin(), by_lat.begin() + 20);
    std::vector<qx3_club*> rest(by_lat.begin() + 20, by_lat.end());
    std::stable_sort(rest.begin(), rest.end(), [&](auto* a, auto* b) { return lon(a) < lon(b); });
    for (qx3_club* c : south) EXPECT_EQ(c->reserve_division, group_record(3)) << c->name;
    for (size_t k = 0; k < 60; ++k) EXPECT_EQ(rest[k]->reserve_division, group_record(static_cast<int32_t>(k / 20))) << k;
    EXPECT_EQ(all[3]->reserve_division, group_record(2)) << "no city: last, in the easternmost group";
    // Short of 80: reported, the groups unchanged.
    now[0]->division = nullptr;
    qx3_club_comp* before = now[1]->reserve_division;
    testing::internal::CaptureStderr();
    p.first->regroup_second_b();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(now[1]->reserve_division, before);
}

// The first division's table zones: 17th and 18th as best count as 16th,
// as worst as 19th; Segunda B's groups scale by four, its promotion groups
// map to 1, 5, 9, 13 and its play-offs to 59 and 63.
TEST_F(SpainLeagues, TheTableZonesOfTheFirstDivisionAndSegundaB) {
    lend_world();
    PYRAMID p = make_pyramid(true);
    qx3_club* c = p.first->rows[0].club;
    struct CASE {
        int stage;
        uint8_t in[3], out[3];
    };
    const CASE first_cases[] = {{-1, {5, 17, 18}, {5, 16, 19}}, {-1, {17, 18, 17}, {17, 16, 19}}, {-1, {3, 2, 20}, {3, 2, 20}}};
    for (const CASE& k : first_cases) {
        TEAM_STATS_ROW* row = p.first->set_club_table_zones(c, k.stage, k.in[0], k.in[1], k.in[2]);
        ASSERT_TRUE(row);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(row->zones[i], k.out[i]) << i;
    }
    qx3_club* s = p.sb->rows[0].club;
    const CASE sb_cases[] = {{-1, {5, 3, 2}, {17, 1, 13}}, {1, {20, 6, 20}, {77, 21, 77}}, {4, {2, 3, 4}, {5, 9, 13}},
                             {5, {1, 7, 4}, {1, 7, 13}},   {7, {1, 5, 3}, {1, 59, 3}},   {7, {3, 5, 2}, {3, 63, 2}},
                             {7, {2, 5, 1}, {2, 59, 1}},   {7, {2, 3, 2}, {2, 63, 2}},   {7, {2, 4, 2}, {2, 4, 2}},
                             {8, {2, 4, 4}, {2, 63, 4}},   {8, {4, 5, 3}, {4, 5, 3}}};
    for (const CASE& k : sb_cases) {
        SCOPED_TRACE(testing::Message() << "stage " << k.stage << " " << int(k.in[0]) << "," << int(k.in[1]) << "," << int(k.in[2]));
        TEAM_STATS_ROW* row = p.sb->set_club_table_zones(s, k.stage, k.in[0], k.in[1], k.in[2]);
        ASSERT_TRUE(row);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(row->zones[i], k.out[i]) << i;
    }
}

// The cup sleeps until the European places of its season are known; then
// 7 European clubs, 13 other first-division and 21 second-division clubs
// give 73 clubs: 32 lower clubs (the best placed of Segunda B last), the
// divisions above them; an eighth European club and an Intertoto club
// enter with their division; reserve teams never; last season's divisions
// count. Its three saved bytes bring the same round table back.
TEST_F(SpainLeagues, TheCupChoosesItsClubsOnceTheEuropeanPlacesAreKnown) {
    lend_world(30);
    set_flag(true);
    UEFA_SEEDING seeding;
    seeding.season_year = 1999;
    uefa_seeding = &seeding;
    for (qx3_club* c : first) c->last_division = rec(well_known::SPANISH_FIRST_DIVISION);
    for (qx3_club* c : second) c->last_division = rec(well_known::SPANISH_SECOND_DIVISION);
    for (int32_t g = 0; g < 4; ++g)
        for (size_t k = 0; k < groups[g].size(); ++k) {
            groups[g][k]->last_division = group_record(g);
            groups[g][k]->last_position = static_cast<int8_t>(k + 1);
        }
    for (qx3_club* c : lower) c->last_division = rec(well_known::A_LOWER_DIVISION);
    // Eight clubs in Europe, one more in the Intertoto Cup; a reserve team
    // in Segunda; the current division does not count.
    for (size_t k = 0; k < 8; ++k) first[k]->continental_qualification = well_known::UEFA_CUP;
    first[8]->continental_qualification = well_known::INTER_TOTO_CUP;
    pair(first[19], second[21]);
    second[0]->division = rec(well_known::SPANISH_FIRST_DIVISION);
    auto* cup = quiet<SPA_CUP>(well_known::SPANISH_CUP, 2000);
    EXPECT_EQ(cup->active, 0);
    EXPECT_EQ(cup->entries.size(), 78u) << "the construction counts' size";
    EXPECT_EQ(cup->marker, 27);
    EXPECT_EQ(cup->prize_base, 1000000);
    const DATE today = on(20, 6, 2000);
    testing::internal::CaptureStderr();
    cup->process_day(&today, 1);
    EXPECT_EQ(cup->active, 0) << "the seeding year has not come";
    seeding.season_year = 2000;
    cup->process_day(&today, 0);
    EXPECT_EQ(cup->active, 0) << "only at the end of the day";
    cup->process_day(&today, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(cup->active, 1);
    EXPECT_EQ(cup->european_entrants, 7);
    EXPECT_EQ(cup->first_division_entrants, 13);
    EXPECT_EQ(cup->second_division_entrants, 21);
    ASSERT_EQ(cup->team_count, 73);
    ASSERT_EQ(cup->entries.size(), 73u);
    EXPECT_EQ(cup->round_table[0].tie_count, 16);
    EXPECT_EQ(cup->round_table[1].team_count, 50);
    EXPECT_EQ(cup->round_table[2].team_count, 32);
    std::set<qx3_club*> seen;
    for (const CUP_TEAM_ENTRY& e : cup->entries) {
        ASSERT_TRUE(e.club);
        EXPECT_TRUE(seen.insert(e.club).second);
        EXPECT_EQ(e.seed, 0);
    }
    EXPECT_FALSE(seen.count(second[21])) << "a reserve team";
    // Lower clubs: group B1's best placed last.
    EXPECT_EQ(cup->entries[31].club->last_position, 1);
    EXPECT_EQ(cup->entries[0].club->last_position, 8);
    for (size_t k = 0; k < 32; ++k) EXPECT_TRUE(cup->entries[k].club->last_division != rec(well_known::SPANISH_FIRST_DIVISION));
    // Second division from entry 32 (in list order), first division, Europe.
    EXPECT_EQ(cup->entries[32].club, second[0]) << "by its last division";
    for (size_t k = 0; k < 13; ++k) EXPECT_EQ(cup->entries[53 + k].club, first[7 + k]) << "the eighth European club with its division";
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(cup->entries[66 + k].club, first[k]);
    // Saved and loaded before the next choice: the same counts.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cup->save_cup_to_disk(1), 1);
    for (COMP*& entry : comp_table)
        if (entry == cup) entry = nullptr;
    auto* back = make<SPA_CUP>(well_known::SPANISH_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(back->european_entrants, 7);
    EXPECT_EQ(back->first_division_entrants, 13);
    EXPECT_EQ(back->second_division_entrants, 21);
    EXPECT_EQ(back->entries.size(), 73u);
    EXPECT_EQ(back->round_table.size(), 7u);
    EXPECT_EQ(back->round_table[1].team_count, 50);
    // The next season waits with a table of the same size.
    testing::internal::CaptureStderr();
    back->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(back->active, 0);
    EXPECT_EQ(back->season_year, 2001);
    EXPECT_EQ(back->entries.size(), 73u);
    EXPECT_EQ(back->round_table[1].team_count, 50);
}

// The three saved bytes, in their order, after the cup's state.
TEST_F(SpainLeagues, TheCupSavesItsCountsInThreeBytes) {
    lend_world();
    auto* cup = quiet<SPA_CUP>(well_known::SPANISH_CUP, 2000);
    cup->first_division_entrants = 12;
    cup->european_entrants = 5;
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    cup->save_extra(f);
    EXPECT_EQ(std::ftell(f), 3);
    std::rewind(f);
    uint8_t bytes[3] = {};
    ASSERT_EQ(std::fread(bytes, 1, 3, f), 3u);
    EXPECT_EQ(bytes[0], 12);
    EXPECT_EQ(bytes[1], 5);
    EXPECT_EQ(bytes[2], 1);
    std::rewind(f);
    cup->european_entrants = 0;
    EXPECT_EQ(cup->load_extra(f), 1);
    EXPECT_EQ(cup->european_entrants, 5);
    // A short file.
    std::FILE* g = std::tmpfile();
    std::fputc(3, g);
    std::rewind(g);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cup->load_extra(g), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    std::fclose(f);
    std::fclose(g);
}

// The super cup: the cup winner against the champion; after a double the
// cup's runner-up; without its clubs not played that season.
TEST_F(SpainLeagues, TheSuperCupMeetsTheCupWinnerAndTheChampion) {
    lend_world();
    current_date = on(1, 5, 2000);
    record(well_known::SPANISH_CUP, first[3], first[4]);
    record(well_known::SPANISH_FIRST_DIVISION, first[0], first[1]);
    auto* super = quiet<SPA_SUPER>(well_known::SPANISH_SUPER_CUP, 2000);
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, first[3]);
    EXPECT_EQ(super->entries[1].club, first[0]);
    EXPECT_EQ(super->marker, 26);
    EXPECT_EQ(super->substitutes_named, 7);
    current_date = on(1, 5, 2001);
    record(well_known::SPANISH_CUP, first[0], first[6]);
    record(well_known::SPANISH_FIRST_DIVISION, first[0], first[1]);
    ASSERT_EQ(super->select_clubs(), 1);
    EXPECT_EQ(super->entries[0].club, first[6]) << "the cup's runner-up after a double";
    EXPECT_EQ(super->entries[1].club, first[0]);
    hide_history(well_known::SPANISH_CUP);
    for (qx3_club_comp_history* e : added)
        if (e->competition == rec(well_known::SPANISH_CUP)) e->competition = nullptr;
    testing::internal::CaptureStderr();
    super->start_new_season();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(super->entries.empty());
    EXPECT_EQ(super->active, 0);
    EXPECT_TRUE(super->is_season_over());
}
