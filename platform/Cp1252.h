#pragma once
#include <cstdint>
#include <string>

namespace qxp {
// The Unicode code point of a Windows-1252 byte (codes 0x81, 0x8D, 0x8F, 0x90
// and 0x9D, which have no character, map to themselves).
uint32_t cp1252_to_unicode(uint8_t c);
// The Windows-1252 byte of a code point; false when it has none.
bool unicode_to_cp1252(uint32_t code_point, uint8_t* c);
// Whole texts. Characters without a Windows-1252 byte, and malformed UTF-8,
// are dropped.
std::string utf8_to_cp1252(const std::string& utf8);
std::string cp1252_to_utf8(const std::string& text);
}
