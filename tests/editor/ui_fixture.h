// The editor's window run headless: the forms made, the database loaded
// through the real start-up (options with auto-load), every dialog answered
// by a script.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor_test_util.h"
#include "editor_ui.h"
#include "options.h"

namespace qxed_test {

namespace ui = qxp::ui;

inline std::string mini_world_folder() { return std::string(QX_BUILD_DIR) + "/mini_world/"; }

class EditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::app().set_backend(&script);
    setenv("QX3_REGISTRY", dir.file("registry.ini").c_str(), 1);
    qxed::editor_options = qxed::editor_options_t{};
    qxed::create_editor_forms();
    ASSERT_TRUE(qxed::init_edit_panels());
    qxed::frm_main->options_path = dir.file("zu3zo.ini");
  }
  void TearDown() override {
    qxed::destroy_editor_forms();
    qxed::free_database(qxed::the_database());
    ui::app().set_backend(nullptr);
  }

  // Options that load the folder (ending in '/') at start-up, then the start-up.
  void start_on(const std::string& folder) {
    write_file(dir.file("zu3zo.ini"), "[zu3zo]\nauto_load=1\nconfirm_quit=0\ndefault_directory=" + folder + "\n");
    qxed::frm_main->show();
  }

  // The captions of every row of a list.
  static std::vector<std::string> rows(ui::list_view* l) {
    std::vector<std::string> out;
    for (int i = 0; i < l->item_count(); ++i) out.push_back(l->item(i).caption);
    return out;
  }
  static ui::list_view* main_list() { return qxed::frm_main->list_view; }
  static std::string status0() { return qxed::frm_main->status_bar->panels[0].text; }

  // Runs the next modal form with the action.
  void on_modal(std::function<void(ui::form&)> f) { script.modal_scripts.push_back(std::move(f)); }

  temp_dir dir;
  ui::scripted_dialogs script;
};

// Saves a database made in memory into the test's folder and returns the folder.
inline std::string save_small_database(qxed::database& db, const temp_dir& dir, const std::string& sub = "db") {
  std::string folder = dir.file(sub);
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(qxed::save_database(db, folder + "/index.dat")) << qxed::get_last_error();
  return folder + "/";
}

} // namespace qxed_test
