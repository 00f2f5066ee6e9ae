#include "language_source.h"

#include "Langlib.h"
#include "lang_sprintf.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

bool unescape(const std::string& raw, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size()) return false;
        switch (raw[i]) {
        case 'n': out += '\n'; break;
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

bool read_number(std::istringstream& in, int32_t& n) {
    long long v;
    if (!(in >> v) || v < INT32_MIN || v > INT32_MAX) return false;
    n = static_cast<int32_t>(v);
    return true;
}

struct SOURCE_TEXT {
    int line = 0;
    LDB_RECORD record;
    bool has_format = false;
    std::map<int32_t, int> translation_line; // language id -> line
    std::map<int32_t, std::vector<int32_t>> orders;
};

} // namespace

bool read_language_source(const std::string& source, LDB_CONTENTS& contents, std::string& error) {
    contents = LDB_CONTENTS{};
    bool have_languages = false;
    std::vector<SOURCE_TEXT> texts;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    auto fail = [&](int at, const std::string& why) {
        error = "line " + std::to_string(at) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t blank = line.find(' ');
        const std::string keyword = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::istringstream words(rest);
        if (keyword == "version") {
            if (!read_number(words, contents.version) || (contents.version != 1 && contents.version != 2))
                return fail(number, "the version must be 1 or 2");
        } else if (keyword == "languages") {
            if (have_languages) return fail(number, "the languages are given twice");
            int32_t id;
            std::set<int32_t> seen;
            while (read_number(words, id)) {
                if (id < 0 || id >= LANGUAGE_ID_COUNT) return fail(number, "unknown language id " + std::to_string(id));
                if (!seen.insert(id).second) return fail(number, "language " + std::to_string(id) + " is listed twice");
                contents.languages.push_back(id);
            }
            if (contents.languages.empty() || contents.languages[0] != LANGUAGE_ENGLISH)
                return fail(number, "the languages must begin with English (0)");
            if (contents.languages.size() > static_cast<std::size_t>(LDB_MAX_LANGUAGES))
                return fail(number, "more than 11 languages");
            have_languages = true;
        } else if (keyword == "text") {
            if (!have_languages) return fail(number, "a text before the languages");
            SOURCE_TEXT t;
            t.line = number;
            if (!unescape(rest, t.record.english)) return fail(number, "bad escape");
            if (t.record.english.empty()) return fail(number, "an empty template");
            if (t.record.english.size() >= LDB_TEXT_SIZE) return fail(number, "the template is longer than 549 characters");
            t.record.translations.resize(contents.languages.size() - 1);
            texts.push_back(std::move(t));
        } else if (keyword == "format" || keyword == "translation" || keyword == "order") {
            if (texts.empty()) return fail(number, "'" + keyword + "' before any text");
            SOURCE_TEXT& t = texts.back();
            if (keyword == "format") {
                if (t.has_format) return fail(number, "a second format for one text");
                if (!unescape(rest, t.record.format)) return fail(number, "bad escape");
                t.has_format = true;
                continue;
            }
            int32_t id;
            if (!read_number(words, id)) return fail(number, "a language id is missing");
            auto at = std::find(contents.languages.begin(), contents.languages.end(), id);
            if (id == LANGUAGE_ENGLISH || at == contents.languages.end())
                return fail(number, "language " + std::to_string(id) + " is not a listed translation language");
            const std::size_t position = static_cast<std::size_t>(at - contents.languages.begin());
            if (keyword == "translation") {
                if (!t.translation_line.emplace(id, number).second)
                    return fail(number, "a second translation into language " + std::to_string(id));
                std::string::size_type text_start = rest.find(' ');
                std::string raw = text_start == std::string::npos ? "" : rest.substr(text_start + 1);
                if (!unescape(raw, t.record.translations[position - 1].text)) return fail(number, "bad escape");
                if (t.record.translations[position - 1].text.size() >= LDB_TEXT_SIZE)
                    return fail(number, "the translation is longer than 549 characters");
            } else {
                if (t.orders.count(id)) return fail(number, "a second order for language " + std::to_string(id));
                std::vector<int32_t>& order = t.orders[id];
                int32_t n;
                while (read_number(words, n)) order.push_back(n);
                if (!words.eof()) return fail(number, "the order holds something other than numbers");
                if (order.size() > LDB_ORDER_COUNT) return fail(number, "more than 10 order numbers");
                for (std::size_t k = 0; k < order.size(); ++k)
                    t.record.translations[position - 1].order[k] = order[k];
            }
        } else {
            return fail(number, "unknown statement '" + keyword + "'");
        }
    }
    if (!have_languages) return fail(number, "no languages are given");

    std::map<std::string, int> keys;
    for (SOURCE_TEXT& t : texts) {
        LDB_RECORD& r = t.record;
        const int values = count_template_values(r.english.c_str());
        if (values > static_cast<int>(LDB_ORDER_COUNT)) return fail(t.line, "more than 10 placeholders");
        if (!t.has_format) r.format = make_argument_format(r.english.c_str());
        if (r.format.size() >= LDB_FORMAT_SIZE) return fail(t.line, "the argument format is longer than 29 characters");
        if (int bad = find_unfit_argument(r.english.c_str(), r.format.c_str()); bad >= 0)
            return fail(t.line, "the argument format does not fit value " + std::to_string(bad) + " of the template");
        auto [previous, fresh] = keys.emplace(make_file_key(r.english), t.line);
        if (!fresh) return fail(t.line, "the same template as line " + std::to_string(previous->second));
        for (std::size_t p = 1; p < contents.languages.size(); ++p) {
            const int32_t id = contents.languages[p];
            const LDB_TRANSLATION& tr = r.translations[p - 1];
            const long insertions = std::count(tr.text.begin(), tr.text.end(), '\b');
            const auto order = t.orders.find(id);
            const std::size_t given = order == t.orders.end() ? 0 : order->second.size();
            const int at = t.translation_line.count(id) ? t.translation_line[id] : t.line;
            if (insertions > static_cast<long>(LDB_ORDER_COUNT)) return fail(at, "more than 10 insertion points");
            if (static_cast<long>(given) < insertions)
                return fail(at, "language " + std::to_string(id) + " has more insertion points than order numbers");
            for (std::size_t k = 0; k < given; ++k)
                if (order->second[k] < 0 || order->second[k] >= values)
                    return fail(at, "order number " + std::to_string(order->second[k]) + " outside the template's " +
                                        std::to_string(values) + " values");
        }
        contents.records.push_back(std::move(r));
    }
    return true;
}

bool read_language_source_file(const std::string& path, LDB_CONTENTS& contents, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    if (!read_language_source(all.str(), contents, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
