#pragma once

// The explanatory failure reports for disk and memory troubles: the detail
// "v<version> <source>.<ext> <line> (<detail>)" placed into one of the
// standard texts, with its caption, in the box; then left_button_down cleared.
enum class FailureText {
    disk_space,  // "Disk Space Error": data could not be written
    disk_io,     // "Disk I/O Error": data could not be read
    memory,      // "Memory Allocation Error"
};

void report_detailed_failure(FailureText kind, const char* source_path, int line, const char* detail);

// The caption and the text (with its one "<%s - File debug info>" placeholder)
// of each kind, as the language library looks them up.
const char* failure_caption(FailureText kind);
const char* failure_template(FailureText kind);
