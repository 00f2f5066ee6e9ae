#include "game_settings.h"

int32_t last_game_settings_mode = -1;
int32_t last_disk_full_reason = -1;
int32_t last_no_memory_reason = -1;

void open_game_settings_screen(int32_t mode) { last_game_settings_mode = mode; }
void open_disk_full_screen(int32_t reason, int32_t) { last_disk_full_reason = reason; }
void open_no_memory_screen(int32_t reason, int32_t) { last_no_memory_reason = reason; }
