#include "last_error.h"

namespace qxed {

namespace {
std::string& last_error_text() {
  static std::string text;
  return text;
}
std::function<void(int32_t)>& progress_hook() {
  static std::function<void(int32_t)> hook;
  return hook;
}
std::function<void()>& pump_hook() {
  static std::function<void()> hook;
  return hook;
}
std::function<void(const std::string&)>& text_hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
} // namespace

void set_progress_text(const std::string& text) {
  if (text_hook()) text_hook()(text);
}
std::function<void(const std::string&, int32_t, int32_t, int32_t, int32_t)>& start_hook() {
  static std::function<void(const std::string&, int32_t, int32_t, int32_t, int32_t)> hook;
  return hook;
}

void start_progress(const std::string& text, int32_t min, int32_t max, int32_t position, int32_t step) {
  if (start_hook()) {
    start_hook()(text, min, max, position, step);
    return;
  }
  set_progress_text(text);
  report_progress(position);
}
void set_start_progress_hook(
    std::function<void(const std::string&, int32_t, int32_t, int32_t, int32_t)> hook) {
  start_hook() = std::move(hook);
}
void set_progress_text_hook(std::function<void(const std::string&)> hook) { text_hook() = std::move(hook); }

uint32_t progress_count = 0;

void clear_last_error() { last_error_text().clear(); }
void set_last_error(const std::string& text) { last_error_text() = text; }
const std::string& get_last_error() { return last_error_text(); }

void report_progress(int32_t value) {
  if (progress_hook()) progress_hook()(value);
}

void pump_messages() {
  if (pump_hook()) pump_hook()();
}

void set_progress_hook(std::function<void(int32_t)> hook) { progress_hook() = std::move(hook); }
void set_pump_hook(std::function<void()> hook) { pump_hook() = std::move(hook); }

void progress_tick() {
  if (progress_count % 1000 == 0) report_progress(static_cast<int32_t>(progress_count));
  ++progress_count;
}

} // namespace qxed
