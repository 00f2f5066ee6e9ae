#pragma once
// The written histories the game ships: read from the texts of data/history
// and the world's sources (data/world), written as ".his" files, and the
// ".hsr" pictures shown beside them drawn here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace history_source {

// One block of a source: "=== key", then its lines.
struct BLOCK {
    std::string key;
    std::vector<std::string> lines;
};

struct SOURCE {
    std::vector<BLOCK> blocks;
    std::vector<std::string> skipped;  // symbols of the "skip:" lines
};

// Reads a source file; false with a reason on a bad one.
bool read_source(const std::string& path, SOURCE& out, std::string& why);

// The ".his" text of a block, its placeholders ("%NAME%", ...) filled.
std::string render_history(const BLOCK& block, const std::map<std::string, std::string>& values);

// A record name as the game looks its history up: '/' and '\' become '_'.
std::string history_file_name(const std::string& record_name);

struct HISTORY_FILE {
    std::string file_name;  // with ".his"
    std::string text;
};

// Every history of the world: the made ones from the templates, replaced by
// the written texts of the same name. False with a reason.
bool plan_histories(const std::string& world_folder, const SOURCE& templates, const SOURCE& texts,
                    std::vector<HISTORY_FILE>& out, std::string& why);

struct PICTURE_PLAN {
    std::string file_name;
    std::string kind;  // trophy, pitch, ball, flag, stand
    int main[3];
    int second[3];
};
bool read_picture_list(const std::string& path, std::vector<PICTURE_PLAN>& out, std::string& why);

constexpr int PICTURE_WIDTH = 257, PICTURE_HEIGHT = 335;
// A picture file: the 48-byte header of the game's pictures, then 16-bit
// 5-6-5 pixels, rows top to bottom. Empty for an unknown kind.
std::vector<uint8_t> draw_picture(const PICTURE_PLAN& plan);

}  // namespace history_source
