// Players absent without leave, missing training or reported unfit: the
// state bits and lists, the daily update, the news and the member
// "awol.dat" with its bad input.
#include "awol_manager.h"

#include "Database_attributes.h"
#include "comp_text.h"
#include "game_state.h"
#include "injury_manager.h"
#include "news.h"
#include "news_world.h"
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

constexpr int32_t STAFF_LINK = 2010, CLUB_LINK = 2005;

class Absences : public NewsWorld {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    std::vector<STAFF_STATE> saved_runtime = staff_runtime_table;
    DATE saved_date = current_date;
    qx3_staff_player players[4];
    std::unique_ptr<AWOL_MANAGER> m;
    struct SENT {
        int32_t type;
        NEWS_DELIVERY how;
        std::vector<int32_t> args;
    };
    std::vector<SENT> sent;

    void SetUp() override {
        NewsWorld::SetUp();
        current_date = DATE::from_day_of_year(100, 2003);
        staff_runtime_table.assign(STAFF, STAFF_STATE{});
        // Staff 3 (Quentin Kimber) and 4-6 play for Falkirk.
        for (int i = 3; i <= 6; ++i) {
            if (i > 3) staff[i].player = &players[i - 4];
            staff[i].club_contracted = &falkirk();
            staff[i].professionalism = staff[i].loyalty = staff[i].temperament = 10;
            falkirk().squad[i - 3] = &staff[i];
            staff[i].player->current_reputation = staff[i].player->home_reputation =
                staff[i].player->world_reputation = 5000;
            for (int8_t& a : staff[i].player->attributes) a = 10;
        }
        m = std::make_unique<AWOL_MANAGER>(nullptr);
        awol_manager = m.get();
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY how, const void*) {
            sent.push_back({item.type, how, std::vector<int32_t>(item.arguments, item.arguments + 11)});
        };
    }
    void TearDown() override {
        news_delivery_observer = nullptr;
        random_hook = nullptr;
        awol_manager = nullptr;
        injury_manager = nullptr;
        m.reset();
        current_date = saved_date;
        staff_runtime_table = saved_runtime;
        NewsWorld::TearDown();
    }
    qx3_staff* kimber_() { return &staff[3]; }
};

TEST_F(Absences, GoingAbsentCutsTheReputationsOnceAndKeepsTheFirstReturnDate) {
    m->set_awol(kimber_(), nullptr, 0);
    EXPECT_TRUE(m->is_awol(kimber_(), 1));
    ASSERT_EQ(m->absences.size(), 1u);
    const DATE back = m->absences[0].return_date;
    const int32_t days = back.days_since(current_date);
    EXPECT_GE(days, 21);
    EXPECT_LE(days, 170);
    for (int16_t r : {kimber.current_reputation, kimber.home_reputation, kimber.world_reputation}) {
        EXPECT_LE(r, 5000);
        EXPECT_GE(r, 3000);  // at most 40 % off
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, NEWS_AWOL);
    EXPECT_EQ(sent[0].args[6], 1);  // goes absent
    EXPECT_EQ(sent[0].how, NEWS_DELIVERY::nation);
    // Already absent: nothing changes.
    const int16_t rep = kimber.current_reputation;
    m->set_awol(kimber_(), &arsenal(), 1);
    EXPECT_EQ(m->absences.size(), 1u);
    EXPECT_TRUE(m->absences[0].return_date == back);
    EXPECT_EQ(kimber.current_reputation, rep);
    // Once he has left his club he is no longer absent when asked in full.
    staff[3].club_contracted = nullptr;
    EXPECT_TRUE(m->is_awol(kimber_(), 1));
    EXPECT_FALSE(m->is_awol(kimber_(), 0));
    EXPECT_TRUE(m->absences.empty());
}

TEST_F(Absences, ADeniedMoveNamesTheClubHeWanted) {
    m->set_awol(kimber_(), &arsenal(), 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[4], arsenal().id);
    EXPECT_EQ(sent[0].args[5], falkirk().id);
    EXPECT_EQ(sent[0].args[6], 2);
    // A world-famous player is news for everybody (his reputations kept
    // whole by the draws of 41).
    staff[4].player->world_reputation = 7501;
    random_hook = [](int32_t n) { return n == 41 ? 0 : 1; };
    m->set_awol(&staff[4], nullptr, 0);
    random_hook = nullptr;
    EXPECT_EQ(sent.back().how, NEWS_DELIVERY::all);
}

TEST_F(Absences, TwoAbsencesDueTheSameDayEndOnSuccessiveDays) {
    m->set_awol(kimber_(), nullptr, 0);
    m->set_awol(&staff[4], nullptr, 0);
    m->absences[0].return_date = m->absences[1].return_date = current_date;
    sent.clear();
    current_date = current_date.add_days(1);
    m->daily_update();
    EXPECT_FALSE(m->is_awol(kimber_(), 1));
    EXPECT_TRUE(m->is_awol(&staff[4], 1));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[6], 0);  // returns
    current_date = current_date.add_days(1);
    m->daily_update();
    EXPECT_FALSE(m->is_awol(&staff[4], 1));
    EXPECT_TRUE(m->absences.empty());
}

TEST_F(Absences, MissingTrainingCostsConditionByNaturalFitness) {
    INJURY_MANAGER injuries(nullptr);
    injuries.fitness.assign(STAFF, PLAYER_FITNESS{});
    for (auto& e : injuries.fitness) e.last_update = current_date;
    injuries.records.clear();
    injury_manager = &injuries;
    struct CASE {
        int nf, least, most;
    } cases[] = {{20, 125, 149}, {1, 600, 1099}};
    for (const CASE& c : cases) {
        m->clear_report_failure(kimber_());
        injuries.fitness[3].condition = 10000;
        kimber.attributes[PA_NATURAL_FITNESS] = static_cast<int8_t>(c.nf);
        m->set_training_absence(kimber_());
        EXPECT_EQ(m->has_failed_to_report(kimber_()), AWOL_MISSED_TRAINING);
        const int lost = 10000 - injuries.fitness[3].condition;
        EXPECT_GE(lost, c.least) << c.nf;
        EXPECT_LE(lost, c.most) << c.nf;
    }
    ASSERT_FALSE(m->trainings.empty());
    EXPECT_EQ(m->trainings.back().flag, 0);
    // Twice the same day: the bit holds him, no second entry.
    const size_t n = m->trainings.size();
    m->set_training_absence(kimber_());
    EXPECT_EQ(m->trainings.size(), n);
}

TEST_F(Absences, AFitnessReportIsKeptAndToldToAHumanClub) {
    hire(0, &falkirk());
    news_human_managed_hook = [](const qx3_club* c) { return c && c->manager && c->manager->classification == 1; };
    for (qx3_staff*& c : falkirk().coaches) c = &staff[6];
    m->add_fitness_report(kimber_(), &falkirk());
    news_human_managed_hook = nullptr;
    EXPECT_TRUE(m->has_fitness_report(kimber_()));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, NEWS_FITNESS_REPORT);
    EXPECT_EQ(sent[0].args[1], falkirk().id);
    EXPECT_EQ(sent[0].args[6], 6);
    EXPECT_EQ(sent[0].how, NEWS_DELIVERY::club);
}

TEST_F(Absences, TheNewsTextsForEachEventAndReader) {
    qx3_staff* own = hire(0, &falkirk());
    qx3_staff* other = hire(1, &arsenal());
    // The possessive markers take the names' grammar codes; the English
    // engine adds no ending for them.
    auto text = [](const NEWS_ITEM& item, const qx3_staff* reader, int full) {
        COMP_TEXT t;
        switch (item.type) {
        case NEWS_AWOL: AWOL_MANAGER::build_awol_news_text(item, full, &t, reader); break;
        case NEWS_TRAINING_ABSENCE: AWOL_MANAGER::build_training_absence_news_text(item, full, &t, reader); break;
        default: AWOL_MANAGER::build_fitness_report_news_text(item, full, &t); break;
        }
        return std::string(t.text ? t.text : "");
    };
    NEWS_ITEM awol(NEWS_AWOL, 0);
    const int32_t a[] = {3, 0, 0, -1, falkirk().id, falkirk().id, 1};
    for (int k = 0; k < 7; ++k) awol.arguments[k] = a[k];
    EXPECT_EQ(text(awol, own, 1),
              "Quentin Kimber failed to report for training today.\n\nHis agent stated that he will no longer be "
              "available to play for Falkirk and desires a move immediately.");
    EXPECT_EQ(text(awol, other, 1),
              "Falkirk Quentin Kimber failed to report for training today.\n\nHis agent stated that he will no longer "
              "be available to play for the club and desires a move immediately.");
    EXPECT_EQ(text(awol, other, 0), "Kimber misses training");  // staff id 3: a multiple of 3
    awol.arguments[6] = 0;
    EXPECT_EQ(text(awol, own, 0), "Kimber returns to Falkirk");
    EXPECT_EQ(text(awol, own, 1),
              "Quentin Kimber decided to report for training today and indicated a willingness to play for the club "
              "again.\n\nUnfortunately his return has caused some unrest among his team-mates.");
    awol.arguments[6] = 2;
    awol.arguments[4] = arsenal().id;
    EXPECT_EQ(text(awol, other, 0), "Kimber in transfer row");
    EXPECT_EQ(text(awol, other, 1),
              "Falkirk Quentin Kimber missed training today after being denied a move to Arsenal.\n\nHis agent made "
              "it clear that the player has no intention of returning to the club.");
    COMP_TEXT t;
    AWOL_MANAGER::build_awol_news_text(awol, 1, &t, other);
    EXPECT_EQ(links_of(t), (std::vector<LINK>{{"Quentin Kimber", STAFF_LINK, obj(&staff[3])},
                                              {"Arsenal", CLUB_LINK, obj(&arsenal())},
                                              {"Falkirk", CLUB_LINK, obj(&falkirk())}}));

    NEWS_ITEM training(NEWS_TRAINING_ABSENCE, 0);
    const int32_t b[] = {3, 0, 0, -1, falkirk().id, 1, 0, -1, -1, -1, -1};
    for (int k = 0; k < 11; ++k) training.arguments[k] = b[k];
    EXPECT_EQ(text(training, own, 1), "Your chief coach has reported that Quentin Kimber was absent from training today.");
    EXPECT_EQ(text(training, other, 1),
              "The Falkirk board is rumoured to be losing patience with Quentin Kimber lax attitude towards training.");
    EXPECT_EQ(text(training, other, 0), "Kimber disciplined by club");
    training.arguments[6] = 1;
    EXPECT_EQ(text(training, own, 0), "Kimber absent from training");

    NEWS_ITEM report(NEWS_FITNESS_REPORT, 0);
    const int32_t c[] = {3, falkirk().id, 1, 0, 0, -1, -1, -1, -1, -1};
    for (int k = 0; k < 10; ++k) report.arguments[k] = c[k];
    EXPECT_EQ(text(report, own, 1),
              "Various members of the Falkirk backroom staff have voiced concerns over Quentin Kimber general fitness "
              "after his poor showing in training today.");
    EXPECT_EQ(text(report, own, 0), "Kimber fitness worry");
    report.arguments[2] = 0;
    EXPECT_EQ(text(report, own, 0), "Kimber lacking fitness");
}

// -- "awol.dat" --

TEST_F(Absences, TheMemberComesBackAndBadCountsAreRefused) {
    m->set_awol(kimber_(), nullptr, 0);
    m->set_training_absence(&staff[4]);
    m->fitness_reports.push_back({5, falkirk().id, current_date, 0});
    const std::vector<uint8_t> good = m->encode_member();
    EXPECT_EQ(good.size(), 4u + STAFF + 4 + 12 + 4 + 13 + 4 + 17);
    AWOL_MANAGER other(nullptr);
    std::string why;
    ASSERT_TRUE(other.decode_member(good.data(), good.size(), 254100, &why)) << why;
    EXPECT_EQ(other.states, m->states);
    EXPECT_EQ(other.absences, m->absences);
    EXPECT_EQ(other.trainings, m->trainings);
    EXPECT_EQ(other.fitness_reports, m->fitness_reports);
    // A version without the fitness part.
    std::vector<uint8_t> old(good.begin(), good.end() - 21);
    ASSERT_TRUE(other.decode_member(old.data(), old.size(), 253957, &why)) << why;
    EXPECT_TRUE(other.fitness_reports.empty());

    auto with = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        le::put_i32(b.data() + at, v);
        return b;
    };
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<CASE> cases;
    cases.push_back({"a state count not the staff count", with(0, STAFF + 1)});
    cases.push_back({"a huge state count", with(0, 0x7FFFFFFF)});
    std::vector<uint8_t> bits = good;
    bits[4 + 7] = 0x10;
    cases.push_back({"unknown state bits", bits});
    cases.push_back({"an absence count past the end", with(4 + STAFF, 1000)});
    cases.push_back({"an absence of a staff beyond the table", with(4 + STAFF + 4, STAFF)});
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)});
    std::vector<uint8_t> trailing = good;
    trailing.push_back(1);
    cases.push_back({"trailing bytes", trailing});
    for (const CASE& c : cases) {
        AWOL_MANAGER fresh(nullptr);
        EXPECT_FALSE(fresh.decode_member(c.bytes.data(), c.bytes.size(), 254100, &why)) << c.what;
        EXPECT_EQ(fresh.states, std::vector<uint8_t>(STAFF, 0)) << c.what;
    }
}

}  // namespace
