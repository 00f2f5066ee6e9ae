#include "lang_sprintf.h"

#include "Langlib.h"
#include "grammar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int MAX_INSERTED_VALUES = 10;
constexpr std::size_t MAX_VALUE_TEXT = 591;
constexpr std::size_t MAX_HINTED_TEXT = 1000;
constexpr std::size_t MAX_WORD = 128;
constexpr int NO_MARKER = 255;

enum class VALUE_KIND { none, int_value, long_value, long_long_value, size_value, double_value, text, pointer };

struct CONVERSION {
    char format[24] = "";
    VALUE_KIND kind = VALUE_KIND::none;
};

struct VALUE {
    CONVERSION conversion;
    long long integer = 0;
    double real = 0;
    const char* text = nullptr;
    const void* pointer = nullptr;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A printf conversion at p ("%" ... conversion character), without "*" or
// "%n". Returns its length, 0 when there is none.
std::size_t parse_conversion(const char* p, CONVERSION& c) {
    c = CONVERSION{};
    if (!p || *p != '%') return 0;
    const char* q = p + 1;
    while (*q && std::strchr("-+ #0", *q)) ++q;
    int digits = 0;
    while (is_digit(*q)) ++q, ++digits;
    if (digits > 3) return 0;
    if (*q == '.') {
        ++q;
        digits = 0;
        while (is_digit(*q)) ++q, ++digits;
        if (digits > 3) return 0;
    }
    int length = 0; // 1 h, 2 hh, 3 l, 4 ll, 5 z
    if (*q == 'h') {
        ++q, length = 1;
        if (*q == 'h') ++q, length = 2;
    } else if (*q == 'l') {
        ++q, length = 3;
        if (*q == 'l') ++q, length = 4;
    } else if (*q == 'z') {
        ++q, length = 5;
    }
    VALUE_KIND kind;
    switch (*q) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
        kind = length <= 2 ? VALUE_KIND::int_value
             : length == 3 ? VALUE_KIND::long_value
             : length == 4 ? VALUE_KIND::long_long_value
                           : VALUE_KIND::size_value;
        break;
    case 'c':
        if (length) return 0;
        kind = VALUE_KIND::int_value;
        break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (length && length != 3) return 0;
        kind = VALUE_KIND::double_value;
        break;
    case 's':
        if (length) return 0;
        kind = VALUE_KIND::text;
        break;
    case 'p':
        if (length) return 0;
        kind = VALUE_KIND::pointer;
        break;
    default:
        return 0;
    }
    std::size_t n = static_cast<std::size_t>(q + 1 - p);
    if (n >= sizeof c.format) return 0;
    std::memcpy(c.format, p, n);
    c.format[n] = 0;
    c.kind = kind;
    return n;
}

void read_value(VALUE& v, std::va_list& args) {
    switch (v.conversion.kind) {
    case VALUE_KIND::int_value: v.integer = va_arg(args, int); break;
    case VALUE_KIND::long_value: v.integer = va_arg(args, long); break;
    case VALUE_KIND::long_long_value: v.integer = va_arg(args, long long); break;
    case VALUE_KIND::size_value: v.integer = static_cast<long long>(va_arg(args, std::size_t)); break;
    case VALUE_KIND::double_value: v.real = va_arg(args, double); break;
    case VALUE_KIND::text: v.text = va_arg(args, const char*); break;
    case VALUE_KIND::pointer: v.pointer = va_arg(args, const void*); break;
    case VALUE_KIND::none: break;
    }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// Prints one value with a format whose one conversion is of the value's kind.
int print_into(char* buffer, std::size_t size, const char* format, const VALUE& v) {
    switch (v.conversion.kind) {
    case VALUE_KIND::int_value: return std::snprintf(buffer, size, format, static_cast<int>(v.integer));
    case VALUE_KIND::long_value: return std::snprintf(buffer, size, format, static_cast<long>(v.integer));
    case VALUE_KIND::long_long_value: return std::snprintf(buffer, size, format, v.integer);
    case VALUE_KIND::size_value: return std::snprintf(buffer, size, format, static_cast<std::size_t>(v.integer));
    case VALUE_KIND::double_value: return std::snprintf(buffer, size, format, v.real);
    case VALUE_KIND::text: return std::snprintf(buffer, size, format, v.text ? v.text : "");
    case VALUE_KIND::pointer: return std::snprintf(buffer, size, format, v.pointer);
    case VALUE_KIND::none: break;
    }
    if (size) buffer[0] = 0;
    return 0;
}

std::string print_value(const char* format, const VALUE& v, std::size_t limit = std::string::npos) {
    char small[128];
    int n = print_into(small, sizeof small, format, v);
    if (n < 0) return std::string();
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(n), limit);
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, length);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    print_into(text.data(), text.size(), format, v);
    text.resize(length);
    return text;
}
#pragma GCC diagnostic pop

// A format piece from the language file is used only when it holds exactly
// one conversion, of the same kind as the template's, and nothing else that
// printf would read ("%%" aside).
bool piece_matches(const std::string& piece, const CONVERSION& wanted) {
    int conversions = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] != '%') continue;
        if (i + 1 < piece.size() && piece[i + 1] == '%') {
            ++i;
            continue;
        }
        CONVERSION c;
        std::size_t n = parse_conversion(piece.c_str() + i, c);
        if (!n || c.kind != wanted.kind) return false;
        ++conversions;
        i += n - 1;
    }
    return conversions == 1;
}

// The result, kept to the caller's size; it is copied out only when whole,
// so a value may be the caller's own buffer.
struct OUTPUT {
    std::string text;
    std::size_t limit;
    void put(char c) {
        if (text.size() < limit) text += c;
    }
    void put(const char* s) {
        while (s && *s && text.size() < limit) text += *s++;
    }
};

// The template taken apart: its literal pieces and values in order, and the
// two grammar codes of each value.
struct PARSED_TEMPLATE {
    std::string english_format; // literal text, markers and "\x01" per value
    std::vector<VALUE> values;
    int first_code[MAX_INSERTED_VALUES];
    int second_code[MAX_INSERTED_VALUES];
};

constexpr char VALUE_SLOT = '\x01';

// Takes the template apart; with args, the grammar codes are read as their
// markers come (the values are read afterwards by parse_template).
void scan_template(const char* t, std::va_list* args, PARSED_TEMPLATE& parsed) {
    for (int i = 0; i < MAX_INSERTED_VALUES; ++i) parsed.first_code[i] = parsed.second_code[i] = NO_MARKER;
    int count = 0;
    char previous = 0;
    auto take_code = [&](char before) {
        int code = args ? va_arg(*args, int) & 0xFF : NO_MARKER;
        if (before == '>' && count > 0) {
            if (count - 1 < MAX_INSERTED_VALUES) parsed.second_code[count - 1] = code;
        } else if (count < MAX_INSERTED_VALUES) {
            parsed.first_code[count] = code;
        }
    };
    for (const char* p = t; *p;) {
        char c = *p;
        if (c == '<') {
            // A placeholder: its conversion is the value's; the comment is
            // dropped, though a marker inside it still takes a code. The
            // count rises at "<", so such a marker is the next value's.
            VALUE v;
            ++count;
            const char* q = p + 1;
            while (*q == ' ') ++q;
            std::size_t n = parse_conversion(q, v.conversion);
            q += n;
            while (*q && *q != '>') {
                if (*q == '{' || *q == '[') take_code(q[-1]);
                ++q;
            }
            parsed.values.push_back(v);
            parsed.english_format += VALUE_SLOT;
            previous = '>';
            p = *q ? q + 1 : q;
            continue;
        }
        if (c == '{' || c == '[') {
            take_code(previous);
            char close = c == '{' ? '}' : ']';
            if (p[1] == close) {
                p += 2;
                previous = close;
                continue;
            }
            parsed.english_format += c;
            previous = c;
            ++p;
            continue;
        }
        if (c == '%') {
            if (p[1] == '%') {
                parsed.english_format += '%';
                previous = '%';
                p += 2;
                continue;
            }
            // A bare conversion outside a placeholder is a value too; "% "
            // is taken as a percent sign and a blank, not as a conversion.
            VALUE v;
            std::size_t n = p[1] == ' ' ? 0 : parse_conversion(p, v.conversion);
            if (n) {
                parsed.values.push_back(v);
                parsed.english_format += VALUE_SLOT;
                ++count;
                previous = p[n - 1];
                p += n;
                continue;
            }
        }
        parsed.english_format += c;
        previous = c;
        ++p;
    }
}

void parse_template(const char* t, std::va_list& args, PARSED_TEMPLATE& parsed) {
    scan_template(t, &args, parsed);
    for (VALUE& v : parsed.values) read_value(v, args);
}

// Reads a brace word starting after its opening brace; returns the position
// after the closing brace (or the end of the text).
const char* read_word(const char* p, char close, char* word) {
    std::size_t n = 0;
    while (*p && *p != close) {
        if (n + 1 < MAX_WORD) word[n++] = *p;
        ++p;
    }
    word[n] = 0;
    return *p ? p + 1 : p;
}

// The English hints of a printed text: prefix hints apply to the word after
// them (with a suffix hint that directly follows that word), suffix hints to
// the word before them.
std::string apply_english_hints(const std::string& text) {
    std::string out;
    const char* p = text.c_str();
    const char* start = p;
    while (*p) {
        if (*p != '{') {
            out += *p++;
            continue;
        }
        char word[MAX_WORD];
        const char* after = read_word(p + 1, '}', word);
        bool prefix = p == start || p[-1] == ' ' || p[-1] == '\n';
        if (prefix) {
            const char* end = after;
            while (*end && *end != ' ' && *end != '{' && *end != '[' && *end != '\n') ++end;
            std::string value(after, end);
            char hint[MAX_WORD] = "";
            if (*end == '{') end = read_word(end + 1, '}', hint);
            out += apply_grammar(value.c_str(), word, hint, 100, 100);
            p = end;
        } else {
            std::size_t cut = out.find_last_of(" \n");
            cut = cut == std::string::npos ? 0 : cut + 1;
            std::string value = out.substr(cut);
            out.erase(cut);
            char context[MAX_WORD] = "";
            out += apply_grammar(value.c_str(), context, word, 100, 100);
            p = after;
        }
    }
    return out;
}

void english_path(OUTPUT& out, const PARSED_TEMPLATE& parsed) {
    std::string printed;
    std::size_t next = 0;
    for (char c : parsed.english_format) {
        if (c == VALUE_SLOT) {
            const VALUE& v = parsed.values[next++];
            printed += print_value(v.conversion.format, v);
        } else {
            printed += c;
        }
    }
    if (printed.size() < MAX_HINTED_TEXT && printed.find_first_of("{[") != std::string::npos)
        printed = apply_english_hints(printed);
    out.put(printed.c_str());
}

std::vector<std::string> split_argument_format(const std::string& format) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        std::size_t tilde = format.find('~', start);
        pieces.push_back(format.substr(start, tilde == std::string::npos ? std::string::npos : tilde - start));
        if (tilde == std::string::npos) break;
        start = tilde + 1;
    }
    return pieces;
}

// The template's values without reading any argument.
std::vector<VALUE> template_values(const char* t) {
    PARSED_TEMPLATE parsed;
    scan_template(t, nullptr, parsed);
    return parsed.values;
}

void translated_path(OUTPUT& out, const PARSED_TEMPLATE& parsed, const TRANSLATION_ENTRY& entry) {
    // Values printed with the translation's own conversions where they fit.
    const std::vector<std::string> pieces = split_argument_format(entry.argument_format);
    const int value_count = static_cast<int>(std::min<std::size_t>(parsed.values.size(), MAX_INSERTED_VALUES));
    std::string texts[MAX_INSERTED_VALUES];
    for (int i = 0; i < value_count; ++i) {
        const VALUE& v = parsed.values[i];
        bool own = static_cast<std::size_t>(i) < pieces.size() && piece_matches(pieces[i], v.conversion);
        texts[i] = print_value(own ? pieces[i].c_str() : v.conversion.format, v, MAX_VALUE_TEXT);
    }

    char context[MAX_WORD] = "";
    int insertion = 0;
    bool last_was_percent = false;
    const char* p = entry.translation.c_str();
    while (true) {
        if (*p == ' ') context[0] = 0;
        if (*p == '{') p = read_word(p + 1, '}', context);
        if (*p == '\b') {
            int k = insertion++;
            int index = k < MAX_INSERTED_VALUES ? entry.argument_order[k] : -1;
            ++p;
            char hint[MAX_WORD] = "";
            bool has_hint = *p == '{';
            if (index >= 0 && index < value_count) {
                const std::string& value = texts[index];
                if (parsed.first_code[index] == NO_MARKER && parsed.second_code[index] == NO_MARKER) {
                    // Inserted as it is; a hint after it is ordinary text.
                    out.put(value.c_str());
                } else {
                    if (has_hint) p = read_word(p + 1, '}', hint);
                    out.put(apply_grammar(value.c_str(), context, hint, parsed.first_code[index],
                                          parsed.second_code[index]));
                }
            } else if (has_hint) {
                // An insertion whose value the file names wrongly shows nothing.
                p = read_word(p + 1, '}', hint);
            }
            if (*p == ' ') context[0] = 0;
        }
        if (!*p) break;
        if (*p == '%' && last_was_percent) {
            last_was_percent = false;
        } else {
            out.put(*p);
            last_was_percent = *p == '%';
        }
        ++p;
    }
}

} // namespace

char* lang_vsprintf(char* out, std::size_t out_size, const char* template_text, std::va_list args) {
    if (!out || out_size == 0) return out;
    if (!template_text) {
        out[0] = 0;
        return out;
    }
    OUTPUT output{std::string(), out_size - 1};
    const char* t = template_text;
    while (*t == ' ') output.put(*t++);
    const std::size_t blanks = output.text.size();

    std::va_list copy;
    va_copy(copy, args);
    PARSED_TEMPLATE parsed;
    parse_template(t, copy, parsed);
    va_end(copy);

    TRANSLATION_ENTRY entry;
    int32_t language = get_language();
    if (language != LANGUAGE_NONE && language != LANGUAGE_ENGLISH && find_translation(entry, t) &&
        !entry.translation.empty())
        translated_path(output, parsed, entry);
    else
        english_path(output, parsed);
    std::memcpy(out, output.text.data(), output.text.size());
    out[output.text.size()] = 0;
    return out + blanks;
}

char* lang_sprintf(char* out, std::size_t out_size, const char* template_text, ...) {
    std::va_list args;
    va_start(args, template_text);
    char* result = lang_vsprintf(out, out_size, template_text, args);
    va_end(args);
    return result;
}

int count_template_values(const char* template_text) {
    return template_text ? static_cast<int>(template_values(template_text).size()) : 0;
}

std::string make_argument_format(const char* template_text) {
    std::string format;
    if (!template_text) return format;
    const std::vector<VALUE> values = template_values(template_text);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) format += '~';
        format += values[i].conversion.format;
    }
    return format;
}

int find_unfit_argument(const char* template_text, const char* argument_format) {
    const std::vector<VALUE> values = template_values(template_text ? template_text : "");
    if (values.empty()) return argument_format && *argument_format ? 0 : -1;
    const std::vector<std::string> pieces = split_argument_format(argument_format ? argument_format : "");
    for (std::size_t i = 0; i < values.size(); ++i)
        if (i >= pieces.size() || !piece_matches(pieces[i], values[i].conversion)) return static_cast<int>(i);
    if (pieces.size() > values.size()) return static_cast<int>(values.size());
    return -1;
}
