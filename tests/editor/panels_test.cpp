// The editing panels: every record of the mini world filled and applied
// again, the fill rules per kind, the appliers' own rules, the history
// rebuild and the handlers that act at once.
#include <algorithm>
#include <filesystem>

#include "panel_fillers.h"
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

// What filling then applying changes on purpose: a club join date left empty
// becomes 2 January 1996, a missing name takes the nation's empty name, the
// club's staff lists come back in the order of their shown names (compared
// here as sets), and a reputation or manager confidence is kept in whole
// steps of 500.
void documented_changes(database& db) {
  for (const auto& s : db.staff) {
    char shown[16] = {};
    if (!s->club_date_joined.get_as_string(shown, sizeof shown) || !shown[0]) s->club_date_joined.set_from_text("02011996");
    auto fix = [&](int32_t& link, container<qx3_name>& names) {
      if (link >= 0) return;
      qx3_name* n = find_name(names, "", s->nation);
      link = n ? n->id : -1;
    };
    fix(s->first_name, db.first_names);
    fix(s->second_name, db.second_names);
    fix(s->common_name, db.common_names);
  }
  for (const auto& n : db.nations) n->reputation = static_cast<int16_t>(n->reputation / 500 * 500);
  for (container<qx3_club>* t : {&db.clubs, &db.nation_clubs})
    for (const auto& c : *t) c->reputation = static_cast<int16_t>(c->reputation / 500 * 500);
  for (const auto& c : db.staff_configs) c->manager_confidence = c->manager_confidence / 500 * 500;
}

void sort_staff_lists(database& db) {
  for (container<qx3_club>* t : {&db.clubs, &db.nation_clubs})
    for (const auto& c : *t) {
      auto order = [](int32_t* a, int n) {
        std::sort(a, a + n, [](int32_t x, int32_t y) { return (x < 0) != (y < 0) ? x >= 0 : x < y; });
      };
      order(c->directors, 3);
      order(c->squad, 50);
      order(c->coaches, 5);
      order(c->scouts, 7);
      order(c->physios, 3);
    }
}

template <class T> void fill_and_apply_all(int kind, container<T>& table) {
  ASSERT_TRUE(set_new_edit(kind) || current_kind() == kind) << kind;
  for (int i = 0; i < table.size(); ++i) {
    T* r = table.at(i);
    current_record = r;
    ASSERT_TRUE(fill_panel_of_kind(kind, r)) << kind << " " << i;
    ASSERT_TRUE(apply_panel_of_kind(kind, r)) << kind << " " << i << ": " << get_gui_last_error();
  }
  // The panel shows the list's focused record again, as the window left it.
  ui::list_view* l = qxed::frm_main->list_view;
  current_record = l->focused() >= 0 ? l->item(l->focused()).data : nullptr;
  if (current_record) fill_panel_of_kind(kind, current_record);
}

// The first record and byte where two tables differ ("" when equal).
template <class T> std::string first_difference(const container<T>& a, const container<T>& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  std::string x = a.encode_all(), y = b.encode_all();
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i] != y[i])
      return "record " + std::to_string(i / record_size<T>) + " byte " + std::to_string(i % record_size<T>) + ": " +
             std::to_string(static_cast<uint8_t>(x[i])) + " against " + std::to_string(static_cast<uint8_t>(y[i]));
  return "";
}

std::vector<std::string> files_of(const std::string& folder) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace

TEST_F(EditorWindow, FillingAndApplyingTheMiniWorldChangesOnlyWhatIsDocumented) {
  database expected;
  ASSERT_TRUE(load_database(expected, mini_world_folder() + "index.dat")) << get_last_error();
  documented_changes(expected);
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded) << get_last_error();
  database& db = the_database();
  fill_and_apply_all(0, db.continents);
  fill_and_apply_all(1, db.nations);
  fill_and_apply_all(2, db.cities);
  fill_and_apply_all(3, db.stadiums);
  fill_and_apply_all(4, db.clubs);
  fill_and_apply_all(5, db.staff);
  fill_and_apply_all(7, db.first_names);
  fill_and_apply_all(8, db.second_names);
  fill_and_apply_all(9, db.common_names);
  fill_and_apply_all(10, db.club_comps);
  fill_and_apply_all(11, db.staff_comps);
  fill_and_apply_all(12, db.officials);
  fill_and_apply_all(13, db.colours);
  fill_and_apply_all(15, db.nation_club_comps);
  fill_and_apply_all(16, db.weather_configs);
  fill_and_apply_all(17, db.staff_configs);
  current_record = nullptr;
  sort_staff_lists(db);
  sort_staff_lists(expected);
#define QX_SAME(t) EXPECT_EQ(first_difference(expected.t, db.t), "") << #t
  QX_SAME(continents);
  QX_SAME(nations);
  QX_SAME(cities);
  QX_SAME(stadiums);
  QX_SAME(clubs);
  QX_SAME(staff);
  QX_SAME(players);
  QX_SAME(non_players);
  QX_SAME(staff_preferences);
  QX_SAME(staff_histories);
  QX_SAME(first_names);
  QX_SAME(second_names);
  QX_SAME(common_names);
  QX_SAME(club_comps);
  QX_SAME(club_comp_histories);
  QX_SAME(nation_club_comps);
  QX_SAME(nation_club_comp_histories);
  QX_SAME(staff_comps);
  QX_SAME(staff_comp_histories);
  QX_SAME(officials);
  QX_SAME(colours);
#undef QX_SAME
  EXPECT_EQ(db.nation_managers, expected.nation_managers);
  std::string a = dir.file("expected"), b = dir.file("applied");
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  ASSERT_TRUE(save_database(expected, a + "/index.dat")) << get_last_error();
  ASSERT_TRUE(save_database(db, b + "/index.dat")) << get_last_error();
  ASSERT_EQ(files_of(a), files_of(b));
  for (const std::string& f : files_of(a)) EXPECT_TRUE(read_file(a + "/" + f) == read_file(b + "/" + f)) << f;
  free_database(expected);
}
