// Sounds from WAV files with the canonical 44-byte header.
#include "sound.h"
#include "byte_codec.h"

#include "Sound.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The largest sample block a sound file may give.
constexpr uint32_t max_sound_bytes = 64u << 20;


bool valid_slot(int slot) { return slot >= 0 && slot < SOUND::slot_count; }

}  // namespace

SOUND::SOUND() : device_(std::make_unique<qxp::AudioDevice>()) {
    if (device_->open()) ok = 1;
    else device_.reset();
}

SOUND::~SOUND() { release(); }

void SOUND::release() {
    if (device_) device_->close();
    device_.reset();
    ok = 0;
}

int SOUND::load_wav(int slot, const char* path) {
    if (!device_ || !valid_slot(slot) || !path) return 0;
    device_->release_buffer(slot);
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    unsigned char header[44];
    bool ok_header = std::fread(header, 1, sizeof header, file) == sizeof header &&
                     std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0 &&
                     std::memcmp(header + 12, "fmt", 3) == 0;
    if (!ok_header) {
        std::fclose(file);
        return 0;
    }
    qxp::WaveFormat format;
    format.format_tag = le::get_u16(header + 20);
    format.channels = le::get_u16(header + 22) > 1 ? 2 : 1;
    format.samples_per_second = le::get_u32(header + 24);
    format.block_size = le::get_u16(header + 32);
    format.bits_per_sample = le::get_u16(header + 34);
    const uint32_t length = le::get_u32(header + 40);
    bool loaded = false;
    if (length <= max_sound_bytes) {
        std::vector<uint8_t> data(length);
        if (std::fread(data.data(), 1, length, file) == length)
            loaded = device_->create_buffer(slot, format, data.data(), data.size());
    }
    std::fclose(file);
    return loaded ? 1 : 0;
}

int SOUND::play(int kind, const char* path, int loop) {
    if (!device_ || !path) return -1;
    int slot = 0;
    while (slot < slot_count && device_->has_buffer(slot)) ++slot;
    if (slot == slot_count) return -1;
    int pan;
    switch (kind) {
        case 0: pan = -5000; break;
        case 1: pan = 5000; break;
        case 2: pan = 0; break;
        default: return -1;
    }
    if (!load_wav(slot, path)) return -1;
    device_->set_pan(slot, pan);
    device_->play(slot, loop != 0);
    return slot;
}

void SOUND::stop(int slot) {
    if (!device_ || !valid_slot(slot) || !device_->has_buffer(slot)) return;
    device_->stop(slot);
    device_->release_buffer(slot);
}

void SOUND::stop_all() {
    for (int slot = 0; slot < slot_count; ++slot) stop(slot);
}

int SOUND::is_playing(int slot) {
    if (!device_ || !valid_slot(slot)) return 0;
    return (device_->status(slot) & (qxp::AudioDevice::status_playing | qxp::AudioDevice::status_looping)) ? 1 : 0;
}

void SOUND::set_volume(int slot, int volume) {
    if (!device_ || !valid_slot(slot) || volume < 0 || volume > 100) return;
    device_->set_volume(slot, volume * 100 - 10000);
}

int SOUND::find_finished() {
    if (!device_) return -1;
    for (int slot = 0; slot < slot_count; ++slot)
        if (device_->has_buffer(slot) && !is_playing(slot)) return slot;
    return -1;
}
