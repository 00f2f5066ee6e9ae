// The Belgian competitions: the calendars, the second division's periods
// with their winners and news 17, the filling of its play-off group and
// the group's fates, the third division's merge of 2000 (also where its
// record is group A's), its groups, the three play-offs with their fates
// in all three tables, the fourth-division moves and the split by
// longitude, the extra states byte for byte, every fate text, and the
// super cup after a double.
#include "nation_world.h"

#include "bel_common.h"
#include "bel_fa_cup.h"
#include "bel_first.h"
#include "bel_second.h"
#include "bel_super.h"
#include "bel_third.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_checks.h"
#include "cup_stage.h"
#include "league_stage.h"
#include "news.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <map>
#include <set>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(BelgiumCalendars, TheThreeDivisionsOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(belgium::first_calendar(year), 34, year, "first");
        check_calendar(belgium::second_calendar(year), 34, year, "second");
        check_calendar(belgium::third_calendar(year), 30, year, "third");
        check_calendar(belgium::second_playoff_calendar(year), 6, year, "second play-off");
    }
    // Matchday 32 on the Sunday nearest 13 May: 13 May 2004 is a Thursday,
    // 13 May 2003 a Tuesday.
    EXPECT_EQ(day_of(belgium::first_calendar(2003)[32], 2003), on(16, 4, 2004));
    EXPECT_EQ(day_of(belgium::first_calendar(2002)[32], 2002), on(11, 4, 2003));
    const auto f = belgium::first_calendar(2000);
    EXPECT_EQ(f[0].moved_matches[0].weekday, 4);
    EXPECT_EQ(f[0].moved_matches[0].time_slot, 2);
    EXPECT_EQ(f[0].moved_matches[0].notice, 1);
    EXPECT_EQ(f[0].moved_matches[1].notice, -1);
    EXPECT_EQ(f[2].moved_matches[0].notice, -1) << "matchday 2 has no pick";
    EXPECT_EQ(day_of(f[3], 2000), on(6, 8, 2000)) << "Wednesday 6 September 2000";
    for (const auto& e : f) EXPECT_EQ(e.time_slot, 2);
    const auto s = belgium::second_calendar(2000);
    EXPECT_EQ(s[0].time_slot, 2);
    EXPECT_EQ(s[2].time_slot, 1);
    EXPECT_EQ(day_of(s[33], 2000), on(6, 4, 2001)) << "Sunday 6 May 2001";
    const auto t = belgium::third_calendar(2000);
    EXPECT_EQ(day_of(t[0], 2000), on(3, 8, 2000));
    EXPECT_EQ(day_of(t[29], 2000), on(6, 4, 2001));
}

TEST(BelgiumCalendars, TheThirdDivisionsPlayoffRounds) {
    const auto title = belgium::third_playoff_rounds(7, 2000);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].round_code, 150);
    EXPECT_EQ(title[0].venue_flags, 40);
    EXPECT_EQ(cup_checks::match_of(title[0], 2000), on(13, 4, 2001));
    EXPECT_EQ(cup_checks::draw_of(title[0], 2000), on(7, 4, 2001)) << "Monday 7 May 2001";
    const auto promotion = belgium::third_playoff_rounds(8, 2000);
    ASSERT_EQ(promotion.size(), 3u);
    EXPECT_EQ(promotion[0].legs, 2);
    EXPECT_EQ(promotion[0].replay_days, 4);
    EXPECT_EQ(promotion[1].entrant_count, 1);
    EXPECT_EQ(promotion[1].first_entrant, 6);
    EXPECT_EQ(cup_checks::match_of(promotion[2], 2000), on(30, 4, 2001)) << "the Wednesday nearest 31 May 2001";
    const auto fourth = belgium::third_playoff_rounds(9, 2000);
    ASSERT_EQ(fourth.size(), 3u);
    EXPECT_EQ(fourth[1].match_rules, 1027);
    EXPECT_EQ(fourth[1].entrant_count, 2);
    EXPECT_EQ(fourth[1].first_entrant, 12);
    EXPECT_EQ(fourth[2].tie_count, 2) << "no final: both winners go through";
    EXPECT_TRUE(belgium::third_playoff_rounds(6, 2000).empty());
}

namespace {

class BelgiumComps : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> first_clubs, second_clubs, group_a, group_b, fourth;
    std::deque<qx3_city> cities;
    std::deque<qx3_stadium> grounds;
    std::map<qx3_club*, qx3_stadium*> old_grounds;
    std::vector<NEWS_ITEM> news;
    BEL_FIRST* first = nullptr;
    BEL_SECOND* second = nullptr;
    BEL_THIRD* third = nullptr;
    int32_t kept_third_index = 0;
    qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        kept_third_index = well_known::BELGIAN_THIRD_DIVISION;
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        well_known::BELGIAN_THIRD_DIVISION = kept_third_index;
        for (auto& [club, ground] : old_grounds) club->stadium = ground;
        NationLeagues::TearDown();
    }
    // The groups in their 2000 records, as the database holds them.
    void lend_world(size_t fourth_clubs = 16) {
        const qx3_nation* belgium_nation = comp_world::nation(well_known::BELGIUM);
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary; ++i)
            if (database.clubs[i].nation == belgium_nation)
                database.clubs[i].nation = comp_world::nation(well_known::ENGLAND);
        first_clubs = lent.lend(18, rec(well_known::BELGIAN_FIRST_DIVISION), well_known::BELGIUM);
        second_clubs = lent.lend(18, rec(well_known::BELGIAN_SECOND_DIVISION), well_known::BELGIUM);
        group_a = lent.lend(16, rec(well_known::BELGIAN_THIRD_DIVISION_A), well_known::BELGIUM);
        group_b = lent.lend(16, rec(well_known::BELGIAN_THIRD_DIVISION_B), well_known::BELGIUM);
        fourth = lent.lend(fourth_clubs, rec(well_known::BELGIAN_FOURTH_DIVISION_C), well_known::BELGIUM);
    }
    void make_leagues() {
        first = make<BEL_FIRST>(well_known::BELGIAN_FIRST_DIVISION, 2000);
        second = make<BEL_SECOND>(well_known::BELGIAN_SECOND_DIVISION, 2000);
        third = make<BEL_THIRD>(well_known::BELGIAN_THIRD_DIVISION, 2000);
    }
    void place(qx3_club* club, double longitude) {
        if (!old_grounds.count(club)) old_grounds[club] = club->stadium;
        grounds.push_back(club->stadium ? *club->stadium : qx3_stadium{});
        cities.push_back(qx3_city{});
        cities.back().longtitude = longitude;
        grounds.back().city = &cities.back();
        club->stadium = &grounds.back();
    }
    template <class F> void play_rounds(LEAGUE* l, int from, int to, F result) {
        std::vector<FIXTURE> f;
        fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, l->record->id, -2, -1);
        for (FIXTURE& x : f) {
            if (x.stage_index != -1 || x.round_index < from || x.round_index >= to) continue;
            const std::pair<int, int> r = result(x.home, x.away);
            x.home_goals = static_cast<uint8_t>(r.first);
            x.away_goals = static_cast<uint8_t>(r.second);
            l->process_fixture(x, nullptr);
        }
    }
    static LEAGUE* stage(COMP* c, int k) { return static_cast<LEAGUE*>(c->stages[static_cast<size_t>(k)]); }
    static std::string text(COMP* c, const qx3_club* club, int fate, int value, int stage_index, int full) {
        COMP_TEXT t;
        c->build_fate_text(club->id, fate, nullptr, value, stage_index, full, &t);
        return nation_world::text_of(t);
    }
    static std::string tie_text(COMP* c, const qx3_club* club, int fate, int stage_index) {
        FIXTURE f;
        f.stage_index = static_cast<int8_t>(stage_index);
        f.home_id = club->id;
        f.home = const_cast<qx3_club*>(club);
        COMP_TEXT t;
        c->build_fate_text(club->id, fate, &f, -1, 0, 0, &t);
        return nation_world::text_of(t);
    }
    std::vector<uint8_t> saved_extra(COMP* c) {
        std::FILE* f = std::tmpfile();
        c->save_extra(f);
        std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(f)));
        std::rewind(f);
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
        return bytes;
    }
    int32_t load_extra(COMP* c, const std::vector<uint8_t>& bytes) {
        std::FILE* f = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
        const int32_t r = c->load_extra(f);
        std::fclose(f);
        return r;
    }
};

}  // namespace

// The three leagues' settings at a new game; the merge of 2000 gives every
// third-division club the division and its group.
TEST_F(BelgiumComps, ANewGameSetsTheLeaguesUpAndMergesTheThirdDivision) {
    lend_world();
    finance_manager = &money;
    testing::internal::CaptureStderr();
    make_leagues();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(first->rows.size(), 18u);
    ASSERT_EQ(second->rows.size(), 18u);
    ASSERT_EQ(third->rows.size(), 16u);
    ASSERT_TRUE(third->group_b());
    EXPECT_EQ(third->group_b()->rows.size(), 16u);
    const int places[3][4] = {{0, 0, 0, 2}, {1, 0, 1, 2}, {1, 0, 1, 2}};
    LEAGUE* l[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l[i]->zone_counts[k], places[i][k]) << i;
        EXPECT_EQ(l[i]->marker, 4);
        EXPECT_EQ(l[i]->tie_break_rules[0], 3) << "wins first";
        EXPECT_EQ(l[i]->tie_break_rules[1], 1);
        EXPECT_EQ(l[i]->tie_break_rules[2], 2);
    }
    EXPECT_EQ(first->prize_base, 3420000);
    EXPECT_EQ(second->prize_base, 1710000);
    EXPECT_EQ(third->prize_base, 0);
    EXPECT_EQ(first->flags, 2);
    EXPECT_EQ(second->flags, 0);
    EXPECT_EQ(first->substitutes_named, 7);
    EXPECT_EQ(second->substitutes_named, 4);
    EXPECT_EQ(third->league_flags, 2);
    EXPECT_EQ(first->next_linked_index, second->record->id);
    EXPECT_EQ(second->next_linked_index, third->record->id);
    EXPECT_EQ(third->parent_index, second->record->id);
    EXPECT_EQ(third->stage_code, 1055);
    EXPECT_EQ(third->group_b()->stage_code, 1056);
    for (qx3_club* c : group_b) {
        EXPECT_EQ(c->division, third->record);
        EXPECT_EQ(c->reserve_division, rec(well_known::BELGIAN_THIRD_DIVISION_B));
    }
    for (const LEAGUE_ROW& r : first->rows) EXPECT_EQ(money.tv[r.club], 50000);
    EXPECT_EQ(money.tv[second->rows[0].club], 0);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(third->record, 0, 2000), 16u * 15);
    // Ranking: both groups share 1, 4, 7 ...
    std::set<int> positions;
    for (const LEAGUE_ROW& r : third->rows) positions.insert(third->stats->find_team_row(r.club)->ranking_position);
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), 46);
}

// Where the division's record is also group A's, the merge still tells the
// groups apart; a club beyond a group's sixteen is reported and goes to the
// fourth division, never left without one.
TEST_F(BelgiumComps, TheMergeWhereTheDivisionIsGroupAsRecord) {
    lend_world();
    well_known::BELGIAN_THIRD_DIVISION = well_known::BELGIAN_THIRD_DIVISION_A;
    qx3_club_comp* a = rec(well_known::BELGIAN_THIRD_DIVISION_A);
    qx3_club_comp* b = rec(well_known::BELGIAN_THIRD_DIVISION_B);
    // Group B's clubs already in the division (a season before), with
    // their group; one club too many in group A.
    for (qx3_club* c : group_b) {
        c->division = a;
        c->reserve_division = b;
    }
    std::vector<qx3_club*> extra = lent.lend(1, a, well_known::BELGIUM);
    testing::internal::CaptureStderr();
    auto* t = make<BEL_THIRD>(well_known::BELGIAN_THIRD_DIVISION, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the seventeenth club is reported";
    ASSERT_EQ(t->rows.size(), 16u);
    ASSERT_TRUE(t->group_b());
    for (qx3_club* c : group_b) EXPECT_TRUE(t->group_b()->find_club_row(c)) << c->name;
    EXPECT_EQ(extra[0]->division, rec(well_known::BELGIAN_FOURTH_DIVISION_A));
}

// The periods: made by their first result from the division's own
// matches; a period's winner gets a play-off place with news 17 to the
// division's managers; matchday 22 counts in the second period, 23 in the
// third.
TEST_F(BelgiumComps, TheSecondDivisionsPeriodsAndTheirWinners) {
    lend_world();
    make_leagues();
    qx3_club* a = second->rows[5].club;
    auto a_wins = [&](qx3_club* h, qx3_club* w) {
        return h == a ? std::make_pair(2, 0) : w == a ? std::make_pair(0, 2) : std::make_pair(1, 1);
    };
    play_rounds(second, 0, 10, a_wins);
    ASSERT_EQ(second->last_stage_index, 0);
    LEAGUE* p1 = stage(second, 0);
    EXPECT_EQ(p1->stage_code, 1081);
    for (const LEAGUE_ROW& r : p1->rows) EXPECT_EQ(r.overall.played, 10);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(second->record, 0, 2000), 0u) << "no fixtures of its own";
    news.clear();
    p1->end_of_stage();
    second->end_of_stage();
    EXPECT_EQ(second->find_club_row(a)->fate, FATE_PROMOTION_PLAY_OFF);
    EXPECT_EQ(second->period_done[0], 1);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].type, 17);
    EXPECT_EQ(news[0].get_argument(0), a->id);
    EXPECT_EQ(news[0].get_argument(1), 1);
    EXPECT_EQ(news[0].get_argument(2), second->record->id);
    // Matchday 22 (index 21) is the second period's last, index 22 the
    // third's first.
    play_rounds(second, 10, 22, [](qx3_club*, qx3_club*) { return std::make_pair(1, 0); });
    EXPECT_EQ(second->last_stage_index, 1);
    for (const LEAGUE_ROW& r : stage(second, 1)->rows) EXPECT_EQ(r.overall.played, 12);
    play_rounds(second, 22, 23, [](qx3_club*, qx3_club*) { return std::make_pair(1, 0); });
    EXPECT_EQ(second->last_stage_index, 2);
    for (const LEAGUE_ROW& r : stage(second, 2)->rows) EXPECT_EQ(r.overall.played, 1);
    // The saved state: periods (1, 0, 0) and two reserved words of zero.
    EXPECT_EQ(saved_extra(second), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    second->period_done[0] = 0;
    EXPECT_EQ(load_extra(second, {1, 0, 1, 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0}), 1);
    EXPECT_EQ(second->period_done[0], 1);
    EXPECT_EQ(second->period_done[2], 1);
    EXPECT_EQ(second->reserved_words[0], 0x12345678);
    EXPECT_EQ(saved_extra(second), (std::vector<uint8_t>{1, 0, 1, 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0}));
}

// The play-off group: the period winners that kept their place, filled up
// from the table (not the champion, the sixteenth or the relegated); its
// fates in the division's table and its texts.
TEST_F(BelgiumComps, TheSecondDivisionsPlayoffGroupAndItsFates) {
    lend_world();
    make_leagues();
    for (LEAGUE_ROW& r : second->rows) r.fate = FATE_NONE;
    auto s = [&](int k) { return second->rows[static_cast<size_t>(k)].club; };
    second->rows[0].fate = FATE_CHAMPIONS;  // also a period's winner once
    second->rows[6].fate = FATE_PROMOTION_PLAY_OFF;
    second->rows[15].fate = FATE_RELEGATION_PLAY_OFF;
    second->rows[16].fate = second->rows[17].fate = FATE_RELEGATED;
    second->last_stage_index = 2;
    for (int k = 0; k < 3; ++k) second->stages[k] = nullptr;
    news.clear();
    second->create_playoff_group();
    ASSERT_EQ(second->last_stage_index, 3);
    LEAGUE* g = stage(second, 3);
    EXPECT_EQ(g->stage_code, 160);
    std::set<const qx3_club*> have;
    for (const LEAGUE_ROW& r : g->rows) have.insert(r.club);
    EXPECT_EQ(have, (std::set<const qx3_club*>{s(1), s(2), s(3), s(6)}));
    EXPECT_EQ(g->schedule_count, 6);
    EXPECT_EQ(g->league_flags, 34);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(second->record, 3, 2000), 12u);
    for (int k : {1, 2, 3}) EXPECT_EQ(second->rows[static_cast<size_t>(k)].fate, FATE_PROMOTION_PLAY_OFF);
    EXPECT_EQ(second->rows[4].fate, FATE_NONE);
    // The fates: the winner goes up with the champion; the others lose the
    // place without news.
    EXPECT_EQ(second->record_club_fate(s(2), FATE_PROMOTED, 3, nullptr, nullptr, 0), 0);
    EXPECT_EQ(second->find_club_row(s(2))->fate, FATE_PROMOTED);
    EXPECT_EQ(second->record_club_fate(s(3), FATE_NOTHING_TO_PLAY_FOR, 3, nullptr, nullptr, 0), -1);
    EXPECT_EQ(second->find_club_row(s(3))->fate, FATE_NONE);
    EXPECT_EQ(second->record_club_fate(s(6), FATE_PROMOTION_PLAY_OFF, 1, nullptr, nullptr, 0), -1) << "a period";
    bool promoted = false;
    for (const auto& c : records.calls) promoted = promoted || (c.kind == "promotion" && c.club == s(2) && c.value == 50);
    EXPECT_TRUE(promoted);
    const std::string name = s(2)->short_name;
    EXPECT_EQ(text(second, s(2), 0, 0, 3, 0), name + " win promotion");
    EXPECT_EQ(text(second, s(2), 0, 0, 3, 1),
              name + " have finished top of the " + std::string(second->record->name) + " playoff group.");
    EXPECT_EQ(text(second, s(2), 254, 0, 3, 0), "");
    // The zones: a play-off club's codes are left alone; the others' best
    // and worst merge the play-off band.
    TEAM_STATS_ROW* row = second->stats->find_team_row(s(9));
    second->set_club_table_zones(s(9), -1, 9, 3, 12);
    EXPECT_EQ(row->zones[1], 2);
    EXPECT_EQ(row->zones[2], 12);
    second->set_club_table_zones(s(9), 3, 1, 1, 4);
    EXPECT_EQ((std::vector<int>{row->zones[0], row->zones[1], row->zones[2]}), (std::vector<int>{2, 2, 5}));
}

// The three play-offs of the third division, their entries, and the fates
// they write into the groups' and the second division's tables.
TEST_F(BelgiumComps, TheThirdDivisionsPlayoffsAndTheirFatesInAllThreeTables) {
    lend_world();
    make_leagues();
    LEAGUE* b = third->group_b();
    ASSERT_TRUE(b);
    for (LEAGUE* t : {static_cast<LEAGUE*>(third), b})
        for (LEAGUE_ROW& r : t->rows) r.fate = FATE_NONE;
    auto ra = [&](int k) { return third->rows[static_cast<size_t>(k)].club; };
    auto rb = [&](int k) { return b->rows[static_cast<size_t>(k)].club; };
    third->rows[0].fate = b->rows[0].fate = FATE_PROMOTED;
    third->rows[4].fate = FATE_PROMOTION_PLAY_OFF;
    third->rows[13].fate = b->rows[13].fate = FATE_RELEGATION_PLAY_OFF;
    for (int k : {14, 15}) third->rows[static_cast<size_t>(k)].fate = b->rows[static_cast<size_t>(k)].fate = FATE_RELEGATED;
    qx3_club* sixteenth = second->rows[15].club;
    third->last_stage_index = 6;
    for (int k = 1; k <= 6; ++k) third->stages[static_cast<size_t>(k)] = new LEAGUE_STAGE(
        third, 16, &group_a[0], 1, third->record, nullptr, 0, 3, 1, 2, third->tie_break_rules, third->zone_counts, 2000,
        static_cast<int8_t>(k), static_cast<int16_t>(1116 + k), 0, 1, 0, 2, 10, 0, 2);
    ASSERT_TRUE(third->create_title_playoff());
    ASSERT_TRUE(third->create_promotion_playoff());
    // Fourth-division clubs by reputation, no two alike: the top tenth of
    // sixteen is one club, so the order is plain.
    for (size_t k = 0; k < fourth.size(); ++k) fourth[k]->reputation = static_cast<int16_t>(9000 - 100 * k);
    ASSERT_TRUE(third->create_fourth_division_playoff());
    EXPECT_EQ(third->last_stage_index, 9);
    auto* title = static_cast<CUP*>(third->stages[7]);
    ASSERT_EQ(title->entries.size(), 2u);
    EXPECT_EQ(title->entries[0].club, ra(0));
    EXPECT_EQ(title->entries[1].club, rb(0));
    // Promotion play-off: A at 0, 2, 4; B at 5, 3, 1; the sixteenth at 6.
    auto* promotion = static_cast<CUP*>(third->stages[8]);
    ASSERT_EQ(promotion->entries.size(), 7u);
    const std::vector<const qx3_club*> want = {ra(1), rb(3), ra(2), rb(2), ra(4), rb(1), sixteenth};
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(promotion->entries[k].club, want[k]) << k;
    EXPECT_EQ(promotion->stage_code, 1112);
    for (int k : {1, 2}) EXPECT_EQ(third->rows[static_cast<size_t>(k)].fate, FATE_PROMOTION_PLAY_OFF);
    EXPECT_EQ(third->rows[3].fate, FATE_NONE) << "A's third place is its period winner in row 4";
    // Fourth-division play-off: the next twelve with seed 2, the groups'
    // fourteenths with seed 1; the first four come up directly.
    auto* playoff = static_cast<CUP*>(third->stages[9]);
    ASSERT_EQ(playoff->entries.size(), 14u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(third->direct_promotion_clubs[k], fourth[static_cast<size_t>(k)]->id);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(playoff->entries[k].club, fourth[4 + k]);
        EXPECT_EQ(playoff->entries[k].seed, 2);
    }
    EXPECT_EQ(playoff->entries[12].club, ra(13));
    EXPECT_EQ(playoff->entries[13].club, rb(13));
    EXPECT_EQ(playoff->entries[13].seed, 1);
    EXPECT_EQ(playoff->stage_code, 1106);
    // The fates.
    const int32_t third_id = third->record->id, second_id = second->record->id;
    EXPECT_EQ(third->record_club_fate(rb(0), CUP_FATE_WINNER, 7, nullptr, nullptr, 0), 0);
    EXPECT_EQ(b->find_club_row(rb(0))->fate, FATE_CHAMPIONS);
    EXPECT_EQ(third->record_club_fate(ra(0), CUP_FATE_RUNNER_UP, 7, nullptr, nullptr, 0), -1);
    EXPECT_EQ(third->find_club_row(ra(0))->fate, FATE_PROMOTED);
    EXPECT_EQ(third->record_club_fate(ra(2), CUP_FATE_WINNER, 8, nullptr, nullptr, 0), third_id);
    EXPECT_EQ(third->find_club_row(ra(2))->fate, FATE_PROMOTED);
    EXPECT_EQ(third->record_club_fate(rb(1), CUP_FATE_OUT, 8, nullptr, nullptr, 0), third_id);
    EXPECT_EQ(b->find_club_row(rb(1))->fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(third->record_club_fate(sixteenth, CUP_FATE_RUNNER_UP, 8, nullptr, nullptr, 0), second_id);
    EXPECT_EQ(second->find_club_row(sixteenth)->fate, FATE_RELEGATED);
    EXPECT_EQ(third->record_club_fate(sixteenth, CUP_FATE_IN, 8, nullptr, nullptr, 0), second_id);
    EXPECT_EQ(third->record_club_fate(ra(13), CUP_FATE_WINNER, 9, nullptr, nullptr, 0), 0);
    EXPECT_EQ(third->find_club_row(ra(13))->fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(third->record_club_fate(rb(13), CUP_FATE_OUT, 9, nullptr, nullptr, 0), 0);
    EXPECT_EQ(b->find_club_row(rb(13))->fate, FATE_RELEGATED);
    EXPECT_EQ(third->record_club_fate(fourth[5], CUP_FATE_WINNER, 9, nullptr, nullptr, 0), -1);
    std::vector<nation_world::RECORDS::CALL> got;
    for (const auto& c : records.calls)
        if (c.kind != "qualified") got.push_back(c);
    const std::vector<nation_world::RECORDS::CALL> calls = {{"champions", rb(0), third->record, 0},
                                                            {"promotion", ra(2), third->record, 100},
                                                            {"relegation", sixteenth, second->record, 0},
                                                            {"relegation", rb(13), third->record, 0}};
    EXPECT_EQ(got, calls);
    // The texts, byte for byte.
    const std::string n16 = sixteenth->short_name, na = ra(2)->short_name, nb = rb(13)->short_name;
    EXPECT_EQ(tie_text(third, rb(0), CUP_FATE_WINNER, 7),
              std::string(rb(0)->short_name) + " win " + third->record->short_name);
    EXPECT_EQ(tie_text(third, ra(2), CUP_FATE_WINNER, 8), na + " win promotion");
    EXPECT_EQ(tie_text(third, ra(2), CUP_FATE_OUT, 8), na + " miss out on promotion");
    EXPECT_EQ(tie_text(third, sixteenth, CUP_FATE_WINNER, 8), n16 + " avoid relegation");
    EXPECT_EQ(tie_text(third, sixteenth, CUP_FATE_RUNNER_UP, 8), n16 + " relegated");
    EXPECT_EQ(tie_text(third, rb(13), CUP_FATE_WINNER, 9), nb + " avoid relegation");
    EXPECT_EQ(tie_text(third, rb(13), CUP_FATE_OUT, 9), nb + " relegated");
    // The saved state: the period flags and the direct risers.
    third->group_period_done[1] = 1;
    const std::vector<uint8_t> bytes = saved_extra(third);
    ASSERT_EQ(bytes.size(), 22u);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[6], static_cast<uint8_t>(fourth[0]->id & 0xFF));
    for (int32_t& id : third->direct_promotion_clubs) id = -1;
    EXPECT_EQ(load_extra(third, bytes), 1);
    EXPECT_EQ(third->direct_promotion_clubs[3], fourth[3]->id);
    EXPECT_EQ(saved_extra(third), bytes);
    // A damaged id names no riser.
    std::vector<uint8_t> damaged = bytes;
    damaged[6] = damaged[7] = damaged[8] = 0x7F;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_extra(third, damaged), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(third->direct_promotion_clubs[0], -1);
}

// A play-off short of a club (no sixteenth, no fourteenth, too few
// fourth-division clubs) is not made and not counted; the direct risers
// stay none.
TEST_F(BelgiumComps, APlayoffShortOfClubsIsNotMade) {
    lend_world(15);
    make_leagues();
    for (LEAGUE_ROW& r : third->rows) r.fate = FATE_NONE;
    third->last_stage_index = 8;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(third->create_fourth_division_playoff());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(third->last_stage_index, 8);
    EXPECT_EQ(third->planned_stage_count, 9);
    for (int32_t id : third->direct_promotion_clubs) EXPECT_EQ(id, -1);
    third->last_stage_index = -1;
}

// The change of season's own steps: the fourth-division moves and the
// split of the third division by longitude.
TEST_F(BelgiumComps, TheFourthDivisionMovesAndTheSplitByLongitude) {
    lend_world();
    make_leagues();
    LEAGUE* b = third->group_b();
    for (LEAGUE* t : {static_cast<LEAGUE*>(third), b})
        for (LEAGUE_ROW& r : t->rows) r.fate = FATE_NONE;
    third->rows[15].fate = b->rows[14].fate = FATE_RELEGATED;
    qx3_club* down_a = third->rows[15].club;
    qx3_club* down_b = b->rows[14].club;
    for (int k = 0; k < 4; ++k) third->direct_promotion_clubs[k] = fourth[static_cast<size_t>(k)]->id;
    first->move_lower_division_clubs();
    EXPECT_EQ(down_a->division, rec(well_known::BELGIAN_FOURTH_DIVISION_A));
    EXPECT_EQ(down_b->division, rec(well_known::BELGIAN_FOURTH_DIVISION_B));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(fourth[static_cast<size_t>(k)]->division, third->record);
        EXPECT_EQ(third->direct_promotion_clubs[k], -1) << "used up";
    }
    EXPECT_EQ(fourth[4]->division, rec(well_known::BELGIAN_FOURTH_DIVISION_C));
    // 32 + 4 - 2 = 34 clubs; the first 32 found are split, west first; a
    // club without a place compares equal to all.
    std::vector<qx3_club*> division;
    for (int32_t i = 0; i < database.club_count; ++i)
        if (database.clubs[i].division == third->record) division.push_back(&database.clubs[i]);
    ASSERT_EQ(division.size(), 34u);
    for (size_t k = 0; k < division.size(); ++k) place(division[k], 10.0 - static_cast<double>(k) * 0.1);
    qx3_club_comp* a_rec = rec(well_known::BELGIAN_THIRD_DIVISION_A);
    qx3_club_comp* b_rec = rec(well_known::BELGIAN_THIRD_DIVISION_B);
    division[33]->reserve_division = a_rec;
    first->split_third_division();
    // Longitudes fall along the table: the last sixteen of the first 32 are
    // the westernmost.
    for (size_t k = 0; k < 32; ++k) EXPECT_EQ(division[k]->reserve_division, k >= 16 ? a_rec : b_rec) << k;
    EXPECT_EQ(division[33]->reserve_division, a_rec) << "beyond the 32nd keeps its group";
}

// The cup's entries by division, and the super cup after a double.
TEST_F(BelgiumComps, TheCupsEntriesAndTheSuperCupAfterADouble) {
    lend_world(44);
    make_leagues();
    auto* cup = make<BEL_FA_CUP>(well_known::BELGIAN_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 112u);
    for (size_t k = 0; k < 44; ++k) EXPECT_TRUE(belgium::in_fourth_division(cup->entries[k].club)) << k;
    EXPECT_EQ(cup->entries[44].club->division, third->record);
    EXPECT_EQ(cup->entries[76].club, second_clubs[0]);
    EXPECT_EQ(cup->entries[94].club, first_clubs[0]);
    EXPECT_EQ(cup->prize_base, 800000);
    cup_checks::check_cup_calendar(cup->round_table, 8, 112, 2000, "cup");
    EXPECT_EQ(cup->round_table[7].venue_flags, 4);
    EXPECT_EQ(cup->round_table[6].legs, 2);
    EXPECT_EQ(cup->round_table[0].match_rules, 1);
    struct HISTORY_COMP : LEAGUE {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    } league, cup_history;
    league.record = rec(well_known::BELGIAN_FIRST_DIVISION);
    cup_history.record = rec(well_known::BELGIAN_CUP);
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
    qx3_club* champion = first_clubs[0];
    season(league, champion, first_clubs[1], 2100);
    season(cup_history, champion, second_clubs[0], 2100);
    auto* super = make<BEL_SUPER>(well_known::BELGIAN_SUPER_CUP, 2000);
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, champion);
    EXPECT_EQ(super->entries[0].seed, 2);
    EXPECT_EQ(super->entries[1].club, first_clubs[1]) << "after the double the league's runner-up";
    EXPECT_EQ(super->entries[1].seed, 1);
    EXPECT_EQ(super->round_table[0].draw_rules, 8);
    EXPECT_EQ(super->round_table[0].match_rules, 513);
    EXPECT_EQ(super->substitutes_used, 7);
    season(cup_history, second_clubs[0], champion, 2101);
    EXPECT_EQ(super->select_clubs(), 1);
    EXPECT_EQ(super->entries[1].club, second_clubs[0]);
    // Both calendars over 28 seasons: eight rounds for 112 clubs, one match.
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        cup->season_year = year;
        super->season_year = year;
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*cup), 8, 112, year, "cup");
        cup_checks::check_cup_calendar(cup_checks::rounds_of(*super), 1, 2, year, "super cup");
    }
}
