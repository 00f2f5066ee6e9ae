#include "Cp1252.h"

namespace qxp {
namespace {
// Code points of bytes 0x80-0x9F; the rest of the code page is Latin-1.
constexpr uint16_t high_controls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}

uint32_t cp1252_to_unicode(uint8_t c) { return (c >= 0x80 && c < 0xA0) ? high_controls[c - 0x80] : c; }

bool unicode_to_cp1252(uint32_t code_point, uint8_t* c) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        *c = static_cast<uint8_t>(code_point);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (high_controls[i] == code_point) {
            *c = static_cast<uint8_t>(0x80 + i);
            return true;
        }
    return false;
}

std::string utf8_to_cp1252(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<uint8_t>(utf8[i]);
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= utf8.size())) {
            ++i;
            continue;
        }
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            ++i;
            continue;
        }
        i += extra + 1;
        uint8_t c;
        if (unicode_to_cp1252(code, &c)) out += static_cast<char>(c);
    }
    return out;
}

std::string cp1252_to_utf8(const std::string& text) {
    std::string out;
    for (char ch : text) {
        uint32_t code = cp1252_to_unicode(static_cast<uint8_t>(ch));
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
}
