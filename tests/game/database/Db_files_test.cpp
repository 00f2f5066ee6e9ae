#include "Db_files.h"
#include "db_codec.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

int32_t i32(const Bytes& b, size_t at) { return le::get_i32(b.data() + at); }
int16_t i16(const Bytes& b, size_t at) { return le::get_i16(b.data() + at); }

template <class R> Bytes encode(R r, const DB_LINK_TARGETS& t = DB_LINK_TARGETS{}) {
    Bytes b(db_record_size<R>());
    encode_record(r, b.data(), t);
    return b;
}

DB_FILE open_bytes(const TempFolder& dir, const Bytes& bytes) {
    dir.write("t.dat", std::string(bytes.begin(), bytes.end()));
    return open_db_file_read(dir.path().c_str(), "t.dat");
}

}  // namespace

TEST(DbCodec, RecordsHaveTheirFileLayout) {
    qx3_colour colours[3];
    qx3_nation nations[5];
    qx3_staff staff[12];
    qx3_club clubs[4];
    qx3_club_comp comps[3];
    for (int i = 0; i < 3; ++i) colours[i].id = comps[i].id = i;
    for (int i = 0; i < 5; ++i) nations[i].id = i;
    for (int i = 0; i < 12; ++i) staff[i].id = i;
    for (int i = 0; i < 4; ++i) clubs[i].id = i;

    qx3_name name;
    std::strcpy(name.name, "Smith");
    name.id = 7;
    name.nation = 3;
    name.count = 10;
    Bytes n = encode(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(n.data())), "Smith");
    EXPECT_EQ(i32(n, 51), 7);
    EXPECT_EQ(i32(n, 55), 3);
    EXPECT_EQ(n[59], 10);

    qx3_club club;
    club.id = 2;
    std::strcpy(club.name, "Alpha");
    club.nation = &nations[4];
    club.last_division = &comps[1];
    club.stadium = nullptr;
    club.reputation = 1234;
    club.background_colour_1 = &colours[2];
    club.rival_club[2] = &clubs[3];
    club.squad[0] = &staff[11];
    club.physios[2] = &staff[5];
    club.continental_qualification = -1;
    club.entry_kind = 255;
    club.selected_team[19] = &staff[1];
    club.game_values[4] = 77;
    club.is_b_team = 1;
    Bytes c = encode(club);
    ASSERT_EQ(c.size(), 581u);
    struct Field {
        size_t at;
        int32_t value;
    };
    for (const Field& f : std::vector<Field>{{0, 2}, {83, 4}, {87, -1}, {91, 1}, {105, -1}, {135, 2}, {187, 3},
                                            {215, 11}, {219, -1}, {471, 5}, {475, -1}, {556, 1}, {576, 77}})
        EXPECT_EQ(i32(c, f.at), f.value) << f.at;
    EXPECT_EQ(i16(c, 128), 1234);
    EXPECT_EQ(c[479], 255);
    EXPECT_EQ(c[580], 1);

    qx3_staff s;
    s.id = 9;
    s.date_of_birth = {200, 1975, 0};
    s.nation = &nations[1];
    s.nation_contracted = &clubs[3];
    s.club_job = 11;
    s.classification = 6;
    s.registration_state = 3;
    Bytes sb = encode(s);
    ASSERT_EQ(sb.size(), 110u);
    EXPECT_EQ(i16(sb, 16), 200);
    EXPECT_EQ(i16(sb, 18), 1975);
    EXPECT_EQ(i32(sb, 20), 0);
    EXPECT_EQ(i32(sb, 26), 1);
    EXPECT_EQ(i32(sb, 36), 3);
    EXPECT_EQ(sb[61], 11);
    EXPECT_EQ(sb[95], 6);
    EXPECT_EQ(i32(sb, 97), -1);
    EXPECT_EQ(sb[109], 3);

    qx3_staff_non_player np;
    np.id = 1;
    np.preferred_players[0] = &staff[10];
    np.preferred_players[7] = &staff[3];
    np.preferred_formation = 4;
    Bytes nb = encode(np);
    EXPECT_EQ(i32(nb, 35), 10);
    EXPECT_EQ(i32(nb, 39), -1);
    EXPECT_EQ(i32(nb, 63), 3);
    EXPECT_EQ(nb[67], 4);

    qx3_nation nation;
    nation.id = 4;
    nation.reputation = 7000;
    nation.base_coefficient = 1.5;
    nation.coefficient_points = 2.25;
    nation.rival_nation_3 = &nations[2];
    nation.league_selection = 2;
    nation.months_counter = 9;
    Bytes nt = encode(nation);
    EXPECT_EQ(i16(nt, 142), 7000);
    EXPECT_EQ(le::get_f64(nt.data() + 168), 1.5);
    EXPECT_EQ(le::get_f64(nt.data() + 216), 2.25);
    EXPECT_EQ(i32(nt, 280), 2);
    EXPECT_EQ(nt[284], 2);
    EXPECT_EQ(nt[289], 9);

    qx3_index e;
    std::strcpy(e.file_name, "staff.dat");
    e.table_type = 22;
    e.record_count = 3;
    e.byte_offset = 536;
    e.version = 1;
    Bytes ib(67);
    encode_index_entry(e, ib.data());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ib.data())), "staff.dat");
    EXPECT_EQ(i32(ib, 51), 22);
    EXPECT_EQ(i32(ib, 55), 3);
    EXPECT_EQ(i32(ib, 59), 536);
    EXPECT_EQ(i32(ib, 63), 1);
}

TEST(DbCodec, LinksDecodeByTheirRange) {
    qx3_nation nations[3];
    qx3_staff staff[4];
    DB_LINK_TARGETS t;
    t.set(DB_TABLE::nations, nations, 3);
    t.set(DB_TABLE::staff, staff, 2);  // two counted, room behind
    t.staff_room = 4;
    struct Case {
        int32_t id;
        bool after_save;
        qx3_nation* nation;  // a bounded link
        qx3_staff* squad;
    };
    const std::vector<Case> cases = {
        {1, false, &nations[1], &staff[1]}, {-1, false, nullptr, nullptr}, {-7, false, nullptr, nullptr},
        {3, false, nullptr, nullptr},       {2, true, &nations[2], &staff[2]}, {3, true, nullptr, &staff[3]},
        {4, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Bytes b(581, 0);
        le::put_i32(b.data() + 83, c.id);
        le::put_i32(b.data() + 215, c.id);
        t.after_save = c.after_save;
        qx3_club club;
        DB_LINK_FAULTS faults;
        decode_record(b.data(), club, t, faults, "clubs", 0);
        EXPECT_FALSE(faults.bad);
        EXPECT_EQ(club.nation, c.nation) << c.id;
        EXPECT_EQ(club.squad[0], c.squad) << c.id << " " << c.after_save;
    }
    // A checked link beyond its table is a fault of the file.
    Bytes sb(110, 0xFF);
    le::put_i32(sb.data(), 0);
    le::put_i32(sb.data() + 26, 3);
    qx3_staff s;
    DB_LINK_FAULTS faults;
    decode_record(sb.data(), s, t, faults, "staff", 0);
    EXPECT_TRUE(faults.bad);
    EXPECT_NE(faults.text.find("nations record 3 of 3"), std::string::npos) << faults.text;
}

TEST(DbFiles, CurrentVersionsAreBlockReadsAndZeroCountsReadNothing) {
    TempFolder dir;
    Bytes staff(220);
    for (size_t i = 0; i < staff.size(); ++i) staff[i] = static_cast<uint8_t>(i);
    qx3_index e;
    e.record_count = 2;
    e.version = 2;
    DB_FILE f = open_bytes(dir, staff);
    Bytes out(220);
    EXPECT_EQ(read_staff(f, out.data(), e), 1);
    f.close();
    EXPECT_EQ(out, staff);
    e.record_count = 3;  // one more than the file holds
    f = open_bytes(dir, staff);
    Bytes more(330);
    EXPECT_EQ(read_staff(f, more.data(), e), 0);
    f.close();
    e.record_count = 0;
    for (int v : {1, 2}) {
        e.version = v;
        f = open_bytes(dir, Bytes{});
        EXPECT_EQ(read_club_comps(f, nullptr, e), 1);
        EXPECT_EQ(read_cities(f, nullptr, e), 1);
        f.close();
    }
    DB_FILE w = open_db_file_write(dir.path().c_str(), "empty.dat");
    EXPECT_EQ(write_staff(w, nullptr, 0, DB_LINK_TARGETS{}), 1);
    EXPECT_TRUE(w.close());
}

TEST(DbFiles, ClubReputationsAreRepairedAndConverted) {
    TempFolder dir;
    // Version 2: a reputation of 0 is read as 1.
    Bytes v2(581 * 2, 0);
    le::put_i16(v2.data() + 128, 0);
    le::put_i16(v2.data() + 581 + 128, 2500);
    qx3_index e;
    e.record_count = 2;
    e.version = 2;
    DB_FILE f = open_bytes(dir, v2);
    Bytes out(581 * 2);
    ASSERT_EQ(read_clubs(f, out.data(), e), 1);
    f.close();
    EXPECT_EQ(le::get_i16(out.data() + 128), 1);
    EXPECT_EQ(le::get_i16(out.data() + 581 + 128), 2500);

    // Version 1: 577-byte records, a one-byte reputation on the 0-20 scale.
    struct Case {
        uint8_t old_reputation;
        int16_t reputation;
    };
    for (const Case& c : std::vector<Case>{{0, 500}, {1, 500}, {20, 10000}, {65, 10000}, {200, 10000}}) {
        Bytes old(577, 0);
        le::put_i32(old.data(), 0);
        std::strcpy(reinterpret_cast<char*>(old.data() + 4), "Old Club");
        std::strcpy(reinterpret_cast<char*>(old.data() + 55), "Old");
        le::put_i32(old.data() + 81, 3);  // nation
        old[126] = c.old_reputation;
        old[127] = 0xAB;                  // plc, first byte after the reputation
        old[576] = 0xCD;                  // last byte of the old squad... selected team
        qx3_index v1;
        v1.record_count = 1;
        v1.version = 1;
        DB_FILE g = open_bytes(dir, old);
        Bytes rec(581, 0xEE);
        ASSERT_EQ(read_clubs(g, rec.data(), v1), 1);
        g.close();
        EXPECT_STREQ(reinterpret_cast<char*>(rec.data() + 4), "Old Club");
        EXPECT_EQ(rec[55], 0);
        EXPECT_STREQ(reinterpret_cast<char*>(rec.data() + 56), "Old");
        EXPECT_EQ(rec[82], 0);
        EXPECT_EQ(le::get_i32(rec.data() + 83), 3);
        EXPECT_EQ(le::get_i16(rec.data() + 128), c.reputation) << int(c.old_reputation);
        EXPECT_EQ(rec[130], 0xAB);
        EXPECT_EQ(rec[579], 0xCD);
        EXPECT_EQ(rec[580], 0);
    }
}

TEST(DbFiles, OldPlayerNonPlayerAndCompetitionLayoutsWiden) {
    TempFolder dir;
    qx3_index v1;
    v1.record_count = 1;
    v1.version = 1;
    {
        Bytes old(67, 0);
        le::put_i16(old.data() + 5, 120);  // current ability
        old[9] = 150;                      // home reputation
        old[11] = 7;                       // world reputation
        old[12] = 20;                      // goalkeeper rating
        old[66] = 19;                      // morale
        DB_FILE f = open_bytes(dir, old);
        Bytes rec(70);
        ASSERT_EQ(read_players(f, rec.data(), v1), 1);
        f.close();
        EXPECT_EQ(le::get_i16(rec.data() + 5), 120);
        EXPECT_EQ(le::get_i16(rec.data() + 9), 150);
        EXPECT_EQ(le::get_i16(rec.data() + 13), 7);
        EXPECT_EQ(rec[15], 20);
        EXPECT_EQ(rec[69], 19);
    }
    {
        Bytes old(65, 0);
        old[8] = 200;
        old[10] = 90;
        old[11] = 5;                        // first attribute
        le::put_i32(old.data() + 32, 44);   // first model link
        old[64] = 3;                        // formation
        DB_FILE f = open_bytes(dir, old);
        Bytes rec(68);
        ASSERT_EQ(read_non_players(f, rec.data(), v1), 1);
        f.close();
        EXPECT_EQ(le::get_i16(rec.data() + 8), 200);
        EXPECT_EQ(le::get_i16(rec.data() + 12), 90);
        EXPECT_EQ(rec[14], 5);
        EXPECT_EQ(le::get_i32(rec.data() + 35), 44);
        EXPECT_EQ(rec[67], 3);
    }
    {
        Bytes old(104 * 2, 0);
        std::strcpy(reinterpret_cast<char*>(old.data() + 4), "Cup");
        std::strcpy(reinterpret_cast<char*>(old.data() + 81), "CUP");
        le::put_i32(old.data() + 91, 8);  // nation
        old[103] = 180;
        v1.record_count = 2;
        DB_FILE f = open_bytes(dir, old);
        Bytes rec(107 * 2);
        ASSERT_EQ(read_club_comps(f, rec.data(), v1), 1);
        f.close();
        EXPECT_STREQ(reinterpret_cast<char*>(rec.data() + 83), "CUP");
        EXPECT_EQ(le::get_i32(rec.data() + 93), 8);
        EXPECT_EQ(le::get_i16(rec.data() + 105), 180);
        // A file that ends inside the last old record.
        Bytes shorter(old.begin(), old.end() - 1);
        DB_FILE g = open_bytes(dir, shorter);
        EXPECT_EQ(read_club_comps(g, rec.data(), v1), 0);
        g.close();
    }
}

TEST(DbFilesDeathTest, VersionsTheReaderDoesNotTakeAreFatal) {
    struct Case {
        DB_READER reader;
        int32_t version;
    };
    const std::vector<Case> cases = {{read_club_comps, 3}, {read_cities, 0}, {read_cities, 3}, {read_nations, 1},
                                     {read_staff, 1},      {read_names, 2},  {read_clubs, 0}};
    for (const Case& c : cases) {
        qx3_index e;
        e.record_count = 0;
        e.version = c.version;
        DB_FILE none;
        EXPECT_EXIT(c.reader(none, nullptr, e), testing::ExitedWithCode(255), "Db_files.cpp") << c.version;
    }
}

TEST(DbFiles, FileNamesFromTheIndexStayInTheFolder) {
    TempFolder dir;
    dir.write("inside.dat", "x");
    EXPECT_TRUE(open_db_file_read(dir.path().c_str(), "inside.dat").close());
    for (const char* bad : {"../inside.dat", "sub/inside.dat", "", ".."}) {
        DB_FILE f = open_db_file_read(dir.path().c_str(), bad);
        EXPECT_FALSE(f.is_open()) << bad;
    }
}

TEST(DbCodec, EveryLinkOfARecordCanBeWalked) {
    qx3_staff staff[3];
    qx3_club club;
    club.manager = &staff[0];
    club.squad[49] = &staff[1];
    club.selected_team[0] = &staff[2];
    int staff_links = 0, set = 0, club_links = 0;
    for_each_link(club, [&](auto*& p, DB_TABLE t) {
        staff_links += t == DB_TABLE::staff;
        club_links += t == DB_TABLE::clubs;
        if (p) {
            ++set;
            p = nullptr;
        }
    });
    // 3 favourite, 3 disliked, chairman, 3 directors, manager, assistant,
    // 50 squad, 5 coaches, 7 scouts, 3 physios, 20 selected.
    EXPECT_EQ(staff_links, 3 + 3 + 1 + 3 + 1 + 1 + 50 + 5 + 7 + 3 + 20);
    EXPECT_EQ(club_links, 3);
    EXPECT_EQ(set, 3);
    EXPECT_EQ(club.squad[49], nullptr);
}
