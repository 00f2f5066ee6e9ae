// The Dutch competitions: the leagues' calendars and settings, the period
// tables filled from the First Division's own results with their winners
// and news 18, the play-off groups' make-up and fates in both tables, their
// texts, the cup's pool laid west to east, its groups, byes and knock-out,
// the saved extra states, and the super cup after a double.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "hol_common.h"
#include "hol_cup.h"
#include "hol_first.h"
#include "hol_prm.h"
#include "hol_super.h"
#include "league_stage.h"
#include "news.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(NetherlandsCalendars, BothDivisionsPlayTheSameDaysWithTheirOwnPicksOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(holland::premier_calendar(year), 34, year, "premier");
        check_calendar(holland::first_calendar(year), 34, year, "first");
    }
    const auto p = holland::premier_calendar(2000), f = holland::first_calendar(2000);
    for (size_t i = 0; i < 34; ++i) {
        EXPECT_EQ(day_of(p[i], 2000), day_of(f[i], 2000)) << i;
        EXPECT_EQ(p[i].time_slot, 2);
    }
    EXPECT_EQ(day_of(p[0], 2000), on(12, 7, 2000)) << "the Saturday nearest 14 August 2000";
    // Weekend: Friday and Sunday evening picks (Premier), Monday (First);
    // midweek: one Tuesday pick (Premier), none (First); the last two none.
    EXPECT_EQ(p[0].moved_matches[0].weekday, 4);
    EXPECT_EQ(p[0].moved_matches[1].weekday, 6);
    EXPECT_EQ(p[0].moved_matches[2].notice, -1);
    EXPECT_EQ(p[4].moved_matches[0].weekday, 1);
    EXPECT_EQ(p[4].moved_matches[1].notice, -1);
    EXPECT_EQ(f[0].moved_matches[0].weekday, 0);
    EXPECT_EQ(f[0].moved_matches[1].notice, -1);
    EXPECT_EQ(f[4].moved_matches[0].notice, -1);
    EXPECT_EQ(p[33].moved_matches[0].notice, -1);
    // Where the Saturdays nearest 26 February and 4 March fall on one day,
    // the later is played on the Wednesday evening after, without picks.
    const auto c = holland::premier_calendar(2002);
    EXPECT_EQ(day_of(c[22], 2002), on(1, 2, 2003));
    EXPECT_EQ(day_of(c[23], 2002), on(5, 2, 2003));
    EXPECT_EQ(c[23].moved_matches[0].notice, -1);
    const auto g = holland::playoff_calendar(2000);
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(day_of(g[0], 2000), on(16, 4, 2001)) << "Wednesday nearest 17 May 2001";
    EXPECT_EQ(day_of(g[5], 2000), on(2, 5, 2001)) << "Saturday nearest 3 June 2001";
}

namespace {

class NetherlandsComps : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> premier_clubs, first_clubs, lower;
    std::deque<qx3_city> cities;
    std::deque<qx3_stadium> grounds;
    std::map<qx3_club*, qx3_stadium*> old_grounds;
    std::vector<NEWS_ITEM> news;
    HOL_PRM* prm = nullptr;
    HOL_FIRST* first = nullptr;
    qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        for (auto& [club, ground] : old_grounds) club->stadium = ground;
        NationLeagues::TearDown();
    }
    void lend_world(size_t lower_clubs = 50) {
        const qx3_nation* holland = comp_world::nation(well_known::HOLLAND);
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary; ++i)
            if (database.clubs[i].nation == holland) database.clubs[i].nation = comp_world::nation(well_known::ENGLAND);
        premier_clubs = lent.lend(18, rec(well_known::DUTCH_KPN_TELECOMPETITION), well_known::HOLLAND);
        first_clubs = lent.lend(18, rec(well_known::DUTCH_TOTO_DIVISION), well_known::HOLLAND);
        lower = lent.lend(lower_clubs, rec(well_known::A_LOWER_DIVISION), well_known::HOLLAND);
        for (size_t k = 0; k < 18; ++k) {
            premier_clubs[k]->last_division = rec(well_known::DUTCH_KPN_TELECOMPETITION);
            premier_clubs[k]->last_position = static_cast<int8_t>(k + 1);
            first_clubs[k]->last_division = rec(well_known::DUTCH_TOTO_DIVISION);
        }
    }
    void make_leagues() {
        prm = make<HOL_PRM>(well_known::DUTCH_KPN_TELECOMPETITION, 2000);
        first = make<HOL_FIRST>(well_known::DUTCH_TOTO_DIVISION, 2000);
    }
    void place(qx3_club* club, double longitude) {
        if (!old_grounds.count(club)) old_grounds[club] = club->stadium;
        grounds.push_back(club->stadium ? *club->stadium : qx3_stadium{});
        cities.push_back(qx3_city{});
        cities.back().longtitude = longitude;
        grounds.back().city = &cities.back();
        club->stadium = &grounds.back();
    }
    // The First Division's own fixtures of the rounds from..to-1, each
    // played with the result the function gives (home goals, away goals).
    template <class F> void play_rounds(int from, int to, F result) {
        std::vector<FIXTURE> f;
        fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, first->record->id, -2, -1);
        for (FIXTURE& x : f) {
            if (x.stage_index != -1 || x.round_index < from || x.round_index >= to) continue;
            const std::pair<int, int> r = result(x.home, x.away);
            x.home_goals = static_cast<uint8_t>(r.first);
            x.away_goals = static_cast<uint8_t>(r.second);
            first->process_fixture(x, nullptr);
        }
    }
    LEAGUE* stage(COMP* c, int k) { return static_cast<LEAGUE*>(c->stages[static_cast<size_t>(k)]); }
    std::string text(COMP* c, const qx3_club* club, int fate, int value, int stage_index, int full) {
        COMP_TEXT t;
        c->build_fate_text(club->id, fate, nullptr, value, stage_index, full, &t);
        return nation_world::text_of(t);
    }
};

}  // namespace

// The two leagues' settings at a new game.
TEST_F(NetherlandsComps, ANewGameSetsTheLeaguesUp) {
    lend_world();
    finance_manager = &money;
    testing::internal::CaptureStderr();
    make_leagues();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(prm->rows.size(), 18u);
    ASSERT_EQ(first->rows.size(), 18u);
    const int places[2][4] = {{0, 0, 2, 1}, {1, 0, 0, 0}};
    LEAGUE* l[2] = {prm, first};
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l[i]->zone_counts[k], places[i][k]);
        EXPECT_EQ(l[i]->marker, 15);
        EXPECT_EQ(l[i]->tie_break_rules[2], 0);
        EXPECT_EQ(l[i]->schedule_count, 34);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(l[i]->record, -1, 2000), 18u * 17);
    }
    EXPECT_EQ(prm->prize_base, 8550000);
    EXPECT_EQ(prm->flags, 2);
    EXPECT_EQ(first->flags, 0);
    EXPECT_EQ(first->substitutes_named, 7);
    EXPECT_EQ(first->planned_stage_count, 6);
    EXPECT_EQ(prm->next_linked_index, first->record->id);
    EXPECT_EQ(first->parent_index, prm->record->id);
    for (const LEAGUE_ROW& r : prm->rows) EXPECT_EQ(money.tv[r.club], 1000000);
    EXPECT_EQ(money.tv[first->rows[0].club], 0);
}

// The periods: made by their first fixture from the league's own results;
// a period's winner gets a play-off place in the main table with news 18
// to the division's managers and fate 254 in the later tables, so that the
// next club of a later period takes its place.
TEST_F(NetherlandsComps, ThePeriodTablesFillFromTheLeaguesOwnResults) {
    lend_world();
    make_leagues();
    qx3_club* a = first_clubs[0];
    qx3_club* b = first_clubs[1];
    auto a_wins = [&](qx3_club* h, qx3_club* w) { return h == a ? std::make_pair(2, 0) : w == a ? std::make_pair(0, 2) : std::make_pair(1, 1); };
    play_rounds(0, 8, a_wins);
    ASSERT_EQ(first->last_stage_index, 0);
    LEAGUE* p1 = stage(first, 0);
    EXPECT_EQ(p1->stage_code, 1081);
    EXPECT_EQ(p1->rows.size(), 18u);
    for (const LEAGUE_ROW& r : p1->rows) EXPECT_EQ(r.overall.played, 8) << "the period counts its eight rounds";
    EXPECT_EQ(p1->find_club_row(a)->overall.points, 24);
    EXPECT_EQ(first->find_club_row(a)->overall.points, 24);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(first->record, 0, 2000), 0u) << "no fixtures of its own";
    news.clear();
    p1->end_of_stage();
    first->end_of_stage();
    EXPECT_EQ(first->find_club_row(a)->fate, FATE_PROMOTION_PLAY_OFF);
    EXPECT_EQ(first->period_decided[0], 1);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].type, 18);
    EXPECT_EQ(news[0].get_argument(0), a->id);
    EXPECT_EQ(news[0].get_argument(1), 1);
    EXPECT_EQ(news[0].get_argument(2), first->record->id);
    // Period 2: a wins again, b is second; a cannot take the place twice.
    auto a_then_b = [&](qx3_club* h, qx3_club* w) {
        if (h == a || (h == b && w != a)) return std::make_pair(2, 0);
        if (w == a || (w == b && h != a)) return std::make_pair(0, 2);
        return std::make_pair(1, 1);
    };
    play_rounds(8, 16, a_then_b);
    ASSERT_EQ(first->last_stage_index, 1);
    LEAGUE* p2 = stage(first, 1);
    EXPECT_EQ(p2->stage_code, 1082);
    EXPECT_EQ(p2->find_club_row(a)->fate, FATE_NOTHING_TO_PLAY_FOR) << "fate 254 from the start";
    news.clear();
    p2->end_of_stage();
    first->end_of_stage();
    EXPECT_EQ(first->find_club_row(b)->fate, FATE_PROMOTION_PLAY_OFF);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].get_argument(0), b->id);
    EXPECT_EQ(news[0].get_argument(1), 2);
    // The third period is ten rounds long, the fourth eight.
    play_rounds(16, 34, [](qx3_club*, qx3_club*) { return std::make_pair(0, 0); });
    ASSERT_EQ(first->last_stage_index, 3);
    for (const LEAGUE_ROW& r : stage(first, 2)->rows) EXPECT_EQ(r.overall.played, 10);
    for (const LEAGUE_ROW& r : stage(first, 3)->rows) EXPECT_EQ(r.overall.played, 8);
    EXPECT_EQ(stage(first, 2)->find_club_row(a)->fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(stage(first, 3)->find_club_row(b)->fate, FATE_NOTHING_TO_PLAY_FOR);
}

// The play-off groups: six First Division clubs (period winners, then the
// table without the champion) and the Premier Division's 16th and 17th,
// the list's first and last swapped; the groups' fates in both tables.
TEST_F(NetherlandsComps, ThePlayoffGroupsAndTheirFatesInBothTables) {
    lend_world();
    make_leagues();
    for (LEAGUE_ROW& r : first->rows) r.fate = FATE_NONE;
    for (LEAGUE_ROW& r : prm->rows) r.fate = FATE_NONE;
    auto f = [&](int k) { return first->rows[static_cast<size_t>(k)].club; };
    first->rows[0].fate = FATE_CHAMPIONS;
    first->rows[3].fate = FATE_PROMOTION_PLAY_OFF;
    first->rows[7].fate = FATE_PROMOTION_PLAY_OFF;
    prm->rows[15].fate = FATE_RELEGATION_PLAY_OFF;
    prm->rows[16].fate = FATE_RELEGATION_PLAY_OFF;
    prm->rows[17].fate = FATE_RELEGATED;
    qx3_club* p16 = prm->rows[15].club;
    qx3_club* p17 = prm->rows[16].club;
    first->last_stage_index = 3;
    ASSERT_TRUE(first->create_playoff_groups());
    first->last_stage_index = 5;
    for (int k : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(first->rows[static_cast<size_t>(k)].fate, FATE_PROMOTION_PLAY_OFF) << k;
    EXPECT_EQ(first->rows[6].fate, FATE_NONE);
    const std::vector<const qx3_club*> g1 = {p17, f(2), f(3), f(4)}, g2 = {f(5), f(7), p16, f(1)};
    for (int g = 0; g < 2; ++g) {
        LEAGUE* s = stage(first, 4 + g);
        SCOPED_TRACE(g);
        EXPECT_EQ(s->stage_code, g == 0 ? 1048 : 1049);
        ASSERT_EQ(s->rows.size(), 4u);
        std::set<const qx3_club*> have, want(g == 0 ? g1.begin() : g2.begin(), g == 0 ? g1.end() : g2.end());
        for (const LEAGUE_ROW& r : s->rows) have.insert(r.club);
        EXPECT_EQ(have, want);
        EXPECT_EQ(s->tie_break_rules[0], 4);
        EXPECT_EQ(s->schedule_count, 6);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(first->record, static_cast<int16_t>(4 + g), 2000), 12u);
    }
    // The fates: a First Division winner goes up, a Premier club that wins
    // stays up, one that fails goes down, a First Division club that fails
    // stays down without news.
    uint8_t delivery = 255;
    EXPECT_EQ(first->record_club_fate(f(2), 0, 4, &delivery, nullptr, 0), first->record->id);
    EXPECT_EQ(first->find_club_row(f(2))->fate, FATE_PROMOTED);
    EXPECT_EQ(first->record_club_fate(p17, 254, 4, &delivery, nullptr, 0), prm->record->id);
    EXPECT_EQ(prm->find_club_row(p17)->fate, FATE_RELEGATED);
    EXPECT_EQ(first->record_club_fate(p16, 0, 5, &delivery, nullptr, 0), prm->record->id);
    EXPECT_EQ(prm->find_club_row(p16)->fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(first->record_club_fate(f(5), 254, 5, &delivery, nullptr, 0), -1);
    EXPECT_EQ(first->find_club_row(f(5))->fate, FATE_NOTHING_TO_PLAY_FOR);
    const std::vector<nation_world::RECORDS::CALL> want = {{"promotion", f(2), first->record, 50},
                                                           {"relegation", p17, first->record, 0}};
    std::vector<nation_world::RECORDS::CALL> got;
    for (const auto& c : records.calls)
        if (c.kind == "promotion" || c.kind == "relegation") got.push_back(c);
    EXPECT_EQ(got, want);
    // The play-off fate texts, byte for byte.
    const std::string n2 = f(2)->short_name, n17 = p17->short_name, n16 = p16->short_name;
    const std::string div = first->record->short_name;
    EXPECT_EQ(text(first, f(2), 0, first->record->id, 4, 1), n2 + " have won promotion through the " + div + " playoffs");
    EXPECT_EQ(text(first, f(2), 0, first->record->id, 4, 0), n2 + " win promotion");
    EXPECT_EQ(text(first, p16, 0, prm->record->id, 5, 1), n16 + " have won their " + div + " playoff group");
    EXPECT_EQ(text(first, p16, 0, prm->record->id, 5, 0), n16 + " avoid relegation");
    EXPECT_EQ(text(first, p17, 254, prm->record->id, 4, 1), n17 + " have failed to win their " + div + " playoff group");
    EXPECT_EQ(text(first, p17, 254, prm->record->id, 4, 0), n17 + " relegated");
    EXPECT_EQ(text(first, p17, 3, prm->record->id, 4, 0), "") << "no other fate";
    COMP_TEXT links;
    first->build_fate_text(f(2)->id, 0, nullptr, first->record->id, 4, 1, &links);
    EXPECT_EQ(nation_world::link_kinds(links), (std::vector<int32_t>{2005, 2000}));
}

// Short of play-off clubs (one Premier Division club in the play-off
// places): no groups, reported, and the season ends without them.
TEST_F(NetherlandsComps, ShortOfPlayoffClubsNoGroupsAreMade) {
    lend_world();
    make_leagues();
    for (LEAGUE_ROW& r : prm->rows) r.fate = FATE_NONE;
    prm->rows[15].fate = FATE_RELEGATION_PLAY_OFF;
    first->last_stage_index = 3;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(first->create_playoff_groups());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(first->stages[4], nullptr);
    EXPECT_EQ(first->stages[5], nullptr);
}

// The table-position codes of both leagues.
TEST_F(NetherlandsComps, TheTablePositionCodes) {
    lend_world();
    make_leagues();
    qx3_club* c = prm->rows[0].club;
    TEAM_STATS_ROW* row = prm->set_club_table_zones(c, -1, 16, 16, 17);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->zones[0], 16);
    EXPECT_EQ(row->zones[1], 15);
    EXPECT_EQ(row->zones[2], 18);
    qx3_club* d = first->rows[4].club;
    first->rows[4].fate = FATE_NONE;
    row = first->set_club_table_zones(d, -1, 5, 5, 6);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->zones[1], 2);
    EXPECT_EQ(row->zones[2], 7);
    first->rows[4].fate = FATE_PROMOTION_PLAY_OFF;
    EXPECT_EQ(first->set_club_table_zones(d, -1, 9, 9, 9), nullptr) << "a play-off club keeps its band";
    row = first->set_club_table_zones(d, 4, 1, 1, 3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->zones[0], 2);
    EXPECT_EQ(row->zones[2], 4);
    row = first->set_club_table_zones(c, 5, 1, 1, 3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row, prm->stats->find_team_row(c)) << "into the Premier Division's statistics";
    EXPECT_EQ(row->zones[0], 15);
    EXPECT_EQ(row->zones[2], 18);
}

namespace {
std::vector<uint8_t> saved_extra(COMP& c) {
    std::FILE* f = std::tmpfile();
    c.save_extra(f);
    std::vector<uint8_t> out(static_cast<size_t>(std::ftell(f)));
    std::rewind(f);
    if (!out.empty()) EXPECT_EQ(std::fread(out.data(), 1, out.size(), f), out.size());
    std::fclose(f);
    return out;
}
int32_t load_bytes(COMP& c, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::tmpfile();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    const int32_t r = c.load_extra(f);
    std::fclose(f);
    return r;
}
}  // namespace

TEST_F(NetherlandsComps, TheFirstDivisionsPeriodsAreSavedAndLoadedByteForByte) {
    lend_world();
    make_leagues();
    first->period_decided[0] = 1;
    first->period_decided[2] = 1;
    const std::vector<uint8_t> bytes = saved_extra(*first);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 1, 0}));
    std::fill(first->period_decided, first->period_decided + 4, 0);
    EXPECT_EQ(load_bytes(*first, bytes), 1);
    EXPECT_EQ(saved_extra(*first), bytes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_bytes(*first, {1, 0}), 0) << "a short file";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// The cup's pool: lower clubs, the First Division and the Premier
// Division's clubs outside its best seven, west to east in shuffled blocks
// of eight, the best seven at the end (the champion last); the groups
// take entries 0-78 and the byes stay.
TEST_F(NetherlandsComps, TheCupsPoolGroupsByesAndKnockOut) {
    lend_world();
    std::vector<qx3_club*> drawn;
    for (size_t k = 0; k < 18; ++k) {
        place(first_clubs[k], 10.0 + k);
        if (k >= 7) place(premier_clubs[k], 30.0 + k);
        drawn.push_back(first_clubs[k]);
        if (k >= 7) drawn.push_back(premier_clubs[k]);
    }
    for (size_t k = 0; k < lower.size(); ++k) {
        place(lower[k], -50.0 + k);
        drawn.push_back(lower[k]);
    }
    testing::internal::CaptureStderr();
    auto* cup = make<HOL_CUP>(well_known::DUTCH_AMSTEL_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(cup->entrant_pool.size(), 86u);
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(cup->entrant_pool[static_cast<size_t>(86 - p)], premier_clubs[static_cast<size_t>(p - 1)]);
    for (size_t k = 0; k < 79; ++k) EXPECT_EQ(cup->entrant_pool[k], nullptr) << "taken into a group";
    // The groups: the first in the table, eighteen of four and one of three.
    ASSERT_EQ(cup->rows.size(), 4u);
    EXPECT_EQ(cup->stage_code, 1000);
    EXPECT_EQ(cup->league_flags, 40);
    EXPECT_EQ(cup->fixture_tag, 4);
    EXPECT_EQ(cup->importance, 12);
    ASSERT_EQ(cup->last_stage_index, 18);
    std::set<const qx3_club*> grouped;
    for (const LEAGUE_ROW& r : cup->rows) grouped.insert(r.club);
    for (int k = 0; k < 19; ++k) {
        LEAGUE* s = stage(cup, k);
        EXPECT_EQ(s->rows.size(), k == 18 ? 3u : 4u) << k;
        EXPECT_EQ(s->stage_code, 1001 + k);
        EXPECT_EQ(s->zone_counts[0], k == 18 ? 1 : 2);
        for (const LEAGUE_ROW& r : s->rows) grouped.insert(r.club);
    }
    EXPECT_EQ(grouped.size(), 79u);
    // West to east: the first group comes from the eight most western clubs
    // (the lower clubs), the last from the most eastern block.
    std::vector<qx3_club*> by_longitude(drawn);
    std::sort(by_longitude.begin(), by_longitude.end(), [](qx3_club* a, qx3_club* b) {
        return a->stadium->city->longtitude < b->stadium->city->longtitude;
    });
    const std::set<const qx3_club*> west(by_longitude.begin(), by_longitude.begin() + 8);
    for (const LEAGUE_ROW& r : cup->rows) EXPECT_TRUE(west.count(r.club)) << r.club->name;
    const std::set<const qx3_club*> east(by_longitude.begin() + 72, by_longitude.end());
    for (const LEAGUE_ROW& r : stage(cup, 18)->rows) EXPECT_TRUE(east.count(r.club)) << r.club->name;
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(cup->record, -2, 2000), 18u * 6 + 6 + 3);
    // The knock-out: 40 paired first-round entries, one winner and one
    // runner-up a tie apart from the seventh and the winner it displaced,
    // and the six byes at the end.
    cup->last_stage_index = 18;
    ASSERT_TRUE(cup->create_knockout_stage());
    CUP_STAGE* k = cup->knockout();
    ASSERT_TRUE(k);
    ASSERT_EQ(k->entries.size(), 46u);
    for (int e = 0; e < 6; ++e) EXPECT_EQ(k->entries[static_cast<size_t>(40 + e)].club, premier_clubs[static_cast<size_t>(5 - e)]);
    std::set<const qx3_club*> first_round;
    for (int e = 0; e < 40; ++e) first_round.insert(k->entries[static_cast<size_t>(e)].club);
    EXPECT_EQ(first_round.size(), 40u);
    EXPECT_TRUE(first_round.count(premier_clubs[6])) << "the seventh plays the first round";
    EXPECT_EQ(k->round_table[2].entrant_count, 6);
    EXPECT_EQ(k->round_table[2].first_entrant, 40);
    EXPECT_EQ(k->round_table[0].match_rules, 643);
    ASSERT_FALSE(k->tie_table.empty());
    for (size_t t = 0; t < k->tie_table[0].size(); ++t) {
        const CUP_TIE& tie = k->tie_table[0][t];
        EXPECT_EQ(std::min(tie.home, tie.away), static_cast<int16_t>(2 * t)) << "paired in entry order";
        EXPECT_EQ(std::max(tie.home, tie.away), static_cast<int16_t>(2 * t + 1));
    }
    // The pool saved as ids and loaded back byte for byte; damage refused.
    const std::vector<uint8_t> bytes = saved_extra(*cup);
    ASSERT_EQ(bytes.size(), 4u + 86 * 4);
    EXPECT_EQ(bytes[0], 86);
    EXPECT_EQ(bytes[4], 0xFF) << "an empty entry is -1";
    EXPECT_EQ(load_bytes(*cup, bytes), 1);
    EXPECT_EQ(saved_extra(*cup), bytes);
    std::vector<uint8_t> bad = bytes;
    bad[0] = 85;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_bytes(*cup, bad), 0) << "a size other than the pool's";
    bad = bytes;
    bad[4 + 85 * 4 + 3] = 0x7F;
    EXPECT_EQ(load_bytes(*cup, bad), 0) << "an id beyond the club table";
    EXPECT_EQ(load_bytes(*cup, {86, 0, 0, 0, 1}), 0) << "a short file";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(saved_extra(*cup), bytes) << "a refused load keeps the pool";
    // The group fate texts.
    const qx3_club* g = cup->rows[0].club;
    EXPECT_EQ(text(cup, g, 6, 0, -1, 0), std::string(g->short_name) + " through to second round");
}

// Too few Dutch clubs for the pool: the cup sleeps for the season, with no
// empty place in a group.
TEST_F(NetherlandsComps, ACupShortOfClubsSleepsForTheSeason) {
    lend_world(20);
    testing::internal::CaptureStderr();
    auto* cup = make<HOL_CUP>(well_known::DUTCH_AMSTEL_CUP, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->rows.empty());
    EXPECT_EQ(cup->last_stage_index, -1);
    EXPECT_TRUE(cup->is_finished(1, 1)) << "the change-over starts it again";
}

// The super cup: the champions against the cup winners, the league's
// runners-up after a double.
TEST_F(NetherlandsComps, TheSuperCupAfterADouble) {
    lend_world();
    struct HISTORY_COMP : LEAGUE {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    } league, cup;
    league.record = rec(well_known::DUTCH_KPN_TELECOMPETITION);
    cup.record = rec(well_known::DUTCH_AMSTEL_CUP);
    qx3_club* champion = premier_clubs[0];
    // The newest seasons on record, taken out again at the end.
    std::vector<qx3_club_comp_history*> added;
    auto season = [&](COMP& c, qx3_club* w, qx3_club* r, int16_t year) {
        qx3_club_comp_history* e = add_comp_history_entry(&c, w, r, nullptr, nullptr);
        ASSERT_TRUE(e);
        e->year = year;
        added.push_back(e);
    };
    struct CLEAN {
        std::vector<qx3_club_comp_history*>& list;
        ~CLEAN() {
            for (qx3_club_comp_history* e : list) e->competition = nullptr;
        }
    } clean{added};
    season(league, champion, premier_clubs[1], 2100);
    season(cup, first_clubs[0], premier_clubs[2], 2100);
    testing::internal::CaptureStderr();
    auto* super = make<HOL_SUPER>(well_known::DUTCH_SUPER_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, champion);
    EXPECT_EQ(super->entries[1].club, first_clubs[0]) << "a First Division cup winner";
    EXPECT_EQ(super->round_table[0].venue_flags, 4);
    EXPECT_EQ(super->round_table[0].match_rules, 131);
    season(cup, champion, premier_clubs[2], 2101);
    EXPECT_EQ(super->select_clubs(), 1);
    EXPECT_EQ(super->entries[0].club, champion);
    EXPECT_EQ(super->entries[1].club, premier_clubs[1]) << "after the double the league's runners-up";
}
