#pragma once
#include "vlio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The update installer: the application on top of the framework. The user
// picks one of nine languages; the installer finds the game through the
// registry, shows the installed and the new version, installs the members of
// "update.dat" and the chosen read-me below the install folder, records the
// new version and opens the read-me when the user finishes.

enum : int32_t {
    WIDGET_EDIT = -2,
    WIDGET_LABEL = -1,
    WIDGET_PANEL = 0,
    WIDGET_LANGUAGE = 1,
    WIDGET_GOTO = 2,
    WIDGET_EXIT = 3,
};

struct WIDGET {
    char text[200] = {};
    int16_t x = 0, y = 0, width = 0, height = 0;
    int32_t data = 0;  // a language button's language, a go-to button's page
    int32_t kind = WIDGET_LABEL;
    uint8_t pressed = 0;
    uint8_t last_button = 0;
    uint8_t activate = 0;
    uint16_t colour = 0;
};

constexpr int UPDATE_LANGUAGES = 9;
constexpr int UPDATE_WIDGET_SLOTS = 10;

// Colours of the pages and widgets (5-5-5).
constexpr uint16_t COLOUR_BLUE = 31;
constexpr uint16_t COLOUR_YELLOW = 0xFFE0;
constexpr uint16_t WIDGET_FACE = 0x6739;
constexpr uint16_t BEVEL_LIGHT = 0x7FFF;
constexpr uint16_t BEVEL_DARK = 0x2108;

// The texts of one language, in Windows-1252.
struct UPDATE_TEXTS {
    const char* title;
    const char* back;
    const char* next;
    const char* finish;
    const char* exit;
    const char* not_found_1;
    const char* not_found_2;
    const char* installed_version;
    const char* new_version;
    const char* click_to_update;
    const char* updating;
    const char* completed;
    const char* source_error_1;
    const char* source_error_2;
    const char* click_to_continue;
};

struct UPDATE_LANGUAGE {
    const char* code;
    const char* readme;  // the read-me file in the installer's folder
    const char* button;
};

extern const UPDATE_LANGUAGE update_languages[UPDATE_LANGUAGES];
extern const UPDATE_TEXTS update_texts[UPDATE_LANGUAGES];
extern const char* const update_new_version;
extern const char* const update_product_key;

// Registry values under "Software\Velmora Ltd\" and the product key name.
// Reading needs no write access; a value longer than the buffer fails, and a
// value read is always terminated.
bool read_registry_value(const char* product_key, const char* value_name, char* buffer, int size);
bool write_registry_value(const char* product_key, const char* value_name, const char* text);

// Where the read-me is opened at the end: the desktop by default; tests
// record it instead.
using DOCUMENT_OPENER = void (*)(const std::string& path);
void set_document_opener(DOCUMENT_OPENER opener);

class UPDATE_APP : public VLIO {
public:
    UPDATE_APP();
    ~UPDATE_APP() override;

    void draw_screen() override;
    bool tick() override;

    WIDGET* new_widget(int x, int y, int width, int height, const char* text, int32_t kind, int32_t data,
                       uint16_t colour);
    void draw_widget(const WIDGET* widget);
    bool widget_clicked(WIDGET* widget);
    void add_wrapped_text(int& slot, int x, int& y, int width, const char* text);

    // What the pages and tests read.
    int16_t page = 0;
    int16_t shown_page = -1;
    int16_t copy_step = 0;
    int16_t box_x = 0, box_y = 0, box_width = 0;
    char installed_version[200] = {};
    char install_folder[200] = {};
    MOUSE* mouse = nullptr;
    KEYBOARD* keyboard = nullptr;
    bool done = false;
    int32_t language = 0;
    std::unique_ptr<WIDGET> widgets[UPDATE_WIDGET_SLOTS];
    bool language_enabled[UPDATE_LANGUAGES] = {true, true, true, true, true, true, true, true, true};
    std::string font_folder;
    // The message of an update stopped by a name that is not a plain file.
    std::string stop_message;

private:
    // A file made beside its destination, renamed into place when the whole
    // update has been made.
    struct STAGED_FILE {
        std::string staged;
        std::string destination;
    };

    void set_widget(int slot, WIDGET* widget);
    void release_widgets();
    void build_page(int W, int H, int F2, int HH, int PW, int PH, int PX, int PY, bool& shortcut);
    void choose_language(int32_t index);
    void copy_run_step();
    void draw_progress(int step_done);
    bool make_folder(const std::string& path);
    bool stage_entry(int index, bool* archive_failed);
    bool commit_staged();
    void discard_staged();

    std::vector<STAGED_FILE> staged_;
    std::vector<std::string> made_folders_;
    std::string unsafe_name_;  // the name that stopped the last entry, else empty
};
