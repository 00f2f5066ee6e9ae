#include "file_browser.h"

#include "Setup_screens.h"
#include "lang_sprintf.h"
#include "menubar.h"

#include <cstdlib>

int32_t file_browser_state = 0;
char* file_browser_path = nullptr;

// The browser is not built yet: it never opens, so no choice is ever left.
// In its place a message under the browser's title says so.
int open_file_browser_screen(const char* title, const char*, int32_t, const char*, const char*, const char*,
                             FILE_CHECK_CALLBACK, int32_t) {
    char text[200];
    lang_sprintf(text, "Choosing a file is not available in this version of the game.");
    open_message_screen(get_game_title(), title ? title : "", text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
    return 0;
}

void release_file_browser_choice() {
    std::free(file_browser_path);
    file_browser_path = nullptr;
    file_browser_state = 0;
}
