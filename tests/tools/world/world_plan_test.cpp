// The generated world before it is written: the rules the game relies on.
#include <gtest/gtest.h>

#include "world_test_data.h"

#include <map>
#include <set>

#include "world_plan.h"

namespace {

const world::sources& data() { return shipped_sources(); }

const world::plan& world_of(bool mini) {
  static std::map<bool, world::plan> made;
  auto it = made.find(mini);
  if (it != made.end()) return it->second;
  world::options o;
  o.mini = mini;
  std::string error;
  world::plan p;
  EXPECT_TRUE(world::make_plan(data(), o, p, error)) << error;
  return made[mini] = std::move(p);
}

int club_comp(const world::plan& p, const std::string& symbol) {
  for (size_t i = 0; i < p.club_comps.size(); ++i)
    if (p.club_comps[i].symbol == symbol) return static_cast<int>(i);
  return -1;
}

std::map<int, int> clubs_per_division(const world::plan& p) {
  std::map<int, int> n;
  for (const auto& c : p.clubs) n[c.division]++;
  return n;
}

TEST(WorldPlan, MiniWorldHoldsTheEnglishPyramidAndEveryWellKnownRecord) {
  const auto& p = world_of(true);
  auto counts = clubs_per_division(p);
  struct row {
    const char* comp;
    int clubs;
  } rows[] = {{"ENGLISH_PREMIER_DIVISION", 20}, {"ENGLISH_FIRST_DIVISION", 24}, {"ENGLISH_SECOND_DIVISION", 24},
              {"ENGLISH_THIRD_DIVISION", 24}, {"ENGLISH_CONFERENCE", 22}};
  for (const auto& r : rows) EXPECT_EQ(counts[club_comp(p, r.comp)], r.clubs) << r.comp;
  int english_pool = 0;
  int pool = club_comp(p, "A_LOWER_DIVISION");
  for (const auto& c : p.clubs)
    if (c.division == pool && p.nations[static_cast<size_t>(c.nation)].symbol == "ENGLAND") ++english_pool;
  EXPECT_GE(english_pool, 38);
  std::set<std::string> clubs;
  for (const auto& c : p.clubs)
    if (!c.symbol.empty()) clubs.insert(c.symbol);
  EXPECT_EQ(clubs.size(), 284u);
  EXPECT_EQ(p.nations.size(), 204u);
  EXPECT_EQ(p.colours.size(), 27u);
  EXPECT_EQ(p.continents.size(), 6u);
  EXPECT_EQ(p.awards.size(), 376u);
  // Two symbols share the Croatian first division, so 262 records.
  EXPECT_EQ(p.club_comps.size() + p.nation_comps.size(), 262u);
  // Outside England no club of the mini world plays in a division.
  for (const auto& c : p.clubs) {
    if (c.division < 0) continue;
    int owner = p.club_comps[static_cast<size_t>(c.division)].nation;
    EXPECT_TRUE(c.division == pool || p.nations[static_cast<size_t>(owner)].symbol == "ENGLAND") << c.name;
  }
}

TEST(WorldPlan, FullWorldFillsEveryDivisionOfTheRunningNations) {
  const auto& p = world_of(false);
  auto counts = clubs_per_division(p);
  std::map<std::pair<std::string, std::string>, int> per_nation;
  for (const auto& c : p.clubs)
    if (c.division >= 0) per_nation[{p.nations[static_cast<size_t>(c.nation)].symbol, p.club_comps[static_cast<size_t>(c.division)].symbol}]++;
  for (const auto& d : data().divisions) {
    if (d.competition.empty()) continue;
    if (d.competition == "A_LOWER_DIVISION") {
      EXPECT_GE((per_nation[{d.nation, d.competition}]), d.clubs) << d.nation;
    } else {
      EXPECT_EQ(counts[club_comp(p, d.competition)], d.clubs) << d.competition;
    }
    // Reserve divisions are shared out as the sources say.
    for (const auto& share : d.reserves) {
      int rc = club_comp(p, share.competition), n = 0;
      for (const auto& c : p.clubs)
        if (c.division == club_comp(p, d.competition) && c.reserve_division == rc) ++n;
      EXPECT_EQ(n, share.count) << d.competition << " " << share.competition;
    }
  }
}

TEST(WorldPlan, ClubsThatTheGamesTablesNameKeepTheirShortNames) {
  const auto& p = world_of(false);
  struct row {
    const char* division;
    std::vector<std::string> short_names;
  } rows[] = {
      {"ITALIAN_SERIE_A", {"Atalanta", "Bari", "Bologna", "Brescia", "Fiorentina", "Inter", "Juventus", "Lazio",
                           "Lecce", "Milan", "Napoli", "Parma", "Perugia", "Reggina", "Roma", "Udinese", "Verona",
                           "Vicenza"}},
      {"ITALIAN_SERIE_B", {"Ancona", "Cagliari", "Chievo", "Cittadella", "Cosenza", "Crotone", "Empoli", "Genoa",
                           "Monza", "Pescara", "Piacenza", "Pistoiese", "Ravenna", "Salernitana", "Sampdoria",
                           "Siena", "Ternana", "Torino", "Treviso", "Venezia"}},
  };
  for (const auto& r : rows) {
    int comp = club_comp(p, r.division);
    std::set<std::string> have;
    for (const auto& c : p.clubs)
      if (c.division == comp) have.insert(c.short_name);
    EXPECT_EQ(have.size(), r.short_names.size()) << r.division;
    for (const auto& n : r.short_names) EXPECT_TRUE(have.count(n)) << r.division << " lacks " << n;
  }
}

// The seed tables of the Argentine and Brazilian divisions take their clubs
// only when every named club plays where the table expects it.
TEST(WorldPlan, NamedClubsPlayWhereTheSeedTablesExpectThem) {
  const auto& p = world_of(false);
  struct row {
    const char* club;
    const char* division;
    const char* zone;  // reserve division, or null for none expected
  } rows[] = {
      {"ALMAGRO", "ARGENTINE_PREMIER_DIVISION", nullptr},
      {"LOS_ANDES", "ARGENTINE_PREMIER_DIVISION", nullptr},
      {"CHACARITA_JUNIORS", "ARGENTINE_PREMIER_DIVISION", nullptr},
      {"GIMNASIA_Y_ESGRIMA_DE_JUJUY", "ARGENTINE_SECOND_DIVISION", "ARGENTINE_INTERIOR_ZONE"},
      {"INSTITUTO_DE_CORDOBA", "ARGENTINE_SECOND_DIVISION", "ARGENTINE_INTERIOR_ZONE"},
      {"FERRO_CARRIL_OESTE", "ARGENTINE_SECOND_DIVISION", "ARGENTINE_METROPOLITAN_ZONE"},
      {"PLATENSE", "ARGENTINE_SECOND_DIVISION", "ARGENTINE_METROPOLITAN_ZONE"},
      {"GUARANI_FUTEBOL_CLUBE", "BRAZILIAN_NATIONAL_CHAMPIONSHIP", "BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP"},
      {"PARANA_CLUBE", "BRAZILIAN_NATIONAL_CHAMPIONSHIP", "BRAZILIAN_SOUTH_REGIONAL_CHAMPIONSHIP"},
      {"MANCHESTER_UNITED", "ENGLISH_PREMIER_DIVISION", nullptr},
  };
  for (const auto& r : rows) {
    const world::club_rec* club = nullptr;
    for (const auto& c : p.clubs)
      if (c.symbol == r.club) club = &c;
    ASSERT_NE(club, nullptr) << r.club;
    EXPECT_EQ(club->division, club_comp(p, r.division)) << r.club;
    if (r.zone) {
      EXPECT_EQ(club->reserve_division, club_comp(p, r.zone)) << r.club;
    }
  }
}

TEST(WorldPlan, EveryClubHasItsStaffAndPlace) {
  for (bool mini : {true, false}) {
    const auto& p = world_of(mini);
    for (size_t i = 0; i < p.clubs.size(); ++i) {
      const auto& c = p.clubs[i];
      ASSERT_GE(c.squad.size(), static_cast<size_t>(world::minimum_squad)) << c.name;
      EXPECT_LE(c.squad.size(), 50u);
      EXPECT_GE(c.manager, 0) << c.name;
      EXPECT_GE(c.assistant_manager, 0) << c.name;
      EXPECT_GE(c.chairman, 0) << c.name;
      EXPECT_FALSE(c.coaches.empty());
      EXPECT_FALSE(c.physios.empty());
      EXPECT_FALSE(c.scouts.empty());
      EXPECT_GE(c.stadium, 0);
      EXPECT_GE(c.reputation, 500);
      EXPECT_LE(c.cash, (c.reputation / 500) * (c.reputation / 500) * 375000 - 1);
      std::set<int> positions;
      for (int id : c.squad) {
        const auto& s = p.staff[static_cast<size_t>(id)];
        EXPECT_EQ(s.club, static_cast<int>(i));
        EXPECT_EQ(s.club_job, world::job_player);
        ASSERT_TRUE(s.has_player);
        for (int k = 0; k < 8; ++k)
          if (s.player.positions[k] == 20) positions.insert(k);
      }
      EXPECT_TRUE(positions.count(0)) << c.name << " has no goalkeeper";
      EXPECT_GE(positions.size(), 5u) << c.name;
      const auto& city = p.cities[static_cast<size_t>(p.stadiums[static_cast<size_t>(c.stadium)].city)];
      EXPECT_EQ(city.nation, c.nation) << c.name;
    }
    // The human managers' records come last and are free.
    ASSERT_GE(p.staff.size(), static_cast<size_t>(world::human_manager_slots));
    for (size_t k = p.staff.size() - world::human_manager_slots; k < p.staff.size(); ++k) {
      EXPECT_EQ(p.staff[k].classification, 0);
      EXPECT_EQ(p.staff[k].club, -1);
    }
  }
}

TEST(WorldPlan, ReputationFallsWithTheDivision) {
  const auto& p = world_of(true);
  const char* ladder[] = {"ENGLISH_PREMIER_DIVISION", "ENGLISH_FIRST_DIVISION", "ENGLISH_SECOND_DIVISION",
                          "ENGLISH_THIRD_DIVISION", "ENGLISH_CONFERENCE"};
  double previous = 1e9;
  for (const char* d : ladder) {
    int comp = club_comp(p, d), n = 0;
    double sum = 0;
    for (const auto& c : p.clubs)
      if (c.division == comp) sum += c.reputation, ++n;
    ASSERT_GT(n, 0);
    EXPECT_LT(sum / n, previous) << d;
    previous = sum / n;
  }
}

// The game reads a competition's reputation on the 0-20 scale of the club
// ratings (500 times it is compared with club reputations): a division's
// reputation lies within the ratings of its clubs.
TEST(WorldPlan, CompetitionReputationsAreOnTheScaleOfClubRatings) {
  const auto& p = world_of(false);
  for (const auto* list : {&p.club_comps, &p.nation_comps})
    for (const auto& c : *list) {
      EXPECT_GE(c.reputation, 0) << c.symbol;
      EXPECT_LE(c.reputation, 20) << c.symbol;
    }
  std::map<int, std::pair<int, int>> range;  // division -> lowest, highest club reputation
  for (const auto& c : p.clubs) {
    if (c.division < 0) continue;
    auto it = range.find(c.division);
    if (it == range.end())
      range[c.division] = {c.reputation, c.reputation};
    else
      it->second = {std::min(it->second.first, c.reputation), std::max(it->second.second, c.reputation)};
  }
  for (const char* d : {"ENGLISH_PREMIER_DIVISION", "ENGLISH_FIRST_DIVISION", "ENGLISH_CONFERENCE",
                        "ITALIAN_SERIE_A", "SPANISH_FIRST_DIVISION", "GERMAN_FIRST_DIVISION", "FRENCH_FIRST_DIVISION"}) {
    const int comp = club_comp(p, d);
    ASSERT_GE(comp, 0) << d;
    ASSERT_TRUE(range.count(comp)) << d;
    const int r = p.club_comps[static_cast<size_t>(comp)].reputation * 500;
    EXPECT_GE(r, range[comp].first) << d;
    EXPECT_LE(r, range[comp].second + 500) << d;
  }
}

TEST(WorldPlan, CitiesHaveWeatherAndOfficialsServeTheRunningNations) {
  const auto& p = world_of(false);
  for (const auto& c : p.cities) {
    EXPECT_GE(c.weather, 0);
    EXPECT_LT(c.weather, static_cast<int>(p.weather.size()));
    EXPECT_LE(c.name.size(), 25u);
  }
  std::map<int, int> officials;
  for (const auto& o : p.officials) officials[o.nation]++;
  std::set<std::string> running;
  for (const auto& d : data().divisions) running.insert(d.nation);
  for (const auto& n : running) {
    int id = -1;
    for (size_t i = 0; i < p.nations.size(); ++i)
      if (p.nations[i].symbol == n) id = static_cast<int>(i);
    EXPECT_GE(officials[id], 20) << n;
  }
  // Every nation of today can field a national side.
  std::map<int, int> players;
  for (const auto& s : p.staff)
    if (s.has_player) players[s.nation]++;
  for (size_t i = 0; i < p.nations.size(); ++i)
    if (!p.nations[i].former) {
      EXPECT_GE(players[static_cast<int>(i)], 22) << p.nations[i].symbol;
    }
}

TEST(WorldPlan, RollsOfHonourNameRealSides) {
  const auto& p = world_of(true);
  int fa_cup = club_comp(p, "ENGLISH_FA_CUP"), premier = club_comp(p, "ENGLISH_PREMIER_DIVISION");
  std::set<int> years_cup, years_league;
  for (const auto& h : p.club_history) {
    ASSERT_GE(h.winners, 0);
    ASSERT_LT(h.winners, static_cast<int>(p.clubs.size()));
    EXPECT_NE(h.winners, h.runners_up);
    if (h.competition == fa_cup) years_cup.insert(h.year);
    if (h.competition == premier) years_league.insert(h.year);
  }
  EXPECT_TRUE(years_cup.count(1999));
  EXPECT_TRUE(years_league.count(1999));
  for (const auto& h : p.nation_history) {
    EXPECT_GE(h.winners, 0);
    EXPECT_LT(h.winners, static_cast<int>(p.nations.size()));
  }
  EXPECT_FALSE(p.nation_history.empty());
}

TEST(WorldPlan, TheSameSeedGivesTheSameWorld) {
  world::options a, b;
  a.mini = b.mini = true;
  b.seed = 2;
  world::plan p1, p2, p3;
  std::string error;
  ASSERT_TRUE(world::make_plan(data(), a, p1, error)) << error;
  ASSERT_TRUE(world::make_plan(data(), a, p2, error)) << error;
  ASSERT_TRUE(world::make_plan(data(), b, p3, error)) << error;
  ASSERT_EQ(p1.clubs.size(), p2.clubs.size());
  bool all_same = true, any_other = false;
  for (size_t i = 0; i < p1.clubs.size(); ++i) {
    all_same = all_same && p1.clubs[i].name == p2.clubs[i].name && p1.clubs[i].reputation == p2.clubs[i].reputation;
    any_other = any_other || p1.clubs[i].name != p3.clubs[i].name;
  }
  EXPECT_TRUE(all_same);
  EXPECT_TRUE(any_other);
  ASSERT_EQ(p1.staff.size(), p2.staff.size());
  for (size_t i = 0; i < p1.staff.size(); ++i) {
    ASSERT_EQ(p1.staff[i].first_name, p2.staff[i].first_name);
    ASSERT_EQ(p1.staff[i].player.current_ability, p2.staff[i].player.current_ability);
  }
}

}  // namespace
