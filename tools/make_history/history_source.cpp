#include "history_source.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace history_source {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

bool read_lines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(s);
    while (std::getline(in, field, sep)) out.push_back(field);
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// The rows of a world table: comment and empty lines dropped, fields split.
bool read_table(const std::string& path, size_t fields, std::vector<std::vector<std::string>>& rows,
                std::string& why) {
    std::vector<std::string> lines;
    if (!read_lines(path, lines)) {
        why = "cannot read " + path;
        return false;
    }
    for (const std::string& line : lines) {
        if (trim(line).empty() || line[0] == '#') continue;
        std::vector<std::string> f = split(line, '|');
        if (f.size() < fields) {
            why = path + ": short line: " + line;
            return false;
        }
        rows.push_back(f);
    }
    return true;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

const char* const level_words[] = {"top", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth"};

std::string standing(int reputation) {
    if (reputation >= 170) return "ranks among the strongest competitions in the world";
    if (reputation >= 120) return "is followed far beyond its own borders";
    if (reputation >= 70) return "is followed keenly by its supporters";
    return "has been the proving ground of many young players";
}

}  // namespace

bool read_source(const std::string& path, SOURCE& out, std::string& why) {
    std::vector<std::string> lines;
    if (!read_lines(path, lines)) {
        why = "cannot read " + path;
        return false;
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (!line.empty() && line[0] == '#') continue;
        if (line.rfind("skip:", 0) == 0) {
            std::istringstream words(line.substr(5));
            std::string w;
            while (words >> w) out.skipped.push_back(w);
            continue;
        }
        if (line.rfind("===", 0) == 0) {
            out.blocks.push_back(BLOCK{trim(line.substr(3)), {}});
            if (out.blocks.back().key.empty()) {
                why = path + ": block without a name at line " + std::to_string(n + 1);
                return false;
            }
            continue;
        }
        if (out.blocks.empty()) {
            if (!trim(line).empty()) {
                why = path + ": text before the first block at line " + std::to_string(n + 1);
                return false;
            }
            continue;
        }
        out.blocks.back().lines.push_back(line);
    }
    for (const BLOCK& b : out.blocks) {
        bool titled = false;
        for (const std::string& l : b.lines) titled = titled || l.rfind("title:", 0) == 0;
        if (!titled) {
            why = path + ": block " + b.key + " has no title";
            return false;
        }
    }
    return true;
}

std::string render_history(const BLOCK& block, const std::map<std::string, std::string>& values) {
    std::string out;
    bool in_paragraph = false;
    for (std::string line : block.lines) {
        for (const auto& [key, value] : values) line = replace_all(line, "%" + key + "%", value);
        static const char* const tags[] = {"title:", "cat:", "section:", "pic:"};
        const char* tag = nullptr;
        for (const char* t : tags)
            if (line.rfind(t, 0) == 0) tag = t;
        if (tag) {
            // A tag is read only where a paragraph could start.
            if (in_paragraph) out += "\n";
            in_paragraph = false;
            if (std::string(tag) == "section:" && !out.empty()) out += "\n";
            out += "{" + std::string(tag) + " " + trim(line.substr(std::string(tag).size())) + "}\n";
            continue;
        }
        if (trim(line).empty()) {
            if (in_paragraph) out += "\n";
            in_paragraph = false;
            continue;
        }
        out += trim(line) + "\n";
        in_paragraph = true;
    }
    return out;
}

std::string history_file_name(const std::string& record_name) {
    std::string name = record_name;
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name;
}

bool plan_histories(const std::string& world, const SOURCE& templates, const SOURCE& texts,
                    std::vector<HISTORY_FILE>& out, std::string& why) {
    std::vector<std::vector<std::string>> comps, nations, continents, divisions;
    if (!read_table(world + "/competitions.txt", 7, comps, why) || !read_table(world + "/nations.txt", 6, nations, why) ||
        !read_table(world + "/continents.txt", 5, continents, why) ||
        !read_table(world + "/divisions.txt", 2, divisions, why))
        return false;
    std::map<std::string, std::vector<std::string>> nation_of, continent_of;
    for (auto& n : nations) nation_of[n[0]] = n;
    for (auto& c : continents) continent_of[c[0]] = c;
    // Leagues and their level in their nation's pyramid.
    std::map<std::string, int> level;
    std::map<std::string, int> lines_of_nation;
    std::vector<std::string> key_nations;
    for (auto& d : divisions) {
        int& k = lines_of_nation[d[0]];
        if (k == 0) key_nations.push_back(d[0]);
        if (d[1] != "-" && !level.count(d[1])) level[d[1]] = k;
        if (d.size() > 5)
            for (const std::string& reserve : split(d[5], ','))
                if (!reserve.empty()) level.emplace(reserve.substr(0, reserve.find(':')), k);
        ++k;
    }
    std::map<std::string, const BLOCK*> kinds, written;
    for (const BLOCK& b : templates.blocks) kinds[b.key] = &b;
    for (const BLOCK& b : texts.blocks) written[b.key] = &b;
    for (const char* k : {"league", "cup", "continental", "world", "international", "nation"})
        if (!kinds.count(k)) {
            why = std::string("no template for ") + k;
            return false;
        }
    const std::set<std::string> skipped(templates.skipped.begin(), templates.skipped.end());

    std::set<std::string> made;
    auto add = [&](const std::string& name, const BLOCK* block, const std::map<std::string, std::string>& values) {
        const std::string file = history_file_name(name) + ".his";
        if (!made.insert(file).second) return;
        auto w = written.find(name);
        out.push_back({file, render_history(w != written.end() ? *w->second : *block, values)});
    };
    auto continent_values = [&](const std::string& symbol, std::map<std::string, std::string>& v) {
        auto c = continent_of.find(symbol);
        v["CONTINENT"] = c != continent_of.end() ? c->second[1] : "the world";
        v["FEDERATION"] = c != continent_of.end() ? c->second[4] : "FIFA";
    };
    for (auto& c : comps) {
        if (skipped.count(c[0])) continue;
        const std::string name = split(c[1], ';').front();
        std::map<std::string, std::string> v{{"NAME", name}};
        v["STANDING"] = standing(std::atoi(c[6].c_str()));
        continent_values(c[5], v);
        std::string kind;
        if (c[3] == "nation") {
            kind = "international";
        } else if (c[4] == "-") {
            kind = c[5] == "-" ? "world" : "continental";
        } else {
            auto n = nation_of.find(c[4]);
            if (n == nation_of.end()) {
                why = "competition " + c[0] + " names an unknown nation " + c[4];
                return false;
            }
            v["NATION"] = split(n->second[1], ';').front();
            v["NATIONALITY"] = n->second[4];
            auto l = level.find(c[0]);
            kind = l != level.end() ? "league" : "cup";
            if (l != level.end()) v["LEVEL"] = level_words[std::min<size_t>(static_cast<size_t>(l->second), 7)];
        }
        add(name, kinds[kind], v);
    }
    for (const std::string& symbol : key_nations) {
        auto n = nation_of.find(symbol);
        if (n == nation_of.end()) continue;
        std::map<std::string, std::string> v;
        v["NATION"] = v["NAME"] = split(n->second[1], ';').front();
        v["NATIONALITY"] = n->second[4];
        continent_values(n->second[5], v);
        add(v["NAME"], kinds["nation"], v);
    }
    // Written texts of records no template covers (clubs, other nations).
    for (const BLOCK& b : texts.blocks)
        if (!made.count(history_file_name(b.key) + ".his")) add(b.key, &b, {});
    std::sort(out.begin(), out.end(),
              [](const HISTORY_FILE& a, const HISTORY_FILE& b) { return a.file_name < b.file_name; });
    return true;
}

bool read_picture_list(const std::string& path, std::vector<PICTURE_PLAN>& out, std::string& why) {
    std::vector<std::vector<std::string>> rows;
    if (!read_table(path, 4, rows, why)) return false;
    for (auto& r : rows) {
        PICTURE_PLAN p;
        p.file_name = r[0];
        p.kind = r[1];
        if (std::sscanf(r[2].c_str(), "%d,%d,%d", &p.main[0], &p.main[1], &p.main[2]) != 3 ||
            std::sscanf(r[3].c_str(), "%d,%d,%d", &p.second[0], &p.second[1], &p.second[2]) != 3) {
            why = path + ": bad colour in " + r[0];
            return false;
        }
        out.push_back(p);
    }
    return true;
}

namespace {

struct RGB {
    double r, g, b;
};

RGB mix(RGB a, RGB b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
RGB shade(RGB c, double f) { return {c.r * f, c.g * f, c.b * f}; }

class Canvas {
public:
    Canvas(int w, int h, RGB fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    void blend(int x, int y, RGB c, double alpha) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
        RGB& p = px_[static_cast<size_t>(y) * w_ + x];
        p = mix(p, c, std::min(alpha, 1.0));
    }
    void rect(int x0, int y0, int x1, int y1, RGB c, double alpha = 1.0) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) blend(x, y, c, alpha);
    }
    void disc(double cx, double cy, double radius, RGB c) {
        for (int y = static_cast<int>(cy - radius - 1); y <= cy + radius + 1; ++y)
            for (int x = static_cast<int>(cx - radius - 1); x <= cx + radius + 1; ++x)
                blend(x, y, c, radius + 0.5 - std::hypot(x - cx, y - cy));
    }
    void vertical_fade(RGB top, RGB bottom) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) px_[static_cast<size_t>(y) * w_ + x] = mix(top, bottom, y / double(h_ - 1));
    }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        auto put = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        put(static_cast<uint32_t>(w_));
        put(static_cast<uint32_t>(h_));
        put(static_cast<uint32_t>(w_ * h_ * 2));
        put(0);
        for (uint32_t v : {32u, 0x40u, 0u, 16u, 0xF800u, 0x07E0u, 0x001Fu, 0u}) put(v);
        for (const RGB& c : px_) {
            auto ch = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0) + 0.5); };
            const uint16_t p = static_cast<uint16_t>(((ch(c.r) & 0xF8) << 8) | ((ch(c.g) & 0xFC) << 3) | (ch(c.b) >> 3));
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<RGB> px_;
};

void draw_trophy(Canvas& c, RGB metal, RGB back) {
    c.vertical_fade(shade(back, 1.3), shade(back, 0.5));
    const double cx = PICTURE_WIDTH / 2.0;
    // The bowl: a half disc, lit from the left.
    for (int y = 60; y <= 170; ++y)
        for (int x = 40; x <= 217; ++x) {
            const double d = std::hypot((x - cx) / 88.0, (y - 60) / 110.0);
            if (d <= 1.0) c.blend(x, y, shade(metal, 1.1 - 0.5 * (x - 40) / 177.0), std::min(1.0, (1.0 - d) * 60));
        }
    c.rect(static_cast<int>(cx) - 10, 170, static_cast<int>(cx) + 10, 230, shade(metal, 0.9));
    c.disc(cx, 235, 26, shade(metal, 0.8));
    c.rect(60, 250, 197, 300, shade(back, 0.3));
    c.rect(70, 262, 187, 288, shade(metal, 0.7));
    c.disc(cx - 40, 95, 8, RGB{255, 255, 240});
}

void draw_pitch(Canvas& c, RGB grass, RGB line) {
    for (int y = 0; y < PICTURE_HEIGHT; ++y) c.rect(0, y, PICTURE_WIDTH - 1, y, (y / 30) % 2 ? grass : shade(grass, 0.85));
    c.rect(20, 20, 236, 22, line, 0.8);
    c.rect(20, 312, 236, 314, line, 0.8);
    c.rect(20, 20, 22, 314, line, 0.8);
    c.rect(234, 20, 236, 314, line, 0.8);
    c.rect(20, 166, 236, 168, line, 0.8);
    c.rect(70, 20, 72, 80, line, 0.8);
    c.rect(184, 20, 186, 80, line, 0.8);
    c.rect(70, 78, 186, 80, line, 0.8);
    c.rect(70, 254, 72, 314, line, 0.8);
    c.rect(184, 254, 186, 314, line, 0.8);
    c.rect(70, 254, 186, 256, line, 0.8);
    for (int a = 0; a < 720; ++a) {
        const double t = a * M_PI / 360;
        c.disc(128 + 40 * std::cos(t), 167 + 40 * std::sin(t), 1.2, line);
    }
}

void draw_ball(Canvas& c, RGB ball, RGB grass) {
    c.vertical_fade(RGB{110, 160, 220}, RGB{200, 220, 240});
    c.rect(0, 220, PICTURE_WIDTH - 1, PICTURE_HEIGHT - 1, grass);
    for (int x = 0; x < PICTURE_WIDTH; x += 6) c.rect(x, 216, x + 1, 222, shade(grass, 1.2));
    c.disc(128, 180, 62, shade(ball, 0.75));
    c.disc(122, 174, 58, ball);
    c.disc(122, 174, 16, RGB{30, 30, 30});
    for (int k = 0; k < 5; ++k) {
        const double t = -M_PI / 2 + k * 2 * M_PI / 5;
        c.disc(122 + 40 * std::cos(t), 174 + 40 * std::sin(t), 11, RGB{30, 30, 30});
    }
}

void draw_flag(Canvas& c, RGB main, RGB second) {
    c.vertical_fade(RGB{150, 190, 230}, RGB{90, 130, 190});
    c.rect(30, 30, 36, 320, RGB{90, 80, 70});
    for (int x = 37; x < 230; ++x) {
        const int wave = static_cast<int>(6 * std::sin((x - 37) / 25.0));
        for (int y = 40; y < 160; ++y) c.blend(x, y + wave, (y - 40) / 40 == 1 ? second : main, 1.0);
    }
}

void draw_stand(Canvas& c, RGB main, RGB lights) {
    c.vertical_fade(RGB{10, 15, 40}, RGB{30, 40, 80});
    for (int y = 120; y < 250; ++y) {
        const int inset = (250 - y) / 4;
        c.rect(inset, y, PICTURE_WIDTH - 1 - inset, y, (y / 8) % 2 ? main : shade(main, 0.7));
    }
    c.rect(0, 250, PICTURE_WIDTH - 1, PICTURE_HEIGHT - 1, RGB{40, 110, 45});
    for (double x : {25.0, 232.0}) {
        c.rect(static_cast<int>(x) - 2, 40, static_cast<int>(x) + 2, 250, shade(lights, 1.5));
        c.disc(x, 40, 14, RGB{255, 250, 210});
    }
}

}  // namespace

std::vector<uint8_t> draw_picture(const PICTURE_PLAN& plan) {
    const RGB a{double(plan.main[0]), double(plan.main[1]), double(plan.main[2])};
    const RGB b{double(plan.second[0]), double(plan.second[1]), double(plan.second[2])};
    Canvas c(PICTURE_WIDTH, PICTURE_HEIGHT, b);
    if (plan.kind == "trophy") draw_trophy(c, a, b);
    else if (plan.kind == "pitch") draw_pitch(c, a, b);
    else if (plan.kind == "ball") draw_ball(c, a, b);
    else if (plan.kind == "flag") draw_flag(c, a, b);
    else if (plan.kind == "stand") draw_stand(c, a, b);
    else return {};
    return c.bytes();
}

}  // namespace history_source
