// "weather.cfg" and "player_setup.cfg".
#include <gtest/gtest.h>

#include <cstring>

#include "editor_test_util.h"
#include "staff_config.h"
#include "weather.h"

using namespace qxed;
using namespace qxed_test;

namespace {

const char* const weather_text =
    "# Written by QX0001ED v1.0.2 \n"
    "2\n"
    "\n"
    "0 North Sea coast\n"
    "SPRING: 60, W10, W20, W30, W20, W20, P10, P20, P30, P20, P20, H0, H10, H40, H30, H20, H0, H0\n"
    "SUMMER: 152, W30, W30, W20, W10, W10, P40, P10, P20, P20, P10, H0, H0, H10, H30, H40, H20, H0\n"
    "AUTUMN: 244, W10, W20, W30, W30, W10, P10, P30, P30, P20, P10, H0, H20, H40, H30, H10, H0, H0\n"
    "WINTER: 335, W0, W10, W30, W40, W20, P10, P30, P20, P20, P20, H30, H40, H20, H10, H0, H0, H-1\n"
    "\n"
    "7  Inland\n"
    "SPRING: 1, W1, W2, W3, W4, W5, P6, P7, P8, P9, P10, H11, H12, H13, H14, H15, H16, H17\n"
    "SUMMER: 2, W1, W2, W3, W4, W5, P6, P7, P8, P9, P10, H11, H12, H13, H14, H15, H16, H17\n"
    "AUTUMN: 3, W1, W2, W3, W4, W5, P6, P7, P8, P9, P10, H11, H12, H13, H14, H15, H16, H17\n"
    "WINTER: 4, W1, W2, W3, W4, W5, P6, P7, P8, P9, P10, H11, H12, H13, H14, H15, H16, H17\n";

const char* const season = "SPRING: 1, W1, W2, W3, W4, W5, P6, P7, P8, P9, P10, H11, H12, H13, H14, H15, H16, H17\n";

std::string one_config(const std::string& count, const std::string& config_line, int seasons = 4) {
  std::string s = "# c\n" + count + "\n\n" + config_line + "\n";
  for (int i = 0; i < seasons; ++i) s += season;
  return s;
}

} // namespace

TEST(WeatherFile, ReadsAndWritesBackTheSameLines) {
  weather_container w;
  ASSERT_TRUE(w.load_text(weather_text)) << get_last_error();
  ASSERT_EQ(w.size(), 2);
  EXPECT_STREQ(w.at(0)->name, "North Sea coast");
  EXPECT_STREQ(w.at(1)->name, " Inland");
  EXPECT_EQ(w.at(1)->id, 7);
  EXPECT_EQ(w.at(0)->winter.season_start_day, 335);
  EXPECT_EQ(w.at(0)->winter.temperature_very_hot, -1);
  EXPECT_EQ(w.at(1)->spring.temperature_very_hot, 17);
  std::string out;
  ASSERT_TRUE(w.encode_text(out));
  EXPECT_EQ(out, weather_text);

  // CRLF lines, extra comments, a count line with words and compact commas.
  std::string crlf = "# one\r\n# two\r\n2 configurations\r\n# between\r\n\r\n0 North Sea coast\r\n";
  crlf += "WINTER: 60,W10,W20,W30,W20,W20,P10,P20,P30,P20,P20,H0,H10,H40,H30,H20,H0,H0\r\n";
  std::string rest = weather_text;
  rest = rest.substr(rest.find("SUMMER"));
  for (size_t p; (p = rest.find('\n')) != std::string::npos && rest[p - 1] != '\r';) rest.replace(p, 1, "\r\n");
  weather_container w2;
  ASSERT_TRUE(w2.load_text(crlf + rest)) << get_last_error();
  ASSERT_TRUE(w2.encode_text(out));
  EXPECT_EQ(out, weather_text);
}

TEST(WeatherFile, BadInput) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"# only comments\n", "weather_container::load_data did not find number of configurations in file."},
      {"\n1\n", "weather_container::load_data did not find number of configurations in file."},
      {one_config("2", "0 Coast"),
       "weather_container::load_data failed: number of configurations differs from number read."},
      {one_config("1", "   "), "weather_container::load_data failed - file error (wrong format/missing line)."},
      {one_config("1", "7 "), "weather_container::load_data failed - file error (wrong format/missing line)."},
      {one_config("1", "7\tTabbed"), "weather_container::load_data failed - file error (wrong format/missing line)."},
      {one_config("1", "0 Coast", 3), "weather_container::load_season_data read line failed miserably."},
      {"1\n0 Coast\n# comment\n" + std::string(season) + season + season + season,
       "weather_container::load_season_data scan line failed - invalid format"},
      {one_config("1", "0 A name of twenty-six chars"),
       "weather_container::load_data failed - the name of configuration 0 is longer than 25 characters."},
      {one_config("1", "0 " + std::string(2000, 'x')),
       "weather_container::load_data failed - line longer than 1023 characters."},
      {"1\n0 Coast\n" + std::string(1500, 'W') + " 1, W1, W2\n",
       "weather_container::load_data failed - line longer than 1023 characters."},
  };
  for (const Case& c : cases) {
    weather_container w;
    EXPECT_FALSE(w.load_text(c.text)) << c.text.substr(0, 60);
    EXPECT_EQ(get_last_error(), c.error) << c.text.substr(0, 60);
  }
  // A 25-character name fits exactly.
  weather_container w;
  ASSERT_TRUE(w.load_text(one_config("1", "3 " + std::string(25, 'n')))) << get_last_error();
  EXPECT_EQ(std::strlen(w.at(0)->name), 25u);
}

TEST(WeatherFile, ValuesKeepTheirLowBitsAndEmptyNamesAreRefused) {
  qx3_season s{};
  ASSERT_TRUE(weather_container::parse_season_line(
      "X 400, W300, W-1, W0, W0, W0, P0, P0, P0, P0, P0, H0, H0, H0, H0, H0, H0, H0", s));
  EXPECT_EQ(s.season_start_day, 400);
  EXPECT_EQ(s.wind_calm, 44);
  EXPECT_EQ(s.wind_breezy, -1);

  weather_container w;
  qx3_weather* rec = create_weather(w);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->id, 0);
  std::string out;
  EXPECT_FALSE(w.encode_text(out));
  EXPECT_EQ(get_last_error(), "weather_container::save_data - configuration 0 has no name; give it a name before saving.");
  std::strcpy(rec->name, "Coast");
  ASSERT_TRUE(w.encode_text(out));
  weather_container back;
  ASSERT_TRUE(back.load_text(out)) << get_last_error();
  EXPECT_EQ(bytes_of(*back.at(0)), bytes_of(*rec));

  weather_container empty;
  ASSERT_TRUE(empty.encode_text(out));
  EXPECT_EQ(out, "# Written by QX0001ED v1.0.2 \n0\n");
  weather_container reread;
  EXPECT_TRUE(reread.load_text(out));
}

namespace {
const char* const setup_text =
    "# Written by QX0001ED v1.0.2 \n"
    "\"INJURY\" \"John\" \"\" \"Smith\" \"Rovers\" \"COLD\"\n"
    "\"INJURY\" \"Ann\" \"Annie\" \"Jones\" \"City\" \"PERMANENT_BROKEN_LEG_1\" 15\n"
    "\"INJURY\" \"Bo\" \"\" \"Berg\" \"Town\" \"FUTURE_PERMANENT_DEAD_LEG\" -12\n"
    "\"MANAGER_CONF\" \"Carl\" \"\" \"Dane\" \"United\" 7500\n"
    "\"INT_RETIREMENT\" \"Dee\" \"\" \"Egg\" \"Athletic\"\n"
    "\"FUTURE_TRANSFER\" \"Eve\" \"\" \"Fox\" \"Rovers\" \"City\" 1 9 2000 -1 2500 3\n"
    "\"LOAN\" \"Gus\" \"\" \"Hay\" \"City\" \"Town\" 1 8 2000 30 6 2001\n"
    "\"loan\" \"Ida\" \"\" \"Ink\" \"City\" \"Town\" 1 8 2000 30 6 2001\n";
}

TEST(StaffSetupFile, ReadsAndWritesBackTheSameLines) {
  staff_config_container t;
  ASSERT_TRUE(t.load_text(setup_text)) << get_last_error();
  ASSERT_EQ(t.size(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.at(i)->id, i);
  EXPECT_STREQ(t.at(1)->injury_type, "BROKEN_LEG_1");
  EXPECT_EQ(t.at(1)->injury_recurring, 1);
  EXPECT_EQ(t.at(1)->injury_recurring_chance, 15);
  EXPECT_EQ(t.at(2)->injury_future, 1);
  EXPECT_EQ(t.at(2)->injury_recurring_chance, -12);
  EXPECT_STREQ(t.at(1)->common_name, "Annie");
  EXPECT_STREQ(t.at(1)->second_name, "Jones");
  EXPECT_EQ(t.at(3)->manager_confidence, 7500);
  EXPECT_EQ(t.at(5)->future_transfer_fee, -1);
  EXPECT_EQ(t.at(6)->loan_end_year, 2001);
  EXPECT_STREQ(t.at(7)->type, "loan");
  std::string out;
  ASSERT_TRUE(t.encode_text(out));
  EXPECT_EQ(out, setup_text);

  // Other separators, skipped lines, CRLF and an ignored number after a plain injury.
  staff_config_container u;
  ASSERT_TRUE(u.load_text("\r\n \"ignored\"\n\"INJURY\"\"John\",\"\";\"Smith\"x\"Rovers\" \"COLD\" 9\r\n"))
      << get_last_error();
  ASSERT_EQ(u.size(), 1);
  EXPECT_STREQ(u.at(0)->club, "Rovers");
  EXPECT_EQ(u.at(0)->injury_recurring_chance, 0);
}

TEST(StaffSetupFile, LineErrors) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"INJURY", "Error getting config type."},
      {"\"INJURY\"", "Error getting first name."},
      {"\"INJURY\" \"A\" ", "Error getting common name."},
      {"\"INJURY\" \"A\" \"\"", "Error getting second name."},
      {"\"INJURY\" \"A\" \"\" \"B\" \"C", "Error getting club."},
      {"\"INJURY\" \"A\" \"\" \"B\" \"C\"", "Error getting injury type."},
      {"\"INJURY\" \"A\" \"\" \"B\" \"C\" \"PERMANENT_COLD\" 0", "Missing or invalid parameter in permanent injury."},
      {"\"INJURY\" \"A\" \"\" \"B\" \"C\" \"PERMANENT_COLD\"", "Missing or invalid parameter in permanent injury."},
      {"\"INJURY\" \"A\" \"\" \"B\" \"C\" \"FUTURE_PERMANENT_COLD\"",
       "Missing or invalid parameter in future-permanent injury."},
      {"\"MANAGER_CONF\" \"A\" \"\" \"B\" \"C\"", "Invalid MANAGER CONFIDENCE format."},
      {"\"FUTURE_TRANSFER\" \"A\" \"\" \"B\" \"C\"", "Not enough parameters for FUTURE TRANSFER."},
      {"\"FUTURE_TRANSFER\" \"A\" \"\" \"B\" \"C\" \"D\" 1 2 3 4 5", "Invalid FUTURE TRANSFER format."},
      {"\"LOAN\" \"A\" \"\" \"B\" \"C\"", "Not enough parameters for LOAN."},
      {"\"LOAN\" \"A\" \"\" \"B\" \"C\" \"D\" 1 2", "Invalid LOAN format."},
      {"\"ARSE\" \"A\" \"\" \"B\" \"C\"", "Unknown config type."},
  };
  for (const Case& c : cases) {
    staff_config_container t;
    std::string text = std::string("\"INT_RETIREMENT\" \"Ok\" \"\" \"Fine\" \"Club\"\n") + c.line + "\n";
    EXPECT_FALSE(t.load_text(text)) << c.line;
    EXPECT_EQ(get_last_error(), std::string("staff_config_container: ") + c.reason + "\n[Line] " + c.line);
    EXPECT_EQ(t.size(), 1) << "the failed line's configuration is taken out again";
  }
  staff_config_container t;
  std::string long_field = "\"INJURY\" \"" + std::string(101, 'a') + "\" \"\" \"B\" \"C\" \"COLD\"\n";
  EXPECT_FALSE(t.load_text(long_field));
  EXPECT_EQ(get_last_error(), "staff_config_container: Error getting first name.\n[Line] " +
                                  long_field.substr(0, long_field.size() - 1));
  EXPECT_FALSE(t.load_text("\"INJURY\" \"" + std::string(1100, 'a') + "\"\n"));
  EXPECT_EQ(get_last_error(), "staff_config_container::load_data failed - line longer than 1023 characters.");
}

TEST(StaffSetupFile, YearsAndWritingRefusals) {
  const std::pair<int32_t, int32_t> years[] = {{51, 1951}, {99, 1999}, {0, 2000}, {50, 2050},
                                               {-1, 1999}, {100, 100},  {2001, 2001}};
  for (auto [in, out] : years) {
    staff_config_container t;
    ASSERT_TRUE(t.load_text("\"LOAN\" \"A\" \"\" \"B\" \"C\" \"D\" 1 8 " + std::to_string(in) + " 1 1 " +
                            std::to_string(in) + "\n"));
    EXPECT_EQ(t.at(0)->loan_start_year, out) << in;
    EXPECT_EQ(t.at(0)->loan_end_year, out) << in;
  }
  staff_config_container t;
  qx3_staff_config* c = create_staff_config(t);
  ASSERT_NE(c, nullptr);
  std::string out;
  EXPECT_FALSE(t.encode_text(out)) << "a configuration without a type is not dropped silently";
  std::strcpy(c->type, "INJURY");
  std::strcpy(c->injury_type, "COLD");
  std::strcpy(c->first_name, "Big \"Jim\"");
  EXPECT_FALSE(t.encode_text(out));
  EXPECT_EQ(get_last_error(), "staff_config_container::save_data - configuration 0 (Big \"Jim\" ) has a double "
                              "quote or line break in a text field, which the file cannot hold.");
  std::memset(c->first_name, 0, sizeof c->first_name);
  std::strcpy(c->first_name, "Jim");
  ASSERT_TRUE(t.encode_text(out));
  staff_config_container back;
  ASSERT_TRUE(back.load_text(out)) << get_last_error();
  EXPECT_EQ(bytes_of(*back.at(0)), bytes_of(*c));
}
