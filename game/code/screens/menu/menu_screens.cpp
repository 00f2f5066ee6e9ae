#include "menu_screens.h"

void open_team_picker_screen(int32_t, qx3_continent*, qx3_nation*, int32_t) {}
void open_name_search_screen(int32_t) {}
void open_manager_chat_screen() {}
