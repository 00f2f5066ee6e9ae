#pragma once
// For platform/ only: the SDL handle of the game's window, for the code that
// presents the display surfaces and sets cursors.
#include <SDL.h>

namespace qxp {
// Null while no window is open.
SDL_Window* sdl_window();
}
