// The tactics store: team sheets and their layout, formation results, the
// fresh store from the shipped files, and the saved member in its current
// and older layouts.
#include "../lib/TempFolder.h"
#include "Database.h"
#include "byte_codec.h"
#include "fix_man.h"
#include "game_state.h"
#include "human_manager.h"
#include "tactics.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::string shipped_folder() { return std::string(QX_BUILD_DIR) + "/install/data"; }

// A few clubs and staff put in the game's database for one test: two clubs,
// then one nation's senior and second national sides; the last staff are
// the human managers.
class SmallDatabase {
public:
    static constexpr int32_t CLUBS = 4;
    static constexpr int32_t STAFF = 20;
    std::vector<qx3_nation> nations = std::vector<qx3_nation>(1);
    std::vector<qx3_club> clubs = std::vector<qx3_club>(CLUBS);
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(STAFF);

    SmallDatabase() : saved_(snapshot()) {
        for (int32_t i = 0; i < CLUBS; ++i) {
            clubs[static_cast<size_t>(i)].id = i;
            clubs[static_cast<size_t>(i)].nation = nations.data();
        }
        for (int32_t i = 0; i < STAFF; ++i) staff[static_cast<size_t>(i)].id = i;
        DATABASE& d = database;
        d.nations = nations.data();
        d.nation_count = 1;
        d.clubs = clubs.data();
        d.club_count = CLUBS;
        d.national_side_count = 2;
        d.staff = staff.data();
        d.staff_count = STAFF;
    }
    ~SmallDatabase() {
        DATABASE& d = database;
        d.nations = saved_.nations;
        d.nation_count = saved_.nation_count;
        d.clubs = saved_.clubs;
        d.club_count = saved_.club_count;
        d.national_side_count = saved_.national_side_count;
        d.staff = saved_.staff;
        d.staff_count = saved_.staff_count;
    }
    qx3_club* club(int i) { return &clubs[static_cast<size_t>(i)]; }
    qx3_staff* person(int i) { return &staff[static_cast<size_t>(i)]; }

private:
    struct SAVED {
        qx3_nation* nations;
        int32_t nation_count;
        qx3_club* clubs;
        int32_t club_count, national_side_count;
        qx3_staff* staff;
        int32_t staff_count;
    };
    static SAVED snapshot() {
        const DATABASE& d = database;
        return {d.nations, d.nation_count, d.clubs, d.club_count, d.national_side_count, d.staff, d.staff_count};
    }
    SAVED saved_;
};

// The version id of the saved game for one test.
class ScopedSaveVersion {
public:
    explicit ScopedSaveVersion(int32_t v) : old_(save_game_version) { save_game_version = v; }
    ~ScopedSaveVersion() { save_game_version = old_; }

private:
    int32_t old_;
};

Bytes read_member(const std::string& archive) {
    Bytes out;
    ZFILE* z = zopen(archive.c_str(), "tactics.dat", 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!z) return out;
    uint8_t buffer[4096];
    size_t n;
    while ((n = zread(buffer, 1, sizeof buffer, z)) > 0) out.insert(out.end(), buffer, buffer + n);
    zclose(&z);
    return out;
}

bool write_member(const std::string& archive, const Bytes& bytes) {
    ZFILE* z = zopen(archive.c_str(), "tactics.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!z) return false;
    bool ok = bytes.empty() || zwrite(bytes.data(), 1, bytes.size(), z) == bytes.size();
    return zclose(&z) == 1 && ok;
}

void put32(Bytes& out, int32_t v) {
    uint8_t b[4];
    le::put_i32(b, v);
    out.insert(out.end(), b, b + 4);
}

// A store built from the shipped formation files, in quiet.
std::unique_ptr<TACTICS> fresh_store() {
    ScopedEnv folder("QX3_TACTICS", shipped_folder().c_str());
    return std::make_unique<TACTICS>(nullptr);
}

}  // namespace

TEST(TeamSheetRecord, StoredFieldsSitAtTheirOffsets) {
    TEAM_SHEET s;
    s.formation_index = 0x1234;
    for (int i = 0; i < 20; ++i) s.selection[i] = 100 + i;
    s.captain = 7;
    s.penalty_takers[0] = 8;
    s.penalty_takers[1] = 9;
    for (int k = 0; k < 5; ++k) {
        s.set_piece_takers[k][0] = 200 + k;
        s.set_piece_takers[k][1] = 300 + k;
    }
    for (int i = 0; i < 11; ++i) s.shootout_order[i] = static_cast<int8_t>(i);
    Bytes b(TEAM_SHEET_SIZE);
    encode_team_sheet(s, b.data());
    EXPECT_EQ(le::get_i16(b.data()), 0x1234);
    EXPECT_EQ(le::get_i32(b.data() + 2), 100);
    EXPECT_EQ(le::get_i32(b.data() + 78), 119);
    EXPECT_EQ(le::get_i32(b.data() + 82), 7);
    EXPECT_EQ(le::get_i32(b.data() + 86), 8);
    EXPECT_EQ(le::get_i32(b.data() + 90), 9);
    EXPECT_EQ(le::get_i32(b.data() + 94), 200);
    EXPECT_EQ(le::get_i32(b.data() + 98), 300);
    EXPECT_EQ(le::get_i32(b.data() + 126), 204);
    EXPECT_EQ(le::get_i32(b.data() + 130), 304);
    EXPECT_EQ(b[134], 0);
    EXPECT_EQ(b[144], 10);
    TEAM_SHEET back;
    decode_team_sheet(b.data(), back);
    Bytes again(TEAM_SHEET_SIZE);
    encode_team_sheet(back, again.data());
    EXPECT_EQ(again, b);

    // The older sheet has no penalty takers: set-piece takers at 86, order at 126.
    Bytes old(OLD_TEAM_SHEET_SIZE, 0);
    le::put_i16(old.data(), 3);
    le::put_i32(old.data() + 2, 11);
    le::put_i32(old.data() + 82, 12);
    le::put_i32(old.data() + 86, 13);
    le::put_i32(old.data() + 122, 14);
    old[126] = 5;
    old[136] = 0xFF;
    TEAM_SHEET converted;
    decode_old_team_sheet(old.data(), converted);
    EXPECT_EQ(converted.formation_index, 3);
    EXPECT_EQ(converted.selection[0], 11);
    EXPECT_EQ(converted.captain, 12);
    EXPECT_EQ(converted.penalty_takers[0], -1);
    EXPECT_EQ(converted.penalty_takers[1], -1);
    EXPECT_EQ(converted.set_piece_takers[0][0], 13);
    EXPECT_EQ(converted.set_piece_takers[4][1], 14);
    EXPECT_EQ(converted.shootout_order[0], 5);
    EXPECT_EQ(converted.shootout_order[10], -1);

    TEAM_SHEET empty;
    EXPECT_EQ(empty.formation_index, 0);
    EXPECT_EQ(empty.captain, -1);
    EXPECT_EQ(empty.selection[19], -1);
    EXPECT_EQ(empty.shootout_order[10], -1);
}

TEST(FormationResultRecord, StoredFieldsSitAtTheirOffsets) {
    FORMATION_RESULT_STATS r;
    r.formation_index = 1;
    r.played = 2;
    r.won = 3;
    r.drawn = 4;
    r.lost = 5;
    r.goals_for = 6;
    r.goals_against = 7;
    r.points = 8;
    r.attack_score = 1.5;
    r.points_score = 2.5;
    r.defence_score = 3.5;
    Bytes b(FORMATION_RESULT_STATS_SIZE);
    encode_formation_result(r, b.data());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(le::get_i16(b.data() + 2 * i), i + 1);
    EXPECT_EQ(le::get_f64(b.data() + 16), 1.5);
    EXPECT_EQ(le::get_f64(b.data() + 24), 2.5);
    EXPECT_EQ(le::get_f64(b.data() + 32), 3.5);
}

TEST(TacticsStore, AFreshStoreReadsTheShippedFormations) {
    SmallDatabase db;
    testing::internal::CaptureStderr();
    auto store = fresh_store();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(store->ai_formation_count, 21);
    ASSERT_EQ(store->preset_formation_count, 17);
    const char* ai_names[21] = {"352_v1", "442_v1", "532_v1", "442_v4", "532_v2", "532_v3", "532_v4",
                                "352_v2", "532_v5", "532_v6", "532_v7", "532_v9", "442_v8", "sweeper_v1",
                                "442_push", "defensive_counter", "4312_v1", "424_v1", "442_v10", "442_wide",
                                "4132"};
    for (int i = 0; i < 21; ++i) EXPECT_STREQ(store->ai_formations[static_cast<size_t>(i)].name, ai_names[i]);
    const char* preset_names[17] = {"4-4-2", "4-4-2 Defensive", "4-4-2 Attacking", "4-4-2 Diamond", "3-4-3",
                                    "3-5-2", "3-5-2 Defensive", "3-5-2 Attacking", "4-1-2-1-2", "4-2-4",
                                    "4-3-3", "4-5-1", "5-3-2", "5-3-2 Defensive", "5-3-2 Attacking", "Sweeper",
                                    "4132"};
    for (int i = 0; i < 17; ++i)
        EXPECT_STREQ(store->preset_formations[static_cast<size_t>(i)].name, preset_names[i]);
    EXPECT_EQ(store->team_sheet_count, SmallDatabase::CLUBS + 32);
    EXPECT_EQ(store->team_sheets.back().formation_index, 0);
    EXPECT_EQ(store->team_sheets.back().selection[0], -1);
    ASSERT_EQ(store->formation_stats_count, 38);
    EXPECT_EQ(store->formation_stats[37].formation_index, 37);
    EXPECT_EQ(store->formation_stats[37].played, 0);
    const int32_t shapes[9] = {0x280E8A89, 0x280E8B81, 0x281B06C1, 0x381506C1, 0x2A2A06C1,
                               0x281B2381, 0x288A26C1, 0x109B06C1, 0x381B0381};
    EXPECT_EQ(std::memcmp(store->preferred_formation_shapes, shapes, sizeof shapes), 0);
    EXPECT_EQ(store->reserved_word, 0);

    EXPECT_STREQ(store->get_formation(0, 0)->name, "4-4-2");
    EXPECT_STREQ(store->get_formation(17, 0)->name, "352_v1");
    EXPECT_STREQ(store->get_formation(37, 0)->name, "4132");
    testing::internal::CaptureStderr();
    EXPECT_EQ(store->get_formation(17, 1), nullptr);
    EXPECT_EQ(store->get_formation(38, 0), nullptr);
    EXPECT_EQ(store->get_formation(-1, 0), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(TacticsStore, MissingFilesLeaveDefaultFormationsAndAreReported) {
    SmallDatabase db;
    TempFolder empty;
    ScopedEnv folder("QX3_TACTICS", empty.path().c_str());
    testing::internal::CaptureStderr();
    TACTICS store(nullptr);
    std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.find("tactics.cpp"), std::string::npos);
    EXPECT_EQ(store.ai_formation_count, 21);
    EXPECT_STREQ(store.ai_formations[20].name, "Uninitialised");
    EXPECT_STREQ(store.preset_formations[0].name, "Uninitialised");
    EXPECT_EQ(store.preset_formations[0].positions[1], POS_D | POS_R);
}

TEST(TacticsSheets, HumanManagersKeepSheetsForTheirSecondTeams) {
    SmallDatabase db;
    auto store = fresh_store();
    qx3_club* club = db.club(0);
    qx3_club* other = db.club(1);
    qx3_club* national = db.club(2);
    qx3_club* second_national = db.club(3);
    club->manager = db.person(19);     // human manager k = 1
    national->manager = db.person(18);  // human manager k = 2
    second_national->manager = db.person(18);
    other->manager = db.person(2);     // not a human manager

    EXPECT_EQ(store->get_team_sheet_index(club, 0), 0);
    EXPECT_EQ(store->get_team_sheet_index(club, 1), SmallDatabase::CLUBS - 1 + 1);
    EXPECT_EQ(store->get_team_sheet_index(national, 1), SmallDatabase::CLUBS + 15 + 2);
    EXPECT_EQ(store->get_team_sheet_index(other, 1), 1);
    EXPECT_EQ(store->get_team_sheet_index(second_national, 1), -1);
    EXPECT_EQ(store->get_team_sheet_index(second_national, 0), 3);

    // A side without a sheet answers every operation with nothing.
    EXPECT_EQ(store->set_selected_player(0, db.person(4), second_national, 1), 0);
    EXPECT_EQ(store->get_selected_player(0, second_national, 1), nullptr);
    EXPECT_EQ(store->find_selected_player(db.person(4), second_national, 1), 0);
    EXPECT_EQ(store->get_captain(second_national, 1), 0);
    EXPECT_EQ(store->get_shootout_taker(0, second_national, 1), 0);
    TEAM_SHEET copy;
    EXPECT_EQ(store->copy_team_sheet(copy, second_national, 1), 0);

    // The second team's sheet is its own.
    ASSERT_EQ(store->set_selected_player(3, db.person(5), club, 1), 1);
    EXPECT_EQ(store->get_selected_player(3, club, 1), db.person(5));
    EXPECT_EQ(store->get_selected_player(3, club, 0), nullptr);
    EXPECT_EQ(store->team_sheets[SmallDatabase::CLUBS].selection[3], 5);

    // A human side plays its manager's current tactics slot; on holiday
    // without "Use current match tactics", the formation of its sheet.
    HUMAN_MANAGER managers;
    HUMAN_MANAGER* saved = human_manager;
    human_manager = &managers;
    store->set_team_formation_index(club, 3, 0);
    EXPECT_EQ(store->get_team_formation(club, 0), managers.get_current_tactics(club->manager));
    EXPECT_EQ(managers.get_current_tactics(club->manager), &managers.record(15).slots[0].formation);
    managers.set_on_holiday(club->manager, 1);
    EXPECT_EQ(store->get_team_formation(club, 0), store->get_formation(3, 0));
    managers.set_holiday_option(2, 1, club->manager);
    EXPECT_EQ(store->get_team_formation(club, 0), managers.get_current_tactics(club->manager));
    human_manager = saved;

    testing::internal::CaptureStderr();
    EXPECT_EQ(store->get_team_sheet_index(nullptr, 0), -1);
    EXPECT_EQ(store->get_team_formation(nullptr, 0), nullptr);
    EXPECT_EQ(store->get_selected_player(0, nullptr, 0), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(TacticsSheets, SelectionCaptainAndTakers) {
    SmallDatabase db;
    auto store = fresh_store();
    qx3_club* team = db.club(1);
    qx3_staff* a = db.person(3);
    qx3_staff* b = db.person(4);
    qx3_staff* c = db.person(5);

    EXPECT_EQ(store->find_selected_player(a, team, 0), 255);
    ASSERT_EQ(store->set_selected_player(0, a, team, 0), 1);
    ASSERT_EQ(store->set_selected_player(12, b, team, 0), 1);
    EXPECT_EQ(store->find_selected_player(b, team, 0), 12);
    ASSERT_EQ(store->swap_selected_slots(0, 12, team, 0), 1);
    EXPECT_EQ(store->get_selected_player(0, team, 0), b);
    EXPECT_EQ(store->get_selected_player(12, team, 0), a);
    ASSERT_EQ(store->clear_selected_slot(0, team, 0), 1);
    EXPECT_EQ(store->get_selected_player(0, team, 0), nullptr);

    EXPECT_EQ(store->find_captain_slot(1, team, 0), 255);
    EXPECT_EQ(store->find_captain_slot(0, team, 0), 0);
    EXPECT_EQ(store->set_captain_from_slot(0, team, 0), 0);  // an empty slot
    ASSERT_EQ(store->set_captain_from_slot(12, team, 0), 1);
    EXPECT_EQ(store->get_captain(team, 0), 3);
    EXPECT_EQ(store->find_captain_slot(1, team, 0), 12);
    ASSERT_EQ(store->set_captain(c, team, 0), 1);
    EXPECT_EQ(store->get_captain(team, 0), 5);

    // Clearing the first penalty taker moves the second up.
    store->set_penalty_taker(0, a, team, 0);
    store->set_penalty_taker(1, b, team, 0);
    ASSERT_EQ(store->set_penalty_taker(0, nullptr, team, 0), 1);
    EXPECT_EQ(store->get_penalty_taker(0, team, 0), b);
    EXPECT_EQ(store->get_penalty_taker(1, team, 0), nullptr);
    store->set_penalty_taker(1, c, team, 0);
    ASSERT_EQ(store->set_penalty_taker(1, nullptr, team, 0), 1);
    EXPECT_EQ(store->get_penalty_taker(0, team, 0), b);
    EXPECT_EQ(store->get_penalty_taker(1, team, 0), nullptr);

    store->set_set_piece_taker(2, 0, a, team, 0);
    store->set_set_piece_taker(2, 1, c, team, 0);
    store->set_set_piece_taker(4, 1, a, team, 0);
    ASSERT_EQ(store->set_set_piece_taker(2, 0, nullptr, team, 0), 1);
    EXPECT_EQ(store->get_set_piece_taker(2, 0, team, 0), c);
    EXPECT_EQ(store->get_set_piece_taker(2, 1, team, 0), nullptr);

    ASSERT_EQ(store->set_shootout_taker(10, 19, team, 0), 1);
    EXPECT_EQ(store->get_shootout_taker(10, team, 0), 19);
    ASSERT_EQ(store->set_shootout_taker(10, -1, team, 0), 1);
    EXPECT_EQ(store->get_shootout_taker(10, team, 0), -1);

    // Removing a player empties his places; with the takers also those.
    store->set_selected_player(5, a, team, 0);
    store->set_penalty_taker(0, a, team, 0);
    EXPECT_EQ(store->remove_player_from_team_sheet(a, 1, team, 0), 1);
    EXPECT_EQ(store->find_selected_player(a, team, 0), 255);
    EXPECT_EQ(store->get_penalty_taker(0, team, 0), nullptr);
    EXPECT_EQ(store->get_set_piece_taker(4, 1, team, 0), nullptr);
    EXPECT_EQ(store->remove_player_from_team_sheet(a, 1, team, 0), 0);

    TEAM_SHEET copy;
    ASSERT_EQ(store->copy_team_sheet(copy, team, 0), 1);
    copy.selection[19] = 6;
    ASSERT_EQ(store->store_team_sheet(copy, team, 0), 1);
    EXPECT_EQ(store->get_selected_player(19, team, 0), db.person(6));
    ASSERT_EQ(store->clear_selection(team, 0), 1);
    EXPECT_EQ(store->get_selected_player(19, team, 0), nullptr);

    ASSERT_EQ(store->set_team_formation_index(team, 20, 0), 1);
    EXPECT_STREQ(store->get_team_formation(team, 0)->name, "442_v4");

    struct BAD {
        const char* what;
        int result;
    };
    testing::internal::CaptureStderr();
    const BAD bad[] = {
        {"slot 20", store->set_selected_player(20, a, team, 0)},
        {"no staff", store->set_selected_player(0, nullptr, team, 0)},
        {"kind 5", store->set_set_piece_taker(5, 0, a, team, 0)},
        {"choice 2", store->set_set_piece_taker(0, 2, a, team, 0)},
        {"which 2", store->set_penalty_taker(2, a, team, 0)},
        {"k 11", store->set_shootout_taker(11, 0, team, 0)},
        {"shoot-out slot 20", store->set_shootout_taker(0, 20, team, 0)},
        {"formation 38", store->set_team_formation_index(team, 38, 0)},
        {"captain", store->set_captain(nullptr, team, 0)},
    };
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    for (const BAD& b : bad) EXPECT_EQ(b.result, 0) << b.what;
}

TEST(TacticsResults, AWinAndADrawGiveTheScores) {
    SmallDatabase db;
    auto store = fresh_store();
    store->set_team_formation_index(db.club(0), 5, 0);
    store->set_team_formation_index(db.club(1), 6, 0);
    FIXTURE win;
    win.home = db.club(0);
    win.away = db.club(1);
    win.home_goals = 2;
    win.away_goals = 1;
    ASSERT_EQ(store->record_formation_result(&win), 1);
    FIXTURE draw = win;
    draw.home_goals = 0;
    draw.away_goals = 0;
    draw.home_goals_aet = 0;  // a draw after extra time decides
    draw.away_goals_aet = 0;
    ASSERT_EQ(store->record_formation_result(&draw), 1);

    const FORMATION_RESULT_STATS& r = store->formation_stats[5];
    EXPECT_EQ(r.played, 2);
    EXPECT_EQ(r.won, 1);
    EXPECT_EQ(r.drawn, 1);
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.points, 4);
    EXPECT_EQ(r.goals_for, 2);
    EXPECT_EQ(r.goals_against, 1);
    EXPECT_DOUBLE_EQ(r.attack_score, 8);
    EXPECT_DOUBLE_EQ(r.points_score, 16);
    EXPECT_DOUBLE_EQ(r.defence_score, 16);
    const FORMATION_RESULT_STATS& loser = store->formation_stats[6];
    EXPECT_EQ(loser.lost, 1);
    EXPECT_EQ(loser.points, 1);
    EXPECT_EQ(loser.goals_for, 1);
    EXPECT_EQ(loser.goals_against, 2);

    // A human manager's side that plays records nothing.
    db.club(1)->manager = db.person(19);
    EXPECT_EQ(store->record_formation_result(&win), 0);
    EXPECT_EQ(store->formation_stats[5].played, 2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store->record_formation_result(nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(TacticsMember, TheCurrentLayoutRoundTripsAndDoesNotGrow) {
    SmallDatabase db;
    TempFolder folder;
    auto store = fresh_store();
    store->set_selected_player(0, db.person(3), db.club(1), 0);
    store->set_team_formation_index(db.club(1), 30, 0);
    store->formation_stats[4].played = 9;
    store->formation_stats[4].attack_score = 0.1;
    std::string first = folder.file("first.sav");
    ASSERT_EQ(store->save_to_disk(first.c_str()), 1);
    Bytes bytes = read_member(first);
    const size_t expected = 4 + 21 * 6371 + 4 + 17 * 6371 + 4 + 36 * 145 + 4 + 38 * 40 + 40;
    ASSERT_EQ(bytes.size(), expected);
    EXPECT_EQ(le::get_i32(bytes.data()), 21);
    EXPECT_EQ(le::get_i32(bytes.data() + 4 + 21 * 6371), 17);
    EXPECT_EQ(le::get_i32(bytes.data() + 8 + 38 * 6371), 36);
    EXPECT_EQ(le::get_i32(bytes.data() + expected - 36), 0x280E8A89);

    std::string path = first;
    for (int cycle = 0; cycle < 3; ++cycle) {
        testing::internal::CaptureStderr();
        TACTICS loaded(path.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << cycle;
        EXPECT_EQ(loaded.team_sheet_count, 36) << cycle;
        EXPECT_EQ(loaded.get_selected_player(0, db.club(1), 0), db.person(3));
        path = folder.file("cycle" + std::to_string(cycle) + ".sav");
        ASSERT_EQ(loaded.save_to_disk(path.c_str()), 1);
        EXPECT_EQ(read_member(path), bytes) << cycle;
    }
}

TEST(TacticsMember, OlderLayoutsAreConverted) {
    SmallDatabase db;
    TempFolder folder;
    ScopedSaveVersion version(-253984);
    FORMATION f;
    f.init_default();
    f.legacy_player_instructions[3] = 0x05552221;
    f.team_instructions = 0x7FFF & 141969;  // no mentality
    Bytes record(FORMATION_RECORD_SIZE);
    encode_formation(f, record.data());
    record.resize(FORMATION_OLD_RECORD_SIZE);

    Bytes member;
    put32(member, 1);
    member.insert(member.end(), record.begin(), record.end());
    put32(member, 1);
    member.insert(member.end(), record.begin(), record.end());
    put32(member, 2);
    for (int i = 0; i < 2; ++i) {
        Bytes sheet(OLD_TEAM_SHEET_SIZE, 0xFF);
        le::put_i16(sheet.data(), 1);
        le::put_i32(sheet.data() + 2, 4);      // selection slot 0
        le::put_i32(sheet.data() + 86, 5);     // first free-kick taker from the left
        le::put_i32(sheet.data() + 122, 6);    // second playmaker
        sheet[126] = 3;
        member.insert(member.end(), sheet.begin(), sheet.end());
    }
    put32(member, 2);
    member.insert(member.end(), 80, 0);
    for (int i = 0; i < 10; ++i) put32(member, i);
    std::string path = folder.file("old.sav");
    ASSERT_TRUE(write_member(path, member));

    testing::internal::CaptureStderr();
    TACTICS store(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(store.ai_formation_count, 1);
    const FORMATION& ai = store.ai_formations[0];
    EXPECT_EQ(ai.player_instructions[3][0], 0x05552221u);
    EXPECT_EQ(ai.player_instructions[3][1], 10u);
    EXPECT_EQ(ai.team_instructions & 0x38000, 0x20000);
    EXPECT_EQ(store.team_sheet_count, 2 + 16);
    const TEAM_SHEET& sheet = store.team_sheets[0];
    EXPECT_EQ(sheet.formation_index, 1);
    EXPECT_EQ(sheet.selection[0], 4);
    EXPECT_EQ(sheet.penalty_takers[0], -1);
    EXPECT_EQ(sheet.set_piece_takers[0][0], 5);
    EXPECT_EQ(sheet.set_piece_takers[4][1], 6);
    EXPECT_EQ(sheet.shootout_order[0], 3);
    EXPECT_EQ(store.team_sheets[17].selection[0], -1);
    EXPECT_EQ(store.reserved_word, 0);
    EXPECT_EQ(store.preferred_formation_shapes[8], 9);
    EXPECT_EQ(store.formation_stats_count, 2);
}

TEST(TacticsMember, TheLoaderEmptiesIndexesThatNameNothing) {
    SmallDatabase db;
    TempFolder folder;
    auto store = fresh_store();
    TEAM_SHEET& sheet = store->team_sheets[1];
    sheet.selection[0] = SmallDatabase::STAFF;  // one past the staff
    sheet.selection[1] = -5;
    sheet.selection[2] = 7;
    sheet.captain = 999;
    sheet.penalty_takers[1] = 20;
    sheet.set_piece_takers[3][0] = 21;
    sheet.shootout_order[4] = 20;
    sheet.formation_index = 38;  // past the last formation
    store->formation_stats_count = 30;  // fewer result records than formations
    store->formation_stats.resize(30);
    std::string path = folder.file("bad.sav");
    ASSERT_EQ(store->save_to_disk(path.c_str()), 1);

    TACTICS loaded(path.c_str());
    const TEAM_SHEET& s = loaded.team_sheets[1];
    EXPECT_EQ(s.selection[0], -1);
    EXPECT_EQ(s.selection[1], -1);
    EXPECT_EQ(s.selection[2], 7);
    EXPECT_EQ(s.captain, -1);
    EXPECT_EQ(s.penalty_takers[1], -1);
    EXPECT_EQ(s.set_piece_takers[3][0], -1);
    EXPECT_EQ(s.shootout_order[4], -1);
    EXPECT_EQ(s.formation_index, 0);
    EXPECT_EQ(loaded.formation_stats_count, 38);
    EXPECT_EQ(loaded.formation_stats[37].formation_index, 37);

    // A member cut short fails the load, and the store is built afresh.
    Bytes bytes = read_member(path);
    bytes.resize(5000);
    std::string cut = folder.file("cut.sav");
    ASSERT_TRUE(write_member(cut, bytes));
    ScopedEnv tactics_folder("QX3_TACTICS", shipped_folder().c_str());
    testing::internal::CaptureStderr();
    TACTICS rebuilt(cut.c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tactics.cpp"), std::string::npos);
    EXPECT_EQ(rebuilt.ai_formation_count, 21);
    EXPECT_STREQ(rebuilt.ai_formations[0].name, "352_v1");
}
