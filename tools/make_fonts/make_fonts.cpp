// Renders a TrueType font into the game's bitmap-font format (".fnt"):
//   make_fonts <font.ttf> <size in points> <out.fnt>
// Glyphs are 4-bit coverage, two pixels a byte, high nibble first; each
// character keeps its side bearings as its left and right blank columns.
#include "FontScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void put_int(std::vector<uint8_t>& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

int pixels_up(int32_t fixed) { return static_cast<int>((static_cast<int64_t>(fixed) + 0xFFFF) >> 16); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_fonts <font.ttf> <size> <out.fnt>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int size = std::atoi(argv[2]);
    qxp::FontScaler scaler;
    int32_t ascender = 0, descender = 0;
    if (bytes.empty() || !scaler.open(bytes.data(), bytes.size()) || !scaler.set_size(size, &ascender, &descender)) {
        std::fprintf(stderr, "make_fonts: cannot read %s at size %d\n", argv[1], size);
        return 1;
    }
    const int above = pixels_up(ascender);
    const int below = pixels_up(-descender);
    const int height = above + below;
    const int em = size * 96 / 72;
    // Gaps come from the kerning rule (three quarters of a space, less the
    // blanks); a narrow space keeps letters at about their natural distance.
    const int natural_gap = std::max(1, (em + 6) / 12);
    const int space_width = std::max(2, (natural_gap * 4 + 2) / 3);

    std::vector<uint8_t> out;
    put_int(out, height);
    for (int c = 32; c < 256; ++c) {
        qxp::ScaledGlyph g;
        const bool has_shape = scaler.render(static_cast<uint8_t>(c), &g);
        const int advance = static_cast<int>((static_cast<int64_t>(g.advance) + 0x8000) >> 16);
        int width = 0, left_blank = 0, right_blank = 0;
        std::vector<uint8_t> cell;
        if (has_shape && g.width > 0 && g.height > 0) {
            left_blank = std::max(0, g.left / 64);
            width = left_blank + g.width;
            right_blank = std::max(0, advance - width);
            width += right_blank;
            const int bpr = (width + 1) / 2;
            cell.assign(static_cast<size_t>(bpr) * height, 0);
            const int top_row = above - g.top / 64;
            for (int r = 0; r < g.height; ++r) {
                const int row = top_row + r;
                if (row < 0 || row >= height) continue;
                for (int k = 0; k < g.width; ++k) {
                    const int v = (g.coverage[static_cast<size_t>(r) * g.pitch + k] * 15 + 63) / 126;
                    const int col = left_blank + k;
                    uint8_t& b = cell[static_cast<size_t>(row) * bpr + col / 2];
                    b |= static_cast<uint8_t>((col & 1) ? v : v << 4);
                }
            }
        } else if (has_shape && advance > 0) {
            // A blank character (space, no-break space).
            width = space_width;
            left_blank = right_blank = 0;
            cell.assign(static_cast<size_t>((width + 1) / 2) * height, 0);
        }
        put_int(out, width);
        put_int(out, (width + 1) / 2);
        put_int(out, left_blank);
        put_int(out, right_blank);
        out.insert(out.end(), cell.begin(), cell.end());
    }
    const std::string tmp = std::string(argv[3]) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0 ||
        std::rename(tmp.c_str(), argv[3]) != 0) {
        std::fprintf(stderr, "make_fonts: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
