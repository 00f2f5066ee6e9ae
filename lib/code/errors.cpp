#include "errors.h"
#include "graphics.h"
#include "input_state.h"
#include "message_box.h"
#include "startup.h"
#include "utils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {
char report_buffer[512];

using REPORT_SITE = std::pair<std::string, int>;
// The repeated sites shown in this run, and those shown since the open
// REPORTS_ONCE was opened.
std::set<REPORT_SITE> shown_repeated_sites;
std::set<REPORT_SITE> shown_in_gathering;
int gathering_depth = 0;

REPORT_SITE site_of(const char* source_path, int line) {
    const char* base = source_path ? source_path : "";
    if (const char* slash = std::strrchr(base, '/')) base = slash + 1;
    return {base, line};
}

void write_repeated(const char* text) {
    std::fprintf(stderr, "Repeated report: %s\n", text);
    std::fflush(stderr);
}
}

// Before start-up has completed, while the display is unavailable and in
// headless runs the message goes to stderr; otherwise the box is drawn over
// the game's screen and waits for "Ok".
void show_message_box(const char* caption, const char* text) {
    const char* headless = std::getenv("QX3_HEADLESS");
    if (!(startup_complete || game_started) || graphics_busy || (headless && headless[0] == '1')) {
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        std::fflush(stderr);
        return;
    }
    run_message_box(caption, text);
}

void empty_function() {}

const char* make_report_text(const char* source_path, int line) {
    const char* base = source_path ? source_path : "";
    if (const char* slash = std::strrchr(base, '/')) base = slash + 1;
    char name[256];
    std::snprintf(name, sizeof name, "%s", base);
    const char* extension = "";
    if (char* dot = std::strrchr(name, '.')) {
        *dot = 0;
        extension = dot + 1;
    }
    std::snprintf(report_buffer, sizeof report_buffer, "v%s %s.%s %d", get_version_text(), name, extension, line);
    return report_buffer;
}

void report_failure(const char* source_path, int line) {
    if (gathering_depth > 0 && !shown_in_gathering.insert(site_of(source_path, line)).second) {
        write_repeated(make_report_text(source_path, line));
        return;
    }
    show_message_box("Error", make_report_text(source_path, line));
    left_button_down = 0;
}

void report_repeated_failure(const char* source_path, int line, const char* detail) {
    std::string text = make_report_text(source_path, line);
    if (detail && detail[0]) text += std::string("\n") + detail;
    const REPORT_SITE site = site_of(source_path, line);
    const bool first = shown_repeated_sites.insert(site).second;
    if (gathering_depth > 0) shown_in_gathering.insert(site);
    if (!first) {
        write_repeated(text.c_str());
        return;
    }
    show_message_box("Error", text.c_str());
    left_button_down = 0;
}

void forget_shown_reports() {
    shown_repeated_sites.clear();
    shown_in_gathering.clear();
}

REPORTS_ONCE::REPORTS_ONCE() {
    if (gathering_depth++ == 0) shown_in_gathering.clear();
}

REPORTS_ONCE::~REPORTS_ONCE() {
    if (--gathering_depth == 0) shown_in_gathering.clear();
}

void report_fatal(const char* source_path, int line) {
    show_message_box("Error", make_report_text(source_path, line));
    shut_down_game();
    empty_function();
    std::exit(-1);
}

void fatal_message(const char* caption, const char* text) {
    show_message_box(caption, text);
    shut_down_game();
    empty_function();
    std::exit(-1);
}
