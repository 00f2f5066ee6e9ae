// The record texts on the mini world: the names, which records a competition
// shows, one line per record of each type and one sentence per record-broken
// news item, with their links.
#include "Database.h"
#include "Database_names.h"
#include "Langlib.h"
#include "ldb_file.h"
#include "comp.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "comp_world.h"
#include "friendly.h"
#include "match_stats.h"
#include "news.h"
#include "record_utils.h"
#include "well_known.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PLAIN : COMP {
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

std::string text_of(const COMP_TEXT& t) { return t.text ? t.text : ""; }
// The English possessive.
std::string poss(const std::string& name) {
    return name + (!name.empty() && (name.back() == 's' || name.back() == 'S') ? "'" : "'s");
}
std::vector<std::pair<std::string, int32_t>> links_of(const COMP_TEXT& t) {
    std::vector<std::pair<std::string, int32_t>> out;
    if (!t.links) return out;
    for (LLIST_NODE* n = t.links->head; n; n = n->next) {
        const COMP_TEXT_LINK* l = static_cast<const COMP_TEXT_LINK*>(n->data);
        out.push_back({l->name, l->link_kind});
    }
    return out;
}

class RecordTextsTest : public CompWorldTest {
protected:
    PLAIN comp;
    std::unique_ptr<COMP_STATS> stats;
    qx3_club* a = nullptr;
    qx3_club* b = nullptr;
    const qx3_staff* player = nullptr;
    std::string A, B, P1, P2, stage_full, stage_short;
    DATED_RECORD m;
    RECORD_TALLY tally;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        // English as the current language, so that its possessives apply.
        LDB_CONTENTS contents;
        contents.languages = {0};
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ldb_encode(contents, false, bytes, nullptr));
        std::string path = temp.path() + "/language.ldb";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        free_language_texts();
        ASSERT_EQ(get_default_language(path.c_str(), 1), 1);
        ASSERT_EQ(open_language(LANGUAGE_ENGLISH, 0), 1);
        comp.record = comp_world::comp(well_known::ENGLISH_FA_CUP);
        comp.season_year = 2000;
        stats = std::make_unique<COMP_STATS>(&comp);
        std::vector<qx3_club*> clubs = comp_world::clubs_of(comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION));
        a = clubs[0];
        b = clubs[1];
        A = a->short_name;
        B = b->short_name;
        for (int32_t i = 0; i < database.staff_count && !player; ++i)
            if (database.staff[i].first_name && database.staff[i].second_name) player = &database.staff[i];
        ASSERT_TRUE(player);
        fill_staff_identity(player, &tally);
        char name[200];
        get_staff_name_from_ids(tally.first_name_id, tally.second_name_id, tally.common_name_id, name, sizeof name, 1,
                                tally.staff_id);
        P1 = name;
        get_staff_name_from_ids(tally.first_name_id, tally.second_name_id, tally.common_name_id, name, sizeof name, 2,
                                tally.staff_id);
        P2 = name;
        m.date = DATE::from_day_month_year(12, 8, 2000);
        m.comp_id = comp.record->id;
        m.stage_code = 0;
        m.round_code = 120;
        m.venue = 1;
        m.club_id = a->id;
        m.opponent_id = b->id;
        m.goals_for = 4;
        m.goals_against = 1;
        m.match_id = 55;
        char s[200];
        build_stage_round_text(0, 120, s, sizeof s, 1);
        stage_full = s;
        build_stage_round_text(0, 120, s, sizeof s, 0);
        stage_short = s;
        MATCH_STATS::check_match_id_hook = [](int32_t id, int32_t, int32_t, int32_t, int32_t) { return id == 55; };
    }
    void TearDown() override {
        MATCH_STATS::check_match_id_hook = nullptr;
        free_language_texts();
        stats.reset();
        CompWorldTest::TearDown();
    }
    std::string date_numeric(const DATE& d) {
        char out[20];
        d.format_numeric(out, sizeof out, 3);
        return out;
    }
    std::string date_long(const DATE& d) {
        char out[200];
        d.format_long_no_year(out, sizeof out, 3);
        return out;
    }
    std::string season(int16_t year) {
        char out[20];
        get_comp_season_text(year, comp.record, out, sizeof out);
        return out;
    }
    // A set with every record filled (season 1998 where a record has one).
    COMP_RECORD_SET full_set(int16_t season_year) {
        COMP_RECORD_SET s;
        s.titles = 7;
        s.titles_club = a->id;
        s.points = {88, a->id, season_year};
        s.goals = {95, a->id, season_year};
        s.conceded = {70, b->id, season_year};
        s.discipline = {60, 4, b->id, season_year};
        s.high_attendance = 67000;
        s.high_attendance_match = m;
        s.low_attendance = 1200;
        s.low_attendance_match = m;
        s.low_attendance_match.round_code = 0;  // no stage and round
        s.average_attendance = 45000;
        s.average_attendance_club = a->id;
        s.average_attendance_season = season_year;
        s.biggest_win = m;
        s.biggest_win.venue = 2;
        s.biggest_win.goals_for = 5;
        s.biggest_win.goals_against = 1;
        s.highest_scoring = m;
        s.highest_scoring.venue = 2;
        s.highest_scoring.goals_for = 5;
        s.highest_scoring.goals_against = 2;
        for (int k = 0; k < 4; ++k) {
            s.runs[k].value = 9 + k;
            s.runs[k].first = DATE::from_day_month_year(1, 1, 2000);
            s.runs[k].last = DATE::from_day_month_year(3, 4, 2000);
            s.run_clubs[k] = a->id;
        }
        s.top_scorer = {31, tally, a->id, season_year};
        s.match_goals = 5;
        s.match_goals_player = tally;
        s.match_goals_match = m;
        s.match_goals_match.venue = 3;
        s.assists = {18, tally, a->id, season_year};
        s.average_rating = 8.25f;
        s.average_rating_player = tally;
        s.average_rating_apps = 30;
        s.average_rating_club = a->id;
        s.average_rating_season = season_year;
        s.man_of_match = {12, tally, a->id, season_year};
        s.player_discipline = {11, 2, tally, a->id, season_year};
        s.youngest.birth = DATE::from_day_month_year(12, 8, 1983);
        s.youngest.player = tally;
        s.youngest.match = m;
        s.oldest.birth = DATE::from_day_month_year(11, 8, 1963);
        s.oldest.player = tally;
        s.oldest.match = m;
        s.oldest.match.venue = 2;
        return s;
    }
};

}  // namespace

TEST_F(RecordTextsTest, NamesScopesAndShownTypes) {
    const char* names[22] = {"Most Times Winner", "Most Team Points", "Most Team Goals", "Most Team Conceded",
                             "Worst Team Discipline", "Highest Attendance", "Lowest Attendance",
                             "Highest Average Attendance", "Biggest Win", "Highest Scoring Game",
                             "Most Games Won in Row", "Most Games Lost in Row", "Most Games Without Losing",
                             "Most Games Without Winning", "Top Goalscorer", "Most Goals in Match", "Most Assists",
                             "Highest Average Rating", "Most Man of Match", "Worst Discipline", "Youngest Player",
                             "Oldest Player"};
    char out[60];
    for (int t = 1; t <= 22; ++t) {
        ASSERT_EQ(get_comp_record_type_name(t, out, sizeof out), 1);
        EXPECT_STREQ(out, names[t - 1]);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_comp_record_type_name(23, out, sizeof out), 0);
    EXPECT_EQ(get_comp_record_type_name(1, out, 49), 0);
    EXPECT_EQ(stats->get_records_scope_name(3, out, sizeof out), 0);
    testing::internal::GetCapturedStderr();
    stats->get_records_scope_name(1, out, sizeof out);
    EXPECT_STREQ(out, "All Time");
    stats->get_records_scope_name(2, out, sizeof out);
    EXPECT_STREQ(out, "Current");
    // A cup never shows the team points; national sides no average crowd.
    EXPECT_EQ(stats->is_record_shown(2), 0);
    EXPECT_EQ(stats->is_record_shown(8), 1);
    comp.team_kind = COMP_NATIONAL_SIDES;
    EXPECT_EQ(stats->is_record_shown(8), 0);
    EXPECT_EQ(stats->is_record_shown(9), 1);
    comp.record = comp_world::comp(well_known::FRIENDLY);
    for (int t = 1; t <= 22; ++t) EXPECT_EQ(stats->is_record_shown(t), 0);
}

TEST_F(RecordTextsTest, OneLinePerRecord) {
    COMP_RECORD_SET s = full_set(1998);
    const std::string S = season(1998), D = date_numeric(m.date);
    const std::string first = date_numeric(s.runs[0].first), last = date_numeric(s.runs[0].last);
    char age_young[5], age_old[5];
    format_years_between(&m.date, &s.youngest.birth, age_young, sizeof age_young);
    format_years_between(&m.date, &s.oldest.birth, age_old, sizeof age_old);
    struct CASE {
        int type;
        std::string line;
        std::vector<std::pair<std::string, int32_t>> links;
    } cases[] = {
        {1, A + " - 7", {{A, 2005}}},
        {2, "88 - " + A + " " + S, {{A, 2005}}},
        {3, "95 - " + A + " " + S, {{A, 2005}}},
        {4, "70 - " + B + " " + S, {{B, 2005}}},
        {5, B + " - 60 yellow cards / 4 red cards " + S, {{B, 2005}}},
        {6, "67000 - " + A + " v " + B + " " + stage_full + " " + D, {{A, 2005}, {B, 2005}, {stage_full, 2000}}},
        {7, "1200 - " + A + " v " + B + " " + D, {{A, 2005}, {B, 2005}}},
        {8, "45000 - " + A + " " + S, {{A, 2005}}},
        // Won away 5-1: the score first, then the home club and the away club.
        {9, "5-1 - " + B + " v " + A + " " + stage_full + " " + D, {{A, 2005}, {B, 2005}, {stage_full, 2000}, {"5-1", 2003}}},
        {10, "5-2 - " + B + " v " + A + " " + stage_full + " " + D, {{A, 2005}, {B, 2005}, {stage_full, 2000}, {"5-2", 2003}}},
        {11, "9 - " + A + " " + first + " to " + last, {{A, 2005}}},
        {12, "10 - " + A + " " + first + " to " + last, {{A, 2005}}},
        {13, "11 - " + A + " " + first + " to " + last, {{A, 2005}}},
        {14, "12 - " + A + " " + first + " to " + last, {{A, 2005}}},
        {15, P1 + " (" + A + ") - 31 " + S, {{A, 2005}, {P1, 2007}}},
        {16, "5 - " + P2 + " (" + A + ") v " + B + " (N) " + stage_full + " " + D, {{A, 2005}, {B, 2005}, {stage_full, 2000}, {P2, 2007}}},
        {17, "18 - " + P1 + " (" + A + ") " + S, {{A, 2005}, {P1, 2007}}},
        {18, "8.25 - " + P1 + " (" + A + ") (30 apps) " + S, {{A, 2005}, {P1, 2007}}},
        {19, "12 - " + P1 + " (" + A + ") " + S, {{A, 2005}, {P1, 2007}}},
        {20, P1 + " (" + A + ") - 11 yellow cards / 2 red cards " + S, {{A, 2005}, {P1, 2007}}},
        {21, P2 + " (" + A + ") - " + age_young + " v " + B + " (H) " + stage_full + " " + D, {{A, 2005}, {B, 2005}, {stage_full, 2000}, {P2, 2007}}},
        {22, P2 + " (" + A + ") - " + age_old + " v " + B + " (A) " + stage_full + " " + D, {{A, 2005}, {B, 2005}, {stage_full, 2000}, {P2, 2007}}},
    };
    for (const CASE& c : cases) {
        COMP_TEXT text;
        ASSERT_EQ(stats->build_records_text(&s, c.type, &text), 1);
        EXPECT_EQ(text_of(text), c.line) << c.type;
        EXPECT_EQ(links_of(text), c.links) << c.type;
    }
    // The season's records (season 0) use the forms without the season.
    COMP_RECORD_SET now = full_set(0);
    COMP_TEXT t2, t15;
    stats->build_records_text(&now, 2, &t2);
    stats->build_records_text(&now, 15, &t15);
    EXPECT_EQ(text_of(t2), "88 - " + A);
    EXPECT_EQ(text_of(t15), P1 + " (" + A + ") - 31");
    // Empty records, an average below 1, and a run of one.
    COMP_RECORD_SET empty;
    clear_comp_record_set(&empty);
    for (int t = 1; t <= 22; ++t) {
        COMP_TEXT text;
        stats->build_records_text(&empty, t, &text);
        EXPECT_EQ(text_of(text), "-") << t;
    }
    now.average_attendance = 0;
    now.runs[0].value = 1;
    now.runs[2].value = 1;
    COMP_TEXT t8, t11, t13;
    stats->build_records_text(&now, 8, &t8);
    stats->build_records_text(&now, 11, &t11);
    stats->build_records_text(&now, 13, &t13);
    EXPECT_EQ(text_of(t8), "-");
    EXPECT_EQ(text_of(t11), "1 - " + A);
    EXPECT_EQ(text_of(t13), "1 - " + A);
    // An unbeaten run still going on has no end date; a run of wins does.
    TEAM_STATS_ROW* row = stats->add_team_row(a);
    row->unbeaten_run = s.runs[2];
    row->won_run = s.runs[0];
    COMP_TEXT going, won;
    stats->build_records_text(&s, 13, &going);
    stats->build_records_text(&s, 11, &won);
    EXPECT_EQ(text_of(going), "11 - " + A + " " + first + " to ?");
    EXPECT_EQ(text_of(won), "9 - " + A + " " + first + " to " + last);
    testing::internal::CaptureStderr();
    EXPECT_EQ(stats->build_records_text(&s, 23, &won), 0);
    EXPECT_EQ(stats->build_records_text(nullptr, 1, &won), 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(RecordTextsTest, OneSentencePerRecordBroken) {
    COMP_RECORD_SET s = full_set(1998);
    const std::string first = date_long(s.runs[0].first), last = date_long(s.runs[0].last);
    char age_young[5], age_old[5];
    format_years_between(&m.date, &s.youngest.birth, age_young, sizeof age_young);
    format_years_between(&m.date, &s.oldest.birth, age_old, sizeof age_old);
    const std::string SR = stage_short;
    const std::string As = poss(A);
    struct CASE {
        int type;
        std::string sentence;
        size_t links;
    } cases[] = {
        {1, As + " 7 trophies is a new record.", 1},
        {2, "The 88 points gained by " + A + " is a new record.", 1},
        {3, "The 95 goals scored by " + A + " is a new record.", 1},
        {4, "The 70 goals conceded by " + B + " is a new record.", 1},
        {5, poss(B) + " 60 yellow cards and 4 red cards is a new record.", 1},
        {6, "The attendance of 67000 in the " + A + " v " + B + " " + SR + " match is a new record high.", 3},
        {7, "The attendance of 1200 in the " + A + " v " + B + " match is a new record low.", 2},
        {8, As + " average attendance of 45000 is a new record high.", 1},
        {9, As + " 5-1 win away at " + B + " in the " + SR + " is a new record win.", 4},
        // 2-5 won by the away side: the away club first, 5-2 and the win form.
        {10, As + " 5-2 win against " + B + " in the " + SR + " is a new record high scoring game.", 4},
        {11, As + " 9 games won in a row between " + first + " and " + last + " is a new record.", 1},
        {12, As + " 10 games lost in a row between " + first + " and " + last + " is a new record.", 1},
        {13, As + " 11 games unbeaten from " + first + " is a new record.", 1},
        {14, As + " 12 games without winning from " + first + " is a new record.", 1},
        {15, "The 31 goals scored by " + As + " " + P1 + " is a new record.", 2},
        {16, "The 5 goals scored by " + P1 + " for " + A + " against " + B + " in the " + SR + " is a new record.", 4},
        {17, "The 18 assists made by " + As + " " + P1 + " is a new record.", 2},
        {18, "The average rating of 8.25 by " + As + " " + P1 + " from 30 appearances is a new record.", 2},
        {19, "The 12 man of the match awards received by " + As + " " + P1 + " is a new record.", 2},
        {20, "The 11 yellow cards and 2 red cards received by " + As + " " + P1 + " is a new record.", 2},
        {21, poss(P1) + " appearance at the age of " + age_young + " for " + A + " at home to " + B + " in the " + SR +
                 " is a new record.", 4},
        {22, poss(P1) + " appearance at the age of " + age_old + " for " + A + " away at " + B + " in the " + SR +
                 " is a new record.", 4},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item(NEWS_RECORD_BROKEN, 0);
        ASSERT_EQ(stats->fill_record_news(comp.record->id, &s, c.type, &item), 1);
        COMP_TEXT text;
        ASSERT_EQ(stats->build_record_news_text(&item, &text), 1);
        EXPECT_EQ(text_of(text), c.sentence) << c.type;
        EXPECT_EQ(links_of(text).size(), c.links) << c.type;
    }
    // A 4-4 draw: the home club first, the draw form.
    s.highest_scoring.venue = 1;
    s.highest_scoring.goals_for = 4;
    s.highest_scoring.goals_against = 4;
    NEWS_ITEM draw(NEWS_RECORD_BROKEN, 0);
    stats->fill_record_news(comp.record->id, &s, 10, &draw);
    COMP_TEXT d;
    stats->build_record_news_text(&draw, &d);
    EXPECT_EQ(text_of(d), As + " 4-4 draw with " + B + " in the " + SR + " is a new record high scoring game.");
    // An empty record and a run of one make no sentence.
    COMP_RECORD_SET empty;
    clear_comp_record_set(&empty);
    empty.runs[0].value = 1;
    for (int t : {1, 6, 11, 16}) {
        NEWS_ITEM item(NEWS_RECORD_BROKEN, 0);
        stats->fill_record_news(comp.record->id, &empty, t, &item);
        COMP_TEXT text;
        stats->build_record_news_text(&item, &text);
        EXPECT_EQ(text_of(text), "") << t;
    }
}
