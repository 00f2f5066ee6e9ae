#pragma once
#include <cstdint>

// The game's calendar date: day of year (0 = 1 January), Gregorian year and
// the year's leap flag, 8 bytes in files (little-endian, in that order).
// Weekdays are 0 Monday ... 6 Sunday; time slots 0 morning, 1 afternoon,
// 2 evening (any other slot adds no time word to a text form).
class DATE {
public:
    int16_t day = 40;
    uint16_t year = 1972;
    int32_t leap = 1;

    static constexpr int BYTES = 8;

    DATE() = default;
    void init_default();

    // Stores both unchecked and sets the leap flag.
    static DATE from_day_of_year(int16_t day_of_year, uint16_t year);
    // Day 1-31 and month 0-11 (checked and reported: day 1 or month 0 is
    // used instead); weekday -1 or the weekday to move to.
    static DATE from_day_month_year(int day, int month, int year, int weekday = -1);
    // The same on this date; -1 when no weekday was given, else the weekday.
    int set_day_month_year(int day, int month, int year, int weekday = -1);

    DATE assign(const DATE& other);
    // Moves within three days before or after to the weekday.
    void move_to_weekday(int weekday);

    int get_day_of_week() const;
    int get_month() const;
    int get_day_of_month() const;

    bool operator>(const DATE& other) const;
    bool operator<(const DATE& other) const;
    bool operator==(const DATE& other) const { return year == other.year && day == other.day; }

    DATE add_days(int16_t n) const;
    DATE subtract_days(int16_t n) const;
    DATE add_weeks(uint8_t n) const;
    DATE subtract_weeks(uint8_t n) const;
    // Signed days from other to this date (positive when this is later).
    int32_t days_since(const DATE& other) const;
    // The later minus the earlier: whole years in `year`, the rest in `day`.
    DATE difference(const DATE& other) const;

    // The text forms: 1 on success; 0 with the report for a null buffer, a
    // length below the form's minimum, or a text that does not fit (the
    // buffer then holds as much as fits).
    int format_numeric(char* buffer, int16_t length, int slot) const;
    int format_weekday_numeric(char* buffer, int16_t length, int slot) const;
    int format_short_weekday(char* buffer, int16_t length, int slot) const;
    int format_short(char* buffer, int16_t length, int slot) const;
    int format_short_no_year(char* buffer, int16_t length, int slot) const;
    int format_long(char* buffer, int16_t length, int slot) const;
    int format_long_no_year(char* buffer, int16_t length, int slot) const;
    int format_long_no_weekday(char* buffer, int16_t length, int slot) const;

    // The 8 bytes of a file record.
    void write_bytes(uint8_t* bytes) const;
    static DATE read_bytes(const uint8_t* bytes);
};

bool is_leap_year(int year);
int get_year_length(int year);
// The day of year before the 1st of each month (month 0 = January).
extern const int16_t month_start_common[12];
extern const int16_t month_start_leap[12];

// Names in the current language, each in a static buffer of its own that the
// next call overwrites; a bad number is reported and gives "".
const char* get_day_name(int weekday);
const char* get_short_day_name(int weekday);
const char* get_month_name(int month);
const char* get_short_month_name(int month);
const char* get_time_of_day_name(int slot, int capitalised);
// "AM", "PM", "EVE" in the current language ("" for other slots).
const char* get_short_time_word(int slot);

// Grammar codes for these words in the current language.
int get_time_of_day_grammar(int slot);
int get_day_name_grammar(int language, int weekday);
