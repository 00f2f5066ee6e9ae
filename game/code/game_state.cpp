#include "game_state.h"

DATE current_date = DATE::from_day_of_year(0, 2000);
DATE game_start_date = DATE::from_day_of_year(0, 2000);
uint8_t current_time_slot = 0;
int32_t unique_game_id = 0;
int32_t save_game_version = -SAVE_GAME_VERSION;
int32_t game_language = -1;
