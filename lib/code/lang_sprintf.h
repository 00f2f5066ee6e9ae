#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

// The message formatter. A template is English text with placeholders
// "<%d - comment for translators>", grammar markers "{}" / "[]" and hint
// markers such as "{s}", "{An}", "{an}", "{upper}", and "%%" for a percent
// sign. After the template come one grammar code (int) for every "{" or "["
// of the template, in template order, then one value per placeholder.
//
// The template is looked up in the current language; with a translation the
// values are printed with the translation's conversions (each one checked
// against the template's own) and put in the translation's order, inflected
// by the grammar engine; without one the English template is printed and
// its hints applied. The result never runs past out_size bytes (it is cut
// and still terminated). Returns the output past the template's leading
// blanks, which are copied unchanged.
char* lang_sprintf(char* out, std::size_t out_size, const char* template_text, ...);
char* lang_vsprintf(char* out, std::size_t out_size, const char* template_text, std::va_list args);

// The same into an array, whose size bounds the result.
template <std::size_t N, typename... VALUES>
char* lang_sprintf(char (&out)[N], const char* template_text, VALUES... values) {
    return lang_sprintf(static_cast<char*>(out), N, template_text, values...);
}

// The number of values a template takes (its placeholders) and the argument
// format a language file gives it by default: their conversions joined by "~".
int count_template_values(const char* template_text);
std::string make_argument_format(const char* template_text);
// The first value whose conversion in an argument format from a file would
// not be used (it is missing, holds other than one conversion of the
// template's kind, or the format has more values than the template); -1
// when every one fits.
int find_unfit_argument(const char* template_text, const char* argument_format);
