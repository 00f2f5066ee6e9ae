// The road of the start menu on the headless display, driven through the
// display list's input: clicks on items and typed characters, one per event
// of the screen loop.
#include "Database.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "club_screens.h"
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
#include "match_day.h"
#include "match_screens.h"
#include "match_stats.h"
#include "menubar.h"
#include "startup.h"
#include "tactics.h"
#include "tactics_screens.h"
#include "match_eng.h"
#include "well_known.h"
#include "../../support/walk_driver.h"

#include "squad_pick.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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
        // One menu bar: its Continue once.
        EXPECT_EQ(with_text("Continue\nGame").size(), 1u);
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

namespace {

// A user's road through a whole game on the headless display: a new game
// with England at a club whose first match comes in its first week,
// Continue day after day to the match day's fixtures, his team selection,
// the team check's Yes, the match view from kick-off to full time, the
// results, a stop a week after the first, Save Game from the Game Options
// menu, the file browser's Ok and Exit Game's Yes, which ends the program
// with exit code 0. That part runs in a child process, as the program
// would; the test then starts again and restores the saved game through the
// start menu's file browser.
class UserWalk : public SetupWalk {
protected:
    // The club taken over: friendlies in its first week in the seeded game.
    // Which clubs get those friendlies follows the whole stream of draws of
    // the new game, so the seed goes with the club.
    static constexpr const char* CLUB = "Birmingham Town";
    static constexpr const char* SAVE_NAME = "walk";

    // What the user saw, written by the child for the test to read.
    struct SEEN {
        int failed = 1, reached_exit = 0, stops = 0, fixtures = 0, checks = 0, matches = 0, kick_offs = 0;
        int full_times = 0, least_commentary = -1, results = 0, saved = 0, asked_exit = 0;
        int day = -1, year = -1, slot = -1;
        // The title band and the menu bar's date of the screen it was saved on.
        std::string club, last, saved_title, saved_date;
    };
    SEEN seen;
    static UserWalk* walking;

    // The user's turn, called after an event once no input or step waits.
    std::function<void()> user;
    int cooldown = 0;
    long user_events = 0;

    void SetUp() override {
        SetupWalk::SetUp();
        if (IsSkipped()) return;
        walking = this;
        manager->per_event_callback = [] { walking->after_event_as_user(); };
    }
    void TearDown() override {
        walking = nullptr;
        SetupWalk::TearDown();
    }

    void after_event_as_user() {
        const bool busy = pressed || !inputs.empty() || !steps.empty();
        after_event();
        // The road of steps keeps its own bound; the user's walk its own.
        if (!busy) events = 0;
        if (busy || !user) return;
        if (++user_events > 3000000) {
            ADD_FAILURE() << "the walk took too many events; last on \"" << seen.last << "\"";
            finish_child(3);
        }
        if (manager->current_view().redraw || !manager->current_screen()) return;
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        user();
    }

    std::string text_of(int16_t i) { return shown().valid_item(i) ? shown().items[i].given_text() : ""; }
    int16_t item_at(int x0, int y0, int x1, int y1) {
        for (int16_t i = 0; i < shown().item_count; ++i) {
            const GUIO& g = shown().items[i];
            if (g.x0 == x0 && g.y0 == y0 && g.x1 == x1 && g.y1 == y1) return i;
        }
        return -1;
    }
    static // The text without the blanks either side of it.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}
bool ends_with(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    bool clickable(int16_t i) { return shown().valid_item(i) && (shown().items[i].flags & GUIO_CLICKABLE); }
    // News that waits on his answer holds the game until he responds: a
    // click on its Respond, when Continue cannot be clicked.
    bool respond_on_news() {
        for (int16_t i : with_text("Respond"))
            if (clickable(i)) {
                act(i);
                return true;
            }
        return false;
    }
    bool can_continue() {
        for (int16_t i : with_text("Continue\nGame"))
            if (shown().items[i].command_id == 1000 && clickable(i)) return true;
        return false;
    }
    // A click, then a few events' wait for the screen's answer.
    void act(int16_t i) {
        click(i);
        cooldown = 3;
    }
    // Opens a menu of the menu bar and, once it is shown, clicks its entry.
    void choose_from_menu(const std::string& menu, const std::string& entry) {
        for (int16_t i : with_text(entry))
            if (shown().items[i].x1 > shown().items[i].x0 && clickable(i)) {
                act(i);
                return;
            }
        act(item(menu));
    }

    // The child's report; any code but 0 ends the child at once.
    void finish_child(int code) {
        seen.failed = testing::Test::HasFailure() ? 1 : 0;
        seen.day = current_date.day;
        seen.year = current_date.year;
        seen.slot = time_of_day;
        qx3_staff* m = get_human_manager_slot(0);
        seen.club = m && m->club_contracted ? m->club_contracted->name : "";
        std::ofstream out(temp.file("seen.txt"));
        for (int v : {seen.failed, seen.reached_exit, seen.stops, seen.fixtures, seen.checks, seen.matches,
                      seen.kick_offs, seen.full_times, seen.least_commentary, seen.results, seen.saved,
                      seen.asked_exit, seen.day, seen.year, seen.slot})
            out << v << ' ';
        out << '\n' << seen.club << '\n' << seen.last << '\n' << seen.saved_title << '\n' << seen.saved_date << '\n';
        out.close();
        if (code != 0) {
            std::fflush(nullptr);
            ::_exit(code);
        }
    }
    bool read_seen() {
        std::ifstream in(temp.file("seen.txt"));
        for (int* v : {&seen.failed, &seen.reached_exit, &seen.stops, &seen.fixtures, &seen.checks, &seen.matches,
                       &seen.kick_offs, &seen.full_times, &seen.least_commentary, &seen.results, &seen.saved,
                       &seen.asked_exit, &seen.day, &seen.year, &seen.slot})
            in >> *v;
        in.ignore(2, '\n');
        std::getline(in, seen.club);
        std::getline(in, seen.last);
        std::getline(in, seen.saved_title);
        for (std::string line; std::getline(in, line);) seen.saved_date += (seen.saved_date.empty() ? "" : "\n") + line;
        return !seen.club.empty() || seen.day >= 0;
    }

    // His game's command line (seed 13), the menu bar and screens of the
    // match day, and room on the disk and in memory.
    // The next click of a re-pick on his club screen's Squad view, or -1:
    // the selection bar's cell of a picked player who cannot play (his
    // status cell, after his slot cell, starts "Inj", "Sus" or "Abs"), else
    // an empty "Pkd" cell of one who can while the side is short.
    int16_t repick_action() {
        auto unavailable = [&](int16_t k) {
            const std::string t = text_of(static_cast<int16_t>(k + 1));
            return t.rfind("Inj", 0) == 0 || t.rfind("Sus", 0) == 0 || t.rfind("Abs", 0) == 0;
        };
        auto cell = [&](int16_t i) { return shown().items[i].x1 > shown().items[i].x0 && clickable(i); };
        std::vector<int16_t> bar;
        int in_side = -20;
        for (int16_t i = 0; i < shown().item_count; ++i) {
            if (shown().items[i].command_id != 10) continue;
            ++in_side;
            if (bar.size() < 20) {
                bar.push_back(i);
                continue;
            }
            if (!unavailable(i)) continue;
            for (int16_t b : bar)
                if (text_of(b) == text_of(i) && cell(b)) return b;
        }
        if (in_side >= 20) return -1;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == 11 && cell(i) && !unavailable(i)) return i;
        return -1;
    }
    void prepare_his_game(int seed = 13) {
        keep_command_line(("-dontcheckram -seed " + std::to_string(seed)).c_str());
        bind_menubar_to_match_day();
        install_match_screens();
        game_steps.free_disk_mb = [] { return 4096; };
        game_steps.available_memory_mb = [] { return 4096; };
        menubar_services.free_disk_mb = [] { return 4096; };
        menubar_services.available_memory_mb = [] { return 4096; };
    }
    // Through the start menu to his first day: England's leagues, his name,
    // his club, Take Control, Yes, Finish. He is the first human manager.
    void start_his_game(qx3_staff*& m) {
        steps = {
            {"Setup Game", nullptr, [&] { click("Start New Game"); }},
            {"Select League(s)", nullptr,
             [&] {
                 const qx3_nation& england = database.nations[well_known::ENGLAND];
                 if (!(england.league_selection & 0x02)) click(england.name);
             }},
            {"Select League(s)", nullptr, [&] { click("Next"); }},
            {"Enter Name", nullptr,
             [&] {
                 type("Alex");
                 key(9);
                 type("Moor");
                 key(9);
                 click("Next");
             }},
            {"Select Nationality", nullptr, [&] { click("Next"); }},
            {"Select Team", nullptr, [&] { click(std::string("  ") + CLUB); }},
            {"", [&] { EXPECT_TRUE(has_text("Take Control")); }, [&] { click("Take Control"); }},
            {"Please Confirm", nullptr, [&] { click("Yes"); }},
            {"Manager Status", nullptr, [&] { click("Finish"); }},
        };
        testing::internal::CaptureStderr();
        const int ready = run_pre_game_setup();
        const std::string reports = testing::internal::GetCapturedStderr();
        ASSERT_EQ(ready, 1) << reports;
        ASSERT_TRUE(steps.empty()) << "stopped before \"" << steps.front().heading << "\"";
        m = get_human_manager_slot(0);
        ASSERT_TRUE(m && m->club_contracted);
        ASSERT_STREQ(m->club_contracted->name, CLUB);
    }

    void play_to_exit();
};
UserWalk* UserWalk::walking = nullptr;

// The child: the new game, the days, his matches, the save and the exit.
void UserWalk::play_to_exit() {
    // A player of the side he picks on his first day may be hurt before his
    // match: the team check refuses the side, and he picks again; the view
    // may open his tactics after an injury, and he keeps them.
    prepare_his_game(13);
    // The exit is the program's own; the child tells what it saw first.
    menubar_services.exit_program = [] {
        walking->seen.reached_exit = 1;
        walking->finish_child(0);
        std::fflush(nullptr);
        menubar_services_defaults.exit_program();
    };

    // The road to his first day.
    qx3_staff* m = nullptr;
    start_his_game(m);
    if (HasFatalFailure()) return;
    std::string reports;
    const DATE first_day = current_date;

    // Then screen by screen as they come. What is done on a screen in one
    // state is counted once, however often the user looks at it.
    const SCREEN* acted_on = nullptr;
    std::string acted_state;
    auto first_time = [&](const std::string& state) {
        const bool fresh = manager->current_screen() != acted_on || state != acted_state;
        acted_on = manager->current_screen();
        acted_state = state;
        return fresh;
    };
    const MATCH_DAY_ENTRY* watched = nullptr;
    std::string home_name, away_name, shown_result, last_line;
    int lines = 0, picked = 0, refusals = 0, repicks = 0;
    bool fast = false, typed_name = false, picking = true, repicking = false;
    user = [&] {
        SCREEN* s = manager->current_screen();
        const std::string h = heading();
        seen.last = h;
        if (s->build == draw_match_view_screen) {
            seen.last = "the match view";
            const MATCH_DAY_ENTRY* e = manager->get_pointer_parameter<MATCH_DAY_ENTRY>(match_page::FIXTURE_ENTRY);
            const int16_t control = item_at(5, 100, 85, 143);
            const std::string state = text_of(control);
            const std::string minute = text_of(item_at(5, 10, 85, 53));
            const std::string home_score = text_of(item_at(399, 15, 439, 65));
            const std::string away_score = text_of(item_at(745, 15, 785, 65));
            if (e != watched) {
                watched = e;
                ++seen.matches;
                lines = 0;
                home_name = text_of(item_at(100, 10, 444, 70));
                away_name = text_of(item_at(446, 10, 790, 70));
                EXPECT_TRUE(home_name == std::string("  ") + CLUB || away_name == std::string("  ") + CLUB)
                    << home_name << " v " << away_name;
            }
            // The score shown is the detail record's.
            if (e && e->stats && (state == "Pause\nMatch" || state == "Continue\nGame")) {
                const int home = e->stats->u8(MATCH_STATS_RECORD::side_at(0) + match_stats_layout::side::goals);
                const int away = e->stats->u8(MATCH_STATS_RECORD::side_at(1) + match_stats_layout::side::goals);
                EXPECT_EQ(home_score, std::to_string(home)) << "in minute " << minute;
                EXPECT_EQ(away_score, std::to_string(away)) << "in minute " << minute;
            }
            // The commentary line while the match is played.
            const std::string line = text_of(static_cast<int16_t>(manager->get_parameter(match_page::COMMENTARY_ITEM)));
            // At Very Fast a quick machine can play the match between two
            // looks, so every state of the view counts its line.
            if (!line.empty() && line != last_line) {
                ++lines;
                last_line = line;
            }
            if (state == "Kick Off\nMatch") {
                EXPECT_EQ(minute, "0");
                // The space bar, step by step to Very Fast.
                for (int16_t i : with_text("  Very Fast")) fast = fast || (shown().items[i].flags & 0x2000);
                if (!fast) {
                    type(" ");
                    cooldown = 3;
                    return;
                }
                if (first_time(state)) ++seen.kick_offs;
                act(control);
            } else if (state == "Re-start\nMatch") {
                EXPECT_GE(std::atoi(minute.c_str()), 45);
                if (first_time(state)) ++seen.kick_offs;
                act(control);
            } else if (state == "Resume\nMatch") {
                // The match stopped for him (a substitution he had to make):
                // he plays on.
                act(control);
            } else if (state == "Continue\nGame") {
                if (first_time(state)) {
                    ++seen.full_times;
                    EXPECT_GE(std::atoi(minute.c_str()), 90);
                    EXPECT_TRUE(has_text("Full Time"));
                    shown_result = home_score + " - " + away_score;
                    if (seen.least_commentary < 0 || lines < seen.least_commentary) seen.least_commentary = lines;
                }
                act(control);
            }
            return;
        }
        // The view opens his tactics by itself after an injury or a
        // sending-off: he keeps them as they are.
        if (s->answer == handle_tactics_screen) {
            act(item("Ok"));
            return;
        }
        if (s->build == draw_team_selection_check_screen) {
            const bool fresh_check = first_time(h);
            if (h != "Please Confirm") {
                std::string texts;
                for (int16_t i = 0; i < shown().item_count; ++i)
                    if (!text_of(i).empty()) texts += "[" + text_of(i) + "]";
                // A player he picked is hurt or banned since: Ok takes him
                // back to his club screen, where he picks again.
                const bool unavailable = texts.find("injured") != std::string::npos ||
                                         texts.find("banned") != std::string::npos;
                if (unavailable && ++refusals <= 3 && item("Ok") >= 0) {
                    repicks = 0;
                    repicking = true;
                    act(item("Ok"));
                    return;
                }
                ADD_FAILURE() << "the team check refuses his side: " << texts;
                finish_child(4);
            }
            if (fresh_check) ++seen.checks;
            // After the notes of the check (his captain) the question's blank
            // is the panel's hard one.
            EXPECT_TRUE(has_text("Proceed to the match ?") || has_text("Proceed to the match|?"));
            act(item("Yes"));
            return;
        }
        if (h == "Enter File Name") {
            // The save's file browser: a name, then Ok.
            if (!typed_name) {
                typed_name = true;
                type(SAVE_NAME);
                cooldown = 3;
                return;
            }
            seen.saved = 1;
            act(item("Ok"));
            return;
        }
        if (has_text("Exit the game ?")) {
            seen.asked_exit = 1;
            act(item("Yes"));
            return;
        }
        const bool fresh = first_time(h);
        if (fresh && (ends_with(h, " Fixtures") || ends_with(h, " Fixture"))) ++seen.fixtures;
        if ((ends_with(h, " Results") || ends_with(h, " Result")) && !shown_result.empty()) {
            // His result in the list, as the view showed it.
            // The two clubs, then the scores either side of the colon.
            std::vector<std::string> texts;
            for (int16_t i = 0; i < shown().item_count; ++i)
                if (!text_of(i).empty()) texts.push_back(text_of(i));
            for (size_t i = 0; i + 4 < texts.size(); ++i)
                if (texts[i] == home_name.substr(2) && texts[i + 1] == away_name.substr(2)) {
                    EXPECT_EQ(trimmed(texts[i + 2]) + " - " + trimmed(texts[i + 4]), shown_result);
                    ++seen.results;
                    shown_result.clear();
                }
        }
        // An ordinary stop shows the day in the menu bar, his team selection
        // the fixture.
        const bool stop = h.empty() && text_of(item_at(5, 10, 85, 53)).find(" v\n") == std::string::npos;
        if (stop && fresh) ++seen.stops;
        if (repicking && s->build == draw_club_screen) {
            // One click at a time: a picked player marked "Inj", "Sus" or
            // "Abs" leaves the side through his slot in the selection bar
            // (his row may be scrolled out), then players who can play fill
            // the empty slots.
            const int16_t action = repick_action();
            if (action >= 0 && ++repicks < 60) {
                act(action);
                return;
            }
            repicking = false;
        }
        if (stop && picking) {
            // His club screen's Squad view at his first stop: he picks his
            // team by clicking the players' empty "Pkd" cells, twenty of them
            // (the empty slots of his formation, then the bench).
            if (s->build == draw_club_screen && picked < 20)
                for (int16_t i = 0; i < shown().item_count; ++i)
                    if (shown().items[i].command_id == 11 && shown().items[i].x1 > shown().items[i].x0 &&
                        clickable(i) && !left_out_of_sheet(cs_from_data<qx3_staff>(shown().items[i].data))) {
                        ++picked;
                        act(i);
                        return;
                    }
            picking = false;
            EXPECT_GE(picked, 11) << "his team was not picked on his club screen";
        }
        if (stop && seen.full_times > 0 && current_date.days_since(first_day) >= 7 && can_continue()) {
            // A stop a week after the first: the game is saved and left.
            if (!seen.saved) {
                seen.saved_title = text_of(item_at(100, 10, 790, 70));
                seen.saved_date = text_of(item_at(5, 10, 85, 53));
            }
            choose_from_menu("Game\nOptions", seen.saved ? "Exit Game" : "Save Game");
            return;
        }
        if (can_continue()) act(item("Continue\nGame"));
        else if (respond_on_news()) return;
    };
    stop_date = current_date;
    if (fresh_game) announce_opening_fixtures();
    forget_calendar_year();
    testing::internal::CaptureStderr();
    // England's season opens in mid-August, four weeks after the game's
    // first day: the walk has sixty days for his first matches and the week after.
    for (int pass = 0; pass < 3 * 60; ++pass) run_calendar_pass();
    reports = testing::internal::GetCapturedStderr();
    ADD_FAILURE() << "the walk did not reach the exit in 60 days; on \"" << seen.last << "\"\n"
                  << reports.substr(0, 3000);
    finish_child(3);
}

TEST_F(UserWalk, NewGameHisFirstMatchesInTheViewThenSaveExitAndRestore) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        play_to_exit();
        finish_child(5);
    }
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 4800 && done == 0; ++i) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the game did not end within 480 s";
    }
    ASSERT_TRUE(read_seen()) << "the walk wrote no report";
    std::printf("%s: %d matches watched, at least %d commentary lines each; saved on \"%s\"\n", CLUB, seen.matches,
                seen.least_commentary, seen.saved_date.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the exit code; last on \"" << seen.last << "\"";
    EXPECT_EQ(seen.failed, 0) << "the walk failed (see above)";
    EXPECT_EQ(seen.reached_exit, 1);
    EXPECT_GE(seen.stops, 2) << "his first day and a stop a week later";
    // Each of his matches: its fixtures, the check, the kick-off and the
    // re-start, commentary, full time and the result.
    EXPECT_GE(seen.matches, 1) << "no match of his club in the view";
    EXPECT_GE(seen.fixtures, seen.matches) << "the match-day fixtures screens";
    EXPECT_EQ(seen.checks, seen.matches);
    EXPECT_EQ(seen.kick_offs, 2 * seen.matches);
    EXPECT_EQ(seen.full_times, seen.matches);
    EXPECT_GE(seen.least_commentary, 1) << "commentary lines of each match";
    EXPECT_EQ(seen.results, seen.matches) << "his results among the results";
    EXPECT_EQ(seen.saved, 1);
    EXPECT_EQ(seen.asked_exit, 1);
    EXPECT_EQ(seen.club, CLUB);
    // Without a good ending and a saved game there is nothing to restore:
    // the restore's screens would wait for a file that is not there.
    if (HasFailure() || !seen.saved || !seen.reached_exit) FAIL() << "the child's walk failed; no restore tried";

    // Started again: Restore Saved Game, the saved game in the browser, Ok.
    steps = {
        {"Setup Game", nullptr, [&] { click("Restore Saved Game"); }},
        {"Select File", nullptr,
         [&] {
             int16_t entry = -1;
             for (int16_t i : with_text(SAVE_NAME))
                 if (shown().items[i].command_id != 0 && entry < 0) entry = i;
             ASSERT_GE(entry, 0) << "the saved game is not listed";
             click(entry);
         }},
        {"Select File", nullptr, [&] { click("Ok"); }},
    };
    testing::internal::CaptureStderr();
    const int ready = run_pre_game_setup();
    std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ready, 1) << reports;
    EXPECT_TRUE(steps.empty()) << "stopped before \"" << (steps.empty() ? "" : steps.front().heading) << "\"";
    EXPECT_EQ(restored_game, 1);
    // The same date, time of day and club as when it was saved.
    EXPECT_EQ(current_date.day, seen.day);
    EXPECT_EQ(current_date.year, seen.year);
    EXPECT_EQ(time_of_day, seen.slot);
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->club_contracted);
    EXPECT_STREQ(m->club_contracted->name, CLUB);
    EXPECT_EQ(m->club_contracted->manager, m);
    EXPECT_STREQ(m->first_name->name, "Alex");
    // His turn shows him the screen he saved on, with its date; Continue
    // ends it.
    game_steps.free_disk_mb = [] { return 4096; };
    game_steps.available_memory_mb = [] { return 4096; };
    menubar_services.free_disk_mb = [] { return 4096; };
    menubar_services.available_memory_mb = [] { return 4096; };
    std::string title, date;
    // Continue first shows him each unread message that still asks for his
    // attention (the ban news, say); Continue again once he has read it.
    int continues = 0;
    user = [&] {
        if (!can_continue()) return;
        if (title.empty()) {
            title = text_of(item_at(100, 10, 790, 70));
            date = text_of(item_at(5, 10, 85, 53));
        }
        if (++continues > 40) {
            ADD_FAILURE() << "Continue did not end his turn; on \"" << text_of(item_at(100, 10, 790, 70)) << "\"";
            finish_child(3);
        }
        act(item("Continue\nGame"));
    };
    DATE stop = current_date;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(run_human_managers_turn(stop));
    reports = testing::internal::GetCapturedStderr();
    user = nullptr;
    EXPECT_EQ(title, seen.saved_title);
    EXPECT_EQ(date, seen.saved_date);
    EXPECT_FALSE(seen.saved_date.empty());
    EXPECT_EQ(reports, "");
}


// The user's tactics: at his first stop he opens his tactics (as his club
// screen's tactics page does), drags a forward's marker to the centre of
// midfield, gives a player Mixed passing and makes another captain, Ok; in
// his first match he asks for his tactics, the view opens them at the next
// dead ball, he drags a substitute onto a starter, Ok, Yes, and resumes:
// the commentary tells the substitution, the engine has the player on and
// the detail record holds his minute. After the match his tactics slot and
// team sheet keep the changes, and a save and load keep the sheet.
TEST_F(UserWalk, HisTacticsChangedBeforeAMatchAndASubstituteBroughtOnInIt) {
    prepare_his_game();
    qx3_staff* m = nullptr;
    start_his_game(m);
    if (HasFatalFailure()) return;
    qx3_club* club = m->club_contracted;
    std::string reports;

    enum PHASE { AT_STOP, EDITING, TO_MATCH, IN_MATCH, SUBSTITUTING, RESUMING, AFTER_MATCH, DONE, FINISHED } phase = AT_STOP;
    int edit_step = 0, sub_step = 0, sub_on = -1, sub_off = -1, minute = -1, captain_id = -1;
    int picked = 0;
    bool picking = true;
    bool told = false, asked = false;
    std::string sub_name;
    const MATCH_DAY_ENTRY* entry = nullptr;
    auto on_tactics = [&] { return manager->current_screen() && manager->current_screen()->answer == handle_tactics_screen; };
    auto state = [&] { return manager->get_pointer_parameter<TACTICS_SCREEN_STATE>(0); };
    auto with_command = [&](int32_t command, ITEM_DATA data) -> int16_t {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command && shown().items[i].data == data) return i;
        return -1;
    };
    user = [&] {
        SCREEN* s = manager->current_screen();
        const std::string h = heading();
        seen.last = h;
        if (phase == AT_STOP && can_continue()) {
            // First he picks his team on his club screen's Squad view, by
            // the players' empty "Pkd" cells (his formation, then the bench).
            if (picking && s->build == draw_club_screen && picked < 20)
                for (int16_t i = 0; i < shown().item_count; ++i)
                    if (shown().items[i].command_id == 11 && shown().items[i].x1 > shown().items[i].x0 &&
                        clickable(i) && !left_out_of_sheet(cs_from_data<qx3_staff>(shown().items[i].data))) {
                        ++picked;
                        act(i);
                        return;
                    }
            if (picking) {
                picking = false;
                EXPECT_GE(picked, 11) << "his team was not picked on his club screen";
            }
            // His club screen's tactics page: his side, editable.
            ASSERT_EQ(open_tactics_screen(club, 0, nullptr, 1, -1, 0), 1);
            manager->current_view().redraw = 1;
            phase = EDITING;
            return;
        }
        if (phase == EDITING && on_tactics()) {
            switch (edit_step++) {
            case 0: drag(with_command(TACTICS_CMD_MARKER, 9), with_command(TACTICS_CMD_PITCH, 0)); cooldown = 3; return;
            case 1:
                EXPECT_EQ(state()->working.formation.positions[9], POS_M | POS_C) << "the forward moved";
                drag(item("capt"), with_command(TACTICS_CMD_ROW, 3));
                cooldown = 3;
                return;
            case 2:
                captain_id = state()->get_slot_player(3, 0) ? state()->get_slot_player(3, 0)->id : -1;
                EXPECT_EQ(state()->working.captain, captain_id);
                click("View");
                click_when_shown(" Passing");
                cooldown = 3;
                return;
            case 3: {
                const int16_t cell = with_command(TACTICS_CMD_INSTRUCTION, (5 << 6) | 1);
                ASSERT_GE(cell, 0) << "the passing value of row 5";
                act(cell);
                return;
            }
            default:
                EXPECT_EQ(state()->working.formation.player_instructions[5][0] & 0x1F, 0x2u);
                act(item("Ok"));
                phase = TO_MATCH;
                return;
            }
        }
        if (s && s->build == draw_team_selection_check_screen) {
            act(item("Yes"));
            return;
        }
        if (s && s->build == draw_match_view_screen) {
            const MATCH_DAY_ENTRY* e = manager->get_pointer_parameter<MATCH_DAY_ENTRY>(match_page::FIXTURE_ENTRY);
            entry = e;
            const int16_t control = item_at(5, 100, 85, 143);
            const std::string st = text_of(control);
            const std::string line = text_of(static_cast<int16_t>(manager->get_parameter(match_page::COMMENTARY_ITEM)));
            if (!sub_name.empty() && line.find("comes on for") != std::string::npos) told = true;
            if (phase < IN_MATCH) phase = IN_MATCH;
            if (st == "Kick Off\nMatch" || st == "Re-start\nMatch") {
                act(control);
                return;
            }
            if (phase == IN_MATCH && st == "Pause\nMatch" && !asked && e && e->stats &&
                e->stats->i16(match_stats_layout::last_minute) >= 5) {
                // His tactics button: the view opens them at a dead ball.
                const int16_t button = with_command(1, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(club)));
                ASSERT_GE(button, 0);
                asked = true;
                act(button);
                return;
            }
            if (phase == RESUMING && st == "Resume\nMatch") {
                const QX3_MATCH_ENGINE* engine = e->engine.get();
                const int side = e->copy.home == club ? 0 : 1;
                EXPECT_LE(static_cast<uint8_t>(const_cast<QX3_MATCH_ENGINE*>(engine)->get_player(side, sub_on)->slot), 10)
                    << "the engine has him on";
                EXPECT_EQ(static_cast<uint8_t>(const_cast<QX3_MATCH_ENGINE*>(engine)->get_player(side, sub_off)->slot), 252);
                phase = AFTER_MATCH;
                act(control);
                return;
            }
            if (phase == AFTER_MATCH && st == "Resume\nMatch") {
                act(control);
                return;
            }
            // After the substitution the rest of the match at Very Fast: the
            // space bar steps the speed.
            if (phase == AFTER_MATCH && st == "Pause\nMatch") {
                bool fast = false;
                for (int16_t i : with_text("  Very Fast")) fast = fast || (shown().items[i].flags & 0x2000);
                if (!fast) {
                    type(" ");
                    cooldown = 3;
                    return;
                }
            }
            if (st == "Continue\nGame") {
                if (phase == AFTER_MATCH && e && e->stats) {
                    const int side = e->copy.home == club ? 0 : 1;
                    const size_t at = MATCH_STATS_RECORD::player_at(side, sub_on);
                    EXPECT_EQ(static_cast<int8_t>(e->stats->u8(at + match_stats_layout::player::minute_on)), minute)
                        << "the detail record holds his minute";
                    phase = DONE;
                }
                act(control);
            }
            return;
        }
        if (on_tactics() && phase == IN_MATCH && state() && state()->engine) {
            TACTICS_SCREEN_STATE* t = state();
            if (sub_step++ == 0) {
                for (int r = 11; r < 20 && sub_on < 0; ++r)
                    if (t->is_slot_on_bench(r, 0)) sub_on = r;
                sub_off = 7;
                ASSERT_GE(sub_on, 0);
                drag(with_command(TACTICS_CMD_LABEL, sub_on), with_command(TACTICS_CMD_LABEL, sub_off));
                cooldown = 3;
                return;
            }
            EXPECT_EQ(t->working.substitution_count, 1);
            minute = t->working.match_players[sub_on].minute_on;
            char name[TACTICS_NAME_SIZE] = {};
            database.get_staff_name(t->working.match_players[sub_on].staff, name, sizeof name, 5);
            EXPECT_NE(name[0], 0) << "the substitute has a name";
            sub_name = name;
            phase = SUBSTITUTING;
            act(item("Ok"));
            return;
        }
        if (phase == SUBSTITUTING && h == "Please Confirm") {
            phase = RESUMING;
            act(item("Yes"));
            return;
        }
        // Later in the match the view opens his tactics by itself after an
        // injury or a sending-off: he keeps them as they are.
        if (phase == AFTER_MATCH && on_tactics()) {
            act(item("Ok"));
            return;
        }
        if (phase == AFTER_MATCH && h == "Please Confirm") {
            act(item("Yes"));
            return;
        }
        if (phase == DONE && can_continue()) {
            act(item("Continue\nGame"));
            phase = FINISHED;
            return;
        }
        if (can_continue()) act(item("Continue\nGame"));
        else respond_on_news();
    };
    stop_date = current_date;
    announce_opening_fixtures();
    forget_calendar_year();
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 3 * 60 && phase <= DONE; ++pass) run_calendar_pass();
    reports = testing::internal::GetCapturedStderr();
    user = nullptr;
    ASSERT_GT(phase, DONE) << "the walk stopped at phase " << phase << " on \"" << seen.last << "\"\n"
                           << reports.substr(0, 3000);
    EXPECT_TRUE(told) << "the commentary tells the substitution of " << sub_name;
    (void)entry;
    // His slot and his team sheet keep the changes.
    human_manager->select_tactics_slot(0, club, m);
    FORMATION* slot = human_manager->get_current_tactics(m);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->positions[9], POS_M | POS_C);
    EXPECT_EQ(slot->player_instructions[5][0] & 0x1F, 0x2u);
    EXPECT_EQ(tactics->get_captain(club, 0), captain_id);
    TEAM_SHEET before;
    ASSERT_TRUE(tactics->copy_team_sheet(before, club, 0));
    // A save and a load keep the sheet.
    const std::string path = temp.file("tactics_walk.sav");
    testing::internal::CaptureStderr();
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1);
    destroy_game_data(0);
    ASSERT_EQ(load_game_data(path.c_str()), 1);
    reports = testing::internal::GetCapturedStderr();
    qx3_staff* again = get_human_manager_slot(0);
    ASSERT_TRUE(again && again->club_contracted);
    TEAM_SHEET after;
    ASSERT_TRUE(tactics->copy_team_sheet(after, again->club_contracted, 0));
    uint8_t a[TEAM_SHEET_SIZE], b[TEAM_SHEET_SIZE];
    encode_team_sheet(before, a);
    encode_team_sheet(after, b);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    human_manager->select_tactics_slot(0, again->club_contracted, again);
    EXPECT_EQ(human_manager->get_current_tactics(again)->player_instructions[5][0] & 0x1F, 0x2u);
}

}  // namespace
