#include "Surface.h"

#include <algorithm>
#include <cstring>

namespace qxp {

Surface::Surface(int width, int height, uint32_t green_mask)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    set_green_mask(green_mask);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

uint16_t Surface::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void Surface::fill(int x0, int y0, int x1, int y1, uint16_t colour) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_ - 1);
    y1 = std::min(y1, height_ - 1);
    if (x0 > x1 || y0 > y1) return;
    for (int y = y0; y <= y1; ++y) std::fill(row(y) + x0, row(y) + x1 + 1, colour);
}

void Surface::blit(int dx, int dy, const Surface& source, int sx0, int sy0, int sx1, int sy1) {
    if (sx0 > sx1) std::swap(sx0, sx1);
    if (sy0 > sy1) std::swap(sy0, sy1);
    // Cut to the source surface, moving the destination with it.
    if (sx0 < 0) { dx -= sx0; sx0 = 0; }
    if (sy0 < 0) { dy -= sy0; sy0 = 0; }
    sx1 = std::min(sx1, source.width() - 1);
    sy1 = std::min(sy1, source.height() - 1);
    // Cut to this surface.
    if (dx < 0) { sx0 -= dx; dx = 0; }
    if (dy < 0) { sy0 -= dy; dy = 0; }
    sx1 = std::min(sx1, sx0 + (width_ - 1 - dx));
    sy1 = std::min(sy1, sy0 + (height_ - 1 - dy));
    if (sx0 > sx1 || sy0 > sy1) return;
    const size_t count = static_cast<size_t>(sx1 - sx0 + 1);
    for (int y = sy0; y <= sy1; ++y)
        std::memmove(row(dy + y - sy0) + dx, source.row(y) + sx0, count * sizeof(uint16_t));
}

}  // namespace qxp
