// The settings run that a league's and a cup's own files share, in the
// current layout and in that of saves of version 253970 and before.
#include "comp.h"
#include "comp_file_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

class PLAIN_COMP : public COMP {
public:
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

std::FILE* file_of(const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::tmpfile();
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
    }
    return f;
}

}  // namespace

TEST(CompFileSettings, WrittenAndReadInTheCurrentLayout) {
    PLAIN_COMP c;
    c.flags = 0x81;
    c.importance = 17;
    c.kept_byte = 9;
    c.season_end_done = 1;
    c.fixed_venue = 0x01020304;
    c.substitutes_named = 7;
    c.substitutes_used = 3;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    FILE_WRITER w(f);
    write_comp_file_settings(w, c);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(std::ftell(f), 3 + 4 + 4 + 2);
    std::rewind(f);
    FILE_READER r(f);
    PLAIN_COMP back;
    read_comp_file_settings(r, false).apply_to(back);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(back.flags, 0x81);
    EXPECT_EQ(back.importance, 17);
    EXPECT_EQ(back.kept_byte, 9);
    EXPECT_EQ(back.season_end_done, 1);
    EXPECT_EQ(back.fixed_venue, 0x01020304);
    EXPECT_EQ(back.substitutes_named, 7);
    EXPECT_EQ(back.substitutes_used, 3);
    std::fclose(f);
}

TEST(CompFileSettings, OldSavesTakeTheFlagsFromTheirFirstByteOnly) {
    // The season-end flag with garbage in its upper three bytes, then the
    // venue; then `active` as a byte of 0xFF (sign-extended) and garbage, and
    // the next field, which must still be read from its own place.
    const std::vector<uint8_t> bytes = {2, 20, 0, 0x01, 0xAA, 0xBB, 0xCC, 0xFF, 0xFF, 0xFF, 0xFF, 5, 3,
                                        0xFF, 0x12, 0x34, 0x56, 0x2A, 0, 0, 0};
    std::FILE* f = file_of(bytes);
    ASSERT_NE(f, nullptr);
    FILE_READER r(f);
    const COMP_FILE_SETTINGS s = read_comp_file_settings(r, true);
    EXPECT_EQ(s.season_end_done, 1);
    EXPECT_EQ(s.fixed_venue, -1);
    EXPECT_EQ(s.substitutes_named, 5);
    EXPECT_EQ(read_comp_file_flag32(r, true), -1);
    EXPECT_EQ(r.i32(), 42);
    EXPECT_TRUE(r.ok);
    std::fclose(f);
    // The same bytes in the current layout read the whole fields.
    f = file_of(bytes);
    FILE_READER now(f);
    EXPECT_EQ(read_comp_file_settings(now, false).season_end_done, static_cast<int32_t>(0xCCBBAA01));
    std::fclose(f);
}
