// The world's text sources against the counts and rules that the game relies on.
#include <gtest/gtest.h>

#include "world_test_data.h"

#include <filesystem>
#include <set>

#include "../../lib/TempFolder.h"
#include "world_sources.h"

namespace {

const world::sources& data() { return shipped_sources(); }

template <class T> std::set<std::string> symbols(const std::vector<T>& v) {
  std::set<std::string> s;
  for (const auto& x : v) s.insert(x.symbol);
  return s;
}

TEST(WorldSources, EveryWellKnownGroupHasItsCount) {
  const auto& s = data();
  struct row {
    const char* group;
    size_t have, symbols, want;
  } rows[] = {
      {"colours", s.colours.size(), symbols(s.colours).size(), 27},
      {"continents", s.continents.size(), symbols(s.continents).size(), 6},
      {"nations", s.nations.size(), symbols(s.nations).size(), 204},
      {"competitions", s.competitions.size(), symbols(s.competitions).size(), 263},
      {"awards", s.awards.size(), symbols(s.awards).size(), 376},
      {"clubs", s.clubs.size(), symbols(s.clubs).size(), 284},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.have, r.want) << r.group;
    EXPECT_EQ(r.symbols, r.want) << r.group << ": a symbol is listed twice";
  }
  EXPECT_EQ(s.protected_clubs.size(), 284u);
  EXPECT_EQ(s.protected_nations.size(), 205u);
}

TEST(WorldSources, NamesCompareAsTheGameComparesThem) {
  struct row {
    const char* a;
    const char* b;
    bool same;
  } rows[] = {
      {"Brazil", "BRAZIL", true},
      {"brazil", "Brazil", true},
      {"TSV M\xFCnchen 1860", "TSV M\xDCnchen 1860", false},  // accented letters only equal themselves
      {"Belgian Fourth Division  A", "Belgian Fourth Division A", false},
      {"", "", true},
  };
  for (const auto& r : rows) EXPECT_EQ(world::same_name(r.a, r.b), r.same) << r.a << " / " << r.b;
}

// Spellings that the game's name matching depends on byte for byte.
TEST(WorldSources, ExactSpellingsAreKept) {
  const auto& s = data();
  auto names_of = [&](const std::string& symbol) -> std::vector<std::string> {
    for (const auto& c : s.competitions)
      if (c.symbol == symbol) return c.names;
    for (const auto& c : s.clubs)
      if (c.symbol == symbol) return c.names;
    for (const auto& n : s.nations)
      if (n.symbol == symbol) return n.names;
    return {};
  };
  struct row {
    const char* symbol;
    const char* name;
  } rows[] = {
      {"BELGIAN_FOURTH_DIVISION_A", "Belgian Fourth Division  A"},
      {"DANISH_KVALIFIKATIONSRAKKEN", "Danish Kvalifikationsr\xE6" "kken"},
      {"TSV_MUNCHEN_1860", "TSV M\xFCnchen 1860"},
      {"FENERBAHCE", "Fenerbah\xE7" "e"},
      {"EUROPEAN_CHAMPIONS_CUP", "European Champions Cup"},
      {"SAO_TOME___PRINCIPE", "S\xE3o Tom\xE9 & Principe"},
      {"REPUBLIC_OF_IRELAND", "Republic Of Ireland"},
      {"ITALIAN_SERIE_C1_A", "Italian Serie C1/A"},
  };
  for (const auto& r : rows) {
    auto names = names_of(r.symbol);
    bool found = false;
    for (const auto& n : names) found = found || n == r.name;
    EXPECT_TRUE(found) << r.symbol;
  }
}

TEST(WorldSources, DivisionsNameKnownRecordsAndFitTheirNamedClubs) {
  const auto& s = data();
  std::set<std::string> nations = symbols(s.nations), comps;
  for (const auto& c : s.competitions)
    if (!c.international) comps.insert(c.symbol);
  std::set<std::string> running;
  for (const auto& d : s.divisions) {
    EXPECT_TRUE(nations.count(d.nation)) << d.nation;
    if (!d.competition.empty()) {
      EXPECT_TRUE(comps.count(d.competition)) << d.competition;
    }
    for (const auto& r : d.reserves) EXPECT_TRUE(comps.count(r.competition)) << r.competition;
    EXPECT_GT(d.clubs, 0);
    EXPECT_GE(d.best_rating, d.worst_rating);
    running.insert(d.nation);
  }
  // The 26 nations whose football the game runs.
  EXPECT_EQ(running.size(), 26u);
  for (const auto& c : s.clubs) {
    EXPECT_TRUE(nations.count(c.nation)) << c.symbol;
    if (!c.division.empty()) {
      EXPECT_TRUE(comps.count(c.division)) << c.symbol;
    }
  }
}

TEST(WorldSources, EveryNationHasItsPoolAndEveryClubCityIsListed) {
  const auto& s = data();
  for (const auto& n : s.nations) {
    ASSERT_TRUE(s.name_pools.count(n.name_pool)) << n.symbol;
    EXPECT_FALSE(n.capital.empty()) << n.symbol;
    EXPECT_LE(n.names.front().size(), 50u) << n.symbol;
  }
  for (const auto& c : s.clubs) {
    bool listed = false;
    for (const auto& city : s.cities) listed = listed || (city.nation == c.nation && city.name == c.city);
    for (const auto& n : s.nations) listed = listed || (n.symbol == c.nation && n.capital == c.city);
    EXPECT_TRUE(listed) << c.symbol << " in " << c.city;
  }
}

TEST(WorldSources, ADamagedFileIsReportedWithItsLine) {
  TempFolder tmp;
  std::string dir = tmp.path() + "/sources";
  std::filesystem::copy(QX_WORLD_SOURCES, dir, std::filesystem::copy_options::recursive);
  {
    FILE* f = std::fopen((dir + "/colours.txt").c_str(), "ab");
    ASSERT_TRUE(f);
    std::fputs("COLOUR_TEAL|Teal|0|128\n", f);
    std::fclose(f);
  }
  world::sources s;
  std::string error;
  EXPECT_FALSE(world::load_sources(dir, s, error));
  EXPECT_NE(error.find("colours.txt:"), std::string::npos) << error;
  EXPECT_NE(error.find("fields"), std::string::npos) << error;
}

}  // namespace
