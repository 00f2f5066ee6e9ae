#include "dialogs.h"

namespace qxed {

namespace {
class answer_ok : public editor_dialogs {
 public:
  bool ask_ok_cancel(const std::string&) override { return true; }
  void show_error(const std::string&) override {}
  void show_message(const std::string&) override {}
};
answer_ok built_in;
editor_dialogs* current = &built_in;
} // namespace

editor_dialogs& dialogs() { return *current; }
void set_dialogs(editor_dialogs* d) { current = d ? d : &built_in; }

} // namespace qxed
