// Required names, the options file and the old staff layout.
#include <gtest/gtest.h>

#include <cstring>

#include "editor_test_util.h"
#include "options.h"
#include "required.h"
#include "staff_v1.h"

using namespace qxed;
using namespace qxed_test;

TEST(RequiredNames, KeysAndLookups) {
  required_container clubs(required_club_names, required_club_count);
  required_container nations(required_nation_names, required_nation_count);
  EXPECT_EQ(clubs.size(), 284);
  EXPECT_EQ(nations.size(), 205);
  EXPECT_EQ(required_container::key_of("1. FC Nurnberg"), "_1__FC_NURNBERG");
  EXPECT_EQ(required_container::key_of("arsenal"), "aRSENAL");
  struct Case {
    const char* name;
    bool club;
    bool required;
  };
  const Case cases[] = {
      {"Arsenal", true, true},       {"ARSENAL", true, true},     {"Arsenal ", true, true},
      {"Arsenal FC", true, false},   {"arsenal", true, false},    {"Crystal Palace", true, true},
      {"Rangers", true, true},       {"1 FC Koln", true, true},   {"V\xE9lez Sarsfield", true, false},
      {"Velez Sarsfield", true, true}, {"", true, false},         {"Brazil", false, true},
      {"", false, false},            {"Atlantis", false, false},
  };
  for (const Case& c : cases) {
    required_container& list = c.club ? clubs : nations;
    EXPECT_EQ(list.contains(c.name), c.required) << c.name;
  }
  char unterminated[4] = {'C', 'h', 'a', 'd'};
  EXPECT_TRUE(nations.is_required(unterminated, sizeof unterminated));
}

TEST(EditorOptions, ReadsWritesAndKeepsOtherLines) {
  temp_dir dir;
  std::string path = dir.file("zu3zo.ini");
  editor_options = editor_options_t{};
  EXPECT_FALSE(load_options(path));
  EXPECT_TRUE(editor_options.confirm_quit);

  write_file(path, "; mine\r\n[other]\r\nx=1\r\n[ZU3ZO]\r\nauto_load=1\r\nconfirm_goto=yes\r\nextra=keep\r\n");
  ASSERT_TRUE(load_options(path));
  EXPECT_TRUE(editor_options.auto_load);
  EXPECT_TRUE(editor_options.confirm_delete);
  EXPECT_TRUE(editor_options.confirm_goto) << "not a number: the built-in value";
  EXPECT_EQ(editor_options.default_directory, "");

  editor_options.confirm_delete = false;
  editor_options.default_directory = "/data/db/";
  ASSERT_TRUE(save_options(path));
  EXPECT_EQ(read_file(path),
            "; mine\n[other]\nx=1\n[ZU3ZO]\nauto_load=1\nconfirm_goto=1\nextra=keep\nconfirm_delete=0\n"
            "confirm_quit=1\ndefault_directory=/data/db/\n");
  editor_options = editor_options_t{};
  ASSERT_TRUE(load_options(path));
  EXPECT_FALSE(editor_options.confirm_delete);
  EXPECT_EQ(editor_options.default_directory, "/data/db/");

  std::string fresh = dir.file("new.ini");
  editor_options = editor_options_t{};
  ASSERT_TRUE(save_options(fresh));
  EXPECT_EQ(read_file(fresh),
            "[zu3zo]\nconfirm_delete=1\nconfirm_quit=1\nconfirm_goto=1\nauto_load=0\ndefault_directory=\n");
  EXPECT_FALSE(save_options(dir.file("missing/zu3zo.ini")));
  EXPECT_EQ(get_last_error(), "save_options(): Could not create INI file.");
}

TEST(OldStaff, SplitsIntoStaffAndPreferences) {
  container<qx3_staff_v1> old("staff_v1", 6);
  for (int i = 0; i < 3; ++i) {
    std::string b = pattern_bytes(157, static_cast<unsigned>(i));
    put_i32(b, 0, 10 + i);
    auto r = std::make_unique<qx3_staff_v1>(record_from<qx3_staff_v1>(b));
    r->player_id = 12;
    r->dropped_link = 0x5A5A5A5A;
    r->non_player_id = -1;
    old.append(std::move(r));
  }
  container<qx3_staff> staff("staff", 6);
  container<qx3_staff_preferences> prefs("staff_preferences", 22);
  ASSERT_TRUE(db_convert_staff_v1_to_v2(old, staff, prefs));
  ASSERT_EQ(staff.size(), 3);
  ASSERT_EQ(prefs.size(), 3);
  for (int i = 0; i < 3; ++i) {
    std::string ob = bytes_of(*old.at(i));
    std::string sb = bytes_of(*staff.at(i));
    std::string pb = bytes_of(*prefs.at(i));
    EXPECT_EQ(sb.substr(0, 97), ob.substr(0, 97));
    EXPECT_EQ(pb.substr(4, 48), ob.substr(97, 48));
    EXPECT_EQ(staff.at(i)->id, 10 + i);
    EXPECT_EQ(staff.at(i)->preference_id, i);
    EXPECT_EQ(prefs.at(i)->id, i);
    EXPECT_EQ(staff.at(i)->player_id, 12);
    EXPECT_EQ(staff.at(i)->non_player_id, -1);
    EXPECT_EQ(sb.find("\x5A\x5A\x5A\x5A"), std::string::npos);
  }
  container<qx3_staff_v1> none("staff_v1", 6);
  container<qx3_staff> s2("staff", 6);
  container<qx3_staff_preferences> p2("staff_preferences", 22);
  EXPECT_TRUE(db_convert_staff_v1_to_v2(none, s2, p2));
  EXPECT_TRUE(s2.is_empty());
}
