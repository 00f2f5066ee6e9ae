// The injury news: the return-to-training texts, the light-training notices,
// who hears of a new injury, the injury names and the history's match line.
#include "injury_manager.h"

#include "comp_text.h"
#include "game_state.h"
#include "match_stats.h"
#include "news.h"
#include "news_world.h"
#include "record_utils.h"
#include "utils.h"
#include "../../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using news_test::LINK;
using news_test::links_of;
using news_test::NewsWorld;
using news_test::obj;

namespace {

constexpr int32_t PLAYER_LINK = 2007, CLUB_LINK = 2005, MATCH_LINK = 2003;

class InjuryNews : public NewsWorld {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    std::vector<STAFF_STATE> saved_runtime = staff_runtime_table;
    DATE saved_date = current_date;
    std::unique_ptr<INJURY_MANAGER> m;
    struct SENT {
        int32_t type;
        NEWS_DELIVERY how;
        const void* target;
        std::vector<int32_t> args;
    };
    std::vector<SENT> sent;

    void SetUp() override {
        NewsWorld::SetUp();
        current_date = DATE::from_day_of_year(100, 2003);
        staff_runtime_table.assign(STAFF, STAFF_STATE{});
        kimber.attributes[25] = 10;  // natural fitness
        staff[3].club_contracted = &falkirk();
        falkirk().squad[0] = &staff[3];
        m = std::make_unique<INJURY_MANAGER>(nullptr);
        m->fitness.assign(STAFF, PLAYER_FITNESS{});
        for (auto& e : m->fitness) e.last_update = current_date;
        m->records.clear();
        injury_manager = m.get();
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY how, const void* target) {
            sent.push_back({item.type, how, target, std::vector<int32_t>(item.arguments, item.arguments + 27)});
        };
        news_human_managed_hook = [this](const qx3_club* c) { return c && c->manager && c->manager->classification == 1; };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        news_human_managed_hook = nullptr;
        random_hook = nullptr;
        injury_manager = nullptr;
        m.reset();
        current_date = saved_date;
        staff_runtime_table = saved_runtime;
        NewsWorld::TearDown();
    }
    NEWS_ITEM training(int full, int type, int days) {
        NEWS_ITEM i(NEWS_TRAINING_RESUMED, 0);
        const int32_t args[] = {full, type, 3, 0, 0, -1, 40, 1972, days};
        for (int k = 0; k < 9; ++k) i.arguments[k] = args[k];
        return i;
    }
    std::string text_of(const NEWS_ITEM& item, int full, std::vector<LINK>* links = nullptr) {
        COMP_TEXT t;
        EXPECT_EQ(INJURY_MANAGER::build_return_news_text(item, full, &t), 1);
        if (links) *links = links_of(t);
        return t.text ? t.text : "";
    }
};

TEST_F(InjuryNews, TheReturnToTrainingTextsNameTheBodyPartOrTheIllness) {
    struct CASE {
        int full, type;
        const char* body;
    } cases[] = {
        {1, 21, "Quentin Kimber has begun full training following his shin injury."},
        {1, 40, "Quentin Kimber has begun full training following his chest injury."},  // group 6: the type
        {1, 0, "Quentin Kimber has begun full training following his cold."},
        {1, 1, "Quentin Kimber has begun full training following his case of flu."},
        {1, 2, "Quentin Kimber has begun full training following his virus infection."},
        {1, 3, "Quentin Kimber has begun full training following his case of food poisoning."},
        {0, 27, "Quentin Kimber has resumed light training following his knee injury. "},
        {0, 0, "Quentin Kimber has resumed light training following his cold. "},
        {0, 1, "Quentin Kimber has resumed light training following his case of flu. "},
        {0, 2, "Quentin Kimber has resumed light training following his virus infection. "},
        {0, 3, "Quentin Kimber has resumed light training following his case of food poisoning. "},
    };
    char period[100];
    format_duration(20, period, sizeof period, 1);
    const std::string later = std::string("\n\nHe is expected to be back in full training in ") + period + ". ";
    for (const CASE& c : cases) {
        const std::string want = std::string(c.body) + (c.full ? "" : later);
        std::vector<LINK> links;
        EXPECT_EQ(text_of(training(c.full, c.type, 20), 1, &links), want) << c.type;
        EXPECT_EQ(links, (std::vector<LINK>{{"Quentin Kimber", PLAYER_LINK, obj(&staff[3])}}));
    }
    EXPECT_EQ(text_of(training(1, 21, 0), 0), "Kimber resumes full training");
    EXPECT_EQ(text_of(training(0, 21, 20), 0), "Kimber resumes light training");
    // A record that no longer describes him gives no link.
    NEWS_ITEM reused = training(1, 21, 0);
    reused.arguments[7] = 1980;
    std::vector<LINK> links;
    text_of(reused, 1, &links);
    EXPECT_TRUE(links.empty());
}

TEST_F(InjuryNews, TheLightTrainingNoticeComesOnceAndOnlyAfterMoreThanFiveDays) {
    hire(0, &falkirk());
    random_hook = [](int32_t n) { return n == 5 ? 0 : 1; };  // no physio cut
    // Type 5: 58 days, 34 to play again.
    ASSERT_GE(INJURY_MANAGER::add_injury(5, 0, &staff[3], nullptr, 0, -1, 0, 0), 0);
    random_hook = nullptr;
    sent.clear();
    current_date = current_date.add_days(34);
    m->send_return_notices();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, NEWS_TRAINING_RESUMED);
    EXPECT_EQ(sent[0].args[0], 0);   // light
    EXPECT_EQ(sent[0].args[1], 5);
    EXPECT_EQ(sent[0].args[8], 24);  // 58 - 34 days to go
    EXPECT_EQ(sent[0].target, &falkirk());
    m->send_return_notices();
    EXPECT_EQ(sent.size(), 1u);
    // Fully recovered: the full-training news, and the injury ends.
    current_date = current_date.add_days(24);
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(&staff[3]), 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].args[0], 1);
    EXPECT_EQ(sent[1].args[8], 0);
    // Bruised rib: 0 days to play again gives no notice.
    random_hook = [](int32_t n) { return n == 5 ? 0 : 1; };
    ASSERT_GE(INJURY_MANAGER::add_injury(39, 0, &staff[3], nullptr, 0, -1, 0, 0), 0);
    random_hook = nullptr;
    sent.clear();
    m->send_return_notices();
    EXPECT_TRUE(sent.empty());
}

TEST_F(InjuryNews, ANewInjuryIsToldToThoseItConcerns) {
    hire(0, &falkirk());
    auto injure = [&](int type, int16_t world_reputation) {
        m->reset_staff_member(3);
        kimber.world_reputation = world_reputation;
        sent.clear();
        random_hook = [](int32_t n) { return n == 5 ? 0 : 1; };
        INJURY_MANAGER::add_injury(type, 0, &staff[3], nullptr, 0, -1, 0, 0);
        random_hook = nullptr;
        std::vector<SENT> injuries;
        for (const SENT& s : sent)
            if (s.type == NEWS_INJURY) injuries.push_back(s);
        return injuries;
    };
    // 58 days: his club's manager.
    std::vector<SENT> short_one = injure(5, 9000);
    ASSERT_EQ(short_one.size(), 1u);
    EXPECT_EQ(short_one[0].how, NEWS_DELIVERY::club);
    EXPECT_EQ(short_one[0].target, &falkirk());
    EXPECT_EQ(short_one[0].args[0], 3);
    EXPECT_EQ(short_one[0].args[4], 5);
    EXPECT_EQ(short_one[0].args[7], 58);
    EXPECT_EQ(short_one[0].args[10], -1);  // not in a match
    EXPECT_EQ(short_one[0].args[14], falkirk().id);
    // Type 27 lasts 180 + 315 days: every manager hears of a world-famous
    // player, nobody else of another (no human club is interested yet).
    std::vector<SENT> famous = injure(27, 8001);
    ASSERT_EQ(famous.size(), 1u);
    EXPECT_EQ(famous[0].how, NEWS_DELIVERY::all);
    EXPECT_TRUE(injure(27, 8000).empty());
}

TEST_F(InjuryNews, NamesNeedRoomAndAKnownTypeOrGroup) {
    char name[40];
    EXPECT_EQ(INJURY_MANAGER::get_injury_name(57, name, sizeof name, 1), 1);
    EXPECT_STREQ(name, "a broken arm");
    EXPECT_EQ(INJURY_MANAGER::get_injury_name(57, name, sizeof name, 0), 1);
    EXPECT_STREQ(name, "broken arm");
    char small[29] = "untouched";
    EXPECT_EQ(INJURY_MANAGER::get_injury_name(57, small, sizeof small, 0), 0);
    EXPECT_STREQ(small, "untouched");
    EXPECT_EQ(INJURY_MANAGER::get_injury_name(77, name, sizeof name, 0), 0);
    EXPECT_EQ(INJURY_MANAGER::get_body_part_name(3, name, 20), 1);
    EXPECT_STREQ(name, "knee injury");
    EXPECT_EQ(INJURY_MANAGER::get_body_part_name(12, name, sizeof name), 0);
    EXPECT_EQ(INJURY_MANAGER::get_body_part_name(3, name, 19), 0);
    // English has no grammatical gender.
    EXPECT_EQ(INJURY_MANAGER::get_injury_name_gender(42), 0);
    // Without an injury his injury's name is "None".
    EXPECT_EQ(INJURY_MANAGER::get_player_injury_name(&staff[3], name, sizeof name, 1), 1);
    EXPECT_STREQ(name, "None");
    char time[40];
    EXPECT_EQ(INJURY_MANAGER::get_injury_time_text(&staff[3], time, sizeof time, 1, 1), 0);
    EXPECT_STREQ(time, "");
}

TEST_F(InjuryNews, TheHistorysMatchLineGivesTheHigherTallyFirst) {
    struct CASE {
        int8_t goals_for, goals_against;
        const char* text;
        const char* score;
    } cases[] = {
        {1, 3, "  Injured in Falkirk 3-1 defeat against Hearts.", "3-1"},
        {2, 0, "  Injured in Falkirk 2-0 win over Hearts", "2-0"},
        {1, 1, "  Injured in Falkirk 1-1 draw with Hearts.", "1-1"},
    };
    MATCH_STATS::check_match_id_hook = [](int32_t id, int32_t, int32_t, int16_t, int16_t) { return id == 12; };
    for (const CASE& c : cases) {
        DATED_RECORD r;
        r.date = DATE::from_day_of_year(40, 2003);
        r.comp_id = 0;
        r.club_id = 0;
        r.opponent_id = 1;
        r.goals_for = c.goals_for;
        r.goals_against = c.goals_against;
        r.match_id = 12;
        INJURY_RECORD node;
        node.type = 5;
        encode_dated_record(r, node.match);
        COMP_TEXT t;
        INJURY_MANAGER::get_injury_match_text(node, &t);
        EXPECT_STREQ(t.text, c.text);
        EXPECT_EQ(links_of(t), (std::vector<LINK>{{"Falkirk", CLUB_LINK, obj(&falkirk())},
                                                  {"Hearts", CLUB_LINK, obj(&hearts())},
                                                  {c.score, MATCH_LINK, 12}}));
    }
    MATCH_STATS::check_match_id_hook = nullptr;
    // An injury in training has no match line.
    INJURY_RECORD training;
    training.match[INJURY_RECORD::GOALS_FOR_AT] = 255;
    COMP_TEXT t;
    INJURY_MANAGER::get_injury_match_text(training, &t);
    EXPECT_EQ(t.text, nullptr);
}

}  // namespace
