// The program: its forms in the entry's order, the panel table, the
// database layer's questions on the interface's message dialogs, and the
// texts the start-up fills into the drop-down lists.
#include "dialogs.h"
#include "editor_ui.h"

namespace qxed {

Tfrm_main* frm_main = nullptr;
Tfrm_panels* frm_panels = nullptr;
Tabout* about = nullptr;
Tfrm_progress* frm_progress = nullptr;
Tfrm_debug* frm_debug = nullptr;
Tfrm_create* frm_create = nullptr;
Tfrm_listbox* frm_listbox = nullptr;
Tfrm_find* frm_find = nullptr;
Tfrm_create_staff* frm_create_staff = nullptr;
Tfrm_filter* frm_filter = nullptr;
Tfrm_options* frm_options = nullptr;
Tfrm_lookup* frm_lookup = nullptr;
Tfrm_contract* frm_contract = nullptr;

std::string editor_version_text() { return "1.0.2"; }

const std::vector<std::string>& injury_display_names() {
  static const std::vector<std::string> names = {
      "Cold", "Flu", "Virus", "Food poisoning", "Twisted ankle", "Sprained ankle", "Damaged foot", "Stubbed toe",
      "Damaged heel", "Broken toe", "Strained ankle ligament", "Damaged achilles tendon", "Torn ankle ligament",
      "Broken ankle", "Broken foot", "Bruised shin", "Calf strain", "Torn calf muscle", "Gashed leg 1 (shin)",
      "Shin splints", "Broken leg 1 (shin)", "Twisted knee", "Strained knee ligament", "Damaged knee cap",
      "Damaged knee cart", "Torn knee ligament", "Damaged cruciate ligament", "Pulled hamstring", "Bruised thigh",
      "Thigh strain", "Torn hamstring", "Dead leg", "Gashed leg 2 (thigh)", "Broken leg 2 (thigh)", "Groin strain",
      "Torn groin muscle", "Hip injury", "Broken pelvis", "Bruised rib", "Chest injury", "Back strain",
      "Fractured ribs", "Broken ribs", "Slipped disc", "Damaged spine", "Stubbed finger", "Cut hand",
      "Broken finger", "Broken hand", "Sprained wrist", "Strained wrist", "Damaged elbow", "Fractured wrist",
      "Gashed arm", "Fractured arm", "Broken wrist", "Broken arm", "Damaged shoulder", "Disloacted shoulder",
      "Broken shoulder", "Strained neck", "Damaged neck", "Broken collarbone", "Bruised head", "Facial injury",
      "Gashed head", "Bruised jaw", "Concussion", "Broken nose", "Fractured jaw", "Dislocated jaw",
      "Fractured cheekbone", "Broken cheekbone", "Broken jaw", "Fractured skull"};
  return names;
}

const std::vector<std::string>& staff_config_type_names() {
  static const std::vector<std::string> names = {"Injury", "Manager confidence", "International retirement",
                                                 "Future transfer", "Loan"};
  return names;
}

namespace {
// The database layer asks through the interface's message dialogs.
class ui_dialogs : public editor_dialogs {
 public:
  bool ask_ok_cancel(const std::string& text) override {
    return ui::app().message_dlg(text, ui::dlg_type::confirmation, ui::btn_ok | ui::btn_cancel) == ui::dlg_answer::ok;
  }
  void show_error(const std::string& text) override { ui::app().message_dlg(text, ui::dlg_type::error, ui::btn_ok); }
  void show_message(const std::string& text) override { ui::app().show_message(text); }
};
ui_dialogs the_dialogs;

template <class T> void drop(T*& p) {
  delete p;
  p = nullptr;
}
} // namespace

void create_editor_forms() {
  auto& a = ui::app();
  a.title = "Quixmoor 00/01 Editor";
  a.help_file = "./qx0001ed.hlp";
  frm_main = new Tfrm_main();
  a.main_form = frm_main;
  frm_panels = new Tfrm_panels();
  about = new Tabout();
  frm_progress = new Tfrm_progress();
  frm_debug = new Tfrm_debug();
  frm_create = new Tfrm_create();
  frm_listbox = new Tfrm_listbox();
  frm_find = new Tfrm_find();
  frm_create_staff = new Tfrm_create_staff();
  frm_filter = new Tfrm_filter();
  frm_options = new Tfrm_options();
  frm_lookup = new Tfrm_lookup();
  frm_contract = new Tfrm_contract();
  // The state of the edit area starts afresh with the forms.
  for (auto& p : edit_panels) p = nullptr;
  current_panel = nullptr;
  current_panel_home = nullptr;
  current_record = nullptr;
  current_item_index = -1;
  list_filling = false;
  database_modified = false;
  report_apply_error = true;
  window_closing = false;
  database_loaded = false;
  database_path.clear();
  link_text_on_entry.clear();
  listview_ids = gui_listview_container();
  set_dialogs(&the_dialogs);
  install_progress_hooks();
}

void destroy_editor_forms() {
  if (current_panel) restore_current_panel();
  current_record = nullptr;
  // The panels go back to their form before the forms go.
  drop(frm_contract);
  drop(frm_lookup);
  drop(frm_options);
  drop(frm_filter);
  drop(frm_create_staff);
  drop(frm_find);
  drop(frm_listbox);
  drop(frm_create);
  drop(frm_debug);
  drop(frm_progress);
  drop(about);
  drop(frm_panels);
  drop(frm_main);
  for (auto& p : edit_panels) p = nullptr;
  set_dialogs(nullptr);
  set_progress_text_hook(nullptr);
  set_progress_hook(nullptr);
  set_start_progress_hook(nullptr);
  set_pump_hook(nullptr);
  ui::app().reset();
}

int run_editor(const std::function<void()>& message_loop) {
  create_editor_forms();
  if (!init_edit_panels()) {
    ui::app().show_message("WinMain(..): Fatal error: " + get_gui_last_error() + ". Shutting down.");
    destroy_editor_forms();
    return 0;
  }
  frm_main->show();
  if (!frm_main->close_done && message_loop) message_loop();
  destroy_editor_forms();
  return 0;
}

} // namespace qxed
