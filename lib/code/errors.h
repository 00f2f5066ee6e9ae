#pragma once

// Failure reports. Every report site shows the box with the caption "Error"
// and the text "v<version> <source base name>.<extension> <line>".

// Shows a box with an "Ok" button and returns once it is dismissed. Before
// start-up has completed (or while the display is busy, or under
// QX3_HEADLESS=1) the caption and text go to stderr and it returns at once.
void show_message_box(const char* caption, const char* text);

// Does nothing; the fatal idiom calls it between the shut-down and the exit.
void empty_function();

// The standard report text for a source file path and a line, written into
// the shared report buffer that the returned pointer names.
const char* make_report_text(const char* source_path, int line);

// The idiom for a failure the caller survives: the standard report in the
// box, then left_button_down cleared.
void report_failure(const char* source_path, int line);

// A failure whose site can fire again and again (once a match, once a day):
// the first report of the site in this run of the program shows the box with
// the detail text under the standard text; every later one writes both to
// stderr only, so that no box comes up per match.
void report_repeated_failure(const char* source_path, int line, const char* detail);
// Forgets which repeated sites have been shown (a test's fresh start).
void forget_shown_reports();

// While one is open (the run-up to a new game's start date, which plays
// months of matches), a report from a site that has already shown its box
// since the opening writes to stderr only.
class REPORTS_ONCE {
public:
    REPORTS_ONCE();
    ~REPORTS_ONCE();
    REPORTS_ONCE(const REPORTS_ONCE&) = delete;
    REPORTS_ONCE& operator=(const REPORTS_ONCE&) = delete;
};

// The fatal idiom: the report (or the caller's own text), shut-down, exit -1.
[[noreturn]] void report_fatal(const char* source_path, int line);
[[noreturn]] void fatal_message(const char* caption, const char* text);

// Report sites pass their own source file; the line is the site's own unless
// a caller must give a fixed one.
#define QX_REPORT() report_failure(__FILE__, __LINE__)
#define QX_FATAL() report_fatal(__FILE__, __LINE__)
