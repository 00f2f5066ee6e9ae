#include "grammar.h"

#include "Langlib.h"
#include "cp1252_literal.h"
#include "utils.h"

#include <cstring>

namespace {

GRAMMAR_CALL call;
GRAMMAR_RULES rules_by_language[LANGUAGE_ID_COUNT] = {};

bool equals(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

bool ends_with(const char* text, const char* tail) {
    std::size_t n = std::strlen(text), m = std::strlen(tail);
    return m <= n && std::memcmp(text + n - m, tail, m) == 0;
}

char last_char(const char* text) {
    std::size_t n = std::strlen(text);
    return n ? text[n - 1] : 0;
}

void make_first_upper(char* text) {
    if (*text) *text = static_cast<char>(to_upper_char(static_cast<unsigned char>(*text)));
}

void make_all_lower(char* text) {
    for (; *text; ++text) *text = static_cast<char>(to_lower_char(static_cast<unsigned char>(*text)));
}

bool is_genitive_stop(char c) {
    return c == 'c' || c == 'C' || c == 's' || c == 'S' || c == 'x' || c == 'X' || c == 'z' || c == 'Z';
}

// The value in its role form (column), if it has a row.
void replace_by_role(const ROLE_ROW* table, int column) {
    if (const char* form = find_role_form(table, call.value, column)) grammar_copy(call.value, form);
}

// The Swedish and Norwegian genitive: the ending goes before a team suffix
// ("AIK Under 21" gives "AIKs Under 21"), and names ending in c, s, x or z
// take none.
void scandinavian_genitive(const char* const* suffixes, int suffix_count) {
    call.finished = true;
    const char* value = call.value;
    std::size_t n = std::strlen(value);
    if (n == 0) {
        call.result[0] = 0;
        return;
    }
    for (int i = 0; i < suffix_count; ++i) {
        std::size_t m = std::strlen(suffixes[i]);
        if (m < n && ends_with(value, suffixes[i])) {
            char stem[GRAMMAR_TEXT_LENGTH + 1];
            std::memcpy(stem, value, n - m);
            stem[n - m] = 0;
            if (is_genitive_stop(last_char(stem))) {
                grammar_copy(call.result, value);
            } else {
                grammar_copy(call.result, stem);
                grammar_append(call.result, call.hint);
                grammar_append(call.result, suffixes[i]);
            }
            return;
        }
    }
    grammar_copy(call.result, value);
    if (!is_genitive_stop(last_char(value))) grammar_append(call.result, call.hint);
}

void english_rules(GRAMMAR_CALL& c) {
    if (equals(c.context, "upper")) make_first_upper(c.value);
    if (equals(c.hint, "s") || equals(c.hint, "S")) {
        char last = last_char(c.value);
        if (last) grammar_copy(c.suffix, last == 's' || last == 'S' ? "'" : "'s");
    }
    bool lower = equals(c.context, "an");
    if (lower || equals(c.context, "An")) {
        bool vowel = c.value[0] && std::strchr("AEIOUaeiou", c.value[0]);
        grammar_copy(c.prefix, lower ? (vowel ? "an " : "a ") : (vowel ? "An " : "A "));
    }
}

void swedish_rules(GRAMMAR_CALL& c) {
    if (equals(c.context, "upper")) return make_first_upper(c.value);
    if (equals(c.context, "lower")) return make_all_lower(c.value);
    if (equals(c.context, "upper_the 1")) return replace_by_role(swedish_role_table, 2), make_first_upper(c.value);
    if (equals(c.context, "upper_the 2")) return replace_by_role(swedish_role_table, 3), make_first_upper(c.value);
    if (equals(c.context, "the 1")) return replace_by_role(swedish_role_table, 2);
    if (equals(c.context, "the 2")) return replace_by_role(swedish_role_table, 3);
    if (equals(c.hint, "en")) return grammar_copy(c.suffix, "en");
    if (equals(c.hint, "s") || equals(c.hint, "S")) {
        static const char* const suffixes[] = {" B", " U-21 trupp", " Under 21", " Under 21 trupp"};
        scandinavian_genitive(suffixes, 4);
    }
}

void norwegian_rules(GRAMMAR_CALL& c) {
    const bool common = c.first_code == 0;
    if (equals(c.context, "upper")) return make_first_upper(c.value);
    if (equals(c.context, "lower")) return make_all_lower(c.value);
    if (equals(c.context, "En")) return grammar_copy(c.prefix, common ? "En " : "Et ");
    if (equals(c.context, "en")) return grammar_copy(c.prefix, common ? "en " : "et ");
    if (equals(c.context, "En_lower")) return grammar_copy(c.prefix, common ? "En " : "Et "), make_all_lower(c.value);
    if (equals(c.context, "en_lower")) return grammar_copy(c.prefix, common ? "en " : "et "), make_all_lower(c.value);
    static const char* const upper_the[] = {"upper_the 1", "upper_the 2", "upper_the 3"};
    static const char* const the[] = {"the 1", "the 2", "the 3"};
    for (int form = 1; form <= 3; ++form) {
        if (equals(c.context, upper_the[form - 1]))
            return replace_by_role(norwegian_role_table, form + 1), make_first_upper(c.value);
        if (equals(c.context, the[form - 1])) return get_norwegian_role_form(c.value, sizeof c.value, form);
    }
    if (equals(c.hint, "ens")) {
        if (std::strlen(c.value) > 4 && (ends_with(c.value, " Cup") || ends_with(c.value, " cup")))
            grammar_copy(c.suffix, "ens");
        return;
    }
    if (equals(c.hint, "s") || equals(c.hint, "S")) {
        static const char* const suffixes[] = {" 'B'", " U21 Tropp", " Under 21", " Under 21 trupp"};
        scandinavian_genitive(suffixes, 4);
    }
}

// French contractions of the assembled text: the first "de le " becomes
// "du ", or when there is none the first "à le " becomes "au ".
void contract_french_articles(char* text) {
    auto replace_first = [text](const char* const* froms, const char* to) {
        for (char* p = text; *p; ++p)
            for (int i = 0; i < 2; ++i) {
                std::size_t n = std::strlen(froms[i]);
                if (std::strncmp(p, froms[i], n) == 0) {
                    std::size_t m = std::strlen(to);
                    std::memmove(p + m, p + n, std::strlen(p + n) + 1);
                    std::memcpy(p, to, m);
                    return true;
                }
            }
        return false;
    };
    static const char* const de_le[] = {"de le ", "de Le "};
    static const char* const a_le[] = {"à le "_w, "à Le "_w};
    if (!replace_first(de_le, "du ")) replace_first(a_le, "au ");
}

struct BUILT_IN_RULES {
    BUILT_IN_RULES() {
        rules_by_language[LANGUAGE_ENGLISH] = english_rules;
        // US English is English: its possessives and articles are the same.
        rules_by_language[LANGUAGE_US_ENGLISH] = english_rules;
        rules_by_language[LANGUAGE_SWEDISH] = swedish_rules;
        rules_by_language[LANGUAGE_NORWEGIAN] = norwegian_rules;
        install_romance_and_german_rules();
    }
} built_in_rules;

} // namespace

void grammar_copy(char* destination, const char* source) {
    std::size_t n = source ? std::strlen(source) : 0;
    if (n > GRAMMAR_TEXT_LENGTH) n = GRAMMAR_TEXT_LENGTH;
    std::memmove(destination, source ? source : "", n);
    destination[n] = 0;
}

void grammar_append(char* destination, const char* source) {
    std::size_t have = std::strlen(destination);
    std::size_t n = source ? std::strlen(source) : 0;
    if (have + n > GRAMMAR_TEXT_LENGTH) n = GRAMMAR_TEXT_LENGTH - have;
    std::memcpy(destination + have, source, n);
    destination[have + n] = 0;
}

void set_grammar_rules(int32_t language, GRAMMAR_RULES rules) {
    if (language >= 0 && language < LANGUAGE_ID_COUNT) rules_by_language[language] = rules;
}

GRAMMAR_RULES get_grammar_rules(int32_t language) {
    return language >= 0 && language < LANGUAGE_ID_COUNT ? rules_by_language[language] : nullptr;
}

const char* apply_grammar(const char* value, char* context, char* hint, int32_t first_code, int32_t second_code) {
    static char empty_word[1];
    if (!value) {
        call.result[0] = 0;
        return call.result;
    }
    grammar_copy(call.value, value);
    call.result[0] = 0;
    call.prefix[0] = call.suffix[0] = 0;
    call.result_written = call.finished = false;
    empty_word[0] = 0;
    call.context = context ? context : empty_word;
    call.hint = hint ? hint : empty_word;
    call.first_code = static_cast<int8_t>(first_code & 0xFF);
    call.second_code = static_cast<int8_t>(second_code & 0xFF);

    const int32_t language = get_language();
    if (GRAMMAR_RULES rules = get_grammar_rules(language)) rules(call);
    if (!call.finished) {
        char body[GRAMMAR_TEXT_LENGTH + 1];
        grammar_copy(body, call.result_written ? call.result : call.value);
        grammar_copy(call.result, call.prefix);
        grammar_append(call.result, body);
        grammar_append(call.result, call.suffix);
    }
    if (language == LANGUAGE_FRENCH) {
        // A contraction shortens the text, so it stays within the buffer.
        contract_french_articles(call.result);
    }
    return call.result;
}

const char* apply_grammar(const char* value, const char* context, const char* hint, int32_t first_code,
                          int32_t second_code) {
    char context_word[GRAMMAR_TEXT_LENGTH + 1], hint_word[GRAMMAR_TEXT_LENGTH + 1];
    grammar_copy(context_word, context);
    grammar_copy(hint_word, hint);
    return apply_grammar(value, context_word, hint_word, first_code, second_code);
}

const char* find_role_form(const ROLE_ROW* table, const char* value, int column) {
    if (!table || !value || column < 1 || column > 4) return nullptr;
    for (int i = 0; i < ROLE_TABLE_ROWS; ++i)
        if (std::strcmp(table[i].column[0], value) == 0) return table[i].column[column - 1];
    return nullptr;
}

namespace {
void role_form(const ROLE_ROW* table, char* text, std::size_t size, int form) {
    if (!text || size == 0 || form < 1 || form > 3) return;
    const char* replacement = find_role_form(table, text, form + 1);
    if (!replacement) return;
    std::size_t n = std::strlen(replacement);
    if (n >= size) n = size - 1;
    std::memmove(text, replacement, n);
    text[n] = 0;
}
} // namespace

void get_norwegian_role_form(char* text, std::size_t size, int form) { role_form(norwegian_role_table, text, size, form); }
void get_german_role_form(char* text, std::size_t size, int form) { role_form(german_role_table, text, size, form); }
