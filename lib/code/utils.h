#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Small services used all over the game: the program version, file and folder
// tests, the game's character table with comparison and case mapping, ordinals
// and number words, text trimming and splitting, configuration lines and the
// random numbers. Texts are 8-bit Windows-1252, NUL-terminated.

// The program version shown in every failure report.
const char* get_version_text();

// ---- Files and folders ----

// 1 when the path names an existing directory (one trailing '/' is ignored).
// A null or empty path is reported and gives 0.
int directory_exists(const char* path);
// 1 when the path names a file that can be opened for reading. A null or
// empty path is reported and gives 0; a directory is not a file.
int file_exists(const char* path);
// Writes the working folder, '/' and the name into path (size bytes) and
// creates that folder when missing; the empty name gives the working folder.
// 1 when the folder exists afterwards, else the report and 0.
int get_user_folder(const char* name, char* path, size_t size);
// Exchanges the contents of two buffers of n bytes; a null buffer is reported.
void swap_memory(void* a, void* b, size_t n);

// ---- Character table ----

// Base letter (accents dropped), upper-case and lower-case form of each code.
struct COLLATION_ROW {
    uint8_t base;
    uint8_t upper;
    uint8_t lower;
};
extern const std::array<COLLATION_ROW, 256> collation_table;

// -1, 0 or 1. Outside Swedish, characters are first mapped to their base
// letter; unless case_flag is set they are then lower-cased. A maximum length
// n (not 0) stops after n equal positions. A null text sorts first.
int compare_text(const char* a, const char* b, int case_flag, int max_length);
// The same comparison for a given language number (10 is Swedish).
int compare_text_in_language(const char* a, const char* b, int case_flag, int max_length, int language);
// Codes below 32 come back unchanged.
uint8_t to_upper_char(uint8_t c);
uint8_t to_lower_char(uint8_t c);

// ---- Texts ----

// Removes every character below 32 from the front and then from the end.
void trim_control_chars(char* text);
// Ordinal kinds of get_ordinal_text.
constexpr int ordinal_day = 1;
constexpr int ordinal_feminine = 2;
constexpr int ordinal_plain_swedish = 3;
constexpr int ordinal_other = 255;
// The ordinal of n (at least 1) in the current language, in one static buffer
// overwritten by the next call; n = 0 is reported and gives "".
const char* get_ordinal_text(uint32_t n, int kind);
const char* get_ordinal_text_in_language(uint32_t n, int kind, int language);
// The word for 0 to 20 ("Zero" ... "Twenty", or "zero" ... "twenty" with the
// lower-case flag), else the number. The buffer must hold at least 50 bytes.
int get_number_word(int n, char* buffer, int16_t length, int lower_case);
// Replaces the blank nearest the middle by '\n', searching left and/or right.
int split_text_in_two(char* text, int search_left, int search_right);

// Reads the next line with content of a configuration file into buffer
// (size bytes, NUL-terminated, without its line break). Blanks, tabs and
// carriage returns before the content are skipped; '#' starts a comment up to
// the end of the line; a CR LF pair counts as a line feed. A line longer than
// the buffer is cut to size - 1 characters. Returns 1 for a line, 0 when the
// file ended (or a byte 255 was met) without content.
int read_config_line(FILE* file, char* buffer, size_t size);

// ---- Random numbers ----

// The run-time generator of the game: state = state * 214013 + 2531011,
// result bits 16-30 (0 to 32767). Name drawing and the mix value use it.
constexpr int game_rand_max = 32767;
void game_srand(uint32_t seed);
int game_rand();

// The walk of the game's fixed table of 51,000 values, 0 to 65,535.
constexpr int random_table_size = 51000;
extern const std::array<int32_t, random_table_size> random_table;

// Seeds both generators; 0 stands for the current time in seconds.
void seed_random(uint32_t seed);
// Tests script the draws: while set, get_random(n) asks the hook for each
// draw (with the n asked for) instead of walking the table; the answer is
// brought into get_random's range. Null in the game.
using RANDOM_HOOK = int32_t (*)(int32_t n);
extern RANDOM_HOOK random_hook;

namespace random_walk {
// The walk's position and mix value.
extern int32_t index;
extern int32_t mix;
// Every draw that is not the common case below: the hook, n <= 0, a range
// above 65,535 and the step that wraps the walk round.
int32_t draw(int32_t n);
}  // namespace random_walk

// 0 to n - 1 for positive n, -(|n| - 1) to 0 for negative n, 0 for n = 0.
// The common draw (no hook, 0 < n <= 65,535, no wrap of the walk) is taken
// here, inline, as it is the game's most frequent call.
inline int32_t get_random(int32_t n) {
    if (n > 0 && n <= 65535 && !random_hook) {
        const int32_t i = random_walk::index + 1;
        if (i < random_table_size) {
            random_walk::index = i;
            return (random_walk::mix + random_table[static_cast<size_t>(i)]) % n;
        }
    }
    return random_walk::draw(n);
}
// The walk's position (0 to 50,999) and mix value, for tests and saving.
int32_t get_random_index();
int32_t get_random_mix();
