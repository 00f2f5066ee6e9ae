// The editor's date value: text in and out, setters, comparisons, limits.
#include <gtest/gtest.h>

#include <cstring>

#include "last_error.h"
#include "qx_date.h"

using namespace qxed;

TEST(QxDate, TextIn) {
  struct Case {
    const char* text;
    bool ok;
    int16_t day_of_year;
    uint16_t year;
    const char* error;
  };
  const Case cases[] = {
      {"", true, 0, 0, ""},
      {"29022000", true, 59, 2000, ""},
      {"31122000", true, 365, 2000, ""},
      {"20072000", true, 201, 2000, ""},
      {"29021900", false, 0, 0, "'Day of month' out of range. Use 1-28"},
      {"31042000", false, 0, 0, "'Day of month' out of range. Use 1-30"},
      {"00012000", false, 0, 0, "Invalid 'day' in date."},
      {"01002000", false, 0, 0, "Invalid 'month' in date."},
      {"01010000", false, 0, 0, "Invalid 'year' in date."},
      {"00002000", false, 0, 0, "Invalid 'day' in date."},
      {"01132000", false, 0, 0, "'Month' out of range. Use 1-12."},
      {"0101", false, 0, 0, "Invalid 'year' in date."},
  };
  for (const Case& c : cases) {
    qx_date d;
    d.day_of_year = 5;
    d.year = 1999;
    set_last_error("before");
    EXPECT_EQ(d.set_from_text(c.text), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(d.day_of_year, c.day_of_year) << c.text;
      EXPECT_EQ(d.year, c.year) << c.text;
      EXPECT_EQ(d.leap_year, qx_date::is_leap_year(c.year) ? 1 : 0);
      EXPECT_EQ(get_last_error(), "before") << "success clears nothing";
    } else {
      EXPECT_EQ(get_last_error(), c.error) << c.text;
      EXPECT_EQ(d.day_of_year, 5) << "a failure leaves the date as it was";
      EXPECT_EQ(d.year, 1999);
    }
  }
}

TEST(QxDate, SettersAndTextOut) {
  qx_date d;
  EXPECT_FALSE(d.set_day_of_year(365, 1999));
  EXPECT_EQ(get_last_error(), "'Day of year' out of range. Use 1-365");
  EXPECT_FALSE(d.set_day_of_year(-1, 2000));
  EXPECT_EQ(get_last_error(), "'Day of year' out of range. Use 1-366");
  ASSERT_TRUE(d.set_day_of_year(365, 2000));
  EXPECT_EQ(d.month_index(), 11);
  EXPECT_EQ(d.day_of_month(), 31);

  struct Case {
    int16_t day;
    uint8_t month;
    uint16_t year;
    const char* text;
  };
  const Case cases[] = {
      {20, 7, 2000, "20072000"}, {5, 3, 1999, "05031999"}, {1, 1, 2000, "01012000"},
      {2, 2, 1900, "02021900"},  {1, 2, 1900, ""},        {29, 2, 2000, "29022000"},
  };
  char buf[11];
  for (const Case& c : cases) {
    ASSERT_TRUE(d.set(c.day, c.month, c.year));
    ASSERT_NE(d.get_as_string(buf, 11), nullptr);
    EXPECT_STREQ(buf, c.text);
    qx_date back;
    ASSERT_TRUE(back.set_from_text(buf));
    if (*c.text) {
      EXPECT_EQ(back, d);
    }
  }
  qx_date none;
  ASSERT_TRUE(none.set_from_text(""));
  EXPECT_EQ(none.leap_year, 1);
  EXPECT_STREQ(none.get_as_string(buf, 11), "");
  std::strcpy(buf, "untouched");
  EXPECT_EQ(d.get_as_string(buf, 10), nullptr);
  EXPECT_EQ(get_last_error(), "qx_date::get_as_string(..): length of 'buf' is too small");
  EXPECT_STREQ(buf, "untouched");
  EXPECT_EQ(d.get_as_string(nullptr, 20), nullptr);
  EXPECT_EQ(get_last_error(), "qx_date::get_as_string(..): 'buf' is not allocated");
  // A damaged negative day of year stays inside the tables.
  qx_date bad;
  bad.day_of_year = -40;
  bad.year = 2000;
  EXPECT_GE(bad.month_index(), 0);
  EXPECT_NE(bad.get_as_string(buf, 11), nullptr);
}

TEST(QxDate, ComparisonsAndLimits) {
  qx_date a, b;
  a.set_day_of_year(364, 1999);
  b.set_day_of_year(0, 2000);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a <= b);
  EXPECT_FALSE(a >= b);
  EXPECT_TRUE(a != b);
  qx_date c = b;
  c.leap_year = 0;
  EXPECT_TRUE(c == b) << "the stored leap flag takes no part";

  qx_date end;
  end.set(20, 7, 2020);
  EXPECT_FALSE(end > latest_contract_end());
  end.set(21, 7, 2020);
  EXPECT_TRUE(end > latest_contract_end());
  qx_date dob;
  dob.set(20, 7, 1990);
  EXPECT_FALSE(dob > latest_birth_date());
  dob.set(21, 7, 1990);
  EXPECT_TRUE(dob > latest_birth_date());
  EXPECT_EQ(no_date_limit().day_of_year, 31);
  EXPECT_EQ(no_date_limit().year, 1900);
  EXPECT_EQ(latest_join_date().day_of_year, 201);
  EXPECT_EQ(earliest_birth_date().day_of_year, 0);
  EXPECT_EQ(earliest_contract_end(), latest_join_date());
  EXPECT_STREQ(latest_birth_message,
               "Invalid date. Staff must be at least 10 years at start of game (20/07/1990).");
}
