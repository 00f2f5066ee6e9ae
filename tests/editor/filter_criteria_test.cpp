// The criteria blocks of the filter: their sizes and field offsets, reading
// a panels form into a block (texts cut to their fields, flags, the
// reputation scaling, refused dates) and the shared comparison rules.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor_ui.h"
#include "filter_criteria.h"

using namespace qxed;
namespace ui = qxp::ui;

namespace {

TEST(FilterCriteria, BlockSizesOfEveryKind) {
  struct Case {
    int kind;
    size_t size;
  };
  for (const Case& c : {Case{0, 287}, Case{1, 2230}, Case{2, 407}, Case{3, 359}, Case{4, 9657}, Case{5, 5587},
                        Case{7, 178}, Case{8, 178}, Case{9, 178}, Case{10, 615}, Case{11, 559}, Case{12, 716},
                        Case{13, 129}, Case{15, 615}, Case{16, 1902}, Case{17, 2022}}) {
    ASSERT_NE(criteria_layout_of_kind(c.kind), nullptr) << c.kind;
    EXPECT_EQ(criteria_block_size(c.kind), c.size) << "kind " << c.kind;
  }
  // The index entries and the nation clubs have no filter.
  for (int kind : {6, 14, -1, 18}) {
    EXPECT_EQ(criteria_layout_of_kind(kind), nullptr) << kind;
    EXPECT_EQ(criteria_block_size(kind), 0u) << kind;
  }
}

TEST(FilterCriteria, FieldOffsetsFollowTheWidths) {
  // Offsets summed by hand from the widths of the block tables.
  struct Case {
    int kind;
    const char* control;
    uint16_t offset;
    uint16_t width;
  };
  for (const Case& c : {Case{0, "continent_federation_name", 82, 127}, Case{0, "continent_regional_strength", 261, 26},
                        Case{1, "nation_reputation", 624, 26}, Case{1, "nation_manager", 1897, 101},
                        Case{2, "city_weather", 381, 26}, Case{3, "stadium_under_soil_heating", 358, 1},
                        Case{4, "club_plc", 970, 1}, Case{4, "club_rival_club_3", 2385, 101},
                        Case{5, "staff_club_valuation", 1279, 26}, Case{5, "staff_np_goalkeeper", 1981, 101},
                        Case{5, "staff_pl_potential_ability", 2867, 26}, Case{5, "staff_favourite_club_1", 4375, 101},
                        Case{5, "staff_disliked_staff_3", 5486, 101}, Case{7, "name_count", 152, 26},
                        Case{10, "club_competition_reputation", 589, 26}, Case{12, "official_timekeeping", 690, 26},
                        Case{13, "colour_blue_intensity", 103, 26},
                        Case{16, "weather_winter_temperature_very_hot", 1872, 26},
                        Case{17, "staff_config_type", 202, 101}}) {
    const criterion_field* f = criterion_of(*criteria_layout_of_kind(c.kind), c.control);
    ASSERT_NE(f, nullptr) << c.control;
    EXPECT_EQ(f->offset, c.offset) << c.control;
    EXPECT_EQ(f->width, c.width) << c.control;
  }
}

// A panels form of its own, as the filter dialog makes one.
class CriteriaReading : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::app().set_backend(&script);
    form = std::make_unique<Tfrm_panels>();
  }
  void TearDown() override {
    form.reset();
    ui::app().set_backend(nullptr);
  }
  void put(const char* control, const std::string& text) {
    ui::control* c = form->ctl(control);
    ASSERT_NE(c, nullptr) << control;
    c->text = text;
  }
  static std::string field(const std::vector<char>& block, int kind, const char* control) {
    const criterion_field* f = criterion_of(*criteria_layout_of_kind(kind), control);
    EXPECT_NE(f, nullptr) << control;
    if (!f) return "";
    return std::string(block.data() + f->offset, f->width);
  }
  ui::scripted_dialogs script;
  std::unique_ptr<Tfrm_panels> form;
};

TEST_F(CriteriaReading, ClubBlockBytes) {
  std::vector<char> block(criteria_block_size(4), '\x55');
  put("club_name", "Strelsau");
  put("club_nation", std::string(150, 'x'));  // a link field has no length limit
  put("club_reputation", "10");
  form->ctl_as<ui::check_box>("club_plc")->set_checked(true);
  auto* day = form->ctl_as<ui::combo_box>("club_home_match_day");
  day->editable = true;
  day->text = "Sunday";
  ASSERT_TRUE(read_club_criteria(block.data(), form.get()));
  EXPECT_EQ(field(block, 4, "club_name"), "Strelsau" + std::string(77 - 8, '\0'));
  // Cut to the field less its zero.
  EXPECT_EQ(field(block, 4, "club_nation"), std::string(100, 'x') + '\0');
  // The panel shows a 500th of the reputation.
  EXPECT_EQ(field(block, 4, "club_reputation"), "5000" + std::string(22, '\0'));
  EXPECT_EQ(field(block, 4, "club_plc"), std::string(1, '\1'));
  EXPECT_EQ(field(block, 4, "club_own_stadium"), std::string(1, '\0'));
  EXPECT_EQ(field(block, 4, "club_home_match_day"), "Sunday" + std::string(20, '\0'));
  // Every other byte is written, the unused room too.
  for (size_t i = 2486; i < block.size(); ++i) ASSERT_EQ(block[i], '\0') << i;
  EXPECT_EQ(field(block, 4, "club_cash"), std::string(26, '\0'));
}

TEST_F(CriteriaReading, TextsOfEveryControlKind) {
  std::vector<char> block(criteria_block_size(5));
  put("staff_first_name", "Rudolf");
  put("staff_date_of_birth", "1_031970__");  // a masked edit's blanks
  auto* job = form->ctl_as<ui::combo_box>("staff_club_job_for");
  job->items = {"Not set", "Player"};
  job->set_item_index(1);
  put("staff_pl_potential_ability", "-1");
  ASSERT_TRUE(read_staff_criteria(block.data(), form.get()));
  EXPECT_EQ(field(block, 5, "staff_first_name").c_str(), std::string("Rudolf"));
  EXPECT_EQ(field(block, 5, "staff_date_of_birth").c_str(), std::string("1 031970"));
  EXPECT_EQ(field(block, 5, "staff_club_job_for").c_str(), std::string("Player"));
  EXPECT_EQ(field(block, 5, "staff_pl_potential_ability").c_str(), std::string("-1"));

  // Over-long texts in fields of every width.
  std::vector<char> continent(criteria_block_size(0));
  put("continent_three_letter_name", "ABCDEF");
  put("continent_regional_strength", std::string(40, '7'));
  ASSERT_TRUE(read_continent_criteria(continent.data(), form.get()));
  EXPECT_EQ(field(continent, 0, "continent_three_letter_name"), std::string("ABC\0", 4));
  EXPECT_EQ(field(continent, 0, "continent_regional_strength"), std::string(25, '7') + '\0');

  // The configuration's type is read by the item chosen.
  std::vector<char> config(criteria_block_size(17));
  auto* type = form->ctl_as<ui::combo_box>("staff_config_type");
  type->items = {"Injury", "Manager confidence", "International retirement", "Future transfer", "Loan"};
  ASSERT_TRUE(read_staff_config_criteria(config.data(), form.get()));
  EXPECT_EQ(field(config, 17, "staff_config_type")[0], '\0') << "no item chosen";
  type->set_item_index(4);
  ASSERT_TRUE(read_staff_config_criteria(config.data(), form.get()));
  EXPECT_EQ(field(config, 17, "staff_config_type").c_str(), std::string("LOAN"));
}

TEST_F(CriteriaReading, RefusedCriteriaStopTheRead) {
  struct Case {
    int kind;
    const char* control;
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{5, "staff_date_of_birth", "1203", "Invalid 'year' in date."},
                        Case{5, "staff_club_contract_expires", "00122001", "Invalid 'day' in date."},
                        Case{12, "official_date_of_birth", "15001950", "Invalid 'month' in date."},
                        Case{5, "staff_nation_date_joined", "30021999", "'Day of month' out of range. Use 1-28"},
                        Case{1, "nation_reputation", "ten", "'ten' is not a valid integer value"},
                        Case{4, "club_reputation", "1.5", "'1.5' is not a valid integer value"}}) {
    form = std::make_unique<Tfrm_panels>();
    put(c.control, c.text);
    std::vector<char> block(criteria_block_size(c.kind));
    set_gui_last_error("");
    bool ok = c.kind == 5    ? read_staff_criteria(block.data(), form.get())
              : c.kind == 12 ? read_official_criteria(block.data(), form.get())
              : c.kind == 1  ? read_nation_criteria(block.data(), form.get())
                             : read_club_criteria(block.data(), form.get());
    EXPECT_FALSE(ok) << c.control << " " << c.text;
    EXPECT_EQ(get_gui_last_error(), c.message) << c.control;
  }
  // An untouched date and a complete one are taken.
  form = std::make_unique<Tfrm_panels>();
  put("staff_nation_date_joined", "29022000");
  std::vector<char> block(criteria_block_size(5));
  EXPECT_TRUE(read_staff_criteria(block.data(), form.get()));
}

TEST(FilterRules, TextPrefix) {
  struct Case {
    const char* record;
    const char* criterion;
    bool match;
  };
  for (const Case& c : {Case{"Manchester", "man", true}, Case{"MANCHESTER", "Man", true}, Case{"Old Manchester", "man", false},
                        Case{"Man", "Manchester", false}, Case{"Man Utd", "man ", true}, Case{"Manchester", "man ", false},
                        Case{"M\xFCnchen", "mun", true}, Case{"Munchen", "M\xDCN", true}, Case{"anything", "", true}}) {
    EXPECT_EQ(text_matches_prefix(c.record, c.criterion), c.match) << c.record << " / " << c.criterion;
  }
  EXPECT_FALSE(text_matches_prefix(nullptr, "a"));
  EXPECT_FALSE(text_matches_prefix("a", nullptr));
  // A record text is read over its field only.
  const char field[4] = {'A', 'B', 'C', 'D'};
  EXPECT_TRUE(text_matches_prefix(field, "abcd", sizeof field));
  EXPECT_FALSE(text_matches_prefix(field, "abcde", sizeof field));
}

TEST(FilterRules, CompareValues) {
  struct Case {
    int a, b;
    const char* op;
    bool result;
  };
  for (const Case& c : {Case{5, 5, "==", true}, Case{5, 4, "==", false}, Case{5, 4, ">=", true}, Case{4, 4, ">=", true},
                        Case{3, 4, ">=", false}, Case{3, 4, "<=", true}, Case{5, 4, "<=", false}, Case{5, 5, "!=", false},
                        Case{5, 5, "=", false}, Case{5, 5, "===", false}, Case{5, 5, "", false}}) {
    EXPECT_EQ(compare_values(c.a, c.b, c.op), c.result) << c.a << c.op << c.b;
  }
  EXPECT_TRUE(compare_values(qx_date(1, 3, 1999), qx_date(1, 3, 1999), "=="));
  EXPECT_TRUE(compare_values(qx_date(1, 1, 2000), qx_date(31, 12, 1999), ">="));
  EXPECT_FALSE(compare_values(qx_date(1, 1, 2000), qx_date(31, 12, 1999), "<="));
  EXPECT_TRUE(compare_values(0.25, 0.25, "=="));
  EXPECT_FALSE(compare_values(0.25, 0.250001, "=="));
  EXPECT_TRUE(compare_values(true, true, "=="));
}

TEST(FilterRules, NumberConversion) {
  struct Case {
    const char* text;
    int32_t value;
  };
  for (const Case& c : {Case{"42", 42}, Case{"  -12abc", -12}, Case{"+7", 7}, Case{"abc", 0}, Case{"", 0},
                        Case{"1.9", 1}, Case{"99999999999", INT32_MAX}, Case{"-99999999999", INT32_MIN}}) {
    EXPECT_EQ(criterion_number(c.text), c.value) << c.text;
  }
}

} // namespace
