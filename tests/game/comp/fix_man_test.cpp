#include "Cup.h"
#include "comp.h"
#include "comp_records.h"
#include "comp_world.h"
#include "byte_codec.h"
#include "fix_man.h"
#include "injury_manager.h"
#include "utils.h"
#include "news.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using comp_world::make_fixture;

namespace {

// Restores a record to what it was when the guard was made.
template <class R> struct Keep {
    R* record;
    R saved;
    explicit Keep(R* r) : record(r), saved(*r) {}
    ~Keep() { *record = saved; }
};

std::string read_file(const std::string& path) {
    std::string out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
        std::fclose(f);
    }
    return out;
}

class FixManTest : public CompWorldTest {
protected:
    qx3_club_comp* premier = nullptr;
    std::vector<qx3_club*> clubs;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        premier = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
        ASSERT_NE(premier, nullptr);
        clubs = comp_world::clubs_of(premier);
        ASSERT_GE(clubs.size(), 8u);
        make_manager(2000);
    }
    FIXTURE league(int a, int b, int day, int month, int year, uint8_t slot = 1) {
        FIXTURE f = make_fixture(premier, clubs[a], clubs[b], day, month, year, FIXTURE_LEAGUE, slot);
        f.deadline_year = 2001;
        f.deadline_day = 140;
        return f;
    }
    int32_t code_of(const FIXTURE& f, size_t* listed = nullptr, int wide = 0) {
        int32_t code = -1;
        std::vector<FIXTURE> list = fix_man->check_clashes(f, &code, wide);
        if (listed) *listed = list.size();
        return code;
    }
};

}  // namespace

TEST(FixtureRecord, GoldenBytesAndRoundTrip) {
    FIXTURE f;
    f.comp_id = 0x01020304;
    f.stadium_id = -1;
    f.home_id = 7;
    f.away_id = 9;
    f.deadline_year = 2001;
    f.deadline_day = 140;
    f.year = 2000;
    f.day = 222;
    f.season_year = 2000;
    f.round_code = 123;
    f.stage_code = 1055;
    f.type = 2;
    f.time_slot = 2;
    f.home_first_team = 1;
    f.away_first_team = 0;
    f.bits = 0x835;
    uint8_t b[FIXTURE_BYTES];
    encode_fixture(f, b);
    EXPECT_EQ(le::get_i32(b), 0x01020304);
    EXPECT_EQ(le::get_i32(b + 4), -1);
    EXPECT_EQ(le::get_i32(b + 8), -1);
    for (int i = 20; i < 36; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(le::get_u16(b + 36), 2001);
    EXPECT_EQ(le::get_u16(b + 38), 140);
    EXPECT_EQ(le::get_u16(b + 40), 2000);
    EXPECT_EQ(le::get_u16(b + 42), 222);
    EXPECT_EQ(le::get_i16(b + 46), -1);
    EXPECT_EQ(le::get_i16(b + 48), 123);
    EXPECT_EQ(le::get_i16(b + 50), 1055);
    EXPECT_EQ(b[58], 2);
    EXPECT_EQ(b[59], 255);
    EXPECT_EQ(b[63], 2);
    EXPECT_EQ(b[65], 0);
    EXPECT_EQ(b[66], 255);
    for (int i = 67; i <= 76; ++i) EXPECT_EQ(b[i], 255) << i;
    EXPECT_EQ(b[77], 0x35);
    EXPECT_EQ(b[78], 0x08);
    FIXTURE back;
    decode_fixture(b, back);
    EXPECT_TRUE(fixtures_equal(f, back));
}

TEST_F(FixManTest, YearFileRoundTripAndEmptyYears) {
    FIXTURE a = league(0, 1, 5, 7, 2000), b = league(2, 3, 5, 7, 2000, 2), c = league(4, 5, 31, 11, 2000);
    for (FIXTURE* f : {&a, &b, &c}) ASSERT_EQ(fix_man->insert_fixture(*f), 1);
    ASSERT_EQ(fix_man->save(1), 1);
    std::string bytes = read_file(temp.file("fixtures_2000.tmp"));
    ASSERT_EQ(bytes.size(), 4u + 3 * FIXTURE_BYTES);
    EXPECT_EQ(le::get_i32(reinterpret_cast<const uint8_t*>(bytes.data())), 3);
    // The year file of an empty year is removed, and so is an empty legs file.
    EXPECT_FALSE(std::filesystem::exists(temp.file("check_fixture_legs.tmp")));
    EXPECT_TRUE(std::filesystem::exists(temp.file("club_dates.tmp")));

    delete fix_man;
    fix_man = nullptr;
    make_manager(2000);
    std::vector<FIXTURE> found;
    EXPECT_EQ(fix_man->get_fixtures(0, 2000, 365, 2000, -1, &found, premier->id, -2, -1), 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(fixtures_equal(found[0], a));
    EXPECT_TRUE(fixtures_equal(found[1], b));
    EXPECT_TRUE(fixtures_equal(found[2], c));

    for (const FIXTURE& f : found) EXPECT_TRUE(fix_man->remove_fixture(f));
    ASSERT_EQ(fix_man->save(0), 1);
    EXPECT_FALSE(std::filesystem::exists(temp.file("fixtures_2000.tmp")));

    // Years before 1980 have no file.
    temp.write("fixtures_1979.tmp", bytes);
    FIX_MAN old(1979, nullptr, 0);
    EXPECT_EQ(old.get_fixtures(0, 1979, 364, 1979, -1, nullptr, premier->id, -2, -1), 0);
    std::remove(temp.file("fixtures_1979.tmp").c_str());
}

TEST_F(FixManTest, PartnerHoldsTheOtherYearAndSwitches) {
    FIXTURE now = league(0, 1, 5, 7, 2000), next = league(2, 3, 10, 0, 2001);
    ASSERT_EQ(fix_man->insert_fixture(now), 1);
    ASSERT_EQ(fix_man->insert_fixture(next), 1);
    ASSERT_NE(fix_man->get_partner(), nullptr);
    EXPECT_EQ(fix_man->get_partner()->year, 2001);
    EXPECT_EQ(fix_man->year, 2000);
    // Both years are searched across the year end.
    EXPECT_EQ(fix_man->get_fixtures(0, 2000, 364, 2001, -1, nullptr, premier->id, -2, -1), 2);
    // The main manager moves on to the partner's year; nothing is lost.
    ASSERT_EQ(fix_man->switch_year(2001), 1);
    EXPECT_EQ(fix_man->year, 2001);
    EXPECT_NE(fix_man->find_stored_fixture(next), nullptr);
    EXPECT_NE(fix_man->find_stored_fixture(now), nullptr);
    EXPECT_EQ(fix_man->get_partner()->year, 2000);
    EXPECT_EQ(fix_man->switch_year(2001), 1);
}

TEST_F(FixManTest, CorruptYearFilesEndTheGame) {
    FIXTURE f = league(0, 1, 5, 7, 2000);
    struct CASE {
        int offset;
        int32_t value;
        const char* report;
    } cases[] = {
        {12, -1, "fix_man.cpp 1840"},
        {12, 1 << 30, "fix_man.cpp 1840"},
        {16, -1, "fix_man.cpp 1846"},
        {0, -1, "fix_man.cpp 1853"},
        {0, 99999, "fix_man.cpp 1853"},
    };
    for (const CASE& c : cases) {
        uint8_t record[FIXTURE_BYTES];
        encode_fixture(f, record);
        le::put_i32(record + c.offset, c.value);
        std::string file(4, '\0');
        le::put_i32(reinterpret_cast<uint8_t*>(file.data()), 1);
        file.append(reinterpret_cast<char*>(record), FIXTURE_BYTES);
        temp.write("fixtures_2003.tmp", file);
        EXPECT_EXIT({ FIX_MAN m(2003, nullptr, 0); }, testing::ExitedWithCode(255), c.report);
    }
}

TEST_F(FixManTest, LegsFileShortReadIsRefused) {
    ScopedEnv unused{"QX3_UNUSED", nullptr};
    int32_t saved = save_game_version;
    save_game_version = -254002;
    // Two records promised, one and a half present.
    std::string file(2, '\0');
    le::put_i16(reinterpret_cast<uint8_t*>(file.data()), 2);
    uint8_t r[15] = {};
    le::put_i32(r, 5);
    le::put_i32(r + 7, 11);
    le::put_i32(r + 11, 12);
    file.append(reinterpret_cast<char*>(r), 15);
    file.append(reinterpret_cast<char*>(r), 7);
    temp.write("check_fixture_legs.tmp", file);
    delete fix_man;
    fix_man = nullptr;
    testing::internal::CaptureStderr();
    make_manager(2000);
    std::string err = testing::internal::GetCapturedStderr();
    save_game_version = saved;
    EXPECT_NE(err.find("fix_man.cpp 4253"), std::string::npos);
    ASSERT_EQ(fixture_legs.size(), 1u);
    EXPECT_EQ(fixture_legs[0].comp_id, 5);
    EXPECT_EQ(fixture_legs[0].home_id, 11);
    // Saved with legs the file is written; once they are handled it goes.
    ASSERT_EQ(fix_man->save(1), 1);
    EXPECT_TRUE(std::filesystem::exists(temp.file("check_fixture_legs.tmp")));
    fixture_legs.clear();
    ASSERT_EQ(fix_man->save(1), 1);
    EXPECT_FALSE(std::filesystem::exists(temp.file("check_fixture_legs.tmp")));
}

TEST_F(FixManTest, ClubDatesKeepTheLatestYearAndTheFlag) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    EXPECT_FALSE(club_has_no_2000_fixture(a));
    EXPECT_EQ(get_club_last_year(a), current_date.year);
    note_club_dates(league(0, 1, 1, 1, 2001));
    EXPECT_TRUE(club_has_no_2000_fixture(a));
    EXPECT_EQ(get_club_last_year(a), 2001);
    note_club_dates(league(0, 2, 1, 8, 2000));
    EXPECT_FALSE(club_has_no_2000_fixture(a));
    EXPECT_EQ(get_club_last_year(a), 2001);
    note_club_dates(league(3, 1, 1, 8, 2002));
    EXPECT_EQ(get_club_last_year(b), 2002);
    EXPECT_TRUE(club_has_no_2000_fixture(b));
}

TEST_F(FixManTest, QueriesByClubAndCompetition) {
    EXPECT_EQ(fix_man->get_fixtures(0, 2000, 365, 2000, -1, nullptr, -1, -2, -1), 0);
    FIXTURE f = league(0, 1, 5, 7, 2000);
    FIXTURE reserve = f;
    reserve.comp = comp_world::comp(well_known::RESERVE);
    reserve.comp_id = reserve.comp->id;
    reserve.type = FIXTURE_RESERVE_OR_FRIENDLY;
    reserve.home_first_team = reserve.away_first_team = 0;
    reserve.set_date(f.get_date().add_days(1));
    ASSERT_EQ(fix_man->insert_fixture(f), 1);
    ASSERT_EQ(fix_man->insert_fixture(reserve), 1);
    EXPECT_EQ(fix_man->get_fixtures(0, 2000, 365, 2000, clubs[0]->id, nullptr, -1, -2, -1), 2);
    EXPECT_EQ(fix_man->get_fixtures(0, 2000, 365, 2000, clubs[0]->id, nullptr, -1, -2, 1), 1);
    EXPECT_EQ(fix_man->get_fixtures(0, 2000, 365, 2000, clubs[2]->id, nullptr, -1, -2, -1), 0);
    DATE d = f.get_date();
    EXPECT_TRUE(fix_man->has_comp_fixture_on(&d, premier->id));
    int32_t y = 2000, day = 0, slot = 0;
    std::vector<FIXTURE> out;
    EXPECT_EQ(fix_man->find_next_fixtures(y, day, slot, 1, -1, -1, -1, clubs[0]->id, -1, -1, &out, 2, -2, -1, 0), 1);
    EXPECT_EQ(day, f.day);
    EXPECT_EQ(fix_man->find_next_fixtures(y, day, slot, 1, -1, -1, -1, clubs[1]->id, clubs[0]->id, 0, &out, 2, -2,
                                          -1, 0),
              2);
}

TEST_F(FixManTest, ClashCodes) {
    qx3_club_comp* reserve = comp_world::comp(well_known::RESERVE);
    FIXTURE stored = league(0, 1, 5, 7, 2000);  // a Saturday in August
    ASSERT_EQ(fix_man->insert_fixture(stored), 1);
    size_t n = 0;
    // The same team on the same day and the day after.
    EXPECT_EQ(code_of(league(0, 2, 5, 7, 2000), &n), FIXTURE_LEAGUE);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(code_of(league(3, 1, 6, 7, 2000), &n), FIXTURE_LEAGUE);
    // Two days later is clear unless the check is wide... and wide looks back only.
    EXPECT_EQ(code_of(league(0, 2, 7, 7, 2000), &n), CLASH_NONE);
    EXPECT_EQ(n, 0u);
    // A played clashing fixture.
    FIXTURE played = league(4, 5, 12, 7, 2000);
    played.home_goals = 1;
    played.away_goals = 0;
    ASSERT_EQ(fix_man->insert_fixture(played), 1);
    EXPECT_EQ(code_of(league(4, 6, 12, 7, 2000)), CLASH_PLAYED);
    // The club's reserve side on the league day: another slot gives way (1),
    // the same slot is settled as a clash of grounds (20).
    FIXTURE res = make_fixture(reserve, clubs[0], clubs[6], 5, 7, 2000, FIXTURE_RESERVE_OR_FRIENDLY, 2);
    res.home_first_team = res.away_first_team = 0;
    ASSERT_EQ(fix_man->insert_fixture(res), 1);
    FIXTURE other_slot = league(0, 7, 19, 7, 2000, 1);
    FIXTURE r2 = res;
    r2.set_date(other_slot.get_date());
    ASSERT_EQ(fix_man->insert_fixture(r2), 1);
    EXPECT_EQ(code_of(other_slot, &n), CLASH_RESERVE);
    EXPECT_EQ(n, 1u);
    FIXTURE same_slot = league(0, 7, 19, 7, 2000, 2);
    EXPECT_EQ(code_of(same_slot), CLASH_SAME_GROUND);
    // Same ground, same slot.
    FIXTURE ground = league(2, 3, 26, 7, 2000);
    ground.stadium_id = 42;
    ASSERT_EQ(fix_man->insert_fixture(ground), 1);
    FIXTURE neighbour = league(4, 5, 26, 7, 2000);
    neighbour.stadium_id = 42;
    EXPECT_EQ(code_of(neighbour), CLASH_SAME_GROUND);
}

TEST_F(FixManTest, BarredDates) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    Keep<qx3_club_comp> keep(premier);
    struct CASE {
        int32_t nation;  // of the competition, -1 England's
        int day, month;
        int32_t expected;
    } cases[] = {
        {-1, 25, 11, CLASH_BARRED_DATE},
        {well_known::JAPAN, 25, 11, CLASH_NONE},
        {well_known::GREECE, 11, 3, CLASH_BARRED_DATE},
        {well_known::GREECE, 19, 3, CLASH_BARRED_DATE},
        {well_known::GREECE, 10, 3, CLASH_NONE},
        {well_known::GREECE, 20, 3, CLASH_NONE},
        {well_known::NORTHERN_IRELAND, 3, 8, CLASH_BARRED_DATE},  // 3 September 2000 is a Sunday
        {well_known::NORTHERN_IRELAND, 2, 8, CLASH_NONE},
    };
    for (const CASE& c : cases) {
        premier->nation = c.nation == -1 ? keep.saved.nation : comp_world::nation(c.nation);
        FIXTURE f = make_fixture(premier, a, b, c.day, c.month, 2000, FIXTURE_LEAGUE);
        EXPECT_EQ(code_of(f), c.expected) << c.day << "/" << c.month + 1 << " nation " << c.nation;
    }
    premier->nation = keep.saved.nation;
    // A Norwegian side is barred on 17 May and on the days either side of it.
    Keep<qx3_club> keep_club(a);
    a->nation = comp_world::nation(well_known::NORWAY);
    for (int day : {16, 17, 18})
        EXPECT_EQ(code_of(make_fixture(premier, a, b, day, 4, 2001, FIXTURE_LEAGUE)), CLASH_BARRED_DATE) << day;
    EXPECT_EQ(code_of(make_fixture(premier, a, b, 19, 4, 2001, FIXTURE_LEAGUE)), CLASH_NONE);
}

TEST_F(FixManTest, TheHigherTypeKeepsItsDateAndTheOtherMoves) {
    FIXTURE low = make_fixture(premier, clubs[0], clubs[1], 5, 7, 2000, FIXTURE_LEAGUE);
    low.deadline_year = 2001;
    low.deadline_day = 140;
    ASSERT_TRUE(fix_man->schedule_fixture(low, 1));
    FIXTURE high = make_fixture(comp_world::comp(well_known::ENGLISH_FA_CUP), clubs[0], clubs[2], 5, 7, 2000,
                                FIXTURE_CUP_GROUP);
    ASSERT_TRUE(fix_man->schedule_fixture(high, 1));
    EXPECT_NE(fix_man->find_stored_fixture(high), nullptr);
    EXPECT_EQ(fix_man->find_stored_fixture(low), nullptr);
    std::vector<FIXTURE> found;
    fix_man->get_fixtures(0, 2000, 365, 2000, clubs[1]->id, &found, premier->id, -2, -1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].get_date() == low.get_date());
    EXPECT_TRUE(found[0].get_date() > current_date.add_days(1));
    // The moved fixture is announced with its cause.
    ASSERT_EQ(fix_man->pending_rearrangements().size(), 1u);
    const NEWS_ITEM& item = fix_man->pending_rearrangements()[0];
    EXPECT_EQ(item.type, 1);
    EXPECT_EQ(item.get_argument(0), clubs[0]->id);
    EXPECT_EQ(item.get_argument(5), found[0].day);
    EXPECT_EQ(item.get_argument(7), clubs[0]->id);
    EXPECT_EQ(item.get_argument(8), clubs[2]->id);
    EXPECT_EQ(item.get_argument(14), 1);
    // A lower type meets the stored one and moves itself.
    FIXTURE later = make_fixture(premier, clubs[2], clubs[3], 5, 7, 2000, FIXTURE_LEAGUE);
    later.deadline_year = 2001;
    later.deadline_day = 140;
    ASSERT_TRUE(fix_man->schedule_fixture(later, 1));
    EXPECT_FALSE(later.get_date() == high.get_date());
    EXPECT_NE(fix_man->find_stored_fixture(later), nullptr);

    // The day's end hands the news to the clubs' managers.
    std::vector<std::pair<int32_t, const void*>> delivered;
    news_delivery_observer = [&delivered](const NEWS_ITEM& i, NEWS_DELIVERY, const void* target) {
        delivered.push_back({i.type, target});
    };
    fix_man->end_of_day();
    news_delivery_observer = nullptr;
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].second, clubs[0]);
    EXPECT_EQ(delivered[1].second, clubs[1]);
    EXPECT_TRUE(fix_man->pending_rearrangements().empty());
}

TEST_F(FixManTest, PostponedFixturesGetANewDate) {
    current_date = DATE::from_day_month_year(5, 7, 2000);
    struct CASE {
        int8_t type;
        int window_days;
    } cases[] = {{FIXTURE_LEAGUE, 14}, {FIXTURE_CUP_GROUP, 14}, {5, 7}, {FIXTURE_SOUTH_AMERICAN_CLUB, 7},
                 {FIXTURE_NATIONS_TOURNAMENT, 7}};
    for (const CASE& c : cases) {
        FIXTURE f = make_fixture(premier, clubs[0], clubs[1], 5, 7, 2000, c.type);
        fix_man->rearrange_postponed_fixture(f);
        DATE d = f.get_date();
        EXPECT_FALSE(d < current_date.add_days(2)) << int(c.type);
        EXPECT_FALSE(d > current_date.add_days(static_cast<int16_t>(c.window_days))) << int(c.type);
        // Wednesday and Tuesday are tried first.
        EXPECT_TRUE(d.get_day_of_week() == 2 || d.get_day_of_week() == 1) << int(c.type);
    }
    // A type without a window goes two days after today.
    FIXTURE friendly = make_fixture(premier, clubs[0], clubs[1], 5, 7, 2000, 3);
    fix_man->rearrange_postponed_fixture(friendly);
    EXPECT_TRUE(friendly.get_date() == current_date.add_days(2));
    // A leg is remembered for the cup's check.
    FIXTURE leg = make_fixture(premier, clubs[0], clubs[1], 5, 7, 2000, FIXTURE_CUP_GROUP);
    leg.round_code = 124;
    fix_man->rearrange_postponed_fixture(leg);
    ASSERT_EQ(fixture_legs.size(), 1u);
    EXPECT_EQ(fixture_legs[0].home_id, clubs[0]->id);
    // Scheduled today and unplayed, it is re-dated first.
    FIXTURE today = make_fixture(premier, clubs[2], clubs[3], 5, 7, 2000, FIXTURE_LEAGUE);
    today.deadline_year = 2001;
    today.deadline_day = 140;
    ASSERT_TRUE(fix_man->schedule_fixture(today, 1));
    EXPECT_FALSE(today.get_date() < current_date.add_days(2));
}

TEST_F(FixManTest, AStoredWinnerOfAReserveCompetitionIsReportedAsStored) {
    // A 'B' international wins its clash with a league match of one of its
    // sides and stays in the calendar; the league match is left alone.
    FIXTURE league_match = league(0, 1, 5, 7, 2000);
    ASSERT_EQ(fix_man->insert_fixture(league_match), 1);
    FIXTURE b = make_fixture(comp_world::comp(well_known::_B__INTERNATIONAL), clubs[0], clubs[2], 5, 7, 2000,
                             FIXTURE_NATIONS_TOURNAMENT);
    EXPECT_TRUE(fix_man->schedule_fixture(b, 1));
    EXPECT_NE(fix_man->find_stored_fixture(b), nullptr);
    EXPECT_NE(fix_man->find_stored_fixture(league_match), nullptr);
}

TEST_F(FixManTest, AFriendlyThatCannotMoveIsCancelledWithNews) {
    // Two clubs share a ground: the friendly of the lesser competition must
    // move to the paired weekday, which is taken, so it is cancelled and its
    // clubs hear of it.
    qx3_club_comp* friendly = comp_world::comp(well_known::FRIENDLY);
    FIXTURE league_match = league(0, 1, 5, 7, 2000);  // Saturday
    league_match.stadium_id = 77;
    ASSERT_EQ(fix_man->insert_fixture(league_match), 1);
    FIXTURE sunday = league(2, 4, 6, 7, 2000);  // the friendly's clubs are busy on Sunday
    ASSERT_EQ(fix_man->insert_fixture(sunday), 1);
    FIXTURE f = make_fixture(friendly, clubs[2], clubs[3], 5, 7, 2000, FIXTURE_RESERVE_OR_FRIENDLY);
    f.stadium_id = 77;
    std::vector<std::pair<int32_t, const void*>> delivered;
    news_delivery_observer = [&delivered](const NEWS_ITEM& i, NEWS_DELIVERY, const void* target) {
        delivered.push_back({i.type, target});
    };
    EXPECT_TRUE(fix_man->schedule_fixture(f, 1));
    news_delivery_observer = nullptr;
    std::vector<FIXTURE> found;
    fix_man->get_fixtures(0, 2000, 365, 2000, clubs[3]->id, &found, -1, -2, -1);
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].first, 8);
    EXPECT_EQ(delivered[0].second, clubs[2]);
    EXPECT_EQ(delivered[1].second, clubs[3]);
}

TEST_F(FixManTest, SharedGroundMovesTheLesserCompetition) {
    qx3_club_comp* cup = comp_world::comp(well_known::ENGLISH_FA_CUP);
    Keep<qx3_club_comp> keep_cup(cup);
    cup->reputation = static_cast<int16_t>(premier->reputation + 10);
    FIXTURE league_match = league(0, 1, 5, 7, 2000);  // Saturday
    league_match.stadium_id = 77;
    ASSERT_EQ(fix_man->insert_fixture(league_match), 1);
    FIXTURE cup_match = make_fixture(cup, clubs[2], clubs[3], 5, 7, 2000, FIXTURE_LEAGUE);
    cup_match.stadium_id = 77;
    EXPECT_TRUE(fix_man->schedule_fixture(cup_match, 1));
    EXPECT_NE(fix_man->find_stored_fixture(cup_match), nullptr);
    std::vector<FIXTURE> found;
    fix_man->get_fixtures(0, 2000, 365, 2000, clubs[0]->id, &found, premier->id, -2, -1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get_date().get_day_of_week(), 6);  // Saturday to Sunday
    EXPECT_EQ(found[0].day, league_match.day + 1);
}

TEST_F(FixManTest, DefaultTimeSlots) {
    Keep<qx3_club_comp> keep(premier);
    struct CASE {
        int32_t nation;
        int weekday;
        uint8_t slot;
    } cases[] = {{well_known::HOLLAND, 6, 1},  {well_known::HOLLAND, 5, 2}, {well_known::FRANCE, 2, 2},
                 {well_known::BELGIUM, 6, 1},  {well_known::REPUBLIC_OF_IRELAND, 5, 2},
                 {well_known::ENGLAND, 5, 1},  {well_known::ENGLAND, 6, 1}, {well_known::ENGLAND, 2, 2},
                 {well_known::ITALY, 0, 2}};
    for (const CASE& c : cases) {
        premier->nation = comp_world::nation(c.nation);
        EXPECT_EQ(get_default_time_slot(premier, c.weekday), c.slot) << c.nation << " " << c.weekday;
    }
}

TEST_F(FixManTest, NationalTeamDatesAndTheAllStarMatch) {
    qx3_nation* england = comp_world::nation(well_known::ENGLAND);
    qx3_nation* wales = comp_world::nation(well_known::WALES);
    qx3_club* side = get_national_team(england);
    qx3_club* other = get_national_team(wales);
    qx3_club_comp* qualifying = comp_world::comp(well_known::EUROPEAN_CHAMPIONSHIP_QUALIFYING);
    ASSERT_NE(qualifying, nullptr);
    FIXTURE international = make_fixture(qualifying, side, other, 2, 8, 2000, FIXTURE_NATIONS_TOURNAMENT);
    ASSERT_EQ(fix_man->insert_fixture(international), 1);
    Keep<qx3_club> a(clubs[0]), b(clubs[1]);
    struct CASE {
        int16_t reputation;
        int day;
        int32_t code;
    } cases[] = {{6000, 2, FIXTURE_NATIONS_TOURNAMENT}, {6000, 3, FIXTURE_NATIONS_TOURNAMENT},
                 {6000, 4, CLASH_NONE}, {5000, 2, CLASH_NONE}};
    for (const CASE& c : cases) {
        clubs[0]->reputation = c.reputation;
        clubs[1]->reputation = 100;
        EXPECT_EQ(code_of(league(0, 1, c.day, 8, 2000)), c.code) << c.reputation << " day " << c.day;
    }
    // The other way round: the international meets a big club's league match.
    fix_man->remove_fixture(international);
    clubs[0]->reputation = 6000;
    FIXTURE club_match = league(0, 1, 9, 8, 2000);
    ASSERT_EQ(fix_man->insert_fixture(club_match), 1);
    EXPECT_EQ(code_of(make_fixture(qualifying, side, other, 9, 8, 2000, FIXTURE_NATIONS_TOURNAMENT)), FIXTURE_LEAGUE);
    EXPECT_EQ(code_of(make_fixture(qualifying, side, other, 12, 8, 2000, FIXTURE_NATIONS_TOURNAMENT)), CLASH_NONE);

    // The league's all-star day is barred for its clubs.
    qx3_club_comp* major = comp_world::comp(well_known::AMERICAN_MAJOR_LEAGUE);
    qx3_club_comp* all_stars = comp_world::comp(well_known::AMERICAN_MLS_ALL_STARS);
    ASSERT_NE(major, nullptr);
    ASSERT_NE(all_stars, nullptr);
    Keep<qx3_club> c(clubs[2]);
    clubs[2]->division = major;
    FIXTURE star = make_fixture(all_stars, clubs[4], clubs[5], 16, 8, 2000, 5);
    ASSERT_EQ(fix_man->insert_fixture(star), 1);
    EXPECT_EQ(code_of(make_fixture(premier, clubs[2], clubs[3], 16, 8, 2000, FIXTURE_LEAGUE)), CLASH_BARRED_DATE);
}

TEST_F(FixManTest, VenueTypeOfNationalSides) {
    qx3_nation* england = comp_world::nation(well_known::ENGLAND);
    qx3_nation* wales = comp_world::nation(well_known::WALES);
    qx3_club* side = get_national_team(england);
    qx3_club* other = get_national_team(wales);
    FIXTURE f = make_fixture(premier, side, other, 2, 8, 2000, FIXTURE_NATIONS_TOURNAMENT);
    f.stadium = clubs[0]->stadium;  // an English ground
    EXPECT_EQ(get_venue_type(side, f), 1);
    EXPECT_EQ(get_venue_type(other, f), 2);
    qx3_stadium* elsewhere = nullptr;
    for (int32_t i = 0; i < database.stadium_count && !elsewhere; ++i) {
        const qx3_nation* n = comp_records::stadium_nation(&database.stadiums[i]);
        if (n && n != england && n != wales) elsewhere = &database.stadiums[i];
    }
    ASSERT_NE(elsewhere, nullptr);
    f.stadium = elsewhere;
    EXPECT_EQ(get_venue_type(side, f), 3);
    EXPECT_EQ(get_venue_type(other, f), 3);
}

TEST_F(FixManTest, AfterTenSettledClashesFixturesAreStoredAsTheyAre) {
    FIXTURE stored = league(0, 1, 5, 7, 2000);
    ASSERT_EQ(fix_man->insert_fixture(stored), 1);
    FIXTURE clash = league(0, 2, 5, 7, 2000);
    schedule_recursion = 10;
    EXPECT_TRUE(fix_man->schedule_fixture(clash, 0));
    EXPECT_NE(fix_man->find_stored_fixture(clash), nullptr);
    EXPECT_TRUE(clash.get_date() == stored.get_date());
    // A first call starts counting again and moves the next one.
    FIXTURE next = league(0, 3, 5, 7, 2000);
    EXPECT_TRUE(fix_man->schedule_fixture(next, 1));
    EXPECT_FALSE(next.get_date() == stored.get_date());
    EXPECT_LE(schedule_recursion, 10);
}

TEST_F(FixManTest, AFixtureWithoutAClubIsRefused) {
    FIXTURE f = league(0, 1, 5, 7, 2000);
    f.away = nullptr;
    f.away_id = -1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fix_man->schedule_fixture(f, 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fix_man.cpp 3244"), std::string::npos);
    EXPECT_EQ(fix_man->get_fixtures(0, 2000, 365, 2000, clubs[0]->id, nullptr, -1, -2, -1), 0);
}

TEST_F(FixManTest, JourneysToThirdWorldNationsAreNoted) {
    qx3_stadium* ground = clubs[0]->stadium;
    ASSERT_NE(ground, nullptr);
    qx3_nation* host = comp_records::stadium_nation(ground);
    Keep<qx3_nation> keep(host);
    // The injury manager keeps every food-poisoning outbreak it is told of
    // (its own draw of 15 answered 0).
    INJURY_MANAGER injuries(nullptr);
    injuries.outbreaks.clear();
    injury_manager = &injuries;
    random_hook = [](int32_t n) { return n == 15 ? 0 : 1; };
    auto events = [&] {
        std::vector<std::pair<int32_t, int16_t>> out;
        for (const ILLNESS_OUTBREAK& o : injuries.outbreaks)
            if (o.type == 3) out.push_back({o.club_id, o.date.day});
        return out;
    };
    Keep<qx3_club> away(clubs[1]);
    clubs[1]->nation = comp_world::nation(well_known::WALES);
    FIXTURE f = league(0, 1, 5, 7, 2000);
    f.stadium = ground;
    f.stadium_id = ground->id;
    fix_man->note_away_travel(f);
    EXPECT_TRUE(events().empty());
    host->state_of_development = 3;
    fix_man->note_away_travel(f);
    random_hook = nullptr;
    injury_manager = nullptr;
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].first, clubs[1]->id);
    EXPECT_EQ(events()[0].second, f.day - 1);
}

namespace {
class RECORDING_CUP : public CUP {
public:
    std::vector<std::vector<int32_t>> calls;
    void relabel_two_leg_codes(int32_t home, int16_t round, int32_t away) override {
        calls.push_back({home, round, away});
    }
};
}  // namespace

TEST_F(FixManTest, EndOfDayHandsLegsToTheCupAndDropsUnwatchedReserveMatches) {
    RECORDING_CUP cup;
    qx3_club_comp* fa_cup = comp_world::comp(well_known::ENGLISH_FA_CUP);
    cup.record = fa_cup;
    comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
    comp_table[static_cast<size_t>(fa_cup->id)] = &cup;
    fixture_legs.push_back({fa_cup->id, -1, 3, clubs[0]->id, clubs[1]->id});
    fixture_legs.push_back({fa_cup->id, 2, 3, clubs[0]->id, clubs[1]->id});  // no such stage
    fixture_legs.push_back({premier->id, -1, 3, clubs[0]->id, clubs[1]->id});  // not running
    // Saturday 19 August: yesterday's reserve matches that no human runs go.
    current_date = DATE::from_day_month_year(19, 7, 2000);
    qx3_club_comp* reserve = comp_world::comp(well_known::RESERVE);
    FIXTURE league_match = league(2, 3, 18, 7, 2000);
    FIXTURE res = make_fixture(reserve, clubs[0], clubs[1], 18, 7, 2000, FIXTURE_RESERVE_OR_FRIENDLY);
    res.home_first_team = res.away_first_team = 0;
    ASSERT_EQ(fix_man->insert_fixture(league_match), 1);
    ASSERT_EQ(fix_man->insert_fixture(res), 1);
    fix_man->end_of_day();
    ASSERT_EQ(cup.calls.size(), 1u);
    EXPECT_EQ(cup.calls[0], (std::vector<int32_t>{clubs[0]->id, 3, clubs[1]->id}));
    EXPECT_TRUE(fixture_legs.empty());
    EXPECT_EQ(fix_man->find_stored_fixture(res), nullptr);
    EXPECT_NE(fix_man->find_stored_fixture(league_match), nullptr);
}

TEST_F(FixManTest, RoundsStadiumsAndClubMovesAroundADate) {
    FIXTURE a = league(0, 1, 5, 7, 2000), b = league(2, 3, 5, 7, 2000), c = league(4, 5, 12, 7, 2000);
    a.round_index = b.round_index = 4;
    c.round_index = 5;
    a.stadium_id = clubs[0]->stadium->id;
    a.stadium = clubs[0]->stadium;
    for (FIXTURE* f : {&a, &b, &c}) ASSERT_EQ(fix_man->insert_fixture(*f), 1);
    std::vector<FIXTURE> out;
    EXPECT_EQ(fix_man->collect_round_fixtures(2000, a.day, a.time_slot, premier->id, 4, -2, &out), 2);
    EXPECT_EQ(fix_man->collect_round_fixtures(2000, a.day, a.time_slot, premier->id, 5, -2, nullptr), 0);
    EXPECT_TRUE(fix_man->is_stadium_used(clubs[0]->stadium, a.day, 2000, -1));
    EXPECT_TRUE(fix_man->is_stadium_used(clubs[0]->stadium, a.day, 2000, a.time_slot));
    EXPECT_FALSE(fix_man->is_stadium_used(clubs[0]->stadium, a.day, 2000, 0));
    int32_t y = 2000, d = 0, s = 0;
    FIXTURE* found = fix_man->find_fixture_from(y, d, s, 1, premier->id, 5, -1, -1);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(fixtures_equal(*found, c));
    EXPECT_EQ(d, c.day);
    y = 2000, d = 300, s = 2;
    found = fix_man->find_fixture_from(y, d, s, 0, premier->id, -1, clubs[3]->id, -1);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(fixtures_equal(*found, b));
    // The national-team code moves a club's matches from around a date.
    fix_man->rearrange_club_fixtures_around(clubs[0], a.get_date().add_days(1));
    EXPECT_EQ(fix_man->find_stored_fixture(a), nullptr);
    std::vector<FIXTURE> moved;
    fix_man->get_fixtures(0, 2000, 365, 2000, clubs[0]->id, &moved, premier->id, -2, -1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_FALSE(moved[0].get_date() == a.get_date());
    ASSERT_EQ(fix_man->pending_rearrangements().size(), 1u);
    EXPECT_EQ(fix_man->pending_rearrangements()[0].get_argument(7), -1);
    EXPECT_EQ(fix_man->pending_rearrangements()[0].get_argument(12), a.day);
}
