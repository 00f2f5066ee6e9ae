// The network play screens on the headless display: the menu's items, the
// host's game name, and the joining PC's list, which a host on this PC
// (loopback only) answers.
#include "Database.h"
#include "Setup_screens.h"
#include "comp.h"
#include "file_screens.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_settings.h"
#include "game_setup.h"
#include "game_state.h"
#include "human_manager.h"
#include "menubar.h"
#include "network.h"
#include "network_setup.h"
#include "startup.h"
#include "utils.h"
#include "well_known.h"
#include "../lib/graphics_fixture.h"
#include "../lib/net_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class NetworkSetup : public testing::Test {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> data, tmp, qstart, prefs, port;
    std::unique_ptr<ScopedCwd> cwd;
    std::unique_ptr<SCREEN_MANAGER> manager;

    void SetUp() override {
        net_test::use_loopback_only();
        fs::create_directories(temp.file("tmp"));
        fs::create_directories(temp.file("qstart"));
        data = std::make_unique<ScopedEnv>("QX3_DATA", QX_MINI_WORLD_DIR);
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.file("tmp").c_str());
        qstart = std::make_unique<ScopedEnv>("QX3_QSTART", temp.file("qstart").c_str());
        prefs = std::make_unique<ScopedEnv>("QX3_PREFS", temp.path().c_str());
        port = std::make_unique<ScopedEnv>("QX3_PORT", std::to_string(net_test::free_port()).c_str());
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
        game_config = new GAME_CONFIG();
        game_config->loaded = 1;
        network_game_name[0] = 0;
        network_host = 0;
        message_screen_state = 0;
        last_message_label[0] = last_message_text[0] = 0;
    }
    void TearDown() override {
        clear_message_result(true);
        destroy_game_data(1);
        reset_game_state();
        delete human_manager;
        human_manager = nullptr;
        game_started = 0;
        network_host = 0;
        network_game_name[0] = 0;
        delete game_config;
        game_config = nullptr;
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
    int16_t with_command(int32_t command) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command) return i;
        return -1;
    }
    int32_t answer(int16_t item) { return manager->current_screen()->answer(item); }
    // The next event's answer when the screen carries no clicked item: the
    // pending command of the display stands for it.
    int32_t answer_command(int32_t command) {
        manager->pending_command = static_cast<int16_t>(command);
        const int32_t r = manager->current_screen()->answer(0);
        manager->pending_command = 0;
        return r;
    }
    // The file browser opened over the screen; its closing is stood for
    // here: the screen below becomes the current one again.
    void close_browser_stand_in() {
        MANAGER_VIEW& v = manager->current_view();
        ASSERT_TRUE(v.current && v.current->previous);
        ASSERT_EQ(v.current->build, build_file_browser_screen);
        v.current = v.current->previous;
    }
    // The browser left its choice: the re-entered screen's answer.
    int32_t reenter_with_choice(int32_t state, const std::string& path) {
        message_screen_state = state;
        message_screen_answer = reinterpret_cast<intptr_t>(strdup(path.c_str()));
        manager->reentered = 1;
        const int32_t r = manager->current_screen()->answer(-1);
        manager->reentered = 0;
        return r;
    }
    void open_list_screen() {
        ASSERT_TRUE(manager->go_to_screen(draw_network_play_menu, handle_network_play_menu, 0));
        build();
        ASSERT_EQ(answer(with_command(CMD_JOIN_NETWORK_GAME)), ANSWER_REDRAW);
        build();
    }
    // Polls the host and the joining PC until the list holds count games.
    bool list_reaches(NETWORK& host, int count) {
        return net_test::wait_for(
            [&] {
                host.poll(nullptr, nullptr);
                manager->network->poll(nullptr, nullptr);
                return manager->network->servers.count == count;
            },
            5000);
    }
};

TEST_F(NetworkSetup, TheMenuOffersFourWaysAndEachOpensItsScreenWithAnEmptyName) {
    ASSERT_TRUE(manager->go_to_screen(draw_network_play_menu, handle_network_play_menu, 0));
    build();
    EXPECT_GE(find("Quixmoor 2000/01"), 0);
    EXPECT_GE(find("Network Play"), 0);
    // Next is shown but inactive.
    const int16_t next = find("Next");
    ASSERT_GE(next, 0);
    EXPECT_EQ(shown().items[next].command_id, 0);
    struct Case {
        const char* item;
        int32_t command;
        SCREEN_BUILD opened;
        SCREEN_PARAM p0, p1;
    };
    const Case cases[] = {
        {"Start Network Game", 16, draw_network_game_name_screen, 0, 0},
        {"Quick Start Network Game", 17, draw_network_game_name_screen, 1, 1},
        {"Restore Network Game", 18, draw_network_game_name_screen, 1, 0},
        {"Join Network Game", 19, draw_network_game_list_screen, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(manager->go_to_screen(draw_network_play_menu, handle_network_play_menu, 0));
        build();
        const int16_t i = find(c.item);
        ASSERT_GE(i, 0);
        EXPECT_EQ(shown().items[i].command_id, c.command);
        const AREA& list = shown().areas[shown().items[i].area];
        EXPECT_EQ(list.x0, 110);
        EXPECT_EQ(list.y0, 145);
        EXPECT_EQ(list.x1, 780);
        EXPECT_EQ(list.y1, 535);
        std::strcpy(network_game_name, "left over");
        EXPECT_EQ(answer(i), ANSWER_REDRAW);
        EXPECT_EQ(manager->current_screen()->build, c.opened);
        EXPECT_EQ(manager->get_parameter(0), c.p0);
        if (c.opened == draw_network_game_name_screen) EXPECT_EQ(manager->get_parameter(1), c.p1);
        EXPECT_STREQ(network_game_name, "");
    }
    ASSERT_TRUE(manager->go_to_screen(draw_network_play_menu, handle_network_play_menu, 0));
    build();
    EXPECT_EQ(answer_command(ANSWER_FORWARD), 0);
}

TEST_F(NetworkSetup, TheGameNameScreenOpensTheNetworkAndNextNeedsAName) {
    ASSERT_TRUE(manager->go_to_screen(draw_network_game_name_screen, handle_network_game_name_screen, 0));
    manager->set_parameter(0, 1);
    manager->set_parameter(1, 1);
    restored_game = 1;
    network_host = 1;
    ASSERT_FALSE(manager->network);
    build();
    EXPECT_TRUE(manager->network);
    EXPECT_EQ(restored_game, 0);
    EXPECT_EQ(network_host, 0);
    EXPECT_GE(find("Enter Network Game Name"), 0);
    const int16_t field = with_command(CMD_NETWORK_NAME_TYPED);
    ASSERT_GE(field, 0);
    const GUIO& f = shown().items[field];
    EXPECT_EQ(f.x0, 150);
    EXPECT_EQ(f.y0, 310);
    EXPECT_EQ(f.x1, 740);
    EXPECT_EQ(f.y1, 370);
    EXPECT_EQ(f.edit_buffer, network_game_name);
    EXPECT_EQ(f.text_limit(), 50);
    // Next is inactive without a name; pressed anyway it only redraws.
    EXPECT_EQ(shown().items[find("Next")].command_id, 0);
    EXPECT_EQ(answer_command(ANSWER_FORWARD), ANSWER_REBUILD);
    EXPECT_EQ(network_host, 0);
    EXPECT_EQ(answer(field), ANSWER_REBUILD);
    // With a name Next is active; for a quick start the game is offered
    // once the browser's file is loaded.
    std::strcpy(network_game_name, "Cup Night");
    build();
    EXPECT_EQ(shown().items[find("Next")].command_id, ANSWER_FORWARD);
    EXPECT_EQ(answer_command(ANSWER_FORWARD), ANSWER_REDRAW);
    close_browser_stand_in();
    EXPECT_EQ(network_host, 1);
    // Back closes the network the screen opened.
    EXPECT_EQ(answer_command(ANSWER_BACK), ANSWER_BACK);
    EXPECT_FALSE(manager->network);
}

TEST_F(NetworkSetup, NextOnANewNetworkGameGoesToTheLeagueSelection) {
    if (!has_world()) GTEST_SKIP() << "no mini world";
    ASSERT_TRUE(manager->go_to_screen(draw_network_game_name_screen, handle_network_game_name_screen, 0));
    manager->set_parameter(0, 0);
    manager->set_parameter(1, 0);
    build();
    std::strcpy(network_game_name, "League Night");
    testing::internal::CaptureStderr();
    EXPECT_EQ(answer_command(ANSWER_FORWARD), ANSWER_REDRAW);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(network_host, 1);
    EXPECT_EQ(manager->current_screen()->build, draw_league_selection_screen);
}

TEST_F(NetworkSetup, AQuickStartChosenInTheBrowserIsLoadedAndOfferedUnderItsName) {
    if (!has_world()) GTEST_SKIP() << "no mini world";
    // A quick-start file of a new game on England without human managers.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
    database.nations[well_known::ENGLAND].league_selection = 2;
    default_nation = &database.nations[well_known::ENGLAND];
    leagues_selected = foreground_leagues = 1;
    ASSERT_EQ(new_game(), 1);
    const std::string path = temp.file("qstart/night.qst");
    ASSERT_EQ(save_game_data(path.c_str(), 23), 1);
    destroy_game_data(0);
    reset_game_state();
    testing::internal::GetCapturedStderr();

    ASSERT_TRUE(manager->go_to_screen(draw_network_game_name_screen, handle_network_game_name_screen, 0));
    manager->set_parameter(0, 1);
    manager->set_parameter(1, 1);
    build();
    std::strcpy(network_game_name, "Night Game");
    ASSERT_EQ(answer_command(ANSWER_FORWARD), ANSWER_REDRAW);
    close_browser_stand_in();
    // The browser leaves its choice; the re-entered screen takes it.
    testing::internal::CaptureStderr();
    const int32_t r = reenter_with_choice(4, path);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, ANSWER_REDRAW) << reports;
    EXPECT_EQ(message_screen_state, 0);
    EXPECT_EQ(message_screen_answer, 0);
    EXPECT_EQ(fresh_game, 1);
    ASSERT_TRUE(manager->network);
    EXPECT_EQ(manager->network->is_hosting(), 1);
    EXPECT_EQ(manager->network->is_open(), 1);
    EXPECT_EQ(manager->hosting, 1);

    // A PC on the network hears the game under its name.
    int ok = 0;
    NETWORK listener(&ok, nullptr, nullptr, get_network_port());
    ASSERT_EQ(ok, 1);
    listener.broadcast_request();
    ASSERT_TRUE(net_test::wait_for(
        [&] {
            manager->network->poll(nullptr, nullptr);
            listener.poll(nullptr, nullptr);
            return listener.servers.count > 0;
        },
        5000));
    EXPECT_STREQ(listener.servers.entries[0].game_name, "Night Game");
}

TEST_F(NetworkSetup, ARestoredGameWithAManagerInPlayIsOfferedAndHeMustResumeControl) {
    if (!has_world()) GTEST_SKIP() << "no mini world";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
    database.nations[well_known::ENGLAND].league_selection = 2;
    default_nation = &database.nations[well_known::ENGLAND];
    leagues_selected = foreground_leagues = 1;
    ASSERT_EQ(new_game(), 1);
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_TRUE(m);
    qx3_club* club = nullptr;
    for (int32_t i = 0; i < database.club_count && !club; ++i)
        if (database.clubs[i].nation == &database.nations[well_known::ENGLAND]) club = &database.clubs[i];
    ASSERT_TRUE(club);
    m->classification = 1;
    appoint_human_manager(m, club);
    const std::string path = temp.file("derby.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1);
    destroy_game_data(0);
    reset_game_state();
    delete human_manager;
    human_manager = nullptr;
    testing::internal::GetCapturedStderr();

    ASSERT_TRUE(manager->go_to_screen(draw_network_game_name_screen, handle_network_game_name_screen, 0));
    manager->set_parameter(0, 1);
    manager->set_parameter(1, 0);
    build();
    std::strcpy(network_game_name, "Derby");
    ASSERT_EQ(answer_command(ANSWER_FORWARD), ANSWER_REDRAW);
    close_browser_stand_in();
    ASSERT_EQ(network_host, 1);
    // The managers' own record is not read back by the load yet: a fresh
    // one stands in for it.
    human_manager = new HUMAN_MANAGER();
    testing::internal::CaptureStderr();
    const int32_t r = reenter_with_choice(5, path);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, ANSWER_REDRAW) << reports;
    EXPECT_EQ(restored_game, 1);
    EXPECT_STREQ(game_config->saved_game_name, "derby");
    ASSERT_TRUE(manager->network);
    EXPECT_EQ(manager->network->is_hosting(), 1);
    // In a network game every manager in play resumes control first.
    qx3_staff* restored = get_human_manager_slot(0);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->classification, 1);
    ASSERT_TRUE(human_manager);
    EXPECT_EQ(human_manager->is_not_playing(restored), 1);
    EXPECT_EQ(manager->current_screen()->build, draw_manager_status_screen);
}

TEST_F(NetworkSetup, ALoadThatLacksDiskOrMemoryShowsItsScreenWithTheFilesReason) {
    struct Case {
        int32_t state;  // 4 quick start, 5 saved game
        bool disk_short;
        SCREEN_BUILD shown;
        int32_t reason;
    };
    const Case cases[] = {{4, true, draw_disk_full_screen, 0},
                          {5, true, draw_disk_full_screen, 1},
                          {4, false, draw_no_memory_screen, 0},
                          {5, false, draw_no_memory_screen, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.disk_short);
        disk_full_flag = no_memory_flag = 0;
        game_file_services.free_disk_mb = [&] { return c.disk_short ? 10 : 4096; };
        game_file_services.available_memory_mb = [&] { return c.disk_short ? 4096 : 10; };
        ASSERT_TRUE(manager->go_to_screen(draw_network_game_name_screen, handle_network_game_name_screen, 0));
        manager->set_parameter(0, 1);
        manager->set_parameter(1, c.state == 4 ? 1 : 0);
        EXPECT_EQ(reenter_with_choice(c.state, temp.file(c.state == 4 ? "some.qst" : "some.sav")), ANSWER_REDRAW);
        EXPECT_EQ(message_screen_answer, 0);
        EXPECT_EQ(manager->current_screen()->build, c.shown);
        EXPECT_EQ(manager->get_parameter(0), c.reason);
    }
    disk_full_flag = no_memory_flag = 0;
}

TEST_F(NetworkSetup, TheListRedrawsWhenAGameAnswersAndAChosenRowFillsTheName) {
    int ok = 0;
    NETWORK host(&ok, nullptr, nullptr, get_network_port());
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(host.open_game(0, "Cup Night"), 1);
    open_list_screen();
    ASSERT_TRUE(manager->network);
    EXPECT_GE(find("Select Network Game"), 0);
    EXPECT_GE(find("Join :"), 0);
    const int16_t refresh = find("Refresh");
    ASSERT_GE(refresh, 0);
    EXPECT_EQ(shown().items[refresh].command_id, CMD_REFRESH_GAME_LIST);
    EXPECT_EQ(shown().items[refresh].x0, 655);
    EXPECT_EQ(shown().items[refresh].y0, 145);
    const int16_t field = with_command(CMD_JOIN_NAME_TYPED);
    ASSERT_GE(field, 0);
    EXPECT_EQ(shown().items[field].edit_buffer, network_game_name);
    EXPECT_EQ(manager->get_parameter(0), 0);
    // Six empty rows before any answer.
    EXPECT_EQ(with_command(CMD_LISTED_GAME), -1);

    // The discovery request sent on drawing is answered.
    ASSERT_TRUE(list_reaches(host, 1));
    EXPECT_EQ(answer(find("Join :")), ANSWER_REBUILD);
    build();
    EXPECT_EQ(manager->get_parameter(0), 1);
    const int16_t row = find("Cup Night");
    ASSERT_GE(row, 0);
    EXPECT_EQ(shown().items[row].command_id, CMD_LISTED_GAME);
    // Nothing changed: an event is answered as itself.
    EXPECT_EQ(answer(find("Join :")), 0);
    EXPECT_EQ(answer(row), ANSWER_REBUILD);
    EXPECT_STREQ(network_game_name, "Cup Night");
    build();
    EXPECT_EQ(shown().items[find("Next")].command_id, ANSWER_FORWARD);

    // Refresh empties the list and asks again; the answer comes back.
    EXPECT_EQ(answer(find("Refresh")), ANSWER_REBUILD);
    EXPECT_EQ(manager->network->servers.count, 0);
    build();
    ASSERT_TRUE(list_reaches(host, 1));
    EXPECT_EQ(answer_command(ANSWER_BACK), ANSWER_REBUILD) << "a changed list is drawn first";
    build();

    // Back stops the network.
    EXPECT_EQ(answer_command(ANSWER_BACK), ANSWER_BACK);
    EXPECT_FALSE(manager->network);
}

TEST_F(NetworkSetup, AFailedJoinShowsItsMessageAndAsksForGamesAgain) {
    int ok = 0;
    NETWORK host(&ok, nullptr, nullptr, get_network_port());
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(host.open_game(0, "Cup Night"), 1);
    open_list_screen();
    ASSERT_TRUE(list_reaches(host, 1));
    build();
    // Without a name Next only redraws.
    EXPECT_EQ(answer_command(ANSWER_FORWARD), ANSWER_REBUILD);
    EXPECT_STREQ(last_message_label, "");
    // A typed name that no game has and that is no address.
    std::strcpy(network_game_name, "Nowhere");
    EXPECT_EQ(answer_command(ANSWER_FORWARD), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "Unable To Join");
    EXPECT_STREQ(last_message_text, "The network game \"Nowhere\" could not be joined.");
    ASSERT_TRUE(manager->network);
    EXPECT_EQ(manager->network->servers.count, 0);
    // The fresh request is answered by the host.
    EXPECT_TRUE(list_reaches(host, 1));
}

TEST(ListedGameName, APeersNameIsCopiedBoundedAndTerminated) {
    char long_name[80];
    std::memset(long_name, 'x', sizeof long_name);  // no terminator at all
    struct Case {
        const char* given;
        int size;
        std::string expected;
    };
    const Case cases[] = {
        {"Cup Night", 50, "Cup Night"},
        {long_name, 80, std::string(50, 'x')},
        {long_name, 50, std::string(50, 'x')},
        {long_name, 12, std::string(12, 'x')},
        {"", 50, ""},
        {nullptr, 50, ""},
    };
    for (const Case& c : cases) {
        char out[51];
        std::memset(out, '#', sizeof out);
        copy_listed_game_name(out, c.given, c.size);
        EXPECT_EQ(std::string(out), c.expected);
    }
}

}  // namespace
