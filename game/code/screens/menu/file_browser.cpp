#include "file_browser.h"

#include <cstdlib>

int32_t file_browser_state = 0;
char* file_browser_path = nullptr;

// The browser is not built yet: it never opens, so no choice is ever left.
int open_file_browser_screen(const char*, const char*, int32_t, const char*, const char*, const char*,
                             FILE_CHECK_CALLBACK, int32_t) {
    return 0;
}

void release_file_browser_choice() {
    std::free(file_browser_path);
    file_browser_path = nullptr;
    file_browser_state = 0;
}
