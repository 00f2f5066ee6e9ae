#pragma once
#include <memory>

namespace qxp {
class AudioDevice;
}

// The game's sounds: up to ten WAV files at once, each loaded whole into its
// own slot (0-9), panned left, right or centre, played once or looped. A
// sound stays in its slot after it has finished until it is stopped.
class SOUND {
public:
    static constexpr int slot_count = 10;

    // Opens the sound card; `ok` tells whether that worked.
    SOUND();
    ~SOUND();
    SOUND(const SOUND&) = delete;
    SOUND& operator=(const SOUND&) = delete;

    int ok = 0;

    void release();
    // Kind 0 left, 1 right, 2 centre. Returns the slot, or -1.
    int play(int kind, const char* path, int loop);
    void stop(int slot);
    void stop_all();
    int is_playing(int slot);
    void set_volume(int slot, int volume);
    int find_finished();
    int load_wav(int slot, const char* path);

private:
    std::unique_ptr<qxp::AudioDevice> device_;
};
