// The questions and messages that some database rules put to the user. The
// user interface installs its own; tests install a scripted one. Without
// one every question is answered OK and messages go nowhere.
#pragma once
#include <string>

namespace qxed {

class editor_dialogs {
 public:
  virtual ~editor_dialogs() = default;
  // A confirmation with OK and Cancel; true for OK.
  virtual bool ask_ok_cancel(const std::string& text) = 0;
  // An error box with one OK button.
  virtual void show_error(const std::string& text) = 0;
  // A plain message box.
  virtual void show_message(const std::string& text) = 0;
};

editor_dialogs& dialogs();
// Installs d (null: the built-in one that answers OK).
void set_dialogs(editor_dialogs* d);

} // namespace qxed
