// The text test of the searches and filters: one piece or any word, with
// case and accents folded.
#include "search_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextContains, FindsOnePieceOrAnyWordFoldingCaseAndAccents) {
    struct CASE {
        const char* haystack;
        const char* needle;
        int word_mode;
        int found;
    } cases[] = {
        {"Derby day at the Caf\xe9", "derby", 0, 1},
        {"Derby day at the Caf\xe9", "DAY AT", 0, 1},
        {"Derby day at the Caf\xe9", "cafe", 0, 1},
        {"Derby day at the Cafe", "caf\xc9", 0, 1},
        {"Derby day at the Caf\xe9", "day the", 0, 0},
        {"Derby day at the Caf\xe9", "day the", 1, 1},
        {"Derby day at the Caf\xe9", "night  the", 1, 1},
        {"Derby day at the Caf\xe9", "night noon", 1, 0},
        {"Derby", "Derby day", 0, 0},
        {"Der", "Derby", 1, 0},
        {"Transfer talk", "talk", 0, 1},
        {"Transfer talk", "", 0, 1},
        {"", "a", 0, 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(text_contains(c.haystack, c.needle, c.word_mode), c.found)
            << '"' << c.haystack << "\" \"" << c.needle << "\" " << c.word_mode;
}

TEST(TextContains, AMissingTextIsReportedAndFindsNothing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(text_contains(nullptr, "a", 0), 0);
    EXPECT_EQ(text_contains("a", nullptr, 1), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
