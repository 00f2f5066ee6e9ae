// European championship qualifying: its years and calendar, group sizes of
// both modes with every entrant placed, the 1998 campaign and its results,
// the best runners-up (one or three) and the play-offs, the fixed pairs of
// the run-in, the fates into the finals, levels, codes, target and verdict,
// the saved extra block and the hold on the change-over.
#include "comp_world.h"

#include "Cup.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "euro_champ.h"
#include "euro_champ_qual.h"
#include "euro_qual_1998.h"
#include "game_state.h"
#include "host_country.h"
#include "league_stage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

DATE on(int day, int month, int year) { return DATE::from_day_month_year(day, month, year); }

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

class EuroQualTest : public CompWorldTest {
protected:
    std::unique_ptr<HOST_COUNTRY> hosts;
    std::vector<std::unique_ptr<COMP>> made;
    DATE kept_start;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        kept_start = game_start_date;
        make_manager(1999);
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        hosts = std::make_unique<HOST_COUNTRY>();
        host_country = hosts.get();
    }
    void TearDown() override {
        game_start_date = kept_start;
        for (auto& c : made)
            for (COMP*& e : comp_table)
                if (e == c.get()) e = nullptr;
        made.clear();
        host_country = nullptr;
        hosts.reset();
        CompWorldTest::TearDown();
    }
    template <class T> T* make(int32_t index, int16_t year) {
        auto* c = new T(year, comp_world::comp(index));
        made.emplace_back(c);
        if (c->record) comp_table[static_cast<size_t>(c->record->id)] = c;
        return c;
    }
    EURO_CHAMP_QUAL* qual(int16_t year) {
        current_date = on(1, 6, year);
        return make<EURO_CHAMP_QUAL>(well_known::EUROPEAN_CHAMPIONSHIP_QUALIFYING, year);
    }
    static qx3_club* side(int32_t n) { return get_national_team(comp_world::nation(n)); }
};

}  // namespace

// Made in 2000 the campaign is 2002's: drawn on 9 March 2002, first played
// on 31 August 2002, the play-off's first legs on 8 November 2003 and the
// second legs four days later.
TEST_F(EuroQualTest, TheYearAndCalendar) {
    EURO_CHAMP_QUAL* q = qual(2000);
    ASSERT_EQ(q->season_year, 2002);
    EXPECT_EQ(DATE::from_day_of_year(q->kept_value_1, static_cast<uint16_t>(2002 + q->kept_value_2)), on(9, 2, 2002));
    ASSERT_EQ(q->schedule.size(), 10u);
    EXPECT_EQ(DATE::from_day_of_year(static_cast<int16_t>(q->schedule[0].day_of_year), 2002), on(31, 7, 2002));
    EXPECT_EQ(q->zone_counts[0], 1);
    EXPECT_EQ(q->zone_counts[1], 1);
    EXPECT_TRUE(q->rows.empty()) << "not drawn before its day";
    for (int8_t m : {1, 2}) {
        q->european_hosts = m;
        COMP_SCHEDULE p;
        ASSERT_TRUE(q->get_schedule(9, p));
        const std::vector<CUP_ROUND> r = cup_rounds_from_schedule(p);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(DATE::from_day_of_year(r[0].match_day, static_cast<uint16_t>(2002 + r[0].match_year_offset)),
                  on(8, 10, 2003));
        EXPECT_EQ(r[0].replay_days, 4);
        EXPECT_EQ(r[0].legs, 2);
        EXPECT_EQ(r[0].team_count, m == 1 ? 6 : 8);
        EXPECT_EQ(r[0].tie_count, m == 1 ? 3 : 4);
    }
    // The group sizes of both modes, groups 1 to 9.
    const std::vector<int> one = {5, 6, 5, 6, 5, 5, 6, 5, 5}, two = {5, 6, 5, 6, 5, 5, 6, 5, 6};
    int sum1 = 0, sum2 = 0;
    for (int s = -1; s < 8; ++s) {
        q->european_hosts = 1;
        EXPECT_EQ(q->get_group_size(s), one[static_cast<size_t>(s + 1)]) << s;
        sum1 += q->get_group_size(s);
        q->european_hosts = 2;
        EXPECT_EQ(q->get_group_size(s), two[static_cast<size_t>(s + 1)]) << s;
        sum2 += q->get_group_size(s);
    }
    EXPECT_EQ(sum1, 48);
    EXPECT_EQ(sum2, 49);
}

// One host: fifty entrants for 48 places; the two last join groups of five,
// so nobody is left out. Without a European host the campaign is played as
// with one.
TEST_F(EuroQualTest, EveryEntrantIsPlacedAndNoHostPlaysAsOne) {
    EURO_CHAMP_QUAL* q = qual(2000);
    ASSERT_TRUE(q->choose_entrants());
    EXPECT_EQ(q->european_hosts, 1) << "Portugal hosts 2004";
    ASSERT_EQ(q->entrants.size(), 50u);
    ASSERT_TRUE(q->draw_groups());
    std::set<const qx3_club*> placed;
    int sixes = 0;
    for (int g = 0; g < 9; ++g) {
        const int n = q->grid_size(g);
        EXPECT_TRUE(n == 5 || n == 6) << g;
        sixes += n == 6;
        for (int k = 0; k < n; ++k) placed.insert(q->group_grid[static_cast<size_t>(g * 7 + k)]);
    }
    EXPECT_EQ(sixes, 5);
    EXPECT_EQ(placed.size(), 50u);
    for (int g : {0, 2, 5}) EXPECT_EQ(q->grid_size(g + 1), 6) << "the mode's six-team groups stay";
    host_country = nullptr;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(q->choose_entrants());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(q->european_hosts, 1);
    EXPECT_EQ(q->entrants.size(), 50u);
    host_country = hosts.get();
}

// The 1998 campaign (a game whose year is 1999): mode 2, the groups of the
// campaign's list, the 220 results entered up to the start date; the best
// runner-up qualifies and, before the game starts, the play-off pairs are
// those played.
TEST_F(EuroQualTest, The1998CampaignItsResultsTheBestRunnerUpAndTheFixedPairs) {
    game_start_date = on(1, 11, 1999);
    EURO_CHAMP* finals = make<EURO_CHAMP>(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP, 1999);
    EURO_CHAMP_QUAL* q = qual(1999);
    ASSERT_EQ(q->season_year, 1998);
    EXPECT_EQ(q->european_hosts, 2);
    ASSERT_EQ(q->last_stage_index, 8);
    std::set<const qx3_club*> placed;
    for (int s = -1; s <= 7; ++s) {
        LEAGUE* g = q->group(s);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->rows.size(), static_cast<size_t>(euro_qual_1998::kGroups[s + 1].size));
        for (const LEAGUE_ROW& r : g->rows) {
            placed.insert(r.club);
            EXPECT_EQ(r.overall.played, g->matches_per_club) << r.club->name << ": every result entered";
        }
    }
    EXPECT_EQ(placed.size(), 49u);
    EXPECT_EQ(q->played_group_fixtures.size(), 220u);
    // Group 6 as played: Spain first on 21 points (seven wins, the defeat
    // in Cyprus).
    LEAGUE* six = q->group(4);
    six->sort_table();
    EXPECT_EQ(six->rows[0].club, side(well_known::SPAIN));
    EXPECT_EQ(six->rows[0].overall.points, 21);
    // The runners-up table: nine runners-up, each on its results against
    // its group's top four only.
    q->update_runners_up_table();
    LEAGUE* t = q->runners_up_table();
    ASSERT_EQ(t->rows.size(), 9u);
    for (const LEAGUE_ROW& r : t->rows) EXPECT_EQ(r.overall.played, 6) << r.club->name;
    EXPECT_EQ(t->rows[0].club, side(well_known::PORTUGAL)) << "the best runner-up";
    current_date = on(13, 9, 1999);
    q->start_playoffs();
    EXPECT_EQ(q->group(q->group_of(side(well_known::PORTUGAL)))->find_club_row(side(well_known::PORTUGAL))->fate,
              FATE_QUALIFIED_A);
    EXPECT_EQ(finals->entrant(finals->entrant_count() - 1), side(well_known::PORTUGAL)) << "into the finals' list";
    CUP_STAGE* p = q->playoff();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->entries.size(), 8u);
    const int32_t pairs[8] = {well_known::SCOTLAND, well_known::ENGLAND, well_known::ISRAEL, well_known::DENMARK,
                              well_known::SLOVENIA, well_known::UKRAINE, well_known::REPUBLIC_OF_IRELAND,
                              well_known::TURKEY};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(p->entries[static_cast<size_t>(k)].club, side(pairs[k])) << k;
    EXPECT_TRUE(p->round_table[0].match_rules & 512);
    ASSERT_FALSE(p->tie_table.empty());
    for (size_t t2 = 0; t2 < 4; ++t2) {
        EXPECT_EQ(std::min(p->tie_table[0][t2].home, p->tie_table[0][t2].away), static_cast<int16_t>(2 * t2));
        EXPECT_EQ(std::max(p->tie_table[0][t2].home, p->tie_table[0][t2].away), static_cast<int16_t>(2 * t2 + 1));
    }
}

// One host: the three best runners-up qualify and runners-up 4 to 9 play
// three ties; the group's qualifying places show two.
TEST_F(EuroQualTest, WithOneHostThreeRunnersUpQualifyAndSixPlayOff) {
    game_start_date = on(1, 7, 2000);
    make<EURO_CHAMP>(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP, 2000);
    EURO_CHAMP_QUAL* q = qual(2000);
    current_date = on(9, 2, 2002);
    ASSERT_TRUE(q->make_draw());
    EXPECT_EQ(q->european_hosts, 1);
    ASSERT_EQ(q->last_stage_index, 8);
    LEAGUE* t = q->runners_up_table();
    ASSERT_EQ(t->rows.size(), 9u);
    for (size_t k = 0; k < 9; ++k) t->rows[k].overall.points = static_cast<int16_t>(30 - k);
    std::vector<qx3_club*> order;
    for (const LEAGUE_ROW& r : t->rows) order.push_back(r.club);
    ASSERT_EQ(std::count(order.begin(), order.end(), nullptr), 0);
    q->start_playoffs();
    for (int k = 0; k < 3; ++k) {
        LEAGUE* g = q->group(q->group_of(order[static_cast<size_t>(k)]));
        EXPECT_EQ(g->find_club_row(order[static_cast<size_t>(k)])->fate, FATE_QUALIFIED_A) << k;
        EXPECT_EQ(g->zone_counts[0], 2);
    }
    CUP_STAGE* p = q->playoff();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->entries.size(), 6u);
    std::set<const qx3_club*> got;
    for (const CUP_TEAM_ENTRY& e : p->entries) got.insert(e.club);
    EXPECT_EQ(got, std::set<const qx3_club*>(order.begin() + 3, order.end()));
    EXPECT_FALSE(p->round_table[0].match_rules & 512) << "drawn once the game runs";
}

TEST_F(EuroQualTest, FatesLevelsTargetsVerdictsZonesAndTheHold) {
    EURO_CHAMP* finals = make<EURO_CHAMP>(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP, 2000);
    EURO_CHAMP_QUAL* q = qual(1999);
    qx3_club* a = q->rows[0].club;
    uint8_t out = 0;
    const int before = finals->entrant_count();
    EXPECT_EQ(q->record_club_fate(a, FATE_QUALIFIED_A, -1, &out, nullptr, 0), -1);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(finals->entrant_count(), before + 1);
    EXPECT_EQ(q->record_club_fate(a, 1, 2, nullptr, nullptr, 0), -1);
    TEAM_STATS_ROW* row = q->stats->find_team_row(a);
    row->ranking_position = 13;
    EXPECT_EQ(q->get_fa_target(a), -2);
    q->set_club_table_zones(a, 0, 3, 2, 3);
    EXPECT_EQ(row->zones[0], 19);
    EXPECT_EQ(row->zones[1], 10);
    EXPECT_EQ(q->get_fa_verdict(a), -1);
    row->ranking_position = 14;
    EXPECT_EQ(q->get_fa_target(a), -3);
    q->set_club_table_zones(a, 9, 1, 1, 2);
    EXPECT_EQ(row->zones[0], 13);
    EXPECT_EQ(row->zones[2], 16);
    EXPECT_EQ(q->get_fa_verdict(a), 1);
    EXPECT_EQ(q->get_target_comp(), comp_world::comp(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP));
    // The change-over holds it: never finished, never restarted there.
    EXPECT_EQ(q->defers_new_season(), 1);
    EXPECT_FALSE(q->is_finished(1, 1));
    EXPECT_FALSE(q->is_season_over());
    current_date = on(1, 7, 2000);
    q->start_new_season();
    EXPECT_FALSE(q->held);
    EXPECT_EQ(q->season_year, 2002);
    EXPECT_TRUE(q->rows.empty());
    char text[40];
    q->get_stage_name_text(text, sizeof text, 1002, 0, 7, q->record);
    EXPECT_STREQ(text, "Qualified For Finals");
    q->get_stage_name_text(text, sizeof text, 0, 160, 2, q->record);
    EXPECT_STREQ(text, "Playoff");
}

TEST_F(EuroQualTest, TheExtraBlockIsCheckedAgainstItsArraysAndTables) {
    game_start_date = on(1, 11, 1999);
    EURO_CHAMP_QUAL* q = qual(1999);
    EURO_CHAMP_QUAL* fresh = qual(2000);
    EXPECT_EQ(saved_extra(*fresh), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    const std::vector<uint8_t> bytes = saved_extra(*q);
    ASSERT_EQ(bytes.size(), 4u + 220 * 79 + 5);
    EXPECT_EQ(bytes[0], 220);
    EXPECT_EQ(bytes[4 + 220 * 79], 2);
    EXPECT_EQ(load_bytes(*fresh, bytes), 1);
    EXPECT_EQ(saved_extra(*fresh), bytes);
    EXPECT_EQ(fresh->european_hosts, 2);
    ASSERT_EQ(fresh->played_group_fixtures.size(), 220u);
    EXPECT_EQ(fresh->played_group_fixtures[5].home, q->played_group_fixtures[5].home);
    auto damaged = [&](size_t at, uint8_t v) {
        std::vector<uint8_t> b = bytes;
        b[at] = v;
        return load_bytes(*fresh, b);
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(damaged(1, 0x10), 0) << "more fixtures than the groups play";
    EXPECT_EQ(damaged(4 + 220 * 79, 0), 0) << "mode 0";
    EXPECT_EQ(damaged(4 + 220 * 79, 3), 0) << "mode 3";
    std::vector<uint8_t> b = bytes;
    FIXTURE f = q->played_group_fixtures[0];
    f.away_id = -1;
    encode_fixture(f, b.data() + 4);
    EXPECT_EQ(load_bytes(*fresh, b), 0) << "no away side";
    f = q->played_group_fixtures[0];
    f.stadium_id = 0x7FFFFFF;
    encode_fixture(f, b.data() + 4);
    EXPECT_EQ(load_bytes(*fresh, b), 0) << "a stadium beyond its table";
    EXPECT_EQ(load_bytes(*fresh, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100)), 0) << "short";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(saved_extra(*fresh), bytes);
}
