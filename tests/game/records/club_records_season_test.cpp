// A season of the full shipped world on the real daily cycle with the club
// records: the national sides' most capped players from the start, the sets
// of every team that played, the season close filing one history node per
// team and starting afresh, and the news of one human-managed club.
#include "../calendar/pyramid_season.h"
#include "../calendar/season_game.h"

#include "club_records.h"
#include "game_files.h"
#include "game_state.h"
#include "league.h"
#include "news.h"
#include "qx_test_paths.h"

#include "../../support/season_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ClubRecordsSeason : public testing::Test, protected SeasonFolders {
protected:
    void SetUp() override {
        if (!enter_full_world("qx_club_records_")) GTEST_SKIP() << "no full world";
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        news_human_managed_hook = nullptr;
        if (in_world()) leave_world();
    }
};

}  // namespace

TEST_F(ClubRecordsSeason, ASeasonFillsTheSetsClosesThemAndTellsTheHumanClub) {
    season_game::bind_game_steps();
    testing::internal::CaptureStderr();
    ASSERT_EQ(season_game::prepare(QX_FULL_WORLD_DIR, 4242, true), "");
    // The generated world has no capped players: one player in forty gets
    // caps before the new game, so its national side has a record to hold.
    for (int32_t i = 0; i < database.staff_count; i += 40)
        if (database.staff[i].player) database.staff[i].int_apps = static_cast<uint8_t>(1 + i % 97);
    ASSERT_EQ(new_game(), 1);
    stop_date = game_start_date.add_days(1000);
    ASSERT_GT(pyramid_season::english_league_fixture_count(), 0);
    ASSERT_TRUE(club_records);

    // From the start: every national side of a nation with a capped player
    // holds its most capped player, and no club has a set yet.
    std::vector<int32_t> most_caps(static_cast<size_t>(database.nation_count), 0);
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff* s = &database.staff[i];
        if (s->int_apps && s->nation && get_national_team(s->nation))
            most_caps[static_cast<size_t>(s->nation->id)] =
                std::max<int32_t>(most_caps[static_cast<size_t>(s->nation->id)], s->int_apps);
    }
    int32_t capped_sides = 0;
    for (int32_t n = 0; n < database.nation_count; ++n) {
        if (!most_caps[static_cast<size_t>(n)]) continue;
        const qx3_club* side = get_national_team(&database.nations[n]);
        const CLUB_RECORD_SET* t = club_records->get_all_time_set(side, 0);
        ASSERT_TRUE(t) << side->name;
        EXPECT_EQ(t->caps.value, most_caps[static_cast<size_t>(n)]) << side->name;
        ++capped_sides;
    }
    EXPECT_GT(capped_sides, 20);

    // One English club is human-managed for the news.
    std::vector<const qx3_club*> english;
    for (LEAGUE* l : pyramid_season::english_leagues())
        for (const LEAGUE_ROW& r : l->rows) english.push_back(r.club);
    ASSERT_GT(english.size(), 80u);
    // The run-in before the first day may pass a change-over eve already,
    // which closes a season with nothing in it: the season played closes
    // one more.
    std::map<const qx3_club*, int16_t> closed_before;
    for (const qx3_club* c : english)
        if (const CLUB_RECORD_STATE* st = club_records->state_of(c)) closed_before[c] = st->seasons_closed;
    const qx3_club* human = english.front();
    news_human_managed_hook = [human](const qx3_club* c) { return c == human; };
    std::vector<NEWS_ITEM> told;
    news_delivery_observer = [&](const NEWS_ITEM& item, NEWS_DELIVERY, const void* target) {
        if (item.type == 1000 && target == human) told.push_back(item);
    };
    season_game::run_days(365);
    testing::internal::GetCapturedStderr();

    // Every English club played its season, filed it as one node and began
    // the next afresh.
    for (const qx3_club* c : english) {
        ASSERT_TRUE(club_records->get_all_time_set(c, 0)) << c->name;
        const CLUB_RECORD_STATE* st = club_records->state_of(c);
        ASSERT_TRUE(st);
        EXPECT_EQ(st->seasons_closed, closed_before[c] + 1) << c->name;
        EXPECT_GT(st->home_matches_ever, 0) << c->name;
        int32_t count = 0;
        std::unique_ptr<SEASON_RECORD_SET[]> sets(club_records->get_record_sets(c, &count));
        ASSERT_EQ(count, 3) << c->name;
        const CLUB_RECORD_SET& closed = sets[2].set;
        EXPECT_GT(closed.highest_attendance.value, 0) << c->name;
        EXPECT_NE(closed.highest_position.comp_id, -1) << c->name;
        EXPECT_GE(closed.average_attendance.value, closed.lowest_attendance.value) << c->name;
        EXPECT_LE(closed.average_attendance.value, closed.highest_attendance.value) << c->name;
        const CLUB_RECORD_SET* t = club_records->get_all_time_set(c, 0);
        EXPECT_EQ(t->average_attendance.value, closed.average_attendance.value) << c->name;
        EXPECT_EQ(t->average_attendance.year, sets[2].year) << c->name;
    }
    // Every team that played anything has both sets.
    int32_t teams = 0;
    for (int32_t i = 0; i < database.club_count; ++i) {
        const qx3_club* c = &database.clubs[i];
        const CLUB_RECORD_STATE* st = club_records->state_of(c);
        if (!st || (st->home_matches_ever == 0 && st->history_first == -1)) continue;
        ++teams;
        EXPECT_TRUE(club_records->get_all_time_set(c, 0)) << c->name;
        EXPECT_TRUE(club_records->get_season_set(c, 0)) << c->name;
    }
    EXPECT_GT(teams, 200);
    // The human club's record news: at most once per type and day, and the
    // fans' player of the year at the close.
    std::set<std::tuple<int, int, int32_t>> seen;
    int32_t fans = 0;
    for (const NEWS_ITEM& item : told) {
        EXPECT_EQ(item.arguments[0], human->id);
        EXPECT_TRUE(seen.insert({item.date.year, item.date.day, item.arguments[1]}).second)
            << "type " << item.arguments[1] << " twice on day " << item.date.day;
        if (item.arguments[1] == 32) ++fans;
    }
    EXPECT_EQ(fans, 1);
}
