#pragma once
// The file browser screen: a file to open, save or delete in a folder. When
// it closes with a choice it leaves its state value and the chosen path for
// the screen below, which is re-entered and takes (and frees) them.
#include <cstdint>

using FILE_CHECK_CALLBACK = int (*)(const char* path);

// Mode 0 open, 1 save, 2 delete. 1 when the screen was opened. Not built
// yet: a message under the title says that choosing a file is not available,
// and the result is 0.
int open_file_browser_screen(const char* title, const char* caption, int32_t mode, const char* folder,
                             const char* extension, const char* default_name, FILE_CHECK_CALLBACK check,
                             int32_t state_value);

// The outcome for the re-entered screen: the state value (0 none) and the
// chosen path (heap text, null none).
extern int32_t file_browser_state;
extern char* file_browser_path;
// Frees the chosen path and resets the state value.
void release_file_browser_choice();
