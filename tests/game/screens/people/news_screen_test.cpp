// The news screen over a scripted store: the item it chooses, Next Unread,
// the views and the filter, Continue Game held while unread news remain, the
// answer button's kinds, a list rebuilt when news arrives before a click
// acts, the French title and both date forms; and the message screen: Send
// greyed on an empty text, one id for all the other managers in play,
// private and public replies, the text freed with the screen.
#include "../../../lib/TempFolder.h"
#include "../../../lib/graphics_fixture.h"
#include "../../../support/scripted_news.h"
#include "../../news/news_world.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "display.h"
#include "game.h"
#include "game_config.h"
#include "game_state.h"
#include "human_manager.h"
#include "ldb_file.h"
#include "match_neighbours.h"
#include "menubar.h"
#include "news.h"
#include "news_screen.h"
#include "news_services.h"
#include "scrman.h"
#include "startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using news_test::NewsWorld;

namespace {

// Types that need neither answer nor attention, one of each category but
// messages and jobs, whose texts no builder gives yet.
constexpr int32_t COMPETITION = 27;
constexpr int32_t RECORD = 1000;
constexpr int32_t INJURY = 2001;
constexpr int32_t CONTRACT = 3002;
constexpr int32_t TRANSFER = 4008;
constexpr int32_t JOB = 6001;
// A job offer awaits its answer while argument 1 is 0.
constexpr int32_t JOB_OFFER = 6004;

struct ANSWERED {
    qx3_staff* manager = nullptr;
    int32_t id = 0;
    int calls = 0;
};
ANSWERED answered;
int32_t record_answer(qx3_staff* manager, int32_t id) {
    answered.manager = manager;
    answered.id = id;
    ++answered.calls;
    return ANSWER_REDRAW;
}

void plain_screen() { build_menubar(4); }
int32_t plain_answer(int32_t item) {
    const int32_t code = handle_menubar_command(item);
    return code ? code : handle_link_item_command(item);
}

class NewsScreen : public NewsWorld {
protected:
    std::unique_ptr<ScriptedNews> news;
    std::unique_ptr<SCREEN_MANAGER> manager;
    TempFolder language_folder;
    qx3_staff* m = nullptr;
    qx3_staff* other = nullptr;
    NEWS_ANSWER_SCREEN saved_job_offer_screen = nullptr;
    int32_t saved_database_language = 0;

    void SetUp() override {
        NewsWorld::SetUp();
        saved_database_language = database_language;
        database_language = 0;  // the records hold the English names
        open_test_display();
        use_language(LANGUAGE_ENGLISH);
        news = std::make_unique<ScriptedNews>();
        // Horace Baxendale manages Falkirk; Quentin Kimber's names serve the
        // second manager, at Hearts.
        m = hire(0, &falkirk());
        m->first_name = &first_names[1];
        m->second_name = &second_names[1];
        other = hire(1, &hearts());
        other->first_name = &first_names[0];
        other->second_name = &second_names[0];
        human_manager = new HUMAN_MANAGER();
        game_config = new GAME_CONFIG();
        game_started = 1;
        current_date = DATE::from_day_of_year(100, 2001);
        time_of_day = 1;
        for (MENUBAR_RECORD& r : menubar_records) r = MENUBAR_RECORD{};
        menubar_services = menubar_services_defaults;
        menubar_services.free_disk_mb = [] { return 4096; };
        menubar_services.available_memory_mb = [] { return 4096; };
        menubar_services.clock_ms = [] { return int64_t{100000}; };
        menubar_services.clock_seconds = [] { return int32_t{5000}; };
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = m;
        answered = ANSWERED{};
        saved_job_offer_screen = job_offer_screen;
        job_offer_screen = record_answer;
    }
    void TearDown() override {
        job_offer_screen = saved_job_offer_screen;
        menubar_services = menubar_services_defaults;
        manager.reset();
        news.reset();
        delete human_manager;
        human_manager = nullptr;
        delete game_config;
        game_config = nullptr;
        game_started = 0;
        free_language_texts();
        database_language = saved_database_language;
        NewsWorld::TearDown();
    }
    void use_language(int32_t language) {
        LDB_CONTENTS c;
        c.version = 1;
        c.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ldb_encode(c, false, bytes, nullptr));
        const std::string path = language_folder.write("language.ldb", std::string(bytes.begin(), bytes.end()));
        free_language_texts();
        ASSERT_EQ(get_default_language(path.c_str(), 1), 1);
        ASSERT_EQ(open_language(language, 0), 1);
    }

    // A new empty store in place of the scripted one.
    void fresh_news() {
        news.reset();
        news = std::make_unique<ScriptedNews>();
    }
    DISPLAY& shown() { return *manager->current_display(); }
    int64_t param(int slot) { return manager->get_parameter(slot); }
    int view() { return static_cast<int>(param(NEWS_SLOT_VIEW)); }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
    void open(int32_t mode = 0) {
        ASSERT_EQ(open_news_screen(m, mode), 1);
        build();
    }
    // The screen's answer to a click on the item, drawn again as the screen
    // loop would after a rebuild or redraw.
    int32_t press(int16_t item) {
        const int32_t code = manager->current_screen()->answer(item);
        if ((code == ANSWER_REBUILD || code == ANSWER_REDRAW) && manager->current_screen()) build();
        return code;
    }
    int16_t with_command(int32_t command, ITEM_DATA data, bool any_data = false) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command && (any_data || shown().items[i].data == data)) return i;
        return -1;
    }
    int32_t press_command(int32_t command, ITEM_DATA data = 0, bool any_data = false) {
        const int16_t i = with_command(command, data, any_data);
        EXPECT_GE(i, 0) << "no item of command " << command;
        return i >= 0 ? press(i) : 0;
    }
    int32_t press_view(int v) { return press_command(NEWS_CMD_VIEW, v); }
    int16_t at(int x0, int y0, int x1, int y1) {
        for (int16_t i = 0; i < shown().item_count; ++i) {
            const GUIO& g = shown().items[i];
            if (g.x0 == x0 && g.y0 == y0 && g.x1 == x1 && g.y1 == y1) return i;
        }
        return -1;
    }
    int16_t area_at(int x0, int y0, int x1, int y1) {
        for (int16_t a = 0; a < shown().area_count; ++a) {
            const AREA& r = shown().areas[a];
            if (r.x0 == x0 && r.y0 == y0 && r.x1 == x1 && r.y1 == y1) return a;
        }
        return -1;
    }
    std::vector<const GUIO*> in_area(int16_t area) {
        std::vector<const GUIO*> out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].area == area && area >= 0) out.push_back(&shown().items[i]);
        return out;
    }
    // The list's rows: date, headline, and whether the row is the shown one.
    struct ROW {
        std::string date, headline;
        bool chosen = false;
        int32_t id = 0;
    };
    std::vector<ROW> rows() {
        std::vector<ROW> out;
        for (const GUIO* g : in_area(area_at(110, 125, 780, 215))) {
            if (static_cast<size_t>(g->value) >= out.size()) out.resize(static_cast<size_t>(g->value) + 1);
            ROW& r = out[static_cast<size_t>(g->value)];
            if (g->column == 0) r.date = g->text;
            else {
                r.headline = g->text;
                r.chosen = g->style == 528;
                r.id = g->command_id == NEWS_CMD_ROW ? static_cast<int32_t>(g->data) : 0;
            }
        }
        return out;
    }
    // The rows that hold an item.
    std::vector<ROW> filled_rows() {
        std::vector<ROW> out;
        for (const ROW& r : rows())
            if (!r.date.empty()) out.push_back(r);
        return out;
    }
    std::string texts_of_area(int x0, int y0, int x1, int y1) {
        std::string out;
        for (const GUIO* g : in_area(area_at(x0, y0, x1, y1)))
            if (g->flags & GUIO_TEXT) out += std::string(out.empty() ? "" : "|") + g->text;
        return out;
    }
    std::string headline_shown() { return texts_of_area(110, 245, 780, 280); }
    std::string text_shown() { return texts_of_area(110, 285, 780, 500); }
    int16_t answer_button() { return at(110, 220, 235, 240); }
    int16_t next_unread() { return at(655, 220, 780, 240); }
    int32_t shown_id() {
        const NEWS_ITEM* item = manager->get_pointer_parameter<NEWS_ITEM>(NEWS_SLOT_SHOWN);
        return item ? item->id : 0;
    }
    int32_t message(const char* text, bool read = false, qx3_staff* from = nullptr) {
        const int32_t id = news->message(m, from ? from : other, text);
        if (read) news->set_read(m, id);
        return id;
    }
    std::string headline_of(int32_t id) {
        NEWS_ITEM item;
        EXPECT_EQ(NEWS::find_news_item(m, id, &item), 1);
        COMP_TEXT t;
        item.build_text(m, &t, 0, 0);
        return t.text ? t.text : "";
    }
    int rows_visible() { return 90 / get_font_height(2); }
    MENUBAR_RECORD& bar() { return *get_menubar_record(m); }
};

// ---- The item chosen ----

TEST_F(NewsScreen, TheItemChosenIsTheOldestUnreadOrAwaitingElseTheNewest) {
    struct ENTRY {
        int32_t type;
        bool read;
        std::vector<std::pair<int, int32_t>> arguments;
    };
    struct CASE {
        const char* name;
        std::vector<ENTRY> ring;  // oldest first
        int shown;                // index into the ring, -1 none
    } cases[] = {
        {"all read: the newest", {{COMPETITION, true, {}}, {TRANSFER, true, {}}, {RECORD, true, {}}}, 2},
        {"two unread: the older", {{COMPETITION, true, {}}, {TRANSFER, false, {}}, {RECORD, false, {}}}, 1},
        {"one unread among read", {{COMPETITION, false, {}}, {TRANSFER, true, {}}, {RECORD, true, {}}}, 0},
        // An offer that awaits his answer counts even when read.
        {"awaiting before unread", {{JOB_OFFER, true, {{0, 1}}}, {TRANSFER, false, {}}}, 0},
        {"a closed offer is plain read news", {{JOB_OFFER, true, {{0, 1}, {1, 2}}}, {TRANSFER, true, {}}}, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_news();
        std::vector<int32_t> ids;
        for (const ENTRY& e : c.ring) ids.push_back(news->add(m, {e.type, e.arguments, nullptr, 3, -1, -1, 0, e.read}));
        open();
        ASSERT_EQ(shown_id(), c.shown < 0 ? 0 : ids[static_cast<size_t>(c.shown)]);
        EXPECT_EQ(param(news_slot_selected(0)), ids[static_cast<size_t>(c.shown)]);
        // Newest first; the chosen row is the shown one.
        const std::vector<ROW> list = filled_rows();
        ASSERT_EQ(list.size(), c.ring.size());
        for (size_t r = 0; r < list.size(); ++r) {
            const size_t ring_index = c.ring.size() - 1 - r;
            EXPECT_EQ(list[r].chosen, static_cast<int>(ring_index) == c.shown) << r;
            if (!list[r].chosen) {
                EXPECT_EQ(list[r].id, ids[ring_index]);
            }
            EXPECT_EQ(list[r].headline, "   " + headline_of(ids[ring_index]));
        }
        // Shown, an unread item is read now; one awaiting an answer stays
        // unread.
        NEWS_ITEM item;
        ASSERT_EQ(NEWS::find_news_item(m, ids[static_cast<size_t>(c.shown)], &item), 1);
        EXPECT_EQ(item.read, c.ring[static_cast<size_t>(c.shown)].type == JOB_OFFER &&
                                     !c.ring[static_cast<size_t>(c.shown)].read
                                 ? 0
                                 : 1);
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = m;
    }
}

TEST_F(NewsScreen, WithoutNewsNothingIsShownAndNextUnreadIsGreyed) {
    open();
    EXPECT_TRUE(filled_rows().empty());
    const std::vector<ROW> blank = rows();
    ASSERT_EQ(static_cast<int>(blank.size()), rows_visible());
    for (const ROW& r : blank) EXPECT_EQ(r.headline, "");
    EXPECT_EQ(headline_shown(), "");
    EXPECT_EQ(text_shown(), "");
    EXPECT_EQ(answer_button(), -1);
    const int16_t next = next_unread();
    ASSERT_GE(next, 0);
    EXPECT_EQ(shown().items[next].text_flags, 44);
    EXPECT_EQ(shown().items[next].command_id, 0);
    EXPECT_STREQ(shown().items[next].text, "Next Unread");
    EXPECT_EQ(param(news_slot_selected(0)), 0);
    // Every view and the filter work on the empty list.
    for (int v = 1; v < NEWS_VIEW_COUNT; ++v) {
        EXPECT_EQ(press_view(v), ANSWER_REBUILD);
        EXPECT_EQ(view(), v);
        EXPECT_TRUE(filled_rows().empty());
    }
    std::snprintf(manager->get_pointer_parameter<char>(NEWS_SLOT_FILTER), NEWS_FILTER_SIZE, "derby");
    EXPECT_EQ(press_command(NEWS_CMD_FILTER), ANSWER_REBUILD);
    EXPECT_TRUE(filled_rows().empty());
}

TEST_F(NewsScreen, NextUnreadWalksTheUnreadItemsOldestFirstAndThenGreysOut) {
    const int32_t older = message("First");
    const int32_t newer = message("Second");
    open();
    EXPECT_EQ(shown_id(), older);
    EXPECT_EQ(text_shown(), "First");
    int16_t next = next_unread();
    ASSERT_GE(next, 0);
    EXPECT_EQ(shown().items[next].command_id, NEWS_CMD_NEXT_UNREAD);
    EXPECT_EQ(press(next), ANSWER_REBUILD);
    EXPECT_EQ(shown_id(), newer);
    EXPECT_EQ(text_shown(), "Second");
    next = next_unread();
    ASSERT_GE(next, 0);
    EXPECT_EQ(shown().items[next].text_flags, 44);
    EXPECT_EQ(shown().items[next].command_id, 0);
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 0);
}

TEST_F(NewsScreen, NextUnreadInAViewWithoutUnreadGoesToAllAndItsOldestUnread) {
    news->add(m, {TRANSFER, {}, nullptr, 3, -1, -1, 0, false});
    news->add(m, {COMPETITION, {}, nullptr, 3, -1, -1, 0, true});
    const int32_t unread_message = message("Hello");
    open();
    // The transfer (oldest unread) is read on the All view; the Competitions
    // view has nothing unread.
    EXPECT_EQ(press_view(2), ANSWER_REBUILD);
    EXPECT_EQ(filled_rows().size(), 1u);
    EXPECT_EQ(NEWS::count_unread_news(m, 2), 0);
    EXPECT_EQ(press_command(NEWS_CMD_NEXT_UNREAD), ANSWER_REBUILD);
    EXPECT_EQ(view(), 0);
    EXPECT_EQ(shown_id(), unread_message);
}

// ---- Views and the filter ----

TEST_F(NewsScreen, EachViewListsItsCategoryAndKeepsItsOwnChoice) {
    struct KIND {
        int32_t type;
        int view;
    } kinds[] = {{COMPETITION, 2}, {INJURY, 3}, {CONTRACT, 4}, {TRANSFER, 5}, {JOB, 6}, {RECORD, 7}};
    std::vector<int32_t> ids;
    for (const KIND& k : kinds) ids.push_back(news->add(m, {k.type, {}, nullptr, 3, -1, -1, 0, true}));
    const int32_t mail = message("Hi", true);
    open();
    EXPECT_EQ(filled_rows().size(), 7u);
    // The view bar: the eight views in their order, four above and four
    // below the list, command 1 with the view as data.
    const char* names[NEWS_VIEW_COUNT] = {"All",        "Messages",            "Competitions", "Injuries and Bans",
                                          "Contracts and Media", "Transfers", "Jobs",         "Records"};
    for (int v = 0; v < NEWS_VIEW_COUNT; ++v) {
        const int16_t b = with_command(NEWS_CMD_VIEW, v);
        ASSERT_GE(b, 0) << v;
        EXPECT_STREQ(shown().items[b].text, names[v]);
        EXPECT_EQ(shown().areas[shown().items[b].area].y0 >= 500, v >= 4) << v;
    }
    for (size_t k = 0; k < std::size(kinds); ++k) {
        EXPECT_EQ(press_view(kinds[k].view), ANSWER_REBUILD);
        const std::vector<ROW> list = filled_rows();
        ASSERT_EQ(list.size(), 1u) << kinds[k].view;
        EXPECT_EQ(shown_id(), ids[k]);
    }
    EXPECT_EQ(press_view(1), ANSWER_REBUILD);
    EXPECT_EQ(shown_id(), mail);
    // Back on All, its own choice (the newest, the message) is kept after a
    // row of it was chosen.
    EXPECT_EQ(press_view(0), ANSWER_REBUILD);
    EXPECT_EQ(press_command(NEWS_CMD_ROW, ids[0]), ANSWER_REBUILD);
    EXPECT_EQ(shown_id(), ids[0]);
    EXPECT_EQ(press_view(5), ANSWER_REBUILD);
    EXPECT_EQ(shown_id(), ids[3]);
    EXPECT_EQ(press_view(0), ANSWER_REBUILD);
    EXPECT_EQ(shown_id(), ids[0]);
    EXPECT_EQ(param(news_slot_selected(0)), ids[0]);
    EXPECT_EQ(param(news_slot_selected(5)), ids[3]);
}

TEST_F(NewsScreen, TheFilterFindsOnePieceOfHeadlineOrTextButNotTheQuotedMessage) {
    const int32_t derby = message("Derby day at the Caf\xe9", true);
    const int32_t talk = message("Transfer talk", true);
    // A reply whose full text quotes the derby message.
    const int32_t reply =
        news->add(m, {5000, {{0, ScriptedNews::index_of(other)}, {1, 1}, {2, derby}}, "Fine by me", 3, -1, -1, 0, true});
    struct CASE {
        const char* filter;
        std::vector<int32_t> listed;  // newest first
    } cases[] = {
        {"", {reply, talk, derby}},
        {"derby", {derby}},
        {"DERBY DAY", {derby}},
        {"cafe", {derby}},
        {"fine", {reply}},
        {"private message", {reply, talk, derby}},
        {"Kimber", {reply, talk, derby}},
        {"day talk", {}},
    };
    open();
    char* filter = manager->get_pointer_parameter<char>(NEWS_SLOT_FILTER);
    ASSERT_NE(filter, nullptr);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.filter);
        std::snprintf(filter, NEWS_FILTER_SIZE, "%s", c.filter);
        EXPECT_EQ(press_command(NEWS_CMD_FILTER), ANSWER_REBUILD);
        const std::vector<ROW> list = filled_rows();
        ASSERT_EQ(list.size(), c.listed.size());
        for (size_t r = 0; r < list.size(); ++r)
            if (!list[r].chosen) {
                EXPECT_EQ(list[r].id, c.listed[r]) << r;
            }
        // All read: the newest that passes is shown; none passing shows none.
        EXPECT_EQ(shown_id(), c.listed.empty() ? 0 : c.listed.front());
        EXPECT_EQ(param(news_slot_selected(0)), c.listed.empty() ? -1 : c.listed.front());
    }
    // The field edits the buffer in place, at most 25 characters.
    const int16_t field = with_command(NEWS_CMD_FILTER, 0);
    ASSERT_GE(field, 0);
    EXPECT_EQ(shown().items[field].edit_buffer, filter);
    EXPECT_EQ(shown().items[field].text_limit(), 25);
}

TEST_F(NewsScreen, AChosenRowHiddenBehindTheFilterStillScrollsIntoView) {
    // Two unread messages deep in the list, under twelve newer read items;
    // they alone pass the filter, and the older is chosen on the second row.
    const int32_t goal = message("Goal");
    message("Goal again");
    for (int i = 0; i < 12; ++i) news->add(m, {TRANSFER, {}, nullptr, 3, -1, -1, 0, true});
    ASSERT_EQ(open_news_screen(m, 0), 1);
    std::snprintf(manager->get_pointer_parameter<char>(NEWS_SLOT_FILTER), NEWS_FILTER_SIZE, "goal");
    build();
    const std::vector<ROW> list = filled_rows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].chosen);
    EXPECT_EQ(shown_id(), goal);
    const int64_t scroll = param(news_slot_scroll(0));
    EXPECT_LE(scroll, 1);
    EXPECT_GE(scroll + rows_visible() - 1, 1);
}

TEST_F(NewsScreen, TheOldestUnreadDeepInALongListIsScrolledIntoView) {
    const int32_t oldest = message("Oldest");
    for (int i = 0; i < 19; ++i) news->add(m, {TRANSFER, {}, nullptr, 3, -1, -1, 0, true});
    open();
    EXPECT_EQ(shown_id(), oldest);
    const int n = rows_visible();
    const int64_t scroll = param(news_slot_scroll(0));
    EXPECT_GE(scroll, 19 - n + 1);
    EXPECT_LE(scroll, 19);
    EXPECT_EQ(shown().areas[area_at(110, 125, 780, 215)].scroll_row, scroll);
}

// ---- Continue Game and the News command ----

TEST_F(NewsScreen, ContinueGameShowsTheOldestUnreadWhileAnyRemainsAndElseContinues) {
    const int32_t first = message("One");
    const int32_t second = message("Two");
    open();
    EXPECT_EQ(shown_id(), first);
    EXPECT_EQ(press_view(4), ANSWER_REBUILD);
    // Unread news remain: All, with the oldest unread one.
    manager->pending_command = MENU_CONTINUE;
    EXPECT_EQ(press(-1), ANSWER_REBUILD);
    manager->pending_command = 0;
    EXPECT_EQ(view(), 0);
    EXPECT_EQ(shown_id(), second);  // the first was read at the opening
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 0);
    // None left: the game goes on.
    manager->pending_command = MENU_CONTINUE;
    EXPECT_EQ(manager->current_screen()->answer(-1), ANSWER_CONTINUE);
    manager->pending_command = 0;
}

TEST_F(NewsScreen, TheNewsCommandGoesBackToAllAndChoosesAgain) {
    news->add(m, {TRANSFER, {}, nullptr, 3, -1, -1, 0, true});
    const int32_t mail = message("Hi", true);
    open();
    EXPECT_EQ(press_view(5), ANSWER_REBUILD);
    manager->pending_command = MENU_NEWS;
    EXPECT_EQ(press(-1), ANSWER_REBUILD);
    manager->pending_command = 0;
    EXPECT_EQ(view(), 0);
    EXPECT_EQ(shown_id(), mail);
}

// ---- The answer button ----

TEST_F(NewsScreen, TheAnswerButtonByKindWithAndWithoutAMainScreen) {
    struct CASE {
        const char* name;
        int32_t type;
        std::vector<std::pair<int, int32_t>> arguments;
        bool main_screen;
        bool flashing;
        const char* caption;  // null: no button
        bool enabled;
        int32_t flags;
        bool continue_disabled;
    } cases[] = {
        {"awaits, flashing", JOB_OFFER, {{0, 1}}, false, true, "Respond", true, GUIO_CLICKABLE | GUIO_ALTERNATING, true},
        {"awaits, steady", JOB_OFFER, {{0, 1}}, false, false, "Respond", true, GUIO_CLICKABLE, true},
        {"awaits under a main screen", JOB_OFFER, {{0, 1}}, true, true, "Respond", false, GUIO_TEXT, false},
        {"optional never flashes", 5000, {{0, 9}, {1, 1}}, false, true, "Reply", true, GUIO_CLICKABLE, false},
        {"optional under a main screen", 5000, {{0, 9}, {1, 1}}, true, false, "Reply", true, GUIO_CLICKABLE, false},
        {"none", TRANSFER, {}, false, true, nullptr, false, 0, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_news();
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = m;
        for (MENUBAR_RECORD& r : menubar_records) r = MENUBAR_RECORD{};
        game_config->set_option(c.flashing ? OPT_FLASHING_ON : OPT_FLASHING_OFF);
        if (c.main_screen) {
            ASSERT_EQ(manager->go_to_screen(plain_screen, plain_answer, 1), 1);
        }
        const int32_t id = news->add(m, {c.type, c.arguments});
        answered = ANSWERED{};
        open();
        ASSERT_EQ(shown_id(), id);
        const int16_t b = answer_button();
        if (!c.caption) {
            EXPECT_EQ(b, -1);
            continue;
        }
        ASSERT_GE(b, 0);
        const GUIO& g = shown().items[b];
        EXPECT_STREQ(g.text, c.caption);
        EXPECT_EQ(g.flags, c.flags);
        EXPECT_EQ(g.text_flags, c.enabled ? 12 : 44);
        EXPECT_EQ(g.command_id, c.enabled ? NEWS_CMD_ANSWER : 0);
        EXPECT_EQ(bar().continue_disabled, c.continue_disabled ? 1 : 0);
        if (c.enabled && c.type == JOB_OFFER) {
            EXPECT_EQ(press(b), ANSWER_REDRAW);
            EXPECT_EQ(answered.calls, 1);
            EXPECT_EQ(answered.manager, m);
            EXPECT_EQ(answered.id, id);
        }
    }
}

TEST_F(NewsScreen, AnAnswerGivenInPlaceIsSeenAtTheNextDrawing) {
    job_offer_screen = answer_news_by_computer;
    const int32_t id = news->add(m, {JOB_OFFER, {{0, 1}}});
    open();
    ASSERT_GE(answer_button(), 0);
    EXPECT_EQ(press(answer_button()), ANSWER_REDRAW);
    // Declined by the computer's answer: no button any more, and read.
    NEWS_ITEM item;
    ASSERT_EQ(NEWS::find_news_item(m, id, &item), 1);
    EXPECT_EQ(item.arguments[1], 2);
    build();
    EXPECT_EQ(answer_button(), -1);
}

// ---- News arriving between two events ----

TEST_F(NewsScreen, NewsArrivingBeforeAClickRebuildsTheListAndASecondClickActs) {
    const int32_t older = news->add(m, {TRANSFER, {}, nullptr, 3, -1, -1, 0, true});
    message("Newer", true);
    open();
    const int32_t chosen = static_cast<int32_t>(param(news_slot_selected(0)));
    ASSERT_NE(chosen, older);
    const int16_t row = with_command(NEWS_CMD_ROW, older);
    ASSERT_GE(row, 0);
    // Another manager's message lands before the click.
    news->message(m, other, "Arrived");
    EXPECT_EQ(press(row), ANSWER_REBUILD);
    EXPECT_EQ(param(news_slot_selected(0)), chosen);
    EXPECT_EQ(filled_rows().size(), 3u);
    EXPECT_EQ(press_command(NEWS_CMD_ROW, older), ANSWER_REBUILD);
    EXPECT_EQ(shown_id(), older);
}

TEST_F(NewsScreen, ShowingAnItemMarksItReadForTheOtherManagerOfTheSameDisplay) {
    NEWS_ITEM item(TRANSFER, 0);
    ASSERT_EQ(NEWS::add_news_for_manager(item, m), 1);
    ASSERT_EQ(NEWS::add_news_for_manager(item, other), 1);
    ASSERT_EQ(manager->view_count[0], 2);
    manager->slots[0].views[1].manager = other;
    open();
    EXPECT_EQ(shown_id(), item.id);
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 0);
    EXPECT_EQ(NEWS::count_unread_news(other, 0), 0);
}

// ---- Title, dates and mode ----

TEST_F(NewsScreen, TheTitleIsTheManagersNewsWithHisNameAsALinkAndFrenchChoosesItsArticle) {
    struct CASE {
        int32_t language;
        const char* first;
        const char* title;
    } cases[] = {
        {LANGUAGE_ENGLISH, "Horace", "Horace Baxendale News"},
        {LANGUAGE_FRENCH, "Horace", "Infos de Horace Baxendale"},
        {LANGUAGE_FRENCH, "Alain", "Infos d'Alain Baxendale"},
        {LANGUAGE_FRENCH, "Yves", "Infos d'Yves Baxendale"},
        {LANGUAGE_FRENCH, "ursule", "Infos d'ursule Baxendale"},
        {LANGUAGE_FRENCH, "\xc9mile", "Infos de \xc9mile Baxendale"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.title);
        use_language(c.language);
        std::snprintf(first_names[1].name, sizeof first_names[1].name, "%s", c.first);
        open();
        const int16_t title = at(100, 10, 790, 70);
        ASSERT_GE(title, 0);
        EXPECT_STREQ(shown().items[title].text, c.title);
        const std::string name = std::string(c.first) + " Baxendale";
        bool linked = false;
        for (const GUIO* g : in_area(area_at(100, 25, 790, 55)))
            if (g->command_id == LINK_KIND_STAFF && g->data == news_test::obj(m)) linked = true;
        EXPECT_TRUE(linked);
    }
}

TEST_F(NewsScreen, ThisYearsItemsShowTheShortDateWithTheTimeAndOlderOnesTheNumericDate) {
    struct CASE {
        int day, year, slot;
    } cases[] = {{95, 2001, 0}, {99, 2001, 2}, {300, 2000, 1}, {364, 1999, 2}};
    std::vector<std::string> expected;
    for (const CASE& c : cases) {
        news->add(m, {TRANSFER, {}, nullptr, 3, c.day, c.year, c.slot, true});
        const DATE d = DATE::from_day_of_year(static_cast<int16_t>(c.day), static_cast<uint16_t>(c.year));
        char text[200] = {};
        if (c.year == current_date.year) d.format_short_no_year(text, sizeof text, c.slot);
        else d.format_numeric(text, sizeof text, 255);
        expected.insert(expected.begin(), text);
    }
    open();
    const std::vector<ROW> list = filled_rows();
    ASSERT_EQ(list.size(), expected.size());
    for (size_t r = 0; r < list.size(); ++r) EXPECT_EQ(list[r].date, expected[r]) << r;
    EXPECT_NE(list[0].date, list[1].date);
}

TEST_F(NewsScreen, OpenedForAttentionItStaysBlankAndContinuesOnceNoneIsNeeded) {
    // Nothing needs his attention: blank, and every event continues.
    news->add(m, {TRANSFER, {}, nullptr, 3, -1, -1, 0, true});
    open(1);
    EXPECT_EQ(shown().item_count, 0);
    EXPECT_EQ(param(NEWS_SLOT_MODE), 1);
    EXPECT_EQ(manager->current_screen()->answer(-1), ANSWER_CONTINUE);
    // A message needs it: the screen is drawn and the mode cleared.
    message("Wake up");
    build();
    EXPECT_GT(shown().item_count, 0);
    EXPECT_EQ(param(NEWS_SLOT_MODE), 0);
    EXPECT_EQ(text_shown(), "Wake up");
}

TEST_F(NewsScreen, LeavingFreesTheListCopyAndTheNextDrawingTakesAFreshOne) {
    message("Hi", true);
    open();
    ASSERT_NE(param(NEWS_SLOT_LIST), 0);
    EXPECT_EQ(param(NEWS_SLOT_COUNT), 1);
    manager->current_screen()->leave();
    EXPECT_EQ(param(NEWS_SLOT_LIST), 0);
    EXPECT_EQ(param(NEWS_SLOT_COUNT), 0);
    EXPECT_EQ(param(NEWS_SLOT_SHOWN), 0);
    message("Again", true);
    build();
    EXPECT_EQ(param(NEWS_SLOT_COUNT), 2);
}

TEST_F(NewsScreen, WithoutADisplayForTheManagerNothingIsPushed) {
    manager->current_view().manager = other;
    EXPECT_EQ(open_news_screen(m, 0), 0);
    EXPECT_EQ(manager->current_screen(), nullptr);
}

// ---- Wiring ----

TEST_F(NewsScreen, TheLoopTheMatchDayAndTheMenuBarOpenTheNewsScreen) {
    bind_default_game_steps();
    struct CASE {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"the loop", [&] { game_steps.open_news_screen(m, 0); }},
        {"the match day", [&] { match_neighbours_defaults.open_news_screen(m); }},
        {"the bar's News", [&] {
             manager->pending_command = MENU_NEWS;
             plain_answer(-1);
             manager->pending_command = 0;
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = m;
        ASSERT_EQ(manager->go_to_screen(plain_screen, plain_answer, 0), 1);
        c.open();
        ASSERT_NE(manager->current_screen(), nullptr);
        EXPECT_EQ(manager->current_screen()->build, draw_news_screen);
        EXPECT_EQ(manager->current_screen()->leave, leave_news_screen);
    }
    // The loop's attention test is the store's.
    EXPECT_FALSE(game_steps.has_news_needing_attention(m, 1));
    message("Read me");
    EXPECT_TRUE(game_steps.has_news_needing_attention(m, 1));
    EXPECT_TRUE(game_steps.has_news_needing_attention(m, 0));
}

// ---- The message screen ----

class MessageScreen : public NewsScreen {
protected:
    qx3_staff* third = nullptr;
    qx3_staff* idle = nullptr;
    void SetUp() override {
        NewsScreen::SetUp();
        third = hire(2, &arsenal());
        idle = NewsWorld::manager(5);  // a human slot not in play
        idle->classification = 0;
    }
    char* text() { return manager->get_pointer_parameter<char>(MESSAGE_SLOT_TEXT); }
    int16_t send_item() {
        const std::vector<const GUIO*> bar = in_area(area_at(100, 555, 790, 590));
        for (const GUIO* g : bar)
            if (std::strcmp(g->text, "Send") == 0) return static_cast<int16_t>(g - shown().items);
        return -1;
    }
    std::string heading() {
        const int16_t h = at(100, 80, 790, 125);
        return h >= 0 ? shown().items[h].text : "";
    }
    // The messages of a manager's ring, newest first.
    std::vector<NEWS_ITEM> messages_of(qx3_staff* who) {
        std::vector<NEWS_ITEM> out;
        int32_t count = 0;
        NEWS_ITEM* list = NEWS::get_news_list(who, &count, 1);
        for (int32_t i = 0; list && i < count; ++i) out.push_back(list[i]);
        delete[] list;
        return out;
    }
    std::string text_of(const NEWS_ITEM& item) {
        char t[200] = {};
        item.get_text_argument(3, t, sizeof t);
        return t;
    }
    void write(const char* t) {
        std::snprintf(text(), MESSAGE_TEXT_SIZE, "%s", t);
        EXPECT_EQ(press_command(MESSAGE_CMD_TEXT), ANSWER_REBUILD);
    }
};

TEST_F(MessageScreen, SendIsGreyedOnAnEmptyTextAndEnterEnablesIt) {
    ASSERT_EQ(open_send_message_screen(other, 0), 1);
    build();
    EXPECT_EQ(heading(), "Send Message To Quentin Kimber");
    EXPECT_EQ(manager->current_screen()->main_screen, 1);
    int16_t send = send_item();
    ASSERT_GE(send, 0);
    EXPECT_EQ(shown().items[send].text_flags, 44);
    EXPECT_EQ(shown().items[send].command_id, 0);
    const int16_t field = with_command(MESSAGE_CMD_TEXT, 0);
    ASSERT_GE(field, 0);
    EXPECT_EQ(shown().items[field].edit_buffer, text());
    EXPECT_EQ(shown().items[field].text_limit(), 100);
    EXPECT_EQ(shown().items[field].flags, GUIO_EDIT | GUIO_EDIT_AT_START | GUIO_EDIT_QUESTION);
    // Even asked for, an empty text is not sent.
    manager->pending_command = MESSAGE_CMD_SEND;
    EXPECT_EQ(press(-1), ANSWER_REBUILD);
    manager->pending_command = 0;
    EXPECT_TRUE(messages_of(other).empty());
    write("Good luck?");
    send = send_item();
    ASSERT_GE(send, 0);
    EXPECT_EQ(shown().items[send].text_flags, 12);
    EXPECT_EQ(shown().items[send].command_id, MESSAGE_CMD_SEND);
}

TEST_F(MessageScreen, AMessageToAllReachesEveryOtherManagerInPlayWithOneId) {
    ASSERT_EQ(open_send_message_screen(nullptr, 0), 1);
    build();
    EXPECT_EQ(heading(), "Send Message To All");
    write("Round of drinks");
    EXPECT_EQ(press(send_item()), ANSWER_CLOSE_MAIN);
    EXPECT_TRUE(messages_of(m).empty());
    EXPECT_EQ(NEWS::count_unread_news(idle, 0), 0);
    const std::vector<NEWS_ITEM> a = messages_of(other), b = messages_of(third);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].id, b[0].id);
    for (const NEWS_ITEM& item : {a[0], b[0]}) {
        EXPECT_EQ(item.type, 5000);
        EXPECT_EQ(item.arguments[0], ScriptedNews::index_of(m));
        EXPECT_EQ(item.arguments[1], 0);
        EXPECT_EQ(item.arguments[2], 0);
        EXPECT_EQ(text_of(item), "Round of drinks");
    }
}

TEST_F(MessageScreen, RepliesGoPrivatelyToTheSenderOrPubliclyToAllOthers) {
    struct CASE {
        const char* name;
        bool is_private;
        std::vector<qx3_staff*> reached;
    };
    const CASE cases[] = {{"private", true, {m}}, {"public", false, {m, third}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_news();
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = other;
        const int32_t received = news->message(other, m, "Come and get us", c.is_private);
        // The Reply button of the message is this screen.
        NEWS_ITEM item;
        ASSERT_EQ(NEWS::find_news_item(other, received, &item), 1);
        char caption[100];
        NEWS_ANSWER_SCREEN action = nullptr;
        EXPECT_EQ(item.get_buttons(other, caption, sizeof caption, &action), 1);
        EXPECT_STREQ(caption, "Reply");
        EXPECT_EQ(action, reply_to_message);
        EXPECT_EQ(reply_to_message(other, received), ANSWER_REDRAW);
        ASSERT_EQ(manager->current_screen()->build, draw_send_message_screen);
        EXPECT_EQ(manager->get_pointer_parameter<qx3_staff>(MESSAGE_SLOT_RECIPIENT), c.is_private ? m : nullptr);
        EXPECT_EQ(param(MESSAGE_SLOT_ANSWERED), received);
        build();
        write("We will");
        EXPECT_EQ(press(send_item()), ANSWER_CLOSE_MAIN);
        for (qx3_staff* who : {m, third}) {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), who) != c.reached.end();
            const std::vector<NEWS_ITEM> got = messages_of(who);
            ASSERT_EQ(got.size(), reached ? 1u : 0u);
            if (!reached) continue;
            EXPECT_EQ(got[0].arguments[0], ScriptedNews::index_of(other));
            EXPECT_EQ(got[0].arguments[1], c.is_private ? 1 : 0);
            EXPECT_EQ(got[0].arguments[2], received);
            // The reply quotes the message it answers.
            COMP_TEXT full;
            got[0].build_text(who, &full, 1, 0);
            EXPECT_STREQ(full.text, "> Come and get us\n>\nWe will");
        }
        EXPECT_EQ(messages_of(other).size(), 1u);
    }
}

TEST_F(MessageScreen, TheMenuBarsEntryOpensANewMessageThatAnswersNothing) {
    ASSERT_EQ(manager->go_to_screen(plain_screen, plain_answer, 0), 1);
    build();
    manager->pending_command = MENU_SEND_ABUSE;
    // The bar's entries carry the recipient as data; the pending command
    // has none, so the message goes to all.
    plain_answer(-1);
    manager->pending_command = 0;
    ASSERT_EQ(manager->current_screen()->build, draw_send_message_screen);
    EXPECT_EQ(manager->get_pointer_parameter<qx3_staff>(MESSAGE_SLOT_RECIPIENT), nullptr);
    EXPECT_EQ(param(MESSAGE_SLOT_ANSWERED), 0);
}

TEST_F(MessageScreen, ReplyToAnItemNotHisOrFromNoHumanManagerOpensNothing) {
    const int32_t foreign = news->message(other, m, "Not yours");
    EXPECT_EQ(reply_to_message(m, foreign), 0);
    const int32_t stray = news->add(m, {5000, {{0, 3}, {1, 1}}, "From a player"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(reply_to_message(m, stray), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(manager->current_screen(), nullptr);
}

// The text belongs to the screen on every way out: Cancel and Send free it
// at once; left for another screen it stays with the screen until the
// screen goes, at the end of the screen loop or when the history is cut.
TEST_F(MessageScreen, TheTextIsFreedWithTheScreenOnEveryWayOut) {
    struct CASE {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"Cancel", [&] { EXPECT_EQ(press_command(MESSAGE_CMD_CANCEL), ANSWER_CLOSE_MAIN); }},
        {"Send", [&] {
             write("Bye");
             EXPECT_EQ(press(send_item()), ANSWER_CLOSE_MAIN);
         }},
        {"another screen, then the end of the loop", [&] {
             write("Half a thought");
             ASSERT_EQ(manager->go_to_screen(plain_screen, plain_answer, 0), 1);
             manager->clear_history();
         }},
        {"back, then the history cut by a new screen", [&] {
             write("Another");
             SCREEN* below = manager->current_screen()->previous;
             ASSERT_NE(below, nullptr);
             manager->current_view().current = below;
             ASSERT_EQ(manager->go_to_screen(plain_screen, plain_answer, 0), 1);
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = m;
        ASSERT_EQ(manager->go_to_screen(plain_screen, plain_answer, 0), 1);
        ASSERT_EQ(open_send_message_screen(other, 0), 1);
        SCREEN* screen = manager->current_screen();
        build();
        ASSERT_NE(text(), nullptr);
        EXPECT_EQ(screen->parameters[MESSAGE_SLOT_TEXT].owned, 1);
        c.leave();
        // Closed by its own buttons, the screen lets go of its text before
        // it goes.
        if (std::string(c.name) == "Cancel" || std::string(c.name) == "Send") {
            EXPECT_EQ(screen->parameters[MESSAGE_SLOT_TEXT].value, 0);
            EXPECT_EQ(screen->parameters[MESSAGE_SLOT_TEXT].owned, 0);
        }
    }
    manager.reset();
}

}  // namespace
