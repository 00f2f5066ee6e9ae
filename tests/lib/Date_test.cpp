#include "Date.h"
#include "lang_sprintf.h"

#include <functional>
#include "cp1252_literal.h"
#include "language_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

DATE dmy(int day, int month, int year) { return DATE::from_day_month_year(day, month, year); }

std::string captured_report(const std::function<void()>& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(Date, DefaultIsTenthFebruary1972) {
    DATE d;
    EXPECT_EQ(d.day, 40);
    EXPECT_EQ(d.year, 1972);
    EXPECT_EQ(d.leap, 1);
    d = dmy(1, 0, 2000);
    d.init_default();
    EXPECT_EQ(d.day, 40);
    EXPECT_EQ(d.get_day_of_week(), 3);
    EXPECT_EQ(d.get_month(), 1);
    EXPECT_EQ(d.get_day_of_month(), 10);
}

TEST(Date, LeapYears) {
    struct {
        int year;
        bool leap;
    } cases[] = {{1972, true}, {1900, false}, {2000, true}, {2001, false}, {2100, false}, {2400, true}, {1996, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(is_leap_year(c.year), c.leap) << c.year;
        EXPECT_EQ(DATE::from_day_of_year(0, static_cast<uint16_t>(c.year)).leap, c.leap ? 1 : 0) << c.year;
    }
}

TEST(Date, Weekdays) {
    struct {
        int day, month, year, weekday;
    } cases[] = {
        {10, 1, 1972, 3},  // Thursday
        {1, 0, 2000, 5},   // Saturday
        {29, 1, 2000, 1},  // Tuesday
        {1, 2, 2000, 2},   // Wednesday
        {31, 11, 1999, 4}, // Friday
        {1, 0, 1600, 5},   // Saturday
        {15, 7, 2001, 2},  // Wednesday
        {25, 11, 2000, 0}, // Monday
        {1, 0, 1900, 0},   // Monday
        {1, 0, 2001, 0},   // Monday
        {31, 11, 2000, 6}, // Sunday
    };
    for (const auto& c : cases)
        EXPECT_EQ(dmy(c.day, c.month, c.year).get_day_of_week(), c.weekday) << c.day << "/" << c.month + 1 << "/" << c.year;
}

TEST(Date, MonthsAndDaysOfMonth) {
    struct {
        int16_t day_of_year;
        uint16_t year;
        int month, day_of_month;
    } cases[] = {
        {0, 2001, 0, 1},   {30, 2001, 0, 31},  {31, 2001, 1, 1},   {58, 2001, 1, 28},  {59, 2001, 2, 1},
        {59, 2000, 1, 29}, {60, 2000, 2, 1},   {364, 2001, 11, 31}, {365, 2000, 11, 31}, {335, 2000, 11, 1},  {334, 2000, 10, 30},
    };
    for (const auto& c : cases) {
        DATE d = DATE::from_day_of_year(c.day_of_year, c.year);
        EXPECT_EQ(d.get_month(), c.month) << c.day_of_year << " " << c.year;
        EXPECT_EQ(d.get_day_of_month(), c.day_of_month) << c.day_of_year << " " << c.year;
    }
}

TEST(Date, DayArithmeticCrossesYears) {
    DATE end_2000 = dmy(31, 11, 2000);
    EXPECT_EQ(end_2000.day, 365);
    DATE next = end_2000.add_days(1);
    EXPECT_EQ(next.day, 0);
    EXPECT_EQ(next.year, 2001);
    EXPECT_EQ(next.leap, 0);
    DATE back = dmy(1, 0, 2001).subtract_days(1);
    EXPECT_EQ(back.day, 365);
    EXPECT_EQ(back.year, 2000);
    EXPECT_EQ(back.leap, 1);

    DATE d = dmy(10, 1, 1972);
    EXPECT_EQ(d.add_days(-10), d.subtract_days(10));
    EXPECT_EQ(d.subtract_days(-10), d.add_days(10));
    EXPECT_EQ(d.add_weeks(255), d.add_days(1785));
    EXPECT_EQ(d.add_weeks(255).days_since(d), 1785);
    EXPECT_EQ(d.subtract_weeks(2), d.subtract_days(14));
    EXPECT_EQ(d.add_days(0), d);
    // The widest steps still land on the right day.
    EXPECT_EQ(d.add_days(32767).days_since(d), 32767);
    EXPECT_EQ(d.add_days(-32768).days_since(d), -32768);
    EXPECT_EQ(d.subtract_days(-32768).days_since(d), 32768);
    // The operands are left alone.
    EXPECT_EQ(d.day, 40);
}

TEST(Date, DaysSinceAndDifference) {
    DATE y2000 = dmy(1, 0, 2000), y2001 = dmy(1, 0, 2001);
    EXPECT_EQ(y2001.days_since(y2000), 366);
    EXPECT_EQ(y2000.days_since(y2001), -366);
    EXPECT_EQ(dmy(20, 5, 2003).days_since(dmy(3, 1, 2003)), dmy(20, 5, 2003).day - dmy(3, 1, 2003).day);
    EXPECT_EQ(dmy(1, 0, 2004).days_since(dmy(1, 0, 2000)), 366 + 365 + 365 + 365);

    struct {
        DATE a, b;
        int years, days;
    } cases[] = {
        {dmy(10, 1, 2001), dmy(20, 11, 2000), 0, 51},
        {dmy(20, 11, 2000), dmy(10, 1, 2001), 0, 51},
        {dmy(10, 1, 2001), dmy(10, 1, 1991), 10, 0},
        {dmy(1, 5, 2002), dmy(10, 1, 1990), 12, dmy(1, 5, 2002).day - dmy(10, 1, 1990).day},
        {dmy(5, 0, 2001), dmy(5, 0, 2001), 0, 0},
    };
    for (const auto& c : cases) {
        DATE span = c.a.difference(c.b);
        EXPECT_EQ(span.year, c.years);
        EXPECT_EQ(span.day, c.days);
    }
}

TEST(Date, ComparisonsIgnoreTheLeapFlag) {
    DATE a = dmy(1, 0, 2000), b = dmy(2, 0, 2000), c = dmy(1, 0, 2001);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(c > b);
    EXPECT_FALSE(a > a);
    EXPECT_FALSE(a < a);
    DATE odd = a;
    odd.leap = 0;
    EXPECT_FALSE(odd < a);
    EXPECT_FALSE(odd > a);
}

TEST(Date, MovingToAWeekday) {
    DATE thursday = dmy(10, 1, 1972);
    struct {
        int weekday, shift;
    } cases[] = {{0, -3}, {1, -2}, {2, -1}, {3, 0}, {4, 1}, {5, 2}, {6, 3}};
    for (const auto& c : cases) {
        DATE d = thursday;
        d.move_to_weekday(c.weekday);
        EXPECT_EQ(d.days_since(thursday), c.shift) << c.weekday;
        EXPECT_EQ(d.get_day_of_week(), c.weekday);
    }
    // A weekday given on construction moves the date there.
    DATE moved = DATE::from_day_month_year(10, 1, 1972, 6);
    EXPECT_EQ(moved.get_day_of_month(), 13);
    DATE set;
    EXPECT_EQ(set.set_day_month_year(10, 1, 1972), -1);
    EXPECT_EQ(set.set_day_month_year(10, 1, 1972, 0), 0);
    EXPECT_EQ(set.get_day_of_month(), 7);
}

TEST(Date, InvalidDaysAndMonthsAreReportedAndReplaced) {
    DATE d;
    std::string report = captured_report([&] { d = DATE::from_day_month_year(0, 3, 2001); });
    EXPECT_NE(report.find("Error: v3.86 Date.cpp 52"), std::string::npos) << report;
    EXPECT_EQ(d.get_day_of_month(), 1);
    EXPECT_EQ(d.get_month(), 3);
    report = captured_report([&] { d = DATE::from_day_month_year(32, 3, 2001); });
    EXPECT_NE(report.find("Date.cpp 52"), std::string::npos);
    report = captured_report([&] { d = DATE::from_day_month_year(5, 12, 2001); });
    EXPECT_NE(report.find("Date.cpp 59"), std::string::npos);
    EXPECT_EQ(d.get_month(), 0);
    EXPECT_EQ(d.get_day_of_month(), 5);
    report = captured_report([&] { d = DATE::from_day_month_year(5, 256 + 3, 2001); });  // a signed byte: 3
    EXPECT_EQ(report, "");
    EXPECT_EQ(d.get_month(), 3);
    report = captured_report([&] { d.set_day_month_year(40, -1, 2001); });
    EXPECT_NE(report.find("Date.cpp 114"), std::string::npos);
    EXPECT_NE(report.find("Date.cpp 121"), std::string::npos);
    EXPECT_EQ(d.day, 0);
    // The day is not checked against its month.
    d = DATE::from_day_month_year(31, 1, 2000);
    EXPECT_EQ(d.day, 61);
    EXPECT_EQ(d.get_month(), 2);
    EXPECT_EQ(d.get_day_of_month(), 2);
    d = DATE::from_day_month_year(31, 1, 2001);
    EXPECT_EQ(d.get_day_of_month(), 3);
}

TEST(Date, EightBytesLittleEndian) {
    DATE d = dmy(31, 11, 2000);
    uint8_t bytes[DATE::BYTES];
    d.write_bytes(bytes);
    const uint8_t expected[8] = {0x6D, 0x01, 0xD0, 0x07, 1, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 8));
    DATE back = DATE::read_bytes(bytes);
    EXPECT_EQ(back.day, 365);
    EXPECT_EQ(back.year, 2000);
    EXPECT_EQ(back.leap, 1);
}

using DateTexts = LanguageFiles;

TEST_F(DateTexts, EnglishForms) {
    DATE d = dmy(10, 1, 1972);
    char out[100];
    using FORM = int (DATE::*)(char*, int16_t, int) const;
    struct {
        FORM form;
        int slot;
        const char* expected;
    } cases[] = {
        {&DATE::format_numeric, 3, "10.2.72"},
        {&DATE::format_numeric, 0, "10.2.72 AM"},
        {&DATE::format_weekday_numeric, -1, "Thursday\n10.2.72"},
        {&DATE::format_weekday_numeric, 2, "Thursday\n10.2.72 EVE"},
        {&DATE::format_short_weekday, 1, "Thu 10th Feb 1972 PM"},
        {&DATE::format_short_weekday, 5, "Thu 10th Feb 1972"},
        {&DATE::format_short, 9, "10th Feb 1972"},
        {&DATE::format_short_no_year, 0, "Thu 10th Feb AM"},
        {&DATE::format_long, 2, "Thursday 10th February 1972 (Evening)"},
        {&DATE::format_long, 3, "Thursday 10th February 1972"},
        {&DATE::format_long_no_year, 0, "Thursday 10th February (Morning)"},
        {&DATE::format_long_no_weekday, 1, "10th February 1972 (Afternoon)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((d.*c.form)(out, sizeof out, c.slot), 1);
        EXPECT_STREQ(out, c.expected);
    }
    EXPECT_EQ(dmy(3, 0, 2001).format_numeric(out, 9, 7), 1);
    EXPECT_STREQ(out, "3.1.01");
    EXPECT_EQ(dmy(22, 4, 2000).format_short(out, 18, 7), 1);
    EXPECT_STREQ(out, "22nd May 2000");
}

TEST_F(DateTexts, ShortBuffersAndNullBuffersAreRefused) {
    DATE d = dmy(10, 1, 1972);
    char out[64];
    using FORM = int (DATE::*)(char*, int16_t, int) const;
    struct {
        FORM form;
        int16_t minimum;
        int null_line, short_line;
    } cases[] = {
        {&DATE::format_numeric, 9, 306, 313},         {&DATE::format_weekday_numeric, 18, 385, 392},
        {&DATE::format_short_weekday, 18, 447, 454},  {&DATE::format_short, 18, 507, 514},
        {&DATE::format_short_no_year, 18, 564, 571},  {&DATE::format_long, 50, 624, 631},
        {&DATE::format_long_no_year, 50, 687, 694},   {&DATE::format_long_no_weekday, 50, 749, 756},
    };
    for (const auto& c : cases) {
        int result = 1;
        std::string report = captured_report([&] { result = (d.*c.form)(nullptr, 64, 3); });
        EXPECT_EQ(result, 0);
        EXPECT_NE(report.find("Date.cpp " + std::to_string(c.null_line)), std::string::npos) << report;
        report = captured_report([&] { result = (d.*c.form)(out, static_cast<int16_t>(c.minimum - 1), 3); });
        EXPECT_EQ(result, 0);
        EXPECT_NE(report.find("Date.cpp " + std::to_string(c.short_line)), std::string::npos) << report;
        report = captured_report([&] { result = (d.*c.form)(out, c.minimum, 3); });
        EXPECT_EQ(result, 1) << report;
    }
}

TEST_F(DateTexts, TextsLongerThanTheBufferAreCutAndReported) {
    // "Wednesday\n20.12.72 EVE" needs 23 bytes where 18 are accepted.
    DATE d = dmy(20, 11, 1972);
    char out[32];
    std::memset(out, '#', sizeof out);
    int result = 1;
    std::string report = captured_report([&] { result = d.format_weekday_numeric(out, 18, 2); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(report.find("Date.cpp 392"), std::string::npos);
    EXPECT_STREQ(out, "Wednesday\n20.12.7");
    EXPECT_EQ(out[18], '#');
    EXPECT_EQ(d.format_weekday_numeric(out, 23, 2), 1);
    EXPECT_STREQ(out, "Wednesday\n20.12.72 EVE");
    // The longest English long form fits its 50 bytes.
    char long_out[50];
    EXPECT_EQ(dmy(27, 8, 2000).format_long(long_out, sizeof long_out, 1), 1);
    EXPECT_STREQ(long_out, "Wednesday 27th September 2000 (Afternoon)");
}

TEST_F(DateTexts, NamesAndTheirReports) {
    const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const char* short_days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(get_day_name(i), days[i]);
        EXPECT_STREQ(get_short_day_name(i), short_days[i]);
    }
    EXPECT_STREQ(get_month_name(4), "May");
    EXPECT_STREQ(get_short_month_name(2), "Mar");
    EXPECT_STREQ(get_short_month_name(11), "Dec");
    EXPECT_STREQ(get_month_name(8), "September");
    EXPECT_STREQ(get_time_of_day_name(1, 0), "afternoon");
    EXPECT_STREQ(get_time_of_day_name(2, 1), "Evening");
    EXPECT_STREQ(get_short_time_word(3), "");
    struct {
        const char* (*name)(int);
        int bad;
        const char* line;
    } cases[] = {
        {get_day_name, 7, "Date.cpp 1376"},        {get_short_day_name, -1, "Date.cpp 1333"},
        {get_month_name, 12, "Date.cpp 1492"},     {get_short_month_name, 12, "Date.cpp 1434"},
    };
    for (const auto& c : cases) {
        const char* r = nullptr;
        std::string report = captured_report([&] { r = c.name(c.bad); });
        EXPECT_STREQ(r, "");
        EXPECT_NE(report.find(c.line), std::string::npos) << report;
    }
    std::string report = captured_report([&] { EXPECT_STREQ(get_time_of_day_name(3, 1), ""); });
    EXPECT_NE(report.find("Date.cpp 1254"), std::string::npos);
}

TEST_F(DateTexts, TranslatedFormsFollowTheLanguage) {
    LDB_CONTENTS c;
    c.languages = {0, 10, 3, 2};
    auto text = [](const char* english, std::vector<std::string> ts, std::vector<int32_t> order = {}) {
        LDB_RECORD r = make_record(english, "", {});
        r.format = make_argument_format(english);
        for (const std::string& t : ts) r.translations.push_back(make_translation(t, order));
        return r;
    };
    c.records = {
        text("Thursday", {"torsdag", "Donnerstag", "jeudi"}),
        text("February", {"februari", "Februar", "f\xE9vrier"}),
        text("Feb", {"feb", "Feb", "f\xE9v"}),
        text("May<%s - COMMENT Full name of month>", {"maj", "Mai", "mai"}, {0}),
        text("May", {"maj", "Mai", "mai"}),
        text("Evening", {"Kv\xE4ll", "Abend", "Soir"}),
        text("AM<%s - COMMENT - morning>", {"FM", "VM", "MAT"}, {0}),
        text("<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February> <%d - year e.g. 1972> (<%s - time of day e.g. Morning>)",
             {"\b den \b \b \b (\b)", "\b, \b \b \b (\b)", "\b \b \b \b (\b)"}, {0, 1, 2, 3, 4}),
        text("<%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972> <%s - time of day e.g. AM>",
             {"\b \b \b \b", "\b \b \b \b", "\b \b \b \b"}, {0, 1, 2, 3}),
        text("<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72>",
             {"\b/\b/\b", "\b.\b.\b", "\b/\b/\b"}, {1, 0, 2}),
        text("<%d - number>th", {"\b:e", "\b.", "\b"}, {0}),
    };
    std::string path = write_file(c, true);
    DATE d = dmy(10, 1, 1972);
    DATE may = dmy(12, 4, 2000);
    char out[100];
    struct {
        int32_t language;
        std::string numeric, numeric_am, long_evening, short_am, may_long;
    } cases[] = {
        {LANGUAGE_SWEDISH, "72-02-10", "72-02-10 FM", "torsdag den 10:e februari 1972 (Kv\xE4ll)", "10:e feb 1972 FM", "maj"},
        {LANGUAGE_GERMAN, "2.10.72", "10.2.72 VM", "Donnerstag, 10. Februar 1972 (Abend)", "10. Feb 1972 VM", "Mai"},
        {LANGUAGE_FRENCH, "2/10/72", "10.2.72 MAT", "jeudi 10 f\xE9vrier 1972 (Soir)", "10 f\xE9v 1972 MAT", "mai"},
    };
    for (const auto& k : cases) {
        ASSERT_EQ(open_file(path, k.language), 1);
        ASSERT_EQ(get_language(), k.language);
        EXPECT_EQ(d.format_numeric(out, sizeof out, 3), 1);
        EXPECT_EQ(std::string(out), k.numeric) << k.language;
        d.format_numeric(out, sizeof out, 0);
        EXPECT_EQ(std::string(out), k.numeric_am) << k.language;
        d.format_long(out, sizeof out, 2);
        EXPECT_EQ(std::string(out), k.long_evening) << k.language;
        d.format_short(out, sizeof out, 0);
        EXPECT_EQ(std::string(out), k.short_am) << k.language;
        EXPECT_EQ(std::string(get_month_name(may.get_month())), k.may_long);
    }
}

TEST_F(DateTexts, GrammarCodesOfTimesAndDays) {
    LDB_CONTENTS c;
    c.languages = {0, 3, 4, 5, 9, 2};
    std::string path = write_file(c);
    struct {
        int32_t language;
        int slots[4];
    } times[] = {
        {LANGUAGE_GERMAN, {1, 1, 1, 1}},  {LANGUAGE_PORTUGUESE, {1, 1, 1, 1}}, {LANGUAGE_SPANISH, {2, 2, 2, 2}},
        {LANGUAGE_ITALIAN, {1, 1, 3, 0}}, {LANGUAGE_FRENCH, {0, 0, 0, 0}},     {LANGUAGE_ENGLISH, {0, 0, 0, 0}},
    };
    for (const auto& t : times) {
        open_file(path, t.language);
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(get_time_of_day_grammar(slot), t.slots[slot]) << t.language;
    }
    for (int weekday = 0; weekday < 7; ++weekday) {
        EXPECT_EQ(get_day_name_grammar(LANGUAGE_GERMAN, weekday), 1);
        EXPECT_EQ(get_day_name_grammar(LANGUAGE_PORTUGUESE, weekday), weekday >= 5 ? 0 : 1);
        EXPECT_EQ(get_day_name_grammar(LANGUAGE_ITALIAN, weekday), 0);
    }
}
