// The match officials: the set-up's repairs, trims, top-ups and league
// blocks, the referee of each kind of fixture, the statistics, the renewal
// at a league's season start and the member "off.dat" with its bad input.
#include "officials_manager.h"

#include "Database.h"
#include "Date.h"
#include "accessor_fixture.h"
#include "comp.h"
#include "fixture.h"
#include "game_state.h"
#include "league.h"
#include "utils.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum { FLOW, DISCIPLINE, BIG_MATCHES, PRESSURE, REFEREEING, RUNNING, TIMEKEEPING };

// Four nations: 0, 1 and 2 in one continent, 3 in none. Nation 0 plays its
// leagues and runs two national leagues (record 0, reputation 50, 20 teams;
// record 1, reputation 150, 16 teams); record 2 is a cup of national sides
// of the continent. The database holds 10 officials of nation 0, 8 of
// nation 1 and 2 of nation 2 (whose reputation field is 3).
class Officials : public testing::Test {
protected:
    TinyDb db{4, 16, 40};
    std::vector<qx3_club_comp> records = std::vector<qx3_club_comp>(12);
    std::vector<std::unique_ptr<LEAGUE>> leagues;
    std::unique_ptr<LEAGUE> cup;  // a competition of national sides
    DATE saved_date = current_date;

    void SetUp() override {
        seed_random(4242);
        current_date = DATE::from_day_of_year(200, 2001);
        DATABASE& d = database;
        for (int n = 0; n < 3; ++n) d.nations[n].continent = &d.continents[0];
        d.nations[0].league_selection = 2;
        d.nations[2].reputation = 3;
        d.nations[1].reputation = 0x0190;  // low byte 0x90
        d.club_comps = records.data();
        d.club_comp_count = 12;
        for (int i = 0; i < 12; ++i) records[i].id = i;
        records[0].reputation = 50;
        records[1].reputation = 150;
        records[2].continent = &d.continents[0];
        comp_table.assign(12, nullptr);
        add_league(0, 20, 0);
        add_league(1, 16, 1);
        cup = std::make_unique<LEAGUE>();
        cup->record = &records[2];
        cup->team_kind = COMP_NATIONAL_SIDES;
        comp_table[2] = cup.get();
        for (int i = 0; i < 8; ++i) {
            d.first_names[i].nation = i % 4;
            d.second_names[i].nation = (i + 1) % 4;
        }
        // The officials: nation 0 with qualities 1..10 (refereeing 1, 2 ...),
        // nation 1 with reputations 11..18, nation 2 two.
        std::vector<qx3_official> o(20);
        for (int i = 0; i < 20; ++i) {
            o[i].id = i;
            o[i].first_name = &d.first_names[i % 8];
            o[i].second_name = &d.second_names[i % 8];
            o[i].nation = &d.nations[i < 10 ? 0 : i < 18 ? 1 : 2];
            o[i].reputation = static_cast<int16_t>(i < 10 ? 1 : 11 + (i - 10));
            o[i].current_ability = o[i].potential_ability = 100;
            for (int k = 0; k < 7; ++k) o[i].ratings[k] = 10;
            o[i].ratings[REFEREEING] = static_cast<int8_t>(i < 10 ? 10 - i : 10);
            o[i].ratings[DISCIPLINE] = static_cast<int8_t>(i < 10 ? 19 - i : 10);
            o[i].date_of_birth.year = 1960;
            o[i].year_of_birth = 1234;  // marks the database's own
        }
        d.official_store.allocate(20);
        std::copy(o.begin(), o.end(), d.official_store.records.get());
        d.officials = d.official_store.records.get();
        d.official_count = 20;
    }
    void TearDown() override {
        comp_table.clear();
        database.club_comps = nullptr;
        database.club_comp_count = 0;
        database.official_store.free();
        database.officials = nullptr;
        database.official_count = 0;
        current_date = saved_date;
    }

    // A running national league of nation 0 with its first club.
    void add_league(int id, int teams, int club) {
        records[id].nation = &database.nations[0];
        leagues.push_back(std::make_unique<LEAGUE>());
        LEAGUE& l = *leagues.back();
        l.record = &records[id];
        l.kind = COMP_KIND_LEAGUE;
        l.team_count = static_cast<int16_t>(teams);
        l.rows.resize(1);
        l.rows[0].club = db.club(club);
        db.club(club)->division = &records[id];
        db.club(club)->nation = &database.nations[0];
        comp_table[id] = &l;
    }

    static int32_t nation_of(int32_t i) { return database.officials[i].nation ? database.officials[i].nation->id : -1; }

    FIXTURE fixture(qx3_club* home, qx3_club* away, int32_t comp) {
        FIXTURE f;
        f.home = home;
        f.away = away;
        f.home_id = home->id;
        f.away_id = away->id;
        f.comp_id = comp;
        f.comp = comp >= 0 ? &records[static_cast<size_t>(comp)] : nullptr;
        return f;
    }
};

// A manager whose state the test writes.
struct BareOfficials : OFFICIALS_MANAGER {
    BareOfficials() : OFFICIALS_MANAGER(EMPTY{}) {}
    using OFFICIALS_MANAGER::nations;
    using OFFICIALS_MANAGER::stats;
    using OFFICIALS_MANAGER::used;
};

TEST(OfficialRecords, TheStatisticsAndNationRecordsHaveTheirByteLayouts) {
    OFFICIAL_STATS s;
    s.official_id = 0x01020304;
    s.average_rating = 6.5f;
    s.yellow_cards = -2;
    s.rating_total = 300;
    s.games = 45;
    s.harshness = 3;
    s.red_cards = 7;
    uint8_t b[OFFICIAL_STATS::BYTES];
    s.write_bytes(b);
    const uint8_t expected[16] = {4, 3, 2, 1, 0x00, 0x00, 0xD0, 0x40, 0xFE, 0xFF, 0x2C, 0x01, 45, 0, 3, 7};
    EXPECT_EQ(std::vector<uint8_t>(b, b + 16), std::vector<uint8_t>(expected, expected + 16));
    const OFFICIAL_STATS back = OFFICIAL_STATS::read_bytes(b);
    EXPECT_EQ(back.average_rating, 6.5f);
    EXPECT_EQ(back.yellow_cards, -2);

    OFFICIAL_NATION n;
    n.nation_id = 9;
    n.count = 40;
    n.first = 100;
    n.needed = 40;
    n.lists_used = 2;
    n.lists[1] = {120, 20, 20, 77};
    uint8_t nb[OFFICIAL_NATION::BYTES];
    n.write_bytes(nb);
    EXPECT_EQ(le::get_i32(nb + 8), 100);
    EXPECT_EQ(le::get_i16(nb + 16), 2);
    EXPECT_EQ(le::get_i32(nb + 18), OFFICIAL_NONE);  // the first list is empty
    EXPECT_EQ(le::get_i32(nb + 30), -1);
    EXPECT_EQ(le::get_i32(nb + 34), 120);
    EXPECT_EQ(le::get_i32(nb + 46), 77);
    EXPECT_EQ(le::get_i32(nb + 18 + 7 * 16), OFFICIAL_NONE);  // the eighth list ends the record
    const OFFICIAL_NATION again = OFFICIAL_NATION::read_bytes(nb);
    EXPECT_EQ(again.lists[1].comp_id, 77);
    EXPECT_EQ(again.count, 40);
}

TEST(OfficialRecords, HarshnessComesFromDiscipline) {
    const struct {
        int discipline;
        uint8_t harshness;
    } cases[] = {{20, 1}, {19, 1}, {18, 2}, {13, 2}, {12, 3}, {6, 3}, {5, 4}, {1, 4}};
    for (const auto& c : cases) EXPECT_EQ(official_harshness(c.discipline), c.harshness) << c.discipline;
}

TEST_F(Officials, RepairsGiveNationsValuesInRangeAndBirthDatesInTheSixties) {
    DATABASE& d = database;
    qx3_official& a = d.officials[0];  // no nation: that of his first name
    a.nation = nullptr;
    a.first_name = &d.first_names[2];  // nation 2
    qx3_official& b = d.officials[1];  // no nation, first name without one: his second name's
    b.nation = nullptr;
    b.first_name = &d.first_names[3];
    d.first_names[3].nation = -1;
    b.second_name = &d.second_names[0];  // nation 1
    qx3_official& c = d.officials[12];   // nation 1: reputation low byte 0x90 makes the byte negative
    c.reputation = 0;
    c.current_ability = 300;
    c.potential_ability = -5;
    for (int k = 0; k < 7; ++k) c.ratings[k] = 0;
    c.date_of_birth.year = 1905;
    repair_official_records();
    EXPECT_EQ(a.nation, &d.nations[2]);
    EXPECT_EQ(b.nation, &d.nations[1]);
    for (int16_t v : {c.reputation, c.current_ability, c.potential_ability}) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 200);
    }
    EXPECT_GE(c.potential_ability, c.current_ability);
    for (int k = 0; k < 7; ++k) {
        EXPECT_GE(c.ratings[k], 1) << k;
        EXPECT_LE(c.ratings[k], 20) << k;
    }
    EXPECT_GE(c.date_of_birth.year, 1960);
    EXPECT_LE(c.date_of_birth.year, 1969);
    EXPECT_GE(c.date_of_birth.day, 1);
    EXPECT_LE(c.date_of_birth.day, 300);
    // The ones in range stay as they were.
    EXPECT_EQ(d.officials[5].reputation, 1);
    EXPECT_EQ(d.officials[5].ratings[REFEREEING], 5);
}

TEST_F(Officials, TheSetUpOrdersTrimsTopsUpAndSharesOutEachNationsOfficials) {
    OFFICIALS_MANAGER m(nullptr);
    DATABASE& d = database;
    // Nation 0: the largest need (20 / 2 + 10 = 20) for each of its two
    // leagues, 40 officials; nation 1 its six best of eight; nation 2 its two
    // and three more (its reputation field); nation 3, without a continent,
    // none.
    const std::vector<OFFICIAL_NATION>& n = m.nation_records();
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0].count, 40);
    EXPECT_EQ(n[0].needed, 40);
    EXPECT_EQ(n[1].count, 6);
    EXPECT_EQ(n[2].count, 5);
    EXPECT_EQ(n[3].count, 0);
    EXPECT_EQ(n[3].first, OFFICIAL_NONE);
    ASSERT_EQ(d.official_count, 51);
    EXPECT_EQ(m.official_count(), 51);
    // Ids are indexes; each nation one range in nation order, weakest first.
    for (int32_t i = 0; i < d.official_count; ++i) {
        EXPECT_EQ(d.officials[i].id, i);
        EXPECT_EQ(m.official_stats()[i].official_id, i);
        EXPECT_EQ(m.official_stats()[i].harshness, official_harshness(d.officials[i].ratings[DISCIPLINE]));
        if (i > 0 && nation_of(i) == nation_of(i - 1)) {
            const qx3_official &p = d.officials[i - 1], &q = d.officials[i];
            EXPECT_LE(p.ratings[REFEREEING] * 50 + p.reputation, q.ratings[REFEREEING] * 50 + q.reputation) << i;
        } else if (i > 0) {
            EXPECT_LT(nation_of(i - 1), nation_of(i));
        }
    }
    EXPECT_EQ(n[0].first, 0);
    EXPECT_EQ(n[1].first, 40);
    EXPECT_EQ(n[2].first, 46);
    // Nation 1 lost its two weakest (reputations 11 and 12).
    for (int32_t i = 40; i < 46; ++i) EXPECT_GE(d.officials[i].reputation, 13);
    // The less reputed league takes the weaker block, the other the best.
    ASSERT_EQ(n[0].lists_used, 2);
    EXPECT_EQ(n[0].lists[0].comp_id, 0);
    EXPECT_EQ(n[0].lists[0].first, 0);
    EXPECT_EQ(n[0].lists[0].count, 20);
    EXPECT_EQ(n[0].lists[0].needed, 20);
    EXPECT_EQ(n[0].lists[1].comp_id, 1);
    EXPECT_EQ(n[0].lists[1].first, 20);
    EXPECT_EQ(n[0].lists[1].count, 20);
    EXPECT_EQ(n[0].lists[1].needed, 18);
    EXPECT_EQ(n[0].lists[2].first, OFFICIAL_NONE);
    // Created officials: born in the 1960s with the creation's ranges.
    int created = 0;
    for (int32_t i = 0; i < d.official_count; ++i) {
        const qx3_official& o = d.officials[i];
        if (o.year_of_birth == 1234) continue;
        EXPECT_TRUE(nation_of(i) == 0 || nation_of(i) == 2) << i;
        ++created;
        EXPECT_GE(o.date_of_birth.year, 1960);
        EXPECT_LE(o.date_of_birth.year, 1969);
        EXPECT_GE(o.reputation, 1);
        EXPECT_LE(o.reputation, 80);
        EXPECT_GE(o.current_ability, 40);
        EXPECT_LE(o.current_ability, 119);
        EXPECT_GE(o.ratings[REFEREEING], 7);
        EXPECT_LE(o.ratings[REFEREEING], 16);
        EXPECT_GE(o.ratings[DISCIPLINE], 5);
        EXPECT_LE(o.ratings[DISCIPLINE], 14);
    }
    EXPECT_EQ(created, 33);
    EXPECT_EQ(m.used_flags(), std::vector<uint8_t>(51, 0));
}

TEST_F(Officials, ALeagueRefereeComesFromItsBlockAndIsUsedOnlyOncePerDay) {
    OFFICIALS_MANAGER m(nullptr);
    FIXTURE f = fixture(db.club(1), db.club(2), 1);
    std::set<int32_t> chosen;
    for (int k = 0; k < 20; ++k) {
        int32_t official = -1;
        ASSERT_TRUE(m.choose_referee(&f, &official));
        EXPECT_GE(official, 20);
        EXPECT_LT(official, 40);
        EXPECT_EQ(m.used_flags()[official], 1);
        chosen.insert(official);
    }
    EXPECT_EQ(chosen.size(), 20u);  // every official of the block once
    int32_t again = -1;
    EXPECT_TRUE(m.choose_referee(&f, &again));  // all used: one of them anyway
    EXPECT_GE(again, 20);
    EXPECT_LT(again, 40);
    m.clear_used_flags();
    EXPECT_EQ(m.used_flags(), std::vector<uint8_t>(51, 0));

    FIXTURE simulated = fixture(db.club(1), db.club(2), 1);
    simulated.comp_id = -2;
    int32_t none = 5;
    EXPECT_FALSE(m.choose_referee(&simulated, &none));
    EXPECT_EQ(none, -1);
}

TEST_F(Officials, FriendliesInternationalsAndEmptyNationsHaveTheirRanges) {
    OFFICIALS_MANAGER m(nullptr);
    DATABASE& d = database;
    // A friendly (no competition) at a club of nation 1: its whole range.
    db.club(3)->nation = &d.nations[1];
    FIXTURE friendly = fixture(db.club(3), db.club(4), -1);
    for (int k = 0; k < 6; ++k) {
        int32_t official = -1;
        ASSERT_TRUE(m.choose_referee(&friendly, &official));
        EXPECT_EQ(nation_of(official), 1);
    }
    m.clear_used_flags();
    // Nations 0 and 1 meet in the continent's cup: the referee is nation
    // 2's, from its best quarter (5 officials: the fourth on, one of them).
    FIXTURE international = fixture(db.senior_side(0), db.senior_side(1), 2);
    for (int k = 0; k < 5; ++k) {
        int32_t official = -1;
        ASSERT_TRUE(m.choose_referee(&international, &official));
        EXPECT_EQ(official, 46 + 3);
    }
    // A club of nation 3, which has no officials: no referee.
    db.club(5)->nation = &d.nations[3];
    FIXTURE empty = fixture(db.club(5), db.club(4), -1);
    int32_t official = 7;
    EXPECT_FALSE(m.choose_referee(&empty, &official));
    EXPECT_EQ(official, -1);
}

TEST_F(Officials, MatchesAddToTheStatisticsAndTheSeasonStartRenewsTheLeaguesOldOfficials) {
    OFFICIALS_MANAGER m(nullptr);
    DATABASE& d = database;
    m.record_match({25, 1, 4, 6});
    m.record_match({25, 0, 2, 9});
    m.record_match({-1, 1, 1, 1});
    m.record_match({51, 1, 1, 1});
    m.record_match({3, 2, 0, 5});
    const OFFICIAL_STATS& s = m.official_stats()[25];
    EXPECT_EQ(s.games, 2);
    EXPECT_EQ(s.red_cards, 1);
    EXPECT_EQ(s.yellow_cards, 6);
    EXPECT_EQ(s.rating_total, 15);
    EXPECT_FLOAT_EQ(s.average_rating, 7.5f);

    // The second league's block is 20-39: the even ones 50, the odd ones 30.
    std::vector<qx3_official> before(d.officials, d.officials + d.official_count);
    for (int32_t i = 20; i < 40; ++i) {
        d.officials[i].date_of_birth.year = static_cast<uint16_t>(i % 2 ? 1971 : 1951);
        d.officials[i].date_of_birth.day = 100;
    }
    before.assign(d.officials, d.officials + d.official_count);
    EXPECT_FALSE(m.renew_officials(&records[2]));  // no national league
    EXPECT_TRUE(m.renew_officials(&records[1]));
    for (int32_t i = 20; i < 40; ++i) {
        const qx3_official& o = d.officials[i];
        if (i % 2) {
            EXPECT_EQ(o.date_of_birth.year, 1971) << i;
            EXPECT_EQ(o.first_name, before[i].first_name) << i;
        } else {
            const int age = 2001 - o.date_of_birth.year - (o.date_of_birth.day > 200 ? 1 : 0);
            EXPECT_GE(age, 22) << i;
            EXPECT_LE(age, 27) << i;
            EXPECT_LE(o.date_of_birth.day, 339) << i;
            EXPECT_EQ(o.ratings[REFEREEING], before[i].ratings[REFEREEING]) << i;
            EXPECT_EQ(o.nation, before[i].nation) << i;
        }
    }
    EXPECT_EQ(m.official_stats()[25].games, 0);
    EXPECT_EQ(m.official_stats()[25].official_id, 25);
    EXPECT_EQ(m.official_stats()[3].games, 1);  // the other league's official keeps his
    EXPECT_EQ(m.get_competition_official_count(&records[1]), 20);
    OFFICIAL_STATS copy[100];
    EXPECT_EQ(m.get_competition_official_stats(&records[0], copy), 20);
    EXPECT_EQ(copy[3].games, 1);
    EXPECT_EQ(m.get_competition_official_count(&records[2]), 0);
}

TEST_F(Officials, ANationsLeaguesPastTheEighthAreRefereedFromItsWholeRange) {
    // Seven more leagues of nation 0 (records 3-9, 10 teams each, clubs 3-9
    // at their head): nine in all.
    for (int id = 3; id <= 9; ++id) add_league(id, 10, id);
    OFFICIALS_MANAGER m(nullptr);
    const OFFICIAL_NATION& n = m.nation_records()[0];
    EXPECT_EQ(n.lists_used, 8);
    EXPECT_EQ(n.count, 20 * 8);
    for (int k = 0; k < 8; ++k) EXPECT_NE(n.lists[k].comp_id, 9) << k;
    FIXTURE f = fixture(db.club(9), db.club(10), 9);
    std::set<int32_t> chosen;
    for (int k = 0; k < 60; ++k) {
        int32_t official = -1;
        ASSERT_TRUE(m.choose_referee(&f, &official));
        EXPECT_EQ(nation_of(official), 0);
        chosen.insert(official);
    }
    EXPECT_EQ(chosen.size(), 60u);  // more than any one block of 20 holds
    EXPECT_LT(*chosen.rbegin(), 160);
}

class OfficialsFile : public Officials {
protected:
    fs::path folder = fs::temp_directory_path() / ("qx_off_" + std::to_string(::getpid()));
    void SetUp() override {
        Officials::SetUp();
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        Officials::TearDown();
    }
    std::string archive(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (folder / name).string();
        ZFILE* z = zopen(path.c_str(), "off.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        EXPECT_NE(z, nullptr);
        if (!z) return path;
        EXPECT_EQ(zwrite(bytes.data(), 1, bytes.size(), z), bytes.size());
        EXPECT_EQ(zclose(&z), 1);
        return path;
    }
    static std::vector<uint8_t> member(const std::string& path) {
        std::vector<uint8_t> out;
        ZFILE* z = zopen(path.c_str(), "off.dat", 0, 0, 0);
        if (!z) return out;
        uint8_t chunk[4096];
        for (int guard = 0; guard < 1000; ++guard) {
            const size_t got = zread(chunk, 1, sizeof chunk, z);
            out.insert(out.end(), chunk, chunk + got);
            if (got < sizeof chunk) break;
        }
        zclose(&z);
        return out;
    }
};

TEST_F(OfficialsFile, TheMemberComesBackByteForByteAndBadOnesRejectTheLoad) {
    OFFICIALS_MANAGER m(nullptr);
    m.record_match({30, 1, 3, 7});
    FIXTURE f = fixture(db.club(1), db.club(2), 0);
    int32_t chosen = -1;
    ASSERT_TRUE(m.choose_referee(&f, &chosen));
    const std::string saved = (folder / "saved.sav").string();
    ASSERT_TRUE(m.save_to_disk(saved.c_str()));
    const std::vector<uint8_t> bytes = member(saved);
    // N, N x 16, M, M x 146, N flags.
    ASSERT_EQ(bytes.size(), 4u + 51 * 16 + 4 + 4 * 146 + 51);
    EXPECT_EQ(le::get_i32(bytes.data()), 51);
    EXPECT_EQ(le::get_i32(bytes.data() + 4 + 51 * 16), 4);
    EXPECT_EQ(bytes[4 + 51 * 16 + 4 + 4 * 146 + chosen], 1);

    OFFICIALS_MANAGER loaded(saved.c_str());
    EXPECT_EQ(loaded.load_error, "");
    EXPECT_EQ(loaded.official_stats()[30].games, 1);
    EXPECT_EQ(loaded.used_flags()[chosen], 1);
    const std::string again = (folder / "again.sav").string();
    ASSERT_TRUE(loaded.save_to_disk(again.c_str()));
    EXPECT_EQ(member(again), bytes);

    const size_t nations_at = 4 + 51 * 16 + 4;
    struct CASE {
        const char* name;
        size_t at;  // where the int32 goes; SIZE_MAX: the bytes are cut there
        int32_t value;
        size_t cut;
        bool word = false;  // an int16 field
    };
    const CASE cases[] = {
        {"more officials than the database's", 0, 52, 0},
        {"fewer officials", 0, 50, 0},
        {"negative count", 0, -1, 0},
        {"another nation count", 4 + 51 * 16, 5, 0},
        {"a nation's range past the table", nations_at + 146 + 8, 50, 0},
        {"a nation's first official negative", nations_at + 8, -3, 0},
        {"a league block past the table", nations_at + 18 + 16, 45, 0},
        {"nine lists", nations_at + 16, 9, 0, true},
        {"cut in the statistics", SIZE_MAX, 0, 100},
        {"cut in the nations", SIZE_MAX, 0, nations_at + 20},
        {"cut in the flags", SIZE_MAX, 0, bytes.size() - 1},
        {"bytes after the flags", SIZE_MAX, 0, bytes.size() + 3},
    };
    int number = 0;
    for (const CASE& c : cases) {
        std::vector<uint8_t> damaged = bytes;
        if (c.at == SIZE_MAX) damaged.resize(c.cut, 0);
        else if (c.word) le::put_i16(damaged.data() + c.at, static_cast<int16_t>(c.value));
        else le::put_i32(damaged.data() + c.at, c.value);
        const std::string path = archive("bad_" + std::to_string(number++) + ".sav", damaged);
        OFFICIALS_MANAGER bad(path.c_str());
        EXPECT_NE(bad.load_error.find("off.dat"), std::string::npos) << c.name;
        EXPECT_EQ(database.official_count, 51) << c.name;  // nothing set up afresh
    }
}

TEST_F(OfficialsFile, OnlyAnAbsentMemberOrOneWithoutOfficialsStartsFresh) {
    // An archive without "off.dat", and one that keeps no official.
    const std::string path = (folder / "other.sav").string();
    ZFILE* z = zopen(path.c_str(), "general.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    ASSERT_NE(z, nullptr);
    const uint8_t word[4] = {1, 2, 3, 4};
    ASSERT_EQ(zwrite(word, 1, 4, z), 4u);
    ASSERT_EQ(zclose(&z), 1);
    const std::string stub = archive("stub.sav", std::vector<uint8_t>(4, 0));
    for (const std::string& p : {path, stub}) {
        OFFICIALS_MANAGER fresh(p.c_str());
        EXPECT_EQ(fresh.load_error, "") << p;
        EXPECT_EQ(fresh.official_count(), database.official_count) << p;
        EXPECT_EQ(fresh.nation_records()[0].count, 40) << p;
    }
    // A game without officials writes only their count and tells so.
    BareOfficials none;
    const std::string empty = (folder / "empty.sav").string();
    EXPECT_FALSE(none.save_to_disk(empty.c_str()));
    EXPECT_EQ(member(empty), std::vector<uint8_t>(4, 0));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(none.save_to_disk(nullptr));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(OfficialRanges, AnEmptyOrOutOfTableRangeGivesNoOfficialAndReadsNothingBeyond) {
    TinyDb db(2, 4, 10);
    database.nations[0].continent = database.nations[1].continent = &database.continents[0];
    BareOfficials m;
    m.stats.assign(3, OFFICIAL_STATS{});
    m.used.assign(3, 0);
    m.nations.assign(2, OFFICIAL_NATION{});
    m.nations[0].nation_id = 0;
    m.nations[1].nation_id = 1;
    m.nations[1].first = 2;
    m.nations[1].count = 5;  // past the table's end: only index 2 is in it
    db.club(0)->nation = &database.nations[0];
    db.club(1)->nation = &database.nations[1];
    FIXTURE f;
    f.home = db.club(0);
    f.away = db.club(1);
    int32_t official = 9;
    EXPECT_FALSE(m.choose_referee(&f, &official));
    EXPECT_EQ(official, -1);
    f.home = db.club(1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(m.choose_referee(&f, &official));
        EXPECT_EQ(official, 2);
    }
}

}  // namespace
