// Deletion with every link repaired, driven by the table of link fields.
#include <gtest/gtest.h>

#include <cstring>

#include "db_fixture.h"
#include "editor_test_util.h"

using namespace qxed;
using namespace qxed_test;

namespace {

struct kind_case {
  link_target target;
  const char* self_table;  // the table deleted from, when it links to itself
  bool (*remove)(database&, int32_t);
  int (*count)(const database&);
  bool links_to_deleted_cleared;  // false: the owner sets its own link
};

const kind_case kinds[] = {
    {link_target::continent, nullptr, delete_continent, [](const database& db) { return db.continents.size(); }, true},
    {link_target::nation, "nations", delete_nation, [](const database& db) { return db.nations.size(); }, true},
    {link_target::city, nullptr, delete_city, [](const database& db) { return db.cities.size(); }, true},
    {link_target::stadium, "stadiums", delete_stadium, [](const database& db) { return db.stadiums.size(); }, true},
    {link_target::club, "clubs", delete_club, [](const database& db) { return db.clubs.size(); }, true},
    {link_target::staff, nullptr, delete_staff, [](const database& db) { return db.staff.size(); }, true},
    {link_target::first_name, nullptr, delete_first_name, [](const database& db) { return db.first_names.size(); }, true},
    {link_target::second_name, nullptr, delete_second_name, [](const database& db) { return db.second_names.size(); }, true},
    {link_target::common_name, nullptr, delete_common_name, [](const database& db) { return db.common_names.size(); }, true},
    {link_target::weather, nullptr, delete_weather, [](const database& db) { return db.weather_configs.size(); }, true},
    {link_target::player, nullptr, delete_staff_player, [](const database& db) { return db.players.size(); }, false},
    {link_target::non_player, nullptr, delete_staff_non_player, [](const database& db) { return db.non_players.size(); }, false},
    {link_target::preferences, nullptr, delete_staff_preferences,
     [](const database& db) { return db.staff_preferences.size(); }, false},
};

// Fields a deletion treats otherwise than by rewriting the link: the history
// entries of a deleted staff member go with him, and the national sides are
// rebuilt from the nations.
bool handled_apart(const link_field& f, link_target t) {
  return (t == link_target::staff && std::strcmp(f.table, "staff_histories") == 0) ||
         (t == link_target::nation && std::strcmp(f.table, "nation_clubs") == 0);
}

std::vector<int32_t> slots_of(database& db, const link_field& f) {
  std::vector<int32_t> v;
  f.each(db, [&](int32_t& x) { v.push_back(x); });
  return v;
}

} // namespace

TEST(Deletion, EveryLinkToTheDeletedAndTheMovedRecordIsRepaired) {
  for (const kind_case& k : kinds) {
    database db;
    build_fixture(db);
    // Nothing that a deletion takes along may hide a link under test.
    for (const auto& s : db.staff) s->player_id = s->non_player_id = s->preference_id = -1;
    for (const auto& c : db.clubs) c->division = -1;
    db.staff_configs.clear();
    const int n = k.count(db);
    ASSERT_GE(n, 2);
    const int32_t d = 1, last = n - 1, other = 0;
    // Every slot of every field that names this kind gets d, last or another id.
    std::vector<const link_field*> fields;
    for (const link_field& f : link_fields())
      if (f.target == k.target && !handled_apart(f, k.target)) fields.push_back(&f);
    ASSERT_FALSE(fields.empty());
    std::vector<std::vector<int32_t>> before;
    int i = 0;
    for (const link_field* f : fields) {
      bool self = k.self_table && std::strcmp(f->table, k.self_table) == 0;
      size_t total = slots_of(db, *f).size();
      size_t per_record = self ? total / static_cast<size_t>(n) : 0;
      size_t j = 0;
      f->each(db, [&](int32_t& x) {
        bool own = self && (j / per_record == static_cast<size_t>(d) || j / per_record == static_cast<size_t>(last));
        x = own ? other : (i % 3 == 0 ? d : i % 3 == 1 ? last : other);
        ++i;
        ++j;
      });
      before.push_back(slots_of(db, *f));
    }
    ASSERT_TRUE(k.remove(db, d)) << fields.front()->table << " " << get_last_error();
    EXPECT_EQ(k.count(db), n - 1);
    for (size_t fi = 0; fi < fields.size(); ++fi) {
      const link_field* f = fields[fi];
      bool self = k.self_table && std::strcmp(f->table, k.self_table) == 0;
      std::vector<int32_t> expected;
      for (int32_t x : before[fi]) {
        if (x == d) expected.push_back(k.links_to_deleted_cleared ? -1 : d);
        else if (x == last) expected.push_back(d);
        else expected.push_back(x);
      }
      if (self) expected.resize(expected.size() - expected.size() / static_cast<size_t>(n));
      bool name = k.target == link_target::first_name || k.target == link_target::second_name ||
                  k.target == link_target::common_name;
      if (name)
        for (int32_t& x : expected)
          if (x == -1) x = 0;  // the table's empty name stands at 0
      EXPECT_EQ(slots_of(db, *f), expected) << f->table << "." << f->field;
    }
  }
}

TEST(Deletion, LastAndOnlyRecordsMoveNothing) {
  database db;
  build_fixture(db);
  int32_t last = db.cities.size() - 1;
  for (const auto& s : db.stadiums) s->city = last;
  ASSERT_TRUE(delete_city(db, last));
  for (const auto& s : db.stadiums) EXPECT_EQ(s->city, -1);
  EXPECT_FALSE(delete_city(db, 99));
  database one;
  create_continent(one);
  ASSERT_TRUE(delete_continent(one, 0));
  EXPECT_TRUE(one.continents.is_empty());
}

TEST(Deletion, StaffTakesHisPartsHistoryAndConfigurationsAlong) {
  database db;
  build_fixture(db);
  // Staff 1 has history entries 4 and 11 of 12 (11 the last).
  db.staff_histories.clear();
  for (int i = 0; i < 12; ++i) {
    auto h = std::make_unique<qx3_staff_history>();
    h->id = i;
    h->staff = (i == 4 || i == 11) ? 1 : 3;
    h->season = static_cast<int16_t>(1980 + i);
    db.staff_histories.add(std::move(h));
  }
  qx3_staff* s = db.staff.at(1);
  s->nation = 0;
  s->second_nation = 0;
  db.nations.at(0)->number_staff = 5;
  db.clubs.at(4)->manager = 1;
  db.clubs.at(2)->squad[7] = 1;
  db.nation_managers[1] = 1;
  const int players = db.players.size(), configs = db.staff_configs.size();
  int32_t last_player_owner = db.staff.size() - 1;  // owns the last player part
  ASSERT_TRUE(delete_staff(db, 1));
  EXPECT_EQ(db.players.size(), players - 1);
  EXPECT_EQ(db.non_players.size(), players - 1);
  EXPECT_EQ(db.staff_preferences.size(), players - 1);
  EXPECT_EQ(db.staff.at(1)->id, 1) << "the last staff member took the gap";
  EXPECT_EQ(db.staff.at(1)->player_id, 1) << "his player part moved into the freed place";
  (void)last_player_owner;
  EXPECT_EQ(db.staff_histories.size(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(db.staff_histories.at(i)->id, i);
    EXPECT_EQ(db.staff_histories.at(i)->staff, 3);
  }
  EXPECT_EQ(db.nations.at(0)->number_staff, 3);
  EXPECT_EQ(db.clubs.at(4)->manager, -1);
  EXPECT_EQ(db.clubs.at(2)->squad[7], -1);
  EXPECT_EQ(db.nation_managers[1], -1);
  EXPECT_EQ(db.staff_configs.size(), configs - 1) << "his configuration went with him";
  for (int i = 0; i < db.staff_configs.size(); ++i) EXPECT_EQ(db.staff_configs.at(i)->id, i);
}

TEST(Deletion, ClubsCountsConfigurationsAndRequiredNames) {
  database db;
  build_fixture(db);
  db.nations.at(0)->number_clubs = 0;
  // Club 1 is in division 1 with club 4; club 5 (the last) is in division 2.
  std::strcpy(db.staff_configs.at(0)->club, "club 1");
  std::strcpy(db.staff_configs.at(1)->loan_to_club, "Club 1");
  ASSERT_TRUE(delete_club(db, 1));
  EXPECT_EQ(db.comp_counts[1].current_count, 1);
  EXPECT_EQ(db.comp_counts[1].club_ids, (std::vector<int32_t>{4}));
  EXPECT_EQ(db.comp_counts[2].club_ids, (std::vector<int32_t>{2, 1})) << "the moved club's new id";
  EXPECT_EQ(db.nations.at(1)->number_clubs, 1);
  EXPECT_EQ(db.staff_configs.size(), 1);
  EXPECT_EQ(db.staff_configs.at(0)->club[0], '\0');

  std::strcpy(db.clubs.at(0)->name, "Arsenal");
  std::strcpy(db.nations.at(2)->name, "Brazil");
  const int clubs = db.clubs.size(), nations = db.nations.size();
  EXPECT_FALSE(delete_club(db, 0));
  EXPECT_EQ(get_last_error(), "Could not delete club - club required by game");
  EXPECT_FALSE(delete_nation(db, 2));
  EXPECT_EQ(get_last_error(), "Could not delete nation - nation required by game");
  EXPECT_EQ(db.clubs.size(), clubs);
  EXPECT_EQ(db.nations.size(), nations);
}

TEST(Deletion, NationTakesItsSidesAndManagersAlong) {
  database db;
  build_fixture(db);
  const int N = db.nations.size();
  // Staff 1 manages nation 1; staff 2 works for nation 2's second side;
  // staff 3 for the last nation's senior side, staff 4 for nation 1's second side.
  db.staff.at(3)->nation_contracted = N - 1;
  db.staff.at(3)->nation_job_for = job_coach;
  db.staff.at(4)->nation_contracted = N + 1;
  db.nation_managers[N - 1] = 3;
  ASSERT_TRUE(delete_nation(db, 1));
  const int M = db.nations.size();
  EXPECT_EQ(M, N - 1);
  ASSERT_EQ(db.nation_clubs.size(), 2 * M);
  for (int p = 0; p < 2 * M; ++p) EXPECT_EQ(db.nation_clubs.at(p)->nation, p % M);
  EXPECT_EQ(db.staff.at(1)->nation_contracted, -1) << "his side is gone";
  EXPECT_EQ(db.staff.at(1)->nation_job_for, 0);
  EXPECT_EQ(db.staff.at(4)->nation_contracted, -1);
  EXPECT_EQ(db.staff.at(2)->nation_contracted, M + 2) << "second sides follow the new count";
  EXPECT_EQ(db.staff.at(3)->nation_contracted, 1) << "the moved nation's side moved with it";
  EXPECT_EQ(db.staff.at(3)->nation_job_for, job_coach);
  ASSERT_EQ(db.nation_managers.size(), static_cast<size_t>(M));
  EXPECT_EQ(db.nation_managers[1], 3);
  // History entries name the new sides: winners were senior sides 0..2,
  // runners-up second sides 0..2.
  const auto* h1 = db.nation_club_comp_histories.at(1);
  EXPECT_EQ(h1->winners, -1);
  EXPECT_EQ(h1->runners_up, -1);
  const auto* h2 = db.nation_club_comp_histories.at(2);
  EXPECT_EQ(h2->winners, 2);
  EXPECT_EQ(h2->runners_up, M + 2);
  for (const auto& c : db.cities) EXPECT_NE(c->nation, N - 1);
}

TEST(Deletion, NamesFallBackToTheEmptyNameAndClearConfigurations) {
  database db;
  build_fixture(db);
  // Move the empty first name to position 2.
  std::strcpy(db.first_names.at(0)->name, "Zed");
  std::memset(db.first_names.at(2)->name, 0, 51);
  db.staff.at(4)->first_name = 4;
  ASSERT_TRUE(delete_first_name(db, 4));
  EXPECT_EQ(db.staff.at(4)->first_name, 2);
  EXPECT_EQ(db.officials.at(4)->first_name, 2);
  // The configuration of staff 1 names him by first name "name1".
  ASSERT_TRUE(delete_first_name(db, 1));
  EXPECT_EQ(db.staff_configs.at(0)->first_name[0], '\0');
  EXPECT_TRUE(staff_config_matches(db, db.staff.at(1), db.staff_configs.at(0)));
}

TEST(Deletion, NationDeletionMovesSideLinksWhetherOrNotTheSidesAreBuilt) {
  for (bool built : {true, false}) {
    SCOPED_TRACE(built ? "sides built" : "sides not built yet");
    database db;
    build_fixture(db);
    const int N = db.nations.size();
    if (!built) db.nation_clubs.clear();
    // Staff 1 works for nation 1's senior side, staff 2 for nation 2's
    // second side, staff 3 for the last nation's senior side and staff 4
    // for its second side.
    db.staff.at(3)->nation_contracted = N - 1;
    db.staff.at(4)->nation_contracted = N + N - 1;
    ASSERT_TRUE(delete_nation(db, 1));
    const int M = db.nations.size();
    ASSERT_EQ(db.nation_clubs.size(), 2 * M);
    EXPECT_EQ(db.staff.at(1)->nation_contracted, -1);
    EXPECT_EQ(db.staff.at(2)->nation_contracted, M + 2);
    EXPECT_EQ(db.staff.at(3)->nation_contracted, 1);
    EXPECT_EQ(db.staff.at(4)->nation_contracted, M + 1);
    for (const auto& s : db.staff)
      EXPECT_LT(s->nation_contracted, 2 * M) << "every link names an existing side or none";
  }
}

// Deleting record 3 of 10: record 9 takes its place, and every link to 9
// becomes 3, the links record 9 holds to itself included.
TEST(Deletion, TheMovedRecordsLinksToItselfTakeItsNewId) {
  struct self_case {
    const char* kind;
    void (*grow)(database&);  // to ten records
    int (*count)(const database&);
    int32_t* (*link)(database&, int32_t record, int slot);  // a self link field of a record
    bool (*remove)(database&, int32_t);
  };
  const self_case cases[] = {
      {"club rival_club", [](database& db) { while (db.clubs.size() < 10) create_club(db); },
       [](const database& db) { return db.clubs.size(); },
       [](database& db, int32_t r, int k) { return &db.clubs.at(r)->rival_club[k]; }, delete_club},
      {"stadium nearby_stadium", [](database& db) { while (db.stadiums.size() < 10) create_stadium(db); },
       [](const database& db) { return db.stadiums.size(); },
       [](database& db, int32_t r, int k) { return k == 0 ? &db.stadiums.at(r)->nearby_stadium : nullptr; },
       delete_stadium},
      {"nation rival_nation", [](database& db) {
         for (int i = db.nations.size(); i < 10; ++i) {
           qx3_nation* n = create_nation(db);
           name_it(n->name, sizeof n->name, "Land " + std::to_string(i));
         }
       },
       [](const database& db) { return db.nations.size(); },
       [](database& db, int32_t r, int k) { return &db.nations.at(r)->rival_nation[k]; }, delete_nation},
  };
  for (const self_case& c : cases) {
    database db;
    build_fixture(db);
    c.grow(db);
    ASSERT_EQ(c.count(db), 10) << c.kind;
    for (int32_t r = 0; r < 10; ++r)
      for (int k = 0; k < 3; ++k)
        if (int32_t* x = c.link(db, r, k)) *x = -1;
    *c.link(db, 9, 0) = 9;  // the last record names itself
    *c.link(db, 5, 0) = 9;  // another record names the last
    *c.link(db, 7, 0) = 3;  // and one names the deleted record
    if (int32_t* x = c.link(db, 9, 1)) *x = 3;  // the last names the deleted one
    ASSERT_TRUE(c.remove(db, 3)) << c.kind << ": " << get_last_error();
    ASSERT_EQ(c.count(db), 9) << c.kind;
    EXPECT_EQ(*c.link(db, 3, 0), 3) << c.kind << ": the moved record's link to itself";
    EXPECT_EQ(*c.link(db, 5, 0), 3) << c.kind;
    EXPECT_EQ(*c.link(db, 7, 0), -1) << c.kind;
    if (int32_t* x = c.link(db, 3, 1)) {
      EXPECT_EQ(*x, -1) << c.kind;
    }
  }
}
