// The game's fonts: bitmap fonts from ".fnt" files, scalable fonts from
// TrueType files, text measuring and drawing, and the status line.
#include "fonts.h"
#include "byte_codec.h"

#include "graphics.h"
#include "graphics_internal.h"
#include "main.h"
#include "os.h"
#include "scalable_font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

int32_t use_scalable_fonts = 1;
void (*status_line_dim_screen)() = nullptr;

namespace {

struct SCALABLE_ENTRY {
    int object;       // 0 symbol, 1 small, 2 medium, 3 large
    int size;
    int line_height;
    int y_offset;
    int style;
};

constexpr SCALABLE_ENTRY scalable_table[8] = {
    {0, 9, 15, 3, 0x200},  {1, 9, 15, 3, 0x200},  {1, 10, 18, 4, 0x200}, {2, 14, 21, 4, 0x200},
    {2, 16, 24, 4, 0x200}, {2, 18, 27, 4, 0x200}, {3, 20, 39, 9, 0x280}, {3, 22, 45, 11, 0x280},
};

const char* const bitmap_files[8] = {
    nullptr,          "arial_narrow_10.fnt",   "arial_narrow_11.fnt",   "arial_14.fnt",
    "arial_16.fnt",   "arial_18.fnt",          "trade_cond_24_bold.fnt", "trade_cond_28_bold.fnt",
};

// Character copies made in the two bold condensed fonts after loading.
constexpr uint8_t condensed_copies[][2] = {
    {130, 44}, {132, 32}, {133, 32}, {134, 32}, {135, 32}, {139, 32}, {140, 198},
    {155, 32}, {156, 230}, {160, 159}, {208, 68}, {222, 84}, {240, 100}, {254, 116},
};

// Bounds a font file must keep.
constexpr int32_t max_font_height = 255;
constexpr int32_t max_glyph_width = 255;

BITMAP_FONT bitmap_fonts[8];

void free_slot(BITMAP_FONT& font) {
    for (BITMAP_GLYPH& g : font.glyphs) delete[] g.bitmap;
    std::memset(&font, 0, sizeof font);
}

bool valid_font(int font) { return font >= 0 && font <= 7; }

int bitmap_char(unsigned char c) { return c == '|' ? ' ' : c; }

// Caret recording for scalable text.
int caret_counter = 0;
int caret_wanted = -1;
int caret_column = -1;

int record_caret_position(int x_left, int, int, int) {
    if (caret_counter == caret_wanted) caret_column = x_left;
    ++caret_counter;
    return 0;
}

void draw_caret(int column, int y, int font, uint16_t colour) {
    draw_line(column, y, column, y + get_font_height(font) - 1, DRAW_SOLID, colour);
}

void draw_bitmap_text(int x, int y, int font, uint16_t colour, const char* text, int caret) {
    const BITMAP_FONT& f = bitmap_fonts[font];
    if (f.height <= 0) return;
    const PIXEL_FORMAT& pf = get_surface_pixel_format();
    int tr, tg, tb;
    unpack_colour(colour, &tr, &tg, &tb);
    const int start_x = x;
    int caret_x = -1;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    // The last background pixel and its channels, reused for equal neighbours.
    int last_back = -1, br = 0, bg = 0, bb = 0;
    int i = 0;
    for (; s[i]; ++i) {
        if (s[i] < 32 && s[i] != '|') continue;
        const BITMAP_GLYPH& g = f.glyphs[bitmap_char(s[i])];
        if (bitmap_char(s[i]) > 32 && g.bitmap && g.width > 0 &&
            clip_rect(x, y, x + g.width - 1, y + f.height - 1, nullptr)) {
            for (int row = 0; row < f.height; ++row) {
                const uint8_t* bits = g.bitmap + static_cast<size_t>(row) * g.bytes_per_row;
                uint16_t* pixels = back_surface.row(y + row) + x;
                for (int col = 0; col < g.width; ++col) {
                    const int cov = (col & 1) ? (bits[col >> 1] & 0x0F) : (bits[col >> 1] >> 4);
                    if (cov == 0) continue;
                    if (cov == 15) {
                        pixels[col] = colour;
                        continue;
                    }
                    if (pixels[col] != last_back) {
                        last_back = pixels[col];
                        unpack_colour(pixels[col], &br, &bg, &bb);
                    }
                    pixels[col] = pack_colour((tr * cov + br * (15 - cov)) / 15, (tg * cov + bg * (15 - cov)) / 15,
                                              (tb * cov + bb * (15 - cov)) / 15, &pf);
                }
            }
        }
        if (i == caret) caret_x = std::max(start_x, x - 1);
        x += g.width + get_kerning(font, text, i + 1);
    }
    if (caret == i) caret_x = x;
    if (caret_x >= 0) draw_caret(caret_x, y, font, colour);
}

void draw_scalable_text(int x, int y, int font, uint16_t colour, const char* text, int caret) {
    const SCALABLE_ENTRY& e = scalable_table[font];
    int pitch = 0;
    uint16_t* pixels = lock_back_surface(&pitch);
    if (!pixels) return;
    FONT_SURFACE surface{pixels, pitch, back_surface.width(), back_surface.height()};
    GLYPH_CALLBACK callback = nullptr;
    if (caret >= 0) {
        caret_counter = 0;
        caret_wanted = caret;
        caret_column = -1;
        callback = record_caret_position;
    }
    scalable_font_object(e.object).draw_text(surface, x, y + e.y_offset, e.style, e.size, colour, text, callback);
    unlock_back_surface();
    if (caret >= 0 && caret_column >= 0) draw_caret(caret_column, y, font, colour);
}

}  // namespace

const BITMAP_FONT& get_bitmap_font(int slot) { return bitmap_fonts[valid_font(slot) ? slot : 0]; }

int load_font(int slot, const char* path) {
    if (!valid_font(slot) || !path) return 0;
    BITMAP_FONT& font = bitmap_fonts[slot];
    free_slot(font);
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    auto read_int = [file](int32_t* value) {
        uint8_t b[4];
        if (std::fread(b, 1, 4, file) != 4) return false;
        *value = le::get_i32(b);
        return true;
    };
    bool ok = read_int(&font.height) && font.height > 0 && font.height <= max_font_height;
    for (int c = 32; ok && c < 256; ++c) {
        BITMAP_GLYPH& g = font.glyphs[c];
        ok = read_int(&g.width) && read_int(&g.bytes_per_row) && read_int(&g.left_blank) && read_int(&g.right_blank);
        // Every field must agree with the glyph's width before any pixel is read.
        ok = ok && g.width >= 0 && g.width <= max_glyph_width && g.bytes_per_row == (g.width + 1) / 2 &&
             g.left_blank >= 0 && g.right_blank >= 0 && g.left_blank <= g.width && g.right_blank <= g.width;
        if (ok && g.bytes_per_row) {
            const size_t bytes = static_cast<size_t>(g.bytes_per_row) * font.height;
            g.bitmap = new (std::nothrow) uint8_t[bytes];
            ok = g.bitmap && std::fread(g.bitmap, 1, bytes, file) == bytes;
        }
    }
    // Nothing may follow the last character.
    ok = ok && std::fgetc(file) == EOF;
    std::fclose(file);
    if (!ok) {
        free_slot(font);
        return 0;
    }
    if (slot == 6 || slot == 7) {
        for (const auto& copy : condensed_copies) {
            BITMAP_GLYPH& to = font.glyphs[copy[0]];
            const BITMAP_GLYPH& from = font.glyphs[copy[1]];
            delete[] to.bitmap;
            to = from;
            to.bitmap = nullptr;
            if (from.bitmap) {
                const size_t bytes = static_cast<size_t>(from.bytes_per_row) * font.height;
                to.bitmap = new (std::nothrow) uint8_t[bytes];
                if (!to.bitmap) {
                    free_slot(font);
                    return 0;
                }
                std::memcpy(to.bitmap, from.bitmap, bytes);
            }
        }
    }
    return 1;
}

void free_bitmap_fonts() {
    for (int slot = 1; slot <= 7; ++slot) free_slot(bitmap_fonts[slot]);
}

int load_fonts() {
    const char* const scalable_names[4][2] = {
        {"symbol.ttf", nullptr},
        {"small.ttf", "small.t2k"},
        {"medium.ttf", "medium.t2k"},
        {"large.ttf", "large.t2k"},
    };
    for (int i = 0; i < 4; ++i) {
        SCALABLE_FONT& font = scalable_font_object(i);
        if (!font.load(scalable_names[i][0]) && !(scalable_names[i][1] && font.load(scalable_names[i][1])))
            return 0;
        if (i == 0) font.use_symbol_shapes(true);
    }
    for (int slot = 1; slot <= 7; ++slot)
        if (!load_font(slot, make_data_path("VL_DATA", bitmap_files[slot]))) return 0;
    return 1;
}

int get_kerning(int font, const char* text, int position) {
    if (!valid_font(font) || !text || position <= 0) return 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    if (s[position] == 0) return 0;
    const BITMAP_FONT& f = bitmap_fonts[font];
    const int gap = (f.glyphs[' '].width * 3) / 4 - f.glyphs[bitmap_char(s[position])].left_blank -
                    f.glyphs[bitmap_char(s[position - 1])].right_blank;
    return gap > 0 ? gap : 0;
}

int get_text_width(int font, const char* text) {
    if (!valid_font(font) || !text || graphics_busy) return 0;
    if (use_scalable_fonts) {
        const SCALABLE_ENTRY& e = scalable_table[font];
        return scalable_font_object(e.object).get_text_width(0, e.size, text);
    }
    const BITMAP_FONT& f = bitmap_fonts[font];
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    int width = 0;
    for (int i = 0; s[i]; ++i) {
        if (s[i] < 32) continue;
        width += f.glyphs[bitmap_char(s[i])].width + get_kerning(font, text, i + 1);
    }
    return width;
}

int get_font_height(int font) {
    if (!valid_font(font)) return 0;
    if (use_scalable_fonts) return scalable_table[font].line_height;
    return bitmap_fonts[font].height;
}

void draw_text(int x, int y, int font, uint16_t colour, const char* text, int caret) {
    if (graphics_busy || back_surface.empty() || !valid_font(font) || !text) return;
    if (use_scalable_fonts) draw_scalable_text(x, y, font, colour, text, caret);
    else draw_bitmap_text(x, y, font, colour, text, caret);
}

void draw_text_box(int x0, int y0, int x1, int y1, int flags, int font, uint16_t colour, const char* text,
                   int caret) {
    if (graphics_busy || !valid_font(font) || !text) return;
    const int W = x1 - x0 + 1, H = y1 - y0 + 1;
    std::vector<std::string> lines;
    std::string line;
    bool dropping = false;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0;; ++i) {
        const unsigned char c = s[i];
        if (c == 0) {
            // The end of the text closes a last line that holds anything.
            if (!line.empty()) lines.push_back(line);
            break;
        }
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            dropping = false;
            continue;
        }
        if (c < 32 || dropping) continue;
        std::string wider = line + static_cast<char>(c);
        if (get_text_width(font, wider.c_str()) <= W) {
            line = std::move(wider);
            continue;
        }
        if (!(flags & TEXT_WRAP)) {
            dropping = true;
            continue;
        }
        // Wrap: the line ends here and the character begins the next one,
        // unless it is wider than the whole box on its own.
        const char alone[2] = {static_cast<char>(c), 0};
        if (line.empty()) continue;
        lines.push_back(line);
        line.clear();
        if (get_text_width(font, alone) <= W) line = alone;
    }
    if (caret >= 0 && lines.empty()) lines.emplace_back();
    const int line_height = get_font_height(font);
    int y = (flags & TEXT_TOP) ? y0 : y0 + (H - line_height * static_cast<int>(lines.size())) / 2;
    uint16_t light = 0, dark = 0;
    if (flags & TEXT_ENGRAVED) {
        const uint16_t centre = read_screen_pixel(x0 + W / 2, y0 + H / 2);
        light = scale_colour(centre, 166);
        dark = scale_colour(centre, 66);
    }
    for (std::string& l : lines) {
        if (flags & TEXT_PASSWORD) std::fill(l.begin(), l.end(), '*');
        const int width = get_text_width(font, l.c_str());
        int x;
        if (flags & TEXT_LEFT) x = x0;
        else if (flags & TEXT_RIGHT) x = x1 - width + 1;
        else x = x0 + (W - width) / 2;
        if (flags & TEXT_ENGRAVED) {
            draw_text(x + 1, y + 1, font, light, l.c_str(), caret);
            draw_text(x, y, font, dark, l.c_str(), caret);
        } else {
            draw_text(x, y, font, colour, l.c_str(), caret);
        }
        y += line_height;
    }
}

int draw_status_line(const char* text, int current, int total) {
    if (graphics_busy) return 0;
    process_messages();
    if (!text) return 0;
    if (current == 0 && status_line_dim_screen) status_line_dim_screen();
    draw_box(100, 555, 790, 590, BOX_FILL | BOX_BORDER, colour_grey);
    if (total > 0 && current >= 0 && current <= total) {
        draw_text_box(120, 565, 250, 580, TEXT_CENTRED, 1, colour_text, text);
        draw_box(270, 565, 770, 580, BOX_BORDER | BOX_PRESSED, colour_grey);
        draw_rect(272, 567, 272 + current * 496 / total, 578, DRAW_FILLED, colour_navy);
    } else {
        draw_text_box(120, 565, 770, 580, TEXT_CENTRED, 1, colour_text, text);
    }
    present_rect(100, 555, 790, 590);
    return 1;
}
