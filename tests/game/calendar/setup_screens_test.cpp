// The start menu's layout on the back surface, "-load" at the first event,
// the quick-start batch, and the Manager Status and password rules.
#include "Database.h"
#include "Setup_screens.h"
#include "club_screens.h"
#include "comp.h"
#include "display_paint.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_settings.h"
#include "Database_staff.h"
#include "game_state.h"
#include "hall_of_fame.h"
#include "human_manager.h"
#include "input_state.h"
#include "menubar.h"
#include "os.h"
#include "startup.h"
#include "well_known.h"
#include "network.h"
#include "utils.h"
#include "zipdir.h"
#include "../lib/graphics_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class SetupScreens : public testing::Test {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> data, tmp, qstart, prefs;
    std::unique_ptr<ScopedCwd> cwd;
    std::unique_ptr<SCREEN_MANAGER> manager;

    void SetUp() override {
        fs::create_directories(temp.file("tmp"));
        fs::create_directories(temp.file("qstart"));
        data = std::make_unique<ScopedEnv>("QX3_DATA", QX_MINI_WORLD_DIR);
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.file("tmp").c_str());
        qstart = std::make_unique<ScopedEnv>("QX3_QSTART", temp.file("qstart").c_str());
        prefs = std::make_unique<ScopedEnv>("QX3_PREFS", temp.path().c_str());
        cwd = std::make_unique<ScopedCwd>(temp.path());
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        init_standard_colours();
        game_file_services.free_disk_mb = [] { return 4096; };
        game_file_services.available_memory_mb = [] { return 4096; };
        game_setup_services.show_progress = [](const char*, int, int) {};
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        manager = std::make_unique<SCREEN_MANAGER>();
        keep_command_line("");
    }
    void TearDown() override {
        destroy_game_data(1);
        reset_game_state();
        delete human_manager;
        human_manager = nullptr;
        game_started = 0;
        master_password[0] = 0;
        message_screen_state = 0;
        manager.reset();
    }
    bool has_world() { return fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat"); }
    DISPLAY& shown() { return *manager->current_display(); }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
    int16_t find(const std::string& text) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (std::string(shown().items[i].given_text()) == text) return i;
        return -1;
    }
    // A new game on England, saved to a file of the kind; no game afterwards.
    std::string saved_game(const char* name, int kind) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
        database.nations[well_known::ENGLAND].league_selection = 2;
        default_nation = &database.nations[well_known::ENGLAND];
        leagues_selected = foreground_leagues = 1;
        EXPECT_EQ(new_game(), 1);
        const std::string path = temp.file(name);
        EXPECT_EQ(save_game_data(path.c_str(), kind), 1);
        destroy_game_data(0);
        reset_game_state();
        testing::internal::GetCapturedStderr();
        return path;
    }
};

TEST_F(SetupScreens, TheStartMenuLaysOutItsItemsAndButtonsInTheirPlaces) {
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 0);
    manager->set_screen_picture(":");  // no picture
    // The background alone, then the whole screen: what the items drew.
    shown().reset(1);
    shown().draw(0, 0, 799, 599);
    std::vector<uint16_t> plain(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) plain[y * 800 + x] = read_screen_pixel(x, y);
    build();
    shown().draw(0, 0, 799, 599);
    auto drawn_in = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += read_screen_pixel(x, y) != plain[y * 800 + x];
        return n;
    };
    const char* items[9] = {"Start New Game", "Quick Start Game", "Restore Saved Game", "Delete Saved Game",
                            "Network Play", "Game Settings", "Hall Of Fame", "Game Credits", "Web Sites"};
    int previous_bottom = 144;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(items[i]);
        const int16_t it = find(items[i]);
        ASSERT_GE(it, 0);
        const GUIO& g = shown().items[it];
        // Inside the list (110,145)-(780,535), one row each, top to bottom.
        EXPECT_GE(g.x0, 110);
        EXPECT_LE(g.x1, 780);
        EXPECT_GT(g.y0, previous_bottom - 1);
        EXPECT_LE(g.y1, 535);
        EXPECT_EQ(shown().get_item_command(it), i + 1);
        previous_bottom = g.y1;
        // The item's box is drawn on the back surface.
        EXPECT_GT(drawn_in(g.x0, g.y0, g.x1, g.y1), 0);
    }
    EXPECT_GT(previous_bottom, 500);  // the rows fill the list
    // The title band and the heading.
    const int16_t title = find("Quixmoor 2000/01");
    ASSERT_GE(title, 0);
    EXPECT_EQ(shown().items[title].x0, 100);
    EXPECT_EQ(shown().items[title].y0, 10);
    EXPECT_EQ(shown().items[title].x1, 790);
    EXPECT_EQ(shown().items[title].y1, 70);
    const int16_t heading = find("Setup Game");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(shown().items[heading].y0, 80);
    EXPECT_EQ(shown().items[heading].y1, 125);
    // Back (disabled: the first screen) and Next in the bottom bar.
    for (const char* t : {"Back", "Next"}) {
        const int16_t b = find(t);
        ASSERT_GE(b, 0) << t;
        const GUIO& g = shown().items[b];
        EXPECT_GE(g.x0, 100);
        EXPECT_LE(g.x1, 790);
        EXPECT_GE(g.y0, 555);
        EXPECT_LE(g.y1, 590);
        EXPECT_GT(drawn_in(g.x0, g.y0, g.x1, g.y1), 0);
    }
    EXPECT_EQ(shown().get_item_command(find("Back")), 0);
    EXPECT_EQ(shown().get_item_command(find("Next")), -3);
    // The menu bar's strip on the left; nothing else is drawn outside the
    // bands: between the bar and the list, right of the list, and between
    // the list and the bottom bar.
    EXPECT_GT(drawn_in(0, 0, 89, 599), 0);
    EXPECT_EQ(drawn_in(90, 0, 99, 599), 0);
    EXPECT_EQ(drawn_in(791, 0, 799, 599), 0);
    EXPECT_EQ(drawn_in(100, 127, 790, 143), 0);
    EXPECT_EQ(drawn_in(100, 537, 790, 553), 0);
    EXPECT_GT(drawn_in(100, 10, 790, 70), 0);    // the title
    EXPECT_GT(drawn_in(100, 80, 790, 125), 0);   // the heading
}

TEST_F(SetupScreens, WithoutTheNetworkItsItemIsGreyAndHasNoCommand) {
    network_available = 0;
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 0);
    build();
    EXPECT_EQ(shown().get_item_command(find("Network Play")), 0);
    network_available = 1;
}

TEST_F(SetupScreens, LoadRestoresTheSavedGameAtTheFirstEventOnly) {
    if (!has_world()) GTEST_SKIP() << "no mini world";
    const std::string path = saved_game("Week One.sav", 22);
    keep_command_line(("-windowed -load \"" + path + "\"").c_str());
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(handle_setup_game_menu(-1), ANSWER_REDRAW);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(restored_game, 1);
    ASSERT_TRUE(database.nations);
    EXPECT_NE(lower_command_line.find("+load"), std::string::npos);
    EXPECT_EQ(lower_command_line.find("-load"), std::string::npos);
    // With nobody in play, the Manager Status and the adding of a manager.
    EXPECT_EQ(manager->current_screen()->build, draw_enter_name_screen);
    // A later event loads nothing.
    destroy_game_data(0);
    restored_game = 0;
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 0);
    EXPECT_EQ(handle_setup_game_menu(-1), 0);
    EXPECT_EQ(database.nations, nullptr);
    EXPECT_EQ(restored_game, 0);
}

TEST_F(SetupScreens, ALoadNameOfAnotherKindIsIgnored) {
    keep_command_line("-load notes.txt");
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 0);
    EXPECT_EQ(handle_setup_game_menu(-1), 0);
    EXPECT_EQ(database.nations, nullptr);
}

TEST_F(SetupScreens, TheQuickStartBatchBuildsOnlyTheMissingFiles) {
    if (!has_world()) GTEST_SKIP() << "no mini world";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
    const std::string eng = database.nations[well_known::ENGLAND].three_letter_name;
    free_database();
    testing::internal::GetCapturedStderr();
    fs::create_directories(temp.file("auto"));
    std::ofstream(temp.file("auto/england.cfg")) << "FOREGROUND_LEAGUES=" << eng << "\n";
    std::ofstream(temp.file("auto/ready.cfg")) << "FOREGROUND_LEAGUES=" << eng << "\n";
    std::ofstream(temp.file("qstart/ready.qst")) << "kept";
    std::ofstream(temp.file("quick_start.cfg")) << "# batch\nauto_setup=auto/*.cfg\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(process_quick_start_file(), 1);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(zget_kind(temp.file("qstart/england.qst").c_str()), 23) << reports;
    std::ifstream kept(temp.file("qstart/ready.qst"));
    std::string word;
    kept >> word;
    EXPECT_EQ(word, "kept");
    EXPECT_EQ(database.nations, nullptr);
    // A file that selects nothing fails the batch with a report.
    std::ofstream(temp.file("auto/none.cfg")) << "BACKGROUND_LEAGUES=" << eng << "\n";
    std::ofstream(temp.file("quick_start.cfg")) << "AUTO_SETUP=auto/none.cfg\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(process_quick_start_file(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

class ManagerScreens : public SetupScreens {
protected:
    qx3_staff* m = nullptr;
    void SetUp() override {
        SetupScreens::SetUp();
        if (!has_world()) GTEST_SKIP() << "no mini world";
        testing::internal::CaptureStderr();
        ASSERT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
        testing::internal::GetCapturedStderr();
        human_manager = new HUMAN_MANAGER();
        m = get_human_manager_slot(0);
        m->classification = 1;
    }
};

TEST_F(ManagerScreens, FinishIsBlockedByANotPlayingManagerOrALockedHoliday) {
    struct Case {
        int not_playing, holiday;
        const char* password;
        bool finish;
        const char* state;
    };
    const Case cases[] = {{0, 0, "", true, "Playing"},
                          {1, 0, "", false, "Not Playing"},
                          {1, 0, "pw", false, "Not Playing (locked)"},
                          {0, 1, "", true, "On Holiday"},
                          {0, 1, "pw", false, "On Holiday"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        human_manager->set_not_playing(m, c.not_playing);
        human_manager->set_on_holiday(m, c.holiday);
        std::snprintf(human_manager->get_password(m), 51, "%s", c.password);
        manager->clear_history();
        open_manager_status_screen();
        build();
        const int16_t finish = find("Finish");
        ASSERT_GE(finish, 0);
        EXPECT_EQ(shown().get_item_command(finish), c.finish ? 25 : 0);
        EXPECT_GE(find(c.state), 0);
        EXPECT_EQ(shown().get_item_command(find("Back")), 0);
        // The first answer sees the values as drawn; a change rebuilds.
        EXPECT_EQ(handle_manager_status_screen(-1), 0);
        human_manager->set_not_playing(m, !c.not_playing);
        EXPECT_EQ(handle_manager_status_screen(-1), ANSWER_REBUILD);
    }
}

TEST_F(ManagerScreens, ThePasswordOrTheMasterPasswordResumesControl) {
    std::snprintf(human_manager->get_password(m), 51, "%s", "Secret");
    struct Case {
        const char* master;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"", "Secret", true}, {"", "secret", false}, {"", "", false},
                          {"Boss", "Boss", true}, {"Boss", "boss", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::snprintf(master_password, sizeof master_password, "%s", c.master);
        human_manager->set_not_playing(m, 1);
        manager->current_view().manager = nullptr;
        manager->clear_history();
        open_manager_status_screen();
        ASSERT_TRUE(manager->go_to_screen(draw_enter_password_screen, handle_enter_password_screen, 1));
        manager->set_parameter(0, SCREEN_MANAGER::to_param(m));
        std::snprintf(human_manager->get_password_entry(m), 51, "%s", c.typed);
        build();
        const int16_t ok = find("Ok");
        ASSERT_GE(ok, 0);
        if (!c.typed[0]) {
            EXPECT_EQ(shown().get_item_command(ok), 0);  // disabled while empty
            continue;
        }
        ASSERT_EQ(shown().get_item_command(ok), 36);
        const int32_t code = handle_enter_password_screen(ok);
        if (c.accepted) {
            EXPECT_EQ(code, ANSWER_CLOSE_MAIN);
            EXPECT_EQ(human_manager->is_not_playing(m), 0);
            EXPECT_EQ(manager->current_view().manager, m);
        } else {
            EXPECT_EQ(code, ANSWER_REDRAW);
            EXPECT_STREQ(last_message_label, "Incorrect Password");
            EXPECT_STREQ(human_manager->get_password_entry(m), "");
            EXPECT_EQ(human_manager->is_not_playing(m), 1);
        }
    }
}

TEST_F(ManagerScreens, EnterNameNextChecksTheNamesAndThePasswords) {
    m->classification = 5;
    manager->current_view().manager = m;
    struct Case {
        const char* first;
        const char* second;
        const char* password;
        const char* typed;
        const char* label;  // null: Select Nationality
    };
    const Case cases[] = {{"A", "B", "", "", nullptr},
                          {"A", "B", "pw", "pw", nullptr},
                          {"A", "B", "pw", "", "Passwords Don't Match"},
                          {"A", "", "", "", "Second Name Is Blank"},
                          {"", "", "", "", "Names Are Blank"},
                          {"", "B", "", "", "First Name Is Blank"},
                          {" ", " ", "", "x", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.second + "|" + c.password + "|" + c.typed);
        manager->clear_history();
        ASSERT_TRUE(manager->go_to_screen(draw_enter_name_screen, handle_enter_name_screen, 1));
        manager->set_parameter(0, 0);
        std::snprintf(m->first_name->name, 51, "%s", c.first);
        std::snprintf(m->second_name->name, 51, "%s", c.second);
        std::snprintf(human_manager->get_password(m), 51, "%s", c.password);
        std::snprintf(human_manager->get_password_entry(m), 51, "%s", c.typed);
        last_message_label[0] = 0;
        build();
        EXPECT_EQ(handle_enter_name_screen(find("Next")), ANSWER_REDRAW);
        if (c.label) {
            EXPECT_STREQ(last_message_label, c.label);
        } else {
            EXPECT_STREQ(last_message_label, "");
            EXPECT_EQ(manager->current_screen()->build, draw_select_nationality_screen);
        }
    }
    // Cancel on a display with one view frees the slot and closes.
    manager->clear_history();
    ASSERT_TRUE(manager->go_to_screen(draw_enter_name_screen, handle_enter_name_screen, 1));
    manager->set_parameter(0, 0);
    build();
    EXPECT_EQ(handle_enter_name_screen(find("Cancel")), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(m->classification, 0);
    EXPECT_EQ(manager->current_view().manager, nullptr);
}

}  // namespace

namespace {

TEST_F(SetupScreens, SeedFromTheCommandLineGivesTheGamesIdAndItsDraws) {
    ScopedEnv run("QX3_RUN_MS", "0");
    std::vector<int32_t> draws[2];
    for (int run_number = 0; run_number < 2; ++run_number) {
        keep_command_line("-windowed -seed 42");
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_pre_game_setup(), 0);  // the run time is over at once
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(unique_game_id, 42);
        EXPECT_EQ(current_date, DATE::from_day_of_year(0, 2000));
        EXPECT_EQ(save_game_version, -SAVE_GAME_VERSION);
        for (int i = 0; i < 5; ++i) draws[run_number].push_back(get_random(1000));
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_TRUE(fs::is_directory(temp.file("qstart")));
}

TEST_F(SetupScreens, AFirstRunOpensTheSettingsBeforeTheMenu) {
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 1);
    build();
    // The first-run mark covers the whole screen with an area of kind 1.
    bool covered = false;
    for (int16_t a = 0; a < shown().area_count; ++a)
        covered |= shown().areas[a].x0 == 0 && shown().areas[a].y0 == 0 && shown().areas[a].x1 >= 799 &&
                   shown().areas[a].y1 >= 599;
    EXPECT_TRUE(covered);
    last_game_settings_mode = -1;
    EXPECT_EQ(handle_setup_game_menu(-1), ANSWER_REDRAW);
    EXPECT_EQ(last_game_settings_mode, 0);
    EXPECT_EQ(manager->get_parameter(0), 0);
    EXPECT_EQ(handle_setup_game_menu(-1), 0);
}

TEST_F(SetupScreens, ANetworkGameThatCannotOpenShowsItsMessage) {
    struct Case {
        int32_t mode;
        const char* label;
        const char* text;
    };
    const Case cases[] = {{0, "Unable To Create", "The network game \"Cup Night\" could not be created."},
                          {1, "Unable To Join", "The network game \"Cup Night\" could not be joined."}};
    for (const Case& c : cases) {
        manager->network.reset();
        EXPECT_EQ(open_network_game(c.mode, "Cup Night"), ANSWER_REDRAW);
        EXPECT_STREQ(last_message_label, c.label);
        EXPECT_STREQ(last_message_text, c.text);
        EXPECT_EQ(manager->hosting, c.mode == 0 ? 1 : 0);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_network_game(0, nullptr), 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(ManagerScreens, PlayBeginsAtOnceUnlessAManagerIsLocked) {
    // No password: he gets this display's view and play begins.
    EXPECT_EQ(prepare_human_managers(), 0);
    EXPECT_EQ(manager->current_view().manager, m);
    EXPECT_EQ(human_manager->not_playing_count(), 0);
    // A password: he is marked not playing and the Manager Status is due.
    manager->current_view().manager = nullptr;
    std::snprintf(human_manager->get_password(m), 51, "%s", "pw");
    EXPECT_EQ(prepare_human_managers(), 1);
    EXPECT_EQ(human_manager->is_not_playing(m), 1);
    EXPECT_EQ(manager->current_view().manager, nullptr);
    // On holiday with a password he only waits.
    human_manager->set_not_playing(m, 0);
    human_manager->set_on_holiday(m, 1);
    EXPECT_EQ(prepare_human_managers(), 1);
    EXPECT_EQ(human_manager->is_not_playing(m), 0);
}

TEST_F(ManagerScreens, SelectTeamListsTheNationsActiveClubsWithoutNationalSides) {
    qx3_nation* england = &database.nations[well_known::ENGLAND];
    england->league_selection = 2;
    default_nation = england;
    leagues_selected = foreground_leagues = 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(new_game(), 1);
    testing::internal::GetCapturedStderr();
    m = get_human_manager_slot(0);
    ASSERT_TRUE(manager->go_to_screen(draw_select_team_screen, handle_select_team_screen, 0));
    manager->set_parameter(0, SCREEN_MANAGER::to_param(england));
    build();
    EXPECT_LT(find("Nation"), 0);  // one foreground nation: no menu
    int clubs = 0;
    for (int16_t i = 0; i < shown().item_count; ++i) {
        if (shown().get_item_command(i) != 2005) continue;
        const std::string text = shown().items[i].given_text();
        if (text.rfind("  ", 0) != 0) continue;
        ++clubs;
        const qx3_club* c = reinterpret_cast<qx3_club*>(static_cast<intptr_t>(shown().get_item_data(i)));
        EXPECT_EQ(c->nation, england);
        EXPECT_FALSE(is_national_team(c));
    }
    EXPECT_GT(clubs, 0);
    EXPECT_EQ(shown().get_item_command(find("Next")), 0);  // Next disabled
    foreground_leagues = 2;
    build();
    EXPECT_GE(find("Nation"), 0);
}

}  // namespace

namespace {

// Every text of the shown screen, one after the other.
std::string all_texts(const DISPLAY& d) {
    std::string out;
    for (int16_t i = 0; i < d.item_count; ++i) out += std::string(d.items[i].given_text()) + "\n";
    return out;
}

TEST_F(ManagerScreens, EveryScreenThatShowsAClubShowsItsName) {
    qx3_nation* england = &database.nations[well_known::ENGLAND];
    england->league_selection = 2;
    default_nation = england;
    leagues_selected = foreground_leagues = 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(new_game(), 1);
    testing::internal::GetCapturedStderr();
    m = get_human_manager_slot(0);
    // Select Team: "  " and the club's short name (form 1).
    ASSERT_TRUE(manager->go_to_screen(draw_select_team_screen, handle_select_team_screen, 0));
    manager->set_parameter(0, SCREEN_MANAGER::to_param(england));
    build();
    qx3_club* club = nullptr;
    int names = 0;
    for (int16_t i = 0; i < shown().item_count; ++i) {
        if (shown().get_item_command(i) != 2005) continue;
        const std::string text = shown().items[i].given_text();
        if (text.rfind("  ", 0) != 0) continue;
        qx3_club* c = reinterpret_cast<qx3_club*>(static_cast<intptr_t>(shown().get_item_data(i)));
        ASSERT_TRUE(c);
        EXPECT_EQ(text, std::string("  ") + c->short_name);
        EXPECT_GT(text.size(), 2u);
        if (!club) club = c;
        ++names;
    }
    ASSERT_GT(names, 0);
    ASSERT_STRNE(club->name, "");
    // The confirmation names the club in full (form 3).
    open_take_control_screen(club);
    build();
    const std::string asked = all_texts(shown());
    EXPECT_NE(asked.find(std::string("Take control of ") + club->name + " ?"), std::string::npos) << asked;
    // The club screen's title is its full name.
    open_club_screen(club, 0, 0, 0, 0);
    build();
    EXPECT_GE(find(club->name), 0) << all_texts(shown());
    // Manager Status: his club's short name; the resume confirmation: its name.
    m->classification = 1;
    m->club_contracted = club;
    manager->clear_history();
    open_manager_status_screen();
    build();
    EXPECT_GE(find(club->short_name), 0) << all_texts(shown());
    ASSERT_TRUE(manager->go_to_screen(draw_resume_control_screen, handle_resume_control_screen, 1));
    manager->set_parameter(0, SCREEN_MANAGER::to_param(m));
    build();
    const std::string resume = all_texts(shown());
    EXPECT_NE(resume.find(std::string("Resume control of ") + club->name + " ?"), std::string::npos) << resume;
}

}  // namespace

namespace {

TEST_F(ManagerScreens, BackLeavesTheHallOfFameAndEveryClubScreen) {
    HALL_OF_FAME* saved = hall_of_fame;
    testing::internal::CaptureStderr();
    hall_of_fame = new HALL_OF_FAME();
    testing::internal::GetCapturedStderr();
    auto back_answer = [&]() -> int32_t {
        build();
        const int16_t back = find("Back");
        if (back < 0) return 1;
        EXPECT_EQ(shown().get_item_command(back), ANSWER_BACK);
        return manager->current_screen()->answer(back);
    };
    // The Hall of Fame over the start menu.
    ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
    manager->set_parameter(0, 0);
    open_hall_of_fame_screen();
    EXPECT_EQ(back_answer(), ANSWER_BACK);
    // The club screen opened from Select Team.
    qx3_club* club = &database.clubs[0];
    ASSERT_TRUE(manager->go_to_screen(draw_select_team_screen, handle_select_team_screen, 0));
    manager->set_parameter(0, SCREEN_MANAGER::to_param(&database.nations[well_known::ENGLAND]));
    open_club_screen(club, 0, 0, 0, 0);
    EXPECT_EQ(back_answer(), ANSWER_BACK);
    // Once the game runs, the manager's club from Manager Status; Manager
    // Status itself is the first screen: its Back is disabled.
    game_started = 1;
    m->club_contracted = club;
    manager->clear_history();
    open_manager_status_screen();
    build();
    EXPECT_EQ(shown().get_item_command(find("Back")), 0);
    open_club_screen(club, 0, 0, 0, 0);
    EXPECT_EQ(back_answer(), ANSWER_BACK);
    delete hall_of_fame;
    hall_of_fame = saved;
}

}  // namespace

namespace {

TEST_F(SetupScreens, StartMenuFileItemsOpenTheBrowserWithTheirTitle) {
    for (const char* item_text : {"Quick Start Game", "Restore Saved Game", "Delete Saved Game"}) {
        SCOPED_TRACE(item_text);
        manager->clear_history();
        ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
        manager->set_parameter(0, 0);
        build();
        const int16_t item = find(item_text);
        ASSERT_GE(item, 0);
        EXPECT_EQ(handle_setup_game_menu(item), ANSWER_REDRAW);
        EXPECT_EQ(manager->current_screen()->build, build_file_browser_screen);
        EXPECT_STREQ(last_message_label, "Select File");
        build();
        EXPECT_GE(find(item_text), 0);
        EXPECT_GE(find("Cancel"), 0);
        EXPECT_GE(find("Ok"), 0);
    }
}

TEST_F(SetupScreens, StartMenuItemsWhoseScreensAreMissingSaySo) {
    struct Case {
        const char* item;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"Game Credits", "Game Credits", "The game credits are not available in this version of the game."},
        {"Web Sites", "Web Sites", "The web sites are not available in this version of the game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        manager->clear_history();
        ASSERT_TRUE(manager->go_to_screen(draw_setup_game_menu, handle_setup_game_menu, 0));
        manager->set_parameter(0, 0);
        build();
        const int16_t item = find(c.item);
        ASSERT_GE(item, 0);
        last_message_label[0] = last_message_text[0] = 0;
        EXPECT_EQ(handle_setup_game_menu(item), ANSWER_REDRAW);
        EXPECT_STREQ(last_message_label, c.label);
        EXPECT_STREQ(last_message_text, c.text);
        // The message is the screen now, with its "Ok".
        ASSERT_NE(manager->current_screen()->build, draw_setup_game_menu);
        build();
        EXPECT_GE(find("Ok"), 0);
        // The panel's lines, read as one text.
        std::string shown_text;
        for (char ch : all_texts(shown())) {
            const char k = ch == '\n' ? ' ' : ch;
            if (k != ' ' || (!shown_text.empty() && shown_text.back() != ' ')) shown_text += k;
        }
        EXPECT_NE(shown_text.find(c.text), std::string::npos) << shown_text;
    }
}

}  // namespace

namespace {

// The bar's answer to a key bound to a command (no item clicked).
int32_t menubar_key_command(int32_t command) {
    screen_manager().pending_command = static_cast<int16_t>(command);
    const int32_t r = handle_menubar_command(-1);
    screen_manager().pending_command = 0;
    return r;
}

TEST_F(ManagerScreens, TheSetupBarOffersAddManagerWhereManagerStatusAsksForIt) {
    qx3_nation* england = &database.nations[well_known::ENGLAND];
    england->league_selection = 2;
    default_nation = england;
    leagues_selected = foreground_leagues = 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(new_game(), 1);
    testing::internal::GetCapturedStderr();
    mark_setup_game_ready();
    // No manager yet: Manager Status points to "Add Manager", which the bar
    // offers.
    open_manager_status_screen();
    build();
    const int16_t add = find("Add\nManager");
    ASSERT_GE(add, 0);
    EXPECT_EQ(shown().get_item_command(add), 1019);
    EXPECT_LT(shown().items[add].x1, 90);
    EXPECT_GE(find("<<<"), 0);
    EXPECT_GE(find(">>>"), 0);
    EXPECT_EQ(manager->current_screen()->answer(add), ANSWER_REDRAW);
    ASSERT_EQ(manager->current_screen()->build, draw_enter_name_screen);
    qx3_staff* adding = manager->current_view().manager;
    ASSERT_TRUE(adding);
    EXPECT_EQ(adding->classification, 5);
    // While he is being created nothing more is added; Cancel frees him.
    build();
    EXPECT_EQ(shown().get_item_command(find("Cancel")), 27);
    EXPECT_EQ(menubar_key_command(1019), 0);
    EXPECT_EQ(manager->current_screen()->answer(find("Cancel")), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(adding->classification, 0);
    EXPECT_EQ(manager->current_view().manager, nullptr);
    // A manager marked not playing greys it.
    qx3_staff* other = get_human_manager_slot(1);
    other->classification = 1;
    human_manager->set_not_playing(other, 1);
    manager->clear_history();
    open_manager_status_screen();
    build();
    ASSERT_GE(find("Add\nManager"), 0);
    EXPECT_EQ(shown().get_item_command(find("Add\nManager")), 0);
    EXPECT_EQ(menubar_key_command(1019), 0);
}

TEST_F(ManagerScreens, InTheDemoManagerStatusContinuesByItselfAfterFiveSeconds) {
    m->classification = 0;
    game_started = 1;
    open_manager_status_screen();
    build();
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);  // just built
    menubar_last_build_ms -= 6000;
    left_button_down = 1;  // a held button starts the wait again
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);
    left_button_down = 0;
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);
    menubar_last_build_ms -= 6000;
    EXPECT_EQ(manager->current_screen()->answer(-1), ANSWER_CONTINUE);
    // A display that serves a manager waits for him.
    manager->current_view().manager = m;
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);
    manager->current_view().manager = nullptr;
    // Before the game runs Finish is the way on.
    game_started = 0;
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);
}

}  // namespace
