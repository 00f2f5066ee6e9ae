#pragma once
// The message screen (a question or a notice) and the file browser (a file
// to open, save or delete), both pushed as main screens over the screen
// that asks. When either closes it leaves the caller's state value and its
// answer in the two globals below; the screen manager re-enters the caller's
// screen with -1 while its re-entry flag is set, and the caller takes both
// through take_message_answer (which clears them).
#include <cstdint>
#include <initializer_list>

class COMP_TEXT;

// Every state value a message screen or file browser is opened with, one
// table for the whole game, so that no two callers share one.
enum MESSAGE_STATE : int32_t {
    MSG_STATE_NONE = 0,
    MSG_STATE_FILE_QUICK_START = 4,     // start menu, network setup: a ".qst" chosen
    MSG_STATE_FILE_RESTORE = 5,         // a ".sav" to restore
    MSG_STATE_FILE_DELETE = 6,          // a ".sav" to delete
    MSG_STATE_SAVE_GAME = 7,
    MSG_STATE_GO_ON_HOLIDAY = 8,
    MSG_STATE_HOLIDAY_EXIT_NETWORK = 9,
    MSG_STATE_CONTROL_RESERVES = 10,
    MSG_STATE_EXIT_GAME = 11,
    MSG_STATE_HALL_OF_FAME_EXPORT = 40,
    MSG_STATE_HALL_OF_FAME_MERGE = 41,
    MSG_STATE_RETURN_FROM_HOLIDAY = 42,
    MSG_STATE_TACTICS_CANCEL = 49,      // tactics screen: cancel all changes
    MSG_STATE_TACTICS_LEAVE = 50,       // tactics screen: confirm leaving a running match
    MSG_STATE_SAVE_BEFORE_EXIT = 55,
    MSG_STATE_AUTO_SAVE = 58,
    MSG_STATE_CLOSE_TOO = 59,           // setup screens: close the screen below too
    MSG_STATE_RESTART_GAME = 61,
    MSG_STATE_SAVE_BEFORE_RESTART = 62,
    MSG_STATE_CONTROL_ALL_TEAMS = 68,
};

// Answers of a message screen.
enum : int32_t { MESSAGE_NO = 1, MESSAGE_YES = 2, MESSAGE_OK = 3 };

// The state value of the screen that closed last; 0 when none is pending.
extern int32_t message_screen_state;
// Its answer: 1 No, 2 Yes, 3 Ok; for a file browser the chosen path as a
// heap text that the taker owns, or 0 after Cancel. Wide enough for a
// pointer.
extern intptr_t message_screen_answer;

// The answer as a message screen's (1-3).
inline int32_t message_answer_value() { return static_cast<int32_t>(message_screen_answer); }
// The answer as a file browser's path (null after Cancel); the taker frees
// it with std::free.
inline char* message_answer_path() { return reinterpret_cast<char*>(message_screen_answer); }

// The pending result when the screen manager re-enters the caller after a
// closed screen and the state is the one asked for, else 0. The caller owns
// what it takes: both globals are cleared.
struct MESSAGE_RESULT {
    int32_t state = 0;
    intptr_t answer = 0;
    explicit operator bool() const { return state != 0; }
    int32_t value() const { return static_cast<int32_t>(answer); }
    char* path() const { return reinterpret_cast<char*>(answer); }
};
// Takes the result when its state is one of the given ones (and the screen
// is being re-entered); otherwise leaves it for its own caller.
MESSAGE_RESULT take_message_result(std::initializer_list<int32_t> states);
// Clears both globals, freeing a path left for a file browser's caller.
void clear_message_result(bool answer_is_path);

// ---- Message screen ------------------------------------------------------------
// buttons 0 "Ok", 1 "No" and "Yes", another value none. Title, label and
// text are copied; a null one gives the error box and opens nothing.
void open_message_screen(const char* title, const char* label, const char* text, int32_t buttons,
                         uint16_t text_colour, uint16_t background_colour, int32_t state);
// The same with clickable names (the text is copied into the screen).
void open_message_screen_with_links(const char* title, const char* label, COMP_TEXT* text, int32_t buttons,
                                    uint16_t text_colour, uint16_t background_colour, int32_t state);
void build_message_screen();
int32_t handle_message_screen_command(int32_t item);
// The last message opened (label, text), for the screens' tests.
extern char last_message_label[100];
extern char last_message_text[1000];

// ---- File browser ---------------------------------------------------------------
constexpr int FILE_BROWSER_PATH_SIZE = 260;
constexpr int FILE_BROWSER_NAME_SIZE = 256;
// Flags of a check callback: 1 list it, 4 in the button colour, 8 in the
// standard text colour.
using FILE_CHECK_CALLBACK = int (*)(const char* path);
// mode 0 open, 1 save, 2 delete; folder is the caller's 260-character
// buffer, edited in place. Title, label and folder must be given (else the
// error box and nothing opens). 1 when opened.
int open_file_browser_screen(const char* title, const char* label, int32_t mode, char* folder,
                             const char* extension, const char* default_name, FILE_CHECK_CALLBACK check,
                             uint16_t title_colour, uint16_t background_colour, int32_t state, int32_t folder_mode,
                             int32_t folder_fixed, int32_t cancel_disabled, int32_t info);
void build_file_browser_screen();
int32_t handle_file_browser_command(int32_t item);
// A saved-game browser's check: 1 for a save-game archive of kind 22, else 2.
int check_saved_game_file(const char* path);

// On a client display the browser is confined to the folder it opened in:
// no "..", no absolute path and no folder made outside it. Tests may say
// what counts as a client display.
extern bool (*file_browser_on_client)();

// The saved-game summary screen of a saved game (path): not built yet, a
// stand-in message names the file.
void open_save_game_summary_screen(const char* path);
