// The Game Settings screen and the Disk Full and No Memory screens.
#include "game_settings.h"

#include "Database.h"
#include "Database_languages.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "background.h"
#include "cash.h"
#include "cp1252_literal.h"
#include "fonts.h"
#include "game_config.h"
#include "graphics.h"
#include "gui_utils.h"
#include "lang_sprintf.h"
#include "menubar.h"
#include "pitch.h"
#include "scrman.h"
#include "startup.h"
#include "utils.h"

#include <cstdio>

int32_t last_game_settings_mode = -1;
int32_t last_disk_full_reason = -1;
int32_t last_no_memory_reason = -1;

namespace {

SCREEN_MANAGER& sm() { return screen_manager(); }

enum : int { PARAM_COPY = 0, PARAM_MODE = 1 };
constexpr int32_t kLanguageIds = 11;

const char* const kLanguageNames[kLanguageIds] = {
    "English", "English (US)", "Français"_w, "Deutsch",    "Italiano", "Español"_w,
    "Dansk",   "Nederlands",   "Norsk",      "Português"_w, "Svenska",
};

// One row of choices: its label and up to three choices with their flags.
struct CHOICE_ROW {
    const char* label;
    int count;
    const char* choices[3];
    uint32_t flags[3];
    bool fixed_in_game;  // a new game's size: only the current one once a game exists
};

// The rows before the Auto Save row, and those after it.
const CHOICE_ROW kRowsBefore[] = {
    {" Wages", 3, {"Weekly", "Monthly", "Yearly"}, {OPT_WAGES_WEEKLY, OPT_WAGES_MONTHLY, OPT_WAGES_YEARLY}, false},
    {" Screen Mode", 2, {"Full<%s - COMMENT - full screen mode>", "Windowed"}, {OPT_SCREEN_FULL, OPT_SCREEN_WINDOWED},
     false},
    {" Fonts<%s - COMMENT - game settings>",
     2,
     {"Futuristic<%s - COMMENT - fonts>", "Traditional<%s - COMMENT - fonts>"},
     {OPT_FONTS_FUTURISTIC, OPT_FONTS_TRADITIONAL},
     false},
    {" Background Changes",
     2,
     {"On<%s - COMMENT - background changes>", "Off<%s - COMMENT - background changes>"},
     {OPT_BACKGROUNDS_ON, OPT_BACKGROUNDS_OFF},
     false},
    {" Sound", 2, {"On<%s - COMMENT - sound>", "Off<%s - COMMENT - sound>"}, {OPT_SOUND_ON, OPT_SOUND_OFF}, false},
    {" Database",
     3,
     {"Normal<%s - COMMENT - normal database size>", "Minimum<%s - COMMENT - minimum database size>", "Maximum"},
     {OPT_DATABASE_NORMAL, OPT_DATABASE_MINIMUM, OPT_DATABASE_MAXIMUM},
     true},
    {" Matches Stored", 3, {"10000", "5000", "20000"}, {OPT_MATCHES_10000, OPT_MATCHES_5000, OPT_MATCHES_20000}, true},
};
const CHOICE_ROW kRowsAfter[] = {
    {" Save Compressed", 2, {"Yes", "No"}, {OPT_SAVE_COMPRESSED, OPT_SAVE_UNCOMPRESSED}, false},
    {" Flashing Text",
     2,
     {"Off<%s - COMMENT - flashing text>", "On<%s - COMMENT - flashing text>"},
     {OPT_FLASHING_OFF, OPT_FLASHING_ON},
     false},
    {" Background Matches",
     3,
     {"Normal<%s - COMMENT - background matches>", "Off<%s - COMMENT - background matches>",
      "High<%s - COMMENT - background matches>"},
     {OPT_BG_MATCHES_NORMAL, OPT_BG_MATCHES_OFF, OPT_BG_MATCHES_HIGH},
     false},
    {" Print To", 3, {"Printer", "File", "Both"}, {OPT_PRINT_PRINTER, OPT_PRINT_FILE, OPT_PRINT_BOTH}, false},
};

struct AUTO_SAVE_ITEM {
    const char* text;
    int32_t days;
};
const AUTO_SAVE_ITEM kAutoSaveItems[6] = {{"Every Week", 7},         {"Every Two Weeks", 14},
                                          {"Every Month", 30},        {"Every Three Months", 90},
                                          {"Every Six Months", 180}, {"Every Year", 360}};

uint16_t bright_green() { return pack_colour(0, 192, 0); }

int count_available_languages() {
    int n = 0;
    for (int32_t id = 0; id < kLanguageIds; ++id)
        if (is_language_available(id)) ++n;
    return n;
}

GAME_CONFIG* working_copy() { return sm().get_pointer_parameter<GAME_CONFIG>(PARAM_COPY); }

void add_choice_row(DISPLAY* d, int16_t list, int row, const CHOICE_ROW& r, const GAME_CONFIG& c, int32_t mode) {
    // A "<%s - COMMENT - ...>" placeholder is a translator's note, filled
    // with an empty text.
    char text[120];
    lang_sprintf(text, r.label, "");
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 0, 0, 0, TEXT_LEFT, 1, colour_text, text, 0, 0, 0, list);
    const bool fixed = r.fixed_in_game && (mode == SETTINGS_IN_GAME || mode == SETTINGS_CLIENT);
    for (int i = 0; i < r.count; ++i) {
        lang_sprintf(text, r.choices[i], "");
        if (c.has_option(r.flags[i])) {
            // The current choice: highlighted, nothing to click.
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, i + 1, row, 0, 0, 0, TEXT_LEFT, 1, colour_yellow, text, 0, 0, 0, list);
        } else if (fixed) {
            d->add_item(GUIO_TEXT, 0, 0, 0, 0, i + 1, row, 0, 0, 0, TEXT_LEFT | TEXT_ENGRAVED, 1, colour_text, text, 0,
                        0, 0, list);
        } else {
            d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, i + 1, row, 0, 0, 0, TEXT_LEFT, 1, bright_green(), text, 0,
                        CMD_SETTINGS_OPTION, r.flags[i], list);
        }
    }
}

// A menu row: its label, "  " and the current value, and the menu button
// (a plain disabled box on a client). Returns the menu's area, or -1.
int16_t add_menu_row(DISPLAY* d, int16_t list, int row, const char* label, const char* value, int32_t mode) {
    char text[120];
    lang_sprintf(text, label);
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, row, 0, 0, 0, TEXT_LEFT, 1, colour_text, text, 0, 0, 0, list);
    std::snprintf(text, sizeof text, "  %s", value);
    d->add_item(GUIO_TEXT, 0, 0, 0, 0, 1, row, 0, 0, 0, TEXT_LEFT, 1, colour_yellow, text, 0, 0, 0, list);
    if (mode == SETTINGS_CLIENT) {
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 2, row, 0x30, colour_grey, 0, TEXT_CENTRED | TEXT_ENGRAVED, 1, colour_text,
                    "", 0, 0, 0, list);
        return -1;
    }
    const int16_t button = d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 2, row, 0x30, colour_grey, colour_grey,
                                       TEXT_CENTRED, 1, colour_text, "", 0, 0, 0, list);
    return d->add_empty_area(button);
}

void add_menu_entry(DISPLAY* d, int16_t menu, const char* text, int32_t command, ITEM_DATA data, bool enabled) {
    if (menu < 0) return;
    if (enabled) {
        d->add_standard_button_item(menu, text, command, data);
    } else {
        d->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 16, pack_colour(0, 128, 0), 0, TEXT_LEFT | TEXT_ENGRAVED, 1,
                    pack_colour(0, 0, 0), text, 0, 0, 0, menu);
    }
}

// The Auto Save row's value: "Never" when off, else the item of the stored
// interval; an interval of no item is shown by its days.
void auto_save_value(const GAME_CONFIG& c, char* out, size_t size) {
    if (!c.has_option(OPT_AUTOSAVE_ON)) {
        lang_sprintf(out, size, "Never");
        return;
    }
    for (const AUTO_SAVE_ITEM& item : kAutoSaveItems)
        if (item.days == c.auto_save_days) {
            lang_sprintf(out, size, item.text);
            return;
        }
    lang_sprintf(out, size, "Every <%d - days> Days", static_cast<int>(c.auto_save_days));
}

void destroy_copy() {
    delete working_copy();
    sm().set_parameter(PARAM_COPY, 0);
}

// ---- Disk Full and No Memory ------------------------------------------------------

enum : int { PARAM_REASON = 0 };

void draw_failure_screen(const char* heading, const char* text, int32_t command) {
    DISPLAY* d = sm().current_display();
    if (!d) return;
    choose_random_background();
    char buffer[120];
    add_setup_title(get_game_title());
    lang_sprintf(buffer, heading);
    add_setup_heading(buffer);
    add_text_panel(110, 145, 780, 535, 0x30, colour_navy, 3, 3, colour_text, text);
    lang_sprintf(buffer, "Ok");
    d->add_item(GUIO_CLICKABLE, 100, 555, 790, 590, 0, 0, 0x30, colour_grey, colour_grey, 12, 3, colour_text, buffer,
                0, command, 0, -1);
}

int32_t handle_failure_screen(int32_t event, int32_t ok_command) {
    if (event < 0) return handle_menubar_command(-1);
    int32_t command = sm().get_item_command(static_cast<int16_t>(event));
    if (command == 0) command = sm().pending_command;
    if (command == ok_command) return sm().is_main_screen() ? ANSWER_CLOSE_MAIN : ANSWER_CONTINUE;
    if (command == ANSWER_BACK) return 0;
    const int32_t answer = handle_menubar_command(event);
    return answer ? answer : handle_link_item_command(event);
}

void push_failure_screen(SCREEN_BUILD build, SCREEN_ANSWER answer, int32_t reason, int32_t main_screen) {
    if (!sm().go_to_screen(build, answer, main_screen ? 1 : 0)) return;
    sm().set_parameter(PARAM_REASON, reason);
}

}  // namespace

const char* settings_language_name(int32_t language_id) {
    return language_id >= 0 && language_id < kLanguageIds ? kLanguageNames[language_id] : "";
}

GAME_CONFIG* game_settings_copy() {
    SCREEN* s = sm().current_screen();
    if (!s || s->build != draw_game_settings_screen) return nullptr;
    return working_copy();
}

void open_game_settings_screen(int32_t mode) {
    last_game_settings_mode = mode;
    GAME_CONFIG* copy = GAME_CONFIG::copy(game_config);
    if (!copy) return;
    if (!sm().go_to_screen(draw_game_settings_screen, handle_game_settings_screen, 1)) {
        delete copy;
        return;
    }
    sm().set_parameter(PARAM_COPY, SCREEN_MANAGER::to_param(copy));
    sm().set_parameter(PARAM_MODE, mode);
}

void on_game_settings_command(int32_t on_client) {
    open_game_settings_screen(on_client ? SETTINGS_CLIENT : SETTINGS_IN_GAME);
}

void draw_game_settings_screen() {
    DISPLAY* d = sm().current_display();
    GAME_CONFIG* c = working_copy();
    if (!d || !c) return;
    const int32_t mode = static_cast<int32_t>(sm().get_parameter(PARAM_MODE));
    // 1. The Language row only when there is a choice of languages.
    const bool with_language = count_available_languages() >= 2;
    const int y0 = with_language ? 50 : 62;
    const int y1 = with_language ? 549 : 536;
    // 2. The panel, its heading, the version and Reset. The screen has no
    // picture: a black cover fills the whole screen in every mode (the first
    // run too, so that the start menu below does not show through), and the
    // panel is filled dark green.
    set_screen_background(nullptr);
    d->add_area(0, 0, 799, 599, 1, nullptr, 1, nullptr, BOX_FILL | 0x1, colour_black, -1);
    d->add_area(145, y0, 744, y1, 1, nullptr, 1, nullptr, BOX_FILL | BOX_BORDER | 0x1, pack_colour(0, 56, 0), -1);
    char text[200];
    lang_sprintf(text, "Game Settings");
    d->add_item(GUIO_TEXT, 155, y0 + 10, 734, y0 + 55, 0, 0, 0, 0, 0, TEXT_CENTRED, 4, colour_text, text, 0, 0, 0, -1);
    if (get_language() == 0)
        lang_sprintf(text, "Version: <%s - version> - Build: <%s - Build Date> <%s - Build Time>", get_version_text(),
                     __DATE__, __TIME__);
    else
        lang_sprintf(text, "Version <%s - version>", get_version_text());
    d->add_item(GUIO_TEXT, 165, y0 + 65, 555, y0 + 85, 0, 0, 0, 0, 0, TEXT_LEFT, 1, colour_text, text, 0, 0, 0, -1);
    lang_sprintf(text, "Reset");
    d->add_item(GUIO_CLICKABLE, 609, y0 + 65, 734, y0 + 85, 0, 0, 0x30, colour_grey, colour_grey, TEXT_CENTRED, 1,
                colour_text, text, 0, CMD_SETTINGS_RESET, 0, -1);
    // 3. Cancel and Ok.
    static const uint8_t bar_widths[2] = {1, 1};
    const int16_t bar = d->add_area(155, y1 - 40, 734, y1 - 10, 2, bar_widths, 1, nullptr, 0, 0, -1);
    lang_sprintf(text, "Cancel");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 0x30, colour_grey, colour_grey, 12, 3, colour_text, text, 0,
                CMD_SETTINGS_CANCEL, 0, bar);
    lang_sprintf(text, "Ok");
    d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 1, 0, 0x30, colour_grey, colour_grey, 12, 3, colour_text, text, 0,
                CMD_SETTINGS_OK, 0, bar);
    // 4. The pitch under the options list.
    draw_pitch(165, y0 + 95, 724, y1 - 60, nullptr, nullptr, nullptr, nullptr, 1, -1, 4.0f);
    static const uint8_t widths[4] = {4, 3, 3, 3};
    const int rows = with_language ? 14 : 13;
    const int16_t list =
        d->add_area(170, y0 + 100, 719, y1 - 65, 4, widths, static_cast<uint8_t>(rows), nullptr, 0, 0, -1);
    int row = 0;
    // 6. Language, then Currency.
    if (with_language) {
        const int16_t menu = add_menu_row(d, list, row++, " Language", settings_language_name(c->language), mode);
        for (int32_t id = 0; id < kLanguageIds; ++id) {
            if (!is_language_available(id)) continue;
            const bool choosable = id == 0 || !database.nations || has_database_language(id);
            add_menu_entry(d, menu, settings_language_name(id), CMD_SETTINGS_LANGUAGE, id, choosable);
        }
    }
    char value[100] = {};
    get_currency_name(value, sizeof value, c->currency);
    {
        const int16_t menu = add_menu_row(d, list, row++, " Currency", value, mode);
        for (int32_t type = 0; type < CURRENCY_TYPES; ++type) {
            char name[100] = {};
            get_currency_name(name, sizeof name, type);
            add_menu_entry(d, menu, name, CMD_SETTINGS_CURRENCY, type, true);
        }
    }
    // 5. The choice rows, with Auto Save among them.
    for (const CHOICE_ROW& r : kRowsBefore) add_choice_row(d, list, row++, r, *c, mode);
    auto_save_value(*c, value, sizeof value);
    {
        const int16_t menu = add_menu_row(d, list, row++, " Auto Save", value, mode);
        lang_sprintf(text, "Never");
        add_menu_entry(d, menu, text, CMD_SETTINGS_OPTION, OPT_AUTOSAVE_NEVER, true);
        for (const AUTO_SAVE_ITEM& item : kAutoSaveItems) {
            lang_sprintf(text, item.text);
            add_menu_entry(d, menu, text, CMD_SETTINGS_AUTO_SAVE_DAYS, item.days, true);
        }
    }
    for (const CHOICE_ROW& r : kRowsAfter) add_choice_row(d, list, row++, r, *c, mode);
}

int32_t handle_game_settings_screen(int32_t event) {
    if (event < 0) return handle_menubar_command(-1);
    GAME_CONFIG* c = working_copy();
    if (!c) return 0;
    const int32_t mode = static_cast<int32_t>(sm().get_parameter(PARAM_MODE));
    const auto item = static_cast<int16_t>(event);
    int32_t command = sm().get_item_command(item);
    if (command == 0) command = sm().pending_command;
    const ITEM_DATA data = sm().get_item_data(item);
    switch (command) {
        case CMD_SETTINGS_RESET: c->reset(); return ANSWER_REBUILD;
        case CMD_SETTINGS_CANCEL:
            // Re-applying the unchanged configuration undoes a language
            // already switched on the copy.
            if (game_config) game_config->save();
            destroy_copy();
            return ANSWER_CLOSE_MAIN;
        case CMD_SETTINGS_OK:
            c->save();
            destroy_copy();
            return ANSWER_CLOSE_MAIN;
        case CMD_SETTINGS_LANGUAGE:
            c->set_language(static_cast<int32_t>(data));
            if ((mode == SETTINGS_FIRST_RUN || mode == SETTINGS_START_MENU) && database.nations)
                reset_league_selection();
            return ANSWER_REBUILD;
        case CMD_SETTINGS_CURRENCY: c->set_currency(static_cast<int32_t>(data)); return ANSWER_REBUILD;
        case CMD_SETTINGS_OPTION: c->set_option(static_cast<uint32_t>(data)); return ANSWER_REBUILD;
        case CMD_SETTINGS_AUTO_SAVE_DAYS:
            c->set_option(OPT_AUTOSAVE_ON);
            c->set_auto_save_days(static_cast<int32_t>(data));
            return ANSWER_REBUILD;
        default: return 0;
    }
}

// ---- Disk Full and No Memory ---------------------------------------------------------

void open_disk_full_screen(int32_t reason, int32_t main_screen) {
    last_disk_full_reason = reason;
    push_failure_screen(draw_disk_full_screen, handle_disk_full_screen, reason, main_screen);
}

void open_no_memory_screen(int32_t reason, int32_t main_screen) {
    last_no_memory_reason = reason;
    push_failure_screen(draw_no_memory_screen, handle_no_memory_screen, reason, main_screen);
}

void draw_disk_full_screen() {
    static const char* const texts[4] = {
        "There is not enough free disk space on Drive <%s - drive>: to create the game. Please free up some more and "
        "try again.",
        "There is not enough free disk space on Drive <%s - drive>: to restore the game. Please free up some more and "
        "try again.",
        "There is not enough free disk space on Drive <%s - drive>: to save the game. Please free up some more and "
        "try again.",
        "There is not enough free disk space on Drive <%s - drive>: to continue the game. Please free up some more "
        "and try again.",
    };
    const int32_t reason = static_cast<int32_t>(sm().get_parameter(PARAM_REASON));
    // The game's folders lie on one drive, the third ('C').
    const char drive[2] = {static_cast<char>(3 + 64), 0};
    char text[400];
    lang_sprintf(text, texts[reason >= 0 && reason <= 2 ? reason : 3], drive);
    draw_failure_screen("Disk Full", text, CMD_DISK_FULL_OK);
}

int32_t handle_disk_full_screen(int32_t event) { return handle_failure_screen(event, CMD_DISK_FULL_OK); }

void draw_no_memory_screen() {
    static const char* const texts[4] = {
        "There is not enough available system memory to create the game. Please free up some more and try again.",
        "There is not enough available system memory to restore the game. Please free up some more and try again.",
        "There is not enough available system memory to save the game. Please free up some more and try again.",
        "There is not enough available system memory to continue the game. Please free up some more and try again.",
    };
    const int32_t reason = static_cast<int32_t>(sm().get_parameter(PARAM_REASON));
    char text[400];
    lang_sprintf(text, texts[reason >= 0 && reason <= 2 ? reason : 3]);
    draw_failure_screen("No Memory", text, CMD_NO_MEMORY_OK);
}

int32_t handle_no_memory_screen(int32_t event) { return handle_failure_screen(event, CMD_NO_MEMORY_OK); }
