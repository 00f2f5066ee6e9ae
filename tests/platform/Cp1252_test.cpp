#include "Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, ConvertsBothWaysAndRoundTrips) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"M\xC3\xBCller", "M\xFCller"},           // ü
        {"\xE2\x82\xAC" "5", "\x80" "5"},          // euro sign
        {"\xC5\xA0koda \xC5\x93", "\x8Akoda \x9C"}, // Š œ
        {"\xC5\xB8", "\x9F"},                      // Ÿ
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qxp::utf8_to_cp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(qxp::cp1252_to_utf8(c.cp1252), c.utf8) << c.utf8;
    }
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(qxp::utf8_to_cp1252(qxp::cp1252_to_utf8(all)), all);
}

TEST(Cp1252, DropsWhatItCannotHold) {
    EXPECT_EQ(qxp::utf8_to_cp1252("a\xE4\xB8\xAD" "b"), "ab");      // a CJK character
    EXPECT_EQ(qxp::utf8_to_cp1252("a\xF0\x9F\x98\x80" "b"), "ab");  // an emoji
    EXPECT_EQ(qxp::utf8_to_cp1252("a\xC3"), "a");                   // cut short
    EXPECT_EQ(qxp::utf8_to_cp1252("a\x80\xFF" "b"), "ab");          // not UTF-8
}
