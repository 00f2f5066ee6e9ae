#include "ldb_file.h"

#include <gtest/gtest.h>

namespace {

LDB_CONTENTS two_language_file() {
    LDB_CONTENTS c;
    c.version = 1;
    c.languages = {0, 4};
    LDB_RECORD r;
    r.english = "Hello <%s - name>";
    r.format = "%s";
    LDB_TRANSLATION t;
    t.text = "Ciao \b";
    t.order[0] = 0;
    t.order[1] = 0x01020304;
    r.translations = {t};
    c.records = {r};
    return c;
}

} // namespace

TEST(LanguageFileLayout, HeaderRecordsAndMarkerInEitherByteOrder) {
    for (bool big : {false, true}) {
        std::vector<uint8_t> bytes;
        std::string why;
        ASSERT_TRUE(ldb_encode(two_language_file(), big, bytes, &why)) << why;
        ASSERT_EQ(bytes.size(), 12u + 8u + 1170u + 4u);
        const uint8_t version[4] = {1, 0, 0, 0}, version_be[4] = {0, 0, 0, 1};
        EXPECT_EQ(0, memcmp(&bytes[0], big ? version_be : version, 4));
        EXPECT_EQ(ldb_read_int(&bytes[16], big), 4);            // second language id
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[20])), "Hello <%s - name>");
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[20 + 550])), "%s");
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[20 + 580])), "Ciao \b");
        const uint8_t* order1 = &bytes[20 + 580 + 550 + 4];
        const uint8_t le[4] = {4, 3, 2, 1}, be[4] = {1, 2, 3, 4};
        EXPECT_EQ(0, memcmp(order1, big ? be : le, 4));
        const uint8_t marker_be[4] = {0xF1, 0xFF, 0xFF, 0xF1}, marker_le[4] = {0xF2, 0xFF, 0xFF, 0xF2};
        EXPECT_EQ(0, memcmp(&bytes[bytes.size() - 4], big ? marker_be : marker_le, 4));

        LDB_CONTENTS back;
        ASSERT_TRUE(ldb_decode(bytes.data(), bytes.size(), back, &why)) << why;
        EXPECT_EQ(back.languages, (std::vector<int32_t>{0, 4}));
        ASSERT_EQ(back.records.size(), 1u);
        EXPECT_EQ(back.records[0].translations[0].text, "Ciao \b");
        EXPECT_EQ(back.records[0].translations[0].order[1], 0x01020304);
    }
}

TEST(LanguageFileLayout, RecordSizeGrowsBy590PerLanguage) {
    EXPECT_EQ(ldb_record_size(1), 580u);
    EXPECT_EQ(ldb_record_size(3), 1760u);
    EXPECT_EQ(ldb_record_size(11), 6480u);
}

TEST(LanguageFileLayout, DamagedFilesAreRefused) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(ldb_encode(two_language_file(), false, good, nullptr));
    auto with = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    struct CASE {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 11)},
        {"language list cut", std::vector<uint8_t>(good.begin(), good.begin() + 16)},
        {"record cut short", std::vector<uint8_t>(good.begin(), good.end() - 10)},
        {"version 3", with([](auto& b) { b[0] = 3; })},
        {"negative text count", with([](auto& b) { ldb_write_int(&b[4], -1, false); })},
        {"text count beyond the file", with([](auto& b) { ldb_write_int(&b[4], 2, false); })},
        {"huge text count", with([](auto& b) { ldb_write_int(&b[4], 0x7FFFFFFF, false); })},
        {"no languages", with([](auto& b) { ldb_write_int(&b[8], 0, false); })},
        {"twelve languages", with([](auto& b) { ldb_write_int(&b[8], 12, false); })},
        {"first language not English", with([](auto& b) { ldb_write_int(&b[12], 2, false); })},
        {"big-endian marker on a little-endian file",
         with([](auto& b) { b[b.size() - 4] = 0xF1; b[b.size() - 1] = 0xF1; })},
    };
    for (const CASE& c : cases) {
        LDB_HEADER h;
        std::string why;
        EXPECT_FALSE(ldb_read_header(c.bytes.data(), c.bytes.size(), h, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(LanguageFileLayout, UnterminatedFieldsStopAtTheirWidth) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ldb_encode(two_language_file(), false, bytes, nullptr));
    std::fill(bytes.begin() + 20, bytes.begin() + 20 + 550, 'x');
    LDB_CONTENTS back;
    ASSERT_TRUE(ldb_decode(bytes.data(), bytes.size(), back, nullptr));
    EXPECT_EQ(back.records[0].english, std::string(550, 'x'));
    EXPECT_EQ(back.records[0].format, "%s");
}

TEST(LanguageFileLayout, TextsThatDoNotFitAreNotWritten) {
    LDB_CONTENTS c = two_language_file();
    std::vector<uint8_t> bytes;
    std::string why;
    c.records[0].english = std::string(550, 'a');
    EXPECT_FALSE(ldb_encode(c, false, bytes, &why));
    c = two_language_file();
    c.records[0].format = std::string(30, '%');
    EXPECT_FALSE(ldb_encode(c, false, bytes, &why));
    c = two_language_file();
    c.records[0].translations.clear();
    EXPECT_FALSE(ldb_encode(c, false, bytes, &why));
    c = two_language_file();
    c.languages = {3};
    EXPECT_FALSE(ldb_encode(c, false, bytes, &why));
}
