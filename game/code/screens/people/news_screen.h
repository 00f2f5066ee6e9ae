#pragma once
// The news screen of a human manager. Not built whole yet: the screen shows
// the menu bar, its title ("<name> News") and the newest stored item (its
// headline and full text with the links, marked read), from which the
// manager continues the game.
#include <cstdint>

struct qx3_staff;

// Pushes the news screen on every display that shows the manager; mode 1:
// opened because news needs his attention. 0 when he has no view.
int32_t open_news_screen(qx3_staff* manager, int32_t mode);
