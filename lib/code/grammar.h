#pragma once
#include <cstddef>
#include <cstdint>

// The grammar engine: inflects one inserted value for the current language
// from a context word (in braces before the insertion), a hint word (in
// braces after it) and two grammar codes (low 8 bits, as a signed byte).
// The result lives in one shared buffer until the next call.
//
// In French, Italian, German, Spanish and Portuguese an unrecognised context
// or hint word is emptied in the caller's text, hence the writable words.
const char* apply_grammar(const char* value, char* context, char* hint, int32_t first_code, int32_t second_code);
// For callers with fixed words of their own.
const char* apply_grammar(const char* value, const char* context, const char* hint, int32_t first_code,
                          int32_t second_code);

// Grammar codes, the class of an inserted value that a caller passes for
// each marker (only the low 8 bits count). Two values mean the same in every
// language; the others are per language. English, US English, Swedish,
// Danish and Dutch use none; Norwegian reads the first code only.
enum : int32_t {
    GRAMMAR_NO_CLASS = 100,  // the caller knows no class for the value
    GRAMMAR_NO_MARKER = 255, // the value had no marker on that side

    NORWEGIAN_COMMON = 0, // any other value is neuter
    NORWEGIAN_NEUTER = 1,

    FRENCH_NO_ARTICLE = 0,
    FRENCH_FEMININE = 1,
    FRENCH_MASCULINE = 2,
    FRENCH_PLURAL = 3,
    FRENCH_FEMININE_ELIDED = 4,
    FRENCH_MASCULINE_ELIDED = 5,

    ITALIAN_NO_ARTICLE = 0,
    ITALIAN_MASCULINE = 1,        // "il"
    ITALIAN_MASCULINE_LO = 2,     // "lo"
    ITALIAN_FEMININE = 3,
    ITALIAN_FEMININE_ELIDED = 4,  // "l'", "un'"
    ITALIAN_MASCULINE_PLURAL = 5, // "i"
    ITALIAN_MASCULINE_PLURAL_GLI = 6,
    ITALIAN_FEMININE_PLURAL = 7,
    ITALIAN_MASCULINE_ELIDED = 8, // "l'"

    GERMAN_NO_ARTICLE = 0,
    GERMAN_MASCULINE = 1,
    GERMAN_FEMININE = 2,
    GERMAN_NEUTER = 3,
    GERMAN_PLURAL = 4,

    SPANISH_NO_ARTICLE = 0, // 5 is no article too
    SPANISH_MASCULINE = 1,
    SPANISH_FEMININE = 2,
    SPANISH_MASCULINE_PLURAL = 3,
    SPANISH_FEMININE_PLURAL = 4,
    SPANISH_NO_ARTICLE_OTHER = 5,

    PORTUGUESE_MASCULINE = 0,
    PORTUGUESE_FEMININE = 1,
    PORTUGUESE_MASCULINE_PLURAL = 2,
    PORTUGUESE_FEMININE_PLURAL = 3,
    PORTUGUESE_NO_ARTICLE = 4,
};

// Most characters in a result (and in each working text).
constexpr std::size_t GRAMMAR_TEXT_LENGTH = 535;

// One call as the rules of a language see it. A rule sets the prefix and the
// suffix, may write a changed value into the result (result_written), or
// sets the whole answer into the result (finished).
struct GRAMMAR_CALL {
    char value[GRAMMAR_TEXT_LENGTH + 1];
    char prefix[GRAMMAR_TEXT_LENGTH + 1];
    char suffix[GRAMMAR_TEXT_LENGTH + 1];
    char result[GRAMMAR_TEXT_LENGTH + 1];
    bool result_written;
    bool finished;
    char* context;
    char* hint;
    int8_t first_code;
    int8_t second_code;
};

// The rules of one language. Every language with rules has them installed
// at start; a test or a later language may replace them.
using GRAMMAR_RULES = void (*)(GRAMMAR_CALL& call);
void set_grammar_rules(int32_t language, GRAMMAR_RULES rules);
GRAMMAR_RULES get_grammar_rules(int32_t language);
// Installs the French, Italian, German, Spanish and Portuguese rules
// (grammar_rules.cpp); done once before the first call.
void install_romance_and_german_rules();

// Copies at most GRAMMAR_TEXT_LENGTH characters into a working text.
void grammar_copy(char* destination, const char* source);
// Appends to a working text within the same bound.
void grammar_append(char* destination, const char* source);

// The marker a rule gives for a code it does not cover.
constexpr const char* GRAMMAR_MISSING_CODE = "!?!";

// The player-role tables: a row is found by exact equality of a value with
// column 1; the Swedish table has three columns (column 4 is null).
constexpr int ROLE_TABLE_ROWS = 41;
struct ROLE_ROW {
    const char* column[4];
};
extern const ROLE_ROW swedish_role_table[ROLE_TABLE_ROWS];
extern const ROLE_ROW norwegian_role_table[ROLE_TABLE_ROWS];
extern const ROLE_ROW german_role_table[ROLE_TABLE_ROWS];

// Column 1-4 of the row whose column 1 is the value; null without one.
const char* find_role_form(const ROLE_ROW* table, const char* value, int column);

// Replace the text (a buffer of `size` bytes) with form 1, 2 or 3 of its role
// row, that is column 2, 3 or 4; without a row, or for another form, the text
// is left alone.
void get_norwegian_role_form(char* text, std::size_t size, int form);
void get_german_role_form(char* text, std::size_t size, int form);
