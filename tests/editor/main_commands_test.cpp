// The main window's Open command, the league-size check on saving, the
// Edit menu's field commands and the drawing of list rows.
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

namespace {

std::string small_database(const temp_dir& dir, const std::string& sub, const char* name, bool short_league = false) {
  database db;
  create_default_index(db);
  set_text(create_first_name(db)->name, name);
  if (short_league) {
    // A league with two clubs, one of which then leaves it.
    auto comp = std::make_unique<qx3_club_comp>();
    comp->id = db.club_comps.next_free_id();
    set_text(comp->name, "Ruritanian Premier League");
    comp->continent = -1;
    comp->nation = -1;
    comp->foreground_colour = comp->background_colour = -1;
    db.club_comps.add(std::move(comp));
    for (const char* c : {"Strelsau", "Zenda"}) {
      qx3_club* club = create_club(db);
      set_text(club->name, c);
      set_text(club->short_name, c);
      club->division = 0;
    }
  }
  return save_small_database(db, dir, sub);
}

// Records what a row painter does.
struct recording_canvas : ui::canvas {
  std::vector<std::string> calls;
  void fill_rect(const ui::rect_t& r) override {
    calls.push_back("fill " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                    "," + std::to_string(r.bottom) + " " + std::to_string(brush_colour));
  }
  void text_out(int x, int y, const std::string& t) override {
    calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + t + " " + std::to_string(font_colour) +
                    (font_underline ? " u" : ""));
  }
  void draw_focus_rect(const ui::rect_t& r) override { calls.push_back("focus " + std::to_string(r.left)); }
  void polyline(const std::vector<std::pair<int, int>>& p) override {
    calls.push_back("line " + std::to_string(p.size()) + " " + std::to_string(p[0].first) + "," +
                    std::to_string(p[0].second) + "-" + std::to_string(p[2].first) + "," + std::to_string(p[2].second));
  }
};

} // namespace

TEST_F(EditorWindow, OpenAsksAboutChangesThenLoadsTheChosenFile) {
  std::string first = small_database(dir, "first", "Ann");
  std::string second = small_database(dir, "second", "Zoe");
  start_on(first);
  ASSERT_TRUE(database_loaded);
  set_new_edit(7);
  database_modified = true;
  // Cancel ends the command.
  script.answers = {ui::dlg_answer::cancel};
  frm_main->menu_openClick();
  EXPECT_EQ(script.shown.back().text, "The data has changed since last save.\nDo you want to save the changes?");
  EXPECT_EQ(script.shown.back().type, ui::dlg_type::warning);
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"Ann"}));
  // No: the picked file is loaded and the Staff kind shown.
  script.answers = {ui::dlg_answer::no};
  script.files = {second + "index.dat"};
  frm_main->menu_openClick();
  EXPECT_EQ(database_path, second + "index.dat");
  EXPECT_FALSE(database_modified);
  EXPECT_EQ(current_kind(), 5);
  EXPECT_EQ(frm_main->status_bar->panels[1].text, " Editing " + second);
  set_new_edit(7);
  EXPECT_EQ(rows(main_list()), (std::vector<std::string>{"Zoe"}));
  // A file that does not load ends the program.
  script.files = {dir.file("none/index.dat")};
  database_modified = false;
  script.shown.clear();
  frm_main->menu_openClick();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
  EXPECT_TRUE(frm_main->close_done);
  EXPECT_FALSE(editor_options.confirm_quit);
}

TEST_F(EditorWindow, ALeagueThatLostClubsIsNotSaved) {
  std::string folder = small_database(dir, "league", "Ann", true);
  start_on(folder);
  ASSERT_TRUE(database_loaded) << get_last_error();
  the_database().clubs.at(1)->division = -1;
  the_database().comp_counts[0].remove_club(1);
  the_database().comp_counts[0].current_count = 1;
  std::string before = read_file(folder + "club.dat");
  std::string message;
  ASSERT_FALSE(check_comp_counts(the_database(), message));
  script.shown.clear();
  frm_main->menu_save_asClick("menu_save");
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, message);
  EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
  EXPECT_EQ(read_file(folder + "club.dat"), before) << "nothing written";
  // Yes on closing shows it too and keeps the window open.
  database_modified = true;
  script.answers = {ui::dlg_answer::yes};
  frm_main->close();
  EXPECT_FALSE(frm_main->close_done);
  EXPECT_EQ(script.shown.back().text, message);
}

TEST_F(EditorWindow, EditMenuOnTheFocusedField) {
  start_on(small_database(dir, "db", "Ann"));
  ASSERT_TRUE(database_loaded);
  set_new_edit(13);
  auto* e = frm_panels->ctl_as<ui::edit>("colour_red_intensity");
  ui::app().set_focus(e);
  ASSERT_EQ(frm_main->active_control, e) << "the panel sits in the main window";
  e->text = "1234";
  e->sel_start = 1;
  e->sel_length = 2;
  ASSERT_TRUE(ui::app().press_shortcut("Ctrl+C"));
  EXPECT_EQ(ui::app().clipboard, "23");
  ui::app().press_shortcut("Del");
  EXPECT_EQ(e->text, "14");
  e->sel_length = 0;
  e->sel_start = 0;
  ui::app().press_shortcut("Del");
  EXPECT_EQ(e->text, "4") << "the character after the cursor";
  ui::app().press_shortcut("Ctrl+V");
  EXPECT_EQ(e->text, "234");
  // A date field keeps its length: the digit after the cursor becomes a blank.
  ui::mask_edit date("staff_date_of_birth", frm_main->panel_single_edit);
  date.text = "01092000";
  date.sel_start = 2;
  ui::app().set_focus(&date);
  ui::app().press_shortcut("Del");
  EXPECT_EQ(date.text, "01 92000");
  date.sel_start = 0;
  date.sel_length = 8;
  ui::app().press_shortcut("Del");
  EXPECT_EQ(date.text, "01 92000") << "a whole selection leaves it";
  ui::app().press_shortcut("Ctrl+C");
  EXPECT_EQ(ui::app().clipboard, "23") << "no clipboard in a date field";
  // In the record list Cut, Copy and Paste are off and Del deletes the record.
  ui::app().set_focus(main_list());
  EXPECT_FALSE(frm_main->menu->find("menu_copy")->enabled);
  ui::app().set_focus(e);
  EXPECT_TRUE(frm_main->menu->find("menu_copy")->enabled);
  set_new_edit(7);
  ui::app().set_focus(main_list());
  script.answers = {ui::dlg_answer::cancel};
  ui::app().press_shortcut("Del");
  EXPECT_EQ(script.shown.back().text, "Delete Ann?");
  EXPECT_EQ(main_list()->item_count(), 1) << "cancelled";
  ui::app().press_shortcut("Del");
  EXPECT_EQ(main_list()->item_count(), 0);
}

TEST(EditorRows, DrawingOfRows) {
  struct Case {
    int state;
    bool focused;
    std::vector<std::string> calls;
  };
  const ui::rect_t r{10, 20, 110, 36};
  const std::string window = std::to_string(ui::cl_window), text = std::to_string(ui::cl_window_text),
                    high = std::to_string(ui::cl_highlight), high_text = std::to_string(ui::cl_highlight_text),
                    inactive = std::to_string(ui::cl_inactive_caption_text), blue = std::to_string(ui::cl_blue);
  const Case cases[] = {
      {0, true, {"fill 12,20,110,36 " + window, "text 14,20 Ann " + text}},
      {ui::ds_selected | ui::ds_focused, true,
       {"fill 12,20,110,36 " + high, "text 14,20 Ann " + high_text, "focus 12"}},
      {ui::ds_selected | ui::ds_focused, false, {"fill 12,20,110,36 " + inactive, "text 14,20 Ann " + text}},
      {ui::ds_hot, true, {"fill 12,20,110,36 " + window, "text 14,20 Ann " + blue + " u"}},
  };
  for (const Case& c : cases) {
    recording_canvas canvas;
    draw_list_item(canvas, r, "Ann", c.state, c.focused);
    EXPECT_EQ(canvas.calls, c.calls) << c.state;
  }
  qx3_colour red{};
  red.red_intensity = 255;
  recording_canvas canvas;
  draw_colour_list_item(canvas, &red, r, "Red", ui::ds_selected, true);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"fill 14,22,28,34 255", "line 5 14,22-28,34",
                                                    "fill 30,20,110,36 " + high, "text 34,20 Red " + high_text}));
}
