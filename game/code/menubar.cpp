#include "menubar.h"

// The menu bar is not built yet: no bar, and no command or link is its own.
void build_menubar(int32_t) {}
int32_t handle_menubar_command(int32_t) { return 0; }
int32_t handle_link_item_command(int16_t) { return 0; }
