// News items (arguments, texts in the argument area, categories, the
// 223-byte record) and the news store: rings in first-receipt order,
// overwriting and the unread count, the newest-duplicate test, one id across
// audiences, every delivery mode, marking read on a shared display, the
// attention test and "news.dat" with its checks.
#include "byte_codec.h"
#include "game_state.h"
#include "news.h"
#include "news_world.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using news_test::NewsWorld;

namespace {

// A type that needs no answer and no attention.
constexpr int32_t QUIET = 12;

TEST(NewsItem, AFreshItemIsDatedNowWithFiftyZeroArguments) {
    const DATE saved_date = current_date;
    const uint8_t saved_slot = time_of_day;
    current_date = DATE::from_day_of_year(100, 2001);
    time_of_day = 2;
    NEWS_ITEM item(4001, 0);
    EXPECT_EQ(item.type, 4001);
    EXPECT_EQ(item.attention, 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(item.arguments[i], 0);
    EXPECT_TRUE(item.date == current_date);
    EXPECT_EQ(item.time_of_day, 2);
    EXPECT_EQ(item.id, 0);
    EXPECT_EQ(item.read, 0);
    current_date = saved_date;
    time_of_day = saved_slot;
}

TEST(NewsItem, TheArgumentIndexIsCheckedOnTheWholeInt) {
    struct CASE {
        int index;
        int accepted;
    } cases[] = {{0, 1}, {49, 1}, {50, 0}, {-1, 0}, {259, 0}, {256, 0}, {-256 + 3, 0}};
    for (const CASE& c : cases) {
        NEWS_ITEM item(QUIET, 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(item.set_argument(c.index, 77), c.accepted) << c.index;
        const std::string box = testing::internal::GetCapturedStderr();
        EXPECT_EQ(box.empty(), c.accepted == 1) << c.index;
        for (int i = 0; i < 50; ++i) EXPECT_EQ(item.arguments[i], c.accepted && i == c.index ? 77 : 0) << c.index;
        testing::internal::CaptureStderr();
        EXPECT_EQ(item.get_argument(c.index), c.accepted ? 77 : 0);
        testing::internal::GetCapturedStderr();
    }
}

TEST(NewsItem, ATextInTheArgumentAreaGivesTheNextFreeIndex) {
    struct CASE {
        int index;
        const char* text;
        int next;
        const char* kept;
    } cases[] = {
        {3, "Falkirk", 5, "Falkirk"},
        {3, "Falkirks", 6, "Falkirks"},
        {40, "0123456789012345678901234567890123456789ABC", 50, "012345678901234567890123456789012345678"},
        {0, "", 1, ""},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item(5000, 0);
        for (int i = 0; i < 50; ++i) item.arguments[i] = 1000 + i;
        uint8_t next = 0;
        ASSERT_EQ(item.set_text_argument(c.index, c.text, &next), 1);
        EXPECT_EQ(next, c.next) << c.text;
        char back[300];
        ASSERT_EQ(item.get_text_argument(c.index, back, sizeof back), 1);
        EXPECT_STREQ(back, c.kept);
        for (int i = 0; i < c.index; ++i) EXPECT_EQ(item.arguments[i], 1000 + i);
        // Every argument after the text is cleared.
        for (int i = c.next; i < 50; ++i) EXPECT_EQ(item.arguments[i], 0) << i;
        uint8_t area[200];
        item.get_argument_bytes(area);
        EXPECT_EQ(area[199], 0);
    }
    // A short buffer is cut and terminated.
    NEWS_ITEM item(5000, 0);
    item.set_text_argument(3, "Falkirk", nullptr);
    char small[4];
    ASSERT_EQ(item.get_text_argument(3, small, sizeof small), 1);
    EXPECT_STREQ(small, "Fal");
    testing::internal::CaptureStderr();
    EXPECT_EQ(item.get_text_argument(3, small, 0), 0);
    EXPECT_EQ(item.set_text_argument(3, nullptr, nullptr), 0);
    EXPECT_EQ(item.set_text_argument(50, "x", nullptr), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST(NewsItem, TheCategoryFollowsTheTypeRanges) {
    struct CASE {
        int32_t type;
        uint8_t category;
    } cases[] = {{1, 2},    {999, 2},  {1000, 7}, {1999, 7}, {2000, 3}, {2999, 3}, {3000, 4}, {4999, 5},
                 {5000, 1}, {5999, 1}, {6000, 6}, {6026, 6}, {0, 0},    {-5, 0},   {6027, 0}, {7000, 0}};
    for (const CASE& c : cases) {
        NEWS_ITEM item(c.type, 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(item.get_category(), c.category) << c.type;
        EXPECT_EQ(testing::internal::GetCapturedStderr().empty(), c.category != 0) << c.type;
    }
}

TEST(NewsItem, TheRecordIsItsGoldenBytesAndTheAreasLastByteIsForcedOnReading) {
    NEWS_ITEM item(3015, 1);
    item.arguments[0] = 0x01020304;
    item.arguments[49] = -1;
    item.date = DATE::from_day_of_year(40, 2000);
    item.time_of_day = 2;
    item.id = 7;
    item.read = 1;
    item.delivery_mode = 5;
    uint8_t b[NEWS_ITEM::BYTES];
    std::memset(b, 0xAA, sizeof b);
    item.write_bytes(b);
    uint8_t expected[223] = {};
    const uint8_t head[] = {0xC7, 0x0B, 0, 0, 1, 0x04, 0x03, 0x02, 0x01};
    std::memcpy(expected, head, sizeof head);
    for (int i = 201; i <= 204; ++i) expected[i] = 0xFF;
    const uint8_t tail[] = {40, 0, 0xD0, 0x07, 1, 0, 0, 0, 2, 7, 0, 0, 0, 1, 0, 0, 0, 5};
    std::memcpy(expected + 205, tail, sizeof tail);
    EXPECT_EQ(std::memcmp(b, expected, sizeof b), 0);
    const NEWS_ITEM back = NEWS_ITEM::read_bytes(b);
    EXPECT_EQ(back.type, 3015);
    EXPECT_EQ(back.attention, 1);
    EXPECT_EQ(back.arguments[0], 0x01020304);
    EXPECT_EQ(back.arguments[49], 0x00FFFFFF);
    EXPECT_TRUE(back.date == item.date);
    EXPECT_EQ(back.time_of_day, 2);
    EXPECT_EQ(back.id, 7);
    EXPECT_EQ(back.read, 1);
    EXPECT_EQ(back.delivery_mode, 5);
}

class NewsStore : public NewsWorld {};

TEST_F(NewsStore, RingsAreAllocatedInTheOrderManagersFirstReceiveNews) {
    hire(5, &falkirk());
    hire(1, &hearts());
    hire(9, &arsenal());
    for (qx3_club* c : {&falkirk(), &hearts(), &arsenal(), &falkirk()}) {
        NEWS_ITEM item(QUIET, 0);
        ASSERT_EQ(NEWS::deliver_to_club_manager(item, c), 1);
    }
    EXPECT_EQ(store->item_count(), 300);
    EXPECT_EQ(store->rings[5].first, 0);
    EXPECT_EQ(store->rings[1].first, 100);
    EXPECT_EQ(store->rings[9].first, 200);
    EXPECT_EQ(store->rings[9].next, 201);
    EXPECT_EQ(store->rings[5].next, 2);
    EXPECT_EQ(store->rings[5].unread, 2);
    EXPECT_EQ(store->rings[0].first, -1);
    EXPECT_EQ(store->last_id, 4);
}

TEST_F(NewsStore, The101stItemOverwritesTheOldestAndUnreadNeverPasses100) {
    qx3_staff* m = hire(0, &falkirk());
    for (int k = 1; k <= 101; ++k) {
        NEWS_ITEM item(QUIET, 0);
        item.arguments[0] = k;
        NEWS::add_news_for_manager(item, m);
        EXPECT_EQ(NEWS::count_unread_news(m, 0), std::min(k, 100));
    }
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(m, &count, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(list[0].arguments[0], 101);
    EXPECT_EQ(list[99].arguments[0], 2);
    delete[] list;
    // A read item overwritten leaves the count alone.
    NEWS::mark_news_read(m, store->items[1].id, 0);
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 99);
    NEWS_ITEM again(QUIET, 0);
    NEWS::add_news_for_manager(again, m);
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 100);
    EXPECT_EQ(store->rings[0].next, 2);
}

TEST_F(NewsStore, OneItemDeliveredToSeveralAudiencesKeepsOneId) {
    qx3_staff* a = hire(0, &falkirk());
    qx3_staff* b = hire(1, &arsenal());
    NEWS_ITEM item(QUIET, 0);
    NEWS::deliver_to_club_manager(item, &falkirk());
    const int32_t id = item.id;
    EXPECT_NE(id, 0);
    NEWS::deliver_to_all_managers(item);
    EXPECT_EQ(item.id, id);
    EXPECT_EQ(NEWS::count_unread_news(a, 0), 1);
    EXPECT_EQ(NEWS::count_unread_news(b, 0), 1);
    NEWS_ITEM found;
    ASSERT_EQ(NEWS::find_news_item(b, id, &found), 1);
    EXPECT_EQ(found.delivery_mode, 4);
    // Stored twice when another item came in between.
    NEWS_ITEM other(QUIET, 0);
    NEWS::add_news_for_manager(other, a);
    NEWS::add_news_for_manager(item, a);
    EXPECT_EQ(NEWS::count_unread_news(a, 0), 3);
    EXPECT_EQ(store->last_id, 2);
}

TEST_F(NewsStore, EachDeliveryModeReachesItsManagers) {
    qx3_staff* scot = hire(0, &falkirk());
    qx3_staff* scot2 = hire(1, &hearts());
    qx3_staff* eng = hire(2, &arsenal());
    qx3_staff* national = hire(3, nullptr, &side(1));  // England's side, no club
    qx3_staff* japanese = hire(4, nullptr);
    japanese->nation = &nations[2];
    qx3_staff* idle = manager(5);  // not in play
    idle->club_contracted = &chelsea();
    chelsea().manager = idle;
    struct CASE {
        const char* name;
        int (*deliver)(NewsStore*, NEWS_ITEM&);
        std::set<qx3_staff*> reached;
        uint8_t mode;
    };
    const std::vector<CASE> cases = {
        {"club", [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_to_club_manager(i, &t->falkirk()); }, {scot}, 0},
        {"club, manager not in play",
         [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_to_club_manager(i, &t->chelsea()); }, {idle}, 0},
        {"division", [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_to_division_managers(i, &t->comps[0]); },
         {scot, scot2}, 1},
        {"nation", [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_to_nation_managers(i, &t->nations[1]); },
         {eng, national}, 2},
        {"nation clubs",
         [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_to_nation_club_managers(i, &t->nations[1]); }, {eng}, 2},
        {"continent",
         [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_to_continent_managers(i, &t->continents[1]); },
         {japanese}, 3},
        {"all", [](NewsStore*, NEWS_ITEM& i) { return NEWS::deliver_to_all_managers(i); },
         {scot, scot2, eng, national, japanese}, 4},
        {"scope of a nation's competition",
         [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_by_competition_scope(i, &t->comps[1]); }, {eng}, 2},
        {"scope of a continent's competition",
         [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver_by_competition_scope(i, &t->comps[2]); },
         {scot, scot2, eng}, 3},
        {"by mode 1", [](NewsStore* t, NEWS_ITEM& i) { return NEWS::deliver(i, nullptr, &t->comps[1], nullptr, nullptr, 1); },
         {eng}, 1},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item(QUIET, 0);
        c.deliver(this, item);
        std::set<qx3_staff*> got;
        for (int slot = 0; slot < 16; ++slot) {
            NEWS_ITEM found;
            if (item.id && NEWS::find_news_item(manager(slot), item.id, &found)) {
                got.insert(manager(slot));
                EXPECT_EQ(found.delivery_mode, c.mode) << c.name;
            }
        }
        EXPECT_EQ(got, c.reached) << c.name;
    }
    NEWS_ITEM item(QUIET, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(NEWS::deliver(item, &falkirk(), nullptr, nullptr, nullptr, 6), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(item.id, 0);
}

TEST_F(NewsStore, AnItemAwaitingAnAnswerStaysUnreadAndStopsTheGame) {
    qx3_staff* m = hire(0, &falkirk());
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 0);
    // Squad numbers to decide for his club: awaiting his answer.
    NEWS_ITEM numbers(24, 0);
    numbers.arguments[0] = falkirk().id;
    NEWS::deliver_to_club_manager(numbers, &falkirk());
    EXPECT_EQ(NEWS::mark_news_read(m, numbers.id, 0), 1);
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 1);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 1);
    // Answered: it can be read and no longer stops the game.
    ASSERT_EQ(NEWS::set_news_argument(m, numbers.id, 1, 1, nullptr), 1);
    NEWS::mark_news_read(m, numbers.id, 0);
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 0);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 0);
    // A message needs attention until read, without waiting.
    NEWS_ITEM message(5000, 0);
    message.arguments[0] = manager(1)->id;
    NEWS::add_news_for_manager(message, m);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 1);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 0), 1);
    NEWS::mark_news_read(m, message.id, 0);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 0);
    // Unread news that needs no attention stops only the full-0 test.
    NEWS_ITEM quiet(QUIET, 0);
    NEWS::add_news_for_manager(quiet, m);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 0);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 0), 1);
    EXPECT_EQ(NEWS::count_unread_news(m, 2), 1);
    EXPECT_EQ(NEWS::count_unread_news(m, 1), 0);
    // No ring: nothing.
    EXPECT_EQ(NEWS::count_unread_news(manager(7), 0), 0);
    int32_t count = -5;
    EXPECT_EQ(NEWS::get_news_list(manager(7), &count, 0), nullptr);
    EXPECT_EQ(count, -5);
    EXPECT_EQ(NEWS::has_news_needing_attention(manager(7), 1), 0);
}

TEST_F(NewsStore, MarkingReadForTheDisplayMarksEveryManagerSharingIt) {
    qx3_staff* a = hire(0, &falkirk());
    qx3_staff* b = hire(1, &hearts());
    qx3_staff* c = hire(2, &arsenal());
    SCREEN_MANAGER& sm = screen_manager();
    const int32_t counts[2] = {sm.view_count[0], sm.view_count[1]};
    qx3_staff* const kept[3] = {sm.slots[0].views[0].manager, sm.slots[0].views[1].manager,
                                sm.slots[1].views[0].manager};
    const int16_t slot = sm.current_slot;
    sm.current_slot = 0;
    sm.view_count[0] = 2;
    sm.view_count[1] = 1;
    sm.slots[0].views[0].manager = a;
    sm.slots[0].views[1].manager = b;
    sm.slots[1].views[0].manager = c;
    NEWS_ITEM item(QUIET, 0);
    NEWS::deliver_to_all_managers(item);
    NEWS::mark_news_read(a, item.id, 1);
    EXPECT_EQ(NEWS::count_unread_news(a, 0), 0);
    EXPECT_EQ(NEWS::count_unread_news(b, 0), 0);
    EXPECT_EQ(NEWS::count_unread_news(c, 0), 1);
    NEWS_ITEM other(QUIET, 0);
    NEWS::deliver_to_all_managers(other);
    NEWS::mark_news_read(a, other.id, 0);
    EXPECT_EQ(NEWS::count_unread_news(b, 0), 1);
    sm.view_count[0] = counts[0];
    sm.view_count[1] = counts[1];
    sm.slots[0].views[0].manager = kept[0];
    sm.slots[0].views[1].manager = kept[1];
    sm.slots[1].views[0].manager = kept[2];
    sm.current_slot = slot;
}

TEST_F(NewsStore, SettingAnArgumentChangesTheStoredItemAndTheCallersCopy) {
    qx3_staff* m = hire(0, &falkirk());
    NEWS_ITEM item(QUIET, 0);
    NEWS::add_news_for_manager(item, m);
    NEWS_ITEM copy = item;
    ASSERT_EQ(NEWS::set_news_argument(m, item.id, 4, 99, &copy), 1);
    EXPECT_EQ(copy.arguments[4], 99);
    NEWS_ITEM found;
    NEWS::find_news_item(m, item.id, &found);
    EXPECT_EQ(found.arguments[4], 99);
    testing::internal::CaptureStderr();
    EXPECT_EQ(NEWS::set_news_argument(m, item.id, 50, 1, nullptr), 0);
    EXPECT_EQ(NEWS::set_news_argument(m, item.id + 1, 4, 1, &copy), 0);
    EXPECT_EQ(NEWS::set_news_argument(m, item.id + 5, 4, 1, nullptr), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(NEWS::set_news_argument(manager(3), item.id, 4, 1, nullptr), 0);
}

TEST_F(NewsStore, ClearingAManagersNewsEmptiesHisRingAndKeepsIt) {
    qx3_staff* m = hire(2, &falkirk());
    for (int k = 0; k < 3; ++k) {
        NEWS_ITEM item(QUIET, 0);
        NEWS::add_news_for_manager(item, m);
    }
    NEWS::clear_news_for_manager(m);
    EXPECT_EQ(store->rings[2].first, 0);
    EXPECT_EQ(store->rings[2].next, 0);
    EXPECT_EQ(NEWS::count_unread_news(m, 0), 0);
    int32_t count = 0;
    EXPECT_EQ(NEWS::get_news_list(m, &count, 0), nullptr);
}

// ---- "news.dat" ----

TEST_F(NewsStore, TheEmptyStoreIs204BytesAndAStoreComesBackWhole) {
    std::vector<uint8_t> empty = store->encode_member();
    ASSERT_EQ(empty.size(), 204u);
    EXPECT_EQ(le::get_i32(empty.data()), 0);
    EXPECT_EQ(le::get_i32(empty.data() + 4), 16);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(le::get_i32(empty.data() + 8 + 12 * r), -1);
        EXPECT_EQ(le::get_i32(empty.data() + 12 + 12 * r), -1);
        EXPECT_EQ(le::get_i32(empty.data() + 16 + 12 * r), 0);
    }
    qx3_staff* m = hire(3, &falkirk());
    hire(4, &arsenal());
    NEWS_ITEM item(5000, 0);
    item.set_text_argument(3, "Well played", nullptr);
    NEWS::deliver_to_all_managers(item);
    NEWS_ITEM more(QUIET, 0);
    NEWS::add_news_for_manager(more, m);
    const std::vector<uint8_t> bytes = store->encode_member();
    EXPECT_EQ(bytes.size(), 4 + 200u * 223 + 4 + 192 + 4);
    NEWS back;
    std::string error;
    ASSERT_TRUE(back.decode_member(bytes.data(), bytes.size(), &error)) << error;
    EXPECT_EQ(back.encode_member(), bytes);
    EXPECT_EQ(back.last_id, 2);
    EXPECT_EQ(back.rings[3].unread, 2);
    // A member of an earlier build (a count of 0 alone) reads as empty.
    const uint8_t stub[4] = {};
    ASSERT_TRUE(back.decode_member(stub, 4, &error));
    EXPECT_EQ(back.item_count(), 0);
    EXPECT_EQ(back.encode_member(), empty);
}

TEST_F(NewsStore, ADamagedMemberIsRefusedAndChangesNothing) {
    qx3_staff* m = hire(0, &falkirk());
    NEWS_ITEM item(QUIET, 0);
    NEWS::add_news_for_manager(item, m);
    const std::vector<uint8_t> good = store->encode_member();
    const size_t rings_at = 4 + 100 * 223 + 4;
    struct CASE {
        const char* name;
        size_t offset;  // SIZE_MAX: cut the member to `value` bytes
        int32_t value;
    } cases[] = {
        {"count not a multiple of 100", 0, 150},
        {"count above 1,600", 0, 1700},
        {"negative count", 0, -100},
        {"more items than bytes", 0, 200},
        {"ring count not 16", 4 + 100 * 223, 17},
        {"first outside the items", rings_at + 12, 100},
        {"first not a ring's start", rings_at, 50},
        {"next outside the ring", rings_at + 4, 100},
        {"negative next", rings_at + 4, -3},
        {"unread above 100", rings_at + 8, 101},
        {"two rings on one place", rings_at + 12, 0},
        {"short items", SIZE_MAX, 4 + 50 * 223},
        {"short rings", SIZE_MAX, static_cast<int32_t>(rings_at + 30)},
        {"no last id", SIZE_MAX, static_cast<int32_t>(good.size() - 2)},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.offset == SIZE_MAX) {
            bad.resize(static_cast<size_t>(c.value));
        } else {
            le::put_i32(bad.data() + c.offset, c.value);
            if (std::string(c.name) == "two rings on one place") le::put_i32(bad.data() + c.offset + 4, 0);
        }
        NEWS other;
        std::string error;
        EXPECT_FALSE(other.decode_member(bad.data(), bad.size(), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(other.item_count(), 0) << c.name;
        EXPECT_EQ(other.rings[0].first, -1) << c.name;
    }
    // The last byte of each argument area is forced to 0.
    std::vector<uint8_t> dirty = good;
    dirty[4 + 5 + 199] = 'x';
    NEWS other;
    std::string error;
    ASSERT_TRUE(other.decode_member(dirty.data(), dirty.size(), &error));
    EXPECT_EQ(other.encode_member(), good);
}

}  // namespace
