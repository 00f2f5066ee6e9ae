#include "Sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qxp {
namespace {

struct Buffer {
    bool present = false;
    std::vector<int16_t> samples;  // stereo frames in the device's rate
    size_t position = 0;           // in samples
    bool playing = false;
    bool looping = false;
    float left_gain = 1.0f, right_gain = 1.0f;
    int pan = 0, volume = 0;
};

float decibels_to_gain(int hundredths) {
    if (hundredths <= -10000) return 0.0f;
    return std::pow(10.0f, static_cast<float>(hundredths) / 2000.0f);
}

void update_gains(Buffer& b) {
    // A pan attenuates the other side by its amount.
    const float base = decibels_to_gain(b.volume);
    b.left_gain = base * (b.pan > 0 ? decibels_to_gain(-b.pan) : 1.0f);
    b.right_gain = base * (b.pan < 0 ? decibels_to_gain(b.pan) : 1.0f);
}

}  // namespace

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};
    bool started_audio = false;
    Buffer buffers[slot_count];

    static void callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<Impl*>(user);
        auto* out = reinterpret_cast<int16_t*>(stream);
        const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
        std::vector<int32_t> mix(count, 0);
        for (Buffer& b : self->buffers) {
            if (!b.present || !b.playing || b.samples.empty()) continue;
            for (size_t i = 0; i + 1 < count; i += 2) {
                if (b.position + 1 >= b.samples.size()) {
                    if (!b.looping) {
                        b.playing = false;
                        b.position = 0;
                        break;
                    }
                    b.position = 0;
                }
                mix[i] += static_cast<int32_t>(b.samples[b.position] * b.left_gain);
                mix[i + 1] += static_cast<int32_t>(b.samples[b.position + 1] * b.right_gain);
                b.position += 2;
            }
        }
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::clamp(mix[i], -32768, 32767));
    }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open() {
    if (impl_->device) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        impl_->started_audio = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::callback;
    want.userdata = impl_.get();
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &impl_->obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!impl_->device) {
        if (impl_->started_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        impl_->started_audio = false;
        return false;
    }
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void AudioDevice::close() {
    if (impl_->device) SDL_CloseAudioDevice(impl_->device);
    impl_->device = 0;
    for (Buffer& b : impl_->buffers) b = Buffer{};
    if (impl_->started_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->started_audio = false;
}

bool AudioDevice::is_open() const { return impl_->device != 0; }

bool AudioDevice::create_buffer(int slot, const WaveFormat& format, const uint8_t* data, size_t length) {
    if (!impl_->device || slot < 0 || slot >= slot_count) return false;
    if (format.format_tag != 1 || (format.bits_per_sample != 8 && format.bits_per_sample != 16)) return false;
    if (format.channels < 1 || format.channels > 2) return false;
    // The rates a sound card buffer takes; a rate below them would make the
    // conversion to the device's rate blow a few bytes up into gigabytes.
    if (format.samples_per_second < min_sample_rate || format.samples_per_second > max_sample_rate) return false;
    const SDL_AudioFormat source = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(format.channels), static_cast<int>(format.samples_per_second),
                          AUDIO_S16SYS, 2, impl_->obtained.freq) < 0)
        return false;
    // Whole sample frames only.
    const size_t frame = static_cast<size_t>(format.channels) * (format.bits_per_sample / 8);
    length -= length % frame;
    if (length > static_cast<size_t>(INT32_MAX / 16)) return false;
    // The converted sound must stay within a sane size.
    if (cvt.len_mult < 1 || length > max_converted_bytes / static_cast<size_t>(cvt.len_mult)) return false;
    std::vector<uint8_t> work(length * static_cast<size_t>(cvt.len_mult) + 16);
    if (length) std::copy(data, data + length, work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    Buffer b;
    b.present = true;
    b.samples.resize(converted / sizeof(int16_t));
    std::copy(work.begin(), work.begin() + static_cast<ptrdiff_t>(b.samples.size() * sizeof(int16_t)),
              reinterpret_cast<uint8_t*>(b.samples.data()));
    update_gains(b);
    SDL_LockAudioDevice(impl_->device);
    impl_->buffers[slot] = std::move(b);
    SDL_UnlockAudioDevice(impl_->device);
    return true;
}

void AudioDevice::release_buffer(int slot) {
    if (slot < 0 || slot >= slot_count) return;
    if (impl_->device) SDL_LockAudioDevice(impl_->device);
    impl_->buffers[slot] = Buffer{};
    if (impl_->device) SDL_UnlockAudioDevice(impl_->device);
}

bool AudioDevice::has_buffer(int slot) const {
    return slot >= 0 && slot < slot_count && impl_->buffers[slot].present;
}

void AudioDevice::play(int slot, bool loop) {
    if (!has_buffer(slot) || !impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    Buffer& b = impl_->buffers[slot];
    b.looping = loop;
    b.playing = !b.samples.empty() || loop;
    SDL_UnlockAudioDevice(impl_->device);
}

void AudioDevice::stop(int slot) {
    if (!has_buffer(slot) || !impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    Buffer& b = impl_->buffers[slot];
    b.playing = false;
    b.looping = false;
    b.position = 0;
    SDL_UnlockAudioDevice(impl_->device);
}

void AudioDevice::set_pan(int slot, int pan) {
    if (!has_buffer(slot) || !impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    Buffer& b = impl_->buffers[slot];
    b.pan = std::clamp(pan, -10000, 10000);
    update_gains(b);
    SDL_UnlockAudioDevice(impl_->device);
}

void AudioDevice::set_volume(int slot, int volume) {
    if (!has_buffer(slot) || !impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    Buffer& b = impl_->buffers[slot];
    b.volume = std::clamp(volume, -10000, 0);
    update_gains(b);
    SDL_UnlockAudioDevice(impl_->device);
}

int AudioDevice::status(int slot) const {
    if (!has_buffer(slot) || !impl_->device) return 0;
    SDL_LockAudioDevice(impl_->device);
    const Buffer& b = impl_->buffers[slot];
    int bits = 0;
    if (b.playing) bits |= status_playing;
    if (b.playing && b.looping) bits |= status_looping;
    SDL_UnlockAudioDevice(impl_->device);
    return bits;
}

}  // namespace qxp
