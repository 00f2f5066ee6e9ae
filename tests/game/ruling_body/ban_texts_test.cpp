// The ban news and the ban texts: the story templates, the stories built
// from the items the discipline manager announces (subject, length, reason
// and match piece), the result paragraphs, the referee-assault story, the
// headlines and links, the older further-ban story, and the short texts of
// the player screens (scope, reason, summary, current ban or warning).
#include "discipline_manager.h"

#include "ban_story_templates.h"
#include "comp.h"
#include "comp_text.h"
#include "fixture.h"
#include "game_state.h"
#include "league.h"
#include "match_stats.h"
#include "news.h"
#include "news_world.h"
#include "record_utils.h"
#include "utils.h"
#include "well_known.h"
#include "../../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using news_test::LINK;
using news_test::links_of;
using news_test::NewsWorld;
using news_test::obj;

namespace {

constexpr int32_t STAFF_LINK = 2009, CLUB_LINK = 2005, MATCH_LINK = 2003;
constexpr uint8_t SCOTTISH_LEAGUE = 24, SCOTTISH_CUP = 25;

// The pieces of the stories as the rules give them.
const std::string NAME = "<%s - Player name(e.g.Quentin Kimber)>";
const std::string SCOPE = "{}<%s - scope(e.g.European)>{}";
const std::string DATE_HINT = "{}<%s - Date(e.g.10th November 1998)>";

std::vector<std::string> expected_templates() {
    const char* causes[] = {"points", "yellow", "successive", "single", "red", "misconduct"};
    auto hint = [](const std::string& c) {
        return c == "points" || c == "single" ? "4" : c == "red" || c == "misconduct" ? "3" : "2";
    };
    auto match_piece = [](const std::string& m) -> std::string {
        if (m == "named")
            return "the {}<%s - Competition(e.g.Reserve)>{} match between {}<%s - Team Name(e.g.Falkirk)>{} and "
                   "{}<%s - Team Name(e.g.Hearts)>{}.";
        const std::string word = m == "win" ? "win over" : m == "defeat" ? "defeat by" : "draw with";
        return "{}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.2-1)> " + word + " {}<%s - Team Name(e.g.Hearts)>{}.";
    };
    std::vector<std::string> out;
    for (const std::string length : {"time", "several", "one"}) {
        for (const std::string variant : {"further", "starting", "plain"}) {
            for (const std::string cause : causes) {
                std::string subject = length == "time" ? NAME + " has been banned from " + SCOPE + " matches for "
                                                       : NAME + " has been banned for ";
                std::string piece;
                const std::string n = std::string("<%d - number(e.g.") + hint(cause) + ")> ";
                if (length == "time")
                    piece = variant == "further"    ? "a further <%d - Number(e.g.10)> days after "
                            : variant == "starting" ? "<%d - Number(e.g.10)> days starting on the " + DATE_HINT + ", after "
                                                    : "<%d - Number(e.g.10)> days after ";
                else if (length == "several")
                    piece = variant == "further"    ? "a further " + n + SCOPE + " matches after "
                            : variant == "starting" ? n + SCOPE + " matches starting on the " + DATE_HINT + ", after "
                                                    : n + SCOPE + " matches after ";
                else
                    piece = variant == "further" ? "a further " + SCOPE + " match after "
                            : variant == "starting"
                                ? "one " + SCOPE + " match starting on the " + DATE_HINT + (cause == "points" ? "{}" : "") +
                                      ", after "
                                : "one " + SCOPE + " match after ";
                std::vector<std::string> reasons;
                if (cause == "points") reasons = {"collecting <%d - number(e.g.21)> points."};
                if (cause == "yellow") reasons = {"collecting <%d - number(e.g.21)> yellow cards."};
                if (cause == "successive")
                    reasons = {"collecting <%d - number(e.g.21)> yellow cards in successive matches."};
                std::vector<std::string> forms = {"win", "defeat", "draw"};
                if (length != "time") forms.push_back("named");
                const std::string lead = cause == "single"       ? "collecting a yellow card in "
                                         : cause == "misconduct" ? "his misconduct in "
                                         : length == "time"      ? "collecting a red card in "
                                                                 : "being sent off in ";
                if (reasons.empty())
                    for (const std::string& f : forms) reasons.push_back(lead + match_piece(f));
                for (const std::string& r : reasons) out.push_back(subject + piece + r);
            }
        }
    }
    return out;
}

std::vector<std::string> expected_further_templates() {
    const char* causes[] = {"points", "yellow", "successive", "single", "red", "misconduct"};
    std::vector<std::string> out;
    for (const std::string length : {"time", "several", "one"}) {
        for (const std::string cause : causes) {
            const std::string h = cause == "points" || cause == "single" || cause == "red" ? "3" : "2";
            const std::string subject =
                length == "time"      ? NAME + " has been given a further ban in " + SCOPE + " matches after "
                : length == "several" ? NAME + " has been given a further ban of <%d - number(e.g." + h + ")> " + SCOPE +
                                            " matches after "
                                      : NAME + " has been given a further ban of one " + SCOPE + " match after ";
            if (cause == "points") out.push_back(subject + "collecting <%d - number(e.g.21)> points.");
            if (cause == "yellow") out.push_back(subject + "collecting <%d - number(e.g.21)> yellow cards.");
            if (cause == "successive")
                out.push_back(subject + "collecting <%d - number(e.g.21)> yellow cards in successive matches.");
            const std::string lead = cause == "single"       ? "collecting a yellow card in "
                                     : cause == "misconduct" ? "his misconduct in "
                                     : length == "time"      ? "collecting a red card in "
                                                             : "being sent off in ";
            if (cause == "single" || cause == "red" || cause == "misconduct")
                for (const std::string word : {"win over", "defeat by", "draw with"})
                    out.push_back(subject + lead + "{}<%s - Team Name(e.g.Falkirk)>{s} <%s - Score(e.g.2-1)> " + word +
                                  " {}<%s - Team Name(e.g.Hearts)>{}.");
        }
    }
    return out;
}

template <size_t N>
std::multiset<std::string> texts_of(const BAN_STORY_TEMPLATE (&table)[N]) {
    std::multiset<std::string> out;
    for (const BAN_STORY_TEMPLATE& t : table) out.insert(t.text);
    return out;
}

TEST(BanStoryTemplates, AreExactlyTheCombinationsOfTheStoryPieces) {
    const std::vector<std::string> want = expected_templates();
    ASSERT_EQ(want.size(), 126u);
    EXPECT_EQ(std::size(ban_story_templates), 126u);
    EXPECT_EQ(texts_of(ban_story_templates), std::multiset<std::string>(want.begin(), want.end()));
    EXPECT_EQ(std::set<std::string>(want.begin(), want.end()).size(), 126u);  // no two alike

    const std::vector<std::string> older = expected_further_templates();
    ASSERT_EQ(older.size(), 36u);
    EXPECT_EQ(texts_of(further_ban_story_templates), std::multiset<std::string>(older.begin(), older.end()));
    // The values strings name one value per placeholder.
    auto check = [](const BAN_STORY_TEMPLATE& t) {
        size_t placeholders = 0;
        for (const char* p = t.text; *p; ++p) placeholders += *p == '<';
        EXPECT_EQ(std::string(t.values).size(), placeholders) << t.text;
    };
    for (const auto& t : ban_story_templates) check(t);
    for (const auto& t : further_ban_story_templates) check(t);
    for (const auto& t : unprofessional_story_templates) check(t);
    for (const auto& t : unprofessional_further_ban_templates) check(t);
}

class BanTexts : public NewsWorld {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    DATE saved_date = current_date;
    int32_t saved_reserve = well_known::RESERVE;
    std::vector<COMP*> saved_table = comp_table;
    std::unique_ptr<DISCIPLINE_MANAGER> m;
    LEAGUE league;
    std::vector<NEWS_ITEM> sent;

    void SetUp() override {
        NewsWorld::SetUp();
        current_date = DATE::from_day_month_year(10, 3, 2003);
        staff[3].club_contracted = &falkirk();
        kimber.world_reputation = 9000;  // long bans go to every manager
        m = std::make_unique<DISCIPLINE_MANAGER>(nullptr);
        discipline_manager = m.get();
        for (int i : {int(RB_INTERNATIONAL_INDEX), int(SCOTTISH_LEAGUE), int(SCOTTISH_CUP)})
            m->bodies[static_cast<size_t>(i)] = make_ruling_body(m.get(), i);
        // The Scottish Premier Division is the clubs' league.
        league.record = &comps[0];
        league.kind = COMP_KIND_LEAGUE;
        league.team_count = 2;
        league.rows.push_back(LEAGUE_ROW(&falkirk(), -1, 0, 0));
        league.rows.push_back(LEAGUE_ROW(&hearts(), -1, 0, 0));
        comp_table.assign(3, nullptr);
        comp_table[0] = &league;
        well_known::RESERVE = -1;
        hire(0, &falkirk());
        news_human_managed_hook = [](const qx3_club* c) { return c && c->manager && c->manager->classification == 1; };
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) { sent.push_back(item); };
        MATCH_STATS::check_match_id_hook = [](int32_t id, int32_t, int32_t, int16_t, int16_t) { return id == 77; };
    }
    void TearDown() override {
        MATCH_STATS::check_match_id_hook = nullptr;
        news_delivery_observer = nullptr;
        news_human_managed_hook = nullptr;
        discipline_manager = nullptr;
        m.reset();
        comp_table = saved_table;
        well_known::RESERVE = saved_reserve;
        current_date = saved_date;
        NewsWorld::TearDown();
    }

    FIXTURE match(int falkirk_goals, int hearts_goals, int comp = 0, int16_t round = 0, int16_t stage = 0) {
        FIXTURE f;
        f.comp_id = comp;
        f.comp = &comps[comp];
        f.home = &falkirk();
        f.away = &hearts();
        f.home_id = 0;
        f.away_id = 1;
        f.set_date(current_date);
        f.round_code = round;
        f.stage_code = stage;
        f.home_goals = static_cast<uint8_t>(falkirk_goals);
        f.away_goals = static_cast<uint8_t>(hearts_goals);
        f.aux_id = 77;
        return f;
    }
    static BAN ban(int matches, uint8_t reason, int16_t count, int days = -1) {
        BAN b;
        b.matches = matches < 0 ? 255 : static_cast<uint8_t>(matches);
        b.days = static_cast<int16_t>(days);
        b.start_date = current_date;
        b.bodies[0] = SCOTTISH_LEAGUE;
        b.reason = reason;
        b.reason_count = count;
        return b;
    }
    // The item the discipline manager announces for the ban.
    NEWS_ITEM announce(const BAN& b, const FIXTURE* f) {
        sent.clear();
        m->announce_ban(&staff[3], b, f);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? NEWS_ITEM() : sent[0];
    }
    std::string story(const NEWS_ITEM& item, std::vector<LINK>* links = nullptr, int full = 1) {
        COMP_TEXT t;
        EXPECT_GT(m->build_ban_news_text(item, full, &t), 0);
        if (links) *links = links_of(t);
        return t.text ? t.text : "";
    }
    static std::string long_date(const DATE& d) {
        char s[100];
        d.format_long_no_weekday(s, sizeof s, 255);
        return s;
    }
};

TEST_F(BanTexts, TheStoryIsSubjectLengthAndReasonWithTheMatchPiece) {
    const DATE later = current_date.add_days(14);
    const std::string on = " starting on the " + long_date(later) + ", after ";
    struct CASE {
        int matches, days;
        bool further, starting;
        uint8_t reason;
        int16_t count;
        int goals_for, goals_against;
        int comp;
        int16_t round;
        std::string want;
    } cases[] = {
        // Several matches, added to a ban: "a further".
        {2, -1, true, false, BAN_SUCCESSIVE_YELLOWS, 4, 1, 1, 0, 0,
         "Quentin Kimber has been banned for a further 2 Scottish league matches after collecting 4 yellow cards in "
         "successive matches."},
        {3, -1, false, true, BAN_POINTS, 12, 1, 1, 0, 0,
         "Quentin Kimber has been banned for 3 Scottish league matches" + on + "collecting 12 points."},
        {2, -1, false, false, BAN_YELLOW_CARDS, 10, 0, 0, 0, 0,
         "Quentin Kimber has been banned for 2 Scottish league matches after collecting 10 yellow cards."},
        // One match: a league match without a round names the competition.
        {1, -1, false, false, BAN_RED_CARD, 1, 2, 1, 0, 0,
         "Quentin Kimber has been banned for one Scottish league match after being sent off in the Scottish Premier "
         "Division match between Falkirk and Hearts.\n\nFalkirk won the match 2-1."},
        // ... with a round code it gives the result instead.
        {1, -1, false, false, BAN_RED_CARD, 1, 2, 1, 0, 3,
         "Quentin Kimber has been banned for one Scottish league match after being sent off in Falkirk 2-1 win over "
         "Hearts."},
        // A cup match is always named.
        {1, -1, false, true, BAN_MISCONDUCT, 1, 0, 0, 1, 3,
         "Quentin Kimber has been banned for one Scottish league match" + on +
             "his misconduct in the English Premier Division match between Falkirk and Hearts.\n\nThe match ended in "
             "a 0-0 stalemate."},
        {1, -1, true, false, BAN_YELLOW_CARDS, 1, 1, 2, 0, 3,
         "Quentin Kimber has been banned for a further Scottish league match after collecting a yellow card in "
         "Falkirk 2-1 defeat by Hearts."},
        {1, -1, false, true, BAN_POINTS, 9, 0, 0, 0, 0,
         "Quentin Kimber has been banned for one Scottish league match" + on + "collecting 9 points."},
        // Time bans: the scope in the subject, never the competition.
        {-1, 30, false, true, BAN_MISCONDUCT, 1, 1, 1, 0, 0,
         "Quentin Kimber has been banned from Scottish league matches for 30 days" + on +
             "his misconduct in Falkirk 1-1 draw with Hearts."},
        {-1, 21, false, false, BAN_RED_CARD, 1, 3, 0, 0, 0,
         "Quentin Kimber has been banned from Scottish league matches for 21 days after collecting a red card in "
         "Falkirk 3-0 win over Hearts."},
        {-1, 14, true, false, BAN_POINTS, 20, 3, 0, 0, 0,
         "Quentin Kimber has been banned from Scottish league matches for a further 14 days after collecting 20 "
         "points."},
        // Unprofessional behaviour, told like misconduct.
        {1, -1, false, false, BAN_UNPROFESSIONAL, 1, 1, 0, 0, 0,
         "Quentin Kimber has been banned for one Scottish league match after his unprofessional behaviour in the "
         "Scottish Premier Division match between Falkirk and Hearts.\n\nFalkirk won the match 1-0."},
        {-1, 10, false, false, BAN_UNPROFESSIONAL, 1, 0, 2, 0, 0,
         "Quentin Kimber has been banned from Scottish league matches for 10 days after his unprofessional "
         "behaviour in Falkirk 2-0 defeat by Hearts."},
    };
    for (const CASE& c : cases) {
        BAN b = ban(c.matches, c.reason, c.count, c.days);
        if (c.further) b.ban_flags |= BAN_FURTHER;
        if (c.starting) b.start_date = later;
        const FIXTURE f = match(c.goals_for, c.goals_against, c.comp, c.round);
        std::vector<LINK> links;
        EXPECT_EQ(story(announce(b, &f), &links), c.want);
        EXPECT_EQ(links, (std::vector<LINK>{{"Quentin Kimber", STAFF_LINK, obj(&staff[3])},
                                            {"Falkirk", CLUB_LINK, obj(&falkirk())},
                                            {"Hearts", CLUB_LINK, obj(&hearts())},
                                            {c.goals_for >= c.goals_against
                                                 ? std::to_string(c.goals_for) + "-" + std::to_string(c.goals_against)
                                                 : std::to_string(c.goals_against) + "-" + std::to_string(c.goals_for),
                                             MATCH_LINK, 77}}))
            << c.want;
    }
}

TEST_F(BanTexts, TheResultParagraphFollowsTheScore) {
    struct CASE {
        int gf, ga;
        const char* paragraph;
    } cases[] = {
        {7, 0, "Falkirk ran riot with a 7-0 victory."},
        {5, 1, "Falkirk ran out easy 5-1 winners."},
        {2, 1, "Falkirk won the match 2-1."},
        {4, 3, "Falkirk won a thrilling game 4-3."},
        {0, 0, "The match ended in a 0-0 stalemate."},
        {2, 2, "The match ended in a 2-2 draw."},
        {3, 3, "The match ended in a thrilling 3-3 draw."},
        {0, 1, "Falkirk were beaten 1-0."},
        {3, 4, "Falkirk were beaten 4-3 in a cracking match."},
        {1, 5, "Falkirk were easily beaten 5-1."},
        {0, 7, "Falkirk found themselves on the wrong end of a humiliating 7-0 defeat."},
    };
    const std::string head = "Quentin Kimber has been banned for one Scottish league match after being sent off in the "
                             "Scottish Premier Division match between Falkirk and Hearts.\n\n";
    for (const CASE& c : cases) {
        const FIXTURE f = match(c.gf, c.ga);
        EXPECT_EQ(story(announce(ban(1, BAN_RED_CARD, 1), &f)), head + c.paragraph);
    }
}

TEST_F(BanTexts, ScopesAndTheRefereeAssaultStory) {
    const FIXTURE f = match(2, 1);
    // The league and the cup body: domestic.
    BAN b = ban(2, BAN_YELLOW_CARDS, 6);
    b.bodies[1] = SCOTTISH_CUP;
    EXPECT_EQ(story(announce(b, &f)),
              "Quentin Kimber has been banned for 2 domestic matches after collecting 6 yellow cards.");
    // The assault on a referee: the world body's global ban.
    BAN r = ban(-1, BAN_MISCONDUCT, 0, 90);
    r.bodies[0] = NO_BODY;
    r.bodies[3] = RB_INTERNATIONAL_INDEX;
    r.ban_flags = BAN_GLOBAL;
    std::vector<LINK> links;
    EXPECT_EQ(story(announce(r, &f), &links),
              "Quentin Kimber has been banned for 90 days after his assault on a referee in the Scottish Premier match "
              "between Falkirk and Hearts.\n\nFalkirk won the match 2-1.");
    EXPECT_EQ(links, (std::vector<LINK>{{"2-1", MATCH_LINK, 77},
                                        {"Quentin Kimber", STAFF_LINK, obj(&staff[3])},
                                        {"Falkirk", CLUB_LINK, obj(&falkirk())},
                                        {"Hearts", CLUB_LINK, obj(&hearts())}}));
    const FIXTURE in_round = match(0, 2, 0, 5);
    EXPECT_EQ(story(announce(r, &in_round)),
              "Quentin Kimber has been banned for 90 days after his assault on a referee in the match between Falkirk "
              "and Hearts.\n\nFalkirk were beaten 2-0.");

    int bodies[4] = {SCOTTISH_LEAGUE, SCOTTISH_CUP, RB_EUROPE_INDEX, -1};
    char out[100];
    m->get_scope_text(bodies, out, sizeof out, false, 4);
    EXPECT_STREQ(out, "continental");
    bodies[3] = RB_INTERNATIONAL_INDEX;
    m->get_scope_text(bodies, out, sizeof out, false, 4);
    EXPECT_STREQ(out, "world-wide");
    m->get_scope_text(bodies, out, sizeof out, true, 4);
    EXPECT_STREQ(out, "global");
    int world[4] = {-1, -1, -1, RB_INTERNATIONAL_INDEX};
    m->get_scope_text(world, out, sizeof out, false, 4);
    EXPECT_STREQ(out, "International");
    std::snprintf(out, sizeof out, "untouched");
    EXPECT_EQ(m->get_scope_text(world, out, 69, false, 4), 0);
    EXPECT_STREQ(out, "untouched");
}

TEST_F(BanTexts, HeadlinesAndTheNewsScreensText) {
    const FIXTURE f = match(1, 0);
    std::vector<LINK> links;
    EXPECT_EQ(story(announce(ban(3, BAN_YELLOW_CARDS, 9), &f), &links, 0), "Kimber banned for 3 matches");
    EXPECT_EQ(links, (std::vector<LINK>{{"Kimber", STAFF_LINK, obj(&staff[3])}}));
    EXPECT_EQ(story(announce(ban(1, BAN_RED_CARD, 1), &f), nullptr, 0), "Kimber banned for one match");
    char length[100];
    format_duration(40, length, sizeof length, 1);
    EXPECT_EQ(story(announce(ban(-1, BAN_RED_CARD, 1, 40), &f), nullptr, 0), std::string("Kimber banned for ") + length);

    // The human manager's news shows the story through the news item.
    const NEWS_ITEM item = announce(ban(2, BAN_YELLOW_CARDS, 10), &f);
    COMP_TEXT t;
    EXPECT_EQ(item.build_text(manager(0), &t, 1, 0), 1);
    EXPECT_STREQ(t.text, "Quentin Kimber has been banned for 2 Scottish league matches after collecting 10 yellow cards.");

    // A record that no longer holds him gives no name link.
    NEWS_ITEM reused = item;
    reused.arguments[5] = 1980;
    story(reused, &links);
    EXPECT_EQ(links.front().kind, CLUB_LINK);
}

TEST_F(BanTexts, TheOlderFurtherBanStory) {
    NEWS_ITEM item(2003, 0);
    const int32_t identity[] = {0, 0, -1, 3, 40, 1972, 0};
    for (int i = 0; i < 7; ++i) item.arguments[i] = identity[i];
    DATED_RECORD r;
    FIXTURE f = match(2, 2);
    fill_match_record(&f, &falkirk(), r);
    uint8_t at = 7;
    match_record_to_news(&r, &item, &at);
    item.arguments[18] = 2;
    item.arguments[19] = -1;
    const int32_t rest[] = {SCOTTISH_LEAGUE, -1, -1, -1, BAN_RED_CARD, 1, 0};
    for (int i = 0; i < 7; ++i) item.arguments[22 + i] = rest[i];
    COMP_TEXT t;
    EXPECT_GT(m->build_further_ban_news_text(item, 1, &t), 0);
    EXPECT_STREQ(t.text, "Quentin Kimber has been given a further ban of 2 Scottish league matches after being sent off "
                         "in Falkirk 2-2 draw with Hearts.");
    EXPECT_GT(m->build_further_ban_news_text(item, 0, &t), 0);
    EXPECT_STREQ(t.text, "Kimber banned for 2 matches");
}

TEST_F(BanTexts, TheShortTextsOfThePlayerScreens) {
    char out[200];
    struct REASON {
        uint8_t reason;
        int16_t count;
        const char* text;
    } reasons[] = {{BAN_POINTS, 16, "16 points"},       {BAN_YELLOW_CARDS, 1, "Yellow card"},
                   {BAN_YELLOW_CARDS, 5, "5 yellow cards"}, {BAN_RED_CARD, 1, "Red card"},
                   {BAN_RED_CARD, 2, "2 red cards"},     {BAN_MISCONDUCT, 0, "Misconduct"},
                   {BAN_SUCCESSIVE_YELLOWS, 4, "4 successive yellow cards"},
                   {BAN_UNPROFESSIONAL, 1, "Unprofessional Behaviour"}};
    for (const REASON& r : reasons) {
        DISCIPLINE_MANAGER::get_ban_reason_text(ban(1, r.reason, r.count), out, sizeof out);
        EXPECT_STREQ(out, r.text);
    }

    // Summaries of the history.
    char span[100];
    format_duration(30, span, sizeof span, 1);
    m->get_ban_summary_text(ban(-1, BAN_RED_CARD, 1, 30), out, sizeof out);
    EXPECT_EQ(std::string(out), std::string(span) + " Scottish league ban");
    m->get_ban_summary_text(ban(1, BAN_RED_CARD, 1), out, sizeof out);
    EXPECT_STREQ(out, "1 match Scottish league ban");
    BAN later = ban(3, BAN_YELLOW_CARDS, 10);
    later.start_date = current_date.add_days(14);
    char date[40];
    later.start_date.format_numeric(date, sizeof date, 255);
    m->get_ban_summary_text(later, out, sizeof out);
    EXPECT_EQ(std::string(out), std::string("3 match Scottish league ban ( starts ") + date + " )");
    EXPECT_EQ(m->get_ban_summary_text(later, out, 49), 0);

    // The current ban under the body of a link slot, or the warning.
    RULING_BODY* league_body = m->body(SCOTTISH_LEAGUE);
    EXPECT_EQ(m->get_ban_description(&staff[3], 0, out, sizeof out), 0);  // no link
    BAN current = ban(3, BAN_YELLOW_CARDS, 10);
    current.matches_served = 1;
    league_body->get_player_entry(3, true);
    m->add_ban(3, current);
    EXPECT_EQ(m->get_ban_description(&staff[3], 0, out, sizeof out), 1);
    EXPECT_STREQ(out, "2 match Scottish league ban  (10 yellow cards)");
    EXPECT_EQ(m->get_ban_description(&staff[3], 0, out, 99), 0);
    EXPECT_EQ(m->get_ban_description(&staff[3], 1, out, sizeof out), 0);
}

}  // namespace
