#include "comp_stats.h"
#include "comp_util.h"
#include "comp_world.h"
#include "league_play.h"
#include "media_manager.h"
#include "news.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>

using league_play::TEST_DIVISION;

namespace {

// One player's line in a scripted match detail record.
struct ENTRY {
    int side;
    int slot;  // 0-10 starters, 11-19 substitutes
    const qx3_staff* staff;
    int goals = 0, assists = 0, yellow = 0, red = 0, rating = 7;
    int came_on = 255, left = -1;
    int passes = 0, completed = 0, tackles = 0, shots = 0, on_target = 0;
};

struct MATCH {
    MATCH(int h, int a, int32_t att = 0, int16_t hp = 0, int16_t ap = 0, int ty = 0, int tr = 0, bool det = false,
          std::vector<ENTRY> e = {}, int32_t man = -1)
        : hg(h), ag(a), attendance(att), home_points(hp), away_points(ap), team_yellow(ty), team_red(tr),
          detailed(det), entries(std::move(e)), motm(man) {}
    int hg, ag;
    int32_t attendance = 0;
    int16_t home_points = 0, away_points = 0;
    int team_yellow = 0, team_red = 0;
    bool detailed = false;
    std::vector<ENTRY> entries;
    int32_t motm = -1;
};

std::vector<uint8_t> detail_of(const MATCH& m) {
    std::vector<uint8_t> d = league_play::empty_detail(m.attendance);
    d[76] = m.detailed ? 0 : 1;
    le::put_i16(d.data() + 77, 90);
    le::put_i32(d.data() + 60, m.motm);
    d[302] = static_cast<uint8_t>(m.team_yellow);
    d[303] = static_cast<uint8_t>(m.team_red);
    for (const ENTRY& e : m.entries) {
        uint8_t* p = d.data() + 1553 * e.side + 400 + 72 * e.slot;
        le::put_i32(p, e.staff->id);
        le::put_i32(p + 4, e.staff->player->id);
        p[33] = static_cast<uint8_t>(e.goals);
        p[39] = static_cast<uint8_t>(e.assists);
        p[44] = static_cast<uint8_t>(e.yellow);
        p[45] = static_cast<uint8_t>(e.red);
        p[53] = static_cast<uint8_t>(e.rating);
        p[50] = static_cast<uint8_t>(e.came_on);
        p[48] = static_cast<uint8_t>(e.left);
        p[52] = static_cast<uint8_t>(e.left);
        p[62] = static_cast<uint8_t>(e.passes);
        p[63] = static_cast<uint8_t>(e.completed);
        p[66] = static_cast<uint8_t>(e.tackles);
        p[37] = static_cast<uint8_t>(e.shots);
        p[38] = static_cast<uint8_t>(e.on_target);
    }
    return d;
}

class CompStatsTest : public CompWorldTest {
protected:
    qx3_club_comp* rec = nullptr;
    std::vector<qx3_club*> clubs;
    std::unique_ptr<TEST_DIVISION> league;
    std::vector<const qx3_staff*> players;  // with player records, of clubs[0]
    std::vector<NEWS_ITEM> news;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        rec = comp_world::comp(well_known::ENGLISH_SECOND_DIVISION);
        clubs = comp_world::clubs_of(rec);
        ASSERT_GE(clubs.size(), 4u);
        clubs.resize(4);
        league = std::make_unique<TEST_DIVISION>(rec, clubs, DATE::from_day_month_year(12, 7, 2000), 7);
        comp_table[static_cast<size_t>(rec->id)] = league.get();
        for (int32_t i = 0; i < database.staff_count && players.size() < 4; ++i)
            if (database.staff[i].player && database.staff[i].club_contracted == clubs[0])
                players.push_back(&database.staff[i]);
        ASSERT_EQ(players.size(), 4u);
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        league.reset();
        comp_table.assign(comp_table.size(), nullptr);
        CompWorldTest::TearDown();
    }
    COMP_STATS& stats() { return *league->stats; }
    FIXTURE fixture(int home, int away, const MATCH& m, int day) {
        FIXTURE f = comp_world::make_fixture(rec, clubs[static_cast<size_t>(home)], clubs[static_cast<size_t>(away)],
                                             day, 8, 2000, FIXTURE_LEAGUE);
        f.stadium = f.home->stadium;
        f.home_goals = static_cast<uint8_t>(m.hg);
        f.away_goals = static_cast<uint8_t>(m.ag);
        return f;
    }
    void enter(const MATCH& m, int home = 0, int away = 1, int day = 1) {
        FIXTURE f = fixture(home, away, m, day);
        current_date = f.get_date();
        std::vector<uint8_t> d = detail_of(m);
        stats().add_fixture_result(&f, d.data(), m.home_points, m.away_points);
    }
    std::set<int> flags() const {
        std::set<int> out;
        for (int t = 1; t <= 22; ++t)
            if (league->stats->broken_flags[t]) out.insert(t);
        return out;
    }
};

}  // namespace

TEST_F(CompStatsTest, TeamRowsKeepFormRunsAndTotals) {
    // W, X, L, D, W oldest to newest: form 3 + 2 - 3 + 1 + 3 = 6.
    struct STEP {
        int hg, ag;
        int won, lost, unbeaten, winless;
    } steps[] = {{2, 0, 1, 0, 1, 0}, {2, 2, 0, 0, 2, 1}, {0, 1, 0, 1, 0, 2}, {0, 0, 0, 0, 1, 3}, {3, 1, 1, 0, 2, 0}};
    int day = 1;
    for (const STEP& s : steps) {
        MATCH m{s.hg, s.ag, 10000};
        enter(m, 0, 1, day++);
        const TEAM_STATS_ROW* r = stats().find_team_row(clubs[0]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->won_run.value, s.won) << day;
        EXPECT_EQ(r->lost_run.value, s.lost) << day;
        EXPECT_EQ(r->unbeaten_run.value, s.unbeaten) << day;
        EXPECT_EQ(r->winless_run.value, s.winless) << day;
    }
    const TEAM_STATS_ROW* r = stats().find_team_row(clubs[0]);
    EXPECT_EQ(stats().get_team_row_stat(r, 3), 6.0);
    EXPECT_EQ(stats().get_team_row_stat(r, 4), 6.0);
    EXPECT_EQ(r->form[0], RESULT_WIN);
    EXPECT_EQ(r->form[1], RESULT_GOALLESS_DRAW);
    EXPECT_EQ(r->form[3], RESULT_SCORE_DRAW);
    EXPECT_EQ(r->games, 5);
    EXPECT_EQ(r->home_games, 5);
    EXPECT_EQ(stats().get_team_row_stat(r, 2), 10000.0);
    EXPECT_EQ(r->goals_for, 7);
    EXPECT_EQ(r->goals_against, 4);
    char text[64];
    stats().format_team_stat_value(r, 3, text, sizeof text, 0);
    EXPECT_STREQ(text, "WXLDW");
    const TEAM_STATS_ROW* away = stats().find_team_row(clubs[1]);
    EXPECT_EQ(away->home_games, 0);
    // L, X, W, D, L away: -3 + 2 + 3 + 1 - 3.
    EXPECT_EQ(stats().get_team_row_stat(away, 5), 0.0);
    // The "Conceded" list starts with the fewest conceded; "Goals" of nobody is empty.
    std::vector<TEAM_STATS_ROW> conceded = stats().get_top_teams(11, -1);
    ASSERT_EQ(conceded.size(), 2u);
    EXPECT_EQ(conceded[0].club_id, clubs[0]->id);
    EXPECT_TRUE(stats().get_top_players(2, -1, -1).empty());

    // A neutral ground counts no home match and no attendance.
    FIXTURE f = fixture(2, 3, {1, 1, 5000}, 20);
    f.neutral_venue = 1;
    f.stadium = clubs[0]->stadium != clubs[2]->stadium && clubs[0]->stadium != clubs[3]->stadium ? clubs[0]->stadium
                                                                                                   : nullptr;
    if (f.stadium) {
        std::vector<uint8_t> d = detail_of({1, 1, 5000});
        stats().add_fixture_result(&f, d.data(), 0, 0);
        EXPECT_EQ(stats().find_team_row(clubs[2])->home_games, 0);
        EXPECT_EQ(stats().find_team_row(clubs[2])->home_attendance, 0);
    }
}

TEST_F(CompStatsTest, PlayerRowsCountAppearancesMinutesAndFigures) {
    MATCH m{2, 1, 8000};
    m.detailed = true;
    m.entries = {{0, 0, players[0], 2, 1, 1, 0, 8, 255, -1, 40, 30, 5, 4, 3},
                 {0, 11, players[1], 0, 0, 0, 0, 6, 70, -1},  // came on in minute 70
                 {0, 12, players[2]},                          // did not come on
                 {0, 3, players[3], 0, 0, 0, 0, 7, 255, 60}};  // taken off in minute 60
    m.motm = players[0]->player->id;
    enter(m);
    PLAYER_STATS_ROW* a = stats().find_player_row(players[0]->player);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->appearances, 1);
    EXPECT_EQ(a->goals, 2);
    EXPECT_EQ(a->assists, 1);
    EXPECT_EQ(a->man_of_match, 1);
    EXPECT_EQ(a->games_won, 1);
    EXPECT_EQ(a->team_goals, 2);
    EXPECT_EQ(a->team_conceded, 1);
    EXPECT_EQ(a->minutes, 90);
    EXPECT_EQ(a->passes, 40);
    EXPECT_EQ(a->shots_on_target, 3);
    PLAYER_STATS_ROW* b = stats().find_player_row(players[1]->player);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->substitute_appearances, 1);
    EXPECT_EQ(b->minutes, 20);
    EXPECT_FALSE(stats().find_player_row(players[2]->player));
    EXPECT_EQ(stats().find_player_row(players[3]->player)->minutes, 60);
    EXPECT_EQ(stats().match_totals[24], 0);  // the totals flag was not set

    // Without detailed figures: appearances and goals, no minutes or passes.
    MATCH plain{1, 0, 8000};
    plain.entries = {{0, 0, players[0], 1, 0, 0, 0, 6, 255, -1, 30, 20}};
    enter(plain, 0, 2, 2);
    a = stats().find_player_row(players[0]->player);
    EXPECT_EQ(a->appearances, 2);
    EXPECT_EQ(a->goals, 3);
    EXPECT_EQ(a->minutes, 90);
    EXPECT_EQ(a->passes, 40);
    // The top scorers.
    std::vector<PLAYER_STATS_ROW> top = stats().get_top_players(2, 5, -1);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].player_id, players[0]->player->id);
    // Average rating qualifies from half the club's matches.
    EXPECT_DOUBLE_EQ(stats().get_player_row_stat(a, 17), 7.0);
    // One appearance in the club's two matches is half of them: enough.
    EXPECT_DOUBLE_EQ(stats().get_player_row_stat(b, 17), 6.0);
    // Below half, no value and the dashes.
    enter(plain, 0, 3, 3);
    b = stats().find_player_row(players[1]->player);
    EXPECT_DOUBLE_EQ(stats().get_player_row_stat(b, 17), 0.0);
    char text[64];
    stats().format_stat_value(b, 17, text, sizeof text, 0);
    EXPECT_STREQ(text, "----");
}

TEST_F(CompStatsTest, TheRecordChecksRaiseTheirFlags) {
    qx3_staff* young = const_cast<qx3_staff*>(players[0]);
    qx3_staff* old = const_cast<qx3_staff*>(players[1]);
    DB_DATE young_birth = young->date_of_birth, old_birth = old->date_of_birth;
    young->date_of_birth = {100, 1982, 0};  // 18 in August 2000
    old->date_of_birth = {100, 1963, 0};    // 37
    const qx3_staff* mid = players[2];
    struct CASE {
        const char* what;
        int seasons_closed;
        std::vector<MATCH> matches;
        std::set<int> flags;
    } cases[] = {
        {"a first-season win raises records without news", 0, {{1, 0, 20000, 3, 0}}, {}},
        {"from the fourth season a win makes news", 3, {{1, 0, 20000, 3, 0}}, {2, 3, 4, 6, 7}},
        {"a 9-0 win is news at once", 0, {{9, 0}}, {9}},
        {"an 8-1 win is not", 0, {{8, 1}}, {}},
        {"ten goals in a game", 0, {{6, 4}}, {10}},
        {"five goals by one player", 0, {{5, 0, 0, 0, 0, 0, 0, false, {{0, 0, mid, 5}}}}, {16}},
        {"four are not enough", 0, {{4, 0, 0, 0, 0, 0, 0, false, {{0, 0, mid, 4}}}}, {}},
        {"cards of a club and a player", 3,
         {{0, 0, 0, 0, 0, 2, 2, false, {{0, 0, mid, 0, 0, 2, 2}}}}, {5, 20}},
        {"goals, assists and man of the match", 3,
         {{1, 0, 0, 0, 0, 0, 0, false, {{0, 0, mid, 1, 1}}, mid->player->id}}, {3, 4, 15, 17, 19}},
        {"the youngest player", 3, {{0, 0, 0, 0, 0, 0, 0, false, {{0, 0, young}}}}, {21}},
        {"the oldest player", 3, {{0, 0, 0, 0, 0, 0, 0, false, {{0, 0, old}}}}, {22}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        delete league->stats;
        league->stats = new COMP_STATS(league.get());
        stats().seasons_closed = static_cast<int16_t>(c.seasons_closed);
        int day = 1;
        for (const MATCH& m : c.matches) enter(m, 0, 1, day++);
        EXPECT_EQ(flags(), c.flags);
    }
    young->date_of_birth = young_birth;
    old->date_of_birth = old_birth;
}

TEST_F(CompStatsTest, RunRecordsMakeNewsOncePerRun) {
    // The records stand at 11 wins and 11 defeats by another club. Twelve
    // wins beat them: news on the twelfth, none on the thirteenth, which
    // raises the record held by the same run.
    auto held_by_another = [&](int run, int count) {
        stats().all_time_records.runs[run].value = count;
        stats().all_time_records.runs[run].first = DATE::from_day_month_year(1, 1, 1990);
        stats().all_time_records.run_clubs[run] = clubs[3]->id;
    };
    held_by_another(0, 11);
    held_by_another(1, 11);
    for (int i = 0; i < 13; ++i) {
        enter({1, 0}, 0, 1, i + 1);
        EXPECT_EQ(stats().broken_flags[11], i == 11 ? 1 : 0) << i;
        EXPECT_EQ(stats().broken_flags[12], i == 11 ? 1 : 0) << i;  // the loser's run of defeats
        stats().broken_flags[11] = stats().broken_flags[12] = 0;
    }
    EXPECT_EQ(stats().all_time_records.runs[0].value, 13);
    EXPECT_EQ(stats().all_time_records.run_clubs[0], clubs[0]->id);
    // Twenty-four draws: unbeaten and winless runs.
    delete league->stats;
    league->stats = new COMP_STATS(league.get());
    held_by_another(2, 23);
    held_by_another(3, 23);
    for (int i = 0; i < 24; ++i) enter({1, 1}, 2, 3, i + 1);
    EXPECT_EQ(flags(), (std::set<int>{13, 14}));
}

TEST_F(CompStatsTest, TheSeasonsEndAveragesTitlesHistoryAndNews) {
    // The competition's own history is set aside for the test.
    std::vector<int32_t> set_aside;
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition == rec) {
            set_aside.push_back(i);
            database.comp_histories[i].competition = nullptr;
        }
    delete league->stats;
    league->stats = new COMP_STATS(league.get());
    stats().seasons_closed = 3;
    MATCH m{2, 0, 15000};
    m.entries = {{0, 0, players[0], 0, 0, 0, 0, 8}};
    enter(m);
    std::memset(stats().broken_flags, 0, sizeof stats().broken_flags);
    stats().any_broken = 0;
    // Five titles for one club in the history table.
    for (int y = 1995; y < 2000; ++y) {
        current_date = DATE::from_day_month_year(1, 5, y);
        add_comp_history_entry(league.get(), clubs[3], clubs[2], nullptr, nullptr);
    }
    current_date = DATE::from_day_month_year(1, 5, 2001);
    stats().close_season_records();
    EXPECT_EQ(flags(), (std::set<int>{1, 8, 18}));
    EXPECT_EQ(stats().all_time_records.titles, 5);
    EXPECT_EQ(stats().all_time_records.titles_club, clubs[3]->id);
    EXPECT_EQ(stats().all_time_records.average_attendance, 15000);
    EXPECT_FLOAT_EQ(stats().all_time_records.average_rating, 8.0f);
    EXPECT_EQ(stats().seasons_closed, 4);
    // The flags become news 1001, one item each, then clear.
    news.clear();
    EXPECT_EQ(stats().post_record_news(), 1);
    ASSERT_EQ(news.size(), 3u);
    EXPECT_EQ(news[0].type, 1001);
    EXPECT_EQ(news[0].get_argument(0), rec->id);
    EXPECT_EQ(news[0].get_argument(1), 1);
    EXPECT_EQ(news[0].get_argument(2), 5);
    EXPECT_EQ(news[0].get_argument(3), clubs[3]->id);
    EXPECT_EQ(news[1].get_argument(1), 8);
    EXPECT_EQ(news[1].get_argument(2), 15000);
    EXPECT_EQ(news[2].get_argument(2), 800);
    EXPECT_EQ(stats().post_record_news(), 0);
    EXPECT_EQ(flags(), (std::set<int>{}));

    // Two archived seasons chain in the history file: all-time, this season,
    // then the oldest first. Running streaks carry into the new season.
    league->season_year = 2000;
    stats().end_season(1);
    EXPECT_EQ(stats().team_count(), 0);
    league->season_year = 2001;
    enter({0, 3, 9000}, 0, 1, 3);
    EXPECT_EQ(stats().find_team_row(clubs[0])->lost_run.value, 1);
    EXPECT_EQ(stats().find_team_row(clubs[1])->won_run.value, 1);
    stats().end_season(1);
    league->season_year = 2002;
    enter({1, 0, 9000}, 1, 2, 4);
    EXPECT_EQ(stats().find_team_row(clubs[1])->won_run.value, 2);
    std::vector<COMP_SEASON_RECORDS> past = stats().get_past_seasons();
    ASSERT_EQ(past.size(), 4u);
    EXPECT_EQ(past[0].season, 0);
    EXPECT_EQ(past[1].season, 2002);
    EXPECT_EQ(past[2].season, 2000);
    EXPECT_EQ(past[3].season, 2001);
    EXPECT_EQ(past[2].records.high_attendance, 15000);
    EXPECT_EQ(past[3].records.high_attendance, 9000);

    // The save segment reads back and writes the same bytes.
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    ASSERT_EQ(stats().save_to_disk(f), 1);
    long size = std::ftell(f);
    std::rewind(f);
    COMP_STATS back(league.get());
    ASSERT_EQ(back.load_from_disk(f), 1);
    std::FILE* g = std::tmpfile();
    ASSERT_EQ(back.save_to_disk(g), 1);
    ASSERT_EQ(std::ftell(g), size);
    std::rewind(f);
    std::rewind(g);
    std::vector<char> a(static_cast<size_t>(size)), b(static_cast<size_t>(size));
    ASSERT_EQ(std::fread(a.data(), 1, a.size(), f), a.size());
    ASSERT_EQ(std::fread(b.data(), 1, b.size(), g), b.size());
    EXPECT_EQ(a, b);
    // A cut segment is refused.
    std::rewind(f);
    std::FILE* cut = std::tmpfile();
    std::fwrite(a.data(), 1, a.size() / 2, cut);
    std::rewind(cut);
    COMP_STATS broken(league.get());
    testing::internal::CaptureStderr();
    EXPECT_EQ(broken.load_from_disk(cut), 0);
    testing::internal::GetCapturedStderr();
    std::fclose(f);
    std::fclose(g);
    std::fclose(cut);
    // Put the history table back.
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition == rec && database.comp_histories[i].winners == clubs[3] &&
            database.comp_histories[i].year >= 1995 && database.comp_histories[i].year < 2000)
            database.comp_histories[i].competition = nullptr;
    for (int32_t i : set_aside) database.comp_histories[i].competition = rec;
}

TEST_F(CompStatsTest, TitleRivalsAndAClubsStanding) {
    // No promotion: title rivals when both expected places lie in the top
    // third and each can still reach the other's expected place.
    league->league_flags = 1;
    league->team_count = 20;
    TEAM_STATS_ROW* a = stats().add_team_row(clubs[0]);
    a->games = 30;
    a->ranking_position = 2;
    a->zones[0] = 2;
    a->zones[1] = 1;
    a->zones[2] = 3;  // expected (2 + 2 + 0.5 + 1.5) / 3 = 2.0
    TEAM_STATS_ROW* b = stats().add_team_row(clubs[1]);
    b->games = 30;
    b->ranking_position = 4;
    b->zones[0] = 5;
    b->zones[1] = 2;
    b->zones[2] = 7;  // expected 4.5
    EXPECT_EQ(are_league_title_rivals(clubs[0], clubs[1]), 1);
    stats().find_team_row(clubs[1])->zones[1] = 5;
    EXPECT_EQ(are_league_title_rivals(clubs[0], clubs[1]), 0);
    // With promotion places the answer is 3 for promotion rivals.
    league->league_flags = 3;
    league->zone_counts[0] = 2;
    stats().find_team_row(clubs[1])->zones[1] = 2;
    EXPECT_EQ(are_league_title_rivals(clubs[0], clubs[1]), 3);
    league->team_count = 4;

    // While a club's standing is worked out, the zones land in a temporary
    // row and the club's own row keeps its bytes.
    uint8_t best = 0, now = 0, worst = 0;
    EXPECT_EQ(stats().get_club_standing(clubs[0], &best, &now, &worst), 1);
    EXPECT_GE(best, 1);
    EXPECT_LE(best, worst);
    EXPECT_LE(worst, 4);
    EXPECT_EQ(stats().find_team_row(clubs[0])->zones[1], 1);
    EXPECT_EQ(stats().find_team_row(clubs[0])->zones[2], 3);
}
