#include "ldb_file.h"

#include <cstring>

namespace {

void fail(std::string* why, const std::string& text) {
    if (why) *why = text;
}

void put_text(uint8_t* p, std::size_t width, const std::string& text) {
    std::memset(p, 0, width);
    std::memcpy(p, text.data(), text.size());
}

} // namespace

int32_t ldb_read_int(const uint8_t* p, bool big_endian) {
    uint32_t v = big_endian
        ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3])
        : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
    return static_cast<int32_t>(v);
}

void ldb_write_int(uint8_t* p, int32_t value, bool big_endian) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        uint8_t b = static_cast<uint8_t>(v >> (8 * i));
        p[big_endian ? 3 - i : i] = b;
    }
}

std::string ldb_read_text(const uint8_t* p, std::size_t width) {
    std::size_t n = 0;
    while (n < width && p[n]) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

bool ldb_read_header(const uint8_t* data, std::size_t size, LDB_HEADER& h, std::string* why) {
    h = LDB_HEADER{};
    if (!data || size < LDB_HEADER_SIZE) {
        fail(why, "the file is shorter than its header");
        return false;
    }
    // The marker reads the same in either byte order.
    h.big_endian = ldb_read_int(data + size - 4, false) == static_cast<int32_t>(LDB_BIG_ENDIAN_MARKER);
    h.version = ldb_read_int(data, h.big_endian);
    if (h.version != 1 && h.version != 2) {
        fail(why, "unknown version " + std::to_string(h.version));
        return false;
    }
    h.text_count = ldb_read_int(data + 4, h.big_endian);
    h.language_count = ldb_read_int(data + 8, h.big_endian);
    if (h.text_count < 0) {
        fail(why, "negative text count");
        return false;
    }
    if (h.language_count < 1 || h.language_count > LDB_MAX_LANGUAGES) {
        fail(why, "language count " + std::to_string(h.language_count) + " outside 1..11");
        return false;
    }
    h.records_offset = LDB_HEADER_SIZE + 4 * static_cast<std::size_t>(h.language_count);
    h.record_size = ldb_record_size(h.language_count);
    if (h.records_offset > size) {
        fail(why, "the language list runs past the end of the file");
        return false;
    }
    for (int32_t i = 0; i < h.language_count; ++i)
        h.languages.push_back(ldb_read_int(data + LDB_HEADER_SIZE + 4 * i, h.big_endian));
    if (h.languages[0] != 0) {
        fail(why, "the first language is not English");
        return false;
    }
    std::size_t room = size - h.records_offset;
    if (static_cast<std::size_t>(h.text_count) > room / h.record_size) {
        fail(why, "the texts run past the end of the file");
        return false;
    }
    return true;
}

bool ldb_decode(const uint8_t* data, std::size_t size, LDB_CONTENTS& c, std::string* why) {
    LDB_HEADER h;
    if (!ldb_read_header(data, size, h, why)) return false;
    c = LDB_CONTENTS{};
    c.version = h.version;
    c.languages = h.languages;
    c.records.resize(h.text_count);
    for (int32_t i = 0; i < h.text_count; ++i) {
        const uint8_t* r = data + h.records_offset + h.record_size * i;
        LDB_RECORD& rec = c.records[i];
        rec.english = ldb_read_text(r, LDB_TEXT_SIZE);
        rec.format = ldb_read_text(r + LDB_TEXT_SIZE, LDB_FORMAT_SIZE);
        rec.translations.resize(h.language_count - 1);
        for (int32_t l = 1; l < h.language_count; ++l) {
            const uint8_t* b = r + LDB_ENGLISH_SIZE + LDB_BLOCK_SIZE * (l - 1);
            LDB_TRANSLATION& t = rec.translations[l - 1];
            t.text = ldb_read_text(b, LDB_TEXT_SIZE);
            for (std::size_t k = 0; k < LDB_ORDER_COUNT; ++k)
                t.order[k] = ldb_read_int(b + LDB_TEXT_SIZE + 4 * k, h.big_endian);
        }
    }
    return true;
}

bool ldb_encode(const LDB_CONTENTS& c, bool big_endian, std::vector<uint8_t>& bytes, std::string* why) {
    const int32_t languages = static_cast<int32_t>(c.languages.size());
    if (c.version != 1 && c.version != 2) {
        fail(why, "version must be 1 or 2");
        return false;
    }
    if (languages < 1 || languages > LDB_MAX_LANGUAGES || c.languages[0] != 0) {
        fail(why, "the language list must hold 1 to 11 ids with English (0) first");
        return false;
    }
    const std::size_t record_size = ldb_record_size(languages);
    const std::size_t offset = LDB_HEADER_SIZE + 4 * c.languages.size();
    bytes.assign(offset + record_size * c.records.size() + 4, 0);
    ldb_write_int(&bytes[0], c.version, big_endian);
    ldb_write_int(&bytes[4], static_cast<int32_t>(c.records.size()), big_endian);
    ldb_write_int(&bytes[8], languages, big_endian);
    for (std::size_t i = 0; i < c.languages.size(); ++i)
        ldb_write_int(&bytes[LDB_HEADER_SIZE + 4 * i], c.languages[i], big_endian);
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        const LDB_RECORD& rec = c.records[i];
        const std::string where = "text " + std::to_string(i + 1);
        if (rec.english.size() >= LDB_TEXT_SIZE || rec.format.size() >= LDB_FORMAT_SIZE) {
            fail(why, where + ": the template or its argument format is too long");
            return false;
        }
        if (rec.translations.size() != c.languages.size() - 1) {
            fail(why, where + ": the number of translations does not match the languages");
            return false;
        }
        uint8_t* r = &bytes[offset + record_size * i];
        put_text(r, LDB_TEXT_SIZE, rec.english);
        put_text(r + LDB_TEXT_SIZE, LDB_FORMAT_SIZE, rec.format);
        for (std::size_t l = 0; l < rec.translations.size(); ++l) {
            const LDB_TRANSLATION& t = rec.translations[l];
            if (t.text.size() >= LDB_TEXT_SIZE) {
                fail(why, where + ": a translation is too long");
                return false;
            }
            uint8_t* b = r + LDB_ENGLISH_SIZE + LDB_BLOCK_SIZE * l;
            put_text(b, LDB_TEXT_SIZE, t.text);
            for (std::size_t k = 0; k < LDB_ORDER_COUNT; ++k)
                ldb_write_int(b + LDB_TEXT_SIZE + 4 * k, t.order[k], big_endian);
        }
    }
    // The marker is written byte for byte: it reads the same either way.
    ldb_write_int(&bytes[bytes.size() - 4],
                  static_cast<int32_t>(big_endian ? LDB_BIG_ENDIAN_MARKER : LDB_LITTLE_ENDIAN_MARKER), false);
    return true;
}
