// Makes the game's sounds as WAV files with the canonical 44-byte header
// (16-bit mono PCM at 22050 samples a second):
//   make_sounds <out folder>
// intro1.wav and intro2.wav are the start-up tunes, fxloop2.wav the crowd's
// murmur that loops under a match; whistle.wav, whistle3.wav, cheer.wav and
// groan.wav are the match events' sounds (the referee's whistle, the final
// whistle, a goal's roar and a near miss).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979323846;

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool save(const std::string& folder, const char* name, const std::vector<double>& samples) {
    std::vector<uint8_t> out;
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);          // PCM
    put16(out, 1);          // mono
    put32(out, rate);
    put32(out, rate * 2);   // bytes a second
    put16(out, 2);          // block size
    put16(out, 16);         // bits a sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, bytes);
    for (double s : samples) put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0, 1.0) * 30000)));
    const std::string path = folder + "/" + name, tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
    return ok;
}

// Adds a note: a few harmonics under a soft attack and a decay.
void note(std::vector<double>& s, double start, double length, double frequency, double level) {
    const size_t from = static_cast<size_t>(start * rate), count = static_cast<size_t>(length * rate);
    if (s.size() < from + count) s.resize(from + count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double envelope = std::min(1.0, t / 0.02) * std::exp(-3.0 * t / length);
        const double w = 2 * pi * frequency * t;
        s[from + i] += level * envelope * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.15 * std::sin(3 * w));
    }
}

double midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

std::vector<double> first_tune() {
    std::vector<double> s;
    const int rising[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i) note(s, i * 0.18, 0.6, midi(rising[i]), 0.18);
    for (int n : {60, 64, 67, 72}) note(s, 1.3, 1.6, midi(n), 0.12);
    return s;
}

std::vector<double> second_tune() {
    std::vector<double> s;
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}};
    for (int c = 0; c < 4; ++c) {
        for (int n : chords[c]) note(s, c * 0.9, 1.2, midi(n), 0.1);
        note(s, c * 0.9, 0.45, midi(chords[c][2] + 12), 0.12);
        note(s, c * 0.9 + 0.45, 0.45, midi(chords[c][1] + 12), 0.1);
    }
    note(s, 3.6, 1.6, midi(72), 0.14);
    return s;
}

// Filtered noise with a slow swell, faded at its ends so that it loops softly.
std::vector<double> crowd() {
    const size_t count = static_cast<size_t>(4 * rate);
    std::vector<double> s(count);
    uint32_t state = 12345;
    double low = 0, band = 0;
    for (size_t i = 0; i < count; ++i) {
        state = state * 214013u + 2531011u;
        const double white = ((state >> 16) & 0x7FFF) / 16384.0 - 1.0;
        low += 0.08 * (white - low);
        band += 0.3 * (low - band);
        const double t = static_cast<double>(i) / rate;
        const double swell = 0.7 + 0.3 * std::sin(2 * pi * t / 4.0);
        const double edge = std::min(1.0, std::min(t, 4.0 - t) / 0.05);
        s[i] = 1.6 * band * swell * edge;
    }
    return s;
}

// A referee's whistle: a high tone trilled by a fast vibrato, one blast per
// start time.
std::vector<double> whistle(std::initializer_list<double> starts, double length) {
    std::vector<double> s;
    for (double start : starts) {
        const size_t from = static_cast<size_t>(start * rate), count = static_cast<size_t>(length * rate);
        if (s.size() < from + count) s.resize(from + count, 0.0);
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double f = 2900 + 180 * std::sin(2 * pi * 28 * t);
            phase += 2 * pi * f / rate;
            const double edge = std::min(1.0, std::min(t, length - t) / 0.02);
            s[from + i] += 0.45 * edge * std::sin(phase);
        }
    }
    return s;
}

// Crowd noise shaped by an envelope: a roar that swells and fades (rise 1) or
// a murmur that falls away (rise 0).
std::vector<double> crowd_reaction(double seconds, bool rise, uint32_t seed) {
    const size_t count = static_cast<size_t>(seconds * rate);
    std::vector<double> s(count);
    uint32_t state = seed;
    double low = 0, band = 0;
    for (size_t i = 0; i < count; ++i) {
        state = state * 214013u + 2531011u;
        const double white = ((state >> 16) & 0x7FFF) / 16384.0 - 1.0;
        const double t = static_cast<double>(i) / rate;
        const double k = rise ? 0.12 + 0.2 * std::min(1.0, t / 0.6) : 0.2 - 0.15 * (t / seconds);
        low += k * (white - low);
        band += 0.35 * (low - band);
        const double envelope = rise ? std::min(1.0, t / 0.4) * std::exp(-1.2 * std::max(0.0, t - 1.0))
                                     : std::min(1.0, t / 0.1) * std::exp(-2.0 * t / seconds);
        s[i] = 2.2 * band * envelope;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <out folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = save(folder, "intro1.wav", first_tune());
    ok = save(folder, "intro2.wav", second_tune()) && ok;
    ok = save(folder, "fxloop2.wav", crowd()) && ok;
    ok = save(folder, "whistle.wav", whistle({0.0}, 0.45)) && ok;
    ok = save(folder, "whistle3.wav", whistle({0.0, 0.55, 1.1}, 0.4)) && ok;
    ok = save(folder, "cheer.wav", crowd_reaction(3.0, true, 777)) && ok;
    ok = save(folder, "groan.wav", crowd_reaction(1.5, false, 4242)) && ok;
    return ok ? 0 : 1;
}
