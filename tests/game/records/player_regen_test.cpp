// Retirement and regeneration on a small database: the stored records and
// "retire.dat" with its bad input, the decisions by kind, the daily loop's
// stops, what a retirement leaves behind, and the new players' ranges.
#include "player_regen.h"

#include "../database/accessor_fixture.h"
#include "Database_attributes.h"
#include "Database_staff.h"
#include "comp.h"
#include "game_state.h"
#include "key_nation.h"
#include "league.h"
#include "news.h"
#include "utils.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Three nations (0 plays its leagues and is key nation entry 10, changing
// over on day 220 into the next year), six clubs of nation 0; club 0 is in
// a running league, club 1 in a division that is not running. 40 staff,
// the last 16 the human managers.
class Regen : public testing::Test {
protected:
    TinyDb db{3, 6, 40};
    std::vector<qx3_club_comp> divisions = std::vector<qx3_club_comp>(2);
    std::unique_ptr<LEAGUE> league;
    std::unique_ptr<PLAYER_REGEN> regen;
    DATE saved_date = current_date;
    struct SENT {
        int32_t type;
        NEWS_DELIVERY how;
        NEWS_ITEM item;
    };
    std::vector<SENT> sent;
    std::vector<const qx3_club*> human_clubs;

    struct TEST_REGEN : PLAYER_REGEN {
        TEST_REGEN() : PLAYER_REGEN(EMPTY{}) {}
    };

    void SetUp() override {
        seed_random(77);
        current_date = DATE::from_day_of_year(100, 2001);
        DATABASE& d = database;
        for (int32_t i = 0; i < d.non_player_count; ++i) d.non_players[i].id = i;
        for (int n = 0; n < 3; ++n) {
            d.nations[n].continent = &d.continents[0];
            d.nations[n].number_staff = 500;
        }
        d.nations[0].league_selection = 2;
        for (int c = 0; c < 6; ++c) {
            d.clubs[c].nation = &d.nations[0];
            d.clubs[c].reputation = 5000;
        }
        for (int i = 0; i < 2; ++i) divisions[i].id = i;
        d.club_comps = divisions.data();
        d.club_comp_count = 2;
        d.clubs[0].division = &divisions[0];
        d.clubs[1].division = &divisions[1];
        comp_table.assign(2, nullptr);
        league = std::make_unique<LEAGUE>();
        league->record = &divisions[0];
        comp_table[0] = league.get();
        for (KEY_NATION& e : key_nation_table) e = KEY_NATION{};
        key_nation_table[10].nation = &d.nations[0];
        key_nation_table[10].change_day = 220;
        key_nation_table[10].year_step = 1;
        staff_runtime_table.assign(50, STAFF_STATE{});
        for (int32_t i = 0; i < 40; ++i) {
            d.staff[i].nation = &d.nations[0];
            d.staff[i].year_of_birth = 25;
            d.staff[i].club_date_joined.day = 0;
            d.staff[i].club_date_joined.year = 1995;
        }
        for (int i = 0; i < 8; ++i) {
            d.first_names[i].nation = 0;
            d.second_names[i].nation = 0;
        }
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY how, const void*) {
            sent.push_back({item.type, how, item});
        };
        news_human_managed_hook = [this](const qx3_club* c) {
            return std::find(human_clubs.begin(), human_clubs.end(), c) != human_clubs.end();
        };
        bind_default_regen_services();
        regen = std::make_unique<TEST_REGEN>();
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        news_human_managed_hook = nullptr;
        bind_default_regen_services();
        comp_table.clear();
        staff_runtime_table.clear();
        for (KEY_NATION& e : key_nation_table) e = KEY_NATION{};
        current_date = saved_date;
    }

    // A player of the age at the club (null: none) with the ratings.
    qx3_staff* player(int i, int age, qx3_club* club, int16_t ca = 60, int16_t rep = 3000) {
        qx3_staff* s = db.player(i, ca);
        s->year_of_birth = static_cast<int16_t>(age);
        s->club_contracted = club;
        s->club_job = JOB_PLAYER;
        s->player->potential_ability = 150;
        s->player->current_reputation = rep;
        s->player->world_reputation = rep;
        s->player->home_reputation = rep;
        for (int8_t& a : s->player->attributes) a = 10;
        if (club)
            for (qx3_staff*& slot : club->squad)
                if (!slot) {
                    slot = s;
                    break;
                }
        return s;
    }
    qx3_staff* non_player(int i, int age, qx3_club* club, int job) {
        qx3_staff* s = db.staff(i);
        s->non_player = &database.non_players[i];
        s->year_of_birth = static_cast<int16_t>(age);
        s->club_contracted = club;
        s->club_job = static_cast<int8_t>(job);
        return s;
    }
    int count_sent(int32_t type) const {
        int n = 0;
        for (const SENT& s : sent) n += s.type == type;
        return n;
    }
    static PLANNED_RETIREMENT entry(int32_t staff, uint8_t kind, int16_t announce, int16_t retire, uint8_t announced = 0,
                                    int32_t club = -1) {
        PLANNED_RETIREMENT e;
        e.staff_id = staff;
        e.club_id = club;
        e.kind = kind;
        e.announce = DATE::from_day_of_year(announce, 2001);
        e.retire = DATE::from_day_of_year(retire, 2001);
        e.announced = announced;
        return e;
    }
};

TEST(RegenRecords, TheThreeRecordsHaveTheirStoredBytes) {
    PLANNED_RETIREMENT p;
    p.staff_id = 0x01020304;
    p.club_id = -1;
    p.announce = DATE::from_day_of_year(10, 2001);
    p.retire = DATE::from_day_of_year(300, 2002);
    p.kind = RETIRE_INJURY;
    p.announced = 1;
    uint8_t b[PLANNED_RETIREMENT::BYTES];
    p.write_bytes(b);
    const std::vector<uint8_t> want = {4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 10, 0, 0xD1, 7, 0, 0, 0, 0,
                                       0x2C, 1, 0xD2, 7, 0, 0, 0, 0, 8, 1};
    EXPECT_EQ(std::vector<uint8_t>(b, b + sizeof b), want);
    const PLANNED_RETIREMENT back = PLANNED_RETIREMENT::read_bytes(b);
    EXPECT_EQ(back.staff_id, p.staff_id);
    EXPECT_EQ(back.retire, p.retire);
    EXPECT_EQ(back.kind, RETIRE_INJURY);

    REGEN_ENTRY q{7, 364, 2003};
    uint8_t c[REGEN_ENTRY::BYTES];
    std::fill(std::begin(c), std::end(c), 0xAA);
    q.write_bytes(c);
    EXPECT_EQ(std::vector<uint8_t>(c, c + sizeof c), (std::vector<uint8_t>{7, 0, 0, 0, 0x6C, 1, 0xD3, 7, 0, 0, 0, 0}));

    SPARE_RECORD s{5, -1, 2, 9};
    uint8_t e[SPARE_RECORD::BYTES];
    s.write_bytes(e);
    EXPECT_EQ(std::vector<uint8_t>(e, e + sizeof e),
              (std::vector<uint8_t>{5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 9, 0, 0, 0}));
}

// The save member: a whole round trip, an empty one, and damaged members
// that are refused whole.
class RegenMember : public Regen {
protected:
    fs::path dir;
    std::string archive;
    void SetUp() override {
        Regen::SetUp();
        dir = fs::temp_directory_path() / ("qx_regen_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        archive = (dir / "game.sav").string();
    }
    void TearDown() override {
        fs::remove_all(dir);
        Regen::TearDown();
    }
    void write_member(const std::vector<uint8_t>& bytes) {
        fs::remove(archive);
        ZFILE* z = zopen(archive.c_str(), "retire.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        ASSERT_TRUE(z);
        ASSERT_EQ(zwrite(bytes.data(), 1, bytes.size(), z), bytes.size());
        zclose(&z);
    }
};

TEST_F(RegenMember, ASaveLoadsBackAndAnAbsentOrEmptyMemberStartsEmpty) {
    regen->planned = {entry(3, RETIRE_TOO_OLD, 120, 230, 0, 2), entry(4, RETIRE_INJURY, 101, 101)};
    regen->queue = {{5, 90, 2001}};
    regen->spare_non_players = {{38, -1, -1, -1}};
    regen->spare_players = {{6, 1, 2, 6}, {7, 0, -1, 7}};
    ASSERT_TRUE(regen->save_to_disk(archive.c_str()));
    TEST_REGEN back;
    EXPECT_EQ(back.load_from_disk(archive.c_str()), 1);
    ASSERT_EQ(back.planned.size(), 2u);
    EXPECT_EQ(back.planned[0].club_id, 2);
    EXPECT_EQ(back.planned[1].kind, RETIRE_INJURY);
    ASSERT_EQ(back.queue.size(), 1u);
    EXPECT_EQ(back.queue[0].day, 90);
    EXPECT_EQ(back.spare_non_players.size(), 1u);
    ASSERT_EQ(back.spare_players.size(), 2u);
    EXPECT_EQ(back.spare_players[0].extra, 2);

    // Four empty blocks are four counts; they load as four empty lists.
    write_member(std::vector<uint8_t>(16, 0));
    EXPECT_EQ(back.load_from_disk(archive.c_str()), 1);
    EXPECT_TRUE(back.planned.empty() && back.queue.empty() && back.spare_players.empty());
    EXPECT_GE(back.planned.capacity(), 250u);

    TEST_REGEN fresh;
    const std::string other = (dir / "other.sav").string();
    ZFILE* z = zopen(other.c_str(), "news.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    ASSERT_TRUE(z);
    zclose(&z);
    EXPECT_EQ(fresh.load_from_disk(other.c_str()), 0);
    EXPECT_TRUE(fresh.load_error.empty());
}

TEST_F(RegenMember, ADamagedMemberIsRefusedWithItsReasonAndChangesNothing) {
    auto block = [](std::vector<uint8_t>& out, int32_t count, const std::vector<uint8_t>& records) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(count >> (8 * k)));
        out.insert(out.end(), records.begin(), records.end());
    };
    auto planned_bytes = [](int32_t staff) {
        PLANNED_RETIREMENT e = Regen::entry(staff, RETIRE_TOO_OLD, 120, 230);
        std::vector<uint8_t> b(PLANNED_RETIREMENT::BYTES);
        e.write_bytes(b.data());
        return b;
    };
    auto spare_bytes = [](int32_t record) {
        std::vector<uint8_t> b(SPARE_RECORD::BYTES);
        SPARE_RECORD{record, 0, -1, 0}.write_bytes(b.data());
        return b;
    };
    struct CASE {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<CASE> cases;
    {
        std::vector<uint8_t> b;
        block(b, 2, planned_bytes(3));  // two announced, one there
        cases.push_back({"cut short", b, "cut short"});
    }
    {
        std::vector<uint8_t> b;
        block(b, -1, {});
        cases.push_back({"negative count", b, "cut short"});
    }
    {
        std::vector<uint8_t> b;
        block(b, 1, planned_bytes(40));  // beyond the staff table
        block(b, 0, {});
        block(b, 0, {});
        block(b, 0, {});
        cases.push_back({"staff id", b, "names no staff member"});
    }
    {
        std::vector<uint8_t> b;
        std::vector<uint8_t> two = planned_bytes(3);
        const std::vector<uint8_t> again = planned_bytes(3);
        two.insert(two.end(), again.begin(), again.end());
        block(b, 2, two);
        block(b, 0, {});
        block(b, 0, {});
        block(b, 0, {});
        cases.push_back({"twice planned", b, "two planned retirements"});
    }
    {
        std::vector<uint8_t> b;
        block(b, 0, {});
        block(b, 0, {});
        block(b, 0, {});
        block(b, 1, spare_bytes(40));
        cases.push_back({"player record", b, "spare player record"});
    }
    {
        std::vector<uint8_t> b(16, 0);
        b.push_back(1);
        cases.push_back({"trailing", b, "bytes follow"});
    }
    for (const CASE& c : cases) {
        write_member(c.bytes);
        TEST_REGEN r;
        r.planned = {entry(1, RETIRE_TOO_OLD, 120, 230)};
        EXPECT_EQ(r.load_from_disk(archive.c_str()), -1) << c.name;
        EXPECT_NE(r.load_error.find(c.reason), std::string::npos) << c.name << ": " << r.load_error;
        ASSERT_EQ(r.planned.size(), 1u) << c.name;
        EXPECT_EQ(r.planned[0].staff_id, 1) << c.name;
    }
}

// Who retires and as what kind, from the decision rules with values far
// enough from every random bound that the draw does not matter.
TEST_F(Regen, TheRetirementKindsOfEachKindOfStaffMember) {
    DATABASE& d = database;
    struct CASE {
        const char* name;
        std::function<qx3_staff*()> make;
        int kind;  // 0: no retirement
    };
    qx3_club* running = &d.clubs[0];
    qx3_club* stopped = &d.clubs[1];
    const CASE cases[] = {
        {"chairman of 80", [&] { return non_player(0, 80, running, JOB_CHAIRMAN); }, RETIRE_NON_PLAYER},
        {"chairman of 70", [&] { return non_player(0, 70, running, JOB_CHAIRMAN); }, 0},
        {"scout of 65", [&] { return non_player(0, 65, running, JOB_SCOUT); }, RETIRE_NON_PLAYER},
        {"scout of 60", [&] { return non_player(0, 60, running, JOB_SCOUT); }, 0},
        {"physio of 66 at a club", [&] { return non_player(0, 66, running, JOB_PHYSIO); }, RETIRE_NON_PLAYER},
        {"physio of 61 at a club", [&] { return non_player(0, 61, running, JOB_PHYSIO); }, 0},
        {"unemployed of 65", [&] { return non_player(0, 65, nullptr, 0); }, RETIRE_NON_PLAYER},
        {"unemployed of 55", [&] { return non_player(0, 55, nullptr, 0); }, 0},
        {"neither data", [&] { return db.staff(0); }, RETIRE_NON_PLAYER},
        {"player of 46", [&] { return player(0, 46, running, 150, 9000); }, RETIRE_TOO_OLD},
        {"goalkeeper of 34", [&] {
             qx3_staff* s = player(0, 34, nullptr, 5, 100);
             s->player->positions[PP_GOALKEEPER] = 15;
             return s;
         }, 0},
        {"forward of 30 out of a club", [&] {
             qx3_staff* s = player(0, 30, nullptr, 5, 100);
             s->player->positions[PP_ATTACKER] = 15;
             return s;
         }, 0},
        {"midfielder of 35 out of a club", [&] { return player(0, 35, nullptr, 60, 9000); }, RETIRE_TOO_OLD},
        {"famous player of 33 at a club", [&] { return player(0, 33, running, 60, 7000); }, 0},
        {"good player of 33 in a running league", [&] { return player(0, 33, running, 120, 3000); }, 0},
        {"poor player of 33 out of a club", [&] { return player(0, 33, nullptr, 9, 5000); }, RETIRE_TOO_OLD},
        {"player of 33 without a contract", [&] { return player(0, 33, running, 60, 5000); }, RETIRE_TOO_OLD},
        {"little known player of 33 in a stopped league", [&] { return player(0, 33, stopped, 120, 3000); },
         RETIRE_TOO_OLD},
    };
    for (const CASE& c : cases) {
        for (int32_t i = 0; i < d.staff_count; ++i) {
            d.staff[i] = qx3_staff{};
            d.staff[i].id = i;
            d.staff[i].nation = &d.nations[0];
            d.staff[i].club_date_joined = {0, 1995, 0};
        }
        for (int k = 0; k < 6; ++k)
            for (qx3_staff*& slot : d.clubs[k].squad) slot = nullptr;
        d.players[0] = qx3_staff_player{};
        qx3_staff* s = c.make();
        PLANNED_RETIREMENT e;
        const bool retires = regen->decide_retirement(s, &e);
        EXPECT_EQ(retires ? e.kind : 0, c.kind) << c.name;
        if (retires) {
            EXPECT_EQ(e.staff_id, s->id) << c.name;
            EXPECT_EQ(e.club_id, s->club_contracted ? s->club_contracted->id : -1) << c.name;
            EXPECT_FALSE(e.retire < e.announce) << c.name;
        }
    }
}

TEST_F(Regen, RetirementDatesFollowTheKeyNationsChangeOver) {
    DATABASE& d = database;
    for (int k = 0; k < 20; ++k) {
        seed_random(100 + k);
        PLANNED_RETIREMENT e;
        qx3_staff* s = player(0, 46, &d.clubs[0]);
        ASSERT_TRUE(regen->decide_retirement(s, &e));
        // Announced within 95 days of tomorrow; stops in the 30 days from
        // the change-over of the next year (the entry's year step).
        EXPECT_EQ(e.announce.year, 2001);
        EXPECT_GE(e.announce.day, 101);
        EXPECT_LE(e.announce.day, 195);
        EXPECT_EQ(e.retire.year, 2002);
        EXPECT_GE(e.retire.day, 220);
        EXPECT_LE(e.retire.day, 249);
    }
    // Without a club and a nation both dates are tomorrow.
    qx3_staff* lone = player(1, 46, nullptr);
    lone->nation = nullptr;
    PLANNED_RETIREMENT e;
    ASSERT_TRUE(regen->decide_retirement(lone, &e));
    EXPECT_EQ(e.announce, DATE::from_day_of_year(101, 2001));
    EXPECT_EQ(e.retire, e.announce);
    // A hardship retirement is today, and never of a man on a shortlist.
    qx3_staff* poor = player(2, 24, nullptr, 30, 100);
    ASSERT_TRUE(regen->decide_hardship_retirement(poor, &e));
    EXPECT_EQ(e.kind, RETIRE_HARDSHIP);
    EXPECT_EQ(e.announce, current_date);
    EXPECT_EQ(e.retire, current_date);
    regen_services.is_shortlisted = [](qx3_staff*) { return true; };
    EXPECT_FALSE(regen->decide_hardship_retirement(poor, &e));
}

TEST_F(Regen, PlanningSkipsTheHumanManagersThePlannedAndTheAnnounced) {
    DATABASE& d = database;
    for (int32_t i = 0; i < d.staff_count; ++i) player(i, 46, nullptr);
    set_retirement_state(db.staff(2), 1);
    regen->planned = {entry(3, RETIRE_INJURY, 101, 101)};
    regen->plan_retirements();
    std::vector<int32_t> ids;
    for (const PLANNED_RETIREMENT& e : regen->planned) ids.push_back(e.staff_id);
    std::sort(ids.begin(), ids.end());
    std::vector<int32_t> want;
    for (int32_t i = 0; i < 24; ++i)
        if (i != 2) want.push_back(i);
    EXPECT_EQ(ids, want);
    EXPECT_EQ(regen->find_retirement_entry(db.staff(3), 1)->kind, RETIRE_INJURY);
    EXPECT_EQ(regen->find_retirement_entry(db.staff(3), 0), nullptr);
}

// The daily loop: what happens to each entry, in list order, on day 150.
TEST_F(Regen, TheDailyLoopAnnouncesCarriesOutAndStopsWhereTheRulesSay) {
    current_date = DATE::from_day_of_year(150, 2001);
    DATABASE& d = database;
    human_clubs = {&d.clubs[2]};
    // 0: due hardship at a human club, 34 years old: retires at once
    //    without an announcement; 1: due, 25 and at a club: plays on;
    // 2: announce date passed: announced; 3: already announced and not
    //    due: the loop stops; 4: would be announced but comes after.
    qx3_staff* hard = player(0, 34, &d.clubs[2]);
    qx3_staff* young = player(1, 25, &d.clubs[3]);
    qx3_staff* ready = player(2, 36, &d.clubs[2]);
    qx3_staff* waiting = player(3, 36, &d.clubs[2]);
    qx3_staff* after = player(4, 36, &d.clubs[2]);
    set_retirement_state(waiting, 1);
    regen->planned = {entry(0, RETIRE_HARDSHIP, 148, 148, 0, 2), entry(1, RETIRE_HARDSHIP, 148, 148, 0, 3),
                      entry(2, RETIRE_TOO_OLD, 149, 200, 0, 2), entry(3, RETIRE_TOO_OLD, 140, 210, 1, 2),
                      entry(4, RETIRE_TOO_OLD, 149, 220, 0, 2)};
    regen->carry_out_retirements();
    EXPECT_EQ(count_sent(NEWS_RETIREMENT_DECISION), 1);
    ASSERT_EQ(count_sent(NEWS_RETIREMENT), 1);
    for (const SENT& s : sent)
        if (s.type == NEWS_RETIREMENT) {
            EXPECT_EQ(s.item.arguments[0], 0);
            EXPECT_EQ(s.item.arguments[4], RETIRE_HARDSHIP);
            EXPECT_EQ(s.item.arguments[5], 0);
        } else {
            EXPECT_EQ(s.item.arguments[0], 2);
        }
    EXPECT_EQ(get_retirement_state(hard), 2);
    EXPECT_EQ(hard->club_contracted, nullptr);
    EXPECT_EQ(get_retirement_state(young), 0);
    EXPECT_EQ(young->club_contracted, &d.clubs[3]);
    EXPECT_EQ(get_retirement_state(ready), 1);
    EXPECT_EQ(get_retirement_state(after), 0);
    std::vector<int32_t> left;
    for (const PLANNED_RETIREMENT& e : regen->planned) left.push_back(e.staff_id);
    EXPECT_EQ(left, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_FALSE(regen->planned[2].announced);
    ASSERT_EQ(regen->queue.size(), 1u);
    EXPECT_EQ(regen->queue[0].staff_id, 0);
}

TEST_F(Regen, ARetiringPlayerWithNonPlayerDataStaysOnAsStaff) {
    DATABASE& d = database;
    current_date = DATE::from_day_of_year(150, 2001);
    qx3_staff* s = player(5, 36, &d.clubs[0]);
    s->non_player = &d.non_players[5];
    s->club_job = JOB_PLAYER_MANAGER;
    d.clubs[0].manager = s;
    regen->planned = {entry(5, RETIRE_TOO_OLD, 100, 140, 1, 0)};
    regen->carry_out_retirements();
    EXPECT_EQ(s->player, nullptr);
    EXPECT_EQ(s->club_job, JOB_MANAGER);
    EXPECT_EQ(s->club_contracted, &d.clubs[0]);
    EXPECT_EQ(s->classification, 1);
    EXPECT_EQ(get_retirement_state(s), 0);
    EXPECT_EQ(std::count(std::begin(d.clubs[0].squad), std::end(d.clubs[0].squad), s), 0);
    ASSERT_EQ(regen->spare_players.size(), 1u);
    EXPECT_EQ(regen->spare_players[0].record_id, 5);
    EXPECT_TRUE(regen->queue.empty());
}

TEST_F(Regen, AManagerWhoRetiresLeavesHisJobAndWaitsForANewLife) {
    DATABASE& d = database;
    current_date = DATE::from_day_of_year(150, 2001);
    qx3_staff* s = non_player(6, 70, &d.clubs[1], JOB_MANAGER);
    d.clubs[1].manager = s;
    regen->planned = {entry(6, RETIRE_NON_PLAYER, 100, 140, 1, 1)};
    regen->carry_out_retirements();
    EXPECT_EQ(d.clubs[1].manager, nullptr);
    EXPECT_EQ(s->club_contracted, nullptr);
    EXPECT_EQ(s->club_job, 0);
    EXPECT_EQ(get_retirement_state(s), 2);
    ASSERT_EQ(regen->queue.size(), 1u);
    // 70 years old: from tomorrow to 65 days on.
    EXPECT_GE(regen->queue[0].day, 151);
    EXPECT_LE(regen->queue[0].day, 215);
    ASSERT_EQ(regen->spare_non_players.size(), 1u);
    EXPECT_EQ(regen->spare_non_players[0].record_id, 6);
}

// A retired player waiting for his new life is not retired again by a
// career-ending injury, nor queued a second time: his record would be
// listed twice and given to two new players.
TEST_F(Regen, ARecordWaitingForANewLifeIsNeitherRetiredAgainNorQueuedTwice) {
    current_date = DATE::from_day_of_year(150, 2001);
    qx3_staff* s = player(7, 38, nullptr, 60, 9000);
    regen->planned = {entry(7, RETIRE_TOO_OLD, 100, 140, 1)};
    regen->carry_out_retirements();
    ASSERT_EQ(get_retirement_state(s), 2);
    ASSERT_EQ(regen->queue.size(), 1u);
    ASSERT_EQ(regen->spare_players.size(), 1u);
    regen->plan_injury_retirement(s, 300);
    EXPECT_TRUE(regen->planned.empty());
    regen->queue_for_regeneration(7, current_date);
    EXPECT_EQ(regen->queue.size(), 1u);
    EXPECT_EQ(regen->spare_players.size(), 1u);
}

TEST_F(Regen, WithFewSpareNonPlayerRecordsARetiringPlayerIsQueued) {
    current_date = DATE::from_day_of_year(150, 2001);
    regen->spare_non_players = {{30, 0, -1, -1}, {31, 0, -1, -1}};
    for (int k = 0; k < 5; ++k) {
        qx3_staff* s = player(7 + k, 38, nullptr, 60, 9000);
        s->professionalism = 20;
        s->int_apps = 100;
        regen->planned.push_back(entry(7 + k, RETIRE_TOO_OLD, 100, 140, 1));
    }
    regen->carry_out_retirements();
    EXPECT_EQ(regen->spare_non_players.size(), 2u);
    EXPECT_EQ(regen->queue.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(db.staff(7 + k)->non_player, nullptr);
}

// The regeneration pass: a new player from a spare record, the wait for
// one, and a queue head naming nobody.
TEST_F(Regen, AQueuedRecordBecomesANewPlayerFromTheFirstSpareRecord) {
    DATABASE& d = database;
    current_date = DATE::from_day_of_year(150, 2001);
    qx3_staff* s = non_player(8, 70, nullptr, 0);
    set_retirement_state(s, 2);
    s->int_apps = 40;
    d.players[20].potential_ability = 120;
    for (int8_t& p : d.players[20].positions) p = 1;
    d.players[20].positions[PP_DEFENDER] = 20;
    regen->queue = {{8, 149, 2001}, {9, 150, 2001}};
    // No spare record yet: the record waits.
    regen->regenerate_players();
    EXPECT_EQ(regen->queue.size(), 2u);
    EXPECT_EQ(s->player, nullptr);
    // With one, the head is regenerated; the entry dated today waits until
    // tomorrow.
    regen->spare_players = {{20, 1, 2, 3}};
    regen->regenerate_players();
    ASSERT_EQ(regen->queue.size(), 1u);
    EXPECT_EQ(regen->queue[0].staff_id, 9);
    ASSERT_EQ(s->player, &d.players[20]);
    EXPECT_TRUE(regen->spare_players.empty());
    EXPECT_EQ(get_retirement_state(s), 0);
    EXPECT_TRUE(is_regenerated(s));
    EXPECT_EQ(s->classification, 2);
    EXPECT_EQ(s->non_player, nullptr);
    EXPECT_EQ(s->int_apps, 0);
    EXPECT_EQ(s->club_job, JOB_PLAYER);
    // No national side, so no national job: a load would clear one.
    EXPECT_EQ(s->nation_job, 0);
    EXPECT_EQ(s->nation_contracted, nullptr);
    EXPECT_EQ(s->nation, &d.nations[1]);
    EXPECT_EQ(d.players[20].positions[PP_DEFENDER], 20);
    EXPECT_GE(s->year_of_birth, 15);
    EXPECT_LE(s->year_of_birth, 26);
}

TEST_F(Regen, AQueueHeadNamingNobodyIsDroppedWithOneReportAndThePassGoesOn) {
    current_date = DATE::from_day_of_year(150, 2001);
    qx3_staff* s = non_player(8, 70, nullptr, 0);
    set_retirement_state(s, 2);
    regen->spare_players = {{20, 0, -1, 3}};
    regen->queue = {{4000, 140, 2001}, {8, 141, 2001}};
    testing::internal::CaptureStderr();
    regen->regenerate_players();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(regen->queue.empty());
    EXPECT_EQ(s->player, &database.players[20]);
    size_t reports = 0;
    for (size_t at = err.find("player_regen"); at != std::string::npos; at = err.find("player_regen", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << err;
}

// The new players' ages, abilities and reputations by the size of their
// nation, over many regenerations.
TEST_F(Regen, NewPlayersStayInTheirRanges) {
    DATABASE& d = database;
    current_date = DATE::from_day_of_year(150, 2001);
    d.nations[2].number_staff = 100;  // a small nation
    struct BAND {
        int nation;
        int youngest, oldest;
    } bands[] = {{1, 15, 26}, {2, 17, 27}};
    for (const BAND& b : bands) {
        for (int k = 0; k < 60; ++k) {
            seed_random(1000 + k);
            qx3_staff* s = db.staff(8);
            *s = qx3_staff{};
            s->id = 8;
            set_retirement_state(s, 2);
            staff_runtime_table[8].interest_flags |= 0x0F;
            qx3_staff_player& p = d.players[20];
            p = qx3_staff_player{};
            p.id = 20;
            p.potential_ability = static_cast<int16_t>(1 + (k * 7) % 200);
            for (int8_t& a : p.attributes) a = static_cast<int8_t>(1 + k % 20);
            regen->spare_players = {{20, b.nation, -1, 3}};
            regen->queue = {{8, 140, 2001}};
            regen->regenerate_players();
            ASSERT_EQ(s->player, &p);
            EXPECT_GE(s->year_of_birth, b.youngest) << b.nation << " " << k;
            EXPECT_LE(s->year_of_birth, b.oldest) << b.nation << " " << k;
            EXPECT_GE(p.current_ability, 1);
            EXPECT_LE(p.current_ability, std::max<int16_t>(p.potential_ability, 1));
            EXPECT_GE(p.home_reputation, 1);
            EXPECT_GE(p.current_reputation, 1);
            EXPECT_GE(p.world_reputation, 1);
            for (int a : {PA_ACCELERATION, PA_PACE, PA_AGILITY, PA_JUMPING, PA_NATURAL_FITNESS, PA_WORK_RATE,
                          PA_STAMINA, PA_STRENGTH, PA_ANTICIPATION, PA_DECISIONS}) {
                EXPECT_GE(p.attributes[a], 1) << a;
                EXPECT_LE(p.attributes[a], 20) << a;
            }
            EXPECT_EQ(staff_runtime_table[8].interest_flags & 0x0F, 0);
            EXPECT_EQ(staff_runtime_table[8].national_playing_time, static_cast<uint8_t>(-100));
            if (!s->club_contracted && s->year_of_birth < 20) {
                EXPECT_LE(p.current_reputation, 1250);
                EXPECT_LE(p.home_reputation, 1250);
                EXPECT_EQ(p.world_reputation, 1);
            }
        }
    }
}

TEST_F(Regen, AYoungsterOfAPlayedNationFindsAClubAndItsHumanManagerHears) {
    DATABASE& d = database;
    current_date = DATE::from_day_of_year(150, 2001);
    human_clubs = {&d.clubs[0], &d.clubs[1], &d.clubs[2], &d.clubs[3], &d.clubs[4], &d.clubs[5]};
    int joined = 0, told = 0;
    for (int k = 0; k < 40; ++k) {
        seed_random(500 + k);
        for (int c = 0; c < 6; ++c)
            for (qx3_staff*& slot : d.clubs[c].squad) slot = nullptr;
        qx3_staff* s = db.staff(8);
        *s = qx3_staff{};
        s->id = 8;
        set_retirement_state(s, 2);
        d.players[20] = qx3_staff_player{};
        d.players[20].id = 20;
        d.players[20].potential_ability = 100;
        regen->spare_players = {{20, 0, -1, 3}};
        regen->queue = {{8, 140, 2001}};
        const size_t before = sent.size();
        regen->regenerate_players();
        if (s->club_contracted) {
            ++joined;
            EXPECT_EQ(std::count(std::begin(s->club_contracted->squad), std::end(s->club_contracted->squad), s), 1);
            if (s->year_of_birth < 19 && sent.size() > before) {
                ++told;
                EXPECT_EQ(sent.back().type, NEWS_YOUTH_PROMOTION);
                EXPECT_EQ(sent.back().item.arguments[4], s->club_contracted->id);
            }
        }
    }
    EXPECT_GT(joined, 0);
    EXPECT_GT(told, 0);
}

}  // namespace
