#include "Database.h"
#include "Cup.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "db_records.h"
#include "fixture.h"
#include "friendly.h"
#include "league.h"
#include "reserve_comp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A league whose finished state and schedule the test sets.
class TEST_LEAGUE : public LEAGUE {
public:
    bool finished = false;
    std::vector<COMP_SCHEDULE> schedules;  // index stage + 1
    bool is_finished(int32_t, int32_t) override { return finished; }
    bool get_schedule(int32_t stage, COMP_SCHEDULE& out) override {
        size_t i = static_cast<size_t>(stage + 1);
        if (i >= schedules.size() || schedules[i].count == 0) return false;
        out = schedules[i];
        return true;
    }
};

// A competition that keeps every default of the base.
class PLAIN_COMP : public COMP {
public:
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

class TEST_CUP : public CUP {
public:
    bool finished = false;
    bool is_finished(int32_t, int32_t) override { return finished; }
};

COMP_SCHEDULE league_schedule(std::initializer_list<std::pair<int, int>> rounds) {
    COMP_SCHEDULE s;
    s.is_league = true;
    s.code = 0;
    for (auto [day, offset] : rounds) {
        std::vector<uint8_t> e(LEAGUE_SCHEDULE_ENTRY_BYTES, 0);
        le::put_i16(e.data(), static_cast<int16_t>(day));
        le::put_i16(e.data() + 2, static_cast<int16_t>(offset));
        e[4] = 1;
        for (int k = 0; k < 8; ++k) e[5 + 7 * k + 6] = 255;
        s.bytes.insert(s.bytes.end(), e.begin(), e.end());
        ++s.count;
    }
    return s;
}

std::vector<uint8_t> descriptor(int day, int offset, int16_t round_code, bool two_legs, int gap) {
    std::vector<uint8_t> d(CUP_ROUND_DESCRIPTOR_BYTES, 0);
    le::put_i16(d.data() + 3, static_cast<int16_t>(day));
    d[5] = static_cast<uint8_t>(static_cast<int8_t>(offset));
    d[6] = 2;
    le::put_i16(d.data() + 7, round_code);
    d[33] = two_legs ? 2 : 1;
    d[34] = static_cast<uint8_t>(gap);
    for (int k = 0; k < 8; ++k) d[35 + 7 * k + 6] = 255;
    return d;
}

struct TableScope {
    explicit TableScope(size_t n) { comp_table.assign(n, nullptr); }
    ~TableScope() { comp_table.clear(); }
};

}  // namespace

TEST(CompBase, DefaultSlots) {
    TEST_LEAGUE l;
    TEST_CUP c;
    PLAIN_COMP plain;
    COMP& b = plain;
    EXPECT_EQ(b.stats, nullptr);
    EXPECT_EQ(b.class_value, 0);
    EXPECT_EQ(b.parent_index, -1);
    EXPECT_EQ(b.next_linked_index, -1);
    EXPECT_EQ(b.fixed_venue, -1);
    EXPECT_EQ(b.prize_base, 0);
    EXPECT_EQ(b.planned_stage_count, 0);
    EXPECT_EQ(b.last_stage_index, -1);
    EXPECT_EQ(b.team_kind, 1);
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.substitutes_named, 5);
    EXPECT_EQ(b.substitutes_used, 3);
    EXPECT_EQ(b.marker, 255);
    EXPECT_EQ(b.importance, 20);
    EXPECT_EQ(b.flags, 0);
    EXPECT_EQ(c.kind, COMP_KIND_CUP);
    EXPECT_EQ(l.kind, COMP_KIND_LEAGUE);
    // The default operations.
    FIXTURE f;
    EXPECT_EQ(b.process_fixture(f, nullptr), 1);
    EXPECT_TRUE(b.process_day(nullptr, 0));
    EXPECT_EQ(b.load_from_disk(1), 0);
    EXPECT_EQ(b.defers_new_season(), 0);
    EXPECT_EQ(b.get_winners_list_places(), 2);
    EXPECT_EQ(b.get_match_importance(f, 0, nullptr), 20);
    EXPECT_EQ(b.allows_rearrangement(f), 1);
    EXPECT_EQ(b.get_fa_target(nullptr), 0);
    EXPECT_EQ(b.get_fa_verdict(nullptr), 0);
    EXPECT_EQ(b.get_target_comp(), nullptr);
    EXPECT_EQ(b.has_host_nation(), 0);
    EXPECT_EQ(b.setup_season(), 1);
    for (int16_t code : {0, 10, 150}) {
        f.round_code = code;
        EXPECT_TRUE(b.is_first_match_of_tie(f, nullptr)) << code;
    }
    for (int16_t code : {11, 153, 154, 125}) {
        f.round_code = code;
        EXPECT_FALSE(b.is_first_match_of_tie(f, nullptr)) << code;
    }
    // Substitutes go into the low byte of the bit word; the rest stays.
    f.bits = 0x0BFF;
    b.substitutes_named = 0x17;
    b.set_fixture_substitutes(f);
    EXPECT_EQ(f.bits, 0x0B37);
}

TEST(CompBase, GetStage) {
    TEST_CUP top, s0, s1;
    top.stages = {&s0, &s1};
    top.last_stage_index = 1;
    EXPECT_EQ(top.get_stage(-1), &top);
    EXPECT_EQ(top.get_stage(0), &s0);
    EXPECT_EQ(top.get_stage(1), &s1);
    for (int bad : {2, -2, 100}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(top.get_stage(bad), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("comp.cpp 878"), std::string::npos) << bad;
    }
}

TEST(CompBase, SeasonOverFollowsTheLinkedDivisions) {
    TableScope table(4);
    qx3_club_comp records[3];
    TEST_LEAGUE top, second, third;
    TEST_LEAGUE* all[3] = {&top, &second, &third};
    for (int i = 0; i < 3; ++i) {
        records[i].id = i;
        all[i]->record = &records[i];
        comp_table[static_cast<size_t>(i)] = all[i];
    }
    top.next_linked_index = 1;
    second.next_linked_index = 2;
    second.parent_index = 0;
    third.parent_index = 1;
    struct CASE {
        bool a, b, c;
        bool over;
    } cases[] = {{false, true, true, false}, {true, false, true, false}, {true, true, false, false},
                 {true, true, true, true}};
    for (const CASE& k : cases) {
        top.finished = k.a, second.finished = k.b, third.finished = k.c;
        EXPECT_EQ(top.is_season_over(), k.over);
        // A lower division is never over by itself.
        EXPECT_FALSE(second.is_season_over());
    }
    // A chain that comes back round ends.
    third.next_linked_index = 0;
    EXPECT_TRUE(top.is_season_over());
}

TEST(CompBase, SeasonDatesOfLeagueAndCupTables) {
    TableScope table(4);
    qx3_club_comp record;
    record.id = 3;
    TEST_LEAGUE c;
    c.record = &record;
    c.season_year = 2000;
    c.planned_stage_count = 1;
    COMP_SCHEDULE league = league_schedule({{222, 0}, {10, 1}});
    // A moved-match item of kind 3 to Sunday gives an extra date.
    uint8_t* item = league.bytes.data() + 5;
    item[4] = 6;
    item[5] = 1;
    item[6] = 3;
    COMP_SCHEDULE cup;
    cup.is_league = false;
    cup.code = 1052;
    for (auto& d : {descriptor(250, 0, 120, true, 14), descriptor(5, 1, 150, false, 0)}) {
        cup.bytes.insert(cup.bytes.end(), d.begin(), d.end());
        ++cup.count;
    }
    c.schedules = {league, cup};
    std::vector<SEASON_DATE> dates = c.get_season_dates();
    struct WANT {
        int16_t day, year, code, extra;
    } want[] = {
        // Thursday 10 August, then the Sunday after it.
        {222, 2000, 0, 0}, {225, 2000, 0, 0}, {250, 2000, 1052, 123}, {264, 2000, 1052, 124},
        {5, 2001, 1052, 150}, {10, 2001, 0, 0},
    };
    ASSERT_EQ(dates.size(), std::size(want));
    for (size_t i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(dates[i].day, want[i].day) << i;
        EXPECT_EQ(dates[i].year, want[i].year) << i;
        EXPECT_EQ(dates[i].code, want[i].code) << i;
        EXPECT_EQ(dates[i].extra_code, want[i].extra) << i;
        EXPECT_EQ(dates[i].comp_id, 3) << i;
    }
    EXPECT_EQ(dates[2].stage_index, 0);
    EXPECT_EQ(dates[0].stage_index, -1);
    // No schedules: no dates, and a count of none.
    TEST_LEAGUE empty;
    empty.planned_stage_count = 3;
    EXPECT_TRUE(empty.get_season_dates().empty());
    // More than the room: bounded and reported.
    TEST_LEAGUE big;
    big.record = &record;
    COMP_SCHEDULE many;
    many.is_league = true;
    for (int i = 0; i < 1200; ++i) {
        COMP_SCHEDULE one = league_schedule({{i % 365, i / 365}});
        many.bytes.insert(many.bytes.end(), one.bytes.begin(), one.bytes.end());
        ++many.count;
    }
    big.schedules = {many};
    testing::internal::CaptureStderr();
    EXPECT_EQ(big.get_season_dates().size(), 1000u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("comp.cpp 989"), std::string::npos);
}

TEST(CompBase, ClubsOfTheStagesAndStandings) {
    qx3_club clubs[4];
    TEST_LEAGUE top;
    TEST_CUP knockout;
    top.stages = {&knockout};
    top.last_stage_index = 0;
    knockout.stage_code = 0;
    top.stage_code = 1055;
    top.rows = {{&clubs[0], 3, 1, 2}, {&clubs[1], 0, 2, 2}};
    knockout.entries = {{&clubs[1], 0, 7}, {&clubs[2], 0, 9}};
    knockout.round_table.resize(2);
    knockout.round_table[0].round_code = 120;
    knockout.round_table[1].round_code = 130;
    knockout.tie_table.resize(2);
    knockout.tie_table[0].resize(1);
    knockout.tie_table[0][0].home = 0;
    knockout.tie_table[0][0].away = 1;
    knockout.current_round = 1;
    std::vector<qx3_club*> all;
    EXPECT_EQ(top.get_all_clubs(all, 0), 3);
    EXPECT_EQ(all, (std::vector<qx3_club*>{&clubs[0], &clubs[1], &clubs[2]}));
    int16_t stage = -1, round = -1;
    uint8_t fate = 0;
    top.get_club_current_standing(&clubs[2], &stage, &round, &fate);
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(round, 120);
    EXPECT_EQ(fate, 9);
    stage = -1, round = -1;
    top.get_club_current_standing(&clubs[0], &stage, &round, &fate);
    EXPECT_EQ(stage, 1055);
    EXPECT_EQ(round, -1);
    EXPECT_EQ(fate, 3);
    stage = -1;
    top.get_club_current_standing(&clubs[3], &stage, &round, &fate);
    EXPECT_EQ(stage, -1);
    // A round is completed once the current round has passed it.
    EXPECT_TRUE(top.is_round_completed(0, 0));
    EXPECT_FALSE(top.is_round_completed(0, 1));
    EXPECT_TRUE(top.is_round_completed(-1, 5));
    EXPECT_FALSE(top.is_round_completed(1, 0));
}

TEST(CompBase, GetAllClubsStopsAt200) {
    std::vector<qx3_club> clubs(250);
    TEST_LEAGUE l;
    for (qx3_club& c : clubs) l.rows.push_back({&c, 0, 0, 0});
    l.rows.push_back({&clubs[0], 0, 0, 0});
    std::vector<qx3_club*> all;
    EXPECT_EQ(l.get_all_clubs(all, 0), 200);
}

TEST(CompBase, DisplayStageOfGroupRuns) {
    TEST_LEAGUE top;
    TEST_LEAGUE g1, g2;
    TEST_CUP ko;
    top.stage_code = 0;
    g1.stage_code = 1055;
    g2.stage_code = 1056;
    top.stages = {&g1, &g2, &ko};
    top.last_stage_index = 2;
    top.finished = true;
    g1.finished = g2.finished = true;
    EXPECT_EQ(top.get_group_run_start(1), 0);
    EXPECT_EQ(top.get_group_run_start(2), 2);
    // The knock-out stage has not begun: the groups are shown from the first.
    EXPECT_EQ(top.get_display_stage(), &g1);
    ko.current_round = 1;
    EXPECT_EQ(top.get_display_stage(), &ko);
    ko.finished = true;
    EXPECT_EQ(top.get_display_stage(), &ko);
}

TEST(CompBase, VenueTypeOfClubs) {
    qx3_stadium ground_a, ground_b, shared, neutral;
    qx3_club a, b;
    a.stadium = &ground_a;
    b.stadium = &ground_b;
    FIXTURE f;
    f.home = &a;
    f.away = &b;
    struct CASE {
        qx3_stadium* venue;
        qx3_stadium* b_ground;
        int32_t home, away;
    } cases[] = {
        {nullptr, &ground_b, 1, 2}, {&ground_a, &ground_b, 1, 2}, {&ground_b, &ground_b, 2, 1},
        {&neutral, &ground_b, 3, 3}, {&ground_a, &ground_a, 1, 2},
    };
    for (const CASE& c : cases) {
        f.stadium = c.venue;
        b.stadium = c.b_ground;
        EXPECT_EQ(get_venue_type(&a, f), c.home);
        EXPECT_EQ(get_venue_type(&b, f), c.away);
    }
    (void)shared;
}

TEST(CompBase, ZonesAndComparators) {
    qx3_club club;
    COMP_STATS stats(nullptr);
    stats.add_team_row(&club);
    TEST_LEAGUE l;
    l.stats = &stats;
    TEAM_STATS_ROW* row = l.set_club_table_zones(&club, -1, 1, 2, 3);
    ASSERT_EQ(row, &stats.team_rows[0]);
    EXPECT_EQ(row->zones[0], 1);
    EXPECT_EQ(row->zones[2], 3);
    EXPECT_LT(compare_float_desc({1, 2.0f}, {0, 1.0f}), 0);
    EXPECT_LT(compare_float_desc({1, 1.0f}, {2, 1.0f}), 0);
    EXPECT_GT(compare_float_desc({3, 1.0f}, {2, 1.0f}), 0);
    EXPECT_EQ(compare_double_desc({3, 1.0}, {2, 1.0}), 0);
    EXPECT_GT(compare_double_desc({3, 1.0}, {2, 5.0}), 0);
    int32_t values[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(shuffle_int_array(values, 6), 18);
    int32_t sum = 0;
    for (int32_t v : values) sum += v;
    EXPECT_EQ(sum, 21);
}

TEST(CompBase, EligibilityByNationContinentAndEntries) {
    qx3_continent europe, asia;
    qx3_nation home_nation, neighbour, far_nation;
    home_nation.continent = &europe;
    neighbour.continent = &europe;
    far_nation.continent = &asia;
    qx3_club_comp record;
    record.nation = &home_nation;
    record.continent = &europe;
    TEST_LEAGUE l;
    l.record = &record;
    qx3_club member, listed, outsider, foreign, stateless;
    member.nation = &home_nation;
    member.division = &record;
    listed.nation = &neighbour;
    outsider.nation = &neighbour;
    foreign.nation = &far_nation;
    l.rows = {{&listed, 0, 0, 0}, {&foreign, 0, 0, 0}, {&stateless, 0, 0, 0}};
    EXPECT_TRUE(l.is_club_eligible(&member));     // its own division
    EXPECT_TRUE(l.is_club_eligible(&listed));     // same continent, in the table
    EXPECT_FALSE(l.is_club_eligible(&outsider));  // same continent, not in it
    EXPECT_FALSE(l.is_club_eligible(&foreign));   // another continent
    EXPECT_TRUE(l.is_club_eligible(&stateless));  // no nation: the entries decide
    // A cup's stages are searched in turn; once a league has been met, the
    // later stages are not searched, the last league is searched again.
    TEST_CUP top, stage;
    top.record = &record;
    stage.entries = {{&outsider, 0, 0}};
    top.stages = {&stage};
    top.last_stage_index = 0;
    EXPECT_TRUE(top.is_club_eligible(&outsider));
    l.stages = {&stage};
    l.last_stage_index = 0;
    l.rows.clear();
    EXPECT_FALSE(l.is_club_eligible(&outsider));
}

TEST(CompBase, StillCompetingNeedsTheManagersAndReadsFates) {
    qx3_club club;
    TEST_LEAGUE l;
    l.rows = {{&club, 0, 1, 3}};
    // Without the reserve competition and the friendly manager: no.
    EXPECT_FALSE(l.is_club_still_competing(&club));
    RESERVE_COMP reserves;
    FRIENDLY friendlies;
    reserve_comp = &reserves;
    friendly_manager = &friendlies;
    qx3_club_comp record;
    l.record = &record;
    struct CASE {
        int8_t fate;
        uint8_t best, worst;
        bool competing;
    } cases[] = {{0, 1, 3, true}, {0, 2, 2, false}, {5, 1, 3, false}, {6, 1, 3, false},
                 {7, 1, 3, false}, {-2, 1, 3, false}, {1, 4, 4, false}, {2, 1, 2, true}};
    for (const CASE& c : cases) {
        l.rows[0] = {&club, c.fate, c.best, c.worst};
        EXPECT_EQ(l.is_club_still_competing(&club), c.competing) << int(c.fate);
    }
    qx3_club nowhere;
    EXPECT_TRUE(l.is_club_still_competing(&nowhere));
    // Zones that meet and are set end the club's season.
    COMP_STATS stats(nullptr);
    TEAM_STATS_ROW* zones = stats.add_team_row(&club);
    zones->zones[1] = zones->zones[2] = 4;
    l.stats = &stats;
    l.rows[0] = {&club, 0, 1, 3};
    EXPECT_FALSE(l.is_club_still_competing(&club));
    stats.team_rows[0].zones[2] = 5;
    EXPECT_TRUE(l.is_club_still_competing(&club));
    // A stage answers yes.
    TEST_LEAGUE stage;
    stage.own_stage_index = 0;
    stage.record = &record;
    EXPECT_TRUE(stage.is_club_still_competing(&club));
    reserve_comp = nullptr;
    friendly_manager = nullptr;
}

namespace {
class IMPORTANCE_LEAGUE : public TEST_LEAGUE {
public:
    uint8_t value = 0;
    uint8_t get_match_importance(const FIXTURE&, int32_t, int32_t*) override { return value; }
};
}  // namespace

TEST(CompBase, StartDateAndStageImportance) {
    TEST_LEAGUE l;
    l.season_year = 2000;
    l.schedules = {league_schedule({{222, 0}, {10, 1}})};
    DATE start = l.get_start_date();
    EXPECT_EQ(start.day, 222);
    EXPECT_EQ(start.year, 2000);
    TEST_CUP cup;
    DATE none = cup.get_start_date();
    EXPECT_EQ(none.day, 40);
    EXPECT_EQ(none.year, 1972);
    IMPORTANCE_LEAGUE top, stage;
    top.value = 7;
    stage.value = 9;
    top.stages = {&stage};
    top.last_stage_index = 0;
    FIXTURE f;
    f.stage_index = -1;
    EXPECT_EQ(top.get_fixture_importance(f, 0, nullptr), 7);
    f.stage_index = 0;
    EXPECT_EQ(top.get_fixture_importance(f, 0, nullptr), 9);
}

TEST(CompBase, ADomesticLeagueIsTheDivisionOfItsFirstClub) {
    TableScope table(4);
    qx3_nation nation;
    qx3_club_comp records[4];
    for (int i = 0; i < 4; ++i) records[i].id = i;
    qx3_club_comp* const saved_comps = database.club_comps;
    const int32_t saved_count = database.club_comp_count;
    database.club_comps = records;
    database.club_comp_count = 4;
    qx3_club_comp& record = records[2];
    qx3_club_comp& other = records[3];
    record.nation = &nation;
    qx3_club club;
    TEST_LEAGUE l;
    l.record = &record;
    l.team_count = 20;
    l.rows.push_back({&club, 0, 1, 20});
    comp_table[2] = &l;
    club.division = &record;
    EXPECT_TRUE(is_domestic_league(2));
    club.division = &other;
    EXPECT_FALSE(is_domestic_league(2));
    club.reserve_division = &record;
    EXPECT_TRUE(is_domestic_league(2));
    l.team_count = 0;  // no teams: not a running league
    EXPECT_FALSE(is_domestic_league(2));
    l.team_count = 20;
    record.nation = nullptr;  // no nation: not a nation's league
    EXPECT_FALSE(is_domestic_league(2));
    EXPECT_FALSE(is_domestic_league(-1));
    EXPECT_FALSE(is_domestic_league(4));
    database.club_comps = saved_comps;
    database.club_comp_count = saved_count;
}
