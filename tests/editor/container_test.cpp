// The table container and the index of a database.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "container.h"
#include "editor_test_util.h"

using namespace qxed;
using namespace qxed_test;

namespace {

qx3_index entry(int32_t id, const char* file, int32_t count, int32_t offset, int32_t version) {
  qx3_index e{};
  std::strncpy(e.filename, file, sizeof e.filename - 1);
  e.id = id;
  e.table_size = count;
  e.offset = offset;
  e.version = version;
  return e;
}

// The table catalogue: each table id's name, default file and the layout
// versions it accepts (8, the former youth table, has none).
struct catalogue_row {
  int16_t id;
  const char* name;
  const char* file;
  int32_t min_version, max_version;
};
const catalogue_row catalogue[] = {
    {0, "CLUBS", "club.dat", 2, 2},
    {1, "NATION_CLUBS", "nat_club.dat", 2, 2},
    {2, "COLOURS", "colour.dat", 1, 1},
    {3, "CONTINENTS", "continent.dat", 1, 1},
    {4, "NATIONS", "nation.dat", 2, 2},
    {5, "STADIUMS", "stadium.dat", 1, 1},
    {6, "STAFF", "staff.dat", 1, 2},
    {7, "OFFICIALS", "officials.dat", 1, 1},
    {9, "NON_PLAYERS", "staff.dat", 2, 2},
    {10, "PLAYERS", "staff.dat", 2, 2},
    {11, "STAFF_COMPS", "staff_comp.dat", 2, 2},
    {12, "CLUB_COMPS", "club_comp.dat", 2, 2},
    {13, "FIRST_NAMES", "first_names.dat", 1, 1},
    {14, "SECOND_NAMES", "second_names.dat", 1, 1},
    {15, "COMMON_NAMES", "common_names.dat", 1, 1},
    {16, "NATION_COMPS", "nation_comp.dat", 2, 2},
    {17, "STAFF_HISTORIES", "staff_history.dat", 1, 1},
    {18, "STAFF_COMP_HISTORIES", "staff_comp_history.dat", 1, 1},
    {19, "CLUB_COMP_HISTORIES", "club_comp_history.dat", 1, 1},
    {20, "NATION_COMP_HISTORES", "nation_comp_history.dat", 1, 1},
    {21, "CITIES", "city.dat", 1, 1},
    {22, "STAFF_PREFERENCES", "staff.dat", 1, 1},
};

// An index of the current versions, every table empty, entry 8 dropped.
std::vector<qx3_index> current_entries() {
  std::vector<qx3_index> v;
  for (const catalogue_row& c : catalogue) v.push_back(entry(c.id, c.file, 0, 0, c.max_version));
  return v;
}

std::string index_file(const std::vector<qx3_index>& entries, int32_t h0 = 0, int32_t h1 = 0) {
  std::string s(8, '\0');
  put_i32(s, 0, h0);
  put_i32(s, 4, h1);
  for (const auto& e : entries) s += bytes_of(e);
  return s;
}

qx3_index* find(std::vector<qx3_index>& v, int32_t id) {
  for (auto& e : v)
    if (e.id == id) return &e;
  return nullptr;
}

} // namespace

TEST(IndexFile, CatalogueNamesFilesAndVersions) {
  for (const catalogue_row& c : catalogue) {
    const table_catalogue_entry& e = catalogue_entry(c.id);
    EXPECT_EQ(e.id, c.id);
    EXPECT_STREQ(e.name, c.name) << c.id;
    EXPECT_STREQ(e.default_file, c.file) << c.id;
    EXPECT_EQ(e.min_version, c.min_version) << c.id;
    EXPECT_EQ(e.max_version, c.max_version) << c.id;
  }
  EXPECT_EQ(catalogue_entry(8).name, nullptr);
  EXPECT_EQ(catalogue_entry(8).default_file, nullptr);
  EXPECT_EQ(table_id_count, 23);
}

TEST(IndexFile, LoadsAndWritesBackTheSameBytes) {
  temp_dir dir;
  auto entries = current_entries();
  find(entries, 0)->table_size = 5;
  find(entries, 4)->offset = 12;
  std::string bytes = index_file(entries, 7, 9);  // header words are ignored
  ASSERT_EQ(bytes.size(), 8u + 22 * 67);
  write_file(dir.file("index.dat"), bytes);

  index_container idx;
  ASSERT_TRUE(idx.load_data(dir.file("index.dat"))) << get_last_error();
  ASSERT_EQ(idx.size(), 22);
  EXPECT_EQ(idx.get(0)->table_size, 5);
  EXPECT_EQ(idx.get(4)->offset, 12);

  table_files out(dir.path() + "/");
  ASSERT_TRUE(idx.save_data(out, "copy.dat"));
  ASSERT_TRUE(out.commit()) << get_last_error();
  std::string expected = bytes;
  put_i32(expected, 0, 0);
  put_i32(expected, 4, 0);
  EXPECT_EQ(read_file(dir.file("copy.dat")), expected);
}

TEST(IndexFile, ReadsOnlyTheFirstTwentyTwoEntries) {
  temp_dir dir;
  auto entries = current_entries();
  entries.push_back(entry(8, "youth.dat", 3, 0, 1));
  write_file(dir.file("index.dat"), index_file(entries));
  index_container idx;
  ASSERT_TRUE(idx.load_data(dir.file("index.dat"))) << get_last_error();
  EXPECT_EQ(idx.size(), 22);
  EXPECT_EQ(idx.get(8), nullptr);
}

TEST(IndexFile, VersionAndEntryChecks) {
  struct Case {
    int32_t id;
    int32_t version;  // -100: remove the entry
    const char* error;
  };
  const Case cases[] = {
      {0, 1, "check_version_in_range(..): CLUBS database version is incompatible: ver=1, min=2, max=2"},
      {4, 3, "check_version_in_range(..): NATIONS database version is incompatible: ver=3, min=2, max=2"},
      {20, 2, "check_version_in_range(..): NATION_COMP_HISTORES database version is incompatible: ver=2, min=1, max=1"},
      {6, 3, "check_version_in_range(..): STAFF database version is incompatible: ver=3, min=1, max=2"},
      {22, 2, "check_version_in_range(..): STAFF_PREFERENCES database version is incompatible: ver=2, min=1, max=1"},
      {12, -100, "check_versions(): the index has no entry for the CLUB_COMPS table (id 12)."},
  };
  for (const Case& c : cases) {
    temp_dir dir;
    auto entries = current_entries();
    if (c.version == -100) {
      std::erase_if(entries, [&](const qx3_index& e) { return e.id == c.id; });
      entries.push_back(entry(8, "youth.dat", 0, 0, 1));
    } else {
      find(entries, c.id)->version = c.version;
    }
    write_file(dir.file("index.dat"), index_file(entries));
    index_container idx;
    EXPECT_FALSE(idx.load_data(dir.file("index.dat")));
    EXPECT_EQ(get_last_error(), c.error);
  }
  // Staff at version 1 without a preferences entry is accepted.
  temp_dir dir;
  auto entries = current_entries();
  find(entries, 6)->version = 1;
  std::erase_if(entries, [](const qx3_index& e) { return e.id == 22; });
  entries.push_back(entry(8, "youth.dat", 0, 0, 1));
  write_file(dir.file("index.dat"), index_file(entries));
  index_container idx;
  EXPECT_TRUE(idx.load_data(dir.file("index.dat"))) << get_last_error();
}

TEST(IndexFile, ShortFileFailsTheRead) {
  temp_dir dir;
  std::string bytes = index_file(current_entries());
  bytes.resize(8 + 21 * 67 + 10);
  write_file(dir.file("index.dat"), bytes);
  index_container idx;
  EXPECT_FALSE(idx.load_data(dir.file("index.dat")));
  EXPECT_EQ(get_last_error(), "[indexes] container::file_read_records(..): Curr:22. Want:22. fpos:" +
                                  std::to_string(bytes.size()) + ". sizeT:67");
}

TEST(Container, ReadsAtTheEntryOffsetAndReportsShortAndBadCounts) {
  temp_dir dir;
  std::string colours;
  for (int i = 0; i < 7; ++i) {
    qx3_colour c{};
    c.id = i;
    std::snprintf(c.name, sizeof c.name, "colour %d", i);
    c.red_intensity = static_cast<uint8_t>(i * 30);
    colours += bytes_of(c);
  }
  std::string file = std::string(10, 'x') + colours + std::string(20, 'y');  // 7 records and a fragment
  write_file(dir.file("colour.dat"), file);

  struct Case {
    int32_t count;
    int32_t offset;
    bool ok;
    int loaded;
    std::string error;
  };
  const Case cases[] = {
      {7, 10, true, 7, ""},
      {0, 10, true, 0, ""},
      {10, 10, false, 7,
       "[colours] container::file_read_records(..): Curr:8. Want:10. fpos:" + std::to_string(file.size()) +
           ". sizeT:58"},
      {-1, 10, false, 0, "[colours] container::file_read_records(..): Invalid number of records read. Exp:-1. Read:0"},
      {1, -5, false, 0, "[colours]container::file_seek(..): file seek failed (pos:-5."},
  };
  for (const Case& c : cases) {
    index_container idx;
    idx.add(std::make_unique<qx3_index>(entry(2, "colour.dat", c.count, c.offset, 1)));
    container<qx3_colour> t("colours", 2);
    EXPECT_EQ(t.load_data(idx, dir.path()), c.ok) << c.count;
    EXPECT_EQ(t.size(), c.loaded);
    EXPECT_EQ(get_last_error(), c.error);
  }
  index_container idx;
  idx.add(std::make_unique<qx3_index>(entry(2, "colour.dat", 7, 10, 1)));
  container<qx3_colour> t("colours", 2);
  ASSERT_TRUE(t.load_data(idx, dir.path()));
  EXPECT_STREQ(t.at(6)->name, "colour 6");
  EXPECT_EQ(t.at(6)->red_intensity, 180);
}

TEST(Container, RefusesMissingEntriesAndNamesOutsideTheFolder) {
  temp_dir dir;
  write_file(dir.file("colour.dat"), std::string(58, '\0'));
  const char* bad_names[] = {"../colour.dat", "/etc/passwd", "sub/colour.dat", "sub\\colour.dat", "..", "."};
  for (const char* name : bad_names) {
    index_container idx;
    idx.add(std::make_unique<qx3_index>(entry(2, name, 1, 0, 1)));
    container<qx3_colour> t("colours", 2);
    EXPECT_FALSE(t.load_data(idx, dir.path())) << name;
    EXPECT_EQ(get_last_error(), std::string("[colours] load_data(..): the index names the file '") + name +
                                    "', which is not a plain file name inside the database folder.");
    table_files out(dir.path());
    t.append(std::make_unique<qx3_colour>());
    EXPECT_FALSE(t.save_data(idx, out)) << name;
  }
  index_container empty;
  container<qx3_colour> t("colours", 2);
  EXPECT_FALSE(t.load_data(empty, dir.path()));
  EXPECT_EQ(get_last_error(), "[colours] load_data(..): the index has no entry for table id 2.");
  container<qx3_colour> unset("colours", -1);
  EXPECT_FALSE(unset.load_data(empty, dir.path()));
  EXPECT_EQ(get_last_error(), "[colours] load_data(..): 'index_file_index' is not set. Set it.");
  index_container idx;
  idx.add(std::make_unique<qx3_index>(entry(2, "missing.dat", 1, 0, 1)));
  EXPECT_FALSE(t.load_data(idx, dir.path()));
  EXPECT_EQ(get_last_error(),
            "[colours] container::open_file(..): Open file missing.dat failed (File not found or access denied).");
}

TEST(Container, LoadingNeverChangesPermissions) {
  temp_dir dir;
  qx3_colour c{};
  write_file(dir.file("colour.dat"), bytes_of(c));
  chmod(dir.file("colour.dat").c_str(), 0444);
  index_container idx;
  idx.add(std::make_unique<qx3_index>(entry(2, "colour.dat", 1, 0, 1)));
  container<qx3_colour> t("colours", 2);
  EXPECT_TRUE(t.load_data(idx, dir.path())) << get_last_error();
  struct stat st{};
  stat(dir.file("colour.dat").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(Container, SaveWritesAtTheOffsetAndKeepsLaterBytes) {
  temp_dir dir;
  std::string old = std::string(300, 'o');
  write_file(dir.file("colour.dat"), old);
  index_container idx;
  idx.add(std::make_unique<qx3_index>(entry(2, "colour.dat", 99, 4, 1)));
  container<qx3_colour> t("colours", 2);
  for (int i = 0; i < 2; ++i) {
    auto c = std::make_unique<qx3_colour>();
    c->id = i;
    t.append(std::move(c));
  }
  table_files out(dir.path());
  ASSERT_TRUE(t.save_data(idx, out));
  EXPECT_EQ(idx.get(2)->table_size, 2);
  EXPECT_EQ(read_file(dir.file("colour.dat")), old) << "nothing changes before the commit";
  ASSERT_TRUE(out.commit());
  std::string now = read_file(dir.file("colour.dat"));
  ASSERT_EQ(now.size(), 300u);
  EXPECT_EQ(now.substr(0, 4), "oooo");
  EXPECT_EQ(now.substr(4, 116), t.encode_all());
  EXPECT_EQ(now.substr(120), old.substr(120));
  // An empty table saves (and writes nothing).
  container<qx3_colour> none("colours", 2);
  table_files out2(dir.path());
  EXPECT_TRUE(none.save_data(idx, out2));
  EXPECT_EQ(idx.get(2)->table_size, 0);
}

TEST(Container, PositionsIdsAndFreeIds) {
  container<qx3_city> t("cities", 21);
  for (int i = 0; i < 10; ++i) {
    auto c = std::make_unique<qx3_city>();
    c->id = t.next_free_id();
    EXPECT_EQ(c->id, i);
    t.add(std::move(c));
  }
  EXPECT_EQ(t.get(10), nullptr);
  EXPECT_EQ(t.get(-1), nullptr);
  t.at(4)->id = 99;
  EXPECT_EQ(t.get(4), t.at(4)) << "a direct table takes the id as a position";
  t.at(4)->id = 4;
  EXPECT_TRUE(t.remove_at(3));
  EXPECT_EQ(t.at(3)->id, 4);
  EXPECT_EQ(t.free_ids(), std::vector<int32_t>{3});
  t.release_id(3);
  EXPECT_EQ(t.free_ids(), std::vector<int32_t>{3});
  t.claim_id(50);
  EXPECT_EQ(t.next_free_id(), 3);
  EXPECT_TRUE(t.free_ids().empty());
  EXPECT_EQ(t.next_free_id(), 9);
  auto moved = t.detach_last();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->id, 9);
  moved->id = 3;
  t.insert_at(3, std::move(moved));
  EXPECT_EQ(t.at(3)->id, 3);
  EXPECT_FALSE(t.remove_at(t.size()));
  container<qx3_city> empty("cities", 21);
  EXPECT_EQ(empty.detach_last(), nullptr);
  EXPECT_EQ(empty.last(), nullptr);

  index_container idx;
  ASSERT_TRUE(idx.add(std::make_unique<qx3_index>(entry(5, "a", 0, 0, 1))));
  ASSERT_TRUE(idx.add(std::make_unique<qx3_index>(entry(3, "b", 0, 0, 1))));
  EXPECT_EQ(idx.get(3), idx.at(1));
  EXPECT_EQ(idx.get(4), nullptr);
  EXPECT_FALSE(idx.add(std::make_unique<qx3_index>(entry(5, "c", 0, 0, 1))));
  EXPECT_EQ(get_last_error(), "[indexes] container::add(..): ID 5 already exists. Container size is 2.");
}

TEST(Container, ProgressMovesEveryThousandRecordsOfTheWholeLoad) {
  temp_dir dir;
  std::string file;
  for (int i = 0; i < 2500; ++i) {
    qx3_staff_history h{};
    h.id = i;
    file += bytes_of(h);
  }
  write_file(dir.file("h.dat"), file);
  index_container idx;
  idx.add(std::make_unique<qx3_index>(entry(17, "h.dat", 1500, 0, 1)));
  idx.add(std::make_unique<qx3_index>(entry(19, "h.dat", 1000, 1500 * 17, 1)));
  std::vector<int32_t> seen;
  set_progress_hook([&](int32_t v) { seen.push_back(v); });
  progress_count = 0;
  container<qx3_staff_history> a("staff_histories", 17);
  container<qx3_staff_history> b("other", 19);
  EXPECT_TRUE(a.load_data(idx, dir.path()));
  EXPECT_TRUE(b.load_data(idx, dir.path()));
  set_progress_hook(nullptr);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1000, 2000}));
  EXPECT_EQ(b.at(0)->id, 1500);
}

TEST(Container, TextsReadFromAFileAreBoundedByTheirFields) {
  temp_dir dir;
  qx3_colour c{};
  std::memset(c.name, 'x', sizeof c.name);  // no terminator
  qx3_colour d{};
  std::strcpy(d.name, "Red");
  d.name[30] = 'q';  // bytes after a terminator stay as read
  write_file(dir.file("colour.dat"), bytes_of(c) + bytes_of(d));
  index_container idx;
  idx.add(std::make_unique<qx3_index>(entry(2, "colour.dat", 2, 0, 1)));
  container<qx3_colour> t("colours", 2);
  ASSERT_TRUE(t.load_data(idx, dir.path()));
  EXPECT_EQ(std::string(t.at(0)->name), std::string(50, 'x'));
  EXPECT_EQ(t.at(1)->name[30], 'q');
}
