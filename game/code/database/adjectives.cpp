#include "adjectives.h"

#include "Database.h"
#include "Database_names.h"
#include "Langlib.h"
#include "adjective_tables.h"
#include "lang_sprintf.h"

#include <cstring>

namespace {

// Copies a record's or a table's text, at most `limit` bytes of it, cut to fit.
void copy_text(char* destination, int16_t destination_size, const char* text, size_t limit) {
    size_t n = strnlen(text, limit);
    if (n >= static_cast<size_t>(destination_size)) n = static_cast<size_t>(destination_size) - 1;
    std::memcpy(destination, text, n);
    destination[n] = 0;
}

// The table slot (masculine singular, feminine singular, masculine plural,
// feminine plural) of a form index, or -1 when it names none.
int slot_of_form(int language, int form) {
    switch (language) {
        case LANGUAGE_PORTUGUESE: return form >= 0 && form <= 3 ? form : -1;
        case LANGUAGE_ITALIAN: {
            static const int slots[4] = {0, 2, 1, 3};
            return form >= 0 && form <= 3 ? slots[form] : -1;
        }
        case LANGUAGE_SPANISH: return form == 0 ? 0 : form >= 1 && form <= 4 ? form - 1 : -1;
        default: return -1;
    }
}

const NATIONALITY_ROW* find_nationality(const NATIONALITY_ROW* rows, int count, int32_t nation_id) {
    for (int i = 0; i < count; ++i)
        if (*rows[i].nation != -1 && *rows[i].nation == nation_id) return &rows[i];
    return nullptr;
}

// The text of the nationality table for the language and code, or null.
const char* table_nationality(int32_t language, int32_t nation_id, int8_t code) {
    const NATIONALITY_ROW* row = nullptr;
    switch (language) {
        case LANGUAGE_PORTUGUESE:
            row = find_nationality(nationality_portuguese, nationality_portuguese_count, nation_id);
            break;
        case LANGUAGE_ITALIAN: row = find_nationality(nationality_italian, nationality_italian_count, nation_id); break;
        case LANGUAGE_SPANISH: row = find_nationality(nationality_spanish, nationality_spanish_count, nation_id); break;
        case LANGUAGE_SWEDISH: row = find_nationality(nationality_swedish, nationality_swedish_count, nation_id); break;
        default: return nullptr;
    }
    if (!row) return nullptr;
    int form = get_adjective_inflection(code, language);
    if (language == LANGUAGE_SWEDISH) return form != 0 ? row->text[0] : nullptr;
    int slot = slot_of_form(language, form);
    return slot >= 0 ? row->text[slot] : nullptr;
}

}  // namespace

int32_t get_nationality_name(const qx3_nation* nation, char* destination, int16_t destination_size, int8_t code) {
    if (!destination) return 0;
    destination[0] = 0;
    if (!nation || destination_size < 50) return 0;
    const char* text = code != 0 ? table_nationality(get_language(), nation->id, code) : nullptr;
    if (!text) text = nation->nationality_name;
    copy_text(destination, destination_size, text, sizeof nation->nationality_name);
    return 1;
}

int32_t get_continent_adjective(const qx3_continent* continent, char* destination, int16_t destination_size,
                                int8_t code) {
    if (!destination) return 0;
    destination[0] = 0;
    if (!continent || destination_size < 50) return 0;
    int32_t language = get_language();
    if (code == 0 ||
        (language != LANGUAGE_PORTUGUESE && language != LANGUAGE_SPANISH && language != LANGUAGE_ITALIAN)) {
        copy_text(destination, destination_size, continent->name_continentality, sizeof continent->name_continentality);
        return 1;
    }
    int form = get_adjective_inflection(code, language);
    const CONTINENT_ROW* row = &continent_table[5];  // any other continent: South American
    for (int i = 0; i < 5; ++i)
        if (*continent_table[i].continent == continent->id) {
            row = &continent_table[i];
            break;
        }
    const char* const* forms = nullptr;
    int slot = 3;
    switch (language) {
        case LANGUAGE_PORTUGUESE:
            forms = row->portuguese;
            slot = form >= 0 && form <= 2 ? form : 3;
            break;
        case LANGUAGE_SPANISH:
            forms = row->spanish;
            slot = form == 0 || form == 1 ? 0 : form == 2 ? 1 : form == 3 ? 2 : 3;
            break;
        default:
            forms = row->italian;
            slot = form == 0 ? 0 : form == 1 ? 2 : form == 2 ? 1 : 3;
            break;
    }
    copy_text(destination, destination_size, forms[slot], 26);
    return 1;
}

int32_t get_region_adjective(int8_t region, char* destination, int16_t destination_size, int8_t code) {
    if (!destination) return 0;
    destination[0] = 0;
    if (region < 1 || region > 14 || destination_size < 100) return 0;
    const REGION_ROW& row = region_table[region - 1];
    int32_t language = get_language();
    bool agreeing = language == LANGUAGE_ITALIAN || language == LANGUAGE_SPANISH || language == LANGUAGE_PORTUGUESE;
    if (code != -1 && agreeing) {
        const char* const* forms = language == LANGUAGE_ITALIAN   ? row.italian
                                   : language == LANGUAGE_SPANISH ? row.spanish
                                                                  : row.portuguese;
        // A code that names no form (none is passed) gives the masculine singular.
        int slot = slot_of_form(language, get_adjective_inflection(code, language));
        copy_text(destination, destination_size, forms[slot >= 0 ? slot : 0], 26);
        return 1;
    }
    const char* key;
    if (agreeing || language == LANGUAGE_FRENCH)
        key = code == -1 ? row.adjective_key : row.name_key;
    else
        key = code == -1 ? row.other_name_key : row.other_adjective_key;
    lang_sprintf(destination, static_cast<size_t>(destination_size), key, "");
    return 1;
}

int8_t get_region_name_grammar(int8_t region) {
    if (get_language() != LANGUAGE_PORTUGUESE) return 0;
    if (region < 1 || region > 14) return 1;
    return region_table[region - 1].portuguese_name_code;
}
