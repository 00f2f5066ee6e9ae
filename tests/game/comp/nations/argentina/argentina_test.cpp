// The Argentine leagues: the calendars and the knock-out stages' rounds,
// the 19-byte average records, the seed averages (a named club out of place
// starts the table empty), the relegation by average at the end of both
// tournaments, the end of the Second Division's zones with its relegation
// by average and the First and Second Promotion, the promotion ties, the
// change-over's exchange and the refill from the Third Division.
#include "../cup_checks.h"
#include "nation_world.h"

#include "arg_average.h"
#include "arg_prm.h"
#include "arg_second.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "news.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using nation_world::day_of;
using nation_world::on;

namespace {
int picks(const LEAGUE_SCHEDULE_ENTRY& e) {
    int n = 0;
    while (n < 8 && e.moved_matches[n].notice != -1) ++n;
    return n;
}
}  // namespace

TEST(ArgentinaCalendars, EachCalendarKeepsItsCountOrderAndItemsOver28Seasons) {
    for (int16_t year = 2000; year < 2028; ++year) {
        const auto o = ARG_PRM::opening_calendar(year);
        const auto c = ARG_PRM::closing_calendar(year);
        const auto in = ARG_SECOND::interior_calendar(year);
        const auto me = ARG_SECOND::metropolitan_calendar(year);
        nation_world::check_calendar(o, 19, year, "opening");
        nation_world::check_calendar(c, 19, year, "closing");
        nation_world::check_calendar(in, 34, year, "interior");
        nation_world::check_calendar(me, 30, year, "metropolitan");
        EXPECT_TRUE(day_of(c[0], year) > day_of(o[18], year)) << "the closing tournament after the opening";
        for (size_t i = 0; i < 19; ++i) {
            EXPECT_EQ(picks(o[i]), i < 18 ? 3 : 0);
            const bool midweek = i == 4 || i == 9 || i == 15;
            EXPECT_EQ(picks(c[i]), midweek || i == 18 ? 0 : 3) << i;
            EXPECT_EQ(c[i].time_slot, midweek ? 2 : 1);
        }
        // A Saturday round moved to midweek off a clashing date keeps no
        // picks.
        for (size_t i = 0; i < 34; ++i)
            if (in[i].time_slot == 1) EXPECT_EQ(picks(in[i]), i == 24 || i == 32 || i == 33 ? 0 : 1) << i;
        for (size_t i = 0; i < 30; ++i)
            if (me[i].time_slot == 1) EXPECT_EQ(picks(me[i]), i == 21 || i == 29 ? 0 : 1) << i;
        EXPECT_EQ(in[3].time_slot, 2);
    }
    // 2000: Sunday 9 August 2000 is a Wednesday, so Sunday 6 August; the
    // last round Sunday 13 December 2000 is a Wednesday: Sunday 10 December.
    const auto o = ARG_PRM::opening_calendar(2000);
    EXPECT_EQ(day_of(o[0], 2000), on(6, 7, 2000));
    EXPECT_EQ(day_of(o[18], 2000), on(10, 11, 2000));
    EXPECT_EQ(o[0].moved_matches[0].weekday, 4);
    EXPECT_EQ(o[0].moved_matches[0].time_slot, 2);
    EXPECT_EQ(o[0].moved_matches[1].weekday, 5);
    EXPECT_EQ(o[0].moved_matches[1].time_slot, 1);
    EXPECT_EQ(o[0].moved_matches[2].weekday, 0);
    const auto in = ARG_SECOND::interior_calendar(2000);
    // Saturday 14 August 2000 is a Monday: Saturday 12 August.
    EXPECT_EQ(day_of(in[0], 2000), on(12, 7, 2000));
    EXPECT_EQ(in[0].moved_matches[0].weekday, 6);
    EXPECT_EQ(in[0].moved_matches[0].notice, 1);
}

TEST(ArgentinaCalendars, TheKnockOutStagesRoundsAndCodes) {
    struct ROW {
        int32_t stage;
        size_t round;
        int16_t code, teams, ties, entrants, first;
        uint16_t first_rules;
        uint8_t type, days;
    } rows[] = {
        {1, 0, 130, 4, 2, 4, 0, 0x0A00, 8, 4}, {1, 1, 150, 2, 1, 0, 0, 0, 8, 4},
        {2, 0, 10, 8, 4, 8, 0, 0x0200, 8, 4},  {2, 1, 120, 6, 3, 2, 8, 0, 8, 4},
        {2, 2, 130, 4, 2, 1, 10, 0, 8, 7},     {2, 3, 150, 2, 1, 0, 0, 0, 8, 7},
        {3, 0, 0, 2, 1, 2, 0, 0x0200, 6, 4},   {4, 0, 0, 2, 1, 2, 0, 0x0200, 6, 4},
    };
    for (const ROW& w : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << w.stage << " round " << w.round);
        const std::vector<CUP_ROUND> r = ARG_SECOND::stage_rounds(w.stage, 2000);
        ASSERT_GT(r.size(), w.round);
        const CUP_ROUND& x = r[w.round];
        EXPECT_EQ(x.round_code, w.code);
        EXPECT_EQ(x.team_count, w.teams);
        EXPECT_EQ(x.tie_count, w.ties);
        EXPECT_EQ(x.entrant_count, w.entrants);
        if (w.entrants) EXPECT_EQ(x.first_entrant, w.first);
        EXPECT_EQ(x.match_rules, w.first_rules);
        EXPECT_EQ(x.replay_rules, 0x0804);
        EXPECT_EQ(x.fixture_type, w.type);
        EXPECT_EQ(x.legs, 2);
        EXPECT_EQ(x.max_replays, 0);
        EXPECT_EQ(x.replay_days, w.days);
        EXPECT_EQ(x.draw_year_offset, 1);
    }
    EXPECT_EQ(ARG_SECOND::stage_rounds(1, 2000).size(), 2u);
    EXPECT_EQ(ARG_SECOND::stage_rounds(2, 2000).size(), 4u);
    EXPECT_TRUE(ARG_SECOND::stage_rounds(5, 2000).empty());
    // The promotion ties: Wednesday 4 July 2001 (for Thursday 5 July), evening.
    const CUP_ROUND t = ARG_SECOND::stage_rounds(3, 2000)[0];
    EXPECT_EQ(cup_checks::match_of(t, 2000), on(4, 6, 2001));
    EXPECT_EQ(t.time_slot, 2);
    // The First Promotion's semi-final second legs are over before the
    // Second Promotion's quarter-finals are drawn.
    const CUP_ROUND semi = ARG_SECOND::stage_rounds(1, 2000)[0];
    const CUP_ROUND quarter = ARG_SECOND::stage_rounds(2, 2000)[1];
    EXPECT_TRUE(cup_checks::draw_of(quarter, 2000) > cup_checks::match_of(semi, 2000).add_days(semi.replay_days));
}

TEST(ArgentinaAverages, TheRecordIsNineteenBytesInItsOrder) {
    argentina::AVERAGE a;
    a.club = 0x01020304;
    a.average = 1.5f;
    a.year = 2001;
    a.points[0] = 57;
    a.matches[0] = 30;
    a.points[1] = 300;
    a.matches[1] = 34;
    a.points[2] = -1;
    a.matches[2] = 255;
    uint8_t b[19] = {};
    argentina::encode_average(a, b);
    const uint8_t want[19] = {0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0xD1, 0x07,
                              57,   0,    30,   0x2C, 0x01, 34,   0xFF, 0xFF, 255};
    for (int k = 0; k < 19; ++k) EXPECT_EQ(b[k], want[k]) << k;
    const argentina::AVERAGE back = argentina::decode_average(b);
    EXPECT_EQ(back.club, a.club);
    EXPECT_EQ(back.average, 1.5f);
    EXPECT_EQ(back.points[1], 300);
    EXPECT_EQ(back.points[2], -1);
    EXPECT_EQ(back.matches[2], 255);
    // The average: points over matches of the three seasons; equal averages
    // by club id, the higher id the worse; free records last.
    argentina::AVERAGE x{7, 0, 2000, {89, 74, 0}, {38, 38, 0}};
    EXPECT_FLOAT_EQ(argentina::average_of(x), 163.0f / 76.0f);
    argentina::AVERAGE none{8, 0, 2000, {0, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(argentina::average_of(none), 0.0f);
    std::vector<argentina::AVERAGE> v = {{-1, 0, 2000, {}, {}}, {9, 1.0f, 2000, {}, {}}, {3, 1.0f, 2000, {}, {}},
                                         {5, 2.0f, 2000, {}, {}}};
    argentina::sort_averages(v);
    EXPECT_EQ(v[0].club, 5);
    EXPECT_EQ(v[1].club, 3);
    EXPECT_EQ(v[2].club, 9);
    EXPECT_EQ(v[3].club, -1);
}

namespace {

class ArgentinaLeagues : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> premier, interior, metro, pool;
    std::vector<std::string> saved_names;
    std::vector<NEWS_ITEM> news;
    ARG_PRM* first = nullptr;
    ARG_SECOND* second = nullptr;
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        for (int32_t i = 0; i < database.club_count; ++i) saved_names.emplace_back(database.clubs[i].name);
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { news.push_back(item); };
        finance_manager = &money;
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        for (int32_t i = 0; i < database.club_count && static_cast<size_t>(i) < saved_names.size(); ++i)
            std::snprintf(database.clubs[i].name, sizeof database.clubs[i].name, "%s",
                          saved_names[static_cast<size_t>(i)].c_str());
        NationLeagues::TearDown();
    }
    void lend_world(size_t pool_interior = 6, size_t pool_metro = 6) {
        premier = lent.lend(20, rec(well_known::ARGENTINE_PREMIER_DIVISION), well_known::ARGENTINA);
        interior = lent.lend(17, rec(well_known::ARGENTINE_SECOND_DIVISION), well_known::ARGENTINA,
                             rec(well_known::ARGENTINE_INTERIOR_ZONE));
        metro = lent.lend(13, rec(well_known::ARGENTINE_SECOND_DIVISION), well_known::ARGENTINA,
                          rec(well_known::ARGENTINE_METROPOLITAN_ZONE));
        pool = lent.lend(pool_interior, rec(well_known::ARGENTINE_THIRD_DIVISION), well_known::ARGENTINA,
                         rec(well_known::ARGENTINE_INTERIOR_ZONE));
        for (qx3_club* c : lent.lend(pool_metro, rec(well_known::ARGENTINE_THIRD_DIVISION), well_known::ARGENTINA,
                                     rec(well_known::ARGENTINE_METROPOLITAN_ZONE)))
            pool.push_back(c);
    }
    void name(qx3_club* c, const char* n) { std::snprintf(c->name, sizeof c->name, "%s", n); }
    void make_divisions() {
        first = make<ARG_PRM>(well_known::ARGENTINE_PREMIER_DIVISION, 2000);
        second = make<ARG_SECOND>(well_known::ARGENTINE_SECOND_DIVISION, 2000);
    }
    // Points for each row of a table: the club at row i gets `top` - i x
    // `step` from `played` matches.
    static void score(LEAGUE* l, int top, int step, int played) {
        for (size_t i = 0; i < l->rows.size(); ++i) {
            l->rows[i].overall.points = static_cast<int16_t>(top - step * static_cast<int>(i));
            l->rows[i].overall.played = static_cast<uint8_t>(played);
        }
    }
    static int8_t fate_of(LEAGUE* l, const qx3_club* c) {
        const LEAGUE_ROW* r = l ? l->find_club_row(c) : nullptr;
        return r ? r->fate : static_cast<int8_t>(99);
    }
    size_t fate_news(int32_t fate) const {
        size_t n = 0;
        for (const NEWS_ITEM& i : news) n += i.type == 12 && i.arguments[3] == fate;
        return n;
    }
};

}  // namespace

// A new game: both divisions' settings, the closing tournament as stage 0
// and the metropolitan zone as the Second Division's, each table's twenty,
// seventeen and thirteen records, free (the named clubs are not there).
TEST_F(ArgentinaLeagues, ANewGameSetsUpBothDivisionsWithEmptyAverageTables) {
    lend_world();
    testing::internal::CaptureStderr();
    make_divisions();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(first->rows.size(), 20u);
    ASSERT_EQ(second->rows.size(), 17u);
    ASSERT_TRUE(first->closing());
    ASSERT_TRUE(second->zone(1));
    EXPECT_EQ(first->closing()->rows.size(), 20u);
    EXPECT_EQ(second->zone(1)->rows.size(), 13u);
    EXPECT_EQ(first->stage_code, 1076);
    EXPECT_EQ(first->closing()->stage_code, 1077);
    EXPECT_EQ(second->stage_code, 1078);
    EXPECT_EQ(second->zone(1)->stage_code, 1079);
    EXPECT_EQ(first->marker, 3);
    EXPECT_EQ(second->marker, 3);
    EXPECT_EQ(first->importance, 15);
    EXPECT_EQ(second->importance, 15);
    EXPECT_EQ(first->round_count, 1);
    EXPECT_EQ(second->round_count, 2);
    EXPECT_EQ(first->league_flags, 0x41);
    EXPECT_EQ(second->league_flags, 0x8);
    EXPECT_EQ(first->prize_base, 10500000);
    EXPECT_EQ(first->prize_mode, 1);
    EXPECT_EQ(second->prize_mode, 2);
    const uint8_t places[4] = {2, 4, 0, 2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(second->zone_counts[k], places[k]);
    EXPECT_EQ(second->zone(1)->zone_counts[3], 1);
    EXPECT_EQ(first->next_linked_index, second->record->id);
    EXPECT_EQ(second->parent_index, first->record->id);
    for (qx3_club* c : premier) EXPECT_EQ(money.tv[c], 500000);
    const auto a = argentina::averages_of(*first);
    ASSERT_EQ(a.size(), 20u);
    for (const auto& r : a) {
        EXPECT_EQ(r.club, -1);
        EXPECT_EQ(r.year, 2000);
    }
    EXPECT_EQ(argentina::averages_of(*second).size(), 17u);
    EXPECT_EQ(argentina::averages_of(*second->zone(1)).size(), 13u);
}

// With every named club in its division the seed gives their last two
// seasons; one named club out of place leaves the whole table empty.
TEST_F(ArgentinaLeagues, TheSeedAveragesNeedEveryNamedClubInPlace) {
    lend_world();
    const char* names[20] = {"Boca Juniors", "River Plate", "San Lorenzo de Almagro", "Rosario Central",
                             "Independiente", "Gimnasia y Esgrima de La Plata", "Newell's Old Boys",
                             "V\xe9lez Sarsfield", "Col\xf3n de Santa F\xe9", "Uni\xf3n de Santa F\xe9",
                             "Talleres de C\xf3rdoba", "Racing Club", "Lan\xfas", "Chacarita Juniors",
                             "Argentinos Juniors", "Estudiantes de La Plata", "Belgrano de C\xf3rdoba", "Almagro",
                             "Hurac\xe1n", "Los Andes"};
    for (size_t k = 0; k < 20; ++k) name(premier[k], names[k]);
    make_divisions();
    const auto a = argentina::averages_of(*first);
    ASSERT_EQ(a.size(), 20u);
    // River Plate: (59 + 86) / 76 = 1.908; Boca Juniors (89 + 74) / 76 first.
    EXPECT_EQ(a[0].club, premier[0]->id);
    EXPECT_EQ(a[0].points[0], 89);
    EXPECT_EQ(a[0].matches[1], 38);
    EXPECT_EQ(a[0].points[2], 0);
    EXPECT_FLOAT_EQ(a[0].average, 163.0f / 76.0f);
    EXPECT_EQ(a[1].club, premier[1]->id);
    // Almagro, Huracán and Los Andes have no matches: last, by club id.
    EXPECT_EQ(a[17].club, premier[17]->id);
    EXPECT_EQ(a[19].club, premier[19]->id);
    EXPECT_EQ(a[19].average, 0.0f);
    // Chacarita Juniors: 45 from 38.
    bool found = false;
    for (const auto& r : a)
        if (r.club == premier[13]->id) {
            found = true;
            EXPECT_FLOAT_EQ(r.average, 45.0f / 38.0f);
        }
    EXPECT_TRUE(found);
    // One of them in the Second Division: the table starts empty.
    for (auto& c : made)
        for (COMP*& entry : comp_table)
            if (entry == c.get()) entry = nullptr;
    made.clear();
    premier[5]->division = rec(well_known::ARGENTINE_SECOND_DIVISION);
    premier[5]->reserve_division = rec(well_known::ARGENTINE_INTERIOR_ZONE);
    interior[16]->division = rec(well_known::ARGENTINE_PREMIER_DIVISION);
    make_divisions();
    for (const auto& r : argentina::averages_of(*first)) EXPECT_EQ(r.club, -1);
}

// The end of both tournaments: the two worst averages of the three seasons
// go down (announced, fate 3 in both tables); a newcomer counts only its
// matches in the division.
TEST_F(ArgentinaLeagues, TheTwoWorstAveragesAreRelegatedAtTheSeasonsEnd) {
    lend_world();
    make_divisions();
    // Last two seasons for the first eighteen clubs; two newcomers.
    std::vector<argentina::AVERAGE> a(20);
    for (size_t k = 0; k < 18; ++k) {
        a[k].club = premier[k]->id;
        a[k].year = 2000;
        a[k].points[0] = static_cast<int16_t>(60 - k);
        a[k].matches[0] = 38;
        a[k].points[1] = 50;
        a[k].matches[1] = 38;
    }
    for (size_t k = 18; k < 20; ++k) a[k].year = 2000;
    argentina::store_averages(*first, a);
    // This season: everyone 25 points from 19 in each tournament, but the
    // newcomer premier[18] 40 and 40 (a high average of its own), premier[19]
    // 10 and 10.
    for (LEAGUE* t : {static_cast<LEAGUE*>(first), first->closing()}) {
        for (LEAGUE_ROW& r : t->rows) {
            r.overall.points = 25;
            r.overall.played = 19;
            if (r.club == premier[18]) r.overall.points = 40;
            if (r.club == premier[19]) r.overall.points = 10;
        }
    }
    news.clear();
    first->record_season_history();
    // Worst: premier[19] (20 from 38); second-worst: premier[17]
    // (43 + 50 + 50 = 143 from 114 = 1.254).
    EXPECT_EQ(fate_of(first, premier[19]), FATE_RELEGATED);
    EXPECT_EQ(fate_of(first->closing(), premier[19]), FATE_RELEGATED);
    EXPECT_EQ(fate_of(first, premier[17]), FATE_RELEGATED);
    EXPECT_EQ(fate_of(first->closing(), premier[17]), FATE_RELEGATED);
    EXPECT_NE(fate_of(first, premier[18]), FATE_RELEGATED) << "a strong newcomer";
    size_t relegated = 0;
    for (const LEAGUE_ROW& r : first->rows) relegated += r.fate == FATE_RELEGATED;
    EXPECT_EQ(relegated, 2u);
    EXPECT_GE(fate_news(FATE_RELEGATED), 2u);
    const auto after = argentina::averages_of(*first);
    EXPECT_EQ(after[19].club, premier[19]->id);
    EXPECT_EQ(after[18].club, premier[17]->id);
    // The texts: the relegation by average in the long form.
    COMP_TEXT text;
    first->build_fate_text(premier[19]->id, FATE_RELEGATED, nullptr, 0, -1, 1, &text);
    const std::string t = nation_world::text_of(text);
    EXPECT_NE(t.find("as a result of their poor average of points over the last three seasons."), std::string::npos)
        << t;
    EXPECT_EQ(nation_world::link_kinds(text), (std::vector<int32_t>{2005, 2000}));
    // The standing values stop at 18th.
    ASSERT_TRUE(first->stats);
    const TEAM_STATS_ROW* row = first->set_club_table_zones(premier[3], 0, 19, 12, 20);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->zones[0], 18);
    EXPECT_EQ(row->zones[1], 12);
    EXPECT_EQ(row->zones[2], 18);
}

// The end of the zones: two more down by average in each zone (those
// relegated by place passed over), the top two of each into the First
// Promotion in the order interior, metropolitan, interior, metropolitan,
// the next four into the Second Promotion.
TEST_F(ArgentinaLeagues, TheZonesEndWithRelegationByAverageAndThePromotionStages) {
    lend_world();
    make_divisions();
    LEAGUE* in = second;
    LEAGUE* me = second->zone(1);
    score(in, 70, 2, 32);
    score(me, 60, 2, 24);
    // The fates the place counts give.
    for (LEAGUE* t : {in, me}) {
        const size_t n = t->rows.size();
        for (size_t i = 0; i < n; ++i) {
            t->rows[i].fate = i < 2 ? FATE_QUALIFIED_B : i < 6 ? FATE_PROMOTION_PLAY_OFF : FATE_NONE;
            if (i >= n - t->zone_counts[3]) t->rows[i].fate = FATE_RELEGATED;
        }
    }
    // No earlier seasons: the averages follow this season's points.
    const qx3_club* in_second = in->rows[1].club;
    news.clear();
    second->last_stage_index = 0;
    second->advance_stage();
    // The worst averages are those relegated by place, passed over; then
    // the 15th and 14th of the interior, the 12th and 11th of the
    // metropolitan zone.
    EXPECT_EQ(fate_of(in, in->rows[14].club), FATE_RELEGATED);
    EXPECT_EQ(fate_of(in, in->rows[13].club), FATE_RELEGATED);
    EXPECT_EQ(fate_of(me, me->rows[11].club), FATE_RELEGATED);
    EXPECT_EQ(fate_of(me, me->rows[10].club), FATE_RELEGATED);
    EXPECT_EQ(fate_of(in, in_second), FATE_QUALIFIED_B);
    size_t down_in = 0, down_me = 0;
    for (const LEAGUE_ROW& r : in->rows) down_in += r.fate == FATE_RELEGATED;
    for (const LEAGUE_ROW& r : me->rows) down_me += r.fate == FATE_RELEGATED;
    EXPECT_EQ(down_in, 4u);
    EXPECT_EQ(down_me, 3u);
    EXPECT_GE(fate_news(FATE_RELEGATED), 4u);
    ASSERT_EQ(second->last_stage_index, 2);
    CUP* fp = second->cup_stage(1);
    CUP* sp = second->cup_stage(2);
    ASSERT_TRUE(fp && sp);
    ASSERT_EQ(fp->entries.size(), 4u);
    EXPECT_EQ(fp->entries[0].club, in->rows[0].club);
    EXPECT_EQ(fp->entries[1].club, me->rows[1].club);
    EXPECT_EQ(fp->entries[2].club, in->rows[1].club);
    EXPECT_EQ(fp->entries[3].club, me->rows[0].club);
    EXPECT_EQ(fp->entries[0].seed, 120 - 70);
    ASSERT_EQ(sp->entries.size(), 11u);
    EXPECT_EQ(sp->entries[0].club, in->rows[2].club);
    EXPECT_EQ(sp->entries[6].club, in->rows[5].club);
    EXPECT_EQ(sp->entries[7].club, me->rows[2].club);
    EXPECT_EQ(sp->entries[1].club, me->rows[5].club);
    for (size_t k = 8; k < 11; ++k) EXPECT_EQ(sp->entries[k].club, nullptr);
    EXPECT_EQ(fp->stage_code, 1113);
    EXPECT_EQ(sp->stage_code, 1114);
    // The First Promotion's losers join the Second: semi-finals at 8 and 9,
    // the final at 10; the winner is promoted.
    second->record_club_fate(fp->entries[1].club, CUP_FATE_OUT, 1, nullptr, nullptr, 0);
    second->record_club_fate(fp->entries[2].club, CUP_FATE_OUT, 1, nullptr, nullptr, 0);
    second->record_club_fate(fp->entries[3].club, CUP_FATE_RUNNER_UP, 1, nullptr, nullptr, 0);
    second->record_club_fate(fp->entries[0].club, CUP_FATE_WINNER, 1, nullptr, nullptr, 0);
    EXPECT_EQ(sp->entries[8].club, fp->entries[1].club);
    EXPECT_EQ(sp->entries[9].club, fp->entries[2].club);
    EXPECT_EQ(sp->entries[10].club, fp->entries[3].club);
    EXPECT_EQ(fate_of(in, fp->entries[0].club), FATE_PROMOTED);
    EXPECT_EQ(fate_of(me, fp->entries[3].club), FATE_PROMOTION_PLAY_OFF);
    // The texts of the First Promotion.
    COMP_TEXT text;
    FIXTURE f;
    f.stage_index = 1;
    second->build_fate_text(fp->entries[3].club->id, CUP_FATE_RUNNER_UP, &f, 0, 0, 1, &text);
    EXPECT_NE(nation_world::text_of(text).find("have lost in the First Promotion final of the"), std::string::npos);
    EXPECT_NE(nation_world::text_of(text).find("but will enter the semi final stage of the Second Promotion."),
              std::string::npos);
    COMP_TEXT head;
    second->build_fate_text(fp->entries[3].club->id, CUP_FATE_RUNNER_UP, &f, 0, 0, 0, &head);
    EXPECT_EQ(nation_world::text_of(head), std::string(fp->entries[3].club->short_name) + " qualify for playoffs");
}

// The zone texts, byte for byte but the club's and competition's names.
TEST_F(ArgentinaLeagues, TheZoneFateTexts) {
    lend_world();
    make_divisions();
    qx3_club* c = interior[0];
    const std::string club = c->short_name, comp = second->record->name;
    struct CASE {
        int32_t fate, value, full;
        std::string want;
    } cases[] = {
        {FATE_QUALIFIED_B, 0, 0, club + " qualify for First Promotion"},
        {FATE_QUALIFIED_B, 0, 1, club + " have qualified for the First Promotion semi finals of the " + comp + "."},
        {FATE_PROMOTION_PLAY_OFF, 0, 0, club + " qualify for Second Promotion"},
        {FATE_PROMOTION_PLAY_OFF, 0, 1, club + " have qualified for the Second Promotion stage of the " + comp + "."},
        {FATE_RELEGATED, 0, 0, club + " relegated"},
        {FATE_RELEGATED, 1, 1,
         club + " have been relegated from the " + comp +
             " as a result of their poor average of points over the last three seasons."},
        {FATE_RELEGATED, 0, 1, club + " have been relegated from the " + comp + " ."},
    };
    for (const CASE& k : cases) {
        COMP_TEXT text;
        second->build_fate_text(c->id, k.fate, nullptr, k.value, -1, k.full, &text);
        EXPECT_EQ(nation_world::text_of(text), k.want);
    }
}

// The promotion ties: the Premier Division's 18th average against the
// First Promotion's runner-up, the 17th against the Second Promotion's;
// a runner-up already promoted gives way to its zone's best average
// without a fate. A first-division club that loses goes down.
TEST_F(ArgentinaLeagues, ThePromotionTiesMeetTheThirdAndFourthWorstAverages) {
    lend_world();
    make_divisions();
    LEAGUE* in = second;
    LEAGUE* me = second->zone(1);
    // The Premier Division's averages in club order: premier[k] the k-th.
    std::vector<argentina::AVERAGE> a(20);
    for (size_t k = 0; k < 20; ++k) {
        a[k].club = premier[k]->id;
        a[k].year = 2000;
        a[k].points[1] = static_cast<int16_t>(80 - k);
        a[k].matches[1] = 38;
    }
    argentina::store_averages(*first, a);
    for (LEAGUE_ROW& r : first->rows) r.overall = LEAGUE_BLOCK{};
    for (LEAGUE_ROW& r : first->closing()->rows) r.overall = LEAGUE_BLOCK{};
    // The interior's averages: interior[k] the k-th.
    std::vector<argentina::AVERAGE> b(17);
    for (size_t k = 0; k < 17; ++k) {
        b[k].club = interior[k]->id;
        b[k].points[1] = static_cast<int16_t>(60 - k);
        b[k].matches[1] = 30;
    }
    argentina::store_averages(*in, b);
    // Knock-out stages as if played: the First Promotion's runner-up
    // interior[3], promoted since by the Second Promotion; the Second
    // Promotion's runner-up metro[4].
    qx3_club* fp_clubs[4] = {interior[0], metro[1], interior[3], metro[0]};
    qx3_club* sp_clubs[11] = {interior[4], metro[4], interior[5], metro[5], interior[6], metro[6],
                              interior[7], metro[7], nullptr,     nullptr,  nullptr};
    second->planned_stage_count = 5;
    auto* fp = new CUP_STAGE(second, 4, fp_clubs, 2, second->record, ARG_SECOND::stage_rounds(1, 2000), 2000, 1,
                             COMP_DOMESTIC_CLUBS, 1113, 15, 1, false, 0, nullptr);
    auto* sp = new CUP_STAGE(second, 11, sp_clubs, 4, second->record, ARG_SECOND::stage_rounds(2, 2000), 2000, 2,
                             COMP_DOMESTIC_CLUBS, 1114, 15, 1, false, 0, nullptr);
    second->stages[1] = fp;
    second->stages[2] = sp;
    second->last_stage_index = 2;
    fp->entries[2].fate = CUP_FATE_RUNNER_UP;
    sp->entries[1].fate = CUP_FATE_RUNNER_UP;
    for (LEAGUE_ROW& r : in->rows) r.fate = FATE_NONE;
    for (LEAGUE_ROW& r : me->rows) r.fate = FATE_NONE;
    in->find_club_row(interior[0])->fate = FATE_PROMOTED;
    in->find_club_row(interior[3])->fate = FATE_PROMOTED;
    in->find_club_row(interior[1])->fate = FATE_NOTHING_TO_PLAY_FOR;
    me->find_club_row(metro[4])->fate = FATE_NOTHING_TO_PLAY_FOR;
    second->advance_stage();
    ASSERT_EQ(second->last_stage_index, 4);
    CUP* t1 = second->cup_stage(3);
    CUP* t2 = second->cup_stage(4);
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->entries[0].club, premier[17]);
    EXPECT_EQ(t1->entries[1].club, interior[1]) << "the best average without a fate or out of contention";
    EXPECT_EQ(t2->entries[0].club, premier[16]);
    EXPECT_EQ(t2->entries[1].club, metro[4]);
    EXPECT_EQ(t1->stage_code, 1115);
    EXPECT_EQ(t2->stage_code, 1116);
    EXPECT_EQ(fate_of(in, interior[1]), FATE_PROMOTION_PLAY_OFF);
    EXPECT_EQ(fate_of(me, metro[4]), FATE_PROMOTION_PLAY_OFF);
    // The ties' outcomes: the first-division club that loses goes down in
    // both tournaments' tables; the second-division winner goes up.
    EXPECT_EQ(second->record_club_fate(premier[17], CUP_FATE_RUNNER_UP, 3, nullptr, nullptr, 0), first->record->id);
    EXPECT_EQ(second->record_club_fate(interior[1], CUP_FATE_WINNER, 3, nullptr, nullptr, 0), second->record->id);
    EXPECT_EQ(fate_of(first, premier[17]), FATE_RELEGATED);
    EXPECT_EQ(fate_of(first->closing(), premier[17]), FATE_RELEGATED);
    EXPECT_EQ(fate_of(in, interior[1]), FATE_PROMOTED);
    second->record_club_fate(premier[16], CUP_FATE_WINNER, 4, nullptr, nullptr, 0);
    second->record_club_fate(metro[4], CUP_FATE_RUNNER_UP, 4, nullptr, nullptr, 0);
    EXPECT_EQ(fate_of(first, premier[16]), FATE_NOTHING_TO_PLAY_FOR);
    EXPECT_EQ(fate_of(me, metro[4]), FATE_NOTHING_TO_PLAY_FOR);
}

// The change-over: the promoted up and the relegated down; the Third
// Division's clubs refill the zones, a short zone filled while pool clubs
// remain even when the pool's clubs are of the other zone.
TEST_F(ArgentinaLeagues, TheChangeOverRefillsBothZonesFromTheThirdDivision) {
    lend_world(2, 10);
    make_divisions();
    LEAGUE* in = second;
    LEAGUE* me = second->zone(1);
    for (LEAGUE* t : {static_cast<LEAGUE*>(first), first->closing(), in, me})
        for (LEAGUE_ROW& r : t->rows) r.fate = FATE_NONE;
    // Two down from the Premier Division, two up; four down from the
    // interior, three from the metropolitan.
    first->find_club_row(premier[18])->fate = FATE_RELEGATED;
    first->find_club_row(premier[19])->fate = FATE_RELEGATED;
    in->find_club_row(interior[0])->fate = FATE_PROMOTED;
    me->find_club_row(metro[0])->fate = FATE_PROMOTED;
    for (size_t k = 13; k < 17; ++k) in->find_club_row(interior[k])->fate = FATE_RELEGATED;
    for (size_t k = 10; k < 13; ++k) me->find_club_row(metro[k])->fate = FATE_RELEGATED;
    first->process_promotion_relegation(1);
    EXPECT_EQ(interior[0]->division, first->record);
    EXPECT_EQ(metro[0]->division, first->record);
    EXPECT_EQ(premier[18]->division, second->record);
    first->fill_second_division();
    for (size_t k = 13; k < 17; ++k) EXPECT_EQ(interior[k]->division, rec(well_known::ARGENTINE_THIRD_DIVISION));
    // Seven come up: both interior pool clubs, three metropolitan ones, and
    // two more metropolitan ones into the interior zone, still short.
    int32_t risen = 0, moved_zone = 0;
    for (const qx3_club* c : pool)
        if (c->division == second->record) {
            ++risen;
            moved_zone += c->reserve_division == rec(well_known::ARGENTINE_INTERIOR_ZONE);
        }
    EXPECT_EQ(risen, 7);
    EXPECT_EQ(moved_zone, 4);
    EXPECT_EQ(pool[0]->division, second->record);
    EXPECT_EQ(pool[1]->division, second->record);
    int32_t zone_in = 0, zone_me = 0, total = 0;
    for (int32_t i = 0; i < database.club_count; ++i) {
        const qx3_club& c = database.clubs[i];
        if (c.division != second->record) continue;
        ++total;
        zone_in += c.reserve_division == rec(well_known::ARGENTINE_INTERIOR_ZONE);
        zone_me += c.reserve_division == rec(well_known::ARGENTINE_METROPOLITAN_ZONE);
    }
    EXPECT_EQ(total, 30);
    EXPECT_EQ(zone_in, 17);
    EXPECT_EQ(zone_me, 13);
}
