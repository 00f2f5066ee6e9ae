#include "errors.h"
#include <gtest/gtest.h>
#include <string>

TEST(Errors, ReportTextNamesVersionSourceAndLine) {
    EXPECT_STREQ(make_report_text("/x/lib/code/main.cpp", 128), "v3.86 main.cpp 128");
    EXPECT_STREQ(make_report_text("Date.cpp", 52), "v3.86 Date.cpp 52");
    EXPECT_STREQ(make_report_text("noext", 7), "v3.86 noext. 7");
}

namespace {
size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(Errors, ARepeatedFailureShowsItsBoxOnceWithItsDetail) {
    forget_shown_reports();
    testing::internal::CaptureStderr();
    for (int match = 0; match < 13; ++match) report_repeated_failure("/x/match_setup.cpp", 214, "Only 9 home players");
    report_repeated_failure("/x/match_setup.cpp", 215, "Only 8 away players");
    const std::string out = testing::internal::GetCapturedStderr();
    // The box (headless: stderr) shows the standard text and the detail.
    EXPECT_EQ(count_of(out, "Error: v3.86 match_setup.cpp 214\nOnly 9 home players"), 1u) << out;
    EXPECT_EQ(count_of(out, "Repeated report: v3.86 match_setup.cpp 214\nOnly 9 home players"), 12u) << out;
    EXPECT_EQ(count_of(out, "Error: v3.86 match_setup.cpp 215\nOnly 8 away players"), 1u) << out;
    forget_shown_reports();
}

TEST(Errors, WhileReportsAreShownOnceEachSiteShowsOneBox) {
    testing::internal::CaptureStderr();
    {
        const REPORTS_ONCE once;
        for (int day = 0; day < 3; ++day) report_failure("a.cpp", 1);
        report_failure("b.cpp", 1);
    }
    report_failure("a.cpp", 1);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(out, "Error: v3.86 a.cpp 1"), 2u) << out;
    EXPECT_EQ(count_of(out, "Repeated report: v3.86 a.cpp 1"), 2u) << out;
    EXPECT_EQ(count_of(out, "Error: v3.86 b.cpp 1"), 1u) << out;
}
