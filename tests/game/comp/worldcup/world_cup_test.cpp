// The World Cup finals: the calendar tables, the default field with its
// holders and hosts, seeding and pots, the group draw's rules, the groups'
// fixtures, the knock-out's pairing order, the fates, bands, targets and
// verdicts, the saved seeding table and the daily work on its days.
#include "comp_world.h"

#include "Cup.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "game_state.h"
#include "host_country.h"
#include "league_stage.h"
#include "manager_manager.h"
#include "staff_records.h"
#include "world_cup.h"
#include "world_cup_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

DATE on(int day, int month, int year) { return DATE::from_day_month_year(day, month, year); }
DATE entry_date(const LEAGUE_SCHEDULE_ENTRY& e, int year) {
    return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year), static_cast<uint16_t>(year + e.year_offset));
}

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

// The staff-record calls: kind, club, stage code, round code, weight.
struct CALLS : CLUB_RECORD_SERVICES {
    struct CALL {
        std::string kind;
        const qx3_club* club;
        int16_t stage, round;
        int weight;
    };
    std::vector<CALL> calls;
    void add_qualified_for_round(qx3_club* c, qx3_club_comp*, int16_t s, int16_t r, uint8_t w) override {
        calls.push_back({"qualified", c, s, r, w});
    }
    void add_knocked_out_in_round(qx3_club* c, qx3_club_comp*, int16_t s, int16_t r, uint8_t w) override {
        calls.push_back({"out", c, s, r, w});
    }
    void add_cup_winners(qx3_club* c, const FIXTURE*, const uint8_t*) override { calls.push_back({"won", c, 0, 0, 0}); }
    void add_cup_runners_up(qx3_club* c, const FIXTURE*, const uint8_t*) override {
        calls.push_back({"runners-up", c, 0, 0, 0});
    }
    void add_cup_third_place(qx3_club* c, const FIXTURE*, const uint8_t*) override {
        calls.push_back({"third", c, 0, 0, 0});
    }
};

class WorldCupTest : public CompWorldTest {
protected:
    std::unique_ptr<HOST_COUNTRY> hosts;
    std::vector<std::unique_ptr<WORLD_CUP>> made;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2001);
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        hosts = std::make_unique<HOST_COUNTRY>();
        host_country = hosts.get();
    }
    void TearDown() override {
        for (auto& c : made)
            for (COMP*& e : comp_table)
                if (e == c.get()) e = nullptr;
        made.clear();
        host_country = nullptr;
        hosts.reset();
        CompWorldTest::TearDown();
    }
    WORLD_CUP* make(int16_t year) {
        current_date = on(1, 6, year);
        made.push_back(std::make_unique<WORLD_CUP>(year, comp_world::comp(well_known::FIFA_WORLD_CUP)));
        WORLD_CUP* w = made.back().get();
        if (w->record) comp_table[static_cast<size_t>(w->record->id)] = w;
        return w;
    }
    static qx3_club* side(int32_t nation) { return get_national_team(comp_world::nation(nation)); }
};

}  // namespace

TEST_F(WorldCupTest, TheGroupAndKnockOutCalendarsAreThoseOfTheTables) {
    WORLD_CUP* w = make(2001);
    ASSERT_EQ(w->season_year, 2002);
    EXPECT_EQ(w->stage_code, 1055);
    // Match days: 12 June to the nearest Friday (14 June 2002), 19 June to
    // Friday 21 June, 24 June to Wednesday 26 June.
    const DATE days[3] = {on(14, 5, 2002), on(21, 5, 2002), on(26, 5, 2002)};
    const std::vector<std::vector<int32_t>> items = {
        // weekday, slot, venue of every item, per group
        {2, 1, 4, 2, 2, 16384, 1, 1, 4096, 1, 2, 1024, 1, 2, 64, 1, 2, 8192},
        {3, 1, 4096, 3, 2, 2048, 2, 1, 8192, 2, 2, 16384, 1, 1, 4, 1, 1, 1024},
        {4, 1, 512, 4, 2, 64, 3, 2, 2048, 3, 1, 4, 2, 1, 256, 2, 1, 4096},
        {4, 1, 16384, 5, 1, 1024, 5, 1, 8192, 5, 2, 128, 2, 2, 512, 2, 2, 2048},
        {5, 1, 256, 5, 2, 4, 5, 1, 4096, 5, 2, 64, 3, 1, 8192, 3, 1, 128},
        {6, 1, 8192, 0, 2, 128, 6, 1, 512, 6, 2, 256, 3, 2, 16384, 3, 2, 1024},
        {0, 1, 64, 0, 2, 256, 0, 1, 16384, 0, 2, 2048, 4, 2, 4, 4, 2, 512},
        {6, 1, 2048, 6, 2, 512, 5, 1, 1024, 6, 1, 128, 4, 1, 4096, 4, 1, 256},
    };
    for (int g = -1; g < 7; ++g) {
        COMP_SCHEDULE t;
        ASSERT_TRUE(w->get_schedule(g, t));
        EXPECT_EQ(t.code, 1056 + g);
        ASSERT_EQ(t.count, 3);
        std::vector<LEAGUE_SCHEDULE_ENTRY> s(3);
        for (int d = 0; d < 3; ++d) decode_schedule_entry(t.bytes.data() + d * LEAGUE_SCHEDULE_ENTRY_BYTES, s[d]);
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(entry_date(s[d], 2002), days[d]) << g << " " << d;
            EXPECT_EQ(s[d].time_slot, 1);
            EXPECT_EQ(s[d].venue_flags, 1);
            for (int m = 0; m < 2; ++m) {
                const MOVED_MATCH& it = s[d].moved_matches[m];
                const int k = (d * 2 + m) * 3;
                EXPECT_EQ(it.weekday, items[g + 1][k]) << g << " " << d << " " << m;
                EXPECT_EQ(it.time_slot, items[g + 1][k + 1]);
                EXPECT_EQ(it.venue_flags, items[g + 1][k + 2]);
                EXPECT_EQ(it.notice, 3);
            }
            EXPECT_EQ(s[d].moved_matches[2].notice, -1) << "the end marker";
        }
        EXPECT_EQ(s[2].moved_matches[0].time_slot, s[2].moved_matches[1].time_slot) << "the last day plays together";
    }
    COMP_SCHEDULE k;
    ASSERT_TRUE(w->get_schedule(7, k));
    const std::vector<CUP_ROUND> r = cup_rounds_from_schedule(k);
    ASSERT_EQ(r.size(), 5u);
    const int16_t codes[5] = {20, 120, 130, 150, 140};
    const uint16_t flags[5] = {0x383, 0x383, 0x383, 0x83, 0x03};
    const int16_t teams[5] = {16, 8, 4, 2, 2};
    const int32_t venues[5] = {1, 1, 1, 4, 128};
    const DATE matches[5] = {on(2, 6, 2002), on(6, 6, 2002), on(10, 6, 2002), on(14, 6, 2002), on(13, 6, 2002)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[i].round_code, codes[i]);
        EXPECT_EQ(r[i].match_rules, flags[i]);
        EXPECT_EQ(r[i].team_count, teams[i]);
        EXPECT_EQ(r[i].tie_count, teams[i] / 2);
        EXPECT_EQ(r[i].venue_flags, venues[i]);
        EXPECT_EQ(r[i].fixture_type, 10);
        EXPECT_EQ(r[i].time_slot, i == 2 ? 2 : 1);
        EXPECT_EQ(DATE::from_day_of_year(r[i].match_day, static_cast<uint16_t>(2002 + r[i].match_year_offset)),
                  matches[i])
            << i;
    }
    EXPECT_EQ(r[0].entrant_count, 16);
    EXPECT_EQ(r[0].moved_matches[7].venue_flags, 8192);
    EXPECT_EQ(r[1].moved_matches[4].notice, -1);
    EXPECT_EQ(r[2].moved_matches[1].weekday, 2);
    EXPECT_EQ(r[3].moved_matches[0].notice, -1);
    testing::internal::CaptureStderr();
    COMP_SCHEDULE none;
    EXPECT_FALSE(w->get_schedule(8, none));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(WorldCupTables, BandsTargetsAndVerdictsFollowTheSeedingPositions) {
    using namespace world_cup_tables;
    const int places[] = {1, 2, 3, 4, 5, 8, 9, 16, 17, 24, 25, 32};
    const uint8_t positions[] = {1, 2, 3, 4, 5, 5, 9, 9, 17, 17, 25, 25};
    for (size_t i = 0; i < std::size(places); ++i) EXPECT_EQ(seeding_position(places[i]), positions[i]) << places[i];
    const std::vector<std::pair<uint8_t, int16_t>> targets = {{1, -1}, {2, 150}, {3, 130}, {4, 130}, {5, 120},
                                                              {8, 120}, {9, 20},  {16, 20}, {17, -4}, {25, -4},
                                                              {0, 130}};
    for (auto [p, t] : targets) EXPECT_EQ(fa_target(p), t) << int(p);
    struct V {
        uint8_t p, s;
        int8_t v;
    };
    for (V c : std::vector<V>{{1, 1, 0},  {2, 5, -1}, {1, 9, -2}, {2, 17, -3}, {3, 4, 2},  {8, 8, 0},  {5, 16, -1},
                              {8, 25, -2}, {9, 1, 3}, {16, 5, 2}, {9, 9, 0},   {16, 17, -1}, {17, 1, 3}, {25, 5, 3},
                              {25, 9, 2}, {32, 25, 0}, {0, 17, -3}, {9, 0, 3}})
        EXPECT_EQ(fa_verdict(c.p, c.s), c.v) << int(c.p) << " " << int(c.s);
    for (auto [g, band, best] : std::vector<std::tuple<uint8_t, uint8_t, uint8_t>>{
             {1, 9, 1}, {2, 9, 1}, {3, 17, 17}, {4, 25, 25}, {7, 7, 7}}) {
        EXPECT_EQ(group_band(g), band);
        EXPECT_EQ(group_best_band(g), best);
    }
    // Both encodings read alike for the managers' judge.
    EXPECT_EQ(judge_fa_verdict(-3).outcome, -1);
    EXPECT_EQ(judge_fa_verdict(-3).margin, 3);
    EXPECT_EQ(judge_fa_verdict(-1).outcome, -1);
    EXPECT_EQ(judge_fa_verdict(0).outcome, 0);
    EXPECT_EQ(judge_fa_verdict(2).outcome, 1);
    EXPECT_EQ(judge_fa_verdict(1).margin, 1);
    EXPECT_TRUE(fa_target_is_round(150));
    EXPECT_FALSE(fa_target_is_round(-2));
    EXPECT_FALSE(fa_target_is_round(-4));
}

// A game less than two years before the finals plays them with the default
// field: the holders, the two hosts, the fixed names each once (Japan and
// South Korea host 2002 and stand in the fixed list too), and the places so
// freed filled from the nation table.
TEST_F(WorldCupTest, TheDefaultFieldListsEverySideOnceWithTheHoldersAndHostsFirst) {
    WORLD_CUP* w = make(2001);
    ASSERT_EQ(w->entrant_count(), 32);
    EXPECT_EQ(w->active, 1);
    std::set<const qx3_club*> seen;
    for (int i = 0; i < 32; ++i) {
        ASSERT_NE(w->entrant(i), nullptr) << i;
        EXPECT_TRUE(seen.insert(w->entrant(i)).second) << "listed twice: " << w->entrant(i)->name;
    }
    qx3_club* holders = WORLD_CUP::holders();
    int first = 0;
    if (holders) {
        EXPECT_EQ(w->entrant(0), holders);
        EXPECT_EQ(w->entrant_status(0), WORLD_CUP::STATUS_HOLDERS);
        first = 1;
    }
    qx3_club* japan = side(well_known::JAPAN);
    qx3_club* korea = side(well_known::SOUTH_KOREA);
    if (japan != holders) {
        EXPECT_EQ(w->entrant(first), japan);
        EXPECT_EQ(w->entrant_status(first), WORLD_CUP::STATUS_HOST);
    }
    for (int32_t* n : world_cup_tables::kDefaultField) EXPECT_TRUE(seen.count(side(*n))) << *n;
    // Created earlier, the finals wait for the qualifiers: only the first
    // places count.
    WORLD_CUP* early = make(1999);
    EXPECT_EQ(early->season_year, 2002);
    EXPECT_EQ(early->active, 0);
    const int fixed = (holders ? 1 : 0) + (japan != holders) + (korea != holders);
    EXPECT_EQ(early->entrant_count(), fixed);
    // A qualifier goes after them; the list never passes 32.
    qx3_club* italy = side(well_known::ITALY);
    early->add_qualifier(italy);
    EXPECT_EQ(early->entrant(fixed), italy);
    EXPECT_EQ(early->entrant_status(fixed), WORLD_CUP::STATUS_QUALIFIER);
    early->count_b = 32;
    testing::internal::CaptureStderr();
    early->add_qualifier(side(well_known::SPAIN));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(early->entrant_count(), 32);
}

// Thirty entered: the two nations earliest in the table that are not
// entered complete the field; the holders and hosts keep their places; the
// eight seeds, then the pots Europe, Asia-Oceania-South America,
// Africa-North America.
TEST_F(WorldCupTest, SeedingCompletesTheFieldKeepsTheFixedPlacesAndSortsThePots) {
    WORLD_CUP* w = make(1999);
    const int fixed = w->entrant_count();
    std::vector<qx3_club*> entered;
    for (int i = 0; i < fixed; ++i) entered.push_back(w->entrant(i));
    for (int32_t k = database.nation_count - 1; k >= 0 && w->entrant_count() < 30; --k) {
        qx3_club* s = get_national_team(&database.nations[k]);
        if (!s || std::find(entered.begin(), entered.end(), s) != entered.end()) continue;
        w->add_qualifier(s);
        entered.push_back(s);
    }
    ASSERT_EQ(w->entrant_count(), 30);
    std::vector<qx3_club*> expected_fill;
    for (int32_t k = 0; k < database.nation_count && expected_fill.size() < 2; ++k) {
        qx3_club* s = get_national_team(&database.nations[k]);
        if (s && std::find(entered.begin(), entered.end(), s) == entered.end()) expected_fill.push_back(s);
    }
    testing::internal::CaptureStderr();
    w->seed_entrants();
    // Five qualifying sections are not built: the fill-up completes the
    // field without an error box (one is raised only when every section
    // could have sent its qualifiers).
    ASSERT_FALSE(WORLD_CUP::every_section_built());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the short field of unbuilt sections is filled silently";
    ASSERT_EQ(w->entrant_count(), 32);
    std::set<const qx3_club*> field;
    for (int i = 0; i < 32; ++i) field.insert(w->entrant(i));
    EXPECT_EQ(field.size(), 32u);
    for (qx3_club* s : expected_fill) EXPECT_TRUE(field.count(s)) << s->name;
    qx3_club* holders = WORLD_CUP::holders();
    qx3_club* japan = side(well_known::JAPAN);
    if (holders) EXPECT_EQ(w->seeding[0].club, holders);
    if (japan != holders) EXPECT_EQ(w->seeding[holders ? 1 : 0].club, japan);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(w->seeding[i].club, w->entrant(i));
        if (i < 8) {
            EXPECT_EQ(w->seeding[i].pot, 0);
            EXPECT_EQ(w->entrant_status(i), WORLD_CUP::STATUS_SEED);
            continue;
        }
        const qx3_club* s = w->seeding[i].club;
        const int32_t c = s->nation->continent->id;
        const uint8_t pot = c == well_known::EUROPE ? 1
                            : (c == well_known::ASIA || c == well_known::OCEANIA || c == well_known::SOUTH_AMERICA) ? 2
                                                                                                                   : 3;
        EXPECT_EQ(w->seeding[i].pot, pot) << s->name;
        EXPECT_EQ(w->entrant_status(i), 9 + pot);
        if (i > 8) EXPECT_LE(w->seeding[i - 1].pot, w->seeding[i].pot) << "pot order";
    }
    // The seeds after the fixed places by reputation.
    for (int i = fixed + 1; i < 8; ++i) EXPECT_GE(w->seeding[i - 1].club->reputation, w->seeding[i].club->reputation);
}

// The draw: the holders' place in Group A, the first host's in Group C, one
// seed a group, one side of each block of eight places a group; each group
// gets its six fixtures; then the knock-out pairs the tables in the fixed
// order, and the fates go to the staff records with the Part's weights.
TEST_F(WorldCupTest, TheDrawTheGroupsTheKnockOutOrderAndTheFates) {
    WORLD_CUP* w = make(2001);
    w->seed_entrants();
    for (int round = 0; round < 20; ++round) {
        const std::vector<WORLD_CUP::DRAWN> d = w->draw_groups();
        ASSERT_EQ(d.size(), 32u);
        EXPECT_EQ(d[0].club, w->seeding[0].club);
        EXPECT_EQ(d[0].group, 1);
        EXPECT_EQ(d[1].club, w->seeding[1].club);
        EXPECT_EQ(d[1].group, 3);
        std::set<const qx3_club*> drawn;
        for (int block = 0; block < 4; ++block) {
            std::set<int> groups;
            for (int k = 0; k < 8; ++k) groups.insert(d[static_cast<size_t>(block * 8 + k)].group);
            EXPECT_EQ(groups.size(), 8u) << "one of block " << block << " a group";
        }
        for (const auto& x : d) drawn.insert(x.club);
        EXPECT_EQ(drawn.size(), 32u);
    }
    w->rows.clear();
    w->make_draw();
    ASSERT_EQ(w->rows.size(), 4u);
    ASSERT_EQ(w->last_stage_index, 6);
    EXPECT_EQ(w->active, 1);
    std::set<const qx3_club*> all;
    for (int g = -1; g < 7; ++g) {
        LEAGUE* l = w->group(g);
        ASSERT_TRUE(l) << g;
        EXPECT_EQ(l->rows.size(), 4u);
        EXPECT_EQ(l->stage_code, 1056 + g);
        EXPECT_EQ(l->zone_counts[0], 2);
        for (const LEAGUE_ROW& r : l->rows) all.insert(r.club);
    }
    EXPECT_EQ(all.size(), 32u);
    bool holders_in_a = false;
    for (const LEAGUE_ROW& r : w->rows) holders_in_a |= r.club == w->seeding[0].club;
    EXPECT_TRUE(holders_in_a);
    std::vector<FIXTURE> f;
    fix_man->get_fixtures(0, 2002, 364, 2002, -1, &f, w->record->id, -2, -1);
    EXPECT_EQ(f.size(), 48u) << "six a group";
    // Fixed tables: row k of each group leads by points.
    for (int g = -1; g < 7; ++g)
        for (size_t k = 0; k < 4; ++k) w->group(g)->rows[k].overall.points = static_cast<int16_t>(9 - k);
    std::vector<const qx3_club*> expect;
    for (const auto& gp : world_cup_tables::kSecondRound) expect.push_back(w->group(gp.group - 1)->rows[static_cast<size_t>(gp.place)].club);
    ASSERT_TRUE(w->create_knockout_stage());
    CUP_STAGE* k = w->knockout();
    ASSERT_TRUE(k);
    ASSERT_EQ(k->entries.size(), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(k->entries[i].club, expect[i]) << i;
    // A1 v B2 first: the ties in entry order.
    ASSERT_FALSE(k->tie_table.empty());
    for (size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(std::min(k->tie_table[0][t].home, k->tie_table[0][t].away), static_cast<int16_t>(2 * t));
        EXPECT_EQ(std::max(k->tie_table[0][t].home, k->tie_table[0][t].away), static_cast<int16_t>(2 * t + 1));
    }
    CALLS calls;
    set_club_record_services(&calls);
    qx3_club* a = w->rows[0].club;
    w->record_club_fate(a, FATE_QUALIFIED_B, -1, nullptr, nullptr, 0);
    FIXTURE fx;
    fx.stage_index = 7;
    fx.stage_code = 0;
    fx.round_index = 1;
    fx.round_code = 120;
    w->record_club_fate(a, CUP_FATE_IN, 7, nullptr, &fx, 0);
    w->record_club_fate(a, CUP_FATE_OUT, 7, nullptr, &fx, 0);
    uint8_t out = 0;
    w->record_club_fate(a, CUP_FATE_WINNER, 7, &out, &fx, 0);
    set_club_record_services(nullptr);
    ASSERT_EQ(calls.calls.size(), 4u);
    EXPECT_EQ(calls.calls[0].kind, "qualified");
    EXPECT_EQ(calls.calls[0].round, 20);
    EXPECT_EQ(calls.calls[0].weight, 30);
    EXPECT_EQ(calls.calls[1].round, 130) << "the next round's code";
    EXPECT_EQ(calls.calls[1].weight, 62) << "50 + (100 - 50) x 1 / 4";
    EXPECT_EQ(calls.calls[2].kind, "out");
    EXPECT_EQ(calls.calls[2].round, 120);
    EXPECT_EQ(calls.calls[3].kind, "won");
    EXPECT_EQ(out, 4);
    // Zones: a group's leader is banded 9 (best 1); the knock-out keeps them.
    TEAM_STATS_ROW* row = w->set_club_table_zones(a, 0, 1, 1, 3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->zones[0], 9);
    EXPECT_EQ(row->zones[1], 1);
    EXPECT_EQ(row->zones[2], 17);
    row = w->set_club_table_zones(a, 7, 5, 1, 9);
    EXPECT_EQ(row->zones[0], 5);
    // The target and verdict from the seeding position and the standing.
    const uint8_t p = row->ranking_position;
    EXPECT_EQ(w->get_fa_target(a), world_cup_tables::fa_target(p));
    EXPECT_EQ(w->get_fa_verdict(a), world_cup_tables::fa_verdict(p, 5));
}

TEST_F(WorldCupTest, TheSeedingTableIsSavedAs164BytesAndADamagedOneIsRefused) {
    WORLD_CUP* w = make(2001);
    std::vector<uint8_t> empty = saved_extra(*w);
    ASSERT_EQ(empty.size(), 164u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(empty[i * 5], 0xFF) << "no side: -1";
        EXPECT_EQ(empty[i * 5 + 4], 0);
    }
    // 15 December 2001: day 348, offset -1.
    EXPECT_EQ(empty[160], 348 & 0xFF);
    EXPECT_EQ(empty[161], 348 >> 8);
    EXPECT_EQ(empty[162], 0xFF);
    EXPECT_EQ(empty[163], 0xFF);
    w->seed_entrants();
    const std::vector<uint8_t> bytes = saved_extra(*w);
    const int32_t id0 = w->seeding[0].club->id;
    EXPECT_EQ(bytes[0], id0 & 0xFF);
    EXPECT_EQ(bytes[1], (id0 >> 8) & 0xFF);
    EXPECT_EQ(bytes[8 * 5 + 4], w->seeding[8].pot);
    WORLD_CUP* other = make(2001);
    EXPECT_EQ(load_bytes(*other, bytes), 1);
    EXPECT_EQ(saved_extra(*other), bytes);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(other->seeding[i].club, w->seeding[i].club);
    std::vector<uint8_t> bad = bytes;
    bad[3] = 0x7F;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_bytes(*other, bad), 0) << "an id beyond the club table";
    EXPECT_EQ(load_bytes(*other, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 161)), 0) << "short";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(saved_extra(*other), bytes) << "a refused load keeps the table";
}

// Seeding and the draw happen in the end-of-day call of their days only.
TEST_F(WorldCupTest, SeedingAndTheDrawHappenAtTheEndOfTheirDays) {
    WORLD_CUP* w = make(1999);
    for (int32_t k = 0; k < database.nation_count && w->entrant_count() < 32; ++k) {
        qx3_club* s = get_national_team(&database.nations[k]);
        bool in = false;
        for (int i = 0; i < w->entrant_count(); ++i) in |= w->entrant(i) == s;
        if (s && !in) w->add_qualifier(s);
    }
    ASSERT_EQ(w->entrant_count(), 32);
    const DATE seed = on(15, 11, 2001), draw = on(27, 11, 2001);
    current_date = seed;
    w->process_day(&seed, 0);
    EXPECT_EQ(w->seeding[0].club, nullptr) << "not in a slot call";
    w->process_day(&seed, 1);
    EXPECT_NE(w->seeding[0].club, nullptr);
    current_date = draw;
    w->process_day(&draw, 0);
    EXPECT_TRUE(w->rows.empty());
    w->process_day(&draw, 1);
    EXPECT_EQ(w->rows.size(), 4u);
    EXPECT_EQ(w->last_stage_index, 6);
    EXPECT_EQ(w->active, 1);
}

// The working file: the groups, the knock-out, the entrants and the seeding
// table come back in a new object made for a loaded game; the change-over
// then starts the next finals four years on with a fresh default list.
TEST_F(WorldCupTest, TheFinalsComeBackFromTheirWorkingFileAndRestartFourYearsOn) {
    WORLD_CUP* w = make(2001);
    w->seed_entrants();
    w->make_draw();
    for (int g = -1; g < 7; ++g)
        for (size_t k = 0; k < 4; ++k) w->group(g)->rows[k].overall.points = static_cast<int16_t>(9 - k);
    ASSERT_TRUE(w->create_knockout_stage());
    w->save_to_disk(1);
    WORLD_CUP* back = make(2001);
    ASSERT_EQ(back->last_stage_index, 7);
    EXPECT_EQ(back->season_year, 2002);
    EXPECT_EQ(back->entrant_count(), 32);
    EXPECT_EQ(back->kept_value_1, w->kept_value_1);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(back->entrant(i), w->entrant(i));
        EXPECT_EQ(back->entrant_status(i), w->entrant_status(i));
        EXPECT_EQ(back->seeding[i].club, w->seeding[i].club);
        EXPECT_EQ(back->seeding[i].pot, w->seeding[i].pot);
    }
    for (int g = -1; g < 7; ++g) {
        ASSERT_TRUE(back->group(g)) << g;
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(back->group(g)->rows[k].club, w->group(g)->rows[k].club);
    }
    ASSERT_TRUE(back->knockout());
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(back->knockout()->entries[i].club, w->knockout()->entries[i].club);
    current_date = on(25, 6, 2002);
    back->start_new_season();
    EXPECT_EQ(back->season_year, 2006);
    EXPECT_EQ(back->last_stage_index, -1);
    EXPECT_TRUE(back->rows.empty());
    EXPECT_EQ(back->active, 0);
    EXPECT_LE(back->entrant_count(), 3) << "the holders and hosts only";
    EXPECT_EQ(back->seeding[0].club, nullptr);
}

// The finals played through day by day: the draw on its day, each group's
// six matches, the knock-out made once the groups are over, every tie
// decided (the home side wins), the third place and the final; one winner,
// who goes into the history and holds the next edition's first place.
TEST_F(WorldCupTest, TheFinalsArePlayedToOneWinnerWhoHoldsTheNextEdition) {
    make_manager(2002);
    WORLD_CUP* w = make(2001);
    qx3_club_comp* rec = w->record;
    int played = 0;
    std::map<int, int> knock_out_rounds;
    // The cup's statistics ask for the match records, which these results
    // have none of: their reports are this test's own.
    testing::internal::CaptureStderr();
    for (DATE d = on(15, 11, 2001); !(on(20, 6, 2002) < d); d = d.add_days(1)) {
        current_date = d;
        for (int slot = 0; slot < 3; ++slot) {
            time_of_day = static_cast<uint8_t>(slot);
            std::vector<FIXTURE> today;
            fix_man->get_fixtures(d.day, d.year, d.day, d.year, -1, &today, rec->id, -2, -1);
            for (FIXTURE& f : today) {
                if (f.is_played() || f.time_slot != slot) continue;
                const bool cup = f.stage_index == WORLD_CUP::KNOCKOUT_STAGE;
                f.home_goals = static_cast<uint8_t>(cup ? 2 : played % 3);
                f.away_goals = static_cast<uint8_t>(cup ? 1 : (played / 3) % 2);
                if (FIXTURE* stored = fix_man->find_stored_fixture(f)) *stored = f;
                w->process_fixture(f, nullptr);
                ++played;
                if (cup) ++knock_out_rounds[f.round_code];
            }
            w->process_day(&d, 0);
        }
        time_of_day = 0;
        w->process_day(&d, 1);
        if (d == on(27, 11, 2001)) {
            EXPECT_EQ(w->last_stage_index, 6) << "drawn at the end of 27 December";
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(knock_out_rounds[20], 8);
    EXPECT_EQ(knock_out_rounds[120], 4);
    EXPECT_EQ(knock_out_rounds[130], 2);
    EXPECT_EQ(knock_out_rounds[150], 1);
    EXPECT_EQ(knock_out_rounds[140], 1);
    EXPECT_EQ(played, 48 + 16);
    CUP_STAGE* k = w->knockout();
    ASSERT_TRUE(k);
    int winners = 0;
    qx3_club* champion = nullptr;
    for (const CUP_TEAM_ENTRY& e : k->entries)
        if (e.fate == CUP_FATE_WINNER && k->round_table.size() == 5) {
            ++winners;
            champion = e.club;
        }
    EXPECT_EQ(winners, 1);
    EXPECT_TRUE(w->is_finished(1, 1));
    EXPECT_EQ(w->season_end_done, 1) << "the season recorded once the final is over";
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(WORLD_CUP::holders(), champion);
    // The change-over: the next finals, with the new holders first.
    current_date = on(25, 6, 2002);
    ASSERT_TRUE(w->is_season_over());
    w->start_new_season();
    EXPECT_EQ(w->season_year, 2006);
    EXPECT_EQ(w->entrant(0), champion);
    EXPECT_EQ(w->entrant_status(0), WORLD_CUP::STATUS_HOLDERS);
    // The history entry is this test's own: taken back out of the world.
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition == rec && database.comp_histories[i].winners == champion &&
            database.comp_histories[i].year == 2002)
            database.comp_histories[i].competition = nullptr;
}
