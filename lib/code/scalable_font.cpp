// Scalable fonts: TrueType files rendered through the font scaler, with a
// cache of the most recently used glyphs.
#include "scalable_font.h"

#include "FontScaler.h"
#include "graphics.h"
#include "os.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t glyph_cache_size = 256;

int32_t round_fixed(int64_t value) { return static_cast<int32_t>((value + 0x8000) >> 16); }

struct Channels {
    int r, g, b;
};

Channels split_shifted(uint16_t p, bool is565) {
    if (is565) return {(p >> 8) & 0xF8, (p >> 3) & 0xFC, (p << 3) & 0xFF};
    return {(p >> 7) & 0xF8, (p >> 2) & 0xF8, (p << 3) & 0xFF};
}

uint16_t pack_shifted(int r, int g, int b, bool is565) {
    if (is565) return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xFF) >> 3));
    return static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | ((b & 0xFF) >> 3));
}

}  // namespace

SCALABLE_FONT::SCALABLE_FONT() : scaler_(std::make_unique<qxp::FontScaler>()) {}

SCALABLE_FONT::~SCALABLE_FONT() { release(); }

void SCALABLE_FONT::clear_cache() {
    cache_.clear();
    cache_index_.clear();
}

void SCALABLE_FONT::release() {
    clear_cache();
    if (scaler_) scaler_->close();
    scaler_ready_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
    loaded_ = 0;
    style_flags_ = -1;
    style_size_ = -1;
    ascender_ = descender_ = 0;
}

int SCALABLE_FONT::load(const char* file_name) {
    if (!file_name) return 0;
    return load_path(make_data_path("VL_DATA", file_name));
}

int SCALABLE_FONT::load_path(const char* path) {
    release();
    if (!path || !*path) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool read_error = std::ferror(file) != 0;
    std::fclose(file);
    if (read_error || bytes.empty()) return 0;
    bytes_ = std::move(bytes);
    loaded_ = 1;
    return 1;
}

void SCALABLE_FONT::use_symbol_shapes(bool on) {
    symbol_shapes_ = on;
    if (scaler_) scaler_->use_symbol_shapes(on);
    clear_cache();
}

void SCALABLE_FONT::set_style(int flags, int size) {
    if (!loaded_) return;
    if (!scaler_ready_) {
        // The font object and scaler are made on first use.
        if (!scaler_->open(bytes_.data(), bytes_.size())) return;
        scaler_->use_symbol_shapes(symbol_shapes_);
        scaler_ready_ = true;
        style_size_ = -1;
    }
    if (size != style_size_) {
        if (!scaler_->set_size(size, &ascender_, &descender_)) return;
    }
    style_flags_ = flags;
    style_size_ = size;
}

const SCALED_GLYPH& SCALABLE_FONT::get_glyph(int flags, int size, uint8_t character) {
    const uint16_t low_flags = static_cast<uint16_t>(flags & 0x1F);
    auto key_of = [](uint8_t c, uint8_t s, uint16_t low) {
        return static_cast<uint32_t>(c) | static_cast<uint32_t>(s) << 8 | static_cast<uint32_t>(low) << 16;
    };
    const uint32_t key = key_of(character, static_cast<uint8_t>(size), low_flags);
    if (auto found = cache_index_.find(key); found != cache_index_.end()) {
        cache_.splice(cache_.begin(), cache_, found->second);
        return *cache_.front();
    }
    std::unique_ptr<SCALED_GLYPH> record;
    if (cache_.size() >= glyph_cache_size) {
        record = std::move(cache_.back());
        cache_.pop_back();
        cache_index_.erase(key_of(record->character, record->size, static_cast<uint16_t>(record->flags & 0x1F)));
        *record = SCALED_GLYPH{};
    } else {
        record = std::make_unique<SCALED_GLYPH>();
    }
    qxp::ScaledGlyph rendered;
    if (scaler_ready_) {
        set_style(flags, size);
        scaler_->render(character, &rendered);
    }
    record->left = rendered.left;
    record->top = rendered.top;
    record->advance = rendered.advance;
    record->size = static_cast<uint8_t>(size);
    record->character = character;
    record->flags = static_cast<uint16_t>(flags);
    if (!(flags & SCALABLE_BLUR)) {
        record->width = rendered.width;
        record->bytes_per_row = rendered.pitch;
        record->height = rendered.height;
        record->bitmap = std::move(rendered.coverage);
    } else if (rendered.width > 0 && rendered.height > 0) {
        // The blurred form: 4 larger each way; each pixel the mean of the 5 x 5
        // neighbourhood around the rendered pixel 2 up and 2 left of it.
        const int w = rendered.width, h = rendered.height;
        record->width = w + 4;
        record->bytes_per_row = w + 4;
        record->height = h + 4;
        record->bitmap.assign(static_cast<size_t>(w + 4) * (h + 4), 0);
        auto source = [&](int r, int k) -> int {
            if (r < 0 || k < 0 || r >= h || k >= w) return 0;
            return rendered.coverage[static_cast<size_t>(r) * rendered.pitch + k];
        };
        for (int r = 2; r < h + 4; ++r)
            for (int k = 2; k < w + 4; ++k) {
                int sum = 0;
                for (int dr = -2; dr <= 2; ++dr)
                    for (int dk = -2; dk <= 2; ++dk) sum += source(r - 2 + dr, k - 2 + dk);
                record->bitmap[static_cast<size_t>(r) * (w + 4) + k] = static_cast<uint8_t>(sum / 25);
            }
    }
    cache_.push_front(std::move(record));
    cache_index_[key] = cache_.begin();
    return *cache_.front();
}

int SCALABLE_FONT::get_text_width(int flags, int size, const char* text) {
    if (!loaded_ || !text || !*text) return 0;
    set_style(flags, size);
    int64_t total = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const SCALED_GLYPH& g = get_glyph(flags, size, *p);
        if (p[1]) total += g.advance;
        else total += (static_cast<int64_t>(g.left) << 10) + (static_cast<int64_t>(g.width) << 16) - 1;
    }
    return round_fixed(total);
}

int SCALABLE_FONT::draw_text(const FONT_SURFACE& surface, int x, int y, int flags, int size, uint16_t colour,
                             const char* text, GLYPH_CALLBACK callback) {
    if (!loaded_) return 0;
    if (!text || !surface.pixels) return 1;
    if (flags & SCALABLE_SHADOW) {
        draw_text(surface, x, y, (flags & 0x7F) | 0x50 | (flags & 0xFF00), size, 0, text, nullptr);
        flags &= ~SCALABLE_SHADOW;
    }
    set_style(flags, size);
    const bool is565 = get_surface_pixel_format().green_mask == 0x07E0;
    const Channels text_colour = split_shifted(colour, is565);
    const int64_t ascender = ascender_, descender = descender_;
    const int64_t y_fixed = static_cast<int64_t>(y) << 16;
    int64_t pen = static_cast<int64_t>(x) << 16;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        unsigned char c = *p;
        if (c < 32) continue;
        if ((flags & SCALABLE_BAR_AS_SPACE) && c == '|') c = ' ';
        const SCALED_GLYPH& g = get_glyph(flags, size, c);
        bool skip = false;
        if (callback)
            skip = callback(round_fixed(pen), round_fixed(y_fixed + descender), round_fixed(pen + g.advance),
                            round_fixed(y_fixed + ascender)) != 0;
        if (!skip && g.width > 0 && g.height > 0) {
            const int left = round_fixed(pen + (static_cast<int64_t>(g.left) << 10));
            const int top = round_fixed(y_fixed + ascender + descender - (static_cast<int64_t>(g.top) << 10));
            for (int r = 0; r < g.height; ++r) {
                const int sy = top + r;
                if (sy < 0 || sy >= surface.height) continue;
                uint16_t* row = surface.pixels + static_cast<ptrdiff_t>(sy) * surface.pitch;
                const uint8_t* coverage = g.bitmap.data() + static_cast<size_t>(r) * g.bytes_per_row;
                for (int k = 0; k < g.width; ++k) {
                    const int c126 = coverage[k];
                    const int sx = left + k;
                    if (c126 == 0 || sx < 0 || sx >= surface.width) continue;
                    const Channels back = split_shifted(row[sx], is565);
                    Channels target = text_colour;
                    if (flags & SCALABLE_HALF_BLEND)
                        target = {(text_colour.r + back.r) / 2, (text_colour.g + back.g) / 2,
                                  (text_colour.b + back.b) / 2};
                    row[sx] = pack_shifted((target.r * c126 + back.r * (126 - c126)) / 126,
                                           (target.g * c126 + back.g * (126 - c126)) / 126,
                                           (target.b * c126 + back.b * (126 - c126)) / 126, is565);
                }
            }
        }
        pen += g.advance;
    }
    if (callback)
        callback(round_fixed(pen), round_fixed(y_fixed + descender), round_fixed(pen), round_fixed(y_fixed + ascender));
    return 1;
}

SCALABLE_FONT& scalable_font_object(int index) {
    static SCALABLE_FONT fonts[4];
    return fonts[std::clamp(index, 0, 3)];
}
