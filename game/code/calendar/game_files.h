#pragma once
// Saving a running game into one save-game archive and restoring it: the
// database's members, "general.dat" with the game state, the member of
// every manager in a fixed order, then every working file of the temp
// folder. A save is written beside the old file and renamed into place only
// when every member went in whole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int SAVE_GAME_SUMMARY_BYTES = 3956;
constexpr int GENERAL_DATA_FIXED_BYTES = 4007;
constexpr int SAVE_STEPS = 34;
constexpr int LOAD_STEPS = 42;
// The oldest layout the loader takes.
constexpr int32_t OLDEST_SAVE_GAME_VERSION = 253952;

// Fills the 3956-byte summary of a saved game (nations played, version, the
// human managers with their clubs, the date, the play time and the time of
// saving), bringing the play time up to date first.
void build_save_game_summary(uint8_t* summary);

// The bytes of "general.dat" for the running game.
std::vector<uint8_t> build_general_data();
// Reads "general.dat" into the game state after checking it whole against
// the loaded database: 1, or 0 with the reason in `error` and the game state
// left as it was.
int read_general_data(const uint8_t* bytes, size_t size, std::string* error);

// The members written after "general.dat", in order.
extern const char* const manager_member_names[];
extern const int manager_member_count;

// What saving and loading ask of their surroundings; tests replace them.
struct GAME_FILE_SERVICES {
    std::function<int32_t()> free_disk_mb;
    std::function<int32_t()> available_memory_mb;
    // Writes one manager's member (by its name) into the archive; 1 when
    // written. Managers not built yet write an empty member.
    std::function<int(const char* archive, const char* member, int kind, int format)> write_member;
    std::function<void(const char* text, int step, int steps)> show_progress;
};
extern GAME_FILE_SERVICES game_file_services;

// Saves the whole game (kind 22 saved game, 23 quick-start file); 1 when
// written whole, else 0 and any old file at the path stays as it was.
int32_t save_game_data(const char* path, int32_t kind);
// Restores a game; 1 when loaded and every manager exists, else 0.
int32_t load_game_data(const char* path);

// The disk and memory check of the save, the load and the new game: 0 after
// setting disk_full_flag or no_memory_flag when either is below its limit.
int resource_check(int32_t disk_mb, int32_t memory_mb);
