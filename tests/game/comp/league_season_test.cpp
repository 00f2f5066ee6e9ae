#include "comp_world.h"
#include "league_season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

TEST_F(CompWorldTest, AGeneratedLeagueSeasonIsScheduledWithoutClashes) {
    current_date = DATE::from_day_month_year(1, 6, 2000);
    make_manager(2000);
    qx3_nation* england = comp_world::nation(well_known::ENGLAND);
    std::vector<qx3_club_comp*> divisions = league_season::divisions_of(england);
    ASSERT_GE(divisions.size(), 4u);
    DATE first = DATE::from_day_month_year(12, 7, 2000);  // Saturday 12 August
    int planned = 0;
    testing::internal::CaptureStderr();
    int placed = league_season::schedule_season(*fix_man, divisions, first, &planned);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_EQ(placed, planned);
    EXPECT_GT(planned, 1000);

    // Every fixture is in the calendar once, and no club plays twice within
    // two days.
    int stored = 0;
    std::map<int32_t, std::vector<DATE>> days;
    for (qx3_club_comp* d : divisions) {
        std::vector<FIXTURE> found;
        stored += fix_man->get_fixtures(0, 2000, 364, 2001, -1, &found, d->id, -2, -1);
        for (const FIXTURE& f : found) {
            days[f.home_id].push_back(f.get_date());
            days[f.away_id].push_back(f.get_date());
            EXPECT_TRUE(f.get_date() > current_date);
            EXPECT_FALSE(f.get_date() > DATE::from_day_of_year(static_cast<int16_t>(f.deadline_day), f.deadline_year));
        }
    }
    EXPECT_EQ(stored, planned);
    for (auto& [club, dates] : days) {
        std::sort(dates.begin(), dates.end(), [](const DATE& a, const DATE& b) { return a < b; });
        for (size_t i = 1; i < dates.size(); ++i) EXPECT_GE(dates[i].days_since(dates[i - 1]), 2) << club;
    }
}
