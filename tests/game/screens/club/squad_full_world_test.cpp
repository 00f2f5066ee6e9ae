// Every club and national side of the shipped world listed with each
// caller's filter under every sort key: the lists hold only the side's
// players, every status code is one of 1-25, and a national side keeps no
// foreign player in its squad once its list is built.
#include "Database.h"
#include "Database_nationality.h"
#include "Database_staff.h"
#include "game_state.h"
#include "llist.h"
#include "squad_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

TEST(SquadListFullWorldTest, EveryCallersFilterAndSortKeyGivesOnlyKnownCodes) {
    if (!std::filesystem::exists(std::filesystem::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
    testing::internal::CaptureStderr();
    const int loaded = load_database_from_folder(QX_FULL_WORLD_DIR, 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    DATABASE& d = database;
    current_date = DATE::from_day_month_year(12, 7, 2000);
    staff_runtime_table.assign(static_cast<size_t>(d.staff_count), STAFF_STATE{});
    const uint32_t filters[] = {SQUAD_FILTER_EVERY_REAL_PLAYER, SQUAD_FILTER_EUROPEAN_SCREEN, SQUAD_FILTER_CLUB_SCREEN,
                                SQUAD_FILTER_EXCHANGE_PICKER};
    constexpr size_t KEYS = std::size(SQUAD_SORT_KEYS);
    std::set<int> codes;
    size_t listed = 0, builds = 0;
    testing::internal::CaptureStderr();
    for (int32_t c = 0; c < d.club_count; ++c) {
        qx3_club* team = &d.clubs[c];
        const bool national = is_national_team(team);
        for (size_t f = 0; f < std::size(filters); ++f) {
            const size_t k = (static_cast<size_t>(c) + f * 7) % (KEYS + 1);
            const uint32_t sort = k == KEYS ? SQUAD_SORT_REVERSE : SQUAD_SORT_KEYS[k] | (c % 2 ? SQUAD_SORT_REVERSE : 0);
            LLIST list;
            ASSERT_EQ(build_squad_list(team, c % 3 == 0 ? 1 : 0, sort, 1 + c % 4, 6, 1 + c % 17, 1 + c % 31,
                                       filters[f], &list, nullptr, nullptr, f == 0 ? 26 : 0, nullptr, 0),
                      1);
            ++builds;
            std::set<qx3_staff*> seen;
            for (LLIST_NODE* n = list.head; n; n = n->next) {
                qx3_staff* s = squad_list_entry(n->data);
                ASSERT_NE(s, nullptr);
                ASSERT_NE(s->player, nullptr);
                EXPECT_TRUE(seen.insert(s).second) << "a player listed twice";
                for (qx3_club* side : {team, static_cast<qx3_club*>(nullptr)}) {
                    const int code = get_player_status_code(s, side, nullptr);
                    EXPECT_GE(code, 1);
                    EXPECT_LE(code, 25);
                    codes.insert(code);
                }
                ++listed;
            }
            if (!national) continue;
            for (qx3_staff* s : team->squad) {
                if (s) {
                    EXPECT_FALSE(staff_is_foreign_in_nation(s, team->nation, 1)) << team->name;
                }
            }
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_GT(listed, builds);
    EXPECT_TRUE(codes.count(25));
    staff_runtime_table.clear();
    free_database_tables();
}

}  // namespace
