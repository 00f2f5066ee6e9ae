#pragma once
// Little-endian fields written to and read from the competitions' files.
// Each keeps an ok flag: the first failure sticks, and later calls do
// nothing, so a caller checks once at the end of a run of fields.
#include "byte_codec.h"

#include <cstdint>
#include <cstdio>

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
