// The English leagues: their calendars over many seasons, the Christmas
// programmes, the set-up on the mini world, the play-off with its fates,
// records and zone codes, and the pyramid's change-over.
#include "comp_world.h"

#include "Cup.h"
#include "comp_records.h"
#include "cup_stage.h"
#include "eng_common.h"
#include "eng_conf.h"
#include "eng_first.h"
#include "eng_prm.h"
#include "eng_second.h"
#include "eng_third.h"
#include "finance_manager.h"
#include "nation_frame.h"
#include "news.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

DATE day_of(const LEAGUE_SCHEDULE_ENTRY& e, int16_t year) {
    return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year), static_cast<uint16_t>(year + e.year_offset));
}
DATE on(int day, int month, int year) { return DATE::from_day_month_year(day, month, year); }

// The calendar checker: the count its format gives, no two matchdays of
// the table on one date, each within the season, the last the season's last.
void check_calendar(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t count, int16_t year, const char* what) {
    ASSERT_EQ(s.size(), count) << what << " " << year;
    std::set<int32_t> dates;
    const DATE start = on(1, 6, year), end = on(30, 5, year + 1);
    DATE last = start;
    for (size_t i = 0; i < s.size(); ++i) {
        const DATE d = day_of(s[i], year);
        EXPECT_TRUE(dates.insert(d.year * 1000 + d.day).second) << what << " " << year << " matchday " << i;
        EXPECT_TRUE(d > start && end > d) << what << " " << year << " matchday " << i;
        if (d > last) last = d;
        EXPECT_LE(s[i].time_slot, 2);
    }
    EXPECT_EQ(day_of(s.back(), year), last) << what << " " << year << ": the last entry is the last matchday";
}

}  // namespace

TEST(EnglandCalendars, EveryClassGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(england::premier_calendar(year), 38, year, "premier");
        check_calendar(england::football_league_calendar(year, true), 46, year, "first");
        check_calendar(england::football_league_calendar(year, false), 46, year, "second/third");
        check_calendar(england::conference_calendar(year), 42, year, "conference");
        for (england::LOWER d : {england::FIRST, england::SECOND, england::THIRD}) {
            const std::vector<CUP_ROUND> r = england::playoff_rounds(year, d);
            ASSERT_EQ(r.size(), 2u);
            auto draw = [&](const CUP_ROUND& x) { return DATE::from_day_of_year(x.draw_day, static_cast<uint16_t>(year + x.draw_year_offset)); };
            auto match = [&](const CUP_ROUND& x) { return DATE::from_day_of_year(x.match_day, static_cast<uint16_t>(year + x.match_year_offset)); };
            for (const CUP_ROUND& x : r) EXPECT_TRUE(match(x) > draw(x)) << year << ": draw before match";
            // The league's last matchday comes before the semi-finals' draw,
            // and the second legs four days on before the final's draw.
            EXPECT_TRUE(draw(r[0]) > day_of(england::football_league_calendar(year, false).back(), year)) << year;
            EXPECT_TRUE(draw(r[1]) > match(r[0]).add_days(r[0].replay_days)) << year;
        }
    }
}

TEST(EnglandCalendars, ThePremierSeasonOf2000) {
    const std::vector<LEAGUE_SCHEDULE_ENTRY> s = england::premier_calendar(2000);
    ASSERT_EQ(s.size(), 38u);
    EXPECT_EQ(day_of(s[0], 2000), on(19, 7, 2000));
    EXPECT_EQ(day_of(s[37], 2000), on(20, 4, 2001)) << "the Sunday nearest 19 May";
    EXPECT_EQ(day_of(s[17], 2000), on(16, 11, 2000));
    const DATE christmas[4] = {on(23, 11, 2000), on(26, 11, 2000), on(30, 11, 2000), on(1, 0, 2001)};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(day_of(s[18 + k], 2000), christmas[k]) << k;
        EXPECT_EQ(s[18 + k].moved_matches[0].notice, -1) << "no picks at Christmas";
    }
    // The second matchday: Wednesday evening with the Tuesday pick; the third
    // Sunday and Monday picks.
    EXPECT_EQ(s[1].time_slot, 2);
    EXPECT_EQ(s[1].moved_matches[0].weekday, 1);
    EXPECT_EQ(s[2].moved_matches[0].weekday, 6);
    EXPECT_EQ(s[2].moved_matches[1].weekday, 0);
    EXPECT_EQ(s[9].moved_matches[1].time_slot, 0) << "Sunday morning";
}

// 2001: the Saturdays nearest 31 January and 3 February are both 2 February
// 2002; the later goes to the next Saturday without a matchday (9 February
// holds the next one, so 16 February).
TEST(EnglandCalendars, TwoPremierMatchdaysOnOneSaturdayIn2001AreMovedApart) {
    const std::vector<LEAGUE_SCHEDULE_ENTRY> s = england::premier_calendar(2001);
    EXPECT_EQ(day_of(s[24], 2001), on(2, 1, 2002));
    EXPECT_EQ(day_of(s[25], 2001), on(16, 1, 2002));
    EXPECT_EQ(day_of(s[26], 2001), on(9, 1, 2002));
}

// Each Christmas programme, by the date of the Saturday nearest 16 December.
TEST(EnglandCalendars, EachChristmasProgrammeFollowsItsSaturday) {
    struct CASE {
        int difference;
        int days[4][3];  // day, month (0-11), slot
    } cases[] = {
        {12, {{20, 11, 1}, {27, 11, 1}, {30, 11, 2}, {3, 0, 1}}},
        {13, {{21, 11, 1}, {26, 11, 1}, {28, 11, 1}, {1, 0, 1}}},
        {14, {{22, 11, 1}, {26, 11, 1}, {29, 11, 1}, {1, 0, 1}}},
        {15, {{23, 11, 1}, {26, 11, 1}, {30, 11, 1}, {1, 0, 1}}},
        {16, {{21, 11, 2}, {26, 11, 1}, {31, 11, 1}, {4, 0, 2}}},
        {17, {{22, 11, 2}, {26, 11, 1}, {28, 11, 2}, {1, 0, 1}}},
        {18, {{26, 11, 1}, {28, 11, 2}, {2, 0, 1}, {5, 0, 2}}},
    };
    for (const CASE& c : cases) {
        england::FIXED_DAY d[4];
        ASSERT_TRUE(england::christmas_programme(c.difference, d));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d[k].day, c.days[k][0]) << c.difference << " " << k;
            EXPECT_EQ(d[k].month, c.days[k][1]) << c.difference << " " << k;
            EXPECT_EQ(d[k].slot, c.days[k][2]) << c.difference << " " << k;
            EXPECT_EQ(d[k].year_offset, c.days[k][1] == 0 ? 1 : 0);
        }
    }
    testing::internal::CaptureStderr();
    england::FIXED_DAY d[4];
    EXPECT_FALSE(england::christmas_programme(11, d));
    EXPECT_FALSE(england::christmas_programme(19, d));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    // 2009: 16 December is a Wednesday, so the Saturday is the 19th.
    const std::vector<LEAGUE_SCHEDULE_ENTRY> s = england::football_league_calendar(2009, false);
    EXPECT_EQ(day_of(s[22], 2009), on(19, 11, 2009));
    EXPECT_EQ(day_of(s[23], 2009), on(26, 11, 2009));
    EXPECT_EQ(day_of(s[24], 2009), on(28, 11, 2009));
    EXPECT_EQ(day_of(s[25], 2009), on(2, 0, 2010));
    EXPECT_EQ(day_of(s[26], 2009), on(5, 0, 2010));
}

TEST(EnglandCalendars, TheConferencesChristmasPairFollowsItsSaturday) {
    const int expected[7][2][2] = {{{23, 1}, {26, 1}}, {{21, 2}, {26, 1}}, {{26, 1}, {29, 2}}, {{26, 1}, {28, 2}},
                                   {{27, 1}, {30, 2}}, {{26, 1}, {28, 1}}, {{26, 1}, {29, 1}}};
    for (int diff = 15; diff <= 21; ++diff) {
        england::FIXED_DAY d[2];
        ASSERT_TRUE(england::conference_christmas_pair(diff, d));
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(d[k].day, expected[diff - 15][k][0]) << diff;
            EXPECT_EQ(d[k].slot, expected[diff - 15][k][1]) << diff;
            EXPECT_EQ(d[k].month, 11);
        }
    }
    // 2000: the Saturday nearest 19 December is the 16th.
    const std::vector<LEAGUE_SCHEDULE_ENTRY> s = england::conference_calendar(2000);
    EXPECT_EQ(day_of(s[20], 2000), on(16, 11, 2000));
    EXPECT_EQ(day_of(s[21], 2000), on(23, 11, 2000));
    EXPECT_EQ(day_of(s[22], 2000), on(26, 11, 2000));
    EXPECT_EQ(day_of(s[41], 2000), on(28, 3, 2001)) << "the Saturday nearest 1 May";
}

TEST(EnglandCalendars, ThePlayOffRoundsOfEachDivision) {
    struct CASE {
        england::LOWER division;
        DATE final_day;
        uint8_t final_slot;
    } cases[] = {{england::FIRST, on(28, 4, 2001), 2}, {england::SECOND, on(27, 4, 2001), 1},
                 {england::THIRD, on(26, 4, 2001), 1}};
    for (const CASE& c : cases) {
        const std::vector<CUP_ROUND> r = england::playoff_rounds(2000, c.division);
        EXPECT_EQ(r[0].round_code, 130);
        EXPECT_EQ(DATE::from_day_of_year(r[0].draw_day, static_cast<uint16_t>(2000 + r[0].draw_year_offset)), on(7, 4, 2001));
        EXPECT_EQ(DATE::from_day_of_year(r[0].match_day, static_cast<uint16_t>(2000 + r[0].match_year_offset)), on(12, 4, 2001));
        EXPECT_EQ(r[0].legs, 2);
        EXPECT_EQ(r[0].replay_days, 4);
        EXPECT_EQ(r[0].match_rules, 0x204);
        EXPECT_EQ(r[0].replay_rules, 3);
        EXPECT_EQ(r[0].venue_flags, 0);
        EXPECT_EQ(r[0].entrant_count, 4);
        EXPECT_EQ(r[1].round_code, 150);
        EXPECT_EQ(DATE::from_day_of_year(r[1].draw_day, static_cast<uint16_t>(2000 + r[1].draw_year_offset)), on(17, 4, 2001));
        EXPECT_EQ(DATE::from_day_of_year(r[1].match_day, static_cast<uint16_t>(2000 + r[1].match_year_offset)), c.final_day);
        EXPECT_EQ(r[1].time_slot, c.final_slot);
        EXPECT_EQ(r[1].venue_flags, 4) << "the national stadium";
        EXPECT_EQ(r[1].legs, 1);
        EXPECT_EQ(r[1].match_rules, 3);
        for (const CUP_ROUND& x : r) {
            EXPECT_EQ(x.fixture_type, 5) << "clash level";
            EXPECT_EQ(x.draw_rules, 0);
        }
    }
}

namespace {

// The stadium answers the change-over asks for, recorded.
struct STADIUM_CHECKS : FINANCE_MANAGER {
    bool answer = true;
    std::vector<std::pair<const qx3_club*, int32_t>> asked;  // club, flag
    bool expand_stadium(qx3_club* club, int32_t seats, int32_t capacity, const qx3_club_comp*, int32_t flag) override {
        if (flag == 1) {
            asked.push_back({club, flag});
            EXPECT_EQ(seats, 1000);
            EXPECT_EQ(capacity, 6000);
            return answer;
        }
        return true;
    }
};

// Every club's league fields, put back when the test ends: the mini world
// is shared by the program's tests.
struct CLUB_FIELDS {
    struct SAVED {
        qx3_club_comp* division;
        qx3_club_comp* last_division;
        int8_t last_position;
        decltype(qx3_club::professional_status) status;
    };
    std::vector<SAVED> saved;
    uint8_t england_selection = 0;
    CLUB_FIELDS() {
        for (int32_t i = 0; i < database.club_count; ++i) {
            const qx3_club& c = database.clubs[i];
            saved.push_back({c.division, c.last_division, static_cast<int8_t>(c.last_position), c.professional_status});
        }
        if (qx3_nation* n = comp_world::nation(well_known::ENGLAND)) england_selection = n->league_selection;
    }
    ~CLUB_FIELDS() {
        for (int32_t i = 0; i < database.club_count && static_cast<size_t>(i) < saved.size(); ++i) {
            qx3_club& c = database.clubs[i];
            c.division = saved[i].division;
            c.last_division = saved[i].last_division;
            c.last_position = saved[i].last_position;
            c.professional_status = saved[i].status;
        }
        if (qx3_nation* n = comp_world::nation(well_known::ENGLAND)) n->league_selection = england_selection;
    }
};

class EnglandLeagues : public CompWorldTest {
protected:
    CLUB_FIELDS fields;
    std::vector<std::unique_ptr<LEAGUE>> leagues;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        make_manager(2000);
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
    }
    void TearDown() override {
        for (auto& l : leagues) comp_table[static_cast<size_t>(l->record->id)] = nullptr;
        leagues.clear();
        finance_manager = nullptr;
        CompWorldTest::TearDown();
    }
    template <class T> T* make(int32_t index) {
        auto* l = new T(2000, comp_world::comp(index));
        leagues.emplace_back(l);
        comp_table[static_cast<size_t>(l->record->id)] = l;
        return l;
    }
    // The pyramid made as the English creator makes it.
    void make_pyramid(bool conference) {
        if (conference) comp_world::nation(well_known::ENGLAND)->league_selection |= 4;
        make<ENG_PRM>(well_known::ENGLISH_PREMIER_DIVISION);
        make<ENG_FIRST>(well_known::ENGLISH_FIRST_DIVISION);
        make<ENG_SECOND>(well_known::ENGLISH_SECOND_DIVISION);
        make<ENG_THIRD>(well_known::ENGLISH_THIRD_DIVISION);
        if (conference) make<ENG_CONF>(well_known::ENGLISH_CONFERENCE);
    }
    LEAGUE* at(size_t i) { return leagues[i].get(); }
    // Final fates as the framework gives them from the place counts.
    static void give_fates(LEAGUE* l) {
        const size_t n = l->rows.size();
        for (size_t i = 0; i < n; ++i) {
            LEAGUE_ROW& r = l->rows[i];
            r.fate = FATE_NONE;
            if (i < l->zone_counts[0]) r.fate = i == 0 && l->parent_index != -1 ? FATE_CHAMPIONS : FATE_PROMOTED;
            else if (i < static_cast<size_t>(l->zone_counts[0] + l->zone_counts[1])) r.fate = FATE_PROMOTION_PLAY_OFF;
            if (i >= n - l->zone_counts[3]) r.fate = FATE_RELEGATED;
        }
    }
};

}  // namespace

// Each class on a new game: its table, zones, links, ruling body, stadium
// requirement, prize fund, calendar and round robin.
TEST_F(EnglandLeagues, ANewGameSetsEachDivisionUp) {
    testing::internal::CaptureStderr();
    make_pyramid(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct CASE {
        int teams;
        int places[4];
        int32_t upper, lower;
        int32_t prize;
        int16_t capacity, seats;
        int matchdays;
        int stages;
    } cases[] = {
        {20, {0, 0, 0, 3}, -1, well_known::ENGLISH_FIRST_DIVISION, 52500000, 10000, 10000, 38, 0},
        {24, {2, 4, 0, 3}, well_known::ENGLISH_PREMIER_DIVISION, well_known::ENGLISH_SECOND_DIVISION, 21000000, -1, -1, 46, 1},
        {24, {2, 4, 0, 4}, well_known::ENGLISH_FIRST_DIVISION, well_known::ENGLISH_THIRD_DIVISION, 6000000, -1, -1, 46, 1},
        {24, {3, 4, 0, 1}, well_known::ENGLISH_SECOND_DIVISION, well_known::ENGLISH_CONFERENCE, 3000000, 6000, 1000, 46, 1},
        {22, {1, 0, 0, 3}, well_known::ENGLISH_THIRD_DIVISION, -1, 1265000, 1000, 600, 42, 0},
    };
    for (size_t i = 0; i < 5; ++i) {
        const CASE& c = cases[i];
        LEAGUE* l = at(i);
        SCOPED_TRACE(l->record->name);
        ASSERT_EQ(l->rows.size(), static_cast<size_t>(c.teams));
        for (const LEAGUE_ROW& r : l->rows) EXPECT_EQ(r.club->division, l->record);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->zone_counts[k], c.places[k]);
        EXPECT_EQ(l->parent_index, c.upper == -1 ? -1 : comp_world::comp(c.upper)->id);
        EXPECT_EQ(l->next_linked_index, c.lower == -1 ? -1 : comp_world::comp(c.lower)->id);
        EXPECT_EQ(l->marker, 9);
        EXPECT_EQ(l->prize_base, c.prize);
        EXPECT_EQ(l->prize_mode, 1);
        EXPECT_EQ(l->required_capacity, c.capacity);
        EXPECT_EQ(l->required_seats, c.seats);
        EXPECT_EQ(l->schedule_count, c.matchdays);
        EXPECT_EQ(l->planned_stage_count, c.stages);
        EXPECT_EQ(l->flags, i == 4 ? 0 : 2);
        EXPECT_EQ(l->tie_break_rules[0], 1);
        EXPECT_EQ(l->tie_break_rules[1], 2);
        EXPECT_EQ(l->tie_break_rules[2], 3);
        ASSERT_TRUE(l->stats);
        std::vector<FIXTURE> f;
        fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, l->record->id, -2, -1);
        EXPECT_EQ(f.size(), static_cast<size_t>(c.teams * (c.teams - 1))) << "every pair home and away";
    }
}

TEST_F(EnglandLeagues, WithoutItsLowerLevelsTheThirdDivisionLinksToNoConference) {
    make_pyramid(false);
    EXPECT_EQ(at(3)->next_linked_index, -1);
}

// A division one club short is not set up; the others go on.
TEST_F(EnglandLeagues, ADivisionShortOfClubsIsLeftWithoutATable) {
    qx3_club_comp* second = comp_world::comp(well_known::ENGLISH_SECOND_DIVISION);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(second);
    ASSERT_GE(clubs.size(), 24u);
    for (size_t i = 23; i < clubs.size(); ++i) clubs[i]->division = comp_world::comp(well_known::A_LOWER_DIVISION);
    testing::internal::CaptureStderr();
    make_pyramid(false);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the error box";
    EXPECT_TRUE(at(2)->rows.empty());
    EXPECT_EQ(at(1)->rows.size(), 24u);
    EXPECT_EQ(at(3)->rows.size(), 24u);
}

// The play-off: the final table's 6th, 3rd, 5th and 4th (Third Division
// 7th, 4th, 6th, 5th) in this order, the semi-finals in entry order with
// the lower-placed club at home first; a second call changes nothing.
TEST_F(EnglandLeagues, ThePlayOffTakesItsClubsInTheirOrderOnce) {
    make_pyramid(false);
    struct CASE {
        size_t league;
        int places[4];
    } cases[] = {{1, {6, 3, 5, 4}}, {2, {6, 3, 5, 4}}, {3, {7, 4, 6, 5}}};
    for (const CASE& c : cases) {
        LEAGUE* l = at(c.league);
        SCOPED_TRACE(l->record->name);
        l->advance_stage();
        ASSERT_EQ(l->last_stage_index, 0);
        auto* stage = dynamic_cast<CUP_STAGE*>(l->stages[0]);
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->stage_code, 160);
        ASSERT_EQ(stage->entries.size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(stage->entries[k].club, l->rows[c.places[k] - 1].club) << k;
        ASSERT_EQ(stage->tie_table[0].size(), 2u);
        EXPECT_EQ(stage->entries[stage->tie_table[0][0].home].club, l->rows[c.places[0] - 1].club);
        EXPECT_EQ(stage->entries[stage->tie_table[0][0].away].club, l->rows[c.places[1] - 1].club);
        EXPECT_EQ(stage->entries[stage->tie_table[0][1].home].club, l->rows[c.places[2] - 1].club);
        testing::internal::CaptureStderr();
        l->advance_stage();
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(l->stages[0], stage);
    }
}

// The play-off's fates turn into the league row's fate; the news of the
// final's winner goes to the division's managers.
TEST_F(EnglandLeagues, ThePlayOffOutcomesBecomeTheLeagueRowsFates) {
    make_pyramid(false);
    LEAGUE* first = at(1);
    struct CASE {
        int32_t outcome;
        int8_t fate;
        uint8_t delivery;
    } cases[] = {
        {CUP_FATE_IN, FATE_PROMOTION_PLAY_OFF, 255},
        {CUP_FATE_WINNER, FATE_PROMOTED, 1},
        {CUP_FATE_RUNNER_UP, FATE_NOTHING_TO_PLAY_FOR, 255},
        {CUP_FATE_OUT, FATE_NOTHING_TO_PLAY_FOR, 255},
        {CUP_FATE_THIRD, FATE_PROMOTION_PLAY_OFF, 255},
    };
    for (const CASE& c : cases) {
        LEAGUE_ROW& row = first->rows[4];
        row.fate = FATE_PROMOTION_PLAY_OFF;
        uint8_t delivery = 255;
        EXPECT_EQ(first->record_club_fate(row.club, c.outcome, 0, &delivery, nullptr, 0), 0);
        EXPECT_EQ(row.fate, c.fate) << c.outcome;
        EXPECT_EQ(delivery, c.delivery) << c.outcome;
    }
    // A club without a row changes nothing; the league's own fates always
    // give 0 so that the news is posted.
    qx3_club* outsider = at(0)->rows[0].club;
    uint8_t delivery = 255;
    EXPECT_EQ(first->record_club_fate(outsider, CUP_FATE_WINNER, 0, &delivery, nullptr, 0), 0);
    EXPECT_EQ(delivery, 255);
    for (int32_t fate : {0, 1, 3, 5, 255}) EXPECT_EQ(first->record_club_fate(first->rows[0].club, fate, -1, &delivery, nullptr, 0), 0);
}

TEST(EnglandZones, ThePlayOffBandIsMergedAndThePlayOffsPlacesLifted) {
    struct CASE {
        england::LOWER division;
        int32_t stage;
        uint8_t in[3];
        uint8_t out[3];  // expected, best, worst
    } cases[] = {
        {england::FIRST, -1, {5, 4, 6}, {5, 3, 6}},
        {england::FIRST, -1, {8, 7, 5}, {8, 7, 6}},
        {england::FIRST, -1, {2, 1, 2}, {2, 1, 2}},
        {england::SECOND, 0, {1, 1, 3}, {3, 3, 5}},
        {england::SECOND, 0, {4, 2, 4}, {4, 4, 4}},
        {england::THIRD, -1, {6, 5, 7}, {6, 4, 7}},
        {england::THIRD, -1, {9, 9, 10}, {9, 9, 10}},
        {england::THIRD, 0, {2, 1, 3}, {5, 4, 6}},
        {england::FIRST, 3, {1, 1, 2}, {1, 1, 2}},
    };
    for (const CASE& c : cases) {
        uint8_t e = c.in[0], b = c.in[1], w = c.in[2];
        england::lower_table_zones(c.division, c.stage, e, b, w);
        EXPECT_EQ(e, c.out[0]) << int(c.division) << " " << c.stage;
        EXPECT_EQ(b, c.out[1]) << int(c.division) << " " << c.stage;
        EXPECT_EQ(w, c.out[2]) << int(c.division) << " " << c.stage;
    }
}

// The pyramid's change-over with the Conference played: the exchanges in
// order, the Conference champion's ground checked, the pool's three best
// up and the Conference's last three down, the divisions' sizes kept.
TEST_F(EnglandLeagues, TheChangeOverMovesExactlyThePromotedAndRelegatedClubs) {
    STADIUM_CHECKS checks;
    finance_manager = &checks;
    make_pyramid(true);
    for (auto& l : leagues) give_fates(l.get());
    // Each play-off won by its 5th.
    for (size_t i : {1, 2, 3}) at(i)->rows[4].fate = FATE_PROMOTED;
    std::map<const qx3_club*, const qx3_club_comp*> expected;
    for (size_t i = 0; i + 1 < 5; ++i) {
        std::vector<qx3_club*> down, up;
        for (LEAGUE_ROW& r : at(i)->rows)
            if (r.fate == FATE_RELEGATED) down.push_back(r.club);
        for (LEAGUE_ROW& r : at(i + 1)->rows)
            if (r.fate == FATE_PROMOTED || r.fate == FATE_CHAMPIONS) up.push_back(r.club);
        for (size_t k = 0; k < down.size(); ++k) expected[down[k]] = k < up.size() ? at(i + 1)->record : at(i)->record;
        for (size_t k = 0; k < up.size(); ++k) expected[up[k]] = k < down.size() ? at(i)->record : at(i + 1)->record;
    }
    qx3_club_comp* pool = comp_world::comp(well_known::A_LOWER_DIVISION);
    for (LEAGUE_ROW& r : at(4)->rows)
        if (r.fate == FATE_RELEGATED) expected[r.club] = pool;
    // The Third Division's one relegated club takes the Conference champion's
    // place.
    EXPECT_EQ(expected[at(3)->rows.back().club], at(4)->record);
    std::vector<qx3_club*> risers;
    for (qx3_club* c : comp_world::clubs_of(pool))
        if (c->nation == comp_world::nation(well_known::ENGLAND)) risers.push_back(c);
    ASSERT_GE(risers.size(), 3u);
    qx3_club* champion = at(4)->rows[0].club;
    testing::internal::CaptureStderr();
    seed_random(3);
    at(0)->start_new_season();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(checks.asked.size(), 1u);
    EXPECT_EQ(checks.asked[0].first, champion) << "the Conference's first place";
    for (auto& [club, division] : expected) EXPECT_EQ(club->division, division) << club->name;
    int came_up = 0;
    for (qx3_club* c : risers) came_up += c->division == at(4)->record;
    EXPECT_EQ(came_up, 3);
    // Every league has its new season with its full table.
    const size_t sizes[5] = {20, 24, 24, 24, 22};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(at(i)->rows.size(), sizes[i]) << at(i)->record->name;
        EXPECT_EQ(at(i)->season_year, 2001) << at(i)->record->name;
        EXPECT_EQ(comp_world::clubs_of(at(i)->record).size(), sizes[i]) << at(i)->record->name;
    }
}

// The champion's ground fails: it stays down, the Third Division's last
// club stays up, and both divisions hear of it (news 35).
TEST_F(EnglandLeagues, AConferenceChampionWhoseGroundFailsStaysDown) {
    STADIUM_CHECKS checks;
    checks.answer = false;
    finance_manager = &checks;
    make_pyramid(true);
    for (auto& l : leagues) give_fates(l.get());
    qx3_club* champion = at(4)->rows[0].club;
    qx3_club* last = at(3)->rows.back().club;
    std::vector<std::pair<int32_t, const void*>> news;
    news_delivery_observer = [&](const NEWS_ITEM& item, NEWS_DELIVERY, const void* target) {
        if (item.type == 35) news.push_back({item.arguments[1], target});
    };
    testing::internal::CaptureStderr();
    at(0)->process_promotion_relegation(1);
    testing::internal::GetCapturedStderr();
    news_delivery_observer = nullptr;
    EXPECT_EQ(champion->division, at(4)->record);
    EXPECT_EQ(last->division, at(3)->record);
    EXPECT_EQ(at(3)->rows.back().fate, FATE_NOTHING_TO_PLAY_FOR);
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].first, champion->id);
    std::set<const void*> to{news[0].second, news[1].second};
    EXPECT_EQ(to, (std::set<const void*>{at(3)->record, at(4)->record}));
}

// Without the Conference league, the Conference division's club of highest
// reputation (up to the swaps within the top tenth) replaces the Third
// Division's relegated club.
TEST_F(EnglandLeagues, WithoutTheConferenceItsBestClubComesUp) {
    make_pyramid(false);
    for (auto& l : leagues) give_fates(l.get());
    qx3_club_comp* conference = comp_world::comp(well_known::ENGLISH_CONFERENCE);
    std::vector<qx3_club*> candidates = comp_world::clubs_of(conference);
    ASSERT_FALSE(candidates.empty());
    qx3_club* best = candidates[0];
    for (qx3_club* c : candidates)
        if (c->reputation > best->reputation) best = c;
    // The best club's ground passes as it stands.
    ASSERT_TRUE(best->stadium);
    const int32_t capacity = best->stadium->capacity, seats = best->stadium->seating_capacity;
    best->stadium->capacity = std::max(best->stadium->capacity, 6000);
    best->stadium->seating_capacity = std::max(best->stadium->seating_capacity, 1000);
    qx3_club* last = at(3)->rows.back().club;
    testing::internal::CaptureStderr();
    at(0)->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(last->division, conference);
    EXPECT_EQ(best->division, at(3)->record) << "fewer than ten candidates: no swap";
    EXPECT_EQ(at(3)->rows.size(), 24u);
    best->stadium->capacity = capacity;
    best->stadium->seating_capacity = seats;
}

// Professional status after the change-over: the Third Division's clubs
// become professional, a Conference amateur semi-professional.
TEST_F(EnglandLeagues, TheChangeOverSetsTheClubsProfessionalStatus) {
    make_pyramid(true);
    for (auto& l : leagues) give_fates(l.get());
    qx3_club* third_club = at(3)->rows[10].club;
    qx3_club* conf_club = at(4)->rows[10].club;
    third_club->professional_status = 2;
    conf_club->professional_status = 3;
    testing::internal::CaptureStderr();
    at(0)->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(third_club->professional_status, 1);
    EXPECT_EQ(conf_club->professional_status, 2);
}
