#include "file_screens.h"

#include "../../../lib/TempFolder.h"
#include "comp_text.h"
#include "../../database/accessor_fixture.h"
#include "display.h"
#include "input_state.h"
#include "menubar.h"
#include "scrman.h"
#include "startup.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::pair<int32_t, ITEM_DATA>> opened;
std::vector<std::pair<int32_t, int32_t>> opened_at;

void empty_screen() { build_menubar(4, 0); }
int32_t empty_answer(int32_t item) {
    const int32_t code = handle_menubar_command(item);
    return code ? code : handle_link_item_command(item);
}

class FileScreens : public testing::Test {
protected:
    std::unique_ptr<SCREEN_MANAGER> manager;
    TempFolder folder;
    char browsed[FILE_BROWSER_PATH_SIZE] = {};
    bool on_client = false;
    static FileScreens* self;

    void SetUp() override {
        self = this;
        opened.clear();
        opened_at.clear();
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        message_screen_state = 0;
        message_screen_answer = 0;
        last_char = 0;
        menubar_services = menubar_services_defaults;
        menubar_services.open_screen = [](int32_t command, ITEM_DATA data, int32_t a, int32_t b) {
            opened.push_back({command, data});
            opened_at.push_back({a, b});
            return 1;
        };
        file_browser_on_client = [] { return self->on_client; };
        std::snprintf(browsed, sizeof browsed, "%s/", folder.path().c_str());
        ASSERT_TRUE(manager->go_to_screen(empty_screen, empty_answer, 0));
    }
    void TearDown() override {
        clear_message_result(message_screen_state != 0 && message_screen_answer > 16);
        file_browser_on_client = nullptr;
        menubar_services = menubar_services_defaults;
        last_char = 0;
        manager.reset();
    }
    DISPLAY& shown() { return *manager->current_display(); }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
    int16_t find(const std::string& text) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (text == shown().items[i].given_text()) return i;
        return -1;
    }
    int32_t answer(int16_t item) { return manager->current_screen()->answer(item); }
    int32_t press(const std::string& text) {
        build();
        const int16_t i = find(text);
        EXPECT_GE(i, 0) << text;
        return answer(i);
    }
    int32_t key(uint8_t c) {
        last_char = c;
        const int32_t r = answer(-1);
        return r;
    }
    // The message over the browser answered; the browser takes the answer.
    int32_t answer_message(int32_t answer_value) {
        EXPECT_EQ(manager->current_screen()->build, build_message_screen);
        remove_top();
        message_screen_state = 0;
        message_screen_answer = answer_value;
        manager->reentered = 1;
        const int32_t r = answer(-1);
        manager->reentered = 0;
        return r;
    }
    void remove_top() {
        MANAGER_VIEW& v = manager->current_view();
        SCREEN* top = v.current;
        v.current = top->previous;
        v.tail = top->previous;
        v.tail->next = nullptr;
        --v.history_length;
        if (top->main_screen) --v.main_screen_count;
        for (SCREEN_SLOT& s : top->parameters) {
            if (s.release) s.release(reinterpret_cast<void*>(s.value));
            else if (s.owned) std::free(reinterpret_cast<void*>(s.value));
        }
        delete top;
    }
    char* name_buffer() { return reinterpret_cast<char*>(manager->current_screen()->parameters[7].value); }
    void open_browser(int32_t mode, const char* extension = ".sav", FILE_CHECK_CALLBACK check = nullptr) {
        ASSERT_EQ(open_file_browser_screen("Save Game", "Enter File Name", mode, browsed, extension, "game", check, 1,
                                           2, 77, 0, 0, 0, 1),
                  1);
    }
    std::string make_file(const std::string& name) {
        const std::string p = folder.file(name);
        std::ofstream(p) << "x";
        return p;
    }
    std::vector<std::string> listed() {
        build();
        std::vector<std::string> out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == 2) out.push_back(shown().items[i].given_text());
        return out;
    }
};
FileScreens* FileScreens::self = nullptr;

}  // namespace

TEST_F(FileScreens, MessageKeysFollowTheButtonMode) {
    struct Case {
        int32_t buttons;
        uint8_t key;
        int32_t answer;  // 0: the screen stays
    };
    const Case cases[] = {
        {0, '\r', MESSAGE_OK}, {0, 'y', MESSAGE_OK},  {0, 27, MESSAGE_NO}, {0, 'n', MESSAGE_NO},
        {1, '\n', MESSAGE_YES}, {1, 'Y', MESSAGE_YES}, {1, 'N', MESSAGE_NO}, {1, 'x', 0},
        {2, '\r', MESSAGE_YES}, {2, 27, MESSAGE_NO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + "/" + std::to_string(c.key));
        manager->clear_history();
        ASSERT_TRUE(manager->go_to_screen(empty_screen, empty_answer, 0));
        open_message_screen("Title", "Label", "Text", c.buttons, 1, 2, 42);
        ASSERT_EQ(manager->current_screen()->build, build_message_screen);
        build();
        EXPECT_EQ(find("Ok") >= 0, c.buttons == 0);
        EXPECT_EQ(find("Yes") >= 0, c.buttons == 1);
        EXPECT_EQ(find("No") >= 0, c.buttons == 1);
        const int32_t r = key(c.key);
        if (c.answer) {
            EXPECT_EQ(r, ANSWER_CLOSE_MAIN);
            EXPECT_EQ(message_screen_state, 42);
            EXPECT_EQ(message_screen_answer, c.answer);
            EXPECT_EQ(last_char, 0);
        } else {
            EXPECT_EQ(message_screen_state, 0);
        }
        message_screen_state = 0;
        message_screen_answer = 0;
    }
    // The buttons answer as clicks; a missing text opens nothing.
    manager->clear_history();
    ASSERT_TRUE(manager->go_to_screen(empty_screen, empty_answer, 0));
    open_message_screen("Title", "Label", "Text", 1, 1, 2, 9);
    EXPECT_EQ(press("Yes"), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(message_screen_answer, MESSAGE_YES);
    manager->clear_history();
    ASSERT_TRUE(manager->go_to_screen(empty_screen, empty_answer, 0));
    testing::internal::CaptureStderr();
    open_message_screen("Title", nullptr, "Text", 0, 1, 2, 9);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("file_screens"), std::string::npos);
    EXPECT_EQ(manager->current_screen()->build, empty_screen);
}

// The message screen keeps its own copy of a text with links: it shows the
// links after the caller's text is gone, and frees the copy whether it is
// answered or dropped from the history unanswered (the sanitizer's leak
// check sees a copy left behind).
TEST_F(FileScreens, AMessageWithLinksOwnsItsCopyAnsweredOrDropped) {
    enum Way { ANSWERED, HISTORY_CLEARED, FORWARD_DROPPED, MANAGER_GONE };
    for (Way way : {ANSWERED, HISTORY_CLEARED, FORWARD_DROPPED, MANAGER_GONE}) {
        SCOPED_TRACE(static_cast<int>(way));
        manager->clear_history();
        ASSERT_TRUE(manager->go_to_screen(empty_screen, empty_answer, 0));
        {
            COMP_TEXT text;
            text.set_text("Ann Bell is injured, and is unavailable for this match.");
            text.add_link("Ann Bell", 2007, 77);
            open_message_screen_with_links("Title", "Label", &text, 0, 1, 2, 1);
        }
        ASSERT_EQ(manager->current_screen()->build, build_message_screen);
        const SCREEN_SLOT& copy = manager->current_screen()->parameters[6];
        ASSERT_NE(copy.value, 0);
        EXPECT_NE(copy.release, nullptr);  // the screen owns it
        build();
        bool link = false;
        for (int16_t i = 0; i < shown().item_count; ++i)
            link = link || (shown().items[i].command_id == 2007 && shown().items[i].data == 77);
        EXPECT_TRUE(link);
        switch (way) {
        case ANSWERED:
            EXPECT_EQ(press("Ok"), ANSWER_CLOSE_MAIN);
            EXPECT_EQ(manager->current_screen()->parameters[6].value, 0);
            EXPECT_EQ(manager->current_screen()->parameters[6].release, nullptr);
            EXPECT_EQ(message_screen_answer, MESSAGE_OK);
            message_screen_state = 0;
            message_screen_answer = 0;
            break;
        case HISTORY_CLEARED: manager->clear_history(); break;
        case FORWARD_DROPPED:
            // Back below the message, then another screen: the message is
            // cut from the history unanswered.
            manager->current_view().current = manager->current_view().head;
            ASSERT_TRUE(manager->go_to_screen(empty_screen, empty_answer, 0));
            EXPECT_EQ(manager->current_view().history_length, 2);
            break;
        case MANAGER_GONE:
            manager = std::make_unique<SCREEN_MANAGER>();
            manager->add_view(0);
            break;
        }
        EXPECT_EQ(message_screen_state, 0);
    }
}

TEST_F(FileScreens, TheBrowserAddsItsExtensionOnlyWhenTheNameLacksIt) {
    struct Case {
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"league", "league.sav"},
        {"league.SAV", "league.SAV"},
        {"league.sav", "league.sav"},
        {"league.txt", "league.txt.sav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open_browser(1);
        std::snprintf(name_buffer(), FILE_BROWSER_NAME_SIZE, "%s", c.typed);
        EXPECT_EQ(press("Ok"), ANSWER_CLOSE_MAIN);
        EXPECT_EQ(message_screen_state, 77);
        ASSERT_NE(message_answer_path(), nullptr);
        EXPECT_EQ(std::string(message_answer_path()), folder.file(c.path));
        clear_message_result(true);
        remove_top();
    }
}

TEST_F(FileScreens, TheBrowserAsksBeforeReplacingAndDeleting) {
    const std::string file = make_file("old.sav");
    // Saving over a file asks; No keeps the browser, Yes finishes.
    open_browser(1);
    std::snprintf(name_buffer(), FILE_BROWSER_NAME_SIZE, "old");
    EXPECT_EQ(press("Ok"), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "File Exists");
    EXPECT_EQ(std::string(last_message_text), "The file \"" + file + "\" already exists. Replace this file ?");
    EXPECT_EQ(answer_message(MESSAGE_NO), 0);
    EXPECT_EQ(manager->current_screen()->build, build_file_browser_screen);
    EXPECT_EQ(press("Ok"), ANSWER_REDRAW);
    EXPECT_EQ(answer_message(MESSAGE_YES), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(std::string(message_answer_path()), file);
    clear_message_result(true);
    remove_top();
    // Opening a missing file, deleting one: the messages.
    struct Case {
        int32_t mode;
        const char* name;
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {0, "gone", "File Doesn't Exist", "The file \"" + folder.file("gone.sav") + "\" does not exist."},
        {2, "gone", "File Doesn't Exist", "The file \"" + folder.file("gone.sav") + "\" does not exist."},
        {2, "old", "Please Confirm", "Delete the file \"" + file + "\" ?"},
        {1, "", "File Is Blank", "The file name entered is blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        open_browser(c.mode);
        std::snprintf(name_buffer(), FILE_BROWSER_NAME_SIZE, "%s", c.name);
        EXPECT_EQ(press("Ok"), ANSWER_REDRAW);
        EXPECT_STREQ(last_message_label, c.label);
        EXPECT_EQ(std::string(last_message_text), c.text);
        manager->clear_history();
        ASSERT_TRUE(manager->go_to_screen(empty_screen, empty_answer, 0));
    }
}

TEST_F(FileScreens, CancelAndEscapeLeaveNoPath) {
    open_browser(0);
    EXPECT_EQ(press("Cancel"), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(message_screen_state, 77);
    EXPECT_EQ(message_screen_answer, 0);
    remove_top();
    open_browser(0);
    build();
    EXPECT_EQ(key(27), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(message_screen_answer, 0);
}

TEST_F(FileScreens, AMissingFolderIsOfferedWhenSavingAndNoPutsTheOldOneBack) {
    open_browser(1);
    const std::string old = browsed;
    const std::string made = folder.file("new");
    std::snprintf(browsed, sizeof browsed, "%s", made.c_str());
    build();
    const int16_t field = find(made);
    ASSERT_GE(field, 0);
    EXPECT_EQ(answer(field), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "Directory Not Found");
    EXPECT_EQ(answer_message(MESSAGE_NO), ANSWER_REBUILD);
    EXPECT_EQ(std::string(browsed), old);
    // Yes makes it.
    std::snprintf(browsed, sizeof browsed, "%s", made.c_str());
    EXPECT_EQ(answer(field), ANSWER_REDRAW);
    EXPECT_EQ(answer_message(MESSAGE_YES), ANSWER_REBUILD);
    EXPECT_TRUE(std::filesystem::is_directory(made));
    // Opening, a missing folder is only reported and the old one comes back.
    remove_top();
    open_browser(0);
    std::snprintf(browsed, sizeof browsed, "%s", folder.file("nowhere").c_str());
    build();
    EXPECT_EQ(answer(find(folder.file("nowhere"))), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "Directory Not Found");
    EXPECT_EQ(std::string(browsed), made);
}

TEST_F(FileScreens, TheListShowsTheCheckedFilesOfTheExtension) {
    make_file("b.sav");
    make_file("a.SAV");
    make_file("notes.txt");
    make_file("bad.sav");
    open_browser(0, ".sav", [](const char* path) { return std::string(path).find("bad") == std::string::npos ? 1 : 2; });
    const std::vector<std::string> names = listed();
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    // A click takes the entry's name.
    build();
    EXPECT_EQ(answer(find("b")), ANSWER_REBUILD);
    EXPECT_STREQ(name_buffer(), "b");
    // The saved-game check lists only real saved games.
    EXPECT_EQ(check_saved_game_file(folder.file("b.sav").c_str()), 2);
}

TEST_F(FileScreens, TooLongPathsAreRefusedNeverCut) {
    open_browser(1);
    std::string name(250, 'x');
    std::snprintf(name_buffer(), FILE_BROWSER_NAME_SIZE, "%s", name.c_str());
    EXPECT_EQ(press("Ok"), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "Path Too Long");
    EXPECT_EQ(message_screen_state, 0);
}

TEST_F(FileScreens, OnAClientTheBrowserStaysInItsFolder) {
    on_client = true;
    open_browser(1);
    build();
    // The folder is shown, not edited.
    const int16_t field = find(browsed);
    ASSERT_GE(field, 0);
    EXPECT_EQ(shown().items[field].command_id, 0);
    for (const char* name : {"../up", "/etc/passwd", "..", "sub/file"}) {
        SCOPED_TRACE(name);
        std::snprintf(name_buffer(), FILE_BROWSER_NAME_SIZE, "%s", name);
        EXPECT_EQ(press("Ok"), ANSWER_REDRAW);
        EXPECT_STREQ(last_message_label, "Name Not Allowed");
        EXPECT_EQ(message_screen_state, 0);
        remove_top();
    }
    // A folder typed anyway goes back to the opening one.
    const std::string opening = browsed;
    std::snprintf(browsed, sizeof browsed, "/tmp");
    manager->current_screen()->parameters[16].value = 0;
    const int16_t typed = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, 1, 0, -1);
    EXPECT_EQ(answer(typed), ANSWER_REBUILD);
    EXPECT_EQ(std::string(browsed), opening);
    std::snprintf(name_buffer(), FILE_BROWSER_NAME_SIZE, "fine");
    EXPECT_EQ(press("Ok"), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(std::string(message_answer_path()), folder.file("fine.sav"));
}

TEST_F(FileScreens, InfoOnAFileWithoutSummaryCannotReadIt) {
    make_file("plain.sav");
    open_browser(0);
    std::snprintf(name_buffer(), FILE_BROWSER_NAME_SIZE, "plain");
    EXPECT_EQ(press("Info"), ANSWER_REDRAW);
    EXPECT_STREQ(last_message_label, "Cannot Read File Info");
    EXPECT_STREQ(last_message_text, "Could not find information about save game.");
}

TEST_F(FileScreens, LinkKindsOpenTheirScreens) {
    TinyDb db(1, 2, 20);
    db.club(0)->nation = db.nation(0);
    db.club(1)->nation = nullptr;
    struct Case {
        int32_t kind;
        ITEM_DATA data;
        int32_t result;
        int32_t a, b;
    };
    const Case cases[] = {
        {LINK_KIND_CLUB, SCREEN_MANAGER::to_param(db.club(0)), ANSWER_REDRAW, 0, 0},
        {LINK_KIND_CLUB, SCREEN_MANAGER::to_param(db.club(1)), 0, 0, 0},  // no nation
        {LINK_KIND_CLUB, SCREEN_MANAGER::to_param(db.senior_side(0)), 0, 0, 0},  // nation without continent
        {LINK_KIND_CLUB_RESERVES, SCREEN_MANAGER::to_param(db.club(0)), ANSWER_REDRAW, 0, 0},
        {LINK_KIND_STAFF, SCREEN_MANAGER::to_param(db.staff(1)), ANSWER_REDRAW, 1, 1},
        {LINK_KIND_STAFF_2010, SCREEN_MANAGER::to_param(db.staff(1)), ANSWER_REDRAW, 3, 1},
        {LINK_KIND_STAFF_2016, SCREEN_MANAGER::to_param(db.staff(1)), ANSWER_REDRAW, 4, 2},
        {LINK_KIND_STAFF_2023, SCREEN_MANAGER::to_param(db.staff(1)), ANSWER_REDRAW, 1, 1},
        {LINK_KIND_MATCH_REPORT, -1, 0, 0, 0},
        {2017, 5, 0, 0, 0},
        {2019, 5, 0, 0, 0},
        {LINK_KIND_COMPETITION, 0, 0, 0, 0},
        {LINK_KIND_CUP_TIE, static_cast<ITEM_DATA>(pack_cup_tie_reference(1000, 5, 6)), 0, 0, 0},
        {LINK_KIND_CLUB_HISTORY, SCREEN_MANAGER::to_param(db.club(0)), ANSWER_REDRAW, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        opened.clear();
        opened_at.clear();
        const int16_t i = shown().add_item(GUIO_CLICKABLE, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, c.kind, c.data, -1);
        EXPECT_EQ(handle_link_item_command(i), c.result);
        EXPECT_EQ(opened.size(), c.result ? 1u : 0u);
        if (c.result && (c.a || c.b)) EXPECT_EQ(opened_at[0], std::make_pair(c.a, c.b));
    }
}

TEST(CupTieReference, PacksAndDecodesItsThreeFields) {
    struct Case {
        uint32_t comp, stage, tie;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1023, 2047, 2047}, Case{17, 300, 5}, Case{512, 1, 1024}}) {
        const uint32_t packed = pack_cup_tie_reference(c.comp, c.stage, c.tie);
        const CUP_TIE_REFERENCE r = decode_cup_tie_reference(packed);
        EXPECT_EQ(r.comp_id, c.comp);
        EXPECT_EQ(r.stage_code, c.stage);
        EXPECT_EQ(r.tie_code, c.tie);
    }
    EXPECT_EQ(pack_cup_tie_reference(3, 2, 1), (3u << 22) | (2u << 11) | 1u);
}
