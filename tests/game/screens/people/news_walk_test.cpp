// Walks through the news and message screens on the shipped world, driven
// through the display list's input on the headless display: two human
// managers set up through the start menu read their news and write to each
// other at the game's first stop; and, some days into a game, a manager's
// news screen shows a stored item's full text with its links.
#include "../../../lib/TempFolder.h"
#include "../../../lib/graphics_fixture.h"
#include "../../../support/full_world_walk.h"
#include "../../calendar/season_game.h"
#include "Database.h"
#include "Langlib.h"
#include "Setup_screens.h"
#include "comp_text.h"
#include "game.h"
#include "game_config.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "human_manager.h"
#include "key_nation.h"
#include "main.h"
#include "menubar.h"
#include "news.h"
#include "news_screen.h"
#include "news_services.h"
#include "scrman.h"
#include "startup.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class NewsWalk : public testing::Test, public FullWorldWalk {
protected:
    void SetUp() override {
        if (!start_full_world_walk()) GTEST_SKIP() << "no full world";
        event_limit = 20000;
    }
    void TearDown() override {
        if (walk_started()) end_full_world_walk();
    }
    void make_config() { make_game_config(); }

    SCREEN* screen() { return manager->current_screen(); }
    bool on_news_screen() { return screen() && screen()->build == draw_news_screen; }
    bool on_message_screen() { return screen() && screen()->build == draw_send_message_screen; }
    qx3_staff* view_manager() { return manager->current_view().manager; }
    int64_t param(int slot) { return screen() ? screen()->parameters[slot].value : 0; }
    int news_view() { return static_cast<int>(param(NEWS_SLOT_VIEW)); }
    static std::string name_of(qx3_staff* m) {
        char name[200] = {};
        database.get_staff_name(m, name, sizeof name, 1);
        return name;
    }
    // The bar's pull-down of the manager: his name on two lines.
    static std::string bar_name(qx3_staff* m) {
        std::string n = name_of(m);
        const size_t blank = n.find(' ');
        if (blank != std::string::npos) n[blank] = '\n';
        return n;
    }
    std::vector<const GUIO*> in_area_at(int x0, int y0, int x1, int y1) {
        std::vector<const GUIO*> out;
        for (int16_t a = 0; a < shown().area_count; ++a) {
            const AREA& r = shown().areas[a];
            if (r.x0 != x0 || r.y0 != y0 || r.x1 != x1 || r.y1 != y1) continue;
            for (int16_t i = 0; i < shown().item_count; ++i)
                if (shown().items[i].area == a) out.push_back(&shown().items[i]);
        }
        return out;
    }
    // The list's filled rows (those with a date).
    int filled_rows() {
        int n = 0;
        for (const GUIO* g : in_area_at(110, 125, 780, 215))
            if (g->column == 0 && g->text[0]) ++n;
        return n;
    }
    int16_t at(int x0, int y0, int x1, int y1) {
        for (int16_t i = 0; i < shown().item_count; ++i) {
            const GUIO& g = shown().items[i];
            if (g.x0 == x0 && g.y0 == y0 && g.x1 == x1 && g.y1 == y1) return i;
        }
        return -1;
    }
    static std::vector<std::string> words(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    }
    // The words of the text items of an area, in their order.
    std::vector<std::string> words_at(int x0, int y0, int x1, int y1) {
        std::string all;
        for (const GUIO* g : in_area_at(x0, y0, x1, y1))
            if (g->flags & GUIO_TEXT) all += std::string(g->text) + " ";
        return words(all);
    }
    // Clicks the bar's entry of the manager's pull-down.
    void choose_from_bar(qx3_staff* m, const std::string& entry) {
        click(bar_name(m));
        click_when_shown(entry);
    }

    // One manager's road through Enter Name, nationality, team and the
    // confirmation, back to Manager Status; the club is the first offered
    // that is not taken.
    void add_manager_steps(const std::string& first, const std::string& second, std::vector<qx3_club*>& chosen) {
        auto label = std::make_shared<std::string>();
        steps.push_back({"Enter Name", nullptr, [=, this] {
                             type(first);
                             key(9);
                             type(second);
                             key(9);
                             click("Next");
                         }});
        steps.push_back({"Select Nationality", nullptr, [this] { click("Next"); }});
        steps.push_back({"Select Team",
                         [=, &chosen, this] {
                             for (int16_t i = 0; i < shown().item_count && label->empty(); ++i) {
                                 const GUIO& g = shown().items[i];
                                 qx3_club* club = reinterpret_cast<qx3_club*>(static_cast<intptr_t>(g.data));
                                 if (g.command_id != LINK_KIND_CLUB || std::string(g.text).rfind("  ", 0) != 0) continue;
                                 if (std::find(chosen.begin(), chosen.end(), club) != chosen.end()) continue;
                                 chosen.push_back(club);
                                 *label = g.given_text();
                             }
                             ASSERT_FALSE(label->empty());
                         },
                         [=, this] { click(*label); }});
        steps.push_back({"", nullptr, [this] { click("Take Control"); },
                         [this] { return has_text("Take Control"); }});
        steps.push_back({"Please Confirm", nullptr, [this] { click("Yes"); }});
    }
};

// A new game on the shipped world with England in play and two human
// managers at English clubs, through the start menu. At the first stop the
// first manager opens his news with the bar's News, goes through every view,
// filters and asks for the next unread item; writes to the other through
// "Send Abuse To" and sends; Continue Game goes on. The other reads the
// message, answers it with Reply, and continues too.
TEST_F(NewsWalk, TwoManagersReadTheirNewsAndWriteToEachOtherAtTheFirstStop) {
    make_config();
    start_driver();
    std::vector<qx3_club*> chosen;
    steps.push_back({"Setup Game", nullptr, [this] { click("Start New Game"); }});
    steps.push_back({"Select League(s)", nullptr, [this] {
                         const qx3_nation& england = database.nations[well_known::ENGLAND];
                         if (!(england.league_selection & 0x02)) click(england.name);
                     }});
    steps.push_back({"Select League(s)", nullptr, [this] {
                         EXPECT_EQ(database.nations[well_known::ENGLAND].league_selection & 0x02, 0x02);
                         click("Next");
                     }});
    add_manager_steps("Alex", "Moor", chosen);
    steps.push_back({"Manager Status", nullptr, [this] { click("Add\nManager"); }});
    add_manager_steps("Bea", "Stone", chosen);
    steps.push_back({"Manager Status", nullptr, [this] { click("Finish"); }});
    testing::internal::CaptureStderr();
    const int ready = run_pre_game_setup();
    const std::string setup_reports = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ready, 1) << setup_reports;
    ASSERT_TRUE(steps.empty()) << "the setup stopped before \"" << steps.front().heading << "\"";
    ASSERT_EQ(chosen.size(), 2u);
    qx3_staff* alex = chosen[0]->manager;
    qx3_staff* bea = chosen[1]->manager;
    ASSERT_NE(alex, nullptr);
    ASSERT_NE(bea, nullptr);
    ASSERT_EQ(name_of(alex), "Alex Moor");
    ASSERT_EQ(name_of(bea), "Bea Stone");
    ASSERT_EQ(count_human_managers(0), 2);
    ASSERT_NE(news_store, nullptr);

    // The first stop: each manager in his turn on the one display; the
    // first to be shown writes, the other answers.
    qx3_staff* writer = nullptr;
    qx3_staff* reader = nullptr;
    auto news_of = [this](qx3_staff* const& m) {
        return [this, &m] { return m && on_news_screen() && view_manager() == m; };
    };
    auto message_to = [this](qx3_staff* const& m) {
        return [this, &m] { return m && on_message_screen() && heading() == "Send Message To " + name_of(m); };
    };
    int32_t message_id = 0;
    // The writer: the bar's News opens his news screen.
    steps.push_back({"",
                     [&] {
                         writer = view_manager();
                         ASSERT_TRUE(writer == alex || writer == bea);
                         reader = writer == alex ? bea : alex;
                     },
                     [&] { choose_from_bar(writer, "News"); },
                     [this] { return view_manager() != nullptr && screen() != nullptr; }});
    steps.push_back({"",
                     [&] {
                         EXPECT_TRUE(has_text(name_of(writer) + " News"));
                         EXPECT_EQ(news_view(), 0);
                     },
                     [this] { click_when_shown("Messages"); }, news_of(writer)});
    // Every view, each listing the items of its category in his ring.
    static const char* const views[NEWS_VIEW_COUNT] = {"All",                 "Messages",  "Competitions",
                                                        "Injuries and Bans",   "Contracts and Media", "Transfers",
                                                        "Jobs",                "Records"};
    for (int v = 1; v < NEWS_VIEW_COUNT; ++v) {
        steps.push_back({"",
                         [&, v] {
                             int32_t count = 0;
                             NEWS_ITEM* list = NEWS::get_news_list(writer, &count, v);
                             delete[] list;
                             EXPECT_EQ(filled_rows(), list ? count : 0) << views[v];
                             if (!list) {
                                 EXPECT_TRUE(words_at(110, 245, 780, 280).empty()) << views[v];
                                 EXPECT_EQ(at(110, 220, 235, 240), -1) << views[v];
                             }
                         },
                         [=, this] { click_when_shown(v + 1 < NEWS_VIEW_COUNT ? views[v + 1] : views[0]); },
                         [&, v] { return news_of(writer)() && news_view() == v; }});
    }
    // The filter: a text that no item holds leaves nothing shown; Next
    // Unread offers what is unread.
    steps.push_back({"", nullptr,
                     [this] {
                         click(command_item(NEWS_CMD_FILTER));
                         type("zzqx");
                         key(13);
                     },
                     [&] { return news_of(writer)() && news_view() == 0; }});
    steps.push_back({"",
                     [this] {
                         EXPECT_EQ(filled_rows(), 0);
                         // Nothing passes the filter: -1, or 0 while his ring is empty.
                         int32_t count = 0;
                         NEWS_ITEM* list = NEWS::get_news_list(view_manager(), &count, 0);
                         delete[] list;
                         EXPECT_EQ(param(news_slot_selected(0)), list ? -1 : 0);
                         EXPECT_TRUE(words_at(110, 285, 780, 500).empty());
                         const int16_t next = at(655, 220, 780, 240);
                         ASSERT_GE(next, 0);
                         EXPECT_EQ(shown().items[next].command_id,
                                   NEWS::count_unread_news(view_manager(), 0) > 0 ? NEWS_CMD_NEXT_UNREAD : 0);
                     },
                     [this] {
                         click(command_item(NEWS_CMD_FILTER));
                         for (int i = 0; i < 4; ++i) key(8);
                         key(13);
                     },
                     [&] {
                         const char* f = reinterpret_cast<const char*>(param(NEWS_SLOT_FILTER));
                         return news_of(writer)() && f && std::string(f) == "zzqx" && filled_rows() == 0;
                     }});
    // Send Abuse To -> the other -> a text -> Send.
    steps.push_back({"",
                     [&] {
                         int32_t count = 0;
                         NEWS_ITEM* list = NEWS::get_news_list(writer, &count, 0);
                         delete[] list;
                         EXPECT_EQ(filled_rows(), list ? count : 0);
                     },
                     [&] {
                         click(bar_name(writer));
                         const std::string other = name_of(reader);
                         rest_on("Send Abuse To", [this, other] {
                             const std::vector<int16_t> found = with_text(other);
                             return !found.empty() && shown().items[found[0]].x1 > shown().items[found[0]].x0;
                         });
                         click_when_shown(other);
                     },
                     [&] {
                         const char* f = reinterpret_cast<const char*>(param(NEWS_SLOT_FILTER));
                         return news_of(writer)() && f && !f[0];
                     }});
    steps.push_back({"",
                     [this] {
                         const std::vector<int16_t> send = with_text("Send");
                         ASSERT_FALSE(send.empty());
                         EXPECT_EQ(shown().items[send[0]].command_id, 0);
                     },
                     [this] {
                         type("See you at the derby");
                         key(13);
                     },
                     message_to(reader)});
    steps.push_back({"", nullptr, [this] { click("Send"); },
                     [&] { return message_to(reader)() && has_command(MESSAGE_CMD_SEND); }});
    // Back on his news screen; Continue Game goes on (showing what is still
    // unread first).
    std::function<void()> continue_writer = [&] {
        click_when_shown("Continue\nGame");
        if (NEWS::count_unread_news(writer, 0) > 0)
            steps.push_front({"", nullptr, continue_writer, news_of(writer)});
    };
    steps.push_back({"",
                     [&] {
                         int32_t count = 0;
                         NEWS_ITEM* list = NEWS::get_news_list(reader, &count, 1);
                         ASSERT_NE(list, nullptr);
                         EXPECT_EQ(list[0].arguments[0], static_cast<int32_t>(writer - database.staff));
                         EXPECT_EQ(list[0].arguments[1], 1);
                         message_id = list[0].id;
                         delete[] list;
                     },
                     continue_writer, news_of(writer)});
    // The reader: his news shows the message with Reply.
    steps.push_back({"", nullptr, [&] { choose_from_bar(reader, "News"); },
                     [&] { return reader && view_manager() == reader && screen() && !on_news_screen(); }});
    steps.push_back({"", nullptr, [this] { click_when_shown("Messages"); }, news_of(reader)});
    steps.push_back({"",
                     [&] {
                         EXPECT_TRUE(has_text(name_of(reader) + " News"));
                         EXPECT_EQ(filled_rows(), 1);
                         EXPECT_EQ(words_at(110, 245, 780, 280), words("Private message from " + name_of(writer)));
                         EXPECT_EQ(words_at(110, 285, 780, 500), words("See you at the derby"));
                         EXPECT_TRUE(has_text("Reply"));
                     },
                     [this] { click("Reply"); },
                     [&] { return news_of(reader)() && news_view() == 1; }});
    steps.push_back({"", nullptr,
                     [this] {
                         type("Bring it on");
                         key(13);
                     },
                     message_to(writer)});
    steps.push_back({"", nullptr, [this] { click("Send"); },
                     [&] { return message_to(writer)() && has_command(MESSAGE_CMD_SEND); }});
    std::function<void()> continue_reader = [&] {
        click_when_shown("Continue\nGame");
        if (NEWS::count_unread_news(reader, 0) > 0)
            steps.push_front({"", nullptr, continue_reader, news_of(reader)});
    };
    steps.push_back({"", nullptr, continue_reader, news_of(reader)});

    events = 0;
    DATE stop = current_date;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(run_human_managers_turn(stop));
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(steps.empty()) << "stopped before a step of \"" << (steps.empty() ? "" : steps.front().heading)
                               << "\" after " << headings_seen.size() << " steps; " << reports;
    EXPECT_LT(events, event_limit);
    EXPECT_EQ(reports, "");
    EXPECT_EQ(stop, current_date.add_weeks(1));
    EXPECT_EQ(manager->monitor_is_running, 0);
    // The reply reached the writer alone, answering his message.
    ASSERT_NE(writer, nullptr);
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(writer, &count, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0].arguments[0], static_cast<int32_t>(reader - database.staff));
    EXPECT_EQ(list[0].arguments[1], 1);
    EXPECT_EQ(list[0].arguments[2], message_id);
    char text[120] = {};
    list[0].get_text_argument(3, text, sizeof text);
    EXPECT_STREQ(text, "Bring it on");
    delete[] list;
}

// Some days into a new game on the shipped world, with one human manager at
// an English club: at a stop his news screen opens, and a stored item's full
// text is shown with its links.
TEST_F(NewsWalk, AtAStopHisNewsScreenShowsAStoredItemsFullTextWithItsLinks) {
    testing::internal::CaptureStderr();
    const std::string error = season_game::prepare(QX_FULL_WORLD_DIR, 4901, false);
    const int32_t made = error.empty() ? new_game() : 0;
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    ASSERT_EQ(made, 1);
    ASSERT_NE(news_store, nullptr);
    qx3_club* club = nullptr;
    const qx3_club_comp* top = well_known::ENGLISH_PREMIER_DIVISION >= 0
                                   ? &database.club_comps[well_known::ENGLISH_PREMIER_DIVISION]
                                   : nullptr;
    for (int32_t i = 0; i < database.club_count && !club; ++i)
        if (database.clubs[i].division && database.clubs[i].division == top && database.clubs[i].manager)
            club = &database.clubs[i];
    ASSERT_NE(club, nullptr);
    qx3_staff* m = get_human_manager_slot(0);
    ASSERT_NE(m, nullptr);
    m->classification = 1;
    ASSERT_EQ(appoint_human_manager(m, club), 1);
    human_manager->reset_manager(m);

    // The days before the stop: no stop comes, and what awaits him he
    // answers as the computer would.
    season_game::bind_game_steps();
    stop_date = game_start_date.add_days(1000);
    game_steps.open_news_screen = [m](qx3_staff* who, int) {
        if (who != m) return;
        int32_t count = 0;
        NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
        for (int32_t i = 0; list && i < count; ++i) {
            char caption[60];
            NEWS_ANSWER_SCREEN screen = nullptr;
            if (list[i].get_buttons(m, caption, sizeof caption, &screen) == 2) answer_news_by_computer(m, list[i].id);
        }
        delete[] list;
    };
    game_steps.open_club_screen_for_manager = [](qx3_staff*) {};
    // The stored item to read: the newest whose full text names links.
    NEWS_ITEM target;
    auto linked_item = [&] {
        int32_t count = 0;
        NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
        bool found = false;
        for (int32_t i = 0; list && i < count && !found; ++i) {
            COMP_TEXT full;
            if (!list[i].build_text(m, &full, 1, 0) || !full.text || !full.links) continue;
            for (LLIST_NODE* n = full.links->head; n && !found; n = n->next)
                if (std::strstr(full.text, static_cast<const COMP_TEXT_LINK*>(n->data)->name)) found = true;
            if (found) target = list[i];
        }
        delete[] list;
        return found;
    };
    testing::internal::CaptureStderr();
    int days = 0;
    for (; days < 90 && !linked_item(); ++days) season_game::run_days(1);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(linked_item()) << "no stored item with links after " << days << " days";

    // The stop: the loop's own steps, on the headless display, in the game
    // as the setup leaves it.
    season_game::bind_game_steps();
    game_started = 1;
    make_config();
    start_driver();
    manager->current_view().manager = m;
    // Whatever awaits an answer is answered first, so that Continue Game
    // stays open.
    {
        int32_t count = 0;
        NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
        for (int32_t i = 0; list && i < count; ++i) {
            char caption[60];
            NEWS_ANSWER_SCREEN screen = nullptr;
            if (list[i].get_buttons(m, caption, sizeof caption, &screen) == 2) answer_news_by_computer(m, list[i].id);
        }
        delete[] list;
    }
    COMP_TEXT expected;
    ASSERT_EQ(target.build_text(m, &expected, 1, 0), 1);
    std::vector<std::pair<int32_t, ITEM_DATA>> expected_links;
    for (LLIST_NODE* n = expected.links->head; n; n = n->next) {
        const COMP_TEXT_LINK* l = static_cast<const COMP_TEXT_LINK*>(n->data);
        if (std::strstr(expected.text, l->name)) expected_links.push_back({l->link_kind, l->object});
    }
    const int32_t id = target.id;
    bool read_it = false;
    // He opens the item from the list unless it is the one shown.
    steps.push_back({"", nullptr,
                     [this, id] {
                         const NEWS_ITEM* shown_item = reinterpret_cast<const NEWS_ITEM*>(param(NEWS_SLOT_SHOWN));
                         if (!shown_item || shown_item->id != id) {
                             for (int16_t i = 0; i < shown().item_count; ++i)
                                 if (shown().items[i].command_id == NEWS_CMD_ROW && shown().items[i].data == id)
                                     click(i);
                         }
                     },
                     [this] { return on_news_screen(); }});
    steps.push_back({"",
                     [&] {
                         COMP_TEXT headline;
                         target.build_text(m, &headline, 0, 0);
                         EXPECT_EQ(words_at(110, 245, 780, 280), words(headline.text ? headline.text : ""));
                         EXPECT_EQ(words_at(110, 285, 780, 500), words(expected.text));
                         // The links over the text: each name's kind and
                         // record, in the order of the item's links.
                         std::vector<std::pair<int32_t, ITEM_DATA>> drawn;
                         for (const GUIO* g : in_area_at(110, 285, 780, 500))
                             if ((g->flags & GUIO_CLICKABLE) && g->command_id != 0 &&
                                 (drawn.empty() || drawn.back() != std::make_pair(g->command_id, g->data)))
                                 drawn.push_back({g->command_id, g->data});
                         EXPECT_EQ(drawn, expected_links);
                         EXPECT_FALSE(drawn.empty());
                         read_it = true;
                     },
                     nullptr,
                     [this, id] {
                         const NEWS_ITEM* shown_item = reinterpret_cast<const NEWS_ITEM*>(param(NEWS_SLOT_SHOWN));
                         return on_news_screen() && shown_item && shown_item->id == id;
                     }});
    std::function<void()> press_continue = [&] {
        click_when_shown("Continue\nGame");
        if (NEWS::count_unread_news(m, 0) > 0)
            steps.push_front({"", nullptr, press_continue, [this] { return on_news_screen(); }});
    };
    steps.push_back({"", nullptr, press_continue, [this] { return on_news_screen(); }});
    events = 0;
    DATE stop = current_date;
    stop_date = current_date;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(run_human_managers_turn(stop));
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(read_it);
    EXPECT_TRUE(steps.empty()) << "stopped after " << headings_seen.size() << " steps; " << reports;
    EXPECT_LT(events, event_limit);
    EXPECT_EQ(reports, "");
    NEWS_ITEM after;
    ASSERT_EQ(NEWS::find_news_item(m, id, &after), 1);
    EXPECT_EQ(after.read, 1);
}

}  // namespace
