#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qxp {

// One rendered glyph in the scaler's units.
struct ScaledGlyph {
    int32_t advance = 0;   // 16.16 pixels
    int32_t left = 0;      // 26.6 pixels from the pen to the bitmap's left column
    int32_t top = 0;       // 26.6 pixels from the baseline up to the bitmap's top row
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;     // bytes a row
    std::vector<uint8_t> coverage;  // 0 (none) to 126 (full), pitch x height
};

// Renders TrueType outlines to grey-scale glyphs. Character codes are the
// game's 8-bit Windows-1252 codes.
class FontScaler {
public:
    FontScaler();
    ~FontScaler();
    FontScaler(const FontScaler&) = delete;
    FontScaler& operator=(const FontScaler&) = delete;

    // Opens a font held in memory; the bytes must stay valid while it is open.
    bool open(const uint8_t* bytes, size_t length);
    void close();
    bool is_open() const;

    // Shows the page-control and marker characters of the symbol font as
    // arrows: '*' '+' '.' '/' as back, forward, first and last, ',' and '-' as
    // up and down.
    void use_symbol_shapes(bool on);

    // Sets the size in points at 96 dots per inch; ascender and descender come
    // back in 16.16 pixels (the descender negative).
    bool set_size(int size, int32_t* ascender, int32_t* descender);

    // Renders one character at the current size. A character the font has no
    // shape for gives an empty glyph and false.
    bool render(uint8_t code, ScaledGlyph* glyph);

    // The Unicode character the scaler draws for an 8-bit code.
    uint32_t unicode_for(uint8_t code) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qxp
