// The road of the start menu on the headless display, driven through the
// display list's input: clicks on items and typed characters, one per event
// of the screen loop.
#include "Database.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "../lib/TempFolder.h"
#include "comp.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "../lib/graphics_fixture.h"
#include "hall_of_fame.h"
#include "human_manager.h"
#include "input_state.h"
#include "key_nation.h"
#include "main.h"
#include "menubar.h"
#include "startup.h"
#include "well_known.h"
#include "../../support/walk_driver.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SetupWalk : public testing::Test, public WalkDriver {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> data, tmp, qstart, prefs;
    std::unique_ptr<ScopedCwd> cwd;
    void SetUp() override {
        if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
        current = this;
        fs::create_directories(temp.file("tmp"));
        data = std::make_unique<ScopedEnv>("QX3_DATA", QX_MINI_WORLD_DIR);
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.file("tmp").c_str());
        qstart = std::make_unique<ScopedEnv>("QX3_QSTART", temp.file("qstart").c_str());
        prefs = std::make_unique<ScopedEnv>("QX3_PREFS", temp.path().c_str());
        cwd = std::make_unique<ScopedCwd>(temp.path());
        open_test_display();
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
        game_setup_services.show_progress = [](const char*, int, int) {};
        destroy_game_data(0);
        reset_game_state();
        game_config = new GAME_CONFIG();
        game_config->loaded = 1;
        game_config->language = get_language();
        keep_command_line("-dontcheckram");
        bind_default_game_steps();
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->per_event_callback = [] { current->after_event(); };
        mouse_x = mouse_y = 0;
        left_button_down = left_button_clicked = 0;
        last_char = 0;
        last_key = 0;
    }
    void TearDown() override {
        if (!current) return;
        manager->per_event_callback = nullptr;
        destroy_game_data(1);
        reset_game_state();
        delete game_config;
        game_config = nullptr;
        game_started = 0;
        manager.reset();
        bind_default_game_steps();
        current = nullptr;
    }

    qx3_staff* walk_to_new_game(qx3_club*& chosen);
};

// The road of a new game with England and one manager to his first day;
// returns the manager, or null with the failures reported.
qx3_staff* SetupWalk::walk_to_new_game(qx3_club*& chosen) {
    chosen = nullptr;
    int flags_at_finish = -1;
    std::string club_label;
    steps = {
        {"Setup Game",
         [&] {
             EXPECT_TRUE(has_text("Quixmoor 2000/01"));
             const char* items[9] = {"Start New Game", "Quick Start Game", "Restore Saved Game",
                                     "Delete Saved Game", "Network Play", "Game Settings",
                                     "Hall Of Fame", "Game Credits", "Web Sites"};
             for (int i = 0; i < 9; ++i) {
                 int16_t it = item(items[i]);
                 if (it >= 0) {
                     EXPECT_EQ(shown().get_item_command(it), i + 1) << items[i];
                 }
             }
         },
         [&] { click("Start New Game"); }},
        {"Select League(s)",
         [&] {
             EXPECT_TRUE(has_text("  Use Real Players:"));
             EXPECT_TRUE(has_text("SELECTED"));
             EXPECT_TRUE(has_text("BACKGROUND"));
         },
         [&] {
             const qx3_nation& england = database.nations[well_known::ENGLAND];
             if (!(england.league_selection & 0x02)) click(england.name);
         }},
        {"Select League(s)", nullptr,
         [&] {
             EXPECT_EQ(database.nations[well_known::ENGLAND].league_selection & 0x02, 0x02);
             EXPECT_EQ(foreground_leagues, 1);
             click("Next");
         }},
        {"Enter Name",
         [&] {
             for (const char* t : {"   First Name", "   Second Name", "   Password (Optional)", "   Re-Type", "Cancel",
                                   "Next"})
                 EXPECT_TRUE(has_text(t)) << t;
             EXPECT_EQ(shown().get_item_command(item("Cancel")), 27);
         },
         [&] {
             type("Alex");
             key(9);
             type("Moor");
             key(9);
             type("pw");
             key(13);
         }},
        {"Enter Name", nullptr,
         [&] {
             type("pw");
             key(9);
             click("Next");
         }},
        {"Select Nationality",
         [&] {
             EXPECT_TRUE(has_text("Filter"));
             EXPECT_TRUE(has_text(" All Nations"));
             EXPECT_TRUE(has_text(" Major Nations"));
             std::string english = std::string("  ") + database.nations[well_known::ENGLAND].nationality_name;
             EXPECT_TRUE(has_text(english)) << english;
         },
         [&] { click("Next"); }},
        {"Select Team",
         [&] {
             for (int16_t i = 0; i < shown().item_count && !chosen; ++i)
                 if (shown().get_item_command(i) == 2005 && std::string(shown().items[i].given_text()).rfind("  ", 0) == 0) {
                     chosen = reinterpret_cast<qx3_club*>(static_cast<intptr_t>(shown().get_item_data(i)));
                     club_label = shown().items[i].given_text();
                 }
             ASSERT_NE(chosen, nullptr);
             EXPECT_EQ(chosen->nation, &database.nations[well_known::ENGLAND]);
         },
         [&] { click(club_label); }},
    };
    // The club screen and the confirmation.
    steps.push_back({"", [&] { EXPECT_TRUE(has_text("Take Control")); }, [&] { click("Take Control"); }});
    steps.push_back({"Please Confirm",
                     [&] {
                         EXPECT_TRUE(has_text("No"));
                         EXPECT_TRUE(has_text("Yes"));
                     },
                     [&] { click("Yes"); }});
    steps.push_back({"Manager Status",
                     [&] {
                         EXPECT_TRUE(has_text("  Alex Moor"));
                         EXPECT_TRUE(has_text("Back"));
                         EXPECT_EQ(shown().get_item_command(item("Finish")), 25);
                     },
                     [&] {
                         click("Finish");
                         flags_at_finish = disk_full_flag * 10 + no_memory_flag;
                     }});

    testing::internal::CaptureStderr();
    const int ready = run_pre_game_setup();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ready, 1) << reports;
    EXPECT_EQ(flags_at_finish, 0);
    EXPECT_TRUE(steps.empty()) << "stopped before \"" << (steps.empty() ? "" : steps.front().heading) << "\" after "
                               << headings_seen.size() << " screens";
    if (!chosen) {
        ADD_FAILURE() << "no club chosen";
        return nullptr;
    }
    EXPECT_EQ(game_started, 1);
    qx3_staff* m = get_human_manager_slot(0);
    if (!m) {
        ADD_FAILURE() << "no manager in slot 0";
        return nullptr;
    }
    EXPECT_EQ(m->classification, 1);
    EXPECT_EQ(m->club_contracted, chosen);
    EXPECT_EQ(chosen->manager, m);
    EXPECT_STREQ(m->first_name->name, "Alex");
    EXPECT_STREQ(m->second_name->name, "Moor");
    if (!human_manager) {
        ADD_FAILURE() << "no human managers";
        return nullptr;
    }
    EXPECT_STREQ(human_manager->get_password(m), "pw");
    EXPECT_EQ(m->nation, &database.nations[well_known::ENGLAND]);
    return m;
}

TEST_F(SetupWalk, NewGameEnglandOneManagerTakesControlAndTheGameStopsOnItsFirstDay) {
    qx3_club* chosen = nullptr;
    qx3_staff* m = walk_to_new_game(chosen);
    ASSERT_TRUE(m);

    // The game stops for him on its first day: his club screen and the loop.
    std::vector<qx3_staff*> opened;
    int loops = 0;
    game_steps.open_club_screen_for_manager = [&](qx3_staff* who) { opened.push_back(who); };
    game_steps.monitor = [&] { ++loops; };
    game_steps.has_news_needing_attention = [](qx3_staff*, int) { return false; };
    DATE stop = current_date;
    EXPECT_TRUE(run_human_managers_turn(stop));
    EXPECT_EQ(opened, std::vector<qx3_staff*>{m});
    EXPECT_EQ(loops, 1);
}

// Every start-menu screen is opened and left again, by Back or by its Ok,
// with clicks whose press and release come in one poll; then a new game's
// manager is cancelled, Manager Status offers Add Manager, and Finish runs
// the game in demo mode, where Manager Status continues by itself.
TEST_F(SetupWalk, EveryStartMenuScreenIsLeftByBackOrOkAndTheDemoRuns) {
    short_clicks = true;
    testing::internal::CaptureStderr();
    std::unique_ptr<HALL_OF_FAME> fame(new HALL_OF_FAME());
    testing::internal::GetCapturedStderr();
    HALL_OF_FAME* saved_fame = hall_of_fame;
    hall_of_fame = fame.get();
    auto back_to_menu = [&](const std::string& item, const std::string& heading, const std::string& leave) {
        steps.push_back({"Setup Game", nullptr, [=, this] { click(item); }});
        steps.push_back(
            {heading, [=, this] { EXPECT_TRUE(has_text(leave)) << heading; }, [=, this] { click(leave); }});
    };
    back_to_menu("Hall Of Fame", "January - December", "Back");
    back_to_menu("Game Credits", "Game Credits", "Ok");
    back_to_menu("Web Sites", "Web Sites", "Ok");
    back_to_menu("Quick Start Game", "Select File", "Cancel");
    back_to_menu("Restore Saved Game", "Select File", "Cancel");
    back_to_menu("Delete Saved Game", "Select File", "Cancel");
    back_to_menu("Start New Game", "Select League(s)", "Back");
    steps.push_back({"Setup Game", nullptr, [&] { click("Start New Game"); }});
    steps.push_back({"Select League(s)", nullptr, [&] {
                         const qx3_nation& england = database.nations[well_known::ENGLAND];
                         if (!(england.league_selection & 0x02)) click(england.name);
                     }});
    steps.push_back({"Select League(s)", nullptr, [&] { click("Next"); }});
    steps.push_back({"Enter Name", nullptr, [&] { click("Cancel"); }});
    steps.push_back({"Manager Status",
                     [&] {
                         EXPECT_TRUE(has_text("Add\nManager"));
                         EXPECT_EQ(shown().get_item_command(item("Add\nManager")), 1019);
                     },
                     [&] { click("Add\nManager"); }});
    steps.push_back({"Enter Name", nullptr, [&] { click("Cancel"); }});
    steps.push_back({"Manager Status", nullptr, [&] { click("Finish"); }});
    testing::internal::CaptureStderr();
    const int ready = run_pre_game_setup();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ready, 1) << reports;
    EXPECT_TRUE(steps.empty()) << "stopped before \"" << (steps.empty() ? "" : steps.front().heading) << "\" after "
                               << headings_seen.size() << " screens";
    EXPECT_EQ(reports.find("scrman.cpp"), std::string::npos) << reports;
    EXPECT_EQ(game_started, 1);
    EXPECT_EQ(count_human_managers(0), 0);

    // The first day stops for everybody: with nobody in play, Manager Status,
    // which continues by itself 5 seconds after it was drawn.
    steps.push_back({"Manager Status",
                     [&] { EXPECT_TRUE(has_text("Add\nManager")); },
                     [&] { menubar_last_build_ms -= 6000; }});
    game_steps.monitor = [&] { manager->monitor(); };
    const int events_before = events;
    DATE stop = current_date;
    EXPECT_TRUE(run_human_managers_turn(stop));
    EXPECT_TRUE(steps.empty());
    EXPECT_LT(events - events_before, 100);
    EXPECT_EQ(manager->view_count[0] > 0 ? manager->slots[0].views[0].manager : nullptr, nullptr);
    hall_of_fame = saved_fame;
}

}  // namespace

namespace {

TEST_F(SetupWalk, TheFirstDayShowsHisClubScreenOrHisNewsAndContinueEndsTheStop) {
    qx3_club* chosen = nullptr;
    qx3_staff* m = walk_to_new_game(chosen);
    ASSERT_TRUE(m);
    game_steps.free_disk_mb = [] { return 4096; };
    game_steps.available_memory_mb = [] { return 4096; };
    menubar_services.free_disk_mb = [] { return 4096; };
    menubar_services.available_memory_mb = [] { return 4096; };
    auto continue_shown = [&] {
        const int16_t i = item("Continue\nGame");
        if (i >= 0) EXPECT_EQ(shown().get_item_command(i), 1000);
        // Back and forward, as texts or as the arrow glyphs of font 0.
        EXPECT_TRUE(has_command(ANSWER_BACK));
        EXPECT_TRUE(has_command(ANSWER_FORWARD));
    };
    struct Case {
        bool news;
        std::string shows;
    };
    for (const Case& c : {Case{false, "Take Control"}, Case{true, "Alex Moor News"}}) {
        SCOPED_TRACE(c.shows);
        game_steps.has_news_needing_attention = [news = c.news](qx3_staff*, int mode) { return news && mode == 0; };
        bool seen = false;
        steps = {{"",
                  [&] {
                      continue_shown();
                      // His club screen offers no take-over any more.
                      if (!c.news) {
                          EXPECT_FALSE(has_text("Take Control"));
                      } else {
                          EXPECT_TRUE(has_text(c.shows));
                      }
                      seen = true;
                  },
                  [&] { click("Continue\nGame"); }}};
        events = 0;
        DATE stop = current_date;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(run_human_managers_turn(stop));
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(steps.empty());
        EXPECT_LT(events, 5000) << "the stop did not end by Continue";
        EXPECT_EQ(stop, current_date.add_weeks(1));
        EXPECT_EQ(reports, "");
        EXPECT_EQ(manager->monitor_is_running, 0);
    }
}

}  // namespace
