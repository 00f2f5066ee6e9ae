#include "Date.h"
#include "byte_codec.h"

#include "Langlib.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "utils.h"

#include <cstdio>
#include <cstring>

const int16_t month_start_common[12] = {-1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333};
const int16_t month_start_leap[12] = {-1, 30, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int get_year_length(int year) { return is_leap_year(year) ? 366 : 365; }

namespace {

const int16_t* month_table(int32_t leap) { return leap ? month_start_leap : month_start_common; }

bool has_time_word(int slot) { return slot >= 0 && slot <= 2; }

// Runs one text form: the argument checks, then the text made into a
// scratch buffer and copied if it fits.
template <typename MAKE>
int format_text(char* buffer, int16_t length, int16_t minimum, int null_line, int short_line, MAKE make) {
    if (!buffer) {
        report_failure(__FILE__, null_line);
        return 0;
    }
    if (length < minimum) {
        report_failure(__FILE__, short_line);
        return 0;
    }
    char text[1024];
    text[0] = 0;
    make(text, sizeof text);
    std::size_t n = std::strlen(text);
    const std::size_t room = static_cast<std::size_t>(length);
    if (n >= room) {
        // A translation longer than the caller's buffer: cut, and reported.
        std::memcpy(buffer, text, room - 1);
        buffer[room - 1] = 0;
        report_failure(__FILE__, short_line);
        return 0;
    }
    std::memcpy(buffer, text, n + 1);
    return 1;
}

const char* name_of(char* buffer, std::size_t size, const char* const* names, int count, int index, int line) {
    if (index < 0 || index >= count) {
        report_failure(__FILE__, line);
        buffer[0] = 0;
        return buffer;
    }
    lang_sprintf(buffer, size, names[index], "");
    return buffer;
}

} // namespace

void DATE::init_default() {
    day = 40;
    year = 1972;
    leap = 1;
}

DATE DATE::from_day_of_year(int16_t day_of_year, uint16_t y) {
    DATE d;
    d.day = day_of_year;
    d.year = y;
    d.leap = is_leap_year(y) ? 1 : 0;
    return d;
}

DATE DATE::from_day_month_year(int day_of_month, int month, int y, int weekday) {
    DATE d;
    if (day_of_month <= 0 || day_of_month >= 32) {
        report_failure(__FILE__, 52);
        day_of_month = 1;
    }
    int8_t m = static_cast<int8_t>(month);
    if (m < 0 || m > 11) {
        report_failure(__FILE__, 59);
        m = 0;
    }
    d.year = static_cast<uint16_t>(y);
    d.leap = is_leap_year(d.year) ? 1 : 0;
    d.day = static_cast<int16_t>(day_of_month + month_table(d.leap)[m]);
    if (static_cast<int16_t>(weekday) != -1) d.move_to_weekday(weekday);
    return d;
}

int DATE::set_day_month_year(int day_of_month, int month, int y, int weekday) {
    if (day_of_month <= 0 || day_of_month >= 32) {
        report_failure(__FILE__, 114);
        day_of_month = 1;
    }
    int8_t m = static_cast<int8_t>(month);
    if (m < 0 || m > 11) {
        report_failure(__FILE__, 121);
        m = 0;
    }
    year = static_cast<uint16_t>(y);
    leap = is_leap_year(year) ? 1 : 0;
    day = static_cast<int16_t>(day_of_month + month_table(leap)[m]);
    if (static_cast<int16_t>(weekday) == -1) return -1;
    move_to_weekday(weekday);
    return get_day_of_week();
}

DATE DATE::assign(const DATE& other) {
    day = other.day;
    year = other.year;
    leap = other.leap;
    return *this;
}

void DATE::move_to_weekday(int weekday) {
    int d = get_day_of_week() - weekday;
    if (d >= 1 && d <= 3) *this = subtract_days(static_cast<int16_t>(d));
    else if (d >= 4 && d <= 6) *this = add_days(static_cast<int16_t>(7 - d));
    else if (d >= -3 && d <= -1) *this = add_days(static_cast<int16_t>(-d));
    else if (d >= -6 && d <= -4) *this = subtract_days(static_cast<int16_t>(7 + d));
}

int DATE::get_day_of_week() const {
    const int y = static_cast<int>(year) - 1600;
    int n = y / 400 + 365 * y + y / 4 - y / 100 + day;
    if (leap) --n;
    int r = n % 7;
    if (r < 0) r += 7; // years before 1600 still give a weekday 0-6
    return r > 0 ? r - 1 : 6;
}

int DATE::get_month() const {
    const int16_t* table = month_table(leap);
    for (int m = 11; m > 0; --m)
        if (table[m] < day) return m;
    return 0;
}

int DATE::get_day_of_month() const { return day - month_table(leap)[get_month()]; }

bool DATE::operator>(const DATE& other) const {
    if (year != other.year) return year > other.year;
    return day > other.day;
}

bool DATE::operator<(const DATE& other) const {
    if (year != other.year) return year < other.year;
    return day < other.day;
}

DATE DATE::add_days(int16_t n) const {
    if (n < 0) {
        // -(-32768) does not fit 16 bits: it goes in two steps.
        if (n == INT16_MIN) return subtract_days(INT16_MAX).subtract_days(1);
        return subtract_days(static_cast<int16_t>(-n));
    }
    int d = day + n;
    int y = year;
    while (d >= get_year_length(y)) {
        d -= get_year_length(y);
        ++y;
    }
    return from_day_of_year(static_cast<int16_t>(d), static_cast<uint16_t>(y));
}

DATE DATE::subtract_days(int16_t n) const {
    if (n < 0) {
        if (n == INT16_MIN) return add_days(INT16_MAX).add_days(1);
        return add_days(static_cast<int16_t>(-n));
    }
    int d = day - n;
    int y = year;
    while (d < 0) {
        --y;
        d += get_year_length(y);
    }
    return from_day_of_year(static_cast<int16_t>(d), static_cast<uint16_t>(y));
}

DATE DATE::add_weeks(uint8_t n) const { return add_days(static_cast<int16_t>(7 * n)); }
DATE DATE::subtract_weeks(uint8_t n) const { return subtract_days(static_cast<int16_t>(7 * n)); }

int32_t DATE::days_since(const DATE& other) const {
    int32_t days = day - other.day;
    if (year >= other.year) {
        for (int y = other.year; y < year; ++y) days += get_year_length(y);
    } else {
        for (int y = year; y < other.year; ++y) days -= get_year_length(y);
    }
    return days;
}

DATE DATE::difference(const DATE& other) const {
    const DATE& later = *this > other ? *this : other;
    const DATE& earlier = *this > other ? other : *this;
    DATE span;
    span.leap = 0;
    if (later.day >= earlier.day) {
        span.year = static_cast<uint16_t>(later.year - earlier.year);
        span.day = static_cast<int16_t>(later.day - earlier.day);
    } else {
        span.year = static_cast<uint16_t>(later.year - earlier.year - 1);
        span.day = static_cast<int16_t>(later.day - earlier.day + get_year_length(later.year));
    }
    return span;
}

void DATE::write_bytes(uint8_t* b) const {
    le::put_i16(b, day);
    le::put_i16(b + 2, static_cast<int16_t>(year));
    le::put_i32(b + 4, leap);
}

DATE DATE::read_bytes(const uint8_t* b) {
    DATE date;
    date.day = le::get_i16(b);
    date.year = le::get_u16(b + 2);
    date.leap = le::get_i32(b + 4);
    return date;
}

// ---- Text forms ----

int DATE::format_numeric(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 9, 306, 313, [&](char* out, std::size_t size) {
        const int d = get_day_of_month(), m = get_month() + 1, y = year % 100;
        if (get_language() == LANGUAGE_SWEDISH) {
            if (has_time_word(slot)) std::snprintf(out, size, "%02d-%02d-%02d %s", y, m, d, get_short_time_word(slot));
            else std::snprintf(out, size, "%02d-%02d-%02d", y, m, d);
        } else if (has_time_word(slot)) {
            lang_sprintf(out, size,
                         "<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72> <%s - time of day e.g. AM>",
                         d, m, y, get_short_time_word(slot));
        } else {
            lang_sprintf(out, size, "<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72>", d, m, y);
        }
    });
}

int DATE::format_weekday_numeric(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 18, 385, 392, [&](char* out, std::size_t size) {
        const int d = get_day_of_month(), m = get_month() + 1, y = year % 100;
        const char* name = get_day_name(get_day_of_week());
        if (has_time_word(slot))
            lang_sprintf(out, size,
                         "<%s - day e.g. Saturday>{}\n<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72> <%s - time of day e.g. AM>",
                         100, name, d, m, y, get_short_time_word(slot));
        else
            lang_sprintf(out, size,
                         "<%s - day e.g. Saturday>{}\n<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72>",
                         100, name, d, m, y);
    });
}

int DATE::format_short_weekday(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 18, 447, 454, [&](char* out, std::size_t size) {
        const char* weekday = get_short_day_name(get_day_of_week());
        const char* ordinal = get_ordinal_text(static_cast<uint32_t>(get_day_of_month()), ordinal_day);
        const char* month = get_short_month_name(get_month());
        if (has_time_word(slot))
            lang_sprintf(out, size,
                         "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972> <%s - time of day e.g. AM>",
                         weekday, ordinal, month, int(year), get_short_time_word(slot));
        else
            lang_sprintf(out, size,
                         "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972>",
                         weekday, ordinal, month, int(year));
    });
}

int DATE::format_short(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 18, 507, 514, [&](char* out, std::size_t size) {
        const char* ordinal = get_ordinal_text(static_cast<uint32_t>(get_day_of_month()), ordinal_day);
        const char* month = get_short_month_name(get_month());
        if (has_time_word(slot))
            lang_sprintf(out, size,
                         "<%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972> <%s - time of day e.g. AM>",
                         ordinal, month, int(year), get_short_time_word(slot));
        else
            lang_sprintf(out, size, "<%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972>",
                         ordinal, month, int(year));
    });
}

int DATE::format_short_no_year(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 18, 564, 571, [&](char* out, std::size_t size) {
        const char* weekday = get_short_day_name(get_day_of_week());
        const char* ordinal = get_ordinal_text(static_cast<uint32_t>(get_day_of_month()), ordinal_day);
        const char* month = get_short_month_name(get_month());
        if (has_time_word(slot))
            lang_sprintf(out, size,
                         "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb> <%s - time of day e.g. AM>",
                         weekday, ordinal, month, get_short_time_word(slot));
        else
            lang_sprintf(out, size, "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb>",
                         weekday, ordinal, month);
    });
}

int DATE::format_long(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 50, 624, 631, [&](char* out, std::size_t size) {
        const char* weekday = get_day_name(get_day_of_week());
        const char* ordinal = get_ordinal_text(static_cast<uint32_t>(get_day_of_month()), ordinal_day);
        const char* month = get_month_name(get_month());
        if (has_time_word(slot))
            lang_sprintf(out, size,
                         "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February> <%d - year e.g. 1972> (<%s - time of day e.g. Morning>)",
                         100, weekday, ordinal, month, int(year), get_time_of_day_name(slot, 1));
        else
            lang_sprintf(out, size,
                         "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February> <%d - year e.g. 1972>",
                         100, weekday, ordinal, month, int(year));
    });
}

int DATE::format_long_no_year(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 50, 687, 694, [&](char* out, std::size_t size) {
        const char* weekday = get_day_name(get_day_of_week());
        const char* ordinal = get_ordinal_text(static_cast<uint32_t>(get_day_of_month()), ordinal_day);
        const char* month = get_month_name(get_month());
        if (has_time_word(slot))
            lang_sprintf(out, size,
                         "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February> (<%s - time of day e.g. Morning>)",
                         100, weekday, ordinal, month, get_time_of_day_name(slot, 1));
        else
            lang_sprintf(out, size,
                         "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February>", 100,
                         weekday, ordinal, month);
    });
}

int DATE::format_long_no_weekday(char* buffer, int16_t length, int slot) const {
    return format_text(buffer, length, 50, 749, 756, [&](char* out, std::size_t size) {
        const char* ordinal = get_ordinal_text(static_cast<uint32_t>(get_day_of_month()), ordinal_day);
        const char* month = get_month_name(get_month());
        if (has_time_word(slot))
            lang_sprintf(out, size,
                         "<%s - day of month e.g. 10th> <%s - month e.g. February> <%d - year e.g. 1972> (<%s - time of day e.g. Morning>)",
                         ordinal, month, int(year), get_time_of_day_name(slot, 1));
        else
            lang_sprintf(out, size, "<%s - day of month e.g. 10th> <%s - month e.g. February> <%d - year e.g. 1972>",
                         ordinal, month, int(year));
    });
}

// ---- Names ----

const char* get_day_name(int weekday) {
    static const char* const names[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static char buffer[128];
    return name_of(buffer, sizeof buffer, names, 7, weekday, 1376);
}

const char* get_short_day_name(int weekday) {
    static const char* const names[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static char buffer[128];
    return name_of(buffer, sizeof buffer, names, 7, weekday, 1333);
}

const char* get_month_name(int month) {
    static const char* const names[12] = {"January", "February", "March", "April",
                                          "May<%s - COMMENT Full name of month>", "June", "July", "August",
                                          "September", "October", "November", "December"};
    static char buffer[128];
    return name_of(buffer, sizeof buffer, names, 12, month, 1492);
}

const char* get_short_month_name(int month) {
    static const char* const names[12] = {"Jan", "Feb", "Mar<%s - COMMENT - March short name>", "Apr", "May",
                                          "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                                          "Dec<%s - COMMENT - December short name>"};
    static char buffer[128];
    return name_of(buffer, sizeof buffer, names, 12, month, 1434);
}

const char* get_time_of_day_name(int slot, int capitalised) {
    static const char* const upper[3] = {"Morning", "Afternoon", "Evening"};
    static const char* const lower[3] = {"morning", "afternoon", "evening"};
    static char buffer[128];
    return name_of(buffer, sizeof buffer, capitalised ? upper : lower, 3, slot, 1254);
}

const char* get_short_time_word(int slot) {
    static const char* const words[3] = {"AM<%s - COMMENT - morning>", "PM<%s - COMMENT - afternoon>",
                                         "EVE<%s - COMMENT - evening>"};
    static char buffer[128];
    buffer[0] = 0;
    if (has_time_word(slot)) lang_sprintf(buffer, words[slot], "");
    return buffer;
}

int get_time_of_day_grammar(int slot) {
    switch (get_language()) {
    case LANGUAGE_GERMAN:
    case LANGUAGE_PORTUGUESE: return 1;
    case LANGUAGE_SPANISH: return 2;
    case LANGUAGE_ITALIAN: return slot == 0 || slot == 1 ? 1 : slot == 2 ? 3 : 0;
    default: return 0;
    }
}

int get_day_name_grammar(int language, int weekday) {
    if (language == LANGUAGE_GERMAN) return 1;
    if (language == LANGUAGE_PORTUGUESE) return weekday == 5 || weekday == 6 ? 0 : 1;
    return 0;
}
