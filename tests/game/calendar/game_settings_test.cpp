// The Game Settings screen in its four modes, on the headless display and
// small language files, and the Disk Full and No Memory screens.
#include "Database.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "game.h"
#include "game_config.h"
#include "game_settings.h"
#include "game_setup.h"
#include "game_state.h"
#include "ldb_file.h"
#include "startup.h"
#include "well_known.h"
#include "../lib/graphics_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class GameSettings : public testing::Test {
protected:
    TempFolder temp;
    std::unique_ptr<ScopedEnv> prefs, data, working;
    std::unique_ptr<SCREEN_MANAGER> manager;

    void SetUp() override {
        prefs = std::make_unique<ScopedEnv>("QX3_PREFS", temp.path().c_str());
        data = std::make_unique<ScopedEnv>("QX3_DATA", QX_MINI_WORLD_DIR);
        // The database's names files are copied to the working folder; a
        // folder of its own keeps other tests from deleting them.
        working = std::make_unique<ScopedEnv>("QX3_TEMP", temp.path().c_str());
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        init_standard_colours();
        destroy_game_data(0);
        reset_game_state();
        manager = std::make_unique<SCREEN_MANAGER>();
        use_languages({0});
        game_config = new GAME_CONFIG();
        game_config->loaded = 1;
    }
    void TearDown() override {
        if (GAME_CONFIG* c = game_settings_copy()) delete c;
        delete game_config;
        game_config = nullptr;
        destroy_game_data(1);
        reset_game_state();
        game_started = 0;
        manager.reset();
        free_language_texts();
    }

    // A language file of these languages (English first), with German and
    // French texts of the screen's heading; English becomes current.
    void use_languages(const std::vector<int32_t>& ids) {
        LDB_CONTENTS contents;
        contents.languages = ids;
        LDB_RECORD heading;
        heading.english = "Game Settings";
        for (size_t i = 1; i < ids.size(); ++i) {
            LDB_TRANSLATION t;
            t.text = ids[i] == 3 ? "Spieleinstellungen" : "Options du jeu";
            heading.translations.push_back(t);
        }
        contents.records.push_back(heading);
        std::vector<uint8_t> bytes;
        std::string why;
        ASSERT_TRUE(ldb_encode(contents, false, bytes, &why)) << why;
        const std::string path = temp.file("language.ldb");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        free_language_texts();
        ASSERT_EQ(get_default_language(path.c_str(), 1), 1);
        ASSERT_EQ(open_language(0, 0), 1);
    }

    DISPLAY& shown() { return *manager->current_display(); }
    // A new screen manager for each opening (the tests answer the screens
    // without the screen loop, which would close them).
    void open(int32_t mode) {
        if (GAME_CONFIG* c = game_settings_copy()) delete c;
        manager.reset();
        manager = std::make_unique<SCREEN_MANAGER>();
        open_game_settings_screen(mode);
        ASSERT_NE(game_settings_copy(), nullptr);
        build();
    }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
    int16_t find(const std::string& text, int nth = 0) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (std::string(shown().items[i].given_text()) == text && nth-- == 0) return i;
        return -1;
    }
    // The items of a row of the options list: label first.
    std::vector<int16_t> row_of(const std::string& label) {
        const int16_t l = find(label);
        std::vector<int16_t> out;
        if (l < 0) return out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].area == shown().items[l].area && shown().items[i].value == shown().items[l].value)
                out.push_back(i);
        return out;
    }
    int16_t choice(const std::string& label, const std::string& text) {
        for (int16_t i : row_of(label))
            if (std::string(shown().items[i].given_text()) == text) return i;
        return -1;
    }
    // The pop-up menu of a menu row (its button in column 2), -1 when none.
    int16_t menu_of(const std::string& label) {
        for (int16_t i : row_of(label)) {
            if (shown().items[i].column != 2) continue;
            for (int16_t a = 0; a < shown().area_count; ++a)
                if (shown().areas[a].owning_item == i) return a;
        }
        return -1;
    }
    std::vector<int16_t> entries_of(int16_t menu) {
        std::vector<int16_t> out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].area == menu) out.push_back(i);
        return out;
    }
    std::string value_of(const std::string& label) {
        for (int16_t i : row_of(label))
            if (shown().items[i].column == 1) return shown().items[i].given_text();
        return "";
    }
    int32_t answer(int16_t item) { return manager->current_screen()->answer(item); }
    const AREA* panel() {
        for (int16_t a = 0; a < shown().area_count; ++a)
            if (shown().areas[a].x0 == 145 && shown().areas[a].x1 == 744) return &shown().areas[a];
        return nullptr;
    }
};

TEST_F(GameSettings, TheLanguageRowComesOnlyWithAChoiceOfLanguages) {
    struct Case {
        std::vector<int32_t> languages;
        int y0, y1, rows;
        const char* first_row;
    };
    const Case cases[] = {{{0}, 62, 536, 13, " Currency"}, {{0, 3}, 50, 549, 14, " Language"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        use_languages(c.languages);
        open(SETTINGS_START_MENU);
        const AREA* p = panel();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->y0, c.y0);
        EXPECT_EQ(p->y1, c.y1);
        const int16_t label = find(c.first_row);
        ASSERT_GE(label, 0);
        const AREA& list = shown().areas[shown().items[label].area];
        EXPECT_EQ(list.row_count, c.rows);
        EXPECT_EQ(shown().items[label].value, 0) << "the first row";
        EXPECT_EQ(list.x0, 170);
        EXPECT_EQ(list.y0, c.y0 + 100);
        EXPECT_EQ(list.x1, 719);
        EXPECT_EQ(list.y1, c.y1 - 65);
        EXPECT_EQ(find(" Language") >= 0, c.rows == 14);
        const int16_t heading = find("Game Settings");
        ASSERT_GE(heading, 0);
        EXPECT_EQ(shown().items[heading].y0, c.y0 + 10);
        EXPECT_EQ(shown().items[heading].font, 4);
        const int16_t reset = find("Reset");
        ASSERT_GE(reset, 0);
        EXPECT_EQ(shown().items[reset].command_id, CMD_SETTINGS_RESET);
        EXPECT_EQ(shown().items[reset].y0, c.y0 + 65);
        EXPECT_EQ(shown().items[find("Cancel")].command_id, CMD_SETTINGS_CANCEL);
        EXPECT_EQ(shown().items[find("Ok")].command_id, CMD_SETTINGS_OK);
        EXPECT_EQ(answer(find("Cancel")), ANSWER_CLOSE_MAIN);
    }
}

TEST_F(GameSettings, TheScreenDrawsItsWholeBackgroundOverWhatWasShown) {
    const uint16_t magenta = pack_colour(255, 0, 255), green = pack_colour(0, 56, 0);
    for (int32_t mode : {SETTINGS_FIRST_RUN, SETTINGS_START_MENU, SETTINGS_IN_GAME}) {
        SCOPED_TRACE(mode);
        // The screen before: all magenta, a colour the screen does not use.
        draw_rect(0, 0, 799, 599, DRAW_FILLED, magenta);
        open(mode);
        shown().draw(0, 0, 799, 599);
        const AREA* p = panel();
        ASSERT_TRUE(p);
        int left_over = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) left_over += read_screen_pixel(x, y) == magenta;
        EXPECT_EQ(left_over, 0);
        // Outside the panel black; inside it, beside the heading, dark green.
        for (auto [x, y] : {std::pair{5, 5}, {795, 595}, {100, 300}, {760, 300}})
            EXPECT_EQ(read_screen_pixel(x, y), colour_black) << x << "," << y;
        EXPECT_EQ(read_screen_pixel(150, p->y0 + 30), green);
        EXPECT_EQ(read_screen_pixel(740, p->y1 - 70), green);
    }
}

TEST_F(GameSettings, TheCurrentChoiceIsMarkedAndTheSizesOfAGameAreFixedOnceItRuns) {
    struct Case {
        int32_t mode;
        bool sizes_open;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        // The defaults are current and cannot be clicked.
        for (auto [label, text] : {std::pair{" Wages", "Weekly"}, {" Database", "Normal"}, {" Matches Stored", "10000"},
                                   {" Print To", "Printer"}, {" Save Compressed", "Yes"}}) {
            const int16_t i = choice(label, text);
            ASSERT_GE(i, 0) << label;
            EXPECT_EQ(shown().items[i].command_id, 0) << label;
        }
        const int16_t monthly = choice(" Wages", "Monthly");
        ASSERT_GE(monthly, 0);
        EXPECT_EQ(shown().items[monthly].command_id, CMD_SETTINGS_OPTION);
        EXPECT_EQ(shown().items[monthly].data, 0x400000);
        EXPECT_EQ(shown().items[monthly].text_colour, pack_colour(0, 192, 0));
        for (auto [label, text, flag] : {std::tuple{" Database", "Minimum", 0x2}, {" Database", "Maximum", 0x4},
                                         {" Matches Stored", "5000", 0x400}, {" Matches Stored", "20000", 0x800}}) {
            const int16_t i = choice(label, text);
            ASSERT_GE(i, 0) << text;
            EXPECT_EQ(shown().items[i].command_id, c.sizes_open ? CMD_SETTINGS_OPTION : 0) << text;
            if (c.sizes_open) EXPECT_EQ(shown().items[i].data, flag);
        }
        // The full-screen cover comes in every mode, the first run too.
        bool covered = false;
        for (int16_t a = 0; a < shown().area_count; ++a)
            covered |= shown().areas[a].x0 == 0 && shown().areas[a].y0 == 0 && shown().areas[a].x1 == 799 &&
                       shown().areas[a].y1 == 599;
        EXPECT_TRUE(covered);
        EXPECT_EQ(answer(find("Cancel")), ANSWER_CLOSE_MAIN);
    }
}

TEST_F(GameSettings, OnAClientTheMenusDoNotOpenButTheChoicesChange) {
    use_languages({0, 3});
    open(SETTINGS_CLIENT);
    for (const char* label : {" Language", " Currency", " Auto Save"}) EXPECT_EQ(menu_of(label), -1) << label;
    const int16_t sound_off = choice(" Sound", "Off");
    ASSERT_GE(sound_off, 0);
    EXPECT_EQ(answer(sound_off), ANSWER_REBUILD);
    EXPECT_TRUE(game_settings_copy()->has_option(OPT_SOUND_OFF));
    EXPECT_TRUE(game_config->has_option(OPT_SOUND_ON)) << "only the copy changes";

    // From the start menu the three menus hold their items.
    EXPECT_EQ(answer(find("Cancel")), ANSWER_CLOSE_MAIN);
    open(SETTINGS_START_MENU);
    const std::vector<int16_t> currencies = entries_of(menu_of(" Currency"));
    ASSERT_EQ(currencies.size(), 25u);
    for (int type = 0; type < 25; ++type) {
        EXPECT_EQ(shown().items[currencies[type]].command_id, CMD_SETTINGS_CURRENCY);
        EXPECT_EQ(shown().items[currencies[type]].data, type);
    }
    const std::vector<int16_t> saves = entries_of(menu_of(" Auto Save"));
    ASSERT_EQ(saves.size(), 7u);
    EXPECT_STREQ(shown().items[saves[0]].given_text(), "Never");
    EXPECT_EQ(shown().items[saves[0]].command_id, CMD_SETTINGS_OPTION);
    EXPECT_EQ(shown().items[saves[0]].data, 0x1000);
    const int days[6] = {7, 14, 30, 90, 180, 360};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shown().items[saves[i + 1]].command_id, CMD_SETTINGS_AUTO_SAVE_DAYS);
        EXPECT_EQ(shown().items[saves[i + 1]].data, days[i]);
    }
    const std::vector<int16_t> languages = entries_of(menu_of(" Language"));
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_STREQ(shown().items[languages[0]].given_text(), "English");
    EXPECT_STREQ(shown().items[languages[1]].given_text(), "Deutsch");
    EXPECT_EQ(shown().items[languages[1]].command_id, CMD_SETTINGS_LANGUAGE);
    EXPECT_EQ(shown().items[languages[1]].data, 3);
}

TEST_F(GameSettings, AutoSaveIntervalsTurnItOnAndNeverKeepsTheInterval) {
    open(SETTINGS_START_MENU);
    EXPECT_EQ(value_of(" Auto Save"), "  Never");
    const std::vector<int16_t> saves = entries_of(menu_of(" Auto Save"));
    ASSERT_EQ(saves.size(), 7u);
    EXPECT_EQ(answer(saves[4]), ANSWER_REBUILD);  // every three months
    GAME_CONFIG* c = game_settings_copy();
    EXPECT_TRUE(c->has_option(OPT_AUTOSAVE_ON));
    EXPECT_FALSE(c->has_option(OPT_AUTOSAVE_NEVER));
    EXPECT_EQ(c->auto_save_days, 90);
    build();
    EXPECT_EQ(value_of(" Auto Save"), "  Every Three Months");
    EXPECT_EQ(answer(entries_of(menu_of(" Auto Save"))[0]), ANSWER_REBUILD);
    EXPECT_TRUE(c->has_option(OPT_AUTOSAVE_NEVER));
    EXPECT_EQ(c->auto_save_days, 90);
    build();
    EXPECT_EQ(value_of(" Auto Save"), "  Never");
}

TEST_F(GameSettings, AnIntervalOfNoItemIsShownByItsDays) {
    game_config->option_flags = (game_config->option_flags & ~OPT_AUTOSAVE_NEVER) | OPT_AUTOSAVE_ON;
    game_config->auto_save_days = 45;
    open(SETTINGS_START_MENU);
    EXPECT_EQ(value_of(" Auto Save"), "  Every 45 Days");
}

TEST_F(GameSettings, TheMenuBarCommandOpensTheClientModeOnlyOnAClient) {
    for (auto [on_client, mode] : {std::pair{0, 2}, {1, 3}}) {
        manager.reset();
        manager = std::make_unique<SCREEN_MANAGER>();
        on_game_settings_command(on_client);
        ASSERT_NE(game_settings_copy(), nullptr);
        EXPECT_EQ(manager->get_parameter(1), mode);
        EXPECT_EQ(game_settings_copy()->source, game_config);
        build();
        EXPECT_EQ(answer(find("Cancel")), ANSWER_CLOSE_MAIN);
        EXPECT_EQ(game_settings_copy(), nullptr);
    }
}

TEST_F(GameSettings, OkKeepsTheChangesCancelDropsThemAndBothWriteTheFile) {
    struct Case {
        const char* button;
        bool kept;
    };
    for (const Case& c : {Case{"Ok", true}, Case{"Cancel", false}}) {
        SCOPED_TRACE(c.button);
        delete game_config;
        game_config = new GAME_CONFIG();
        std::error_code ec;
        fs::remove(GAME_CONFIG::file_path(), ec);
        open(SETTINGS_IN_GAME);
        ASSERT_EQ(answer(choice(" Wages", "Yearly")), ANSWER_REBUILD);
        ASSERT_EQ(answer(entries_of(menu_of(" Currency"))[10]), ANSWER_REBUILD);
        EXPECT_EQ(game_config->currency, 0);
        EXPECT_TRUE(game_config->has_option(OPT_WAGES_WEEKLY));
        EXPECT_EQ(answer(find(c.button)), ANSWER_CLOSE_MAIN);
        EXPECT_EQ(game_config->has_option(OPT_WAGES_YEARLY), c.kept);
        EXPECT_EQ(game_config->currency, c.kept ? 10 : 0);
        EXPECT_EQ(fs::file_size(GAME_CONFIG::file_path(), ec), 275u);
        EXPECT_EQ(game_config->loaded, 1) << "the start menu no longer opens the screen by itself";
    }
}

TEST_F(GameSettings, ResetChangesOnlyTheCopy) {
    game_config->option_flags = (DEFAULT_OPTION_FLAGS & ~OPT_WAGES_WEEKLY & ~OPT_SAVE_COMPRESSED) | OPT_WAGES_YEARLY |
                                OPT_SAVE_UNCOMPRESSED;
    const uint32_t before = game_config->option_flags;
    open(SETTINGS_START_MENU);
    EXPECT_EQ(shown().items[choice(" Wages", "Yearly")].command_id, 0);
    EXPECT_EQ(answer(find("Reset")), ANSWER_REBUILD);
    EXPECT_EQ(game_config->option_flags, before);
    GAME_CONFIG* c = game_settings_copy();
    EXPECT_TRUE(c->has_option(OPT_WAGES_WEEKLY));
    EXPECT_TRUE(c->has_option(OPT_SAVE_COMPRESSED));
    build();
    EXPECT_EQ(shown().items[choice(" Wages", "Weekly")].command_id, 0);
    EXPECT_EQ(shown().items[choice(" Wages", "Yearly")].command_id, CMD_SETTINGS_OPTION);
}

TEST_F(GameSettings, ALanguageSwitchesTheTextsAtOnceAndCancelSwitchesThemBack) {
    use_languages({0, 3});
    open(SETTINGS_START_MENU);
    const std::vector<int16_t> languages = entries_of(menu_of(" Language"));
    ASSERT_EQ(languages.size(), 2u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(answer(languages[1]), ANSWER_REBUILD);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(get_language(), 3);
    build();
    EXPECT_GE(find("Spieleinstellungen"), 0);
    EXPECT_EQ(value_of(" Language"), "  Deutsch");
    EXPECT_EQ(game_settings_copy()->currency, get_language_default_currency(3));
    testing::internal::CaptureStderr();
    EXPECT_EQ(answer(find("Cancel")), ANSWER_CLOSE_MAIN);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(get_language(), 0);
    EXPECT_EQ(game_config->language, 0);
}

TEST_F(GameSettings, WithADatabaseALanguageWithoutItsNamesFileCannotBeChosen) {
    if (!fs::exists(fs::path(QX_MINI_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no mini world";
    // The mini world has English and German names files, no French one.
    use_languages({0, 2, 3});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(load_database_from_folder(QX_MINI_WORLD_DIR, 1));
    testing::internal::GetCapturedStderr();
    open(SETTINGS_START_MENU);
    const std::vector<int16_t> languages = entries_of(menu_of(" Language"));
    ASSERT_EQ(languages.size(), 3u);
    struct Case {
        const char* name;
        bool choosable;
    };
    const Case cases[] = {{"English", true}, {"Fran\xE7" "ais", false}, {"Deutsch", true}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(shown().items[languages[i]].given_text(), cases[i].name);
        EXPECT_EQ(shown().items[languages[i]].command_id, cases[i].choosable ? CMD_SETTINGS_LANGUAGE : 0)
            << cases[i].name;
    }
    // From the start menu a language also selects its home nation.
    testing::internal::CaptureStderr();
    EXPECT_EQ(answer(languages[2]), ANSWER_REBUILD);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(database.nations[well_known::GERMANY].league_selection, 2);
    EXPECT_EQ(database.nations[well_known::ENGLAND].league_selection, 0);
    EXPECT_EQ(foreground_leagues, 1);
    testing::internal::CaptureStderr();
    answer(find("Cancel"));
    testing::internal::GetCapturedStderr();
}

TEST_F(GameSettings, DiskFullAndNoMemoryNameTheirReasonAndOkGoesBackOrEndsTheLoop) {
    struct Case {
        bool disk;
        int32_t reason;
        const char* heading;
        const char* text;
    };
    const Case cases[] = {
        {true, 0, "Disk Full",
         "There is not enough free disk space on Drive C: to create the game. Please free up some more and try again."},
        {true, 1, "Disk Full",
         "There is not enough free disk space on Drive C: to restore the game. Please free up some more and try "
         "again."},
        {true, 2, "Disk Full",
         "There is not enough free disk space on Drive C: to save the game. Please free up some more and try again."},
        {true, 7, "Disk Full",
         "There is not enough free disk space on Drive C: to continue the game. Please free up some more and try "
         "again."},
        {false, 0, "No Memory",
         "There is not enough available system memory to create the game. Please free up some more and try again."},
        {false, 1, "No Memory",
         "There is not enough available system memory to restore the game. Please free up some more and try again."},
        {false, 2, "No Memory",
         "There is not enough available system memory to save the game. Please free up some more and try again."},
        {false, 3, "No Memory",
         "There is not enough available system memory to continue the game. Please free up some more and try "
         "again."},
    };
    for (const Case& c : cases) {
        for (int32_t main : {0, 1}) {
            SCOPED_TRACE(std::string(c.heading) + " " + std::to_string(c.reason) + " main " + std::to_string(main));
            manager.reset();
            manager = std::make_unique<SCREEN_MANAGER>();
            if (c.disk) open_disk_full_screen(c.reason, main);
            else open_no_memory_screen(c.reason, main);
            build();
            EXPECT_GE(find(c.heading), 0);
            // The panel may lay the text out in several lines.
            std::string all;
            for (int16_t i = 0; i < shown().item_count; ++i) all += shown().items[i].given_text();
            EXPECT_NE(all.find(c.text), std::string::npos) << all;
            const int16_t ok = find("Ok");
            ASSERT_GE(ok, 0);
            EXPECT_EQ(shown().items[ok].command_id, c.disk ? CMD_DISK_FULL_OK : CMD_NO_MEMORY_OK);
            EXPECT_EQ(shown().items[ok].x0, 100);
            EXPECT_EQ(shown().items[ok].x1, 790);
            manager->pending_command = ANSWER_BACK;
            EXPECT_EQ(answer(find(c.heading)), 0) << "Back is ignored";
            manager->pending_command = 0;
            EXPECT_EQ(answer(ok), main ? ANSWER_CLOSE_MAIN : ANSWER_CONTINUE);
        }
    }
}

}  // namespace
