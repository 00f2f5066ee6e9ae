// The Scottish leagues: their calendars over many seasons and the Christmas
// matchday, the set-up of 1999 and of 2000, the Premier Division's split
// with its order (also after a load), the 1999 play-off group with its
// fates, texts and zone codes, and the change-over of the chain.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "league_stage.h"
#include "sco_common.h"
#include "sco_first.h"
#include "sco_prm.h"
#include "sco_second.h"
#include "sco_third.h"

#include <gtest/gtest.h>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(ScotlandCalendars, EveryCalendarGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(scotland::premier_calendar(year), year == 1999 ? 36 : 38, year, "premier");
        check_calendar(scotland::first_calendar(year), 36, year, "first");
        check_calendar(scotland::lower_calendar(year), 36, year, "second/third");
        check_calendar(scotland::split_group_calendar(year), 5, year, "split group");
        check_calendar(scotland::playoff_group_calendar(year), 3, year, "play-off group");
        // The split groups play on the premier calendar's last five dates.
        if (year != 1999) {
            const auto p = scotland::premier_calendar(year);
            const auto g = scotland::split_group_calendar(year);
            for (size_t k = 0; k < 5; ++k) EXPECT_EQ(day_of(g[k], year), day_of(p[33 + k], year)) << year << " " << k;
        }
    }
}

TEST(ScotlandCalendars, ThePremierSeasonsOf1999And2000) {
    const auto old = scotland::premier_calendar(1999);
    EXPECT_EQ(day_of(old[0], 1999), on(31, 6, 1999));
    EXPECT_EQ(old[34].moved_matches[0].notice, -1) << "13 May: no pick";
    const auto s = scotland::premier_calendar(2000);
    EXPECT_EQ(day_of(s[0], 2000), on(5, 7, 2000)) << "the Saturday nearest 7 August";
    // The Sunday pick: one match to the Sunday afternoon, kind 2; only pick.
    EXPECT_EQ(s[0].moved_matches[0].weekday, 6);
    EXPECT_EQ(s[0].moved_matches[0].time_slot, 1);
    EXPECT_EQ(s[0].moved_matches[0].notice, 2);
    EXPECT_EQ(s[0].moved_matches[1].notice, -1);
    EXPECT_EQ(s[0].time_slot, 1);
    // Matchday 30: the Wednesday nearest 5 April, in the evening, no pick.
    EXPECT_EQ(day_of(s[29], 2000), on(4, 3, 2001));
    EXPECT_EQ(s[29].time_slot, 2);
    EXPECT_EQ(s[29].moved_matches[0].notice, -1);
    EXPECT_EQ(s[34].moved_matches[0].notice, -1) << "6 May: no pick";
    EXPECT_EQ(s[36].moved_matches[0].notice, 2) << "13 May: the Sunday pick";
    // The first division's Monday evening nearest 3 January.
    const auto f = scotland::first_calendar(2000);
    EXPECT_EQ(day_of(f[20], 2000), on(1, 0, 2001));
    EXPECT_EQ(f[20].time_slot, 2);
    EXPECT_EQ(f[0].moved_matches[0].notice, -1) << "no picks below the Premier Division";
    // 2002: the Saturdays nearest 26 February and 4 March are both 1 March
    // 2003; the second is played on the Wednesday evening after, without
    // its pick.
    struct CLASH {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s;
        size_t entry;
    } clashes[] = {{scotland::premier_calendar(2002), 24}, {scotland::first_calendar(2002), 27},
                   {scotland::lower_calendar(2002), 26}};
    for (const CLASH& c : clashes) {
        EXPECT_EQ(day_of(c.s[c.entry - 1], 2002), on(1, 2, 2003));
        EXPECT_EQ(day_of(c.s[c.entry], 2002), on(5, 2, 2003));
        EXPECT_EQ(c.s[c.entry].time_slot, 2);
        EXPECT_EQ(c.s[c.entry].moved_matches[0].notice, -1);
    }
    // The play-off group at the stadium rules' venues.
    for (const auto& e : scotland::playoff_group_calendar(1999)) EXPECT_EQ(e.venue_flags, 40);
}

TEST(ScotlandCalendars, TheChristmasMatchdayForEachDistanceOfItsSaturday) {
    struct CASE {
        int d;
        int day;
        int premier_slot, other_slot;
    } cases[] = {{14, 26, 2, 2}, {15, 26, 2, 2}, {16, 26, 2, 2}, {17, 26, 1, 1},
                 {18, 26, 1, 1}, {19, 27, 1, 1}, {20, 28, 1, 2}, {21, 26, 2, 2}};
    testing::internal::CaptureStderr();
    for (const CASE& c : cases) {
        const scotland::CHRISTMAS_DAY p = scotland::christmas_matchday(c.d, true);
        const scotland::CHRISTMAS_DAY o = scotland::christmas_matchday(c.d, false);
        EXPECT_EQ(p.day, c.day) << c.d;
        EXPECT_EQ(o.day, c.day) << c.d;
        EXPECT_EQ(p.weekday, -1) << "a fixed date";
        EXPECT_EQ(o.weekday, -1);
        EXPECT_EQ(p.slot, c.premier_slot) << c.d;
        EXPECT_EQ(o.slot, c.other_slot) << c.d;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Another distance: reported; the Premier Division on 26 December in the
    // evening, the others on the Saturday nearest it.
    for (int d : {13, 22}) {
        testing::internal::CaptureStderr();
        const scotland::CHRISTMAS_DAY p = scotland::christmas_matchday(d, true);
        const scotland::CHRISTMAS_DAY o = scotland::christmas_matchday(d, false);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << d;
        EXPECT_EQ(p.day, 26);
        EXPECT_EQ(p.weekday, -1);
        EXPECT_EQ(p.slot, 2);
        EXPECT_EQ(o.day, 26);
        EXPECT_EQ(o.weekday, 5);
        EXPECT_EQ(o.slot, 1);
    }
    // 2004: 18 December is a Saturday, so the matchday after it is Sunday
    // 26 December in the afternoon. 2002: the Saturday nearest 18 December
    // is the 21st: 28 December, afternoon in the Premier Division, evening
    // below it.
    struct SEASON {
        int16_t year;
        int day;
        int premier_slot, other_slot;
    } seasons[] = {{2004, 26, 1, 1}, {2002, 28, 1, 2}};
    for (const SEASON& s : seasons) {
        const auto p = scotland::premier_calendar(s.year);
        const auto f = scotland::first_calendar(s.year);
        const auto l = scotland::lower_calendar(s.year);
        EXPECT_EQ(day_of(p[18], s.year), on(s.day, 11, s.year)) << s.year;
        EXPECT_EQ(p[18].time_slot, s.premier_slot) << s.year;
        EXPECT_EQ(p[18].moved_matches[0].notice, -1) << "no pick at Christmas";
        EXPECT_EQ(day_of(f[19], s.year), on(s.day, 11, s.year)) << s.year;
        EXPECT_EQ(f[19].time_slot, s.other_slot) << s.year;
        EXPECT_EQ(day_of(l[18], s.year), on(s.day, 11, s.year)) << s.year;
        EXPECT_EQ(l[18].time_slot, s.other_slot) << s.year;
    }
}

namespace {

class ScotlandLeagues : public nation_world::NationLeagues {
protected:
    std::vector<LEAGUE*> chain;
    void make_pyramid(int16_t year) {
        const int32_t divisions[4] = {well_known::SCOTTISH_PREMIER_DIVISION, well_known::SCOTTISH_FIRST_DIVISION,
                                      well_known::SCOTTISH_SECOND_DIVISION, well_known::SCOTTISH_THIRD_DIVISION};
        for (int k = 0; k < 4; ++k)
            lent.lend(k == 0 && year != 1999 ? 12 : 10, comp_world::comp(divisions[k]), well_known::SCOTLAND);
        chain = {make<SCO_PRM>(divisions[0], year), make<SCO_FIRST>(divisions[1], year),
                 make<SCO_SECOND>(divisions[2], year), make<SCO_THIRD>(divisions[3], year)};
    }
    SCO_PRM* premier() { return static_cast<SCO_PRM*>(chain[0]); }
    SCO_FIRST* first() { return static_cast<SCO_FIRST*>(chain[1]); }
    // A table after its matches: descending points, all played.
    static void play_out(LEAGUE* l, int played) {
        for (size_t i = 0; i < l->rows.size(); ++i) {
            LEAGUE_ROW& r = l->rows[i];
            r.overall.played = static_cast<uint8_t>(played);
            r.overall.points = static_cast<int16_t>(100 - 3 * static_cast<int>(i));
            r.overall.goals_for = static_cast<int16_t>(60 - static_cast<int>(i));
        }
        l->sort_table();
    }
    // The clubs of the fixtures of a stage code.
    static std::set<const qx3_club*> clubs_of_code(const LEAGUE* l, int16_t code, size_t* count) {
        std::vector<FIXTURE> f;
        fix_man->get_fixtures(0, 2000, 364, 2001, -1, &f, l->record->id, -2, -1);
        std::set<const qx3_club*> out;
        *count = 0;
        for (const FIXTURE& x : f)
            if (x.stage_code == code) {
                ++*count;
                out.insert(x.home);
                out.insert(x.away);
                EXPECT_EQ(x.stage_index, -1) << "the league's own table";
            }
        return out;
    }
};

}  // namespace

// The 1999 season: ten clubs meeting four times, a relegation play-off
// place, the First Division's play-off stage planned; no prize fund below
// the First Division.
TEST_F(ScotlandLeagues, TheSeasonOf1999SetsEachDivisionUp) {
    make_manager(1999);
    testing::internal::CaptureStderr();
    make_pyramid(1999);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct CASE {
        size_t teams;
        int places[4];
        int32_t prize;
        uint8_t prize_mode;
        int stages;
        uint8_t flags;
    } cases[] = {
        {10, {0, 0, 1, 0}, 2750000, 1, 0, 2},
        {10, {1, 2, 0, 0}, 1375000, 1, 1, 0},
        {10, {2, 0, 0, 0}, 0, 2, 0, 0},
        {10, {2, 0, 0, 0}, 0, 2, 0, 0},
    };
    for (size_t i = 0; i < 4; ++i) {
        const CASE& c = cases[i];
        LEAGUE* l = chain[i];
        SCOPED_TRACE(l->record->name);
        ASSERT_EQ(l->rows.size(), c.teams);
        EXPECT_EQ(l->round_count, 4);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->zone_counts[k], c.places[k]);
        EXPECT_EQ(l->prize_base, c.prize);
        EXPECT_EQ(l->prize_mode, c.prize_mode);
        EXPECT_EQ(l->planned_stage_count, c.stages);
        EXPECT_EQ(l->flags, c.flags);
        EXPECT_EQ(l->marker, 24);
        EXPECT_EQ(l->schedule_count, 36);
        EXPECT_EQ(l->matches_per_club, 36);
        EXPECT_EQ(l->substitutes_named, 5);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(l->record, -1, 1999), 180u) << "four meetings";
    }
    EXPECT_EQ(chain[0]->required_capacity, 10000);
    EXPECT_EQ(chain[0]->required_seats, 10000);
    EXPECT_EQ(chain[0]->parent_index, -1);
    EXPECT_EQ(chain[0]->next_linked_index, chain[1]->record->id);
    EXPECT_EQ(chain[3]->parent_index, chain[2]->record->id);
    EXPECT_EQ(chain[3]->next_linked_index, -1);
}

// From 2000: twelve clubs meeting three times (33 of the 38 entries), 38
// matches a club with the split group, two relegated from the First and
// Second Divisions.
TEST_F(ScotlandLeagues, TheSeasonOf2000SetsEachDivisionUp) {
    finance_manager = &money;
    testing::internal::CaptureStderr();
    make_pyramid(2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    LEAGUE* p = chain[0];
    ASSERT_EQ(p->rows.size(), 12u);
    EXPECT_EQ(p->round_count, 3);
    EXPECT_EQ(p->schedule_count, 33);
    EXPECT_EQ(p->matches_per_club, 38);
    EXPECT_EQ(p->prize_base, 3900000);
    EXPECT_EQ(p->custom_compare, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p->zone_counts[k], k == 3 ? 1 : 0);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(p->record, -1, 2000), 198u);
    const int places[3][4] = {{1, 0, 0, 2}, {2, 0, 0, 2}, {2, 0, 0, 0}};
    for (size_t i = 1; i < 4; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(chain[i]->zone_counts[k], places[i - 1][k]) << i;
    EXPECT_EQ(chain[1]->planned_stage_count, 0);
    // Every Premier Division club is paid 500,000 of television money.
    for (const LEAGUE_ROW& r : p->rows) EXPECT_EQ(money.tv[r.club], 500000) << r.club->name;
    EXPECT_EQ(money.tv.size(), 12u);
}

// The split: not while one club has played 32; at the first end of day on
// which all have played 33, once, the top six in one group and the bottom
// six in the other; from then on a bottom-six club never ranks above the
// sixth, also in a game saved and loaded.
TEST_F(ScotlandLeagues, TheSplitComesOnceAndKeepsTheTopSixAbove) {
    make_pyramid(2000);
    SCO_PRM* p = premier();
    play_out(p, 33);
    // The sixth and the seventh level on points.
    p->rows[6].overall.points = p->rows[5].overall.points;
    p->rows[11].overall.played = 32;
    p->sort_table();
    const DATE today = on(14, 3, 2001);
    size_t count = 0;
    p->process_day(&today, 1);
    clubs_of_code(p, scotland::CHAMPIONSHIP_GROUP, &count);
    EXPECT_EQ(count, 0u) << "a club has still to play its 33rd";
    EXPECT_EQ(p->round_count, 3);
    for (auto& r : p->rows) r.overall.played = 33;
    std::vector<const qx3_club*> order;
    p->sort_table();
    for (const LEAGUE_ROW& r : p->rows) order.push_back(r.club);
    p->process_day(&today, 0);
    clubs_of_code(p, scotland::CHAMPIONSHIP_GROUP, &count);
    EXPECT_EQ(count, 0u) << "only at an end of day";
    p->process_day(&today, 1);
    EXPECT_EQ(p->round_count, 4);
    EXPECT_EQ(p->custom_compare, &SCO_PRM::compare_split_halves);
    const std::set<const qx3_club*> top = clubs_of_code(p, scotland::CHAMPIONSHIP_GROUP, &count);
    EXPECT_EQ(count, 15u);
    EXPECT_EQ(top, std::set<const qx3_club*>(order.begin(), order.begin() + 6));
    const std::set<const qx3_club*> bottom = clubs_of_code(p, scotland::RELEGATION_GROUP, &count);
    EXPECT_EQ(count, 15u);
    EXPECT_EQ(bottom, std::set<const qx3_club*>(order.begin() + 6, order.end()));
    p->process_day(&today, 1);
    clubs_of_code(p, scotland::CHAMPIONSHIP_GROUP, &count);
    EXPECT_EQ(count, 15u) << "the split is made once";
    // The seventh wins its five group matches, the sixth loses all five.
    p->rows[6].overall.played = p->rows[5].overall.played = 38;
    p->rows[6].overall.points = static_cast<int16_t>(p->rows[6].overall.points + 15);
    p->rows[11].overall.points = 200;
    p->sort_table();
    EXPECT_EQ(p->rows[5].club, order[5]);
    EXPECT_EQ(p->rows[7].club, order[6]);
    // The twelfth after 33 matches, now with the most points: seventh at best.
    EXPECT_EQ(p->rows[6].club, order[11]);
    // Saved and loaded: the split order holds at once.
    ASSERT_EQ(p->save_file(1), 1);
    SCO_PRM loaded(2000, p->record);
    EXPECT_EQ(loaded.round_count, 4);
    EXPECT_EQ(loaded.custom_compare, &SCO_PRM::compare_split_halves);
    ASSERT_EQ(loaded.rows.size(), 12u);
    loaded.sort_table();
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(loaded.rows[i].club, p->rows[i].club) << i;
    EXPECT_EQ(loaded.schedule_count, 33);
    // A season without the split has no split order after a load.
    p->round_count = 3;
    ASSERT_EQ(p->save_file(1), 1);
    SCO_PRM unsplit(2000, p->record);
    EXPECT_EQ(unsplit.custom_compare, nullptr);
}

TEST(ScotlandSplit, TheHalvesCompareByThePlaceAfterThe33rdMatch) {
    LEAGUE_ROW a, b;
    a.position_history.assign(38, 0);
    b.position_history.assign(38, 0);
    a.position_history[32] = 5;
    b.position_history[32] = 6;
    EXPECT_EQ(SCO_PRM::compare_split_halves(a, b), -1);
    EXPECT_EQ(SCO_PRM::compare_split_halves(b, a), 1);
    b.position_history[32] = 0;
    EXPECT_EQ(SCO_PRM::compare_split_halves(a, b), 0) << "both in the top six: points decide";
}

// The 1999 play-off group: the First Division's two play-off clubs in table
// order and then the Premier Division's tenth, once the Premier Division
// has finished.
TEST_F(ScotlandLeagues, ThePlayOffGroupOf1999) {
    make_manager(1999);
    make_pyramid(1999);
    SCO_FIRST* f = first();
    play_out(f, 36);
    f->end_of_stage();
    ASSERT_EQ(f->rows[1].fate, FATE_PROMOTION_PLAY_OFF);
    ASSERT_EQ(f->rows[2].fate, FATE_PROMOTION_PLAY_OFF);
    // The Premier Division still has matches to play: asked again later.
    f->advance_stage();
    EXPECT_EQ(f->last_stage_index, -1);
    play_out(premier(), 36);
    f->advance_stage();
    ASSERT_EQ(premier()->rows[9].fate, FATE_RELEGATION_PLAY_OFF);
    ASSERT_EQ(f->last_stage_index, 0);
    auto* group = dynamic_cast<LEAGUE_STAGE*>(f->stages[0]);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->rows.size(), 3u);
    std::set<const qx3_club*> clubs{group->rows[0].club, group->rows[1].club, group->rows[2].club};
    EXPECT_EQ(clubs, (std::set<const qx3_club*>{f->rows[1].club, f->rows[2].club, premier()->rows[9].club}));
    EXPECT_EQ(group->stage_code, 160);
    EXPECT_EQ(group->own_stage_index, 0);
    EXPECT_EQ(group->round_count, 1);
    EXPECT_EQ(group->fixture_tag, 5);
    EXPECT_EQ(group->tie_break_rules[2], 4) << "head-to-head third";
    EXPECT_EQ(group->zone_counts[0], 2);
    EXPECT_EQ(group->league_flags, 34);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(f->record, 0, 1999), 3u);
    testing::internal::CaptureStderr();
    f->advance_stage();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "no further stage";
    EXPECT_EQ(f->stages[0], group);
}

// Without its two play-off clubs the First Division makes no group, counts
// no stage and can finish its season.
TEST_F(ScotlandLeagues, WithoutAPlayOffGroupNoStageIsCounted) {
    make_manager(1999);
    make_pyramid(1999);
    SCO_FIRST* f = first();
    play_out(f, 36);
    play_out(premier(), 36);
    f->rows[2].fate = FATE_NONE;
    testing::internal::CaptureStderr();
    f->advance_stage();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f->last_stage_index, -1);
    EXPECT_EQ(f->planned_stage_count, 0);
    EXPECT_TRUE(f->is_finished(1, 0));
}

// The play-off group's outcomes: records, the rows' fates in the two
// divisions, the division returned, and the texts built from it.
TEST_F(ScotlandLeagues, ThePlayOffGroupsFatesAndTexts) {
    make_manager(1999);
    make_pyramid(1999);
    SCO_FIRST* f = first();
    qx3_club* riser = f->rows[1].club;
    qx3_club* tenth = premier()->rows[9].club;
    const std::string riser_name = riser->short_name, tenth_name = tenth->short_name, comp = f->record->name;
    struct CASE {
        qx3_club* club;
        int32_t fate;
        int8_t row_fate;
        const char* record;  // the staff record made, or none
        std::string head, full;
    } cases[] = {
        {riser, FATE_PROMOTED, FATE_PROMOTED, "promotion", riser_name + " win promotion",
         riser_name + " have finished in the top two places of the " + comp + " playoff group."},
        {riser, FATE_NOTHING_TO_PLAY_FOR, FATE_NOTHING_TO_PLAY_FOR, nullptr, riser_name + " miss out on promotion",
         riser_name + " have finished bottom of the " + comp + " playoff group."},
        {tenth, FATE_PROMOTED, FATE_NOTHING_TO_PLAY_FOR, nullptr, tenth_name + " avoid relegation",
         tenth_name + " have finished in the top two places of the " + comp + " playoff group."},
        {tenth, FATE_NOTHING_TO_PLAY_FOR, FATE_RELEGATED, "relegation", tenth_name + " relegated",
         tenth_name + " have finished bottom of the " + comp + " playoff group."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.head);
        records.calls.clear();
        LEAGUE* own = c.club == riser ? static_cast<LEAGUE*>(f) : premier();
        const int32_t value = f->record_club_fate(c.club, c.fate, 0, nullptr, nullptr, 0);
        EXPECT_EQ(value, own->record->id);
        EXPECT_EQ(own->find_club_row(c.club)->fate, c.row_fate);
        if (c.record) {
            ASSERT_EQ(records.calls.size(), 1u);
            EXPECT_EQ(records.calls[0].kind, c.record);
            EXPECT_EQ(records.calls[0].division, own->record);
            if (c.club == riser) {
                EXPECT_EQ(records.calls[0].value, 50);
            }
        } else {
            EXPECT_TRUE(records.calls.empty());
        }
        COMP_TEXT head, full;
        f->build_fate_text(c.club->id, c.fate, nullptr, value, 0, 0, &head);
        f->build_fate_text(c.club->id, c.fate, nullptr, value, 0, 1, &full);
        EXPECT_EQ(nation_world::text_of(head), c.head);
        EXPECT_EQ(nation_world::text_of(full), c.full);
        EXPECT_EQ(nation_world::link_kinds(head), (std::vector<int32_t>{2005}));
        EXPECT_EQ(nation_world::link_kinds(full), (std::vector<int32_t>{2005, 2000}));
    }
    // A club of neither table changes nothing; the league's own fates give
    // the base's records and texts.
    qx3_club* outsider = chain[2]->rows[0].club;
    EXPECT_EQ(f->record_club_fate(outsider, FATE_PROMOTED, 0, nullptr, nullptr, 0), 0);
    records.calls.clear();
    EXPECT_EQ(f->record_club_fate(riser, FATE_PROMOTION_PLAY_OFF, -1, nullptr, nullptr, 0), 0);
    EXPECT_EQ(f->record_club_fate(riser, FATE_CHAMPIONS, -1, nullptr, nullptr, 0), 0);
    ASSERT_EQ(records.calls.size(), 2u);
    EXPECT_EQ(records.calls[0], (nation_world::RECORDS::CALL{"qualified", riser, f->record, 160}));
    EXPECT_EQ(records.calls[1].kind, "champions");
    COMP_TEXT base;
    f->build_fate_text(riser->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 0, &base);
    EXPECT_EQ(nation_world::text_of(base), riser_name + " reach playoffs");
    // The Premier Division's records: only its own level.
    records.calls.clear();
    EXPECT_EQ(premier()->record_club_fate(tenth, FATE_RELEGATED, 0, nullptr, nullptr, 0), 0);
    EXPECT_TRUE(records.calls.empty());
    EXPECT_EQ(premier()->record_club_fate(tenth, FATE_PROMOTION_PLAY_OFF, -1, nullptr, nullptr, 0), 0);
    EXPECT_EQ(premier()->record_club_fate(tenth, FATE_RELEGATED, -1, nullptr, nullptr, 0), 0);
    ASSERT_EQ(records.calls.size(), 2u);
    EXPECT_EQ(records.calls[0], (nation_world::RECORDS::CALL{"qualified", tenth, premier()->record, 1099}));
    EXPECT_EQ(records.calls[1].kind, "relegation");
    // The Premier Division's unused texts for a qualification for the
    // championship group.
    COMP_TEXT q_head, q_full, none;
    premier()->build_fate_text(tenth->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 0, &q_head);
    premier()->build_fate_text(tenth->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 1, &q_full);
    EXPECT_EQ(nation_world::text_of(q_head), tenth_name + " qualify for championship group");
    EXPECT_EQ(nation_world::text_of(q_full), tenth_name + " have qualified for the championship group stage of the " +
                                                 premier()->record->short_name + ".");
    premier()->build_fate_text(tenth->id, FATE_RELEGATED, nullptr, 0, 4, 0, &none);
    EXPECT_EQ(nation_world::text_of(none), "") << "no such stage";
}

// The zone codes of 1999: the Premier Division's tenth never settled; the
// play-off group's places mapped onto the clubs' own tables.
TEST_F(ScotlandLeagues, TheZoneCodesOf1999) {
    make_manager(1999);
    make_pyramid(1999);
    SCO_FIRST* f = first();
    SCO_PRM* p = premier();
    qx3_club* riser = f->rows[1].club;
    qx3_club* tenth = p->rows[9].club;
    auto zones = [](LEAGUE* l, qx3_club* c) {
        TEAM_STATS_ROW* r = l->stats->find_team_row(c);
        return r ? std::vector<int>{r->zones[0], r->zones[1], r->zones[2]} : std::vector<int>{};
    };
    struct CASE {
        LEAGUE* caller;
        qx3_club* club;
        int32_t stage;
        uint8_t in[3];
        LEAGUE* table;
        std::vector<int> out;
    } cases[] = {
        {p, tenth, -1, {10, 10, 10}, p, {10, 9, 10}},
        {p, tenth, -1, {9, 8, 10}, p, {9, 8, 10}},
        {f, riser, -1, {2, 2, 3}, f, {2, 1, 3}},
        {f, riser, 0, {2, 1, 3}, f, {3, 1, 3}},
        {f, riser, 0, {1, 1, 2}, f, {1, 1, 3}},
        {f, tenth, 0, {1, 1, 2}, p, {8, 8, 10}},
        {f, tenth, 0, {3, 2, 3}, p, {10, 10, 10}},
        {f, riser, 1, {2, 2, 3}, f, {2, 2, 3}},
    };
    for (const CASE& c : cases) {
        c.caller->set_club_table_zones(c.club, c.stage, c.in[0], c.in[1], c.in[2]);
        EXPECT_EQ(zones(c.table, c.club), c.out) << c.club->name << " " << c.stage << " " << int(c.in[0]);
    }
}

// The change-over of 1999: the play-off group's rows decide, the champion
// goes up without a partner, "Elgin City" and "Peterhead" join the Third
// Division; the Premier Division of 2000 has twelve clubs.
TEST_F(ScotlandLeagues, TheChangeOverOf1999BringsTheNewFormat) {
    make_manager(1999);
    make_pyramid(1999);
    qx3_club* elgin = comp_records::club_at(well_known::ELGIN_CITY);
    qx3_club* peterhead = comp_records::club_at(well_known::PETERHEAD);
    ASSERT_TRUE(elgin && peterhead);
    for (LEAGUE* l : chain)
        for (LEAGUE_ROW& r : l->rows) r.fate = FATE_NONE;
    // The tenth lost the play-off group: both First Division clubs go up.
    premier()->rows[9].fate = FATE_RELEGATED;
    first()->rows[0].fate = FATE_CHAMPIONS;
    first()->rows[1].fate = FATE_PROMOTED;
    first()->rows[2].fate = FATE_PROMOTED;
    chain[2]->rows[0].fate = FATE_CHAMPIONS;
    chain[2]->rows[1].fate = FATE_PROMOTED;
    chain[3]->rows[0].fate = FATE_CHAMPIONS;
    chain[3]->rows[1].fate = FATE_PROMOTED;
    std::map<const qx3_club*, const qx3_club_comp*> expected;
    expected[premier()->rows[9].club] = first()->record;
    for (int k = 0; k < 3; ++k) expected[first()->rows[k].club] = premier()->record;
    for (int k = 0; k < 2; ++k) expected[chain[2]->rows[k].club] = first()->record;
    for (int k = 0; k < 2; ++k) expected[chain[3]->rows[k].club] = chain[2]->record;
    expected[elgin] = chain[3]->record;
    expected[peterhead] = chain[3]->record;
    testing::internal::CaptureStderr();
    premier()->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (auto& [club, division] : expected) EXPECT_EQ(club->division, division) << club->name;
    const size_t sizes[4] = {12, 10, 10, 10};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chain[i]->rows.size(), sizes[i]) << chain[i]->record->name;
        EXPECT_EQ(comp_world::clubs_of(chain[i]->record).size(), sizes[i]) << chain[i]->record->name;
        EXPECT_EQ(chain[i]->season_year, 2000);
    }
    EXPECT_EQ(premier()->matches_per_club, 38);
    EXPECT_EQ(premier()->schedule_count, 33);
    EXPECT_EQ(first()->planned_stage_count, 0);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(premier()->record, -1, 2000), 198u) << "three meetings";
}

// Without "Elgin City" the step reports it and brings "Peterhead" alone.
TEST_F(ScotlandLeagues, AMissingClubOf1999IsReportedAndSkipped) {
    make_manager(1999);
    make_pyramid(1999);
    for (LEAGUE* l : chain)
        for (LEAGUE_ROW& r : l->rows) r.fate = FATE_NONE;
    const int32_t elgin = well_known::ELGIN_CITY;
    well_known::ELGIN_CITY = -1;
    testing::internal::CaptureStderr();
    premier()->start_new_season();
    const std::string out = testing::internal::GetCapturedStderr();
    well_known::ELGIN_CITY = elgin;
    EXPECT_NE(out.find("sco_prm.cpp 200"), std::string::npos) << out;
    EXPECT_EQ(comp_records::club_at(well_known::PETERHEAD)->division, chain[3]->record);
}

// From 2000, without pairing: one down from the Premier Division, two each
// way below; professional clubs now in the Third Division become
// semi-professional, the clubs promoted out of it keep their status; every
// Premier Division club is paid its television money again.
TEST_F(ScotlandLeagues, TheChangeOverOf2000MovesTheClubsAndTheirStatus) {
    make_pyramid(2000);
    for (LEAGUE* l : chain)
        for (LEAGUE_ROW& r : l->rows) r.fate = FATE_NONE;
    premier()->rows[11].fate = FATE_RELEGATED;
    first()->rows[0].fate = FATE_CHAMPIONS;
    for (size_t i : {1, 2}) {
        chain[i]->rows[8].fate = FATE_RELEGATED;
        chain[i]->rows[9].fate = FATE_RELEGATED;
    }
    chain[2]->rows[0].fate = FATE_CHAMPIONS;
    chain[2]->rows[1].fate = FATE_PROMOTED;
    chain[3]->rows[0].fate = FATE_CHAMPIONS;
    chain[3]->rows[1].fate = FATE_PROMOTED;
    std::map<const qx3_club*, const qx3_club_comp*> expected;
    expected[premier()->rows[11].club] = first()->record;
    expected[first()->rows[0].club] = premier()->record;
    for (size_t i : {1, 2})
        for (size_t k : {8, 9}) expected[chain[i]->rows[k].club] = chain[i + 1]->record;
    for (size_t i : {2, 3})
        for (size_t k : {0, 1}) expected[chain[i]->rows[k].club] = chain[i - 1]->record;
    qx3_club* relegated_to_third = chain[2]->rows[8].club;
    qx3_club* staying = chain[3]->rows[5].club;
    qx3_club* promoted = chain[3]->rows[0].club;
    qx3_club* second_stayer = chain[2]->rows[4].club;
    for (qx3_club* c : {relegated_to_third, staying, promoted, second_stayer}) c->professional_status = 1;
    finance_manager = &money;
    testing::internal::CaptureStderr();
    premier()->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (auto& [club, division] : expected) EXPECT_EQ(club->division, division) << club->name;
    const size_t sizes[4] = {12, 10, 10, 10};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chain[i]->rows.size(), sizes[i]) << chain[i]->record->name;
        EXPECT_EQ(chain[i]->season_year, 2001);
        EXPECT_EQ(chain[i]->last_stage_index, -1);
    }
    EXPECT_EQ(relegated_to_third->professional_status, 2);
    EXPECT_EQ(staying->professional_status, 2);
    EXPECT_EQ(promoted->professional_status, 1);
    EXPECT_EQ(second_stayer->professional_status, 1);
    for (const LEAGUE_ROW& r : premier()->rows) EXPECT_EQ(money.tv[r.club], 500000) << r.club->name;
    EXPECT_EQ(premier()->round_count, 3);
    EXPECT_EQ(premier()->custom_compare, nullptr);
}
