// Byte layouts of every record kind.
#include <gtest/gtest.h>

#include <cstring>

#include "editor_test_util.h"

using namespace qxed;
using namespace qxed_test;

namespace {

template <class T> void expect_round_trip(unsigned seed) {
  std::string in = pattern_bytes(record_size<T>, seed);
  T r = record_from<T>(in);
  EXPECT_EQ(bytes_of(r), in) << "record of " << record_size<T> << " bytes";
}

} // namespace

// Every byte of every record kind survives decode and encode unchanged,
// text bytes after a terminator and the game's own bytes included.
TEST(RecordLayout, EveryKindRoundTripsByteForByte) {
  expect_round_trip<qx3_index>(1);
  expect_round_trip<qx3_continent>(2);
  expect_round_trip<qx3_nation>(3);
  expect_round_trip<qx3_city>(4);
  expect_round_trip<qx3_stadium>(5);
  expect_round_trip<qx3_club>(6);
  expect_round_trip<qx3_colour>(7);
  expect_round_trip<qx3_club_comp>(8);
  expect_round_trip<qx3_club_comp_history>(9);
  expect_round_trip<qx3_staff>(10);
  expect_round_trip<qx3_staff_player>(11);
  expect_round_trip<qx3_staff_non_player>(12);
  expect_round_trip<qx3_staff_preferences>(13);
  expect_round_trip<qx3_staff_history>(14);
  expect_round_trip<qx3_staff_v1>(15);
  expect_round_trip<qx3_staff_comp>(16);
  expect_round_trip<qx3_staff_comp_history>(17);
  expect_round_trip<qx3_official>(18);
  expect_round_trip<qx3_name>(19);
  expect_round_trip<qx3_weather>(20);
  expect_round_trip<qx3_staff_config>(21);
}

// Fields land at the offsets of the file layout.
TEST(RecordLayout, FieldsSitAtTheirOffsets) {
  qx3_name n{};
  std::strcpy(n.name, "Alexa");
  n.id = 7;
  n.nation = 3;
  n.count = 10;
  std::string b = bytes_of(n);
  EXPECT_EQ(b.substr(0, 6), std::string("Alexa\0", 6));
  EXPECT_EQ(get_i32(b, 51), 7);
  EXPECT_EQ(get_i32(b, 55), 3);
  EXPECT_EQ(b[59], 10);

  qx3_staff s{};
  s.nation_contracted = 1012;
  s.date_of_birth.set(20, 7, 1980);
  s.club_contracted = -1;
  s.preference_id = 0x01020304;
  b = bytes_of(s);
  EXPECT_EQ(get_i32(b, 36), 1012);
  EXPECT_EQ(get_i32(b, 57), -1);
  EXPECT_EQ(get_i32(b, 101), 0x01020304);
  EXPECT_EQ(static_cast<uint8_t>(b[16]), s.date_of_birth.day_of_year & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(b[18]), 1980 & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(b[19]), 1980 >> 8);

  qx3_staff_non_player np{};
  for (int i = 0; i < position_count; ++i) np.preferred_models[i] = 100 + i;
  b = bytes_of(np);
  for (int i = 0; i < position_count; ++i) EXPECT_EQ(get_i32(b, 35 + 4 * i), 100 + i);

  qx3_staff_comp_history h{};
  h.winners = {12, 40, 501, 0};
  h.runners_up = {-1, -1, -1, -1};
  b = bytes_of(h);
  EXPECT_EQ(get_i32(b, 10), 12);
  EXPECT_EQ(get_i32(b, 14), 40);
  EXPECT_EQ(get_i32(b, 18), 501);
  EXPECT_EQ(get_i32(b, 22), 0);
  EXPECT_EQ(b.substr(26, 16), std::string(16, '\xFF'));

  qx3_club c{};
  c.entry_kind = 255;
  c.is_b_team = 1;
  c.squad[49] = 77;
  c.selected_team[0] = -1;
  b = bytes_of(c);
  EXPECT_EQ(static_cast<uint8_t>(b[479]), 255);
  EXPECT_EQ(b[580], 1);
  EXPECT_EQ(get_i32(b, 215 + 49 * 4), 77);
  EXPECT_EQ(get_i32(b, 480), -1);

  qx3_nation nat{};
  nat.fifa_coefficient_97 = 1.5;
  nat.game_state[5] = 0xAB;
  b = bytes_of(nat);
  double d;
  std::memcpy(&d, b.data() + 168, 8);  // the build is little-endian like the files
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(static_cast<uint8_t>(b[289]), 0xAB);

  qx3_weather w{};
  w.summer.season_start_day = 0x0102;
  w.winter.temperature_very_hot = 9;
  b = bytes_of(w);
  EXPECT_EQ(b[49], 0x02);
  EXPECT_EQ(b[50], 0x01);
  EXPECT_EQ(b[87 + 18], 9);
}
