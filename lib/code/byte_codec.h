#pragma once
// Little-endian field access on byte images of file records. Every record
// that the game reads or writes goes through these, never through a struct
// copy, so the byte layout is the file's whatever the compiler does.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace le {

inline void put_u8(uint8_t* p, uint8_t v) { p[0] = v; }
inline void put_i8(uint8_t* p, int8_t v) { p[0] = static_cast<uint8_t>(v); }
inline void put_i16(uint8_t* p, int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
}
inline void put_i32(uint8_t* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}
inline void put_f64(uint8_t* p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

inline void put_u32(uint8_t* p, uint32_t v) { put_i32(p, static_cast<int32_t>(v)); }

inline uint8_t get_u8(const uint8_t* p) { return p[0]; }
inline int8_t get_i8(const uint8_t* p) { return static_cast<int8_t>(p[0]); }
inline int16_t get_i16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline int32_t get_i32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
inline uint16_t get_u16(const uint8_t* p) { return static_cast<uint16_t>(get_i16(p)); }
inline uint32_t get_u32(const uint8_t* p) { return static_cast<uint32_t>(get_i32(p)); }
inline double get_f64(const uint8_t* p) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

// A fixed text field: copies at most width bytes and always leaves the
// in-memory copy terminated, whatever the file held.
inline void get_text(const uint8_t* p, char* out, int width) {
    std::memcpy(out, p, static_cast<size_t>(width));
    out[width - 1] = 0;
}
inline void put_text(uint8_t* p, const char* in, int width) {
    std::memcpy(p, in, static_cast<size_t>(width));
}

// Reads forward through a byte image, failing once past its end; nothing is
// read and nothing moves on a failed call.
struct reader {
    const uint8_t* p;
    size_t left;
    bool take(size_t n, const uint8_t** at) {
        if (n > left) return false;
        *at = p;
        p += n;
        left -= n;
        return true;
    }
    bool bytes(void* out, size_t n) {
        const uint8_t* at;
        if (!take(n, &at)) return false;
        std::memcpy(out, at, n);
        return true;
    }
    bool u8(uint8_t* v) { return bytes(v, 1); }
    bool i16(int16_t* v) {
        const uint8_t* at;
        if (!take(2, &at)) return false;
        *v = get_i16(at);
        return true;
    }
    bool i32(int32_t* v) {
        const uint8_t* at;
        if (!take(4, &at)) return false;
        *v = get_i32(at);
        return true;
    }
    // A text field of n bytes into a buffer of at least n + 1, terminated.
    bool text(char* out, size_t n) {
        if (!bytes(out, n)) return false;
        out[n] = 0;
        return true;
    }
};

}  // namespace le
