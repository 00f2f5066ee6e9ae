#include "Database.h"
#include "Db_files.h"
#include "db_fixture.h"
#include "index.h"
#include "zipdir.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Every test gets its own temp folder for the game's working files.
class DatabaseTest : public testing::Test {
protected:
    TempFolder temp;
    TempFolder data;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    void TearDown() override { free_database_tables(); }

    int load_world(MiniWorld& w) {
        EXPECT_TRUE(w.write(data.path()));
        return load_database_from_folder(data.path().c_str(), 1);
    }
};

// Every table of the loaded database as file bytes (links as ids).
std::vector<Bytes> snapshot() {
    DATABASE& d = database;
    DB_LINK_TARGETS t = d.link_targets();
    std::vector<Bytes> out;
    auto add = [&](auto* table, int32_t count) {
        using R = std::remove_pointer_t<decltype(table)>;
        Bytes b(db_record_size<R>() * static_cast<size_t>(std::max(count, 0)));
        for (int32_t i = 0; i < count; ++i) encode_record(table[i], b.data() + db_record_size<R>() * i, t);
        out.push_back(b);
    };
    add(d.continents, d.continent_count);
    add(d.nations, d.nation_count);
    add(d.cities, d.city_count);
    add(d.stadiums, d.stadium_count);
    add(d.clubs, d.club_count);
    add(d.staff, d.staff_count);
    add(d.non_players, d.non_player_count);
    add(d.players, d.player_count);
    add(d.preferences, d.preference_count);
    add(d.staff_histories, d.staff_history_count);
    add(d.club_comps, d.club_comp_count);
    add(d.comp_histories, d.comp_history_count);
    add(d.staff_comps, d.staff_comp_count);
    add(d.staff_comp_histories, d.staff_comp_history_count);
    add(d.officials, d.official_count);
    add(d.colours, d.colour_count);
    add(d.first_names, d.first_name_count);
    add(d.second_names, d.second_name_count);
    add(d.common_names, d.common_name_count);
    return out;
}

std::vector<int32_t> counts() {
    const DATABASE& d = database;
    return {d.continent_count, d.nation_count, d.city_count, d.stadium_count, d.club_count, d.national_side_count,
            d.staff_count, d.non_player_count, d.player_count, d.preference_count, d.staff_history_count,
            d.club_comp_count, d.comp_history_count, d.nation_comp_count, d.nation_comp_history_count,
            d.staff_comp_count, d.staff_comp_history_count, d.official_count, d.colour_count, d.first_name_count,
            d.second_name_count, d.common_name_count, d.index_header, d.human_manager_count};
}

}  // namespace

TEST_F(DatabaseTest, EditorFolderLoadsWithSpareRoomForANewGame) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    const DATABASE& d = database;
    EXPECT_EQ(d.load_for_play, 1);
    EXPECT_EQ(d.index_header, 127);
    EXPECT_EQ(d.human_manager_count, 16);
    EXPECT_EQ(database_language, 0);
    EXPECT_TRUE(d.club_index_map.empty());
    EXPECT_EQ(d.staff_count, 10 + 16 + 20000);
    EXPECT_EQ(d.staff_store.capacity, d.staff_count + 1325);
    EXPECT_EQ(d.non_player_count, 4 + 16 + 20000);
    EXPECT_EQ(d.player_count, 6);
    EXPECT_EQ(d.player_store.capacity, 6 + 1325);
    EXPECT_EQ(d.preference_count, 10 + 16);
    EXPECT_EQ(d.first_name_count, 3 + 16);
    EXPECT_EQ(d.common_name_count, 2 + 16);
    EXPECT_EQ(d.club_comp_count, 2 + 1 + 127);
    EXPECT_EQ(d.nation_comp_count, 1);
    EXPECT_EQ(d.nation_comps, d.club_comps + 2);
    EXPECT_EQ(d.club_count, 4 + 8);
    EXPECT_EQ(d.national_side_count, 8);
    EXPECT_EQ(d.national_sides, d.clubs + 4);
    EXPECT_EQ(d.nation_comp_histories, d.comp_histories + 1);

    // Spare competitions: id = index, no names, no links.
    for (int32_t i = d.club_comp_count - 127; i < d.club_comp_count; ++i) {
        ASSERT_EQ(d.club_comps[i].id, i);
        ASSERT_EQ(d.club_comps[i].name[0], 0);
        ASSERT_EQ(d.club_comps[i].nation, nullptr);
    }
    // Spare staff records just before the human managers.
    const qx3_staff& spare = d.staff[d.staff_count - 17];
    EXPECT_EQ(spare.classification, 6);
    EXPECT_EQ(spare.year_of_birth, 1971);
    EXPECT_EQ(spare.first_name, nullptr);
    EXPECT_EQ(spare.common_name, &d.common_names[0]);
    EXPECT_EQ(spare.non_player, &d.non_players[d.non_player_count - 17]);
    EXPECT_EQ(spare.date_of_birth.day, 40);
    EXPECT_EQ(spare.date_of_birth.year, 1972);
    EXPECT_EQ(d.staff[d.staff_count - 16 - 20000].classification, 6);
    EXPECT_NE(d.staff[9].classification, 6);
    // The human managers own the last records of the name, non-player and preference tables.
    for (int32_t j = 1; j <= 16; ++j) {
        const qx3_staff& h = d.staff[d.staff_count - j];
        ASSERT_EQ(h.classification, 0);
        ASSERT_EQ(h.first_name, &d.first_names[d.first_name_count - j]);
        ASSERT_EQ(h.common_name, &d.common_names[d.common_name_count - j]);
        ASSERT_EQ(h.preferences, &d.preferences[d.preference_count - j]);
        ASSERT_EQ(h.non_player, &d.non_players[d.non_player_count - j]);
        ASSERT_EQ(d.first_names[d.first_name_count - j].count, 1);
    }
    // Links resolved into the tables, national sides in the club table.
    EXPECT_EQ(d.clubs[0].nation, &d.nations[0]);
    EXPECT_EQ(d.clubs[0].division, &d.club_comps[0]);
    EXPECT_EQ(d.staff[9].preferences, &d.preferences[9]);
    EXPECT_EQ(d.comp_histories[1].winners, &d.clubs[4]);
    EXPECT_EQ(d.comp_histories[1].competition, d.nation_comps);
    EXPECT_EQ(d.clubs[3].reputation, 1);
    // Second national sides take half the senior side's reputation.
    for (int32_t n = 0; n < d.nation_count; ++n)
        EXPECT_EQ(d.clubs[4 + 4 + n].reputation, d.clubs[4 + n].reputation / 2) << n;
}

TEST_F(DatabaseTest, InconsistentStaffAreRepairedSilently) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    const DATABASE& d = database;
    const qx3_club& alpha = d.clubs[0];
    // An extinct club loses its player.
    EXPECT_EQ(d.staff[2].club_contracted, nullptr);
    EXPECT_EQ(d.clubs[2].squad[0], nullptr);
    // A player-manager without non-player data plays on; without player data either he is unemployed.
    EXPECT_EQ(d.staff[3].club_job, 11);
    EXPECT_EQ(alpha.squad[1], &d.staff[3]);
    EXPECT_EQ(d.staff[4].club_job, 0);
    EXPECT_EQ(alpha.squad[2], nullptr);
    EXPECT_EQ(alpha.squad[7], nullptr);
    // No nation: the club's; a Spanish club keeps no reserve squad.
    EXPECT_EQ(d.staff[5].nation, &d.nations[1]);
    EXPECT_EQ(d.staff[5].playing_squad, 1 | 4);
    EXPECT_EQ(d.staff[6].int_goals, 0);
    // Reserve team manager becomes assistant manager.
    EXPECT_EQ(d.staff[7].club_job, 6);
    // A null first name gets a blank name of the first-name table.
    ASSERT_NE(d.staff[8].first_name, nullptr);
    EXPECT_EQ(d.staff[8].first_name, &d.first_names[1]);
    EXPECT_EQ(d.staff[8].club_date_joined.year, 1997);
    EXPECT_EQ(d.staff[8].club_date_joined.day, 243);
    // A new game takes non-players out of the national sides they coach.
    EXPECT_EQ(d.staff[9].nation_contracted, nullptr);
    EXPECT_EQ(d.staff[9].nation_job, 0);
    EXPECT_EQ(d.clubs[4].coaches[0], nullptr);
    // Untouched: the player and the manager of Alpha.
    EXPECT_EQ(d.staff[0].club_contracted, &alpha);
    EXPECT_EQ(alpha.manager, &d.staff[1]);
}

TEST_F(DatabaseTest, SavedGameLoadsBackWithEveryLinkOnTheSameRecord) {
    for (int format : {ZIP_FORMAT_PLAIN, ZIP_FORMAT_RLE}) {
        MiniWorld w = make_mini_world(false);
        ASSERT_EQ(load_world(w), 1) << database_last_error;
        database.club_index_map = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
        temp.write("eng.lng", std::string(40, '\0'));
        // A squad may point into the room behind the counted staff; a save keeps it.
        qx3_staff* room = database.staff + database.staff_count + 2;
        database.clubs[1].squad[7] = room;
        std::vector<int32_t> before_counts = counts();
        std::vector<Bytes> before = snapshot();
        std::string archive = data.file("game" + std::to_string(format) + ".sav");
        ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, format), 1) << database_last_error;
        EXPECT_EQ(database.clubs[1].squad[7], room);
        EXPECT_EQ(snapshot(), before);

        // The staff sub-tables get members of their own, each from offset 0.
        for (const char* member : {"Preferences.dat", "nonplayer.dat", "player.dat", "staff.dat", "index.dat",
                                   "club.dat", "nat_club.dat", "eng.lng"}) {
            ZFILE* z = zopen(archive.c_str(), member, 0, 21, 4);
            EXPECT_NE(z, nullptr) << member;
            zclose(&z);
        }
        EXPECT_EQ(zget_kind(archive.c_str()), ZIP_KIND_SAVED_GAME);

        std::filesystem::remove(temp.file("eng.lng"));
        ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
        EXPECT_TRUE(std::filesystem::exists(temp.file("eng.lng")));
        EXPECT_EQ(counts(), before_counts);
        EXPECT_EQ(database.club_index_map, (std::vector<int32_t>{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8}));
        EXPECT_EQ(database_language, 0);
        // Loaded from a save, the squad link into the room is dropped.
        EXPECT_EQ(database.clubs[1].squad[7], nullptr);
        database.clubs[1].squad[7] = database.staff + database.staff_count + 2;
        std::vector<Bytes> after = snapshot();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            ASSERT_EQ(after[i].size(), before[i].size()) << "table " << i;
            size_t first = 0;
            while (first < after[i].size() && after[i][first] == before[i][first]) ++first;
            EXPECT_EQ(first, after[i].size()) << "table " << i << " format " << format << " differs at byte " << first;
        }
        // The names of a saved game are those of its own index.
        for (const qx3_index& e : database.loaded_index) {
            if (e.table_type == TT_PLAYERS) {
                EXPECT_STREQ(e.file_name, "player.dat");
            }
        }
        free_database_tables();
    }
}

TEST_F(DatabaseTest, EverySaveFailureIsReported) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1);
    std::vector<Bytes> before = snapshot();
    EXPECT_EQ(save_database_to_archive(data.file("no/such/folder.sav").c_str(), 22, 4), 0);
    std::string archive = data.file("twice.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), 22, 4), 1);
    // The members are there already: the second save into it fails.
    EXPECT_EQ(save_database_to_archive(archive.c_str(), 22, 4), 0);
    EXPECT_NE(database_last_error.find("continent.dat"), std::string::npos) << database_last_error;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DatabaseTest, BadFilesFailTheLoadWithAClearError) {
    struct Case {
        const char* what;
        MiniWorld::PATCH patch;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"staff nation beyond the nations", {TT_STAFF, 4, 26, 999}, "staff: record 4 links nations record 999"},
        {"preference club beyond the clubs", {TT_STAFF_PREFERENCES, 0, 4, 5000}, "preferences: record 0 links clubs"},
        {"nation continent", {TT_NATIONS, 1, 113, 6}, "nations: record 1 links continents record 6 of 6"},
        {"history winner", {TT_CLUB_COMP_HISTORIES, 0, 10, 12}, "competition histories: record 0 links clubs"},
        {"record id not its position", {TT_CITIES, 1, 0, 0}, "cities: record 1 carries the id 0"},
        {"name id", {TT_FIRST_NAMES, 2, 51, 1}, "first names: record 2 carries the id 1"},
    };
    for (const Case& c : cases) {
        MiniWorld w = make_mini_world(false);
        w.patches.push_back(c.patch);
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_world(w), 0) << c.what;
        std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_NE(database_last_error.find(c.error), std::string::npos) << c.what << ": " << database_last_error;
        EXPECT_NE(shown.find(std::string("Database.cpp")), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.error), std::string::npos) << shown;
        free_database_tables();
    }
}

TEST_F(DatabaseTest, BadIndexesFailTheLoad) {
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
    };
    // Entry i starts at 8 + 67 i; type at +51, count at +55.
    const std::vector<Case> cases = {
        {"negative record count", 8 + 67 * 2 + 55, -5},
        {"table type twice", 8 + 67 * 3 + 51, TT_COLOURS},
        {"human managers beyond 16", 4, 17},
        {"spare competitions beyond 127", 0, 128},
        {"more records than the file", 8 + 67 * 4 + 55, 400},
    };
    for (const Case& c : cases) {
        MiniWorld w = make_mini_world(false);
        ASSERT_TRUE(w.write(data.path()));
        std::string path = data.file("index.dat");
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        uint8_t v[4];
        le::put_i32(v, c.value);
        std::fseek(f, static_cast<long>(c.offset), SEEK_SET);
        std::fwrite(v, 1, 4, f);
        std::fclose(f);
        EXPECT_EQ(load_database_from_folder(data.path().c_str(), 1), 0) << c.what;
        EXPECT_FALSE(database_last_error.empty()) << c.what;
        free_database_tables();
    }
    // Missing files.
    MiniWorld w = make_mini_world(false);
    ASSERT_TRUE(w.write(data.path()));
    std::filesystem::remove(data.file("staff_history.dat"));
    ASSERT_EQ(load_database_from_folder(data.path().c_str(), 1), 1) << database_last_error;
    EXPECT_EQ(database.staff_history_count, 0);
    EXPECT_EQ(database.staff_histories, nullptr);
    free_database_tables();
    std::filesystem::remove(data.file("city.dat"));
    EXPECT_EQ(load_database_from_folder(data.path().c_str(), 1), 0);
    std::filesystem::remove(data.file("index.dat"));
    EXPECT_EQ(load_database_from_folder(data.path().c_str(), 1), 0);
}

TEST_F(DatabaseTest, StaffDataLinksBeyondTheirTablesAreReportedAndDropped) {
    MiniWorld w = make_mini_world(false);
    w.patches.push_back({TT_STAFF, 0, 97, 6});  // six players: 6 is one too many
    testing::internal::CaptureStderr();
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Database.cpp 6252"), std::string::npos) << err;
    EXPECT_EQ(database.staff[0].player, nullptr);
    EXPECT_EQ(database.staff[0].club_job, 0);  // a player without player data
}

TEST_F(DatabaseTest, FreeingEmptiesTheDatabaseAndTheLanguageFiles) {
    MiniWorld w = make_mini_world(false);
    data.write("fra.lng", "names");
    ASSERT_EQ(load_world(w), 1);
    EXPECT_TRUE(std::filesystem::exists(temp.file("fra.lng")));
    free_database_tables();
    EXPECT_FALSE(std::filesystem::exists(temp.file("fra.lng")));
    EXPECT_EQ(database.clubs, nullptr);
    EXPECT_EQ(database.staff_count, 0);
    EXPECT_EQ(database_language, -1);
    free_database_tables();
    EXPECT_EQ(database.nation_count, 0);
}

TEST_F(DatabaseTest, GrowingTheHistoriesKeepsTheNationView) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1);
    qx3_club_comp_history nation_history = database.nation_comp_histories[0];
    ASSERT_EQ(grow_comp_history_table(20), 1);
    EXPECT_EQ(database.comp_history_count, 22);
    EXPECT_EQ(database.nation_comp_histories, database.comp_histories + 21);
    EXPECT_EQ(database.comp_histories[1].winners, nation_history.winners);
    EXPECT_EQ(database.comp_histories[21].id, 21);
    EXPECT_EQ(database.comp_histories[21].competition, nullptr);
    EXPECT_EQ(database.comp_histories[21].year, 0);
}

namespace {

// Rewrites a written world's staff table in the old 157-byte layout, with
// the preferences inside it; the preferences entry is dropped unless kept.
void write_old_staff(MiniWorld& w, const TempFolder& data, bool keep_preferences) {
    ASSERT_TRUE(w.write(data.path()));
    // Rewrite the staff table in the old 157-byte layout and drop the preferences entry.
    std::string index_path = data.file("index.dat");
    std::FILE* f = std::fopen(index_path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    Bytes index(8 + 67 * 22);
    ASSERT_EQ(std::fread(index.data(), 1, index.size(), f), index.size());
    Bytes staff_bytes = w.image(w.staff, 0, w.staff.size(), TT_STAFF);
    Bytes pref_bytes = w.image(w.preferences, 0, w.preferences.size(), TT_STAFF_PREFERENCES);
    Bytes old(157 * w.staff.size(), 0);
    for (size_t k = 0; k < w.staff.size(); ++k) {
        std::memcpy(&old[157 * k], &staff_bytes[110 * k], 97);
        std::memcpy(&old[157 * k + 97], &pref_bytes[52 * k + 4], 48);
        std::memcpy(&old[157 * k + 145], &staff_bytes[110 * k + 97], 4);
        std::memcpy(&old[157 * k + 153], &staff_bytes[110 * k + 105], 4);
    }
    data.write("old_staff.dat", std::string(old.begin(), old.end()));
    for (int i = 0; i < 22; ++i) {
        qx3_index e;
        decode_index_entry(&index[8 + 67 * i], e);
        if (e.table_type == TT_STAFF) {
            std::snprintf(e.file_name, sizeof e.file_name, "old_staff.dat");
            e.byte_offset = 0;
            e.version = 1;
        } else if (e.table_type == TT_STAFF_PREFERENCES && !keep_preferences) {
            e.table_type = -1;
        }
        encode_index_entry(e, &index[8 + 67 * i]);
    }
    std::fseek(f, 0, SEEK_SET);
    std::fwrite(index.data(), 1, index.size(), f);
    std::fclose(f);
}

}  // namespace

TEST_F(DatabaseTest, OldStaffLayoutIsConvertedIntoStaffAndPreferences) {
    MiniWorld w = make_mini_world(false);
    write_old_staff(w, data, false);
    ASSERT_EQ(load_database_from_folder(data.path().c_str(), 1), 1) << database_last_error;
    const DATABASE& d = database;
    EXPECT_EQ(d.preference_count, 10 + 16);
    EXPECT_EQ(d.staff[0].preferences, &d.preferences[0]);
    EXPECT_EQ(d.preferences[0].favourite_club[0], &d.clubs[1]);
    EXPECT_EQ(d.preferences[0].disliked_staff[2], &d.staff[9]);
    EXPECT_EQ(d.staff[0].player, &d.players[0]);
    EXPECT_EQ(d.staff[1].non_player, &d.non_players[0]);
    EXPECT_EQ(d.staff[d.staff_count - 1].preferences, &d.preferences[d.preference_count - 1]);
}

TEST_F(DatabaseTest, EmptyTablesSurviveASave) {
    MiniWorld w = make_mini_world(false);
    w.officials.clear();
    w.staff_comp_histories.clear();
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    std::vector<Bytes> before = snapshot();
    std::string archive = data.file("empty.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1);
    ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
    EXPECT_EQ(database.official_count, 0);
    EXPECT_EQ(database.staff_comp_history_count, 0);
    EXPECT_TRUE(database.club_index_map.empty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DatabaseTest, OldStaffBesidePreferencesEndsTheGame) {
    MiniWorld w = make_mini_world(false);
    write_old_staff(w, data, true);
    EXPECT_EXIT(load_database_from_folder(data.path().c_str(), 1), testing::ExitedWithCode(255), "Database.cpp 3859");
}

TEST_F(DatabaseTest, SavedIndexCarriesTheTrailer) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1);
    database.club_index_map.assign(static_cast<size_t>(database.club_count), 0);
    database.club_index_map[1] = 77;
    std::string archive = data.file("index.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_PLAIN), 1);
    ZFILE* z = zopen(archive.c_str(), "index.dat", 0, 21, 4);
    ASSERT_NE(z, nullptr);
    Bytes b(4096);
    b.resize(zread(b.data(), 1, b.size(), z));
    zclose(&z);
    const size_t n = static_cast<size_t>(database.club_count);
    ASSERT_EQ(b.size(), 1947 + 4 * n + 4);
    EXPECT_EQ(le::get_i32(b.data()), 127);
    EXPECT_EQ(le::get_i32(b.data() + 4), 16);
    // The first entry is the continents' member, the fourth the second names'.
    qx3_index first, fourth, last;
    decode_index_entry(b.data() + 8, first);
    decode_index_entry(b.data() + 8 + 67 * 3, fourth);
    decode_index_entry(b.data() + 8 + 67 * 21, last);
    EXPECT_STREQ(first.file_name, "continent.dat");
    EXPECT_EQ(first.table_type, TT_CONTINENTS);
    EXPECT_EQ(first.record_count, 6);
    EXPECT_EQ(fourth.table_type, TT_SECOND_NAMES);
    EXPECT_EQ(fourth.record_count, 3 + 16);
    EXPECT_EQ(last.table_type, TT_STAFF_HISTORIES);
    EXPECT_EQ(b[1482], 1);
    EXPECT_EQ(le::get_i32(b.data() + 1943), static_cast<int32_t>(n));
    EXPECT_EQ(le::get_i32(b.data() + 1947 + 4), 77);
    EXPECT_EQ(le::get_i32(b.data() + 1947 + 4 * n), 0);  // the database's own names
    // Every member written from offset 0, at the version its reader takes in one block.
    for (int i = 0; i < 22; ++i) {
        qx3_index e;
        decode_index_entry(b.data() + 8 + 67 * i, e);
        EXPECT_EQ(e.byte_offset, 0) << i;
        EXPECT_EQ(e.version, MiniWorld::version_of(e.table_type) == 2 || e.table_type == TT_CITIES ? 2 : 1) << i;
    }
}

// The worlds that tools/make_world writes through the editor's own code.
TEST_F(DatabaseTest, GeneratedWorldsLoadFindEveryRecordAndSurviveASave) {
    for (std::string folder : {std::string(QX_BUILD_DIR) + "/mini_world", std::string(QX_BUILD_DIR) + "/install/data"}) {
        if (!std::filesystem::exists(folder + "/index.dat")) GTEST_SKIP() << "no world at " << folder;
        testing::internal::CaptureStderr();
        int loaded = load_database_from_folder(folder.c_str(), 1);
        std::string shown = testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded, 1) << folder << ": " << database_last_error;
        int reports = 0;
        for (size_t at = shown.find("index.cpp 5297"); at != std::string::npos; at = shown.find("index.cpp 5297", at + 1))
            ++reports;
        EXPECT_EQ(reports, 0) << folder << "\n" << shown.substr(0, 600);
        EXPECT_GE(well_known::ENGLAND, 0);
        EXPECT_GE(well_known::ENGLISH_PREMIER_DIVISION, 0);
        std::vector<int32_t> before_counts = counts();
        std::vector<Bytes> before = snapshot();
        std::string archive = data.file("world.sav");
        ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1) << database_last_error;
        ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
        EXPECT_EQ(counts(), before_counts);
        EXPECT_EQ(snapshot() == before, true) << folder;
        free_database_tables();
        std::filesystem::remove(archive);
    }
}

TEST_F(DatabaseTest, TableWithoutAnIndexEntryIsReportedAndLeftOut) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1);
    for (qx3_index& e : database.loaded_index)
        if (e.table_type == TT_OFFICIALS) e.table_type = -1;
    free_staff_history_table();  // a freed table is left out without a word
    std::string archive = data.file("partial.sav");
    testing::internal::CaptureStderr();
    ASSERT_EQ(save_database_to_archive(archive.c_str(), 22, 3), 1) << database_last_error;
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, "Error: v3.86 Database.cpp 7435\n");
    ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
    EXPECT_EQ(database.official_count, 0);
    EXPECT_EQ(database.staff_history_count, 0);
    EXPECT_EQ(database.colour_count, 27);
}

TEST_F(DatabaseTest, MissingCareerHistoriesLeaveEmptyTablesOtherMissingFilesFail) {
    struct Case {
        const char* file;
        int loads;
    };
    const std::vector<Case> cases = {
        {"staff_history.dat", 1}, {"staff_comp_history.dat", 1}, {"club_comp_history.dat", 0}, {"club.dat", 0}};
    for (const Case& c : cases) {
        MiniWorld w = make_mini_world(false);
        ASSERT_TRUE(w.write(data.path()));
        ASSERT_TRUE(std::filesystem::remove(data.file(c.file))) << c.file;
        EXPECT_EQ(load_database_from_folder(data.path().c_str(), 1), c.loads) << c.file;
        if (c.loads) {
            const bool staff_file = std::string(c.file) == "staff_history.dat";
            EXPECT_EQ(staff_file ? database.staff_history_count : database.staff_comp_history_count, 0) << c.file;
            EXPECT_EQ(staff_file ? static_cast<const void*>(database.staff_histories)
                                 : static_cast<const void*>(database.staff_comp_histories),
                      nullptr)
                << c.file;
            EXPECT_GT(staff_file ? database.staff_comp_history_count : database.staff_history_count, 0) << c.file;
        }
        free_database_tables();
    }
}

TEST_F(DatabaseTest, FreedHistoriesAreLeftOutOfTheSave) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    ASSERT_GT(database.staff_history_count, 0);
    free_staff_history_table();
    free_staff_comp_history_table();
    std::string archive = data.file("freed.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1);
    EXPECT_EQ(zget_size(archive.c_str(), "staff_history.dat"), 0);
    EXPECT_EQ(zget_size(archive.c_str(), "staff_comp_history.dat"), 0);
    ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
    EXPECT_EQ(database.staff_history_count, 0);
    EXPECT_EQ(database.staff_comp_history_count, 0);
    EXPECT_GT(database.comp_history_count, 0);
}

namespace {

// The directory entry of an archive member: {offset, length}, or {-1, -1}.
std::pair<int32_t, int32_t> member_place(const std::string& archive, const char* name) {
    std::FILE* f = std::fopen(archive.c_str(), "rb");
    if (!f) return {-1, -1};
    Bytes dir(ZIP_DIRECTORY_SIZE);
    size_t got = std::fread(dir.data(), 1, dir.size(), f);
    std::fclose(f);
    if (got != dir.size()) return {-1, -1};
    int32_t count = le::get_i32(dir.data() + 8);
    for (int32_t i = 0; i < count && i < ZIP_DIRECTORY_ENTRIES; ++i) {
        const uint8_t* e = dir.data() + ZIP_HEADER_SIZE + ZIP_ENTRY_SIZE * static_cast<size_t>(i);
        if (std::strcmp(reinterpret_cast<const char*>(e + 8), name) == 0) return {le::get_i32(e), le::get_i32(e + 4)};
    }
    return {-1, -1};
}

void patch_i32(const std::string& path, int64_t offset, int32_t value) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr) << path;
    uint8_t v[4];
    le::put_i32(v, value);
    std::fseek(f, static_cast<long>(offset), SEEK_SET);
    std::fwrite(v, 1, 4, f);
    std::fclose(f);
}

bool read_file(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    std::fclose(f);
    return true;
}

bool nothing_allocated() {
    const DATABASE& d = database;
    return d.club_store.capacity == 0 && d.staff_store.capacity == 0 && d.non_player_store.capacity == 0 &&
           d.preference_store.capacity == 0 && d.nation_store.capacity == 0 && d.club_comp_store.capacity == 0;
}

}  // namespace

// A count that the file cannot hold fails the load before any table is sized
// by it, in a folder and in a saved game alike.
TEST_F(DatabaseTest, RecordCountsMustFitTheirFilesBeforeAnythingIsAllocated) {
    struct Case {
        const char* what;
        bool archive;
        int entry;      // index entry patched; -1: the byte offset in the index is the field
        int field;      // +55 record count, +59 byte offset
        int32_t value;
        const char* error = "should hold";
    };
    // The editor's index starts with the clubs; a saved game's with the
    // continents, the clubs seventh.
    const std::vector<Case> cases = {
        {"folder: clubs count of four million", false, 0, 55, 4000000},
        {"folder: one record too many", false, 0, 55, 5},
        {"folder: offset past the end", false, 0, 59, 100},
        {"archive: clubs count of four million", true, 6, 55, 4000000},
        {"archive: one continent too many", true, 0, 55, 7},
        {"archive: club map of four million", true, -1, 1943, 4000000, "bad club map length 4000000"},
    };
    for (const Case& c : cases) {
        MiniWorld w = make_mini_world(false);
        ASSERT_TRUE(w.write(data.path()));
        std::string path = data.file("index.dat");
        int64_t index_at = 0;
        if (c.archive) {
            ASSERT_EQ(load_database_from_folder(data.path().c_str(), 1), 1) << database_last_error;
            path = data.file("counts.sav");
            std::filesystem::remove(path);
            ASSERT_EQ(save_database_to_archive(path.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_PLAIN), 1);
            free_database_tables();
            index_at = member_place(path, "index.dat").first;
            ASSERT_GT(index_at, 0);
        }
        patch_i32(path, index_at + (c.entry < 0 ? 0 : 8 + 67 * c.entry) + c.field, c.value);
        testing::internal::CaptureStderr();
        int loaded = c.archive ? load_database_from_archive(path.c_str(), 1)
                               : load_database_from_folder(data.path().c_str(), 1);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded, 0) << c.what;
        EXPECT_NE(database_last_error.find(c.error), std::string::npos) << c.what << ": " << database_last_error;
        EXPECT_TRUE(nothing_allocated()) << c.what;
        EXPECT_TRUE(database.club_index_map.empty()) << c.what;
        free_database_tables();
    }
}

// The repairs of a load give a database that the next save and load keep as
// it is; a national-side link names a national side or nothing.
TEST_F(DatabaseTest, StaffRepairsAreStableAcrossASaveAndNationalSideLinksNameNationalSides) {
    MiniWorld w = make_mini_world(false);
    const size_t sides = static_cast<size_t>(w.ordinary_clubs);
    // 6: a coach of England's second side without non-player data.
    w.staff[6].nation_contracted = &w.clubs[sides + w.nations.size()];
    w.staff[6].nation_job = 8;
    // 0: a national squad player whose side is an ordinary club.
    w.staff[0].nation_contracted = &w.clubs[1];
    w.staff[0].nation_job = 11;
    // 7: the manager of an ordinary club's "national side", who manages it.
    w.staff[7].nation_contracted = &w.clubs[3];
    w.staff[7].nation_job = 5;
    w.clubs[3].manager = &w.staff[7];
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    const DATABASE& d = database;
    EXPECT_EQ(d.staff[6].nation_job, 0);
    EXPECT_EQ(d.staff[6].nation_contracted, nullptr);
    EXPECT_EQ(d.staff[0].nation_contracted, nullptr);
    EXPECT_EQ(d.staff[0].nation_job, 0);
    EXPECT_EQ(d.staff[7].nation_contracted, nullptr);
    EXPECT_EQ(d.staff[7].nation_job, 0);
    EXPECT_EQ(d.clubs[3].manager, &d.staff[7]);  // the club keeps its manager
    EXPECT_EQ(d.staff[0].club_contracted, &d.clubs[0]);
    // A non-player who left his club during the game keeps the date he
    // joined it, before 1998, through the saves and loads below.
    qx3_staff* retired = nullptr;
    for (int32_t i = 0; i < d.staff_count && !retired; ++i)
        if (d.staff[i].non_player && d.staff[i].classification != DB_CLASSIFICATION_SPARE) retired = &d.staff[i];
    ASSERT_NE(retired, nullptr);
    retired->club_contracted = nullptr;
    retired->nation_contracted = nullptr;
    retired->nation_job = 0;
    retired->club_job = 0;
    retired->club_date_joined.day = 40;
    retired->club_date_joined.year = 1995;
    std::vector<Bytes> first = snapshot();
    for (int round = 0; round < 2; ++round) {
        std::string archive = data.file("stable" + std::to_string(round) + ".sav");
        ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1);
        ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
        std::vector<Bytes> again = snapshot();
        ASSERT_EQ(again.size(), first.size());
        for (size_t t = 0; t < again.size(); ++t) EXPECT_EQ(again[t] == first[t], true) << "round " << round << " table " << t;
    }
}

// A database whose tables share one file, as the loader accepts, saves every
// table into a member of its own and loads back the same.
TEST_F(DatabaseTest, TablesSharingOneFileSaveIntoMembersOfTheirOwn) {
    MiniWorld w = make_mini_world(false);
    ASSERT_TRUE(w.write(data.path()));
    std::string index_path = data.file("index.dat");
    std::string index_text;
    ASSERT_TRUE(read_file(index_path, index_text));
    Bytes index(index_text.begin(), index_text.end());
    std::string all;
    for (int i = 0; i < 22; ++i) {
        qx3_index e;
        decode_index_entry(&index[8 + 67 * i], e);
        std::string bytes;
        ASSERT_TRUE(read_file(data.file(e.file_name), bytes)) << e.file_name;
        size_t size = db_record_size_of_type(e.table_type) * static_cast<size_t>(e.record_count);
        std::string table = bytes.substr(static_cast<size_t>(e.byte_offset), size);
        std::snprintf(e.file_name, sizeof e.file_name, "all.dat");
        e.byte_offset = static_cast<int32_t>(all.size());
        all += table;
        encode_index_entry(e, &index[8 + 67 * i]);
    }
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove(entry.path());
    data.write("all.dat", all);
    data.write("index.dat", std::string(index.begin(), index.end()));
    ASSERT_EQ(load_database_from_folder(data.path().c_str(), 1), 1) << database_last_error;
    std::vector<Bytes> before = snapshot();
    std::string archive = data.file("shared.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1) << database_last_error;
    ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
    std::vector<std::string> names;
    for (const qx3_index& e : database.loaded_index) {
        if (e.table_type < 0) continue;
        for (const std::string& n : names) EXPECT_NE(n, e.file_name);
        names.emplace_back(e.file_name);
    }
    EXPECT_EQ(names.size(), 22u);
    std::vector<Bytes> after = snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (size_t t = 0; t < after.size(); ++t) EXPECT_EQ(after[t] == before[t], true) << "table " << t;
}

// A name link into another name table is saved with that table's id; the
// reload finds that id in the link's own table.
TEST_F(DatabaseTest, NameLinksIntoAnotherNameTableKeepThatTablesId) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    DATABASE& d = database;
    struct Case {
        const char* what;
        qx3_name* qx3_staff::*field;
        qx3_name* target;
        int offset;       // of the link in the staff record
        int32_t written;  // the id the member holds
    };
    const std::vector<Case> cases = {
        {"first name into the common names", &qx3_staff::first_name, &d.common_names[1], 4, 1},
        {"second name into the first names", &qx3_staff::second_name, &d.first_names[2], 8, 2},
        {"common name into the second names", &qx3_staff::common_name, &d.second_names[0], 12, 0},
        {"first name in its own table", &qx3_staff::first_name, &d.first_names[2], 4, 2},
    };
    for (size_t i = 0; i < cases.size(); ++i) d.staff[i].*cases[i].field = cases[i].target;
    std::string archive = data.file("names.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_PLAIN), 1);
    ZFILE* z = zopen(archive.c_str(), "staff.dat", 0, 21, 4);
    ASSERT_NE(z, nullptr);
    Bytes staff(110 * cases.size());
    ASSERT_EQ(zread(staff.data(), 1, staff.size(), z), staff.size());
    zclose(&z);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(le::get_i32(&staff[110 * i + cases[i].offset]), cases[i].written) << cases[i].what;
    // After the save the links are those that a reload gives.
    qx3_name* own[] = {d.first_names, d.second_names, d.common_names, d.first_names};
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(d.staff[i].*cases[i].field, own[i] + cases[i].written) << cases[i].what;
    ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
    qx3_name* reloaded[] = {database.first_names, database.second_names, database.common_names, database.first_names};
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(database.staff[i].*cases[i].field, reloaded[i] + cases[i].written) << cases[i].what;
}

// After a failed save the links are those of a load: a squad link into the
// room behind the counted staff is dropped, every other link stays.
TEST_F(DatabaseTest, FailedSaveDropsSquadLinksIntoTheRoom) {
    MiniWorld w = make_mini_world(false);
    ASSERT_EQ(load_world(w), 1) << database_last_error;
    std::vector<Bytes> before = snapshot();
    database.clubs[1].squad[7] = database.staff + database.staff_count + 2;
    database.clubs[1].squad[8] = database.staff + database.staff_count - 1;
    std::string archive = data.file("twice.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1);
    EXPECT_EQ(database.clubs[1].squad[7], database.staff + database.staff_count + 2);  // kept by a good save
    // The members are there already: this save fails at its first member.
    EXPECT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 0);
    EXPECT_EQ(database.clubs[1].squad[7], nullptr);
    EXPECT_EQ(database.clubs[1].squad[8], database.staff + database.staff_count - 1);
    database.clubs[1].squad[8] = nullptr;
    EXPECT_EQ(snapshot(), before);
}
