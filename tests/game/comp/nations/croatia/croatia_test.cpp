// The Croatian competitions: the calendars over 28 seasons, a new game's
// divisions, the split into a title and a relegation group counted in the
// one table, the change-over with the pool, the cup's three slices and its
// rounds, and the super cup's two clubs.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_util.h"
#include "cro_cup.h"
#include "cro_first.h"
#include "cro_second.h"
#include "cro_super.h"
#include "cup_play.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

TEST(CroatiaCalendars, EveryCalendarKeepsItsCountAndSeasonOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        nation_world::check_calendar(CRO_FIRST::calendar(year), 32, year, "first division");
        nation_world::check_calendar(CRO_FIRST::group_calendar(year), 10, year, "groups");
        nation_world::check_calendar(CRO_SECOND::calendar(year), 34, year, "second division");
        cup_checks::check_cup_calendar(CRO_CUP::rounds(year), 6, 48, year, "croatian cup");
        cup_checks::check_cup_calendar(CRO_SUPER::rounds(year), 1, 2, year, "croatian super cup");
        // The round robin's 22 dates come before the groups' ten.
        const auto f = CRO_FIRST::calendar(year);
        for (size_t i = 1; i < f.size(); ++i) EXPECT_TRUE(day_of(f[i], year) > day_of(f[i - 1], year)) << year << " " << i;
        for (const auto& e : f) EXPECT_EQ(e.moved_matches[0].notice, -1) << "no televised matches";
        // Two Second Division dates that meet on one day after the weekday
        // rule: the later is played the Wednesday evening after.
        const auto s = CRO_SECOND::calendar(year);
        for (size_t i = 1; i < s.size(); ++i)
            if (!(day_of(s[i], year) > day_of(s[i - 1], year))) {
                EXPECT_EQ(s[i - 1].time_slot, 2) << year << " " << i;
                EXPECT_EQ(day_of(s[i - 1], year).get_day_of_week(), 2) << year << " " << i;
            }
    }
    // The season of 2000 as its tables give it.
    const auto f = CRO_FIRST::calendar(2000);
    EXPECT_EQ(day_of(f[0], 2000), on(29, 6, 2000));
    EXPECT_EQ(day_of(f[16], 2000), on(25, 10, 2000));
    EXPECT_EQ(day_of(f[17], 2000), on(17, 1, 2001));
    EXPECT_EQ(day_of(f[21], 2000), on(17, 2, 2001)) << "the last date of the round robin";
    EXPECT_EQ(day_of(f[22], 2000), on(31, 2, 2001));
    EXPECT_EQ(day_of(f[23], 2000), on(3, 3, 2001)) << "a Tuesday";
    EXPECT_EQ(f[23].time_slot, 2);
    EXPECT_EQ(f[22].time_slot, 1);
    EXPECT_EQ(day_of(f[31], 2000), on(26, 4, 2001));
    const auto g = CRO_FIRST::group_calendar(2000);
    EXPECT_EQ(day_of(g[0], 2000), on(31, 2, 2001));
    EXPECT_EQ(day_of(g[9], 2000), on(26, 4, 2001));
    const auto s = CRO_SECOND::calendar(2000);
    EXPECT_EQ(day_of(s[0], 2000), on(26, 7, 2000));
    EXPECT_EQ(day_of(s[3], 2000), on(12, 8, 2000)) << "a Tuesday";
    EXPECT_EQ(s[3].time_slot, 2);
    EXPECT_EQ(day_of(s[16], 2000), on(2, 11, 2000));
    EXPECT_EQ(day_of(s[28], 2000), on(3, 3, 2001)) << "the Tuesday nearest 4 April";
    EXPECT_EQ(day_of(s[33], 2000), on(5, 4, 2001)) << "the Saturday nearest 6 May";
    // Saturdays move to the Saturday nearest their date.
    const auto later = CRO_FIRST::calendar(2001);
    EXPECT_EQ(day_of(later[0], 2001), on(28, 6, 2001));
    EXPECT_EQ(day_of(later[0], 2001).get_day_of_week(), 5);
}

namespace {

class CroatiaComps : public nation_world::NationLeagues {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> first, second, pool;
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        first = lent.lend(12, rec(well_known::CROATIAN_FIRST_DIVISION), well_known::CROATIA);
        second = lent.lend(18, rec(well_known::CROATIAN_SECOND_DIVISION), well_known::CROATIA);
        for (int32_t d : {well_known::CROATIAN_THIRD_DIVISION_NORTH, well_known::CROATIAN_THIRD_DIVISION_SOUTH,
                          well_known::CROATIAN_THIRD_DIVISION_EAST, well_known::CROATIAN_THIRD_DIVISION_WEST})
            for (qx3_club* c : lent.lend(5, rec(d), well_known::CROATIA)) pool.push_back(c);
        finance_manager = &money;
    }
    static int32_t members(const qx3_club_comp* division) {
        int32_t n = 0;
        for (int32_t k = 0; k < database.club_count; ++k) n += database.clubs[k].division == division;
        return n;
    }
};

// The lower id wins every match: every club's points differ.
void lower_id_wins(FIXTURE& f) {
    f.home_goals = f.home_id < f.away_id ? 2 : 0;
    f.away_goals = f.home_id < f.away_id ? 0 : 1;
}

}  // namespace

TEST_F(CroatiaComps, ANewGameSetsBothDivisionsUp) {
    testing::internal::CaptureStderr();
    auto* f = make<CRO_FIRST>(well_known::CROATIAN_FIRST_DIVISION, 2000);
    auto* s = make<CRO_SECOND>(well_known::CROATIAN_SECOND_DIVISION, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(f->rows.size(), 12u);
    ASSERT_EQ(s->rows.size(), 18u);
    const uint8_t breaks[4] = {1, 2, 3, 0};
    for (LEAGUE* l : {static_cast<LEAGUE*>(f), static_cast<LEAGUE*>(s)}) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->tie_break_rules[k], breaks[k]);
        EXPECT_EQ(l->marker, 33);
        EXPECT_EQ(l->importance, 20);
        EXPECT_EQ(l->substitutes_named, 7);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(l->win_points, 3);
        EXPECT_EQ(l->draw_points, 1);
        EXPECT_EQ(l->league_flags, 3);
        EXPECT_EQ(l->planned_stage_count, 0);
        EXPECT_EQ(l->prize_mode, 1);
        EXPECT_EQ(l->round_count, 2);
    }
    EXPECT_EQ(f->flags, 2);
    EXPECT_EQ(s->flags, 0);
    const uint8_t first_zones[4] = {0, 0, 0, 2}, second_zones[4] = {2, 0, 0, 5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f->zone_counts[k], first_zones[k]);
        EXPECT_EQ(s->zone_counts[k], second_zones[k]);
    }
    EXPECT_EQ(f->next_linked_index, rec(well_known::CROATIAN_SECOND_DIVISION)->id);
    EXPECT_EQ(f->parent_index, -1);
    EXPECT_EQ(s->parent_index, rec(well_known::CROATIAN_FIRST_DIVISION)->id);
    EXPECT_EQ(s->next_linked_index, -1);
    EXPECT_EQ(f->prize_base, 1560000);
    EXPECT_EQ(s->prize_base, 1710000);
    EXPECT_EQ(f->matches_per_club, 32) << "22 and the group's 10";
    s->compute_matches_per_club();
    EXPECT_EQ(s->matches_per_club, 34);
    EXPECT_EQ(f->schedule_count, 22) << "the round robin's dates";
    EXPECT_EQ(s->schedule_count, 34);
    EXPECT_EQ(f->custom_compare, nullptr);
    for (const LEAGUE_ROW& r : f->rows) EXPECT_EQ(money.tv[r.club], 100000);
    for (const LEAGUE_ROW& r : s->rows) EXPECT_EQ(money.tv.count(r.club), 0u);
    EXPECT_EQ(fixtures_of(f->record, -2, 2000), 132u);
    EXPECT_EQ(fixtures_of(s->record, -2, 2000), 306u);
    // The tables of the other stages.
    COMP_SCHEDULE t;
    t.count = 99;
    t.code = 77;
    EXPECT_FALSE(f->get_schedule(2, t));
    EXPECT_FALSE(s->get_schedule(0, t));
    EXPECT_EQ(t.count, 99);
    EXPECT_EQ(t.code, 77);
    ASSERT_TRUE(f->get_schedule(0, t));
    EXPECT_EQ(t.count, 10);
    EXPECT_EQ(t.code, 1099);
    EXPECT_TRUE(t.is_league);
    ASSERT_TRUE(f->get_schedule(1, t));
    EXPECT_EQ(t.count, 10);
    EXPECT_EQ(t.code, 1100);
    ASSERT_TRUE(f->get_schedule(-1, t));
    EXPECT_EQ(t.count, 32);
    EXPECT_EQ(t.code, 0);
}

// The regular season all goalless, so the club id orders the table; then
// the title group all level and the relegation group won by the lower id:
// the relegation group's best ends seventh with the most points of all,
// and the champion is the title group's best.
TEST_F(CroatiaComps, TheSplitKeepsEachGroupInItsHalfOfTheOneTable) {
    auto* f = make<CRO_FIRST>(well_known::CROATIAN_FIRST_DIVISION, 2000);
    std::set<const qx3_club*> title;
    testing::internal::CaptureStderr();
    auto script = [&](FIXTURE& x) {
        const bool relegation_match = f->round_count == 3 && !title.count(comp_records::club_at(x.home_id));
        x.home_goals = relegation_match && x.home_id < x.away_id ? 1 : 0;
        x.away_goals = relegation_match && x.home_id > x.away_id ? 1 : 0;
    };
    cup_play::play_days({f}, on(20, 6, 2000), on(16, 2, 2001), script);
    EXPECT_EQ(f->round_count, 2) << "21 match days played";
    EXPECT_EQ(fixtures_of(f->record, -2, 2000), 132u);
    cup_play::play_days({f}, on(17, 2, 2001), on(17, 2, 2001), script);
    // The split at the end of the day of the 22nd match.
    ASSERT_EQ(f->round_count, 3);
    EXPECT_EQ(f->custom_compare, &CRO_FIRST::compare_groups);
    EXPECT_EQ(fixtures_of(f->record, -2, 2000), 192u) << "two double round robins of six";
    EXPECT_EQ(fixtures_of(f->record, -1, 2000), 192u) << "the groups' fixtures are the league's own";
    for (size_t k = 0; k < 6; ++k) title.insert(f->rows[k].club);
    std::vector<qx3_club*> by_id(first.begin(), first.end());
    std::sort(by_id.begin(), by_id.end(), [](const qx3_club* a, const qx3_club* b) { return a->id < b->id; });
    for (size_t k = 0; k < 6; ++k) EXPECT_TRUE(title.count(by_id[k])) << "the six lowest ids lead a level table";
    // The groups' fixtures on the last ten dates.
    std::vector<FIXTURE> later;
    fix_man->get_fixtures(on(18, 2, 2001).day, 2001, on(30, 4, 2001).day, 2001, -1, &later, f->record->id, -2, -1);
    ASSERT_EQ(later.size(), 60u);
    std::set<int16_t> codes;
    for (const FIXTURE& x : later) {
        codes.insert(x.stage_code);
        EXPECT_EQ(x.stage_index, -1);
        EXPECT_EQ(title.count(comp_records::club_at(x.home_id)), title.count(comp_records::club_at(x.away_id)))
            << "a group meets only itself";
    }
    EXPECT_EQ(codes, (std::set<int16_t>{1099, 1100}));
    // Made once: later ends of day add nothing.
    f->process_day(&(current_date = on(18, 2, 2001)), 1);
    EXPECT_EQ(fixtures_of(f->record, -2, 2000), 192u);
    cup_play::play_days({f}, on(18, 2, 2001), on(27, 4, 2001), script);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(f->is_finished(1, 0));
    for (const LEAGUE_ROW& r : f->rows) EXPECT_EQ(r.overall.played, 32) << r.club->name;
    // The title group above, whatever the points.
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_TRUE(title.count(f->rows[k].club)) << k;
        EXPECT_EQ(f->rows[k].overall.points, 32) << k;
    }
    EXPECT_EQ(f->rows[6].club, by_id[6]);
    EXPECT_EQ(f->rows[6].overall.points, 52) << "seventh with the most points";
    EXPECT_EQ(f->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(f->rows[10].fate, FATE_RELEGATED);
    EXPECT_EQ(f->rows[11].fate, FATE_RELEGATED);
    for (size_t k = 1; k < 10; ++k) EXPECT_EQ(f->rows[k].fate, FATE_NONE) << k << ": no fate 1 for the title group";
    const std::vector<nation_world::RECORDS::CALL> expected = {
        {"champions", f->rows[0].club, f->record, 0},
        {"relegation", f->rows[10].club, f->record, 0},
        {"relegation", f->rows[11].club, f->record, 0},
    };
    std::vector<nation_world::RECORDS::CALL> made;
    for (const auto& c : records.calls)
        if (c.division == f->record) made.push_back(c);
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.kind < b.kind || (a.kind == b.kind && a.club->id < b.club->id); });
    std::vector<nation_world::RECORDS::CALL> want = expected;
    std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.kind < b.kind || (a.kind == b.kind && a.club->id < b.club->id); });
    EXPECT_EQ(made, want);
    // The places after the 22nd match are kept in each row's history.
    for (const LEAGUE_ROW& r : f->rows) {
        ASSERT_GE(r.position_history.size(), 22u);
        EXPECT_EQ(r.position_history[21] < 6, title.count(r.club) == 1) << r.club->name;
    }
}

// The group order: a row placed sixth or lower after its 22nd match sorts
// below one placed in the top six; equal groups leave it to the points.
TEST(CroatiaGroups, TheComparatorOrdersByTheGroupOfThe22ndMatch) {
    auto row = [](uint8_t place) {
        LEAGUE_ROW r;
        r.position_history.assign(32, 0);
        r.position_history[21] = place;
        return r;
    };
    struct CASE {
        uint8_t a, b;
        int expected;
    } cases[] = {{0, 6, -1}, {6, 0, 1}, {5, 6, -1}, {11, 5, 1}, {2, 4, 0}, {7, 11, 0}};
    for (const CASE& c : cases)
        EXPECT_EQ(CRO_FIRST::compare_groups(row(c.a), row(c.b)), c.expected) << int(c.a) << " " << int(c.b);
}

// The texts of the title group's qualification stand ready though the
// season never gives that fate; the other fates take the league texts.
TEST_F(CroatiaComps, TheTitleGroupTextsAndTheLeagueFates) {
    auto* f = make<CRO_FIRST>(well_known::CROATIAN_FIRST_DIVISION, 2000);
    qx3_club* c = f->rows[0].club;
    COMP_TEXT head, full;
    f->build_fate_text(c->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 0, &head);
    f->build_fate_text(c->id, FATE_PROMOTION_PLAY_OFF, nullptr, 0, -1, 1, &full);
    EXPECT_EQ(nation_world::text_of(head), std::string(c->short_name) + " qualify for championship group");
    EXPECT_EQ(nation_world::text_of(full), std::string(c->short_name) +
                                               " have qualified for the championship group stage of the " +
                                               f->record->short_name + ".");
    EXPECT_EQ(nation_world::link_kinds(full), (std::vector<int32_t>{2005, 2000}));
    COMP_TEXT champion, stage;
    f->build_fate_text(c->id, FATE_CHAMPIONS, nullptr, 0, -1, 0, &champion);
    EXPECT_EQ(nation_world::text_of(champion), std::string(c->short_name) + " win " + f->record->short_name);
    f->build_fate_text(c->id, FATE_CHAMPIONS, nullptr, 0, 0, 0, &stage);
    EXPECT_EQ(nation_world::text_of(stage), "") << "no text for a stage";
    records.calls.clear();
    EXPECT_EQ(f->record_club_fate(c, FATE_PROMOTION_PLAY_OFF, -1, nullptr, nullptr, 0), 0);
    EXPECT_EQ(f->record_club_fate(c, FATE_PROMOTED, -1, nullptr, nullptr, 0), 0);
    EXPECT_EQ(f->record_club_fate(c, FATE_RELEGATED, 0, nullptr, nullptr, 0), 0);
    ASSERT_EQ(records.calls.size(), 1u);
    EXPECT_EQ(records.calls[0], (nation_world::RECORDS::CALL{"qualified", c, f->record, 1099}));
}

// The change-over: the two relegated with the Second Division's top two,
// five pool clubs up and the Second Division's last five into the lower
// division, both divisions restarted whole without the split's order.
TEST_F(CroatiaComps, TheChangeOverExchangesWithTheSecondDivisionAndThePool) {
    auto* f = make<CRO_FIRST>(well_known::CROATIAN_FIRST_DIVISION, 2000);
    auto* s = make<CRO_SECOND>(well_known::CROATIAN_SECOND_DIVISION, 2000);
    testing::internal::CaptureStderr();
    cup_play::play_days({f, s}, on(20, 6, 2000), on(27, 4, 2001), lower_id_wins);
    ASSERT_TRUE(f->is_finished(1, 0));
    ASSERT_TRUE(s->is_finished(1, 0));
    const std::vector<qx3_club*> down = {f->rows[10].club, f->rows[11].club};
    const std::vector<qx3_club*> up = {s->rows[0].club, s->rows[1].club};
    std::vector<qx3_club*> dropped;
    for (size_t k = 13; k < 18; ++k) dropped.push_back(s->rows[k].club);
    for (qx3_club* c : dropped) EXPECT_EQ(s->find_club_row(c)->fate, FATE_RELEGATED);
    current_date = on(20, 5, 2001);
    f->start_new_season();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    for (qx3_club* c : down) EXPECT_EQ(c->division, rec(well_known::CROATIAN_SECOND_DIVISION)) << c->name;
    for (qx3_club* c : up) EXPECT_EQ(c->division, rec(well_known::CROATIAN_FIRST_DIVISION)) << c->name;
    for (qx3_club* c : dropped) EXPECT_EQ(c->division, rec(well_known::A_LOWER_DIVISION)) << c->name;
    int32_t risen = 0;
    for (qx3_club* c : pool) risen += c->division == rec(well_known::CROATIAN_SECOND_DIVISION);
    EXPECT_EQ(risen, 5);
    EXPECT_EQ(members(rec(well_known::CROATIAN_FIRST_DIVISION)), 12);
    EXPECT_EQ(members(rec(well_known::CROATIAN_SECOND_DIVISION)), 18);
    for (LEAGUE* l : {static_cast<LEAGUE*>(f), static_cast<LEAGUE*>(s)}) {
        EXPECT_EQ(l->season_year, 2001);
        EXPECT_EQ(l->round_count, 2);
        EXPECT_EQ(l->season_complete, 0);
    }
    EXPECT_EQ(f->rows.size(), 12u);
    EXPECT_EQ(s->rows.size(), 18u);
    EXPECT_EQ(f->custom_compare, nullptr);
    EXPECT_EQ(f->schedule_count, 22);
    EXPECT_EQ(fixtures_of(f->record, -2, 2001), 132u);
}

// Four pool candidates: nobody comes up and the Second Division's last
// five stay; five: all five come up.
TEST_F(CroatiaComps, ThePoolMovesOnlyWithFiveCandidates) {
    auto* f = make<CRO_FIRST>(well_known::CROATIAN_FIRST_DIVISION, 2000);
    auto* s = make<CRO_SECOND>(well_known::CROATIAN_SECOND_DIVISION, 2000);
    for (size_t k = 13; k < 18; ++k) s->rows[k].fate = FATE_RELEGATED;
    // Sixteen pool clubs moved out: four remain, in the central division
    // (not part of the pool) the rest.
    for (size_t k = 4; k < pool.size(); ++k) pool[k]->division = rec(well_known::CROATIAN_THIRD_DIVISION_CENTRAL);
    f->exchange_with_lower_division();
    for (qx3_club* c : second) EXPECT_EQ(c->division, rec(well_known::CROATIAN_SECOND_DIVISION)) << c->name;
    for (size_t k = 0; k < 4; ++k) EXPECT_NE(pool[k]->division, rec(well_known::CROATIAN_SECOND_DIVISION));
    // A fifth candidate from the lower division.
    pool[4]->division = rec(well_known::A_LOWER_DIVISION);
    f->exchange_with_lower_division();
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(pool[k]->division, rec(well_known::CROATIAN_SECOND_DIVISION)) << k;
    for (size_t k = 13; k < 18; ++k) EXPECT_EQ(s->rows[k].club->division, rec(well_known::A_LOWER_DIVISION)) << k;
}

TEST_F(CroatiaComps, TheCupsSlicesAndRounds) {
    testing::internal::CaptureStderr();
    auto* c = make<CRO_CUP>(well_known::CROATIAN_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(c->entries.size(), 48u);
    EXPECT_EQ(c->prize_base, 100000);
    EXPECT_EQ(c->substitutes_named, 7);
    EXPECT_EQ(c->substitutes_used, 3);
    EXPECT_EQ(c->marker, 33);
    EXPECT_EQ(c->active, 1);
    // 0-17 the pool's eighteen best; 18-35 the Second Division by its drawn
    // numbers, highest first; 36-47 the First Division in club-table order.
    std::set<qx3_club*> p(pool.begin(), pool.end()), s(second.begin(), second.end());
    std::vector<int32_t> reputations;
    for (qx3_club* x : pool) reputations.push_back(x->reputation);
    std::sort(reputations.rbegin(), reputations.rend());
    int32_t least_taken = 1 << 30;
    for (size_t i = 0; i < 18; ++i) {
        ASSERT_TRUE(p.count(c->entries[i].club)) << i;
        EXPECT_EQ(c->entries[i].seed, 0);
        least_taken = std::min<int32_t>(least_taken, c->entries[i].club->reputation);
    }
    EXPECT_GE(least_taken, reputations[19]) << "the strongest, give or take the draws among the first two";
    for (size_t i = 18; i < 36; ++i) {
        ASSERT_TRUE(s.count(c->entries[i].club)) << i;
        EXPECT_GE(c->entries[i].seed, 0);
        EXPECT_LT(c->entries[i].seed, 50);
        if (i > 18) {
            EXPECT_GE(c->entries[i - 1].seed, c->entries[i].seed) << i;
            if (c->entries[i - 1].seed == c->entries[i].seed) {
                EXPECT_LE(c->entries[i - 1].club->reputation, c->entries[i].club->reputation) << i;
            }
        }
    }
    for (size_t i = 36; i < 48; ++i) EXPECT_EQ(c->entries[i].club, first[i - 36]) << i;
    struct ROUND {
        int16_t code;
        DATE draw, match;
        uint8_t slot;
        uint16_t rules, second_rules;
        uint8_t type;
        int16_t teams, ties, entrants, first_entrant;
        int8_t legs;
        uint8_t days;
    } rounds[6] = {
        {230, on(14, 6, 2000), on(13, 7, 2000), 1, 1, 0, 4, 32, 16, 32, 0, 1, 0},
        {10, on(18, 7, 2000), on(20, 8, 2000), 2, 1, 0, 4, 32, 16, 16, 32, 1, 0},
        {20, on(22, 8, 2000), on(25, 9, 2000), 2, 1, 0, 4, 16, 8, 0, 0, 1, 0},
        {120, on(27, 9, 2000), on(7, 2, 2001), 2, 0, 1, 4, 8, 4, 0, 0, 2, 7},
        {130, on(16, 2, 2001), on(4, 3, 2001), 2, 0, 3, 4, 4, 2, 0, 0, 2, 14},
        {150, on(19, 3, 2001), on(2, 4, 2001), 2, 0, 1, 6, 2, 1, 0, 0, 2, 11},
    };
    ASSERT_EQ(c->round_table.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        const CUP_ROUND& r = c->round_table[k];
        SCOPED_TRACE(rounds[k].code);
        EXPECT_EQ(r.round_code, rounds[k].code);
        EXPECT_EQ(c->draw_date(static_cast<int32_t>(k)), rounds[k].draw);
        EXPECT_EQ(c->match_date(static_cast<int32_t>(k)), rounds[k].match);
        EXPECT_EQ(r.time_slot, rounds[k].slot);
        EXPECT_EQ(r.draw_rules, 0);
        EXPECT_EQ(r.match_rules, rounds[k].rules);
        EXPECT_EQ(r.replay_rules, rounds[k].second_rules);
        EXPECT_EQ(r.second_replay_rules, 0);
        EXPECT_EQ(r.fixture_type, rounds[k].type);
        EXPECT_EQ(r.team_count, rounds[k].teams);
        EXPECT_EQ(r.tie_count, rounds[k].ties);
        EXPECT_EQ(r.entrant_count, rounds[k].entrants);
        EXPECT_EQ(r.first_entrant, rounds[k].first_entrant);
        EXPECT_EQ(r.legs, rounds[k].legs);
        EXPECT_EQ(r.replay_days, rounds[k].days);
        EXPECT_EQ(r.max_replays, 0);
        EXPECT_EQ(r.venue_flags, 0);
        EXPECT_EQ(r.match_money, 0);
        EXPECT_EQ(r.winner_money, -1);
        EXPECT_EQ(r.loser_money, 0);
    }
    COMP_SCHEDULE t;
    t.count = 5;
    EXPECT_FALSE(c->get_schedule(0, t));
    EXPECT_EQ(t.count, 5);
}

// The first round: the sixteen preliminary winners and the sixteen new
// entrants drawn together; the preliminary round's draws go to penalties
// after 90 minutes.
TEST_F(CroatiaComps, ThePreliminaryWinnersMeetTheNewEntrantsInTheFirstRound) {
    auto* c = make<CRO_CUP>(well_known::CROATIAN_CUP, 2000);
    testing::internal::CaptureStderr();
    const std::vector<FIXTURE> played = cup_play::play_days({c}, on(10, 6, 2000), on(21, 7, 2000), [](FIXTURE& f) {
        f.home_goals = 1;
        f.away_goals = 0;
    });
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(played.size(), 16u);
    std::set<qx3_club*> winners;
    std::set<qx3_club*> preliminary;
    for (size_t i = 0; i < 32; ++i) preliminary.insert(c->entries[i].club);
    for (const FIXTURE& f : played) {
        EXPECT_EQ(f.round_code, 230);
        EXPECT_TRUE(preliminary.count(comp_records::club_at(f.home_id)));
        EXPECT_TRUE(preliminary.count(comp_records::club_at(f.away_id)));
        winners.insert(comp_records::club_at(f.home_id));
    }
    ASSERT_GE(c->tie_table.size(), 2u);
    ASSERT_EQ(c->tie_table[1].size(), 16u);
    std::set<qx3_club*> in_round;
    for (const auto& tie : c->tie_table[1]) {
        in_round.insert(c->club_of(tie.home));
        in_round.insert(c->club_of(tie.away));
    }
    std::set<qx3_club*> expected = winners;
    for (size_t i = 32; i < 48; ++i) expected.insert(c->entries[i].club);
    EXPECT_EQ(in_round, expected);
}

// A slice short of clubs: reported, and the cup sleeps for the season
// without a round; more First Division clubs than places: the first
// twelve, the entries whole.
TEST_F(CroatiaComps, AShortSliceSleepsTheCupAndAFullOneTakesOnlyItsPlaces) {
    for (qx3_club* x : lent.lend(2, rec(well_known::CROATIAN_FIRST_DIVISION), well_known::CROATIA)) first.push_back(x);
    auto* c = make<CRO_CUP>(well_known::CROATIAN_CUP, 2000);
    ASSERT_EQ(c->entries.size(), 48u);
    for (const CUP_TEAM_ENTRY& e : c->entries) EXPECT_TRUE(e.club);
    for (size_t i = 36; i < 48; ++i) EXPECT_EQ(c->entries[i].club, first[i - 36]);
    for (size_t k = 0; k < 3; ++k) pool[k]->division = rec(well_known::CROATIAN_THIRD_DIVISION_CENTRAL);
    testing::internal::CaptureStderr();
    c->finished = 1;
    c->start_new_season();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cro_cup"), std::string::npos);
    EXPECT_EQ(c->season_year, 2001);
    EXPECT_EQ(c->active, 0);
    EXPECT_TRUE(c->entries.empty());
    EXPECT_TRUE(c->is_season_over()) << "the next change-over starts it again";
}

// The super cup: without any history the first two Croatian clubs; the
// champion against the cup winner; after a double the cup's runner-up;
// no runner-up on record: no match this season.
TEST_F(CroatiaComps, TheSuperCupsTwoClubs) {
    struct HISTORY_COMP : LEAGUE {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    } league, cup;
    league.record = rec(well_known::CROATIAN_FIRST_DIVISION);
    cup.record = rec(well_known::CROATIAN_CUP);
    std::vector<qx3_club_comp_history*> added;
    auto season = [&](COMP& c, qx3_club* w, qx3_club* r, int16_t year) {
        qx3_club_comp_history* e = add_comp_history_entry(&c, w, r, nullptr, nullptr);
        ASSERT_TRUE(e);
        e->year = year;
        added.push_back(e);
    };
    struct CLEAN {
        std::vector<qx3_club_comp_history*>& list;
        ~CLEAN() {
            for (qx3_club_comp_history* e : list) e->competition = nullptr;
        }
    } clean{added};
    // Histories of these records already in the world are set aside.
    struct KEPT {
        std::vector<std::pair<qx3_club_comp_history*, qx3_club_comp*>> list;
        ~KEPT() {
            for (auto& [h, c] : list) h->competition = c;
        }
    } kept;
    for (int32_t i = 0; i < database.comp_history_count; ++i) {
        qx3_club_comp_history& h = database.comp_histories[i];
        if (h.competition == league.record || h.competition == cup.record) {
            kept.list.emplace_back(&h, h.competition);
            h.competition = nullptr;
        }
    }
    testing::internal::CaptureStderr();
    auto* super = make<CRO_SUPER>(well_known::CROATIAN_SUPER_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::vector<qx3_club*> croatian;
    for (int32_t i = 0; i < database.club_count - database.national_side_count && croatian.size() < 2; ++i)
        if (database.clubs[i].nation == comp_world::nation(well_known::CROATIA)) croatian.push_back(&database.clubs[i]);
    ASSERT_EQ(super->entries.size(), 2u);
    EXPECT_EQ(super->entries[0].club, croatian[0]);
    EXPECT_EQ(super->entries[1].club, croatian[1]);
    EXPECT_EQ(super->marker, 33);
    EXPECT_EQ(super->substitutes_named, 5);
    ASSERT_EQ(super->round_table.size(), 1u);
    EXPECT_EQ(super->round_table[0].match_rules, 515);
    EXPECT_EQ(super->round_table[0].fixture_type, 6);
    EXPECT_EQ(super->draw_date(0).get_day_of_week(), 5);
    EXPECT_LE(std::abs(super->draw_date(0).day - on(5, 6, 2000).day), 3);
    EXPECT_EQ(super->match_date(0), on(15, 6, 2000)) << "the Saturday nearest 17 July";
    season(league, first[3], first[4], 2100);
    season(cup, second[0], first[3], 2100);
    EXPECT_EQ(super->select_clubs(), 1);
    EXPECT_EQ(super->entries[0].club, first[3]);
    EXPECT_EQ(super->entries[1].club, second[0]);
    season(cup, first[3], first[5], 2101);
    EXPECT_EQ(super->select_clubs(), 1);
    EXPECT_EQ(super->entries[1].club, first[5]) << "after the double the cup's runner-up";
    season(cup, first[3], nullptr, 2102);
    testing::internal::CaptureStderr();
    super->finished = 1;
    super->start_new_season();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cro_super"), std::string::npos);
    EXPECT_EQ(super->active, 0) << "no match with an empty place";
    EXPECT_TRUE(super->entries.empty());
}
