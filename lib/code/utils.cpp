#include "utils.h"

#include "Langlib.h"
#include "errors.h"
#include "lang_sprintf.h"
#include "input_state.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

const char* get_version_text() { return "3.86"; }

// ---- Files and folders ----

int directory_exists(const char* path) {
    if (!path) {
        report_failure(__FILE__, 646);
        return 0;
    }
    if (!*path) {
        report_failure(__FILE__, 653);
        return 0;
    }
    std::string folder = path;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}

int file_exists(const char* path) {
    if (!path) {
        report_failure(__FILE__, 721);
        return 0;
    }
    if (!*path) {
        report_failure(__FILE__, 728);
        return 0;
    }
    struct stat info {};
    if (stat(path, &info) != 0 || S_ISDIR(info.st_mode)) return 0;
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    std::fclose(f);
    return 1;
}

int get_user_folder(const char* name, char* path, size_t size) {
    char working[4096];
    bool ok = path && size > 0 && getcwd(working, sizeof working) != nullptr;
    if (ok) {
        int written = (name && *name) ? std::snprintf(path, size, "%s/%s", working, name)
                                      : std::snprintf(path, size, "%s", working);
        ok = written >= 0 && static_cast<size_t>(written) < size;
    }
    if (ok && !directory_exists(path)) {
        std::error_code error;
        std::filesystem::create_directory(path, error);
        ok = directory_exists(path);
    }
    if (!ok) {
        if (path && size > 0) path[0] = 0;
        report_failure(__FILE__, 629);
        return 0;
    }
    return 1;
}

void swap_memory(void* a, void* b, size_t n) {
    if (!a) {
        report_failure(__FILE__, 352);
        return;
    }
    if (!b) {
        report_failure(__FILE__, 359);
        return;
    }
    auto* x = static_cast<unsigned char*>(a);
    auto* y = static_cast<unsigned char*>(b);
    for (size_t i = 0; i < n; ++i) std::swap(x[i], y[i]);
}

// ---- Character table ----

namespace {

struct BaseLetter {
    uint8_t code;
    char base;
};

// Accented letters of Windows-1252 and the letter they sort as; every code
// not listed sorts as itself.
constexpr BaseLetter base_letters[] = {
    {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'}, {0xC3, 'A'}, {0xC4, 'A'}, {0xC5, 'A'}, {0xC6, 'A'},
    {0xC7, 'C'}, {0xC8, 'E'}, {0xC9, 'E'}, {0xCA, 'E'}, {0xCB, 'E'}, {0xCC, 'I'}, {0xCD, 'I'},
    {0xCE, 'I'}, {0xCF, 'I'}, {0xD0, 'D'}, {0xD1, 'N'}, {0xD2, 'O'}, {0xD3, 'O'}, {0xD4, 'O'},
    {0xD5, 'O'}, {0xD6, 'O'}, {0xD8, 'O'}, {0xD9, 'U'}, {0xDA, 'U'}, {0xDB, 'U'}, {0xDC, 'U'},
    {0xDD, 'Y'}, {0x8A, 'S'}, {0x8C, 'O'}, {0x9F, 'Y'},
    {0xE0, 'a'}, {0xE1, 'a'}, {0xE2, 'a'}, {0xE3, 'a'}, {0xE4, 'a'}, {0xE5, 'a'}, {0xE6, 'a'},
    {0xE7, 'c'}, {0xE8, 'e'}, {0xE9, 'e'}, {0xEA, 'e'}, {0xEB, 'e'}, {0xEC, 'i'}, {0xED, 'i'},
    {0xEE, 'i'}, {0xEF, 'i'}, {0xF0, 'd'}, {0xF1, 'n'}, {0xF2, 'o'}, {0xF3, 'o'}, {0xF4, 'o'},
    {0xF5, 'o'}, {0xF6, 'o'}, {0xF8, 'o'}, {0xF9, 'u'}, {0xFA, 'u'}, {0xFB, 'u'}, {0xFC, 'u'},
    {0xFD, 'y'}, {0xFF, 'y'}, {0xDF, 's'}, {0x9A, 's'}, {0x9C, 'o'},
    {0xA0, 'Y'}, {0xA2, 'c'},
};

constexpr std::array<COLLATION_ROW, 256> build_collation_table() {
    std::array<COLLATION_ROW, 256> table{};
    for (int c = 0; c < 256; ++c) {
        uint8_t code = static_cast<uint8_t>(c);
        table[c] = {code, code, code};
        if (c < 32) {
            table[c] = {32, 32, 32};
            continue;
        }
        if (c >= 'a' && c <= 'z') table[c].upper = static_cast<uint8_t>(c - 32);
        if (c >= 'A' && c <= 'Z') table[c].lower = static_cast<uint8_t>(c + 32);
        // à-ö and ø-ý pair with À-Ö and Ø-Ý, 32 codes below.
        if ((c >= 0xE0 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFD)) table[c].upper = static_cast<uint8_t>(c - 32);
        if ((c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xDD)) table[c].lower = static_cast<uint8_t>(c + 32);
    }
    table[0x9A].upper = 0x8A;  // š Š
    table[0x8A].lower = 0x9A;
    table[0x9C].upper = 0x8C;  // œ Œ
    table[0x8C].lower = 0x9C;
    table[0x9F].lower = 0xFF;  // Ÿ ÿ
    table[0xFF].upper = 0xA0;  // ÿ and code 160 pair with each other
    table[0xA0].lower = 0xFF;
    for (const BaseLetter& b : base_letters) table[b.code].base = static_cast<uint8_t>(b.base);
    return table;
}

// The language the texts are shown in, as the language library numbers it.
int current_language() { return get_language(); }

}

const std::array<COLLATION_ROW, 256> collation_table = build_collation_table();

uint8_t to_upper_char(uint8_t c) { return c < 32 ? c : collation_table[c].upper; }
uint8_t to_lower_char(uint8_t c) { return c < 32 ? c : collation_table[c].lower; }

int compare_text_in_language(const char* a, const char* b, int case_flag, int max_length, int language) {
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (int position = 0; *x && *y; ++x, ++y) {
        uint8_t cx = *x, cy = *y;
        if (language != 10) {
            cx = collation_table[cx].base;
            cy = collation_table[cy].base;
        }
        if (!case_flag) {
            cx = collation_table[cx].lower;
            cy = collation_table[cy].lower;
        }
        if (cx != cy) return cx < cy ? -1 : 1;
        if (max_length != 0 && ++position == max_length) return 0;
    }
    if (*x) return 1;
    if (*y) return -1;
    return 0;
}

int compare_text(const char* a, const char* b, int case_flag, int max_length) {
    return compare_text_in_language(a, b, case_flag, max_length, current_language());
}

// ---- Texts ----

void trim_control_chars(char* text) {
    if (!text) {
        report_failure(__FILE__, 388);
        return;
    }
    auto* t = reinterpret_cast<unsigned char*>(text);
    size_t start = 0;
    while (t[start] && t[start] < 32) ++start;
    size_t length = std::strlen(text + start);
    std::memmove(text, text + start, length + 1);
    while (length > 0 && t[length - 1] < 32) t[--length] = 0;
}

namespace {
char ordinal_buffer[64];
}

const char* get_ordinal_text_in_language(uint32_t n, int kind, int language) {
    if (n == 0) {
        report_failure(__FILE__, 967);
        ordinal_buffer[0] = 0;
        return ordinal_buffer;
    }
    char* out = ordinal_buffer;
    const size_t size = sizeof ordinal_buffer;
    if (language == 2) {
        // French is written as it is, untranslated.
        if (n == 1) std::snprintf(out, size, "%s", kind == ordinal_feminine ? "1\xE8re" : "1er");
        else if (kind == ordinal_day) std::snprintf(out, size, "%u", n);
        else std::snprintf(out, size, "%u\xE8me", n);
    } else if (((language == 4 || language == 9) && kind == ordinal_day) ||
               (language == 10 && kind == ordinal_plain_swedish)) {
        std::snprintf(out, size, "%u", n);
    } else {
        // Through the formatter, so that each language's translation applies.
        const char* tmpl = "<%d - number>th";
        uint32_t tens = n % 100;
        if (tens < 10 || tens > 20) {
            switch (n % 10) {
            case 1: tmpl = "<%d - number>st"; break;
            case 2: tmpl = "<%d - number>nd"; break;
            case 3: tmpl = "<%d - number>rd"; break;
            default: break;
            }
        }
        lang_sprintf(out, size, tmpl, static_cast<int>(n));
    }
    return ordinal_buffer;
}

const char* get_ordinal_text(uint32_t n, int kind) {
    return get_ordinal_text_in_language(n, kind, current_language());
}

namespace {
const char* const number_words[21] = {
    "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
    "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty",
};
const char* const number_words_lower[21] = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
    "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty",
};
}

int get_number_word(int n, char* buffer, int16_t length, int lower_case) {
    if (!buffer) {
        report_failure(__FILE__, 1116);
        return 0;
    }
    if (length < 50) {
        report_failure(__FILE__, 1123);
        return 0;
    }
    if (n >= 0 && n <= 20)
        lang_sprintf(buffer, static_cast<size_t>(length), lower_case ? number_words_lower[n] : number_words[n]);
    else
        std::snprintf(buffer, static_cast<size_t>(length), "%d", n);
    return 1;
}

int split_text_in_two(char* text, int search_left, int search_right) {
    if (!text || !*text) return 0;
    const int length = static_cast<int>(std::strlen(text));
    const int middle = length / 2;
    for (int k = 0; middle - k > 0 || middle + k < length; ++k) {
        if (search_left && middle - k > 0 && text[middle - k] == ' ') {
            text[middle - k] = '\n';
            return 1;
        }
        if (search_right && middle + k < length && text[middle + k] == ' ') {
            text[middle + k] = '\n';
            return 1;
        }
    }
    return 0;
}

int read_config_line(FILE* file, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    if (!file) return 0;
    size_t length = 0;    // characters kept in the buffer
    bool content = false; // the line has had content (kept or cut)
    for (;;) {
        int c = std::fgetc(file);
        if (c == EOF || c == 255) break;
        if (c == '\r') {
            // A CR LF pair is one line break, as a text-mode read sees it.
            int next = std::fgetc(file);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, file);
        }
        if (c == '\n') {
            if (content) break;
            continue;
        }
        if (c == '#') {
            // A comment runs to the end of its line; after content it ends the line.
            while ((c = std::fgetc(file)) != EOF && c != '\n') {}
            if (content || c == EOF) break;
            continue;
        }
        if (!content && (c == '\t' || c == '\r' || c == ' ')) continue;
        content = true;
        if (length + 1 < size) buffer[length++] = static_cast<char>(c);
    }
    buffer[length] = 0;
    return content ? 1 : 0;
}

// ---- Random numbers ----

namespace {

uint32_t rand_state = 1;

// The fixed walk table: values 0-65,535 from a fixed xorshift sequence, so
// every build holds the same table.
constexpr std::array<int32_t, random_table_size> build_random_table() {
    std::array<int32_t, random_table_size> table{};
    uint32_t x = 0x2545F491u;
    for (int i = 0; i < random_table_size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        table[i] = static_cast<int32_t>(x >> 16);
    }
    return table;
}

}

int32_t random_walk::index = 0;
int32_t random_walk::mix = 0;

namespace {
int32_t& random_index = random_walk::index;
int32_t& random_mix = random_walk::mix;
}  // namespace

const std::array<int32_t, random_table_size> random_table = build_random_table();

void game_srand(uint32_t seed) { rand_state = seed; }

int game_rand() {
    rand_state = rand_state * 214013u + 2531011u;
    return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void seed_random(uint32_t seed) {
    if (seed == 0) seed = static_cast<uint32_t>(std::time(nullptr));
    game_srand(seed);
    random_index = game_rand() % random_table_size;
    random_mix = game_rand() % 65535;
}

RANDOM_HOOK random_hook = nullptr;

int32_t random_walk::draw(int32_t n) {
    if (n == 0) return 0;
    if (random_hook) {
        int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
        int64_t r = random_hook(n);
        if (r < 0) r = -r;
        r %= magnitude;
        return n < 0 ? static_cast<int32_t>(-r) : static_cast<int32_t>(r);
    }
    if (n < -65535) {
        // Mirrors the positive range; the game itself never asks for this.
        int64_t magnitude = -static_cast<int64_t>(n);
        int32_t r = get_random(magnitude > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(magnitude));
        return -r;
    }
    if (++random_index >= random_table_size) {
        random_index = 0;
        random_mix = game_rand() & 0xFFFF;
    }
    int32_t s = random_mix + random_table[random_index];
    if (n <= 65535) {
        int32_t magnitude = n < 0 ? -n : n;
        int32_t r = s % magnitude;
        return n < 0 ? -r : r;
    }
    int32_t q = static_cast<int32_t>(static_cast<double>(s % 65535) * n * (1.0 / 65535));
    int32_t p = get_random(static_cast<int32_t>(static_cast<int64_t>(n) * 10 / 65535));
    int64_t result = static_cast<int64_t>(q) + (p + 5) / 10;
    return result > n - 1 ? n - 1 : static_cast<int32_t>(result);
}

int32_t get_random_index() { return random_index; }
int32_t get_random_mix() { return random_mix; }
