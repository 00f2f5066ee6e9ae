// The Australian National Soccer League: its calendar over many seasons,
// the finals' round tables, the set-up of a new game, a whole season with
// the finals played in their order on a scripted match day, the fates, the
// texts, the table zones and the substitutes, and the new season.
#include "../cup_checks.h"
#include "nation_world.h"

#include "aus_nsl.h"
#include "comp_records.h"
#include "comp_texts.h"
#include "nation_frame.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_play.h"
#include "cup_stage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using nation_world::check_calendar;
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

// A league object without clubs: enough to ask for its tables.
class CALENDAR_ONLY : public AUS_NSL {
public:
    explicit CALENDAR_ONLY(int16_t year) : AUS_NSL(year, nullptr) {}
};

std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t year) {
    testing::internal::CaptureStderr();
    CALENDAR_ONLY l(year);
    testing::internal::GetCapturedStderr();
    COMP_SCHEDULE table;
    EXPECT_TRUE(l.get_schedule(-1, table));
    EXPECT_EQ(table.code, 0);
    return nation_frame::schedule_from_table(table);
}

std::vector<CUP_ROUND> finals_rounds(int16_t year, int32_t stage) {
    testing::internal::CaptureStderr();
    CALENDAR_ONLY l(year);
    testing::internal::GetCapturedStderr();
    COMP_SCHEDULE table;
    if (!l.get_schedule(stage, table)) return {};
    EXPECT_FALSE(table.is_league);
    return cup_rounds_from_schedule(table);
}

}  // namespace

TEST(AustraliaCalendar, ThirtyRoundsWithoutTwoOnOneDateOver28Seasons) {
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        const auto s = calendar(year);
        check_calendar(s, 30, year, "nsl");
        for (size_t i = 0; i < s.size(); ++i) {
            const DATE d = day_of(s[i], year);
            EXPECT_EQ(s[i].venue_flags, 0);
            if (i == 12 || i == 16 || i == 28) continue;
            EXPECT_EQ(d.get_day_of_week(), i == 13 ? 2 : i == 29 ? 6 : 5) << year << " round " << i;
        }
    }
}

TEST(AustraliaCalendar, TheRoundsOf2000AndTheirTelevisedMatches) {
    const auto s = calendar(2000);
    EXPECT_EQ(day_of(s[0], 2000), on(30, 8, 2000)) << "the Saturday nearest 2 October";
    EXPECT_EQ(s[0].time_slot, 1);
    EXPECT_EQ(s[0].moved_matches[0].weekday, 6);
    EXPECT_EQ(s[0].moved_matches[0].time_slot, 2);
    EXPECT_EQ(s[0].moved_matches[0].notice, 1);
    EXPECT_EQ(s[0].moved_matches[1].notice, -1);
    // The fixed dates, whatever their weekday.
    EXPECT_EQ(day_of(s[12], 2000), on(28, 11, 2000));
    EXPECT_EQ(s[12].moved_matches[0].weekday, -1);
    EXPECT_EQ(s[12].moved_matches[0].time_slot, -1);
    EXPECT_EQ(s[12].moved_matches[0].notice, 4);
    EXPECT_EQ(s[12].moved_matches[1].notice, -1);
    EXPECT_EQ(day_of(s[16], 2000), on(26, 0, 2001));
    EXPECT_EQ(day_of(s[28], 2000), on(25, 3, 2001));
    // A Wednesday evening and the closing Sunday evening, without picks.
    EXPECT_EQ(day_of(s[13], 2000), on(3, 0, 2001));
    EXPECT_EQ(s[13].time_slot, 2);
    EXPECT_EQ(day_of(s[29], 2000), on(6, 4, 2001));
    EXPECT_EQ(s[29].time_slot, 2);
    for (size_t i : {13u, 16u, 28u, 29u}) EXPECT_EQ(s[i].moved_matches[0].notice, -1) << i;
}

TEST(AustraliaCalendar, TheFinalsRoundTables) {
    struct ROUND {
        int32_t stage;
        size_t round;
        int16_t code;
        DATE draw, match;
        uint8_t slot;
        uint16_t first, second;
        int16_t teams, ties, entrants, first_entrant;
        int8_t legs;
        uint8_t days;
        int32_t venue, winner, loser;
    } cases[] = {
        {0, 0, 320, on(7, 4, 2001), on(12, 4, 2001), 1, 0x200, 0x83, 4, 2, 4, 0, 2, 7, 0, 0, 0},
        {0, 1, 330, on(20, 4, 2001), on(25, 4, 2001), 2, 0x83, 0, 2, 1, 0, 0, 1, 0, 0, 0, 0},
        {1, 0, 340, on(7, 4, 2001), on(19, 4, 2001), 1, 0, 0x83, 2, 1, 2, 0, 2, 7, 0, 0, 0},
        {2, 0, 350, on(27, 4, 2001), on(2, 5, 2001), 1, 0x83, 0, 2, 1, 2, 0, 1, 0, 0, 0, 0},
        {2, 1, 360, on(3, 5, 2001), on(9, 5, 2001), 1, 0x83, 0, 2, 1, 1, 2, 1, 0, 40, 100000, 40000},
    };
    const size_t counts[3] = {2, 1, 2};
    for (int32_t stage = 0; stage < 3; ++stage) EXPECT_EQ(finals_rounds(2000, stage).size(), counts[stage]);
    for (const ROUND& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<CUP_ROUND> r = finals_rounds(2000, c.stage);
        ASSERT_GT(r.size(), c.round);
        const CUP_ROUND& x = r[c.round];
        EXPECT_EQ(x.round_code, c.code);
        EXPECT_EQ(x.fixture_round, static_cast<int16_t>(c.round));
        EXPECT_EQ(DATE::from_day_of_year(x.draw_day, static_cast<uint16_t>(2000 + x.draw_year_offset)), c.draw);
        EXPECT_EQ(DATE::from_day_of_year(x.match_day, static_cast<uint16_t>(2000 + x.match_year_offset)), c.match);
        EXPECT_EQ(x.time_slot, c.slot);
        EXPECT_EQ(x.draw_rules, 8);
        EXPECT_EQ(x.match_rules, c.first);
        EXPECT_EQ(x.replay_rules, c.second);
        EXPECT_EQ(x.second_replay_rules, 0);
        EXPECT_EQ(x.fixture_type, 5);
        EXPECT_EQ(x.team_count, c.teams);
        EXPECT_EQ(x.tie_count, c.ties);
        EXPECT_EQ(x.entrant_count, c.entrants);
        EXPECT_EQ(x.first_entrant, c.first_entrant);
        EXPECT_EQ(x.max_replays, 0);
        EXPECT_EQ(x.legs, c.legs);
        EXPECT_EQ(x.replay_days, c.days);
        EXPECT_EQ(x.venue_flags, c.venue);
        EXPECT_EQ(x.winner_money, c.winner);
        EXPECT_EQ(x.loser_money, c.loser);
        EXPECT_EQ(x.moved_matches[0].notice, -1);
    }
    for (int32_t stage : {-2, 3, 4, 100}) EXPECT_TRUE(finals_rounds(2000, stage).empty()) << stage;
}

TEST(AustraliaZones, TheTableAndEachFinalsStageMapTheirPositions) {
    struct CASE {
        int32_t stage;
        uint8_t in[3], out[3];
    } cases[] = {
        {-1, {4, 3, 6}, {4, 1, 6}}, {-1, {7, 7, 9}, {7, 7, 9}}, {-1, {1, 1, 2}, {1, 1, 6}},
        {0, {1, 2, 3}, {3, 4, 5}},  {0, {3, 1, 4}, {5, 1, 4}},  {0, {4, 3, 1}, {4, 5, 3}},
        {1, {2, 2, 2}, {3, 1, 3}},  {1, {1, 5, 9}, {1, 1, 3}},  {2, {1, 2, 3}, {1, 2, 3}},
    };
    for (const CASE& c : cases) {
        uint8_t e = c.in[0], b = c.in[1], w = c.in[2];
        AUS_NSL::map_zones(c.stage, e, b, w);
        EXPECT_EQ(e, c.out[0]) << c.stage;
        EXPECT_EQ(b, c.out[1]) << c.stage;
        EXPECT_EQ(w, c.out[2]) << c.stage;
    }
}

namespace {

class AustraliaLeague : public nation_world::NationLeagues {
protected:
    qx3_club_comp* nsl() { return comp_world::comp(well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE); }
    std::vector<qx3_club*> clubs;
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        clubs = lent.lend(16, nsl(), well_known::AUSTRALIA);
    }
    // Plays the season through with the scripted match day.
    std::vector<FIXTURE> play(AUS_NSL* l, const DATE& from, const DATE& to) {
        return cup_play::play_days({l}, from, to, [](FIXTURE& f) { cup_play::script_result(f, 7); });
    }
};

}  // namespace

TEST_F(AustraliaLeague, ANewGameSetsTheLeagueUp) {
    testing::internal::CaptureStderr();
    AUS_NSL* l = make<AUS_NSL>(well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(l->rows.size(), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(l->rows[i].club->division, nsl());
    EXPECT_EQ(l->round_count, 2);
    EXPECT_EQ(l->schedule_count, 30);
    EXPECT_EQ(l->zone_counts[0], 6);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(l->zone_counts[k], 0);
    EXPECT_EQ(l->league_flags, 0x28);
    EXPECT_EQ(l->tie_break_rules[0], 1);
    EXPECT_EQ(l->tie_break_rules[1], 2);
    EXPECT_EQ(l->tie_break_rules[2], 4);
    EXPECT_EQ(l->tie_break_rules[3], 0);
    EXPECT_EQ(l->marker, 34);
    EXPECT_EQ(l->importance, 10);
    EXPECT_EQ(l->flags, 2);
    EXPECT_EQ(l->prize_mode, 2);
    EXPECT_EQ(l->prize_base, 0);
    EXPECT_EQ(l->substitutes_named, 3);
    EXPECT_EQ(l->substitutes_used, 3);
    EXPECT_EQ(l->parent_index, -1);
    EXPECT_EQ(l->next_linked_index, -1);
    EXPECT_EQ(l->planned_stage_count, 3);
    EXPECT_EQ(l->last_stage_index, -1);
    EXPECT_EQ(l->get_winners_list_places(), 3);
    ASSERT_TRUE(l->stats);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(nsl(), -1, 2000), 240u);
}

TEST_F(AustraliaLeague, FifteenClubsAreReportedAndMakeNoFixtures) {
    clubs.back()->division = comp_world::comp(well_known::A_LOWER_DIVISION);
    testing::internal::CaptureStderr();
    AUS_NSL* l = make<AUS_NSL>(well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the error box";
    EXPECT_TRUE(l->rows.empty());
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(nsl(), -2, 2000), 0u);
}

// The whole season on the scripted match day: the thirty rounds, then the
// finals in their order and with their clubs, the Grand Final's prizes and
// the history with the minor premiers third; then the new season.
TEST_F(AustraliaLeague, TheFinalsArePlayedInTheirOrderAfterTheThirtyRounds) {
    AUS_NSL* l = make<AUS_NSL>(well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 2000);
    ASSERT_EQ(l->rows.size(), 16u);
    testing::internal::CaptureStderr();
    play(l, on(1, 8, 2000), on(8, 4, 2001));
    ASSERT_EQ(l->season_complete, 1);
    ASSERT_EQ(l->last_stage_index, 1) << "stages 0 and 1 together, once the table is complete";
    std::vector<qx3_club*> table;
    for (const LEAGUE_ROW& r : l->rows) table.push_back(r.club);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(l->rows[i].overall.played, 30);
        EXPECT_EQ(l->rows[i].fate, i < 6 ? FATE_QUALIFIED_B : FATE_NOTHING_TO_PLAY_FOR) << i;
    }
    CUP_STAGE* elimination = l->finals_stage(0);
    CUP_STAGE* major = l->finals_stage(1);
    ASSERT_TRUE(elimination && major);
    const size_t order[4] = {2, 5, 3, 4};
    const int8_t seeds[4] = {4, 1, 3, 2};
    ASSERT_EQ(elimination->entries.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(elimination->entries[k].club, table[order[k]]) << k;
        EXPECT_EQ(elimination->entries[k].seed, seeds[k]) << k;
    }
    // 3rd v 6th and 4th v 5th in entry order, no draw.
    ASSERT_EQ(elimination->tie_table[0].size(), 2u);
    const CUP_TIE& t0 = elimination->tie_table[0][0];
    const CUP_TIE& t1 = elimination->tie_table[0][1];
    EXPECT_EQ(std::set<qx3_club*>({elimination->club_of(t0.home), elimination->club_of(t0.away)}),
              std::set<qx3_club*>({table[2], table[5]}));
    EXPECT_EQ(std::set<qx3_club*>({elimination->club_of(t1.home), elimination->club_of(t1.away)}),
              std::set<qx3_club*>({table[3], table[4]}));
    ASSERT_EQ(major->entries.size(), 2u);
    EXPECT_EQ(major->entries[0].club, table[0]);
    EXPECT_EQ(major->entries[1].club, table[1]);
    EXPECT_EQ(major->entries[0].seed, 6);
    EXPECT_EQ(major->entries[1].seed, 5);

    // The semi finals; stage 2 waits for both stages.
    std::vector<FIXTURE> played = play(l, on(9, 4, 2001), on(24, 4, 2001));
    EXPECT_EQ(l->last_stage_index, 1);
    played = play(l, on(25, 4, 2001), on(25, 4, 2001));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].round_code, 330) << "the Minor Semi Final";
    EXPECT_EQ(l->last_stage_index, 1) << "the Major Semi Final's second leg is still to come";
    played = play(l, on(26, 4, 2001), on(27, 4, 2001));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].stage_index, 1);
    EXPECT_EQ(l->last_stage_index, 2);
    CUP_STAGE* finals = l->finals_stage(2);
    ASSERT_TRUE(finals);
    ASSERT_EQ(finals->entries.size(), 3u);
    auto with_fate = [](CUP_STAGE* s, uint8_t fate) {
        qx3_club* out = nullptr;
        for (const CUP_TEAM_ENTRY& e : s->entries)
            if (e.fate == fate) out = e.club;
        return out;
    };
    EXPECT_EQ(finals->entries[0].club, with_fate(major, CUP_FATE_RUNNER_UP)) << "the Major Semi Final's loser";
    EXPECT_EQ(finals->entries[1].club, with_fate(elimination, CUP_FATE_WINNER)) << "the Minor Semi Final's winner";
    EXPECT_EQ(finals->entries[2].club, with_fate(major, CUP_FATE_WINNER)) << "waits for the Grand Final";
    played = play(l, on(28, 4, 2001), on(30, 5, 2001));
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].round_code, 350);
    EXPECT_EQ(DATE::from_day_of_year(played[0].day, played[0].year), on(2, 5, 2001));
    EXPECT_EQ(played[1].round_code, 360);
    EXPECT_EQ(DATE::from_day_of_year(played[1].day, played[1].year), on(9, 5, 2001));
    EXPECT_EQ(played[1].bits & 0x0F, 5) << "five substitutes named in the finals";
    EXPECT_EQ((played[1].bits >> 4) & 0x0F, 3);
    EXPECT_TRUE(l->is_finished(1, 0));
    EXPECT_EQ(l->season_end_done, 1);
    qx3_club* champion = with_fate(finals, CUP_FATE_WINNER);
    ASSERT_TRUE(champion);
    ASSERT_TRUE(newest_history(nsl()));
    EXPECT_EQ(newest_history(nsl())->winners, champion);
    EXPECT_EQ(newest_history(nsl())->runners_up, with_fate(finals, CUP_FATE_RUNNER_UP));
    EXPECT_EQ(newest_history(nsl())->third_place, table[0]) << "the minor premiers";
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);

    // The new season: sixteen clubs, thirty rounds, no stages.
    l->start_new_season();
    EXPECT_EQ(l->season_year, 2001);
    EXPECT_EQ(l->rows.size(), 16u);
    EXPECT_EQ(l->last_stage_index, -1);
    EXPECT_EQ(l->planned_stage_count, 3);
    EXPECT_EQ(l->season_end_done, 0);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(nsl(), -1, 2001), 240u);
}

// The fates' records and news: the finals zone records a play-off place,
// a club out of contention gets neither record nor news, the Major Semi
// Final's loser still qualifies for the Preliminary Final, and the Grand
// Final's winner is the champion.
TEST_F(AustraliaLeague, EachFateRecordsWhatItsStageGives) {
    AUS_NSL* l = make<AUS_NSL>(well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 2000);
    qx3_club* c = clubs[0];
    FIXTURE f;
    f.stage_code = 0;
    struct CASE {
        int32_t fate;
        int8_t stage;
        int16_t round_code;
        int32_t result;
        std::vector<nation_world::RECORDS::CALL> calls;
    } cases[] = {
        {FATE_QUALIFIED_B, -1, 0, 0, {{"qualified", c, nsl(), 160}}},
        {static_cast<uint8_t>(FATE_NOTHING_TO_PLAY_FOR), -1, 0, -1, {}},
        {FATE_NONE, -1, 0, 0, {}},
        {CUP_FATE_IN, 0, 320, 0, {{"qualified", c, nsl(), 0}}},
        {CUP_FATE_WINNER, 0, 330, 0, {{"qualified", c, nsl(), 0}}},
        {CUP_FATE_OUT, 0, 320, 0, {}},
        {CUP_FATE_WINNER, 1, 340, 0, {{"qualified", c, nsl(), 0}}},
        {CUP_FATE_RUNNER_UP, 1, 340, 0, {{"qualified", c, nsl(), 0}}},
        {CUP_FATE_WINNER, 2, 360, 0, {{"champions", c, nsl(), 0}}},
        {CUP_FATE_RUNNER_UP, 2, 360, 0, {}},
    };
    for (const CASE& k : cases) {
        records.calls.clear();
        f.stage_index = k.stage;
        f.round_code = k.round_code;
        uint8_t delivery = 255;
        const int32_t result = l->record_club_fate(c, k.fate, k.stage, &delivery, k.stage == -1 ? nullptr : &f, 0);
        EXPECT_EQ(result, k.result) << k.fate << " " << int(k.stage);
        EXPECT_EQ(records.calls, k.calls) << k.fate << " " << int(k.stage);
    }
}

TEST_F(AustraliaLeague, TheFateTextsOfTheTableAndTheFinals) {
    AUS_NSL* l = make<AUS_NSL>(well_known::AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 2000);
    qx3_club* c = clubs[0];
    const std::string name = c->short_name;
    const std::string comp = nsl()->short_name;
    COMP_TEXT t;
    l->build_fate_text(c->id, FATE_QUALIFIED_B, nullptr, 0, -1, 0, &t);
    EXPECT_EQ(nation_world::text_of(t), name + " qualify for playoffs");
    EXPECT_EQ(nation_world::link_kinds(t), std::vector<int32_t>({LINK_CLUB}));
    COMP_TEXT full;
    l->build_fate_text(c->id, FATE_QUALIFIED_B, nullptr, 0, -1, 1, &full);
    EXPECT_EQ(nation_world::text_of(full), name + " have qualified for the later stages of the " + comp + ".");
    EXPECT_EQ(nation_world::link_kinds(full), std::vector<int32_t>({LINK_CLUB, LINK_COMPETITION}));
    FIXTURE f;
    f.comp = nsl();
    struct CASE {
        int8_t stage;
        int32_t fate;
        std::string text;
    } cases[] = {
        {0, CUP_FATE_WINNER, name + " qualify for preliminary final"},
        {1, CUP_FATE_WINNER, name + " qualify for grand final"},
        {1, CUP_FATE_RUNNER_UP, name + " qualify for preliminary final"},
        {2, CUP_FATE_WINNER, name + " win " + comp},
    };
    for (const CASE& k : cases) {
        f.stage_index = k.stage;
        COMP_TEXT h;
        l->build_fate_text(c->id, k.fate, &f, 0, 0, 0, &h);
        EXPECT_EQ(nation_world::text_of(h), k.text) << int(k.stage);
    }
    COMP_TEXT none;
    l->build_fate_text(c->id, FATE_QUALIFIED_B, nullptr, 0, 3, 0, &none);
    EXPECT_EQ(nation_world::text_of(none), "") << "no stage 3";
}
