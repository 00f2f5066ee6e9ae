// Deletion with every link repaired: the links of each kind are listed here
// on their own, apart from the code's table of link fields.
#include <gtest/gtest.h>

#include <cstring>

#include "db_fixture.h"
#include "editor_test_util.h"

using namespace qxed;
using namespace qxed_test;

namespace {

struct kind_case {
  link_target target;
  bool (*remove)(database&, int32_t);
  int (*count)(const database&);
  bool links_to_deleted_cleared;  // false: the owner sets its own link
};

const kind_case kinds[] = {
    {link_target::continent, delete_continent, [](const database& db) { return db.continents.size(); }, true},
    {link_target::nation, delete_nation, [](const database& db) { return db.nations.size(); }, true},
    {link_target::city, delete_city, [](const database& db) { return db.cities.size(); }, true},
    {link_target::stadium, delete_stadium, [](const database& db) { return db.stadiums.size(); }, true},
    {link_target::club, delete_club, [](const database& db) { return db.clubs.size(); }, true},
    {link_target::staff, delete_staff, [](const database& db) { return db.staff.size(); }, true},
    {link_target::first_name, delete_first_name, [](const database& db) { return db.first_names.size(); }, true},
    {link_target::second_name, delete_second_name, [](const database& db) { return db.second_names.size(); }, true},
    {link_target::common_name, delete_common_name, [](const database& db) { return db.common_names.size(); }, true},
    {link_target::weather, delete_weather, [](const database& db) { return db.weather_configs.size(); }, true},
    {link_target::player, delete_staff_player, [](const database& db) { return db.players.size(); }, false},
    {link_target::non_player, delete_staff_non_player, [](const database& db) { return db.non_players.size(); }, false},
    {link_target::preferences, delete_staff_preferences,
     [](const database& db) { return db.staff_preferences.size(); }, false},
};

using slot_visitor = std::function<void(int32_t&)>;

// The reference map of a deletion, written out here (not taken from the
// code's own table of link fields): for each deleted kind, every field that
// links to it, as a visit of its slots in table order. The history entries of a deleted staff member go with him and
// the national sides are rebuilt from the nations, so those links are tested
// apart; so is a club's place in its division's club count.
struct map_entry {
  link_target target;
  const char* where;
  bool self;  // a link of the deleted kind's own table
  void (*each)(database&, const slot_visitor&);
};

#define QX_MAP(target, table, self, body) \
  map_entry { link_target::target, #table ": " #body, self, [](database& db, const slot_visitor& fn) { \
    for (const auto& r : db.table) { body; } } }

const map_entry reference_map[] = {
    QX_MAP(continent, nations, false, fn(r->continent)),
    QX_MAP(continent, club_comps, false, fn(r->continent)),
    QX_MAP(continent, nation_club_comps, false, fn(r->continent)),
    QX_MAP(continent, staff_comps, false, fn(r->continent)),
    QX_MAP(nation, nations, true, fn(r->rival_nation[0]); fn(r->rival_nation[1]); fn(r->rival_nation[2])),
    QX_MAP(nation, cities, false, fn(r->nation)),
    QX_MAP(nation, clubs, false, fn(r->nation)),
    QX_MAP(nation, staff, false, fn(r->nation); fn(r->second_nation)),
    QX_MAP(nation, club_comps, false, fn(r->nation)),
    QX_MAP(nation, nation_club_comps, false, fn(r->nation)),
    QX_MAP(nation, staff_comps, false, fn(r->nation)),
    QX_MAP(nation, officials, false, fn(r->nation)),
    QX_MAP(nation, first_names, false, fn(r->nation)),
    QX_MAP(nation, second_names, false, fn(r->nation)),
    QX_MAP(nation, common_names, false, fn(r->nation)),
    QX_MAP(city, nations, false, fn(r->capital_city)),
    QX_MAP(city, stadiums, false, fn(r->city)),
    QX_MAP(city, officials, false, fn(r->city)),
    QX_MAP(stadium, nations, false, fn(r->national_stadium)),
    QX_MAP(stadium, stadiums, true, fn(r->nearby_stadium)),
    QX_MAP(stadium, clubs, false, fn(r->stadium); fn(r->reserve_stadium)),
    QX_MAP(club, clubs, true, fn(r->rival_club[0]); fn(r->rival_club[1]); fn(r->rival_club[2])),
    QX_MAP(club, staff, false, fn(r->club_contracted)),
    QX_MAP(club, staff_preferences, false, for (int32_t& v : r->favourite_club) fn(v);
           for (int32_t& v : r->disliked_club) fn(v)),
    QX_MAP(club, staff_histories, false, fn(r->club)),
    QX_MAP(club, club_comp_histories, false, fn(r->winners); fn(r->runners_up); fn(r->third_place); fn(r->hosts)),
    QX_MAP(staff, clubs, false, for (int32_t& v : r->favourite_staff) fn(v); for (int32_t& v : r->disliked_staff) fn(v);
           fn(r->chairman); for (int32_t& v : r->directors) fn(v); fn(r->manager); fn(r->assistant_manager);
           for (int32_t& v : r->squad) fn(v); for (int32_t& v : r->coaches) fn(v); for (int32_t& v : r->scouts) fn(v);
           for (int32_t& v : r->physios) fn(v); for (int32_t& v : r->selected_team) fn(v)),
    QX_MAP(staff, non_players, false, for (int32_t& v : r->preferred_models) fn(v)),
    QX_MAP(staff, staff_preferences, false, for (int32_t& v : r->favourite_staff) fn(v);
           for (int32_t& v : r->disliked_staff) fn(v)),
    QX_MAP(staff, staff_comp_histories, false, fn(r->winners.staff); fn(r->runners_up.staff); fn(r->third_place.staff)),
    map_entry{link_target::staff, "the nation managers", false,
              [](database& db, const slot_visitor& fn) {
                for (int32_t& v : db.nation_managers) fn(v);
              }},
    QX_MAP(first_name, staff, false, fn(r->first_name)),
    QX_MAP(first_name, staff_comp_histories, false, fn(r->winners.first_name); fn(r->runners_up.first_name);
           fn(r->third_place.first_name)),
    QX_MAP(first_name, officials, false, fn(r->first_name)),
    QX_MAP(second_name, staff, false, fn(r->second_name)),
    QX_MAP(second_name, staff_comp_histories, false, fn(r->winners.second_name); fn(r->runners_up.second_name);
           fn(r->third_place.second_name)),
    QX_MAP(second_name, officials, false, fn(r->second_name)),
    QX_MAP(common_name, staff, false, fn(r->common_name)),
    QX_MAP(player, staff, false, fn(r->player_id)),
    QX_MAP(non_player, staff, false, fn(r->non_player_id)),
    QX_MAP(preferences, staff, false, fn(r->preference_id)),
    QX_MAP(weather, cities, false, fn(r->weather)),
};
#undef QX_MAP

std::vector<int32_t> slots_of(database& db, const map_entry& f) {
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
    std::vector<const map_entry*> fields;
    for (const map_entry& f : reference_map)
      if (f.target == k.target) fields.push_back(&f);
    ASSERT_FALSE(fields.empty());
    std::vector<std::vector<int32_t>> before;
    int i = 0;
    for (const map_entry* f : fields) {
      size_t total = slots_of(db, *f).size();
      ASSERT_GT(total, 0u) << f->where << ": the fixture fills every table";
      size_t per_record = f->self ? total / static_cast<size_t>(n) : 0;
      size_t j = 0;
      f->each(db, [&](int32_t& x) {
        bool own = f->self && (j / per_record == static_cast<size_t>(d) || j / per_record == static_cast<size_t>(last));
        x = own ? other : (i % 3 == 0 ? d : i % 3 == 1 ? last : other);
        ++i;
        ++j;
      });
      before.push_back(slots_of(db, *f));
    }
    ASSERT_TRUE(k.remove(db, d)) << fields.front()->where << " " << get_last_error();
    EXPECT_EQ(k.count(db), n - 1);
    for (size_t fi = 0; fi < fields.size(); ++fi) {
      const map_entry* f = fields[fi];
      std::vector<int32_t> expected;
      for (int32_t x : before[fi]) {
        if (x == d) expected.push_back(k.links_to_deleted_cleared ? -1 : d);
        else if (x == last) expected.push_back(d);
        else expected.push_back(x);
      }
      if (f->self) expected.resize(expected.size() - expected.size() / static_cast<size_t>(n));
      bool name = k.target == link_target::first_name || k.target == link_target::second_name ||
                  k.target == link_target::common_name;
      if (name)
        for (int32_t& x : expected)
          if (x == -1) x = 0;  // the table's empty name stands at 0
      EXPECT_EQ(slots_of(db, *f), expected) << f->where;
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
