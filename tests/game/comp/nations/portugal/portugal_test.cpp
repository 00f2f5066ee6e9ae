// The Portuguese competitions: the league calendars and the cups' rounds
// over 28 seasons, the Super Cup over two legs in 2000 and one match after,
// a new game's three levels (and the first season's conversion of the zone
// records), the B-team rules before the exchange, the zones by latitude,
// the exchanges with and without the third level, the cup's entries and
// replays, and the Super Cup's clubs.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "utils.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_play.h"
#include "league_stage.h"
#include "news.h"
#include "por_cup.h"
#include "por_prm.h"
#include "por_second.h"
#include "por_second_b.h"
#include "por_super.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(PortugalCalendars, EachLeagueCalendarKeepsItsCountAndOrderOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        nation_world::check_calendar(POR_PRM::calendar(year), 34, year, "premier");
        nation_world::check_calendar(POR_SECOND::calendar(year), 34, year, "second");
        nation_world::check_calendar(POR_SECOND_B::calendar(year), 38, year, "second b");
    }
    // 2000: 22 August (a Tuesday) back to Sunday 20 August; 14 May 2001 (a
    // Monday) back to Sunday 13 May.
    const auto p = POR_PRM::calendar(2000);
    EXPECT_EQ(day_of(p[0], 2000), on(20, 7, 2000));
    EXPECT_EQ(day_of(p[5], 2000), on(1, 9, 2000));
    EXPECT_EQ(day_of(p[33], 2000), on(13, 4, 2001));
    EXPECT_EQ(p[0].time_slot, 1);
    // Friday, Saturday and Monday evenings; two on the Saturday rounds; none
    // in the last.
    EXPECT_EQ(picks(p[0]), 3);
    EXPECT_EQ(p[0].moved_matches[0].weekday, 4);
    EXPECT_EQ(p[0].moved_matches[1].weekday, 5);
    EXPECT_EQ(p[0].moved_matches[2].weekday, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p[0].moved_matches[k].time_slot, 2);
        EXPECT_EQ(p[0].moved_matches[k].notice, 1);
    }
    EXPECT_EQ(picks(p[23]), 2);
    EXPECT_EQ(picks(p[30]), 2);
    EXPECT_EQ(picks(p[32]), 3);
    EXPECT_EQ(picks(p[33]), 0);
    // The Second Division: Saturday 30 September for 2 October, one Sunday
    // pick but in the Saturday rounds and the last four.
    const auto s = POR_SECOND::calendar(2000);
    EXPECT_EQ(day_of(s[5], 2000), on(30, 8, 2000));
    EXPECT_EQ(day_of(s[4], 2000), day_of(p[4], 2000));
    for (int i : {0, 4, 6, 22, 24, 29}) {
        EXPECT_EQ(picks(s[static_cast<size_t>(i)]), 1) << i;
        EXPECT_EQ(s[static_cast<size_t>(i)].moved_matches[0].weekday, 6);
        EXPECT_EQ(s[static_cast<size_t>(i)].moved_matches[0].time_slot, 2);
    }
    for (int i : {5, 23, 30, 31, 32, 33}) EXPECT_EQ(picks(s[static_cast<size_t>(i)]), 0) << i;
    // The third level: Wednesday 6 December evening for 8 December, Sunday
    // 10 June 2001 the last; no television.
    const auto b = POR_SECOND_B::calendar(2000);
    EXPECT_EQ(day_of(b[0], 2000), on(27, 7, 2000));
    EXPECT_EQ(day_of(b[11], 2000), on(6, 11, 2000));
    EXPECT_EQ(b[11].time_slot, 2);
    EXPECT_EQ(b[10].time_slot, 1);
    EXPECT_EQ(day_of(b[37], 2000), on(10, 5, 2001));
    for (const auto& e : b) EXPECT_EQ(picks(e), 0);
}

TEST(PortugalCups, TheCupsRoundsAsTheirTablesGiveThem) {
    for (int16_t year = 2000; year < 2028; ++year) {
        const std::vector<CUP_ROUND> r = POR_CUP::rounds(year);
        ASSERT_EQ(r.size(), 8u);
        struct ROW {
            int16_t code, teams, ties, entrants, first;
            uint8_t type, replays, days;
            uint16_t rules[3];
        } rows[8] = {{20, 128, 64, 128, 0, 4, 1, 3, {2, 3, 0}},   {30, 82, 41, 18, 128, 4, 1, 8, {2, 3, 0}},
                     {40, 58, 29, 17, 146, 4, 1, 17, {2, 3, 0}},  {50, 30, 15, 1, 163, 4, 1, 0, {2, 3, 0}},
                     {60, 15, 7, 0, 0, 4, 1, 7, {2, 3, 0}},       {120, 8, 4, 0, 0, 6, 1, 7, {2, 3, 0}},
                     {130, 4, 2, 0, 0, 6, 1, 7, {2, 3, 0}},       {150, 2, 1, 0, 0, 6, 0, 4, {3, 0, 0}}};
        int32_t entered = 0;
        for (size_t k = 0; k < 8; ++k) {
            SCOPED_TRACE(testing::Message() << year << " round " << k);
            const ROW& w = rows[k];
            EXPECT_EQ(r[k].round_code, w.code);
            EXPECT_EQ(r[k].fixture_round, static_cast<int16_t>(k));
            EXPECT_EQ(r[k].team_count, w.teams);
            EXPECT_EQ(r[k].tie_count, w.ties);
            EXPECT_EQ(r[k].entrant_count, w.entrants);
            if (w.entrants) EXPECT_EQ(r[k].first_entrant, entered);
            entered += w.entrants;
            EXPECT_EQ(r[k].fixture_type, w.type);
            EXPECT_EQ(r[k].max_replays, w.replays);
            EXPECT_EQ(r[k].replay_days, w.days);
            EXPECT_EQ(r[k].match_rules, w.rules[0]);
            EXPECT_EQ(r[k].replay_rules, w.rules[1]);
            EXPECT_EQ(r[k].second_replay_rules, w.rules[2]);
            EXPECT_EQ(r[k].legs, 1);
            EXPECT_EQ(r[k].venue_flags, k == 7 ? 4 : 0);
            // Each round drawn after the one before was played, and played
            // after its draw, within the season.
            const DATE draw = cup_checks::draw_of(r[k], year), match = cup_checks::match_of(r[k], year);
            EXPECT_TRUE(match > draw);
            EXPECT_TRUE(draw > on(1, 5, year) && on(30, 5, year + 1) > match);
            if (k > 0) EXPECT_TRUE(draw > cup_checks::match_of(r[k - 1], year) || k == 1);
        }
        EXPECT_EQ(entered, 164);
        // The Super Cup: in August, over two legs in 2000 only.
        const std::vector<CUP_ROUND> s = POR_SUPER::rounds(year);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].team_count, 2);
        EXPECT_EQ(s[0].tie_count, 1);
        EXPECT_EQ(s[0].entrant_count, 2);
        EXPECT_EQ(s[0].fixture_type, 6);
        EXPECT_EQ(s[0].max_replays, 1);
        EXPECT_EQ(s[0].replay_days, 151);
        EXPECT_EQ(s[0].second_replay_rules, 3);
        EXPECT_EQ(s[0].legs, year == 2000 ? 2 : 1);
        EXPECT_EQ(s[0].venue_flags, year == 2000 ? 0 : 4);
        EXPECT_EQ(s[0].match_rules, year == 2000 ? 0 : 3);
        EXPECT_EQ(s[0].replay_rules, 0);
        EXPECT_EQ(cup_checks::match_of(s[0], year).get_day_of_week(), 5);
    }
    // 2000: the Second Round drawn on Friday 8 September and played on
    // Sunday 17 September; the final on Sunday 20 May 2001; the Super Cup on
    // Saturday 12 August and its second leg 151 days later.
    const std::vector<CUP_ROUND> r = POR_CUP::rounds(2000);
    EXPECT_EQ(cup_checks::draw_of(r[0], 2000), on(8, 8, 2000));
    EXPECT_EQ(cup_checks::match_of(r[0], 2000), on(17, 8, 2000));
    EXPECT_EQ(cup_checks::match_of(r[7], 2000), on(20, 4, 2001));
    EXPECT_EQ(r[4].time_slot, 2);
    const std::vector<CUP_ROUND> s = POR_SUPER::rounds(2000);
    EXPECT_EQ(cup_checks::match_of(s[0], 2000), on(12, 7, 2000));
    EXPECT_EQ(cup_checks::draw_of(s[0], 2000), on(8, 6, 2000));
}

namespace {

class PortugalLeagues : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> premier, second, north, central, south, third;
    std::deque<qx3_city> cities;
    std::deque<qx3_stadium> grounds;
    std::map<qx3_club*, qx3_stadium*> old_grounds;
    int32_t saved_pairs[4] = {-1, -1, -1, -1};
    uint8_t saved_selection = 0;
    std::vector<uint8_t> saved_marks;
    std::vector<NEWS_ITEM> news;
    POR_PRM* top = nullptr;
    POR_SECOND* second_division = nullptr;
    POR_SECOND_B* third_level = nullptr;

    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    static qx3_nation* portugal() { return comp_world::nation(well_known::PORTUGAL); }
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        saved_pairs[0] = well_known::SPORT_LISBOA_E_BENFICA;
        saved_pairs[1] = well_known::SPORT_LISBOA_E_BENFICA_B;
        saved_pairs[2] = well_known::FUTEBOL_CLUBE_DO_PORTO;
        saved_pairs[3] = well_known::FUTEBOL_CLUBE_DO_PORTO_B;
        saved_selection = portugal()->league_selection;
        for (int32_t i = 0; i < database.club_count; ++i) saved_marks.push_back(database.clubs[i].is_b_team);
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
        finance_manager = &money;
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        for (auto& [club, ground] : old_grounds) club->stadium = ground;
        well_known::SPORT_LISBOA_E_BENFICA = saved_pairs[0];
        well_known::SPORT_LISBOA_E_BENFICA_B = saved_pairs[1];
        well_known::FUTEBOL_CLUBE_DO_PORTO = saved_pairs[2];
        well_known::FUTEBOL_CLUBE_DO_PORTO_B = saved_pairs[3];
        for (int32_t i = 0; i < database.club_count && static_cast<size_t>(i) < saved_marks.size(); ++i)
            database.clubs[i].is_b_team = saved_marks[static_cast<size_t>(i)];
        if (portugal()) portugal()->league_selection = saved_selection;
        NationLeagues::TearDown();
    }
    // The divisions' clubs; the zones' clubs as the database names them in
    // its first season (the zone records as their divisions) or already
    // converted.
    void lend_world(bool as_zone_records, size_t third_clubs = 12) {
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary; ++i)
            if (database.clubs[i].nation == portugal()) database.clubs[i].nation = comp_world::nation(well_known::ENGLAND);
        premier = lent.lend(18, rec(well_known::PORTUGUESE_PREMIER_DIVISION), well_known::PORTUGAL);
        second = lent.lend(18, rec(well_known::PORTUGUESE_SECOND_DIVISION), well_known::PORTUGAL);
        const int32_t zones[3] = {well_known::PORTUGUESE_SECOND_DIVISION_B_NORTH,
                                  well_known::PORTUGUESE_SECOND_DIVISION_B_CENTRAL,
                                  well_known::PORTUGUESE_SECOND_DIVISION_B_SOUTH};
        std::vector<qx3_club*>* lists[3] = {&north, &central, &south};
        const size_t sizes[3] = {20, 19, 20};
        for (int z = 0; z < 3; ++z) {
            if (as_zone_records)
                *lists[z] = lent.lend(sizes[z], rec(zones[z]), well_known::PORTUGAL);
            else
                *lists[z] = lent.lend(sizes[z], rec(well_known::PORTUGUESE_SECOND_DIVISION_B), well_known::PORTUGAL,
                                      rec(zones[z]));
        }
        third = lent.lend(third_clubs, rec(well_known::PORTUGUESE_THIRD_DIVISION), well_known::PORTUGAL);
    }
    // More Third Division clubs from any clubs of the world not yet lent
    // (the cup needs more than the English clubs).
    void lend_more_third(size_t n) {
        std::set<const qx3_club*> used;
        for (auto* list : {&premier, &second, &north, &central, &south, &third})
            for (const qx3_club* c : *list) used.insert(c);
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary && n > 0; ++i) {
            qx3_club& c = database.clubs[i];
            if (used.count(&c)) continue;
            c.division = rec(well_known::PORTUGUESE_THIRD_DIVISION);
            c.reserve_division = nullptr;
            c.nation = portugal();
            third.push_back(&c);
            --n;
        }
        ASSERT_EQ(n, 0u) << "too few clubs in the mini world";
    }
    void make_pyramid(bool third_level_run, int16_t year = 2000) {
        portugal()->league_selection = static_cast<uint8_t>(third_level_run ? 6 : 2);
        top = make<POR_PRM>(well_known::PORTUGUESE_PREMIER_DIVISION, year);
        second_division = make<POR_SECOND>(well_known::PORTUGUESE_SECOND_DIVISION, year);
        if (third_level_run) third_level = make<POR_SECOND_B>(well_known::PORTUGUESE_SECOND_DIVISION_B, year);
    }
    LEAGUE* zone(int z) { return z == 0 ? third_level : static_cast<LEAGUE*>(third_level->stages[z - 1]); }
    void pair(qx3_club* senior, qx3_club* b_team, bool second_pair = false) {
        (second_pair ? well_known::FUTEBOL_CLUBE_DO_PORTO : well_known::SPORT_LISBOA_E_BENFICA) = senior->id;
        (second_pair ? well_known::FUTEBOL_CLUBE_DO_PORTO_B : well_known::SPORT_LISBOA_E_BENFICA_B) = b_team->id;
        senior->is_b_team = 1;
        b_team->is_b_team = 1;
    }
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
    // The fates the place counts give, the barred rows kept.
    static void give_fates(LEAGUE* l) {
        const size_t n = l->rows.size();
        for (size_t i = 0; i < n; ++i) {
            LEAGUE_ROW& r = l->rows[i];
            if (r.fate == FATE_BARRED_FROM_PROMOTION) continue;
            r.fate = FATE_NONE;
            if (i < l->zone_counts[0]) r.fate = FATE_PROMOTED;
            if (i >= n - l->zone_counts[3]) r.fate = FATE_RELEGATED;
        }
    }
    static size_t index_of(LEAGUE* l, const qx3_club* c) {
        for (size_t i = 0; i < l->rows.size(); ++i)
            if (l->rows[i].club == c) return i;
        return l->rows.size();
    }
    static int8_t fate_of(LEAGUE* l, const qx3_club* c) {
        const size_t i = index_of(l, c);
        return i < l->rows.size() ? l->rows[i].fate : static_cast<int8_t>(99);
    }
    size_t reserve_news() const {
        size_t n = 0;
        for (const NEWS_ITEM& i : news) n += i.type == 35;
        return n;
    }
};

}  // namespace

// A new game: the settings of the three levels, the three zones of the
// third level in their tables (20, 19 and 20), the database's zone records
// turned into the division and the zone, the prize funds and the
// television money, and the third level's statistics positions.
TEST_F(PortugalLeagues, ANewGameSetsUpTheThreeLevelsAndConvertsTheZoneRecords) {
    lend_world(true);
    testing::internal::CaptureStderr();
    make_pyramid(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (size_t z = 0; z < 3; ++z)
        for (qx3_club* c : z == 0 ? north : z == 1 ? central : south) {
            EXPECT_EQ(c->division, rec(well_known::PORTUGUESE_SECOND_DIVISION_B));
            EXPECT_EQ(c->reserve_division, portugal::zone_record(static_cast<int32_t>(z)));
        }
    struct CASE {
        LEAGUE* league;
        size_t teams;
        int places[4];
        uint8_t breaks[4];
        int32_t prize;
        uint8_t prize_mode, named;
        int32_t upper, lower;
    } cases[] = {
        {top, 18, {0, 0, 0, 3}, {4, 1, 2, 3}, 17100000, 1, 7, -1, well_known::PORTUGUESE_SECOND_DIVISION},
        {second_division, 18, {3, 0, 0, 3}, {4, 1, 2, 3}, 8550000, 1, 7, well_known::PORTUGUESE_PREMIER_DIVISION,
         well_known::PORTUGUESE_SECOND_DIVISION_B},
        {third_level, 20, {1, 0, 0, 4}, {4, 1, 2, 0}, 0, 2, 5, well_known::PORTUGUESE_SECOND_DIVISION, -1},
    };
    for (const CASE& c : cases) {
        ASSERT_TRUE(c.league);
        SCOPED_TRACE(c.league->record->name);
        ASSERT_EQ(c.league->rows.size(), c.teams);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.league->zone_counts[k], c.places[k]);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.league->tie_break_rules[k], c.breaks[k]);
        EXPECT_EQ(c.league->prize_base, c.prize);
        EXPECT_EQ(c.league->prize_mode, c.prize_mode);
        EXPECT_EQ(c.league->substitutes_named, c.named);
        EXPECT_EQ(c.league->substitutes_used, 3);
        EXPECT_EQ(c.league->marker, 23);
        EXPECT_EQ(c.league->importance, 20);
        EXPECT_EQ(c.league->league_flags, 3);
        EXPECT_EQ(c.league->round_count, 2);
        EXPECT_EQ(c.league->parent_index, c.upper < 0 ? -1 : rec(c.upper)->id);
        EXPECT_EQ(c.league->next_linked_index, c.lower < 0 ? -1 : rec(c.lower)->id);
    }
    EXPECT_EQ(top->stage_code, 0);
    EXPECT_EQ(third_level->stage_code, 1107);
    ASSERT_EQ(third_level->last_stage_index, 1);
    ASSERT_EQ(zone(1)->rows.size(), 19u);
    ASSERT_EQ(zone(2)->rows.size(), 20u);
    EXPECT_EQ(zone(1)->stage_code, 1111);
    EXPECT_EQ(zone(2)->stage_code, 1110);
    std::vector<qx3_club*> listed;
    EXPECT_EQ(third_level->get_club_list(listed), 59);
    EXPECT_EQ(std::set<qx3_club*>(listed.begin(), listed.end()).size(), 59u);
    for (qx3_club* c : premier) EXPECT_EQ(money.tv[c], 1000000);
    for (qx3_club* c : second) EXPECT_EQ(money.tv[c], 0);
    // The zones' places interleave in the statistics: 1, 4, 7 ...
    ASSERT_TRUE(third_level->stats);
    std::set<int> starts;
    for (qx3_club* c : listed)
        if (const TEAM_STATS_ROW* r = third_level->stats->find_team_row(c)) starts.insert(r->ranking_position);
    EXPECT_TRUE(starts.count(1));
    EXPECT_TRUE(starts.count(58));
    EXPECT_FALSE(starts.count(2));
}

// The standing values of the third level's zones interleave: v becomes
// 3v - 2 for the own table and both stages.
TEST_F(PortugalLeagues, TheThirdLevelsStandingValuesInterleave) {
    lend_world(false);
    make_pyramid(true);
    ASSERT_TRUE(third_level && third_level->stats);
    for (int32_t stage : {-1, 0, 1}) {
        const TEAM_STATS_ROW* r = third_level->set_club_table_zones(north[0], stage, 2, 1, 20);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->zones[0], 4);
        EXPECT_EQ(r->zones[1], 1);
        EXPECT_EQ(r->zones[2], 58);
    }
}

// A B team in the Second Division below its senior club cannot be
// promoted; when the senior club is relegated the B team goes down with it,
// its promotion place passes on, and the best-placed relegated club stays up.
TEST_F(PortugalLeagues, BTeamsStayBelowTheirSeniorClubs) {
    lend_world(false);
    pair(premier[0], second[1]);
    make_pyramid(true);
    ASSERT_TRUE(top && second_division && third_level);
    EXPECT_EQ(fate_of(second_division, second[1]), FATE_BARRED_FROM_PROMOTION) << "barred at the club selection";
    // The final tables: the senior club relegated; the B team on top and,
    // to see its place freed, promoted.
    for (size_t i = 0; i < second_division->rows.size(); ++i)
        if (second_division->rows[i].club == second[1]) std::swap(second_division->rows[0], second_division->rows[i]);
    give_fates(top);
    give_fates(second_division);
    for (int z = 0; z < 3; ++z) give_fates(zone(z));
    top->find_club_row(premier[0])->fate = FATE_RELEGATED;
    second_division->rows[0].fate = FATE_PROMOTED;
    const qx3_club* fourth = second_division->rows[3].club;
    const qx3_club* best_relegated = second_division->rows[15].club;
    ASSERT_EQ(second_division->rows[3].fate, FATE_NONE);
    ASSERT_EQ(second_division->rows[15].fate, FATE_RELEGATED);
    news.clear();
    top->apply_b_team_rules();
    EXPECT_EQ(fate_of(second_division, second[1]), FATE_RELEGATED);
    EXPECT_EQ(fate_of(second_division, fourth), FATE_PROMOTED) << "the freed place";
    EXPECT_EQ(fate_of(second_division, best_relegated), FATE_NOTHING_TO_PLAY_FOR) << "reprieved";
    size_t promoted = 0, relegated = 0;
    for (const LEAGUE_ROW& r : second_division->rows) {
        promoted += r.fate == FATE_PROMOTED;
        relegated += r.fate == FATE_RELEGATED;
    }
    EXPECT_EQ(promoted, 3u);
    EXPECT_EQ(relegated, 3u);
    EXPECT_GE(reserve_news(), 1u);
}

// A B team that wins its zone while its senior club plays in the Second
// Division does not go up: the zone's next club does. A Second Division
// club relegated onto its B team's level sends the B team to the Third
// Division and its zone's place passes on.
TEST_F(PortugalLeagues, ZoneBTeamsGiveUpTheirPromotion) {
    lend_world(false);
    pair(second[0], north[0]);
    pair(second[17], central[0], true);
    make_pyramid(true);
    give_fates(top);
    give_fates(second_division);
    for (int z = 0; z < 3; ++z) give_fates(zone(z));
    // North: the B team on top; Central: the B team on top, its senior
    // club relegated.
    auto to_top = [](LEAGUE* l, qx3_club* c) {
        for (size_t i = 0; i < l->rows.size(); ++i)
            if (l->rows[i].club == c) std::swap(l->rows[0], l->rows[i]);
        for (LEAGUE_ROW& r : l->rows) r.fate = FATE_NONE;
        l->rows[0].fate = FATE_PROMOTED;
        for (size_t i = l->rows.size() - 4; i < l->rows.size(); ++i) l->rows[i].fate = FATE_RELEGATED;
    };
    to_top(zone(0), north[0]);
    to_top(zone(1), central[0]);
    second_division->find_club_row(second[0])->fate = FATE_NONE;
    second_division->find_club_row(second[17])->fate = FATE_RELEGATED;
    const qx3_club* north_second = zone(0)->rows[1].club;
    const qx3_club* central_second = zone(1)->rows[1].club;
    news.clear();
    top->apply_b_team_rules();
    EXPECT_EQ(fate_of(zone(0), north[0]), FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(fate_of(zone(0), north_second), FATE_PROMOTED);
    EXPECT_EQ(fate_of(zone(1), central[0]), FATE_RELEGATED);
    EXPECT_EQ(fate_of(zone(1), central_second), FATE_PROMOTED);
    EXPECT_GE(reserve_news(), 1u);
}

// The zones by latitude: the twenty southernmost South, the next nineteen
// Central, the rest North; a club without a city counts as the
// northernmost, and clubs at one latitude go by club id.
TEST_F(PortugalLeagues, TheThirdLevelIsRegroupedByLatitude) {
    lend_world(false);
    make_pyramid(true);
    std::vector<qx3_club*> all;
    for (auto* list : {&north, &central, &south})
        for (qx3_club* c : *list) all.push_back(c);
    ASSERT_EQ(all.size(), 59u);
    // Latitudes falling with the list: the last lent is southernmost.
    for (size_t k = 0; k < all.size(); ++k) place(all[k], 42.0 - 0.1 * static_cast<double>(k));
    place(all[58], 0, false);
    place(all[57], 42.0 - 0.1 * 56);
    top->regroup_second_division_b();
    const qx3_club_comp* south_rec = portugal::zone_record(2);
    const qx3_club_comp* central_rec = portugal::zone_record(1);
    const qx3_club_comp* north_rec = portugal::zone_record(0);
    // South first: 56 and 57 level (the lower id first), then 55, 54 ...
    // 0, and last 58 without a city.
    ASSERT_LT(all[56]->id, all[57]->id);
    for (size_t k = 0; k < 59; ++k) {
        SCOPED_TRACE(k);
        const size_t rank = k == 58 ? 58 : k == 56 ? 0 : k == 57 ? 1 : 57 - k;
        const qx3_club_comp* want = rank < 20 ? south_rec : rank < 39 ? central_rec : north_rec;
        EXPECT_EQ(all[k]->reserve_division, want);
    }
    std::vector<qx3_club*> tied = {all[57], all[56]};
    POR_PRM::sort_by_latitude(tied);
    EXPECT_EQ(tied[0], all[56]->id < all[57]->id ? all[56] : all[57]);
}

// Without the third level the Second Division's relegated clubs go to the
// North zone record and as many of the best-reputed zone clubs come up;
// with too few of them only as many go down as come up.
TEST_F(PortugalLeagues, WithoutTheThirdLevelTheZoneClubsComeUp) {
    lend_world(true);
    make_pyramid(false);
    ASSERT_EQ(second_division->next_linked_index, -1);
    give_fates(top);
    give_fates(second_division);
    std::vector<const qx3_club*> down;
    for (const LEAGUE_ROW& r : second_division->rows)
        if (r.fate == FATE_RELEGATED) down.push_back(r.club);
    ASSERT_EQ(down.size(), 3u);
    // Three zone clubs of high reputation and the rest low: by reputation
    // (with a few draws among the first tenth) three of the best come up.
    std::vector<qx3_club*> zone_clubs;
    for (auto* list : {&north, &central, &south})
        for (qx3_club* c : *list) {
            c->reputation = 10;
            zone_clubs.push_back(c);
        }
    south[4]->reputation = 9000;
    north[7]->reputation = 8000;
    central[2]->reputation = 7000;
    top->exchange_with_unrun_second_division_b();
    for (const qx3_club* c : down) EXPECT_EQ(c->division, portugal::zone_record(0)) << c->name;
    int32_t up = 0, strong = 0;
    for (const qx3_club* c : zone_clubs)
        if (c->division == rec(well_known::PORTUGUESE_SECOND_DIVISION)) {
            ++up;
            strong += c->reputation > 10;
        }
    EXPECT_EQ(up, 3);
    EXPECT_GE(strong, 1);
    int32_t members = 0;
    for (int32_t i = 0; i < database.club_count; ++i)
        members += database.clubs[i].division == rec(well_known::PORTUGUESE_SECOND_DIVISION);
    EXPECT_EQ(members, 18);
}

TEST_F(PortugalLeagues, WithTooFewZoneClubsOnlyAsManyGoDownAsComeUp) {
    lend_world(true);
    make_pyramid(false);
    give_fates(second_division);
    // Only two zone clubs remain Portuguese.
    for (auto* list : {&north, &central, &south})
        for (qx3_club* c : *list) c->nation = comp_world::nation(well_known::ENGLAND);
    north[0]->nation = portugal();
    north[1]->nation = portugal();
    const qx3_club* best_relegated = second_division->rows[15].club;
    const qx3_club* worst = second_division->rows[17].club;
    top->exchange_with_unrun_second_division_b();
    EXPECT_EQ(best_relegated->division, rec(well_known::PORTUGUESE_SECOND_DIVISION)) << "stays up";
    EXPECT_EQ(worst->division, portugal::zone_record(0));
    EXPECT_EQ(north[0]->division, rec(well_known::PORTUGUESE_SECOND_DIVISION));
    EXPECT_EQ(north[1]->division, rec(well_known::PORTUGUESE_SECOND_DIVISION));
    int32_t members = 0;
    for (int32_t i = 0; i < database.club_count; ++i)
        members += database.clubs[i].division == rec(well_known::PORTUGUESE_SECOND_DIVISION);
    EXPECT_EQ(members, 18);
}

// The third level's relegated go to the Third Division and as many pool
// clubs come up; with too few pool clubs nobody moves (reported).
TEST_F(PortugalLeagues, TheThirdDivisionReplacesTheRelegatedOrNobodyMoves) {
    lend_world(false, 12);
    make_pyramid(true);
    for (int z = 0; z < 3; ++z) give_fates(zone(z));
    std::vector<const qx3_club*> down;
    for (int z = 0; z < 3; ++z)
        for (const LEAGUE_ROW& r : zone(z)->rows)
            if (r.fate == FATE_RELEGATED) down.push_back(r.club);
    ASSERT_EQ(down.size(), 12u);
    top->promote_from_third_division();
    for (const qx3_club* c : down) EXPECT_EQ(c->division, rec(well_known::PORTUGUESE_THIRD_DIVISION));
    for (const qx3_club* c : third) EXPECT_EQ(c->division, rec(well_known::PORTUGUESE_SECOND_DIVISION_B));
}

TEST_F(PortugalLeagues, WithTooFewPoolClubsNobodyMoves) {
    lend_world(false, 11);
    make_pyramid(true);
    for (int z = 0; z < 3; ++z) give_fates(zone(z));
    testing::internal::CaptureStderr();
    top->promote_from_third_division();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("por_prm"), std::string::npos);
    for (auto* list : {&north, &central, &south})
        for (const qx3_club* c : *list) EXPECT_EQ(c->division, rec(well_known::PORTUGUESE_SECOND_DIVISION_B));
    for (const qx3_club* c : third) EXPECT_EQ(c->division, rec(well_known::PORTUGUESE_THIRD_DIVISION));
}

// The cup's 164 entries: the third level without B teams and the Third
// Division from entry 0 to 127, the Second Division 128-145, the Premier
// Division after them, one of the last eighteen at random in the last place.
TEST_F(PortugalLeagues, TheCupsEntriesTakeEachLevelInItsPlace) {
    lend_world(false, 40);
    lend_more_third(40);
    pair(premier[0], north[3]);
    make_pyramid(true);
    seed_random(17);
    auto* cup = make<POR_CUP>(well_known::PORTUGUESE_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 164u);
    std::set<const qx3_club*> lower;
    for (size_t k = 0; k < 128; ++k) lower.insert(cup->entries[k].club);
    EXPECT_FALSE(lower.count(north[3])) << "no B teams from the third level";
    EXPECT_TRUE(lower.count(north[0]));
    EXPECT_TRUE(lower.count(third[0]));
    EXPECT_EQ(cup->entries[0].club, north[0]);
    for (size_t k = 128; k < 146; ++k)
        if (cup->entries[k].club) {
            EXPECT_EQ(cup->entries[k].club->division, rec(well_known::PORTUGUESE_SECOND_DIVISION));
        }
    size_t premier_late = 0;
    for (size_t k = 146; k < 164; ++k)
        premier_late += cup->entries[k].club && cup->entries[k].club->division == rec(well_known::PORTUGUESE_PREMIER_DIVISION);
    EXPECT_EQ(premier_late, 18u);
    for (const CUP_TEAM_ENTRY& e : cup->entries) {
        EXPECT_NE(e.club, nullptr);
        EXPECT_EQ(e.seed, 0);
    }
    EXPECT_EQ(cup->prize_base, 800000);
    EXPECT_EQ(cup->round_count, 8);
    EXPECT_EQ(cup->marker, 23);
}

// The Super Cup: the champions against the cup winners, the cup's
// runners-up after a double; without a champion on record no match this
// season (the cup sleeps, without an empty entry).
TEST_F(PortugalLeagues, TheSuperCupsClubsComeFromTheHistories) {
    lend_world(false);
    make_pyramid(true);
    auto* cup = make<POR_CUP>(well_known::PORTUGUESE_CUP, 2000);
    add_comp_history_entry(top, premier[2], premier[3], premier[4], nullptr);
    add_comp_history_entry(cup, premier[2], second[5], nullptr, nullptr);
    auto* super = make<POR_SUPER>(well_known::PORTUGUESE_SUPER_CUP, 2000);
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, premier[2]);
    EXPECT_EQ(super->entries[1].club, second[5]);
    EXPECT_EQ(super->active, 1);
    ASSERT_EQ(super->round_table.size(), 1u);
    EXPECT_EQ(super->round_table[0].legs, 2);
}

// The cup's replays: a Second Round match level after extra time is
// replayed three days later at the other club's ground, settled with extra
// time and penalties, before the Third Round's draw.
TEST_F(PortugalLeagues, ACupTieLevelAfterExtraTimeIsReplayedThreeDaysLater) {
    lend_world(false, 40);
    lend_more_third(40);
    make_pyramid(true);
    seed_random(29);
    auto* cup = make<POR_CUP>(well_known::PORTUGUESE_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 164u);
    const cup_play::SCRIPT level = [](FIXTURE& f) {
        f.home_goals = 1;
        f.away_goals = 1;
        f.home_goals_aet = 1;
        f.away_goals_aet = 1;
        f.home_shootout = 5;
        f.away_shootout = 4;
    };
    // The draw of Friday 8 September and the matches of Sunday 17.
    cup_play::play_days({cup}, on(7, 8, 2000), on(17, 8, 2000), level);
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(on(18, 8, 2000).day, 2000, on(25, 8, 2000).day, 2000, -1, &f, cup->record->id, -2, -1);
    std::map<int32_t, int32_t> by_day;
    for (const FIXTURE& x : f) ++by_day[x.get_date().day];
    ASSERT_EQ(by_day.size(), 1u) << "every replay on one day";
    EXPECT_EQ(by_day.begin()->first, on(20, 8, 2000).day);
    EXPECT_EQ(by_day.begin()->second, 64);
    for (const FIXTURE& x : f) {
        EXPECT_EQ(x.round_code, 21) << "the round's replay";
        EXPECT_EQ(x.comp_value_2, 3) << "extra time and penalties";
    }
    // The replays settle every tie before the Third Round's draw.
    cup_play::play_days({cup}, on(18, 8, 2000), on(21, 8, 2000), level);
    int32_t out = 0;
    for (size_t k = 0; k < 128; ++k) out += cup->entries[k].fate == CUP_FATE_OUT;
    EXPECT_EQ(out, 64);
}
