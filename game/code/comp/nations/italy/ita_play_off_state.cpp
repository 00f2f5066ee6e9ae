// The saved play-off state of the Italian top divisions and the Russian
// Premier Division.
#include "ita_play_off_state.h"

#include "errors.h"

namespace italy {

namespace {
constexpr const char* kSource = "ita_play_off_state.cpp";
}

int32_t save_play_off_ties(std::FILE* file, uint8_t ties) {
    if (!file) return 0;
    return static_cast<int32_t>(std::fwrite(&ties, 1, 1, file));
}

int32_t load_play_off_ties(std::FILE* file, uint8_t& ties) {
    uint8_t byte = 0;
    if (!file || std::fread(&byte, 1, 1, file) != 1) {
        ties = 0;
        report_failure(kSource, 20);
        return 0;
    }
    ties = byte;
    return 1;
}

bool check_play_off_ties(uint8_t& ties, int16_t teams) {
    if (teams >= 0 && ties <= teams / 2) return true;
    report_failure(kSource, 40);
    ties = 0;
    return false;
}

}  // namespace italy
