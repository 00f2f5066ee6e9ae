#include "comp_util.h"
#include "finance_manager.h"
#include "game_state.h"
#include "comp_world.h"
#include "league.h"
#include "league_play.h"
#include "match_frame.h"
#include "league_stage.h"
#include "news.h"
#include "os.h"
#include "uefa_seeding.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

using league_play::TEST_DIVISION;

namespace {

// A bare league of n clubs for the table rules.
struct TABLE_LEAGUE : LEAGUE {
    std::vector<qx3_club> clubs;
    TABLE_LEAGUE(int n, std::initializer_list<uint8_t> rules) : clubs(static_cast<size_t>(n)) {
        int k = 0;
        for (uint8_t r : rules) tie_break_rules[k++] = r;
        round_count = 2;
        team_count = static_cast<int16_t>(n);
        rows.assign(static_cast<size_t>(n), {});
        for (int i = 0; i < n; ++i) {
            clubs[static_cast<size_t>(i)].id = 10 + i;
            std::snprintf(clubs[static_cast<size_t>(i)].name, 51, "Club %c", 'Z' - i);
            init_table_row(i, &clubs[static_cast<size_t>(i)], 0);
        }
    }
    qx3_club* c(int i) { return &clubs[static_cast<size_t>(i)]; }
    void play(int h, int a, int hg, int ag) {
        FIXTURE f;
        f.home = c(h);
        f.away = c(a);
        f.home_goals = static_cast<uint8_t>(hg);
        f.away_goals = static_cast<uint8_t>(ag);
        enter_result(f, nullptr, team_count, 1, nullptr, nullptr);
    }
    std::vector<int> order() {
        std::vector<int> out;
        for (const LEAGUE_ROW& r : rows) out.push_back(r.club->id - 10);
        return out;
    }
};

}  // namespace

TEST(LeagueTable, AResultEntersByTheFixtureRules) {
    struct CASE {
        uint16_t rules;
        int hg, ag, hx, ax, hs, as;
        int home_won, home_drawn, home_lost, home_points, home_for, away_won, away_lost, away_points;
        uint8_t home_code, away_code;
    } cases[] = {
        {0, 2, 1, 255, 255, 255, 255, 1, 0, 0, 3, 2, 0, 1, 0, 0, 0},
        {0, 1, 1, 255, 255, 255, 255, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0},
        // Extra time decides: a win with the goals after extra time.
        {2, 1, 1, 3, 1, 255, 255, 1, 0, 0, 3, 3, 0, 1, 0, 3, 0},
        {2, 1, 1, 1, 2, 255, 255, 0, 0, 1, 0, 1, 1, 0, 3, 0, 3},
        // A shoot-out winner draws and takes the draw points; the loser has lost.
        {1, 0, 0, 255, 255, 5, 4, 0, 1, 0, 1, 0, 0, 1, 0, 4, 0},
        {0x20, 0, 0, 255, 255, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5},
        // A shoot-out rule with no shoot-out score counts nothing.
        {1, 2, 2, 255, 255, 255, 255, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0},
    };
    for (const CASE& k : cases) {
        TABLE_LEAGUE l(2, {1});
        l.result_rules = k.rules;
        FIXTURE f;
        f.home = l.c(0);
        f.away = l.c(1);
        f.comp_value_2 = static_cast<int16_t>(k.rules);
        f.home_goals = static_cast<uint8_t>(k.hg);
        f.away_goals = static_cast<uint8_t>(k.ag);
        f.home_goals_aet = static_cast<uint8_t>(k.hx);
        f.away_goals_aet = static_cast<uint8_t>(k.ax);
        f.home_shootout = static_cast<uint8_t>(k.hs);
        f.away_shootout = static_cast<uint8_t>(k.as);
        int16_t hp = -1, ap = -1;
        l.enter_result(f, nullptr, 2, 1, &hp, &ap);
        const LEAGUE_ROW& h = l.rows[0];
        const LEAGUE_ROW& a = l.rows[1];
        SCOPED_TRACE(testing::Message() << "rules " << k.rules << " " << k.hg << "-" << k.ag);
        EXPECT_EQ(h.overall.won, k.home_won);
        EXPECT_EQ(h.overall.drawn, k.home_drawn);
        EXPECT_EQ(h.overall.lost, k.home_lost);
        EXPECT_EQ(h.overall.points, k.home_points);
        EXPECT_EQ(hp, k.home_points);
        EXPECT_EQ(h.overall.goals_for, k.home_for);
        EXPECT_EQ(h.home.played, 1);
        EXPECT_EQ(a.away.played, 1);
        EXPECT_EQ(a.overall.won, k.away_won);
        EXPECT_EQ(a.overall.lost, k.away_lost);
        EXPECT_EQ(ap, k.away_points);
        EXPECT_EQ(f.home_outcome, k.home_code);
        EXPECT_EQ(f.away_outcome, k.away_code);
    }
}

TEST(LeagueTable, TheSortFollowsPointsAndTheTieBreakRules) {
    // No match played: club id order whatever the rules.
    {
        TABLE_LEAGUE l(4, {2, 1});
        std::reverse(l.rows.begin(), l.rows.end());
        l.sort_table();
        EXPECT_EQ(l.order(), (std::vector<int>{0, 1, 2, 3}));
    }
    // Level on points: goal difference, then goals for.
    {
        TABLE_LEAGUE l(4, {1, 2});
        l.play(3, 0, 3, 0);  // club 3: +3
        l.play(2, 1, 2, 1);  // club 2: +1, 2 goals
        l.play(0, 1, 1, 0);  // club 0: +1, 1 goal
        l.sort_table();
        EXPECT_EQ(l.order(), (std::vector<int>{3, 2, 0, 1}));
        EXPECT_EQ(l.rows[0].position, 0);
        EXPECT_EQ(l.rows[3].position, 3);
        // Positions go into each row's history at its number of matches.
        EXPECT_EQ(l.rows[0].position_history[0], 0);
    }
    // A 6 with the overall view leaves the rows as they are, positions still written.
    {
        TABLE_LEAGUE l(3, {6});
        l.play(2, 0, 1, 0);
        l.sort_table();
        EXPECT_EQ(l.order(), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(l.rows[2].position, 2);
    }
    // Rule 4 first: three clubs level on points stand in the order of their
    // direct matches; a fourth is not part of the mini league.
    {
        TABLE_LEAGUE l(4, {4, 1});
        l.play(0, 1, 1, 0);  // 0 beats 1
        l.play(1, 2, 1, 0);  // 1 beats 2
        l.play(2, 0, 0, 3);  // 0 beats 2
        l.play(3, 1, 0, 5);  // 1 beats 3 heavily
        l.play(3, 2, 0, 4);  // 2 beats 3 heavily
        // 0: 6 points, 1: 6, 2: 3, 3: 0. Between 0 and 1 the direct match
        // decides although 1 has the better goal difference.
        l.sort_table();
        EXPECT_EQ(l.order(), (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(LeagueSchedule, ThePairingTableMeetsEveryTeamOnce) {
    for (int n : {2, 4, 6, 8, 10, 20, 24}) {
        std::vector<std::vector<int>> P;
        LEAGUE::build_pairing_table(P, n);
        std::set<std::pair<int, int>> met;
        for (int r = 1; r <= n - 1; ++r) {
            std::set<int> seen;
            for (int i = 1; i <= n; ++i) {
                int v = P[i][r];
                ASSERT_NE(v, 0) << n << " " << i << " " << r;
                int o = v < 0 ? -v : v;
                EXPECT_EQ(P[o][r], v > 0 ? -i : i);
                seen.insert(i);
                met.insert({std::min(i, o), std::max(i, o)});
                // Teams i and i + n/2 have opposite roles unless they meet.
                if (i <= n / 2 && o != i + n / 2) {
                    EXPECT_NE(v > 0, P[i + n / 2][r] > 0) << n << " " << i << " " << r;
                }
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(n));
        }
        EXPECT_EQ(met.size(), static_cast<size_t>(n * (n - 1) / 2)) << n;
    }
}

TEST(LeagueSchedule, MatchDaySlots) {
    int state = 0;
    int16_t slot = -1;
    for (int16_t want : {0, 1, 2, 3, 4, 5, 6}) {
        slot = next_round_slot(slot, state, -1, 20, 2, 38, 0x40);
        EXPECT_EQ(slot, want);
    }
    // Bit 7: the first match day of the second half is played on the last date.
    slot = -1;
    std::vector<int16_t> got;
    for (int k = 0; k < 6; ++k) got.push_back(slot = next_round_slot(slot, state, -1, 10, 2, 6, 0x80));
    EXPECT_EQ(got, (std::vector<int16_t>{0, 1, 2, 5, 3, 4}));
}

class LeagueSeasonTest : public CompWorldTest {
protected:
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        make_manager(2000);
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        comp_table.assign(comp_table.size(), nullptr);
        CompWorldTest::TearDown();
    }
    std::vector<NEWS_ITEM> news;
};

TEST_F(LeagueSeasonTest, TheChampionsLeagueKeepsItsMatchDayOrder) {
    ASSERT_GE(well_known::EUROPEAN_CHAMPIONS_CUP, 0);
    int state = 0;
    int16_t slot = -1;
    for (int16_t want : {0, 1, 2, 4, 5, 3}) {
        slot = next_round_slot(slot, state, well_known::EUROPEAN_CHAMPIONS_CUP, 4, 2, 6, 0);
        EXPECT_EQ(slot, want);
    }
}

TEST_F(LeagueSeasonTest, AFourTeamLeaguePlaysItsSeasonSavesAndExchangesClubs) {
    qx3_club_comp* upper_rec = comp_world::comp(well_known::ENGLISH_FIRST_DIVISION);
    qx3_club_comp* lower_rec = comp_world::comp(well_known::ENGLISH_SECOND_DIVISION);
    std::vector<qx3_club*> up = comp_world::clubs_of(upper_rec), down = comp_world::clubs_of(lower_rec);
    ASSERT_GE(up.size(), 4u);
    ASSERT_GE(down.size(), 4u);
    up.resize(4);
    down.resize(4);
    DATE first = DATE::from_day_month_year(12, 7, 2000);
    TEST_DIVISION upper(upper_rec, up, first, 7);
    TEST_DIVISION lower(lower_rec, down, first, 7);
    upper.zone_counts[3] = 1;
    lower.zone_counts[0] = 1;
    upper.next_linked_index = lower_rec->id;
    lower.parent_index = upper_rec->id;
    comp_table[static_cast<size_t>(upper_rec->id)] = &upper;
    comp_table[static_cast<size_t>(lower_rec->id)] = &lower;
    ASSERT_EQ(upper.create_round_robin(), 1);
    ASSERT_EQ(lower.create_round_robin(), 1);

    // Four teams, two rounds: six match days of two fixtures each, every
    // pair at each ground once.
    std::vector<FIXTURE> all;
    fix_man->get_fixtures(0, 2000, 364, 2000, -1, &all, upper_rec->id, -2, -1);
    ASSERT_EQ(all.size(), 12u);
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (const FIXTURE& f : all) pairs.insert({f.home_id, f.away_id});
    EXPECT_EQ(pairs.size(), 12u);

    int32_t history_before = 0;
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition) ++history_before;
    std::vector<league_play::PLAYED> results =
        league_play::play_days({&upper, &lower}, first.subtract_days(1), first.add_days(50), 7);
    EXPECT_EQ(results.size(), 24u);
    for (const LEAGUE_ROW& r : upper.rows) EXPECT_EQ(r.overall.played, 6);
    EXPECT_EQ(upper.season_complete, 1);
    EXPECT_EQ(upper.season_end_done, 1);
    // The table is the one the results give.
    std::vector<league_play::OWN_ROW> own = league_play::own_table(up, results);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(upper.rows[i].club->id, own[i].club) << i;
        EXPECT_EQ(upper.rows[i].overall.points, own[i].points) << i;
    }
    // Fates were announced: the champions, the relegated club, the promoted one.
    auto announced = [&](const LEAGUE& l, int fate) {
        for (const NEWS_ITEM& n : news)
            if (n.type == 12 && n.get_argument(1) == l.record->id && n.get_argument(3) == fate) return true;
        return false;
    };
    EXPECT_TRUE(announced(upper, FATE_CHAMPIONS));
    EXPECT_TRUE(announced(upper, FATE_RELEGATED));
    EXPECT_TRUE(announced(lower, FATE_CHAMPIONS) || announced(lower, FATE_PROMOTED));
    // The winners went into the competition history.
    EXPECT_EQ(find_comp_history_team(upper_rec, 0), upper.rows[0].club);
    EXPECT_EQ(find_comp_history_team(upper_rec, 1), upper.rows[1].club);
    EXPECT_EQ(find_comp_history_team(upper_rec, 2), upper.rows[2].club);

    // Save and load byte for byte.
    ASSERT_EQ(upper.save_file(1), 1);
    std::string path = make_data_path("QX3_TEMP", upper.file_name(1, false).c_str());
    std::ifstream in(path, std::ios::binary);
    std::vector<char> first_bytes((std::istreambuf_iterator<char>(in)), {});
    TEST_DIVISION loaded(upper_rec, {}, first, 7, false);
    ASSERT_EQ(loaded.load_from_disk(1), 1);
    EXPECT_EQ(loaded.team_count, 4);
    EXPECT_EQ(loaded.rows[0].club, upper.rows[0].club);
    ASSERT_EQ(loaded.save_file(1), 1);
    std::ifstream again(path, std::ios::binary);
    std::vector<char> second_bytes((std::istreambuf_iterator<char>(again)), {});
    EXPECT_EQ(first_bytes, second_bytes);

    // Promotion and relegation: the relegated club and the promoted one swap.
    qx3_club* relegated = nullptr;
    qx3_club* promoted = nullptr;
    for (const LEAGUE_ROW& r : upper.rows)
        if (r.fate == FATE_RELEGATED) relegated = r.club;
    for (const LEAGUE_ROW& r : lower.rows)
        if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) promoted = r.club;
    ASSERT_TRUE(relegated && promoted);
    upper.process_promotion_relegation(1);
    EXPECT_EQ(relegated->division, lower_rec);
    EXPECT_EQ(relegated->last_division, upper_rec);
    EXPECT_EQ(promoted->division, upper_rec);
    EXPECT_EQ(promoted->last_division, lower_rec);
    relegated->division = upper_rec;
    promoted->division = lower_rec;
    (void)history_before;
}

TEST_F(LeagueSeasonTest, BadFixedFixturesAndDamagedFilesAreRefused) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_THIRD_DIVISION);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(rec);
    ASSERT_GE(clubs.size(), 4u);
    clubs.resize(4);
    DATE first = DATE::from_day_month_year(12, 7, 2000);
    TEST_DIVISION l(rec, clubs, first, 7);
    comp_table[static_cast<size_t>(rec->id)] = &l;
    // A fixed list with one unknown name: that fixture is left out.
    l.fixed_fixtures.resize(12);
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < 12; ++i) {
        const qx3_club* h = clubs[i % 4];
        const qx3_club* a = clubs[(i + 1) % 4];
        l.set_fixed_fixture(l.fixed_fixtures[i], 12, 7, 2000, i == 5 ? "No Such Club" : h->short_name,
                            a->short_name);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err, "");
    EXPECT_EQ(l.fixed_fixtures[5].home_id, -1);
    ASSERT_EQ(l.create_round_robin(), 1);
    std::vector<FIXTURE> all;
    fix_man->get_fixtures(0, 2000, 364, 2000, -1, &all, rec->id, -2, -1);
    EXPECT_EQ(all.size(), 11u);
    for (const FIXTURE& f : all) {
        EXPECT_GE(f.home_id, 0);
        EXPECT_GE(f.away_id, 0);
    }
    EXPECT_TRUE(l.fixed_fixtures.empty());

    // The season-year file is written and read under one name; a name with
    // unsafe characters gives a safe file name.
    EXPECT_EQ(l.file_name(0, false), l.file_name(0, true));
    char saved[51];
    std::memcpy(saved, rec->name, sizeof saved);
    std::snprintf(rec->name, sizeof rec->name, "A/B\\C:D..E");
    std::string name = l.file_name(1, false);
    EXPECT_EQ(name, "A_B_C_D__E_" + std::to_string(rec->id) + ".tmp");
    std::memcpy(rec->name, saved, sizeof saved);
    ASSERT_EQ(l.save_file(0), 1);
    TEST_DIVISION back(rec, {}, first, 7, false);
    back.season_year = l.season_year;
    EXPECT_EQ(back.load_from_disk(0), 1);

    // Damaged files: a team count beyond the table, an unknown stage kind,
    // a cut file. Each is refused with a report.
    ASSERT_EQ(l.save_file(1), 1);
    std::string path = make_data_path("QX3_TEMP", l.file_name(1, false).c_str());
    std::vector<char> good;
    {
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto write = [&](const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    // Offsets: 80 name, 4 flag, the statistics segment, then the league's fields.
    COMP_STATS probe(nullptr);
    size_t stats_bytes = 4 + 4 + l.stats->team_count() * 118 + 4 + 4 + l.stats->player_count() * 45 + 100 + 617 +
                         617 + 10 + 92 + 4 + 4 + 4;
    size_t fields = 80 + 4 + stats_bytes;
    size_t team_count_at = fields + 2 + 2 + 1 + 4 + 4 + 8 + 2 + 1 + 1 + 1 + 4 + 4 + 1 + 1 + 2 + 2 + 4 + 1 + 2;
    std::vector<char> bad = good;
    bad[team_count_at] = static_cast<char>(200);
    bad[team_count_at + 1] = 0;
    struct CASE {
        const char* what;
        std::vector<char> bytes;
    } cases[] = {{"team count", bad}, {"cut", std::vector<char>(good.begin(), good.begin() + good.size() / 2)}};
    for (const CASE& c : cases) {
        write(c.bytes);
        TEST_DIVISION r(rec, {}, first, 7, false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(r.load_from_disk(1), 0) << c.what;
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << c.what;
    }
    // An unknown stage kind: one planned and created stage of kind 9.
    {
        std::vector<char> staged = good;
        size_t tail = good.size() - 4;  // team_list_capacity and count_b
        size_t stages_at = tail - 9;
        staged[stages_at] = 1;  // planned 1
        staged[stages_at + 4] = 0;
        staged[stages_at + 5] = 0;
        staged[stages_at + 6] = 0;
        staged[stages_at + 7] = 0;  // last index 0
        staged.insert(staged.begin() + static_cast<long>(tail), {9, 0, 0, 0, 0});
        write(staged);
        TEST_DIVISION r(rec, {}, first, 7, false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(r.load_from_disk(1), 0);
        testing::internal::GetCapturedStderr();
    }
    // A failed save is reported to the caller.
    {
        ScopedEnv gone{"QX3_TEMP", "/nonexistent/folder/for/saves"};
        testing::internal::CaptureStderr();
        EXPECT_EQ(l.save_file(1), 0);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(LeagueSeasonTest, TheEnglishPyramidPlaysAWholeSeason) {
    const int32_t ids[] = {well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_FIRST_DIVISION,
                           well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_THIRD_DIVISION};
    std::vector<std::unique_ptr<TEST_DIVISION>> divisions;
    std::vector<std::vector<qx3_club*>> clubs;
    DATE first = DATE::from_day_month_year(12, 7, 2000);
    for (int32_t w : ids) {
        qx3_club_comp* rec = comp_world::comp(w);
        ASSERT_TRUE(rec);
        clubs.push_back(comp_world::clubs_of(rec));
        ASSERT_GE(clubs.back().size(), 4u);
        divisions.push_back(std::make_unique<TEST_DIVISION>(rec, clubs.back(), first, 4));
        comp_table[static_cast<size_t>(rec->id)] = divisions.back().get();
    }
    for (size_t i = 0; i < divisions.size(); ++i) {
        TEST_DIVISION& d = *divisions[i];
        d.parent_index = i == 0 ? -1 : divisions[i - 1]->record->id;
        d.next_linked_index = i + 1 < divisions.size() ? divisions[i + 1]->record->id : -1;
        d.zone_counts[0] = i == 0 ? 0 : 3;
        d.zone_counts[3] = i + 1 < divisions.size() ? 3 : 0;
        ASSERT_EQ(d.create_round_robin(), 1);
    }
    std::vector<LEAGUE*> leagues;
    for (auto& d : divisions) leagues.push_back(d.get());
    testing::internal::CaptureStderr();
    std::vector<league_play::PLAYED> results = league_play::play_days(leagues, first, first.add_days(300), 2000);
    testing::internal::GetCapturedStderr();
    // Every club played every fixture once.
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const league_play::PLAYED& p : results) EXPECT_TRUE(seen.insert({p.home, p.away}).second);
    size_t expected = 0;
    for (auto& c : clubs) expected += c.size() * (c.size() - 1);
    EXPECT_EQ(results.size(), expected);
    EXPECT_GT(expected, 1500u);
    std::map<int32_t, qx3_club*> old_place;
    for (size_t i = 0; i < divisions.size(); ++i) {
        TEST_DIVISION& d = *divisions[i];
        SCOPED_TRACE(d.record->name);
        EXPECT_EQ(d.season_complete, 1);
        std::vector<league_play::OWN_ROW> own = league_play::own_table(clubs[i], results);
        int points = 0, goals_for = 0, goals_against = 0;
        for (size_t k = 0; k < d.rows.size(); ++k) {
            const LEAGUE_ROW& r = d.rows[k];
            EXPECT_EQ(r.club->id, own[k].club) << k;
            EXPECT_EQ(r.overall.played, own[k].played);
            EXPECT_EQ(r.overall.won, own[k].won);
            EXPECT_EQ(r.overall.drawn, own[k].drawn);
            EXPECT_EQ(r.overall.points, own[k].points);
            EXPECT_EQ(r.overall.goals_for, own[k].gf);
            EXPECT_EQ(r.overall.played, r.home.played + r.away.played);
            points += r.overall.points;
            goals_for += r.overall.goals_for;
            goals_against += r.overall.goals_against;
        }
        EXPECT_EQ(goals_for, goals_against);
        int matches = static_cast<int>(d.rows.size() * (d.rows.size() - 1));
        int draws = 0;
        for (const LEAGUE_ROW& r : d.rows) draws += r.overall.drawn;
        EXPECT_EQ(points, 3 * matches - draws / 2);
    }
    // Promotion and relegation move the bottom three and the top three.
    std::vector<std::vector<qx3_club*>> down(4), up(4);
    for (size_t i = 0; i < divisions.size(); ++i) {
        TEST_DIVISION& d = *divisions[i];
        size_t n = d.rows.size();
        for (size_t k = 0; k < 3; ++k) {
            if (i + 1 < divisions.size()) down[i].push_back(d.rows[n - 1 - k].club);
            if (i > 0) up[i].push_back(d.rows[k].club);
        }
    }
    divisions[0]->process_promotion_relegation(0);
    for (size_t i = 0; i < divisions.size(); ++i) {
        for (qx3_club* c : down[i]) EXPECT_EQ(c->division, divisions[i + 1]->record) << c->name;
        for (qx3_club* c : up[i]) EXPECT_EQ(c->division, divisions[i - 1]->record) << c->name;
    }
    // Put the world back for the other tests.
    for (size_t i = 0; i < divisions.size(); ++i)
        for (qx3_club* c : clubs[i]) c->division = divisions[i]->record;
}

TEST_F(LeagueSeasonTest, StagesAndSubLeagues) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_CONFERENCE);
    ASSERT_TRUE(rec);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(rec);
    ASSERT_GE(clubs.size(), 4u);
    clubs.resize(4);
    DATE first = DATE::from_day_month_year(12, 7, 2000);
    TEST_DIVISION top(rec, clubs, first, 7);
    comp_table[static_cast<size_t>(rec->id)] = &top;
    // A stage made without a schedule has one match day, today, and no fixtures.
    const uint8_t rules[4] = {1, 0, 0, 0}, zones[4] = {1, 0, 0, 0};
    auto* stage = new LEAGUE_STAGE(&top, 4, clubs.data(), 1, rec, nullptr, 0, 3, 1, FIXTURE_LEAGUE, rules, zones, 2000,
                                   0, 1052, 20, 1, 0, 1, -1, 0, 2);
    EXPECT_EQ(stage->schedule_count, 1);
    EXPECT_EQ(stage->schedule[0].day_of_year, static_cast<uint16_t>(current_date.day));
    std::vector<FIXTURE> none;
    fix_man->get_fixtures(0, 2000, 364, 2000, -1, &none, rec->id, 0, -1);
    EXPECT_TRUE(none.empty());
    top.stages.push_back(stage);
    top.planned_stage_count = 1;
    top.last_stage_index = 0;
    // A fixture of the stage goes to the stage's table.
    FIXTURE f = comp_world::make_fixture(rec, clubs[0], clubs[1], 1, 8, 2000, FIXTURE_LEAGUE);
    f.stage_index = 0;
    f.home_goals = 2;
    f.away_goals = 0;
    std::vector<uint8_t> detail = league_play::empty_detail(0);
    EXPECT_EQ(top.process_fixture(f, detail.data()), 1);
    EXPECT_EQ(stage->find_club_row(clubs[0])->overall.points, 3);
    EXPECT_EQ(top.find_club_row(clubs[0])->overall.played, 0);
    testing::internal::CaptureStderr();
    f.stage_index = 3;
    EXPECT_EQ(top.process_fixture(f, detail.data()), 0);
    testing::internal::GetCapturedStderr();
    // The stage travels in its parent's file and comes back byte for byte.
    ASSERT_EQ(top.save_file(1), 1);
    std::string path = make_data_path("QX3_TEMP", top.file_name(1, false).c_str());
    std::vector<char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        TEST_DIVISION back(rec, {}, first, 7, false);
        ASSERT_EQ(back.load_from_disk(1), 1);
        ASSERT_EQ(back.stages.size(), 1u);
        auto* s = dynamic_cast<LEAGUE_STAGE*>(back.stages[0]);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->find_club_row(clubs[0])->overall.points, 3);
        ASSERT_EQ(back.save_file(1), 1);
        std::ifstream in(path, std::ios::binary);
        std::vector<char> again((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(again, bytes);
    }

    // A table of two clubs from their direct matches; unplayed fixtures and
    // those after the end date do not count.
    std::vector<FIXTURE> direct;
    auto match = [&](qx3_club* h, qx3_club* a, int day, int hg, int ag) {
        FIXTURE m = comp_world::make_fixture(rec, h, a, day, 8, 2000, FIXTURE_LEAGUE);
        m.home_goals = static_cast<uint8_t>(hg);
        m.away_goals = static_cast<uint8_t>(ag);
        direct.push_back(m);
    };
    match(clubs[2], clubs[3], 1, 1, 1);
    match(clubs[3], clubs[2], 8, 0, 2);
    match(clubs[2], clubs[3], 15, 255, 255);  // not played
    match(clubs[3], clubs[2], 28, 5, 0);      // after the end date
    int32_t ids[2] = {clubs[3]->id, clubs[2]->id};
    DATE end = DATE::from_day_month_year(20, 8, 2000);
    SUB_LEAGUE sub(2, ids, -1, -1, nullptr, &end, rec->id, 3, 1, rules, 10, &direct);
    EXPECT_EQ(sub.rows[0].club, clubs[2]);
    EXPECT_EQ(sub.rows[0].overall.points, 4);
    EXPECT_EQ(sub.rows[1].overall.points, 1);
    EXPECT_EQ(sub.rows[0].overall.played, 2);
    // Positions stay the row order before the sort.
    EXPECT_EQ(sub.rows[0].position, 1);
    EXPECT_EQ(top.stats->team_count(), 2);  // only the stage's fixture reached the statistics
    delete stage;
    top.stages.clear();
}

namespace {

struct PAYMENTS : FINANCE_MANAGER {
    std::vector<std::pair<int32_t, int32_t>> prizes;
    void add_prize_money(qx3_club* c, int32_t amount) override { prizes.push_back({c->id, amount}); }
};

// Rows with given points, matches played and fates, in that order.
void set_rows(TABLE_LEAGUE& l, const std::vector<std::array<int, 3>>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        LEAGUE_ROW& r = l.rows[i];
        r.overall.points = r.home.points = static_cast<int16_t>(rows[i][0]);
        r.overall.played = r.home.played = static_cast<uint8_t>(rows[i][1]);
        r.fate = static_cast<int8_t>(rows[i][2]);
    }
}

std::vector<int> fates(const TABLE_LEAGUE& l) {
    std::vector<int> out;
    for (const LEAGUE_ROW& r : l.rows) out.push_back(r.fate);
    return out;
}

}  // namespace

TEST(LeagueFates, PlacesThatBecomeCertainGiveTheirFates) {
    // A leader beyond reach is champion with matches still to play.
    {
        TABLE_LEAGUE l(4, {1});
        l.league_flags = 1 | 2;
        l.zone_counts[3] = 1;
        set_rows(l, {{12, 4, -1}, {3, 4, -1}, {3, 4, -1}, {0, 4, -1}});
        l.end_of_stage();
        EXPECT_EQ(l.rows[0].fate, FATE_CHAMPIONS);
        EXPECT_EQ(l.rows[0].worst_position, 1);
        EXPECT_EQ(l.rows[3].best_position, 2);
        EXPECT_EQ(l.rows[3].fate, FATE_NONE);
    }
    // A club relegated by its league never takes a promotion place.
    {
        TABLE_LEAGUE l(4, {1});
        l.league_flags = 2;
        l.zone_counts[0] = 1;
        set_rows(l, {{15, 6, 3}, {12, 6, -1}, {9, 6, -1}, {3, 6, -1}});
        l.end_of_stage();
        EXPECT_EQ(fates(l), (std::vector<int>{3, 0, -1, -1}));
    }
    // With bit 5 the clubs between the zones have nothing left to play for.
    {
        TABLE_LEAGUE l(6, {1});
        l.league_flags = 2 | 0x20;
        l.zone_counts[0] = 1;
        l.zone_counts[3] = 1;
        set_rows(l, {{20, 10, -1}, {16, 10, -1}, {12, 10, -1}, {9, 10, -1}, {6, 10, -1}, {1, 10, -1}});
        l.end_of_stage();
        EXPECT_EQ(fates(l), (std::vector<int>{0, -2, -2, -2, -2, 3}));
    }
    // Level on points with the points undecided: neither gets the place they share.
    {
        TABLE_LEAGUE l(4, {1});
        l.league_flags = 1;
        l.level_points_undecided = 1;
        set_rows(l, {{12, 6, -1}, {12, 6, -1}, {6, 6, -1}, {3, 6, -1}});
        l.end_of_stage();
        EXPECT_EQ(l.rows[0].fate, FATE_NONE);
        EXPECT_EQ(l.rows[0].worst_position, 2);
    }
}

TEST(LeagueFates, PrizeMoneyBySharesAndPairwiseExchange) {
    TABLE_LEAGUE l(4, {1});
    l.prize_mode = 1;
    l.prize_base = 10000;
    PAYMENTS pay;
    finance_manager = &pay;
    l.pay_position_prize_money();
    finance_manager = nullptr;
    ASSERT_EQ(pay.prizes.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pay.prizes[static_cast<size_t>(i)].second, (4 - i) * 1000);
    EXPECT_EQ(l.sum_position_shares(1000), 10000);

    // Two relegated, one promoted: the second relegated club has no partner and stays.
    qx3_club_comp up_rec, down_rec;
    TABLE_LEAGUE upper(4, {1}), lower(4, {1});
    upper.record = &up_rec;
    lower.record = &down_rec;
    for (auto* t : {&upper, &lower})
        for (qx3_club& c : t->clubs) c.division = t->record;
    upper.rows[2].fate = FATE_RELEGATED;
    upper.rows[3].fate = FATE_RELEGATED;
    lower.rows[1].fate = FATE_PROMOTED;
    upper.exchange_clubs(&upper, &lower, 0, 1, -1, -1);
    EXPECT_EQ(upper.rows[2].club->division, &down_rec);
    EXPECT_EQ(lower.rows[1].club->division, &up_rec);
    EXPECT_EQ(upper.rows[3].club->division, &up_rec);
    EXPECT_EQ(upper.rows[3].fate, FATE_RELEGATED);
    EXPECT_EQ(upper.rows[2].fate, FATE_NONE);
}

namespace {

// A top competition whose record of a fate asks for its own delivery mode.
struct DELIVERING_LEAGUE : TABLE_LEAGUE {
    uint8_t mode = 255;
    DELIVERING_LEAGUE() : TABLE_LEAGUE(2, {1}) {}
    int32_t record_club_fate(qx3_club*, int32_t, int32_t, uint8_t* delivery, const FIXTURE*, int32_t) override {
        *delivery = mode;
        return 7;
    }
};

}  // namespace

// A set delivery mode goes through the news service's general delivery with
// the club, the competition, the club's nation and its continent; unset, the
// fate decides (champions of a top division: the league's whole nation).
TEST(LeagueFates, ASetDeliveryModeReachesTheClubsNationAndContinent) {
    qx3_continent continent;
    qx3_nation league_nation, club_nation;
    club_nation.continent = &continent;
    qx3_club_comp rec;
    rec.id = 4;
    rec.nation = &league_nation;
    DELIVERING_LEAGUE l;
    l.record = &rec;
    qx3_club* club = l.c(0);
    club->nation = &club_nation;
    struct SEEN {
        int32_t type;
        NEWS_DELIVERY how;
        const void* target;
        int32_t value;
    };
    std::vector<SEEN> seen;
    news_delivery_observer = [&](const NEWS_ITEM& item, NEWS_DELIVERY how, const void* target) {
        seen.push_back({item.type, how, target, item.arguments[5]});
    };
    struct CASE {
        uint8_t mode;
        NEWS_DELIVERY how;
        const void* target;
    };
    const CASE cases[] = {
        {0, NEWS_DELIVERY::club, club},          {1, NEWS_DELIVERY::division, &rec},
        {2, NEWS_DELIVERY::nation, &club_nation}, {3, NEWS_DELIVERY::continent, &continent},
        {4, NEWS_DELIVERY::all, nullptr},        {255, NEWS_DELIVERY::nation, &league_nation},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.mode));
        seen.clear();
        l.mode = c.mode;
        EXPECT_EQ(l.announce_club_fate(club, FATE_CHAMPIONS, -1, nullptr, 0), 1);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, 12);
        EXPECT_EQ(seen[0].how, c.how);
        EXPECT_EQ(seen[0].target, c.target);
        EXPECT_EQ(seen[0].value, 7);
    }
    news_delivery_observer = nullptr;
}

// In the top division of a European nation a club whose final place is
// certain gets its European place for next season in its runtime entry, from
// the nation's seeding counts: the Champions League up to c, the UEFA Cup up
// to c + u - 1; a club that already has a place keeps it.
TEST_F(LeagueSeasonTest, CertainTopPlacesGiveTheEuropeanPlaceMarkers) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    ASSERT_TRUE(rec);
    TABLE_LEAGUE l(5, {1});
    l.record = rec;
    l.league_flags = 1;
    for (qx3_club& c : l.clubs) {
        c.division = rec;
        c.continental_qualification = -1;
    }
    comp_table[static_cast<size_t>(rec->id)] = &l;
    UEFA_SEEDING seeding;
    UEFA_SEEDING* saved = uefa_seeding;
    uefa_seeding = &seeding;
    for (int i = 0; i < seeding.nation_count; ++i)
        if (seeding.nations[i].nation == rec->nation) {
            seeding.nations[i].champions_league_places = 2;
            seeding.nations[i].uefa_cup_places = 2;
        }
    club_runtime_table.assign(static_cast<size_t>(database.club_count), CLUB_STATE{});
    ASSERT_GT(database.club_count, 15);
    // Every match played (eight each), every place certain; the club in
    // fourth place already holds a place.
    set_rows(l, {{20, 8, -1}, {16, 8, -1}, {12, 8, -1}, {8, 8, -1}, {4, 8, -1}});
    set_european_place(l.rows[3].club, well_known::INTER_TOTO_CUP);
    l.end_of_stage();
    std::vector<int32_t> places;
    for (const LEAGUE_ROW& r : l.rows) places.push_back(get_european_place(r.club));
    using namespace well_known;
    EXPECT_EQ(places, (std::vector<int32_t>{EUROPEAN_CHAMPIONS_CUP, EUROPEAN_CHAMPIONS_CUP, UEFA_CUP, INTER_TOTO_CUP,
                                            -1}));
    // The competition entries are the seeding's, not the league's.
    for (const qx3_club& c : l.clubs) EXPECT_EQ(c.continental_qualification, -1);
    club_runtime_table.clear();
    uefa_seeding = saved;
    comp_table[static_cast<size_t>(rec->id)] = nullptr;
}

TEST_F(LeagueSeasonTest, GeneratedSchedulesKeepGroundsAndByes) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_THIRD_DIVISION);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(rec);
    ASSERT_GE(clubs.size(), 6u);
    DATE first = DATE::from_day_month_year(12, 7, 2000);
    // Five clubs: each has one free match day per cycle.
    {
        std::vector<qx3_club*> five(clubs.begin(), clubs.begin() + 5);
        TEST_DIVISION l(rec, five, first, 7);
        ASSERT_EQ(l.schedule_count, 10);
        ASSERT_EQ(l.create_round_robin(), 1);
        std::vector<FIXTURE> all;
        fix_man->get_fixtures(0, 2000, 364, 2000, -1, &all, rec->id, -2, -1);
        EXPECT_EQ(all.size(), 20u);
        for (qx3_club* c : five) {
            std::set<int> days;
            for (const FIXTURE& f : all)
                if (f.home == c || f.away == c) days.insert(f.round_index);
            EXPECT_EQ(days.size(), 8u);
        }
        for (const FIXTURE& f : all) fix_man->remove_fixture(f);
    }
    // Two clubs of one ground are never both at home on a match day unless
    // they meet; with a fixed venue its club is always at home.
    std::vector<qx3_club*> six(clubs.begin(), clubs.begin() + 6);
    qx3_stadium* kept = six[4]->stadium;
    six[4]->stadium = six[1]->stadium;
    {
        TEST_DIVISION l(rec, six, first, 7);
        l.fixed_venue = six[2]->stadium->id;
        ASSERT_EQ(l.create_round_robin(), 1);
        std::vector<FIXTURE> all;
        fix_man->get_fixtures(0, 2000, 364, 2000, -1, &all, rec->id, -2, -1);
        EXPECT_EQ(all.size(), 30u);
        std::map<int, std::vector<const FIXTURE*>> by_day;
        for (const FIXTURE& f : all) by_day[f.round_index].push_back(&f);
        for (auto& [day, list] : by_day) {
            int home_of_ground = 0;
            bool meet = false;
            for (const FIXTURE* f : list) {
                if (f->home == six[1] || f->home == six[4]) ++home_of_ground;
                if ((f->home == six[1] && f->away == six[4]) || (f->home == six[4] && f->away == six[1])) meet = true;
                EXPECT_NE(f->away, six[2]) << "the fixed venue's club away on day " << day;
            }
            if (!meet) {
                EXPECT_LE(home_of_ground, 1) << day;
            }
        }
        for (const FIXTURE& f : all) fix_man->remove_fixture(f);
    }
    six[4]->stadium = kept;
}

TEST_F(LeagueSeasonTest, TelevisionMovesOneFixtureOfAMatchDay) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_SECOND_DIVISION);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(rec);
    ASSERT_GE(clubs.size(), 4u);
    clubs.resize(4);
    DATE first = DATE::from_day_month_year(12, 7, 2000);  // a Saturday
    TEST_DIVISION l(rec, clubs, first, 7);
    // Match day 0: one fixture to the Sunday evening; then an item with time
    // slot 3, which is skipped; match day 1 moves nothing.
    set_league_round_item(l.schedule, 0, 0, 6, 2, 0, 0);
    testing::internal::CaptureStderr();
    set_league_round_item(l.schedule, 0, 1, 6, 3, 0, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    set_league_round_item(l.schedule, 0, 2, -1, -1, -1, 0);
    ASSERT_EQ(l.create_round_robin(), 1);
    news.clear();
    l.reschedule_tv_fixtures(l.schedule_date(0));
    l.reschedule_tv_fixtures(l.schedule_date(1));
    std::vector<FIXTURE> sunday, saturday;
    DATE sun = first.add_days(1);
    fix_man->get_fixtures(sun.day, sun.year, sun.day, sun.year, -1, &sunday, rec->id, -2, -1);
    fix_man->get_fixtures(first.day, first.year, first.day, first.year, -1, &saturday, rec->id, -2, -1);
    ASSERT_EQ(sunday.size(), 1u);
    EXPECT_EQ(saturday.size(), 1u);
    EXPECT_EQ(sunday[0].time_slot, 2);
    EXPECT_EQ(sunday[0].extra_marker, 0);
    EXPECT_EQ(l.schedule[0].moved_matches[0].notice, -1);
    EXPECT_EQ(l.schedule[0].moved_matches[1].notice, 0);
    // News 3 went to both clubs' managers with the old and the new date.
    int told = 0;
    for (const NEWS_ITEM& n : news) {
        if (n.type != 3) continue;
        ++told;
        EXPECT_EQ(n.get_argument(0), sunday[0].home_id);
        EXPECT_EQ(n.get_argument(5), first.day);
        EXPECT_EQ(n.get_argument(8), sun.day);
        EXPECT_EQ(n.get_argument(10), 2);
    }
    EXPECT_EQ(told, 2);
}

TEST_F(LeagueSeasonTest, AWinThatPutsTheLeaderBeyondReachClinchesTheTitle) {
    qx3_club_comp* rec = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(rec);
    ASSERT_GE(clubs.size(), 20u);
    clubs.resize(20);
    TEST_DIVISION l(rec, clubs, DATE::from_day_month_year(12, 7, 2000), 4);
    comp_table[static_cast<size_t>(rec->id)] = &l;
    ASSERT_EQ(l.matches_per_club, 38);
    struct CASE {
        int leader, second;
        int32_t want;
    } cases[] = {{90, 80, 1}, {85, 80, 0}, {87, 80, 1}, {86, 80, 0}};
    for (const CASE& c : cases) {
        for (LEAGUE_ROW& r : l.rows) {
            r.overall = r.home = r.away = {};
            r.overall.played = r.home.played = 35;
            r.fate = FATE_NONE;
        }
        l.rows[0].overall.points = l.rows[0].home.points = static_cast<int16_t>(c.leader);
        l.rows[1].overall.points = l.rows[1].home.points = static_cast<int16_t>(c.second);
        FIXTURE f = comp_world::make_fixture(rec, l.rows[0].club, l.rows[5].club, 1, 4, 2001, FIXTURE_LEAGUE);
        f.home_goals = 1;
        f.away_goals = 0;
        // The leader's 3 points against the second's best of 80 + 3 x 3 = 89.
        EXPECT_EQ(l.would_clinch_title(l.rows[0].club, f), c.want) << c.leader;
        // The match engine's full-time commentary asks the same league.
        EXPECT_EQ(match_step_play_defaults.league_title_check(&f, l.rows[0].club), c.want == 1) << c.leader;
        EXPECT_EQ(l.rows[0].overall.points, c.leader);  // the table itself is untouched
    }
}
