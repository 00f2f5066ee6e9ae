#include "zipdir.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {

void write_file(const TempFolder& dir, const std::string& name, const Bytes& bytes) {
    dir.write(name, std::string(bytes.begin(), bytes.end()));
}

Bytes read_file(const TempFolder& dir, const std::string& name) {
    Bytes out;
    if (FILE* f = std::fopen(dir.file(name).c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    return out;
}

int32_t i32_at(const Bytes& b, size_t at) {
    return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

void put_i32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

// Writes one member in pieces (each piece one zwrite call) and closes it.
bool write_member(const std::string& archive, const char* name, const std::vector<Bytes>& pieces, int format,
                  int kind = ZIP_KIND_SAVED_GAME) {
    ZFILE* z = zopen(archive.c_str(), name, 1, kind, format);
    if (!z) return false;
    for (const Bytes& p : pieces) zwrite(p.data(), 1, p.size(), z);
    return zclose(&z) == 1 && z == nullptr;
}

Bytes read_member(const std::string& archive, const char* name, size_t step) {
    Bytes out;
    ZFILE* z = zopen(archive.c_str(), name, 0, 21, 4);
    if (!z) return out;
    Bytes buf(step);
    size_t n;
    while ((n = zread(buf.data(), 1, step, z)) > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    zclose(&z);
    return out;
}

// An archive image with a directory of the given size and count, members
// appended by the caller.
Bytes directory_image(int32_t format, int32_t kind, int32_t count, int entries) {
    Bytes b(12 + 268 * static_cast<size_t>(entries), 0);
    put_i32(b, 0, format);
    put_i32(b, 4, kind);
    put_i32(b, 8, count);
    return b;
}

void set_entry(Bytes& b, int index, int32_t offset, int32_t length, const char* name) {
    size_t at = 12 + 268 * static_cast<size_t>(index);
    put_i32(b, at, offset);
    put_i32(b, at + 4, length);
    std::memcpy(&b[at + 8], name, std::strlen(name));
}

}  // namespace

TEST(Zipdir, NewPlainArchiveHasFixedDirectoryThenMemberBytes) {
    TempFolder dir;
    std::string archive = dir.file("game.sav");
    ASSERT_TRUE(write_member(archive, "first.dat", {{'h', 'e', 'l'}, {'l', 'o'}}, ZIP_FORMAT_PLAIN));
    ASSERT_TRUE(write_member(archive, "second.dat", {{1, 2, 3}}, ZIP_FORMAT_PLAIN));
    Bytes b = read_file(dir, "game.sav");
    ASSERT_EQ(b.size(), 268012u + 5 + 3);
    EXPECT_EQ(i32_at(b, 0), 3);
    EXPECT_EQ(i32_at(b, 4), 22);
    EXPECT_EQ(i32_at(b, 8), 2);
    EXPECT_EQ(i32_at(b, 12), 268012);
    EXPECT_EQ(i32_at(b, 16), 5);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[20]), "first.dat");
    EXPECT_EQ(i32_at(b, 12 + 268), 268012 + 5);
    EXPECT_EQ(i32_at(b, 16 + 268), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[20 + 268]), "second.dat");
    for (size_t i = 20 + std::strlen("first.dat"); i < 12 + 268; ++i) ASSERT_EQ(b[i], 0) << i;
    for (size_t i = 12 + 2 * 268; i < 268012; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(Bytes(b.begin() + 268012, b.end()), (Bytes{'h', 'e', 'l', 'l', 'o', 1, 2, 3}));
    EXPECT_EQ(read_member(archive, "first.dat", 2), (Bytes{'h', 'e', 'l', 'l', 'o'}));
}

TEST(Zipdir, RunLengthCodeStoresRunsAndLiterals) {
    struct Case {
        const char* what;
        std::vector<Bytes> pieces;
        Bytes stored;
    };
    const Bytes zeros300(300, 0);
    const std::vector<Case> cases = {
        {"300 zeros", {zeros300}, {0xFF, 0x00, 0xFF, 0x00, 0xAE, 0x00}},
        {"single high byte", {{0x90}}, {0x81, 0x90}},
        {"single low byte", {{0x41}}, {0x41}},
        {"pair", {{0x41, 0x41}}, {0x82, 0x41}},
        {"128 alone", {{0x80}}, {0x80}},
        {"129 alone", {{0x81}}, {0x81, 0x81}},
        {"run of 127", {Bytes(127, 7)}, {0xFF, 0x07}},
        {"run of 128 cut at 127", {Bytes(128, 7)}, {0xFF, 0x07, 0x07}},
        {"run of 128 high bytes", {Bytes(128, 0xC8)}, {0xFF, 0xC8, 0x81, 0xC8}},
        {"run across two writes", {{5, 5}, {5, 5, 6}}, {0x84, 0x05, 0x06}},
        {"mixed", {{1, 2, 2, 0xFF}}, {0x01, 0x82, 0x02, 0x81, 0xFF}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        std::string archive = dir.file("rle.sav");
        ASSERT_TRUE(write_member(archive, "m", c.pieces, ZIP_FORMAT_RLE)) << c.what;
        Bytes b = read_file(dir, "rle.sav");
        Bytes plain;
        for (const Bytes& p : c.pieces) plain.insert(plain.end(), p.begin(), p.end());
        EXPECT_EQ(i32_at(b, 0), 4) << c.what;
        EXPECT_EQ(i32_at(b, 16), static_cast<int32_t>(plain.size())) << c.what;
        EXPECT_EQ(Bytes(b.begin() + 268012, b.end()), c.stored) << c.what;
        // Read back whole and one byte at a time (runs delivered in pieces).
        EXPECT_EQ(read_member(archive, "m", 4096), plain) << c.what;
        EXPECT_EQ(read_member(archive, "m", 1), plain) << c.what;
    }
}

TEST(Zipdir, LongCodedMemberCrossesBufferRefills) {
    TempFolder dir;
    std::string archive = dir.file("big.sav");
    Bytes data(450000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>((i * 7919u) >> ((i / 1000) % 3));
    ASSERT_TRUE(write_member(archive, "big.tmp", {data}, ZIP_FORMAT_RLE));
    EXPECT_EQ(read_member(archive, "big.tmp", 65536), data);
    EXPECT_EQ(zget_size(archive.c_str(), "*.tmp"), 450000);
}

// The stored form of bytes under the run-length rules, one byte at a time: a
// run of n equal bytes (cut at 127) is 128 + n and the byte, a single byte of
// 128 or less stands alone.
Bytes run_length_reference(const Bytes& plain) {
    Bytes out;
    for (size_t i = 0; i < plain.size();) {
        size_t n = 1;
        while (n < 127 && i + n < plain.size() && plain[i + n] == plain[i]) ++n;
        if (n == 1 && plain[i] <= 128) {
            out.push_back(plain[i]);
        } else {
            out.push_back(static_cast<unsigned char>(128 + n));
            out.push_back(plain[i]);
        }
        i += n;
    }
    return out;
}

// Distinct literals (each stored as one byte) to fill the stored stream up to
// a chosen point.
void add_literals(Bytes& b, size_t n) {
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(1 + i % 2));
}

TEST(Zipdir, CodedBlocksRoundTripAcrossRunsCallsAndRefills) {
    // Runs of low and high bytes, long and cut at 127, literal stretches and
    // lone high bytes, from a fixed seed.
    Bytes mixed;
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 214013u + 2531011u) >> 16 & 0x7FFF; };
    while (mixed.size() < 420000) {
        unsigned kind = next() % 4;
        unsigned char b = static_cast<unsigned char>(next());
        size_t n = kind == 0 ? 1 + next() % 400 : kind == 1 ? 1 + next() % 3 : 1 + next() % 60;
        if (kind == 2) {
            for (size_t i = 0; i < n; ++i) mixed.push_back(static_cast<unsigned char>(next() % 129));
        } else {
            mixed.insert(mixed.end(), n, b);
        }
    }
    // A run header as the last stored byte of the first 200,000-byte read,
    // its byte the first of the next; and a whole pair just before the edge.
    Bytes header_at_edge;
    add_literals(header_at_edge, 199999);
    header_at_edge.insert(header_at_edge.end(), 5, 0x07);
    add_literals(header_at_edge, 10);
    Bytes pair_before_edge;
    add_literals(pair_before_edge, 199998);
    pair_before_edge.insert(pair_before_edge.end(), 300, 0xE0);
    add_literals(pair_before_edge, 10);

    struct Case {
        const char* what;
        const Bytes& plain;
    };
    const std::vector<Case> cases = {
        {"mixed", mixed}, {"header at a refill edge", header_at_edge}, {"pair before a refill edge", pair_before_edge}};
    // Write calls of these sizes in turn (runs straddle the calls), read back
    // in these steps (runs and literals straddle the reads).
    const std::vector<size_t> write_sizes = {1, 3, 127, 128, 129, 4096, 199999, 200001};
    const std::vector<size_t> read_steps = {1, 7, 127, 128, 135, 65536, 200001};
    for (const Case& c : cases) {
        TempFolder dir;
        std::string archive = dir.file("blocks.sav");
        std::vector<Bytes> pieces;
        for (size_t at = 0, i = 0; at < c.plain.size(); ++i) {
            size_t n = std::min(write_sizes[i % write_sizes.size()], c.plain.size() - at);
            pieces.emplace_back(c.plain.begin() + at, c.plain.begin() + at + n);
            at += n;
        }
        ASSERT_TRUE(write_member(archive, "m", pieces, ZIP_FORMAT_RLE)) << c.what;
        Bytes stored = read_file(dir, "blocks.sav");
        ASSERT_GT(stored.size(), 268012u) << c.what;
        EXPECT_EQ(i32_at(stored, 16), static_cast<int32_t>(c.plain.size())) << c.what;
        EXPECT_TRUE(Bytes(stored.begin() + 268012, stored.end()) == run_length_reference(c.plain)) << c.what;
        for (size_t step : read_steps) EXPECT_TRUE(read_member(archive, "m", step) == c.plain) << c.what << " " << step;
        // Seeking decodes from the start and lands on the same bytes.
        ZFILE* z = zopen(archive.c_str(), "m", 0, 21, 4);
        ASSERT_NE(z, nullptr);
        for (long target : {200004L, 199998L, 0L, static_cast<long>(c.plain.size()) - 1, 123457L}) {
            ASSERT_EQ(zseek(z, target, 0), 0) << c.what << " " << target;
            unsigned char got[3] = {};
            size_t n = zread(got, 1, 3, z);
            ASSERT_EQ(n, std::min<size_t>(3, c.plain.size() - static_cast<size_t>(target))) << c.what;
            EXPECT_TRUE(Bytes(got, got + n) == Bytes(c.plain.begin() + target, c.plain.begin() + target + n))
                << c.what << " " << target;
        }
        zclose(&z);
    }
}

TEST(Zipdir, DuplicateMemberRefusedAndArchiveUnchanged) {
    for (int format : {ZIP_FORMAT_PLAIN, ZIP_FORMAT_RLE}) {
        TempFolder dir;
        std::string archive = dir.file("dup.sav");
        ASSERT_TRUE(write_member(archive, "general.dat", {{1, 2, 3}}, format));
        Bytes before = read_file(dir, "dup.sav");
        EXPECT_EQ(zopen(archive.c_str(), "general.dat", 1, 22, format), nullptr);
        EXPECT_EQ(read_file(dir, "dup.sav"), before);
    }
}

TEST(Zipdir, ThousandthMemberRefused) {
    TempFolder dir;
    Bytes image = directory_image(3, 22, 998, 1000);
    for (int i = 0; i < 998; ++i) set_entry(image, i, 268012, 0, ("m" + std::to_string(i)).c_str());
    write_file(dir, "full.sav", image);
    std::string archive = dir.file("full.sav");
    ASSERT_TRUE(write_member(archive, "last", {{9}}, ZIP_FORMAT_PLAIN));
    Bytes b = read_file(dir, "full.sav");
    EXPECT_EQ(i32_at(b, 8), 999);
    EXPECT_EQ(zopen(archive.c_str(), "one.more", 1, 22, 3), nullptr);
    EXPECT_EQ(i32_at(read_file(dir, "full.sav"), 8), 999);
    EXPECT_EQ(read_member(archive, "last", 16), Bytes{9});
}

TEST(Zipdir, EmptyMemberIsNotRecorded) {
    TempFolder dir;
    std::string archive = dir.file("e.sav");
    ZFILE* z = zopen(archive.c_str(), "nothing", 1, 22, 4);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(ztell(z), 0);
    EXPECT_EQ(zclose(&z), 1);
    EXPECT_EQ(i32_at(read_file(dir, "e.sav"), 8), 0);
    EXPECT_EQ(zopen(archive.c_str(), "nothing", 0, 21, 4), nullptr);
}

TEST(Zipdir, ReadOfWholeElementsNearTheEnd) {
    for (int format : {ZIP_FORMAT_PLAIN, ZIP_FORMAT_RLE}) {
        TempFolder dir;
        std::string archive = dir.file("r.sav");
        ASSERT_TRUE(write_member(archive, "m", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, format));
        ZFILE* z = zopen(archive.c_str(), "m", 0, 21, 4);
        ASSERT_NE(z, nullptr);
        unsigned char buf[40] = {};
        ASSERT_EQ(zread(buf, 1, 4, z), 4u);
        EXPECT_EQ(ztell(z), 4);
        EXPECT_EQ(zread(buf, 4, 10, z), 1u) << format;
        if (format == ZIP_FORMAT_PLAIN) {
            EXPECT_EQ(ztell(z), 8);
            EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{5, 6, 7, 8}));
        } else {
            EXPECT_EQ(ztell(z), 10);
            EXPECT_EQ(Bytes(buf, buf + 6), (Bytes{5, 6, 7, 8, 9, 10}));
        }
        zclose(&z);
    }
}

TEST(Zipdir, SeekWithinMemberOnly) {
    struct Case {
        int origin;
        long offset;
        int result;
        long position;  // after the seek (unchanged when refused)
    };
    // Member of 10 bytes; each case starts from position 3.
    const std::vector<Case> cases = {
        {0, 0, 0, 0}, {0, 9, 0, 9}, {0, 10, -1, 3}, {0, -1, -1, 3}, {1, 2, 0, 5}, {1, -3, 0, 0},
        {1, 7, -1, 3}, {2, -1, 0, 9}, {2, -10, 0, 0}, {2, 0, -1, 3}, {3, 0, -1, 3},
    };
    for (int format : {ZIP_FORMAT_PLAIN, ZIP_FORMAT_RLE}) {
        TempFolder dir;
        std::string archive = dir.file("s.sav");
        ASSERT_TRUE(write_member(archive, "m", {{0, 0, 0, 10, 11, 12, 13, 13, 13, 19}}, format));
        for (const Case& c : cases) {
            ZFILE* z = zopen(archive.c_str(), "m", 0, 21, 4);
            ASSERT_NE(z, nullptr);
            EXPECT_EQ(zseek(z, 0, 0), 0);
            unsigned char skip[3];
            ASSERT_EQ(zread(skip, 1, 3, z), 3u);
            EXPECT_EQ(zseek(z, c.offset, c.origin), c.result) << format << " " << c.origin << " " << c.offset;
            EXPECT_EQ(ztell(z), c.position) << format << " " << c.origin << " " << c.offset;
            unsigned char next = 0;
            ASSERT_EQ(zread(&next, 1, 1, z), 1u);
            const unsigned char member[] = {0, 0, 0, 10, 11, 12, 13, 13, 13, 19};
            EXPECT_EQ(next, member[c.position]) << format << " " << c.origin << " " << c.offset;
            zclose(&z);
        }
    }
    EXPECT_EQ(zseek(nullptr, 0, 0), -1);
    EXPECT_EQ(ztell(nullptr), -1);
}

TEST(Zipdir, HandlesRefuseTheWrongDirection) {
    TempFolder dir;
    std::string archive = dir.file("d.sav");
    ZFILE* w = zopen(archive.c_str(), "m", 1, 22, 3);
    ASSERT_NE(w, nullptr);
    unsigned char b[4] = {1, 2, 3, 4};
    EXPECT_EQ(zwrite(b, 1, 4, w), 4u);
    EXPECT_EQ(zread(b, 1, 4, w), 0u);
    EXPECT_EQ(zseek(w, 0, 0), -1);
    EXPECT_EQ(zclose(&w), 1);
    ZFILE* r = zopen(archive.c_str(), "m", 0, 21, 4);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(zwrite(b, 1, 4, r), 0u);
    zclose(&r);
    ZFILE* none = nullptr;
    EXPECT_EQ(zclose(&none), 0);
    EXPECT_EQ(zclose(nullptr), 0);
    EXPECT_EQ(zopen(archive.c_str(), "x", 1, ZIP_KIND_NONE, 3), nullptr);
}

TEST(Zipdir, KindAndSizeOfArchives) {
    TempFolder dir;
    std::string archive = dir.file("k.qst");
    ASSERT_TRUE(write_member(archive, "a.tmp", {Bytes(10, 1)}, ZIP_FORMAT_RLE, ZIP_KIND_QUICK_START));
    ASSERT_TRUE(write_member(archive, "b.TMP", {Bytes(20, 2)}, ZIP_FORMAT_RLE, ZIP_KIND_QUICK_START));
    ASSERT_TRUE(write_member(archive, "general.dat", {Bytes(40, 3)}, ZIP_FORMAT_RLE, ZIP_KIND_QUICK_START));
    EXPECT_EQ(zget_kind(archive.c_str()), 23);
    EXPECT_EQ(zget_size(archive.c_str(), "*.tmp"), 30);
    EXPECT_EQ(zget_size(archive.c_str(), "*"), 70);
    EXPECT_EQ(zget_size(archive.c_str(), "gen"), 40);
    EXPECT_EQ(zget_kind(dir.file("missing.sav").c_str()), 20);
    EXPECT_EQ(zget_size(dir.file("missing.sav").c_str(), "*"), 0);
    write_file(dir, "text.sav", Bytes(300000, 'x'));
    EXPECT_EQ(zget_kind(dir.file("text.sav").c_str()), 20);
    write_file(dir, "short.sav", Bytes{3, 0, 0, 0, 22});
    EXPECT_EQ(zget_kind(dir.file("short.sav").c_str()), 20);
}

TEST(Zipdir, OldFormatArchiveIsReadAndNeverWritten) {
    TempFolder dir;
    Bytes image = directory_image(2, 22, 2, 250);
    // Member "a": 5 x 0x33 coded, then member "b": literal 1 2.
    set_entry(image, 0, 67012, 5, "a");
    set_entry(image, 1, 67014, 2, "b");
    image.insert(image.end(), {0x85, 0x33, 0x01, 0x02});
    write_file(dir, "old.sav", image);
    std::string archive = dir.file("old.sav");
    EXPECT_EQ(zget_kind(archive.c_str()), 22);
    EXPECT_EQ(read_member(archive, "a", 3), Bytes(5, 0x33));
    EXPECT_EQ(read_member(archive, "b", 3), (Bytes{1, 2}));
    EXPECT_EQ(zopen(archive.c_str(), "c", 1, 22, 4), nullptr);
    EXPECT_EQ(read_file(dir, "old.sav"), image);
}

TEST(Zipdir, DamagedDirectoriesAreRefused) {
    struct Case {
        const char* what;
        int32_t count;
        int32_t offset;
        int32_t length;
        bool terminate_name;
    };
    const std::vector<Case> cases = {
        {"count above 999", 1000, 268012, 4, true},
        {"negative count", -1, 268012, 4, true},
        {"offset inside the directory", 1, 100, 4, true},
        {"offset past the end", 1, 400000, 4, true},
        {"length past the end", 1, 268012, 5, true},
        {"negative length", 1, 268012, -4, true},
        {"unterminated name", 1, 268012, 4, false},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        Bytes image = directory_image(3, 22, c.count, 1000);
        set_entry(image, 0, c.offset, c.length, "m");
        if (!c.terminate_name) std::memset(&image[12 + 8], 'x', 260);
        image.insert(image.end(), {1, 2, 3, 4});
        write_file(dir, "bad.sav", image);
        std::string archive = dir.file("bad.sav");
        EXPECT_EQ(zopen(archive.c_str(), "m", 0, 21, 4), nullptr) << c.what;
        EXPECT_EQ(zget_kind(archive.c_str()), 20) << c.what;
        EXPECT_EQ(zextract(archive.c_str(), dir.path().c_str(), "*"), 0) << c.what;
        EXPECT_EQ(zopen(archive.c_str(), "new", 1, 22, 3), nullptr) << c.what;
        EXPECT_EQ(read_file(dir, "bad.sav"), image) << c.what;
    }
}

TEST(Zipdir, MatchNames) {
    struct Case {
        const char* pattern;
        const char* name;
        int match;
    };
    const std::vector<Case> cases = {
        {"*.tmp", "league.tmp", 1}, {"*.tmp", "LEAGUE.TMP", 1}, {"*.tmp", "tmp", 0}, {"*.tmp", "a.b.tmpx", 1},
        {"*.tmp", "a.tmp.dat", 0},  {"*", "anything", 1},        {"*", "{ Empty }", 0}, {"", "x", 1},
        {"gen", "general.dat", 1},  {"game", "general.dat", 0},  {"*x", "abx", 0},      {"*.lng", "eng.lng", 1},
        {"Index.dat", "index.dat", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(zmatch_name(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Zipdir, PackAndExtractFolders) {
    TempFolder src, dst;
    write_file(src, "one.tmp", Bytes(1000, 1));
    write_file(src, "two.tmp", Bytes{1, 2, 3});
    write_file(src, "keep.dat", Bytes{9});
    std::filesystem::create_directory(src.file("sub.tmp"));
    std::string archive = dst.file("p.sav");
    ASSERT_EQ(zpack(archive.c_str(), src.path().c_str(), "*.tmp", 22, 4), 1);
    EXPECT_EQ(zget_size(archive.c_str(), "*"), 1003);
    EXPECT_EQ(zpack(archive.c_str(), src.path().c_str(), "*.none", 22, 4), 0);
    TempFolder out;
    ASSERT_EQ(zextract(archive.c_str(), out.path().c_str(), "*.tmp"), 1);
    EXPECT_EQ(read_file(out, "one.tmp"), Bytes(1000, 1));
    EXPECT_EQ(read_file(out, "two.tmp"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(out.file("keep.dat")));
    EXPECT_EQ(zextract(archive.c_str(), out.path().c_str(), "*.lng"), 0);
    // Packing the same files again fails: the members are already there.
    EXPECT_EQ(zpack(archive.c_str(), src.path().c_str(), "one.tmp", 22, 4), 0);
}

TEST(Zipdir, MemberNamesNeverLeaveTheFolder) {
    for (const char* bad : {"../escape.tmp", "sub/inner.tmp", "..", "a\\b.tmp"}) {
        TempFolder dir;
        std::filesystem::create_directory(dir.file("out"));
        std::filesystem::create_directory(dir.file("out/sub"));
        Bytes image = directory_image(3, 22, 1, 1000);
        set_entry(image, 0, 268012, 2, bad);
        image.insert(image.end(), {'h', 'i'});
        write_file(dir, "evil.sav", image);
        EXPECT_EQ(zextract(dir.file("evil.sav").c_str(), dir.file("out").c_str(), "*"), 0) << bad;
        EXPECT_FALSE(std::filesystem::exists(dir.file("escape.tmp"))) << bad;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/sub/inner.tmp"))) << bad;
        EXPECT_EQ(zopen(dir.file("new.sav").c_str(), bad, 1, 22, 3), nullptr) << bad;
    }
}

TEST(Zipdir, ArchiveWrittenAsideReplacesTheOldOne) {
    TempFolder dir;
    std::string final_path = dir.file("game.sav");
    std::string aside = dir.file("game.sav.new");
    ASSERT_TRUE(write_member(final_path, "general.dat", {{1}}, ZIP_FORMAT_PLAIN));
    Bytes old = read_file(dir, "game.sav");
    // A save that fails part-way leaves the old archive alone.
    ASSERT_TRUE(write_member(aside, "general.dat", {{2, 2}}, ZIP_FORMAT_RLE));
    EXPECT_EQ(zopen(aside.c_str(), "general.dat", 1, 22, 4), nullptr);
    EXPECT_EQ(read_file(dir, "game.sav"), old);
    EXPECT_EQ(zreplace(aside.c_str(), final_path.c_str()), 1);
    EXPECT_EQ(read_member(final_path, "general.dat", 8), (Bytes{2, 2}));
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_EQ(zreplace(aside.c_str(), final_path.c_str()), 0);
    EXPECT_EQ(read_member(final_path, "general.dat", 8), (Bytes{2, 2}));
}

TEST(Zipdir, ANewArchiveIsNeverMadeThroughALink) {
    TempFolder dir, outside;
    // A dangling link at the archive's name would create the file it names.
    const std::string link = dir.file("game.sav");
    ASSERT_EQ(symlink(outside.file("made.sav").c_str(), link.c_str()), 0);
    EXPECT_EQ(zopen(link.c_str(), "general.dat", 1, 22, ZIP_FORMAT_PLAIN), nullptr);
    EXPECT_FALSE(std::filesystem::exists(outside.file("made.sav")));
    // A link at the written name is not moved in place of the archive.
    const std::string final_path = dir.file("kept.sav");
    ASSERT_TRUE(write_member(final_path, "general.dat", {{1}}, ZIP_FORMAT_PLAIN));
    const Bytes old = read_file(dir, "kept.sav");
    ASSERT_TRUE(write_member(outside.file("other.sav"), "general.dat", {{2}}, ZIP_FORMAT_PLAIN));
    const std::string aside = dir.file("kept.sav.new");
    ASSERT_EQ(symlink(outside.file("other.sav").c_str(), aside.c_str()), 0);
    EXPECT_EQ(zreplace(aside.c_str(), final_path.c_str()), 0);
    EXPECT_EQ(read_file(dir, "kept.sav"), old);
    EXPECT_TRUE(std::filesystem::is_symlink(aside));
}

namespace {

// A member of several megabytes that codes into many stored pieces: long and
// short runs, literals of both halves of the byte range, and a long stretch
// of single high bytes (stored as header and byte pairs with no literal
// among them).
Bytes mixed_member(size_t size, uint32_t seed) {
    Bytes b;
    b.reserve(size);
    uint32_t x = seed;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    while (b.size() < size) {
        uint32_t kind = next() % 5;
        size_t n = 1 + next() % 300;
        if (kind == 0) {
            b.insert(b.end(), n, static_cast<unsigned char>(next()));
        } else if (kind == 1) {
            for (size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(next() % 129));
        } else if (kind == 2) {
            for (size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(next()));
        } else if (kind == 3 && next() % 40 == 0) {
            for (size_t i = 0; i < 700000; ++i) b.push_back(static_cast<unsigned char>(200 + i % 2));
        } else {
            b.insert(b.end(), 1 + next() % 3, 0);
        }
    }
    b.resize(size);
    return b;
}

// The bytes of a member read in steps of the given size while the archive is
// preloaded; held tells whether the bytes came from the preload.
Bytes read_preloaded(const std::string& archive, const char* name, size_t step, bool* held) {
    EXPECT_EQ(zpreload(archive.c_str()), 1);
    Bytes out;
    ZFILE* z = zopen(archive.c_str(), name, 0, 21, 4);
    if (z) {
        Bytes buf(step);
        size_t n;
        while ((n = zread(buf.data(), 1, step, z)) > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
        if (held) *held = z->preloaded != nullptr;
        zclose(&z);
    }
    zpreload_drop();
    return out;
}

struct CODED_ARCHIVE {
    TempFolder dir;
    std::string path = dir.file("coded.sav");
    std::vector<std::pair<std::string, Bytes>> members = {
        {"staff.dat", mixed_member(3000000, 7)},
        {"tiny.dat", Bytes{5, 5, 5, 200, 1}},
        {"zeros.dat", Bytes(1000000, 0)},
        {"last.dat", mixed_member(900000, 11)},
    };
    CODED_ARCHIVE() {
        for (const auto& [name, bytes] : members) {
            // Written in uneven pieces, as a save does.
            std::vector<Bytes> pieces;
            for (size_t at = 0; at < bytes.size(); at += 123457)
                pieces.emplace_back(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + 123457));
            EXPECT_TRUE(write_member(path, name.c_str(), pieces, ZIP_FORMAT_RLE));
        }
    }
};

}  // namespace

TEST(ZipdirPreload, MembersReadFromThePreloadAreTheBytesWritten) {
    CODED_ARCHIVE a;
    for (const auto& [name, bytes] : a.members) {
        for (size_t step : {size_t{1} << 22, size_t{65536}, size_t{4099}}) {
            bool held = false;
            Bytes got = read_preloaded(a.path, name.c_str(), step, &held);
            EXPECT_TRUE(held) << name;
            EXPECT_TRUE(got == bytes) << name << " in steps of " << step;
        }
    }
    // Reads of whole elements near the end, and seeks, as from the file.
    const Bytes& staff = a.members[0].second;
    ASSERT_EQ(zpreload(a.path.c_str()), 1);
    ZFILE* z = zopen(a.path.c_str(), "staff.dat", 0, 21, 4);
    ASSERT_NE(z, nullptr);
    struct { long at; size_t size, count; } cases[] = {
        {2999990, 4, 5},  // 10 bytes left: two whole elements and two bytes
        {1500001, 110, 3},
        {0, 1, 16},
        {2999999, 1, 8},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(zseek(z, c.at, 0), 0);
        Bytes buf(c.size * c.count, 0xEE);
        size_t left = std::min(buf.size(), static_cast<size_t>(3000000 - c.at));
        EXPECT_EQ(zread(buf.data(), c.size, c.count, z), left / c.size) << c.at;
        EXPECT_EQ(ztell(z), c.at + static_cast<long>(left));
        EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + left, staff.begin() + c.at)) << c.at;
    }
    EXPECT_NE(zseek(z, 3000000, 0), 0);
    EXPECT_NE(zseek(z, -1, 0), 0);
    zpreload_drop();
    // A handle keeps its member after the preload is dropped.
    ASSERT_EQ(zseek(z, 17, 0), 0);
    uint8_t b = 0;
    EXPECT_EQ(zread(&b, 1, 1, z), 1u);
    EXPECT_EQ(b, staff[17]);
    zclose(&z);
}

TEST(ZipdirPreload, OnlyCodedArchivesArePreloaded) {
    TempFolder dir;
    std::string plain = dir.file("plain.sav");
    ASSERT_TRUE(write_member(plain, "a.dat", {Bytes(1000, 3)}, ZIP_FORMAT_PLAIN));
    EXPECT_EQ(zpreload(plain.c_str()), 0);
    EXPECT_TRUE(read_member(plain, "a.dat", 100) == Bytes(1000, 3));
    EXPECT_EQ(zpreload(dir.file("missing.sav").c_str()), 0);
    EXPECT_EQ(zpreload(nullptr), 0);
    zpreload_drop();
}

TEST(ZipdirPreload, WritingIntoThePreloadedArchiveDropsThePreload) {
    CODED_ARCHIVE a;
    ASSERT_EQ(zpreload(a.path.c_str()), 1);
    ASSERT_TRUE(write_member(a.path, "new.dat", {Bytes(5000, 9)}, ZIP_FORMAT_RLE));
    ZFILE* z = zopen(a.path.c_str(), "tiny.dat", 0, 21, 4);
    ASSERT_NE(z, nullptr);
    uint8_t b[5] = {};
    EXPECT_EQ(zread(b, 1, 5, z), 5u);
    EXPECT_EQ(z->preloaded, nullptr);
    zclose(&z);
    zpreload_drop();
    EXPECT_TRUE(read_member(a.path, "new.dat", 999) == Bytes(5000, 9));
    // An archive put in place of the preloaded one is read as it now is.
    ASSERT_EQ(zpreload(a.path.c_str()), 1);
    std::string aside = a.dir.file("aside.sav");
    ASSERT_TRUE(write_member(aside, "tiny.dat", {Bytes{1, 2, 3}}, ZIP_FORMAT_RLE));
    ASSERT_EQ(zreplace(aside.c_str(), a.path.c_str()), 1);
    EXPECT_TRUE(read_member(a.path, "tiny.dat", 2) == (Bytes{1, 2, 3}));
    zpreload_drop();
}

// A damaged coded member reads through the preload exactly as from the file:
// the same bytes, stopping at the same place, and never more than its
// recorded length.
TEST(ZipdirPreload, DamagedMembersReadAsWithoutThePreload) {
    struct DAMAGE {
        const char* what;
        const char* member;
        int entry;             // directory entry whose length changes
        int32_t length_change;  // added to the recorded length
        size_t cut;            // bytes cut from the end of the file
    };
    const DAMAGE cases[] = {
        {"file cut short inside the last member", "last.dat", 3, 0, 20000},
        {"file cut by one byte", "last.dat", 3, 0, 1},
        {"recorded length shorter than the coded bytes", "staff.dat", 0, -1000, 0},
        {"recorded length past the member's coded bytes", "staff.dat", 0, 5000, 0},
        {"recorded length past the member's coded bytes", "tiny.dat", 1, 100, 0},
    };
    for (const DAMAGE& d : cases) {
        CODED_ARCHIVE a;
        Bytes image = read_file(a.dir, "coded.sav");
        size_t at = 12 + 268 * static_cast<size_t>(d.entry) + 4;
        put_i32(image, at, i32_at(image, at) + d.length_change);
        image.resize(image.size() - d.cut);
        write_file(a.dir, "coded.sav", image);
        Bytes expected = read_member(a.path, d.member, 65536);
        bool held = true;
        Bytes got = read_preloaded(a.path, d.member, 65536, &held);
        EXPECT_FALSE(held) << d.what;
        EXPECT_TRUE(got == expected) << d.what << ": " << got.size() << " bytes against " << expected.size();
        EXPECT_LE(got.size(), static_cast<size_t>(i32_at(image, at))) << d.what;
        if (d.cut > 0) EXPECT_LT(got.size(), static_cast<size_t>(i32_at(image, at))) << d.what;
        // The members that are whole still come from the preload.
        for (const auto& [name, bytes] : a.members) {
            if (name == "tiny.dat" || name == "zeros.dat") {
                bool whole = false;
                if (d.entry == 1 && name == "tiny.dat") continue;
                EXPECT_TRUE(read_preloaded(a.path, name.c_str(), 4096, &whole) == bytes) << d.what << " " << name;
                EXPECT_TRUE(whole) << d.what << " " << name;
            }
        }
    }
}
