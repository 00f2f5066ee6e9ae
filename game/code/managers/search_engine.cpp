#include "search_engine.h"

#include "errors.h"
#include "utils.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kSource = "search_engine.cpp";

bool occurs(const char* haystack, const char* needle, size_t needle_length) {
    if (needle_length == 0) return true;
    const size_t length = std::strlen(haystack);
    if (length < needle_length) return false;
    const int n = static_cast<int>(needle_length);
    for (size_t at = 0; at + needle_length <= length; ++at)
        if (compare_text(haystack + at, needle, 0, n) == 0) return true;
    return false;
}

}  // namespace

int text_contains(const char* haystack, const char* needle, int word_mode) {
    if (!haystack || !needle) {
        report_failure(kSource, __LINE__);
        return 0;
    }
    if (!word_mode) return occurs(haystack, needle, std::strlen(needle)) ? 1 : 0;
    const std::string words = needle;
    size_t start = 0;
    while (start < words.size()) {
        const size_t end = words.find(' ', start);
        const size_t stop = end == std::string::npos ? words.size() : end;
        if (stop > start) {
            const std::string word = words.substr(start, stop - start);
            if (occurs(haystack, word.c_str(), word.size())) return 1;
        }
        start = stop + 1;
    }
    return 0;
}
