#include "qx_date.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "last_error.h"

namespace qxed {

namespace {
// Row 0 common years, row 1 leap years.
constexpr int16_t days_in_month[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
constexpr int16_t month_start[2][12] = {
    {-1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333},
    {-1, 30, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334}};

// atol over characters [from, from+count) of text, reading only those that exist.
long part_of(const char* text, size_t from, size_t count) {
  char buf[5] = {0, 0, 0, 0, 0};
  size_t len = std::strlen(text);
  for (size_t i = 0; i < count && from + i < len; ++i) buf[i] = text[from + i];
  return std::atol(buf);
}
} // namespace

bool qx_date::is_leap_year(uint16_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

qx_date::qx_date(int16_t d, int16_t y) { set_day_of_year(d, static_cast<uint16_t>(y)); }
qx_date::qx_date(int16_t d, uint8_t m, int16_t y) { set(d, m, static_cast<uint16_t>(y)); }

bool qx_date::set_day_of_year(int16_t d, uint16_t y) {
  int n = is_leap_year(y) ? 366 : 365;
  if (d < 0 || d >= n) {
    set_last_error("'Day of year' out of range. Use 1-" + std::to_string(n));
    return false;
  }
  day_of_year = d;
  year = y;
  leap_year = is_leap_year(y) ? 1 : 0;
  return true;
}

bool qx_date::set(int16_t d, uint8_t month, uint16_t y) {
  if (month < 1 || month > 12) {
    set_last_error("'Month' out of range. Use 1-12.");
    return false;
  }
  int row = is_leap_year(y) ? 1 : 0;
  int m = month - 1;
  int n = days_in_month[row][m];
  if (d < 1 || d > n) {
    set_last_error("'Day of month' out of range. Use 1-" + std::to_string(n));
    return false;
  }
  return set_day_of_year(static_cast<int16_t>(month_start[row][m] + d), y);
}

bool qx_date::set_from_text(const char* text) {
  if (text == nullptr || text[0] == '\0') return set_day_of_year(0, 0);
  int16_t d = static_cast<int16_t>(part_of(text, 0, 2));
  uint8_t m = static_cast<uint8_t>(part_of(text, 2, 2));
  int16_t y = static_cast<int16_t>(part_of(text, 4, 4));
  if (d == 0) {
    set_last_error("Invalid 'day' in date.");
    return false;
  }
  if (m == 0) {
    set_last_error("Invalid 'month' in date.");
    return false;
  }
  if (y == 0) {
    set_last_error("Invalid 'year' in date.");
    return false;
  }
  return set(d, m, static_cast<uint16_t>(y));
}

int8_t qx_date::month_index() const {
  int row = leap_year ? 1 : 0;
  for (int m = 11; m >= 0; --m)
    if (month_start[row][m] < day_of_year) return static_cast<int8_t>(m);
  return 0;  // a damaged negative day of year: January
}

int16_t qx_date::day_of_month() const {
  int row = leap_year ? 1 : 0;
  return static_cast<int16_t>(day_of_year - month_start[row][month_index()]);
}

char* qx_date::get_as_string(char* buf, int32_t length) const {
  if (buf == nullptr) {
    set_last_error("qx_date::get_as_string(..): 'buf' is not allocated");
    return nullptr;
  }
  if (length < 11) {
    set_last_error("qx_date::get_as_string(..): length of 'buf' is too small");
    return nullptr;
  }
  if (*this <= no_date_limit()) {
    buf[0] = '\0';
    return buf;
  }
  std::memset(buf, 0, static_cast<size_t>(length));
  int day = day_of_month();
  int month = month_index() + 1;
  if (day < 1 || day > 31) day = 1;  // damaged day of year: never more than 2 digits
  std::snprintf(buf, static_cast<size_t>(length), "%02d%02d%u", day, month, static_cast<unsigned>(year));
  return buf;
}

bool operator<(const qx_date& a, const qx_date& b) {
  return a.year < b.year || (a.year == b.year && a.day_of_year < b.day_of_year);
}
bool operator>(const qx_date& a, const qx_date& b) {
  return a.year > b.year || (a.year == b.year && a.day_of_year > b.day_of_year);
}
bool operator<=(const qx_date& a, const qx_date& b) { return !(a > b); }
bool operator>=(const qx_date& a, const qx_date& b) { return !(a < b); }
bool operator==(const qx_date& a, const qx_date& b) {
  return a.year == b.year && a.day_of_year == b.day_of_year;
}
bool operator!=(const qx_date& a, const qx_date& b) { return !(a == b); }

const qx_date& no_date_limit() {
  static const qx_date d(int16_t(31), int16_t(1900));
  return d;
}
const qx_date& earliest_birth_date() {
  static const qx_date d(int16_t(1), uint8_t(1), int16_t(1915));
  return d;
}
const qx_date& latest_birth_date() {
  static const qx_date d(int16_t(20), uint8_t(7), int16_t(1990));
  return d;
}
const qx_date& earliest_join_date() {
  static const qx_date d(int16_t(1), uint8_t(1), int16_t(1915));
  return d;
}
const qx_date& latest_join_date() {
  static const qx_date d(int16_t(20), uint8_t(7), int16_t(2000));
  return d;
}
const qx_date& earliest_contract_end() {
  static const qx_date d(int16_t(20), uint8_t(7), int16_t(2000));
  return d;
}
const qx_date& latest_contract_end() {
  static const qx_date d(int16_t(20), uint8_t(7), int16_t(2020));
  return d;
}

const char* const earliest_birth_message = "Invalid date. Earliest DOB is 01/01/1915.";
const char* const latest_birth_message =
    "Invalid date. Staff must be at least 10 years at start of game (20/07/1990).";
const char* const earliest_join_message = "Invalid date. Earliest join date is 01/01/1915.";
const char* const latest_join_message = "Invalid date. Latest join date is game start (20/07/2000).";
const char* const earliest_contract_end_message =
    "Invalid date. Cannot expire before game start (20/07/2000).";
const char* const latest_contract_end_message = "Invalid date. Contract must expire before 20/07/2020.";

} // namespace qxed
