// Brazil's competitions: the calendars of the national divisions, their
// play-offs, the state leagues and the cup over 28 seasons; the first
// division's two knock-outs with relegation by average on a scripted season
// (the title's series, the losers joining the Libertadores play-off, the
// table reordered by the play-off); the lower divisions' promotion play-off;
// the two-season average table and its file form; a state league's season
// and play-off; the cup's entrants and its sleep when one is missing; and
// the whole nation's change-over.
#include "nation_world.h"

#include "bra_cup.h"
#include "bra_nat_first.h"
#include "bra_nat_second.h"
#include "bra_nat_third.h"
#include "bra_reg_central.h"
#include "bra_reg_north.h"
#include "bra_reg_northeast.h"
#include "bra_reg_rio.h"
#include "bra_reg_south.h"
#include "bra_reg_sp.h"
#include "bra_shared.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "conmebol_seeding.h"
#include "cup_play.h"
#include "cup_stage.h"
#include "manager_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {

constexpr int JAN = 0, FEB = 1, MAR = 2, APR = 3, MAY = 4, JUN = 5, JUL = 6, AUG = 7, SEP = 8, OCT = 9, NOV = 10,
              DEC = 11;

inline const qx3_club_comp_history* newest_history(const qx3_club_comp* comp) {
    const qx3_club_comp_history* out = nullptr;
    for (int32_t i = 0; i < database.comp_history_count; ++i)
        if (database.comp_histories[i].competition == comp) out = &database.comp_histories[i];
    return out;
}

// A calendar-year calendar: its count, dates strictly in order within the
// year, each on the weekday its table names and at most three days from
// the table's date, slots 1 (Sunday afternoons) or 2.
struct DAY {
    int day, month, weekday;
};
void check_year_calendar(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, const std::vector<DAY>& table, int16_t year,
                         const char* what) {
    ASSERT_EQ(s.size(), table.size()) << what;
    for (size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(testing::Message() << what << " " << year << " round " << i);
        const DATE d = day_of(s[i], year);
        EXPECT_EQ(d.year, year);
        if (i > 0) EXPECT_TRUE(d > day_of(s[i - 1], year));
        EXPECT_EQ(d.get_day_of_week(), table[i].weekday);
        EXPECT_LE(std::abs(d.days_since(on(table[i].day, table[i].month, year))), 3);
        EXPECT_GE(s[i].time_slot, 1);
        EXPECT_LE(s[i].time_slot, 2);
    }
}

// The national rounds and the state rounds as the tables give them
// (weekday 6 Sunday, 2 Wednesday).
std::vector<DAY> national_days() {
    return {{20, JUL, 6}, {27, JUL, 6}, {30, JUL, 2}, {3, AUG, 6},  {10, AUG, 6}, {13, AUG, 2}, {17, AUG, 6},
            {20, AUG, 2}, {24, AUG, 6}, {27, AUG, 2}, {31, AUG, 6}, {7, SEP, 6},  {10, SEP, 2}, {14, SEP, 6},
            {21, SEP, 6}, {28, SEP, 6}, {5, OCT, 6},  {12, OCT, 6}, {19, OCT, 6}, {26, OCT, 6}, {2, NOV, 6}};
}
std::vector<DAY> state_days() {
    return {{18, JAN, 6}, {25, JAN, 6}, {1, FEB, 6},  {8, FEB, 6},  {11, FEB, 2}, {15, FEB, 6}, {22, FEB, 6}, {1, MAR, 6},
            {8, MAR, 6},  {15, MAR, 6}, {22, MAR, 6}, {29, MAR, 6}, {5, APR, 6},  {12, APR, 6}, {15, APR, 2}, {19, APR, 6},
            {26, APR, 6}, {3, MAY, 6},  {10, MAY, 6}, {17, MAY, 6}, {24, MAY, 6}, {31, MAY, 6}};
}

// A cup table within the calendar year: each round drawn before it is
// played and after the round before was drawn; the tree holds the round
// before's winners and its new entrants, to a final of one tie.
void check_year_rounds(const std::vector<CUP_ROUND>& r, size_t count, int32_t teams, int16_t year, const char* what) {
    SCOPED_TRACE(testing::Message() << what << " " << year);
    ASSERT_EQ(r.size(), count);
    int32_t entered = 0;
    for (size_t k = 0; k < r.size(); ++k) {
        const DATE draw = DATE::from_day_of_year(r[k].draw_day, static_cast<uint16_t>(year + r[k].draw_year_offset));
        const DATE match = DATE::from_day_of_year(r[k].match_day, static_cast<uint16_t>(year + r[k].match_year_offset));
        EXPECT_EQ(draw.year, year);
        EXPECT_EQ(match.year, year);
        EXPECT_TRUE(match > draw) << k;
        if (k > 0) {
            EXPECT_TRUE(draw > DATE::from_day_of_year(r[k - 1].draw_day, static_cast<uint16_t>(year)));
            EXPECT_TRUE(match > DATE::from_day_of_year(r[k - 1].match_day, static_cast<uint16_t>(year)));
        }
        EXPECT_EQ(r[k].fixture_round, static_cast<int16_t>(k));
        EXPECT_EQ(r[k].team_count, 2 * r[k].tie_count);
        EXPECT_EQ(r[k].team_count, (k == 0 ? 0 : r[k - 1].tie_count) + r[k].entrant_count);
        if (r[k].entrant_count > 0) EXPECT_EQ(r[k].first_entrant, entered);
        entered += r[k].entrant_count;
    }
    EXPECT_EQ(entered, teams);
    EXPECT_EQ(r.back().tie_count, 1);
}

}  // namespace

TEST(BrazilCalendars, EveryCalendarKeepsItsTableOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        check_year_calendar(brazil::national_calendar(year, true), national_days(), year, "national");
        check_year_calendar(brazil::national_calendar(year, false), national_days(), year, "national, no picks");
        check_year_calendar(brazil::state_calendar(year), state_days(), year, "state");
        check_year_rounds(brazil::national_play_off_rounds(year, 500000), 3, 8, year, "play-off");
        check_year_rounds(brazil::libertadores_play_off_rounds(year), 5, 14, year, "libertadores");
        check_year_rounds(brazil::state_play_off_rounds(year), 2, 4, year, "state play-off");
        check_year_rounds(brazil::cup_rounds(year), 5, 24, year, "cup");
    }
    // 2003's dates fall on the national tables' weekdays, 2004's on the
    // state leagues' and the cup's.
    const auto n = brazil::national_calendar(2003, true);
    EXPECT_EQ(day_of(n[0], 2003), on(20, JUL, 2003));
    EXPECT_EQ(day_of(n[2], 2003), on(30, JUL, 2003));
    EXPECT_EQ(day_of(n[20], 2003), on(2, NOV, 2003));
    EXPECT_EQ(day_of(brazil::national_calendar(2000, true)[0], 2000), on(23, JUL, 2000)) << "Thursday to Sunday";
    const auto st = brazil::state_calendar(2004);
    EXPECT_EQ(day_of(st[0], 2004), on(18, JAN, 2004));
    EXPECT_EQ(day_of(st[21], 2004), on(30, MAY, 2004));
}

TEST(BrazilCalendars, TheTelevisedPicksSlotsAndRoundFields) {
    const auto n = brazil::national_calendar(2003, true);
    auto picks = [](const LEAGUE_SCHEDULE_ENTRY& e, int weekday, int slot) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(e.moved_matches[k].weekday, weekday);
            EXPECT_EQ(e.moved_matches[k].time_slot, slot);
            EXPECT_EQ(e.moved_matches[k].notice, 1);
        }
        EXPECT_EQ(e.moved_matches[2].notice, -1);
    };
    picks(n[0], 5, 1);
    picks(n[2], 3, 2);
    picks(n[3], 5, 1);
    picks(n[20], 3, 2);
    EXPECT_EQ(n[0].time_slot, 1);
    EXPECT_EQ(n[2].time_slot, 2);
    EXPECT_EQ(n[3].time_slot, 2) << "3 August is a Sunday evening";
    for (const auto& e : brazil::national_calendar(2003, false)) EXPECT_EQ(e.moved_matches[0].notice, -1);
    const auto st = brazil::state_calendar(2004);
    picks(st[3], 5, 1);
    picks(st[4], 3, 2);
    EXPECT_EQ(st[3].time_slot, 2);
    EXPECT_EQ(st[21].moved_matches[0].notice, -1) << "the last round has no picks";

    const auto p = brazil::national_play_off_rounds(2003, 1000000);
    const int16_t codes[3] = {120, 130, 150};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(p[k].round_code, codes[k]);
        EXPECT_EQ(p[k].draw_rules, 8);
        EXPECT_EQ(p[k].match_rules, 0x2200);
        EXPECT_EQ(p[k].replay_rules, 0x2804);
        EXPECT_EQ(p[k].second_replay_rules, 0x2000);
        EXPECT_EQ(p[k].fixture_type, 5);
        EXPECT_EQ(p[k].legs, 2);
        EXPECT_EQ(p[k].replay_days, 3);
        EXPECT_EQ(p[k].winner_money, 1000000);
        EXPECT_EQ(p[k].loser_money, 0);
    }
    EXPECT_EQ(DATE::from_day_of_year(p[0].draw_day, 2003), on(3, NOV, 2003));
    EXPECT_EQ(DATE::from_day_of_year(p[2].match_day, 2003), on(7, DEC, 2003));
    const auto l = brazil::libertadores_play_off_rounds(2003);
    const uint16_t first[5] = {0x200, 0x200, 0x200, 0x200, 0x201}, second[5] = {0x804, 0x804, 0x804, 0x5, 0x5};
    const int16_t lcodes[5] = {10, 20, 30, 40, 150};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(l[k].round_code, lcodes[k]);
        EXPECT_EQ(l[k].match_rules, first[k]);
        EXPECT_EQ(l[k].replay_rules, second[k]);
        EXPECT_EQ(l[k].winner_money, 1000000);
    }
    EXPECT_EQ(l[4].legs, 1);
    EXPECT_EQ(l[4].venue_flags, 4);
    EXPECT_EQ(DATE::from_day_of_year(l[4].match_day, 2003), on(14, DEC, 2003));
    const auto c = brazil::cup_rounds(2004);
    const uint8_t types[5] = {4, 4, 6, 6, 6};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(c[k].fixture_type, types[k]);
        EXPECT_EQ(c[k].match_rules, 0x200);
        EXPECT_EQ(c[k].replay_rules, 0x1);
        EXPECT_EQ(c[k].winner_money, -1);
        EXPECT_EQ(c[k].time_slot, 2);
        EXPECT_EQ(c[k].replay_days, 7);
    }
    EXPECT_EQ(DATE::from_day_of_year(c[4].match_day, 2004), on(12, MAY, 2004)) << "the Wednesday nearest 13 May";
    const auto s = brazil::state_play_off_rounds(2004);
    EXPECT_EQ(s[0].match_rules, 0x200);
    EXPECT_EQ(s[1].match_rules, 0);
    EXPECT_EQ(s[1].winner_money, 500000);
    EXPECT_EQ(s[0].winner_money, 0);
}

TEST(BrazilStandings, TheStandingValuesOfEachKindOfTable) {
    struct CASE {
        bool state;
        int32_t stage;
        uint8_t in[3], out[3];
    } cases[] = {
        {true, -1, {2, 3, 8}, {2, 1, 8}},    {true, -1, {6, 7, 4}, {6, 7, 3}},   {true, 0, {2, 3, 4}, {2, 3, 4}},
        {false, -1, {3, 5, 12}, {3, 1, 12}}, {false, -1, {10, 12, 4}, {10, 12, 7}}, {false, -2, {22, 22, 22}, {22, 22, 22}},
    };
    for (const CASE& c : cases) {
        uint8_t v[3] = {c.in[0], c.in[1], c.in[2]};
        if (c.state)
            brazil::state_zones(c.stage, v[0], v[1], v[2]);
        else
            brazil::national_zones(c.stage, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v[k], c.out[k]) << c.state << " " << c.stage << " " << k;
    }
}

TEST(BrazilSeasonYear, AGameStartingLateBeginsWithTheNextYear) {
    EXPECT_EQ(brazil::season_year_for_start(on(1, JAN, 2000)), 2000);
    EXPECT_EQ(brazil::season_year_for_start(on(3, MAY, 2000)), 2000) << "four weeks on is still May";
    EXPECT_EQ(brazil::season_year_for_start(on(4, MAY, 2000)), 2001);
    EXPECT_EQ(brazil::season_year_for_start(on(1, JUL, 2000)), 2001);
    EXPECT_EQ(brazil::season_year_for_start(on(10, DEC, 2000)), 2001) << "four weeks on is January 2001";
    EXPECT_EQ(brazil::season_year_for_start(on(20, DEC, 2000)), 2001);
}

TEST(BrazilAverages, TheRecordsFileFormAndItsBytes) {
    brazil::AVERAGE_RECORD r;
    r.club_id = 0x01020304;
    r.average = 1.5f;
    r.year = 2003;
    r.last_points = 46;
    r.last_matches = 23;
    r.points = 300;
    r.matches = 21;
    uint8_t bytes[19];
    brazil::encode_average(r, bytes);
    const uint8_t expected[19] = {0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0xD3, 0x07,
                                  46,   0,    23,   0x2C, 0x01, 21,   0,    0,    255};
    for (int i = 0; i < 19; ++i) EXPECT_EQ(bytes[i], expected[i]) << i;
    const brazil::AVERAGE_RECORD back = brazil::decode_average(bytes);
    EXPECT_EQ(back.club_id, r.club_id);
    EXPECT_EQ(back.average, 1.5f);
    EXPECT_EQ(back.points, 300);
    EXPECT_EQ(back.two_seasons, 255);
}

namespace {

class BrazilLeagues : public nation_world::NationLeagues {
protected:
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    std::vector<qx3_club*> first, second, third;
    std::vector<qx3_club*> states[brazil::STATES];
    std::vector<qx3_club*> lower[brazil::STATES];
    std::vector<qx3_club*> pool;
    CONMEBOL_SEEDING seeding;
    CONMEBOL_SEEDING* kept_seeding = nullptr;

    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        make_manager(2003);
        kept_seeding = conmebol_seeding;
        conmebol_seeding = &seeding;
    }
    void TearDown() override {
        conmebol_seeding = kept_seeding;
        NationLeagues::TearDown();
    }
    // The national divisions' clubs, each also in a state league (eleven
    // each), and a twelfth club of each state league without a national
    // division; two clubs in each lower division; six clubs without either.
    void lend_nation() {
        auto state_rec = [](int s) { return rec(brazil::state_league_index(s)); };
        std::vector<qx3_club*>* divisions[3] = {&first, &second, &third};
        const int32_t records[3] = {well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP,
                                    well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION,
                                    well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION};
        int next_state = 0;
        for (int d = 0; d < 3; ++d)
            for (int k = 0; k < 22; ++k) {
                const int s = next_state++ % brazil::STATES;
                qx3_club* c = lent.lend(1, rec(records[d]), well_known::BRAZIL, state_rec(s)).at(0);
                divisions[d]->push_back(c);
                states[s].push_back(c);
            }
        for (int s = 0; s < brazil::STATES; ++s) states[s].push_back(lent.lend(1, nullptr, well_known::BRAZIL, state_rec(s)).at(0));
        for (int s = 0; s < brazil::STATES; ++s) lower[s] = lent.lend(2, nullptr, well_known::BRAZIL, rec(brazil::lower_division_index(s)));
        pool = lent.lend(6, nullptr, well_known::BRAZIL);
    }
    void lend_first_only() {
        first = lent.lend(22, rec(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP), well_known::BRAZIL);
    }
};

// Every match won by the club with the lower id (the leagues' tables then
// stand in club-table order), unless `upset` names a pair.
struct LOWER_WINS {
    const qx3_club* upset_winner = nullptr;
    const qx3_club* upset_loser = nullptr;
    void operator()(FIXTURE& f) const {
        bool home_wins = f.home_id < f.away_id;
        // An upset winner beats the loser named, or everyone in the stages.
        if (upset_winner && f.stage_index >= 0) {
            if (f.home == upset_winner && (!upset_loser || f.away == upset_loser)) home_wins = true;
            if (f.away == upset_winner && (!upset_loser || f.home == upset_loser)) home_wins = false;
        }
        f.home_goals = home_wins ? 1 : 0;
        f.away_goals = home_wins ? 0 : 1;
        f.home_goals_aet = f.home_goals;
        f.away_goals_aet = f.away_goals;
        f.home_shootout = home_wins ? 5 : 4;
        f.away_shootout = home_wins ? 4 : 5;
    }
};

std::vector<qx3_club*> entry_clubs(const CUP_STAGE* s) {
    std::vector<qx3_club*> out;
    for (const CUP_TEAM_ENTRY& e : s->entries) out.push_back(e.club);
    return out;
}
std::vector<int> entry_seeds(const CUP_STAGE* s) {
    std::vector<int> out;
    for (const CUP_TEAM_ENTRY& e : s->entries) out.push_back(e.seed);
    return out;
}

}  // namespace

TEST_F(BrazilLeagues, ANewGameSetsTheFirstDivisionUpWithItsAverageTable) {
    lend_first_only();
    testing::internal::CaptureStderr();
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(f->rows.size(), 22u);
    EXPECT_EQ(f->marker, 6);
    EXPECT_EQ(f->importance, 10);
    EXPECT_EQ(f->round_count, 1);
    EXPECT_EQ(f->tie_break_rules[0], 3);
    EXPECT_EQ(f->tie_break_rules[1], 1);
    EXPECT_EQ(f->tie_break_rules[2], 0);
    EXPECT_EQ(f->zone_counts[0], 8);
    EXPECT_EQ(f->zone_counts[3], 0);
    EXPECT_EQ(f->league_flags, 8);
    EXPECT_EQ(f->flags, 2);
    EXPECT_EQ(f->prize_base, 0);
    EXPECT_EQ(f->prize_mode, 2);
    EXPECT_EQ(f->planned_stage_count, 2);
    EXPECT_EQ(f->schedule_count, 21);
    EXPECT_EQ(f->parent_index, -1);
    EXPECT_EQ(f->next_linked_index, rec(well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION)->id);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(f->record, -1, 2003), 231u);
    // The built-in table: the named clubs of this world play outside the
    // division, so the table starts with every record free.
    qx3_club* named = comp_records::club_at(well_known::SPORT_CLUB_CORINTHIANS_PAULISTA);
    ASSERT_TRUE(named);
    ASSERT_NE(named->division, f->record);
    ASSERT_EQ(f->count_a, 22);
    const std::vector<brazil::AVERAGE_RECORD> a = f->averages();
    ASSERT_EQ(a.size(), 22u);
    for (const brazil::AVERAGE_RECORD& r : a) {
        EXPECT_EQ(r.club_id, -1);
        EXPECT_EQ(r.year, 2003);
        EXPECT_EQ(r.two_seasons, 255);
        EXPECT_EQ(r.last_points, 0);
        EXPECT_EQ(r.last_matches, 0);
    }
    // Named clubs in the division: their records hold last season's points
    // over 23 matches; a named club the database lacks leaves its record
    // free with its points.
    named->division = f->record;
    const int32_t kept = well_known::SOCIEDADE_ESPORTIVA_PALMEIRAS;
    well_known::SOCIEDADE_ESPORTIVA_PALMEIRAS = -1;
    for (int32_t index : {well_known::CORITIBA_FOOTBALL_CLUB, well_known::SANTOS_FUTEBOL_CLUBE,
                          well_known::SPORT_CLUB_DO_RECIFE, well_known::ASSOCIACAO_PORTUGESA_DE_DESPORTOS,
                          well_known::CRUZEIRO_ESPORTE_CLUBE, well_known::GREMIO_FOOT_BALL_PORTO_ALEGRE,
                          well_known::CLUBE_ATLETICO_MINEIRO, well_known::CLUBE_DE_REGATAS_VASCO_DA_GAMA,
                          well_known::CLUBE_DE_REGATAS_FLAMENGO, well_known::SPORT_CLUB_INTERNACIONAL,
                          well_known::ESPORTE_CLUBE_VITORIA, well_known::BOTAFOGO_FUTEBOL_CLUBE,
                          well_known::SAO_PAULO_FUTEBOL_CLUBE, well_known::CLUBE_ATLETICO_PARANAENSE,
                          well_known::ASSOCIACAO_ATLETICA_PONTE_PRETA, well_known::ESPORTE_CLUBE_JUVENTUDE,
                          well_known::GUARANI_FUTEBOL_CLUBE, well_known::PARANA_CLUBE})
        if (qx3_club* c = comp_records::club_at(index)) c->division = f->record;
    f->init_average_table();
    well_known::SOCIEDADE_ESPORTIVA_PALMEIRAS = kept;
    const std::vector<brazil::AVERAGE_RECORD> b = f->averages();
    ASSERT_EQ(b.size(), 22u);
    EXPECT_EQ(b[0].club_id, named->id);
    EXPECT_EQ(b[0].last_points, 46);
    EXPECT_EQ(b[0].last_matches, 23);
    EXPECT_EQ(b[1].club_id, -1) << "Palmeiras is missing";
    EXPECT_EQ(b[1].last_points, 45);
    EXPECT_EQ(b[19].last_points, 24);
    EXPECT_EQ(b[20].club_id, -1);
    EXPECT_EQ(b[20].last_points, 0);
    EXPECT_EQ(b[20].last_matches, 0);
    const COMP_SCHEDULE none{};
    COMP_SCHEDULE s = none;
    EXPECT_FALSE(f->get_schedule(2, s));
}

// The average table: a club taking a free record starts it afresh (a
// missing named club's built-in points are not inherited); the roll-on
// moves this season to last season and frees the records of clubs that
// leave; the order is by average, then club id.
TEST_F(BrazilLeagues, TheTwoSeasonAveragesRollOnAndFreeTheirRecords) {
    lend_first_only();
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    for (size_t i = 0; i < f->rows.size(); ++i) {
        f->rows[i].overall.points = static_cast<int16_t>(40 - i);
        f->rows[i].overall.played = 21;
    }
    f->update_extra_table(0);
    std::vector<brazil::AVERAGE_RECORD> a = f->averages();
    ASSERT_EQ(a.size(), 22u);
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].club_id, f->rows[i].club->id);
        EXPECT_EQ(a[i].points, 40 - static_cast<int>(i));
        EXPECT_EQ(a[i].matches, 21);
        EXPECT_EQ(a[i].last_points, 0) << "nothing inherited from a built-in record";
        EXPECT_EQ(a[i].last_matches, 0);
        EXPECT_FLOAT_EQ(a[i].average, (40.0f - static_cast<float>(i)) / 21.0f);
    }
    // The season over: two clubs relegated, one moved away by hand.
    f->rows[20].fate = FATE_RELEGATED;
    f->rows[21].fate = FATE_RELEGATED;
    qx3_club* moved = f->rows[5].club;
    moved->division = rec(well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION);
    f->update_extra_table(1);
    a = f->averages();
    int free_records = 0;
    for (const brazil::AVERAGE_RECORD& r : a) {
        if (r.club_id == -1) {
            ++free_records;
            EXPECT_EQ(r.last_points, 0);
            EXPECT_EQ(r.year, 2004);
            continue;
        }
        EXPECT_NE(r.club_id, moved->id);
        EXPECT_EQ(r.points, 0);
        EXPECT_EQ(r.matches, 0);
        EXPECT_EQ(r.last_matches, 21);
        EXPECT_EQ(r.year, 2004);
    }
    EXPECT_EQ(free_records, 3);
    // A second season: the average takes both seasons.
    f->rows[0].overall.points = 2;
    f->rows[0].overall.played = 21;
    f->rows[20].fate = FATE_NONE;
    f->rows[21].fate = FATE_NONE;
    f->update_extra_table(0);
    a = f->averages();
    for (const brazil::AVERAGE_RECORD& r : a)
        if (r.club_id == f->rows[0].club->id) {
            EXPECT_EQ(r.last_points, 40);
            EXPECT_EQ(r.points, 2);
            EXPECT_FLOAT_EQ(r.average, 42.0f / 42.0f);
        }
    for (size_t i = 1; i < a.size(); ++i)
        EXPECT_TRUE(a[i - 1].average > a[i].average ||
                    (a[i - 1].average == a[i].average && a[i - 1].club_id < a[i].club_id))
            << i;
}

// A first season scripted to the end: the lowest averages (the 5th-placed
// club among them) go down; the 9th-placed club plays as 8th; the title's
// quarter- and semi-final losers join the Libertadores play-off; the
// play-off orders the table; its winner is champion, the other play-off's
// winner goes to the Libertadores.
TEST_F(BrazilLeagues, TheFirstDivisionsTwoKnockOutsAfterRelegationByAverage) {
    lend_first_only();
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    // Last season: every club but the 5th a full season of wins.
    std::vector<brazil::AVERAGE_RECORD> a;
    for (size_t i = 0; i < 22; ++i) {
        brazil::AVERAGE_RECORD r;
        r.club_id = f->rows[i].club->id;
        r.year = 2003;
        r.last_points = i == 4 ? 0 : 69;
        r.last_matches = 23;
        a.push_back(r);
    }
    f->set_averages(a);
    std::vector<qx3_club*> table = first;
    std::sort(table.begin(), table.end(), [](const qx3_club* x, const qx3_club* y) { return x->id < y->id; });
    testing::internal::CaptureStderr();
    LOWER_WINS script;
    cup_play::play_days({f}, on(1, JUL, 2003), on(4, NOV, 2003), script);
    ASSERT_EQ(f->last_stage_index, 1);
    for (size_t i = 0; i < 22; ++i) ASSERT_EQ(f->rows[i].club, table[i]) << "the table in club order";
    EXPECT_EQ(f->rows[4].fate, FATE_RELEGATED) << "the 5th-placed by its average";
    EXPECT_EQ(f->rows[21].fate, FATE_RELEGATED);
    EXPECT_EQ(f->relegating_club, table[21]);
    EXPECT_EQ(f->tie_break_rules[0], 6);
    auto* title = f->play_off_stage(0);
    auto* second = f->play_off_stage(1);
    ASSERT_TRUE(title && second);
    EXPECT_EQ(title->stage_code, 1131);
    EXPECT_EQ(second->stage_code, 160);
    // The ranking without the 5th and 22nd: 1-4, 6-21.
    const std::vector<qx3_club*> t = table;
    EXPECT_EQ(entry_clubs(title), (std::vector<qx3_club*>{t[0], t[8], t[3], t[5], t[1], t[7], t[2], t[6]}));
    EXPECT_EQ(entry_seeds(title), (std::vector<int>{1, 8, 2, 7, 3, 6, 4, 5}));
    std::vector<qx3_club*> expected_second = {t[9], t[16], t[12], t[13], t[10], t[15], t[11], t[14]};
    for (int k = 0; k < 6; ++k) expected_second.push_back(nullptr);
    EXPECT_EQ(entry_clubs(second), expected_second);
    EXPECT_EQ(entry_seeds(second), (std::vector<int>{8, 15, 11, 12, 9, 14, 10, 13, 1, 1, 1, 1, 1, 1}));
    // The knock-outs: the lower id wins every match.
    cup_play::play_days({f}, on(5, NOV, 2003), on(31, DEC, 2003), script);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    // The quarter-final losers (9th, 6th, 7th, 8th-placed) joined in the
    // order their ties were decided, seeded by their rows; then the
    // semi-final losers.
    std::set<qx3_club*> joined;
    for (size_t k = 8; k < 14; ++k) {
        ASSERT_TRUE(second->entries[k].club) << k;
        joined.insert(second->entries[k].club);
    }
    EXPECT_EQ(joined, (std::set<qx3_club*>{t[8], t[5], t[6], t[7], t[2], t[3]}));
    for (size_t k = 8; k < 12; ++k) EXPECT_GE(second->entries[k].seed, 5) << k;
    for (size_t k = 12; k < 14; ++k) EXPECT_GE(second->entries[k].seed, 3) << k;
    // The table by the play-off: champion, runner-up, the semi-final
    // losers, the quarter-final losers in league order.
    EXPECT_EQ(f->rows[0].club, t[0]);
    EXPECT_EQ(f->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(f->rows[1].club, t[1]);
    EXPECT_EQ(f->rows[1].fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(f->rows[2].club, t[2]);
    EXPECT_EQ(f->rows[3].club, t[3]);
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(f->rows[k].position, k);
    ASSERT_TRUE(newest_history(f->record));
    EXPECT_EQ(newest_history(f->record)->winners, t[0]);
    EXPECT_EQ(f->season_end_done, 1);
    EXPECT_TRUE(f->is_finished(1, 0));
    // The Libertadores play-off: the best of the entrants, the 3rd-placed
    // semi-final loser, wins it.
    EXPECT_EQ(seeding.brazilian_entrant, t[2]->id);
    bool recorded = false;
    for (const auto& c : records.calls) recorded |= c.kind == "champions" && c.club == t[0];
    EXPECT_TRUE(recorded);
}

// The title's quarter-final won by the 8th-placed club: it takes row 0, the
// 1st-placed club drops to the losers' rows and enters the Libertadores
// play-off's first empty place seeded by its new row.
TEST_F(BrazilLeagues, AnUpsetInTheQuarterFinalsReordersTheTable) {
    lend_first_only();
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    testing::internal::CaptureStderr();
    LOWER_WINS script;
    cup_play::play_days({f}, on(1, JUL, 2003), on(4, NOV, 2003), script);
    ASSERT_EQ(f->last_stage_index, 1);
    EXPECT_EQ(f->rows[20].fate, FATE_RELEGATED) << "a first season: this season's averages";
    EXPECT_EQ(f->rows[21].fate, FATE_RELEGATED);
    std::vector<qx3_club*> t;
    for (const LEAGUE_ROW& r : f->rows) t.push_back(r.club);
    script.upset_winner = t[7];
    script.upset_loser = t[0];
    cup_play::play_days({f}, on(5, NOV, 2003), on(14, NOV, 2003), script);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(f->rows[0].club, t[7]);
    EXPECT_EQ(f->rows[4].club, t[0]);
    EXPECT_EQ(f->rows[5].club, t[4]);
    EXPECT_EQ(f->rows[6].club, t[5]);
    EXPECT_EQ(f->rows[7].club, t[6]);
    auto* second = f->play_off_stage(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->entries[8].club, t[0]);
    EXPECT_EQ(second->entries[8].seed, 5);
}

// The second division's play-off: the final's winner is champion and its
// loser promoted too; the quarter- and semi-final losers are out; the last
// two are relegated.
TEST_F(BrazilLeagues, TheLowerDivisionsPlayOffPromotesBothFinalists) {
    lend_first_only();
    second = lent.lend(22, rec(well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION), well_known::BRAZIL);
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    auto* s = make<BRA_NAT_SECOND>(well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION, 2003);
    EXPECT_EQ(s->zone_counts[3], 2);
    EXPECT_EQ(s->parent_index, f->record->id);
    EXPECT_EQ(s->planned_stage_count, 1);
    testing::internal::CaptureStderr();
    LOWER_WINS script;
    cup_play::play_days({s}, on(1, JUL, 2003), on(31, DEC, 2003), script);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    std::vector<qx3_club*> t = second;
    std::sort(t.begin(), t.end(), [](const qx3_club* x, const qx3_club* y) { return x->id < y->id; });
    auto* stage = dynamic_cast<CUP_STAGE*>(s->stages.at(0));
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->stage_code, 0);
    EXPECT_EQ(s->rows[0].club, t[0]);
    EXPECT_EQ(s->rows[0].fate, FATE_CHAMPIONS);
    EXPECT_EQ(s->rows[1].fate, FATE_PROMOTED);
    for (size_t k = 2; k < 8; ++k) EXPECT_EQ(s->rows[k].fate, FATE_NOTHING_TO_PLAY_FOR) << k;
    EXPECT_EQ(s->rows[20].fate, FATE_RELEGATED);
    EXPECT_EQ(s->rows[21].fate, FATE_RELEGATED);
    EXPECT_EQ(s->season_end_done, 1);
}

// A state league's season: twelve clubs by their state league, starting
// positions 1, 2, 3, 3, 5 ...; the semi-finals 1st v 4th and 2nd v 3rd; the
// final's winner is champion and named in the history; the table keeps the
// league phase's order.
TEST_F(BrazilLeagues, AStateLeaguesSeasonAndPlayOff) {
    const std::vector<qx3_club*> sp =
        lent.lend(12, nullptr, well_known::BRAZIL, rec(well_known::BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP));
    make_manager(2004);
    testing::internal::CaptureStderr();
    auto* l = make<BRA_REG_SP>(well_known::BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP, 2004);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(l->rows.size(), 12u);
    EXPECT_EQ(l->marker, 7);
    EXPECT_EQ(l->importance, 15);
    EXPECT_EQ(l->round_count, 2);
    EXPECT_EQ(l->zone_counts[0], 4);
    EXPECT_EQ(l->zone_counts[3], 2);
    EXPECT_EQ(l->flags, 0);
    EXPECT_EQ(l->substitutes_named, 7);
    EXPECT_EQ(l->schedule_count, 22);
    EXPECT_EQ(nation_world::NationLeagues::fixtures_of(l->record, -1, 2004), 132u);
    std::multiset<int> positions;
    for (const qx3_club* c : sp) {
        const TEAM_STATS_ROW* row = l->stats->find_team_row(const_cast<qx3_club*>(c));
        ASSERT_TRUE(row);
        positions.insert(row->ranking_position);
    }
    EXPECT_EQ(positions, (std::multiset<int>{0, 1, 2, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    testing::internal::CaptureStderr();
    LOWER_WINS script;
    std::vector<qx3_club*> t = sp;
    std::sort(t.begin(), t.end(), [](const qx3_club* x, const qx3_club* y) { return x->id < y->id; });
    // The 4th-placed club wins every play-off match.
    script.upset_winner = t[3];
    const std::vector<FIXTURE> played = cup_play::play_days({l}, on(1, JAN, 2004), on(30, JUN, 2004), script);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    ASSERT_EQ(l->last_stage_index, 0);
    auto* stage = l->play_off_stage();
    ASSERT_TRUE(stage);
    EXPECT_EQ(entry_clubs(stage), (std::vector<qx3_club*>{t[0], t[3], t[1], t[2]}));
    EXPECT_EQ(entry_seeds(stage), (std::vector<int>{0, 1, 2, 3}));
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(l->rows[i].club, t[i]) << "the league phase's order stays";
    EXPECT_EQ(l->rows[0].fate, FATE_NOTHING_TO_PLAY_FOR) << "the league phase's leader lost its semi-final";
    EXPECT_EQ(l->rows[2].fate, FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(l->rows[1].fate, FATE_NOTHING_TO_PLAY_FOR) << "the final's loser";
    EXPECT_EQ(l->rows[3].fate, FATE_CHAMPIONS);
    EXPECT_EQ(l->rows[10].fate, FATE_RELEGATED);
    EXPECT_EQ(l->rows[11].fate, FATE_RELEGATED);
    ASSERT_TRUE(newest_history(l->record));
    EXPECT_EQ(newest_history(l->record)->winners, t[3]);
    EXPECT_EQ(newest_history(l->record)->runners_up, t[1]);
    size_t stage_matches = 0;
    for (const FIXTURE& f : played) stage_matches += f.stage_index == 0;
    EXPECT_EQ(stage_matches, 6u) << "two legs each";
}

TEST_F(BrazilLeagues, TheStateLeaguesFateTexts) {
    lent.lend(12, nullptr, well_known::BRAZIL, rec(well_known::BRAZILIAN_RIO_STATE_CHAMPIONSHIP));
    auto* l = make<BRA_REG_RIO>(well_known::BRAZILIAN_RIO_STATE_CHAMPIONSHIP, 2004);
    const qx3_club* club = l->rows[0].club;
    COMP_TEXT full, head;
    l->build_fate_text(club->id, FATE_QUALIFIED_B, nullptr, 0, -1, 1, &full);
    l->build_fate_text(club->id, FATE_QUALIFIED_B, nullptr, 0, -1, 0, &head);
    EXPECT_EQ(nation_world::text_of(full),
              std::string(club->short_name) + " have qualified for the " + l->record->name + " semi finals.");
    EXPECT_EQ(nation_world::text_of(head), std::string(club->short_name) + " qualify for semi finals");
    EXPECT_EQ(nation_world::link_kinds(full), (std::vector<int32_t>{2005, 2000}));
    COMP_TEXT other;
    l->build_fate_text(club->id, 6, nullptr, 0, 1, 1, &other);
    EXPECT_EQ(nation_world::text_of(other), "") << "no text for another stage";
}

TEST_F(BrazilLeagues, TheFirstDivisionsFateTexts) {
    lend_first_only();
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    const qx3_club* club = f->rows[0].club;
    const std::string name = club->short_name, comp = f->record->short_name;
    COMP_TEXT a, b, c;
    f->build_fate_text(club->id, FATE_QUALIFIED_B, nullptr, 0, -1, 1, &a);
    EXPECT_EQ(nation_world::text_of(a), name + " have qualified for the second phase of the " + comp + ".");
    f->build_fate_text(club->id, FATE_QUALIFIED_B, nullptr, 0, -1, 0, &b);
    EXPECT_EQ(nation_world::text_of(b), name + " qualify for second phase");
    EXPECT_EQ(nation_world::link_kinds(b), (std::vector<int32_t>{2005, 2000}));
    f->build_fate_text(club->id, FATE_RELEGATED, nullptr, 0, -1, 1, &c);
    EXPECT_EQ(nation_world::text_of(c), name + " have been relegated from the " + comp +
                                            " as a result of their poor average of points over the last two seasons.");
    FIXTURE fx = comp_world::make_fixture(f->record, f->rows[0].club, f->rows[1].club, 7, DEC, 2003, 5);
    fx.stage_index = 1;
    COMP_TEXT d, e;
    f->build_fate_text(club->id, CUP_FATE_WINNER, &fx, 0, 0, 0, &d);
    const qx3_club_comp* lib = rec(well_known::SOUTH_AMERICAN_COPA_LIBERTADORES);
    ASSERT_TRUE(lib);
    EXPECT_EQ(nation_world::text_of(d), name + " qualify for " + lib->short_name);
    f->build_fate_text(club->id, CUP_FATE_RUNNER_UP, &fx, 0, 0, 0, &e);
    EXPECT_EQ(nation_world::text_of(e), name + " lose in " + comp + " playoff final");
    fx.stage_index = 0;
    COMP_TEXT g, h;
    f->build_fate_text(club->id, CUP_FATE_WINNER, &fx, 0, 0, 0, &g);
    EXPECT_EQ(nation_world::text_of(g), name + " win " + comp);
    f->build_fate_text(club->id, CUP_FATE_RUNNER_UP, &fx, 0, 0, 0, &h);
    EXPECT_EQ(nation_world::text_of(h), name + " lose in " + comp + " final");
}

// The cup on a new game: the state leagues' clubs by reputation up to each
// league's quota; 24 entries; without a whole list the cup sleeps.
TEST_F(BrazilLeagues, TheCupsEntrantsByQuotaAndItsSleepWhenShort) {
    lend_nation();
    make_manager(2004);
    // Reputations: the higher the later lent.
    int16_t rep = 1000;
    for (int s = 0; s < brazil::STATES; ++s)
        for (qx3_club* c : states[s]) c->reputation = rep++;
    testing::internal::CaptureStderr();
    auto* cup = make<BRA_CUP>(well_known::BRAZILIAN_CUP, 2004);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cup->marker, 6);
    EXPECT_EQ(cup->substitutes_named, 7);
    EXPECT_EQ(cup->prize_base, 500000);
    EXPECT_EQ(cup->kept_byte, 255);
    EXPECT_EQ(cup->count_b, 24);
    ASSERT_EQ(cup->entries.size(), 24u);
    const int quota[brazil::STATES] = {3, 4, 3, 5, 5, 4};
    int per[brazil::STATES] = {};
    int16_t last = 32767;
    for (const CUP_TEAM_ENTRY& e : cup->entries) {
        ASSERT_TRUE(e.club);
        const int s = brazil::state_of_league(e.club->reserve_division);
        ASSERT_GE(s, 0);
        ++per[s];
        EXPECT_LE(e.club->reputation, last) << "by reputation";
        last = e.club->reputation;
        EXPECT_EQ(e.seed, 0);
    }
    for (int s = 0; s < brazil::STATES; ++s) EXPECT_EQ(per[s], quota[s]) << s;
    // A list with an empty place: the season sleeps, no entry is empty.
    std::vector<qx3_club*> list = cup->entrants();
    list[5] = nullptr;
    cup->set_entrants(list);
    cup->finished = 1;
    testing::internal::CaptureStderr();
    cup->start_new_season();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "reported";
    EXPECT_EQ(cup->season_year, 2005);
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_EQ(cup->active, 0);
    EXPECT_EQ(cup->finished, 1);
}

// The whole nation's change-over on finished tables: the divisions
// exchange by fates, six pool clubs replace the third division's six
// relegated, the cup's entrants come from the state tables, two clubs of
// each lower division replace the state leagues' last two, and every
// league starts its next season.
TEST_F(BrazilLeagues, TheNationsChangeOver) {
    lend_nation();
    // The six pool clubs are the best known of the clubs without a division.
    for (int32_t i = 0; i < database.club_count; ++i) database.clubs[i].reputation = 1000;
    for (size_t k = 0; k < pool.size(); ++k) pool[k]->reputation = static_cast<int16_t>(9000 - k);
    testing::internal::CaptureStderr();
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    auto* s = make<BRA_NAT_SECOND>(well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION, 2003);
    auto* t = make<BRA_NAT_THIRD>(well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION, 2003);
    std::vector<BRA_REG*> reg;
    reg.push_back(make<BRA_REG_NORTH>(well_known::BRAZILIAN_NORTH_REGIONAL_CHAMPIONSHIP, 2003));
    reg.push_back(make<BRA_REG_NORTHEAST>(well_known::BRAZILIAN_NORTHEAST_REGIONAL_CHAMPIONSHIP, 2003));
    reg.push_back(make<BRA_REG_CENTRAL>(well_known::BRAZILIAN_CENTRAL_REGIONAL_CHAMPIONSHIP, 2003));
    reg.push_back(make<BRA_REG_SOUTH>(well_known::BRAZILIAN_SOUTH_REGIONAL_CHAMPIONSHIP, 2003));
    reg.push_back(make<BRA_REG_SP>(well_known::BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP, 2003));
    reg.push_back(make<BRA_REG_RIO>(well_known::BRAZILIAN_RIO_STATE_CHAMPIONSHIP, 2003));
    auto* cup = make<BRA_CUP>(well_known::BRAZILIAN_CUP, 2003);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (BRA_REG* l : reg) ASSERT_EQ(l->rows.size(), 12u);
    // The finished fates.
    f->rows[20].fate = f->rows[21].fate = FATE_RELEGATED;
    s->rows[0].fate = FATE_CHAMPIONS;
    s->rows[1].fate = FATE_PROMOTED;
    s->rows[20].fate = s->rows[21].fate = FATE_RELEGATED;
    t->rows[0].fate = FATE_CHAMPIONS;
    t->rows[1].fate = FATE_PROMOTED;
    for (size_t k = 16; k < 22; ++k) t->rows[k].fate = FATE_RELEGATED;
    const std::vector<qx3_club*> down1 = {f->rows[20].club, f->rows[21].club}, up2 = {s->rows[0].club, s->rows[1].club},
                                 down2 = {s->rows[20].club, s->rows[21].club}, up3 = {t->rows[0].club, t->rows[1].club};
    std::vector<qx3_club*> out3;
    for (size_t k = 16; k < 22; ++k) out3.push_back(t->rows[k].club);
    std::vector<qx3_club*> state_down, expected_cup(24);
    for (BRA_REG* l : reg) {
        state_down.push_back(l->rows[10].club);
        state_down.push_back(l->rows[11].club);
    }
    // North 2nd, Northeast 3rd, Rio 3rd ... Rio 1st.
    const int order[24][2] = {{0, 2}, {1, 3}, {5, 3}, {3, 3}, {4, 4}, {1, 4}, {3, 2}, {2, 3}, {1, 2}, {0, 3}, {5, 4}, {3, 4},
                              {4, 3}, {3, 5}, {2, 2}, {4, 5}, {4, 1}, {2, 1}, {1, 1}, {5, 2}, {4, 2}, {3, 1}, {0, 1}, {5, 1}};
    for (int i = 0; i < 24; ++i) expected_cup[static_cast<size_t>(i)] = reg[static_cast<size_t>(order[i][0])]->rows[static_cast<size_t>(order[i][1] - 1)].club;
    current_date = on(12, JAN, 2004);
    testing::internal::CaptureStderr();
    f->start_new_season();
    cup->start_new_season();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find("Error"), std::string::npos) << output.substr(0, 2000);
    const qx3_club_comp* r1 = f->record;
    for (qx3_club* c : down1) EXPECT_EQ(c->division, s->record) << c->name;
    for (qx3_club* c : up2) EXPECT_EQ(c->division, r1) << c->name;
    for (qx3_club* c : down2) EXPECT_EQ(c->division, t->record) << c->name;
    for (qx3_club* c : up3) EXPECT_EQ(c->division, s->record) << c->name;
    for (qx3_club* c : out3) EXPECT_EQ(c->division, nullptr) << c->name;
    for (qx3_club* c : pool) EXPECT_EQ(c->division, t->record) << c->name;
    for (int s2 = 0; s2 < brazil::STATES; ++s2) {
        for (qx3_club* c : lower[s2]) EXPECT_EQ(c->reserve_division, reg[static_cast<size_t>(s2)]->record) << c->name;
    }
    for (size_t k = 0; k < state_down.size(); ++k)
        EXPECT_EQ(state_down[k]->reserve_division, rec(brazil::lower_division_index(static_cast<int>(k / 2))))
            << state_down[k]->name;
    for (LEAGUE* l : std::vector<LEAGUE*>{f, s, t}) {
        EXPECT_EQ(l->season_year, 2004);
        EXPECT_EQ(l->rows.size(), 22u);
        EXPECT_EQ(l->last_stage_index, -1);
    }
    for (BRA_REG* l : reg) {
        EXPECT_EQ(l->season_year, 2004);
        EXPECT_EQ(l->rows.size(), 12u);
    }
    EXPECT_EQ(cup->season_year, 2004);
    ASSERT_EQ(cup->entries.size(), 24u);
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(cup->entries[i].club, expected_cup[i]) << i;
    EXPECT_EQ(f->planned_stage_count, 2);
    EXPECT_EQ(f->tie_break_rules[0], 3);
}

// Too few clubs without a division: the third division keeps its
// relegated. Eleven clubs in the lower divisions: nobody moves; twelve, with
// one in the North's: it comes up and the North sends only its last down,
// keeping its twelve.
TEST_F(BrazilLeagues, ShortPoolsMoveOnlyAsManyAsTheyReplace) {
    lend_nation();
    int kept = 0;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation == comp_world::nation(well_known::BRAZIL) && !c.division && kept++ >= 5)
            c.nation = comp_world::nation(well_known::ENGLAND);
    }
    lower[0][1]->reserve_division = nullptr;
    testing::internal::CaptureStderr();
    auto* f = make<BRA_NAT_FIRST>(well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP, 2003);
    auto* t = make<BRA_NAT_THIRD>(well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION, 2003);
    auto* north = make<BRA_REG_NORTH>(well_known::BRAZILIAN_NORTH_REGIONAL_CHAMPIONSHIP, 2003);
    make<BRA_REG_NORTHEAST>(well_known::BRAZILIAN_NORTHEAST_REGIONAL_CHAMPIONSHIP, 2003);
    make<BRA_REG_CENTRAL>(well_known::BRAZILIAN_CENTRAL_REGIONAL_CHAMPIONSHIP, 2003);
    make<BRA_REG_SOUTH>(well_known::BRAZILIAN_SOUTH_REGIONAL_CHAMPIONSHIP, 2003);
    make<BRA_REG_SP>(well_known::BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP, 2003);
    make<BRA_REG_RIO>(well_known::BRAZILIAN_RIO_STATE_CHAMPIONSHIP, 2003);
    for (size_t k = 16; k < 22; ++k) t->rows[k].fate = FATE_RELEGATED;
    qx3_club* eleventh = north->rows[10].club;
    qx3_club* twelfth = north->rows[11].club;
    f->exchange_third_division_clubs();
    for (size_t k = 16; k < 22; ++k) EXPECT_EQ(t->rows[k].club->division, t->record);
    for (qx3_club* c : pool) EXPECT_EQ(c->division, nullptr);
    f->exchange_state_league_clubs();
    EXPECT_EQ(lower[0][0]->reserve_division, rec(well_known::BRAZILIAN_NORTH_LOWER_DIVISION)) << "eleven: nobody";
    EXPECT_EQ(twelfth->reserve_division, north->record);
    lower[1].push_back(
        lent.lend(1, nullptr, well_known::BRAZIL, rec(well_known::BRAZILIAN_NORTHEAST_LOWER_DIVISION)).at(0));
    f->exchange_state_league_clubs();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(lower[0][0]->reserve_division, north->record);
    EXPECT_EQ(eleventh->reserve_division, north->record) << "only one goes down";
    EXPECT_EQ(twelfth->reserve_division, rec(well_known::BRAZILIAN_NORTH_LOWER_DIVISION));
    int members = 0, northeast_up = 0;
    for (int32_t i = 0; i < database.club_count; ++i) members += database.clubs[i].reserve_division == north->record;
    EXPECT_EQ(members, 12);
    for (qx3_club* c : lower[1]) northeast_up += c->reserve_division == rec(well_known::BRAZILIAN_NORTHEAST_REGIONAL_CHAMPIONSHIP);
    EXPECT_EQ(northeast_up, 2);
}
