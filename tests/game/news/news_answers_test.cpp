// The answer buttons of each type with their conditions, the computer's
// answers (also as items reach a manager on holiday), the attention flag of
// each type, and the answer screens not built yet running the computer's
// answer.
#include "human_manager.h"
#include "manager_manager.h"
#include "news.h"
#include "news_services.h"
#include "news_world.h"
#include "game_state.h"

#include <gtest/gtest.h>

#include <cstring>

using news_test::NewsWorld;

namespace {

// A human-manager object whose holiday state and option a test sets.
class HOLIDAY_MANAGERS : public HUMAN_MANAGER {
public:
    const qx3_staff* away = nullptr;
    uint8_t option = 0;
    int32_t is_on_holiday(const qx3_staff* m) const override { return m && m == away; }
    uint8_t get_holiday_option(int index, const qx3_staff*) const override { return index == 1 ? option : 0; }
};

class NewsAnswers : public NewsWorld {
protected:
    HOLIDAY_MANAGERS holidays;
    HUMAN_MANAGER* saved_managers = nullptr;
    qx3_staff* m = nullptr;
    void SetUp() override {
        NewsWorld::SetUp();
        saved_managers = human_manager;
        human_manager = &holidays;
        m = hire(0, &falkirk());
    }
    void TearDown() override {
        human_manager = saved_managers;
        NewsWorld::TearDown();
    }
    struct BUTTON {
        uint8_t state;
        std::string caption;
        NEWS_ANSWER_SCREEN screen;
    };
    BUTTON buttons(NEWS_ITEM& item) {
        char caption[60];
        NEWS_ANSWER_SCREEN screen = nullptr;
        BUTTON b;
        b.state = item.get_buttons(m, caption, sizeof caption, &screen);
        b.caption = caption;
        b.screen = screen;
        return b;
    }
    NEWS_ITEM item(int32_t type, std::initializer_list<std::pair<int, int32_t>> args) {
        NEWS_ITEM i(type, 0);
        for (const auto& a : args) i.arguments[a.first] = a.second;
        return i;
    }
};

TEST_F(NewsAnswers, EachTypeShowsItsButtonOnlyUnderItsConditions) {
    // Falkirk is club 0 (his), Hearts club 1; he manages Falkirk.
    struct CASE {
        const char* name;
        NEWS_ITEM item;
        uint8_t state;
        const char* caption;
    };
    NEWS_ANSWER_SCREEN none = nullptr;
    (void)none;
    const std::vector<CASE> cases = {
        {"24 his club, open", item(24, {{0, 0}}), 2, "Respond"},
        {"24 answered", item(24, {{0, 0}, {1, 1}}), 0, ""},
        {"24 another club", item(24, {{0, 1}}), 0, ""},
        {"25 his club, open", item(25, {{0, 0}}), 2, "Respond"},
        {"25 registered", item(25, {{0, 0}, {3, 1}}), 0, ""},
        {"30 squad to pick", item(30, {}), 2, "Respond"},
        {"30 picked", item(30, {{2, 1}}), 0, ""},
        {"3007 unhappy player", item(3007, {{0, 0}}), 2, "Respond"},
        {"3007 answered", item(3007, {{0, 0}, {7, 1}}), 0, ""},
        {"3009 assurances", item(3009, {{0, 0}}), 2, "Respond"},
        {"3010 new contract", item(3010, {{0, 0}}), 1, "Offer Contract"},
        {"3010 another club", item(3010, {{0, 1}}), 0, ""},
        {"3024 story about his club", item(3024, {{4, 0}}), 2, "Respond"},
        {"3024 answered (byte 10)", item(3024, {{4, 0}, {10, 0x100 + 1}}), 0, ""},
        {"3024 byte 10 alone counts", item(3024, {{4, 0}, {10, 0x100}}), 2, "Respond"},
        {"3033 feedback given", item(3033, {{4, 0}, {8, 1}}), 0, ""},
        {"3037 open", item(3037, {{4, 0}}), 2, "Respond"},
        {"3039 kind 80", item(3039, {{4, 0}, {9, 80}}), 0, ""},
        {"3039 kind 61", item(3039, {{4, 0}, {9, 61}}), 2, "Respond"},
        {"3039 another club", item(3039, {{4, 1}, {9, 61}}), 0, ""},
        {"4011 delay asked", item(4011, {{0, 1}, {1, 0}}), 2, "Respond"},
        {"4011 not his deal", item(4011, {{0, 1}, {1, 2}}), 0, ""},
        {"4028 agent talk", item(4028, {{4, 0}}), 2, "Respond"},
        {"4028 no story", item(4028, {{4, -1}}), 0, ""},
        {"5000 message", item(5000, {}), 1, "Reply"},
        {"6004 job offer", item(6004, {{0, 1}}), 2, "Respond"},
        {"6004 answered", item(6004, {{0, 1}, {1, 2}}), 0, ""},
        {"40 bye (the cup waits for no answer yet)", item(40, {{0, 1}}), 0, ""},
        {"4000 bid (no offers kept yet)", item(4000, {{5, 0}}), 0, ""},
        {"4008 never", item(4008, {}), 0, ""},
        {"12 none", item(12, {}), 0, ""},
    };
    for (CASE c : cases) {
        BUTTON b = buttons(c.item);
        EXPECT_EQ(b.state, c.state) << c.name;
        EXPECT_EQ(b.caption, c.caption) << c.name;
        EXPECT_EQ(b.screen != nullptr, c.state != 0) << c.name;
    }
    char small[50];
    NEWS_ANSWER_SCREEN screen = nullptr;
    NEWS_ITEM n = item(24, {{0, 0}});
    testing::internal::CaptureStderr();
    EXPECT_EQ(n.get_buttons(m, small, sizeof small, &screen), 0);
    EXPECT_EQ(n.get_buttons(nullptr, small, 60, &screen), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST_F(NewsAnswers, ButtonsCloseStaleItemsForGood) {
    // A replacement call-up not answered on its day, a draw without an open
    // round and a player's terms without an offer are closed when looked at.
    NEWS_ITEM call_up = item(34, {});
    call_up.date = current_date.subtract_days(1);
    NEWS::add_news_for_manager(call_up, m);
    EXPECT_EQ(buttons(call_up).state, 0);
    EXPECT_EQ(call_up.arguments[7], 1);
    NEWS_ITEM stored;
    NEWS::find_news_item(m, call_up.id, &stored);
    EXPECT_EQ(stored.arguments[7], 1);
    NEWS_ITEM draw = item(39, {{0, 0}});
    NEWS::add_news_for_manager(draw, m);
    EXPECT_EQ(buttons(draw).state, 0);
    NEWS::find_news_item(m, draw.id, &stored);
    EXPECT_EQ(stored.arguments[6], 1);
    NEWS_ITEM terms = item(4004, {{7, 3}});
    NEWS::add_news_for_manager(terms, m);
    EXPECT_EQ(buttons(terms).state, 0);
    NEWS::find_news_item(m, terms.id, &stored);
    EXPECT_EQ(stored.arguments[7], -1);
}

TEST_F(NewsAnswers, TheComputerAnswersWhatAwaitsTheManager) {
    struct CASE {
        const char* name;
        NEWS_ITEM item;
        qx3_club* team;
        std::vector<std::pair<int, int32_t>> after;
    };
    const std::vector<CASE> cases = {
        {"22 Intertoto invitation (no seeding: not awaited)", item(22, {{1, 0}}), &falkirk(), {{0, 0}}},
        {"24 squad numbers", item(24, {{0, 0}}), &falkirk(), {{1, 1}}},
        {"25 registration", item(25, {{0, 0}, {2, 1}}), &falkirk(), {{3, 1}, {6, -1}}},
        {"3009 assurances", item(3009, {{0, 0}, {2, -1}}), &falkirk(), {{6, 1}, {9, -1}}},
        {"4011 delay", item(4011, {{0, 0}}), &falkirk(), {{7, 1}, {8, 0}}},
        {"40 bye not awaited", item(40, {{0, 1}}), &falkirk(), {{0, 1}}},
        {"30 needs a national side", item(30, {}), &falkirk(), {{2, 0}}},
        {"30 for a national side", item(30, {}), &side(0), {{2, 1}}},
        {"24 not for a national side", item(24, {{0, 0}}), &side(0), {{1, 0}}},
        {"6004 at work: declined", item(6004, {{0, 1}}), &side(0), {{1, 2}}},
        {"5000 nothing to answer", item(5000, {}), &falkirk(), {{1, 0}}},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM n = c.item;
        NEWS::add_news_for_manager(n, m);
        n.perform_action(m, c.team);
        NEWS_ITEM stored;
        ASSERT_EQ(NEWS::find_news_item(m, n.id, &stored), 1);
        for (const auto& [index, value] : c.after) {
            EXPECT_EQ(n.arguments[index], value) << c.name << " " << index;
            EXPECT_EQ(stored.arguments[index], value) << c.name << " " << index;
        }
    }
}

TEST_F(NewsAnswers, AJobOfferReachingAManagerOnHolidayIsAnsweredForHim) {
    struct CASE {
        const char* name;
        bool has_club;
        uint8_t option;
        int16_t own_reputation;
        int32_t answer;
    } cases[] = {
        {"option set, offer better", true, 1, 1000, 1},
        {"option set, his club better", true, 1, 9000, 2},
        {"no option", true, 0, 1000, 2},
        {"no club", false, 0, 1000, 1},
    };
    for (const CASE& c : cases) {
        qx3_staff* away = hire(6, c.has_club ? &arsenal() : nullptr);
        holidays.away = away;
        holidays.option = c.option;
        arsenal().reputation = c.own_reputation;
        hearts().reputation = 5000;
        hearts().manager = nullptr;
        NEWS_ITEM offer = item(6004, {{0, 1}});
        NEWS::add_news_for_manager(offer, away);
        NEWS_ITEM stored;
        ASSERT_EQ(NEWS::find_news_item(away, offer.id, &stored), 1);
        EXPECT_EQ(stored.arguments[1], c.answer) << c.name;
        EXPECT_EQ(hearts().manager == away, c.answer == 1) << c.name;
        if (c.answer == 1) manager_manager_service().end_job(&hearts(), 0, 0);
        away->club_contracted = nullptr;
        arsenal().manager = nullptr;
    }
    holidays.away = nullptr;
}

TEST_F(NewsAnswers, GoingOnHolidayHasTheComputerAnswerWhatAwaitsHim) {
    NEWS_ITEM numbers = item(24, {{0, 0}});
    NEWS::add_news_for_manager(numbers, m);
    NEWS_ITEM other = item(24, {{0, 1}});
    NEWS::add_news_for_manager(other, m);
    ASSERT_EQ(NEWS::has_news_needing_attention(m, 1), 1);
    holidays.set_on_holiday(m, 1);
    NEWS_ITEM stored;
    NEWS::find_news_item(m, numbers.id, &stored);
    EXPECT_EQ(stored.arguments[1], 1);
    NEWS::find_news_item(m, other.id, &stored);
    EXPECT_EQ(stored.arguments[1], 0);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 0);
    holidays.set_on_holiday(m, 0);
}

TEST_F(NewsAnswers, TheUnhappyPlayersRefusalWorksInIntAndIsKeptInItsRange) {
    struct CASE {
        int happiness, loyalty, after;
    } cases[] = {{0, 1, 61}, {0, 15, 100}, {-100, 20, 56}, {-100, 0, -44}, {50, 8, 100}, {-90, 0, -34}};
    for (const CASE& c : cases)
        EXPECT_EQ(news_unhappy_refusal_happiness(c.happiness, c.loyalty), c.after) << c.happiness << " " << c.loyalty;
}

TEST_F(NewsAnswers, AnAnswerScreenNotBuiltRunsTheComputersAnswer) {
    NEWS_ITEM numbers = item(24, {{0, 0}});
    NEWS::add_news_for_manager(numbers, m);
    BUTTON b = buttons(numbers);
    ASSERT_EQ(b.state, 2);
    EXPECT_EQ(b.screen(m, numbers.id), -11);
    NEWS_ITEM stored;
    NEWS::find_news_item(m, numbers.id, &stored);
    EXPECT_EQ(stored.arguments[1], 1);
    EXPECT_EQ(NEWS::has_news_needing_attention(m, 1), 0);
}

TEST_F(NewsAnswers, TheAttentionFlagFollowsTheTypeLists) {
    qx3_staff* other = hire(1, &hearts());
    struct CASE {
        NEWS_ITEM item;
        uint8_t attention;
    };
    std::vector<CASE> cases;
    for (int32_t t : {7, 8, 9, 10, 11, 39, 40, 3000, 3001, 3012, 4000, 4004, 4013, 4014, 4015, 4016, 4018, 4020, 4023,
                      4024, 4027, 4031, 4032, 5000})
        cases.push_back({item(t, {}), 1});
    for (int32_t t : {1, 6, 12, 13, 16, 38, 41, 44, 46, 1000, 1001, 2000, 2003, 3002, 3011, 3013, 3024, 3033, 3041,
                      4002, 4003, 4005, 4009, 4011, 4012, 4017, 4019, 4021, 4025, 4026, 4028, 4030, 5001, 5011, 6001,
                      6020, 6022, 6026})
        cases.push_back({item(t, {}), 0});
    cases.push_back({item(6000, {{0, other->id}}), 1});
    cases.push_back({item(6000, {{0, 3}}), 0});
    cases.push_back({item(4001, {{5, 0}}), 1});
    cases.push_back({item(4001, {{5, 1}}), 0});
    cases.push_back({item(4022, {{4, 0}}), 1});
    cases.push_back({item(4022, {{5, 0}}), 1});
    cases.push_back({item(4022, {{4, 1}, {5, 1}}), 0});
    for (const CASE& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.item.needs_attention(m), c.attention) << c.item.type;
        EXPECT_TRUE(testing::internal::GetCapturedStderr().empty()) << c.item.type;
    }
    for (int32_t t : {14, 45, 3025, 4010, 6021, 7000}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(item(t, {}).needs_attention(m), 0) << t;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << t;
    }
}

}  // namespace
