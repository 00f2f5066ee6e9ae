#pragma once
#include "ldb_file.h"

#include <string>

// The text source of "language.ldb" (Windows-1252 bytes, one statement a
// line, '#' at the start of a line for a comment):
//
//   version 1                      file version (1 or 2)
//   languages 0 2 10               the language ids in file order, English first
//   text <English template>        starts a text
//   format <argument format>       optional: the template's conversions by default
//   translation <id> <text>        the text in language <id>
//   order <id> <n> <n> ...         value index for each insertion point of it
//
// A value is the rest of its line after one blank, leading blanks kept. In
// values "\n" is a line break, "\b" an insertion point, "\t" a tab and "\\"
// a backslash.
//
// Reads and checks a source; false with a message naming the line on error.
bool read_language_source(const std::string& text, LDB_CONTENTS& contents, std::string& error);
bool read_language_source_file(const std::string& path, LDB_CONTENTS& contents, std::string& error);
