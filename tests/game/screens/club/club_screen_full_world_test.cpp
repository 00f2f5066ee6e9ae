// The club information screen on the shipped world: a club of the English
// pyramid, a club whose squad is emptied, a national side and a club's
// reserve side draw every view and page without an error report.
#include "Database.h"
#include "Database_staff.h"
#include "club_screen_views.h"
#include "club_screens.h"
#include "game_state.h"
#include "human_manager.h"
#include "scrman.h"
#include "tactics.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

TEST(ClubScreenFullWorldTest, EveryViewDrawsForClubsSidesAndAnEmptySquad) {
    if (!std::filesystem::exists(std::filesystem::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
    testing::internal::CaptureStderr();
    const int loaded = load_database_from_folder(QX_FULL_WORLD_DIR, 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    DATABASE& d = database;
    current_date = DATE::from_day_month_year(12, 7, 2000);
    staff_runtime_table.assign(static_cast<size_t>(d.staff_count), STAFF_STATE{});
    auto sm = std::make_unique<SCREEN_MANAGER>();
    TACTICS* saved_tactics = tactics;
    testing::internal::CaptureStderr();
    auto store = std::make_unique<TACTICS>(nullptr);
    testing::internal::GetCapturedStderr();
    tactics = store.get();
    qx3_club* english = nullptr;
    qx3_club* reserves = nullptr;
    qx3_club* national = nullptr;
    for (int32_t c = 0; c < d.club_count; ++c) {
        qx3_club* club = &d.clubs[c];
        if (!english && club->division && club->nation && club->nation->id == well_known::ENGLAND) english = club;
        if (!reserves && club->division && has_reserve_squad(club)) reserves = club;
        if (!national && is_national_team(club)) national = club;
    }
    ASSERT_NE(english, nullptr);
    ASSERT_NE(national, nullptr);
    // An emptied squad: the last English club with a division.
    qx3_club* empty = nullptr;
    for (int32_t c = d.club_count - 1; c >= 0 && !empty; --c)
        if (d.clubs[c].division && d.clubs[c].nation == english->nation && &d.clubs[c] != english) empty = &d.clubs[c];
    ASSERT_NE(empty, nullptr);
    for (qx3_staff*& s : empty->squad) s = nullptr;
    struct CASE {
        const char* what;
        qx3_club* club;
        int second;
    };
    const CASE cases[] = {{"an English club", english, 0},
                          {"an empty squad", empty, 0},
                          {"a national side", national, 0},
                          {"a second national side", national, 1},
                          {"a reserve side", reserves ? reserves : english, 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (int view = 1; view <= 5; ++view)
            for (int page : {1, 16, 2, 4, 8}) {
                if (view != 5 && page != 1) continue;
                SCOPED_TRACE(testing::Message() << "view " << view << " page " << page);
                sm->clear_history();
                open_club_screen(c.club, c.second, 0, 0, 0);
                sm->set_parameter(CS_VIEW, view);
                sm->set_parameter(CS_INFO_PAGE, page);
                sm->current_display()->reset(1);
                testing::internal::CaptureStderr();
                draw_club_screen();
                const std::string reported = testing::internal::GetCapturedStderr();
                EXPECT_EQ(reported.find("Error"), std::string::npos) << reported;
                EXPECT_GT(sm->current_display()->item_count, 10);
            }
    }
    sm.reset();
    tactics = saved_tactics;
    store.reset();
    staff_runtime_table.clear();
    free_database_tables();
}

}  // namespace
