#pragma once
#include <cstddef>

// Windows-1252 text written in the (UTF-8) source: "målvakt"_w is the byte
// string the game uses, converted while compiling. A character outside
// Windows-1252 stops the build.
namespace cp1252_detail {

consteval unsigned char from_code_point(unsigned cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    switch (cp) {
    case 0x20AC: return 0x80; case 0x201A: return 0x82; case 0x0192: return 0x83;
    case 0x201E: return 0x84; case 0x2026: return 0x85; case 0x2020: return 0x86;
    case 0x2021: return 0x87; case 0x02C6: return 0x88; case 0x2030: return 0x89;
    case 0x0160: return 0x8A; case 0x2039: return 0x8B; case 0x0152: return 0x8C;
    case 0x017D: return 0x8E; case 0x2018: return 0x91; case 0x2019: return 0x92;
    case 0x201C: return 0x93; case 0x201D: return 0x94; case 0x2022: return 0x95;
    case 0x2013: return 0x96; case 0x2014: return 0x97; case 0x02DC: return 0x98;
    case 0x2122: return 0x99; case 0x0161: return 0x9A; case 0x203A: return 0x9B;
    case 0x0153: return 0x9C; case 0x017E: return 0x9E; case 0x0178: return 0x9F;
    default: throw "character outside Windows-1252";
    }
}

template <std::size_t N>
struct text {
    char bytes[N]{};
    consteval text(const char (&utf8)[N]) {
        std::size_t in = 0, out = 0;
        while (in + 1 < N) {
            unsigned c = static_cast<unsigned char>(utf8[in]);
            unsigned cp;
            int more;
            if (c < 0x80) { cp = c; more = 0; }
            else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; more = 1; }
            else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; more = 2; }
            else throw "bad UTF-8 in a Windows-1252 literal";
            ++in;
            for (int k = 0; k < more; ++k, ++in) {
                if (in + 1 >= N) throw "bad UTF-8 in a Windows-1252 literal";
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[in]) & 0x3F);
            }
            bytes[out++] = static_cast<char>(from_code_point(cp));
        }
        while (out < N) bytes[out++] = 0;
    }
};

} // namespace cp1252_detail

template <cp1252_detail::text T>
constexpr const char* operator""_w() { return T.bytes; }
