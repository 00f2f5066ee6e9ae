// Control filling, the colour preview, range checks, grid rows and the
// field look-ups of the editing panels.
#include "ui_fixture.h"

using namespace qxed;
using namespace qxed_test;

TEST_F(EditorWindow, FillControlTextsAndTags) {
  ui::edit e("staff_field", nullptr);
  struct Case {
    std::function<bool()> fill;
    const char* text;
    int tag;
  };
  const Case cases[] = {
      {[&] { return fill_control(&e, static_cast<int8_t>(-1), -99); }, "-1", -99},
      {[&] { return fill_control(&e, static_cast<uint8_t>(0xFF), -99); }, "255", -99},
      {[&] { return fill_control(&e, static_cast<int16_t>(-300), 7); }, "-300", 7},
      {[&] { return fill_control(&e, static_cast<int32_t>(123456789), -1); }, "123456789", -1},
      {[&] { return fill_control(&e, std::string("Ath\xE9tico"), 12); }, "Ath\xE9tico", 12},
      {[&] { return fill_control(&e, 3.0, -99); }, "3", -99},
      {[&] { return fill_control(&e, 0.5, -99); }, "0.5", -99},
      {[&] { return fill_control(&e, -12.25, -99); }, "-12.25", -99},
      {[&] { return fill_control(&e, 1.0 / 3.0, -99); }, "0.333333333333333", -99},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.fill());
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.tag, c.tag);
  }
  // A control that takes no text: the message, an empty text, the old tag.
  ui::check_box box("staff_flag", nullptr);
  box.text = "x";
  box.tag = 5;
  EXPECT_FALSE(fill_control(&box, static_cast<int32_t>(1), -99));
  EXPECT_EQ(box.text, "");
  EXPECT_EQ(box.tag, 5);
  EXPECT_EQ(get_gui_last_error(), "fill_control(..): Error casting to AnsiString in edit: staff_flag");
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_TRUE(script.shown[0].plain);
}

TEST_F(EditorWindow, ControlColoursFromIntensities) {
  ui::panel p("colour_preview_panel", nullptr);
  struct Case {
    int r, g, b;
    const char* text;
    ui::colour_t value;
  };
  const Case cases[] = {{255, 128, 0, "$000080FF", 0x000080FF},
                        {0, 0, 0, "$00000000", 0},
                        {1, 2, 3, "$00030201", 0x030201},
                        {255, 255, 255, "$00FFFFFF", 0xFFFFFF}};
  for (const Case& c : cases) {
    EXPECT_TRUE(set_control_colour(&p, c.r, c.g, c.b));
    EXPECT_EQ(p.colour_text, c.text);
    EXPECT_EQ(p.colour, c.value);
  }
  EXPECT_FALSE(set_control_colour(&p, 256, 0, 0));
  EXPECT_EQ(get_gui_last_error(), "set_control_colour(..): An error occurred. Blimey.");
  EXPECT_EQ(p.colour, 0xFFFFFFu) << "unchanged";
  EXPECT_TRUE(script.shown.empty()) << "nothing shown";
}

TEST_F(EditorWindow, ColourPanelPickAndIntensityExit) {
  auto* red = frm_panels->ctl("colour_red_intensity");
  auto* green = frm_panels->ctl("colour_green_intensity");
  auto* blue = frm_panels->ctl("colour_blue_intensity");
  auto* preview = frm_panels->ctl("colour_preview_panel");
  // Pure red, then a system colour, picked in the dialog.
  script.colours = {0x0000FF, ui::cl_window, ui::cl_default};
  frm_panels->colour_preview_buttonClick(frm_panels->ctl("colour_preview_button"));
  EXPECT_EQ(red->text, "255");
  EXPECT_EQ(green->text, "0");
  EXPECT_EQ(blue->text, "0");
  EXPECT_EQ(red->tag, -99);
  EXPECT_EQ(preview->colour_text, "$000000FF");
  frm_panels->colour_preview_buttonClick(frm_panels->ctl("SpeedButton167"));
  EXPECT_EQ(blue->text, "255");
  EXPECT_EQ(preview->colour_text, "$00FFFFFF");
  frm_panels->colour_preview_buttonClick(frm_panels->ctl("SpeedButton167"));  // cancelled
  EXPECT_EQ(preview->colour_text, "$00FFFFFF");

  // Leaving an intensity field (the main window active) brings it into range;
  // a text that is no number gives back the value the field was filled with (255).
  struct Case {
    const char* typed;
    const char* after;
    const char* message;
  };
  const Case cases[] = {{"300", "255", nullptr}, {"-4", "0", nullptr}, {"12a", "255", "12a is not a valid number."},
                        {"", "0", nullptr}, {"17", "17", nullptr}};
  for (const Case& c : cases) {
    script.shown.clear();
    green->text = c.typed;
    frm_panels->colour_intensity_edit_exit(green);
    EXPECT_EQ(green->text, c.after) << c.typed;
    if (c.message) {
      ASSERT_EQ(script.shown.size(), 1u);
      EXPECT_EQ(script.shown[0].text, c.message);
      EXPECT_EQ(script.shown[0].type, ui::dlg_type::error);
    } else {
      EXPECT_TRUE(script.shown.empty());
    }
  }
  EXPECT_EQ(preview->colour_text, "$00FF11FF");
}

TEST_F(EditorWindow, RangeChecksOfFields) {
  ui::edit e("f", nullptr);
  struct Case {
    const char* typed;
    int min, max;
    const char* after;
  };
  const Case cases[] = {{"25", 0, 20, "20"}, {"", 1, 100, "1"}, {"0", 1, 100, "1"}, {"abc", 0, 20, "0"},
                        {"-5", -10, 10, "-5"}};
  for (const Case& c : cases) {
    e.text = c.typed;
    check_int_range(&e, c.min, c.max);
    EXPECT_EQ(e.text, c.after) << c.typed;
  }
  e.text = "abc";
  script.shown.clear();
  check_int_range(&e, 0, 20);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"abc is not a valid number."}));
  // A field entered with a value gets it back (within the range) after a text that is no number.
  const struct {
    const char* entered;
    const char* typed;
    int min, max;
    const char* after;
  } kept[] = {{"7", "abc99", 0, 20, "7"}, {"25", "x", 0, 20, "20"}, {"-3", "1-", -10, 10, "-3"}, {"", "q", 0, 20, "0"}};
  for (const auto& k : kept) {
    e.entry_text = k.entered;
    e.text = k.typed;
    check_int_range(&e, k.min, k.max);
    EXPECT_EQ(e.text, k.after) << k.entered;
  }
  e.entry_text = "2.5";
  e.text = "two";
  check_float_range(&e, 0.5, 5.0);
  EXPECT_EQ(e.text, "2.5");
  e.entry_text.clear();
  // While another form is active an empty field stays empty.
  on_modal([&](ui::form&) {
    e.text = "";
    check_int_range(&e, 1, 100);
    EXPECT_EQ(e.text, "");
  });
  frm_find->show_modal();
  // Real numbers: an empty text is not a number.
  const struct {
    const char* typed;
    const char* after;
  } reals[] = {{"2.5", "2.5"}, {"9", "5"}, {"", "0"}, {"-1", "0.5"}};
  for (const auto& r : reals) {
    e.text = r.typed;
    check_float_range(&e, 0.5, 5.0);
    EXPECT_EQ(e.text, r.after) << r.typed;
  }
}

TEST_F(EditorWindow, GridRowsAndEnabling) {
  ui::string_grid g("history", nullptr);
  g.set_col_count(2);
  g.set_row_count(5);
  for (int r = 0; r < 5; ++r) {
    g.cell(0, r) = "s" + std::to_string(r);
    g.object(1, r) = r;
  }
  EXPECT_TRUE(delete_grid_row(&g, 2));
  EXPECT_EQ(g.row_count(), 4);
  EXPECT_EQ(g.cell(0, 2), "s3");
  EXPECT_EQ(g.cell(0, 3), "s4");
  EXPECT_EQ(g.object(1, 3), 4);
  EXPECT_FALSE(delete_grid_row(&g, 4));
  EXPECT_FALSE(delete_grid_row(&g, -1));
  clear_grid(&g);
  EXPECT_EQ(g.row_count(), 2);
  EXPECT_EQ(g.cell(0, 1), "");
  EXPECT_EQ(g.cell(0, 0), "s0") << "the header row stays";
  EXPECT_TRUE(delete_grid_row(&g, 1));
  EXPECT_EQ(g.row_count(), 2) << "at least the header and one row";

  ui::panel outer("outer", nullptr);
  ui::panel inner("inner", &outer);
  ui::edit deep("deep", &inner);
  ui::page_control pc("pc", &outer);
  ui::edit in_pc("in_pc", &pc);
  disable_all_controls(&outer);
  EXPECT_FALSE(inner.enabled);
  EXPECT_FALSE(deep.enabled) << "plain panels are entered";
  EXPECT_FALSE(pc.enabled);
  EXPECT_TRUE(in_pc.enabled) << "other containers are not";
  enable_all_controls(&outer);
  EXPECT_TRUE(deep.enabled);
}

TEST(ControlModel, FocusKeepsTheTextAControlWasEnteredWith) {
  ui::form f("entry_form");
  auto* a = f.make<ui::edit>("a", &f);
  auto* b = f.make<ui::edit>("b", &f);
  a->text = "5";
  b->text = "x";
  ui::app().set_focus(a);
  EXPECT_EQ(a->entry_text, "5");
  a->user_type("9");
  EXPECT_EQ(a->entry_text, "5") << "typing is no entry";
  // An exit handler that takes the focus back: the field keeps its entry text.
  bool refuse = true;
  a->on_exit = [&](ui::control& c) {
    if (refuse) ui::app().set_focus(&c);
  };
  ui::app().set_focus(b);
  EXPECT_EQ(ui::app().focused(), a);
  EXPECT_EQ(a->entry_text, "5");
  refuse = false;
  ui::app().set_focus(b);
  EXPECT_EQ(b->entry_text, "x");
  ui::app().set_focus(a);
  EXPECT_EQ(a->entry_text, "9");
  ui::app().set_focus(nullptr);
}
