#include "file_llist.h"
#include "llist.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> walk(LLIST& list) {
    std::vector<std::string> out;
    list.rewind();
    for (int i = 0; i < 1000; ++i) {
        auto* data = static_cast<const char*>(list.get_next());
        if (!data) break;
        out.emplace_back(data);
    }
    return out;
}

void add_text(LLIST& list, const char* text) { list.add_copy(text, static_cast<int32_t>(std::strlen(text) + 1)); }

}

TEST(LinkedList, AddsWalksAndCountsInOrder) {
    LLIST list;
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.get_next(), nullptr);
    char text[] = "one";
    void* copy = list.add_copy(text, 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.head, list.tail);
    text[0] = 'X';  // the list holds its own copy
    add_text(list, "two");
    add_text(list, "three");
    EXPECT_EQ(walk(list), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(list.get_next(), nullptr);
    EXPECT_EQ(list.get_current(), nullptr);

    // Walking backwards from the tail.
    list.cursor = list.tail;
    EXPECT_STREQ(static_cast<char*>(list.get_current()), "three");
    EXPECT_STREQ(static_cast<char*>(list.get_prev()), "three");
    EXPECT_STREQ(static_cast<char*>(list.get_prev()), "two");
    EXPECT_STREQ(static_cast<char*>(list.get_prev()), "one");
    EXPECT_EQ(list.get_prev(), nullptr);

    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.cursor, nullptr);
}

TEST(LinkedList, RemovingKeepsTheListAndTheWalkConsistent) {
    LLIST list;
    for (const char* t : {"a", "b", "c", "d"}) add_text(list, t);
    // Remove the node under the cursor during a walk: the walk goes on with the next.
    list.rewind();
    list.get_next();  // a
    EXPECT_EQ(list.remove_node(list.cursor), 1);  // b
    EXPECT_STREQ(static_cast<char*>(list.get_next()), "c");
    EXPECT_EQ(list.count, 3);

    // remove_matching compares as many bytes as the node holds.
    EXPECT_EQ(list.remove_matching("dXYZ"), 0);  // "d" holds "d\0"
    EXPECT_EQ(list.remove_matching("d\0more"), 1);
    EXPECT_EQ(list.tail->prev, list.head);
    EXPECT_EQ(list.remove_matching("a"), 1);
    EXPECT_EQ(walk(list), (std::vector<std::string>{"c"}));
    EXPECT_EQ(list.head, list.tail);
    EXPECT_EQ(list.remove_matching("zz"), 0);
    EXPECT_EQ(list.remove_matching("c"), 1);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.count, 0);

    // A node of length 0 matches anything.
    add_text(list, "x");
    list.add_copy(nullptr, 0);
    EXPECT_EQ(list.remove_matching("nothing like it"), 1);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.remove_node(nullptr), 0);
}

TEST(LinkedList, RefusesNodesPastItsCountAndBlocksTooLong) {
    LLIST list;
    std::vector<char> big(40000, 'b');
    EXPECT_NE(list.add_copy(big.data(), 32767), nullptr);
    EXPECT_EQ(list.add_copy(big.data(), 32768), nullptr);
    EXPECT_EQ(list.add_copy(big.data(), -1), nullptr);
    EXPECT_EQ(list.add_copy(nullptr, 5), nullptr);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.head->length, 32767);
    list.clear();
    int32_t value = 0;
    for (int32_t i = 0; i < LLIST::max_count; ++i) {
        value = i;
        ASSERT_NE(list.add_copy(&value, 4), nullptr) << i;
    }
    EXPECT_EQ(list.count, 32767);
    EXPECT_EQ(list.add_copy(&value, 4), nullptr);
    EXPECT_EQ(list.count, 32767);
    EXPECT_EQ(*static_cast<int32_t*>(list.tail->data), 32766);
}

TEST(LinkedList, CopyFromAndMove) {
    LLIST source;
    for (const char* t : {"x", "yy", "zzz"}) add_text(source, t);
    LLIST copy;
    add_text(copy, "old");
    copy.copy_from(source);
    EXPECT_EQ(walk(copy), (std::vector<std::string>{"x", "yy", "zzz"}));
    EXPECT_EQ(source.cursor, nullptr);
    EXPECT_EQ(copy.head->length, 2);
    EXPECT_NE(copy.head->data, source.head->data);

    // The copy stops at a node without data.
    std::free(source.head->next->data);
    source.head->next->data = nullptr;
    copy.copy_from(source);
    EXPECT_EQ(walk(copy), (std::vector<std::string>{"x"}));
    source.head->next->data = std::malloc(1);

    LLIST moved(std::move(copy));
    EXPECT_EQ(copy.count, 0);
    EXPECT_EQ(walk(moved), (std::vector<std::string>{"x"}));
}

namespace {

constexpr int32_t record_size = 8;

struct Record {
    char bytes[record_size];
};

Record rec(char c) {
    Record r;
    std::memset(r.bytes, c, record_size);
    return r;
}

std::string letters(LLIST* list) {
    std::string out;
    if (!list) return "null";
    list->rewind();
    for (int i = 0; i < 100; ++i) {
        auto* r = static_cast<Record*>(list->get_next());
        if (!r) break;
        out += r->bytes[0];
    }
    delete list;
    return out;
}

int32_t next_offset_at(const std::string& path, int32_t node) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, node + record_size, SEEK_SET);
    unsigned char b[4] = {};
    size_t got = std::fread(b, 1, 4, f);
    std::fclose(f);
    if (got != 4) return -99;
    return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

long file_size(const std::string& path) {
    std::error_code error;
    return static_cast<long>(std::filesystem::file_size(path, error));
}

}

TEST(FileList, ChainsOfRecordsShareOneFile) {
    TempFolder tmp;
    FILE_LLIST file(tmp.file("history.tmp").c_str(), record_size);
    EXPECT_STREQ(file.path, tmp.file("history.tmp").c_str());
    int32_t first_a = -1, last_a = -1, first_b = -1, last_b = -1;
    EXPECT_EQ(file.get_nodes(first_a, last_a), nullptr);
    Record r = rec('A');
    ASSERT_EQ(file.add_node(&first_a, &last_a, &r), 1);
    EXPECT_EQ(first_a, 0);
    EXPECT_EQ(last_a, 0);
    r = rec('x');
    ASSERT_EQ(file.add_node(&first_b, &last_b, &r), 1);
    EXPECT_EQ(first_b, 12);
    r = rec('B');
    ASSERT_EQ(file.add_node(&first_a, &last_a, &r), 1);
    EXPECT_EQ(last_a, 24);
    EXPECT_EQ(next_offset_at(file.path, 0), 24);
    EXPECT_EQ(next_offset_at(file.path, 24), -1);
    r = rec('y');
    ASSERT_EQ(file.add_node(&first_b, &last_b, &r), 1);
    EXPECT_EQ(letters(file.get_nodes(first_a, last_a)), "AB");
    EXPECT_EQ(letters(file.get_nodes(first_b, last_b)), "xy");
    EXPECT_EQ(letters(file.get_nodes(first_a, first_a)), "A");
    EXPECT_EQ(file_size(file.path), 4 * 12);
}

TEST(FileList, RewoundChainReusesOldNodesInOrder) {
    TempFolder tmp;
    FILE_LLIST file(tmp.file("w.tmp").c_str(), record_size);
    int32_t first = -1, last = -1;
    for (char c : {'A', 'B', 'C'}) {
        Record r = rec(c);
        ASSERT_EQ(file.add_node(&first, &last, &r), 1);
    }
    FILE_LLIST::rewind(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, -1);
    for (char c : {'D', 'E'}) {
        Record r = rec(c);
        ASSERT_EQ(file.add_node(&first, &last, &r), 1);
    }
    // D and E stand in the nodes of A and B; E's node still points at C's.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 12);
    EXPECT_EQ(next_offset_at(file.path, 12), 24);
    EXPECT_EQ(letters(file.get_nodes(first, last)), "DE");
    EXPECT_EQ(file_size(file.path), 36);
    // A third record reuses C's node.
    Record f = rec('F');
    ASSERT_EQ(file.add_node(&first, &last, &f), 1);
    EXPECT_EQ(last, 24);
    EXPECT_EQ(file_size(file.path), 36);
    EXPECT_EQ(letters(file.get_nodes(first, last)), "DEF");
}

TEST(FileList, ListFormWritesContiguousNodesAndEndsReuse) {
    TempFolder tmp;
    FILE_LLIST file(tmp.file("l.tmp").c_str(), record_size);
    int32_t first = -1, last = -1;
    LLIST records;
    for (char c : {'A', 'B', 'C'}) {
        Record r = rec(c);
        records.add_copy(&r, record_size);
    }
    ASSERT_EQ(file.add_node(&first, &last, &records), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 24);
    EXPECT_EQ(next_offset_at(file.path, 0), 12);
    EXPECT_EQ(next_offset_at(file.path, 12), 24);
    EXPECT_EQ(next_offset_at(file.path, 24), -1);
    EXPECT_EQ(letters(file.get_nodes(first, last)), "ABC");

    // Rewrite the rewound chain with D, E, G: D in A's node, E in B's node
    // (then marked as the end), G appended at the end of the file.
    FILE_LLIST::rewind(&first, &last);
    LLIST again;
    for (char c : {'D', 'E', 'G'}) {
        Record r = rec(c);
        again.add_copy(&r, record_size);
    }
    ASSERT_EQ(file.add_node(&first, &last, &again), 1);
    EXPECT_EQ(again.count, 2);  // the caller's list lost its first record
    EXPECT_EQ(letters(file.get_nodes(first, last)), "DEG");
    EXPECT_EQ(last, 36);
    EXPECT_EQ(next_offset_at(file.path, 12), 36);
    EXPECT_EQ(file_size(file.path), 48);

    LLIST empty;
    int32_t f2 = -1, l2 = -1;
    EXPECT_EQ(file.add_node(&f2, &l2, &empty), 1);
    EXPECT_EQ(l2, -1);
}

TEST(FileList, FailuresAreReportedWithTheirLineAndText) {
    TempFolder tmp;
    testing::internal::CaptureStderr();
    FILE_LLIST missing_folder(tmp.file("no/such/x.tmp").c_str(), record_size);
    int32_t first = -1, last = -1;
    Record r = rec('A');
    EXPECT_EQ(missing_folder.add_node(&first, &last, &r), 0);
    EXPECT_EQ(first, -1);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report,
              "Disk I/O Error: Unable to access data from disk.\nDebug Info: v3.86 file_llist.cpp 88 "
              "(FILE_LLIST::add_node() : Cannot append to file)\nUnable to access required data from disk, this could "
              "be caused by the file containing the data being locked or corrupted.\n");

    FILE_LLIST file(tmp.file("d.tmp").c_str(), record_size);
    first = 0;
    last = -1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.add_node(&first, &last, &r), 0);  // rewound chain in a file not there
    EXPECT_EQ(file.get_nodes(0, 0), nullptr);
    report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Disk Space Error: Unable to write data to disk.\nDebug Info: v3.86 file_llist.cpp 127 "
                          "(FILE_LLIST::add_node() : Cannot open file)"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("file_llist.cpp 554 (FILE_LLIST::get_nodes() : Could not open file)"), std::string::npos);

    // Damaged links: a first offset outside the file, a link into the middle
    // of nowhere, a chain whose links run in a circle.
    first = last = -1;
    for (char c : {'A', 'B'}) {
        Record x = rec(c);
        ASSERT_EQ(file.add_node(&first, &last, &x), 1);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.get_nodes(5000, 12), nullptr);
    int32_t bad_first = 5000, bad_last = -1;
    EXPECT_EQ(file.add_node(&bad_first, &bad_last, &r), 0);
    EXPECT_EQ(bad_last, -1);
    {
        FILE* f = std::fopen(file.path, "r+b");
        std::fseek(f, 12 + record_size, SEEK_SET);
        const unsigned char loop[4] = {0, 0, 0, 0};  // B points back at A
        std::fwrite(loop, 1, 4, f);
        std::fclose(f);
    }
    EXPECT_EQ(file.get_nodes(0, 999), nullptr);
    report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("file_llist.cpp 566 (FILE_LLIST::get_nodes() : Could not read data)"), std::string::npos);
    EXPECT_NE(report.find("file_llist.cpp 134 (FILE_LLIST::add_node() : Cannot seek to first node)"),
              std::string::npos);
    EXPECT_NE(report.find("file_llist.cpp 592 (FILE_LLIST::get_nodes() : Could not read data)"), std::string::npos);
    EXPECT_EQ(file_size(file.path), 24);
}
