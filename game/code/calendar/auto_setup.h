#pragma once
// Auto-setup files: a game set up without the setup screens (database size,
// stored matches, foreground and background leagues, language, switches),
// saved as a quick-start file or, for "auto_setup.cfg", played at once with
// one human manager at a random club of a foreground league.
#include <cstdint>

struct qx3_nation;

// Program-wide switches an auto-setup file may set (both 1 at start; not
// reset between games). computer_bids_enabled lives with the game state.
extern uint8_t match_engine_enabled;

// 1 when the quick-start file was written or the game is ready to play; 0
// when the file cannot be read, it selected no usable leagues, no club could
// be drawn or no human-manager record is free, or the display already had a
// manager.
int32_t create_auto_setup_game(const char* file, const char* quick_start_name);
// 1 when the value holds "ALL" or names a region word of the nation.
int32_t matches_region_words(const qx3_nation* nation, const char* value);
// The bound on the random club draws of the played game.
constexpr int AUTO_SETUP_CLUB_DRAWS = 100000;
