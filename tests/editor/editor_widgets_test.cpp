// The editor's window drawn by Qt on its offscreen platform: texts cross
// the widget edge as UTF-8 and come back as the same Windows-1252 bytes, and
// the main window on the mini world shows its list and panel.
#ifdef QX_HAVE_QT
#include <cstdlib>

#include "Cp1252.h"
#include "QtBackend.h"
#include "handlers_fixture.h"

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
// A history grid worked through its widget: its cells show the model's,
// a move out of a bad season is refused, a press on the club column opens
// the chooser, a right press makes the cell current, the hand shows over the
// club column, and Enter after typing in the club cell finds the nearest club.
TEST_F(FieldHandlers, HistoryGridThroughItsWidget) {
  ui::qt_backend& b = qt();
  ui::app().set_backend(&b);
  b.message_answers = &script;
  show(5, 0);
  auto h = std::make_unique<qx3_staff_history>();
  h->id = db().staff_histories.next_free_id();
  h->staff = 0;
  h->season = 1999;
  h->club = 2;
  h->apps = 30;
  db().staff_histories.append(std::move(h));
  refresh_current_record(5);
  auto* pc = frm_panels->ctl_as<ui::page_control>("pc_staff");
  pc->set_active_page(static_cast<int>(pc->pages().size()) - 1);
  for (auto* p : pc->pages()) p->visible = p == pc->pages()[static_cast<size_t>(pc->active_page)];
  auto* g = frm_panels->ctl_as<ui::string_grid>("staff_history");
  b.sync();
  ASSERT_EQ(g->cell(0, 1), "1999");
  EXPECT_EQ(b.widget_cell_text(g, 0, 1), "1999");
  EXPECT_EQ(b.widget_cell_text(g, 1, 1), "Charlie");

  // Leaving a season of 1974 is refused; the widget comes back to the cell.
  b.user_moves_to_cell(g, 0, 1);
  b.sync();
  g->cell(0, 1) = "1974";
  script.shown.clear();
  b.user_moves_to_cell(g, 2, 1);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Invalid season. Use 1975-2000"}));
  EXPECT_EQ(g->col, 0);
  b.sync();
  g->cell(0, 1) = "1999";
  b.user_moves_to_cell(g, 2, 1);
  EXPECT_EQ(g->col, 2);

  // A right press on a number cell makes it current; a left press on the club cell chooses.
  b.user_presses_cell(g, 2, 3, 1);
  EXPECT_EQ(g->col, 3);
  EXPECT_EQ(g->row, 1);
  std::string chosen;
  b.on_modal_shown = [&](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    b.user_selects_row(d.list_view, 0);
    chosen = d.list_view->item(0).caption;
    b.user_clicks(d.button_ok);
  };
  b.user_presses_cell(g, 1, 1, 1);
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(g->cell(1, 1), chosen);
  b.sync();
  EXPECT_EQ(b.widget_cell_text(g, 1, 1), chosen);

  // The hand over the club column only.
  b.user_hovers_cell(g, 1, 1);
  EXPECT_TRUE(b.widget_shows_hand(g));
  b.user_hovers_cell(g, 0, 1);
  EXPECT_FALSE(b.widget_shows_hand(g));

  // Typed into the club cell, Enter opens the chooser on the nearest match.
  b.user_moves_to_cell(g, 1, 1);
  b.sync();
  std::string preselected;
  b.on_modal_shown = [&](ui::form& f) {
    auto& d = static_cast<Tfrm_listbox&>(f);
    preselected = d.list_view->item(d.list_view->selected()).caption;
    b.user_clicks(d.button_ok);
  };
  b.user_edits_cell(g, "Cha");
  ui::app().set_focus(g);  // the offscreen platform sends no focus events
  b.user_presses_key_in_cell(g, 0x01000004);  // Qt::Key_Return
  EXPECT_EQ(preselected, "Charlie");
  EXPECT_EQ(g->cell(1, 1), "Charlie");
  EXPECT_EQ(g->object(1, 1), 2);
  b.sync();
  EXPECT_EQ(b.widget_cell_text(g, 1, 1), "Charlie");

  // The wizard's start page: a radio button clicked clears the others.
  bool staff_after = true;
  std::string next_after;
  b.on_modal_shown = [&](ui::form& f) {
    auto& w = static_cast<Tfrm_create&>(f);
    b.user_clicks(w.rb_club);
    b.sync();
    staff_after = w.rb_staff->checked();
    next_after = b.widget_text(w.next_button);
    b.user_clicks(w.cancel_button);
  };
  frm_main->menu_newClick();
  EXPECT_FALSE(staff_after);
  EXPECT_TRUE(frm_create->rb_club->checked());
  EXPECT_EQ(next_after, "Create >>");

  // Typed three-letter names come up in capitals.
  show(1, 0);
  b.sync();
  b.user_types(frm_panels->ctl("nation_three_letter_name"), "rur");
  EXPECT_EQ(frm_panels->ctl("nation_three_letter_name")->text, "RUR");

  b.message_answers = nullptr;
  b.on_modal_shown = nullptr;
  ui::app().set_backend(&script);
  frm_main->close();
  ui::app().set_backend(&b);
  destroy_editor_forms();
  ui::app().set_backend(&script);
}

// A date's masked edit draws its mask: the digits with their points, blanks
// where no digit is typed yet; only digits can be typed, and the model gets
// the digits alone.
TEST_F(FieldHandlers, DateEditsDrawWithTheirMask) {
  ui::qt_backend& b = qt();
  ui::app().set_backend(&b);
  b.message_answers = &script;
  show(5, 0);
  qx3_staff* s = db().staff.at(0);
  ASSERT_TRUE(s->date_of_birth.set_from_text("07061981"));
  refresh_current_record(5);
  auto* dob = frm_panels->ctl_as<ui::mask_edit>("staff_date_of_birth");
  auto* joined = frm_panels->ctl_as<ui::mask_edit>("staff_club_date_joined");
  b.sync();
  EXPECT_EQ(dob->text, "07061981");
  EXPECT_EQ(b.widget_text(dob), "07.06.1981");
  EXPECT_EQ(b.widget_text(joined), "__.__.____") << "an unset date";
  // Letters are refused; the digits typed fill the mask from the left.
  b.user_types(joined, "ab12x");
  EXPECT_EQ(joined->text, "12");
  EXPECT_EQ(b.widget_text(joined), "12.__.____");
  b.user_types(joined, "3112199a9");
  EXPECT_EQ(joined->text, "31121999");
  b.sync();
  EXPECT_EQ(b.widget_text(joined), "31.12.1999");
  // The model's text set by the program shows through the mask too.
  joined->set_text("01092000");
  b.sync();
  EXPECT_EQ(b.widget_text(joined), "01.09.2000");
  joined->set_text("");
  b.sync();
  EXPECT_EQ(b.widget_text(joined), "__.__.____");
  b.message_answers = nullptr;
  ui::app().set_backend(&script);
  frm_main->close();
  ui::app().set_backend(&b);
  destroy_editor_forms();
  ui::app().set_backend(&script);
}

namespace {
// The controls of a panel lying outside their parent's area.
void outside_parent(ui::control* c, std::vector<std::string>& out) {
  for (ui::control* child : c->children()) {
    bool area = c->kind() == ui::control_kind::panel || c->kind() == ui::control_kind::tab_sheet;
    if (area && child->visible &&
        (child->left < 0 || child->top < 0 || child->left + child->width > c->width ||
         child->top + child->height > c->height))
      out.push_back(child->name() + " in " + c->name());
    outside_parent(child, out);
  }
}
template <class C> std::string joined_lines(const C& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\n";
  return t;
}
} // namespace

// Every panel of every kind, drawn by Qt with records of the mini world,
// shows its captions, drop-down items and values whole in its font: the
// forms laid out with Qt's own measure, as the program makes them. A number
// field holds the widest value its exit check leaves; the cash caption its
// widest form (reputation 20). The dialogs' captions are whole too.
TEST_F(EditorWindow, EveryPanelShowsItsCaptionsAndValuesWhole) {
  ui::qt_backend& b = qt();
  destroy_editor_forms();
  ui::app().set_backend(&b);
  b.message_answers = &script;
  create_editor_forms();
  ASSERT_TRUE(init_edit_panels());
  frm_main->options_path = dir.file("zu3zo.ini");
  start_on(mini_world_folder());
  ASSERT_TRUE(database_loaded) << get_last_error();
  int range_checked = 0;
  for (int kind = 0; kind < edit_kind_count; ++kind) {
    ASSERT_TRUE(set_new_edit(kind) || current_kind() == kind) << kind;
    ui::list_view* list = main_list();
    int n = list->item_count();
    for (int row = 0; row < n; row += std::max(1, n / 8)) {
      select_row(list, row);
      if (kind == 4) frm_panels->ctl("club_reputation")->set_text("20");
      EXPECT_EQ(joined_lines(b.cut_texts(*frm_main)), "") << "kind " << kind << ", row " << row;
    }
    // The extremes each number field's check leaves.
    std::vector<ui::control*> edits;
    std::function<void(ui::control*)> collect = [&](ui::control* c) {
      for (ui::control* child : c->children()) {
        if (child->kind() == ui::control_kind::edit && child->tag == tag_plain && child->on_exit) edits.push_back(child);
        collect(child);
      }
    };
    collect(current_panel);
    range_checked += static_cast<int>(edits.size());
    for (ui::control* e : edits) {
      std::string before = e->text;
      for (const char* extreme : {"-2147483648", "2147483647"}) {
        e->set_text(extreme);
        e->on_exit(*e);
        std::string clamped = e->text;
        for (const std::string& cut : b.cut_texts(*frm_main))
          EXPECT_NE(cut.rfind(e->name() + ":", 0), 0u) << cut << " (" << extreme << " left as " << clamped << ")";
      }
      e->set_text(before);
    }
    std::vector<std::string> outside;
    outside_parent(current_panel, outside);
    EXPECT_EQ(joined_lines(outside), "") << "kind " << kind;
  }
  EXPECT_GT(range_checked, 200) << "the number fields of every panel were tried";
  // The dialogs, each shown with its own texts.
  editor_options.default_directory = "/home/user/quixmoor/data/";
  for (ui::form* f : ui::app().forms) {
    if (f == frm_main || f == frm_panels) continue;
    f->show();
    EXPECT_EQ(joined_lines(b.cut_texts(*f)), "") << f->name();
    f->hide();
  }
  b.message_answers = nullptr;
  ui::app().set_backend(&script);
  frm_main->close();
  ui::app().set_backend(&b);
  destroy_editor_forms();
  ui::app().set_backend(&script);
}
#endif
