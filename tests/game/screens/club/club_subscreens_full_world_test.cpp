// The screens the club screen pushes, on the shipped world with England in
// play: a Premier Division club's history in its nine views, Past Meetings
// through every period and filter (an All Time query over a scheduled and
// played English season), and Arrange -> Tour -> a nation -> dates -> Next,
// the tour still listed after the friendly competition's file is written
// and read back.
#include "../../../support/drawn_screen.h"
#include "../../../lib/TempFolder.h"
#include "Database.h"
#include "club_history_screens.h"
#include "comp_records.h"
#include "fix_man.h"
#include "friendly.h"
#include "friendly_arrange_screens.h"
#include "game_state.h"
#include "key_nation.h"
#include "league.h"
#include "leagues/league_stage.h"
#include "league_season.h"
#include "past_meetings_screen.h"
#include "scrman.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class ClubSubscreensFullWorld : public testing::Test, public DrawnScreen {
protected:
    SCREEN_MANAGER* drawn_manager() override { return sm.get(); }
    TempFolder temp;
    std::unique_ptr<ScopedEnv> tmp;
    std::unique_ptr<SCREEN_MANAGER> sm;
    std::vector<qx3_club*> premier;
    DATE saved_today = current_date, saved_start = game_start_date;

    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(QX_FULL_WORLD_DIR) / "index.dat"))
            GTEST_SKIP() << "no full world";
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.path().c_str());
        testing::internal::CaptureStderr();
        const int loaded = load_database_from_folder(QX_FULL_WORLD_DIR, 1);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded, 1);
        database.nations[well_known::ENGLAND].league_selection = 2;
        build_key_nation_table();
        assign_key_nation_indexes();
        current_date = game_start_date = DATE::from_day_month_year(1, 6, 2000);
        fix_man = new FIX_MAN(2000, nullptr, 1);
        const std::vector<qx3_club_comp*> divisions =
            league_season::divisions_of(comp_records::nation_at(well_known::ENGLAND));
        ASSERT_FALSE(divisions.empty());
        int planned = 0;
        testing::internal::CaptureStderr();
        league_season::schedule_season(*fix_man, divisions, DATE::from_day_month_year(12, 7, 2000), &planned);
        testing::internal::GetCapturedStderr();
        for (int day = 0; day < 366; ++day)
            for (int slot = 0; slot < 3; ++slot)
                for (int p = 0; p < fixture_partition_count(); ++p)
                    if (LLIST* list = fix_man->get_day_list(2000, day, slot, p))
                        for (LLIST_NODE* n = list->head; n; n = n->next) {
                            FIXTURE& f = *static_cast<FIXTURE*>(n->data);
                            if (f.get_date() < DATE::from_day_month_year(1, 11, 2000)) {
                                f.home_goals = 2;
                                f.away_goals = 1;
                            }
                        }
        current_date = DATE::from_day_month_year(15, 11, 2000);
        for (int32_t c = 0; c < database.club_count; ++c)
            if (database.clubs[c].division == divisions.front()) premier.push_back(&database.clubs[c]);
        ASSERT_GE(premier.size(), 2u);
        friendly_manager = new FRIENDLY();
        sm = std::make_unique<SCREEN_MANAGER>();
        clear_past_meetings_caches();
    }
    void TearDown() override {
        if (!tmp) return;
        sm.reset();
        clear_past_meetings_caches();
        delete friendly_manager;
        friendly_manager = nullptr;
        delete fix_man;
        fix_man = nullptr;
        current_date = saved_today;
        game_start_date = saved_start;
        free_database_tables();
    }
};

TEST_F(ClubSubscreensFullWorld, HistoryMeetingsAndATourOfAPremierClub) {
    qx3_club* club = premier[0];
    // An opponent it has played.
    std::vector<FIXTURE> played;
    fix_man->get_fixtures(0, 2000, current_date.day, 2000, club->id, &played, -1, -2, -1);
    qx3_club* other = nullptr;
    for (const FIXTURE& f : played)
        if (f.is_played() && !other) other = f.home == club ? f.away : f.home;
    ASSERT_NE(other, nullptr);
    // The nine views, each chosen with its button.
    open_club_history_screen(club, 0, 0);
    draw();
    for (int view = HISTORY_VIEW_COMPETITIONS; view <= HISTORY_VIEW_TRANSFERS; ++view) {
        const int16_t button = with_command(HISTORY_CMD_VIEW, view);
        ASSERT_GE(button, 0) << view;
        if (view == HISTORY_VIEW_RECORDS) {
            // The current view's button is highlighted; choosing it keeps the view.
            answer(button);
            EXPECT_EQ(sm->get_parameter(HISTORY_SLOT_VIEW), view);
            draw();
            continue;
        }
        EXPECT_EQ(answer(button), -11);
        draw();
        EXPECT_EQ(sm->get_parameter(HISTORY_SLOT_VIEW), view);
        EXPECT_GT(display()->item_count, 10);
    }

    // Past meetings: All Time first, then every period and venue.
    open_past_meetings_screen(club, other, 0);
    draw();
    PAST_MEETINGS_CACHE* cache = sm->get_pointer_parameter<PAST_MEETINGS_CACHE>(PAST_SLOT_CACHE);
    ASSERT_NE(cache, nullptr);
    const size_t all_time = cache->meetings.size();
    EXPECT_GE(all_time, 1u);
    for (const FIXTURE& f : cache->meetings) {
        EXPECT_TRUE(f.home == other || f.away == other);
        EXPECT_LT(f.home_goals, 0x80);
    }
    ASSERT_NE(cache->table, nullptr);
    EXPECT_EQ(cache->table->get_table_row(0)->overall.played + 0u, all_time);
    size_t at_home = 0, away = 0;
    for (int64_t bit : {PAST_AT_CLUB, PAST_AT_OPPOSITION, PAST_NEUTRAL, PAST_ANYWHERE}) {
        const int16_t entry = with_command(PAST_CMD_OPTION, bit);
        ASSERT_GE(entry, 0) << bit;
        EXPECT_EQ(answer(entry), -11);
        draw();
        for (const FIXTURE& f : cache->meetings) {
            const int32_t venue = get_venue_type(club, f);
            if (bit == PAST_AT_CLUB) {
                EXPECT_EQ(venue, 1);
            } else if (bit == PAST_AT_OPPOSITION) {
                EXPECT_EQ(venue, 2);
            } else if (bit == PAST_NEUTRAL) {
                EXPECT_EQ(venue, 3);
            }
        }
        if (bit == PAST_AT_CLUB) at_home = cache->meetings.size();
        if (bit == PAST_AT_OPPOSITION) away = cache->meetings.size();
    }
    EXPECT_EQ(at_home + away, all_time);
    for (int64_t bit : {PAST_LAST_3_YEARS, PAST_LAST_25_YEARS, PAST_ALL_TIME}) {
        EXPECT_EQ(answer(with_command(PAST_CMD_OPTION, bit)), -11);
        draw();
        EXPECT_EQ(cache->meetings.size(), all_time);
    }
    EXPECT_EQ(answer(with_command(PAST_CMD_OPTION, PAST_NO_FRIENDLIES)), -11);
    draw();
    EXPECT_EQ(cache->meetings.size(), all_time);

    // Arrange -> Tour -> a nation -> dates -> Next.
    open_tour_nation_screen(club);
    draw();
    const int16_t nation = with_command(TOUR_NATION_CMD_NATION);
    ASSERT_GE(nation, 0);
    qx3_nation* toured = reinterpret_cast<qx3_nation*>(static_cast<intptr_t>(display()->items[nation].data));
    EXPECT_EQ(answer(nation), -11);
    draw();
    EXPECT_EQ(answer(with_command(TOUR_NATION_CMD_NEXT)), -4);
    draw();
    int chosen = 0;
    for (int page = 0; page < 20 && chosen < 3; ++page) {
        const int16_t free_day = with_command(ARRANGE_CMD_CHOOSE);
        if (free_day < 0) {
            EXPECT_EQ(answer(with_command(ARRANGE_CMD_NEXT_PAGE)), -11);
            draw();
            continue;
        }
        EXPECT_EQ(answer(free_day), -11);
        draw();
        ++chosen;
    }
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(answer(with_command(ARRANGE_CMD_NEXT)), -10);
    ASSERT_EQ(friendly_manager->tours.size(), 1u);
    ASSERT_EQ(friendly_manager->save_file(), 1);
    FRIENDLY back;
    ASSERT_EQ(back.tours.size(), 1u);
    EXPECT_EQ(back.tours.front().club, club);
    EXPECT_EQ(back.tours.front().nation, toured);
    EXPECT_EQ(back.tours.front().count, chosen);
}

}  // namespace
