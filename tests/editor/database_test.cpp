// Loading and saving whole databases.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "db_fixture.h"
#include "editor_test_util.h"

using namespace qxed;
using namespace qxed_test;

namespace {

std::map<std::string, std::string> folder_files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    files[e.path().filename().string()] = read_file(e.path().string());
  return files;
}

// The fixture saved once into dir.
void save_fixture(const temp_dir& dir) {
  database db;
  build_fixture(db);
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
}

// Names of the files that differ (or exist on one side only).
std::string differing(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string out;
  for (const auto& [name, bytes] : a) {
    auto it = b.find(name);
    if (it == b.end() || it->second != bytes) out += name + " ";
  }
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) out += name + " ";
  return out;
}

std::string record_at(const std::string& file, size_t size, size_t i, size_t offset = 0) {
  return file.substr(offset + i * size, size);
}

} // namespace

TEST(DatabaseFiles, LoadAndSaveWithoutEditGivesTheSameBytes) {
  temp_dir a, b;
  save_fixture(a);
  // Bytes past the tables of a file are kept: files are never cut short.
  std::string staff_file = read_file(a.file("staff.dat")) + "trailing bytes";
  write_file(a.file("staff.dat"), staff_file);
  auto before = folder_files(a.path());
  ASSERT_EQ(before.size(), 22u) << "index, 19 table files and the two text files";

  database db;
  ASSERT_TRUE(load_database(db, a.file("index.dat"))) << get_last_error();
  ASSERT_TRUE(save_database(db, a.file("index.dat"))) << get_last_error();
  EXPECT_EQ(differing(folder_files(a.path()), before), "");

  ASSERT_TRUE(save_database(db, b.file("index.dat"))) << get_last_error();
  auto copy = folder_files(b.path());
  before["staff.dat"].resize(before["staff.dat"].size() - 14);
  EXPECT_EQ(differing(copy, before), "") << "a new folder gets the same files without the old trailing bytes";
}

TEST(DatabaseFiles, StaffFileHoldsFourTablesBackToBack) {
  temp_dir dir;
  database db;
  build_fixture(db);
  while (db.staff.size() > 3) db.staff.detach_last();
  while (db.non_players.size() > 2) db.non_players.detach_last();
  while (db.players.size() > 1) db.players.detach_last();
  while (db.staff_preferences.size() > 4) db.staff_preferences.detach_last();
  for (const auto& s : db.staff) s->player_id = s->non_player_id = -1;
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(db.index.get(6)->offset, 0);
  EXPECT_EQ(db.index.get(9)->offset, 330);
  EXPECT_EQ(db.index.get(10)->offset, 466);
  EXPECT_EQ(db.index.get(22)->offset, 536);
  std::string file = read_file(dir.file("staff.dat"));
  EXPECT_EQ(file.size(), 536u + 4 * 52);
  EXPECT_EQ(record_at(file, 68, 1, 330), bytes_of(*db.non_players.at(1)));
  EXPECT_EQ(record_at(file, 52, 3, 536), bytes_of(*db.staff_preferences.at(3)));
  std::string index = read_file(dir.file("index.dat"));
  ASSERT_EQ(index.size(), 8u + 22 * 67);
  EXPECT_EQ(get_i32(index, 0), 0);
}

TEST(DatabaseFiles, NationalSidesAreNumberedAfterTheClubsOnDisk) {
  temp_dir dir;
  database db;
  build_fixture(db);
  const int A = db.clubs.size(), N = db.nations.size(), B = db.club_comps.size(), H = db.club_comp_histories.size();
  // Stored reputations (500 times the shown 0-20) and their second sides'.
  struct reputation_case {
    int nation;
    int16_t stored, second;
  };
  const reputation_case reputations[] = {{1, 7499, 2100}, {2, 499, 0}, {3, 10000, 3000}, {4, 500, 150}};
  for (const reputation_case& r : reputations) db.nations.at(r.nation)->reputation = r.stored;
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  // In memory nothing changed.
  EXPECT_EQ(db.staff.at(2)->nation_contracted, N + 2);
  EXPECT_EQ(db.nation_clubs.at(3)->id, 3);
  EXPECT_EQ(db.nation_club_comp_histories.at(0)->hosts, -1);

  std::string sides = read_file(dir.file("nat_club.dat"));
  ASSERT_EQ(sides.size(), 2u * N * 581);
  for (int i = 0; i < 2 * N; ++i) {
    qx3_club side = record_from<qx3_club>(record_at(sides, 581, static_cast<size_t>(i)));
    EXPECT_EQ(side.id, A + i);
    EXPECT_EQ(side.nation, i % N);
    EXPECT_EQ(side.entry_kind, 255);
    EXPECT_EQ(side.rival_club[0], A + (i % N + 1) % N) << "rivals are senior sides";
    if (i < N) {
      EXPECT_EQ(side.reputation, db.nations.at(i)->reputation) << "a senior side takes its nation's";
    }
  }
  for (const reputation_case& r : reputations) {
    qx3_club second = record_from<qx3_club>(record_at(sides, 581, static_cast<size_t>(N + r.nation)));
    EXPECT_EQ(second.reputation, r.second) << "nation reputation " << r.stored;
  }
  std::string staff = read_file(dir.file("staff.dat"));
  EXPECT_EQ(get_i32(staff, 2 * 110 + 36), A + N + 2);
  EXPECT_EQ(get_i32(staff, 0 * 110 + 36), -1);
  std::string comps = read_file(dir.file("nation_comp.dat"));
  EXPECT_EQ(get_i32(comps, 107 * 2), B + 2);
  std::string hist = read_file(dir.file("nation_comp_history.dat"));
  qx3_club_comp_history h0 = record_from<qx3_club_comp_history>(record_at(hist, 26, 0));
  qx3_club_comp_history h1 = record_from<qx3_club_comp_history>(record_at(hist, 26, 1));
  EXPECT_EQ(h0.id, H);
  EXPECT_EQ(h0.competition, B);
  EXPECT_EQ(h0.winners, A);
  EXPECT_EQ(h0.runners_up, A + N);
  EXPECT_EQ(h0.third_place, -1);
  EXPECT_EQ(h0.hosts, 0) << "no hosts is stored as 0";
  EXPECT_EQ(h1.hosts, A + 1);

  database back;
  ASSERT_TRUE(load_database(back, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(back.staff.at(2)->nation_contracted, N + 2);
  EXPECT_EQ(back.nation_club_comp_histories.at(0)->hosts, -1);
  EXPECT_EQ(back.nation_club_comp_histories.at(1)->hosts, 1);
  EXPECT_EQ(back.nation_club_comps.at(2)->id, 2);
  EXPECT_EQ(back.nation_managers, (std::vector<int32_t>{-1, 1, -1, -1, -1, -1}))
      << "only senior sides have a manager entry";
  ASSERT_EQ(back.comp_counts.size(), 3u);
  EXPECT_EQ(back.comp_counts[0].needed_count, 2);
  EXPECT_EQ(back.comp_counts[0].club_ids, (std::vector<int32_t>{0, 3}));
}

TEST(DatabaseFiles, OldDatabaseLoadsAndSavesInTheNewForm) {
  temp_dir dir;
  database db;
  build_fixture(db);
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  // Rewrite the folder in the old form: 157-byte staff, an entry 8, no entry 22.
  std::string staff_v1;
  for (const auto& s : db.staff) {
    std::string sb = bytes_of(*s);
    std::string pb = bytes_of(*db.staff_preferences.at(s->preference_id));
    std::string old = sb.substr(0, 97) + pb.substr(4, 48) + std::string(12, '\0');
    put_i32(old, 145, s->player_id);
    put_i32(old, 149, 0x11223344);
    put_i32(old, 153, s->non_player_id);
    put_i32(old, 36, s->nation_contracted < 0 ? -1 : s->nation_contracted + db.clubs.size());
    staff_v1 += old;
  }
  std::string np = read_file(dir.file("staff.dat"));
  const int S = db.staff.size(), Q = db.non_players.size(), P = db.players.size();
  std::string rest = np.substr(static_cast<size_t>(S) * 110, static_cast<size_t>(Q) * 68 + static_cast<size_t>(P) * 70);
  write_file(dir.file("staff.dat"), staff_v1 + rest);
  std::string index = read_file(dir.file("index.dat"));
  std::string rebuilt = index.substr(0, 8);
  for (int i = 0; i < 22; ++i) {
    qx3_index e = record_from<qx3_index>(index.substr(8 + 67 * static_cast<size_t>(i), 67));
    if (e.id == 22) {
      e = qx3_index{};
      std::strcpy(e.filename, "youth.dat");
      e.id = 8;
      e.version = 1;
    } else if (e.id == 6) {
      e.version = 1;
    } else if (e.id == 9) {
      e.offset = S * 157;
    } else if (e.id == 10) {
      e.offset = S * 157 + Q * 68;
    }
    rebuilt += bytes_of(e);
  }
  write_file(dir.file("index.dat"), rebuilt);

  database old;
  ASSERT_TRUE(load_database(old, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(old.index.get(6)->version, 2);
  ASSERT_EQ(old.staff_preferences.size(), S);
  for (int i = 0; i < S; ++i) {
    EXPECT_EQ(bytes_of(*old.staff.at(i)).substr(0, 109), bytes_of(*db.staff.at(i)).substr(0, 109)) << i;
    EXPECT_EQ(old.staff.at(i)->reserved, 0) << "the old layout has no reserved byte";
    EXPECT_EQ(bytes_of(*old.staff_preferences.at(i)), bytes_of(*db.staff_preferences.at(i))) << i;
  }
  ASSERT_TRUE(save_database(old, dir.file("index.dat"))) << get_last_error();
  std::string saved = read_file(dir.file("index.dat"));
  ASSERT_EQ(saved.size(), 8u + 22 * 67);
  qx3_index last = record_from<qx3_index>(saved.substr(8 + 21 * 67, 67));
  EXPECT_EQ(last.id, 22);
  EXPECT_STREQ(last.filename, "staff.dat");
  EXPECT_EQ(last.version, 1);
  EXPECT_EQ(last.offset, S * 110 + Q * 68 + P * 70);
  EXPECT_EQ(last.table_size, S);
  for (int i = 0; i < 22; ++i) {
    qx3_index e = record_from<qx3_index>(saved.substr(8 + 67 * static_cast<size_t>(i), 67));
    EXPECT_NE(e.id, 8);
    if (e.id == 6) {
      EXPECT_EQ(e.version, 2);
    }
  }
  database again;
  ASSERT_TRUE(load_database(again, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(bytes_of(*again.staff.at(3)).substr(0, 109), bytes_of(*db.staff.at(3)).substr(0, 109));
}

TEST(DatabaseFiles, FailedSaveLeavesTheOldDatabaseWhole) {
  temp_dir dir;
  save_fixture(dir);
  auto before = folder_files(dir.path());
  database db;
  ASSERT_TRUE(load_database(db, dir.file("index.dat")));
  std::memset(db.weather_configs.at(1)->name, 0, 26);
  db.staff.at(0)->club_estimated_wage = 1234;  // an edit that must not reach the disk
  int32_t contracted = db.staff.at(2)->nation_contracted;
  EXPECT_FALSE(save_database(db, dir.file("index.dat")));
  EXPECT_EQ(get_last_error(), "weather_container::save_data - configuration 1 has no name; give it a name before saving.");
  EXPECT_EQ(differing(folder_files(dir.path()), before), "") << "no file changed and no temporary is left";
  EXPECT_EQ(db.staff.at(2)->nation_contracted, contracted) << "memory is back in its own numbering";
  // A second try after mending writes the same as a single save would.
  std::strcpy(db.weather_configs.at(1)->name, "Inland hills");
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  database back;
  ASSERT_TRUE(load_database(back, dir.file("index.dat")));
  EXPECT_EQ(back.staff.at(0)->club_estimated_wage, 1234);
  EXPECT_EQ(back.staff.at(2)->nation_contracted, contracted);
}

TEST(DatabaseFiles, SaveAsThenSaveStaysInTheNewFolderAndEmptyTablesWork) {
  temp_dir a, b;
  save_fixture(a);
  auto original = folder_files(a.path());
  database db;
  ASSERT_TRUE(load_database(db, a.file("index.dat")));
  ASSERT_TRUE(save_database(db, b.file("index.dat")));
  db.officials.clear();
  db.staff_comp_histories.clear();
  db.weather_configs.clear();
  for (const auto& c : db.cities) c->weather = -1;
  ASSERT_TRUE(save_database(db, db.folder + "index.dat")) << get_last_error();
  EXPECT_EQ(differing(folder_files(a.path()), original), "");
  database back;
  ASSERT_TRUE(load_database(back, b.file("index.dat"))) << get_last_error();
  EXPECT_TRUE(back.officials.is_empty());
  EXPECT_TRUE(back.weather_configs.is_empty());
  EXPECT_EQ(back.index.get(7)->table_size, 0);
}

TEST(DatabaseFiles, LoadFailuresLeaveNoDatabase) {
  temp_dir dir;
  save_fixture(dir);
  std::string clubs = read_file(dir.file("club.dat"));
  write_file(dir.file("club.dat"), clubs.substr(0, 581 * 3 + 100));
  database db;
  EXPECT_FALSE(load_database(db, dir.file("index.dat")));
  EXPECT_EQ(get_last_error(), "[clubs] container::file_read_records(..): Curr:4. Want:6. fpos:" +
                                  std::to_string(581 * 3 + 100) + ". sizeT:581");
  EXPECT_FALSE(db.loaded);
  EXPECT_TRUE(db.continents.is_empty());
  write_file(dir.file("club.dat"), clubs);
  std::filesystem::remove(dir.file("player_setup.cfg"));
  EXPECT_FALSE(load_database(db, dir.file("index.dat")));
  EXPECT_EQ(get_last_error(), "staff_config_container::load_data failed to open file " + dir.path() + "/player_setup.cfg");
}

TEST(DatabaseFiles, DamagedLinksAreRangeCheckedAtLoad) {
  temp_dir dir;
  database db;
  build_fixture(db);
  db.clubs.at(0)->division = 77;           // no such competition
  db.staff.at(3)->nation_contracted = 7;   // a second side
  db.staff.at(3)->nation_job_for = job_manager;
  db.staff.at(4)->first_name = -1;
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  database back;
  ASSERT_TRUE(load_database(back, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(back.comp_counts[0].needed_count, 1);
  EXPECT_EQ(back.nation_managers.size(), 6u);
  EXPECT_EQ(back.staff.at(4)->first_name, 0);
  std::string msg;
  EXPECT_TRUE(check_comp_counts(back, msg));
}

TEST(DatabaseFiles, LeagueSizeCheck) {
  struct Case {
    const char* name;
    int32_t current, needed;
    bool ok;
    std::string message;
  };
  const Case cases[] = {
      {"Premier League", 20, 20, true, ""},
      {"Premier League", 19, 20, false,
       "Premier League does not have enough teams in it (19/20).\nPlease update this competition before saving."},
      {"Northern Lower Division", 18, 20, false,
       "Northern Lower Division only has 18 teams, but needs at least 20.\nPlease update this competition before saving."},
      {"Northern a lower Division", 3, 20, true, ""},
      {"The A pReMiEr dIvIsIoN", 0, 20, true, ""},
  };
  for (const Case& c : cases) {
    database db;
    auto comp = std::make_unique<qx3_club_comp>();
    std::strcpy(comp->name, c.name);
    db.club_comps.add(std::move(comp));
    db.comp_counts.push_back({c.needed, c.current, {}});
    std::string msg;
    EXPECT_EQ(check_comp_counts(db, msg), c.ok) << c.name;
    EXPECT_EQ(msg, c.message);
  }
}

TEST(DatabaseFiles, NationalSideLinksFollowTheirNationsWhenNationsAreAdded) {
  temp_dir dir;
  database db;
  build_fixture(db);
  const int N = db.nations.size();
  // Sides never built (a database made from scratch): links by convention.
  db.nation_clubs.clear();
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(db.staff.at(2)->nation_contracted, N + 2);
  EXPECT_EQ(db.nation_clubs.size(), 2 * N);
  // A nation added after the load moves every second side one place on.
  create_nation(db);
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(db.nation_clubs.size(), 2 * (N + 1));
  EXPECT_EQ(db.index.get(1)->table_size, 2 * (N + 1));
  EXPECT_EQ(db.staff.at(2)->nation_contracted, N + 1 + 2);
  EXPECT_EQ(db.nation_club_comp_histories.at(1)->runners_up, N + 1 + 1);
  EXPECT_EQ(db.nation_clubs.at(N + 1 + 2)->nation, 2);
  database back;
  ASSERT_TRUE(load_database(back, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(back.staff.at(2)->nation_contracted, N + 1 + 2);
}

TEST(DatabaseFiles, SavingKeepsFilePermissions) {
  temp_dir dir;
  save_fixture(dir);
  chmod(dir.file("colour.dat").c_str(), 0444);
  database db;
  ASSERT_TRUE(load_database(db, dir.file("index.dat")));
  db.colours.at(0)->blue_intensity = 9;
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  struct stat st {};
  stat(dir.file("colour.dat").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(read_file(dir.file("colour.dat"))[57], 9);
}

TEST(DatabaseFiles, NewDatabaseWithEmptyTablesSavesAndLoads) {
  temp_dir dir;
  database db;
  create_default_index(db);
  create_nation(db);
  create_city(db);  // links nation 0 and weather 0
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  EXPECT_TRUE(std::filesystem::exists(dir.file("officials.dat")));
  database back;
  ASSERT_TRUE(load_database(back, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(back.nations.size(), 1);
  EXPECT_EQ(back.nation_clubs.size(), 2);
  EXPECT_TRUE(back.staff.is_empty());
  EXPECT_EQ(back.nation_managers, std::vector<int32_t>{-1});
}

// Damaged files give a clear failure or a usable database, never a crash or
// a text without its end.
TEST(DatabaseFiles, DamagedFilesNeverBreakTheLoad) {
  temp_dir dir;
  save_fixture(dir);
  const auto original = folder_files(dir.path());
  for (unsigned seed = 1; seed <= 40; ++seed) {
    for (const auto& [name, bytes] : original) write_file(dir.file(name), bytes);
    // Damage one file: a run of patterned bytes somewhere in it.
    auto it = original.begin();
    std::advance(it, seed % original.size());
    std::string bytes = it->second;
    if (bytes.empty()) continue;
    std::string junk = pattern_bytes(40, seed);
    size_t at = (seed * 7919u) % bytes.size();
    bytes.replace(at, std::min(junk.size(), bytes.size() - at), junk.substr(0, bytes.size() - at));
    write_file(dir.file(it->first), bytes);
    database db;
    if (!load_database(db, dir.file("index.dat"))) {
      EXPECT_FALSE(get_last_error().empty()) << it->first;
      continue;
    }
    for (const auto& c : db.clubs) EXPECT_LT(strnlen(c->name, sizeof c->name), sizeof c->name);
    for (const auto& n : db.first_names) EXPECT_LT(strnlen(n->name, sizeof n->name), sizeof n->name);
    char buf[255];
    for (int i = 0; i < db.staff.size(); ++i) get_staff_name(db, i, buf, sizeof buf);
    temp_dir out;
    std::string msg;
    check_comp_counts(db, msg);
    if (!save_database(db, out.file("index.dat"))) {
      EXPECT_FALSE(get_last_error().empty());
    }
  }
}

TEST(DatabaseFiles, ProgressWindowFollowsTheLoadAndTheSave) {
  temp_dir dir;
  save_fixture(dir);
  std::vector<std::string> events;
  set_progress_text_hook([&](const std::string& t) { events.push_back(t); });
  set_start_progress_hook([&](const std::string& t, int32_t min, int32_t max, int32_t pos, int32_t step) {
    events.push_back("start " + t + " " + std::to_string(min) + " " + std::to_string(max) + " " +
                     std::to_string(pos) + " " + std::to_string(step));
  });
  database db;
  bool loaded = load_database(db, dir.file("index.dat"));
  std::vector<std::string> load_events;
  load_events.swap(events);
  bool saved = loaded && save_database(db, dir.file("index.dat"));
  set_progress_text_hook(nullptr);
  set_start_progress_hook(nullptr);
  ASSERT_TRUE(loaded && saved) << get_last_error();
  const std::string total = std::to_string(count_index_records(db));
  const std::vector<std::string> want_load = {
      "start Loading database.. 0 " + total + " 0 1",
      "Loading continent data...", "Loading nation data...", "Loading citiy data...",
      "Loading stadium data...", "Loading club data...", "Loading nation club data...",
      "Loading staff data...", "Loading non player data...", "Loading player data...",
      "Loading staff history data...", "Loading club competition data...",
      "Loading club competition history data...", "Loading nation club competition data...",
      "Loading nation club competition history data...", "Loading staff competitions...",
      "Loading staff competition history data...", "Loading officials data...",
      "Loading colour data...", "Loading first name data...", "Loading second name data...",
      "Loading common name data...", "Loading weather configurations...",
      "Loading staff configurations...", "Performing necessary conversions..."};
  EXPECT_EQ(load_events, want_load);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "start Saving database.. 0 " + total + " 0 1");
  EXPECT_EQ(events[1], "Creating nation club data (from nations)...");
  EXPECT_EQ(events[2], "Performing necessary conversions...");
  EXPECT_EQ(events.back(), "Saving staff configurations...");
}

TEST(DatabaseFiles, LinksToTheSidesOfANewNationSurviveTheSave) {
  temp_dir dir;
  database db;
  build_fixture(db);  // the national sides are built
  const int N = db.nations.size();
  qx3_nation* fresh = create_nation(db);
  ASSERT_NE(fresh, nullptr);
  set_text(fresh->name, "Fresh Nation");
  EXPECT_EQ(db.nation_clubs.size(), 2 * (N + 1)) << "the new nation has its sides at once";
  // Links by the sides' places: senior side at the nation's id, second side
  // after every senior side.
  db.staff.at(5)->nation_contracted = N;
  db.staff.at(5)->nation_job_for = job_manager;
  db.staff.at(4)->nation_contracted = (N + 1) + N;
  db.staff.at(4)->nation_job_for = job_coach;
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  database back;
  ASSERT_TRUE(load_database(back, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(back.staff.at(5)->nation_contracted, N);
  EXPECT_EQ(back.staff.at(4)->nation_contracted, 2 * N + 1);
  EXPECT_EQ(back.staff.at(2)->nation_contracted, (N + 1) + 2) << "an older second-side link moved on";
  EXPECT_EQ(back.nation_clubs.at(N)->nation, N);
  EXPECT_EQ(back.nation_clubs.at(2 * N + 1)->nation, N);
  EXPECT_STREQ(back.nation_clubs.at(N)->name, "Fresh Nation");
  ASSERT_EQ(back.nation_managers.size(), static_cast<size_t>(N + 1));
  EXPECT_EQ(back.nation_managers[static_cast<size_t>(N)], 5);
}

// A save is all or nothing: whichever rename into place fails, the folder
// holds the whole old database afterwards, with no file left over.
TEST(DatabaseFiles, FailedRenameAtAnyPointLeavesTheOldDatabaseWhole) {
  int renames = 0;
  int fail_at = 0;
  struct rename_hook {
    explicit rename_hook(table_files::rename_function f) { table_files::set_rename_function(std::move(f)); }
    ~rename_hook() { table_files::set_rename_function(nullptr); }
  } hook([&](const char* from, const char* to) {
    if (++renames == fail_at) return -1;
    return std::rename(from, to);
  });
  // The old databases are written with every rename going through.
  auto save_old = [&](const temp_dir& dir) {
    int armed = fail_at;
    fail_at = 0;
    save_fixture(dir);
    fail_at = armed;
  };
  // A successful save into a folder of the old database counts the renames.
  temp_dir first;
  save_old(first);
  database db;
  ASSERT_TRUE(load_database(db, first.file("index.dat"))) << get_last_error();
  db.staff.at(0)->club_estimated_wage = 4321;
  create_nation(db);  // more national sides: the side file grows
  renames = 0;
  ASSERT_TRUE(save_database(db, first.file("index.dat"))) << get_last_error();
  const int total = renames;
  ASSERT_EQ(total, 22) << "the index, 19 table files and the two text files";
  for (fail_at = 1; fail_at <= total; ++fail_at) {
    temp_dir dir;
    save_old(dir);
    write_file(dir.file("extra.cfg"), "kept");
    auto before = folder_files(dir.path());
    database edited;
    ASSERT_TRUE(load_database(edited, dir.file("index.dat"))) << get_last_error();
    edited.staff.at(0)->club_estimated_wage = 4321;
    create_nation(edited);
    renames = 0;
    EXPECT_FALSE(save_database(edited, dir.file("index.dat"))) << "rename " << fail_at;
    EXPECT_NE(get_last_error().find("could not rename"), std::string::npos) << get_last_error();
    EXPECT_EQ(differing(folder_files(dir.path()), before), "") << "rename " << fail_at << " failed";
    database back;
    ASSERT_TRUE(load_database(back, dir.file("index.dat"))) << get_last_error();
    EXPECT_NE(back.staff.at(0)->club_estimated_wage, 4321);
  }
  // Into a new folder every file is new: a failure leaves the folder empty.
  for (fail_at = 1; fail_at <= total; fail_at += 7) {
    temp_dir empty;
    renames = 0;
    EXPECT_FALSE(save_database(db, empty.file("index.dat")));
    EXPECT_TRUE(folder_files(empty.path()).empty()) << "rename " << fail_at;
  }
}

namespace {

// Record bytes of the tables by id, as the file layouts give them.
size_t stored_size_of_test(int32_t id) {
  switch (id) {
    case 0: case 1: return 581;
    case 2: return 58;
    case 3: return 198;
    case 4: return 290;
    case 5: return 78;
    case 6: return 110;
    case 7: return 43;
    case 9: return 68;
    case 10: return 70;
    case 11: return 101;
    case 12: case 16: return 107;
    case 13: case 14: case 15: return 60;
    case 17: return 17;
    case 18: return 58;
    case 19: case 20: return 26;
    case 21: return 56;
    case 22: return 52;
    default: return 0;
  }
}

// The index entry of a table id in an "index.dat" image: its byte position.
size_t entry_at(const std::string& index, int32_t id) {
  for (size_t i = 0; i < 22; ++i)
    if (get_i32(index, 8 + 67 * i + 51) == id) return 8 + 67 * i;
  return std::string::npos;
}

void set_entry(std::string& index, int32_t id, const char* file, int32_t count, int32_t offset) {
  size_t at = entry_at(index, id);
  ASSERT_NE(at, std::string::npos) << id;
  if (file) {
    std::string name(51, '\0');
    name.replace(0, std::strlen(file), file);
    index.replace(at, 51, name);
  }
  if (count >= 0) put_i32(index, at + 55, count);
  put_i32(index, at + 59, offset);
}

} // namespace

// Tables laid out over each other, or beyond the end of their file, are
// refused at load: a save would write one over the other or far past the end.
TEST(DatabaseFiles, LayoutsWithSharedOrOutOfFileBytesAreRefused) {
  struct layout_case {
    const char* what;
    int32_t id;
    const char* file;
    int32_t count, offset;
    const char* error;
  };
  const layout_case cases[] = {
      {"national sides over the clubs", 1, "club.dat", 2, 581,
       "load_database(): the index places the CLUBS and NATION_CLUBS tables over the same bytes of club.dat."},
      {"an empty continent table far past its file's end", 3, nullptr, 0, 100000000,
       "load_database(): the index places the CONTINENTS table at bytes 100000000 to 100000000 of continent.dat, "
       "which holds 1188 bytes."},
      {"non-players over the staff", 9, nullptr, -1, 110,
       "load_database(): the index places the STAFF and NON_PLAYERS tables over the same bytes of staff.dat."},
  };
  for (const layout_case& c : cases) {
    temp_dir dir;
    save_fixture(dir);
    std::string index = read_file(dir.file("index.dat"));
    set_entry(index, c.id, c.file, c.count, c.offset);
    write_file(dir.file("index.dat"), index);
    database db;
    EXPECT_FALSE(load_database(db, dir.file("index.dat"))) << c.what;
    EXPECT_EQ(get_last_error(), c.error) << c.what;
    EXPECT_FALSE(db.loaded);
  }
}

// Every table in one file, one after another, as a loaded index may have it:
// the save places each table where it shares no bytes with another, whatever
// the tables have grown to, and the database reads back the same.
TEST(DatabaseFiles, TablesSharingOneFileSaveWithoutOverwritingEachOther) {
  temp_dir dir;
  save_fixture(dir);
  std::string index = read_file(dir.file("index.dat"));
  std::string all;
  for (size_t i = 0; i < 22; ++i) {
    size_t at = 8 + 67 * i;
    qx3_index e = record_from<qx3_index>(index.substr(at, 67));
    std::string bytes = read_file(dir.file(file_name_of(e)));
    size_t size = static_cast<size_t>(e.table_size) * stored_size_of_test(e.id);
    put_i32(index, at + 59, static_cast<int32_t>(all.size()));
    all += bytes.substr(static_cast<size_t>(e.offset), size);
  }
  for (size_t i = 0; i < 22; ++i) set_entry(index, get_i32(index, 8 + 67 * i + 51), "all.dat", -1,
                                            get_i32(index, 8 + 67 * i + 59));
  for (const char* f : {"club.dat", "nat_club.dat", "staff.dat", "continent.dat", "nation.dat", "city.dat"})
    std::filesystem::remove(dir.file(f));
  write_file(dir.file("all.dat"), all);
  write_file(dir.file("index.dat"), index);
  database db;
  ASSERT_TRUE(load_database(db, dir.file("index.dat"))) << get_last_error();
  // The first tables of the file grow; their offsets are kept where they can be.
  for (int i = 0; i < 3; ++i) create_continent(db);
  create_city(db);
  for (int i = 0; i < 4; ++i) create_staff(db);
  const int32_t continents_at = db.index.get(3)->offset, nations_at = db.index.get(4)->offset;
  ASSERT_TRUE(save_database(db, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(db.index.get(3)->offset, continents_at) << "the first table saved keeps its place";
  EXPECT_GT(db.index.get(4)->offset, nations_at) << "the nations behind the grown continents moved";
  database back;
  ASSERT_TRUE(load_database(back, dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(back.continents.encode_all(), db.continents.encode_all());
  EXPECT_EQ(back.nations.encode_all(), db.nations.encode_all());
  EXPECT_EQ(back.cities.encode_all(), db.cities.encode_all());
  EXPECT_EQ(back.clubs.encode_all(), db.clubs.encode_all());
  EXPECT_EQ(back.staff.encode_all(), db.staff.encode_all());
  EXPECT_EQ(back.staff_preferences.encode_all(), db.staff_preferences.encode_all());
  EXPECT_EQ(back.common_names.encode_all(), db.common_names.encode_all());
}
