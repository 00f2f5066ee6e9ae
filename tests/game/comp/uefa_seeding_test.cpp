#include "Database_names.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_util.h"
#include "comp_world.h"
#include "game_state.h"
#include "news.h"
#include "uefa_seeding.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using comp_records::club_at;
using comp_records::comp_at;
using comp_records::nation_at;

bool is_european(const qx3_nation& n) { return n.continent == comp_records::continent_at(well_known::EUROPE); }

class UefaSeedingTest : public CompWorldTest {
protected:
    std::vector<qx3_club> saved_clubs;
    std::vector<qx3_nation> saved_nations;
    UEFA_SEEDING* s = nullptr;
    std::vector<qx3_club*> english;  // ordinary English clubs other than the two holders
    qx3_club* cl_holder = nullptr;
    qx3_club* uefa_holder = nullptr;
    std::string err;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        saved_clubs.assign(database.clubs, database.clubs + database.club_count);
        saved_nations.assign(database.nations, database.nations + database.nation_count);
        for (int32_t i = 0; i < database.club_count; ++i) database.clubs[i].continental_qualification = -1;
        cl_holder = find_comp_history_team(comp_at(well_known::EUROPEAN_CHAMPIONS_CUP), 0);
        uefa_holder = find_comp_history_team(comp_at(well_known::UEFA_CUP), 0);
        qx3_nation* england = nation_at(well_known::ENGLAND);
        for (int32_t i = 0; i < database.club_count - database.national_side_count; ++i) {
            qx3_club* c = &database.clubs[i];
            if (c->nation == england && c != cl_holder && c != uefa_holder) english.push_back(c);
        }
        s = new UEFA_SEEDING();
    }
    void TearDown() override {
        delete s;
        if (!saved_clubs.empty()) std::copy(saved_clubs.begin(), saved_clubs.end(), database.clubs);
        if (!saved_nations.empty()) std::copy(saved_nations.begin(), saved_nations.end(), database.nations);
        CompWorldTest::TearDown();
    }
    // A club list that gives entry i the next counts[i] English clubs, in
    // that order, as if they were the nation's.
    std::vector<SEEDING_CLUB> fake_list(const std::vector<int>& counts, std::vector<std::vector<qx3_club*>>* groups) {
        std::vector<SEEDING_CLUB> list;
        size_t next = 0;
        for (size_t i = 0; i < counts.size(); ++i) {
            std::vector<qx3_club*> g;
            for (int k = 0; k < counts[i] && next < english.size(); ++k) {
                SEEDING_CLUB e;
                e.club = english[next++];
                e.nation_id = s->nations[i].nation_id;
                e.division_reputation = 100;
                e.league_position = static_cast<uint8_t>(k + 1);
                list.push_back(e);
                g.push_back(e.club);
            }
            if (groups) groups->push_back(g);
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const SEEDING_CLUB& a, const SEEDING_CLUB& b) { return compare_seeding_clubs(a, b) < 0; });
        return list;
    }
    int entry_of(int32_t well_known_nation) {
        for (int i = 0; i < s->nation_count; ++i)
            if (s->nations[i].nation == nation_at(well_known_nation)) return i;
        return -1;
    }
};

TEST_F(UefaSeedingTest, FreshEntriesAreTheEuropeanNations) {
    int european = 0;
    for (int32_t i = 0; i < database.nation_count; ++i) european += is_european(database.nations[i]);
    ASSERT_GE(european, 3);
    EXPECT_EQ(s->nation_count, std::min(european, 60));
    EXPECT_EQ(s->season_year, 0);
    for (const CUP_SEMI_FINALISTS& x : s->semi_finalists) EXPECT_EQ(x.cup_id, -1);
}

TEST_F(UefaSeedingTest, MoreThanSixtyEuropeanNationsAreRefusedClearly) {
    for (int32_t i = 0; i < database.nation_count; ++i)
        database.nations[i].continent = comp_records::continent_at(well_known::EUROPE);
    testing::internal::CaptureStderr();
    UEFA_SEEDING big;
    std::string text = testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("more than 60 European nations"), std::string::npos);
    EXPECT_EQ(big.nation_count, 60);
}

TEST_F(UefaSeedingTest, SeedingClubOrderAndSearch) {
    std::vector<qx3_club*> g(english.begin(), english.begin() + 4);
    std::vector<SEEDING_CLUB> list;
    // Nation 7: a top-division club placed 3rd, one placed 1st, a lower
    // division's club and a club without a last division.
    auto add = [&](qx3_club* c, int32_t nation, int16_t div, uint8_t pos, uint8_t band) {
        SEEDING_CLUB e;
        e.club = c, e.nation_id = nation, e.division_reputation = div, e.league_position = pos, e.reputation_band = band;
        list.push_back(e);
    };
    add(g[0], 7, 150, 3, 10);
    add(g[1], 7, -1, 127, 20);
    add(g[2], 7, 150, 1, 5);
    add(g[3], 7, 90, 1, 19);
    add(english[4], 3, 10, 9, 1);
    std::stable_sort(list.begin(), list.end(),
                     [](const SEEDING_CLUB& a, const SEEDING_CLUB& b) { return compare_seeding_clubs(a, b) < 0; });
    EXPECT_EQ(list[0].club, english[4]);
    EXPECT_EQ(find_nation_club(list, 7, 1, 0, 0), g[2]);
    EXPECT_EQ(find_nation_club(list, 7, 2, 0, 0), g[0]);
    EXPECT_EQ(find_nation_club(list, 7, 3, 0, 0), g[3]);
    EXPECT_EQ(find_nation_club(list, 7, 4, 0, 0), g[1]);  // the last entry is searched too
    EXPECT_EQ(find_nation_club(list, 7, 5, 0, 0), nullptr);
    EXPECT_EQ(find_nation_club(list, 5, 1, 0, 0), nullptr);
    // Entered clubs are passed over and not counted.
    g[2]->continental_qualification = well_known::UEFA_CUP;
    EXPECT_EQ(find_nation_club(list, 7, 1, 1, 0), g[0]);
    EXPECT_EQ(find_nation_club(list, 7, 1, 0, 0), g[2]);
}

TEST_F(UefaSeedingTest, CoefficientsAgeExceptInTheFirstSeason) {
    int e = entry_of(well_known::ENGLAND);
    ASSERT_GE(e, 0);
    qx3_nation* england = s->nations[e].nation;
    for (int k = 0; k < 6; ++k) england->uefa_coefficients[k] = 100.0 + k;
    s->nations[e].season_points = 30;
    s->nations[e].season_clubs = 4;
    s->season_year = 2000;
    s->age_coefficients();
    EXPECT_EQ(s->nations[0].nation, england);  // 100 + ... + 104 leads
    EXPECT_FLOAT_EQ(s->nations[0].coefficient, 510.0f);
    EXPECT_DOUBLE_EQ(england->uefa_coefficients[5], 105.0);
    EXPECT_EQ(s->nations[0].season_points, 0);
    EXPECT_EQ(get_national_team(england)->entry_kind, 0);
    for (int i = 1; i < s->nation_count; ++i) EXPECT_GE(s->nations[i - 1].coefficient, s->nations[i].coefficient);
    // From 2001 on the values move down and the season just scored comes last.
    s->nations[0].season_points = 30;
    s->nations[0].season_clubs = 4;
    s->season_year = 2001;
    s->age_coefficients();
    EXPECT_DOUBLE_EQ(england->uefa_coefficients[0], 101.0);
    EXPECT_DOUBLE_EQ(england->uefa_coefficients[5], 7.5);
    EXPECT_FLOAT_EQ(s->nations[0].coefficient, 101 + 102 + 103 + 104 + 105.0f);
}

TEST_F(UefaSeedingTest, ReportedPlacesByRank) {
    s->season_year = 2001;
    // San Marino ranked 49th and Liechtenstein 51st: the two lose their UEFA
    // Cup place only from rank 51 on.
    auto move_to = [&](int32_t nation, int index) {
        int i = entry_of(nation);
        if (i >= 0 && index < s->nation_count) std::swap(s->nations[i], s->nations[index]);
    };
    move_to(well_known::SAN_MARINO, 48);
    move_to(well_known::LIECHTENSTEIN, 50);
    if (s->nation_count > 50) {
        EXPECT_TRUE(comp_records::nation_is(s->nations[48].nation, well_known::SAN_MARINO));
        EXPECT_TRUE(comp_records::nation_is(s->nations[50].nation, well_known::LIECHTENSTEIN));
    }
    seed_random(3);
    s->set_reported_places();
    // The table of places by rank.
    struct RANKS {
        int first, last, champions, uefa;
    };
    const RANKS table[] = {{1, 3, 4, 3},   {4, 6, 3, 3},   {7, 8, 2, 4},   {9, 15, 2, 2},
                           {16, 21, 1, 3}, {22, 48, 1, 2}, {49, 50, 0, 1}, {51, 1000, 0, 1}};
    int extra = 0;
    for (int i = 0; i < s->nation_count; ++i) {
        const int r = i + 1;
        SCOPED_TRACE(r);
        const UEFA_NATION_ENTRY& e = s->nations[i];
        const RANKS* row = nullptr;
        for (const RANKS& t : table)
            if (r >= t.first && r <= t.last) row = &t;
        ASSERT_NE(row, nullptr);
        int uefa = row->uefa;
        if (r >= 51 && (comp_records::nation_is(e.nation, well_known::LIECHTENSTEIN) ||
                        comp_records::nation_is(e.nation, well_known::SAN_MARINO)))
            uefa = 0;
        EXPECT_EQ(e.champions_league_places, row->champions);
        // Three entries, none of them Italy's, get a fair-play place more.
        EXPECT_TRUE(e.uefa_cup_places == uefa || e.uefa_cup_places == uefa + 1);
        extra += e.uefa_cup_places - uefa;
        EXPECT_FALSE(e.uefa_cup_places == uefa + 1 && comp_records::nation_is(e.nation, well_known::ITALY));
    }
    EXPECT_EQ(extra, 3);
    // Intertoto: the named nations, then 2 for the first sixteen counted.
    int counted = 0;
    for (int i = 0; i < s->nation_count; ++i) {
        const UEFA_NATION_ENTRY& e = s->nations[i];
        using namespace well_known;
        bool none = false;
        for (int32_t n : {SCOTLAND, MOLDOVA, SAN_MARINO, ANDORRA, BOSNIA_HERZEGOVINA, LIECHTENSTEIN})
            none = none || comp_records::nation_is(e.nation, n);
        if (none) {
            EXPECT_EQ(e.intertoto_places, 0);
        } else if (comp_records::nation_is(e.nation, ENGLAND) || comp_records::nation_is(e.nation, TURKEY)) {
            EXPECT_EQ(e.intertoto_places, 1);
        } else {
            EXPECT_EQ(e.intertoto_places, counted < 16 ? 2 : counted < 43 ? 1 : 0) << i;
            ++counted;
        }
    }
}

// Building the club list makes every European club free again: its entry in
// a competition and the European-place marker of its runtime entry are -1;
// clubs of other continents and national sides keep their markers.
TEST_F(UefaSeedingTest, TheClubListClearsTheEuropeanPlaceMarkersOfEuropeanClubs) {
    club_runtime_table.assign(static_cast<size_t>(database.club_count), CLUB_STATE{7, 0, 0});
    s->season_year = 2001;
    s->build_club_list();
    int cleared = 0, kept = 0;
    for (int32_t i = 0; i < database.club_count; ++i) {
        const qx3_club& c = database.clubs[i];
        const bool european_club = c.nation && is_european(*c.nation) && !comp_records::is_national_side(&c);
        EXPECT_EQ(club_runtime_table[static_cast<size_t>(i)].european_place, european_club ? -1 : 7) << c.name;
        (european_club ? cleared : kept)++;
    }
    EXPECT_GT(cleared, 0);
    EXPECT_GT(kept, 0);
    club_runtime_table.clear();
}

TEST_F(UefaSeedingTest, FirstSeasonFairPlayAndIntertotoExceptions) {
    s->season_year = 2000;
    s->set_reported_places();
    for (int32_t n : {well_known::BELGIUM, well_known::NORWAY, well_known::ESTONIA}) {
        int i = entry_of(n);
        ASSERT_GE(i, 0);
        int r = i + 1;
        int uefa = r <= 6 ? 3 : r <= 8 ? 4 : r <= 15 ? 2 : r <= 21 ? 3 : r <= 48 ? 2 : 1;
        EXPECT_EQ(s->nations[i].uefa_cup_places, uefa + 1) << n;
    }
    EXPECT_EQ(s->nations[entry_of(well_known::FRANCE)].intertoto_places, 3);
    // England and Turkey are counted like the others in 2000.
    EXPECT_NE(s->nations[entry_of(well_known::ENGLAND)].intertoto_places, 3);
}

TEST_F(UefaSeedingTest, SmallDatabasesEnd) {
    for (int count : {0, 1, 2}) {
        s->nation_count = static_cast<uint8_t>(count);
        s->season_year = 2001;
        s->set_reported_places();
        std::vector<std::vector<qx3_club*>> groups;
        std::vector<SEEDING_CLUB> list = fake_list(std::vector<int>(static_cast<size_t>(count), 1), &groups);
        testing::internal::CaptureStderr();
        s->allocate_champions_league(list);
        s->allocate_uefa_cup(list);
        s->allocate_intertoto(list);
        testing::internal::GetCapturedStderr();
        EXPECT_LE(s->given_places[2], count);
    }
}

TEST_F(UefaSeedingTest, ChampionsLeagueLevelsPassDown) {
    ASSERT_NE(cl_holder, nullptr);
    ASSERT_GE(s->nation_count, 12);
    std::vector<std::vector<qx3_club*>> g;
    std::vector<SEEDING_CLUB> list = fake_list(std::vector<int>(12, 7), &g);
    s->allocate_champions_league(list);
    const int32_t cl = well_known::EUROPEAN_CHAMPIONS_CUP;
    EXPECT_EQ(cl_holder->continental_qualification, cl);
    EXPECT_EQ(cl_holder->entry_kind, 1);
    auto code = [&](int nation, int k) {
        qx3_club* c = g[static_cast<size_t>(nation)][static_cast<size_t>(k)];
        return c->continental_qualification == cl ? c->entry_kind : 0;
    };
    struct Row {
        int entry;
        std::vector<int> codes;  // the first clubs' entry codes, 0 none
    };
    // The holder leaves 15 level-1 places; ranks 1 to 9 take them all, so
    // rank 10's level-1 club enters at level 2.
    for (const Row& r : {Row{0, {1, 1, 2, 2, 0}}, Row{3, {1, 1, 2, 0}}, Row{6, {1, 2, 0}}, Row{8, {1, 2, 0}},
                         Row{9, {2, 3, 0}}, Row{10, {2, 3, 0}}, Row{11, {2, 3, 0}}})
        for (size_t k = 0; k < r.codes.size(); ++k) EXPECT_EQ(code(r.entry, static_cast<int>(k)), r.codes[k]) << r.entry << " " << k;
    EXPECT_EQ(s->given_places[0], 1 + 3 * 4 + 3 * 3 + 3 * 2 + 3 * 2);
}

TEST_F(UefaSeedingTest, HolderTakesItsNationsPlace) {
    ASSERT_NE(cl_holder, nullptr);
    std::vector<std::vector<qx3_club*>> g;
    std::vector<SEEDING_CLUB> list = fake_list({6}, &g);
    // The holder stands second in the first nation's list.
    SEEDING_CLUB h;
    h.club = cl_holder;
    h.nation_id = s->nations[0].nation_id;
    h.division_reputation = 100;
    h.league_position = 1;
    list.insert(list.begin() + 1, h);
    s->allocate_champions_league(list);
    const int32_t cl = well_known::EUROPEAN_CHAMPIONS_CUP;
    // k = 1: g[0] level 1; k = 2: the holder uses that place; k = 3, 4: level 2.
    EXPECT_EQ(g[0][0]->entry_kind, 1);
    EXPECT_EQ(g[0][1]->continental_qualification, cl);
    EXPECT_EQ(g[0][1]->entry_kind, 2);
    EXPECT_EQ(g[0][2]->entry_kind, 2);
    EXPECT_EQ(g[0][3]->continental_qualification, -1);
}

TEST_F(UefaSeedingTest, UefaCupStopsAt118) {
    ASSERT_GE(s->nation_count, 57);
    std::vector<int> counts;
    for (int r = 1; r <= s->nation_count; ++r)
        counts.push_back(r <= 6 ? 3 : r <= 8 ? 4 : r <= 15 ? 2 : r <= 17 ? 3 : r <= 21 ? 3 : r <= 48 ? 2 : 1);
    std::vector<SEEDING_CLUB> list = fake_list(counts, nullptr);
    ASSERT_GE(list.size(), 118u);
    seed_random(11);
    testing::internal::CaptureStderr();  // England's entry names no domestic cup
    s->allocate_uefa_cup(list);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s->given_places[1], 118);
    int marked = 0;
    for (int32_t i = 0; i < database.club_count; ++i)
        marked += database.clubs[i].continental_qualification == well_known::UEFA_CUP;
    EXPECT_EQ(marked, 118);
    if (uefa_holder) EXPECT_EQ(uefa_holder->entry_kind, 1);
}

// A running competition object for a cup record.
struct CupObject : COMP {
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

TEST_F(UefaSeedingTest, LosingSemiFinalistsPlayOffForTheCupPlace) {
    qx3_club_comp* cup = comp_at(well_known::WELSH_CUP);
    qx3_nation* wales = nation_at(well_known::WALES);
    int e = entry_of(well_known::WALES);
    int key = get_key_nation_index(wales);
    ASSERT_TRUE(cup && e >= 0 && key >= 0);
    qx3_club* w = find_comp_history_team(cup, 0);
    qx3_club* ru = find_comp_history_team(cup, 1);
    if (!w || !ru || !w->nation || !ru->nation) GTEST_SKIP() << "no Welsh cup history";
    KEY_NATION saved = key_nation_table[key];
    key_nation_table[key].nation = wales;
    key_nation_table[key].main_cup = cup;
    key_nation_table[key].base_year = 1999;
    build_competition_table();
    CupObject object;
    object.record = cup;
    object.season_year = 2001;
    comp_table[static_cast<size_t>(cup->id)] = &object;
    // Only Wales sends clubs: its winner and runner-up are already entered.
    s->nation_count = 1;
    s->nations[0] = UEFA_NATION_ENTRY{wales->id, wales};
    std::vector<std::vector<qx3_club*>> g;
    std::vector<SEEDING_CLUB> list = fake_list({3}, &g);
    w->continental_qualification = ru->continental_qualification = well_known::EUROPEAN_CHAMPIONS_CUP;
    qx3_club* a = english[100];
    qx3_club* b = english[101];
    s->record_cup_semi_finalists(cup->id, a->id, b->id);
    int32_t uefa = well_known::UEFA_CUP;
    struct Case {
        bool a_free, b_free;
        int a_code, b_code, first_code;
    };
    // Rank 1 has three level-1 places: the cup place is settled after them.
    for (Case c : {Case{true, true, 23, 23, 1}, Case{true, false, 1, -1, 1}, Case{false, false, -1, -1, 1}}) {
        for (qx3_club* x : {a, b, g[0][0], g[0][1], g[0][2]}) x->continental_qualification = -1;
        if (!c.a_free) a->continental_qualification = well_known::INTER_TOTO_CUP;
        if (!c.b_free) b->continental_qualification = well_known::INTER_TOTO_CUP;
        if (uefa_holder) uefa_holder->continental_qualification = well_known::INTER_TOTO_CUP;
        s->given_places[1] = 0;
        s->allocate_uefa_cup(list);
        auto code_of = [&](qx3_club* x) { return x->continental_qualification == uefa ? x->entry_kind : -1; };
        EXPECT_EQ(code_of(a), c.a_code);
        EXPECT_EQ(code_of(b), c.b_code);
        EXPECT_EQ(code_of(g[0][0]), 1);
        EXPECT_EQ(code_of(g[0][1]), 1);
        // Both semi-finalists taken: the next free club gets the nation's last level.
        EXPECT_EQ(code_of(g[0][2]), c.a_free ? -1 : 1);
    }
    comp_table[static_cast<size_t>(cup->id)] = nullptr;
    key_nation_table[key] = saved;
}

TEST_F(UefaSeedingTest, IntertotoGoesRoundUntilSixty) {
    // Ten entries without England, two places each, eight clubs each.
    int n = 0;
    for (int32_t i = 0; i < database.nation_count && n < 10; ++i) {
        qx3_nation* x = &database.nations[i];
        if (!is_european(*x) || comp_records::nation_is(x, well_known::ENGLAND)) continue;
        s->nations[n] = UEFA_NATION_ENTRY{x->id, x};
        s->nations[n++].intertoto_places = 2;
    }
    s->nation_count = 10;
    std::vector<std::vector<qx3_club*>> g;
    std::vector<SEEDING_CLUB> list = fake_list(std::vector<int>(10, 8), &g);
    s->allocate_intertoto(list);
    EXPECT_EQ(s->given_places[2], 60);
    auto code = [&](int e, int k) { return g[static_cast<size_t>(e)][static_cast<size_t>(k)]->entry_kind; };
    // Ranks 1-8 base 1, ranks 9-10 base 2; on each wrap the first nation has
    // the base of rank 11 (2).
    EXPECT_EQ(code(0, 0), 1);
    EXPECT_EQ(code(0, 1), 2);
    EXPECT_EQ(code(0, 2), 2);
    EXPECT_EQ(code(0, 3), 3);
    EXPECT_EQ(code(7, 2), 1);
    EXPECT_EQ(code(9, 0), 2);
    EXPECT_EQ(code(9, 5), 3);
    EXPECT_EQ(g[9][6]->continental_qualification, -1);
}

TEST_F(UefaSeedingTest, SaveFileRoundTripsAndChecksItsCounts) {
    s->season_year = 2003;
    s->nations[1].season_points = -7;
    s->nations[2].coefficient = 12.5f;
    s->apply_for_intertoto(english[0]);
    s->apply_for_intertoto(english[1]);
    s->record_cup_semi_finalists(well_known::WELSH_CUP, english[2]->id, -1);
    ASSERT_EQ(s->save(), 1);
    UEFA_SEEDING back;
    EXPECT_EQ(back.nation_count, s->nation_count);
    EXPECT_EQ(back.season_year, 2003);
    EXPECT_EQ(back.nations[1].season_points, -7);
    EXPECT_FLOAT_EQ(back.nations[2].coefficient, 12.5f);
    EXPECT_EQ(back.nations[2].nation, s->nations[2].nation);
    ASSERT_EQ(back.application_count, 2);
    EXPECT_EQ(back.applications[1], english[1]->id);
    if (comp_at(well_known::WELSH_CUP)->continent) EXPECT_EQ(back.semi_finalists[0].first_club, english[2]->id);
    std::string path = temp.path() + "/uefa_seeding.tmp";
    EXPECT_EQ(std::filesystem::file_size(path), 1 + 18u * s->nation_count + 2 + 1 + 8 + 600);
    // A count beyond the table, a cut file: reported, fresh entries.
    for (int damage : {0, 1}) {
        std::FILE* f = std::fopen(path.c_str(), damage ? "r+b" : "wb");
        if (damage) {
            std::filesystem::resize_file(path, 40);
        } else {
            uint8_t n = 61;
            std::fwrite(&n, 1, 1, f);
        }
        std::fclose(f);
        testing::internal::CaptureStderr();
        UEFA_SEEDING fresh;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("uefa_seeding.cpp"), std::string::npos);
        EXPECT_EQ(fresh.season_year, 0);
        EXPECT_EQ(fresh.application_count, 0);
        if (!damage) ASSERT_EQ(s->save(), 1);
    }
}

TEST_F(UefaSeedingTest, EuroConfigOrdersTheFirstSeason) {
    TempFolder data;
    ScopedEnv env_data{"QX3_DATA", data.path().c_str()};
    qx3_nation* england = nation_at(well_known::ENGLAND);
    s->season_year = 2001;
    std::vector<SEEDING_CLUB> list = s->build_club_list();
    std::vector<qx3_club*> order;
    for (const SEEDING_CLUB& c : list)
        if (c.nation_id == england->id) order.push_back(c.club);
    ASSERT_GE(order.size(), 6u);
    {
        std::FILE* f = std::fopen((data.path() + "/euro.cfg").c_str(), "wb");
        std::fprintf(f, "# order\n%s\n* %s\n  %s\n%s\nNo Such Club\n%s\n", get_club_record_name(order[5]),
                     get_nation_record_name(england), get_club_record_name(order[4]), get_club_record_name(order[3]),
                     get_club_record_name(order[4]));
        std::fclose(f);
    }
    // From 2001 on the file is not read.
    std::vector<SEEDING_CLUB> later = s->build_club_list();
    auto english_order = [&](const std::vector<SEEDING_CLUB>& l) {
        std::vector<qx3_club*> out;
        for (const SEEDING_CLUB& c : l)
            if (c.nation_id == england->id) out.push_back(c.club);
        return out;
    };
    EXPECT_EQ(english_order(later), order);
    s->season_year = 2000;
    std::vector<qx3_club*> first = english_order(s->build_club_list());
    // The named clubs first in the file's order; a club named twice moves once.
    ASSERT_EQ(first.size(), order.size());
    EXPECT_EQ(first[0], order[4]);
    EXPECT_EQ(first[1], order[3]);
    EXPECT_EQ(first[2], order[2]);  // swapped out of place 1, then passed
    EXPECT_EQ(std::count(first.begin(), first.end(), order[0]), 1);
    // The check finds the club that is not in the database.
    testing::internal::CaptureStderr();
    EXPECT_EQ(verify_euro_config(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Euro config, club No Such Club not found"), std::string::npos);
}

TEST_F(UefaSeedingTest, QualifiersNewsPerNationWithCappedBlocks) {
    qx3_nation* england = nation_at(well_known::ENGLAND);
    ASSERT_GE(english.size(), 14u);
    for (int k = 0; k < 12; ++k) english[static_cast<size_t>(k)]->continental_qualification = well_known::INTER_TOTO_CUP;
    english[12]->continental_qualification = well_known::EUROPEAN_CHAMPIONS_CUP;
    std::vector<NEWS_ITEM> items;
    news_delivery_observer = [&](const NEWS_ITEM& i, NEWS_DELIVERY how, const void* target) {
        if (how == NEWS_DELIVERY::nation_clubs && target == england) items.push_back(i);
    };
    current_date = DATE::from_day_month_year(1, 6, 2001);
    s->post_qualifiers_news();
    news_delivery_observer = nullptr;
    ASSERT_EQ(items.size(), 1u);
    const NEWS_ITEM& n = items[0];
    EXPECT_EQ(n.type, 46);
    EXPECT_EQ(n.get_argument(30), 2001);
    EXPECT_EQ(n.get_argument(31), england->id);
    EXPECT_EQ(n.get_argument(0), english[12]->id);
    EXPECT_EQ(n.get_argument(1), -1);
    EXPECT_EQ(n.get_argument(10), -1);
    for (int k = 20; k < 29; ++k) EXPECT_NE(n.get_argument(k), -1);
    EXPECT_EQ(n.get_argument(29), -1);  // nine clubs at most, then the end marker
    COMP_TEXT text;
    s->build_qualifiers_news_text(n, 0, &text);
    EXPECT_STREQ(text.text, "2001/02 European qualifiers decided");
    s->build_qualifiers_news_text(n, 1, &text);
    std::string full = text.text;
    EXPECT_EQ(full.find("The following teams have qualified for European competitions next season.\n\n"), 0u);
    EXPECT_NE(full.find(std::string(english[12]->short_name) + ".\n"), std::string::npos);
    EXPECT_EQ(full.find(comp_at(well_known::UEFA_CUP)->short_name + std::string(": ")), std::string::npos);
}

TEST_F(UefaSeedingTest, YearlyStepOnTheWorldGivesEveryCompetitionItsClubs) {
    current_date = DATE::from_day_month_year(1, 6, 2000);
    seed_random(5);
    testing::internal::CaptureStderr();
    s->process_day(0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s->season_year, 2000);
    EXPECT_GT(s->given_places[0], 0);
    EXPECT_GT(s->given_places[1], 0);
    EXPECT_GT(s->given_places[2], 0);
    EXPECT_LE(s->given_places[0], 71);
    EXPECT_LE(s->given_places[2], 60);
    // A second call in the same year changes nothing.
    int32_t given = s->given_places[1];
    s->process_day(0);
    EXPECT_EQ(s->given_places[1], given);
    // Only European clubs are entered.
    for (int32_t i = 0; i < database.club_count - database.national_side_count; ++i) {
        const qx3_club& c = database.clubs[i];
        if (c.continental_qualification == well_known::UEFA_CUP) EXPECT_TRUE(c.nation && is_european(*c.nation));
    }
}

}  // namespace
