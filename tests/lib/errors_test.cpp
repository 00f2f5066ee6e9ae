#include "errors.h"
#include <gtest/gtest.h>

TEST(Errors, ReportTextNamesVersionSourceAndLine) {
    EXPECT_STREQ(make_report_text("/x/lib/code/main.cpp", 128), "v3.86 main.cpp 128");
    EXPECT_STREQ(make_report_text("Date.cpp", 52), "v3.86 Date.cpp 52");
    EXPECT_STREQ(make_report_text("noext", 7), "v3.86 noext. 7");
}
