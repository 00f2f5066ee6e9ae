// The generated world written through the editor's database layer: the rules
// the game relies on, byte-for-byte round trips, and the game's own loader.
#include <gtest/gtest.h>

#include "world_test_data.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "../../lib/TempFolder.h"
#include "Database.h"
#include "index.h"
#include "world_writer.h"

namespace {

const world::sources& data() { return shipped_sources(); }

bool write_mini(const std::string& folder, uint32_t seed = 1) {
  world::options o;
  o.mini = true;
  o.seed = seed;
  world::plan p;
  std::string error;
  bool ok = world::make_plan(data(), o, p, error) && world::write_world(p, folder, error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

std::string bytes_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file of folder b, with the same bytes in folder a.
void expect_same_files(const std::string& a, const std::string& b) {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(b)) {
    ++files;
    auto other = std::filesystem::path(a) / e.path().filename();
    ASSERT_TRUE(std::filesystem::exists(other)) << e.path().filename();
    EXPECT_TRUE(bytes_of(e.path()) == bytes_of(other)) << e.path().filename() << " differs";
  }
  EXPECT_GE(files, 21);
}

TEST(WorldWriter, TheMiniWorldKeepsEveryRuleAndTheEditorSavesItBackUnchanged) {
  TempFolder made, saved;
  ASSERT_TRUE(write_mini(made.path()));
  auto problems = world::check_world(data(), made.path());
  EXPECT_TRUE(problems.empty()) << problems.front();
  qxed::database db;
  ASSERT_TRUE(qxed::load_database(db, made.file("index.dat"))) << qxed::get_last_error();
  std::string message;
  EXPECT_TRUE(qxed::check_comp_counts(db, message)) << message;
  ASSERT_TRUE(qxed::save_database(db, saved.file("index.dat"))) << qxed::get_last_error();
  expect_same_files(made.path(), saved.path());
}

TEST(WorldWriter, TheSameSeedGivesTheSameBytes) {
  TempFolder a, b, c;
  ASSERT_TRUE(write_mini(a.path(), 7));
  ASSERT_TRUE(write_mini(b.path(), 7));
  ASSERT_TRUE(write_mini(c.path(), 8));
  expect_same_files(a.path(), b.path());
  EXPECT_EQ(bytes_of(a.file("eng.lng")), bytes_of(b.file("eng.lng")));
  EXPECT_NE(bytes_of(a.file("club.dat")), bytes_of(c.file("club.dat")));
}

// Each case breaks one rule in a good world and looks for its report.
TEST(WorldWriter, TheCheckReportsEachBrokenRule) {
  struct row {
    const char* what;
    void (*harm)(qxed::database&);
    const char* report;
  } rows[] = {
      {"a renamed well-known club",
       [](qxed::database& db) {
         for (auto& c : db.clubs)
           if (qxed::text_of(c->name) == "Arsenal") qxed::set_text(c->name, "Arsenal Town");
       },
       "missing well-known club ARSENAL"},
      {"a division a club short",
       [](qxed::database& db) {
         int premier = -1;
         for (auto& c : db.club_comps)
           if (qxed::text_of(c->name) == "English Premier Division") premier = c->id;
         for (auto& c : db.clubs)
           if (c->division == premier) {
             c->division = -1;
             break;
           }
       },
       "ENGLAND ENGLISH_PREMIER_DIVISION has 19 clubs, not 20"},
      {"a club without a squad",
       [](qxed::database& db) {
         for (int32_t& id : db.clubs.at(0)->squad) id = -1;
       },
       "has a squad of 0, fewer than 22"},
      {"a city without weather",
       [](qxed::database& db) { db.cities.at(3)->weather = 999; },
       "has no weather region"},
      {"a running division's club whose stadium city has no place",
       [](qxed::database& db) {
         int premier = -1;
         for (auto& c : db.club_comps)
           if (qxed::text_of(c->name) == "English Premier Division") premier = c->id;
         for (auto& c : db.clubs)
           if (c->division == premier) {
             if (auto* st = db.stadiums.get(c->stadium))
               if (auto* city = db.cities.get(st->city)) city->latitude = std::nan("");
             break;
           }
       },
       "of ENGLISH_PREMIER_DIVISION has no stadium city with a place"},
      {"a running nation's cup without last season's winners",
       [](qxed::database& db) {
         int cup = -1;
         for (auto& c : db.club_comps)
           if (qxed::text_of(c->name) == "English FA Cup") cup = c->id;
         for (auto& h : db.club_comp_histories)
           if (h->competition == cup) h->winners = -1;
       },
       "competition ENGLISH_FA_CUP has no winners and runners-up on record"},
  };
  for (const auto& r : rows) {
    TempFolder folder;
    ASSERT_TRUE(write_mini(folder.path()));
    {
      qxed::database db;
      ASSERT_TRUE(qxed::load_database(db, folder.file("index.dat")));
      r.harm(db);
      ASSERT_TRUE(qxed::save_database(db, folder.file("index.dat"))) << qxed::get_last_error();
    }
    auto problems = world::check_world(data(), folder.path());
    bool found = false;
    for (const auto& p : problems) found = found || p.find(r.report) != std::string::npos;
    EXPECT_TRUE(found) << r.what << (problems.empty() ? std::string(": nothing reported") : ": " + problems.front());
  }
  TempFolder empty;
  auto problems = world::check_world(data(), empty.path());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("does not load"), std::string::npos);
}

TEST(WorldWriter, TheGameFindsEveryWellKnownRecordOfTheMiniWorld) {
  TempFolder folder, temp;
  ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
  ASSERT_TRUE(write_mini(folder.path()));
  testing::internal::CaptureStderr();
  int ok = load_database_from_folder(folder.path().c_str(), 1);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(ok, 1) << database_last_error;
  EXPECT_EQ(err.find("index.cpp"), std::string::npos) << err.substr(0, 400);
  EXPECT_GE(well_known::ENGLISH_PREMIER_DIVISION, 0);
  EXPECT_GE(well_known::MANCHESTER_UNITED, 0);
  EXPECT_GE(well_known::EUROPE, 0);
  // The same records are found through the English names file, which the
  // game reads once the names are in another language.
  ASSERT_TRUE(database_language_file_exists(0));
  std::vector<int32_t> from_tables;
  for (int e = 0; e < wk_group_start[WK_GROUP_COUNT]; ++e) from_tables.push_back(*wk_entries[e].index);
  database_language = 1;
  match_well_known_indexes();
  database_language = 0;
  for (int e = 0; e < wk_group_start[WK_GROUP_COUNT]; ++e) {
    EXPECT_GE(*wk_entries[e].index, 0) << wk_entries[e].symbol;
    EXPECT_EQ(*wk_entries[e].index, from_tables[static_cast<size_t>(e)]) << wk_entries[e].symbol;
  }
  free_database_tables();
}

}  // namespace

namespace {

std::vector<std::string> entry_names(const std::string& file, int kind) {
  // Header order of the counts, file order of the blocks, entry sizes.
  static const int order[8] = {0, 1, 2, 3, 6, 4, 7, 5};
  static const size_t sizes[8] = {79, 186, 83, 109, 52, 83, 52, 79};
  auto count = [&](int k) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(file[4 * k + b])) << (8 * b);
    return static_cast<size_t>(v);
  };
  size_t at = 32;
  for (int k : order) {
    if (k == kind) break;
    at += sizes[k] * count(k);
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < count(kind); ++i) out.push_back(file.substr(at + sizes[kind] * i, 51).c_str());
  return out;
}

}  // namespace

// "ger.lng" lies beside "eng.lng" with the same counts and layout and the
// world's own German names of nations, their national sides, continents,
// clubs and competitions.
TEST(WorldWriter, TheGermanNamesFileTranslatesNationsClubsAndCompetitions) {
  TempFolder folder;
  ASSERT_TRUE(write_mini(folder.path()));
  const std::string english = bytes_of(folder.file("eng.lng"));
  const std::string german = bytes_of(folder.file("ger.lng"));
  ASSERT_EQ(german.size(), english.size());
  EXPECT_EQ(german.substr(0, 32), english.substr(0, 32));
  struct Row {
    int kind;
    const char* english;
    const char* german;
  };
  const std::vector<Row> rows = {
      {3, "Germany", "Deutschland"},
      {3, "Austria", "\xD6sterreich"},
      {3, "England", "England"},
      {0, "Germany", "Deutschland"},  // the national sides
      {1, "Europe", "Europa"},
      {5, "German First Division", "Deutsche Erste Liga"},
      {5, "English Premier Division", "Englische Premier Liga"},
      {0, "Arsenal", "Arsenal"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> e = entry_names(english, r.kind), g = entry_names(german, r.kind);
    ASSERT_EQ(e.size(), g.size());
    int found = 0;
    for (size_t i = 0; i < e.size(); ++i)
      if (e[i] == r.english) {
        EXPECT_EQ(g[i], r.german) << r.english;
        ++found;
      }
    EXPECT_GE(found, 1) << r.english;
  }
}

TEST(WorldSources, CompetitionNamesAreTranslatedWordByWordLongestPhraseFirst) {
  const world::translation& t = data().german;
  struct Row {
    const char* english;
    const char* german;
  };
  for (const Row& r : std::vector<Row>{{"World Cup", "Weltmeisterschaft"},
                                       {"German Super Cup", "Deutsche Supercup"},
                                       {"Spanish Second Division B1", "Spanische Zweite Liga B1"},
                                       {"Dutch KPN-Telecompetition", "Niederl\xE4ndische KPN-Telecompetition"},
                                       {"Japanese  Cup", "Japanische  Pokal"},
                                       {"Friendly", "Freundschaftsspiele"}})
    EXPECT_EQ(world::translate_words(t, r.english), r.german) << r.english;
}
