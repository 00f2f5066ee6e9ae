#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The byte layout of "language.ldb": a header (version, text count, language
// count, language ids), then one record per text holding the English
// template, its argument format and one block per further language (the
// translation and the order of its arguments). Every number is a 32-bit
// integer in the file's byte order; a file ending in F1 FF FF F1 is
// big-endian, any other ending little-endian.

constexpr std::size_t LDB_TEXT_SIZE = 550;
constexpr std::size_t LDB_FORMAT_SIZE = 30;
constexpr std::size_t LDB_ORDER_COUNT = 10;
constexpr std::size_t LDB_BLOCK_SIZE = LDB_TEXT_SIZE + 4 * LDB_ORDER_COUNT;
constexpr std::size_t LDB_ENGLISH_SIZE = LDB_TEXT_SIZE + LDB_FORMAT_SIZE;
constexpr std::size_t LDB_HEADER_SIZE = 12;
constexpr int32_t LDB_MAX_LANGUAGES = 11;
constexpr uint32_t LDB_BIG_ENDIAN_MARKER = 0xF1FFFFF1u;
constexpr uint32_t LDB_LITTLE_ENDIAN_MARKER = 0xF2FFFFF2u;
static_assert(LDB_BLOCK_SIZE == 590 && LDB_ENGLISH_SIZE == 580);

// Bytes of one text record for a file of `languages` languages (590 L - 10).
constexpr std::size_t ldb_record_size(int32_t languages) {
    return LDB_BLOCK_SIZE * static_cast<std::size_t>(languages) - 10;
}

struct LDB_TRANSLATION {
    std::string text;               // backspace (8) at each insertion point
    int32_t order[LDB_ORDER_COUNT] = {};
};

struct LDB_RECORD {
    std::string english;            // the English template
    std::string format;             // "~"-separated conversions of the values
    std::vector<LDB_TRANSLATION> translations; // list positions 1 .. L-1
};

struct LDB_CONTENTS {
    int32_t version = 1;
    std::vector<int32_t> languages; // list position 0 first (English, id 0)
    std::vector<LDB_RECORD> records;
};

// The header as read from a file's bytes, after every check.
struct LDB_HEADER {
    int32_t version = 0;
    int32_t text_count = 0;
    int32_t language_count = 0;
    std::vector<int32_t> languages;
    bool big_endian = false;
    std::size_t records_offset = 0;
    std::size_t record_size = 0;
};

int32_t ldb_read_int(const uint8_t* p, bool big_endian);
void ldb_write_int(uint8_t* p, int32_t value, bool big_endian);

// A fixed-width text field: its bytes up to the first NUL or the width.
std::string ldb_read_text(const uint8_t* p, std::size_t width);

// Checks the header of a whole file's bytes: the marker, version 1 or 2, a
// positive language count of at most 11 with English first, and records
// that lie wholly inside the file. False (with the reason) for anything else.
bool ldb_read_header(const uint8_t* data, std::size_t size, LDB_HEADER& header, std::string* why);

// Reads every record of a checked file.
bool ldb_decode(const uint8_t* data, std::size_t size, LDB_CONTENTS& contents, std::string* why);

// Lays out a whole file, ending with the marker of its byte order. False
// (with the reason) when a text does not fit its field, a record's number
// of translations does not match the languages, or the header is unusable.
bool ldb_encode(const LDB_CONTENTS& contents, bool big_endian, std::vector<uint8_t>& bytes, std::string* why);
