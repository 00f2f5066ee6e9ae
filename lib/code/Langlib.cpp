#include "Langlib.h"

#include "errors.h"
#include "lang_sprintf.h"
#include "ldb_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

struct LANGUAGE_LIBRARY {
    int32_t current = LANGUAGE_NONE;
    bool set_up = false;
    std::string path;
    int32_t keep_texts = 1;
    int32_t text_count = 0;
    int32_t language_count = 0;
    int32_t loaded_position = -1;
    int32_t available[LDB_MAX_LANGUAGES] = {};
    int32_t available_count = 0;
    std::vector<TRANSLATION_ENTRY> table;
    LANGUAGE_PROGRESS_FUNCTION progress = nullptr;
};

LANGUAGE_LIBRARY library;

void free_table() {
    std::vector<TRANSLATION_ENTRY>().swap(library.table);
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

void show_progress(int32_t count, int32_t total, const char* text) {
    if (library.progress) library.progress(text, count, total);
}

// One attempt at loading `id`. Returns 1 (loaded), 0 (failed), or -1 when
// the file does not hold the id and another available language should be
// tried (its id in *fallback).
int32_t load_language(int32_t id, int32_t show, const char* progress_text, int32_t* fallback) {
    library.available_count = 0;
    library.loaded_position = -1;
    std::vector<uint8_t> bytes;
    if (!read_whole_file(library.path, bytes)) {
        report_failure(__FILE__, 379);
        return 0;
    }
    LDB_HEADER h;
    if (!ldb_read_header(bytes.data(), bytes.size(), h, nullptr)) {
        // A damaged file is refused like one of an unknown version.
        report_failure(__FILE__, 395);
        return 0;
    }
    library.text_count = h.text_count;
    library.language_count = h.language_count;
    library.available_count = 0;
    library.loaded_position = -1;
    for (int32_t i = 0; i < h.language_count; ++i) {
        int32_t listed = h.languages[i];
        library.available[library.available_count] = listed;
        if (h.version == 2 && (listed == 0 || listed == 1)) continue;
        if (listed == id && library.loaded_position < 0) library.loaded_position = i;
        ++library.available_count;
    }
    if (library.loaded_position < 0) {
        if (library.available_count == 0) return 0;
        *fallback = library.available[0];
        return -1;
    }
    library.current = id;
    if (id == LANGUAGE_ENGLISH) return 1;

    std::vector<TRANSLATION_ENTRY> table;
    try {
        table.resize(h.text_count);
    } catch (const std::bad_alloc&) {
        report_failure(__FILE__, 465);
        library.current = LANGUAGE_NONE;
        return 0;
    }
    if (show) show_progress(0, h.text_count, progress_text);
    for (int32_t i = 0; i < h.text_count; ++i) {
        const uint8_t* r = bytes.data() + h.records_offset + h.record_size * i;
        TRANSLATION_ENTRY& e = table[i];
        e.key = make_file_key(ldb_read_text(r, LDB_TEXT_SIZE));
        e.argument_format = ldb_read_text(r + LDB_TEXT_SIZE, LDB_FORMAT_SIZE);
        if (library.loaded_position > 0) {
            const uint8_t* b = r + LDB_ENGLISH_SIZE + LDB_BLOCK_SIZE * (library.loaded_position - 1);
            e.translation = ldb_read_text(b, LDB_TEXT_SIZE);
            for (std::size_t k = 0; k < LDB_ORDER_COUNT; ++k)
                e.argument_order[k] = ldb_read_int(b + LDB_TEXT_SIZE + 4 * k, h.big_endian);
        }
        if (show && (i % 250 == 0 || i == h.text_count - 1)) show_progress(i + 1, h.text_count, progress_text);
    }
    std::stable_sort(table.begin(), table.end(),
                     [](const TRANSLATION_ENTRY& a, const TRANSLATION_ENTRY& b) { return a.key < b.key; });
    library.table.swap(table);
    return 1;
}

} // namespace

std::string make_file_key(const std::string& english) {
    std::string key;
    key.reserve(english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        char c = english[i];
        if (c == '{' || c == '}' || c == ' ') continue;
        if (c == '\\' && i + 1 < english.size() && english[i + 1] == 'n') {
            key += '\n';
            ++i;
            continue;
        }
        key += c;
    }
    return key;
}

std::string make_lookup_key(const char* t) {
    std::string key;
    if (!t) return key;
    for (; *t; ++t) {
        char c = *t;
        if (c == '{' || c == '}' || c == ' ') continue;
        if (c == '\\' && t[1] == 'n') {
            key += '\n';
            ++t;
            continue;
        }
        if (c == '\\' && t[1] == '"') {
            key += '"';
            ++t;
            continue;
        }
        key += c;
    }
    return key;
}

int32_t language_from_locale_name(const char* locale) {
    if (!locale) return LANGUAGE_ENGLISH;
    std::string name(locale);
    std::string lang = name.substr(0, name.find_first_of("_.@"));
    std::string territory;
    std::size_t us = name.find('_');
    if (us != std::string::npos) territory = name.substr(us + 1, name.find_first_of(".@", us) - us - 1);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lang == "en") return territory == "US" ? LANGUAGE_US_ENGLISH : LANGUAGE_ENGLISH;
    struct { const char* code; int32_t id; } const table[] = {
        {"fr", LANGUAGE_FRENCH},    {"de", LANGUAGE_GERMAN},     {"it", LANGUAGE_ITALIAN},
        {"es", LANGUAGE_SPANISH},   {"da", LANGUAGE_DANISH},     {"nl", LANGUAGE_DUTCH},
        {"no", LANGUAGE_NORWEGIAN}, {"nb", LANGUAGE_NORWEGIAN}, {"nn", LANGUAGE_NORWEGIAN},
        {"pt", LANGUAGE_PORTUGUESE}, {"sv", LANGUAGE_SWEDISH},
    };
    for (const auto& row : table)
        if (lang == row.code) return row.id;
    return LANGUAGE_ENGLISH;
}

int32_t get_locale_language() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return language_from_locale_name(value);
    }
    return LANGUAGE_ENGLISH;
}

void set_language_progress_function(LANGUAGE_PROGRESS_FUNCTION function) {
    library.progress = function;
}

int32_t get_default_language(const char* path, int32_t keep_texts) {
    library.path = path ? path : "";
    library.keep_texts = keep_texts;
    library.set_up = true;
    library.current = get_locale_language();
    return open_language(library.current, 0);
}

int32_t open_language(int32_t language_id, int32_t show_progress) {
    if (!library.set_up) {
        report_failure(__FILE__, 362);
        return 0;
    }
    char progress_text[128] = "";
    if (show_progress) lang_sprintf(progress_text, "Changing Language");
    free_table();
    library.current = LANGUAGE_NONE;
    int32_t id = language_id;
    // The fallback is tried once: it is an available id of the same file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int32_t fallback = LANGUAGE_NONE;
        int32_t result = load_language(id, show_progress, progress_text, &fallback);
        if (result >= 0) return result;
        id = fallback;
    }
    return 0;
}

int32_t is_language_available(int32_t language_id) {
    if (!library.set_up) {
        report_failure(__FILE__, 326);
        return 0;
    }
    for (int32_t i = 0; i < library.available_count; ++i)
        if (library.available[i] == language_id) return 1;
    return 0;
}

int32_t get_language() { return library.current; }

int32_t find_translation(TRANSLATION_ENTRY& entry, const char* template_text) {
    if (library.table.empty() || !template_text) return 0;
    const std::string key = make_lookup_key(template_text);
    auto it = std::lower_bound(library.table.begin(), library.table.end(), key,
                               [](const TRANSLATION_ENTRY& e, const std::string& k) { return e.key < k; });
    if (it == library.table.end() || it->key != key) return 0;
    entry = *it;
    return 1;
}

void free_language_texts() {
    free_table();
    library.current = LANGUAGE_NONE;
}
