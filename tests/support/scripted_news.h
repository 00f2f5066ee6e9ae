#pragma once
// A news store of the test's own, installed as the game's for the test's
// life, into which a test scripts the items of a manager's ring: any type
// with its arguments, a text in the argument area, the day and time slot it
// was made and whether it was read. The screens read it through the news
// store's own operations.
#include "Date.h"
#include "Database.h"
#include "game_state.h"
#include "news.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ScriptedNews {
public:
    struct ITEM {
        int32_t type = 12;
        std::vector<std::pair<int, int32_t>> arguments = {};
        const char* text = nullptr;  // stored from argument text_at
        int text_at = 3;
        int day = -1;  // day of year; -1 today
        int year = -1;
        int time_of_day = 0;
        bool read = false;
    };

    ScriptedNews() : saved(news_store), store(std::make_unique<NEWS>()) { news_store = store.get(); }
    ~ScriptedNews() { news_store = saved; }
    ScriptedNews(const ScriptedNews&) = delete;
    ScriptedNews& operator=(const ScriptedNews&) = delete;

    // Stores the item in the manager's ring; its id (0 when refused).
    int32_t add(qx3_staff* manager, const ITEM& script) {
        NEWS_ITEM item(script.type, 0);
        for (const auto& [index, value] : script.arguments) item.set_argument(index, value);
        if (script.text) item.set_text_argument(script.text_at, script.text, nullptr);
        item.date = script.day < 0 ? current_date
                                   : DATE::from_day_of_year(static_cast<int16_t>(script.day),
                                                            static_cast<int16_t>(script.year < 0 ? current_date.year
                                                                                                 : script.year));
        item.time_of_day = static_cast<uint8_t>(script.time_of_day);
        if (!NEWS::add_news_for_manager(item, manager)) return 0;
        if (script.read) set_read(manager, item.id);
        return item.id;
    }
    // A message from one human manager (private to one, or public).
    int32_t message(qx3_staff* to, const qx3_staff* from, const char* text, bool is_private = true,
                    int32_t answers = 0) {
        return add(to, {5000, {{0, index_of(from)}, {1, is_private ? 1 : 0}, {2, answers}}, text});
    }
    // Marks the stored item read as a reading would, answer or not.
    void set_read(qx3_staff* manager, int32_t id) {
        NEWS_RING* ring = store->ring_of(manager);
        if (!ring || ring->first < 0) return;
        for (int32_t s = ring->first; s < ring->first + NEWS_RING_SLOTS; ++s) {
            NEWS_ITEM& stored = store->items[static_cast<size_t>(s)];
            if (stored.id == id && !stored.read) {
                stored.read = 1;
                --ring->unread;
            }
        }
    }
    // The stored copy of an item of the manager's ring (null when none).
    NEWS_ITEM* stored(qx3_staff* manager, int32_t id) {
        NEWS_RING* ring = store->ring_of(manager);
        if (!ring || ring->first < 0) return nullptr;
        for (int32_t s = ring->first; s < ring->first + NEWS_RING_SLOTS; ++s)
            if (store->items[static_cast<size_t>(s)].id == id) return &store->items[static_cast<size_t>(s)];
        return nullptr;
    }
    static int32_t index_of(const qx3_staff* staff) {
        return staff && database.staff ? static_cast<int32_t>(staff - database.staff) : -1;
    }

    NEWS* saved;
    std::unique_ptr<NEWS> store;
};
