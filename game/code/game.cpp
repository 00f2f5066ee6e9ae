#include "game.h"

int32_t save_game_version = -SAVE_GAME_VERSION;
DATE today;
