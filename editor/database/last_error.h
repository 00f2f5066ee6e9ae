// The database layer's one program-wide last-error text and the shared
// record count of a load or save, with the two forwarders that keep the
// user interface moving during long operations.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace qxed {

void clear_last_error();
void set_last_error(const std::string& text);
const std::string& get_last_error();

// Records read or written in the current load or save.
extern uint32_t progress_count;

// Hands the value to the progress window (-1 steps the bar, any other value
// sets its position). Without a hook it does nothing.
void report_progress(int32_t value);
// Lets the user interface process pending events. Without a hook, nothing.
void pump_messages();

// The progress window's text, and its start with a range and a step.
void set_progress_text(const std::string& text);
void start_progress(const std::string& text, int32_t min, int32_t max, int32_t position, int32_t step);

// The user interface installs these; tests may install recorders.
void set_progress_text_hook(std::function<void(const std::string&)> hook);
void set_progress_hook(std::function<void(int32_t)> hook);
void set_pump_hook(std::function<void()> hook);
// The progress window's start: text, minimum, maximum, position and step.
// Without it, start_progress only sets the text and the position.
void set_start_progress_hook(
    std::function<void(const std::string&, int32_t, int32_t, int32_t, int32_t)> hook);

// One progress tick of a table reader or writer: every thousandth record of
// the whole load or save moves the bar.
void progress_tick();

} // namespace qxed
