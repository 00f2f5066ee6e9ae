// The Turkish competitions: the calendars over 28 seasons, a new game's
// conversion of the group records, a seeded season of the Second Division
// through its autumn groups, spring groups and play-off with the fates
// written back, the change-over with the pool and the west-east regrouping,
// the fate texts and standing values, the cup's pools and the super cup.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "tur_cup.h"
#include "tur_first.h"
#include "tur_second.h"
#include "tur_super_cup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

// Counts, order, weekday and slot of every matchday; the number of picks.
void check_days(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t count, int16_t year, int weekday,
                const char* what) {
    nation_world::check_calendar(s, count, year, what);
    for (size_t i = 0; i < s.size(); ++i) {
        const DATE d = day_of(s[i], year);
        if (i > 0) {
            EXPECT_TRUE(d > day_of(s[i - 1], year)) << what << " " << year << " " << i;
        }
        const int wd = d.get_day_of_week();
        if (wd != weekday) {
            EXPECT_EQ(wd, 2) << what << " " << year << " " << i << ": Sundays or Wednesdays";
        }
        EXPECT_EQ(s[i].time_slot, wd == weekday ? 1 : 2) << what << " " << year << " " << i;
    }
}

std::vector<size_t> picked(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s) {
    std::vector<size_t> out;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].moved_matches[0].notice != -1) out.push_back(i);
    return out;
}

}  // namespace

TEST(TurkeyCalendars, EachCalendarKeepsItsCountOrderAndWeekdaysOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        const auto first = TUR_FIRST::calendar(year);
        nation_world::check_calendar(first, 34, year, "first division");
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(day_of(first[i], year).get_day_of_week(), 6) << year << " " << i;
            if (i > 0) {
                EXPECT_TRUE(day_of(first[i], year) > day_of(first[i - 1], year));
            }
            EXPECT_EQ(first[i].time_slot, i == 15 ? 2 : 1);
        }
        for (int32_t s = -1; s <= 3; ++s) check_days(TUR_SECOND::group_calendar(year, s), s == 0 ? 22 : 18, year, 6, "group");
        check_days(TUR_SECOND::promotion_calendar(year), 18, year, 6, "promotion group");
        for (int32_t s = 5; s <= 9; ++s)
            check_days(TUR_SECOND::classification_calendar(year, s), s == 6 ? 18 : 14, year, 6, "classification");
        // The cup: seven rounds of 64 clubs; the quarter-final draw waits
        // for the last sixteen.
        const std::vector<CUP_ROUND> cup = TUR_CUP::rounds(year);
        ASSERT_EQ(cup.size(), 7u);
        int32_t entered = 0;
        for (size_t k = 0; k < cup.size(); ++k) {
            EXPECT_TRUE(cup_checks::match_of(cup[k], year) > cup_checks::draw_of(cup[k], year)) << year << " " << k;
            if (k > 0) {
                EXPECT_TRUE(cup_checks::match_of(cup[k], year) > cup_checks::match_of(cup[k - 1], year));
            }
            EXPECT_EQ(cup[k].team_count, (k == 0 ? 0 : cup[k - 1].tie_count) + cup[k].entrant_count);
            entered += cup[k].entrant_count;
        }
        EXPECT_EQ(entered, 64);
        // The play-off: three single matches at the end of May.
        const std::vector<CUP_ROUND> p = TUR_SECOND::play_off_rounds(year);
        ASSERT_EQ(p.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_TRUE(cup_checks::match_of(p[k], year) > cup_checks::draw_of(p[k], year));
            EXPECT_TRUE(on(1, 6, year + 1) > cup_checks::match_of(p[k], year));
            EXPECT_EQ(p[k].venue_flags, 40);
            EXPECT_EQ(p[k].fixture_type, 5);
            EXPECT_EQ(p[k].match_rules, 3);
        }
        const auto super = TUR_SUPER_CUP::calendar(year);
        ASSERT_EQ(super.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            const DATE d = day_of(super[k], year);
            EXPECT_TRUE(d > on(16, 6, year) && on(28, 6, year) > d) << "late July " << year;
        }
    }
    // 2000: the first division from 13 August to 20 May; the Sunday pick of
    // 1 October; no picks on the last two matchdays.
    const auto first = TUR_FIRST::calendar(2000);
    EXPECT_EQ(day_of(first[0], 2000), on(13, 7, 2000));
    EXPECT_EQ(day_of(first[15], 2000), on(10, 11, 2000));
    EXPECT_EQ(day_of(first[33], 2000), on(20, 4, 2001));
    EXPECT_EQ(first[6].moved_matches[0].weekday, 6);
    EXPECT_EQ(first[5].moved_matches[0].weekday, 5);
    EXPECT_EQ(first[5].moved_matches[1].weekday, 4);
    EXPECT_EQ(first[5].moved_matches[1].time_slot, 2);
    EXPECT_EQ(first[31].moved_matches[0].notice, 1);
    EXPECT_EQ(first[32].moved_matches[0].notice, -1);
    EXPECT_EQ(first[33].moved_matches[0].notice, -1);
    // The groups' picks.
    EXPECT_EQ(picked(TUR_SECOND::group_calendar(2000, -1)), (std::vector<size_t>{0, 5, 10, 15}));
    EXPECT_EQ(picked(TUR_SECOND::group_calendar(2000, 0)), (std::vector<size_t>{4, 14, 19}));
    EXPECT_EQ(picked(TUR_SECOND::group_calendar(2000, 1)), (std::vector<size_t>{3, 8, 13}));
    EXPECT_EQ(picked(TUR_SECOND::group_calendar(2000, 2)), (std::vector<size_t>{2, 7, 12, 17}));
    EXPECT_EQ(picked(TUR_SECOND::group_calendar(2000, 3)), (std::vector<size_t>{1, 6, 11, 16}));
    EXPECT_EQ(picked(TUR_SECOND::promotion_calendar(2000)).size(), 18u);
    EXPECT_TRUE(picked(TUR_SECOND::classification_calendar(2000, 6)).empty());
    const auto eleven = TUR_SECOND::group_calendar(2000, 0);
    EXPECT_EQ(day_of(eleven[3], 2000), on(30, 7, 2000)) << "Wednesday 30 August";
    EXPECT_EQ(day_of(TUR_SECOND::promotion_calendar(2000)[0], 2000), on(14, 0, 2001));
    EXPECT_EQ(day_of(TUR_SECOND::classification_calendar(2000, 5)[13], 2000), on(20, 4, 2001));
    const std::vector<CUP_ROUND> p = TUR_SECOND::play_off_rounds(2000);
    EXPECT_EQ(cup_checks::match_of(p[2], 2000), on(30, 4, 2001));
    const std::vector<CUP_ROUND> cup = TUR_CUP::rounds(2000);
    EXPECT_EQ(cup_checks::match_of(cup[0], 2000), on(25, 9, 2000));
    EXPECT_EQ(cup[3].loser_money, 3000);
    EXPECT_EQ(cup[3].winner_money, 0);
    EXPECT_EQ(cup[0].winner_money, -1);
    EXPECT_EQ(cup[6].venue_flags, 4);
    EXPECT_EQ(cup[0].replay_days, 4);
}

namespace {

class TurkeyLeagues : public nation_world::NationLeagues {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    TUR_FIRST* first = nullptr;
    TUR_SECOND* second = nullptr;
    std::vector<qx3_club*> firsts, lower;
    std::vector<std::vector<qx3_club*>> groups;
    static int32_t group_index(int32_t g) {
        const int32_t* keys[5] = {&well_known::TURKISH_SECOND_DIVISION_GROUP_1, &well_known::TURKISH_SECOND_DIVISION_GROUP_2,
                                  &well_known::TURKISH_SECOND_DIVISION_GROUP_3, &well_known::TURKISH_SECOND_DIVISION_GROUP_4,
                                  &well_known::TURKISH_SECOND_DIVISION_GROUP_5};
        return *keys[g - 1];
    }
    // The database's season: group clubs in their group records.
    void make_leagues(size_t lower_clubs = 12) {
        finance_manager = &money;
        firsts = lent.lend(18, rec(well_known::TURKISH_FIRST_DIVISION), well_known::TURKEY);
        groups.clear();
        for (int32_t g = 1; g <= 5; ++g)
            groups.push_back(lent.lend(g == 2 ? 11 : 10, rec(group_index(g)), well_known::TURKEY));
        lower = lent.lend(lower_clubs, rec(well_known::TURKISH_LOWER_DIVISION), well_known::TURKEY);
        first = make<TUR_FIRST>(well_known::TURKISH_FIRST_DIVISION, 2000);
        second = make<TUR_SECOND>(well_known::TURKISH_SECOND_DIVISION, 2000);
    }
    static void play(const std::vector<COMP*>& comps, const DATE& from, const DATE& to) {
        cup_play::play_days(comps, from, to, [](FIXTURE& f) { cup_play::script_result(f, 11); });
    }
    static int32_t members(const qx3_club_comp* division, const qx3_club_comp* group = nullptr) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k)
            n += database.clubs[k].division == division && (!group || database.clubs[k].reserve_division == group);
        return n;
    }
};

}  // namespace

TEST_F(TurkeyLeagues, ANewGameTurnsTheGroupRecordsIntoTheDivisionAndMakesTheFiveGroups) {
    testing::internal::CaptureStderr();
    make_leagues();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int32_t g = 1; g <= 5; ++g)
        for (const qx3_club* c : groups[static_cast<size_t>(g - 1)]) {
            EXPECT_EQ(c->division, rec(well_known::TURKISH_SECOND_DIVISION));
            EXPECT_EQ(c->reserve_division, rec(group_index(g)));
        }
    ASSERT_EQ(first->rows.size(), 18u);
    EXPECT_EQ(first->zone_counts[3], 3);
    EXPECT_EQ(first->flags, 2);
    EXPECT_EQ(first->marker, 37);
    EXPECT_EQ(first->substitutes_named, 7);
    EXPECT_EQ(first->prize_mode, 2);
    EXPECT_EQ(first->next_linked_index, rec(well_known::TURKISH_SECOND_DIVISION)->id);
    for (const LEAGUE_ROW& r : first->rows) EXPECT_EQ(money.tv[r.club], 1000000);
    ASSERT_EQ(second->rows.size(), 10u);
    EXPECT_EQ(second->parent_index, rec(well_known::TURKISH_FIRST_DIVISION)->id);
    EXPECT_EQ(second->league_flags, 2);
    EXPECT_EQ(second->zone_counts[1], 2);
    EXPECT_EQ(second->flags, 0);
    EXPECT_EQ(second->stage_code, 1000);
    EXPECT_EQ(second->planned_stage_count, 11);
    EXPECT_EQ(second->last_stage_index, 3);
    const size_t sizes[4] = {11, 10, 10, 10};
    for (int32_t i = 0; i < 4; ++i) {
        LEAGUE* s = second->league_stage(i);
        ASSERT_TRUE(s) << i;
        EXPECT_EQ(s->rows.size(), sizes[i]);
        EXPECT_EQ(s->stage_code, 1001 + i);
        EXPECT_EQ(s->league_flags, 2);
    }
    EXPECT_EQ(fixtures_of(second->record, -1, 2000), 90u);
    EXPECT_EQ(fixtures_of(second->record, 0, 2000), 110u);
    EXPECT_EQ(fixtures_of(second->record, 3, 2000), 90u);
    std::vector<qx3_club*> list;
    EXPECT_EQ(second->get_club_list(list), 51);
    // The groups' strongest clubs share position 1, the next ones 6 ...
    std::set<int> positions;
    for (const LEAGUE_ROW& r : second->rows) positions.insert(second->stats->find_team_row(r.club)->ranking_position);
    EXPECT_EQ(positions, (std::set<int>{1, 6, 11, 16, 21, 26, 31, 36, 41, 46}));
}

TEST_F(TurkeyLeagues, AGroupShortOfClubsIsLeftOutAndTheOthersAreMade) {
    firsts = lent.lend(18, rec(well_known::TURKISH_FIRST_DIVISION), well_known::TURKEY);
    for (int32_t g = 1; g <= 5; ++g) lent.lend(g == 3 ? 9 : g == 2 ? 11 : 10, rec(group_index(g)), well_known::TURKEY);
    testing::internal::CaptureStderr();
    first = make<TUR_FIRST>(well_known::TURKISH_FIRST_DIVISION, 2000);
    second = make<TUR_SECOND>(well_known::TURKISH_SECOND_DIVISION, 2000);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("tur_second.cpp 702"), std::string::npos) << out;
    EXPECT_TRUE(second->league_stage(0));
    EXPECT_FALSE(second->league_stage(1));
    EXPECT_TRUE(second->league_stage(2));
    EXPECT_TRUE(second->league_stage(3));
}

TEST_F(TurkeyLeagues, ASeasonThroughTheAutumnGroupsTheSpringGroupsAndThePlayOff) {
    testing::internal::CaptureStderr();
    make_leagues();
    play({first, second}, on(1, 7, 2000), on(31, 11, 2000));
    // The spring groups are made at the end of the autumn.
    ASSERT_EQ(second->last_stage_index, 9);
    std::vector<LEAGUE*> autumn = {second};
    for (int32_t i = 0; i < 4; ++i) autumn.push_back(second->league_stage(i));
    std::set<const qx3_club*> top_two;
    for (LEAGUE* t : autumn) {
        ASSERT_TRUE(t);
        for (size_t k = 0; k < t->rows.size(); ++k) {
            EXPECT_EQ(t->rows[k].overall.played, t->matches_per_club);
            EXPECT_EQ(t->rows[k].fate, k < 2 ? FATE_PROMOTION_PLAY_OFF : FATE_NONE) << k;
            if (k < 2) top_two.insert(t->rows[k].club);
        }
    }
    LEAGUE* promotion = second->league_stage(4);
    ASSERT_TRUE(promotion);
    ASSERT_EQ(promotion->rows.size(), 10u);
    for (const LEAGUE_ROW& r : promotion->rows) EXPECT_TRUE(top_two.count(r.club));
    EXPECT_EQ(promotion->stage_code, 1112);
    const size_t sizes[5] = {8, 9, 8, 8, 8};
    for (int32_t g = 1; g <= 5; ++g) {
        LEAGUE* c = second->league_stage(4 + g);
        ASSERT_TRUE(c) << g;
        EXPECT_EQ(c->rows.size(), sizes[g - 1]);
        EXPECT_EQ(c->stage_code, 1140 + g);
        for (const LEAGUE_ROW& r : c->rows) {
            const LEAGUE_ROW* a = autumn[static_cast<size_t>(g - 1)]->find_club_row(r.club);
            ASSERT_TRUE(a);
            EXPECT_EQ(r.overall.played, 0);
            EXPECT_EQ(r.overall.points, a->overall.points);
            EXPECT_EQ(r.overall.won, a->overall.won);
            EXPECT_EQ(r.home.goals_for, a->home.goals_for);
            EXPECT_EQ(r.away.lost, a->away.lost);
        }
    }
    EXPECT_FALSE(second->is_finished(1, 0));
    records.calls.clear();
    play({first, second}, on(1, 0, 2001), on(31, 4, 2001));
    ASSERT_EQ(second->last_stage_index, 10);
    CUP_STAGE* play_off = second->play_off();
    ASSERT_TRUE(play_off);
    ASSERT_EQ(play_off->entries.size(), 8u);
    // Places 3 to 5 of the promotion group, then the classification winners.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(play_off->entries[k].club, promotion->rows[2 + k].club);
    for (int32_t g = 1; g <= 5; ++g)
        EXPECT_EQ(play_off->entries[static_cast<size_t>(2 + g)].club, second->league_stage(4 + g)->rows[0].club);
    EXPECT_TRUE(play_off->is_finished(0, 0));
    qx3_club* winner = cup_checks::winner_of(play_off);
    ASSERT_TRUE(winner);
    EXPECT_TRUE(second->is_finished(1, 0));
    EXPECT_TRUE(first->is_season_over());
    // The fates written back into the autumn rows.
    std::map<int8_t, std::set<const qx3_club*>> fates;
    for (LEAGUE* t : autumn)
        for (const LEAGUE_ROW& r : t->rows) fates[r.fate].insert(r.club);
    EXPECT_EQ(fates[FATE_CHAMPIONS], (std::set<const qx3_club*>{promotion->rows[0].club}));
    EXPECT_EQ(fates[FATE_PROMOTED], (std::set<const qx3_club*>{promotion->rows[1].club, winner}));
    std::set<const qx3_club*> last;
    for (int32_t g = 1; g <= 5; ++g) last.insert(second->league_stage(4 + g)->rows.back().club);
    EXPECT_EQ(fates[FATE_RELEGATED], last);
    int32_t promotions = 0, relegations = 0;
    for (const auto& c : records.calls) {
        if (c.kind == "promotion") {
            ++promotions;
            EXPECT_EQ(c.value, 100);
        }
        relegations += c.kind == "relegation" && c.division == second->record;
    }
    EXPECT_EQ(promotions, 3);
    EXPECT_EQ(relegations, 5);

    // The change-over: three each way with the first division, five up
    // from the pool and five down to it, the division regrouped west to
    // east and restarted.
    std::vector<const qx3_club*> down;
    for (const LEAGUE_ROW& r : first->rows)
        if (r.fate == FATE_RELEGATED) down.push_back(r.club);
    ASSERT_EQ(down.size(), 3u);
    first->start_new_season();
    for (const qx3_club* c : down) EXPECT_EQ(c->division, second->record) << c->name;
    for (const qx3_club* c : fates[FATE_CHAMPIONS]) EXPECT_EQ(c->division, first->record);
    for (const qx3_club* c : fates[FATE_PROMOTED]) EXPECT_EQ(c->division, first->record);
    for (const qx3_club* c : last) {
        EXPECT_EQ(c->division, rec(well_known::TURKISH_LOWER_DIVISION)) << c->name;
        EXPECT_EQ(c->reserve_division, nullptr);
    }
    int32_t up = 0;
    for (const qx3_club* c : lower) up += c->division == second->record;
    EXPECT_EQ(up, 5);
    EXPECT_EQ(members(first->record), 18);
    EXPECT_EQ(members(second->record), 51);
    const int32_t sizes_after[5] = {10, 11, 10, 10, 10};
    for (int32_t g = 1; g <= 5; ++g) EXPECT_EQ(members(second->record, rec(group_index(g))), sizes_after[g - 1]);
    // West to east: no club of a group east of a club of the next.
    auto longitude = [](const qx3_club* c) {
        return c->stadium && c->stadium->city ? c->stadium->city->longtitude : 1e9;
    };
    for (int32_t g = 1; g < 5; ++g) {
        double east = -1e9, west = 1e9;
        for (int32_t k = 0; k < database.club_count; ++k) {
            const qx3_club& c = database.clubs[k];
            if (c.division != second->record) continue;
            if (c.reserve_division == rec(group_index(g))) east = std::max(east, longitude(&c));
            if (c.reserve_division == rec(group_index(g + 1))) west = std::min(west, longitude(&c));
        }
        EXPECT_LE(east, west) << g;
    }
    EXPECT_EQ(first->season_year, 2001);
    EXPECT_EQ(second->season_year, 2001);
    EXPECT_EQ(second->last_stage_index, 3);
    EXPECT_EQ(second->rows.size(), 10u);
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(second->league_stage(i)) << i;
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

TEST_F(TurkeyLeagues, ALowerPoolOfNineMovesNobody) {
    make_leagues(9);
    for (int32_t g = 1; g <= 5; ++g) {
        LEAGUE* t = second->autumn_table(g);
        ASSERT_TRUE(t);
        t->rows.back().fate = FATE_RELEGATED;
    }
    std::vector<const qx3_club*> kept;
    for (int32_t g = 1; g <= 5; ++g) kept.push_back(second->autumn_table(g)->rows.back().club);
    first->exchange_with_lower_division();
    for (const qx3_club* c : kept) EXPECT_EQ(c->division, second->record);
    for (const qx3_club* c : lower) EXPECT_EQ(c->division, rec(well_known::TURKISH_LOWER_DIVISION));
}

TEST_F(TurkeyLeagues, TheRegroupingOrderIsStrictWithClubsWithoutACityLast) {
    make_leagues();
    std::vector<qx3_club*> clubs;
    for (const auto& g : groups)
        for (qx3_club* c : g) clubs.push_back(c);
    std::vector<std::pair<qx3_club*, qx3_stadium*>> saved;
    for (size_t k = 0; k < 6; ++k) {
        saved.emplace_back(clubs[k], clubs[k]->stadium);
        clubs[k]->stadium = nullptr;
    }
    std::vector<qx3_club*> sorted = clubs;
    std::reverse(sorted.begin(), sorted.end());
    TUR_FIRST::sort_west_first(sorted);
    for (auto& [c, s] : saved) c->stadium = s;
    // The six without a city last, by id.
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(sorted[sorted.size() - 6 + k], clubs[k]);
    EXPECT_EQ(first->regroup_second_division(), 51);
}

TEST_F(TurkeyLeagues, TheSpringFatesGoBackToTheAutumnRows) {
    make_leagues();
    qx3_club* a = second->rows[0].club;
    qx3_club* b = second->league_stage(2)->rows[3].club;
    qx3_club* none = firsts[0];
    qx3_club* foreign = firsts[1];
    foreign->reserve_division = rec(well_known::TURKISH_LOWER_DIVISION);
    struct CASE {
        qx3_club* club;
        int32_t fate, stage, result;
        int8_t autumn;
        const char* call;
    } cases[] = {
        {a, FATE_CHAMPIONS, 4, 0, FATE_CHAMPIONS, "promotion"},
        {b, FATE_PROMOTED, 4, 0, FATE_PROMOTED, "promotion"},
        {a, FATE_PROMOTION_PLAY_OFF, 4, -1, FATE_NONE, nullptr},
        {b, FATE_RELEGATED, 7, 0, FATE_RELEGATED, "relegation"},
        {a, FATE_PROMOTION_PLAY_OFF, 5, 0, FATE_NONE, nullptr},
        {b, CUP_FATE_WINNER, 10, 0, FATE_PROMOTED, "promotion"},
        {a, CUP_FATE_RUNNER_UP, 10, 0, FATE_NONE, nullptr},
        {none, FATE_PROMOTED, 4, 0, FATE_NONE, nullptr},
        {a, FATE_PROMOTION_PLAY_OFF, 1, 0, FATE_NONE, "qualified"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.fate);
        LEAGUE_ROW* row = second->autumn_row(c.club);
        if (row) row->fate = FATE_NONE;
        records.calls.clear();
        uint8_t delivery = 255;
        EXPECT_EQ(second->record_club_fate(c.club, c.fate, c.stage, &delivery, nullptr, 0), c.result);
        if (row) {
            EXPECT_EQ(row->fate, c.autumn);
        }
        if (c.call) {
            ASSERT_EQ(records.calls.size(), 1u);
            EXPECT_EQ(records.calls[0].kind, c.call);
            if (std::string(c.call) == "qualified") {
                EXPECT_EQ(records.calls[0].value, 1112);
            }
        } else {
            EXPECT_TRUE(records.calls.empty());
        }
    }
    testing::internal::CaptureStderr();
    uint8_t delivery = 255;
    EXPECT_EQ(second->record_club_fate(foreign, FATE_PROMOTED, 4, &delivery, nullptr, 0), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tur_second.cpp 993"), std::string::npos);
}

TEST_F(TurkeyLeagues, TheFateTextsOfTheSpringStages) {
    make_leagues();
    qx3_club* c = second->rows[0].club;
    const std::string n = c->short_name;
    const std::string comp = second->record->short_name;
    struct CASE {
        int32_t fate, stage, full;
        std::string text;
        std::vector<int32_t> links;
    } cases[] = {
        {FATE_CHAMPIONS, 4, 0, n + " win promotion", {2005}},
        {FATE_PROMOTED, 4, 0, n + " win promotion", {2005}},
        {FATE_PROMOTION_PLAY_OFF, 4, 0, "", {}},
        {FATE_PROMOTION_PLAY_OFF, 6, 0, n + " qualify for playoff", {2005, 2000}},
        {FATE_PROMOTION_PLAY_OFF, 6, 1, n + " have qualified for the playoff of the " + comp + ".", {2005, 2000}},
        {FATE_NONE, 6, 0, "", {}},
        {CUP_FATE_WINNER, 10, 0, "", {}},
        {FATE_PROMOTION_PLAY_OFF, 2, 0, n + " reach playoffs", {2005}},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.text);
        COMP_TEXT t;
        second->build_fate_text(c->id, k.fate, nullptr, 0, k.stage, k.full, &t);
        EXPECT_EQ(nation_world::text_of(t), k.text);
        EXPECT_EQ(nation_world::link_kinds(t), k.links);
    }
    // The long forms of the promotion group and the relegation are the
    // base's.
    for (const auto& [fate, stage] : {std::pair{FATE_PROMOTED, 4}, std::pair{FATE_RELEGATED, 8}}) {
        COMP_TEXT own, base;
        second->build_fate_text(c->id, fate, nullptr, 0, stage, 1, &own);
        second->LEAGUE::build_fate_text(c->id, fate, nullptr, 0, stage, 1, &base);
        EXPECT_EQ(nation_world::text_of(own), nation_world::text_of(base));
        EXPECT_FALSE(nation_world::text_of(own).empty());
    }
}

TEST_F(TurkeyLeagues, TheStandingValues) {
    make_leagues();
    qx3_club* c = second->rows[0].club;
    auto zones = [&]() {
        TEAM_STATS_ROW* r = second->stats->find_team_row(c);
        return r ? std::vector<int>{r->zones[0], r->zones[1], r->zones[2]} : std::vector<int>{};
    };
    struct CASE {
        int32_t stage;
        uint8_t in[3];
        std::vector<int> out;
    } cases[] = {
        {-1, {1, 1, 2}, {6, 1, 36}},
        {-1, {2, 1, 3}, {31, 1, 231}},
        // 5 x (5 x 11 - 4) + 1 = 256: kept at the byte's top.
        {0, {11, 1, 11}, {255, 1, 231}},
        {4, {2, 1, 2}, {6, 1, 6}},
        {4, {4, 3, 5}, {21, 1, 26}},
        {4, {7, 6, 9}, {36, 1, 46}},
        {6, {1, 1, 9}, {6, 1, 46}},
        {10, {1, 1, 2}, {1, 1, 11}},
        {11, {3, 4, 5}, {3, 4, 5}},
    };
    for (const CASE& k : cases) {
        second->set_club_table_zones(c, k.stage, k.in[0], k.in[1], k.in[2]);
        EXPECT_EQ(zones(), k.out) << k.stage << " " << int{k.in[0]};
    }
}

TEST_F(TurkeyLeagues, TheCupsPoolsKeepToTheirSlices) {
    // Twenty clubs of last season's first division: only eighteen enter.
    std::vector<qx3_club*> top = lent.lend(20, rec(well_known::TURKISH_FIRST_DIVISION), well_known::TURKEY);
    for (qx3_club* c : top) c->last_division = rec(well_known::TURKISH_FIRST_DIVISION);
    std::vector<qx3_club*> seconds = lent.lend(35, rec(well_known::TURKISH_SECOND_DIVISION), well_known::TURKEY);
    for (size_t k = 0; k < seconds.size(); ++k) {
        seconds[k]->last_division = rec(group_index(1 + static_cast<int32_t>(k % 5)));
        seconds[k]->last_position = static_cast<int8_t>(k + 1);
    }
    // Group records share their reputation: the order is by last place.
    for (int32_t g = 2; g <= 5; ++g) ASSERT_EQ(rec(group_index(g))->reputation, rec(group_index(1))->reputation);
    std::vector<qx3_club*> pool = lent.lend(18, rec(well_known::TURKISH_LOWER_DIVISION), well_known::TURKEY);
    for (qx3_club* c : pool) c->last_division = nullptr;
    auto* cup = make<TUR_CUP>(well_known::TURKISH_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 64u);
    for (const CUP_TEAM_ENTRY& e : cup->entries) ASSERT_TRUE(e.club);
    for (size_t k = 0; k < 18; ++k) {
        EXPECT_EQ(cup->entries[63 - k].club, top[k]);
        EXPECT_EQ(cup->entries[63 - k].seed, 1);
    }
    std::set<const qx3_club*> lower(pool.begin(), pool.end());
    for (size_t k = 0; k < 16; ++k) {
        EXPECT_TRUE(lower.count(cup->entries[k].club)) << k;
        EXPECT_EQ(cup->entries[k].seed, 2);
    }
    // The group records with the larger id first, then the last place.
    std::vector<qx3_club*> order = seconds;
    std::stable_sort(order.begin(), order.end(), [](const qx3_club* a, const qx3_club* b) {
        if (a->last_division->id != b->last_division->id) return a->last_division->id > b->last_division->id;
        return a->last_position < b->last_position;
    });
    for (size_t k = 0; k < 30; ++k) EXPECT_EQ(cup->entries[45 - k].club, order[k]) << k;
    EXPECT_EQ(cup->prize_base, 600000);
    EXPECT_EQ(cup->marker, 38);
    EXPECT_EQ(cup->round_count, 7);
}

TEST_F(TurkeyLeagues, TheSuperCupsThreeClubsFromJuly2001AndWithoutOneNoSeason) {
    auto* cup = make<TUR_SUPER_CUP>(well_known::TURKISH_FOOTBALL_WRITERS_ASSOCIATION_CUP, 2000);
    EXPECT_EQ(cup->season_year, 2001);
    ASSERT_EQ(cup->rows.size(), 3u);
    std::set<const qx3_club*> three = {comp_records::club_at(well_known::GALATASARAY),
                                       comp_records::club_at(well_known::BESIKTAS),
                                       comp_records::club_at(well_known::FENERBAHCE)};
    for (const LEAGUE_ROW& r : cup->rows) EXPECT_TRUE(three.count(r.club));
    EXPECT_EQ(cup->fixture_tag, 4);
    EXPECT_EQ(cup->tie_break_rules[0], 4);
    EXPECT_EQ(cup->substitutes_named, 9);
    EXPECT_EQ(cup->substitutes_used, 9);
    EXPECT_EQ(cup->importance, 12);
    EXPECT_EQ(cup->schedule_count, 3);
    EXPECT_FALSE(cup->is_season_over());
    // Without Fenerbahce the cup has no table and its season is over.
    const int32_t kept = well_known::FENERBAHCE;
    well_known::FENERBAHCE = -1;
    testing::internal::CaptureStderr();
    cup->start_new_season();
    const std::string out = testing::internal::GetCapturedStderr();
    well_known::FENERBAHCE = kept;
    EXPECT_NE(out.find("tur_super_cup.cpp 213"), std::string::npos) << out;
    EXPECT_EQ(cup->season_year, 2002);
    EXPECT_TRUE(cup->rows.empty());
    EXPECT_TRUE(cup->is_season_over());
    cup->start_new_season();
    EXPECT_EQ(cup->rows.size(), 3u);
}
