#include "sound.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A canonical 44-byte-header WAV of 16-bit mono samples.
std::vector<uint8_t> wav(size_t samples, const char* fmt = "fmt ", int length_delta = 0, uint32_t rate = 22050) {
    std::vector<uint8_t> out;
    const uint32_t bytes = static_cast<uint32_t>(samples * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), fmt, fmt + 4);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, static_cast<uint32_t>(static_cast<int64_t>(bytes) + length_delta));
    for (size_t i = 0; i < samples; ++i) put16(out, static_cast<uint16_t>((i % 50) * 600));
    return out;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_folder.path().empty());
        temp = temp_folder.path();
        write("tone.wav", wav(22050));
        write("blip.wav", wav(200));
    }
    TempFolder temp_folder;
    std::string write(const char* name, const std::vector<uint8_t>& bytes) {
        const std::string p = (temp / name).string();
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }
    std::string path(const char* name) const { return (temp / name).string(); }
    std::filesystem::path temp;
};

}  // namespace

TEST_F(SoundTest, TenSlotsLowestFirstAndAnEleventhRefused) {
    SOUND sound;
    ASSERT_EQ(sound.ok, 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sound.play(i % 3, path("tone.wav").c_str(), 1), i);
    EXPECT_EQ(sound.play(2, path("tone.wav").c_str(), 0), -1);
    // Freeing one slot gives it to the next sound.
    sound.stop(4);
    EXPECT_EQ(sound.is_playing(4), 0);
    EXPECT_EQ(sound.play(2, path("tone.wav").c_str(), 0), 4);
    sound.stop_all();
    EXPECT_EQ(sound.find_finished(), -1);
    EXPECT_EQ(sound.play(3, path("tone.wav").c_str(), 0), -1);  // no such kind
    EXPECT_EQ(sound.play(2, nullptr, 0), -1);
    EXPECT_EQ(sound.play(2, path("missing.wav").c_str(), 0), -1);
}

TEST_F(SoundTest, LoopingSoundsPlayUntilStoppedAndFinishedOnesAreFound) {
    SOUND sound;
    ASSERT_EQ(sound.ok, 1);
    const int loop = sound.play(2, path("blip.wav").c_str(), 1);
    const int once = sound.play(0, path("blip.wav").c_str(), 0);
    ASSERT_EQ(loop, 0);
    ASSERT_EQ(once, 1);
    // The short sound ends (bounded wait); the looping one never does.
    for (int i = 0; i < 300 && sound.find_finished() < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sound.find_finished(), once);
    EXPECT_EQ(sound.is_playing(loop), 1);
    sound.stop(once);
    EXPECT_EQ(sound.find_finished(), -1);
    sound.stop(loop);
    EXPECT_EQ(sound.is_playing(loop), 0);
    // Bad slots and volumes change nothing.
    const int s = sound.play(2, path("tone.wav").c_str(), 1);
    sound.set_volume(s, 101);
    sound.set_volume(10, 50);
    sound.set_volume(s, 0);
    EXPECT_EQ(sound.is_playing(10), 0);
    EXPECT_EQ(sound.is_playing(-1), 0);
    sound.stop(10);
    EXPECT_EQ(sound.is_playing(s), 1);
}

TEST_F(SoundTest, WavFilesWithAnUnexpectedHeaderAreRefused) {
    SOUND sound;
    ASSERT_EQ(sound.ok, 1);
    std::vector<uint8_t> list_first = wav(100);
    // A chunk before the format chunk moves "fmt" away from offset 12.
    const char list[] = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
    list_first.insert(list_first.begin() + 12, list, list + sizeof list);
    std::vector<uint8_t> not_wave = wav(100);
    not_wave[8] = 'A';
    std::vector<uint8_t> not_riff = wav(100);
    not_riff[0] = 'X';
    std::vector<uint8_t> short_header(not_riff.begin(), not_riff.begin() + 30);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"list_first.wav", list_first}, {"not_wave.wav", not_wave},   {"not_riff.wav", not_riff},
        {"short.wav", short_header},    {"data_too_long.wav", wav(100, "fmt ", 10)},
        {"huge.wav", wav(10, "fmt ", 0x7FFFFFF0)},
    };
    for (const Case& c : cases) EXPECT_EQ(sound.load_wav(0, write(c.name, c.bytes).c_str()), 0) << c.name;
    EXPECT_EQ(sound.load_wav(0, path("tone.wav").c_str()), 1);
    EXPECT_EQ(sound.load_wav(10, path("tone.wav").c_str()), 0);
    EXPECT_EQ(sound.find_finished(), 0);  // loaded, not playing
}

TEST_F(SoundTest, ReleasedSoundDoesNothing) {
    SOUND sound;
    sound.release();
    EXPECT_EQ(sound.ok, 0);
    EXPECT_EQ(sound.play(2, path("tone.wav").c_str(), 0), -1);
    EXPECT_EQ(sound.find_finished(), -1);
    EXPECT_EQ(sound.is_playing(0), 0);
}

// Rates a sound card buffer does not take, and sounds whose conversion to the
// device's rate would need a buffer past the bound, are refused at once.
TEST_F(SoundTest, AbsurdRatesAndHugeConversionsAreRefused) {
    SOUND sound;
    ASSERT_EQ(sound.ok, 1);
    struct Case {
        const char* name;
        size_t samples;
        uint32_t rate;
        int loaded;
    } cases[] = {
        {"one_hertz.wav", 200, 1, 0},          {"below_100.wav", 200, 99, 0},
        {"at_100.wav", 200, 100, 1},           {"at_200000.wav", 2000, 200000, 1},
        {"above_200000.wav", 2000, 200001, 0}, {"huge_conversion.wav", 1 << 19, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sound.load_wav(0, write(c.name, wav(c.samples, "fmt ", 0, c.rate)).c_str()), c.loaded) << c.name;
    EXPECT_EQ(sound.load_wav(0, path("tone.wav").c_str()), 1);
}
