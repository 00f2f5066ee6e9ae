#include "game_config.h"

#include "Database.h"
#include "Database_languages.h"
#include "Langlib.h"
#include "background.h"
#include "byte_codec.h"
#include "cash.h"
#include "cp1252_literal.h"
#include "errors.h"
#include "fonts.h"
#include "graphics.h"
#include "lang_sprintf.h"
#include "os.h"
#include "printing.h"
#include "scrman.h"
#include "sound.h"
#include "startup.h"
#include "utils.h"
#include "write_beside.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

GAME_CONFIG* game_config = nullptr;
SOUND* game_sound = nullptr;

namespace {

constexpr const char* kSource = "game_config.cpp";
constexpr const char* kTitle = "Quixmoor 00/01";

const char* const currency_symbols[CURRENCY_TYPES] = {
    "\xA3", "Peso", "Aus$", "BFr", "Real", "Kuna", "DKr", "Euro", "Markka", "FFr", "DM", "DFl", "Drachma",
    "IR\xA3", "Lira", "\xA5", "NKr", "Zloty", "Escudo", "Ruble", "Pta", "SKr", "SwF", "TLira", "$",
};

void sound_failure_box() {
    char caption[64];
    char text[256];
    lang_sprintf(caption, "Error");
    lang_sprintf(text, "Unable to initialise the sound - please ensure that DirectX has been installed correctly");
    show_message_box(caption, text);
}

void release_sound() {
    if (!game_sound) return;
    game_sound->stop_all();
    game_sound->release();
    delete game_sound;
    game_sound = nullptr;
    screen_manager().sound = nullptr;
}

// A sound object that initialised, or null after the box.
SOUND* create_sound() {
    SOUND* s = new (std::nothrow) SOUND();
    if (s && s->ok) return s;
    delete s;
    sound_failure_box();
    return nullptr;
}

[[noreturn]] void fatal_end(int line) {
    report_failure(kSource, line);
    shut_down_game();
    std::exit(-1);
}

}  // namespace

const OPTION_GROUP option_groups[OPTION_GROUP_COUNT] = {
    {OPT_DATABASE_NORMAL | OPT_DATABASE_MINIMUM | OPT_DATABASE_MAXIMUM, OPT_DATABASE_NORMAL},
    {OPT_SCREEN_FULL | OPT_SCREEN_WINDOWED, OPT_SCREEN_FULL},
    {OPT_BACKGROUNDS_ON | OPT_BACKGROUNDS_OFF, OPT_BACKGROUNDS_ON},
    {OPT_SOUND_ON | OPT_SOUND_OFF, OPT_SOUND_ON},
    {OPT_MATCHES_10000 | OPT_MATCHES_5000 | OPT_MATCHES_20000, OPT_MATCHES_10000},
    {OPT_AUTOSAVE_NEVER | OPT_AUTOSAVE_ON, OPT_AUTOSAVE_NEVER},
    {OPT_SAVE_COMPRESSED | OPT_SAVE_UNCOMPRESSED, OPT_SAVE_COMPRESSED},
    {OPT_FLASHING_OFF | OPT_FLASHING_ON, OPT_FLASHING_OFF},
    {OPT_BG_MATCHES_NORMAL | OPT_BG_MATCHES_OFF | OPT_BG_MATCHES_HIGH, OPT_BG_MATCHES_NORMAL},
    {OPT_WAGES_WEEKLY | OPT_WAGES_MONTHLY | OPT_WAGES_YEARLY, OPT_WAGES_WEEKLY},
    {OPT_PRINT_PRINTER | OPT_PRINT_FILE | OPT_PRINT_BOTH, OPT_PRINT_PRINTER},
    {OPT_FONTS_FUTURISTIC | OPT_FONTS_TRADITIONAL, OPT_FONTS_FUTURISTIC},
};

const OPTION_GROUP* find_option_group(uint32_t flag) {
    if (flag == 0 || (flag & (flag - 1)) != 0) return nullptr;
    for (const OPTION_GROUP& g : option_groups)
        if (g.mask & flag) return &g;
    return nullptr;
}

uint32_t normalise_option_flags(uint32_t flags) {
    for (const OPTION_GROUP& g : option_groups) {
        uint32_t held = flags & g.mask;
        if (held == 0 || (held & (held - 1)) != 0) flags = (flags & ~g.mask) | g.default_flag;
    }
    return flags;
}

int32_t get_language_default_currency(int32_t language) {
    switch (language) {
        case 1: return 24;
        case 2: return 9;
        case 3: return 10;
        case 4: return 14;
        case 5: return 20;
        case 6: return 6;
        case 7: return 11;
        case 8: return 16;
        case 9: return 18;
        case 10: return 21;
        default: return 0;
    }
}

const char* get_currency_symbol(int32_t type) {
    return type >= 0 && type < CURRENCY_TYPES ? currency_symbols[type] : "";
}

GAME_CONFIG::~GAME_CONFIG() {
    if (!global_) return;
    free_background_system();
    release_sound();
    close_graphics();
    free_language_texts();
}

GAME_CONFIG* GAME_CONFIG::copy(GAME_CONFIG* of) {
    if (!of) return nullptr;
    GAME_CONFIG* c = new (std::nothrow) GAME_CONFIG();
    if (!c) return nullptr;
    c->copy_fields_from(*of);
    c->source = of;
    return c;
}

void GAME_CONFIG::copy_fields_from(const GAME_CONFIG& o) {
    option_flags = o.option_flags;
    language = o.language;
    currency = o.currency;
    auto_save_days = o.auto_save_days;
    std::memcpy(saved_games_folder, o.saved_games_folder, sizeof saved_games_folder);
    std::memcpy(saved_game_name, o.saved_game_name, sizeof saved_game_name);
    loaded = o.loaded;
}

void GAME_CONFIG::reset() {
    reset_for_machine(get_cpu_speed_class(), get_physical_memory_mb(), printer.has_local_printer());
}

void GAME_CONFIG::reset_for_machine(int32_t c, int32_t m, bool local_printer) {
    option_flags = DEFAULT_OPTION_FLAGS;
    auto set = [this](uint32_t flag) {
        const OPTION_GROUP* g = find_option_group(flag);
        option_flags = (option_flags & ~g->mask) | flag;
    };
    set(c == 2 || m < 63 ? OPT_DATABASE_MINIMUM : OPT_DATABASE_NORMAL);
    if (c != 0) {
        set(OPT_FLASHING_OFF);
        set(c == 2 ? OPT_BG_MATCHES_OFF : OPT_BG_MATCHES_NORMAL);
    } else {
        set(OPT_FLASHING_ON);
        set(OPT_BG_MATCHES_NORMAL);
    }
    set(local_printer ? OPT_PRINT_PRINTER : OPT_PRINT_FILE);
}

int GAME_CONFIG::set_option(uint32_t flag) {
    const OPTION_GROUP* g = find_option_group(flag);
    if (!g) {
        report_failure(kSource, 190);
        return 0;
    }
    option_flags = (option_flags & ~g->mask) | flag;
    if (g->mask & OPT_SOUND_ON) {
        if (flag == OPT_SOUND_ON && !game_sound) {
            apply_sound(true);
        } else if (flag == OPT_SOUND_OFF && game_sound) {
            release_sound();
        }
    }
    return 1;
}

void GAME_CONFIG::apply_sound(bool test_sound) {
    game_sound = create_sound();
    if (!game_sound) {
        option_flags = (option_flags & ~(OPT_SOUND_ON | OPT_SOUND_OFF)) | OPT_SOUND_OFF;
        return;
    }
    screen_manager().sound = game_sound;
    if (test_sound) game_sound->play(2, make_data_path("QX3_SOUNDS", "intro2.wav"), 0);
}

int GAME_CONFIG::set_language(int32_t id) {
    if (!is_language_available(id)) {
        report_failure(kSource, 220);
        return 0;
    }
    language = id;
    set_default_currency();
    open_language(id, 0);
    screen_manager().request_redraw(1);
    return 1;
}

int GAME_CONFIG::set_currency(int32_t type) {
    if (type < 0 || type >= CURRENCY_TYPES) {
        report_failure(kSource, 232);
        return 0;
    }
    currency = static_cast<uint8_t>(type);
    return 1;
}

int GAME_CONFIG::set_auto_save_days(int32_t days) {
    if (days < 7 || days > 365) {
        report_failure(kSource, 242);
        return 0;
    }
    auto_save_days = static_cast<uint16_t>(days);
    return 1;
}

void GAME_CONFIG::set_default_currency() { currency = static_cast<uint8_t>(get_language_default_currency(language)); }

const char* GAME_CONFIG::file_path() { return make_data_path("QX3_PREFS", GAME_CFG_NAME); }

bool GAME_CONFIG::read_file(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    uint8_t b[GAME_CFG_BYTES];
    size_t got = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    // Each field counts only when all of its bytes are there.
    bool whole = false;
    bool flags_read = false;
    if (got >= 4 && le::get_u32(b) == GAME_CFG_MAGIC) {
        if (got >= 8) {
            option_flags = le::get_u32(b + 4);
            flags_read = true;
        }
        if (got >= 12) {
            int32_t id = le::get_i32(b + 8);
            if (is_language_available(id)) {
                language = id;
                open_language(id, 0);
                // The names switch only once a database is loaded.
                if (database.nations) apply_names_language(id);
                set_default_currency();
            }
        }
        if (got >= 13) {
            if (b[12] < CURRENCY_TYPES) {
                currency = b[12];
                ::set_currency(currency);
            }
        }
        if (got >= 15) auto_save_days = le::get_u16(b + 13);
        if (got >= static_cast<size_t>(GAME_CFG_BYTES)) {
            char folder[GAME_CFG_FOLDER_SIZE];
            std::memcpy(folder, b + 15, sizeof folder);
            folder[sizeof folder - 1] = 0;
            if (folder[0] && directory_exists(folder)) std::memcpy(saved_games_folder, folder, sizeof folder);
            whole = true;
        }
    }
    // A group with no flag or with two would leave the program in two
    // states at once; each such group takes its default.
    if (flags_read) option_flags = normalise_option_flags(option_flags);
    if (whole) {
        loaded = 1;
    } else {
        std::remove(path);
    }
    return whole;
}

void GAME_CONFIG::encode(uint8_t* b) const {
    std::memset(b, 0, GAME_CFG_BYTES);
    le::put_u32(b, GAME_CFG_MAGIC);
    le::put_u32(b + 4, option_flags);
    le::put_i32(b + 8, language);
    b[12] = currency;
    le::put_i16(b + 13, static_cast<int16_t>(auto_save_days));
    std::memcpy(b + 15, saved_games_folder, GAME_CFG_FOLDER_SIZE);
    b[15 + GAME_CFG_FOLDER_SIZE - 1] = 0;
}

bool GAME_CONFIG::write_file(const char* path) const {
    uint8_t b[GAME_CFG_BYTES];
    encode(b);
    return path && write_beside(path, b, sizeof b, ".new") == BESIDE_RESULT::ok;
}

void GAME_CONFIG::start_up() {
    global_ = true;
    source = nullptr;
    reset();
    if (!get_default_language(make_data_path("QX3_DATA", "language.ldb"), 0)) fatal_end(300);
    language = get_language();
    set_default_currency();
    auto_save_days = 30;
    saved_games_folder[0] = 0;
    get_user_folder("", saved_games_folder, sizeof saved_games_folder);
    saved_game_name[0] = 0;
    loaded = 0;
    read_file(file_path());
    if (command_line_has("-windowed")) set_option(OPT_SCREEN_WINDOWED);
    if (command_line_has("-nosound")) option_flags = (option_flags & ~(OPT_SOUND_ON | OPT_SOUND_OFF)) | OPT_SOUND_OFF;
    if (!init_graphics(800, 600, 2, has_option(OPT_SCREEN_FULL), kTitle)) {
        shut_down_game();
        std::exit(0);
    }
    if (has_option(OPT_SOUND_ON)) apply_sound(false);
    setup_background_system();
    set_background_changes(has_option(OPT_BACKGROUNDS_ON));
    use_scalable_fonts = has_option(OPT_FONTS_FUTURISTIC) ? 1 : 0;
}

void GAME_CONFIG::save() {
    if (source) {
        source->copy_fields_from(*this);
        source->save();
        return;
    }
    // 1. Language texts, then the database's names.
    if (language != get_language()) open_language(language, 1);
    if (database.nations && language != get_names_language()) {
        apply_names_language(language);
        screen_manager().request_redraw(1);
    }
    // 2. Currency.
    if (currency != get_currency()) ::set_currency(currency);
    // 3. Screen mode.
    if (global_) {
        if (has_option(OPT_SCREEN_FULL) && !is_full_screen()) {
            close_graphics();
            if (!init_graphics(800, 600, 2, 1, kTitle)) {
                option_flags = (option_flags & ~OPT_SCREEN_FULL) | OPT_SCREEN_WINDOWED;
                if (!init_graphics(800, 600, 2, 0, kTitle)) fatal_end(370);
            }
        } else if (has_option(OPT_SCREEN_WINDOWED) && is_full_screen()) {
            close_graphics();
            if (!init_graphics(800, 600, 2, 0, kTitle)) {
                option_flags = (option_flags & ~OPT_SCREEN_WINDOWED) | OPT_SCREEN_FULL;
                if (!init_graphics(800, 600, 2, 1, kTitle)) fatal_end(377);
            }
        }
        // 4. Sound.
        if (has_option(OPT_SOUND_ON) && !game_sound) {
            apply_sound(false);
        } else if (has_option(OPT_SOUND_OFF) && game_sound) {
            release_sound();
        }
        // 5. Backgrounds and fonts.
        set_background_changes(has_option(OPT_BACKGROUNDS_ON));
        use_scalable_fonts = has_option(OPT_FONTS_FUTURISTIC) ? 1 : 0;
    }
    // 6. The file.
    if (write_file(file_path())) {
        loaded = 1;
    } else {
        report_failure(kSource, 395);
    }
}
