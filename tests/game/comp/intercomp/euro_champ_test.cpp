// The European championship finals: the calendar tables, the hosts listed
// first, a field short of sixteen completed from Europe, seeding and the
// draw's rules, the quarter-finals' order, the fates, bands, targets and
// verdicts, the saved seeding table and the working file.
#include "comp_world.h"

#include "Cup.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "euro_champ.h"
#include "euro_champ_tables.h"
#include "host_country.h"
#include "league_stage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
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

struct CALLS : CLUB_RECORD_SERVICES {
    struct CALL {
        std::string kind;
        int16_t round;
        int weight;
    };
    std::vector<CALL> calls;
    void add_qualified_for_round(qx3_club*, qx3_club_comp*, int16_t, int16_t r, uint8_t w) override {
        calls.push_back({"qualified", r, w});
    }
    void add_knocked_out_in_round(qx3_club*, qx3_club_comp*, int16_t, int16_t r, uint8_t w) override {
        calls.push_back({"out", r, w});
    }
    void add_cup_winners(qx3_club*, const FIXTURE*, const uint8_t*) override { calls.push_back({"won", 0, 0}); }
};

class EuroChampTest : public CompWorldTest {
protected:
    std::unique_ptr<HOST_COUNTRY> hosts;
    std::vector<std::unique_ptr<EURO_CHAMP>> made;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2003);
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
    EURO_CHAMP* make(int16_t year) {
        current_date = on(1, 6, year);
        made.push_back(std::make_unique<EURO_CHAMP>(year, comp_world::comp(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP)));
        EURO_CHAMP* e = made.back().get();
        if (e->record) comp_table[static_cast<size_t>(e->record->id)] = e;
        return e;
    }
    static bool european(const qx3_club* s) {
        return s && s->nation && s->nation->continent && s->nation->continent->id == well_known::EUROPE;
    }
    // The field made up with European sides in table order.
    void enter_europeans(EURO_CHAMP* e, int upto) {
        for (int32_t k = 0; k < database.nation_count && e->entrant_count() < upto; ++k) {
            qx3_club* s = get_national_team(&database.nations[k]);
            bool in = false;
            for (int i = 0; i < e->entrant_count(); ++i) in |= e->entrant(i) == s;
            if (s && !in && european(s)) e->add_qualifier(s);
        }
    }
};

}  // namespace

TEST_F(EuroChampTest, TheGroupAndKnockOutCalendarsAreThoseOfTheTables) {
    EURO_CHAMP* e = make(2000);
    ASSERT_EQ(e->season_year, 2004);
    EXPECT_EQ(e->stage_code, 1000);
    EXPECT_EQ(e->active, 0);
    // 9 June 2004 to the nearest Sunday (6 June), 15 June to Saturday 12
    // June, 19 June to Wednesday 16 June.
    const DATE days[3] = {on(6, 5, 2004), on(12, 5, 2004), on(16, 5, 2004)};
    const int items[4][18] = {
        {5, 2, 4, 0, 2, 128, 3, 2, 4, 5, 1, 128, 1, 1, 4, 1, 1, 128},
        {6, 1, 64, 0, 1, 4096, 3, 1, 64, 5, 2, 4096, 1, 2, 4096, 1, 2, 64},
        {6, 2, 256, 1, 1, 1024, 4, 1, 256, 6, 1, 1024, 2, 2, 1024, 2, 2, 256},
        {6, 1, 512, 1, 2, 2048, 4, 2, 512, 6, 2, 2048, 2, 1, 512, 2, 1, 2048},
    };
    for (int g = -1; g < 3; ++g) {
        COMP_SCHEDULE t;
        ASSERT_TRUE(e->get_schedule(g, t));
        EXPECT_EQ(t.code, 1001 + g);
        ASSERT_EQ(t.count, 3);
        for (int d = 0; d < 3; ++d) {
            LEAGUE_SCHEDULE_ENTRY s;
            decode_schedule_entry(t.bytes.data() + d * LEAGUE_SCHEDULE_ENTRY_BYTES, s);
            EXPECT_EQ(DATE::from_day_of_year(static_cast<int16_t>(s.day_of_year), 2004), days[d]);
            for (int m = 0; m < 2; ++m) {
                const int k = (d * 2 + m) * 3;
                EXPECT_EQ(s.moved_matches[m].weekday, items[g + 1][k]) << g << " " << d << " " << m;
                EXPECT_EQ(s.moved_matches[m].time_slot, items[g + 1][k + 1]);
                EXPECT_EQ(s.moved_matches[m].venue_flags, items[g + 1][k + 2]);
            }
            EXPECT_EQ(s.moved_matches[2].notice, -1);
        }
    }
    COMP_SCHEDULE k;
    ASSERT_TRUE(e->get_schedule(3, k));
    const std::vector<CUP_ROUND> r = cup_rounds_from_schedule(k);
    ASSERT_EQ(r.size(), 3u);
    const int16_t codes[3] = {120, 130, 150};
    const uint16_t flags[3] = {0x383, 0x383, 0x283};
    const DATE matches[3] = {on(19, 5, 2004), on(23, 5, 2004), on(27, 5, 2004)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].round_code, codes[i]);
        EXPECT_EQ(r[i].match_rules, flags[i]);
        EXPECT_EQ(r[i].fixture_type, 10);
        EXPECT_EQ(DATE::from_day_of_year(r[i].match_day, 2004), matches[i]) << i;
    }
    EXPECT_EQ(r[0].entrant_count, 8);
    EXPECT_EQ(r[2].venue_flags, 4);
    EXPECT_EQ(r[0].moved_matches[3].venue_flags, 256);
    EXPECT_EQ(r[0].moved_matches[4].notice, -1);
    EXPECT_EQ(r[2].moved_matches[0].notice, -1);
    testing::internal::CaptureStderr();
    COMP_SCHEDULE none;
    EXPECT_FALSE(e->get_schedule(4, none));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no error box for another stage";
}

TEST(EuroChampTables, PositionsBandsTargetsAndVerdicts) {
    using namespace euro_champ_tables;
    const uint8_t pos[16] = {1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13};
    for (int p = 1; p <= 16; ++p) EXPECT_EQ(seeding_position(p), pos[p - 1]) << p;
    for (auto [p, b, best, worst] : std::vector<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>>{
             {1, 5, 1, 5}, {2, 9, 1, 9}, {3, 9, 9, 9}, {4, 13, 13, 13}}) {
        EXPECT_EQ(group_band(p), b);
        EXPECT_EQ(group_best_band(p), best);
        EXPECT_EQ(group_worst_band(p), worst);
    }
    for (auto [p, t] : std::vector<std::pair<uint8_t, int16_t>>{
             {1, -1}, {2, 150}, {3, 130}, {4, 130}, {0, 130}, {5, 120}, {8, 120}, {9, -4}, {13, -4}})
        EXPECT_EQ(fa_target(p), t) << int(p);
    for (auto [p, s, v] : std::vector<std::tuple<uint8_t, uint8_t, int8_t>>{
             {1, 1, 0}, {2, 5, -1}, {1, 9, -2}, {3, 4, 2}, {8, 8, 0}, {5, 13, -1}, {9, 1, 3}, {13, 5, 2}, {9, 9, 0}})
        EXPECT_EQ(fa_verdict(p, s), v) << int(p) << " " << int(s);
}

// The hosts stand first from the start; fewer than sixteen on the seeding
// day: the European nations not yet entered, in table order, complete the
// field, so the draw never reads an empty place.
TEST_F(EuroChampTest, AShortFieldIsCompletedFromEuropeAndTheHostLeadsTheSeeds) {
    EURO_CHAMP* e = make(2000);
    qx3_club* first = nullptr;
    qx3_club* second = nullptr;
    e->hosts(&first, &second);
    ASSERT_NE(first, nullptr) << "the 2004 host";
    EXPECT_EQ(e->entrant_count(), second && second != first ? 2 : 1);
    EXPECT_EQ(e->entrant(0), first);
    EXPECT_EQ(e->entrant_status(0), EURO_CHAMP::STATUS_HOST);
    // Ten entered from the end of the nation table.
    std::vector<qx3_club*> entered{first};
    for (int32_t k = database.nation_count - 1; k >= 0 && e->entrant_count() < 10; --k) {
        qx3_club* s = get_national_team(&database.nations[k]);
        if (s && s != first && european(s)) {
            e->add_qualifier(s);
            entered.push_back(s);
        }
    }
    ASSERT_EQ(e->entrant_count(), 10);
    std::vector<qx3_club*> fill;
    for (int32_t k = 0; k < database.nation_count && fill.size() < 6; ++k) {
        qx3_club* s = get_national_team(&database.nations[k]);
        if (european(s) && std::find(entered.begin(), entered.end(), s) == entered.end()) fill.push_back(s);
    }
    ASSERT_EQ(fill.size(), 6u);
    testing::internal::CaptureStderr();
    e->seed_entrants();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(e->entrant_count(), 16);
    std::set<const qx3_club*> field;
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(e->seeding[i].club, nullptr) << i;
        field.insert(e->seeding[i].club);
        EXPECT_TRUE(european(e->seeding[i].club));
        EXPECT_EQ(e->seeding[i].pot, i / 4);
    }
    EXPECT_EQ(field.size(), 16u);
    for (qx3_club* s : fill) EXPECT_TRUE(field.count(s)) << s->name;
    EXPECT_EQ(e->seeding[0].club, first) << "the host is the first seed";
    for (int i = 2; i < 16; ++i) EXPECT_GE(e->seeding[i - 1].club->reputation, e->seeding[i].club->reputation) << i;
}

TEST_F(EuroChampTest, TheDrawTheQuarterFinalOrderTheFatesAndTheSavedState) {
    EURO_CHAMP* e = make(2003);
    enter_europeans(e, 16);
    ASSERT_EQ(e->entrant_count(), 16);
    e->seed_entrants();
    for (int round = 0; round < 20; ++round) {
        const auto d = e->draw_groups();
        ASSERT_EQ(d.size(), 16u);
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(d[static_cast<size_t>(g)].club, e->seeding[g].club);
            EXPECT_EQ(d[static_cast<size_t>(g)].group, g + 1);
        }
        for (int block = 0; block < 4; ++block) {
            std::set<int> groups;
            for (int k = 0; k < 4; ++k) groups.insert(d[static_cast<size_t>(block * 4 + k)].group);
            EXPECT_EQ(groups.size(), 4u);
        }
    }
    e->make_draw();
    ASSERT_EQ(e->last_stage_index, 2);
    EXPECT_EQ(e->active, 1);
    EXPECT_EQ(e->schedule.size(), 3u) << "Group 1's schedule made again";
    for (int g = -1; g < 3; ++g) {
        ASSERT_TRUE(e->group(g));
        EXPECT_EQ(e->group(g)->rows.size(), 4u);
        EXPECT_EQ(e->group(g)->stage_code, 1001 + g);
        for (size_t k = 0; k < 4; ++k) e->group(g)->rows[k].overall.points = static_cast<int16_t>(9 - k);
    }
    // 2nd's winner v 1st's runner-up, 3rd v 4th, 1st v 2nd, 4th v 3rd.
    const int order[8][2] = {{1, 0}, {0, 1}, {2, 0}, {3, 1}, {0, 0}, {1, 1}, {3, 0}, {2, 1}};
    std::vector<const qx3_club*> expect;
    for (auto& o : order) expect.push_back(e->group(o[0] - 1)->rows[static_cast<size_t>(o[1])].club);
    ASSERT_TRUE(e->create_knockout_stage());
    ASSERT_TRUE(e->knockout());
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(e->knockout()->entries[i].club, expect[i]) << i;
    CALLS calls;
    set_club_record_services(&calls);
    qx3_club* a = e->rows[0].club;
    FIXTURE fx;
    fx.stage_index = 3;
    fx.round_index = 1;
    fx.round_code = 130;
    e->record_club_fate(a, FATE_QUALIFIED_B, 0, nullptr, nullptr, 0);
    e->record_club_fate(a, CUP_FATE_IN, 3, nullptr, &fx, 0);
    e->record_club_fate(a, CUP_FATE_OUT, 3, nullptr, &fx, 0);
    uint8_t out = 0;
    e->record_club_fate(a, CUP_FATE_WINNER, 3, &out, &fx, 0);
    set_club_record_services(nullptr);
    ASSERT_EQ(calls.calls.size(), 4u);
    EXPECT_EQ(calls.calls[0].round, 120);
    EXPECT_EQ(calls.calls[0].weight, 25);
    EXPECT_EQ(calls.calls[1].round, 150) << "the next round: the final";
    EXPECT_EQ(calls.calls[1].weight, 70) << "40 + (100 - 40) x 1 / 2";
    EXPECT_EQ(calls.calls[2].kind, "out");
    EXPECT_EQ(out, 3);
    // The seeding table: 84 bytes, seed ids and pots, then 10 January 2004.
    const std::vector<uint8_t> bytes = saved_extra(*e);
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(bytes[0], e->seeding[0].club->id & 0xFF);
    EXPECT_EQ(bytes[15 * 5 + 4], 3);
    EXPECT_EQ(bytes[80], 9);
    EXPECT_EQ(bytes[81], 0);
    EXPECT_EQ(bytes[82], 0);
    EURO_CHAMP* other = make(2003);
    EXPECT_EQ(load_bytes(*other, bytes), 1);
    EXPECT_EQ(saved_extra(*other), bytes);
    std::vector<uint8_t> bad = bytes;
    bad[7 * 5 + 3] = 0x7F;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_bytes(*other, bad), 0);
    EXPECT_EQ(load_bytes(*other, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 81)), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    // The working file: the groups and quarter-finals come back.
    e->save_to_disk(1);
    EURO_CHAMP* back = make(2003);
    ASSERT_EQ(back->last_stage_index, 3);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back->seeding[i].club, e->seeding[i].club);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(back->knockout()->entries[i].club, expect[i]);
    back->start_new_season();
    EXPECT_EQ(back->season_year, 2008);
    EXPECT_EQ(back->last_stage_index, -1);
    EXPECT_EQ(back->active, 0);
}

TEST_F(EuroChampTest, SeedingAndTheDrawHappenAtTheEndOfTheirSaturdays) {
    EURO_CHAMP* e = make(2003);
    enter_europeans(e, 16);
    const DATE seed = on(10, 0, 2004), draw = on(7, 1, 2004);
    current_date = seed;
    e->process_day(&seed, 0);
    EXPECT_EQ(e->seeding[0].club, nullptr);
    e->process_day(&seed, 1);
    EXPECT_NE(e->seeding[0].club, nullptr);
    current_date = draw;
    e->process_day(&draw, 0);
    EXPECT_TRUE(e->rows.empty());
    e->process_day(&draw, 1);
    EXPECT_EQ(e->rows.size(), 4u);
    EXPECT_EQ(e->last_stage_index, 2);
}
