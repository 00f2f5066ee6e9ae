// The European World Cup qualifying section: group sizes and stages of each
// mode, the draw's pots, the calendar, the 2000 campaign's groups and
// fixtures, the runners-up table of results against the top four only, the
// play-offs and the Asian pick, fates, levels, codes, target and verdict, the
// saved extra state, and a short entrant list that is never drawn from.
#include "comp_world.h"

#include "Cup.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "host_country.h"
#include "league_stage.h"
#include "utils.h"
#include "wc_europe_2000.h"
#include "wc_europe_league.h"
#include "wc_europe_tables.h"
#include "world_cup.h"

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

int32_t scripted_draw = 0;
int32_t scripted(int32_t) { return scripted_draw; }

class WcEuropeTest : public CompWorldTest {
protected:
    std::unique_ptr<HOST_COUNTRY> hosts;
    std::vector<std::unique_ptr<COMP>> made;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2000);
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        hosts = std::make_unique<HOST_COUNTRY>();
        host_country = hosts.get();
    }
    void TearDown() override {
        random_hook = nullptr;
        for (auto& c : made)
            for (COMP*& e : comp_table)
                if (e == c.get()) e = nullptr;
        made.clear();
        host_country = nullptr;
        hosts.reset();
        CompWorldTest::TearDown();
    }
    WC_EUROPE_LEAGUE* make(int16_t year) {
        current_date = on(1, 6, year);
        auto* w = new WC_EUROPE_LEAGUE(year, comp_world::comp(well_known::WORLD_CUP_EUROPEAN_QUALIFYING_SECTION));
        made.emplace_back(w);
        if (w->record) comp_table[static_cast<size_t>(w->record->id)] = w;
        return w;
    }
    static qx3_club* side(const int32_t* n) { return get_national_team(comp_world::nation(*n)); }
    // A played group fixture of the 2000 campaign.
    static FIXTURE played(WC_EUROPE_LEAGUE* w, int32_t stage, qx3_club* home, qx3_club* away, int hg, int ag) {
        FIXTURE f;
        f.comp = w->record;
        f.comp_id = w->record->id;
        f.home = home;
        f.home_id = home->id;
        f.away = away;
        f.away_id = away->id;
        f.set_date(on(2, 8, 2000));
        f.season_year = w->season_year;
        f.stage_index = static_cast<int8_t>(stage);
        f.stage_code = static_cast<int16_t>(1001 + stage);
        f.home_goals = static_cast<uint8_t>(hg);
        f.away_goals = static_cast<uint8_t>(ag);
        return f;
    }
};

}  // namespace

TEST(WcEuropeTables, GroupSizesStagesLevelsAndCodesOfEachMode) {
    // Group sizes per mode, groups 1 to G (the competition, then stages).
    const std::vector<std::vector<int>> sizes = {
        {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 6, 5, 6, 5, 6, 6}, {5, 5, 5, 6, 5, 6, 5, 5, 6}, {6, 6, 6, 5, 6, 6, 6, 6}};
    const int entrants[4] = {50, 49, 48, 47};
    const int stages[4][4] = {{8, 9, 10, 11}, {7, 8, 9, 10}, {7, 8, 9, 10}, {6, 7, 8, 9}};
    for (uint8_t m = 0; m < 4; ++m) {
        const auto& md = wc_europe_tables::kModes[m];
        EXPECT_EQ(md.last_group_stage, stages[m][0]);
        EXPECT_EQ(md.runners_up_stage, stages[m][1]);
        EXPECT_EQ(md.playoff_stage, stages[m][2]);
        EXPECT_EQ(md.planned_stages, stages[m][3]);
        EXPECT_EQ(md.groups, static_cast<int>(sizes[m].size()));
        int sum = 0;
        for (size_t g = 0; g < sizes[m].size(); ++g) {
            const bool six = md.six_team_stages & (1u << g);
            EXPECT_EQ(six ? 6 : 5, sizes[m][g]) << int(m) << " group " << g + 1;
            sum += sizes[m][g];
        }
        EXPECT_EQ(sum, entrants[m]);
        EXPECT_EQ(md.entrants, entrants[m]);
    }
    using wc_europe_tables::seeding_level;
    const std::vector<std::tuple<int, int, int>> levels = {{0, 9, 1},  {0, 10, 11}, {0, 19, 20}, {0, 20, 21}, {0, 49, 41},
                                                           {1, 8, 1},  {1, 9, 10},  {1, 17, 15}, {1, 18, 19}, {1, 48, 46},
                                                           {2, 16, 17}, {2, 17, 17}, {2, 18, 19}, {3, 15, 16}, {3, 16, 17},
                                                           {3, 46, 41}};
    for (auto [m, i, l] : levels) EXPECT_EQ(seeding_level(m, i), l) << m << " " << i;
    for (auto [p, c, b] : std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {2, 16, 10}, {3, 19, 19}, {4, 28, 28},
                                                                 {5, 37, 37}, {6, 46, 46}, {9, 9, 9}}) {
        EXPECT_EQ(wc_europe_tables::group_code(static_cast<uint8_t>(p)), c);
        EXPECT_EQ(wc_europe_tables::group_best_code(static_cast<uint8_t>(p)), b);
    }
    EXPECT_EQ(wc_europe_tables::playoff_code(1), 11);
    EXPECT_EQ(wc_europe_tables::playoff_code(2), 16);
}

// Made in 2001, the section plays for 2006: the draw on the Saturday nearest
// 25 March 2004, the first round on 4 September 2004, the play-off drawn on
// 12 October 2005 and first played on 12 November 2005, two legs.
TEST_F(WcEuropeTest, TheCalendarAndTheDrawOfEachMode) {
    WC_EUROPE_LEAGUE* w = make(2001);
    ASSERT_EQ(w->season_year, 2004);
    EXPECT_EQ(DATE::from_day_of_year(w->kept_value_1, static_cast<uint16_t>(2004 + w->kept_value_2)), on(27, 2, 2004));
    ASSERT_EQ(w->schedule.size(), 10u);
    EXPECT_EQ(DATE::from_day_of_year(static_cast<int16_t>(w->schedule[0].day_of_year), 2004), on(4, 8, 2004));
    EXPECT_EQ(w->schedule[1].time_slot, 2);
    EXPECT_EQ(w->stage_code, 1000);
    COMP_SCHEDULE p;
    ASSERT_TRUE(w->get_schedule(w->playoff_stage, p));
    const std::vector<CUP_ROUND> r = cup_rounds_from_schedule(p);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].round_code, 160);
    EXPECT_EQ(r[0].legs, 2);
    EXPECT_EQ(r[0].replay_days, 4);
    EXPECT_EQ(DATE::from_day_of_year(r[0].draw_day, static_cast<uint16_t>(2004 + r[0].draw_year_offset)), on(12, 9, 2005));
    EXPECT_EQ(DATE::from_day_of_year(r[0].match_day, static_cast<uint16_t>(2004 + r[0].match_year_offset)),
              on(12, 10, 2005));
    COMP_SCHEDULE none;
    EXPECT_FALSE(w->get_schedule(w->runners_up_stage, none));
    // The pots of each mode: the G best one a group, every group its size.
    std::vector<qx3_club*> sides;
    for (int32_t k = 0; k < database.nation_count && sides.size() < 50; ++k)
        if (qx3_club* s = get_national_team(&database.nations[k])) sides.push_back(s);
    ASSERT_EQ(sides.size(), 50u);
    for (uint8_t m = 0; m < 4; ++m) {
        w->mode = m;
        w->set_stage_indexes();
        const int G = w->last_group_stage + 2;
        w->entrants.assign(sides.begin(), sides.begin() + wc_europe_tables::kModes[m].entrants);
        ASSERT_TRUE(w->draw_groups());
        std::set<const qx3_club*> placed;
        for (int g = 0; g < G; ++g) {
            int n = 0;
            bool seed = false;
            for (int k = 0; k < 6; ++k) {
                const qx3_club* c = w->group_grid[static_cast<size_t>(g * 6 + k)];
                if (!c) continue;
                ++n;
                placed.insert(c);
                seed |= std::find(sides.begin(), sides.begin() + G, c) != sides.begin() + G;
            }
            EXPECT_EQ(n, w->get_group_size(g - 1)) << int(m) << " group " << g + 1;
            EXPECT_TRUE(seed) << "one of the " << G << " best in each group";
        }
        EXPECT_EQ(placed.size(), static_cast<size_t>(wc_europe_tables::kModes[m].entrants)) << "nobody lost";
    }
}

// The 2000 campaign: mode 1, the fixed groups with all fifty sides placed
// through explicit lists (mode 1's sizes have 49 places), and its 230
// fixtures, each pair of a group meeting once at each ground.
TEST_F(WcEuropeTest, The2000CampaignPlacesAllFiftySidesAndItsFixturesPairEveryGroup) {
    int total = 0;
    for (const auto& g : wc_europe_2000::kGroups) total += g.size;
    EXPECT_EQ(total, 50);
    std::map<int, std::map<std::pair<const int32_t*, const int32_t*>, int>> pairs;
    for (const auto& m : wc_europe_2000::kFixtures) ++pairs[m.group][{m.home, m.away}];
    for (int g = 1; g <= 9; ++g) {
        const auto& grp = wc_europe_2000::kGroups[g - 1];
        EXPECT_EQ(pairs[g].size(), static_cast<size_t>(grp.size * (grp.size - 1))) << "group " << g;
        for (int a = 0; a < grp.size; ++a)
            for (int b = 0; b < grp.size; ++b)
                if (a != b) EXPECT_EQ((pairs[g][{grp.nations[a], grp.nations[b]}]), 1) << g << " " << a << " " << b;
    }
    WC_EUROPE_LEAGUE* w = make(2000);
    ASSERT_EQ(w->season_year, 2000);
    EXPECT_EQ(w->mode, 1);
    ASSERT_EQ(w->last_stage_index, w->runners_up_stage);
    std::set<const qx3_club*> placed;
    for (int s = -1; s <= 7; ++s) {
        LEAGUE* g = w->group(s);
        ASSERT_TRUE(g) << s;
        const auto& grp = wc_europe_2000::kGroups[s + 1];
        ASSERT_EQ(g->rows.size(), static_cast<size_t>(grp.size));
        std::set<const qx3_club*> in_table, in_draw;
        for (int k = 0; k < grp.size; ++k) {
            in_table.insert(g->rows[static_cast<size_t>(k)].club);
            in_draw.insert(side(grp.nations[k]));
        }
        EXPECT_EQ(in_table, in_draw) << "group " << s + 2;
        EXPECT_EQ(g->matches_per_club, (grp.size - 1) * 2);
        for (const LEAGUE_ROW& r : g->rows) placed.insert(r.club);
    }
    EXPECT_EQ(placed.size(), 50u) << "no side lost";
    EXPECT_EQ(w->runners_up_table()->rows.size(), 9u);
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, w->record->id, -2, -1);
    EXPECT_EQ(f.size(), 230u);
    EXPECT_TRUE(w->entrants.empty());
    // A fixture out of the campaign's range is refused.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w->add_real_fixture(8, 1, 8, 2000, w->rows[0].club, w->rows[1].club));
    EXPECT_FALSE(w->add_real_fixture(0, 1, 8, 2002, w->rows[0].club, w->rows[1].club));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// The runner-up is compared on its results against the first, third and
// fourth of its group only; then the play-off takes the first eight
// runners-up but the one drawn for Asia (the ninth moves up into its place).
TEST_F(WcEuropeTest, TheRunnersUpTableThePlayOffsAndTheAsianPick) {
    WC_EUROPE_LEAGUE* w = make(2000);
    current_date = on(2, 8, 2000);
    // In every group the table order is the order of its rows: k beats every later
    // side, the runner-up beats the fifth 9-0.
    for (int s = -1; s <= 7; ++s) {
        LEAGUE* g = w->group(s);
        const size_t n = g->rows.size();
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : g->rows) clubs.push_back(r.club);
        for (size_t a = 0; a < n; ++a)
            for (size_t b = a + 1; b < n; ++b) {
                FIXTURE f = played(w, s, clubs[a], clubs[b], a == 1 && b == 4 ? 9 : 1 + (s + 1) % 3, 0);
                w->process_fixture(f, nullptr);
            }
    }
    w->update_runners_up_table();
    LEAGUE* t = w->runners_up_table();
    ASSERT_EQ(t->rows.size(), 9u);
    for (const LEAGUE_ROW& r : t->rows) {
        ASSERT_TRUE(r.club);
        EXPECT_EQ(r.overall.played, 3) << r.club->name << ": the top four only";
        EXPECT_EQ(r.overall.points, 6);
        EXPECT_LE(r.overall.goals_for, 6) << "the 9-0 against the fifth is not counted";
        EXPECT_EQ(w->group(w->group_of(r.club))->rows[1].club, r.club) << "a runner-up";
    }
    std::vector<qx3_club*> table;
    for (const LEAGUE_ROW& r : t->rows) table.push_back(r.club);
    for (int pick : {3, 8}) {
        WC_EUROPE_LEAGUE* x = pick == 3 ? w : make(2000);
        if (x != w) {
            current_date = on(2, 8, 2000);
            for (int s = -1; s <= 7; ++s) {
                LEAGUE* g = x->group(s);
                for (size_t a = 0; a < g->rows.size(); ++a)
                    for (size_t b = a + 1; b < g->rows.size(); ++b) {
                        FIXTURE f = played(x, s, g->rows[a].club, g->rows[b].club,
                                           a == 1 && b == 4 ? 9 : 1 + (s + 1) % 3, 0);
                        x->process_fixture(f, nullptr);
                    }
            }
            x->update_runners_up_table();
        }
        scripted_draw = pick;
        random_hook = scripted;
        x->start_playoffs();
        random_hook = nullptr;
        CUP_STAGE* p = x->playoff();
        ASSERT_TRUE(p);
        ASSERT_EQ(p->entries.size(), 8u);
        std::vector<qx3_club*> expect(table.begin(), table.begin() + 9);
        qx3_club* asian = expect[static_cast<size_t>(pick)];
        expect[static_cast<size_t>(pick)] = expect[8];
        expect.resize(8);
        std::set<const qx3_club*> got;
        for (const CUP_TEAM_ENTRY& e : p->entries) got.insert(e.club);
        EXPECT_EQ(got, std::set<const qx3_club*>(expect.begin(), expect.end())) << pick;
        EXPECT_EQ(x->get_asian_playoff_team(), asian);
        EXPECT_EQ(x->group(x->group_of(asian))->find_club_row(asian)->fate, 1);
    }
}

TEST_F(WcEuropeTest, LevelsTargetsVerdictsAndZones) {
    WC_EUROPE_LEAGUE* w = make(2000);
    qx3_club* a = w->rows[0].club;
    TEAM_STATS_ROW* row = w->stats->find_team_row(a);
    ASSERT_TRUE(row);
    row->ranking_position = 10;
    EXPECT_EQ(w->get_fa_target(a), -2);
    w->set_club_table_zones(a, 0, 3, 1, 4);
    EXPECT_EQ(row->zones[0], 19);
    EXPECT_EQ(row->zones[1], 1);
    EXPECT_EQ(row->zones[2], 28);
    EXPECT_EQ(w->get_fa_verdict(a), -1);
    w->set_club_table_zones(a, -1, 1, 1, 2);
    EXPECT_EQ(w->get_fa_verdict(a), 0);
    row->ranking_position = 19;
    EXPECT_EQ(w->get_fa_target(a), -3);
    EXPECT_EQ(w->get_fa_verdict(a), 1);
    w->set_club_table_zones(a, w->playoff_stage, 2, 1, 2);
    EXPECT_EQ(row->zones[0], 16);
    EXPECT_EQ(row->zones[1], 11);
    EXPECT_EQ(w->get_fa_verdict(a), 0);
    w->set_club_table_zones(a, w->runners_up_stage, 4, 3, 5);
    EXPECT_EQ(row->zones[0], 4) << "stored as given";
    EXPECT_EQ(w->get_target_comp(), comp_world::comp(well_known::FIFA_WORLD_CUP));
    char text[40];
    w->get_stage_name_text(text, sizeof text, 1000, 0, 7, w->record);
    EXPECT_STREQ(text, "Qualified For World Cup");
    w->get_stage_name_text(text, sizeof text, 1003, 0, 1, w->record);
    EXPECT_STREQ(text, "Playoff");
    w->get_stage_name_text(text, sizeof text, 1003, 0, 4, w->record);
    EXPECT_STREQ(text, "Group Stage");
}

TEST_F(WcEuropeTest, TheExtraBlockIsCheckedAgainstItsArraysAndTables) {
    WC_EUROPE_LEAGUE* w = make(2001);
    w->entrants.clear();
    w->played_group_fixtures.clear();
    w->mode = 2;
    w->finals_marked = 0;
    EXPECT_EQ(saved_extra(*w), (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    WC_EUROPE_LEAGUE* g = make(2000);
    current_date = on(2, 8, 2000);
    FIXTURE f = played(g, -1, g->rows[0].club, g->rows[1].club, 2, 1);
    g->process_fixture(f, nullptr);
    g->entrants = {g->rows[2].club, nullptr};
    g->finals_marked = 1;
    const std::vector<uint8_t> bytes = saved_extra(*g);
    ASSERT_EQ(bytes.size(), 13u + 79 + 8);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 1) << "one fixture";
    EXPECT_EQ(bytes[5 + 79], 1) << "finals marked";
    EXPECT_EQ(bytes[9 + 79], 2) << "two entrants";
    EXPECT_EQ(bytes[13 + 79 + 4], 0xFF) << "an empty entrant is -1";
    EXPECT_EQ(load_bytes(*w, bytes), 1);
    EXPECT_EQ(saved_extra(*w), bytes);
    EXPECT_EQ(w->mode, 1);
    EXPECT_EQ(w->last_group_stage, 7);
    ASSERT_EQ(w->played_group_fixtures.size(), 1u);
    EXPECT_EQ(w->played_group_fixtures[0].home, g->rows[0].club);
    auto damaged = [&](size_t at, uint8_t v) {
        std::vector<uint8_t> b = bytes;
        b[at] = v;
        return load_bytes(*w, b);
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(damaged(0, 4), 0) << "mode";
    EXPECT_EQ(damaged(2, 1), 0) << "fixture count beyond the list";
    EXPECT_EQ(damaged(9 + 79, 51), 0) << "more entrants than 50";
    EXPECT_EQ(damaged(13 + 79 + 3, 0x7F), 0) << "an entrant beyond the club table";
    FIXTURE probe;
    uint8_t rec[FIXTURE_BYTES];
    encode_fixture(f, rec);
    for (size_t k = 0; k < FIXTURE_BYTES; ++k) ASSERT_EQ(bytes[5 + k], rec[k]);
    std::vector<uint8_t> b = bytes;
    probe = f;
    probe.home_id = database.club_count + 5;
    encode_fixture(probe, b.data() + 5);
    EXPECT_EQ(load_bytes(*w, b), 0) << "a home side beyond the club table";
    probe = f;
    probe.stadium_id = database.stadium_count;
    encode_fixture(probe, b.data() + 5);
    EXPECT_EQ(load_bytes(*w, b), 0) << "a stadium beyond its table";
    probe = f;
    probe.comp_id = -1;
    encode_fixture(probe, b.data() + 5);
    EXPECT_EQ(load_bytes(*w, b), 0) << "no competition";
    EXPECT_EQ(load_bytes(*w, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40)), 0) << "short";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(saved_extra(*w), bytes) << "a refused load keeps the state";
}

// Too few European sides: reported, and that edition is never drawn.
TEST_F(WcEuropeTest, AShortEntrantListIsNeverDrawnFrom) {
    WC_EUROPE_LEAGUE* w = make(2001);
    w->entrants.resize(std::min<size_t>(w->entrants.size(), 30));
    w->entrant_count = 49;
    w->short_of_entrants = false;
    const DATE draw = DATE::from_day_of_year(w->kept_value_1, static_cast<uint16_t>(2004 + w->kept_value_2));
    current_date = draw;
    testing::internal::CaptureStderr();
    w->process_day(&draw, 1);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(w->rows.empty());
    EXPECT_EQ(w->last_stage_index, -1) << "no half draw";
    EXPECT_TRUE(w->group_grid.empty());
}
