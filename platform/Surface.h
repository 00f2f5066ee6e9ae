#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qxp {

// A 16-bit software surface: rows top to bottom, `pitch` pixels a row. The
// pixel layout is 5-6-5 (green mask 0x07E0) or 5-5-5 (green mask 0x03E0).
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, uint32_t green_mask = 0x07E0);

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return width_; }
    bool empty() const { return pixels_.empty(); }

    uint32_t red_mask() const { return green_mask_ == 0x07E0 ? 0xF800u : 0x7C00u; }
    uint32_t green_mask() const { return green_mask_; }
    uint32_t blue_mask() const { return 0x001Fu; }
    void set_green_mask(uint32_t green_mask) { green_mask_ = green_mask == 0x07E0 ? 0x07E0 : 0x03E0; }

    uint16_t* pixels() { return pixels_.data(); }
    const uint16_t* pixels() const { return pixels_.data(); }
    uint16_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const uint16_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // Pixel at (x, y); 0 outside the surface.
    uint16_t at(int x, int y) const;

    // Colour fill of the inclusive rectangle, cut to the surface.
    void fill(int x0, int y0, int x1, int y1, uint16_t colour);

    // Copies the inclusive rectangle of `source` at (sx0, sy0)-(sx1, sy1) to
    // (dx, dy) of this surface; parts outside either surface are left out.
    void blit(int dx, int dy, const Surface& source, int sx0, int sy0, int sx1, int sy1);

private:
    int width_ = 0;
    int height_ = 0;
    uint32_t green_mask_ = 0x07E0;
    std::vector<uint16_t> pixels_;
};

}  // namespace qxp
