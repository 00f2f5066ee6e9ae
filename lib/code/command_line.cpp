#include "startup.h"

#include <cctype>

std::string lower_command_line;

void keep_command_line(const char* command_line) {
    lower_command_line.clear();
    // The copy holds what a 100-byte buffer holds; switches further on are
    // not seen.
    for (const char* c = command_line ? command_line : "";
         *c && lower_command_line.size() < static_cast<size_t>(COMMAND_LINE_SIZE - 1); ++c)
        lower_command_line += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
}

bool command_line_has(const char* switch_text) {
    return switch_text && lower_command_line.find(switch_text) != std::string::npos;
}
