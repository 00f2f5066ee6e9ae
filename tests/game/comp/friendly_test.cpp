#include "comp_records.h"
#include "comp_world.h"
#include "friendly.h"
#include "key_nation.h"
#include <memory>
#include "league.h"
#include "news.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using comp_world::make_fixture;

namespace {

using comp_records::comp_at;
using comp_records::nation_at;

class FriendlyTest : public CompWorldTest {
protected:
    std::vector<qx3_club> saved_clubs;
    DATE saved_start;
    FRIENDLY* f = nullptr;
    std::vector<qx3_club*> clubs;
    std::vector<NEWS_ITEM> news;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        saved_clubs.assign(database.clubs, database.clubs + database.club_count);
        saved_start = game_start_date;
        game_start_date = DATE::from_day_month_year(1, 6, 2000);
        current_date = DATE::from_day_month_year(1, 6, 2001);
        clubs = comp_world::clubs_of(comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION));
        ASSERT_GE(clubs.size(), 6u);
        build_competition_table();
        make_manager(2001);
        f = new FRIENDLY();
        friendly_manager = f;
        news_delivery_observer = [this](const NEWS_ITEM& i, NEWS_DELIVERY, const void*) { news.push_back(i); };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        friendly_manager = nullptr;
        delete f;
        game_start_date = saved_start;
        if (!saved_clubs.empty()) std::copy(saved_clubs.begin(), saved_clubs.end(), database.clubs);
        CompWorldTest::TearDown();
    }
    DATE day(int d, int m, int y = 2001) { return DATE::from_day_month_year(d, m, y); }
    std::vector<FIXTURE> friendlies_of(const qx3_club* c) {
        std::vector<FIXTURE> out;
        fix_man->get_fixtures(0, 2001, 364, 2001, c->id, &out, well_known::FRIENDLY, -2, -1);
        return out;
    }
};

TEST_F(FriendlyTest, AcceptanceByReputationAndTravel) {
    qx3_club* asked = clubs[0];
    qx3_club* rich = clubs[1];
    qx3_club* poor = clubs[2];
    asked->reputation = 8000;
    rich->reputation = 7400;
    poor->reputation = 2000;
    // Away from home: 8000 / 1.65 = 4848 <= 7400, accepted; 4848 > 2000 and
    // 6000 > 990, refused.
    FRIENDLY_MATCH* a = f->add_friendly_request(rich, day(14, 6), asked, 1);
    ASSERT_NE(a, nullptr);
    f->send_friendly_request(a);
    f->process_friendly_request(a, 0);
    EXPECT_TRUE(f->matches.empty());
    EXPECT_TRUE(f->pending_requests.empty());
    ASSERT_EQ(friendlies_of(asked).size(), 1u);
    FIXTURE played = friendlies_of(asked)[0];
    EXPECT_EQ(played.home, rich);
    EXPECT_EQ(played.type, FIXTURE_RESERVE_OR_FRIENDLY);
    EXPECT_EQ(played.bits & 0xFF, 0x99);
    EXPECT_EQ(played.time_slot, day(14, 6).get_day_of_week() >= 5 ? 1 : 2);
    FRIENDLY_MATCH* b = f->add_friendly_request(poor, day(21, 6), asked, 1);
    f->process_friendly_request(b, 0);
    EXPECT_TRUE(friendlies_of(poor).empty());
    EXPECT_TRUE(f->matches.empty());
    // At the asked club's ground the factor is 1.32 with the crowd and the
    // distance: 8000 / 1.32 = 6060 > 5000, and 3000 > 792 unless the
    // requester's following lifts the factor.
    qx3_club* mid = clubs[3];
    mid->reputation = 5000;
    mid->minimum_attendance = 0;
    FRIENDLY_MATCH* c = f->add_friendly_request(mid, day(28, 6), asked, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->home, asked);
    f->process_friendly_request(c, 0);
    EXPECT_TRUE(friendlies_of(mid).empty());
    mid->minimum_attendance = 40000 * 3;  // f = 1.32 x (1 + 3 / (0.55 d + 1)) at the least 1.32 x 1.x
    FRIENDLY_MATCH* d = f->add_friendly_request(mid, day(5, 7), asked, 0);
    f->process_friendly_request(d, 0);
    EXPECT_EQ(friendlies_of(mid).size(), 1u);
}

TEST_F(FriendlyTest, RequestsNeedAFreeGroundAndCompleteTheArrangingEntry) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    FIXTURE league = make_fixture(comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION), a, clubs[2], 14, 6, 2001,
                                  FIXTURE_LEAGUE);
    league.stadium = a->stadium;
    league.stadium_id = a->stadium->id;
    ASSERT_EQ(fix_man->insert_fixture(league), 1);
    EXPECT_EQ(f->add_friendly_request(a, day(14, 6), b, 1), nullptr);  // a's ground is taken
    f->matches.emplace_back();
    f->matches.back().requester = a;
    f->matches.back().arranging = 1;
    FRIENDLY_MATCH* m = f->add_friendly_request(a, day(21, 6), b, 0);
    ASSERT_EQ(f->matches.size(), 1u);
    EXPECT_EQ(m, &f->matches.back());
    EXPECT_EQ(m->home, b);
    EXPECT_EQ(m->away, a);
    EXPECT_EQ(m->arranging, 0);
    EXPECT_EQ(m->asked(), b);
    EXPECT_EQ(f->find_friendly(&m->date, a), m);
}

TEST_F(FriendlyTest, DailyPurgeLeavesNoDanglingRequests) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    FRIENDLY_MATCH* old = f->add_friendly_request(a, day(10, 5), b, 1);
    f->pending_requests.push_back(old);
    old->state = FRIENDLY_AWAITING_HUMAN;  // waiting: not answered today
    FRIENDLY_MATCH* kept = f->add_friendly_request(a, day(10, 7), b, 1);
    kept->state = FRIENDLY_AWAITING_HUMAN;
    f->pending_requests.push_back(kept);
    DATE today = current_date;
    f->process_day(&today, 1);
    ASSERT_EQ(f->matches.size(), 1u);
    EXPECT_EQ(&f->matches.front(), kept);
    EXPECT_TRUE(f->pending_requests.empty());  // answered (waiting) requests leave the queue
    // A forgotten club's requests leave the queue too.
    kept->state = FRIENDLY_REQUESTED;
    f->pending_requests.push_back(kept);
    f->forget_club(a);
    EXPECT_TRUE(f->pending_requests.empty());
    EXPECT_EQ(kept->requester, nullptr);
    // On a planning day more than eight weeks before the game starts nothing
    // happens, not even the purge.
    game_start_date = day(1, 8, 2002);
    FRIENDLY_MATCH* stale = f->add_friendly_request(b, day(1, 1), a, 1);
    DATE june = day(24, 5);
    ASSERT_EQ(june.day, 174);
    f->process_day(&june, 1);
    EXPECT_EQ(f->matches.size(), 2u);
    (void)stale;
    f->process_day(&today, 1);
    ASSERT_EQ(f->matches.size(), 1u);  // the past one goes; a complete future one stays
    EXPECT_EQ(&f->matches.front(), kept);
}

TEST_F(FriendlyTest, CancellingAFriendlyFixture) {
    qx3_club* touring = clubs[0];
    qx3_club* host = clubs[1];
    DATE dates[2] = {day(14, 6), day(16, 6)};
    FRIENDLY_TOUR* tour = f->add_tour(touring, host->nation, 2, dates);
    ASSERT_NE(tour, nullptr);
    f->add_tour_host(tour, host);
    EXPECT_EQ(tour->matches[0].home, host);
    EXPECT_EQ(tour->matches[1].home, nullptr);
    host->reputation = 9000;
    touring->reputation = 9000;
    FRIENDLY_MATCH* r = f->add_friendly_request(touring, dates[0], host, 0);
    f->process_friendly_request(r, 0);
    EXPECT_EQ(tour->matches[0].state, FRIENDLY_ACCEPTED);
    std::vector<FIXTURE> fx = friendlies_of(host);
    ASSERT_EQ(fx.size(), 1u);
    news.clear();
    FRIENDLY::cancel_friendly_fixture(fx[0], nullptr);
    EXPECT_TRUE(friendlies_of(host).empty());
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].type, 8);
    EXPECT_EQ(news[0].get_argument(2), dates[0].day);
    EXPECT_EQ(tour->matches[0].home, nullptr);
    EXPECT_EQ(tour->matches[0].state, FRIENDLY_TOUR_DATE_OPEN);
    // A played friendly stays.
    FIXTURE done = fx[0];
    fix_man->schedule_fixture(done, 1);
    std::vector<FIXTURE> again = friendlies_of(host);
    ASSERT_EQ(again.size(), 1u);
    FIXTURE* stored = fix_man->find_stored_fixture(again[0]);
    ASSERT_NE(stored, nullptr);
    stored->home_goals = stored->away_goals = 1;
    FRIENDLY::cancel_friendly_fixture(*stored, host);
    EXPECT_EQ(friendlies_of(host).size(), 1u);
    // Cancelling the tour removes its unplayed friendlies and requests.
    f->cancel_tour(tour);
    EXPECT_TRUE(f->tours.empty());
}

TEST_F(FriendlyTest, DateChecks) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    FRIENDLY_TOURNAMENT* t = nullptr;
    FRIENDLY_MATCH* m = nullptr;
    FRIENDLY_TOUR* tour = nullptr;
    auto check = [&](const qx3_club* c, const DATE& d, int kind = 0, const DATE* chosen = nullptr, int n = 0) {
        return f->check_club_date(c, d, &t, &m, &tour, chosen, n, kind, 0);
    };
    EXPECT_EQ(check(a, current_date.add_days(6)), 2);
    EXPECT_EQ(check(a, current_date.add_days(7)), 1);
    // A friendly on Saturday 14 July: Friday and Sunday taken, Saturday itself returned.
    DATE saturday = day(14, 6);
    ASSERT_EQ(saturday.get_day_of_week(), 5);
    FRIENDLY_MATCH* s = f->add_friendly_request(a, saturday, b, 1);
    EXPECT_EQ(check(a, saturday.subtract_days(1)), 2);
    EXPECT_EQ(check(a, saturday.add_days(1)), 2);
    EXPECT_EQ(check(a, saturday), 5);
    EXPECT_EQ(m, s);
    EXPECT_EQ(check(a, saturday.add_days(2)), 1);
    // A mini cup from Saturday 21 July: a single friendly is barred Friday to Monday.
    DATE cup = day(21, 6);
    f->tournaments[0].organiser = clubs[2];
    f->tournaments[0].clubs[0] = clubs[2];
    f->tournaments[0].clubs[1] = a;
    f->tournaments[0].kind = 1;
    f->tournaments[0].start_date = cup;
    EXPECT_EQ(check(a, cup.subtract_days(2)), 1);
    EXPECT_EQ(check(a, cup.subtract_days(1)), 2);
    EXPECT_EQ(check(a, cup), 3);  // still inviting
    EXPECT_EQ(t, &f->tournaments[0]);
    EXPECT_EQ(check(a, cup.add_days(2)), 2);
    EXPECT_EQ(check(a, cup.add_days(3)), 1);
    // Tour dates: up to three days after the last chosen date.
    DATE chosen[2] = {day(2, 7), day(4, 7)};
    EXPECT_EQ(check(b, day(7, 7), 11, chosen, 2), 1);
    EXPECT_EQ(check(b, day(8, 7), 11, chosen, 2), 2);
    EXPECT_EQ(check(b, day(5, 7), 11, chosen, 2), 2);  // next to a chosen date
    EXPECT_EQ(check(b, day(4, 7), 11, chosen, 2), 4);
    // Tables of event days and levels.
    struct Row {
        int kind, days;
    };
    for (Row x : {Row{1, 2}, Row{10, 2}, Row{2, 3}, Row{0, 1}, Row{3, 1}, Row{4, 1}, Row{11, 1}})
        EXPECT_EQ(FRIENDLY::get_event_days(x.kind), x.days) << x.kind;
    testing::internal::CaptureStderr();
    EXPECT_EQ(FRIENDLY::get_event_days(7), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("friendly.cpp"), std::string::npos);
    struct Level {
        int16_t reputation;
        int level;
    };
    for (Level x : {Level{8000, 5}, Level{7999, 4}, Level{6000, 4}, Level{5999, 3}, Level{4000, 3}, Level{3999, 2},
                    Level{2000, 2}, Level{1999, 1}}) {
        a->reputation = x.reputation;
        EXPECT_EQ(FRIENDLY::get_club_level(a), x.level) << x.reputation;
    }
}

TEST_F(FriendlyTest, StatusLines) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    char text[100];
    DATE soon = current_date.add_days(1), later = current_date.add_days(10);
    EXPECT_EQ(f->get_request_status_text(a, b, b, soon.day, soon.year, &soon, text, sizeof text), 0);
    EXPECT_STREQ(text, "This match has been cancelled.");
    EXPECT_EQ(f->get_request_status_text(a, b, b, later.day, later.year, &later, text, sizeof text), 1);
    EXPECT_EQ(f->get_request_status_text(a, b, b, later.day, later.year, nullptr, text, sizeof text), 0);
    EXPECT_STREQ(text, "This match has been cancelled.");
    char small[50];
    testing::internal::CaptureStderr();
    EXPECT_EQ(f->get_request_status_text(a, b, b, later.day, later.year, &later, small, sizeof small), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(f->get_invitation_status_text(a, nullptr, text, sizeof text), 0);
    EXPECT_STREQ(text, "This competition has been cancelled");
}

TEST_F(FriendlyTest, SaveFileRoundTrip) {
    const std::string path = temp.path() + "/Friendly.tmp";
    ASSERT_EQ(f->save_file(), 1);
    EXPECT_EQ(std::filesystem::file_size(path),
              8 + 2 + 12 + 127 * 80u + 4 * 4 + 2 + 2u * static_cast<size_t>(database.nation_count));
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    FRIENDLY_MATCH* m = f->add_friendly_request(a, day(20, 6), b, 1);
    f->send_friendly_request(m);
    FRIENDLY_MATCH* lost = f->add_friendly_request(b, day(22, 6), a, 1);
    f->pending_requests.push_back(lost);
    DATE dates[3] = {day(2, 7), day(4, 7), day(6, 7)};
    f->add_tour(b, a->nation, 3, dates);
    f->add_planned_friendly(a, a, b, day(30, 6));
    f->nations_met[3] = {5, 7};
    f->last_international_day = 150;
    f->tournaments[4].organiser = a;
    f->tournaments[4].clubs[0] = a;
    std::strcpy(f->tournaments[4].name, "Summer Cup");
    f->pending_invitations.push_back(&f->tournaments[4]);
    ASSERT_EQ(f->save_file(), 1);
    // The second pending request's entry is gone before the save is read.
    {
        FRIENDLY back;
        ASSERT_EQ(back.matches.size(), 2u);
        ASSERT_EQ(back.pending_requests.size(), 2u);
        EXPECT_EQ(back.pending_requests[0], &back.matches.front());
        ASSERT_EQ(back.tours.size(), 1u);
        EXPECT_EQ(back.tours.front().count, 3);
        EXPECT_EQ(back.tours.front().matches[2].date, dates[2]);
        EXPECT_EQ(back.tours.front().matches[1].requester, b);
        ASSERT_EQ(back.planned.size(), 1u);
        EXPECT_EQ(back.planned[0].home, a->id);
        EXPECT_EQ(back.nations_met[3], (std::vector<int32_t>{5, 7}));
        EXPECT_EQ(back.last_international_day, 150);
        EXPECT_EQ(back.tournaments[4].organiser, a);
        EXPECT_STREQ(back.tournaments[4].name, "Summer Cup");
        EXPECT_EQ(back.tournaments[4].slot_index, 4);
        ASSERT_EQ(back.pending_invitations.size(), 1u);
        EXPECT_EQ(back.pending_invitations[0], &back.tournaments[4]);
    }
    // Damaged counts are refused and the state starts fresh.
    for (int damage : {0, 1}) {
        ASSERT_EQ(f->save_file(), 1);
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        if (damage == 0) {
            std::fseek(file, 14, SEEK_SET);  // planned count above its capacity
            uint8_t big[4] = {50, 0, 0, 0};
            std::fwrite(big, 1, 4, file);
        } else {
            std::fclose(file);
            std::filesystem::resize_file(path, 100);
            file = nullptr;
        }
        if (file) std::fclose(file);
        testing::internal::CaptureStderr();
        FRIENDLY fresh;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("friendly.cpp"), std::string::npos) << damage;
        EXPECT_TRUE(fresh.matches.empty());
        EXPECT_EQ(fresh.tournaments[4].organiser, nullptr);
    }
}

TEST(FriendlyRecords, GoldenBytes) {
    FRIENDLY_MATCH m;
    m.date = DATE::from_day_of_year(300, 2001);
    m.arranging = 2;
    m.state = 3;
    uint8_t b[FRIENDLY_MATCH_BYTES];
    encode_friendly_match(m, b);
    const uint8_t expected[FRIENDLY_MATCH_BYTES] = {0x2C, 1, 0xD1, 7, 0, 0, 0, 0, 2, 0, 0, 0, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3};
    EXPECT_EQ(std::vector<uint8_t>(b, b + FRIENDLY_MATCH_BYTES),
              std::vector<uint8_t>(expected, expected + FRIENDLY_MATCH_BYTES));
    FRIENDLY_TOURNAMENT t;
    t.kind = 2;
    t.team_count = 4;
    t.rules_a = 128;
    std::strcpy(t.name, "Cup");
    t.slot_index = 9;
    uint8_t s[FRIENDLY_TOURNAMENT_BYTES];
    encode_friendly_tournament(t, s);
    EXPECT_EQ(s[12], 2);
    EXPECT_EQ(s[15], 128);
    EXPECT_EQ(s[19], 4);
    EXPECT_EQ(s[49], 'C');
    EXPECT_EQ(s[75], 9);
    EXPECT_EQ(s[76], 0);
}

}  // namespace

namespace {

class FriendlyTournamentTest : public FriendlyTest {
protected:
    FRIENDLY_TOURNAMENT* organise(qx3_club* organiser, std::vector<qx3_club*> invited, uint8_t kind = 1) {
        qx3_club* places[4] = {organiser, invited[0], invited[1], invited[2]};
        FRIENDLY_TOURNAMENT* t = f->add_tournament(organiser, kind, day(21, 6), kind == 1 ? 0 : 3, 1, 0,
                                                   kind == 1 ? 1 : 0, 4, places, "Summer Cup");
        if (t) f->send_tournament_invitations(t);
        return t;
    }
};

TEST_F(FriendlyTournamentTest, InviteesAnswerAtTheEndOfTheDayAndTheCupIsCreated) {
    for (int i = 0; i < 4; ++i) clubs[static_cast<size_t>(i)]->reputation = 5000;
    FRIENDLY_TOURNAMENT* t = organise(clubs[0], {clubs[1], clubs[2], clubs[3]});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->slot_index, 0);
    EXPECT_EQ(t->answers[1], 1);  // computer-run: answered at the end of the day
    ASSERT_EQ(f->pending_invitations.size(), 1u);
    EXPECT_EQ(f->is_comp_active_on(comp_at(f->first_tournament_comp), day(21, 6)), 1);
    EXPECT_EQ(f->is_comp_active_on(comp_at(f->first_tournament_comp), day(28, 6)), 0);
    EXPECT_EQ(f->is_comp_active_on(comp_at(f->first_tournament_comp + 1), day(21, 6)), 0);
    news.clear();
    DATE today = current_date;
    f->process_day(&today, 1);
    EXPECT_TRUE(f->pending_invitations.empty());
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t->answers[i], 3) << i;
    ASSERT_NE(t->competition, nullptr);
    EXPECT_EQ(get_comp(f->first_tournament_comp), t->competition);
    const qx3_club_comp* r = comp_at(f->first_tournament_comp);
    EXPECT_STREQ(r->name, "Summer Cup");
    EXPECT_STREQ(r->three_letter_name, "Fr");
    EXPECT_EQ(r->nation, clubs[0]->nation);
    EXPECT_EQ(t->competition->team_kind, 1);
    EXPECT_EQ(t->competition->kind, COMP_KIND_CUP);
    int answers = 0;
    for (const NEWS_ITEM& n : news) answers += n.type == 10 && n.get_argument(4) == 3;
    EXPECT_EQ(answers, 3);
    // The slot is the competition's: it is a friendly competition.
    EXPECT_TRUE(FRIENDLY::is_friendly_comp(r));
    f->cancel_tournament(t, 0);
    EXPECT_EQ(t->organiser, nullptr);
    EXPECT_EQ(get_comp(f->first_tournament_comp), nullptr);
}

TEST_F(FriendlyTournamentTest, TwoNationsMakeAnInternationalLeague) {
    std::vector<qx3_club*> welsh;
    for (int32_t i = 0; i < database.club_count - database.national_side_count; ++i)
        if (database.clubs[i].nation == nation_at(well_known::WALES)) welsh.push_back(&database.clubs[i]);
    ASSERT_FALSE(welsh.empty());
    for (qx3_club* c : {clubs[0], clubs[1], clubs[2], welsh[0]}) c->reputation = 5000;
    FRIENDLY_TOURNAMENT* t = organise(clubs[0], {clubs[1], clubs[2], welsh[0]}, 2);
    DATE today = current_date;
    f->process_day(&today, 1);
    ASSERT_NE(t->competition, nullptr);
    const qx3_club_comp* r = comp_at(f->first_tournament_comp);
    EXPECT_EQ(r->nation, nullptr);
    EXPECT_EQ(r->continent, clubs[0]->nation->continent);
    EXPECT_EQ(t->competition->team_kind, 2);
    EXPECT_EQ(t->competition->kind, COMP_KIND_LEAGUE);
}

TEST_F(FriendlyTournamentTest, RefusalsAreReplacedForComputerOrganisers) {
    clubs[0]->reputation = 1000;  // s = 2: replacements have reputation / 500 of 5 at most
    for (int i = 1; i < 4; ++i) clubs[static_cast<size_t>(i)]->reputation = 9000;
    FRIENDLY_TOURNAMENT* t = organise(clubs[0], {clubs[1], clubs[2], clubs[3]});
    seed_random(4);
    f->process_tournament_invitation(t, 1, nullptr);
    EXPECT_EQ(t->competition, nullptr);
    for (int i = 1; i < 4; ++i) {
        if (!t->clubs[i]) continue;
        EXPECT_NE(t->clubs[i], clubs[static_cast<size_t>(i)]);  // 9000 refuses 1000
        EXPECT_EQ(t->clubs[i]->nation, clubs[0]->nation);
        EXPECT_LE(t->clubs[i]->reputation / 500, 2 + 3);
        EXPECT_EQ(t->answers[i], 1);
    }
    // Without a competition two days before the start, the tournament is cancelled.
    DATE late = day(20, 6);
    current_date = late;
    f->process_day(&late, 1);
    EXPECT_EQ(t->organiser, nullptr);
}

TEST_F(FriendlyTournamentTest, AllSlotsInUse) {
    qx3_club* places[4] = {clubs[0], clubs[1], nullptr, nullptr};
    for (int i = 0; i < FRIENDLY_TOURNAMENT_SLOTS; ++i)
        ASSERT_NE(f->add_tournament(clubs[0], 1, day(1, 9), 0, 1, 0, 1, 2, places, "Cup"), nullptr);
    EXPECT_EQ(f->add_tournament(clubs[0], 1, day(1, 9), 0, 1, 0, 1, 2, places, "Cup"), nullptr);
    EXPECT_EQ(f->tournaments[126].slot_index, 126);
}

TEST_F(FriendlyTournamentTest, TypedNamesNeverLeaveTheTemporaryFolder) {
    qx3_club* places[4] = {clubs[0], clubs[1], clubs[2], clubs[3]};
    FRIENDLY_TOURNAMENT* t = f->add_tournament(clubs[0], 2, day(21, 6), 3, 1, 0, 0, 4, places, "../..\\x:/C\x01up");
    ASSERT_NE(t, nullptr);
    f->create_tournament_comp(t);
    ASSERT_NE(t->competition, nullptr);
    std::string name = static_cast<LEAGUE*>(t->competition)->file_name(1, false);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find('\\'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
    EXPECT_EQ(name.find(':'), std::string::npos);
}

}  // namespace

namespace {

using FriendlyInternationalTest = FriendlyTest;

TEST_F(FriendlyInternationalTest, CalendarCoversFourYears) {
    ASSERT_EQ(f->international_dates.size(), 112u);
    for (size_t i = 1; i < f->international_dates.size(); ++i)
        EXPECT_FALSE(f->international_dates[i].date < f->international_dates[i - 1].date);
    struct Row {
        int today, cycle, year;
    };
    for (Row r : {Row{2001, 3, 2001}, Row{2001, 0, 2002}, Row{2001, 1, 2003}, Row{2001, 2, 2004}, Row{2000, 2, 2000},
                  Row{2000, 3, 2001}, Row{2000, 0, 2002}}) {
        current_date = DATE::from_day_month_year(1, 6, r.today);
        f->date_international_dates();
        for (const INTERNATIONAL_DATE& d : f->international_dates) {
            if (d.cycle_year != r.cycle) continue;
            // The weekday move can cross into a neighbouring year only at its ends.
            EXPECT_NEAR(d.date.year, r.year, d.month == 0 || d.month == 11 ? 1 : 0) << r.today << " " << r.cycle;
            EXPECT_EQ(d.date.get_day_of_week(), d.weekday);
        }
    }
}

TEST_F(FriendlyInternationalTest, BarredPairs) {
    using namespace well_known;
    const int32_t iran = nation_at(IRAN)->id, us = nation_at(UNITED_STATES)->id, iraq = nation_at(IRAQ)->id;
    EXPECT_TRUE(f->is_barred_pair(iran, us));
    EXPECT_FALSE(f->is_barred_pair(us, iran));  // the United States seeking first is not barred
    EXPECT_TRUE(f->is_barred_pair(iraq, us));
    EXPECT_TRUE(f->is_barred_pair(iraq, nation_at(ENGLAND)->id));
    EXPECT_TRUE(f->is_barred_pair(nation_at(NORTH_KOREA)->id, nation_at(SOUTH_KOREA)->id));
    EXPECT_FALSE(f->is_barred_pair(nation_at(ENGLAND)->id, nation_at(WALES)->id));
}

TEST_F(FriendlyInternationalTest, PairingOnADate) {
    auto row_of = [&](int32_t continent, int month) -> size_t {
        const int32_t id = comp_records::continent_at(continent)->id;
        for (size_t i = 0; i < f->international_dates.size(); ++i)
            if (f->international_dates[i].continent == id && f->international_dates[i].month == month) return i;
        return f->international_dates.size();
    };
    // A European date: England and Wales have a qualifier three days before.
    size_t europe = row_of(well_known::EUROPE, 8);
    ASSERT_LT(europe, f->international_dates.size());
    DATE date = f->international_dates[europe].date;
    make_manager(date.year);
    qx3_club* england = get_national_team(nation_at(well_known::ENGLAND));
    qx3_club* wales = get_national_team(nation_at(well_known::WALES));
    FIXTURE q = make_fixture(comp_at(well_known::EUROPEAN_CHAMPIONSHIP_QUALIFYING), england, wales, 1, 0, 2001, 10);
    q.set_date(date.subtract_days(3));
    q.stadium = england->stadium;
    ASSERT_EQ(fix_man->insert_fixture(q), 1);
    size_t rows = 1;
    while (europe + rows < f->international_dates.size() &&
           f->international_dates[europe + rows].date == date) ++rows;
    seed_random(9);
    f->arrange_international_friendlies(europe, rows);
    const int32_t e = nation_at(well_known::ENGLAND)->id, w = nation_at(well_known::WALES)->id;
    EXPECT_EQ(f->nations_met[static_cast<size_t>(e)], std::vector<int32_t>{w});
    int paired = 0;
    for (size_t n = 0; n < f->nations_met.size(); ++n) {
        if (f->nations_met[n].empty()) continue;
        ++paired;
        bool any_row = false;
        for (size_t i = europe; i < europe + rows; ++i)
            any_row = any_row || f->international_dates[i].continent == -1 ||
                      database.nations[n].continent->id == f->international_dates[i].continent;
        EXPECT_TRUE(any_row) << database.nations[n].name;
    }
    EXPECT_GT(paired, 2);
    // Nations that have all met each other this year are not paired again.
    make_manager(date.year);
    for (size_t n = 0; n < f->nations_met.size(); ++n) {
        f->nations_met[n].clear();
        for (int32_t k = 0; k < database.nation_count; ++k)
            if (static_cast<size_t>(k) != n) f->nations_met[n].push_back(k);
    }
    auto friendlies_on_date = [&] {
        int n = 0;
        for (int slot = 0; slot < FIX_MAN_SLOTS; ++slot)
            for (int p = 0; p <= 1; ++p)
                if (LLIST* l = get_day_fixture_list(date, slot, p))
                    for (LLIST_NODE* x = l->head; x; x = x->next)
                        n += FRIENDLY::is_friendly_record(static_cast<FIXTURE*>(x->data)->comp);
        return n;
    };
    const int scheduled = friendlies_on_date();
    f->arrange_international_friendlies(europe, rows);
    EXPECT_EQ(friendlies_on_date(), scheduled);
    // No African nation is paired for a February date.
    size_t african = row_of(well_known::AFRICA, 1);
    ASSERT_LT(african, f->international_dates.size());
    for (auto& met : f->nations_met) met.clear();
    make_manager(f->international_dates[african].date.year);
    f->arrange_international_friendlies(african, 1);
    for (size_t n = 0; n < f->nations_met.size(); ++n)
        if (database.nations[n].continent == comp_records::continent_at(well_known::AFRICA))
            EXPECT_TRUE(f->nations_met[n].empty()) << database.nations[n].name;
}

TEST_F(FriendlyInternationalTest, DailyLookAheadOfTwelveWeeks) {
    // A day whose target has no row changes nothing.
    for (int k = 0; k < 400; ++k) {
        DATE target = current_date.add_weeks(12);
        bool has_row = false;
        for (const INTERNATIONAL_DATE& d : f->international_dates) has_row = has_row || d.date == target;
        if (!has_row) break;
        current_date = current_date.add_days(1);
    }
    f->last_international_day = 400;
    f->update_international_friendlies();
    EXPECT_EQ(f->last_international_day, 400);
    // A day whose target is a row records the day.
    for (int k = 0; k < 400; ++k) {
        DATE target = current_date.add_weeks(12);
        bool has_row = false;
        for (const INTERNATIONAL_DATE& d : f->international_dates) has_row = has_row || d.date == target;
        if (has_row) break;
        current_date = current_date.add_days(1);
    }
    make_manager(current_date.add_weeks(12).year);
    f->update_international_friendlies();
    EXPECT_EQ(f->last_international_day, current_date.day);
}

}  // namespace

namespace {

struct RunningDivision : COMP {
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

class FriendlyPlannerTest : public FriendlyTest {
protected:
    std::vector<std::unique_ptr<RunningDivision>> divisions;
    KEY_NATION saved_key[KEY_NATION_ENTRIES];
    int england_key = -1;
    void SetUp() override {
        FriendlyTest::SetUp();
        if (IsSkipped()) return;
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) saved_key[i] = key_nation_table[i];
        england_key = get_key_nation_index(nation_at(well_known::ENGLAND));
        ASSERT_GE(england_key, 0);
        // Every division of the world runs.
        for (int32_t i = 0; i < database.club_count; ++i) {
            qx3_club_comp* d = database.clubs[i].division;
            if (!d || get_comp(d->id)) continue;
            divisions.push_back(std::make_unique<RunningDivision>());
            divisions.back()->record = d;
            comp_table[static_cast<size_t>(d->id)] = divisions.back().get();
        }
    }
    void TearDown() override {
        for (auto& d : divisions) comp_table[static_cast<size_t>(d->record->id)] = nullptr;
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i) key_nation_table[i] = saved_key[i];
        FriendlyTest::TearDown();
    }
    void season(int key, const DATE& start, const DATE& end) {
        key_nation_table[key].season_start = start;
        key_nation_table[key].season_end = end;
    }
    FRIENDLY_CLUB_INFO* info(const qx3_club* c) {
        for (FRIENDLY_CLUB_INFO& i : f->table_s)
            if (i.club == c) return &i;
        return nullptr;
    }
};

TEST_F(FriendlyPlannerTest, CloseSeasonAndWindows) {
    // A season from August to May: not between seasons on 10 February; on
    // 24 June with next season's dates it is.
    season(england_key, day(12, 7, 2000), day(20, 4, 2001));
    current_date = day(10, 1, 2001);
    EXPECT_FALSE(FRIENDLY::is_in_close_season(england_key));
    season(england_key, day(11, 7, 2001), day(19, 4, 2002));
    current_date = day(24, 5, 2001);
    EXPECT_TRUE(FRIENDLY::is_in_close_season(england_key));
    // A season starting in ten days leaves the window from day 3 to day 3.
    season(england_key, current_date.add_days(10), current_date.add_days(300));
    f->arrangement_date = current_date;
    f->plan_computer_friendlies_run();
    EXPECT_TRUE(f->planned.empty());
    f->table_s.clear();
    for (int32_t i = 0; i < 3; ++i) {
        FRIENDLY_CLUB_INFO x;
        x.club = clubs[static_cast<size_t>(i)];
        x.nation = x.club->nation->id;
        f->table_s.push_back(x);
    }
    f->set_club_windows();
    EXPECT_EQ(f->table_s[0].window_start, 3);
    EXPECT_EQ(f->table_s[0].window_end, 3);
    f->table_s.clear();
}

TEST_F(FriendlyPlannerTest, PlannedFriendliesInTheCloseSeason) {
    current_date = day(24, 5, 2001);
    season(england_key, day(11, 7, 2001), day(19, 4, 2002));
    f->arrangement_date = current_date;
    seed_random(21);
    f->plan_computer_friendlies_run();
    ASSERT_FALSE(f->planned.empty());
    const qx3_nation* england = nation_at(well_known::ENGLAND);
    for (size_t i = 0; i < f->planned.size(); ++i) {
        const PLANNED_FRIENDLY& p = f->planned[i];
        if (i) EXPECT_FALSE(p.date < f->planned[i - 1].date);
        const qx3_club* home = comp_records::club_at(p.home);
        const qx3_club* away = comp_records::club_at(p.away);
        ASSERT_TRUE(home && away);
        // The weaker side (by reputation / 500) is at home.
        EXPECT_LE(home->reputation / 500, away->reputation / 500);
        // Within the window: a week before the season at the latest.
        EXPECT_TRUE(p.date < day(4, 7, 2001));
        const qx3_club* requester = comp_records::club_at(p.requester);
        ASSERT_NE(requester, nullptr);
        EXPECT_EQ(requester->nation, england);
        const qx3_club* other = requester == home ? away : home;
        if (requester->reputation < 2000) EXPECT_EQ(other->nation, england);
    }
    // The entries go out a week ahead; one of a club taken over is passed over.
    PLANNED_FRIENDLY first = f->planned[0];
    f->planned[0].requester = -1;
    current_date = first.date.subtract_days(7);
    f->planned_next = 0;
    size_t before = f->matches.size();
    f->send_planned_requests();
    for (const FRIENDLY_MATCH& m : f->matches)
        EXPECT_FALSE(m.requester && m.requester->id == first.requester && m.date == first.date &&
                     m.home && m.home->id == first.home);
    (void)before;
}

TEST_F(FriendlyPlannerTest, NoComputerTournamentsInTheFirstYear) {
    current_date = day(24, 5, 2000);
    season(england_key, day(11, 7, 2000), day(19, 4, 2001));
    f->arrangement_date = current_date;
    seed_random(2);
    f->plan_computer_friendlies_run();
    for (const FRIENDLY_TOURNAMENT& t : f->tournaments) EXPECT_EQ(t.organiser, nullptr);
    // In a later year some nation's strongest club may organise one.
    current_date = day(24, 5, 2001);
    season(england_key, day(11, 7, 2001), day(19, 4, 2002));
    f->arrangement_date = current_date;
    int organised = 0;
    for (int seed = 0; seed < 10 && !organised; ++seed) {
        seed_random(static_cast<uint32_t>(seed));
        f->plan_computer_friendlies_run();
        for (const FRIENDLY_TOURNAMENT& t : f->tournaments) organised += t.organiser != nullptr;
    }
    EXPECT_GT(organised, 0);
    for (const FRIENDLY_TOURNAMENT& t : f->tournaments) {
        if (!t.organiser) continue;
        EXPECT_TRUE(std::string(t.name) == "Friendly Cup" || std::string(t.name) == "Friendly League");
        EXPECT_EQ(t.team_count, 4);
        EXPECT_EQ(t.win_points, t.kind == 1 ? 0 : 3);
    }
}

}  // namespace
