#include "FontScaler.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace qxp {
namespace {

// Windows-1252 codes 128-159 as Unicode; 0 where the code page has none.
constexpr uint16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

struct FontScaler::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool symbol_shapes = false;
};

FontScaler::FontScaler() : impl_(std::make_unique<Impl>()) {}

FontScaler::~FontScaler() {
    close();
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool FontScaler::open(const uint8_t* bytes, size_t length) {
    close();
    if (!bytes || length == 0) return false;
    if (!impl_->library && FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        return false;
    }
    if (FT_New_Memory_Face(impl_->library, bytes, static_cast<FT_Long>(length), 0, &impl_->face) != 0) {
        impl_->face = nullptr;
        return false;
    }
    if (FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE) != 0) {
        close();
        return false;
    }
    return true;
}

void FontScaler::close() {
    if (impl_->face) FT_Done_Face(impl_->face);
    impl_->face = nullptr;
}

bool FontScaler::is_open() const { return impl_->face != nullptr; }

void FontScaler::use_symbol_shapes(bool on) { impl_->symbol_shapes = on; }

bool FontScaler::set_size(int size, int32_t* ascender, int32_t* descender) {
    if (!impl_->face || size <= 0) return false;
    if (FT_Set_Char_Size(impl_->face, size * 64, size * 64, 96, 96) != 0) return false;
    // 26.6 to 16.16.
    if (ascender) *ascender = static_cast<int32_t>(impl_->face->size->metrics.ascender * 1024);
    if (descender) *descender = static_cast<int32_t>(impl_->face->size->metrics.descender * 1024);
    return true;
}

uint32_t FontScaler::unicode_for(uint8_t code) const {
    if (impl_->symbol_shapes) {
        switch (code) {
            case '(': return 0x25C4;  // back (the menu bar's arrows)
            case ')': return 0x25BA;  // forward
            case '*': return 0x25C0;  // back
            case '+': return 0x25B6;  // forward
            case '.': return 0x00AB;  // first
            case '/': return 0x00BB;  // last
            case ',': return 0x2191;  // up
            case '-': return 0x2193;  // down
            default: break;
        }
    }
    if (code >= 128 && code < 160) return cp1252_high[code - 128];
    return code;
}

bool FontScaler::render(uint8_t code, ScaledGlyph* glyph) {
    *glyph = ScaledGlyph{};
    if (!impl_->face) return false;
    const uint32_t unicode = unicode_for(code);
    if (unicode == 0) return false;
    const FT_UInt index = FT_Get_Char_Index(impl_->face, unicode);
    if (index == 0) return false;
    if (FT_Load_Glyph(impl_->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_GlyphSlot slot = impl_->face->glyph;
    glyph->advance = static_cast<int32_t>(slot->advance.x * 1024);
    glyph->left = slot->bitmap_left * 64;
    glyph->top = slot->bitmap_top * 64;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.rows == 0 || bitmap.width == 0) return true;
    glyph->width = static_cast<int32_t>(bitmap.width);
    glyph->height = static_cast<int32_t>(bitmap.rows);
    glyph->pitch = glyph->width;
    glyph->coverage.resize(static_cast<size_t>(glyph->width) * glyph->height);
    const int grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int y = 0; y < glyph->height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph->width; ++x)
            glyph->coverage[static_cast<size_t>(y) * glyph->width + x] =
                static_cast<uint8_t>((row[x] * 126 + grays / 2) / grays);
    }
    return true;
}

}  // namespace qxp
