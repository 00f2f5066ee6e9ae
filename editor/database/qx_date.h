// The editor's 8-byte date: day of year, year and a stored leap-year flag,
// the same in memory and in every record that holds one.
#pragma once
#include <cstdint>

namespace qxed {

struct qx_date {
  int16_t day_of_year = 0;  // 0 = 1 January
  uint16_t year = 0;
  int32_t leap_year = 0;    // 1 when `year` is a leap year; stored, not recomputed

  constexpr qx_date() = default;
  // Validating constructors; on failure the fields stay zero and the last
  // error is set.
  qx_date(int16_t day_of_year, int16_t year);
  qx_date(int16_t day, uint8_t month, int16_t year);

  bool set_day_of_year(int16_t day_of_year, uint16_t year);
  bool set(int16_t day, uint8_t month, uint16_t year);  // month 1-12
  bool set_from_text(const char* text);                 // DDMMYYYY or empty
  // Writes DDMMYYYY (or the empty text for no date) into buf of `length`
  // bytes; null and the last error on failure.
  char* get_as_string(char* buf, int32_t length) const;

  bool set_day_month_year(int16_t day, uint8_t month, uint16_t y) { return set(day, month, y); }
  int8_t get_month() const { return month_index(); }
  int16_t get_day_of_month() const { return day_of_month(); }
  int16_t get_day_of_year() const { return day_of_year; }
  uint16_t get_year() const { return year; }
  int8_t month_index() const;    // 0 (January) to 11
  int16_t day_of_month() const;  // 1 to 31
  static bool is_leap_year(uint16_t year);

  template <class S, class F> static constexpr void fields(S& s, F& f) {
    f(s.day_of_year); f(s.year); f(s.leap_year);
  }
};

bool operator<(const qx_date& a, const qx_date& b);
bool operator>(const qx_date& a, const qx_date& b);
bool operator<=(const qx_date& a, const qx_date& b);
bool operator>=(const qx_date& a, const qx_date& b);
bool operator==(const qx_date& a, const qx_date& b);
bool operator!=(const qx_date& a, const qx_date& b);

// The program-wide limit dates of the date checks.
const qx_date& no_date_limit();
const qx_date& earliest_birth_date();
const qx_date& latest_birth_date();
const qx_date& earliest_join_date();
const qx_date& latest_join_date();
const qx_date& earliest_contract_end();
const qx_date& latest_contract_end();

// The messages shown when a date breaks one of those limits.
extern const char* const earliest_birth_message;
extern const char* const latest_birth_message;
extern const char* const earliest_join_message;
extern const char* const latest_join_message;
extern const char* const earliest_contract_end_message;
extern const char* const latest_contract_end_message;

} // namespace qxed
