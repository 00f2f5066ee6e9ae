// The Norwegian leagues and cup on the mini world: the set-up of both
// divisions with fourteen or sixteen First Division clubs, the play-off of
// the First Division's third and the Premier Division's twelfth with its
// records, row fates, texts and zone codes, the change of season with the
// risers from the eight groups and the groups redrawn from south to north,
// and the cup's choice of clubs.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "nor_common.h"
#include "nor_cup.h"
#include "nor_first.h"
#include "nor_prm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

class NorwayLeagues : public nation_world::NationLeagues {
protected:
    NOR_PRM* premier = nullptr;
    NOR_FIRST* first = nullptr;
    std::vector<std::pair<qx3_club*, int16_t>> reputations;
    void TearDown() override {
        for (auto& [club, reputation] : reputations) club->reputation = reputation;
        NationLeagues::TearDown();
    }
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    static qx3_club_comp* group(int32_t k) { return rec(norway::group_index(k)); }
    std::vector<qx3_club*> lend(size_t n, int32_t division) {
        return lent.lend(n, rec(division), well_known::NORWAY);
    }
    void set_reputation(qx3_club* c, int16_t r) {
        reputations.emplace_back(c, c->reputation);
        c->reputation = r;
    }
    void make_leagues(size_t first_clubs = 16) {
        lend(14, well_known::NORWEGIAN_PREMIER_DIVISION);
        lend(first_clubs, well_known::NORWEGIAN_FIRST_DIVISION);
        premier = make<NOR_PRM>(well_known::NORWEGIAN_PREMIER_DIVISION, 2000);
        first = make<NOR_FIRST>(well_known::NORWEGIAN_FIRST_DIVISION, 2000);
    }
    // A table after its matches: descending points, all played.
    static void play_out(LEAGUE* l) {
        for (size_t i = 0; i < l->rows.size(); ++i) {
            LEAGUE_ROW& r = l->rows[i];
            r.overall.played = static_cast<uint8_t>(l->matches_per_club);
            r.overall.points = static_cast<int16_t>(100 - 3 * static_cast<int>(i));
            r.overall.goals_for = static_cast<int16_t>(60 - static_cast<int>(i));
        }
        l->sort_table();
    }
    // Both tables played out and the play-off made.
    CUP_STAGE* make_playoff() {
        play_out(first);
        first->end_of_stage();
        play_out(premier);
        first->advance_stage();
        return first->last_stage_index == 0 ? dynamic_cast<CUP_STAGE*>(first->stages[0]) : nullptr;
    }
    static FIXTURE playoff_fixture(LEAGUE* l) {
        FIXTURE f;
        f.stage_index = 0;
        f.stage_code = 0;
        f.round_code = 160;
        f.season_year = l->season_year;
        return f;
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
};

}  // namespace

TEST_F(NorwayLeagues, BothDivisionsAreSetUpForTheirSeason) {
    testing::internal::CaptureStderr();
    make_leagues();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct CASE {
        LEAGUE* league;
        size_t teams;
        uint8_t places[4];
        int32_t prize;
        uint8_t prize_mode;
        int16_t matchdays;
        int32_t stages;
        int32_t upper, lower;
    } cases[] = {
        {premier, 14, {0, 0, 1, 2}, 5250000, 1, 26, 0, -1, rec(well_known::NORWEGIAN_FIRST_DIVISION)->id},
        {first, 16, {2, 1, 0, 4}, 0, 2, 30, 1, rec(well_known::NORWEGIAN_PREMIER_DIVISION)->id, -1},
    };
    for (const CASE& c : cases) {
        LEAGUE* l = c.league;
        SCOPED_TRACE(l->record->name);
        EXPECT_EQ(l->rows.size(), c.teams);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->zone_counts[k], c.places[k]) << k;
        EXPECT_EQ(l->prize_base, c.prize);
        EXPECT_EQ(l->prize_mode, c.prize_mode);
        EXPECT_EQ(l->schedule_count, c.matchdays);
        EXPECT_EQ(l->schedule.size(), static_cast<size_t>(c.matchdays));
        EXPECT_EQ(l->planned_stage_count, c.stages);
        EXPECT_EQ(l->last_stage_index, -1);
        EXPECT_EQ(l->parent_index, c.upper);
        EXPECT_EQ(l->next_linked_index, c.lower);
        EXPECT_EQ(l->marker, 21) << "the Norwegian league's ruling body";
        EXPECT_EQ(l->substitutes_named, 7);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(l->flags, 2);
        EXPECT_EQ(l->round_count, 2);
        EXPECT_EQ(l->win_points, 3);
        EXPECT_EQ(l->tie_break_rules[0], 1);
        EXPECT_EQ(l->tie_break_rules[1], 2);
        EXPECT_EQ(l->tie_break_rules[2], 3);
        EXPECT_EQ(l->season_year, 2000);
    }
}

// Exactly fourteen First Division clubs: fourteen play 26 matchdays and two
// go down. Seventeen: sixteen are entered and their calendar is 30 long.
TEST_F(NorwayLeagues, TheFirstDivisionsSizeAndCalendarFollowTheClubsItEnters) {
    struct CASE {
        size_t in_database;
        size_t teams;
        int16_t matchdays;
        uint8_t relegated;
    } cases[] = {{14, 14, 26, 2}, {17, 16, 30, 4}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.in_database);
        lent.put_back();
        lent.keep();
        lend(c.in_database, well_known::NORWEGIAN_FIRST_DIVISION);
        const size_t before = nation_world::NationLeagues::fixtures_of(rec(well_known::NORWEGIAN_FIRST_DIVISION), -1, 2000);
        testing::internal::CaptureStderr();
        NOR_FIRST* f = make<NOR_FIRST>(well_known::NORWEGIAN_FIRST_DIVISION, 2000);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(f->rows.size(), c.teams);
        EXPECT_EQ(f->schedule_count, c.matchdays);
        EXPECT_EQ(f->zone_counts[3], c.relegated);
        EXPECT_EQ(f->matches_per_club, static_cast<int16_t>(2 * (c.teams - 1)));
        EXPECT_EQ(nation_world::NationLeagues::fixtures_of(f->record, -1, 2000) - before, c.teams * (c.teams - 1));
    }
}

// The play-off waits for the Premier Division, then takes the First
// Division's third and the Premier Division's twelfth, in this order.
TEST_F(NorwayLeagues, ThePlayOffOfTheThirdAndTheTwelfth) {
    make_leagues();
    play_out(first);
    first->end_of_stage();
    ASSERT_EQ(first->rows[2].fate, FATE_PROMOTION_PLAY_OFF);
    first->advance_stage();
    EXPECT_EQ(first->last_stage_index, -1) << "the Premier Division has not finished";
    play_out(premier);
    first->advance_stage();
    ASSERT_EQ(premier->rows[11].fate, FATE_RELEGATION_PLAY_OFF);
    ASSERT_EQ(first->last_stage_index, 0);
    auto* stage = dynamic_cast<CUP_STAGE*>(first->stages[0]);
    ASSERT_TRUE(stage);
    ASSERT_EQ(stage->entries.size(), 2u);
    EXPECT_EQ(stage->entries[0].club, first->rows[2].club);
    EXPECT_EQ(stage->entries[1].club, premier->rows[11].club);
    EXPECT_EQ(stage->entries[0].seed, 0);
    EXPECT_EQ(stage->own_stage_index, 0);
    EXPECT_EQ(stage->stage_code, 0);
    EXPECT_EQ(stage->round_count, 1);
    EXPECT_EQ(stage->round_table[0].round_code, 160);
    EXPECT_EQ(stage->round_table[0].legs, 2);
    EXPECT_EQ(stage->substitutes_named, 7);
    EXPECT_EQ(stage->prize_base, 0);
    EXPECT_GE(nation_world::NationLeagues::fixtures_of(first->record, 0, 2000), 1u) << "the first leg is fixed";
    testing::internal::CaptureStderr();
    first->advance_stage();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "no further stage";
    EXPECT_EQ(first->stages[0], stage);
}

// Without a relegation play-off club no play-off is made and none is
// counted, so the season can end; without the promotion play-off club the
// same, with a report.
TEST_F(NorwayLeagues, WithoutAPlayOffClubNoStageIsCounted) {
    for (bool premier_side : {true, false}) {
        SCOPED_TRACE(premier_side);
        lent.put_back();
        lent.keep();
        make_leagues();
        if (premier_side)
            premier->zone_counts[2] = 0;
        else
            first->zone_counts[1] = 0;
        play_out(first);
        first->end_of_stage();
        play_out(premier);
        testing::internal::CaptureStderr();
        first->advance_stage();
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reported.empty(), premier_side);
        EXPECT_EQ(first->last_stage_index, -1);
        EXPECT_EQ(first->planned_stage_count, 0);
        EXPECT_TRUE(first->is_finished(1, 0));
    }
}

// The play-off's outcome: the records, the row fate in the club's own
// division, the division returned, and the headlines.
TEST_F(NorwayLeagues, ThePlayOffsFatesAndTexts) {
    make_leagues();
    ASSERT_TRUE(make_playoff());
    qx3_club* third = first->rows[2].club;
    qx3_club* twelfth = premier->rows[11].club;
    const std::string third_name = third->short_name, twelfth_name = twelfth->short_name;
    struct CASE {
        qx3_club* club;
        int32_t fate;
        int8_t row_fate;
        const char* record;  // the staff record made, or none
        std::string head;    // empty: the base text
    } cases[] = {
        {third, CUP_FATE_WINNER, FATE_PROMOTED, "promotion", third_name + " win promotion"},
        {third, CUP_FATE_RUNNER_UP, FATE_NOTHING_TO_PLAY_FOR, nullptr, ""},
        {twelfth, CUP_FATE_WINNER, FATE_NOTHING_TO_PLAY_FOR, nullptr, twelfth_name + " avoid relegation"},
        {twelfth, CUP_FATE_RUNNER_UP, FATE_RELEGATED, "relegation", twelfth_name + " relegated"},
    };
    const FIXTURE fixture = playoff_fixture(first);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.club->name + std::string(" ") + std::to_string(c.fate));
        records.calls.clear();
        LEAGUE* own = c.club == third ? static_cast<LEAGUE*>(first) : premier;
        const int32_t value = first->record_club_fate(c.club, c.fate, 0, nullptr, &fixture, 0);
        EXPECT_EQ(value, own->record->id);
        EXPECT_EQ(own->find_club_row(c.club)->fate, c.row_fate);
        if (c.record) {
            ASSERT_EQ(records.calls.size(), 1u);
            EXPECT_EQ(records.calls[0].kind, c.record);
            EXPECT_EQ(records.calls[0].division, own->record);
            if (c.club == third) {
                EXPECT_EQ(records.calls[0].value, 50);
            }
        } else {
            EXPECT_TRUE(records.calls.empty());
        }
        COMP_TEXT head, full, base_head, base_full;
        first->build_fate_text(c.club->id, c.fate, &fixture, -1, 0, 0, &head);
        first->build_fate_text(c.club->id, c.fate, &fixture, -1, 0, 1, &full);
        first->LEAGUE::build_fate_text(c.club->id, c.fate, &fixture, -1, 0, 0, &base_head);
        first->LEAGUE::build_fate_text(c.club->id, c.fate, &fixture, -1, 0, 1, &base_full);
        EXPECT_EQ(nation_world::text_of(head), c.head.empty() ? nation_world::text_of(base_head) : c.head);
        if (!c.head.empty()) {
            EXPECT_EQ(nation_world::link_kinds(head), (std::vector<int32_t>{2005}));
        }
        EXPECT_EQ(nation_world::text_of(full), nation_world::text_of(base_full)) << "the long text is the base's";
    }
    // A club of neither table changes nothing.
    qx3_club* outsider = lend(1, well_known::NORWEGIAN_THIRD_DIVISION)[0];
    EXPECT_EQ(first->record_club_fate(outsider, CUP_FATE_WINNER, 0, nullptr, &fixture, 0), 0);
    // The league's own fates.
    records.calls.clear();
    for (int32_t fate : {FATE_PROMOTED, FATE_PROMOTION_PLAY_OFF, FATE_RELEGATED, FATE_CHAMPIONS, FATE_NONE})
        EXPECT_EQ(first->record_club_fate(third, fate, -1, nullptr, nullptr, 0), 0);
    const std::vector<nation_world::RECORDS::CALL> expected = {{"promotion", third, first->record, 100},
                                                               {"qualified", third, first->record, 0},
                                                               {"relegation", third, first->record, 0},
                                                               {"champions", third, first->record, 0}};
    EXPECT_EQ(records.calls, expected);
    // At the top level the texts are the base's.
    COMP_TEXT top, base_top;
    first->build_fate_text(third->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 0, &top);
    first->LEAGUE::build_fate_text(third->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 0, &base_top);
    EXPECT_EQ(nation_world::text_of(top), nation_world::text_of(base_top));
    EXPECT_EQ(nation_world::text_of(top), third_name + " reach playoffs");
}

// The zone codes: the Premier Division's twelfth counts with eleventh and
// fourteenth, the First Division's third with second and fourth, and the
// play-off's places go into the clubs' own tables.
TEST_F(NorwayLeagues, TheZoneCodes) {
    make_leagues();
    qx3_club* third = first->rows[2].club;
    qx3_club* twelfth = premier->rows[11].club;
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
        {premier, twelfth, -1, {12, 12, 12}, premier, {12, 11, 14}},
        {premier, twelfth, -1, {10, 9, 13}, premier, {10, 9, 13}},
        {first, third, -1, {3, 3, 3}, first, {3, 2, 4}},
        {first, third, -1, {5, 2, 7}, first, {5, 2, 7}},
        {first, third, 0, {1, 1, 2}, first, {2, 2, 4}},
        {first, twelfth, 0, {1, 1, 2}, premier, {11, 11, 14}},
        {first, twelfth, 0, {2, 2, 2}, premier, {14, 14, 14}},
        {first, third, 1, {2, 2, 3}, first, {2, 2, 3}},
    };
    for (const CASE& c : cases) {
        c.caller->set_club_table_zones(c.club, c.stage, c.in[0], c.in[1], c.in[2]);
        EXPECT_EQ(zones(c.table, c.club), c.out) << c.club->name << " " << c.stage << " " << int(c.in[0]);
    }
}

// The change of season: the Premier Division's last two and the play-off
// loser go down for the First Division's first two and the play-off winner;
// the four most reputable Norwegian group clubs come up and the First
// Division's four relegated go to Group 1; then every group club is placed
// by latitude in blocks of twelve, south first.
TEST_F(NorwayLeagues, TheChangeOverMovesTheClubsAndRedrawsTheGroups) {
    make_leagues();
    std::vector<qx3_club*> groupers;
    for (int32_t k : {2, 4, 7}) {
        std::vector<qx3_club*> g = lent.lend(10, group(k), well_known::NORWAY);
        groupers.insert(groupers.end(), g.begin(), g.end());
    }
    for (size_t k = 0; k < groupers.size(); ++k) set_reputation(groupers[k], static_cast<int16_t>(10 + k));
    qx3_club* risers[4] = {groupers[3], groupers[11], groupers[17], groupers[28]};
    for (int k = 0; k < 4; ++k) set_reputation(risers[k], static_cast<int16_t>(500 + k));
    ASSERT_TRUE(make_playoff());
    // The play-off: the First Division's third wins.
    const FIXTURE fixture = playoff_fixture(first);
    first->record_club_fate(first->rows[2].club, CUP_FATE_WINNER, 0, nullptr, &fixture, 0);
    first->record_club_fate(premier->rows[11].club, CUP_FATE_RUNNER_UP, 0, nullptr, &fixture, 0);
    std::map<const qx3_club*, const qx3_club_comp*> expected;
    for (size_t k : {11, 12, 13}) expected[premier->rows[k].club] = first->record;
    for (size_t k : {0, 1, 2}) expected[first->rows[k].club] = premier->record;
    for (qx3_club* r : risers) expected[r] = first->record;
    std::vector<qx3_club*> relegated;
    for (size_t k : {12, 13, 14, 15}) relegated.push_back(first->rows[k].club);
    testing::internal::CaptureStderr();
    premier->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (auto& [club, division] : expected) EXPECT_EQ(club->division, division) << club->name;
    for (qx3_club* c : relegated) {
        EXPECT_TRUE(norway::in_a_group(c)) << c->name;
        EXPECT_EQ(c->last_division, first->record) << c->name;
    }
    EXPECT_EQ(members(premier->record), 14);
    EXPECT_EQ(members(first->record), 16);
    for (LEAGUE* l : {static_cast<LEAGUE*>(premier), static_cast<LEAGUE*>(first)}) {
        EXPECT_EQ(l->season_year, 2001);
        EXPECT_EQ(l->rows.size(), l == premier ? 14u : 16u);
        EXPECT_EQ(l->schedule_count, l == premier ? 26 : 30);
    }
    EXPECT_EQ(first->last_stage_index, -1);
    EXPECT_EQ(first->planned_stage_count, 1);
    // The 30 group clubs now: blocks of twelve by latitude, south first.
    std::vector<qx3_club*> now;
    for (int32_t i = 0; i < database.club_count; ++i)
        if (norway::in_a_group(&database.clubs[i])) now.push_back(&database.clubs[i]);
    ASSERT_EQ(now.size(), 30u);
    for (qx3_club* c : now) ASSERT_TRUE(c->stadium && c->stadium->city) << c->name;
    std::stable_sort(now.begin(), now.end(), [](const qx3_club* a, const qx3_club* b) {
        return a->stadium->city->latitude < b->stadium->city->latitude;
    });
    for (size_t k = 0; k < now.size(); ++k) EXPECT_EQ(now[k]->division, group(static_cast<int32_t>(k / 12))) << k;
}

// Fewer than four group clubs: those found go up and only as many of the
// First Division's relegated go down, the lowest-placed first. None: no
// one moves between the First Division and the groups.
TEST_F(NorwayLeagues, TheExchangeWithTheGroupsNeverShrinksTheFirstDivision) {
    for (size_t found : {2u, 0u}) {
        SCOPED_TRACE(found);
        lent.put_back();
        lent.keep();
        make_leagues();
        std::vector<qx3_club*> groupers = lent.lend(found, group(5), well_known::NORWAY);
        play_out(first);
        first->end_of_stage();
        play_out(premier);
        premier->end_of_stage();
        std::vector<qx3_club*> relegated;
        for (size_t k : {12, 13, 14, 15}) relegated.push_back(first->rows[k].club);
        testing::internal::CaptureStderr();
        NOR_PRM::promote_from_second_division();
        testing::internal::GetCapturedStderr();  // fewer than four: the ordering reports
        for (qx3_club* g : groupers) EXPECT_EQ(g->division, first->record) << g->name;
        for (size_t k = 0; k < 4; ++k) {
            const bool down = k >= 4 - found;
            EXPECT_EQ(relegated[k]->division, down ? group(0) : first->record) << k;
        }
        EXPECT_EQ(members(first->record), 16);
    }
}

// Of 100 group clubs the first 96 in club-table order are redrawn; the
// others keep their group.
TEST_F(NorwayLeagues, OnlyTheFirst96GroupClubsAreRedrawn) {
    std::vector<qx3_club*> clubs = lent.lend(100, group(0), well_known::NORWAY);
    ASSERT_EQ(clubs.size(), 100u);
    NOR_PRM::regroup_second_division();
    int32_t counts[8] = {};
    for (qx3_club* c : clubs)
        for (int32_t k = 0; k < 8; ++k) counts[k] += c->division == group(k);
    EXPECT_EQ(counts[0], 16);
    for (int32_t k = 1; k < 8; ++k) EXPECT_EQ(counts[k], 12) << k;
    for (size_t k = 96; k < 100; ++k) EXPECT_EQ(clubs[k]->division, group(0));
}

// The cup: the two divisions and the groups first in club-table order (the
// Premier Division's clubs seeded), then the third division, then the
// Norwegian clubs without a division, up to 128; short of 128 it sleeps for
// the season, reported.
TEST_F(NorwayLeagues, TheCupsClubsInTheirOrder) {
    std::vector<qx3_club*> lower = lend(20, well_known::NORWEGIAN_THIRD_DIVISION);
    std::vector<qx3_club*> top = lend(14, well_known::NORWEGIAN_PREMIER_DIVISION);
    std::vector<qx3_club*> groupers = lent.lend(60, group(3), well_known::NORWAY);
    std::vector<qx3_club*> firsts = lend(16, well_known::NORWEGIAN_FIRST_DIVISION);
    std::vector<qx3_club*> none = lend(19, well_known::NORWEGIAN_THIRD_DIVISION);
    for (qx3_club* c : none) c->division = nullptr;
    NOR_CUP* cup = make<NOR_CUP>(well_known::NORWEGIAN_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 128u);
    EXPECT_EQ(cup->active, 1);
    EXPECT_EQ(cup->marker, 22);
    EXPECT_EQ(cup->prize_base, 800000);
    EXPECT_EQ(cup->round_count, 7);
    EXPECT_EQ(cup->substitutes_named, 7);
    // Pass 1 in club-table order.
    std::vector<qx3_club*> pass_1;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club* c = &database.clubs[i];
        if (std::count(top.begin(), top.end(), c) || std::count(groupers.begin(), groupers.end(), c) ||
            std::count(firsts.begin(), firsts.end(), c))
            pass_1.push_back(c);
    }
    std::vector<qx3_club*> order = pass_1;
    order.insert(order.end(), lower.begin(), lower.end());
    order.insert(order.end(), none.begin(), none.begin() + 18);
    ASSERT_EQ(order.size(), 128u);
    for (size_t k = 0; k < 128; ++k) {
        EXPECT_EQ(cup->entries[k].club, order[k]) << k;
        const bool seeded = std::count(top.begin(), top.end(), order[k]) > 0;
        EXPECT_EQ(cup->entries[k].seed, seeded ? 1 : 0) << k;
        EXPECT_EQ(cup->entries[k].fate, CUP_FATE_IN);
    }
    // One club short: dormant for the season.
    none[0]->nation = comp_world::nation(well_known::ENGLAND);
    none[18]->nation = comp_world::nation(well_known::ENGLAND);
    testing::internal::CaptureStderr();
    NOR_CUP* short_cup = make<NOR_CUP>(well_known::NORWEGIAN_CUP, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(short_cup->active, 0);
    EXPECT_TRUE(short_cup->entries.empty());
    EXPECT_EQ(short_cup->select_clubs(), 0);
}
