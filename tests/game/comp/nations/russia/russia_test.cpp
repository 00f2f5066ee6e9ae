// The Russian competitions: the Premier Division's two calendars and the
// First Division's, the cup's rounds, the set-up of a new game, the title's
// deciding match on a scripted season (and no match without a tie at the
// top), the saved play-off state, the change-over with the Second Division
// zones, the cup's entries and its own restart on 1 June.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "ita_play_off_state.h"
#include "rus_cup.h"
#include "rus_first.h"
#include "rus_prm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

using nation_world::day_of;
using nation_world::on;

// The competition's history entry added last (the tests share one world).
inline const qx3_club_comp_history* newest_history(const qx3_club_comp* comp) {
    const qx3_club_comp_history* out = nullptr;
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition == comp) out = &database.comp_histories[i];
    return out;
}

namespace {

void check_dates(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t count, int16_t year, const char* what) {
    ASSERT_EQ(s.size(), count) << what;
    for (size_t i = 0; i < s.size(); ++i) {
        const DATE d = day_of(s[i], year);
        if (i > 0) EXPECT_TRUE(d > day_of(s[i - 1], year)) << what << " " << year << " round " << i;
        const int weekday = d.get_day_of_week();
        EXPECT_EQ(s[i].time_slot, weekday >= 5 ? 1 : 2) << what << " " << year << " round " << i;
        EXPECT_EQ(s[i].moved_matches[0].notice, -1) << "no televised matches";
        EXPECT_EQ(s[i].year_offset, 0);
    }
}

}  // namespace

TEST(RussiaCalendars, EachCalendarKeepsItsCountOrderAndSlotsOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        check_dates(RUS_PRM::calendar(year, false), 30, year, "ordinary");
        check_dates(RUS_PRM::calendar(year, true), 30, year, "tournament");
        check_dates(RUS_FIRST::calendar(year), 36, year, "first");
        // The summer break of a finals tournament.
        const auto t = RUS_PRM::calendar(year, true);
        for (const auto& e : t) {
            const DATE d = day_of(e, year);
            EXPECT_FALSE(d > on(3, 5, year) && on(19, 6, year) > d) << year;
        }
        EXPECT_EQ(day_of(t[29], year).get_day_of_week(), 6);
        EXPECT_LE(std::abs(day_of(t[29], year).day - on(5, 10, year).day), 3);
    }
    const auto s = RUS_PRM::calendar(2000, false);
    EXPECT_EQ(day_of(s[0], 2000), on(25, 2, 2000));
    EXPECT_EQ(day_of(s[8], 2000), on(17, 4, 2000)) << "a Wednesday evening";
    EXPECT_EQ(day_of(s[29], 2000), on(12, 10, 2000));
    const auto f = RUS_FIRST::calendar(2000);
    EXPECT_EQ(day_of(f[0], 2000), on(9, 3, 2000));
    EXPECT_EQ(day_of(f[35], 2000), on(4, 10, 2000));
}

namespace {

class RussiaLeagues : public nation_world::NationLeagues {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> premier, first, zones;
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        premier = lent.lend(16, rec(well_known::RUSSIAN_PREMIER_DIVISION), well_known::RUSSIA);
        first = lent.lend(18, rec(well_known::RUSSIAN_FIRST_DIVISION), well_known::RUSSIA);
        for (int32_t zone : {well_known::RUSSIAN_SECOND_DIVISION_WEST, well_known::RUSSIAN_SECOND_DIVISION_VOLGA,
                             well_known::RUSSIAN_SECOND_DIVISION_URAL, well_known::RUSSIAN_SECOND_DIVISION_EAST})
            for (qx3_club* c : lent.lend(4, rec(zone), well_known::RUSSIA)) zones.push_back(c);
        finance_manager = &money;
    }
    // Every match of the season with the script.
    static void play(const std::vector<COMP*>& comps, const DATE& from, const DATE& to, const cup_play::SCRIPT& s) {
        cup_play::play_days(comps, from, to, s);
    }
};

// Every league match a goalless draw; a deciding tie on penalties.
void all_level(FIXTURE& f) {
    f.home_goals = 0;
    f.away_goals = 0;
    if (f.stage_index >= 0) {
        f.home_goals_aet = 0;
        f.away_goals_aet = 0;
        f.home_shootout = 4;
        f.away_shootout = 5;
    }
}

}  // namespace

TEST_F(RussiaLeagues, ANewGameSetsBothDivisionsUp) {
    testing::internal::CaptureStderr();
    auto* p = make<RUS_PRM>(well_known::RUSSIAN_PREMIER_DIVISION, 2000);
    auto* f = make<RUS_FIRST>(well_known::RUSSIAN_FIRST_DIVISION, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(p->rows.size(), 16u);
    ASSERT_EQ(f->rows.size(), 18u);
    const uint8_t breaks[4] = {3, 4, 1, 2};
    for (LEAGUE* l : {static_cast<LEAGUE*>(p), static_cast<LEAGUE*>(f)}) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l->tie_break_rules[k], breaks[k]);
        EXPECT_EQ(l->marker, 39);
        EXPECT_EQ(l->importance, 20);
        EXPECT_EQ(l->flags, 2);
        EXPECT_EQ(l->substitutes_named, 7);
        EXPECT_EQ(l->substitutes_used, 3);
        EXPECT_EQ(l->planned_stage_count, 0);
    }
    EXPECT_EQ(p->zone_counts[3], 2);
    EXPECT_EQ(p->zone_counts[0], 0);
    EXPECT_EQ(f->zone_counts[0], 2);
    EXPECT_EQ(f->zone_counts[3], 3);
    EXPECT_EQ(p->league_flags, 0x43);
    EXPECT_EQ(f->league_flags, 3);
    EXPECT_EQ(p->next_linked_index, rec(well_known::RUSSIAN_FIRST_DIVISION)->id);
    EXPECT_EQ(f->parent_index, rec(well_known::RUSSIAN_PREMIER_DIVISION)->id);
    EXPECT_EQ(p->prize_base, 6800000);
    EXPECT_EQ(p->prize_mode, 1);
    EXPECT_EQ(f->prize_mode, 2);
    EXPECT_EQ(p->level_points_undecided, 1);
    EXPECT_EQ(p->season_end_done, 1) << "the season's end waits for the title check";
    EXPECT_EQ(p->schedule_count, 30);
    EXPECT_EQ(f->schedule_count, 36);
    for (const LEAGUE_ROW& r : p->rows) EXPECT_EQ(money.tv[r.club], 300000);
    for (const LEAGUE_ROW& r : f->rows) EXPECT_EQ(money.tv.count(r.club), 0u);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(p->record, -1, 2000), 240u);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(f->record, -1, 2000), 306u);
    // The First Division's table in reputation order, ties drawn near the top.
    std::set<qx3_club*> members(first.begin(), first.end());
    for (const LEAGUE_ROW& r : f->rows) EXPECT_TRUE(members.count(r.club));
}

// All level: the top two play the deciding match at the first-placed
// club's ground, the table frozen meanwhile; its winner is champion even
// from second place, the season's end waits for it, and it comes once.
TEST_F(RussiaLeagues, TheTopTwoLevelOnPointsPlayADecidingMatch) {
    auto* p = make<RUS_PRM>(well_known::RUSSIAN_PREMIER_DIVISION, 2000);
    testing::internal::CaptureStderr();
    play({p}, on(20, 2, 2000), on(13, 10, 2000), all_level);
    ASSERT_EQ(p->last_stage_index, 0) << "the deciding match";
    ASSERT_EQ(p->planned_stage_count, 1);
    EXPECT_EQ(p->tie_break_rules[0], 6);
    EXPECT_EQ(p->play_off_ties, 1);
    EXPECT_EQ(p->season_end_done, 0);
    EXPECT_EQ(p->level_points_undecided, 1);
    qx3_club* top = p->rows[0].club;
    qx3_club* second = p->rows[1].club;
    EXPECT_EQ(p->rows[0].fate, FATE_PROMOTION_PLAY_OFF);
    EXPECT_EQ(p->rows[1].fate, FATE_PROMOTION_PLAY_OFF);
    auto* stage = dynamic_cast<CUP_STAGE*>(p->stages[0]);
    ASSERT_TRUE(stage);
    ASSERT_EQ(stage->round_table.size(), 1u);
    EXPECT_EQ(stage->round_table[0].round_code, 160);
    EXPECT_EQ(stage->round_table[0].match_rules, 515);
    EXPECT_EQ(stage->round_table[0].fixture_type, 5);
    EXPECT_EQ(stage->match_date(0), on(18, 10, 2000)) << "the Saturday nearest 18 November";
    EXPECT_EQ(stage->club_of(stage->tie_table[0][0].home), top);
    EXPECT_EQ(stage->club_of(stage->tie_table[0][0].away), second);
    // The away side wins on penalties.
    std::vector<FIXTURE> decider;
    decider = cup_play::play_days({p}, on(14, 10, 2000), on(25, 10, 2000), all_level);
    ASSERT_EQ(decider.size(), 1u);
    EXPECT_EQ(decider[0].home_id, top->id);
    EXPECT_EQ(p->rows[0].club, second) << "the winner ends first";
    EXPECT_EQ(p->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(p->rows[1].fate, FATE_NONE);
    EXPECT_EQ(p->level_points_undecided, 0);
    EXPECT_EQ(p->rows[14].fate, FATE_RELEGATED);
    EXPECT_EQ(p->rows[15].fate, FATE_RELEGATED);
    EXPECT_EQ(p->season_end_done, 1) << "the season's end work, once";
    ASSERT_TRUE(newest_history(p->record));
    EXPECT_EQ(newest_history(p->record)->winners, second);
    EXPECT_TRUE(p->is_finished(1, 0));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
}

// Points apart at the top: no deciding match, the final fates at the end
// of the day of the last match, the prize money paid.
TEST_F(RussiaLeagues, WithoutATieAtTheTopTheTableSettlesTheTitle) {
    auto* p = make<RUS_PRM>(well_known::RUSSIAN_PREMIER_DIVISION, 2000);
    testing::internal::CaptureStderr();
    play({p}, on(20, 2, 2000), on(30, 10, 2000), [](FIXTURE& f) {
        // The lower id always wins: every club's points differ.
        f.home_goals = f.home_id < f.away_id ? 1 : 0;
        f.away_goals = f.home_id < f.away_id ? 0 : 1;
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(p->last_stage_index, -1);
    EXPECT_EQ(p->planned_stage_count, 0);
    EXPECT_EQ(p->level_points_undecided, 0);
    EXPECT_EQ(p->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(p->season_end_done, 1);
    ASSERT_TRUE(newest_history(p->record));
    EXPECT_EQ(newest_history(p->record)->winners, p->rows[0].club);
    EXPECT_EQ(p->tie_break_rules[0], 3);
}

// The saved play-off byte: a short read fails, a count no table can hold
// is refused.
TEST(RussiaPlayOffState, TheSavedTiesAreReadBackAndChecked) {
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    EXPECT_EQ(italy::save_play_off_ties(f, 1), 1);
    std::rewind(f);
    uint8_t ties = 0;
    EXPECT_EQ(italy::load_play_off_ties(f, ties), 1);
    EXPECT_EQ(ties, 1);
    testing::internal::CaptureStderr();
    ties = 7;
    EXPECT_EQ(italy::load_play_off_ties(f, ties), 0) << "nothing left to read";
    EXPECT_EQ(ties, 0);
    ties = 9;
    EXPECT_FALSE(italy::check_play_off_ties(ties, 16));
    EXPECT_EQ(ties, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    ties = 8;
    EXPECT_TRUE(italy::check_play_off_ties(ties, 16));
    EXPECT_EQ(ties, 8);
    std::fclose(f);
}

// The change-over: the Premier Division's two relegated with the First
// Division's top two, three zone clubs up, the First Division's relegated
// to the Central zone, both divisions restarted with full tables.
TEST_F(RussiaLeagues, TheChangeOverExchangesWithTheFirstDivisionAndTheZones) {
    auto* p = make<RUS_PRM>(well_known::RUSSIAN_PREMIER_DIVISION, 2000);
    auto* f = make<RUS_FIRST>(well_known::RUSSIAN_FIRST_DIVISION, 2000);
    testing::internal::CaptureStderr();
    play({p, f}, on(20, 2, 2000), on(30, 10, 2000), [](FIXTURE& x) {
        x.home_goals = x.home_id < x.away_id ? 2 : 0;
        x.away_goals = x.home_id < x.away_id ? 0 : 1;
    });
    ASSERT_TRUE(p->is_finished(1, 0));
    ASSERT_TRUE(f->is_finished(1, 0));
    std::vector<qx3_club*> down = {p->rows[14].club, p->rows[15].club};
    std::vector<qx3_club*> up = {f->rows[0].club, f->rows[1].club};
    std::vector<qx3_club*> relegated = {f->rows[15].club, f->rows[16].club, f->rows[17].club};
    std::vector<qx3_club*> stayed_up;
    for (const LEAGUE_ROW& r : f->rows)
        if (r.fate != FATE_RELEGATED) stayed_up.push_back(r.club);
    current_date = on(27, 11, 2000);
    p->start_new_season();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    for (qx3_club* c : down) EXPECT_EQ(c->division, rec(well_known::RUSSIAN_FIRST_DIVISION)) << c->name;
    for (qx3_club* c : up) EXPECT_EQ(c->division, rec(well_known::RUSSIAN_PREMIER_DIVISION)) << c->name;
    for (qx3_club* c : relegated) EXPECT_EQ(c->division, rec(well_known::RUSSIAN_SECOND_DIVISION_CENTRAL)) << c->name;
    int32_t from_zones = 0;
    for (qx3_club* c : zones) from_zones += c->division == rec(well_known::RUSSIAN_FIRST_DIVISION);
    EXPECT_EQ(from_zones, 3);
    EXPECT_EQ(p->season_year, 2001);
    EXPECT_EQ(f->season_year, 2001);
    EXPECT_EQ(p->rows.size(), 16u);
    EXPECT_EQ(f->rows.size(), 18u);
    EXPECT_EQ(p->season_end_done, 1);
    EXPECT_EQ(p->level_points_undecided, 1);
    EXPECT_EQ(p->last_stage_index, -1);
    for (qx3_club* c : stayed_up) EXPECT_LE(c->professional_status, 1) << c->name;
}

// Fewer than three clubs in the zones: nobody comes up, the First
// Division's relegated stay.
TEST_F(RussiaLeagues, TooFewZoneClubsMoveNobody) {
    for (size_t k = 2; k < zones.size(); ++k) zones[k]->division = rec(well_known::A_LOWER_DIVISION);
    auto* p = make<RUS_PRM>(well_known::RUSSIAN_PREMIER_DIVISION, 2000);
    auto* f = make<RUS_FIRST>(well_known::RUSSIAN_FIRST_DIVISION, 2000);
    for (LEAGUE_ROW& r : f->rows) r.fate = FATE_RELEGATED;
    p->promote_from_second_division();
    for (qx3_club* c : first) EXPECT_EQ(c->division, rec(well_known::RUSSIAN_FIRST_DIVISION));
    for (size_t k = 0; k < 2; ++k) EXPECT_EQ(zones[k]->division, rec(well_known::RUSSIAN_SECOND_DIVISION_WEST));
}

TEST_F(RussiaLeagues, TheCupsEntriesRoundsAndItsRestartOnTheFirstOfJune) {
    testing::internal::CaptureStderr();
    auto* c = make<RUS_CUP>(well_known::RUSSIAN_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(c->entries.size(), 48u);
    EXPECT_EQ(c->prize_base, 800000);
    EXPECT_EQ(c->substitutes_named, 7);
    EXPECT_EQ(c->marker, 39);
    std::set<qx3_club*> f(first.begin(), first.end()), p(premier.begin(), premier.end()), z(zones.begin(), zones.end());
    for (size_t i = 0; i < 48; ++i) {
        const CUP_TEAM_ENTRY& e = c->entries[i];
        ASSERT_TRUE(e.club) << i;
        if (i >= 32) {
            EXPECT_TRUE(p.count(e.club)) << i;
            EXPECT_EQ(e.seed, 1) << i;
        } else if (i >= 14) {
            EXPECT_TRUE(f.count(e.club)) << i;
            EXPECT_EQ(e.seed, 2) << i;
        } else {
            EXPECT_TRUE(z.count(e.club)) << i;
            EXPECT_EQ(e.seed, 2) << i;
        }
    }
    // The rounds as the calendar gives them.
    struct ROUND {
        int16_t code;
        DATE draw, match;
        uint8_t slot;
        uint16_t draw_rules, rules;
        uint8_t type;
        int16_t teams, ties, entrants, first_entrant;
        int32_t venue;
    } rounds[6] = {
        {20, on(21, 5, 2000), on(28, 5, 2000), 2, 0, 3, 4, 32, 16, 32, 0, 0},
        {30, on(8, 6, 2000), on(10, 9, 2000), 2, 8, 1027, 4, 32, 16, 16, 32, 0},
        {40, on(11, 9, 2000), on(11, 10, 2000), 1, 0, 1027, 4, 16, 8, 0, 0, 0},
        {120, on(12, 10, 2000), on(3, 3, 2001), 2, 0, 1027, 6, 8, 4, 0, 0, 0},
        {130, on(4, 3, 2001), on(2, 4, 2001), 2, 0, 1027, 6, 4, 2, 0, 0, 0},
        {150, on(3, 4, 2001), on(22, 4, 2001), 2, 0, 3, 6, 2, 1, 0, 0, 4},
    };
    ASSERT_EQ(c->round_table.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        const CUP_ROUND& r = c->round_table[k];
        SCOPED_TRACE(rounds[k].code);
        EXPECT_EQ(r.round_code, rounds[k].code);
        EXPECT_EQ(c->draw_date(static_cast<int32_t>(k)), rounds[k].draw);
        EXPECT_EQ(c->match_date(static_cast<int32_t>(k)), rounds[k].match);
        EXPECT_EQ(r.time_slot, rounds[k].slot);
        EXPECT_EQ(r.draw_rules, rounds[k].draw_rules);
        EXPECT_EQ(r.match_rules, rounds[k].rules);
        EXPECT_EQ(r.replay_rules, 0);
        EXPECT_EQ(r.fixture_type, rounds[k].type);
        EXPECT_EQ(r.team_count, rounds[k].teams);
        EXPECT_EQ(r.tie_count, rounds[k].ties);
        EXPECT_EQ(r.entrant_count, rounds[k].entrants);
        EXPECT_EQ(r.first_entrant, rounds[k].first_entrant);
        EXPECT_EQ(r.legs, 1);
        EXPECT_EQ(r.max_replays, 0);
        EXPECT_EQ(r.venue_flags, rounds[k].venue);
    }
    // Over on 1 June: the new season before that day's work; not over, or
    // another day: nothing.
    c->process_day(&(current_date = on(1, 5, 2001)), 1);
    EXPECT_EQ(c->season_year, 2000) << "the cup is still running";
    c->finished = 1;
    c->process_day(&(current_date = on(2, 5, 2001)), 1);
    EXPECT_EQ(c->season_year, 2000);
    ASSERT_TRUE(c->is_season_over());
    c->process_day(&(current_date = on(1, 5, 2001)), 1);
    EXPECT_EQ(c->season_year, 2001);
    EXPECT_EQ(c->finished, 0);
    EXPECT_EQ(c->entries.size(), 48u);
}

// More Premier Division clubs than the Third Round's entries: the pool
// keeps to its slice and the entries stay whole.
TEST_F(RussiaLeagues, ThePoolsKeepToTheirSlicesOfTheEntries) {
    for (qx3_club* c : lent.lend(6, rec(well_known::RUSSIAN_PREMIER_DIVISION), well_known::RUSSIA)) premier.push_back(c);
    auto* c = make<RUS_CUP>(well_known::RUSSIAN_CUP, 2000);
    ASSERT_EQ(c->entries.size(), 48u);
    for (const CUP_TEAM_ENTRY& e : c->entries) EXPECT_TRUE(e.club);
    for (size_t i = 32; i < 48; ++i) EXPECT_EQ(c->entries[i].club, premier[i - 32]);
}

TEST(RussiaCalendars, TheCupsRoundsOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        cup_checks::check_cup_calendar(RUS_CUP::rounds(year), 6, 48, year, "russian cup");
    }
}
