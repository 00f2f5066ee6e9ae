// Makes the game's own pictures as ".rgn" files (a 48-byte header, then
// 16-bit 5-6-5 pixels, rows top to bottom):
//   make_pictures <bold font.ttf> <plain font.ttf> <out folder>
// writes DEFAULT_PIC.RGN (the 800 x 600 background every screen falls back
// to), the three start-up logos logo.rgn, kelvane.rgn and rnq.rgn, and the
// 90 x 600 strips behind the menu bar (game.mbr) and the match view's
// control bar (match.mbr), in the same picture format;
//   make_pictures --backgrounds <source> <bold font.ttf> <plain font.ttf> <pictures folder>
// draws the screens' background pictures that the source lists and writes
// "pics.cfg" naming them (see data/pictures/backgrounds.txt).
#include "FontScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
public:
    Canvas(int w, int h, Colour fill) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h, fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Colour& at(int x, int y) { return pixels_[static_cast<size_t>(y) * w_ + x]; }
    void blend(int x, int y, Colour c, double alpha) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
        at(x, y) = mix(at(x, y), c, std::min(alpha, 1.0));
    }
    void fill_rect(int x0, int y0, int x1, int y1, Colour c, double alpha = 1.0) {
        for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) blend(x, y, c, alpha);
    }
    // A ring of the given thickness, anti-aliased by distance.
    void ring(double cx, double cy, double radius, double thickness, Colour c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const double d = std::fabs(std::hypot(x - cx, y - cy) - radius);
                blend(x, y, c, thickness / 2 + 0.5 - d);
            }
    }
    void disc(double cx, double cy, double radius, Colour c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) blend(x, y, c, radius + 0.5 - std::hypot(x - cx, y - cy));
    }
    std::vector<uint8_t> rgn() const {
        std::vector<uint8_t> out;
        auto put = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        put(static_cast<uint32_t>(w_));
        put(static_cast<uint32_t>(h_));
        put(static_cast<uint32_t>(w_ * h_ * 2));
        put(0);
        // Pixel format: size, flags (RGB), FourCC, bits, red, green, blue, alpha masks.
        for (uint32_t v : {32u, 0x40u, 0u, 16u, 0xF800u, 0x07E0u, 0x001Fu, 0u}) put(v);
        for (const Colour& c : pixels_) {
            auto channel = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0) + 0.5) & 0xFF; };
            const int r = channel(c.r), g = channel(c.g), b = channel(c.b);
            const uint16_t p = static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<Colour> pixels_;
};

class Lettering {
public:
    explicit Lettering(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ok_ = !bytes_.empty() && scaler_.open(bytes_.data(), bytes_.size());
    }
    bool ok() const { return ok_; }

    int width(const std::string& text, int size) {
        int32_t a, d;
        scaler_.set_size(size, &a, &d);
        int64_t pen = 0;
        for (unsigned char c : text) {
            qxp::ScaledGlyph g;
            scaler_.render(c, &g);
            pen += g.advance;
        }
        return static_cast<int>(pen >> 16);
    }

    // Draws text with its baseline at `baseline`, centred on `cx`.
    void draw(Canvas& canvas, const std::string& text, int size, int cx, int baseline, Colour colour) {
        int32_t a, d;
        scaler_.set_size(size, &a, &d);
        int64_t pen = static_cast<int64_t>(cx - width(text, size) / 2) << 16;
        scaler_.set_size(size, &a, &d);
        for (unsigned char c : text) {
            qxp::ScaledGlyph g;
            scaler_.render(c, &g);
            const int left = static_cast<int>(pen >> 16) + g.left / 64;
            const int top = baseline - g.top / 64;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    canvas.blend(left + x, top + y, colour, g.coverage[static_cast<size_t>(y) * g.pitch + x] / 126.0);
            pen += g.advance;
        }
    }

private:
    std::vector<uint8_t> bytes_;
    qxp::FontScaler scaler_;
    bool ok_ = false;
};

bool save(const Canvas& canvas, const std::string& folder, const char* name) {
    const std::vector<uint8_t> bytes = canvas.rgn();
    const std::string path = folder + "/" + name, tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
    return ok;
}

// A pitch seen from the stand: mown stripes, white markings, darker edges.
Canvas default_picture(Lettering& bold) {
    const Colour light{40, 110, 45}, dark{30, 90, 36}, line{225, 235, 225};
    Canvas c(800, 600, dark);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool stripe = (x / 50) % 2 == 0;
            const double edge = std::hypot((x - 400) / 400.0, (y - 300) / 300.0);
            c.at(x, y) = mix(stripe ? light : dark, Colour{8, 24, 12}, std::clamp((edge - 0.6) * 0.8, 0.0, 0.6));
        }
    c.fill_rect(40, 40, 759, 42, line, 0.7);
    c.fill_rect(40, 557, 759, 559, line, 0.7);
    c.fill_rect(40, 40, 42, 559, line, 0.7);
    c.fill_rect(757, 40, 759, 559, line, 0.7);
    c.fill_rect(399, 40, 401, 559, line, 0.7);
    c.ring(400, 300, 80, 3, Colour{225, 235, 225});
    c.disc(400, 300, 4, line);
    c.fill_rect(40, 180, 160, 182, line, 0.7);
    c.fill_rect(40, 418, 160, 420, line, 0.7);
    c.fill_rect(158, 180, 160, 420, line, 0.7);
    c.fill_rect(640, 180, 760, 182, line, 0.7);
    c.fill_rect(640, 418, 760, 420, line, 0.7);
    c.fill_rect(640, 180, 642, 420, line, 0.7);
    bold.draw(c, "QUIXMOOR", 28, 400, 310, Colour{255, 255, 255});
    return c;
}

Canvas game_logo(Lettering& bold, Lettering& plain) {
    Canvas c(520, 300, Colour{0, 0, 40});
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 520; ++x) c.at(x, y) = mix(Colour{10, 20, 90}, Colour{0, 0, 24}, y / 300.0);
    c.ring(260, 150, 128, 6, Colour{230, 200, 60});
    c.ring(260, 150, 112, 2, Colour{230, 200, 60});
    bold.draw(c, "QUIXMOOR", 40, 260, 150, Colour{255, 255, 255});
    plain.draw(c, "2000/01", 20, 260, 192, Colour{230, 200, 60});
    return c;
}

Canvas studio_logo(Lettering& bold, Lettering& plain, const char* name, const char* line, Colour back, Colour ink) {
    Canvas c(420, 220, back);
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 420; ++x) c.at(x, y) = mix(back, Colour{0, 0, 0}, std::hypot(x - 210, y - 110) / 400.0);
    c.fill_rect(60, 140, 359, 142, ink, 0.8);
    bold.draw(c, name, 44, 210, 125, ink);
    plain.draw(c, line, 14, 210, 172, mix(ink, back, 0.3));
    return c;
}

// ---- Background pictures ------------------------------------------------

struct BACKGROUND {
    std::string section, key, file, scene, caption;
    int list = 1;
    Colour a{}, b{};
};

bool parse_colour(const std::string& text, Colour& c) {
    int r, g, b;
    if (std::sscanf(text.c_str(), "%d,%d,%d", &r, &g, &b) != 3) return false;
    c = Colour{double(r), double(g), double(b)};
    return true;
}

bool read_backgrounds(const std::string& path, std::vector<BACKGROUND>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_pictures: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '|');) f.push_back(field);
        BACKGROUND bg;
        if (f.size() != 8 || !parse_colour(f[5], bg.a) || !parse_colour(f[6], bg.b) || (f[2] != "1" && f[2] != "2")) {
            std::fprintf(stderr, "make_pictures: %s line %d: bad picture line\n", path.c_str(), number);
            return false;
        }
        bg.section = f[0];
        bg.key = f[1];
        bg.list = f[2][0] - '0';
        bg.file = f[3];
        bg.scene = f[4];
        bg.caption = f[7];
        out.push_back(bg);
    }
    return true;
}

void vertical_fade(Canvas& c, Colour top, Colour bottom) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.at(x, y) = mix(top, bottom, double(y) / c.height());
}

// The lower part of every background: a darkened band that the screens'
// panels sit on, with the caption along its top edge.
void finish(Canvas& c, Lettering& bold, const BACKGROUND& bg) {
    for (int y = 440; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.at(x, y) = mix(c.at(x, y), Colour{0, 0, 0}, 0.45);
    bold.draw(c, bg.caption, 30, 402, 432, Colour{0, 0, 0});
    bold.draw(c, bg.caption, 30, 400, 430, Colour{255, 255, 255});
}

Canvas draw_background(const BACKGROUND& bg, Lettering& bold) {
    Canvas c(800, 600, bg.a);
    const Colour white{240, 240, 240};
    if (bg.scene == "flag") {
        // Three upright bands: colour, white, colour, with a soft wave.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const int band = x / 267;
                const Colour base = band == 0 ? bg.a : band == 1 ? white : bg.b;
                const double wave = 0.85 + 0.15 * std::sin((x + y * 0.6) / 60.0);
                c.at(x, y) = mix(Colour{0, 0, 0}, base, wave);
            }
    } else if (bg.scene == "cross") {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool cross = std::abs(x - 400) < 60 || std::abs(y - 300) < 60;
                const double wave = 0.85 + 0.15 * std::sin((x + y * 0.6) / 60.0);
                c.at(x, y) = mix(Colour{0, 0, 0}, cross ? bg.b : bg.a, wave);
            }
    } else if (bg.scene == "sash") {
        vertical_fade(c, bg.a, mix(bg.a, Colour{0, 0, 0}, 0.6));
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const double d = std::fabs((x - 100) - y * 1.1) / 1.49;
                c.blend(x, y, bg.b, std::clamp(70.0 - d, 0.0, 1.0));
            }
        c.ring(620, 180, 110, 8, bg.b);
        c.disc(620, 180, 60, mix(bg.b, bg.a, 0.5));
    } else if (bg.scene == "stands") {
        vertical_fade(c, Colour{90, 140, 200}, Colour{200, 220, 240});
        // Tiers of the stand, then the pitch in stripes.
        for (int tier = 0; tier < 4; ++tier) {
            const int top = 60 + tier * 55;
            c.fill_rect(0, top, 799, top + 50, tier % 2 ? bg.a : mix(bg.a, bg.b, 0.3));
            for (int x = (tier * 7) % 13; x < 800; x += 13) c.fill_rect(x, top + 10, x + 5, top + 18, bg.b, 0.6);
        }
        for (int y = 280; y < 600; ++y)
            for (int x = 0; x < 800; ++x) c.at(x, y) = ((x + (y - 280) / 2) / 60) % 2 ? Colour{40, 120, 45} : Colour{32, 100, 38};
        c.fill_rect(0, 300, 799, 302, white, 0.8);
    } else if (bg.scene == "night") {
        vertical_fade(c, Colour{5, 8, 30}, mix(bg.a, Colour{0, 0, 0}, 0.5));
        for (int lamp = 0; lamp < 4; ++lamp) {
            const double cx = 100 + lamp * 200;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x)
                    c.blend(x, y, Colour{255, 250, 220}, 0.35 / (1.0 + std::hypot(x - cx, y - 70) / 40.0));
            c.disc(cx, 70, 12, Colour{255, 255, 235});
        }
        c.fill_rect(0, 380, 799, 599, mix(Colour{30, 90, 36}, bg.b, 0.1));
    } else { // trophy
        vertical_fade(c, bg.a, mix(bg.a, Colour{0, 0, 0}, 0.7));
        c.ring(400, 200, 150, 3, bg.b);
        c.disc(400, 190, 70, bg.b);
        c.fill_rect(330, 120, 470, 190, bg.b);
        c.ring(320, 170, 30, 8, bg.b);
        c.ring(480, 170, 30, 8, bg.b);
        c.fill_rect(388, 255, 412, 320, bg.b);
        c.fill_rect(350, 320, 450, 345, bg.b);
    }
    finish(c, bold, bg);
    return c;
}

// "pics.cfg": the sections in their fixed order, an entry per record with
// its first-list files and its second-list files in braces.
std::string pics_cfg(const std::vector<BACKGROUND>& pictures) {
    static const char* const order[] = {"nations", "clubs", "stadiums", "comps", "awards", "staff"};
    std::string out = "# Background pictures of the screens, by record (made by make_pictures).\n";
    for (const char* section : order) {
        out += std::string("[") + section + "]\n";
        std::vector<std::string> keys;
        std::map<std::string, std::vector<const BACKGROUND*>> by_key;
        for (const BACKGROUND& bg : pictures)
            if (bg.section == section) {
                if (!by_key.count(bg.key)) keys.push_back(bg.key);
                by_key[bg.key].push_back(&bg);
            }
        for (const std::string& key : keys) {
            std::string line = key + ":", sep = " ";
            for (int list = 1; list <= 2; ++list)
                for (const BACKGROUND* bg : by_key[key])
                    if (bg->list == list) {
                        const std::string name = bg->file.substr(bg->file.rfind('/') + 1);
                        line += sep + (list == 2 ? "{" + name + "}" : name);
                        sep = ", ";
                    }
            out += line + "\n";
        }
    }
    return out;
}

int make_backgrounds(const std::string& source, Lettering& bold, const std::string& folder) {
    std::vector<BACKGROUND> pictures;
    if (!read_backgrounds(source, pictures)) return 1;
    bool ok = true;
    for (const BACKGROUND& bg : pictures) ok = save(draw_background(bg, bold), folder, bg.file.c_str()) && ok;
    const std::string cfg = pics_cfg(pictures), path = folder + "/pics.cfg", tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool written = f && std::fwrite(cfg.data(), 1, cfg.size(), f) == cfg.size();
    if (f) written = std::fclose(f) == 0 && written;
    if (!written || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}

// The strip on the left of the screen: a vertical shade between two
// colours, a lighter edge on the right and faint bands behind the rows.
Canvas bar_picture(Colour top, Colour bottom, Colour edge) {
    Canvas c(90, 600, top);
    for (int y = 0; y < 600; ++y) {
        const Colour row = mix(top, bottom, y / 599.0);
        for (int x = 0; x < 90; ++x) c.at(x, y) = row;
    }
    for (int band = 0; band < 13; ++band) {
        const int y0 = 10 + band * 580 / 13;
        c.fill_rect(4, y0 + 2, 85, y0 + 580 / 13 - 3, Colour{255, 255, 255}, 0.05);
    }
    c.fill_rect(86, 0, 89, 599, edge);
    c.fill_rect(0, 0, 89, 1, edge, 0.6);
    c.fill_rect(0, 598, 89, 599, edge, 0.6);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--backgrounds") {
        Lettering bold(argv[3]);
        if (!bold.ok()) {
            std::fprintf(stderr, "make_pictures: cannot read the fonts\n");
            return 1;
        }
        return make_backgrounds(argv[2], bold, argv[5]);
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_pictures <bold font.ttf> <plain font.ttf> <out folder>\n");
        return 2;
    }
    Lettering bold(argv[1]), plain(argv[2]);
    if (!bold.ok() || !plain.ok()) {
        std::fprintf(stderr, "make_pictures: cannot read the fonts\n");
        return 1;
    }
    const std::string folder = argv[3];
    bool ok = save(default_picture(bold), folder, "DEFAULT_PIC.RGN");
    ok = save(game_logo(bold, plain), folder, "logo.rgn") && ok;
    ok = save(studio_logo(bold, plain, "Kelvane", "interactive", Colour{20, 20, 20}, Colour{240, 240, 240}), folder,
              "kelvane.rgn") && ok;
    ok = save(studio_logo(bold, plain, "RNQ", "software", Colour{110, 10, 10}, Colour{255, 220, 200}), folder,
              "rnq.rgn") && ok;
    ok = save(bar_picture(Colour{18, 30, 70}, Colour{6, 10, 30}, Colour{90, 120, 190}), folder, "game.mbr") && ok;
    ok = save(bar_picture(Colour{10, 50, 24}, Colour{4, 18, 8}, Colour{90, 170, 110}), folder, "match.mbr") && ok;
    return ok ? 0 : 1;
}
