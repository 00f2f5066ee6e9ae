// The Irish and Northern Irish leagues: their calendars over many seasons
// with the Christmas rules and the January pair that can share a date, the
// Irish Premier Division's club markers (seating, reuse, save and load),
// the shared promotion play-off with its fates, texts and zone codes in
// both tables.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "ire_common.h"
#include "ire_first.h"
#include "ire_prm.h"
#include "nir_common.h"
#include "nir_first.h"
#include "nir_prm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using nation_world::check_calendar;
using nation_world::day_of;
using nation_world::on;

TEST(IrishCalendars, EveryCalendarGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        check_calendar(ireland::premier_calendar(year), 33, year, "irish premier");
        check_calendar(ireland::first_calendar(year), 36, year, "irish first");
        check_calendar(northern_ireland::premier_calendar(year), 36, year, "northern irish premier");
        check_calendar(northern_ireland::first_calendar(year), 36, year, "northern irish first");
    }
}

TEST(IrishCalendars, TheIrishChristmasMatchday) {
    // The Sunday nearest 26 December; when that is 24 or 25 December, the
    // Wednesday nearest 22 December in the evening.
    struct CASE {
        int16_t year;
        int day;
        uint8_t slot;
    } cases[] = {
        {2005, 21, 2},  // 25 December a Sunday
        {2000, 20, 2},  // 24 December a Sunday
        {2001, 23, 1},  // 23 December a Sunday: the Sunday stands
        {2002, 29, 1},  // 29 December a Sunday
        {2003, 28, 1},
    };
    for (const CASE& c : cases) {
        for (auto cal : {ireland::premier_calendar(c.year), ireland::first_calendar(c.year)}) {
            const size_t at = cal.size() == 33 ? 18 : 19;
            EXPECT_EQ(day_of(cal[at], c.year), on(c.day, 11, c.year)) << c.year;
            EXPECT_EQ(cal[at].time_slot, c.slot) << c.year;
        }
    }
    // The First Division's Tuesday evenings.
    const auto f = ireland::first_calendar(2000);
    EXPECT_EQ(day_of(f[1], 2000), on(15, 7, 2000)) << "Tuesday nearest 17 August";
    EXPECT_EQ(f[1].time_slot, 2);
    EXPECT_EQ(day_of(f[24], 2000), on(6, 1, 2001)) << "Tuesday nearest 8 February";
    const auto p = ireland::premier_calendar(2000);
    EXPECT_EQ(day_of(p[0], 2000), on(13, 7, 2000)) << "Sunday nearest 15 August";
    EXPECT_EQ(day_of(p[32], 2000), on(22, 3, 2001)) << "Sunday nearest 23 April";
    EXPECT_EQ(p[0].moved_matches[0].notice, -1) << "no television picks";
}

TEST(IrishCalendars, TheNorthernIrishChristmasPairForEachDayOfMatchday20) {
    // The Saturday nearest 16 December falls on 13 to 19 December.
    struct CASE {
        int16_t year;
        int day20;
        int d21;
        uint8_t s21;
        int d22;
        uint8_t s22;
    } cases[] = {
        {2003, 13, 20, 1, 27, 1},  // Saturdays nearest 23 and 30 December
        {2008, 13, 20, 1, 27, 1},
        {2002, 14, 21, 1, 28, 1},
        {2001, 15, 22, 1, 26, 2},  // Saturday nearest 23, Wednesday nearest 27
        {2000, 16, 23, 1, 27, 2},
        {2006, 16, 23, 1, 27, 2},
        {2005, 17, 21, 2, 28, 2},  // Wednesdays nearest 20 and 27
        {2004, 18, 22, 2, 29, 2},
        {2009, 19, 23, 2, 26, 1},  // Wednesday nearest 20, Saturday nearest 23
    };
    for (const CASE& c : cases)
        for (auto cal : {northern_ireland::premier_calendar(c.year), northern_ireland::first_calendar(c.year)}) {
            SCOPED_TRACE(c.year);
            EXPECT_EQ(day_of(cal[19], c.year), on(c.day20, 11, c.year));
            EXPECT_EQ(day_of(cal[20], c.year), on(c.d21, 11, c.year));
            EXPECT_EQ(cal[20].time_slot, c.s21);
            EXPECT_EQ(day_of(cal[21], c.year), on(c.d22, 11, c.year));
            EXPECT_EQ(cal[21].time_slot, c.s22);
        }
}

TEST(IrishCalendars, TheJanuaryMatchdaysThatShareADateAreKeptApart) {
    // Where the matchdays nearest 13 and 17 January share a date, the later
    // goes to the fourth day after, in the evening, and keeps its order.
    int moved = 0;
    for (int16_t year = 1999; year < 1999 + 14; ++year)
        for (auto cal : {northern_ireland::premier_calendar(year), northern_ireland::first_calendar(year)}) {
            const DATE a = day_of(cal[23], year), b = day_of(cal[24], year);
            EXPECT_TRUE(b > a) << year;
            if (b.days_since(a) == 4) {
                ++moved;
                EXPECT_EQ(cal[24].time_slot, 2) << year;
            }
        }
    EXPECT_GT(moved, 0) << "some years give one date to both";
    // 2003: the Saturdays nearest 13 and 17 January 2004 are 10 and 17
    // January; 2009: both are Saturday 16 January 2010.
    const auto p = northern_ireland::premier_calendar(2003);
    EXPECT_EQ(day_of(p[23], 2003), on(10, 0, 2004));
    EXPECT_EQ(day_of(p[24], 2003), on(17, 0, 2004));
    const auto q = northern_ireland::premier_calendar(2009);
    EXPECT_EQ(day_of(q[23], 2009), on(16, 0, 2010));
    EXPECT_EQ(day_of(q[24], 2009), on(20, 0, 2010)) << "the Wednesday evening after";
    EXPECT_EQ(q[24].time_slot, 2);
}

namespace {

class IrishLeagues : public nation_world::NationLeagues {
protected:
    LEAGUE* premier = nullptr;
    IRISH_FIRST* first = nullptr;
    void make_ireland(int16_t year) {
        lent.lend(12, comp_world::comp(well_known::IRISH_PREMIER_DIVISION), well_known::REPUBLIC_OF_IRELAND);
        lent.lend(10, comp_world::comp(well_known::IRISH_FIRST_DIVISION), well_known::REPUBLIC_OF_IRELAND);
        premier = make<IRE_PRM>(well_known::IRISH_PREMIER_DIVISION, year);
        first = make<IRE_FIRST>(well_known::IRISH_FIRST_DIVISION, year);
    }
    void make_northern_ireland(int16_t year) {
        lent.lend(10, comp_world::comp(well_known::NORTHERN_IRELAND_PREMIER_DIVISION), well_known::NORTHERN_IRELAND);
        lent.lend(10, comp_world::comp(well_known::NORTHERN_IRELAND_FIRST_DIVISION), well_known::NORTHERN_IRELAND);
        premier = make<NIR_PRM>(well_known::NORTHERN_IRELAND_PREMIER_DIVISION, year);
        first = make<NIR_FIRST>(well_known::NORTHERN_IRELAND_FIRST_DIVISION, year);
    }
    IRE_PRM* markers() { return static_cast<IRE_PRM*>(premier); }
};

}  // namespace

TEST_F(IrishLeagues, EachDivisionIsSetUpWithItsValues) {
    make_manager(2000);
    make_ireland(2000);
    ASSERT_EQ(premier->rows.size(), 12u);
    EXPECT_EQ(premier->round_count, 3);
    EXPECT_EQ(premier->schedule_count, 33);
    EXPECT_EQ(premier->league_flags, 0x103);
    EXPECT_EQ(premier->marker, 16);
    EXPECT_EQ(premier->prize_base, 30000 * 78);
    EXPECT_EQ(premier->prize_mode, 1);
    const uint8_t zones[4] = {0, 0, 1, 2};
    EXPECT_TRUE(std::equal(zones, zones + 4, premier->zone_counts));
    EXPECT_EQ(premier->flags, 0);
    EXPECT_EQ(premier->next_linked_index, first->record->id);
    ASSERT_EQ(first->rows.size(), 10u);
    EXPECT_EQ(first->schedule_count, 36);
    EXPECT_EQ(first->prize_base, 0) << "no position prize money";
    EXPECT_EQ(first->prize_mode, 2);
    EXPECT_EQ(first->flags, 2);
    EXPECT_EQ(first->parent_index, premier->record->id);
    EXPECT_EQ(first->planned_stage_count, 1);
    const uint8_t first_zones[4] = {2, 1, 0, 0};
    EXPECT_TRUE(std::equal(first_zones, first_zones + 4, first->zone_counts));
    const uint8_t ties[3] = {1, 2, 4};
    EXPECT_TRUE(std::equal(ties, ties + 3, premier->tie_break_rules));
    EXPECT_TRUE(std::equal(ties, ties + 3, first->tie_break_rules));
    COMP_SCHEDULE none;
    EXPECT_FALSE(premier->get_schedule(0, none));
    EXPECT_FALSE(first->get_schedule(1, none));
}

TEST_F(IrishLeagues, TheNorthernIrishDivisionsAreSetUpWithTheirValues) {
    make_manager(2000);
    make_northern_ireland(2000);
    ASSERT_EQ(premier->rows.size(), 10u);
    EXPECT_EQ(premier->round_count, 4);
    EXPECT_EQ(premier->schedule_count, 36);
    EXPECT_EQ(premier->marker, 36);
    EXPECT_EQ(premier->prize_base, 500 * 55);
    EXPECT_EQ(premier->substitutes_named, 3);
    const uint8_t zones[4] = {0, 0, 1, 1};
    EXPECT_TRUE(std::equal(zones, zones + 4, premier->zone_counts));
    EXPECT_EQ(first->prize_base, 300 * 55);
    EXPECT_EQ(first->prize_mode, 1);
    const uint8_t first_zones[4] = {1, 1, 0, 0};
    EXPECT_TRUE(std::equal(first_zones, first_zones + 4, first->zone_counts));
    const std::vector<CUP_ROUND> r = first->playoff_round();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].round_code, 160);
    EXPECT_EQ(r[0].legs, 2);
    EXPECT_EQ(r[0].replay_days, 7);
    EXPECT_EQ(r[0].match_rules, 0);
    EXPECT_EQ(r[0].replay_rules, 3);
    EXPECT_EQ(r[0].fixture_type, 5);
    EXPECT_EQ(DATE::from_day_of_year(r[0].draw_day, 2001), on(30, 3, 2001)) << "Monday nearest 29 April";
    EXPECT_EQ(DATE::from_day_of_year(r[0].match_day, 2001), on(3, 4, 2001)) << "Thursday nearest 5 May";
}

TEST_F(IrishLeagues, TheClubMarkersSeatTheClubsAndAreReused) {
    make_manager(2000);
    make_ireland(2000);
    IRE_PRM* p = markers();
    // The round robin of the new season gave ten clubs a marker each.
    int held = 0;
    for (const IRE_PRM::CLUB_MARKER& m : p->club_markers) held += m.club_id >= 0;
    EXPECT_EQ(held, 10);
    for (auto& m : p->club_markers) m.club_id = -1;
    qx3_club* a = premier->rows[0].club;
    qx3_club* b = premier->rows[1].club;
    qx3_club* stranger = first->rows[0].club;
    EXPECT_EQ(p->get_club_marker(a), 255) << "a club never seen";
    p->set_club_marker(a, 7);
    EXPECT_EQ(p->get_club_marker(a), 7);
    p->set_club_marker(a, 3);
    EXPECT_EQ(p->get_club_marker(a), 3) << "the same entry takes the new marker";
    EXPECT_EQ(p->club_markers[0].club_id, a->id);
    EXPECT_EQ(p->club_markers[1].club_id, -1);
    // A club that left the division frees its entry for the next club.
    for (int k = 1; k < IRE_PRM::MARKERS; ++k) p->club_markers[k] = {premier->rows[k + 1].club->id, static_cast<uint8_t>(k)};
    p->set_club_marker(stranger, 9);
    EXPECT_EQ(p->get_club_marker(stranger), 255) << "no entry free";
    premier->rows[5].club->division = first->record;
    p->set_club_marker(b, 11);
    EXPECT_EQ(p->get_club_marker(b), 11);
    EXPECT_EQ(p->club_markers[4].club_id, b->id) << "the entry of the club that left";
    // An entry naming no club of the table counts as free.
    p->club_markers[6].club_id = 1000000;
    p->set_club_marker(stranger, 2);
    EXPECT_EQ(p->club_markers[6].club_id, stranger->id);
    EXPECT_EQ(p->get_club_marker(nullptr), 255);
}

TEST_F(IrishLeagues, TheClubMarkersAreSavedAndLoadedByteForByte) {
    make_manager(2000);
    make_ireland(2000);
    IRE_PRM* p = markers();
    p->club_markers[0] = {0x01020304, 5};
    p->club_markers[9] = {-1, 255};
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    p->save_extra(f);
    ASSERT_EQ(std::ftell(f), 50);
    std::rewind(f);
    unsigned char bytes[50];
    ASSERT_EQ(std::fread(bytes, 1, 50, f), 50u);
    const unsigned char first_entry[5] = {0x04, 0x03, 0x02, 0x01, 5};
    EXPECT_TRUE(std::equal(first_entry, first_entry + 5, bytes));
    const unsigned char free_entry[5] = {0xff, 0xff, 0xff, 0xff, 255};
    EXPECT_TRUE(std::equal(free_entry, free_entry + 5, bytes + 45));
    const IRE_PRM::CLUB_MARKER saved[IRE_PRM::MARKERS] = {
        p->club_markers[0], p->club_markers[1], p->club_markers[2], p->club_markers[3], p->club_markers[4],
        p->club_markers[5], p->club_markers[6], p->club_markers[7], p->club_markers[8], p->club_markers[9]};
    for (auto& m : p->club_markers) m = {-1, 0};
    std::rewind(f);
    EXPECT_EQ(p->load_extra(f), 1);
    for (int k = 0; k < IRE_PRM::MARKERS; ++k) {
        EXPECT_EQ(p->club_markers[k].club_id, saved[k].club_id);
        EXPECT_EQ(p->club_markers[k].marker, saved[k].marker);
    }
    // A short file: nothing read is kept.
    std::FILE* g = std::tmpfile();
    std::fwrite(bytes, 1, 49, g);
    std::rewind(g);
    EXPECT_EQ(p->load_extra(g), 0);
    EXPECT_EQ(p->club_markers[0].club_id, 0x01020304);
    std::fclose(f);
    std::fclose(g);
}

namespace {
struct PLAYOFF_CASE {
    bool first_club;  // the first division's club, else the premier division's
    int32_t outcome;
    int8_t row_fate;
    const char* record;
    const char* head;  // after the club's short name; null: the base text
};
}  // namespace

TEST_F(IrishLeagues, ThePlayOffsFatesAndTextsInBothTablesOfBothNations) {
    make_manager(2000);
    const PLAYOFF_CASE cases[] = {
        {true, CUP_FATE_WINNER, FATE_PROMOTED, "promotion", " win promotion"},
        {true, CUP_FATE_RUNNER_UP, FATE_NOTHING_TO_PLAY_FOR, nullptr, nullptr},
        {false, CUP_FATE_WINNER, FATE_NOTHING_TO_PLAY_FOR, nullptr, " avoid relegation"},
        {false, CUP_FATE_RUNNER_UP, FATE_RELEGATED, "relegation", " relegated"},
    };
    for (int nation = 0; nation < 2; ++nation) {
        SCOPED_TRACE(nation == 0 ? "Ireland" : "Northern Ireland");
        if (nation == 0)
            make_ireland(2000);
        else
            make_northern_ireland(2000);
        qx3_club* riser = first->rows[2].club;
        qx3_club* faller = premier->rows[9].club;
        // The play-off stage: the first division's club first.
        for (LEAGUE_ROW& r : first->rows) r.fate = FATE_NONE;
        first->find_club_row(riser)->fate = FATE_PROMOTION_PLAY_OFF;
        premier->find_club_row(faller)->fate = FATE_RELEGATION_PLAY_OFF;
        ASSERT_TRUE(first->create_promotion_playoff());
        first->last_stage_index = 0;
        auto* stage = dynamic_cast<CUP*>(first->stages[0]);
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(stage->entries.size(), 2u);
        EXPECT_EQ(stage->entries[0].club, riser);
        EXPECT_EQ(stage->entries[1].club, faller);
        FIXTURE fixture;
        fixture.round_code = 160;
        for (const PLAYOFF_CASE& c : cases) {
            qx3_club* club = c.first_club ? riser : faller;
            LEAGUE* own = c.first_club ? static_cast<LEAGUE*>(first) : premier;
            SCOPED_TRACE(testing::Message() << c.first_club << " " << c.outcome);
            records.calls.clear();
            EXPECT_EQ(first->record_club_fate(club, c.outcome, 0, nullptr, &fixture, 0), own->record->id);
            EXPECT_EQ(own->find_club_row(club)->fate, c.row_fate);
            if (c.record) {
                ASSERT_EQ(records.calls.size(), 1u);
                EXPECT_EQ(records.calls[0].kind, c.record);
                EXPECT_EQ(records.calls[0].division, own->record);
                if (c.first_club) EXPECT_EQ(records.calls[0].value, 50);
            } else {
                EXPECT_TRUE(records.calls.empty());
            }
            COMP_TEXT head;
            first->build_fate_text(club->id, c.outcome, &fixture, 0, 0, 0, &head);
            if (c.head) {
                EXPECT_EQ(nation_world::text_of(head), std::string(club->short_name) + c.head);
                EXPECT_EQ(nation_world::link_kinds(head), (std::vector<int32_t>{2005}));
            } else {
                EXPECT_NE(nation_world::text_of(head), std::string(club->short_name) + " win promotion");
            }
        }
        // The league's own fates.
        records.calls.clear();
        first->record_club_fate(riser, FATE_PROMOTION_PLAY_OFF, -1, nullptr, nullptr, 0);
        first->record_club_fate(riser, FATE_PROMOTED, -1, nullptr, nullptr, 0);
        ASSERT_EQ(records.calls.size(), 2u);
        EXPECT_EQ(records.calls[0], (nation_world::RECORDS::CALL{"qualified", riser, first->record, 0}));
        EXPECT_EQ(records.calls[1], (nation_world::RECORDS::CALL{"promotion", riser, first->record, 100}));
        for (auto& m : made)
            for (COMP*& entry : comp_table)
                if (entry == m.get()) entry = nullptr;
        made.clear();
    }
}

TEST_F(IrishLeagues, WithoutAPremierPlayOffClubNoStageIsMadeOrCounted) {
    make_manager(2000);
    make_ireland(2000);
    first->rows[2].fate = FATE_PROMOTION_PLAY_OFF;
    for (LEAGUE_ROW& r : premier->rows) r.fate = FATE_NONE;
    EXPECT_FALSE(first->create_promotion_playoff());
    EXPECT_EQ(first->stages[0], nullptr);
}

TEST_F(IrishLeagues, TheZoneCodesOfThePlayOffPlaces) {
    make_manager(2000);
    struct CASE {
        int nation;
        int32_t stage;
        bool premier_club;
        uint8_t in[3];
        uint8_t out[3];
    } cases[] = {
        {0, -1, false, {3, 3, 3}, {3, 2, 4}},    // the first division's third
        {0, 0, false, {1, 1, 2}, {2, 2, 4}},     // doubled
        {0, 0, true, {1, 1, 2}, {10, 10, 12}},   // the premier club's places
        {1, -1, false, {2, 2, 2}, {2, 1, 3}},
        {1, 0, true, {2, 1, 2}, {10, 8, 10}},
    };
    for (int nation = 0; nation < 2; ++nation) {
        if (nation == 0)
            make_ireland(2000);
        else
            make_northern_ireland(2000);
        for (const CASE& c : cases) {
            if (c.nation != nation) continue;
            SCOPED_TRACE(testing::Message() << nation << " " << c.stage << " " << c.premier_club);
            qx3_club* club = c.premier_club ? premier->rows[8].club : first->rows[1].club;
            TEAM_STATS_ROW* row = first->set_club_table_zones(club, c.stage, c.in[0], c.in[1], c.in[2]);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->zones[0], c.out[0]);
            EXPECT_EQ(row->zones[1], c.out[1]);
            EXPECT_EQ(row->zones[2], c.out[2]);
        }
        // The premier divisions' own play-off place.
        const uint8_t place = nation == 0 ? 10 : 9;
        TEAM_STATS_ROW* row = premier->set_club_table_zones(premier->rows[0].club, -1, 5, place, place);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->zones[1], place - 1);
        EXPECT_EQ(row->zones[2], place + 1);
        for (auto& m : made)
            for (COMP*& entry : comp_table)
                if (entry == m.get()) entry = nullptr;
        made.clear();
    }
}
