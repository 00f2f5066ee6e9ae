// The message screen and the file browser.
#include "file_screens.h"

#include "Setup_screens.h"
#include "background.h"
#include "comp_text.h"
#include "errors.h"
#include "graphics.h"
#include "gui_utils.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "os.h"
#include "scrman.h"
#include "utils.h"
#include "zipdir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

int32_t message_screen_state = 0;
intptr_t message_screen_answer = 0;
char last_message_label[100] = {};
char last_message_text[1000] = {};

namespace {
constexpr const char* kSource = "file_screens.cpp";
SCREEN_MANAGER& sm() { return screen_manager(); }

// Keys of the question screens: 1 yes or ok, -1 no or cancel, 0 another.
int typed_key() {
    const uint8_t c = last_char;
    if (c == '\n' || c == '\r' || c == 'Y' || c == 'y') return 1;
    if (c == 27 || c == 'N' || c == 'n') return -1;
    return 0;
}
}  // namespace

MESSAGE_RESULT take_message_result(std::initializer_list<int32_t> states) {
    MESSAGE_RESULT r;
    if (!sm().reentered || message_screen_state == 0) return r;
    if (std::find(states.begin(), states.end(), message_screen_state) == states.end()) return r;
    r.state = message_screen_state;
    r.answer = message_screen_answer;
    message_screen_state = 0;
    message_screen_answer = 0;
    return r;
}

void clear_message_result(bool answer_is_path) {
    if (answer_is_path) std::free(message_answer_path());
    message_screen_state = 0;
    message_screen_answer = 0;
}

// ---- Message screen -----------------------------------------------------------------

namespace {
enum : int {
    MSG_TITLE = 0, MSG_LABEL = 1, MSG_TEXT = 2, MSG_BUTTONS = 3, MSG_TEXT_COLOUR = 4, MSG_BAND_COLOUR = 5,
    MSG_COMP_TEXT = 6, MSG_STATE = 7,
};
enum : int32_t { CMD_NO = 1, CMD_YES = 2, CMD_OK = 3 };

// The message screen's own copy of a text with links.
void release_comp_text(void* object) {
    COMP_TEXT* text = static_cast<COMP_TEXT*>(object);
    text->release();
    delete text;
}

void note_message(const char* label, const char* text) {
    std::snprintf(last_message_label, sizeof last_message_label, "%s", label ? label : "");
    std::snprintf(last_message_text, sizeof last_message_text, "%s", text ? text : "");
}
}  // namespace

void open_message_screen(const char* title, const char* label, const char* text, int32_t buttons,
                         uint16_t text_colour, uint16_t background_colour, int32_t state) {
    if (!title || !label || !text) {
        report_failure(kSource, __LINE__);
        return;
    }
    note_message(label, text);
    if (!sm().go_to_screen(build_message_screen, handle_message_screen_command, 1)) return;
    sm().set_text_parameter(MSG_TITLE, title);
    sm().set_text_parameter(MSG_LABEL, label);
    sm().set_text_parameter(MSG_TEXT, text);
    sm().set_parameter(MSG_BUTTONS, buttons);
    sm().set_parameter(MSG_TEXT_COLOUR, text_colour);
    sm().set_parameter(MSG_BAND_COLOUR, background_colour);
    sm().set_parameter(MSG_COMP_TEXT, 0);
    sm().set_parameter(MSG_STATE, state);
}

void open_message_screen_with_links(const char* title, const char* label, COMP_TEXT* text, int32_t buttons,
                                    uint16_t text_colour, uint16_t background_colour, int32_t state) {
    if (!title || !label || !text) {
        report_failure(kSource, __LINE__);
        return;
    }
    COMP_TEXT* copy = new (std::nothrow) COMP_TEXT();
    if (!copy) {
        report_failure(kSource, __LINE__);
        return;
    }
    copy->copy_construct(*text);
    note_message(label, copy->text);
    if (!sm().go_to_screen(build_message_screen, handle_message_screen_command, 1)) {
        delete copy;
        return;
    }
    sm().set_text_parameter(MSG_TITLE, title);
    sm().set_text_parameter(MSG_LABEL, label);
    sm().set_parameter(MSG_TEXT, 0);
    sm().set_parameter(MSG_BUTTONS, buttons);
    sm().set_parameter(MSG_TEXT_COLOUR, text_colour);
    sm().set_parameter(MSG_BAND_COLOUR, background_colour);
    // The screen owns the copy, answered or dropped from the history.
    sm().set_object_parameter(MSG_COMP_TEXT, copy, release_comp_text);
    sm().set_parameter(MSG_STATE, state);
}

void build_message_screen() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    choose_random_background();
    build_menubar(4, 0);
    const uint16_t band = static_cast<uint16_t>(sm().get_parameter(MSG_BAND_COLOUR));
    const uint16_t title_colour = static_cast<uint16_t>(sm().get_parameter(MSG_TEXT_COLOUR));
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, band, band, 12, 7, title_colour,
                sm().get_text_parameter(MSG_TITLE), 0, 0, 0, -1);
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, 12, 6, colour_text, sm().get_text_parameter(MSG_LABEL),
                0, 0, 0, -1);
    if (COMP_TEXT* links = sm().get_pointer_parameter<COMP_TEXT>(MSG_COMP_TEXT))
        add_comp_text_panel(110, 145, 780, 535, 2, 0, 16, 4, colour_yellow, *links);
    else
        add_text_panel(110, 145, 780, 535, 2, 0, 16, 4, colour_yellow, sm().get_text_parameter(MSG_TEXT));
    char text[40];
    const int32_t buttons = static_cast<int32_t>(sm().get_parameter(MSG_BUTTONS));
    if (buttons == 0) {
        lang_sprintf(text, "Ok");
        d->add_item(GUIO_CLICKABLE, 100, 555, 790, 590, 0, 0, 48, colour_grey, colour_grey, 12, 4, colour_yellow, text,
                    0, CMD_OK, 0, -1);
    } else if (buttons == 1) {
        static const uint8_t widths[2] = {3, 1};
        const int16_t bar = d->add_area(100, 555, 790, 590, 2, widths, 1, nullptr, 0, 0, -1);
        lang_sprintf(text, "No");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 48, colour_grey, colour_grey, 12, 3, colour_yellow, text, 0,
                    CMD_NO, 0, bar);
        lang_sprintf(text, "Yes");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, 48, colour_grey, colour_grey, 12, 3, colour_yellow, text, 0,
                    CMD_YES, 0, bar);
    }
}

int32_t handle_message_screen_command(int32_t item) {
    const int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    int32_t answer = 0;
    if (command == CMD_NO || command == CMD_YES || command == CMD_OK) {
        answer = command;
    } else if (command == 0) {
        const int key = typed_key();
        if (key == 1) answer = sm().get_parameter(MSG_BUTTONS) == 0 ? CMD_OK : CMD_YES;
        if (key == -1) answer = CMD_NO;
        if (key != 0) last_char = 0;
    }
    if (answer) {
        sm().set_parameter(MSG_COMP_TEXT, 0);  // releases the copy of the links
        message_screen_state = static_cast<int32_t>(sm().get_parameter(MSG_STATE));
        message_screen_answer = answer;
        return ANSWER_CLOSE_MAIN;
    }
    const int32_t code = handle_menubar_command(item);
    return code ? code : handle_link_item_command(item);
}

// ---- File browser ---------------------------------------------------------------------

namespace {

enum : int {
    FB_TITLE = 0, FB_LABEL = 1, FB_MODE = 2, FB_FOLDER = 3, FB_EXTENSION = 4, FB_CHECK = 5, FB_ACCEPTED = 6,
    FB_NAME = 7, FB_PATH = 8, FB_QUESTION = 9, FB_TITLE_COLOUR = 10, FB_BAND_COLOUR = 11, FB_STATE = 12,
    FB_FOLDER_MODE = 13, FB_SCROLL = 14, FB_LIST_AREA = 15, FB_FOLDER_FIXED = 16, FB_CANCEL_DISABLED = 17,
    FB_INFO = 18,
};
enum : int32_t { FB_CMD_FOLDER = 1, FB_CMD_ENTRY = 2, FB_CMD_CANCEL = 3, FB_CMD_OK = 4, FB_CMD_INFO = 5 };
enum : int32_t { ASK_NONE = 0, ASK_CREATE_FOLDER = 1, ASK_DELETE = 2, ASK_REPLACE = 3 };
constexpr int LIST_ROWS = 6;

bool default_on_client() { return sm().current_view().network_id != 0; }

char* buffer(int slot) { return sm().get_pointer_parameter<char>(slot); }

char* new_buffer(int size) {
    char* b = static_cast<char*>(std::calloc(static_cast<size_t>(size), 1));
    if (!b) report_failure(kSource, __LINE__);
    return b;
}

// A heap buffer the screen owns: freed with the screen unless handed on.
void set_owned_buffer(int slot, char* b) {
    sm().set_parameter(slot, SCREEN_MANAGER::to_param(b));
    sm().current_screen()->parameters[slot].owned = 1;
}

void free_slot(int slot) { sm().set_parameter(slot, 0); }

// The folder with a separator at its end (none for an empty folder).
std::string folder_prefix(const char* folder) {
    std::string f = folder ? folder : "";
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

bool client_confined() { return (file_browser_on_client ? file_browser_on_client : default_on_client)(); }

// A name that stays inside its folder: no separator, not "." or "..".
bool plain_name(const char* name) {
    return std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

bool ends_with_extension(const char* name, const char* extension) {
    const size_t n = std::strlen(name), e = std::strlen(extension);
    return n >= e && compare_text(name + n - e, extension, 0, 0) == 0;
}

bool is_directory(const char* path) {
    struct stat st {};
    return path && *path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

void browser_message(const char* label_template, const char* text_template, const char* value, int32_t buttons) {
    char label[100], text[1000];
    lang_sprintf(label, label_template);
    lang_sprintf(text, text_template, value ? value : "");
    open_message_screen(sm().get_text_parameter(FB_TITLE), label, text, buttons,
                        static_cast<uint16_t>(sm().get_parameter(FB_TITLE_COLOUR)),
                        static_cast<uint16_t>(sm().get_parameter(FB_BAND_COLOUR)), 0);
}

void restore_folder() {
    char* folder = buffer(FB_FOLDER);
    const char* accepted = buffer(FB_ACCEPTED);
    if (folder && accepted) std::snprintf(folder, FILE_BROWSER_PATH_SIZE, "%s", accepted);
}

int32_t finish() {
    free_slot(FB_ACCEPTED);
    free_slot(FB_NAME);
    message_screen_state = static_cast<int32_t>(sm().get_parameter(FB_STATE));
    message_screen_answer = static_cast<intptr_t>(sm().get_parameter(FB_PATH));
    // The path is the caller's now.
    sm().current_screen()->parameters[FB_PATH].owned = 0;
    sm().set_parameter(FB_PATH, 0);
    return ANSWER_CLOSE_MAIN;
}

int32_t cancel() {
    free_slot(FB_ACCEPTED);
    free_slot(FB_NAME);
    free_slot(FB_PATH);
    message_screen_state = static_cast<int32_t>(sm().get_parameter(FB_STATE));
    message_screen_answer = 0;
    return ANSWER_CLOSE_MAIN;
}

// Folder + name + extension into the path buffer; false (with the message)
// when it does not fit.
bool build_path(const char* name) {
    char* path = buffer(FB_PATH);
    const char* folder = buffer(FB_FOLDER);
    const char* extension = sm().get_text_parameter(FB_EXTENSION);
    if (!path) return false;
    std::string full = folder_prefix(folder) + name;
    if (extension && *extension && !ends_with_extension(name, extension)) full += extension;
    if (full.size() >= static_cast<size_t>(FILE_BROWSER_PATH_SIZE)) {
        browser_message("Path Too Long", "The path of the file \"<%s - file>\" is too long.", name, 0);
        path[0] = 0;
        return false;
    }
    std::snprintf(path, FILE_BROWSER_PATH_SIZE, "%s", full.c_str());
    return true;
}

int32_t press_ok() {
    const char* name = buffer(FB_NAME);
    const bool folders = sm().get_parameter(FB_FOLDER_MODE) != 0;
    if (!name || !*name) {
        if (folders)
            browser_message("Directory Is Blank", "The directory name entered is blank.", nullptr, 0);
        else
            browser_message("File Is Blank", "The file name entered is blank.", nullptr, 0);
        return ANSWER_REDRAW;
    }
    if (client_confined() && !plain_name(name)) {
        browser_message("Name Not Allowed", "The name \"<%s - file>\" is not allowed here.", name, 0);
        return ANSWER_REDRAW;
    }
    if (!build_path(name)) return ANSWER_REDRAW;
    const char* path = buffer(FB_PATH);
    switch (sm().get_parameter(FB_MODE)) {
    case 0:
        if (folders || file_exists(path)) return finish();
        browser_message("File Doesn't Exist", "The file \"<%s - file>\" does not exist.", path, 0);
        return ANSWER_REDRAW;
    case 1:
        if (folders || !file_exists(path)) return finish();
        sm().set_parameter(FB_QUESTION, ASK_REPLACE);
        browser_message("File Exists", "The file \"<%s - file>\" already exists. Replace this file ?", path, 1);
        return ANSWER_REDRAW;
    case 2:
        if (folders) return finish();
        if (!file_exists(path)) {
            browser_message("File Doesn't Exist", "The file \"<%s - file>\" does not exist.", path, 0);
            return ANSWER_REDRAW;
        }
        sm().set_parameter(FB_QUESTION, ASK_DELETE);
        browser_message("Please Confirm", "Delete the file \"<%s - file>\" ?", path, 1);
        return ANSWER_REDRAW;
    default:
        return -1;
    }
}

int32_t press_info() {
    const char* name = buffer(FB_NAME);
    if (!name || !*name) {
        browser_message("File Is Blank", "The file name entered is blank.", nullptr, 0);
        return ANSWER_REDRAW;
    }
    if (client_confined() && !plain_name(name)) {
        browser_message("Name Not Allowed", "The name \"<%s - file>\" is not allowed here.", name, 0);
        return ANSWER_REDRAW;
    }
    if (!build_path(name)) return ANSWER_REDRAW;
    const char* path = buffer(FB_PATH);
    if (!file_exists(path)) {
        browser_message("File Doesn't Exist", "The file \"<%s - file>\" does not exist.", path, 0);
        return ANSWER_REDRAW;
    }
    int32_t version = 0;
    bool read = false;
    if (ZFILE* f = zopen(path, "general.dat", 0, 21, 1)) {
        read = zread(&version, sizeof version, 1, f) == 1;
        zclose(&f);
    }
    if (read && (version > 253986 || version < -253986)) {
        open_save_game_summary_screen(path);
        return ANSWER_REDRAW;
    }
    browser_message("Cannot Read File Info", "Could not find information about save game.", nullptr, 0);
    return ANSWER_REDRAW;
}

int32_t folder_entered() {
    char* folder = buffer(FB_FOLDER);
    if (!folder) return ANSWER_REBUILD;
    if (client_confined()) {
        // On a client the folder stays the one the browser opened in.
        restore_folder();
        return ANSWER_REBUILD;
    }
    if (folder[0] && !is_directory(folder)) {
        if (sm().get_parameter(FB_MODE) == 1) {
            sm().set_parameter(FB_QUESTION, ASK_CREATE_FOLDER);
            browser_message("Directory Not Found",
                            "The directory \"<%s - directory>\" could not be found. Create this directory ?", folder,
                            1);
        } else {
            // The message becomes the current screen: the folder goes back first.
            const std::string typed = folder;
            restore_folder();
            browser_message("Directory Not Found", "The directory \"<%s - directory>\" could not be found.",
                            typed.c_str(), 0);
        }
        return ANSWER_REDRAW;
    }
    if (char* accepted = buffer(FB_ACCEPTED)) std::snprintf(accepted, FILE_BROWSER_PATH_SIZE, "%s", folder);
    return ANSWER_REBUILD;
}

// The answer of a question the browser asked, on its re-entry.
int32_t take_question_answer() {
    const int32_t question = static_cast<int32_t>(sm().get_parameter(FB_QUESTION));
    if (question == ASK_NONE) {
        // For example after the Info screen, or a notice.
        if (message_screen_state == 0) message_screen_answer = 0;
        return 0;
    }
    // The answers of the browser's own questions come with state 0.
    if (message_screen_state != 0) return 0;
    const int32_t answer = message_answer_value();
    sm().set_parameter(FB_QUESTION, ASK_NONE);
    message_screen_answer = 0;
    if (question == ASK_CREATE_FOLDER) {
        if (answer == MESSAGE_YES) {
            char* folder = buffer(FB_FOLDER);
            std::string f = folder ? folder : "";
            while (f.size() > 1 && f.back() == '/') f.pop_back();
            if (f.empty() || ::mkdir(f.c_str(), 0755) != 0) {
                const std::string typed = folder ? folder : "";
                restore_folder();
                browser_message("Unable To Create", "The directory \"<%s - directory>\" could not be created.",
                                typed.c_str(), 0);
                return ANSWER_REDRAW;
            }
            if (char* accepted = buffer(FB_ACCEPTED)) std::snprintf(accepted, FILE_BROWSER_PATH_SIZE, "%s", folder);
            return ANSWER_REBUILD;
        }
        restore_folder();
        return ANSWER_REBUILD;
    }
    if (answer == MESSAGE_YES) return finish();
    return 0;
}

struct LISTED {
    std::string name;  // without extension
    uint16_t colour;
};

std::vector<LISTED> list_entries(const char* folder, const char* extension, FILE_CHECK_CALLBACK check,
                                 bool folders) {
    std::vector<LISTED> out;
    const std::string prefix = folder_prefix(folder);
    const std::string pattern = prefix + "*" + (folders ? "" : (extension ? extension : ""));
    FILE_FIND_RECORD record;
    std::vector<std::string> names;
    if (find_first_file(pattern.c_str(), &record, folders ? find_attribute_directory : 0) == 0) {
        for (int guard = 0; guard < 10000; ++guard) {
            names.push_back(record.name);
            if (find_next_file(&record) != 0) break;
        }
    }
    find_close(&record);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        if (folders) {
            if (n == "." || n == "..") continue;
            out.push_back({n, colour_yellow});
            continue;
        }
        const std::string path = prefix + n;
        int flags = 1;
        if (check) flags = check(path.c_str());
        if (!(flags & 1)) continue;
        std::string shown = n;
        if (extension && *extension && ends_with_extension(n.c_str(), extension))
            shown.resize(n.size() - std::strlen(extension));
        const uint16_t colour = (flags & 4) ? colour_grey : (flags & 8) ? colour_text : colour_yellow;
        out.push_back({shown, colour});
    }
    return out;
}

}  // namespace

bool (*file_browser_on_client)() = nullptr;

int open_file_browser_screen(const char* title, const char* label, int32_t mode, char* folder,
                             const char* extension, const char* default_name, FILE_CHECK_CALLBACK check,
                             uint16_t title_colour, uint16_t background_colour, int32_t state, int32_t folder_mode,
                             int32_t folder_fixed, int32_t cancel_disabled, int32_t info) {
    if (!title || !label || !folder) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    char* accepted = new_buffer(FILE_BROWSER_PATH_SIZE);
    char* name = new_buffer(FILE_BROWSER_NAME_SIZE);
    char* path = new_buffer(FILE_BROWSER_PATH_SIZE);
    if (!accepted || !name || !path || !sm().go_to_screen(build_file_browser_screen, handle_file_browser_command, 1)) {
        std::free(accepted);
        std::free(name);
        std::free(path);
        return 0;
    }
    std::snprintf(accepted, FILE_BROWSER_PATH_SIZE, "%.259s", folder);
    if (mode == 1 && default_name) std::snprintf(name, FILE_BROWSER_NAME_SIZE, "%.255s", default_name);
    note_message(label, "");
    sm().set_text_parameter(FB_TITLE, title);
    sm().set_text_parameter(FB_LABEL, label);
    sm().set_parameter(FB_MODE, mode);
    sm().set_parameter(FB_FOLDER, SCREEN_MANAGER::to_param(folder));
    if (extension) sm().set_text_parameter(FB_EXTENSION, extension);
    sm().set_parameter(FB_CHECK, static_cast<SCREEN_PARAM>(reinterpret_cast<intptr_t>(check)));
    set_owned_buffer(FB_ACCEPTED, accepted);
    set_owned_buffer(FB_NAME, name);
    set_owned_buffer(FB_PATH, path);
    sm().set_parameter(FB_QUESTION, ASK_NONE);
    sm().set_parameter(FB_TITLE_COLOUR, title_colour);
    sm().set_parameter(FB_BAND_COLOUR, background_colour);
    sm().set_parameter(FB_STATE, state);
    sm().set_parameter(FB_FOLDER_MODE, folder_mode);
    sm().set_parameter(FB_SCROLL, 0);
    sm().set_parameter(FB_LIST_AREA, 0);
    sm().set_parameter(FB_FOLDER_FIXED, folder_fixed);
    sm().set_parameter(FB_CANCEL_DISABLED, cancel_disabled);
    sm().set_parameter(FB_INFO, info);
    return 1;
}

void build_file_browser_screen() {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    choose_random_background();
    const uint16_t band = static_cast<uint16_t>(sm().get_parameter(FB_BAND_COLOUR));
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, 48, band, band, 12, 7,
                static_cast<uint16_t>(sm().get_parameter(FB_TITLE_COLOUR)), sm().get_text_parameter(FB_TITLE), 0, 0,
                0, -1);
    build_menubar(4, 0);
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, 12, 6, colour_text, sm().get_text_parameter(FB_LABEL), 0,
                0, 0, -1);
    char text[100];
    static const uint8_t folder_widths[2] = {2, 7};
    const int16_t folder_row = d->add_area(110, 145, 780, 165, 2, folder_widths, 1, nullptr, 2, 0, -1);
    lang_sprintf(text, "Directory :");
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 2, colour_yellow, text, 0, 0, 0, folder_row);
    char* folder = buffer(FB_FOLDER);
    const bool fixed = sm().get_parameter(FB_FOLDER_FIXED) != 0 || client_confined();
    if (fixed)
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, colour_light_cyan, folder, 0, 0, 0, folder_row);
    else
        d->add_item(GUIO_EDIT | GUIO_EDIT_PATH_CHARS, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, colour_light_cyan, folder,
                    FILE_BROWSER_PATH_SIZE - 1, FB_CMD_FOLDER, 0, folder_row);
    const int16_t file_row = d->add_area(190, 195, 700, 231, 2, folder_widths, 1, nullptr, 0, 0, -1);
    lang_sprintf(text, "File :");
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 3, colour_yellow, text, 0, 0, 0, file_row);
    d->add_item(GUIO_EDIT | GUIO_EDIT_AT_START, 0, 0, 0, 0, 1, 0, 0x30, colour_navy, colour_navy, 1, 3,
                colour_light_cyan, buffer(FB_NAME), FILE_BROWSER_NAME_SIZE - 1, 0, 0, file_row);
    const bool folders = sm().get_parameter(FB_FOLDER_MODE) != 0;
    const auto check = reinterpret_cast<FILE_CHECK_CALLBACK>(static_cast<intptr_t>(sm().get_parameter(FB_CHECK)));
    const std::vector<LISTED> entries =
        list_entries(folder, sm().get_text_parameter(FB_EXTENSION), check, folders);
    const int rows = std::max<int>(LIST_ROWS, static_cast<int>(std::min<size_t>(entries.size(), 255)));
    const int16_t list = d->add_area(190, 234, 700, 510, 1, nullptr, static_cast<uint8_t>(std::min(rows, 255)), nullptr, 1, 0, -1);
    for (int i = 0; i < rows; ++i) {
        if (i < static_cast<int>(entries.size()))
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, i, 34, colour_dark_navy, colour_dark_navy, 12, 4,
                        entries[static_cast<size_t>(i)].colour, entries[static_cast<size_t>(i)].name.c_str(), 0,
                        FB_CMD_ENTRY, 0, list);
        else
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, i, 34, colour_dark_navy, colour_dark_navy, 12, 4, colour_text, "", 0,
                        0, 0, list);
    }
    sm().set_area_scroll_row(list, static_cast<int32_t>(sm().get_parameter(FB_SCROLL)));
    sm().set_parameter(FB_LIST_AREA, list);
    const bool info = sm().get_parameter(FB_INFO) != 0;
    static const uint8_t three[3] = {2, 1, 1}, two[2] = {3, 1};
    const int16_t bar = d->add_area(100, 555, 790, 590, info ? 3 : 2, info ? three : two, 1, nullptr, 0, 0, -1);
    lang_sprintf(text, "Cancel");
    if (sm().get_parameter(FB_CANCEL_DISABLED))
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 48, colour_grey, colour_grey, 44, 3, colour_yellow, text, 0, 0, 0, bar);
    else
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 48, colour_grey, colour_grey, 12, 3, colour_yellow, text, 0,
                    FB_CMD_CANCEL, 0, bar);
    int column = 1;
    if (info) {
        lang_sprintf(text, "Info");
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column++, 0, 48, colour_grey, colour_grey, 12, 3, colour_yellow, text,
                    0, FB_CMD_INFO, 0, bar);
    }
    lang_sprintf(text, "Ok");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, 0, 48, colour_grey, colour_grey, 12, 3, colour_yellow, text, 0,
                FB_CMD_OK, 0, bar);
}

int32_t handle_file_browser_command(int32_t item) {
    if (sm().reentered) {
        if (const int32_t code = take_question_answer()) return code;
    } else if (item != -1) {
        sm().set_parameter(FB_SCROLL, sm().get_area_value(static_cast<int16_t>(sm().get_parameter(FB_LIST_AREA))));
    }
    int32_t command = sm().get_item_command(static_cast<int16_t>(item));
    if (command == 0) {
        const int key = typed_key();
        if (key != 0) {
            last_char = 0;
            command = key == 1 ? FB_CMD_OK : FB_CMD_CANCEL;
            if (command == FB_CMD_CANCEL && sm().get_parameter(FB_CANCEL_DISABLED)) command = 0;
        }
    }
    switch (command) {
    case FB_CMD_FOLDER: return folder_entered();
    case FB_CMD_ENTRY: {
        DISPLAY* d = sm().current_display();
        char* name = buffer(FB_NAME);
        if (name && d && d->valid_item(static_cast<int16_t>(item)))
            std::snprintf(name, FILE_BROWSER_NAME_SIZE, "%.255s", d->items[item].text);
        return ANSWER_REBUILD;
    }
    case FB_CMD_CANCEL: return cancel();
    case FB_CMD_OK: {
        const int32_t code = press_ok();
        if (code != -1) return code;
        break;
    }
    case FB_CMD_INFO: return press_info();
    default: break;
    }
    const int32_t code = handle_menubar_command(item);
    return code ? code : handle_link_item_command(item);
}

int check_saved_game_file(const char* path) {
    if (!path) {
        report_failure(kSource, __LINE__);
        return 2;
    }
    return zget_kind(path) == 22 ? 1 : 2;
}

void open_save_game_summary_screen(const char* path) {
    char label[100], text[600];
    lang_sprintf(label, "Save Game Info");
    lang_sprintf(text, "The saved game \"<%s - path>\" has no summary to show in this version of the game.",
                 path ? path : "");
    open_message_screen(get_game_title(), label, text, 0, get_dialog_colour(1), get_dialog_colour(0), 0);
}
