// The Finnish leagues and cup on the mini world: the Premier Division and
// the First Division's two sections set up, the second phase with the
// championship group's bonus points and the relegation sections' carried
// results, the play-offs with the direct risers north and south of 61.08
// degrees, the fates, texts and zone codes, the extra state's bytes, the
// change of season with its moves and the split by latitude, and the cup's
// entry order.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "cup_stage.h"
#include "fin_common.h"
#include "fin_cup.h"
#include "fin_first.h"
#include "fin_prm.h"
#include "league_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace {

class FinlandLeagues : public nation_world::NationLeagues {
protected:
    FIN_PRM* premier = nullptr;
    FIN_FIRST* first = nullptr;
    std::vector<qx3_club*> north, south;
    std::vector<std::pair<qx3_club*, int16_t>> reputations;
    std::vector<std::pair<qx3_city*, double>> latitudes;
    void TearDown() override {
        put_back_places();
        NationLeagues::TearDown();
    }
    // The reputations, latitudes and stadium cities as they were.
    void put_back_places() {
        for (auto it = reputations.rbegin(); it != reputations.rend(); ++it) it->first->reputation = it->second;
        for (auto it = latitudes.rbegin(); it != latitudes.rend(); ++it) it->first->latitude = it->second;
        for (auto it = stadium_cities.rbegin(); it != stadium_cities.rend(); ++it) it->first->city = it->second;
        reputations.clear();
        latitudes.clear();
        stadium_cities.clear();
        next_city = 0;
    }
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> lend(size_t n, int32_t division, int32_t reserve = -1) {
        return lent.lend(n, rec(division), well_known::FINLAND, reserve >= 0 ? rec(reserve) : nullptr);
    }
    void set_reputation(qx3_club* c, int16_t r) {
        reputations.emplace_back(c, c->reputation);
        c->reputation = r;
    }
    // Gives the club's stadium a city of its own at the latitude (the
    // cities of the mini world are English).
    std::vector<std::pair<qx3_stadium*, qx3_city*>> stadium_cities;
    int32_t next_city = 0;
    void set_latitude(qx3_club* c, double latitude) {
        ASSERT_TRUE(c->stadium);
        for (auto& [stadium, city] : stadium_cities) ASSERT_NE(stadium, c->stadium) << "a shared stadium";
        ASSERT_LT(next_city, database.city_count);
        qx3_city* city = &database.cities[next_city++];
        stadium_cities.emplace_back(c->stadium, c->stadium->city);
        latitudes.emplace_back(city, city->latitude);
        c->stadium->city = city;
        city->latitude = latitude;
    }
    void make_leagues() {
        lend(12, well_known::FINNISH_PREMIER_DIVISION);
        north = lend(10, well_known::FINNISH_FIRST_DIVISION, well_known::FINNISH_FIRST_DIVISION_NORTH);
        south = lend(10, well_known::FINNISH_FIRST_DIVISION, well_known::FINNISH_FIRST_DIVISION_SOUTH);
        premier = make<FIN_PRM>(well_known::FINNISH_PREMIER_DIVISION, 2000);
        first = make<FIN_FIRST>(well_known::FINNISH_FIRST_DIVISION, 2000);
    }
    static void play_out(LEAGUE* l) {
        for (size_t i = 0; i < l->rows.size(); ++i) {
            LEAGUE_ROW& r = l->rows[i];
            r.overall.played = static_cast<uint8_t>(l->matches_per_club);
            r.overall.won = static_cast<uint8_t>(10 - i);
            r.overall.drawn = 2;
            r.overall.lost = static_cast<uint8_t>(i);
            r.home.won = static_cast<uint8_t>(5);
            r.away.lost = static_cast<uint8_t>(i);
            r.overall.points = static_cast<int16_t>(100 - 3 * static_cast<int>(i));
            r.home.points = static_cast<int16_t>(50 - static_cast<int>(i));
            r.overall.goals_for = static_cast<int16_t>(60 - static_cast<int>(i));
            r.overall.goals_against = static_cast<int16_t>(20 + static_cast<int>(i));
        }
        l->sort_table();
    }
    LEAGUE* south_section() { return first->section_stage(0); }
    // Both sections played out and the second phase made.
    void to_second_phase() {
        play_out(first);
        play_out(south_section());
        first->end_of_stage();
        south_section()->end_of_stage();
        first->advance_stage();
    }
    // The lower division: northern and southern clubs by reputation.
    std::vector<qx3_club*> lower_clubs(size_t northern, size_t southern) {
        std::vector<qx3_club*> out = lend(northern + southern, well_known::FINNISH_LOWER_DIVISION);
        for (size_t k = 0; k < out.size(); ++k) {
            set_latitude(out[k], k < northern ? 64.0 + 0.01 * static_cast<double>(k) : 60.0);
            set_reputation(out[k], static_cast<int16_t>(1000 - k));
        }
        return out;
    }
    // Every stage up to the play-offs played out.
    void to_playoffs() {
        to_second_phase();
        for (int32_t s = 1; s <= 3; ++s) {
            play_out(first->section_stage(s));
            first->section_stage(s)->end_of_stage();
        }
        play_out(premier);
        first->advance_stage();
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
};

}  // namespace

TEST_F(FinlandLeagues, ThePremierDivisionAndBothSectionsAreSetUp) {
    testing::internal::CaptureStderr();
    make_leagues();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(premier->rows.size(), 12u);
    EXPECT_EQ(premier->round_count, 3);
    EXPECT_EQ(premier->schedule_count, 33);
    EXPECT_EQ(premier->prize_base, 2730000);
    EXPECT_EQ(premier->marker, 10);
    EXPECT_EQ(premier->zone_counts[2], 1);
    EXPECT_EQ(premier->zone_counts[3], 1);
    EXPECT_EQ(premier->next_linked_index, first->record->id);
    EXPECT_EQ(first->rows.size(), 10u);
    for (const LEAGUE_ROW& r : first->rows) EXPECT_EQ(r.club->reserve_division, rec(well_known::FINNISH_FIRST_DIVISION_NORTH));
    EXPECT_EQ(first->schedule_count, 18);
    EXPECT_EQ(first->stage_code, 1053);
    EXPECT_EQ(first->prize_base, 550000);
    EXPECT_EQ(first->planned_stage_count, 6);
    EXPECT_EQ(first->league_flags, 8);
    EXPECT_EQ(first->zone_counts[1], 5);
    EXPECT_EQ(first->parent_index, premier->record->id);
    ASSERT_EQ(first->last_stage_index, 0);
    LEAGUE* s = south_section();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->stage_code, 1054);
    ASSERT_EQ(s->rows.size(), 10u);
    for (const LEAGUE_ROW& r : s->rows) EXPECT_EQ(r.club->reserve_division, rec(well_known::FINNISH_FIRST_DIVISION_SOUTH));
    EXPECT_EQ(s->zone_counts[1], 5);
    EXPECT_EQ(s->league_flags, 8);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(first->record, -1, 2000), 90u);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(first->record, 0, 2000), 90u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(first->direct_promotion_clubs[k], -1) << "none chosen in a new game";
    // Both sections ranked by reputation into the odd positions.
    std::set<int> positions;
    for (const LEAGUE_ROW& r : first->rows) positions.insert(first->stats->find_team_row(r.club)->ranking_position);
    EXPECT_EQ(positions, (std::set<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
}

// A new game's clubs of the two section records join the division, their
// section kept as their regional division.
TEST_F(FinlandLeagues, ANewGameRepointsTheSectionRecords) {
    std::vector<qx3_club*> n = lend(10, well_known::FINNISH_FIRST_DIVISION_NORTH);
    std::vector<qx3_club*> s = lend(10, well_known::FINNISH_FIRST_DIVISION_SOUTH);
    lend(12, well_known::FINNISH_PREMIER_DIVISION);
    make<FIN_PRM>(well_known::FINNISH_PREMIER_DIVISION, 2000);
    for (qx3_club* c : n) {
        EXPECT_EQ(c->division, rec(well_known::FINNISH_FIRST_DIVISION));
        EXPECT_EQ(c->reserve_division, rec(well_known::FINNISH_FIRST_DIVISION_NORTH));
    }
    for (qx3_club* c : s) EXPECT_EQ(c->reserve_division, rec(well_known::FINNISH_FIRST_DIVISION_SOUTH));
    FIN_FIRST* f = make<FIN_FIRST>(well_known::FINNISH_FIRST_DIVISION, 2000);
    EXPECT_EQ(f->rows.size(), 10u);
    EXPECT_TRUE(f->section_stage(0));
}

// An eleventh South club is reported and goes down to the lower division.
TEST_F(FinlandLeagues, AClubBeyondASectionsTenGoesDown) {
    lend(12, well_known::FINNISH_PREMIER_DIVISION);
    lend(10, well_known::FINNISH_FIRST_DIVISION, well_known::FINNISH_FIRST_DIVISION_NORTH);
    std::vector<qx3_club*> s = lend(11, well_known::FINNISH_FIRST_DIVISION, well_known::FINNISH_FIRST_DIVISION_SOUTH);
    make<FIN_PRM>(well_known::FINNISH_PREMIER_DIVISION, 2000);
    testing::internal::CaptureStderr();
    FIN_FIRST* f = make<FIN_FIRST>(well_known::FINNISH_FIRST_DIVISION, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s[10]->division, rec(well_known::FINNISH_LOWER_DIVISION));
    EXPECT_EQ(s[10]->reserve_division, nullptr);
    ASSERT_TRUE(f->section_stage(0));
    EXPECT_EQ(f->section_stage(0)->rows.size(), 10u);
}

// The championship group: North 1st, South 1st, North 2nd ... with 5, 3,
// 2, 1 and 0 points for the section places; the relegation sections keep
// their clubs' first-phase results without the matches played.
TEST_F(FinlandLeagues, TheSecondPhaseStartsWithBonusPointsAndCarriedResults) {
    make_leagues();
    to_second_phase();
    ASSERT_EQ(first->last_stage_index, 3);
    LEAGUE* group = first->section_stage(1);
    LEAGUE* north_rel = first->section_stage(2);
    LEAGUE* south_rel = first->section_stage(3);
    ASSERT_TRUE(group && north_rel && south_rel);
    EXPECT_EQ(group->stage_code, 1099);
    EXPECT_EQ(north_rel->stage_code, 1148);
    EXPECT_EQ(south_rel->stage_code, 1149);
    ASSERT_EQ(group->rows.size(), 10u);
    const int16_t bonus[5] = {5, 3, 2, 1, 0};
    for (size_t k = 0; k < 5; ++k) {
        for (LEAGUE* section : {static_cast<LEAGUE*>(first), south_section()}) {
            const LEAGUE_ROW* r = group->find_club_row(section->rows[k].club);
            ASSERT_TRUE(r) << k;
            EXPECT_EQ(r->overall.points, bonus[k]) << k;
            EXPECT_EQ(r->home.points, bonus[k]) << k;
            EXPECT_EQ(r->away.points, 0);
            EXPECT_EQ(r->overall.played, 0);
            EXPECT_EQ(r->overall.won, 0) << "nothing else carried over";
        }
    }
    EXPECT_EQ(group->round_count, 1);
    EXPECT_EQ(group->schedule_count, 9);
    EXPECT_EQ(group->fixture_tag, 5);
    EXPECT_EQ(group->zone_counts[0], 1);
    EXPECT_EQ(group->zone_counts[1], 1);
    EXPECT_EQ(group->league_flags, 3);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(first->record, 1, 2000), 45u);
    for (auto [rel, section] : {std::pair{north_rel, static_cast<LEAGUE*>(first)}, std::pair{south_rel, south_section()}}) {
        ASSERT_EQ(rel->rows.size(), 5u);
        EXPECT_EQ(rel->round_count, 2);
        EXPECT_EQ(rel->schedule_count, 10);
        EXPECT_EQ(rel->zone_counts[2], 1);
        EXPECT_EQ(rel->zone_counts[3], 2);
        EXPECT_EQ(rel->league_flags, 2);
        for (size_t k = 5; k < 10; ++k) {
            const LEAGUE_ROW& from = section->rows[k];
            const LEAGUE_ROW* to = rel->find_club_row(from.club);
            ASSERT_TRUE(to) << k;
            EXPECT_EQ(to->overall.played, 0);
            EXPECT_EQ(to->overall.won, from.overall.won);
            EXPECT_EQ(to->overall.drawn, from.overall.drawn);
            EXPECT_EQ(to->overall.lost, from.overall.lost);
            EXPECT_EQ(to->overall.goals_for, from.overall.goals_for);
            EXPECT_EQ(to->overall.goals_against, from.overall.goals_against);
            EXPECT_EQ(to->overall.points, from.overall.points);
            EXPECT_EQ(to->home.points, from.home.points);
            EXPECT_EQ(to->home.won, from.home.won);
            EXPECT_EQ(to->away.lost, from.away.lost);
        }
        EXPECT_EQ(rel->rows[0].club, section->rows[5].club) << "the order carried over";
    }
}

// The play-offs: the championship group's second against the Premier
// Division's eleventh; each relegation section's third against a
// lower-division club of its side; four direct risers, two from north of
// 61.08 degrees. With one northern club only, the northern places go to
// the best left.
TEST_F(FinlandLeagues, ThePlayOffsAndTheDirectRisers) {
    for (size_t northern : {3u, 1u}) {
        SCOPED_TRACE(northern);
        put_back_places();
        lent.put_back();
        lent.keep();
        make_manager(2000);
        make_leagues();
        std::vector<qx3_club*> lower = lower_clubs(northern, 6);
        to_playoffs();
        ASSERT_EQ(first->last_stage_index, 5);
        auto* up = dynamic_cast<CUP_STAGE*>(first->stages[4]);
        auto* down = dynamic_cast<CUP_STAGE*>(first->stages[5]);
        ASSERT_TRUE(up && down);
        EXPECT_EQ(up->stage_code, 1112);
        EXPECT_EQ(down->stage_code, 1106);
        ASSERT_EQ(up->entries.size(), 2u);
        EXPECT_EQ(up->entries[0].club, first->section_stage(1)->rows[1].club);
        EXPECT_EQ(up->entries[1].club, premier->rows[10].club);
        // Risers: the reputation order is the lent order (fewer than ten
        // clubs: no swaps).
        std::vector<int32_t> risers(first->direct_promotion_clubs, first->direct_promotion_clubs + 4);
        std::vector<qx3_club*> relegation_lower;
        if (northern == 3) {
            EXPECT_EQ(risers, (std::vector<int32_t>{lower[0]->id, lower[1]->id, lower[3]->id, lower[4]->id}));
            relegation_lower = {lower[2], lower[5]};
        } else {
            EXPECT_EQ(risers, (std::vector<int32_t>{lower[0]->id, lower[1]->id, lower[2]->id, lower[3]->id}));
            relegation_lower = {lower[4], lower[5]};
        }
        ASSERT_EQ(down->entries.size(), 4u);
        EXPECT_EQ(down->entries[0].club, first->section_stage(2)->rows[2].club);
        EXPECT_EQ(down->entries[1].club, relegation_lower[0]);
        EXPECT_EQ(down->entries[2].club, first->section_stage(3)->rows[2].club);
        EXPECT_EQ(down->entries[3].club, relegation_lower[1]);
        const int8_t seeds[4] = {1, 1, 2, 2};
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(down->entries[k].seed, seeds[k]);
    }
}

// Without the Premier Division's eleventh no play-off is made and none is
// counted; with five lower-division clubs or fewer the same, reported.
TEST_F(FinlandLeagues, WithoutPlayOffClubsNoStageIsCounted) {
    for (bool few : {false, true}) {
        SCOPED_TRACE(few);
        put_back_places();
        lent.put_back();
        lent.keep();
        make_manager(2000);
        make_leagues();
        lower_clubs(2, few ? 3 : 6);
        if (!few) premier->zone_counts[2] = 0;
        testing::internal::CaptureStderr();
        to_playoffs();
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reported.empty(), !few);
        EXPECT_EQ(first->last_stage_index, 3);
        EXPECT_EQ(first->planned_stage_count, 4);
        EXPECT_TRUE(first->is_finished(1, 0));
    }
}

// The fates of the second phase and the play-offs: records, the rows they
// decide and the values returned.
TEST_F(FinlandLeagues, TheFatesOfTheSecondPhaseAndThePlayOffs) {
    make_leagues();
    std::vector<qx3_club*> lower = lower_clubs(2, 6);
    to_playoffs();
    ASSERT_EQ(first->last_stage_index, 5);
    qx3_club* n1 = first->rows[0].club;  // North's first
    qx3_club* s7 = south_section()->rows[6].club;
    qx3_club* eleventh = premier->rows[10].club;
    qx3_club* outsider = lower[7];
    struct CASE {
        qx3_club* club;
        int32_t stage, fate;
        const char* record;
        LEAGUE* table;  // whose row changes, or none
        int8_t row_fate;
        int32_t result;
    } cases[] = {
        {n1, 1, FATE_CHAMPIONS, "champions", first, FATE_CHAMPIONS, 0},
        {n1, 1, FATE_PROMOTION_PLAY_OFF, "qualified", nullptr, 0, 0},
        {n1, 1, FATE_NONE, nullptr, nullptr, 0, 0},
        {s7, 3, FATE_RELEGATED, "relegation", south_section(), FATE_RELEGATED, 0},
        {s7, 3, FATE_RELEGATION_PLAY_OFF, nullptr, nullptr, 0, 0},
        {eleventh, 4, CUP_FATE_WINNER, nullptr, premier, FATE_NOTHING_TO_PLAY_FOR, premier->record->id},
        {eleventh, 4, CUP_FATE_RUNNER_UP, "relegation", premier, FATE_RELEGATED, premier->record->id},
        {n1, 4, CUP_FATE_WINNER, "promotion", first, FATE_PROMOTED, first->record->id},
        {n1, 4, CUP_FATE_RUNNER_UP, nullptr, first, FATE_NOTHING_TO_PLAY_FOR, first->record->id},
        {outsider, 4, CUP_FATE_WINNER, nullptr, nullptr, 0, 0},
        {s7, 5, CUP_FATE_WINNER, nullptr, south_section(), FATE_NOTHING_TO_PLAY_FOR, 0},
        {s7, 5, CUP_FATE_RUNNER_UP, "relegation", south_section(), FATE_RELEGATED, 0},
        {outsider, 5, CUP_FATE_WINNER, nullptr, nullptr, 0, -1},
        {n1, 0, FATE_PROMOTION_PLAY_OFF, nullptr, nullptr, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.club->name << " stage " << c.stage << " fate " << c.fate);
        records.calls.clear();
        EXPECT_EQ(first->record_club_fate(c.club, c.fate, c.stage, nullptr, nullptr, 0), c.result);
        if (c.record) {
            ASSERT_EQ(records.calls.size(), 1u);
            EXPECT_EQ(records.calls[0].kind, c.record);
            EXPECT_EQ(records.calls[0].division, c.club == eleventh ? premier->record : first->record);
        } else {
            EXPECT_TRUE(records.calls.empty());
        }
        if (c.table) {
            EXPECT_EQ(c.table->find_club_row(c.club)->fate, c.row_fate);
        }
    }
    records.calls.clear();
    first->record_club_fate(n1, FATE_PROMOTION_PLAY_OFF, 1, nullptr, nullptr, 0);
    EXPECT_EQ(records.calls[0], (nation_world::RECORDS::CALL{"qualified", n1, first->record, 0}));
}

// The play-offs' headlines, every fate.
TEST_F(FinlandLeagues, ThePlayOffsTexts) {
    make_leagues();
    lower_clubs(2, 6);
    to_playoffs();
    ASSERT_EQ(first->last_stage_index, 5);
    qx3_club* riser = first->section_stage(1)->rows[1].club;
    qx3_club* eleventh = premier->rows[10].club;
    qx3_club* third = first->section_stage(2)->rows[2].club;
    const std::string r = riser->short_name, e = eleventh->short_name, t = third->short_name;
    struct CASE {
        qx3_club* club;
        int8_t stage;
        uint8_t fate;
        std::string head;
    } cases[] = {
        {riser, 4, CUP_FATE_WINNER, r + " win promotion"},
        {eleventh, 4, CUP_FATE_WINNER, e + " avoid relegation"},
        {riser, 4, CUP_FATE_RUNNER_UP, ""},
        {third, 5, CUP_FATE_WINNER, t + " avoid relegation"},
        {third, 5, CUP_FATE_RUNNER_UP, t + " relegated"},
        {third, 5, CUP_FATE_OUT, t + " relegated"},
        {third, 5, CUP_FATE_IN, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.head);
        FIXTURE f;
        f.stage_index = c.stage;
        f.season_year = 2000;
        COMP_TEXT head;
        first->build_fate_text(c.club->id, c.fate, &f, -1, 0, 0, &head);
        EXPECT_EQ(nation_world::text_of(head), c.head);
        if (!c.head.empty()) {
            EXPECT_EQ(nation_world::link_kinds(head), (std::vector<int32_t>{2005}));
        }
    }
    // The sections' play-off fate keeps the base's texts.
    COMP_TEXT base, own;
    first->build_fate_text(riser->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 0, &own);
    first->LEAGUE::build_fate_text(riser->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 0, &base);
    EXPECT_EQ(nation_world::text_of(own), nation_world::text_of(base));
    EXPECT_EQ(nation_world::text_of(own), r + " reach playoffs");
}

TEST_F(FinlandLeagues, TheZoneCodes) {
    make_leagues();
    std::vector<qx3_club*> lower = lower_clubs(2, 6);
    qx3_club* n = first->rows[0].club;
    qx3_club* eleventh = premier->rows[10].club;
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
        {premier, eleventh, -1, {11, 10, 11}, premier, {11, 10, 12}},
        {first, n, -1, {3, 1, 6}, first, {5, 1, 11}},
        {first, n, 0, {2, 2, 10}, first, {3, 3, 19}},
        {first, n, 1, {2, 2, 4}, first, {2, 1, 4}},
        {first, n, 2, {1, 1, 3}, first, {11, 11, 17}},
        {first, n, 3, {2, 1, 5}, first, {13, 11, 19}},
        {first, eleventh, 4, {1, 1, 2}, premier, {11, 11, 12}},
        {first, n, 4, {1, 1, 2}, first, {1, 1, 2}},
        {first, n, 5, {1, 1, 3}, first, {15, 15, 17}},
    };
    for (const CASE& c : cases) {
        c.caller->set_club_table_zones(c.club, c.stage, c.in[0], c.in[1], c.in[2]);
        EXPECT_EQ(zones(c.table, c.club), c.out) << c.club->name << " " << c.stage;
    }
    // A lower-division club's relegation play-off codes are not stored.
    EXPECT_EQ(first->set_club_table_zones(lower[0], 5, 1, 1, 3), nullptr);
}

// The direct risers saved and loaded byte for byte: four 32-bit ids, low
// byte first; a short or damaged file is refused.
TEST_F(FinlandLeagues, TheExtraStateBytes) {
    make_leagues();
    const int32_t ids[4] = {3, 258, -1, 7};
    std::copy(ids, ids + 4, first->direct_promotion_clubs);
    const std::string path = temp.path() + "/extra.bin";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    first->save_extra(out);
    std::fclose(out);
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 2, 1, 0, 0, 255, 255, 255, 255, 7, 0, 0, 0}));
    std::fill(first->direct_promotion_clubs, first->direct_promotion_clubs + 4, 0);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(in);
    EXPECT_EQ(first->load_extra(in), 1);
    std::fclose(in);
    EXPECT_EQ(std::vector<int32_t>(first->direct_promotion_clubs, first->direct_promotion_clubs + 4),
              std::vector<int32_t>(ids, ids + 4));
    struct BAD {
        std::vector<uint8_t> bytes;
    } bad[] = {{{3, 0, 0, 0, 2, 1}}, {{3, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0, 0, 0, 0, 0}},
               {{0xfe, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
    for (const BAD& b : bad) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.bytes.data()),
                                                   static_cast<std::streamsize>(b.bytes.size()));
        in = std::fopen(path.c_str(), "rb");
        testing::internal::CaptureStderr();
        EXPECT_EQ(first->load_extra(in), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        std::fclose(in);
        EXPECT_EQ(first->direct_promotion_clubs[0], 3) << "left as it was";
    }
}

// The change of season: the Premier Division's twelfth and the losing
// eleventh go down for the champion and the play-off winner; the relegation
// play-off's lower winner and the four direct risers come up, the sections'
// relegated go down; the twenty are split by latitude, the ten
// southernmost into the South; the risers are used once.
TEST_F(FinlandLeagues, TheChangeOverMovesAndSplitsTheFirstDivision) {
    make_leagues();
    std::vector<qx3_club*> lower = lower_clubs(2, 6);
    to_playoffs();
    ASSERT_EQ(first->last_stage_index, 5);
    LEAGUE* group = first->section_stage(1);
    qx3_club* champion = group->rows[0].club;
    qx3_club* runner_up = group->rows[1].club;
    qx3_club* eleventh = premier->rows[10].club;
    qx3_club* twelfth = premier->rows[11].club;
    first->record_club_fate(champion, FATE_CHAMPIONS, 1, nullptr, nullptr, 0);
    first->record_club_fate(runner_up, CUP_FATE_WINNER, 4, nullptr, nullptr, 0);
    first->record_club_fate(eleventh, CUP_FATE_RUNNER_UP, 4, nullptr, nullptr, 0);
    // The relegation play-off: North's third stays, South's third loses to
    // its lower-division club.
    auto* down = static_cast<CUP*>(first->stages[5]);
    qx3_club* north_third = down->entries[0].club;
    qx3_club* south_third = down->entries[2].club;
    qx3_club* lower_winner = down->entries[3].club;
    qx3_club* lower_loser = down->entries[1].club;
    down->entries[0].fate = CUP_FATE_WINNER;
    down->entries[3].fate = CUP_FATE_WINNER;
    first->record_club_fate(north_third, CUP_FATE_WINNER, 5, nullptr, nullptr, 0);
    first->record_club_fate(south_third, CUP_FATE_RUNNER_UP, 5, nullptr, nullptr, 0);
    std::vector<qx3_club*> relegated;
    for (int32_t s : {2, 3})
        for (size_t k : {3, 4}) {
            qx3_club* c = first->section_stage(s)->rows[k].club;
            first->record_club_fate(c, FATE_RELEGATED, s, nullptr, nullptr, 0);
            relegated.push_back(c);
        }
    std::vector<qx3_club*> risers;
    for (int32_t id : first->direct_promotion_clubs) risers.push_back(&database.clubs[id]);
    testing::internal::CaptureStderr();
    premier->start_new_season();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const qx3_club_comp* prm = premier->record;
    const qx3_club_comp* fst = first->record;
    const qx3_club_comp* low = rec(well_known::FINNISH_LOWER_DIVISION);
    EXPECT_EQ(champion->division, prm);
    EXPECT_EQ(runner_up->division, prm);
    EXPECT_EQ(eleventh->division, fst);
    EXPECT_EQ(twelfth->division, fst);
    EXPECT_EQ(north_third->division, fst);
    EXPECT_EQ(south_third->division, low);
    EXPECT_EQ(lower_winner->division, fst);
    EXPECT_EQ(lower_loser->division, low);
    for (qx3_club* c : relegated) EXPECT_EQ(c->division, low) << c->name;
    for (qx3_club* c : risers) EXPECT_EQ(c->division, fst) << c->name;
    EXPECT_EQ(members(prm), 12);
    EXPECT_EQ(members(fst), 20);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(first->direct_promotion_clubs[k], -1) << "used once";
    // The split: the ten southernmost of the twenty into the South.
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < database.club_count; ++i)
        if (database.clubs[i].division == fst) clubs.push_back(&database.clubs[i]);
    ASSERT_EQ(clubs.size(), 20u);
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
        return a->stadium->city->latitude < b->stadium->city->latitude;
    });
    for (size_t k = 0; k < 20; ++k)
        EXPECT_EQ(clubs[k]->reserve_division,
                  rec(k < 10 ? well_known::FINNISH_FIRST_DIVISION_SOUTH : well_known::FINNISH_FIRST_DIVISION_NORTH))
            << k;
    EXPECT_EQ(first->season_year, 2001);
    EXPECT_EQ(premier->season_year, 2001);
    EXPECT_EQ(first->rows.size(), 10u);
    ASSERT_TRUE(first->section_stage(0));
    EXPECT_EQ(first->section_stage(0)->rows.size(), 10u);
    EXPECT_EQ(first->last_stage_index, 0);
    EXPECT_EQ(first->planned_stage_count, 6);
    // A second change-over without play-offs moves no stale risers.
    FIN_PRM::move_first_division_clubs();
    for (qx3_club* c : risers) EXPECT_EQ(c->division, fst);
}

// The cup: 36 lower-division clubs by reputation, the First Division, then
// the Premier Division's clubs placed seventh or lower last season, then
// its top six; seeds 1 for the Premier Division.
TEST_F(FinlandLeagues, TheCupsEntryOrder) {
    std::vector<qx3_club*> prm = lend(12, well_known::FINNISH_PREMIER_DIVISION);
    std::vector<qx3_club*> lower = lend(40, well_known::FINNISH_LOWER_DIVISION);
    std::vector<qx3_club*> fst = lend(20, well_known::FINNISH_FIRST_DIVISION, well_known::FINNISH_FIRST_DIVISION_NORTH);
    for (size_t k = 0; k < lower.size(); ++k) set_reputation(lower[k], static_cast<int16_t>(k < 4 ? 100 + k : 5000 - k));
    const uint8_t positions[12] = {7, 1, 12, 6, 2, 8, 3, 9, 4, 10, 5, 11};
    for (size_t k = 0; k < 12; ++k) prm[k]->last_position = positions[k];
    FIN_CUP* cup = make<FIN_CUP>(well_known::FINNISH_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 68u);
    EXPECT_EQ(cup->marker, 11);
    EXPECT_EQ(cup->prize_base, 200000);
    EXPECT_EQ(cup->round_count, 7);
    EXPECT_EQ(cup->substitutes_named, 6);
    std::set<const qx3_club*> lower_in;
    for (size_t k = 0; k < 36; ++k) {
        lower_in.insert(cup->entries[k].club);
        EXPECT_EQ(cup->entries[k].seed, 0);
    }
    // The four least reputable are left out (40 clubs: four swaps among the
    // first four, which stay among the 36).
    EXPECT_EQ(lower_in.size(), 36u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(lower_in.count(lower[k]), 0u) << k;
    for (size_t k = 0; k < 20; ++k) EXPECT_EQ(cup->entries[36 + k].club, fst[k]) << k;
    std::vector<qx3_club*> bottom, top;
    for (size_t k = 0; k < 12; ++k) (positions[k] >= 7 ? bottom : top).push_back(prm[k]);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(cup->entries[56 + k].club, bottom[k]) << k;
        EXPECT_EQ(cup->entries[62 + k].club, top[k]) << k;
        EXPECT_EQ(cup->entries[56 + k].seed, 1);
        EXPECT_EQ(cup->entries[62 + k].seed, 1);
    }
}
