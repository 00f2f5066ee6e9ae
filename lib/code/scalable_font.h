#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qxp {
class FontScaler;
}

// The surface a scalable font draws into: a locked 16-bit surface.
struct FONT_SURFACE {
    uint16_t* pixels;
    int32_t pitch;  // pixels a row
    int32_t width;
    int32_t height;
};

// Called for every character drawn (pen left, descender row, pen right,
// ascender row) and once after the text; non-zero skips drawing the glyph.
using GLYPH_CALLBACK = int (*)(int x_left, int top, int x_right, int bottom);

// Style flags of scalable rendering.
enum : int {
    SCALABLE_BLUR = 0x10,
    SCALABLE_HALF_BLEND = 0x40,
    SCALABLE_SHADOW = 0x80,
    SCALABLE_BAR_AS_SPACE = 0x200,
};

struct SCALED_GLYPH {
    int32_t left;      // 26.6 from the pen to the bitmap
    int32_t top;       // 26.6 above the baseline
    int32_t width;
    int32_t bytes_per_row;
    int32_t height;
    std::vector<uint8_t> bitmap;  // coverage 0-126
    int32_t advance;   // 16.16
    uint16_t flags;
    uint8_t size;
    uint8_t character;
};

// One TrueType font file, drawn at any size through the font scaler.
class SCALABLE_FONT {
public:
    SCALABLE_FONT();
    ~SCALABLE_FONT();
    SCALABLE_FONT(const SCALABLE_FONT&) = delete;
    SCALABLE_FONT& operator=(const SCALABLE_FONT&) = delete;

    // Reads the whole file from the VL_DATA folder; 1 or 0.
    int load(const char* file_name);
    // Reads a font file from a full path; 1 or 0.
    int load_path(const char* path);
    void release();
    int is_loaded() const { return loaded_; }

    // Shows '*' '+' '.' '/' ',' '-' as arrows (the symbol font).
    void use_symbol_shapes(bool on);

    int draw_text(const FONT_SURFACE& surface, int x, int y, int flags, int size, uint16_t colour, const char* text,
                  GLYPH_CALLBACK callback);
    int get_text_width(int flags, int size, const char* text);
    void set_style(int flags, int size);
    const SCALED_GLYPH& get_glyph(int flags, int size, uint8_t character);

    // The ascender and descender (16.16) at the size last set.
    int32_t ascender() const { return ascender_; }
    int32_t descender() const { return descender_; }
    int cached_glyph_count() const { return static_cast<int>(cache_.size()); }

private:
    int loaded_ = 0;
    std::vector<uint8_t> bytes_;
    std::unique_ptr<qxp::FontScaler> scaler_;
    bool scaler_ready_ = false;
    bool symbol_shapes_ = false;
    std::list<std::unique_ptr<SCALED_GLYPH>> cache_;  // most recently used first
    // Where each cached glyph stands in the list, by character, size and
    // low style flags.
    std::unordered_map<uint32_t, std::list<std::unique_ptr<SCALED_GLYPH>>::iterator> cache_index_;
    void clear_cache();
    int style_flags_ = -1;
    int style_size_ = -1;
    int32_t ascender_ = 0;
    int32_t descender_ = 0;
};

// The four font files: symbol, small, medium, large.
SCALABLE_FONT& scalable_font_object(int index);
