#include "game_state.h"

DATE game_date = DATE::from_day_of_year(0, 2000);
DATE game_start_date = DATE::from_day_of_year(0, 2000);
int32_t game_unique_id = 0;
int32_t saved_game_version = 0;
int32_t game_language = -1;
