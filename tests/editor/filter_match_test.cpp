// The matchers of every record kind on a small database: which records a
// block of criteria keeps, by the rules of each kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "db_fixture.h"
#include "editor_ui.h"
#include "filter_criteria.h"

using namespace qxed;

namespace {

using criteria = std::vector<std::pair<const char*, std::string>>;

// A block of the kind with the given criteria filled in ("\1" ticks a flag).
std::vector<char> block_of(int kind, const criteria& filled) {
  const criteria_layout* layout = criteria_layout_of_kind(kind);
  std::vector<char> b(layout->size, '\0');
  for (const auto& [control, text] : filled) {
    const criterion_field* f = criterion_of(*layout, control);
    EXPECT_NE(f, nullptr) << control;
    if (f && f->rule == criterion_rule::flag) b[f->offset] = text[0];
    else if (f) std::memcpy(b.data() + f->offset, text.data(), std::min<size_t>(text.size(), f->width - 1u));
  }
  return b;
}

template <class T, class M> std::vector<int> kept(const container<T>& table, M match) {
  std::vector<int> out;
  for (int i = 0; i < table.size(); ++i)
    if (match(table.at(i))) out.push_back(i);
  return out;
}

// The positions of the kind's records that the block keeps.
std::vector<int> matching(int kind, const criteria& filled, const char* op) {
  std::vector<char> b = block_of(kind, filled);
  const char* block = b.data();
  database& db = the_database();
  auto with = [&](auto fn) { return [=](const auto* r) { return fn(r, block, op); }; };
  switch (kind) {
    case 0: return kept(db.continents, with(match_continent));
    case 1: return kept(db.nations, with(match_nation));
    case 2: return kept(db.cities, with(match_city));
    case 3: return kept(db.stadiums, with(match_stadium));
    case 4: return kept(db.clubs, with(match_club));
    case 5: return kept(db.staff, with(match_staff));
    case 7: return kept(db.first_names, with(match_name));
    case 10: return kept(db.club_comps, with(match_club_comp));
    case 11: return kept(db.staff_comps, with(match_staff_comp));
    case 12: return kept(db.officials, with(match_official));
    case 13: return kept(db.colours, with(match_colour));
    case 15: return kept(db.nation_club_comps, with(match_club_comp));
    case 16: return kept(db.weather_configs, with(match_weather));
    case 17: return kept(db.staff_configs, [=](const qx3_staff_config* r) { return match_staff_config(r, block); });
  }
  return {};
}

class FilterMatching : public ::testing::Test {
 protected:
  void SetUp() override {
    database& db = the_database();
    qxed_test::build_fixture(db);
    // Staff 2 is "name2, name1"; jobs and classifications of several kinds.
    db.staff.at(2)->first_name = 1;
    db.staff.at(3)->nation_job_for = job_player_manager;
    db.staff.at(4)->nation_job_for = job_player_coach;
    db.staff.at(5)->nation_job_for = job_coach;
    db.staff.at(0)->classification = class_player;
    db.staff.at(1)->classification = class_non_player;
    db.staff_preferences.at(db.staff.at(0)->preference_id)->favourite_staff[0] = 2;
    for (int i = 0; i < db.clubs.size(); ++i) {
      db.clubs.at(i)->home_match_day = -1;
      db.clubs.at(i)->reserve_stadium = -1;
    }
    db.clubs.at(1)->home_match_day = 6;
    db.clubs.at(2)->reputation = 8000;
    db.clubs.at(4)->reserve_stadium = 0;
    db.stadiums.at(2)->covered = 0;
    db.colours.at(4)->red_intensity = 250;
    db.weather_configs.at(0)->autumn.wind_calm = 5;
    set_text(db.staff_configs.at(1)->common_name, "Kid");
  }
  void TearDown() override { free_database(the_database()); }
};

struct Case {
  const char* what;
  int kind;
  criteria filled;
  const char* op;
  std::vector<int> kept;
};

TEST_F(FilterMatching, KindsAndRules) {
  const std::vector<Case> cases = {
      {"no criterion keeps every record", 5, {}, ">=", {0, 1, 2, 3, 4, 5}},
      {"text prefix", 0, {{"continent_name", "continent 3"}}, ">=", {3}},
      {"real, at least", 0, {{"continent_regional_strength", "1"}}, ">=", {2, 3, 4, 5}},
      {"real, exactly", 0, {{"continent_regional_strength", "1.5"}}, "==", {3}},
      {"reputation 10 or more (stored x500)", 1, {{"nation_reputation", "5000"}}, ">=", {4, 5}},
      {"nation manager by display name", 1, {{"nation_manager", "name1"}}, "==", {1}},
      {"weather link as a number", 2, {{"city_weather", "1"}}, "==", {1, 3, 5}},
      {"a typed weather name reads as 0", 2, {{"city_weather", "Coast"}}, "==", {0, 2, 4}},
      {"covered flag", 3, {{"stadium_covered", "\1"}}, "<=", {0, 1, 3, 4, 5}},
      {"stored reputation at most 7500", 4, {{"club_reputation", "7500"}}, "<=", {0, 1, 3, 4, 5}},
      {"home match day not set", 4, {{"club_home_match_day", "Not set"}}, "==", {0, 2, 3, 4, 5}},
      {"home match day Sunday", 4, {{"club_home_match_day", "sun"}}, "==", {1}},
      {"unset reserve stadium never meets", 4, {{"club_reserve_stadium", "Stadium"}}, "==", {4}},
      {"rival by short name", 4, {{"club_rival_club_1", "C2"}}, "==", {1}},
      {"rival not by full name", 4, {{"club_rival_club_1", "Club 2"}}, "==", {}},
      {"two criteria both met", 4, {{"club_name", "club"}, {"club_nation", "Nation 1"}}, "==", {1, 4}},
      {"potential -1 compared for equality", 5, {{"staff_pl_potential_ability", "-1"}}, ">=", {1}},
      {"potential 1 or more", 5, {{"staff_pl_potential_ability", "1"}}, ">=", {3, 4, 5}},
      {"favourite staff: second name first", 5, {{"staff_favourite_staff_1", "name2, n"}}, "==", {0}},
      {"favourite staff: first name first misses", 5, {{"staff_favourite_staff_1", "name1"}}, "==", {}},
      {"club by short name", 5, {{"staff_club_contracted", "C1"}}, "==", {1}},
      {"club not by full name", 5, {{"staff_club_contracted", "Club 1"}}, "==", {}},
      {"national side named as its nation", 5, {{"staff_nation_contracted", "Nation"}}, "==", {1}},
      {"national job Player and its kinds", 5, {{"staff_nation_job_for", "Player"}}, "==", {3, 4}},
      {"classification Non-player and both", 5, {{"staff_classification", "Non-player"}}, "==", {1, 2, 3, 4, 5}},
      {"date on or after", 5, {{"staff_date_of_birth", "03031970"}}, ">=", {2, 3, 4, 5}},
      {"date exactly", 5, {{"staff_date_of_birth", "03031970"}}, "==", {2}},
      {"date on or before", 5, {{"staff_date_of_birth", "03031970"}}, "<=", {0, 1, 2}},
      {"a number of letters is 0", 5, {{"staff_int_apps", "abc"}}, ">=", {0, 1, 2, 3, 4, 5}},
      {"non-player part", 5, {{"staff_np_wing_back", "name3"}}, "==", {2}},
      {"preferences part", 5, {{"staff_favourite_club_2", "C4"}}, "==", {2}},
      {"name count narrowed to 8 bits", 7, {{"name_count", "260"}}, "==", {4}},
      {"name nation", 7, {{"name_nation", "Nation 1"}}, "==", {1, 4}},
      {"competition reputation", 10, {{"club_competition_reputation", "150"}}, "==", {0, 1, 2}},
      {"unset nation link never meets", 15, {{"club_competition_nation", "N"}}, "==", {}},
      {"official first name link", 12, {{"official_first_name", "name2"}}, "==", {2}},
      {"official date of birth", 12, {{"official_date_of_birth", "01011953"}}, ">=", {3, 4, 5}},
      {"award nation", 11, {{"staff_competition_nation", "Nation 1"}}, "==", {1}},
      {"intensity compared unsigned", 13, {{"colour_red_intensity", "200"}}, ">=", {4, 5}},
      {"summer group only", 16, {{"weather_summer_temperature_hot", "41"}}, "==", {1}},
      {"autumn group only", 16, {{"weather_autumn_wind_calm", "5"}}, "==", {0}},
      {"formed name without a common name", 17, {{"staff_config_staff", "name1 n"}}, "==", {0}},
      {"formed name with a common name", 17, {{"staff_config_staff", "name2 \"K"}}, "==", {1}},
      {"a quote never meets a plain name", 17, {{"staff_config_staff", "\"name1"}}, "==", {}},
      {"type keyword", 17, {{"staff_config_type", "LOAN"}}, "==", {1}},
      {"club name text", 17, {{"staff_config_club", "club 1"}}, "==", {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(matching(c.kind, c.filled, c.op), c.kept) << c.what;
}

TEST_F(FilterMatching, MissingStaffParts) {
  database& db = the_database();
  db.staff.at(3)->player_id = -1;
  db.staff.at(4)->non_player_id = 999;  // names no record: no part either
  // A criterion of the missing part fails him; other criteria do not.
  EXPECT_EQ(matching(5, {{"staff_pl_current_ability", "0"}}, ">="), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(matching(5, {{"staff_np_current_ability", "0"}}, ">="), (std::vector<int>{0, 1, 2, 3, 5}));
  EXPECT_EQ(matching(5, {{"staff_int_apps", "0"}}, ">="), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Every criterion is tested: one result per filled criterion.
  std::vector<char> b = block_of(5, {{"staff_int_apps", "1"}, {"staff_int_goals", "0"}, {"staff_pl_squad_number", "0"}});
  EXPECT_FALSE(match_staff(db.staff.at(0), b.data(), ">="));
  EXPECT_EQ(criteria_results, (std::vector<uint8_t>{0, 1, 1}));
}

} // namespace
