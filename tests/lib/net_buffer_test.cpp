#include "net_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytes_of(const NET_BUFFER& b) { return std::vector<uint8_t>(b.data, b.data + b.length); }

// Runs f and returns what it reported on stderr.
template <class F>
std::string reported(F f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(NetBuffer, WritersLayBytesLeastSignificantFirst) {
    struct Case {
        const char* name;
        void (*write)(NET_BUFFER&);
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"int16 300", [](NET_BUFFER& b) { b.put_int16(300); }, {44, 1}},
        {"int16 -2", [](NET_BUFFER& b) { b.put_int16(-2); }, {0xFE, 0xFF}},
        {"uint16 0xE71C", [](NET_BUFFER& b) { b.put_uint16(0xE71C); }, {0x1C, 0xE7}},
        {"int32", [](NET_BUFFER& b) { b.put_int32(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"int32 -1", [](NET_BUFFER& b) { b.put_int32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"byte", [](NET_BUFFER& b) { b.put_byte(200); }, {200}},
        // The count is the characters plus the terminating zero.
        {"text abc", [](NET_BUFFER& b) { b.put_text("abc"); }, {4, 0, 'a', 'b', 'c', 0}},
        {"empty text", [](NET_BUFFER& b) { b.put_text(""); }, {1, 0, 0}},
        {"null text", [](NET_BUFFER& b) { b.put_text(nullptr); }, {1, 0, 0}},
        {"bytes", [](NET_BUFFER& b) { const uint8_t w[3] = {1, 2, 3}; b.put_bytes(w, 3); }, {3, 0, 1, 2, 3}},
        {"message", [](NET_BUFFER& b) { b.begin_message(2); b.put_int16(-1); }, {2, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        NET_BUFFER b(64);
        c.write(b);
        EXPECT_EQ(bytes_of(b), c.expected) << c.name;
    }
}

TEST(NetBuffer, ReadersGiveBackWhatWasWritten) {
    NET_BUFFER b(100);
    b.begin_message(6);
    b.put_int16(-300);
    b.put_uint16(65000);
    b.put_int32(-123456789);
    b.put_text("Quixmoor");
    b.begin_reading(b.length);
    uint8_t type = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    char text[16] = {};
    ASSERT_TRUE(b.get_byte(type));
    ASSERT_TRUE(b.get_int16(i16));
    ASSERT_TRUE(b.get_uint16(u16));
    ASSERT_TRUE(b.get_int32(i32));
    ASSERT_TRUE(b.get_text(text, sizeof text));
    EXPECT_EQ(type, 6);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 65000);
    EXPECT_EQ(i32, -123456789);
    EXPECT_STREQ(text, "Quixmoor");
}

TEST(NetBuffer, FullBufferRefusesTheNextValueWithAReport) {
    NET_BUFFER b(50000);
    int accepted = 0;
    for (int i = 0; i < 12500; ++i) accepted += b.put_int32(i);
    EXPECT_EQ(accepted, 12500);
    EXPECT_EQ(b.length, 50000);
    std::string err = reported([&] { EXPECT_EQ(b.put_int32(7), 0); });
    EXPECT_NE(err.find("Error: v3.86 network.cpp "), std::string::npos) << err;
    EXPECT_EQ(b.length, 50000);
    reported([&] {
        EXPECT_EQ(b.put_byte(1), 0);
        EXPECT_EQ(b.put_int16(1), 0);
    });
    EXPECT_EQ(b.length, 50000);
}

TEST(NetBuffer, BytesGoInWithTheirCountOrNotAtAll) {
    // Room for the count but not for all the characters: neither is written.
    NET_BUFFER b(6);
    b.put_byte(9);
    reported([&] { EXPECT_EQ(b.put_text("abcd"), 0); });
    EXPECT_EQ(b.length, 1);
    reported([&] { EXPECT_EQ(b.put_text("abc"), 0); });  // needs 6 with 5 left
    EXPECT_EQ(b.length, 1);
    EXPECT_EQ(b.put_text("ab"), 1);
    EXPECT_EQ(b.length, 6);
    reported([&] { EXPECT_EQ(b.put_bytes("x", -1), 0); });
}

TEST(NetBuffer, ReadersRefuseBeyondTheBodyAndKeepTheirPlace) {
    NET_BUFFER b(64);
    b.begin_message(1);
    b.put_int16(5);
    b.put_text("hello world");  // 12 bytes of text
    int32_t end = b.length;
    // A body cut after the int16 and the first byte of the text's count.
    b.begin_reading(4);
    uint8_t type;
    int16_t v;
    ASSERT_TRUE(b.get_byte(type));
    ASSERT_TRUE(b.get_int16(v));
    char text[32];
    std::string err = reported([&] { EXPECT_EQ(b.get_text(text, sizeof text), 0); });
    EXPECT_NE(err.find("network.cpp"), std::string::npos);
    EXPECT_EQ(b.length, 3);
    int32_t i32 = 77;
    reported([&] { EXPECT_EQ(b.get_int32(i32), 0); });
    EXPECT_EQ(i32, 77);
    EXPECT_EQ(b.length, 3);

    // The whole body, but a destination too small for the text: refused, and
    // the destination is not written.
    b.begin_reading(end);
    b.length = 3;
    char small[8] = "keep";
    reported([&] { EXPECT_EQ(b.get_text(small, sizeof small), 0); });
    EXPECT_STREQ(small, "keep");
    EXPECT_EQ(b.length, 3);
    ASSERT_TRUE(b.get_text(text, 12));
    EXPECT_STREQ(text, "hello world");
}

TEST(NetBuffer, DamagedCountsAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
    };
    const Case cases[] = {
        {"negative count", {0xFF, 0xFF, 'a', 0}},
        {"zero count for a text", {0, 0}},
        {"count past the body", {9, 0, 'a', 'b', 0}},
        {"text without its zero", {3, 0, 'a', 'b', 'c'}},
    };
    for (const Case& c : cases) {
        NET_BUFFER b(64);
        ASSERT_TRUE(b.load_body(c.body.data(), static_cast<int32_t>(c.body.size())));
        char text[16] = "same";
        reported([&] { EXPECT_EQ(b.get_text(text, sizeof text), 0) << c.name; });
        EXPECT_EQ(b.length, 0) << c.name;
        EXPECT_STREQ(text, "same") << c.name;
    }
    NET_BUFFER b(8);
    const uint8_t too_long[10] = {};
    reported([&] { EXPECT_EQ(b.load_body(too_long, 10), 0); });
}
