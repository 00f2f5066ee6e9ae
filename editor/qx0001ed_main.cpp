// The database editor's program entry: the editor's forms drawn by Qt.
#include "QtBackend.h"
#include "editor_forms.h"

int main(int argc, char** argv) {
  qxp::ui::qt_backend backend(argc, argv);
  qxp::ui::app().set_backend(&backend);
  int rc = qxed::run_editor([&backend] { backend.run(); });
  qxp::ui::app().set_backend(nullptr);
  return rc;
}
