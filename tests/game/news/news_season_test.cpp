// A season of news on the full shipped world: a new game with one human
// manager at an English club runs a season on the game's own daily cycle.
// Every stored item builds its texts without an error box, the game stops
// for him exactly when the attention test says so (a stop for news, or
// the weekly stop for everybody with unread news), and a save and load in
// mid-season give the same ring and the same news after it.
#include "Database.h"
#include "Setup_screens.h"
#include "comp_text.h"
#include "full_world_play.h"
#include "game.h"
#include "game_files.h"
#include "game_setup.h"
#include "game_state.h"
#include "human_manager.h"
#include "media_pundits.h"
#include "news.h"
#include "news_services.h"
#include "scrman.h"
#include "season_game.h"
#include "utils.h"
#include "weather.h"
#include "well_known.h"
#include "zipdir.h"

#include "match_day_user.h"
#include "screen_presser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int32_t SEASON_DAYS = 365;
constexpr int32_t SAVE_DAY = 180;
constexpr int32_t AFTER_LOAD_DAYS = 7;
constexpr uint32_t SEED = 4801;
constexpr uint32_t SEED_AFTER_SAVE = 4802;

// Says No on the question screen shown, then leaves the view's screens:
// the game opens its next ones afresh.
struct QUESTION_ANSWER : ScreenPresser {
    SCREEN_MANAGER& pressed_manager() override { return screen_manager(); }
    void say_no() {
        SCREEN_MANAGER& sm = screen_manager();
        if (sm.current_screen() && sm.current_display()) {
            build();
            for (int16_t i = 0; i < shown().item_count; ++i)
                if (std::string(shown().items[i].text) == "No") {
                    press(i);
                    break;
                }
        }
        sm.clear_history();
    }
};

class NewsSeason : public testing::Test {
protected:
    full_world::GAME_FOLDERS folders;
    qx3_staff* m = nullptr;
    int32_t seen_id = 0;
    std::map<int32_t, int> reached;  // news type -> items that reached his ring
    int stops = 0, stops_without_reason = 0;
    bool message_stop = false;  // a stop on the day of the message to him

    void SetUp() override {
        if (!fs::exists(fs::path(QX_FULL_WORLD_DIR) / "index.dat")) GTEST_SKIP() << "no full world";
        folders.enter("qx_news_season", QX_FULL_WORLD_DIR);
        season_game::fix_machine_services();
    }
    void TearDown() override {
        if (!folders.entered()) return;
        screen_manager().per_event_callback = nullptr;
        destroy_game_data(0);
        reset_game_state();
        bind_default_game_steps();
        folders.leave();
    }

    // The items of his ring newer than the last seen, counted by type.
    void take_new_items() {
        int32_t count = 0;
        NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
        int32_t newest = seen_id;
        for (int32_t i = 0; list && i < count; ++i) {
            if (list[i].id <= seen_id) continue;
            ++reached[list[i].type];
            newest = std::max(newest, list[i].id);
        }
        delete[] list;
        seen_id = newest;
    }

    // The loop's steps with the screens replaced by the manager's own
    // answers: at a stop he answers what awaits him and reads the rest.
    void bind_steps() {
        season_game::bind_game_steps();
        stop_date = game_start_date.add_days(1000);
        // A stop for him opens his news screen: he answers what awaits him
        // and reads the rest there.
        // A stop for news (filter 1) needs news that asks for his attention;
        // the weekly stop for everybody (filter 0) shows the news screen to a
        // manager with a club only when unread news waits.
        game_steps.open_news_screen = [this](qx3_staff* who, int filter) {
            if (who != m) return;
            ++stops;
            if (!NEWS::has_news_needing_attention(m, filter == 1 ? 1 : 0)) ++stops_without_reason;
            if (filter == 1 && current_date == game_start_date.add_days(30)) message_stop = true;
            take_new_items();
            int32_t count = 0;
            NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
            for (int32_t i = 0; list && i < count; ++i) {
                if (list[i].read) continue;  // read at an earlier stop
                char caption[60];
                NEWS_ANSWER_SCREEN screen = nullptr;
                if (list[i].get_buttons(m, caption, sizeof caption, &screen) == 2 && screen) {
                    SCREEN* before = screen_manager().current_screen();
                    screen(m, list[i].id);
                    // A question on a screen of its own (the Intertoto
                    // application, the FA Cup's fifth round): he says No.
                    if (screen_manager().current_screen() != before) QUESTION_ANSWER().say_no();
                }
                NEWS::mark_news_read(m, list[i].id, 0);
            }
            delete[] list;
        };
        game_steps.open_club_screen_for_manager = [](qx3_staff*) {};
        // So a stop shows no screen and waits on none (the screen his last
        // match day left in his view would wait for a Continue).
        game_steps.monitor = [] {};
        // His club's matches open the match day's screens: he answers them
        // as a user at this PC does.
        screen_manager().per_event_callback = [] {
            static MATCH_DAY_SCREEN_USER user;
            user.answer(screen_manager());
        };
    }
    // Neither the generator nor the weather is part of a save (a load draws
    // new city states): after the save both runs draw the weather anew from
    // one seed and go on from another.
    static void redraw_weather() {
        seed_random(SEED_AFTER_SAVE);
        game_weather->read_config();
        seed_random(SEED_AFTER_SAVE + 1);
    }
    void run_days(int32_t days) {
        for (int32_t d = 0; d < days; ++d) {
            season_game::run_days(1);
            take_new_items();
        }
    }
    // The items stored after an id, as their bytes.
    std::vector<std::vector<uint8_t>> items_after(int32_t id) const {
        std::vector<std::vector<uint8_t>> out;
        int32_t count = 0;
        NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
        for (int32_t i = count - 1; list && i >= 0; --i) {
            if (list[i].id <= id) continue;
            NEWS_ITEM copy = list[i];
            copy.read = 0;  // what his answers and readings changed
            std::vector<uint8_t> b(NEWS_ITEM::BYTES);
            copy.write_bytes(b.data());
            out.push_back(b);
        }
        delete[] list;
        return out;
    }
};

TEST_F(NewsSeason, AHumanManagerAtAnEnglishClubGetsHisSeasonsNews) {
    testing::internal::CaptureStderr();
    std::string error = season_game::prepare(QX_FULL_WORLD_DIR, SEED, true);
    int32_t made = error.empty() ? new_game() : 0;
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    ASSERT_EQ(made, 1);
    ASSERT_NE(news_store, nullptr);
    ASSERT_NE(media_pundits, nullptr);
    EXPECT_GT(media_pundits->outlet_count, 0);
    // The first club of the English top division takes the first manager.
    qx3_club* club = nullptr;
    const qx3_club_comp* top = well_known::ENGLISH_PREMIER_DIVISION >= 0
                                   ? &database.club_comps[well_known::ENGLISH_PREMIER_DIVISION]
                                   : nullptr;
    for (int32_t i = 0; i < database.club_count && !club; ++i)
        if (database.clubs[i].division && database.clubs[i].division == top && database.clubs[i].manager)
            club = &database.clubs[i];
    ASSERT_NE(club, nullptr);
    m = get_human_manager_slot(0);
    ASSERT_NE(m, nullptr);
    m->classification = 1;
    ASSERT_EQ(appoint_human_manager(m, club), 1);
    human_manager->reset_manager(m);
    bind_steps();
    // The types of the deliveries whose audience holds him.
    std::map<int32_t, int> for_him;
    const qx3_nation* nation = club->nation;
    const qx3_continent* continent = nation ? nation->continent : nullptr;
    news_delivery_observer = [&](const NEWS_ITEM& item, NEWS_DELIVERY how, const void* target) {
        bool his = false;
        switch (how) {
        case NEWS_DELIVERY::club: his = target == club; break;
        case NEWS_DELIVERY::division: his = target == club->division; break;
        case NEWS_DELIVERY::nation:
        case NEWS_DELIVERY::nation_clubs: his = target == nation; break;
        case NEWS_DELIVERY::continent: his = target == continent || (m->nation && target == m->nation->continent); break;
        case NEWS_DELIVERY::all: his = true; break;
        case NEWS_DELIVERY::comp_scope: {
            const qx3_club_comp* c = static_cast<const qx3_club_comp*>(target);
            his = !c || (c->nation ? c->nation == nation : !c->continent || c->continent == continent);
            break;
        }
        case NEWS_DELIVERY::manager: his = target == m; break;
        }
        if (his) ++for_him[item.type];
    };
    // A message from another manager on the 30th day, which needs his
    // attention until read.
    game_steps.deliver_record_news = [this] {
        if (current_date == game_start_date.add_days(30) && time_of_day == 2) {
            NEWS_ITEM message(5000, 0);
            message.arguments[0] = get_human_manager_slot(1)->id;
            message.set_text_argument(3, "See you at the derby.", nullptr);
            NEWS::add_news_for_manager(message, m);
        }
    };

    testing::internal::CaptureStderr();
    run_days(SAVE_DAY);
    const std::string mid = (folders.temp() / "mid.sav").string();
    const int32_t saved = save_game_data(mid.c_str(), ZIP_KIND_SAVED_GAME);
    const std::vector<uint8_t> ring_at_save = news_store->encode_member();
    const int32_t last_id_at_save = news_store->last_id;
    redraw_weather();
    run_days(AFTER_LOAD_DAYS);
    const std::vector<std::vector<uint8_t>> later = items_after(last_id_at_save);
    run_days(SEASON_DAYS - SAVE_DAY - AFTER_LOAD_DAYS);
    std::string reports = testing::internal::GetCapturedStderr();
    ASSERT_EQ(saved, 1);
    EXPECT_EQ(current_date, game_start_date.add_days(SEASON_DAYS));

    // What reached him, by type; the types of the built reporters that an
    // English top-division club meets in a season are among them.
    std::string counts;
    for (const auto& [type, n] : reached) counts += std::to_string(type) + ":" + std::to_string(n) + " ";
    RecordProperty("news_types", counts);
    news_delivery_observer = nullptr;
    std::string expected;
    for (const auto& [type, n] : for_him) expected += std::to_string(type) + ":" + std::to_string(n) + " ";
    std::printf("news delivered to an audience holding him by type: %s\n", expected.c_str());
    EXPECT_FALSE(for_him.empty());
    for (const auto& [type, n] : for_him) EXPECT_GT(reached[type], 0) << "type " << type << "; " << counts;
    for (const auto& [type, n] : reached) EXPECT_GT(for_him[type], 0) << "type " << type << "; " << expected;

    // Every stored item builds both texts without an error box; the types
    // whose builders are not built give none and are listed.
    std::set<int32_t> not_built;
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
    ASSERT_NE(list, nullptr);
    // The texts are built for the manager of the current screen.
    SCREEN_MANAGER& sm = screen_manager();
    qx3_staff* const kept_manager = sm.current_view().manager;
    sm.current_view().manager = m;
    testing::internal::CaptureStderr();
    for (int32_t i = 0; i < count; ++i) {
        for (int full = 0; full < 2; ++full) {
            COMP_TEXT text;
            const int built = list[i].build_text(m, &text, full, 0);
            if (is_news_text_built(list[i].type)) {
                EXPECT_EQ(built, 1) << "type " << list[i].type << " full " << full;
                EXPECT_TRUE(text.text && text.text[0]) << "type " << list[i].type << " full " << full;
            } else {
                not_built.insert(list[i].type);
            }
        }
    }
    const std::string boxes = testing::internal::GetCapturedStderr();
    sm.current_view().manager = kept_manager;
    delete[] list;
    EXPECT_EQ(boxes, "");
    std::string unbuilt;
    for (int32_t t : not_built) unbuilt += std::to_string(t) + " ";
    std::printf("types stored without a built text: %s\n", unbuilt.c_str());

    // The game stopped for him, opening his news screen, only when the
    // attention test asked for it, and so on the day of the message.
    EXPECT_GE(stops, 1);
    EXPECT_TRUE(message_stop);
    EXPECT_GT(reached[5000], 0);
    EXPECT_EQ(stops_without_reason, 0) << stops << " stops";
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 0);

    // The mid-season save brings back the same ring and, from the same
    // generator, the same news after it.
    destroy_game_data(0);
    reset_game_state();
    testing::internal::CaptureStderr();
    const int32_t loaded = load_game_data(mid.c_str());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    ASSERT_NE(news_store, nullptr);
    EXPECT_TRUE(news_store->encode_member() == ring_at_save) << "the ring changed through the save";
    m = get_human_manager_slot(0);
    bind_steps();
    redraw_weather();
    testing::internal::CaptureStderr();
    season_game::run_days(AFTER_LOAD_DAYS);
    testing::internal::GetCapturedStderr();
    const std::vector<std::vector<uint8_t>> again = items_after(last_id_at_save);
    auto types = [](const std::vector<std::vector<uint8_t>>& items) {
        std::string t;
        for (const std::vector<uint8_t>& b : items) {
            const NEWS_ITEM item = NEWS_ITEM::read_bytes(b.data());
            t += std::to_string(item.type) + "/" + std::to_string(item.id) + " ";
        }
        return t;
    };
    EXPECT_TRUE(again == later) << "the news after the save differ after the load: " << types(later) << "against "
                                << types(again);
    (void)reports;
}

}  // namespace
