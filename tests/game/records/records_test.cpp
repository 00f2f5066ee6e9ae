// The records of clubs, players and staff on a small database: the season
// calendar, the staff records' points and jobs, the history lines, the
// player statistics and form, the career table, languages, the club
// histories and the save layouts with their older forms.
#include "../database/accessor_fixture.h"

#include "club_history.h"
#include "comp_text.h"
#include "fixture.h"
#include "game_state.h"
#include "key_nation.h"
#include "league.h"
#include "match_stats.h"
#include "player_stats.h"
#include "staff_records.h"
#include "Cup.h"
#include "byte_codec.h"
#include "os.h"
#include "zipdir.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Keeps the key-nation table and today as they were.
struct CalendarGuard {
    KEY_NATION saved[KEY_NATION_ENTRIES];
    DATE today = current_date;
    DATE start = game_start_date;
    CalendarGuard() {
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
            saved[i] = key_nation_table[i];
            key_nation_table[i].nation = nullptr;
            key_nation_table[i].region = nullptr;
        }
    }
    ~CalendarGuard() {
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) key_nation_table[i] = saved[i];
        current_date = today;
        game_start_date = start;
    }
};

DATE dmy(int d, int m, int y) { return DATE::from_day_month_year(d, m - 1, y); }

}  // namespace

TEST(SeasonCalendar, SeasonDatesOfTheSixCases) {
    CalendarGuard guard;
    TinyDb db(1, 1, 1);
    db.club(0)->nation = db.nation(0);
    key_nation_table[14].nation = db.nation(0);
    struct CASE {
        DATE start, end, today;
        DATE want_start, want_end;
        int in;
    } cases[] = {
        // Across the new year: 10 Aug .. 24 May.
        {dmy(10, 8, 2000), dmy(24, 5, 2001), dmy(1, 9, 2000), dmy(10, 8, 2000), dmy(24, 5, 2001), 1},
        {dmy(10, 8, 2000), dmy(24, 5, 2001), dmy(1, 3, 2001), dmy(10, 8, 2000), dmy(24, 5, 2001), 1},
        // The start keeps its day of the year: 10 Aug of leap 2000 is 11 Aug in 2001.
        {dmy(10, 8, 2000), dmy(24, 5, 2001), dmy(1, 7, 2001), dmy(11, 8, 2001), dmy(24, 5, 2001), 0},
        // Inside one year: 6 Apr .. 26 Oct.
        {dmy(6, 4, 2001), dmy(26, 10, 2001), dmy(1, 2, 2001), dmy(6, 4, 2001), dmy(26, 10, 2001), 0},
        {dmy(6, 4, 2001), dmy(26, 10, 2001), dmy(1, 6, 2001), dmy(6, 4, 2001), dmy(26, 10, 2001), 1},
        {dmy(6, 4, 2001), dmy(26, 10, 2001), dmy(1, 12, 2001), dmy(6, 4, 2002), dmy(26, 10, 2002), 1},
    };
    for (const CASE& c : cases) {
        key_nation_table[14].season_start = c.start;
        key_nation_table[14].season_end = c.end;
        current_date = c.today;
        DATE s, e;
        EXPECT_EQ(get_club_season_dates(db.club(0), &s, &e), c.in) << c.today.day;
        EXPECT_EQ(s.day, c.want_start.day);
        EXPECT_EQ(s.year, c.want_start.year);
        EXPECT_EQ(e.day, c.want_end.day);
        EXPECT_EQ(e.year, c.want_end.year);
    }
}

TEST(SeasonCalendar, SeasonYearsAndTexts) {
    CalendarGuard guard;
    TinyDb db(1, 1, 1);
    db.nation(0)->league_selection = 2;
    db.club(0)->nation = db.nation(0);
    key_nation_table[14].nation = db.nation(0);
    key_nation_table[14].two_year_season = 1;
    key_nation_table[14].change_day = 171;
    struct CASE {
        DATE today;
        int32_t year;
        const char* text;
        int16_t season_year;
    } cases[] = {
        {dmy(19, 6, 2001), 0, "2000/1", 2000},
        {dmy(20, 6, 2001), 0, "2000/1", 2000},
        {dmy(21, 6, 2001), 0, "2001/2", 2001},
        {dmy(1, 9, 2009), 0, "2009/0", 2009},
        {dmy(1, 9, 2001), 1998, "1998/9", 2001},
    };
    for (const CASE& c : cases) {
        current_date = c.today;
        char out[20];
        ASSERT_EQ(get_club_season_text(c.year, db.club(0), out, sizeof out), 1);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(get_club_season_year(db.club(0)), c.season_year) << c.text;
    }
    // One calendar year, a national side, and the world entries: one year.
    key_nation_table[14].two_year_season = 0;
    current_date = dmy(1, 9, 2001);
    char out[20];
    get_club_season_text(0, db.club(0), out, sizeof out);
    EXPECT_STREQ(out, "2001");
    key_nation_table[14].two_year_season = 1;
    get_club_season_text(0, db.senior_side(0), out, sizeof out);
    EXPECT_STREQ(out, "2001");
    EXPECT_EQ(get_club_season_year(db.senior_side(0)), 2001);
    // A short buffer is refused.
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_club_season_text(0, db.club(0), out, 9), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(SeasonCalendar, OnePageUpToSixteenNationsAndTwoBeyond) {
    CalendarGuard guard;
    TinyDb db(26, 1, 1);
    for (int i = 0; i < 26; ++i) {
        std::snprintf(db.nation(i)->name, sizeof db.nation(i)->name, "%c-land", 'A' + i);
        key_nation_table[8 + i].nation = db.nation(i);
        db.nation(i)->league_selection = 0;
    }
    for (int i = 0; i < 8; ++i) {
        key_nation_table[i].nation = nullptr;
        key_nation_table[i].region = nullptr;
    }
    for (int n : {16, 17}) {
        for (int i = 0; i < 26; ++i) db.nation(i)->league_selection = i < n ? 1 : 0;
        KEY_NATION_PAGES::setup(0, nullptr, 0);
        EXPECT_EQ(KEY_NATION_PAGES::get_page_count(), n > 16 ? 2 : 1) << n;
    }
    // 17 nations A..Q: the ninth is I, the middle letter.
    char title[40];
    KEY_NATION_PAGES::get_page_title(0, title, sizeof title);
    EXPECT_STREQ(title, "Nations A-I");
    KEY_NATION_PAGES::get_page_title(1, title, sizeof title);
    EXPECT_STREQ(title, "Nations J-Z");
    EXPECT_FALSE(KEY_NATION_PAGES::is_on_second_page(db.nation(8)));
    EXPECT_TRUE(KEY_NATION_PAGES::is_on_second_page(db.nation(9)));
}

// ---- Staff records ----

namespace {

struct StaffWorld : testing::Test {
    TinyDb db{2, 4, 40};
    CalendarGuard guard;
    std::unique_ptr<STAFF_RECORDS> records;
    void SetUp() override {
        current_date = dmy(1, 9, 2000);
        game_start_date = dmy(1, 7, 2000);
        for (int i = 0; i < 4; ++i) {
            db.club(i)->nation = db.nation(0);
            db.club(i)->reputation = 6000;
        }
        for (int i = 0; i < 8; ++i) {
            qx3_staff* m = db.staff(i);
            m->non_player = &database.non_players[i];
            database.non_players[i].id = i;
            database.non_players[i].current_reputation = 1000;
            database.non_players[i].home_reputation = 1000;
            database.non_players[i].world_reputation = 1000;
            m->nation = db.nation(0);
        }
        for (int i = 0; i < 4; ++i) {
            db.staff(i)->club_contracted = db.club(i);
            db.staff(i)->club_job = 5;
            db.staff(i)->club_date_joined = {100, 1999, 0};
            db.club(i)->manager = db.staff(i);
        }
        records = std::make_unique<STAFF_RECORDS>(nullptr);
    }
};

std::vector<uint8_t> match_record(int shots0, int on0, int corners0, int shots1, int on1, int corners1) {
    std::vector<uint8_t> r(MATCH_STATS_RECORD_SIZE, 0);
    namespace S = match_stats_layout::side;
    uint8_t* a = r.data() + MATCH_STATS_RECORD::side_at(0);
    uint8_t* b = r.data() + MATCH_STATS_RECORD::side_at(1);
    a[S::shots] = static_cast<uint8_t>(shots0);
    a[S::shots_on_target] = static_cast<uint8_t>(on0);
    a[S::corners] = static_cast<uint8_t>(corners0);
    b[S::shots] = static_cast<uint8_t>(shots1);
    b[S::shots_on_target] = static_cast<uint8_t>(on1);
    b[S::corners] = static_cast<uint8_t>(corners1);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) le::put_i32(r.data() + MATCH_STATS_RECORD::player_at(side, i), -1);
    return r;
}

}  // namespace

TEST_F(StaffWorld, MatchPointsOfADrawAndOfAWin) {
    // No competition object: importance 20; the level is the record's.
    qx3_club_comp comp;
    comp.id = 0;
    comp.reputation = 20;
    FIXTURE f;
    f.comp = &comp;
    f.comp_id = -5;
    f.home = db.club(0);
    f.away = db.club(1);
    f.home_id = 0;
    f.away_id = 1;
    f.home_goals = 1;
    f.away_goals = 1;
    auto stats = match_record(12, 5, 4, 12, 5, 4);
    records->process_match(&f, stats.data());
    const MANAGER_RECORD* r = records->get_manager_record(db.staff(0), 0);
    ASSERT_TRUE(r);
    // S = (1 + 5) x 50 + 7 x 10 + 4 x 5 = 390; 20 x 12 x 20 x 690 x 50 / 100000.
    EXPECT_EQ(r->year_points, 1656);
    EXPECT_EQ(r->month_points, 1656);
    EXPECT_EQ(r->season_points, 1656);
    EXPECT_EQ(r->draws, 1);
    EXPECT_EQ(r->matches, 1);
    // A win against a top club at a top level does not wrap: 64-bit sums,
    // the stored points stop at the int32 bound.
    comp.reputation = 200;
    db.club(1)->reputation = 10000;
    f.home_goals = 9;
    f.away_goals = 0;
    auto big = match_record(60, 50, 30, 0, 0, 0);
    for (int i = 0; i < 400; ++i) records->process_match(&f, big.data());
    r = records->get_manager_record(db.staff(0), 0);
    EXPECT_GT(r->year_points, 0);
    EXPECT_LE(r->year_points, INT32_MAX);
}

TEST_F(StaffWorld, TitleReputationRisesAndRelegationFalls) {
    qx3_club_comp league;
    league.id = 0;
    league.reputation = 10;
    struct CASE {
        int16_t club_rep;
        int16_t want_after_promotion;
    } promotions[] = {{9800, 10000}, {2000, 2500}};
    for (const CASE& c : promotions) {
        db.club(0)->reputation = c.club_rep;
        records->add_promotion(db.club(0), &league, 100);
        EXPECT_EQ(db.club(0)->reputation, c.want_after_promotion);
    }
    // The manager: + trunc(10 x 400 / 6.1) = 655, at least L x 400 = 4000.
    // Twice: 1000 + 655 is raised to the floor 4000, then 4000 + 655; the
    // world reputation (200): 1000 + 327 to 2000, then 2327.
    EXPECT_EQ(database.non_players[0].current_reputation, 4655);
    EXPECT_EQ(database.non_players[0].home_reputation, 4655);
    EXPECT_EQ(database.non_players[0].world_reputation, 2327);
    const MANAGER_RECORD* r = records->get_manager_record(db.staff(0), 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->year_points, 2 * 10 * 100 * 2500 / 100);
    db.club(1)->reputation = 1000;
    records->add_relegation(db.club(1), &league);
    EXPECT_EQ(db.club(1)->reputation, 750);
    EXPECT_EQ(database.non_players[1].current_reputation, 1000 - 160);
    // A high level never passes 10000 (the floor L x 400 above the cap).
    qx3_club_comp top;
    top.id = 1;
    top.reputation = 200;
    records->add_promotion(db.club(2), &top, 100);
    EXPECT_EQ(database.non_players[2].current_reputation, 10000);
    EXPECT_EQ(database.non_players[2].world_reputation, 10000);
}

TEST_F(StaffWorld, MonthAndYearResetsAndTheHallOfFameDay) {
    MANAGER_RECORD* r = records->get_manager_record(db.staff(0), 1);
    ASSERT_TRUE(r);
    r->month_points = 50;
    r->month_league_points = 40;
    r->year_points = 70;
    records->update_month(dmy(3, 9, 2000));
    EXPECT_EQ(r->month_points, 0);  // the first call stores September
    r->month_points = 50;
    records->update_month(dmy(30, 9, 2000));
    EXPECT_EQ(r->month_points, 50);
    EXPECT_EQ(r->year_points, 70);
    records->update_month(dmy(1, 10, 2000));
    EXPECT_EQ(r->month_points, 0);
    EXPECT_EQ(r->month_league_points, 0);
    records->update_month(dmy(1, 1, 2001));
    EXPECT_EQ(r->year_points, 0);
    EXPECT_EQ(records->stored_month(), 0);
    EXPECT_EQ(records->stored_year(), 2001);
}

TEST_F(StaffWorld, LongestAndShortestJobs) {
    game_start_date = dmy(1, 1, 1999);
    // He joined on day 100 of 1999: by 1 September 2000 the spell is his
    // longest and shortest; leaving makes it both.
    MANAGER_RECORD* r = records->get_manager_record(db.staff(0), 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->current_job.club_id, 0);
    r->longest_job = {3, dmy(1, 1, 1990), dmy(20, 6, 1992)};  // 900 days
    current_date = DATE::from_day_of_year(100, 1999).add_days(400);
    records->add_job_change(db.staff(0), db.club(0), 0);
    // He has left: no club any more.
    db.staff(0)->club_contracted = nullptr;
    db.staff(0)->club_job = 0;
    db.club(0)->manager = nullptr;
    r = records->get_manager_record(db.staff(0), 0);
    EXPECT_EQ(r->longest_job.club_id, 3);
    EXPECT_EQ(r->shortest_job.club_id, 0);
    EXPECT_EQ(r->shortest_job.end.days_since(r->shortest_job.start), 400);
    EXPECT_EQ(r->current_job.club_id, -1);
    // Hired without a current job: the two stay.
    records->add_job_change(db.staff(0), db.club(1), 1);
    EXPECT_EQ(r->current_job.club_id, 1);
    EXPECT_EQ(r->club_jobs, 2);
    EXPECT_EQ(r->shortest_job.club_id, 0);
    EXPECT_EQ(r->longest_job.club_id, 3);
}

TEST_F(StaffWorld, ManagerOfTheMonthAndOfTheYear) {
    LEAGUE league;
    qx3_club_comp rec;
    rec.id = 0;
    league.record = &rec;
    for (int i = 0; i < 4; ++i) league.rows.emplace_back(db.club(i), -1, 0, 0);
    std::vector<COMP*> saved = comp_table;
    comp_table.assign(1, &league);
    for (int i = 0; i < 4; ++i) records->get_manager_record(db.staff(i), 1);
    const int32_t points[4] = {5, 9, 9, 2};
    for (int i = 0; i < 4; ++i) records->get_manager_record(db.staff(i), 0)->month_league_points = points[i];
    EXPECT_EQ(records->find_top_league_manager(0), db.staff(1));
    // Appointed 13 days ago: not considered.
    db.staff(1)->club_date_joined = {static_cast<int16_t>(current_date.day - 13), current_date.year, 1};
    EXPECT_EQ(records->find_top_league_manager(0), db.staff(2));
    for (int i = 0; i < 4; ++i) records->get_manager_record(db.staff(i), 0)->month_league_points = 0;
    EXPECT_EQ(records->find_top_league_manager(0), nullptr);
    // Managers of the year: season points, at least one match, joined
    // before today minus 28 weeks.
    qx3_club* clubs[4] = {db.club(0), db.club(1), db.club(2), db.club(3)};
    const int32_t season[4] = {10, 40, 30, 20};
    for (int i = 0; i < 4; ++i) {
        MANAGER_RECORD* r = records->get_manager_record(db.staff(i), 0);
        r->season_points = season[i];
        r->matches = i == 2 ? 0 : 1;
    }
    EXPECT_EQ(records->pick_top_managers(clubs, 4), 2);
    EXPECT_EQ(clubs[0], db.club(3));
    EXPECT_EQ(clubs[1], db.club(0));
    comp_table = saved;
}

TEST_F(StaffWorld, HumanManagersInStateZeroOrFiveHaveNoRecord) {
    qx3_staff* human = db.staff(database.staff_count - 1);
    for (int8_t state : {0, 5}) {
        human->classification = state;
        EXPECT_EQ(records->get_manager_record(human, 1), nullptr);
    }
    human->classification = 1;
    EXPECT_NE(records->get_manager_record(human, 1), nullptr);
}

TEST_F(StaffWorld, ChainsKeepTheirKindGroups) {
    qx3_club_comp league;
    league.id = 0;
    league.reputation = 5;
    std::vector<COMP*> saved = comp_table;
    LEAGUE l;
    l.record = &league;
    l.team_count = 4;
    l.round_count = 2;
    comp_table.assign(1, &l);
    records->add_league_champions(db.club(0), &league);
    records->add_award(db.staff(0), db.club(0), 0, 2000, 1, 1);
    records->add_job_change(db.staff(0), db.club(0), 2);
    struct CASE {
        int flags;
        std::vector<uint8_t> kinds;
    } cases[] = {{0, {5, 52, 150}}, {2, {52}}, {1 | 8, {5, 150}}};
    for (const CASE& c : cases) {
        LLIST* list = records->get_staff_history(db.staff(0), c.flags);
        ASSERT_TRUE(list);
        std::vector<uint8_t> kinds;
        list->rewind();
        while (void* d = list->get_next()) kinds.push_back(STAFF_HISTORY_NODE::decode(static_cast<uint8_t*>(d)).kind);
        delete list;
        EXPECT_EQ(kinds, c.kinds) << c.flags;
    }
    LLIST* club = records->get_club_history(db.club(0), 0);
    ASSERT_TRUE(club);
    EXPECT_EQ(club->count, 2);  // champions, the sacking
    delete club;
    comp_table = saved;
}

// ---- History lines ----

TEST(HistoryLines, EveryKindWritesItsLine) {
    TinyDb db(1, 3, 6);
    CalendarGuard guard;
    std::snprintf(db.club(0)->short_name, 26, "Newcastle");
    std::snprintf(db.club(0)->name, 51, "Newcastle United");
    std::snprintf(db.club(1)->short_name, 26, "Chelsea");
    database.club_comp_store.allocate(1);
    database.club_comps = database.club_comp_store.records.get();
    database.club_comp_count = 1;
    std::snprintf(database.club_comps[0].name, 51, "FA Cup");
    std::snprintf(database.first_names[1].name, sizeof database.first_names[1].name, "Trevor");
    std::snprintf(database.second_names[1].name, sizeof database.second_names[1].name, "Trenholm");
    auto node = [](uint8_t kind, std::vector<int32_t> slots, int32_t club = 0) {
        STAFF_HISTORY_NODE n;
        n.kind = kind;
        n.club_id = club;
        for (size_t i = 0; i < slots.size(); ++i) n.slot[i] = slots[i];
        return n;
    };
    struct CASE {
        STAFF_HISTORY_NODE node;
        const char* text;
    } cases[] = {
        {node(0, {0}), "  FA Cup winners"},
        {node(1, {0}), "  FA Cup runners up"},
        {node(2, {0}), "  FA Cup third placed"},
        {node(5, {0}), "  FA Cup champions"},
        {node(8, {0}), "  Promotion from FA Cup"},
        {node(9, {0}), "  Relegation from FA Cup"},
        {node(103, {}), "  Released on free transfer"},
        {node(106, {1}), "  Loaned from Chelsea"},
        {node(102, {1, 0, 1, 11}), "  Bought by Chelsea in part exchange"},
        {node(102, {1, 0, 0, 11}), "  Signed by Chelsea on free transfer"},
        {node(102, {-1, 0, 0, 11}), "  Released on free transfer"},
        {node(150, {1}), "  Hired as Newcastle United manager"},
        {node(150, {0}), "  Resigned as manager of Newcastle United"},
        {node(150, {7}), "  Sacked as manager of Newcastle United"},
        {node(151, {1, 3, 1, 1, -1}), "  Hired Trevor Trenholm as manager"},
        {node(104, {3, 1, 1, -1}), "  Released Trevor Trenholm on free transfer"},
        {node(100, {3, 1, 1, -1, 0, 0, -1, 11}), "  Signed Trevor Trenholm in free transfer"},
        {node(100, {3, 1, 1, -1, 0, 1, 1, 11}), "  Bought Trevor Trenholm from Chelsea (part exchange)"},
        {node(101, {3, 1, 1, -1, 0, 0, 1, 11}), "  Released Trevor Trenholm to Chelsea in free transfer"},
        {node(105, {3, 1, 1, -1, 1}), "  Loaned Trevor Trenholm from Chelsea"},
        {node(53, {1999, 1}), "  1999/00 Supporters Player of the Year"},
        {node(53, {1999, 0}), "  1999 Supporters Player of the Year"},
        {node(200, {}), ""},
    };
    for (const CASE& c : cases) {
        COMP_TEXT t;
        t.set_text("");
        STAFF_RECORDS::build_staff_history_text(c.node, &t);
        EXPECT_STREQ(t.text ? t.text : "", c.text) << int(c.node.kind);
    }
    // A staff link only while the record carries the node's names (a
    // record without player or non-player data is no person at all).
    db.staff(3)->non_player = &database.non_players[3];
    db.staff(3)->first_name = &database.first_names[1];
    db.staff(3)->second_name = &database.second_names[1];
    COMP_TEXT t;
    t.set_text("");
    STAFF_RECORDS::build_staff_history_text(node(104, {3, 1, 1, -1}), &t);
    ASSERT_TRUE(t.links);
    EXPECT_EQ(t.links->count, 1);
    db.staff(3)->first_name = &database.first_names[2];
    COMP_TEXT u;
    u.set_text("");
    STAFF_RECORDS::build_staff_history_text(node(104, {3, 1, 1, -1}), &u);
    EXPECT_TRUE(!u.links || u.links->count == 0);
    // The club lines.
    CLUB_HISTORY_NODE c;
    c.kind = 150;
    c.id = 3;
    c.first_name = 1;
    c.second_name = 1;
    c.event = 0;
    COMP_TEXT v;
    v.set_text("");
    STAFF_RECORDS::build_club_history_text(c, &v);
    EXPECT_STREQ(v.text, "  Trevor Trenholm resigned");
}

// ---- Layouts ----

TEST(RecordLayouts, ManagerRecordsBlocksAndRowsRoundTripInBothForms) {
    MANAGER_RECORD r;
    r.clear();
    r.staff_id = 7;
    r.record_purchase.fee = 123456;
    r.current_job = {4, dmy(1, 8, 1999), open_job_end()};
    r.money_spent = 5000000000LL;
    r.year_points = -3;
    r.month_league_points = 99;
    uint8_t b[MANAGER_RECORD_SIZE];
    r.encode(b);
    EXPECT_EQ(le::get_i32(b + 134), 7);
    EXPECT_EQ(le::get_i32(b + 206), 99);
    MANAGER_RECORD back = MANAGER_RECORD::decode(b);
    EXPECT_EQ(back.money_spent, 5000000000LL);
    EXPECT_EQ(back.record_purchase.fee, 123456);
    EXPECT_EQ(back.current_job.end, open_job_end());
    EXPECT_EQ(back.month_league_points, 99);
    MANAGER_RECORD old = MANAGER_RECORD::decode(b, OLD_MANAGER_RECORD_SIZE);
    EXPECT_EQ(old.month_league_points, 0);
    EXPECT_EQ(old.month_points, r.month_points);

    SEASON_STATS s;
    s.appearances = 3;
    s.rating_sum = 21;
    s.passes_tried = 40;
    s.minutes = 270;
    uint8_t sb[SEASON_STATS_SIZE];
    s.encode(sb);
    EXPECT_EQ(SEASON_STATS::decode(sb).minutes, 270);
    SEASON_STATS short_form = SEASON_STATS::decode(sb, OLD_SEASON_STATS_SIZE);
    EXPECT_EQ(short_form.rating_sum, 21);
    EXPECT_EQ(short_form.passes_tried, 0);
    EXPECT_EQ(short_form.minutes, 0);

    CAREER_ROW row;
    row.year = 1998;
    row.club_id = 12;
    row.block = s;
    row.fee = 50000;
    row.scope_kind = (6 << 3) | 2;
    uint8_t rb[CAREER_ROW_SIZE];
    row.encode(rb);
    CAREER_ROW rt = CAREER_ROW::decode(rb);
    EXPECT_EQ(rt.scope(), 6);
    EXPECT_EQ(rt.kind(), 2);
    EXPECT_EQ(rt.fee, 50000);
    // The old 27-byte row: year, club, 16 block bytes, fee, scope and kind.
    uint8_t ob[OLD_CAREER_ROW_SIZE] = {};
    le::put_i16(ob, 1997);
    le::put_i32(ob + 2, 5);
    ob[6] = 9;
    le::put_i32(ob + 22, 777);
    ob[26] = (2 << 3) | 1;
    CAREER_ROW o = CAREER_ROW::decode_old(ob);
    EXPECT_EQ(o.year, 1997);
    EXPECT_EQ(o.block.appearances, 9);
    EXPECT_EQ(o.fee, 777);
    EXPECT_EQ(o.scope(), 2);
    EXPECT_EQ(o.kind(), 1);

    LEAGUE_SEASON_ENTRY le_entry{3, 2000, 1, 0, 38, 20, 10, 8, 60, 30, 70};
    uint8_t lb[LEAGUE_SEASON_ENTRY_SIZE];
    le_entry.encode(lb);
    EXPECT_EQ(LEAGUE_SEASON_ENTRY::decode(lb).points, 70);
    CUP_SEASON_ENTRY ce{4, 2001, 2, 1000, 130};
    uint8_t cb[CUP_SEASON_ENTRY_SIZE];
    ce.encode(cb);
    EXPECT_EQ(CUP_SEASON_ENTRY::decode(cb).round_code, 130);
}

// ---- Statistics ----

TEST(PlayerStatistics, StatTypesOfABlock) {
    SEASON_STATS b;
    b.appearances = 10;
    b.rating_sum = 70;
    b.won = 5;
    b.lost = 2;
    b.passes_tried = 19;
    b.passes_completed = 15;
    b.minutes = 200;
    b.shots = 5;
    b.shots_on_target = 2;
    b.tackles = 3;
    struct CASE {
        int type;
        double want;
    } cases[] = {
        {1, 10},
        {13, 0},                                    // 19 passes tried
        {16, 40},                                   // 5 shots in 200 minutes: shown
        {17, 7.0},
        {18, (70 + 10 * 6.5) * 0.05},               // fewer than 20 games
        {20, (10 + 10 - 2 + 10 * 1.5) * 0.05},
        {14, 3 / (200 * 0.011111111f)},
        {22, 200},
    };
    for (const CASE& c : cases) EXPECT_NEAR(get_block_stat(&b, c.type, 6.5f), c.want, 1e-4) << c.type;
    b.passes_tried = 20;
    EXPECT_NEAR(get_block_stat(&b, 13, 0), 75, 1e-9);
    EXPECT_EQ(get_block_stat(nullptr, 18, 6.5f), 6.5);
    EXPECT_EQ(get_block_stat(nullptr, 2, 6.5f), 0);
    char out[60];
    format_block_stat(&b, 17, out, sizeof out, 0, 0, 0);
    EXPECT_STREQ(out, "7.00");
    format_block_stat(&b, 13, out, sizeof out, 0, 1, 0);
    EXPECT_STREQ(out, "75% / 10");
    SEASON_STATS empty;
    format_block_stat(&empty, 17, out, sizeof out, 0, 0, 0);
    EXPECT_STREQ(out, "----");
    format_block_stat(&empty, 2, out, sizeof out, 0, 0, 0);
    EXPECT_STREQ(out, "-");
    struct COLUMN {
        int type;
        const char* name;
    } columns[] = {{1, "Apps"}, {3, "Con"}, {8, "Won"}, {13, "Pass %"}, {17, "Av R"}};
    for (const COLUMN& c : columns) {
        ASSERT_EQ(get_stat_column_name(c.type, out, sizeof out), 1);
        EXPECT_STREQ(out, c.name);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_stat_column_name(18, out, sizeof out), 0);
    EXPECT_EQ(get_stat_column_name(1, out, 50), 0);
    testing::internal::GetCapturedStderr();
}

TEST(PlayerStatistics, MatchesEnterTheirScopesAndTheForm) {
    TinyDb db(1, 2, 30);
    CalendarGuard guard;
    for (int i = 0; i < 30; ++i) db.player(i);
    PLAYER_STATS stats(nullptr);
    FIXTURE f;
    f.comp_id = -2;  // a simulated match
    f.home = db.club(0);
    f.away = db.club(1);
    f.home_goals = 2;
    f.away_goals = 1;
    std::vector<uint8_t> r(MATCH_STATS_RECORD_SIZE, 0);
    namespace P = match_stats_layout::player;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < MATCH_STATS_SIDE_PLAYERS; ++i) {
            uint8_t* row = r.data() + MATCH_STATS_RECORD::player_at(side, i);
            const int id = side * 12 + i;
            le::put_i32(row + P::staff, i < 12 ? id : -1);
            le::put_i32(row + P::player_record, i < 12 ? id : -1);
            row[P::minute_on] = 0xFF;
            row[P::minute_substituted] = 0xFF;
            row[P::minute_sent_off] = 0xFF;
            row[P::rating] = 8;
        }
    // Row 11 came on at minute 60; player 0 scored.
    r[MATCH_STATS_RECORD::player_at(0, 11) + P::minute_on] = 60;
    r[MATCH_STATS_RECORD::player_at(0, 0) + P::goals] = 1;
    le::put_i16(r.data() + match_stats_layout::last_minute, 90);
    seed_random(3);
    stats.add_match(&f, r.data());
    const qx3_staff_player* p0 = db.staff(0)->player;
    const double league = stats.get_stat_value(p0, 2, 1, 0) + stats.get_stat_value(p0, 3, 1, 0);
    EXPECT_EQ(league, 1);
    EXPECT_EQ(stats.get_stat_value(p0, 6, 1, 0), 1);
    EXPECT_EQ(stats.get_stat_value(p0, 1, 1, 0), 0);
    EXPECT_EQ(stats.get_stat_value(p0, 6, 2, 0), 1);
    EXPECT_EQ(stats.get_stat_value(p0, 6, 8, 0), 1);  // won
    EXPECT_EQ(stats.get_stat_value(p0, 6, 22, 0), 90);
    EXPECT_EQ(stats.get_stat_value(db.staff(11)->player, 6, 22, 0), 30);
    // A substitute who never came on gets no appearance.
    EXPECT_EQ(stats.get_stat_value(db.staff(23)->player, 6, 1, 0), 0);
    // Form: ratings 8 and four missing: (32 + 27 x 4) / 4 = 35.
    EXPECT_EQ(stats.form_of(p0), 35);
    EXPECT_EQ(stats.form_of(db.staff(25)->player), 33);
    char text[60];
    stats.form_text_of(p0, text, sizeof text);
    EXPECT_STREQ(text, "8");
    EXPECT_EQ(stats.last_rating_of(p0), 8);
    EXPECT_EQ(stats.last_rating_of(db.staff(25)->player), 6.5);
    // The average of all ratings: (680 + 23 x 8) / 123.
    EXPECT_NEAR(stats.average_rating(), (680.0 + 23 * 8) / 123, 1e-9);
    // Overall rating: 1 league-or-cup game of 8: L = (8 + 5 x 19) x 0.05.
    const float L = static_cast<float>((8 + 5.0 * 19) * 0.05);
    EXPECT_NEAR(stats.get_stat_value(p0, 100, 19, 0), (6 * L + 1.5 * 1 + 2.5 * 3) * 0.1, 1e-5);
}

TEST(PlayerStatistics, LanguageLevels) {
    TinyDb db(3, 2, 4);
    CalendarGuard guard;
    db.nation(0)->first_language = 1;
    db.nation(0)->second_language = 5;
    db.nation(1)->first_language = 2;
    db.nation(2)->first_language = 3;
    PLAYER_STATS stats;
    qx3_staff* s = db.staff(0);
    s->nation = db.nation(0);
    s->second_nation = db.nation(1);
    EXPECT_EQ(stats.language_level(s, nullptr, 2, 0), 10);  // his second nation's first language
    EXPECT_EQ(stats.language_level(s, nullptr, 3, 0), 0);
    db.club(0)->nation = db.nation(2);
    stats.set_language_level(s, 3, 4, 1);
    EXPECT_EQ(stats.language_level(s, db.club(0), 3, 0), 4);
    stats.improve_language(s, 3, 9, 1);
    EXPECT_EQ(stats.language_level(s, db.club(0), 3, 0), 10);
    // Points from the nations: 500 for the second language.
    EXPECT_EQ(get_native_language_value(s, 5), 500);
    struct CASE {
        int adaptability;
        int level;
    } cases[] = {{20, 10}, {10, 8}};
    for (const CASE& c : cases) {
        const int t = (20 - c.adaptability) * 10;
        EXPECT_EQ(std::min((500 - t) / 50, 10), c.level);
    }
}

TEST(PlayerStatistics, TheCareerTableOfAMidSeasonMove) {
    TinyDb db(1, 3, 4);
    CalendarGuard guard;
    current_date = dmy(1, 3, 2001);
    qx3_staff* s = db.player(0);
    s->club_contracted = db.club(0);
    PLAYER_STATS stats(nullptr);
    SEASON_STATS* b = stats.create_season_block(s->player, 6);
    b->appearances = 12;
    b->goals = 3;
    stats.create_season_block(s->player, 2)->appearances = 12;
    // Sold mid-season for 250000 to club 1.
    s->club_contracted = db.club(0);
    stats.archive_current_stats(s, 250000, 0, 0, db.club(1), 1);
    s->club_contracted = db.club(1);
    stats.get_season_block(s->player, 6)->appearances = 5;
    std::vector<CAREER_ROW> t = stats.get_career_history(s);
    ASSERT_EQ(t.size() % 6, 0u);
    ASSERT_GE(t.size(), 12u);
    // Newest first: the new club's group shows the fee of the move.
    EXPECT_EQ(t[0].club_id, 1);
    EXPECT_EQ(t[5].block.appearances, 5);
    EXPECT_EQ(t[0].fee, 250000);
    EXPECT_EQ(t[6].club_id, 0);
    EXPECT_EQ(t[11].block.appearances, 12);
    EXPECT_EQ(stats.club_career_appearances(s, db.club(0)), 12);
    EXPECT_EQ(stats.career_goals(s), 3);
    // A season without appearances, club or fee is not shown.
    qx3_staff* idle = db.player(1);
    EXPECT_TRUE(stats.get_career_history(idle).empty());
}

// ---- The three members: round trips, older layouts and damage ----

namespace {

std::string temp_archive(const char* name) {
    std::string path = make_data_path("QX3_TEMP", name);
    std::remove(path.c_str());
    return path;
}

void write_member(const std::string& archive, const char* member, const std::vector<uint8_t>& bytes) {
    ZFILE* z = zopen(archive.c_str(), member, 1, 22, 4);
    ASSERT_TRUE(z);
    if (!bytes.empty()) {
        ASSERT_EQ(zwrite(bytes.data(), 1, bytes.size(), z), bytes.size());
    }
    ASSERT_TRUE(zclose(&z));
}

void put32(std::vector<uint8_t>& out, int32_t v) {
    uint8_t b[4];
    le::put_i32(b, v);
    out.insert(out.end(), b, b + 4);
}

}  // namespace

TEST_F(StaffWorld, StaffRecordsRoundTripAndReadTheOldRecords) {
    MANAGER_RECORD* r = records->get_manager_record(db.staff(0), 1);
    // The first month call stores September and clears the month figures.
    records->update_month(dmy(5, 9, 2000));
    r->month_league_points = 77;
    r->year_points = 1234;
    const std::string path = temp_archive("staff_records_test.sav");
    ASSERT_EQ(records->save_to_disk(path.c_str()), 1);
    const int32_t saved_version = save_game_version;
    save_game_version = -254002;
    STAFF_RECORDS back(path.c_str());
    EXPECT_EQ(back.records().size(), records->records().size());
    EXPECT_EQ(back.records()[0].month_league_points, 77);
    EXPECT_EQ(back.records()[0].year_points, 1234);
    EXPECT_EQ(back.stored_month(), 8);
    EXPECT_EQ(back.stored_year(), 2000);
    // A save of version 254000 holds 206-byte records.
    std::vector<uint8_t> old;
    const size_t n = records->records().size();
    for (size_t i = 0; i < n; ++i) {
        uint8_t b[OLD_MANAGER_RECORD_SIZE];
        records->records()[i].encode(b, OLD_MANAGER_RECORD_SIZE);
        old.insert(old.end(), b, b + OLD_MANAGER_RECORD_SIZE);
    }
    for (int32_t i = 0; i < database.staff_count + database.club_count; ++i) {
        put32(old, -1);
        put32(old, -1);
    }
    old.insert(old.end(), {8, 0, 0xD0, 0x07});
    const std::string old_path = temp_archive("staff_records_old.sav");
    write_member(old_path, "staff records.dat", old);
    save_game_version = -254000;
    STAFF_RECORDS older(old_path.c_str());
    EXPECT_EQ(older.records()[0].year_points, 1234);
    EXPECT_EQ(older.records()[0].month_league_points, 0);
    EXPECT_EQ(older.stored_year(), 2000);
    save_game_version = saved_version;
}

TEST(RecordMembers, PlayerStatisticsRoundTripAndRefuseDamage) {
    TinyDb db(1, 2, 6);
    CalendarGuard guard;
    for (int i = 0; i < 6; ++i) db.player(i);
    const int32_t saved_version = save_game_version;
    save_game_version = -254002;
    PLAYER_STATS stats(nullptr);
    stats.create_season_block(db.staff(2)->player, 6)->minutes = 450;
    stats.set_language_level(db.staff(1), 7, 6, 1);
    const std::string path = temp_archive("player_stats_test.sav");
    ASSERT_EQ(stats.save_to_disk(path.c_str()), 1);
    PLAYER_STATS back(path.c_str());
    EXPECT_FALSE(back.load_failed);
    EXPECT_EQ(back.get_stat_value(db.staff(2)->player, 6, 22, 0), 450);
    EXPECT_EQ(back.language_level(db.staff(1), nullptr, 7, 0), 6);
    EXPECT_EQ(back.rating_pairs()[0], 680);
    // An old save's 16-byte blocks: the rest of each block is cleared.
    std::vector<uint8_t> old;
    put32(old, 100);
    put32(old, 1);
    SEASON_STATS b;
    b.appearances = 4;
    b.minutes = 999;
    uint8_t bb[SEASON_STATS_SIZE];
    b.encode(bb);
    old.insert(old.end(), bb, bb + OLD_SEASON_STATS_SIZE);
    put32(old, 6);
    for (int i = 0; i < 6; ++i) {
        PLAYER_STATS_ENTRY e;
        if (i == 3) e.blocks[5] = 0;
        uint8_t eb[PLAYER_STATS_ENTRY_SIZE];
        e.encode(eb);
        old.insert(old.end(), eb, eb + PLAYER_STATS_ENTRY_SIZE);
    }
    for (double d : {680.0, 100.0, 680.0, 100.0}) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        for (int k = 0; k < 8; ++k) old.push_back(static_cast<uint8_t>(bits >> (8 * k)));
    }
    put32(old, 0);
    put32(old, 0);
    put32(old, 0);
    const std::string old_path = temp_archive("player_stats_old.sav");
    write_member(old_path, "player stats.dat", old);
    save_game_version = -253972;
    PLAYER_STATS older(old_path.c_str());
    EXPECT_FALSE(older.load_failed);
    EXPECT_EQ(older.get_stat_value(db.staff(3)->player, 6, 1, 0), 4);
    EXPECT_EQ(older.get_stat_value(db.staff(3)->player, 6, 22, 0), 0);
    // A block count beyond the capacity, or a block index beyond the table:
    // the member is refused.
    for (int damage = 0; damage < 2; ++damage) {
        std::vector<uint8_t> bad = old;
        if (damage == 0) le::put_i32(bad.data() + 4, 101);
        else le::put_i32(bad.data() + 8 + 16 + 4 + 3 * PLAYER_STATS_ENTRY_SIZE + 20, 5);
        const std::string bad_path = temp_archive("player_stats_bad.sav");
        write_member(bad_path, "player stats.dat", bad);
        testing::internal::CaptureStderr();
        PLAYER_STATS damaged(bad_path.c_str());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(damaged.load_failed) << damage;
    }
    save_game_version = saved_version;
}

TEST(RecordMembers, ClubHistoryRoundTripsAndRefusesAWrongClubCount) {
    TinyDb db(1, 3, 2);
    CLUB_HISTORY history(nullptr);
    ASSERT_EQ(history.chains().size(), static_cast<size_t>(database.club_count));
    const std::string path = temp_archive("club_history_test.sav");
    ASSERT_EQ(history.save_to_disk(path.c_str()), 1);
    CLUB_HISTORY back(path.c_str());
    EXPECT_FALSE(back.load_failed);
    EXPECT_EQ(back.chains().size(), history.chains().size());
    std::vector<uint8_t> bad;
    put32(bad, database.club_count + 1);
    for (int32_t i = 0; i <= database.club_count; ++i)
        for (int k = 0; k < 4; ++k) put32(bad, -1);
    const std::string bad_path = temp_archive("club_history_bad.sav");
    write_member(bad_path, "club history.dat", bad);
    testing::internal::CaptureStderr();
    CLUB_HISTORY damaged(bad_path.c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(damaged.load_failed);
}

// ---- Club seasons ----

TEST(ClubSeasons, LeaguesOfMoreThanSevenMatchDaysAndACupsFurthestStage) {
    TinyDb db(1, 6, 2);
    database.club_comp_store.allocate(3);
    database.club_comps = database.club_comp_store.records.get();
    database.club_comp_count = 3;
    for (int i = 0; i < 3; ++i) database.club_comps[i].id = i;
    for (int i = 0; i < 6; ++i) db.club(i)->division = &database.club_comps[0];
    CLUB_HISTORY history(nullptr);
    std::vector<COMP*> saved = comp_table;
    LEAGUE league;
    league.record = &database.club_comps[0];
    league.season_year = 2000;
    for (int i = 0; i < 4; ++i) {
        LEAGUE_ROW r(db.club(i), -1, 0, 0);
        r.overall.played = 10;
        r.overall.won = static_cast<uint8_t>(i);
        r.overall.lost = static_cast<uint8_t>(10 - i);
        r.overall.points = static_cast<int16_t>(3 * i);
        league.rows.push_back(r);
    }
    comp_table.assign(3, nullptr);
    comp_table[0] = &league;
    // A league of the nation's own clubs whose season is over, as when the
    // framework records it.
    database.club_comps[0].nation = db.nation(0);
    league.team_count = 4;
    league.season_complete = 1;
    for (int16_t days : {7, 8}) {
        league.schedule_count = days;
        ASSERT_EQ(history.record_season(&league), 1);
        EXPECT_EQ(history.get_league_history(db.club(3)).size(), days > 7 ? 1u : 0u) << days;
    }
    const std::vector<LEAGUE_SEASON_ENTRY> entries = history.get_league_history(db.club(3));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].points, 9);
    EXPECT_EQ(entries[0].position, 0);  // the leader after the sort
    // A cup of three rounds: the furthest round each club reached.
    CUP cup;
    cup.record = &database.club_comps[1];
    cup.season_year = 2000;
    for (int i = 0; i < 4; ++i) cup.entries.push_back({db.club(i), 0, static_cast<uint8_t>(i == 0 ? 1 : 255)});
    cup.round_table.resize(2);
    cup.round_table[0].round_code = 30;
    cup.round_table[1].round_code = 150;
    cup.tie_table.resize(2);
    CUP_TIE a, b, final_tie;
    a.home = 0;
    a.away = 1;
    b.home = 2;
    b.away = 3;
    final_tie.home = 0;
    final_tie.away = 2;
    cup.tie_table[0] = {a, b};
    cup.tie_table[1] = {final_tie};
    ASSERT_EQ(history.record_season(&cup), 1);
    struct CASE {
        int club;
        int16_t round;
    } cases[] = {{0, 150}, {2, 150}, {1, 30}, {3, 30}};
    for (const CASE& c : cases) {
        std::vector<CUP_SEASON_ENTRY> cups;
        for (const CUP_SEASON_ENTRY& e : history.get_cup_history(db.club(c.club)))
            if (e.comp_id == 1) cups.push_back(e);
        ASSERT_EQ(cups.size(), 1u) << c.club;
        EXPECT_EQ(cups[0].round_code, c.round) << c.club;
    }
    EXPECT_EQ(CLUB_HISTORY::get_cup_comps(history.get_cup_history(db.club(0))), std::vector<int32_t>{1});
    comp_table = saved;
}
