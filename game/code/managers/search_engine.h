#pragma once
// The text test of the searches and list filters. The search engine itself
// (finding clubs and staff by name) is not built yet.

// 1 when the needle occurs in the haystack, characters compared as
// compare_text does (case and accents folded): in word mode 0 the whole
// needle as one piece, in word mode 1 any of its blank-separated words. An
// empty needle occurs everywhere. A null text is reported and gives 0.
int text_contains(const char* haystack, const char* needle, int word_mode);
