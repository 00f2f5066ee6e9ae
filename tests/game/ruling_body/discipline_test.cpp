// The discipline manager and its ruling bodies: which bodies exist, bans
// merged, stored, counted and expired, suspensions, the English and the
// world body's card rules, the sending-off scale, "discipline.dat" and its
// bad input, and the obscene-gesture incident.
#include "discipline_manager.h"

#include "Database_preferences.h"
#include "accessor_fixture.h"
#include "comp.h"
#include "fixture.h"
#include "game_state.h"
#include "index.h"
#include "llist.h"
#include "obscene_gesture.h"
#include "../../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class PlainComp : public COMP {
public:
    bool is_club_in_comp(const qx3_club*) override { return true; }
    bool update_club_standing(qx3_club*) override { return false; }
};

class DisciplineTest : public ::testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    TinyDb db{2, 4, 40};
    DATE saved_date = current_date;
    int32_t saved_england = well_known::ENGLAND, saved_scotland = well_known::SCOTLAND;
    qx3_club_comp comps[2];
    PlainComp league, cup;
    std::unique_ptr<DISCIPLINE_MANAGER> m;
    std::vector<STAFF_STATE> saved_runtime = staff_runtime_table;
    qx3_club_comp* saved_comps = nullptr;
    int32_t saved_comp_count = 0;

    void SetUp() override {
        current_date = DATE::from_day_month_year(10, 9, 1999);
        well_known::ENGLAND = 0;
        well_known::SCOTLAND = 1;
        db.nation(0)->league_selection = 2;
        comps[0].id = 0;
        comps[1].id = 1;
        saved_comps = database.club_comps;
        saved_comp_count = database.club_comp_count;
        database.club_comps = comps;
        database.club_comp_count = 2;
        for (int i = 0; i < 40; ++i) db.staff(i)->nation = db.nation(0);
        league.marker = RB_ENGLAND_INDEX;
        cup.marker = RB_INTERNATIONAL_INDEX;
        comp_table.assign(2, nullptr);
        comp_table[0] = &league;
        comp_table[1] = &cup;
        for (int i = 0; i < 4; ++i) {
            db.club(i)->nation = db.nation(0);
            db.club(i)->division = &comps[0];
        }
        for (int i = 0; i < 20; ++i) db.player(i)->club_contracted = db.club(i % 2);
        remake();
    }
    void TearDown() override {
        discipline_manager = nullptr;
        m.reset();
        comp_table.clear();
        database.club_comps = saved_comps;
        database.club_comp_count = saved_comp_count;
        current_date = saved_date;
        well_known::ENGLAND = saved_england;
        well_known::SCOTLAND = saved_scotland;
        staff_runtime_table = saved_runtime;
    }
    void remake() {
        m = std::make_unique<DISCIPLINE_MANAGER>(nullptr);
        discipline_manager = m.get();
    }
    RULING_BODY* england() { return m->body(RB_ENGLAND_INDEX); }
    FIXTURE fixture(const DATE& d, int16_t season = 1999) {
        FIXTURE f;
        f.comp_id = 0;
        f.comp = &comps[0];
        f.home_id = 0;
        f.away_id = 1;
        f.home = db.club(0);
        f.away = db.club(1);
        f.set_date(d);
        f.season_year = season;
        return f;
    }
    BAN match_ban(uint8_t matches, uint8_t body = RB_ENGLAND_INDEX) {
        BAN b;
        b.matches = matches;
        b.start_date = current_date;
        b.bodies[0] = body;
        b.reason = BAN_YELLOW_CARDS;
        return b;
    }
    const BAN* ban_of(int staff, int slot = 0) { return m->current_ban(staff, slot); }
    RULING_BODY* install(int index) {
        m->bodies[static_cast<size_t>(index)] = make_ruling_body(m.get(), index);
        return m->body(index);
    }
    // One player's line through the body.
    void play(RULING_BODY* b, int staff, uint8_t yellows, uint8_t red = 0, uint8_t code0 = 1, uint8_t code1 = 1) {
        CARD_LINE line;
        line.staff_index = staff;
        line.yellow_cards = yellows;
        line.red_card = red;
        line.card_codes[0] = code0;
        line.card_codes[1] = code1;
        FIXTURE f = fixture(current_date);
        b->process_cards(line, &f);
    }
};

TEST_F(DisciplineTest, BodiesExistOnlyForTheNationsInPlay) {
    for (int i : {0, 1, 2, int{RB_ENGLAND_INDEX}}) EXPECT_NE(m->body(i), nullptr) << i;
    for (int i : {3, 8, int{RB_SCOTLAND_LEAGUE_INDEX}, int{RB_SCOTLAND_CUP_INDEX}, int{RB_OCEANIA_INDEX}, 40})
        EXPECT_EQ(m->body(i), nullptr) << i;
    db.nation(1)->league_selection = 1;
    remake();
    EXPECT_NE(m->body(RB_SCOTLAND_LEAGUE_INDEX), nullptr);
    EXPECT_NE(m->body(RB_SCOTLAND_CUP_INDEX), nullptr);
    EXPECT_EQ(m->body(RB_SCOTLAND_CUP_INDEX)->link_slot, 1);
    EXPECT_EQ(england()->severity_scale, 5);
    EXPECT_EQ(m->body(RB_INTERNATIONAL_INDEX)->link_slot, 3);
}

TEST_F(DisciplineTest, BansMergeIntoTheCurrentBan) {
    BAN two = match_ban(2);
    m->add_ban(3, two);
    EXPECT_FALSE(two.ban_flags & BAN_FURTHER);
    BAN one = match_ban(1);
    m->add_ban(3, one);
    ASSERT_NE(ban_of(3), nullptr);
    EXPECT_EQ(ban_of(3)->matches, 3);
    EXPECT_TRUE(ban_of(3)->ban_flags & BAN_FURTHER);
    EXPECT_TRUE(one.ban_flags & BAN_FURTHER);
    EXPECT_EQ(m->bans.size(), 1u);
    // A time ban adds days; the free record is reused.
    m->remove_ban(3, 0);
    EXPECT_EQ(ban_of(3), nullptr);
    EXPECT_TRUE(m->bans[0].is_free());
    BAN time = match_ban(255);
    time.days = 30;
    m->add_ban(4, time);
    EXPECT_EQ(m->bans.size(), 1u);
    EXPECT_EQ(ban_of(4)->days, 30);
}

TEST_F(DisciplineTest, MatchBansCountOnlyFromTheirStartAndWithTheCountFlag) {
    BAN b = match_ban(3);
    b.start_date = current_date.add_days(2);
    m->add_ban(5, b);
    m->count_ban_match(5, RB_ENGLAND_INDEX, true);  // before the start
    EXPECT_EQ(ban_of(5)->matches_served, 0);
    current_date = current_date.add_days(2);
    m->count_ban_match(5, RB_ENGLAND_INDEX, false);
    EXPECT_EQ(ban_of(5)->matches_served, 0);
    m->count_ban_match(5, RB_ENGLAND_INDEX, true);
    m->count_ban_match(5, RB_ENGLAND_INDEX, true);
    EXPECT_EQ(ban_of(5)->matches_served, 2);
    m->count_ban_match(5, RB_ENGLAND_INDEX, true);
    EXPECT_EQ(ban_of(5), nullptr);
    LLIST* history = m->get_ban_history(5);
    ASSERT_NE(history, nullptr);
    ASSERT_NE(history->head, nullptr);
    EXPECT_EQ(BAN::read_bytes(static_cast<const uint8_t*>(history->head->data)).matches, 3);
    EXPECT_EQ(history->head->next, nullptr);
    delete history;
}

TEST_F(DisciplineTest, TimeBansEndOnTheFirstCheckAfterTheirLength) {
    BAN b = match_ban(255);
    b.days = 10;
    m->add_ban(6, b);
    EXPECT_TRUE(m->is_suspended(db.staff(6), &comps[0], 0, nullptr));
    current_date = current_date.add_days(9);
    EXPECT_TRUE(m->is_suspended(db.staff(6), &comps[0], 0, nullptr));
    current_date = current_date.add_days(1);
    EXPECT_FALSE(m->is_suspended(db.staff(6), &comps[0], 0, nullptr));
    EXPECT_EQ(ban_of(6), nullptr);
}

TEST_F(DisciplineTest, IsBannedLooksAheadBySignedMatches) {
    struct CASE {
        uint8_t matches, served;
        int16_t ahead;
        bool banned;
    };
    const CASE cases[] = {{2, 1, 1, true}, {1, 0, 1, true}, {1, 0, 2, false}, {2, 1, 0, true}, {3, 2, 2, false}};
    for (const CASE& c : cases) {
        remake();
        BAN b = match_ban(c.matches);
        m->add_ban(7, b);
        m->bans[0].matches_served = c.served;
        EXPECT_EQ(m->is_suspended(db.staff(7), &comps[0], c.ahead, nullptr), c.banned)
            << int(c.matches) << " " << int(c.served) << " " << c.ahead;
    }
    // A ban under another body does not count in this competition; a global
    // world ban counts everywhere.
    remake();
    BAN b = match_ban(1);
    m->add_ban(8, b);
    EXPECT_FALSE(m->is_suspended(db.staff(8), &comps[1], 0, nullptr));
    BAN world;
    world.matches = 255;
    world.days = 90;
    world.start_date = current_date;
    world.bodies[3] = 0;
    world.ban_flags = BAN_GLOBAL;
    m->add_ban(9, world);
    EXPECT_TRUE(m->is_suspended(db.staff(9), &comps[0], 0, nullptr));
    ASSERT_EQ(m->world_bans.size(), 1u);
    EXPECT_EQ(m->world_bans[0], (WORLD_BAN_ENTRY{9, 0}));
    m->remove_ban(9, m->staff_records[9].links[3].entry >= 0 ? m->body(0)->entries[0].ban_index : -1);
    EXPECT_TRUE(m->world_bans.empty());
}

TEST_F(DisciplineTest, WorldBanIndexOrdersByNationThenStaff) {
    EXPECT_EQ(compare_world_ban_entries({3, 1}, {2, 2}), -1);
    EXPECT_EQ(compare_world_ban_entries({3, 2}, {2, 2}), 1);
    EXPECT_EQ(compare_world_ban_entries({-1, 2}, {2, 2}), 0);
    EXPECT_EQ(compare_world_ban_entries({2, 2}, {-1, 2}), 0);
}

TEST_F(DisciplineTest, SendingOffScale) {
    struct CASE {
        uint8_t severity;
        int m9, m10, m11, m12;
    };
    const CASE cases[] = {{1, 0, 0, 4, 13},  {5, 1, 2, 6, 19},  {7, 1, 2, 6, 21},  {8, 2, 2, 7, 23},
                          {10, 2, 3, 8, 26}, {12, 2, 3, 8, 28}, {17, 3, 5, 10, 35}};
    RULING_BODY* b = england();
    for (const CASE& c : cases) {
        b->severity_scale = c.severity;
        const int want[4] = {c.m9, c.m10, c.m11, c.m12};
        for (int k = 0; k < 4; ++k) {
            CARD_LINE line;
            line.staff_index = 1;
            line.red_card = 1;
            line.card_codes[0] = static_cast<uint8_t>(9 + k);
            PENDING_BAN p;
            const int made = b->make_sending_off_ban(p, line, true);
            EXPECT_EQ(made ? p.ban.matches : 0, want[k]) << int(c.severity) << " code " << 9 + k;
            if (made) {
                EXPECT_EQ(p.ban.reason, BAN_MISCONDUCT);
                PENDING_BAN d;
                b->make_sending_off_ban(d, line, false);
                EXPECT_EQ(d.ban.days, 7 * want[k]);
                EXPECT_EQ(d.ban.matches, 255);
            }
        }
    }
    // Two yellow cards never qualify; one makes the second code count.
    CARD_LINE two;
    two.yellow_cards = 2;
    two.red_card = 1;
    two.card_codes[0] = two.card_codes[1] = 11;
    PENDING_BAN p;
    EXPECT_EQ(b->make_sending_off_ban(p, two, true), 0);
    CARD_LINE one = two;
    one.yellow_cards = 1;
    one.card_codes[0] = 3;
    EXPECT_EQ(b->make_sending_off_ban(p, one, true), 1);
}

TEST_F(DisciplineTest, EnglishYellowCardsBanByTheirDateCutOffs) {
    struct CASE {
        uint8_t before, yellows;
        int day, month, year;
        int matches;  // 0: no ban
    };
    const CASE cases[] = {
        {4, 1, 28, 1, 2000, 1},  // 28 February of the season's second year
        {4, 1, 2, 2, 2000, 0},   // 2 March
        {9, 1, 10, 3, 2000, 2},  // before the Monday after the second Sunday of April (10 April 2000)
        {9, 1, 11, 3, 2000, 0},  // on it
        {14, 1, 20, 4, 2000, 3}, {19, 1, 1, 4, 2000, 4}, {3, 2, 1, 9, 1999, 1}, {3, 1, 1, 9, 1999, 0},
    };
    for (const CASE& c : cases) {
        remake();
        current_date = DATE::from_day_month_year(c.day, c.month, c.year);
        PLAYER_DISCIPLINE* e = england()->get_player_entry(2, true);
        e->yellow_cards = c.before;
        FIXTURE f = fixture(current_date);
        CARD_LINE line;
        line.staff_index = 2;
        line.yellow_cards = c.yellows;
        england()->process_cards(line, &f);
        const BAN* b = ban_of(2);
        EXPECT_EQ(b ? b->matches : 0, c.matches) << c.day << "/" << c.month + 1 << "/" << c.year;
        EXPECT_EQ(england()->get_player_entry(2, false)->yellow_cards, c.before + c.yellows);
        if (b) {
            EXPECT_EQ(b->start_date, current_date.add_days(14));
            EXPECT_EQ(b->reason, BAN_YELLOW_CARDS);
            EXPECT_EQ(b->reason_count, c.before + c.yellows);
        }
    }
}

TEST_F(DisciplineTest, EnglishRedCardsAddTheSeasonsEarlierOnes) {
    struct CASE {
        uint8_t yellows, code, earlier_reds;
        int matches;
    };
    const CASE cases[] = {{0, 10, 0, 3}, {0, 12, 0, 4}, {0, 8, 0, 1}, {0, 13, 0, 3}, {2, 12, 0, 1}, {0, 9, 2, 5}};
    for (const CASE& c : cases) {
        remake();
        PLAYER_DISCIPLINE* e = england()->get_player_entry(2, true);
        e->red_cards = c.earlier_reds;
        FIXTURE f = fixture(current_date);
        CARD_LINE line;
        line.staff_index = 2;
        line.yellow_cards = c.yellows;
        line.red_card = 1;
        line.card_codes[0] = line.card_codes[1] = c.code;
        england()->process_cards(line, &f);
        ASSERT_NE(ban_of(2), nullptr);
        EXPECT_EQ(ban_of(2)->matches, c.matches) << int(c.code);
        EXPECT_EQ(ban_of(2)->reason, BAN_RED_CARD);
        EXPECT_EQ(england()->get_player_entry(2, false)->red_cards, c.earlier_reds + 1);
    }
}

TEST_F(DisciplineTest, WarningsOneCardFromABan) {
    struct CASE {
        int body;
        uint8_t yellows;
        int day;
        bool warned;
    };
    const CASE cases[] = {{RB_ENGLAND_INDEX, 4, 50, true},  {RB_ENGLAND_INDEX, 4, 150, false},
                          {RB_ENGLAND_INDEX, 4, 200, true}, {RB_ENGLAND_INDEX, 9, 150, true},
                          {RB_ENGLAND_INDEX, 8, 50, false}, {RB_INTERNATIONAL_INDEX, 1, 50, true},
                          {RB_INTERNATIONAL_INDEX, 2, 50, false}, {RB_EUROPE_INDEX, 2, 50, true},
                          {RB_EUROPE_INDEX, 3, 50, false}};
    for (const CASE& c : cases) {
        current_date = DATE::from_day_of_year(static_cast<int16_t>(c.day), 2000);
        PLAYER_DISCIPLINE e;
        e.yellow_cards = c.yellows;
        EXPECT_EQ(m->body(c.body)->get_ban_warning(e, nullptr, nullptr, nullptr) != 0, c.warned)
            << c.body << " " << int(c.yellows) << " " << c.day;
    }
}

TEST_F(DisciplineTest, WorldBodyBooksEverySecondMatchAndKeepsCardsOverSeasons) {
    RULING_BODY* world = m->body(RB_INTERNATIONAL_INDEX);
    FIXTURE f = fixture(current_date);
    CARD_LINE line;
    line.staff_index = 11;
    line.yellow_cards = 2;
    world->process_cards(line, &f);
    EXPECT_EQ(m->current_ban(11, 3), nullptr);
    world->process_cards(line, &f);
    ASSERT_NE(m->current_ban(11, 3), nullptr);
    EXPECT_EQ(m->current_ban(11, 3)->matches, 1);
    EXPECT_EQ(m->current_ban(11, 3)->reason_count, 2);
    CARD_LINE other;
    other.staff_index = 12;
    other.yellow_cards = 1;
    world->process_cards(other, &f);
    world->expire_card_counts();
    EXPECT_EQ(world->get_player_entry(12, false)->yellow_cards, 1);
}

TEST_F(DisciplineTest, SeasonExpiryKeepsYoungBansAndDropsOldOnes) {
    BAN last_year = match_ban(2);
    last_year.start_date = DATE::from_day_month_year(1, 5, 1998);
    m->add_ban(13, last_year);
    england()->get_player_entry(13, false)->yellow_cards = 7;
    BAN old = match_ban(2);
    old.start_date = DATE::from_day_month_year(1, 5, 1997);
    m->add_ban(14, old);
    england()->get_player_entry(15, true)->yellow_cards = 3;  // no ban
    m->start_comp_season(&comps[0]);
    ASSERT_NE(ban_of(13), nullptr);
    EXPECT_EQ(england()->get_player_entry(13, false)->yellow_cards, 0);
    EXPECT_EQ(ban_of(14), nullptr);
    EXPECT_EQ(england()->get_player_entry(14, false), nullptr);
    EXPECT_EQ(england()->get_player_entry(15, false), nullptr);
    EXPECT_EQ(england()->entries.size(), 1u);
    EXPECT_EQ(m->staff_records[13].links[0].entry, 0);
}

TEST_F(DisciplineTest, PendingBansWaitForTheirDateInOrder) {
    england()->get_player_entry(16, true);
    england()->get_player_entry(17, true);
    PENDING_BAN tomorrow, today;
    tomorrow.ban = match_ban(1);
    tomorrow.staff_index = 16;
    tomorrow.date = current_date.add_days(1);
    today.ban = match_ban(1);
    today.staff_index = 17;
    today.date = current_date;
    england()->pending_bans = {tomorrow, today};
    m->daily_update(current_date);
    EXPECT_EQ(ban_of(17), nullptr);  // held back by the earlier record
    current_date = current_date.add_days(1);
    m->daily_update(current_date);
    EXPECT_NE(ban_of(16), nullptr);
    EXPECT_NE(ban_of(17), nullptr);
    EXPECT_TRUE(england()->pending_bans.empty());
    // A pending ban of a player without an entry is dropped.
    PENDING_BAN lost = today;
    lost.staff_index = 30;
    england()->pending_bans = {lost};
    m->daily_update(current_date);
    EXPECT_EQ(ban_of(30), nullptr);
    EXPECT_TRUE(england()->pending_bans.empty());
}

TEST_F(DisciplineTest, BanRecordBytes) {
    BAN b;
    b.matches = 3;
    b.matches_served = 1;
    b.days = -1;
    b.start_date = DATE::from_day_of_year(300, 1999);
    b.bodies[0] = 9;
    b.bodies[3] = 0;
    b.reason = 2;
    b.reason_count = 1;
    b.ban_flags = 3;
    uint8_t bytes[BAN::BYTES];
    b.write_bytes(bytes);
    const std::vector<uint8_t> want = {3, 1, 0xFF, 0xFF, 0x2C, 0x01, 0xCF, 0x07, 0, 0, 0, 0,
                                       9, 0xFF, 0xFF, 0, 2, 1, 0, 3};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + BAN::BYTES), want);
    EXPECT_EQ(BAN::read_bytes(bytes), b);
}

TEST_F(DisciplineTest, EmptySaveHasFreshRecordsEmptyBodiesAndThreeZeros) {
    const std::vector<uint8_t> bytes = m->encode_member();
    // 40 staff records, four bodies (0, 1, 2, 9) of an int32 and an int16,
    // then the three int16 counts.
    ASSERT_EQ(bytes.size(), 40u * 29 + 4 * 6 + 6);
    for (int i = 0; i < 28; ++i) EXPECT_EQ(bytes[static_cast<size_t>(i)], 0xFF);
    EXPECT_EQ(bytes[28], 0);
    for (size_t i = 40 * 29; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;
    std::string why;
    EXPECT_TRUE(m->decode_member(bytes.data(), bytes.size(), &why)) << why;
    EXPECT_EQ(m->encode_member(), bytes);
}

TEST_F(DisciplineTest, RoundTripGivesTheSameBytes) {
    BAN a = match_ban(2);
    m->add_ban(1, a);
    BAN w;
    w.matches = 255;
    w.days = 90;
    w.bodies[3] = 0;
    w.ban_flags = BAN_GLOBAL;
    m->add_ban(2, w);
    england()->get_player_entry(3, true)->yellow_cards = 4;
    PENDING_BAN p;
    p.ban = match_ban(1);
    p.staff_index = 3;
    p.date = current_date.add_days(3);
    p.fixture = fixture(current_date);
    england()->pending_bans.push_back(p);
    m->parked_links.push_back({4, 0, {RB_ENGLAND_INDEX, 0}});
    m->staff_records[4].parked_count = 1;
    const std::vector<uint8_t> first = m->encode_member();
    DISCIPLINE_MANAGER loaded(nullptr);
    std::string why;
    ASSERT_TRUE(loaded.decode_member(first.data(), first.size(), &why)) << why;
    EXPECT_EQ(loaded.encode_member(), first);
    EXPECT_EQ(loaded.body(RB_ENGLAND_INDEX)->pending_bans[0].fixture.home, db.club(0));
    EXPECT_EQ(loaded.world_bans.size(), 1u);
}

TEST_F(DisciplineTest, DamagedMembersAreRefused) {
    BAN a = match_ban(2);
    m->add_ban(1, a);
    PENDING_BAN p;
    p.ban = match_ban(1);
    p.staff_index = 3;
    p.date = current_date;
    p.fixture = fixture(current_date);
    england()->get_player_entry(3, true);
    england()->pending_bans.push_back(p);
    const std::vector<uint8_t> good = m->encode_member();
    const size_t staff_bytes = 40 * 29;
    // Offsets: body 0, 1, 2 each 6 bytes, then the English body.
    const size_t english = staff_bytes + 18;
    struct CASE {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const CASE cases[] = {
        {"a link to an entry beyond the body", 1 * 29 + 1, {5, 0, 0, 0}, "a staff link names no entry"},
        {"a link to a body not in play", 1 * 29, {24}, "a staff link names no body"},
        {"an entry's ban beyond the table", english + 4 + 6, {9, 0}, "a body's entry names a ban outside the table"},
        {"an entry of no staff member", english + 4, {200, 0, 0, 0}, "a body's entry names no staff member"},
        {"a pending ban's fixture of no club", english + 4 + 28 + 2 + 32 + 12, {99, 0, 0, 0},
         "a pending ban's match names records that do not exist"},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bad = good;
        for (size_t i = 0; i < c.bytes.size(); ++i) bad[c.at + i] = c.bytes[i];
        DISCIPLINE_MANAGER loaded(nullptr);
        std::string why;
        EXPECT_FALSE(loaded.decode_member(bad.data(), bad.size(), &why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
    for (size_t cut : {size_t{10}, staff_bytes + 3, good.size() - 1}) {
        DISCIPLINE_MANAGER loaded(nullptr);
        std::string why;
        EXPECT_FALSE(loaded.decode_member(good.data(), cut, &why)) << cut;
        EXPECT_FALSE(why.empty());
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    DISCIPLINE_MANAGER loaded(nullptr);
    std::string why;
    EXPECT_FALSE(loaded.decode_member(longer.data(), longer.size(), &why));
}

TEST_F(DisciplineTest, TheBanTableStopsAt32000Records) {
    m->bans.assign(BAN_TABLE_LIMIT, match_ban(1));
    BAN b = match_ban(1);
    m->add_ban(20, b);
    EXPECT_EQ(m->bans.size(), static_cast<size_t>(BAN_TABLE_LIMIT));
    EXPECT_EQ(ban_of(20), nullptr);
}

TEST_F(DisciplineTest, ClearingTheHistoryOfANonPlayerIsAReportedNoOp) {
    qx3_staff* official = db.staff(39);
    official->player = nullptr;
    m->clear_ban_history(official);  // no exit
    m->remove_player(39);
    EXPECT_EQ(m->staff_records[39], STAFF_DISCIPLINE{});
}

TEST_F(DisciplineTest, ParkedLinksAreWalkedAsFound) {
    // The count says three, the list holds one.
    m->parked_links.push_back({5, 0, {RB_ENGLAND_INDEX, -1}});
    m->staff_records[5].parked_count = 3;
    m->forget_parked_links(db.staff(5));
    EXPECT_TRUE(m->parked_links.empty());
    EXPECT_EQ(m->staff_records[5].parked_count, 0);
}

TEST_F(DisciplineTest, ObsceneGestureBooksOneMatchAndTheDislike) {
    staff_runtime_table.assign(40, STAFF_STATE{});
    staff_runtime_table[6].interest_flags = INTEREST_ARSE;
    FIXTURE f = fixture(current_date);
    qx3_staff* p = db.staff(6);
    p->club_contracted = db.club(0);
    handle_obscene_gesture(p, db.club(0), &f);
    const BAN* b = ban_of(6);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->matches, 1);
    EXPECT_EQ(b->reason, BAN_UNPROFESSIONAL);
    EXPECT_EQ(b->reason_count, 1);
    EXPECT_EQ(b->start_date, current_date.add_days(14));
    EXPECT_EQ(db.club(1)->disliked_staff[0], p);
    // A favourite of the opponents only loses that place.
    qx3_staff* q = db.staff(7);
    q->club_contracted = db.club(0);
    staff_runtime_table[7].interest_flags = INTEREST_ARSE;
    db.club(1)->favourite_staff[0] = q;
    handle_obscene_gesture(q, db.club(0), &f);
    EXPECT_EQ(db.club(1)->favourite_staff[0], nullptr);
    EXPECT_NE(db.club(1)->disliked_staff[1], q);
    // Without the flag, or in a friendly, nothing happens.
    qx3_staff* r = db.staff(8);
    r->club_contracted = db.club(0);
    handle_obscene_gesture(r, db.club(0), &f);
    EXPECT_EQ(ban_of(8), nullptr);
}

TEST_F(DisciplineTest, NationsBodiesCardRules) {
    // Brazil: two yellow cards and the sending-off give one match and the
    // yellow cards of that match are not counted.
    RULING_BODY* brazil = install(6);
    play(brazil, 1, 2, 1);
    ASSERT_NE(ban_of(1), nullptr);
    EXPECT_EQ(ban_of(1)->matches, 1);
    EXPECT_EQ(brazil->get_player_entry(1, false)->yellow_cards, 0);
    // Turkey: bookings in two successive matches ban for successive
    // bookings and leave the count where it was.
    RULING_BODY* turkey = install(37);
    play(turkey, 2, 1);
    EXPECT_EQ(ban_of(2), nullptr);
    play(turkey, 2, 1);
    ASSERT_NE(ban_of(2), nullptr);
    EXPECT_EQ(ban_of(2)->reason, BAN_SUCCESSIVE_YELLOWS);
    EXPECT_EQ(turkey->get_player_entry(2, false)->yellow_cards, 0);
    // Denmark: 13 points and two bookings of codes 4 and 7 reach 23.
    RULING_BODY* denmark = install(8);
    denmark->get_player_entry(3, true)->points = 13;
    play(denmark, 3, 2, 0, 4, 7);
    EXPECT_EQ(denmark->get_player_entry(3, false)->points, 23);
    ASSERT_NE(ban_of(3), nullptr);
    EXPECT_EQ(ban_of(3)->matches, 1);
    EXPECT_EQ(ban_of(3)->reason, BAN_POINTS);
    // Russia: a fourth booking bans, as the warning at three says.
    RULING_BODY* russia = install(39);
    PLAYER_DISCIPLINE* r = russia->get_player_entry(4, true);
    r->yellow_cards = 3;
    EXPECT_NE(russia->get_ban_warning(*r, nullptr, nullptr, nullptr), 0);
    play(russia, 4, 1);
    ASSERT_NE(ban_of(4), nullptr);
    EXPECT_EQ(ban_of(4)->matches, 1);
    EXPECT_EQ(russia->get_player_entry(4, false)->yellow_cards, 0);
}

TEST_F(DisciplineTest, FrenchBookingsWithinTenMatches) {
    struct CASE {
        std::vector<int> booked;  // matches 1-11 with a booking
        bool banned;
    };
    const CASE cases[] = {{{1, 5, 10}, true}, {{1, 5, 11}, false}, {{2, 3}, false}};
    for (const CASE& c : cases) {
        remake();
        RULING_BODY* france = install(12);
        for (int match = 1; match <= 11; ++match) {
            const bool booked = std::find(c.booked.begin(), c.booked.end(), match) != c.booked.end();
            play(france, 5, booked ? 1 : 0);
        }
        EXPECT_EQ(!france->pending_bans.empty(), c.banned) << c.booked.back();
        if (!france->pending_bans.empty()) {
            EXPECT_EQ(france->pending_bans[0].ban.reason_count, 3);
            EXPECT_EQ(france->pending_bans[0].date.get_day_of_week(), 4);
        }
    }
}

TEST_F(DisciplineTest, NorthernIrishPointsPassTheHighestThreshold) {
    RULING_BODY* ni = install(36);
    ni->get_player_entry(6, true)->points = 30;
    play(ni, 6, 3, 0);  // 12 points: passes 32 and 42
    ASSERT_NE(ban_of(6), nullptr);
    EXPECT_EQ(ban_of(6)->matches, 4);
    EXPECT_EQ(ban_of(6)->reason_count, 42);
    PLAYER_DISCIPLINE* e = ni->get_player_entry(7, true);
    e->points = 48;
    uint8_t matches = 0;
    EXPECT_NE(ni->get_ban_warning(*e, &matches, nullptr, nullptr), 0);
    EXPECT_EQ(matches, 6);
    play(ni, 7, 1);
    EXPECT_EQ(ni->get_player_entry(7, false)->points, 0);
    EXPECT_EQ(ban_of(7)->matches, 6);
}

TEST_F(DisciplineTest, ScottishPointsTotUpAndTheCupRedCardGoesToTheLeague) {
    RULING_BODY* league = install(RB_SCOTLAND_LEAGUE_INDEX);
    RULING_BODY* cup = install(RB_SCOTLAND_CUP_INDEX);
    PLAYER_DISCIPLINE* e = league->get_player_entry(8, true);
    e->points = 14;
    e->rule_bytes[0] = (1 << 3) | 2;  // one ban last season, two the season before
    uint8_t matches = 0;
    EXPECT_NE(league->get_ban_warning(*e, &matches, nullptr, nullptr), 0);
    EXPECT_EQ(matches, 4);
    play(league, 8, 1);  // 2 points: 16
    ASSERT_NE(ban_of(8), nullptr);
    EXPECT_EQ(ban_of(8)->matches, 4);
    EXPECT_EQ(league->get_player_entry(8, false)->points, 0);
    EXPECT_EQ(ban_of(8)->start_date, current_date.add_days(14));
    league->get_player_entry(9, true)->points = 5;
    play(cup, 9, 0, 1, 10);
    EXPECT_EQ(league->get_player_entry(9, false)->points, 1);  // 17, less 16
    ASSERT_NE(ban_of(9), nullptr);
    EXPECT_EQ(ban_of(9)->bodies[1], RB_SCOTLAND_CUP_INDEX);
    EXPECT_EQ(ban_of(9, 1), ban_of(9));
}

}  // namespace
