// The human managers' records: their tactics slots, options and the save
// member "human_manager.dat" with its older layouts and damaged forms.
#include "human_manager.h"

#include "Database.h"
#include "../lib/TempFolder.h"
#include "byte_codec.h"
#include "fixture.h"
#include "game_state.h"
#include "staff_contracts.h"
#include "tactics.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A database of 20 staff records, the last sixteen the human managers, with
// a club and national sides, and the current folder in a temporary one.
class HumanManagerTest : public testing::Test {
protected:
    DATABASE saved;
    std::vector<qx3_nation> nations = std::vector<qx3_nation>(1);
    std::vector<qx3_club> clubs = std::vector<qx3_club>(3);
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(20);
    TempFolder temp;
    std::unique_ptr<ScopedCwd> cwd;
    std::unique_ptr<ScopedEnv> no_tactics;
    std::unique_ptr<TACTICS> store;

    void SetUp() override {
        saved.nations = database.nations;
        saved.nation_count = database.nation_count;
        saved.clubs = database.clubs;
        saved.club_count = database.club_count;
        saved.staff = database.staff;
        saved.staff_count = database.staff_count;
        nations[0].id = 0;
        for (int i = 0; i < 3; ++i) {
            clubs[static_cast<size_t>(i)].id = i;
            clubs[static_cast<size_t>(i)].nation = &nations[0];
        }
        // The national sides close the table: club 1 the nation's senior
        // side, club 2 its second side.
        for (int i = 0; i < 20; ++i) staff[static_cast<size_t>(i)].id = i;
        database.nations = nations.data();
        database.nation_count = 1;
        database.clubs = clubs.data();
        database.club_count = 3;
        saved.national_side_count = database.national_side_count;
        database.national_side_count = 2;
        database.staff = staff.data();
        database.staff_count = 20;
        cwd = std::make_unique<ScopedCwd>(temp.path());
        no_tactics = std::make_unique<ScopedEnv>("QX3_TACTICS", temp.path().c_str());
    }
    void TearDown() override {
        tactics = nullptr;
        database.nations = saved.nations;
        database.nation_count = saved.nation_count;
        database.clubs = saved.clubs;
        database.club_count = saved.club_count;
        database.national_side_count = saved.national_side_count;
        database.staff = saved.staff;
        database.staff_count = saved.staff_count;
        save_game_version = -SAVE_GAME_VERSION;
        saved.nations = nullptr;
        saved.clubs = nullptr;
        saved.staff = nullptr;
    }
    qx3_staff* human(int record) { return &staff[static_cast<size_t>(4 + record)]; }

    // Every field of every record set to values of its own.
    void fill(HUMAN_MANAGER& h) {
        for (int i = 0; i < h.record_count(); ++i) {
            HUMAN_MANAGER_RECORD& r = h.record(i);
            for (int k = 0; k < HUMAN_TACTICS_SLOTS; ++k) {
                TACTICS_SLOT& s = r.slots[k];
                std::snprintf(s.formation.name, sizeof s.formation.name, "F%d-%d", i, k);
                s.formation.team_instructions = TI_MENTALITY_ATTACKING | TI_PASSING_SHORT;
                s.view_point[0] = static_cast<int16_t>(i);
                s.view_point[1] = static_cast<int16_t>(-k);
                s.previous_view_point[0] = 7;
                s.previous_view_point[1] = 8;
                s.view_mode = 2;
                s.previous_view_mode = 3;
                s.view_toggle = 100 + k;
                std::snprintf(s.tactics_folder, sizeof s.tactics_folder, "/t/%d/%d", i, k);
                std::snprintf(s.recent_tactics_files[3], HUMAN_PATH_SIZE, "/t/%d/old.tct", i);
                s.squad_list[49] = 1000 + i;
            }
            h.set_on_holiday(human(i), i % 2);
            r.controls_reserve_team = 1;
            r.controls_all_national_teams = static_cast<uint8_t>(i % 3 == 0);
            STAFF_CONTRACT c;
            c.wage = 5000 + i;
            c.end = DATE::from_day_of_year(30, 2003);
            encode_staff_contract(c, r.negotiation_contract);
            r.holiday_clock = 123456 + i;
            r.current_tactics_slot = static_cast<uint8_t>(i % 5);
            std::memset(r.password, 'p', 50);  // the longest password
            r.password[50] = 0;
            std::snprintf(r.password_entry, sizeof r.password_entry, "typed%d", i);
            h.set_not_playing(human(i), i == 3);
            r.commentary_speed = 55;
            r.watched_fixture[0] = 9;
            r.watched_fixture[78] = 0x80;
            for (int k = 0; k < 5; ++k) r.holiday_options[k] = static_cast<uint8_t>(k + 1);
            r.holiday_selection[0] = {17, 0x30};
            r.holiday_selection[15] = {-1, -1};
            std::snprintf(r.search_folder, HUMAN_PATH_SIZE, "/s/%d", i);
            std::snprintf(r.recent_search_files[0], HUMAN_PATH_SIZE, "/s/%d/a.pls", i);
            std::snprintf(r.training_folder, HUMAN_PATH_SIZE, "/tr/%d", i);
            std::snprintf(r.recent_training_files[1], HUMAN_PATH_SIZE, "/tr/%d/b.tsh", i);
            std::snprintf(r.print_folder, HUMAN_PATH_SIZE, "/p/%d", i);
            r.club_screen_settings = {1, 2, 3, 4, 5, 6};
            r.nicknames.clear();
            for (int n = 0; n < i % 3; ++n) {
                NICKNAME_ENTRY e;
                e.staff_id = 10 * n + 1;
                std::snprintf(e.text, sizeof e.text, "Nick %d", n);
                r.nicknames.push_back(e);
            }
        }
    }
};

TEST_F(HumanManagerTest, FreshRecordsGetThePresetFormationFoldersAndDefaults) {
    testing::internal::CaptureStderr();
    store = std::make_unique<TACTICS>(nullptr);
    testing::internal::GetCapturedStderr();
    std::snprintf(store->preset_formations[0].name, 51, "%s", "First preset");
    tactics = store.get();
    HUMAN_MANAGER h;
    ASSERT_EQ(h.record_count(), 16);
    EXPECT_EQ(h.not_playing_count(), 0);
    EXPECT_EQ(h.on_holiday_count(), 0);
    const std::string folder = std::filesystem::current_path().string();
    for (int i = 0; i < 16; ++i) {
        const HUMAN_MANAGER_RECORD& r = h.record(i);
        for (const TACTICS_SLOT& s : r.slots) {
            EXPECT_STREQ(s.formation.name, "First preset");
            EXPECT_EQ(s.tactics_folder, folder + "/tactics");
            EXPECT_EQ(s.view_mode, 1);
            EXPECT_EQ(s.previous_view_mode, 1);
            for (int32_t id : s.squad_list) EXPECT_EQ(id, -1);
        }
        EXPECT_EQ(r.commentary_speed, 125);
        EXPECT_EQ(r.search_folder, folder + "/search");
        EXPECT_EQ(r.training_folder, folder + "/training");
        EXPECT_EQ(r.print_folder, folder + "/print");
        EXPECT_EQ(r.club_screen_settings.filter_flags, 1395233);
        EXPECT_EQ(r.club_screen_settings.stats_id, 255);
        STAFF_CONTRACT c;
        decode_staff_contract(r.negotiation_contract, c);
        EXPECT_EQ(c.staff_id, -1);
        EXPECT_EQ(c.transfer_flags, 4);
    }
    EXPECT_TRUE(std::filesystem::is_directory("tactics"));
    EXPECT_TRUE(std::filesystem::is_directory("print"));
}

TEST_F(HumanManagerTest, TheSlotFollowsTheSideAndItsFormationIsTheOneThatPlays) {
    HUMAN_MANAGER h;
    qx3_staff* m = human(2);
    m->club_contracted = &clubs[0];
    struct Case {
        int reserve;
        qx3_club* team;
        int slot;
    };
    const Case cases[] = {{0, nullptr, 0}, {1, nullptr, 1}, {0, &clubs[0], 0}, {1, &clubs[0], 1},
                          {0, &clubs[1], 2}, {1, &clubs[1], 3}, {0, &clubs[2], 4}, {1, &clubs[2], 4}};
    for (const Case& c : cases) {
        h.select_tactics_slot(c.reserve, c.team, m);
        EXPECT_EQ(h.record(2).current_tactics_slot, c.slot) << c.reserve << " " << (c.team ? c.team->id : -1);
        EXPECT_EQ(h.get_current_tactics(m), &h.record(2).slots[c.slot].formation);
    }
    // A manager without a club: reserve 1 or 0.
    qx3_staff* free = human(5);
    h.select_tactics_slot(1, nullptr, free);
    EXPECT_EQ(h.record(5).current_tactics_slot, 1);
    // The last staff record owns record 15; one seventeen from the end is
    // none of them.
    EXPECT_EQ(h.record_of(&staff[19]), &h.record(15));
    testing::internal::CaptureStderr();
    EXPECT_EQ(h.get_current_tactics(&staff[3]), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("human_manager.cpp"), std::string::npos);
}

TEST_F(HumanManagerTest, FlagsKeepTheirCountsAndAResetClearsThem) {
    HUMAN_MANAGER h;
    h.set_on_holiday(human(0), 1);
    h.set_on_holiday(human(0), 5);
    h.set_on_holiday(human(1), 1);
    h.set_not_playing(human(2), 1);
    EXPECT_EQ(h.on_holiday_count(), 2);
    EXPECT_EQ(h.not_playing_count(), 1);
    h.set_on_holiday(human(1), 0);
    EXPECT_EQ(h.on_holiday_count(), 1);
    std::snprintf(h.get_password(human(0)), 51, "%s", "secret");
    h.set_holiday_option(1, 1, human(0));
    h.set_controls_all_national_teams(1, human(0));
    h.set_controls_reserve_team(1, human(0));
    h.reset_manager(human(0));
    h.reset_manager(human(2));
    EXPECT_EQ(h.on_holiday_count(), 0);
    EXPECT_EQ(h.not_playing_count(), 0);
    EXPECT_STREQ(h.get_password(human(0)), "");
    EXPECT_EQ(h.controls_reserve_team(human(0)), 0);
    // The national-team control and the holiday options stay.
    EXPECT_EQ(h.controls_all_national_teams(human(0)), 1);
    EXPECT_EQ(h.get_holiday_option(1, human(0)), 1);
}

TEST_F(HumanManagerTest, TheMemberHasItsLayoutAndComesBackWhole) {
    HUMAN_MANAGER h;
    fill(h);
    const std::vector<uint8_t> bytes = h.encode_member();
    size_t nicknames = 0;
    for (int i = 0; i < 16; ++i) nicknames += h.record(i).nicknames.size();
    // 16 records of 19,068 bytes, 30 bytes a nickname, two counts, and three
    // more 7,885-byte tactics slots a record.
    ASSERT_EQ(bytes.size(), 4 + 16 * 19068u + 30 * nicknames + 8 + 16 * 3 * 7885u);
    EXPECT_EQ(le::get_i32(bytes.data()), 16);
    // Record 0, whose offsets the layout gives.
    const uint8_t* r = bytes.data() + 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r)), "F0-0");
    EXPECT_EQ(r[6371 + 8], 2);                                              // view mode
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 6371 + 14)), "/t/0/0");
    EXPECT_EQ(le::get_i32(r + 7685 + 4 * 49), 1000);                        // squad list place 49
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 7885)), "F0-1");
    const uint8_t* after = r + 2 * 7885;
    EXPECT_EQ(le::get_i32(after), 0);                                       // on holiday
    EXPECT_EQ(after[4], 1);                                                 // reserve team
    EXPECT_EQ(after[5], 1);                                                 // all national teams
    EXPECT_EQ(le::get_i32(after + 8 + 12), 5000);                           // the contract's wage
    EXPECT_EQ(le::get_i32(after + 84), 0);                                  // the drafts
    EXPECT_EQ(le::get_i32(after + 88), 0);
    EXPECT_EQ(le::get_i32(after + 96), 123456);                             // holiday clock
    EXPECT_EQ(after[100], 0);                                               // tactics slot
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after + 101), 50), std::string(50, 'p'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after + 151)), "typed0");
    EXPECT_EQ(le::get_i16(after + 205), 55);                                // commentary speed
    EXPECT_EQ(after[207], 9);                                               // watched fixture
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after + 286)), "/s/0");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after + 2886)), "/p/0");
    EXPECT_EQ(le::get_i32(after + 3146), 1);                                // club screen value A
    EXPECT_EQ(after[3161], 1);                                              // holiday option 0
    EXPECT_EQ(le::get_i32(after + 3166), 17);                               // selection 0
    EXPECT_EQ(le::get_i32(after + 3170), 0x30);
    EXPECT_EQ(le::get_i32(after + 3294), 0);                                // no nicknames
    // The counts, then slots 2-4 of record 0.
    const uint8_t* counts = bytes.data() + 4 + 16 * 19068u + 30 * nicknames;
    EXPECT_EQ(le::get_i32(counts), 1);      // not playing
    EXPECT_EQ(le::get_i32(counts + 4), 8);  // on holiday
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(counts + 8)), "F0-2");

    HUMAN_MANAGER back;
    std::string error;
    ASSERT_TRUE(back.decode_member(bytes.data(), bytes.size(), SAVE_GAME_VERSION, &error)) << error;
    const std::vector<uint8_t> again = back.encode_member();
    ASSERT_EQ(again.size(), bytes.size());
    size_t differ = 0;
    while (differ < bytes.size() && again[differ] == bytes[differ]) ++differ;
    EXPECT_EQ(differ, bytes.size()) << "the bytes differ from offset " << differ;
    EXPECT_EQ(std::string(back.record(7).password), std::string(50, 'p'));
    EXPECT_STREQ(back.record(7).password_entry, "typed7");
    EXPECT_EQ(back.record(7).on_holiday, 1);
    EXPECT_EQ(back.record(3).not_playing, 1);
    EXPECT_EQ(back.on_holiday_count(), 8);
    EXPECT_EQ(back.not_playing_count(), 1);
    // Stored counts that disagree with the flags are taken from the flags,
    // so that a damaged count cannot hold the game on its status screen.
    std::vector<uint8_t> wrong = bytes;
    le::put_i32(wrong.data() + (counts - bytes.data()), 5);
    HUMAN_MANAGER counted;
    ASSERT_TRUE(counted.decode_member(wrong.data(), wrong.size(), SAVE_GAME_VERSION, &error)) << error;
    EXPECT_EQ(counted.not_playing_count(), 1);
    ASSERT_EQ(back.record(2).nicknames.size(), 2u);
    EXPECT_STREQ(back.get_nickname(&staff[11], human(2)), "Nick 1");
    EXPECT_EQ(back.has_nickname(&staff[12], human(2)), 0);
    // A staff member who is no human manager gives none, and no error box:
    // the game asks so for every name it sorts.
    testing::internal::CaptureStderr();
    EXPECT_EQ(back.get_nickname(&staff[11], &staff[0]), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The member of a save older than 253,985 (tactics slots of 7,797 bytes) and
// older than 253,957 (holiday selections of ids alone), made from today's.
std::vector<uint8_t> older_member(const std::vector<uint8_t>& today, int records, bool ids_only) {
    std::vector<uint8_t> out(today.begin(), today.begin() + 4);
    const uint8_t* p = today.data() + 4;
    auto old_slot = [&](const uint8_t* slot) {
        out.insert(out.end(), slot, slot + FORMATION_OLD_RECORD_SIZE);
        out.insert(out.end(), slot + FORMATION_RECORD_SIZE, slot + TACTICS_SLOT_BYTES);
    };
    for (int i = 0; i < records; ++i) {
        old_slot(p);
        old_slot(p + TACTICS_SLOT_BYTES);
        const uint8_t* rest = p + 2 * TACTICS_SLOT_BYTES;
        const size_t before_selection = 3166;
        out.insert(out.end(), rest, rest + before_selection);
        for (int e = 0; e < 16; ++e) {
            out.insert(out.end(), rest + 3166 + 8 * e, rest + 3166 + 8 * e + 4);
            if (!ids_only) out.insert(out.end(), rest + 3170 + 8 * e, rest + 3170 + 8 * e + 4);
        }
        const int32_t nicknames = le::get_i32(rest + 3294);
        out.insert(out.end(), rest + 3294, rest + 3298 + 30 * nicknames);
        p = rest + 3298 + 30 * nicknames;
    }
    out.insert(out.end(), p, p + 8);
    p += 8;
    for (int i = 0; i < records * 3; ++i) old_slot(p + TACTICS_SLOT_BYTES * i);
    return out;
}

TEST_F(HumanManagerTest, OlderLayoutsAreReadByTheSavesVersion) {
    HUMAN_MANAGER h;
    fill(h);
    for (int i = 0; i < 16; ++i)
        for (TACTICS_SLOT& s : h.record(i).slots) {
            s.formation.team_instructions = TI_PASSING_SHORT;  // below 32,768: normal mentality added
            for (int k = 0; k < FORMATION_SLOTS; ++k) s.formation.legacy_player_instructions[k] = 0x15552221 + k;
        }
    const std::vector<uint8_t> today = h.encode_member();
    struct Case {
        int32_t version;
        bool ids_only;
        bool loyal;
    };
    for (const Case& c : {Case{253984, false, false}, Case{253956, true, false}, Case{253950, true, true}}) {
        SCOPED_TRACE(c.version);
        for (qx3_staff& s : staff) s.loyalty = 3;
        const std::vector<uint8_t> old = older_member(today, 16, c.ids_only);
        HUMAN_MANAGER back;
        std::string error;
        ASSERT_TRUE(back.decode_member(old.data(), old.size(), -c.version, &error)) << error;
        const TACTICS_SLOT& s = back.record(4).slots[3];
        EXPECT_STREQ(s.formation.name, "F4-3");
        EXPECT_EQ(s.formation.player_instructions[2][0] & 0xFFFFFFu, (0x15552221u + 2) & 0xFFFFFFu);
        EXPECT_EQ(s.formation.get_player_instructions(2) & PI_CROSS_BALL_NO, PI_CROSS_BALL_NO);
        EXPECT_EQ(s.formation.get_player_instructions(2) & PI_THROUGH_BALLS_NO, PI_THROUGH_BALLS_NO);
        EXPECT_STREQ(s.tactics_folder, "/t/4/3");
        EXPECT_EQ(s.squad_list[49], 1004);
        // Slots 0 and 1 get the normal mentality added.
        EXPECT_EQ(back.record(4).slots[0].formation.team_instructions & TI_MENTALITY_NORMAL, TI_MENTALITY_NORMAL);
        EXPECT_EQ(back.record(4).holiday_selection[0].staff_index, 17);
        EXPECT_EQ(back.record(4).holiday_selection[0].position, c.ids_only ? -1 : 0x30);
        EXPECT_STREQ(back.record(4).print_folder, "/p/4");
        EXPECT_EQ(staff[19].loyalty, c.loyal ? 20 : 3);
        EXPECT_EQ(staff[3].loyalty, 3);
    }
}

TEST_F(HumanManagerTest, ADamagedMemberIsRefusedAndChangesNothing) {
    HUMAN_MANAGER h;
    fill(h);
    const std::vector<uint8_t> good = h.encode_member();
    HUMAN_MANAGER target;
    std::snprintf(target.record(0).password, 51, "%s", "kept");
    const std::vector<uint8_t> before = target.encode_member();
    auto with_i32 = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data() + at, v);
        return b;
    };
    const size_t nickname_count_0 = 4 + 2 * 7885u + 3294;
    const size_t tactics_slot_0 = 4 + 2 * 7885u + 100;
    std::vector<uint8_t> bad_slot = good;
    bad_slot[tactics_slot_0] = 5;
    const std::vector<std::vector<uint8_t>> damaged = {
        {},
        {1, 0},
        std::vector<uint8_t>(good.begin(), good.begin() + 5000),
        std::vector<uint8_t>(good.begin(), good.end() - 1),
        with_i32(0, 17),
        with_i32(0, -1),
        with_i32(nickname_count_0, 0x7FFFFFFF),
        with_i32(nickname_count_0, -3),
        bad_slot,
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        std::string error;
        EXPECT_FALSE(target.decode_member(damaged[i].data(), damaged[i].size(), SAVE_GAME_VERSION, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target.encode_member(), before);
    }
}

TEST_F(HumanManagerTest, ALoadFromAnArchiveAndFromADamagedOneLeavesAFreshSetWithTheReason) {
    HUMAN_MANAGER h;
    fill(h);
    const std::string path = temp.file("game.sav");
    ASSERT_EQ(h.save_to_disk(path.c_str()), 1);
    HUMAN_MANAGER loaded(path.c_str());
    EXPECT_TRUE(loaded.last_load_error.empty());
    EXPECT_EQ(loaded.encode_member(), h.encode_member());

    // A member cut short.
    const std::string cut = temp.file("cut.sav");
    {
        ZFILE* z = zopen(cut.c_str(), "human_manager.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        ASSERT_TRUE(z);
        const std::vector<uint8_t> bytes = h.encode_member();
        zwrite(bytes.data(), 1, 30000, z);
        zclose(&z);
    }
    for (const std::string& bad : {cut, temp.file("missing.sav")}) {
        testing::internal::CaptureStderr();
        HUMAN_MANAGER fresh(bad.c_str());
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_NE(shown.find("HUMAN_MANAGER::load_from_disk()"), std::string::npos) << shown;
        EXPECT_FALSE(fresh.last_load_error.empty());
        ASSERT_EQ(fresh.record_count(), 16);
        EXPECT_STREQ(fresh.record(0).password, "");
        EXPECT_EQ(fresh.record(0).commentary_speed, 125);
    }
}

}  // namespace

namespace {

TEST_F(HumanManagerTest, TheWatchedFixtureIsStoredComparedAndRefusedForHisOwnOrPlayedMatches) {
    HUMAN_MANAGER hm;
    human_manager = &hm;
    qx3_staff* a = human(15);
    qx3_staff* b = human(14);
    a->classification = b->classification = 1;
    clubs[0].manager = a;
    a->club_contracted = &clubs[0];
    FIXTURE other;
    other.comp_id = 3;
    other.home_id = 1;
    other.away_id = 2;
    other.home = &clubs[1];
    other.away = &clubs[2];
    other.year = 2001;
    other.day = 40;
    other.time_slot = 1;
    FIXTURE own = other;
    own.home_id = 0;
    own.home = &clubs[0];
    FIXTURE played = other;
    played.home_goals = 2;
    played.away_goals = 0;
    struct Case {
        const char* name;
        const FIXTURE* fixture;
        int stored;
    };
    const Case cases[] = {{"his own team plays", &own, 0}, {"already played", &played, 0}, {"another match", &other, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(can_watch_fixture(c.fixture, a), c.stored);
        EXPECT_EQ(hm.set_watched_fixture(c.fixture, a), c.stored);
    }
    EXPECT_EQ(hm.is_watching_fixture(&other, a), 1);
    EXPECT_EQ(hm.is_watching_fixture(&other, b), 0);
    EXPECT_EQ(hm.is_fixture_watched(&other), 1);
    FIXTURE later = other;
    later.round_index = 2;
    EXPECT_EQ(hm.is_watching_fixture(&later, a), 0);
    // Once he runs one of its sides the choice is dropped.
    EXPECT_EQ(hm.clear_unwatchable_fixtures(), 1);
    EXPECT_EQ(hm.is_watching_fixture(&other, a), 1);
    clubs[0].manager = nullptr;
    clubs[1].manager = a;
    a->club_contracted = &clubs[1];
    EXPECT_EQ(hm.clear_unwatchable_fixtures(), 1);
    EXPECT_EQ(hm.is_watching_fixture(&other, a), 0);
    clubs[1].manager = nullptr;
    a->club_contracted = nullptr;
    // A null fixture clears the choice.
    EXPECT_EQ(hm.set_watched_fixture(&other, a), 1);
    EXPECT_EQ(hm.set_watched_fixture(nullptr, a), 1);
    EXPECT_EQ(hm.is_fixture_watched(&other), 0);
    human_manager = nullptr;
}

}  // namespace
