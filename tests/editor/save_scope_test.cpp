// A save writes back only what the user edited: records that were only
// looked at come back byte for byte, whatever the panels show them in
// (reputations in steps of 500, staff lists sorted by name, an unset join
// date shown empty).
#include <filesystem>

#include "handlers_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The first byte where two files differ, as a text ("" when equal).
std::string first_difference(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return "byte " + std::to_string(i);
  return "";
}

} // namespace

TEST_F(EditorWindow, SavingOneEditedClubFieldChangesOnlyThatFieldsBytes) {
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded) << get_last_error();
  ASSERT_EQ(current_kind(), 5) << "the start-up shows a staff member";
  database& db = the_database();
  // Records of every kind looked at (each one's panel filled and applied when left).
  for (int kind : {0, 1, 2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16, 4}) {
    ASSERT_TRUE(set_new_edit(kind) || current_kind() == kind) << kind;
    int n = main_list()->item_count();
    for (int row = 0; row < n; row += std::max(1, n / 40)) select_row(main_list(), row);
    if (n > 0) select_row(main_list(), n - 1);
  }
  // One club field edited as the user does: into the field, a number, out.
  select_row(main_list(), 5);
  auto* club = static_cast<qx3_club*>(current_record);
  ASSERT_NE(club, nullptr);
  int position = -1;
  for (int i = 0; i < db.clubs.size(); ++i)
    if (db.clubs.at(i) == club) position = i;
  ASSERT_GE(position, 0);
  int training = (club->training + 7) % 21;
  auto* field = frm_panels->ctl_as<ui::edit>("club_training");
  ui::app().set_focus(field);
  field->user_type(std::to_string(training));
  ui::app().set_focus(main_list());
  select_row(main_list(), 6);
  ASSERT_EQ(club->training, training);

  std::string out = dir.file("saved");
  std::filesystem::create_directories(out);
  script.files = {out + "/index.dat"};
  frm_main->menu_save_asClick("menu_save_as");
  ASSERT_TRUE(script.shown.empty()) << script.shown[0].text;
  ASSERT_FALSE(database_modified);

  // Every file written is the loaded one, but for the training byte of that club
  // (byte 127 of its 581-byte record).
  std::vector<std::string> written = files_in(out);
  ASSERT_EQ(written.size(), 22u) << "the index, 19 table files and the two configuration files";
  for (const std::string& name : written) {
    std::string expected = read_file(mini_world_folder() + name);
    ASSERT_FALSE(expected.empty()) << name << " is a file of the loaded folder";
    if (name == "club.dat") {
      size_t at = static_cast<size_t>(position) * 581 + 127;
      ASSERT_LT(at, expected.size());
      ASSERT_NE(static_cast<int8_t>(expected[at]), training);
      expected[at] = static_cast<char>(training);
    }
    EXPECT_EQ(first_difference(expected, read_file(out + "/" + name)), "") << name;
  }
}

TEST_F(FieldHandlers, LookingAtARecordKeepsWhatThePanelShowsRounded) {
  // A squad stored out of name order, reputations and a confidence between steps of 500.
  qx3_club* alpha = db().clubs.at(0);
  const int32_t squad[3] = {2, 0, 1};  // Max, Ann, Bob
  for (int i = 0; i < 50; ++i) alpha->squad[i] = i < 3 ? squad[i] : -1;
  alpha->reputation = 7499;
  db().nations.at(0)->reputation = 7499;
  qx3_staff_config* cfg = db().staff_configs.at(0);
  PUT(cfg->type, "MANAGER_CONF");
  cfg->manager_confidence = 7499;

  show(4, 0);
  ASSERT_EQ(ctl("club_reputation")->text, "14");
  ASSERT_EQ(frm_panels->ctl_as<ui::list_box>("club_squad")->items.size(), 3u);
  show(4, 1);
  EXPECT_EQ(alpha->reputation, 7499);
  EXPECT_EQ(std::vector<int32_t>(alpha->squad, alpha->squad + 4), (std::vector<int32_t>{2, 0, 1, -1}));
  show(1, 0);
  show(1, 1);
  EXPECT_EQ(db().nations.at(0)->reputation, 7499);
  show(17, 0);
  ASSERT_EQ(ctl("staff_config_manager_confidence")->text, "14");
  ASSERT_TRUE(apply_current_panel()) << get_gui_last_error();
  EXPECT_EQ(cfg->manager_confidence, 7499);
  ctl("staff_config_manager_confidence")->text = "15";
  ASSERT_TRUE(apply_current_panel()) << get_gui_last_error();
  EXPECT_EQ(cfg->manager_confidence, 7500);

  // Edited: a new reputation is stored in steps of 500; the staff still
  // listed keep their order, one taken off closes the gap, a new one follows.
  show(4, 0);
  ctl("club_reputation")->text = "10";
  auto* list = frm_panels->ctl_as<ui::list_box>("club_squad");
  list->remove_at(list->index_of_object(0));
  list->add("Archer, Bob", 3);
  ASSERT_TRUE(apply_current_panel());
  EXPECT_EQ(alpha->reputation, 5000);
  EXPECT_EQ(std::vector<int32_t>(alpha->squad, alpha->squad + 4), (std::vector<int32_t>{2, 1, 3, -1}));
}
