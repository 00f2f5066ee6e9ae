#pragma once
// Little-endian fields written to and read from the competitions' files.
// Each keeps an ok flag: the first failure sticks, and later calls do
// nothing, so a caller checks once at the end of a run of fields.
#include "byte_codec.h"

#include <cstdint>
#include <cstdio>
#include <string>

class COMP;

struct FILE_WRITER {
    std::FILE* f;
    bool ok = true;
    explicit FILE_WRITER(std::FILE* file) : f(file), ok(file != nullptr) {}
    void bytes(const void* p, size_t n) {
        if (ok && n && std::fwrite(p, 1, n, f) != n) ok = false;
    }
    void u8(uint8_t v) { bytes(&v, 1); }
    void i16(int16_t v) {
        uint8_t b[2];
        le::put_i16(b, v);
        bytes(b, 2);
    }
    void i32(int32_t v) {
        uint8_t b[4];
        le::put_i32(b, v);
        bytes(b, 4);
    }
};

struct FILE_READER {
    std::FILE* f;
    bool ok = true;
    explicit FILE_READER(std::FILE* file) : f(file), ok(file != nullptr) {}
    void bytes(void* p, size_t n) {
        if (ok && n && std::fread(p, 1, n, f) != n) ok = false;
    }
    uint8_t u8() {
        uint8_t v = 0;
        bytes(&v, 1);
        return ok ? v : 0;
    }
    int16_t i16() {
        uint8_t b[2] = {};
        bytes(b, 2);
        return ok ? le::get_i16(b) : 0;
    }
    int32_t i32() {
        uint8_t b[4] = {};
        bytes(b, 4);
        return ok ? le::get_i32(b) : 0;
    }
};

// The layouts that every competition's own file (a league's or a cup's)
// shares. The head: the file's name in the 80-byte extension field, the
// statistics flag, the statistics and the class data; write gives false when
// the file fails.
bool write_comp_file_head(std::FILE* f, COMP& comp, const std::string& name);
// The name and the flag; false for a short read or a flag other than 0 or 1.
bool read_comp_file_flag(FILE_READER& r, COMP& comp, bool& has_stats);
// The statistics (made anew when flagged) and the class data; false when the
// statistics are damaged.
bool read_comp_file_stats(std::FILE* f, COMP& comp, bool has_stats);
// The settings both files hold after their own first fields: the flags, the
// importance, the kept byte, the season-end flag, the fixed venue and the
// substitutes named and used. Read into a record, so that a caller may check
// the read before taking them.
struct COMP_FILE_SETTINGS {
    uint8_t flags = 0;
    uint8_t importance = 0;
    uint8_t kept_byte = 0;
    int32_t season_end_done = 0;
    int32_t fixed_venue = -1;
    uint8_t substitutes_named = 0;
    uint8_t substitutes_used = 0;
    void apply_to(COMP& comp) const;
};
void write_comp_file_settings(FILE_WRITER& w, const COMP& comp);
COMP_FILE_SETTINGS read_comp_file_settings(FILE_READER& r, bool old_layout);
// A flag field (the season-end flag, `active`): four bytes, or in the old
// layout (saves of version 253970 and before) its first byte, sign-extended,
// and three ignored bytes.
int32_t read_comp_file_flag32(FILE_READER& r, bool old_layout);
// The end: the stage counts, every stage's record and the team list.
bool write_comp_file_stages(std::FILE* f, const COMP& comp);
