// The United States competitions: the league's calendars and the pairings
// of its inter-conference rounds, the play-off places, the table zones, the
// rounds of the play-offs, the MLS Cup, the all-star match and the open
// cup, the league's fates and texts.
#include "nation_world.h"

#include "comp_texts.h"
#include "usa_mls.h"
#include "usa_mls_all_stars.h"
#include "usa_open_cup.h"
#include "nation_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

class MLS_CALENDAR : public USA_MLS {
public:
    explicit MLS_CALENDAR(int16_t year) : USA_MLS(year, nullptr) {}
};

std::vector<LEAGUE_SCHEDULE_ENTRY> mls_table(int16_t year, int32_t stage) {
    testing::internal::CaptureStderr();
    MLS_CALENDAR l(year);
    testing::internal::GetCapturedStderr();
    COMP_SCHEDULE table;
    EXPECT_TRUE(l.get_schedule(stage, table));
    EXPECT_TRUE(table.is_league);
    EXPECT_EQ(table.code, 0);
    return nation_frame::schedule_from_table(table);
}

std::vector<CUP_ROUND> mls_rounds(int16_t year, int32_t stage, int16_t* code = nullptr) {
    testing::internal::CaptureStderr();
    MLS_CALENDAR l(year);
    testing::internal::GetCapturedStderr();
    COMP_SCHEDULE table;
    if (!l.get_schedule(stage, table)) return {};
    EXPECT_FALSE(table.is_league);
    if (code) *code = table.code;
    return cup_rounds_from_schedule(table);
}

DATE draw_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.draw_day, static_cast<uint16_t>(year + r.draw_year_offset));
}
DATE match_of(const CUP_ROUND& r, int year) {
    return DATE::from_day_of_year(r.match_day, static_cast<uint16_t>(year + r.match_year_offset));
}

}  // namespace

TEST(UnitedStatesCalendars, TheLeaguesMatchDaysStayApartFromEachOtherAndTheCupsOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        SCOPED_TRACE(year);
        const auto conference = mls_table(year, -3);
        const auto inter = mls_table(year, -2);
        const auto season = mls_table(year, -1);
        ASSERT_EQ(conference.size(), 12u);
        ASSERT_EQ(inter.size(), 22u);
        ASSERT_EQ(season.size(), 32u);
        std::set<int32_t> cup_days;
        for (const CUP_ROUND& r : USA_OPEN_CUP::rounds(year)) cup_days.insert(match_of(r, year).day);
        const DATE all_star = match_of(USA_MLS_ALL_STARS::rounds(year)[0], year);
        cup_days.insert(all_star.day);
        const DATE first = day_of(inter.front(), year), last = day_of(inter.back(), year);
        const DATE quarter_finals = match_of(mls_rounds(year, 2)[0], year);
        EXPECT_TRUE(quarter_finals > last);
        std::set<int32_t> days;
        for (const auto* table : {&conference, &inter})
            for (size_t i = 0; i < table->size(); ++i) {
                const DATE d = day_of((*table)[i], year);
                EXPECT_TRUE(days.insert(d.day).second) << "two match days on one date, " << i;
                EXPECT_FALSE(cup_days.count(d.day)) << "a cup's day, " << i;
                EXPECT_FALSE(first > d) << i;
                EXPECT_FALSE(d > last) << i;
                // The conference round of 20 August is a Wednesday afternoon.
                const bool wednesday_afternoon = table == &conference && i == 10;
                EXPECT_EQ((*table)[i].time_slot, wednesday_afternoon || d.get_day_of_week() >= 5 ? 1 : 2) << i;
                EXPECT_EQ((*table)[i].moved_matches[0].notice, -1);
            }
        std::set<int32_t> season_days;
        for (const auto& e : season) EXPECT_TRUE(season_days.insert(day_of(e, year).day).second);
    }
    const auto inter = mls_table(2000, -2);
    EXPECT_EQ(day_of(inter[0], 2000), on(25, 2, 2000)) << "the Saturday nearest 22 March";
    EXPECT_EQ(day_of(inter[21], 2000), on(9, 8, 2000));
    EXPECT_EQ(day_of(inter[5], 2000), on(24, 4, 2000)) << "a Wednesday evening";
    EXPECT_EQ(inter[5].time_slot, 2);
    const auto conference = mls_table(2000, -3);
    EXPECT_EQ(day_of(conference[0], 2000), on(1, 3, 2000));
    EXPECT_EQ(day_of(conference[11], 2000), on(2, 8, 2000));
}

TEST(UnitedStatesCalendars, ThePlayOffsTheFinalTheAllStarMatchAndTheOpenCup) {
    struct ROUND {
        int16_t code;
        DATE draw, match;
        uint8_t slot;
        int32_t venue;
        uint16_t rules[3];
        uint8_t type;
        int16_t teams, ties, entrants;
        int8_t legs;
        uint8_t days;
        int32_t winner;
    };
    auto expect = [](const CUP_ROUND& x, const ROUND& c, size_t index) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(x.round_code, c.code);
        EXPECT_EQ(x.fixture_round, static_cast<int16_t>(index));
        EXPECT_EQ(draw_of(x, 2000), c.draw);
        EXPECT_EQ(match_of(x, 2000), c.match);
        EXPECT_EQ(x.time_slot, c.slot);
        EXPECT_EQ(x.venue_flags, c.venue);
        EXPECT_EQ(x.match_rules, c.rules[0]);
        EXPECT_EQ(x.replay_rules, c.rules[1]);
        EXPECT_EQ(x.second_replay_rules, c.rules[2]);
        EXPECT_EQ(x.fixture_type, c.type);
        EXPECT_EQ(x.team_count, c.teams);
        EXPECT_EQ(x.tie_count, c.ties);
        EXPECT_EQ(x.entrant_count, c.entrants);
        EXPECT_EQ(x.first_entrant, 0);
        EXPECT_EQ(x.max_replays, 0);
        EXPECT_EQ(x.legs, c.legs);
        EXPECT_EQ(x.replay_days, c.days);
        EXPECT_EQ(x.winner_money, c.winner);
        EXPECT_EQ(x.loser_money, 0);
        EXPECT_EQ(x.draw_rules, 0);
        EXPECT_EQ(x.moved_matches[0].notice, -1);
    };
    int16_t code = 0;
    const std::vector<CUP_ROUND> play_offs = mls_rounds(2000, 2, &code);
    EXPECT_EQ(code, 160);
    ASSERT_EQ(play_offs.size(), 2u);
    expect(play_offs[0], {120, on(10, 8, 2000), on(16, 8, 2000), 1, 0, {0x230, 0x30, 0x20}, 5, 8, 4, 8, 2, 4, 0}, 0);
    expect(play_offs[1], {130, on(21, 8, 2000), on(30, 8, 2000), 1, 0, {0x230, 0x30, 0x20}, 5, 4, 2, 0, 2, 7, 0}, 1);
    const std::vector<CUP_ROUND> final_round = mls_rounds(2000, 3, &code);
    EXPECT_EQ(code, 1047);
    ASSERT_EQ(final_round.size(), 1u);
    expect(final_round[0], {150, on(8, 9, 2000), on(15, 9, 2000), 2, 4, {0x220, 0, 0}, 5, 2, 1, 2, 1, 0, 0}, 0);
    for (int32_t stage : {0, 1, 4, -4}) EXPECT_TRUE(mls_rounds(2000, stage).empty()) << stage;
    const std::vector<CUP_ROUND> all_star = USA_MLS_ALL_STARS::rounds(2000);
    ASSERT_EQ(all_star.size(), 1u);
    expect(all_star[0], {0, on(17, 5, 2000), on(30, 6, 2000), 1, 0, {0x20, 0, 0}, 8, 2, 1, 2, 1, 0, 0}, 0);
    EXPECT_EQ(USA_MLS_ALL_STARS::selection_day(2000), on(23, 6, 2000)) << "the Sunday nearest 26 July";
    EXPECT_EQ(USA_MLS_ALL_STARS::selection_day(2001), on(29, 6, 2001));
    const std::vector<CUP_ROUND> open = USA_OPEN_CUP::rounds(2000);
    ASSERT_EQ(open.size(), 5u);
    const ROUND open_rounds[5] = {
        {20, on(1, 5, 2000), on(14, 5, 2000), 2, 0, {0x483, 0, 0}, 4, 32, 16, 32, 0, 0, -1},
        {30, on(15, 5, 2000), on(25, 5, 2000), 1, 0, {0x83, 0, 0}, 4, 16, 8, 0, 0, 0, -1},
        {120, on(26, 5, 2000), on(9, 7, 2000), 2, 0, {0x83, 0, 0}, 6, 8, 4, 0, 0, 0, -1},
        {130, on(10, 7, 2000), on(23, 7, 2000), 2, 0, {0x83, 0, 0}, 6, 4, 2, 0, 0, 0, -1},
        {150, on(24, 7, 2000), on(22, 9, 2000), 1, 4, {0x83, 0, 0}, 6, 2, 1, 0, 0, 0, -1},
    };
    for (size_t k = 0; k < 5; ++k) expect(open[k], open_rounds[k], k);
}

TEST(UnitedStatesPairings, TheInterConferenceRoundsAreThoseOfTheLeaguesTable) {
    // E, C and W with the club's row 1-4, home side first.
    const char* const kRounds[22] = {
        "E1-C1 E2-C2 E3-W3 E4-W4 C3-W1 C4-W2", "C2-E1 C3-E2 W4-E3 W1-E4 W2-C3 W3-C4",
        "E1-C1 E2-C2 C3-W3 C4-W4",             "E1-C3 E2-C4 E3-W1 E4-W2 C3-W3 C4-W4",
        "C4-E1 C1-E2 W2-E3 W3-E4 W4-C3 W1-C4", "W1-E1 W2-E2 C3-E3 C4-E4",
        "E3-C3 E4-C4 E1-W1 E2-W2 C1-W3 C2-W4", "C4-E3 C1-E4 W2-E1 W3-E2 W4-C1 W1-C2",
        "C1-W1 C2-W2 E3-W3 E4-W4",             "E3-C1 E4-C2 E1-W3 E2-W4 C1-W1 C2-W2",
        "C2-E3 C3-E4 W4-E1 W1-E2 W2-C1 W3-C2", "E1-C1 E2-C2 E3-W3 E4-W4 C3-W1 C4-W2",
        "C1-E1 C2-E2 W3-C3 W4-C4",             "C2-E1 C3-E2 W4-E3 W1-E4 W2-C3 W3-C4",
        "E1-C3 E2-C4 E3-W1 E4-W2 C3-W3 C4-W4", "E1-W1 E2-W2 E3-C3 E4-C4",
        "C4-E1 C1-E2 W2-E3 W3-E4 W4-C3 W1-C4", "E3-C3 E4-C4 E1-W1 E2-W2 C1-W3 C2-W4",
        "W1-C1 W2-C2 W3-E3 W4-E4",             "C4-E3 C1-E4 W2-E1 W3-E2 W4-C1 W1-C2",
        "E3-C1 E4-C2 E1-W3 E2-W4 C1-W1 C2-W2", "C2-E3 C3-E4 W4-E1 W1-E2 W2-C1 W3-C2",
    };
    const char kTable[3] = {'E', 'C', 'W'};
    std::map<std::string, int> matches, home, meetings;
    for (int32_t round = 0; round < 22; ++round) {
        std::string text;
        for (const USA_MLS::PAIRING& p : USA_MLS::inter_conference_round(round)) {
            if (!text.empty()) text += ' ';
            const std::string h = std::string(1, kTable[p.home_table]) + char('1' + p.home_row);
            const std::string a = std::string(1, kTable[p.away_table]) + char('1' + p.away_row);
            text += h + "-" + a;
            ++matches[h];
            ++matches[a];
            ++home[h];
            ++meetings[std::min(h, a) + std::max(h, a)];
        }
        EXPECT_EQ(text, kRounds[round]) << "round " << round;
    }
    EXPECT_TRUE(USA_MLS::inter_conference_round(22).empty());
    EXPECT_TRUE(USA_MLS::inter_conference_round(-1).empty());
    // Each club 20 matches, 10 at home; four times against the clubs of its
    // row number in the other conferences, twice against the six others.
    for (const auto& [club, n] : matches) {
        EXPECT_EQ(n, 20) << club;
        EXPECT_EQ(home[club], 10) << club;
    }
    EXPECT_EQ(matches.size(), 12u);
    for (const auto& [pair, n] : meetings) EXPECT_EQ(n, pair[1] == pair[3] ? 4 : 2) << pair;
}

TEST(UnitedStatesPlayOffs, TheThirdsAndWinnersAreSeededByTheirPoints) {
    auto row = [](int16_t points) {
        LEAGUE_ROW r;
        r.overall.points = points;
        return r;
    };
    // Conference winners on 26, 30 and 22 points (Eastern, Central,
    // Western); the runners-up on 20, 24 and 18; the thirds on 27, 25 and
    // 26: the Central third has more points than every runner-up but the
    // fewest of the thirds, and is out.
    LEAGUE_ROW rows[3][3] = {{row(26), row(20), row(27)}, {row(30), row(24), row(25)}, {row(22), row(18), row(26)}};
    const LEAGUE_ROW* top[3][3];
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 3; ++p) top[c][p] = &rows[c][p];
    const std::vector<const LEAGUE_ROW*> order = USA_MLS::play_off_order(top);
    ASSERT_EQ(order.size(), 8u);
    const LEAGUE_ROW* want[8] = {&rows[0][2], &rows[1][0], &rows[2][2], &rows[0][0],
                                 &rows[1][1], &rows[2][0], &rows[0][1], &rows[2][1]};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(order[k], want[k]) << k;
    for (const LEAGUE_ROW* r : order) EXPECT_NE(r, &rows[1][2]) << "the fewest points of the thirds";
}

TEST(UnitedStatesZones, EachTableAndStageMapsItsPositions) {
    struct CASE {
        int32_t stage;
        uint8_t in[3], out[3];
    } cases[] = {
        {-1, {1, 1, 3}, {3, 1, 7}}, {-1, {4, 2, 4}, {7, 1, 10}}, {0, {2, 4, 4}, {3, 10, 10}},
        {1, {0, 5, 9}, {0, 5, 9}},  {2, {1, 2, 4}, {1, 3, 7}},   {3, {1, 1, 2}, {1, 1, 2}},
    };
    for (const CASE& c : cases) {
        uint8_t p = c.in[0], b = c.in[1], w = c.in[2];
        USA_MLS::map_zones(c.stage, p, b, w);
        EXPECT_EQ(p, c.out[0]) << c.stage;
        EXPECT_EQ(b, c.out[1]) << c.stage;
        EXPECT_EQ(w, c.out[2]) << c.stage;
    }
}

namespace {

struct US_RECORDS : nation_world::RECORDS {
    std::vector<std::vector<int32_t>> detail;
    void add_qualified_for_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t w) override {
        RECORDS::add_qualified_for_round(c, d, stage, round, w);
        detail.push_back({stage, round, w});
    }
    void add_knocked_out_in_round(qx3_club* c, qx3_club_comp* d, int16_t stage, int16_t round, uint8_t w) override {
        calls.push_back({"knocked out", c, d, stage});
        detail.push_back({stage, round, w});
    }
};

class UnitedStatesLeague : public nation_world::NationLeagues {
protected:
    US_RECORDS us_records;
    qx3_club_comp* mls() { return comp_world::comp(well_known::AMERICAN_MAJOR_LEAGUE); }
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        set_club_record_services(&us_records);
    }
};

}  // namespace

TEST_F(UnitedStatesLeague, EachFateRecordsWhatItsTableOrStageGives) {
    testing::internal::CaptureStderr();
    USA_MLS* l = make<USA_MLS>(well_known::AMERICAN_MAJOR_LEAGUE, 2000);
    testing::internal::GetCapturedStderr();
    qx3_club* c = &database.clubs[0];
    uint8_t delivery = 255;
    struct CASE {
        int32_t fate;
        int8_t stage;
        int16_t stage_code, round_code, round_index;
        int32_t result;
        std::vector<std::vector<int32_t>> detail;
        std::vector<std::string> kinds;
    } cases[] = {
        {FATE_QUALIFIED_B, -1, 0, 0, 0, 0, {{160, 120, 40}}, {"qualified"}},
        {FATE_QUALIFIED_B, 1, 0, 0, 0, 0, {{160, 120, 40}}, {"qualified"}},
        {static_cast<uint8_t>(FATE_NOTHING_TO_PLAY_FOR), 0, 0, 0, 0, -1, {}, {}},
        {FATE_NONE, -1, 0, 0, 0, 0, {}, {}},
        {CUP_FATE_WINNER, 2, 160, 130, 1, 0, {{1047, 150, 80}}, {"qualified"}},
        {CUP_FATE_IN, 2, 160, 120, 0, 0, {{160, 120, 50}}, {"qualified"}},
        {CUP_FATE_OUT, 2, 160, 130, 1, 0, {{160, 130, 70}}, {"knocked out"}},
        {CUP_FATE_RUNNER_UP, 2, 160, 130, 1, 0, {{160, 130, 70}}, {"knocked out"}},
        {CUP_FATE_WINNER, 3, 1047, 150, 0, 0, {}, {"champions"}},
        {CUP_FATE_RUNNER_UP, 3, 1047, 150, 0, 0, {}, {}},
    };
    for (const CASE& k : cases) {
        us_records.calls.clear();
        us_records.detail.clear();
        FIXTURE f;
        f.stage_index = k.stage;
        f.stage_code = k.stage_code;
        f.round_code = k.round_code;
        f.round_index = k.round_index;
        const bool cup = k.stage >= 2;
        EXPECT_EQ(l->record_club_fate(c, k.fate, k.stage, &delivery, cup ? &f : nullptr, 0), k.result)
            << k.fate << " " << int(k.stage);
        EXPECT_EQ(us_records.detail, k.detail) << k.fate << " " << int(k.stage);
        std::vector<std::string> kinds;
        for (const auto& call : us_records.calls) kinds.push_back(call.kind);
        EXPECT_EQ(kinds, k.kinds) << k.fate << " " << int(k.stage);
    }
}

TEST_F(UnitedStatesLeague, TheHeadlinesOfTheConferencesThePlayOffsAndTheFinal) {
    testing::internal::CaptureStderr();
    USA_MLS* l = make<USA_MLS>(well_known::AMERICAN_MAJOR_LEAGUE, 2000);
    testing::internal::GetCapturedStderr();
    qx3_club* c = &database.clubs[0];
    const std::string name = c->short_name;
    const std::string comp = mls()->short_name;
    COMP_TEXT q;
    l->build_fate_text(c->id, FATE_QUALIFIED_B, nullptr, 0, 0, 0, &q);
    EXPECT_EQ(nation_world::text_of(q), name + " qualify for quarter finals");
    EXPECT_EQ(nation_world::link_kinds(q), std::vector<int32_t>({LINK_CLUB}));
    FIXTURE f;
    f.comp = mls();
    f.stage_index = 2;
    COMP_TEXT semi;
    l->build_fate_text(c->id, CUP_FATE_WINNER, &f, 0, 0, 0, &semi);
    EXPECT_EQ(nation_world::text_of(semi), name + " qualify for " + comp + " final");
    EXPECT_EQ(nation_world::link_kinds(semi), std::vector<int32_t>({LINK_CLUB, LINK_COMPETITION}));
    f.stage_index = 3;
    COMP_TEXT won;
    l->build_fate_text(c->id, CUP_FATE_WINNER, &f, 0, 0, 0, &won);
    EXPECT_EQ(nation_world::text_of(won), name + " win " + comp);
    COMP_TEXT none;
    l->build_fate_text(c->id, FATE_CHAMPIONS, nullptr, 0, -1, 0, &none);
    EXPECT_EQ(nation_world::text_of(none), "");
}
