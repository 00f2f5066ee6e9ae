// The headlines and full texts of the news types built in the news store,
// with their links in order, from a small world; the dispatch to the other
// subsystems' builders and its failures.
#include "comp_texts.h"
#include "injury_manager.h"
#include "match_stats.h"
#include "news.h"
#include "news_services.h"
#include "news_world.h"
#include "record_utils.h"
#include "well_known.h"

#include <gtest/gtest.h>

using news_test::LINK;
using news_test::links_of;
using news_test::NewsWorld;
using news_test::obj;

namespace {

constexpr int32_t CLUB = 2005, COMPETITION = 2000, PERSON = 2008, GROUP = 2021, MATCH = 2003;

class NewsTexts : public NewsWorld {
protected:
    qx3_staff* reader = nullptr;
    void SetUp() override {
        NewsWorld::SetUp();
        reader = hire(0, &chelsea());
    }
    struct BUILT {
        int result;
        std::string text;
        std::vector<LINK> links;
    };
    BUILT build(const NEWS_ITEM& item, int full) {
        COMP_TEXT t;
        BUILT b;
        b.result = item.build_text(reader, &t, full, 0);
        b.text = t.text ? t.text : "";
        b.links = links_of(t);
        return b;
    }
    NEWS_ITEM item(int32_t type, std::initializer_list<std::pair<int, int32_t>> args) {
        NEWS_ITEM i(type, 0);
        for (const auto& a : args) i.arguments[a.first] = a.second;
        return i;
    }
    LINK club(qx3_club& c, bool long_name) { return {long_name ? c.name : c.short_name, CLUB, obj(&c)}; }
};

TEST_F(NewsTexts, TypeOneMatchRearranged) {
    NEWS_ITEM n = item(1, {{0, 0}, {1, 1}, {2, 0}, {5, 50}, {6, 2000}, {7, -1}, {12, 40}, {13, 2000}});
    BUILT h = build(n, 0);
    EXPECT_EQ(h.result, 1);
    EXPECT_EQ(h.text, "Falkirk vs Hearts match re-arranged");
    EXPECT_EQ(h.links, (std::vector<LINK>{club(falkirk(), false), club(hearts(), false)}));
    BUILT f = build(n, 1);
    EXPECT_EQ(f.text,
              "The Scottish Premier match between Falkirk FC and Heart of Midlothian originally scheduled for Thursday "
              "10th February has been moved to Sunday 20th February due to international call-ups.");
    EXPECT_EQ(f.links, (std::vector<LINK>{club(falkirk(), true), club(hearts(), true),
                                          {"Scottish Premier", COMPETITION, obj(&comps[0])}}));
    n.arguments[7] = 2;
    n.arguments[8] = 3;
    n.arguments[9] = 1;
    BUILT clash = build(n, 1);
    EXPECT_EQ(clash.text,
              "The Falkirk FC vs Heart of Midlothian Scottish Premier match has been re-arranged for Sunday 20th "
              "February due to the clash with the Arsenal vs Chelsea Premiership match on Thursday 10th February.");
    EXPECT_EQ(clash.links, (std::vector<LINK>{club(falkirk(), true), club(hearts(), true),
                                              {"Scottish Premier", COMPETITION, obj(&comps[0])}, club(arsenal(), false),
                                              club(chelsea(), false), {"Premiership", COMPETITION, obj(&comps[1])}}));
}

TEST_F(NewsTexts, TypeThreeNamesTheSlotOrTheDayOfTheTelevisedMatch) {
    struct CASE {
        int new_day, new_slot;
        const char* text;
    } cases[] = {
        {40, 1, "The Falkirk FC vs Heart of Midlothian Scottish Premier match has been chosen for live television "
                "coverage."},
        {40, 2, "The Falkirk FC vs Heart of Midlothian Scottish Premier match has been moved to the evening for live "
                "television coverage."},
        {41, 1, "The Falkirk FC vs Heart of Midlothian Scottish Premier match has been moved to Friday 11th February "
                "for live television coverage."},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM n = item(3, {{0, 0}, {1, 1}, {2, 0}, {5, 40}, {6, 2000}, {7, 1}, {8, c.new_day}, {9, 2000},
                               {10, c.new_slot}});
        EXPECT_EQ(build(n, 1).text, c.text);
    }
    NEWS_ITEM n = item(3, {{0, 0}, {1, 1}});
    EXPECT_EQ(build(n, 0).text, "Falkirk vs Hearts match televised");
}

TEST_F(NewsTexts, TypesFourAndFiveNameTheBiddingAndChosenHosts) {
    NEWS_ITEM bids = item(4, {{0, 2}, {1, 2004}, {2, 0}, {3, -1}, {4, 1}, {5, 2}, {6, 2}, {7, -1}});
    EXPECT_EQ(build(bids, 0).text, "2004 Champions Cup host bids submitted");
    BUILT f = build(bids, 1);
    EXPECT_EQ(f.text, "Scotland, England and Japan have submitted bids to host the 2004 European Champions Cup.");
    // Every nation given is linked, the single bid's second nation too.
    EXPECT_EQ(f.links, (std::vector<LINK>{{"Scotland", CLUB, obj(&side(0))}, {"England", CLUB, obj(&side(1))},
                                          {"Japan", CLUB, obj(&side(2))},
                                          {"European Champions Cup", COMPETITION, obj(&comps[2])}}));
    bids.arguments[3] = 1;
    EXPECT_EQ(build(bids, 1).text,
              "Scotland and England (joint bid), England and Japan have submitted bids to host the 2004 European "
              "Champions Cup.");
    NEWS_ITEM host = item(5, {{0, 2}, {1, 2004}, {2, 1}, {3, 0}});
    EXPECT_EQ(build(host, 0).text, "2004 Champions Cup host chosen");
    EXPECT_EQ(build(host, 1).text, "England and Scotland have been chosen to co-host the 2004 European Champions Cup.");
    host.arguments[3] = -1;
    EXPECT_EQ(build(host, 1).text, "England have been chosen to host the 2004 European Champions Cup.");
    host.arguments[2] = -1;
    BUILT none = build(host, 1);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.links, (std::vector<LINK>{{"European Champions Cup", COMPETITION, obj(&comps[2])}}));
}

TEST_F(NewsTexts, FriendlyProposalsAnswersAndCancellations) {
    NEWS_ITEM offer = item(6, {{0, 0}, {1, 1}, {2, 0}, {3, 40}, {4, 2000}, {5, 3}});
    EXPECT_EQ(build(offer, 0).text, "Falkirk - Hearts friendly proposal");
    BUILT f = build(offer, 1);
    EXPECT_EQ(f.text,
              "Falkirk have offered Hearts a friendly match at Brockville on Thursday 10th February 2000.\n\nHearts "
              "have accepted the proposal.");
    EXPECT_EQ(f.links, (std::vector<LINK>{club(falkirk(), false), club(hearts(), false)}));
    offer.arguments[2] = 1;
    offer.arguments[5] = 4;
    EXPECT_EQ(build(offer, 1).text,
              "Hearts have challenged Falkirk to a friendly match at Brockville on Thursday 10th February 2000.\n\n"
              "Falkirk have rejected the proposal.");
    NEWS_ITEM away = item(6, {{0, 3}, {1, 1}, {2, 3}, {3, 40}, {4, 2000}, {5, 3}});
    EXPECT_EQ(build(away, 1).text,
              "Chelsea have offered Hearts a friendly match on Thursday 10th February 2000.\n\nHearts have accepted the "
              "proposal.");
    NEWS_ITEM answer = item(7, {{0, 0}, {1, 1}, {2, 0}, {3, 40}, {4, 2000}, {5, 4}});
    EXPECT_EQ(build(answer, 0).text, "Hearts rejects friendly proposal");
    BUILT a = build(answer, 1);
    EXPECT_EQ(a.text, "Heart of Midlothian have rejected the offer from Falkirk FC for a friendly match on Thursday 10th "
                      "February 2000.");
    EXPECT_EQ(a.links, (std::vector<LINK>{club(falkirk(), true), club(hearts(), true)}));
    NEWS_ITEM cancelled = item(8, {{0, 0}, {1, 1}, {2, 40}, {3, 2000}});
    EXPECT_EQ(build(cancelled, 0).text, "Falkirk - Hearts friendly cancelled");
    EXPECT_EQ(build(cancelled, 1).text,
              "The friendly match between Falkirk and Hearts scheduled for the Thursday 10th February 2000 has been "
              "cancelled.");
    NEWS_ITEM tournament = item(11, {{0, 0}, {1, 40}, {2, 2000}});
    EXPECT_EQ(build(tournament, 0).text, "Falkirk friendly competition cancelled");
    EXPECT_EQ(build(tournament, 1).text,
              "The friendly competition organised by Falkirk scheduled for Thursday 10th February 2000 has been "
              "cancelled.");
    NEWS_ITEM invite = item(9, {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {5, 40}, {6, 2000}});
    invite.date = DATE::from_day_of_year(45, 2000);
    EXPECT_EQ(build(invite, 0).text, "Falkirk friendly competition invitation");
    EXPECT_EQ(build(invite, 1).text,
              "Falkirk have invited Hearts to a friendly competition starting on Tuesday 15th February 2000.\n\nHearts "
              "have declined the invitation.");
    NEWS_ITEM reply = item(10, {{0, 0}, {1, 1}, {2, 40}, {3, 2000}, {4, 3}, {5, 2}});
    EXPECT_EQ(build(reply, 0).text, "Hearts accepts friendly competition proposal");
    EXPECT_EQ(build(reply, 1).text,
              "Heart of Midlothian have accepted the invitation from Falkirk FC to a friendly competition starting on "
              "the 10th February 2000.");
}

TEST_F(NewsTexts, TypeThirteenListsTheOpeningGames) {
    NEWS_ITEM n = item(13, {{0, 0}, {1, 0}, {2, 2000}, {3, 210}, {4, 2000}, {5, 1}, {6, 1}, {7, 217}, {8, 2000},
                            {9, 2}, {10, 0}, {11, 224}, {12, 2000}, {13, 3}, {14, 1}});
    BUILT h = build(n, 0);
    EXPECT_EQ(h.text, "2000 Scottish Premier fixture list decided");
    BUILT f = build(n, 1);
    EXPECT_EQ(f.text,
              "Falkirk will start with games against Hearts (home), Arsenal (away) and Chelsea (home) on Saturday 29th "
              "July 2000, Saturday 5th August 2000 and Saturday 12th August 2000 respectively.");
    EXPECT_EQ(f.links, (std::vector<LINK>{{"Scottish Premier", COMPETITION, obj(&comps[0])}, club(falkirk(), false),
                                          club(hearts(), false), club(arsenal(), false), club(chelsea(), false)}));
}

TEST_F(NewsTexts, PlayoffPlacesAndReshuffledLeagues) {
    struct CASE {
        int type, part;
        const char* words;
    } cases[] = {{17, 1, "first third"},    {17, 2, "middle third"},  {17, 3, "last third"},
                 {18, 1, "first quarter"},  {18, 2, "second quarter"}, {18, 3, "third quarter"},
                 {18, 4, "last quarter"},   {18, 9, "last quarter"}};
    for (const CASE& c : cases) {
        NEWS_ITEM n = item(c.type, {{0, 0}, {1, c.part}, {2, 0}});
        EXPECT_EQ(build(n, 1).text, std::string("Falkirk FC have been awarded a playoff place as a result of their "
                                                "performance in the ") +
                                        c.words + " of the Scottish Premier Division season.");
        EXPECT_EQ(build(n, 0).text, "Falkirk win playoff place");
    }
    NEWS_ITEM moved = item(19, {{0, 0}, {1, 0}});
    EXPECT_EQ(build(moved, 0).text, "Scotland leagues reshuffled");
    BUILT f = build(moved, 1);
    EXPECT_EQ(f.text,
              "Falkirk FC will play in the Scottish Premier next season due to the relative location of Falkirk in "
              "Scotland.");
    EXPECT_EQ(f.links, (std::vector<LINK>{club(falkirk(), true), {"Scottish Premier", COMPETITION, obj(&comps[0])},
                                          {"Scotland", CLUB, obj(&side(0))}}));
    NEWS_ITEM homeless = item(19, {{0, 3}, {1, 0}});
    EXPECT_EQ(build(homeless, 1).text, "League reshuffled error message");
}

TEST_F(NewsTexts, CupDrawsNameTheGroundAndDate) {
    NEWS_ITEM draw = item(20, {{0, 0}, {3, 0}, {4, 1}, {5, 0}, {6, 0}, {7, 40}, {8, 2000}});
    BUILT h = build(draw, 0);
    EXPECT_EQ(h.text, "Scottish Premier draw");
    EXPECT_EQ(h.links, (std::vector<LINK>{{"Scottish Premier", COMPETITION, obj(&comps[0])}}));
    EXPECT_EQ(build(draw, 1).text,
              "Falkirk will play Hearts in the Scottish Premier.\n\nThe game will be played at Brockville, Falkirk on "
              "Thursday 10th February 2000.");
    draw.arguments[5] = 1;
    draw.arguments[6] = -1;
    BUILT f = build(draw, 1);
    EXPECT_EQ(f.text, "Falkirk will play Hearts in the Scottish Premier.\n\nThe first leg will be played on Thursday 10th "
                      "February 2000.");
    EXPECT_EQ(f.links, (std::vector<LINK>{club(falkirk(), false), club(hearts(), false),
                                          {"Scottish Premier", COMPETITION, obj(&comps[0])}}));
    NEWS_ITEM open = item(38, {{0, 0}, {3, 0}, {4, -1}, {5, 2}, {6, 3}});
    BUILT o = build(open, 1);
    EXPECT_EQ(o.text, "Falkirk will play either Arsenal or Chelsea in the Scottish Premier.");
    EXPECT_EQ(o.links, (std::vector<LINK>{club(falkirk(), false), club(arsenal(), false), club(chelsea(), false),
                                          {"Scottish Premier", COMPETITION, obj(&comps[0])}}));
    open.arguments[4] = 1;
    EXPECT_EQ(build(open, 1).text, "Falkirk or Hearts will play either Arsenal or Chelsea in the Scottish Premier.");
    open.arguments[6] = -1;
    EXPECT_EQ(build(open, 1).text, "Falkirk or Hearts will play Arsenal in the Scottish Premier.");
    NEWS_ITEM today = item(39, {{0, 0}, {3, 0}, {7, 0}});
    EXPECT_EQ(build(today, 0).text, "Scottish Premier draw today");
    BUILT t = build(today, 1);
    EXPECT_EQ(t.text,
              "Falkirk have been entered into the draw for the Scottish Premier Division which is decided today.");
    EXPECT_EQ(t.links, (std::vector<LINK>{club(falkirk(), false),
                                          {"Scottish Premier Division", COMPETITION, obj(&comps[0])}}));
    today.arguments[7] = 1;
    EXPECT_EQ(build(today, 1).text, "The draw for the Scottish Premier Division is made today.");
}

TEST_F(NewsTexts, GroupDrawsListTheOtherTeams) {
    // A group of the first round's group stage (stage code 1021, family 10).
    NEWS_ITEM n = item(21, {{0, 2}, {1, 1021}, {2, 0}, {3, 40}, {4, 2000}, {5, 2}, {6, 1}, {7, 2}});
    EXPECT_EQ(build(n, 0).text, "Champions Cup 1st round groups drawn");
    BUILT f = build(n, 1);
    EXPECT_EQ(f.text,
              "Falkirk have been drawn in First Round Group 1 of the Champions Cup along with Hearts and Arsenal.\n\nGroup matches "
              "will start on Thursday 10th February 2000.");
    EXPECT_EQ(f.links, (std::vector<LINK>{club(falkirk(), false), {"Champions Cup", COMPETITION, obj(&comps[2])},
                                          {"First Round Group 1", GROUP, make_group_link_object(2, 1021)}, club(hearts(), false),
                                          club(arsenal(), false)}));
    // Nine others: one report, the first eight listed.
    NEWS_ITEM many = item(21, {{0, 2}, {1, 1021}, {2, 0}, {4, 0}, {5, 9}});
    for (int i = 0; i < 9; ++i) many.arguments[6 + i] = 1 + i % 3;
    testing::internal::CaptureStderr();
    BUILT m = build(many, 1);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(m.text,
              "Falkirk have been drawn in First Round Group 1 of the Champions Cup along with Hearts, Arsenal, Chelsea, Hearts, "
              "Arsenal, Chelsea, Hearts and Arsenal.");
}

TEST_F(NewsTexts, TheIntertotoTexts) {
    const int32_t saved = well_known::INTER_TOTO_CUP;
    well_known::INTER_TOTO_CUP = 2;
    NEWS_ITEM invite = item(22, {{0, 0}, {1, 0}, {2, 2000}, {3, 0}});
    EXPECT_EQ(build(invite, 0).text, "Invitation to the Champions Cup");
    EXPECT_EQ(build(invite, 1).text,
              "Falkirk have been invited to apply for the one English place in the European Champions Cup.");
    invite.arguments[0] = 1;
    EXPECT_EQ(build(invite, 1).text,
              "Falkirk have been invited to apply for the one English place in the European Champions Cup.\n\nThe "
              "invitation has been declined.");
    invite.arguments[3] = 1;
    EXPECT_EQ(build(invite, 1).text,
              "Falkirk have been invited to apply for the one English place in the European Champions Cup.\n\nThe "
              "application has been made.");
    NEWS_ITEM chosen = item(23, {{0, 0}});
    EXPECT_EQ(build(chosen, 0).text, "Falkirk to play in the Champions Cup");
    EXPECT_EQ(build(chosen, 1).text,
              "Falkirk have been chosen to play in the European Champions Cup this year as the best placed team of all "
              "applicants.");
    well_known::INTER_TOTO_CUP = saved;
}

TEST_F(NewsTexts, InjuriesHaveTheirHeadlineVariantsAndFullTexts) {
    qx3_staff& player = staff[3];
    // Types 21, 34 and 14 are injuries (a broken leg, a broken leg, a broken
    // ankle), type 0 the illness "cold".
    auto injury = [&](int days, int type) {
        return item(2000, {{0, player.id}, {1, 0}, {2, 0}, {3, -1}, {4, type}, {5, 40}, {6, 2000}, {7, days},
                           {8, 40}, {9, 1972}, {10, -1}, {11, -1}, {12, -1}, {13, -1}, {14, -1}});
    };
    const LINK person{"Quentin Kimber", PERSON, obj(&player)};
    struct CASE {
        int days, type;
        const char* headline;
    } cases[] = {
        {100, 21, " injured"},           // (3 + 21) % 3 = 0
        {101, 21, " injury shocker"},
        {100, 34, " suffers injury"},    // (3 + 34) % 3 = 1
        {101, 34, "Injury blow for "},
        {100, 14, " out for about 4 months"},  // (3 + 14) % 3 = 2; the duration is the database's words
        {5, 0, "@ struck down with cold"},
    };
    // Headlines take the short form of his name.
    const std::string shown = "Kimber";
    for (const CASE& c : cases) {
        const std::string h = c.headline;
        const std::string want = h[0] == ' ' ? shown + h : h[0] == '@' ? shown + h.substr(1) : h + shown;
        EXPECT_EQ(build(injury(c.days, c.type), 0).text, want) << c.days << c.type;
    }
    BUILT training = build(injury(100, 21), 1);
    EXPECT_EQ(training.text,
              "Quentin Kimber will be out of action for about 4 months after he suffered a broken leg in training on Thursday.");
    BUILT ill = build(injury(5, 0), 1);
    EXPECT_EQ(ill.text, "Quentin Kimber will be out for a few days with cold.");
    NEWS_ITEM trip = injury(5, 0);
    trip.arguments[13] = 2;
    trip.arguments[14] = 0;
    BUILT t = build(trip, 1);
    EXPECT_EQ(t.text, "Quentin Kimber will be out for a few days with cold contracted on Falkirk trip to Japan.");
    EXPECT_EQ(t.links, (std::vector<LINK>{person, {"Japan", CLUB, obj(&side(2))}, club(falkirk(), false)}));
    EXPECT_EQ(training.links, (std::vector<LINK>{person}));
    // His name links only while the record still describes him.
    NEWS_ITEM reused = injury(5, 0);
    reused.arguments[9] = 1980;
    EXPECT_EQ(build(reused, 1).links, (std::vector<LINK>{}));
    NEWS_ITEM match = injury(100, 21);
    match.arguments[10] = 0;
    match.arguments[11] = 1;
    match.arguments[12] = 0;
    BUILT m = build(match, 1);
    EXPECT_EQ(m.text,
              "Quentin Kimber will be out of action for about 4 months after he suffered a broken leg in the Scottish Premier "
              "Division match between Falkirk and Hearts on Thursday.");
    EXPECT_EQ(m.links, (std::vector<LINK>{{"Scottish Premier Division", COMPETITION, obj(&comps[0])}, person,
                                          club(falkirk(), false), club(hearts(), false)}));
    // With the compact match record: the score, higher number first, by the
    // result of club 10.
    DATED_RECORD r;
    r.date = DATE::from_day_of_year(40, 2000);
    r.comp_id = 0;
    r.club_id = 0;
    r.opponent_id = 1;
    r.goals_for = 1;
    r.goals_against = 3;
    r.match_id = 12;
    match.arguments[15] = 270569;
    uint8_t index = 16;
    match_record_to_news(&r, &match, &index);
    MATCH_STATS::check_match_id_hook = [](int32_t id, int32_t, int32_t, int16_t, int16_t) { return id == 12; };
    BUILT w = build(match, 1);
    EXPECT_EQ(w.text,
              "Quentin Kimber will be out of action for about 4 months after he suffered a broken leg in Falkirk 3-1 Scottish "
              "Premier Division defeat against Hearts on Thursday.");
    EXPECT_EQ(w.links, (std::vector<LINK>{{"Scottish Premier Division", COMPETITION, obj(&comps[0])}, person,
                                          club(falkirk(), false), club(hearts(), false), {"3-1", MATCH, 12}}));
    MATCH_STATS::check_match_id_hook = nullptr;
}

TEST_F(NewsTexts, AMessageQuotesTheMessageItAnswersOneLevelDeep) {
    qx3_staff* other = hire(1, &arsenal());
    NEWS_ITEM first = item(5000, {{0, reader->id}, {1, 1}, {2, 0}});
    first.set_text_argument(3, "Fancy a friendly?", nullptr);
    NEWS::add_news_for_manager(first, other);
    NEWS_ITEM second = item(5000, {{0, other->id}, {1, 0}, {2, first.id}});
    second.set_text_argument(3, "Only at Highbury.", nullptr);
    NEWS::add_news_for_manager(second, reader);
    NEWS_ITEM third = item(5000, {{0, reader->id}, {1, 1}, {2, second.id}});
    third.set_text_argument(3, "Done.", nullptr);
    EXPECT_EQ(build(first, 0).text, "Private message from ");
    EXPECT_EQ(build(second, 0).text, "Public message from ");
    EXPECT_EQ(build(first, 1).text, "Fancy a friendly?");
    EXPECT_EQ(build(second, 1).text, "> Fancy a friendly?\n>\nOnly at Highbury.");
    EXPECT_EQ(build(third, 1).text, "> Only at Highbury.\n>\nDone.");
}

TEST_F(NewsTexts, TheDispatchRefusesUnknownTypesAndPassesOnAFailedBuilder) {
    for (int32_t type : {14, 15, 45, 3025, 3032, 4010, 6021, 0, 7000}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(build(item(type, {}), 1).result, 0) << type;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << type;
    }
    // Builders not built yet give no text, without a box.
    for (int32_t type : {27, 3015, 4000, 6004}) {
        testing::internal::CaptureStderr();
        BUILT b = build(item(type, {}), 0);
        EXPECT_EQ(b.result, 0) << type;
        EXPECT_EQ(b.text, "") << type;
        EXPECT_TRUE(testing::internal::GetCapturedStderr().empty()) << type;
    }
    // A competition without an object: type 26 fails quietly, type 12 with a box.
    testing::internal::CaptureStderr();
    EXPECT_EQ(build(item(26, {{0, 0}, {2, 0}}), 0).result, 0);
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
    testing::internal::CaptureStderr();
    EXPECT_EQ(build(item(12, {{0, 0}, {1, 0}}), 0).result, 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    COMP_TEXT t;
    testing::internal::CaptureStderr();
    EXPECT_EQ(item(1, {}).build_text(nullptr, &t, 1, 0), 0);
    EXPECT_EQ(item(1, {}).build_text(reader, nullptr, 1, 0), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
