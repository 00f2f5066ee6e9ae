#pragma once
#include <cstdint>
#include <string>

// The language library: which interface language is current, and the
// translations of that language loaded from "language.ldb".

enum : int32_t {
    LANGUAGE_NONE = -1,
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_US_ENGLISH = 1,
    LANGUAGE_FRENCH = 2,
    LANGUAGE_GERMAN = 3,
    LANGUAGE_ITALIAN = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_DANISH = 6,
    LANGUAGE_DUTCH = 7,
    LANGUAGE_NORWEGIAN = 8,
    LANGUAGE_PORTUGUESE = 9,
    LANGUAGE_SWEDISH = 10,
};
constexpr int32_t LANGUAGE_ID_COUNT = 11;

// One loaded text: the normalised English template (the lookup key), the
// printf conversions of its values separated by "~", the translation with a
// backspace (8) at each insertion point, and for the k-th insertion point the
// index of the value that goes there.
struct TRANSLATION_ENTRY {
    std::string key;
    std::string argument_format;
    std::string translation;
    int32_t argument_order[10] = {};
};

// Stores the path and flag, picks the language of the user's locale
// (LC_ALL, LC_MESSAGES, LANG) and opens it. 1 on success, 0 on failure.
int32_t get_default_language(const char* path, int32_t keep_texts);

// Makes a language current, loading its texts (or falling back to the first
// available language of the file). 1 when a language is current and usable.
int32_t open_language(int32_t language_id, int32_t show_progress);

// 1 when the opened file offers the language.
int32_t is_language_available(int32_t language_id);

// The current language id (-1 when none).
int32_t get_language();

// Fills the entry with the loaded translation of a template; 0 when there is
// none (the entry is left alone).
int32_t find_translation(TRANSLATION_ENTRY& entry, const char* template_text);

// Frees the loaded texts and leaves no language current (the game
// configuration's shut-down).
void free_language_texts();

// The language of a locale name such as "sv_SE.UTF-8" ("C", unknown and
// empty names give English).
int32_t language_from_locale_name(const char* locale);

// The language of the user's locale from LC_ALL, LC_MESSAGES and LANG, the
// first one set winning.
int32_t get_locale_language();

// The progress display used while a language loads (show_progress set):
// called with the text "Changing Language" and count / total. The screen
// manager installs it; until then progress is not shown.
using LANGUAGE_PROGRESS_FUNCTION = void (*)(const char* text, int32_t count, int32_t total);
void set_language_progress_function(LANGUAGE_PROGRESS_FUNCTION function);

// The normalised forms of a template: as the file's English text is keyed,
// and as a template is looked up.
std::string make_file_key(const std::string& english);
std::string make_lookup_key(const char* template_text);
