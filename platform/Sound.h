#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// The sound card: an SDL audio device mixing up to ten static buffers, each
// with its own pan and volume, played once or looped.
namespace qxp {

struct WaveFormat {
    uint16_t format_tag = 1;   // 1: PCM
    uint16_t channels = 1;     // 1 or 2
    uint32_t samples_per_second = 22050;
    uint16_t block_size = 2;
    uint16_t bits_per_sample = 16;  // 8 or 16
};

class AudioDevice {
public:
    static constexpr int slot_count = 10;
    // Sample rates a buffer takes (those of a sound card's buffers), and the
    // most bytes the conversion of one sound to the device's format may need.
    static constexpr uint32_t min_sample_rate = 100;
    static constexpr uint32_t max_sample_rate = 200000;
    static constexpr size_t max_converted_bytes = size_t{256} << 20;
    // Status bits of a buffer.
    static constexpr int status_playing = 1;
    static constexpr int status_looping = 4;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output device; false when there is none.
    bool open();
    void close();
    bool is_open() const;

    // Makes the slot's buffer from sample data in the given format (copied
    // and converted to the device's format). False for a format the device
    // cannot take, a rate outside the bounds, a sound whose conversion would
    // pass max_converted_bytes, or a bad slot.
    bool create_buffer(int slot, const WaveFormat& format, const uint8_t* data, size_t length);
    void release_buffer(int slot);
    bool has_buffer(int slot) const;

    void play(int slot, bool loop);
    // Stops the buffer and rewinds it to its start.
    void stop(int slot);
    // Pan and volume in hundredths of a decibel: pan -10000 (left) to 10000
    // (right), volume -10000 (silent) to 0 (full).
    void set_pan(int slot, int pan);
    void set_volume(int slot, int volume);
    int status(int slot) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qxp
