// The editor's window drawn by Qt on its offscreen platform: texts cross
// the widget edge as UTF-8 and come back as the same Windows-1252 bytes, and
// the main window on the mini world shows its list and panel.
#ifdef QX_HAVE_QT
#include <cstdlib>

#include "Cp1252.h"
#include "QtBackend.h"
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {
ui::qt_backend& qt() {
  static int argc = 1;
  static char name[] = "tests_editor";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Kept to the end of the run: Qt is gone before static objects are destroyed.
  static ui::qt_backend* backend = new ui::qt_backend(argc, argv);
  return *backend;
}
} // namespace

TEST(EditorWidgets, TextsRoundTripThroughTheWidgets) {
  ui::qt_backend& b = qt();
  ui::app().set_backend(&b);
  {
  ui::form f("test_form");
  f.width = 300;
  f.height = 100;
  auto* e = f.make<ui::edit>("name", &f);
  e->width = 200;
  e->height = 21;
  struct Case {
    const char* cp1252;
    const char* utf8;
  };
  const Case cases[] = {{"\xE1ngel", "\xC3\xA1ngel"},
                        {"\x80 \x8A\x9A\x9F", "\xE2\x82\xAC \xC5\xA0\xC5\xA1\xC5\xB8"},
                        {"M\xFCller \xC6r\xF8", "M\xC3\xBCller \xC3\x86r\xC3\xB8"},
                        {"plain", "plain"}};
  f.show();
  for (const Case& c : cases) {
    e->text = c.cp1252;
    b.sync();
    EXPECT_EQ(b.widget_text(e), c.utf8);
    e->text.clear();
    b.user_types(e, c.utf8);
    EXPECT_EQ(e->text, c.cp1252) << "typed back";
  }
  // A character that has no Windows-1252 byte is dropped, never mangled.
  b.user_types(e, "a\xE2\x98\x83z");
  EXPECT_EQ(e->text, "az");
  // An editable drop-down list (the filter's) takes a typed text beside its items.
  auto* combo = f.make<ui::combo_box>("jobs", &f);
  combo->width = 200;
  combo->height = 21;
  combo->items = {"Player", "Coach"};
  combo->editable = true;
  b.sync();
  b.user_types(combo, "Pl\xC3\xA1");
  EXPECT_EQ(combo->text, "Pl\xE1");
  combo->set_item_index(1);
  b.sync();
  EXPECT_EQ(b.widget_text(combo), "Coach");
  f.hide();
  }
  ui::app().set_backend(nullptr);
}

TEST_F(EditorWindow, MainWindowDrawsItsListAndPanel) {
  ui::qt_backend& b = qt();
  ui::app().set_backend(&b);
  b.sync();
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded) << get_last_error();
  b.sync();
  ASSERT_EQ(b.widget_rows(main_list()), main_list()->item_count());
  for (int row : {0, 1, main_list()->item_count() - 1})
    EXPECT_EQ(b.widget_row_text(main_list(), row), qxp::cp1252_to_utf8(main_list()->item(row).caption));
  EXPECT_EQ(b.widget_text(frm_panels->ctl("label_staff_first_name")), "First name");
  EXPECT_GT(b.distinct_colours(*frm_main), 8) << "the window is drawn";
  // The chooser beside a field, used through its widgets.
  ui::control* nation = frm_panels->ctl("staff_nation");
  int rows_shown = -1;
  std::string chosen;
  b.on_modal_shown = [&](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    rows_shown = b.widget_rows(d.list_view);
    b.user_selects_row(d.list_view, 3);
    chosen = d.list_view->item(3).caption;
    b.user_clicks(d.button_ok);
  };
  b.user_clicks(chooser_button_of_edit(nation));
  EXPECT_EQ(rows_shown, the_database().nations.size());
  EXPECT_EQ(nation->text, chosen);
  EXPECT_EQ(b.widget_text(nation), qxp::cp1252_to_utf8(chosen));
  // Typing into the list opens the lookup box, which takes the keyboard.
  ui::app().set_focus(main_list());
  ui::app().key_press('b');
  for (int i = 0; i < 3; ++i) b.process_messages();  // the window's activation arrives as an event
  EXPECT_TRUE(frm_lookup->is_visible());
  EXPECT_EQ(b.widget_text(frm_lookup->Edit1), "b");
  EXPECT_TRUE(b.widget_has_focus(frm_lookup->Edit1));
  b.user_types(frm_lookup->Edit1, "bo");
  EXPECT_EQ(frm_lookup->Edit1->text, "bo");
  ui::app().key_down(ui::vk_return);
  EXPECT_FALSE(frm_lookup->is_visible());
  // A kind switched by its shortcut shows in the widgets.
  ui::app().press_shortcut("Ctrl+Alt+3");
  b.sync();
  EXPECT_EQ(b.widget_rows(main_list()), the_database().nations.size());
  ui::app().set_backend(&script);
  frm_main->close();
  // The windows go with their forms.
  ui::app().set_backend(&b);
  destroy_editor_forms();
  ui::app().set_backend(&script);
}
#endif
