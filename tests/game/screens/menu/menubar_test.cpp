#include "menubar.h"

#include "../../../lib/TempFolder.h"
#include "../../database/accessor_fixture.h"
#include "Setup_screens.h"
#include "display.h"
#include "file_screens.h"
#include "fixture.h"
#include "game_config.h"
#include "game_state.h"
#include "human_manager.h"
#include "input_state.h"
#include "match_day.h"
#include "people_screens.h"
#include "scrman.h"
#include "startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the bar asked to open, and the clock it read.
struct CALLS {
    std::vector<int32_t> opened;  // commands and link kinds
    std::vector<ITEM_DATA> data;
    std::vector<std::pair<int32_t, int32_t>> args;
    std::vector<std::string> saved;
    int32_t save_result = 1;
    int options_saved = 0, restarts = 0, exits = 0, latest_scores = 0, past_transfers = 0, match_reports = 0;
    int64_t now_ms = 100000;
    int32_t now_seconds = 5000;
};
CALLS calls;

void bar_screen() { build_menubar(4, 0); }
int32_t bar_answer(int32_t item) {
    const int32_t code = handle_menubar_command(item);
    return code ? code : handle_link_item_command(item);
}

class MenuBar : public testing::Test {
protected:
    std::unique_ptr<TinyDb> db;
    std::unique_ptr<SCREEN_MANAGER> manager;
    TempFolder folder;
    qx3_staff* m = nullptr;

    void SetUp() override {
        calls = CALLS{};
        db = std::make_unique<TinyDb>(1, 2, 20);
        TinyDb::set(database.first_names[1].name, "Alex");
        TinyDb::set(database.second_names[1].name, "Moor");
        for (int i = 4; i < 20; ++i) db->staff(i)->classification = 0;
        m = db->staff(19);  // human-manager slot 0
        m->classification = 1;
        m->first_name = &database.first_names[1];
        m->second_name = &database.second_names[1];
        m->club_contracted = db->club(0);
        TinyDb::set(db->club(0)->name, "Reds");
        TinyDb::set(db->club(0)->short_name, "Reds");
        db->club(0)->nation = db->nation(0);
        human_manager = new HUMAN_MANAGER();
        game_config = new GAME_CONFIG();
        std::snprintf(game_config->saved_games_folder, sizeof game_config->saved_games_folder, "%s/",
                      folder.path().c_str());
        std::snprintf(game_config->saved_game_name, sizeof game_config->saved_game_name, "mine");
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = m;
        game_started = 1;
        current_date = DATE::from_day_of_year(100, 2001);
        last_save_date = current_date;
        game_has_save_name = 1;
        game_changed_since_save = 0;
        for (MENUBAR_RECORD& r : menubar_records) r = MENUBAR_RECORD{};
        message_screen_state = 0;
        message_screen_answer = 0;
        menubar_services = menubar_services_defaults;
        menubar_services.free_disk_mb = [] { return 4096; };
        menubar_services.available_memory_mb = [] { return 4096; };
        menubar_services.clock_ms = [] { return calls.now_ms; };
        menubar_services.clock_seconds = [] { return calls.now_seconds; };
        menubar_services.save_game = [](const char* path, int32_t kind) {
            EXPECT_EQ(kind, 22);
            calls.saved.push_back(path);
            if (calls.save_result) {
                last_save_date = current_date;
                game_has_save_name = 1;
            }
            return calls.save_result;
        };
        menubar_services.restart_program = [] { ++calls.restarts; };
        menubar_services.exit_program = [] { ++calls.exits; };
        menubar_services.save_options = [] { ++calls.options_saved; };
        menubar_services.open_latest_scores_screen = [](qx3_staff*, int32_t) { return ++calls.latest_scores; };
        menubar_services.open_past_transfers_screen = [] { return ++calls.past_transfers; };
        menubar_services.open_match_report_screen = [](int32_t) { return ++calls.match_reports; };
        menubar_services.open_screen = [](int32_t command, ITEM_DATA data, int32_t a, int32_t b) {
            calls.opened.push_back(command);
            calls.data.push_back(data);
            calls.args.push_back({a, b});
            return 1;
        };
        ASSERT_TRUE(manager->go_to_screen(bar_screen, bar_answer, 0));
    }
    void TearDown() override {
        clear_message_result(false);
        menubar_services = menubar_services_defaults;
        game_started = 0;
        manager.reset();
        delete human_manager;
        human_manager = nullptr;
        delete game_config;
        game_config = nullptr;
        db.reset();
    }
    DISPLAY& shown() { return *manager->current_display(); }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
    MENUBAR_RECORD& record() { return *get_menubar_record(m); }
    // The items of the bar's column, top row first (their texts).
    std::vector<std::string> column_texts() {
        std::vector<std::string> out;
        const int16_t column = 1;  // the frame is area 0, the column area 1
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].area == column) out.push_back(shown().items[i].given_text());
        return out;
    }
    int16_t find(const std::string& text) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (text == shown().items[i].given_text()) return i;
        return -1;
    }
    int32_t command_of(const std::string& text) {
        const int16_t i = find(text);
        return i < 0 ? -99 : shown().items[i].command_id;
    }
    // The answer to a clicked item of the bar.
    int32_t click(const std::string& text) {
        const int16_t i = find(text);
        EXPECT_GE(i, 0) << text;
        return i < 0 ? 0 : manager->current_screen()->answer(i);
    }
    // The answer when the screen is uncovered after a message or browser.
    int32_t reenter(int32_t state, intptr_t answer) {
        message_screen_state = state;
        message_screen_answer = answer;
        manager->reentered = 1;
        const int32_t r = handle_menubar_command(-1);
        manager->reentered = 0;
        return r;
    }
    int32_t idle() { return manager->current_screen()->answer(-1); }
    const char* current_title() {
        SCREEN* s = manager->current_screen();
        return s ? reinterpret_cast<const char*>(s->parameters[0].value) : "";
    }
    // Back to a fresh screen with the bar, built (what the bar pushed is
    // dropped).
    void close_pushed() {
        manager->clear_history();
        ASSERT_TRUE(manager->go_to_screen(bar_screen, bar_answer, 0));
        build();
    }
};

}  // namespace

TEST_F(MenuBar, EachFaceHasItsRowsInOrder) {
    game_config->option_flags = (game_config->option_flags & ~OPT_FONTS_FUTURISTIC) | OPT_FONTS_TRADITIONAL;
    // The game bar of a manager's view.
    build();
    const std::vector<std::string> game = column_texts();
    ASSERT_GE(game.size(), 8u);
    EXPECT_EQ(game[1], "Continue\nGame");
    EXPECT_EQ(game[2], "Alex\nMoor");
    EXPECT_EQ(game[3], "Competitions");
    EXPECT_EQ(game[4], "Nations\n& Clubs");
    EXPECT_EQ(game[5], "Find");
    EXPECT_EQ(game.back(), "Game\nOptions");
    EXPECT_EQ(command_of("<<<"), ANSWER_BACK);
    EXPECT_EQ(command_of(">>>"), ANSWER_FORWARD);
    EXPECT_EQ(record().mode, 2);
    // The picture of the bar comes first.
    EXPECT_NE(std::string(shown().items[0].given_text()).find("game.mbr"), std::string::npos);

    // The match bar, once the match view wrote mode 3 and the screen is not
    // alone in its history.
    ASSERT_TRUE(manager->go_to_screen(bar_screen, bar_answer, 0));
    record().mode = 3;
    build();
    const std::vector<std::string> match = column_texts();
    ASSERT_EQ(match.size(), 5u);
    EXPECT_EQ(match[0], "0");
    EXPECT_EQ(match[1], "Paused");
    EXPECT_EQ(match[4], "Commentary\nSpeed");
    EXPECT_EQ(find("Continue\nGame"), -1);
    // Alone in its history a screen shows the game bar again.
    manager->clear_history();
    ASSERT_TRUE(manager->go_to_screen(bar_screen, bar_answer, 0));
    record().mode = 3;
    build();
    EXPECT_EQ(record().mode, 2);

    // The setup bar: no game yet.
    game_started = 0;
    build();
    const std::vector<std::string> setup = column_texts();
    ASSERT_EQ(setup.size(), 4u);
    EXPECT_EQ(setup[0].rfind("Version\n", 0), 0u);
    EXPECT_EQ(setup[1], "Add\nManager");
    EXPECT_EQ(setup[2], "Restart\nGame");
    EXPECT_EQ(setup[3], "Exit\nGame");
}

TEST_F(MenuBar, TheArrowsAreFontZeroGlyphsWithTheFuturisticFonts) {
    game_config->option_flags = (game_config->option_flags & ~OPT_FONTS_TRADITIONAL) | OPT_FONTS_FUTURISTIC;
    build();
    const int16_t back = find("(");
    ASSERT_GE(back, 0);
    EXPECT_EQ(shown().items[back].command_id, ANSWER_BACK);
    EXPECT_EQ(shown().items[back].font, 0);
    EXPECT_EQ(command_of(")"), ANSWER_FORWARD);
    EXPECT_EQ(find("<<<"), -1);
}

TEST_F(MenuBar, ResponseScreensGreySaveRestartAndExitOnEveryDisplay) {
    struct Case {
        const char* name;
        int16_t network_id;
        int other_main;  // a main screen open on another display
        int own_main;
        bool save, restart, exit;
        const char* exit_text;
    };
    const Case cases[] = {
        {"host, nothing open", 0, 0, 0, true, true, true, "Exit Game"},
        {"host, another has a response screen", 0, 1, 0, false, false, false, "Exit Game"},
        {"client, nothing open", 3, 0, 0, false, false, true, "Exit Network Game"},
        {"client, another has one", 3, 1, 0, false, false, true, "Exit Network Game"},
        {"client, his own", 3, 0, 1, false, false, false, "Exit Network Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->current_view().network_id = c.network_id;
        manager->current_view().main_screen_count = static_cast<int16_t>(c.own_main);
        manager->slots[2].views[0].main_screen_count = static_cast<int16_t>(c.other_main);
        manager->view_count[2] = c.other_main ? 1 : 0;
        build();
        EXPECT_EQ(command_of("Save Game"), c.save ? MENU_SAVE_GAME : 0);
        EXPECT_EQ(command_of("Restart Game"), c.restart ? MENU_RESTART_GAME : 0);
        EXPECT_EQ(command_of(c.exit_text), c.exit ? MENU_EXIT_GAME : 0);
    }
    manager->current_view().network_id = 0;
    manager->current_view().main_screen_count = 0;
    manager->view_count[2] = 0;
    manager->slots[2].views[0].main_screen_count = 0;
}

TEST_F(MenuBar, TheContinueButtonFollowsItsRules) {
    build();
    EXPECT_EQ(command_of("Continue\nGame"), MENU_CONTINUE);
    EXPECT_EQ(record().continue_state, 1);
    // A main screen without an end-of-cycle callback greys it.
    ASSERT_TRUE(manager->go_to_screen(bar_screen, bar_answer, 1));
    build();
    EXPECT_EQ(command_of("Continue\nGame"), 0);
    EXPECT_EQ(shown().items[find("Continue\nGame")].text_flags, 44);
    EXPECT_EQ(record().continue_state, 2);
    // Once he continued: "Waiting For Players", which continues again.
    close_pushed();
    manager->current_view().continued = 1;
    build();
    EXPECT_EQ(command_of("Waiting\nFor Players"), MENU_CONTINUE);
    EXPECT_EQ(click("Waiting\nFor Players"), ANSWER_CONTINUE);
}

TEST_F(MenuBar, TheContinueButtonChangesInPlaceBetweenBuilds) {
    build();
    const int16_t button = record().continue_item;
    ASSERT_GE(button, 0);
    // Disabled by the screen: greyed in place.
    record().continue_disabled = 1;
    EXPECT_EQ(idle(), 0);
    EXPECT_EQ(shown().items[button].command_id, 0);
    EXPECT_EQ(shown().items[button].text_flags, 44);
    EXPECT_EQ(record().continue_state, 2);
    // Enabled again once he has continued: the same item waits for the
    // others.
    record().continue_disabled = 0;
    manager->current_view().continued = 1;
    EXPECT_EQ(idle(), 0);
    EXPECT_STREQ(shown().items[button].given_text(), "Waiting\nFor Players");
    EXPECT_EQ(shown().items[button].command_id, MENU_CONTINUE);
    EXPECT_EQ(shown().items[button].style, 0x1061);
    EXPECT_EQ(record().continue_state, 1);
}

TEST_F(MenuBar, TheNoticeCountsWaitingPlayersAndChangesInPlace) {
    qx3_staff* b = db->staff(18);
    qx3_staff* c = db->staff(17);
    b->classification = 1;
    // Two in play, one continued.
    manager->slots[0].views[1].manager = b;
    manager->slots[0].views[1].display = &manager->local_display_list;
    manager->slots[0].views[1].continued = 1;
    manager->slots[0].views[2].manager = c;
    manager->slots[0].views[2].display = &manager->local_display_list;
    manager->view_count[0] = 3;
    build();
    EXPECT_STREQ(shown().items[record().notice_item].given_text(), "Player\nWaiting");
    EXPECT_EQ(shown().items[record().notice_item].command_id, MENU_MANAGER_STATUS);
    EXPECT_EQ(record().notice_kind, 3);
    // A third in play: the counts change in place.
    c->classification = 1;
    EXPECT_EQ(idle(), 0);
    EXPECT_STREQ(shown().items[record().notice_item].given_text(), "1/3 Players\nWaiting");
    EXPECT_EQ(record().waiting_count, 1);
    EXPECT_EQ(record().total_count, 3);
    // Nobody continued: blank.
    manager->slots[0].views[1].continued = 0;
    EXPECT_EQ(idle(), 0);
    EXPECT_STREQ(shown().items[record().notice_item].given_text(), "");
    EXPECT_EQ(shown().items[record().notice_item].command_id, 0);
    EXPECT_EQ(record().notice_kind, 0);
}

TEST_F(MenuBar, TheDateBlinksWithTheShownFixture) {
    game_config->set_option(OPT_FLASHING_ON);
    MATCH_DAY_ENTRY entry;
    entry.copy.home = db->club(0);
    entry.copy.away = db->club(1);
    TinyDb::set(db->club(1)->short_name, "Blues");
    note_menubar_entry(m, &entry, db->club(0));
    build();
    const std::string date = shown().items[record().date_item].given_text();
    EXPECT_EQ(record().own_club, db->club(0));
    // A second on, the fixture; another second, the date again.
    calls.now_ms += 1000;
    EXPECT_EQ(idle(), 0);
    EXPECT_STREQ(shown().items[record().date_item].given_text(), "Reds v\nBlues");
    calls.now_ms += 1000;
    EXPECT_EQ(idle(), 0);
    EXPECT_EQ(shown().items[record().date_item].given_text(), date);
    // Flashing Text off: the fixture steadily.
    game_config->set_option(OPT_FLASHING_OFF);
    calls.now_ms += 1000;
    EXPECT_EQ(idle(), 0);
    EXPECT_STREQ(shown().items[record().date_item].given_text(), "Reds v\nBlues");
    calls.now_ms += 1000;
    EXPECT_EQ(idle(), 0);
    EXPECT_STREQ(shown().items[record().date_item].given_text(), "Reds v\nBlues");
    note_menubar_entry(m, nullptr, nullptr);
    EXPECT_EQ(record().shown_match, nullptr);
    EXPECT_EQ(record().own_club, nullptr);
}

TEST_F(MenuBar, EveryCommandOpensItsScreen) {
    struct Case {
        int32_t command;
        ITEM_DATA data;
        int32_t result;
        int32_t opened;  // what the bar asked to open (0: nothing)
        int32_t a;
    };
    const Case cases[] = {
        {MENU_NEWS, 0, ANSWER_REDRAW, MENU_NEWS, 0},
        {MENU_PLAYER_SEARCH, 0, ANSWER_REDRAW, MENU_PLAYER_SEARCH, 0},
        {MENU_HISTORY, 0, ANSWER_REDRAW, MENU_HISTORY, 0},
        {MENU_GO_ON_HOLIDAY, 0, ANSWER_REDRAW, MENU_GO_ON_HOLIDAY, 0},
        {MENU_RETIRE, 0, ANSWER_REDRAW, MENU_RETIRE, 0},
        {MENU_FIFA_RANKINGS, 0, ANSWER_REDRAW, MENU_FIFA_RANKINGS, 0},
        {MENU_UEFA_COEFFICIENTS, 0, ANSWER_REDRAW, MENU_UEFA_COEFFICIENTS, 0},
        {MENU_NATIONS, 7, ANSWER_REDRAW, MENU_NATIONS, 1},
        {MENU_UNDER_21S, 7, ANSWER_REDRAW, MENU_UNDER_21S, 2},
        {MENU_MAJOR_CLUBS, 7, ANSWER_REDRAW, MENU_MAJOR_CLUBS, 3},
        {MENU_LEAGUE, 7, ANSWER_REDRAW, MENU_LEAGUE, 4},
        {MENU_NON_LEAGUE, 7, ANSWER_REDRAW, MENU_NON_LEAGUE, 5},
        {MENU_OTHER_CLUBS, 7, ANSWER_REDRAW, MENU_OTHER_CLUBS, 6},
        {MENU_FIND, 3, ANSWER_REDRAW, MENU_FIND, 0},
        {MENU_MANAGER_STATUS, 0, ANSWER_REDRAW, MENU_MANAGER_STATUS, 0},
        {MENU_SEND_ABUSE, 0, ANSWER_REDRAW, MENU_SEND_ABUSE, 0},
        {MENU_RESIGN_CLUB, 0, ANSWER_REDRAW, MENU_RESIGN_CLUB, 0},
        {MENU_RESIGN_NATION, 0, ANSWER_REDRAW, MENU_RESIGN_NATION, 0},
        {MENU_BOARD_CONFIDENCE, 0, ANSWER_REDRAW, MENU_BOARD_CONFIDENCE, 0},
        {MENU_FA_CONFIDENCE, 0, ANSWER_REDRAW, MENU_FA_CONFIDENCE, 0},
        {MENU_MANAGER_STATS, 0, ANSWER_REDRAW, MENU_MANAGER_STATS, 0},
        {MENU_JOB_INFORMATION, 0, ANSWER_REDRAW, MENU_JOB_INFORMATION, 0},
        {MENU_WRITTEN_HISTORY, 0, ANSWER_REDRAW, MENU_WRITTEN_HISTORY, 0},
        {MENU_SELECTED_LEAGUES, 0, ANSWER_REDRAW, MENU_SELECTED_LEAGUES, 0},
        {MENU_HALL_OF_FAME, 0, ANSWER_REDRAW, MENU_HALL_OF_FAME, 0},
        {MENU_CREDITS, 0, ANSWER_REDRAW, MENU_CREDITS, 0},
        {MENU_WEB_SITES, 0, ANSWER_REDRAW, MENU_WEB_SITES, 0},
        {MENU_CHAT, 0, ANSWER_REDRAW, MENU_CHAT, 0},
        {MENU_STOP_COUNTDOWN, 0, ANSWER_REBUILD, 0, 0},
        {MENU_SETTINGS_CHANGED, 0, ANSWER_REBUILD, 0, 0},
        {MENU_CONTINUE, 0, ANSWER_CONTINUE, 0, 0},
        {1999, 0, 0, 0, 0},
        {ANSWER_BACK, 0, 0, 0, 0},  // first screen of the history
        {ANSWER_FORWARD, 0, 0, 0, 0},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        calls.opened.clear();
        calls.args.clear();
        const int16_t i = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, c.command,
                                           c.data, -1);
        EXPECT_EQ(handle_menubar_command(i), c.result);
        if (c.opened) {
            ASSERT_EQ(calls.opened.size(), 1u);
            EXPECT_EQ(calls.opened[0], c.opened);
            if (c.a) EXPECT_EQ(calls.args[0].first, c.a);
        } else {
            EXPECT_TRUE(calls.opened.empty());
        }
        close_pushed();
    }
    // Transfers and Latest Scores go to the match screens.
    const int16_t t = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, MENU_TRANSFERS, 0, -1);
    EXPECT_EQ(handle_menubar_command(t), ANSWER_REDRAW);
    EXPECT_EQ(calls.past_transfers, 1);
    const int16_t l = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, MENU_LATEST_SCORES, 0, -1);
    EXPECT_EQ(handle_menubar_command(l), ANSWER_REDRAW);
    EXPECT_EQ(calls.latest_scores, 1);
}

TEST_F(MenuBar, QuestionsOfTheBarAndTheirStates) {
    struct Case {
        int32_t command;
        const char* text;
        int32_t state;
    };
    m->nation_contracted = db->senior_side(0);
    TinyDb::set(db->senior_side(0)->short_name, "Land");
    const Case cases[] = {
        {MENU_CONTROL_RESERVES, "Control the Reds reserve team ?", MSG_STATE_CONTROL_RESERVES},
        {MENU_CONTROL_ALL_TEAMS, "Control all Land teams ?", MSG_STATE_CONTROL_ALL_TEAMS},
        {MENU_RESTART_GAME, "Restart the game ?", MSG_STATE_RESTART_GAME},
        {MENU_EXIT_GAME, "Exit the game ?", MSG_STATE_EXIT_GAME},
        {MENU_RETURN_FROM_HOLIDAY, "Return from holiday ?", MSG_STATE_RETURN_FROM_HOLIDAY},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int16_t i = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, c.command, 0, -1);
        EXPECT_EQ(handle_menubar_command(i), ANSWER_REDRAW);
        EXPECT_EQ(manager->current_screen()->build, build_message_screen);
        EXPECT_STREQ(last_message_text, c.text);
        EXPECT_STREQ(last_message_label, "Please Confirm");
        EXPECT_EQ(manager->current_screen()->parameters[7].value, c.state);
        EXPECT_EQ(manager->current_screen()->parameters[3].value, 1);
        close_pushed();
    }
    // Yes inverts the control options; No leaves them.
    EXPECT_EQ(reenter(MSG_STATE_CONTROL_RESERVES, MESSAGE_NO), 0);
    EXPECT_EQ(human_manager->controls_reserve_team(m), 0);
    EXPECT_EQ(reenter(MSG_STATE_CONTROL_RESERVES, MESSAGE_YES), 0);
    EXPECT_EQ(human_manager->controls_reserve_team(m), 1);
    EXPECT_EQ(reenter(MSG_STATE_CONTROL_ALL_TEAMS, MESSAGE_YES), 0);
    EXPECT_EQ(human_manager->controls_all_national_teams(m), 1);
    EXPECT_EQ(message_screen_state, 0);
    EXPECT_EQ(message_screen_answer, 0);
}

TEST_F(MenuBar, SaveGameSavesTheChosenFileUnderItsName) {
    build();
    EXPECT_EQ(click("Save Game"), ANSWER_REDRAW);
    ASSERT_EQ(manager->current_screen()->build, build_file_browser_screen);
    EXPECT_STREQ(current_title(), "Save Game");
    close_pushed();
    const std::string path = folder.file("league.sav");
    EXPECT_EQ(reenter(MSG_STATE_SAVE_GAME, reinterpret_cast<intptr_t>(strdup(path.c_str()))), ANSWER_REDRAW);
    ASSERT_EQ(calls.saved.size(), 1u);
    EXPECT_EQ(calls.saved[0], path);
    EXPECT_STREQ(game_config->saved_game_name, "league");
    EXPECT_EQ(calls.exits + calls.restarts, 0);
    EXPECT_EQ(message_screen_state, 0);
    // A failed save: the message, and the last save today.
    calls.save_result = 0;
    last_save_date = DATE::from_day_of_year(1, 2001);
    EXPECT_EQ(reenter(MSG_STATE_SAVE_GAME, reinterpret_cast<intptr_t>(strdup(path.c_str()))), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "Unable To Save");
    EXPECT_EQ(std::string(last_message_text), "The saved game \"" + path + "\" could not be saved.");
    EXPECT_EQ(last_save_date, current_date);
    close_pushed();
    // While a response screen is open anywhere nothing is saved.
    calls.save_result = 1;
    manager->current_view().main_screen_count = 1;
    EXPECT_EQ(reenter(MSG_STATE_SAVE_GAME, reinterpret_cast<intptr_t>(strdup(path.c_str()))), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_text, "The game cannot be saved while a player is on a response screen.");
    EXPECT_EQ(calls.saved.size(), 2u);
    manager->current_view().main_screen_count = 0;
}

TEST_F(MenuBar, ExitAndRestartOfferASaveOnlyWhenTheGameNeedsOne) {
    struct Case {
        const char* name;
        int32_t state;
        bool saved_today;
        bool match_played;
        const char* browser;  // null: straight on
    };
    const Case cases[] = {
        {"exit after a save today", MSG_STATE_EXIT_GAME, true, false, nullptr},
        {"exit, a match played since", MSG_STATE_EXIT_GAME, true, true, "Save Game Before Exit"},
        {"exit, saved yesterday", MSG_STATE_EXIT_GAME, false, false, "Save Game Before Exit"},
        {"restart after a save today", MSG_STATE_RESTART_GAME, true, false, nullptr},
        {"restart, saved yesterday", MSG_STATE_RESTART_GAME, false, false, "Save Game Before Restart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = CALLS{};
        build();
        last_save_date = c.saved_today ? current_date : DATE::from_day_of_year(99, 2001);
        game_changed_since_save = c.match_played;
        EXPECT_EQ(reenter(c.state, MESSAGE_YES), ANSWER_REDRAW);
        if (c.browser) {
            EXPECT_EQ(manager->current_screen()->build, build_file_browser_screen);
            EXPECT_STREQ(current_title(), c.browser);
            EXPECT_EQ(calls.exits + calls.restarts, 0);
            close_pushed();
            // The file chosen: saved, then out.
            const int32_t save_state =
                c.state == MSG_STATE_EXIT_GAME ? MSG_STATE_SAVE_BEFORE_EXIT : MSG_STATE_SAVE_BEFORE_RESTART;
            reenter(save_state, reinterpret_cast<intptr_t>(strdup(folder.file("out.sav").c_str())));
            EXPECT_EQ(calls.saved.size(), 1u);
        }
        EXPECT_EQ(calls.exits, c.state == MSG_STATE_EXIT_GAME ? 1 : 0);
        EXPECT_EQ(calls.restarts, c.state == MSG_STATE_RESTART_GAME ? 1 : 0);
    }
    // No leaves the game running; a client leaves the network game.
    calls = CALLS{};
    EXPECT_EQ(reenter(MSG_STATE_EXIT_GAME, MESSAGE_NO), 0);
    manager->current_view().network_id = 3;
    EXPECT_EQ(reenter(MSG_STATE_EXIT_GAME, MESSAGE_YES), ANSWER_CLOSE_CLIENT);
    EXPECT_EQ(calls.exits, 0);
    manager->current_view().network_id = 0;
}

TEST_F(MenuBar, AutoSaveRunsOnItsIntervalAndWaitsAFullOneAfterAFailure) {
    game_config->set_option(OPT_AUTOSAVE_ON);
    game_config->auto_save_days = 7;
    build();
    last_save_date = DATE::from_day_of_year(94, 2001);  // six days ago
    EXPECT_EQ(idle(), 0);
    EXPECT_TRUE(calls.saved.empty());
    last_save_date = DATE::from_day_of_year(93, 2001);  // seven days
    EXPECT_EQ(idle(), 0);
    ASSERT_EQ(calls.saved.size(), 1u);
    EXPECT_EQ(calls.saved[0], folder.path() + "/mine.sav");
    // A failure: the message once, then a full interval.
    calls.save_result = 0;
    last_save_date = DATE::from_day_of_year(93, 2001);
    EXPECT_EQ(idle(), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "Unable To Save");
    EXPECT_EQ(last_save_date, current_date);
    close_pushed();
    EXPECT_EQ(idle(), 0);
    EXPECT_EQ(calls.saved.size(), 2u);
    // A path that does not fit is refused, never cut.
    std::memset(game_config->saved_game_name, 'n', 250);
    game_config->saved_game_name[250] = 0;
    last_save_date = DATE::from_day_of_year(1, 2001);
    EXPECT_EQ(idle(), ANSWER_REDRAW);
    EXPECT_EQ(calls.saved.size(), 2u);
    EXPECT_STREQ(last_message_label, "Unable To Save");
    close_pushed();
    // A game without a save name asks for one; cancelling it switches
    // the automatic save off.
    game_has_save_name = 0;
    EXPECT_EQ(idle(), ANSWER_REDRAW);
    EXPECT_STREQ(current_title(), "Auto Save Game");
    close_pushed();
    EXPECT_EQ(reenter(MSG_STATE_AUTO_SAVE, 0), ANSWER_REDRAW);
    EXPECT_TRUE(game_config->has_option(OPT_AUTOSAVE_NEVER));
}

TEST_F(MenuBar, AHolidayContinuesByItselfAndAClickAsksToReturn) {
    build();
    // Go on Holiday: the holiday screen (its stand-in asks at once).
    open_holiday_screen();
    EXPECT_EQ(manager->current_screen()->build, build_message_screen);
    EXPECT_STREQ(last_message_text, "Go on holiday ?");
    EXPECT_EQ(manager->current_screen()->parameters[7].value, MSG_STATE_GO_ON_HOLIDAY);
    close_pushed();
    // No keeps him at work.
    EXPECT_EQ(reenter(MSG_STATE_GO_ON_HOLIDAY, MESSAGE_NO), 0);
    EXPECT_EQ(human_manager->is_on_holiday(m), 0);
    // Going on holiday: the holiday screen's confirmation.
    EXPECT_EQ(reenter(MSG_STATE_GO_ON_HOLIDAY, MESSAGE_YES), 0);
    EXPECT_EQ(human_manager->is_on_holiday(m), 1);
    EXPECT_EQ(human_manager->get_holiday_clock(m), calls.now_ms);
    build();  // the build restarts the clock too
    calls.now_ms += 1999;
    EXPECT_EQ(idle(), 0);
    // A click postpones it.
    EXPECT_EQ(manager->current_screen()->answer(find("Find")), 0);
    calls.now_ms += 1999;
    EXPECT_EQ(idle(), 0);
    calls.now_ms += 1;
    EXPECT_EQ(idle(), ANSWER_CONTINUE);
    // The click anywhere asks him back; No keeps him away.
    const int16_t any = shown().left_click_item;
    (void)any;
    const int16_t i = shown().add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, "", 0, MENU_RETURN_FROM_HOLIDAY, 0, -1);
    EXPECT_EQ(handle_menubar_command(i), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_text, "Return from holiday ?");
    EXPECT_EQ(human_manager->is_on_holiday(m), 0);
    close_pushed();
    EXPECT_EQ(reenter(MSG_STATE_RETURN_FROM_HOLIDAY, MESSAGE_NO), 0);
    EXPECT_EQ(human_manager->is_on_holiday(m), 1);
    human_manager->set_on_holiday(m, 0);
    EXPECT_EQ(reenter(MSG_STATE_RETURN_FROM_HOLIDAY, MESSAGE_YES), 0);
    EXPECT_EQ(human_manager->is_on_holiday(m), 0);
}

TEST_F(MenuBar, ADisplayWithoutAManagerContinuesFiveSecondsAfterItsBuild) {
    manager->current_view().manager = nullptr;
    build();
    EXPECT_EQ(idle(), 0);
    calls.now_ms += 4999;
    EXPECT_EQ(idle(), 0);
    calls.now_ms += 1;
    EXPECT_EQ(idle(), ANSWER_CONTINUE);
    // Low disk on this PC's own screen stops it.
    menubar_services.free_disk_mb = [] { return 10; };
    EXPECT_EQ(idle(), ANSWER_REDRAW);
}

TEST_F(MenuBar, AnAnswerForAnotherScreenIsLeftForIt) {
    build();
    // A state the bar does not own stays for its own screen.
    EXPECT_EQ(reenter(MSG_STATE_HALL_OF_FAME_EXPORT, 7), 0);
    EXPECT_EQ(message_screen_state, MSG_STATE_HALL_OF_FAME_EXPORT);
    EXPECT_EQ(message_screen_answer, 7);
    const MESSAGE_RESULT other = take_message_result({MSG_STATE_FILE_DELETE});
    EXPECT_FALSE(other);
    manager->reentered = 1;
    const MESSAGE_RESULT mine = take_message_result({MSG_STATE_HALL_OF_FAME_EXPORT});
    manager->reentered = 0;
    EXPECT_EQ(mine.state, MSG_STATE_HALL_OF_FAME_EXPORT);
    EXPECT_EQ(mine.value(), 7);
    EXPECT_EQ(message_screen_state, 0);
    EXPECT_EQ(message_screen_answer, 0);
    // Outside a re-entry nothing is taken.
    message_screen_state = MSG_STATE_FILE_DELETE;
    EXPECT_FALSE(take_message_result({MSG_STATE_FILE_DELETE}));
    message_screen_state = 0;
}

TEST_F(MenuBar, TheMenuBarRecordIsOneOfTheLastSixteenStaff) {
    EXPECT_EQ(get_menubar_record(m), &menubar_records[15]);
    EXPECT_EQ(get_menubar_record(db->staff(4)), &menubar_records[0]);
    EXPECT_EQ(get_menubar_record(db->staff(3)), nullptr);
    EXPECT_EQ(get_menubar_record(nullptr), &menubar_records[15]);
    manager->current_view().manager = nullptr;
    EXPECT_EQ(get_menubar_record(nullptr), nullptr);
}

TEST_F(MenuBar, ChangePlayerActivatesTheOtherManagerAndAsksHimBackFromHoliday) {
    qx3_staff* b = db->staff(18);
    b->classification = 1;
    b->first_name = &database.first_names[1];
    manager->slots[0].views[1].manager = b;
    manager->slots[0].views[1].display = &manager->local_display_list;
    manager->slots[0].views[1].continued = 1;
    manager->slots[0].views[1].passive = 0;
    manager->view_count[0] = 2;
    build();
    // His name heads the list; the other manager has continued and is
    // offered anyway while no match is shown.
    EXPECT_GE(find("Change\nPlayer"), 0);
    const int16_t entry = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0,
                                           MENU_CHANGE_PLAYER, SCREEN_MANAGER::to_param(b), -1);
    EXPECT_EQ(handle_menubar_command(entry), 0);
    EXPECT_EQ(manager->current_view().manager, b);
    EXPECT_EQ(manager->current_view().continued, 0);
    ASSERT_EQ(calls.opened.size(), 1u);
    EXPECT_EQ(calls.opened[0], MENU_CHANGE_PLAYER);
    EXPECT_EQ(calls.data[0], SCREEN_MANAGER::to_param(b));
    // Back to the first, who is on holiday: he is asked to return.
    human_manager->set_on_holiday(m, 1);
    ASSERT_TRUE(manager->go_to_screen(bar_screen, bar_answer, 0));
    build();
    const int16_t back = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0,
                                          MENU_CHANGE_PLAYER, SCREEN_MANAGER::to_param(m), -1);
    EXPECT_EQ(handle_menubar_command(back), ANSWER_REDRAW);
    EXPECT_EQ(human_manager->is_on_holiday(m), 0);
    EXPECT_STREQ(last_message_text, "Return from holiday ?");
    EXPECT_EQ(manager->current_view().countdown_start, -1);
}
