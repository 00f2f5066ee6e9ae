// Pictures: rectangles grabbed from the screen and ".rgn" picture files.
#include "graphics.h"
#include "byte_codec.h"
#include "graphics_internal.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

// Pixels are read straight into memory: the files are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

// The largest picture side a file may give; larger headers are damaged.
constexpr int32_t max_picture_side = 4096;

// Freed pictures kept for the next picture of the same size: a screen built
// again and again grabs the same rectangles under its items each time.
// A plain table, so that the pictures kept stay reachable to the end.
constexpr int spare_limit = 64;
constexpr int64_t spare_byte_limit = 8 << 20;
PICTURE* spare_pictures[spare_limit] = {};
int spare_count = 0;
int64_t spare_bytes = 0;

PICTURE* spare_picture(int32_t width, int32_t height) {
    for (int i = spare_count; i-- > 0;) {
        PICTURE* p = spare_pictures[i];
        if (p->width != width || p->height != height) continue;
        spare_pictures[i] = spare_pictures[--spare_count];
        spare_pictures[spare_count] = nullptr;
        spare_bytes -= p->byte_count;
        return p;
    }
    return nullptr;
}

// Its pixels are left as they come: every caller fills them all at once.
PICTURE* new_picture(int32_t width, int32_t height) {
    if (PICTURE* reused = spare_picture(width, height)) {
        reused->format = PIXEL_FORMAT{};
        return reused;
    }
    PICTURE* picture = new (std::nothrow) PICTURE{};
    if (!picture) return nullptr;
    picture->pixels = new (std::nothrow) uint16_t[static_cast<size_t>(width) * height];
    if (!picture->pixels) {
        delete picture;
        return nullptr;
    }
    picture->width = width;
    picture->height = height;
    picture->byte_count = width * height * 2;
    return picture;
}

}  // namespace

void free_picture(PICTURE* picture) {
    if (!picture) return;
    if (picture->pixels && spare_count < spare_limit && spare_bytes + picture->byte_count <= spare_byte_limit) {
        spare_pictures[spare_count++] = picture;
        spare_bytes += picture->byte_count;
        return;
    }
    delete[] picture->pixels;
    delete picture;
}

void free_spare_pictures() {
    for (int i = 0; i < spare_count; ++i) {
        delete[] spare_pictures[i]->pixels;
        delete spare_pictures[i];
        spare_pictures[i] = nullptr;
    }
    spare_count = 0;
    spare_bytes = 0;
}

PICTURE* grab_picture(int x0, int y0, int x1, int y1, PICTURE* reusable) {
    if (graphics_busy || back_surface.empty()) return nullptr;
    SCREEN_RECT r;
    if (!clip_rect(x0, y0, x1, y1, &r)) return nullptr;
    const int32_t width = r.x1 - r.x0 + 1, height = r.y1 - r.y0 + 1;
    PICTURE* picture = reusable;
    if (!picture || picture->width != width || picture->height != height || !picture->pixels) {
        picture = new_picture(width, height);
        if (!picture) return nullptr;
    }
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(picture->pixels + static_cast<size_t>(y) * width, back_surface.row(r.y0 + y) + r.x0,
                    static_cast<size_t>(width) * 2);
    picture->format = get_surface_pixel_format();
    return picture;
}

void put_picture(int x, int y, const PICTURE* picture) {
    if (graphics_busy || back_surface.empty() || !picture || !picture->pixels) return;
    if (picture->width <= 0 || picture->height <= 0) return;
    if (!clip_rect(x, y, x + picture->width - 1, y + picture->height - 1, nullptr)) return;
    for (int32_t row = 0; row < picture->height; ++row)
        std::memcpy(back_surface.row(y + row) + x, picture->pixels + static_cast<size_t>(row) * picture->width,
                    static_cast<size_t>(picture->width) * 2);
}

PICTURE* load_picture(const char* path, PICTURE* reusable) {
    if (graphics_busy || !path) return nullptr;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return nullptr;
    unsigned char header[48];
    PICTURE* result = nullptr;
    bool is_new = false;
    long file_size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) file_size = std::ftell(file);
    std::rewind(file);
    if (std::fread(header, 1, sizeof header, file) == sizeof header) {
        const int32_t width = static_cast<int32_t>(le::get_u32(header));
        const int32_t height = static_cast<int32_t>(le::get_u32(header + 4));
        const int32_t byte_count = static_cast<int32_t>(le::get_u32(header + 8));
        PIXEL_FORMAT format;
        uint32_t* fields[8] = {&format.size, &format.flags, &format.fourcc, &format.bit_count,
                               &format.red_mask, &format.green_mask, &format.blue_mask, &format.alpha_mask};
        for (int i = 0; i < 8; ++i) *fields[i] = le::get_u32(header + 16 + 4 * i);
        // The header must agree with itself and with the file's length.
        const bool sound = width > 0 && height > 0 && width <= max_picture_side && height <= max_picture_side &&
                           byte_count == width * height * 2 && file_size == 48 + static_cast<long>(byte_count);
        if (sound) {
            if (reusable && reusable->pixels && reusable->width == width && reusable->height == height) {
                result = reusable;
            } else {
                result = new_picture(width, height);
                is_new = result != nullptr;
                if (result) result->format = format;
            }
            if (result && std::fread(result->pixels, 1, static_cast<size_t>(byte_count), file) !=
                              static_cast<size_t>(byte_count)) {
                if (is_new) free_picture(result);
                result = nullptr;
            }
            const uint32_t surface_green = get_surface_pixel_format().green_mask;
            if (result && (format.green_mask == 0x07E0) != (surface_green == 0x07E0)) {
                const size_t count = static_cast<size_t>(width) * height;
                if (surface_green == 0x07E0) {
                    for (size_t i = 0; i < count; ++i) {
                        uint16_t p = result->pixels[i];
                        result->pixels[i] = static_cast<uint16_t>(((p >> 5) << 6) | (p & 0x1F));
                    }
                } else {
                    for (size_t i = 0; i < count; ++i) {
                        uint16_t p = result->pixels[i];
                        result->pixels[i] = static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F));
                    }
                }
                // The pixels are now in the surface's format.
                if (is_new) result->format = get_surface_pixel_format();
            }
        }
    }
    std::fclose(file);
    return result;
}
