#pragma once
#include "updater_fixture.h"
#include "vlio.h"

#include <string>
#include <vector>

// A made-up font: glyphs given as rows of coverage digits ('0' to 'f'), one
// character a pixel; characters not given have no glyph and no advance.
struct GlyphSpec {
    int code;
    int left_gap;
    int right_gap;
    std::vector<std::string> rows;  // H rows, all of the glyph's width
    int advance = -1;               // -1: the rows' width
};

inline std::string font_bytes(int height, const std::vector<GlyphSpec>& glyphs) {
    std::string out(4, '\0');
    put_int32(out, 0, height);
    for (int c = 32; c < 256; ++c) {
        const GlyphSpec* g = nullptr;
        for (const GlyphSpec& s : glyphs)
            if (s.code == c) g = &s;
        std::string entry(16, '\0');
        if (!g) {
            out += entry;
            continue;
        }
        const int width = g->rows.empty() ? 0 : static_cast<int>(g->rows[0].size());
        const int advance = g->advance >= 0 ? g->advance : width;
        const int bpr = g->rows.empty() ? 0 : (advance + 1) / 2;
        put_int32(entry, 0, advance);
        put_int32(entry, 4, bpr);
        put_int32(entry, 8, g->left_gap);
        put_int32(entry, 12, g->right_gap);
        out += entry;
        for (const std::string& row : g->rows) {
            std::string bytes(static_cast<size_t>(bpr), '\0');
            for (size_t k = 0; k < row.size(); ++k) {
                const int v = std::stoi(std::string(1, row[k]), nullptr, 16);
                bytes[k / 2] = static_cast<char>(static_cast<uint8_t>(bytes[k / 2]) | ((k & 1) ? v : v << 4));
            }
            out += bytes;
        }
    }
    return out;
}

// The test font: height 3; space 8 wide without pixels; 'A' 5 wide with gaps
// 1 and 2; 'B' 3 wide, full in its first row, coverage 5 in its second.
inline std::string test_font() {
    return font_bytes(3, {
                             {' ', 0, 0, {}, 8},
                             {'A', 1, 2, {"fffff", "f000f", "fffff"}},
                             {'B', 0, 0, {"fff", "555", "000"}},
                             {0xE9, 0, 0, {"ff", "ff", "ff"}},
                         });
}

inline void write_fonts(const TempFolder& folder, const std::string& bytes) {
    for (const char* name : vlio_font_files) folder.write(name, bytes);
}

// A framework application that draws nothing and counts its repaints.
struct TestVlio : VLIO {
    int draws = 0;
    void draw_screen() override { ++draws; }
    bool tick() override { return true; }
};
